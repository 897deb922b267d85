/* Curvature fields of rational curves and surfaces against finite       */
/* differences of the evaluated geometry, on shapes whose weights change */
/* by orders of magnitude from one knot span to the next.                */
#include <gtest/gtest.h>

#include "symb_test_shapes.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

using namespace symb_test;

namespace {

/* Five-point central differences of the Euclidean curve: D[1], D[2]. */
void CrvDiffs(const CagdCrvStruct *Crv, double t, double h, Vec3 D[3])
{
    const Vec3 m2 = CrvAt(Crv, t - 2 * h), m1 = CrvAt(Crv, t - h), p0 = CrvAt(Crv, t), p1 = CrvAt(Crv, t + h),
               p2 = CrvAt(Crv, t + 2 * h);
    for (int c = 0; c < 3; c++) {
        D[0][c] = p0[c];
        D[1][c] = (8 * (p1[c] - m1[c]) - (p2[c] - m2[c])) / (12 * h);
        D[2][c] = (16 * (p1[c] + m1[c]) - 30 * p0[c] - (p2[c] + m2[c])) / (12 * h * h);
    }
}

struct RatCrvCase {
    const char *Name;
    CagdPointType PType;
    int Order;
    std::vector<double> Interior, Weights;
};

/* Control points on a wavy path, the weights as given (cycled). */
CagdCrvStruct *RationalCrv(const RatCrvCase &c)
{
    CagdCrvStruct *Crv = MakeCrv(CAGD_CBSPLINE_TYPE, c.PType, c.Order, c.Interior, 0.4);
    for (int i = 0; i < Crv->Length; i++) {
        const double w = c.Weights[i % c.Weights.size()];
        Crv->Points[0][i] = w;
        Crv->Points[1][i] = w * (i + 0.3 * std::sin(2.1 * i));
        Crv->Points[2][i] = w * std::cos(1.7 * i);
        if (CAGD_NUM_OF_PT_COORD(c.PType) > 2)
            Crv->Points[3][i] = w * 0.5 * std::sin(0.8 * i * i);
    }
    return Crv;
}

/* Parameters well inside every knot span, away from the lower          */
/* continuity at the knots that the differences would straddle.         */
std::vector<double> InsideSpans(const std::vector<double> &Interior)
{
    std::vector<double> Breaks = {0.0};
    Breaks.insert(Breaks.end(), Interior.begin(), Interior.end());
    Breaks.push_back(1.0);
    std::vector<double> t;
    for (size_t i = 0; i + 1 < Breaks.size(); i++)
        for (double f : {0.2, 0.5, 0.8})
            t.push_back(Breaks[i] + f * (Breaks[i + 1] - Breaks[i]));
    return t;
}

const RatCrvCase RatCrvCases[] = {
    /* Weights of 0.1 to 30 across four spans: the coefficients of the   */
    /* fields' pieces span dozens of magnitudes.                          */
    {"planar quadratic", CAGD_PT_P2_TYPE, 3, {0.25, 0.5, 0.75}, {1.0, 0.1, 3.0, 0.4, 30.0, 0.2, 1.0}},
    {"spatial quadratic", CAGD_PT_P3_TYPE, 3, {0.3, 0.6}, {2.0, 0.15, 1.0, 8.0, 0.3}},
    {"planar cubic", CAGD_PT_P2_TYPE, 4, {0.4, 0.7}, {1.0, 0.2, 5.0, 0.5, 2.0, 0.7}},
    {"spatial cubic", CAGD_PT_P3_TYPE, 4, {0.5}, {0.5, 3.0, 0.25, 1.0, 4.0}},
    {"spatial quartic", CAGD_PT_P3_TYPE, 5, {0.5}, {1.0, 0.3, 2.0, 0.6, 1.5, 0.8}},
    {"spatial quintic", CAGD_PT_P3_TYPE, 6, {}, {1.0, 0.4, 1.8, 0.7, 1.2, 0.9}},
    {"planar sextic", CAGD_PT_P2_TYPE, 7, {}, {1.0, 0.6, 1.4, 0.8, 1.3, 0.7, 1.1}},
};

} // namespace

TEST(SymbRationalFields, CurveFieldsMatchTheirDifferences)
{
    for (const RatCrvCase &c : RatCrvCases) {
        SCOPED_TRACE(c.Name);
        CagdCrvStruct *Crv = RationalCrv(c);
        CagdCrvStruct *K2 = SymbCrv3DCurvatureSqr(Crv), *KN = SymbCrv3DCurvatureNormal(Crv),
                      *RN = SymbCrv3DRadiusNormal(Crv), *Sign = SymbCrv2DCurvatureSign(Crv);
        ASSERT_NE(K2, nullptr);
        ASSERT_NE(KN, nullptr);
        ASSERT_NE(RN, nullptr);
        ASSERT_NE(Sign, nullptr);
        for (double t : InsideSpans(c.Interior)) {
            Vec3 D[3];
            CrvDiffs(Crv, t, 2.5e-4, D);
            const Vec3 X = Cross(D[1], D[2]), XT = Cross(X, D[1]);
            const double TT = Dot(D[1], D[1]), XX = Dot(X, X), k2 = XX / (TT * TT * TT);
            /* Relative to the fields' own sizes: the differences carry  */
            /* about 1e-9 of them.                                       */
            EXPECT_NEAR(CrvAt(K2, t)[0], k2, 1e-6 * k2) << t;
            const Vec3 kn = CrvAt(KN, t), rn = CrvAt(RN, t);
            for (int i = 0; i < 3; i++) {
                EXPECT_NEAR(kn[i], XT[i] / (TT * TT), 1e-6 * std::sqrt(k2)) << t;
                EXPECT_NEAR(rn[i], XT[i] * TT / XX, 1e-6 / std::sqrt(k2)) << t;
            }
            EXPECT_NEAR(ScalarAt(Sign, t), X[2], 1e-6 * std::sqrt(XX)) << t;
        }
        for (CagdCrvStruct *f : {Crv, K2, KN, RN, Sign})
            CagdCrvFree(f);
    }
}

TEST(SymbRationalFields, CurvatureExtremesAreWhereTheDifferencesTurn)
{
    /* The rational cubic's curvature extremes: k^2 from differences    */
    /* rises on one side and falls on the other, or both ways alike.    */
    const RatCrvCase &c = RatCrvCases[3];
    CagdCrvStruct *Crv = RationalCrv(c);
    CagdPtStruct *Pts = SymbCrvExtremCrvtrPts(Crv, 1e-10, false);
    ASSERT_NE(Pts, nullptr);
    auto K2 = [Crv](double t) {
        Vec3 D[3];
        CrvDiffs(Crv, t, 1e-4, D);
        const Vec3 X = Cross(D[1], D[2]);
        return Dot(X, X) / std::pow(Dot(D[1], D[1]), 3);
    };
    std::vector<double> Cuts = {0.0};
    for (const CagdPtStruct *p = Pts; p != nullptr; p = p->Pnext) {
        const double t = p->Pt[0], h = 1e-3, Slope = (K2(t + h) - K2(t - h)) / (2 * h);
        const double Scale = (std::fabs(K2(t + h) - K2(t)) + std::fabs(K2(t - h) - K2(t))) / h;
        EXPECT_LT(std::fabs(Slope), 0.05 * Scale) << t;
        Cuts.push_back(t);
    }
    Cuts.push_back(1.0);
    /* None missed: k^2 is monotone between consecutive extremes. */
    for (size_t i = 0; i + 1 < Cuts.size(); i++) {
        const double a = Cuts[i] + 1e-3, b = Cuts[i + 1] - 1e-3, Rise = K2(b) - K2(a);
        for (int k = 0; k < 40; k++) {
            const double s = a + (b - a) * k / 40.0, Step = K2(s + (b - a) / 40.0) - K2(s);
            EXPECT_GE(Step * Rise, 0.0) << s;
        }
    }
    CagdPtFreeList(Pts);
    CagdCrvFree(Crv);
}

TEST(SymbRationalFields, FieldsPastTheLargestOrderAreRefusedWithAReport)
{
    /* k^2 of a rational curve of degree n has degree 12 n - 12: order 8 */
    /* needs 73, past the kernel's largest order.                        */
    static int Code;
    Code = -1;
    VornLibFatalErrorFuncType Old = SymbSetFatalErrorFunc([](int e) { Code = e; });
    CagdCrvStruct *Crv = RationalCrv({"octic", CAGD_PT_P2_TYPE, 8, {}, {1.0, 0.5}});
    EXPECT_EQ(SymbCrv3DCurvatureSqr(Crv), nullptr);
    EXPECT_EQ(Code, LIB_ERR_WRONG_ORDER);
    SymbSetFatalErrorFunc(Old);
    CagdCrvFree(Crv);
}

namespace {

struct SrfDiffs {
    double K, H;
};

/* K and H of the Euclidean surface from five-point differences (the   */
/* mixed one a product of the u and v stencils).                       */
SrfDiffs SrfCurvatures(const CagdSrfStruct *Srf, double u, double v, double h)
{
    const double w[5] = {1, -8, 0, 8, -1}, w2[5] = {-1, 16, -30, 16, -1};
    Vec3 Su{}, Sv{}, Suu{}, Svv{}, Suv{};
    for (int i = 0; i < 5; i++)
        for (int j = 0; j < 5; j++) {
            const Vec3 p = SrfAt(Srf, u + (i - 2) * h, v + (j - 2) * h);
            for (int c = 0; c < 3; c++) {
                if (j == 2) {
                    Su[c] += w[i] * p[c] / (12 * h);
                    Suu[c] += w2[i] * p[c] / (12 * h * h);
                }
                if (i == 2) {
                    Sv[c] += w[j] * p[c] / (12 * h);
                    Svv[c] += w2[j] * p[c] / (12 * h * h);
                }
                Suv[c] += w[i] * w[j] * p[c] / (144 * h * h);
            }
        }
    Vec3 n = Cross(Su, Sv);
    const double Len = std::sqrt(Dot(n, n));
    for (double &x : n)
        x /= Len;
    const double E = Dot(Su, Su), F = Dot(Su, Sv), G = Dot(Sv, Sv), L = Dot(Suu, n), M = Dot(Suv, n), N = Dot(Svv, n),
                 I = E * G - F * F;
    return {(L * N - M * M) / I, (E * N - 2 * F * M + G * L) / (2 * I)};
}

} // namespace

TEST(SymbRationalFields, SurfaceCurvaturesMatchTheirDifferences)
{
    /* A biquadratic over a 3 x 3 grid of spans whose corner weight is   */
    /* 30 and the others near 1.                                         */
    const std::vector<double> Interior = {1.0 / 3, 2.0 / 3};
    CagdSrfStruct *Srf = MakeSrf(CAGD_SBSPLINE_TYPE, CAGD_PT_P3_TYPE, 3, 3, Interior, Interior, 0.7);
    for (int j = 0; j < Srf->VLength; j++)
        for (int i = 0; i < Srf->ULength; i++) {
            const int k = i + j * Srf->ULength;
            const double w = i == 0 && j == 0 ? 30.0 : 1.0 + 0.1 * std::sin(k);
            Srf->Points[0][k] = w;
            Srf->Points[1][k] = w * i;
            Srf->Points[2][k] = w * j;
            Srf->Points[3][k] = w * 0.3 * std::sin(1.3 * i + 0.7 * j * j);
        }
    CagdSrfStruct *H2 = SymbSrfMeanCurvatureSqr(Srf), *K = SymbSrfGaussCurvature(Srf, false);
    ASSERT_NE(H2, nullptr);
    ASSERT_NE(K, nullptr);
    const std::vector<double> At = InsideSpans(Interior);
    for (double u : At)
        for (double v : At) {
            const SrfDiffs d = SrfCurvatures(Srf, u, v, 1e-3);
            /* Against the sizes of the principal curvatures: H^2 + |K|. */
            const double Scale = d.H * d.H + std::fabs(d.K);
            EXPECT_NEAR(ScalarAt(H2, u, v), d.H * d.H, 1e-6 * Scale) << u << " " << v;
            EXPECT_NEAR(ScalarAt(K, u, v), d.K, 1e-6 * Scale) << u << " " << v;
        }
    CagdSrfFree(H2);
    CagdSrfFree(K);
    CagdSrfFree(Srf);
}
