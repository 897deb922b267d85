/* Linear curves as polylines: the vertices are the curves' Euclidean   */
/* control points, duplicates dropped on request, periodic ones closed.   */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/user_cnvrt.h"

namespace {

std::vector<std::array<double, 3>> Vertices(const IPPolygonStruct *Pl)
{
    std::vector<std::array<double, 3>> Out;
    for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext)
        Out.push_back({V->Coord[0], V->Coord[1], V->Coord[2]});
    return Out;
}

TEST(UserCnvrt, LinearCurvesBecomeTheirControlPolylines)
{
    /* A planar polyline with a repeated point, a rational segment, a    */
    /* closed triangle and a cubic (left out), chained.                   */
    CagdCrvStruct *Open = BspCrvNew(4, 2, CAGD_PT_E2_TYPE);
    const double Xy[4][2] = {{0, 0}, {1, 0}, {1, 0}, {1, 2}};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 2; j++)
            Open->Points[j + 1][i] = Xy[i][j];
    BspKnotUniformOpen(4, 2, Open->KnotVector);
    CagdCrvStruct *Rat = BzrCrvNew(2, CAGD_PT_P3_TYPE);
    const double W[2][4] = {{2, 2, 4, 6}, {0.5, 1, 1, 1}};
    for (int i = 0; i < 2; i++)
        for (int j = 0; j < 4; j++)
            Rat->Points[j][i] = W[i][j];
    CagdCrvStruct *Tri = BspPeriodicCrvNew(3, 2, true, CAGD_PT_E3_TYPE);
    for (int i = 0; i < 3; i++)
        Tri->Points[i + 1][i] = 1.0;
    BspKnotUniformPeriodic(4, 2, Tri->KnotVector);
    CagdCrvStruct *Cubic = BzrCrvNew(4, CAGD_PT_E2_TYPE);
    Open->Pnext = Rat;
    Rat->Pnext = Cubic;
    Cubic->Pnext = Tri;

    using Pts = std::vector<std::array<double, 3>>;
    for (int Filter : {0, 1}) {
        IPPolygonStruct *Pls = UserCnvrtLinBspCrvs2VornPolylines(Open, Filter);
        ASSERT_NE(Pls, nullptr);
        ASSERT_NE(Pls->Pnext, nullptr);
        ASSERT_NE(Pls->Pnext->Pnext, nullptr);
        EXPECT_EQ(Pls->Pnext->Pnext->Pnext, nullptr);
        EXPECT_EQ(Vertices(Pls),
                  Filter ? Pts({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}) : Pts({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 2, 0}}));
        EXPECT_EQ(Vertices(Pls->Pnext), Pts({{1, 2, 3}, {2, 2, 2}}));
        EXPECT_EQ(Vertices(Pls->Pnext->Pnext), Pts({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}}));
        IPFreePolygonList(Pls);
    }
    /* A chain of no linear curve gives nothing. */
    Rat->Pnext = Tri;
    Cubic->Pnext = nullptr;
    EXPECT_EQ(UserCnvrtLinBspCrvs2VornPolylines(Cubic, 1), nullptr);
    CagdCrvFree(Cubic);
    CagdCrvFreeList(Open);
}

} // namespace
