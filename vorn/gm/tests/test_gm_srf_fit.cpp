/* Analytic patch fits against the patches they sample: coefficients and
 * Bezier nets are recovered exactly, the least-squares solution matches an
 * independent normal-equation solve on noisy data, and underdetermined
 * input is refused. */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "vorn/gm_srf_fit.h"

namespace {

/* P(u, v) = sum C[k] m_k(u, v) with the monomials of the fit's order. */
void Patch(const double C[][3], int n, double u, double v, double P[3])
{
    // The fourth slot depends on the order: for u = 2, v = 3 a bilinear patch reads 1, 2, 3, 6 and
    // stops, while a quadric reads 1, 2, 3, 4, 6, 9. The rows of C must follow the same order as
    // the coefficients the fits return.
    const double m[6] = {1, u, v, n == 4 ? u * v : u * u, u * v, v * v};
    for (int c = 0; c < 3; c++) {
        P[c] = 0;
        for (int k = 0; k < n; k++)
            P[c] += C[k][c] * m[k];
    }
}

// The hook stores the last message here and returns, so a refused fit still hands back its result
// and the test can look at both.
std::string Fatal;
void SrfFitHook(const char *Msg)
{
    Fatal = Msg;
}

using FitFunc = VrnBType (*)(const VrnPtType *, const VrnPtType *, VrnBType, int, VrnPtType *);

} // namespace

TEST(GMSrfFit, SamplesOfAPatchGiveItsCoefficientsAndBezierNet)
{
    // Both fits share this table; the bilinear one reads only the first four rows.
    const double C[6][3] = {{1, -2, 0.5}, {2, 0, 1}, {0, 3, -1}, {0.5, 0.25, 2}, {-1, 1, 0}, {0.3, -0.7, 1.5}};
    const struct {
        const char *Name;
        FitFunc Fit;
        int n;
    } Fits[] = {{"bilinear", GMSrfBilinearFit, 4}, {"quadric", GMSrfQuadricFit, 6}};
    // The fixed seed repeats the same samples on each run. They reach outside the unit square,
    // where exact data must fit just as well.
    std::mt19937 Rng(7);
    std::uniform_real_distribution<double> U(-0.5, 1.5);
    for (const auto &F : Fits) {
        std::vector<std::array<double, 3>> Par, Pos;
        for (int k = 0; k < 20; k++) {
            const double u = U(Rng), v = U(Rng);
            double P[3];
            Patch(C, F.n, u, v, P);
            Par.push_back({u, v, 0});
            Pos.push_back({P[0], P[1], P[2]});
        }
        // The casts rely on VrnPtType having the layout of three consecutive doubles.
        const auto *Pa = reinterpret_cast<const VrnPtType *>(Par.data());
        const auto *Po = reinterpret_cast<const VrnPtType *>(Pos.data());
        VrnPtType Out[6];
        ASSERT_TRUE(F.Fit(Pa, Po, 0, 20, Out)) << F.Name;
        for (int k = 0; k < F.n; k++)
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(Out[k][c], C[k][c], 1e-10) << F.Name << k;
        // The flag 1 asks for the Bezier net, where 0 above gave the monomial coefficients.
        ASSERT_TRUE(F.Fit(Pa, Po, 1, 20, Out)) << F.Name;
        /* The Bezier form evaluated by its own definition is the patch. */
        for (double u : {0.0, 0.3, 1.0})
            for (double v : {0.0, 0.6, 1.0}) {
                double P[3], Q[3] = {0, 0, 0};
                Patch(C, F.n, u, v, P);
                if (F.n == 4) {
                    // The net runs along u first: corners (0,0), (1,0), (0,1), (1,1). At u = 0.3,
                    // v = 0.6 the weights are 0.28, 0.12, 0.42, 0.18, which sum to 1.
                    const double B[4] = {(1 - u) * (1 - v), u * (1 - v), (1 - u) * v, u * v};
                    for (int k = 0; k < 4; k++)
                        for (int c = 0; c < 3; c++)
                            Q[c] += B[k] * Out[k][c];
                } else {
                    /* Barycentric (1 - u - v, u, v): b200 b110 b101 b020 b011 b002. */
                    const double l0 = 1 - u - v, B[6] = {l0 * l0, 2 * l0 * u, 2 * l0 * v, u * u, 2 * u * v, v * v};
                    // The identity also holds outside the triangle: at u = v = 1, l0 is -1 and the
                    // weights 1, -2, -2, 1, 2, 1 still sum to 1.
                    for (int k = 0; k < 6; k++)
                        for (int c = 0; c < 3; c++)
                            Q[c] += B[k] * Out[k][c];
                }
                for (int c = 0; c < 3; c++)
                    EXPECT_NEAR(Q[c], P[c], 1e-10) << F.Name << " " << u << " " << v;
            }
    }
}

TEST(GMSrfFit, NoisyDataGiveTheLeastSquaresPatch)
{
    std::mt19937 Rng(3);
    std::uniform_real_distribution<double> U(0, 1), Noise(-0.05, 0.05);
    const int N = 40;
    std::vector<std::array<double, 3>> Par(N), Pos(N);
    Eigen::MatrixXd A(N, 6), B(N, 3);
    for (int k = 0; k < N; k++) {
        const double u = U(Rng), v = U(Rng);
        Par[k] = {u, v, 0};
        Pos[k] = {u + Noise(Rng), v * v + Noise(Rng), u * v + Noise(Rng)};
        // The columns must stand in the order of the fit's coefficients, since X is compared with
        // Out row by row.
        A.row(k) << 1, u, v, u * u, u * v, v * v;
        B.row(k) << Pos[k][0], Pos[k][1], Pos[k][2];
    }
    // The normal equations are solved for three right-hand sides at once, one per coordinate,
    // because the coordinates share A but not their noise.
    const Eigen::MatrixXd X = (A.transpose() * A).ldlt().solve(A.transpose() * B);
    VrnPtType Out[6];
    ASSERT_TRUE(GMSrfQuadricFit(reinterpret_cast<const VrnPtType *>(Par.data()),
                                reinterpret_cast<const VrnPtType *>(Pos.data()), 0, N, Out));
    for (int k = 0; k < 6; k++)
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(Out[k][c], X(k, c), 1e-9);
}

TEST(GMSrfFit, UnderdeterminedInputIsRefused)
{
    // The checks below are EXPECT, not ASSERT, so the test always reaches the line that puts the
    // old handler back.
    VornFatalErrorFuncType Old = VornSetFatalErrorFunc(SrfFitHook);
    /* Parameters on one line cannot tell u from v; three points are too few. */
    const VrnPtType OnLine[6] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}, {5, 5, 0}};
    // The 9s are a marker: they must survive both refused calls.
    VrnPtType Out[6] = {{9, 9, 9}};
    // Six points are enough in number, but u equals v in each of them, so two columns of the
    // system coincide.
    EXPECT_FALSE(GMSrfBilinearFit(OnLine, OnLine, 0, 6, Out));
    EXPECT_NE(Fatal.find("do not determine"), std::string::npos) << Fatal;
    EXPECT_FALSE(GMSrfQuadricFit(OnLine, OnLine, 1, 3, Out));
    EXPECT_NE(Fatal.find("at least 6 points"), std::string::npos) << Fatal;
    EXPECT_EQ(Out[0][0], 9.0);
    VornSetFatalErrorFunc(Old);
}
