/*****************************************************************************
* Shape comparison of planar free forms up to a rigid motion and a scale.   *
*                                                                            *
* Only x and y take part (z and higher coordinates are ignored). A match    *
* is a similarity of the plane that carries the first shape onto the        *
* second: p2 = Scale p1 R(Rot) + Trans with row vectors p, R(Rot) the        *
* rotation by Rot degrees counter-clockwise (Rot in (-180, 180]), Scale > 0 *
* and Trans = (tx, ty, 0). The shapes are compared by their control points  *
* after both are brought to one representation (domains mapped to [0, 1],   *
* orders raised and knots merged), so a curve matches its refined, raised   *
* or reparametrised-by-domain copies; a curve is also tried reversed and a  *
* surface with its directions reversed and swapped. Rational shapes match   *
* when their weights are proportional and their Euclidean control points    *
* match. Eps bounds the distance between corresponding control points of    *
* the moved first shape and the second. Degenerate shapes (all control      *
* points within Eps of one point) match nothing. The outputs are written   *
* only on a match.                                                         *
*****************************************************************************/
#ifndef CAGD_SIMILAR_H
#define CAGD_SIMILAR_H

#include "vorn/cagd_types.h"

VRN_EXPORT CagdBType CagdCrvsSameUptoRigidScl2D(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdPType Trans,
                                                CagdRType *Rot, CagdRType *Scale, CagdRType Eps);
VRN_EXPORT CagdBType CagdSrfsSameUptoRigidScl2D(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, CagdPType Trans,
                                                CagdRType *Rot, CagdRType *Scale, CagdRType Eps);

#endif /* CAGD_SIMILAR_H */
