/* Domains of trimmed surfaces moved and swapped: the trimming loops follow
 * the surface, so every loop point lands on the same surface point and the
 * trimmed area stays. */
#include <gtest/gtest.h>

#include <cmath>

#include "trim_fixtures.h"
#include "vorn/cagd_lib.h"
#include "vorn/trim_lib.h"

using namespace trim_fixtures;

namespace {

/* The paraboloid over [0, 1]^2 without a square hole and, unless only   */
/* polygonal loops are asked for (their trimmed area is exact), a disk.   */
TrimSrfStruct *Holed(CagdRType k, bool Disk = true)
{
    // The hole measures .3 by .2, so on the flat surface it takes .06 of the unit area.
    std::vector<CagdCrvStruct *> Holes = {PolyCrv({{0.1, 0.1}, {0.4, 0.1}, {0.4, 0.3}, {0.1, 0.3}, {0.1, 0.1}})};
    if (Disk)
        Holes.push_back(Circle(0.7, 0.6, 0.2));
    // With false the curves are holes, and the domain's boundary becomes the outer loop.
    return TrimSrfNew(Paraboloid(k), Loops(Holes), false);
}

// At k = 0 with straight loops the triangles fill the region exactly, so a coarse fineness of 20
// is enough.
double TrimmedArea(const TrimSrfStruct *T)
{
    IPPolygonStruct *Pl = TrimSrf2Polygons(T, 20, 0, 0, 0);
    double a = Measure(Pl).Area;
    IPFreePolygonList(Pl);
    return a;
}

/* Calls f(old loop point, new loop point) along every loop segment (the  */
/* new segment order and direction reversed when Reversed), and checks    */
/* that both land on the same surface point.                              */
template <class F> void ForLoopPoints(const TrimSrfStruct *Old, const TrimSrfStruct *New, bool Reversed, F f)
{
    const TrimCrvStruct *a = Old->TrimCrvList, *b = New->TrimCrvList;
    for (; a != nullptr && b != nullptr; a = a->Pnext, b = b->Pnext) {
        const int n = CagdListLength(a->TrimCrvSegList);
        // A failed assertion leaves only this helper, not the test that called it. Equal counts
        // are needed before CagdListNth picks the partners by index.
        ASSERT_EQ(CagdListLength(b->TrimCrvSegList), n);
        int i = 0;
        for (const TrimCrvSegStruct *s = a->TrimCrvSegList; s != nullptr; s = s->Pnext, i++) {
            // For a reversed loop of n segments the first old segment pairs with the last new one,
            // index n - 1 - i.
            const auto *t =
                static_cast<const TrimCrvSegStruct *>(CagdListNth(b->TrimCrvSegList, Reversed ? n - 1 - i : i));
            double t0, t1;
            CagdCrvDomain(s->UVCrv, &t0, &t1);
            for (int k = 0; k <= 40; k++) {
                const double p = t0 + (t1 - t0) * k / 40;
                double A[3], B[3];
                CagdCrvEvalE3(s->UVCrv, p, A);
                // Both segments must keep the same parameter interval. When reversed, p is
                // mirrored in it: on [0, 1] the old point at .25 is matched with the new one at
                // .75.
                CagdCrvEvalE3(t->UVCrv, Reversed ? t0 + t1 - p : p, B);
                f(A, B);
                double S[3], S2[3];
                CagdSrfEvalE3(Old->Srf, A[0], A[1], S);
                CagdSrfEvalE3(New->Srf, B[0], B[1], S2);
                for (int c = 0; c < 3; c++)
                    EXPECT_NEAR(S[c], S2[c], 1e-12);
            }
        }
    }
    // Both pointers are null only when the two lists ran out together.
    EXPECT_TRUE(a == nullptr && b == nullptr) << "loop counts differ";
}

} // namespace

TEST(TrimSrfParam, AffineDomainMapKeepsTheTrimmedRegionOnTheSurface)
{
    // Once flat and once curved; on the curved surface a loop point that slipped would also change
    // height.
    for (double k : {0.0, 0.8}) {
        TrimSrfStruct *T = Holed(k);
        double d[4];
        TrimSrfDomain(T, &d[0], &d[1], &d[2], &d[3]);
        EXPECT_EQ(d[0], 0);
        EXPECT_EQ(d[1], 1);
        // u goes from [0, 1] to [2, 6] and v to [-1, -.5], so the hole's corner (.1, .1) must move
        // to (2.4, -.95).
        TrimSrfStruct *M = TrimAffineTransTrimSrf(T, 2, 6, -1, -0.5);
        ASSERT_NE(M, nullptr);
        TrimSrfDomain(M, &d[0], &d[1], &d[2], &d[3]);
        EXPECT_EQ(d[0], 2);
        EXPECT_EQ(d[1], 6);
        EXPECT_EQ(d[2], -1);
        EXPECT_EQ(d[3], -0.5);
        // A domain other than [0, 1] has to be held in knots, hence the B-spline type.
        EXPECT_EQ(M->Srf->GType, CAGD_SBSPLINE_TYPE);
        ForLoopPoints(T, M, false, [&](const double *uv, const double *uv2) {
            EXPECT_NEAR(uv2[0], 2 + 4 * uv[0], 1e-12);
            EXPECT_NEAR(uv2[1], -1 + 0.5 * uv[1], 1e-12);
        });
        TrimSrfFree(M);
        TrimSrfFree(T);
    }
}

TEST(TrimSrfParam, MappedAndSwappedPlanesKeepTheirTrimmedArea)
{
    TrimSrfStruct *T = Holed(0, false);
    // The domain becomes 8 wide and only .1 high while the surface stays put, so each area remains
    // 1 - .06 = .94.
    TrimSrfStruct *M = TrimAffineTransTrimSrf(T, -3, 5, 10, 10.1), *R = TrimSrfReverse2(T);
    EXPECT_NEAR(TrimmedArea(T), 0.94, 1e-12);
    EXPECT_NEAR(TrimmedArea(M), 0.94, 1e-12);
    EXPECT_NEAR(TrimmedArea(R), 0.94, 1e-12);
    TrimSrfFree(T);
    TrimSrfFree(M);
    TrimSrfFree(R);
}

TEST(TrimSrfParam, SwappingDirectionsSwapsTheLoops)
{
    TrimSrfStruct *T = Holed(0.8);
    TrimSrfStruct *R = TrimSrfReverse2(T);
    ASSERT_NE(R, nullptr);
    // Exchanging u and v mirrors the parameter plane and flips each loop's direction, so the loops
    // are expected to be walked backward.
    ForLoopPoints(T, R, true, [&](const double *uv, const double *vu) {
        EXPECT_NEAR(vu[0], uv[1], 1e-12);
        EXPECT_NEAR(vu[1], uv[0], 1e-12);
    });
    TrimSrfFree(R);
    TrimSrfFree(T);
}

TEST(TrimSrfParam, MisuseIsRefused)
{
    TrimSrfStruct *T = Holed(0);
    // An empty range in u here, and a descending one in v below, are both refused.
    EXPECT_EQ(TrimAffineTransTrimSrf(T, 1, 1, 0, 1), nullptr);
    EXPECT_EQ(TrimAffineTransTrimSrf(T, 0, 1, 2, 1), nullptr);
    EXPECT_EQ(TrimAffineTransTrimSrf(nullptr, 0, 1, 0, 1), nullptr);
    EXPECT_EQ(TrimSrfReverse2(nullptr), nullptr);
    // Starting from 5 shows that the call really writes zero when there is no surface.
    double d[4] = {5, 5, 5, 5};
    TrimSrfDomain(nullptr, &d[0], &d[1], &d[2], &d[3]);
    EXPECT_EQ(d[0], 0);
    TrimSrfFree(T);
}
