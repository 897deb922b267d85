/*
 * Builds and combines the 4x4 matrices that carry points from world through eye to clip space.
 * Results are plain values with no shared state; vectors stand on the right, so in a product A x B
 * the matrix B acts first. Only InvertMatrix reports failure, and the other functions rely on
 * their callers for usable input.
 */
#include "GrMatrix.h"

#include <cmath>

namespace gr {

Matrix4f IdentityMatrix()
{
    Matrix4f M{};
    for (int i = 0; i < 4; i++)
        M(i, i) = 1.0f;
    return M;
}

void MatrixFromVornMat(Matrix4f &Out, const VrnMatType In)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            Out(i, j) = static_cast<float>(In[j][i]);
}

void MatrixToVornMat(VrnMatType Out, const Matrix4f &In)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            Out[j][i] = In(i, j);
}

Matrix4f TransposeMatrix(const Matrix4f &M)
{
    Matrix4f T;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            T(i, j) = M(j, i);
    return T;
}

static void Cross(float Out[3], const float a[3], const float b[3])
{
    Out[0] = a[1] * b[2] - a[2] * b[1];
    Out[1] = a[2] * b[0] - a[0] * b[2];
    Out[2] = a[0] * b[1] - a[1] * b[0];
}

static void Normalize(float v[3])
{
    float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int i = 0; i < 3; i++)
        v[i] /= l;
}

// The rows are the camera's right, up and backward axes in world coordinates. The last column is
// minus each axis's dot product with Eye, which sends the eye point to the origin.
Matrix4f LookAtMatrix(const float Eye[3], const float Dir[3], const float Up[3])
{
    float z[3] = {-Dir[0], -Dir[1], -Dir[2]}, x[3], y[3];
    Normalize(z);
    Cross(x, Up, z);
    Normalize(x);
    Cross(y, z, x);
    Normalize(y);
    const float *Rows[3] = {x, y, z};
    Matrix4f M = IdentityMatrix();
    for (int r = 0; r < 3; r++) {
        for (int c = 0; c < 3; c++)
            M(r, c) = Rows[r][c];
        M(r, 3) = -(Rows[r][0] * Eye[0] + Rows[r][1] * Eye[1] + Rows[r][2] * Eye[2]);
    }
    return M;
}

// Fov is the full vertical angle in radians. With Near 1 and Far 3 the third row is (-2, -3): z =
// -1 gives -1 / 1 and z = -3 gives 3 / 3, the two ends of the depth range.
Matrix4f PerspectiveMatrix(float Aspect, float Fov, float Near, float Far)
{
    Matrix4f M{};
    float s = 1.0f / std::tan(Fov / 2.0f);
    M(0, 0) = s / Aspect;
    M(1, 1) = s;
    M(2, 2) = (Near + Far) / (Near - Far);
    M(2, 3) = 2.0f * Near * Far / (Near - Far);
    M(3, 2) = -1.0f;
    return M;
}

// The half height is tan(Fov / 2) * EyeDistance, so objects at that distance appear as large as
// under PerspectiveMatrix.
Matrix4f OrthographicMatrix(float Aspect, float Fov, float EyeDistance, float Near, float Far)
{
    Matrix4f M{};
    float s = 1.0f / (std::tan(Fov / 2.0f) * EyeDistance);
    M(0, 0) = s / Aspect;
    M(1, 1) = s;
    M(2, 2) = -2.0f / (Far - Near);
    M(2, 3) = -(Far + Near) / (Far - Near);
    M(3, 3) = 1.0f;
    return M;
}

/* Determinant of the 3x3 minor without row r and column c. */
static double Minor(const Matrix4f &A, int r, int c)
{
    double m[9];
    int k = 0;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (i != r && j != c)
                m[k++] = A(i, j);
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
}

// The inverse is the transposed cofactor matrix over the determinant, worked out in double. Only
// an exactly zero or non-finite determinant is refused; a nearly singular matrix passes. Out is
// written after the last read of In, so both may be the same matrix.
bool InvertMatrix(Matrix4f &Out, const Matrix4f &In)
{
    double Cof[4][4], Det = 0.0;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            Cof[i][j] = ((i + j) % 2 ? -1.0 : 1.0) * Minor(In, i, j);
    for (int j = 0; j < 4; j++)
        Det += In(0, j) * Cof[0][j];
    if (Det == 0.0 || !std::isfinite(Det))
        return false;
    double Inv = 1.0 / Det;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            Out(i, j) = static_cast<float>(Cof[j][i] * Inv);
    return true;
}

Matrix4f MultiplyMatrices(const Matrix4f &A, const Matrix4f &B)
{
    Matrix4f C{};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            for (int k = 0; k < 4; k++)
                C(i, j) += A(i, k) * B(k, j);
    return C;
}

// Out must not be v, whose components are still read after the first one is written.
void TransformVector(float Out[4], const Matrix4f &M, const float v[4])
{
    for (int i = 0; i < 4; i++)
        Out[i] = M(i, 0) * v[0] + M(i, 1) * v[1] + M(i, 2) * v[2] + M(i, 3) * v[3];
}

void RotationMatrix(float Out[3][3], float x, float y, float z, float Angle)
{
    float l = std::sqrt(x * x + y * y + z * z);
    if (l > 0) {
        x /= l;
        y /= l;
        z /= l;
    }
    float c = std::cos(Angle), s = std::sin(Angle), t = 1 - c;
    Out[0][0] = c + x * x * t;
    Out[0][1] = x * y * t - z * s;
    Out[0][2] = x * z * t + y * s;
    Out[1][0] = y * x * t + z * s;
    Out[1][1] = c + y * y * t;
    Out[1][2] = y * z * t - x * s;
    Out[2][0] = z * x * t - y * s;
    Out[2][1] = z * y * t + x * s;
    Out[2][2] = c + z * z * t;
}

} /* namespace gr */
