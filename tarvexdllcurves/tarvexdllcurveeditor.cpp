/* The curve editors: one control point replaced, or the whole curve
 * (order, end conditions, knots and control points) in the panel. */
#include "TarvexDllCurves.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"

VrnMdlrCrvEditPtLclClass::VrnMdlrCrvEditPtLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrCrvEditLclClass(Rec)
{
    Bind(2, Index);
    /* The host writes x, y and z after the weight's place. */
    Bind(3, NewPt.Coords[1]);
}

void VrnMdlrCrvEditPt(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrCrvEditParams<VrnMdlrCrvEditPtLclClass>(FI);
    if (L == nullptr)
        return;
    const CagdCrvStruct *Crv = L->Crv.Geom;
    /* The range follows the curve chosen now. */
    TarvexMdlrDllSetIntInputDomain(FI, 0, Crv->Length - 1, 2, 0);
    if (L->Index < 0 || L->Index >= Crv->Length) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Index of control point out of range.");
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    /* The point has the coordinates its values need. */
    const CagdRType *xyz = L->NewPt.Coords + 1;
    L->NewPt.PtType = xyz[2] != 0.0 ? CAGD_PT_E3_TYPE : xyz[1] != 0.0 ? CAGD_PT_E2_TYPE : CAGD_PT_E1_TYPE;
    CagdCtlPtStruct Pt{};
    Pt.PtType = Crv->PType;
    CagdCoercePointTo(Pt.Coords, Crv->PType, L->NewPt.Coords, -1, L->NewPt.PtType);
    VrnMdlrCrvInsertResult(FI, CagdEditSingleCrvPt(Crv, &Pt, L->Index, true), L->ResultName());
}

VrnMdlrCrvEditCrvLclClass::VrnMdlrCrvEditCrvLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Crv);
    Bind(2, Order);
    Bind(3, EndCond);
    Bind(4, ShowBasis);
    Knots = BindList(5, VRN_MDLR_NUMERIC_LIST_EXPR);
    CtlPts = BindList(6, VRN_MDLR_LIST_CTLPTS);
}

VrnMdlrCrvEditCrvLclClass::~VrnMdlrCrvEditCrvLclClass()
{
    CagdCrvFree(Copy);
}

namespace {

/* The knot vector's n knots into the panel's knot list. */
void ShowKnots(VrnMdlrFuncInfoClass *FI, VrnMdlrCrvEditCrvLclClass *L, const CagdRType *KV, int n)
{
    L->Knots->Reset(n);
    for (int i = 0; i < n; i++)
        L->Knots->SetNumeric(i, KV[i]);
    VrnMdlrDllWriteParam(FI, 5, L->Knots);
}

/* The input curve (parameter 1) copied and shown in the panel; false    */
/* when there is none or it is neither a Bezier curve nor a B-spline.   */
bool LoadEditCurve(VrnMdlrFuncInfoClass *FI, VrnMdlrCrvEditCrvLclClass *L)
{
    CagdCrvStruct *Crv = nullptr;
    if (!TarvexMdlrDllGetCurveParameter(FI, "EditCrv", 1, &Crv) || Crv == nullptr)
        return false;
    CagdCrvFree(L->Copy);
    L->Copy = CagdCrvCopy(Crv);
    L->Order = Crv->Order;
    VrnMdlrDllWriteParam(FI, 2, &L->Order);
    if (Crv->GType == CAGD_CBEZIER_TYPE) {
        ShowKnots(FI, L, nullptr, 0);
        L->Bspline = false;
        L->EndCond = 1;
    } else if (Crv->GType != CAGD_CBSPLINE_TYPE) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Only Bezier or B-spline curves.");
        return false;
    } else {
        L->Bspline = true;
        const int n = Crv->Length + Crv->Order + (Crv->Periodic ? Crv->Order - 1 : 0);
        L->EndCond = Crv->Periodic ? 3 : BspIsKnotUniform(Crv->Length + Crv->Order, Crv->Order, Crv->KnotVector);
        ShowKnots(FI, L, Crv->KnotVector, n);
    }
    VrnMdlrDllWriteParam(FI, 3, &L->EndCond);
    const int First = CAGD_IS_RATIONAL_PT(Crv->PType) ? 0 : 1, Dim = CAGD_NUM_OF_PT_COORD(Crv->PType);
    L->CtlPts->Reset(Crv->Length);
    for (int i = 0; i < Crv->Length; i++) {
        CagdCtlPtStruct P{};
        P.PtType = Crv->PType;
        for (int j = First; j <= Dim; j++)
            P.Coords[j] = Crv->Points[j][i];
        L->CtlPts->SetCtlPt(i, &P);
    }
    VrnMdlrDllWriteParam(FI, 6, L->CtlPts);
    return true;
}

/* The B-spline of the panel's order, end conditions and knots over the  */
/* n control points of type T; NULL (with the message) when they do not  */
/* fit together.                                                          */
CagdCrvStruct *EditedBspline(VrnMdlrFuncInfoClass *FI, VrnMdlrCrvEditCrvLclClass *L, int n, CagdPointType T)
{
    if (!VrnMdlrCrvOrderAtLeast(FI, L->Order, 1))
        return nullptr;
    if (n < L->Order) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Control polygon Length (%d) smaller than order (%d).", n, L->Order);
        return nullptr;
    }
    const bool Periodic = L->EndCond == 3;
    const int Wrapped = Periodic ? L->Order - 1 : 0, Want = n + L->Order + Wrapped;
    CagdCrvStruct *Crv = BspPeriodicCrvNew(n, L->Order, Periodic, T);
    if (Crv == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to create requested curve.");
        return nullptr;
    }
    /* The uniform end conditions fill the knots; general keeps the user's. */
    if (L->EndCond >= 1 && L->EndCond <= 3) {
        if (Periodic)
            BspKnotUniformPeriodic(n + Wrapped, L->Order, Crv->KnotVector);
        else if (L->EndCond == 1)
            BspKnotUniformOpen(n, L->Order, Crv->KnotVector);
        else
            BspKnotUniformFloat(n, L->Order, Crv->KnotVector);
        ShowKnots(FI, L, Crv->KnotVector, Want);
    }
    TarvexMdlrDllEnableInputParameter(FI, L->EndCond == 0, 5, -1);
    if (L->Knots->Length != Want) {
        TarvexMdlrDllStatusPrintf(FI, 0,
                                  "Knot sequence length (%d) differs from Control polygon Length (%d) + Order (%d).",
                                  L->Knots->Length, n + Wrapped, L->Order);
        CagdCrvFree(Crv);
        return nullptr;
    }
    double *K = L->Knots->GetNumericVals();
    /* A knot dragged in the view keeps its place in the list.           */
    if (!L->Drag.Dragging && !std::is_sorted(K, K + Want)) {
        std::sort(K, K + Want);
        VrnMdlrDllWriteParam(FI, 5, L->Knots);
    }
    std::copy(K, K + Want, Crv->KnotVector);
    return Crv;
}

/* One call of the curve editor. */
void EditCrvCall(VrnMdlrFuncInfoClass *FI)
{
    if (FI != nullptr && FI->CBFunc == 8)
        if (auto *L = VrnMdlrDllStoredLclData<VrnMdlrCrvEditCrvLclClass>(FI)) {
            CagdCrvFree(L->Copy);
            L->Copy = nullptr;
        }
    if (!VrnMdlrDllBegin<VrnMdlrCrvEditCrvLclClass>(FI))
        return;
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrCrvEditCrvLclClass>(FI);
    if (VrnMdlrDllFirstCall(FI)) {
        /* A curve named already (a stored edit reopened): its kind. A     */
        /* stored name the scene lacks leaves the kind unknown.             */
        IPObjectStruct *Named = nullptr;
        TarvexMdlrDllGetInputParameter(FI, 1, &Named, 0);
        const char *Stored = L->Crv.Name;
        if (Named != nullptr || (Stored != nullptr && *Stored != 0 && std::strcmp(Stored, "NONE") != 0)) {
            CagdCrvStruct *Crv = nullptr;
            L->InputMissing = !TarvexMdlrDllGetCurveParameter(FI, "EditCrv", 1, &Crv) || Crv == nullptr;
            if (!L->InputMissing)
                L->Bspline = Crv->GType != CAGD_CBEZIER_TYPE;
        }
        VrnMdlrDllDragStart(FI, L->Drag, VrnMdlrCrvEditCrvMouse);
        TarvexMdlrDllSetIntInputDomain(FI, 1, VRN_MDLR_DLL_MAX_INT, 2, 0);
        L->Knots->Reset(0);
        L->CtlPts->Reset(0);
        TarvexMdlrDllGetInputParameter(FI, 5, L->Knots, 0);
        TarvexMdlrDllGetInputParameter(FI, 6, L->CtlPts, 0);
    }
    if (FI->IntermediateWidgetMajor == 1) {
        if (!LoadEditCurve(FI, L))
            return;
        L->InputMissing = false;
    }
    /* Until a curve is chosen the stored knots and points would build a */
    /* curve of a kind that may not be the input's.                       */
    if (L->InputMissing) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to find input curve");
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    const std::string Name = VrnMdlrDllParamText(FI, 0);
    TarvexMdlrDllGetInputParameter(FI, 2, &L->Order, 0);
    TarvexMdlrDllGetInputParameter(FI, 4, &L->ShowBasis, 0);
    for (int i : {2, 3, 5})
        TarvexMdlrDllEnableInputParameter(FI, L->Bspline, i, -1);
    if (L->Bspline) {
        TarvexMdlrDllGetInputParameter(FI, 3, &L->EndCond, 0);
        TarvexMdlrDllGetInputParameter(FI, 5, L->Knots, 0);
    }
    TarvexMdlrDllGetInputParameter(FI, 6, L->CtlPts, 0);
    const int n = L->CtlPts->Length;
    if (n < 1 || n > 1000) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Incorrect number of control points (%d).", n);
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    const int T = L->CtlPts->GetCtlPt(0)->PtType;
    if (!VrnMdlrCrvValidPointType(T)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Invalid point type of the control points.");
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    CagdCrvStruct *Crv = nullptr;
    if (L->Bspline)
        Crv = EditedBspline(FI, L, n, static_cast<CagdPointType>(T));
    else {
        if (n != L->Order && n >= 2) {
            L->Order = n;
            VrnMdlrDllWriteParam(FI, 2, &L->Order);
        }
        Crv = BzrCrvNew(n, static_cast<CagdPointType>(T));
    }
    if (Crv == nullptr) {
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    VrnMdlrCrvCopyCtlPts(L->CtlPts, Crv);
    /* The preview replaces the function's temporary geometry: the basis */
    /* view follows it.                                                    */
    CagdCrvStruct *Shown = FI->CBFunc == 2 && L->ShowBasis ? CagdCrvCopy(Crv) : nullptr;
    VrnMdlrCrvInsertResult(FI, Crv, Name.c_str());
    if (Shown != nullptr) {
        VrnMdlrCrvEditCrvBasisView(FI, L, Shown);
        CagdCrvFree(Shown);
    }
    if (FI->CBFunc == 6) {
        CagdCrvFree(L->Copy);
        L->Copy = nullptr;
    }
}

} // namespace

void VrnMdlrCrvEditCrv(VrnMdlrFuncInfoClass *FI)
{
    VrnMdlrDllWithDrag<VrnMdlrCrvEditCrvLclClass>(FI, [FI] { EditCrvCall(FI); });
}
