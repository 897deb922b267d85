/* The banded least-squares solve against a dense QR oracle built from the */
/* public basis: interpolation and fits, open and periodic, many orders;   */
/* grid fits against the normal equations of the whole grid.              */
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cagd/tests/cagd_test_util.h"
#include "vorn/bsp_fit.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"

namespace {

struct Case {
    int Order, NumPts, Length;
    bool Periodic;
    /* The points handed over in an order other than their parameters'. */
    bool Shuffled = false;
};

/* Deterministic scattered values in [-1, 1]. */
double Wave(int i, int c)
{
    return std::sin(0.37 * i * (c + 1) + 0.11 * c) + 0.3 * std::cos(1.7 * i - c);
}

TEST(FitBanded, SolvesAsTheDenseLeastSquaresDoes)
{
    /* Interpolation, fits of few and of many points a span (a single     */
    /* span takes hundreds), periodic bases, and points out of order.      */
    const Case Cases[] = {{2, 9, 9, false},         {3, 12, 12, false},       {4, 40, 40, false},
                          {4, 60, 17, false},       {5, 33, 12, false},       {3, 20, 20, true},
                          {4, 30, 30, true},        {4, 80, 21, true},        {6, 50, 14, true},
                          {4, 4000, 300, false},    {4, 3000, 40, false},     {3, 400, 3, false},
                          {4, 600, 30, true},       {4, 60, 17, false, true}, {4, 3000, 40, false, true},
                          {4, 40, 40, false, true}, {4, 600, 30, true, true}};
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
        /* Point k of the chain is point Perm[k] (a stride prime to the count). */
        std::vector<int> Perm(C.NumPts);
        for (int k = 0; k < C.NumPts; k++)
            Perm[k] = C.Shuffled ? static_cast<int>((7LL * k + 3) % C.NumPts) : k;
        std::vector<double> Given(C.NumPts);
        CagdCtlPtStruct *Pts = nullptr;
        for (int k = C.NumPts - 1; k >= 0; k--) {
            CagdCtlPtStruct *p = CagdCtlPtNew(CAGD_PT_E3_TYPE);
            for (int c = 0; c < 3; c++)
                p->Coords[c + 1] = Wave(Perm[k], c);
            Given[k] = Params[Perm[k]];
            p->Pnext = Pts;
            Pts = p;
        }
        CagdCrvStruct *Crv = BspCrvInterpolate(Pts, Given.data(), KV.data(), L, K, C.Periodic);
        ASSERT_NE(Crv, nullptr) << K << " " << C.NumPts << (C.Shuffled ? " shuffled" : "");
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
                    << "order " << K << ", " << C.NumPts << " points" << (C.Shuffled ? " shuffled" : "")
                    << ", coefficient " << j;
        CagdCrvFree(Crv);
        CagdCtlPtFreeList(Pts);
    }
}

TEST(FitBanded, GridFitsSatisfyTheNormalEquationsOfTheWholeGrid)
{
    struct GridCase {
        int R, L, UOrder, VOrder, USize, VSize;
    };
    /* Fits in both directions, interpolation across one of them, and one */
    /* direction of a single span.                                         */
    const GridCase Cases[] = {
        {40, 30, 4, 3, 9, 12}, {25, 60, 2, 4, 25, 20}, {70, 9, 5, 4, 11, 9}, {12, 50, 4, 4, 4, 7}};
    for (const GridCase &C : Cases) {
        SCOPED_TRACE(::testing::Message() << C.R << " x " << C.L << " points, " << C.USize << " x " << C.VSize);
        std::vector<std::vector<std::array<double, 3>>> P(C.R, std::vector<std::array<double, 3>>(C.L));
        std::vector<CagdPtStruct *> Rows(C.R + 1, nullptr);
        for (int r = 0; r < C.R; r++)
            for (int l = C.L - 1; l >= 0; l--) {
                const double u = static_cast<double>(r) / (C.R - 1), v = static_cast<double>(l) / (C.L - 1);
                P[r][l] = {u, v, std::sin(9 * u) * std::cos(7 * v) + 0.2 * Wave(r * C.L + l, 0)};
                CagdPtStruct *Q = CagdPtNew();
                for (int c = 0; c < 3; c++)
                    Q->Pt[c] = P[r][l][c];
                Q->Pnext = Rows[r];
                Rows[r] = Q;
            }
        CagdSrfStruct *Srf = BspSrfInterpPts(const_cast<const CagdPtStruct **>(Rows.data()), C.UOrder, C.VOrder,
                                             C.USize, C.VSize, CAGD_UNIFORM_PARAM);
        ASSERT_NE(Srf, nullptr);
        const std::vector<double> UKV(Srf->UKnotVector, Srf->UKnotVector + C.USize + C.UOrder),
            VKV(Srf->VKnotVector, Srf->VKnotVector + C.VSize + C.VOrder);
        /* The textbook basis at the uniform parameters of the grid lines. */
        std::vector<std::vector<double>> Bu(C.R, std::vector<double>(C.USize)), Bv(C.L, std::vector<double>(C.VSize));
        for (int r = 0; r < C.R; r++)
            for (int i = 0; i < C.USize; i++)
                Bu[r][i] =
                    cagd_test::RecursiveBasis(UKV, i, C.UOrder, static_cast<double>(r) / (C.R - 1), r == C.R - 1);
        for (int l = 0; l < C.L; l++)
            for (int j = 0; j < C.VSize; j++)
                Bv[l][j] =
                    cagd_test::RecursiveBasis(VKV, j, C.VOrder, static_cast<double>(l) / (C.L - 1), l == C.L - 1);
        /* sum over the grid of B_i(u) B_j(v) (S(u, v) - P), relative to the */
        /* same sum over |P|, for every coefficient (i, j).                  */
        double Worst = 0.0, Miss = 0.0;
        for (int i = 0; i < C.USize; i++)
            for (int j = 0; j < C.VSize; j++) {
                double Sum[3] = {0, 0, 0}, Size = 0.0;
                for (int r = 0; r < C.R; r++)
                    for (int l = 0; l < C.L; l++) {
                        const double w = Bu[r][i] * Bv[l][j];
                        if (w == 0.0)
                            continue;
                        double E[3];
                        CagdSrfEvalE3(Srf, static_cast<double>(r) / (C.R - 1), static_cast<double>(l) / (C.L - 1), E);
                        for (int c = 0; c < 3; c++) {
                            Sum[c] += w * (E[c] - P[r][l][c]);
                            Miss = std::max(Miss, std::fabs(E[c] - P[r][l][c]));
                        }
                        Size +=
                            w * std::sqrt(P[r][l][0] * P[r][l][0] + P[r][l][1] * P[r][l][1] + P[r][l][2] * P[r][l][2]);
                    }
                for (double x : Sum)
                    Worst = std::max(Worst, std::fabs(x) / Size);
            }
        EXPECT_LT(Worst, 1e-9);
        /* The data lie off the space: a residual is left to be orthogonal. */
        EXPECT_GT(Miss, 1e-3);
        CagdSrfFree(Srf);
        for (CagdPtStruct *Row : Rows)
            CagdPtFreeList(Row);
    }
}

} // namespace
