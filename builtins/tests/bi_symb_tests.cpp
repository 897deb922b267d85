/* The symbolic built-ins' dispatch, state and refusals: the product       */
/* method around every way out, SYMBIPROD's prepared state, the kinds      */
/* COMPOSE, CMORPH and the algebraic sums refuse, and kernel NULLs that    */
/* must give no value.                                                     */
#include <cctype>
#include <string>

#include "bi_ff_fixture.h"
#include "vorn/bsp_lib.h"

namespace {

// Adds a lookup by script spelling to the free-form fixture, so a test can check that a refused
// call left no variable behind.
class SymbBuiltinsTest : public FreeFormEditTest {
protected:
    /* Script names are kept in upper case. */
    static bool Defined(std::string Name)
    {
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF, which a plain char may hold.
        for (char &c : Name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return Var(Name.c_str()) != nullptr;
    }
};

} // namespace

TEST_F(SymbBuiltinsTest, SumsAndDifferencesRestoreTheProductMethod)
{
    const char *Calls[] = {"r = symbsum(Q, S);", "r = symbdiff(S, Q);", "r = symbsum(Q, CI);", "r = symbdiff(S, S);"};
    for (const char *Call : Calls) {
        // 7 serves as a marker. The setter returns the setting it replaces, so the call after the
        // script both reads what the built-in left behind and resets the method to 0; the marker
        // is therefore set again for each script.
        BspMultComputationMethod(7);
        Out(Call);
        EXPECT_EQ(BspMultComputationMethod(0), 7) << Call;
    }
    // Mixing a curve with a surface is refused, and the assignment must not create r1.
    EXPECT_NE(Out("r1 = symbsum(Q, S);").find("Pair of curves or pair of surfaces expected."), std::string::npos);
    EXPECT_FALSE(Defined("r1"));
}

TEST_F(SymbBuiltinsTest, InnerProductsNeedAPreparationEachTime)
{
    // A call with a curve prepares the basis products and yields 0. A later call with 0 in first
    // place reads one product by its two indices and uses the preparation up, so each reading
    // needs its own preparing call.
    Out("z = symbiprod(Q, 3, 3);");
    ASSERT_TRUE(Defined("z"));
    EXPECT_EQ(Var("Z")->U.R, 0.0);
    Out("a = symbiprod(0, 0, 0);");
    ASSERT_TRUE(Defined("a"));
    /* A Bezier quadratic's B_0^2 integrates (1 - t)^4 over [0, 1]. */
    EXPECT_NEAR(Var("A")->U.R, 0.2, 1e-14);
    EXPECT_NE(Out("b = symbiprod(0, 0, 0);").find("SYMBIPROD: basis functions were not prepared."), std::string::npos);
    EXPECT_FALSE(Defined("b"));
    // Prepared afresh, so that the next failure comes from the index and not from a missing
    // preparation. A quadratic has three basis functions, numbered 0 to 2, which makes 3 the first
    // bad index.
    Out("z = symbiprod(Q, 3, 3);");
    EXPECT_NE(Out("c = symbiprod(0, 0, 3);").find("SYMBIPROD: basis function index out of range."), std::string::npos);
    EXPECT_FALSE(Defined("c"));
    /* The failed call used up the preparation. */
    EXPECT_NE(Out("c = symbiprod(0, 0, 0);").find("not prepared"), std::string::npos);
    // A failure in the kernel itself is reported under the library's name, and again no value is
    // stored.
    EXPECT_NE(Out("z2 = symbiprod(Q, 9, 1);").find("SYMB_LIB"), std::string::npos);
    EXPECT_FALSE(Defined("z2"));
}

TEST_F(SymbBuiltinsTest, RefusedKindsReportAndLeaveNoValue)
{
    const struct {
        const char *Script, *Message;
    } Cases[] = {
        {"r = compose(S, S, 1, 2);", "COMPOSE: two or three parameters expected."},
        {"r = compose(S, Q, \"x\");", "COMPOSE: a number or a list expected as third parameter."},
        {"r = compose(S, 3);", "Surface as first and curve/surface as second composition parameter only is allowed."},
        {"r = compose(Q, S);", "Curve as first and non-curve as second composition parameter is not allowed."},
        {"r = compose(3, Q);", "Curve or surface or trivar as first parameter only."},
        {"r = cmorph(Q, CI, 2, 0.5);", "Curve are incompatible, use FFCOMPAT first."},
        {"r = cmorph(Q, CI, 5, 0.5);", "Curve are incompatible, use FFCOMPAT first."},
        {"r = smorph(S, sregion(S, 1301, 0, 0.5), 0.5);", "Surfaces are incompatible, use FFCOMPAT first."},
        {"r = cmultires(CI, 0, 1);", "Multi resolution decomposition failed."},
        {"r = cnrmlcrv(cbezier(list(ctlpt(E2, 1, 1), ctlpt(E2, 1, 1))));", "SYMB_LIB"},
        {"r = duality(cbezier(list(ctlpt(E2, -1, -1), ctlpt(E2, 2, 2))));", "SYMB_LIB"},
    };
    int i = 0;
    for (const auto &c : Cases) {
        // Each case gets a result name of its own by replacing the leading r: the third script
        // becomes "r2 = compose(S, 3);". With a shared name, a value left by one case would be
        // blamed on the next ones.
        const std::string Name = "r" + std::to_string(i++), Script = Name + std::string(c.Script).substr(1);
        EXPECT_NE(Out(Script).find(c.Message), std::string::npos) << Script;
        EXPECT_FALSE(Defined(Name)) << Script;
    }
    /* The arguments are intact. */
    EXPECT_LT(CrvDev(
                  Crv("Q"), 0, 1, [](double t) { return t; }, QAt),
              1e-15);
    // Refused calls must not have changed or freed their operands, so the surface is measured
    // against its formula as the curve was above.
    EXPECT_LT(SrfDev(Srf("S")), 1e-15);
}

TEST_F(SymbBuiltinsTest, CompositionsMapEveryCurveOfAChain)
{
    /* Two curves in S's domain, chained by merging lists into one object, */
    /* give two composed curves in order: S(u, v) = (u, v, uv).            */
    Out("a = cbezier(list(ctlpt(E2, 0.1, 0.2), ctlpt(E2, 0.7, 0.9)));\n"
        "r = compose(S, a);\nrp = compose(S, a, 1);\nrc = compose(Q, cbezier(list(ctlpt(E1, 0.2), ctlpt(E1, "
        "0.6))));");
    // Both forms of the call, with and without the third parameter, must trace the same points.
    for (const char *Name : {"R", "RP"}) {
        const CagdCrvStruct *R = Crv(Name);
        ASSERT_NE(R, nullptr) << Name;
        for (int i = 0; i <= 10; i++) {
            // The inner curve is a straight line from (0.1, 0.2) to (0.7, 0.9). At t = 0.5 it
            // gives u = 0.4 and v = 0.55, so the composed point is (0.4, 0.55, 0.22).
            const double t = i / 10.0, u = 0.1 + 0.6 * t, v = 0.2 + 0.7 * t;
            double P[3];
            ASSERT_TRUE(CagdCrvEvalE3(R, t, P));
            EXPECT_NEAR(P[0], u, 1e-14);
            EXPECT_NEAR(P[1], v, 1e-14);
            EXPECT_NEAR(P[2], u * v, 1e-14);
        }
    }
    // The inner curve runs from 0.2 to 0.6, so the result at t must equal Q at 0.2 + 0.4t; the
    // reference function applies that mapping itself.
    const double Got = CrvDev(
        Crv("RC"), 0, 1, [](double t) { return t; },
        [](double t, double *P) { FreeFormEditTest::QAt(0.2 + 0.4 * t, P); });
    EXPECT_LT(Got, 1e-14);
}

TEST_F(SymbBuiltinsTest, VectorTimesFreeFormIsTheirDotProduct)
{
    /* S(u, v) = (u, v, uv): (0, 1, 2) . S = v + 2uv; Q: (1, 1, 0) . Q = 6t - 4t^2. */
    Out("n = vector(0, 1, 2) * S;\nm = Q * vector(1, 1, 0);");
    const CagdSrfStruct *N = Srf("N");
    const CagdCrvStruct *M = Crv("M");
    ASSERT_NE(N, nullptr);
    ASSERT_NE(M, nullptr);
    // A dot product is a scalar, so the surface has one coordinate and its value is read from
    // P[0].
    EXPECT_EQ(CAGD_NUM_OF_PT_COORD(N->PType), 1);
    for (int i = 0; i <= 8; i++)
        for (int j = 0; j <= 8; j++) {
            // Eighths are exact in binary, so the sample parameters add no rounding error. At u =
            // v = 0.5 the surface gives 0.5 + 0.5 = 1 and the curve gives 3 - 1 = 2.
            const double u = i / 8.0, v = j / 8.0;
            double P[3];
            ASSERT_TRUE(CagdSrfEvalE3(N, u, v, P));
            EXPECT_NEAR(P[0], v + 2 * u * v, 1e-14);
            ASSERT_TRUE(CagdCrvEvalE3(M, u, P));
            EXPECT_NEAR(P[0], 6 * u - 4 * u * u, 1e-14);
        }
}
