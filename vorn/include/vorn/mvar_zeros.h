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
*   MvarMVsZeros2D  k = n - 2: surfaces, as solution triangles (not built   *
*                   yet: it reports so and gives no value).                 *
*                                                                            *
* SubdivTol is the parameter-space size below which a domain box is no     *
* longer subdivided: roots closer than it may merge into one, and a box of *
* that size whose hull still holds zero is polished and kept only when     *
* Newton's method converges inside it. NumericTol bounds |F| at a returned *
* point (every constraint, in its own units), and Newton iterates until    *
* its step is below NumericTol. StepSize is the parameter-space length of  *
* one step of the 1-D tracer.                                              *
*                                                                            *
* Boxes are excluded by the convex hulls of the constraints' coefficients  *
* (an equality whose coefficients keep one strict sign, an inequality      *
* whose coefficients all violate it) and accepted as holding one simple     *
* root by an interval Newton (Krawczyk) test over the hulls of the partial *
* derivatives, the test of the cone of normals made exact. Points are      *
* returned in lexicographic order of their parameters. A problem that      *
* needs more than MVAR_ZERO_MAX_BOXES boxes or deeper subdivision than     *
* MVAR_ZERO_MAX_DEPTH halvings is stopped with a report, and what was      *
* found so far is returned. Bad problems (no constraints, non-scalar or     *
* mixed dimensions, a constraint identically zero, the wrong number of     *
* equalities) are reported through MvarFatalError and give NULL.           *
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

VRN_EXPORT MvarPtStruct *MvarMVsZeros0D(const MvarZeroPrblmStruct *Problem);
/* Each curve of the zero set as one polyline: from a boundary point of the */
/* domain to another (ends exactly on the boundary), or closed (last point  */
/* equal to the first) when the curve meets no boundary.                     */
VRN_EXPORT MvarPolylineStruct *MvarMVsZeros1D(const MvarZeroPrblmStruct *Problem);
VRN_EXPORT MvarZeroSolutionStruct *MvarMVsZeros2D(const MvarZeroPrblmStruct *Problem);

VRN_EXPORT MvarPtStruct *MvarPtNew(int Dim);
VRN_EXPORT void MvarPtFreeList(MvarPtStruct *Pts);
VRN_EXPORT void MvarPolylineFreeList(MvarPolylineStruct *Polys);
VRN_EXPORT void MvarTriangleFreeList(MvarTriangleStruct *Trs);
/* Frees the record; with FreeData its list too. */
VRN_EXPORT void MvarZeroSolverSolutionFree(MvarZeroSolutionStruct *Solution, CagdBType FreeData);

/* New polylines of coordinates Axes[0 .. 3) of every point (an axis at or  */
/* past a point's dimension reads 0); Axes[3] is ignored.                   */
VRN_EXPORT MvarPolylineStruct *MvarZeroSolverPolyProject(const MvarPolylineStruct *Polys, const int *Axes);

/* Script objects. Points become a list of control points of type E_Dim     */
/* (PType -1) or of PType, the first coordinates of each point filling it; */
/* polylines a polyline object of their first three coordinates (missing    */
/* ones 0; MvarCnvrtMVPolysToVornPolys2 with Merge false keeps the          */
/* polylines as separate objects of a list).                               */
VRN_EXPORT IPObjectStruct *MvarCnvrtMVPtsToCtlPts(const MvarPtStruct *Pts, int PType);
VRN_EXPORT IPObjectStruct *MvarCnvrtMVPolysToVornPolys(const MvarPolylineStruct *Polys);
VRN_EXPORT IPObjectStruct *MvarCnvrtMVPolysToVornPolys2(const MvarPolylineStruct *Polys, CagdBType Merge);

/* Applications of the 0-D solver (subdivision tolerance 1e-3, numeric    */
/* tolerance 1e-10 where none is given).                                    */

/* The critical points of every coordinate of MV (all partials zero), in   */
/* the order of the coordinates, each lexicographic; coordinates with a    */
/* partial identically zero (a whole set of critical points) are skipped.   */
VRN_EXPORT MvarPtStruct *MvarCalculateExtremePoints(const MvarMVStruct *MV);
/* The points of the implicit curve Srf(u, v) = 0 (a scalar surface) that   */
/* are extreme in u (Dir 0) or v (Dir 1): Srf = 0 and the partial in the     */
/* other direction zero. Points are (u, v).                                  */
VRN_EXPORT MvarPtStruct *MvarImplicitCrvExtreme(const CagdSrfStruct *Srf, int Dir, CagdRType SubdivTol,
                                                CagdRType NumericTol);

#endif /* MVAR_ZEROS_H */
