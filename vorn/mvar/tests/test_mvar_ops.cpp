/* Multivariate operations against closed forms: a trivariate polynomial
 * F(u, v, w) with two coordinates, built in the power basis and given
 * interior knots by refinement, must keep its values through every
 * structural operation; derivatives, sums, products and compositions must
 * equal the polynomials of calculus at random points. */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_coerce.h"
#include "vorn/ip_obj.h"
#include "vorn/vrn_base.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

#include "mvar_test_samples.h"

namespace {

// Checks multivariate operations by evaluating their results at sample points and comparing them
// with values computed directly. Coef feeds both F, which sums the powers, and PowerF, which
// stores the same numbers as a mesh, so the two describe one polynomial. SplineF refines that
// mesh, and most tests pass its result to the operation under test, then read the outcome through
// At. MVPtr owns the multivariates and frees a whole Pnext list at once, so a second piece hanging
// from a first needs no owner of its own. The periodic coercion test stands apart: it compares two
// evaluators and frees its objects by hand.
struct MVDel {
    void operator()(MvarMVStruct *MV) const { MvarMVFreeList(MV); }
};
using MVPtr = std::unique_ptr<MvarMVStruct, MVDel>;

/* Orders 3, 2, 4: F_c = sum a_c(i, j, k) u^i v^j w^k. */
const int Ord[3] = {3, 2, 4};
// The phase c makes the two coordinates different polynomials, so a mix-up of coordinates shows.
// Values stay within [-1, 1], which keeps the absolute tolerances of the tests meaningful.
double Coef(int c, int i, int j, int k)
{
    return std::sin(1.3 * i + 0.7 * j + 0.4 * k + c);
}
// Du is the order of differentiation in u alone; v and w are never differentiated. Terms with i <
// Du vanish, so the inner loop starts at Du, which also keeps the exponent i - Du from going
// negative.
double F(int c, const double *t, int Du = 0)
{
    double Sum = 0.0;
    for (int k = 0; k < Ord[2]; k++)
        for (int j = 0; j < Ord[1]; j++)
            for (int i = Du; i < Ord[0]; i++) {
                // The factor i (i - 1) ... left by Du differentiations: i = 2 with Du = 1 gives 2,
                // and Du = 0 leaves 1.
                double f = 1.0;
                for (int q = 0; q < Du; q++)
                    f *= i - q;
                // std::pow(0, 0) is 1, so constant terms survive at a parameter of 0.
                Sum += f * Coef(c, i, j, k) * std::pow(t[0], i - Du) * std::pow(t[1], j) * std::pow(t[2], k);
            }
    return Sum;
}

// The caller owns the result. Coordinates are stored from Points[1] on, since Points[0] is the
// place of the weight in rational types.
MvarMVStruct *PowerF()
{
    MvarMVStruct *MV = MvarMVNew(3, MVAR_POWER_TYPE, CAGD_PT_E2_TYPE, Ord);
    for (int k = 0; k < Ord[2]; k++)
        for (int j = 0; j < Ord[1]; j++)
            for (int i = 0; i < Ord[0]; i++) {
                // The mesh index comes from the library, so this code does not depend on which
                // direction runs fastest.
                const int Idx[3] = {i, j, k};
                for (int c = 1; c <= 2; c++)
                    MV->Points[c][MvarGetPointsMeshIndices(MV, Idx)] = Coef(c, i, j, k);
            }
    return MV;
}

/* F as a B-spline with interior knots in every direction. */
MvarMVStruct *SplineF()
{
    MVPtr Cur(PowerF());
    const double Knots[2] = {0.3, 0.7};
    // The refined copy is made from Cur before reset frees the old one, so each pass works on the
    // result of the previous direction.
    for (int d = 0; d < 3; d++)
        Cur.reset(MvarMVRefineAtParams(Cur.get(), d, false, Knots, 2));
    return Cur.release();
}

std::vector<std::vector<double>> Samples(int Dim, int n = 100)
{
    return MvarTestSamples(Dim, n);
}

/* The Euclidean coordinate c of MV at t. */
double At(const MvarMVStruct *MV, const std::vector<double> &t, int c)
{
    CagdRType R[CAGD_MAX_PT_SIZE];
    // An ASSERT macro cannot be used in a function that returns a value, so a failed evaluation is
    // recorded here and the test goes on.
    EXPECT_NE(MvarMVEvalToData(MV, t.data(), R), nullptr);
    return CAGD_IS_RATIONAL_PT(MV->PType) ? R[c] / R[0] : R[c];
}

TEST(MvarOps, EvaluationAndRefinementGiveThePolynomial)
{
    MVPtr P(PowerF()), S(SplineF());
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->GType, MVAR_BSPLINE_TYPE);
    // Two inserted knots add two control points per direction: orders 3, 2, 4 become lengths 5, 4,
    // 6.
    for (int d = 0; d < 3; d++)
        EXPECT_EQ(S->Lengths[d], Ord[d] + 2);
    for (const auto &t : Samples(3))
        for (int c = 1; c <= 2; c++) {
            EXPECT_NEAR(At(P.get(), t, c), F(c, t.data()), 1e-12);
            EXPECT_NEAR(At(S.get(), t, c), F(c, t.data()), 1e-12);
        }
}

/* Every structural operation, and how a point of its result maps back to */
/* a point of F (NULL map: the result is compared as given).               */
TEST(MvarOps, StructuralOperationsKeepEveryValue)
{
    MVPtr S(SplineF());
    using Back = std::function<std::vector<double>(const std::vector<double> &)>;
    const Back Same = [](const std::vector<double> &t) { return t; };
    const int Raised[3] = {5, 3, 4};
    // Lo and Hi pick the ends that the extension further down moves: the high end of u by 0.2 and
    // the low end of v by 0.25. The w direction stays as it is.
    const CagdBType Lo[3] = {0, 1, 0}, Hi[3] = {1, 0, 0};
    const double Amount[3] = {0.2, 0.25, 0.0};
    // The operations run while the table is being filled, so every Result exists before the first
    // check. Map takes parameters scaled to [0, 1] and returns the point of F that the result must
    // reproduce there.
    struct Case {
        const char *Name;
        MvarMVStruct *Result;
        int Dim;
        Back Map;
    } Cases[] = {
        {"first half", MvarMVSubdivAtParam(S.get(), 0.4, 1), 3,
         [](auto t) {
             // The first half covers v in [0, 0.4], so a unit parameter of 0.5 stands for v = 0.2.
             return std::vector{t[0], 0.4 * t[1], t[2]};
         }},
        {"region", MvarMVRegionFromMV(S.get(), 0.8, 0.1, 2), 3,
         [](auto t) {
             // The bounds are passed as 0.8, 0.1, larger first, yet the region must still run
             // upward: unit 0 is w = 0.1 and unit 1 is w = 0.8.
             return std::vector{t[0], t[1], 0.1 + 0.7 * t[2]};
         }},
        {"raise", MvarMVDegreeRaiseN(S.get(), Raised), 3, Same},
        {"reverse dir", MvarMVReverseDir(S.get(), 0), 3,
         [](auto t) {
             return std::vector{1 - t[0], t[1], t[2]};
         }},
        {"swap", MvarMVReverse(S.get(), 0, 2), 3,
         [](auto t) {
             return std::vector{t[2], t[1], t[0]};
         }},
        {"promote", MvarPromoteMVToMV(S.get(), 1), 4,
         [](auto t) {
             // The new direction sits at index 1 and must not affect the value, so t[1] is ignored
             // and v and w are read from t[2] and t[3].
             return std::vector{t[0], t[2], t[3]};
         }},
        {"promote2", MvarPromoteMVToMV2(S.get(), 5, 2), 5,
         [](auto t) {
             // The old directions start at index 2 of five; the two before them are new and have
             // no influence.
             return std::vector{t[2], t[3], t[4]};
         }},
        {"from mv", MvarMVFromMV(S.get(), 0.35, 1), 2,
         [](auto t) {
             // Fixing v drops that direction, so the second parameter of the result is w.
             return std::vector{t[0], 0.35, t[1]};
         }},
        {"power from mv", MvarMVFromMV(MVPtr(PowerF()).get(), 0.6, 2), 2,
         [](auto t) {
             return std::vector{t[0], t[1], 0.6};
         }},
        {"bsp", MvarCnvrtBzr2BspMV(MVPtr(PowerF()).get()), 3, Same},
    };
    for (auto &c : Cases) {
        // R takes over the result and frees its whole list, including the second half that the
        // subdivision returns.
        MVPtr R(c.Result);
        ASSERT_NE(R, nullptr) << c.Name;
        ASSERT_EQ(R->Dim, c.Dim) << c.Name;
        CagdRType Min[MVAR_MAX_DIM], Max[MVAR_MAX_DIM];
        ASSERT_TRUE(MvarMVDomain(R.get(), Min, Max, -1));
        // The sample is copied because the next loop overwrites it with parameters in the result's
        // own domain.
        for (auto t : Samples(c.Dim)) {
            for (int d = 0; d < c.Dim; d++)
                t[d] = Min[d] + t[d] * (Max[d] - Min[d]);
            /* Results over sub-domains map unit parameters; others are read */
            /* in their own domain, which is [0, 1] here.                     */
            std::vector<double> Unit(t);
            for (int d = 0; d < c.Dim; d++)
                Unit[d] = (t[d] - Min[d]) / (Max[d] - Min[d]);
            const std::vector<double> Src = c.Map(Unit);
            for (int k = 1; k <= 2; k++)
                ASSERT_NEAR(At(R.get(), t, k), F(k, Src.data()), 1e-12) << c.Name;
        }
    }
    /* The second half of a subdivision follows the first. */
    MVPtr Halves(MvarMVSubdivAtParam(S.get(), 0.4, 1));
    ASSERT_NE(Halves->Pnext, nullptr);
    for (const auto &t : Samples(3)) {
        // The second half keeps its own range [0.4, 1] in v, so a sample of 0.5 is evaluated at
        // 0.7.
        const std::vector<double> In = {t[0], 0.4 + 0.6 * t[1], t[2]};
        EXPECT_NEAR(At(Halves->Pnext, In, 1), F(1, In.data()), 1e-12);
    }
    /* Merging the halves back, and a layer of the mesh. */
    MVPtr Merged(MvarMergeMVMV(Halves.get(), Halves->Pnext, 1, false));
    ASSERT_NE(Merged, nullptr);
    // Unit samples are used unscaled, so the merged result must again span [0, 1] in v and keep
    // the original parametrization across the seam at 0.4.
    for (const auto &t : Samples(3))
        EXPECT_NEAR(At(Merged.get(), t, 2), F(2, t.data()), 1e-12);
    MVPtr Layer(MvarMVFromMesh(S.get(), 0, 2)); /* w = 0: the first layer interpolates. */
    ASSERT_NE(Layer, nullptr);
    for (const auto &t : Samples(2)) {
        const double In[3] = {t[0], t[1], 0.0};
        EXPECT_NEAR(At(Layer.get(), t, 1), F(1, In), 1e-12);
    }
    /* Extension continues the end pieces: F itself past [0, 1]. */
    MVPtr Ext(MvarMVExtension(S.get(), Lo, Hi, Amount));
    ASSERT_NE(Ext, nullptr);
    CagdRType Min[3], Max[3];
    MvarMVDomain(Ext.get(), Min, Max, -1);
    EXPECT_NEAR(Max[0], 1.2, 1e-14);
    EXPECT_NEAR(Min[1], -0.25, 1e-14);
    for (const auto &t : Samples(3)) {
        // Stretches the samples over the extended box: 0.5 becomes u = 0.6 and v = 0.375, so
        // points both inside and outside the old domain are tried.
        const std::vector<double> In = {1.2 * t[0], -0.25 + 1.25 * t[1], t[2]};
        EXPECT_NEAR(At(Ext.get(), In, 1), F(1, In.data()), 1e-11);
    }
}

TEST(MvarOps, DerivativesAreThoseOfCalculus)
{
    MVPtr S(SplineF());
    MVPtr D(MvarMVDerive(S.get(), 0));
    ASSERT_NE(D, nullptr);
    // Differentiating lowers the order in u from 3 to 2.
    EXPECT_EQ(D->Orders[0], Ord[0] - 1);
    for (const auto &t : Samples(3))
        EXPECT_NEAR(At(D.get(), t, 1), F(1, t.data(), 1), 1e-11);
    /* A rational bivariate: G = (u v) / (1 + u^2 v), so G_u = v (1 - u^2 v) / (1 + u^2 v)^2. */
    const int Len[2] = {3, 2};
    MVPtr R(MvarMVNew(2, MVAR_POWER_TYPE, CAGD_PT_P1_TYPE, Len));
    // Clears the 3 * 2 = 6 coefficients of both weight and numerator, so that just the three terms
    // set below remain.
    for (int p = 0; p < 6; p++)
        R->Points[0][p] = R->Points[1][p] = 0.0;
    R->Points[0][0] = 1.0; /* 1 */
    // The index is i + 3 j, with three powers of u per power of v: u^2 v lands at 5 and u v at 4.
    R->Points[0][2 + 3] = 1.0; /* u^2 v */
    R->Points[1][1 + 3] = 1.0; /* u v */
    MVPtr RD(MvarMVDerive(R.get(), 0));
    ASSERT_NE(RD, nullptr);
    for (const auto &t : Samples(2)) {
        const double u = t[0], v = t[1], w = 1 + u * u * v;
        // At divides by the weight of the derivative, so the quotient rule is checked on the
        // projected value. At u = v = 0.5, w is 1.125 and the expected value about 0.3457.
        EXPECT_NEAR(At(RD.get(), t, 1), v * (1 - u * u * v) / (w * w), 1e-12);
    }
}

TEST(MvarOps, AlgebraEqualsPointwiseResults)
{
    MVPtr S(SplineF());
    /* Another operand with other knots: H = (1 + u w, v - w^2, u v w). */
    const int Len[3] = {2, 2, 3};
    MVPtr H(MvarMVNew(3, MVAR_POWER_TYPE, CAGD_PT_E3_TYPE, Len));
    for (int c = 1; c <= 3; c++)
        for (int p = 0; p < 12; p++)
            H->Points[c][p] = 0.0;
    auto Set = [&](int c, int i, int j, int k, double a) {
        const int Idx[3] = {i, j, k};
        H->Points[c][MvarGetPointsMeshIndices(H.get(), Idx)] = a;
    };
    // Each call sets one term; Set(2, 0, 0, 2, -1), for example, puts -w^2 into the second
    // coordinate.
    Set(1, 0, 0, 0, 1), Set(1, 1, 0, 1, 1), Set(2, 0, 1, 0, 1), Set(2, 0, 0, 2, -1), Set(3, 1, 1, 1, 1);
    const double Knot = 0.55;
    // The knot 0.55 matches neither 0.3 nor 0.7 of S, and the orders differ too, so the operations
    // must bring both operands to a common form first.
    H.reset(MvarMVRefineAtParams(H.get(), 2, false, &Knot, 1));
    auto h = [](int c, const std::vector<double> &t) {
        return c == 1 ? 1 + t[0] * t[2] : (c == 2 ? t[1] - t[2] * t[2] : t[0] * t[1] * t[2]);
    };
    const CagdRType Vec[3] = {0.5, -2.0, 3.0};
    MVPtr Sum(MvarMVAdd(S.get(), H.get())), Diff(MvarMVSub(S.get(), H.get())), Prod(MvarMVMult(S.get(), H.get())),
        Dot(MvarMVDotProd(S.get(), H.get())), Cross(MvarMVCrossProd(S.get(), H.get())),
        VDot(MvarMVVecDotProd(H.get(), Vec));
    for (MvarMVStruct *M : {Sum.get(), Diff.get(), Prod.get(), Dot.get(), Cross.get(), VDot.get()})
        ASSERT_NE(M, nullptr);
    // S has two coordinates and H three; the sum takes the larger count, with the missing
    // coordinate of S read as zero.
    EXPECT_EQ(CAGD_NUM_OF_PT_COORD(Sum->PType), 3);
    EXPECT_EQ(CAGD_NUM_OF_PT_COORD(Dot->PType), 1);
    for (const auto &t : Samples(3)) {
        // Index 0 is a filler so that coordinates count from 1 as in At. The trailing zero of f is
        // the absent third coordinate of S.
        const double f[4] = {0, F(1, t.data()), F(2, t.data()), 0}, g[4] = {0, h(1, t), h(2, t), h(3, t)};
        for (int c = 1; c <= 3; c++) {
            EXPECT_NEAR(At(Sum.get(), t, c), f[c] + g[c], 1e-12);
            EXPECT_NEAR(At(Diff.get(), t, c), f[c] - g[c], 1e-12);
            EXPECT_NEAR(At(Prod.get(), t, c), f[c] * g[c], 1e-12);
            // The other two indices in cyclic order: c = 1 gives 2, 3; c = 2 gives 3, 1; c = 3
            // gives 1, 2.
            const int j = c % 3 + 1, k = (c + 1) % 3 + 1;
            EXPECT_NEAR(At(Cross.get(), t, c), f[j] * g[k] - f[k] * g[j], 1e-12);
        }
        EXPECT_NEAR(At(Dot.get(), t, 1), f[1] * g[1] + f[2] * g[2], 1e-12);
        EXPECT_NEAR(At(VDot.get(), t, 1), 0.5 * g[1] - 2 * g[2] + 3 * g[3], 1e-12);
    }
}

TEST(MvarOps, CompositionIsTheFunctionOfTheFunction)
{
    /* A = F restricted to one Bezier piece; B(s, r) = (s r, 1 - s, (s + r) / 2). */
    MVPtr A(PowerF());
    const int Len[2] = {2, 2};
    MVPtr B(MvarMVNew(2, MVAR_BEZIER_TYPE, CAGD_PT_E3_TYPE, Len));
    // A bilinear Bezier patch takes its control points as corner values, so tabulating B at the
    // four corners reproduces it exactly, the term s r included. The s parameter runs fastest.
    const double Corner[4][3] = {{0, 1, 0}, {0, 0, 0.5}, {0, 1, 0.5}, {1, 0, 1}}; /* (s, r) = 00, 10, 01, 11 */
    for (int p = 0; p < 4; p++)
        for (int c = 1; c <= 3; c++)
            B->Points[c][p] = Corner[p][c - 1];
    MVPtr R(MvarMVCompose(A.get(), B.get(), nullptr, true));
    ASSERT_NE(R, nullptr);
    EXPECT_EQ(R->Dim, 2);
    for (const auto &t : Samples(2)) {
        const double s = t[0], r = t[1], In[3] = {s * r, 1 - s, (s + r) / 2};
        EXPECT_NEAR(At(R.get(), t, 1), F(1, In), 1e-12);
    }
    /* A map exchanges which coordinate feeds which direction. */
    const int Map[3] = {1, 0, 2};
    // Direction d of A reads coordinate Map[d] of B, counted from 0, so u now receives 1 - s and v
    // receives s r.
    MVPtr RM(MvarMVCompose(A.get(), B.get(), Map, true));
    ASSERT_NE(RM, nullptr);
    for (const auto &t : Samples(2)) {
        const double s = t[0], r = t[1], In[3] = {1 - s, s * r, (s + r) / 2};
        EXPECT_NEAR(At(RM.get(), t, 2), F(2, In), 1e-12);
    }
}

TEST(MvarOps, BadInputIsReportedAndGivesNothing)
{
    // Flat has two directions against the three of S, which makes it the mismatched operand for
    // the sum and the merge.
    MVPtr S(SplineF()), Flat(MvarMVFromMV(S.get(), 0.5, 0)), P(PowerF());
    /* A curve of three coordinates through (0.5, 0.5, 0.5) and (2, 0, 0),  */
    /* leaving the domain.                                                  */
    const int Two = 2;
    MVPtr C(MvarMVNew(1, MVAR_BEZIER_TYPE, CAGD_PT_E3_TYPE, &Two));
    for (int c = 1; c <= 3; c++) {
        C->Points[c][0] = 0.5;
        C->Points[c][1] = c == 1 ? 2.0 : 0.0;
    }
    // Bad asks for orders below the present ones. Map names coordinate 0 twice, although each
    // entry by itself is a coordinate that S has.
    const int Bad[3] = {1, 1, 1}, Map[3] = {0, 0, 1};
    const double Knot = 0.5;
    struct {
        const char *Name;
        MvarMVStruct *Result;
    } Cases[] = {
        {"derive dir", MvarMVDerive(S.get(), 3)},
        {"subdiv dir", MvarMVSubdivAtParam(S.get(), 0.5, -1)},
        {"lower order", MvarMVDegreeRaiseN(S.get(), Bad)},
        {"mixed dims", MvarMVAdd(S.get(), Flat.get())},
        {"merge dims", MvarMergeMVMV(S.get(), Flat.get(), 0, true)},
        {"from mesh index", MvarMVFromMesh(S.get(), 9, 0)},
        {"promote axis", MvarPromoteMVToMV(S.get(), 5)},
        {"promote dim", MvarPromoteMVToMV2(S.get(), MVAR_MAX_DIM + 1, 0)},
        {"compose map", MvarMVCompose(S.get(), S.get(), Map, false)},
        {"compose coordinates", MvarMVCompose(S.get(), S.get(), nullptr, false)},
        {"compose domain", MvarMVCompose(P.get(), C.get(), nullptr, true)},
        {"refine null", MvarMVRefineAtParams(S.get(), 0, false, nullptr, 1)},
        {"refine dir", MvarMVRefineAtParams(S.get(), 7, false, &Knot, 1)},
        {"null", MvarMVReverseDir(nullptr, 0)},
    };
    for (auto &c : Cases) {
        // EXPECT lets the remaining cases run after a failure, and a result that was wrongly
        // produced is still freed below.
        EXPECT_EQ(c.Result, nullptr) << c.Name;
        MvarMVFreeList(c.Result);
    }
    // The array holds a single length, so the excessive dimension must be refused before further
    // lengths are read.
    const int TooMany[1] = {2};
    EXPECT_EQ(MvarMVNew(MVAR_MAX_DIM + 1, MVAR_BEZIER_TYPE, CAGD_PT_E1_TYPE, TooMany), nullptr);
}

} // namespace

namespace {

/* A trivariate periodic in w becomes a multivariate periodic there. */
TEST(MvarCnvrt, CoercionKeepsPeriodicDirections)
{
    TrivTVStruct *TV = TrivBspTVNew(3, 3, 3, 2, 2, 2, CAGD_PT_E1_TYPE);
    TV->WPeriodic = true;
    IPObjectStruct *TVObj = IPGenTRIVARObject(TV);
    for (CagdRType **KV : {&TV->UKnotVector, &TV->VKnotVector})
        BspKnotUniformOpen(3, 2, *KV);
    // A periodic direction of length 3 and order 2 is evaluated as if it had 3 + 1 points, which
    // takes 4 + 2 = 6 knots. The open vector has 3 + 2 = 5, so it is replaced by a longer one.
    VornFree(TV->WKnotVector);
    TV->WKnotVector = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * 6));
    BspKnotUniformPeriodic(3 + 1, 2, TV->WKnotVector);
    // The 27 values are all different, so a swapped direction or a wrongly wrapped layer changes
    // the result.
    for (int p = 0; p < 27; p++)
        TV->Points[1][p] = p;
    IPObjectStruct *TVMV = IPCoerceObjectTo(TVObj, IP_OBJ_MULTIVAR);
    ASSERT_NE(TVMV, nullptr);
    const MvarMVStruct *MV = TVMV->U.MultiVars;
    EXPECT_TRUE(MV->Periodic[2]);
    CagdRType Min[3], Max[3];
    ASSERT_TRUE(MvarMVDomain(MV, Min, Max, -1));
    // The values 0 and 1 reach both ends of the periodic domain, and 0.81 lies in the last third,
    // where the first layer is used again.
    for (double r : {0.0, 0.37, 0.81, 1.0}) {
        const CagdRType t[3] = {0.3, 0.6, Min[2] + r * (Max[2] - Min[2])};
        CagdRType R[CAGD_MAX_PT_SIZE], T[CAGD_MAX_PT_SIZE];
        ASSERT_NE(MvarMVEvalToData(MV, t, R), nullptr);
        // The trivariate is evaluated at the same unscaled parameters, so the coercion must keep
        // the domain as well as the shape.
        ASSERT_NE(TrivTVEvalToData(TV, t[0], t[1], t[2], T), nullptr);
        EXPECT_NEAR(R[1], T[1], 1e-12) << r;
    }
    // MV points into TVMV and TV is held by TVObj, so both objects are freed after the last
    // comparison.
    for (IPObjectStruct *o : {TVObj, TVMV})
        IPFreeObject(o);
}

} // namespace
