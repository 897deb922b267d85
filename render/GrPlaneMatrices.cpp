/*
 * Fills each matrix row first for column vectors, so column 3 carries the translation.
 */
#include "GrPlaneMatrices.h"

namespace gr {

Matrix4f MirrorMatrix(int Axis, float c)
{
    Matrix4f M = IdentityMatrix();
    M(Axis, Axis) = -1.0f;
    // With c = 2, a point at t = 5 goes to -5 + 4 = -1.
    M(Axis, 3) = 2.0f * c;
    return M;
}

Matrix4f FlattenMatrix(int Axis, float c)
{
    Matrix4f M = IdentityMatrix();
    M(Axis, Axis) = 0.0f;
    M(Axis, 3) = c;
    return M;
}

Matrix4f PlanarShadowMatrix(const float Plane[4], const float Light[4])
{
    float Dot = 0.0f;
    for (int i = 0; i < 4; i++)
        Dot += Plane[i] * Light[i];
    Matrix4f M;
    for (int r = 0; r < 4; r++)
        for (int k = 0; k < 4; k++)
            M(r, k) = (r == k ? Dot : 0.0f) - Light[r] * Plane[k];
    return M;
}

} /* namespace gr */
