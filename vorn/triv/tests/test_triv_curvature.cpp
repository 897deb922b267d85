/* Gradient, Hessian and iso-surface curvature of trivariate scalar fields:
 * a distance field whose iso-surfaces are spheres, checked against its
 * closed forms, and a rational B-spline field against central differences
 * of its own evaluation. */
#include <gtest/gtest.h>

#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

#include "triv_test_fields.h"

namespace {

// Checks the gradient, Hessian and principal curvatures that the trivariate evaluators return for
// a scalar field. Each test builds a field, passes it to TrivEvalTVCurvaturePrelude, queries the
// resulting structure at three points, then hands that structure to the Postlude before freeing
// the field. The first test knows the exact answers. The second has no closed form and differences
// the field's own values instead, so its tolerances are looser.
double Dot(const double *a, const double *b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

TEST(TrivCurvature, SpheresOfADistanceFieldHaveTheirRadiiAsCurvature)
{
    const double C[3] = {0.3, 0.25, 0.6};
    TrivTVStruct *TV = SquaredDistance(C);
    TrivTVCurvatureStruct *H = TrivEvalTVCurvaturePrelude(TV);
    ASSERT_NE(H, nullptr);
    const double Pts[][3] = {{0.9, 0.1, 0.2}, {0.05, 0.7, 0.95}, {0.5, 0.5, 0.1}};
    for (const auto &P : Pts) {
        double g[3], Hs[3][3], K1, K2, D1[3], D2[3];
        ASSERT_TRUE(TrivEvalGradient(H, P, g));
        ASSERT_TRUE(TrivEvalHessian(H, P, Hs));
        ASSERT_TRUE(TrivEvalCurvature(H, P, &K1, &K2, D1, D2));
        // The field is |P - C|^2, so its gradient is 2r and its iso-surface through P is a sphere
        // of radius |r|. For the first point r = (0.6, -0.15, -0.4), the radius is about 0.7365
        // and both curvatures are about 1.358.
        const double r[3] = {P[0] - C[0], P[1] - C[1], P[2] - C[2]}, Radius = std::sqrt(Dot(r, r));
        for (int i = 0; i < 3; i++) {
            EXPECT_NEAR(g[i], 2 * r[i], 1e-12);
            for (int j = 0; j < 3; j++)
                EXPECT_NEAR(Hs[i][j], i == j ? 2.0 : 0.0, 1e-12);
        }
        EXPECT_NEAR(K1, 1 / Radius, 1e-12);
        EXPECT_NEAR(K2, 1 / Radius, 1e-12);
        /* Unit, tangent, and right-handed about the gradient. */
        EXPECT_NEAR(Dot(D1, D1), 1, 1e-12);
        EXPECT_NEAR(Dot(D2, D2), 1, 1e-12);
        EXPECT_NEAR(Dot(D1, r), 0, 1e-12);
        EXPECT_NEAR(Dot(D2, r), 0, 1e-12);
        // D1 x D2 is a unit vector along r, so its dot product with r is the full radius; swapped
        // directions would give -Radius.
        const double Cross[3] = {D1[1] * D2[2] - D1[2] * D2[1], D1[2] * D2[0] - D1[0] * D2[2],
                                 D1[0] * D2[1] - D1[1] * D2[0]};
        EXPECT_NEAR(Dot(Cross, r), Radius, 1e-12);
    }
    /* The centre has no gradient, hence no iso-surface. */
    double K1, K2, D1[3], D2[3];
    EXPECT_FALSE(TrivEvalCurvature(H, C, &K1, &K2, D1, D2));
    TrivEvalTVCurvaturePostlude(H);
    TrivTVFree(TV);
}

TEST(TrivCurvature, RationalFieldsMatchCentralDifferences)
{
    TrivTVStruct *TV = TrivBspTVNew(4, 3, 5, 3, 2, 4, CAGD_PT_P2_TYPE);
    const double U[] = {0, 0, 0, 0.4, 1, 1, 1}, V[] = {0, 0, 0.5, 1, 1}, W[] = {0, 0, 0, 0, 0.7, 1, 1, 1, 1};
    std::copy(U, U + 7, TV->UKnotVector);
    std::copy(V, V + 5, TV->VKnotVector);
    std::copy(W, W + 9, TV->WKnotVector);
    for (int p = 0; p < 60; p++) {
        // Weights stay within 0.6 and 1.4, so the division in F never meets zero.
        TV->Points[0][p] = 1.0 + 0.4 * std::sin(1.3 * p);
        TV->Points[1][p] = std::cos(0.7 * p + 1) * TV->Points[0][p];
        TV->Points[2][p] = std::sin(0.3 * p);
    }
    // Only the first coordinate is differenced; the second is filled but plays no part in the
    // expected values.
    auto F = [&](const double *P) {
        double R[CAGD_MAX_PT_SIZE];
        TrivTVEvalToData(TV, P[0], P[1], P[2], R);
        return R[1] / R[0];
    };
    TrivTVCurvatureStruct *H = TrivEvalTVCurvaturePrelude(TV);
    ASSERT_NE(H, nullptr);
    const double h = 1e-4;
    // Every parameter is at least 0.1 from the interior knots 0.4, 0.5 and 0.7, so no difference
    // stencil straddles a knot, where derivatives may jump.
    const double Pts[][3] = {{0.3, 0.2, 0.6}, {0.55, 0.8, 0.15}, {0.8, 0.35, 0.85}};
    for (const auto &P : Pts) {
        double g[3], Hs[3][3];
        ASSERT_TRUE(TrivEvalGradient(H, P, g));
        ASSERT_TRUE(TrivEvalHessian(H, P, Hs));
        for (int i = 0; i < 3; i++) {
            double a[3] = {P[0], P[1], P[2]}, b[3] = {P[0], P[1], P[2]};
            a[i] += h;
            b[i] -= h;
            EXPECT_NEAR(g[i], (F(a) - F(b)) / (2 * h), 1e-6) << i;
            for (int j = 0; j < 3; j++) {
                double pp[3] = {P[0], P[1], P[2]}, pm[3] = {P[0], P[1], P[2]}, mp[3] = {P[0], P[1], P[2]},
                       mm[3] = {P[0], P[1], P[2]};
                // When i == j the shifts add up: pp and mm lie 2h away while pm and mp return to
                // P, which leaves the usual second difference over (2h)^2.
                pp[i] += h, pp[j] += h, pm[i] += h, pm[j] -= h, mp[i] -= h, mp[j] += h, mm[i] -= h, mm[j] -= h;
                EXPECT_NEAR(Hs[i][j], (F(pp) - F(pm) - F(mp) + F(mm)) / (4 * h * h), 1e-4) << i << j;
            }
        }
    }
    TrivEvalTVCurvaturePostlude(H);
    TrivTVFree(TV);
    EXPECT_EQ(TrivEvalTVCurvaturePrelude(nullptr), nullptr);
}

} // namespace
