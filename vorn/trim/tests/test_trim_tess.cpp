/*
 * Turns trimmed surfaces into polygons and polylines and compares them with areas, circles and
 * normals known in closed form. Most tests build a surface with its loops, tessellate it, and let
 * Measure gather area, points, normals and parameters before the polygons are freed. Curved loops
 * are held to bounds derived from LoopTol, while straight ones must be exact. Later tests feed in
 * crossing, open or non-finite loops and expect bounded output or a precise message. The last two
 * go through IPConvertFreeForm, for models and for single trimmed surfaces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "trim/tests/trim_fixtures.h"
#include "vorn/trim_lib.h"

using namespace trim_fixtures;

namespace {

/* The loops' documented parameter tolerance: the domain's diagonal / F^2. */
double LoopTol(double F)
{
    // At fineness 20 this is 1.414 / 400, about .0035 in the unit square; doubling the fineness
    // divides it by four.
    return std::sqrt(2.0) / (F * F);
}

// The mesh stays valid after the polygons are freed. Normals and parameter values are requested as
// well, for the tests that read N and UV.
Mesh Tessellate(TrimSrfStruct *T, double F)
{
    IPPolygonStruct *Pl = TrimSrf2Polygons(T, F, 1, 1, 0);
    Mesh M = Measure(Pl);
    IPFreePolygonList(Pl);
    return M;
}

TEST(TrimSrfPolygons, DisksCoverTheirAreaFromInside)
{
    /* Inscribed loops lose at most perimeter x tolerance of the area. */
    const struct {
        double cx, cy, r, F;
    } Cases[] = {
        {0.5, 0.5, 0.4, 20},
        {0.5, 0.5, 0.4, 60},
        {0.3, 0.6, 0.25, 20},
        {0.5, 0.5, 0.013, 8},
        /* Thousands of cut cells: their corners and crossings must not   */
        /* take one another's surface points.                             */
        {0.5, 0.5, 0.4, 200},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(testing::Message() << "r " << C.r << " F " << C.F);
        TrimSrfStruct *T = TrimSrfNew(UnitSquare(), Loop(Circle(C.cx, C.cy, C.r)), 1);
        Mesh M = Tessellate(T, C.F);
        // For r = .013 at fineness 8 the slack, .0018, exceeds the disk's own area of .00053, so
        // the lower bound says nothing there and the check that points exist is what catches a
        // lost disk.
        const double Exact = M_PI * C.r * C.r, Slack = 2 * M_PI * C.r * LoopTol(C.F);
        // Chords of a circle lie inside it, so the area may fall short but never exceed the exact
        // one beyond rounding.
        EXPECT_LE(M.Area, Exact + 1e-12);
        EXPECT_GE(M.Area, Exact - Slack);
        ASSERT_FALSE(M.P.empty());
        for (const auto &p : M.P) {
            EXPECT_LE(std::hypot(p[0] - C.cx, p[1] - C.cy), C.r * (1 + 1e-9));
            EXPECT_EQ(p[2], 0.0);
        }
        TrimSrfFree(T);
    }
}

TEST(TrimSrfPolygons, HolesAreLeftOutWhateverTheirOrientation)
{
    const double R = 0.45, r = 0.2, F = 30, Tol = LoopTol(F);
    // Nesting, not direction, has to decide what is a hole, so both directions must give the same
    // ring.
    for (bool Reverse : {false, true}) {
        SCOPED_TRACE(Reverse ? "hole reversed" : "hole as made");
        CagdCrvStruct *Hole = Circle(0.5, 0.5, r);
        if (Reverse) {
            CagdCrvStruct *Rev = CagdCrvReverse(Hole);
            CagdCrvFree(Hole);
            Hole = Rev;
        }
        TrimSrfStruct *Annulus = TrimSrfNew(UnitSquare(), Loops({Circle(0.5, 0.5, R), Hole}), 1);
        Mesh M = Tessellate(Annulus, F);
        // Both circles lose area to chords, one shrinking the ring and the other widening it, so
        // the bound adds the two perimeters.
        EXPECT_NEAR(M.Area, M_PI * (R * R - r * r), 2 * M_PI * (R + r) * Tol);
        for (const auto &p : M.P) {
            const double d = std::hypot(p[0] - 0.5, p[1] - 0.5);
            EXPECT_LE(d, R * (1 + 1e-9));
            EXPECT_GE(d, r - Tol); /* Chords of the hole cut the grid lines. */
        }
        TrimSrfFree(Annulus);
    }
    /* Without a top-level loop the domain's boundary is added: a square with a hole. */
    TrimSrfStruct *Holed = TrimSrfNew(UnitSquare(), Loop(Circle(0.5, 0.5, r)), 0);
    Mesh M = Tessellate(Holed, F);
    // The inscribed hole is slightly smaller than the true one, so here the area can only err
    // upward.
    EXPECT_GE(M.Area, 1.0 - M_PI * r * r - 1e-12);
    EXPECT_LE(M.Area, 1.0 - M_PI * r * r + 2 * M_PI * r * Tol);
    TrimSrfFree(Holed);
}

TEST(TrimSrfPolygons, LoopsAlongCellLinesAndThroughGridPointsAreExact)
{
    /* Fineness 4 puts cell lines at multiples of 0.25. */
    const struct {
        const char *Name;
        // Closed polylines with the first point repeated; Top 0 makes the polyline a hole in the
        // whole square.
        std::vector<std::array<double, 2>> P;
        int Top;
        double Area;
    } Cases[] = {
        {"square on cell lines", {{.25, .25}, {.75, .25}, {.75, .75}, {.25, .75}, {.25, .25}}, 1, .25},
        {"same square as a hole", {{.25, .25}, {.75, .25}, {.75, .75}, {.25, .75}, {.25, .25}}, 0, .75},
        {"diamond through grid points", {{.5, 0}, {1, .5}, {.5, 1}, {0, .5}, {.5, 0}}, 1, .5},
        {"domain boundary clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}, 1, 1.0},
        {"triangle with a side on a cell line", {{.25, .1}, {.25, .9}, {.9, .5}, {.25, .1}}, 1, .8 * .65 / 2},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        TrimSrfStruct *T = TrimSrfNew(UnitSquare(), Loop(PolyCrv(C.P)), C.Top);
        Mesh M = Tessellate(T, 4);
        // One cell is .25 x .25 = .0625, so a cell dropped or counted twice along a shared line
        // would show at once.
        EXPECT_NEAR(M.Area, C.Area, 1e-12);
        TrimSrfFree(T);
    }
}

TEST(TrimSrfPolygons, PolygonalLoopsGiveTheirExactArea)
{
    /* A non-convex star and, inside it, a small square hole. */
    std::vector<std::array<CagdRType, 2>> Star, Hole = {{.45, .45}, {.55, .45}, {.55, .55}, {.45, .55}};
    // Radii alternate between .47 and .18, giving seven spikes. The hole's corners lie only .071
    // from the centre, well inside the star.
    for (int k = 0; k < 14; k++) {
        const double a = k * M_PI / 7 + 0.1, r = k % 2 == 0 ? 0.47 : 0.18;
        Star.push_back({0.5 + r * std::cos(a), 0.5 + r * std::sin(a)});
    }
    auto Shoelace = [](const std::vector<std::array<CagdRType, 2>> &P) {
        double A = 0;
        for (size_t i = 0; i < P.size(); i++) {
            const auto &p = P[i], &q = P[(i + 1) % P.size()];
            A += p[0] * q[1] - q[0] * p[1];
        }
        // The absolute value makes the result independent of the direction in which the points are
        // listed.
        return std::fabs(A) / 2;
    };
    const double Exact = Shoelace(Star) - Shoelace(Hole);
    // The shoelace sum closes the outline by itself, but the curves do not, so the first points
    // are repeated before PolyCrv is called.
    Star.push_back(Star[0]);
    Hole.push_back(Hole[0]);
    // From a single cell, where the loops fall inside it, to cells much smaller than the hole; the
    // area must not depend on the grid.
    for (double F : {1.0, 3.0, 7.0, 20.0, 57.0}) {
        SCOPED_TRACE(testing::Message() << "fineness " << F);
        TrimSrfStruct *T = TrimSrfNew(UnitSquare(), Loops({PolyCrv(Star), PolyCrv(Hole)}), 1);
        EXPECT_NEAR(Tessellate(T, F).Area, Exact, 1e-12);
        TrimSrfFree(T);
    }
}

TEST(TrimSrfPolygons, TrianglesOnlySwitchSplitsInsideCellsKeepingTheArea)
{
    TrimSrfStruct *T = TrimSrfNew(Paraboloid(1.0), Loop(Circle(.5, .5, .3)), 0);
    IPPolygonStruct *Quads = TrimSrf2Polygons(T, 12, 0, 1, 0);
    // The switch is global and returns its former value, which is put back straight after the call
    // so that later tests are not affected.
    const int Old = IPSurface2PolygonsGenTriOnly(1);
    IPPolygonStruct *Tris = TrimSrf2Polygons(T, 12, 0, 1, 0);
    IPSurface2PolygonsGenTriOnly(Old);
    for (const IPPolygonStruct *Pl = Tris; Pl != NULL; Pl = Pl->Pnext)
        EXPECT_EQ(IPVrtxListLen(Pl->PVertex), 3);
    // Without the switch some polygons have more than three corners, so splitting them must raise
    // the count.
    EXPECT_GT(IPPolyListLen(Tris), IPPolyListLen(Quads));
    /* Both fill the same region; the split quads may fold a little. */
    EXPECT_NEAR(Measure(Tris).Area, Measure(Quads).Area, 1e-3);
    IPFreePolygonList(Quads);
    IPFreePolygonList(Tris);
    TrimSrfFree(T);
}

TEST(TrimSrfPolygons, OuterBoundaryOnlyMatchesTheUntrimmedSurface)
{
    for (double F : {5.0, 16.0}) {
        CagdSrfStruct *Srf = Paraboloid(1.0);
        // The plain tessellation comes first because the surface is handed to TrimSrfNew
        // afterwards and freed with T.
        IPPolygonStruct *Plain = IPSurface2Polygons(Srf, 0, F, 0, 0, 0);
        const double Untrimmed = Measure(Plain).Area;
        IPFreePolygonList(Plain);
        TrimSrfStruct *T = TrimSrfNew(Srf, NULL, 0);
        // Without loops the domain's boundary is the only one, so trimming must change nothing;
        // the tolerance scales with the area.
        EXPECT_NEAR(Tessellate(T, F).Area, Untrimmed, 1e-12 * Untrimmed);
        TrimSrfFree(T);
    }
}

TEST(TrimSrfPolygons, VerticesLieOnTheSurfaceWithItsNormals)
{
    const double k = 0.7;
    TrimSrfStruct *T = TrimSrfNew(Paraboloid(k), Loops({Circle(0.5, 0.5, 0.45), Circle(0.6, 0.5, 0.1)}), 1);
    Mesh M = Tessellate(T, 12);
    // Makes sure that the loop below has a good number of vertices to check.
    ASSERT_GT(M.P.size(), 100u);
    for (size_t i = 0; i < M.P.size(); i++) {
        const auto &p = M.P[i], &n = M.N[i];
        /* x = u, y = v, z = k (x^2 + y^2), normal along (-2kx, -2ky, 1). */
        EXPECT_NEAR(p[2], k * (p[0] * p[0] + p[1] * p[1]), 1e-12);
        EXPECT_NEAR(M.UV[i][0], p[0], 1e-6);
        EXPECT_NEAR(M.UV[i][1], p[1], 1e-6);
        // The slopes of z are 2kx and 2ky; dividing by l makes the normal a unit vector. At x =
        // .5, y = 0 and k = .7 it is (-.7, 0, 1) / 1.22.
        const double e[3] = {-2 * k * p[0], -2 * k * p[1], 1.0}, l = std::sqrt(e[0] * e[0] + e[1] * e[1] + 1.0);
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(n[c], e[c] / l, 1e-9);
    }
    TrimSrfFree(T);
}

TEST(TrimSrfPolygons, CrossingAndSelfCrossingLoopsStayInTheDomain)
{
    /* Such trims are invalid; they must still tessellate to something     */
    /* inside the domain, promptly and without faults.                     */
    unsigned Seed = 12345;
    auto Rand = [&Seed]() {
        // Unsigned arithmetic wraps without error, as this generator needs. Sixteen of the bits
        // are scaled to [-.1, 1.1], so some points fall outside the domain.
        Seed = Seed * 1103515245u + 12345u;
        return ((Seed >> 8) & 0xFFFF) / 65535.0 * 1.2 - 0.1;
    };
    // The trial number varies one to three loops, three to nine corners, either top-level setting
    // and fineness 3 to 13.
    for (int Trial = 0; Trial < 40; Trial++) {
        std::vector<CagdCrvStruct *> Crvs;
        for (int l = 0; l < 1 + Trial % 3; l++) {
            std::vector<std::array<CagdRType, 2>> P;
            for (int i = 0; i < 3 + Trial % 7; i++)
                P.push_back({Rand(), Rand()});
            P.push_back(P[0]);
            Crvs.push_back(PolyCrv(P));
        }
        TrimSrfStruct *T = TrimSrfNew(UnitSquare(), Loops(Crvs), Trial % 2);
        // Collects whatever the tessellator reports; messages are allowed here and not checked.
        Messages Msgs;
        Mesh M = Tessellate(T, 3 + Trial % 11);
        for (const auto &p : M.P) {
            EXPECT_GE(p[0], -1e-12);
            EXPECT_LE(p[0], 1.0 + 1e-12);
            EXPECT_GE(p[1], -1e-12);
            EXPECT_LE(p[1], 1.0 + 1e-12);
        }
        // Regions covered twice by crossing loops must not be counted twice, so the unit square
        // remains the limit.
        EXPECT_LE(M.Area, 1.0 + 1e-9);
        TrimSrfFree(T);
    }
}

TEST(TrimSrfPolylines, IsolinesStopAtHolesAndBoundariesFollowTheLoops)
{
    const double r = 0.2, F = 40;
    TrimSrfStruct *T = TrimSrfNew(Paraboloid(1.0), Loop(Circle(0.5, 0.5, r)), 0);
    // Three isolines in each direction, at 0, .5 and 1. Four borders stay whole and the two middle
    // lines give two pieces each, eight in all.
    const int Isos[3] = {3, 3, 0};
    IPPolygonStruct *Plls = TrimSrf2Polylines(T, Isos, 10, IP_CRV_APPROX_UNIFORM);
    /* u = 0, 1 and v = 0, 1 whole; u = 0.5 and v = 0.5 cut in two by the hole. */
    EXPECT_EQ(IPPolyListLen(Plls), 8);
    for (const IPPolygonStruct *Pl = Plls; Pl != NULL; Pl = Pl->Pnext)
        for (const IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext) {
            // The lines stop at chords of the hole, which may lie inside the circle by up to 1.414
            // / 100 = .014.
            EXPECT_GE(std::hypot(V->Coord[0] - 0.5, V->Coord[1] - 0.5), r - LoopTol(10));
            EXPECT_NEAR(V->Coord[2], V->Coord[0] * V->Coord[0] + V->Coord[1] * V->Coord[1], 1e-12);
        }
    IPFreePolygonList(Plls);

    Plls = TrimCrvs2Polylines(T, F, IP_CRV_APPROX_TOLERANCE);
    ASSERT_EQ(IPPolyListLen(Plls), 2); /* The domain's boundary and the hole. */
    for (const IPPolygonStruct *Pl = Plls; Pl != NULL; Pl = Pl->Pnext) {
        const IPVertexStruct *Last = IPGetLastVrtx(Pl->PVertex);
        // A closed loop has to repeat its first point bit for bit, not merely come near it.
        for (int c = 0; c < 3; c++)
            EXPECT_EQ(Last->Coord[c], Pl->PVertex->Coord[c]);
    }
    // The boundary added for the missing top-level loop comes first, so the hole is the second
    // polyline.
    const IPPolygonStruct *Hole = Plls->Pnext;
    for (const IPVertexStruct *V = Hole->PVertex; V != NULL; V = V->Pnext) {
        EXPECT_NEAR(std::hypot(V->Coord[0] - 0.5, V->Coord[1] - 0.5), r, 1e-9);
        EXPECT_NEAR(V->Coord[2], V->Coord[0] * V->Coord[0] + V->Coord[1] * V->Coord[1], 1e-12);
    }
    IPFreePolygonList(Plls);
    TrimSrfFree(T);
}

TEST(TrimSrfPolygons, MalformedTrimsAreReportedAndGiveNothing)
{
    // A curve with one coordinate cannot lie in the parameter plane. Its knots are set by hand to
    // 0, 0, 1, 1 to give it a proper domain, so that the point type is its only defect.
    CagdCrvStruct *Scalar = BspCrvNew(2, 2, CAGD_PT_E1_TYPE);
    for (int i = 0; i < 4; i++)
        Scalar->KnotVector[i] = i < 2 ? 0 : 1;
    CagdCrvStruct *NaNs = PolyCrv({{.2, .2}, {.8, .2}, {.5, .8}, {.2, .2}});
    // Makes the u of the third control point not a number, while the loop still closes.
    NaNs->Points[1][2] = NAN;
    const struct {
        const char *Expect;
        // The messages count loops and curves from 1. The open loop ends at (.8, .2) and starts at
        // (.2, .2), which is the gap of .6 in its message.
        TrimCrvStruct *Loops;
    } Cases[] = {
        {"TrimSrf2Polygons: trimmed surface without trimming loops", NULL},
        {"TrimSrf2Polygons: trimming loop 1 has no curves", TrimCrvNew(NULL)},
        {"TrimSrf2Polygons: trimming loop 2 is open (gap 0.6 between its end and start)",
         Loops({Circle(.5, .5, .4), PolyCrv({{.2, .2}, {.8, .2}})})},
        {"TrimSrf2Polygons: trimming loop 1, curve 1 is not a UV curve", Loop(Scalar)},
        {"TrimSrf2Polygons: trimming loop 1 has non-finite points", Loop(NaNs)},
        {"TrimSrf2Polygons: trimming loop 1 encloses no area", Loop(PolyCrv({{.2, .2}, {.8, .2}, {.2, .2}}))},
    };
    for (const auto &C : Cases) {
        TrimSrfStruct *T = TrimSrfNew(UnitSquare(), C.Loops, 1);
        // Set up after TrimSrfNew, so what it collects comes from the tessellation.
        Messages Msgs;
        EXPECT_EQ(TrimSrf2Polygons(T, 10, 1, 1, 0), nullptr);
        ASSERT_FALSE(Msgs.Got().empty()) << C.Expect;
        // The whole text of the last message is compared, so any change of wording has to be made
        // here as well.
        EXPECT_EQ(Msgs.Got().back(), C.Expect);
        TrimSrfFree(T);
    }
    Messages Msgs;
    EXPECT_EQ(TrimSrf2Polygons(NULL, 10, 1, 1, 0), nullptr);
    EXPECT_EQ(Msgs.Got().back(), "TrimSrf2Polygons: trimmed surface without a surface");
}

TEST(ModelConversion, EveryFaceConvertsThroughItsOwnLoops)
{
    const double r = 0.3;
    IPObjectStruct *Mdl = IPGenMODELObject(TwoFaceModel(r));
    IPSetObjectName(Mdl, "two");
    // A copy of the global state, so the fineness set here does not reach other tests.
    IPFFCStateStruct St = IPFFCState;
    St.FineNess = 30;
    IPObjectStruct *Res = IPConvertFreeForm(Mdl, &St);
    ASSERT_NE(Res, nullptr);
    // One object is expected for each face: the disk at z = 0 first, then the full square at z =
    // 1.
    ASSERT_NE(Res->Pnext, nullptr);
    EXPECT_EQ(Res->Pnext->Pnext, nullptr);
    Mesh Disk = Measure(Res->U.Pl), Square = Measure(Res->Pnext->U.Pl);
    EXPECT_STREQ(Res->ObjName, "two");
    EXPECT_NEAR(Disk.Area, M_PI * r * r, 2 * M_PI * r * LoopTol(30));
    EXPECT_NEAR(Square.Area, 1.0, 1e-12);
    for (const auto &p : Disk.P)
        EXPECT_EQ(p[2], 0.0);
    for (const auto &p : Square.P)
        EXPECT_NEAR(p[2], 1.0, 1e-12);
    IPFreeObjectList(Res);

    /* A face whose segment has no curve for it is reported; the other converts. */
    MdlTrimSegStruct *Seg = Mdl->U.Mdls->TrimSegList;
    CagdCrvFree(Seg->UVCrvSecond);
    // Cleared after freeing so that the model, freed at the end, does not free the curve a second
    // time.
    Seg->UVCrvSecond = NULL;
    Messages Msgs;
    Res = IPConvertFreeForm(Mdl, &St);
    ASSERT_NE(Res, nullptr);
    // Only one face is left. The same model is converted twice, so the first conversion must not
    // have used it up.
    EXPECT_EQ(Res->Pnext, nullptr);
    ASSERT_EQ(Msgs.Got().size(), 1u);
    EXPECT_EQ(Msgs.Got()[0], "IPMdl2Polygons: loop 1 refers to a segment without a UV curve for its face");
    IPFreeObjectList(Res);
    IPFreeObject(Mdl);
}

TEST(ModelConversion, TrimmedSurfacesConvertToPolygonsOrIsolines)
{
    IPObjectStruct *T = IPGenTRIMSRFObject(TrimSrfNew(UnitSquare(), Loop(Circle(.5, .5, .3)), 0));
    AttrSetObjectColor(T, 3);
    IPFFCStateStruct St = IPFFCState;
    IPObjectStruct *Res = IPConvertFreeForm(T, &St);
    ASSERT_NE(Res, nullptr);
    EXPECT_TRUE(IP_IS_POLYGON_OBJ(Res));
    EXPECT_EQ(AttrGetObjectColor(Res), 3);
    // The square less the disk is 1 - .09 pi, about .717, and chords can only make the hole
    // smaller, so .7 is a sure lower limit.
    EXPECT_GT(Measure(Res->U.Pl).Area, 0.7);
    IPFreeObjectList(Res);
    St.DumpObjsAsPolylines = 1;
    // Two isolines in each direction fall on the ends of the domain, away from the hole, which
    // spans .2 to .8.
    St.NumOfIsolines[0] = St.NumOfIsolines[1] = 2;
    Res = IPConvertFreeForm(T, &St);
    ASSERT_NE(Res, nullptr);
    EXPECT_TRUE(IP_IS_POLYLINE_OBJ(Res));
    EXPECT_EQ(IPPolyListLen(Res->U.Pl), 4); /* The four borders; no hole crossed. */
    IPFreeObjectList(Res);
    IPFreeObject(T);
}

} // namespace
