/* Vertex sharing, the grid planes' mirror and shadow matrices and the fill */
/* order of selected polygons, without OpenGL.                              */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "GrClusterCull.h"
#include "GrPlaneMatrices.h"
#include "GrRenderer.h"
#include "GrTessellate.h"
#include "GrVertexShare.h"
#include "RenderTestSupport.h"

using namespace gr;

namespace {

OglVertex Vertex(float x, float y, float z, float nz = 1)
{
    OglVertex v{};
    v.Position[0] = x;
    v.Position[1] = y;
    v.Position[2] = z;
    v.Normal[2] = nz;
    return v;
}

bool SameBytes(const OglVertex &a, const OglVertex &b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

/* A smooth sphere of radius 2 drawn with its wireframe. */
VrnDspDbObjectClass *WireSphere(int Nu, int Nv)
{
    VrnDspDbObjectClass *S = MakeNode(MakeSphere(2.0, Nu, Nv));
    S->CurrentProps.Shading.Value = 3;
    S->CurrentProps.DrwWrfrm.Value = 1;
    return S;
}

/* M applied to the point (x, y, z, 1), divided by w. */
void ApplyShared(const Matrix4f &M, const float p[3], float Out[3])
{
    float h[4] = {p[0], p[1], p[2], 1}, r[4];
    TransformVector(r, M, h);
    for (int i = 0; i < 3; i++)
        Out[i] = r[i] / r[3];
}

} /* namespace */

TEST(VertexSharing, EqualVerticesMergeAndEveryIndexKeepsItsAttributes)
{
    OglVertex a = Vertex(0, 0, 0), b = Vertex(1, 0, 0), c = Vertex(0, 1, 0);
    OglVertex a2 = Vertex(0, 0, 0, -1); /* Same place, other normal. */
    OglVertex Neg = Vertex(-0.0f, 0, 0); /* -0 is other bytes: kept apart. */
    OglVertex Coloured = a;
    Coloured.Color[0] = 0.5f;
    std::vector<OglVertex> In = {a, b, c, b, c, a, a2, Neg, Coloured, a};
    /* After vertices already there (not matched), and into an empty array, */
    /* where the input's own storage is merged in place.                    */
    for (size_t Pre : {1u, 0u}) {
        std::vector<OglVertex> Out(Pre, Vertex(9, 9, 9));
        std::vector<uint32_t> Remap = AppendSharedVertices(In, Out);
        ASSERT_EQ(Remap.size(), In.size());
        EXPECT_EQ(Out.size(), Pre + 6u);
        for (size_t i = 0; i < In.size(); i++) {
            ASSERT_LT(Remap[i], Out.size());
            EXPECT_GE(Remap[i], Pre);
            EXPECT_TRUE(SameBytes(Out[Remap[i]], In[i])) << Pre << " " << i;
        }
        EXPECT_EQ(Remap[0], Pre); /* First-seen order. */
        EXPECT_EQ(Remap[1], Pre + 1);
        EXPECT_EQ(Remap[5], Remap[0]);
        for (size_t i = Pre; i < Out.size(); i++)
            for (size_t j = i + 1; j < Out.size(); j++)
                EXPECT_FALSE(SameBytes(Out[i], Out[j])) << i << " " << j;
    }
    std::vector<OglVertex> Out = {Vertex(9, 9, 9)};
    std::vector<uint32_t> Remap = AppendSharedVertices(In, Out);

    std::vector<uint32_t> Idx = {0, 3, 9};
    RemapIndices(Idx, Remap);
    EXPECT_EQ(Idx, (std::vector<uint32_t>{1, 2, 1}));

    std::vector<OglVertex> Kept;
    Remap = AppendSharedVertices(In, Kept, false);
    EXPECT_EQ(Kept.size(), In.size());
    for (size_t i = 0; i < In.size(); i++)
        EXPECT_EQ(Remap[i], i);
}

/* The cache of a smooth sphere: faces and wireframe index one vertex per   */
/* grid point; every triangle keeps its corners.                            */
TEST(VertexSharing, SmoothSphereCacheSharesGridPoints)
{
    const int Nu = 16, Nv = 8;
    VrnDspDbObjectClass *S = WireSphere(Nu, Nv);
    OglCacheBuilder B;
    BuildObjectCache(B, S, OglGridParams());
    EXPECT_EQ(B.SharedVertices.size(), static_cast<size_t>(Nu * (Nv + 1)));
    int Faces = 0, Wires = 0;
    for (const auto &E : B.ElementSources) {
        if (!E->UsesSharedVertices)
            continue;
        for (uint32_t k : E->Indices) {
            ASSERT_LT(k, B.SharedVertices.size());
            const float *p = B.SharedVertices[k].Position;
            EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 2.0, 1e-5);
        }
        if (E->DrawState.Kind == 0) {
            Faces++;
            EXPECT_EQ(E->IndexCount(), 3 * 2 * Nu * Nv);
        }
        if (E->DrawState.Kind == 2) {
            Wires++;
            EXPECT_EQ(E->IndexCount(), 2 * 4 * Nu * Nv);
        }
    }
    EXPECT_EQ(Faces, 1);
    EXPECT_EQ(Wires, 1);
    delete S;
}

/* Each segment once in each direction, the first of each kept where it  */
/* stood: a repeat the other way round stays (it covers the pixel of its  */
/* other end). A sphere's wireframe keeps every directed segment of the   */
/* full list exactly once.                                                 */
TEST(VertexSharing, DistinctSegmentsKeepEachDirectedSegmentOnce)
{
    struct Case {
        std::vector<uint32_t> In, Out;
    } Cases[] = {
        {{}, {}},
        {{0, 1}, {0, 1}},
        {{0, 1, 1, 0}, {0, 1, 1, 0}},
        {{2, 5, 5, 2, 2, 5}, {2, 5, 5, 2}},
        {{0, 1, 1, 2, 2, 0, 0, 1, 2, 1, 1, 2, 2, 3}, {0, 1, 1, 2, 2, 0, 2, 1, 2, 3}},
        {{4, 4, 4, 4, 1, 4}, {4, 4, 1, 4}},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(DistinctSegments(C.In), C.Out);

    const int Nu = 16, Nv = 8;
    VrnDspDbObjectClass *S = WireSphere(Nu, Nv);
    OglCacheBuilder B;
    BuildObjectCache(B, S, OglGridParams());
    int Wires = 0;
    for (const auto &E : B.ElementSources) {
        if (E->DrawState.Kind != 2)
            continue;
        Wires++;
        std::vector<uint32_t> Once = DistinctSegments(E->Indices);
        std::set<std::pair<uint32_t, uint32_t>> All, Kept;
        for (size_t k = 0; k + 1 < E->Indices.size(); k += 2)
            All.insert({E->Indices[k], E->Indices[k + 1]});
        for (size_t k = 0; k + 1 < Once.size(); k += 2)
            EXPECT_TRUE(Kept.insert({Once[k], Once[k + 1]}).second) << "segment " << k / 2 << " twice";
        EXPECT_EQ(Kept, All);
    }
    EXPECT_EQ(Wires, 1);
    delete S;
}

/* A point list keeps its marker vertices in order: they are drawn unindexed. */
TEST(VertexSharing, PointListMarkersAreNotMerged)
{
    VrnDspDbObjectClass *N =
        MakeNode(MakePolyObject("pts", {{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}}, IP_OBJ_POINTLIST_KIND));
    OglCacheBuilder B;
    BuildObjectCache(B, N, OglGridParams());
    EXPECT_EQ(B.SharedVertices.size(), 24u);
    delete N;
}

TEST(PlaneMatrices, MirrorFlattenAndShadowOfKnownPoints)
{
    const float p[3] = {1, 2, 3};
    float r[3];
    struct {
        int Axis;
        float c;
        float Mirror[3], Flat[3];
    } Cases[] = {
        {2, 0.5f, {1, 2, -2}, {1, 2, 0.5f}},
        {0, -1, {-3, 2, 3}, {-1, 2, 3}},
        {1, 2, {1, 2, 3}, {1, 2, 3}},
    };
    for (auto &c : Cases) {
        ApplyShared(MirrorMatrix(c.Axis, c.c), p, r);
        for (int i = 0; i < 3; i++)
            EXPECT_FLOAT_EQ(r[i], c.Mirror[i]) << c.Axis << " " << i;
        ApplyShared(FlattenMatrix(c.Axis, c.c), p, r);
        for (int i = 0; i < 3; i++)
            EXPECT_FLOAT_EQ(r[i], c.Flat[i]) << c.Axis << " " << i;
    }
    /* Point light at (0, 0, 4) over the plane z = 1 (P = (0, 0, 1, -1)):    */
    /* the ray from the light through (1, 2, 3) meets z = 1 three times as   */
    /* far out, at (3, 6, 1).                                                 */
    const float Plane[4] = {0, 0, 1, -1}, Light[4] = {0, 0, 4, 1};
    ApplyShared(PlanarShadowMatrix(Plane, Light), p, r);
    EXPECT_FLOAT_EQ(r[0], 3);
    EXPECT_FLOAT_EQ(r[1], 6);
    EXPECT_FLOAT_EQ(r[2], 1);
    /* Any point: on the plane, and on the line from the light through it. */
    const float Plane2[4] = {-1, 0, 0, 0.5f}, Light2[4] = {-3, 1, 2, 1}, q[3] = {0.2f, -1, 0.7f};
    ApplyShared(PlanarShadowMatrix(Plane2, Light2), q, r);
    EXPECT_NEAR(-r[0] + 0.5f, 0, 1e-5);
    float d1[3], d2[3];
    for (int i = 0; i < 3; i++) {
        d1[i] = q[i] - Light2[i];
        d2[i] = r[i] - Light2[i];
    }
    EXPECT_NEAR(d1[0] * d2[1] - d1[1] * d2[0], 0, 1e-4);
    EXPECT_NEAR(d1[1] * d2[2] - d1[2] * d2[1], 0, 1e-4);
}

TEST(SelectedPolygons, StripFillOrderAlternatesFromBothEnds)
{
    EXPECT_EQ(StripFillOrder(3), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(StripFillOrder(4), (std::vector<int>{0, 3, 1, 2}));
    EXPECT_EQ(StripFillOrder(5), (std::vector<int>{0, 4, 1, 3, 2}));
    EXPECT_EQ(StripFillOrder(1), (std::vector<int>{0}));
    EXPECT_TRUE(StripFillOrder(0).empty());
}

/* A culled cluster holds only triangles that OpenGL culls: checked against */
/* each triangle's window-space orientation under perspective, orthographic */
/* and mirrored cameras, both cull faces and both windings.                 */
TEST(ClusterCulling, CulledClustersHoldOnlyCulledTriangles)
{
    VrnDspDbObjectClass *S = MakeNode(MakeSphere(1.5, 64, 40));
    S->CurrentProps.Shading.Value = 3;
    OglCacheBuilder B;
    BuildObjectCache(B, S, OglGridParams());
    const OglCacheElementSource &Faces = *B.ElementSources.at(0);
    ASSERT_TRUE(Faces.DrawState.Culling);
    std::vector<OglTriangleCluster> Clusters = BuildTriangleClusters(Faces.Indices, B.SharedVertices);
    ASSERT_GT(Clusters.size(), 8u);
    size_t Covered = 0;
    for (const OglTriangleCluster &C : Clusters)
        Covered += C.IndexCount;
    EXPECT_EQ(Covered, Faces.Indices.size());
    const float Up[3] = {0, 0, 1};
    struct {
        float Eye[3];
        bool Persp, Mirror;
    } Cameras[] = {
        {{0, -6, 2}, true, false},  {{4, 3, -5}, true, false}, {{0, 0, 1.7f}, true, false},
        {{3, -3, 3}, false, false}, {{-2, 5, 1}, true, true},
    };
    int CulledClusters = 0;
    for (auto &Cam : Cameras)
        for (bool CullBack : {true, false})
            for (bool FrontCcw : {true, false}) {
                float Dir[3] = {-Cam.Eye[0], -Cam.Eye[1], -Cam.Eye[2]}, Side[3] = {0, 1, 0};
                bool Vertical = Cam.Eye[0] == 0 && Cam.Eye[1] == 0;
                Matrix4f View = LookAtMatrix(Cam.Eye, Dir, Vertical ? Side : Up);
                Matrix4f Proj =
                    Cam.Persp ? PerspectiveMatrix(1.3f, 0.8f, 0.1f, 100) : OrthographicMatrix(1.3f, 0.8f, 8, 0.1f, 100);
                Matrix4f Clip = MultiplyMatrices(Proj, View);
                if (Cam.Mirror)
                    Clip = MultiplyMatrices(Clip, MirrorMatrix(2, -0.5f));
                for (const OglTriangleCluster &C : Clusters) {
                    if (!ClusterIsCulled(C, Clip, CullBack, FrontCcw))
                        continue;
                    CulledClusters++;
                    for (uint32_t k = C.FirstIndex; k < C.FirstIndex + C.IndexCount; k += 3) {
                        float h[3][4];
                        for (int c = 0; c < 3; c++) {
                            const float *p = B.SharedVertices[Faces.Indices[k + c]].Position;
                            float v[4] = {p[0], p[1], p[2], 1};
                            TransformVector(h[c], Clip, v);
                            ASSERT_GT(h[c][3], 0.0f);
                        }
                        double x[3], y[3];
                        for (int c = 0; c < 3; c++) {
                            x[c] = h[c][0] / h[c][3];
                            y[c] = h[c][1] / h[c][3];
                        }
                        double Area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
                        bool Front = (Area > 0) == FrontCcw;
                        EXPECT_TRUE(Area == 0 || Front != CullBack) << "a drawn triangle was left out";
                    }
                }
            }
    EXPECT_GT(CulledClusters, 20);
    delete S;
}
