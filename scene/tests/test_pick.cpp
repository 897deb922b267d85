/*
 * Checks ray picking against nodes built by hand, without a database. Each test makes a kernel
 * object, wraps it in a display node, aims a selection record at a point of the xy plane and
 * passes it to the node's PickTest, which fills the record in. The record carries the best hit
 * from one call to the next, so one record offered to several nodes in turn ends up naming the
 * winner. Curves and surfaces are picked on the polylines or polygons attached to the object, and
 * the record then also gives curve or surface parameters.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "SceneTestSupport.h"
#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspPick.h"
#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

// Builds the vertex list in the order of Pts and leaves it open, the last link null. UVs may be
// shorter than Pts.
IPPolygonStruct *Polygon(std::vector<std::array<double, 3>> Pts, std::vector<std::array<float, 2>> UVs = {})
{
    // Tail addresses the link to fill next, first Head and then each vertex's Pnext, so the first
    // vertex needs no case of its own.
    IPVertexStruct *Head = nullptr, **Tail = &Head;
    for (std::size_t i = 0; i < Pts.size(); i++) {
        *Tail = IPAllocVertex2(nullptr);
        for (int c = 0; c < 3; c++)
            (*Tail)->Coord[c] = Pts[i][c];
        // Vertices past the end of UVs get no (u, v) attribute at all, rather than a zero one.
        if (i < UVs.size())
            AttrIDSetUVAttrib(&(*Tail)->Attr, VRN_DSP_ATTR_UV_VALS, UVs[i][0], UVs[i][1]);
        Tail = &(*Tail)->Pnext;
    }
    return IPAllocPolygon(0, Head, nullptr);
}

// The corners run counter-clockwise seen from +z, at constant z, so a ray at (x, y) hits it when
// both lie within [-1, 1].
IPPolygonStruct *Square(double z, std::vector<std::array<float, 2>> UVs = {})
{
    return Polygon({{-1, -1, z}, {1, -1, z}, {1, 1, z}, {-1, 1, z}}, UVs);
}

// The node has no owner: the test that asks for it must delete it.
VrnDspDbObjectClass *SolidNode(IPObjectStruct *PObj)
{
    auto *n = new VrnDspDbObjectClass(PObj, VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    // Sets the drawing switches explicitly, so the pick tests do not rest on the default drawing
    // properties.
    n->CurrentProps.DrwSolid.Value = 1;
    n->CurrentProps.DrwPts.Value = 0;
    n->CurrentProps.DrwPgns.Value = 1;
    return n;
}

// With a unit matrix the pick position is also the world position: Ray(0.2, 0.3) meets the plane z
// = 0 at (0.2, 0.3, 0). The mask has every bit set, so a test that wants fewer object types
// narrows TypeMask afterwards.
VrnDspSelectionRecordStruct Ray(double x, double y)
{
    VrnMatType Unit;
    MatGenUnitMat(Unit);
    VrnDspSelectionRecordStruct R;
    VrnDspSelectionRecordMake(x, y, Unit, 0, 0xffffffffu, &R);
    return R;
}

} // namespace

using PickTest = SceneTest;

TEST_F(PickTest, NearestPolygonWinsAndTiesKeepTheFirst)
{
    VrnDspDbObjectClass *Low = SolidNode(IPGenPOLYObject(Square(0)));
    VrnDspDbObjectClass *High = SolidNode(IPGenPOLYObject(Square(1)));
    VrnDspDbObjectClass *Twin = SolidNode(IPGenPOLYObject(Square(0)));
    VrnDspSelectionRecordStruct R = Ray(0.2, 0.3);
    EXPECT_DOUBLE_EQ(R.Tolerance, VRN_DSP_DEFAULT_PICK_DISTANCE) << "without a database";
    High->PickTest(&R);
    ASSERT_TRUE(R.Valid);
    EXPECT_EQ(R.Node, High);
    // Kept aside because the next pick writes over the record.
    double HighDepth = R.Depth;
    // The square at z = 0 replaces the one at z = 1 although it is tested later: the greater Depth
    // is the nearer hit.
    Low->PickTest(&R);
    EXPECT_EQ(R.Node, Low);
    EXPECT_GT(R.Depth, HighDepth);
    EXPECT_NEAR(R.WorldPoint[0], 0.2, 1e-12);
    EXPECT_NEAR(R.WorldPoint[1], 0.3, 1e-12);
    EXPECT_NEAR(R.WorldPoint[2], 0.0, 1e-12);
    EXPECT_EQ(R.IsPolyline, 0);
    // Twin lies exactly on Low, so the depths are equal. Only a strictly nearer hit may replace
    // the record, and the result for coincident objects then depends on the order of testing.
    Twin->PickTest(&R);
    EXPECT_EQ(R.Node, Low);
    /* Outside the square: nothing. */
    VrnDspSelectionRecordStruct Miss = Ray(3, 3);
    Low->PickTest(&Miss);
    EXPECT_FALSE(Miss.Valid);
    delete Low;
    delete High;
    delete Twin;
}

TEST_F(PickTest, HiddenUnselectableAndIgnoredNodesAreSkipped)
{
    // Cases 0 to 2 change the node and case 3 changes the record. The ray goes through the middle
    // of the square, so only the changed setting can make it miss.
    for (int Case = 0; Case < 4; Case++) {
        VrnDspDbObjectClass *n = SolidNode(IPGenPOLYObject(Square(0)));
        if (Case == 0)
            n->SetVisible(0, false);
        else if (Case == 1)
            n->SetSelectable(0, false);
        else if (Case == 2)
            n->CurrentProps.IgnrSlct.Value = 1;
        VrnDspSelectionRecordStruct R = Ray(0, 0);
        // The square is a polygon object, so a mask with just the curve bit shuts it out.
        if (Case == 3)
            R.TypeMask = VRN_DSP_PICK_TYPE_BIT(IP_OBJ_CURVE);
        n->PickTest(&R);
        EXPECT_FALSE(R.Valid) << Case;
        delete n;
    }
    // A point object right under the ray yields no hit either.
    VrnDspDbObjectClass Pt(IPGenPtObject("P", 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    VrnDspSelectionRecordStruct R = Ray(0, 0);
    Pt.PickTest(&R);
    EXPECT_FALSE(R.Valid);
}

TEST_F(PickTest, CurveHitCarriesItsParameter)
{
    CagdCrvStruct *Crv = BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(2, 2, Crv->KnotVector);
    // Points[1] to Points[3] hold x, y and z. The line runs from x = -1 to x = 1 over t in [0, 1],
    // so x = 2t - 1.
    Crv->Points[1][0] = -1;
    Crv->Points[1][1] = 1;
    Crv->Points[2][0] = Crv->Points[2][1] = Crv->Points[3][0] = Crv->Points[3][1] = 0;
    IPObjectStruct *PObj = IPGenCRVObject(Crv);
    IPObjectStruct *Cached = IPGenPOLYLINEObject(Polygon({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}));
    AttrIDSetObjectObjAttrib(PObj, VRN_DSP_ATTR_POLYLINES, Cached, false);
    VrnDspDbObjectClass n(PObj, VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    // The ray passes 0.01 beside the line, so the hit relies on the pick tolerance.
    VrnDspSelectionRecordStruct R = Ray(0.5, 0.01);
    n.PickTest(&R);
    ASSERT_TRUE(R.Valid);
    EXPECT_EQ(R.IsPolyline, 1);
    // x = 0.5 gives t = (0.5 + 1) / 2 = 0.75. The two slots a curve has no use for hold
    // VORN_INFNTY.
    EXPECT_NEAR(R.ParamValues[0], 0.75, 1e-9);
    EXPECT_EQ(R.ParamValues[1], VORN_INFNTY);
    EXPECT_EQ(R.ParamValues[2], VORN_INFNTY);
}

TEST_F(PickTest, SurfacePolygonBoundaryCodeOrdersTheParameters)
{
    CagdSrfStruct *Srf = BspSrfNew(2, 2, 2, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(2, 2, Srf->UKnotVector);
    BspKnotUniformOpen(2, 2, Srf->VKnotVector);
    const double Corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int i = 0; i < 4; i++) {
        Srf->Points[1][i] = Corners[i][0];
        Srf->Points[2][i] = Corners[i][1];
        Srf->Points[3][i] = 0;
    }
    IPObjectStruct *PObj = IPGenSRFObject(Srf);
    // All four vertices carry the same (u, v), so the expected values do not depend on which one
    // is nearest to the ray.
    IPPolygonStruct *Pl = Square(0, {{0.1f, 0.7f}, {0.1f, 0.7f}, {0.1f, 0.7f}, {0.1f, 0.7f}});
    // With code 1302 the value 0.25 belongs in the middle slot, between the polygon's u = 0.1 and
    // v = 0.7.
    AttrIDSetUVAttrib(&Pl->Attr, VRN_DSP_ATTR_BNDRY_PARAM, 1302, 0.25);
    AttrIDSetObjectObjAttrib(PObj, VRN_DSP_ATTR_POLYGONS, IPGenPOLYObject(Pl), false);
    VrnDspDbObjectClass *n = SolidNode(PObj);
    VrnDspSelectionRecordStruct R = Ray(0.1, 0.1);
    n->PickTest(&R);
    ASSERT_TRUE(R.Valid);
    EXPECT_NEAR(R.ParamValues[0], 0.1, 1e-6);
    EXPECT_NEAR(R.ParamValues[1], 0.25, 1e-6);
    EXPECT_NEAR(R.ParamValues[2], 0.7, 1e-6);
    delete n;
}

/* The polygons the display layer caches on a surface are the ones picked: */
/* a plane patch over [-1, 1]^2 tessellated by the kernel is hit where the */
/* ray meets it, with the (u, v) of the hit polygon's nearest vertex.      */
TEST_F(PickTest, SurfaceIsPickedOnTheDisplayLayersPolygons)
{
    CagdSrfStruct *Srf = BspSrfNew(2, 2, 2, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(2, 2, Srf->UKnotVector);
    BspKnotUniformOpen(2, 2, Srf->VKnotVector);
    const double Corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int i = 0; i < 4; i++) {
        Srf->Points[1][i] = Corners[i][0];
        Srf->Points[2][i] = Corners[i][1];
        Srf->Points[3][i] = 0;
    }
    IPObjectStruct *PObj = IPGenSRFObject(Srf);
    ASSERT_NE(IGDrawSurfaceGenPolygons(PObj), nullptr);
    ASSERT_NE(AttrIDGetObjectObjAttrib(PObj, IG_ATTR_ID_DISPLAY_POLYGONS), nullptr);
    VrnDspDbObjectClass *n = SolidNode(PObj);
    /* Building the node drops stale caches; the display layer makes them anew. */
    IGDrawSurfaceGenPolygons(PObj);
    const struct {
        double x, y;
        bool Hit;
    } Cases[] = {{0.5, 0.5, true}, {-0.8, 0.3, true}, {0.1, -0.6, true}, {1.5, 0, false}};
    for (const auto &C : Cases) {
        VrnDspSelectionRecordStruct R = Ray(C.x, C.y);
        n->PickTest(&R);
        EXPECT_EQ(R.Valid != 0, C.Hit) << C.x << ", " << C.y;
        // A miss has no polygon to compare with, and a hit that failed to register was reported
        // above.
        if (!C.Hit || !R.Valid)
            continue;
        EXPECT_NEAR(R.WorldPoint[0], C.x, 1e-9);
        EXPECT_NEAR(R.WorldPoint[1], C.y, 1e-9);
        /* (u, v) is the nearest vertex's: on this patch S(u, v) = (2u - 1, 2v - 1). */
        ASSERT_NE(R.SubElement, nullptr);
        double Best = 1e30, Nx = 0, Ny = 0;
        IPVertexStruct *V = R.SubElement->PVertex;
        // The loop ends at a null link or back at the first vertex, so it handles open and closed
        // vertex lists alike.
        do {
            double d = std::hypot(V->Coord[0] - C.x, V->Coord[1] - C.y);
            if (d < Best) {
                Best = d;
                Nx = V->Coord[0];
                Ny = V->Coord[1];
            }
            V = V->Pnext;
        } while (V != nullptr && V != R.SubElement->PVertex);
        // Maps the parameters back to a position: u = 0.75 would stand for x = 0.5.
        EXPECT_NEAR(2 * R.ParamValues[0] - 1, Nx, 1e-6);
        EXPECT_NEAR(2 * R.ParamValues[1] - 1, Ny, 1e-6);
    }
    delete n;
}
