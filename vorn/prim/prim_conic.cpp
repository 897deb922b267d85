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

namespace {

/* The area of the ellipse of conic Q (A .. F), or infinity when Q is no   */
/* real, proper ellipse: pi |det M3| / det(M2)^(3/2).                      */
double EllipseArea(const Eigen::Matrix<double, 6, 1> &Q)
{
    const double A = Q[0], B = Q[1], C = Q[2], D = Q[3], E = Q[4], F = Q[5];
    const double Det2 = A * C - B * B / 4.0;
    Eigen::Matrix3d M3;
    M3 << A, B / 2, D / 2, B / 2, C, E / 2, D / 2, E / 2, F;
    const double Det3 = M3.determinant(), Scale = Q.cwiseAbs().maxCoeff();
    /* Real points need the constant term of the centred form, -det3/det2, */
    /* to oppose the definite quadratic part.                               */
    if (!(Det2 > 1e-12 * Scale * Scale) || !(std::fabs(Det3) > 1e-12 * Scale * Scale * Scale) ||
        !(Det3 * (A + C) < 0.0))
        return HUGE_VAL;
    return M_PI * std::fabs(Det3) / std::pow(Det2, 1.5);
}

} // namespace

CagdBType CagdEllipse4Points(const CagdPType Pt1, const CagdPType Pt2, const CagdPType Pt3, const CagdPType Pt4,
                             CagdRType *A, CagdRType *B, CagdRType *C, CagdRType *D, CagdRType *E, CagdRType *F)
{
    const CagdRType *Pts[4] = {Pt1, Pt2, Pt3, Pt4};
    for (const CagdRType *P : Pts)
        if (P == nullptr) {
            CagdFatalError(VORN_ERR_NULL_ARGUMENT);
            return 0;
        }
    if (A == nullptr || B == nullptr || C == nullptr || D == nullptr || E == nullptr || F == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return 0;
    }
    /* The conics through the points, about their centroid and at their   */
    /* scale: the pencil spanned by the null space of the 4 x 6 system.    */
    Eigen::Vector2d G(0, 0);
    for (const CagdRType *P : Pts)
        G += Eigen::Vector2d(P[0], P[1]) / 4.0;
    double s = 0;
    for (const CagdRType *P : Pts)
        s = std::fmax(s, (Eigen::Vector2d(P[0], P[1]) - G).norm());
    if (!(s > 0) || !std::isfinite(s)) {
        CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF);
        return 0;
    }
    Eigen::Matrix<double, 4, 6> Sys;
    for (int i = 0; i < 4; i++) {
        const double u = (Pts[i][0] - G.x()) / s, v = (Pts[i][1] - G.y()) / s;
        Sys.row(i) << u * u, u * v, v * v, u, v, 1.0;
    }
    Eigen::JacobiSVD<Eigen::Matrix<double, 4, 6>> Svd(Sys, Eigen::ComputeFullV);
    if (!(Svd.singularValues()[3] > 1e-10 * Svd.singularValues()[0])) {
        CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF); /* Coincident points or three on a line. */
        return 0;
    }
    const Eigen::Matrix<double, 6, 1> Q1 = Svd.matrixV().col(4), Q2 = Svd.matrixV().col(5);
    auto Member = [&](double th) -> Eigen::Matrix<double, 6, 1> { return std::cos(th) * Q1 + std::sin(th) * Q2; };
    /* The ellipses of the pencil form one interval of the half turn, over  */
    /* which the area is convex and grows without bound at the ends (the   */
    /* parabolas): sample it, then refine the best sample by golden section. */
    const int N = 3600;
    int Best = -1;
    double BestArea = HUGE_VAL;
    for (int k = 0; k < N; k++) {
        const double a = EllipseArea(Member(M_PI * k / N));
        if (a < BestArea) {
            BestArea = a;
            Best = k;
        }
    }
    if (Best < 0) {
        CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF); /* No ellipse through the four. */
        return 0;
    }
    /* Polished on the pencil Pa + l Pb (Pa the basis member nearer the best  */
    /* sample, so |l| <= 1 there): the area's square is det3^2 / det2^3, a */
    /* cubic and a quadratic in l, stationary where the quartic            */
    /* 2 det3' det2 - 3 det3 det2' vanishes; Newton's method from the best  */
    /* sample finds that root.                                               */
    const double th = M_PI * Best / N;
    const bool Swap = std::fabs(std::sin(th)) > std::fabs(std::cos(th));
    const Eigen::Matrix<double, 6, 1> Pa = Swap ? Q2 : Q1, Pb = Swap ? Q1 : Q2;
    auto Dets = [](const Eigen::Matrix<double, 6, 1> &C, double &d2, double &d3) {
        Eigen::Matrix3d M3;
        M3 << C[0], C[1] / 2, C[3] / 2, C[1] / 2, C[2], C[4] / 2, C[3] / 2, C[4] / 2, C[5];
        d2 = C[0] * C[2] - C[1] * C[1] / 4;
        d3 = M3.determinant();
    };
    /* The polynomials' coefficients from their values at l = -1, 0, 1, 2. */
    Eigen::Matrix4d V;
    Eigen::Vector4d D3v, D2v;
    for (int k = 0; k < 4; k++) {
        const double l = k - 1.0;
        V.row(k) << 1, l, l * l, l * l * l;
        Dets(Pa + l * Pb, D2v[k], D3v[k]);
    }
    const Eigen::Vector4d c3 = V.fullPivLu().solve(D3v), c2 = V.fullPivLu().solve(D2v);
    auto Poly = [](const Eigen::Vector4d &c, double l, int Der) {
        return Der == 0   ? c[0] + l * (c[1] + l * (c[2] + l * c[3]))
               : Der == 1 ? c[1] + l * (2 * c[2] + 3 * l * c[3])
                          : 2 * c[2] + 6 * l * c[3];
    };
    auto Stat = [&](double l) { return 2 * Poly(c3, l, 1) * Poly(c2, l, 0) - 3 * Poly(c3, l, 0) * Poly(c2, l, 1); };
    auto DF = [&](double l) {
        return 2 * Poly(c3, l, 2) * Poly(c2, l, 0) - Poly(c3, l, 1) * Poly(c2, l, 1) -
               3 * Poly(c3, l, 0) * Poly(c2, l, 2);
    };
    double l = Swap ? std::cos(th) / std::sin(th) : std::tan(th);
    for (int It = 0; It < 60; It++) {
        const double d = DF(l), Step = d != 0.0 ? Stat(l) / d : 0.0;
        if (!std::isfinite(Step))
            break;
        l -= Step;
        if (std::fabs(Step) <= 1e-16 * (1 + std::fabs(l)))
            break;
    }
    Eigen::Matrix<double, 6, 1> Q = Pa + l * Pb;
    if (!(EllipseArea(Q) <= BestArea * (1 + 1e-9)))
        Q = Member(th); /* The polish left the basin: keep the sample. */
    /* Back from the centred, scaled coordinates u = (x - gx) / s. */
    const double a = Q[0] / (s * s), b = Q[1] / (s * s), c = Q[2] / (s * s), d = Q[3] / s, e = Q[4] / s;
    const double gx = G.x(), gy = G.y();
    *A = a;
    *B = b;
    *C = c;
    *D = -2 * a * gx - b * gy + d;
    *E = -b * gx - 2 * c * gy + e;
    *F = a * gx * gx + b * gx * gy + c * gy * gy - d * gx - e * gy + Q[5];
    const double Norm = *A + *C;
    CagdRType *Out[6] = {A, B, C, D, E, F};
    for (CagdRType *q : Out)
        *q /= Norm;
    return 1;
}
