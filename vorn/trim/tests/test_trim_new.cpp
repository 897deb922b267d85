/* Trimmed surfaces from chains of curves, their curves read back, and
 * their cuts along iso-lines, against areas and circles known exactly. */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "trim/tests/trim_fixtures.h"
#include "vorn/bzr_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/geom_lib.h"
#include "vorn/trim_lib.h"

using namespace trim_fixtures;

namespace {

// The record is copied so that its link can be cleared: only this surface is measured even when it
// stands in a chain, and the chain itself stays whole. The copy shares the original's surface and
// loops, so it must not be freed. At fineness 200 chords stray by about 1.4 / 200^2 = 3.5e-5,
// which over the 3.8 of boundary in the largest annulus here costs 1.3e-4 of area, within the 2e-4
// the tests allow.
double FineArea(const TrimSrfStruct *T)
{
    TrimSrfStruct One = *T;
    One.Pnext = NULL;
    IPPolygonStruct *Pl = TrimSrf2Polygons(&One, 200, 0, 0, 0);
    const double A = Measure(Pl).Area;
    IPFreePolygonList(Pl);
    return A;
}

/* The signed area of a loop in the parameter plane from dense samples. */
double LoopSignedArea(const TrimCrvStruct *L)
{
    std::vector<std::array<double, 2>> P;
    for (const TrimCrvSegStruct *S = L->TrimCrvSegList; S != NULL; S = S->Pnext) {
        CagdRType T0, T1, R[CAGD_MAX_PT_SIZE];
        CagdCrvDomain(S->UVCrv, &T0, &T1);
        // Sampling stops one step short of T1, since the end point comes again as the first sample
        // of the next segment.
        for (int i = 0; i < 2000; i++) {
            CagdCrvEvalToData(S->UVCrv, T0 + (T1 - T0) * i / 2000.0, R);
            // A rational point holds its weight in R[0] and coordinates multiplied by it, so they
            // are divided out before use.
            const double w = CAGD_IS_RATIONAL_PT(S->UVCrv->PType) ? R[0] : 1.0;
            P.push_back({R[1] / w, R[2] / w});
        }
    }
    double A = 0;
    // The shoelace sum; the index wraps from the last sample to the first to close the loop.
    // Counterclockwise loops come out positive, clockwise ones negative, and a loop without
    // segments gives 0.
    for (size_t i = 0; i < P.size(); i++)
        A += P[i][0] * P[(i + 1) % P.size()][1] - P[(i + 1) % P.size()][0] * P[i][1];
    return A / 2;
}

/* The circle of radius r about (.5, .5) as three arcs: the first third  */
/* as given, the second reversed, the third as given, and listed out of  */
/* order, so that joining them needs searching and a reversal.           */
CagdCrvStruct *CircleInThreeArcs(double r)
{
    CagdCrvStruct *C = Circle(.5, .5, r);
    CagdRType T0, T1;
    CagdCrvDomain(C, &T0, &T1);
    CagdCrvStruct *A = CagdCrvRegionFromCrv(C, T0, T0 + (T1 - T0) / 3),
                  *B = CagdCrvRegionFromCrv(C, T0 + (T1 - T0) / 3, T0 + 2 * (T1 - T0) / 3),
                  *D = CagdCrvRegionFromCrv(C, T0 + 2 * (T1 - T0) / 3, T1);
    // The three regions are curves of their own, so the full circle can go now, and likewise B
    // once its reversed copy exists.
    CagdCrvFree(C);
    CagdCrvStruct *BR = CagdCrvReverse(B);
    CagdCrvFree(B);
    // In the order D, A, BR the end of D meets the start of A, but the end of A, one third of the
    // way round, meets the end of BR, which has to be turned before the loop can close.
    D->Pnext = A;
    A->Pnext = BR;
    return D;
}

const double NewPi = M_PI;

TEST(TrimSrfNew2, LoopsAreJoinedNestedAndOriented)
{
    // TopLevel 0 treats the curves as holes and puts the domain's boundary in front as an extra
    // loop, which is why one circle then expects two signs. The length of Signs is also the
    // expected number of loops.
    struct Case {
        const char *Name;
        CagdCrvStruct *Crvs;
        int TopLevel;
        double Area;
        std::vector<int> Signs; /* Orientation of each loop in order. */
    };
    CagdCrvStruct *Annulus = Circle(.5, .5, .2);
    // The inner circle comes first on purpose: the loops keep the order given, so the expected
    // signs are -1 and then 1, though the outer loop is the one that bounds the region.
    Annulus->Pnext = Circle(.5, .5, .35);
    CagdCrvStruct *Ccw = Circle(.5, .5, .25), *Hole = CagdCrvReverse(Ccw);
    CagdCrvFree(Ccw);
    Case Cases[] = {
        {"circle as a hole", Circle(.5, .5, .25), 0, 1 - NewPi / 16, {1, -1}},
        {"clockwise circle as a hole", Hole, 0, 1 - NewPi / 16, {1, -1}},
        {"circle as the region", Circle(.5, .5, .25), 1, NewPi / 16, {1}},
        {"three arcs joined", CircleInThreeArcs(.25), 1, NewPi / 16, {1}},
        {"annulus, inner circle first", Annulus, 1, NewPi * (.1225 - .04), {-1, 1}},
    };
    for (Case &c : Cases) {
        // The surface and the curves go to the new trimmed surface; the test frees only the
        // result.
        TrimSrfStruct *T = TrimSrfNew2(UnitSquare(), c.Crvs, c.TopLevel);
        ASSERT_NE(T, nullptr) << c.Name;
        EXPECT_NEAR(FineArea(T), c.Area, 2e-4) << c.Name;
        ASSERT_EQ(CagdListLength(T->TrimCrvList), (int)c.Signs.size()) << c.Name;
        int i = 0;
        for (const TrimCrvStruct *L = T->TrimCrvList; L != NULL; L = L->Pnext, i++)
            EXPECT_EQ(LoopSignedArea(L) > 0 ? 1 : -1, c.Signs[i]) << c.Name << " loop " << i;
        TrimSrfFree(T);
    }
}

TEST(TrimSrfNew2, MalformedLoopsAreRefusedWithTheirReason)
{
    // The centres are .2 apart and the radii add up to .4, so the two circles cut each other and
    // neither lies inside the other.
    CagdCrvStruct *Crossing = Circle(.4, .5, .2);
    Crossing->Pnext = Circle(.6, .5, .2);
    // The first polyline ends at (.6, .6) instead of (.2, .2). The third case is a bow tie whose
    // diagonals meet at (.4, .4). The circle about (.9, .5) reaches u = 1.2, and the last polyline
    // runs out and straight back.
    struct Case {
        CagdCrvStruct *Crvs;
        const char *Reason;
    } Cases[] = {
        {PolyCrv({{.2, .2}, {.6, .2}, {.6, .6}}), "do not close"},
        {Crossing, "cross"},
        {PolyCrv({{.2, .2}, {.6, .6}, {.6, .2}, {.2, .6}, {.2, .2}}), "cross"},
        {Circle(.9, .5, .3), "leaves the surface's domain"},
        {PolyCrv({{.2, .2}, {.6, .2}, {.2, .2}}), "no area"},
        {nullptr, "no trimming curve"},
    };
    for (const Case &c : Cases) {
        // A new collector for each case, so that the count of one message below covers just this
        // call.
        Messages M;
        EXPECT_EQ(TrimSrfNew2(UnitSquare(), c.Crvs, 1), nullptr) << c.Reason;
        ASSERT_EQ(M.Got().size(), 1u) << c.Reason;
        EXPECT_NE(M.Got()[0].find("TrimSrfNew2"), std::string::npos) << M.Got()[0];
        EXPECT_NE(M.Got()[0].find(c.Reason), std::string::npos) << M.Got()[0];
    }
}

/* The plane x = 2u - 1, y = 2v - 1, z = 0 over [0, 1]^2. */
CagdSrfStruct *Plane2()
{
    CagdSrfStruct *S = UnitSquare();
    // Changing the control points by an affine map changes the surface by the same map, because
    // the basis functions sum to one. The parameters stay as they were: u = .5 now lies at x = 0.
    for (int i = 0; i < 9; i++) {
        S->Points[1][i] = 2 * S->Points[1][i] - 1;
        S->Points[2][i] = 2 * S->Points[2][i] - 1;
    }
    return S;
}

TEST(TrimGetTrimmingCurves, UVAndEuclideanCurvesOfEveryLoop)
{
    TrimSrfStruct *T = TrimSrfNew2(Plane2(), Circle(.5, .5, .25), 0);
    ASSERT_NE(T, nullptr);
    // The second argument chooses between curves in the parameter plane (1) and their images on
    // the surface (0).
    CagdCrvStruct *UV = TrimGetTrimmingCurves(T, 1, 1), *Euc = TrimGetTrimmingCurves(T, 0, 1);
    /* The domain's boundary (one curve) and the circle. */
    ASSERT_EQ(CagdListLength(UV), 2);
    ASSERT_EQ(CagdListLength(Euc), 2);
    // The boundary comes first, so the circle is second. The plane doubles lengths about its
    // centre, which turns radius .25 about (.5, .5) into .5 about the origin. A tolerance of 1e-12
    // leaves no room for an approximated image.
    const CagdCrvStruct *C = Euc->Pnext;
    CagdRType T0, T1, R[CAGD_MAX_PT_SIZE];
    CagdCrvDomain(C, &T0, &T1);
    for (int i = 0; i <= 100; i++) {
        CagdCrvEvalToData(C, T0 + (T1 - T0) * i / 100.0, R);
        const double w = CAGD_IS_RATIONAL_PT(C->PType) ? R[0] : 1.0;
        EXPECT_NEAR(std::hypot(R[1] / w, R[2] / w), 0.5, 1e-12);
        EXPECT_NEAR(R[3] / w, 0.0, 1e-12);
    }
    CagdCrvFreeList(UV);
    CagdCrvFreeList(Euc);
    TrimSrfFree(T);
}

TEST(TrimSrfSubdivAtParam, CutsGiveTheAreasOnEachSide)
{
    // Areas lists the parts in the order expected, the side below t first, and its length is the
    // expected number of parts. A line that misses the region, or only touches its edge, gives one
    // part.
    struct Case {
        const char *Name;
        CagdCrvStruct *Crvs;
        int TopLevel;
        double t;
        CagdSrfDirType Dir;
        std::vector<double> Areas;
    };
    // Corners go counterclockwise, and the first is repeated to close the polyline.
    const auto Square = [](double u0, double u1, double v0, double v1) {
        return PolyCrv({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, {u0, v0}});
    };
    CagdCrvStruct *SquareWithHole = Square(.2, .8, .2, .8);
    SquareWithHole->Pnext = Square(.5, .7, .4, .6);
    CagdCrvStruct *Annulus = Circle(.5, .5, .4);
    Annulus->Pnext = Circle(.5, .5, .2);
    /* Circular segment of the disk r = .25 beyond u = .6: d = .1. */
    const double Seg = .0625 * std::acos(.4) - .1 * std::sqrt(.0625 - .01);
    // For the hole whose edge is the line, the left part is .3 x .6 = .18 and the right one the
    // same less the .2 x .2 hole, .14. The annulus halves are pi (.16 - .04) / 2 = .06 pi.
    Case Cases[] = {
        {"disk at u = .5", Circle(.5, .5, .25), 1, .5, CAGD_CONST_U_DIR, {NewPi / 32, NewPi / 32}},
        {"disk at v = .6", Circle(.5, .5, .25), 1, .6, CAGD_CONST_V_DIR, {NewPi / 16 - Seg, Seg}},
        {"square with a hole at u = .5",
         Circle(.5, .5, .25),
         0,
         .5,
         CAGD_CONST_U_DIR,
         {(1 - NewPi / 16) / 2, (1 - NewPi / 16) / 2}},
        {"annulus at u = .5", Annulus, 1, .5, CAGD_CONST_U_DIR, {NewPi * .06, NewPi * .06}},
        {"disk wholly below u = .9", Circle(.5, .5, .25), 1, .9, CAGD_CONST_U_DIR, {NewPi / 16}},
        /* Loop edges lying on the line bound only the side they face. */
        {"square whose edge is the line", Square(.2, .5, .2, .8), 1, .5, CAGD_CONST_U_DIR, {.18}},
        {"square whose edge is the line, from above", Square(.5, .8, .2, .8), 1, .5, CAGD_CONST_U_DIR, {.18}},
        {"hole whose edge is the line", SquareWithHole, 1, .5, CAGD_CONST_U_DIR, {.18, .14}},
    };
    for (Case &c : Cases) {
        TrimSrfStruct *T = TrimSrfNew2(UnitSquare(), c.Crvs, c.TopLevel);
        ASSERT_NE(T, nullptr) << c.Name;
        // The cut makes new surfaces and leaves T alone, so the parts and T are freed separately.
        TrimSrfStruct *Parts = TrimSrfSubdivAtParam(T, c.t, c.Dir);
        ASSERT_EQ(CagdListLength(Parts), (int)c.Areas.size()) << c.Name;
        int i = 0;
        for (const TrimSrfStruct *P = Parts; P != NULL; P = P->Pnext, i++) {
            EXPECT_NEAR(FineArea(P), c.Areas[i], 2e-4) << c.Name << " part " << i;
            /* Each part's surface is its side of the line. */
            CagdRType U0, U1, V0, V1;
            CagdSrfDomain(P->Srf, &U0, &U1, &V0, &V1);
            const double Lo = c.Dir == CAGD_CONST_U_DIR ? U0 : V0, Hi = c.Dir == CAGD_CONST_U_DIR ? U1 : V1;
            // The shared bound must equal t exactly, as the upper end of the first part and the
            // lower end of the second. With a single part there is no such bound to compare.
            EXPECT_TRUE(c.Areas.size() == 1 || (i == 0 ? Hi == c.t : Lo == c.t)) << c.Name;
        }
        TrimSrfFreeList(Parts);
        TrimSrfFree(T);
    }
}

TEST(TrimSrfRegionFromTrimSrf, TheBandBetweenTwoLines)
{
    TrimSrfStruct *T = TrimSrfNew2(UnitSquare(), Circle(.5, .5, .25), 1);
    /* The disk between u = .5 and u = .6 (either order), and at the ends. */
    const double Cap = .0625 * std::acos(.4) - .1 * std::sqrt(.0625 - .01);
    // The first band is given from .6 down to .5 and still has to give half the disk less the cap
    // beyond .6, about .0982 - .0495 = .0486.
    const struct {
        double t1, t2, Area;
    } Cases[] = {{.6, .5, NewPi / 32 - Cap}, {0, .5, NewPi / 32}, {.5, 1, NewPi / 32}, {0, 1, NewPi / 16}};
    for (const auto &c : Cases) {
        TrimSrfStruct *R = TrimSrfRegionFromTrimSrf(T, c.t1, c.t2, CAGD_CONST_U_DIR);
        ASSERT_NE(R, nullptr) << c.t1 << " " << c.t2;
        EXPECT_NEAR(FineArea(R), c.Area, 2e-4) << c.t1 << " " << c.t2;
        TrimSrfFree(R);
    }
    // Collected only from here on, so the one message counted belongs to the empty band: the disk
    // ends at u = .75, before .8.
    Messages M;
    EXPECT_EQ(TrimSrfRegionFromTrimSrf(T, .8, .9, CAGD_CONST_U_DIR), nullptr);
    ASSERT_EQ(M.Got().size(), 1u);
    EXPECT_NE(M.Got()[0].find("no part"), std::string::npos) << M.Got()[0];
    TrimSrfFree(T);
}

/* A planar bilinear patch over the trapezoid (0, 0), (2, 0), (1.5, 1),   */
/* (.5, 1): not an affine map, so the composition is of higher degree.   */
TEST(BzrSrfSubdivAtCurve, TheDiagonalCutsABilinearPatchExactly)
{
    CagdSrfStruct *S = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    // The points run along u first: index 1 is the corner u = 1, v = 0 at (2, 0), and index 2 is u
    // = 0, v = 1 at (.5, 1).
    const double X[4] = {0, 2, .5, 1.5}, Y[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; i++) {
        S->Points[1][i] = X[i];
        S->Points[2][i] = Y[i];
        S->Points[3][i] = 0;
    }
    CagdCrvStruct *Diag = PolyCrv({{0, 0}, {1, 1}});
    CagdSrfStruct *Parts = BzrSrfSubdivAtCurve(S, Diag);
    ASSERT_EQ(CagdListLength(Parts), 2);
    // The trapezoid has parallel sides 2 and 1 at height 1, so the parts must add up to 1.5 with
    // no gap or overlap.
    const double Sum = CagdSrfArea(Parts, 1e-9) + CagdSrfArea(Parts->Pnext, 1e-9);
    EXPECT_NEAR(Sum, 1.5, 1e-9);
    /* The diagonal's image is x = 2.5 y - y^2 and the side u = 0 is       */
    /* x = y / 2, so the part toward it has the area of 2 y - y^2 over     */
    /* [0, 1], 2/3.                                                        */
    EXPECT_NEAR(CagdSrfArea(Parts, 1e-9), 2.0 / 3.0, 1e-9);
    CagdSrfFreeList(Parts);
    Messages M;
    // This curve joins the adjacent sides u = 0 and v = 0, while the cut takes only curves running
    // between opposite sides. S is used again here, so the first cut must have left it intact.
    CagdCrvStruct *Corner = PolyCrv({{0, .5}, {.5, 0}});
    EXPECT_EQ(BzrSrfSubdivAtCurve(S, Corner), nullptr);
    ASSERT_EQ(M.Got().size(), 1u);
    EXPECT_NE(M.Got()[0].find("opposite sides"), std::string::npos);
    CagdCrvFree(Corner);
    CagdCrvFree(Diag);
    CagdSrfFree(S);
}

} // namespace
