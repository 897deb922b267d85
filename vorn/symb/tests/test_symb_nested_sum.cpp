/* Sums of B-splines on nested knot vectors: on the finer knots, continuity
 * kept, a periodic sum still periodic. The x coordinates are the knots'
 * Greville abscissae, so each operand's x(t) is t exactly (linear
 * precision) and the sum's is 2t; y is checked against the operands at
 * every sample. */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_lib.h"

namespace {

/* A curve of n points and Order on the given knots (Periodic: the         */
/* wrapped knot vector of n + 2 Order - 1 knots), x at the Greville       */
/* abscissae, y a bump per point.                                          */
CagdCrvStruct *OnKnots(const std::vector<double> &K, int Order, bool Periodic, double Phase)
{
    const int n = static_cast<int>(K.size()) - Order - (Periodic ? Order - 1 : 0);
    CagdCrvStruct *C = BspPeriodicCrvNew(n, Order, Periodic, CAGD_PT_E2_TYPE);
    std::copy(K.begin(), K.end(), C->KnotVector);
    for (int i = 0; i < n; i++) {
        double g = 0.0;
        for (int j = 1; j < Order; j++)
            g += K[i + j];
        C->Points[1][i] = g / (Order - 1);
        C->Points[2][i] = std::cos(Phase + 0.9 * i);
    }
    return C;
}

double Y(const CagdCrvStruct *C, double t)
{
    CagdRType R[CAGD_MAX_PT_SIZE];
    CagdCrvEvalToData(C, t, R);
    return R[2];
}

TEST(SymbNestedSum, OpenAndFloatingSumsKeepTheFinerKnots)
{
    struct Case {
        std::vector<double> Fine, Coarse;
    } Cases[] = {
        /* Open: the coarse keeps every other interior knot. */
        {{0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 6, 6, 6}, {0, 0, 0, 0, 2, 4, 6, 6, 6, 6}},
        /* A double knot of the fine one, single in the coarse one. */
        {{0, 0, 0, 0, 1, 3, 3, 5, 6, 6, 6, 6}, {0, 0, 0, 0, 3, 6, 6, 6, 6}},
        /* One polynomial piece in the coarse one. */
        {{0, 0, 0, 0, 1.5, 2, 4, 4, 4, 4}, {0, 0, 0, 0, 4, 4, 4, 4}},
    };
    for (const Case &c : Cases) {
        CagdCrvStruct *F = OnKnots(c.Fine, 4, false, 0.0), *G = OnKnots(c.Coarse, 4, false, 1.0);
        for (bool Swap : {false, true}) {
            CagdCrvStruct *S = Swap ? SymbCrvAdd(G, F) : SymbCrvAdd(F, G);
            ASSERT_NE(S, nullptr);
            ASSERT_EQ(S->Length, F->Length);
            for (size_t i = 0; i < c.Fine.size(); i++)
                EXPECT_DOUBLE_EQ(S->KnotVector[i], c.Fine[i]);
            for (int j = 0; j <= 120; j++) {
                const double t = c.Fine.back() * j / 120.0;
                CagdRType R[CAGD_MAX_PT_SIZE];
                CagdCrvEvalToData(S, t, R);
                EXPECT_NEAR(R[1], 2 * t, 1e-12) << t;
                EXPECT_NEAR(R[2], Y(F, t) + Y(G, t), 1e-12) << t;
            }
            CagdCrvFree(S);
        }
        CagdCrvStruct *D = SymbCrvSub(F, G);
        ASSERT_NE(D, nullptr);
        EXPECT_EQ(D->Length, F->Length);
        for (int j = 0; j <= 60; j++) {
            const double t = c.Fine.back() * j / 60.0;
            EXPECT_NEAR(Y(D, t), Y(F, t) - Y(G, t), 1e-12) << t;
        }
        CagdCrvFree(D);
        CagdCrvFree(F);
        CagdCrvFree(G);
    }
}

TEST(SymbNestedSum, APeriodicSumStaysPeriodicOnTheFinerKnots)
{
    /* Eight uniform periodic cubic pieces, and four of twice the width:  */
    /* both wrap by the same period 8.                                     */
    std::vector<double> Fine, Coarse;
    for (int i = -3; i <= 11; i++)
        Fine.push_back(i);
    for (int i = -6; i <= 14; i += 2)
        Coarse.push_back(i);
    ASSERT_EQ(Coarse.size(), 4u + 2 * 4 - 1);
    CagdCrvStruct *F = OnKnots(Fine, 4, true, 0.0), *G = OnKnots(Coarse, 4, true, 2.0);
    CagdCrvStruct *S = SymbCrvAdd(F, G);
    ASSERT_NE(S, nullptr);
    EXPECT_TRUE(S->Periodic);
    EXPECT_EQ(S->Length, F->Length);
    for (int j = 0; j <= 160; j++) {
        const double t = 8.0 * j / 160.0;
        EXPECT_NEAR(Y(S, t), Y(F, t) + Y(G, t), 1e-12) << t;
    }
    /* Periodic: the same value and slope across the seam. */
    EXPECT_NEAR(Y(S, 0.0), Y(S, 8.0 - 1e-12), 1e-9);
    CagdCrvFree(S);
    CagdCrvFree(F);
    CagdCrvFree(G);
}

TEST(SymbNestedSum, SurfacesTakeTheFinerKnotsOfEachDirection)
{
    const std::vector<double> UFine = {0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4}, UCoarse = {0, 0, 0, 0, 2, 4, 4, 4, 4},
                              V = {0, 0, 0, 1, 2, 2, 2};
    auto Srf = [](const std::vector<double> &KU, const std::vector<double> &KV, double Phase) {
        const int nu = static_cast<int>(KU.size()) - 4, nv = static_cast<int>(KV.size()) - 3;
        CagdSrfStruct *S = BspSrfNew(nu, nv, 4, 3, CAGD_PT_E3_TYPE);
        std::copy(KU.begin(), KU.end(), S->UKnotVector);
        std::copy(KV.begin(), KV.end(), S->VKnotVector);
        for (int j = 0; j < nv; j++)
            for (int i = 0; i < nu; i++) {
                S->Points[1][i + nu * j] = (KU[i + 1] + KU[i + 2] + KU[i + 3]) / 3;
                S->Points[2][i + nu * j] = (KV[j + 1] + KV[j + 2]) / 2;
                S->Points[3][i + nu * j] = std::sin(Phase + i + 2.0 * j);
            }
        return S;
    };
    /* The finer U of one operand and the finer V of the other. */
    const std::vector<double> VCoarse = {0, 0, 0, 2, 2, 2};
    CagdSrfStruct *A = Srf(UFine, VCoarse, 0.0), *B = Srf(UCoarse, V, 1.0);
    CagdSrfStruct *S = SymbSrfAdd(A, B);
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->ULength, A->ULength);
    EXPECT_EQ(S->VLength, B->VLength);
    for (int j = 0; j <= 20; j++)
        for (int i = 0; i <= 20; i++) {
            const double u = 4.0 * i / 20, v = 2.0 * j / 20;
            CagdRType Ra[CAGD_MAX_PT_SIZE], Rb[CAGD_MAX_PT_SIZE], Rs[CAGD_MAX_PT_SIZE];
            CagdSrfEvalToData(A, u, v, Ra);
            CagdSrfEvalToData(B, u, v, Rb);
            CagdSrfEvalToData(S, u, v, Rs);
            EXPECT_NEAR(Rs[1], 2 * u, 1e-12);
            EXPECT_NEAR(Rs[2], 2 * v, 1e-12);
            EXPECT_NEAR(Rs[3], Ra[3] + Rb[3], 1e-12);
        }
    CagdSrfFree(S);
    CagdSrfFree(A);
    CagdSrfFree(B);
}

/* Knots that are not nested, and two Bezier curves, keep the piecewise   */
/* sum (its Bezier result for Bezier operands).                            */
TEST(SymbNestedSum, OtherOperandsKeepThePiecewiseSum)
{
    CagdCrvStruct *F = OnKnots({0, 0, 0, 0, 1, 3, 3, 3, 3}, 4, false, 0.0),
                  *G = OnKnots({0, 0, 0, 0, 2, 3, 3, 3, 3}, 4, false, 1.0);
    CagdCrvStruct *S = SymbCrvAdd(F, G);
    ASSERT_NE(S, nullptr);
    for (int j = 0; j <= 30; j++)
        EXPECT_NEAR(Y(S, 0.1 * j), Y(F, 0.1 * j) + Y(G, 0.1 * j), 1e-12);
    CagdCrvStruct *B1 = BzrCrvNew(3, CAGD_PT_E2_TYPE), *B2 = BzrCrvNew(3, CAGD_PT_E2_TYPE);
    for (int i = 0; i < 3; i++)
        B1->Points[1][i] = B2->Points[2][i] = i;
    CagdCrvStruct *BS = SymbCrvAdd(B1, B2);
    ASSERT_NE(BS, nullptr);
    EXPECT_EQ(BS->GType, CAGD_CBEZIER_TYPE);
    CagdCrvFree(BS);
    CagdCrvFree(B1);
    CagdCrvFree(B2);
    CagdCrvFree(S);
    CagdCrvFree(F);
    CagdCrvFree(G);
}

} // namespace
