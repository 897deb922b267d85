/*****************************************************************************
* Curves and surfaces: evaluation, queries and structural operations.        *
*                                                                            *
* Conventions                                                                *
* - Bezier and power-basis curves and surfaces live on [0, 1]; B-splines on  *
*   [KV[Order - 1], KV[Len]] (see bsp_lib.h).                                *
* - Knot values and domains as the kernel makes them: uniform knot vectors   *
*   have the integer knots of bsp_lib.h (open: [0, Length - Order + 1];      *
*   float: [Order - 1, Length]; periodic: [Order - 1, Length + Order - 1]);  *
*   primitives, arcs, circles, approximated sines, helices and spirals,      *
*   interpolants and fits carry open knots over [0, 1] (cagd_prim.h,         *
*   bsp_fit.h); surfaces of revolution run over [0, 1] around the axis and   *
*   keep the profile's parameters along it; Bezier to B-spline conversion   *
*   keeps [0, 1]; merged curves run over the sum of their parts' domains,   *
*   and an incremental curve over [0, number of segments]                   *
*   (cagd_inc_cnstrct.h).                                                    *
*   Operations keep a record's domain unless they say otherwise (reversal   *
*   reflects about the domain's ends).                                       *
* - Evaluation, derivatives, tangents, normals and tessellation refuse       *
*   records with decreasing, non-finite or over-repeated knots, an empty     *
*   domain, non-finite control points or all rational weights zero           *
*   (CAGD_ERR_WRONG_KNOT_VECTOR, CAGD_ERR_INVALID_PTS).                      *
* - Evaluators write the control-point layout of the geometry's point type:  *
*   R[0] the weight (rational types only; left untouched otherwise) and      *
*   R[1..n] the coordinates, homogeneous (weighted) for rational types.      *
*   R must hold CAGD_MAX_PT_SIZE values.                                     *
* - Vector results (tangents, normals) go into R[1..3] (R[0] = 1); missing   *
*   coordinates are zero. NULL means the vector is undefined there.          *
* - A parameter outside the domain is reported (CAGD_ERR_T_NOT_IN_CRV,       *
*   ..._U_/_V_NOT_IN_SRF), evaluated at the nearest domain end and NULL is   *
*   returned; parameters within a relative 1e-10 of the domain are clamped   *
*   silently.                                                                *
* - Record-returning operations return new records (the input is never      *
*   changed unless stated) or NULL after reporting through CagdFatalError.   *
* - Surface directions, everywhere in the kernel: CAGD_CONST_U_DIR (1301)   *
*   is u and CAGD_CONST_V_DIR (1302) is v. Dir U means d/du (derivatives,   *
*   tangents), a cut, region, refinement, degree change or reparametrisation*
*   in u (the U knots), a merge along u (the second surface's UMin edge     *
*   after the first's UMax edge), the iso-curve u = t (running along v) and *
*   column Index of the mesh (the points with u index Index, along v).      *
*   Any other code (1303 included) is reported and the call fails.          *
*****************************************************************************/
#ifndef CAGD_LIB_H
#define CAGD_LIB_H

#include "vorn/cagd_types.h"
#include "vorn/cagd_records.h"

/* ---- Domains ------------------------------------------------------------ */
VRN_EXPORT void CagdCrvDomain(const CagdCrvStruct *Crv, CagdRType *TMin, CagdRType *TMax);
VRN_EXPORT void CagdSrfDomain(const CagdSrfStruct *Srf, CagdRType *UMin, CagdRType *UMax, CagdRType *VMin,
                              CagdRType *VMax);
/* In place for B-splines (knots mapped affinely). A Bezier or power curve   */
/* cannot carry another domain: reported, returned unchanged. Returns Crv.   */
VRN_EXPORT CagdCrvStruct *CagdCrvSetDomain(CagdCrvStruct *Crv, CagdRType TMin, CagdRType TMax);
VRN_EXPORT CagdSrfStruct *CagdSrfSetDomain(CagdSrfStruct *Srf, CagdRType UMin, CagdRType UMax, CagdRType VMin,
                                           CagdRType VMax);

/* ---- Evaluation ---------------------------------------------------------- */
/* Allocation-free; returns R, or NULL (R still filled at the clamped        */
/* parameter, or zeroed for an invalid record).                              */
VRN_EXPORT CagdRType *CagdCrvEvalToData(const CagdCrvStruct *Crv, CagdRType t, CagdRType *R);
VRN_EXPORT CagdRType *CagdSrfEvalToData(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdRType *R);

/* Euclidean point (x, y, z; missing coordinates 0). False as above.         */
VRN_EXPORT CagdBType CagdCrvEvalE3(const CagdCrvStruct *Crv, CagdRType t, CagdRType E3[3]);
VRN_EXPORT CagdBType CagdSrfEvalE3(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdRType E3[3]);

/* Euclidean derivatives of orders 0..NumDerivs (at most 3) into D[0..]:     */
/* D[k] = d^k C / dt^k in x, y, z (rational quotients resolved).            */
VRN_EXPORT CagdBType CagdCrvEvalDerivsE3(const CagdCrvStruct *Crv, CagdRType t, int NumDerivs, CagdRType D[][3]);
/* Surface point and partials: NumDerivs 0 gives D[0] = S; 1 adds D[1] = Su, */
/* D[2] = Sv; 2 adds D[3] = Suu, D[4] = Suv, D[5] = Svv. Allocation-free.    */
VRN_EXPORT CagdBType CagdSrfEvalDerivsE3(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, int NumDerivs,
                                         CagdRType D[][3]);

/* Derivatives of any order 0..CAGD_MAX_DERIV_N (beyond it: reported, false). */
/* Euclidean x, y, z; orders above the degree of a polynomial piece are zero; */
/* rational quotients are resolved exactly (Leibniz). At a knot the right    */
/* span's (one-sided) derivative is taken. False (zeros) on invalid input or */
/* a zero weight; false with values at the clamped parameter outside the     */
/* domain.                                                                   */
#define CAGD_MAX_DERIV_N 256
/* D[0..NumDerivs] = d^k C / dt^k. */
VRN_EXPORT CagdBType CagdCrvEvalDerivsN(const CagdCrvStruct *Crv, CagdRType t, int NumDerivs, CagdRType D[][3]);
/* E3 = d^N C / dt^N alone. */
VRN_EXPORT CagdBType CagdCrvEvalDerivN(const CagdCrvStruct *Crv, CagdRType t, int N, CagdRType E3[3]);
/* E3 = d^(UDerivs + VDerivs) S / du^UDerivs dv^VDerivs. */
VRN_EXPORT CagdBType CagdSrfEvalPartialN(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, int UDerivs, int VDerivs,
                                         CagdRType E3[3]);

/* ---- Tangents and normals (vectors in R[1..3]) --------------------------- */
VRN_EXPORT CagdRType *CagdCrvTangentToData(const CagdCrvStruct *Crv, CagdRType t, CagdBType Normalize, CagdRType *R);
/* Frenet normal: the part of C'' orthogonal to C'. Undefined on straight    */
/* stretches (NULL).                                                         */
VRN_EXPORT CagdRType *CagdCrvNormalToData(const CagdCrvStruct *Crv, CagdRType t, CagdBType Normalize, CagdRType *R);
/* C' x C''. */
VRN_EXPORT CagdRType *CagdCrvBiNormalToData(const CagdCrvStruct *Crv, CagdRType t, CagdBType Normalize, CagdRType *R);
/* The tangent turned +90 degrees in the XY plane: (-y', x', 0). */
VRN_EXPORT CagdRType *CagdCrvNormalXYToData(const CagdCrvStruct *Crv, CagdRType t, CagdBType Normalize, CagdRType *R);
/* Dir CAGD_CONST_U_DIR: dS/du; CAGD_CONST_V_DIR: dS/dv. */
VRN_EXPORT CagdRType *CagdSrfTangentToData(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdSrfDirType Dir,
                                           CagdBType Normalize, CagdRType *R);
/* Su x Sv; where it vanishes (poles of a sphere) the limit direction from   */
/* a nearby interior point. NULL when no direction can be found.             */
VRN_EXPORT CagdRType *CagdSrfNormalToData(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdBType Normalize,
                                          CagdRType *R);

/* ---- Blossoms ------------------------------------------------------------ */
/* The polar form at BlsmLen values (BlsmLen < Order); missing arguments     */
/* take the domain's start. B-splines use the span holding the values'      */
/* mean. *InDomain (may be NULL) tells whether every value lies in the span. */
VRN_EXPORT CagdRType *CagdCrvBlossomEvalToData(const CagdCrvStruct *Crv, const CagdRType *BlsmVals, int BlsmLen,
                                               CagdRType *R, CagdBType *InDomain);
VRN_EXPORT CagdRType *CagdSrfBlossomEvalToData(const CagdSrfStruct *Srf, const CagdRType *UBlsmVals, int UBlsmLen,
                                               const CagdRType *VBlsmVals, int VBlsmLen, CagdRType *R,
                                               CagdBType *InDomain);

/* ---- Queries ------------------------------------------------------------- */
/* Periodic, or first and last points equal within 1e-6 (Euclidean). */
VRN_EXPORT CagdBType CagdIsClosedCrv(const CagdCrvStruct *Crv);
/* A curve in Srf's parameter space (u, v its first two coordinates) that   */
/* closes on the surface: periodic, or its ends map to points within 1e-6. */
VRN_EXPORT CagdBType CagdAreClosedCrvs(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf);
/* Relinks the chain in ascending order of coordinate Axis (1 x, 2 y, 3 z;  */
/* stable) and returns its new head.                                       */
VRN_EXPORT CagdPtStruct *CagdPtsSortAxis(CagdPtStruct *PtList, int Axis);
/* Length of the Euclidean control polygon (closing edge for periodic). */
VRN_EXPORT CagdRType CagdCrvArcLenPoly(const CagdCrvStruct *Crv);
/* Whether a rational geometry of these control points may have poles: true */
/* when a weight is within Eps of zero or the weights have both signs (its  */
/* denominator, a convex combination of the weights, can then vanish);      */
/* false when every weight has one sign beyond Eps, which rules poles out.  */
/* A true answer is a warning, not a proof: mixed signs may still leave the */
/* denominator away from zero. Len points of Points[0]; false for E types   */
/* (Points[0] NULL).                                                         */
VRN_EXPORT CagdBType CagdPointsHasPoles(CagdRType *const *Points, int Len, CagdRType Eps = 0.0);
/* First moments by n (>= 2) samples over the domain, weighted by arc      */
/* length: Pt the centroid, Dir the unit principal axis (the direction of   */
/* largest spread about Pt, turned to run from the start towards the end;   */
/* for a closed curve its sign is arbitrary). False (zeros) on misuse or a  */
/* curve of zero length.                                                    */
VRN_EXPORT CagdBType CagdCrvFirstMoments(const CagdCrvStruct *Crv, int n, CagdPType Pt, CagdVType Dir);
/* Same kind, point type, orders, lengths, knots and points within Eps. */
VRN_EXPORT CagdBType CagdCrvsSame(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Eps);
VRN_EXPORT CagdBType CagdSrfsSame(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, CagdRType Eps);
VRN_EXPORT void CagdCrvBBox(const CagdCrvStruct *Crv, CagdBBoxStruct *BBox);
VRN_EXPORT void CagdSrfBBox(const CagdSrfStruct *Srf, CagdBBoxStruct *BBox);
VRN_EXPORT void CagdCrvListBBox(const CagdCrvStruct *Crvs, CagdBBoxStruct *BBox);
VRN_EXPORT void CagdSrfListBBox(const CagdSrfStruct *Srfs, CagdBBoxStruct *BBox);

/* ---- Point types --------------------------------------------------------- */
/* Index >= 0 reads control point Index of the arrays Points[0..]; Index -1  */
/* reads Points as one point in control-point layout (a CagdRType vector     */
/* cast to CagdRType **). The plain-vector overloads take such a vector.     */
/* E2/E3 results are Euclidean (divided by the weight; a zero weight gives   */
/* the unweighted coordinates).                                              */
VRN_EXPORT void CagdCoerceToE2(CagdRType *E2Point, CagdRType *const *Points, int Index, CagdPointType PType);
VRN_EXPORT void CagdCoerceToE3(CagdRType *E3Point, CagdRType *const *Points, int Index, CagdPointType PType);
VRN_EXPORT void CagdCoerceToE2(CagdRType *E2Point, const CagdRType *Pt, int Index, CagdPointType PType);
VRN_EXPORT void CagdCoerceToE3(CagdRType *E3Point, const CagdRType *Pt, int Index, CagdPointType PType);
/* Any type to any type: dropped coordinates vanish, new ones are zero, a    */
/* new weight is 1, a dropped weight divides the coordinates out.            */
VRN_EXPORT void CagdCoercePointTo(CagdRType *NewPoint, CagdPointType NewPType, CagdRType *const *Points, int Index,
                                  CagdPointType OldPType);
VRN_EXPORT void CagdCoercePointTo(CagdRType *NewPoint, CagdPointType NewPType, const CagdRType *Pt, int Index,
                                  CagdPointType OldPType);
/* New record of the other point type. AddParametrization puts the           */
/* parameter(s) in front as the first coordinate(s) (x = t, or x = u, y = v  */
/* for surfaces) through the Greville nodes: exactly for polynomial input;  */
/* rational input gets the weighted node net.                                */
VRN_EXPORT CagdCrvStruct *CagdCoerceCrvTo(const CagdCrvStruct *Crv, CagdPointType PType, CagdBType AddParametrization);
VRN_EXPORT CagdSrfStruct *CagdCoerceSrfTo(const CagdSrfStruct *Srf, CagdPointType PType, CagdBType AddParametrization);

/* ---- Transforms (in place) ----------------------------------------------- */
/* p -> (p + Translate) * Scale on the first up to three coordinates;        */
/* Translate may be NULL.                                                    */
VRN_EXPORT void CagdCrvTransform(CagdCrvStruct *Crv, const CagdRType *Translate, CagdRType Scale);
VRN_EXPORT void CagdSrfTransform(CagdSrfStruct *Srf, const CagdRType *Translate, CagdRType Scale);
/* Per-axis scale of the first up to three coordinates (Scale[3]). */
VRN_EXPORT void CagdCrvScale(CagdCrvStruct *Crv, const CagdRType *Scale);
VRN_EXPORT void CagdSrfScale(CagdSrfStruct *Srf, const CagdRType *Scale);
/* Row-vector 4x4 matrix on x, y, z (missing ones read as 0 and results      */
/* beyond the point type's coordinates are dropped; use CagdCoerce*To first  */
/* to keep them). Rational points are transformed homogeneously.             */
VRN_EXPORT void CagdCrvMatTransform(CagdCrvStruct *Crv, const VrnMatType Mat);
VRN_EXPORT void CagdSrfMatTransform(CagdSrfStruct *Srf, const VrnMatType Mat);

/* ---- Reversal ------------------------------------------------------------ */
VRN_EXPORT CagdCrvStruct *CagdCrvReverse(const CagdCrvStruct *Crv);
VRN_EXPORT CagdSrfStruct *CagdSrfReverse(const CagdSrfStruct *Srf); /* U reversed. */
VRN_EXPORT CagdSrfStruct *CagdSrfReverse2(const CagdSrfStruct *Srf); /* U and V swapped. */
VRN_EXPORT CagdSrfStruct *CagdSrfReverseDir(const CagdSrfStruct *Srf, CagdSrfDirType Dir);

/* ---- Control polygons (Euclidean, 3D) ------------------------------------ */
/* A periodic polygon closes back to its first point. The mesh is the chain  */
/* of U rows (VLength polylines along U) then V columns.                     */
VRN_EXPORT CagdPolylineStruct *CagdCrv2CtrlPoly(const CagdCrvStruct *Crv);
VRN_EXPORT CagdPolylineStruct *CagdSrf2CtrlMesh(const CagdSrfStruct *Srf);

/* ---- Refinement, subdivision, regions ------------------------------------ */
/* Inserts the n knots t (in the domain, any order), or with Replace sets    */
/* the knot vector to t (n must equal its length; shape changes).            */
VRN_EXPORT CagdCrvStruct *CagdCrvRefineAtParams(const CagdCrvStruct *Crv, CagdBType Replace, const CagdRType *t, int n);
VRN_EXPORT CagdSrfStruct *CagdSrfRefineAtParams(const CagdSrfStruct *Srf, CagdSrfDirType Dir, CagdBType Replace,
                                                const CagdRType *t, int n);
/* Two curves (surfaces) linked through Pnext: [start, t] then [t, end]. t   */
/* must lie strictly inside the domain. Periodic input splits as open.       */
VRN_EXPORT CagdCrvStruct *CagdCrvSubdivAtParam(const CagdCrvStruct *Crv, CagdRType t);
VRN_EXPORT CagdSrfStruct *CagdSrfSubdivAtParam(const CagdSrfStruct *Srf, CagdRType t, CagdSrfDirType Dir);
/* Cuts at every parameter Pt[0] of Pts (sorted here); parameters within Eps */
/* of a domain end or of the previous cut are skipped. *Count receives the   */
/* number of pieces returned (a Pnext chain in parameter order).             */
VRN_EXPORT CagdCrvStruct *CagdCrvSubdivAtParams(const CagdCrvStruct *Crv, const CagdPtStruct *Pts, CagdRType Eps,
                                                int *Count);
/* The piece over [t1, t2] (swapped when t1 > t2); Bezier stays Bezier. */
VRN_EXPORT CagdCrvStruct *CagdCrvRegionFromCrv(const CagdCrvStruct *Crv, CagdRType t1, CagdRType t2);
VRN_EXPORT CagdSrfStruct *CagdSrfRegionFromSrf(const CagdSrfStruct *Srf, CagdRType t1, CagdRType t2,
                                               CagdSrfDirType Dir);
/* The region [UMin, UMax] x [VMin, VMax] (each pair swapped when reversed). */
VRN_EXPORT CagdSrfStruct *CagdSrfRegionFromSrf2(const CagdSrfStruct *Srf, CagdRType UMin, CagdRType UMax,
                                                CagdRType VMin, CagdRType VMax);

/* ---- Ray tracing ---------------------------------------------------------- */
/* The hits of the ray StPt + t Dir, t >= 0 (Dir not zero), on a Bezier     */
/* surface of at least 3 coordinates (rational with positive weights), by  */
/* Bezier clipping: seen from two planes through the ray the surface is    */
/* two scalar patches whose common zeros are the hits; a parameter box is  */
/* cut to where the convex hulls of both patches' coefficients cross zero, */
/* in u then v, halved when that gains less than a fifth, down to 1e-10    */
/* across, and the point is polished by Newton's method. *IntrPrm gets the */
/* hits' (u, v) and *IntrPt their points, in the same order, nearest first; */
/* hits closer than 1e-8 in u and v are one. False with both lists NULL    */
/* when the ray misses, and after a report for bad input (B-spline         */
/* surfaces included: split them into Bezier patches first). Rays tangent  */
/* to or lying in the surface stop after 20000 boxes with a report.        */
VRN_EXPORT CagdBType CagdRayTraceBzrSrf(const CagdPType StPt, const CagdVType Dir, const CagdSrfStruct *Srf,
                                        CagdUVStruct **IntrPrm, CagdPtStruct **IntrPt);

/* ---- Conversions --------------------------------------------------------- */
/* The curve as a surface along Dir (CAGD_CONST_U_DIR: S(u, v) = C(u)) of  */
/* the same kind, constant across: order 2 over [0, 1] (two equal rows; a    */
/* power surface holds a zero slope row).                                    */
VRN_EXPORT CagdSrfStruct *CagdCnvrtCrvToSrf(const CagdCrvStruct *Crv, CagdSrfDirType Dir);
/* The same geometry as a B-spline (Bezier knots over [0, 1]); power input */
/* goes through Bezier form, and a B-spline comes back as a copy.          */
VRN_EXPORT CagdCrvStruct *CagdCnvrtBzr2BspCrv(const CagdCrvStruct *Crv);
VRN_EXPORT CagdSrfStruct *CagdCnvrtBzr2BspSrf(const CagdSrfStruct *Srf);
/* A chain of Bezier patches, one per non-empty span, in parameter order. */
VRN_EXPORT CagdCrvStruct *CagdCnvrtBsp2BzrCrv(const CagdCrvStruct *Crv);
VRN_EXPORT CagdSrfStruct *CagdCnvrtBsp2BzrSrf(const CagdSrfStruct *Srf); /* U fastest. */
VRN_EXPORT CagdCrvStruct *CagdCnvrtPwr2BzrCrv(const CagdCrvStruct *Crv);
VRN_EXPORT CagdCrvStruct *CagdCnvrtBzr2PwrCrv(const CagdCrvStruct *Crv);
VRN_EXPORT CagdSrfStruct *CagdCnvrtPwr2BzrSrf(const CagdSrfStruct *Srf);
VRN_EXPORT CagdSrfStruct *CagdCnvrtBzr2PwrSrf(const CagdSrfStruct *Srf);
/* Periodic -> float (Length + Order - 1 points, same knots, same curve);    */
/* float -> open (end knots clamped by insertion); Bsp2Open does both.       */
VRN_EXPORT CagdCrvStruct *CagdCnvrtPeriodic2FloatCrv(const CagdCrvStruct *Crv);
VRN_EXPORT CagdCrvStruct *CagdCnvrtFloat2OpenCrv(const CagdCrvStruct *Crv);
VRN_EXPORT CagdCrvStruct *CagdCnvrtBsp2OpenCrv(const CagdCrvStruct *Crv);
VRN_EXPORT CagdSrfStruct *CagdCnvrtPeriodic2FloatSrf(const CagdSrfStruct *Srf);
VRN_EXPORT CagdSrfStruct *CagdCnvrtFloat2OpenSrf(const CagdSrfStruct *Srf);
VRN_EXPORT CagdSrfStruct *CagdCnvrtBsp2OpenSrf(const CagdSrfStruct *Srf);

/* ---- Degree change ------------------------------------------------------- */
/* Same geometry at a higher order (NewOrder >= Order). */
VRN_EXPORT CagdCrvStruct *CagdCrvDegreeRaise(const CagdCrvStruct *Crv);
VRN_EXPORT CagdCrvStruct *CagdCrvDegreeRaiseN(const CagdCrvStruct *Crv, int NewOrder);
VRN_EXPORT CagdCrvStruct *CagdCrvBlossomDegreeRaiseN(const CagdCrvStruct *Crv, int NewOrder);
VRN_EXPORT CagdSrfStruct *CagdSrfDegreeRaiseN(const CagdSrfStruct *Srf, int NewUOrder, int NewVOrder);
VRN_EXPORT CagdSrfStruct *CagdSrfBlossomDegreeRaiseN(const CagdSrfStruct *Srf, int NewUOrder, int NewVOrder);
/* One order lower. Exact when the curve is a degree-raised one; otherwise   */
/* an approximation that keeps the end points (of every Bezier piece: a      */
/* B-spline comes back C0 at its interior knots).                            */
VRN_EXPORT CagdCrvStruct *CagdCrvDegreeReduce(const CagdCrvStruct *Crv);

/* ---- Derivatives, integrals, reparametrisation --------------------------- */
/* The hodograph. A rational input gives the exact rational derivative       */
/* (order 2 * Order - 1 pieces, each interior knot at full multiplicity;     */
/* for surfaces in both directions). Periodic input comes back non-periodic. */
VRN_EXPORT CagdCrvStruct *CagdCrvDerive(const CagdCrvStruct *Crv);
VRN_EXPORT CagdSrfStruct *CagdSrfDerive(const CagdSrfStruct *Srf, CagdSrfDirType Dir);
/* The antiderivative starting at zero at the domain start; polynomial only. */
VRN_EXPORT CagdCrvStruct *CagdCrvIntegrate(const CagdCrvStruct *Crv);
VRN_EXPORT CagdSrfStruct *CagdSrfIntegrate(const CagdSrfStruct *Srf, CagdSrfDirType Dir);
/* Reparametrises by the Moebius map of the normalised domain,               */
/* t = c s / (1 - s + c s) (c > 0; c = 1 identity). The image is kept and    */
/* the result is rational.                                                   */
VRN_EXPORT CagdCrvStruct *CagdCrvMoebiusTransform(const CagdCrvStruct *Crv, CagdRType c);
VRN_EXPORT CagdSrfStruct *CagdSrfMoebiusTransform(const CagdSrfStruct *Srf, CagdRType c, CagdSrfDirType Dir);

/* ---- Curves of surfaces -------------------------------------------------- */
/* Dir CAGD_CONST_U_DIR: the curve u = t along V; CAGD_CONST_V_DIR: v = t.   */
VRN_EXPORT CagdCrvStruct *CagdCrvFromSrf(const CagdSrfStruct *Srf, CagdRType t, CagdSrfDirType Dir);
/* Crvs[0..3]: v = VMin, u = UMax, v = VMax, u = UMin, each new. */
VRN_EXPORT CagdBType CagdBndryCrvsFromSrf(const CagdSrfStruct *Srf, CagdCrvStruct *Crvs[4]);
/* Row or column Index of the control mesh: Dir CAGD_CONST_U_DIR takes       */
/* column Index (points along V), CAGD_CONST_V_DIR row Index (along U).      */
VRN_EXPORT CagdCrvStruct *CagdCrvFromMesh(const CagdSrfStruct *Srf, int Index, CagdSrfDirType Dir);
/* Iso curves at every distinct interior knot: *UCrvs at u knots, *VCrvs at  */
/* v knots (either may come back NULL). False on invalid input.              */
VRN_EXPORT CagdBType CagdSrf2KnotCurves(const CagdSrfStruct *Srf, CagdCrvStruct **UCrvs, CagdCrvStruct **VCrvs);
/* The same knot curves as Euclidean polylines (the u ones first), each     */
/* knot span sampled at 8 even steps (1 for linear curves). NULL when the   */
/* surface has no interior knots or is invalid.                             */
VRN_EXPORT CagdPolylineStruct *CagdSrf2KnotLines(const CagdSrfStruct *Srf);

/* ---- Merges and compatibility -------------------------------------------- */
/* Crv2 appended after Crv1 (its domain shifted to follow; both become open  */
/* B-splines of a common order). Equal end points join C0. When they differ, */
/* InterpDiscont moves both to their midpoint (C0); otherwise the join is a  */
/* knot of full multiplicity and each curve keeps its shape (a jump).        */
VRN_EXPORT CagdCrvStruct *CagdMergeCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, int InterpDiscont);
VRN_EXPORT CagdCrvStruct *CagdMergeCrvList(const CagdCrvStruct *CrvList, int InterpDiscont);
/* Srf2 after Srf1 along Dir (U: Srf2's UMin edge follows Srf1's UMax edge). */
/* SameEdge: the edges are taken as equal (Srf1's kept); otherwise with      */
/* InterpDiscont they meet at their mean, else a full-multiplicity knot      */
/* keeps both shapes. Rational edges whose weights differ by more than one   */
/* common factor always join at a full-multiplicity knot.                    */
VRN_EXPORT CagdSrfStruct *CagdMergeSrfSrf(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, CagdSrfDirType Dir,
                                          CagdBType SameEdge, CagdBType InterpDiscont);
/* Unordered pieces chained into as few curves (surfaces) as possible: a   */
/* piece whose start or end (UMin/UMax edge for List3U, VMin/VMax for       */
/* List3V) lies within Tolerance of the chain's start or end joins it,     */
/* reversed when needed, through CagdMergeCrvCrv (CagdMergeSrfSrf) with     */
/* InterpDiscont. Surface edges are compared at even normalised parameters */
/* along them, in the same orientation. Returns the chain of results (one  */
/* per connected run, seeded in list order); NULL on invalid input or a    */
/* negative tolerance.                                                     */
VRN_EXPORT CagdCrvStruct *CagdMergeCrvList3(const CagdCrvStruct *CrvList, CagdRType Tolerance, int InterpDiscont);
VRN_EXPORT CagdSrfStruct *CagdMergeSrfList3U(const CagdSrfStruct *SrfList, CagdRType Tolerance,
                                             CagdBType InterpDiscont);
VRN_EXPORT CagdSrfStruct *CagdMergeSrfList3V(const CagdSrfStruct *SrfList, CagdRType Tolerance,
                                             CagdBType InterpDiscont);
/* Linear curves between points (E3) / control points (common point type). */
VRN_EXPORT CagdCrvStruct *CagdMergePtPt(const CagdPtStruct *Pt1, const CagdPtStruct *Pt2);
VRN_EXPORT CagdCrvStruct *CagdMergePtPt2(const CagdPType Pt1, const CagdPType Pt2);
VRN_EXPORT CagdCrvStruct *CagdMergeCtlPtCtlPt(const CagdCtlPtStruct *Pt1, const CagdCtlPtStruct *Pt2, int MinDim);
/* A curve extended by a linear segment to (from) a point. Equal points are  */
/* refused (NULL).                                                           */
VRN_EXPORT CagdCrvStruct *CagdMergeCrvPt(const CagdCrvStruct *Crv, const CagdPtStruct *Pt);
VRN_EXPORT CagdCrvStruct *CagdMergePtCrv(const CagdPtStruct *Pt, const CagdCrvStruct *Crv);
VRN_EXPORT CagdCrvStruct *CagdMergeCrvCtlPt(const CagdCrvStruct *Crv, const CagdCtlPtStruct *Pt);
VRN_EXPORT CagdCrvStruct *CagdMergeCtlPtCrv(const CagdCtlPtStruct *Pt, const CagdCrvStruct *Crv);
/* In place: both become one point type, B-spline when either is, and with  */
/* SameOrder one order, with SameKV (implies the domains are mapped to the   */
/* first's) one knot vector. The geometry is kept. False on failure (the     */
/* curves are then unchanged). The old records are freed and the new ones    */
/* take their places in their Pnext chains; a record made compatible with   */
/* itself (*Crv1 == *Crv2) stays as it is.                                   */
VRN_EXPORT CagdBType CagdMakeCrvsCompatible(CagdCrvStruct **Crv1, CagdCrvStruct **Crv2, CagdBType SameOrder,
                                            CagdBType SameKV);
VRN_EXPORT CagdBType CagdMakeSrfsCompatible(CagdSrfStruct **Srf1, CagdSrfStruct **Srf2, CagdBType SameUOrder,
                                            CagdBType SameVOrder, CagdBType SameUKV, CagdBType SameVKV);

/* ---- Single control points ------------------------------------------------ */
/* Write: a new curve with control point Index replaced by CtlPt (coerced to */
/* the curve's point type). Not Write: CtlPt receives the point (in the      */
/* curve's type) and NULL is returned.                                       */
VRN_EXPORT CagdCrvStruct *CagdEditSingleCrvPt(const CagdCrvStruct *Crv, CagdCtlPtStruct *CtlPt, int Index,
                                              CagdBType Write);
VRN_EXPORT CagdSrfStruct *CagdEditSingleSrfPt(const CagdSrfStruct *Srf, CagdCtlPtStruct *CtlPt, int UIndex, int VIndex,
                                              CagdBType Write);
/* A new curve without control point Index (the knot vector loses one knot;  */
/* Bezier and power curves drop one order). NULL below two points.           */
VRN_EXPORT CagdCrvStruct *CagdCrvDeletePoint(const CagdCrvStruct *Crv, int Index);

/* ---- Quality weights of four-sided patches -------------------------------- */
/* Each in [0, 1], 1 the best, from 5 x 5 samples of the patch's domain:    */
/* Jacobian: the least |Su x Sv| over the largest (0 where the patch folds); */
/* Conform: the mean of 2 |Su x Sv| / (|Su|^2 + |Sv|^2), 1 where Su and Sv  */
/* are orthogonal and of one length; RegularPoly: the corner quadrilateral's */
/* shortest side over its longest times the least sine of its angles;       */
/* Combined: the three weighted by the combination factors (default 1, 1,   */
/* 1; a process-wide setting) over their sum.                               */
typedef CagdRType (*CagdQuadSrfWeightFuncType)(const CagdSrfStruct *Srf);
VRN_EXPORT CagdRType CagdQuadSrfJacobianWeight(const CagdSrfStruct *Srf);
VRN_EXPORT CagdRType CagdQuadSrfConformWeight(const CagdSrfStruct *Srf);
VRN_EXPORT CagdRType CagdQuadSrfRegularPolyWeight(const CagdSrfStruct *Srf);
VRN_EXPORT CagdRType CagdQuadSrfCombinedWeight(const CagdSrfStruct *Srf);
VRN_EXPORT void CagdQuadGetQuadSrfCombinedWeightFactors(CagdRType *JacobianFactor, CagdRType *ConformFactor,
                                                        CagdRType *RegularPolyFactor);
VRN_EXPORT void CagdQuadSetQuadSrfCombinedWeightFactors(CagdRType JacobianFactor, CagdRType ConformFactor,
                                                        CagdRType RegularPolyFactor);

#endif /* CAGD_LIB_H */
