/*****************************************************************************
* gr::Matrix4f: 16 floats stored row by row, applied to column vectors (the *
* translation sits in the last column). The kernel's VrnMatType uses the    *
* transposed convention, so the two conversions transpose. The projection   *
* helpers follow OpenGL's clip-space conventions (camera looks down -z).    *
*****************************************************************************/
#ifndef GR_MATRIX_H
#define GR_MATRIX_H

#include "vorn/vrn_base.h"

namespace gr {

struct Matrix4f {
    float m[16];
    float &operator()(int Row, int Col) { return m[Row * 4 + Col]; }
    float operator()(int Row, int Col) const { return m[Row * 4 + Col]; }
};

Matrix4f IdentityMatrix();
void MatrixFromVornMat(Matrix4f &Out, const VrnMatType In);
void MatrixToVornMat(VrnMatType Out, const Matrix4f &In);
/* Eye point, view direction (any length but not zero), up not parallel to it. */
Matrix4f LookAtMatrix(const float Eye[3], const float Dir[3], const float Up[3]);
Matrix4f PerspectiveMatrix(float Aspect, float Fov, float Near, float Far);
Matrix4f OrthographicMatrix(float Aspect, float Fov, float EyeDistance, float Near, float Far);
/* False (Out untouched) when the matrix is singular. */
bool InvertMatrix(Matrix4f &Out, const Matrix4f &In);
Matrix4f MultiplyMatrices(const Matrix4f &A, const Matrix4f &B); /* A x B. */
void TransformVector(float Out[4], const Matrix4f &M, const float v[4]);
Matrix4f TransposeMatrix(const Matrix4f &M);
/* The right-handed rotation by Angle (radians) about the normalised axis.  */
void RotationMatrix(float Out[3][3], float x, float y, float z, float Angle);

} /* namespace gr */

#endif /* GR_MATRIX_H */
