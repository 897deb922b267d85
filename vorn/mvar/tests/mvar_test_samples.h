/* Random parameter points of the unit cube, the same on every run. */
#ifndef VORN_MVAR_TESTS_MVAR_TEST_SAMPLES_H
#define VORN_MVAR_TESTS_MVAR_TEST_SAMPLES_H

#include <random>
#include <vector>

inline std::vector<std::vector<double>> MvarTestSamples(int Dim, int n = 100, unsigned Seed = 7)
{
    std::mt19937 Rng(Seed);
    std::uniform_real_distribution<double> U(0.0, 1.0);
    std::vector<std::vector<double>> S(n, std::vector<double>(Dim));
    for (auto &p : S)
        for (double &x : p)
            x = U(Rng);
    return S;
}

#endif
