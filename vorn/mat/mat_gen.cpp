/* Generators of 4x4 row-vector transformation matrices. */
#include <cmath>
#include <cstring>

#include "vorn/mat_lib.h"

void MatGenUnitMat(VrnMatType Mat)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            Mat[i][j] = i == j ? 1.0 : 0.0;
}

// Stops at the first entry further than Eps from the identity. A difference of exactly Eps still
// passes, so Eps 0 asks for an exact match.
VrnBType MatIsUnitMatrix(const VrnMatType Mat, VrnRType Eps)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (std::fabs(Mat[i][j] - (i == j ? 1.0 : 0.0)) > Eps)
                return 0;
    return 1;
}

// A row vector picks up its offset from row 3: point (1, 1, 1) with offsets (1, 2, 3) becomes (2,
// 3, 4).
void MatGenMatTrans(VrnRType Tx, VrnRType Ty, VrnRType Tz, VrnMatType Mat)
{
    MatGenUnitMat(Mat);
    Mat[3][0] = Tx;
    Mat[3][1] = Ty;
    Mat[3][2] = Tz;
}

void MatGenMatUnifScale(VrnRType Scale, VrnMatType Mat)
{
    MatGenMatScale(Scale, Scale, Scale, Mat);
}

void MatGenMatScale(VrnRType Sx, VrnRType Sy, VrnRType Sz, VrnMatType Mat)
{
    MatGenUnitMat(Mat);
    Mat[0][0] = Sx;
    Mat[1][1] = Sy;
    Mat[2][2] = Sz;
}

namespace {

/* Rotation in the plane of axes a, b (counter-clockwise looking down the */
/* third axis): a row vector p maps to p * M.                               */
void GenRot(int a, int b, VrnRType c, VrnRType s, VrnMatType Mat)
{
    // Must come first, as it overwrites all 16 entries. It supplies the 1 that keeps the third
    // axis fixed.
    MatGenUnitMat(Mat);
    Mat[a][a] = c;
    // For a = 0, b = 1 the point (1, 0, 0) maps to (c, s, 0), so a positive quarter turn takes X
    // to Y.
    Mat[a][b] = s;
    Mat[b][a] = -s;
    Mat[b][b] = c;
}

} // namespace

void MatGenMatRotX(VrnRType CosTeta, VrnRType SinTeta, VrnMatType Mat)
{
    GenRot(1, 2, CosTeta, SinTeta, Mat);
}
void MatGenMatRotY(VrnRType CosTeta, VrnRType SinTeta, VrnMatType Mat)
{
    // The axes go in cyclic order, Z before X; passing (0, 2) would move the minus sign and turn
    // the other way.
    GenRot(2, 0, CosTeta, SinTeta, Mat);
}
void MatGenMatRotZ(VrnRType CosTeta, VrnRType SinTeta, VrnMatType Mat)
{
    GenRot(0, 1, CosTeta, SinTeta, Mat);
}
void MatGenMatRotX1(VrnRType Teta, VrnMatType Mat)
{
    MatGenMatRotX(std::cos(Teta), std::sin(Teta), Mat);
}
void MatGenMatRotY1(VrnRType Teta, VrnMatType Mat)
{
    MatGenMatRotY(std::cos(Teta), std::sin(Teta), Mat);
}
void MatGenMatRotZ1(VrnRType Teta, VrnMatType Mat)
{
    MatGenMatRotZ(std::cos(Teta), std::sin(Teta), Mat);
}
