/*****************************************************************************
* Matrices that map geometry onto or through an axis-parallel plane t = c   *
* (t the coordinate on Axis 0, 1 or 2), in the gr::Matrix4f convention:     *
* the mirror image (t becomes 2c - t), the flattening (t becomes c) and the *
* planar projection from a point light. Used for the grid planes'          *
* reflections and shadows.                                                   *
*****************************************************************************/
#ifndef GR_PLANE_MATRICES_H
#define GR_PLANE_MATRICES_H

#include "GrMatrix.h"

namespace gr {

Matrix4f MirrorMatrix(int Axis, float c);
Matrix4f FlattenMatrix(int Axis, float c);
/* (P . L) I - L P^T: a point p goes to where the line from the light L     */
/* through p meets the plane P (P . x = 0 on it, x homogeneous). The        */
/* result is homogeneous; a point level with a point light has w = 0.        */
Matrix4f PlanarShadowMatrix(const float Plane[4], const float Light[4]);

} /* namespace gr */

#endif /* GR_PLANE_MATRICES_H */
