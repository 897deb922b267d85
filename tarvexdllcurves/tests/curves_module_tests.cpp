/* The plug-ins' guide geometry of the curve evaluations, on the kernel
 * alone: the osculating circle of a circle is that circle, a line has
 * none, and a space curve's circle touches it to second order. */
#include <gtest/gtest.h>

#include <cmath>

#include "TarvexDllFrameGeom.h"
#include "vorn/cagd_lib.h"
#include "vorn/symb_lib.h"

namespace {

/* The circle of radius R about the origin in the XY plane: the rational */
/* quadratic of nine points.                                                */
CagdCrvStruct *Circle(double R)
{
    CagdCrvStruct *C = BspCrvNew(9, 3, CAGD_PT_P2_TYPE);
    const int Ring[9][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
    const double KV[12] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4};
    for (int i = 0; i < 12; i++)
        C->KnotVector[i] = KV[i];
    for (int i = 0; i < 9; i++) {
        const double W = i % 2 ? std::sqrt(0.5) : 1.0;
        C->Points[0][i] = W;
        C->Points[1][i] = W * R * Ring[i][0];
        C->Points[2][i] = W * R * Ring[i][1];
    }
    return C;
}

/* The Euclidean point of Crv at t. */
void PointAt(const CagdCrvStruct *Crv, double t, double E[3])
{
    CagdRType R[CAGD_MAX_PT_SIZE];
    CagdCrvEvalToData(Crv, t, R);
    CagdCoerceToE3(E, R, -1, Crv->PType);
}

double Curvature(CagdCrvStruct *Crv, double t)
{
    CagdRType k = 0, dk, Torsion;
    SymbEvalCrvCurvPrep(Crv, true);
    EXPECT_TRUE(SymbEvalCrvCurvature(Crv, t, &k, &dk, &Torsion));
    SymbEvalCrvCurvPrep(Crv, false);
    return k;
}

TEST(CurveGuideGeometry, TheOsculatingCircleOfACircleIsThatCircle)
{
    CagdCrvStruct *C = Circle(2.0);
    for (double t : {0.0, 0.3, 1.5, 2.75, 4.0}) {
        const double k = Curvature(C, t);
        EXPECT_NEAR(k, 0.5, 1e-9) << t;
        CagdCrvStruct *O = VrnMdlrDllCrvOsculatingCircle(C, t, k);
        ASSERT_NE(O, nullptr) << t;
        CagdRType t0, t1;
        CagdCrvDomain(O, &t0, &t1);
        for (int i = 0; i <= 100; i++) {
            double E[3];
            PointAt(O, t0 + (t1 - t0) * i / 100, E);
            EXPECT_NEAR(std::hypot(E[0], E[1]), 2.0, 1e-9) << t << " " << i;
            EXPECT_NEAR(E[2], 0.0, 1e-9) << t << " " << i;
        }
        CagdCrvFree(O);
    }
    CagdCrvFree(C);
}

TEST(CurveGuideGeometry, ALineHasNoOsculatingCircle)
{
    const CagdPType A = {0, 0, 0}, B = {1, 2, 3};
    CagdCrvStruct *L = CagdMergePtPt2(A, B);
    const double k = Curvature(L, 0.4);
    EXPECT_NEAR(k, 0.0, 1e-12);
    EXPECT_EQ(VrnMdlrDllCrvOsculatingCircle(L, 0.4, k), nullptr);
    CagdCrvFree(L);
}

/* The cubic (t, t^2, t^3): curvature |r' x r''| / |r'|^3, and its circle */
/* through r(t) with the centre r + N / k, N the unit normal, in the      */
/* osculating plane (perpendicular to r' x r'').                           */
TEST(CurveGuideGeometry, ASpaceCurvesCircleLiesInItsOsculatingPlane)
{
    CagdCrvStruct *C = BzrCrvNew(4, CAGD_PT_E3_TYPE);
    /* The Bezier points of (t, t^2, t^3) on [0, 1]. */
    const double P[4][3] = {{0, 0, 0}, {1.0 / 3, 0, 0}, {2.0 / 3, 1.0 / 3, 0}, {1, 1, 1}};
    for (int i = 0; i < 4; i++)
        for (int c = 0; c < 3; c++)
            C->Points[c + 1][i] = P[i][c];
    for (double t : {0.2, 0.5, 0.8}) {
        const double d1[3] = {1, 2 * t, 3 * t * t}, d2[3] = {0, 2, 6 * t};
        const double X[3] = {d1[1] * d2[2] - d1[2] * d2[1], d1[2] * d2[0] - d1[0] * d2[2],
                             d1[0] * d2[1] - d1[1] * d2[0]};
        const double k = Curvature(C, t);
        EXPECT_NEAR(k, std::hypot(X[0], X[1], X[2]) / std::pow(std::hypot(d1[0], d1[1], d1[2]), 3), 1e-9) << t;
        CagdCrvStruct *O = VrnMdlrDllCrvOsculatingCircle(C, t, k);
        ASSERT_NE(O, nullptr);
        const double R[3] = {t, t * t, t * t * t};
        CagdRType t0, t1;
        CagdCrvDomain(O, &t0, &t1);
        double Closest = 1e300;
        for (int i = 0; i <= 400; i++) {
            double E[3];
            PointAt(O, t0 + (t1 - t0) * i / 400, E);
            const double Off =
                ((E[0] - R[0]) * X[0] + (E[1] - R[1]) * X[1] + (E[2] - R[2]) * X[2]) / std::hypot(X[0], X[1], X[2]);
            EXPECT_NEAR(Off, 0.0, 1e-9) << t << " " << i;
            Closest = std::fmin(Closest, std::hypot(E[0] - R[0], E[1] - R[1], E[2] - R[2]));
        }
        EXPECT_LT(Closest, 0.02 / k) << t;
        CagdCrvFree(O);
    }
    CagdCrvFree(C);
}

} // namespace
