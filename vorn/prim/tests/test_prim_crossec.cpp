#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

namespace {

IPObjectStruct *Outline(std::initializer_list<std::array<double, 3>> Pts, bool Polyline)
{
    IPVertexStruct *Head = nullptr, **Tail = &Head;
    for (auto &p : Pts) {
        *Tail = IPAllocVertex2(nullptr);
        std::memcpy((*Tail)->Coord, p.data(), sizeof(VrnPtType));
        Tail = &(*Tail)->Pnext;
    }
    IPPolygonStruct *Pl = IPAllocPolygon(0, Head, nullptr);
    return Polyline ? IPGenPOLYLINEObject(Pl) : IPGenPOLYObject(Pl);
}

/* Signed area about +Z of a polygon's XY shadow. */
double AreaZ(const IPPolygonStruct *Pl)
{
    double a = 0;
    for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
        const IPVertexStruct *W = V->Pnext != nullptr ? V->Pnext : Pl->PVertex;
        a += V->Coord[0] * W->Coord[1] - W->Coord[0] * V->Coord[1];
        if (V->Pnext == Pl->PVertex)
            break;
    }
    return a / 2;
}

} // namespace

TEST(PrimCrossSection, PolylineOutlineBecomesOneClosedPlanarPolygon)
{
    /* A closed polyline whose last vertex repeats the first, with a doubled */
    /* vertex: a unit square, clockwise, in the plane z = 2.                 */
    IPObjectStruct *In = Outline({{0, 0, 2}, {0, 1, 2}, {0, 1, 2}, {1, 1, 2}, {1, 0, 2}, {0, 0, 2}}, true);
    IPObjectStruct *S = PrimGenCROSSECObject(In);
    ASSERT_NE(S, nullptr);
    EXPECT_TRUE(IP_IS_POLY_OBJ(S));
    EXPECT_TRUE(IP_IS_POLYGON_OBJ(S));
    ASSERT_EQ(IPPolyListLen(S->U.Pl), 1);
    const IPPolygonStruct *Pl = S->U.Pl;
    EXPECT_EQ(IPVrtxListLen(Pl->PVertex), 4);
    EXPECT_NEAR(AreaZ(Pl), -1, 1e-12); /* Order kept: clockwise. */
    EXPECT_TRUE(Pl->Tags & IP_POLY_PLANE_TAG);
    EXPECT_NEAR(Pl->Plane[2], -1, 1e-12);
    EXPECT_NEAR(Pl->Plane[3], 2, 1e-12);
    IPFreeObject(S);
    IPFreeObject(In);

    /* Too few distinct points, collinear points and point lists give none. */
    IPObjectStruct *Bad[] = {Outline({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, true),
                             Outline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false), IPGenPTObject(0, 0, 0)};
    for (IPObjectStruct *b : Bad) {
        EXPECT_EQ(PrimGenCROSSECObject(b), nullptr);
        IPFreeObject(b);
    }
    EXPECT_EQ(PrimGenCROSSECObject(nullptr), nullptr);
}

TEST(PrimCrossSection, CurveOutlineIsSampledAtTheResolution)
{
    /* A closed order-2 curve round the triangle (0,0) (4,0) (0,3): the      */
    /* section keeps the corners, so its area is the triangle's, 6.         */
    CagdCrvStruct *Crv = BspCrvNew(4, 2, CAGD_PT_E2_TYPE);
    const double X[4] = {0, 4, 0, 0}, Y[4] = {0, 0, 3, 0}, Kv[6] = {0, 0, 1, 2, 3, 3};
    for (int i = 0; i < 4; i++) {
        Crv->Points[1][i] = X[i];
        Crv->Points[2][i] = Y[i];
    }
    std::memcpy(Crv->KnotVector, Kv, sizeof(Kv));
    IPObjectStruct *In = IPGenCRVObject(Crv);
    int Old = PrimSetResolution(16);
    IPObjectStruct *S = PrimGenCROSSECObject(In);
    PrimSetResolution(Old);
    ASSERT_NE(S, nullptr);
    EXPECT_NEAR(AreaZ(S->U.Pl), 6, 1e-9);
    EXPECT_GE(IPVrtxListLen(S->U.Pl->PVertex), 3);
    EXPECT_NEAR(S->U.Pl->Plane[2], 1, 1e-12);
    /* Every vertex lies on the triangle's boundary. */
    for (const IPVertexStruct *V = S->U.Pl->PVertex; V != nullptr; V = V->Pnext) {
        double x = V->Coord[0], y = V->Coord[1];
        double d = std::min({std::fabs(y), std::fabs(x), std::fabs(3 * x + 4 * y - 12) / 5});
        EXPECT_NEAR(d, 0, 1e-12);
    }
    IPFreeObject(S);
    IPFreeObject(In);
}
