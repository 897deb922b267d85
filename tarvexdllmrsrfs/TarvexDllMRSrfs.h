/*****************************************************************************
* The multi-resolution surface editor: one modelling function that edits a  *
* Bezier or B-spline surface by Ctrl-drags in the views, either of a point *
* of the surface whose motion spreads over supports of its knot           *
* hierarchies in U and in V, or of its control points and weights.        *
*****************************************************************************/
#ifndef TARVEX_DLL_MR_SRFS_H
#define TARVEX_DLL_MR_SRFS_H

#include "TarvexDllFrame.h"
#include "TarvexDllFrameMR.h"

using VrnMdlrMRSrfLevelStruct = VrnMdlrDllMRLevelStruct;

/* The knot hierarchies of the edited surface's two directions. */
struct VrnMdlrMRSrfDecompStruct {
    VrnMdlrDllMRDirStruct U, V;
};

class VrnMdlrMRSrfLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrMRSrfLclClass(const VrnMdlrFuncTableStruct *Rec);
    ~VrnMdlrMRSrfLclClass() override;

    VrnMdlrGeomParamStruct<CagdSrfStruct> SrfParam;
    int CtlPtEdit = 0, Rational = 0;
    int Order[2] = {4, 4}, EndCond[2] = {1, 1}, Support[2] = {50, 50};
    int WasBezier = 0, SelectedCtlPt = -1;
    /* The (u, v) of the grabbed surface point; minus infinity: none.     */
    double MouseCrntPos[2] = {-VRN_MDLR_DLL_INFINITY, -VRN_MDLR_DLL_INFINITY};
    int MRDragging = 0, CtlPtDragging = 0, ModifyWeight = 0;
    int SavedObjKindPickMask = 51199;
    /* The grabbed point of a multi-resolution drag. */
    double SelectedParam[3] = {0.0, 0.0, 0.0};
    CagdSrfStruct *Srf = nullptr;
    VrnMdlrMRSrfDecompStruct *Kvs = nullptr;

    bool PointPicked() const { return MouseCrntPos[0] > -VRN_MDLR_DLL_INFINITY; }
};

/* ---- The function (main) ---- */

void VrnMdlrMRSrfEdit(VrnMdlrFuncInfoClass *FI);
int VrnMdlrMRSrfMouseHandler(VrnMdlrMouseEventStruct *E);
int VrnMdlrMRSrfKeyHandler(VrnMdlrKeyEventStruct *E);
/* S (parameter 1 when NULL) loaded as the surface under edit; false when */
/* there is none or it is neither a Bezier surface nor a B-spline.       */
bool VrnMdlrMRSrfLoadSurface(VrnMdlrFuncInfoClass *FI, const CagdSrfStruct *S);
/* The end conditions (0 keep, 1 open, 2 floating, 3 periodic) of U and  */
/* then V given to *Srf, which a periodic direction replaces.             */
void VrnMdlrMRSrfApplyEndCond(CagdSrfStruct **Srf, const int EndCond[2]);
void VrnMdlrMRSrfPushUndo(VrnMdlrFuncInfoClass *FI);
void VrnMdlrMRSrfUndo(VrnMdlrFuncInfoClass *FI);
void VrnMdlrMRSrfDisplay(VrnMdlrFuncInfoClass *FI, const CagdSrfStruct *Srf);

/* ---- Control-point mode (editctlpts) ---- */

/* The control point under the event (on its weight circle: *ModifyWeight */
/* 1), -1 for none.                                                         */
int VrnMdlrMRSrfPickCtlPt(VrnMdlrFuncInfoClass *FI, VrnMdlrMouseEventStruct *E, const CagdSrfStruct *Srf,
                          int *ModifyWeight);
int VrnMdlrMRSrfCtlPtMouse(VrnMdlrFuncInfoClass *FI, VrnMdlrMRSrfLclClass *L, VrnMdlrMouseEventStruct *E);
int VrnMdlrMRSrfCtlPtKey(VrnMdlrFuncInfoClass *FI, VrnMdlrMRSrfLclClass *L, VrnMdlrKeyEventStruct *E);

/* ---- The multi-resolution engine (editmr) ---- */

VrnMdlrMRSrfDecompStruct *VrnMdlrMRSrfDecompNew(const double *UKnots, int ULength, int UOrder, int UPeriodic,
                                                const double *VKnots, int VLength, int VOrder, int VPeriodic);
void VrnMdlrMRSrfDecompFree(VrnMdlrMRSrfDecompStruct *Decomp);
/* Rebuilt from the working surface on a computing event outside a drag, */
/* dropped on OK and Cancel.                                                */
void VrnMdlrMRSrfDecompUpdate(VrnMdlrFuncInfoClass *FI);
/* Dir 1301 (U) or 1302 (V). */
void VrnMdlrMRSrfLevelPos(const VrnMdlrMRSrfDecompStruct *Decomp, double X, int Dir, int *Lo, int *Hi, double *Frac);
/* D's points (D a fresh surface) set to the least-norm ones that give D   */
/* the value V at UV.                                                       */
void VrnMdlrMRSrfAddDisplacement(CagdSrfStruct *D, const double UV[2], const double V[3]);
/* Srf with Srf(UV) moved by exactly V (UV clamped into the domain in      */
/* place), spread over the levels of the supports (percent); a new        */
/* surface, NULL when the kernel failed.                                    */
CagdSrfStruct *VrnMdlrMRSrfMoveAtParam(const VrnMdlrMRSrfDecompStruct *Decomp, const CagdSrfStruct *Srf,
                                       const int Support[2], double UV[2], const double V[3]);
/* The part of Srf a drag at UV of the support fractions changes; NULL    */
/* when it is empty in a direction.                                        */
IPObjectStruct *VrnMdlrMRSrfSupportRegion(const VrnMdlrMRSrfDecompStruct *Decomp, const CagdSrfStruct *Srf, double XU,
                                          double XV, const double UV[2]);
/* The surface point under the event: the hit point in *SelectedParam and  */
/* its (u, v) in MouseCrntPos; false on a miss.                             */
bool VrnMdlrMRSrfPickSrfPoint(VrnMdlrMouseEventStruct *E, const CagdSrfStruct *Srf, double SelectedParam[3],
                              double MouseCrntPos[2]);
int VrnMdlrMRSrfMRMouse(VrnMdlrFuncInfoClass *FI, VrnMdlrMRSrfLclClass *L, VrnMdlrMouseEventStruct *E);
int VrnMdlrMRSrfMRKey(VrnMdlrFuncInfoClass *FI, VrnMdlrMRSrfLclClass *L, VrnMdlrKeyEventStruct *E);

#endif /* TARVEX_DLL_MR_SRFS_H */
