/* Circles through three points and the least-squares circle of many,
 * against the circles they were sampled from. */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorn/geom_lib.h"

namespace {

TEST(GMCircles, ThreePointsGiveTheirCircleAndCollinearOrRepeatedPointsNone)
{
    struct Case {
        double P[3][3];
        bool Ok;
        double C[2], R;
    } Cases[] = {
        {{{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}}, true, {0, 0}, 1},
        {{{4, 2, 3}, {1, 5, 3}, {-2, 2, 3}}, true, {1, 2}, 3},
        {{{0, 0, 0}, {1, 1, 0}, {3, 3, 0}}, false, {0, 0}, 0},
        {{{1, 2, 0}, {1, 2, 0}, {0, 0, 0}}, false, {0, 0}, 0},
    };
    for (const Case &c : Cases) {
        double Cn[3] = {7, 7, 7}, R = 7;
        ASSERT_EQ(static_cast<bool>(GMCircleFrom3Points(Cn, &R, c.P[0], c.P[1], c.P[2])), c.Ok);
        if (!c.Ok) {
            EXPECT_EQ(R, 7); /* Left alone. */
            continue;
        }
        EXPECT_NEAR(Cn[0], c.C[0], 1e-13);
        EXPECT_NEAR(Cn[1], c.C[1], 1e-13);
        EXPECT_EQ(Cn[2], c.P[0][2]);
        EXPECT_NEAR(R, c.R, 1e-13);
    }
}

TEST(GMCircles, TheLeastSquaresCircleOfSamplesIsTheirCircle)
{
    /* Exact samples of a circle, and samples alternately 0.1 inside and    */
    /* outside at even angles: the best circle is the same circle (by the  */
    /* symmetry, with the mean distance as its radius).                     */
    for (double Noise : {0.0, 0.1}) {
        std::vector<VrnPtType> Pts(12);
        for (int i = 0; i < 12; i++) {
            const double a = 2 * M_PI * i / 12 + 0.3, r = 2.5 + (i % 2 ? Noise : -Noise);
            Pts[i][0] = -1 + r * std::cos(a);
            Pts[i][1] = 4 + r * std::sin(a);
            Pts[i][2] = 1.5;
        }
        double C[3], R;
        ASSERT_TRUE(GMCircleFromLstSqrPts(C, &R, Pts.data(), 12));
        EXPECT_NEAR(C[0], -1, 1e-12);
        EXPECT_NEAR(C[1], 4, 1e-12);
        EXPECT_NEAR(C[2], 1.5, 1e-12);
        EXPECT_NEAR(R, 2.5, 1e-12);
    }
    /* An arc's samples alone fix the circle too. */
    std::vector<VrnPtType> Arc(5);
    for (int i = 0; i < 5; i++) {
        Arc[i][0] = 3 * std::cos(0.2 * i);
        Arc[i][1] = 3 * std::sin(0.2 * i);
        Arc[i][2] = 0;
    }
    double C[3], R;
    ASSERT_TRUE(GMCircleFromLstSqrPts(C, &R, Arc.data(), 5));
    EXPECT_NEAR(C[0], 0, 1e-9);
    EXPECT_NEAR(C[1], 0, 1e-9);
    EXPECT_NEAR(R, 3, 1e-9);
}

TEST(GMCircles, TooFewOrCollinearPointsFitNoCircle)
{
    VrnPtType Line[4] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {5, 5, 0}};
    double C[3] = {7, 7, 7}, R = 7;
    EXPECT_FALSE(GMCircleFromLstSqrPts(C, &R, Line, 0));
    EXPECT_FALSE(GMCircleFromLstSqrPts(C, &R, Line, 2));
    EXPECT_FALSE(GMCircleFromLstSqrPts(C, &R, Line, 4));
    EXPECT_FALSE(GMCircleFromLstSqrPts(C, &R, nullptr, 3));
    EXPECT_EQ(R, 7);
}

} // namespace
