/* Linear curves as polylines: the vertices are the curves' Euclidean   */
/* control points, duplicates dropped on request, periodic ones closed.   */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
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

/* A polyline as the linear B-spline through its vertices: at the knots  */
/* 0, 1, ..., n - 1 the curve is at the vertices and halfway between two  */
/* at the middle of their segment; a closed vertex list is gone round     */
/* once; duplicates go on request; fewer than two points give nothing.    */
TEST(UserCnvrt, PolylinesBecomeLinearCurvesThroughTheirVertices)
{
    using Pts = std::vector<std::array<double, 3>>;
    struct Case {
        Pts In;
        bool Circular, Filter;
        Pts Out;
    } Cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {1, 2, 3}}, false, false, {{0, 0, 0}, {1, 0, 0}, {1, 2, 3}}},
        {{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 2, 3}}, false, true, {{0, 0, 0}, {1, 0, 0}, {1, 2, 3}}},
        {{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 2, 3}}, false, false, {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 2, 3}}},
        {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, true, false, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}},
        {{{4, 5, 6}, {4, 5, 6}}, false, true, {}},
        {{{4, 5, 6}}, false, false, {}},
    };
    for (const Case &c : Cases) {
        IPVertexStruct *V = nullptr;
        for (size_t i = c.In.size(); i-- > 0;) {
            V = IPAllocVertex2(V);
            for (int k = 0; k < 3; k++)
                V->Coord[k] = c.In[i][k];
        }
        IPPolygonStruct *Pl = IPAllocPolygon(0, V, nullptr);
        if (c.Circular)
            IPGetLastVrtx(V)->Pnext = V;
        CagdCrvStruct *Crv = UserPolyline2LinBsplineCrv(Pl, c.Filter);
        if (c.Circular)
            IPGetLastVrtx(V)->Pnext = nullptr;
        IPFreePolygon(Pl);
        if (c.Out.empty()) {
            EXPECT_EQ(Crv, nullptr);
            continue;
        }
        ASSERT_NE(Crv, nullptr);
        ASSERT_EQ(Crv->Order, 2);
        ASSERT_EQ(Crv->Length, static_cast<int>(c.Out.size()));
        for (size_t i = 0; i < c.Out.size(); i++)
            for (double f : {0.0, 0.5}) {
                if (f > 0 && i + 1 == c.Out.size())
                    continue;
                CagdRType R[CAGD_MAX_PT_SIZE];
                CagdCrvEvalToData(Crv, i + f, R);
                for (int k = 0; k < 3; k++)
                    EXPECT_NEAR(R[k + 1], (1 - f) * c.Out[i][k] + f * (f > 0 ? c.Out[i + 1][k] : 0.0), 1e-14);
            }
        CagdCrvFree(Crv);
    }
}

} // namespace
