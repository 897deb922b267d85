/*
 * Cuts the unit square along contour polylines and checks the trimmed regions that come back. Each
 * case turns point lists into a polygon list, passes it with a fresh surface to
 * TrimSrfsFromContours, and measures every returned piece twice: from the signed areas of its
 * trimming loops and from its tessellation. The two must agree with each other and with areas
 * worked out by hand, and together the pieces must fill the square. A second test covers a null
 * surface and a contour with a NaN coordinate.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "trim/tests/trim_fixtures.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/trim_lib.h"

using namespace trim_fixtures;

namespace {

typedef std::vector<std::array<double, 2>> UVPolyline;

// Each allocation takes the list so far as its tail, so both loops run backwards to leave contours
// and points in the order given. No lines give NULL, the "no contours" case. The caller frees the
// result.
IPPolygonStruct *Contours(const std::vector<UVPolyline> &Lines)
{
    IPPolygonStruct *Head = NULL;
    // Testing before decrementing lets the unsigned index stop at 0 without wrapping.
    for (size_t l = Lines.size(); l-- > 0;) {
        IPVertexStruct *V = NULL;
        for (size_t i = Lines[l].size(); i-- > 0;) {
            V = IPAllocVertex2(V);
            V->Coord[0] = Lines[l][i][0];
            V->Coord[1] = Lines[l][i][1];
            V->Coord[2] = 0.0;
        }
        Head = IPAllocPolygon(1, V, Head);
    }
    return Head;
}

/* Signed area of a loop from its curve's control polygon. */
double LoopArea(const TrimCrvStruct *L)
{
    const CagdCrvStruct *C = L->TrimCrvSegList->UVCrv;
    double A = 0;
    // The shoelace sum adds no closing edge, so it needs the last control point to equal the
    // first. Counter-clockwise loops come out positive.
    for (int i = 0; i + 1 < C->Length; i++)
        A += C->Points[1][i] * C->Points[2][i + 1] - C->Points[1][i + 1] * C->Points[2][i];
    return A / 2;
}

// Gives n + 1 points, the last repeating the first up to rounding.
UVPolyline RegularPolygon(double cx, double cy, double r, int n)
{
    UVPolyline P;
    for (int k = 0; k <= n; k++)
        P.push_back({cx + r * std::cos(2 * M_PI * k / n), cy + r * std::sin(2 * M_PI * k / n)});
    return P;
}

TEST(TrimSrfsFromContours, RegionsOfTheUnitSquareHaveTheirAreas)
{
    const UVPolyline Square = {{.25, .25}, {.75, .25}, {.75, .75}, {.25, .75}, {.25, .25}};
    // The polygon is n triangles of area r * r * sin(2 pi / n) / 2, about 0.2823 in all. The
    // circle's 0.2827 would miss the 1e-12 tolerance.
    const double n = 64, r = 0.3, Ngon = 0.5 * n * r * r * std::sin(2 * M_PI / n);
    const struct {
        const char *Name;
        std::vector<UVPolyline> Lines;
        // Compared index by index without sorting, so the pieces themselves must arrive largest
        // first.
        std::vector<double> Areas; /* In decreasing order. */
    } Cases[] = {
        {"a line across, clipped to the domain", {{{.3, -.5}, {.3, 1.5}}}, {.7, .3}},
        {"the diagonal", {{{0, 0}, {1, 1}}}, {.5, .5}},
        {"two crossing diagonals", {{{0, 0}, {1, 1}}, {{1, 0}, {0, 1}}}, {.25, .25, .25, .25}},
        {"a closed square: the square and the domain around it", {Square}, {.75, .25}},
        {"a regular 64-gon", {RegularPolygon(.5, .5, r, 64)}, {1 - Ngon, Ngon}},
        {"nested squares",
         {UVPolyline{{.1, .1}, {.9, .1}, {.9, .9}, {.1, .9}, {.1, .1}},
          {{.3, .3}, {.7, .3}, {.7, .7}, {.3, .7}, {.3, .3}}},
         {.64 - .16, .36, .16}},
        {"a closed bow tie crossing itself", {{{.2, .2}, {.8, .8}, {.8, .2}, {.2, .8}, {.2, .2}}}, {1 - .18, .09, .09}},
        {"a bent line from the bottom to the left side", {{{.5, -1}, {.5, .5}, {-1, .5}}}, {.75, .25}},
        {"a line along the boundary and one across", {{{0, 0}, {1, 0}}, {{.5, 0}, {.5, 1}}}, {.5, .5}},
        {"a dangling line cuts nothing", {{{.2, .5}, {.6, .5}}}, {1}},
        {"a line outside the domain", {{{2, 0}, {2, 1}}}, {1}},
        {"a line across with a dangling branch", {{{0, .5}, {1, .5}}, {{.5, .5}, {.5, .8}}}, {.5, .5}},
        {"no contours", {}, {1}},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        CagdSrfStruct *Srf = UnitSquare();
        IPPolygonStruct *Pls = Contours(C.Lines);
        TrimSrfStruct *T = TrimSrfsFromContours(Srf, Pls);
        std::vector<double> Got;
        for (TrimSrfStruct *t = T; t != NULL; t = t->Pnext) {
            // The pieces and the input surface are freed separately below, so they must not share
            // it.
            ASSERT_NE(t->Srf, Srf);
            ASSERT_NE(t->TrimCrvList, nullptr);
            /* The outer loop runs counter-clockwise, the holes clockwise, */
            /* all within the domain.                                       */
            double LoopSum = 0;
            for (const TrimCrvStruct *L = t->TrimCrvList; L != NULL; L = L->Pnext) {
                const double A = LoopArea(L);
                EXPECT_EQ(A > 0, L == t->TrimCrvList);
                // Holes count negative: between the nested squares, .64 - .16 leaves .48.
                LoopSum += A;
                const CagdCrvStruct *Crv = L->TrimCrvSegList->UVCrv;
                // Order 2 means straight edges, so the control polygon's area is the loop's exact
                // area.
                EXPECT_EQ(Crv->Order, 2);
                EXPECT_EQ(Crv->Points[1][0], Crv->Points[1][Crv->Length - 1]);
                EXPECT_EQ(Crv->Points[2][0], Crv->Points[2][Crv->Length - 1]);
                for (int i = 0; i < Crv->Length; i++) {
                    EXPECT_GE(Crv->Points[1][i], 0.0);
                    EXPECT_LE(Crv->Points[1][i], 1.0);
                    EXPECT_GE(Crv->Points[2][i], 0.0);
                    EXPECT_LE(Crv->Points[2][i], 1.0);
                }
            }
            /* The tessellation of the piece measures its region anew. */
            IPPolygonStruct *Tess = TrimSrf2Polygons(t, 4, 0, 0, 0);
            const double Area = Measure(Tess).Area;
            IPFreePolygonList(Tess);
            EXPECT_NEAR(Area, LoopSum, 1e-12);
            Got.push_back(Area);
        }
        // Stops before the loop below could index past the expected areas.
        ASSERT_EQ(Got.size(), C.Areas.size());
        double Total = 0;
        for (size_t i = 0; i < Got.size(); i++) {
            EXPECT_NEAR(Got[i], C.Areas[i], 1e-12) << "region " << i;
            Total += Got[i];
        }
        EXPECT_NEAR(Total, 1.0, 1e-12) << "the regions tile the domain";
        TrimSrfFreeList(T);
        IPFreePolygonList(Pls);
        CagdSrfFree(Srf);
    }
}

TEST(TrimSrfsFromContours, BadInputIsReported)
{
    CagdSrfStruct *Srf = UnitSquare();
    IPPolygonStruct *Pls = Contours({{{0, .5}, {NAN, .5}}});
    {
        Messages M;
        // The contour is bad here too, yet the missing surface is what must be reported.
        EXPECT_EQ(TrimSrfsFromContours(NULL, Pls), nullptr);
        EXPECT_EQ(TrimSrfsFromContours(Srf, Pls), nullptr);
        ASSERT_EQ(M.Got().size(), 2u);
        EXPECT_NE(M.Got()[0].find("TrimSrfsFromContours: no surface"), std::string::npos);
        // Contours are numbered from 1 in the message.
        EXPECT_NE(M.Got()[1].find("contour 1 has non-finite points"), std::string::npos);
    }
    IPFreePolygonList(Pls);
    CagdSrfFree(Srf);
}

} // namespace
