/* Tessellation into cache tables and the cache policy, without OpenGL.    */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "GrRenderer.h"
#include "GrTessellate.h"
#include "RenderTestSupport.h"
#include "VrnDspDbObjectLight.h"
#include "vorn/attribut.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_tri_block.h"
#include "vorn/mat_lib.h"
#include "vorn/trng_lib.h"

using namespace gr;

namespace {

float Dot(const float a[3], const float b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Takes the cross product of b - a and c - a without normalising it: it points to the side from
// which a, b, c run counter-clockwise, and its length is twice the triangle's area, so a collapsed
// triangle gives zero. For (0, 0, 0), (1, 0, 0), (0, 1, 0) the result is (0, 0, 1).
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

// Owns a node and the cache built from it. The build runs once, in the constructor, so a property
// changed afterwards through Node shows only in a further BuildObjectCache call; tests that do so
// fill a second builder. The destructor deletes the node.
struct BuiltNode {
    VrnDspDbObjectClass *Node;
    OglCacheBuilder B;
    explicit BuiltNode(IPObjectStruct *Obj, int Shading = 3, bool Reverse = false) : Node(MakeNode(Obj))
    {
        Node->CurrentProps.Shading.Value = Shading;
        Node->CurrentProps.RvrsNrml.Value = Reverse;
        BuildObjectCache(B, Node, OglGridParams());
    }
    ~BuiltNode() { delete Node; }
};

} /* namespace */

// Corners are not merged across faces under flat shading, since each face needs its own normal: 6
// faces x 4 corners give 24 vertices rather than 8. A quad fans into two triangles, so the index
// count is 6 x 2 x 3 = 36 while the polygon count stays 6.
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
    EXPECT_FALSE(Faces.DrawState.PerVertexColor); /* No colour attributes anywhere. */
    // A corner is (+-1, +-1, +-1) and a face axis picks one coordinate of it, so the dot product
    // is 1 for an outward axis. A normal averaged over the three faces at the corner would give
    // sqrt(3), about 1.73, and an inward one -1.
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
    for (int Shading : {2, 3}) {
        BuiltNode C(MakePolyObject("cube", CubeFaces(1.0), 0, false), Shading);
        ASSERT_EQ(C.B.SharedVertices.size(), 24u) << "shading " << Shading;
        for (const OglVertex &v : C.B.SharedVertices) {
            EXPECT_NEAR(std::sqrt(Dot(v.Normal, v.Normal)), 1.0, 1e-6) << "shading " << Shading;
            EXPECT_NEAR(Dot(v.Normal, v.Position), 1.0, 1e-6) << "shading " << Shading;
        }
    }
    /* A slanted pentagon in the plane x + y + z = 1, counter-clockwise about  */
    /* (1, 1, 1): its first three vertices are collinear, Newell's sum is not. */
    const PointList Pentagon = {{1, 0, 0}, {0.5, 0.5, 0}, {0, 1, 0}, {0, 0.5, 0.5}, {0, 0, 1}};
    BuiltNode P(MakePolyObject("pentagon", {Pentagon}, 0, false));
    ASSERT_EQ(P.B.SharedVertices.size(), 5u);
    // The first two edges are both (-0.5, 0.5, 0), so a cross product at that corner would be
    // zero. Summing over all five edges gives (1, 1, 1), and dividing by its length sqrt(3) leaves
    // about 0.577 in every component.
    const float k = static_cast<float>(1.0 / std::sqrt(3.0));
    for (const OglVertex &v : P.B.SharedVertices)
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(v.Normal[i], k, 1e-6);
}

// The normals turn round while the positions stay, so the dot product that is 1 for an outward
// face axis becomes -1.
TEST(RenderCache, ReversedNormalsPointInward)
{
    BuiltNode C(MakePolyObject("cube", CubeFaces(1.0)), 2, true);
    ASSERT_EQ(C.B.SharedVertices.size(), 24u);
    for (const OglVertex &v : C.B.SharedVertices)
        EXPECT_NEAR(Dot(v.Normal, v.Position), -1.0, 1e-6);
}

// A strip of n vertices gives n - 2 triangles over consecutive triples, here (0, 1, 2), (1, 2, 3)
// and (2, 3, 4), with 3 x 3 = 9 unshared vertices. The triples wind alternately: the first has its
// cross product along -z, the second along +z. The odd one is therefore marked Reversed, and its
// indices must come out turned round.
TEST(RenderCache, FiveVertexStripBecomesThreeTrianglesWithTheMiddleReversed)
{
    IPObjectStruct *Strip =
        MakePolyObject("strip", {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}}}, IP_OBJ_POLYSTRIP_KIND);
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
        // Either side of the plane is accepted as the normal's direction; the next check then
        // demands that all three triangles agree on it.
        EXPECT_NEAR(std::fabs(A.Polygons[t].Normal[2]), 1.0, 1e-6) << t;
        EXPECT_EQ(A.Polygons[t].Normal[2], A.Polygons[0].Normal[2]) << t;
    }
    delete N;
}

TEST(RenderCache, PointListGivesEightMarkerVerticesPerPoint)
{
    std::vector<PointList> Pts(1);
    for (int i = 0; i < 10; i++)
        Pts[0].push_back({double(i), 0, 0});
    BuiltNode C(MakePolyObject("pts", Pts, IP_OBJ_POINTLIST_KIND));
    ASSERT_EQ(C.B.ElementSources.size(), 1u);
    const OglCacheElementSource &E = *C.B.ElementSources[0];
    EXPECT_EQ(E.PrimitiveMode, OGL_PRIM_LINES);
    EXPECT_EQ(E.IndexCount(), 0);
    EXPECT_EQ(ElementCount(C.B, E), 80); /* 40 segments. */
    /* Each marker's segments are centred on its point. */
    const auto &V = C.B.SharedVertices;
    // k / 8 is an integer division giving the point a marker belongs to: vertices 0 to 7 belong to
    // point 0, 8 to 15 to point 1, and point i lies at x = i.
    for (size_t k = 0; k < 80; k += 2)
        EXPECT_NEAR((V[k].Position[0] + V[k + 1].Position[0]) / 2, float(k / 8), 1e-6);
}

/* Points, control points and vectors: one kind-0 line element of a marker  */
/* (four segments centred on the point, half-length RelPtSize x 473 along    */
/* (+-1, +-1, 1)), a vector's line from the origin to its tip after it.      */
TEST(RenderCache, PointsAndVectorsBecomeMarkersAtTheirPoints)
{
    const CagdRType Rational[4] = {2, 2, 4, 6}; /* P3: (1, 2, 3) after the division. */
    struct {
        IPObjectStruct *Obj;
        float x, y, z;
        size_t Count;
    } Cases[] = {
        {IPGenPTObject(1, 2, 3), 1, 2, 3, 8},
        {IPGenCTLPTObject(CAGD_PT_P3_TYPE, Rational), 1, 2, 3, 8},
        {IPGenVECObject(1, 2, 3), 1, 2, 3, 10},
    };
    for (auto &C : Cases) {
        AttrIDSetRealAttrib(&C.Obj->AttrList, 473, 2.0);
        VrnDspDbObjectClass *N = MakeNode(C.Obj);
        // Multiplied by the attribute's 2.0 this gives a half-length of 0.5, so the ends of each
        // marker segment lie 1.0 apart in every coordinate, which the fabs check below expects for
        // all three object types.
        N->CurrentProps.RelPtSize.Value = 0.25;
        OglCacheBuilder B;
        BuildObjectCache(B, N, OglGridParams());
        ASSERT_EQ(B.ElementSources.size(), 1u) << "type " << C.Obj->ObjType;
        const OglCacheElementSource &E = *B.ElementSources[0];
        EXPECT_EQ(E.DrawState.Kind, 0);
        EXPECT_EQ(E.PrimitiveMode, OGL_PRIM_LINES);
        ASSERT_EQ(E.Vertices.size(), C.Count);
        const float Centre[3] = {C.x, C.y, C.z};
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
    // Set before the BuiltNode exists, as its constructor runs the build; the build in turn writes
    // attribute 168 to the same object.
    AttrIDSetIntAttrib(&Hidden->AttrList, 367, 1);
    BuiltNode H(Hidden);
    EXPECT_TRUE(H.B.ElementSources.empty());
    EXPECT_EQ(AttrIDGetIntAttrib(Hidden->AttrList, 168), 1);
}

/* A polyline's lines are the object: one kind-0 element (its own colour)    */
/* under the solid switch, the wireframe switch or both, never kind 2.       */
TEST(RenderCache, PolylineLinesTakeTheObjectColourUnderEitherSwitch)
{
    const struct {
        int Solid, Wire;
        size_t Elements;
    } Cases[] = {
        {1, 0, 1},
        {0, 1, 1},
        {1, 1, 1},
        {0, 0, 0},
    };
    // With both switches on, the lines must still come out once: a second element for the
    // wireframe would draw the same segments twice. MakeNode turns the solid switch on, so both
    // are set explicitly in each case.
    for (const auto &C : Cases) {
        VrnDspDbObjectClass *N =
            MakeNode(MakePolyObject("line", {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}}, IP_OBJ_POLYLINE_KIND));
        N->CurrentProps.DrwSolid.Value = C.Solid;
        N->CurrentProps.DrwWrfrm.Value = C.Wire;
        OglCacheBuilder B;
        BuildObjectCache(B, N, OglGridParams());
        ASSERT_EQ(B.ElementSources.size(), C.Elements) << "solid " << C.Solid << " wire " << C.Wire;
        for (const auto &E : B.ElementSources) {
            EXPECT_EQ(E->DrawState.Kind, 0);
            EXPECT_EQ(E->PrimitiveMode, OGL_PRIM_LINES);
            EXPECT_EQ(E->IndexCount(), 4); /* Two open segments. */
        }
        delete N;
    }
}

// The tag on a vertex speaks for the edge that leaves it, so tagging vertex 1 marks the edge 1 ->
// 2. The second argument of SegmentIndices closes the loop with 3 -> 0, the third lets internal
// edges through: true and false leave 0-1, 2-3 and 3-0, while false and true leave 0-1, 1-2 and
// 2-3.
TEST(RenderCache, WireframeSkipsInternalEdgesUnlessAsked)
{
    IPObjectStruct *Sq = MakePolyObject("sq", {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}});
    Sq->U.Pl->PVertex->Pnext->Tags |= IP_VRTX_INTERNAL_TAG; /* Edge 1 -> 2. */
    OglCacheArrays A;
    ASSERT_TRUE(PolygonsToCacheArrays(Sq, A));
    EXPECT_EQ(SegmentIndices(A, true, true), (std::vector<uint32_t>{0, 1, 1, 2, 2, 3, 3, 0}));
    EXPECT_EQ(SegmentIndices(A, true, false), (std::vector<uint32_t>{0, 1, 2, 3, 3, 0}));
    EXPECT_EQ(SegmentIndices(A, false, true), (std::vector<uint32_t>{0, 1, 1, 2, 2, 3}));
    IPFreeObject(Sq);
}

// Of three polygons the first is sound, the second has a NaN coordinate and the third has only two
// points, too few for a face. Two are dropped and counted in one warning, and the sound one stays
// with its three vertices, so bad input costs only itself.
TEST(RenderCache, DegenerateAndNonFinitePolygonsAreSkippedWithAWarning)
{
    LogRecorder Log;
    double NaN = std::numeric_limits<double>::quiet_NaN();
    BuiltNode C(MakePolyObject(
        "bad", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {NaN, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 1, 1}}}));
    EXPECT_EQ(C.B.PolygonCount, 1);
    EXPECT_EQ(C.B.SharedVertices.size(), 3u);
    for (const OglVertex &v : C.B.SharedVertices)
        for (float x : v.Position)
            EXPECT_TRUE(std::isfinite(x));
    EXPECT_TRUE(Log.Has("Skipped 2 degenerate or non-finite polygon(s) of object \"bad\""));

    // When nothing valid is left, no element at all is made, rather than one with zero vertices.
    BuiltNode AllBad(MakePolyObject("nan", {{{NaN, 0, 0}, {1, 0, 0}, {0, 1, 0}}}));
    EXPECT_TRUE(AllBad.B.ElementSources.empty());
    EXPECT_EQ(AllBad.B.PolygonCount, 0);
}

// Two outcomes are kept apart: a null object or an empty list gives a null result, whereas a
// polygon object without polygons gives a real cache with no elements. Callers must therefore test
// the result for null before they read it.
TEST(RenderCache, EmptyObjectsAreIgnoredWithAStatusLine)
{
    LogRecorder Log;
    OglOneRendererClass R;
    VrnDspDbObjectClass *NoObj = MakeNode(nullptr);
    VrnDspDbObjectClass *EmptyList = MakeNode(IPGenLISTObject(nullptr));
    EXPECT_EQ(R.RenderObjectCache(NoObj, 0), nullptr);
    EXPECT_EQ(R.RenderObjectCache(EmptyList, 0), nullptr);
    EXPECT_TRUE(Log.Has("Request to render an empty object ignored."));
    EXPECT_EQ(NoObj->RenderCache, nullptr);
    /* A poly object without polygons builds an empty cache, which draws nothing. */
    VrnDspDbObjectClass *NoPolys = MakeNode(IPGenPolyObject("none", nullptr, nullptr));
    OglRenderingCacheBase *Cache = R.RenderObjectCache(NoPolys, 0);
    ASSERT_NE(Cache, nullptr);
    EXPECT_TRUE(Cache->Elements.empty());
    delete NoObj;
    delete EmptyList;
    delete NoPolys;
}

// The first Sync makes five elements; the second has only three sources and must drop the surplus,
// or stale elements from the earlier build would remain.
TEST(RenderCache, SyncMatchesTheElementCountToTheSources)
{
    Ogl1RenderingCache Cache;
    for (int i = 0; i < 5; i++)
        Cache.Builder.Append({OglVertex{}, OglVertex{}}, {});
    Cache.Sync(OGL_USAGE_DYNAMIC);
    EXPECT_EQ(Cache.Elements.size(), 5u);
    Cache.Builder.Clear();
    Cache.Builder.DrawState.RebuildEveryFrame = true;
    for (int i = 0; i < 2; i++)
        Cache.Builder.Append(std::vector<OglVertex>(6), {0, 1, 2, 3, 4, 5});
    // Six vertices allow indices 0 to 5. The element keeps its place among the three, so the
    // elements still match the sources one to one, but its Count becomes 0 so that nothing is
    // drawn with index 6.
    Cache.Builder.Append(std::vector<OglVertex>(6), {0, 1, 6}); /* Index past the vertices. */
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
    for (bool Reverse : {false, true}) {
        CagdVType Centre = {0, 0, 0};
        IPObjectStruct *S = IPGenSRFObject(CagdPrimSphereSrf(Centre, 1.0, false));
        BuiltNode C(S, 3, Reverse);
        ASSERT_FALSE(C.B.SharedVertices.empty()) << Reverse;
        ASSERT_FALSE(C.B.ElementSources.empty()) << Reverse;
        // Normals on a unit sphere about the origin equal the positions, so their dot product is
        // near 1, or near -1 when reversed. Multiplying by Sign lets one bound serve both cases;
        // 0.9 leaves room for the approximation of the sphere.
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
            // The squared length of the cross product is compared, so the bound means a length
            // under 1e-6. Such a triangle has no usable winding and counts in neither total.
            if (Dot(n, n) < 1e-12f)
                continue; /* Collapsed at a pole. */
            Wound++;
            Agree += Dot(n, V[Faces.Indices[t]].Normal) > 0.0f;
        }
        // Agree must reach Wound with and without reversal: flipping the normals alone would make
        // the products negative, and flipping them twice would fail the sign check above. Wound
        // must be positive, or the equality would hold as 0 = 0.
        EXPECT_GT(Wound, 0);
        EXPECT_EQ(Agree, Wound) << "front faces wind counter-clockwise about the normal, Reverse " << Reverse;
        EXPECT_GT(C.B.PolygonCount, 0);
    }
}

// A node without a cache is built even though its update flag is cleared first. Each further call
// with 0 reuses the cache and adds one to UnchangedFrames, 1 to 10 here; a call with 1 rebuilds
// and sets the counter back to 0.
TEST(RenderCache, NewCacheIsBuiltOnceThenCountsUnchangedFrames)
{
    OglOneRendererClass R;
    VrnDspDbObjectClass *N = MakeNode(MakePolyObject("cube", CubeFaces(1.0)));
    N->GetSetLstNeedsUpd(0); /* Even without a pending update. */
    OglRenderingCacheBase *Cache = R.RenderObjectCache(N, 0);
    ASSERT_NE(Cache, nullptr);
    EXPECT_EQ(Cache->Elements.size(), 1u);
    EXPECT_EQ(Cache->PolygonCount, 6);
    EXPECT_EQ(Cache->UnchangedFrames, 0);
    for (int i = 1; i <= 10; i++)
        EXPECT_EQ(R.RenderObjectCache(N, 0)->UnchangedFrames, i);
    EXPECT_EQ(R.RenderObjectCache(N, 1)->UnchangedFrames, 0); /* Forced rebuild. */
    // Cache still holds the pointer from the first call, so a rebuild has to refill the existing
    // cache object and not replace it.
    EXPECT_EQ(Cache->Usage, OGL_USAGE_DYNAMIC);
    delete N;
}

// The triangle's coordinates span -1 to 3, 0 to 5 and -1 to 2, so the box has its centre at (1,
// 2.5, 0.5) and three different side lengths. Its 8 corners are shared through indices: 12 edges x
// 2 = 24 and 6 faces x 2 triangles x 3 = 36.
TEST(RenderCache, BoundingBoxGivesTwelveEdgesAndTwelveOutwardTriangles)
{
    IPObjectStruct *Tri = MakePolyObject("tri", {{{-1, 0, 2}, {3, 1, 2}, {0, 5, -1}}});
    VrnDspDbObjectClass *N = MakeNode(Tri);
    N->CurrentProps.DrwBBox.Value = 1;
    N->CurrentProps.DrwBBWrfrm.Value = 1;
    N->CurrentProps.DrwBBSolid.Value = 1;
    OglCacheBuilder B;
    BuildObjectCache(B, N, OglGridParams());
    ASSERT_EQ(B.ElementSources.size(), 3u); /* Faces, box edges, box faces. */
    const OglCacheElementSource &Edges = *B.ElementSources[1], &Faces = *B.ElementSources[2];
    EXPECT_EQ(Edges.DrawState.Kind, 14);
    EXPECT_FALSE(Edges.UsesSharedVertices);
    ASSERT_EQ(Edges.VertexCount(), 8);
    EXPECT_EQ(Edges.IndexCount(), 24);
    EXPECT_EQ(Faces.IndexCount(), 36);
    float Lo[3] = {-1, 0, -1}, Hi[3] = {3, 5, 2}, Mid[3];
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
        // The vector from the centre to a corner of a face has a positive share along that face's
        // outward normal, since the centre lies inside the box. An inward winding would make the
        // product negative.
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
    // The view matrix is global to the kernel, so its value is saved here and put back at the end;
    // later tests would otherwise see the identity.
    VrnMatType Saved;
    std::memcpy(Saved, IGGlblCrntViewMat, sizeof(VrnMatType));
    MatGenUnitMat(IGGlblCrntViewMat);
    // With 16 rows, row 8 lies at latitude -80 + 160 x 8 / 16 = 0, so a ring of mesh edges runs
    // along the equator. Above it the polygons face towards +z and below it towards -z, which is
    // where the silhouette must appear.
    VrnDspDbObjectClass *N = MakeNode(MakeSphere(1.0, 32, 16));
    N->CurrentProps.DrwBndry.Value = 1;
    N->CurrentProps.DrwSilh.Value = 1;
    N->CurrentProps.RelPlnZOff.Value = 0.01;
    OglCacheBuilder B;
    BuildObjectCache(B, N, OglGridParams());
    const double Rim = std::sin(80.0 * M_PI / 180.0);
    // Collects one bit per kind of curve, 1 for the boundary and 2 for the silhouette. The final
    // value 3 proves that both were found, since the checks in the loop are skipped for a missing
    // element.
    int Found = 0;
    for (const auto &E : B.ElementSources) {
        const std::vector<OglVertex> &V = E->UsesSharedVertices ? B.SharedVertices : E->Vertices;
        if (E->DrawState.Kind == 9) {
            Found |= 1;
            EXPECT_EQ(E->PrimitiveMode, OGL_PRIM_LINES);
            EXPECT_FALSE(E->DrawState.RebuildEveryFrame);
            ASSERT_FALSE(V.empty());
            for (const OglVertex &v : V)
                EXPECT_NEAR(std::fabs(v.Position[2]), Rim, 1e-5);
        }
        if (E->DrawState.Kind == 8) {
            Found |= 2;
            EXPECT_TRUE(E->DrawState.RebuildEveryFrame); /* Depends on the view. */
            EXPECT_FLOAT_EQ(E->DrawState.DepthOffset, 0.08f); /* 8 x RelPlnZOff. */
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
    for (double w : {0.0, 1.0}) {
        VrnDspDbObjectLightClass Light(nullptr, false, false);
        Light.Props.Position[0] = 0;
        Light.Props.Position[1] = 3;
        Light.Props.Position[2] = 4;
        // The fourth coordinate decides: 0 makes the light directional, 1 positional. The
        // direction (0, 3, 4) has length 5, so its unit vector is (0, 0.6, 0.8) and twice that is
        // the expected tip (0, 1.2, 1.6).
        Light.Props.Position[3] = w;
        VrnDspDbObjectClass *Part = MakeNode(MakePolyObject("part", CubeFaces(0.1)));
        Part->Parent = &Light;
        OglCacheBuilder B;
        BuildObjectCache(B, Part, OglGridParams());
        const OglCacheElementSource *Line = nullptr;
        for (const auto &E : B.ElementSources)
            if (E->PrimitiveMode == OGL_PRIM_LINES && E->DrawState.Kind == 0)
                Line = E.get();
        if (w == 0.0) {
            ASSERT_NE(Line, nullptr);
            ASSERT_EQ(Line->VertexCount(), 2);
            EXPECT_FLOAT_EQ(Line->Vertices[0].Position[2], 0.0f);
            EXPECT_FLOAT_EQ(Line->Vertices[1].Position[0], 0.0f);
            EXPECT_FLOAT_EQ(Line->Vertices[1].Position[1], 1.2f);
            EXPECT_FLOAT_EQ(Line->Vertices[1].Position[2], 1.6f);
        } else
            EXPECT_EQ(Line, nullptr);
        // Light is a local variable and not owned by the part, so the link is cut before the part
        // is deleted.
        Part->Parent = nullptr;
        delete Part;
    }
}

namespace {

/* Every vertex the elements of the kind draw. */
std::vector<OglVertex> KindVertices(const OglCacheBuilder &B, int Kind)
{
    // An element without indices contributes its whole vertex table, an indexed one a vertex per
    // index, repeats included, so the size is the number of vertices drawn and not of distinct
    // ones. at() throws on an index past the table.
    std::vector<OglVertex> Out;
    for (const auto &E : B.ElementSources) {
        if (E->DrawState.Kind != Kind)
            continue;
        const std::vector<OglVertex> &V = E->UsesSharedVertices ? B.SharedVertices : E->Vertices;
        if (E->Indices.empty())
            Out.insert(Out.end(), V.begin(), V.end());
        for (uint32_t i : E->Indices)
            Out.push_back(V.at(i));
    }
    return Out;
}

/* The power line c0 + c1 t, t in [0, 1]. */
CagdCrvStruct *PowerLine(const double c0[3], const double c1[3])
{
    // Entry 0 of a coordinate is its constant and entry 1 the factor of t. Coordinates start at
    // Points[1], because Points[0] is the place of the weight. With c0 = (1, 2, 3) and c1 = (2,
    // -1, 0.5) the line ends at (3, 1, 3.5).
    CagdCrvStruct *Crv = PwrCrvNew(2, CAGD_PT_E3_TYPE);
    for (int i = 0; i < 3; i++) {
        Crv->Points[i + 1][0] = c0[i];
        Crv->Points[i + 1][1] = c1[i];
    }
    return Crv;
}

/* The power patch (u, v, 0) over [0, 1]^2. */
CagdSrfStruct *PowerSquare()
{
    // Coefficient k belongs to u to the power k % 2 times v to the power k / 2. All twelve are
    // zeroed first, then x gets its u term at index 1 and y its v term at index 2; the constant
    // and uv terms stay zero.
    CagdSrfStruct *Srf = CagdSrfNew(CAGD_SPOWER_TYPE, CAGD_PT_E3_TYPE, 2, 2);
    for (int c = 1; c <= 3; c++)
        for (int k = 0; k < 4; k++)
            Srf->Points[c][k] = 0.0;
    Srf->Points[1][1] = 1.0; /* The u coefficient. */
    Srf->Points[2][2] = 1.0; /* The v coefficient. */
    return Srf;
}

} /* namespace */

/* Power bases are drawn through their Bezier form, converted in place and */
/* in the same geometry; scalar curves and surfaces warn and still draw.    */
TEST(RenderCache, PowerAndScalarFreeformsAreConvertedOrWarned)
{
    const double c0[3] = {1, 2, 3}, c1[3] = {2, -1, 0.5};
    CagdCrvStruct *Scalar = BzrCrvNew(3, CAGD_PT_E1_TYPE);
    for (int i = 0; i < 3; i++)
        Scalar->Points[1][i] = i * 0.5;
    CagdSrfStruct *ScalarSrf = BzrSrfNew(2, 2, CAGD_PT_E1_TYPE);
    for (int i = 0; i < 4; i++)
        ScalarSrf->Points[1][i] = i;
    // A null Warning means that the log must stay empty. The scalar cases expect exactly one line
    // with this text, and of their geometry only that something was drawn.
    struct Case {
        IPObjectStruct *Obj;
        const char *Warning;
    } Cases[] = {
        {IPGenCRVObject(PowerLine(c0, c1)), nullptr},
        {IPGenSRFObject(PowerSquare()), nullptr},
        {IPGenCRVObject(Scalar), "Aims to render a scalar curve...\n"},
        {IPGenSRFObject(ScalarSrf), "Aims to render a scalar surface...\n"},
    };
    for (const Case &C : Cases) {
        LogRecorder Log;
        IPObjectStruct *Obj = C.Obj;
        bool IsCurve = Obj->ObjType == IP_OBJ_CURVE;
        BuiltNode Built(Obj);
        std::vector<OglVertex> V = KindVertices(Built.B, 0);
        ASSERT_FALSE(V.empty()) << "drawn all the same";
        if (C.Warning != nullptr) {
            ASSERT_EQ(Log.Lines.size(), 1u);
            EXPECT_EQ(Log.Lines[0].second, C.Warning);
            continue;
        }
        EXPECT_TRUE(Log.Lines.empty());
        if (IsCurve) {
            EXPECT_EQ(Obj->U.Crvs->GType, CAGD_CBEZIER_TYPE);
            EXPECT_EQ(AttrIDGetIntAttrib(Obj->AttrList, 511), 1);
            EXPECT_EQ(AttrIDGetIntAttrib(Obj->U.Crvs->Attr, 511), 1);
            /* Every polyline vertex on the segment from c0 to c0 + c1. */
            for (const OglVertex &v : V) {
                // Solves x for t, which works because c1[0] is 2 and not zero: x = 2 gives t =
                // 0.5, and y and z must then be 1.5 and 3.25.
                double t = (v.Position[0] - c0[0]) / c1[0];
                EXPECT_GE(t, -1e-5);
                EXPECT_LE(t, 1 + 1e-5);
                for (int i = 1; i < 3; i++)
                    EXPECT_NEAR(v.Position[i], c0[i] + t * c1[i], 1e-5);
            }
        } else {
            EXPECT_EQ(Obj->U.Srfs->GType, CAGD_SBEZIER_TYPE);
            float Max[2] = {0, 0};
            for (const OglVertex &v : V) {
                EXPECT_NEAR(v.Position[2], 0.0, 1e-6);
                for (int i = 0; i < 2; i++) {
                    EXPECT_GE(v.Position[i], -1e-6);
                    Max[i] = std::max(Max[i], v.Position[i]);
                }
            }
            // Reaching 1 in both directions shows that the square is drawn to its far edges; the
            // bounds above alone would also pass for a patch shrunk to the origin.
            EXPECT_NEAR(Max[0], 1.0, 1e-6);
            EXPECT_NEAR(Max[1], 1.0, 1e-6);
        }
    }
}

/* A trimmed surface without trimming curves becomes its surface in place; */
/* a Gregory triangle becomes its Bezier quartic; a scalar trivariate draws */
/* nothing and says nothing.                                                 */
TEST(RenderCache, UntrimmedGregoryAndScalarVolumeTakeTheirDrawnForms)
{
    LogRecorder Log;
    IPObjectStruct *Trim = IPGenTRIMSRFObject(TrimSrfNew(CagdPrimPlaneSrf(0, 0, 2, 1, 0.5), nullptr, true));
    {
        // The build changes the object in place: Trim keeps its address while its type and record
        // become those of a surface, so ObjType has to be read again after a build.
        BuiltNode Built(Trim);
        ASSERT_EQ(Trim->ObjType, IP_OBJ_SURFACE);
        ASSERT_NE(Trim->U.Srfs, nullptr);
        std::vector<OglVertex> V = KindVertices(Built.B, 0);
        ASSERT_FALSE(V.empty());
        for (const OglVertex &v : V)
            EXPECT_NEAR(v.Position[2], 0.5, 1e-6);
    }
    TrngTriangSrfStruct *G = TrngTriSrfNew(TRNG_TRISRF_GREGORY_TYPE, CAGD_PT_E3_TYPE, 4);
    /* A flat Gregory patch in z = 1: every point at height 1. */
    for (int k = 0; k < TrngTriSrfNumCtlPts(G); k++) {
        // The x and y values just spread the points about. Height is what counts: a blend of
        // points that all have z = 1, with weights that sum to 1, stays at z = 1.
        G->Points[1][k] = std::cos(k);
        G->Points[2][k] = std::sin(k);
        G->Points[3][k] = 1.0;
    }
    IPObjectStruct *Greg = IPGenTRISRFObject(G);
    {
        BuiltNode Built(Greg);
        EXPECT_EQ(Greg->U.TriSrfs->GType, TRNG_TRISRF_BEZIER_TYPE);
        EXPECT_EQ(Greg->U.TriSrfs->Length, 5);
        std::vector<OglVertex> V = KindVertices(Built.B, 0);
        ASSERT_FALSE(V.empty());
        for (const OglVertex &v : V)
            EXPECT_NEAR(v.Position[2], 1.0, 1e-6);
    }
    TrivTVStruct *TV = TrivBzrTVNew(2, 2, 2, CAGD_PT_E1_TYPE);
    for (int k = 0; k < 8; k++)
        TV->Points[1][k] = k;
    // The first build runs with the isolines off, the second with them on; both must stay empty,
    // as one scalar per point gives no shape in space.
    BuiltNode Volume(IPGenTRIVARObject(TV));
    Volume.Node->CurrentProps.DrwSIsos.Value = 1;
    OglCacheBuilder Again;
    BuildObjectCache(Again, Volume.Node, OglGridParams());
    EXPECT_TRUE(Volume.B.ElementSources.empty());
    EXPECT_TRUE(Again.ElementSources.empty());
    EXPECT_TRUE(Log.Lines.empty());
}

/* SrfsOnly reaches the kernel as attribute 139 on the trivariate while it */
/* is drawn (the polygons made then carry its attributes) and is gone after. */
TEST(RenderCache, SrfsOnlyMarksTheTrivariateWhileItIsDrawn)
{
    for (int On = 0; On < 2; On++) {
        TrivTVStruct *TV = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
        // Bit c of p gives coordinate c, so the eight points are the corners of the unit cube: p =
        // 5, binary 101, becomes (1, 0, 1).
        for (int p = 0; p < 8; p++)
            for (int c = 0; c < 3; c++)
                TV->Points[c + 1][p] = (p >> c) & 1;
        IPObjectStruct *Obj = IPGenTRIVARObject(TV);
        VrnDspDbObjectClass *N = MakeNode(Obj);
        N->CurrentProps.SrfsOnly.Value = On;
        OglCacheBuilder B;
        BuildObjectCache(B, N, OglGridParams());
        EXPECT_EQ(B.PolygonCount > 0, true);
        const IPObjectStruct *Polys = AttrIDGetObjectObjAttrib(Obj, IG_ATTR_ID_DISPLAY_POLYGONS);
        ASSERT_NE(Polys, nullptr);
        // A bad integer stands for a missing attribute: on the polygons it is expected for On = 0
        // and must not occur for On = 1, whereas on the object itself it is expected in both
        // cases.
        EXPECT_EQ(VORN_ATTR_IS_BAD_INT(AttrIDGetIntAttrib(Polys->AttrList, 139)), !On);
        EXPECT_TRUE(VORN_ATTR_IS_BAD_INT(AttrIDGetIntAttrib(Obj->AttrList, 139)));
        delete N;
    }
}

/* Knot lines of a B-spline surface: a kind-13 line element on the interior */
/* knots, raised by RelPlnZOff, with no error on the way.                   */
TEST(RenderCache, KnotLinesLieOnTheInteriorKnots)
{
    LogRecorder Log;
    // A plane over [0, 2] x [0, 2] of order 2 with three control points each way has a single
    // interior knot per direction, in the middle, so the knot lines are x = 1 and y = 1.
    BuiltNode Built(IPGenSRFObject(CagdPrimPlaneSrfOrderLen(0, 0, 2, 2, 0, 2, 3)));
    Built.Node->CurrentProps.DrwKnotLns.Value = 1;
    Built.Node->CurrentProps.RelPlnZOff.Value = 0.02;
    OglCacheBuilder B;
    BuildObjectCache(B, Built.Node, OglGridParams());
    std::vector<OglVertex> V = KindVertices(B, 13);
    ASSERT_FALSE(V.empty());
    // The check in the loop accepts a vertex on either line and would also pass if only one
    // direction were drawn; the two counters make sure that each direction shows up.
    int Across[2] = {0, 0};
    for (const OglVertex &v : V) {
        bool OnU = std::fabs(v.Position[0] - 1.0f) < 1e-5, OnV = std::fabs(v.Position[1] - 1.0f) < 1e-5;
        EXPECT_TRUE(OnU || OnV) << v.Position[0] << " " << v.Position[1];
        Across[0] += OnU;
        Across[1] += OnV;
    }
    EXPECT_GT(Across[0], 0);
    EXPECT_GT(Across[1], 0);
    for (const auto &E : B.ElementSources)
        if (E->DrawState.Kind == 13) {
            EXPECT_EQ(E->PrimitiveMode, OGL_PRIM_LINES);
            EXPECT_FLOAT_EQ(E->DrawState.DepthOffset, 0.02f);
        }
    EXPECT_TRUE(Log.Lines.empty());
}

/* Freeforms without records or with non-finite control points build an   */
/* empty or partial cache, never a crash; what is drawn is finite.          */
TEST(RenderCache, EmptyAndNonFiniteFreeformsDrawNothingUnsafe)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    CagdCrvStruct *Crv = BzrCrvNew(3, CAGD_PT_E3_TYPE);
    CagdSrfStruct *Srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    TrivTVStruct *TV = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    // Each record gets one control point of NaN in all three coordinates, at index 1, 2 and 5,
    // while the others stay finite, so the build must cope with a partly usable object.
    for (int c = 1; c <= 3; c++) {
        for (int k = 0; k < 3; k++)
            Crv->Points[c][k] = k == 1 ? NaN : k;
        for (int k = 0; k < 4; k++)
            Srf->Points[c][k] = k == 2 ? NaN : k;
        for (int k = 0; k < 8; k++)
            TV->Points[c][k] = k == 5 ? NaN : (k >> (c - 1)) & 1;
    }
    IPObjectStruct *Objs[] = {
        IPGenCRVObject(nullptr),    IPGenSRFObject(nullptr), IPGenTRIMSRFObject(nullptr), IPGenTRIVARObject(nullptr),
        IPGenTRISRFObject(nullptr), IPGenCRVObject(Crv),     IPGenSRFObject(Srf),         IPGenTRIVARObject(TV),
    };
    for (IPObjectStruct *Obj : Objs) {
        LogRecorder Log;
        IPObjType Type = Obj->ObjType;
        BuiltNode Built(Obj);
        // The constructor has already built the plain object; the second build adds isolines,
        // control mesh, knot lines and bounding box, so these paths meet the null and NaN input
        // too.
        Built.Node->CurrentProps.DrwSIsos.Value = 1;
        Built.Node->CurrentProps.DrwCtMsh.Value = 1;
        Built.Node->CurrentProps.DrwKnotLns.Value = 1;
        Built.Node->CurrentProps.DrwBBox.Value = 1;
        OglCacheBuilder B;
        BuildObjectCache(B, Built.Node, OglGridParams());
        EXPECT_EQ(Obj->ObjType, Type) << "an empty trimmed surface stays one";
        for (int Kind = 0; Kind <= 16; Kind++)
            for (const OglVertex &v : KindVertices(B, Kind))
                for (float x : v.Position)
                    EXPECT_TRUE(std::isfinite(x)) << "kind " << Kind << " of type " << Type;
    }
}

/* DrwOrient adds the kernel's orientation marks to the isolines of trimmed */
/* surfaces and trivariates: kind 16 with per-vertex colour, red foot and   */
/* green tip, after the kind-6 isolines.                                     */
TEST(RenderCache, OrientationMarksFollowTheIsolinesOfTrimmedAndVolumeObjects)
{
    TrivTVStruct *TV = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    for (int p = 0; p < 8; p++)
        for (int c = 0; c < 3; c++)
            TV->Points[c + 1][p] = (p >> c) & 1;
    struct Case {
        IPObjectStruct *Obj;
        size_t Marks;
    } Cases[] = {
        {IPGenTRIMSRFObject(TrimSrfNew(CagdPrimPlaneSrf(0, 0, 1, 1, 0), nullptr, false)), 1},
        {IPGenTRIVARObject(TV), 6},
    };
    for (const Case &C : Cases) {
        BuiltNode Built(C.Obj);
        Built.Node->CurrentProps.DrwSIsos.Value = 1;
        Built.Node->CurrentProps.DrwOrient.Value = 1;
        OglCacheBuilder B;
        BuildObjectCache(B, Built.Node, OglGridParams());
        EXPECT_FALSE(KindVertices(B, 6).empty());
        std::vector<OglVertex> M = KindVertices(B, 16);
        ASSERT_EQ(M.size(), 2 * C.Marks);
        // Steps by two, as the foot and the tip of a mark stand next to each other in the vertex
        // list.
        for (size_t i = 0; i < M.size(); i += 2) {
            EXPECT_FLOAT_EQ(M[i].Color[0], 1.0f);
            EXPECT_FLOAT_EQ(M[i].Color[1], 0.0f);
            EXPECT_FLOAT_EQ(M[i + 1].Color[0], 0.0f);
            EXPECT_FLOAT_EQ(M[i + 1].Color[1], 1.0f);
        }
        for (const auto &E : B.ElementSources) {
            EXPECT_TRUE(E->DrawState.Kind != 16 || E->DrawState.PerVertexColor);
        }
    }
}

namespace {

int CachedCount(IPObjectStruct *Obj, int Attr, bool Vertices)
{
    // Counts what a build has stored under Attr on the object: polygons, or the vertices of all of
    // them. The result -1 tells a missing cache from an empty one, which gives 0.
    const IPObjectStruct *C = AttrIDGetObjectObjAttrib(Obj, Attr);
    if (C == nullptr)
        return -1;
    int n = 0;
    for (const IPPolygonStruct *Pl = C->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        n += Vertices ? IPVrtxListLen(Pl->PVertex) : 1;
    return n;
}

} /* namespace */

/* A build copies the display properties into the kernel's variables,      */
/* leaves the kernel's own 15 draw switches as it found them, and a         */
/* fineness change reaches the cached polygons or isolines only through     */
/* their rebuild flag (cleared by the build) or RbAlws.                     */
TEST(RenderCache, ViewSettingsReachTheKernelAndRebuildFlagsFreeOnlyTheirCache)
{
    IGDrawFlagsStruct Kernel;
    IGSaveDrawFlags(&Kernel);
    IGDrawFlagsStruct Own;
    // Walks the switches as consecutive ints starting at DrawPNormal, so the loop depends on that
    // field being the first of IG_NUM_DRAW_FLAGS adjacent ones.
    int *OwnSwitch = &Own.DrawPNormal;
    // The values 100 to 114 differ from each other and from a plain 0 or 1, so a switch left
    // changed by a build, or restored into the wrong place, is noticed.
    for (int i = 0; i < IG_NUM_DRAW_FLAGS; i++)
        OwnSwitch[i] = 100 + i;
    IGRestoreDrawFlags(&Own);

    const CagdVType Centre = {0, 0, 0};
    IPObjectStruct *Sphere = IPGenSRFObject(CagdPrimSphereSrf(Centre, 1.0, true));
    BuiltNode Built(Sphere);
    VrnDspOglObjPropsStruct &Pr = Built.Node->CurrentProps;
    // Passed on inverted: 1 here becomes 0 in IGGlblFourPerFlat.
    Pr.TwoPlsFlt.Value = 1;
    Pr.RelNLen.Value = 0.3;
    // Fractions are cut off, not rounded, on the way to the kernel's integers: 2.7 becomes 2, 3.9
    // becomes 3 and 4.2 becomes 4.
    Pr.RelLnWidth.Value = 2.7;
    Pr.RelNumIsosU.Value = 3.9;
    Pr.RelNumIsosV.Value = 4.2;
    Pr.RelNumIsosW.Value = 5.0;
    Pr.RelPgnFnns.Value = 0.5;
    Pr.PgnOAprx.Value = 0;
    Pr.RelPlnFnns.Value = 0.5;
    Pr.PlnOAprx.Value = 1;
    Pr.Shading.Value = 2;
    Pr.DrwSIsos.Value = 1;
    // Off, so that the two rebuild flags set below alone decide what is made again; with it on,
    // the steps that expect a kept cache would fail.
    Pr.RbAlws.Value = 0;
    Built.Node->GetSetRbPgns(1);
    Built.Node->GetSetRbPln(1);
    // Runs one build and checks the kernel's switches after it. What the steps below compare is
    // stored on the object, not in the builder, so B can be a local.
    auto Build = [&]() {
        OglCacheBuilder B;
        BuildObjectCache(B, Built.Node, OglGridParams());
        IGDrawFlagsStruct After;
        IGSaveDrawFlags(&After);
        const int *AfterSwitch = &After.DrawPNormal;
        for (int i = 0; i < IG_NUM_DRAW_FLAGS; i++)
            EXPECT_EQ(AfterSwitch[i], 100 + i) << "switch " << i << " is the kernel's again";
    };
    Build();
    EXPECT_EQ(IGGlblFourPerFlat, 0);
    EXPECT_DOUBLE_EQ(IGGlblNormalSize, 0.3);
    EXPECT_EQ(IGGlblLineWidth, 2);
    EXPECT_EQ(IGGlblNumOfIsolines[0], 3);
    EXPECT_EQ(IGGlblNumOfIsolines[1], 4);
    EXPECT_EQ(IGGlblNumOfIsolines[2], 5);
    EXPECT_DOUBLE_EQ(IGGlblPlgnFineness, 0.5);
    EXPECT_EQ(IGGlblPolygonOptiApprox, 0);
    EXPECT_DOUBLE_EQ(IGGlblPllnFineness, 0.5);
    EXPECT_EQ(IGGlblPolylineOptiApprox, 1);
    EXPECT_EQ(IGGlblShadingModel, 2);
    EXPECT_EQ(IGGlblPolygonStrips, 0);
    // The argument 255 is used to read a flag without setting it. The build has cleared both
    // flags, so the next one keeps its caches.
    EXPECT_FALSE(Built.Node->GetSetRbPgns(255));
    EXPECT_FALSE(Built.Node->GetSetRbPln(255));
    const int Polys = CachedCount(Sphere, IG_ATTR_ID_DISPLAY_POLYGONS, false);
    const int IsoVerts = CachedCount(Sphere, IG_ATTR_ID_DISPLAY_POLYLINES, true);
    ASSERT_GT(Polys, 0);
    ASSERT_GT(IsoVerts, 0);

    /* Finer settings alone keep both caches; a shading code out of range */
    /* leaves the kernel's model as it was.                                  */
    Pr.RelPgnFnns.Value = 3.0;
    Pr.RelPlnFnns.Value = 3.0;
    Pr.Shading.Value = 7;
    Build();
    EXPECT_EQ(IGGlblShadingModel, 2);
    EXPECT_EQ(CachedCount(Sphere, IG_ATTR_ID_DISPLAY_POLYGONS, false), Polys);
    EXPECT_EQ(CachedCount(Sphere, IG_ATTR_ID_DISPLAY_POLYLINES, true), IsoVerts);
    /* The polygons' flag remakes the polygons only ... */
    Built.Node->GetSetRbPgns(1);
    // The polyline fineness is raised as well by now, but its flag is not set, so the isolines
    // must keep their old vertex count while the polygons grow in number.
    Build();
    const int FinerPolys = CachedCount(Sphere, IG_ATTR_ID_DISPLAY_POLYGONS, false);
    EXPECT_GT(FinerPolys, Polys);
    EXPECT_EQ(CachedCount(Sphere, IG_ATTR_ID_DISPLAY_POLYLINES, true), IsoVerts);
    EXPECT_FALSE(Built.Node->GetSetRbPgns(255));
    /* ... the polylines' flag the isolines only, and RbAlws both each time. */
    Built.Node->GetSetRbPln(1);
    Build();
    EXPECT_EQ(CachedCount(Sphere, IG_ATTR_ID_DISPLAY_POLYGONS, false), FinerPolys);
    const int FinerIsoVerts = CachedCount(Sphere, IG_ATTR_ID_DISPLAY_POLYLINES, true);
    EXPECT_GT(FinerIsoVerts, IsoVerts);
    // Back to the coarse settings with neither flag set: RbAlws alone must force both caches to be
    // remade, and the counts return to those of the first build.
    Pr.RelPgnFnns.Value = 0.5;
    Pr.RelPlnFnns.Value = 0.5;
    Pr.RbAlws.Value = 1;
    Build();
    EXPECT_EQ(CachedCount(Sphere, IG_ATTR_ID_DISPLAY_POLYGONS, false), Polys);
    EXPECT_EQ(CachedCount(Sphere, IG_ATTR_ID_DISPLAY_POLYLINES, true), IsoVerts);

    IGRestoreDrawFlags(&Kernel);
}

/* A bilinear multivariate of dimension 2 is drawn as its surface: made on */
/* the first build, reused by the next, with the multivariate's tag bits.   */
TEST(RenderCache, SurfaceMultivariateIsConvertedOnceAndReused)
{
    const int Len[2] = {2, 2};
    MvarMVStruct *MV = MvarBzrMVNew(2, Len, CAGD_PT_E3_TYPE);
    // The first parameter runs fastest, as bit 0 of k: k = 1 is (1, 0, 2) and k = 3 is (1, 1, 2),
    // a unit square at height 2.
    for (int k = 0; k < 4; k++) {
        MV->Points[1][k] = k & 1;
        MV->Points[2][k] = (k >> 1) & 1;
        MV->Points[3][k] = 2.0;
    }
    IPObjectStruct *Obj = IPGenMULTIVARObject(MV);
    Obj->Tags |= 0x40;
    BuiltNode Built(Obj);
    IPObjectStruct *Conv = AttrIDGetObjectObjAttrib(Obj, 12);
    ASSERT_NE(Conv, nullptr);
    EXPECT_EQ(Conv->ObjType, IP_OBJ_SURFACE);
    EXPECT_EQ(Conv->Tags & 0x60, 0x40u);
    std::vector<OglVertex> V = KindVertices(Built.B, 0);
    ASSERT_FALSE(V.empty());
    for (const OglVertex &v : V) {
        EXPECT_NEAR(v.Position[2], 2.0, 1e-6);
        EXPECT_GE(v.Position[0], -1e-6);
        EXPECT_LE(v.Position[0], 1 + 1e-6);
    }
    // Swaps bit 0x40 for 0x20 between the builds. The cached surface is reused, yet its bits under
    // the mask 0x60 must follow the multivariate's current ones, so copying them at the conversion
    // alone would not be enough.
    Obj->Tags = (Obj->Tags & ~0x40u) | 0x20;
    OglCacheBuilder Again;
    BuildObjectCache(Again, Built.Node, OglGridParams());
    EXPECT_EQ(AttrIDGetObjectObjAttrib(Obj, 12), Conv);
    EXPECT_EQ(Conv->Tags & 0x60, 0x20u);
    EXPECT_EQ(KindVertices(Again, 0).size(), V.size());
}

/* A mesh kept as a triangle block caches from the block, unbuilt, exactly */
/* as from its records: vertices, normals, elements and counts, lit (the  */
/* vertices keep their normals) and unlit or as edges alone (a vertex per */
/* point, which the block gives without merging its corners).             */
TEST(RenderCache, TriangleBlockCachesAsItsRecords)
{
    LogRecorder Log;
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    // Each row is a normal followed by three corner points, 3 + 9 = 12 numbers, hence the t and t
    // + 3 below. An all-zero normal stands for none. The triangle with its corners in a line is
    // kept; only the NaN row is dropped, which leaves six of seven.
    const double Tris[][12] = {{0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0}, /* File normal, not unit. */
                               {0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1}, /* None: from the corners. */
                               {0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2}, /* Degenerate. */
                               {0, 0, 1, 0, 0, 0, NaN, 0, 0, 0, 1, 0}, /* Skipped. */
                               {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1},
                               {0, 0, 1, 1, 1, 1, 0, 1, 0, 1, 0, 0}, /* Points met before. */
                               {0, 0, 1, -0.0, 0, 0, 1, 0, 0, 0, 1, 0}}; /* -0 is a point of its own. */
    const struct {
        const char *Name;
        int Solid, Wire, Shading;
    } Modes[] = {{"lit faces", 1, 0, 3},
                 {"lit faces, back faces and edges", 1, 1, 3},
                 {"unlit faces and edges", 1, 1, 0},
                 {"edges alone", 0, 1, 3}};
    for (int Flip = 0; Flip < 2; Flip++)
        for (const auto &M : Modes) {
            SCOPED_TRACE(std::string(M.Name) + (Flip ? ", flipped" : ""));
            IPTriBlockStruct *Block = IPTriBlockNew(1, Flip, 1);
            for (const auto &t : Tris)
                ASSERT_TRUE(IPTriBlockAddReals(Block, t, t + 3));
            IPObjectStruct *Compact = IPGenPolyObject("mesh", nullptr, nullptr);
            Compact->U.Pl.SetTriBlock(Block);
            // The copy holds ordinary polygon records instead of a block, as the two checks that
            // follow confirm, and serves as the reference for the block's cache.
            IPObjectStruct *Records = IPCopyObject(nullptr, Compact, 1);
            ASSERT_NE(static_cast<IPPolygonStruct *>(Records->U.Pl), nullptr);
            ASSERT_EQ(Records->U.Pl.TriBlock(), nullptr);
            OglCacheBuilder Got, Want;
            VrnDspDbObjectClass *G = MakeNode(Compact), *W = MakeNode(Records);
            for (VrnDspDbObjectClass *N : {G, W}) {
                N->CurrentProps.DrwSolid.Value = M.Solid;
                N->CurrentProps.DrwWrfrm.Value = M.Wire;
                N->CurrentProps.DrwBFace.Value = M.Wire;
                N->CurrentProps.Shading.Value = M.Shading;
            }
            BuildObjectCache(Got, G, OglGridParams());
            BuildObjectCache(Want, W, OglGridParams());
            // Caching must read the block as it is; a build that expanded it into records would
            // fail here.
            EXPECT_NE(Compact->U.Pl.TriBlock(), nullptr);
            EXPECT_EQ(Got.PolygonCount, 6 * (M.Solid + M.Wire)); /* The wires count once more. */
            EXPECT_EQ(Got.PolygonCount, Want.PolygonCount);
            ASSERT_EQ(Got.SharedVertices.size(), Want.SharedVertices.size());
            // Compares bytes, not values, so a 0 in place of -0 counts as a difference. The sizes
            // were asserted equal just before, which keeps the read inside both tables.
            EXPECT_EQ(std::memcmp(Got.SharedVertices.data(), Want.SharedVertices.data(),
                                  Got.SharedVertices.size() * sizeof(OglVertex)),
                      0);
            // The distinct points are three from the first row, then (1, 1, 1), (2, 2, 2), (0, 0,
            // 1) and (-0, 0, 0), which makes seven. Lit faces are left out, as corners with
            // different normals cannot share a vertex.
            if (M.Shading == 0 || !M.Solid) { /* The six valid triangles' seven points. */
                EXPECT_EQ(Got.SharedVertices.size(), 7u);
            }
            ASSERT_EQ(Got.ElementSources.size(), Want.ElementSources.size());
            for (size_t e = 0; e < Got.ElementSources.size(); e++) {
                EXPECT_EQ(Got.ElementSources[e]->Indices, Want.ElementSources[e]->Indices);
                EXPECT_EQ(Got.ElementSources[e]->PrimitiveMode, Want.ElementSources[e]->PrimitiveMode);
            }
            delete G;
            delete W;
        }
    EXPECT_TRUE(Log.Has("Skipped 1 degenerate or non-finite polygon(s) of object \"mesh\""));
}
