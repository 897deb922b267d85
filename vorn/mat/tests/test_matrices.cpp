/*
 * Checks the matrix generators, products, inverse, determinant and factor extraction against
 * hand-worked points and against each other. The expected values rest on the row-vector
 * convention, in which the left matrix of a product acts first. GeneralMat supplies a matrix with
 * no special symmetry for the inverse and transpose checks, while the other tests build simple
 * matrices whose results can be followed by hand. Several cases pass the same array as input and
 * output, because callers may rely on that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "vorn/mat_lib.h"

namespace {

void ExpectMatNear(const VrnMatType a, const VrnMatType b, double Eps = 1e-12)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_NEAR(a[i][j], b[i][j], Eps) << "entry " << i << "," << j;
}

// Takes a pointer and reads three entries, so it also serves the first three components of a
// 4-vector.
void ExpectPtNear(const VrnRType *a, VrnRType x, VrnRType y, VrnRType z, double Eps = 1e-12)
{
    EXPECT_NEAR(a[0], x, Eps);
    EXPECT_NEAR(a[1], y, Eps);
    EXPECT_NEAR(a[2], z, Eps);
}

/* A general affine matrix: rotation, non-uniform scale, translation. */
void GeneralMat(VrnMatType M)
{
    VrnMatType R, S, T;
    MatGenMatRotX1(0.3, R);
    MatGenMatScale(2, 3, 0.5, S);
    MatGenMatTrans(1, -2, 4, T);
    // Scale acts first, then rotation, then translation. The next product reuses M as both input
    // and result.
    MatMultTwo4by4(M, S, R);
    MatMultTwo4by4(M, M, T);
    M[0][3] = 0.01; /* A little projective part too. */
}

} // namespace

TEST(Matrices, InverseTimesMatrixIsIdentity)
{
    VrnMatType M, Inv, P, I;
    GeneralMat(M);
    ASSERT_TRUE(MatInverseMatrix(M, Inv));
    MatMultTwo4by4(P, Inv, M);
    MatGenUnitMat(I);
    ExpectMatNear(P, I);
    MatMultTwo4by4(P, M, Inv);
    ExpectMatNear(P, I);
    EXPECT_TRUE(MatIsUnitMatrix(P, 1e-10));
    // The determinant of a product is the product of the determinants, so a matrix and its inverse
    // must give 1.
    EXPECT_NEAR(MatDetMatrix(M) * MatDetMatrix(Inv), 1.0, 1e-12);
    /* In place. */
    VrnMatType Same;
    std::memcpy(Same, M, sizeof(Same));
    ASSERT_TRUE(MatInverseMatrix(Same, Same));
    ExpectMatNear(Same, Inv);
    VrnMatType Singular;
    // The zero Y scale leaves column 1 without a pivot. The determinant is then returned as an
    // exact 0, so no tolerance is needed.
    MatGenMatScale(1, 0, 1, Singular);
    EXPECT_FALSE(MatInverseMatrix(Singular, Inv));
    EXPECT_EQ(MatDetMatrix(Singular), 0);
}

TEST(Matrices, RotationsFollowTheRightHandRule)
{
    const VrnPtType X = {1, 0, 0}, Y = {0, 1, 0}, Z = {0, 0, 1};
    VrnMatType R;
    VrnPtType p;
    // Each row gives a rotation, a start axis and where a positive quarter turn must take it; two
    // axes per rotation pin down both signs of the sine.
    struct {
        void (*Gen)(VrnRType, VrnMatType);
        const VrnRType *From;
        VrnRType To[3];
    } Cases[] = {
        {MatGenMatRotX1, Y, {0, 0, 1}},  {MatGenMatRotX1, Z, {0, -1, 0}}, {MatGenMatRotY1, Z, {1, 0, 0}},
        {MatGenMatRotY1, X, {0, 0, -1}}, {MatGenMatRotZ1, X, {0, 1, 0}},  {MatGenMatRotZ1, Y, {-1, 0, 0}},
    };
    for (const auto &c : Cases) {
        c.Gen(M_PI / 2, R);
        MatMultPtby4by4(p, c.From, R);
        ExpectPtNear(p, c.To[0], c.To[1], c.To[2]);
    }
    VrnMatType R2;
    MatGenMatRotZ(std::cos(0.7), std::sin(0.7), R2);
    MatGenMatRotZ1(0.7, R);
    ExpectMatNear(R, R2);
    EXPECT_NEAR(MatDetMatrix(R), 1, 1e-12);
}

TEST(Matrices, ProductAppliesTheFirstMatrixFirst)
{
    VrnMatType Rot, Move, RotThenMove, MoveThenRot;
    MatGenMatRotZ1(M_PI / 2, Rot);
    MatGenMatTrans(10, 0, 0, Move);
    MatMultTwo4by4(RotThenMove, Rot, Move);
    MatMultTwo4by4(MoveThenRot, Move, Rot);
    const VrnPtType P = {1, 0, 0};
    VrnPtType a, b;
    MatMultPtby4by4(a, P, RotThenMove);
    MatMultPtby4by4(b, P, MoveThenRot);
    // Rotating first takes (1, 0, 0) to (0, 1, 0), then the move gives (10, 1, 0). Moving first
    // gives (11, 0, 0), which turns into (0, 11, 0).
    ExpectPtNear(a, 10, 1, 0);
    ExpectPtNear(b, 0, 11, 0);
    /* Composing rotations about one axis adds the angles. */
    VrnMatType R1, R2, R12, R3;
    MatGenMatRotY1(0.4, R1);
    MatGenMatRotY1(0.9, R2);
    MatMultTwo4by4(R12, R1, R2);
    MatGenMatRotY1(1.3, R3);
    ExpectMatNear(R12, R3);
    /* Aliasing the result with either input. */
    VrnMatType A;
    std::memcpy(A, Rot, sizeof(A));
    MatMultTwo4by4(A, A, Move);
    ExpectMatNear(A, RotThenMove);
    // A now holds the right operand, so the expected product is the same as before.
    std::memcpy(A, Move, sizeof(A));
    MatMultTwo4by4(A, Rot, A);
    ExpectMatNear(A, RotThenMove);
}

TEST(Matrices, PointsTranslateVectorsDoNot)
{
    VrnMatType M;
    MatGenMatTrans(1, 2, 3, M);
    const VrnPtType P = {1, 1, 1};
    VrnPtType r;
    MatMultPtby4by4(r, P, M);
    ExpectPtNear(r, 2, 3, 4);
    MatMultVecby4by4(r, P, M);
    ExpectPtNear(r, 1, 1, 1);
    // The fourth component of 0 cancels the translation row, so this behaves as a direction.
    VrnRType W[4] = {1, 1, 1, 0}, WR[4];
    MatMultWVecby4by4(WR, W, M);
    ExpectPtNear(WR, 1, 1, 1);
    EXPECT_EQ(WR[3], 0);
    /* In place. */
    VrnPtType q = {1, 1, 1};
    MatMultPtby4by4(q, q, M);
    ExpectPtNear(q, 2, 3, 4);
    /* A perspective matrix divides by w. */
    VrnMatType Persp;
    MatGenUnitMat(Persp);
    Persp[2][3] = 1; /* w = z + 1. */
    // Here w = 1 + 1 = 2, so (2, 4, 1) becomes (1, 2, 0.5).
    const VrnPtType Far = {2, 4, 1};
    MatMultPtby4by4(r, Far, Persp);
    ExpectPtNear(r, 1, 2, 0.5);
}

TEST(Matrices, ArithmeticTransposeAndFactors)
{
    VrnMatType M, T, TT, S, D, Sc;
    GeneralMat(M);
    MatTranspMatrix(M, T);
    // M[0][3] is 0.01 while M[3][0] is the X translation of 1, so a plain copy would fail here.
    EXPECT_EQ(T[3][0], M[0][3]);
    MatTranspMatrix(T, TT);
    // Transposing only moves entries, so two transposes must restore M exactly and the tolerance
    // can be 0.
    ExpectMatNear(TT, M, 0);
    MatAddTwo4by4(S, M, M);
    MatScale4by4(Sc, M, 2);
    ExpectMatNear(S, Sc);
    MatSubTwo4by4(D, S, M);
    ExpectMatNear(D, M);

    VrnMatType Scl, Rot, Tr, A, B;
    MatGenMatUnifScale(3, Scl);
    MatGenMatRotX1(0.5, Rot);
    MatGenMatTrans(7, 8, 9, Tr);
    MatMultTwo4by4(A, Scl, Rot);
    MatMultTwo4by4(A, A, Tr);
    // Scaling before rotating multiplies each rotation row by 3, so all three row lengths are 3
    // and so is their mean.
    EXPECT_NEAR(MatScaleFactorMatrix(A), 3, 1e-12);
    VrnVecType t;
    MatTranslateFactorMatrix(A, t);
    ExpectPtNear(t, 7, 8, 9);
    MatRotateFactorMatrix(A, B);
    ExpectMatNear(B, Rot);
    MatRotSclFactorMatrix(A, B);
    // Rot becomes the expected scale and rotation without translation. This must follow the
    // MatRotateFactorMatrix check, which needs the pure rotation.
    MatMultTwo4by4(Rot, Scl, Rot);
    ExpectMatNear(B, Rot);
}
