/* Least-squares fits of every size up to the number of points are solved, */
/* and solved as least squares: the misfit is orthogonal to every basis   */
/* function of the result, by the textbook basis. Points that are not    */
/* finite are refused with a report.                                       */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "cagd/tests/cagd_test_util.h"
#include "fit/tests/fit_test_util.h"
#include "vorn/bsp_fit.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"

namespace {

using cagd_test::ErrorCounter;
using cagd_test::RecursiveBasis;
using fit_test::Chain;

using Pts = std::vector<std::array<double, 3>>;

/* n points on a space curve, bunched where Bunch warps the parameter. */
Pts Samples(int n, double Bunch)
{
    Pts P;
    for (int i = 0; i < n; i++) {
        // The warp keeps both ends fixed and moves t at the rate 1 + Bunch * cos(pi * s). With
        // Bunch = 0.9 that rate falls from 1.9 at the start to 0.1 at the end, so the points crowd
        // together near t = 1. A Bunch below 1 keeps t increasing.
        const double s = static_cast<double>(i) / (n - 1), t = s + Bunch * std::sin(M_PI * s) / M_PI;
        P.push_back({std::cos(5 * t), std::sin(3 * t), t * t});
    }
    return P;
}

/* The parameters the fit takes: i / (n - 1), or the normalised chords. */
std::vector<double> ParamsOf(const Pts &P, CagdParametrizationType Type)
{
    const int n = static_cast<int>(P.size());
    // The steps are summed first and scaled to end at 1 afterwards. For uniform steps and n = 5
    // the sums 0, 1, 2, 3, 4 become 0, 0.25, 0.5, 0.75, 1.
    std::vector<double> t(n, 0.0);
    for (int i = 1; i < n; i++)
        t[i] = t[i - 1] + (Type == CAGD_UNIFORM_PARAM ? 1.0 : fit_test::Dist(P[i].data(), P[i - 1].data()));
    // The divisor is the last element itself, which the loop reaches last, so the earlier elements
    // are divided by the unscaled total.
    for (double &x : t)
        x /= t.back();
    return t;
}

/* The largest |sum_i B_j(t_i) (C(t_i) - P_i)| over the basis functions j, */
/* relative to sum_i B_j(t_i) |P_i|.                                       */
double NormalEquationsMisfit(const CagdCrvStruct *Crv, const Pts &P, const std::vector<double> &t)
{
    // The parameters in t must be the ones the fit used, on the domain of Crv, or the residuals
    // belong to other points of the curve and the sums do not cancel.
    const int k = Crv->Order, Len = Crv->Length;
    const std::vector<double> KV(Crv->KnotVector, Crv->KnotVector + Len + k);
    std::vector<std::array<double, 3>> Sum(Len, {0, 0, 0});
    std::vector<double> Size(Len, 0.0);
    for (size_t i = 0; i < P.size(); i++) {
        double C[3];
        CagdCrvEvalE3(Crv, t[i], C);
        const bool Last = t[i] >= KV[Len];
        // At the end of an open knot vector upper_bound runs past the repeated end knots and gives
        // Len + k - 1. The cap at Len - 1 brings the end point back to the last span that has a
        // length.
        const int Span = std::min<int>(std::upper_bound(KV.begin(), KV.end(), t[i]) - KV.begin() - 1, Len - 1);
        // On one span at most k basis functions differ from zero, Span - k + 1 to Span. Visiting
        // just these keeps the check affordable when there are 1000 points and nearly as many
        // coefficients.
        for (int j = std::max(0, Span - k + 1); j <= Span; j++) {
            const double B = RecursiveBasis(KV, j, k, t[i], Last);
            for (int c = 0; c < 3; c++)
                Sum[j][c] += B * (C[c] - P[i][c]);
            Size[j] += B * std::sqrt(P[i][0] * P[i][0] + P[i][1] * P[i][1] + P[i][2] * P[i][2]);
        }
    }
    double Worst = 0.0;
    for (int j = 0; j < Len; j++)
        for (int c = 0; c < 3; c++)
            Worst = std::max(Worst, std::fabs(Sum[j][c]) / Size[j]);
    return Worst;
}

} // namespace

TEST(FitPosedness, EverySizeUpToThePointsIsALeastSquaresFit)
{
    struct Case {
        const char *Name;
        int Points;
        double Bunch;
        CagdParametrizationType Type;
    };
    const Case Cases[] = {
        {"even, uniform", 1000, 0.0, CAGD_UNIFORM_PARAM},
        {"bunched, chords", 1000, 0.9, CAGD_CHORD_LEN_PARAM},
        {"few, chords", 40, 0.5, CAGD_CHORD_LEN_PARAM},
    };
    for (const Case &c : Cases) {
        const Pts P = Samples(c.Points, c.Bunch);
        const std::vector<double> t = ParamsOf(P, c.Type);
        CagdCtlPtStruct *Chn = Chain(P);
        for (int Order = 2; Order <= 6; Order++) {
            // Sizes run from the smallest the order allows, through a few middling ones, to the
            // last thirteen up to the number of points. For 40 points these are 28 to 40, and at
            // 40 the fit becomes interpolation.
            std::vector<int> Sizes = {Order, Order + 1, 10, c.Points / 3, c.Points / 2};
            for (int Short = 12; Short >= 0; Short--)
                Sizes.push_back(c.Points - Short);
            for (int Size : Sizes) {
                SCOPED_TRACE(::testing::Message() << c.Name << ", order " << Order << ", size " << Size);
                ErrorCounter Errs;
                CagdCrvStruct *Crv = BspCrvInterpPts2(Chn, Order, Size, c.Type, false, false);
                ASSERT_NE(Crv, nullptr);
                EXPECT_EQ(Errs.Errors(), 0);
                EXPECT_EQ(Crv->Length, Size);
                // The bound is relative to the weighted size of the points, so one limit serves
                // each size and order.
                EXPECT_LT(NormalEquationsMisfit(Crv, P, t), 1e-9);
                CagdCrvFree(Crv);
            }
        }
        CagdCtlPtFreeList(Chn);
    }
}

TEST(FitPosedness, PointsThatAreNotFiniteAreRefusedWithAReport)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN(), Inf = std::numeric_limits<double>::infinity();
    for (double Bad : {NaN, Inf}) {
        Pts P = Samples(8, 0.0);
        P[3][1] = Bad;
        CagdCtlPtStruct *Chn = Chain(P);
        // Eight parameters and 8 + 4 knots over [0, 7] are well formed, so the one point that is
        // not finite is the reason for the refusals below.
        const double t[8] = {0, 1, 2, 3, 4, 5, 6, 7}, KV[12] = {0, 0, 0, 0, 2, 3, 4, 5, 7, 7, 7, 7};
        {
            // This counter lives in its own block and ends before the grid's counter is made. Each
            // of the four calls must report exactly once.
            ErrorCounter Errs;
            EXPECT_EQ(BspCrvInterpPts2(Chn, 4, 0, CAGD_CHORD_LEN_PARAM, false, false), nullptr);
            EXPECT_EQ(BspCrvInterpPts2(Chn, 3, 5, CAGD_UNIFORM_PARAM, false, true), nullptr);
            EXPECT_EQ(BspCrvInterpolate(Chn, t, KV, 8, 4, false), nullptr);
            EXPECT_EQ(BspCrvInterpPts3(Chn, t, KV, 8, 4, false), nullptr);
            EXPECT_EQ(Errs.Errors(), 4);
        }
        /* A grid of two rows of the points. */
        std::vector<CagdPtStruct *> Rows(3, nullptr);
        for (int r = 0; r < 2; r++)
            for (int i = 7; i >= 0; i--) {
                CagdPtStruct *Q = CagdPtNew();
                // Adding the row number leaves NaN and infinity as they are, so both rows carry a
                // bad point.
                for (int c = 0; c < 3; c++)
                    Q->Pt[c] = P[i][c] + r;
                Q->Pnext = Rows[r];
                Rows[r] = Q;
            }
        ErrorCounter Errs;
        EXPECT_EQ(BspSrfInterpPts(const_cast<const CagdPtStruct **>(Rows.data()), 2, 3, 0, 0, CAGD_UNIFORM_PARAM),
                  nullptr);
        // Two bad points in the grid still give a single report.
        EXPECT_EQ(Errs.Errors(), 1);
        for (CagdPtStruct *Row : Rows)
            CagdPtFreeList(Row);
        CagdCtlPtFreeList(Chn);
    }
}

TEST(FitPosedness, PeriodicInterpolationSolvesForEveryOrderAndCount)
{
    // Both parities of count and order matter. A uniform quadratic at a knot is the mean of two
    // neighbouring coefficients, so with an even count the coefficients +1, -1, +1, ... vanish at
    // all the knots, and interpolation there would be singular.
    for (CagdParametrizationType Type : {CAGD_UNIFORM_PARAM, CAGD_CHORD_LEN_PARAM})
        for (int n : {5, 6, 7, 8, 12, 13})
            for (int Order = 2; Order <= 6 && Order <= n; Order++) {
                SCOPED_TRACE(::testing::Message() << "param " << Type << ", " << n << " points, order " << Order);
                Pts Ring;
                for (int i = 0; i < n; i++) {
                    // Dividing by n, not n - 1, leaves the first point unrepeated at the end;
                    // closing the ring is up to the fit.
                    const double a = 2 * M_PI * i / n;
                    Ring.push_back({std::cos(a) * (1 + 0.2 * (i % 3)), std::sin(a), 0.3 * std::sin(2 * a)});
                }
                CagdCtlPtStruct *Chn = Chain(Ring);
                ErrorCounter Errs;
                CagdCrvStruct *Crv = BspCrvInterpPts2(Chn, Order, 0, Type, true, false);
                ASSERT_NE(Crv, nullptr);
                EXPECT_EQ(Errs.Errors(), 0);
                EXPECT_TRUE(Crv->Periodic);
                for (const auto &P : Ring)
                    EXPECT_LT(fit_test::DistToCrv(Crv, P.data()), 1e-9);
                CagdCrvFree(Crv);
                CagdCtlPtFreeList(Chn);
            }
}
