/*****************************************************************************
* Triangular surfaces: evaluation, normals, Gregory to Bezier conversion and *
* tessellation.                                                              *
*                                                                            *
* A patch of degree n = Order - 1 is a function of barycentric (u, v, w),    *
* u + v + w = 1, u, v, w >= 0; the callers pass (u, v) and w = 1 - u - v.    *
* Control point P(i, j, k), i + j + k = n, with Bernstein weight             *
* n! / (i! j! k!) u^i v^j w^k, lies at index (n - i)(n - i + 1) / 2 + j:     *
* i runs from n down to 0 and, for each i, j from 0 up to n - i. Corner u = 1 *
* is P(n, 0, 0), corner v = 1 is P(0, n, 0), corner w = 1 is P(0, 0, n).    *
*                                                                            *
* B-spline records are accepted in their single-patch form (Length equal to *
* Order, knots at the domain ends), which is the Bezier patch of the same   *
* points; other B-spline records are reported as not supported.              *
*                                                                            *
* A Gregory record (order 4) holds the cubic boundary and two interior      *
* points per corner, 15 in all: first the nine boundary points of the      *
* cubic net in the order above without P(1,1,1) (P(3,0,0), P(2,0,1),        *
* P(2,1,0), P(1,0,2), P(1,2,0), P(0,0,3), P(0,1,2), P(0,2,1), P(0,3,0)),     *
* then, for the corners u, v and w in turn, the interior point that serves *
* the side towards the next corner and the one that serves the side        *
* towards the previous corner (u: towards v, towards w; v: towards w,      *
* towards u; w: towards u, towards v). Its Bezier form is the quartic       *
* whose boundary is the raised cubic boundary and whose interior point next *
* to each corner is the average of that corner's pair (exact where the     *
* pair coincides); evaluation of a Gregory record uses that form.          *
*                                                                            *
* Bad records and parameters outside the triangle are reported through     *
* TrngFatalError (parameters are then clamped onto the triangle).          *
*****************************************************************************/
#ifndef TRNG_LIB_H
#define TRNG_LIB_H

#include "vorn/freeform_types.h"
#include "vorn/ip_types.h"

/* The domain of each barycentric parameter u, v and w: [0, 1] for Bezier  */
/* and Gregory patches, [KV[Order - 1], KV[Length]] of the one knot vector  */
/* for B-spline ones. Any output may be NULL. False on a bad record.       */
VRN_EXPORT CagdBType TrngTriSrfDomain(const TrngTriangSrfStruct *TriSrf, CagdRType *UMin, CagdRType *UMax,
                                      CagdRType *VMin, CagdRType *VMax, CagdRType *WMin, CagdRType *WMax);

/* Index of P(i, j, n - i - j) in a patch of degree n. */
VRN_EXPORT int TrngMeshIndex(int n, int i, int j);

/* The point at (u, v) in the control-point layout (R[0] the weight when   */
/* rational). Returns R or NULL on a bad record. Gregory patches go       */
/* through their Bezier form.                                             */
VRN_EXPORT CagdRType *TrngTriSrfEvalToData(const TrngTriangSrfStruct *TriSrf, CagdRType u, CagdRType v, CagdRType *R);

/* Euclidean point and unit normal (dP/du x dP/dv with w = 1 - u - v, so a */
/* planar patch with corners A (u = 1), B (v = 1), C (w = 1) has the normal  */
/* of (A - C) x (B - C)). Normal may be NULL; a degenerate normal leaves it  */
/* zero and returns false.                                                 */
VRN_EXPORT CagdBType TrngTriSrfEvalE3(const TrngTriangSrfStruct *TriSrf, CagdRType u, CagdRType v, CagdRType E3[3],
                                      CagdRType Normal[3]);

/* The Bezier patch (order 5) of a Gregory patch; NULL on a bad record. */
VRN_EXPORT TrngTriangSrfStruct *TrngCnvrtGregory2BzrTriSrf(const TrngTriangSrfStruct *TriSrf);

/* Triangles over a regular subdivision of the domain into Res^2 similar    */
/* triangles (Res clamped to 1..512), each with unit vertex normals where */
/* they exist (IP_VRTX_NORMAL_TAG), the plane of its corners oriented with  */
/* the surface normal, and with ComputeUV the (u, v) of each vertex as      */
/* attribute 600. Edges inside the patch are marked internal. NULL on a   */
/* bad record.                                                             */
VRN_EXPORT IPPolygonStruct *TrngTriSrf2Polygons(const TrngTriangSrfStruct *TriSrf, int Res, int ComputeUV);

/* The control net as polylines (the rows of constant u, v and w). */
VRN_EXPORT IPPolygonStruct *TrngTriSrf2CtrlMesh(const TrngTriangSrfStruct *TriSrf);

/* Isolines u = const, v = const and w = const, NumOfIsolines[0..2] of each, */
/* evenly spread, boundary included, each with Samples + 1 points.          */
VRN_EXPORT IPPolygonStruct *TrngTriSrf2Polylines(const TrngTriangSrfStruct *TriSrf, const int NumOfIsolines[3],
                                                 int Samples);

/* Same kind, point type, order, length, knots and points within Eps. */
VRN_EXPORT CagdBType TrngTriSrfsSame(const TrngTriangSrfStruct *TriSrf1, const TrngTriangSrfStruct *TriSrf2,
                                     CagdRType Eps);

#endif /* TRNG_LIB_H */
