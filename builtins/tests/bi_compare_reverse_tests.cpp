/* Free forms compared by the kernel's record equality, and unary minus as
 * reversal: a reversed curve traces the same points backwards. */
#include <cmath>
#include <string>

#include "builtins_fixture.h"
#include "vorn/cagd_lib.h"

namespace {

const char *Shapes = "c1 = cbspline(3, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 3), ctlpt(E2, 2, -1), ctlpt(E2, 4, 2)),"
                     "  list(kv_open));"
                     "c2 = c1;"
                     "c3 = c1 * trans(vector(0.01, 0, 0));"
                     "cr = crefine(c1, 0, list(0.25));"
                     "s1 = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 0, 1, 0)),"
                     "  list(ctlpt(E3, 1, 0, 0), ctlpt(E3, 1, 1, 1))));"
                     "s2 = s1;"
                     "sr = sraise(s1, col, 3);";

} // namespace

TEST_F(BuiltinsTest, FreeFormsCompareByTheirRecords)
{
    Out(Shapes);
    /* The statement of the user's first check prints its branch. */
    std::string Same = Out("if (c1 == c2, printf(\"same\\n\", nil()), printf(\"different\\n\", nil()));");
    EXPECT_NE(Same.find("same"), std::string::npos) << Same;
    EXPECT_EQ(Same.find("different"), std::string::npos) << Same;

    struct {
        const char *Expr;
        double Expected;
    } Cases[] = {
        {"c1 == c2", 1},
        {"c1 != c2", 0},
        /* A refinement is the same geometry in a different record. */
        {"c1 == cr", 0},
        {"c1 != cr", 1},
        {"c1 == c3", 0},
        {"s1 == s2", 1},
        {"s1 == sr", 0},
        {"list(c1, s1) == list(c2, s2)", 1},
        {"list(c1, s1) == list(c2, sr)", 0},
    };
    for (const auto &c : Cases) {
        Out(std::string("r = ") + c.Expr + ";");
        EXPECT_EQ(Num("R"), c.Expected) << c.Expr;
    }
    /* The comparison epsilon reaches the kernel's tolerance. */
    Out("vornstate(\"CmpObjEps\", 0.02); r = c1 == c3; vornstate(\"CmpObjEps\", 1e-14);");
    EXPECT_EQ(Num("R"), 1.0);
    std::string Err = Out("r = c1 < c2;");
    EXPECT_NE(Err.find("Only equality or non equality test is valid for these objects"), std::string::npos) << Err;
    EXPECT_EQ(Status().find("not implemented"), std::string::npos) << Status();
}

TEST_F(BuiltinsTest, UnaryMinusReversesFreeForms)
{
    Out(Shapes);
    Out("rc = -c1; rs = -s1;");
    IPObjectStruct *C = Var("C1"), *R = Var("RC");
    ASSERT_TRUE(C != nullptr && R != nullptr && IP_IS_CRV_OBJ(R)) << Status();
    CagdRType TMin, TMax, RMin, RMax;
    CagdCrvDomain(C->U.Crvs, &TMin, &TMax);
    CagdCrvDomain(R->U.Crvs, &RMin, &RMax);
    EXPECT_DOUBLE_EQ(RMin, TMin);
    EXPECT_DOUBLE_EQ(RMax, TMax);
    for (double t : {0.0, 0.1, 0.37, 0.5, 0.8, 1.0}) {
        double u = TMin + t * (TMax - TMin);
        CagdRType P[CAGD_MAX_PT_SIZE], Q[CAGD_MAX_PT_SIZE];
        CagdCrvEvalToData(C->U.Crvs, u, P);
        CagdCrvEvalToData(R->U.Crvs, TMin + TMax - u, Q);
        EXPECT_NEAR(P[1], Q[1], 1e-12) << t;
        EXPECT_NEAR(P[2], Q[2], 1e-12) << t;
    }
    /* Through the script: CEVAL at t and at the mirrored parameter agree, */
    /* and the reversal is not the curve itself.                            */
    double t = TMin + 0.3 * (TMax - TMin);
    Out("vornstate(\"CmpObjEps\", 1e-12);"
        "a = ceval(c1, " +
        std::to_string(t) + ") == ceval(rc, " + std::to_string(TMin + TMax - t) + "); b = ceval(c1, " +
        std::to_string(t) + ") == ceval(rc, " + std::to_string(t) +
        "); d = -rc == c1;"
        "vornstate(\"CmpObjEps\", 1e-14);");
    EXPECT_EQ(Num("A"), 1.0);
    EXPECT_EQ(Num("B"), 0.0);
    EXPECT_EQ(Num("D"), 1.0);
    IPObjectStruct *RS = Var("RS");
    ASSERT_TRUE(RS != nullptr && IP_IS_SRF_OBJ(RS)) << Status();
    EXPECT_EQ(Status().find("not implemented"), std::string::npos) << Status();
}

TEST_F(BuiltinsTest, RandomIsUniformInItsRangeAndFollowsItsSeed)
{
    Out("vornstate(\"RandomInit\", 17); a = random(-2, 3); vornstate(\"RandomInit\", 17); b = random(-2, 3);"
        "c = random(-2, 3);");
    EXPECT_EQ(Num("A"), Num("B"));
    EXPECT_NE(Num("B"), Num("C"));
    /* A sample of 2000 stays in range, and its mean is near the middle */
    /* (the mean of a uniform variable on [-2, 3] has s.d. 5/sqrt(12 n)). */
    Out("s = 0; lo = 10; hi = -10;"
        "for (i = 1, 1, 2000, x = random(-2, 3): s = s + x: if (x < lo, lo = x): if (x > hi, hi = x));");
    EXPECT_GE(Num("LO"), -2.0);
    EXPECT_LE(Num("HI"), 3.0);
    EXPECT_LT(Num("LO"), -1.9);
    EXPECT_GT(Num("HI"), 2.9);
    EXPECT_NEAR(Num("S") / 2000, 0.5, 4 * 5 / std::sqrt(12.0 * 2000)) << Status();
}
