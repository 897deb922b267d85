/*****************************************************************************
* What the multi-resolution editors of curves and surfaces share: the       *
* hierarchy of ever coarser knot vectors of one parameter direction, the    *
* map from a support fraction to a place between two of its levels, the    *
* span a support covers, the least-norm weights that move one point of a   *
* spline by a given vector, the support keys, the pick threshold and the    *
* view line of a mouse event, and the undo list kept in the invocation's    *
* object list. GUI thread only.                                              *
*****************************************************************************/
#ifndef TARVEX_DLL_FRAME_MR_H
#define TARVEX_DLL_FRAME_MR_H

#include "TarvexDllFrame.h"

/* The pick mask's bits the editors narrow: surfaces, and the function's */
/* temporary geometry (the control points it shows).                      */
constexpr int VRN_MDLR_DLL_PICK_SRF_BIT = 0x40, VRN_MDLR_DLL_PICK_TEMP_BIT = 0x800;
/* The arrow keys' codes. */
constexpr int VRN_MDLR_DLL_KEY_LEFT = 165, VRN_MDLR_DLL_KEY_RIGHT = 166, VRN_MDLR_DLL_KEY_UP = 167,
              VRN_MDLR_DLL_KEY_DOWN = 168;

/* One level: its knots (room for the direction's Length + Order) and how */
/* many are in use; its length is NumKnots - Order.                       */
struct VrnMdlrDllMRLevelStruct {
    double *KnotVector;
    int NumKnots;
};

/* The levels of one direction. Length counts the Order - 1 wrapped points */
/* of a periodic direction; level 0 is the direction's own knot vector.   */
struct VrnMdlrDllMRDirStruct {
    int Length, Order, Periodic;
    int NumLevels, MaxLevels;
    VrnMdlrDllMRLevelStruct *Levels;
};

/* The levels of the knot vector KV (Length + Order knots) of a direction */
/* of Order, periodic or not; every further level keeps the odd-indexed   */
/* interior knots of the one before it, until a single piece (open) or    */
/* the fewest points of a periodic spline remain.                          */
VrnMdlrDllMRDirStruct VrnMdlrDllMRDirNew(int Length, int Order, int Periodic, const double *KV);
void VrnMdlrDllMRDirFree(VrnMdlrDllMRDirStruct *D);

/* The number of control points of a spline on level L (without the      */
/* wrapped ones of a periodic direction).                                   */
int VrnMdlrDllMRLevelLength(const VrnMdlrDllMRDirStruct *D, int L);

/* Support fraction X in [0, 1]: the two adjacent levels Lo and Hi and the */
/* share Frac of Hi; 0 the finest level, 1 the coarsest.                   */
void VrnMdlrDllMRLevelPos(const VrnMdlrDllMRDirStruct *D, double X, int *Lo, double *Frac, int *Hi);

/* The span [*S, *E] of the basis functions non-zero at T, blended between */
/* the levels of X as the displacement is; not clamped to the domain.     */
void VrnMdlrDllMRSupportSpan(const VrnMdlrDllMRDirStruct *D, double X, double T, double *S, double *E);

/* The least-norm weights that give a spline of Length points (Periodic:  */
/* the knots wrap) over KV the value 1 at T: W[j] for point (*First + j)   */
/* mod Length, j < Order. False on a bad knot vector.                      */
bool VrnMdlrDllMRWeights(const double *KV, int Order, int Length, int Periodic, double T, int *First, double *W);

/* A support key (up 167 or down 168 by 10 with Ctrl, else 1) applied to  */
/* *Support within 1 to 100; true when it changed.                         */
bool VrnMdlrDllMRStepSupport(int *Support, bool Up, int Modifiers);

/* The pick threshold of a mouse event: 0.025 over the scale of its view. */
double VrnMdlrDllMRPickThreshold(const VrnMdlrMouseEventStruct *E);

/* The undo list: Obj (owned from here) appended as the newest state; of  */
/* more than 11 states the oldest is freed.                                 */
void VrnMdlrDllUndoPush(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj);
/* The newest state taken off the list (the caller's), its link to a      */
/* scene node dropped; NULL with "Undo list is empty." on the status line. */
IPObjectStruct *VrnMdlrDllUndoPop(VrnMdlrFuncInfoClass *FI);

#endif /* TARVEX_DLL_FRAME_MR_H */
