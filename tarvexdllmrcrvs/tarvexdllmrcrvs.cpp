/* The multi-resolution curve editor's registration, local data and
 * callback: loading and validating the curve, its rational form, order and
 * end conditions, the undo list, the display and the commit. */
#include "TarvexDllMRCrvs.h"
#include "TarvexDllMRCrvsIcons.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/symb_lib.h"

namespace {

// Used both as the kind of the first parameter and as the kind of the function's result: a curve
// goes in and a curve comes out.
constexpr VrnMdlrExprType MRCrvResultKind = 64;
constexpr int CrvObjType = 7;
/* A point drawn with a circle of its weight. */
constexpr int WeightAttr = 489;

// The place of an entry in the parameter list is its number everywhere else: the curve is 1, "Ctl.
// Pt. Edit" 2, up to "Support (%)" 6, while 0 is the object's name. The Bind calls, the
// VrnMdlrDllWriteParam calls and the tests on Changed use these numbers, so a new or moved entry
// must be followed in all of them.
VrnMdlrFuncTableStruct GlblMRCrvFuncs[] = {
    VrnMdlrDllMakeRecord(VrnMdlrMRCrvIconEdit, "VRN_MDLR_MR_CRV_EDIT", "MR Curve Edit",
                         "Multi-resolution curve editing",
                         "Edit a curve using multi-resolution control and constraints.\n"
                         "Ctrl-left click and drag modifies a control or curve point.\n"
                         "D deletes, A adds after and B adds before the selected control point.\n"
                         "(Ctrl-)up/down arrows change the support region of MR editing.\n"
                         "Objects can also be chosen by an Alt-right-mouse drag and drop from the views.",
                         VrnMdlrMRCrvEdit, 0x140022, "MRCrvEdit",
                         {{MRCrvResultKind, "Curve\nto Edit", "The input curve to edit"},
                          {VRN_MDLR_CHECK_BOX, "Ctl. Pt. Edit",
                           "Check to edit the control points of the curve\nuncheck to multi-resolution edit the curve"},
                          {VRN_MDLR_CHECK_BOX, "Rational", "Check if the curve is rational\nuncheck for a polynomial"},
                          {VRN_MDLR_INTEGER, "Order", "The order of the curve under editing"},
                          {VRN_MDLR_END_COND, "End Cond.", "End conditions of the curve under editing"},
                          {VRN_MDLR_INTEGER, "Support (%)",
                           "Percent of multi-resolution edit support -\nportion of curve that can undergo MR editing"}},
                         MRCrvResultKind),
};

/* A curve object of a copy of Crv, named Name when it has one. */
IPObjectStruct *NamedCrvObj(const CagdCrvStruct *Crv, const char *Name)
{
    // The object gets its own copy, so the caller keeps ownership of Crv and may go on changing or
    // freeing it.
    IPObjectStruct *Obj = IPGenCRVObject(CagdCrvCopy(Crv));
    if (Name != nullptr && *Name != '\0')
        Obj->ObjName = VornStrdup(Name);
    return Obj;
}

/* The on-surface attributes of Obj read into L: the surface named by   */
/* attribute 348 (its quoted name) and a copy of the curve of 597; any   */
/* other case ends on-surface editing.                                    */
void ReadSurfaceAttrs(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L, const IPObjectStruct *Obj)
{
    // Dropped before the checks, so that each early return below leaves OnSurface() false and no
    // data of a former surface behind.
    L->DropSurface();
    const IPObjectStruct *UV = AttrIDGetObjectObjAttrib(Obj, VRN_MDLR_MR_CRV_UV_ATTR);
    const char *Quoted = AttrIDGetObjectStrAttrib(Obj, VRN_MDLR_MR_CRV_SRF_ATTR);
    if (UV == nullptr || Quoted == nullptr || UV->ObjType != CrvObjType || UV->U.Crvs == nullptr || *Quoted == 0)
        return;
    /* The name runs from the second character to the next quote, at most */
    /* 256 characters.                                                     */
    const char *End = std::strchr(Quoted + 1, '"');
    // For the attribute "Srf1" with its quotes, End is at offset 5 and n is 5 - 0 - 1 = 4. Without
    // a closing quote the rest of the string is the name. The test for an empty string above keeps
    // Quoted + 1 inside the string.
    const size_t n = std::min<size_t>(End != nullptr ? End - Quoted - 1 : std::strlen(Quoted + 1), 256);
    const std::string Name(Quoted + 1, n);
    IPObjectStruct *SrfObj = Name.empty() ? nullptr : TarvexMdlrDllGetObjByName(FI, Name.c_str(), 2, false);
    if (SrfObj == nullptr || SrfObj->ObjType != 8 || SrfObj->U.Srfs == nullptr)
        return;
    // Set only once both the curve and the surface are found, so the three fields change together.
    // SrfName and UVCrv are owned copies; Srf is borrowed from the scene object and must not be
    // freed here.
    L->SrfName = VornStrdup(Name.c_str());
    L->Srf = SrfObj->U.Srfs;
    L->UVCrv = CagdCrvCopy(UV->U.Crvs);
}

void WriteSurfaceAttrs(const VrnMdlrMRCrvLclClass *L, IPObjectStruct *Obj)
{
    // Writes the same two attributes, in the same quoted form, that ReadSurfaceAttrs reads. That
    // lets an undo state or a committed curve be loaded again as a curve on its surface.
    if (!L->OnSurface())
        return;
    AttrIDSetObjectObjAttrib(Obj, VRN_MDLR_MR_CRV_UV_ATTR, IPGenCRVObject(CagdCrvCopy(L->UVCrv)), false);
    const std::string Quoted = std::string("\"") + L->SrfName + "\"";
    AttrIDSetObjectStrAttrib(Obj, VRN_MDLR_MR_CRV_SRF_ATTR, Quoted.c_str());
}

/* Rational, order and end condition of the loaded Crv into the panel. */
void ShowCurveKind(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L)
{
    const CagdCrvStruct *C = L->Crv;
    L->Order = C->Order;
    L->Rational = CAGD_IS_RATIONAL_PT(C->PType) ? 1 : 0;
    // Periodic is tested first; for other curves the result of the knot test is taken directly as
    // the panel's end condition code.
    L->EndCond = C->Periodic ? 3 : BspIsKnotUniform(C->Length + C->Order, C->Order, C->KnotVector);
    VrnMdlrDllWriteParam(FI, 3, &L->Rational);
    VrnMdlrDllWriteParam(FI, 4, &L->Order);
    VrnMdlrDllWriteParam(FI, 5, &L->EndCond);
}

/* The curve of Obj loaded as the curve under edit; false when Obj holds  */
/* no Bezier or B-spline curve.                                            */
bool LoadCurve(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L, const IPObjectStruct *Obj)
{
    // The checks come before anything is freed, so a refused object leaves the curve under edit
    // and its surface data as they were.
    if (Obj == nullptr || Obj->ObjType != CrvObjType || Obj->U.Crvs == nullptr)
        return false;
    const CagdCrvStruct *C = Obj->U.Crvs;
    if (C->GType != CAGD_CBEZIER_TYPE && C->GType != CAGD_CBSPLINE_TYPE) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Only Bezier or B-spline curves.");
        return false;
    }
    CagdCrvFree(L->Crv);
    L->WasBezier = C->GType == CAGD_CBEZIER_TYPE;
    // The editor works on a knot vector, so a Bezier curve is held as a B-spline. WasBezier
    // remembers the origin for Commit, which may turn it back.
    L->Crv = L->WasBezier ? CagdCnvrtBzr2BspCrv(C) : CagdCrvCopy(C);
    if (L->WasBezier)
        TarvexMdlrDllStatusPrintf(FI, 0, "Bezier curve converted to a B-spline curve.");
    // Clears only the attributes on the copied curve. The on-surface attributes sit on Obj and are
    // read from there below.
    AttrFreeAttributes(&L->Crv->Attr);
    /* Picked in the panel: the panel shows the picked curve's kind; a run */
    /* given all its parameters at once keeps the ones it was given.       */
    if (FI->CBFunc == 2)
        ShowCurveKind(FI, L);
    ReadSurfaceAttrs(FI, L, Obj);
    return true;
}

/* The pick mask of the mode: surfaces left out on one, else the          */
/* temporary geometry (the control points) pickable.                       */
void SetModePickMask(VrnMdlrFuncInfoClass *FI, const VrnMdlrMRCrvLclClass *L)
{
    // Derived from the saved mask, not from the current one, so repeated calls do not pile up bits
    // and CleanUp can restore the original.
    TarvexMdlrDllPickTarvexObjTypeMask(FI, L->OnSurface() ? L->SavedPickMask & ~VRN_MDLR_DLL_PICK_SRF_BIT
                                                          : L->SavedPickMask | VRN_MDLR_DLL_PICK_TEMP_BIT);
}

/* The coordinates' type of Crv made rational or not as the panel says.  */
void ApplyRational(VrnMdlrMRCrvLclClass *L)
{
    if (L->Rational == (CAGD_IS_RATIONAL_PT(L->Crv->PType) ? 1 : 0))
        return;
    const auto Type = [&](CagdPointType T) {
        // Counted from 1100, even types are polynomial and odd ones rational. The mask clears the
        // rational bit and the last term sets the wanted one: 1105 made polynomial gives (5 & ~1)
        // + 1100 = 1104, and 1104 made rational gives 1105.
        return static_cast<CagdPointType>((((T - 1100) & ~1) + 1100) + (L->Rational ? 1 : 0));
    };
    CagdCrvStruct *C = CagdCoerceCrvTo(L->Crv, Type(L->Crv->PType), false);
    CagdCrvFree(L->Crv);
    L->Crv = C;
    // The parameter-space curve follows the same choice, since on a surface Crv is rebuilt from it
    // later in the callback.
    if (L->UVCrv != nullptr) {
        CagdCrvStruct *U = CagdCoerceCrvTo(L->UVCrv, Type(L->UVCrv->PType), false);
        CagdCrvFree(L->UVCrv);
        L->UVCrv = U;
    }
}

/* Crv of the panel's order, the same control points; an order above the */
/* length is refused and set back to the length.                          */
void ApplyOrder(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L, int *EndCond)
{
    CagdCrvStruct *C = L->Crv;
    if (L->Order == C->Order)
        return;
    /* Below the panel's range: from a script or a stored string. */
    if (L->Order < 2) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Order (%d) must be at least 2.", L->Order);
        L->Order = C->Order;
        VrnMdlrDllWriteParam(FI, 4, &L->Order);
        return;
    }
    if (C->Length < L->Order) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Curve new order cannot be larger than curve length.");
        L->Order = C->Length;
        VrnMdlrDllWriteParam(FI, 4, &L->Order);
        return;
    }
    /* Room for the knots of the new order; step 12 fills them.           */
    VornFree(C->KnotVector);
    // The new order is stored first because the allocation below is sized by it: 7 points of order
    // 3 need 10 knots, and a periodic curve gets Order - 1 more.
    C->Order = L->Order;
    C->KnotVector = static_cast<CagdRType *>(
        VornMalloc(sizeof(CagdRType) * (C->Length + C->Order + (C->Periodic ? C->Order - 1 : 0))));
    // Fills the new array at once, so the curve has valid knots before the caller applies the end
    // condition.
    BspKnotUniformOpen(C->Length, C->Order, C->KnotVector);
    C->Periodic = false;
    /* A general knot vector cannot keep another order. */
    if (*EndCond == 0)
        *EndCond = 1;
}

/* Crv rebuilt from the parameter-space curve on the surface. */
void Recompose(VrnMdlrMRCrvLclClass *L)
{
    // The composition is given an open form of a periodic curve. UVCrv itself stays periodic, and
    // Open is only a temporary.
    CagdCrvStruct *Open = L->UVCrv->Periodic ? CagdCnvrtBsp2OpenCrv(L->UVCrv) : nullptr;
    CagdCrvStruct *C = SymbComposeSrfCrv(L->Srf, Open != nullptr ? Open : L->UVCrv);
    CagdCrvFree(Open);
    // When the composition fails, the previous Crv stays in place, so the callers still have a
    // curve to show.
    if (C == nullptr)
        return;
    CagdCrvFree(L->Crv);
    L->Crv = C;
}

void Display(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L, const char *Name)
{
    TarvexMdlrDllInsertModelingFuncObj(FI, NamedCrvObj(L->Crv, Name), false, false, 2, true, true);
    if (L->CtlPtEdit) {
        TarvexMdlrDllAddTempDisplayObject(FI, IPGenCRVObject(CagdCrvCopy(L->Crv)), false, 2, 1, true);
        // A curve of its own in either case, freed below. On a surface it is polynomial, so
        // weights are attached only when editing off a surface.
        CagdCrvStruct *P = VrnMdlrMRCrvCtlPolygon(L);
        const bool Rational = CAGD_IS_RATIONAL_PT(P->PType);
        for (int i = 0; i < P->Length; i++) {
            CagdRType E3[3];
            CagdCoerceToE3(E3, P->Points, i, P->PType);
            IPObjectStruct *Pt = IPGenPTObject(E3[0], E3[1], E3[2]);
            // For a rational curve Points[0] holds the weights, and the coordinates start at
            // Points[1].
            if (Rational)
                AttrIDSetObjectRealAttrib(Pt, WeightAttr, P->Points[0][i]);
            // The selected point gets other display arguments than the rest, so it stands out.
            if (i == L->SelectedCtlPt)
                TarvexMdlrDllAddTempDisplayObject(FI, Pt, false, 3, 3, true);
            else
                TarvexMdlrDllAddTempDisplayObject(FI, Pt, false, 2, 2, false);
        }
        CagdCrvFree(P);
    } else if (L->PickedParam > -VRN_MDLR_DLL_INFINITY && L->Decomp != nullptr) {
        // Shown only after a point has been picked, as PickedParam starts at minus infinity. The
        // panel's percentage becomes a fraction: 50 gives 0.5.
        if (IPObjectStruct *Region =
                VrnMdlrMRCrvSupportRegion(L->Decomp, L->EditedCrv(), L->Support / 100.0, L->PickedParam)) {
            Region->ObjName = VornStrdup("MRRegion");
            TarvexMdlrDllAddTempDisplayObject(FI, Region, false, 5, 3, false);
        }
    }
}

void Commit(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L, const char *Name)
{
    // Goes back to a Bezier curve only if it was loaded as one and still has that shape: open ends
    // and as many points as its order. A cubic with 4 points qualifies; after a fifth is added it
    // is committed as a B-spline.
    CagdCrvStruct *Bzr = L->WasBezier && BspCrvOpenEnd(L->Crv) && L->Crv->Order == L->Crv->Length
                             ? CagdCnvrtBsp2BzrCrv(L->Crv)
                             : nullptr;
    // The object holds a copy, so Bzr can be freed and L->Crv stays usable when editing goes on
    // after the commit.
    IPObjectStruct *Obj = NamedCrvObj(Bzr != nullptr ? Bzr : L->Crv, Name);
    CagdCrvFree(Bzr);
    WriteSurfaceAttrs(L, Obj);
    TarvexMdlrDllInsertModelingFuncObj(FI, Obj, false, false, 2, true, true);
}

void CleanUp(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L)
{
    // Pointers are reset as they are freed because the destructor frees the same fields later, and
    // a null Crv is what makes the callback load a curve again.
    VrnMdlrMRCrvDecompFree(L->Decomp);
    L->Decomp = nullptr;
    L->MRDragging = 0;
    CagdCrvFree(L->Crv);
    L->Crv = nullptr;
    L->DropSurface();
    L->PickedParam = -VRN_MDLR_DLL_INFINITY;
    L->SelectedCtlPt = -1;
    TarvexMdlrDllPickTarvexObjTypeMask(FI, L->SavedPickMask);
}

/* The first call's set-up: the object under edit, the first undo state, */
/* the handlers, the pick mask and the ranges. False when the object     */
/* under edit is gone.                                                     */
bool FirstCallSetUp(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L)
{
    // A name given here preselects the curve. If the object exists but holds no suitable curve,
    // Crv stays null, the undo push below does nothing, and the callback then tries parameter 1.
    if (FI->CmdText != nullptr && *FI->CmdText != 0) {
        IPObjectStruct *Obj = TarvexMdlrDllGetObjByName(FI, FI->CmdText, 2, false);
        if (Obj == nullptr) {
            TarvexMdlrDllStatusPrintf(FI, 0, "Failed to find geometry titled \"%s\".", FI->CmdText);
            return false;
        }
        LoadCurve(FI, L, Obj);
    }
    VrnMdlrMRCrvPushUndo(FI);
    // FI is handed over as the handlers' context; HandlerData casts it back to reach the local
    // data.
    TarvexMdlrDllPushMouseEventFunc(FI, VrnMdlrMRCrvMouseHandler, 0x10C3, 2, FI);
    TarvexMdlrDllPushKeyEventFunc(FI, VrnMdlrMRCrvKeyHandler, FI);
    // The call returns the mask in force before, which is kept for SetModePickMask to build on and
    // for CleanUp to restore.
    L->SavedPickMask = TarvexMdlrDllPickTarvexObjTypeMask(FI, 0x40000000);
    // The panel accepts orders from 2 up and a support of 1 to 100 percent. Values that do not
    // come through the panel are not held to this, hence the test in ApplyOrder.
    TarvexMdlrDllSetIntInputDomain(FI, 2, VRN_MDLR_DLL_MAX_INT, 4, 0);
    TarvexMdlrDllSetIntInputDomain(FI, 1, 100, 6, 0);
    return true;
}

/* The local data of the handlers' context; NULL without. */
VrnMdlrMRCrvLclClass *HandlerData(void *Data, VrnMdlrFuncInfoClass **FI)
{
    *FI = static_cast<VrnMdlrFuncInfoClass *>(Data);
    return VrnMdlrDllStoredLclData<VrnMdlrMRCrvLclClass>(*FI);
}

} // namespace

VrnMdlrMRCrvLclClass::VrnMdlrMRCrvLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrDllLclDataClass(Rec)
{
    // The numbers must match the order of the parameter list in GlblMRCrvFuncs.
    BindGeom(1, CrvParam);
    Bind(2, CtlPtEdit);
    Bind(3, Rational);
    Bind(4, Order);
    Bind(5, EndCond);
    Bind(6, Support);
}

VrnMdlrMRCrvLclClass::~VrnMdlrMRCrvLclClass()
{
    // Frees what the object owns. It also works after CleanUp, which has left these pointers null.
    VrnMdlrMRCrvDecompFree(Decomp);
    CagdCrvFree(Crv);
    DropSurface();
}

void VrnMdlrMRCrvLclClass::DropSurface()
{
    // Srf is only forgotten, since it belongs to the scene. With the pointers cleared the call can
    // be repeated without harm.
    CagdCrvFree(UVCrv);
    UVCrv = nullptr;
    VornFree(SrfName);
    SrfName = nullptr;
    Srf = nullptr;
}

void VrnMdlrMRCrvApplyEndCond(int EndCond, CagdCrvStruct **Crv)
{
    CagdCrvStruct *C = *Crv;
    if (EndCond == 0 || EndCond == 1 || EndCond == 2) {
        /* A periodic curve's points stay; its wrapped knots go. */
        if (EndCond == 1)
            BspKnotUniformOpen(C->Length, C->Order, C->KnotVector);
        else if (EndCond == 2)
            BspKnotUniformFloat(C->Length, C->Order, C->KnotVector);
        C->Periodic = false;
        return;
    }
    if (EndCond != 3)
        return;
    // The domain is read before the curve is replaced and given to the new one, so the parameter
    // range stays the same across the change.
    CagdRType TMin, TMax;
    CagdCrvDomain(C, &TMin, &TMax);
    CagdCrvStruct *P = BspPeriodicCrvNew(C->Length, C->Order, true, C->PType);
    if (P == nullptr)
        return;
    // Index 0 holds the weights and exists only for rational types, so a polynomial curve starts
    // at 1.
    for (int c = CAGD_IS_RATIONAL_PT(C->PType) ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(C->PType); c++)
        std::copy(C->Points[c], C->Points[c] + C->Length, P->Points[c]);
    // The count includes the Order - 1 wrapped points: 6 points of order 4 count as 9, which makes
    // 9 + 4 = 13 knots.
    BspKnotUniformPeriodic(C->Length + C->Order - 1, C->Order, P->KnotVector);
    CagdCrvSetDomain(P, TMin, TMax);
    P->Attr = AttrCopyAttributes(C->Attr);
    // The old curve is gone from here on, so a caller must use *Crv again and not a pointer kept
    // from before. If the allocation above failed, C is left untouched.
    CagdCrvFree(C);
    *Crv = P;
}

CagdCrvStruct *VrnMdlrMRCrvCtlPolygon(const VrnMdlrMRCrvLclClass *L)
{
    if (!L->OnSurface())
        return CagdCrvCopy(L->Crv);
    const CagdCrvStruct *U = L->UVCrv;
    // A B-spline needs at least as many points as its order, so the order is capped by the length.
    // The knots only make P a valid curve; the callers want its points.
    CagdCrvStruct *P = BspCrvNew(U->Length, std::min(U->Order, U->Length), CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(P->Length, P->Order, P->KnotVector);
    for (int i = 0; i < U->Length; i++) {
        CagdRType UV[2], R[CAGD_MAX_PT_SIZE], E3[3];
        // Each control point is taken as a (u, v) pair and the surface is evaluated there, giving
        // the place in space where the point is drawn.
        CagdCoerceToE2(UV, U->Points, i, U->PType);
        CagdSrfEvalToData(L->Srf, UV[0], UV[1], R);
        // The index -1 says that R is one evaluated point and not a set of coordinate arrays.
        CagdCoerceToE3(E3, R, -1, L->Srf->PType);
        for (int c = 0; c < 3; c++)
            P->Points[c + 1][i] = E3[c];
    }
    return P;
}

void VrnMdlrMRCrvPushUndo(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrMRCrvLclClass>(FI);
    if (L == nullptr || L->Crv == nullptr)
        return;
    // The state is a copy of the curve together with its surface attributes, so an undo brings
    // back both. The object is handed to the undo list and not freed here.
    IPObjectStruct *Obj = IPGenCRVObject(CagdCrvCopy(L->Crv));
    WriteSurfaceAttrs(L, Obj);
    VrnMdlrDllUndoPush(FI, Obj);
}

void VrnMdlrMRCrvUndo(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrMRCrvLclClass>(FI);
    if (L == nullptr)
        return;
    IPObjectStruct *Obj = VrnMdlrDllUndoPop(FI);
    if (Obj == nullptr)
        return;
    CagdCrvFree(L->Crv);
    // Copied because the popped object is freed at the end. The surface is looked up by name
    // again, and if it is no longer found the restored curve is edited as a free one.
    L->Crv = CagdCrvCopy(Obj->U.Crvs);
    ReadSurfaceAttrs(FI, L, Obj);
    // The panel must show the restored kind: the callback reads the parameters right after an undo
    // and would otherwise apply the newer order, rational form and end condition to the old curve.
    ShowCurveKind(FI, L);
    IPFreeObject(Obj);
}

int VrnMdlrMRCrvMouseHandler(VrnMdlrMouseEventStruct *E)
{
    VrnMdlrFuncInfoClass *FI;
    VrnMdlrMRCrvLclClass *L = HandlerData(E->Owner, &FI);
    if (L == nullptr)
        return 0;
    // The mode is looked up at each event, so switching it in the panel redirects the next event
    // without registering other handlers.
    return L->CtlPtEdit ? VrnMdlrMRCrvCtlPtMouse(FI, L, E) : VrnMdlrMRCrvMRMouse(FI, L, E);
}

int VrnMdlrMRCrvKeyHandler(VrnMdlrKeyEventStruct *E)
{
    VrnMdlrFuncInfoClass *FI;
    VrnMdlrMRCrvLclClass *L = HandlerData(E->Data, &FI);
    if (L == nullptr)
        return 0;
    return L->CtlPtEdit ? VrnMdlrMRCrvCtlPtKey(FI, L, E) : VrnMdlrMRCrvMRKey(FI, L, E);
}

void VrnMdlrMRCrvEdit(VrnMdlrFuncInfoClass *FI)
{
    if (FI == nullptr)
        return;
    // Call 1 only creates the local data that the later calls fetch. Of those, 2 is a panel
    // change, 4 undo, 6 commit and finish, 7 commit and go on, and 8 finish without a commit.
    if (FI->CBFunc == 1) {
        VrnMdlrDllBegin<VrnMdlrMRCrvLclClass>(FI);
        return;
    }
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrMRCrvLclClass>(FI);
    if (L == nullptr)
        return;
    const int Changed = FI->IntermediateWidgetMajor;
    bool First = false;
    if (FI->CBFunc == 4)
        VrnMdlrMRCrvUndo(FI);
    else if ((First = VrnMdlrDllFirstCall(FI)) && !FirstCallSetUp(FI, L))
        return;
    if (First || Changed == 2)
        SetModePickMask(FI, L);
    // Comes after the first-call set-up, so the saved pick mask is known, and after
    // SetModePickMask, so the restored mask is the last one set.
    if (FI->CBFunc == 8) {
        CleanUp(FI, L);
        return;
    }
    /* A changed curve parameter, or a run given its curve without a panel. */
    if ((Changed == 1 && FI->CBFunc == 2) || L->Crv == nullptr) {
        IPObjectStruct *Obj = nullptr;
        TarvexMdlrDllGetInputParameter(FI, 1, &Obj, 0);
        if (!LoadCurve(FI, L, Obj))
            return;
        // Records the freshly loaded curve, giving undo a state from before the first edit.
        VrnMdlrMRCrvPushUndo(FI);
        SetModePickMask(FI, L);
    }
    if (L->Crv == nullptr)
        return;
    // Read after the loading, so that the kind ShowCurveKind has just written to the panel is what
    // comes back, not the values of the previous curve.
    if (VrnMdlrDllReadParams<VrnMdlrMRCrvLclClass>(FI) == nullptr)
        return;
    if (!L->CtlPtEdit) {
        // Multi-resolution editing needs a polynomial curve of order 3 or more. Otherwise the
        // reason is printed and the mode switched to control points, in the panel too: order 2,
        // for example, ends up there.
        const char *Refusal = CAGD_IS_RATIONAL_PT(L->Crv->PType) ? "MR editing is not supported for rational curves."
                              : L->Order < 3 ? "MR editing is supported for quadratic curves and above only."
                                             : nullptr;
        if (Refusal != nullptr) {
            TarvexMdlrDllStatusPrintf(FI, 0, "%s", Refusal);
            L->CtlPtEdit = 1;
            VrnMdlrDllWriteParam(FI, 2, &L->CtlPtEdit);
        }
    }
    TarvexMdlrDllEnableInputParameter(FI, L->CtlPtEdit != 0, 3, -1);
    TarvexMdlrDllEnableInputParameter(FI, L->CtlPtEdit == 0, 6, -1);
    // Pushed before the new settings are applied, so the undo state is the curve as it was. The
    // support, parameter 6, does not change the curve and needs no state.
    if (Changed >= 2 && Changed <= 5 && FI->CBFunc == 2)
        VrnMdlrMRCrvPushUndo(FI);
    // The order matters: the end condition comes last because it fills the knots for the length
    // and order set before it.
    ApplyRational(L);
    // A local copy, because ApplyOrder may turn 0 into 1 for this run while the panel's choice
    // stays as it is.
    int EndCond = L->EndCond;
    ApplyOrder(FI, L, &EndCond);
    if (L->OnSurface()) {
        // On a surface the end condition goes to the parameter-space curve, and Crv is then
        // rebuilt from it, which keeps it on the surface.
        VrnMdlrMRCrvApplyEndCond(EndCond, &L->UVCrv);
        Recompose(L);
    } else
        VrnMdlrMRCrvApplyEndCond(EndCond, &L->Crv);
    // Done after the knots are final, since the levels are built from them, and before Display,
    // which uses them for the support region.
    if (!L->CtlPtEdit)
        VrnMdlrMRCrvDecompUpdate(L);
    const std::string Name = VrnMdlrDllParamText(FI, 0);
    if (FI->CBFunc == 2 || FI->CBFunc == 4)
        Display(FI, L, Name.c_str());
    if (FI->CBFunc == 6 || FI->CBFunc == 7)
        Commit(FI, L, Name.c_str());
    // Only after the commit, which still needs Crv, WasBezier and the surface data. Call 7 skips
    // this and keeps the editing state.
    if (FI->CBFunc == 6)
        CleanUp(FI, L);
}

// The asm label fixes the exported symbol's name whatever the function is called in C++, and the
// visibility attribute keeps it exported in a build that hides symbols by default.
extern "C" __attribute__((visibility("default"))) bool TarvexDllMRCrvsRegister() __asm__("_VrnMdlrDllRegister");
bool TarvexDllMRCrvsRegister()
{
    // The count is taken from the table, so a function added there is registered without a change
    // here.
    TarvexMdlrDllRegister(GlblMRCrvFuncs, sizeof GlblMRCrvFuncs / sizeof GlblMRCrvFuncs[0],
                          "Multiresolution Curve Editing", VrnMdlrMRCrvIconEdit, VRN_MDLR_DLL_API_VERSION);
    return true;
}
