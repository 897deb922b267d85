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
    double R[3][3] = { { t * x * x + c, t * x * y - s * z, t * x * z + s * y },
                       { t * x * y + s * z, t * y * y + c, t * y * z - s * x },
                       { t * x * z - s * y, t * y * z + s * x, t * z * z + c } };
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            Mat[i][j] = R[j][i];
}

void GMQuatToMat(const VrnRType Quat[4], VrnMatType Mat)
{
    double n = std::sqrt(Quat[0] * Quat[0] + Quat[1] * Quat[1] + Quat[2] * Quat[2] + Quat[3] * Quat[3]);
    MatGenUnitMat(Mat);
    if (n <= 0)
        return;
    double x = Quat[0] / n, y = Quat[1] / n, z = Quat[2] / n, w = Quat[3] / n;
    double R[3][3] = { { 1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w) },
                       { 2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w) },
                       { 2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y) } };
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
    MatMultTwo4by4(M, A, B);
    MatMultTwo4by4(M, M, C);
    /* R = M^T in column form; Shepperd's method picks the stable pivot. */
    auto R = [&M](int i, int j) { return M[j][i]; };
    double Tr = R(0, 0) + R(1, 1) + R(2, 2);
    double x, y, z, w;
    if (Tr > 0) {
        double S = std::sqrt(Tr + 1.0) * 2;
        w = 0.25 * S;
        x = (R(2, 1) - R(1, 2)) / S;
        y = (R(0, 2) - R(2, 0)) / S;
        z = (R(1, 0) - R(0, 1)) / S;
    }
    else if (R(0, 0) > R(1, 1) && R(0, 0) > R(2, 2)) {
        double S = std::sqrt(1.0 + R(0, 0) - R(1, 1) - R(2, 2)) * 2;
        w = (R(2, 1) - R(1, 2)) / S;
        x = 0.25 * S;
        y = (R(0, 1) + R(1, 0)) / S;
        z = (R(0, 2) + R(2, 0)) / S;
    }
    else if (R(1, 1) > R(2, 2)) {
        double S = std::sqrt(1.0 + R(1, 1) - R(0, 0) - R(2, 2)) * 2;
        w = (R(0, 2) - R(2, 0)) / S;
        x = (R(0, 1) + R(1, 0)) / S;
        y = 0.25 * S;
        z = (R(1, 2) + R(2, 1)) / S;
    }
    else {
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
        if (Len < 1e-14)
            return false;
        for (int j = 0; j < 3; j++)
            Rows[i][j] = Mat[i][j] / Len;
    }
    /* RotX(a) * RotY(b) * RotZ(c) has row 0 (cb cc, cb sc, -sb),          */
    /* M[1][2] = sa cb and M[2][2] = ca cb.                                 */
    double sb = std::fmax(-1.0, std::fmin(1.0, -Rows[0][2]));
    double b = std::asin(sb);
    double a, c;
    if (std::fabs(std::cos(b)) > 1e-9) {
        a = std::atan2(Rows[1][2], Rows[2][2]);
        c = std::atan2(Rows[0][1], Rows[0][0]);
    }
    else {
        /* Gimbal lock: only a - c (or a + c) is defined; take c = 0. */
        c = 0;
        a = std::atan2(Rows[1][0] * sb, Rows[1][1]);
    }
    Angles[0] = a;
    Angles[1] = b;
    Angles[2] = c;
    return true;
}

VrnRType GMDistPointLine(const VrnPtType Point, const VrnPtType Pl, const VrnVecType Vl)
{
    double d[3] = { Point[0] - Pl[0], Point[1] - Pl[1], Point[2] - Pl[2] };
    double VV = Vl[0] * Vl[0] + Vl[1] * Vl[1] + Vl[2] * Vl[2];
    double t = VV > 0 ? (d[0] * Vl[0] + d[1] * Vl[1] + d[2] * Vl[2]) / VV : 0;
    double e[3] = { d[0] - t * Vl[0], d[1] - t * Vl[1], d[2] - t * Vl[2] };
    return std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
}
