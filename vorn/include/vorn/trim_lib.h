/*****************************************************************************
* Tessellation of trimmed surfaces.                                          *
*                                                                            *
* The trimmed region is the even-odd interior of all trimming loops (a loop *
* inside an odd number of others bounds a hole), within the surface's      *
* domain; the loops' own orientation does not matter. Each loop is a chain *
* of UV curves (E2 or P2; the first two coordinates are used) whose ends  *
* meet within 1e-3 of the domain's diagonal; the loops must not cross     *
* (crossing loops still give polygons inside the domain, of unspecified   *
* extent).                                                                  *
*                                                                            *
* Polygons: the surface's parameter grid by the fineness rules of          *
* ip_convert.h (straight spans get cells as well, and flat patches are not *
* merged, so that cut cells stay small); cells inside the region          *
* give quadrilaterals (triangles with a triangles-only switch), cells the  *
* loops cross give triangles of their clipped parts. The loops are        *
* polygonised within a parameter tolerance of the diagonal of the domain   *
* over FineNess^2 (an absolute FineNess below 1 is scaled from the         *
* surface's size). Vertices carry Su x Sv unit normals (ComputeNrml) and   *
* UV attribute 600 (ComputeUV); triangulation diagonals are internal edges.*
*                                                                            *
* Malformed trims (no surface, no loops, a loop without curves, curves     *
* that are not UV curves, open loops, loops without area, non-finite       *
* points) are reported through the fatal-error hook with the function's    *
* name and give NULL. Only the given record is used (its Pnext is not).    *
*****************************************************************************/
#ifndef TRIM_LIB_H
#define TRIM_LIB_H

#include "vorn/cagd_lib.h"
#include "vorn/ip_types.h"

VRN_EXPORT IPPolygonStruct *TrimSrf2Polygons(const TrimSrfStruct *TrimSrf, VrnRType FineNess, int ComputeUV,
                                             int ComputeNrml, int Optimal);

/* Isolines (NumOfIsolines[0] of constant u, [1] of constant v, spread as   */
/* for untrimmed surfaces) cut to the trimmed region, each inside piece a  */
/* polyline by the curve fineness rules.                                    */
VRN_EXPORT IPPolygonStruct *TrimSrf2Polylines(const TrimSrfStruct *TrimSrf, const int NumOfIsolines[3],
                                              VrnRType TolSamples, int Method);

/* The trimming loops on the surface, one closed polyline per loop (the   */
/* last point repeats the first). The loops are always sampled within the  */
/* tolerance TolSamples gives as a fineness; Method is accepted for        */
/* symmetry with the curve converters.                                      */
VRN_EXPORT IPPolygonStruct *TrimCrvs2Polylines(const TrimSrfStruct *TrimSrf, VrnRType TolSamples, int Method);

/* ---- The parameter domain --------------------------------------------- */
/* The domain is the surface's; the trimming curves live in it. A trimmed   */
/* surface without a surface is reported through TrimFatalError (zeros /    */
/* NULL). Results are new records; the argument is never changed.           */
VRN_EXPORT void TrimSrfDomain(const TrimSrfStruct *TrimSrf, CagdRType *UMin, CagdRType *UMax, CagdRType *VMin,
                              CagdRType *VMax);
/* The same trimmed surface over [NewUMin, NewUMax] x [NewVMin, NewVMax]:  */
/* the surface becomes a B-spline of the same shape whose knots are mapped */
/* affinely, and the (u, v) of every trimming curve are mapped alike, so  */
/* S'(map(u, v)) = S(u, v) and the trimmed region stays where it was on    */
/* the surface. Empty or reversed ranges are refused.                       */
VRN_EXPORT TrimSrfStruct *TrimAffineTransTrimSrf(const TrimSrfStruct *TrimSrf, CagdRType NewUMin, CagdRType NewUMax,
                                                 CagdRType NewVMin, CagdRType NewVMax);
/* U and V swapped (CagdSrfReverse2: S'(v, u) = S(u, v)); every trimming   */
/* curve's (u, v) becomes (v, u), and every loop is run backwards, so an  */
/* outer loop keeps its sense of rotation in the swapped domain.           */
VRN_EXPORT TrimSrfStruct *TrimSrfReverse2(const TrimSrfStruct *TrimSrf);

/* ---- Trimmed surfaces from contours ----------------------------------- */
/* The regions into which contours in the parameter plane cut the domain   */
/* of Srf, each as a trimmed surface of its own copy of Srf. A contour is a */
/* polyline of Contours, read by the first two coordinates (u, v) of its    */
/* vertices; it is clipped to the domain. Contours may cross one another   */
/* and themselves and may run along the domain's boundary: every crossing  */
/* is a corner of the regions. A closed contour (its last vertex on its    */
/* first) bounds a region by itself; an open one splits a region when both */
/* its ends reach that region's boundary (the domain's edge or another     */
/* contour). Pieces that bound no region (dangling ends, contours outside  */
/* the domain) are dropped. Points closer than 1e-9 of the domain's        */
/* diagonal are one point.                                                  */
/*                                                                          */
/* Each trimmed surface holds the region's outer loop first, running       */
/* counter-clockwise, then one loop per hole, clockwise; every loop is one */
/* linear (order 2, E2) UV curve through the region's corners whose last   */
/* point repeats its first. The chain is in decreasing order of the        */
/* regions' areas in the parameter plane. Contours that cut nothing give   */
/* one trimmed surface of the whole domain. NULL (reported through the     */
/* fatal-error hook) for a missing surface or non-finite vertices.         */
VRN_EXPORT TrimSrfStruct *TrimSrfsFromContours(const CagdSrfStruct *Srf, const IPPolygonStruct *Contours);

/* The same for UV curves (first two coordinates u, v): each curve of the */
/* chain is first made a polyline within 1e-4 of the domain's diagonal.    */
VRN_EXPORT TrimSrfStruct *TrimSrfsFromContours2(const CagdSrfStruct *Srf, const CagdCrvStruct *UVCrvs);

/* A trimmed surface of Srf bounded by UVCrvs, taking both over. The      */
/* curves (first two coordinates u, v; a chain) are joined into loops: a  */
/* closed curve is a loop of its own, open ones are joined end to start   */
/* (one run backwards where its end meets) within 1e-3 of the domain's    */
/* diagonal. TopLevel 0 puts the domain's boundary first, as the outer    */
/* loop (a single closed curve is then a hole); TopLevel 1 means the      */
/* curves hold their own outer loops. Loops are oriented by nesting:     */
/* outer ones counter-clockwise, holes clockwise (curves are reversed as */
/* needed). Refused (reported, both released): no surface or curve, curves */
/* that are not UV curves or not finite, curves that do not close into    */
/* loops, loops without area, loops leaving the domain, and loops that    */
/* cross one another or themselves.                                       */
VRN_EXPORT TrimSrfStruct *TrimSrfNew2(CagdSrfStruct *Srf, CagdCrvStruct *UVCrvs, int TopLevel);

/* The trimming curves of TrimSrf as one new chain, loop by loop: their   */
/* UV curves (ParamSpace non-zero), or their Euclidean images: the stored */
/* image, or with EvalEuclid the exact composition of the surface with   */
/* the UV curve (SymbComposeSrfCrv) where none is stored.                */
VRN_EXPORT CagdCrvStruct *TrimGetTrimmingCurves(const TrimSrfStruct *TrimSrf, int ParamSpace, int EvalEuclid);

/* TrimSrf cut at the iso-line t of direction Dir (CAGD_CONST_U_DIR: u = t, */
/* strictly inside the domain): the surface's two halves, each trimmed by  */
/* the pieces of the trimming curves on its side (cut exactly where they  */
/* cross the line) closed by the parts of the line inside the region.     */
/* The side below t comes first; a side the region does not reach gives */
/* no trimmed surface, so one or two are returned (linked). NULL after a */
/* report for malformed trims or t outside the domain.                   */
VRN_EXPORT TrimSrfStruct *TrimSrfSubdivAtParam(const TrimSrfStruct *TrimSrf, CagdRType t, CagdSrfDirType Dir);
/* The part of TrimSrf between the iso-lines t1 and t2 (either order) of  */
/* Dir, cut as above; NULL (reported) when the region has no part there.  */
VRN_EXPORT TrimSrfStruct *TrimSrfRegionFromTrimSrf(const TrimSrfStruct *TrimSrf, CagdRType t1, CagdRType t2,
                                                   CagdSrfDirType Dir);

/* Flattening of a trimmed surface: the strips of SymbAllPrisaSrfs of its  */
/* surface, each trimmed by the part of the trimmed region on it (cut as   */
/* by TrimSrfRegionFromTrimSrf; strips the region misses are left out). A */
/* chain; NULL after a report for bad arguments or malformed trims.       */
VRN_EXPORT TrimSrfStruct *TrimAllPrisaSrfs(const TrimSrfStruct *TrimSrf, int SamplesPerCurve, CagdRType Epsilon,
                                           CagdSrfDirType Dir, const CagdVType Space);

/* ---- Untrimming --------------------------------------------------------- */
/* One four-sided patch: UVMap the bilinear map of [0, 1]^2 onto a         */
/* quadrilateral of the parameter plane, Srf the surface over it (exact,  */
/* SymbComposeSrfSrf), or NULL when only the maps were asked for.         */
typedef struct TrimUntrimResultStruct {
    struct TrimUntrimResultStruct *Pnext;
    CagdSrfStruct *UVMap, *Srf;
} TrimUntrimResultStruct;
/* The trimmed region (of this record only) as four-sided patches that    */
/* cover it once: it is tessellated in its parameter plane with FineNess  */
/* (the trimmed polygons' rules; 20 when not positive), whole grid cells  */
/* inside it becoming patches as they are. With WeightFunc (one of the    */
/* CagdQuadSrf...Weight functions) two triangles of a cut cell that make */
/* a convex quadrilateral become one patch when its weight is at least    */
/* the mean weight of the six patches splitting them would give; every   */
/* other triangle becomes three patches about its centre. The boundary is */
/* the loops' polygon (vertices on the trimming curves). UVOnly keeps the */
/* maps alone. NULL after a report for malformed trims.                   */
VRN_EXPORT TrimUntrimResultStruct *TrimUntrimTrimSrf(const TrimSrfStruct *TrimSrf, CagdQuadSrfWeightFuncType WeightFunc,
                                                     int FineNess, int UVOnly);
/* A list object of one surface object per patch (a copy of its surface,  */
/* or of its map when it has none), in order.                              */
VRN_EXPORT IPObjectStruct *TrimUntrimmingResultToObj(const TrimUntrimResultStruct *Results);
VRN_EXPORT void TrimUntrimmingResultFreeList(TrimUntrimResultStruct *Results);

/* The trimmed surface of the chain whose region is largest in the        */
/* parameter plane (the even-odd interior of its loops, as tessellated);  */
/* with Remove it is unlinked from *TrimSrfs (Pnext cleared). NULL for an  */
/* empty chain or one whose loops are malformed (reported).               */
VRN_EXPORT TrimSrfStruct *TrimGetLargestTrimmedSrf(TrimSrfStruct **TrimSrfs, int Remove);
/* The trimming loop of TrimSrf that runs along its whole domain boundary */
/* (every point on the boundary, covering all four sides), or NULL.        */
VRN_EXPORT TrimCrvStruct *TrimGetFullDomainTrimCrv(const TrimSrfStruct *TrimSrf);
/* The trimming loop that encloses the largest area: the outer one. NULL  */
/* for no loops or malformed ones (reported).                              */
VRN_EXPORT TrimCrvStruct *TrimGetOuterTrimCrv(const TrimSrfStruct *TrimSrf);

/* Transforms every trimmed surface of the chain in place: the surface and */
/* the Euclidean images of its trimming curves, p -> (p + Translate) Scale */
/* or by the row-vector matrix Mat (see CagdSrfTransform); the UV curves   */
/* stay, since the parameters do not move.                                 */
VRN_EXPORT void TrimSrfTransform(TrimSrfStruct *TrimSrfs, const CagdRType *Translate, CagdRType Scale);
VRN_EXPORT void TrimSrfMatTransform2(TrimSrfStruct *TrimSrfs, const VrnMatType Mat);

/* Settings of trimming curves; each returns its previous value.           */
/* Management of trimming curves after edits (default 0).                   */
VRN_EXPORT int TrimSrfSetStateTrimCrvsManagement(int State);
/* Euclidean trimming curves composed from the UV curves (default 1) rather */
/* than approximated.                                                        */
VRN_EXPORT int TrimSetEuclidComposedFromUV(int Composed);
/* Linear approximation of trimming curves: the samples or tolerance and    */
/* the method (defaults 0 and 0); returns the previous samples value.        */
VRN_EXPORT CagdRType TrimSetTrimCrvLinearApprox(CagdRType Samples, int Method);

#endif /* TRIM_LIB_H */
