/* Coincident points: the first point each one meets, against a direct
 * search over all earlier points. */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "vorn/geom_lib.h"
#include "vorn/vrn_base.h"

namespace {

// Copies the returned array, one index per point, into a vector and frees it. A null result
// becomes an empty vector, which then differs from any expected list that has entries.
std::vector<int> Similar(const std::vector<double> &Pts, int Dim, double Tol)
{
    int *r = GMMergeFindSimilarPoints(Pts.data(), Dim, static_cast<int>(Pts.size()) / Dim, Tol);
    std::vector<int> v;
    if (r != nullptr)
        v.assign(r, r + Pts.size() / Dim);
    VornFree(r);
    return v;
}

/* The definition: the smallest index within Tol (Euclidean, all values). */
std::vector<int> Direct(const std::vector<double> &Pts, int Dim, double Tol)
{
    // Point i is compared with the earlier points themselves, not with the points those were
    // matched to, so matches do not chain. Scanning j upwards and stopping at the first hit yields
    // the smallest index; a point without a hit keeps its own.
    const int n = static_cast<int>(Pts.size()) / Dim;
    std::vector<int> r(n);
    for (int i = 0; i < n; i++) {
        r[i] = i;
        for (int j = 0; j < i; j++) {
            double d2 = 0;
            for (int c = 0; c < Dim; c++)
                d2 += (Pts[i * Dim + c] - Pts[j * Dim + c]) * (Pts[i * Dim + c] - Pts[j * Dim + c]);
            // The bound is inclusive, so exact duplicates match even at Tol = 0. A NaN distance
            // fails the comparison and matches nothing.
            if (d2 <= Tol * Tol) {
                r[i] = j;
                break;
            }
        }
    }
    return r;
}

// Kept at file scope because the error hook is a plain function pointer, and a lambda that
// captures cannot convert to one.
std::vector<std::string> Msgs;

} // namespace

// In the chaining case 1.2 is 1.2 away from point 0 but 0.6 from point 1, so it reports 1 although
// point 1 itself reports 0.
TEST(GMSimilarPoints, FirstCoincidentPointOfEach)
{
    const double Nan = std::nan("");
    struct Case {
        const char *Name;
        int Dim;
        double Tol;
        std::vector<double> Pts;
        std::vector<int> Expect;
    } Cases[] = {
        {"a point 1e-9 above the first", 3, 1e-6, {0, 0, 0, 1, 0, 0, 0, 0, 1e-9}, {0, 1, 0}},
        {"no chaining through a middle point", 1, 1.0, {0, 0.6, 1.2}, {0, 0, 1}},
        {"exact duplicates with zero tolerance", 2, 0.0, {1, 2, 3, 4, 1, 2, 1, 2.0000001}, {0, 1, 0, 3}},
        {"weights count as values", 4, 1e-3, {1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0.0005}, {0, 1, 0}},
        {"a later point finds the earliest of several", 1, 0.5, {5, 0, 0.2, 0.1}, {0, 1, 1, 1}},
        {"non-finite values meet nothing", 2, 1.0, {Nan, 0, Nan, 0, 0, 0}, {0, 1, 2}},
    };
    for (const Case &c : Cases)
        EXPECT_EQ(Similar(c.Pts, c.Dim, c.Tol), c.Expect) << c.Name;
}

TEST(GMSimilarPoints, ClustersAgreeWithTheDefinition)
{
    // A fixed seed keeps the points the same from run to run.
    std::mt19937 Rng(7);
    std::uniform_real_distribution<double> U(0, 1), Jitter(-2e-4, 2e-4);
    for (int Dim : {1, 3, 5}) {
        /* Clusters of near points, shuffled among lone ones. */
        std::vector<double> Pts;
        // Each centre gets i % 4 + 1 copies, so 600 centres make 1500 points per dimension.
        for (int i = 0; i < 600; i++) {
            std::vector<double> Centre(Dim);
            for (double &x : Centre)
                x = U(Rng);
            for (int k = 0, m = i % 4; k <= m; k++)
                for (int c = 0; c < Dim; c++)
                    Pts.push_back(Centre[c] + Jitter(Rng));
        }
        // Copies of one centre differ by up to 4e-4 per coordinate. A tolerance of 1e-4 therefore
        // splits clusters, 5e-4 joins every 1-D cluster whole, and 0.05 also reaches across
        // centres.
        for (double Tol : {0.0, 1e-4, 5e-4, 0.05})
            EXPECT_EQ(Similar(Pts, Dim, Tol), Direct(Pts, Dim, Tol)) << Dim << " " << Tol;
    }
}

// Every bad argument must give null and exactly one message, five in all.
TEST(GMSimilarPoints, MisuseIsReported)
{
    Msgs.clear();
    VornFatalErrorFuncType Old = VornSetFatalErrorFunc([](const char *m) { Msgs.push_back(m); });
    const double P[3] = {0, 0, 0};
    EXPECT_EQ(GMMergeFindSimilarPoints(nullptr, 3, 1, 0.1), nullptr);
    EXPECT_EQ(GMMergeFindSimilarPoints(P, 0, 1, 0.1), nullptr);
    EXPECT_EQ(GMMergeFindSimilarPoints(P, 3, 0, 0.1), nullptr);
    EXPECT_EQ(GMMergeFindSimilarPoints(P, 3, 1, -1), nullptr);
    // NaN needs its own check, since a test such as Tol < 0 is false for it.
    EXPECT_EQ(GMMergeFindSimilarPoints(P, 3, 1, std::nan("")), nullptr);
    VornSetFatalErrorFunc(Old);
    EXPECT_EQ(Msgs.size(), 5u);
}
