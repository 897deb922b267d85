/* Arithmetic on 4x4 matrices and products with points and vectors. Every
 * result is computed into a local first, so outputs may alias inputs. */
#include <cmath>
#include <cstring>
#include <utility>

#include "vorn/mat_lib.h"

namespace {

void Store(VrnMatType Dst, const VrnRType Src[4][4])
{
    std::memcpy(Dst, Src, sizeof(VrnMatType));
}

} // namespace

void MatMultTwo4by4(VrnMatType MatRes, const VrnMatType Mat1, const VrnMatType Mat2)
{
    VrnRType r[4][4];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            VrnRType s = 0;
            for (int k = 0; k < 4; k++)
                s += Mat1[i][k] * Mat2[k][j];
            r[i][j] = s;
        }
    Store(MatRes, r);
}

void MatAddTwo4by4(VrnMatType MatRes, const VrnMatType Mat1, const VrnMatType Mat2)
{
    // Written straight into MatRes: each entry depends only on the same entry of the inputs, so
    // aliasing does no harm here.
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            MatRes[i][j] = Mat1[i][j] + Mat2[i][j];
}

void MatSubTwo4by4(VrnMatType MatRes, const VrnMatType Mat1, const VrnMatType Mat2)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            MatRes[i][j] = Mat1[i][j] - Mat2[i][j];
}

void MatScale4by4(VrnMatType MatRes, const VrnMatType Mat, VrnRType Scale)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            MatRes[i][j] = Mat[i][j] * Scale;
}

void MatTranspMatrix(const VrnMatType M, VrnMatType TranspM)
{
    VrnRType r[4][4];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            r[i][j] = M[j][i];
    Store(TranspM, r);
}

// Returns 1 with the inverse in InvM, or 0 for a singular matrix. InvM is written only after the
// elimination has succeeded, so a refused matrix leaves it as it was.
VrnBType MatInverseMatrix(const VrnMatType M, VrnMatType InvM)
{
    /* Gauss-Jordan with partial pivoting on [M | I]. */
    VrnRType a[4][8];
    // The largest absolute entry, which makes the pivot test relative: 1e-20 times the identity
    // has a limit of 1e-34 and still inverts.
    VrnRType Scale = 0;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            a[i][j] = M[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
            Scale = std::fmax(Scale, std::fabs(M[i][j]));
        }
    if (Scale == 0)
        return 0;
    for (int c = 0; c < 4; c++) {
        int p = c;
        for (int r = c + 1; r < 4; r++)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
                p = r;
        if (std::fabs(a[p][c]) <= 1e-14 * Scale)
            return 0;
        if (p != c)
            for (int j = 0; j < 8; j++)
                std::swap(a[p][j], a[c][j]);
        // Copied because the loop overwrites a[c][c] at j = c, while later columns still need the
        // old pivot; f below is copied for the same reason.
        VrnRType d = a[c][c];
        for (int j = 0; j < 8; j++)
            a[c][j] /= d;
        for (int r = 0; r < 4; r++) {
            if (r == c || a[r][c] == 0)
                continue;
            VrnRType f = a[r][c];
            for (int j = 0; j < 8; j++)
                a[r][j] -= f * a[c][j];
        }
    }
    // The left half is now the identity, so the right half holds the inverse.
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            InvM[i][j] = a[i][j + 4];
    return 1;
}

// Reduces a copy to upper triangular form and multiplies the pivots; each row swap flips the sign.
// Only an exactly zero pivot counts as singular, unlike in MatInverseMatrix: diag(1, 1e-15, 1, 1)
// has determinant 1e-15 but is refused there.
VrnRType MatDetMatrix(const VrnMatType M)
{
    VrnRType a[4][4];
    std::memcpy(a, M, sizeof(a));
    VrnRType Det = 1;
    for (int c = 0; c < 4; c++) {
        int p = c;
        for (int r = c + 1; r < 4; r++)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
                p = r;
        if (a[p][c] == 0)
            return 0;
        if (p != c) {
            for (int j = 0; j < 4; j++)
                std::swap(a[p][j], a[c][j]);
            Det = -Det;
        }
        Det *= a[c][c];
        for (int r = c + 1; r < 4; r++) {
            VrnRType f = a[r][c] / a[c][c];
            // Starting at c is enough, since the columns to the left are already zero in these
            // rows.
            for (int j = c; j < 4; j++)
                a[r][j] -= f * a[c][j];
        }
    }
    return Det;
}

// Treats Pt as having a fourth component of 1, so row 3 is added in full. A resulting w of 0, or
// within 1e-14 of 1, is not divided by.
void MatMultPtby4by4(VrnPtType PtRes, const VrnPtType Pt, const VrnMatType Mat)
{
    VrnRType r[4];
    for (int j = 0; j < 4; j++)
        r[j] = Pt[0] * Mat[0][j] + Pt[1] * Mat[1][j] + Pt[2] * Mat[2][j] + Mat[3][j];
    /* A projective matrix gives a homogeneous point: divide it out. */
    VrnRType w = r[3] != 0 && std::fabs(r[3] - 1.0) > 1e-14 ? r[3] : 1.0;
    for (int j = 0; j < 3; j++)
        PtRes[j] = r[j] / w;
}

// Row 3 and column 3 of Mat are ignored, so translation has no effect and nothing is divided.
void MatMultVecby4by4(VrnVecType VecRes, const VrnVecType Vec, const VrnMatType Mat)
{
    VrnRType r[3];
    for (int j = 0; j < 3; j++)
        r[j] = Vec[0] * Mat[0][j] + Vec[1] * Mat[1][j] + Vec[2] * Mat[2][j];
    for (int j = 0; j < 3; j++)
        VecRes[j] = r[j];
}

// Keeps all four components and never divides by w. An input w of 0 drops row 3, and a w of 1
// gives the undivided image of a point.
void MatMultWVecby4by4(VrnRType VRes[4], const VrnRType Vec[4], const VrnMatType Mat)
{
    VrnRType r[4];
    for (int j = 0; j < 4; j++)
        r[j] = Vec[0] * Mat[0][j] + Vec[1] * Mat[1][j] + Vec[2] * Mat[2][j] + Vec[3] * Mat[3][j];
    for (int j = 0; j < 4; j++)
        VRes[j] = r[j];
}
