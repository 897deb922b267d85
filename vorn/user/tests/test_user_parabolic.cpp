#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "trim/tests/trim_fixtures.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/trim_lib.h"
#include "vorn/user_lib.h"

namespace {

const double StepSize = 0.01, SubdivTol = 0.01, NumericTol = 1e-8;

std::vector<std::string> GlblParabMsgs;
void ParabMsgHook(const char *Msg)
{
    GlblParabMsgs.push_back(Msg);
}

/* z = x^3 + y^2 over [-1, 1]^2 (x cubic in u, y quadratic in v): K has the */
/* sign of 12 x, so its one parabolic line is x = 0.                        */
CagdSrfStruct *CubicTrough()
{
    CagdSrfStruct *Srf = BzrSrfNew(4, 3, CAGD_PT_E3_TYPE);
    const double X3[4] = {-1, 1, -1, 1}, Y2[3] = {1, -1, 1}; /* Bernstein coefficients of x^3, y^2. */
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 4; i++) {
            Srf->Points[1][i + 4 * j] = -1 + 2 * i / 3.0;
            Srf->Points[2][i + 4 * j] = -1 + j;
            Srf->Points[3][i + 4 * j] = X3[i] + Y2[j];
        }
    return Srf;
}

const double R = 0.8, r = 0.2;

CagdSrfStruct *Torus()
{
    const CagdVType C = {0, 0, 0};
    return CagdPrimTorusSrf(C, R, r, true);
}

TEST(UserSrfParabolicLines, LinesLieWhereTheGaussianCurvatureIsZero)
{
    /* The torus's parabolic lines are its top and bottom circles; they lie */
    /* on knots where the rational circles are only C1, also when the      */
    /* control points are rounded to 14 digits as a saved file has them.   */
    for (int Euclidean : {1, 0, 2}) {
        SCOPED_TRACE(Euclidean == 1 ? "Euclidean" : Euclidean == 0 ? "parameter space" : "rounded, Euclidean");
        CagdSrfStruct *Srf = Torus();
        if (Euclidean == 2)
            for (int c = 0; c <= 3; c++)
                for (int i = 0; i < Srf->ULength * Srf->VLength; i++) {
                    char Buf[40];
                    std::snprintf(Buf, sizeof Buf, "%.14g", Srf->Points[c][i]);
                    Srf->Points[c][i] = std::atof(Buf);
                }
        IPObjectStruct *Lines = UserSrfParabolicLines(Srf, StepSize, SubdivTol, NumericTol, Euclidean, 0);
        ASSERT_NE(Lines, nullptr);
        ASSERT_TRUE(IP_IS_POLY_OBJ(Lines));
        bool Top = false, Bottom = false;
        std::vector<bool> Sector(36, false);
        int Count = 0;
        for (const IPPolygonStruct *Pl = Lines->U.Pl; Pl != NULL; Pl = Pl->Pnext, Count++)
            for (const IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext) {
                CagdRType P[3];
                if (Euclidean)
                    std::copy(V->Coord, V->Coord + 3, P);
                else {
                    EXPECT_EQ(V->Coord[2], 0.0);
                    CagdSrfEvalE3(Srf, V->Coord[0], V->Coord[1], P);
                }
                EXPECT_NEAR(std::hypot(P[0], P[1]), R, 1e-6);
                EXPECT_NEAR(std::fabs(P[2]), r, 1e-6);
                (P[2] > 0 ? Top : Bottom) = true;
                const double a = std::atan2(P[1], P[0]) + M_PI;
                Sector[std::min(35, (int)(a / (2 * M_PI) * 36))] = true;
            }
        EXPECT_GE(Count, 2);
        EXPECT_TRUE(Top && Bottom);
        for (int s = 0; s < 36; s++)
            EXPECT_TRUE(Sector[s]) << "the lines go all around the axis; no point in sector " << s;
        IPFreeObject(Lines);
        CagdSrfFree(Srf);
    }
    /* The cubic trough's line is x = 0, from one side of the domain to the other. */
    CagdSrfStruct *Srf = CubicTrough();
    IPObjectStruct *Lines = UserSrfParabolicLines(Srf, StepSize, SubdivTol, NumericTol, 1, 0);
    ASSERT_NE(Lines, nullptr);
    ASSERT_NE(Lines->U.Pl, nullptr);
    EXPECT_EQ(Lines->U.Pl->Pnext, nullptr);
    double YMin = 1, YMax = -1;
    for (const IPVertexStruct *V = Lines->U.Pl->PVertex; V != NULL; V = V->Pnext) {
        EXPECT_NEAR(V->Coord[0], 0.0, 1e-7);
        EXPECT_NEAR(V->Coord[2], V->Coord[1] * V->Coord[1], 1e-7);
        YMin = std::min(YMin, V->Coord[1]);
        YMax = std::max(YMax, V->Coord[1]);
    }
    EXPECT_NEAR(YMin, -1, 1e-9);
    EXPECT_NEAR(YMax, 1, 1e-9);
    IPFreeObject(Lines);
    CagdSrfFree(Srf);
}

/* Area and sign of rho - R (rho the distance from the axis) of a trimmed */
/* piece of the torus, from its tessellation.                              */
void TorusPiece(const TrimSrfStruct *T, double &Area, int &Sign)
{
    IPPolygonStruct *Pls = TrimSrf2Polygons(T, 150, 0, 0, 0);
    const trim_fixtures::Mesh M = trim_fixtures::Measure(Pls);
    IPFreePolygonList(Pls);
    Area = M.Area;
    Sign = 0;
    for (const auto &a : M.P) {
        const double d = std::hypot(a[0], a[1]) - R;
        if (std::fabs(d) > 1e-3) {
            const int s = d > 0 ? 1 : -1;
            EXPECT_TRUE(Sign == 0 || Sign == s) << "a piece that is both elliptic and hyperbolic";
            Sign = s;
        }
    }
}

TEST(UserSrfParabolicLines, DecompositionCutsTheSurfaceIntoEllipticAndHyperbolicPieces)
{
    CagdSrfStruct *Srf = Torus();
    IPObjectStruct *Pieces = UserSrfParabolicLines(Srf, StepSize, SubdivTol, NumericTol, 1, 1);
    ASSERT_NE(Pieces, nullptr);
    ASSERT_TRUE(IP_IS_TRIMSRF_OBJ(Pieces));
    double Total = 0, Outer = 0, Inner = 0;
    int Count = 0;
    for (const TrimSrfStruct *T = Pieces->U.TrimSrfs; T != NULL; T = T->Pnext, Count++) {
        double A;
        int Sign;
        TorusPiece(T, A, Sign);
        ASSERT_NE(Sign, 0);
        (Sign > 0 ? Outer : Inner) += A;
        Total += A;
    }
    EXPECT_GE(Count, 2);
    /* Outside the lines' cylinder lies the area 2 pi R . pi r + 4 pi r^2 of */
    /* the torus, inside 2 pi R . pi r - 4 pi r^2 (Pappus on half-circles).  */
    EXPECT_NEAR(Total, 4 * M_PI * M_PI * R * r, 1e-3 * Total);
    EXPECT_NEAR(Outer, 2 * M_PI * M_PI * R * r + 4 * M_PI * r * r, 2e-3 * Total);
    EXPECT_NEAR(Inner, 2 * M_PI * M_PI * R * r - 4 * M_PI * r * r, 2e-3 * Total);
    IPFreeObject(Pieces);
    CagdSrfFree(Srf);
}

TEST(UserSrfParabolicLines, SurfacesWithoutLinesAndBadInput)
{
    /* A sphere is elliptic everywhere: no lines, and one piece. */
    const CagdVType C = {0, 0, 0};
    CagdSrfStruct *Sphere = CagdPrimSphereSrf(C, 0.5, true);
    EXPECT_EQ(UserSrfParabolicLines(Sphere, StepSize, SubdivTol, NumericTol, 1, 0), nullptr);
    IPObjectStruct *Whole = UserSrfParabolicLines(Sphere, StepSize, SubdivTol, NumericTol, 1, 1);
    ASSERT_NE(Whole, nullptr);
    ASSERT_NE(Whole->U.TrimSrfs, nullptr);
    EXPECT_EQ(Whole->U.TrimSrfs->Pnext, nullptr);
    IPFreeObject(Whole);

    VornFatalErrorFuncType Old = VornSetFatalErrorFunc(ParabMsgHook);
    GlblParabMsgs.clear();
    CagdSrfStruct *Plane = CagdPrimPlaneSrf(0, 0, 1, 1, 0);
    EXPECT_EQ(UserSrfParabolicLines(NULL, StepSize, SubdivTol, NumericTol, 1, 0), nullptr);
    EXPECT_EQ(UserSrfParabolicLines(Sphere, 0.0, SubdivTol, NumericTol, 1, 0), nullptr);
    EXPECT_EQ(UserSrfParabolicLines(Plane, StepSize, SubdivTol, NumericTol, 1, 0), nullptr);
    VornSetFatalErrorFunc(Old);
    ASSERT_EQ(GlblParabMsgs.size(), 3u);
    EXPECT_NE(GlblParabMsgs[0].find("no surface"), std::string::npos);
    EXPECT_NE(GlblParabMsgs[1].find("tolerances must be positive"), std::string::npos);
    EXPECT_NE(GlblParabMsgs[2].find("zero everywhere"), std::string::npos);
    CagdSrfFree(Plane);
    CagdSrfFree(Sphere);
}

} // namespace
