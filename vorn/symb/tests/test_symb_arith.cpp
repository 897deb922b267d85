/* Symbolic sums, differences, products, dot and cross products of curves */
/* and surfaces against the point-wise results, and basis inner products  */
/* against their integrals.                                                */
#include <gtest/gtest.h>

#include "symb_test_shapes.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

using namespace symb_test;

namespace {

// Applies each symbolic operator to curves and surfaces and compares the result, at sampled
// parameters, with the same operation done on evaluated points. Tables pair a library function
// with the function giving the expected point, and nested loops run them over ordered pairs of
// operands, so that types, orders and knot vectors get mixed. Further tests fix the orders, knots
// and point types of results, the error codes of refused calls, and inner products known in closed
// form. Error handlers and the multiplication method are global settings, so a test that changes
// one saves the old value and puts it back.
struct CrvCase {
    const char *Name;
    CagdGeomType G;
    CagdPointType PT;
    int Order;
    std::vector<double> Interior;
};

// The table mixes Bezier, power and B-spline forms with plain and rational points. Interior lists
// just the knots inside the domain; the double knot 0.6 leaves a cubic C1 there.
const CrvCase CrvCases[] = {
    {"bezier cubic E3", CAGD_CBEZIER_TYPE, CAGD_PT_E3_TYPE, 4, {}},
    {"power quadratic E2", CAGD_CPOWER_TYPE, CAGD_PT_E2_TYPE, 3, {}},
    {"bspline quadratic E3", CAGD_CBSPLINE_TYPE, CAGD_PT_E3_TYPE, 3, {0.3, 0.7}},
    {"rational bspline P3", CAGD_CBSPLINE_TYPE, CAGD_PT_P3_TYPE, 3, {0.5}},
    {"bspline cubic E2, double knot", CAGD_CBSPLINE_TYPE, CAGD_PT_E2_TYPE, 4, {0.25, 0.6, 0.6}},
    {"rational bezier P2", CAGD_CBEZIER_TYPE, CAGD_PT_P2_TYPE, 3, {}},
};

/* The point-wise results of the five operations. */
Vec3 Sum(const Vec3 &a, const Vec3 &b)
{
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
Vec3 Diff(const Vec3 &a, const Vec3 &b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Vec3 Prod(const Vec3 &a, const Vec3 &b)
{
    return {a[0] * b[0], a[1] * b[1], a[2] * b[2]};
}
// The scalar goes into x with zeros behind it, so that a result with one coordinate can be
// compared as a Vec3 like the others.
Vec3 DotVec(const Vec3 &a, const Vec3 &b)
{
    return {Dot(a, b), 0, 0};
}

} // namespace

TEST(SymbArith, CurvePairsMatchThePointwiseResults)
{
    struct Op {
        const char *Name;
        CagdCrvStruct *(*F)(const CagdCrvStruct *, const CagdCrvStruct *);
        Vec3 (*Want)(const Vec3 &, const Vec3 &);
    } Ops[] = {
        {"add", SymbCrvAdd, Sum},        {"sub", SymbCrvSub, Diff},          {"mult", SymbCrvMult, Prod},
        {"dot", SymbCrvDotProd, DotVec}, {"cross", SymbCrvCrossProd, Cross},
    };
    // All 6 x 6 ordered pairs are run, since the difference and the cross product depend on the
    // order of their operands.
    for (size_t i = 0; i < std::size(CrvCases); i++)
        for (size_t j = 0; j < std::size(CrvCases); j++) {
            const CrvCase &A = CrvCases[i], &B = CrvCases[j];
            // The last arguments never coincide: 1.0 + i is a whole number and 2.5 + j is not. So
            // even with i = j the two calls differ.
            CagdCrvStruct *a = MakeCrv(A.G, A.PT, A.Order, A.Interior, 1.0 + i),
                          *b = MakeCrv(B.G, B.PT, B.Order, B.Interior, 2.5 + j);
            for (const Op &o : Ops) {
                CagdCrvStruct *r = o.F(a, b);
                const std::string What = std::string(o.Name) + ": " + A.Name + " with " + B.Name;
                ExpectCrvIs(
                    r, [&](double t) { return o.Want(CrvAt(a, t), CrvAt(b, t)); }, 1e-12, What);
                // A null result has no type to inspect; skipping it lets the remaining pairs run.
                if (r != nullptr) {
                    // The result must be rational exactly when at least one operand is. The != 0
                    // turns the macro's value into a bool before the comparison.
                    EXPECT_EQ(CAGD_IS_RATIONAL_PT(r->PType) != 0,
                              CAGD_IS_RATIONAL_PT(A.PT) || CAGD_IS_RATIONAL_PT(B.PT))
                        << What;
                    // A single B-spline operand makes the result a B-spline. Otherwise it has to
                    // be Bezier, even for two power basis curves.
                    EXPECT_EQ(r->GType == CAGD_CBEZIER_TYPE, A.G != CAGD_CBSPLINE_TYPE && B.G != CAGD_CBSPLINE_TYPE)
                        << What;
                }
                CagdCrvFree(r);
            }
            CagdCrvFree(a);
            CagdCrvFree(b);
        }
}

TEST(SymbArith, ProductOrdersKnotsAndScalarFactors)
{
    /* T(t) = t as a Bezier line: T T has order 3 and is t^2. */
    CagdCrvStruct *T = BzrCrvNew(2, CAGD_PT_E1_TYPE);
    T->Points[1][0] = 0.0;
    T->Points[1][1] = 1.0;
    CagdCrvStruct *TT = SymbCrvMult(T, T);
    ASSERT_NE(TT, nullptr);
    // Degrees add up, so the order is 2 + 2 - 1 = 3.
    EXPECT_EQ(TT->Order, 3);
    ExpectCrvIs(
        TT,
        [](double t) {
            return Vec3{t * t, 0, 0};
        },
        1e-14, "t^2");

    /* A scalar factor scales every coordinate of the other. */
    CagdCrvStruct *C = MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_P3_TYPE, 3, {0.4}, 0.3);
    // The scalar curve is tried on either side, as either operand may be the one spread over the
    // other's coordinates.
    CagdCrvStruct *TC = SymbCrvMult(T, C), *CT = SymbCrvMult(C, T);
    for (CagdCrvStruct *r : {TC, CT})
        ExpectCrvIs(
            r,
            [&](double t) {
                Vec3 p = CrvAt(C, t);
                return Vec3{t * p[0], t * p[1], t * p[2]};
            },
            1e-12, "scalar times rational");

    /* Products of C0 pieces join C0: a quadratic B-spline with knot 0.4   */
    /* squared is of order 5 with a knot of multiplicity 4 there.          */
    CagdCrvStruct *Q = MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_E2_TYPE, 3, {0.4}, 0.8);
    CagdCrvStruct *QQ = SymbCrvMult(Q, Q);
    ASSERT_NE(QQ, nullptr);
    EXPECT_EQ(QQ->Order, 5);
    // Length + Order is the full knot count, so the whole vector is searched. Multiplicity 4 at
    // degree 4 is the form in which two Bezier pieces share just their joint point.
    EXPECT_EQ(BspKnotFindMult(QQ->KnotVector, QQ->Length + QQ->Order, 0.4), 4);

    /* The dot product with a vector, either way. */
    const CagdVType V = {1.0, -2.0, 0.5};
    CagdCrvStruct *CV = SymbCrvVecDotProd(C, V);
    ExpectCrvIs(
        CV,
        [&](double t) {
            return Vec3{Dot(CrvAt(C, t), {V[0], V[1], V[2]}), 0, 0};
        },
        1e-12, "C . V");
    // C is rational, so the one-coordinate result still has to carry a weight: P1 and not E1.
    EXPECT_EQ(CV->PType, CAGD_PT_P1_TYPE);
    for (CagdCrvStruct *c : {T, TT, C, TC, CT, Q, QQ, CV})
        CagdCrvFree(c);
}

TEST(SymbArith, PeriodicCurvesAreUnwrapped)
{
    CagdCrvStruct *P = BspPeriodicCrvNew(5, 3, true, CAGD_PT_P2_TYPE);
    // A periodic curve of order 3 repeats its first 2 points at the end, so the knots are made for
    // 5 + 2 = 7 points.
    BspKnotUniformPeriodic(5 + 2, 3, P->KnotVector);
    for (int i = 0; i < 5; i++) {
        P->Points[0][i] = 1.0 + 0.2 * i;
        // The coordinates are stored multiplied by the weights, which run from 1.0 to 1.8.
        // Dividing them out puts the points on the unit circle, and five steps of 1.2566 make
        // almost a full turn.
        P->Points[1][i] = P->Points[0][i] * std::cos(1.2566 * i);
        P->Points[2][i] = P->Points[0][i] * std::sin(1.2566 * i);
    }
    CagdCrvStruct *PP = SymbCrvMult(P, P), *K = SymbCrv3DCurvatureNormal(P);
    ExpectCrvIs(
        PP, [&](double t) { return Prod(CrvAt(P, t), CrvAt(P, t)); }, 1e-12, "periodic square");
    // The curvature normal is only required to exist; its values are not compared here.
    ASSERT_NE(K, nullptr);
    for (CagdCrvStruct *c : {P, PP, K})
        CagdCrvFree(c);
}

TEST(SymbArith, SurfacePairsMatchThePointwiseResults)
{
    CagdSrfStruct *Srfs[] = {
        MakeSrf(CAGD_SBEZIER_TYPE, CAGD_PT_E3_TYPE, 3, 3, {}, {}, 0.4),
        MakeSrf(CAGD_SBSPLINE_TYPE, CAGD_PT_E3_TYPE, 4, 3, {0.3, 0.6}, {0.5}, 1.1),
        MakeSrf(CAGD_SBSPLINE_TYPE, CAGD_PT_P3_TYPE, 3, 2, {0.45}, {0.2, 0.7}, 2.3),
        MakeSrf(CAGD_SBSPLINE_TYPE, CAGD_PT_E2_TYPE, 2, 3, {0.5}, {}, 0.9),
    };
    struct Op {
        const char *Name;
        CagdSrfStruct *(*F)(const CagdSrfStruct *, const CagdSrfStruct *);
        Vec3 (*Want)(const Vec3 &, const Vec3 &);
    } Ops[] = {
        {"add", SymbSrfAdd, Sum},        {"sub", SymbSrfSub, Diff},          {"mult", SymbSrfMult, Prod},
        {"dot", SymbSrfDotProd, DotVec}, {"cross", SymbSrfCrossProd, Cross},
    };
    // Each surface also meets itself, which gives 16 ordered pairs for each of the five operators.
    for (size_t i = 0; i < std::size(Srfs); i++)
        for (size_t j = 0; j < std::size(Srfs); j++)
            for (const Op &o : Ops) {
                CagdSrfStruct *r = o.F(Srfs[i], Srfs[j]);
                ExpectSrfIs(
                    r, [&](double u, double v) { return o.Want(SrfAt(Srfs[i], u, v), SrfAt(Srfs[j], u, v)); }, 1e-12,
                    std::string(o.Name) + " " + std::to_string(i) + " " + std::to_string(j));
                CagdSrfFree(r);
            }
    const CagdVType V = {0.5, 1.0, -1.0};
    // Srfs[2] is the rational surface of the table, so the weights take part in this product.
    CagdSrfStruct *SV = SymbSrfVecDotProd(Srfs[2], V);
    ExpectSrfIs(
        SV,
        [&](double u, double v) {
            return Vec3{Dot(SrfAt(Srfs[2], u, v), {V[0], V[1], V[2]}), 0, 0};
        },
        1e-12, "S . V");
    CagdSrfFree(SV);
    for (CagdSrfStruct *s : Srfs)
        CagdSrfFree(s);
}

TEST(SymbArith, RefusalsAreReportedAndGiveNothing)
{
    int Last = -1;
    // The setter returns the handler it replaces, so passing null first fetches the old one before
    // the recording handler goes in.
    auto Old = SymbSetFatalErrorFunc(nullptr);
    // The handler is a plain function pointer, so its lambda cannot capture Last. A static pointer
    // can be used without capture, and it must point to Last before the handler is installed.
    static int *Code;
    Code = &Last;
    SymbSetFatalErrorFunc([](int c) { *Code = c; });
    CagdCrvStruct *A = MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_E2_TYPE, 3, {0.5}, 0.1);
    CagdCrvStruct *B = MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_E2_TYPE, 3, {0.5}, 0.2);
    // B now runs over [0, 2] while A keeps its own domain, so no common parameter range is left
    // for the sum.
    CagdCrvSetDomain(B, 0.0, 2.0);
    EXPECT_EQ(SymbCrvAdd(A, B), nullptr);
    EXPECT_EQ(Last, LIB_ERR_INCOMPATIBLE);
    /* Zero weights everywhere: the kernel's validity check refuses it. */
    CagdCrvStruct *Z = MakeCrv(CAGD_CBEZIER_TYPE, CAGD_PT_P2_TYPE, 3, {}, 0.3);
    for (int i = 0; i < 3; i++)
        Z->Points[0][i] = 0.0;
    // The kernel reports through a handler of its own, separate from the symb one, so it has to be
    // silenced as well.
    auto OldCagd = CagdSetFatalErrorFunc([](int) {});
    EXPECT_EQ(SymbCrvMult(Z, Z), nullptr);
    EXPECT_EQ(SymbCrvAdd(A, nullptr), nullptr);
    CagdSetFatalErrorFunc(OldCagd);
    /* Orders past the kernel's limit. */
    CagdCrvStruct *High = MakeCrv(CAGD_CBEZIER_TYPE, CAGD_PT_E1_TYPE, 40, {}, 0.4);
    // Clears the code left by earlier refusals, so that the check below sees what this call
    // reports. The product would be of order 40 + 40 - 1 = 79.
    Last = -1;
    EXPECT_EQ(SymbCrvMult(High, High), nullptr);
    EXPECT_EQ(Last, LIB_ERR_WRONG_ORDER);
    // Has to happen before the test returns, as Code points to a local variable that ends with it.
    SymbSetFatalErrorFunc(Old);
    for (CagdCrvStruct *c : {A, B, Z, High})
        CagdCrvFree(c);
}

TEST(SymbArith, MultiplicationMethodNeverChangesTheGeometry)
{
    CagdCrvStruct *A = MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_P3_TYPE, 3, {0.3}, 0.5),
                  *B = MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_E3_TYPE, 4, {0.6}, 0.9);
    // The call returns the previous method, which is restored once both products are made so that
    // later tests are not affected.
    const int Old = BspMultComputationMethod(0);
    CagdCrvStruct *R0 = SymbCrvMult(A, B);
    BspMultComputationMethod(2);
    CagdCrvStruct *R2 = SymbCrvMult(A, B);
    BspMultComputationMethod(Old);
    // With a tolerance of 0 the two results must agree exactly, not just to rounding.
    EXPECT_TRUE(CagdCrvsSame(R0, R2, 0.0));
    for (CagdCrvStruct *c : {A, B, R0, R2})
        CagdCrvFree(c);
}

TEST(SymbArith, BasisInnerProductsIntegrateOverTheKnots)
{
    /* Hats on 0 0 1 2 3 3: N1 on [0, 2], N2 on [1, 3]. */
    const CagdRType Hats[] = {0, 0, 1, 2, 3, 3};
    CagdCrvStruct *C1, *C2;
    // Six knots at order 2 give 6 - 2 = 4 functions, numbered 0 to 3. The two prepared curves then
    // serve every pair of indices and are freed by the caller.
    SymbBspBasisInnerProdPrep(Hats, 6, 2, 2, &C1, &C2);
    ASSERT_NE(C1, nullptr);
    // Each side of a hat contributes the integral of t^2 over a unit span, 1/3. N1 has two sides,
    // N0 one; N1 and N2 overlap on [1, 2] alone, where t (1 - t) integrates to 1/6; N0 and N3
    // never overlap.
    EXPECT_NEAR(SymbBspBasisInnerProd(1, 1, C1, C2), 2.0 / 3.0, 1e-12);
    EXPECT_NEAR(SymbBspBasisInnerProd(1, 2, C1, C2), 1.0 / 6.0, 1e-12);
    EXPECT_NEAR(SymbBspBasisInnerProd(0, 0, C1, C2), 1.0 / 3.0, 1e-12);
    EXPECT_NEAR(SymbBspBasisInnerProd(0, 3, C1, C2), 0.0, 1e-15);
    CagdCrvFree(C1);
    CagdCrvFree(C2);

    /* Mixed orders on a non-uniform vector: the basis of order 3 sums to  */
    /* one, so the products with N_i of order 4 sum to its integral        */
    /* (t_(i+4) - t_i) / 4.                                                */
    const CagdRType KV[] = {0, 0, 0, 0, 0.2, 0.5, 0.55, 1, 1, 1, 1};
    SymbBspBasisInnerProdPrep(KV, 11, 4, 3, &C1, &C2);
    ASSERT_NE(C1, nullptr);
    // 11 knots less order 4 leave 7 functions, which keeps KV[i + 4] below within the vector.
    ASSERT_EQ(C1->Length, 7);
    for (int i = 0; i < 7; i++) {
        double Sum = 0.0;
        for (int j = 0; j < C2->Length; j++)
            Sum += SymbBspBasisInnerProd(i, j, C1, C2);
        // For i = 0 this is (0.2 - 0) / 4 = 0.05, and for i = 4 it is (1 - 0.2) / 4 = 0.2.
        EXPECT_NEAR(Sum, (KV[i + 4] - KV[i]) / 4.0, 1e-13) << i;
    }
    CagdCrvFree(C1);
    CagdCrvFree(C2);

    auto Old = SymbSetFatalErrorFunc([](int) {});
    // Order 12 needs at least 13 knots for one function, and there are 11. C1 and C2 still hold
    // the freed pointers here, so the null checks show that a refused call overwrites both.
    SymbBspBasisInnerProdPrep(KV, 11, 12, 3, &C1, &C2);
    EXPECT_EQ(C1, nullptr);
    EXPECT_EQ(C2, nullptr);
    EXPECT_EQ(SymbBspBasisInnerProd(0, 0, nullptr, nullptr), 0.0);
    SymbSetFatalErrorFunc(Old);
}
