/* Isoclines, polar silhouettes, highlight and reflection fields and the
 * conic distance field, against the curves and values the mathematics
 * gives: latitude circles of a sphere, the circle of contact seen from a
 * point, the great circle of a light's plane, the closed form of a
 * cylinder's reflections, the circles a plane mirrors, and the ellipse and
 * hyperbola of two circles' centres. */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"
#include "vorn/symb_reflect.h"
#include "vorn/user_lib.h"

#include "symb/tests/symb_test_shapes.h"

namespace view_lines_tests {

using symb_test::ScalarAt;
using symb_test::SrfAt;
using symb_test::Vec3;

double Deg(double a)
{
    return a * M_PI / 180.0;
}

/* Every vertex of the polylines (at least MinCount of them) with its      */
/* residual below Tol.                                                      */
template <typename F> void ExpectAllOn(IPPolygonStruct *Pls, F Residual, double Tol, int MinCount)
{
    int n = 0;
    double Worst = 0.0;
    for (IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext)
        for (IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext, n++)
            Worst = std::max(Worst, Residual(V->Coord));
    EXPECT_GE(n, MinCount);
    EXPECT_LT(Worst, Tol);
    IPFreePolygonList(Pls);
}

TEST(Isocline, SphereIsoclinesAreCirclesOfLatitude)
{
    const CagdVType C = {0.1, -0.2, 0.3};
    const double R = 0.8;
    CagdSrfStruct *Sphere = CagdPrimSphereSrf(C, R, true);
    const CagdVType Z = {0, 0, 2};
    for (double Angle : {20.0, 60.0, 90.0, 135.0}) {
        SCOPED_TRACE(Angle);
        /* The outward normal at angle a to z: height R cos a above C.   */
        ExpectAllOn(
            SymbSrfIsocline(Sphere, Z, Angle, 64, true),
            [&](const double *p) {
                return std::max(std::fabs(p[2] - C[2] - R * std::cos(Deg(Angle))),
                                std::fabs(std::hypot(p[0] - C[0], p[1] - C[1]) - R * std::sin(Deg(Angle))));
            },
            1e-9, 32);
    }
    CagdSrfFree(Sphere);
}

TEST(Isocline, ParaboloidAt45DegreesIsTheCircleOfRadiusOneHalf)
{
    CagdSrfStruct *P = symb_test::Paraboloid();
    const CagdVType Z = {0, 0, 1};
    ExpectAllOn(
        SymbSrfIsocline(P, Z, 45.0, 64, true),
        [](const double *p) { return std::max(std::fabs(p[0] * p[0] + p[1] * p[1] - 0.25), std::fabs(p[2] - 0.25)); },
        1e-9, 32);
    /* The normal never turns beyond 70.6 degrees from z over [-1, 1]^2. */
    EXPECT_EQ(SymbSrfIsocline(P, Z, 80.0, 64, true), nullptr);
    CagdSrfFree(P);
}

TEST(PolarSilhouette, SphereSeenFromAPointTouchesItsConeAlongACircle)
{
    const CagdVType C = {0, 0, 0};
    CagdSrfStruct *Sphere = CagdPrimSphereSrf(C, 1.0, true);
    /* From an eye at distance d the contact circle lies at 1 / d from */
    /* the centre, radius sqrt(1 - 1 / d^2).                             */
    for (double d : {1.5, 4.0}) {
        SCOPED_TRACE(d);
        const CagdPType Eye = {0, d * std::sqrt(0.5), d * std::sqrt(0.5)};
        ExpectAllOn(
            SymbSrfPolarSilhouette(Sphere, Eye, 64, true),
            [&](const double *p) {
                return std::max(std::fabs((p[1] + p[2]) * std::sqrt(0.5) - 1 / d),
                                std::fabs(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]) - 1.0));
            },
            1e-9, 32);
    }
    /* An eye inside sees no contour. */
    const CagdPType Inside = {0.1, 0.2, 0.3};
    EXPECT_EQ(SymbSrfPolarSilhouette(Sphere, Inside, 32, true), nullptr);
    CagdSrfFree(Sphere);
}

/* The zero lines of a scalar field over Srf, as points on Srf. */
IPPolygonStruct *ZeroLines(const CagdSrfStruct *Field, const CagdSrfStruct *Srf)
{
    const VrnPlaneType Plane = {1, 0, 0, 0};
    IPPolygonStruct *Cntrs = UserCntrSrfWithPlane(Field, Plane, 40, 0, 1);
    IPPolygonStruct *OnSrf = UserCntrEvalToE3(Srf, Cntrs, nullptr);
    IPFreePolygonList(Cntrs);
    return OnSrf;
}

TEST(HighlightLines, OfACylinderFollowTheClosedForm)
{
    /* The normal line of the unit cylinder about z at height z runs      */
    /* level from the axis; it meets the light line (s, 2, s) where       */
    /* (z, 2) is along (x, y): z y - 2 x = 0.                              */
    const CagdVType C = {0, 0, 0};
    CagdSrfStruct *Cyl = CagdPrimCylinderSrf(C, 1.0, 2.0, true, CAGD_PRIM_CAPS_NONE);
    const CagdPType Q = {0, 2, 0};
    const CagdVType D = {1, 0, 1};
    CagdSrfStruct *H = SymbHighlightLnGen(Cyl, Q, D);
    ASSERT_NE(H, nullptr);
    ExpectAllOn(
        ZeroLines(H, Cyl), [](const double *p) { return std::fabs(p[2] * p[1] - 2 * p[0]); }, 1e-9, 16);
    CagdSrfFree(H);
    SymbHighlightLnFree(Cyl);
    CagdSrfFree(Cyl);
}

TEST(ReflectionLines, OfACylinderFollowTheClosedForm)
{
    /* Unit cylinder about z, seen from +x, a light line parallel to the  */
    /* axis through (a, b): at the angle p about the axis the field is    */
    /* |N|^2 (sin p - a sin 2p + b cos 2p).                                */
    const CagdVType C = {0, 0, 0};
    CagdSrfStruct *Cyl = CagdPrimCylinderSrf(C, 1.0, 2.0, true, CAGD_PRIM_CAPS_NONE);
    const CagdVType V = {1, 0, 0}, D = {0, 0, 1};
    const CagdPType Q = {3, 0.5, 0.7};
    CagdSrfStruct *F = SymbRflctLnGen(Cyl, V, Q, D);
    ASSERT_NE(F, nullptr);
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Cyl, &U0, &U1, &V0, &V1);
    for (int i = 0; i <= 12; i++)
        for (int j = 0; j <= 4; j++) {
            const double u = U0 + (U1 - U0) * i / 12, v = V0 + (V1 - V0) * j / 4;
            const Vec3 p = SrfAt(Cyl, u, v);
            CagdRType N[4];
            ASSERT_NE(CagdSrfNormalToData(Cyl, u, v, false, N), nullptr);
            const double NN = N[1] * N[1] + N[2] * N[2] + N[3] * N[3], a = std::atan2(p[1], p[0]);
            const double Expected = NN * (std::sin(a) - Q[0] * std::sin(2 * a) + Q[1] * std::cos(2 * a));
            EXPECT_NEAR(ScalarAt(F, u, v), Expected, 1e-9 * NN) << u << " " << v;
        }
    CagdSrfFree(F);
    /* A second light reuses the kept normal and still answers its own. */
    const CagdPType Q2 = {3, -1, 0};
    F = SymbRflctLnGen(Cyl, V, Q2, D);
    const Vec3 p = SrfAt(Cyl, 0.3, 0.5);
    CagdRType N[4];
    CagdSrfNormalToData(Cyl, 0.3, 0.5, false, N);
    const double a = std::atan2(p[1], p[0]), NN = N[1] * N[1] + N[2] * N[2] + N[3] * N[3];
    EXPECT_NEAR(ScalarAt(F, 0.3, 0.5), NN * (std::sin(a) - 3 * std::sin(2 * a) - std::cos(2 * a)), 1e-9 * NN);
    CagdSrfFree(F);
    SymbRflctLnFree(Cyl);
    CagdSrfFree(Cyl);
}

TEST(ReflectionCircles, APlaneMirrorsCirclesOfRadiusHTanA)
{
    CagdSrfStruct *Pl = CagdPrimPlaneSrf(-2, -2, 2, 2, 0);
    const CagdVType V = {0, 0, 1};
    const CagdPType Cntr = {0.3, -0.2, 1.0};
    for (double A : {15.0, 40.0}) {
        SCOPED_TRACE(A);
        CagdSrfStruct *F = SymbRflctCircGen(Pl, V, Cntr, A);
        ASSERT_NE(F, nullptr);
        ExpectAllOn(
            ZeroLines(F, Pl),
            [&](const double *p) { return std::fabs(std::hypot(p[0] - Cntr[0], p[1] - Cntr[1]) - std::tan(Deg(A))); },
            1e-8, 16);
        CagdSrfFree(F);
    }
    SymbRflctCircFree(Pl);
    CagdSrfFree(Pl);
}

TEST(ReflectionFields, RefuseMissingAndZeroDirections)
{
    CagdSrfStruct *Pl = CagdPrimPlaneSrf(-1, -1, 1, 1, 0);
    const CagdVType Zero = {0, 0, 0}, Y = {0, 1, 0};
    const CagdPType Q = {0, 0, 1};
    EXPECT_EQ(SymbHighlightLnGen(Pl, Q, Zero), nullptr);
    EXPECT_EQ(SymbHighlightLnGen(nullptr, Q, Y), nullptr);
    EXPECT_EQ(SymbRflctLnGen(Pl, Zero, Q, Y), nullptr);
    EXPECT_EQ(SymbRflctCircGen(Pl, Zero, Q, 30), nullptr);
    SymbRflctLnFree(Pl);
    CagdSrfFree(Pl);
}

/* The point where the normal lines of the curves at t1 and t2 meet; false */
/* when they are parallel.                                                 */
bool NormalsMeet(const CagdCrvStruct *C1, const CagdCrvStruct *C2, double t1, double t2, Vec3 &X, double &d1,
                 double &d2)
{
    CagdRType P1[3], P2[3], N1[4], N2[4];
    CagdCrvEvalE3(C1, t1, P1);
    CagdCrvEvalE3(C2, t2, P2);
    CagdCrvNormalXYToData(C1, t1, true, N1);
    CagdCrvNormalXYToData(C2, t2, true, N2);
    VrnPtType A, B;
    if (!GM2PointsFromLineLine(P1, N1 + 1, P2, N2 + 1, A, B))
        return false;
    X = {A[0], A[1], 0};
    d1 = std::hypot(A[0] - P1[0], A[1] - P1[1]);
    d2 = std::hypot(A[0] - P2[0], A[1] - P2[1]);
    return true;
}

TEST(ConicDistance, TwoCirclesGiveTheEllipseAndHyperbolaOfTheirCentres)
{
    const CagdPtStruct C1 = {nullptr, nullptr, {-2, 0, 0}}, C2 = {nullptr, nullptr, {2, 0, 0}};
    CagdCrvStruct *K1 = BspCrvCreateCircle(&C1, 1.0), *K2 = BspCrvCreateCircle(&C2, 1.0);
    const double Dist = 3.0;
    CagdSrfStruct *F = SymbConicDistCrvCrv(K1, K2, Dist);
    ASSERT_NE(F, nullptr);
    const VrnPlaneType Plane = {1, 0, 0, 0};
    IPPolygonStruct *Cntrs = UserCntrSrfWithPlane(F, Plane, 40, 0, 0);
    int n = 0;
    double Worst = 0.0;
    for (IPPolygonStruct *Pl = Cntrs; Pl != nullptr; Pl = Pl->Pnext)
        for (IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
            Vec3 X;
            double d1, d2;
            if (!NormalsMeet(K1, K2, V->Coord[0], V->Coord[1], X, d1, d2))
                continue;
            /* The feet's distances from X differ from the centres' by the  */
            /* radius 1 (in or out): the sum or difference of those is D.  */
            Worst = std::max(Worst, std::min(std::fabs(d1 + d2 - Dist), std::fabs(std::fabs(d1 - d2) - Dist)));
            n++;
        }
    EXPECT_GE(n, 32);
    EXPECT_LT(Worst, 1e-6);
    IPFreePolygonList(Cntrs);
    CagdSrfFree(F);
    CagdCrvFree(K1);
    CagdCrvFree(K2);
}

TEST(ConicDistance, ParallelLinesGiveAFieldZeroThroughoutAndNoDistanceIsRefused)
{
    const CagdPType A0 = {-1, 0, 0}, A1 = {1, 0, 0}, B0 = {1, 2, 0}, B1 = {-1, 2, 0};
    CagdCrvStruct *L1 = CagdMergePtPt2(A0, A1), *L2 = CagdMergePtPt2(B0, B1);
    CagdSrfStruct *F = SymbConicDistCrvCrv(L1, L2, 2.0);
    ASSERT_NE(F, nullptr);
    for (double u : {0.1, 0.5, 0.9})
        for (double v : {0.2, 0.7})
            EXPECT_NEAR(ScalarAt(F, u, v), 0.0, 1e-12);
    CagdSrfFree(F);
    EXPECT_EQ(SymbConicDistCrvCrv(L1, L2, 0.0), nullptr);
    EXPECT_EQ(SymbConicDistCrvCrv(L1, nullptr, 1.0), nullptr);
    CagdCrvFree(L1);
    CagdCrvFree(L2);
}

} // namespace view_lines_tests
