/*****************************************************************************
* Scalar fields over a surface whose zero sets are its highlight lines,     *
* reflection lines and reflection circles, and the conic distance field of  *
* two planar curves.                                                         *
*                                                                            *
* With S the surface (of at least three coordinates; E2 input is lifted to  *
* z = 0), N = Su x Sv its normal (unnormalised), V the view direction (from *
* the surface towards the eye), Q a point and D the direction of a linear   *
* light, and R = 2 (V . N) N - (N . N) V, which is |N|^2 times the mirror    *
* image 2 (V . N^) N^ - V of V in the normal (the direction towards the      *
* light a viewer along V sees reflected at S):                               *
*                                                                            *
*   highlight line    H = N . (D x (S - Q)): zero where the normal line     *
*                     S + t N meets the light line Q + s D (or runs          *
*                     parallel to it).                                       *
*   reflection line   F = R . (D x (S - Q)): zero where the reflected ray   *
*                     line S + t R meets the light line; which side of S    *
*                     the light lies on is the caller's to test.             *
*   reflection circle C = (R . W)^2 - cos^2(A) |V|^2 (N . N)^2 (W . W),      *
*                     W = Cntr - S, A in degrees: zero where the reflected  *
*                     ray makes the angle A (or 180 - A) with the ray from  *
*                     S to Cntr; the circle of angular radius A about Cntr  *
*                     that the viewer sees mirrored.                         *
*                                                                            *
* Each Gen returns a new scalar surface (E1; P1 for a rational surface,     *
* its weights those of the products) over the surface's domain, NULL after  *
* a report (a NULL argument, a zero light direction, a zero view for        *
* reflections). The normal N and N . N of the last surface given are kept   *
* between calls, so a family of lights costs one normal; the matching Free  *
* (any of the three) drops them. A kept normal serves only a surface equal  *
* to the one it was made of, so a surface edited or freed without Free is   *
* never answered from a stale normal.                                        *
*****************************************************************************/
#ifndef SYMB_REFLECT_H
#define SYMB_REFLECT_H

#include "vorn/cagd_types.h"

VRN_EXPORT CagdSrfStruct *SymbHighlightLnGen(const CagdSrfStruct *Srf, const CagdPType LnPt, const CagdVType LnDir);
VRN_EXPORT void SymbHighlightLnFree(const CagdSrfStruct *Srf);
VRN_EXPORT CagdSrfStruct *SymbRflctLnGen(const CagdSrfStruct *Srf, const CagdVType ViewDir, const CagdPType LnPt,
                                         const CagdVType LnDir);
VRN_EXPORT void SymbRflctLnFree(const CagdSrfStruct *Srf);
VRN_EXPORT CagdSrfStruct *SymbRflctCircGen(const CagdSrfStruct *Srf, const CagdVType ViewDir, const CagdPType Cntr,
                                           CagdRType Angle);
VRN_EXPORT void SymbRflctCircFree(const CagdSrfStruct *Srf);

/*****************************************************************************
* The conic distance field of two planar curves (their x and y used).       *
* For parameters (t1, t2) let P1 = Crv1(t1), P2 = Crv2(t2), n1, n2 the       *
* normals (-y', x') of the curves there, W = P2 - P1 and det the 2 x 2      *
* determinant. The normal lines P1 + s n1 and P2 + u n2 meet at X where     *
* s = det(W, n2) / det(n1, n2) and u = det(W, n1) / det(n1, n2), so the     *
* squared distances of X to the feet are d1^2 = A / Delta^2 and             *
* d2^2 = B / Delta^2 with Delta = det(n1, n2), A = det(W, n2)^2 |n1|^2 and   *
* B = det(W, n1)^2 |n2|^2. The field is                                      *
*                                                                            *
*   F(t1, t2) = (A + B - Dist^2 Delta^2)^2 - 4 A B                           *
*             = Delta^4 ((d1 + d2)^2 - Dist^2) ((d1 - d2)^2 - Dist^2),        *
*                                                                            *
* a polynomial (rational for rational curves) surface over the product of  *
* the two domains (t1 along u). Its zero set, off the pairs of parallel     *
* normals, is the pairs whose normal lines meet at a point X of the        *
* ellipse-like locus d1 + d2 = Dist or of the hyperbola-like one            *
* |d1 - d2| = Dist; on which side of each curve X lies is the caller's to   *
* test. Where every pair has parallel normals (two parallel lines) F is    *
* zero throughout: the locus fills the strip between them and is no curve. *
* NULL after a report (a NULL curve, Dist not positive).                    *
*****************************************************************************/
VRN_EXPORT CagdSrfStruct *SymbConicDistCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Dist);

#endif /* SYMB_REFLECT_H */
