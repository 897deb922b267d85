/* Flattening into strips and untrimming into four-sided patches, against
 * the areas of a cylinder and a disk and the weights of known patches. */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "trim/tests/trim_fixtures.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/geom_lib.h"
#include "vorn/symb_lib.h"
#include "vorn/trim_lib.h"

using namespace trim_fixtures;

namespace {

/* Half a cylinder of radius 1 and height 2: u around, v along z. */
CagdSrfStruct *HalfCylinder()
{
    const double s = std::sqrt(0.5);
    CagdCrvStruct *Arc = BspCrvNew(5, 3, CAGD_PT_P3_TYPE);
    const double W[5] = {1, s, 1, s, 1}, X[5] = {1, 1, 0, -1, -1}, Y[5] = {0, 1, 1, 1, 0};
    for (int i = 0; i < 5; i++) {
        Arc->Points[0][i] = W[i];
        Arc->Points[1][i] = W[i] * X[i];
        Arc->Points[2][i] = W[i] * Y[i];
        Arc->Points[3][i] = 0;
    }
    const double KV[8] = {0, 0, 0, 1, 1, 2, 2, 2};
    std::copy(KV, KV + 8, Arc->KnotVector);
    CagdCrvStruct *Top = CagdCrvCopy(Arc);
    const CagdRType Up[3] = {0, 0, 2};
    CagdCrvTransform(Top, Up, 1.0);
    CagdSrfStruct *S = CagdRuledSrf(Arc, Top, 2, 2);
    CagdCrvFree(Arc);
    CagdCrvFree(Top);
    return S;
}

double MaxAbsZ(const CagdSrfStruct *S)
{
    double M = 0;
    for (int i = 0; i < S->ULength * S->VLength; i++)
        M = std::max(M, std::fabs(S->Points[3][i]));
    return M;
}

TEST(SymbAllPrisaSrfs, AHalfCylinderUnfoldsIntoPlanarStripsOfItsArea)
{
    CagdSrfStruct *Cyl = HalfCylinder();
    const CagdVType Space = {0, 3, 0};
    for (CagdSrfDirType Dir : {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR}) {
        CagdSrfStruct *Strips = SymbAllPrisaSrfs(Cyl, 32, 1e-5, Dir, Space);
        ASSERT_NE(Strips, nullptr);
        double Area = 0;
        int n = 0;
        for (const CagdSrfStruct *S = Strips; S != NULL; S = S->Pnext, n++) {
            EXPECT_EQ(MaxAbsZ(S), 0.0);
            Area += CagdSrfArea(S, 1e-3);
        }
        /* Strips between rulings are flat: their widths are the chords of */
        /* the half circle's 64 pieces, short of pi by 4e-4 of it.          */
        EXPECT_NEAR(Area, 2 * M_PI, 2 * M_PI * 1e-3) << Dir;
        /* 32 strips per knot span of the cut direction. */
        EXPECT_EQ(n, Dir == CAGD_CONST_U_DIR ? 64 : 32);
        CagdCrvStruct *Secs = SymbPrisaGetCrossSections(Strips, Dir, Space);
        EXPECT_EQ(CagdListLength(Secs), n);
        CagdCrvFreeList(Secs);
        CagdSrfFreeList(Strips);
    }
    /* The 3-D strips (negative tolerance) lie on the cylinder at their   */
    /* corners and keep their places.                                      */
    CagdSrfStruct *Ruled = SymbAllPrisaSrfs(Cyl, 2, -1e-4, CAGD_CONST_U_DIR, Space);
    for (const CagdSrfStruct *S = Ruled; S != NULL; S = S->Pnext)
        for (int i = 0; i < S->ULength * S->VLength; i++)
            EXPECT_NEAR(std::hypot(S->Points[1][i], S->Points[2][i]), 1, 1e-12);
    CagdSrfFreeList(Ruled);
    Messages M;
    EXPECT_EQ(SymbAllPrisaSrfs(Cyl, 0, 1e-3, CAGD_CONST_U_DIR, Space), nullptr);
    EXPECT_EQ(M.Got().size(), 1u);
    CagdSrfFree(Cyl);
}

TEST(TrimAllPrisaSrfs, TheStripsOfATrimmedPlaneKeepItsRegion)
{
    TrimSrfStruct *Disk = TrimSrfNew2(UnitSquare(), Circle(.5, .5, .25), 1);
    const CagdVType Space = {2, 0, 0};
    TrimSrfStruct *Strips = TrimAllPrisaSrfs(Disk, 4, 1e-4, CAGD_CONST_U_DIR, Space);
    double Area = 0;
    for (TrimSrfStruct *T = Strips; T != NULL; T = T->Pnext) {
        TrimSrfStruct One = *T;
        One.Pnext = NULL;
        IPPolygonStruct *Pl = TrimSrf2Polygons(&One, 100, 0, 0, 0);
        Area += Measure(Pl).Area;
        IPFreePolygonList(Pl);
    }
    /* Four strips of the unit square's single span, of which the disk    */
    /* (u from .25 to .75) reaches the middle two.                          */
    EXPECT_EQ(CagdListLength(Strips), 2);
    EXPECT_NEAR(Area, M_PI / 16, 5e-4);
    TrimSrfFreeList(Strips);
    TrimSrfFree(Disk);
}

CagdSrfStruct *Rect(double a, double b)
{
    CagdSrfStruct *S = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    const double X[4] = {0, a, 0, a}, Y[4] = {0, 0, b, b};
    for (int i = 0; i < 4; i++) {
        S->Points[1][i] = X[i];
        S->Points[2][i] = Y[i];
        S->Points[3][i] = 0;
    }
    return S;
}

TEST(CagdQuadSrfWeights, SquaresRectanglesAndTheCombination)
{
    struct Case {
        double a, b, Jacobian, Conform, Regular;
    } Cases[] = {{1, 1, 1, 1, 1}, {2, 1, 1, 0.8, 0.5}, {1, 4, 1, 8.0 / 17, 0.25}};
    for (const Case &c : Cases) {
        CagdSrfStruct *S = Rect(c.a, c.b);
        EXPECT_NEAR(CagdQuadSrfJacobianWeight(S), c.Jacobian, 1e-12);
        EXPECT_NEAR(CagdQuadSrfConformWeight(S), c.Conform, 1e-12);
        EXPECT_NEAR(CagdQuadSrfRegularPolyWeight(S), c.Regular, 1e-12);
        CagdRType Old[3];
        CagdQuadGetQuadSrfCombinedWeightFactors(&Old[0], &Old[1], &Old[2]);
        CagdQuadSetQuadSrfCombinedWeightFactors(0, 1, 3);
        EXPECT_NEAR(CagdQuadSrfCombinedWeight(S), (c.Conform + 3 * c.Regular) / 4, 1e-12);
        CagdQuadSetQuadSrfCombinedWeightFactors(Old[0], Old[1], Old[2]);
        CagdSrfFree(S);
    }
    /* A patch folded over itself: its corner (1, 1) pulled back past the */
    /* opposite one.                                                      */
    CagdSrfStruct *Fold = Rect(1, 1);
    Fold->Points[1][3] = Fold->Points[2][3] = -0.5;
    EXPECT_EQ(CagdQuadSrfJacobianWeight(Fold), 0.0);
    CagdSrfFree(Fold);
}

TEST(TrimUntrimTrimSrf, ADiskBecomesFourSidedPatchesCoveringIt)
{
    TrimSrfStruct *Disk = TrimSrfNew2(Paraboloid(0.5), Circle(.5, .5, .25), 1);
    const CagdSrfStruct *Srf = Disk->Srf;
    size_t Counts[2];
    for (int Weighted = 0; Weighted < 2; Weighted++) {
        TrimUntrimResultStruct *R = TrimUntrimTrimSrf(Disk, Weighted ? CagdQuadSrfJacobianWeight : NULL, 40, 0);
        ASSERT_NE(R, nullptr);
        double Area = 0;
        size_t n = 0;
        for (const TrimUntrimResultStruct *P = R; P != NULL; P = P->Pnext, n++) {
            Area += CagdSrfArea(P->Srf, 1e-3);
            /* The patch is the surface over its map, and the map's corners */
            /* lie in the disk.                                            */
            for (double s : {0.0, 0.3, 1.0})
                for (double t : {0.0, 0.6, 1.0}) {
                    CagdRType UV[3], Got[3], Want[3];
                    CagdSrfEvalE3(P->UVMap, s, t, UV);
                    EXPECT_LE(std::hypot(UV[0] - .5, UV[1] - .5), .25 + 1e-9);
                    CagdSrfEvalE3(P->Srf, s, t, Got);
                    CagdSrfEvalE3(Srf, UV[0], UV[1], Want);
                    for (int c = 0; c < 3; c++)
                        EXPECT_NEAR(Got[c], Want[c], 1e-12);
                }
        }
        Counts[Weighted] = n;
        /* The area of the paraboloid z = (u^2 + v^2) / 2 over the disk, by */
        /* the midpoint rule on a fine polar grid.                           */
        double Exact = 0;
        const int Nr = 400, Nt = 800;
        for (int i = 0; i < Nr; i++)
            for (int j = 0; j < Nt; j++) {
                const double r = .25 * (i + .5) / Nr, th = 2 * M_PI * (j + .5) / Nt;
                const double u = .5 + r * std::cos(th), v = .5 + r * std::sin(th);
                Exact += std::sqrt(1 + u * u + v * v) * r * (.25 / Nr) * (2 * M_PI / Nt);
            }
        EXPECT_NEAR(Area, Exact, 2e-3 * Exact) << Weighted;
        IPObjectStruct *List = TrimUntrimmingResultToObj(R);
        EXPECT_EQ((size_t)IPListObjectLength(List), n);
        IPFreeObject(List);
        TrimUntrimmingResultFreeList(R);
    }
    /* The weight joins pairs of the cut cells' triangles. */
    EXPECT_LT(Counts[1], Counts[0]);
    TrimSrfFree(Disk);
}

} // namespace
