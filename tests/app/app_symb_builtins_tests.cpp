/* The symbolic built-ins seen from outside: scripts run by the real       */
/* program (option Q), their PRINTF lines and messages read from its log, */
/* and the numbers checked against closed forms: Q(t) = (2t, 4t - 4t^2),  */
/* CI the rational quarter of the unit circle, T(t) = t, and P the        */
/* biquadratic Bezier patch of z = x^2 + y^2 over [-1, 1]^2, so           */
/* P(u, v) = (2u - 1, 2v - 1, (2u - 1)^2 + (2v - 1)^2) on [0, 1]^2.       */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

using Vec3 = std::array<double, 3>;

// Returns the script text that defines q, s, ci, t and p, which Script puts ahead of a test's own
// lines. The control points of ci have the weight first and coordinates already multiplied by it,
// so (s, s, s) is the point (1, 1) with weight sqrt(0.5). A test may assign these names again, but
// its later lines then see the new value.
std::string Definitions()
{
    std::string P = "p = sbezier(list(";
    // These are the Bezier coefficients of (2u - 1)^2. Adding a[i] and a[j] gives the height of
    // control point (i, j): 2 at the corners and -2 in the centre, while x = i - 1 and y = j - 1
    // make x and y linear in u and v.
    const double a[3] = {1, -1, 1};
    for (int j = 0; j < 3; j++) {
        P += std::string(j > 0 ? ", " : "") + "list(";
        for (int i = 0; i < 3; i++)
            P += std::string(i > 0 ? ", " : "") + "ctlpt(E3, " + std::to_string(i - 1) + ", " + std::to_string(j - 1) +
                 ", " + std::to_string(a[i] + a[j]) + ")";
        P += ")";
    }
    P += "));\n";
    return "q = cbspline(3, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 2), ctlpt(E2, 2, 0)), list(0, 0, 0, 1, 1, 1));\n"
           "s = sqrt(0.5);\n"
           "ci = cbspline(3, list(ctlpt(P2, 1, 1, 0), ctlpt(P2, s, s, s), ctlpt(P2, 1, 0, 1)), list(0, 0, 0, 1, 1, "
           "1));\n"
           "t = cbezier(list(ctlpt(E1, 0), ctlpt(E1, 1)));\n" +
           P;
}

/* "KEY i x y z" for N samples of curve C over its domain, Euclidean. */
std::string SampleCrv(const std::string &Key, const std::string &C, int N = 200)
{
    // Dividing by N - 1 puts the first and last samples on the ends of the domain. With the
    // default 200, sample i of a curve over [0, 1] lies at t = i / 199, which the checks rely on.
    // Coercion to E3 divides out weights and fills absent coordinates with zero, so scalar and
    // plane curves give rows of the same width.
    const std::string n = std::to_string(N - 1);
    return "smpd = pdomain(" + C + ");\nfor (smpi = 0, 1, " + n + ", smpe = coerce(ceval(" + C +
           ", nth(smpd, 1) + (nth(smpd, 2) - nth(smpd, 1)) * smpi / " + n + "), E3): printf(\"" + Key +
           " %d %.17g %.17g %.17g\\\\n\", list(smpi, coord(smpe, 1), coord(smpe, 2), coord(smpe, 3))));\n";
}

/* "KEY i j x y z" for an N x N grid of surface S over its domain. */
std::string SampleSrf(const std::string &Key, const std::string &S, int N = 11)
{
    // The grid includes the borders of the domain. With N = 11 there are 121 rows in steps of a
    // tenth, so on [0, 1]^2 a check gets u as i / 10 and v as j / 10. Elements 1 and 2 of the
    // domain list bound u, elements 3 and 4 bound v.
    const std::string n = std::to_string(N - 1);
    return "smpd = pdomain(" + S + ");\nfor (smpi = 0, 1, " + n + ", for (smpj = 0, 1, " + n +
           ", smpe = coerce(seval(" + S + ", nth(smpd, 1) + (nth(smpd, 2) - nth(smpd, 1)) * smpi / " + n +
           ", nth(smpd, 3) + (nth(smpd, 4) - nth(smpd, 3)) * smpj / " + n + "), E3): printf(\"" + Key +
           " %d %d %.17g %.17g %.17g\\\\n\", list(smpi, smpj, coord(smpe, 1), coord(smpe, 2), " +
           "coord(smpe, 3)))));\n";
}

// Gives the tests one route from script to points: Script runs the common definitions plus the
// test's text, Lines picks the rows of a key, and Pts reduces curve samples to x, y, z.
class AppSymbBuiltinsTest : public AppFixture {
protected:
    std::string Script(const std::string &Text) { return ScriptLog(Definitions() + Text); }

    /* The numbers of every log line starting with "KEY ", in order. */
    static std::vector<std::vector<double>> Lines(const std::string &Log, const std::string &Key)
    {
        return LogLines(Log, Key);
    }
    /* Samples KEY of a curve as points, N of them expected. */
    static std::vector<Vec3> Pts(const std::string &Log, const std::string &Key, size_t N = 200)
    {
        // Rows without exactly four numbers are dropped, and the count check then reports the
        // loss. It is an EXPECT because the fatal ASSERT form cannot be used in a function that
        // returns a value. The caller thus still gets a short vector back, and the sample loops
        // stop at the shorter sizes.
        std::vector<Vec3> P;
        for (const auto &l : Lines(Log, Key))
            if (l.size() == 4)
                P.push_back({l[1], l[2], l[3]});
        EXPECT_EQ(P.size(), N) << Key << "\n" << Log.substr(0, 3000);
        return P;
    }
};

// Evaluates the patch p of the definitions directly, as the reference for compositions; PAt(0.5,
// 0.5) is the bottom (0, 0, 0).
Vec3 PAt(double u, double v)
{
    const double x = 2 * u - 1, y = 2 * v - 1;
    return {x, y, x * x + y * y};
}

double Dist(const Vec3 &a, const Vec3 &b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

} // namespace

TEST_F(AppSymbBuiltinsTest, SumsProductsAndDotProductsFollowTheClosedForms)
{
    // The same dot product is written in four ways, with the vector second, first and through the
    // * operator on either side. The first three take the x coordinate of q, the last one y.
    std::string Text = "r = symbsum(q, q);\n"
                       "for (i = 0, 1, 2, c = coord(r, i): printf(\"SUM %d %.17g %.17g\\\\n\", "
                       "list(i, coord(c, 1), coord(c, 2))));\n"
                       "tt = symbprod(t, t);\n"
                       "printf(\"ORD %d\\\\n\", list(nth(fforder(tt), 1)));\n"
                       "printf(\"TT %.17g %.17g\\\\n\", list(coord(ceval(tt, 0.5), 1), coord(ceval(tt, 0.8), 1)));\n"
                       "d1 = symbdprod(q, vector(1, 0, 0));\nd2 = symbdprod(vector(1, 0, 0), q);\n"
                       "d3 = vector(1, 0, 0) * q;\nd4 = q * vector(0, 1, 0);\n";
    Text += SampleCrv("D1", "d1") + SampleCrv("D2", "d2") + SampleCrv("D3", "d3") + SampleCrv("D4", "d4");
    const std::string Log = Script(Text);
    const auto Sum = Lines(Log, "SUM");
    ASSERT_EQ(Sum.size(), 3u) << Log;
    // The sum of q with itself doubles its control points (0, 0), (1, 2), (2, 0) and keeps order
    // and knots, so the points can be compared one by one. The product t * t is quadratic, hence
    // order 3 below.
    const double Want[3][2] = {{0, 0}, {2, 4}, {4, 0}};
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(Sum[i][1], Want[i][0], 1e-15);
        EXPECT_NEAR(Sum[i][2], Want[i][1], 1e-15);
    }
    EXPECT_TRUE(Has(Log, "\nORD 3\n")) << Log;
    const auto TT = Lines(Log, "TT");
    ASSERT_EQ(TT.size(), 1u) << Log;
    EXPECT_NEAR(TT[0][0], 0.25, 1e-15);
    EXPECT_NEAR(TT[0][1], 0.64, 1e-15);
    const auto D1 = Pts(Log, "D1"), D2 = Pts(Log, "D2"), D3 = Pts(Log, "D3"), D4 = Pts(Log, "D4");
    for (size_t i = 0; i < D1.size() && i < D2.size() && i < D3.size() && i < D4.size(); i++) {
        const double t = i / 199.0;
        EXPECT_NEAR(D1[i][0], 2 * t, 1e-12);
        // Exact equality is intended here: the order of the operands and the operator form must
        // give the same digits as the first call, while the comparison with 2t allows for
        // rounding.
        EXPECT_EQ(D1[i], D2[i]);
        EXPECT_EQ(D1[i], D3[i]);
        EXPECT_NEAR(D4[i][0], 4 * t - 4 * t * t, 1e-12);
    }
}

TEST_F(AppSymbBuiltinsTest, PairsOfEveryKindMatchThePointwiseResults)
{
    /* Polynomial, rational, Bezier and B-splines with different knots.   */
    const std::string Defs =
        "a = cbspline(4, list(ctlpt(E3, 0, 0, 1), ctlpt(E3, 1, 2, 0), ctlpt(E3, 2, -1, 1), ctlpt(E3, 3, 1, 2), "
        "ctlpt(E3, 4, 0, -1)), list(0, 0, 0, 0, 0.4, 1, 1, 1, 1));\n"
        "b = cbspline(3, list(ctlpt(P3, 1, 0, 1, 1), ctlpt(P3, 2, 2, 2, 0), ctlpt(P3, 0.5, -1, 0.5, 0.5), "
        "ctlpt(P3, 1, 1, 0, 2)), list(0, 0, 0, 0.3, 1, 1, 1));\n"
        "c = cbezier(list(ctlpt(E2, 1, 1), ctlpt(E2, -1, 3), ctlpt(E2, 2, 0)));\n";
    const char *Ops[] = {"symbsum", "symbdiff", "symbprod", "symbdprod", "symbcprod"};
    // Operand a is a cubic with a knot at 0.4, b is rational with a knot at 0.3, and c is a Bezier
    // curve in the plane. The pairs therefore need knots merged, degrees raised and polynomial
    // joined with rational; b with b takes the same curve on both sides.
    const std::pair<const char *, const char *> Pairs[] = {{"a", "b"}, {"b", "c"}, {"c", "a"}, {"b", "b"}};
    std::string Text = Defs + SampleCrv("A", "a") + SampleCrv("B", "b") + SampleCrv("C", "c");
    for (int o = 0; o < 5; o++)
        for (int p = 0; p < 4; p++) {
            // The key is R, operation, pair: R20 is symbprod(a, b). Both indices have one digit,
            // so the twenty keys are distinct, and the checking loop must build them in the same
            // way.
            const std::string Key = "R" + std::to_string(o) + std::to_string(p);
            Text += "r = " + std::string(Ops[o]) + "(" + Pairs[p].first + ", " + Pairs[p].second + ");\n" +
                    SampleCrv(Key, "r");
        }
    const std::string Log = Script(Text);
    std::map<std::string, std::vector<Vec3>> In = {{"a", Pts(Log, "A")}, {"b", Pts(Log, "B")}, {"c", Pts(Log, "C")}};
    for (int o = 0; o < 5; o++)
        for (int p = 0; p < 4; p++) {
            const std::string Key = "R" + std::to_string(o) + std::to_string(p);
            // The curves share the domain [0, 1], so sample i of the result and of both operands
            // lies at the same parameter. The expected value can then be formed from the program's
            // own samples of the operands.
            const std::vector<Vec3> R = Pts(Log, Key), &X = In[Pairs[p].first], &Y = In[Pairs[p].second];
            for (size_t i = 0; i < R.size() && i < X.size() && i < Y.size(); i++) {
                const Vec3 &x = X[i], &y = Y[i];
                Vec3 w;
                switch (o) {
                case 0: w = {x[0] + y[0], x[1] + y[1], x[2] + y[2]}; break;
                case 1: w = {x[0] - y[0], x[1] - y[1], x[2] - y[2]}; break;
                case 2: w = {x[0] * y[0], x[1] * y[1], x[2] * y[2]}; break;
                // The dot product is a scalar curve, so its samples have y = z = 0 after the
                // coercion to E3.
                case 3: w = {x[0] * y[0] + x[1] * y[1] + x[2] * y[2], 0, 0}; break;
                default: w = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
                }
                // The bound 1e-12 * (1 + |w|) acts as an absolute limit near zero and as a
                // relative one for large values. The first mismatch ends the test, which spares
                // the output hundreds of similar failures.
                for (int k = 0; k < 3; k++)
                    ASSERT_NEAR(R[i][k], w[k], 1e-12 * (1 + std::fabs(w[k]))) << Key << " " << i;
            }
        }
}

TEST_F(AppSymbBuiltinsTest, RefusalsAndTheInnerProductsOfHatFunctions)
{
    /* A refusal ends its script (an error closes the script file), so each */
    /* one runs last, in a script of its own.                               */
    const std::pair<const char *, const char *> Refusals[] = {
        {"r = symbsum(q, p);", "Pair of curves or pair of surfaces expected."},
        {"r = symbdprod(q, p);", "Pair of curves/surfaces/multivars (or one vector) expected."},
        {"r = compose(q, p);", "Curve as first and non-curve as second composition parameter is not allowed."},
        {"r = cmorph(q, ci, 6, 0.5);", "Wrong curve morphing method."},
        {"r = cmorph(q, cbspline(3, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 2), ctlpt(E2, 2, 0), ctlpt(E2, 3, 1)), "
         "list(kv_open)), 0, 0.5);",
         "Curve are incompatible, use FFCOMPAT first."},
    };
    for (const auto &[Line, Message] : Refusals) {
        const std::string Log = Script(Line);
        EXPECT_TRUE(Has(Log, "\n" + std::string(Message) + "\n")) << Log;
    }
    // A call with a curve prepares the basis functions, and a call starting with 0 asks for one
    // integral. One query uses the preparation up, so it is repeated before b, and the last query
    // has none and must be refused. The printf stands ahead of that query because the refusal ends
    // the script.
    const std::string Log = Script(
        "h = cbspline(2, list(ctlpt(E1, 0), ctlpt(E1, 1), ctlpt(E1, 2), ctlpt(E1, 3)), list(0, 0, 1, 2, 3, 3));\n"
        "z = symbiprod(h, 2, 2);\na = symbiprod(0, 1, 1);\n"
        "z = symbiprod(h, 2, 2);\nb = symbiprod(0, 1, 2);\n"
        "printf(\"IP %.17g %.17g %.17g\\\\n\", list(z, a, b));\n"
        "c = symbiprod(0, 1, 2);\n");
    EXPECT_TRUE(Has(Log, "\nSYMBIPROD: basis functions were not prepared.\n")) << Log;
    const auto IP = Lines(Log, "IP");
    ASSERT_EQ(IP.size(), 1u) << Log;
    EXPECT_EQ(IP[0][0], 0.0);
    // Functions 1 and 2 are full hats of height 1 with their peaks at 1 and 2. The square of one
    // integrates to 2 * 1/3 = 2/3. The two overlap on [1, 2], where the integral of x(1 - x) over
    // a unit length gives 1/6.
    EXPECT_NEAR(IP[0][1], 2.0 / 3.0, 1e-12);
    EXPECT_NEAR(IP[0][2], 1.0 / 6.0, 1e-12);
}

TEST_F(AppSymbBuiltinsTest, NormalFieldsOfTheCircleAndThePatch)
{
    std::string Text =
        "k = cnrmlcrv(ci);\nn = snrmlsrf(p);\n" + SampleCrv("CI", "ci") + SampleCrv("K", "k") + SampleSrf("N", "n");
    const std::string Log = Script(Text);
    const auto Ci = Pts(Log, "CI"), K = Pts(Log, "K");
    // The unit circle has curvature 1 and its normal points to the centre, so curvature times
    // normal at a point C is -C.
    for (size_t i = 0; i < Ci.size() && i < K.size(); i++)
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(K[i][c], -Ci[i][c], 1e-12) << i;
    const auto N = Lines(Log, "N");
    ASSERT_EQ(N.size(), 121u) << Log;
    for (const auto &l : N) {
        /* Su x Sv of P = (2, 0, 4x) x (0, 2, 4y) = (-8x, -8y, 4). */
        const double x = 2 * l[0] / 10 - 1, y = 2 * l[1] / 10 - 1;
        const Vec3 W = {-8 * x, -8 * y, 4}, G = {l[2], l[3], l[4]};
        const Vec3 Cr = {G[1] * W[2] - G[2] * W[1], G[2] * W[0] - G[0] * W[2], G[0] * W[1] - G[1] * W[0]};
        // Parallel vectors have a zero cross product. The bound is scaled by both lengths, so it
        // limits the sine of the angle and leaves the length of the computed field free.
        EXPECT_LE(std::hypot(Cr[0], Cr[1], Cr[2]), 1e-12 * std::hypot(W[0], W[1], W[2]) * std::hypot(G[0], G[1], G[2]));
        // A zero vector would satisfy the parallel check with 0 <= 0, so the length has to be
        // tested as well.
        EXPECT_GT(std::hypot(G[0], G[1], G[2]), 1.0);
    }
}

TEST_F(AppSymbBuiltinsTest, CompositionsOfThePatchWithCurvesInItsDomain)
{
    // Both curves stay inside the unit square, the domain of p. The points of qr must be divided
    // by their weights to see this: (2, 1.8, 0.4) is (0.9, 0.2). Its knot at 0.5 makes the
    // composition piecewise, and c3 repeats c2 with an extra argument that must not change the
    // curve.
    std::string Text =
        "qp = cbezier(list(ctlpt(E2, 0.1, 0.2), ctlpt(E2, 0.9, 0.5), ctlpt(E2, 0.3, 0.95)));\n"
        "qr = cbspline(3, list(ctlpt(P2, 1, 0.1, 0.1), ctlpt(P2, 2, 1.8, 0.4), ctlpt(P2, 0.5, 0.2, 0.45), "
        "ctlpt(P2, 1, 0.9, 0.9)), list(0, 0, 0, 0.5, 1, 1, 1));\n"
        "c1 = compose(p, qp);\nc2 = compose(p, qr);\nc3 = compose(p, qr, 1);\n";
    Text += SampleCrv("QP", "qp") + SampleCrv("QR", "qr") + SampleCrv("C1", "c1") + SampleCrv("C2", "c2") +
            SampleCrv("C3", "c3");
    const std::string Log = Script(Text);
    const auto QP = Pts(Log, "QP"), QR = Pts(Log, "QR"), C1 = Pts(Log, "C1"), C2 = Pts(Log, "C2"), C3 = Pts(Log, "C3");
    for (size_t i = 0; i < 200 && i < C1.size() && i < C2.size() && i < C3.size(); i++) {
        // The sampled (u, v) of the inner curve goes through the closed form of the patch, which
        // gives the point the composition must have at the same parameter.
        const Vec3 W1 = PAt(QP[i][0], QP[i][1]), W2 = PAt(QR[i][0], QR[i][1]);
        EXPECT_LE(Dist(C1[i], W1), 1e-12) << i;
        EXPECT_LE(Dist(C2[i], W2), 1e-12) << i;
        EXPECT_LE(Dist(C3[i], W2), 1e-12) << i;
    }
}

TEST_F(AppSymbBuiltinsTest, MorphsAndMultiResolutionLevels)
{
    // Both curves are cubic with eight control points, as cmorph refuses curves that do not match.
    // Methods 0 and 5 are tried at both ends of the morph. The loops add up the levels of each
    // decomposition, starting from the first, and the sum must be c1 again.
    std::string Text =
        "c1 = cbspline(4, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 2), ctlpt(E2, 2, -1), ctlpt(E2, 3, 1), ctlpt(E2, 4, 0), "
        "ctlpt(E2, 5, 2), ctlpt(E2, 6, 1), ctlpt(E2, 7, 0)), list(kv_open));\n"
        "c2 = cbspline(4, list(ctlpt(E2, 0, 1), ctlpt(E2, 1, -2), ctlpt(E2, 2, 1), ctlpt(E2, 3, 3), ctlpt(E2, 4, 2), "
        "ctlpt(E2, 5, 0), ctlpt(E2, 6, -1), ctlpt(E2, 7, 1)), list(kv_open));\n"
        "m0 = cmorph(c1, c2, 0, 0);\nm1 = cmorph(c1, c2, 0, 1);\n"
        "r0 = cmorph(c1, c2, 5, 0);\nr1 = cmorph(c1, c2, 5, 1);\n"
        "l = cmultires(c1, 0, 1);\nl2 = cmultires(c1, 0, 0);\n"
        "printf(\"LEVELS %d %d\\\\n\", list(sizeof(l), sizeof(l2)));\n"
        "sm = nth(l, 1);\nfor (i = 2, 1, sizeof(l), sm = symbsum(sm, nth(l, i)));\n"
        "sm2 = nth(l2, 1);\nfor (i = 2, 1, sizeof(l2), sm2 = symbsum(sm2, nth(l2, i)));\n";
    for (const char *k : {"c1", "c2", "m0", "m1", "r0", "r1", "sm", "sm2"})
        Text += SampleCrv(std::string("X") + k, k);
    const std::string Log = Script(Text);
    const auto Lv = Lines(Log, "LEVELS");
    ASSERT_EQ(Lv.size(), 1u) << Log;
    EXPECT_EQ(Lv[0], (std::vector<double>{4, 4})); /* Four interior knots, then two, one, none. */
    const auto C1 = Pts(Log, "Xc1"), C2 = Pts(Log, "Xc2");
    // Pairs a sampled result with the curve it must reproduce: blend 0 gives c1, blend 1 gives c2,
    // and both sums of levels give c1.
    const std::pair<const char *, const std::vector<Vec3> *> Same[] = {{"Xm0", &C1}, {"Xm1", &C2}, {"Xr0", &C1},
                                                                       {"Xr1", &C2}, {"Xsm", &C1}, {"Xsm2", &C1}};
    for (const auto &[Key, Ref] : Same) {
        const auto G = Pts(Log, Key);
        for (size_t i = 0; i < G.size() && i < Ref->size(); i++)
            EXPECT_LE(Dist(G[i], (*Ref)[i]), 1e-12) << Key << " " << i;
    }
}

TEST_F(AppSymbBuiltinsTest, AlgebraicSumsOrthotomicsAndDuals)
{
    std::string Text = "s1 = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 2, 1, 0)));\n"
                       "s2 = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 0.5, 1.5, 1)));\n"
                       "g = algsum(s1, s2);\n"
                       "uc = circle(vector(0, 0, 0), 1);\no = orthotomc(uc, point(0, 0, 0), 2);\n"
                       "c3 = circle(vector(0, 0, 0), 3);\nd = duality(c3);\ndd = duality(d);\n";
    Text +=
        SampleSrf("G", "g") + SampleCrv("O", "o") + SampleCrv("D", "d") + SampleCrv("C3", "c3") + SampleCrv("DD", "dd");
    const std::string Log = Script(Text);
    const auto G = Lines(Log, "G");
    ASSERT_EQ(G.size(), 121u) << Log;
    for (const auto &l : G) {
        const double u = l[0] / 10, v = l[1] / 10;
        // The algebraic sum is the surface s1(u) + s2(v). With s1 = (2u, u, 0) and s2 = (0.5v,
        // 1.5v, v) the corner u = v = 1 is (2.5, 2.5, 1).
        EXPECT_LE(Dist({l[2], l[3], l[4]}, {2 * u + 0.5 * v, u + 1.5 * v, v}), 1e-12);
    }
    // Seen from its centre, the unit circle has its tangent lines at distance 1, and the factor 2
    // moves the points out to radius 2. For the dual, tangent lines at distance 3 from the origin
    // become points at distance 1/3.
    for (const Vec3 &p : Pts(Log, "O"))
        EXPECT_NEAR(std::hypot(p[0], p[1]), 2.0, 1e-9);
    for (const Vec3 &p : Pts(Log, "D"))
        EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0 / 3.0, 1e-9);
    // Taking the dual twice must lead back to the circle of radius 3 with the same
    // parametrization, so the samples are compared point by point and not just by radius.
    const auto C3 = Pts(Log, "C3"), DD = Pts(Log, "DD");
    for (size_t i = 0; i < C3.size() && i < DD.size(); i++)
        EXPECT_LE(Dist(C3[i], DD[i]), 1e-9) << i;
}
