/* Tessellation into cache tables and the cache policy, without OpenGL.    */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "GrRenderer.h"
#include "GrTessellate.h"
#include "RenderTestSupport.h"
#include "VrnDspDbObjectLight.h"
#include "vorn/attribut.h"
#include "vorn/cagd_prim.h"
#include "vorn/ig_lib.h"
#include "vorn/mat_lib.h"

using namespace gr;

namespace {

float Dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void TriangleNormal(const OglVertex &a, const OglVertex &b, const OglVertex &c, float n[3])
{
    float u[3], v[3];
    for (int i = 0; i < 3; i++) {
        u[i] = b.Position[i] - a.Position[i];
        v[i] = c.Position[i] - a.Position[i];
    }
    n[0] = u[1] * v[2] - u[2] * v[1];
    n[1] = u[2] * v[0] - u[0] * v[2];
    n[2] = u[0] * v[1] - u[1] * v[0];
}

struct BuiltNode {
    VrnDspDbObjectClass *Node;
    OglCacheBuilder B;
    explicit BuiltNode(IPObjectStruct *Obj, int Shading = 3, bool Reverse = false) : Node(MakeNode(Obj))
    {
        Node -> CurrentProps.Shading.Value = Shading;
        Node -> CurrentProps.RvrsNrml.Value = Reverse;
        BuildObjectCache(B, Node, OglGridParams());
    }
    ~BuiltNode() { delete Node; }
};

}   /* namespace */

TEST(RenderCache, FlatShadedCubeBecomes24VerticesWithOutwardFaceNormals)
{
    BuiltNode C(MakePolyObject("cube", CubeFaces(1.0)), 2);
    ASSERT_EQ(C.B.SharedVertices.size(), 24u);
    EXPECT_EQ(C.B.PolygonCount, 6);
    ASSERT_EQ(C.B.ElementSources.size(), 1u);
    const OglCacheElementSource &Faces = *C.B.ElementSources[0];
    EXPECT_TRUE(Faces.UsesSharedVertices);
    EXPECT_TRUE(Faces.Vertices.empty());
    EXPECT_EQ(Faces.PrimitiveMode, OGL_PRIM_TRIANGLES);
    EXPECT_EQ(Faces.IndexCount(), 36);
    EXPECT_EQ(ElementCount(C.B, Faces), 36);
    EXPECT_EQ(Faces.DrawState.Kind, 0);
    EXPECT_TRUE(Faces.DrawState.Culling);
    EXPECT_TRUE(Faces.DrawState.Lighting);
    EXPECT_FALSE(Faces.DrawState.PerVertexColor);   /* No colour attributes anywhere. */
    for (const OglVertex &v : C.B.SharedVertices) {
        EXPECT_NEAR(std::sqrt(Dot(v.Normal, v.Normal)), 1.0, 1e-6);
        /* Flat: the normal is the face's axis, pointing out of the cube. */
        EXPECT_NEAR(Dot(v.Normal, v.Position), 1.0, 1e-6);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(v.Color[i], 1.0f);
    }
    /* Every fan triangle winds counter-clockwise about its outward normal. */
    for (size_t t = 0; t < 36; t += 3) {
        float n[3];
        const auto &V = C.B.SharedVertices;
        TriangleNormal(V[Faces.Indices[t]], V[Faces.Indices[t + 1]], V[Faces.Indices[t + 2]], n);
        EXPECT_GT(Dot(n, V[Faces.Indices[t]].Normal), 0.0f) << "triangle " << t / 3;
    }
}

/* Polygons read without a plane entry get Newell's normal of their vertices, */
/* smooth or flat: the unit cube's vertex normals are its outward face axes. */
TEST(RenderCache, PolygonsWithoutPlanesTakeNewellNormals)
{
    for (int Shading : { 2, 3 }) {
        BuiltNode C(MakePolyObject("cube", CubeFaces(1.0), 0, false), Shading);
        ASSERT_EQ(C.B.SharedVertices.size(), 24u) << "shading " << Shading;
        for (const OglVertex &v : C.B.SharedVertices) {
            EXPECT_NEAR(std::sqrt(Dot(v.Normal, v.Normal)), 1.0, 1e-6) << "shading " << Shading;
            EXPECT_NEAR(Dot(v.Normal, v.Position), 1.0, 1e-6) << "shading " << Shading;
        }
    }
    /* A slanted pentagon in the plane x + y + z = 1, counter-clockwise about  */
    /* (1, 1, 1): its first three vertices are collinear, Newell's sum is not. */
    const PointList Pentagon = { { 1, 0, 0 }, { 0.5, 0.5, 0 }, { 0, 1, 0 }, { 0, 0.5, 0.5 }, { 0, 0, 1 } };
    BuiltNode P(MakePolyObject("pentagon", { Pentagon }, 0, false));
    ASSERT_EQ(P.B.SharedVertices.size(), 5u);
    const float k = static_cast<float>(1.0 / std::sqrt(3.0));
    for (const OglVertex &v : P.B.SharedVertices)
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(v.Normal[i], k, 1e-6);
}

TEST(RenderCache, ReversedNormalsPointInward)
{
    BuiltNode C(MakePolyObject("cube", CubeFaces(1.0)), 2, true);
    ASSERT_EQ(C.B.SharedVertices.size(), 24u);
    for (const OglVertex &v : C.B.SharedVertices)
        EXPECT_NEAR(Dot(v.Normal, v.Position), -1.0, 1e-6);
}

TEST(RenderCache, FiveVertexStripBecomesThreeTrianglesWithTheMiddleReversed)
{
    IPObjectStruct *Strip = MakePolyObject(
        "strip", { { { 0, 0, 0 }, { 0, 1, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 2, 0, 0 } } }, IP_OBJ_POLYSTRIP_KIND);
    VrnDspDbObjectClass *N = MakeNode(Strip);
    OglCacheArrays A;
    BuildCacheArrays(Strip, A, N);
    ASSERT_EQ(A.PolygonCount(), 3);
    EXPECT_EQ(A.VertexCount(), 9);
    EXPECT_EQ(A.Polygons[0].Reversed, 0);
    EXPECT_EQ(A.Polygons[1].Reversed, 1);
    EXPECT_EQ(A.Polygons[2].Reversed, 0);
    std::vector<uint32_t> Idx = FanTriangleIndices(A);
    ASSERT_EQ(Idx.size(), 9u);
    /* After the flip of the odd one all three triangles face one way, the polygon normal's. */
    for (int t = 0; t < 3; t++) {
        float n[3];
        TriangleNormal(A.Vertices[Idx[3 * t]], A.Vertices[Idx[3 * t + 1]], A.Vertices[Idx[3 * t + 2]], n);
        EXPECT_GT(Dot(n, A.Polygons[t].Normal), 0.0f) << t;
        EXPECT_NEAR(std::fabs(A.Polygons[t].Normal[2]), 1.0, 1e-6) << t;
        EXPECT_EQ(A.Polygons[t].Normal[2], A.Polygons[0].Normal[2]) << t;
    }
    delete N;
}

TEST(RenderCache, PointListGivesEightMarkerVerticesPerPoint)
{
    std::vector<PointList> Pts(1);
    for (int i = 0; i < 10; i++)
        Pts[0].push_back({ double(i), 0, 0 });
    BuiltNode C(MakePolyObject("pts", Pts, IP_OBJ_POINTLIST_KIND));
    ASSERT_EQ(C.B.ElementSources.size(), 1u);
    const OglCacheElementSource &E = *C.B.ElementSources[0];
    EXPECT_EQ(E.PrimitiveMode, OGL_PRIM_LINES);
    EXPECT_EQ(E.IndexCount(), 0);
    EXPECT_EQ(ElementCount(C.B, E), 80);    /* 40 segments. */
    /* Each marker's segments are centred on its point. */
    const auto &V = C.B.SharedVertices;
    for (size_t k = 0; k < 80; k += 2)
        EXPECT_NEAR((V[k].Position[0] + V[k + 1].Position[0]) / 2, float(k / 8), 1e-6);
}

/* Points, control points and vectors: one kind-0 line element of a marker  */
/* (four segments centred on the point, half-length RelPtSize x 473 along    */
/* (+-1, +-1, 1)), a vector's line from the origin to its tip after it.      */
TEST(RenderCache, PointsAndVectorsBecomeMarkersAtTheirPoints)
{
    const CagdRType Rational[4] = { 2, 2, 4, 6 };      /* P3: (1, 2, 3) after the division. */
    struct { IPObjectStruct *Obj; float x, y, z; size_t Count; } Cases[] = {
        { IPGenPTObject(1, 2, 3), 1, 2, 3, 8 },
        { IPGenCTLPTObject(CAGD_PT_P3_TYPE, Rational), 1, 2, 3, 8 },
        { IPGenVECObject(1, 2, 3), 1, 2, 3, 10 },
    };
    for (auto &C : Cases) {
        AttrIDSetRealAttrib(&C.Obj -> AttrList, 473, 2.0);
        VrnDspDbObjectClass *N = MakeNode(C.Obj);
        N -> CurrentProps.RelPtSize.Value = 0.25;
        OglCacheBuilder B;
        BuildObjectCache(B, N, OglGridParams());
        ASSERT_EQ(B.ElementSources.size(), 1u) << "type " << C.Obj -> ObjType;
        const OglCacheElementSource &E = *B.ElementSources[0];
        EXPECT_EQ(E.DrawState.Kind, 0);
        EXPECT_EQ(E.PrimitiveMode, OGL_PRIM_LINES);
        ASSERT_EQ(E.Vertices.size(), C.Count);
        const float Centre[3] = { C.x, C.y, C.z };
        for (size_t k = 0; k < 8; k += 2)
            for (int i = 0; i < 3; i++) {
                EXPECT_NEAR((E.Vertices[k].Position[i] + E.Vertices[k + 1].Position[i]) / 2, Centre[i], 1e-6);
                EXPECT_NEAR(std::fabs(E.Vertices[k + 1].Position[i] - E.Vertices[k].Position[i]), 1.0, 1e-6);
            }
        if (C.Count == 10)
            for (int i = 0; i < 3; i++) {
                EXPECT_EQ(E.Vertices[8].Position[i], 0.0f);
                EXPECT_EQ(E.Vertices[9].Position[i], Centre[i]);
            }
        delete N;
    }
    /* A point marked hidden (367) draws nothing and is marked seen (168). */
    IPObjectStruct *Hidden = IPGenPTObject(0, 0, 0);
    AttrIDSetIntAttrib(&Hidden -> AttrList, 367, 1);
    BuiltNode H(Hidden);
    EXPECT_TRUE(H.B.ElementSources.empty());
    EXPECT_EQ(AttrIDGetIntAttrib(Hidden -> AttrList, 168), 1);
}

/* A polyline's lines are the object: one kind-0 element (its own colour)    */
/* under the solid switch, the wireframe switch or both, never kind 2.       */
TEST(RenderCache, PolylineLinesTakeTheObjectColourUnderEitherSwitch)
{
    const struct { int Solid, Wire; size_t Elements; } Cases[] = {
        { 1, 0, 1 }, { 0, 1, 1 }, { 1, 1, 1 }, { 0, 0, 0 },
    };
    for (const auto &C : Cases) {
        VrnDspDbObjectClass *N = MakeNode(
            MakePolyObject("line", { { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 } } }, IP_OBJ_POLYLINE_KIND));
        N -> CurrentProps.DrwSolid.Value = C.Solid;
        N -> CurrentProps.DrwWrfrm.Value = C.Wire;
        OglCacheBuilder B;
        BuildObjectCache(B, N, OglGridParams());
        ASSERT_EQ(B.ElementSources.size(), C.Elements) << "solid " << C.Solid << " wire " << C.Wire;
        for (const auto &E : B.ElementSources) {
            EXPECT_EQ(E -> DrawState.Kind, 0);
            EXPECT_EQ(E -> PrimitiveMode, OGL_PRIM_LINES);
            EXPECT_EQ(E -> IndexCount(), 4);     /* Two open segments. */
        }
        delete N;
    }
}

TEST(RenderCache, WireframeSkipsInternalEdgesUnlessAsked)
{
    IPObjectStruct *Sq = MakePolyObject("sq", { { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 } } });
    Sq -> U.Pl -> PVertex -> Pnext -> Tags |= IP_VRTX_INTERNAL_TAG;    /* Edge 1 -> 2. */
    OglCacheArrays A;
    ASSERT_TRUE(PolygonsToCacheArrays(Sq, A));
    EXPECT_EQ(SegmentIndices(A, true, true), (std::vector<uint32_t> { 0, 1, 1, 2, 2, 3, 3, 0 }));
    EXPECT_EQ(SegmentIndices(A, true, false), (std::vector<uint32_t> { 0, 1, 2, 3, 3, 0 }));
    EXPECT_EQ(SegmentIndices(A, false, true), (std::vector<uint32_t> { 0, 1, 1, 2, 2, 3 }));
    IPFreeObject(Sq);
}

TEST(RenderCache, DegenerateAndNonFinitePolygonsAreSkippedWithAWarning)
{
    LogRecorder Log;
    double NaN = std::numeric_limits<double>::quiet_NaN();
    BuiltNode C(MakePolyObject("bad", { { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } },
                                        { { 0, 0, 0 }, { NaN, 0, 0 }, { 0, 1, 0 } },
                                        { { 0, 0, 0 }, { 1, 1, 1 } } }));
    EXPECT_EQ(C.B.PolygonCount, 1);
    EXPECT_EQ(C.B.SharedVertices.size(), 3u);
    for (const OglVertex &v : C.B.SharedVertices)
        for (float x : v.Position)
            EXPECT_TRUE(std::isfinite(x));
    EXPECT_TRUE(Log.Has("Skipped 2 degenerate or non-finite polygon(s) of object \"bad\""));

    BuiltNode AllBad(MakePolyObject("nan", { { { NaN, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } } }));
    EXPECT_TRUE(AllBad.B.ElementSources.empty());
    EXPECT_EQ(AllBad.B.PolygonCount, 0);
}

TEST(RenderCache, EmptyObjectsAreIgnoredWithAStatusLine)
{
    LogRecorder Log;
    OglOneRendererClass R;
    VrnDspDbObjectClass *NoObj = MakeNode(nullptr);
    VrnDspDbObjectClass *EmptyList = MakeNode(IPGenLISTObject(nullptr));
    EXPECT_EQ(R.RenderObjectCache(NoObj, 0), nullptr);
    EXPECT_EQ(R.RenderObjectCache(EmptyList, 0), nullptr);
    EXPECT_TRUE(Log.Has("Request to render an empty object ignored."));
    EXPECT_EQ(NoObj -> RenderCache, nullptr);
    /* A poly object without polygons builds an empty cache, which draws nothing. */
    VrnDspDbObjectClass *NoPolys = MakeNode(IPGenPolyObject("none", nullptr, nullptr));
    OglRenderingCacheBase *Cache = R.RenderObjectCache(NoPolys, 0);
    ASSERT_NE(Cache, nullptr);
    EXPECT_TRUE(Cache -> Elements.empty());
    delete NoObj;
    delete EmptyList;
    delete NoPolys;
}

TEST(RenderCache, SyncMatchesTheElementCountToTheSources)
{
    Ogl1RenderingCache Cache;
    for (int i = 0; i < 5; i++)
        Cache.Builder.Append({ OglVertex {}, OglVertex {} }, {});
    Cache.Sync(OGL_USAGE_DYNAMIC);
    EXPECT_EQ(Cache.Elements.size(), 5u);
    Cache.Builder.Clear();
    Cache.Builder.DrawState.RebuildEveryFrame = true;
    for (int i = 0; i < 2; i++)
        Cache.Builder.Append(std::vector<OglVertex>(6), { 0, 1, 2, 3, 4, 5 });
    Cache.Builder.Append(std::vector<OglVertex>(6), { 0, 1, 6 });   /* Index past the vertices. */
    Cache.Sync(OGL_USAGE_DYNAMIC);
    ASSERT_EQ(Cache.Elements.size(), 3u);
    EXPECT_EQ(static_cast<Ogl1RenderingCacheElement &>(*Cache.Elements[0]).Count, 6);
    EXPECT_EQ(static_cast<Ogl1RenderingCacheElement &>(*Cache.Elements[2]).Count, 0) << "drawn as nothing";
    EXPECT_TRUE(Cache.NeedsRebuild());
}

/* A sphere through the kernel's tessellation: outward normals and winding, */
/* flipped together (once) by RvrsNrml.                                      */
TEST(RenderCache, KernelSphereKeepsOutwardNormalsAndRvrsNrmlFlipsThemOnce)
{
    for (bool Reverse : { false, true }) {
        CagdVType Centre = { 0, 0, 0 };
        IPObjectStruct *S = IPGenSRFObject(CagdPrimSphereSrf(Centre, 1.0, false));
        BuiltNode C(S, 3, Reverse);
        ASSERT_FALSE(C.B.SharedVertices.empty()) << Reverse;
        ASSERT_FALSE(C.B.ElementSources.empty()) << Reverse;
        float Sign = Reverse ? -1.0f : 1.0f;
        for (const OglVertex &v : C.B.SharedVertices)
            EXPECT_GT(Sign * Dot(v.Normal, v.Position), 0.9f) << Reverse;
        const OglCacheElementSource &Faces = *C.B.ElementSources[0];
        ASSERT_EQ(Faces.PrimitiveMode, OGL_PRIM_TRIANGLES);
        const auto &V = C.B.SharedVertices;
        int Agree = 0, Wound = 0;
        for (size_t t = 0; t + 2 < Faces.Indices.size(); t += 3) {
            float n[3];
            TriangleNormal(V[Faces.Indices[t]], V[Faces.Indices[t + 1]], V[Faces.Indices[t + 2]], n);
            if (Dot(n, n) < 1e-12f)
                continue;    /* Collapsed at a pole. */
            Wound++;
            Agree += Dot(n, V[Faces.Indices[t]].Normal) > 0.0f;
        }
        EXPECT_GT(Wound, 0);
        EXPECT_EQ(Agree, Wound) << "front faces wind counter-clockwise about the normal, Reverse " << Reverse;
        EXPECT_GT(C.B.PolygonCount, 0);
    }
}

TEST(RenderCache, NewCacheIsBuiltOnceThenCountsUnchangedFrames)
{
    OglOneRendererClass R;
    VrnDspDbObjectClass *N = MakeNode(MakePolyObject("cube", CubeFaces(1.0)));
    N -> GetSetLstNeedsUpd(0);            /* Even without a pending update. */
    OglRenderingCacheBase *Cache = R.RenderObjectCache(N, 0);
    ASSERT_NE(Cache, nullptr);
    EXPECT_EQ(Cache -> Elements.size(), 1u);
    EXPECT_EQ(Cache -> PolygonCount, 6);
    EXPECT_EQ(Cache -> UnchangedFrames, 0);
    for (int i = 1; i <= 10; i++)
        EXPECT_EQ(R.RenderObjectCache(N, 0) -> UnchangedFrames, i);
    EXPECT_EQ(R.RenderObjectCache(N, 1) -> UnchangedFrames, 0);   /* Forced rebuild. */
    EXPECT_EQ(Cache -> Usage, OGL_USAGE_DYNAMIC);
    delete N;
}

TEST(RenderCache, BoundingBoxGivesTwelveEdgesAndTwelveOutwardTriangles)
{
    IPObjectStruct *Tri = MakePolyObject("tri", { { { -1, 0, 2 }, { 3, 1, 2 }, { 0, 5, -1 } } });
    VrnDspDbObjectClass *N = MakeNode(Tri);
    N -> CurrentProps.DrwBBox.Value = 1;
    N -> CurrentProps.DrwBBWrfrm.Value = 1;
    N -> CurrentProps.DrwBBSolid.Value = 1;
    OglCacheBuilder B;
    BuildObjectCache(B, N, OglGridParams());
    ASSERT_EQ(B.ElementSources.size(), 3u);     /* Faces, box edges, box faces. */
    const OglCacheElementSource &Edges = *B.ElementSources[1], &Faces = *B.ElementSources[2];
    EXPECT_EQ(Edges.DrawState.Kind, 14);
    EXPECT_FALSE(Edges.UsesSharedVertices);
    ASSERT_EQ(Edges.VertexCount(), 8);
    EXPECT_EQ(Edges.IndexCount(), 24);
    EXPECT_EQ(Faces.IndexCount(), 36);
    float Lo[3] = { -1, 0, -1 }, Hi[3] = { 3, 5, 2 }, Mid[3];
    for (int i = 0; i < 3; i++)
        Mid[i] = (Lo[i] + Hi[i]) / 2;
    for (const OglVertex &v : Edges.Vertices)
        for (int i = 0; i < 3; i++)
            EXPECT_TRUE(v.Position[i] == Lo[i] || v.Position[i] == Hi[i]);
    /* Every edge joins corners that differ in exactly one coordinate. */
    for (int e = 0; e < 24; e += 2) {
        const float *a = Edges.Vertices[Edges.Indices[e]].Position, *b = Edges.Vertices[Edges.Indices[e + 1]].Position;
        EXPECT_EQ((a[0] != b[0]) + (a[1] != b[1]) + (a[2] != b[2]), 1);
    }
    /* Every face triangle winds counter-clockwise seen from outside. */
    for (int t = 0; t < 36; t += 3) {
        float n[3], Out[3];
        const auto &V = Faces.Vertices;
        TriangleNormal(V[Faces.Indices[t]], V[Faces.Indices[t + 1]], V[Faces.Indices[t + 2]], n);
        for (int i = 0; i < 3; i++)
            Out[i] = V[Faces.Indices[t]].Position[i] - Mid[i];
        EXPECT_GT(Dot(n, Out), 0.0f) << "triangle " << t / 3;
    }
    delete N;
}

/* Boundary and silhouette lines of the open sphere (caps beyond +-80 degrees */
/* missing): the boundary is the two rims, the silhouette seen along z (the    */
/* kernel's view matrix is the identity here) the equator.                    */
TEST(RenderCache, DerivedCurvesLieOnTheRimsAndTheEquator)
{
    VrnMatType Saved;
    std::memcpy(Saved, IGGlblCrntViewMat, sizeof(VrnMatType));
    MatGenUnitMat(IGGlblCrntViewMat);
    VrnDspDbObjectClass *N = MakeNode(MakeSphere(1.0, 32, 16));
    N -> CurrentProps.DrwBndry.Value = 1;
    N -> CurrentProps.DrwSilh.Value = 1;
    N -> CurrentProps.RelPlnZOff.Value = 0.01;
    OglCacheBuilder B;
    BuildObjectCache(B, N, OglGridParams());
    const double Rim = std::sin(80.0 * M_PI / 180.0);
    int Found = 0;
    for (const auto &E : B.ElementSources) {
        const std::vector<OglVertex> &V = E -> UsesSharedVertices ? B.SharedVertices : E -> Vertices;
        if (E -> DrawState.Kind == 9) {
            Found |= 1;
            EXPECT_EQ(E -> PrimitiveMode, OGL_PRIM_LINES);
            EXPECT_FALSE(E -> DrawState.RebuildEveryFrame);
            ASSERT_FALSE(V.empty());
            for (const OglVertex &v : V)
                EXPECT_NEAR(std::fabs(v.Position[2]), Rim, 1e-5);
        }
        if (E -> DrawState.Kind == 8) {
            Found |= 2;
            EXPECT_TRUE(E -> DrawState.RebuildEveryFrame);       /* Depends on the view. */
            EXPECT_FLOAT_EQ(E -> DrawState.DepthOffset, 0.08f);  /* 8 x RelPlnZOff. */
            ASSERT_FALSE(V.empty());
            for (const OglVertex &v : V)
                EXPECT_NEAR(v.Position[2], 0.0, 1e-5);
        }
    }
    EXPECT_EQ(Found, 3);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_EQ(IGGlblCrntViewMat[i][j], i == j ? 1.0 : 0.0) << "the view matrix is restored";
    std::memcpy(IGGlblCrntViewMat, Saved, sizeof(VrnMatType));
    delete N;
}

/* The display part of a directional light carries a line along the light's */
/* direction, twice its unit length; a positional light has none.            */
TEST(RenderCache, DirectionalLightPartShowsItsDirection)
{
    for (double w : { 0.0, 1.0 }) {
        VrnDspDbObjectLightClass Light(nullptr, false, false);
        Light.Props.Position[0] = 0;
        Light.Props.Position[1] = 3;
        Light.Props.Position[2] = 4;
        Light.Props.Position[3] = w;
        VrnDspDbObjectClass *Part = MakeNode(MakePolyObject("part", CubeFaces(0.1)));
        Part -> Parent = &Light;
        OglCacheBuilder B;
        BuildObjectCache(B, Part, OglGridParams());
        const OglCacheElementSource *Line = nullptr;
        for (const auto &E : B.ElementSources)
            if (E -> PrimitiveMode == OGL_PRIM_LINES && E -> DrawState.Kind == 0)
                Line = E.get();
        if (w == 0.0) {
            ASSERT_NE(Line, nullptr);
            ASSERT_EQ(Line -> VertexCount(), 2);
            EXPECT_FLOAT_EQ(Line -> Vertices[0].Position[2], 0.0f);
            EXPECT_FLOAT_EQ(Line -> Vertices[1].Position[0], 0.0f);
            EXPECT_FLOAT_EQ(Line -> Vertices[1].Position[1], 1.2f);
            EXPECT_FLOAT_EQ(Line -> Vertices[1].Position[2], 1.6f);
        }
        else
            EXPECT_EQ(Line, nullptr);
        Part -> Parent = nullptr;
        delete Part;
    }
}
