/*
 * Draws trimmed surfaces, boundary models and volumetric models with a replacement polygon drawer
 * and checks the geometry that reaches it. The drawer copies what it is given into a global list;
 * a capture object installs it, turns all draw switches off, and at its end puts both back and
 * frees the copies. A test therefore needs its capture before it sets switches and draws, and may
 * read the drawn objects only while the capture lives. Some checks call the polygon generators
 * directly and look at the results cached as attributes on the object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "trim/tests/trim_fixtures.h"
#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_obj.h"

using namespace trim_fixtures;

namespace {

// Global because the drawer is a plain function with no argument to carry a test's own state.
std::vector<IPObjectStruct *> GlblTrimDrawn;
void TrimDrawer(IPObjectStruct *PObj)
{
    // A copy, so that the list does not depend on what becomes of the drawn object afterwards; the
    // capture frees it.
    GlblTrimDrawn.push_back(IPCopyObject(NULL, PObj, true));
}

/* Drawer and switches for one test: only the switches set in it are on. */
class TrimCapture {
public:
    TrimCapture() : Old(IGDSetDrawPolyFunc(TrimDrawer))
    {
        // Saving has to come before clearing, or the destructor would restore cleared switches.
        IGSaveDrawFlags(&Saved);
        IGClearDrawFlags();
    }
    // Frees the copies, so pointers taken from Drawn() end with the capture.
    ~TrimCapture()
    {
        IGDSetDrawPolyFunc(Old);
        IGRestoreDrawFlags(&Saved);
        for (IPObjectStruct *PObj : GlblTrimDrawn)
            IPFreeObject(PObj);
        GlblTrimDrawn.clear();
    }
    // A reference to the live list: later drawing calls add to it.
    const std::vector<IPObjectStruct *> &Drawn() const { return GlblTrimDrawn; }

private:
    IGDrawPolyFuncType Old;
    IGDrawFlagsStruct Saved;
};

TEST(DrawTrimmed, PolygonsAreCachedAndFlipWithTheSwitch)
{
    const double r = 0.35;
    // The last argument picks the side of the loop that is kept: 1 the inside, here a disk, and 0
    // the rest of the domain around it.
    IPObjectStruct *Disk = IPGenTRIMSRFObject(TrimSrfNew(Paraboloid(0.5), Loop(Circle(.5, .5, r)), 1));
    IPSetObjectName(Disk, "disk");
    TrimCapture Cap;
    IGGlblDrawPolygons = 1;
    IGDrawTrimSrf(Disk);
    ASSERT_EQ(Cap.Drawn().size(), 1u);
    const IPObjectStruct *Drawn = Cap.Drawn()[0];
    EXPECT_TRUE(IP_IS_POLYGON_OBJ(Drawn));
    EXPECT_STREQ(Drawn->ObjName, "disk");
    Mesh M = Measure(Drawn->U.Pl);
    // Chords between points of a circle stay inside it, so no vertex may lie farther out than r
    // but for rounding.
    for (const auto &p : M.P)
        EXPECT_LE(std::hypot(p[0] - .5, p[1] - .5), r * (1 + 1e-9));
    for (const auto &n : M.N)
        EXPECT_GT(n[2], 0.0); /* Su x Sv points up. */
    // The second call must return the very same object, which is also the one stored as an
    // attribute.
    IPObjectStruct *Cached = IGDrawTrimSrfGenPolygons(Disk);
    EXPECT_EQ(Cached, IGDrawTrimSrfGenPolygons(Disk));
    EXPECT_EQ(AttrIDGetObjectObjAttrib(Disk, IG_ATTR_ID_DISPLAY_POLYGONS), Cached);

    // Drops the cached polygons so that the next call builds new ones under the changed switch.
    IGActiveFreePolyIsoAttribute(Disk, 1, 0, 0, 0);
    IGGlblFlipNormalOrient = 1;
    Mesh Flipped = Measure(IGDrawTrimSrfGenPolygons(Disk)->U.Pl);
    // Set back before the ASSERT below, which may leave the test early.
    IGGlblFlipNormalOrient = 0;
    ASSERT_EQ(Flipped.N.size(), M.N.size());
    for (const auto &n : Flipped.N)
        EXPECT_LT(n[2], 0.0);
    // Flipping turns the normals only; the surface covered stays the same.
    EXPECT_NEAR(Flipped.Area, M.Area, 1e-12);
    IPFreeObject(Disk);
}

TEST(DrawTrimmed, IsolinesAndBoundaryOfAHoledSquare)
{
    IPObjectStruct *Holed = IPGenTRIMSRFObject(TrimSrfNew(UnitSquare(), Loop(Circle(.5, .5, .2)), 0));
    TrimCapture Cap;
    IGGlblNumOfIsolines[0] = IGGlblNumOfIsolines[1] = 3;
    IGGlblDrawSurfaceWire = 1;
    IGGlblDrawSurfaceBndry = 1;
    IGDrawTrimSrf(Holed);
    // Put back ahead of the ASSERTs, which may end the test.
    IGGlblNumOfIsolines[0] = IGGlblNumOfIsolines[1] = 10;
    ASSERT_EQ(Cap.Drawn().size(), 2u);
    const IPObjectStruct *List = Cap.Drawn()[0];
    ASSERT_TRUE(IP_IS_OLST_OBJ(List));
    EXPECT_STREQ(List->ObjName, "SrfPolylines");
    const IPObjectStruct *Isos = IPListObjectGet(const_cast<IPObjectStruct *>(List), 0);
    ASSERT_NE(Isos, nullptr);
    // Three lines each way make six; the two at 0.5 pass through the hole and count double, so 2 *
    // (1 + 2 + 1) = 8.
    EXPECT_EQ(IPPolyListLen(Isos->U.Pl), 8); /* The middle lines cut in two by the hole. */
    const IPObjectStruct *Bndry = Cap.Drawn()[1];
    EXPECT_TRUE(IP_IS_POLYLINE_OBJ(Bndry));
    // The outline of the square and the circle of the hole.
    EXPECT_EQ(IPPolyListLen(Bndry->U.Pl), 2);
    EXPECT_NE(AttrIDGetObjectObjAttrib(Holed, IG_ATTR_ID_DISPLAY_POLYLINES), nullptr);
    IPFreeObject(Holed);
}

TEST(DrawTrimmed, KnotLinesStopAtTheHole)
{
    /* A bilinear B-spline plane with one interior knot, 0.5, each way. */
    CagdSrfStruct *Srf = BspSrfNew(3, 3, 2, 2, CAGD_PT_E3_TYPE);
    // Three control points of order 2 need 3 + 2 = 5 knots; the doubled ends make the surface
    // reach its outer points.
    const CagdRType KV[5] = {0, 0, 0.5, 1, 1};
    for (int i = 0; i < 5; i++)
        Srf->UKnotVector[i] = Srf->VKnotVector[i] = KV[i];
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            // Control points at 0, 0.5 and 1 match the knots, so x equals u and y equals v, and
            // the drawn points can be checked as parameters.
            Srf->Points[1][i + 3 * j] = i / 2.0;
            Srf->Points[2][i + 3 * j] = j / 2.0;
            Srf->Points[3][i + 3 * j] = 0.0;
        }
    const double r = 0.2;
    IPObjectStruct *Holed = IPGenTRIMSRFObject(TrimSrfNew(Srf, Loop(Circle(.5, .5, r)), 0));
    TrimCapture Cap;
    IGGlblDrawSurfaceKnotLns = 1;
    IGDrawTrimSrf(Holed);
    ASSERT_EQ(Cap.Drawn().size(), 1u);
    const IPPolygonStruct *Plls = Cap.Drawn()[0]->U.Pl;
    EXPECT_EQ(IPPolyListLen(Plls), 4); /* u = 0.5 and v = 0.5, each cut in two. */
    for (const IPPolygonStruct *Pl = Plls; Pl != NULL; Pl = Pl->Pnext)
        for (const IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext) {
            // An exact comparison works because 0.5 has an exact binary form.
            EXPECT_TRUE(V->Coord[0] == 0.5 || V->Coord[1] == 0.5);
            // The 0.01 leaves room for a hole boundary made of straight pieces, which cut slightly
            // inside the circle.
            EXPECT_GE(std::hypot(V->Coord[0] - .5, V->Coord[1] - .5), r - 0.01);
        }
    IPFreeObject(Holed);
}

TEST(DrawTrimmed, ModelsDrawEveryFaceAndSkipOnlyBrokenOnes)
{
    const double r = 0.3;
    IPObjectStruct *Mdl = IPGenMODELObject(TwoFaceModel(r));
    TrimCapture Cap;
    IGGlblDrawPolygons = 1;
    IGDrawModel(Mdl);
    ASSERT_EQ(Cap.Drawn().size(), 1u);
    Mesh M = Measure(Cap.Drawn()[0]->U.Pl);
    int Low = 0, High = 0;
    // One face lies low and the other high, so counting vertices on both sides of z = 0.5 shows
    // that both got into the single drawn object.
    for (const auto &p : M.P)
        (p[2] < 0.5 ? Low : High)++;
    EXPECT_GT(Low, 0);
    EXPECT_GT(High, 0);
    /* A tessellated disk plus the whole unit square above it. */
    EXPECT_LE(M.Area, M_PI * r * r + 1.0 + 1e-12);
    // About 0.283 for the disk and 1 for the square. The disk's polygon is inscribed, so the sum
    // may fall short but not exceed the exact value.
    EXPECT_GE(M.Area, M_PI * r * r + 1.0 - 0.02);
    EXPECT_EQ(IGDrawModelGenPolygons(Mdl), AttrIDGetObjectObjAttrib(Mdl, IG_ATTR_ID_DISPLAY_POLYGONS));

    IGActiveFreePolyIsoAttribute(Mdl, 1, 1, 0, 0);
    MdlTrimSegStruct *Seg = Mdl->U.Mdls->TrimSegList;
    CagdCrvFree(Seg->UVCrvFirst);
    // Cleared after the free so that freeing the model later does not release the curve twice.
    Seg->UVCrvFirst = NULL;
    Messages Msgs;
    Mesh Rest = Measure(IGDrawModelGenPolygons(Mdl)->U.Pl);
    ASSERT_EQ(Msgs.Got().size(), 1u);
    EXPECT_EQ(Msgs.Got()[0], "IGDrawModelGenPolygons: loop 1 refers to a segment without a UV curve for its face");
    // Just the unit square is left: the face with the missing curve is skipped and the other one
    // still drawn.
    EXPECT_NEAR(Rest.Area, 1.0, 1e-12);
    IPFreeObject(Mdl);
}

TEST(DrawTrimmed, VolumetricModelsDrawTheirBoundarySurfaces)
{
    /* One volume bounded (for display) by a disk and a holed square. */
    TrimSrfStruct *Disk = TrimSrfNew(UnitSquare(), Loop(Circle(.5, .5, .25)), 1),
                  *Holed = TrimSrfNew(UnitSquare(), Loop(Circle(.5, .5, .25)), 0);
    // The two surfaces are chained into one list, and the volume takes them both as its boundary.
    Disk->Pnext = Holed;
    IPObjectStruct *VMdl = IPGenVMODELObject(VMdlVModelNew(VMdlVolumeNew(NULL, Disk)));
    TrimCapture Cap;
    IGGlblDrawSurfacePoly = 1;
    IGDrawVModel(VMdl);
    ASSERT_EQ(Cap.Drawn().size(), 1u);
    /* Disk and hole together cover the square once. */
    EXPECT_NEAR(Measure(Cap.Drawn()[0]->U.Pl).Area, 1.0, 1e-12);
    IPFreeObject(VMdl);

    /* A volume given by its trivariate alone, the unit cube: six unit faces. */
    TrivTVStruct *Cube = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 2; k++)
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) {
                // Each corner's coordinates are its own indices, with i running fastest, then j,
                // then k; order 2 in each direction joins them linearly into the unit cube.
                Cube->Points[1][i + 2 * j + 4 * k] = i;
                Cube->Points[2][i + 2 * j + 4 * k] = j;
                Cube->Points[3][i + 2 * j + 4 * k] = k;
            }
    VMdl = IPGenVMODELObject(VMdlVModelNew(VMdlVolumeNew(Cube, NULL)));
    IPObjectStruct *Polys = IGDrawVModelGenPolygons(VMdl);
    ASSERT_NE(Polys, nullptr);
    EXPECT_NEAR(Measure(Polys->U.Pl).Area, 6.0, 1e-9);
    IPFreeObject(VMdl);
}

} // namespace

/* A trimmed face's orientation mark stands inside its trimmed region: at  */
/* the domain centre when it is kept, beside the hole when it is cut away. */
TEST(DrawTrimmed, OrientationMarksStandOnTheKeptRegion)
{
    struct Case {
        TrimCrvStruct *Loops;
        bool TopLevel;
        bool AtCentre;
    } Cases[] = {
        {Loop(Circle(.5, .5, .3)), true, true}, /* A disk keeps its centre. */
        {Loop(Circle(.5, .5, .3)), false, false}, /* The square around a hole. */
    };
    const VrnRType OldSize = IGGlblNormalSize;
    // The length of the mark, checked at the end as the height of its tip above its foot.
    IGGlblNormalSize = 0.5;
    for (const Case &K : Cases) {
        IPObjectStruct *Face = IPGenTRIMSRFObject(TrimSrfNew(UnitSquare(), K.Loops, K.TopLevel));
        // Made anew for each case, so the list holds only that case's drawing.
        TrimCapture Cap;
        IGGlblDrawSurfaceWire = IGGlblDrawSurfaceOrient = 1;
        IGDrawTrimSrf(Face);
        ASSERT_EQ(Cap.Drawn().size(), 1u);
        const IPObjectStruct *L = Cap.Drawn()[0];
        // The isolines come first and the orientation marks second.
        ASSERT_EQ(IPListObjectLength(L), 2);
        const IPObjectStruct *Marks = IPListObjectGet(L, 1);
        ASSERT_EQ(IPPolyListLen(Marks->U.Pl), 1);
        // A mark is a two-point polyline from its foot on the surface to its tip along the normal.
        const IPVertexStruct *Foot = Marks->U.Pl->PVertex, *Tip = Foot->Pnext;
        ASSERT_NE(Tip, nullptr);
        double r = std::hypot(Foot->Coord[0] - .5, Foot->Coord[1] - .5);
        if (K.AtCentre)
            EXPECT_NEAR(r, 0.0, 1e-9);
        else {
            EXPECT_GT(r, 0.3);
            // The larger of the two offsets stays under 0.5 just inside the square; the distance r
            // could not tell, as it reaches about 0.707 at the corners.
            EXPECT_LT(std::max(std::fabs(Foot->Coord[0] - .5), std::fabs(Foot->Coord[1] - .5)), 0.5);
        }
        /* Su x Sv of the plane points up. */
        EXPECT_NEAR(Tip->Coord[0], Foot->Coord[0], 1e-9);
        EXPECT_NEAR(Tip->Coord[1], Foot->Coord[1], 1e-9);
        EXPECT_NEAR(Tip->Coord[2] - Foot->Coord[2], 0.5, 1e-9);
        IPFreeObject(Face);
    }
    IGGlblNormalSize = OldSize;
}
