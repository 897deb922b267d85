/*****************************************************************************
* Zero sets of systems of scalar multivariate constraints.                  *
*                                                                            *
* A problem holds NumOfMVs scalar constraints (E1 or P1, positive weights   *
* for P1) of one dimension n and equal domains. Each constraint is an      *
* equality F = 0 or an inequality F > 0 / F < 0 (Constraints NULL: all     *
* equalities). With k equalities the zero set has n - k dimensions:        *
*                                                                            *
*   MvarMVsZeros0D  k >= n: isolated points (equalities past the n-th only *
*                   exclude boxes and filter the roots of the first n).    *
*   MvarMVsZeros1D  k = n - 1: curves, traced as polylines.                 *
*   MvarMVsZeros2D  k = n - 2: surfaces, as solution triangles, for n up  *
*                   to MVAR_ZERO_2D_MAX_DIM (k = 0 in two unknowns: the     *
*                   region the inequalities leave). Cells of the step's    *
*                   size are cut into simplices; the linearised zero set of *
*                   each is a polygon, clipped by the linearised            *
*                   inequalities and cut into triangles, whose vertices are *
*                   moved onto the zero set (and onto the inequality they  *
*                   were clipped by) within NumericTol. Triangles have the  *
*                   problem's dimension; the settings MvarMVsZeros2D-       *
*                   Polylines and -CornersOnly (mvar_lib.h) ask for their  *
*                   outlines or their corners instead.                      *
*                                                                            *
* SubdivTol is the parameter-space size below which a domain box is no     *
* longer subdivided: roots closer than it may merge into one, and a box of *
* that size whose hull still holds zero is polished and kept only when     *
* Newton's method converges inside it. NumericTol bounds |F| at a returned *
* point (every constraint, in its own units), and Newton iterates until    *
* its step is below NumericTol. StepSize is the parameter-space length of  *
* one step of the 1-D tracer and the cell size of the 2-D one.            *
*                                                                            *
* Boxes are excluded by the convex hulls of the constraints' coefficients  *
* (an equality whose coefficients keep one strict sign, an inequality      *
* whose coefficients all violate it), cut down to the part of each         *
* direction those hulls admit (not below SubdivTol / 2), and accepted as  *
* holding one simple root by an interval Newton (Krawczyk) test over the   *
* hulls of the partial derivatives, the test of the cone of normals made   *
* exact. Points are returned in lexicographic order of their parameters.  *
* A problem that needs more than MVAR_ZERO_MAX_BOXES boxes or deeper       *
* subdivision than MVAR_ZERO_MAX_DEPTH halvings is stopped with a report,  *
* and what was found so far is returned. Bad problems (no constraints,    *
* non-scalar or mixed dimensions, a constraint identically zero, the wrong *
* number of equalities) are reported through MvarFatalError and give NULL. *
*****************************************************************************/
#ifndef MVAR_ZEROS_H
#define MVAR_ZEROS_H

#include "vorn/freeform_types.h"
#include "vorn/ip_types.h"

typedef enum MvarConstraintType {
    MVAR_CNSTRNT_ZERO = 1320,
    MVAR_CNSTRNT_POSITIVE = 1322,
    MVAR_CNSTRNT_NEGATIVE = 1324
} MvarConstraintType;

#define MVAR_ZERO_MAX_DEPTH 60
#define MVAR_ZERO_MAX_BOXES 200000
#define MVAR_ZERO_2D_MAX_DIM 6
/* "point_tag": an integer that tags points a solver returns. */
#define MVAR_PT_TAG_ATTR_ID 287

/* A point of the parameter space, Pt[0 .. Dim). */
typedef struct MvarPtStruct {
    struct MvarPtStruct *Pnext;
    struct IPAttributeStruct *Attr;
    int Dim;
    CagdRType *Pt;
} MvarPtStruct;

/* A polyline of the parameter space: its points in order. */
typedef struct MvarPolylineStruct {
    struct MvarPolylineStruct *Pnext;
    struct IPAttributeStruct *Attr;
    MvarPtStruct *Pl;
} MvarPolylineStruct;

/* A solution triangle of the parameter space. */
typedef struct MvarTriangleStruct {
    struct MvarTriangleStruct *Pnext;
    struct IPAttributeStruct *Attr;
    int Dim;
    CagdRType *Vrtcs[3];
} MvarTriangleStruct;

/* The problem of one solve; the caller owns every array. */
typedef struct MvarZeroPrblmStruct {
    const MvarMVStruct *const *MVs;
    int NumOfMVs;
    const MvarConstraintType *Constraints;
    CagdRType SubdivTol;
    CagdRType NumericTol;
    CagdRType StepSize;
} MvarZeroPrblmStruct;

typedef enum MvarZeroSolutionType {
    MVAR_ZER_SLTN_POLYLINES = 4,
    MVAR_ZER_SLTN_POINTS = 5,
    MVAR_ZER_SLTN_TRIANGLES = 6
} MvarZeroSolutionType;

/* The result of one solve: the list of its kind, the others NULL. */
typedef struct MvarZeroSolutionStruct {
    MvarZeroSolutionType Kind;
    MvarPtStruct *Pts;
    MvarPolylineStruct *Polys;
    MvarTriangleStruct *Trs;
} MvarZeroSolutionStruct;

/* The checks the solvers make on a problem for a zero set of Freedom      */
/* dimensions (0, 1 or 2): false after the same report, so a caller can     */
/* tell a refused problem from one without zeros.                           */
VRN_EXPORT CagdBType MvarZeroPrblmCheck(const MvarZeroPrblmStruct *Problem, int Freedom);
VRN_EXPORT MvarPtStruct *MvarMVsZeros0D(const MvarZeroPrblmStruct *Problem);
/* Each curve of the zero set as one polyline: from a boundary point of the */
/* domain to another (ends exactly on the boundary), or closed (last point  */
/* equal to the first) when the curve meets no boundary. Closed curves are  */
/* found down to SubdivTol across.                                           */
VRN_EXPORT MvarPolylineStruct *MvarMVsZeros1D(const MvarZeroPrblmStruct *Problem);
VRN_EXPORT MvarZeroSolutionStruct *MvarMVsZeros2D(const MvarZeroPrblmStruct *Problem);

VRN_EXPORT MvarPtStruct *MvarPtNew(int Dim);
/* Frees one point record (its Pnext left alone); NULL is ignored. */
VRN_EXPORT void MvarPtFree(MvarPtStruct *Pt);
VRN_EXPORT void MvarPtFreeList(MvarPtStruct *Pts);
VRN_EXPORT void MvarPolylineFreeList(MvarPolylineStruct *Polys);
VRN_EXPORT void MvarTriangleFreeList(MvarTriangleStruct *Trs);
/* Frees the record; with FreeData its list too. */
VRN_EXPORT void MvarZeroSolverSolutionFree(MvarZeroSolutionStruct *Solution, CagdBType FreeData);

/* New polylines of coordinates Axes[0 .. 3) of every point (an axis at or  */
/* past a point's dimension reads 0); Axes[3] is ignored.                   */
VRN_EXPORT MvarPolylineStruct *MvarZeroSolverPolyProject(const MvarPolylineStruct *Polys, const int *Axes);

/* Script objects. Points become a list of control points of type E_Dim     */
/* (PType -1 or any other value that is no point type) or of PType, the first coordinates of each point filling it; */
/* polylines a polyline object of their first three coordinates (missing    */
/* ones 0; MvarCnvrtMVPolysToVornPolys2 with Merge false keeps the          */
/* polylines as separate objects of a list).                               */
VRN_EXPORT IPObjectStruct *MvarCnvrtMVPtsToCtlPts(const MvarPtStruct *Pts, int PType);
/* Polylines become a list of lists of control points, one inner list per */
/* polyline in order, each point as MvarCnvrtMVPtsToCtlPts makes it of its */
/* own dimension (an empty list for NULL).                                  */
VRN_EXPORT IPObjectStruct *MvarCnvrtMVPolysToCtlPts(const MvarPolylineStruct *Polys);
VRN_EXPORT IPObjectStruct *MvarCnvrtMVPolysToVornPolys(const MvarPolylineStruct *Polys);
VRN_EXPORT IPObjectStruct *MvarCnvrtMVPolysToVornPolys2(const MvarPolylineStruct *Polys, CagdBType Merge);
/* Triangles become one polygon object of their first three coordinates;  */
/* with ComputeNormals each vertex carries the triangle's unit normal.     */
/* NULL when there are none.                                                */
VRN_EXPORT IPObjectStruct *MvarCnvrtMVTrsToVornPolygons(const MvarTriangleStruct *Trs, CagdBType ComputeNormals);

/* Applications of the 0-D solver (subdivision tolerance 1e-3, numeric    */
/* tolerance 1e-10 where none is given).                                    */

/* The critical points of every coordinate of MV (all partials zero), in   */
/* the order of the coordinates, each lexicographic; coordinates with a    */
/* partial identically zero (a whole set of critical points) are skipped.   */
/* Each point carries the number of its coordinate (1 for x) as the       */
/* integer attribute MVAR_PT_TAG_ATTR_ID.                                    */
VRN_EXPORT MvarPtStruct *MvarCalculateExtremePoints(const MvarMVStruct *MV);
/* The points of the implicit curve Srf(u, v) = 0 (a scalar surface) that   */
/* are extreme in u (Dir 0) or v (Dir 1): Srf = 0 and the partial in the     */
/* other direction zero. Points are (u, v).                                  */
VRN_EXPORT MvarPtStruct *MvarImplicitCrvExtreme(const CagdSrfStruct *Srf, int Dir, CagdRType SubdivTol,
                                                CagdRType NumericTol);

/* The zeros of coordinate Axis (1 for x) of Crv in increasing t (of the   */
/* numerator when rational; weights must be positive): points (t, m, 0)    */
/* where m, at most MaxMult, is the zero's multiplicity (the derivatives   */
/* below order m vanish there). NULL when there are none or after a report. */
VRN_EXPORT CagdPtStruct *CagdCrvZeroSet(const CagdCrvStruct *Crv, int Axis, int MaxMult, CagdRType SubdivTol,
                                        CagdRType NumericTol);

/* The exact bisector of two polynomial multivariates whose dimensions add */
/* up to the number n of their coordinates (planar curves; a curve and a   */
/* surface in space): the scalar over both domains (MV1's directions      */
/* first) whose zeros are the parameters where the normal spaces meet in   */
/* a point P equidistant from both. P solves the n + 1 linear equations   */
/*   <P - MV1, dMV1/du_i> = 0,  <P - MV2, dMV2/dv_j> = 0,                   */
/*   <P, MV2 - MV1> = (|MV2|^2 - |MV1|^2) / 2,                               */
/* consistent where the determinant of [coefficients | right side], the   */
/* returned scalar, vanishes.                                              */
VRN_EXPORT MvarMVStruct *MvarMVsBisector(const MvarMVStruct *MV1, const MvarMVStruct *MV2);
/* The bisector surface of a curve and a surface in space (polynomial, E3) */
/* as triangles of points: the zero set of their MvarMVsBisector scalar,   */
/* cells of SubdivTol, each vertex (t, u, v) mapped to the point where the  */
/* normal plane at t meets the normal line at (u, v). That of two surfaces */
/* (polynomial, at most E3): the zero set over (u1, v1, u2, v2) of the two */
/* conditions that the normal lines at (u1, v1) and (u2, v2) meet in a     */
/* point as far from both feet, each vertex mapped to that point. Vertices */
/* where the point is not determined (the normal lines parallel) drop     */
/* their triangle. The solution's kind follows the 2-D solver's settings;  */
/* its points are three-dimensional.                                         */
VRN_EXPORT MvarZeroSolutionStruct *MvarCrvSrfBisectorApprox(const MvarMVStruct *Crv, const MvarMVStruct *Srf,
                                                            CagdRType SubdivTol, CagdRType NumericTol);
VRN_EXPORT MvarZeroSolutionStruct *MvarSrfSrfBisectorApprox(const MvarMVStruct *Srf1, const MvarMVStruct *Srf2,
                                                            CagdRType SubdivTol, CagdRType NumericTol);

/* The curves of (u, v) where the weight of a rational surface vanishes,  */
/* traced at the step SubdivTol / 10; NULL for a polynomial surface.       */
VRN_EXPORT MvarPolylineStruct *MvarRationalSrfsPoles(const CagdSrfStruct *Srf, CagdRType SubdivTol,
                                                     CagdRType NumericTol);
/* The pieces of Srf whose weights keep one strict sign, a Pnext chain:   */
/* a u or v line of zero weight is cut out with a band of Tol on each     */
/* side; elsewhere pieces whose weights change sign are halved, and those */
/* that still do below Tol across are dropped. The pieces keep Srf's      */
/* parameters (B-splines for Bezier input); polynomial input is copied.   */
VRN_EXPORT CagdSrfStruct *CagdSrfSubdivAtPoles(const CagdSrfStruct *Srf, CagdRType Tol);
/* The parts of a rational surface X / W that stay within OutReach of the */
/* origin, away from its poles: the regions of the domain where           */
/* |X|^2 < OutReach^2 W^2, bounded by the zero set of the difference      */
/* (traced at SubdivTol / 10) and the domain's edges. Each region is a    */
/* trimmed surface (outer loop counter-clockwise, holes clockwise, linear  */
/* UV loops) over the region of Srf, as a B-spline keeping Srf's          */
/* parameters, that its loops span; a Pnext chain, largest first. NULL    */
/* when the surface stays beyond reach everywhere; polynomial input and a */
/* reach that is not positive are refused.                                 */
VRN_EXPORT TrimSrfStruct *MvarSrfSplitPoleParams(const CagdSrfStruct *Srf, CagdRType SubdivTol, CagdRType NumericTol,
                                                 CagdRType OutReach);

/* The cycles of length n (2 .. 16) of the map x -> y that a planar curve */
/* C(t) = (x(t), y(t)) draws: parameters (t_1 .. t_n) with                */
/* x(t_{i+1}) = y(t_i) and x(t_1) = y(t_n). Each cycle comes once, started */
/* at its smallest parameter, and only of least period n.                  */
VRN_EXPORT MvarPtStruct *MvarCtrlComputeCrvNCycle(const CagdCrvStruct *Crv, int n, CagdRType SubdivTol,
                                                  CagdRType NumericTol);
/* The same of the map (x1, x2) -> (y1, y2) that a surface S(u, v) =     */
/* (x1, x2, y1, y2, ..) of at least four coordinates draws: points        */
/* (u_1, v_1, .. u_n, v_n) with x(u_{i+1}, v_{i+1}) = y(u_i, v_i), each    */
/* cycle started at its lexicographically smallest (u_i, v_i).              */
VRN_EXPORT MvarPtStruct *MvarCtrlComputeSrfNCycle(const CagdSrfStruct *Srf, int n, CagdRType SubdivTol,
                                                  CagdRType NumericTol);

/* Ray traps: closed paths of a ray reflected by each curve of the chain  */
/* in turn (planar, first two coordinates) and back to the first. A trap */
/* is the point (t_1 .. t_n) of the curves' parameters where at every     */
/* curve the unit directions to the previous and next points add up to a */
/* normal (two curves: the segment is normal to both), consecutive points */
/* at least 10 SubdivTol apart. Orient 1 (-1) keeps the traps whose rays   */
/* all run on the side of the normal (-y', x') (its opposite); 0 any.     */
/* UseExtraCnstrnts prunes with the signs of the reflection law as well   */
/* (fewer boxes; the same traps).                                          */
VRN_EXPORT MvarPtStruct *MvarComputeRayTraps(const CagdCrvStruct *Crvs, int Orient, CagdRType SubdivTol,
                                             CagdRType NumerTol, CagdBType UseExtraCnstrnts);
/* The same for a chain of surfaces in space: (u_1, v_1, .. u_n, v_n), the */
/* sum of the unit directions normal to the surface (Orient unused).       */
VRN_EXPORT MvarPtStruct *MvarComputeRayTraps3D(const CagdSrfStruct *Srfs, int Orient, CagdRType SubdivTol,
                                               CagdRType NumerTol, CagdBType UseExtraCnstrnts);

/* The points (u, v) of a polynomial surface where, seen along ViewDir,   */
/* the radial curvature (the normal curvature along the view's tangential */
/* part) vanishes on the silhouette <N, ViewDir> = 0: the cusps of the    */
/* apparent contour. NULL when there are none.                             */
VRN_EXPORT MvarPtStruct *MvarSrfRadialCurvature(const CagdSrfStruct *Srf, const CagdVType ViewDir, CagdRType SubdivTol,
                                                CagdRType NumerTol);

/* The trisector of three polynomial curves or surfaces in space: the     */
/* curves of points P of the box [BBoxMin, BBoxMax] that are equally far  */
/* from the three along a normal of each (P - C_i normal to C_i at a      */
/* parameter of its own). The zero set is traced at Step in the space of  */
/* the parameters and P; the polylines hold P. Of three planar curves the */
/* trisector points (centres of circles that touch all three at right    */
/* angles to them) are isolated: each comes as a polyline of one point,    */
/* in lexicographic order of the curves' parameters (Step unused). Input  */
/* of fewer coordinates counts them as zero; planar surfaces and more     */
/* than three coordinates are refused.                                      */
VRN_EXPORT MvarPolylineStruct *MvarTrisectorCrvs(const MvarMVStruct *MV1, const MvarMVStruct *MV2,
                                                 const MvarMVStruct *MV3, CagdRType Step, CagdRType SubdivTol,
                                                 CagdRType NumerTol, const CagdPType BBoxMin, const CagdPType BBoxMax);

/* The circles of radius |Radius| tangent to two polynomial planar curves  */
/* (x and y used): points (t1, t2, x, y) of the tangencies' parameters on  */
/* Crv1 and Crv2 and the centre, where the centre lies on both curves'     */
/* normals at that distance, isolated to SubdivTol Tol, in lexicographic   */
/* order. NULL when there are none or after a report (rational curves, a   */
/* zero radius, Tol <= 0).                                                  */
VRN_EXPORT MvarPtStruct *MvarCircTanTo2Crvs(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Radius,
                                            CagdRType Tol);

/* The planar skeleton's points equidistant from three primitives: the     */
/* centres of the circles tangent to all three (each touched at right     */
/* angles to it at a parameter of its own). Primitives are polynomial     */
/* planar curves (kind MVAR_SK2D_PRIM_CRV); the centres are sought in the */
/* curves' box grown by the outer extent on every side. Every solution    */
/* comes once (two closer than the epsilon in centre and radius are one),  */
/* in lexicographic order of the curves' parameters; NULL when there are   */
/* none or after a report. The settings are plug-in-wide; each setter      */
/* returns the previous value (MZeroTols the previous subdivision          */
/* tolerance). The fineness is kept for callers that save and restore it: */
/* the roots are isolated by subdivision, which samples nothing.           */
typedef enum MvarSkel2DPrimType { MVAR_SK2D_PRIM_CRV = 3 } MvarSkel2DPrimType;
typedef struct MvarSkel2DPrimStruct {
    struct MvarSkel2DPrimStruct *Pnext;
    struct IPAttributeStruct *Attr;
    MvarSkel2DPrimType Type;
    CagdCrvStruct *Crv; /* The caller's. */
} MvarSkel2DPrimStruct;
typedef struct MvarSkel2DInter3PrimsStruct {
    struct MvarSkel2DInter3PrimsStruct *Pnext;
    struct IPAttributeStruct *Attr;
    CagdPType PosPrim1, PosPrim2, PosPrim3; /* The tangency points. */
    CagdPType EquadistPoint; /* The centre. */
} MvarSkel2DInter3PrimsStruct;
VRN_EXPORT MvarSkel2DInter3PrimsStruct *MvarSkel2DInter3Prims(const MvarSkel2DPrimStruct *Prim1,
                                                              const MvarSkel2DPrimStruct *Prim2,
                                                              const MvarSkel2DPrimStruct *Prim3);
VRN_EXPORT void MvarSkel2DInter3PrimsFreeList(MvarSkel2DInter3PrimsStruct *List);
VRN_EXPORT CagdRType MvarSkel2DSetMZeroTols(CagdRType SubdivTol, CagdRType NumerTol);
VRN_EXPORT CagdRType MvarSkel2DSetEpsilon(CagdRType Epsilon);
VRN_EXPORT CagdRType MvarSkel2DSetFineNess(CagdRType FineNess);
VRN_EXPORT CagdRType MvarSkel2DSetOuterExtent(CagdRType OuterExtent);

#endif /* MVAR_ZEROS_H */
