/*****************************************************************************
* Interactive editing of planar cubic Hermite curves.                       *
*                                                                            *
* An editor holds a chain of control points in the XY plane, each with its *
* position P, the incoming tangent T1 and the outgoing tangent T2 (the      *
* derivatives of the curve there, per unit of its parameter), a parameter  *
* u (increasing along the chain) and a continuity: C1 keeps T1 = T2, C0     *
* lets them differ. Between consecutive points the curve is the cubic      *
* Hermite segment over [u_i, u_i+1]; a periodic editor adds the segment    *
* from the last point back to the first. The tangent handles a user grabs  *
* lie at P - USER_HC_TAN_SCALE T1 and P + USER_HC_TAN_SCALE T2.             *
*                                                                            *
* Editors are made from a curve and freed with UserHCEditDelete. Every     *
* edit keeps at least two points (three when periodic). GUI-thread use:    *
* an editor is not shared between threads.                                 *
*****************************************************************************/
#ifndef USER_HC_EDIT_H
#define USER_HC_EDIT_H

#include "vorn/cagd_types.h"

#define USER_HC_TAN_SCALE 0.25

typedef struct UserHCEditStruct UserHCEditStruct;

/* Called once per control point by UserHCEditDrawCtlpts: its index, the  */
/* number of points, P (x, y), T1 and T2 (NULL when not drawn: the ends of */
/* an open curve have one tangent, and tangents are drawn on request).     */
typedef void (*UserHCEditDrawCtlptFuncType)(int Index, int NumPts, const CagdRType *Pos, const CagdRType *Tan1,
                                            const CagdRType *Tan2, void *Data);

/* An editor of a curve (x and y used; Bezier or B-spline, polynomial, any */
/* order; a periodic curve gives a periodic editor). One point per distinct */
/* knot, with the curve's one-sided derivatives; up to cubic curves are    */
/* exact, higher orders are approximated within Tol by inserting points    */
/* where a segment is farther than Tol from the curve. NULL for a rational */
/* or unusable curve or Tol <= 0.                                           */
VRN_EXPORT UserHCEditStruct *UserHCEditFromCurve(const CagdCrvStruct *Crv, CagdRType Tol);
VRN_EXPORT void UserHCEditDelete(UserHCEditStruct *HC);
/* Periodic closes the chain with a segment from the last point to the     */
/* first, as long as the mean segment; false when too few points.          */
VRN_EXPORT CagdBType UserHCEditSetPeriodic(UserHCEditStruct *HC, CagdBType Periodic);
VRN_EXPORT CagdBType UserHCEditIsPeriodic(const UserHCEditStruct *HC);
VRN_EXPORT int UserHCEditNumCtlpts(const UserHCEditStruct *HC);
/* The curve of the editor: a cubic B-spline (E2) with double knots at the  */
/* points' parameters, over them or over [0, 1] with UnitDomain; a        */
/* periodic editor's curve is closed. A new curve.                          */
VRN_EXPORT CagdCrvStruct *UserHCEditGetCrvRepresentation(const UserHCEditStruct *HC, CagdBType UnitDomain);
VRN_EXPORT void UserHCEditSetDrawCtlptFunc(UserHCEditStruct *HC, UserHCEditDrawCtlptFuncType Func, void *Data);
/* Calls the drawing function for every point, in order, with its tangents */
/* when DrawTans.                                                           */
VRN_EXPORT void UserHCEditDrawCtlpts(const UserHCEditStruct *HC, CagdBType DrawTans);
/* Moves: Mode 0 grabs the point or tangent handle nearest (OldX, OldY) and */
/* gives its distance in MinDist (not NULL); 1 moves the grabbed element to */
/* (NewX, NewY), its C1 partner along with it; 2 ends the move; 3 ends any  */
/* move before an insertion renumbers the points. True when something was  */
/* grabbed or moved.                                                         */
VRN_EXPORT CagdBType UserHCEditMoveCtl(UserHCEditStruct *HC, CagdRType OldX, CagdRType OldY, CagdRType NewX,
                                       CagdRType NewY, int Mode, CagdRType *MinDist);
/* Deletes the point nearest (x, y); false when no more may go.            */
VRN_EXPORT CagdBType UserHCEditDeleteCtlpt(UserHCEditStruct *HC, CagdRType x, CagdRType y);
/* Whether the point or a tangent handle nearest (*x, *y) lies within       */
/* MaxDist: then *x, *y are moved onto it, *Index is its point and *Handle */
/* 0 for the point, 1 for the incoming and 2 for the outgoing handle.       */
VRN_EXPORT CagdBType UserHCEditIsNearCtlPt(const UserHCEditStruct *HC, CagdRType *x, CagdRType *y, int *Index,
                                           int *Handle, CagdRType MaxDist);
/* Continuity 0 (C0) or 1 (C1: both tangents take their mean) of point     */
/* Index; false for another index or value.                                  */
VRN_EXPORT CagdBType UserHCEditSetCtlPtCont(UserHCEditStruct *HC, int Index, int Cont);
VRN_EXPORT int UserHCEditGetCtlPtCont(const UserHCEditStruct *HC, int Index);
/* Whether the curve passes within Dist of (x, y): *t its nearest parameter */
/* (the points' parameters, or [0, 1] with UnitDomain).                     */
VRN_EXPORT CagdBType UserHCEditIsNearCrv(const UserHCEditStruct *HC, CagdRType x, CagdRType y, CagdRType *t,
                                         CagdRType Dist, CagdBType UnitDomain);
/* Inserts a C1 point on the curve at parameter t (the points' parameters; */
/* outside the domain: the parameter nearest (x, y)), splitting its segment */
/* without changing the curve. Its index, or -1 at an existing point.       */
VRN_EXPORT int UserHCEditInsertCtlpt(UserHCEditStruct *HC, CagdRType x, CagdRType y, CagdRType t);

#endif /* USER_HC_EDIT_H */
