/*
 * Builds trimmed surfaces from closed curves and from curves that cut the whole domain, then
 * checks the areas of the pieces by tessellating them. It also checks which loop counts as the
 * outer one, how the largest piece is taken out of a chain, and that transforms move the surfaces
 * while their trimming loops stay. Ownership differs between the builders: TrimSrfNew2 is handed
 * its curves and surface, while TrimSrfsFromContours2 leaves both for the caller to free.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "trim/tests/trim_fixtures.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/mat_lib.h"
#include "vorn/trim_lib.h"

using namespace trim_fixtures;

namespace {

// Measures one surface of a chain through a copy with its link cleared; the copy shares its
// contents with the original, so only the polygons are freed.
double TessArea(const TrimSrfStruct *T)
{
    TrimSrfStruct One = *T;
    One.Pnext = NULL;
    IPPolygonStruct *Pl = TrimSrf2Polygons(&One, 40, 0, 0, 0);
    const double A = Measure(Pl).Area;
    IPFreePolygonList(Pl);
    return A;
}

// Side .4, hence area .16 inside and .84 outside. The repeated first point is what closes the
// curve.
const std::vector<std::array<CagdRType, 2>> Square = {{.2, .2}, {.6, .2}, {.6, .6}, {.2, .6}, {.2, .2}};

TEST(TrimSrfNew2, TheInsideAndTheOutsideOfAClosedCurve)
{
    // Each call gets a surface and a curve of its own, because each result is freed with what it
    // was given.
    TrimSrfStruct *In = TrimSrfNew2(UnitSquare(), PolyCrv(Square), 1),
                  *Out = TrimSrfNew2(UnitSquare(), PolyCrv(Square), 0);
    ASSERT_NE(In, nullptr);
    ASSERT_NE(Out, nullptr);
    EXPECT_NEAR(TessArea(In), 0.16, 1e-12);
    EXPECT_NEAR(TessArea(Out), 0.84, 1e-12);
    /* The outside's outer loop is the domain's boundary; the inside has    */
    /* none, and the curve is the outer loop of each region it bounds.      */
    EXPECT_EQ(TrimGetFullDomainTrimCrv(Out), Out->TrimCrvList);
    EXPECT_EQ(TrimGetOuterTrimCrv(Out), Out->TrimCrvList);
    EXPECT_EQ(TrimGetFullDomainTrimCrv(In), nullptr);
    EXPECT_EQ(TrimGetOuterTrimCrv(In), In->TrimCrvList);
    TrimSrfFree(In);
    TrimSrfFree(Out);
    Messages M;
    EXPECT_EQ(TrimSrfNew2(UnitSquare(), PolyCrv({{.2, .2}, {.6, .2}, {.6, .6}}), 1), nullptr);
    ASSERT_EQ(M.Got().size(), 1u);
    EXPECT_NE(M.Got()[0].find("do not close"), std::string::npos);
}

TEST(TrimSrfsFromContours2, CurvesCutTheDomainAndTheLargestPieceIsFound)
{
    /* A circle of radius 0.3 and a line across: three pieces. */
    CagdCrvStruct *Crvs = Circle(.5, .5, .3);
    Crvs->Pnext = PolyCrv({{0, .5}, {1, .5}});
    CagdSrfStruct *Srf = UnitSquare();
    TrimSrfStruct *Pieces = TrimSrfsFromContours2(Srf, Crvs);
    ASSERT_NE(Pieces, nullptr);
    ASSERT_EQ(CagdListLength(Pieces), 4);
    /* The two half-disks and the two halves of the square around them. */
    const double Disk = M_PI * .09, Tol = 2 * M_PI * .3 * 1e-4 * std::sqrt(2.0) + 1e-9;
    // The disk covers about .283, so the outer halves are about .359 each and the half-disks .141.
    // The order is part of what is tested: outer pieces first.
    const double Want[4] = {(1 - Disk) / 2, (1 - Disk) / 2, Disk / 2, Disk / 2};
    int i = 0;
    for (const TrimSrfStruct *T = Pieces; T != NULL; T = T->Pnext, i++)
        EXPECT_NEAR(TessArea(T), Want[i], Tol) << i;
    /* The largest, taken out of the chain, whichever comes first.          */
    TrimSrfStruct *Second = Pieces->Pnext;
    Pieces->Pnext = Second->Pnext;
    Second->Pnext = Pieces;
    Pieces = Second; /* A half-square, the other, then the half-disks.   */
    // From the chain B, A, C, D (A being the piece that was first) C is moved to the front, giving
    // C, B, A, D, so that taking the head would be wrong.
    TrimSrfStruct *Rest = Pieces->Pnext->Pnext;
    Pieces->Pnext->Pnext = Rest->Pnext;
    Rest->Pnext = Pieces;
    Pieces = Rest; /* A half-disk first now. */
    // The head is passed by address so that it can change if the piece taken was first. The two
    // outer halves are equal in size, so only the area is checked, not which one came out.
    TrimSrfStruct *Largest = TrimGetLargestTrimmedSrf(&Pieces, 1);
    ASSERT_NE(Largest, nullptr);
    EXPECT_NEAR(TessArea(Largest), (1 - Disk) / 2, Tol);
    EXPECT_EQ(Largest->Pnext, nullptr);
    EXPECT_EQ(CagdListLength(Pieces), 3);
    TrimSrfFree(Largest);
    TrimSrfFreeList(Pieces);
    CagdCrvFreeList(Crvs);
    CagdSrfFree(Srf);
}

TEST(TrimSrfTransform, TheSurfacesMoveAndTheirParametersStay)
{
    TrimSrfStruct *T = TrimSrfNew2(UnitSquare(), PolyCrv(Square), 1);
    T->Pnext = TrimSrfNew2(UnitSquare(), PolyCrv(Square), 0);
    // Reads the u of the second control point in the last loop, the hole if there is one, as a
    // mark that would change if the loops were transformed too.
    auto LastLoopU1 = [](const TrimSrfStruct *t) {
        const TrimCrvStruct *L = t->TrimCrvList->Pnext == NULL ? t->TrimCrvList : t->TrimCrvList->Pnext;
        return L->TrimCrvSegList->UVCrv->Points[1][1];
    };
    const CagdRType Before[2] = {LastLoopU1(T), LastLoopU1(T->Pnext)};
    const CagdRType Move[3] = {1, 2, 3};
    // The move comes before the scaling: z goes from 0 to (0 + 3) x 2 = 6, and the matrix below
    // brings it back to 0. Both calls must reach every surface of the chain.
    TrimSrfTransform(T, Move, 2.0);
    VrnMatType M;
    MatGenMatTrans(0, 0, -6, M);
    TrimSrfMatTransform2(T, M);
    int k = 0;
    for (const TrimSrfStruct *t = T; t != NULL; t = t->Pnext, k++) {
        CagdRType P[3];
        CagdSrfEvalE3(t->Srf, 0.5, 0.25, P);
        EXPECT_NEAR(P[0], (0.5 + 1) * 2, 1e-12);
        EXPECT_NEAR(P[1], (0.25 + 2) * 2, 1e-12);
        EXPECT_NEAR(P[2], 0.0, 1e-12);
        // Compared exactly, since the loops live in the parameter plane and no arithmetic should
        // touch them.
        EXPECT_EQ(LastLoopU1(t), Before[k]);
    }
    TrimSrfFreeList(T);
}

} // namespace
