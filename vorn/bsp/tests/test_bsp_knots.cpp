/* Knot vectors and the B-spline basis against their definitions. */
#include <array>

#include "bsp/bsp_c1_discont.h"
#include "cagd/tests/cagd_test_util.h"

using namespace cagd_test;

// Runs the four builders over one table and compares knots exactly, which is possible because they
// are small whole numbers. The end condition and the validity check are then tested on the same
// vector.
TEST(BspKnots, UniformVectors)
{
    struct Row {
        const char *Name;
        CagdRType *(*Make)(int, int, CagdRType *);
        int Len, Order;
        std::vector<double> Expect;
        int EndCond;
    };
    // The last row has a length that is no multiple of the order: with 5 points and order 3 the
    // value 1 appears only twice before the end block of 2 starts.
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
        // A null vector must stop the test here, since the loop below reads from it.
        ASSERT_NE(KV, nullptr) << R.Name;
        for (int i = 0; i < R.Len + R.Order; i++)
            EXPECT_EQ(KV[i], R.Expect[i]) << R.Name << " knot " << i;
        EXPECT_EQ(BspIsKnotUniform(R.Len + R.Order, R.Order, KV), R.EndCond) << R.Name;
        EXPECT_TRUE(BspKnotVerifyKVValidity(KV, R.Order, R.Len, 1e-10)) << R.Name;
        VornFree(KV);
    }
    /* Filling a given buffer returns that buffer. */
    CagdRType Buf[8];
    // The buffer has room for exactly 5 + 3 knots. It lives on the stack, so it must not be passed
    // to VornFree.
    EXPECT_EQ(BspKnotUniformOpen(5, 3, Buf), Buf);
}

// Small vectors whose answers can be read off by eye: one valid, one with a decreasing pair, one
// with too many equal interior knots and one without any length.
TEST(BspKnots, ValidityAndSearches)
{
    const double Good[] = {0, 0, 0, 0.5, 1, 1, 1};
    const double Down[] = {0, 0, 0, 0.7, 0.5, 1, 1};
    const double TooMany[] = {0, 0, 0, 0.5, 0.5, 0.5, 0.5, 1, 1, 1};
    const double Empty[] = {0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(BspKnotVerifyKVValidity(Good, 3, 4, 0.0));
    // The drop from 0.7 to 0.5 is far larger than the tolerance of 1e-4, so it cannot pass as
    // rounding noise.
    EXPECT_FALSE(BspKnotVerifyKVValidity(Down, 3, 4, 1e-4));
    // Four equal interior knots exceed order 3, even though the sequence never decreases.
    EXPECT_FALSE(BspKnotVerifyKVValidity(TooMany, 3, 7, 0.0));
    // The six knots are ordered, but the domain from knot 2 to knot 3 has zero length.
    EXPECT_FALSE(BspKnotVerifyKVValidity(Empty, 3, 3, 0.0));
    // At the knot value 0.5 the three searches differ: index 3 is the knot itself, 2 the last
    // smaller one and 4 the first greater one.
    EXPECT_EQ(BspKnotLastIndexLE(Good, 7, 0.5), 3);
    EXPECT_EQ(BspKnotLastIndexL(Good, 7, 0.5), 2);
    EXPECT_EQ(BspKnotFirstIndexG(Good, 7, 0.5), 4);
    // Searches without a match return an index just outside the vector, -1 below it or the length
    // 7 above it, so callers must check before indexing.
    EXPECT_EQ(BspKnotLastIndexLE(Good, 7, -1.0), -1);
    EXPECT_EQ(BspKnotFirstIndexG(Good, 7, 1.0), 7);
    EXPECT_EQ(BspKnotFindMult(TooMany, 10, 0.5), 4);
    EXPECT_EQ(BspKnotFindMult(Good, 7, 0.25), 0);
    /* The span at the domain end is the last non-empty one. */
    EXPECT_EQ(BspKnotSpanIndex(Good, 7, 3, 1.0), 3);
    // Of the three zeros the last one, index 2, is returned, because the spans between the equal
    // knots before it are empty.
    EXPECT_EQ(BspKnotSpanIndex(Good, 7, 3, 0.0), 2);
    EXPECT_TRUE(BspKnotHasOpenEC(Good, 7, 3));
}

// The same array is transformed step by step, so each expected value depends on the calls before
// it; reordering them would change the numbers.
TEST(BspKnots, AffineMapsDoubleKnotsAndNodes)
{
    double KV[7] = {0, 0, 0, 0.5, 1, 1, 1};
    // The whole vector is mapped onto [2, 6], so the middle knot 0.5 becomes 2 + 0.5 * 4 = 4.
    BspKnotAffineTrans2(KV, 7, 2.0, 6.0);
    EXPECT_EQ(KV[0], 2.0);
    EXPECT_EQ(KV[3], 4.0);
    EXPECT_EQ(KV[6], 6.0);
    BspKnotAffineTrans(KV, 7, 1.0, 0.5); /* (t - 2) / 2 + 3. */
    // The first knot moves from 2 to 3 and distances from it are halved: 4 lies 2 away and lands
    // on 3 + 1 = 4, its old value.
    EXPECT_EQ(KV[3], 4.0);
    EXPECT_EQ(KV[6], 5.0);
    BspKnotScale(KV, 7, 2.0);
    EXPECT_EQ(KV[6], 10.0);
    double F[8] = {0, 1, 2, 3, 4, 5, 6, 7}; /* Order 3, domain [2, 5]. */
    // Here the domain, not the end knots, is mapped onto [0, 1]. Knots before the domain go below
    // zero: 0 becomes (0 - 2) / 3 = -2 / 3.
    BspKnotAffineTransOrder2(F, 3, 8, 0.0, 1.0);
    EXPECT_EQ(F[2], 0.0);
    EXPECT_EQ(F[5], 1.0);
    EXPECT_NEAR(F[0], -2.0 / 3.0, 1e-15);
    const double G[] = {0, 0, 0, 1, 3, 3, 3};
    int Len = 7;
    // Len carries the knot count in and the result count out. The two non-empty spans, 0 to 1 and
    // 1 to 3, give their midpoints 0.5 and 2.
    CagdRType *D = BspKnotDoubleKnots(G, &Len, 3);
    ASSERT_EQ(Len, 2);
    EXPECT_EQ(D[0], 0.5);
    EXPECT_EQ(D[1], 2.0);
    VornFree(D);
    // A node of order 3 averages two consecutive knots after the first one of its block: the pairs
    // 0 0, 0 1, 1 3 and 3 3 give 0, 0.5, 2 and 3.
    CagdRType *N = BspKnotNodes(G, 7, 3);
    const double Expect[] = {0, 0.5, 2, 3};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(N[i], Expect[i]);
    VornFree(N);
}

// Compares the evaluator with the recursive definition at 401 parameters, both domain ends
// included, on a cubic vector with a double knot at 0.5.
TEST(BspKnots, BasisIsPartitionOfUnityWithCorrectDerivatives)
{
    const std::vector<double> KV = {0, 0, 0, 0, 0.2, 0.5, 0.5, 0.9, 1.4, 1.4, 1.4, 1.4};
    const int Len = static_cast<int>(KV.size()), Order = 4, n = Len - Order;
    for (int i = 0; i <= 400; i++) {
        const double t = 1.4 * i / 400.0;
        // D holds four rows of Order entries, the values first and then derivatives one to three,
        // so D[Order + j] is the first derivative of function j.
        CagdRType B[4], D[4 * 4];
        int First, FirstD;
        ASSERT_TRUE(BspBasisFuncEval(KV.data(), Len, Order, t, B, &First));
        ASSERT_TRUE(BspBasisFuncEvalDerivs(KV.data(), Len, Order, t, 3, D, &FirstD));
        EXPECT_EQ(First, FirstD);
        double Sum = 0.0;
        for (int j = 0; j < Order; j++) {
            Sum += B[j];
            EXPECT_GE(B[j], -1e-15);
            // The end flag is set only at t = 1.4. Half-open spans would make the basis functions
            // all zero there, while the evaluator uses the last non-empty span.
            EXPECT_NEAR(B[j], RecursiveBasis(KV, First + j, Order, t, t == 1.4), 1e-13);
            EXPECT_NEAR(D[j], B[j], 1e-14);
        }
        EXPECT_NEAR(Sum, 1.0, 1e-14);
        // The Order functions starting at First must all belong to existing control points, also
        // at the right end.
        EXPECT_LE(First + Order, n);
        /* First derivative by central differences of the definition, away from knots. */
        const double h = 1e-6;
        bool NearKnot = false;
        // A difference taken across a knot would mix two polynomials, and next to a domain end it
        // would step outside, so such samples are skipped.
        for (double k : KV)
            NearKnot = NearKnot || std::fabs(k - t) < 2 * h;
        if (NearKnot)
            continue;
        double DSum = 0.0;
        for (int j = 0; j < Order; j++) {
            const double Fd = (RecursiveBasis(KV, First + j, Order, t + h, false) -
                               RecursiveBasis(KV, First + j, Order, t - h, false)) /
                              (2 * h);
            EXPECT_NEAR(D[Order + j], Fd, 1e-6);
            DSum += D[Order + j];
        }
        // The functions sum to the constant 1, so their first derivatives must cancel.
        EXPECT_NEAR(DSum, 0.0, 1e-12);
    }
}

/* Values with first derivatives only take a one-pass route for low orders; */
/* it must agree with the full derivative triangle, across double knots.   */
TEST(BspKnots, FirstDerivativePassAgreesWithFullTriangle)
{
    // The vectors are picked by Order - 2. Orders 3 and 4 contain a double interior knot, and the
    // last vector starts at -1, so the domain need not begin at zero.
    const std::vector<std::vector<double>> Vectors = {{0, 0, 1, 2, 2.5, 4, 4}, /* Order 2. */
                                                      {0, 0, 0, 0.3, 0.3, 1, 2.2, 3, 3, 3}, /* Order 3. */
                                                      {-1, -1, -1, -1, 0.2, 0.5, 0.5, 0.9, 1.4, 1.4, 1.4, 1.4}};
    for (int Order = 2; Order <= 4; Order++) {
        const std::vector<double> &KV = Vectors[Order - 2];
        const int Len = static_cast<int>(KV.size());
        // The domain runs from knot Order - 1 to knot Len - Order, which holds for open and other
        // vectors alike.
        const double a = KV[Order - 1], b = KV[Len - Order];
        for (int i = 0; i <= 300; i++) {
            const double t = a + (b - a) * i / 300.0;
            // Both arrays use rows of Order entries, so the first 2 * Order entries of each,
            // values and first derivatives, can be compared index by index.
            CagdRType D1[2 * 4], D3[4 * 4];
            int F1, F3;
            ASSERT_TRUE(BspBasisFuncEvalDerivs(KV.data(), Len, Order, t, 1, D1, &F1));
            ASSERT_TRUE(BspBasisFuncEvalDerivs(KV.data(), Len, Order, t, 3, D3, &F3));
            ASSERT_EQ(F1, F3) << "order " << Order << " t " << t;
            // The tolerance grows with the size of the entry, since derivatives over short spans
            // such as 0.2 to 0.5 become large.
            for (int j = 0; j < 2 * Order; j++)
                EXPECT_NEAR(D1[j], D3[j], 1e-12 * (1.0 + std::fabs(D3[j]))) << "order " << Order << " t " << t;
        }
    }
}

// Follows one cubic through refinement at a triple knot, then breaks its smoothness by hand, and
// ends with a chord-length check on a straight polygon.
TEST(BspKnots, EndConditionsContinuityAndReparametrisation)
{
    CagdCrvStruct *Crv = CurveCases()[1].Make(); /* Open cubic, simple knots. */
    EXPECT_TRUE(BspCrvHasOpenEC(Crv));
    EXPECT_FALSE(BspCrvHasC1Discont(Crv, 0));
    /* A triple interior knot may break C1; moving one control point does. */
    double T[3] = {0.7, 0.7, 0.7};
    // Refinement adds the knots without changing the curve. Three equal knots in a cubic guarantee
    // only C0, so the test by knots alone reports a break while the geometric one does not.
    CagdCrvStruct *Ref = CagdCrvRefineAtParams(Crv, 0, T, 3);
    ASSERT_NE(Ref, nullptr);
    EXPECT_TRUE(BspCrvHasC1Discont(Ref, 0));
    EXPECT_FALSE(BspCrvHasC1Discont(Ref, 1)); /* The geometry is still C1. */
    /* The curve passes through the point before the knot block. */
    const int Mid = BspKnotLastIndexL(Ref->KnotVector, Ref->Length + 4, 0.7);
    // Starting from -1 shows that the call itself stores the count 0 when it finds nothing and
    // returns null.
    int n = -1;
    CagdRType *At = BspCrvC1DiscontParams(Ref, 1, &n);
    EXPECT_EQ(At, nullptr);
    EXPECT_EQ(n, 0);
    // Raising point Mid steepens the leg before it and lowers the one after it. The two tangents
    // at 0.7 then disagree, which makes a real corner.
    Ref->Points[2][Mid] += 1.0;
    EXPECT_TRUE(BspCrvHasC1Discont(Ref, 1));
    At = BspCrvC1DiscontParams(Ref, 1, &n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(At[0], 0.7);
    VornFree(At);
    /* Surfaces: a surface whose U curves are all C1 at a triple knot. */
    CagdSrfStruct *Srf = SurfaceCases()[2 + 0].Make();
    EXPECT_FALSE(BspSrfHasC1Discont(Srf, 1));
    CagdSrfFree(Srf);
    /* Chord-length knots of a polygon with one long leg. */
    CagdCrvStruct *L = BspCrvNew(4, 2, CAGD_PT_E2_TYPE);
    // The legs are 1, 3 and 1, so the parameters are 0, 0.2, 0.8 and 1. Scaled to the domain [0,
    // 3] they give the interior knots 0.6 and 2.4.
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
    // 1.5 is halfway between the knots 0.6 and 2.4, so x is halfway between 1 and 4.
    CagdCrvEvalE3(L, 1.5, E);
    EXPECT_NEAR(E[0], 2.5, 1e-14);
    CagdCrvFree(L);
    CagdCrvFree(Ref);
    CagdCrvFree(Crv);
}

/* Surface knots re-spaced after the mesh: with order 2 along Dir the      */
/* surface passes through its control points at the new knots, so the      */
/* points of a mesh are found again at the parameters of their chords.     */
TEST(BspKnots, SurfaceReparametrisationFollowsTheMesh)
{
    const double X[5] = {0, 1, 4, 5, 9}; /* Chords 1, 3, 1, 4 along U. */
    struct Row {
        const char *Name;
        CagdParametrizationType Param;
        // Steps are relative lengths and need not sum to 1; the test divides by their sum.
        std::vector<double> Steps;
    } Rows[] = {
        {"chord", CAGD_CHORD_LEN_PARAM, {1, 3, 1, 4}},
        {"centripetal", CAGD_CENTRIPETAL_PARAM, {1, std::sqrt(3.0), 1, 2}},
        {"uniform", CAGD_UNIFORM_PARAM, {1, 1, 1, 1}},
    };
    for (int Rat = 0; Rat < 2; Rat++)
        for (const Row &R : Rows) {
            const CagdPointType PT = CAGD_MAKE_PT_TYPE(Rat, 3);
            /* Rows of the mesh (index j along V) are translated copies. */
            CagdSrfStruct *Srf = BspSrfNew(5, 3, 2, 3, PT);
            BspKnotUniformOpen(5, 2, Srf->UKnotVector);
            // Moving the U domain to [1, 3] would expose a routine that resets the domain to [0,
            // 1] instead of keeping it.
            BspKnotAffineTrans2(Srf->UKnotVector, 7, 1.0, 3.0);
            BspKnotUniformOpen(3, 3, Srf->VKnotVector);
            for (int j = 0; j < 3; j++)
                for (int i = 0; i < 5; i++) {
                    const int k = i + 5 * j;
                    // The weights differ from point to point, and the coordinates are stored
                    // multiplied by them. The chords stay 1, 3, 1, 4 only if the weights are
                    // divided out before measuring.
                    const double w = Rat ? 0.5 + 0.1 * k : 1.0, P[3] = {X[i], 0.5 * j, 0.3 * j * j};
                    if (Rat)
                        Srf->Points[0][k] = w;
                    for (int c = 0; c < 3; c++)
                        Srf->Points[c + 1][k] = P[c] * w;
                }
            // A copy of the 3 + 3 V knots, kept to show that a change along U leaves the other
            // direction alone.
            std::vector<double> VKV(Srf->VKnotVector, Srf->VKnotVector + 6);
            BspReparameterizeSrf(Srf, CAGD_CONST_U_DIR, R.Param);
            double Sum = 0.0, Knot[5] = {0};
            for (int i = 0; i < 4; i++)
                Sum += R.Steps[i];
            // Running sums give the parameters; the chord row yields 0, 1 / 9, 4 / 9, 5 / 9 and 1.
            for (int i = 1; i < 5; i++)
                Knot[i] = Knot[i - 1] + R.Steps[i - 1] / Sum;
            for (int i = 0; i < 5; i++) {
                // An open vector of order 2 repeats its first knot, so the parameter of point i is
                // stored at knot i + 1.
                EXPECT_NEAR(Srf->UKnotVector[i + 1], 1.0 + 2.0 * Knot[i], 1e-12) << R.Name;
                /* S(u_i, v) along V is the i-th mesh column's curve. */
                for (double v : {0.0, 0.3, 1.0}) {
                    double S[3], Col[3];
                    CagdSrfEvalE3(Srf, 1.0 + 2.0 * Knot[i], v, S);
                    // At its own knot a mesh column is the only one that contributes, so the
                    // surface must agree with the column's curve even when the weights vary.
                    CagdCrvStruct *C = CagdCrvFromMesh(Srf, i, CAGD_CONST_U_DIR);
                    CagdCrvEvalE3(C, v, Col);
                    CagdCrvFree(C);
                    EXPECT_LT(Dist3(S, Col), 1e-12) << R.Name << " rational " << Rat;
                }
            }
            EXPECT_EQ(Srf->UKnotVector[0], 1.0);
            EXPECT_EQ(Srf->UKnotVector[6], 3.0);
            for (int i = 0; i < 6; i++)
                EXPECT_EQ(Srf->VKnotVector[i], VKV[i]) << "V knots untouched";
            CagdSrfFree(Srf);
        }
}

// Checks the averaging across mesh lines in the V direction first, then the refusals.
TEST(BspKnots, SurfaceReparametrisationAveragesRowsAndRefusesMisuse)
{
    /* Along V of the 6 x 5 cubic x quadratic fixture: knots stay ordered and */
    /* inside the domain, and uniform spacing averages even parameters.     */
    CagdSrfStruct *Srf = SurfaceCases()[1].Make();
    double d[4];
    CagdSrfDomain(Srf, &d[0], &d[1], &d[2], &d[3]);
    BspReparameterizeSrf(Srf, CAGD_CONST_V_DIR, CAGD_CHORD_LEN_PARAM);
    EXPECT_TRUE(BspKnotVerifyKVValidity(Srf->VKnotVector, 3, 5, 0.0));
    double e[4];
    CagdSrfDomain(Srf, &e[0], &e[1], &e[2], &e[3]);
    // Exact equality is expected, because the end knots are copied from the old domain instead of
    // being computed.
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(d[i], e[i]);
    // The uneven knots left by the previous call do not matter, since the result depends only on
    // the control points and the domain.
    BspReparameterizeSrf(Srf, CAGD_CONST_V_DIR, CAGD_UNIFORM_PARAM);
    /* Knot j of 3 .. 4 averages the parameters (j - 2) / 4 and (j - 1) / 4. */
    const double Even[8] = {0, 0, 0, 0.375, 0.625, 1, 1, 1};
    for (int i = 0; i < 8; i++)
        EXPECT_NEAR(Srf->VKnotVector[i], d[2] + (d[3] - d[2]) * Even[i], 1e-14);
    CagdSrfFree(Srf);

    // Created right before the refused calls, so its count covers just those four.
    ErrorCounter Errs;
    CagdSrfStruct *Bzr = SurfaceCases()[0].Make(), *Per = SurfaceCases()[2].Make();
    BspReparameterizeSrf(Bzr, CAGD_CONST_U_DIR, CAGD_CHORD_LEN_PARAM);
    BspReparameterizeSrf(Per, CAGD_CONST_U_DIR, CAGD_CHORD_LEN_PARAM);
    // The first two surfaces fail the open, non-periodic B-spline condition. This call fails on a
    // value that is no direction, and the next one on a null surface.
    BspReparameterizeSrf(Per, static_cast<CagdSrfDirType>(1303), CAGD_CHORD_LEN_PARAM);
    BspReparameterizeSrf(nullptr, CAGD_CONST_U_DIR, CAGD_CHORD_LEN_PARAM);
    EXPECT_EQ(Errs.Errors(), 4);
    CagdSrfFree(Bzr);
    CagdSrfFree(Per);
}

/* Extensions continue the end pieces: on the old domain nothing changes,   */
/* beyond it the result is the end piece's polynomial (Bezier pieces taken  */
/* by conversion and evaluated outside [0, 1] by their definition).         */
TEST(BspKnots, ExtensionContinuesTheEndPieces)
{
    // Runs over the curve fixtures with both values of the last extension argument, which must
    // give the same geometry.
    for (const CrvCase &C : CurveCases())
        for (CagdBType Keep : {0, 1}) {
            CagdCrvStruct *Crv = C.Make();
            double a, b;
            CagdCrvDomain(Crv, &a, &b);
            // The extension is a share of the domain length, so fixtures with different domains
            // are stretched alike.
            const double Eps = 0.15 * (b - a);
            const CagdBType Both[2] = {1, 1};
            CagdCrvStruct *Ext = BspCrvExtension(Crv, Both, Eps, Keep);
            ASSERT_NE(Ext, nullptr) << C.Name;
            double e0, e1;
            CagdCrvDomain(Ext, &e0, &e1);
            EXPECT_NEAR(e0, a - Eps, 1e-14) << C.Name;
            EXPECT_NEAR(e1, b + Eps, 1e-14) << C.Name;
            double Max = 0.0;
            for (int i = 0; i <= 500; i++) {
                const double t = a + (b - a) * i / 500.0;
                double P[3], Q[3];
                CagdCrvEvalE3(Ext, t, P);
                CagdCrvEvalE3(Crv, t, Q);
                Max = std::fmax(Max, Dist3(P, Q));
            }
            EXPECT_LT(Max, 1e-11) << C.Name << " keep " << Keep;
            /* The end pieces' polynomials beyond the ends. */
            CagdCrvStruct *Pieces = CagdCnvrtBsp2BzrCrv(Crv->GType == CAGD_CBSPLINE_TYPE ? Crv : Ext);
            if (Crv->GType == CAGD_CPOWER_TYPE) {
                CagdCrvFreeList(Pieces);
                Pieces = CagdCnvrtPwr2BzrCrv(Crv);
            } else if (Crv->GType == CAGD_CBEZIER_TYPE) {
                CagdCrvFreeList(Pieces);
                Pieces = CagdCrvCopy(Crv);
            }
            ASSERT_NE(Pieces, nullptr) << C.Name;
            const CagdCrvStruct *Last = Pieces;
            // The first piece continues the curve before a and the last one after b, so the end of
            // the list is needed as well.
            while (Last->Pnext != nullptr)
                Last = Last->Pnext;
            std::vector<double> Br = {a};
            if (Crv->GType == CAGD_CBSPLINE_TYPE) {
                // A periodic curve stores Order - 1 extra knots for its wrapped points.
                const int KL = Crv->Length + Crv->Order + (Crv->Periodic ? Crv->Order - 1 : 0);
                for (int i = 0; i < KL; i++)
                    if (Crv->KnotVector[i] > Br.back() && Crv->KnotVector[i] < b)
                        Br.push_back(Crv->KnotVector[i]);
            }
            Br.push_back(b);
            const double FirstLen = Br[1] - Br[0], LastLen = Br.back() - Br[Br.size() - 2];
            double MaxOut = 0.0;
            for (int i = 1; i <= 20; i++) {
                const double s = Eps * i / 20.0;
                double P[3], Q[3];
                CagdCrvEvalE3(Ext, a - s, P);
                // A Bezier piece runs over [0, 1], so a distance s before the domain becomes -s /
                // FirstLen; after the end it becomes 1 + s / LastLen.
                RefCrvE3(Pieces, -s / FirstLen, Q);
                MaxOut = std::fmax(MaxOut, Dist3(P, Q));
                CagdCrvEvalE3(Ext, b + s, P);
                RefCrvE3(Last, 1.0 + s / LastLen, Q);
                MaxOut = std::fmax(MaxOut, Dist3(P, Q));
            }
            // The bound is looser than the one inside the domain, since evaluating a polynomial
            // outside its interval magnifies rounding errors.
            EXPECT_LT(MaxOut, 1e-9) << C.Name << " keep " << Keep;
            CagdCrvFreeList(Pieces);
            CagdCrvFree(Ext);
            CagdCrvFree(Crv);
        }
}

// Compares an extended surface with the old one inside the domain, and with an extended iso curve
// beyond it.
TEST(BspKnots, SurfaceExtensionKeepsTheSurfaceAndMatchesCurveExtension)
{
    for (const SrfCase &C : SurfaceCases()) {
        CagdSrfStruct *Srf = C.Make();
        double d[4];
        CagdSrfDomain(Srf, &d[0], &d[1], &d[2], &d[3]);
        // Different shares for U and V would reveal amounts applied to the wrong direction.
        const double EpsU = 0.1 * (d[1] - d[0]), EpsV = 0.2 * (d[3] - d[2]);
        // The flags stand for U start, U end, V start and V end. The zero leaves the U end alone,
        // which the check of e[1] against d[1] confirms.
        const CagdBType Dirs[4] = {1, 0, 1, 1};
        CagdSrfStruct *Ext = BspSrfExtension(Srf, Dirs, EpsU, EpsV, 0);
        ASSERT_NE(Ext, nullptr) << C.Name;
        double e[4];
        CagdSrfDomain(Ext, &e[0], &e[1], &e[2], &e[3]);
        EXPECT_NEAR(e[0], d[0] - EpsU, 1e-14) << C.Name;
        EXPECT_NEAR(e[1], d[1], 1e-14) << C.Name;
        EXPECT_NEAR(e[2], d[2] - EpsV, 1e-14) << C.Name;
        EXPECT_NEAR(e[3], d[3] + EpsV, 1e-14) << C.Name;
        double Max = 0.0;
        for (int i = 0; i <= 20; i++)
            for (int j = 0; j <= 20; j++) {
                const double u = d[0] + (d[1] - d[0]) * i / 20, v = d[2] + (d[3] - d[2]) * j / 20;
                double P[3], Q[3];
                CagdSrfEvalE3(Ext, u, v, P);
                CagdSrfEvalE3(Srf, u, v, Q);
                Max = std::fmax(Max, Dist3(P, Q));
            }
        EXPECT_LT(Max, 1e-11) << C.Name;
        /* An inner u iso curve extends in V like the curve extension does. */
        const double u = d[0] + 0.37 * (d[1] - d[0]);
        CagdCrvStruct *Iso = CagdCrvFromSrf(Srf, u, CAGD_CONST_U_DIR);
        const CagdBType VDirs[2] = {1, 1};
        // The iso curve at fixed u runs along V, so it is extended by EpsV at both ends to cover
        // the same range as the surface.
        CagdCrvStruct *IsoExt = BspCrvExtension(Iso, VDirs, EpsV, 0);
        ASSERT_NE(IsoExt, nullptr) << C.Name;
        double MaxIso = 0.0;
        for (int j = 0; j <= 40; j++) {
            // Samples span the extended V range, so both new strips and the old domain are
            // compared.
            const double v = e[2] + (e[3] - e[2]) * j / 40;
            double P[3], Q[3];
            CagdSrfEvalE3(Ext, u, v, P);
            CagdCrvEvalE3(IsoExt, v, Q);
            MaxIso = std::fmax(MaxIso, Dist3(P, Q));
        }
        EXPECT_LT(MaxIso, 1e-10) << C.Name;
        CagdCrvFree(IsoExt);
        CagdCrvFree(Iso);
        CagdSrfFree(Ext);
        CagdSrfFree(Srf);
    }
    ErrorCounter Errs;
    CagdCrvStruct *Crv = CurveCases()[1].Make();
    const CagdBType Both[2] = {1, 1};
    // A zero length, missing flags and a missing curve are refused in turn, with a null result and
    // one error for each.
    EXPECT_EQ(BspCrvExtension(Crv, Both, 0.0, 0), nullptr);
    EXPECT_EQ(BspCrvExtension(Crv, nullptr, 0.1, 0), nullptr);
    EXPECT_EQ(BspCrvExtension(nullptr, Both, 0.1, 0), nullptr);
    EXPECT_EQ(Errs.Errors(), 3);
    CagdCrvFree(Crv);
}

// Checks the display curves against values worked out by hand, then the setting for products and
// the refused arguments.
TEST(BspKnots, KnotAndBasisGeometryAndTheProductSetting)
{
    const std::vector<double> KV = {0, 0, 0, 1, 1, 2.5, 4, 4, 4};
    const int Order = 3, Length = 6;
    /* Base line, then one tick per distinct knot, as tall as its multiplicity. */
    CagdCrvStruct *Ticks = BspGenKnotsGeometryAsCurves(Order, Length, KV.data(), 0.1);
    // Each row holds the x of the start, the x of the end and the height. The knot 0 occurs three
    // times, so its tick is 3 * 0.1 = 0.3 tall.
    const double Want[5][3] = {{0, 4, 0}, {0, 0, 0.3}, {1, 1, 0.2}, {2.5, 2.5, 0.1}, {4, 4, 0.3}};
    int n = 0;
    for (const CagdCrvStruct *C = Ticks; C != nullptr; C = C->Pnext, n++) {
        // Stops the test before Want is read past its five rows if the list is longer than
        // expected.
        ASSERT_LT(n, 5);
        double P[3], Q[3];
        CagdCrvEvalE3(C, 0.0, P);
        CagdCrvEvalE3(C, 1.0, Q);
        EXPECT_NEAR(P[0], Want[n][0], 1e-15);
        EXPECT_NEAR(Q[0], Want[n][1], 1e-15);
        EXPECT_NEAR(Q[1] - P[1], Want[n][2], 1e-15);
    }
    EXPECT_EQ(n, 5);
    CagdCrvFreeList(Ticks);

    /* Basis curves are (t, N_i(t)) by the recursive definition. */
    CagdCrvStruct *Basis = BspGenBasisFuncsAsCurves(Order, Length, KV.data());
    // The curves come in the order of the basis functions, so the position in the list is the
    // index passed to the definition.
    int i = 0;
    for (const CagdCrvStruct *C = Basis; C != nullptr; C = C->Pnext, i++)
        for (int s = 0; s <= 40; s++) {
            const double t = 4.0 * s / 40;
            double P[3];
            CagdCrvEvalE3(C, t, P);
            EXPECT_NEAR(P[0], t, 1e-14);
            EXPECT_NEAR(P[1], RecursiveBasis(KV, i, Order, t, t == 4.0), 1e-14) << "basis " << i;
        }
    EXPECT_EQ(i, Length);
    CagdCrvFreeList(Basis);

    // Setting a method returns the previous one. The second call therefore reports 2 and also puts
    // the old value back for whatever runs next in this process.
    const int Old = BspMultComputationMethod(2);
    EXPECT_EQ(BspMultComputationMethod(Old), 2);

    ErrorCounter Errs;
    // The vector has 2 before 1. The next two calls fail on a length of 2 below order 3 and on
    // null knots.
    const std::vector<double> Bad = {0, 0, 0, 2, 1, 2.5, 4, 4, 4};
    EXPECT_EQ(BspGenBasisFuncsAsCurves(Order, Length, Bad.data()), nullptr);
    EXPECT_EQ(BspGenKnotsGeometryAsCurves(Order, 2, KV.data(), 0.1), nullptr);
    EXPECT_EQ(BspGenBasisFuncsAsCurves(Order, Length, nullptr), nullptr);
    EXPECT_EQ(Errs.Errors(), 3);
}

/* The spacing rules by hand on linear curves (order 2: the interior knots */
/* are the parameters themselves) over the domain [1, 3].                 */
TEST(BspKnots, CurveSpacingRulesOfEveryCode)
{
    // Builds a linear curve over [1, 3] through the given points; the curve belongs to the caller,
    // who frees it.
    auto Polygon = [](std::vector<std::array<double, 2>> P) {
        const int n = static_cast<int>(P.size());
        CagdCrvStruct *Crv = BspCrvNew(n, 2, CAGD_PT_E2_TYPE);
        for (int i = 0; i < n; i++) {
            Crv->Points[1][i] = P[i][0];
            Crv->Points[2][i] = P[i][1];
        }
        BspKnotUniformOpen(n, 2, Crv->KnotVector);
        BspKnotAffineTrans2(Crv->KnotVector, n + 2, 1, 3);
        return Crv;
    };
    // The turn pi / 2 is weighted by 1 / (1 + 1), as both legs have length 1, and 1.5 * pi / 4
    // gives 3 * pi / 8 on top of the leg itself.
    const double h = 1 + 3 * M_PI / 8; /* A leg beside a right-angle turn. */
    struct Row {
        const char *Name;
        std::vector<std::array<double, 2>> P;
        CagdParametrizationType Param;
        std::vector<double> Steps;
    } Rows[] = {
        /* Legs 1, 1, 2 turning by pi / 2 at P1 and going straight at P2. */
        {"uniform", {{0, 0}, {1, 0}, {1, 1}, {1, 3}}, CAGD_UNIFORM_PARAM, {1, 1, 1}},
        {"centripetal", {{0, 0}, {1, 0}, {1, 1}, {1, 3}}, CAGD_CENTRIPETAL_PARAM, {1, 1, std::sqrt(2.0)}},
        {"chord", {{0, 0}, {1, 0}, {1, 1}, {1, 3}}, CAGD_CHORD_LEN_PARAM, {1, 1, 2}},
        {"Nielson-Foley", {{0, 0}, {1, 0}, {1, 1}, {1, 3}}, CAGD_NIELSON_FOLEY_PARAM, {h, h, 2}},
        /* A straight polygon: Nielson-Foley is chord length. */
        {"Nielson-Foley straight", {{0, 0}, {1, 0}, {4, 0}}, CAGD_NIELSON_FOLEY_PARAM, {1, 3}},
        /* A turn sharper than pi / 2 counts as pi / 2. */
        {"Nielson-Foley sharp",
         {{0, 0}, {2, 0}, {0, 0.2}},
         CAGD_NIELSON_FOLEY_PARAM,
         {2 * (1 + 1.5 * M_PI / 2 * std::hypot(2, 0.2) / (2 + std::hypot(2, 0.2))),
          std::hypot(2, 0.2) * (1 + 1.5 * M_PI / 2 * 2 / (2 + std::hypot(2, 0.2)))}},
    };
    for (const Row &R : Rows) {
        CagdCrvStruct *Crv = Polygon(R.P);
        ASSERT_TRUE(BspReparameterizeCrv(Crv, R.Param)) << R.Name;
        double Sum = 0, t = 0;
        for (double s : R.Steps)
            Sum += s;
        EXPECT_EQ(Crv->KnotVector[0], 1);
        // There are n + 2 knots, so index n + 1 is the last. Both ends are compared exactly
        // because they are copied from the domain.
        EXPECT_EQ(Crv->KnotVector[R.P.size() + 1], 3);
        for (size_t i = 0; i < R.P.size(); i++) {
            // The steps 1, 1, 2 of the chord row give the parameters 0, 0.25, 0.5 and 1, hence the
            // knots 1, 1.5, 2 and 3.
            EXPECT_NEAR(Crv->KnotVector[i + 1], 1 + 2 * t / Sum, 1e-14) << R.Name << " knot " << i + 1;
            // There is one step fewer than there are points, so nothing is added after the last
            // point.
            if (i < R.Steps.size())
                t += R.Steps[i];
        }
        CagdCrvFree(Crv);
    }
    /* Refused: an unknown code and a periodic curve, the knots untouched. */
    ErrorCounter Errs;
    CagdCrvStruct *Crv = Polygon({{0, 0}, {1, 0}, {1, 1}});
    // Three points of order 2 have five knots, saved to show that a refused call writes nothing.
    const std::vector<double> Kv(Crv->KnotVector, Crv->KnotVector + 5);
    EXPECT_FALSE(BspReparameterizeCrv(Crv, CAGD_KV_NODAL_PARAM));
    EXPECT_EQ(std::vector<double>(Crv->KnotVector, Crv->KnotVector + 5), Kv);
    CagdCrvStruct *Per = BspPeriodicCrvNew(3, 2, 1, CAGD_PT_E2_TYPE);
    // The three points plus one wrapped point make a length of 4, which fills the 4 + 2 knots of
    // the periodic curve.
    BspKnotUniformPeriodic(4, 2, Per->KnotVector);
    EXPECT_FALSE(BspReparameterizeCrv(Per, CAGD_CHORD_LEN_PARAM));
    EXPECT_EQ(Errs.Errors(), 2);
    CagdCrvFree(Per);
    CagdCrvFree(Crv);
}

/* The basis of a periodic curve over its wrapped knots: the Order values */
/* at t, the first one's index past the points wrapping, the values those */
/* of the uniform cubic B-spline (1, 4, 1) / 6 at a knot.                 */
TEST(BspCoxDeBoorBasis, PeriodicBasisWrapsPastTheLastPoint)
{
    // Five points, three wrapped ones and order 4 need 12 knots, the same count that 5 + 3 and 4
    // give the builder below.
    CagdRType KV[5 + 2 * 4 - 1];
    BspKnotUniformPeriodic(5 + 3, 4, KV);
    CagdRType B[4];
    int First = -1;
    /* The last span of the domain (KV[3] .. KV[8]). */
    ASSERT_NE(BspCrvCoxDeBoorBasis(KV, 4, 5, true, KV[7], &First, B), nullptr);
    // The parameter 7 lies in the span from knot 7, whose first function has index 7 - 3 = 4. The
    // four functions belong to points 4, 0, 1 and 2 once the index wraps at 5.
    EXPECT_EQ(First, 4);
    EXPECT_NEAR(B[0], 1.0 / 6, 1e-15);
    EXPECT_NEAR(B[1], 4.0 / 6, 1e-15);
    EXPECT_NEAR(B[2], 1.0 / 6, 1e-15);
    // The fourth function only begins at this knot, so its value here is still zero.
    EXPECT_NEAR(B[3], 0.0, 1e-15);
    /* The open curve of the same knots has 5 + 3 points. */
    ASSERT_NE(BspCrvCoxDeBoorBasis(KV, 4, 8, false, KV[7], &First, B), nullptr);
    EXPECT_EQ(First, 4);
    // A curve without points is refused with a null result.
    EXPECT_EQ(BspCrvCoxDeBoorBasis(KV, 4, 0, false, KV[7], &First, B), nullptr);
    // With a null destination the copy is newly allocated, so it has to be released below.
    CagdRType *Copy = BspKnotCopy(nullptr, KV, 12);
    ASSERT_NE(Copy, nullptr);
    EXPECT_TRUE(std::equal(KV, KV + 12, Copy));
    VornFree(Copy);
}
