/* The multi-resolution surface editor's registration, local data and
 * callback: loading and validating the surface, its rational form, orders
 * and end conditions, the undo list, the display and the commit. */
#include "TarvexDllMRSrfs.h"
#include "TarvexDllMRSrfsIcons.h"

#include <algorithm>
#include <string>

#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

namespace {

// One kind value for both ends of the editor: the input parameter of the record below accepts it,
// and the record declares it as its result.
constexpr VrnMdlrExprType MRSrfResultKind = 128;
// Attribute number under which VrnMdlrMRSrfDisplay hangs a rational point's weight on the drawn
// point.
constexpr int MRSrfWeightAttr = 489;

// The order of the parameter entries fixes their numbers, counted from 1: the surface is 1, the
// two check boxes 2 and 3, then U and V pairs at 4, 6 and 8. The constructor's Bind calls, the
// VrnMdlrDllWriteParam calls and the test on the changed widget use these numbers, so an entry
// moved or inserted here must be followed there.
VrnMdlrFuncTableStruct GlblMRSrfFuncs[] = {
    VrnMdlrDllMakeRecord(
        VrnMdlrMRSrfIconEdit, "VRN_MDLR_MR_SRF_EDIT", "MR Surface Edit", "Multi-resolution surface editing",
        "Edit a surface using multi-resolution control and constraints.\n"
        "Ctrl-left mouse click and drag modifies a control or surface point.\n"
        "(Ctrl-)up/down/left/right arrows change the support region of MR editing.\n"
        "Objects can also be chosen by an Alt-right-mouse drag and drop from the graphics windows.",
        VrnMdlrMRSrfEdit, 0x140022, "MRSrfEdit",
        {{MRSrfResultKind, "Surface\nto Edit", "Input surface to MR edit"},
         {VRN_MDLR_CHECK_BOX, "Ctl. Pt. Edit",
          "Check to edit the control points of the surface\nuncheck to multi-resolution edit the surface"},
         {VRN_MDLR_CHECK_BOX, "Rational", "Check if the surface is rational\nuncheck for a polynomial"},
         {VRN_MDLR_INTEGER, "U Order", "The U order of the surface under editing"},
         {VRN_MDLR_INTEGER, "V Order", "The V order of the surface under editing"},
         {VRN_MDLR_END_COND, "U End Cond.", "U End conditions of the surface under editing"},
         {VRN_MDLR_END_COND, "V End Cond.", "V End conditions of the surface under editing"},
         {VRN_MDLR_INTEGER, "U\nSupport\n(%)",
          "Percent of U multi-resolution edit support -\nportion of surface that can undergo MR editing"},
         {VRN_MDLR_INTEGER, "V\nSupport\n(%)",
          "Percent of V multi-resolution edit support -\nportion of surface that can undergo MR editing"}},
        MRSrfResultKind),
};

/* One direction of a surface record. */
struct SrfDirStruct {
    // Pointers into the surface record, not copies: a write through them changes the surface, and
    // they dangle once that surface is freed.
    int *Length, *Order;
    CagdBType *Periodic;
    CagdRType **KV;
};
// Lets loops treat both directions alike, with d = 0 for U and 1 for V. A fresh call is needed
// whenever the surface has been replaced.
SrfDirStruct DirOf(CagdSrfStruct *S, int d)
{
    return d == 0 ? SrfDirStruct{&S->ULength, &S->UOrder, &S->UPeriodic, &S->UKnotVector}
                  : SrfDirStruct{&S->VLength, &S->VOrder, &S->VPeriodic, &S->VKnotVector};
}

// Knots stored for the direction. Length 8 and order 4 take 12 knots, or 15 when periodic, as
// order - 1 points wrap around.
int KnotCount(const SrfDirStruct &D)
{
    return *D.Length + *D.Order + (*D.Periodic ? *D.Order - 1 : 0);
}

/* Rational, orders and end conditions of the working surface into the    */
/* panel (parameters 3 to 7).                                               */
void ShowSurfaceKind(VrnMdlrFuncInfoClass *FI, VrnMdlrMRSrfLclClass *L)
{
    L->Rational = CAGD_IS_RATIONAL_PT(L->Srf->PType) ? 1 : 0;
    for (int d = 0; d < 2; d++) {
        const SrfDirStruct D = DirOf(L->Srf, d);
        L->Order[d] = *D.Order;
        // The end condition codes are those VrnMdlrMRSrfApplyEndCond takes. The periodic flag is
        // tested first because code 3 comes from the flag, not from the knots.
        L->EndCond[d] = *D.Periodic ? 3 : BspIsKnotUniform(*D.Length + *D.Order, *D.Order, *D.KV);
    }
    VrnMdlrDllWriteParam(FI, 3, &L->Rational);
    for (int d = 0; d < 2; d++) {
        VrnMdlrDllWriteParam(FI, 4 + d, &L->Order[d]);
        VrnMdlrDllWriteParam(FI, 6 + d, &L->EndCond[d]);
    }
}

/* Orders of the panel given to the working surface: one above its length */
/* is refused and lowered to the length.                                   */
void ApplyOrders(VrnMdlrFuncInfoClass *FI, VrnMdlrMRSrfLclClass *L, int EndCond[2])
{
    CagdSrfStruct *S = L->Srf;
    /* Below the panel's range: from a script or a stored string. */
    for (int d = 0; d < 2; d++)
        if (L->Order[d] < 2) {
            // The refused order is replaced by the one the surface has now, so the loops below see
            // no change in this direction.
            TarvexMdlrDllStatusPrintf(FI, 0, "Order (%d) must be at least 2.", L->Order[d]);
            L->Order[d] = *DirOf(S, d).Order;
            VrnMdlrDllWriteParam(FI, 4 + d, &L->Order[d]);
        }
    // A B-spline direction needs at least as many points as its order. A 2 by 2 patch asked for U
    // order 3 is set back to 2 in the panel.
    if (S->ULength < L->Order[0] || S->VLength < L->Order[1]) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Surface new order cannot be larger than curve length.");
        L->Order[0] = std::min(L->Order[0], S->ULength);
        L->Order[1] = std::min(L->Order[1], S->VLength);
        VrnMdlrDllWriteParam(FI, 4, &L->Order[0]);
        VrnMdlrDllWriteParam(FI, 5, &L->Order[1]);
        // Leaves before any knot vector is touched: in this call the surface keeps both its
        // orders, even if the other direction's was valid.
        return;
    }
    for (int d = 0; d < 2; d++) {
        const SrfDirStruct D = DirOf(S, d);
        // An unchanged order must skip the rebuild, or general knots would be lost on each call.
        if (*D.Order == L->Order[d])
            continue;
        *D.Order = L->Order[d];
        // The old array was sized for the old order. The new order is already stored, since
        // KnotCount reads it, and the periodic flag is cleared only afterwards, so the new array
        // is never shorter than the open knot vector written into it.
        VornFree(*D.KV);
        *D.KV = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * KnotCount(D)));
        BspKnotUniformOpen(*D.Length, *D.Order, *D.KV);
        *D.Periodic = false;
        /* A general knot vector cannot keep a new order. */
        if (EndCond[d] == 0)
            EndCond[d] = 1;
    }
}

// Builds the object to commit from a copy or a conversion, so the working surface stays with the
// editor and can be edited further.
IPObjectStruct *Result(const VrnMdlrMRSrfLclClass *L, const std::string &Name)
{
    const CagdSrfStruct *S = L->Srf;
    // Goes back to Bezier only if the input was one and both directions are still a single open
    // span, order equal to length. A 4 by 4 patch of orders 4 and 4 qualifies; with U order
    // lowered to 3 it stays a B-spline. A null conversion falls back to the copy.
    CagdSrfStruct *R = L->WasBezier && BspSrfOpenEnd(S) && S->UOrder == S->ULength && S->VOrder == S->VLength
                           ? CagdCnvrtBsp2BzrSrf(S)
                           : nullptr;
    IPObjectStruct *Obj = IPGenSRFObject(R != nullptr ? R : CagdSrfCopy(S));
    if (!Name.empty())
        Obj->ObjName = VornStrdup(Name.c_str());
    return Obj;
}

// Ends the work on the surface and hands back the pick mask saved by FirstCallSetUp. Srf is set to
// null so that the next call of VrnMdlrMRSrfEdit loads a surface again.
void Release(VrnMdlrFuncInfoClass *FI, VrnMdlrMRSrfLclClass *L)
{
    VrnMdlrMRSrfDecompUpdate(FI);
    CagdSrfFree(L->Srf);
    L->Srf = nullptr;
    TarvexMdlrDllPickTarvexObjTypeMask(FI, L->SavedObjKindPickMask);
}

// The mouse and key handlers get the function record as their user data, as registered in
// FirstCallSetUp; this recovers it and the local data. The result may be null, which callers must
// test.
VrnMdlrMRSrfLclClass *HandlerData(void *Data, VrnMdlrFuncInfoClass **FI)
{
    *FI = static_cast<VrnMdlrFuncInfoClass *>(Data);
    return VrnMdlrDllStoredLclData<VrnMdlrMRSrfLclClass>(*FI);
}

bool FirstCallSetUp(VrnMdlrFuncInfoClass *FI, VrnMdlrMRSrfLclClass *L)
{
    // A command text names the object to edit. An unknown name fails the set-up, and
    // VrnMdlrMRSrfEdit then stops.
    if (FI->CmdText != nullptr && *FI->CmdText != 0) {
        IPObjectStruct *Obj = TarvexMdlrDllGetObjByName(FI, FI->CmdText, 2, false);
        if (Obj == nullptr) {
            TarvexMdlrDllStatusPrintf(FI, 0, "Failed to find geometry titled \"%s\".", FI->CmdText);
            return false;
        }
        // An object of another type, or without a surface, is passed over without failing: the
        // set-up goes on and the surface can still come from parameter 1.
        if (Obj->ObjType == 8 && Obj->U.Srfs != nullptr)
            VrnMdlrMRSrfLoadSurface(FI, Obj->U.Srfs);
    }
    // Makes the surface as loaded the first undo entry; does nothing while there is no surface.
    VrnMdlrMRSrfPushUndo(FI);
    TarvexMdlrDllPushMouseEventFunc(FI, VrnMdlrMRSrfMouseHandler, 0x10C3, 2, FI);
    TarvexMdlrDllPushKeyEventFunc(FI, VrnMdlrMRSrfKeyHandler, FI);
    // The first call is made for the mask it returns, kept for Release. The second at once sets
    // that mask again with the temporary bit added.
    L->SavedObjKindPickMask = TarvexMdlrDllPickTarvexObjTypeMask(FI, 0x40000000);
    TarvexMdlrDllPickTarvexObjTypeMask(FI, L->SavedObjKindPickMask | VRN_MDLR_DLL_PICK_TEMP_BIT);
    for (int i : {4, 5})
        TarvexMdlrDllSetIntInputDomain(FI, 2, VRN_MDLR_DLL_MAX_INT, i, 0);
    // Supports are percentages, turned into fractions of 1 in VrnMdlrMRSrfDisplay.
    for (int i : {8, 9})
        TarvexMdlrDllSetIntInputDomain(FI, 1, 100, i, 0);
    return true;
}

} // namespace

VrnMdlrMRSrfLclClass::VrnMdlrMRSrfLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, SrfParam);
    Bind(2, CtlPtEdit);
    Bind(3, Rational);
    for (int d = 0; d < 2; d++) {
        Bind(4 + d, Order[d]);
        Bind(6 + d, EndCond[d]);
        Bind(8 + d, Support[d]);
    }
}

VrnMdlrMRSrfLclClass::~VrnMdlrMRSrfLclClass()
{
    VrnMdlrMRSrfDecompFree(Kvs);
    CagdSrfFree(Srf);
}

// Takes S, or the surface of parameter 1 when S is null, as the new working surface. The caller
// keeps S, as the editor stores a copy or a conversion. False means nothing was loaded.
bool VrnMdlrMRSrfLoadSurface(VrnMdlrFuncInfoClass *FI, const CagdSrfStruct *S)
{
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrMRSrfLclClass>(FI);
    if (L == nullptr)
        return false;
    CagdSrfStruct *P = nullptr;
    if (S == nullptr && TarvexMdlrDllGetSurfaceParameter(FI, "MRSrfEdit", 1, &P))
        S = P;
    if (S == nullptr)
        return false;
    // Checked before the old working surface is freed, so a refused input leaves it in place.
    if (S->GType != CAGD_SBEZIER_TYPE && S->GType != CAGD_SBSPLINE_TYPE) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Only Bezier or B-spline surfaces.");
        return false;
    }
    CagdSrfFree(L->Srf);
    // Remembered because the working surface is a B-spline from here on; Result needs it to give a
    // Bezier patch back.
    L->WasBezier = S->GType == CAGD_SBEZIER_TYPE;
    L->Srf = L->WasBezier ? CagdCnvrtBzr2BspSrf(S) : CagdSrfCopy(S);
    if (L->WasBezier)
        TarvexMdlrDllStatusPrintf(FI, 0, "Bezier surface converted to a B-spline surface.");
    // The display and drags work in three coordinates. The coercion keeps the surface rational or
    // polynomial, so an E2 patch becomes E3.
    if (CAGD_NUM_OF_PT_COORD(S->PType) < 3) {
        CagdSrfStruct *E3 =
            CagdCoerceSrfTo(L->Srf, CAGD_IS_RATIONAL_PT(S->PType) ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE, false);
        CagdSrfFree(L->Srf);
        L->Srf = E3;
        TarvexMdlrDllStatusPrintf(FI, 0, "Planar surface promoted to a 3-dimensional surface.");
    }
    /* Picked in the panel: the panel shows the picked surface's kind; a   */
    /* run given all its parameters at once keeps the ones it was given.   */
    if (FI->CBFunc == 2)
        ShowSurfaceKind(FI, L);
    return true;
}

// Codes: 0 keeps the knots, 1 makes them uniform open, 2 uniform floating, 3 periodic; another
// value leaves the direction alone. Code 3 frees the surface and puts a new one in *Srf, so
// pointers taken from the old one must not be used after the call.
void VrnMdlrMRSrfApplyEndCond(CagdSrfStruct **Srf, const int EndCond[2])
{
    for (int d = 0; d < 2; d++) {
        // Read again for each direction, since a periodic U has already replaced the surface when
        // V's turn comes.
        CagdSrfStruct *S = *Srf;
        const SrfDirStruct D = DirOf(S, d);
        if (EndCond[d] >= 0 && EndCond[d] <= 2) {
            if (EndCond[d] == 1)
                BspKnotUniformOpen(*D.Length, *D.Order, *D.KV);
            else if (EndCond[d] == 2)
                BspKnotUniformFloat(*D.Length, *D.Order, *D.KV);
            *D.Periodic = false;
            continue;
        }
        if (EndCond[d] != 3)
            continue;
        /* Periodic in d, the other direction as it was. */
        CagdSrfStruct *P = BspPeriodicSrfNew(S->ULength, S->VLength, S->UOrder, S->VOrder, d == 0 ? true : S->UPeriodic,
                                             d == 1 ? true : S->VPeriodic, S->PType);
        if (P == nullptr)
            continue;
        const int n = S->ULength * S->VLength;
        // Slot 0 holds the weights and is copied for rational surfaces only; coordinates start at
        // slot 1.
        for (int c = CAGD_IS_RATIONAL_PT(S->PType) ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(S->PType); c++)
            std::copy(S->Points[c], S->Points[c] + n, P->Points[c]);
        const SrfDirStruct PD = DirOf(P, d), Other = DirOf(S, 1 - d), POther = DirOf(P, 1 - d);
        // The periodic vector is laid out for the wrapped length: length 8 and order 4 give 11,
        // and so 15 knots, which is KnotCount of the new direction.
        BspKnotUniformPeriodic(*PD.Length + *PD.Order - 1, *PD.Order, *PD.KV);
        std::copy(*Other.KV, *Other.KV + KnotCount(Other), *POther.KV);
        P->GType = S->GType;
        P->Attr = AttrCopyAttributes(S->Attr);
        CagdSrfFree(S);
        *Srf = P;
    }
}

void VrnMdlrMRSrfPushUndo(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrMRSrfLclClass>(FI);
    if (L != nullptr && L->Srf != nullptr)
        VrnMdlrDllUndoPush(FI, IPGenSRFObject(CagdSrfCopy(L->Srf)));
}

// Puts the last pushed surface back; with an empty list nothing changes.
void VrnMdlrMRSrfUndo(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrMRSrfLclClass>(FI);
    if (L == nullptr)
        return;
    IPObjectStruct *Obj = VrnMdlrDllUndoPop(FI);
    if (Obj == nullptr)
        return;
    CagdSrfFree(L->Srf);
    L->Srf = CagdSrfCopy(Obj->U.Srfs);
    // The panel must follow the restored surface: VrnMdlrMRSrfEdit goes on to read the parameters
    // and would otherwise apply the undone orders and end conditions again.
    ShowSurfaceKind(FI, L);
    IPFreeObject(Obj);
}

// Redraws from nothing: earlier temporary objects are cleared, then a copy of Srf is added, with
// its control points or the support region according to the edit mode.
void VrnMdlrMRSrfDisplay(VrnMdlrFuncInfoClass *FI, const CagdSrfStruct *Srf)
{
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrMRSrfLclClass>(FI);
    if (L == nullptr || Srf == nullptr)
        return;
    TarvexMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    TarvexMdlrDllAddTempDisplayObject(FI, IPGenSrfObject("MRSrf", CagdSrfCopy(Srf), nullptr), false, 2, 1,
                                      L->CtlPtEdit != 0);
    if (L->CtlPtEdit) {
        const bool Rational = CAGD_IS_RATIONAL_PT(Srf->PType);
        for (int i = 0; i < Srf->ULength * Srf->VLength; i++) {
            CagdRType E3[3];
            CagdCoerceToE3(E3, Srf->Points, i, Srf->PType);
            IPObjectStruct *Pt = IPGenPTObject(E3[0], E3[1], E3[2]);
            // The drawn point has Euclidean coordinates only, so the weight travels as an
            // attribute.
            if (Rational)
                AttrIDSetObjectRealAttrib(Pt, MRSrfWeightAttr, Srf->Points[0][i]);
            if (i == L->SelectedCtlPt)
                TarvexMdlrDllAddTempDisplayObject(FI, Pt, false, 3, 3, true);
            else
                TarvexMdlrDllAddTempDisplayObject(FI, Pt, false, 2, 2, false);
        }
    } else if (L->PointPicked()) {
        if (IPObjectStruct *Region =
                VrnMdlrMRSrfSupportRegion(L->Kvs, Srf, L->Support[0] / 100.0, L->Support[1] / 100.0, L->MouseCrntPos)) {
            Region->ObjName = VornStrdup("MRRegion");
            TarvexMdlrDllAddTempDisplayObject(FI, Region, false, 5, 3, false);
        }
    }
}

int VrnMdlrMRSrfMouseHandler(VrnMdlrMouseEventStruct *E)
{
    VrnMdlrFuncInfoClass *FI;
    VrnMdlrMRSrfLclClass *L = HandlerData(E->Owner, &FI);
    if (L == nullptr)
        return 0;
    return L->CtlPtEdit ? VrnMdlrMRSrfCtlPtMouse(FI, L, E) : VrnMdlrMRSrfMRMouse(FI, L, E);
}

int VrnMdlrMRSrfKeyHandler(VrnMdlrKeyEventStruct *E)
{
    VrnMdlrFuncInfoClass *FI;
    VrnMdlrMRSrfLclClass *L = HandlerData(E->Data, &FI);
    if (L == nullptr)
        return 0;
    return L->CtlPtEdit ? VrnMdlrMRSrfCtlPtKey(FI, L, E) : VrnMdlrMRSrfMRKey(FI, L, E);
}

// Entry point for the events, told apart by CBFunc: 1 creates the local data, 4 undoes, 8 drops
// the edit, 6 and 7 commit. Other than 1 and 8, they run through the same steps: load if needed,
// read the panel, reconcile it with the surface, then display or insert.
void VrnMdlrMRSrfEdit(VrnMdlrFuncInfoClass *FI)
{
    if (FI == nullptr)
        return;
    if (FI->CBFunc == 1) {
        VrnMdlrDllBegin<VrnMdlrMRSrfLclClass>(FI);
        return;
    }
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrMRSrfLclClass>(FI);
    if (L == nullptr)
        return;
    if (FI->CBFunc == 4)
        VrnMdlrMRSrfUndo(FI);
    if (VrnMdlrDllFirstCall(FI) && !FirstCallSetUp(FI, L))
        return;
    if (FI->CBFunc == 8) {
        Release(FI, L);
        // -1 matches no point index, so no control point is drawn as selected in the next edit.
        L->SelectedCtlPt = -1;
        L->MouseCrntPos[0] = L->MouseCrntPos[1] = -VRN_MDLR_DLL_INFINITY;
        return;
    }
    const int Changed = FI->IntermediateWidgetMajor;
    /* A changed surface parameter, or a run given its surface without a  */
    /* panel.                                                               */
    if ((Changed == 1 || L->Srf == nullptr) && !VrnMdlrMRSrfLoadSurface(FI, nullptr))
        return;
    if (L->Srf == nullptr || VrnMdlrDllReadParams<VrnMdlrMRSrfLclClass>(FI) == nullptr)
        return;
    // Comes before the test on the Rational box: a rational surface is moved to control point mode
    // here, so the later test refuses only a polynomial one about to be made rational.
    if (CAGD_IS_RATIONAL_PT(L->Srf->PType) && !L->CtlPtEdit) {
        TarvexMdlrDllStatusPrintf(FI, 0, "MR editing is not supported for rational surfaces.");
        L->CtlPtEdit = 1;
        VrnMdlrDllWriteParam(FI, 2, &L->CtlPtEdit);
    }
    // Saved before the steps below alter the surface, so an undo returns to the state before the
    // panel change.
    if (Changed >= 2 && Changed <= 7 && FI->CBFunc == 2)
        VrnMdlrMRSrfPushUndo(FI);
    if (L->Rational && !L->CtlPtEdit) {
        TarvexMdlrDllStatusPrintf(FI, 0,
                                  "MR editing is supported for polynomial surfaces only.  Switch to \"Ctl. Pt. "
                                  "Edit\" mode.");
        L->Rational = 0;
        VrnMdlrDllWriteParam(FI, 3, &L->Rational);
    }
    if (L->Rational != (CAGD_IS_RATIONAL_PT(L->Srf->PType) ? 1 : 0)) {
        // Point types come in pairs from 1100, the even one polynomial and the odd one rational.
        // 1104 with the box checked gives 1100 + 2 * 2 + 1 = 1105, and 1105 unchecked gives 1104.
        const auto T = static_cast<CagdPointType>(1100 + 2 * ((L->Srf->PType - 1100) / 2) + (L->Rational ? 1 : 0));
        CagdSrfStruct *C = CagdCoerceSrfTo(L->Srf, T, false);
        CagdSrfFree(L->Srf);
        L->Srf = C;
    }
    // A local copy, as ApplyOrders may turn 0 into 1 for this call. The panel's 0 stays, and later
    // calls then keep the new open knots.
    int EndCond[2] = {L->EndCond[0], L->EndCond[1]};
    ApplyOrders(FI, L, EndCond);
    VrnMdlrMRSrfApplyEndCond(&L->Srf, EndCond);
    // After orders and end conditions, because the decomposition depends on the knot vectors they
    // set.
    if (!L->CtlPtEdit)
        VrnMdlrMRSrfDecompUpdate(FI);
    if (FI->CBFunc == 2 || FI->CBFunc == 4)
        VrnMdlrMRSrfDisplay(FI, L->Srf);
    if (FI->CBFunc == 6 || FI->CBFunc == 7)
        TarvexMdlrDllInsertModelingFuncObj(FI, Result(L, VrnMdlrDllParamText(FI, 0)), false, false, 2, true, true);
    // 6 commits and ends the edit; 7 commits and keeps the working surface.
    if (FI->CBFunc == 6)
        Release(FI, L);
}

// The label gives the exported symbol exactly this name in place of the function's own, and it
// must stand on a declaration ahead of the definition.
extern "C" __attribute__((visibility("default"))) bool TarvexDllMRSrfsRegister() __asm__("_VrnMdlrDllRegister");
bool TarvexDllMRSrfsRegister()
{
    TarvexMdlrDllRegister(GlblMRSrfFuncs, sizeof GlblMRSrfFuncs / sizeof GlblMRSrfFuncs[0],
                          "Multiresolution Surface Editing", VrnMdlrMRSrfIconEdit, VRN_MDLR_DLL_API_VERSION);
    return true;
}
