/*****************************************************************************
* Arrangements of planar curves: the curves cut at their intersections,     *
* their lower envelope, and an arrangement record edited by numbered        *
* operations down to its closed loops and open pieces.                      *
*                                                                            *
* Curves are read in their first two coordinates (x, y). Vertices of an     *
* arrangement are end points that lie within the record's end-point         *
* tolerance of one another. Failures are reported and give NULL.           *
*****************************************************************************/
#ifndef CRV_ARRANGEMENT_H
#define CRV_ARRANGEMENT_H

#include "vorn/cagd_types.h"
#include "vorn/ip_obj.h"

/* Attribute of every curve CagdCrvCrvInterArrangment returns whole: a      */
/* reference to a CagdPtStruct chain, one point (t, j, s) per intersection  */
/* with curve j (from 0, in input order) at t on this curve and s on that   */
/* one, in no particular order. The receiver frees chain and attribute.     */
#define CAGD_CRV_INTER_PARAMS_ATTR 332

/* The intersections of every pair of the chain's curves (CagdCrvCrvInter,  */
/* parameter tolerance Tol): with SplitCrvs zero a copy of each curve that   */
/* carries its intersections as attribute CAGD_CRV_INTER_PARAMS_ATTR (none  */
/* when it meets no other curve); otherwise the curves cut at them, piece  */
/* after piece in input order.                                              */
VRN_EXPORT CagdCrvStruct *CagdCrvCrvInterArrangment(const CagdCrvStruct *Crvs, CagdBType SplitCrvs, CagdRType Tol);

/* The lower envelope of the chain's curves: the pieces of them (cut at     */
/* their intersections and where they turn back) lowest in y over their x  */
/* with Pt NULL, or, with Pt = (x, y), nearest to Pt along the rays from it */
/* (Pt on no curve). Pieces narrower than Tol in x (in angle) are dropped;   */
/* the pieces are in order of x (of angle about Pt).                        */
VRN_EXPORT CagdCrvStruct *SymbCrvsLowerEnvelop(const CagdCrvStruct *Crvs, const CagdRType *Pt, CagdRType Tol);

typedef struct UserCrvArngmntStruct {
    char Error[256]; /* what the last operation reports, "" when nothing */
    CagdCrvStruct *CagdCrvs; /* the curves, owned */
    IPObjectStruct *Output; /* operation 14's answer, owned until detached */
    CagdRType EndPtEndPtTol; /* end points this close are one vertex */
    CagdRType PlanarityTol;
    CagdRType Plane[4]; /* a x + b y + c z + d = 0 of the curves, (a, b, c) a unit vector */
} UserCrvArngmntStruct;

/*****************************************************************************
* UserCrvArngmnt (Operation, Arr, Params): Params[i] points at the i-th     *
* input (a CagdRType unless said otherwise). Operation 1 makes a record      *
* from no Arr; 12 changes Arr and returns it; 15 frees Arr and returns      *
* NULL; every other operation leaves Arr as it is and returns a new record  *
* with the same tolerances and the changed curves (NULL on bad input, with   *
* a report).                                                                 *
*   1  create: Params[0] an IPObjectStruct (a curve object, whose Pnext     *
*      chain is read, or a list of them), then EndPtEndPtTol, PlanarityTol,  *
*      ProjectOnPlane, InputMask. The plane is fitted to all control points *
*      (least squares); NULL when they are coincident or collinear or one   *
*      lies farther than PlanarityTol from it. ProjectOnPlane non-zero moves *
*      every control point onto the plane. InputMask (rounded) bit 1 joins   *
*      end points as operation 3 (EndPtEndPtTol, 0), bit 2 drops point-like *
*      curves as 4 (EndPtEndPtTol), bit 4 cuts at corners as 5 (1, 1e-6).   *
*   2  duplicates dropped: a curve that runs through an earlier one (either *
*      way, five points within EndPtEndPtTol).                               *
*   3  (Tol, Mode) end points within Tol of one another moved together: to  *
*      their mean (Mode 0) or onto the first one met.                         *
*   4  (Tol) curves whose control points fit in a box of diagonal Tol       *
*      dropped.                                                              *
*   5  (AngleDeg, Tol) curves cut at their corners: interior knots of       *
*      multiplicity order - 1 or more where the tangent turns by more than  *
*      AngleDeg degrees (cuts within Tol of an end skipped).                 *
*   6  (Tol) nearly closed curves closed: an end within Tol of its start is *
*      moved onto it.                                                        *
*   7  (Tol) curves cut at their intersections (CagdCrvCrvInterArrangment). *
*   8  (Params[0] an IPObjectStruct as for 1, Tol) its curves added, their  *
*      end points within Tol of the arrangement's moved onto them.          *
*   9  (Tol) chains merged: curves meeting at a vertex of exactly two ends  *
*      (within Tol) joined into one (CagdMergeCrvCrv), reversed as needed.  *
*   10 (Index) curve Index (from 0) dropped.                                 *
*   11 (Repeat) hanging curves dropped: open curves with an end at no other *
*      end point; again and again while Repeat is non-zero and any is left. *
*   12 (in place) closed curves oriented counter-clockwise in the plane.    *
*   13 (Index) curve Index reversed.                                         *
*   14 (Type, Tol, ZOffset) Output: a list of two lists of curve objects,  *
*      the closed loops, then the open pieces. Type 1: chains merged as 9  *
*      (Tol), closed ones loops. Type 2: the bounded faces of the planar   *
*      arrangement (vertices within Tol), each a counter-clockwise loop;   *
*      curves that bound no face are the open pieces. The k-th loop (from 0) *
*      is lifted by k ZOffset along z.                                       *
*   15 Arr freed (UserCrvArngmntFree).                                      *
*****************************************************************************/
VRN_EXPORT UserCrvArngmntStruct *UserCrvArngmnt(int Operation, UserCrvArngmntStruct *Arr, void **Params);
/* Frees the record, its curves and its output. NULL is accepted. */
VRN_EXPORT void UserCrvArngmntFree(UserCrvArngmntStruct *Arr);

#endif /* CRV_ARRANGEMENT_H */
