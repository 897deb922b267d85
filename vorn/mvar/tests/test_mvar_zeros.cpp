/* The zero-set solver against the roots of polynomial systems known in
 * closed form: circles, lines and conics, products of linear factors,
 * double roots, inequalities, B-spline forms with interior knots, and the
 * refusals and limits of bad problems. */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/mvar_lib.h"
#include "vorn/mvar_zeros.h"
#include "vorn/vrn_base.h"
#include "zero_test_factors.h"

namespace {

// Frees through the list call, so a ZeroMVPtr owns the MV it holds and whatever is still chained
// behind it.
struct ZeroMVDel {
    void operator()(MvarMVStruct *MV) const { MvarMVFreeList(MV); }
};
using ZeroMVPtr = std::unique_ptr<MvarMVStruct, ZeroMVDel>;
using Term = std::tuple<int, int, double>; /* c A^i B^j. */

/* sum c A^i B^j on [0, 1]^2 in the power basis. */
ZeroMVPtr Poly2(const std::vector<Term> &Terms)
{
    // Lengths start at 1, so a constant, or an empty term list, still gets a valid 1 x 1 mesh. A
    // length is the highest exponent plus one: the terms of a circle give {3, 3}.
    int Len[2] = {1, 1};
    for (const auto &[i, j, c] : Terms) {
        Len[0] = std::max(Len[0], i + 1);
        Len[1] = std::max(Len[1], j + 1);
    }
    ZeroMVPtr MV(MvarMVNew(2, MVAR_POWER_TYPE, CAGD_PT_E1_TYPE, Len));
    // The terms are added onto the coefficients below, so each one must start from zero.
    for (int k = 0; k < Len[0] * Len[1]; k++)
        MV->Points[1][k] = 0.0;
    for (const auto &[i, j, c] : Terms) {
        const int Idx[2] = {i, j};
        // Terms that repeat an exponent pair add up instead of overwriting each other.
        MV->Points[1][MvarGetPointsMeshIndices(MV.get(), Idx)] += c;
    }
    return MV;
}

/* (A - a)^2 + (B - b)^2 - r^2. */
ZeroMVPtr Circle(double a, double b, double r)
{
    // Expanded by powers: Circle(0.3, 0.5, 0.2) is A^2 - 0.6 A + B^2 - B + 0.3, the constant being
    // 0.09 + 0.25 - 0.04.
    return Poly2({{2, 0, 1}, {1, 0, -2 * a}, {0, 2, 1}, {0, 1, -2 * b}, {0, 0, a * a + b * b - r * r}});
}

/* prod (T - r) in A (Dir 0) or B (Dir 1). */
ZeroMVPtr Factors(const std::vector<double> &Roots, int Dir)
{
    // c[k] is used as the coefficient of T^k. The other exponent stays 0, so the mesh has length 1
    // in the direction that the product does not depend on.
    const std::vector<double> c = FactorsOf(Roots);
    std::vector<Term> T;
    for (size_t k = 0; k < c.size(); k++)
        T.emplace_back(Dir == 0 ? static_cast<int>(k) : 0, Dir == 1 ? static_cast<int>(k) : 0, c[k]);
    return Poly2(T);
}

/* MV as a B-spline with the interior knots Knots in every direction. */
ZeroMVPtr WithKnots(const MvarMVStruct *MV, const std::vector<double> &Knots)
{
    // The order of conversions matters: refinement inserts into knot vectors, which the power and
    // Bezier forms do not carry.
    ZeroMVPtr Bzr(MvarCnvrtPwr2BzrMV(MV));
    ZeroMVPtr Cur(MvarCnvrtBzr2BspMV(Bzr.get()));
    // Each refinement reads the MV that Cur still owns. The argument of reset is evaluated first,
    // so the old MV is freed only after its refined successor exists.
    for (int d = 0; d < MV->Dim; d++)
        Cur.reset(MvarMVRefineAtParams(Cur.get(), d, false, Knots.data(), static_cast<int>(Knots.size())));
    return Cur;
}

// Copies the solver's point list into plain vectors in list order, so the tests can index roots
// and check their order. Ok reports only whether the list was non-null: a system without roots and
// a refused one both give false, and LastFatal has to tell them apart.
std::vector<std::vector<double>> Solve0D(const std::vector<const MvarMVStruct *> &MVs,
                                         const std::vector<MvarConstraintType> &Types = {}, double SubdivTol = 1e-2,
                                         double NumTol = 1e-10, bool *Ok = nullptr)
{
    // The problem borrows the arrays of both vectors, which outlive the call. Without types a null
    // pointer is passed, which the tests use for systems made of equalities only. The last field
    // is the step, which matters only to Solve1D.
    MvarZeroPrblmStruct P{
        MVs.data(), static_cast<int>(MVs.size()), Types.empty() ? nullptr : Types.data(), SubdivTol, NumTol, 0.0};
    MvarPtStruct *Pts = MvarMVsZeros0D(&P);
    if (Ok != nullptr)
        *Ok = Pts != nullptr;
    std::vector<std::vector<double>> Out;
    for (const MvarPtStruct *Pt = Pts; Pt != nullptr; Pt = Pt->Pnext)
        Out.emplace_back(Pt->Pt, Pt->Pt + Pt->Dim);
    MvarPtFreeList(Pts);
    return Out;
}

// Global because the handler is a plain function pointer and cannot carry state. Reports are
// appended, so a test that expects a new one must clear the string first.
std::string LastFatal;
void CatchFatal(const char *Msg)
{
    LastFatal += Msg;
}

// Routes fatal errors into LastFatal for the length of one test and then puts the previous handler
// back. CatchFatal returns, so control goes back to the solver and the tests can check what it
// yields after a report.
class ZeroSolverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LastFatal.clear();
        Old = VornSetFatalErrorFunc(CatchFatal);
    }
    void TearDown() override { VornSetFatalErrorFunc(Old); }
    VornFatalErrorFuncType Old = nullptr;
};

TEST_F(ZeroSolverTest, PolynomialSystemsGiveTheirClosedFormRootsInLexicographicOrder)
{
    // The circles about A = 0.3 and A = 0.6 meet midway at A = 0.45, 0.15 from each centre, hence
    // h = sqrt(0.2^2 - 0.15^2), about 0.132. s is the offset along each axis of a point 0.3 away
    // on a diagonal, about 0.212.
    const double h = std::sqrt(0.04 - 0.0225), s = 0.3 / std::sqrt(2.0);
    // C0 meets the line A = B at (0.5, 0.5) and (-0.5, -0.5); only the first lies in the domain,
    // so one root is expected.
    ZeroMVPtr C1 = Circle(0.3, 0.5, 0.2), C2 = Circle(0.6, 0.5, 0.2), C0 = Circle(0, 0, std::sqrt(0.5));
    ZeroMVPtr Diag = Poly2({{1, 0, 1}, {0, 1, -1}});
    // Cross is A^2 - A - B^2 + B = (A - B)(A + B - 1), both diagonals of the square, so the circle
    // Mid meets it in four points.
    ZeroMVPtr Mid = Circle(0.5, 0.5, 0.3), Cross = Poly2({{2, 0, 1}, {1, 0, -1}, {0, 2, -1}, {0, 1, 1}});
    ZeroMVPtr FA = Factors({0.1, 0.5, 0.9}, 0), FB = Factors({0.2, 0.4, 0.8}, 1);
    /* A tangency of a circle and a line is a double root. */
    ZeroMVPtr Line5 = Poly2({{1, 0, 1}, {0, 1, 1}, {0, 0, -1}});
    // On B = 0.75 the circle reduces to (A - 0.5)^2 = 0. An error e in A leaves a residual of only
    // e^2, so 1e-5 in A already means 1e-10 in value; this is why the case has the looser
    // tolerance.
    ZeroMVPtr Tangent = Circle(0.5, 0.5, 0.25), Line = Poly2({{0, 1, 1}, {0, 0, -0.75}});
    struct Case {
        const char *Name;
        std::vector<const MvarMVStruct *> MVs;
        std::vector<std::vector<double>> Want;
        double Tol;
    };
    std::vector<std::vector<double>> Nine;
    // A in the outer loop and B in the inner one produce lexicographic order, which the
    // index-by-index comparison below relies on.
    for (double a : {0.1, 0.5, 0.9})
        for (double b : {0.2, 0.4, 0.8})
            Nine.push_back({a, b});
    // The last two cases have three equalities in two unknowns. A + B = 1 passes through (0.5,
    // 0.5) and keeps the root, B = 0.75 does not and leaves none, so its tolerance is never read.
    const Case Cases[] = {
        {"two circles", {C1.get(), C2.get()}, {{0.45, 0.5 - h}, {0.45, 0.5 + h}}, 1e-12},
        {"circle and line", {C0.get(), Diag.get()}, {{0.5, 0.5}}, 1e-12},
        {"circle and hyperbola",
         {Mid.get(), Cross.get()},
         {{0.5 - s, 0.5 - s}, {0.5 - s, 0.5 + s}, {0.5 + s, 0.5 - s}, {0.5 + s, 0.5 + s}},
         1e-12},
        {"products of factors", {FA.get(), FB.get()}, Nine, 1e-12},
        {"tangent line", {Tangent.get(), Line.get()}, {{0.5, 0.75}}, 1e-5},
        {"circle, line and a line through their root", {C0.get(), Diag.get(), Line5.get()}, {{0.5, 0.5}}, 1e-12},
        {"circle, line and a line missing their root", {C0.get(), Diag.get(), Line.get()}, {}, 0.0},
    };
    for (const Case &C : Cases) {
        const auto Got = Solve0D(C.MVs);
        // Must come before the indexing: with differing sizes the loop would read past the end of
        // Want. The assertion leaves the whole test, so later cases do not run.
        ASSERT_EQ(Got.size(), C.Want.size()) << C.Name;
        for (size_t k = 0; k < Got.size(); k++)
            for (int d = 0; d < 2; d++)
                EXPECT_NEAR(Got[k][d], C.Want[k][d], C.Tol) << C.Name << " root " << k;
    }
    // Also shows that the empty result of the last case means no roots and not a refusal.
    EXPECT_EQ(LastFatal, "");
}

TEST_F(ZeroSolverTest, MultipleRootsComeOnceAndInequalitiesSelect)
{
    // (A - 0.5)^2 with the simple factor B - 0.5: the root is double in A only, so A is held to
    // 1e-5 and B to 1e-12.
    ZeroMVPtr Sq = Factors({0.5, 0.5}, 0), B = Factors({0.5}, 1);
    const auto Double = Solve0D({Sq.get(), B.get()});
    ASSERT_EQ(Double.size(), 1u);
    EXPECT_NEAR(Double[0][0], 0.5, 1e-5);
    EXPECT_NEAR(Double[0][1], 0.5, 1e-12);

    /* Of the four roots of circle and hyperbola those with A > 0.5, and   */
    /* of those the one with B < 0.5.                                       */
    ZeroMVPtr Mid = Circle(0.5, 0.5, 0.3), Cross = Poly2({{2, 0, 1}, {1, 0, -1}, {0, 2, -1}, {0, 1, 1}});
    ZeroMVPtr Right = Factors({0.5}, 0), Up = Factors({0.5}, 1);
    const double s = 0.3 / std::sqrt(2.0);
    // Types run parallel to the MVs: the third entry asks for A - 0.5 > 0, which keeps the two
    // roots at A = 0.5 + s.
    const auto Half =
        Solve0D({Mid.get(), Cross.get(), Right.get()}, {MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_POSITIVE});
    ASSERT_EQ(Half.size(), 2u);
    EXPECT_NEAR(Half[0][0], 0.5 + s, 1e-12);
    EXPECT_NEAR(Half[0][1], 0.5 - s, 1e-12);
    EXPECT_NEAR(Half[1][1], 0.5 + s, 1e-12);
    // Equalities and inequalities alternate here, so the types have to be matched by position and
    // cannot be assumed to list the equalities first.
    const auto Quarter = Solve0D({Mid.get(), Right.get(), Cross.get(), Up.get()},
                                 {MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_POSITIVE, MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_NEGATIVE});
    ASSERT_EQ(Quarter.size(), 1u);
    EXPECT_NEAR(Quarter[0][0], 0.5 + s, 1e-12);
    EXPECT_NEAR(Quarter[0][1], 0.5 - s, 1e-12);
}

TEST_F(ZeroSolverTest, SplineFormsWithInteriorKnotsAndThreeUnknownsSolve)
{
    /* The two circles as B-splines with knots at the roots' parameters   */
    /* and elsewhere: seams through roots must not duplicate them.         */
    ZeroMVPtr C1 = Circle(0.3, 0.5, 0.2), C2 = Circle(0.6, 0.5, 0.2);
    // 0.45 is the A coordinate of both roots. R1 is refined in A and R2 in B, so the two
    // constraints also differ in their knot vectors.
    const double Knots[] = {0.25, 0.45, 0.7};
    ZeroMVPtr Bzr1(MvarCnvrtPwr2BzrMV(C1.get()));
    ZeroMVPtr B1(MvarCnvrtBzr2BspMV(Bzr1.get())), B2(MvarCnvrtBzr2BspMV(C2.get()));
    ZeroMVPtr R1(MvarMVRefineAtParams(B1.get(), 0, false, Knots, 3)),
        R2(MvarMVRefineAtParams(B2.get(), 1, false, Knots, 3));
    ASSERT_NE(R1, nullptr);
    ASSERT_NE(R2, nullptr);
    const double h = std::sqrt(0.04 - 0.0225);
    const auto Got = Solve0D({R1.get(), R2.get()});
    ASSERT_EQ(Got.size(), 2u);
    EXPECT_NEAR(Got[0][0], 0.45, 1e-12);
    EXPECT_NEAR(Got[0][1], 0.5 - h, 1e-12);
    EXPECT_NEAR(Got[1][1], 0.5 + h, 1e-12);

    /* A + B + C = 1, A = B, C = 2 A in three unknowns: A = 1/4.          */
    const int Len[3] = {2, 2, 2};
    // Writes a A + b B + c C + k straight into the mesh. With two coefficients per direction and
    // the first index running fastest, the strides are 1, 2 and 4, which places A, B and C at
    // those indices.
    auto Linear = [&](double a, double b, double c, double k) {
        ZeroMVPtr MV(MvarMVNew(3, MVAR_POWER_TYPE, CAGD_PT_E1_TYPE, Len));
        for (int i = 0; i < 8; i++)
            MV->Points[1][i] = 0.0;
        MV->Points[1][0] = k;
        MV->Points[1][1] = a;
        MV->Points[1][2] = b;
        MV->Points[1][4] = c;
        return MV;
    };
    ZeroMVPtr L1 = Linear(1, 1, 1, -1), L2 = Linear(1, -1, 0, 0), L3 = Linear(2, 0, -1, 0);
    const auto P = Solve0D({L1.get(), L2.get(), L3.get()});
    ASSERT_EQ(P.size(), 1u);
    // The solution is (1/4, 1/4, 1/2): C = 2 A, and the three sum to 1.
    for (int d = 0; d < 3; d++)
        EXPECT_NEAR(P[0][d], d == 2 ? 0.5 : 0.25, 1e-12);
    EXPECT_EQ(LastFatal, "");
}

TEST_F(ZeroSolverTest, BadProblemsAreRefusedAndEndlessOnesStopWithAReport)
{
    ZeroMVPtr Zero = Poly2({{0, 0, 0}}), One = Poly2({{0, 0, 1}}), C = Circle(0.5, 0.5, 0.3);
    // A - 0.5 in a single unknown. The temporary vector lives until the end of the full
    // expression, so its data is valid during the call.
    ZeroMVPtr L1(MvarMVNew(1, MVAR_POWER_TYPE, CAGD_PT_E1_TYPE, std::vector<int>{2}.data()));
    L1->Points[1][0] = -0.5;
    L1->Points[1][1] = 1.0;
    bool Ok = true;
    struct Refusal {
        const char *Name;
        std::vector<const MvarMVStruct *> MVs;
        std::vector<MvarConstraintType> Types;
    };
    // Each entry breaks one rule. In the third, two functions are given but only one is an
    // equality, too few for two unknowns. The last would be well posed, one equation in one
    // unknown, were it not for its type value.
    const Refusal Refusals[] = {
        {"identically zero", {C.get(), Zero.get()}, {}},
        {"mixed dimensions", {C.get(), L1.get()}, {}},
        {"too few equalities", {C.get(), C.get()}, {MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_POSITIVE}},
        {"one equality in two unknowns", {C.get()}, {}},
        {"unknown type", {L1.get()}, {static_cast<MvarConstraintType>(7)}},
    };
    for (const Refusal &R : Refusals) {
        // Cleared for each case, so that a report from the previous one cannot satisfy the check.
        LastFatal.clear();
        Solve0D(R.MVs, R.Types, 1e-2, 1e-10, &Ok);
        // A null list alone would also fit a system without roots; the message is what proves the
        // refusal.
        EXPECT_FALSE(Ok) << R.Name;
        EXPECT_NE(LastFatal, "") << R.Name;
    }
    // Calls the solver directly, with no constraints at all, and checks only for the null result.
    MvarZeroPrblmStruct Empty{nullptr, 0, nullptr, 1e-2, 1e-10, 0.0};
    EXPECT_EQ(MvarMVsZeros0D(&Empty), nullptr);

    /* A constant has no zeros, quietly. */
    LastFatal.clear();
    EXPECT_TRUE(Solve0D({One.get(), C.get()}).empty());
    EXPECT_EQ(LastFatal, "");

    /* Two equal constraints vanish on a circle: not isolated; with a tiny */
    /* tolerance the box limit stops the search and says so.               */
    const auto Many = Solve0D({C.get(), C.get()}, {}, 1e-13);
    EXPECT_NE(LastFatal.find("stopped"), std::string::npos) << LastFatal;
    for (const auto &p : Many)
        EXPECT_NEAR(std::hypot(p[0] - 0.5, p[1] - 0.5), 0.3, 1e-8);
}

// The curve counterpart of Solve0D: one vector of points per polyline, in list order. A null
// result becomes an empty vector, so here too LastFatal separates a refusal from a system without
// curves.
std::vector<std::vector<std::vector<double>>> Solve1D(const std::vector<const MvarMVStruct *> &MVs,
                                                      const std::vector<MvarConstraintType> &Types = {},
                                                      double Step = 1e-2)
{
    MvarZeroPrblmStruct P{MVs.data(), static_cast<int>(MVs.size()), Types.empty() ? nullptr : Types.data(), 1e-2, 1e-10,
                          Step};
    MvarPolylineStruct *Pls = MvarMVsZeros1D(&P);
    std::vector<std::vector<std::vector<double>>> Out;
    for (const MvarPolylineStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext) {
        Out.emplace_back();
        for (const MvarPtStruct *Pt = Pl->Pl; Pt != nullptr; Pt = Pt->Pnext)
            Out.back().emplace_back(Pt->Pt, Pt->Pt + Pt->Dim);
    }
    MvarPolylineFreeList(Pls);
    return Out;
}

TEST_F(ZeroSolverTest, CurvesOfZerosAreTracedBetweenTheirBoundaryPointsOrClosed)
{
    const double r = std::sqrt(0.5);
    ZeroMVPtr Arc = Circle(0, 0, r), Loop = Circle(0.5, 0.5, 0.3), Right = Factors({0.5}, 0);
    /* Sphere of radius 1 and the plane A = B in three unknowns. */
    const int Len[3] = {3, 3, 3};
    ZeroMVPtr Sphere(MvarMVNew(3, MVAR_POWER_TYPE, CAGD_PT_E1_TYPE, Len)),
        Plane(MvarMVNew(3, MVAR_POWER_TYPE, CAGD_PT_E1_TYPE, Len));
    for (int i = 0; i < 27; i++)
        Sphere->Points[1][i] = Plane->Points[1][i] = 0.0;
    Sphere->Points[1][0] = -1.0;
    Sphere->Points[1][2] = Sphere->Points[1][6] = Sphere->Points[1][18] = 1.0;
    Plane->Points[1][1] = 1.0;
    Plane->Points[1][3] = -1.0;
    /* A circle of radius 0.3 about (0.5, 0.5, 0.5) in x + y + z = 1.5,    */
    /* and the closed circle, over cells of interior knots it crosses.     */
    ZeroMVPtr Ball(MvarMVNew(3, MVAR_POWER_TYPE, CAGD_PT_E1_TYPE, Len)),
        Tilted(MvarMVNew(3, MVAR_POWER_TYPE, CAGD_PT_E1_TYPE, Len));
    for (int i = 0; i < 27; i++)
        Ball->Points[1][i] = Tilted->Points[1][i] = 0.0;
    // The constant is 3 * 0.5^2 - 0.3^2. The plane passes through the centre of the ball, since 3
    // * 0.5 = 1.5, so the section has the ball's full radius of 0.3.
    Ball->Points[1][0] = 0.75 - 0.09;
    Tilted->Points[1][0] = -1.5;
    // Axis is the stride of one unknown, so Axis addresses its linear and 2 * Axis its square
    // coefficient: x^2 - x is the variable part of (x - 0.5)^2.
    for (int Axis : {1, 3, 9}) {
        Ball->Points[1][Axis] = -1.0;
        Ball->Points[1][2 * Axis] = 1.0;
        Tilted->Points[1][Axis] = 1.0;
    }
    // Both circles cross all four values: the flat one spans 0.2 to 0.8 in each coordinate, the
    // tilted one about 0.255 to 0.745.
    const std::vector<double> Knots = {0.3, 0.45, 0.5, 0.7};
    ZeroMVPtr KnotLoop = WithKnots(Loop.get(), Knots), KnotBall = WithKnots(Ball.get(), Knots),
              KnotTilted = WithKnots(Tilted.get(), Knots);
    struct Case {
        const char *Name;
        std::vector<const MvarMVStruct *> MVs;
        std::vector<MvarConstraintType> Types;
        // The order of the ends is part of the test: in each open case First is the
        // lexicographically smaller one, as (0, r) is before (r, 0).
        std::vector<double> First, Last; /* Empty: closed. */
        std::function<double(const std::vector<double> &)> OnCurve;
    };
    auto OnArc = [&](const std::vector<double> &p) { return std::hypot(p[0], p[1]) - r; };
    auto OnLoop = [](const std::vector<double> &p) { return std::hypot(p[0] - 0.5, p[1] - 0.5) - 0.3; };
    // The inequality cuts the loop at A = 0.5, where B = 0.5 -+ 0.3. On the sphere A = B leaves 2
    // A^2 + C^2 = 1, which leaves the domain at (0, 0, 1) and, for C = 0, at A = B = r.
    const Case Cases[] = {
        {"quarter circle", {Arc.get()}, {}, {0, r}, {r, 0}, OnArc},
        {"closed circle", {Loop.get()}, {}, {}, {}, OnLoop},
        {"half circle right of A = 0.5",
         {Loop.get(), Right.get()},
         {MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_POSITIVE},
         {0.5, 0.2},
         {0.5, 0.8},
         OnLoop},
        {"sphere and plane",
         {Sphere.get(), Plane.get()},
         {},
         {0, 0, 1},
         {r, r, 0},
         [](const std::vector<double> &p) {
             // The larger of the two residuals, so a point must satisfy both equations to pass.
             return std::max(std::fabs(std::hypot(p[0], p[1], p[2]) - 1), std::fabs(p[0] - p[1]));
         }},
        {"closed circle across knot lines", {KnotLoop.get()}, {}, {}, {}, OnLoop},
        {"tilted circle in space across knot planes",
         {KnotBall.get(), KnotTilted.get()},
         {},
         {},
         {},
         [](const std::vector<double> &p) {
             return std::max(std::fabs(std::hypot(p[0] - 0.5, p[1] - 0.5, p[2] - 0.5) - 0.3),
                             std::fabs(p[0] + p[1] + p[2] - 1.5));
         }},
    };
    for (const Case &C : Cases) {
        const auto Pls = Solve1D(C.MVs, C.Types);
        ASSERT_EQ(Pls.size(), 1u) << C.Name;
        const auto &Pl = Pls[0];
        // Guards front() and back() below and rules out a curve cut down to a few points.
        ASSERT_GT(Pl.size(), 10u) << C.Name;
        for (const auto &p : Pl)
            EXPECT_NEAR(C.OnCurve(p), 0.0, 1e-8) << C.Name;
        if (C.First.empty()) {
            // Exact comparison: a closed curve has to repeat its first point with identical
            // coordinates, not just come near it.
            EXPECT_EQ(Pl.front(), Pl.back()) << C.Name;
        } else {
            for (size_t d = 0; d < C.First.size(); d++) {
                EXPECT_NEAR(Pl.front()[d], C.First[d], 1e-9) << C.Name;
                EXPECT_NEAR(Pl.back()[d], C.Last[d], 1e-9) << C.Name;
            }
        }
        /* Steps of about the given length, none backwards. */
        for (size_t k = 1; k < Pl.size(); k++) {
            double D = 0;
            for (size_t d = 0; d < Pl[k].size(); d++)
                D += (Pl[k][d] - Pl[k - 1][d]) * (Pl[k][d] - Pl[k - 1][d]);
            // The default step of 1e-2 with one percent of slack. The lower bound catches a point
            // repeated in succession, for instance where two cells meet.
            EXPECT_LT(std::sqrt(D), 0.0101) << C.Name << " step " << k;
            EXPECT_GT(std::sqrt(D), 0.0) << C.Name << " step " << k;
        }
    }
    EXPECT_EQ(LastFatal, "");
    /* A curve needs one equality fewer than unknowns and a step. */
    ZeroMVPtr Diag = Poly2({{1, 0, 1}, {0, 1, -1}});
    // Two equalities in two unknowns leave isolated points, not a curve. LastFatal was just found
    // empty, so the report must come from this call.
    EXPECT_TRUE(Solve1D({Arc.get(), Diag.get()}).empty());
    EXPECT_NE(LastFatal, "");
    LastFatal.clear();
    EXPECT_TRUE(Solve1D({Arc.get()}, {}, 0.0).empty());
    EXPECT_NE(LastFatal, "");
}

TEST_F(ZeroSolverTest, ExtremePointsAreTheCriticalPointsOfClosedForms)
{
    /* A^2 - A + B^2 - B has its one critical point, a minimum, at (1/2, 1/2). */
    ZeroMVPtr Bowl = Poly2({{2, 0, 1}, {1, 0, -1}, {0, 2, 1}, {0, 1, -1}});
    // The gradient (2 A - 1, 2 B - 1) vanishes only at (1/2, 1/2). The MV is scalar, so its single
    // coordinate gives the tag 1.
    MvarPtStruct *Pts = MvarCalculateExtremePoints(Bowl.get());
    ASSERT_NE(Pts, nullptr);
    EXPECT_EQ(Pts->Pnext, nullptr);
    EXPECT_NEAR(Pts->Pt[0], 0.5, 1e-12);
    EXPECT_NEAR(Pts->Pt[1], 0.5, 1e-12);
    EXPECT_EQ(AttrIDGetIntAttrib(Pts->Attr, MVAR_PT_TAG_ATTR_ID), 1);
    MvarPtFreeList(Pts);
    /* (the bowl, (A - 1/4)^2 + (B - 3/4)^2): one critical point per     */
    /* coordinate, each tagged with its coordinate.                        */
    ZeroMVPtr Off = Poly2({{2, 0, 1}, {1, 0, -0.5}, {0, 2, 1}, {0, 1, -1.5}, {0, 0, 0.625}});
    // Scalars start at slot 1, in step with the tags that count coordinates from 1; slot 0 and
    // those after the second scalar stay null.
    MvarMVStruct *Both[MVAR_MAX_SCALARS] = {nullptr, Bowl.get(), Off.get(), nullptr};
    ZeroMVPtr E2(MvarMVMergeScalar(Both));
    ASSERT_NE(E2, nullptr);
    Pts = MvarCalculateExtremePoints(E2.get());
    // Listed by coordinate, not lexicographically: A = 0.5 comes before A = 0.25.
    const double Want[2][2] = {{0.5, 0.5}, {0.25, 0.75}};
    int k = 0;
    for (const MvarPtStruct *P = Pts; P != nullptr; P = P->Pnext, k++) {
        // Stops before an extra point could index past the end of Want.
        ASSERT_LT(k, 2);
        EXPECT_NEAR(P->Pt[0], Want[k][0], 1e-12);
        EXPECT_NEAR(P->Pt[1], Want[k][1], 1e-12);
        EXPECT_EQ(AttrIDGetIntAttrib(P->Attr, MVAR_PT_TAG_ATTR_ID), k + 1);
    }
    EXPECT_EQ(k, 2);
    MvarPtFreeList(Pts);

    /* x^2 + y^2 - 1/4 over [-1, 1]^2: written in s = (x + 1) / 2,         */
    /* r = (y + 1) / 2 and given the knots of [-1, 1].                      */
    ZeroMVPtr Local = Poly2({{2, 0, 4}, {1, 0, -4}, {0, 2, 4}, {0, 1, -4}, {0, 0, 1.75}});
    ZeroMVPtr Bsp(MvarCnvrtBzr2BspMV(Local.get()));
    // Three coefficients of order 3 need six knots, all at the ends here. The true flag in the
    // calls below has them replace the old knots, where false elsewhere inserts them; the
    // coefficients stay and the domain becomes [-1, 1].
    const double KV[6] = {-1, -1, -1, 1, 1, 1};
    ZeroMVPtr U(MvarMVRefineAtParams(Bsp.get(), 0, true, KV, 6));
    ZeroMVPtr UV(MvarMVRefineAtParams(U.get(), 1, true, KV, 6));
    CagdSrfStruct *Srf = MvarCnvrtMVToSrf(UV.get());
    ASSERT_NE(Srf, nullptr);
    // The zero set is a circle of radius 0.5 about the origin, so in either direction its extremes
    // lie at -0.5 and 0.5, with the other coordinate 0. The surface serves both passes and is
    // freed after the loop.
    for (int Dir = 0; Dir < 2; Dir++) {
        Pts = MvarImplicitCrvExtreme(Srf, Dir, 1e-3, 1e-12);
        int k = 0;
        for (const MvarPtStruct *P = Pts; P != nullptr; P = P->Pnext, k++) {
            EXPECT_NEAR(P->Pt[Dir], k == 0 ? -0.5 : 0.5, 1e-12) << Dir;
            EXPECT_NEAR(P->Pt[1 - Dir], 0.0, 1e-12) << Dir;
        }
        // The loop alone would accept an empty list, or further points at 0.5; the count excludes
        // both.
        EXPECT_EQ(k, 2) << Dir;
        MvarPtFreeList(Pts);
    }
    CagdSrfFree(Srf);
    EXPECT_EQ(LastFatal, "");
}

} // namespace
