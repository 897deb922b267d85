/* Limiting triangle edges: no edge above the length, the area kept, and  */
/* the vertices' real and UV attributes carried linearly (a parameter     */
/* tagged as an affine function of the position stays that function).    */
#include <gtest/gtest.h>

#include <cmath>

#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

constexpr IPAttrNumType UVId = 600, WId = 635, ColourId = 77;

/* The triangle (0,0), (2,0), (0,1) in the XY plane, its vertices tagged  */
/* with UV = (x + y, 2y) and W = 3x - y, the polygon with an integer.     */
IPPolygonStruct *TaggedTriangle()
{
    const double P[3][2] = {{0, 0}, {2, 0}, {0, 1}};
    IPVertexStruct *Head = nullptr;
    for (int k = 2; k >= 0; k--) {
        Head = IPAllocVertex2(Head);
        Head->Coord[0] = P[k][0];
        Head->Coord[1] = P[k][1];
        Head->Coord[2] = 0;
        AttrIDSetUVAttrib(&Head->Attr, UVId, P[k][0] + P[k][1], 2 * P[k][1]);
        AttrIDSetRealAttrib(&Head->Attr, WId, 3 * P[k][0] - P[k][1]);
    }
    IPPolygonStruct *Pl = IPAllocPolygon(0, Head, nullptr);
    IPUpdatePolyPlane(Pl);
    AttrIDSetIntAttrib(&Pl->Attr, ColourId, 5);
    return Pl;
}

TEST(GMLimitTrianglesEdgeLen, CarriesVertexParametersAndPolygonAttributes)
{
    IPPolygonStruct *In = TaggedTriangle();
    IPPolygonStruct *Out = GMLimitTrianglesEdgeLen(In, 0.3);
    ASSERT_NE(Out, nullptr);
    int Count = 0;
    double Area = 0;
    for (IPPolygonStruct *Pl = Out; Pl != nullptr; Pl = Pl->Pnext, Count++) {
        EXPECT_EQ(AttrIDGetIntAttrib(Pl->Attr, ColourId), 5);
        const IPVertexStruct *a = Pl->PVertex, *b = a->Pnext, *c = b->Pnext;
        Area += 0.5 * std::fabs((b->Coord[0] - a->Coord[0]) * (c->Coord[1] - a->Coord[1]) -
                                (b->Coord[1] - a->Coord[1]) * (c->Coord[0] - a->Coord[0]));
        for (const IPVertexStruct *V : {a, b, c}) {
            const double x = V->Coord[0], y = V->Coord[1];
            const VrnRType *UV = AttrIDGetUVAttrib(V->Attr, UVId);
            ASSERT_NE(UV, nullptr);
            EXPECT_NEAR(UV[0], x + y, 1e-12);
            EXPECT_NEAR(UV[1], 2 * y, 1e-12);
            EXPECT_NEAR(AttrIDGetRealAttrib(V->Attr, WId), 3 * x - y, 1e-12);
        }
        for (const IPVertexStruct *V : {a, b, c}) {
            const IPVertexStruct *N = V->Pnext != nullptr ? V->Pnext : a;
            EXPECT_LE(std::hypot(N->Coord[0] - V->Coord[0], N->Coord[1] - V->Coord[1]), 0.3 + 1e-12);
        }
    }
    EXPECT_GT(Count, 8);
    EXPECT_NEAR(Area, 1.0, 1e-12);
    IPFreePolygonList(Out);
    IPFreePolygonList(In);
}

} // namespace
