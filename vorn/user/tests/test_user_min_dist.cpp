/*
 * Checks the distance from an infinite line to a box, to polylines and to filled polygons.
 * Expected values come from simple geometry or, for slanted lines against the box, from dense
 * sampling. Poly builds the vertex lists that the polyline and polygon tests pass in and free
 * themselves.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "vorn/ip_obj.h"
#include "vorn/user_lib.h"

namespace {

// Pts must hold at least one point when Circular is set, since the last vertex is then linked back
// to the head.
IPPolygonStruct *Poly(std::vector<std::array<double, 3>> Pts, bool Circular = false)
{
    IPVertexStruct *Head = nullptr, **Tail = &Head, *Last = nullptr;
    for (auto &p : Pts) {
        *Tail = Last = IPAllocVertex2(nullptr);
        for (int i = 0; i < 3; i++)
            Last->Coord[i] = p[i];
        Tail = &Last->Pnext;
    }
    if (Circular)
        Last->Pnext = Head;
    return IPAllocPolygon(0, Head, nullptr);
}

/* Brute-force distance between the line and the box, by dense sampling. */
double SampledBoxDist(const VrnPtType P, const VrnVecType D, const VrnBBoxType B)
{
    // Samples t from -20 to 20 in steps of 0.001, so the nearest point must lie in that range.
    // Samples lie on the line, so apart from rounding the result can't fall below the true
    // distance.
    double Best = 1e300;
    for (int i = -20000; i <= 20000; i++) {
        double t = i * 0.001, s = 0;
        for (int k = 0; k < 3; k++) {
            double x = P[k] + t * D[k];
            // Distance outside the box along one axis, zero between its bounds: x = 3 against [0,
            // 1] gives 2.
            double e = x < B[0][k] ? B[0][k] - x : (x > B[1][k] ? x - B[1][k] : 0);
            s += e * e;
        }
        Best = std::fmin(Best, std::sqrt(s));
    }
    return Best;
}

} // namespace

TEST(UserMinDist, LineAndBox)
{
    const VrnBBoxType B = {{0, 0, 0}, {1, 2, 3}};
    struct {
        VrnPtType P;
        VrnVecType D;
        double Expected;
    } Cases[] = {{{0.5, 0.5, -5}, {0, 0, 1}, 0}, /* Through the box. */
                 {{3, 1, -5}, {0, 0, 1}, 2}, /* Parallel beside it. */
                 {{4, 6, 0}, {0, 0, 1}, 5}, /* Past a vertical edge: 3-4-5. */
                 {{-1, -1, 10}, {1, 1, 0.2}, -1}, /* Skew: compared with sampling. */
                 {{2, -3, 5}, {-0.3, 1, -1}, -1}};
    for (auto &c : Cases) {
        double d = UserMinDistLineBBox(c.P, c.D, B);
        // A negative Expected asks for sampling, as no distance is negative. The last case meets
        // the box: t = 4 gives (0.8, 1, 1), so its distance is 0.
        double Expected = c.Expected >= 0 ? c.Expected : SampledBoxDist(c.P, c.D, B);
        EXPECT_NEAR(d, Expected, 1e-6) << c.P[0] << " " << c.P[1];
    }
}

TEST(UserMinDist, LineAndPolylines)
{
    IPPolygonStruct *Open = Poly({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    const VrnPtType P = {1, -1, 5};
    const VrnVecType D = {0, 0, -1};
    IPPolygonStruct *Hit = nullptr;
    VrnPtType Pt;
    double t;
    double d = UserMinDistLinePolylineList(P, D, Open, false, &Hit, Pt, &t);
    EXPECT_NEAR(d, 1, 1e-12);
    EXPECT_EQ(Hit, Open);
    EXPECT_NEAR(Pt[0], 1, 1e-12);
    EXPECT_NEAR(Pt[1], 0, 1e-12);
    EXPECT_NEAR(t, 5, 1e-12);
    /* Closing the polyline adds the edge back to the first vertex. */
    const VrnPtType Q = {1, 1.2, 0};
    double OpenDist = UserMinDistLinePolylineList(Q, D, Open, false, nullptr, nullptr, nullptr);
    double ClosedDist = UserMinDistLinePolylineList(Q, D, Open, true, nullptr, nullptr, nullptr);
    EXPECT_NEAR(OpenDist, 1, 1e-12);
    EXPECT_NEAR(ClosedDist, std::fabs(1.2 - 1) / std::sqrt(2.0), 1e-12);
    EXPECT_EQ(UserMinDistLinePolylineList(Q, D, nullptr, true, nullptr, nullptr, nullptr), VORN_INFNTY);
    IPFreePolygon(Open);
}

TEST(UserMinDist, LineAndFilledPolygons)
{
    IPPolygonStruct *Far = Poly({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, true);
    // Near is left uncircular while Far is circular, so both vertex list forms are covered.
    IPPolygonStruct *Near = Poly({{-1, -1, 2}, {1, -1, 2}, {0, 1, 2}});
    Far->Pnext = Near;
    const VrnPtType P = {0.1, 0.1, 10};
    const VrnVecType D = {0, 0, -1};
    IPPolygonStruct *Hit = nullptr;
    VrnPtType Pt;
    double t;
    EXPECT_EQ(UserMinDistLinePolygonList(P, D, Far, &Hit, Pt, &t), 0);
    // The line meets Near at t = 8 and Far at t = 10.
    EXPECT_EQ(Hit, Far); /* The crossing with the larger line parameter. */
    EXPECT_NEAR(t, 10, 1e-12);
    EXPECT_NEAR(Pt[2], 0, 1e-12);
    const VrnPtType Out = {3, 0, 10};
    // From x = 3 the square's edge x = 1 is 2 away, the triangle's slanted edge 5 / sqrt(5), about
    // 2.24.
    EXPECT_NEAR(UserMinDistLinePolygonList(Out, D, Far, &Hit, Pt, &t), 2, 1e-12);
    // Unlinked first, so that each polygon is freed on its own.
    Far->Pnext = nullptr;
    IPFreePolygon(Near);
    IPFreePolygon(Far);
}
