/*
 * Checks the drawing functions by swapping the kernel's draw callback for one that stores copies,
 * then testing the kind, number and geometry of what arrived. A test that draws first creates a
 * DrawCapture, which installs the callback and clears the draw flags, then turns on the flags it
 * needs and reads Drawn(). Captured objects and error messages sit in globals, because the
 * callbacks are plain functions. Two captures must therefore not overlap, and Clear() has to
 * separate drawings that are counted on their own. Unit spheres, a plane and a circle allow
 * comparison with exact values.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"

namespace {

/* What the drawer received: copies, since the kernel keeps ownership. */
std::vector<IPObjectStruct *> GlblDrawn;
void Drawer(IPObjectStruct *PObj)
{
    GlblDrawn.push_back(IPCopyObject(NULL, PObj, true));
}

// Swaps the drawer and flags in on construction and puts both back on destruction, so a test that
// leaves early through an ASSERT still restores them.
class DrawCapture {
public:
    DrawCapture() : Old(IGDSetDrawPolyFunc(Drawer))
    {
        // Saved before clearing, so that the destructor brings back the flags found on entry.
        IGSaveDrawFlags(&Saved);
        IGClearDrawFlags();
    }
    ~DrawCapture()
    {
        IGDSetDrawPolyFunc(Old);
        IGRestoreDrawFlags(&Saved);
        Clear();
    }
    // Frees the stored copies; pointers taken from Drawn() before are dead afterwards.
    void Clear()
    {
        for (IPObjectStruct *PObj : GlblDrawn)
            IPFreeObject(PObj);
        GlblDrawn.clear();
    }
    const std::vector<IPObjectStruct *> &Drawn() const { return GlblDrawn; }

private:
    IGDrawPolyFuncType Old;
    IGDrawFlagsStruct Saved;
};

std::vector<std::string> GlblMsgs;
void MsgHook(const char *Msg)
{
    GlblMsgs.push_back(Msg);
}

// Radius 1 about the origin: a surface point is at distance 1, and its outward normal equals the
// point itself. Several checks below rest on this. The caller frees the object.
IPObjectStruct *SphereObj()
{
    const CagdVType O = {0, 0, 0};
    return IPGenSRFObject(CagdPrimSphereSrf(O, 1.0, true));
}

TEST(DrawFlags, SavedRestoredAndClearedInOrder)
{
    // The table gives the order that the test numbers the flags in; the record fields checked
    // below match their places, such as DrawStyle at index 5 with value 105.
    int *Order[IG_NUM_DRAW_FLAGS] = {&IGGlblDrawPNormal,          &IGGlblDrawVNormal,         &IGGlblDrawInternal,
                                     &IGGlblDrawSurfaceKnotLns,   &IGGlblDrawPolygons,        &IGGlblDrawStyle,
                                     &IGGlblDrawSurfaceBndry,     &IGGlblDrawSurfaceContours, &IGGlblDrawSurfaceDiscont,
                                     &IGGlblDrawSurfaceIsophotes, &IGGlblDrawSurfaceMesh,     &IGGlblDrawSurfacePoly,
                                     &IGGlblDrawSurfaceSilh,      &IGGlblDrawSurfaceWire,     &IGGlblDrawSurfaceOrient};
    IGDrawFlagsStruct Keep, Rec;
    // Holds the flags found on entry, as this test has no DrawCapture to restore them.
    IGSaveDrawFlags(&Keep);
    // A different value for each flag, so that two swapped fields would show up.
    for (int i = 0; i < IG_NUM_DRAW_FLAGS; i++)
        *Order[i] = 100 + i;
    IGSaveDrawFlags(&Rec);
    EXPECT_EQ(Rec.DrawPNormal, 100);
    EXPECT_EQ(Rec.DrawStyle, 105);
    EXPECT_EQ(Rec.DrawSurfaceMesh, 110);
    EXPECT_EQ(Rec.DrawSurfaceOrient, 114);
    IGClearDrawFlags();
    for (int i = 0; i < IG_NUM_DRAW_FLAGS; i++)
        EXPECT_EQ(*Order[i], 0);
    IGRestoreDrawFlags(&Rec);
    for (int i = 0; i < IG_NUM_DRAW_FLAGS; i++)
        EXPECT_EQ(*Order[i], 100 + i);
    IGRestoreDrawFlags(&Keep);
}

TEST(DrawSurface, PolygonsAreCachedUntilFreed)
{
    DrawCapture Cap;
    // Installing the same drawer again returns the one in force, which proves that the capture is
    // active.
    IGDrawPolyFuncType Mine = IGDSetDrawPolyFunc(Drawer);
    EXPECT_EQ(Mine, Drawer);
    IPObjectStruct *Sphere = SphereObj();
    IGGlblDrawPolygons = IGGlblDrawSurfacePoly = 1;
    IGDrawSurface(Sphere);
    ASSERT_EQ(Cap.Drawn().size(), 1u);
    const IPObjectStruct *Polys = Cap.Drawn()[0];
    ASSERT_TRUE(IP_IS_POLY_OBJ(Polys) && IP_IS_POLYGON_OBJ(Polys));
    for (const IPPolygonStruct *Pl = Polys->U.Pl; Pl != NULL; Pl = Pl->Pnext)
        for (const IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext) {
            ASSERT_TRUE(V->Tags & IP_VRTX_NORMAL_TAG);
            ASSERT_NE(AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV), nullptr);
            // A positive product with the position means that the normal points out of the sphere.
            EXPECT_GT(V->Normal[0] * V->Coord[0] + V->Normal[1] * V->Coord[1] + V->Normal[2] * V->Coord[2], 0.0);
        }

    IPObjectStruct *Cached = AttrIDGetObjectObjAttrib(Sphere, IG_ATTR_ID_DISPLAY_POLYGONS);
    ASSERT_NE(Cached, nullptr);
    // The same pointer, not just equal polygons: the second call must hand back the stored object.
    EXPECT_EQ(IGDrawSurfaceGenPolygons(Sphere), Cached);
    /* A finer setting is ignored while the cache stands ... */
    IGGlblPlgnFineness = 3.0;
    // Polys is the captured copy, so it remains a valid measure after the cache is freed below.
    EXPECT_EQ(IPPolyListLen(IGDrawSurfaceGenPolygons(Sphere)->U.Pl), IPPolyListLen(Polys->U.Pl));
    /* ... and taken once the cache is freed. */
    IGActiveFreePolyIsoAttribute(Sphere, 1, 0, 0, 0);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(Sphere, IG_ATTR_ID_DISPLAY_POLYGONS), nullptr);
    EXPECT_GT(IPPolyListLen(IGDrawSurfaceGenPolygons(Sphere)->U.Pl), IPPolyListLen(Polys->U.Pl));
    IGGlblPlgnFineness = 1.0;

    /* The list form reaches members. */
    IPObjectStruct *List = IPGenLISTObject(Sphere);
    // The generation above filled the cache again, so finding it empty afterwards shows that the
    // call reached the list's member.
    IGActiveListFreePolyIsoAttribute(List, 1, 1, 0, 0);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(Sphere, IG_ATTR_ID_DISPLAY_POLYGONS), nullptr);
    // Sphere belongs to the list by now and is not freed separately.
    IPFreeObject(List);
}

TEST(DrawSurface, IsolinesArriveAsSrfPolylines)
{
    DrawCapture Cap;
    IPObjectStruct *Sphere = SphereObj();
    IGGlblDrawStyle = IG_DRAW_STYLE_WIREFRAME;
    IGGlblDrawSurfaceWire = 1;
    IGGlblDrawSurfaceOrient = 1;
    // Saved by hand and put back at the end of the test.
    const int Old[3] = {IGGlblNumOfIsolines[0], IGGlblNumOfIsolines[1], IGGlblNumOfIsolines[2]};
    IGGlblNumOfIsolines[0] = 4;
    IGGlblNumOfIsolines[1] = 6;
    IGDrawSurface(Sphere);
    // Isolines and orientation marks come as one list object, not as two drawings.
    ASSERT_EQ(Cap.Drawn().size(), 1u);
    const IPObjectStruct *List = Cap.Drawn()[0];
    ASSERT_TRUE(IP_IS_OLST_OBJ(List));
    EXPECT_STREQ(List->ObjName, "SrfPolylines");
    ASSERT_EQ(IPListObjectLength(List), 2);
    const IPObjectStruct *Isos = IPListObjectGet(List, 0), *Marks = IPListObjectGet(List, 1);
    EXPECT_TRUE(IP_IS_POLYLINE_OBJ(Isos));
    // 4 isolines in one direction plus 6 in the other.
    EXPECT_EQ(IPPolyListLen(Isos->U.Pl), 10);
    for (const IPPolygonStruct *Pl = Isos->U.Pl; Pl != NULL; Pl = Pl->Pnext)
        for (const IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext)
            EXPECT_NEAR(std::sqrt(V->Coord[0] * V->Coord[0] + V->Coord[1] * V->Coord[1] + V->Coord[2] * V->Coord[2]),
                        1.0, 1e-12);
    /* The orientation mark starts on the sphere and points away from it. */
    const IPVertexStruct *Foot = Marks->U.Pl->PVertex, *Tip = Foot->Pnext;
    // An ASSERT, because Tip is read below.
    ASSERT_NE(Tip, nullptr);
    int r, g, b;
    EXPECT_TRUE(AttrIDGetRGBColor(Foot->Attr, &r, &g, &b));
    double FootR = 0, TipR = 0;
    for (int c = 0; c < 3; c++) {
        // Squared distances are enough, as the radius is 1.
        FootR += Foot->Coord[c] * Foot->Coord[c];
        TipR += Tip->Coord[c] * Tip->Coord[c];
    }
    EXPECT_NEAR(FootR, 1.0, 1e-12);
    EXPECT_GT(TipR, 1.0);
    // Drawing also leaves the isolines behind as an attribute of the object.
    EXPECT_NE(AttrIDGetObjectObjAttrib(Sphere, IG_ATTR_ID_DISPLAY_POLYLINES), nullptr);
    for (int i = 0; i < 3; i++)
        IGGlblNumOfIsolines[i] = Old[i];
    IPFreeObject(Sphere);
}

TEST(DrawSurface, MeshKnotLinesAndBoundaryAsPolylines)
{
    DrawCapture Cap;
    /* Bicubic 7 x 6: 4 spans in u (3 interior knots), 3 in v (2). */
    CagdSrfStruct *Srf = BspSrfNew(7, 6, 4, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(7, 4, Srf->UKnotVector);
    BspKnotUniformOpen(6, 4, Srf->VKnotVector);
    // Points[1] to Points[3] hold x, y and z, with u running fastest: point (i, j) is at i + 7 *
    // j.
    for (int j = 0; j < 6; j++)
        for (int i = 0; i < 7; i++) {
            Srf->Points[1][i + j * 7] = i;
            Srf->Points[2][i + j * 7] = j;
            Srf->Points[3][i + j * 7] = 0.1 * i * j;
        }
    IPObjectStruct *PObj = IPGenSRFObject(Srf);
    // Expected numbers: the mesh has one polyline for each of its 7 columns and 6 rows, the knot
    // lines one for each interior knot, the boundary one for each side.
    struct {
        int *Flag;
        int Polylines;
    } Cases[] = {{&IGGlblDrawSurfaceMesh, 7 + 6}, {&IGGlblDrawSurfaceKnotLns, 3 + 2}, {&IGGlblDrawSurfaceBndry, 4}};
    for (auto &C : Cases) {
        *C.Flag = 1;
        IGDrawSurface(PObj);
        *C.Flag = 0;
        ASSERT_EQ(Cap.Drawn().size(), 1u);
        EXPECT_TRUE(IP_IS_POLYLINE_OBJ(Cap.Drawn()[0]));
        EXPECT_EQ(IPPolyListLen(Cap.Drawn()[0]->U.Pl), C.Polylines);
        // Without this, the next case would count the present drawing as well.
        Cap.Clear();
    }
    IPFreeObject(PObj);
}

TEST(DrawCurve, CurvesAndMeshesAsPolylines)
{
    DrawCapture Cap;
    CagdPtStruct C = {NULL, NULL, {1, 0, 0}};
    IPObjectStruct *Circle = IPGenCRVObject(BspCrvCreateCircle(&C, 0.5));
    IGGlblDrawPolygons = 1;
    IGGlblDrawSurfaceMesh = 1;
    IGDrawCurve(Circle);
    // The curve is drawn first and its control mesh second.
    ASSERT_EQ(Cap.Drawn().size(), 2u);
    const IPObjectStruct *Curve = Cap.Drawn()[0], *Mesh = Cap.Drawn()[1];
    EXPECT_TRUE(IP_IS_POLYLINE_OBJ(Curve));
    int n = 0;
    // Distance from the circle's centre at x = 1, which must equal the radius.
    for (const IPVertexStruct *V = Curve->U.Pl->PVertex; V != NULL; V = V->Pnext, n++)
        EXPECT_NEAR(std::hypot(V->Coord[0] - 1, V->Coord[1]), 0.5, 1e-12);
    EXPECT_GT(n, 16);
    EXPECT_TRUE(IP_IS_POLYLINE_OBJ(Mesh));
    // The control mesh has one vertex for each control point.
    EXPECT_EQ(IPVrtxListLen(Mesh->U.Pl->PVertex), Circle->U.Crvs->Length);
    IPFreeObject(Circle);
}

// Uses up Srf: it is freed here once the polygons are made. The caller frees the returned object.
IPObjectStruct *Tessellated(CagdSrfStruct *Srf, double Fineness)
{
    IPObjectStruct *PObj = IPGenPOLYObject(IPSurface2Polygons(Srf, 0, Fineness, 0, 1, 0));
    CagdSrfFree(Srf);
    return PObj;
}

/* All segment end points of what was drawn (one polyline object). */
std::vector<std::array<double, 3>> SegmentPoints(const DrawCapture &Cap)
{
    std::vector<std::array<double, 3>> P;
    for (const IPObjectStruct *PObj : Cap.Drawn()) {
        EXPECT_TRUE(IP_IS_POLYLINE_OBJ(PObj));
        for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != NULL; Pl = Pl->Pnext) {
            // With two vertices to a polyline, points 2k and 2k + 1 of the result form one
            // segment; the callers' loops and counts depend on it.
            EXPECT_EQ(IPVrtxListLen(Pl->PVertex), 2);
            for (const IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext)
                P.push_back({V->Coord[0], V->Coord[1], V->Coord[2]});
        }
    }
    return P;
}

TEST(DrawPolyLines, BoundarySilhouetteContoursAndIsophotes)
{
    DrawCapture Cap;
    const CagdVType O = {0, 0, 0};
    IPObjectStruct *Sphere = Tessellated(CagdPrimSphereSrf(O, 1.0, true), 32),
                   *Plane = Tessellated(CagdPrimPlaneSrf(0, 0, 2, 1, 0), 10);

    /* A closed sphere has no boundary; the plane's is its rectangle. */
    IGDrawPolyBoundary(Sphere);
    EXPECT_TRUE(Cap.Drawn().empty());
    IGDrawPolyBoundary(Plane);
    std::vector<std::array<double, 3>> P = SegmentPoints(Cap);
    // Four segments of two points, one for each side of the 2 by 1 rectangle, whose perimeter is
    // 6.
    ASSERT_EQ(P.size(), 8u);
    double Perimeter = 0;
    for (size_t i = 0; i < P.size(); i += 2)
        Perimeter += std::hypot(P[i][0] - P[i + 1][0], P[i][1] - P[i + 1][1]);
    EXPECT_NEAR(Perimeter, 6.0, 1e-12);
    Cap.Clear();

    /* A smooth sphere has no creases. */
    IGDrawPolyDiscontinuities(Sphere);
    EXPECT_TRUE(Cap.Drawn().empty());

    /* Looking down Z: the silhouette runs along the equator. */
    IGDrawPolySilhouette(Sphere);
    P = SegmentPoints(Cap);
    ASSERT_FALSE(P.empty());
    // The sphere is faceted, so its silhouette only stays near z = 0, hence the wide band.
    for (const auto &p : P)
        EXPECT_LT(std::fabs(p[2]), 0.2);
    Cap.Clear();

    /* Three contours normal to Z at -0.5, 0, 0.5 (inside the extent). */
    IGDrawPolyContoursSetup(0, 0, 2, 3);
    IGDrawPolyContours(Sphere);
    P = SegmentPoints(Cap);
    ASSERT_FALSE(P.empty());
    for (const auto &p : P) {
        double z = p[2];
        // The accepted heights are the middles of three equal slabs of the extent -1..1: each is
        // 2/3 thick, which gives -2/3, 0 and 2/3.
        EXPECT_TRUE(std::fabs(z + 2.0 / 3) < 1e-9 || std::fabs(z) < 1e-9 || std::fabs(z - 2.0 / 3) < 1e-9) << z;
        // Points on flat facets lie on or slightly inside the sphere, so the radius may fall a
        // little short of 1 but not exceed it.
        EXPECT_LE(std::sqrt(p[0] * p[0] + p[1] * p[1] + z * z), 1.0 + 1e-12);
        EXPECT_GT(std::sqrt(p[0] * p[0] + p[1] * p[1] + z * z), 0.99);
    }
    Cap.Clear();

    /* On a unit sphere the normal's Z equals the point's Z. */
    IGDrawPolyIsophotesSetup(0, 0, 1, 4);
    IGDrawPolyIsophotes(Sphere);
    P = SegmentPoints(Cap);
    ASSERT_FALSE(P.empty());
    for (const auto &p : P) {
        // Distance to the nearest of four levels, the middles of four slabs of thickness 0.5 over
        // -1..1.
        double Best = 1e9;
        for (double L : {-0.75, -0.25, 0.25, 0.75})
            Best = std::min(Best, std::fabs(p[2] - L));
        EXPECT_LT(Best, 0.01);
    }
    Cap.Clear();
    IPFreeObject(Sphere);
    IPFreeObject(Plane);
}

TEST(DrawPolyLines, CreasesAreDiscontinuities)
{
    DrawCapture Cap;
    /* Two squares meeting at a right angle along x = 1. */
    const double A[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                 B[4][3] = {{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}};
    IPPolygonStruct *Pls = NULL;
    for (const auto *Q : {A, B}) {
        IPVertexStruct *V = NULL;
        // Each new vertex goes in front of the list, so running backwards keeps the corners in the
        // order of Q.
        for (int i = 4; i-- > 0;) {
            V = IPAllocVertex2(V);
            for (int c = 0; c < 3; c++)
                V->Coord[c] = Q[i][c];
        }
        Pls = IPAllocPolygon(0, V, Pls);
        // The plane is computed after the vertices are linked in.
        IPUpdatePolyPlane(Pls);
    }
    IPObjectStruct *PObj = IPGenPOLYObject(Pls);
    IGDrawPolyDiscontinuities(PObj);
    std::vector<std::array<double, 3>> P = SegmentPoints(Cap);
    // A single segment: the shared edge is reported, the six outer edges are not.
    ASSERT_EQ(P.size(), 2u);
    EXPECT_DOUBLE_EQ(P[0][0], 1.0);
    EXPECT_DOUBLE_EQ(P[1][0], 1.0);
    EXPECT_DOUBLE_EQ(P[0][2], 0.0);
    IPFreeObject(PObj);
}

TEST(DrawOthers, UnbuiltKindsReportAndBoxesUpdate)
{
    DrawCapture Cap;
    // The hook records the message, so the test can go on after the error and inspect it.
    VornFatalErrorFuncType Old = VornSetFatalErrorFunc(MsgHook);
    GlblMsgs.clear();
    IPObjectStruct *Trim = IPAllocObject("t", IP_OBJ_TRIMSRF, NULL);
    EXPECT_EQ(IGDrawTrimSrfGenPolygons(Trim), nullptr);
    // Put back before the first ASSERT, so that a failure there cannot leave the hook installed.
    VornSetFatalErrorFunc(Old);
    ASSERT_EQ(GlblMsgs.size(), 1u);
    EXPECT_EQ(GlblMsgs[0], "IGDrawTrimSrfGenPolygons: trimmed-surface object without a trimmed surface");
    EXPECT_TRUE(Cap.Drawn().empty());
    IPFreeObject(Trim);

    IPObjectStruct *Sphere = SphereObj();
    IGUpdateObjectBBox(Sphere);
    EXPECT_TRUE(Sphere->Tags & IP_OBJ_BBOX_TAG);
    // The box has to enclose the sphere but may be larger, so the comparisons are one-sided.
    EXPECT_LE(Sphere->BBox[0][2], -1.0 + 1e-12);
    EXPECT_GE(Sphere->BBox[1][0], 1.0 - 1e-12);
    IPFreeObject(Sphere);
}

} // namespace
