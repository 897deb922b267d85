#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorn/misc_lib.h"

namespace {

/* Members by index: each a list of ranges. */
std::vector<VornRLRangeStruct> Members(const std::vector<std::vector<std::pair<double, double>>> &m)
{
    std::vector<VornRLRangeStruct> r;
    for (std::size_t i = 0; i < m.size(); i++)
        for (auto [a, b] : m[i])
            r.push_back({a, b, static_cast<int>(i)});
    return r;
}

/* Whether the chosen members cover every sample the whole input covers   */
/* (wrapped ranges followed over the seam), gaps up to Tol allowed.        */
bool CoversAll(const std::vector<VornRLRangeStruct> &All, const std::vector<int> &Chosen, double Tol)
{
    double Lo = 1e300, Hi = -1e300;
    for (auto &r : All) {
        Lo = std::min({Lo, r.Min, r.Max});
        Hi = std::max({Hi, r.Min, r.Max});
    }
    auto In = [&](const VornRLRangeStruct &r, double x, double g) {
        return r.Min <= r.Max ? x >= r.Min - g && x <= r.Max + g : x >= r.Min - g || x <= r.Max + g;
    };
    for (int k = 0; k <= 1000; k++) {
        double x = Lo + (Hi - Lo) * k / 1000.0;
        bool Need = false, Have = false;
        for (auto &r : All) {
            Need = Need || In(r, x, 0);
            for (int c : Chosen)
                Have = Have || (r.Index == c && In(r, x, Tol / 2 + 1e-12));
        }
        if (Need && !Have)
            return false;
    }
    return true;
}

} // namespace

TEST(VornCyclicCover, KnownMinimalCovers)
{
    struct {
        const char *What;
        std::vector<std::vector<std::pair<double, double>>> Ranges;
        double Tol;
        std::vector<int> Want;
    } Cases[] = {
        {"two halves", {{{0, 1}}, {{1, 2}}}, 0, {0, 1}},
        {"one range spans all", {{{0, 2}}, {{1, 3}}, {{0, 4}}}, 0, {2}},
        {"chain of three", {{{0, 2}}, {{1, 3}}, {{2.5, 4}}, {{1.5, 2.6}}}, 0, {0, 1, 2}},
        /* A range over the seam closes the circle with one more. */
        {"wrapped range", {{{0, 2}}, {{4, 1}}, {{2, 3}}, {{1, 4}}, {{3, 5}}}, 0, {1, 3}},
        {"redundant inner ranges", {{{0, 3}}, {{0.5, 1}}, {{2, 2.5}}, {{3, 6}}, {{1, 4}}}, 0, {0, 3}},
        /* Uncovered gaps stay uncovered; each stretch is covered alone. */
        {"two stretches", {{{0, 1}}, {{2, 3}}, {{0.5, 1}}, {{2, 2.5}}}, 0, {0, 1}},
        {"gap too wide", {{{0, 1}}, {{1.01, 2}}, {{0.5, 1.5}}}, 0, {0, 1, 2}},
        {"gap within tolerance", {{{0, 1}}, {{1.01, 2}}, {{0.5, 1.5}}}, 0.1, {0, 1}},
        {"unions", {{{0, 1}, {2, 3}}, {{1, 2}}, {{0, 1.5}}, {{0.2, 0.4}}}, 0, {0, 1}},
        {"equal ranges keep the first", {{{0, 1}}, {{0, 1}}}, 0, {0}},
        {"a point", {{{1, 1}}}, 0, {0}},
    };
    for (auto &c : Cases) {
        std::vector<VornRLRangeStruct> R = Members(c.Ranges);
        std::vector<int> Got = VornRLFindCyclicCover(R, c.Tol);
        EXPECT_EQ(Got, c.Want) << c.What;
        EXPECT_TRUE(CoversAll(R, Got, c.Tol)) << c.What;
    }
    EXPECT_TRUE(VornRLFindCyclicCover({}, 0).empty());
    EXPECT_EQ(VornRLFindCyclicCover({{NAN, 1, 0}, {0, 1, 1}}, 0), std::vector<int>{1});
}

/* n arcs of length Len starting every d = 2 pi / n: consecutive chosen     */
/* starts are at most m = floor(Len / d) steps apart, so a cover needs      */
/* ceil(n / m) of them, and that many suffice.                               */
TEST(VornCyclicCover, EvenArcsRoundTheCircleNeedTheirCeiling)
{
    const double Period = 2 * M_PI;
    for (int n : {7, 12, 31})
        for (double Len : {1.0, 2.5}) {
            std::vector<VornRLRangeStruct> R;
            for (int i = 0; i < n; i++) {
                double a = Period * i / n, b = a + Len;
                R.push_back({a, b > Period ? b - Period : b, i});
            }
            /* The circle's ends are the smallest and largest ends given. */
            R.push_back({Period, Period, n});
            std::vector<int> Got = VornRLFindCyclicCover(R, 0);
            EXPECT_TRUE(CoversAll(R, Got, 0));
            int m = static_cast<int>(std::floor(Len / (Period / n))), k = (n + m - 1) / m;
            EXPECT_EQ(static_cast<int>(Got.size()), k) << n << " " << Len;
        }
}
