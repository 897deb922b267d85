/* Shared vertices, selected polygons, and the grid planes' reflections and */
/* shadows, drawn in a real view and read back.                             */
#include <cstring>

#include "GrClusterCull.h"
#include "GrTessellate.h"
#include "GrVertexShare.h"
#include "ViewTestFixture.h"
#include "vorn/attribut.h"
#include "vorn/mat_lib.h"

namespace {

/* The builder's elements drawn from their own vertex copies, one per index. */
void UnshareElements(OglCacheBuilder &B)
{
    for (auto &S : B.ElementSources) {
        if (!S->UsesSharedVertices || S->Indices.empty())
            continue;
        S->Vertices.clear();
        for (uint32_t k : S->Indices)
            S->Vertices.push_back(B.SharedVertices.at(k));
        S->Indices.clear();
        S->UsesSharedVertices = false;
    }
}

bool IsBackground(const unsigned char *p)
{
    return std::abs(p[0] - 20) < 3 && std::abs(p[1] - 40) < 3 && std::abs(p[2] - 60) < 3;
}

bool IsBlack(const unsigned char *p)
{
    return p[0] < 6 && p[1] < 6 && p[2] < 6;
}

} /* namespace */

/* The sphere's faces are culled by clusters as well: from both cameras, */
/* some clusters are left out, and the picture is the one that own vertex  */
/* copies (no indices, no clusters) give.                                   */
TEST_F(ViewTest, SharedVerticesOfASmoothSphereDrawTheSamePixelsAsOwnCopies)
{
    const int Nu = 48, Nv = 24;
    VrnDspDbObjectLightClass *L = DirectionalLight(1, 1, 2, 255, 255, 255);
    Scene.Lights = {L};
    float Slant[3] = {3, -4, 8}, Origin[3] = {0, 0, 0};
    View->Camera->SetLookAt(Slant, Origin, 0, 1, 0);
    for (int Persp = 0; Persp < 2; Persp++) {
        View->WinProps.Persp.Value = Persp;
        VrnDspDbObjectClass *S = MakeNode(MakeSphere(1.0, Nu, Nv));
        S->CurrentProps.Shading.Value = 3;
        S->CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct{250, 200, 100, 255, 1};
        S->CurrentProps.DrwWrfrm.Value = 1; /* Segments over the shared vertices too. */
        S->CurrentProps.WireClr.Value = VrnDspRGBAColourStruct{0, 0, 255, 255, 1};
        Scene.Nodes = {S};
        Draw();
        std::vector<unsigned char> Shared = Px;
        auto *C = dynamic_cast<Ogl1RenderingCache *>(S->RenderCache);
        ASSERT_NE(C, nullptr);
        /* Every grid point once: Nu columns (the seam closes) by Nv + 1 rows. */
        EXPECT_EQ(C->Builder.SharedVertices.size(), static_cast<size_t>(Nu * (Nv + 1)));
        EXPECT_LT(C->Builder.SharedVertices.size() * 5, static_cast<size_t>(3 * 2 * Nu * Nv));
        auto *Faces = static_cast<Ogl1RenderingCacheElement *>(C->Elements.at(0).get());
        ASSERT_EQ(Faces->DrawState.Kind, 0);
        Matrix4f Clip = MultiplyMatrices(View->ComputeProjectionMatrix(), View->ComputeViewMatrix());
        size_t Culled = 0;
        for (const OglTriangleCluster &K : Faces->Clusters)
            Culled += ClusterIsCulled(K, Clip, true, true);
        EXPECT_GT(Faces->Clusters.size(), 1u);
        EXPECT_GT(Culled, 0u) << "perspective " << Persp;
        int Covered = 0;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                Covered += !IsBackground(At(x, y));
        EXPECT_GT(Covered, W * H / 16) << "the sphere shows";

        UnshareElements(C->Builder);
        C->Sync(OGL_USAGE_DYNAMIC); /* The next, unchanged frame draws these. */
        Draw();
        EXPECT_TRUE(Faces->Clusters.empty());
        EXPECT_TRUE(Px == Shared) << "own vertex copies draw other pixels, perspective " << Persp;
        delete S;
    }
    delete L;
}

/* Two red quads side by side; a pick record names one polygon. The picked */
/* polygon is drawn over the scene whatever the highlight switch says; with */
/* the switch on the whole selected node takes the selection colour too.    */
TEST_F(ViewTest, SelectedPolygonIsDrawnInTheSelectionColour)
{
    VrnDspConfigPropsStruct Cfg;
    VrnDspConfigPropsInit(&Cfg);
    Cfg.Slct1 = VrnDspRGBAStruct{10, 220, 30, 255, 1};
    Cfg.HgltSelection = 0;
    Renderer.SetConfig(&Cfg);
    VrnDspDbObjectClass *Quads =
        MakeNode(MakePolyObject("quads", {{{-1.5, -1, 0}, {-0.1, -1, 0}, {-0.1, 1, 0}, {-1.5, 1, 0}},
                                          {{0.1, -1, 0}, {1.5, -1, 0}, {1.5, 1, 0}, {0.1, 1, 0}}}));
    Quads->CurrentProps.Shading.Value = 0;
    Quads->CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct{255, 0, 0, 255, 1};
    /* An open polyline: (-1, -1.5) to (1, -1.5) to (1, 1.5), moved up by 0.2. */
    VrnDspDbObjectClass *Line = MakeNode(
        MakePolyObject("line", {{{-1, -1.5, 0.5}, {1, -1.5, 0.5}, {1, 1.5, 0.5}}}, IP_OBJ_POLYLINE_KIND, false));
    Line->CurrentProps.Shading.Value = 0;
    Line->CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct{255, 0, 0, 255, 1};
    VrnMatType Up;
    MatGenMatTrans(0, 0.2, 0, Up);
    Line->SetMatrix(Up, false);
    VrnDspSelectionListStruct Picks(0);
    VrnDspSelectionRecordStruct Rec;
    VrnDspSelectionRecordInit(&Rec);
    Rec.Node = Quads;
    Rec.SubElement = Quads->Obj->U.Pl->Pnext; /* The right quad. */
    Picks.AddRecord(&Rec);
    Scene.Nodes = {Quads};
    Scene.Picks = &Picks;
    Draw();
    const unsigned char *Right = AtWorld(0.8f, 0.3f, 0), *Left = AtWorld(-0.8f, 0.3f, 0);
    EXPECT_TRUE(Right[0] < 30 && Right[1] > 200 && Right[2] < 50) << int(Right[0]) << "," << int(Right[1]);
    EXPECT_TRUE(Left[0] > 240 && Left[1] < 10) << "the other polygon keeps its colour";
    EXPECT_EQ(Quads->SelectionState, 0);
    Cfg.HgltSelection = 1;
    Draw();
    Left = AtWorld(-0.8f, 0.3f, 0);
    EXPECT_TRUE(Left[0] < 30 && Left[1] > 200) << "the selected node is drawn in Slct1";
    Cfg.HgltSelection = 0;

    /* Not drawn solid: the polygon's closed outline only. */
    Quads->CurrentProps.DrwSolid.Value = 0;
    Quads->GetSetLstNeedsUpd(1);
    Draw();
    const float Bottom[3] = {0.8f, -1, 0}, Closing[3] = {0.1f, 0.3f, 0};
    EXPECT_TRUE(ColourNear(Bottom, 10, 220, 30));
    EXPECT_TRUE(ColourNear(Closing, 10, 220, 30));
    EXPECT_TRUE(IsBackground(AtWorld(0.8f, 0.3f, 0)));

    /* A polyline's polygon: an open strip, at the node's matrix. */
    Picks.Clear();
    Rec.Node = Line;
    Rec.SubElement = Line->Obj->U.Pl;
    Picks.AddRecord(&Rec);
    Scene.Nodes = {Line};
    Draw();
    const float First[3] = {0, -1.3f, 0.5f}, Second[3] = {1, 0.2f, 0.5f}, Unmoved[3] = {0, -1.5f, 0.5f};
    EXPECT_TRUE(ColourNear(First, 10, 220, 30));
    EXPECT_TRUE(ColourNear(Second, 10, 220, 30));
    EXPECT_FALSE(ColourNear(Unmoved, 10, 220, 30));
    EXPECT_TRUE(IsBackground(AtWorld(0, 0.2f, 0.5f))) << "the strip is not closed";
    Picks.Clear();
    Scene.Picks = nullptr;
    Renderer.SetConfig(nullptr);
    delete Quads;
    delete Line;
}

/* The edges of flat facets drawn alone share one vertex per point (their  */
/* normals are not drawn), where each facet had its own vertices with its  */
/* normal: the picture is the one those vertices give. A height field of  */
/* triangles seen at a slant, so that edges cross and hide one another.   */
TEST_P(RenderersViewTest, EdgesOfFlatFacetsOnOneVertexPerPointDrawThePixelsOfEachFacetsOwnVertices)
{
    const int Nu = 12, Nv = 9;
    std::vector<PointList> Tris;
    auto Height = [](int i, int j) { return 0.3 * std::sin(0.9 * i) * std::cos(0.7 * j); };
    for (int i = 0; i < Nu; i++)
        for (int j = 0; j < Nv; j++) {
            auto P = [&](int a, int b) { return std::vector<double>{0.25 * a - 1.5, 0.25 * b - 1.1, Height(a, b)}; };
            Tris.push_back({P(i, j), P(i + 1, j), P(i + 1, j + 1)});
            Tris.push_back({P(i, j), P(i + 1, j + 1), P(i, j + 1)});
        }
    VrnDspDbObjectClass *N = MakeNode(MakePolyObject("field", Tris));
    N->CurrentProps.Shading.Value = 3;
    N->CurrentProps.DrwSolid.Value = 0;
    N->CurrentProps.DrwWrfrm.Value = 1;
    N->CurrentProps.WireClr.Value = VrnDspRGBAColourStruct{255, 230, 40, 255, 1};
    Scene.Nodes = {N};
    float Eye[3] = {1, -3, 2.5}, Origin[3] = {0, 0, 0};
    View->Camera->SetLookAt(Eye, Origin, 0, 0, 1);
    Draw();
    const std::vector<unsigned char> Shared = Px;

    /* The cache as each facet's own vertices made it: merged with their */
    /* normals, the edges indexing them.                                  */
    OglCacheBuilder Own;
    BuildObjectCache(Own, N, OglGridParams());
    EXPECT_EQ(Own.SharedVertices.size(), static_cast<size_t>((Nu + 1) * (Nv + 1)));
    ASSERT_EQ(Own.ElementSources.size(), 1u);
    OglCacheArrays A;
    ASSERT_TRUE(PolygonsToCacheArrays(N->Obj, A));
    std::vector<uint32_t> Edges = SegmentIndices(A, true, false);
    Own.SharedVertices.clear();
    RemapIndices(Edges, AppendSharedVertices(std::move(A.Vertices), Own.SharedVertices));
    EXPECT_GT(Own.SharedVertices.size(), 4 * static_cast<size_t>((Nu + 1) * (Nv + 1)));
    Own.ElementSources[0]->Indices = std::move(Edges);
    OptimizeSharedVertexOrder(Own);
    auto *Cache = dynamic_cast<OglRenderingCacheBase *>(N->RenderCache);
    ASSERT_NE(Cache, nullptr);
    Cache->DetachFromBuilder();
    Cache->Builder = std::move(Own);
    Cache->Sync(OGL_USAGE_DYNAMIC); /* The next, unchanged frame draws these. */
    Draw();
    int Edge = 0;
    for (size_t i = 0; i + 2 < Px.size(); i += 3)
        Edge += Px[i] > 200 && Px[i + 1] > 180 && Px[i + 2] < 100;
    EXPECT_GT(Edge, 500) << "the edges show";
    EXPECT_TRUE(Px == Shared) << "the facets' own vertices draw other pixels";
    delete N;
}

/* An unlit box of half size 0.3 whose bottom face is blue and the others   */
/* red, moved to height Z by its node matrix, over a fully transparent XY    */
/* grid plane through z = 0, seen from above at a slant.                     */
class MirrorViewTest : public RenderersViewTest {
protected:
    VrnDspGridShadowPropsStruct Rec;
    VrnDspDbObjectClass *Box = nullptr;
    void SetUp() override
    {
        RenderersViewTest::SetUp();
        VrnDspGridShadowPropsInit(&Rec);
        Rec.Relative = 0;
        Rec.FixedSize = 1;
        Rec.PlaneSize = 3.0;
        Rec.Transparency = 1.0;
        Rec.TransStep = 10.0; /* Only the two centre lines. */
        Rec.PlaneOn[0] = 1;
        Rec.PlaneOn[1] = Rec.PlaneOn[2] = 0;
        Scene.Grid = &Rec;
        IPObjectStruct *Obj = MakePolyObject("box", CubeFaces(0.3));
        int Face = 0;
        for (IPPolygonStruct *Pl = Obj->U.Pl; Pl != nullptr; Pl = Pl->Pnext, Face++)
            if (Face == 1)
                AttrIDSetRGBColor(&Pl->Attr, 0, 0, 255);
            else
                AttrIDSetRGBColor(&Pl->Attr, 255, 0, 0);
        Box = MakeNode(Obj);
        Box->CurrentProps.Shading.Value = 0;
        Scene.Nodes = {Box};
        float Eye[3] = {0, -8, 6}, Origin[3] = {0, 0, 0};
        View->Camera->SetLookAt(Eye, Origin, 0, 0, 1);
        View->SetSize(240, 240);
        Frame->SetClientSize(240, 240);
        Pump();
    }
    void TearDown() override
    {
        delete Box;
        RenderersViewTest::TearDown();
    }
    void MoveBoxTo(double z)
    {
        VrnMatType M;
        MatGenMatTrans(0, 0, z, M);
        Box->SetMatrix(M, false);
    }
};

TEST_P(MirrorViewTest, ReflectionShowsTheBoxMirroredBelowThePlane)
{
    MoveBoxTo(0.6);
    /* The mirror image's front (y = -0.3, red) and its top, the real bottom */
    /* face (blue), which faces the camera only with the winding reversed.   */
    const float Front[3] = {0.15f, -0.3f, -0.6f}, Top[3] = {0.15f, 0.0f, -0.3f};
    Draw();
    EXPECT_TRUE(IsBackground(AtWorld(Front[0], Front[1], Front[2])));
    const unsigned char *Real = AtWorld(0.15f, -0.3f, 0.6f);
    EXPECT_TRUE(Real[0] > 240 && Real[2] < 10) << "the box itself";

    Box->CurrentProps.DrwRflctn.Value = 1;
    Draw();
    const unsigned char *f = AtWorld(Front[0], Front[1], Front[2]), *t = AtWorld(Top[0], Top[1], Top[2]);
    EXPECT_TRUE(f[0] > 240 && f[1] < 10 && f[2] < 10) << int(f[0]) << "," << int(f[1]) << "," << int(f[2]);
    EXPECT_TRUE(t[2] > 240 && t[0] < 10) << int(t[0]) << "," << int(t[1]) << "," << int(t[2]);
    Real = AtWorld(0.15f, -0.3f, 0.6f);
    EXPECT_TRUE(Real[0] > 240 && Real[2] < 10);

    /* Only where the plane is: a smaller plane cuts the image off. */
    Rec.PlaneSize = 0.5;
    Draw();
    EXPECT_TRUE(IsBackground(AtWorld(Front[0], Front[1], Front[2])));
    /* A disabled plane takes no reflection. */
    Rec.PlaneSize = 3.0;
    Rec.PlaneOn[0] = 0;
    Draw();
    EXPECT_TRUE(IsBackground(AtWorld(Front[0], Front[1], Front[2])));
}

TEST_P(MirrorViewTest, ShadowsFallOnThePlaneOnlyFromLightsOnTheBoxSide)
{
    Box->CurrentProps.DrwShdw.Value = 1;
    VrnDspDbObjectLightClass *Above = DirectionalLight(0, 0, 5, 255, 255, 255),
                             *Below = DirectionalLight(0, 0, -5, 255, 255, 255);
    Above->Props.Position[3] = Below->Props.Position[3] = 1.0;
    /* On the plane under the box, visible below the box's front edge. */
    const float Under[3] = {0.15f, -0.25f, 0};
    struct {
        double z;
        bool FromLights;
        std::vector<VrnDspDbObjectClass *> Lights;
        bool Shadow;
    } Cases[] = {
        {0.6, false, {Above}, true}, /* Flattened straight down. */
        {0.6, false, {}, false}, /* No light: no shadow. */
        {-0.6, false, {Above}, true}, /* Flattening tests no side. */
        {0.6, true, {Above}, true},   {-0.6, true, {Above}, false}, /* The box beyond the plane. */
        {0.6, true, {Below}, false},  {0.6, true, {Below, Above}, true},
    };
    for (auto &c : Cases) {
        MoveBoxTo(c.z);
        Rec.LightShadows = c.FromLights;
        Scene.Lights = c.Lights;
        Draw();
        const unsigned char *p = AtWorld(Under[0], Under[1], Under[2]);
        EXPECT_EQ(IsBlack(p), c.Shadow) << "z " << c.z << " lights flag " << c.FromLights << " lights "
                                        << c.Lights.size() << ": " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    }
    /* Off the plane's rectangle nothing is darkened. */
    MoveBoxTo(0.6);
    Rec.LightShadows = 0;
    Rec.PlaneSize = 0.1;
    Scene.Lights = {Above};
    Draw();
    EXPECT_FALSE(IsBlack(AtWorld(Under[0], Under[1], Under[2])));
    delete Above;
    delete Below;
}

/* Silhouettes only (no faces) of the box at z = 0.6, seen from (0, -8, 6):  */
/* the outline of its top and front faces, from the top's back edge (y 0.3, */
/* z 0.9) down to the front's bottom edge (y -0.3, z 0.3). Mirroring that   */
/* outline would give a short band, between the images of those edges at    */
/* z -0.9 and z -0.3; the reflection instead shows the outline the mirrored */
/* camera sees, the image's front and top faces, whose side edges reach     */
/* down to z -0.9 at the front (y -0.3).                                    */
TEST_P(MirrorViewTest, SilhouettesAreReflectedAsTheMirroredCameraSeesThem)
{
    MoveBoxTo(0.6);
    Box->CurrentProps.DrwFFace.Value = 0;
    Box->CurrentProps.DrwSilh.Value = 1;
    Box->CurrentProps.SilhClr.Value = VrnDspRGBAColourStruct{255, 255, 0, 255, 1};
    Box->CurrentProps.DrwRflctn.Value = 1;
    Draw();
    const float RealBack[3] = {0.15f, 0.3f, 0.9f}, MirroredViewSide[3] = {-0.3f, -0.3f, -0.75f},
                ReflectedRealBack[3] = {0.15f, 0.3f, -0.9f};
    EXPECT_TRUE(ColourNear(RealBack, 255, 255, 0)) << "the silhouette itself";
    EXPECT_TRUE(ColourNear(MirroredViewSide, 255, 255, 0)) << "the mirrored view's silhouette, reflected";
    EXPECT_FALSE(ColourNear(ReflectedRealBack, 255, 255, 0)) << "the real silhouette is never reflected";
}

INSTANTIATE_FOR_BOTH_RENDERERS(MirrorViewTest);
