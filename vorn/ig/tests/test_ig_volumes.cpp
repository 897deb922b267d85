/* Trivariates, triangular surfaces, multivariates and strings through the
 * drawer. */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/trng_lib.h"

namespace {

// Keep fills this and Capture empties it. It sits at file scope because the drawer is handed a
// plain function, which cannot carry a Capture with it. The list owns the copies in it.
std::vector<IPObjectStruct *> GlblGot;
void Keep(IPObjectStruct *PObj)
{
    // A copy is stored because tests read it after the source is gone: the glyph loop below frees
    // its string object before looking at the strokes.
    GlblGot.push_back(IPCopyObject(NULL, PObj, true));
}

/* Registers the drawer with every switch cleared; restores both after. */
class Capture {
public:
    // Old is set in the initializer list, so Keep is already registered when the body runs. The
    // flags must be saved before they are cleared, or the destructor would restore the cleared
    // state.
    Capture() : Old(IGDSetDrawPolyFunc(Keep))
    {
        IGSaveDrawFlags(&Saved);
        IGClearDrawFlags();
    }
    // Runs also when a failed ASSERT leaves the test early, so the next test finds the former
    // callback and flags and an empty list.
    ~Capture()
    {
        IGDSetDrawPolyFunc(Old);
        IGRestoreDrawFlags(&Saved);
        Clear();
    }
    // Frees the captured copies. Pointers taken from Got() before this call must not be used after
    // it.
    void Clear()
    {
        for (IPObjectStruct *PObj : GlblGot)
            IPFreeObject(PObj);
        GlblGot.clear();
    }
    const std::vector<IPObjectStruct *> &Got() const { return GlblGot; }

private:
    IGDrawPolyFuncType Old;
    IGDrawFlagsStruct Saved;
};

/* The unit cube [0,1]^3 as a trilinear trivariate (B-spline or Bezier). */
IPObjectStruct *CubeTrivar(bool Bsp)
{
    // Two control points of order 2 in each direction make the B-spline form the same trilinear
    // map as the Bezier one, so both can be held to the same expectations.
    TrivTVStruct *TV = Bsp ? TrivBspTVNew(2, 2, 2, 2, 2, 2, CAGD_PT_E3_TYPE) : TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    // Only the B-spline form has knot vectors to fill.
    if (Bsp) {
        BspKnotUniformOpen(2, 2, TV->UKnotVector);
        BspKnotUniformOpen(2, 2, TV->VKnotVector);
        BspKnotUniformOpen(2, 2, TV->WKnotVector);
    }
    // The bits of p are the corner's coordinates, with u running fastest: p = 5 is binary 101 and
    // gives (1, 0, 1). Coordinates start at Points[1]; slot 0 is for the weights of rational
    // types.
    for (int p = 0; p < 8; p++)
        for (int c = 0; c < 3; c++)
            TV->Points[c + 1][p] = (p >> c) & 1;
    return IPGenTRIVARObject(TV);
}

TEST(IGTrivar, CubeDrawsSixOutwardFacesOfAreaSix)
{
    for (bool Bsp : {false, true}) {
        // Made inside the loop so that each form starts with an empty list and cleared flags; the
        // polygon switch must therefore be set after it.
        Capture C;
        IGGlblDrawPolygons = 1;
        IPObjectStruct *Cube = CubeTrivar(Bsp);
        IGDrawTrivar(Cube);
        ASSERT_EQ(C.Got().size(), 1u);
        const IPObjectStruct *P = C.Got()[0];
        ASSERT_TRUE(IP_IS_POLY_OBJ(P) && IP_IS_POLYGON_OBJ(P));
        EXPECT_NEAR(GMPolyObjectArea(P, false), 6.0, 1e-9);
        for (const IPPolygonStruct *Pl = P->U.Pl; Pl != NULL; Pl = Pl->Pnext) {
            /* Every face polygon's normal points away from the centre. */
            const IPVertexStruct *V = Pl->PVertex;
            // d is the normal's dot product with the vector from the cube's centre to a vertex.
            // For an outward unit normal on x = 1 it is 1 * (1 - 0.5) = 0.5, and an inward one
            // gives -0.5, so 0.25 separates the two.
            double d = 0.0;
            for (int c = 0; c < 3; c++)
                d += Pl->Plane[c] * (V->Coord[c] - 0.5);
            EXPECT_GT(d, 0.25);
        }
        /* Cached: the same polygons come back without a new tessellation. */
        IPObjectStruct *Cached = IGDrawTrivarGenSrfPolygons(Cube);
        // The returned object is the one held as the cube's attribute, so it goes with the cube
        // and must not be freed here.
        EXPECT_EQ(Cached, AttrIDGetObjectObjAttrib(Cube, IG_ATTR_ID_DISPLAY_POLYGONS));
        EXPECT_EQ(IGDrawTrivarGenSrfPolygons(Cube), Cached);
        IPFreeObject(Cube);
    }
}

TEST(IGTrivar, IsolinesMeshAndScalarTrivariates)
{
    Capture C;
    IPObjectStruct *Cube = CubeTrivar(false);
    // The test changes these counts for itself and puts them back once the mesh has been checked.
    const int Saved[3] = {IGGlblNumOfIsolines[0], IGGlblNumOfIsolines[1], IGGlblNumOfIsolines[2]};
    IGGlblNumOfIsolines[0] = 2;
    IGGlblNumOfIsolines[1] = 3;
    IGGlblNumOfIsolines[2] = 4;
    IGGlblDrawSurfaceWire = 1;
    IGDrawTrivar(Cube);
    ASSERT_EQ(C.Got().size(), 1u);
    const IPObjectStruct *L = C.Got()[0];
    ASSERT_TRUE(IP_IS_OLST_OBJ(L));
    EXPECT_STRCASEEQ(L->ObjName, "SrfPolylines");
    /* Faces u = const: 3 + 4 lines each, v = const 2 + 4, w = const 2 + 3. */
    EXPECT_EQ(IPPolyListLen(IPListObjectGet(L, 0)->U.Pl), 2 * (7 + 6 + 5));
    C.Clear();
    // With the isolines left on, the mesh would not be the only object captured.
    IGGlblDrawSurfaceWire = 0;
    IGGlblDrawSurfaceMesh = 1;
    IGDrawTrivar(Cube);
    ASSERT_EQ(C.Got().size(), 1u);
    EXPECT_EQ(IPPolyListLen(C.Got()[0]->U.Pl), 12); /* The 12 edges of a 2x2x2 mesh. */
    for (int i = 0; i < 3; i++)
        IGGlblNumOfIsolines[i] = Saved[i];
    IPFreeObject(Cube);

    C.Clear();
    IGClearDrawFlags();
    IGGlblDrawPolygons = 1;
    const int n = 2;
    // An E1 point holds a single value and no position in space, so the drawer is expected to emit
    // nothing. The control points are left unset, as no result here depends on them.
    IPObjectStruct *Scalar = IPGenTRIVARObject(TrivBzrTVNew(n, n, n, CAGD_PT_E1_TYPE));
    IGDrawTrivar(Scalar);
    EXPECT_TRUE(C.Got().empty());
    IPFreeObject(Scalar);
}

TEST(IGTriangSrf, FlatPatchTessellatesToTheTriangle)
{
    Capture C;
    IGGlblDrawPolygons = 1;
    TrngTriangSrfStruct *T = TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, CAGD_PT_E3_TYPE, 2);
    // Taken in the order u, v, w the corners run (3,0), (0,4), (0,0), which is counter-clockwise
    // seen from +Z, hence the expected normal of +1. The legs of 3 and 4 give the area 3 * 4 / 2 =
    // 6.
    const double Corners[3][3] = {{3, 0, 1}, {0, 0, 1}, {0, 4, 1}}; /* u = 1, w = 1, v = 1. */
    for (int p = 0; p < 3; p++)
        for (int c = 0; c < 3; c++)
            T->Points[c + 1][p] = Corners[p][c];
    IPObjectStruct *Obj = IPGenTRISRFObject(T);
    IGDrawTriangSrf(Obj);
    ASSERT_EQ(C.Got().size(), 1u);
    EXPECT_NEAR(GMPolyObjectArea(C.Got()[0], false), 6.0, 1e-12);
    for (const IPPolygonStruct *Pl = C.Got()[0]->U.Pl; Pl != NULL; Pl = Pl->Pnext) {
        EXPECT_NEAR(Pl->Plane[2], 1.0, 1e-12);
        for (const IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext) {
            EXPECT_NEAR(V->Coord[2], 1.0, 1e-12);
            EXPECT_NE(AttrIDGetUVAttrib(V->Attr, 600), nullptr);
            // Vertex lists may be circular; without this stop the loop would never end on such a
            // list, as V would not become NULL.
            if (V->Pnext == Pl->PVertex)
                break;
        }
    }
    /* The flip switch turns the cached polygons only when they are made anew. */
    IGActiveFreePolyIsoAttribute(Obj, 1, 0, 0, 0);
    // Set before the call because the switch is read while the polygons are being made.
    IGGlblFlipNormalOrient = 1;
    IPObjectStruct *Flipped = IGDrawTriangGenSrfPolygons(Obj);
    IGGlblFlipNormalOrient = 0;
    ASSERT_NE(Flipped, nullptr);
    EXPECT_NEAR(Flipped->U.Pl->Plane[2], -1.0, 1e-12);
    IPFreeObject(Obj);
}

/* A curve and the multivariate of dimension 1 holding the same record. */
TEST(IGMultiVar, CurveMultivariateDrawsTheCurvesPolyline)
{
    Capture C;
    IGGlblDrawPolygons = 1;
    CagdCrvStruct *Crv = BspCrvNew(5, 3, CAGD_PT_P3_TYPE);
    BspKnotUniformOpen(5, 3, Crv->KnotVector);
    for (int i = 0; i < 5; i++) {
        // The weights rise from 1.0 to 1.8. Being unequal, they make the curve truly rational, so
        // a conversion that lost them would show in the drawn points.
        Crv->Points[0][i] = 1.0 + 0.2 * i;
        Crv->Points[1][i] = i;
        Crv->Points[2][i] = std::sin(i);
        Crv->Points[3][i] = 0.1 * i * i;
    }
    const int Len = 5, Ord = 3;
    MvarMVStruct *MV = MvarBspMVNew(1, &Len, &Ord, CAGD_PT_P3_TYPE);
    // An open knot vector has length plus order entries, here 5 + 3 = 8.
    std::memcpy(MV->KnotVectors[0], Crv->KnotVector, sizeof(CagdRType) * 8);
    // Starts at 0 to take the weights along with the three coordinates.
    for (int c = 0; c <= 3; c++)
        std::memcpy(MV->Points[c], Crv->Points[c], sizeof(CagdRType) * 5);
    IPObjectStruct *CrvObj = IPGenCRVObject(Crv), *MVObj = IPGenMULTIVARObject(MV);
    IPSetObjectName(MVObj, "mv");
    MVObj->Tags |= 0x20;

    // The plain curve is drawn first and so becomes Got()[0]; the converted one below becomes
    // Got()[1].
    IGDrawCurve(CrvObj);
    IPObjectStruct *Conv = IGConvertMultiVar(MVObj);
    ASSERT_NE(Conv, nullptr);
    EXPECT_TRUE(IP_IS_CRV_OBJ(Conv));
    EXPECT_STREQ(Conv->ObjName, "mv");
    EXPECT_EQ(Conv->Tags & 0x60u, 0x20u);
    EXPECT_TRUE(Conv->Tags & IP_OBJ_BBOX_TAG);
    // The converted curve is kept as an attribute of the multivariate, so only MVObj is freed at
    // the end.
    EXPECT_EQ(AttrIDGetObjectObjAttrib(MVObj, 12), Conv);
    IGDrawCurve(Conv);
    ASSERT_EQ(C.Got().size(), 2u);
    const IPVertexStruct *A = C.Got()[0]->U.Pl->PVertex, *B = C.Got()[1]->U.Pl->PVertex;
    int n = 0;
    for (; A != NULL && B != NULL; A = A->Pnext, B = B->Pnext, n++)
        for (int c = 0; c < 3; c++)
            EXPECT_DOUBLE_EQ(A->Coord[c], B->Coord[c]);
    // The loop stops when either list ends, so the two pointers are equal only if both are NULL.
    EXPECT_EQ(A, B); /* Same length: both ended. */
    EXPECT_GT(n, 5);

    /* Kept: the next call gives the same object, with the tags taken over anew. */
    MVObj->Tags = (MVObj->Tags & ~0x20u) | 0x40u;
    EXPECT_EQ(IGConvertMultiVar(MVObj), Conv);
    EXPECT_EQ(Conv->Tags & 0x60u, 0x40u);
    /* Its display caches are dropped through the multivariate. */
    ASSERT_NE(AttrIDGetObjectObjAttrib(Conv, IG_ATTR_ID_DISPLAY_POLYLINES), nullptr);
    // The polylines dropped here were cached on Conv when it was drawn above, yet the call names
    // only the multivariate.
    IGActiveFreePolyIsoAttribute(MVObj, 0, 1, 0, 0);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(Conv, IG_ATTR_ID_DISPLAY_POLYLINES), nullptr);
    IPFreeObject(CrvObj);
    IPFreeObject(MVObj);

    const int Lens[4] = {2, 2, 2, 2};
    IPObjectStruct *Four = IPGenMULTIVARObject(MvarBzrMVNew(4, Lens, CAGD_PT_E3_TYPE));
    EXPECT_EQ(IGConvertMultiVar(Four), nullptr);
    IPFreeObject(Four);
}

TEST(IGString, StrokesStayInTheirCells)
{
    Capture C;
    IGGlblDrawPolygons = 1;
    IPObjectStruct *Str = IPGenSTRObject("HI");
    IGDrawString(Str);
    ASSERT_EQ(C.Got().size(), 1u);
    const IPObjectStruct *P = C.Got()[0];
    ASSERT_TRUE(IP_IS_POLYLINE_OBJ(P));
    // Text arrives as polylines even though the polygon switch is what turned it on.
    EXPECT_EQ(IPPolyListLen(P->U.Pl), 6); /* Three strokes each. */
    /* H fills the cell [0, 4/6] x [0, 1]; I stays in the next cell, from 5/6. */
    int k = 0;
    for (const IPPolygonStruct *Pl = P->U.Pl; Pl != NULL; Pl = Pl->Pnext, k++)
        for (const IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext) {
            const double X0 = k < 3 ? 0.0 : 5.0 / 6.0;
            EXPECT_GE(V->Coord[0], X0 - 1e-12);
            EXPECT_LE(V->Coord[0], X0 + 4.0 / 6.0 + 1e-12);
            EXPECT_GE(V->Coord[1], -1e-12);
            EXPECT_LE(V->Coord[1], 1.0 + 1e-12);
            EXPECT_EQ(V->Coord[2], 0.0);
        }
    IPFreeObject(Str);

    /* A second line starts 1.5 lower; bytes outside ASCII show as "?". */
    C.Clear();
    Str = IPGenSTRObject("?\n\xe9");
    IGDrawString(Str);
    ASSERT_EQ(C.Got().size(), 1u);
    const IPPolygonStruct *First = C.Got()[0]->U.Pl;
    ASSERT_EQ(IPPolyListLen(First), 4);
    // Each "?" has two strokes, so the third polyline is the first stroke of the second line and
    // matches First point for point.
    const IPPolygonStruct *Second = First->Pnext->Pnext;
    for (int c = 0; c < 2; c++) {
        EXPECT_DOUBLE_EQ(Second->PVertex->Coord[c] - First->PVertex->Coord[c], c == 1 ? -1.5 : 0.0);
    }
    IPFreeObject(Str);

    /* Every printable glyph: strokes of two points or more inside its cell */
    /* (descenders down to -1/3); only the space has none.                  */
    for (char c = 32; c < 127; c++) {
        // Emptied on every pass so that Got()[0] is the current glyph, and so that the space can
        // be seen to add nothing.
        C.Clear();
        const char Text[2] = {c, 0};
        Str = IPGenSTRObject(Text);
        IGDrawString(Str);
        IPFreeObject(Str);
        if (c == ' ') {
            EXPECT_TRUE(C.Got().empty());
            continue;
        }
        ASSERT_EQ(C.Got().size(), 1u) << c;
        for (const IPPolygonStruct *Pl = C.Got()[0]->U.Pl; Pl != NULL; Pl = Pl->Pnext) {
            EXPECT_GE(IPVrtxListLen(Pl->PVertex), 2) << c;
            for (const IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext) {
                EXPECT_TRUE(V->Coord[0] >= 0.0 && V->Coord[0] <= 4.0 / 6.0 + 1e-12) << c;
                EXPECT_TRUE(V->Coord[1] >= -2.0 / 6.0 - 1e-12 && V->Coord[1] <= 1.0 + 1e-12) << c;
            }
        }
    }

    /* Derived passes (isolines, meshes) have no strokes to add. */
    C.Clear();
    IGClearDrawFlags();
    IGGlblDrawSurfaceWire = 1;
    Str = IPGenSTRObject("A");
    IGDrawString(Str);
    EXPECT_TRUE(C.Got().empty());
    IPFreeObject(Str);
}

} // namespace

/* With the orientation switch the isoline list carries one mark per face:  */
/* from the face centre along the outward normal, IGGlblNormalSize long,    */
/* reversed by the flip switch.                                              */
TEST(IGTrivar, OrientationMarksLeaveTheFaceCentresOutward)
{
    IPObjectStruct *Cube = CubeTrivar(true);
    const VrnRType OldSize = IGGlblNormalSize;
    IGGlblNormalSize = 0.25;
    for (int Flip = 0; Flip < 2; Flip++) {
        // The constructor clears the draw flags, so the switches have to be set after it on each
        // pass.
        Capture C;
        IGGlblFlipNormalOrient = Flip;
        IGGlblDrawSurfaceWire = IGGlblDrawSurfaceOrient = 1;
        IGDrawTrivar(Cube);
        ASSERT_EQ(C.Got().size(), 1u);
        const IPObjectStruct *L = C.Got()[0];
        // Item 0 holds the isolines and item 1 the marks.
        ASSERT_EQ(IPListObjectLength(L), 2);
        const IPObjectStruct *Marks = IPListObjectGet(L, 1);
        ASSERT_TRUE(IP_IS_POLYLINE_OBJ(Marks));
        ASSERT_EQ(IPPolyListLen(Marks->U.Pl), 6);
        int FacesSeen = 0;
        for (const IPPolygonStruct *Pl = Marks->U.Pl; Pl != NULL; Pl = Pl->Pnext) {
            const IPVertexStruct *Foot = Pl->PVertex, *Tip = Foot->Pnext;
            ASSERT_NE(Tip, nullptr);
            /* The foot is a face centre: one coordinate 0 or 1, the others 1/2. */
            int Axis = -1;
            // Only the coordinate across the face is 0.5 away from the centre; the other two are
            // near 0, so 0.25 picks out the axis.
            for (int c = 0; c < 3; c++)
                if (std::fabs(Foot->Coord[c] - 0.5) > 0.25)
                    Axis = c;
            ASSERT_GE(Axis, 0);
            // One bit for each face, two per axis: the face y = 1 sets bit 2 * 1 + 1 = 3. Six
            // different faces fill bits 0 to 5, which is 63, so a face marked twice would leave a
            // gap.
            FacesSeen |= 1 << (2 * Axis + (Foot->Coord[Axis] > 0.5));
            for (int c = 0; c < 3; c++) {
                double Out = c != Axis ? 0.0 : Foot->Coord[Axis] > 0.5 ? 1.0 : -1.0;
                EXPECT_NEAR(Foot->Coord[c], c == Axis ? (Out > 0) : 0.5, 1e-9);
                // On the face x = 1 the tip lies at x = 1.25, or at 0.75 when flipped. The cube is
                // shared by both passes, so marks from the first must not come back in the second.
                EXPECT_NEAR(Tip->Coord[c] - Foot->Coord[c], 0.25 * Out * (Flip ? -1 : 1), 1e-9);
            }
            int r, g, b;
            ASSERT_TRUE(AttrIDGetRGBColor(Foot->Attr, &r, &g, &b));
            // The three channels are packed into one number to compare them at once: 255,0,0 gives
            // 255000000, a red foot, and 0,255,0 gives 255000, a green tip.
            EXPECT_EQ(r * 1000000 + g * 1000 + b, 255000000);
            ASSERT_TRUE(AttrIDGetRGBColor(Tip->Attr, &r, &g, &b));
            EXPECT_EQ(r * 1000000 + g * 1000 + b, 255000);
        }
        EXPECT_EQ(FacesSeen, 63);
    }
    IGGlblFlipNormalOrient = 0;
    IGGlblNormalSize = OldSize;
    IPFreeObject(Cube);
}
