/* Operators over the value types: which type pairs are allowed, the result
 * type, and the mathematics of the result. */
#include <cmath>

#include "interp_fixture.h"

namespace {

// Evaluates operators on numbers, strings, points, vectors, planes, matrices, lists and polylines,
// and checks the result type, the value or the error message. TypeTable walks a table of these
// rows, assigning each expression to r and removing r again before the next one. The other tests
// compute several results in one Run and then read them with Vec, Mat and Num. Many expressions
// name operands such as p, m and pln, which SetUp defines afresh for each test, so the table means
// nothing without that fixture.
struct OperCase {
    // Becomes the right-hand side of an assignment to r, so it must be one expression without a
    // semicolon.
    const char *Expr;
    int ResultType; /* IP_OBJ_UNDEF: the statement must fail. */
    const char *Message; /* Expected in the output or status on failure. */
};

// Some results are easy to get wrong: the sum of two points is a vector, while a number times a
// point stays a point. Negating a string is accepted and gives a string. Order matters as well,
// since a number may multiply a point but a point may not be divided by one.
const OperCase OverloadCases[] = {
    {"2 + 3", IP_OBJ_NUMERIC, nullptr},
    {"\"a\" + 2.7", IP_OBJ_STRING, nullptr},
    {"\"a\" + \"b\"", IP_OBJ_STRING, nullptr},
    {"p + p", IP_OBJ_VECTOR, nullptr},
    {"p + v", IP_OBJ_VECTOR, nullptr},
    {"v + v", IP_OBJ_VECTOR, nullptr},
    {"m + m", IP_OBJ_MATRIX, nullptr},
    {"l + l", IP_OBJ_LIST_OBJ, nullptr},
    {"pln + p", IP_OBJ_POLY, nullptr},
    {"p - v", IP_OBJ_VECTOR, nullptr},
    {"m - m", IP_OBJ_MATRIX, nullptr},
    {"2 * p", IP_OBJ_POINT, nullptr},
    {"v * 2", IP_OBJ_VECTOR, nullptr},
    {"2 * m", IP_OBJ_MATRIX, nullptr},
    {"p * v", IP_OBJ_NUMERIC, nullptr},
    {"pl * m", IP_OBJ_PLANE, nullptr},
    {"p * m", IP_OBJ_POINT, nullptr},
    {"m * m", IP_OBJ_MATRIX, nullptr},
    {"6 / 4", IP_OBJ_NUMERIC, nullptr},
    {"p / q", IP_OBJ_POLY, nullptr},
    {"pln / p", IP_OBJ_POLY, nullptr},
    {"2 ^ 10", IP_OBJ_NUMERIC, nullptr},
    {"m ^ 2", IP_OBJ_MATRIX, nullptr},
    {"\"x\" ^ \"y\"", IP_OBJ_STRING, nullptr},
    {"p ^ v", IP_OBJ_VECTOR, nullptr},
    {"-p", IP_OBJ_POINT, nullptr},
    {"-v", IP_OBJ_VECTOR, nullptr},
    {"-2", IP_OBJ_NUMERIC, nullptr},
    {"\"a\" * 2", IP_OBJ_UNDEF, "Eval Error: Parameter type mismatch - Operator \"*\""},
    {"p + \"s\"", IP_OBJ_UNDEF, "Eval Error: Parameter type mismatch - Operator \"+\""},
    {"l * 2", IP_OBJ_UNDEF, "Eval Error: Parameter type mismatch - Operator \"*\""},
    {"pl + pl", IP_OBJ_UNDEF, "Eval Error: Parameter type mismatch - Operator \"+\""},
    {"m * \"s\"", IP_OBJ_UNDEF, "Eval Error: Parameter type mismatch - Operator \"*\""},
    {"l - l", IP_OBJ_UNDEF, "Eval Error: Parameter type mismatch - Operator \"-\""},
    {"p / 2", IP_OBJ_UNDEF, "Eval Error: Parameter type mismatch - Operator \"/\""},
    {"\"s\" - 1", IP_OBJ_UNDEF, "Eval Error: Parameter type mismatch - Operator \"-\""},
    {"m ^ 0.5", IP_OBJ_UNDEF, "Eval Error: Wrong range or not exists, operator - Expression \"M^0.5\""},
    {"m ^ -3", IP_OBJ_UNDEF, "Eval Error: Wrong range or not exists, operator - "},
    {"z ^ -1", IP_OBJ_UNDEF, "Eval Error: Wrong range or not exists, operator - "},
    {"1 / 0", IP_OBJ_UNDEF, "Eval Error: Division by zero - Expression \"1/0\""},
    {"pln + pln", IP_OBJ_UNDEF, "Eval Error: Geometric Boolean operation error - Operator \"+\""},
    /* Control points with points or control points reach the curve merge, */
    /* which the geometry built-ins install.                               */
    {"ctlpt(E2, 1, 2) + p", IP_OBJ_UNDEF, "MergeCrvCtlPtPt: not implemented"},
    {"p + ctlpt(E2, 1, 2)", IP_OBJ_UNDEF, "MergeCrvCtlPtPt: not implemented"},
    {"ctlpt(E2, 1, 2) + v", IP_OBJ_UNDEF, "Eval Error: Parameter type mismatch - Operator \"+\""},
    {"ctlpt(E2, 1, 2) + 1", IP_OBJ_UNDEF, "Eval Error: Parameter type mismatch - Operator \"+\""},
    {"-\"s\"", IP_OBJ_STRING, nullptr},
};

} // namespace

class InterpOperTest : public InterpTest {
protected:
    void SetUp() override
    {
        InterpTest::SetUp();
        // m doubles x and holds the move (1, 2, 3) in its last row. The first row of z is all
        // zeros, so z has no inverse and z ^ -1 has to fail. p / q joins two points into the
        // polyline pln.
        Run("p = point(1, 2, 3); q = point(4, 5, 6); v = vector(1, 0, 0); pl = plane(1, 0, 0, 1); l = list(1);"
            "m = homomat(list(list(2, 0, 0, 0), list(0, 1, 0, 0), list(0, 0, 1, 0), list(1, 2, 3, 1)));"
            "z = homomat(list(list(0, 0, 0, 0), list(0, 1, 0, 0), list(0, 0, 1, 0), list(0, 0, 0, 1)));"
            "pln = p / q;");
        // Drops what the setup statements reported, so that a test sees only its own messages.
        Sink.Entries.clear();
    }
    // The pointer leads into the variable's own object, so use it before a later statement
    // reassigns or frees that variable.
    const double *Vec(const char *Name)
    {
        IPObjectStruct *o = Var(Name);
        EXPECT_TRUE(o != nullptr && (IP_IS_POINT_OBJ(o) || IP_IS_VEC_OBJ(o))) << Name;
        // Static, because its address is returned. A missing variable then fails the check above
        // without the caller reading through a null pointer.
        static const double Zero[3] = {};
        return o != nullptr ? o->U.Pt : Zero;
    }
    double Mat(const char *Name, int i, int j)
    {
        IPObjectStruct *o = Var(Name);
        EXPECT_TRUE(o != nullptr && IP_IS_MAT_OBJ(o)) << Name;
        // NaN compares unequal to every number, so the caller's comparison fails too when the
        // matrix is missing.
        return o != nullptr && IP_IS_MAT_OBJ(o) ? (*o->U.Mat)[i][j] : NAN;
    }
};

TEST_F(InterpOperTest, TypeTable)
{
    for (const OperCase &c : OverloadCases) {
        // Remembers the end of the sink, so that Since collects only what this row reports and an
        // older message cannot satisfy it.
        std::size_t From = Sink.Entries.size();
        // ok = 1 stands in the same text after the tested statement, which shows that a failed
        // evaluation does not stop the statements behind it.
        std::string Out = Run(std::string("r = ") + c.Expr + "; ok = 1;");
        IPObjectStruct *r = Var("R");
        if (c.ResultType != IP_OBJ_UNDEF) {
            // ASSERT ends the whole table here because the next line reads through r. A wrong type
            // only records a failure and the rows go on.
            ASSERT_NE(r, nullptr) << c.Expr << "\n" << Out;
            EXPECT_EQ(r->ObjType, c.ResultType) << c.Expr;
        } else {
            EXPECT_EQ(r, nullptr) << c.Expr;
            // Some errors arrive in the output and others in the status log, so both are searched.
            std::string All = Out + Since(From, VRN_DSP_LOG_STATUS);
            EXPECT_NE(All.find(c.Message), std::string::npos) << c.Expr << "\n" << All;
        }
        EXPECT_EQ(Num("OK"), 1.0) << c.Expr;
        // Assigning 0 after the free makes sure R exists even when the row failed, so that the
        // removal below has an object. Zeroing ok keeps the 1 of this row from counting for the
        // next.
        Run("free(r); r = 0; free(ok); ok = 0;");
        // Without the removal, R would still be there for the next row, and a row expected to fail
        // would find it set.
        VornDBRemoveObject(Var("R"), true);
    }
}

TEST_F(InterpOperTest, StringsAndNumbers)
{
    // Joining with + reduces 2.7 to 2, whichever side the number is on, while ^ keeps the fraction
    // and pads with trailing blanks.
    Run("s1 = \"a\" + 2.7; s2 = 2.7 + \"a\"; s3 = \"a\" ^ 2.7; s4 = \"ab\" + \"cd\";");
    EXPECT_STREQ(Var("S1")->U.Str, "a2");
    EXPECT_STREQ(Var("S2")->U.Str, "2a");
    EXPECT_STREQ(Var("S3")->U.Str, "a2.7             ");
    EXPECT_STREQ(Var("S4")->U.Str, "abcd");
}

TEST_F(InterpOperTest, PointAndVectorAlgebra)
{
    Run("a = point(1, 0, 0) + point(0, 1, 0); b = p - q; c = p * q; d = vector(1, 0, 0) ^ vector(0, 1, 0);"
        "e = p ^ q; f = 2 * p; g = -v;");
    // The pointers fetched from here on stay usable because no further statement runs in this
    // test.
    const double *a = Vec("A");
    EXPECT_EQ(Var("A")->ObjType, IP_OBJ_VECTOR);
    EXPECT_DOUBLE_EQ(a[0], 1);
    EXPECT_DOUBLE_EQ(a[1], 1);
    EXPECT_DOUBLE_EQ(a[2], 0);
    EXPECT_DOUBLE_EQ(Vec("B")[0], -3);
    // 1*4 + 2*5 + 3*6 = 32, so * between two points is the dot product.
    EXPECT_DOUBLE_EQ(Num("C"), 32.0);
    EXPECT_DOUBLE_EQ(Vec("D")[2], 1.0);
    /* The cross product is orthogonal to both factors. */
    const double *e = Vec("E");
    EXPECT_NEAR(e[0] * 1 + e[1] * 2 + e[2] * 3, 0.0, 1e-12);
    EXPECT_NEAR(e[0] * 4 + e[1] * 5 + e[2] * 6, 0.0, 1e-12);
    // 2*6 - 3*5 = -3. The two checks above would also hold for swapped factors or a zero vector;
    // this one fixes the order and the size.
    EXPECT_DOUBLE_EQ(e[0], -3);
    EXPECT_DOUBLE_EQ(Vec("F")[2], 6);
    EXPECT_DOUBLE_EQ(Vec("G")[0], -1);
}

TEST_F(InterpOperTest, MatrixAlgebraAndPowers)
{
    // Two exponents are special: -1 gives the inverse and -2 the transpose. 0 gives the unit
    // matrix, and 2 must agree with m * m.
    Run("mi = m ^ -1; id = m * mi; mt = m ^ -2; m0 = m ^ 0; m2 = m ^ 2; m3 = m * m; tp = p * m;"
        "pp = pl * m; s = 3 * m;");
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            // The product with the inverse may carry rounding, so this check has a tolerance.
            EXPECT_NEAR(Mat("ID", i, j), i == j ? 1.0 : 0.0, 1e-12);
            EXPECT_DOUBLE_EQ(Mat("MT", i, j), Mat("M", j, i));
            EXPECT_DOUBLE_EQ(Mat("M0", i, j), i == j ? 1.0 : 0.0);
            EXPECT_DOUBLE_EQ(Mat("M2", i, j), Mat("M3", i, j));
            EXPECT_DOUBLE_EQ(Mat("S", i, j), 3 * Mat("M", i, j));
        }
    /* Row vectors: (1, 2, 3) scaled by 2 in x, then translated by (1, 2, 3). */
    EXPECT_DOUBLE_EQ(Vec("TP")[0], 3);
    // Traced through: x is 1*2 + 1 = 3, y is 2 + 2 = 4 and z is 3 + 3 = 6. With the move applied
    // before the scale, x would be 4.
    EXPECT_DOUBLE_EQ(Vec("TP")[1], 4);
    EXPECT_DOUBLE_EQ(Vec("TP")[2], 6);
    EXPECT_EQ(Var("PP")->ObjType, IP_OBJ_PLANE);
}

TEST_F(InterpOperTest, PolylinesFromPoints)
{
    // A point on the right of + goes to the end of the polyline and one on the left goes to its
    // start, so l2 ends in x = 7 and l3 starts at x = 0, followed by the old first vertex with x =
    // 1.
    Run("l1 = p / q; l2 = l1 + point(7, 8, 9); l3 = point(0, 0, 0) + l1;");
    IPObjectStruct *l2 = Var("L2"), *l3 = Var("L3");
    ASSERT_NE(l2, nullptr);
    ASSERT_NE(l3, nullptr);
    EXPECT_EQ(IPVrtxListLen(Var("L1")->U.Pl->PVertex), 2);
    EXPECT_TRUE(IP_IS_POLYLINE_OBJ(Var("L1")));
    EXPECT_EQ(IPVrtxListLen(l2->U.Pl->PVertex), 3);
    EXPECT_DOUBLE_EQ(IPGetLastVrtx(l2->U.Pl->PVertex)->Coord[0], 7);
    EXPECT_DOUBLE_EQ(l3->U.Pl->PVertex->Coord[0], 0);
    EXPECT_DOUBLE_EQ(l3->U.Pl->PVertex->Pnext->Coord[0], 1);
}

TEST_F(InterpOperTest, Comparisons)
{
    // list(1) is built anew, so lists must compare by content. The two planes differ only in the
    // sign of all four coefficients and count as equal.
    Run("a = p == point(1, 2, 3); b = p != q; c = l == list(1); d = pl == plane(-1, 0, 0, -1);"
        "e = 2 < 3; f = m == m;");
    EXPECT_EQ(Num("A"), 1.0);
    EXPECT_EQ(Num("B"), 1.0);
    EXPECT_EQ(Num("C"), 1.0);
    EXPECT_EQ(Num("D"), 1.0);
    EXPECT_EQ(Num("E"), 1.0);
    EXPECT_EQ(Num("F"), 1.0);
}
