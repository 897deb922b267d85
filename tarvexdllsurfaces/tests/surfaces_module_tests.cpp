/* The parts of the surfaces plug-in that need no host: its mapping
 * expressions against the C library's mathematics (values, errors, the
 * printer's text read back, derivatives, simplification), and the
 * tangents, normals and curvature circles it evaluates and draws against
 * the geometry of the cylinder and the sphere. */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TarvexDllSurfacesExpr.h"
#include "TarvexDllFrameGeom.h"
#include "TarvexDllSurfacesGeom.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_lib.h"

namespace {

constexpr int X = 23, Y = 24;

/* A parsed tree freed at the end of the scope. */
struct Tree {
    explicit Tree(const char *Text) : T(VrnMdlrSrfExprParse(Text)), Error(VrnMdlrSrfExprParseError()) {}
    explicit Tree(VrnMdlrSrfExprNodeStruct *Made) : T(Made), Error(0) {}
    ~Tree() { VrnMdlrSrfExprFree(T); }
    Tree(const Tree &) = delete;
    Tree &operator=(const Tree &) = delete;
    double At(double x, double y = 0.0) const
    {
        VrnMdlrSrfExprSetVar(x, X);
        VrnMdlrSrfExprSetVar(y, Y);
        return VrnMdlrSrfExprEval(T);
    }
    std::string Text() const
    {
        char Buf[1024];
        EXPECT_TRUE(VrnMdlrSrfExprPrint(T, Buf, sizeof Buf));
        return Buf;
    }
    VrnMdlrSrfExprNodeStruct *T;
    int Error;
};

/* Points of [0.1, 0.9] on an irrational stride. */
std::vector<double> Samples(int n)
{
    std::vector<double> S;
    for (int k = 0; k < n; k++)
        S.push_back(0.1 + 0.8 * std::fmod(0.5 + k * 0.6180339887498949, 1.0));
    return S;
}

struct ValueCase {
    const char *Text;
    std::function<double(double, double)> Want;
};

const std::vector<ValueCase> &ValueCases()
{
    static const std::vector<ValueCase> K = {
        {"2^3^2", [](double, double) { return 64.0; }},
        {"-2^2", [](double, double) { return 4.0; }},
        {"2*-3", [](double, double) { return -6.0; }},
        {"2^-1", [](double, double) { return 0.5; }},
        {"1 - 2 - 3", [](double, double) { return -4.0; }},
        {"8 / 4 / 2", [](double, double) { return 1.0; }},
        {"1 + 2 * 3 ^ 2", [](double, double) { return 19.0; }},
        {"sin(x)^2", [](double x, double) { return std::sin(x) * std::sin(x); }},
        {"SQR(X) + sqr(x)", [](double x, double) { return 2 * x * x; }},
        {"abs(-x) + sqrt(x)", [](double x, double) { return x + std::sqrt(x); }},
        {"arccos(x) - arcsin(x) * arctan(y)",
         [](double x, double y) { return std::acos(x) - std::asin(x) * std::atan(y); }},
        {"cos(x)/tan(y)", [](double x, double y) { return std::cos(x) / std::tan(y); }},
        {"exp(x) * ln(y) + log(x)", [](double x, double y) { return std::exp(x) * std::log(y) + std::log10(x); }},
        {"x*(y+1.5)-(x-y)", [](double x, double y) { return x * (y + 1.5) - (x - y); }},
        {"((((x))))", [](double x, double) { return x; }},
        {"-(x+y)^2", [](double x, double y) { return (x + y) * (x + y); }},
        {"x ^ 0.5 ^ 2", [](double x, double) { return std::pow(std::pow(x, 0.5), 2); }},
    };
    return K;
}

TEST(SurfacesMappingExpressions, ValuesFollowPrecedenceAndTheFunctions)
{
    for (const ValueCase &c : ValueCases()) {
        Tree T(c.Text);
        ASSERT_NE(T.T, nullptr) << c.Text << " error " << T.Error;
        for (double x : Samples(5))
            EXPECT_NEAR(T.At(x, 1 - x / 2), c.Want(x, 1 - x / 2), 1e-14) << c.Text << " at " << x;
    }
    /* The variables outside A to Z are not there. */
    VrnMdlrSrfExprSetVar(7.0, 26);
    VrnMdlrSrfExprSetVar(7.0, -1);
    Tree Z("z");
    VrnMdlrSrfExprSetVar(3.0, 25);
    EXPECT_EQ(VrnMdlrSrfExprEval(Z.T), 3.0);
}

TEST(SurfacesMappingExpressions, BadTextsGiveTheirErrorCodesOnce)
{
    const std::string Deep = std::string(120, '(') + "x" + std::string(120, ')');
    const std::string LongNumber = std::string(300, '1') + "*x";
    struct Case {
        std::string Text;
        int Code;
    } Cases[] = {
        {"sin(x", 2}, {"xy", 1},       {"sin x", 7},     {")", 2},          {"", 5},   {"2 3", 7},
        {"+", 9},     {"x*", 7},       {"2*(3)(4)", 7},  {"x # 2", 1},      {"(x", 2}, {"x)", 2},
        {Deep, 6},    {LongNumber, 1}, {"arcsec(x)", 1}, {"sqrt(x)(y)", 5}, {".", 1},  {"x(y)", 5},
    };
    for (const Case &c : Cases) {
        Tree T(c.Text.c_str());
        EXPECT_EQ(T.T, nullptr) << c.Text;
        EXPECT_EQ(T.Error, c.Code) << c.Text;
        EXPECT_EQ(VrnMdlrSrfExprParseError(), 0) << c.Text;
    }
}

/* The printer's text parses back to a tree of the same values; the text  */
/* of a*(b+c) keeps its parentheses.                                       */
TEST(SurfacesMappingExpressions, PrintedTextsParseBackToTheSameValues)
{
    {
        Tree T("a*(b+c)");
        EXPECT_EQ(T.Text(), "A*(B+C)");
    }
    std::vector<std::string> Texts = {"x-(x+y)", "x/(x*y)", "x^(y^2)",   "-(x^2)", "0.0000001*x+100000.25",
                                      "(-x)^2",  "2-(-x)",  "x*y/(x-y)", "1/3*x",  "x*123456789.125"};
    for (const ValueCase &c : ValueCases())
        Texts.push_back(c.Text);
    for (const std::string &Text : Texts) {
        Tree T(Text.c_str());
        ASSERT_NE(T.T, nullptr) << Text;
        const std::string Printed = T.Text();
        Tree Back(Printed.c_str());
        ASSERT_NE(Back.T, nullptr) << Text << " printed as " << Printed;
        for (double x : Samples(7))
            EXPECT_EQ(Back.At(x, 1.3 - x), T.At(x, 1.3 - x)) << Text << " printed as " << Printed;
    }
    /* A buffer too small keeps its end. */
    Tree T("sin(x)*cos(y)");
    char Small[8];
    std::memset(Small, 'Z', sizeof Small);
    EXPECT_FALSE(VrnMdlrSrfExprPrint(T.T, Small, 5));
    EXPECT_STREQ(Small, "sin(");
    EXPECT_EQ(Small[5], 'Z');
}

/* Derivatives by x against the derivatives by hand at 100 points; each   */
/* one's text parses back to the same values.                              */
TEST(SurfacesMappingExpressions, DerivativesAreTheCalculusOnes)
{
    struct Case {
        const char *Text;
        std::function<double(double)> Want;
    } Cases[] = {
        {"sin(x)*x", [](double x) { return std::cos(x) * x + std::sin(x); }},
        {"sqr(x)", [](double x) { return 2 * x; }},
        {"x^3 - 2*x", [](double x) { return 3 * x * x - 2; }},
        {"sqrt(x)", [](double x) { return 0.5 / std::sqrt(x); }},
        {"ln(x) + log(x)", [](double x) { return 1 / x + 1 / (x * std::log(10.0)); }},
        {"exp(2*x)", [](double x) { return 2 * std::exp(2 * x); }},
        {"tan(x)", [](double x) { return 1 / (std::cos(x) * std::cos(x)); }},
        {"arcsin(x) + arccos(x)", [](double) { return 0.0; }},
        {"arctan(x)", [](double x) { return 1 / (1 + x * x); }},
        {"cos(sqr(x))", [](double x) { return -std::sin(x * x) * 2 * x; }},
        {"(x^2 + 1) / x", [](double x) { return 1 - 1 / (x * x); }},
        {"-x * y", [](double) { return -0.75; }},
        {"x^(1/2)", [](double x) { return 0.5 / std::sqrt(x); }},
    };
    for (const Case &c : Cases) {
        Tree T(c.Text);
        ASSERT_NE(T.T, nullptr) << c.Text;
        Tree D(VrnMdlrSrfExprDerive(T.T, X));
        ASSERT_NE(D.T, nullptr) << c.Text;
        const std::string Printed = D.Text();
        Tree Back(Printed.c_str());
        ASSERT_NE(Back.T, nullptr) << c.Text << " -> " << Printed;
        for (double x : Samples(100)) {
            EXPECT_NEAR(D.At(x, 0.75), c.Want(x), 1e-12 * (1 + std::fabs(c.Want(x)))) << c.Text << " at " << x;
            EXPECT_EQ(Back.At(x, 0.75), D.At(x, 0.75)) << c.Text << " -> " << Printed;
        }
    }
    /* sqr(x)' is the product of the number 2 and X. */
    Tree S("sqr(x)");
    Tree D(VrnMdlrSrfExprDerive(S.T, X));
    ASSERT_NE(D.T, nullptr);
    ASSERT_EQ(D.T->NodeKind, VRN_MDLR_EXPR_MULT);
    const VrnMdlrSrfExprNodeStruct *L = D.T->Left, *R = D.T->Right;
    if (L->NodeKind != VRN_MDLR_EXPR_NUMBER)
        std::swap(L, R);
    EXPECT_EQ(L->NodeKind, VRN_MDLR_EXPR_NUMBER);
    EXPECT_EQ(L->Value, 2.0);
    EXPECT_EQ(R->NodeKind, VRN_MDLR_EXPR_VARIABLE);
    EXPECT_EQ(R->Value, X);
    /* By another variable, x is a constant. */
    Tree P("x*y + sin(y)");
    Tree DY(VrnMdlrSrfExprDerive(P.T, Y));
    for (double x : Samples(5))
        EXPECT_NEAR(DY.At(x, x / 3), x + std::cos(x / 3), 1e-14);
}

TEST(SurfacesMappingExpressions, UnderivableTreesGiveTheirErrorCodes)
{
    struct Case {
        const char *Text;
        int Code;
    } Cases[] = {{"abs(x)", VRN_MDLR_EXPR_ERR_ABS}, {"x^x", VRN_MDLR_EXPR_ERR_POWER}, {"2^(y*x)", 1}};
    for (const Case &c : Cases) {
        Tree T(c.Text);
        ASSERT_NE(T.T, nullptr);
        EXPECT_EQ(VrnMdlrSrfExprDerive(T.T, X), nullptr) << c.Text;
        EXPECT_EQ(VrnMdlrSrfExprDeriveError(), c.Code) << c.Text;
        EXPECT_EQ(VrnMdlrSrfExprDeriveError(), 0) << c.Text;
    }
    /* A code left unread does not stop the next derivative. */
    Tree A("abs(x)"), Q("x*x");
    EXPECT_EQ(VrnMdlrSrfExprDerive(A.T, X), nullptr);
    Tree D(VrnMdlrSrfExprDerive(Q.T, X));
    EXPECT_NE(D.T, nullptr);
}

/* One pass of each rewriting rule, and the copy with nothing to rewrite. */
TEST(SurfacesMappingExpressions, SimplificationRewritesByItsRules)
{
    struct Case {
        const char *Text, *Simplified;
        bool Changed;
    } Cases[] = {
        {"x+0", "X", true},      {"0+x", "X", true},      {"x+x", "X*2", true},
        {"x+(-y)", "X-Y", true}, {"(-x)+y", "Y-X", true}, {"x-0", "X", true},
        {"x-x", "0", true},      {"x-(-y)", "X+Y", true}, {"x*1", "X", true},
        {"x*0", "0", true},      {"1*x", "X", true},      {"0*x", "0", true},
        {"x*x", "sqr(X)", true}, {"x/1", "X", true},      {"0/x", "0", true},
        {"x/x", "1", true},      {"x^0", "1", true},      {"x^1", "X", true},
        {"-(-x)", "X", true},    {"2*3+x", "6+X", true},  {"sin(2*y)", "sin(2*Y)", false},
        {"x*y", "X*Y", false},
    };
    for (const Case &c : Cases) {
        Tree T(c.Text);
        ASSERT_NE(T.T, nullptr) << c.Text;
        bool Changed = false;
        Tree S(VrnMdlrSrfExprSimplify(T.T, &Changed));
        EXPECT_EQ(S.Text(), c.Simplified) << c.Text;
        EXPECT_EQ(Changed, c.Changed) << c.Text;
    }
}

TEST(SurfacesMappingExpressions, ComparisonsAndVariables)
{
    struct Case {
        const char *A, *B;
        bool Equal;
    } Cases[] = {{"x+y", "y+x", true},  {"x*sin(y)", "sin(y)*x", true}, {"x-y", "y-x", false},
                 {"x/y", "y/x", false}, {"2.5*x", "2.5*x", true},       {"x", "y", false}};
    for (const Case &c : Cases) {
        Tree A(c.A), B(c.B);
        EXPECT_EQ(VrnMdlrSrfExprEqual(A.T, B.T), c.Equal) << c.A << " " << c.B;
    }
    Tree T("sin(y)*2"), N("2+3");
    Tree C(VrnMdlrSrfExprCopy(T.T));
    EXPECT_TRUE(VrnMdlrSrfExprEqual(T.T, C.T));
    EXPECT_TRUE(VrnMdlrSrfExprHasVar(T.T, Y));
    EXPECT_FALSE(VrnMdlrSrfExprHasVar(T.T, X));
    EXPECT_TRUE(VrnMdlrSrfExprHasVar(T.T, -1));
    EXPECT_FALSE(VrnMdlrSrfExprHasVar(N.T, -1));
}

/* The tangents (against central differences) and the unit normal at     */
/* points of a cylinder of radius 2 and of a sphere of radius 0.5, and    */
/* the circles of the principal curvatures there, as the surface's        */
/* curvature evaluation gives them: the cylinder's cross-section circle   */
/* (radius 2, about its axis, in the plane across it) and none along its  */
/* straight lines; two great circles of the sphere through the point.     */
TEST(SurfacesCurvatureCircles, AreTheNormalSectionsOfCylinderAndSphere)
{
    const CagdVType O = {0, 0, 0}, C = {0.3, -0.2, 0.1};
    struct Case {
        const char *Name;
        CagdSrfStruct *Srf;
        double Radius;
        /* Whether a circle point Q (its curvature centre M) fits.        */
        std::function<double(const CagdRType *Q, const CagdRType *M, const CagdRType *P)> Residual;
        int Circles;
        /* At the sphere's umbilics the principal curvatures come from a  */
        /* discriminant of rounding size: good to its square root.        */
        double Tol;
    } Cases[] = {
        {"cylinder", CagdPrimCylinderSrf(O, 2.0, 1.0, true, CAGD_PRIM_CAPS_NONE), 2.0,
         [](const CagdRType *Q, const CagdRType *M, const CagdRType *P) {
             return std::fmax(std::fabs(std::hypot(Q[0], Q[1]) - 2.0),
                              std::fmax(std::fabs(Q[2] - P[2]), std::hypot(M[0], M[1])));
         },
         1, 1e-9},
        {"sphere", CagdPrimSphereSrf(C, 0.5, true), 0.5,
         [C](const CagdRType *Q, const CagdRType *M, const CagdRType *) {
             return std::fmax(std::fabs(std::hypot(Q[0] - C[0], Q[1] - C[1], Q[2] - C[2]) - 0.5),
                              std::hypot(M[0] - C[0], M[1] - C[1], M[2] - C[2]));
         },
         2, 1e-7},
    };
    for (Case &c : Cases) {
        ASSERT_NE(c.Srf, nullptr) << c.Name;
        CagdRType u0, u1, v0, v1;
        CagdSrfDomain(c.Srf, &u0, &u1, &v0, &v1);
        SymbEvalSrfCurvPrep(c.Srf, true);
        /* Parameters off the knots (quarters of the domains), where the  */
        /* partial derivatives of the rational arcs jump.                  */
        for (int k = 0; k < 6; k++) {
            const double s = 0.13 + 0.74 * std::fmod(k * 0.6180339887498949, 1.0);
            const double u = u0 + s * (u1 - u0), v = v0 + (1 - s) * (v1 - v0);
            CagdRType K[2], R[CAGD_MAX_PT_SIZE], P[3], N[3], Su[3], Sv[3];
            CagdVType D[2];
            ASSERT_TRUE(SymbEvalSrfCurvature(c.Srf, u, v, false, &K[0], &K[1], D[0], D[1])) << c.Name;
            CagdSrfEvalToData(c.Srf, u, v, R);
            CagdCoerceToE3(P, R, -1, c.Srf->PType);
            ASSERT_TRUE(VrnMdlrSrfNormal(c.Srf, u, v, true, N));
            VrnMdlrSrfTangent(c.Srf, u, v, CAGD_CONST_U_DIR, false, Su);
            VrnMdlrSrfTangent(c.Srf, u, v, CAGD_CONST_V_DIR, false, Sv);
            /* The tangents and the normal against central differences.  */
            const double h = 1e-6;
            CagdRType Pu[2][3], Pv[2][3];
            for (int s = 0; s < 2; s++) {
                CagdRType Q[CAGD_MAX_PT_SIZE];
                CagdSrfEvalToData(c.Srf, u + (s ? h : -h), v, Q);
                CagdCoerceToE3(Pu[s], Q, -1, c.Srf->PType);
                CagdSrfEvalToData(c.Srf, u, v + (s ? h : -h), Q);
                CagdCoerceToE3(Pv[s], Q, -1, c.Srf->PType);
            }
            for (int k = 0; k < 3; k++) {
                EXPECT_NEAR(Su[k], (Pu[1][k] - Pu[0][k]) / (2 * h), 1e-6 * (1 + std::fabs(Su[k]))) << c.Name;
                EXPECT_NEAR(Sv[k], (Pv[1][k] - Pv[0][k]) / (2 * h), 1e-6 * (1 + std::fabs(Sv[k]))) << c.Name;
            }
            EXPECT_NEAR(N[0] * Su[0] + N[1] * Su[1] + N[2] * Su[2], 0.0, 1e-9) << c.Name;
            EXPECT_NEAR(N[0] * Sv[0] + N[1] * Sv[1] + N[2] * Sv[2], 0.0, 1e-9) << c.Name;
            EXPECT_NEAR(std::hypot(N[0], N[1], N[2]), 1.0, 1e-12) << c.Name;
            int Made = 0;
            for (int i = 0; i < 2; i++) {
                VrnMdlrSrfDirToEuclidean(Su, Sv, D[i]);
                CagdCrvStruct *Circle = VrnMdlrDllCurvatureCircle(P, N, D[i], K[i]);
                if (Circle == nullptr) {
                    EXPECT_LT(std::fabs(K[i]), 1e-5) << c.Name;
                    continue;
                }
                Made++;
                EXPECT_NEAR(1 / std::fabs(K[i]), c.Radius, c.Tol) << c.Name;
                const CagdRType M[3] = {P[0] + N[0] / K[i], P[1] + N[1] / K[i], P[2] + N[2] / K[i]};
                CagdRType t0, t1, Worst = 0, Closest = 1e300;
                CagdCrvDomain(Circle, &t0, &t1);
                for (int k = 0; k <= 64; k++) {
                    CagdRType Q[CAGD_MAX_PT_SIZE], E[3];
                    CagdCrvEvalToData(Circle, t0 + (t1 - t0) * k / 64, Q);
                    CagdCoerceToE3(E, Q, -1, Circle->PType);
                    Worst = std::fmax(Worst, c.Residual(E, M, P));
                    /* The circle lies in the plane of D and N: the chord */
                    /* from P is perpendicular to D x N.                   */
                    const double A[3] = {D[i][1] * N[2] - D[i][2] * N[1], D[i][2] * N[0] - D[i][0] * N[2],
                                         D[i][0] * N[1] - D[i][1] * N[0]};
                    Worst = std::fmax(Worst,
                                      std::fabs(((E[0] - P[0]) * A[0] + (E[1] - P[1]) * A[1] + (E[2] - P[2]) * A[2]) /
                                                std::hypot(A[0], A[1], A[2])));
                    Closest = std::fmin(Closest, std::hypot(E[0] - P[0], E[1] - P[1], E[2] - P[2]));
                }
                EXPECT_LT(Worst, c.Tol) << c.Name;
                /* It passes through P. */
                EXPECT_LT(Closest, 0.2 * c.Radius) << c.Name;
                CagdCrvFree(Circle);
            }
            EXPECT_EQ(Made, c.Circles) << c.Name;
        }
        SymbEvalSrfCurvPrep(c.Srf, false);
        CagdSrfFree(c.Srf);
    }
}

} // namespace
