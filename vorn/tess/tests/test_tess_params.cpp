/* Curve parameters on the vertices of a curve's polyline (asked by its
 * attribute 511) and their interpolation at a point of the polyline, as a
 * pick finds the parameter of a curve point. */
#include <gtest/gtest.h>

#include <cmath>

#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"

namespace {

TEST(TessParams, PolylineVerticesCarryTheirCurveParameterOnlyWhenAsked)
{
    /* A straight cubic x = t over [0, 2] (points at the Greville         */
    /* abscissae): the parameter of a vertex is its x.                     */
    CagdCrvStruct *C = BspCrvNew(5, 4, CAGD_PT_E3_TYPE);
    const double K[] = {0, 0, 0, 0, 0.5, 2, 2, 2, 2};
    std::copy(K, K + 9, C->KnotVector);
    for (int i = 0; i < 5; i++) {
        C->Points[1][i] = (K[i + 1] + K[i + 2] + K[i + 3]) / 3;
        C->Points[2][i] = 0.0;
        C->Points[3][i] = 0.0;
    }
    IPPolygonStruct *Plain = IPCurve2Polylines(C, 0.01, 1);
    ASSERT_NE(Plain, nullptr);
    EXPECT_EQ(AttrIDGetUVAttrib(Plain->PVertex->Attr, IP_ATTR_ID_UV), nullptr);
    AttrIDSetIntAttrib(&C->Attr, VRN_CRV_PARAM_ON_POLYLINE_ATTR, 1);
    IPPolygonStruct *Pl = IPCurve2Polylines(C, 0.01, 1);
    ASSERT_NE(Pl, nullptr);
    int n = 0;
    for (IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext, n++) {
        const VrnRType *UV = AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV);
        ASSERT_NE(UV, nullptr);
        EXPECT_NEAR(UV[0], V->Coord[0], 1e-12);
    }
    EXPECT_GT(n, 2);
    /* A point on the polyline gets the parameter of where it lies. */
    for (double x : {0.0, 0.3, 1.234, 2.0}) {
        IPVertexStruct *P = IPAllocVertex2(nullptr);
        P->Coord[0] = x;
        P->Coord[1] = P->Coord[2] = 0.0;
        ASSERT_TRUE(GMInterpVrtxUVFromPl(P, Pl));
        EXPECT_NEAR(AttrIDGetUVAttrib(P->Attr, IP_ATTR_ID_UV)[0], x, 1e-12) << x;
        IPFreeVertex(P);
    }
    IPFreePolygonList(Plain);
    IPFreePolygonList(Pl);
    CagdCrvFree(C);
}

TEST(TessParams, APointOfASurfacePolygonGetsItsParameters)
{
    /* The bilinear patch (u, v) -> (2u, 3v, uv): a point of a polygon of */
    /* its tessellation lies within the polygon's flatness of the surface, */
    /* at parameters that map back onto it.                                */
    CagdSrfStruct *S = BspSrfNew(2, 2, 2, 2, CAGD_PT_E3_TYPE);
    const double K[] = {0, 0, 1, 1};
    std::copy(K, K + 4, S->UKnotVector);
    std::copy(K, K + 4, S->VKnotVector);
    const double P[4][3] = {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {2, 3, 1}};
    for (int i = 0; i < 4; i++)
        for (int c = 0; c < 3; c++)
            S->Points[c + 1][i] = P[i][c];
    IPPolygonStruct *Pls = IPSurface2Polygons(S, 1, 0.01, 1, 0, 1);
    ASSERT_NE(Pls, nullptr);
    int Checked = 0;
    for (IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext) {
        const IPVertexStruct *A = Pl->PVertex, *B = A->Pnext, *C = B->Pnext;
        IPVertexStruct *Q = IPAllocVertex2(nullptr);
        for (int c = 0; c < 3; c++)
            Q->Coord[c] = (A->Coord[c] + B->Coord[c] + C->Coord[c]) / 3;
        ASSERT_TRUE(GMInterpVrtxUVFromPl(Q, Pl));
        const VrnRType *UV = AttrIDGetUVAttrib(Q->Attr, IP_ATTR_ID_UV);
        EXPECT_NEAR(2 * UV[0], Q->Coord[0], 1e-9);
        EXPECT_NEAR(3 * UV[1], Q->Coord[1], 1e-9);
        IPFreeVertex(Q);
        Checked++;
    }
    EXPECT_GT(Checked, 1);
    IPFreePolygonList(Pls);
    CagdSrfFree(S);
}

} // namespace
