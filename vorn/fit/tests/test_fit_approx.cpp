/* Approximations against the shapes they approximate: joined parabolas
 * stay within their tolerance and meet the curve where they promise,
 * polyline fits reproduce straight data and keep their ends, boundary-
 * fitted scattered data keep the boundaries and meet a polynomial's
 * samples, and cloud fits settle on the curve the points came from. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "cagd/tests/cagd_test_util.h"
#include "fit/tests/fit_test_util.h"
#include "vorn/bsp_lib.h"
#include "vorn/bzr_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/fit_approx.h"

namespace {

using cagd_test::ErrorCounter;
using namespace fit_test;

// The number of points is the order, so four points make a cubic. Coordinates go to slots 1 to 3;
// the caller frees the curve.
CagdCrvStruct *Bezier(const std::vector<std::array<double, 3>> &P)
{
    CagdCrvStruct *Crv = BzrCrvNew(static_cast<int>(P.size()), CAGD_PT_E3_TYPE);
    for (size_t i = 0; i < P.size(); i++)
        for (int c = 0; c < 3; c++)
            Crv->Points[c + 1][i] = P[i][c];
    return Crv;
}

/* The largest distance between two curves at the same parameter. */
double SameParamDistance(const CagdCrvStruct *A, const CagdCrvStruct *B, int Samples)
{
    // Both curves are evaluated over the domain of A, so B has to be defined there as well.
    // Comparing at equal parameters gives an upper bound of the geometric distance.
    double t0, t1, Max = 0;
    CagdCrvDomain(A, &t0, &t1);
    for (int i = 0; i <= Samples; i++) {
        double P[3], Q[3];
        const double t = t0 + (t1 - t0) * i / Samples;
        CagdCrvEvalE3(A, t, P);
        CagdCrvEvalE3(B, t, Q);
        Max = std::max(Max, Dist(P, Q));
    }
    return Max;
}

} // namespace

// Runs one construction over a circle at two tolerances, a cubic and a parabola, then checks the
// form of the result, its distance to the curve, the points it must pass through and the refusal
// of bad arguments.
TEST(QuadDirectInterp, ParabolasStayWithinTheTolerance)
{
    CagdPtStruct Cntr = {};
    CagdCrvStruct *Circle = BspCrvCreateCircle(&Cntr, 2.0),
                  *Cubic = Bezier({{0, 0, 0}, {1, 3, 1}, {2, -2, 0}, {3, 1, 2}});
    CagdCrvStruct *Parabola = Bezier({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}});
    const struct {
        const char *Name;
        const CagdCrvStruct *Crv;
        double Tol;
    } Cases[] = {{"circle", Circle, 1e-2},
                 {"circle, fine", Circle, 1e-6},
                 {"cubic", Cubic, 1e-3},
                 {"parabola", Parabola, 1e-12}};
    for (const auto &K : Cases) {
        CagdCrvStruct *Q = CagdCrvQuadDirectInterp(K.Crv, K.Tol);
        ASSERT_NE(Q, nullptr) << K.Name;
        EXPECT_EQ(Q->Order, 3);
        EXPECT_FALSE(CAGD_IS_RATIONAL_PT(Q->PType));
        double t0, t1, q0, q1;
        CagdCrvDomain(K.Crv, &t0, &t1);
        CagdCrvDomain(Q, &q0, &q1);
        // The domain is compared exactly: the later checks use one parameter on both curves.
        EXPECT_EQ(q0, t0);
        EXPECT_EQ(q1, t1);
        /* Within the tolerance everywhere (the test samples more finely    */
        /* than the construction), and through the curve at every span's     */
        /* ends and middle.                                                  */
        EXPECT_LE(SameParamDistance(K.Crv, Q, 20000), K.Tol * 1.0001 + 1e-14) << K.Name;
        // Neighbouring parabolas share an end point, so n of them have 2 * n + 1 control points; a
        // length of 3 is one span.
        const int Spans = (Q->Length - 1) / 2;
        // Steps of half a span: even k is a span's start, odd k its middle. With two spans on [0,
        // 1] the parameters are 0, 0.25, 0.5 and 0.75.
        for (int k = 0; k < 2 * Spans; k++) {
            double P[3], R[3];
            const double t = t0 + (t1 - t0) * k / (2.0 * Spans);
            CagdCrvEvalE3(K.Crv, t, P);
            CagdCrvEvalE3(Q, t, R);
            EXPECT_LT(Dist(P, R), 1e-12) << K.Name << " " << k;
        }
        if (K.Crv == Parabola) {
            EXPECT_EQ(Spans, 1); /* A parabola is its own approximation. */
        }
        CagdCrvFree(Q);
    }
    // The counter is set up after the valid calls, and the three refusals are expected to report
    // one error each.
    ErrorCounter Errors;
    EXPECT_EQ(CagdCrvQuadDirectInterp(Cubic, 0.0), nullptr);
    EXPECT_EQ(CagdCrvQuadDirectInterp(Cubic, NAN), nullptr);
    EXPECT_EQ(CagdCrvQuadDirectInterp(nullptr, 1.0), nullptr);
    EXPECT_EQ(Errors.Errors(), 3);
    for (CagdCrvStruct *c : {Circle, Cubic, Parabola})
        CagdCrvFree(c);
}

// Fits points of a known line with several sizes, orders and parametrizations, with and without
// resampling. It checks that the curve stays on the line and keeps both ends, then that unusable
// input is refused.
TEST(PolylineLeastSquares, StraightDataStayStraightAndEndsAreKept)
{
    /* Uneven steps along a line, with a repeated point; mixed point types. */
    const double Dir[3] = {2 / 3.0, -1 / 3.0, 2 / 3.0}, Ts[] = {0, 0.5, 0.5, 2, 2.25, 4, 7};
    CagdCtlPtStruct *Pts = nullptr;
    // Built from the back so that the chain runs along the line. Dir has length 1, as 4/9 + 1/9 +
    // 4/9 = 1, so Ts are distances from the start point (1, 1, 1).
    for (int i = 6; i >= 0; i--) {
        CagdCtlPtStruct *p = CagdCtlPtNew(i == 3 ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
        const double w = i == 3 ? 2.0 : 1.0;
        p->Coords[0] = w;
        // A rational point stores its coordinates multiplied by the weight. For i = 3 the x slot
        // is 2 * (1 + 2 * 2/3), about 4.667, and stands for x = 2.333.
        for (int c = 0; c < 3; c++)
            p->Coords[c + 1] = w * (1 + Ts[i] * Dir[c]);
        p->Pnext = Pts;
        Pts = p;
    }
    // The sizes have fractions on purpose: the expected length is the truncated value, so 4.5
    // gives 4 control points and 3.9 gives 3.
    const struct {
        double Size;
        int Order;
        CagdParametrizationType Param;
        bool Resample;
    } Cases[] = {{4.5, 3, CAGD_UNIFORM_PARAM, true},
                 {5.25, 4, CAGD_CHORD_LEN_PARAM, true},
                 {3.9, 2, CAGD_CENTRIPETAL_PARAM, false},
                 {6, 4, CAGD_CHORD_LEN_PARAM, false}};
    for (const auto &K : Cases) {
        CagdCrvStruct *Crv = SymbCrvLstSqrAprxPlln(Pts, K.Size, K.Order, 1e-10, 1, K.Param, K.Resample);
        ASSERT_NE(Crv, nullptr) << K.Size;
        EXPECT_EQ(Crv->Length, static_cast<int>(K.Size));
        EXPECT_EQ(Crv->Order, K.Order);
        double t0, t1;
        CagdCrvDomain(Crv, &t0, &t1);
        // The position along the line depends on the parametrization, so each point is compared
        // with its own projection on the line instead of with a fixed target.
        for (int i = 0; i <= 100; i++) {
            double P[3];
            CagdCrvEvalE3(Crv, t0 + (t1 - t0) * i / 100, P);
            /* The part across the line vanishes. */
            const double s = (P[0] - 1) * Dir[0] + (P[1] - 1) * Dir[1] + (P[2] - 1) * Dir[2];
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(P[c], 1 + s * Dir[c], 1e-12);
        }
        // The line's ends are at distances 0 and 7; x ends at 1 + 14/3, about 5.667.
        double First[3], Last[3];
        CagdCrvEvalE3(Crv, t0, First);
        CagdCrvEvalE3(Crv, t1, Last);
        for (int c = 0; c < 3; c++) {
            EXPECT_NEAR(First[c], 1.0, 1e-12);
            EXPECT_NEAR(Last[c], 1 + 7 * Dir[c], 1e-12);
        }
        CagdCrvFree(Crv);
    }
    ErrorCounter Errors;
    EXPECT_EQ(SymbCrvLstSqrAprxPlln(Pts, 2.5, 3, 1e-10, 1, CAGD_UNIFORM_PARAM, 1), nullptr); /* Size < order. */
    EXPECT_EQ(SymbCrvLstSqrAprxPlln(Pts, 9, 3, 1e-10, 1, CAGD_UNIFORM_PARAM, 0), nullptr); /* Too few vertices. */
    // The fourth argument is 100 here, more than the polyline's whole length of 7.
    EXPECT_EQ(SymbCrvLstSqrAprxPlln(Pts, 4, 3, 100, 1, CAGD_UNIFORM_PARAM, 1), nullptr); /* All one point. */
    EXPECT_EQ(Errors.Errors(), 3);
    CagdCtlPtFreeList(Pts);
}

// Uses E2 points, so it also checks that the curve keeps the point type of the data.
TEST(PolylineLeastSquares, ResampledArcApproachesItsCircle)
{
    /* Thirty vertices of a half circle: the resampled fit of ten points    */
    /* lies within the polygon's own sag of the circle.                      */
    CagdCtlPtStruct *Pts = nullptr;
    for (int i = 29; i >= 0; i--) {
        CagdCtlPtStruct *p = CagdCtlPtNew(CAGD_PT_E2_TYPE);
        p->Coords[1] = std::cos(M_PI * i / 29);
        p->Coords[2] = std::sin(M_PI * i / 29);
        p->Pnext = Pts;
        Pts = p;
    }
    CagdCrvStruct *Crv = SymbCrvLstSqrAprxPlln(Pts, 10.5, 4, 1e-10, 1, CAGD_CHORD_LEN_PARAM, 1);
    ASSERT_NE(Crv, nullptr);
    EXPECT_EQ(Crv->PType, CAGD_PT_E2_TYPE);
    // Neighbouring vertices are pi/29 apart, so the middle of a chord is pi/58 from either and
    // lies at radius cos(pi/58). The sag is about 0.0015.
    const double Sag = 1 - std::cos(M_PI / 58);
    for (int i = 0; i <= 200; i++) {
        double P[3];
        // Measures the radial offset only, so the speed along the arc doesn't matter. Taking i /
        // 200 as the parameter relies on a domain of [0, 1].
        CagdCrvEvalE3(Crv, i / 200.0, P);
        EXPECT_LT(std::fabs(std::hypot(P[0], P[1]) - 1), Sag) << i;
    }
    CagdCrvFree(Crv);
    CagdCtlPtFreeList(Pts);
}

// Runs without data, with 30 points and with 200, all sampled from one polynomial. The edges have
// to match in each run, the samples when there are any; four bad inputs follow.
TEST(ScatteredWithBoundaries, BoundariesAreKeptAndAPolynomialIsMet)
{
    /* f(u, v) = (u, v, u^3 - 2 u v + v^2) on [0, 1]^2 and its four edges    */
    /* as Bezier curves (cubic, quadratic, cubic, cubic).                    */
    auto F = [](double u, double v, double P[3]) {
        P[0] = u;
        P[1] = v;
        P[2] = u * u * u - 2 * u * v + v * v;
    };
    // At u = 0 the height is v^2, which has the Bezier heights 0, 0, 1; at u = 1 it is (1 - v)^2
    // with 1, 0, 0.
    CagdCrvStruct *UMin = Bezier({{0, 0, 0}, {0, 0.5, 0}, {0, 1, 1}});
    CagdCrvStruct *UMax = Bezier({{1, 0, 1}, {1, 0.5, 0}, {1, 1, 0}});
    CagdCrvStruct *VMin = Bezier({{0, 0, 0}, {1 / 3.0, 0, 0}, {2 / 3.0, 0, 0}, {1, 0, 1}});
    // At v = 1 the height is u^3 - 2 u + 1. The linear part gives 1, 1/3, -1/3, -1, and u^3 adds 1
    // to the last only.
    CagdCrvStruct *VMax = Bezier({{0, 1, 1}, {1 / 3.0, 1, 1 - 2 / 3.0}, {2 / 3.0, 1, 1 - 4 / 3.0}, {1, 1, 0}});
    // The fixed seed repeats the same points in every run.
    std::mt19937 Rng(5);
    std::uniform_real_distribution<double> U(0, 1);
    // The requested mesh length grows with n: at least 8 control points per direction for 30
    // points and 17 for 200.
    for (int n : {0, 30, 200}) {
        CagdCtlPtStruct *Pts = nullptr;
        for (int k = 0; k < n; k++) {
            CagdCtlPtStruct *p = CagdCtlPtNew(CAGD_PT_E5_TYPE);
            p->Coords[1] = U(Rng);
            p->Coords[2] = U(Rng);
            // An E5 point holds u and v in slots 1 and 2, and F fills slots 3 to 5 with the
            // position.
            F(p->Coords[1], p->Coords[2], &p->Coords[3]);
            p->Pnext = Pts;
            Pts = p;
        }
        CagdSrfStruct *Srf = BspSrfInterpScatPtsC0Bndry(Pts, UMin, UMax, VMin, VMax);
        ASSERT_NE(Srf, nullptr) << n;
        EXPECT_EQ(Srf->PType, CAGD_PT_E3_TYPE);
        for (int i = 0; i <= 50; i++) {
            const double t = i / 50.0;
            double S[3], C[3];
            const struct {
                const CagdCrvStruct *Crv;
                double u, v;
            } Edges[] = {{UMin, 0, t}, {UMax, 1, t}, {VMin, t, 0}, {VMax, t, 1}};
            // The edges can be held to rounding level because the boundary control points come
            // straight from the curves.
            for (const auto &E : Edges) {
                CagdSrfEvalE3(Srf, E.u, E.v, S);
                CagdCrvEvalE3(E.Crv, t, C);
                EXPECT_LT(Dist(S, C), 1e-12) << n;
            }
        }
        if (n > 0)
            for (const CagdCtlPtStruct *p = Pts; p != nullptr; p = p->Pnext) {
                double S[3];
                CagdSrfEvalE3(Srf, p->Coords[1], p->Coords[2], S);
                // Looser than the edge check, since the membrane term pulls slightly on the
                // interior while the data are fitted.
                EXPECT_LT(Dist(S, &p->Coords[3]), 1e-7) << n;
            }
        else {
            /* The membrane stays between the boundaries' heights. */
            for (int i = 1; i < 10; i++) {
                // Without data each interior coefficient is the mean of its four neighbours, so
                // the heights stay within those of the boundary control points, from -1/3 to 1.
                // The limits tested are a little wider.
                double S[3];
                CagdSrfEvalE3(Srf, i / 10.0, 0.5, S);
                EXPECT_GT(S[2], -1.0);
                EXPECT_LT(S[2], 1.0);
            }
        }
        CagdSrfFree(Srf);
        CagdCtlPtFreeList(Pts);
    }
    ErrorCounter Errors;
    // Off starts at height 0.5 while VMin starts at 0, a gap far above the corner tolerance.
    CagdCrvStruct *Off = Bezier({{0, 0, 0.5}, {0, 1, 1}}); /* Misses the corner (0, 0). */
    EXPECT_EQ(BspSrfInterpScatPtsC0Bndry(nullptr, Off, UMax, VMin, VMax), nullptr);
    // The shape is still that of UMin; the rational point type alone causes the refusal.
    CagdCrvStruct *Rat = CagdCoerceCrvTo(UMin, CAGD_PT_P3_TYPE, 0);
    EXPECT_EQ(BspSrfInterpScatPtsC0Bndry(nullptr, Rat, UMax, VMin, VMax), nullptr);
    CagdCtlPtStruct *Outside = CagdCtlPtNew(CAGD_PT_E5_TYPE);
    // Only u is out of [0, 1] here, which is enough for the point to be refused.
    Outside->Coords[1] = 1.5;
    EXPECT_EQ(BspSrfInterpScatPtsC0Bndry(Outside, UMin, UMax, VMin, VMax), nullptr);
    EXPECT_EQ(BspSrfInterpScatPtsC0Bndry(nullptr, nullptr, UMax, VMin, VMax), nullptr);
    EXPECT_EQ(Errors.Errors(), 4);
    CagdCtlPtFreeList(Outside);
    for (CagdCrvStruct *c : {UMin, UMax, VMin, VMax, Off, Rat})
        CagdCrvFree(c);
}

// Every cloud is fitted with both methods, and each fit then serves as the start for the other
// method. Quality is judged by the root mean square distance of the points to the curve, whatever
// parameters the fit gave them.
TEST(CloudFitting, ClosedAndOpenCloudsSettleOnTheirCurves)
{
    /* An ellipse (a = 3, b = 1.5, turned, off the origin) sampled in random */
    /* order, and a sine wave in order.                                      */
    std::mt19937 Rng(2);
    std::vector<std::array<double, 3>> Ellipse, Wave;
    for (int i = 0; i < 300; i++) {
        const double t = 2 * M_PI * i / 300, x = 3 * std::cos(t), y = 1.5 * std::sin(t);
        // The factors 0.8 and 0.6 form a rotation, as 0.64 + 0.36 = 1, so the half axes stay 3 and
        // 1.5; the centre moves to (1, -2).
        Ellipse.push_back({1 + 0.8 * x - 0.6 * y, -2 + 0.6 * x + 0.8 * y, 0.5});
    }
    // After the shuffle the order of the points says nothing about their place on the ellipse.
    std::shuffle(Ellipse.begin(), Ellipse.end(), Rng);
    for (int i = 0; i < 150; i++) {
        // Dividing by 149 puts the last point at exactly two periods, whereas the ellipse divides
        // by 300 so as not to repeat its first point.
        const double x = 4 * M_PI * i / 149;
        Wave.push_back({x, std::sin(x), 0.1 * x});
    }
    const struct {
        const char *Name;
        const std::vector<std::array<double, 3>> *Pts;
        int Length;
        bool Periodic;
    } Clouds[] = {{"ellipse", &Ellipse, 16, true}, {"wave", &Wave, 14, false}};
    for (const auto &K : Clouds)
        for (int Method : {0, 1}) {
            const int n = static_cast<int>(K.Pts->size());
            // Reads the vector's storage directly as points, which needs CagdPType to be laid out
            // as three consecutive doubles, like the array.
            const auto *P = reinterpret_cast<const CagdPType *>(K.Pts->data());
            CagdCrvStruct *Crv = CagdBsplineCrvFitting(P, n, K.Length, 4, K.Periodic, Method, 50, 1e-7, 1e-12, 1e-9);
            ASSERT_NE(Crv, nullptr) << K.Name << Method;
            EXPECT_EQ(Crv->Length, K.Length);
            EXPECT_EQ(Crv->Periodic != 0, K.Periodic);
            double Sum = 0;
            for (const auto &p : *K.Pts)
                Sum += std::pow(DistToCrv(Crv, p.data()), 2);
            EXPECT_LT(std::sqrt(Sum / n), 2e-3) << K.Name << " method " << Method;
            /* Starting again from the fit keeps its knots and does no worse. */
            CagdCrvStruct *Again = CagdBsplineCrvFittingWithInitCrv(P, n, Crv, 1 - Method, 5, 1e-7, 1e-12, 1e-9);
            ASSERT_NE(Again, nullptr);
            // A periodic curve carries Order - 1 knots more: the ellipse has 16 + 4 + 3 = 23, the
            // wave 14 + 4 = 18.
            const int KVLen = Crv->Length + Crv->Order + (K.Periodic ? Crv->Order - 1 : 0);
            // Compared exactly: the start curve's knots have to be taken over as they are, not
            // recomputed.
            for (int k = 0; k < KVLen; k++)
                EXPECT_EQ(Again->KnotVector[k], Crv->KnotVector[k]);
            double SumAgain = 0;
            for (const auto &p : *K.Pts)
                SumAgain += std::pow(DistToCrv(Again, p.data()), 2);
            // The restart is held to the same bound as the first fit.
            EXPECT_LT(std::sqrt(SumAgain / n), 2e-3) << K.Name;
            CagdCrvFree(Crv);
            CagdCrvFree(Again);
        }
}

// Each refused call breaks one condition while the rest stays usable, so the count of five errors
// ties one report to each.
TEST(CloudFitting, BadInputIsRefused)
{
    const CagdPType Pts[3] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}};
    // Rat itself is an ordinary polynomial Bezier; P3 is its rational copy and the one refused as
    // a start curve.
    CagdCrvStruct *Rat = Bezier({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}), *P3 = CagdCoerceCrvTo(Rat, CAGD_PT_P3_TYPE, 0);
    ErrorCounter Errors;
    EXPECT_EQ(CagdBsplineCrvFitting(Pts, 3, 3, 4, 0, 0, 5, 1e-3, 1e-5, 1e-7), nullptr); /* Length < order. */
    EXPECT_EQ(CagdBsplineCrvFitting(Pts, 3, 4, 3, 0, 0, 5, 1e-3, 1e-5, 1e-7), nullptr); /* More than points. */
    EXPECT_EQ(CagdBsplineCrvFitting(Pts, 3, 3, 3, 0, 2, 5, 1e-3, 1e-5, 1e-7), nullptr); /* No method 2. */
    EXPECT_EQ(CagdBsplineCrvFitting(Pts, 1, 3, 3, 1, 0, 5, 1e-3, 1e-5, 1e-7), nullptr); /* One point. */
    EXPECT_EQ(CagdBsplineCrvFittingWithInitCrv(Pts, 3, P3, 0, 5, 1e-3, 1e-5, 1e-7), nullptr);
    EXPECT_EQ(Errors.Errors(), 5);
    // Comes after the count is checked, as the valid counterpart to the refused start: the same
    // shape without the rational type is accepted.
    CagdCrvStruct *Fit = CagdBsplineCrvFittingWithInitCrv(Pts, 3, Rat, 0, 5, 1e-3, 1e-5, 1e-7);
    ASSERT_NE(Fit, nullptr); /* A Bezier start is taken as its B-spline. */
    EXPECT_EQ(Fit->GType, CAGD_CBSPLINE_TYPE);
    CagdCrvFree(Fit);
    CagdCrvFree(Rat);
    CagdCrvFree(P3);
}
