/* Quadric surfaces from implicit coefficients, conic promotion and matrix
 * transforms of conic and quadric coefficients. A quadric is brought to its
 * principal frame and built there from exact pieces: the rational sphere,
 * surfaces of revolution of conic profiles, extruded conics and the
 * bilinear saddle, then scaled and placed. */
#include <algorithm>
#include <cmath>

#include <Eigen/Dense>

#include "vorn/bzr_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/lib_errors.h"

namespace {

const double QUAD_EPS = 1e-12;

/* Local (x, y, z) -> Org + sx x E0 + sy y E1 + sz z E2, on a whole chain. */
void PlaceSrfs(CagdSrfStruct *Srfs, const Eigen::Matrix3d &Frame, const Eigen::Vector3d &Scl,
               const Eigen::Vector3d &Org)
{
    VrnMatType Mat = {{0}};
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            Mat[r][c] = Scl[r] * Frame(c, r);
    for (int c = 0; c < 3; c++)
        Mat[3][c] = Org[c];
    Mat[3][3] = 1.0;
    for (CagdSrfStruct *s = Srfs; s != nullptr; s = s->Pnext)
        CagdSrfMatTransform(s, Mat);
}

/* Profiles in the XZ plane (x the radius) as rational or plain Beziers. */
CagdCrvStruct *Profile(const double P[3][2], const double W[3], int Order)
{
    CagdCrvStruct *Crv = BzrCrvNew(Order, CAGD_PT_P3_TYPE);
    for (int i = 0; i < Order; i++) {
        const int k = Order == 2 ? 2 * i : i;
        Crv->Points[0][i] = W[k];
        Crv->Points[1][i] = P[k][0] * W[k];
        Crv->Points[2][i] = 0.0;
        Crv->Points[3][i] = P[k][1] * W[k];
    }
    return Crv;
}

CagdSrfStruct *Revolve(CagdCrvStruct *Prof)
{
    CagdSrfStruct *Srf = CagdSurfaceRev(Prof);
    CagdCrvFree(Prof);
    return Srf;
}

/* x = a cosh s (along z here: Flip), r = sinh s, |s| <= 2. */
CagdSrfStruct *RevolvedHyperbola(bool TwoSheets, double Side)
{
    const double S = 2.0, c = std::cosh(S), sh = std::sinh(S), W[3] = {1.0, c, 1.0};
    if (!TwoSheets) {
        const double P[3][2] = {{c, -sh}, {1.0 / c, 0.0}, {c, sh}}; /* r^2 - z^2 = 1. */
        return Revolve(Profile(P, W, 3));
    }
    const double P[3][2] = {{-sh, Side * c}, {0.0, Side / c}, {sh, Side * c}}; /* z^2 - r^2 = 1. */
    return Revolve(Profile(P, W, 3));
}

/* The conic l0 x^2 + l1 y^2 + dx x + dy y + f = 0 extruded over |z| <= H. */
CagdSrfStruct *ExtrudedConic(double l0, double l1, double dx, double dy, double f)
{
    CagdCrvStruct *Crvs = CagdCreateConicCurve(l0, 0.0, l1, dx, dy, f, 0.0, 1);
    if (Crvs == nullptr)
        return nullptr;
    CagdBBoxStruct BBox;
    CagdCrvListBBox(Crvs, &BBox);
    const double H = std::max({BBox.Max[0] - BBox.Min[0], BBox.Max[1] - BBox.Min[1], 1e-6}) / 2;
    CagdSrfStruct *Head = nullptr, **Tail = &Head;
    CagdVecStruct Vec = {};
    Vec.Vec[2] = 2 * H;
    const CagdRType Down[3] = {0.0, 0.0, -H};
    for (CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        CagdCrvTransform(c, Down, 1.0);
        *Tail = CagdExtrudeSrf(c, &Vec);
        if (*Tail != nullptr)
            Tail = &(*Tail)->Pnext;
    }
    CagdCrvFreeList(Crvs);
    return Head;
}

bool Finite(const CagdRType *V, int n)
{
    for (int i = 0; i < n; i++)
        if (!std::isfinite(V[i]))
            return false;
    return true;
}

/* Symmetric homogeneous matrices (p K p^T = 0 with row p = (x, y, [z,] 1)) */
/* of the conic and quadric coefficient orders of cagd_prim.h.              */
Eigen::Matrix3d ConicMat(const CagdRType Q[6])
{
    Eigen::Matrix3d K;
    K << Q[0], Q[1] / 2, Q[3] / 2, Q[1] / 2, Q[2], Q[4] / 2, Q[3] / 2, Q[4] / 2, Q[5];
    return K;
}
Eigen::Matrix4d QuadricMat(const CagdRType Q[10])
{
    Eigen::Matrix4d K;
    K << Q[0], Q[3] / 2, Q[4] / 2, Q[6] / 2, Q[3] / 2, Q[1], Q[5] / 2, Q[7] / 2, Q[4] / 2, Q[5] / 2, Q[2], Q[8] / 2,
        Q[6] / 2, Q[7] / 2, Q[8] / 2, Q[9];
    return K;
}

} // namespace

CagdSrfStruct *CagdCreateQuadricSrf(CagdRType A, CagdRType B, CagdRType C, CagdRType D, CagdRType E, CagdRType F,
                                    CagdRType G, CagdRType H, CagdRType I, CagdRType J)
{
    CagdRType Q[10] = {A, B, C, D, E, F, G, H, I, J};
    double Scale = 0.0;
    for (CagdRType q : Q)
        Scale = std::max(Scale, std::fabs(q));
    if (!Finite(Q, 10) || Scale == 0.0) {
        CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF);
        return nullptr;
    }
    for (CagdRType &q : Q)
        q /= Scale;
    const Eigen::Matrix4d K = QuadricMat(Q);
    const Eigen::Matrix3d M = K.topLeftCorner<3, 3>();
    const Eigen::Vector3d Lin = 2.0 * K.block<3, 1>(0, 3);
    const double F0 = K(3, 3);
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> Eig(M);
    const Eigen::Vector3d Ls = Eig.eigenvalues();
    Eigen::Matrix3d R = Eig.eigenvectors();
    const double LMax = Ls.cwiseAbs().maxCoeff();
    int Idx[3] = {0, 1, 2}, Rank = 0; /* Non-zero eigenvalues first. */
    std::stable_sort(Idx, Idx + 3, [&](int a, int b) { return std::fabs(Ls[a]) > std::fabs(Ls[b]); });
    for (int k = 0; k < 3; k++)
        Rank += std::fabs(Ls[Idx[k]]) > QUAD_EPS * std::max(LMax, 1.0) ? 1 : 0;
    Eigen::Matrix3d Fr;
    Eigen::Vector3d L;
    for (int k = 0; k < 3; k++) {
        Fr.col(k) = R.col(Idx[k]);
        L[k] = Ls[Idx[k]];
    }
    if (Fr.determinant() < 0.0)
        Fr.col(2) = -Fr.col(2);
    const Eigen::Vector3d d = Fr.transpose() * Lin; /* Linear terms in the frame. */
    CagdSrfStruct *Srf = nullptr;
    Eigen::Vector3d Scl(1, 1, 1), Org = Eigen::Vector3d::Zero();

    if (Rank == 3) {
        Eigen::Vector3d c;
        for (int k = 0; k < 3; k++)
            c[k] = -d[k] / (2 * L[k]);
        const double Gc = F0 + 0.5 * d.dot(c);
        Org = Fr * c;
        int Pos = 0; /* Terms of sign opposing Gc. */
        for (int k = 0; k < 3; k++)
            Pos += L[k] * (Gc != 0.0 ? -Gc : 1.0) > 0.0 ? 1 : 0;
        if (std::fabs(Gc) <= QUAD_EPS) {
            if (Pos == 0 || Pos == 3) { /* A single point. */
                CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF);
                return nullptr;
            }
            /* Cone about the axis whose sign is the odd one out. */
            const int Odd = (L[0] > 0) == (L[1] > 0) ? 2 : ((L[0] > 0) == (L[2] > 0) ? 1 : 0);
            const int a0 = (Odd + 1) % 3, a1 = (Odd + 2) % 3;
            Eigen::Matrix3d Fo;
            Fo.col(0) = Fr.col(a0);
            Fo.col(1) = Fr.col(a1);
            Fo.col(2) = Fr.col(Odd);
            if (Fo.determinant() < 0.0)
                Fo.col(2) = -Fo.col(2);
            const double P[3][2] = {{-1.0, -1.0}, {0.0, 0.0}, {1.0, 1.0}}, W[3] = {1, 1, 1};
            Srf = Revolve(Profile(P, W, 2));
            Scl = Eigen::Vector3d(1 / std::sqrt(std::fabs(L[a0])), 1 / std::sqrt(std::fabs(L[a1])),
                                  1 / std::sqrt(std::fabs(L[Odd])));
            PlaceSrfs(Srf, Fo, Scl, Org);
            return Srf;
        }
        for (int k = 0; k < 3; k++)
            Scl[k] = std::sqrt(std::fabs(Gc / L[k]));
        if (Pos == 0) {
            CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF); /* No real points. */
            return nullptr;
        }
        /* The axis of revolution is the one of the odd sign (for Pos 1 or 2). */
        int Odd = 2;
        for (int k = 0; k < 3; k++)
            if ((L[k] * -Gc > 0.0) == (Pos == 1))
                Odd = k;
        Eigen::Matrix3d Fo = Fr;
        Eigen::Vector3d So = Scl;
        if (Pos != 3) {
            const int a0 = (Odd + 1) % 3, a1 = (Odd + 2) % 3;
            Fo.col(0) = Fr.col(a0);
            Fo.col(1) = Fr.col(a1);
            Fo.col(2) = Fr.col(Odd);
            So = Eigen::Vector3d(Scl[a0], Scl[a1], Scl[Odd]);
            if (Fo.determinant() < 0.0)
                Fo.col(2) = -Fo.col(2);
        }
        if (Pos == 3) {
            const CagdVType Cntr = {0, 0, 0};
            Srf = CagdPrimSphereSrf(Cntr, 1.0, 1);
        } else if (Pos == 2) {
            Srf = RevolvedHyperbola(false, 1.0);
        } else {
            Srf = RevolvedHyperbola(true, 1.0);
            if (Srf != nullptr)
                Srf->Pnext = RevolvedHyperbola(true, -1.0);
        }
        PlaceSrfs(Srf, Fo, So, Org);
        return Srf;
    }
    if (Rank == 0) {
        CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF); /* A plane at most. */
        return nullptr;
    }
    const double DNull = Rank == 2 ? d[2] : std::hypot(d[1], d[2]);
    if (std::fabs(DNull) <= QUAD_EPS) {
        /* No linear term along the null space: a cylinder over a conic. */
        Srf = Rank == 2 ? ExtrudedConic(L[0], L[1], d[0], d[1], F0) : nullptr;
        if (Srf == nullptr) {
            if (Rank == 1)
                CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF); /* Planes. */
            return nullptr;
        }
        PlaceSrfs(Srf, Fr, Scl, Org);
        return Srf;
    }
    if (Rank == 1) {
        /* Parabolic cylinder: the conic in (e0, the null-space part of the  */
        /* linear term), extruded along the third direction.                 */
        Eigen::Matrix3d Fo;
        Fo.col(0) = Fr.col(0);
        Fo.col(1) = (d[1] * Fr.col(1) + d[2] * Fr.col(2)) / DNull;
        Fo.col(2) = Fo.col(0).cross(Fo.col(1));
        Srf = ExtrudedConic(L[0], 0.0, d[0], DNull, F0);
        if (Srf != nullptr)
            PlaceSrfs(Srf, Fo, Scl, Org);
        return Srf;
    }
    /* Paraboloids: z - z0 = k0 (x - x0)^2 + k1 (y - y0)^2 in the frame. */
    const double k0 = -L[0] / d[2], k1 = -L[1] / d[2];
    const double x0 = -d[0] / (2 * L[0]), y0 = -d[1] / (2 * L[1]);
    const double z0 = -(F0 - d[0] * d[0] / (4 * L[0]) - d[1] * d[1] / (4 * L[1])) / d[2];
    Org = Fr * Eigen::Vector3d(x0, y0, z0);
    Scl = Eigen::Vector3d(1 / std::sqrt(std::fabs(k0)), 1 / std::sqrt(std::fabs(k1)), k0 > 0 ? 1.0 : -1.0);
    if (k0 * k1 > 0.0) {
        /* z = r^2 revolved: the profile (r, r^2), |r| <= 1. */
        const double P[3][2] = {{-1.0, 1.0}, {0.0, -1.0}, {1.0, 1.0}}, W[3] = {1, 1, 1};
        Srf = Revolve(Profile(P, W, 3));
    } else {
        /* z = x^2 - y^2 = (x + y)(x - y): the bilinear patch in u = x + y,  */
        /* v = x - y over [-1, 1]^2.                                          */
        const CagdPType P00 = {-1, 0, 1}, P01 = {0, 1, -1}, P10 = {0, -1, -1}, P11 = {1, 0, 1};
        Srf = CagdBilinearSrf(P00, P01, P10, P11, CAGD_PT_E3_TYPE);
    }
    if (Srf != nullptr)
        PlaceSrfs(Srf, Fr, Scl, Org);
    return Srf;
}

CagdBType CagdConic2Quadric(CagdRType *A, CagdRType *B, CagdRType *C, CagdRType *D, CagdRType *E, CagdRType *F,
                            CagdRType *G, CagdRType *H, CagdRType *I, CagdRType *J)
{
    CagdRType *Q[10] = {A, B, C, D, E, F, G, H, I, J};
    for (CagdRType *q : Q)
        if (q == nullptr) {
            CagdFatalError(VORN_ERR_NULL_ARGUMENT);
            return 0;
        }
    const CagdRType V[7] = {*A, *B, *C, *D, *E, *F, *J};
    if (!Finite(V, 7) || (*A == 0.0 && *B == 0.0 && *C == 0.0 && *J == 0.0)) {
        CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF);
        return 0;
    }
    const CagdRType Quadric[10] = {V[0], V[2], V[6], V[1], 0.0, 0.0, V[3], V[4], 0.0, V[5]};
    for (int k = 0; k < 10; k++)
        *Q[k] = Quadric[k];
    return 1;
}

CagdBType CagdConicMatTransform(CagdRType *A, CagdRType *B, CagdRType *C, CagdRType *D, CagdRType *E, CagdRType *F,
                                const VrnMatType Mat)
{
    CagdRType *Q[6] = {A, B, C, D, E, F};
    for (CagdRType *q : Q)
        if (q == nullptr) {
            CagdFatalError(VORN_ERR_NULL_ARGUMENT);
            return 0;
        }
    Eigen::Matrix3d M;
    const int Use[3] = {0, 1, 3};
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            M(r, c) = Mat[Use[r]][Use[c]];
    const CagdRType V[6] = {*A, *B, *C, *D, *E, *F};
    Eigen::FullPivLU<Eigen::Matrix3d> Lu(M);
    if (!Finite(V, 6) || !M.allFinite() || !Lu.isInvertible()) {
        CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF);
        return 0;
    }
    const Eigen::Matrix3d N = Lu.inverse(), K = N * ConicMat(V) * N.transpose();
    *A = K(0, 0);
    *B = 2 * K(0, 1);
    *C = K(1, 1);
    *D = 2 * K(0, 2);
    *E = 2 * K(1, 2);
    *F = K(2, 2);
    return 1;
}

CagdBType CagdQuadricMatTransform(CagdRType *A, CagdRType *B, CagdRType *C, CagdRType *D, CagdRType *E, CagdRType *F,
                                  CagdRType *G, CagdRType *H, CagdRType *I, CagdRType *J, const VrnMatType Mat)
{
    CagdRType *Q[10] = {A, B, C, D, E, F, G, H, I, J};
    CagdRType V[10];
    for (int k = 0; k < 10; k++) {
        if (Q[k] == nullptr) {
            CagdFatalError(VORN_ERR_NULL_ARGUMENT);
            return 0;
        }
        V[k] = *Q[k];
    }
    Eigen::Matrix4d M;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            M(r, c) = Mat[r][c];
    Eigen::FullPivLU<Eigen::Matrix4d> Lu(M);
    if (!Finite(V, 10) || !M.allFinite() || !Lu.isInvertible()) {
        CagdFatalError(CAGD_ERR_INVALID_CONIC_COEF);
        return 0;
    }
    const Eigen::Matrix4d N = Lu.inverse(), K = N * QuadricMat(V) * N.transpose();
    *A = K(0, 0);
    *B = K(1, 1);
    *C = K(2, 2);
    *D = 2 * K(0, 1);
    *E = 2 * K(0, 2);
    *F = 2 * K(1, 2);
    *G = 2 * K(0, 3);
    *H = 2 * K(1, 3);
    *I = 2 * K(2, 3);
    *J = K(3, 3);
    return 1;
}
