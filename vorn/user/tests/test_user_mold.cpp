/* Mould reliefs of a sphere drawn along its axis, against the latitude its
 * isocline lies on, and the parabolic events of the aspect graph against
 * the asymptotic direction along z = x^3 + y^2's parabolic line. */
#include <gtest/gtest.h>

#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/trim_lib.h"
#include "vorn/user_mold.h"

#include "symb/tests/symb_test_shapes.h"

namespace mold_tests {

const CagdVType Centre = {0, 0, 0};
const CagdVType Z = {0, 0, 2};

/* The lowest and highest z over a tessellation of the pieces. */
void ZRange(const TrimSrfStruct *Pieces, double &Lo, double &Hi)
{
    Lo = 1e30, Hi = -1e30;
    for (const TrimSrfStruct *T = Pieces; T != nullptr; T = T->Pnext) {
        IPPolygonStruct *Pls = TrimSrf2Polygons(T, 16, false, false, false);
        for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext)
            for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
                Lo = std::min(Lo, V->Coord[2]);
                Hi = std::max(Hi, V->Coord[2]);
            }
        IPFreePolygonList(Pls);
    }
}

TEST(MoldRelief, TheSphereSplitsAtTheLatitudeOfTheReliefAngle)
{
    CagdSrfStruct *Sphere = CagdPrimSphereSrf(Centre, 1.0, true);
    /* Normals within 60 degrees of z: the cap above z = cos 60.          */
    TrimSrfStruct *Within = UserMoldReliefAngle2Srf(Sphere, Z, 60, 0, 64);
    TrimSrfStruct *Steep = UserMoldReliefAngle2Srf(Sphere, Z, 60, 1, 64);
    ASSERT_NE(Within, nullptr);
    ASSERT_NE(Steep, nullptr);
    double Lo, Hi;
    ZRange(Within, Lo, Hi);
    EXPECT_NEAR(Lo, 0.5, 1e-6);
    EXPECT_NEAR(Hi, 1.0, 1e-6);
    ZRange(Steep, Lo, Hi);
    EXPECT_NEAR(Lo, -1.0, 1e-6);
    EXPECT_NEAR(Hi, 0.5, 1e-6);
    TrimSrfFreeList(Within);
    TrimSrfFreeList(Steep);
    CagdSrfFree(Sphere);
}

TEST(MoldRelief, RuledReliefsContinueTheSphereTangentiallyAtTheDraftAngle)
{
    CagdSrfStruct *Sphere = CagdPrimSphereSrf(Centre, 1.0, true);
    const double Angle = 60 * M_PI / 180;
    CagdSrfStruct *Walls = UserMoldRuledRelief2Srf(Sphere, Z, 60, 64);
    ASSERT_NE(Walls, nullptr);
    int n = 0;
    for (const CagdSrfStruct *W = Walls; W != nullptr; W = W->Pnext) {
        ASSERT_EQ(W->VLength, 2);
        for (int i = 0; i < W->ULength; i++, n++) {
            const double B[3] = {W->Points[1][i], W->Points[2][i], W->Points[3][i]};
            const int k = i + W->ULength;
            const double R[3] = {W->Points[1][k] - B[0], W->Points[2][k] - B[1], W->Points[3][k] - B[2]};
            /* On the isocline, a ruling of |Z| tangent to the sphere, at  */
            /* 90 - 60 degrees from z.                                      */
            EXPECT_NEAR(B[2], std::cos(Angle), 1e-9);
            EXPECT_NEAR(std::hypot(B[0], B[1]), std::sin(Angle), 1e-9);
            EXPECT_NEAR(std::sqrt(R[0] * R[0] + R[1] * R[1] + R[2] * R[2]), 2.0, 1e-9);
            EXPECT_NEAR(R[0] * B[0] + R[1] * B[1] + R[2] * B[2], 0.0, 1e-9);
            EXPECT_NEAR(R[2], 2.0 * std::sin(Angle), 1e-9);
        }
    }
    EXPECT_GE(n, 32);
    CagdSrfFreeList(Walls);
    EXPECT_EQ(UserMoldRuledRelief2Srf(Sphere, Z, 0, 16), nullptr);
    CagdSrfFree(Sphere);
}

TEST(AspectGraph, ParabolicEventsLookAlongTheAsymptoticDirection)
{
    /* z = x^3 + y^2: K = 0 along x = 0, where the second form is dy^2,   */
    /* its null direction Su = (1, 0, 3 x^2) = (1, 0, 0).                  */
    CagdSrfStruct *S = symb_test::CubicValley();
    IPPolygonStruct *Events = UserSrfTopoAspectGraph(S, 0.01);
    ASSERT_NE(Events, nullptr);
    int Plus = 0, Minus = 0;
    for (const IPPolygonStruct *Pl = Events; Pl != nullptr; Pl = Pl->Pnext)
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
            EXPECT_NEAR(std::fabs(V->Coord[0]), 1.0, 1e-9);
            EXPECT_NEAR(V->Coord[1], 0.0, 1e-9);
            EXPECT_NEAR(V->Coord[2], 0.0, 1e-8);
            (V->Coord[0] > 0 ? Plus : Minus)++;
        }
    EXPECT_GT(Plus, 2);
    EXPECT_EQ(Plus, Minus);
    IPFreePolygonList(Events);
    CagdSrfFree(S);
    /* A plane shows the same silhouette from everywhere. */
    CagdSrfStruct *Plane = CagdPrimPlaneSrf(-1, -1, 1, 1, 0);
    EXPECT_EQ(UserSrfTopoAspectGraph(Plane, 0.01), nullptr);
    CagdSrfFree(Plane);
}

} // namespace mold_tests
