/* Knot vectors and the B-spline basis against their definitions. */
#include "cagd/tests/cagd_test_util.h"

using namespace cagd_test;

TEST(BspKnots, UniformVectors)
{
    struct Row {
        const char *Name;
        CagdRType *(*Make)(int, int, CagdRType *);
        int Len, Order;
        std::vector<double> Expect;
        int EndCond;
    };
    const std::vector<Row> Rows = {
        {"open", BspKnotUniformOpen, 5, 3, {0, 0, 0, 1, 2, 3, 3, 3}, CAGD_END_COND_OPEN},
        {"open bezier", BspKnotUniformOpen, 4, 4, {0, 0, 0, 0, 1, 1, 1, 1}, CAGD_END_COND_OPEN},
        {"float", BspKnotUniformFloat, 4, 3, {0, 1, 2, 3, 4, 5, 6}, CAGD_END_COND_FLOAT},
        {"periodic", BspKnotUniformPeriodic, 6, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8}, CAGD_END_COND_FLOAT},
        {"discontinuous open", BspKnotDiscontUniformOpen, 6, 3, {0, 0, 0, 1, 1, 1, 2, 2, 2}, CAGD_END_COND_GENERAL},
        {"discontinuous short", BspKnotDiscontUniformOpen, 5, 3, {0, 0, 0, 1, 1, 2, 2, 2}, CAGD_END_COND_GENERAL},
    };
    for (const Row &R : Rows) {
        CagdRType *KV = R.Make(R.Len, R.Order, nullptr);
        ASSERT_NE(KV, nullptr) << R.Name;
        for (int i = 0; i < R.Len + R.Order; i++)
            EXPECT_EQ(KV[i], R.Expect[i]) << R.Name << " knot " << i;
        EXPECT_EQ(BspIsKnotUniform(R.Len + R.Order, R.Order, KV), R.EndCond) << R.Name;
        EXPECT_TRUE(BspKnotVerifyKVValidity(KV, R.Order, R.Len, 1e-10)) << R.Name;
        VornFree(KV);
    }
    /* Filling a given buffer returns that buffer. */
    CagdRType Buf[8];
    EXPECT_EQ(BspKnotUniformOpen(5, 3, Buf), Buf);
}

TEST(BspKnots, ValidityAndSearches)
{
    const double Good[] = {0, 0, 0, 0.5, 1, 1, 1};
    const double Down[] = {0, 0, 0, 0.7, 0.5, 1, 1};
    const double TooMany[] = {0, 0, 0, 0.5, 0.5, 0.5, 0.5, 1, 1, 1};
    const double Empty[] = {0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(BspKnotVerifyKVValidity(Good, 3, 4, 0.0));
    EXPECT_FALSE(BspKnotVerifyKVValidity(Down, 3, 4, 1e-4));
    EXPECT_FALSE(BspKnotVerifyKVValidity(TooMany, 3, 7, 0.0));
    EXPECT_FALSE(BspKnotVerifyKVValidity(Empty, 3, 3, 0.0));
    EXPECT_EQ(BspKnotLastIndexLE(Good, 7, 0.5), 3);
    EXPECT_EQ(BspKnotLastIndexL(Good, 7, 0.5), 2);
    EXPECT_EQ(BspKnotFirstIndexG(Good, 7, 0.5), 4);
    EXPECT_EQ(BspKnotLastIndexLE(Good, 7, -1.0), -1);
    EXPECT_EQ(BspKnotFirstIndexG(Good, 7, 1.0), 7);
    EXPECT_EQ(BspKnotFindMult(TooMany, 10, 0.5), 4);
    EXPECT_EQ(BspKnotFindMult(Good, 7, 0.25), 0);
    /* The span at the domain end is the last non-empty one. */
    EXPECT_EQ(BspKnotSpanIndex(Good, 7, 3, 1.0), 3);
    EXPECT_EQ(BspKnotSpanIndex(Good, 7, 3, 0.0), 2);
    EXPECT_TRUE(BspKnotHasOpenEC(Good, 7, 3));
}

TEST(BspKnots, AffineMapsDoubleKnotsAndNodes)
{
    double KV[7] = {0, 0, 0, 0.5, 1, 1, 1};
    BspKnotAffineTrans2(KV, 7, 2.0, 6.0);
    EXPECT_EQ(KV[0], 2.0);
    EXPECT_EQ(KV[3], 4.0);
    EXPECT_EQ(KV[6], 6.0);
    BspKnotAffineTrans(KV, 7, 1.0, 0.5);        /* (t - 2) / 2 + 3. */
    EXPECT_EQ(KV[3], 4.0);
    EXPECT_EQ(KV[6], 5.0);
    BspKnotScale(KV, 7, 2.0);
    EXPECT_EQ(KV[6], 10.0);
    double F[8] = {0, 1, 2, 3, 4, 5, 6, 7};     /* Order 3, domain [2, 5]. */
    BspKnotAffineTransOrder2(F, 3, 8, 0.0, 1.0);
    EXPECT_EQ(F[2], 0.0);
    EXPECT_EQ(F[5], 1.0);
    EXPECT_NEAR(F[0], -2.0 / 3.0, 1e-15);
    const double G[] = {0, 0, 0, 1, 3, 3, 3};
    int Len = 7;
    CagdRType *D = BspKnotDoubleKnots(G, &Len, 3);
    ASSERT_EQ(Len, 2);
    EXPECT_EQ(D[0], 0.5);
    EXPECT_EQ(D[1], 2.0);
    VornFree(D);
    CagdRType *N = BspKnotNodes(G, 7, 3);
    const double Expect[] = {0, 0.5, 2, 3};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(N[i], Expect[i]);
    VornFree(N);
}

TEST(BspKnots, BasisIsPartitionOfUnityWithCorrectDerivatives)
{
    const std::vector<double> KV = {0, 0, 0, 0, 0.2, 0.5, 0.5, 0.9, 1.4, 1.4, 1.4, 1.4};
    const int Len = static_cast<int>(KV.size()), Order = 4, n = Len - Order;
    for (int i = 0; i <= 400; i++) {
        const double t = 1.4 * i / 400.0;
        CagdRType B[4], D[4 * 4];
        int First, FirstD;
        ASSERT_TRUE(BspBasisFuncEval(KV.data(), Len, Order, t, B, &First));
        ASSERT_TRUE(BspBasisFuncEvalDerivs(KV.data(), Len, Order, t, 3, D, &FirstD));
        EXPECT_EQ(First, FirstD);
        double Sum = 0.0;
        for (int j = 0; j < Order; j++) {
            Sum += B[j];
            EXPECT_GE(B[j], -1e-15);
            EXPECT_NEAR(B[j], RecursiveBasis(KV, First + j, Order, t, t == 1.4), 1e-13);
            EXPECT_NEAR(D[j], B[j], 1e-14);
        }
        EXPECT_NEAR(Sum, 1.0, 1e-14);
        EXPECT_LE(First + Order, n);
        /* First derivative by central differences of the definition, away from knots. */
        const double h = 1e-6;
        bool NearKnot = false;
        for (double k : KV)
            NearKnot = NearKnot || std::fabs(k - t) < 2 * h;
        if (NearKnot)
            continue;
        double DSum = 0.0;
        for (int j = 0; j < Order; j++) {
            const double Fd = (RecursiveBasis(KV, First + j, Order, t + h, false) -
                               RecursiveBasis(KV, First + j, Order, t - h, false)) / (2 * h);
            EXPECT_NEAR(D[Order + j], Fd, 1e-6);
            DSum += D[Order + j];
        }
        EXPECT_NEAR(DSum, 0.0, 1e-12);
    }
}

TEST(BspKnots, EndConditionsContinuityAndReparametrisation)
{
    CagdCrvStruct *Crv = CurveCases()[1].Make();       /* Open cubic, simple knots. */
    EXPECT_TRUE(BspCrvHasOpenEC(Crv));
    EXPECT_FALSE(BspCrvHasC1Discont(Crv, 0));
    /* A triple interior knot may break C1; moving one control point does. */
    double T[3] = {0.7, 0.7, 0.7};
    CagdCrvStruct *Ref = CagdCrvRefineAtParams(Crv, 0, T, 3);
    ASSERT_NE(Ref, nullptr);
    EXPECT_TRUE(BspCrvHasC1Discont(Ref, 0));
    EXPECT_FALSE(BspCrvHasC1Discont(Ref, 1));          /* The geometry is still C1. */
    /* The curve passes through the point before the knot block. */
    const int Mid = BspKnotLastIndexL(Ref->KnotVector, Ref->Length + 4, 0.7);
    Ref->Points[2][Mid] += 1.0;
    EXPECT_TRUE(BspCrvHasC1Discont(Ref, 1));
    /* Surfaces: a surface whose U curves are all C1 at a triple knot. */
    CagdSrfStruct *Srf = SurfaceCases()[2 + 0].Make();
    EXPECT_FALSE(BspSrfHasC1Discont(Srf, 1));
    CagdSrfFree(Srf);
    /* Chord-length knots of a polygon with one long leg. */
    CagdCrvStruct *L = BspCrvNew(4, 2, CAGD_PT_E2_TYPE);
    const double X[4] = {0, 1, 4, 5};
    for (int i = 0; i < 4; i++) {
        L->Points[1][i] = X[i];
        L->Points[2][i] = 0.0;
    }
    BspKnotUniformOpen(4, 2, L->KnotVector);
    BspReparameterizeCrv(L, CAGD_CHORD_LEN_PARAM);
    const double Expect[6] = {0, 0, 0.6, 2.4, 3, 3};
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(L->KnotVector[i], Expect[i], 1e-14);
    /* A linear curve with chord-length knots moves at constant speed. */
    double E[3];
    CagdCrvEvalE3(L, 1.5, E);
    EXPECT_NEAR(E[0], 2.5, 1e-14);
    CagdCrvFree(L);
    CagdCrvFree(Ref);
    CagdCrvFree(Crv);
}
