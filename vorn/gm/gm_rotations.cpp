/*
 * Builds rotation and frame matrices, converts between quaternions, matrices and angles, and
 * measures the distance from a point to a line. Matrices act on row vectors: row i holds the image
 * of axis i, and formulas written in column form are transposed when stored. Units differ, as
 * GMGenMatrixRotVec takes degrees while GMQuatMatrixToAngles returns radians. The GMGenMatrix
 * functions set Mat to the unit matrix before they reject degenerate input, so a failed call
 * leaves that matrix behind.
 */
#include <cmath>
#include <cstring>

#include "vorn/geom_lib.h"
#include "vorn/mat_lib.h"

namespace {
const double DegToRad = 0.017453292519943295;
}

void GMGenMatrixRotVec(const VrnVecType Vec, VrnRType Angle, VrnMatType Mat)
{
    MatGenUnitMat(Mat);
    double Len = std::sqrt(Vec[0] * Vec[0] + Vec[1] * Vec[1] + Vec[2] * Vec[2]);
    if (Len <= 0)
        return;
    double x = Vec[0] / Len, y = Vec[1] / Len, z = Vec[2] / Len;
    double c = std::cos(Angle * DegToRad), s = std::sin(Angle * DegToRad), t = 1 - c;
    /* Rodrigues' matrix, transposed for row vectors. */
    double R[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                      {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                      {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    // Only the 3x3 block is replaced; the rest stays as in the unit matrix. For 90 degrees about
    // Z, R[1][0] = 1 lands in Mat[0][1], so (1, 0, 0) maps to (0, 1, 0).
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            Mat[i][j] = R[j][i];
}

void GMQuatToMat(const VrnRType Quat[4], VrnMatType Mat)
{
    // The component order is x, y, z, w. The formula below holds for unit quaternions only, so any
    // nonzero length is divided out first; a zero quaternion gives the unit matrix.
    double n = std::sqrt(Quat[0] * Quat[0] + Quat[1] * Quat[1] + Quat[2] * Quat[2] + Quat[3] * Quat[3]);
    MatGenUnitMat(Mat);
    if (n <= 0)
        return;
    double x = Quat[0] / n, y = Quat[1] / n, z = Quat[2] / n, w = Quat[3] / n;
    double R[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                      {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                      {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            Mat[i][j] = R[j][i];
}

void GMQuatRotationToQuat(VrnRType Rx, VrnRType Ry, VrnRType Rz, VrnRType Quat[4])
{
    VrnMatType A, B, C, M;
    MatGenMatRotX1(Rx, A);
    MatGenMatRotY1(Ry, B);
    MatGenMatRotZ1(Rz, C);
    // With row vectors the leftmost factor acts first: X, then Y, then Z.
    MatMultTwo4by4(M, A, B);
    MatMultTwo4by4(M, M, C);
    /* R = M^T in column form; Shepperd's method picks the stable pivot. */
    auto R = [&M](int i, int j) { return M[j][i]; };
    double Tr = R(0, 0) + R(1, 1) + R(2, 2);
    double x, y, z, w;
    // The trace is 4w^2 - 1, so S = 4w, and it exceeds 2 here. A quarter turn about Z has trace 1,
    // S = 2.828 and w = z = 0.707.
    if (Tr > 0) {
        double S = std::sqrt(Tr + 1.0) * 2;
        w = 0.25 * S;
        x = (R(2, 1) - R(1, 2)) / S;
        y = (R(0, 2) - R(2, 0)) / S;
        z = (R(1, 0) - R(0, 1)) / S;
    } else if (R(0, 0) > R(1, 1) && R(0, 0) > R(2, 2)) {
        // With the trace not positive, the largest of x, y and z is at least 1/2. Each remaining
        // branch makes S four times that component, so the divisor stays near 2 or above. A half
        // turn about X gives S = 4, x = 1, w = 0.
        double S = std::sqrt(1.0 + R(0, 0) - R(1, 1) - R(2, 2)) * 2;
        w = (R(2, 1) - R(1, 2)) / S;
        x = 0.25 * S;
        y = (R(0, 1) + R(1, 0)) / S;
        z = (R(0, 2) + R(2, 0)) / S;
    } else if (R(1, 1) > R(2, 2)) {
        double S = std::sqrt(1.0 + R(1, 1) - R(0, 0) - R(2, 2)) * 2;
        w = (R(0, 2) - R(2, 0)) / S;
        x = (R(0, 1) + R(1, 0)) / S;
        y = 0.25 * S;
        z = (R(1, 2) + R(2, 1)) / S;
    } else {
        double S = std::sqrt(1.0 + R(2, 2) - R(0, 0) - R(1, 1)) * 2;
        w = (R(1, 0) - R(0, 1)) / S;
        x = (R(0, 2) + R(2, 0)) / S;
        y = (R(1, 2) + R(2, 1)) / S;
        z = 0.25 * S;
    }
    Quat[0] = x;
    Quat[1] = y;
    Quat[2] = z;
    Quat[3] = w;
}

VrnBType GMQuatMatrixToAngles(const VrnMatType Mat, VrnVecType Angles)
{
    Angles[0] = Angles[1] = Angles[2] = 0;
    double Rows[3][3];
    for (int i = 0; i < 3; i++) {
        double Len = std::sqrt(Mat[i][0] * Mat[i][0] + Mat[i][1] * Mat[i][1] + Mat[i][2] * Mat[i][2]);
        // Dividing by the row lengths removes scaling, so a rotation scaled by 2 gives the same
        // angles. A vanishing row has no direction, and the angles are then left at zero.
        if (Len < 1e-14)
            return false;
        for (int j = 0; j < 3; j++)
            Rows[i][j] = Mat[i][j] / Len;
    }
    /* RotX(a) * RotY(b) * RotZ(c) has row 0 (cb cc, cb sc, -sb),          */
    /* M[1][2] = sa cb and M[2][2] = ca cb.                                 */
    double sb = std::fmax(-1.0, std::fmin(1.0, -Rows[0][2]));
    // Without the clamp above, rounding that pushes the entry slightly past 1 would make asin
    // return NaN.
    double b = std::asin(sb);
    double a, c;
    if (std::fabs(std::cos(b)) > 1e-9) {
        a = std::atan2(Rows[1][2], Rows[2][2]);
        c = std::atan2(Rows[0][1], Rows[0][0]);
    } else {
        /* Gimbal lock: only a - c (or a + c) is defined; take c = 0. */
        c = 0;
        // With c = 0 row 1 is (sa sb, ca, 0), and sb is 1 or -1, so multiplying by it recovers sa.
        // For a = 30 and b = 90 degrees the row is (0.5, 0.866, 0).
        a = std::atan2(Rows[1][0] * sb, Rows[1][1]);
    }
    Angles[0] = a;
    Angles[1] = b;
    Angles[2] = c;
    return true;
}

VrnRType GMDistPointLine(const VrnPtType Point, const VrnPtType Pl, const VrnVecType Vl)
{
    double d[3] = {Point[0] - Pl[0], Point[1] - Pl[1], Point[2] - Pl[2]};
    double VV = Vl[0] * Vl[0] + Vl[1] * Vl[1] + Vl[2] * Vl[2];
    // A zero direction gives t = 0, so the result is the distance to Pl.
    double t = VV > 0 ? (d[0] * Vl[0] + d[1] * Vl[1] + d[2] * Vl[2]) / VV : 0;
    double e[3] = {d[0] - t * Vl[0], d[1] - t * Vl[1], d[2] - t * Vl[2]};
    return std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
}

namespace {

bool UnitOf(const VrnVecType V, VrnVecType U)
{
    const double Len = std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
    // Also refuses NaN and lengths that overflow. Len is final before U is written, so U may be
    // the same array as V.
    if (!(Len > 0) || !std::isfinite(Len))
        return false;
    for (int i = 0; i < 3; i++)
        U[i] = V[i] / Len;
    return true;
}

/* The rotation whose rows are the images of the X, Y and Z axes. */
void FrameMat(const VrnVecType X, const VrnVecType Y, const VrnVecType Z, VrnMatType Mat)
{
    // The axes need not be unit or orthogonal: GMGenMatrix3Pts2EqltrlTri passes raw triangle
    // edges.
    MatGenUnitMat(Mat);
    for (int j = 0; j < 3; j++) {
        Mat[0][j] = X[j];
        Mat[1][j] = Y[j];
        Mat[2][j] = Z[j];
    }
}

} // namespace

VrnBType GMGenMatrixRotV2V(const VrnVecType V1, const VrnVecType V2, VrnMatType Mat)
{
    VrnVecType A, B, Axis;
    MatGenUnitMat(Mat);
    if (!UnitOf(V1, A) || !UnitOf(V2, B))
        return 0;
    GMVecCrossProd(Axis, A, B);
    const double s = std::sqrt(GMVecDotProd(Axis, Axis)), c = GMVecDotProd(A, B);
    // Near zero sine the cross product gives no usable axis, and the cosine tells equal directions
    // from opposite ones.
    if (s < 1e-14) {
        if (c > 0)
            return 1;
        /* Opposite: half a turn about any axis normal to A. */
        const VrnVecType Other = {std::fabs(A[0]) < 0.9 ? 1.0 : 0.0, std::fabs(A[0]) < 0.9 ? 0.0 : 1.0, 0.0};
        // Other is the X axis unless A lies close to it, then the Y axis, so the product cannot
        // vanish. A = (0, 0, 1) gives Axis (0, 1, 0).
        GMVecCrossProd(Axis, A, Other);
        GMGenMatrixRotVec(Axis, 180.0, Mat);
        return 1;
    }
    // atan2 stays accurate near 0 and 180 degrees, where acos loses digits. Axis has length s
    // here, which GMGenMatrixRotVec divides out.
    GMGenMatrixRotVec(Axis, std::atan2(s, c) / DegToRad, Mat);
    return 1;
}

VrnBType GMGenMatrixZ2Dir(const VrnVecType Dir, VrnMatType Mat)
{
    static const VrnVecType Z = {0.0, 0.0, 1.0};
    return GMGenMatrixRotV2V(Z, Dir, Mat);
}

VrnBType GMGenMatrixZ2Dir2(const VrnVecType Dir, const VrnVecType Dir2, VrnMatType Mat)
{
    VrnVecType Z, X, Y, T;
    MatGenUnitMat(Mat);
    if (!UnitOf(Dir, Z))
        return 0;
    const double d = GMVecDotProd(Dir2, Z);
    // Removes the part of Dir2 along Z, leaving X normal to Z: for Dir (0, 0, 1) and Dir2 (1, 0,
    // 1), T is (1, 0, 0).
    for (int i = 0; i < 3; i++)
        T[i] = Dir2[i] - d * Z[i];
    // The relative test refuses a Dir2 almost parallel to Dir, where T would be mostly rounding
    // error.
    if (!UnitOf(T, X) || std::sqrt(GMVecDotProd(T, T)) < 1e-12 * std::sqrt(GMVecDotProd(Dir2, Dir2)))
        return 0;
    GMVecCrossProd(Y, Z, X);
    FrameMat(X, Y, Z, Mat);
    return 1;
}

VrnBType GMGenMatrix3Pts2EqltrlTri(const VrnPtType Pt1, const VrnPtType Pt2, const VrnPtType Pt3, VrnMatType Mat)
{
    /* The affine map taking the edges Pt2 - Pt1, Pt3 - Pt1 and the unit     */
    /* normal of the triangle onto (1, 0, 0), (1/2, sqrt(3)/2, 0), (0, 0, 1). */
    VrnMatType Src, Dst, Inv;
    VrnVecType E1, E2, N;
    for (int i = 0; i < 3; i++) {
        E1[i] = Pt2[i] - Pt1[i];
        E2[i] = Pt3[i] - Pt1[i];
    }
    GMVecCrossProd(N, E1, E2);
    MatGenUnitMat(Mat);
    if (!UnitOf(N, N))
        return 0;
    FrameMat(E1, E2, N, Src);
    // Row 3 is the translation, so Src carries the origin to Pt1, (1, 0, 0) to Pt2 and (0, 1, 0)
    // to Pt3.
    for (int j = 0; j < 3; j++)
        Src[3][j] = Pt1[j];
    MatGenUnitMat(Dst);
    Dst[1][0] = 0.5;
    Dst[1][1] = std::sqrt(3.0) / 2.0;
    if (!MatInverseMatrix(Src, Inv))
        return 0;
    // Inv acts first: Pt3 goes to (0, 1, 0), which Dst sends to (0.5, 0.866, 0).
    MatMultTwo4by4(Mat, Inv, Dst);
    return 1;
}
