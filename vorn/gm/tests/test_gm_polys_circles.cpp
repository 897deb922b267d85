/* Vertex-list forms, polyline merging, morphing and circle intersections  */
/* checked against constructions whose answers are known.                  */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

// Builds an open vertex list from back to front, because IPAllocVertex2 links the new vertex ahead
// of the one it is given. Each point must hold at least three coordinates. Pnext becomes the rest
// of the polygon list, so nested or repeated calls put the newest piece first.
IPPolygonStruct *Polyline(const std::vector<std::vector<double>> &Pts, IPPolygonStruct *Pnext = nullptr)
{
    IPVertexStruct *V = nullptr;
    for (auto It = Pts.rbegin(); It != Pts.rend(); ++It) {
        V = IPAllocVertex2(V);
        for (int i = 0; i < 3; i++)
            V->Coord[i] = (*It)[i];
    }
    return IPAllocPolygon(0, V, Pnext);
}

TEST(GmPolys, VertexListsTurnCircularAndBack)
{
    IPPolygonStruct *Pl = Polyline({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, Polyline({{5, 5, 5}}));
    GMVrtxListToCircOrLin(Pl, true);
    // Three vertices close after three steps; the single vertex of the second polygon must point
    // to itself.
    EXPECT_EQ(Pl->PVertex->Pnext->Pnext->Pnext, Pl->PVertex);
    EXPECT_EQ(Pl->Pnext->PVertex->Pnext, Pl->Pnext->PVertex);
    // A second call on lists that are already circular must change nothing, and the length count
    // must stop after one round.
    GMVrtxListToCircOrLin(Pl, true);
    EXPECT_EQ(IPVrtxListLen(Pl->PVertex), 3);
    // Opening cuts each ring just before its head, so PVertex stays the first vertex.
    GMVrtxListToCircOrLin(Pl, false);
    EXPECT_EQ(Pl->PVertex->Pnext->Pnext->Pnext, nullptr);
    EXPECT_EQ(Pl->Pnext->PVertex->Pnext, nullptr);
    IPFreePolygonList(Pl);
}

TEST(GmPolys, PolylinesJoinAtSharedEndsInAnyOrientation)
{
    /* Four pieces of the path (0,0) (1,0) (2,0) (3,0) (4,0), two of them   */
    /* drawn backwards, and one apart.                                       */
    IPPolygonStruct *Pls = Polyline({{2, 0, 0}, {1, 0, 0}});
    Pls = Polyline({{3, 0, 0}, {4, 0, 0}}, Pls);
    Pls = Polyline({{0, 0, 0}, {1, 0, 0}}, Pls);
    // This end misses (3, 0, 0) by 1e-9, well within the merge tolerance of 1e-6, so it must still
    // join.
    Pls = Polyline({{3, 1e-9, 0}, {2, 0, 0}}, Pls);
    Pls = Polyline({{9, 9, 9}, {8, 8, 8}}, Pls);
    // Pls is not used or freed after this; freeing M is the only cleanup.
    IPPolygonStruct *M = GMMergePolylines(Pls, 1e-6);
    ASSERT_EQ(IPPolyListLen(M), 2);
    // The order of the two results is left open. Four pieces have 8 end vertices, and 3 joints
    // each drop one, which leaves 5.
    const IPPolygonStruct *Long = IPVrtxListLen(M->PVertex) == 5 ? M : M->Pnext;
    ASSERT_EQ(IPVrtxListLen(Long->PVertex), 5);
    /* The joined path runs monotonically from one end to the other. */
    const IPVertexStruct *V = Long->PVertex;
    // The path may start at either end, so Dir is 1 or -1. From 4 down to 0 each step is -1, and
    // -1 * -1 is again 1.
    double Dir = V->Pnext->Coord[0] - V->Coord[0];
    for (; V->Pnext != nullptr; V = V->Pnext)
        EXPECT_NEAR((V->Pnext->Coord[0] - V->Coord[0]) * Dir, 1, 1e-12);
    IPFreePolygonList(M);
}

TEST(GmPolys, MorphingBlendsVertexByVertex)
{
    IPPolygonStruct *A = Polyline({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}), *B = Polyline({{0, 0, 4}, {4, 0, 4}, {0, 4, 4}});
    IPPolygonStruct *M = GMPolygonalMorphosis(A, B, 0.75);
    ASSERT_NE(M, nullptr);
    // The blend is (1 - t) A + t B: x = 0.25 * 2 + 0.75 * 4 = 3.5 and z = 0.75 * 4 = 3.
    EXPECT_DOUBLE_EQ(M->PVertex->Pnext->Coord[0], 3.5);
    EXPECT_DOUBLE_EQ(M->PVertex->Pnext->Coord[2], 3.0);
    IPPolygonStruct *C = Polyline({{0, 0, 0}, {1, 0, 0}});
    // Three vertices against two have no vertex by vertex match, so the result is null.
    EXPECT_EQ(GMPolygonalMorphosis(A, C, 0.5), nullptr);
    for (IPPolygonStruct *p : {A, B, C, M})
        IPFreePolygonList(p);
}

TEST(GmCircles, SpaceCirclesMeetOnBothCircles)
{
    /* A tilted circle through (1, 0, 0) and (0, 1, 0) of the unit circle in */
    /* the XY plane: centred above their midpoint, its normal across both    */
    /* radii.                                                                 */
    const VrnPtType C1 = {0, 0, 0}, C2 = {0.5, 0.5, 0.7};
    // The radii from C2 to the two known points are a = (0.5, -0.5, -0.7) and b = (-0.5, 0.5,
    // -0.7), of equal length. Their cross product N2 = (0.7, 0.7, 0) is not of unit length.
    const double a[3] = {1 - C2[0], -C2[1], -C2[2]}, b[3] = {-C2[0], 1 - C2[1], -C2[2]};
    const VrnVecType N1 = {0, 0, 1};
    const VrnVecType N2 = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    double R1 = 1, R2 = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    VrnPtType P, Q;
    int n = GM2PointsFromCircCirc3D(C1, N1, R1, C2, N2, R2, P, Q);
    ASSERT_EQ(n, 2);
    // P and Q may come in either order; their x values are 1 and 0 both ways.
    EXPECT_NEAR(std::fabs(P[0] - Q[0]), 1, 1e-9);
    for (int k = 0; k < n; k++) {
        // Each point must lie on both circles: radius 1 at z = 0 for the first, distance R2 from
        // C2 and in the plane of N2 for the second.
        const double *x = k == 0 ? P : Q;
        EXPECT_NEAR(std::hypot(x[0], x[1]), 1, 1e-9);
        EXPECT_NEAR(x[2], 0, 1e-9);
        double d[3] = {x[0] - C2[0], x[1] - C2[1], x[2] - C2[2]};
        EXPECT_NEAR(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), R2, 1e-9);
        EXPECT_NEAR(d[0] * N2[0] + d[1] * N2[1] + d[2] * N2[2], 0, 1e-9);
    }
}

} // namespace
