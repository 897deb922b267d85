/* The edit operations that derive a new curve from a picked one:
 * division, order raising, reparametrisation, region extraction and knot
 * refinement; and the records of the editing group. */
#include "TarvexDllCurves.h"
#include "TarvexDllCurvesIcons.h"

#include <cmath>
#include <utility>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"

// Derives a new curve from a picked one and leaves the picked one unchanged. The constructors tie
// panel parameters to fields by number. Each operation then fetches that local data through
// VrnMdlrCrvEditParams, returns at once when it gets null, checks its values, calls the kernel and
// hands the new curve over for insertion. Kernel results that may be null go through
// VrnMdlrCrvInsertOrReport together with a failure message. The table near the end ties these
// operations, and others defined elsewhere, to their panel inputs, and the registration function
// passes it to the host.
VrnMdlrCrvEditLclClass::VrnMdlrCrvEditLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrDllLclDataClass(Rec)
{
    // The base class takes parameter 1 for the curve, so derived classes number their own fields
    // from 2. A derived class that bound 1 again would collide with the picked curve.
    BindGeom(1, Crv);
}

VrnMdlrCrvDivideLclClass::VrnMdlrCrvDivideLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrCrvEditLclClass(Rec)
{
    // The number is the input's place in the CDivide record, counted from 1: the curve is 1, the
    // dividing parameter 2.
    Bind(2, Param);
}

VrnMdlrCrvRaiseLclClass::VrnMdlrCrvRaiseLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrCrvEditLclClass(Rec)
{
    // Parameter 2 is also the number VrnMdlrCrvRaise writes to when it corrects the order, so the
    // two must change together.
    Bind(2, NewOrder);
}

// Shared by reparametrisation and region extraction. Both records therefore have to list curve,
// start and end in this order, although the pair means a new domain in one and a part of the
// existing domain in the other.
VrnMdlrCrvNewParamLclClass::VrnMdlrCrvNewParamLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrCrvEditLclClass(Rec)
{
    Bind(2, Start);
    Bind(3, End);
}

VrnMdlrCrvRefineLclClass::VrnMdlrCrvRefineLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrCrvEditLclClass(Rec)
{
    // VrnMdlrCrvRefine enables and disables parameters 2 and 4 by these same numbers, so moving an
    // input means changing the record, these bindings and those calls.
    Bind(2, Knot);
    Bind(3, RefineAll);
    Bind(4, Times);
}

namespace {

/* Start and end in order (in the local data only); false, with Message, */
/* for an empty domain.                                                    */
bool OrderedDomain(VrnMdlrFuncInfoClass *FI, VrnMdlrCrvNewParamLclClass *L, const char *Message)
{
    // A start of 5 and an end of 2 are used as 2 and 5. The entries in the panel are not
    // rewritten, and reversed input does not reverse the curve.
    if (L->Start > L->End)
        std::swap(L->Start, L->End);
    // The tolerance is absolute and does not scale with the domain: 0 and 1e-15 count as empty,
    // while 0 and 1e-13 pass. Reparametrisation onto an empty domain would collapse the knots onto
    // one value.
    if (std::fabs(L->End - L->Start) < 1e-14) {
        TarvexMdlrDllStatusPrintf(FI, 0, "%s", Message);
        // The message and the withdrawal are both done before false is returned, so a caller has
        // nothing left to do but return.
        VrnMdlrDllWithdrawPreview(FI);
        return false;
    }
    return true;
}

/* The curve as a new B-spline curve: a Bezier converted, a B-spline     */
/* copied; NULL, reported by the kernel, for another kind.                */
CagdCrvStruct *AsNewBspline(const CagdCrvStruct *Crv)
{
    // The result belongs to the caller whichever case is taken. That matters because
    // VrnMdlrCrvReparam overwrites its knots in place and VrnMdlrCrvRefine frees it, neither of
    // which may happen to the picked curve.
    switch (Crv->GType) {
    // A Bezier curve has no knot vector of its own; the conversion supplies one for the callers to
    // map or refine. A cubic gets the open knots 0 0 0 0 1 1 1 1.
    case CAGD_CBEZIER_TYPE: return CagdCnvrtBzr2BspCrv(Crv);
    case CAGD_CBSPLINE_TYPE: return CagdCrvCopy(Crv);
    // The return after the error call matters when the error handler comes back: callers then see
    // null and stop.
    case CAGD_CPOWER_TYPE: CagdFatalError(CAGD_ERR_POWER_NO_SUPPORT); return nullptr;
    default: CagdFatalError(CAGD_ERR_UNDEF_CRV); return nullptr;
    }
}

} // namespace

// The kernel returns the pieces as a linked list, which is separated here and then either
// previewed piece by piece or stored as one list object.
void VrnMdlrCrvDivide(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrCrvEditParams<VrnMdlrCrvDivideLclClass>(FI);
    if (L == nullptr)
        return;
    const CagdCrvStruct *Crv = L->Crv.Geom;
    // The domain check is made for B-splines alone; other kinds go straight to the subdivision.
    // The final true is also passed for the single knot in VrnMdlrCrvRefine, where the help
    // likewise asks for a value inside the domain, whereas VrnMdlrCrvRegion passes false for its
    // two ends.
    if (Crv->GType == CAGD_CBSPLINE_TYPE && !TarvexMdlrDllVerifyCurveDomain(FI, "CDivide", Crv, L->Param, true))
        return;
    CagdCrvStruct *First = CagdCrvSubdivAtParam(Crv, L->Param);
    if (First == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to divide curve.");
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    // Second must be read before the link is cut, or the second piece would be lost. It may be
    // null, which is why each later use tests it.
    CagdCrvStruct *Second = First->Pnext;
    // Without this the object made from First would still lead to Second, and the second piece
    // would belong to two objects at once.
    First->Pnext = nullptr;
    if (FI->CBFunc == 2) {
        /* While the panel changes, the pieces show in two colours. */
        FI->ColourMode = 2;
        // The two insertions differ in their sixth argument, true for the first piece and false
        // for the second. Keep that difference if the calls are ever merged into a loop.
        TarvexMdlrDllInsertModelingFuncObj(FI, IPGenCrvObject("Crv1", First, nullptr), false, false, 2, true, true);
        if (Second != nullptr) {
            FI->ColourMode = 3;
            TarvexMdlrDllInsertModelingFuncObj(FI, IPGenCrvObject("Crv2", Second, nullptr), false, false, 2, false,
                                               true);
        }
        // The colour mode is a field of the shared FI and stays as set, so it goes back to 0 lest
        // later insertions be drawn in the colour of the last piece.
        FI->ColourMode = 0;
        return;
    }
    // The result is a list even when there is just one piece, so its kind does not depend on the
    // outcome. The first piece sits at index 0 and the second goes in at index 1.
    IPObjectStruct *List = IPGenLISTObject(IPGenCRVObject(First));
    if (Second != nullptr)
        IPListObjectInsert(List, 1, IPGenCRVObject(Second));
    VrnMdlrDllInsertResult(FI, List, L->ResultName());
}

// An order that is too low is corrected and the operation carries on, unlike the other checks
// here, which stop it.
void VrnMdlrCrvRaise(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrCrvEditParams<VrnMdlrCrvRaiseLclClass>(FI, 2);
    if (L == nullptr)
        return;
    const CagdCrvStruct *Crv = L->Crv.Geom;
    // A cubic has order 4, so a request for 3 or 4 becomes 5, while 6 is taken as it is. The
    // message tells the user about the change and does not mean failure.
    if (L->NewOrder <= Crv->Order) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Requested order is lower/equal to curve's order.");
        L->NewOrder = Crv->Order + 1;
        // Writing the value back keeps the panel in step with the curve actually built.
        VrnMdlrDllWriteParam(FI, 2, &L->NewOrder);
    }
    // The second argument is the order to reach, not the number of raises: going from 4 to 6
    // passes 6, not 2.
    VrnMdlrCrvInsertOrReport(FI, CagdCrvBlossomDegreeRaiseN(Crv, L->NewOrder), L->ResultName(),
                             "Failed to degree raise curve.");
}

// The control points are left alone and the knots alone are mapped, so the shape stays the same
// while the parameter runs over the new interval.
void VrnMdlrCrvReparam(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrCrvEditParams<VrnMdlrCrvNewParamLclClass>(FI);
    // The null test has to come first, since OrderedDomain reads and may swap the fields of L.
    if (L == nullptr || !OrderedDomain(FI, L, "Zero size domain selected."))
        return;
    // The mapping below works in place, hence the private copy. Its knot count is length plus
    // order, and order minus one more when periodic: 6 points of order 4 have 10 knots, or 13 if
    // periodic. Mapped onto 2 to 5, the knots 0 0 0 0 1 1 1 1 become 2 2 2 2 5 5 5 5.
    CagdCrvStruct *Copy = AsNewBspline(L->Crv.Geom);
    // No message is needed here, as AsNewBspline has already reported the kind of curve to the
    // kernel's error handler.
    if (Copy == nullptr)
        return;
    /* Every knot is mapped, a periodic vector's wrapped ones too.         */
    BspKnotAffineTrans2(Copy->KnotVector, Copy->Length + Copy->Order + (Copy->Periodic ? Copy->Order - 1 : 0), L->Start,
                        L->End);
    VrnMdlrCrvInsertResult(FI, Copy, L->ResultName());
}

// OrderedDomain runs before the domain checks, so the kernel receives the smaller parameter first
// whichever way round the user entered them.
void VrnMdlrCrvRegion(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrCrvEditParams<VrnMdlrCrvNewParamLclClass>(FI);
    if (L == nullptr || !OrderedDomain(FI, L, "Zero size region selected."))
        return;
    const CagdCrvStruct *Crv = L->Crv.Geom;
    // Both ends are checked, start first, and a failure at the start skips the check of the end.
    // As in VrnMdlrCrvDivide, this applies to B-splines alone.
    if (Crv->GType == CAGD_CBSPLINE_TYPE && (!TarvexMdlrDllVerifyCurveDomain(FI, "CRegion", Crv, L->Start, false) ||
                                             !TarvexMdlrDllVerifyCurveDomain(FI, "CRegion", Crv, L->End, false)))
        return;
    VrnMdlrCrvInsertOrReport(FI, CagdCrvRegionFromCrv(Crv, L->Start, L->End), L->ResultName(),
                             "Failed to extract a region from the curve.");
}

// Has two modes: one knot added at a chosen value, or repeated passes over the whole knot vector,
// each working on the result of the one before.
void VrnMdlrCrvRefine(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrCrvEditParams<VrnMdlrCrvRefineLclClass>(FI, 4);
    if (L == nullptr)
        return;
    const CagdCrvStruct *Crv = L->Crv.Geom;
    // Exactly one of the two inputs is live: the knot value with the box unchecked, the number of
    // passes with it checked. This is done before any check can return, so the panel follows the
    // box even when the knot value is then rejected.
    TarvexMdlrDllEnableInputParameter(FI, L->RefineAll == 0, 2, -1);
    TarvexMdlrDllEnableInputParameter(FI, L->RefineAll != 0, 4, -1);
    if (L->RefineAll == 0) {
        if (!TarvexMdlrDllVerifyCurveDomain(FI, "CRefine", Crv, L->Knot, true))
            return;
        // The false asks for the values to be added to the existing knots rather than to replace
        // them; the array here is the single field Knot, hence the count of 1.
        VrnMdlrCrvInsertOrReport(FI, CagdCrvRefineAtParams(Crv, false, &L->Knot, 1), L->ResultName(),
                                 "Failed to refine the curve.");
        return;
    }
    // The loop frees the curve it started from on every pass, so it must begin with a copy and not
    // with the picked curve.
    CagdCrvStruct *Refined = AsNewBspline(Crv);
    // With Times at 0 or below the loop does not run and the curve is inserted unrefined, a Bezier
    // as a B-spline. Growth is by powers of two, so ten passes mean roughly a thousandfold.
    for (int i = 0; i < L->Times && Refined != nullptr; i++) {
        // Passed by address: n goes in as the length of the knot vector and is then used as the
        // number of values in Knots. It has to be computed afresh on each pass because the curve
        // has grown.
        int n = Refined->Length + Refined->Order;
        CagdRType *Knots = BspKnotDoubleKnots(Refined->KnotVector, &n, Refined->Order);
        // Next must be built before Refined is freed, since it is computed from it. If no knots
        // came back, Next is null, and the steps below still release the old curve.
        CagdCrvStruct *Next = Knots != nullptr ? CagdCrvRefineAtParams(Refined, false, Knots, n) : nullptr;
        VornFree(Knots);
        CagdCrvFree(Refined);
        // A null here ends the loop, so a failed pass does not fall back to the coarser curve
        // before it.
        Refined = Next;
    }
    // Failure of the first conversion and failure of any pass both arrive here as null and share
    // this one message.
    VrnMdlrCrvInsertOrReport(FI, Refined, L->ResultName(), "Failed to refine the curve.");
}

namespace {

// Used as the type of a picked input that has to be a curve.
constexpr VrnMdlrExprType CrvEditCurve = 0x40;

// The combined mask contains the curve bit: 0x44C is 0x400 + 0x40 + 0x0C. It serves the two picked
// entities of the merge, which may be points as well as curves.
constexpr VrnMdlrExprType CrvEditSurface = 0x80, CrvEditPtOrCurve = 0x44C;

/* The note every function with picked inputs ends its help with. */
#define VRN_MDLR_CRV_DROP_HELP "\nThe input objects can also be dragged onto the panel from the views."

// Inputs are numbered by their place in a record, from 1; number 0 is the name of the result. The
// bindings and the calls that enable or write a parameter rely on these numbers, so inserting or
// reordering an input here means changing them too. Each record also names the function to call.
VrnMdlrFuncTableStruct GlblCrvEdit[] = {
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconEditPt, "VRN_MDLR_CRV_EDIT_PT", "Edit Ctl Pt",
                         "Edit curve's single control points",
                         "A copy of the curve with one control point moved to the new coordinates (of the curve's "
                         "point type; a rational point gets weight 1)." VRN_MDLR_CRV_DROP_HELP,
                         VrnMdlrCrvEditPt, 0x22, "CEditCtlPt",
                         {{CrvEditCurve, "Curve", "The curve to edit."},
                          {VRN_MDLR_INTEGER, "CtlPt Index", "The index of the control point, from 0."},
                          {VRN_MDLR_PT_OR_VEC, "New Coords.", "The new position of the control point."}},
                         VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrCrvIconEditCrv, "VRN_MDLR_CRV_EDIT_CRV", "Edit Curve", "Edit all curve's parameters",
        "A new curve from the edited order, end conditions, knots and control points of the picked curve; the knots "
        "are editable under general end conditions. A Bezier curve's order follows its number of control points.\n"
        "The knot and control point lists are edited as the lists of the constructors: rows may be appended, "
        "inserted, copied, deleted and moved with Alt and the arrow keys; Alt-click edits a cell.\n"
        "With Ctrl and Shift held, a control point is dragged in a view. With Show Basis checked, the knots and the "
        "basis functions are drawn beside the curve; under general end conditions a knot is dragged along the knot "
        "line the same way, and snaps onto a knot it comes near.",
        VrnMdlrCrvEditCrv, 0x101026, "EditCrv",
        {{CrvEditCurve, "Curve\nto Edit", "The curve to edit."},
         {VRN_MDLR_INTEGER, "Curve Order", "The order of the curve."},
         {VRN_MDLR_END_COND, "Curve End\nConditions", "Open, float, periodic or general (the knots as given)."},
         {VRN_MDLR_CHECK_BOX, "Knot Vector\n(Show Basis)", "Checked: show the knots and the basis functions."},
         {VRN_MDLR_LIST_NUMBERS, "", "The knot sequence."},
         {VRN_MDLR_LIST_CTLPTS, "Control Points", "The control points of the curve."}},
        VrnMdlrCrvResultKind),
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
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconFromSrf, "VRN_MDLR_CRV_FROM_SRF", "Crv From Srf",
                         "Extracts an iso-curve from a surface",
                         "The iso-curve of the surface at the parameter value in the chosen direction (U: u fixed, "
                         "the curve runs along v)." VRN_MDLR_CRV_DROP_HELP,
                         VrnMdlrCrvFromSrf, 0x1022, "CSurface",
                         {{CrvEditSurface, "Surface", "The surface to take the iso-curve from."},
                          {VRN_MDLR_REAL, "Param. Value", "The parameter of the iso-curve, inside the domain."},
                          {VRN_MDLR_ROW_COL, "Surface Dir.", "The direction whose parameter is fixed."}},
                         VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconFromMesh, "VRN_MDLR_CRV_FROM_MESH", "Crv From Mesh",
                         "Extract a curve from a surface mesh",
                         "The curve of one row or column of the surface's control mesh (U: the column of the index "
                         "along U)." VRN_MDLR_CRV_DROP_HELP,
                         VrnMdlrCrvFromMesh, 0x1022, "CMesh",
                         {{CrvEditSurface, "Surface", "The surface whose mesh to take."},
                          {VRN_MDLR_INTEGER, "Mesh Index", "The index of the row or column, from 0."},
                          {VRN_MDLR_ROW_COL, "Mesh Dir.", "The direction of the index."}},
                         VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrCrvIconOffset, "VRN_MDLR_CRV_OFFSET", "Crv Offset", "Offset curve approximation",
        "A cubic approximation of the curve moved the offset distance along its normal (to the left "
        "of its direction in XY), within the tolerance." VRN_MDLR_CRV_DROP_HELP,
        VrnMdlrCrvOffset, 0x1022, "COffset",
        {{CrvEditCurve, "Curve", "The curve to offset."},
         {VRN_MDLR_REAL, "Offset\nDistance", "The offset amount; negative to the other side."},
         {VRN_MDLR_REAL, "Tolerance", "The largest distance from the exact offset, above 0."},
         {VRN_MDLR_CHECK_BOX, "XY Offset", "Checked: in the XY plane; unchecked: in space."},
         {VRN_MDLR_CHECK_BOX, "Bezier Approx.", "Checked: each Bezier piece of the curve is approximated on its own."}},
        VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrCrvIconMerge, "VRN_MDLR_CRV_MERGE", "Crv Merge", "Merge curves and points",
        "The first entity followed by the second, each a local point or a picked point or curve, joined sharp, "
        "rounded, chamfered or (curves only) without moving their ends." VRN_MDLR_CRV_DROP_HELP,
        VrnMdlrCrvMerge, 0x1022, "CMerge",
        {{VRN_MDLR_CHOICE, "1st Entity\nInput Type", "A local point or a picked point or curve object."},
         {CrvEditPtOrCurve, "1st Point/Curve\nobject", "The first object."},
         {VRN_MDLR_CHECK_BOX, "Reverse\n1st Curve", "Checked: the first curve runs backwards."},
         {VRN_MDLR_POINT, "1st Point\n(local)", "The first point."},
         {VRN_MDLR_CHOICE, "2nd Entity\nInput Type", "A local point or a picked point or curve object."},
         {CrvEditPtOrCurve, "2nd Point/Curve\nObject", "The second object."},
         {VRN_MDLR_CHECK_BOX, "Reverse\n2nd Curve", "Checked: the second curve runs backwards."},
         {VRN_MDLR_POINT, "2nd Point\n(local)", "The second point."},
         {VRN_MDLR_CHOICE, "Joints\nOptions", "Sharp, rounded, chamfered, or two curves kept apart."},
         {VRN_MDLR_REAL, "Joint Rounding/nChamfer Radius", "The radius of rounding or chamfering."}},
        VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrCrvIconRoundChamfer, "VRN_MDLR_CRV_ROUND_CHAMFER", "Crv Round/Chamfer",
        "Round/chamfer corners in a given curve",
        "The planar curve with each corner (where it is not C1) replaced by the arc of the radius "
        "that touches both sides, or by the straight cut between the same points." VRN_MDLR_CRV_DROP_HELP,
        VrnMdlrCrvRoundChamfer, 0x1022, "CRndChmfr",
        {{CrvEditCurve, "Curve to\nRound/Chamfer", "The curve whose corners to round."},
         {VRN_MDLR_CHOICE, "Joints\nOptions", "Rounded or chamfered."},
         {VRN_MDLR_REAL, "Radius of\nRounding/Chamfer", "The radius, above 0."}},
        VrnMdlrCrvResultKind),
};

} // namespace

// Hands the host the whole table at once under a single group title and icon, and returns the
// host's answer unchanged.
bool VrnMdlrCrvRegisterEdit()
{
    // The count comes from the array itself, so a record added to the table is registered without
    // a change here. This works only while GlblCrvEdit is visible as an array and not as a
    // pointer.
    return TarvexMdlrDllRegister(GlblCrvEdit, sizeof GlblCrvEdit / sizeof GlblCrvEdit[0], "Edit Curves' Operations",
                                 VrnMdlrCrvIconGroupEdit, VRN_MDLR_DLL_API_VERSION);
}
