/* The edit operations that derive a new curve from a picked one:
 * division, order raising, reparametrisation, region extraction and knot refinement. */
#include "TarvexDllCurves.h"
#include "TarvexDllCurvesIcons.h"

#include <cmath>
#include <utility>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"

VrnMdlrCrvEditLclClass::VrnMdlrCrvEditLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Crv);
}

VrnMdlrCrvDivideLclClass::VrnMdlrCrvDivideLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrCrvEditLclClass(Rec)
{
    Bind(2, Param);
}

VrnMdlrCrvRaiseLclClass::VrnMdlrCrvRaiseLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrCrvEditLclClass(Rec)
{
    Bind(2, NewOrder);
}

VrnMdlrCrvNewParamLclClass::VrnMdlrCrvNewParamLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrCrvEditLclClass(Rec)
{
    Bind(2, Start);
    Bind(3, End);
}

VrnMdlrCrvRefineLclClass::VrnMdlrCrvRefineLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrCrvEditLclClass(Rec)
{
    Bind(2, Knot);
    Bind(3, RefineAll);
    Bind(4, Times);
}

namespace {

/* The local data with a curve given, else NULL (the call ends quietly);  */
/* parameter CountIdx (0: none) is a count of at least 1.                 */
template <class L> L *CrvEditParams(VrnMdlrFuncInfoClass *FI, int CountIdx = 0)
{
    if (!VrnMdlrDllBegin<L>(FI))
        return nullptr;
    if (VrnMdlrDllFirstCall(FI) && CountIdx > 0)
        TarvexMdlrDllSetIntInputDomain(FI, 1, VRN_MDLR_DLL_MAX_INT, CountIdx, 0);
    L *P = VrnMdlrDllReadParams<L>(FI);
    return P != nullptr && P->Crv.Geom != nullptr ? P : nullptr;
}

/* Start and end in order (in the local data only); false, with Message, */
/* for an empty domain.                                                    */
bool OrderedDomain(VrnMdlrFuncInfoClass *FI, VrnMdlrCrvNewParamLclClass *L, const char *Message)
{
    if (L->Start > L->End)
        std::swap(L->Start, L->End);
    if (std::fabs(L->End - L->Start) < 1e-14) {
        TarvexMdlrDllStatusPrintf(FI, 0, "%s", Message);
        VrnMdlrDllWithdrawPreview(FI);
        return false;
    }
    return true;
}

/* The curve as a new B-spline curve: a Bezier converted, a B-spline     */
/* copied; NULL, reported by the kernel, for another kind.                */
CagdCrvStruct *AsNewBspline(const CagdCrvStruct *Crv)
{
    switch (Crv->GType) {
    case CAGD_CBEZIER_TYPE: return CagdCnvrtBzr2BspCrv(Crv);
    case CAGD_CBSPLINE_TYPE: return CagdCrvCopy(Crv);
    case CAGD_CPOWER_TYPE: CagdFatalError(CAGD_ERR_POWER_NO_SUPPORT); return nullptr;
    default: CagdFatalError(CAGD_ERR_UNDEF_CRV); return nullptr;
    }
}

void InsertOrReportEdit(VrnMdlrFuncInfoClass *FI, CagdCrvStruct *Crv, const char *Name, const char *Failure)
{
    if (Crv == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "%s", Failure);
        VrnMdlrDllWithdrawPreview(FI);
    } else
        VrnMdlrCrvInsertResult(FI, Crv, Name);
}

} // namespace

void VrnMdlrCrvDivide(VrnMdlrFuncInfoClass *FI)
{
    auto *L = CrvEditParams<VrnMdlrCrvDivideLclClass>(FI);
    if (L == nullptr)
        return;
    const CagdCrvStruct *Crv = L->Crv.Geom;
    if (Crv->GType == CAGD_CBSPLINE_TYPE && !TarvexMdlrDllVerifyCurveDomain(FI, "CDivide", Crv, L->Param, true))
        return;
    CagdCrvStruct *First = CagdCrvSubdivAtParam(Crv, L->Param);
    if (First == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to divide curve.");
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    CagdCrvStruct *Second = First->Pnext;
    First->Pnext = nullptr;
    if (FI->CBFunc == 2) {
        /* While the panel changes, the pieces show in two colours. */
        FI->ColourMode = 2;
        TarvexMdlrDllInsertModelingFuncObj(FI, IPGenCrvObject("Crv1", First, nullptr), false, false, 2, true, true);
        if (Second != nullptr) {
            FI->ColourMode = 3;
            TarvexMdlrDllInsertModelingFuncObj(FI, IPGenCrvObject("Crv2", Second, nullptr), false, false, 2, false,
                                               true);
        }
        FI->ColourMode = 0;
        return;
    }
    IPObjectStruct *List = IPGenLISTObject(IPGenCRVObject(First));
    if (Second != nullptr)
        IPListObjectInsert(List, 1, IPGenCRVObject(Second));
    VrnMdlrDllInsertResult(FI, List, L->ResultName());
}

void VrnMdlrCrvRaise(VrnMdlrFuncInfoClass *FI)
{
    auto *L = CrvEditParams<VrnMdlrCrvRaiseLclClass>(FI, 2);
    if (L == nullptr)
        return;
    const CagdCrvStruct *Crv = L->Crv.Geom;
    if (L->NewOrder <= Crv->Order) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Requested order is lower/equal to curve's order.");
        L->NewOrder = Crv->Order + 1;
        VrnMdlrDllWriteParam(FI, 2, &L->NewOrder);
    }
    InsertOrReportEdit(FI, CagdCrvBlossomDegreeRaiseN(Crv, L->NewOrder), L->ResultName(),
                       "Failed to degree raise curve.");
}

void VrnMdlrCrvReparam(VrnMdlrFuncInfoClass *FI)
{
    auto *L = CrvEditParams<VrnMdlrCrvNewParamLclClass>(FI);
    if (L == nullptr || !OrderedDomain(FI, L, "Zero size domain selected."))
        return;
    CagdCrvStruct *Copy = AsNewBspline(L->Crv.Geom);
    if (Copy == nullptr)
        return;
    /* Every knot is mapped, a periodic vector's wrapped ones too.         */
    BspKnotAffineTrans2(Copy->KnotVector, Copy->Length + Copy->Order + (Copy->Periodic ? Copy->Order - 1 : 0), L->Start,
                        L->End);
    VrnMdlrCrvInsertResult(FI, Copy, L->ResultName());
}

void VrnMdlrCrvRegion(VrnMdlrFuncInfoClass *FI)
{
    auto *L = CrvEditParams<VrnMdlrCrvNewParamLclClass>(FI);
    if (L == nullptr || !OrderedDomain(FI, L, "Zero size region selected."))
        return;
    const CagdCrvStruct *Crv = L->Crv.Geom;
    if (Crv->GType == CAGD_CBSPLINE_TYPE && (!TarvexMdlrDllVerifyCurveDomain(FI, "CRegion", Crv, L->Start, false) ||
                                             !TarvexMdlrDllVerifyCurveDomain(FI, "CRegion", Crv, L->End, false)))
        return;
    InsertOrReportEdit(FI, CagdCrvRegionFromCrv(Crv, L->Start, L->End), L->ResultName(),
                       "Failed to extract a region from the curve.");
}

void VrnMdlrCrvRefine(VrnMdlrFuncInfoClass *FI)
{
    auto *L = CrvEditParams<VrnMdlrCrvRefineLclClass>(FI, 4);
    if (L == nullptr)
        return;
    const CagdCrvStruct *Crv = L->Crv.Geom;
    TarvexMdlrDllEnableInputParameter(FI, L->RefineAll == 0, 2, -1);
    TarvexMdlrDllEnableInputParameter(FI, L->RefineAll != 0, 4, -1);
    if (L->RefineAll == 0) {
        if (!TarvexMdlrDllVerifyCurveDomain(FI, "CRefine", Crv, L->Knot, true))
            return;
        InsertOrReportEdit(FI, CagdCrvRefineAtParams(Crv, false, &L->Knot, 1), L->ResultName(),
                           "Failed to refine the curve.");
        return;
    }
    CagdCrvStruct *Refined = AsNewBspline(Crv);
    for (int i = 0; i < L->Times && Refined != nullptr; i++) {
        int n = Refined->Length + Refined->Order;
        CagdRType *Knots = BspKnotDoubleKnots(Refined->KnotVector, &n, Refined->Order);
        CagdCrvStruct *Next = Knots != nullptr ? CagdCrvRefineAtParams(Refined, false, Knots, n) : nullptr;
        VornFree(Knots);
        CagdCrvFree(Refined);
        Refined = Next;
    }
    InsertOrReportEdit(FI, Refined, L->ResultName(), "Failed to refine the curve.");
}

namespace {

constexpr VrnMdlrExprType CrvEditCurve = 0x40;

VrnMdlrFuncTableStruct GlblCrvEdit[] = {
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconDivide, "VRN_MDLR_CRV_DIVIDE", "Curve Divide", "Divides curve into two",
                         "The curve divided at an interior parameter into two curves, kept as a list of the two.",
                         VrnMdlrCrvDivide, 0x1022, "CDivide",
                         {{CrvEditCurve, "Curve", "The curve to divide."},
                          {VRN_MDLR_REAL, "Divide Param.", "The parameter at which to divide."}},
                         VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconRaise, "VRN_MDLR_CRV_RAISE", "Crv O Raise", "Raises the order of the curve",
                         "The same curve at a higher order; an order not above the curve's becomes its order plus "
                         "one.",
                         VrnMdlrCrvRaise, 0x1022, "CRaise",
                         {{CrvEditCurve, "Curve", "The curve to raise."},
                          {VRN_MDLR_INTEGER, "New Order", "The new order, above the curve's."}},
                         VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconReparam, "VRN_MDLR_CRV_REPARAM", "Curve Reparam.", "Reparameterize a curve",
                         "The same curve over the new domain [start, end], its knots mapped affinely.",
                         VrnMdlrCrvReparam, 0x1022, "CReparam",
                         {{CrvEditCurve, "Curve", "The curve to reparametrise."},
                          {VRN_MDLR_REAL, "Start\nParam.", "The new start of the domain."},
                          {VRN_MDLR_REAL, "End\nParam.", "The new end of the domain."}},
                         VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrCrvIconRegion, "VRN_MDLR_CRV_REGION", "Curve Region", "Extractions a sub-region from curve",
        "The part of the curve between the start and end parameters.", VrnMdlrCrvRegion, 0x1022, "CRegion",
        {{CrvEditCurve, "Curve", "The curve to extract from."},
         {VRN_MDLR_REAL, "Start\nParam.", "The start of the sub-region."},
         {VRN_MDLR_REAL, "End\nParam.", "The end of the sub-region."}},
        VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconRefine, "VRN_MDLR_CRV_REFINE", "Curve refine", "Refines the given curve",
                         "The same curve with one knot more at the knot value, or, with \"Refine All\", with its knots "
                         "doubled the given number of times.",
                         VrnMdlrCrvRefine, 0x1022, "CRefine",
                         {{CrvEditCurve, "Curve", "The curve to refine."},
                          {VRN_MDLR_REAL, "Knot\nValue", "The knot to insert, inside the domain."},
                          {VRN_MDLR_CHECK_BOX, "Refine\nAll", "Checked: double the knots, ignoring the knot value."},
                          {VRN_MDLR_INTEGER, "# Refine\nAll\nOperations", "How many times to double the knots."}},
                         VrnMdlrCrvResultKind),
};

} // namespace

bool VrnMdlrCrvRegisterEdit()
{
    return TarvexMdlrDllRegister(GlblCrvEdit, sizeof GlblCrvEdit / sizeof GlblCrvEdit[0], "Edit Curves' Operations",
                                 VrnMdlrCrvIconGroupEdit, VRN_MDLR_DLL_API_VERSION);
}
