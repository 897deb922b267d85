/* Explicit polynomial texts to multivariates: the coefficients land at the
 * degrees of their terms, the refusals name the fault and give no value,
 * and the Bezier form the plug-ins get evaluates to the polynomial. */
#include <cmath>
#include <string>
#include <vector>

#include "TarvexInterp.h"
#include "builtins_fixture.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/mvar_lib.h"

namespace {

using ExplicitTest = BuiltinsTest;

/* The power coefficient of M at the degrees Deg. */
double Coef(const MvarMVStruct *M, const std::vector<int> &Deg)
{
    // The offset is the sum of degree times step per variable: with steps 1 and 3, degrees {1, 1}
    // give 1 + 3 = 4. Deg needs Dim entries, each below the length in its direction, as nothing is
    // checked here.
    int Index = 0;
    for (int i = 0; i < M->Dim; i++)
        Index += Deg[i] * M->SubSpaces[i];
    return M->Points[1][Index];
}

} // namespace

TEST_F(ExplicitTest, TermsGiveTheCoefficientsAtTheirDegrees)
{
    // Lengths are the highest degree of each variable plus one, so "A^2 + 3*B" gives {3, 2}. Coefs
    // also lists terms that are absent and must read 0. In "A - (B - C)" the outer minus turns C
    // positive, and "2*A*B - A*B" collects into one coefficient of 1.
    const struct {
        const char *Script;
        std::vector<int> Lengths;
        std::vector<std::pair<std::vector<int>, double>> Coefs;
    } Cases[] = {
        {"m = mvexplicit(2, \"A^2 + 3*B\");", {3, 2}, {{{2, 0}, 1}, {{0, 1}, 3}, {{0, 0}, 0}, {{1, 1}, 0}}},
        {"m = mvexplicit(1, \"A/2\");", {2}, {{{1}, 0.5}, {{0}, 0}}},
        {"m = mvexplicit(1, \"A^99\");", {100}, {{{99}, 1}}},
        {"m = mvexplicit(3, \"A - (B - C)\");", {2, 2, 2}, {{{1, 0, 0}, 1}, {{0, 1, 0}, -1}, {{0, 0, 1}, 1}}},
        {"m = mvexplicit(2, \"B + -1*A\");", {2, 2}, {{{1, 0}, -1}, {{0, 1}, 1}}},
        {"m = mvexplicit(2, \"-1*A + B\");", {2, 2}, {{{1, 0}, -1}, {{0, 1}, 1}}},
        {"m = mvexplicit(2, \"2*A*B - A*B + 4\");", {2, 2}, {{{1, 1}, 1}, {{0, 0}, 4}}},
    };
    for (const auto &c : Cases) {
        const std::string Said = Out(c.Script);
        const IPObjectStruct *M = Var("M");
        ASSERT_TRUE(M != nullptr && M->ObjType == IP_OBJ_MULTIVAR) << c.Script << "\n" << Said;
        const MvarMVStruct *MV = M->U.MultiVars;
        // Only in the power form are the stored points the coefficients themselves, which Coef
        // relies on.
        EXPECT_EQ(MV->GType, MVAR_POWER_TYPE);
        ASSERT_EQ(MV->Dim, static_cast<int>(c.Lengths.size())) << c.Script;
        for (int i = 0; i < MV->Dim; i++) {
            EXPECT_EQ(MV->Lengths[i], c.Lengths[i]) << c.Script << " " << i;
            EXPECT_EQ(MV->Orders[i], c.Lengths[i]) << c.Script << " " << i;
        }
        for (const auto &[Deg, Value] : c.Coefs)
            EXPECT_DOUBLE_EQ(Coef(MV, Deg), Value) << c.Script;
        // Without this a case that gives no value could pass on the multivariate of the case
        // before.
        Out("free(m);");
    }
}

TEST_F(ExplicitTest, TextsThatAreNoPolynomialAreRefused)
{
    // A^100 is one past the highest power accepted in the test above. A bare -A is refused
    // although -1*A is taken, and the constant 3 is refused because it names no variable.
    const struct {
        const char *Script, *Message;
    } Cases[] = {
        {"m = mvexplicit(1, \"A*B\");", "MVExplicit: Found variable larger than dimension"},
        {"m = mvexplicit(2, \"3\");", "MVExplicit: No variables in expression"},
        {"m = mvexplicit(2, \"A/B\");", "Explicit: Division by constants only"},
        {"m = mvexplicit(1, \"A^100\");", "Explicit: Invalid power expression"},
        {"m = mvexplicit(2, \"A^B\");", "Explicit: Invalid power expression"},
        {"m = mvexplicit(2, \"B + -A\");", "Explicit: Unsupported expression type detected"},
        {"m = mvexplicit(2, \"-A + B\");", "Explicit: Unsupported expression type detected"},
        {"m = mvexplicit(2, \"A * (B\");", "Parsing Error: "},
    };
    for (const auto &c : Cases) {
        const std::string Said = Out(c.Script);
        EXPECT_NE(Said.find(c.Message), std::string::npos) << c.Script << "\n" << Said;
        // No case may assign m, so one name serves them all.
        EXPECT_EQ(Var("M"), nullptr) << c.Script;
    }
}

TEST_F(ExplicitTest, TheBezierFormEvaluatesToThePolynomialAndDropsItsInput)
{
    // Called directly from C++, so the test owns the multivariate and the surface made from it and
    // frees both.
    MvarMVStruct *MV = TarvexExplicitToBzrMV("A^2 + 3*B", 2);
    ASSERT_NE(MV, nullptr);
    EXPECT_EQ(MV->GType, MVAR_BEZIER_TYPE);
    CagdSrfStruct *Srf = MvarCnvrtMVToSrf(MV);
    ASSERT_NE(Srf, nullptr);
    for (double u : {0.0, 0.5, 1.0})
        for (double v : {0.0, 0.25, 1.0}) {
            // A Bezier form runs over [0, 1] in both directions, which the samples span. At (0.5,
            // 0.25) the value is 0.25 + 0.75 = 1.
            CagdRType R[CAGD_MAX_PT_SIZE];
            CagdSrfEvalToData(Srf, u, v, R);
            EXPECT_NEAR(R[1], u * u + 3 * v, 1e-12) << u << " " << v;
        }
    CagdSrfFree(Srf);
    MvarMVFree(MV);
    // One text that does not parse, one that divides by a variable and one without variables: all
    // must give null.
    for (const char *Bad : {"A + * B", "A/B", "7"})
        EXPECT_EQ(TarvexExplicitToBzrMV(Bad, 2), nullptr) << Bad;
    /* Nothing of the texts is left to run with the next statement.        */
    Out("after = 1 + 2;");
    ASSERT_NE(Var("AFTER"), nullptr);
    EXPECT_EQ(Var("AFTER")->U.R, 3);
    // The variable names inside the texts must not turn into script variables.
    EXPECT_EQ(Var("A"), nullptr);
}
