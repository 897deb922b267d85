#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/triv_lib.h"

namespace {

/* A Bezier trivariate of orders (L, M, N) whose control point (i, j, k)  */
/* is Pt (i, j, k); rational when Weight is given (Pt then Euclidean).     */
TrivTVStruct *BzrTV(int L, int M, int N, const std::function<void(int, int, int, double *)> &Pt,
                    const std::function<double(int, int, int)> &Weight = nullptr)
{
    TrivTVStruct *TV = TrivBzrTVNew(L, M, N, Weight ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    for (int k = 0; k < N; k++)
        for (int j = 0; j < M; j++)
            for (int i = 0; i < L; i++) {
                const int p = i + j * L + k * L * M;
                double X[3];
                Pt(i, j, k, X);
                const double W = Weight ? Weight(i, j, k) : 1.0;
                if (Weight)
                    TV->Points[0][p] = W;
                for (int c = 0; c < 3; c++)
                    TV->Points[c + 1][p] = W * X[c];
            }
    return TV;
}

struct VolumeCase {
    std::string Name;
    std::function<TrivTVStruct *()> Make;
    double Absolute, Signed;
};

TEST(TrivVolume, VolumesMatchTheirClosedForms)
{
    const double a = 2.0, b = 3.0, c = 0.5, R = 1.5, h = 2.0;
    const double Cos45 = std::sqrt(0.5);
    const double Circle[3][2] = {{1, 0}, {1, 1}, {0, 1}};
    /* The spline g of order 3 with these knots and values; z = w g(u).   */
    const double KV[] = {0, 0, 0, 0.3, 0.45, 1, 1, 1}, G[] = {1.0, 2.5, 0.5, 3.0, 1.5};
    double GArea = 0.0; /* Each B-spline integrates to (t[i+k] - t[i]) / k. */
    for (int i = 0; i < 5; i++)
        GArea += G[i] * (KV[i + 3] - KV[i]) / 3.0;
    const VolumeCase Cases[] = {
        {"box",
         [&] {
             return BzrTV(2, 2, 2, [&](int i, int j, int k, double *X) { X[0] = a * i, X[1] = b * j, X[2] = c * k; });
         },
         a * b * c, a * b * c},
        {"box, w reversed",
         [&] {
             return BzrTV(2, 2, 2,
                          [&](int i, int j, int k, double *X) { X[0] = a * i, X[1] = b * j, X[2] = c * (1 - k); });
         },
         a * b * c, -a * b * c},
        /* x = u, y = v, z = w (1 + u^2): the integral of 1 + u^2.          */
        {"z = w (1 + u^2)",
         [&] {
             const double Z[3] = {1, 1, 2};
             return BzrTV(3, 2, 2, [&](int i, int j, int k, double *X) { X[0] = 0.5 * i, X[1] = j, X[2] = k * Z[i]; });
         },
         4.0 / 3.0, 4.0 / 3.0},
        /* A quarter of a cylinder of radius R and height h, rational; the    */
        /* angle runs along u and the radius along v, a left-handed frame.     */
        {"quarter cylinder",
         [&] {
             return BzrTV(
                 3, 2, 2,
                 [&](int i, int j, int k, double *X) {
                     X[0] = R * j * Circle[i][0], X[1] = R * j * Circle[i][1], X[2] = h * k;
                 },
                 [&](int i, int, int) { return i == 1 ? Cos45 : 1.0; });
         },
         M_PI * R * R * h / 4.0, -M_PI * R * R * h / 4.0},
        /* x = (2u - 1)^2 folds the unit cube onto itself at u = 1/2.       */
        {"folded",
         [&] {
             const double F[3] = {1, -1, 1};
             return BzrTV(3, 2, 2, [&](int i, int j, int k, double *X) { X[0] = F[i], X[1] = j, X[2] = k; });
         },
         2.0, 0.0},
        {"B-spline with uneven knots",
         [&] {
             TrivTVStruct *TV = TrivBspTVNew(5, 2, 2, 3, 2, 2, CAGD_PT_E3_TYPE);
             std::copy(std::begin(KV), std::end(KV), TV->UKnotVector);
             for (CagdRType *K : {TV->VKnotVector, TV->WKnotVector}) {
                 K[0] = K[1] = 0.0;
                 K[2] = K[3] = 1.0;
             }
             for (int k = 0; k < 2; k++)
                 for (int j = 0; j < 2; j++)
                     for (int i = 0; i < 5; i++) {
                         const int p = i + 5 * j + 10 * k;
                         TV->Points[1][p] = 0.5 * (KV[i + 1] + KV[i + 2]); /* x = u */
                         TV->Points[2][p] = j;
                         TV->Points[3][p] = k * G[i];
                     }
             return TV;
         },
         GArea, GArea},
    };
    for (const VolumeCase &C : Cases) {
        TrivTVStruct *TV = C.Make();
        EXPECT_NEAR(TrivTVVolume(TV, 0), C.Absolute, 1e-11 * std::max(1.0, C.Absolute)) << C.Name;
        EXPECT_NEAR(TrivTVVolume(TV, 1), C.Signed, 1e-11 * std::max(1.0, std::fabs(C.Signed))) << C.Name;
        TrivTVFree(TV);
    }
}

} // namespace
