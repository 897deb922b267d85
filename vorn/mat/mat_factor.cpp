/* Factors of an affine matrix: translation (row 3), axis scales (lengths
 * of the first three rows) and the rotation left when they are divided out. */
#include <cmath>

#include "vorn/mat_lib.h"

namespace {

VrnRType RowLen(const VrnMatType M, int i)
{
    return std::sqrt(M[i][0] * M[i][0] + M[i][1] * M[i][1] + M[i][2] * M[i][2]);
}

} // namespace

VrnRType MatScaleFactorMatrix(const VrnMatType M)
{
    return (RowLen(M, 0) + RowLen(M, 1) + RowLen(M, 2)) / 3.0;
}

void MatTranslateFactorMatrix(const VrnMatType M, VrnVecType Trans)
{
    for (int j = 0; j < 3; j++)
        Trans[j] = M[3][j];
}

void MatRotSclFactorMatrix(const VrnMatType M, VrnMatType RotSclMat)
{
    VrnRType r[3][3];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            r[i][j] = M[i][j];
    MatGenUnitMat(RotSclMat);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            RotSclMat[i][j] = r[i][j];
}

void MatRotateFactorMatrix(const VrnMatType M, VrnMatType RotMat)
{
    VrnRType r[3][3];
    for (int i = 0; i < 3; i++) {
        VrnRType l = RowLen(M, i);
        for (int j = 0; j < 3; j++)
            r[i][j] = l > 0 ? M[i][j] / l : (i == j ? 1.0 : 0.0);
    }
    MatGenUnitMat(RotMat);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            RotMat[i][j] = r[i][j];
}
