/* Structural operations leave the geometry unchanged (or change it exactly
 * as the mathematics says): refinement, subdivision, regions, conversions,
 * degree changes, derivatives, integrals, Moebius maps, merges. */
#include "cagd/tests/cagd_test_util.h"

using namespace cagd_test;

namespace {

/* Distance between C over [a, b] and R over its whole domain. */
double PieceDistance(const CagdCrvStruct *C, double a, double b, const CagdCrvStruct *R, int N = 200)
{
    double r0, r1, P[3], Q[3], Max = 0.0;
    CagdCrvDomain(R, &r0, &r1);
    for (int i = 0; i < N; i++) {
        // Runs from 0 to 1 with both ends included, so N must be at least 2. Points are paired by
        // proportional parameter, which tests the parametrisation as well as the image: for [a, b]
        // = [1, 3] and R on [0, 1], s = 0.5 compares C(2) with R(0.5).
        const double s = static_cast<double>(i) / (N - 1);
        CagdCrvEvalE3(C, a + s * (b - a), P);
        CagdCrvEvalE3(R, r0 + s * (r1 - r0), Q);
        Max = std::fmax(Max, Dist3(P, Q));
    }
    return Max;
}

} // namespace

// Inserting knots must leave the curve, its domain and the validity of the knot vector intact, for
// each curve kind the helper supplies.
TEST(CagdStructure, RefinementKeepsCurves)
{
    for (const CrvCase &C : CurveCases()) {
        CagdCrvStruct *Crv = C.Make();
        double t0, t1;
        CagdCrvDomain(Crv, &t0, &t1);
        std::vector<double> Ins = InnerParams(t0, t1, 5);
        Ins.push_back(Ins[2]); /* A double knot. */
        CagdCrvStruct *Ref = CagdCrvRefineAtParams(Crv, 0, Ins.data(), static_cast<int>(Ins.size()));
        ASSERT_NE(Ref, nullptr) << C.Name;
        // Inserted knots need a knot vector to live in, so inputs of other kinds come back as
        // B-splines too.
        EXPECT_EQ(Ref->GType, CAGD_CBSPLINE_TYPE);
        EXPECT_LT(CrvDistance(Crv, Ref), 1e-12) << C.Name;
        double r0, r1;
        CagdCrvDomain(Ref, &r0, &r1);
        EXPECT_NEAR(r0, t0, 1e-15);
        EXPECT_NEAR(r1, t1, 1e-15);
        EXPECT_TRUE(BspKnotVerifyKVValidity(Ref->KnotVector, Ref->Order, Ref->Length, 0.0));
        CagdCrvFree(Ref);
        CagdCrvFree(Crv);
    }
}

/* Many knots at once, in any order: a value a rounding away from a knot  */
/* is that knot, and copies beyond full multiplicity are dropped.          */
TEST(CagdStructure, RefinementSnapsToKnotsAndCapsMultiplicity)
{
    CagdCrvStruct *Crv = BspCrvNew(6, 4, CAGD_PT_E2_TYPE);
    for (int i = 0; i < 6; i++) {
        Crv->Points[1][i] = i;
        // Gives the heights -2, 0, 2, -1, 1, -2, uneven enough that a misplaced control point
        // shows in the distance.
        Crv->Points[2][i] = (i * 7 % 5) - 2.0;
    }
    BspKnotUniformOpen(6, 4, Crv->KnotVector); /* 0 0 0 0 1 2 3 3 3 3. */
    // The knot 1 is present once and order 4 allows four copies, so of the five requests at or
    // next to 1 three are taken and two dropped. The knot 3 is already full, so its request
    // vanishes. With 0.5 once and 2.5 twice the vector grows from 10 to 10 + 3 + 1 + 2 = 16 knots.
    const double Ins[] = {2.5, 1 + 1e-15, 0.5, 1, 1, 1, 1, 2.5, 3 - 1e-15};
    CagdCrvStruct *Ref = CagdCrvRefineAtParams(Crv, 0, Ins, 9);
    ASSERT_NE(Ref, nullptr);
    const std::vector<double> Expect = {0, 0, 0, 0, 0.5, 1, 1, 1, 1, 2, 2.5, 2.5, 3, 3, 3, 3};
    // Compared without tolerance: a request of 1 + 1e-15 has to be stored as exactly 1, or the
    // multiplicity at 1 would silently be split over two nearby knots.
    EXPECT_EQ(std::vector<double>(Ref->KnotVector, Ref->KnotVector + Ref->Length + 4), Expect);
    EXPECT_LT(CrvDistance(Crv, Ref), 1e-12);
    CagdCrvFree(Ref);
    CagdCrvFree(Crv);
}

TEST(CagdStructure, SubdivisionAndRegionsKeepCurves)
{
    for (const CrvCase &C : CurveCases()) {
        CagdCrvStruct *Crv = C.Make();
        double t0, t1;
        CagdCrvDomain(Crv, &t0, &t1);
        // Off the middle, so that mixing up the two halves or their lengths would show.
        const double t = t0 + 0.37 * (t1 - t0);
        CagdCrvStruct *Halves = CagdCrvSubdivAtParam(Crv, t);
        ASSERT_NE(Halves, nullptr) << C.Name;
        ASSERT_NE(Halves->Pnext, nullptr);
        EXPECT_EQ(Halves->Pnext->Pnext, nullptr);
        if (Crv->GType == CAGD_CBEZIER_TYPE) {
            EXPECT_EQ(Halves->GType, CAGD_CBEZIER_TYPE);
        }
        /* B-spline halves keep the original parameters, Bezier ones [0, 1]. */
        EXPECT_LT(PieceDistance(Crv, t0, t, Halves), 1e-12) << C.Name;
        EXPECT_LT(PieceDistance(Crv, t, t1, Halves->Pnext), 1e-12) << C.Name;
        const double a = t0 + 0.15 * (t1 - t0), b = t0 + 0.8 * (t1 - t0);
        CagdCrvStruct *Reg = CagdCrvRegionFromCrv(Crv, b, a); /* Swapped on purpose. */
        ASSERT_NE(Reg, nullptr) << C.Name;
        EXPECT_LT(PieceDistance(Crv, a, b, Reg), 1e-12) << C.Name;
        CagdPtStruct P1{}, P2{}, P3{};
        // The list is out of order, b before a, and still has to give [t0, a], [a, b], [b, t1] in
        // that order. The records live on the stack, so the call must not take them over.
        P1.Pt[0] = b;
        P2.Pt[0] = a;
        P3.Pt[0] = a + 1e-9 * (t1 - t0); /* Within Eps of a: skipped. */
        P1.Pnext = &P2;
        P2.Pnext = &P3;
        int Count = 0;
        // Eps is a millionth of the domain and the third parameter is a thousandth of that away
        // from a, so two cuts and three pieces remain.
        CagdCrvStruct *Pieces = CagdCrvSubdivAtParams(Crv, &P1, 1e-6 * (t1 - t0), &Count);
        ASSERT_NE(Pieces, nullptr);
        EXPECT_EQ(Count, 3);
        EXPECT_EQ(CagdListLength(Pieces), 3);
        // The second piece is the one between the sorted cuts, the same stretch as the region
        // above.
        EXPECT_LT(PieceDistance(Crv, a, b, Pieces->Pnext), 1e-12) << C.Name;
        CagdCrvFreeList(Pieces);
        CagdCrvFree(Reg);
        CagdCrvFreeList(Halves);
        CagdCrvFree(Crv);
    }
}

// Evaluates each B-spline directly and through its Bezier patches, so two separate routes to the
// same points check each other.
TEST(CagdStructure, DeBoorAgreesWithBezierPatches)
{
    for (const CrvCase &C : CurveCases()) {
        CagdCrvStruct *Crv = C.Make();
        if (Crv->GType != CAGD_CBSPLINE_TYPE) {
            CagdCrvFree(Crv);
            continue;
        }
        // The break search below relies on open ends, where the domain begins at knot Order - 1
        // and ends at knot Length.
        CagdCrvStruct *Open = CagdCnvrtBsp2OpenCrv(Crv);
        ASSERT_NE(Open, nullptr);
        EXPECT_TRUE(BspCrvHasOpenEC(Open));
        EXPECT_LT(CrvDistance(Crv, Open), 1e-12) << C.Name;
        CagdCrvStruct *Patches = CagdCnvrtBsp2BzrCrv(Crv);
        ASSERT_NE(Patches, nullptr) << C.Name;
        /* One patch per non-empty span of the domain, in order. */
        std::vector<double> Breaks;
        // Collects the distinct knots of the domain. For order 4, length 6 and knots 0 0 0 0 1 2 3
        // 3 3 3, indices 3 to 6 give 0, 1, 2, 3 and so three patches; a repeated inner knot adds
        // no break, as its span is empty.
        for (int i = Open->Order - 1; i <= Open->Length; i++)
            if (Breaks.empty() || Open->KnotVector[i] != Breaks.back())
                Breaks.push_back(Open->KnotVector[i]);
        ASSERT_EQ(CagdListLength(Patches), static_cast<int>(Breaks.size()) - 1) << C.Name;
        int p = 0;
        for (CagdCrvStruct *Pc = Patches; Pc != nullptr; Pc = Pc->Pnext, p++) {
            EXPECT_EQ(Pc->GType, CAGD_CBEZIER_TYPE);
            EXPECT_LT(PieceDistance(Crv, Breaks[p], Breaks[p + 1], Pc), 1e-12) << C.Name << " patch " << p;
        }
        CagdCrvFreeList(Patches);
        CagdCrvFree(Open);
        CagdCrvFree(Crv);
    }
}

TEST(CagdStructure, PowerBezierRoundTrip)
{
    // The index must pick a power basis curve from the helper's table; reordering that table
    // breaks this test.
    CagdCrvStruct *Pwr = CurveCases()[5].Make();
    CagdCrvStruct *Bzr = CagdCnvrtPwr2BzrCrv(Pwr), *Back = CagdCnvrtBzr2PwrCrv(Bzr);
    ASSERT_NE(Back, nullptr);
    EXPECT_LT(CrvDistance(Pwr, Bzr), 1e-12);
    // The round trip is compared as records, coefficients included, which is stricter than
    // comparing points.
    EXPECT_TRUE(CagdCrvsSame(Pwr, Back, 1e-12));
    /* p(t) = 1 + 2t + 3t^2 by definition. */
    CagdCrvStruct *P = PwrCrvNew(3, CAGD_PT_E1_TYPE);
    P->Points[1][0] = 1, P->Points[1][1] = 2, P->Points[1][2] = 3;
    CagdRType R[CAGD_MAX_PT_SIZE];
    CagdCrvEvalToData(P, 0.5, R);
    // Slot 1 holds the first coordinate, as in Points. The terms are 1, 2 * 0.5 and 3 * 0.25,
    // together 2.75.
    EXPECT_DOUBLE_EQ(R[1], 1 + 1 + 0.75);
    for (CagdCrvStruct *X : {Pwr, Bzr, Back, P})
        CagdCrvFree(X);
}

TEST(CagdStructure, DegreeRaiseAndReduce)
{
    for (const CrvCase &C : CurveCases()) {
        CagdCrvStruct *Crv = C.Make();
        // The argument is the order to reach, not the number of steps: an order 4 curve is raised
        // to 6.
        CagdCrvStruct *Up = CagdCrvDegreeRaiseN(Crv, Crv->Order + 2);
        ASSERT_NE(Up, nullptr) << C.Name;
        EXPECT_EQ(Up->Order, Crv->Order + 2);
        EXPECT_LT(CrvDistance(Crv, Up), 1e-12) << C.Name;
        /* Reducing a raised curve is exact. */
        CagdCrvStruct *Down = CagdCrvDegreeReduce(Up);
        // One call lowers the order by one, so the 6 of the example becomes 5, still above the
        // original 4. That is why no shape may be lost.
        ASSERT_NE(Down, nullptr) << C.Name;
        EXPECT_EQ(Down->Order, Crv->Order + 1);
        EXPECT_LT(CrvDistance(Crv, Down), 1e-10) << C.Name;
        CagdCrvFree(Down);
        CagdCrvFree(Up);
        CagdCrvFree(Crv);
    }
}

TEST(CagdStructure, DerivativeCurvesMatchEvaluatedDerivatives)
{
    for (const CrvCase &C : CurveCases()) {
        CagdCrvStruct *Crv = C.Make();
        CagdCrvStruct *D = CagdCrvDerive(Crv);
        ASSERT_NE(D, nullptr) << C.Name;
        double t0, t1, Dt[2][3], P[3];
        CagdCrvDomain(Crv, &t0, &t1);
        for (double t : InnerParams(t0, t1, 25)) {
            // Dt[0] receives the position and Dt[1] the first derivative.
            CagdCrvEvalDerivsE3(Crv, t, 1, Dt);
            CagdCrvEvalE3(D, t, P);
            // The bound grows with the planar length of the derivative, because rounding does too:
            // a length of 99 allows 1e-8 instead of 1e-10.
            EXPECT_LT(Dist3(P, Dt[1]), 1e-10 * (1.0 + std::hypot(Dt[1][0], Dt[1][1]))) << C.Name << " t=" << t;
        }
        CagdCrvFree(D);
        CagdCrvFree(Crv);
    }
}

// At a full multiplicity knot the usual derivative formula gives 3 * (5 - 1) over the width
// between knots 4 and 7, which is 1 - 1 = 0. The control point that straddles the jump needs
// separate treatment, and neither piece may be disturbed by it.
TEST(CagdStructure, DerivativeOfADiscontinuousCurveIsEachPiecesDerivative)
{
    /* A cubic with a knot of multiplicity 4 at 1: t^2 on [0, 1], then the */
    /* line 5 + (t - 1) on [1, 2] (a jump of 4 at 1).                       */
    const double KV[12] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2};
    CagdCrvStruct *Crv = BspCrvNew(8, 4, CAGD_PT_E1_TYPE);
    std::copy(KV, KV + 12, Crv->KnotVector);
    // The first four values are t^2 written as a cubic Bezier, 0, 0, 1/3, 1; the last four are
    // evenly spaced from 5 to 6, which gives a line of slope 1.
    const double P[8] = {0, 0, 1.0 / 3, 1, 5, 5 + 1.0 / 3, 5 + 2.0 / 3, 6};
    std::copy(P, P + 8, Crv->Points[1]);
    CagdCrvStruct *D = CagdCrvDerive(Crv);
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->Order, 3);
    // t = 1 itself is left out, since the derivative is 2 from the left and 1 from the right. The
    // samples 0.99 and 1.01 expect 1.98 and 1.
    for (double t : {0.0, 0.25, 0.5, 0.99, 1.01, 1.5, 2.0}) {
        CagdRType R[CAGD_MAX_PT_SIZE];
        CagdCrvEvalToData(D, t, R);
        EXPECT_NEAR(R[1], t < 1 ? 2 * t : 1.0, 1e-12) << "t=" << t;
    }
    CagdCrvFree(D);
    CagdCrvFree(Crv);
}

TEST(CagdStructure, IntegralDerivesBackToInput)
{
    for (const CrvCase &C : CurveCases()) {
        CagdCrvStruct *Crv = C.Make();
        // Integrating a rational function can leave the rational functions, as 1/t gives a
        // logarithm, so these cases are skipped.
        if (CAGD_IS_RATIONAL_PT(Crv->PType)) {
            CagdCrvFree(Crv);
            continue;
        }
        CagdCrvStruct *I = CagdCrvIntegrate(Crv);
        ASSERT_NE(I, nullptr) << C.Name;
        CagdCrvStruct *DI = CagdCrvDerive(I);
        ASSERT_NE(DI, nullptr);
        // Deriving removes the constant of integration, so that constant is checked separately
        // below.
        EXPECT_LT(CrvDistance(Crv, DI), 1e-11) << C.Name;
        double t0, t1, P[3];
        CagdCrvDomain(I, &t0, &t1);
        CagdCrvEvalE3(I, t0, P); /* Starts at zero. */
        EXPECT_LT(std::hypot(P[0], std::hypot(P[1], P[2])), 1e-13) << C.Name;
        CagdCrvFree(DI);
        CagdCrvFree(I);
        CagdCrvFree(Crv);
    }
    /* The integral of 1 over [0, 1] is t. */
    CagdCrvStruct *One = BzrCrvNew(1, CAGD_PT_E1_TYPE);
    One->Points[1][0] = 1.0;
    CagdCrvStruct *T = CagdCrvIntegrate(One);
    CagdRType R[CAGD_MAX_PT_SIZE];
    CagdCrvEvalToData(T, 0.3, R);
    EXPECT_NEAR(R[1], 0.3, 1e-15);
    CagdCrvFree(T);
    CagdCrvFree(One);
}

// The map slides points along the curve but fixes both ends: s = 0 gives t = 0 and s = 1 gives t =
// 1 for each c used. With c = 1 it is the identity.
TEST(CagdStructure, MoebiusKeepsTheImage)
{
    for (const CrvCase &C : CurveCases()) {
        CagdCrvStruct *Crv = C.Make();
        for (double c : {0.3, 1.0, 2.5}) {
            CagdCrvStruct *M = CagdCrvMoebiusTransform(Crv, c);
            ASSERT_NE(M, nullptr) << C.Name;
            // The result has to be rational even where c = 1 changes nothing, so callers can count
            // on one kind of point type.
            EXPECT_TRUE(CAGD_IS_RATIONAL_PT(M->PType));
            /* M(s) = C(t(s)) with t = c s / (1 - s + c s) on the normalised domain. */
            double t0, t1, P[3], Q[3];
            CagdCrvDomain(Crv, &t0, &t1);
            for (int i = 0; i <= 100; i++) {
                // For c = 2.5 and s = 0.5 this is 1.25 / 1.75 = 0.714; for c = 0.3 it is 0.15 /
                // 0.65 = 0.231. The denominator stays positive because c is.
                const double s = i / 100.0, t = c * s / (1.0 - s + c * s);
                CagdCrvEvalE3(M, t0 + s * (t1 - t0), P);
                CagdCrvEvalE3(Crv, t0 + t * (t1 - t0), Q);
                EXPECT_LT(Dist3(P, Q), 1e-11) << C.Name << " c=" << c << " s=" << s;
            }
            CagdCrvFree(M);
        }
        CagdCrvFree(Crv);
    }
}

TEST(CagdStructure, ReverseAndTransforms)
{
    for (const CrvCase &C : CurveCases()) {
        CagdCrvStruct *Crv = C.Make();
        CagdCrvStruct *Rev = CagdCrvReverse(Crv);
        ASSERT_NE(Rev, nullptr) << C.Name;
        double t0, t1, r0, r1, P[3], Q[3];
        CagdCrvDomain(Crv, &t0, &t1);
        CagdCrvDomain(Rev, &r0, &r1);
        /* The same domain, run backwards: Rev(t) = Crv(t0 + t1 - t). */
        EXPECT_NEAR(r0, t0, 1e-14) << C.Name;
        EXPECT_NEAR(r1, t1, 1e-14) << C.Name;
        for (int i = 0; i <= 50; i++) {
            const double t = t0 + i / 50.0 * (t1 - t0);
            CagdCrvEvalE3(Crv, t, P);
            CagdCrvEvalE3(Rev, t0 + t1 - t, Q);
            EXPECT_LT(Dist3(P, Q), 1e-12) << C.Name;
        }
        /* (p + T) * S applied to points, then compared pointwise. */
        CagdCrvStruct *Moved = CagdCrvCopy(Crv);
        const CagdRType Tr[3] = {1.0, -2.0, 0.5};
        // The shift comes before the scale, so it is scaled as well.
        CagdCrvTransform(Moved, Tr, 2.0);
        // The same motion as a matrix for row vectors: the last row carries the shift already
        // doubled, 2 * (1, -2, 0.5) = (2, -4, 1).
        VrnMatType M = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {2, -4, 1, 1}};
        CagdCrvStruct *ByMat = CagdCrvCopy(Crv);
        CagdCrvMatTransform(ByMat, M);
        for (double t : InnerParams(t0, t1, 9)) {
            CagdCrvEvalE3(Crv, t, P);
            CagdCrvEvalE3(Moved, t, Q);
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(Q[c], (P[c] + Tr[c]) * 2.0, 1e-12) << C.Name;
            // P is reused here for the matrix result, while Q still holds the point from
            // CagdCrvTransform; the two routes must agree.
            CagdCrvEvalE3(ByMat, t, P);
            EXPECT_LT(Dist3(P, Q), 1e-12) << C.Name;
        }
        // The check is containment, with a little room for rounding. It does not demand that the
        // box be tight.
        CagdBBoxStruct BB;
        CagdCrvBBox(Crv, &BB);
        for (double t : InnerParams(t0, t1, 30)) {
            CagdCrvEvalE3(Crv, t, P);
            for (int c = 0; c < 3; c++) {
                EXPECT_GE(P[c], BB.Min[c] - 1e-12) << C.Name;
                EXPECT_LE(P[c], BB.Max[c] + 1e-12) << C.Name;
            }
        }
        for (CagdCrvStruct *X : {Crv, Rev, Moved, ByMat})
            CagdCrvFree(X);
    }
}

TEST(CagdStructure, MergesAndCompatibility)
{
    CagdCrvStruct *Circle = FullCircle();
    CagdCrvStruct *Halves = CagdCrvSubdivAtParam(Circle, 1.5);
    ASSERT_NE(Halves, nullptr);
    // The halves are still chained together when passed in. The merge yields a separate curve,
    // since Merged and the Halves list are both freed at the end.
    CagdCrvStruct *Merged = CagdMergeCrvCrv(Halves, Halves->Pnext, 1);
    ASSERT_NE(Merged, nullptr);
    EXPECT_LT(CrvDistance(Circle, Merged), 1e-12);
    /* A jump: full multiplicity keeps both shapes. */
    CagdCrvStruct *A = CurveCases()[1].Make(), *B = CurveCases()[2].Make();
    CagdCrvStruct *J = CagdMergeCrvCrv(A, B, 0);
    ASSERT_NE(J, nullptr);
    double a0, a1, j0, j1;
    CagdCrvDomain(A, &a0, &a1);
    CagdCrvDomain(J, &j0, &j1);
    // Stopping 1e-12 short of the joint stretches the pairing of parameters slightly, so the
    // points differ by about the speed of A times that gap; hence the looser bound of 1e-9. It
    // also needs J to keep A's own parameters.
    EXPECT_LT(PieceDistance(J, j0, a1 - 1e-12, A), 1e-9); /* At the knot itself the right side holds. */
    // B's domain is moved to start where A ends, so the rest of J, from a1 to j1, is B in full.
    EXPECT_LT(PieceDistance(J, a1, j1, B), 1e-12);
    /* Compatibility: same order and knots, shapes kept. */
    CagdCrvStruct *A2 = CagdCrvCopy(A), *B2 = CagdCrvCopy(B);
    // The curves go in by address because a call may put a new record in place of the old one. The
    // originals A and B stay as references for the shapes.
    ASSERT_TRUE(CagdMakeCrvsCompatible(&A2, &B2, 1, 1));
    EXPECT_EQ(A2->Order, B2->Order);
    EXPECT_EQ(A2->Length, B2->Length);
    // Exact equality is intended: knots that differ by a rounding would count as two knots in
    // later work on the pair.
    for (int i = 0; i < A2->Length + A2->Order; i++)
        EXPECT_EQ(A2->KnotVector[i], B2->KnotVector[i]);
    EXPECT_LT(CrvDistance(A, A2), 1e-12);
    EXPECT_LT(CrvDistance(B, B2), 1e-12);
    /* A record in a chain keeps its place; one record is compatible with */
    /* itself and stays.                                                  */
    CagdCrvStruct *Mid = CagdCrvCopy(B), *Last = CagdCrvCopy(A), *Other = CagdCrvCopy(A), *Self = A2;
    // Builds the chain A2, Mid, Last, so that the record to be replaced has a neighbour on both
    // sides.
    A2->Pnext = Mid;
    Mid->Pnext = Last;
    // The address passed is the link inside A2, so the new record lands in the chain and must take
    // over the link to Last. The test does not free Mid afterwards, so disposing of it is up to
    // the call.
    ASSERT_TRUE(CagdMakeCrvsCompatible(&A2->Pnext, &Other, 1, 1));
    EXPECT_NE(A2->Pnext, Mid);
    EXPECT_EQ(A2->Pnext->Pnext, Last);
    EXPECT_LT(CrvDistance(B, A2->Pnext), 1e-12);
    // Both arguments name the same variable. Replacing the record for one side would pull it from
    // under the other, so the pointer must stay as it was.
    ASSERT_TRUE(CagdMakeCrvsCompatible(&A2, &A2, 1, 1));
    EXPECT_EQ(A2, Self);
    CagdCrvFree(Other);
    // Frees the tail and cuts the link, so that A2 is a single record again when the loop at the
    // end frees it.
    CagdCrvFreeList(A2->Pnext);
    A2->Pnext = nullptr;
    /* Points to lines. */
    CagdPtStruct P1{}, P2{};
    P2.Pt[0] = 3.0;
    CagdCrvStruct *L = CagdMergePtPt(&P1, &P2);
    ASSERT_NE(L, nullptr);
    double E[3];
    CagdCrvEvalE3(L, 0.5, E);
    EXPECT_NEAR(E[0], 1.5, 1e-15);
    {
        // Scoped to this block so that it counts the report of this one call.
        ErrorCounter Errs;
        // The same point twice spans no line, so the call reports an error and returns null.
        EXPECT_EQ(CagdMergePtPt(&P1, &P1), nullptr);
        EXPECT_EQ(Errs.Errors(), 1);
    }
    for (CagdCrvStruct *X : {Merged, A, B, J, A2, B2, L, Circle})
        CagdCrvFree(X);
    CagdCrvFreeList(Halves);
}

TEST(CagdStructure, SurfaceOperationsKeepSurfaces)
{
    for (const SrfCase &C : SurfaceCases()) {
        CagdSrfStruct *Srf = C.Make();
        double u0, u1, v0, v1;
        CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
        std::vector<double> U = InnerParams(u0, u1, 3), V = InnerParams(v0, v1, 2);
        CagdSrfStruct *RU = CagdSrfRefineAtParams(Srf, CAGD_CONST_U_DIR, 0, U.data(), 3);
        // A failed first step passes null along instead of calling on with it, so the single check
        // on RV covers both refinements.
        CagdSrfStruct *RV = RU ? CagdSrfRefineAtParams(RU, CAGD_CONST_V_DIR, 0, V.data(), 2) : nullptr;
        ASSERT_NE(RV, nullptr) << C.Name;
        EXPECT_LT(SrfDistance(Srf, RV), 1e-12) << C.Name;
        CagdSrfStruct *Up = CagdSrfDegreeRaiseN(Srf, Srf->UOrder + 1, Srf->VOrder + 2);
        ASSERT_NE(Up, nullptr) << C.Name;
        EXPECT_LT(SrfDistance(Srf, Up), 1e-12) << C.Name;
        CagdSrfStruct *Rev = CagdSrfReverse2(Srf);
        ASSERT_NE(Rev, nullptr);
        double P[3], Q[3];
        CagdSrfEvalE3(Srf, U[1], V[0], P);
        // The parameters trade places: Rev(v, u) = Srf(u, v).
        CagdSrfEvalE3(Rev, V[0], U[1], Q);
        EXPECT_LT(Dist3(P, Q), 1e-13) << C.Name;
        /* Subdivision in V: halves cover [v0, t] and [t, v1]. */
        const double t = 0.5 * (v0 + v1) + 0.01;
        CagdSrfStruct *Halves = CagdSrfSubdivAtParam(Srf, t, CAGD_CONST_V_DIR);
        ASSERT_NE(Halves, nullptr) << C.Name;
        double h0, h1, k0, k1;
        CagdSrfDomain(Halves->Pnext, &h0, &h1, &k0, &k1);
        for (double u : U) {
            CagdSrfEvalE3(Srf, u, t + 0.3 * (v1 - t), P);
            // The second half is addressed through its own domain, so the test holds whether or
            // not the halves keep the original parameters.
            CagdSrfEvalE3(Halves->Pnext, h0 + (u - u0) / (u1 - u0) * (h1 - h0), k0 + 0.3 * (k1 - k0), Q);
            EXPECT_LT(Dist3(P, Q), 1e-12) << C.Name;
        }
        /* Bezier patches of a B-spline surface agree with it. */
        if (Srf->GType == CAGD_SBSPLINE_TYPE) {
            CagdSrfStruct *Patches = CagdCnvrtBsp2BzrSrf(Srf);
            ASSERT_NE(Patches, nullptr) << C.Name;
            CagdSrfStruct *First = Patches;
            /* The first patch spans the first U and V spans. */
            CagdSrfStruct *Open = CagdCnvrtBsp2OpenSrf(Srf);
            // With open ends the first UOrder knots equal u0, so index UOrder is the earliest that
            // can differ: for order 3 and knots 0 0 0 1 2 2 2 it gives 1. The loops step over
            // further copies of the start value, which would be empty spans.
            double ub = Open->UKnotVector[Open->UOrder], vb = Open->VKnotVector[Open->VOrder];
            for (int c = Open->UOrder; ub == u0; c++)
                ub = Open->UKnotVector[c];
            for (int c = Open->VOrder; vb == v0; c++)
                vb = Open->VKnotVector[c];
            CagdSrfEvalE3(Srf, u0 + 0.4 * (ub - u0), v0 + 0.7 * (vb - v0), P);
            // A Bezier patch runs over [0, 1], so 40% and 70% of the first spans become 0.4 and
            // 0.7.
            CagdSrfEvalE3(First, 0.4, 0.7, Q);
            EXPECT_LT(Dist3(P, Q), 1e-12) << C.Name;
            CagdSrfFree(Open);
            CagdSrfFreeList(Patches);
        }
        /* Moebius in U keeps the image. */
        CagdSrfStruct *M = CagdSrfMoebiusTransform(Srf, 2.0, CAGD_CONST_U_DIR);
        ASSERT_NE(M, nullptr) << C.Name;
        for (double s : {0.1, 0.5, 0.8}) {
            // The curve formula with c = 2: s = 0.5 maps to 1 / 1.5 = 0.667.
            const double tt = 2.0 * s / (1.0 - s + 2.0 * s);
            CagdSrfEvalE3(M, u0 + s * (u1 - u0), V[1], P);
            CagdSrfEvalE3(Srf, u0 + tt * (u1 - u0), V[1], Q);
            EXPECT_LT(Dist3(P, Q), 1e-11) << C.Name;
        }
        /* Derivative surfaces match the evaluated partials. */
        for (CagdSrfDirType Dir : {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR}) {
            CagdSrfStruct *Dv = CagdSrfDerive(Srf, Dir);
            ASSERT_NE(Dv, nullptr) << C.Name;
            double D[3][3];
            for (double u : U)
                for (double v : V) {
                    CagdSrfEvalDerivsE3(Srf, u, v, 1, D);
                    CagdSrfEvalE3(Dv, u, v, P);
                    // D holds the position first, then the partial in U, then the one in V, so the
                    // direction selects entry 1 or 2.
                    EXPECT_LT(Dist3(P, D[Dir == CAGD_CONST_U_DIR ? 1 : 2]), 1e-10) << C.Name << " dir " << Dir;
                }
            CagdSrfFree(Dv);
        }
        if (!CAGD_IS_RATIONAL_PT(Srf->PType)) {
            CagdSrfStruct *Iu = CagdSrfIntegrate(Srf, CAGD_CONST_U_DIR);
            CagdSrfStruct *DIu = Iu ? CagdSrfDerive(Iu, CAGD_CONST_U_DIR) : nullptr;
            ASSERT_NE(DIu, nullptr) << C.Name;
            EXPECT_LT(SrfDistance(Srf, DIu, 12), 1e-11) << C.Name;
            CagdSrfFree(Iu);
            CagdSrfFree(DIu);
        }
        /* Boundary curves run along the surface edges. */
        CagdCrvStruct *B[4];
        ASSERT_TRUE(CagdBndryCrvsFromSrf(Srf, B));
        // Entry 1 is the edge at u1, and it keeps the surface's V parameters.
        CagdCrvEvalE3(B[1], V[0], P);
        CagdSrfEvalE3(Srf, u1, V[0], Q);
        EXPECT_LT(Dist3(P, Q), 1e-12) << C.Name;
        for (CagdCrvStruct *X : B)
            CagdCrvFree(X);
        for (CagdSrfStruct *X : {Srf, RU, RV, Up, Rev, M})
            CagdSrfFree(X);
        CagdSrfFreeList(Halves);
    }
}

// Products of knot differences leave the range of a double at these widths: 1e-200 squared
// underflows to zero and 1e200 squared overflows. An absolute tolerance would also merge all knots
// at 1e-300. Ratios of differences avoid both.
TEST(CagdStructure, DegreeChangesHoldOnDomainsOfAnyWidth)
{
    /* Raising is exact and reducing a raised curve gives it back, on     */
    /* [0, w] for any width w the doubles hold.                           */
    for (double w : {1e-300, 1e-200, 1e-12, 1.0, 1e12, 1e200}) {
        SCOPED_TRACE(::testing::Message() << "width " << w);
        CagdCrvStruct *Crv = BspCrvNew(6, 4, CAGD_PT_E2_TYPE);
        const double KV[10] = {0, 0, 0, 0, 0.3, 0.7, 1, 1, 1, 1};
        // Equal entries are scaled by the same factor and stay exactly equal, so the
        // multiplicities survive.
        for (int i = 0; i < 10; i++)
            Crv->KnotVector[i] = KV[i] * w;
        for (int i = 0; i < 6; i++) {
            Crv->Points[1][i] = i;
            Crv->Points[2][i] = std::sin(1.3 * i);
        }
        CagdCrvStruct *Up = CagdCrvDegreeRaiseN(Crv, 5);
        ASSERT_NE(Up, nullptr);
        CagdCrvStruct *Down = CagdCrvDegreeReduce(Up);
        ASSERT_NE(Down, nullptr);
        EXPECT_EQ(Down->Order, 4);
        // The control points do not depend on w, so one bound serves all widths.
        EXPECT_LT(CrvDistance(Crv, Up), 1e-12);
        EXPECT_LT(CrvDistance(Crv, Down), 1e-10);
        CagdCrvFree(Down);
        CagdCrvFree(Up);
        CagdCrvFree(Crv);
    }
}
