/*
 * Checks bi-tangent planes, flecnodal curves and points, and accessible regions against formulas
 * worked out for simple surfaces. The tests build small surfaces, call a solver, walk the linked
 * polylines or points it returns and compare the vertices with normals, derivatives or distances
 * from those formulas. Counts of vertices guard the loops, which would otherwise pass on a nearly
 * empty answer. Where an error is expected, a temporary handler appends its code to one shared
 * vector, which has to be cleared first, and the previous handler is put back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "mvar/tests/graph_srf_fixture.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"
#include "vorn/mvar_srf_crvtr.h"

namespace {

using graph_fixture::Godron;

// Kept outside the tests because the error handlers are lambdas without captures, which can reach
// only variables of static storage.
std::vector<int> GlblSrfCodes;

/* z = s (x^2 + y^2) + z0 over [-1, 1]^2, x = 2u - 1, y = 2v - 1. */
CagdSrfStruct *Bowl(double s, double z0)
{
    CagdSrfStruct *Srf = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    // On [-1, 1] the Bezier coefficients of x^2 are 1, -1, 1. Adding those of y^2 gives 2 at the
    // corners, 0 at the edge middles and -2 at the centre. At u = v = 1/2 the corners add 4 * 2/16
    // = 0.5 and the centre -2/4 = -0.5, so z = z0 there.
    const double Z[3][3] = {{2, 0, 2}, {0, -2, 0}, {2, 0, 2}};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            // Evenly spaced control values -1, 0, 1 keep x linear in u, so x = 2u - 1 holds
            // exactly. The index i + 3 * j makes u run fastest.
            Srf->Points[1][i + 3 * j] = i - 1.0;
            Srf->Points[2][i + 3 * j] = j - 1.0;
            Srf->Points[3][i + 3 * j] = s * Z[j][i] + z0;
        }
    return Srf;
}

double Norm(const double *v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

} // namespace

TEST(MvarSrfCrvtr, BiTangentPlanesOfTwoBowls)
{
    /* z = r^2 and z = -1 - r^2 over [-1, 1]^2: the normals (-2x1, -2y1, 1) */
    /* and (2x2, 2y2, 1) are parallel for x2 = -x1, y2 = -y1, and the chord */
    /* lies in the common plane where 2 r^2 = 1.                            */
    CagdSrfStruct *S1 = Bowl(1, 0), *S2 = Bowl(-1, -1);
    MvarMVStruct *M1 = MvarCnvrtSrfToMV(S1), *M2 = MvarCnvrtSrfToMV(S2);
    MvarPolylineStruct *Pairs = MvarMVBiTangents(M1, M2, 0.05, 1e-10);
    ASSERT_NE(Pairs, nullptr);
    int Count = 0;
    // Polylines come in twos, A on the first surface and its successor on the second, so the walk
    // advances by two. The assertion on A->Pnext must come first, as both the body and the step
    // dereference it.
    for (const MvarPolylineStruct *A = Pairs; A != nullptr; A = A->Pnext->Pnext) {
        ASSERT_NE(A->Pnext, nullptr);
        const MvarPtStruct *p = A->Pl, *q = A->Pnext->Pl;
        for (; p != nullptr && q != nullptr; p = p->Pnext, q = q->Pnext, Count++) {
            const double n1[3] = {-2 * p->Pt[0], -2 * p->Pt[1], 1}, n2[3] = {2 * q->Pt[0], 2 * q->Pt[1], 1};
            // The cross product of the two normals, whose length is zero when the tangent planes
            // are parallel. Neither normal is of unit length, but both have z = 1, so neither can
            // vanish.
            const double X[3] = {n1[1] * n2[2] - n1[2] * n2[1], n1[2] * n2[0] - n1[0] * n2[2],
                                 n1[0] * n2[1] - n1[1] * n2[0]};
            EXPECT_LT(Norm(X), 1e-6);
            const double Chord[3] = {q->Pt[0] - p->Pt[0], q->Pt[1] - p->Pt[1], q->Pt[2] - p->Pt[2]};
            // Parallel planes coincide only if the chord lies in them. With q = (-x1, -y1, -1 -
            // r^2) the chord is (-2x1, -2y1, -1 - 2r^2), and its product with n1 is 2r^2 - 1, zero
            // at r = sqrt(0.5). The heights are then 0.5 and -1.5, as checked below.
            EXPECT_LT(std::fabs(Chord[0] * n1[0] + Chord[1] * n1[1] + Chord[2] * n1[2]), 1e-6);
            EXPECT_NEAR(std::hypot(p->Pt[0], p->Pt[1]), std::sqrt(0.5), 1e-6);
            EXPECT_NEAR(p->Pt[2], 0.5, 1e-6);
            EXPECT_NEAR(q->Pt[2], -1.5, 1e-6);
        }
        EXPECT_TRUE(p == nullptr && q == nullptr) << "pairs are vertex for vertex";
    }
    EXPECT_GT(Count, 20);
    MvarPolylineFreeList(Pairs);
    GlblSrfCodes.clear();
    VornLibFatalErrorFuncType Old = MvarSetFatalErrorFunc([](int Code) { GlblSrfCodes.push_back(Code); });
    // A surface paired with itself is tangent to itself at every point, so no curve of pairs
    // exists; null and a single error code are expected.
    EXPECT_EQ(MvarMVBiTangents(M1, M1, 0.05, 1e-10), nullptr);
    // The old handler goes back before the codes are compared, so a failure there cannot leave the
    // test's handler in place.
    MvarSetFatalErrorFunc(Old);
    EXPECT_EQ(GlblSrfCodes, std::vector<int>{LIB_ERR_DEGENERATE});
    MvarMVFree(M1);
    MvarMVFree(M2);
    CagdSrfFree(S1);
    CagdSrfFree(S2);
}

TEST(MvarSrfCrvtr, FlecnodalCurvesAndPointsHaveContactOfOrderFour)
{
    CagdSrfStruct *Srf = graph_fixture::GraphSrf(Godron);
    MvarPolylineStruct *Crvs = MvarSrfFlecnodalCrvs(Srf, 0.01, 0.05, 1e-10);
    ASSERT_NE(Crvs, nullptr);
    int Count = 0;
    for (const MvarPolylineStruct *Pl = Crvs; Pl != nullptr; Pl = Pl->Pnext)
        for (const MvarPtStruct *p = Pl->Pl; p != nullptr; p = p->Pnext, Count++) {
            // A solution is (x, y, angle): the third coordinate gives the tangent direction (a, b)
            // in the xy plane. Along it both the second and the third derivative of the height
            // must vanish.
            const double a = std::cos(p->Pt[2]), b = std::sin(p->Pt[2]);
            EXPECT_NEAR(graph_fixture::Second(Godron, p->Pt[0], p->Pt[1], a, b), 0.0, 1e-6);
            EXPECT_NEAR(graph_fixture::Third(Godron, p->Pt[0], p->Pt[1], a, b), 0.0, 1e-6);
        }
    EXPECT_GT(Count, 20);
    MvarPolylineFreeList(Crvs);

    MvarPtStruct *Pts = MvarSrfFlecnodalPts(Srf, 0.01, 1e-10);
    ASSERT_NE(Pts, nullptr);
    bool Origin = false;
    for (const MvarPtStruct *p = Pts; p != nullptr; p = p->Pnext) {
        const double x = p->Pt[0], y = p->Pt[1], a = std::cos(p->Pt[2]), b = std::sin(p->Pt[2]);
        // Flecnodal points meet one condition more than the curves: the Hessian determinant fxx
        // fyy - fxy^2 is zero too, which leaves isolated points.
        const double fxx = graph_fixture::Partial(Godron, 2, 0, x, y), fxy = graph_fixture::Partial(Godron, 1, 1, x, y),
                     fyy = graph_fixture::Partial(Godron, 0, 2, x, y);
        EXPECT_NEAR(fxx * fyy - fxy * fxy, 0.0, 1e-6) << "parabolic";
        EXPECT_NEAR(graph_fixture::Second(Godron, x, y, a, b), 0.0, 1e-6);
        EXPECT_NEAR(graph_fixture::Third(Godron, x, y, a, b), 0.0, 1e-6);
        // The origin with its direction along x must be among the answers. Testing only the sine
        // accepts angle 0 as well as pi, which are the same line.
        Origin = Origin || (std::hypot(x, y) < 1e-7 && std::fabs(b) < 1e-7);
    }
    EXPECT_TRUE(Origin);
    MvarPtFreeList(Pts);
    CagdSrfFree(Srf);
}

TEST(MvarSrfCrvtr, AccessibilityFromOneDirection)
{
    // The positions on these surfaces serve as viewing directions: Up holds (x, y, 1) and Down (x,
    // y, -1) for x, y in [0, 1], so the sign of z alone decides whether a plane facing +z is seen.
    CagdSrfStruct *Up = CagdPrimPlaneSrf(0, 0, 1, 1, 1), *Down = CagdPrimPlaneSrf(0, 0, 1, 1, -1);
    /* The unit plane z = 0 facing +z: from above all of it, from below none. */
    CagdSrfStruct *Pl = CagdPrimPlaneSrf(-1, -1, 1, 1, 0);
    MvarPolylineStruct *All = MvarSrfAccessibility(Pl, nullptr, Up, 0.05, 1e-10);
    ASSERT_NE(All, nullptr);
    EXPECT_EQ(All->Pnext, nullptr);
    double Area = 0.0;
    // Shoelace sum in the parameter plane, positive for a counter-clockwise loop. It has no term
    // from the last vertex back to the first, so it relies on the loop being closed.
    for (const MvarPtStruct *p = All->Pl; p != nullptr && p->Pnext != nullptr; p = p->Pnext)
        Area += (p->Pt[0] * p->Pnext->Pt[1] - p->Pnext->Pt[0] * p->Pt[1]) / 2;
    EXPECT_NEAR(Area, 1.0, 1e-12) << "the whole unit domain, counter-clockwise";
    MvarPolylineFreeList(All);
    EXPECT_EQ(MvarSrfAccessibility(Pl, nullptr, Down, 0.05, 1e-10), nullptr);

    /* The unit sphere seen along d = (1, 0, 1) / sqrt(2): the half facing */
    /* d, bounded by the great circle <P, d> = 0 and the domain's edges.   */
    const CagdVType C = {0, 0, 0};
    CagdSrfStruct *Sph = CagdPrimSphereSrf(C, 1, true), *Tilted = CagdPrimPlaneSrf(0, 0, 1, 1, 1);
    // All four control points move to (1, 0, 1), which shrinks the surface to one point and so
    // leaves a single direction.
    for (int i = 0; i < 4; i++)
        Tilted->Points[1][i] = 1.0, Tilted->Points[2][i] = 0.0;
    MvarPolylineStruct *Half = MvarSrfAccessibility(Sph, nullptr, Tilted, 0.05, 1e-10);
    ASSERT_NE(Half, nullptr);
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Sph, &U0, &U1, &V0, &V1);
    int OnCircle = 0;
    for (const MvarPolylineStruct *L = Half; L != nullptr; L = L->Pnext)
        for (const MvarPtStruct *p = L->Pl; p != nullptr; p = p->Pnext) {
            CagdRType P[3];
            CagdSrfEvalE3(Sph, p->Pt[0], p->Pt[1], P);
            // On a unit sphere about the origin a point is its own outward normal, so this is the
            // cosine between normal and d.
            const double Facing = (P[0] + P[2]) / std::sqrt(2.0);
            EXPECT_GE(Facing, -1e-7);
            // The region's outline follows the great circle and the edges of the domain. Vertices
            // on an edge need only face d; the others must lie on the circle itself.
            const bool OnEdge = std::fabs(p->Pt[0] - U0) < 1e-12 || std::fabs(p->Pt[0] - U1) < 1e-12 ||
                                std::fabs(p->Pt[1] - V0) < 1e-12 || std::fabs(p->Pt[1] - V1) < 1e-12;
            if (!OnEdge) {
                EXPECT_LT(std::fabs(Facing), 1e-7);
                OnCircle++;
            }
        }
    EXPECT_GT(OnCircle, 20);
    MvarPolylineFreeList(Half);
    CagdSrfFree(Tilted);

    /* Obstacles above Pl seen along the one direction (0, 0, 1): the     */
    /* plate over [-1/2, 1/2]^2 at */
    /* z = 1 shadows the square u, v in [1/4, 3/4]; a ball of radius 0.3 */
    /* about (0, 0, 1) the disc of radius 0.15 about (1/2, 1/2), the     */
    /* image of its equator. What is left has the shadow as its hole.    */
    const CagdVType BallC = {0, 0, 1};
    CagdSrfStruct *Plate = CagdPrimPlaneSrf(-0.5, -0.5, 0.5, 0.5, 1), *Ball = CagdPrimSphereSrf(BallC, 0.3, true);
    // HoleArea and OnShadow are in Pl's parameters, where x = 2u - 1 halves lengths: the plate's
    // side 1 becomes 0.5, area 0.25, and the ball's radius 0.3 becomes 0.15. OnShadow is zero on
    // the shadow's outline.
    struct Case {
        const char *Name;
        const CagdSrfStruct *Obstacle;
        double HoleArea;
        std::function<double(double, double)> OnShadow;
    } Cases[] = {
        {"plate", Plate, 0.25,
         [](double u, double v) { return std::max(std::fabs(u - 0.5), std::fabs(v - 0.5)) - 0.25; }},
        {"ball", Ball, M_PI * 0.15 * 0.15, [](double u, double v) { return std::hypot(u - 0.5, v - 0.5) - 0.15; }},
    };
    CagdSrfStruct *Zenith = CagdPrimPlaneSrf(0, 0, 1, 1, 1);
    // With z left at 1, each control point becomes (0, 0, 1), so shadows fall straight down at
    // their true size.
    for (int i = 0; i < 4; i++)
        Zenith->Points[1][i] = Zenith->Points[2][i] = 0.0;
    for (const Case &c : Cases) {
        MvarPolylineStruct *Lit = MvarSrfAccessibility(Pl, c.Obstacle, Zenith, 0.05, 1e-10);
        ASSERT_NE(Lit, nullptr) << c.Name;
        ASSERT_NE(Lit->Pnext, nullptr) << c.Name;
        EXPECT_EQ(Lit->Pnext->Pnext, nullptr) << c.Name;
        double Areas[2] = {0, 0};
        int k = 0;
        // The order matters: the domain's outline comes first, the hole second, and only the hole
        // is held against OnShadow.
        for (const MvarPolylineStruct *L = Lit; L != nullptr && k < 2; L = L->Pnext, k++)
            for (const MvarPtStruct *p = L->Pl; p != nullptr && p->Pnext != nullptr; p = p->Pnext) {
                Areas[k] += (p->Pt[0] * p->Pnext->Pt[1] - p->Pnext->Pt[0] * p->Pt[1]) / 2;
                if (k == 1)
                    EXPECT_NEAR(c.OnShadow(p->Pt[0], p->Pt[1]), 0.0, 1e-6) << c.Name;
            }
        EXPECT_NEAR(Areas[0], 1.0, 1e-12) << c.Name << ": the domain, counter-clockwise";
        // The hole runs the other way round, hence the minus sign. Its vertices lie on the
        // shadow's outline, but chords cut inside a circle, so the area gets a 3% margin.
        EXPECT_NEAR(-Areas[1], c.HoleArea, 0.03 * c.HoleArea) << c.Name << ": the shadow, clockwise";
        MvarPolylineFreeList(Lit);
        /* From below nothing, obstacle or not. */
        EXPECT_EQ(MvarSrfAccessibility(Pl, c.Obstacle, Down, 0.05, 1e-10), nullptr) << c.Name;
    }
    GlblSrfCodes.clear();
    VornLibFatalErrorFuncType Old = MvarSetFatalErrorFunc([](int Code) { GlblSrfCodes.push_back(Code); });
    EXPECT_EQ(MvarSrfAccessibility(Pl, Pl, Zenith, 0.05, 1e-10), nullptr);
    MvarSetFatalErrorFunc(Old);
    EXPECT_EQ(GlblSrfCodes, std::vector<int>{LIB_ERR_DEGENERATE}) << "every ray would start on the obstacle";
    CagdSrfFree(Plate);
    CagdSrfFree(Ball);
    CagdSrfFree(Zenith);
    CagdSrfFree(Sph);
    CagdSrfFree(Pl);
    CagdSrfFree(Up);
    CagdSrfFree(Down);
}
