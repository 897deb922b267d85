/* Derivatives of any order against finite differences, closed forms and the
 * low-order evaluators. */
#include <complex>

#include "cagd_test_util.h"

using namespace cagd_test;

namespace {

/* True when t is at least Gap away from every interior knot of a B-spline. */
bool AwayFromKnots(const CagdRType *KV, int Len, double t, double Gap)
{
    if (KV == nullptr)
        return true;
    for (int i = 0; i < Len; i++)
        if (std::fabs(KV[i] - t) < Gap)
            return false;
    return true;
}

// Gives the entry count that AwayFromKnots scans: Length + Order knots, and Order - 1 more when
// the curve is periodic. A periodic cubic with 5 points has 5 + 4 + 3 = 12. Other curve kinds give
// 0, which leaves the scan empty.
int CrvKnots(const CagdCrvStruct *C)
{
    return C->GType == CAGD_CBSPLINE_TYPE ? C->Length + C->Order + (C->Periodic ? C->Order - 1 : 0) : 0;
}

// Highest order compared; the arrays take MaxK + 1 rows because row 0 holds the point itself.
const int MaxK = 5;

} // namespace

// Checks row k of one evaluation against the central difference of row k - 1 at t + h and t - h,
// so an order is judged by the one below it.
TEST(CagdDerivN, CurveDerivativesAreDifferencesOfTheLowerOrder)
{
    for (const CrvCase &C : CurveCases()) {
        CagdCrvStruct *Crv = C.Make();
        double t0, t1, D[MaxK + 1][3], Dp[MaxK + 1][3], Dm[MaxK + 1][3], L[4][3];
        CagdCrvDomain(Crv, &t0, &t1);
        // The step follows the domain length: a domain of length 4 gives h = 4e-4 and a knot gap
        // of 20 h = 8e-3.
        const double h = 1e-4 * (t1 - t0);
        for (double t : InnerParams(t0, t1, 15)) {
            // High derivatives can jump at a knot. Both t - h and t + h must lie in the same
            // polynomial piece as t, or the quotient would mix two pieces.
            if (!AwayFromKnots(Crv->KnotVector, CrvKnots(Crv), t, 20 * h))
                continue;
            ASSERT_TRUE(CagdCrvEvalDerivsN(Crv, t, MaxK, D)) << C.Name;
            ASSERT_TRUE(CagdCrvEvalDerivsN(Crv, t + h, MaxK, Dp));
            ASSERT_TRUE(CagdCrvEvalDerivsN(Crv, t - h, MaxK, Dm));
            ASSERT_TRUE(CagdCrvEvalDerivsE3(Crv, t, 3, L));
            for (int k = 1; k <= MaxK; k++)
                for (int c = 0; c < 3; c++) {
                    const double Fd = (Dp[k - 1][c] - Dm[k - 1][c]) / (2 * h);
                    // The bound is relative for large values, absolute near zero, and doubles with
                    // the order to leave room for larger difference errors. For Fd = 0 and k = 5
                    // it is 2e-5 * 32 = 6.4e-4.
                    EXPECT_NEAR(D[k][c], Fd, 2e-5 * (1.0 + std::fabs(Fd)) * (1 << k))
                        << C.Name << " k=" << k << " t=" << t;
                    // L stops at the third derivative. No difference quotient enters here, so the
                    // bound can be far tighter.
                    if (k <= 3) {
                        EXPECT_NEAR(D[k][c], L[k][c], 1e-10 * (1.0 + std::fabs(L[k][c])));
                    }
                }
            /* The single-order call gives the same row. */
            double E[3];
            ASSERT_TRUE(CagdCrvEvalDerivN(Crv, t, 4, E));
            for (int c = 0; c < 3; c++)
                EXPECT_DOUBLE_EQ(E[c], D[4][c]);
        }
        CagdCrvFree(Crv);
    }
}

TEST(CagdDerivN, PolynomialDerivativesMatchTheMonomialFormula)
{
    /* p(t) = sum a_j t^j in x, the same shifted in y, held as power and    */
    /* Bezier (converted) curves; orders at or above the order vanish.      */
    const int Order = 7;
    const double A[Order] = {0.5, -1.0, 2.0, 0.25, -3.0, 1.5, 0.75};
    CagdCrvStruct *Pwr = PwrCrvNew(Order, CAGD_PT_E2_TYPE);
    // Row 1 is x and row 2 is y. The y coefficients are those of x in reverse, so y starts at 0.75
    // and a mix-up of the two coordinates would show.
    for (int j = 0; j < Order; j++) {
        Pwr->Points[1][j] = A[j];
        Pwr->Points[2][j] = A[Order - 1 - j];
    }
    CagdCrvStruct *Bzr = CagdCnvrtPwr2BzrCrv(Pwr);
    ASSERT_NE(Bzr, nullptr);
    for (const CagdCrvStruct *Crv : {static_cast<const CagdCrvStruct *>(Pwr), static_cast<const CagdCrvStruct *>(Bzr)})
        for (double t : {0.0, 0.2, 0.61, 1.0}) {
            double D[Order + 3][3];
            ASSERT_TRUE(CagdCrvEvalDerivsN(Crv, t, Order + 2, D));
            for (int k = 0; k <= Order + 2; k++) {
                double X = 0.0, Y = 0.0;
                // Differentiating a_j t^j k times multiplies it by j (j - 1) .. (j - k + 1); for j
                // = 4 and k = 2 that is 4 * 3 = 12. Terms with j < k are gone, and for k >= Order
                // the sum is empty and stays 0. At t = 0 only j = k counts, because pow(0, 0) is
                // 1.
                for (int j = k; j < Order; j++) {
                    double f = 1.0;
                    for (int m = 0; m < k; m++)
                        f *= j - m;
                    X += f * A[j] * std::pow(t, j - k);
                    Y += f * A[Order - 1 - j] * std::pow(t, j - k);
                }
                EXPECT_NEAR(D[k][0], X, 1e-9 * (1.0 + std::fabs(X))) << "k=" << k << " t=" << t;
                EXPECT_NEAR(D[k][1], Y, 1e-9 * (1.0 + std::fabs(Y))) << "k=" << k << " t=" << t;
                EXPECT_EQ(D[k][2], 0.0);
                if (k >= Order) {
                    EXPECT_EQ(D[k][0], 0.0);
                    EXPECT_EQ(D[k][1], 0.0);
                }
            }
        }
    CagdCrvFree(Pwr);
    CagdCrvFree(Bzr);
}

TEST(CagdDerivN, RationalCircleDerivativesMatchTheClosedForm)
{
    /* Weights 1, 1, 2 over (1,0), (1,1), (0,1): x + iy = -1 + 2 / (1 - it), */
    /* so the k-th derivative is 2 k! i^k / (1 - it)^(k + 1).                */
    CagdCrvStruct *Crv = BzrCrvNew(3, CAGD_PT_P2_TYPE);
    const double P[3][2] = {{1, 0}, {1, 1}, {0, 1}}, W[3] = {1, 1, 2};
    // Control points are stored homogeneously, with the coordinates multiplied by the weight: (0,
    // 1) with weight 2 becomes 2, 0, 2.
    for (int i = 0; i < 3; i++) {
        Crv->Points[0][i] = W[i];
        Crv->Points[1][i] = P[i][0] * W[i];
        Crv->Points[2][i] = P[i][1] * W[i];
    }
    // Derivatives of this rational curve do not vanish beyond its degree, so orders far above the
    // curve's order of 3 still have nonzero values to match.
    const int K = 10;
    for (double t : {0.0, 0.3, 0.77, 1.0}) {
        double D[K + 1][3];
        ASSERT_TRUE(CagdCrvEvalDerivsN(Crv, t, K, D));
        const std::complex<double> I(0.0, 1.0), Den = 1.0 - I * t;
        double Fact = 1.0;
        for (int k = 0; k <= K; k++) {
            if (k > 0)
                Fact *= k;
            std::complex<double> Z = 2.0 * Fact * std::pow(I, k) / std::pow(Den, k + 1);
            // The constant -1 survives only in the point itself. At t = 0 this gives 2 - 1 = 1,
            // the start point (1, 0), and k = 1 gives 2i, the derivative (0, 2).
            if (k == 0)
                Z -= 1.0;
            const double Tol = 1e-12 * (1.0 + std::abs(Z));
            EXPECT_NEAR(D[k][0], Z.real(), Tol) << "k=" << k << " t=" << t;
            EXPECT_NEAR(D[k][1], Z.imag(), Tol) << "k=" << k << " t=" << t;
        }
    }
    CagdCrvFree(Crv);
}

TEST(CagdDerivN, SurfacePartialsAreDifferencesOfTheLowerOrder)
{
    for (const SrfCase &C : SurfaceCases()) {
        CagdSrfStruct *Srf = C.Make();
        double u0, u1, v0, v1;
        CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
        const double hu = 1e-4 * (u1 - u0), hv = 1e-4 * (v1 - v0);
        const bool Bsp = Srf->GType == CAGD_SBSPLINE_TYPE;
        const int UKn = Bsp ? Srf->ULength + Srf->UOrder + (Srf->UPeriodic ? Srf->UOrder - 1 : 0) : 0;
        const int VKn = Bsp ? Srf->VLength + Srf->VOrder + (Srf->VPeriodic ? Srf->VOrder - 1 : 0) : 0;
        for (double u : InnerParams(u0, u1, 4))
            for (double v : InnerParams(v0, v1, 4)) {
                if (!AwayFromKnots(Srf->UKnotVector, UKn, u, 20 * hu) ||
                    !AwayFromKnots(Srf->VKnotVector, VKn, v, 20 * hv))
                    continue;
                double L[6][3];
                ASSERT_TRUE(CagdSrfEvalDerivsE3(Srf, u, v, 2, L));
                // Row of L that holds the partial of order a in u and b in v, in the order S, Su,
                // Sv, Suu, Suv, Svv; [1][1] is 4, Suv. The table has no row for a = 3, so a + b <=
                // 2 must be tested before it is read.
                const int LowIdx[3][3] = {{0, 2, 5}, {1, 4, -1}, {3, -1, -1}};
                for (int a = 0; a <= 3; a++)
                    for (int b = 0; a + b <= 4; b++) {
                        double S[3], Lo1[3], Lo2[3];
                        ASSERT_TRUE(CagdSrfEvalPartialN(Srf, u, v, a, b, S)) << C.Name;
                        if (a + b <= 2 && LowIdx[a][b] >= 0) {
                            for (int c = 0; c < 3; c++)
                                EXPECT_NEAR(S[c], L[LowIdx[a][b]][c], 1e-10 * (1.0 + std::fabs(S[c])));
                        }
                        // Mixed partials are checked along both directions: (2, 1) against the u
                        // difference of (1, 1) here and against the v difference of (2, 0) below.
                        if (a > 0) {
                            CagdSrfEvalPartialN(Srf, u + hu, v, a - 1, b, Lo1);
                            CagdSrfEvalPartialN(Srf, u - hu, v, a - 1, b, Lo2);
                            for (int c = 0; c < 3; c++) {
                                const double Fd = (Lo1[c] - Lo2[c]) / (2 * hu);
                                EXPECT_NEAR(S[c], Fd, 5e-5 * (1.0 + std::fabs(Fd)) * (1 << (a + b)))
                                    << C.Name << " a=" << a << " b=" << b;
                            }
                        }
                        if (b > 0) {
                            CagdSrfEvalPartialN(Srf, u, v + hv, a, b - 1, Lo1);
                            CagdSrfEvalPartialN(Srf, u, v - hv, a, b - 1, Lo2);
                            for (int c = 0; c < 3; c++) {
                                const double Fd = (Lo1[c] - Lo2[c]) / (2 * hv);
                                EXPECT_NEAR(S[c], Fd, 5e-5 * (1.0 + std::fabs(Fd)) * (1 << (a + b)))
                                    << C.Name << " a=" << a << " b=" << b;
                            }
                        }
                    }
                /* Polynomial patches: a partial beyond the degree vanishes. */
                if (!CAGD_IS_RATIONAL_PT(Srf->PType)) {
                    double Z[3];
                    // UOrder derivatives exceed the degree UOrder - 1 in u, so the extra v
                    // derivative acts on something already zero. Rational patches are left out
                    // because a quotient can keep nonzero derivatives.
                    ASSERT_TRUE(CagdSrfEvalPartialN(Srf, u, v, Srf->UOrder, 1, Z));
                    EXPECT_EQ(Z[0], 0.0);
                    ASSERT_TRUE(CagdSrfEvalPartialN(Srf, u, v, 0, Srf->VOrder, Z));
                    EXPECT_EQ(Z[2], 0.0);
                }
            }
        CagdSrfFree(Srf);
    }
}

TEST(CagdDerivN, MisuseIsReported)
{
    ErrorCounter Errors;
    CagdCrvStruct *Crv = QuarterCircle();
    double D[3][3], E[3];
    EXPECT_FALSE(CagdCrvEvalDerivsN(Crv, 0.5, -1, D));
    EXPECT_FALSE(CagdCrvEvalDerivN(Crv, 0.5, CAGD_MAX_DERIV_N + 1, E));
    EXPECT_FALSE(CagdCrvEvalDerivN(nullptr, 0.5, 2, E));
    EXPECT_FALSE(CagdCrvEvalDerivN(Crv, 1.5, 2, E)); /* Outside: values at the end. */
    double End[3];
    ASSERT_TRUE(CagdCrvEvalDerivN(Crv, 1.0, 2, End));
    // The refused call at 1.5 has still written E, which must hold the second derivative at the
    // domain end 1.0.
    for (int c = 0; c < 3; c++)
        EXPECT_DOUBLE_EQ(E[c], End[c]);
    EXPECT_FALSE(CagdSrfEvalPartialN(nullptr, 0, 0, 1, 1, E));
    EXPECT_GE(Errors.Errors(), 5);
    CagdCrvFree(Crv);
}
