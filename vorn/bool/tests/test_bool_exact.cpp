/* The exact signs of determinants in doubles against 128-bit integer
 * arithmetic: grid points, and points pushed off a plane by one unit of
 * the grid, where the filter alone cannot tell. */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "bool/bool_exact.h"

namespace {

using I128 = __int128;

/* det(b - a, c - a, d - a) of integer points. */
I128 Det(const long long P[4][3])
{
    I128 u[3], v[3], w[3];
    for (int k = 0; k < 3; k++) {
        u[k] = P[1][k] - P[0][k];
        v[k] = P[2][k] - P[0][k];
        w[k] = P[3][k] - P[0][k];
    }
    return u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) + u[2] * (v[0] * w[1] - v[1] * w[0]);
}

/* The same determinant of the points times 2^-Shift, as the predicates   */
/* write it.                                                               */
int ExactSign(const long long P[4][3], int Shift)
{
    double D[4][3];
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 3; k++)
            D[i][k] = std::ldexp(static_cast<double>(P[i][k]), -Shift);
    return BoolExactSign([&](auto Z) {
        using N = decltype(Z);
        N u[3], v[3], w[3];
        for (int k = 0; k < 3; k++) {
            u[k] = N(D[1][k]) - N(D[0][k]);
            v[k] = N(D[2][k]) - N(D[0][k]);
            w[k] = N(D[3][k]) - N(D[0][k]);
        }
        return u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
               u[2] * (v[0] * w[1] - v[1] * w[0]);
    });
}

TEST(BoolExact, OrientationSignsMatchIntegerArithmetic)
{
    std::mt19937_64 Rng(77);
    /* Coordinates of up to 2^30 on a grid of 2^-60 (the grid the         */
    /* operands are put on): every product of three differences fits in  */
    /* 128 bits.                                                           */
    std::uniform_int_distribution<long long> Coord(-(1LL << 30), 1LL << 30);
    int Zeros = 0, Close = 0;
    for (int Round = 0; Round < 3000; Round++) {
        long long P[4][3];
        for (auto &p : P)
            for (long long &c : p)
                c = Coord(Rng);
        if (Round % 3 != 0) {
            /* d on the plane of a, b, c (an integer combination), then   */
            /* moved by 0, 1 or -1 along one axis.                         */
            const long long s = Round % 7 - 3, t = Round % 5 - 2;
            for (int k = 0; k < 3; k++)
                P[3][k] = P[0][k] + s * (P[1][k] - P[0][k]) + t * (P[2][k] - P[0][k]);
            P[3][Round % 3] += Round % 2 == 0 ? 0 : (Round % 4 == 1 ? 1 : -1);
        }
        const I128 d = Det(P);
        const int Expected = d > 0 ? 1 : d < 0 ? -1 : 0;
        Zeros += Expected == 0;
        Close += Expected != 0 && Round % 3 != 0;
        EXPECT_EQ(ExactSign(P, 60), Expected) << "round " << Round;
    }
    EXPECT_GT(Zeros, 100);
    EXPECT_GT(Close, 100);
}

/* Sums whose rounded value is zero or has the wrong sign. */
TEST(BoolExact, CancellationKeepsTheSign)
{
    const struct {
        double a, b, c;
        int Sign; /* Of a + b - c, exactly. */
    } Cases[] = {
        {1e16, 1, 1e16, 1}, {1e16, -1, 1e16, -1}, {0x1p60, 0x1p-60, 0x1p60, 1}, {3, 0x1p-52, 3, 1}, {1, 2, 3, 0},
    };
    for (const auto &c : Cases) {
        const int s = BoolExactSign([&](auto Z) {
            using N = decltype(Z);
            return N(c.a) + N(c.b) - N(c.c);
        });
        EXPECT_EQ(s, c.Sign) << c.a << " + " << c.b << " - " << c.c;
    }
    /* (1 + e)(1 - e) - 1 = -e^2, below any double's rounding of 1. */
    const double e = 0x1p-40;
    EXPECT_EQ(BoolExactSign([&](auto Z) {
                  using N = decltype(Z);
                  return (N(1) + N(e)) * (N(1) - N(e)) - N(1);
              }),
              -1);
}

} // namespace
