/* The banded least-squares solve against a dense QR oracle built from the */
/* public basis: interpolation and fits, open and periodic, many orders.    */
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <vector>

#include "vorn/bsp_fit.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_records.h"

namespace {

struct Case {
    int Order, NumPts, Length;
    bool Periodic;
};

/* Deterministic scattered values in [-1, 1]. */
double Wave(int i, int c)
{
    return std::sin(0.37 * i * (c + 1) + 0.11 * c) + 0.3 * std::cos(1.7 * i - c);
}

TEST(FitBanded, SolvesAsTheDenseLeastSquaresDoes)
{
    const Case Cases[] = {{2, 9, 9, false},   {3, 12, 12, false},   {4, 40, 40, false}, {4, 60, 17, false},
                          {5, 33, 12, false}, {3, 20, 20, true},    {4, 30, 30, true},  {4, 80, 21, true},
                          {6, 50, 14, true},  {4, 4000, 300, false}};
    for (const Case &C : Cases) {
        const int K = C.Order, L = C.Length, KVLen = L + K + (C.Periodic ? K - 1 : 0);
        std::vector<double> KV(KVLen);
        if (C.Periodic)
            BspKnotUniformPeriodic(L + K - 1, K, KV.data());
        else
            BspKnotUniformOpen(L, K, KV.data());
        const double T0 = KV[K - 1], T1 = KV[C.Periodic ? L + K - 1 : L];
        /* Interpolation at the nodes (well posed); fits at parameters spread */
        /* unevenly, ends included for open curves.                           */
        std::vector<double> Params(C.NumPts);
        double *Nodes = C.NumPts == L && !C.Periodic ? BspKnotNodes(KV.data(), KVLen, K) : nullptr;
        for (int i = 0; i < C.NumPts; i++) {
            const double s = static_cast<double>(i) / (C.NumPts - (C.Periodic ? 0 : 1));
            /* Even degrees interpolate at span midpoints, odd ones at knots. */
            const double Wobble = C.NumPts == L ? (K % 2 == 1 ? 0.5 / L : 0.0) : 0.3 * s * (1 - s) * std::sin(5 * s);
            Params[i] = Nodes != nullptr ? Nodes[i] : T0 + (T1 - T0) * (s + Wobble);
        }
        VornFree(Nodes);
        CagdCtlPtStruct *Pts = nullptr;
        for (int i = C.NumPts - 1; i >= 0; i--) {
            CagdCtlPtStruct *p = CagdCtlPtNew(CAGD_PT_E3_TYPE);
            for (int c = 0; c < 3; c++)
                p->Coords[c + 1] = Wave(i, c);
            p->Pnext = Pts;
            Pts = p;
        }
        CagdCrvStruct *Crv = BspCrvInterpolate(Pts, Params.data(), KV.data(), L, K, C.Periodic);
        ASSERT_NE(Crv, nullptr) << K << " " << C.NumPts;
        Eigen::MatrixXd A = Eigen::MatrixXd::Zero(C.NumPts, L), B(C.NumPts, 3);
        std::vector<double> Basis(K);
        for (int i = 0; i < C.NumPts; i++) {
            int F;
            BspBasisFuncEval(KV.data(), KVLen, K, Params[i], Basis.data(), &F);
            for (int j = 0; j < K; j++)
                A(i, (F + j) % L) += Basis[j];
            for (int c = 0; c < 3; c++)
                B(i, c) = Wave(i, c);
        }
        const Eigen::MatrixXd X = A.colPivHouseholderQr().solve(B);
        for (int j = 0; j < L; j++)
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(Crv->Points[c + 1][j], X(j, c), 1e-12 * (1 + std::fabs(X(j, c))))
                    << "order " << K << ", " << C.NumPts << " points, coefficient " << j;
        CagdCrvFree(Crv);
        CagdCtlPtFreeList(Pts);
    }
}

} // namespace
