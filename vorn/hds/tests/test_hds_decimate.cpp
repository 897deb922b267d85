/*
 * Builds decimation trees from generated meshes and checks the extracted meshes by topology and by
 * measure. DirectedEdges reduces a mesh to counts of directed edges keyed by rounded position,
 * from which closedness, orientation and outline length are read although polygons share no vertex
 * records. One tree serves several extractions, and each result is an object freed apart from the
 * tree. The sphere covers a closed curved surface and the grid a flat open one, while the small
 * cases cover a mesh that cannot shrink and input that yields no tree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "vorn/geom_lib.h"
#include "vorn/hds_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

namespace {

using Key = std::array<long long, 3>;

// Rounding to steps of 1e-9 makes positions usable as map keys: 0.5 becomes 500000000. Distinct
// vertices must lie further apart than that.
Key KeyOf(const VrnPtType p)
{
    return {std::llround(p[0] * 1e9), std::llround(p[1] * 1e9), std::llround(p[2] * 1e9)};
}

/* Directed edges of the triangles by welded vertex positions. */
std::map<std::pair<Key, Key>, int> DirectedEdges(const IPObjectStruct *PObj, int *NumTris)
{
    std::map<std::pair<Key, Key>, int> e;
    *NumTris = 0;
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        const IPVertexStruct *V = Pl->PVertex;
        EXPECT_EQ(IPVrtxListLen(V), 3);
        const IPVertexStruct *W[3] = {V, V->Pnext, V->Pnext->Pnext};
        for (int i = 0; i < 3; i++)
            e[{KeyOf(W[i]->Coord), KeyOf(W[(i + 1) % 3]->Coord)}]++;
        ++*NumTris;
    }
    return e;
}

/* Every edge between exactly two triangles that run it in opposite ways. */
bool ClosedAndOriented(const IPObjectStruct *PObj, int *NumTris)
{
    // An empty mesh passes this check too, so callers have to look at the triangle count
    // separately.
    std::map<std::pair<Key, Key>, int> e = DirectedEdges(PObj, NumTris);
    for (const auto &[d, n] : e) {
        auto r = e.find({d.second, d.first});
        if (n != 1 || r == e.end() || r->second != 1)
            return false;
    }
    return true;
}

double DistToOrigin(const VrnPtType p)
{
    return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
}

} // namespace

/* A fine sphere cut to a tenth of its triangles stays a closed oriented    */
/* surface close to the sphere everywhere: its vertices, its face centres   */
/* and its enclosed volume.                                                  */
TEST(HDSDecimate, SphereToABudgetStaysClosedAndNearTheSphere)
{
    const VrnVecType Centre = {0, 0, 0};
    // The setter hands back the previous resolution, which is restored at once so that later tests
    // are not affected.
    int Old = PrimSetResolution(142);
    IPObjectStruct *Sphere = PrimGenSPHEREObject(Centre, 1.0);
    PrimSetResolution(Old);
    ASSERT_NE(Sphere, nullptr);
    // The sphere is 2 across, so depth 25 gives cells of about 6e-8: wide enough to close seams
    // that differ by rounding, yet far below the triangle size.
    HDSTreeStruct *Tree = HDSCnvrtPObj2QTree(Sphere, 25);
    ASSERT_NE(Tree, nullptr);
    ASSERT_GE(HDSNumTriangles(Tree), 19000);
    ASSERT_LE(HDSNumTriangles(Tree), 21000);

    // No collapse on a curved surface is expected to be free, so threshold 0 must return the whole
    // welded mesh.
    IPObjectStruct *Kept = HDSThreshold(Tree, 0);
    int n = 0;
    EXPECT_TRUE(ClosedAndOriented(Kept, &n));
    EXPECT_EQ(n, HDSNumTriangles(Tree));
    const double Full = GMPolyObjectVolume(Kept);

    IPObjectStruct *Small = HDSTriBudget(Tree, 2000);
    ASSERT_NE(Small, nullptr);
    EXPECT_TRUE(ClosedAndOriented(Small, &n));
    // A collapse on a closed mesh removes two triangles, so the result should land just under the
    // budget; the lower bound catches cutting too far.
    EXPECT_LE(n, 2000);
    EXPECT_GE(n, 1990);
    for (const IPPolygonStruct *Pl = Small->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        VrnPtType c = {0, 0, 0};
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
            EXPECT_NEAR(DistToOrigin(V->Coord), 1.0, 0.01);
            for (int k = 0; k < 3; k++)
                c[k] += V->Coord[k] / 3;
        }
        // Vertices can lie on the sphere while a large face cuts deep inside it, so the face
        // centre is measured as well.
        EXPECT_NEAR(DistToOrigin(c), 1.0, 0.01);
        /* Faces look outwards, as the sphere's did. */
        EXPECT_GT(Pl->Plane[0] * c[0] + Pl->Plane[1] * c[1] + Pl->Plane[2] * c[2], 0);
    }
    EXPECT_NEAR(GMPolyObjectVolume(Small), Full, 0.01 * Full);
    EXPECT_NEAR(Full, 4 * M_PI / 3, 0.01);

    /* Larger thresholds never keep more triangles. */
    int Last = HDSNumTriangles(Tree) + 1;
    for (double t : {1e-4, 1e-3, 1e-2, 1e-1}) {
        IPObjectStruct *d = HDSThreshold(Tree, t);
        int m = 0;
        EXPECT_TRUE(ClosedAndOriented(d, &m)) << t;
        EXPECT_LE(m, Last) << t;
        Last = m;
        IPFreeObject(d);
    }
    // Guards against the loop above passing with thresholds that removed nothing.
    EXPECT_LT(Last, HDSNumTriangles(Tree));
    IPFreeObject(Kept);
    IPFreeObject(Small);
    IPFreeObject(Sphere);
    HDSFreeTree(Tree);
}

/* A flat square of 20 x 20 cells loses every inner vertex at no error, but */
/* keeps its outline: the area, the boundary and the orientation stay.      */
TEST(HDSDecimate, FlatOpenGridKeepsItsOutline)
{
    IPPolygonStruct *Pls = nullptr;
    const int N = 20;
    for (int i = 0; i < N; i++)
        for (int j = 0; j < N; j++) {
            // The corners run counterclockwise seen from above, so the normals point along +z, as
            // checked later.
            const VrnPtType P[4] = {{i / 20.0, j / 20.0, 0},
                                    {(i + 1) / 20.0, j / 20.0, 0},
                                    {(i + 1) / 20.0, (j + 1) / 20.0, 0},
                                    {i / 20.0, (j + 1) / 20.0, 0}};
            IPVertexStruct *V = nullptr;
            // Vertices are put in front of the list, so adding them from last to first keeps the
            // order of P.
            for (int k = 3; k >= 0; k--) {
                V = IPAllocVertex2(V);
                for (int c = 0; c < 3; c++)
                    V->Coord[c] = P[k][c];
            }
            Pls = IPAllocPolygon(0, V, Pls);
            IPUpdatePolyPlane(Pls);
        }
    IPObjectStruct *Grid = IPGenPOLYObject(Pls);
    HDSTreeStruct *Tree = HDSCnvrtPObj2QTree(Grid, 25);
    ASSERT_NE(Tree, nullptr);
    // Each cell must give two triangles, 800 in all, which shows that welding lost none.
    EXPECT_EQ(HDSNumTriangles(Tree), 2 * N * N);
    // Collapses in the plane should cost nothing, but rounding may leave a trace, hence a tiny
    // threshold instead of 0.
    IPObjectStruct *d = HDSThreshold(Tree, 1e-9);
    int n = 0;
    std::map<std::pair<Key, Key>, int> e = DirectedEdges(d, &n);
    EXPECT_LT(n, 2 * N * N / 4);
    double Area = 0, Perimeter = 0;
    for (const IPPolygonStruct *Pl = d->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        EXPECT_NEAR(Pl->Plane[2], 1, 1e-9);
        const IPVertexStruct *a = Pl->PVertex, *b = a->Pnext, *c = b->Pnext;
        // The area is signed, so a folded triangle would subtract and the sum could not come out
        // as 1.
        Area += ((b->Coord[0] - a->Coord[0]) * (c->Coord[1] - a->Coord[1]) -
                 (c->Coord[0] - a->Coord[0]) * (b->Coord[1] - a->Coord[1])) /
                2;
        for (const IPVertexStruct *V = a; V != nullptr; V = V->Pnext) {
            EXPECT_NEAR(V->Coord[2], 0, 1e-12);
            EXPECT_GE(V->Coord[0], -1e-12);
            EXPECT_LE(V->Coord[0], 1 + 1e-12);
        }
    }
    for (const auto &[dir, k] : e) {
        EXPECT_EQ(k, 1);
        // An edge without its reverse lies on the outline. The factor 1e-9 turns key steps back
        // into lengths.
        if (e.find({dir.second, dir.first}) == e.end()) {
            double dx = (dir.second[0] - dir.first[0]) * 1e-9, dy = (dir.second[1] - dir.first[1]) * 1e-9;
            Perimeter += std::sqrt(dx * dx + dy * dy);
        }
    }
    EXPECT_NEAR(Area, 1, 1e-9);
    EXPECT_NEAR(Perimeter, 4, 1e-6);
    IPFreeObject(d);
    /* A budget below what the outline allows ends with all collapses.   */
    d = HDSTriBudget(Tree, 1);
    // One triangle may be out of reach, so the test only asks that something is left.
    n = 0;
    DirectedEdges(d, &n);
    EXPECT_GE(n, 1);
    IPFreeObject(d);
    HDSFreeTree(Tree);
    IPFreeObject(Grid);

    /* A tetrahedron cannot shrink; a triangle that is not a number is     */
    /* left out.                                                            */
    const VrnPtType T[5][3] = {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
                               {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                               {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                               {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                               {{NAN, 0, 0}, {5, 0, 0}, {5, 5, 0}}};
    IPPolygonStruct *Tet = nullptr;
    for (const auto &t : T) {
        IPVertexStruct *V = nullptr;
        for (int k = 2; k >= 0; k--) {
            V = IPAllocVertex2(V);
            for (int c = 0; c < 3; c++)
                V->Coord[c] = t[k][c];
        }
        Tet = IPAllocPolygon(0, V, Tet);
    }
    IPObjectStruct *TetObj = IPGenPOLYObject(Tet);
    Tree = HDSCnvrtPObj2QTree(TetObj, 25);
    ASSERT_NE(Tree, nullptr);
    // Only the tetrahedron's faces remain. The finite corners of the NaN triangle still widen the
    // box to 5, which makes cells of about 1.5e-7, small enough to keep the tetrahedron's corners
    // apart.
    EXPECT_EQ(HDSNumTriangles(Tree), 4);
    // Each edge of a tetrahedron fails the link check, so the sequence is empty and even a budget
    // of 0 returns all four faces.
    d = HDSTriBudget(Tree, 0);
    EXPECT_TRUE(ClosedAndOriented(d, &n));
    EXPECT_EQ(n, 4);
    IPFreeObject(d);
    HDSFreeTree(Tree);
    IPFreeObject(TetObj);

    EXPECT_EQ(HDSCnvrtPObj2QTree(nullptr, 25), nullptr);
    // An object that exists but holds no polygons must be refused like null.
    IPObjectStruct *Pt = IPGenPTObject(0, 0, 0);
    EXPECT_EQ(HDSCnvrtPObj2QTree(Pt, 25), nullptr);
    IPFreeObject(Pt);
    EXPECT_EQ(HDSThreshold(nullptr, 1), nullptr);
    EXPECT_EQ(HDSTriBudget(nullptr, 1), nullptr);
}
