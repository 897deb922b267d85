/* Conics and quadrics: curves and surfaces lie on their implicit equations,
 * coefficient transforms follow the moved geometry, the three-point ellipse
 * passes through its points with the least area. */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cagd/tests/cagd_test_util.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/mat_lib.h"

namespace {

using cagd_test::ErrorCounter;

const double Pi = std::acos(-1.0);

double Conic(const double Q[6], double x, double y)
{
    return Q[0] * x * x + Q[1] * x * y + Q[2] * y * y + Q[3] * x + Q[4] * y + Q[5];
}

/* |Q(p)| / |grad Q(p)|: to first order the distance to the zero set. */
/* (The conics tested are smooth: no zero gradient on them.)           */
double ConicDist(const double Q[6], double x, double y)
{
    const double gx = 2 * Q[0] * x + Q[1] * y + Q[3], gy = Q[1] * x + 2 * Q[2] * y + Q[4];
    return std::fabs(Conic(Q, x, y)) / std::fmax(std::hypot(gx, gy), 1e-300);
}

double QuadricDist(const double Q[10], const double p[3])
{
    const double x = p[0], y = p[1], z = p[2];
    /* A x2 + B y2 + C z2 + D xy + E xz + F yz + G x + H y + I z + J. */
    const double v = Q[0] * x * x + Q[1] * y * y + Q[2] * z * z + Q[3] * x * y + Q[4] * x * z + Q[5] * y * z +
                     Q[6] * x + Q[7] * y + Q[8] * z + Q[9];
    const double gx = 2 * Q[0] * x + Q[3] * y + Q[4] * z + Q[6], gy = 2 * Q[1] * y + Q[3] * x + Q[5] * z + Q[7],
                 gz = 2 * Q[2] * z + Q[4] * x + Q[5] * y + Q[8];
    /* The floor keeps a cone's apex (zero gradient) measured by |Q|. */
    return std::fabs(v) / std::fmax(std::sqrt(gx * gx + gy * gy + gz * gz), 1e-3);
}

/* A rigid motion with a uniform scale: rotations about Z and X, then a shift. */
void Motion(VrnMatType Mat)
{
    VrnMatType Rz, Rx, S, T, M1, M2;
    MatGenMatRotZ1(0.7, Rz);
    MatGenMatRotX1(-0.4, Rx);
    MatGenMatScale(1.3, 1.3, 1.3, S);
    MatGenMatTrans(0.5, -1.25, 2.0, T);
    MatMultTwo4by4(M1, Rz, Rx);
    MatMultTwo4by4(M2, M1, S);
    MatMultTwo4by4(Mat, M2, T);
}

void Apply(const VrnMatType M, const double p[3], double q[3])
{
    for (int c = 0; c < 3; c++)
        q[c] = p[0] * M[0][c] + p[1] * M[1][c] + p[2] * M[2][c] + M[3][c];
}

/* Max of Dist over a grid of every surface of the chain; *Count surfaces. */
template <typename Dist> double MaxOverSrfs(const CagdSrfStruct *Srfs, Dist D, int *Count)
{
    double Max = 0.0;
    *Count = 0;
    for (const CagdSrfStruct *s = Srfs; s != nullptr; s = s->Pnext, ++*Count) {
        double u0, u1, v0, v1, P[3];
        CagdSrfDomain(s, &u0, &u1, &v0, &v1);
        for (int i = 0; i <= 20; i++)
            for (int j = 0; j <= 20; j++) {
                CagdSrfEvalE3(s, u0 + (u1 - u0) * i / 20, v0 + (v1 - v0) * j / 20, P);
                Max = std::fmax(Max, D(P));
            }
    }
    return Max;
}

} // namespace

TEST(CagdConics, ConicCurvesLieOnTheirConics)
{
    struct Case {
        const char *Name;
        double Q[6];
        int Pieces;
        bool Hyper;
    };
    /* Ellipse of semi-axes 3, 1.5 at 30 degrees about (1, -2), expanded. */
    const double c = std::cos(Pi / 6), s = std::sin(Pi / 6), a2 = 9.0, b2 = 2.25;
    const double EA = c * c / a2 + s * s / b2, EB = 2 * c * s * (1 / a2 - 1 / b2), EC = s * s / a2 + c * c / b2;
    const double Ex = 1.0, Ey = -2.0;
    const Case Cases[] = {
        {"rotated ellipse",
         {EA, EB, EC, -2 * EA * Ex - EB * Ey, -2 * EC * Ey - EB * Ex, EA * Ex * Ex + EB * Ex * Ey + EC * Ey * Ey - 1},
         1,
         false},
        {"circle", {2, 0, 2, -4, 0, -6}, 1, false},
        {"hyperbola xy = 1 shifted", {0, 1, 0, 1, -2, -3}, 2, true},
        {"hyperbola x^2 - 4y^2 = 4", {1, 0, -4, 0, 0, -4}, 2, true},
        {"hyperbola with y transverse", {-1, 0, 2, 0, 0, -2}, 2, true},
        {"parabola y = x^2", {1, 0, 0, 0, -1, 0}, 1, false},
        {"rotated parabola", {1, 2, 1, 3, -1, 2}, 1, false},
    };
    for (const Case &K : Cases)
        for (int Rational = 1; Rational >= 0; Rational--) {
            CagdCrvStruct *Crvs = CagdCreateConicCurve(K.Q[0], K.Q[1], K.Q[2], K.Q[3], K.Q[4], K.Q[5], 0.75, Rational);
            ASSERT_NE(Crvs, nullptr) << K.Name;
            /* The cubic circle approximation is within 3e-4 of the radius. */
            const bool Approx = !Rational && K.Pieces == 1 && K.Q[0] * K.Q[2] - K.Q[1] * K.Q[1] / 4 > 0;
            int n = 0;
            for (const CagdCrvStruct *Crv = Crvs; Crv != nullptr; Crv = Crv->Pnext, n++) {
                EXPECT_EQ(K.Hyper, AttrIDGetStrAttrib(Crv->Attr, 227) != nullptr) << K.Name;
                double t0, t1, P[3];
                CagdCrvDomain(Crv, &t0, &t1);
                for (int i = 0; i <= 200; i++) {
                    CagdCrvEvalE3(Crv, t0 + (t1 - t0) * i / 200, P);
                    EXPECT_LT(ConicDist(K.Q, P[0], P[1]), Approx ? 1e-3 : 1e-10) << K.Name << " i=" << i;
                    EXPECT_NEAR(P[2], 0.75, 1e-12);
                }
            }
            EXPECT_EQ(n, K.Pieces) << K.Name;
            CagdCrvFreeList(Crvs);
        }
}

TEST(CagdConics, DegenerateConicsAreRefused)
{
    const double Cases[][6] = {
        {1, 0, 1, 0, 0, 1}, /* Imaginary ellipse. */
        {1, 0, -1, 0, 0, 0}, /* Two crossing lines. */
        {1, 0, 1, 0, 0, 0}, /* A point. */
        {1, 0, 0, 0, 0, -1}, /* Two parallel lines. */
        {0, 0, 0, 1, 1, 1}, /* A line. */
        {0, 0, 0, 0, 0, 0},  {NAN, 0, 1, 0, 0, -1},
    };
    for (const auto &Q : Cases) {
        ErrorCounter Errors;
        EXPECT_EQ(CagdCreateConicCurve(Q[0], Q[1], Q[2], Q[3], Q[4], Q[5], 0.0, 1), nullptr);
        EXPECT_EQ(Errors.Errors(), 1);
    }
}

TEST(CagdConics, EllipseThroughThreePointsHasLeastArea)
{
    const double Tri[][3][3] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {{-2, 1, 0}, {3, 0.5, 0}, {0.25, 4, 0}},
        {{10, 10, 0}, {10.001, 10, 0}, {10, 13, 0}},
        {{1, 1, 0}, {-1, 1, 0}, {0, -1, 0}},
    };
    for (const auto &T : Tri) {
        double Q[6];
        ASSERT_TRUE(CagdEllipse3Points(T[0], T[1], T[2], &Q[0], &Q[1], &Q[2], &Q[3], &Q[4], &Q[5]));
        const double Size = std::fabs(Q[0]) + std::fabs(Q[2]);
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(Conic(Q, T[i][0], T[i][1]), 0.0, 1e-9 * (1 + Size));
        /* An ellipse whose area is 4 pi / (3 sqrt 3) times the triangle's:   */
        /* the least of all ellipses through the corners.                    */
        const double Det = Q[0] * Q[2] - Q[1] * Q[1] / 4;
        ASSERT_GT(Det, 0.0);
        const double Cx = (T[0][0] + T[1][0] + T[2][0]) / 3, Cy = (T[0][1] + T[1][1] + T[2][1]) / 3;
        const double Area = Pi * std::fabs(Conic(Q, Cx, Cy)) / std::sqrt(Det);
        const double TriArea =
            std::fabs((T[1][0] - T[0][0]) * (T[2][1] - T[0][1]) - (T[2][0] - T[0][0]) * (T[1][1] - T[0][1])) / 2;
        EXPECT_NEAR(Area, 4 * Pi / (3 * std::sqrt(3.0)) * TriArea, 1e-9 * TriArea);
        /* The centre is the centroid: the gradient vanishes there. */
        EXPECT_NEAR(2 * Q[0] * Cx + Q[1] * Cy + Q[3], 0.0, 1e-9 * (1 + Size * (std::fabs(Cx) + std::fabs(Cy))));
        CagdCrvStruct *Crv = CagdCreateConicCurve(Q[0], Q[1], Q[2], Q[3], Q[4], Q[5], 0.0, 1);
        ASSERT_NE(Crv, nullptr);
        CagdCrvFree(Crv);
    }
    ErrorCounter Errors;
    const double L[3][3] = {{0, 0, 0}, {1, 1, 0}, {3, 3, 0}};
    double A, B, C, D, E, F;
    EXPECT_FALSE(CagdEllipse3Points(L[0], L[1], L[2], &A, &B, &C, &D, &E, &F));
    EXPECT_EQ(Errors.Errors(), 1);
}

TEST(CagdConics, CoefficientTransformsFollowTheGeometry)
{
    /* Points on a conic, moved in the plane, lie on the transformed conic. */
    VrnMatType M2;
    MatGenMatRotZ1(1.1, M2);
    M2[3][0] = 2.0;
    M2[3][1] = -0.5;
    M2[0][0] *= 1.5; /* Not rigid: a shear-like stretch. */
    const double Q0[6] = {1, 0.5, 2, -1, 0.25, -3};
    double Q[6] = {Q0[0], Q0[1], Q0[2], Q0[3], Q0[4], Q0[5]};
    ASSERT_TRUE(CagdConicMatTransform(&Q[0], &Q[1], &Q[2], &Q[3], &Q[4], &Q[5], M2));
    CagdCrvStruct *Crv = CagdCreateConicCurve(Q0[0], Q0[1], Q0[2], Q0[3], Q0[4], Q0[5], 0.0, 1);
    ASSERT_NE(Crv, nullptr);
    for (int i = 0; i <= 50; i++) {
        double P[3], R[3];
        CagdCrvEvalE3(Crv, i / 50.0, P);
        Apply(M2, P, R);
        EXPECT_LT(ConicDist(Q, R[0], R[1]), 1e-10);
    }
    CagdCrvFree(Crv);

    /* A singular matrix is refused and the coefficients stay. */
    ErrorCounter Errors;
    VrnMatType Flat;
    MatGenMatScale(1.0, 0.0, 1.0, Flat);
    EXPECT_FALSE(CagdConicMatTransform(&Q[0], &Q[1], &Q[2], &Q[3], &Q[4], &Q[5], Flat));
    double W[10] = {1, 1, 1, 0, 0, 0, 0, 0, 0, -1};
    EXPECT_FALSE(CagdQuadricMatTransform(&W[0], &W[1], &W[2], &W[3], &W[4], &W[5], &W[6], &W[7], &W[8], &W[9], Flat));
    EXPECT_EQ(W[9], -1.0);
    EXPECT_EQ(Errors.Errors(), 2);
}

TEST(CagdConics, QuadricSurfacesLieOnTheirQuadrics)
{
    struct Case {
        const char *Name;
        double Q[10]; /* A x2, B y2, C z2, D xy, E xz, F yz, G x, H y, I z, J. */
        int Pieces;
    };
    const Case Cases[] = {
        {"ellipsoid", {1, 4, 0.25, 0, 0, 0, 0, 0, 0, -4}, 1},
        {"hyperboloid of one sheet", {1, 2, -0.5, 0, 0, 0, 0, 0, 0, -1}, 1},
        {"hyperboloid of two sheets", {-1, -1, 4, 0, 0, 0, 0, 0, 0, -1}, 2},
        {"elliptic cone", {1, 4, -1, 0, 0, 0, 0, 0, 0, 0}, 1},
        {"elliptic paraboloid", {1, 3, 0, 0, 0, 0, 0, 0, -1, 0}, 1},
        {"hyperbolic paraboloid", {1, -2, 0, 0, 0, 0, 0, 0, -1, 0}, 1},
        {"elliptic cylinder", {1, 0.25, 0, 0, 0, 0, 0, 0, 0, -1}, 1},
        {"hyperbolic cylinder", {1, 0, -1, 0, 0, 0, 0, 0, 0, -1}, 2},
        {"parabolic cylinder", {1, 0, 0, 0, 0, 0, 0, 0, -1, 0}, 1},
        {"general (mixed terms)", {2, 1.5, 1, 0.5, 0.3, -0.2, -1, 0.5, 0.7, -3}, 1},
    };
    VrnMatType M;
    Motion(M);
    for (const Case &K : Cases)
        for (int Moved = 0; Moved < 2; Moved++) {
            double Q[10];
            for (int k = 0; k < 10; k++)
                Q[k] = K.Q[k];
            if (Moved) {
                ASSERT_TRUE(
                    CagdQuadricMatTransform(&Q[0], &Q[1], &Q[2], &Q[3], &Q[4], &Q[5], &Q[6], &Q[7], &Q[8], &Q[9], M));
            }
            CagdSrfStruct *Srfs = CagdCreateQuadricSrf(Q[0], Q[1], Q[2], Q[3], Q[4], Q[5], Q[6], Q[7], Q[8], Q[9]);
            ASSERT_NE(Srfs, nullptr) << K.Name;
            int Count;
            const double Max = MaxOverSrfs(
                Srfs, [&](const double *P) { return QuadricDist(Q, P); }, &Count);
            EXPECT_LT(Max, 1e-9) << K.Name << (Moved ? " moved" : "");
            EXPECT_EQ(Count, K.Pieces) << K.Name;
            if (Moved) {
                /* The surface of the moved coefficients is the moved surface: */
                /* the original's points map onto it.                         */
                CagdSrfStruct *Orig = CagdCreateQuadricSrf(K.Q[0], K.Q[1], K.Q[2], K.Q[3], K.Q[4], K.Q[5], K.Q[6],
                                                           K.Q[7], K.Q[8], K.Q[9]);
                ASSERT_NE(Orig, nullptr);
                const double MaxMoved = MaxOverSrfs(
                    Orig,
                    [&](const double *P) {
                        double R[3];
                        Apply(M, P, R);
                        return QuadricDist(Q, R);
                    },
                    &Count);
                EXPECT_LT(MaxMoved, 1e-9) << K.Name;
                CagdSrfFreeList(Orig);
            }
            CagdSrfFreeList(Srfs);
        }
}

TEST(CagdConics, PromotedConicIsTheQuadricsSection)
{
    /* The unit circle about (1, 0) with J = 1: the unit sphere there. */
    double Q[10] = {1, 0, 1, -2, 0, 0, 9, 9, 9, 1};
    ASSERT_TRUE(CagdConic2Quadric(&Q[0], &Q[1], &Q[2], &Q[3], &Q[4], &Q[5], &Q[6], &Q[7], &Q[8], &Q[9]));
    const double Sphere[10] = {1, 1, 1, 0, 0, 0, -2, 0, 0, 0}; /* (x - 1)^2 + y^2 + z^2 - 1. */
    for (int k = 0; k < 10; k++)
        EXPECT_EQ(Q[k], Sphere[k]) << k;
    CagdSrfStruct *Srf = CagdCreateQuadricSrf(Q[0], Q[1], Q[2], Q[3], Q[4], Q[5], Q[6], Q[7], Q[8], Q[9]);
    ASSERT_NE(Srf, nullptr);
    int Count;
    const double Max = MaxOverSrfs(
        Srf,
        [](const double *P) { return std::fabs(std::sqrt((P[0] - 1) * (P[0] - 1) + P[1] * P[1] + P[2] * P[2]) - 1.0); },
        &Count);
    EXPECT_LT(Max, 1e-12);
    CagdSrfFreeList(Srf);

    ErrorCounter Errors;
    double Z[10] = {0, 0, 0, 1, 1, 1, 0, 0, 0, 0};
    EXPECT_FALSE(CagdConic2Quadric(&Z[0], &Z[1], &Z[2], &Z[3], &Z[4], &Z[5], &Z[6], &Z[7], &Z[8], &Z[9]));
    EXPECT_EQ(CagdCreateQuadricSrf(1, 1, 1, 0, 0, 0, 0, 0, 0, 1), nullptr); /* Imaginary. */
    EXPECT_EQ(CagdCreateQuadricSrf(1, 0, 0, 0, 0, 0, 0, 0, 0, -1), nullptr); /* Two planes. */
    EXPECT_EQ(Errors.Errors(), 3);
}

TEST(CagdConics, EllipseOffsetGrowsBothSemiAxes)
{
    /* Ellipses of semi-axes a, b turned by Phi about (Cx, Cy), in any scale */
    /* of their coefficients: the offset one holds the points at            */
    /* c + (a + d) cos t E1 + (b + d) sin t E2 and has the form's scale.     */
    const struct {
        double a, b, Phi, Cx, Cy, Scale, d;
    } Cases[] = {{1, 1, 0, 0, 0, 1, 0.5},
                 {2, 1, 0.3, 1, -2, -3, 0.25},
                 {3, 0.5, 1.2, -4, 5, 0.01, -0.4},
                 {1, 1, 0, 2, 2, 7, -0.75},
                 {5, 4, -0.7, 0, 1, 1, 10}};
    for (const auto &K : Cases) {
        const double c = std::cos(K.Phi), s = std::sin(K.Phi);
        /* (R^T (p - C))^T diag(1/a^2, 1/b^2) (R^T (p - C)) = 1, times Scale. */
        const double qa = 1 / (K.a * K.a), qb = 1 / (K.b * K.b);
        const double Qxx = c * c * qa + s * s * qb, Qxy = c * s * (qa - qb), Qyy = s * s * qa + c * c * qb;
        double Q[6] = {Qxx,
                       2 * Qxy,
                       Qyy,
                       -2 * (Qxx * K.Cx + Qxy * K.Cy),
                       -2 * (Qxy * K.Cx + Qyy * K.Cy),
                       Qxx * K.Cx * K.Cx + 2 * Qxy * K.Cx * K.Cy + Qyy * K.Cy * K.Cy - 1};
        for (double &q : Q)
            q *= K.Scale;
        ASSERT_TRUE(CagdEllipseOffset(&Q[0], &Q[1], &Q[2], &Q[3], &Q[4], &Q[5], K.d)) << K.a;
        for (int i = 0; i < 24; i++) {
            const double t = 2 * Pi * i / 24, x = (K.a + K.d) * std::cos(t), y = (K.b + K.d) * std::sin(t);
            const double px = K.Cx + c * x - s * y, py = K.Cy + s * x + c * y;
            EXPECT_NEAR(Conic(Q, px, py), 0.0, 1e-12) << K.a << " " << i;
        }
        EXPECT_NEAR(Conic(Q, K.Cx, K.Cy), -1.0, 1e-12); /* The form of scale one. */
    }
    ErrorCounter Errors;
    const double Bad[][7] = {
        {1, 0, -1, 0, 0, -1, 0.5}, /* A hyperbola. */
        {1, 0, 1, 0, 0, 1, 0.5}, /* No real points. */
        {1, 0, 0, 0, -1, 0, 0.5}, /* A parabola. */
        {1, 0, 1, 0, 0, -1, -1.5}, /* The unit circle shrunk past its centre. */
    };
    for (const auto &B : Bad) {
        double Q[6] = {B[0], B[1], B[2], B[3], B[4], B[5]};
        EXPECT_FALSE(CagdEllipseOffset(&Q[0], &Q[1], &Q[2], &Q[3], &Q[4], &Q[5], B[6]));
        for (int k = 0; k < 6; k++)
            EXPECT_EQ(Q[k], B[k]);
    }
    EXPECT_EQ(Errors.Errors(), 4);
}
