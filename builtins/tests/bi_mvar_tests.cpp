/* The multivariate built-ins through the interpreter: their arguments
 * reach the kernel in the order and rounding the commands promise (checked
 * by the values of the results against closed forms), bad input gets the
 * command's message and no value, and the arguments stay as they were. The
 * fixture polynomial is f(a, b) = a^2 b + 2 b - a in the power basis. */
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../bi_mvar_zeros.h"
#include "builtins_fixture.h"
#include "vorn/cagd_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/mvar_lib.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

namespace {

// The closed form the results are compared with. It must stay in step with the text SetUp gives to
// mvexplicit. For example, f(0.3, 0.7) = 0.063 + 1.4 - 0.3 = 1.163.
double f(double a, double b)
{
    return a * a * b + 2 * b - a;
}

// Gives each test the script variable F and the means to read multivariates back. Ev reports a
// wrong kind of variable as a failure, while MV quietly returns null, so MV suits the tests that
// expect no value.
class MvarBuiltinsTest : public BuiltinsTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because Out and Var on the next lines come from it.
        BuiltinsTest::SetUp();
        Out("f = mvexplicit(2, \"A^2*B + 2*B - A\");");
        ASSERT_NE(Var("F"), nullptr);
    }
    /* Coordinate c of the multivariate variable Name at t (Euclidean). */
    double Ev(const char *Name, std::vector<double> t, int c = 1)
    {
        const IPObjectStruct *o = Var(Name);
        if (o == nullptr || !IP_IS_MVAR_OBJ(o)) {
            // A function that returns a value cannot use ASSERT, so the failure is recorded and
            // NAN returned. NAN compares false with everything, which makes the caller's
            // EXPECT_NEAR fail as well.
            ADD_FAILURE() << Name << " is no multivariate";
            return NAN;
        }
        CagdRType R[CAGD_MAX_PT_SIZE];
        if (MvarMVEvalToData(o->U.MultiVars, t.data(), R) == nullptr)
            return NAN;
        // Slot 0 holds the weight and coordinates start at slot 1, hence the default c = 1. Only
        // rational point types need the division.
        return CAGD_IS_RATIONAL_PT(o->U.MultiVars->PType) ? R[c] / R[0] : R[c];
    }
    const MvarMVStruct *MV(const char *Name)
    {
        const IPObjectStruct *o = Var(Name);
        return o != nullptr && IP_IS_MVAR_OBJ(o) ? o->U.MultiVars : nullptr;
    }
    // A hundred points inside the unit square, a from 0.05 to 0.95 and b from 0.03 to 0.903. The
    // two directions differ in offset and step, so a command that swaps a and b gives values that
    // do not fit f.
    static std::vector<std::vector<double>> Grid()
    {
        std::vector<std::vector<double>> G;
        for (int i = 0; i < 10; i++)
            for (int j = 0; j < 10; j++)
                G.push_back({0.05 + 0.1 * i, 0.03 + 0.097 * j});
        return G;
    }
};

TEST_F(MvarBuiltinsTest, ExplicitTextsGiveTheirPolynomialAndNothingElse)
{
    Out("m = mvexplicit(2, \"A^2 + 3*B\");\n"
        "sz = ffmsize(m);\n"
        "gt = ffgtype(m);\n"
        "e = meval(m, list(0.3, 0.2));");
    const MvarMVStruct *M = MV("M");
    ASSERT_NE(M, nullptr);
    EXPECT_EQ(M->Lengths[0], 3);
    EXPECT_EQ(M->Lengths[1], 2);
    EXPECT_EQ(Num("GT"), 5014);
    // The power of A runs fastest and has three values, so a coefficient sits at (power of A) + 3
    // * (power of B). A^2 lands at 2 with factor 1, and B at 3 with factor 3.
    const double Coefs[6] = {0, 0, 1, 3, 0, 0};
    for (int p = 0; p < 6; p++)
        EXPECT_EQ(M->Points[1][p], Coefs[p]) << p;
    ASSERT_NE(Var("E"), nullptr);
    ASSERT_TRUE(IP_IS_CTLPT_OBJ(Var("E")));
    // 0.3^2 + 3 * 0.2 = 0.69.
    EXPECT_NEAR(Var("E")->U.CtlPt.Coords[1], 0.69, 1e-14);
    /* The text's later statements never run, and what follows the call on */
    /* its line does.                                                       */
    std::string Said = Out("n = mvexplicit(1, \"A; x = 5\"); y = 2;");
    EXPECT_NE(Said.find("MVExplicit: Found variable larger than dimension"), std::string::npos) << Said;
    EXPECT_EQ(Var("X"), nullptr);
    EXPECT_EQ(Num("Y"), 2);
    // With two dimensions B is a legal name, so this text is not refused as the one above was. The
    // result comes from A alone, which is linear and has length 2, and B must not appear as a
    // script variable.
    Said = Out("n = mvexplicit(2, \"A; B = 5\"); z = 3;");
    ASSERT_NE(MV("N"), nullptr) << Said;
    EXPECT_EQ(MV("N")->Lengths[0], 2);
    EXPECT_EQ(Var("B"), nullptr);
    EXPECT_EQ(Num("Z"), 3);
}

TEST_F(MvarBuiltinsTest, ConstructorsReadLengthsOrdersPointsAndKnots)
{
    // Eight points for a net of 4 by 2, the first direction running fastest.
    const std::string Pts4 = "list(ctlpt(E1, 0), ctlpt(E1, 1), ctlpt(E1, 4), ctlpt(E1, 9), ctlpt(E1, 0), "
                             "ctlpt(E1, 1), ctlpt(E1, 4), ctlpt(E1, 9))";
    // With length 4 and order 3 an open direction takes 4 + 3 = 7 knots, and a periodic one takes
    // two more, 9. Eight knots fit neither and are refused. Other rows break one rule each, such
    // as a length of 1, an order above its length (4 over 3), or five points where 2 * 3 = 6 are
    // needed.
    const struct {
        std::string Script, Message;
        bool Made, Periodic;
    } Cases[] = {
        {"r = mbspline(list(4, 2), list(3, 2), " + Pts4 + ", list(list(0, 0, 0, 0.5, 1, 1, 1), list(0, 0, 1, 1)));", "",
         true, false},
        {"r = mbspline(list(4, 2), list(3, 2), " + Pts4 + ", list(list(0, 1, 2, 3, 4, 5, 6, 7, 8), list(0, 0, 1, 1)));",
         "", true, true},
        {"r = mbspline(list(4, 2), list(3, 2), " + Pts4 + ", list(list(0, 1, 2, 3, 4, 5, 6, 7), list(0, 0, 1, 1)));",
         "Wrong knot vector length", false, false},
        {"r = mbspline(list(4, 2), list(3, 2), " + Pts4 + ", list(list(0, 0, 0, 0.7, 0.5, 1, 1), list(0, 0, 1, 1)));",
         "MBSPLINE: Knot vector invalid, ", false, false},
        {"r = mbspline(list(4, 1), list(3, 1), " + Pts4 + ", list(list(0, 0, 0, 1), list(0, 1)));",
         "MBSPLINE: Invalid length or order", false, false},
        {"r = mbspline(list(3, 2), list(4, 2), " + Pts4 + ", list(list(0), list(0)));",
         "MBSPLINE: Invalid length or order", false, false},
        {"r = mbspline(list(100, 100), list(100, 100), " + Pts4 + ", list(list(0), list(0)));",
         "MBSPLINE: Invalid length or order", false, false},
        {"r = mbspline(list(4, 2), list(3), " + Pts4 + ", list(list(0), list(0)));",
         "MBSPLINE: Length of orders and lengths list not equal", false, false},
        {"r = mbspline(list(4, \"a\"), list(3, 2), " + Pts4 + ", list(list(0), list(0)));",
         "MBSPLINE: lengths/orders list contains non-numeric", false, false},
        {"r = mbezier(list(2, 3), list(ctlpt(E1, 0), ctlpt(E1, 1), ctlpt(E1, 2), ctlpt(E1, 3), ctlpt(E1, 4)));",
         "MBEZIER: Wrong number of control points found, empty object result", false, false},
        {"r = mbezier(list(2, 1), list(ctlpt(E1, 0), ctlpt(E1, 1)));",
         "MBEZIER: Less than two points in some direction, empty object result", false, false},
        {"r = mpower(list(2, \"x\"), list(ctlpt(E1, 0)));", "MPOWER: Dimensions' list contains non-numeric", false,
         false},
        {"r = mbezier(list(2), list(ctlpt(E1, 0), 7));", "MBEZIER: , empty object result", false, false},
    };
    for (const auto &c : Cases) {
        // Resets R to a number, which MV reads as null. Without it a refused call would leave the
        // multivariate of an earlier case in place and look as if it had succeeded.
        Out("r = 0;");
        const std::string Said = Out(c.Script);
        const MvarMVStruct *R = MV("R");
        EXPECT_EQ(R != nullptr, c.Made) << c.Script << "\n" << Said;
        if (!c.Message.empty())
            EXPECT_NE(Said.find(c.Message), std::string::npos) << c.Script << "\n" << Said;
        // Only the first direction is looked at, since that is where the table varies the knots
        // between open and periodic.
        if (R != nullptr)
            EXPECT_EQ(R->Periodic[0] != 0, c.Periodic) << c.Script;
    }
    /* Mixed point types meet in the common one; the list stays as given. */
    Out("pts = list(ctlpt(E1, 1), ctlpt(E2, 2, 3), ctlpt(E3, 4, 5, 6), ctlpt(E1, 7));\n"
        "r = mbezier(list(2, 2), pts);");
    // Coordinates that a smaller point type lacks count as 0 in the common type. At (0.25, 0.5)
    // the second coordinate is therefore 0.125 * 3 + 0.375 * 5 = 2.25.
    ASSERT_NE(MV("R"), nullptr);
    EXPECT_EQ(MV("R")->PType, CAGD_PT_E3_TYPE);
    EXPECT_EQ(IPListObjectGet(Var("PTS"), 0)->U.CtlPt.PtType, CAGD_PT_E1_TYPE);
    /* The bilinear Bezier of those corners: (s, t) -> mix of them. */
    EXPECT_NEAR(Ev("R", {0.25, 0.5}, 2), 0.75 * 0.5 * 0 + 0.25 * 0.5 * 3 + 0.75 * 0.5 * 5 + 0.25 * 0.5 * 0, 1e-14);
}

/* Each command, and the point of f a result's point (a, b) stands for. */
TEST_F(MvarBuiltinsTest, EditingCommandsMapTheirArgumentsAndKeepEveryValue)
{
    using Map = std::function<std::vector<double>(const std::vector<double> &)>;
    // Back takes a position in the result, with each direction scaled to [0, 1], and returns the
    // (a, b) at which f must have the same value. Dim is the dimension the result must have.
    const struct {
        const char *Script, *Result;
        Map Back;
        int Dim;
    } Cases[] = {
        {"r = mregion(f, 1, 0.2, 0.6);", "R",
         [](auto &u) {
             // The region [0.2, 0.6] of b is stretched over the whole result: u[1] = 0.5 stands
             // for b = 0.4.
             return std::vector{u[0], 0.2 + 0.4 * u[1]};
         },
         2},
        {"r = nth(mdivide(f, 0, 0.3), 2);", "R",
         [](auto &u) {
             // The second part covers a from 0.3 to 1, so u[0] = 0.5 stands for 0.65.
             return std::vector{0.3 + 0.7 * u[0], u[1]};
         },
         2},
        {"r = mrefine(f, 1, 0, list(0.25, 0.5));", "R",
         [](auto &u) {
             return std::vector{u[0], u[1]};
         },
         2},
        {"r = mraise(f, 7, 5);", "R",
         [](auto &u) {
             return std::vector{u[0], u[1]};
         },
         2},
        {"r = mreverse(f, 0, -1);", "R",
         [](auto &u) {
             // A second direction of -1 flips the parameter in place. The next case names
             // direction 1 instead, and the two directions trade places.
             return std::vector{1 - u[0], u[1]};
         },
         2},
        {"r = mreverse(f, 0, 1);", "R",
         [](auto &u) {
             return std::vector{u[1], u[0]};
         },
         2},
        {"r = mreparam(f, 0, 2, 4);", "R",
         [](auto &u) {
             // The new domain [2, 4] does not show here, because the loop scales positions by the
             // domain the result reports.
             return std::vector{u[0], u[1]};
         },
         2},
        /* Bezier halves span [0, 1] each: merged, they span [0, 2]. */
        {"r = mmerge(nth(mdivide(f, 1, 0.4), 1), nth(mdivide(f, 1, 0.4), 2), 1, 0);", "R",
         [](auto &u) {
             // The first half of the merged range belongs to b in [0, 0.4] and the second to [0.4,
             // 1]. So u[1] = 0.25 gives 0.2 and u[1] = 0.75 gives 0.4 + 0.6 * 0.5 = 0.7.
             return std::vector{u[0], u[1] < 0.5 ? 0.8 * u[1] : 0.4 + 0.6 * (2 * u[1] - 1)};
         },
         2},
        {"r = mergetype(mdivide(f, 0, 0.6), 17, 1e-9, 0);", "R",
         [](auto &u) {
             // The same mapping in a, split at 0.6: u[0] = 0.25 gives 0.3 and u[0] = 0.75 gives
             // 0.8.
             return std::vector{u[0] < 0.5 ? 1.2 * u[0] : 0.6 + 0.4 * (2 * u[0] - 1), u[1]};
         },
         2},
        {"r = mfrommv(f, 0, 0.4);", "R",
         [](auto &u) {
             // Fixing a at 0.4 leaves b as the only direction, so the result is one-dimensional.
             return std::vector{0.4, u[0]};
         },
         1},
        {"r = mpromote(f, list(1));", "R",
         [](auto &u) {
             // A single number names the place of the new direction. It goes in between a and b,
             // and the value must not depend on u[1].
             return std::vector{u[0], u[2]};
         },
         3},
        {"r = mpromote(f, list(4, 1));", "R",
         [](auto &u) {
             // Two numbers give the new dimension and the direction where those of f begin: four
             // in all, with a at 1 and b at 2.
             return std::vector{u[1], u[2]};
         },
         4},
    };
    for (const auto &c : Cases) {
        const std::string Said = Out(c.Script);
        const MvarMVStruct *R = MV(c.Result);
        ASSERT_NE(R, nullptr) << c.Script << "\n" << Said;
        ASSERT_EQ(R->Dim, c.Dim) << c.Script;
        CagdRType Min[MVAR_MAX_DIM], Max[MVAR_MAX_DIM];
        // The domain is read from the result, as commands such as mreparam and mmerge change it.
        // Grid positions are then scaled into it.
        ASSERT_TRUE(MvarMVDomain(R, Min, Max, -1));
        for (const auto &g : Grid()) {
            /* The grid in the result's first two directions, the middle   */
            /* of its others.                                              */
            std::vector<double> t(c.Dim), Unit(c.Dim, 0.5);
            for (int d = 0; d < c.Dim; d++) {
                Unit[d] = d < 2 && d < static_cast<int>(g.size()) ? g[d] : 0.5;
                t[d] = Min[d] + Unit[d] * (Max[d] - Min[d]);
            }
            // The promoted results keep the unit domain of f, so one vector serves both as
            // position and as parameters. The loop above put the grid in the first two directions,
            // which is wrong here because a new one lies among them.
            if (c.Dim == 3) /* Promotions: the grid in f's directions. */
                Unit = t = {g[0], 0.5, g[1]};
            if (c.Dim == 4)
                Unit = t = {0.5, g[0], g[1], 0.5};
            const std::vector<double> p = c.Back(Unit);
            // An ASSERT, so that one wrong command stops at its first bad point instead of
            // reporting up to a hundred.
            ASSERT_NEAR(Ev(c.Result, t), f(p[0], p[1]), 1e-12) << c.Script << " at " << g[0] << " " << g[1];
        }
        // Removes the result, so that the null check of the next case cannot pass on an old one.
        Out("free(r);");
    }
    /* A control layer: f's power coefficients of b^1 are those of 2 - a. */
    Out("r = mfrommesh(f, 1, 1);");
    // Index 1 in direction 1 picks the factor of b in a^2 b + 2 b - a, which is a^2 + 2. At a =
    // 0.5 that is 2.25.
    ASSERT_NE(MV("R"), nullptr);
    for (double a : {0.0, 0.5, 1.0})
        EXPECT_NEAR(Ev("R", {a}), a * a + 2, 1e-14);
    /* The argument is untouched. */
    EXPECT_EQ(MV("F")->GType, MVAR_POWER_TYPE);
    EXPECT_NEAR(Ev("F", {0.3, 0.7}), f(0.3, 0.7), 1e-14);
}

TEST_F(MvarBuiltinsTest, DerivativesAndAlgebraEqualPointwiseResults)
{
    // The term 0*A^2*B adds nothing to the value of g, which stays a b - 3, but it names the same
    // highest powers as f.
    Out("d = mderive(mvexplicit(2, \"A^2 + 3*B\"), 0);\n"
        "p = symbprod(mvexplicit(2, \"A + B\"), mvexplicit(2, \"A - B\"));\n"
        "g = mvexplicit(2, \"0*A^2*B + A*B - 3\");\n"
        "s = symbsum(f, g);\n"
        "q = symbdiff(f, g);\n"
        "v = ffmerge(list(f, g, f), E3);\n"
        "w = ffmerge(list(g, f, g), E3);\n"
        "c = symbcprod(v, w);\n"
        "k = symbdprod(v, w);\n"
        "kv = symbdprod(vector(1, -2, 0.5), v);\n"
        "du = mderive(f, 1);");
    // The derivative in A is 2 a, which is 0.6 at 0.3. The product below is a^2 - b^2, or 0.09 -
    // 0.04 = 0.05.
    EXPECT_NEAR(Ev("D", {0.3, 0.9}), 0.6, 1e-14);
    EXPECT_NEAR(Ev("P", {0.3, 0.2}), 0.05, 1e-14);
    for (const auto &t : Grid()) {
        const double a = t[0], b = t[1], F = f(a, b), G = a * b - 3;
        EXPECT_NEAR(Ev("S", t), F + G, 1e-12);
        EXPECT_NEAR(Ev("Q", t), F - G, 1e-12);
        EXPECT_NEAR(Ev("DU", t), a * a + 2, 1e-12);
        // V and W mirror the coordinates merged into v and w. Their order matters for the signs of
        // the cross product: its first coordinate is G^2 - F^2, its second 0 and its third F^2 -
        // G^2.
        const double V[3] = {F, G, F}, W[3] = {G, F, G};
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(Ev("C", t, i + 1), V[(i + 1) % 3] * W[(i + 2) % 3] - V[(i + 2) % 3] * W[(i + 1) % 3], 1e-12);
        EXPECT_NEAR(Ev("K", t), 2 * F * G + G * F, 1e-12);
        // The constant vector (1, -2, 0.5) weights the coordinates (f, g, f) of v.
        EXPECT_NEAR(Ev("KV", t), F - 2 * G + 0.5 * F, 1e-12);
    }
    /* Multivariates of other dimensions do not pair. */
    const std::string Said = Out("bad = symbsum(f, mvexplicit(1, \"A\"));");
    EXPECT_EQ(Var("BAD"), nullptr) << Said;
}

TEST_F(MvarBuiltinsTest, CompositionTakesItsMapAsIntegers)
{
    /* B(s) = (s, s^2) as a curve of two coordinates: f(B) and f(B swapped). */
    const std::string Said = Out("b = ffmerge(list(mvexplicit(1, \"0*A^2 + A\"), mvexplicit(1, \"A^2\")), E2);\n"
                                 "r1 = compose(f, b);\n"
                                 "r2 = compose(f, b, list(1.7, 0));\n"
                                 "r3 = compose(f, b, list(1));\n"
                                 "r4 = compose(f, b, list(0, \"x\"));");
    // The entry 1.7 is cut to 1, not rounded to 2, so the list reads (1, 0) and swaps the
    // coordinates of b. At s = 0.3, r1 is f(0.3, 0.09) = -0.1119 and r2 is f(0.09, 0.3) = 0.51243.
    for (double s : {0.0, 0.3, 0.8, 1.0}) {
        EXPECT_NEAR(Ev("R1", {s}), f(s, s * s), 1e-12) << Said;
        EXPECT_NEAR(Ev("R2", {s}), f(s * s, s), 1e-12);
    }
    // One index is too few for the two directions of f, and a string is no index. Either way no
    // value is assigned.
    EXPECT_EQ(Var("R3"), nullptr);
    EXPECT_EQ(Var("R4"), nullptr);
    /* A trivariate at the points of a curve, as a curve: the trilinear   */
    /* T = u + 2 u v w along (s, s, s) is s + 2 s^3.                      */
    TrivTVStruct *TV = TrivTVNew(TRIV_TVBEZIER_TYPE, CAGD_PT_E1_TYPE, 2, 2, 2);
    // The bits of the index are the corner: bit 0 is u, bit 1 is v, bit 2 is w. Only corner 7 has
    // u v w = 1 and gets 1 + 2 = 3, while the others hold just u.
    const double Corners[8] = {0, 1, 0, 1, 0, 1, 0, 3};
    for (int p = 0; p < 8; p++)
        TV->Points[1][p] = Corners[p];
    Define("TV", IPGenTRIVARObject(TV));
    const std::string TvSaid = Out("cv = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 1, 1)));\n"
                                   "tc = compose(tv, cv);");
    const IPObjectStruct *TC = Var("TC");
    ASSERT_NE(TC, nullptr) << TvSaid;
    // The result takes the kind of the inner object, a curve, and so is evaluated as one. At s =
    // 0.4 it gives 0.4 + 2 * 0.064 = 0.528.
    ASSERT_TRUE(IP_IS_CRV_OBJ(TC));
    for (double s : {0.0, 0.4, 1.0}) {
        CagdRType R[CAGD_MAX_PT_SIZE];
        CagdCrvEvalToData(TC->U.Crvs, s, R);
        EXPECT_NEAR(R[1], s + 2 * s * s * s, 1e-12) << s;
    }
}

TEST_F(MvarBuiltinsTest, DomainExtensionContinuesThePieces)
{
    Out("qc = cbspline(3, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 2), ctlpt(E2, 2, 0)), list(0, 0, 0, 1, 1, 1));\n"
        "qe = ffextend(qc, list(0, 1), list(0.2), 0);\n"
        "fe = ffextend(f, list(1, 0, 0, 1), list(0.5, 0.25), 0);");
    const IPObjectStruct *QE = Var("QE");
    ASSERT_NE(QE, nullptr);
    // These parameters lie past the old end at 1, up to the new one at 1.2. The points make the
    // quadratic (2 t, 4 t - 4 t^2), and the extension must follow it: at t = 1.1 it is (2.2,
    // -0.44).
    for (double t : {1.01, 1.1, 1.2}) {
        CagdRType R[CAGD_MAX_PT_SIZE];
        CagdCrvEvalToData(QE->U.Crvs, t, R);
        EXPECT_NEAR(R[1], 2 * t, 1e-12);
        EXPECT_NEAR(R[2], 4 * t - 4 * t * t, 1e-12);
    }
    CagdRType Min[2], Max[2];
    ASSERT_NE(MV("FE"), nullptr);
    MvarMVDomain(MV("FE"), Min, Max, -1);
    // The flags select the lower end of a, moved by 0.5, and the upper end of b, moved by 0.25.
    // The check at (-0.4, 1.2) lies outside the old domain in both directions, where f is 2.992.
    EXPECT_NEAR(Min[0], -0.5, 1e-14);
    EXPECT_NEAR(Max[1], 1.25, 1e-14);
    EXPECT_NEAR(Ev("FE", {-0.4, 1.2}), f(-0.4, 1.2), 1e-12);
    // The flag list needs two entries per direction and the epsilon list one. A curve takes 2 and
    // 1, a surface 4 and 2, and f takes 4 flags.
    const struct {
        const char *Script, *Message;
    } Bad[] = {
        {"x = ffextend(sbezier(list(list(ctlpt(E1, 0), ctlpt(E1, 1)), list(ctlpt(E1, 1), ctlpt(E1, 2)))), list(1, 1, "
         "1), list(0.1, 0.1), 0);",
         "FFExtend: Expected four elements in dir extension and two in epsilons."},
        {"x = ffextend(qc, list(1, 1, 1), list(0.1), 0);",
         "FFExtend: Expected two elements in dir extension and one in epsilons."},
        {"x = ffextend(f, list(1, 1, 1), list(0.1, 0.1), 0);", "FFExtend: Expected a list of parameters of size 4."},
    };
    for (const auto &c : Bad) {
        const std::string Said = Out(c.Script);
        EXPECT_NE(Said.find(c.Message), std::string::npos) << c.Script << "\n" << Said;
        EXPECT_EQ(Var("X"), nullptr) << c.Script;
    }
}

TEST_F(MvarBuiltinsTest, ChainsAreReversedAndTrivariatesExtended)
{
    /* Three multivariates as one chain: each reversed, the chain turned. */
    Out("a = mvexplicit(1, \"A\");\nb = mvexplicit(1, \"2*A\");\nc = mvexplicit(1, \"3*A\");\n"
        "ch = mergetype(list(a, b, c), 17, -1, 0);\n"
        "r = mreverse(ch, 0, -1);");
    const MvarMVStruct *R = MV("R");
    ASSERT_NE(R, nullptr);
    std::vector<double> Slopes;
    // The chain hangs together through Pnext. It started as A, 2*A, 3*A, so turning it must give
    // the slopes 3, 2, 1, each member being k (1 - t) after its own reversal.
    for (const MvarMVStruct *m = R; m != nullptr; m = m->Pnext) {
        CagdRType t = 0.25, P[CAGD_MAX_PT_SIZE];
        MvarMVEvalToData(m, &t, P);
        Slopes.push_back(P[1] / 0.75); /* k (1 - t) at t = 0.25 */
    }
    // Must be an ASSERT, since the loop below indexes three entries.
    ASSERT_EQ(Slopes.size(), 3u);
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(Slopes[i], 3 - i, 1e-14);
    /* A trivariate extended at the upper end of w: u + 2 u v w continued. */
    TrivTVStruct *TV = TrivTVNew(TRIV_TVBEZIER_TYPE, CAGD_PT_E1_TYPE, 2, 2, 2);
    // Corner values with u running fastest: they hold u, plus 2 at the last corner, where v and w
    // are 1 too.
    const double Corners[8] = {0, 1, 0, 1, 0, 1, 0, 3};
    for (int p = 0; p < 8; p++)
        TV->Points[1][p] = Corners[p];
    Define("TV", IPGenTRIVARObject(TV));
    const std::string Said = Out("te = ffextend(tv, list(0, 0, 0, 0, 0, 1), list(0, 0, 0.5), 0);\n"
                                 "tb = ffextend(tv, list(0, 0, 0, 0, 1), list(0, 0, 0.5), 0);");
    const IPObjectStruct *TE = Var("TE");
    ASSERT_NE(TE, nullptr) << Said;
    ASSERT_TRUE(IP_IS_TRIVAR_OBJ(TE));
    CagdRType T[CAGD_MAX_PT_SIZE];
    // w = 1.4 lies beyond the old end at 1 and inside the new one at 1.5. The expected value is
    // 0.5 + 1.12 = 1.62.
    TrivTVEvalToData(TE->U.Trivars, 0.5, 0.8, 1.4, T);
    EXPECT_NEAR(T[1], 0.5 + 2 * 0.5 * 0.8 * 1.4, 1e-12);
    // Said holds the output of both calls. The complaint belongs to tb, which gives five flags
    // where three directions need six.
    EXPECT_NE(Said.find("FFExtend: Expected a list of parameters of size 6."), std::string::npos) << Said;
    EXPECT_EQ(Var("TB"), nullptr);
}

TEST_F(MvarBuiltinsTest, TrivariatesMergeAlongADirection)
{
    /* u + v w on [0, 1]^3 and 1 + u + v w: merged in u, u + v w on [0, 2]. */
    for (const char *Name : {"T1", "T2"}) {
        TrivTVStruct *TV = TrivTVNew(TRIV_TVBEZIER_TYPE, CAGD_PT_E1_TYPE, 2, 2, 2);
        // The comparison adds 1 for T2 only, and the bits of p stand for u, v and w. Corner 7 is 1
        // + 1 = 2 in T1 and 3 in T2. The u = 1 face of T1 equals the u = 0 face of T2, so the two
        // can be joined there.
        for (int p = 0; p < 8; p++)
            TV->Points[1][p] = (Name[1] == '2') + (p & 1) + ((p >> 1) & 1) * ((p >> 2) & 1);
        Define(Name, IPGenTRIVARObject(TV));
    }
    const std::string Said = Out("m = mergetype(list(t1, t2), 13, 1e-9, col);\n"
                                 "n = mergetype(list(t1, t2), 13, 1e-9, 0);");
    const IPObjectStruct *M = Var("M");
    ASSERT_NE(M, nullptr) << Said;
    ASSERT_TRUE(IP_IS_TRIVAR_OBJ(M));
    // The first point lies in T1 and the other two in T2, so both sides of the joint at u = 1 are
    // checked. At (1.4, 0.2, 0.9) the value is 1.58.
    for (const auto &t : std::vector<std::vector<double>>{{0.3, 0.5, 0.6}, {1.4, 0.2, 0.9}, {1.9, 1, 1}}) {
        CagdRType T[CAGD_MAX_PT_SIZE];
        ASSERT_NE(TrivTVEvalToData(M->U.Trivars, t[0], t[1], t[2], T), nullptr);
        EXPECT_NEAR(T[1], t[0] + t[1] * t[2], 1e-12) << t[0];
    }
    // For trivariates the direction has to be one of the named constants, such as col. The plain 0
    // of the second call is refused and N gets no value.
    EXPECT_NE(Said.find("MergeType: Invalid merging direction."), std::string::npos) << Said;
    EXPECT_EQ(Var("N"), nullptr);
}

TEST_F(MvarBuiltinsTest, BadArgumentsGetTheCommandsMessageAndNoValue)
{
    // Directions count from 0, so f accepts 0 and 1, and the rows try numbers on either side of
    // that range. The order of f in a is 3, which is why raising it to 2 is refused.
    const struct {
        const char *Script, *Message;
    } Cases[] = {
        {"x = mderive(f, 2);", "Differentiation direction out of domain."},
        {"x = mderive(f, -1);", "Differentiation direction out of domain."},
        {"x = mrefine(f, 2, 0, list(0.5));", "Refining direction out of domain."},
        {"x = mregion(f, 3, 0, 0.5);", "Region extraction direction out of domain."},
        {"x = mpromote(f, list(2, \"a\"));", "Expected a numeric second parameter in list."},
        {"x = mpromote(f, list(\"a\"));", "Expected a numeric first parameter in list."},
        {"x = mreparam(f, -1, 0, 1);", "Direction is out of domain"},
        {"x = mreparam(f, 2, 0, 1);", "Direction is out of domain"},
        {"x = meval(f, list(0.5));", "MEVAL: Expected one parameter value per dimension."},
        {"x = meval(f, list(0.5, \"b\"));", "Non numeric object found in list"},
        {"x = mraise(f, 0, 2);", "Order to raise to less then current order"},
        {"x = mfrommesh(f, 0, 9);", ""},
        {"x = mraise(f, 0, 1000);", ""},
        {"x = mbezier(list(100000, 100000, 100000), list(ctlpt(E1, 0)));",
         "MBEZIER: Wrong number of control points found"},
        {"x = mbspline(list(2, 2), list(2, 2), list(ctlpt(E1, 0), ctlpt(E1, 1), ctlpt(E1, 2), ctlpt(E1, 3)), "
         "list(list(0, 0, 1, 1), 5));",
         ""},
        {"x = mmerge(f, mvexplicit(1, \"A\"), 0, 0);", ""},
    };
    for (const auto &c : Cases) {
        const std::string Said = Out(c.Script);
        EXPECT_NE(Said.find(c.Message), std::string::npos) << c.Script << "\n" << Said;
        // X is shared by the cases and not reset between them, so one call that wrongly made a
        // value would fail the cases after it as well.
        EXPECT_EQ(Var("X"), nullptr) << c.Script;
    }
    // The refused commands all had f at hand, and it must still give 1.163 here.
    EXPECT_NEAR(Ev("F", {0.3, 0.7}), f(0.3, 0.7), 1e-14);
}

} // namespace

/* Solutions of every kind become the objects of their first three         */
/* coordinates; more coordinates are projected with the warning, and an     */
/* unknown kind is ignored with its warning.                                */
TEST_F(BuiltinsTest, ZeroSolutionsBecomeObjectsWithTheirWarnings)
{
    // Makes a point with as many coordinates as the list has, so one helper serves the 4-D chain
    // and the 2-D point below.
    const auto Point = [](std::initializer_list<double> c) {
        MvarPtStruct *P = MvarPtNew(static_cast<int>(c.size()));
        std::copy(c.begin(), c.end(), P->Pt);
        return P;
    };
    // VornMalloc returns raw memory, so each field is set at once. The three pointers start null,
    // and a case fills in only the one its kind uses.
    const auto Solution = [](MvarZeroSolutionType Kind) {
        auto *S = static_cast<MvarZeroSolutionStruct *>(VornMalloc(sizeof(MvarZeroSolutionStruct)));
        *S = {Kind, nullptr, nullptr, nullptr};
        return S;
    };
    // Checks the message against the joined text of the sink's entries and hands Res back, so that
    // a call can be wrapped inside an EXPECT.
    const auto Logged = [&](const IPObjectStruct *Res, const char *Msg) {
        std::string All;
        for (const auto &e : Sink.Entries)
            All += e.Text;
        /* The log keeps the lines of a message, without their breaks. */
        std::istringstream Lines(Msg);
        // The message is compared line by line, from behind its last tab. Where a line has no tab,
        // rfind returns npos, and adding 1 wraps it to 0, so the whole line is used.
        for (std::string Line; std::getline(Lines, Line);)
            EXPECT_NE(All.find(Line.substr(Line.rfind('\t') + 1)), std::string::npos) << Line << "\n" << All;
        return Res;
    };
    /* A 4-D polyline: its first three coordinates, and the warning. */
    MvarZeroSolutionStruct *Pl = Solution(MVAR_ZER_SLTN_POLYLINES);
    Pl->Polys = static_cast<MvarPolylineStruct *>(VornMalloc(sizeof(MvarPolylineStruct)));
    *Pl->Polys = {nullptr, nullptr, Point({1, 2, 3, 4})};
    // A second point on the chain, so that the order of the vertices can be checked as well as
    // their coordinates.
    Pl->Polys->Pl->Pnext = Point({5, 6, 7, 8});
    IPObjectStruct *R = ZeroSolutionToObjects(Pl);
    Logged(R, "WARNING: Polyline solution has Dim > 3. Projecting solution on first three\n\tcoordinates.\n");
    ASSERT_NE(R, nullptr);
    ASSERT_TRUE(IP_IS_POLY_OBJ(R));
    const IPVertexStruct *V = R->U.Pl->PVertex;
    ASSERT_NE(V, nullptr);
    ASSERT_NE(V->Pnext, nullptr);
    EXPECT_EQ(V->Coord[0], 1);
    EXPECT_EQ(V->Coord[2], 3);
    EXPECT_EQ(V->Pnext->Coord[1], 6);
    // The result and the solution are released separately here and below, so the conversion may
    // not pass memory of the solution on to the result.
    IPFreeObject(R);
    MvarZeroSolverSolutionFree(Pl, true);
    /* A 4-D triangle: warned, converted without normals. */
    MvarZeroSolutionStruct *Tr = Solution(MVAR_ZER_SLTN_TRIANGLES);
    Tr->Trs = static_cast<MvarTriangleStruct *>(VornMalloc(sizeof(MvarTriangleStruct)));
    *Tr->Trs = {nullptr, nullptr, 4, {nullptr, nullptr, nullptr}};
    // Vertex k is the unit vector along axis k: (1, 0, 0, 0), (0, 1, 0, 0) and (0, 0, 1, 0).
    // Dropping the fourth coordinate loses nothing, and the second vertex is known by its y of 1.
    for (int k = 0; k < 3; k++) {
        Tr->Trs->Vrtcs[k] = static_cast<CagdRType *>(VornMalloc(4 * sizeof(CagdRType)));
        for (int d = 0; d < 4; d++)
            Tr->Trs->Vrtcs[k][d] = k == d ? 1 : 0;
    }
    R = ZeroSolutionToObjects(Tr);
    Logged(R, "WARNING: Solution triangles have Dim > 3. Projecting solution on first three\n\tcoordinates, and no "
              "normals are computed\n.");
    ASSERT_NE(R, nullptr);
    ASSERT_TRUE(IP_IS_POLY_OBJ(R));
    EXPECT_EQ(IPVrtxListLen(R->U.Pl->PVertex), 3);
    EXPECT_EQ(R->U.Pl->PVertex->Pnext->Coord[1], 1);
    IPFreeObject(R);
    MvarZeroSolverSolutionFree(Tr, true);
    /* Points: control points of their own dimension. */
    MvarZeroSolutionStruct *Pt = Solution(MVAR_ZER_SLTN_POINTS);
    Pt->Pts = Point({0.25, 0.5});
    R = ZeroSolutionToObjects(Pt);
    ASSERT_NE(R, nullptr);
    // Points come back as a list object even when there is one. Coords[0] is the weight slot, so
    // the second coordinate, 0.5, is in Coords[2].
    ASSERT_EQ(IPListObjectLength(R), 1);
    EXPECT_EQ(IPListObjectGet(R, 0)->U.CtlPt.PtType, CAGD_PT_E2_TYPE);
    EXPECT_EQ(IPListObjectGet(R, 0)->U.CtlPt.Coords[2], 0.5);
    IPFreeObject(R);
    MvarZeroSolverSolutionFree(Pt, true);
    // A null solution gives a null result, not an empty list.
    EXPECT_EQ(ZeroSolutionToObjects(nullptr), nullptr);
    // The cast makes a kind outside the known ones. It must be ignored with a warning and a null
    // result, and the solution still belongs to the caller, who frees it.
    MvarZeroSolutionStruct *Odd = Solution(static_cast<MvarZeroSolutionType>(7));
    EXPECT_EQ(Logged(ZeroSolutionToObjects(Odd), "WARNING: Solution type unknown and is ignored\n."), nullptr);
    MvarZeroSolverSolutionFree(Odd, true);
}
