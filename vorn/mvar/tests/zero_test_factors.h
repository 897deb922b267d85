/* The power coefficients of products of linear factors, shared by the
 * zero-solver tests. */
#ifndef VORN_MVAR_TESTS_ZERO_TEST_FACTORS_H
#define VORN_MVAR_TESTS_ZERO_TEST_FACTORS_H

#include <vector>

/* c[0 .. n] of prod (t - r) = sum c_k t^k. */
inline std::vector<double> FactorsOf(const std::vector<double> &Roots)
{
    std::vector<double> c = {1.0};
    for (double r : Roots) {
        std::vector<double> n(c.size() + 1, 0.0);
        for (size_t k = 0; k < c.size(); k++) {
            n[k + 1] += c[k];
            n[k] -= r * c[k];
        }
        c = n;
    }
    return c;
}

#endif
