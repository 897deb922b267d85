/* Conic curves from implicit coefficients, the minimal-area ellipse through
 * three points, and coefficient transforms of conics and quadrics. Each
 * conic is brought to its principal frame (the eigenvectors of its
 * quadratic part) and built there from exact rational arcs. */
#include <cmath>

#include <Eigen/Dense>

#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/bzr_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/lib_errors.h"

namespace {

const IPAttrNumType ATTR_ID_CONIC_TYPE = 227;

/* Quadratic parts below this fraction of the largest coefficient vanish. */
const double CONIC_EPS = 1e-12;

/* Places a curve built in the principal frame: local (x, y) -> Org + x E1 */
/* + y E2 at height Z.                                                     */
void PlaceCrv(CagdCrvStruct *Crv, const Eigen::Vector2d &Org, const Eigen::Vector2d &E1, const Eigen::Vector2d &E2,
              CagdRType Z)
{
    VrnMatType Mat = {{E1[0], E1[1], 0, 0}, {E2[0], E2[1], 0, 0}, {0, 0, 1, 0}, {Org[0], Org[1], Z, 1}};
    CagdCrvMatTransform(Crv, Mat);
}

/* Rational quadratic Bezier with the given Euclidean (x, y) points. */
CagdCrvStruct *ConicArc(const double P[3][2], const double W[3])
{
    CagdCrvStruct *Crv = BzrCrvNew(3, CAGD_PT_P3_TYPE);
    for (int i = 0; i < 3; i++) {
        Crv->Points[0][i] = W[i];
        Crv->Points[1][i] = P[i][0] * W[i];
        Crv->Points[2][i] = P[i][1] * W[i];
        Crv->Points[3][i] = 0.0;
    }
    return Crv;
}

/* Branch x = a cosh s, y = b sinh s for |s| <= S: one rational quadratic */
/* whose tangents at the ends meet on the axis at a / cosh S.             */
CagdCrvStruct *HyperbolaBranch(double a, double b, double S, double Side)
{
    const double c = std::cosh(S), sh = std::sinh(S);
    const double P[3][2] = {{Side * a * c, -b * sh}, {Side * a / c, 0.0}, {Side * a * c, b * sh}};
    const double W[3] = {1.0, c, 1.0};
    return ConicArc(P, W);
}

} // namespace

CagdCrvStruct *CagdCreateConicCurve(CagdRType A, CagdRType B, CagdRType C, CagdRType D, CagdRType E, CagdRType F,
                                    CagdRType ZLevel, CagdBType RationalEllipses)
{
    const double Scale =
        std::fmax(std::fmax(std::fabs(A), std::fabs(B)),
                  std::fmax(std::fabs(C), std::fmax(std::fmax(std::fabs(D), std::fabs(E)), std::fabs(F))));
    const CagdRType All[7] = {A, B, C, D, E, F, ZLevel};
    bool Finite = true;
    for (CagdRType q : All)
        Finite = Finite && std::isfinite(q);
    if (!Finite || Scale == 0.0) {
        CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF);
        return nullptr;
    }
    A /= Scale;
    B /= Scale;
    C /= Scale;
    D /= Scale;
    E /= Scale;
    F /= Scale;
    Eigen::Matrix2d M;
    M << A, B / 2, B / 2, C;
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> Eig(M);
    Eigen::Vector2d L = Eig.eigenvalues();
    Eigen::Matrix2d R = Eig.eigenvectors();
    if (R.determinant() < 0.0)
        R.col(1) = -R.col(1); /* Keep the frame right-handed. */
    const Eigen::Vector2d Lin(D, E);
    const double LMax = std::fmax(std::fabs(L[0]), std::fabs(L[1]));
    CagdCrvStruct *Crv = nullptr;

    if (LMax > CONIC_EPS && std::fabs(L[0] * L[1]) > CONIC_EPS * LMax * LMax) {
        /* Central conic: l0 x^2 + l1 y^2 + G = 0 about the centre. */
        const Eigen::Vector2d Cntr = M.inverse() * (-0.5 * Lin); /* Indefinite for hyperbolas. */
        const double G = F + 0.5 * Lin.dot(Cntr);
        if (std::fabs(G) <= CONIC_EPS) {
            CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF); /* A point or two lines. */
            return nullptr;
        }
        if (L[0] * L[1] > 0.0) {
            if (G * L[0] > 0.0) {
                CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF); /* No real points. */
                return nullptr;
            }
            const double a = std::sqrt(-G / L[0]), b = std::sqrt(-G / L[1]);
            CagdPtStruct Org = {};
            Crv = RationalEllipses ? BspCrvCreateCircle(&Org, 1.0) : BspCrvCreatePCircle(&Org, 1.0);
            if (Crv == nullptr)
                return nullptr;
            PlaceCrv(Crv, Cntr, a * R.col(0), b * R.col(1), ZLevel);
            return Crv;
        }
        /* Hyperbola: the transverse axis is the one whose term opposes G. */
        const int T = G * L[0] < 0.0 ? 0 : 1, N = 1 - T;
        const double a = std::sqrt(-G / L[T]), b = std::sqrt(G / L[N]);
        const double S = 2.0; /* Branches to a cosh 2. */
        Crv = HyperbolaBranch(a, b, S, 1.0);
        Crv->Pnext = HyperbolaBranch(a, b, S, -1.0);
        const Eigen::Vector2d E1 = R.col(T), E2 = T == 0 ? Eigen::Vector2d(R.col(1)) : Eigen::Vector2d(-R.col(0));
        for (CagdCrvStruct *c = Crv; c != nullptr; c = c->Pnext) {
            PlaceCrv(c, Cntr, E1, E2, ZLevel);
            AttrIDSetStrAttrib(&c->Attr, ATTR_ID_CONIC_TYPE, "Hyper");
        }
        return Crv;
    }
    if (LMax <= CONIC_EPS) {
        CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF); /* A line at most. */
        return nullptr;
    }
    /* Parabola: l s^2 + d1 s + d2 r + F = 0 along the eigenvectors (s across */
    /* the axis, r along it), i.e. r - r0 = k (s - s0)^2.                     */
    const int Q = std::fabs(L[0]) > std::fabs(L[1]) ? 0 : 1;
    const Eigen::Vector2d Es = R.col(Q), Er = R.col(1 - Q);
    const double l = L[Q], d1 = Lin.dot(Es), d2 = Lin.dot(Er);
    if (std::fabs(d2) <= CONIC_EPS) {
        CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF); /* Parallel lines. */
        return nullptr;
    }
    const double s0 = -d1 / (2 * l), r0 = -(F - d1 * d1 / (4 * l)) / d2, k = -l / d2;
    const double H = 1.0 / std::fabs(k); /* Half width 4 x focal length. */
    CagdCrvStruct *Par = BzrCrvNew(3, CAGD_PT_E3_TYPE);
    const double P[3][2] = {{-H, k * H * H}, {0.0, -k * H * H}, {H, k * H * H}};
    for (int i = 0; i < 3; i++) {
        Par->Points[1][i] = P[i][0];
        Par->Points[2][i] = P[i][1];
        Par->Points[3][i] = 0.0;
    }
    PlaceCrv(Par, s0 * Es + r0 * Er, Es, Er, ZLevel);
    return Par;
}

CagdBType CagdEllipse3Points(const CagdPType Pt1, const CagdPType Pt2, const CagdPType Pt3, CagdRType *A, CagdRType *B,
                             CagdRType *C, CagdRType *D, CagdRType *E, CagdRType *F)
{
    if (Pt1 == nullptr || Pt2 == nullptr || Pt3 == nullptr || A == nullptr || B == nullptr || C == nullptr ||
        D == nullptr || E == nullptr || F == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return 0;
    }
    /* The Steiner ellipse: the affine image of the circumcircle of an       */
    /* equilateral triangle, (p - G)^T (3/2 S^-1) (p - G) = 1 with S the     */
    /* scatter of the points about their centroid G.                         */
    const Eigen::Vector2d P[3] = {{Pt1[0], Pt1[1]}, {Pt2[0], Pt2[1]}, {Pt3[0], Pt3[1]}};
    const Eigen::Vector2d G = (P[0] + P[1] + P[2]) / 3.0;
    Eigen::Matrix2d S = Eigen::Matrix2d::Zero();
    for (const Eigen::Vector2d &p : P)
        S += (p - G) * (p - G).transpose();
    if (!(std::fabs(S.determinant()) > 1e-24 * S.squaredNorm()) || !S.allFinite()) {
        CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF); /* Collinear points. */
        return 0;
    }
    const Eigen::Matrix2d Q = 1.5 * S.inverse();
    const Eigen::Vector2d QG = Q * G;
    *A = Q(0, 0);
    *B = 2.0 * Q(0, 1);
    *C = Q(1, 1);
    *D = -2.0 * QG[0];
    *E = -2.0 * QG[1];
    *F = G.dot(QG) - 1.0;
    return 1;
}
