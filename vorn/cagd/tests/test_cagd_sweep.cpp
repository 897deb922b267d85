/* Sweeps: along straight axes a circle sweeps a cylinder (or a cone when
 * scaled) exactly; along curved axes the sweep converges under refinement. */
#include "cagd_test_util.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_sweep.h"

using namespace cagd_test;

namespace {

/* Largest |distance from the line (P0, unit Dir) - R(v)| and largest gap  */
/* between a point's foot on the line and the axis point at its v.          */
void CheckAboutLine(const CagdSrfStruct *Srf, const CagdCrvStruct *Axis, const double P0[3], const double Dir[3],
                    const std::function<double(double)> &R, double *RadErr, double *FootErr)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    *RadErr = *FootErr = 0.0;
    for (int i = 0; i <= 30; i++)
        for (int j = 0; j <= 30; j++) {
            // The same v is used on surface and axis, so the sweep must take over the axis
            // parametrisation for the foot check to hold.
            const double v = v0 + (v1 - v0) * j / 30;
            double P[3], A[3], d[3];
            CagdSrfEvalE3(Srf, u0 + (u1 - u0) * i / 30, v, P);
            CagdCrvEvalE3(Axis, v, A);
            for (int c = 0; c < 3; c++)
                d[c] = P[c] - P0[c];
            // Signed distance along the line. This is a plain dot product, so Dir has to be of
            // unit length.
            const double s = d[0] * Dir[0] + d[1] * Dir[1] + d[2] * Dir[2];
            double Foot[3], Off[3];
            for (int c = 0; c < 3; c++) {
                Foot[c] = P0[c] + s * Dir[c];
                Off[c] = P[c] - Foot[c];
            }
            const double Zero[3] = {0, 0, 0};
            *RadErr = std::fmax(*RadErr, std::fabs(Dist3(Off, Zero) - R(v)));
            *FootErr = std::fmax(*FootErr, Dist3(Foot, A));
        }
}

CagdCrvStruct *Line(const double P0[3], const double P1[3], bool Uneven)
{
    /* Uneven: a cubic Bezier with clustered inner points (same line). */
    const int n = Uneven ? 4 : 2;
    // The Bezier form needs no knots; the linear B-spline gets its knot vector 0 0 1 1 next. Both
    // have domain [0, 1]. The caller frees the curve.
    CagdCrvStruct *Crv = Uneven ? BzrCrvNew(4, CAGD_PT_E3_TYPE) : BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
    if (!Uneven)
        BspKnotUniformOpen(2, 2, Crv->KnotVector);
    // The uneven fractions keep the points on the line but vary the speed: at 0.5 the cubic is at
    // (3 * 0.1 + 3 * 0.3 + 1) / 8 = 0.275 of the way.
    const double F[4] = {0.0, 0.1, 0.3, 1.0}, F2[2] = {0.0, 1.0};
    for (int i = 0; i < n; i++)
        for (int c = 0; c < 3; c++)
            Crv->Points[c + 1][i] = P0[c] + (Uneven ? F[i] : F2[i]) * (P1[c] - P0[c]);
    return Crv;
}

// Bounds the squared error of an unscaled sweep through the bounding box of its error surface,
// whose value is in the first coordinate. The absolute values guard against a minimum slightly
// below zero from rounding. Callers take the root to get a distance.
double MaxSqErr(const CagdSrfStruct *Srf, const CagdCrvStruct *Sec, const CagdCrvStruct *Axis)
{
    CagdSrfStruct *Err = CagdSweepSrfError(Srf, Sec, Axis, nullptr, 1.0);
    EXPECT_NE(Err, nullptr);
    CagdBBoxStruct BBox;
    CagdSrfBBox(Err, &BBox);
    CagdSrfFree(Err);
    return std::fmax(std::fabs(BBox.Min[0]), std::fabs(BBox.Max[0]));
}

} // namespace

TEST(CagdSweep, CircleAlongStraightAxesIsACylinder)
{
    const double r = 0.5, P0[3] = {1, 2, 0};
    const double Ends[][3] = {{1, 2, 5}, {4, 5, 3}};
    CagdPtStruct Org = {};
    // Parallel to neither axis direction, (0, 0, 5) or (3, 3, 3). A vector along the axis gives no
    // frame and is refused.
    const CagdRType Up[3] = {1, 0, 0.25};
    /* A turning frame bends the rows' blend off the cylinder, so the      */
    /* orientation curve keeps one direction (only its length changes).  */
    const double Up2[3] = {2 * Up[0], 2 * Up[1], 2 * Up[2]};
    // Runs from Up to twice Up, so its length changes while its direction does not.
    CagdCrvStruct *UpCrv = Line(Up, Up2, true);
    struct FrameCase {
        const char *Name;
        // What this points at depends on Option: three numbers for 0, nothing for 1, a curve for
        // 2. The pairs have to stay together.
        const void *Frame;
        int Option;
    } Frames[] = {{"rotation minimising", nullptr, 1}, {"fixed vector", Up, 0}, {"orientation curve", UpCrv, 2}};
    for (int Rational = 0; Rational < 2; Rational++)
        for (const auto &P1 : Ends)
            for (int Uneven = 0; Uneven < 2; Uneven++)
                for (const FrameCase &F : Frames) {
                    CagdCrvStruct *Sec = Rational ? BspCrvCreateCircle(&Org, r) : BspCrvCreatePCircle(&Org, r);
                    CagdCrvStruct *Axis = Line(P0, P1, Uneven);
                    CagdSrfStruct *Srf = CagdSweepSrf(Sec, Axis, nullptr, 1.0, F.Frame, F.Option);
                    ASSERT_NE(Srf, nullptr) << F.Name;
                    double Dir[3], L = 0, RadErr, FootErr;
                    for (int c = 0; c < 3; c++)
                        L += (P1[c] - P0[c]) * (P1[c] - P0[c]);
                    // L is the squared length, 25 or 27 here; dividing by its root gives the unit
                    // direction CheckAboutLine needs.
                    for (int c = 0; c < 3; c++)
                        Dir[c] = (P1[c] - P0[c]) / std::sqrt(L);
                    CheckAboutLine(
                        Srf, Axis, P0, Dir, [r](double) { return r; }, &RadErr, &FootErr);
                    /* The cubic circle approximation deviates by up to 3e-4 r. */
                    EXPECT_LT(RadErr, Rational ? 1e-12 : 3e-4 * r) << F.Name;
                    EXPECT_LT(FootErr, 1e-12) << F.Name;
                    // These are squared distances, so 1e-24 matches the 1e-12 asked of the radius.
                    EXPECT_LT(MaxSqErr(Srf, Sec, Axis), Rational ? 1e-24 : 1e-7);
                    CagdSrfFree(Srf);
                    CagdCrvFree(Sec);
                    CagdCrvFree(Axis);
                }
    CagdCrvFree(UpCrv);
}

TEST(CagdSweep, ScalingCurveAndBlendedSectionsChangeTheRadius)
{
    const double P0[3] = {0, 0, 0}, P1[3] = {0, 0, 4}, Dir[3] = {0, 0, 1};
    CagdPtStruct Org = {};
    for (int Uneven = 0; Uneven < 2; Uneven++) {
        CagdCrvStruct *Axis = Line(P0, P1, Uneven), *Sec = BspCrvCreateCircle(&Org, 0.5);
        /* Scale 1 -> 3 over the (mapped) domain [5, 7], times the factor 2. */
        CagdCrvStruct *ScaleCrv = BspCrvNew(2, 2, CAGD_PT_E1_TYPE);
        // The domain [5, 7] differs from the axis domain [0, 1] on purpose: the sweep has to map
        // one onto the other.
        ScaleCrv->KnotVector[0] = ScaleCrv->KnotVector[1] = 5.0;
        ScaleCrv->KnotVector[2] = ScaleCrv->KnotVector[3] = 7.0;
        ScaleCrv->Points[1][0] = 1.0;
        ScaleCrv->Points[1][1] = 3.0;
        CagdSrfStruct *Srf = CagdSweepSrf(Sec, Axis, ScaleCrv, 2.0, nullptr, 1);
        ASSERT_NE(Srf, nullptr);
        double RadErr, FootErr;
        // The radius follows the parameter, not the height: 1 at v = 0, 2 at v = 0.5, 3 at v = 1,
        // on the uneven axis as well.
        CheckAboutLine(
            Srf, Axis, P0, Dir, [](double v) { return 2.0 * 0.5 * (1.0 + 2.0 * v); }, &RadErr, &FootErr);
        EXPECT_LT(RadErr, 1e-12);
        CagdSrfFree(Srf);

        /* Two sections, radii 0.5 then 1.5: blended linearly along the axis. */
        Sec->Pnext = BspCrvCreateCircle(&Org, 1.5);
        Srf = CagdSweepSrf(Sec, Axis, nullptr, 1.0, nullptr, 1);
        ASSERT_NE(Srf, nullptr);
        // Halfway in the parameter the radius is 1, the mean of 0.5 and 1.5.
        CheckAboutLine(
            Srf, Axis, P0, Dir, [](double v) { return 0.5 + v; }, &RadErr, &FootErr);
        EXPECT_LT(RadErr, 1e-12);
        EXPECT_LT(FootErr, 1e-12);
        CagdSrfFree(Srf);
        CagdCrvFreeList(Sec);
        CagdCrvFree(ScaleCrv);
        CagdCrvFree(Axis);
    }
}

TEST(CagdSweep, CurvedAxisConvergesUnderRefinement)
{
    /* A tube of radius 0.3 about a half circle of radius 3: a half torus. */
    CagdPtStruct Org = {};
    CagdCrvStruct *Axis = CagdCrvCreateArc(&Org, 3.0, 0.0, 180.0), *Sec = BspCrvCreateCircle(&Org, 0.3);
    // Larger than any error to come, so the first round passes the decrease check.
    double Prev = 1e30;
    for (int Ref : {0, 2, 8, 32}) {
        // Refining adds control points to the axis without changing its shape, which gives the
        // sweep more rows to follow the bend.
        CagdCrvStruct *Refined = CagdSweepAxisRefine(Axis, nullptr, Ref);
        ASSERT_NE(Refined, nullptr);
        EXPECT_LT(CrvDistance(Refined, Axis), 1e-12); /* Same shape. */
        CagdSrfStruct *Srf = CagdSweepSrf(Sec, Refined, nullptr, 1.0, nullptr, 1);
        ASSERT_NE(Srf, nullptr);
        /* Torus distance: (rho - 3)^2 + z^2 = 0.3^2 up to the sweep error. */
        double u0, u1, v0, v1, Torus = 0.0;
        CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
        for (int i = 0; i <= 20; i++)
            for (int j = 0; j <= 20; j++) {
                double P[3];
                CagdSrfEvalE3(Srf, u0 + (u1 - u0) * i / 20, v0 + (v1 - v0) * j / 20, P);
                const double rho = std::hypot(P[0], P[1]);
                // The axis arc lies in the xy plane, so rho - 3 and z are the offsets from it
                // within a cross-section. A point at rho = 3.3, z = 0 has distance 0.3 and error
                // 0.
                Torus = std::fmax(Torus, std::fabs(std::hypot(rho - 3.0, P[2]) - 0.3));
            }
        const double E = MaxSqErr(Srf, Sec, Refined);
        EXPECT_LT(E, Prev) << "refinement " << Ref;
        EXPECT_LT(std::sqrt(E), Torus + 1e-9); /* The estimate does not overstate. */
        if (Ref == 32) {
            EXPECT_LT(Torus, 1e-3);
        }
        Prev = E;
        CagdSrfFree(Srf);
        CagdCrvFree(Refined);
    }
    CagdCrvFree(Axis);
    CagdCrvFree(Sec);
}

TEST(CagdSweep, AdaptiveSweepMeetsItsTolerance)
{
    CagdPtStruct Org = {};
    CagdCrvStruct *Axis = CagdCrvCreateArc(&Org, 3.0, 0.0, 180.0), *Sec = BspCrvCreateCircle(&Org, 0.3);
    // The sweep without refinement, kept as the baseline for the row count and for the case of
    // zero rounds.
    CagdSrfStruct *Plain = CagdSweepSrf(Sec, Axis, nullptr, 1.0, nullptr, 1);
    ASSERT_NE(Plain, nullptr);
    for (double Tol : {1e-2, 1e-3}) {
        CagdSrfStruct *Srf = CagdSweepSrfC1(Sec, Axis, nullptr, 1.0, nullptr, 1, 12, Tol);
        ASSERT_NE(Srf, nullptr);
        // The tolerance is a distance, while the error surface holds squares, hence the root.
        EXPECT_LE(std::sqrt(MaxSqErr(Srf, Sec, Axis)), Tol);
        // The unrefined sweep has fewer rows, so this shows that rows were really added along the
        // axis.
        EXPECT_GT(Srf->VLength, Plain->VLength);
        CagdSrfFree(Srf);
    }
    /* No rounds: the plain sweep. */
    CagdSrfStruct *Same = CagdSweepSrfC1(Sec, Axis, nullptr, 1.0, nullptr, 1, 0, 1e-3);
    ASSERT_NE(Same, nullptr);
    EXPECT_TRUE(CagdSrfsSame(Same, Plain, 1e-12));
    CagdSrfFree(Same);
    CagdSrfFree(Plain);
    CagdCrvFree(Axis);
    CagdCrvFree(Sec);
}

TEST(CagdSweep, MisuseIsReported)
{
    // Has to exist before the first bad call, since it counts the reports made during its
    // lifetime.
    ErrorCounter Errors;
    CagdPtStruct Org = {};
    const double P0[3] = {0, 0, 0}, P1[3] = {0, 0, 1};
    CagdCrvStruct *Axis = Line(P0, P1, false), *Sec = BspCrvCreateCircle(&Org, 1.0);
    // Parallel to the axis, so it leaves no sideways direction to orient the section.
    const CagdRType AlongAxis[3] = {0, 0, 2};
    EXPECT_EQ(CagdSweepSrf(nullptr, Axis, nullptr, 1.0, nullptr, 0), nullptr);
    EXPECT_EQ(CagdSweepSrf(Sec, Axis, nullptr, 1.0, AlongAxis, 0), nullptr);
    EXPECT_EQ(CagdSweepAxisRefine(nullptr, nullptr, 2), nullptr);
    EXPECT_EQ(CagdSweepSrfError(nullptr, Sec, Axis, nullptr, 1.0), nullptr);
    // A tolerance of zero cannot be reached by refinement and is refused up front, although three
    // rounds are allowed.
    EXPECT_EQ(CagdSweepSrfC1(Sec, Axis, nullptr, 1.0, nullptr, 1, 3, 0.0), nullptr);
    EXPECT_EQ(CagdSweepSrf(Sec, Axis, nullptr, 1.0, nullptr, 2), nullptr); /* Option 2 needs a curve. */
    EXPECT_EQ(CagdSweepSrf(Sec, Axis, nullptr, 1.0, nullptr, 7), nullptr);
    // Seven bad calls, seven reports in total: one that returned null silently would leave the
    // count short.
    EXPECT_EQ(Errors.Errors(), 7);
    CagdCrvFree(Axis);
    CagdCrvFree(Sec);
}
