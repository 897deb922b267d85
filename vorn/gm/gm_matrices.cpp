/* Reflection and projection matrices, frames from a position and two
 * directions, and the split of a matrix into scale, rotation and
 * translation. Row-vector convention: p' = p * Mat. */
#include <cmath>

#include "vorn/geom_lib.h"
#include "vorn/mat_lib.h"

namespace {

/* The unit quaternion of an orthonormal rotation matrix (Shepperd's rule), */
/* in the sign convention of GMQuatToMat.                                   */
void RotationToQuat(const VrnRType R[3][3], VrnRType q[4])
{
    VrnRType Tr = R[0][0] + R[1][1] + R[2][2];
    if (Tr > 0) {
        VrnRType s = 2 * std::sqrt(Tr + 1);
        q[3] = s / 4;
        q[0] = (R[1][2] - R[2][1]) / s;
        q[1] = (R[2][0] - R[0][2]) / s;
        q[2] = (R[0][1] - R[1][0]) / s;
    } else {
        int i = R[0][0] >= R[1][1] && R[0][0] >= R[2][2] ? 0 : R[1][1] >= R[2][2] ? 1 : 2;
        int j = (i + 1) % 3, k = (i + 2) % 3;
        VrnRType s = 2 * std::sqrt(1 + R[i][i] - R[j][j] - R[k][k]);
        q[i] = s / 4;
        q[j] = (R[i][j] + R[j][i]) / s;
        q[k] = (R[i][k] + R[k][i]) / s;
        q[3] = (R[j][k] - R[k][j]) / s;
    }
    /* The two conventions differ by conjugation: keep the one that gives R */
    /* back.                                                                 */
    VrnMatType Back;
    GMQuatToMat(q, Back);
    VrnRType Err = 0;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            Err += std::fabs(Back[r][c] - R[r][c]);
    if (Err > 1e-6)
        for (int c = 0; c < 3; c++)
            q[c] = -q[c];
}

} // namespace

void GMGenReflectionMat(const VrnPlaneType Plane, VrnMatType Mat)
{
    MatGenUnitMat(Mat);
    VrnRType nn = GMVecDotProd(Plane, Plane);
    if (!(nn > 0))
        return;
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++)
            Mat[i][j] -= 2 * Plane[i] * Plane[j] / nn;
        Mat[3][i] = -2 * Plane[3] * Plane[i] / nn;
    }
}

void GMGenProjectionMat(const VrnPlaneType ProjPlane, const VrnRType EyePos[4], VrnMatType Mat)
{
    VrnRType Dot = 0;
    for (int i = 0; i < 4; i++)
        Dot += ProjPlane[i] * EyePos[i];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            Mat[i][j] = (i == j ? Dot : 0) - ProjPlane[i] * EyePos[j];
}

VrnBType GMMatFromPosDir(const VrnPtType Pos, const VrnVecType Dir, const VrnVecType UpDir, VrnMatType Mat)
{
    VrnRType Z[3], Y[3], X[3], Lz = std::sqrt(GMVecDotProd(Dir, Dir));
    if (!(Lz > 0))
        return false;
    for (int i = 0; i < 3; i++)
        Z[i] = Dir[i] / Lz;
    VrnRType d = GMVecDotProd(UpDir, Z);
    for (int i = 0; i < 3; i++)
        Y[i] = UpDir[i] - d * Z[i];
    VrnRType Ly = std::sqrt(GMVecDotProd(Y, Y)), Lu = std::sqrt(GMVecDotProd(UpDir, UpDir));
    if (!(Ly > 1e-10 * Lu))
        return false;
    for (int i = 0; i < 3; i++)
        Y[i] /= Ly;
    GMVecCrossProd(X, Y, Z);
    MatGenUnitMat(Mat);
    for (int i = 0; i < 3; i++) {
        Mat[0][i] = X[i];
        Mat[1][i] = Y[i];
        Mat[2][i] = Z[i];
        Mat[3][i] = Pos[i];
    }
    return true;
}

VrnBType GMMatrixToTransform(const VrnMatType Mat, VrnVecType S, VrnRType R[4], VrnVecType T)
{
    VrnRType Rot[3][3];
    for (int i = 0; i < 3; i++) {
        S[i] = std::sqrt(GMVecDotProd(Mat[i], Mat[i]));
        T[i] = Mat[3][i];
        if (!(S[i] > 0)) {
            R[0] = R[1] = R[2] = 0;
            R[3] = 1;
            return false;
        }
        for (int j = 0; j < 3; j++)
            Rot[i][j] = Mat[i][j] / S[i];
    }
    VrnRType c[3];
    GMVecCrossProd(c, Rot[0], Rot[1]);
    if (GMVecDotProd(c, Rot[2]) < 0) {
        /* A mirror: its sign goes to the first scale factor. */
        S[0] = -S[0];
        for (int j = 0; j < 3; j++)
            Rot[0][j] = -Rot[0][j];
    }
    RotationToQuat(Rot, R);
    return true;
}
