/*
 * Tests curve and surface constructors by evaluating what they build and comparing the points with
 * closed formulas such as radius, height or a bilinear blend. Sampling goes through ForCrv and
 * ForSrfGrid, which walk the object's own domain, and through CrvAt and SrfAt, which turn a
 * parameter into an E3 point. The tests free what the constructors return as well as the inputs
 * they pass in, so inputs can be reused across several calls. Bad input must yield a null result
 * plus a reported error. An ErrorCounter counts those from its own construction, so it is declared
 * just before the calls that should fail.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <vector>

#include "cagd/tests/cagd_test_util.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

namespace {

using cagd_test::ErrorCounter;

struct Vec3 {
    double x, y, z;
};

// Evaluates to a Vec3 so that callers can compare coordinates directly. The check is EXPECT_TRUE
// because the fatal ASSERT macros of GoogleTest need a function that returns void.
Vec3 CrvAt(const CagdCrvStruct *Crv, double t)
{
    double E[3];
    EXPECT_TRUE(CagdCrvEvalE3(Crv, t, E));
    return {E[0], E[1], E[2]};
}

Vec3 SrfAt(const CagdSrfStruct *Srf, double u, double v)
{
    double E[3];
    EXPECT_TRUE(CagdSrfEvalE3(Srf, u, v, E));
    return {E[0], E[1], E[2]};
}

/* Calls F at an N x N grid over the surface's domain (ends included). */
void ForSrfGrid(const CagdSrfStruct *Srf, int N, const std::function<void(double, double)> &F)
{
    // N counts intervals, so F runs (N + 1) squared times: N = 40 gives 1681 calls. N must not be
    // 0. The product with i is formed in double before the division, so i / N never truncates as
    // integers would.
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    for (int i = 0; i <= N; i++)
        for (int j = 0; j <= N; j++)
            F(u0 + (u1 - u0) * i / N, v0 + (v1 - v0) * j / N);
}

void ForCrv(const CagdCrvStruct *Crv, int N, const std::function<void(double)> &F)
{
    // N intervals give N + 1 samples, the first at t0 and the last at the far end of the domain,
    // so end points are covered too.
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    for (int i = 0; i <= N; i++)
        F(t0 + (t1 - t0) * i / N);
}

/* Outward test: the unit normal against a known outward direction. */
void ExpectOutward(const CagdSrfStruct *Srf, double u, double v, const Vec3 &Out)
{
    // The normal's coordinates sit in R[1] to R[3], as in the other E3 data here, with slot 0 left
    // for a weight. A positive dot product is enough, so Out needs the right side but not unit
    // length.
    double R[CAGD_MAX_PT_SIZE];
    ASSERT_NE(CagdSrfNormalToData(Srf, u, v, true, R), nullptr);
    EXPECT_GT(R[1] * Out.x + R[2] * Out.y + R[3] * Out.z, 0.0) << "at " << u << ", " << v;
}

TEST(Circles, ExactRationalCircleLiesOnCircle)
{
    // The center is off the origin in all three coordinates, so a constructor that dropped or
    // swapped one would fail the distance or height check.
    CagdPtStruct C = {NULL, NULL, {1.5, -2.0, 0.25}};
    CagdCrvStruct *Crv = BspCrvCreateCircle(&C, 3.0);
    ASSERT_NE(Crv, nullptr);
    EXPECT_TRUE(CAGD_IS_RATIONAL_PT(Crv->PType));
    std::vector<double> Angles;
    // Takes 1001 samples in parameter order. The order matters, since Angles is later read as a
    // path around the center.
    ForCrv(Crv, 1000, [&](double t) {
        Vec3 P = CrvAt(Crv, t);
        EXPECT_NEAR(std::hypot(P.x - 1.5, P.y + 2.0), 3.0, 1e-12);
        EXPECT_NEAR(P.z, 0.25, 1e-12);
        Angles.push_back(std::atan2(P.y + 2.0, P.x - 1.5));
    });
    /* Counter-clockwise once around: the unwrapped angle grows by 2 pi. */
    double Total = 0.0;
    for (size_t i = 1; i < Angles.size(); i++) {
        // The remainder brings the step into [-pi, pi], which hides the jump of atan2 from pi to
        // -pi. Going from 3.14 to -3.14 is a raw step of -6.28 but becomes about +0.003, so a
        // counter-clockwise curve gives positive steps throughout.
        double d = std::remainder(Angles[i] - Angles[i - 1], 2 * M_PI);
        EXPECT_GT(d, 0.0);
        Total += d;
    }
    // A sum of 2 pi means exactly one turn: a curve traced twice would sum to 4 pi, and an arc
    // that fails to close would fall short.
    EXPECT_NEAR(Total, 2 * M_PI, 1e-9);
    CagdCrvFree(Crv);

    CagdCrvStruct *Unit = BspCrvCreateUnitCircle();
    ASSERT_NE(Unit, nullptr);
    ForCrv(Unit, 200, [&](double t) {
        Vec3 P = CrvAt(Unit, t);
        EXPECT_NEAR(std::hypot(P.x, P.y), 1.0, 1e-12);
    });
    CagdCrvFree(Unit);
}

TEST(Circles, PolynomialCircleIsCloseButPolynomial)
{
    CagdPtStruct C = {NULL, NULL, {0.0, 0.0, 0.0}};
    CagdCrvStruct *Crv = BspCrvCreatePCircle(&C, 2.0);
    ASSERT_NE(Crv, nullptr);
    EXPECT_FALSE(CAGD_IS_RATIONAL_PT(Crv->PType));
    // Tracks the worst radial error over the samples, as a polynomial curve can only approximate a
    // circle and a check to rounding accuracy would fail.
    double MaxErr = 0.0;
    ForCrv(Crv, 2000, [&](double t) {
        Vec3 P = CrvAt(Crv, t);
        MaxErr = std::max(MaxErr, std::fabs(std::hypot(P.x, P.y) - 2.0));
    });
    // The bound scales with the radius: 3e-4 relative, which is 6e-4 for radius 2.
    EXPECT_LT(MaxErr, 3e-4 * 2.0);
    CagdCrvFree(Crv);
}

TEST(Circles, ToleranceCircleStaysWithinItsTolerance)
{
    // One request to BspCrvCreatePCircleTol. The rows cover orders 2 to 5, tolerances from 1e-2
    // down to 1e-9, centers on and off the origin, and one row whose MinLength is not 0.
    struct Row {
        int Order, MinLength;
        double Radius, Tol;
        Vec3 Center;
    } Rows[] = {
        {2, 0, 1.0, 1e-2, {0, 0, 0}},    {3, 0, 2.5, 1e-4, {1, -2, 0.5}}, {4, 0, 1.0, 1e-6, {0, 0, 0}},
        {4, 0, 10.0, 1e-9, {-3, 4, -1}}, {5, 40, 1.0, 1e-3, {0, 0, 2}},
    };
    for (const Row &R : Rows) {
        // Names the row in failure messages, since the checks below are shared by the whole table.
        SCOPED_TRACE(::testing::Message() << "order " << R.Order << " tol " << R.Tol);
        CagdPtStruct C = {NULL, NULL, {R.Center.x, R.Center.y, R.Center.z}};
        CagdCrvStruct *Crv = BspCrvCreatePCircleTol(&C, R.Radius, R.Order, R.MinLength, R.Tol);
        ASSERT_NE(Crv, nullptr);
        EXPECT_EQ(Crv->PType, CAGD_PT_E3_TYPE);
        EXPECT_EQ(Crv->Order, R.Order);
        EXPECT_TRUE(BspCrvHasOpenEC(Crv));
        double MaxErr = 0.0, MaxZ = 0.0;
        // The radial error peaks between places where the curve touches the circle, so the
        // sampling is dense enough to come close to those peaks even when the curve has many
        // segments.
        ForCrv(Crv, 20000, [&](double t) {
            Vec3 P = CrvAt(Crv, t);
            MaxErr = std::max(MaxErr, std::fabs(std::hypot(P.x - R.Center.x, P.y - R.Center.y) - R.Radius));
            MaxZ = std::max(MaxZ, std::fabs(P.z - R.Center.z));
        });
        // The tolerance is an absolute distance, not scaled by the radius: with radius 10 and
        // tolerance 1e-9 the curve must still stay within 1e-9.
        EXPECT_LE(MaxErr, R.Tol);
        // A minimum length can force more points than the tolerance asks for and push the error
        // far below it, so the lower bound on the error applies only to rows without one.
        if (R.MinLength == 0) {
            EXPECT_GT(MaxErr, R.Tol / 100); /* Not wastefully many points. */
        }
        EXPECT_LT(MaxZ, 1e-14);
        /* Closed, starting on +X, and at least MinLength points. */
        Vec3 A = CrvAt(Crv, 0.0), B = CrvAt(Crv, 1.0);
        EXPECT_LT(std::fabs(A.x - B.x) + std::fabs(A.y - B.y), 1e-12);
        // Together with the next check this fixes the start: level with the center in y and to its
        // right in x, which is the +X direction.
        EXPECT_LT(std::fabs(A.y - R.Center.y), 1e-12);
        EXPECT_GT(A.x, R.Center.x);
        EXPECT_GE(Crv->Length, R.MinLength);
        CagdCrvFree(Crv);
    }
    /* A tighter tolerance needs more points. */
    CagdPtStruct O = {NULL, NULL, {0, 0, 0}};
    // Both circles share radius, order and minimum length, so the difference in Length can come
    // only from the tolerance.
    CagdCrvStruct *Loose = BspCrvCreatePCircleTol(&O, 1.0, 4, 0, 1e-3),
                  *Tight = BspCrvCreatePCircleTol(&O, 1.0, 4, 0, 1e-7);
    ASSERT_NE(Loose, nullptr);
    ASSERT_NE(Tight, nullptr);
    EXPECT_LT(Loose->Length, Tight->Length);
    CagdCrvFree(Loose);
    CagdCrvFree(Tight);

    ErrorCounter Errs;
    // Five refusals follow: no center, order 1, a negative radius, a zero tolerance and a
    // tolerance out of reach. The shared counter expects five errors in total.
    EXPECT_EQ(BspCrvCreatePCircleTol(NULL, 1.0, 4, 0, 1e-3), nullptr);
    EXPECT_EQ(BspCrvCreatePCircleTol(&O, 1.0, 1, 0, 1e-3), nullptr);
    EXPECT_EQ(BspCrvCreatePCircleTol(&O, -1.0, 4, 0, 1e-3), nullptr);
    EXPECT_EQ(BspCrvCreatePCircleTol(&O, 1.0, 4, 0, 0.0), nullptr);
    // Order 2 means straight segments. A regular polygon with 65536 corners inscribed in the unit
    // circle is still off by about 1.1e-9 at mid-edge, far above 1e-14.
    EXPECT_EQ(BspCrvCreatePCircleTol(&O, 1.0, 2, 0, 1e-14), nullptr); /* Beyond 65536 points. */
    EXPECT_EQ(Errs.Errors(), 5);
}

TEST(Circles, ArcsRunBetweenTheirAngles)
{
    CagdPtStruct C = {NULL, NULL, {1.0, 1.0, 0.0}};
    // Angles are in degrees: less than a quadrant, exactly one quadrant, a negative start with a
    // span of 230, and a full turn that starts off the axes.
    const double Cases[][2] = {{10, 80}, {0, 90}, {-30, 200}, {45, 405}};
    for (const auto &Case : Cases) {
        CagdCrvStruct *Arc = CagdCrvCreateArc(&C, 2.0, Case[0], Case[1]);
        ASSERT_NE(Arc, nullptr);
        double t0, t1;
        CagdCrvDomain(Arc, &t0, &t1);
        Vec3 S = CrvAt(Arc, t0), E = CrvAt(Arc, t1);
        // The constructor takes degrees and the C++ trigonometric functions take radians. For {0,
        // 90} with center (1, 1) and radius 2, the arc must start at (3, 1) and end at (1, 3).
        double a0 = Case[0] * M_PI / 180, a1 = Case[1] * M_PI / 180;
        EXPECT_NEAR(S.x, 1.0 + 2 * std::cos(a0), 1e-12);
        EXPECT_NEAR(S.y, 1.0 + 2 * std::sin(a0), 1e-12);
        EXPECT_NEAR(E.x, 1.0 + 2 * std::cos(a1), 1e-12);
        EXPECT_NEAR(E.y, 1.0 + 2 * std::sin(a1), 1e-12);
        ForCrv(Arc, 300, [&](double t) {
            Vec3 P = CrvAt(Arc, t);
            EXPECT_NEAR(std::hypot(P.x - 1, P.y - 1), 2.0, 1e-12);
        });
        CagdCrvFree(Arc);
    }
}

TEST(Circles, BezierArcInSpaceTakesTheShortWay)
{
    // The arguments go start, center, end. Relative to the center, the start lies along +X and the
    // end along +Z, both at distance 1.
    CagdPtStruct Ctr = {NULL, NULL, {0, 0, 1}}, S = {NULL, NULL, {1, 0, 1}},
                 E = {NULL, NULL, {0, 0, 2}}; /* Quarter turn in the XZ plane. */
    CagdCrvStruct *Arc = BzrCrvCreateArc(&S, &Ctr, &E);
    ASSERT_NE(Arc, nullptr);
    EXPECT_EQ(Arc->GType, CAGD_CBEZIER_TYPE);
    ForCrv(Arc, 200, [&](double t) {
        Vec3 P = CrvAt(Arc, t);
        EXPECT_NEAR(std::sqrt(P.x * P.x + P.y * P.y + (P.z - 1) * (P.z - 1)), 1.0, 1e-12);
        EXPECT_NEAR(P.y, 0.0, 1e-12);
        // The 270 degree arc between the same end points would also pass the radius and plane
        // checks. Keeping x at or above 0 and z at or above 1 leaves just the short quarter.
        EXPECT_GE(P.x, -1e-12);
        EXPECT_GE(P.z, 1.0 - 1e-12);
    });
    CagdCrvFree(Arc);

    ErrorCounter Errs;
    // The start, the center and this point lie on one line, so they fix neither a plane nor a
    // shorter side, and the arc is refused.
    CagdPtStruct Opp = {NULL, NULL, {-1, 0, 1}};
    EXPECT_EQ(BzrCrvCreateArc(&S, &Ctr, &Opp), nullptr);
    EXPECT_EQ(Errs.Errors(), 1);
}

TEST(ApproxCurves, SineHelixAndSpiralFollowTheirShapes)
{
    // Two full periods, so x must end at 4 pi.
    CagdCrvStruct *Sine = BspCrvCreateApproxSine(2.0, 200, 12);
    ASSERT_NE(Sine, nullptr);
    double MaxErr = 0;
    ForCrv(Sine, 500, [&](double t) {
        Vec3 P = CrvAt(Sine, t);
        // Compares y with the sine of the curve's own x, so the result does not depend on how the
        // parameter is spread along the curve.
        MaxErr = std::max(MaxErr, std::fabs(P.y - std::sin(P.x)));
    });
    EXPECT_LT(MaxErr, 1e-3);
    Vec3 End = CrvAt(Sine, 1.0);
    EXPECT_NEAR(End.x, 4 * M_PI, 1e-12);
    CagdCrvFree(Sine);

    // Three turns, rising 0.5 per turn, at radius 2. Radius and height errors go into the same
    // MaxErr.
    CagdCrvStruct *Helix = BspCrvCreateApproxHelix(3.0, 0.5, 2.0, 300, 10);
    ASSERT_NE(Helix, nullptr);
    MaxErr = 0;
    ForCrv(Helix, 900, [&](double t) {
        Vec3 P = CrvAt(Helix, t);
        MaxErr = std::max(MaxErr, std::fabs(std::hypot(P.x, P.y) - 2.0));
        /* z grows with the unwrapped angle: compare on the same turn. */
        double a = std::atan2(P.y, P.x), Want = 0.5 * a / (2 * M_PI);
        // The angle from atan2 gives the height only up to whole turns, so the nearest turn number
        // is recovered from z. After 1.25 turns z is 0.625 and Want is 0.125, which gives Turn = 1
        // and no error. At 0.75 turns the angle is -pi/2, Want is -0.125 and z is 0.375, which
        // again gives 1.
        double Turn = std::round((P.z - Want) / 0.5);
        MaxErr = std::max(MaxErr, std::fabs(P.z - Want - 0.5 * Turn));
    });
    EXPECT_LT(MaxErr, 5e-3);
    CagdCrvFree(Helix);

    // Two turns with the radius growing by 1 per turn, so the end lies on the +X axis at distance
    // 2.
    CagdCrvStruct *Spiral = BspCrvCreateApproxSpiral(2.0, 1.0, 400, 12);
    ASSERT_NE(Spiral, nullptr);
    Vec3 Last = CrvAt(Spiral, 1.0);
    EXPECT_NEAR(Last.x, 2.0, 1e-12); /* r = 2 at angle 4 pi. */
    EXPECT_NEAR(Last.y, 0.0, 1e-12);
    CagdCrvFree(Spiral);

    ErrorCounter Errs;
    EXPECT_EQ(BspCrvCreateApproxSine(2.0, 20, 12), nullptr); /* Too few samples. */
    EXPECT_EQ(Errs.Errors(), 1);
}

TEST(ApproxCurves, SampleCountsBeyondTheLimitAreRefusedBeforeAnyWork)
{
    /* Every call here would hold far more samples than the limit allows. */
    const struct {
        // Holds a callable and not a curve, so that the constructor runs inside the loop, after
        // that case's ErrorCounter exists.
        const char *Name;
        std::function<CagdCrvStruct *()> Make;
    } Cases[] = {
        {"helix", [] { return BspCrvCreateApproxHelix(1, 1, 1, 1000000000, 3); }},
        {"sine", [] { return BspCrvCreateApproxSine(1, CAGD_APPROX_CRV_MAX_SAMPLES + 1, 3); }},
        {"spiral", [] { return BspCrvCreateApproxSpiral(1, 1, INT_MAX, 3); }},
        /* Control points past any int, so past any admissible sampling. */
        {"turns", [] { return BspCrvCreateApproxHelix(1e300, 1, 1, 1000, 3); }},
    };
    for (const auto &c : Cases) {
        // A fresh counter per case ties exactly one error to each call, where a single total could
        // hide one call reporting twice and another not at all.
        ErrorCounter Errs;
        EXPECT_EQ(c.Make(), nullptr) << c.Name;
        EXPECT_EQ(Errs.Errors(), 1) << c.Name;
    }
    /* The limit itself is admitted. */
    CagdCrvStruct *AtLimit = BspCrvCreateApproxSine(1, CAGD_APPROX_CRV_MAX_SAMPLES, 3);
    // Pairs with the "sine" row above, which asks for one sample more and is refused: the limit is
    // inclusive.
    EXPECT_NE(AtLimit, nullptr);
    CagdCrvFree(AtLimit);
}

TEST(Revolved, SphereTorusCylinderConesLieOnTheirShapes)
{
    const CagdVType Ctr = {0.5, -1.0, 2.0};
    // The surfaces are built while the table is filled and freed by the loop below. Residual and
    // Outward are given a point on the surface in world coordinates and take the center off
    // through Rel.
    struct Case {
        const char *Name;
        CagdSrfStruct *Srf;
        std::function<double(const Vec3 &)> Residual; /* Zero on the shape. */
        std::function<Vec3(const Vec3 &)> Outward;
    };
    auto Rel = [&](const Vec3 &P) { return Vec3{P.x - Ctr[0], P.y - Ctr[1], P.z - Ctr[2]}; };
    std::vector<Case> Cases = {
        {"sphere", CagdPrimSphereSrf(Ctr, 1.5, true),
         [&](const Vec3 &P) {
             Vec3 q = Rel(P);
             return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z) - 1.5;
         },
         [&](const Vec3 &P) { return Rel(P); }},
        {"torus", CagdPrimTorusSrf(Ctr, 2.0, 0.5, true),
         [&](const Vec3 &P) {
             Vec3 q = Rel(P);
             // The inner hypot is the distance from the axis, and the outer one the distance from
             // the ring of radius 2. At q = (2.5, 0, 0) this is hypot(0.5, 0) - 0.5 = 0.
             return std::hypot(std::hypot(q.x, q.y) - 2.0, q.z) - 0.5;
         },
         [&](const Vec3 &P) {
             Vec3 q = Rel(P);
             double r = std::hypot(q.x, q.y);
             // Vector from the nearest point of the ring to q. At (2.5, 0, 0) it is (0.5, 0, 0).
             // On the inner side, at (1.5, 0, 0), it is (-0.5, 0, 0), so outward there means
             // towards the axis.
             return Vec3{q.x - 2.0 * q.x / r, q.y - 2.0 * q.y / r, q.z};
         }},
        {"cylinder", CagdPrimCylinderSrf(Ctr, 1.0, 3.0, true, CAGD_PRIM_CAPS_NONE),
         [&](const Vec3 &P) {
             Vec3 q = Rel(P);
             // The comparison adds 1 when z leaves [0, 3]. A point at the right radius but outside
             // the height range then fails the 1e-12 check.
             return std::hypot(q.x, q.y) - 1.0 + (q.z < -1e-12 || q.z > 3 + 1e-12);
         },
         [&](const Vec3 &P) {
             Vec3 q = Rel(P);
             return Vec3{q.x, q.y, 0};
         }},
        {"cone", CagdPrimConeSrf(Ctr, 1.0, 2.0, true, CAGD_PRIM_CAPS_NONE),
         [&](const Vec3 &P) {
             Vec3 q = Rel(P);
             // The radius shrinks from 1 at the base to 0 at height 2, so it is 0.5 at z = 1.
             return std::hypot(q.x, q.y) - (1.0 - q.z / 2.0);
         },
         [&](const Vec3 &P) {
             Vec3 q = Rel(P);
             // The true normal of a cone also leans along z, but its radial part points away from
             // the axis, so the radial direction is enough to test the sign.
             return Vec3{q.x, q.y, 0};
         }},
        {"cone2", CagdPrimCone2Srf(Ctr, 2.0, 0.5, 3.0, true, CAGD_PRIM_CAPS_NONE),
         [&](const Vec3 &P) {
             Vec3 q = Rel(P);
             // The radius falls linearly from 2 at z = 0 to 0.5 at z = 3; halfway up, at z = 1.5,
             // it is 1.25.
             return std::hypot(q.x, q.y) - (2.0 - 1.5 * q.z / 3.0);
         },
         [&](const Vec3 &P) {
             Vec3 q = Rel(P);
             return Vec3{q.x, q.y, 0};
         }},
    };
    for (Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        ASSERT_NE(C.Srf, nullptr);
        // Without caps the result is a single surface and not the head of a list, which is why
        // CagdSrfFree is enough for it below.
        EXPECT_EQ(C.Srf->Pnext, nullptr);
        ForSrfGrid(C.Srf, 40, [&](double u, double v) { EXPECT_NEAR(C.Residual(SrfAt(C.Srf, u, v)), 0.0, 1e-12); });
        /* Outward normals away from poles and apexes. */
        double u0, u1, v0, v1;
        CagdSrfDomain(C.Srf, &u0, &u1, &v0, &v1);
        // These are fractions of the domain, scaled just below, so they stay strictly inside it
        // whatever range a constructor chose for its parameters.
        for (double s : {0.13, 0.4, 0.77})
            for (double t : {0.2, 0.5, 0.8}) {
                double u = u0 + (u1 - u0) * s, v = v0 + (v1 - v0) * t;
                ExpectOutward(C.Srf, u, v, C.Outward(SrfAt(C.Srf, u, v)));
            }
        CagdSrfFree(C.Srf);
    }
}

TEST(Revolved, CapsCloseTheCylinderAndFaceOutwards)
{
    const CagdVType Ctr = {0, 0, 0};
    CagdSrfStruct *Srfs = CagdPrimCylinderSrf(Ctr, 2.0, 1.0, true, CAGD_PRIM_CAPS_BOTH);
    ASSERT_NE(Srfs, nullptr);
    ASSERT_EQ(CagdListLength(Srfs), 3);
    // Relies on the order of the list: side first, then the bottom cap, then the top cap. The
    // height check in the loop fails if the caps are swapped.
    const CagdSrfStruct *Bottom = Srfs->Pnext, *Top = Bottom->Pnext;
    for (const auto &[Cap, Z] : {std::pair{Bottom, 0.0}, std::pair{Top, 1.0}}) {
        ForSrfGrid(Cap, 20, [&](double u, double v) {
            Vec3 P = SrfAt(Cap, u, v);
            EXPECT_NEAR(P.z, Z, 1e-12);
            // An upper bound and not an equality, because a cap fills the whole disc from its
            // middle to the rim.
            EXPECT_LE(std::hypot(P.x, P.y), 2.0 + 1e-12);
        });
        double u0, u1, v0, v1;
        CagdSrfDomain(Cap, &u0, &u1, &v0, &v1);
        // Z is 0 for the bottom and 1 for the top, so the comparison with 0.5 selects -z or +z.
        // The middle of the v range keeps the sample off the center of the disc.
        ExpectOutward(Cap, (u0 + u1) / 3, (v0 + v1) / 2, {0, 0, Z > 0.5 ? 1.0 : -1.0});
    }
    /* The rims meet the side's boundary: a cap's outer rim is at radius 2. */
    double u0, u1, v0, v1;
    CagdSrfDomain(Bottom, &u0, &u1, &v0, &v1);
    // v runs outward on a cap, so its last value is the rim.
    Vec3 Rim = SrfAt(Bottom, u0, v1);
    EXPECT_NEAR(std::hypot(Rim.x, Rim.y), 2.0, 1e-12);
    CagdSrfFreeList(Srfs);
}

TEST(Revolved, RevolvingALineGivesAConeAndPartialTurnsStayInTheirWedge)
{
    // Order 2 with two points is a straight line, and the doubled knots at 0 and 1 make it start
    // and end on its control points.
    CagdCrvStruct *Line = BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
    Line->KnotVector[0] = Line->KnotVector[1] = 0.0;
    Line->KnotVector[2] = Line->KnotVector[3] = 1.0;
    // From (1, 0, 0) up to (0, 0, 2) on the axis, so the distance from the axis at height z is 1 -
    // z / 2.
    const double Pts[2][3] = {{1, 0, 0}, {0, 0, 2}};
    for (int i = 0; i < 2; i++)
        for (int c = 0; c < 3; c++)
            Line->Points[c + 1][i] = Pts[i][c];

    CagdSrfStruct *Full = CagdSurfaceRev(Line);
    ASSERT_NE(Full, nullptr);
    ForSrfGrid(Full, 30, [&](double u, double v) {
        Vec3 P = SrfAt(Full, u, v);
        EXPECT_NEAR(std::hypot(P.x, P.y), 1.0 - P.z / 2.0, 1e-12);
    });
    CagdSrfFree(Full);

    CagdSrfStruct *Wedge = CagdSurfaceRev2(Line, false, 30.0, 150.0);
    ASSERT_NE(Wedge, nullptr);
    ForSrfGrid(Wedge, 30, [&](double u, double v) {
        Vec3 P = SrfAt(Wedge, u, v);
        EXPECT_NEAR(std::hypot(P.x, P.y), 1.0 - P.z / 2.0, 1e-12);
        // The angle means nothing at the apex, z = 2, where the radius is 0. Stopping at z = 1.9
        // keeps the radius above 0.05, and the wedge from 30 to 150 degrees stays clear of the
        // jump in atan2.
        if (P.z < 1.9) {
            double a = std::atan2(P.y, P.x) * 180 / M_PI;
            EXPECT_GE(a, 30.0 - 1e-9);
            EXPECT_LE(a, 150.0 + 1e-9);
        }
    });
    CagdSrfFree(Wedge);

    CagdSrfStruct *Poly = CagdSurfaceRevPolynomialApprox(Line);
    ASSERT_NE(Poly, nullptr);
    EXPECT_FALSE(CAGD_IS_RATIONAL_PT(Poly->PType));
    ForSrfGrid(Poly, 30, [&](double u, double v) {
        Vec3 P = SrfAt(Poly, u, v);
        // The polynomial form approximates the circles, hence 3e-4 where the rational surfaces
        // above must match to 1e-12.
        EXPECT_NEAR(std::hypot(P.x, P.y), 1.0 - P.z / 2.0, 3e-4);
    });
    CagdSrfFree(Poly);
    // The three revolutions read the same profile, so it is freed after the last of them.
    CagdCrvFree(Line);
}

TEST(Hermite, CurveMatchesEndPointsAndTangents)
{
    const CagdPType P1 = {0, 1, 2}, P2 = {3, -1, 0};
    const CagdVType D1 = {1, 2, 0}, D2 = {-2, 0, 5};
    CagdCrvStruct *Crv = CagdCubicHermiteCrv(P1, P2, D1, D2);
    ASSERT_NE(Crv, nullptr);
    // Row 0 receives the position and row 1 the first derivative.
    double D[2][3];
    ASSERT_TRUE(CagdCrvEvalDerivsE3(Crv, 0.0, 1, D));
    for (int c = 0; c < 3; c++) {
        EXPECT_NEAR(D[0][c], P1[c], 1e-12);
        // Compares the full vector and not just its direction. D1 has length sqrt(5), so a
        // constructor that normalized the tangents would fail.
        EXPECT_NEAR(D[1][c], D1[c], 1e-12);
    }
    ASSERT_TRUE(CagdCrvEvalDerivsE3(Crv, 1.0, 1, D));
    for (int c = 0; c < 3; c++) {
        EXPECT_NEAR(D[0][c], P2[c], 1e-12);
        EXPECT_NEAR(D[1][c], D2[c], 1e-12);
    }
    CagdCrvFree(Crv);
}

/* A cubic Bezier curve in E3 from four points. */
CagdCrvStruct *Bezier(const double P[][3], int n)
{
    // The order equals the number of points: four give a cubic and three a quadratic. Coordinates
    // go into rows 1 to 3, since row 0 is the place of the weight. The caller frees the curve.
    CagdCrvStruct *Crv = BzrCrvNew(n, CAGD_PT_E3_TYPE);
    for (int i = 0; i < n; i++)
        for (int c = 0; c < 3; c++)
            Crv->Points[c + 1][i] = P[i][c];
    return Crv;
}

TEST(Hermite, SurfaceBlendsPositionsAndCrossTangents)
{
    // A and B are the edges at v = 0 and v = 1. TA and TB hold vectors, not positions: they give
    // the derivative across those edges as a function of u.
    const double A[4][3] = {{0, 0, 0}, {1, 0, 1}, {2, 0, -1}, {3, 0, 0}},
                 B[4][3] = {{0, 3, 0}, {1, 3, 2}, {2, 3, 2}, {3, 3, 1}},
                 TA[4][3] = {{0, 1, 1}, {0, 1, 0}, {0, 2, 0}, {1, 1, 0}},
                 TB[4][3] = {{0, 1, 0}, {0, 1, -1}, {0, 1, 0}, {0, 3, 0}};
    CagdCrvStruct *Ca = Bezier(A, 4), *Cb = Bezier(B, 4), *Ta = Bezier(TA, 4), *Tb = Bezier(TB, 4);
    CagdSrfStruct *Srf = CagdCubicHermiteSrf(Ca, Cb, Ta, Tb);
    ASSERT_NE(Srf, nullptr);
    for (double u : {0.0, 0.3, 0.75, 1.0}) {
        // For first derivatives of a surface, row 0 is the position and row 2 the derivative in v.
        // The curves are evaluated with derivative order 0 and so need a single row.
        double D[3][3], CA[2][3], CB[2][3], TAv[1][3], TBv[1][3];
        CagdCrvEvalDerivsE3(Ca, u, 0, CA);
        CagdCrvEvalDerivsE3(Cb, u, 0, CB);
        CagdCrvEvalDerivsE3(Ta, u, 0, TAv);
        CagdCrvEvalDerivsE3(Tb, u, 0, TBv);
        ASSERT_TRUE(CagdSrfEvalDerivsE3(Srf, u, 0.0, 1, D));
        for (int c = 0; c < 3; c++) {
            EXPECT_NEAR(D[0][c], CA[0][c], 1e-12);
            EXPECT_NEAR(D[2][c], TAv[0][c], 1e-12);
        }
        ASSERT_TRUE(CagdSrfEvalDerivsE3(Srf, u, 1.0, 1, D));
        for (int c = 0; c < 3; c++) {
            EXPECT_NEAR(D[0][c], CB[0][c], 1e-12);
            EXPECT_NEAR(D[2][c], TBv[0][c], 1e-12);
        }
    }
    CagdSrfFree(Srf);
    CagdCrvFree(Ca);
    CagdCrvFree(Cb);
    CagdCrvFree(Ta);
    CagdCrvFree(Tb);
}

TEST(Constructors, RuledExtrudedBilinearAndPlaneFollowTheirFormulas)
{
    const double A[3][3] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}}, B[4][3] = {{0, 0, 2}, {1, -1, 3}, {2, 1, 2}, {3, 0, 2}};
    CagdCrvStruct *Ca = Bezier(A, 3), *Cb = Bezier(B, 4); /* Orders differ. */
    // The other ruled surface in these tests uses 2, 2. With 3, 4 the extra freedom in v must not
    // show: the blend between the curves stays linear.
    CagdSrfStruct *Ruled = CagdRuledSrf(Ca, Cb, 3, 4);
    ASSERT_NE(Ruled, nullptr);
    ForSrfGrid(Ruled, 12, [&](double u, double v) {
        Vec3 S = SrfAt(Ruled, u, v), P = CrvAt(Ca, u), Q = CrvAt(Cb, u);
        EXPECT_NEAR(S.x, (1 - v) * P.x + v * Q.x, 1e-12);
        EXPECT_NEAR(S.y, (1 - v) * P.y + v * Q.y, 1e-12);
        EXPECT_NEAR(S.z, (1 - v) * P.z + v * Q.z, 1e-12);
    });
    CagdSrfFree(Ruled);

    CagdVecStruct Dir = {NULL, NULL, {0.5, 0, 2}};
    CagdSrfStruct *Ext = CagdExtrudeSrf(Cb, &Dir);
    ASSERT_NE(Ext, nullptr);
    ForSrfGrid(Ext, 12, [&](double u, double v) {
        Vec3 S = SrfAt(Ext, u, v), P = CrvAt(Cb, u);
        // v scales the whole vector: v = 0 gives the curve itself and v = 1 the curve moved by
        // (0.5, 0, 2).
        EXPECT_NEAR(S.x, P.x + 0.5 * v, 1e-12);
        EXPECT_NEAR(S.y, P.y, 1e-12);
        EXPECT_NEAR(S.z, P.z + 2 * v, 1e-12);
    });
    CagdSrfFree(Ext);

    // The digits in the names are the corner's u and v, and P01 comes before P10 in the call.
    // Swapping them would transpose the surface.
    const CagdPType P00 = {0, 0, 0}, P01 = {0, 1, 1}, P10 = {2, 0, 0}, P11 = {2, 1, -1};
    CagdSrfStruct *Bil = CagdBilinearSrf(P00, P01, P10, P11, CAGD_PT_E3_TYPE);
    ASSERT_NE(Bil, nullptr);
    ForSrfGrid(Bil, 8, [&](double u, double v) {
        Vec3 S = SrfAt(Bil, u, v);
        for (int c = 0; c < 3; c++) {
            // At u = v = 0.5 the four weights are 0.25 each, which gives (1, 0.5, 0).
            double Want = (1 - u) * (1 - v) * P00[c] + (1 - u) * v * P01[c] + u * (1 - v) * P10[c] + u * v * P11[c];
            EXPECT_NEAR((&S.x)[c], Want, 1e-12);
        }
    });
    CagdSrfFree(Bil);

    // Spans x from -1 to 3 and y from 2 to 5 at z = 0.5, with order 3 and five points. The
    // position is linear in u and v only if the control points lie at the knot averages, so points
    // merely spread evenly can fail here.
    CagdSrfStruct *Plane = CagdPrimPlaneSrfOrderLen(-1, 2, 3, 5, 0.5, 3, 5);
    ASSERT_NE(Plane, nullptr);
    ForSrfGrid(Plane, 10, [&](double u, double v) {
        Vec3 S = SrfAt(Plane, u, v);
        EXPECT_NEAR(S.x, -1 + 4 * u, 1e-12);
        EXPECT_NEAR(S.y, 2 + 3 * v, 1e-12);
        EXPECT_NEAR(S.z, 0.5, 1e-12);
    });
    CagdSrfFree(Plane);
    CagdCrvFree(Ca);
    CagdCrvFree(Cb);
}

TEST(Constructors, LoftsMeetTheirEndCurves)
{
    const double A[3][3] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, B[3][3] = {{0, 0, 1}, {1, 2, 1}, {2, 0, 1.5}},
                 C[3][3] = {{0, 1, 2}, {1, 0, 2}, {2, 1, 2}}, D[3][3] = {{0, 0, 3}, {1, 1, 3}, {3, 0, 3}};
    CagdCrvStruct *Crvs[4] = {Bezier(A, 3), Bezier(B, 3), Bezier(C, 3), Bezier(D, 3)};
    // Links the four curves into the list that the loft constructors take. It also lets
    // CagdCrvFreeList release them through the first curve at the end.
    for (int i = 0; i < 3; i++)
        Crvs[i]->Pnext = Crvs[i + 1];

    double Params[4];
    // Fills Params with one v value per curve. They must strictly increase, or two curves would
    // compete for the same place on the surface.
    CagdSrfStruct *Near = CagdSrfFromCrvs(Crvs[0], 3, CAGD_END_COND_OPEN, Params);
    ASSERT_NE(Near, nullptr);
    for (int i = 1; i < 4; i++)
        EXPECT_GT(Params[i], Params[i - 1]);
    // Overwrites Params, so the values used in the loop below belong to this surface and not to
    // Near.
    CagdSrfStruct *Through = CagdSrfInterpolateCrvs(Crvs[0], 3, CAGD_END_COND_OPEN, CAGD_CHORD_LEN_PARAM, Params);
    ASSERT_NE(Through, nullptr);
    for (double u : {0.0, 0.4, 1.0}) {
        for (int k = 0; k < 4; k++) {
            Vec3 P = CrvAt(Crvs[k], u), S = SrfAt(Through, u, Params[k]);
            EXPECT_NEAR(S.x, P.x, 1e-10);
            EXPECT_NEAR(S.y, P.y, 1e-10);
            EXPECT_NEAR(S.z, P.z, 1e-10);
        }
        double u0, u1, v0, v1;
        CagdSrfDomain(Near, &u0, &u1, &v0, &v1);
        // Near is held to the first and last curves only: the inner curves shape it without lying
        // on it, whereas Through is tested on all four.
        Vec3 S0 = SrfAt(Near, u, v0), S1 = SrfAt(Near, u, v1), P0 = CrvAt(Crvs[0], u), P3 = CrvAt(Crvs[3], u);
        EXPECT_NEAR(S0.y, P0.y, 1e-12);
        EXPECT_NEAR(S1.z, P3.z, 1e-12);
    }
    CagdSrfFree(Near);
    CagdSrfFree(Through);
    CagdCrvFreeList(Crvs[0]);
}

CagdCtlPtStruct *CtlPt(CagdPointType PType, std::vector<double> Coords)
{
    // Coords[0] is the weight, so the lists for E2 and E3 points start with a 0 that merely fills
    // the slot. The caller owns the point and links it into a list through Pnext.
    CagdCtlPtStruct *P = CagdCtlPtNew(PType);
    for (size_t i = 0; i < Coords.size(); i++)
        P->Coords[i] = Coords[i];
    return P;
}

TEST(FromCtlPts, CurvesTakeTheWidestTypeAndTheirEndConditions)
{
    /* E2 and P3 points mixed: a P3 curve (weights 1 for the E2 ones). */
    CagdCtlPtStruct *Pts = CtlPt(CAGD_PT_E2_TYPE, {0, 0, 0});
    Pts->Pnext = CtlPt(CAGD_PT_P3_TYPE, {2, 2, 2, 2}); /* (1, 1, 1) at weight 2. */
    Pts->Pnext->Pnext = CtlPt(CAGD_PT_E3_TYPE, {0, 2, 0, 1});
    Pts->Pnext->Pnext->Pnext = CtlPt(CAGD_PT_E3_TYPE, {0, 3, 1, 0});
    Pts->Pnext->Pnext->Pnext->Pnext = CtlPt(CAGD_PT_E3_TYPE, {0, 1, 2, -1});

    CagdCrvStruct *Open = CagdCrvFromCtlPts(Pts, CAGD_CBSPLINE_TYPE, 3, CAGD_END_COND_OPEN);
    ASSERT_NE(Open, nullptr);
    // P3 is the one type of the three that can hold both a z coordinate and a weight.
    EXPECT_EQ(Open->PType, CAGD_PT_P3_TYPE);
    EXPECT_FALSE(Open->Periodic);
    double t0, t1;
    CagdCrvDomain(Open, &t0, &t1);
    Vec3 S = CrvAt(Open, t0), E = CrvAt(Open, t1);
    // Open end conditions make the curve start at the first control point, (0, 0, 0), and end at
    // the last, (1, 2, -1).
    EXPECT_NEAR(S.x, 0, 1e-12);
    EXPECT_NEAR(E.x, 1, 1e-12);
    EXPECT_NEAR(E.z, -1, 1e-12);
    CagdCrvFree(Open);

    CagdCrvStruct *Closed = CagdCrvFromCtlPts(Pts, CAGD_CBSPLINE_TYPE, 3, CAGD_END_COND_PERIODIC);
    ASSERT_NE(Closed, nullptr);
    EXPECT_TRUE(Closed->Periodic);
    CagdCrvDomain(Closed, &t0, &t1);
    // A periodic curve need not pass through a control point, so the test asks only that both ends
    // of the domain give the same place.
    S = CrvAt(Closed, t0);
    E = CrvAt(Closed, t1);
    EXPECT_NEAR(S.x, E.x, 1e-12);
    EXPECT_NEAR(S.y, E.y, 1e-12);
    EXPECT_NEAR(S.z, E.z, 1e-12);
    CagdCrvFree(Closed);

    /* An order above the point count is lowered; a Bezier curve has order = length. */
    CagdCrvStruct *High = CagdCrvFromCtlPts(Pts, CAGD_CBSPLINE_TYPE, 9, CAGD_END_COND_OPEN);
    ASSERT_NE(High, nullptr);
    EXPECT_EQ(High->Order, 5);
    CagdCrvStruct *Bzr = CagdCrvFromCtlPts(Pts, CAGD_CBEZIER_TYPE, 0, CAGD_END_COND_OPEN);
    ASSERT_NE(Bzr, nullptr);
    // Five points with the order lowered to 5 leave a single polynomial segment, so the B-spline
    // and the Bezier curve must agree at equal parameters, not just in shape.
    for (double t : {0.0, 0.3, 0.8, 1.0}) {
        Vec3 A = CrvAt(High, t), B = CrvAt(Bzr, t); /* Both one segment over [0, 1]. */
        EXPECT_NEAR(A.x, B.x, 1e-12);
        EXPECT_NEAR(A.y, B.y, 1e-12);
    }
    CagdCrvFree(High);
    CagdCrvFree(Bzr);
    CagdCtlPtFreeList(Pts);
}

TEST(FromCtlPts, SurfaceMeshRowsRunAlongU)
{
    // Three rows are used, and the fourth entry stays NULL to end the array.
    CagdCtlPtStruct *Rows[4] = {NULL, NULL, NULL, NULL};
    for (int r = 0; r < 3; r++)
        for (int i = 4; i-- > 0;) {
            // Points are put at the head of the list while i runs from 3 down to 0, so each
            // finished row reads x = 0, 1, 2, 3.
            CagdCtlPtStruct *P = CtlPt(CAGD_PT_E3_TYPE, {0, (double)i, (double)r, (double)(i * r % 3)});
            P->Pnext = Rows[r];
            Rows[r] = P;
        }
    CagdSrfStruct *Srf = CagdSrfFromCtlPtMesh(Rows, CAGD_SBSPLINE_TYPE, 3, 3, CAGD_END_COND_OPEN, CAGD_END_COND_OPEN);
    ASSERT_NE(Srf, nullptr);
    EXPECT_EQ(Srf->ULength, 4);
    EXPECT_EQ(Srf->VLength, 3);
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    // The end of u in the first and last row: i = 3 with r = 0 gives (3, 0, 0), and i = 3 with r =
    // 2 gives (3, 2, 0). If rows ran along v, these corners would not match.
    Vec3 C = SrfAt(Srf, u1, v0), D = SrfAt(Srf, u1, v1);
    EXPECT_NEAR(C.x, 3, 1e-12);
    EXPECT_NEAR(C.y, 0, 1e-12);
    EXPECT_NEAR(D.x, 3, 1e-12);
    EXPECT_NEAR(D.y, 2, 1e-12);
    EXPECT_NEAR(D.z, 0, 1e-12); /* 3 * 2 % 3. */
    CagdSrfFree(Srf);

    ErrorCounter Errs;
    // Cuts the middle row down to one point to make the mesh uneven. The tail is kept and linked
    // back afterwards, so that freeing the rows releases it as well.
    CagdCtlPtStruct *Short = Rows[1]->Pnext;
    Rows[1]->Pnext = NULL;
    EXPECT_EQ(CagdSrfFromCtlPtMesh(Rows, CAGD_SBSPLINE_TYPE, 3, 3, CAGD_END_COND_OPEN, CAGD_END_COND_OPEN), nullptr);
    EXPECT_EQ(Errs.Errors(), 1);
    Rows[1]->Pnext = Short;
    for (int r = 0; r < 3; r++)
        CagdCtlPtFreeList(Rows[r]);
}

TEST(Constructors, MisuseIsReportedAndGivesNothing)
{
    ErrorCounter Errs;
    const CagdVType Ctr = {0, 0, 0};
    CagdPtStruct C = {NULL, NULL, {0, 0, 0}};
    EXPECT_EQ(BspCrvCreateCircle(&C, -1.0), nullptr);
    EXPECT_EQ(BspCrvCreateCircle(NULL, 1.0), nullptr);
    // An end angle below the start is refused and not wrapped round to 370 degrees.
    EXPECT_EQ(CagdCrvCreateArc(&C, 1.0, 90.0, 10.0), nullptr);
    EXPECT_EQ(CagdPrimSphereSrf(Ctr, 0.0, true), nullptr);
    EXPECT_EQ(CagdPrimTorusSrf(Ctr, 1.0, -0.5, true), nullptr);
    EXPECT_EQ(CagdPrimConeSrf(Ctr, 1.0, 0.0, true, CAGD_PRIM_CAPS_NONE), nullptr);
    // Order 4 needs at least four control points, and 3 are requested.
    EXPECT_EQ(CagdPrimPlaneSrfOrderLen(0, 0, 1, 1, 0, 4, 3), nullptr);
    EXPECT_EQ(CagdSurfaceRev(NULL), nullptr);
    EXPECT_EQ(CagdRuledSrf(NULL, NULL, 2, 2), nullptr);
    EXPECT_EQ(CagdSrfFromCrvs(NULL, 3, CAGD_END_COND_OPEN, NULL), nullptr);
    EXPECT_EQ(Errs.Errors(), 10);
}

} // namespace

namespace {

/* Largest gap between curve C over its domain and S along a boundary. */
double BoundaryGap(const CagdSrfStruct *S, const CagdCrvStruct *C, bool UFixed, double Fixed)
{
    // Compares at equal fractions of both domains, so the ranges may differ but the
    // parametrization must match, not just the shape. Fixed is used as a surface parameter without
    // scaling. The gap sums absolute coordinate differences, which is never less than the true
    // distance.
    double t0, t1, d[4], Max = 0.0;
    CagdCrvDomain(C, &t0, &t1);
    CagdSrfDomain(S, &d[0], &d[1], &d[2], &d[3]);
    for (int i = 0; i <= 100; i++) {
        const double s = i / 100.0;
        Vec3 P = CrvAt(C, t0 + s * (t1 - t0));
        Vec3 Q = UFixed ? SrfAt(S, Fixed, d[2] + s * (d[3] - d[2])) : SrfAt(S, d[0] + s * (d[1] - d[0]), Fixed);
        Max = std::max(Max, std::fabs(P.x - Q.x) + std::fabs(P.y - Q.y) + std::fabs(P.z - Q.z));
    }
    return Max;
}

} // namespace

TEST(Constructors, BooleanSumMeetsItsBoundariesAndKeepsRuledSurfaces)
{
    for (const cagd_test::SrfCase &C : cagd_test::SurfaceCases()) {
        CagdSrfStruct *Srf = C.Make();
        if (Srf->UPeriodic || Srf->VPeriodic) {
            CagdSrfFree(Srf);
            continue;
        }
        // The boundaries come back in a different order from the one CagdBoolSumSrf takes, which
        // is u = min, u = max, v = max, v = min. Hence the indices 3, 1, 2, 0 in the call.
        CagdCrvStruct *Bnd[4];
        ASSERT_TRUE(CagdBndryCrvsFromSrf(Srf, Bnd));
        /* Bnd: v = VMin, u = UMax, v = VMax, u = UMin. */
        CagdSrfStruct *Coons = CagdBoolSumSrf(Bnd[3], Bnd[1], Bnd[2], Bnd[0]);
        ASSERT_NE(Coons, nullptr) << C.Name;
        // The sum is built over [0, 1] in both directions, so its edges lie at 0.0 and 1.0
        // whatever the domain of the source surface was.
        EXPECT_LT(BoundaryGap(Coons, Bnd[0], false, 0.0), 1e-12) << C.Name;
        EXPECT_LT(BoundaryGap(Coons, Bnd[2], false, 1.0), 1e-12) << C.Name;
        EXPECT_LT(BoundaryGap(Coons, Bnd[3], true, 0.0), 1e-12) << C.Name;
        EXPECT_LT(BoundaryGap(Coons, Bnd[1], true, 1.0), 1e-12) << C.Name;
        CagdSrfFree(Coons);
        for (CagdCrvStruct *B : Bnd)
            CagdCrvFree(B);
        CagdSrfFree(Srf);
    }
    /* A ruled surface (linear across V) is its own Boolean sum. */
    for (const cagd_test::CrvCase &C : cagd_test::CurveCases()) {
        CagdCrvStruct *A = C.Make();
        if (A->Periodic) {
            CagdCrvFree(A);
            continue;
        }
        if (A->GType == CAGD_CPOWER_TYPE) { /* Ruled surfaces take Bezier form. */
            // The conversion returns a new curve, so the power form is freed before A takes over
            // the result.
            CagdCrvStruct *Bzr = CagdCnvrtPwr2BzrCrv(A);
            CagdCrvFree(A);
            A = Bzr;
        }
        CagdCrvStruct *B = CagdCrvCopy(A);
        // The second rail is a moved and scaled copy, so both rails have the same order and knots
        // but differ in place and size.
        const CagdRType Move[3] = {0.5, -0.2, 1.0};
        CagdCrvTransform(B, Move, 1.3);
        CagdSrfStruct *Ruled = CagdRuledSrf(A, B, 2, 2);
        ASSERT_NE(Ruled, nullptr) << C.Name;
        CagdCrvStruct *Bnd[4];
        ASSERT_TRUE(CagdBndryCrvsFromSrf(Ruled, Bnd));
        CagdSrfStruct *Coons = CagdBoolSumSrf(Bnd[3], Bnd[1], Bnd[2], Bnd[0]);
        ASSERT_NE(Coons, nullptr) << C.Name;
        double d[4], Max = 0.0;
        CagdSrfDomain(Ruled, &d[0], &d[1], &d[2], &d[3]);
        ForSrfGrid(Coons, 12, [&](double u, double v) {
            // Coons lives on [0, 1] and Ruled on its own domain, so u and v are mapped before
            // comparing. When the surface is linear in v, the blend across v already reproduces
            // it, and the blend across u cancels against the bilinear corner term.
            Vec3 P = SrfAt(Coons, u, v), Q = SrfAt(Ruled, d[0] + u * (d[1] - d[0]), d[2] + v * (d[3] - d[2]));
            Max = std::max(Max, std::fabs(P.x - Q.x) + std::fabs(P.y - Q.y) + std::fabs(P.z - Q.z));
        });
        EXPECT_LT(Max, 1e-11) << C.Name;
        CagdSrfFree(Coons);
        for (CagdCrvStruct *Bc : Bnd)
            CagdCrvFree(Bc);
        CagdSrfFree(Ruled);
        CagdCrvFree(A);
        CagdCrvFree(B);
    }

    /* Corners that do not meet, and rational weights that cannot agree. */
    ErrorCounter Errs;
    // Off lies 0.5 above P11, so a right edge ending there misses the end of the top edge.
    const CagdPType P00 = {0, 0, 0}, P10 = {1, 0, 0}, P01 = {0, 1, 0}, P11 = {1, 1, 0}, Off = {1, 1.5, 0};
    CagdCrvStruct *Bot = CagdMergePtPt2(P00, P10), *Top = CagdMergePtPt2(P01, P11), *Left = CagdMergePtPt2(P00, P01),
                  *Right = CagdMergePtPt2(P10, Off);
    EXPECT_EQ(CagdBoolSumSrf(Left, Right, Top, Bot), nullptr);
    CagdCrvFree(Right);
    // The right edge now ends on P11, so the corners meet and the next refusal can come only from
    // the weights.
    Right = CagdMergePtPt2(P10, P11);
    CagdCrvStruct *RatTop = CagdCoerceCrvTo(Top, CAGD_PT_P3_TYPE, false);
    // Scales the weight and the coordinates of the end point together. The corner (1, 1, 0) is
    // stored as (3, 3, 0) with weight 3 and stays in place, so the corners still meet while the
    // weights differ.
    for (int c = 0; c <= 3; c++)
        RatTop->Points[c][1] *= 3.0; /* Same line, weight 3 at its end. */
    EXPECT_EQ(CagdBoolSumSrf(Left, Right, RatTop, Bot), nullptr);
    EXPECT_EQ(CagdBoolSumSrf(Left, NULL, Top, Bot), nullptr);
    // One error for each refusal: the open corner, the weights that disagree and the missing right
    // edge.
    EXPECT_EQ(Errs.Errors(), 3);
    for (CagdCrvStruct *C : {Bot, Top, Left, Right, RatTop})
        CagdCrvFree(C);
}
