/* Ctrl+Shift drags in the view of the control points of a panel's curve:
 * the control polygon the host shows beside the preview is picked, the
 * point follows the mouse and the panel computes the curve again. */
#include "TarvexDllCurves.h"

#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

namespace {

constexpr int DragTempGeomKind = 0x800, DragPolyGeom = 1, DragCurveGeom = 0x40;
constexpr int DragCtrlShift = 2 | 4;
constexpr int DragLeftDown = 1, DragLeftUp = 2, DragMotion = 64;

/* While a drag runs: the saved masks, curves not pickable (the pick point */
/* is where the mouse is, not on the preview being changed).               */
void DragMasks(VrnMdlrFuncInfoClass *FI, const VrnMdlrCrvDragStruct &D)
{
    TarvexMdlrDllPickTarvexObjTypeMask(FI, D.SavedObjMask);
    TarvexMdlrDllPickGeomObjTypeMask(FI, D.SavedGeomMask & ~DragCurveGeom);
}

} // namespace

void VrnMdlrCrvDragStart(VrnMdlrFuncInfoClass *FI, VrnMdlrCrvDragStruct &D, VrnMdlrMouseEventFuncType Handler)
{
    TarvexMdlrDllPushMouseEventFunc(FI, Handler, DragLeftDown | DragLeftUp | DragMotion | 0x1000, DragCtrlShift, FI);
    D.SavedGeomMask = TarvexMdlrDllPickGeomObjTypeMask(FI, 0x20000000);
    D.SavedObjMask = TarvexMdlrDllPickTarvexObjTypeMask(FI, 0x40000000);
    TarvexMdlrDllPickTarvexObjTypeMask(FI, D.SavedObjMask | DragTempGeomKind);
    D.Saved = true;
}

void VrnMdlrCrvDragRestore(VrnMdlrFuncInfoClass *FI, const VrnMdlrCrvDragStruct &D)
{
    if (!D.Saved)
        return;
    TarvexMdlrDllPickTarvexObjTypeMask(FI, D.SavedObjMask);
    TarvexMdlrDllPickGeomObjTypeMask(FI, D.SavedGeomMask);
}

int VrnMdlrCrvDragEvent(VrnMdlrMouseEventStruct *Ev, VrnMdlrCrvDragStruct &D, TarvexMdlrDllListValsClass *Pts,
                        int PtsIdx, const std::function<int(bool *Knot)> &Press,
                        const std::function<bool(const double *P)> &MoveKnot)
{
    auto *FI = static_cast<VrnMdlrFuncInfoClass *>(Ev->Owner);
    if ((Ev->Modifiers & DragCtrlShift) != DragCtrlShift) {
        VrnMdlrCrvDragRestore(FI, D);
        return false;
    }
    /* The pick under the cursor is to find the control polygon shown.    */
    if (!D.Dragging) {
        TarvexMdlrDllPickTarvexObjTypeMask(FI, DragTempGeomKind);
        TarvexMdlrDllPickGeomObjTypeMask(FI, DragPolyGeom);
    }
    const double *P = Ev->Point;
    switch (Ev->EventType) {
    case DragLeftDown: {
        if (D.Dragging || P == nullptr || Ev->Object == nullptr || !IP_IS_POLY_OBJ(Ev->Object))
            return false;
        bool Knot = false;
        const int Index = Press(&Knot);
        if (Index < 0)
            return false;
        TarvexMdlrDllCaptureCursorFocus(FI, Ev, true);
        DragMasks(FI, D);
        D.Index = Index;
        D.Knot = Knot;
        D.Dragging = true;
        return true;
    }
    case DragMotion: {
        if (!D.Dragging || P == nullptr)
            return false;
        if (D.Knot) {
            if (!MoveKnot || !MoveKnot(P))
                return false;
        } else if (D.Index < Pts->Length) {
            /* A rational point keeps its weight. */
            CagdCtlPtStruct C = *Pts->GetCtlPt(D.Index);
            const double w = CAGD_IS_RATIONAL_PT(C.PtType) ? C.Coords[0] : 1.0;
            for (int c = 0; c < 3; c++)
                C.Coords[c + 1] = P[c] * w;
            Pts->SetCtlPt(D.Index, &C);
            VrnMdlrDllWriteParam(FI, PtsIdx, Pts);
        }
        DragMasks(FI, D);
        TarvexMdlrDllRequestIntermediateUpdate(FI, true);
        return true;
    }
    case DragLeftUp:
        if (!D.Dragging)
            return false;
        TarvexMdlrDllCaptureCursorFocus(FI, Ev, false);
        D.Dragging = D.Knot = false;
        D.Index = -1;
        VrnMdlrCrvDragRestore(FI, D);
        return true;
    default: return false;
    }
}
