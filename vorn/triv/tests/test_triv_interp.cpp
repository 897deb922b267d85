/* Trivariates fitted to scattered points and to the mesh of another
 * trivariate: a polynomial inside the spline space is reproduced, and a
 * fit with as many coefficients as points passes through every point. */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

namespace {

/* Quadratic in u, linear in v, cubic in w; two values per point. */
void Field(double u, double v, double w, double F[2])
{
    F[0] = 1 + 2 * u * u - v + w * w * w;
    F[1] = u * v * w - 3 * w;
}

TEST(TrivInterp, ScatteredFitReproducesAPolynomialOfItsSpace)
{
    /* Points on a jittered 7^3 grid of the unit cube, E5: (u, v, w, F). */
    std::vector<CagdCtlPtStruct *> Pts;
    CagdCtlPtStruct *Head = nullptr;
    for (int k = 0; k < 7; k++)
        for (int j = 0; j < 7; j++)
            for (int i = 0; i < 7; i++) {
                CagdCtlPtStruct *P = CagdCtlPtNew(CAGD_PT_E5_TYPE);
                const double u = (i + 0.3 * std::sin(i + 2.0 * j)) / 6.3, v = j / 6.0,
                             w = (k + 0.2 * std::cos(3.0 * i + k)) / 6.2;
                P->Coords[1] = u;
                P->Coords[2] = v;
                P->Coords[3] = w;
                Field(u, v, w, &P->Coords[4]);
                P->Pnext = Head;
                Head = P;
            }
    TrivTVStruct *TV = TrivTVInterpScatPts(Head, 4, 3, 5, 3, 2, 4, nullptr, nullptr, nullptr);
    ASSERT_NE(TV, nullptr);
    EXPECT_EQ(TV->PType, CAGD_PT_E2_TYPE);
    EXPECT_EQ(TV->ULength, 4);
    EXPECT_EQ(TV->WOrder, 4);
    for (double u : {0.05, 0.4, 0.77})
        for (double v : {0.1, 0.6})
            for (double w : {0.02, 0.5, 0.91}) {
                CagdRType R[CAGD_MAX_PT_SIZE];
                double F[2];
                TrivTVEvalToData(TV, u, v, w, R);
                Field(u, v, w, F);
                EXPECT_NEAR(R[1], F[0], 1e-9);
                EXPECT_NEAR(R[2], F[1], 1e-9);
            }
    TrivTVFree(TV);
    /* Points of three coordinates leave no value to fit; no orders. */
    CagdCtlPtStruct *Flat = CagdCtlPtNew(CAGD_PT_E3_TYPE);
    EXPECT_EQ(TrivTVInterpScatPts(Flat, 2, 2, 2, 2, 2, 2, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(TrivTVInterpScatPts(Head, 2, 2, 2, 3, 2, 2, nullptr, nullptr, nullptr), nullptr);
    CagdCtlPtFree(Flat);
    CagdCtlPtFreeList(Head);
}

TEST(TrivInterp, MeshFitPassesThroughTheMeshAtUniformParameters)
{
    const int L = 4, M = 3, N = 5;
    TrivTVStruct *Src = TrivBspTVNew(L, M, N, 2, 2, 2, CAGD_PT_E3_TYPE);
    ASSERT_NE(Src, nullptr);
    auto Mesh = [](int i, int j, int k, int c) { return std::cos(1.0 + i * (c + 1) + 0.7 * j * j - 0.3 * k * c); };
    for (int k = 0; k < N; k++)
        for (int j = 0; j < M; j++)
            for (int i = 0; i < L; i++)
                for (int c = 0; c < 3; c++)
                    Src->Points[c + 1][i + j * L + k * L * M] = Mesh(i, j, k, c);
    TrivTVStruct *TV = TrivTVInterpPts(Src, 3, 2, 4, L, M, N);
    ASSERT_NE(TV, nullptr);
    EXPECT_EQ(TV->PType, CAGD_PT_E3_TYPE);
    for (int k = 0; k < N; k++)
        for (int j = 0; j < M; j++)
            for (int i = 0; i < L; i++) {
                CagdRType R[CAGD_MAX_PT_SIZE];
                TrivTVEvalToData(TV, i / (L - 1.0), j / (M - 1.0), k / (N - 1.0), R);
                for (int c = 0; c < 3; c++)
                    EXPECT_NEAR(R[c + 1], Mesh(i, j, k, c), 1e-9) << i << ' ' << j << ' ' << k;
            }
    TrivTVFree(TV);
    EXPECT_EQ(TrivTVInterpPts(Src, 5, 2, 2, L, M, N), nullptr);
    TrivTVFree(Src);
}

} // namespace
