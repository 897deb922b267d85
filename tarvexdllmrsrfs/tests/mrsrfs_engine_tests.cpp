/* The multi-resolution engine of the surface editor on kernel surfaces:
 * the levels of each direction, and drags checked with a tensor-product
 * Cox-de Boor evaluation of this file's own: the grabbed point moves by
 * exactly the motion, the knots stay, and outside the support region
 * nothing moves. */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TarvexDllMRSrfs.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

namespace {

/* The n + k - 1 basis values of order k at t over knots K (the last span */
/* closed at the domain's end).                                            */
std::vector<double> Basis(const std::vector<double> &K, int k, int n, double t)
{
    // The domain runs from knot k - 1 to knot n. Spans are half-open, so at t = b no span would
    // hold t; it is pulled just inside.
    const double a = K[k - 1], b = K[n];
    t = std::min(std::max(t, a), b - 1e-14 * (b - a));
    std::vector<double> N(K.size() - 1, 0.0);
    // A span between equal knots can hold no t and stays 0.
    for (size_t i = 0; i + 1 < K.size(); i++)
        N[i] = K[i] <= t && t < K[i + 1] ? 1.0 : 0.0;
    // Raises the order in place. Going up in i is needed: N[i + 1] must still hold the value of
    // order p - 1 when N[i] is computed.
    for (int p = 2; p <= k; p++)
        for (size_t i = 0; i + p < K.size(); i++) {
            // Repeated knots give a zero denominator; such a term counts as 0.
            const double l = K[i + p - 1] > K[i] ? (t - K[i]) / (K[i + p - 1] - K[i]) * N[i] : 0.0;
            const double r = K[i + p] > K[i + 1] ? (K[i + p] - t) / (K[i + p] - K[i + 1]) * N[i + 1] : 0.0;
            N[i] = l + r;
        }
    // Only the first n entries reached order k; the rest are left over from lower orders.
    N.resize(n);
    return N;
}

// For polynomial surfaces that are not periodic: it reads length + order knots and divides by no
// weight. Points are stored with U running fastest, point (i, j) at i + nu * j.
std::vector<double> At(const CagdSrfStruct *S, double u, double v)
{
    const int ku = S->UOrder, kv = S->VOrder, nu = S->ULength, nv = S->VLength;
    const std::vector<double> Bu = Basis(std::vector<double>(S->UKnotVector, S->UKnotVector + nu + ku), ku, nu, u),
                              Bv = Basis(std::vector<double>(S->VKnotVector, S->VKnotVector + nv + kv), kv, nv, v);
    std::vector<double> P(3, 0.0);
    for (int j = 0; j < nv; j++)
        for (int i = 0; i < nu; i++)
            for (int c = 0; c < 3; c++)
                P[c] += Bu[i] * Bv[j] * S->Points[c + 1][i + nu * j];
    return P;
}

// Open uniform knots over a grid with x = i and y = j; the wavy z keeps the surface from being
// flat. The caller frees it.
CagdSrfStruct *Surface(int nu, int ku, int nv, int kv)
{
    CagdSrfStruct *S = BspSrfNew(nu, nv, ku, kv, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(nu, ku, S->UKnotVector);
    BspKnotUniformOpen(nv, kv, S->VKnotVector);
    for (int j = 0; j < nv; j++)
        for (int i = 0; i < nu; i++) {
            S->Points[1][i + nu * j] = i;
            S->Points[2][i + nu * j] = j;
            S->Points[3][i + nu * j] = std::sin(0.7 * i) * std::cos(0.4 * j);
        }
    return S;
}

// The zeros say that neither direction is periodic, so the plain lengths are passed.
VrnMdlrMRSrfDecompStruct *Decomp(const CagdSrfStruct *S)
{
    return VrnMdlrMRSrfDecompNew(S->UKnotVector, S->ULength, S->UOrder, 0, S->VKnotVector, S->VLength, S->VOrder, 0);
}

TEST(MRSrfEngine, EachDirectionHasTheLevelsOfItsOwnKnots)
{
    CagdSrfStruct *S = Surface(10, 4, 10, 3);
    VrnMdlrMRSrfDecompStruct *D = Decomp(S);
    // Both directions have ten points and differ only in order, so mixed-up directions would show.
    // In U the lengths less the order leave 6, 3, 1 and 0 interior knots.
    const std::vector<int> U = {10, 7, 5, 4}, V = {10, 7, 5, 4, 4};
    ASSERT_EQ(D->U.NumLevels, 4);
    ASSERT_EQ(D->V.NumLevels, 5);
    for (int L = 0; L < 4; L++)
        EXPECT_EQ(VrnMdlrDllMRLevelLength(&D->U, L), U[L]);
    for (int L = 0; L < 5; L++)
        EXPECT_EQ(VrnMdlrDllMRLevelLength(&D->V, L), V[L]);
    int Lo, Hi;
    double Frac;
    // Full support lands on V's last level, index 4 of 5, with no fraction towards another. U has
    // no index 4, so the answer must come from V.
    VrnMdlrMRSrfLevelPos(D, 1.0, CAGD_CONST_V_DIR, &Lo, &Hi, &Frac);
    EXPECT_EQ(Lo, 4);
    EXPECT_EQ(Frac, 0.0);
    VrnMdlrMRSrfDecompFree(D);
    CagdSrfFree(S);
    /* A direction whose length is its order has one level. */
    CagdSrfStruct *B = Surface(4, 4, 6, 3);
    D = Decomp(B);
    EXPECT_EQ(D->U.NumLevels, 1);
    // With one level, a support of 0.7 has nowhere else to go than level 0.
    VrnMdlrMRSrfLevelPos(D, 0.7, CAGD_CONST_U_DIR, &Lo, &Hi, &Frac);
    EXPECT_EQ(Lo, 0);
    EXPECT_EQ(Hi, 0);
    VrnMdlrMRSrfDecompFree(D);
    CagdSrfFree(B);
}

TEST(MRSrfEngine, ADragMovesTheGrabbedPointByTheMotionAndNothingOutsideItsRegion)
{
    const double V[3] = {0.0, 0.3, 0.0};
    // Percentages, U then V: both ends of the range, equal pairs, and unequal pairs that would
    // reveal a swap of the directions.
    const int Supports[][2] = {{1, 1}, {50, 50}, {100, 100}, {30, 75}, {100, 25}};
    for (const auto &Sup : Supports)
        for (double u : {0.2, 0.55})
            for (double v : {0.3, 0.9}) {
                // New for each case, so no drag builds on an earlier one.
                CagdSrfStruct *S = Surface(10, 4, 9, 3);
                VrnMdlrMRSrfDecompStruct *D = Decomp(S);
                double UV[2] = {u, v};
                CagdSrfStruct *M = VrnMdlrMRSrfMoveAtParam(D, S, Sup, UV, V);
                const std::string Where = std::to_string(Sup[0]) + "/" + std::to_string(Sup[1]) + " at " +
                                          std::to_string(u) + ", " + std::to_string(v);
                ASSERT_NE(M, nullptr) << Where;
                ASSERT_EQ(M->ULength, S->ULength) << Where;
                ASSERT_EQ(M->VLength, S->VLength) << Where;
                const std::vector<double> P0 = At(S, u, v), P1 = At(M, u, v);
                // Holds for every support, also where the V position falls between two levels.
                for (int c = 0; c < 3; c++)
                    EXPECT_NEAR(P1[c] - P0[c], V[c], 1e-9) << Where;
                // The region takes fractions where the move takes percentages, so 30 becomes 0.3.
                IPObjectStruct *R = VrnMdlrMRSrfSupportRegion(D, S, Sup[0] / 100.0, Sup[1] / 100.0, UV);
                ASSERT_NE(R, nullptr) << Where;
                CagdRType s[4];
                CagdSrfDomain(R->U.Srfs, &s[0], &s[1], &s[2], &s[3]);
                int Lo, Hi;
                double Frac;
                // The check outside the region runs only if the V support lands exactly on a
                // level; with a fraction the loop ends at once.
                VrnMdlrMRSrfLevelPos(D, Sup[1] / 100.0, CAGD_CONST_V_DIR, &Lo, &Hi, &Frac);
                for (int j = 0; j <= 30 && Frac == 0.0; j++)
                    for (int i = 0; i <= 30; i++) {
                        const double a = i / 30.0, b = j / 30.0;
                        // Points inside the region or on its border may move and are skipped; the
                        // small margin absorbs rounding on the border.
                        if (a > s[0] - 1e-12 && a < s[1] + 1e-12 && b > s[2] - 1e-12 && b < s[3] + 1e-12)
                            continue;
                        const std::vector<double> Q0 = At(S, a, b), Q1 = At(M, a, b);
                        for (int c = 0; c < 3; c++)
                            EXPECT_NEAR(Q1[c], Q0[c], 1e-12) << Where << " at " << a << ", " << b;
                    }
                IPFreeObject(R);
                CagdSrfFree(M);
                VrnMdlrMRSrfDecompFree(D);
                CagdSrfFree(S);
            }
}

/* A periodic U direction: the drag keeps it periodic and exact. */
TEST(MRSrfEngine, APeriodicDirectionStaysPeriodic)
{
    CagdSrfStruct *S = Surface(8, 4, 6, 3);
    const int EndCond[2] = {3, 1};
    // Replaces S by a new surface, hence the address; U becomes periodic and V uniform open.
    VrnMdlrMRSrfApplyEndCond(&S, EndCond);
    ASSERT_TRUE(S->UPeriodic);
    // A periodic direction is passed with its wrapped length, 8 + 4 - 1 = 11, and the flag set.
    VrnMdlrMRSrfDecompStruct *D =
        VrnMdlrMRSrfDecompNew(S->UKnotVector, S->ULength + 3, 4, 1, S->VKnotVector, S->VLength, 3, 0);
    double UV[2] = {0.37, 0.5};
    const double V[3] = {0.1, -0.2, 0.3};
    const int Sup[2] = {50, 50};
    CagdSrfStruct *M = VrnMdlrMRSrfMoveAtParam(D, S, Sup, UV, V);
    ASSERT_NE(M, nullptr);
    EXPECT_TRUE(M->UPeriodic);
    // The result has the 8 stored points again, not the 11 of the wrapped length.
    EXPECT_EQ(M->ULength, S->ULength);
    CagdRType R0[CAGD_MAX_PT_SIZE], R1[CAGD_MAX_PT_SIZE];
    // The kernel evaluates here because At knows no wrapped points. Slot 0 of its result is for
    // the weight, so coordinates are compared from slot 1.
    CagdSrfEvalToData(S, UV[0], UV[1], R0);
    CagdSrfEvalToData(M, UV[0], UV[1], R1);
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(R1[c + 1] - R0[c + 1], V[c], 1e-9);
    CagdSrfFree(M);
    VrnMdlrMRSrfDecompFree(D);
    CagdSrfFree(S);
}

} // namespace
