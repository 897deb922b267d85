/* The cubic Hermite curve editor: its registration, the callback that
 * loads and commits the curve, and the Ctrl mouse gestures that edit it. */
#include "TarvexDllHrmtCrvs.h"

#include <cmath>
#include <string>

#include "TarvexDllHrmtCrvsIcons.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

// Lets a user edit a planar curve as a cubic Hermite curve held in an editor that the local data
// owns. The host calls one callback with a code: 1 creates the local data, and the first later
// call installs the handlers and widens the pick mask. Loading turns the chosen curve into an
// editor, and the Ctrl mouse gestures then change that editor and redraw it. Codes 6 and 7 insert
// the edited curve as a result, while 6 and 8 end the session by restoring the pick mask and
// deleting the editor.
VrnMdlrHrmtCrvLclClass::VrnMdlrHrmtCrvLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrDllLclDataClass(Rec)
{
    // Parameter 1, the curve, has no member here because loading fetches it from the host.
    Bind(2, Tolerance);
    Bind(3, Periodic);
}

VrnMdlrHrmtCrvLclClass::~VrnMdlrHrmtCrvLclClass()
{
    UserHCEditDelete(Editor);
}

namespace {

constexpr int HrmtAlt = 1, HrmtCtrl = 2, HrmtShift = 4;
constexpr int HrmtLeftDown = 1, HrmtLeftUp = 2, HrmtMotion = 64;
constexpr int HrmtTempGeom = 0x800, HrmtDragMask = 0xC7FF;

VrnMdlrHrmtCrvLclClass *Local(VrnMdlrFuncInfoClass *FI)
{
    return VrnMdlrDllStoredLclData<VrnMdlrHrmtCrvLclClass>(FI);
}

void DrawCtlPt(int, int, const CagdRType *P, const CagdRType *T1, const CagdRType *T2, void *Data)
{
    // Data is the invocation that the redraw registers together with this function.
    auto *FI = static_cast<VrnMdlrFuncInfoClass *>(Data);
    TarvexMdlrDllAddTempDisplayObject(FI, IPGenPTObject(P[0], P[1], 0.0), false, 2, 2, true);
    IPPolygonStruct *Segs = nullptr;
    // T2 comes first so that index 0 is the handle drawn ahead of the point. Either tangent may be
    // null, and then neither its handle nor its segment is drawn.
    const CagdRType *Tans[2] = {T2, T1};
    for (int k = 0; k < 2; k++) {
        if (Tans[k] == nullptr)
            continue;
        /* The outgoing handle ahead of the point, the incoming one behind. */
        const double s = k == 0 ? USER_HC_TAN_SCALE : -USER_HC_TAN_SCALE;
        const double H[2] = {P[0] + s * Tans[k][0], P[1] + s * Tans[k][1]};
        TarvexMdlrDllAddTempDisplayObject(FI, IPGenPTObject(H[0], H[1], 0.0), false, 2, 3, true);
        // V2 is allocated first so that V1 can link to it, giving a two-vertex line from the point
        // to the handle.
        IPVertexStruct *V2 = IPAllocVertex2(nullptr), *V1 = IPAllocVertex2(V2);
        V1->Coord[0] = P[0];
        V1->Coord[1] = P[1];
        V1->Coord[2] = 0;
        V2->Coord[0] = H[0];
        V2->Coord[1] = H[1];
        V2->Coord[2] = 0;
        // Each segment is put in front of the list, so both handles of a point end up in one
        // polyline object.
        Segs = IPAllocPolygon(0, V1, Segs);
    }
    if (Segs != nullptr)
        TarvexMdlrDllAddTempDisplayObject(FI, IPGenPOLYLINEObject(Segs), false, 2, 3, true);
}

/* The panel's value of parameter Idx into Out. */
template <typename T> void ReadParam(VrnMdlrFuncInfoClass *FI, int Idx, T &Out)
{
    TarvexMdlrDllGetInputParameter(FI, Idx, &Out, 0);
}

/* Where the cursor's line of sight meets the plane of the editing. */
void CursorInPlane(VrnMdlrMouseEventStruct *Ev, const double Pln[4], double P[3])
{
    double Pt[3], Dir[3];
    VrnMdlrDllCursorRay(Ev, Pt, Dir);
    // When the line of sight gives no intersection with the plane, the event's own point is used,
    // so Ev->Point must be set; the mouse handler checks this beforehand.
    if (!GMPointFromLinePlane(Pt, Dir, Pln, P))
        for (int i = 0; i < 3; i++)
            P[i] = Ev->Point[i];
}

/* The press of a Ctrl gesture at InitPos: delete (Alt), the continuity   */
/* menu (Shift) or a drag of the element within the pick distance s, or an */
/* insertion on the curve that is dragged at once.                         */
void Press(VrnMdlrFuncInfoClass *FI, VrnMdlrHrmtCrvLclClass *L, int Modifiers, double s)
{
    // Mode 0 with equal start and end points moves nothing and serves as the pick: it reports the
    // distance to the nearest control element. The branches below depend on that distance, and the
    // curve itself is only tried when no element is within s.
    double MinCtlPtDist = VRN_MDLR_DLL_INFINITY, t;
    UserHCEditMoveCtl(L->Editor, L->InitPos[0], L->InitPos[1], L->InitPos[0], L->InitPos[1], 0, &MinCtlPtDist);
    if (MinCtlPtDist < s && (Modifiers & HrmtAlt)) {
        UserHCEditDeleteCtlpt(L->Editor, L->InitPos[0], L->InitPos[1]);
        VrnMdlrHrmtCrvRedraw(FI);
    } else if (MinCtlPtDist < s && (Modifiers & HrmtShift)) {
        // Copies are passed because the call takes the position by address, and InitPos must keep
        // the press position. The distance limit can be infinite since the element is already
        // known to be within s.
        double x = L->InitPos[0], y = L->InitPos[1];
        int Idx, Handle;
        if (UserHCEditIsNearCtlPt(L->Editor, &x, &y, &Idx, &Handle, VRN_MDLR_DLL_INFINITY)) {
            // A negative answer means nothing was chosen, and the point stays as it is. Otherwise
            // the entry's index is handed on directly as the continuity, so the order of the menu
            // entries matters.
            const int Choice = TarvexMdlrDllPopupMenu(FI, "C0 cont.;C1 Cont.", -1, -1);
            if (Choice >= 0) {
                UserHCEditSetCtlPtCont(L->Editor, Idx, Choice);
                VrnMdlrHrmtCrvRedraw(FI);
            }
        }
    } else if (MinCtlPtDist < s) {
        L->Dragging = 1;
        // The call returns the mask it replaces, which is kept for the button release. The drag
        // mask lacks the temporary-geometry bit, so the displayed points and handles are not
        // picked during the drag.
        L->DragMask = TarvexMdlrDllPickTarvexObjTypeMask(FI, HrmtDragMask);
    } else if (UserHCEditIsNearCrv(L->Editor, L->InitPos[0], L->InitPos[1], &t, s, false)) {
        UserHCEditMoveCtl(L->Editor, 0, 0, 0, 0, 3, nullptr);
        UserHCEditInsertCtlpt(L->Editor, L->InitPos[0], L->InitPos[1], t);
        VrnMdlrHrmtCrvRedraw(FI);
        // The pick is repeated because the first one found no element nearby; now it takes hold of
        // the point just inserted, so the same press can go on as a drag.
        UserHCEditMoveCtl(L->Editor, L->InitPos[0], L->InitPos[1], L->InitPos[0], L->InitPos[1], 0, &MinCtlPtDist);
        L->DragMask = TarvexMdlrDllPickTarvexObjTypeMask(FI, HrmtDragMask);
        L->Dragging = 1;
    }
}

} // namespace

bool VrnMdlrHrmtCrvLoad(VrnMdlrFuncInfoClass *FI, const CagdCrvStruct *Crv)
{
    VrnMdlrHrmtCrvLclClass *L = Local(FI);
    // The panel's curve is only asked for when the caller gave none.
    CagdCrvStruct *Param = nullptr;
    if (Crv == nullptr && TarvexMdlrDllGetCurveParameter(FI, "HrmtCrvEdit", 1, &Param))
        Crv = Param;
    if (L == nullptr || Crv == nullptr)
        return false;
    if (Crv->GType != CAGD_CBEZIER_TYPE && Crv->GType != CAGD_CBSPLINE_TYPE) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Only Bezier or B-spline curves.");
        return false;
    }
    // All conversion works on a curve owned here, so the input stays unchanged. A Bezier curve
    // becomes a B-spline first, and a rational one is then coerced to a polynomial, with the
    // intermediate curve freed before its pointer is overwritten.
    CagdCrvStruct *Copy;
    if (Crv->GType == CAGD_CBEZIER_TYPE) {
        Copy = CagdCnvrtBzr2BspCrv(Crv);
        TarvexMdlrDllStatusPrintf(FI, 0, "Bezier curve converted to a B-spline curve.");
    } else
        Copy = CagdCrvCopy(Crv);
    if (Copy != nullptr && CAGD_IS_RATIONAL_PT(Copy->PType)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Rational curves not supported.  Coerced to a polynomial.");
        CagdCrvStruct *Poly = CagdCoerceCrvTo(Copy, CAGD_PT_E3_TYPE, false);
        CagdCrvFree(Copy);
        Copy = Poly;
    }
    if (Copy == nullptr)
        return false;
    // The old editor is given up only once a usable copy exists, so an unsuitable curve leaves the
    // current edits in place.
    UserHCEditDelete(L->Editor);
    L->Editor = UserHCEditFromCurve(Copy, L->Tolerance);
    L->Periodic = Copy->Periodic;
    CagdCrvFree(Copy);
    return L->Editor != nullptr;
}

void VrnMdlrHrmtCrvRedraw(VrnMdlrFuncInfoClass *FI)
{
    VrnMdlrHrmtCrvLclClass *L = Local(FI);
    if (L == nullptr || L->Editor == nullptr)
        return;
    TarvexMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    TarvexMdlrDllAddTempDisplayObject(
        FI, IPGenCrvObject("HrmtCrv", UserHCEditGetCrvRepresentation(L->Editor, false), nullptr), false, 2, 1, false);
    // The draw function is set only for this one pass and removed afterwards, so the editor does
    // not hold on to the invocation between redraws.
    UserHCEditSetDrawCtlptFunc(L->Editor, DrawCtlPt, FI);
    UserHCEditDrawCtlpts(L->Editor, true);
    UserHCEditSetDrawCtlptFunc(L->Editor, nullptr, nullptr);
}

int VrnMdlrHrmtCrvMouseHandler(VrnMdlrMouseEventStruct *Ev)
{
    auto *FI = static_cast<VrnMdlrFuncInfoClass *>(Ev->Owner);
    VrnMdlrHrmtCrvLclClass *L = Local(FI);
    // Returns 0 for events that are not Ctrl gestures. Every other event returns 1, even when
    // there is no editor to change.
    if (L == nullptr || (Ev->Modifiers & HrmtCtrl) == 0 || Ev->Point == nullptr)
        return 0;
    if (L->Editor == nullptr)
        return 1;
    /* Zooming in shrinks the pick distance. */
    const double s = 0.025 / (MatScaleFactorMatrix(Ev->ViewMat) + 1e-5);
    double P[3];
    CursorInPlane(Ev, L->Pln, P);
    switch (Ev->EventType) {
    case HrmtLeftDown:
        for (int i = 0; i < 3; i++)
            L->InitPos[i] = L->LastPos[i] = P[i];
        Press(FI, L, Ev->Modifiers, s);
        break;
    case HrmtLeftUp:
        if (L->Dragging) {
            // Mode 2 closes the move that mode 0 opened at the press, and the pick mask saved then
            // is put back.
            UserHCEditMoveCtl(L->Editor, 0, 0, 0, 0, 2, nullptr);
            VrnMdlrHrmtCrvRedraw(FI);
            TarvexMdlrDllPickTarvexObjTypeMask(FI, L->DragMask);
        }
        L->Dragging = 0;
        break;
    case HrmtMotion:
        if (L->Dragging) {
            for (int i = 0; i < 3; i++)
                L->LastPos[i] = P[i];
            // InitPos stays at the press position for the whole drag, so each call passes the
            // total move and not a step. After a press at (1, 1) and motions to (1.5, 1) and (2,
            // 1), the second call goes from (1, 1) to (2, 1).
            UserHCEditMoveCtl(L->Editor, L->InitPos[0], L->InitPos[1], L->LastPos[0], L->LastPos[1], 1, nullptr);
            VrnMdlrHrmtCrvRedraw(FI);
        }
        break;
    default: break;
    }
    return 1;
}

int VrnMdlrHrmtCrvKeyHandler(VrnMdlrKeyEventStruct *)
{
    return 0;
}

void VrnMdlrHrmtCrvEdit(VrnMdlrFuncInfoClass *FI)
{
    if (FI == nullptr)
        return;
    // Code 1 only attaches the local data; everything below relies on it.
    if (FI->CBFunc == 1) {
        if (const VrnMdlrFuncTableStruct *Rec = VrnMdlrDllRecordOf(FI))
            FI->LclData(new VrnMdlrHrmtCrvLclClass(Rec));
        return;
    }
    VrnMdlrHrmtCrvLclClass *L = Local(FI);
    if (L == nullptr)
        return;
    if (VrnMdlrDllFirstCall(FI)) {
        /* Started on an existing object: edit its curve. */
        if (FI->CmdText != nullptr && *FI->CmdText != '\0') {
            IPObjectStruct *Obj = TarvexMdlrDllGetObjByName(FI, FI->CmdText, 2, false);
            if (Obj == nullptr || !IP_IS_CRV_OBJ(Obj)) {
                TarvexMdlrDllStatusPrintf(FI, 0, "Failed to find geometry titled \"%s\".", FI->CmdText);
                return;
            }
            VrnMdlrHrmtCrvLoad(FI, Obj->U.Crvs);
        }
        // New local data can belong to an invocation whose handlers are already in place, so the
        // current handler is compared first to avoid pushing the pair twice.
        if (FI->MouseHandler != reinterpret_cast<void *>(&VrnMdlrHrmtCrvMouseHandler)) {
            TarvexMdlrDllPushMouseEventFunc(FI, VrnMdlrHrmtCrvMouseHandler, 4291, 7, FI);
            TarvexMdlrDllPushKeyEventFunc(FI, VrnMdlrHrmtCrvKeyHandler, FI);
        }
        // The first call is made for the mask it returns; the second at once replaces the value
        // just set by the original mask plus temporary geometry. OrigMask is what OK and Cancel
        // restore.
        L->OrigMask = TarvexMdlrDllPickTarvexObjTypeMask(FI, 0x40000000);
        TarvexMdlrDllPickTarvexObjTypeMask(FI, L->OrigMask | HrmtTempGeom);
    }
    const bool Ends = FI->CBFunc == 6 || FI->CBFunc == 8;
    // Loads when the curve parameter was the one changed or when there is no editor yet. Cancel
    // skips this, since its editor would be discarded at once.
    if (FI->CBFunc != 8 && (FI->IntermediateWidgetMajor == 1 || L->Editor == nullptr)) {
        /* A new curve to edit discards the edits of the one before.       */
        if (!VrnMdlrHrmtCrvLoad(FI, nullptr) && L->Editor == nullptr) {
            if (Ends)
                TarvexMdlrDllPickTarvexObjTypeMask(FI, L->OrigMask);
            return;
        }
    }
    if (L->Editor != nullptr) {
        const std::string Name = VrnMdlrDllParamText(FI, 0);
        L->SetFuncName(Name.c_str());
        ReadParam(FI, 2, L->Tolerance);
        ReadParam(FI, 3, L->Periodic);
        UserHCEditSetPeriodic(L->Editor, L->Periodic != 0);
        // Code 2 refreshes the display only. Codes 6 and 7 both insert the curve, but after 7 the
        // editor stays, so editing can continue.
        if (FI->CBFunc == 2)
            VrnMdlrHrmtCrvRedraw(FI);
        if (FI->CBFunc == 6 || FI->CBFunc == 7)
            VrnMdlrCrvInsertResult(FI, UserHCEditGetCrvRepresentation(L->Editor, false), Name.c_str());
    }
    /* OK and Cancel end the editing, with or without a curve. */
    if (Ends) {
        TarvexMdlrDllPickTarvexObjTypeMask(FI, L->OrigMask);
        UserHCEditDelete(L->Editor);
        // Cleared because the destructor of the local data deletes Editor as well.
        L->Editor = nullptr;
    }
}

namespace {

// The three entries become parameters 1 to 3, after the name. Their order must match the indices 2
// and 3 bound in the constructor and read in the callback.
VrnMdlrFuncTableStruct GlblHrmtCrvs[] = {
    VrnMdlrDllMakeRecord(
        VrnMdlrHrmtCrvIconEdit, "VRN_MDLR_HRMT_CRV_EDIT", "Cubic Hermite Curve Edit", "Cubic Hermite curve editing",
        "Edit an XY planar curve via Hermite cntrls.\n1. Ctrl-left-mouse-click-and-drag to modify a control point or "
        "tangent.\n2. Ctrl-left-click (and drag) on the curve to insert a control point.\n3. Ctrl-Alt-left-click on a "
        "point to delete it.\n4. Ctrl-Shift-left-click on a point to pop up a menu of the point's "
        "continuity.\n\nObject "
        "selection can also be done\nvia a drag-and-drop of objects from the graphics\nwindows: Alt-right-mouse "
        "drag-and-drop operation\n",
        VrnMdlrHrmtCrvEdit, 0x100022, "HrmtCrvEdit",
        {{64, "Curve\nto Edit", "input curve to Hermite edit"},
         {VRN_MDLR_REAL, "Tolerance",
          "Tolerance for cubic Hermite approximation of higher order splines.\nExact for input curve that is cubic or "
          "lower order.\nOnly effective when loading a whole new curve"},
         {VRN_MDLR_CHECK_BOX, "Periodic", "Check to make the curve periodic"}},
        64),
};

} // namespace

// The assembler label fixes the exported symbol name independently of the C++ function name, and
// default visibility keeps it exported.
extern "C" __attribute__((visibility("default"))) bool TarvexDllHrmtCrvsRegister() __asm__("_VrnMdlrDllRegister");
bool TarvexDllHrmtCrvsRegister()
{
    // The count comes from the array's size, so a further record in the table is registered
    // without a change here.
    TarvexMdlrDllRegister(GlblHrmtCrvs, sizeof GlblHrmtCrvs / sizeof GlblHrmtCrvs[0], "Hermite Curve Editing",
                          VrnMdlrHrmtCrvIconEdit, VRN_MDLR_DLL_API_VERSION);
    return true;
}
