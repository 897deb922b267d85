/* The surface editors: one control point replaced, or the whole surface
 * (orders, lengths, end conditions, knots and control points) in the
 * panel. */
#include "TarvexDllSurfaces.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"

VrnMdlrSrfEditPtLclClass::VrnMdlrSrfEditPtLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrSrfEditLclClass(Rec)
{
    Bind(2, UIndex);
    Bind(3, VIndex);
    /* The host writes x, y and z after the weight's place. */
    Bind(4, NewPt.Coords[1]);
}

void VrnMdlrSrfEditPt(VrnMdlrFuncInfoClass *FI)
{
    if (!VrnMdlrDllBegin<VrnMdlrSrfEditPtLclClass>(FI))
        return;
    auto *L = VrnMdlrDllReadParams<VrnMdlrSrfEditPtLclClass>(FI);
    if (L == nullptr)
        return;
    /* The point has the coordinates its values need. */
    const CagdRType *xyz = L->NewPt.Coords + 1;
    L->NewPt.PtType = xyz[2] != 0.0 ? CAGD_PT_E3_TYPE : xyz[1] != 0.0 ? CAGD_PT_E2_TYPE : CAGD_PT_E1_TYPE;
    const CagdSrfStruct *Srf = L->Srf.Geom;
    if (Srf == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to edit the surface.");
        return;
    }
    /* The ranges follow the surface chosen now. */
    TarvexMdlrDllSetIntInputDomain(FI, 0, Srf->ULength - 1, 2, 0);
    TarvexMdlrDllSetIntInputDomain(FI, 0, Srf->VLength - 1, 3, 0);
    if (L->UIndex < 0 || L->UIndex >= Srf->ULength || L->VIndex < 0 || L->VIndex >= Srf->VLength) {
        TarvexMdlrDllStatusPrintf(FI, 0, "CtlPt Index is wrong (expected between [0, %d] x [0, %d]).", Srf->ULength - 1,
                                  Srf->VLength - 1);
        return;
    }
    CagdCtlPtStruct Pt{};
    Pt.PtType = Srf->PType;
    /* The coordinates keep their places: the weight's first.             */
    CagdCoercePointTo(Pt.Coords, Srf->PType, L->NewPt.Coords, -1, L->NewPt.PtType);
    VrnMdlrSrfInsertResult(FI, CagdEditSingleSrfPt(Srf, &Pt, L->UIndex, L->VIndex, true), L->ResultName());
}

VrnMdlrSrfEditSrfLclClass::VrnMdlrSrfEditSrfLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrSrfEditLclClass(Rec)
{
    Bind(2, UOrder);
    Bind(3, VOrder);
    Bind(4, ULength);
    Bind(5, VLength);
    Bind(6, UEndCond);
    Bind(7, UShowBasis);
    UKnots = BindList(8, VRN_MDLR_NUMERIC_LIST_EXPR);
    Bind(9, VEndCond);
    Bind(10, VShowBasis);
    VKnots = BindList(11, VRN_MDLR_NUMERIC_LIST_EXPR);
    CtlPts = BindList(12, VRN_MDLR_LIST_CTLPTS);
}

VrnMdlrSrfEditSrfLclClass::~VrnMdlrSrfEditSrfLclClass()
{
    CagdSrfFree(Copy);
}

namespace {

/* The n knots of KV into List, shown in parameter Idx. */
void ShowKnots(VrnMdlrFuncInfoClass *FI, TarvexMdlrDllListValsClass *List, int Idx, const CagdRType *KV, int n)
{
    List->Reset(n);
    for (int i = 0; i < n; i++)
        List->SetNumeric(i, KV[i]);
    VrnMdlrDllWriteParam(FI, Idx, List);
}

void FreeCopy(VrnMdlrSrfEditSrfLclClass *L)
{
    CagdSrfFree(L->Copy);
    L->Copy = nullptr;
}

/* The number of knots of a direction of Len points of order k. */
int KnotCount(int Len, int k, bool Periodic)
{
    return Len + k + (Periodic ? k - 1 : 0);
}

/* The input surface (parameter 1) copied and shown in the panel; false  */
/* when there is none or it is neither a Bezier nor a B-spline surface.  */
bool LoadEditSurface(VrnMdlrFuncInfoClass *FI, VrnMdlrSrfEditSrfLclClass *L)
{
    CagdSrfStruct *Srf = nullptr;
    if (!TarvexMdlrDllGetSurfaceParameter(FI, "EditSrf", 1, &Srf) || Srf == nullptr)
        return false;
    FreeCopy(L);
    L->Copy = CagdSrfCopy(Srf);
    Srf = L->Copy;
    if (Srf->GType != CAGD_SBEZIER_TYPE && Srf->GType != CAGD_SBSPLINE_TYPE) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Only Bezier or B-spline surfaces.");
        return false;
    }
    L->UOrder = Srf->UOrder;
    L->VOrder = Srf->VOrder;
    L->ULength = Srf->ULength;
    L->VLength = Srf->VLength;
    VrnMdlrDllWriteParam(FI, 2, &L->UOrder);
    VrnMdlrDllWriteParam(FI, 3, &L->VOrder);
    VrnMdlrDllWriteParam(FI, 4, &L->ULength);
    VrnMdlrDllWriteParam(FI, 5, &L->VLength);
    if (Srf->GType == CAGD_SBEZIER_TYPE) {
        ShowKnots(FI, L->UKnots, 8, nullptr, 0);
        ShowKnots(FI, L->VKnots, 11, nullptr, 0);
        L->UEndCond = L->VEndCond = 1;
        L->Bspline = false;
    } else {
        L->UEndCond = Srf->UPeriodic ? 3 : BspIsKnotUniform(Srf->ULength + Srf->UOrder, Srf->UOrder, Srf->UKnotVector);
        L->VEndCond = Srf->VPeriodic ? 3 : BspIsKnotUniform(Srf->VLength + Srf->VOrder, Srf->VOrder, Srf->VKnotVector);
        ShowKnots(FI, L->UKnots, 8, Srf->UKnotVector, KnotCount(Srf->ULength, Srf->UOrder, Srf->UPeriodic));
        ShowKnots(FI, L->VKnots, 11, Srf->VKnotVector, KnotCount(Srf->VLength, Srf->VOrder, Srf->VPeriodic));
        L->Bspline = true;
    }
    VrnMdlrDllWriteParam(FI, 6, &L->UEndCond);
    VrnMdlrDllWriteParam(FI, 9, &L->VEndCond);
    const int First = CAGD_IS_RATIONAL_PT(Srf->PType) ? 0 : 1, Dim = CAGD_NUM_OF_PT_COORD(Srf->PType);
    const int n = Srf->ULength * Srf->VLength;
    L->CtlPts->Reset(n);
    for (int i = 0; i < n; i++) {
        CagdCtlPtStruct P{};
        P.PtType = Srf->PType;
        for (int j = First; j <= Dim; j++)
            P.Coords[j] = Srf->Points[j][i];
        L->CtlPts->SetCtlPt(i, &P);
    }
    VrnMdlrDllWriteParam(FI, 12, L->CtlPts);
    return true;
}

/* One direction of a B-spline being built: uniform end conditions fill  */
/* its knots (and the panel's list Idx), general ones take the list. The */
/* list must then hold the knots the direction needs; false, reported,   */
/* otherwise.                                                              */
bool DirKnots(VrnMdlrFuncInfoClass *FI, VrnMdlrSrfEditSrfLclClass *L, bool U, CagdRType *KV)
{
    const int Len = U ? L->ULength : L->VLength, k = U ? L->UOrder : L->VOrder, EndCond = U ? L->UEndCond : L->VEndCond;
    TarvexMdlrDllListValsClass *List = U ? L->UKnots : L->VKnots;
    const int Idx = U ? 8 : 11;
    const bool Periodic = EndCond == 3;
    const int Want = KnotCount(Len, k, Periodic);
    if (EndCond >= 1 && EndCond <= 3) {
        if (Periodic)
            BspKnotUniformPeriodic(Len + k - 1, k, KV);
        else if (EndCond == 1)
            BspKnotUniformOpen(Len, k, KV);
        else
            BspKnotUniformFloat(Len, k, KV);
        ShowKnots(FI, List, Idx, KV, Want);
    }
    TarvexMdlrDllEnableInputParameter(FI, EndCond == 0, Idx, -1);
    if (List->Length != Want) {
        TarvexMdlrDllStatusPrintf(FI, 0,
                                  U ? "U Knot sequence length (%d) differs from control mesh Length (%d) + order (%d)."
                                    : "V Knot sequence length (%d) differs from control mesh Length (%d) + order (%d).",
                                  List->Length, Len + (Periodic ? k - 1 : 0), k);
        return false;
    }
    return true;
}

/* The B-spline surface of the panel over control points of type T; NULL */
/* (with the message) when its parts do not fit together.                */
CagdSrfStruct *EditedBspline(VrnMdlrFuncInfoClass *FI, VrnMdlrSrfEditSrfLclClass *L, CagdPointType T)
{
    for (bool U : {true, false}) {
        const int Len = U ? L->ULength : L->VLength, k = U ? L->UOrder : L->VOrder;
        if (k < 1 || Len < k) {
            TarvexMdlrDllStatusPrintf(FI, 0,
                                      U ? "Control mesh U length (%d) smaller than U order (%d)."
                                        : "Control mesh V length (%d) smaller than V order (%d).",
                                      Len, k);
            return nullptr;
        }
    }
    CagdSrfStruct *Srf =
        BspPeriodicSrfNew(L->ULength, L->VLength, L->UOrder, L->VOrder, L->UEndCond == 3, L->VEndCond == 3, T);
    if (Srf == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to create requested surface.");
        return nullptr;
    }
    if (!DirKnots(FI, L, true, Srf->UKnotVector) || !DirKnots(FI, L, false, Srf->VKnotVector)) {
        CagdSrfFree(Srf);
        return nullptr;
    }
    /* A knot dragged in the view keeps its place in the list.            */
    for (auto [List, Idx, KV] :
         {std::tuple{L->UKnots, 8, Srf->UKnotVector}, std::tuple{L->VKnots, 11, Srf->VKnotVector}}) {
        double *K = List->GetNumericVals();
        if (!L->Drag.Dragging && !std::is_sorted(K, K + List->Length)) {
            std::sort(K, K + List->Length);
            VrnMdlrDllWriteParam(FI, Idx, List);
        }
        std::copy(K, K + List->Length, KV);
    }
    return Srf;
}

/* The first call: the input's kind when one is named, the drags, the   */
/* ranges and the panel's lists.                                          */
void EditSrfFirstCall(VrnMdlrFuncInfoClass *FI, VrnMdlrSrfEditSrfLclClass *L)
{
    /* A surface named already (a stored edit reopened): its kind. A       */
    /* stored name the scene lacks leaves the kind unknown. An edit made   */
    /* without an input surface ("NONE") is a Bezier surface of its lists, */
    /* reopened as such.                                                    */
    IPObjectStruct *Named = nullptr;
    TarvexMdlrDllGetInputParameter(FI, 1, &Named, 0);
    const char *Stored = L->Srf.Name;
    if (Named != nullptr || (Stored != nullptr && *Stored != 0 && std::strcmp(Stored, "NONE") != 0)) {
        CagdSrfStruct *Srf = nullptr;
        L->InputMissing = !TarvexMdlrDllGetSurfaceParameter(FI, "EditSrf", 1, &Srf) || Srf == nullptr;
        if (!L->InputMissing)
            L->Bspline = Srf->GType != CAGD_SBEZIER_TYPE;
    }
    L->Shown.PickDist = VrnMdlrDllConfigSelectDistance(FI);
    VrnMdlrDllDragStart(FI, L->Drag, VrnMdlrSrfEditSrfMouse);
    for (int i = 2; i <= 5; i++)
        TarvexMdlrDllSetIntInputDomain(FI, 1, VRN_MDLR_DLL_MAX_INT, i, 0);
    for (auto [List, Idx] : {std::pair{L->UKnots, 8}, std::pair{L->VKnots, 11}, std::pair{L->CtlPts, 12}}) {
        List->Reset(0);
        TarvexMdlrDllGetInputParameter(FI, Idx, List, 0);
    }
}

/* The basis display of the direction whose box is ticked. */
void ShowBasisOf(VrnMdlrFuncInfoClass *FI, VrnMdlrSrfEditSrfLclClass *L, const CagdSrfStruct *Srf)
{
    const bool U = L->UShowBasis != 0;
    if (!U && L->VShowBasis == 0)
        return;
    CagdBBoxStruct Box;
    VrnMdlrDllMeshViewBox(FI, Srf->Points, Srf->ULength * Srf->VLength, Srf->PType, &Box);
    const int k = U ? Srf->UOrder : Srf->VOrder, n = U ? Srf->ULength : Srf->VLength;
    if (Srf->GType == CAGD_SBSPLINE_TYPE) {
        L->Shown.Knots = U ? L->UKnots : L->VKnots;
        L->Shown.KnotsIdx = U ? 8 : 11;
        L->Shown.EndCond = U ? L->UEndCond : L->VEndCond;
        L->Shown.Order = k;
        VrnMdlrDllShowKnotView(FI, &L->Shown, k, n, L->Shown.EndCond, U ? Srf->UKnotVector : Srf->VKnotVector, &Box);
    } else {
        CagdRType *KV = BspKnotUniformOpen(n, k, nullptr);
        L->Shown.Knots = nullptr;
        L->Shown.KnotsIdx = -1;
        L->Shown.EndCond = 1;
        L->Shown.Order = k;
        if (KV != nullptr)
            VrnMdlrDllShowKnotView(FI, &L->Shown, k, n, 1, KV, &Box);
        VornFree(KV);
    }
}

/* One call of the surface editor. */
void EditSrfCall(VrnMdlrFuncInfoClass *FI)
{
    if (FI != nullptr && FI->CBFunc == 8)
        if (auto *L = VrnMdlrDllStoredLclData<VrnMdlrSrfEditSrfLclClass>(FI))
            FreeCopy(L);
    if (!VrnMdlrDllBegin<VrnMdlrSrfEditSrfLclClass>(FI))
        return;
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrSrfEditSrfLclClass>(FI);
    if (VrnMdlrDllFirstCall(FI))
        EditSrfFirstCall(FI, L);
    if (FI->IntermediateWidgetMajor == 1) {
        if (!LoadEditSurface(FI, L))
            return;
        L->InputMissing = false;
    }
    /* Until a surface is chosen the stored knots and points would build  */
    /* a surface of a kind that may not be the input's.                    */
    if (L->InputMissing) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to find input surface");
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    const std::string Name = VrnMdlrDllParamText(FI, 0);
    for (auto [Member, Idx] : {std::pair{&L->UOrder, 2}, std::pair{&L->VOrder, 3}, std::pair{&L->ULength, 4},
                               std::pair{&L->VLength, 5}, std::pair{&L->UShowBasis, 7}, std::pair{&L->VShowBasis, 10}})
        TarvexMdlrDllGetInputParameter(FI, Idx, Member, 0);
    for (int i : {6, 8, 9, 11})
        TarvexMdlrDllEnableInputParameter(FI, L->Bspline, i, -1);
    if (L->Bspline) {
        TarvexMdlrDllGetInputParameter(FI, 6, &L->UEndCond, 0);
        TarvexMdlrDllGetInputParameter(FI, 8, L->UKnots, 0);
        TarvexMdlrDllGetInputParameter(FI, 9, &L->VEndCond, 0);
        TarvexMdlrDllGetInputParameter(FI, 11, L->VKnots, 0);
    }
    TarvexMdlrDllGetInputParameter(FI, 12, L->CtlPts, 0);
    if (L->UShowBasis && L->VShowBasis) {
        TarvexMdlrDllStatusPrintf(FI, 0,
                                  "Cannot display and edit both the U and the V basis functions/knot "
                                  "sequence simultaneously.");
        const bool ClearU = FI->IntermediateWidgetMajor == 10;
        int *Flag = ClearU ? &L->UShowBasis : &L->VShowBasis;
        *Flag = 0;
        VrnMdlrDllWriteParam(FI, ClearU ? 7 : 10, Flag);
    }
    const int n = L->CtlPts->Length;
    if (n < 1 || n > 100000) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Incorrect number of control points (%d).", n);
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    /* A Bezier surface's orders follow its mesh lengths.                 */
    if (!L->Bspline && (L->UOrder != L->ULength || L->VOrder != L->VLength)) {
        L->UOrder = L->ULength;
        L->VOrder = L->VLength;
        VrnMdlrDllWriteParam(FI, 2, &L->UOrder);
        VrnMdlrDllWriteParam(FI, 3, &L->VOrder);
    }
    if (static_cast<long long>(L->ULength) * L->VLength != n) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Control mesh length (%d) not equal to set sizes (%d x %d).", n, L->ULength,
                                  L->VLength);
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    const int T = L->CtlPts->GetCtlPt(0)->PtType;
    if (!VrnMdlrDllValidPointType(T)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Invalid point type of the control points.");
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    CagdSrfStruct *Srf = L->Bspline ? EditedBspline(FI, L, static_cast<CagdPointType>(T))
                                    : BzrSrfNew(L->ULength, L->VLength, static_cast<CagdPointType>(T));
    if (Srf == nullptr) {
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    VrnMdlrSrfCopyCtlPts(L->CtlPts, Srf);
    /* The preview replaces the function's temporary geometry: the basis  */
    /* display follows it.                                                  */
    VrnMdlrSrfInsertResult(FI, CagdSrfCopy(Srf), Name.c_str());
    if (FI->CBFunc == 2)
        ShowBasisOf(FI, L, Srf);
    if (FI->CBFunc == 6)
        FreeCopy(L);
    CagdSrfFree(Srf);
}

} // namespace

int VrnMdlrSrfEditSrfMouse(VrnMdlrMouseEventStruct *Ev)
{
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrSrfEditSrfLclClass>(static_cast<VrnMdlrFuncInfoClass *>(Ev->Owner));
    return L != nullptr ? VrnMdlrDllKnotViewMouse(Ev, L->Drag, &L->Shown, L->CtlPts, 12) : 0;
}

void VrnMdlrSrfEditSrf(VrnMdlrFuncInfoClass *FI)
{
    VrnMdlrDllWithDrag<VrnMdlrSrfEditSrfLclClass>(FI, [FI] { EditSrfCall(FI); });
}
