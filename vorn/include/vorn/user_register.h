/*****************************************************************************
* Rigid registration of point sets: the rotation and translation that best  *
* carry a set of points onto a second point set or onto a surface, by       *
* iterated closest points.                                                   *
*                                                                            *
* RegMat receives the row-vector matrix M (p -> p M, a rotation and a       *
* translation) that maps the first set onto the target; the answer is the   *
* root mean square distance of the moved points from their closest target   *
* points. Each round pairs every moved point with its closest target point  *
* and takes the best rigid motion of those pairs (Kabsch), until the       *
* distance is within Tolerance, stops improving, or MaxIter rounds have     *
* run (at least one). To find the right basin the iteration is started     *
* from the unit motion and from the four rotations that align the sets'     *
* principal axes at their centroids; the best finish wins. TestConverge,   *
* when not NULL, is called after every round with its number, the current  *
* distance and motion; true stops that start. Bad input (no points, NULL   *
* arrays, a surface without area) is reported, RegMat set to the unit      *
* matrix and -1 returned.                                                   *
*****************************************************************************/
#ifndef USER_REGISTER_H
#define USER_REGISTER_H

#include "vorn/cagd_types.h"

typedef VrnBType (*UserRegisterTestConvergenceFuncType)(int Iteration, VrnRType Distance, const VrnMatType Mat);

VRN_EXPORT VrnRType UserRegisterTwoPointSets(int n1, const VrnPtType *PtsSet1, int n2, const VrnPtType *PtsSet2,
                                             int MaxIter, VrnRType Tolerance,
                                             UserRegisterTestConvergenceFuncType TestConverge, VrnMatType RegMat);
/* The target is the surface: closest points are its foot points (any      */
/* kind and point type, rational met in Euclidean space).                  */
VRN_EXPORT VrnRType UserRegisterPointSetSrf(int n, const VrnPtType *PtsSet, const CagdSrfStruct *Srf, int MaxIter,
                                            VrnRType Tolerance, UserRegisterTestConvergenceFuncType TestConverge,
                                            VrnMatType RegMat);

#endif /* USER_REGISTER_H */
