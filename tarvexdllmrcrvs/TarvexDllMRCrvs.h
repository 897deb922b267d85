/*****************************************************************************
* The multi-resolution curve editor: one modelling function that edits a    *
* Bezier or B-spline curve by Ctrl-drags in the views, either of a point   *
* of the curve whose motion spreads over a support of the curve's knot     *
* hierarchy, or of its control points and weights. A curve drawn on a      *
* surface is edited in the surface's parameter space and stays on it.      *
*****************************************************************************/
#ifndef TARVEX_DLL_MR_CRVS_H
#define TARVEX_DLL_MR_CRVS_H

#include "TarvexDllFrame.h"
#include "TarvexDllFrameMR.h"

/* The knot hierarchy of the edited curve. */
using VrnMdlrMRCrvLevelStruct = VrnMdlrDllMRLevelStruct;
using VrnMdlrMRCrvDecompStruct = VrnMdlrDllMRDirStruct;

/* Attributes of a curve drawn on a surface: its parameter-space curve and */
/* the surface's quoted name.                                               */
constexpr int VRN_MDLR_MR_CRV_UV_ATTR = 597, VRN_MDLR_MR_CRV_SRF_ATTR = 348;

class VrnMdlrMRCrvLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrMRCrvLclClass(const VrnMdlrFuncTableStruct *Rec);
    ~VrnMdlrMRCrvLclClass() override;

    VrnMdlrGeomParamStruct<CagdCrvStruct> CrvParam;
    int CtlPtEdit = 0, Rational = 0, Order = 4, EndCond = 1, Support = 50;
    int WasBezier = 0, SelectedCtlPt = -1;
    double PickedParam = -VRN_MDLR_DLL_INFINITY;
    int MRDragging = 0, CtlPtDragging = 0, DragWeight = 0;
    int SavedPickMask = 0xC7FF;
    char *SrfName = nullptr;
    double LastPos[3] = {0.0, 0.0, 0.0};
    /* The carrying surface (the scene's), the parameter-space curve on it */
    /* and the curve under edit, a B-spline (both owned).                  */
    const CagdSrfStruct *Srf = nullptr;
    CagdCrvStruct *UVCrv = nullptr, *Crv = nullptr;
    VrnMdlrMRCrvDecompStruct *Decomp = nullptr;

    /* On a surface: the edits go to UVCrv and Crv is Srf(UVCrv(t)).       */
    bool OnSurface() const { return UVCrv != nullptr && Srf != nullptr; }
    /* The curve the handlers change: UVCrv on a surface, else Crv.        */
    CagdCrvStruct *&EditedCrv() { return OnSurface() ? UVCrv : Crv; }
    /* Forgets the on-surface data. */
    void DropSurface();
};

/* ---- The function (registration, callback, undo, display) ---- */

void VrnMdlrMRCrvEdit(VrnMdlrFuncInfoClass *FI);
int VrnMdlrMRCrvMouseHandler(VrnMdlrMouseEventStruct *E);
int VrnMdlrMRCrvKeyHandler(VrnMdlrKeyEventStruct *E);
void VrnMdlrMRCrvPushUndo(VrnMdlrFuncInfoClass *FI);
void VrnMdlrMRCrvUndo(VrnMdlrFuncInfoClass *FI);
/* End condition 0 (keep the knots), 1 (uniform open), 2 (uniform        */
/* floating) or 3 (periodic) given to *Crv, which 3 replaces.             */
void VrnMdlrMRCrvApplyEndCond(int EndCond, CagdCrvStruct **Crv);
/* The control polygon shown and picked: Crv's, or on a surface UVCrv's   */
/* points mapped onto it (not rational). A new curve.                     */
CagdCrvStruct *VrnMdlrMRCrvCtlPolygon(const VrnMdlrMRCrvLclClass *L);

/* ---- The multi-resolution engine ---- */

/* The levels of a knot vector of Length + Order knots (Length counting  */
/* the wrapped points of a periodic curve); a new record.                 */
VrnMdlrMRCrvDecompStruct *VrnMdlrMRCrvDecompNew(int Length, int Order, int Periodic, const double *KnotVector);
void VrnMdlrMRCrvDecompFree(VrnMdlrMRCrvDecompStruct *Decomp);
/* Rebuilds Decomp from the edited curve, unless a drag runs. */
void VrnMdlrMRCrvDecompUpdate(VrnMdlrMRCrvLclClass *L);
void VrnMdlrMRCrvLevelPos(const VrnMdlrMRCrvDecompStruct *Decomp, double X, int *Lo, double *Frac, int *Hi);
/* D's points (D a fresh curve) set to the least-norm ones that give D    */
/* the value V at T.                                                       */
void VrnMdlrMRCrvAddDisplacement(CagdCrvStruct *D, double T, const double V[3]);
/* C with C(T) moved by exactly V, the change spread over the levels of  */
/* support fraction X; a new curve, NULL when the kernel failed.          */
CagdCrvStruct *VrnMdlrMRCrvMoveAtParam(const VrnMdlrMRCrvDecompStruct *Decomp, const CagdCrvStruct *C,
                                       const double V[3], double X, double T);
/* The part of C a drag at T of support X changes: a curve object of one */
/* piece, or two across a periodic curve's seam; NULL without one.        */
IPObjectStruct *VrnMdlrMRCrvSupportRegion(const VrnMdlrMRCrvDecompStruct *Decomp, const CagdCrvStruct *C, double X,
                                          double T);

/* The handlers of either mode, dispatched by the function's. */
int VrnMdlrMRCrvMRMouse(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L, VrnMdlrMouseEventStruct *E);
int VrnMdlrMRCrvMRKey(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L, VrnMdlrKeyEventStruct *E);
int VrnMdlrMRCrvCtlPtMouse(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L, VrnMdlrMouseEventStruct *E);
int VrnMdlrMRCrvCtlPtKey(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L, VrnMdlrKeyEventStruct *E);
/* The control point under the event (on its weight circle: *OnWeight),  */
/* -1 for none.                                                            */
int VrnMdlrMRCrvPickCtlPt(VrnMdlrFuncInfoClass *FI, const VrnMdlrMRCrvLclClass *L, VrnMdlrMouseEventStruct *E,
                          bool *OnWeight);

#endif /* TARVEX_DLL_MR_CRVS_H */
