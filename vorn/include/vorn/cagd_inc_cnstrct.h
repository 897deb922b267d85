/*****************************************************************************
* Incremental construction of a planar curve, one step at a time.            *
*                                                                            *
* A construction is a chain of planar segments in the XY plane: lines        *
* (linear E2 Bezier), circular arcs (rational quadratic P2 Bezier pieces of   *
* at most 90 degrees, exact) and tangent parabolas (quadratic E2 Bezier).     *
* It keeps a start point, a current point and a current unit tangent (the   *
* end tangent of the last segment, or one set by step 12).                   *
*                                                                            *
* Steps (Op, the numbers it reads from Params; angles in degrees, positive   *
* turns counter-clockwise):                                                  *
*   0  (any)       a new, empty construction                                 *
*   1  (x, y)      line to the absolute point; on an empty construction the  *
*                  start point                                               *
*   2  (dx)        line along X by dx          3  (dy)  line along Y by dy   *
*   4  (dx, dy)    line to the relative point; on an empty construction the  *
*                  start point, relative to the origin                       *
*   5  (x)         line to the absolute X      6  (y)   line to absolute Y   *
*   7  (L, A)      line of length L at the absolute angle A                  *
*   8  (L, A)      line of length L turned A from the current tangent        *
*   9  (x, y)      tangent arc to the absolute point                         *
*   10 (dx, dy)    tangent arc to the relative point                         *
*   11 (R, A)      tangent arc of radius R (> 0) sweeping A                  *
*   12 (dx, dy)    sets the current tangent to the direction (dx, dy)        *
*   13 (x1, y1, x2, y2)  arc from the current point through (x1, y1) to      *
*                  (x2, y2)                                                  *
*   14 (x, y)      tangent parabola to the absolute point: the quadratic     *
*                  whose middle control point is that of the tangent arc     *
*                  (the end must lie ahead of the current tangent)           *
*   15 (cx, cy, A) arc about the centre (cx, cy) from the current point      *
*                  sweeping A                                                *
*   16 (R)         fillet radius: each later corner between two lines is     *
*                  rounded by a tangent arc of radius R (0 stops it)         *
*   17 (n)         removes the last n segments                               *
*   18 (dx, dy)    tangent parabola to the relative point                    *
*   19 (Close, Order)  the curve: every segment in order as one open       *
*                  B-spline curve of the common order (Order when larger, at *
*                  most CAGD_MAX_BSP_ORDER), P2 when an arc is in it, else   *
*                  E2; segment k spans the parameters [k, k + 1] (domain     *
*                  [0, n]). Close is read by step 20, which callers run      *
*                  first to close the curve.                                  *
*   20 (Close)     with Close non-zero (or no number), a line back to the    *
*                  start point when the current point is elsewhere           *
*   21             prints the segments through VornInformationMsg            *
* Lines and arcs of zero size, tangent steps without a tangent, collinear    *
* three-point arcs and unknown steps add nothing and leave their reason for  *
* CagdCrvIncCnstrctError; a fillet that does not fit its corner leaves the   *
* corner sharp (the line is added) with its reason. A step that succeeds     *
* clears the reason. A step is refused with the reason "Expected N     *
* numbers" when Params holds fewer numbers than it reads.                    *
*                                                                            *
* Ownership: step 0 replaces *State by a new construction (freeing the old   *
* one); CagdCrvIncCnstrctFree releases it. The curve of step 19 is new and   *
* the caller's; the construction stays and can go on.                       *
*****************************************************************************/
#ifndef CAGD_INC_CNSTRCT_H
#define CAGD_INC_CNSTRCT_H

#include "vorn/cagd_types.h"

typedef struct CagdCrvIncCnstrctStruct CagdCrvIncCnstrctStruct;

/* One step on *State (which must hold a construction unless Op is 0).       */
/* Returns the curve of step 19, NULL for every other step and on failure.  */
VRN_EXPORT CagdCrvStruct *CagdCrvIncCnstrct(int Op, const CagdRType *Params, int NumParams,
                                            CagdCrvIncCnstrctStruct **State);
/* The reason the last step failed, NULL when it succeeded (owned by State). */
VRN_EXPORT const char *CagdCrvIncCnstrctError(const CagdCrvIncCnstrctStruct *State);
/* Prints one line per segment (its kind and end points). */
VRN_EXPORT void CagdCrvIncCnstrctPrint(const CagdCrvIncCnstrctStruct *State);
/* The number of segments (0 for NULL). */
VRN_EXPORT int CagdCrvIncCnstrctSize(const CagdCrvIncCnstrctStruct *State);
VRN_EXPORT void CagdCrvIncCnstrctFree(CagdCrvIncCnstrctStruct *State);

#endif /* CAGD_INC_CNSTRCT_H */
