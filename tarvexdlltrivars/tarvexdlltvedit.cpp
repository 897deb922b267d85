/* The editing operations that derive a new object from a picked trivariate:
 * divide, reparametrise, region, refine, raise, derive, the iso-surface and
 * the mesh surface, one control point replaced, the zeros of the Jacobian;
 * and the records of the group, the interactive editor first. */
#include "TarvexDllTrivars.h"
#include "TarvexDllTrivarsIcons.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"
#include "vorn/user_lib.h"

// Builds new trivariates, surfaces or zero sets from a picked trivariate and registers the
// commands that do so. A parameter class per command, or one shared by two, binds its fields to
// numbered dialog parameters, and the record table at the end lists the parameters in that same
// order. Each callback defined here fetches its bound fields through VrnMdlrTVParams and stops on
// null. It then sets input ranges where they apply, checks the values and calls the kernel.
// Refused input mostly becomes a null result, so one insert-or-report step at the end covers both
// bad input and kernel failure.
VrnMdlrTVDivideLclClass::VrnMdlrTVDivideLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrTVOnlyLclClass(Rec)
{
    Bind(2, Value);
    Bind(3, Dir);
}

// Shared by VrnMdlrTrivarReparam and VrnMdlrTrivarRegion, so both records must list minimum,
// maximum and direction as parameters 2, 3 and 4. Changing the order in one record means changing
// the other and these bindings too.
VrnMdlrTVStartEndRegionLclClass::VrnMdlrTVStartEndRegionLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrTVOnlyLclClass(Rec)
{
    Bind(2, Min);
    Bind(3, Max);
    Bind(4, Dir);
}

// The direction stays at parameter 3, after the value, as in the divide class, and the "Refine
// all" check box comes last at 4. When All is set, the callback does not use Value.
VrnMdlrTVRefineLclClass::VrnMdlrTVRefineLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrTVOnlyLclClass(Rec)
{
    Bind(2, Value);
    Bind(3, Dir);
    Bind(4, All);
}

VrnMdlrTVRaiseLclClass::VrnMdlrTVRaiseLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrTVOnlyLclClass(Rec)
{
    // This is the full target order, not an increment: for a direction of order 3, entering 5 asks
    // for order 5.
    Bind(2, NewOrder);
    Bind(3, Dir);
}

VrnMdlrTVDeriveLclClass::VrnMdlrTVDeriveLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrTVOnlyLclClass(Rec)
{
    Bind(2, Dir);
}

VrnMdlrSrfFromTVLclClass::VrnMdlrSrfFromTVLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrTVOnlyLclClass(Rec)
{
    Bind(2, Value);
    Bind(3, Dir);
}

VrnMdlrSrfFromTVMeshLclClass::VrnMdlrSrfFromTVMeshLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrTVOnlyLclClass(Rec)
{
    // An integer position in the control mesh, counted from 0, unlike the real parameter value
    // that the iso-surface class binds at the same place.
    Bind(2, Index);
    Bind(3, Dir);
}

VrnMdlrTVEditPtLclClass::VrnMdlrTVEditPtLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrTVOnlyLclClass(Rec)
{
    // The three mesh indices take parameters 2, 3 and 4 in U, V, W order (d = 2 gives parameter
    // 4), which leaves 5 for the new point. The range setup in VrnMdlrTrivarEditPt loops over the
    // same numbers.
    for (int d = 0; d < 3; d++)
        Bind(2 + d, Index[d]);
    Bind(5, Pt);
}

// Parameters 3 and 4 are the integers whose lower limits VrnMdlrTrivarZeroJacobian sets by number,
// so moving a binding here means changing those numbers as well.
VrnMdlrTVZeroJacobLclClass::VrnMdlrTVZeroJacobLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrTVOnlyLclClass(Rec)
{
    Bind(2, Euclidean);
    Bind(3, SamplingRate);
    Bind(4, RefineLevel);
}

namespace {

/* Whether Dir names a direction of a trivariate. */
bool ValidDir(int Dir)
{
    // The direction arrives as a plain int from the dialog, so the callbacks test it here before
    // handing it, cast to CagdSrfDirType, to the kernel call that builds the result.
    return Dir == CAGD_CONST_U_DIR || Dir == CAGD_CONST_V_DIR || Dir == CAGD_CONST_W_DIR;
}

/* The direction's index 0, 1, 2 (U for a direction that is none). */
int DirIdx(int Dir)
{
    // The fallback to 0 lets DirShape run on a direction not yet checked. It does not make the
    // direction valid: callers must still use ValidDir, or an unknown direction would be treated
    // as U.
    return Dir == CAGD_CONST_V_DIR ? 1 : Dir == CAGD_CONST_W_DIR ? 2 : 0;
}

/* The order, length and knot vector of TV in direction Dir. */
void DirShape(const TrivTVStruct *TV, int Dir, int *Order, int *Length, CagdRType **KV)
{
    // KV receives a pointer to the trivariate's own knot array, not a copy, so writing through it
    // changes TV and the caller must not free it. It can be null, which the refine command tests
    // for. Length counts control points, so the knot vector holds Length + Order values.
    const int d = DirIdx(Dir);
    *Order = d == 0 ? TV->UOrder : d == 1 ? TV->VOrder : TV->WOrder;
    *Length = d == 0 ? TV->ULength : d == 1 ? TV->VLength : TV->WLength;
    *KV = d == 0 ? TV->UKnotVector : d == 1 ? TV->VKnotVector : TV->WKnotVector;
}

/* The value parameter Idx ranges over the direction's domain; its ends. */
std::pair<double, double> ValueOverDomain(VrnMdlrFuncInfoClass *FI, const TrivTVStruct *TV, int Dir, int Idx)
{
    double Min, Max;
    // Runs before the callers check Dir, so the range is set even when the direction is refused
    // later. The ends are also returned so that a caller can test or clamp the value itself.
    VrnMdlrTVDirDomain(TV, Dir, &Min, &Max);
    TarvexMdlrDllSetRealInputDomain(FI, Min, Max, Idx, 0);
    return {Min, Max};
}

// The surface counterpart of VrnMdlrTVInsertOrReport. A null Srf may mean that the caller refused
// the input or that the kernel failed, and both give the same message. The text is passed through
// "%s", so a percent sign in it would be printed as it is.
void InsertSrfOrReport(VrnMdlrFuncInfoClass *FI, CagdSrfStruct *Srf, const char *Name, const char *Failure)
{
    if (Srf == nullptr)
        TarvexMdlrDllStatusPrintf(FI, 0, "%s", Failure);
    else
        VrnMdlrSrfInsertResult(FI, Srf, Name);
}

} // namespace

void VrnMdlrTrivarDivide(VrnMdlrFuncInfoClass *FI)
{
    // The empty lambda fills the place where other commands set integer ranges for their
    // parameters. Here the range depends on the picked trivariate and is set below.
    auto *L = VrnMdlrTVParams<VrnMdlrTVDivideLclClass>(FI, [] {});
    if (L == nullptr)
        return;
    const auto [Min, Max] = ValueOverDomain(FI, L->TV.Geom, L->Dir, 2);
    // Both comparisons are strict because a cut at an end of the domain would leave one side with
    // no extent. With the domain 0 to 1, 0.5 is accepted while 0 and 1 give null and the failure
    // message.
    TrivTVStruct *TV = Min < L->Value && L->Value < Max && ValidDir(L->Dir)
                           ? TrivTVSubdivAtParam(L->TV.Geom, L->Value, static_cast<CagdSrfDirType>(L->Dir))
                           : nullptr;
    VrnMdlrTVInsertOrReport(FI, TV, L->ResultName(), "Failed to divide Trivar.");
}

void VrnMdlrTrivarReparam(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrTVParams<VrnMdlrTVStartEndRegionLclClass>(FI, [] {});
    if (L == nullptr)
        return;
    // Bounds typed in reverse are accepted: 5 and 2 become the domain 2 to 5. The region command
    // does not do this.
    if (L->Min > L->Max)
        std::swap(L->Min, L->Max);
    // The tolerance is absolute. Mapping the knots onto a domain of no width would collapse them
    // all to one value, so this case stops before anything is built.
    if (std::fabs(L->Max - L->Min) < 1e-14) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Zero size region selected.");
        return;
    }
    /* A direction outside U, V, W is refused before any record is made  */
    /* (the kernel would otherwise stop on it).                           */
    if (!ValidDir(L->Dir)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Invalid reparametrization direction.");
        return;
    }
    const TrivTVStruct *In = L->TV.Geom;
    if (In->GType != TRIV_TVBEZIER_TYPE && In->GType != TRIV_TVBSPLINE_TYPE) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Only Bezier or B-spline trivariates can be reparameterized.");
        return;
    }
    // The remapping below needs a knot vector to write to, so a Bezier trivariate is first
    // converted to B-spline form. A B-spline one is copied, because the knots are changed in place
    // and the picked object must keep its own.
    TrivTVStruct *TV = In->GType == TRIV_TVBEZIER_TYPE ? TrivCnvrtBzr2BspTV(In) : TrivTVCopy(In);
    if (TV == nullptr)
        return;
    int Order, Length;
    CagdRType *KV;
    DirShape(TV, L->Dir, &Order, &Length, &KV);
    // Moves all Length + Order knots linearly onto the new range, in the new trivariate's own
    // array. With order 3 and length 3, the six knots 0 0 0 1 1 1 and the bounds 2 and 5 give 2 2
    // 2 5 5 5. The control points are not touched, so the shape stays the same and only its
    // parameter domain changes.
    BspKnotAffineTrans2(KV, Length + Order, L->Min, L->Max);
    // TV is known to be non-null here, so it is wrapped as an object and inserted directly,
    // without the insert-or-report helper.
    VrnMdlrDllInsertResult(FI, IPGenTRIVARObject(TV), L->ResultName());
}

void VrnMdlrTrivarRegion(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrTVParams<VrnMdlrTVStartEndRegionLclClass>(FI, [] {});
    if (L == nullptr)
        return;
    // For a Bezier trivariate both bounds get an unlimited input range and are passed on
    // unclamped. Other types are held to the domain of the chosen direction.
    if (L->TV.Geom->GType == TRIV_TVBEZIER_TYPE) {
        for (int Idx : {2, 3})
            TarvexMdlrDllSetRealInputDomain(FI, -VRN_MDLR_DLL_INFINITY, VRN_MDLR_DLL_INFINITY, Idx, 0);
    } else {
        const auto [Min, Max] = ValueOverDomain(FI, L->TV.Geom, L->Dir, 2);
        // ValueOverDomain has set the range of parameter 2 only, so the upper bound, parameter 3,
        // gets the same ends here.
        TarvexMdlrDllSetRealInputDomain(FI, Min, Max, 3, 0);
        // Clamps each bound to the domain. With the domain 0 to 1, the bounds -0.5 and 0.4 become
        // 0 and 0.4, while 1.5 and 2 both become 1 and leave an empty region, which the next test
        // refuses.
        L->Min = std::fmin(std::fmax(L->Min, Min), Max);
        L->Max = std::fmin(std::fmax(L->Max, Min), Max);
    }
    // Must follow the clamping, since that can make the bounds equal. Reversed bounds are refused
    // too: 0.8 and 0.2 end in the failure message, not in a swap.
    TrivTVStruct *TV = L->Max > L->Min && ValidDir(L->Dir)
                           ? TrivTVRegionFromTV(L->TV.Geom, L->Min, L->Max, static_cast<CagdSrfDirType>(L->Dir))
                           : nullptr;
    VrnMdlrTVInsertOrReport(FI, TV, L->ResultName(), "Failed to extract a region from Trivar.");
}

void VrnMdlrTrivarRefine(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrTVParams<VrnMdlrTVRefineLclClass>(FI, [] {});
    if (L == nullptr)
        return;
    const auto [Min, Max] = ValueOverDomain(FI, L->TV.Geom, L->Dir, 2);
    // Stays null for an invalid direction, a missing knot vector or a value not strictly inside
    // the domain, so all of these end in the one failure message below.
    TrivTVStruct *TV = nullptr;
    const auto Dir = static_cast<CagdSrfDirType>(L->Dir);
    if (!ValidDir(L->Dir))
        TV = nullptr;
    else if (L->All) {
        int Order, Length;
        CagdRType *KV;
        DirShape(L->TV.Geom, L->Dir, &Order, &Length, &KV);
        // The knot count of the direction: length 4 with order 3 gives 7. The call below takes n
        // by address, and the value it leaves there is passed on as the number of entries in
        // Knots.
        int n = Length + Order;
        // A direction without a knot vector has nothing to double, so TV stays null and the
        // failure is reported.
        if (KV != nullptr) {
            CagdRType *Knots = BspKnotDoubleKnots(KV, &n, Order);
            TV = TrivTVRefineAtParams(L->TV.Geom, Dir, false, Knots, n);
            // Knots is a separate array that this function must release once the refinement has
            // used it. KV still belongs to the picked trivariate and must not be freed.
            VornFree(Knots);
        }
    } else if (Min < L->Value && L->Value < Max)
        TV = TrivTVRefineAtParams(L->TV.Geom, Dir, false, &L->Value, 1);
    VrnMdlrTVInsertOrReport(FI, TV, L->ResultName(), "Failed to refine Trivar.");
}

void VrnMdlrTrivarRaise(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrTVParams<VrnMdlrTVRaiseLclClass>(FI, [] {});
    if (L == nullptr)
        return;
    int Order, Length;
    CagdRType *KV;
    DirShape(L->TV.Geom, L->Dir, &Order, &Length, &KV);
    // An equal order is refused as well: with order 4, a new order of 4 stops here and 5 goes on.
    // For an unknown direction this compares with the U order, and the ValidDir test below then
    // refuses it.
    if (Order >= L->NewOrder) {
        TarvexMdlrDllStatusPrintf(FI, 0, "New order less than existing order.");
        return;
    }
    // The largest order the kernel constant allows is itself accepted; anything above it gives
    // null and is reported as a failure.
    TrivTVStruct *TV = ValidDir(L->Dir) && L->NewOrder <= CAGD_MAX_BSP_ORDER
                           ? TrivTVDegreeRaiseN(L->TV.Geom, static_cast<CagdSrfDirType>(L->Dir), L->NewOrder)
                           : nullptr;
    VrnMdlrTVInsertOrReport(FI, TV, L->ResultName(), "Failed to create raise Trivar.");
}

void VrnMdlrTrivarDerive(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrTVParams<VrnMdlrTVDeriveLclClass>(FI, [] {});
    if (L == nullptr)
        return;
    // The direction is the only input besides the trivariate, so it is the only thing to check
    // before the kernel call.
    TrivTVStruct *TV = ValidDir(L->Dir) ? TrivTVDerive(L->TV.Geom, static_cast<CagdSrfDirType>(L->Dir)) : nullptr;
    VrnMdlrTVInsertOrReport(FI, TV, L->ResultName(), "Failed to create raise Trivar.");
}

void VrnMdlrSrfFromTrivar(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrTVParams<VrnMdlrSrfFromTVLclClass>(FI, [] {});
    if (L == nullptr)
        return;
    // Called only to set the input range of parameter 2; the returned ends are not used.
    ValueOverDomain(FI, L->TV.Geom, L->Dir, 2);
    CagdSrfStruct *Srf =
        ValidDir(L->Dir) ? TrivSrfFromTV(L->TV.Geom, L->Value, static_cast<CagdSrfDirType>(L->Dir)) : nullptr;
    InsertSrfOrReport(FI, Srf, L->ResultName(), "Failed to extract a surface from Trivar.");
}

void VrnMdlrSrfFromTrivarMesh(VrnMdlrFuncInfoClass *FI)
{
    // The lambda gives the index a lower limit of 0 and an open top, as the mesh length depends on
    // the trivariate and direction. The real upper limit is set below.
    auto *L = VrnMdlrTVParams<VrnMdlrSrfFromTVMeshLclClass>(
        FI, [FI] { TarvexMdlrDllSetIntInputDomain(FI, 0, VRN_MDLR_DLL_MAX_INT, 2, 0); });
    if (L == nullptr)
        return;
    int Order, Length;
    CagdRType *KV;
    DirShape(L->TV.Geom, L->Dir, &Order, &Length, &KV);
    // Narrows the range to the mesh: a length of 5 allows the indices 0 to 4. The index is still
    // compared with Length before the kernel call, and for an unknown direction Length is that of
    // U.
    TarvexMdlrDllSetIntInputDomain(FI, 0, Length - 1, 2, 0);
    CagdSrfStruct *Srf = ValidDir(L->Dir) && L->Index >= 0 && L->Index < Length
                             ? TrivSrfFromMesh(L->TV.Geom, L->Index, static_cast<CagdSrfDirType>(L->Dir))
                             : nullptr;
    InsertSrfOrReport(FI, Srf, L->ResultName(), "Failed to extract a surface from Trivar mesh.");
}

void VrnMdlrTrivarEditPt(VrnMdlrFuncInfoClass *FI)
{
    // Only the lower limit of the three indices is fixed here. Their upper limits differ by
    // direction and are tested against ULength, VLength and WLength below.
    auto *L = VrnMdlrTVParams<VrnMdlrTVEditPtLclClass>(FI, [FI] {
        for (int Idx = 2; Idx <= 4; Idx++)
            TarvexMdlrDllSetIntInputDomain(FI, 0, VRN_MDLR_DLL_MAX_INT, Idx, 0);
    });
    if (L == nullptr)
        return;
    const TrivTVStruct *In = L->TV.Geom;
    TrivTVStruct *TV = nullptr;
    /* An index past the mesh is refused here (the kernel reports it).   */
    if (L->Index[0] >= 0 && L->Index[0] < In->ULength && L->Index[1] >= 0 && L->Index[1] < In->VLength &&
        L->Index[2] >= 0 && L->Index[2] < In->WLength) {
        CagdCtlPtStruct Pt{};
        Pt.PtType = CAGD_PT_E3_TYPE;
        // The coordinates of a control point start at slot 1, since slot 0 is kept for the weight
        // of rational types. So x, y and z go to Coords[1], Coords[2] and Coords[3], and slot 0
        // keeps the zero from the initialiser.
        for (int i = 0; i < 3; i++)
            Pt.Coords[i + 1] = L->Pt[i];
        // The input is held as const, so the changed point appears in the returned trivariate,
        // which becomes the new result.
        TV = TrivEditSingleTVPt(In, &Pt, L->Index[0], L->Index[1], L->Index[2], true);
    }
    VrnMdlrTVInsertOrReport(FI, TV, L->ResultName(), "Failed to edit a point in Trivar.");
}

void VrnMdlrTrivarZeroJacobian(VrnMdlrFuncInfoClass *FI)
{
    // The lower limits differ because a sampling rate of 1 already means every sample, while a
    // refinement level of 0 is meaningful and turns refinement off.
    auto *L = VrnMdlrTVParams<VrnMdlrTVZeroJacobLclClass>(FI, [FI] {
        TarvexMdlrDllSetIntInputDomain(FI, 1, VRN_MDLR_DLL_MAX_INT, 3, 0);
        TarvexMdlrDllSetIntInputDomain(FI, 0, VRN_MDLR_DLL_MAX_INT, 4, 0);
    });
    if (L == nullptr)
        return;
    // The dialog offers a single level, but the kernel takes one per direction as reals, so a
    // level of 2 is passed as 2, 2, 2 for U, V and W.
    const CagdRType Refine[3] = {double(L->RefineLevel), double(L->RefineLevel), double(L->RefineLevel)};
    // The check box value is an int, turned into a truth value here: non-zero asks for the zeros
    // in Euclidean space, zero for the parametric space of the trivariate. The result is already
    // an object, so it needs no wrapping before it is inserted.
    IPObjectStruct *Zeros = UserTVZeroJacobian(L->TV.Geom, L->Euclidean != 0, L->SamplingRate, Refine);
    if (Zeros == nullptr)
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to compute the zeros of the TV Jacobian.");
    else
        VrnMdlrDllInsertResult(FI, Zeros, L->ResultName());
}

namespace {

// Kept as a macro so that the compiler can join it to neighbouring string literals. It ends the
// editor's general description and the help of each knot list.
#define VRN_MDLR_TV_REAL_LIST_HELP                                                                                     \
    "\nLists of reals editing:\n1. a)ppend, i)nsert, c)opy, d)elete item, D)elete all.\n2. Alt-up/down arrows.\n"      \
    "3. {Shift/ctrl/Alt}-Right-Click-and-Drag.\n4. Ctrl-Left-click to (de)select rows.\n"
// D must be a string literal, not a variable, because it is joined to the text around it at
// compile time. "U" gives a help text that starts with "U Knot sequence" and names the "Trivar U
// End Conditions".
#define VRN_MDLR_TV_KNOTS_HELP(D)                                                                                      \
    D " Knot sequence of the trivar under editing.\nSelect 'General' Trivar " D                                        \
      " End Conditions to Enable." VRN_MDLR_TV_REAL_LIST_HELP

// The position of an entry in a record's parameter list, counted from 1, is the number used by
// Bind and by the range calls. For refine, the trivariate is 1, the value 2, the direction 3 and
// the check box 4. Adding or moving an entry therefore means updating the class constructor and
// the callback together.
VrnMdlrFuncTableStruct GlblTVEdit[] = {
    VrnMdlrDllMakeRecord(
        VrnMdlrTVIconEditTV, "VRN_MDLR_TRIVAR_EDIT_TV", "Edit a Trivar", "Edit all trivar's parameters",
        "Creates a new trivar, by modifying any of the parameters of the input trivar." VRN_MDLR_TV_REAL_LIST_HELP
        "\nControl points lists editing:\n1. a)ppend, i)nsert, c)opy, d)elete item, D)elete all.\n2. Alt-up/down "
        "arrows.\n3. Alt-Left-Click to edit.\n4. Left-Click on the title to change the point type.\n5. Mouse "
        "Ctrl-Shift-Left-Click-and-Drag to move\n   points in graphics window,\n6. Ctrl-Left-Click to pick points "
        "with the grid enabled.\n\nWith a 'Show Basis' box set, the B-spline basis functions and knot sequence are "
        "displayed, and can be manipulated when 'General' end conditions are selected.",
        VrnMdlrTrivarEditTV, 0x100026, "EditTV",
        {{VrnMdlrTVParam, "Trivar\nto Edit", "Input trivariate to edit"},
         {VrnMdlrTVInt, "U Order", "The U order of the trivar under editing"},
         {VrnMdlrTVInt, "V Order", "The V order of the trivar under editing"},
         {VrnMdlrTVInt, "W Order", "The W order of the trivar under editing"},
         {VrnMdlrTVInt, "U Length", "The U length of the mesh of the trivar under editing"},
         {VrnMdlrTVInt, "V Length", "The V length of the mesh of the trivar under editing"},
         {VrnMdlrTVInt, "W Length", "The W length of the mesh of the trivar under editing"},
         {VRN_MDLR_END_COND, "Trivar U End\nConditions", "U End conditions of the trivar under editing"},
         {VrnMdlrTVCheck, "U Knot Vector\n(Show Basis)",
          "Check to show a graphic display of the U knot sequence\nand basis functions, and possibly editing of the U "
          "knots (click-and-drag the knots) if 'General'\nU end conditions are selected"},
         {VRN_MDLR_LIST_NUMBERS, "", VRN_MDLR_TV_KNOTS_HELP("U")},
         {VRN_MDLR_END_COND, "Trivar V End\nConditions", "V End conditions of the trivar under editing"},
         {VrnMdlrTVCheck, "V Knot Vector\n(Show Basis)",
          "Check to show a graphic display of the V knot sequence\nand basis functions, and possibly editing of the V "
          "knots (click-and-drag the knots) if 'General'\nV end conditions are selected"},
         {VRN_MDLR_LIST_NUMBERS, "", VRN_MDLR_TV_KNOTS_HELP("V")},
         {VRN_MDLR_END_COND, "Trivar W End\nConditions", "W End conditions of the trivar under editing"},
         {VrnMdlrTVCheck, "W Knot Vector\n(Show Basis)",
          "Check to show a graphic display of the w knot sequence\nand basis functions, and possibly editing of the W "
          "knots (click-and-drag the knots) if 'General'\nU end conditions are selected"},
         {VRN_MDLR_LIST_NUMBERS, "", VRN_MDLR_TV_KNOTS_HELP("W")},
         {VRN_MDLR_LIST_CTLPTS, "Control Points",
          "The control points of the trivar under editing.\nControl points lists editing:\n1. a)ppend, i)nsert, "
          "c)opy, d)elete item, D)elete all.\n2. Alt-up/down arrows.\n3. Alt-Left-Click to edit.\n4. Left-Click on "
          "the title to change the point type.\n5. Mouse Ctrl-Shift-Left-Click-and-Drag to move\n   points in "
          "graphics window,\n6. Ctrl-Left-Click to pick points with the grid enabled."}},
        VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrTVIconDivide, "VRN_MDLR_TRIVAR_DIVIDE", "Divide trivariate", "Divides trivariate.",
                         "Divide the trivariate at a given parameter location." VRN_MDLR_TV_DND_HELP,
                         VrnMdlrTrivarDivide, 0x22, "TVDivide",
                         {{VrnMdlrTVParam, "Trivariate", "Trivariate to divide"},
                          {VrnMdlrTVReal, "Parameter\nvalue", "Parameter value where to divide the trivariate"},
                          {VrnMdlrTVDir, "Trivar\ndirection", "Trivar direction to divide"}},
                         VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrTVIconReparam, "VRN_MDLR_TRIVAR_REPARAM", "Trivariate reparam.",
                         "Reparameterize a trivariate",
                         "Reparam. a trivariate, changing its domain while the trace of the trivariate (it shape) is "
                         "unaffected.." VRN_MDLR_TV_DND_HELP,
                         VrnMdlrTrivarReparam, 0x22, "TVReparam",
                         {{VrnMdlrTVParam, "Trivariate", "Trivariate to modify its domain"},
                          {VrnMdlrTVReal, "Param.\nMin value", "New start parameter value of domain"},
                          {VrnMdlrTVReal, "Param.\nMax value", "New end parameter value of domain"},
                          {VrnMdlrTVDir, "Trivar\ndirection", "Trivar direction to reparamterize"}},
                         VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrTVIconRegion, "VRN_MDLR_TRIVAR_REGION", "Region from trivariate",
                         "Region from trivariate",
                         "Extracts a sub region, prescribed by two domain boundaries,\nfrom the given "
                         "trivariate." VRN_MDLR_TV_DND_HELP,
                         VrnMdlrTrivarRegion, 0x22, "TVRegion",
                         {{VrnMdlrTVParam, "Trivariate", "Trivariate to extract a sub-regions from"},
                          {VrnMdlrTVReal, "Parameter\nMin value", "Start parameter value of sub-region domain"},
                          {VrnMdlrTVReal, "Parameter\nMax value", "End parameter value of sub-region domain"},
                          {VrnMdlrTVDir, "Trivar\ndirection", "Trivar direction to extract region from"}},
                         VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrTVIconRefine, "VRN_MDLR_TRIVAR_REFINE", "Trivariate refine", "Trivariate refine",
                         "Refines the trivariate at given parameter location(s)." VRN_MDLR_TV_DND_HELP,
                         VrnMdlrTrivarRefine, 0x22, "TVRefine",
                         {{VrnMdlrTVParam, "Trivariate", "Trivariate to refine"},
                          {VrnMdlrTVReal, "Parameter\nvalue", "Parameter value where to refine the trivariate"},
                          {VrnMdlrTVDir, "Trivar\ndirection", "Trivar direction to refine"},
                          {VrnMdlrTVCheck, "Refine all", "Refine all"}},
                         VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrTVIconRaise, "VRN_MDLR_TRIVAR_RAISE", "Raise trivariate degree",
                         "Raise trivariate degree",
                         "Raises the order of given trivariate to a new specified order." VRN_MDLR_TV_DND_HELP,
                         VrnMdlrTrivarRaise, 0x22, "TVRaise",
                         {{VrnMdlrTVParam, "Trivariate", "Trivariate to raise"},
                          {VrnMdlrTVInt, "New order", "New order to raise the trivariate to"},
                          {VrnMdlrTVDir, "Direction\nto raise", "Direction (U, V, or W) to raise the Trivar"}},
                         VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrTVIconDerive, "VRN_MDLR_TRIVAR_DERIVE", "Trivariate Derivation",
                         "Trivariate Derivation",
                         "Derive the given trivariate along the specified direction." VRN_MDLR_TV_DND_HELP,
                         VrnMdlrTrivarDerive, 0x22, "TVDerive",
                         {{VrnMdlrTVParam, "Trivariate", "Trivariate to derive"},
                          {VrnMdlrTVDir, "Trivar\ndirection", "Trivar direction (U, V, or W) to derive"}},
                         VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrTVIconSrfFromTV, "VRN_MDLR_SRF_FROM_TRIVAR", "Surface from trivariate",
        "Extract Iso-surface from trivariate",
        "Extract an iso-Surface from trivariate at specified\nparameter value and "
        "direction." VRN_MDLR_TV_DND_HELP,
        VrnMdlrSrfFromTrivar, 0x22, "SrfFromTV",
        {{VrnMdlrTVParam, "Trivariate", "Trivariate"},
         {VrnMdlrTVReal, "Parameter\nvalue", "Parameter value to extract surface at"},
         {VrnMdlrTVDir, "Trivar\ndirection", "Trivar direction (U, V, or W) to extract iso-surface from"}},
        VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrTVIconSrfFromMesh, "VRN_MDLR_SRF_FROM_TVMESH", "Surface from trivariate mesh",
        "Extract Iso-surface from trivariate's mesh",
        "Extract an iso-surface from trivariate's mesh at\na specified mesh index and "
        "direction." VRN_MDLR_TV_DND_HELP,
        VrnMdlrSrfFromTrivarMesh, 0x22, "SrfFromTVMesh",
        {{VrnMdlrTVParam, "Trivariate", "Trivariate"},
         {VrnMdlrTVInt, "Mesh Index", "Index in Mesh to extract the surface from"},
         {VrnMdlrTVDir, "Trivar\ndirection", "Trivar direction (U, V, or W) to extract a surface from Trivar mesh"}},
        VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrTVIconEditPt, "VRN_MDLR_TRIVAR_EDIT_PT", "Trivar edit ctl point",
                         "Edit trivariate's single control point",
                         "Create a new trivariate, identical to the input trivariate,\nbut with one control point "
                         "altered." VRN_MDLR_TV_DND_HELP,
                         VrnMdlrTrivarEditPt, 0x22, "TVEditPt",
                         {{VrnMdlrTVParam, "Trivariate", "Trivariate to edit its point"},
                          {VrnMdlrTVInt, "Mesh U\nindex", "Mesh U index"},
                          {VrnMdlrTVInt, "Mesh V\nindex", "Mesh V index"},
                          {VrnMdlrTVInt, "Mesh W\nindex", "Mesh W index"},
                          {VrnMdlrTVPtVec, "New Ctl Point", "New Control Point to substitute in"}},
                         VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrTVIconZeroJacob, "VRN_MDLR_TRIVAR_ZERO_JACOB", "Trivar Zero Jacobian",
        "Approximates zeros of trivariate's Jacobian",
        "Computes an approximation to the zero of the Jacobian\nof the input trivariate.\n  For a "
        "trivariate of a surface swept along a curve,\nit amounts to the envelope." VRN_MDLR_TV_DND_HELP,
        VrnMdlrTrivarZeroJacobian, 0x22, "TVZeroJacob",
        {{VrnMdlrTVParam, "Trivariate", "Trivariate to compute the zero of itsJacobian"},
         {VrnMdlrTVCheck, "Euclidean",
          "Check for result in Euclidean space\nUncheck for a result in Trivar parametric space"},
         {VrnMdlrTVInt, "Sampling\nrate",
          "Sampling rate with one to consider all samples\ntwo to consider every 2nd input, etc."},
         {VrnMdlrTVInt, "Refine\nlevel",
          "Refinement level with zero to disable,\none to double the input once, two twice, etc."}},
        VrnMdlrTVResultKind),
};

} // namespace

bool VrnMdlrTVRegisterEdit()
{
    // The record count is computed from the array, so a record added to the table is registered
    // without further change. This works only while GlblTVEdit is visible as an array; through a
    // pointer the division would give a wrong count. The result of the registration goes back to
    // the caller unchanged.
    return TarvexMdlrDllRegister(GlblTVEdit, sizeof GlblTVEdit / sizeof GlblTVEdit[0], "Edit Trivar's Operations",
                                 VrnMdlrTVIconDivide, VRN_MDLR_DLL_API_VERSION);
}
