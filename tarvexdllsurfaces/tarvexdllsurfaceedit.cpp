/* The edit operations that derive a new surface from a picked one: divide,
 * raise, reparametrise, region, refine, reverse, offset and shell. */
#include "TarvexDllSurfaces.h"
#include "TarvexDllSurfacesIcons.h"

#include <cmath>
#include <functional>
#include <utility>

#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

// Turns panel input into new surfaces, one callback for each edit. The local data classes tie
// their fields to panel parameters by number, and EditParams fills them at the start of a
// callback, or stops it when no surface is picked. The callback then checks or corrects the
// values, has the geometry library build a separate surface and passes that on for insertion, so
// the picked one stays as it was. Corrected values go back to the panel under the same parameter
// numbers. GlblSrfEdit joins callbacks to their panel descriptions, and its parameter order has to
// agree with the numbers bound here; VrnMdlrSrfRegisterEdit hands the table to the host.
VrnMdlrSrfEditLclClass::VrnMdlrSrfEditLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrDllLclDataClass(Rec)
{
    // Parameter 1 is the picked surface for the whole family, which is why the derived
    // constructors start binding at 2.
    BindGeom(1, Srf);
}

// The base constructor has to run first, as it binds the surface; the numbers here follow the
// SDivide row, where the divide parameter is second and the direction third.
VrnMdlrSrfEditDivideLclClass::VrnMdlrSrfEditDivideLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfEditLclClass(Rec)
{
    Bind(2, Param);
    Bind(3, Dir);
}

VrnMdlrSrfEditRaiseLclClass::VrnMdlrSrfEditRaiseLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfEditLclClass(Rec)
{
    // The same numbers 2 and 3 reappear in VrnMdlrSrfEditRaise, for the input ranges and for
    // writing corrected orders back, so they have to change together.
    Bind(2, UOrder);
    Bind(3, VOrder);
}

// Serves both VrnMdlrSrfEditReparam and VrnMdlrSrfEditRegion, so the SReparam and SRegion rows
// must keep the same layout of start, end and direction.
VrnMdlrSrfEditStartEndRegionLclClass::VrnMdlrSrfEditStartEndRegionLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfEditLclClass(Rec)
{
    Bind(2, Start);
    Bind(3, End);
    Bind(4, Dir);
}

VrnMdlrSrfEditRefineLclClass::VrnMdlrSrfEditRefineLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfEditLclClass(Rec)
{
    Bind(2, Knot);
    // RefineAll decides whether Knot counts: when it is set, the refine callback ignores Knot and
    // does not check it against the domain.
    Bind(3, RefineAll);
    Bind(4, Dir);
}

VrnMdlrSrfEditReverseLclClass::VrnMdlrSrfEditReverseLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfEditLclClass(Rec)
{
    // The order of the names fixes Option.Index: 0 for UV, 1 for U and 2 for V.
    // VrnMdlrSrfEditReverse compares against these numbers, so reordering the text would change
    // what the choices do.
    BindChoice(2, Option, "Reverse UV;Reverse U;Reverse V:0");
}

VrnMdlrSrfEditOffsetLclClass::VrnMdlrSrfEditOffsetLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfEditLclClass(Rec)
{
    Bind(2, Dist);
    // Tol is parameter 3 here but 4 in the shell panel, so the callbacks pass the number to
    // ToleranceRange and PositiveTolerance instead of sharing a constant.
    Bind(3, Tol);
}

VrnMdlrSrfEditShellLclClass::VrnMdlrSrfEditShellLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfEditLclClass(Rec)
{
    Bind(2, Dist1);
    // Dist2 has to exceed Dist1. VrnMdlrSrfEditShell enforces this and writes a corrected Dist2
    // back as parameter 3.
    Bind(3, Dist2);
    Bind(4, Tol);
    Bind(5, Separated);
}

namespace {

/* The local data with a surface given, else NULL (the call ends quietly); */
/* Ranges sets the parameters' ranges on the first call.                   */
template <class L> L *EditParams(VrnMdlrFuncInfoClass *FI, const std::function<void()> &Ranges = {})
{
    // Begin comes before the ranges and the reading of parameters; when it returns false the
    // callback has nothing further to do.
    if (!VrnMdlrDllBegin<L>(FI))
        return nullptr;
    // Ranges runs at once, inside this call, and is not kept. It may therefore capture FI, and it
    // is skipped when a callback passes no function.
    if (Ranges && VrnMdlrDllFirstCall(FI))
        Ranges();
    L *P = VrnMdlrDllReadParams<L>(FI);
    // The surface stays borrowed: the callbacks build new surfaces from it and do not free it.
    // They test only for null, since a missing surface is no error that needs a message.
    return P != nullptr && P->Srf.Geom != nullptr ? P : nullptr;
}

/* A tolerance (parameter Idx) is not below 0 in the panel.               */
std::function<void()> ToleranceRange(VrnMdlrFuncInfoClass *FI, int Idx)
{
    // The lower bound is 0.0 itself, so a tolerance of exactly zero can still arrive;
    // PositiveTolerance deals with that value. FI and Idx are captured by value, so the returned
    // function does not depend on this call's arguments.
    return [FI, Idx] { TarvexMdlrDllSetRealInputDomain(FI, 0.0, VRN_MDLR_DLL_INFINITY, Idx, 0); };
}

/* The host's check of t against the domain in direction Dir (the other  */
/* direction unchecked); it reports a value outside.                      */
bool InDomain(VrnMdlrFuncInfoClass *FI, const char *Name, const CagdSrfStruct *Srf, double t, int Dir, bool Interior)
{
    // Any direction other than U is treated as V.
    const bool U = Dir == CAGD_CONST_U_DIR;
    // Only one of the two values is a real parameter. For t = 0.3 in U the host gets 0.3 and
    // infinity, in V infinity and 0.3; infinity marks the direction to skip.
    return TarvexMdlrDllVerifySurfaceDomain(FI, Name, Srf, U ? t : VRN_MDLR_DLL_INFINITY, U ? VRN_MDLR_DLL_INFINITY : t,
                                            Interior);
}

/* Start and end in order (in the local data only); false, reported, for  */
/* an empty region.                                                        */
bool OrderedRegion(VrnMdlrFuncInfoClass *FI, VrnMdlrSrfEditStartEndRegionLclClass *L)
{
    // After this Start is not above End, which the Bezier test in VrnMdlrSrfEditRegion relies on.
    // For reparametrisation it means that 1 and 0 give the domain [0, 1], not a reversed surface.
    if (L->Start > L->End)
        std::swap(L->Start, L->End);
    // The limit is absolute, not relative to the parameters. Near 1000 neighbouring doubles are
    // already about 1.1e-13 apart, so there only equal values count as empty.
    if (std::fabs(L->End - L->Start) < 1e-14) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Zero size region selected.");
        return false;
    }
    return true;
}

/* The number of knots of a B-spline surface in direction Dir. */
int KnotCount(const CagdSrfStruct *Srf, bool U)
{
    // Lengths count control points, and orders are degree plus one.
    const int Len = U ? Srf->ULength : Srf->VLength, Order = U ? Srf->UOrder : Srf->VOrder;
    const bool Periodic = U ? Srf->UPeriodic : Srf->VPeriodic;
    // A periodic direction repeats its first Order - 1 control points at the end, and each adds a
    // knot. With length 8 and order 4 that is 12 knots normally and 8 + 4 + 3 = 15 when periodic;
    // leaving out the extra 3 would leave the tail of the vector unprocessed.
    return Len + Order + (Periodic ? Order - 1 : 0);
}

// Common ending for callbacks that yield a single surface. Srf is handed over here, so callers do
// not use or free it afterwards; a null from the geometry library becomes the Failure message.
void InsertOrReport(VrnMdlrFuncInfoClass *FI, CagdSrfStruct *Srf, const char *Name, const char *Failure)
{
    // Failure goes through "%s" so that a percent sign in the text would not be read as a format.
    if (Srf == nullptr)
        TarvexMdlrDllStatusPrintf(FI, 0, "%s", Failure);
    else
        VrnMdlrSrfInsertResult(FI, Srf, Name);
}

/* A tolerance above 0, corrected to 1e-5 in the panel (parameter Idx). */
void PositiveTolerance(VrnMdlrFuncInfoClass *FI, double *Tol, int Idx)
{
    // Testing for above 0, and negating by falling through, also sends a NaN to the correction,
    // which a test for at most 0 would let pass.
    if (*Tol > 0.0)
        return;
    TarvexMdlrDllStatusPrintf(FI, 0, "Tolerance must be positive.");
    *Tol = 1e-5;
    // Writing the value back keeps the panel in step with the tolerance the calculation really
    // uses.
    VrnMdlrDllWriteParam(FI, Idx, Tol);
}

} // namespace

void VrnMdlrSrfEditDivide(VrnMdlrFuncInfoClass *FI)
{
    auto *L = EditParams<VrnMdlrSrfEditDivideLclClass>(FI);
    if (L == nullptr)
        return;
    const CagdSrfStruct *Srf = L->Srf.Geom;
    // Only a B-spline surface is checked here; for other types the parameter goes to the
    // subdivision as given. InDomain has already reported a bad value, so the return is silent.
    if (Srf->GType == CAGD_SBSPLINE_TYPE && !InDomain(FI, "SDivide", Srf, L->Param, L->Dir, true))
        return;
    // The result is a chain: the first half, with the second behind it in Pnext.
    CagdSrfStruct *Halves = CagdSrfSubdivAtParam(Srf, L->Param, static_cast<CagdSrfDirType>(L->Dir));
    if (Halves == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to divide the surface.");
        return;
    }
    CagdSrfStruct *Second = Halves->Pnext;
    // The link is cut so that each half can go into an object of its own. Left in place, the first
    // object would carry both surfaces and the second half would be held twice.
    Halves->Pnext = nullptr;
    if (FI->CBFunc == 2) {
        /* While the panel changes, the halves show in two colours. */
        FI->ColourMode = 2;
        TarvexMdlrDllInsertModelingFuncObj(FI, IPGenSrfObject("Srf1", Halves, nullptr), false, false, 2, true, true);
        if (Second != nullptr) {
            // ColourMode is state on FI that the insertion picks up, so it is set before each half
            // is inserted: 2 for the first, 3 for the second.
            FI->ColourMode = 3;
            TarvexMdlrDllInsertModelingFuncObj(FI, IPGenSrfObject("Srf2", Second, nullptr), false, false, 2, false,
                                               true);
        }
        // Set back to 0 so that the preview colour does not carry over to whatever is inserted
        // through FI next.
        FI->ColourMode = 0;
        return;
    }
    // Outside the preview both halves go into one list object, so the operation yields one named
    // result. If there is no second half, the list simply holds one surface.
    IPObjectStruct *List = IPGenLISTObject(IPGenSRFObject(Halves));
    if (Second != nullptr)
        IPListObjectInsert(List, 1, IPGenSRFObject(Second));
    VrnMdlrDllInsertResult(FI, List, L->ResultName());
}

void VrnMdlrSrfEditRaise(VrnMdlrFuncInfoClass *FI)
{
    auto *L = EditParams<VrnMdlrSrfEditRaiseLclClass>(FI, [FI] {
        // Orders start at 1 in the panel. The upper end is left open, because the real lower limit
        // depends on the picked surface and is applied below.
        TarvexMdlrDllSetIntInputDomain(FI, 1, VRN_MDLR_DLL_MAX_INT, 2, 0);
        TarvexMdlrDllSetIntInputDomain(FI, 1, VRN_MDLR_DLL_MAX_INT, 3, 0);
    });
    if (L == nullptr)
        return;
    const CagdSrfStruct *Srf = L->Srf.Geom;
    if (Srf->UOrder >= L->UOrder) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Requested U order is lower/equal to surface's order.");
        // A request that does not exceed the present order is replaced by the next order up. For a
        // surface of U order 4, a request of 3 or 4 becomes 5. As V is handled alike, both orders
        // go up by at least one.
        L->UOrder = Srf->UOrder + 1;
        VrnMdlrDllWriteParam(FI, 2, &L->UOrder);
    }
    if (Srf->VOrder >= L->VOrder) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Requested V order is lower/equal to surface's order.");
        L->VOrder = Srf->VOrder + 1;
        VrnMdlrDllWriteParam(FI, 3, &L->VOrder);
    }
    // Both orders are above the surface's own by now, as a degree raise needs.
    InsertOrReport(FI, CagdSrfBlossomDegreeRaiseN(Srf, L->UOrder, L->VOrder), L->ResultName(),
                   "Failed to degree raise the surface.");
}

void VrnMdlrSrfEditReparam(VrnMdlrFuncInfoClass *FI)
{
    auto *L = EditParams<VrnMdlrSrfEditStartEndRegionLclClass>(FI);
    if (L == nullptr || !OrderedRegion(FI, L))
        return;
    const CagdSrfStruct *Srf = L->Srf.Geom;
    CagdSrfStruct *Copy = nullptr;
    switch (Srf->GType) {
    // A Bezier surface has no knot vectors and so no domain that could be moved; its B-spline form
    // has them. Both this case and the copy below give a surface owned here, which may be changed
    // in place.
    case CAGD_SBEZIER_TYPE: Copy = CagdCnvrtBzr2BspSrf(Srf); break;
    case CAGD_SBSPLINE_TYPE: Copy = CagdSrfCopy(Srf); break;
    case CAGD_SPOWER_TYPE: CagdFatalError(CAGD_ERR_POWER_NO_SUPPORT); return;
    default: CagdFatalError(CAGD_ERR_UNDEF_CRV); return;
    }
    if (Copy == nullptr)
        return;
    // The knot vector is chosen with a two-way test further down, so another direction value has
    // to be stopped here or it would pass for V. The copy exists by now and must be freed on this
    // way out.
    if (L->Dir != CAGD_CONST_U_DIR && L->Dir != CAGD_CONST_V_DIR) {
        CagdSrfFree(Copy);
        TarvexMdlrDllStatusPrintf(FI, 0, "Invalid reparametrization direction.");
        return;
    }
    const bool U = L->Dir == CAGD_CONST_U_DIR;
    /* Every knot is mapped, a periodic vector's wrapped ones too.        */
    BspKnotAffineTrans2(U ? Copy->UKnotVector : Copy->VKnotVector, KnotCount(Copy, U), L->Start, L->End);
    // Only knots were changed, not control points, so the shape is the same. Open-end knots 0 0 0
    // 0.5 1 1 1 mapped onto [2, 5] become 2 2 2 3.5 5 5 5.
    VrnMdlrSrfInsertResult(FI, Copy, L->ResultName());
}

void VrnMdlrSrfEditRegion(VrnMdlrFuncInfoClass *FI)
{
    auto *L = EditParams<VrnMdlrSrfEditStartEndRegionLclClass>(FI);
    if (L == nullptr || !OrderedRegion(FI, L))
        return;
    const CagdSrfStruct *Srf = L->Srf.Geom;
    // Both ends of a B-spline region have to pass. The checks stop at the first failure, so one
    // message appears even when both ends are outside.
    if (Srf->GType == CAGD_SBSPLINE_TYPE && (!InDomain(FI, "SRegion", Srf, L->Start, L->Dir, false) ||
                                             !InDomain(FI, "SRegion", Srf, L->End, L->Dir, false)))
        return;
    if (Srf->GType == CAGD_SBEZIER_TYPE) {
        double Dom[4];
        // Dom holds the U minimum and maximum, then those of V.
        CagdSrfDomain(Srf, &Dom[0], &Dom[1], &Dom[2], &Dom[3]);
        const bool U = L->Dir == CAGD_CONST_U_DIR;
        const double Min = U ? Dom[0] : Dom[2], Max = U ? Dom[1] : Dom[3];
        // A Bezier region is turned down only if it misses the domain altogether or just touches
        // its edge. On [0, 1] the region 1.2 to 1.5 is refused, while -0.5 to 0.5 goes on with its
        // ends unchanged. The test is right only because Start is below End.
        if (L->Start >= Max || L->End <= Min) {
            TarvexMdlrDllStatusPrintf(FI, 0,
                                      U ? "Both U parameters outside surface's domain [%f, %f]."
                                        : "Both V parameters outside surface's domain [%f, %f].",
                                      Min, Max);
            return;
        }
    }
    InsertOrReport(FI, CagdSrfRegionFromSrf(Srf, L->Start, L->End, static_cast<CagdSrfDirType>(L->Dir)),
                   L->ResultName(), "Failed to extract the requested region from the surface.");
}

void VrnMdlrSrfEditRefine(VrnMdlrFuncInfoClass *FI)
{
    auto *L = EditParams<VrnMdlrSrfEditRefineLclClass>(FI);
    if (L == nullptr)
        return;
    /* A Bezier surface is refined as its B-spline form. */
    CagdSrfStruct *Converted = L->Srf.Geom->GType == CAGD_SBEZIER_TYPE ? CagdCnvrtBzr2BspSrf(L->Srf.Geom) : nullptr;
    // Srf is just a view of one of two surfaces: Converted, which is owned here and must be freed,
    // or the picked one, which must not be. Since the converted form has knots, the domain check
    // below covers Bezier input too.
    const CagdSrfStruct *Srf = Converted != nullptr ? Converted : L->Srf.Geom;
    const auto Dir = static_cast<CagdSrfDirType>(L->Dir);
    CagdSrfStruct *Refined = nullptr;
    if (L->RefineAll) {
        const bool U = L->Dir == CAGD_CONST_U_DIR;
        // n goes in as the length of the knot vector and comes back as the number of knots in
        // Knots, which is the count the refinement needs.
        int n = KnotCount(Srf, U);
        if (CagdRType *Knots =
                BspKnotDoubleKnots(U ? Srf->UKnotVector : Srf->VKnotVector, &n, U ? Srf->UOrder : Srf->VOrder)) {
            Refined = CagdSrfRefineAtParams(Srf, Dir, false, Knots, n);
            // The knot array belongs to this function and is needed only during the refinement. If
            // no array came back, Refined stays null and the failure is reported at the end.
            VornFree(Knots);
        }
    } else if (InDomain(FI, "SRefine", Srf, L->Knot, L->Dir, true))
        Refined = CagdSrfRefineAtParams(Srf, Dir, false, &L->Knot, 1);
    else {
        // InDomain has reported the value, so this path leaves without a second message but still
        // has to release the converted surface.
        CagdSrfFree(Converted);
        return;
    }
    // This must wait until the refinement is done, because Srf may point at Converted.
    CagdSrfFree(Converted);
    InsertOrReport(FI, Refined, L->ResultName(), "Failed to refine the surface.");
}

void VrnMdlrSrfEditReverse(VrnMdlrFuncInfoClass *FI)
{
    auto *L = EditParams<VrnMdlrSrfEditReverseLclClass>(FI);
    if (L == nullptr)
        return;
    const CagdSrfStruct *Srf = L->Srf.Geom;
    // Index 0, and any value other than 1 or 2, falls to the last branch, which exchanges U and V.
    CagdSrfStruct *Reversed = L->Option.Index == 1   ? CagdSrfReverseDir(Srf, CAGD_CONST_U_DIR)
                              : L->Option.Index == 2 ? CagdSrfReverseDir(Srf, CAGD_CONST_V_DIR)
                                                     : CagdSrfReverse2(Srf);
    InsertOrReport(FI, Reversed, L->ResultName(), "Failed to reverse the surface.");
}

void VrnMdlrSrfEditOffset(VrnMdlrFuncInfoClass *FI)
{
    auto *L = EditParams<VrnMdlrSrfEditOffsetLclClass>(FI, ToleranceRange(FI, 3));
    if (L == nullptr)
        return;
    PositiveTolerance(FI, &L->Tol, 3);
    // At a C^1 discontinuity the normal can jump, so offset pieces on its two sides need not meet.
    // This operation gives up there, whereas the shell only warns and goes on.
    if (BspSrfHasC1Discont(L->Srf.Geom, true)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Surface to offset contains C^1 discontinuities.  Aborted.");
        return;
    }
    InsertOrReport(FI, SymbSrfSubdivOffset(L->Srf.Geom, L->Dist, L->Tol), L->ResultName(),
                   "Failed to offset the surface.");
}

namespace {

// Wraps one surface and stores its role under attribute 522, so that the parts can be told apart
// in the list. Srf should already be cut from its chain, or the object would hold the rest as
// well.
IPObjectStruct *ShellPart(CagdSrfStruct *Srf, const char *Role)
{
    IPObjectStruct *Obj = IPGenSRFObject(Srf);
    AttrIDSetObjectStrAttrib(Obj, 522, Role);
    return Obj;
}

/* The shell as one list of its surfaces, each marked with its role: the  */
/* walls, then the bottom (First) and the top (Top).                       */
IPObjectStruct *SeparatedShell(CagdSrfStruct *Walls, CagdSrfStruct *First, CagdSrfStruct *Top)
{
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    while (Walls != nullptr) {
        // The successor is saved before the link is cleared; otherwise the walk would end after
        // the first wall and lose the others.
        CagdSrfStruct *Next = Walls->Pnext;
        Walls->Pnext = nullptr;
        IPListObjectAppend(List, ShellPart(Walls, "SideBndry"));
        Walls = Next;
    }
    IPListObjectAppend(List, ShellPart(First, "Bottom"));
    IPListObjectAppend(List, ShellPart(Top, "Top"));
    return List;
}

} // namespace

void VrnMdlrSrfEditShell(VrnMdlrFuncInfoClass *FI)
{
    auto *L = EditParams<VrnMdlrSrfEditShellLclClass>(FI, ToleranceRange(FI, 4));
    if (L == nullptr)
        return;
    if (L->Dist2 <= L->Dist1) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Offset distance 1 must be less than offset distance 2.");
        // Distances 0.5 and 0.2 become 0.5 and 0.50001: the first is kept and the second moved
        // just above it, so the two sides do not coincide.
        L->Dist2 = L->Dist1 + 1e-5;
        VrnMdlrDllWriteParam(FI, 3, &L->Dist2);
    }
    // The tolerance is settled before either offset, so both sides are approximated to the same
    // accuracy.
    PositiveTolerance(FI, &L->Tol, 4);
    if (BspSrfHasC1Discont(L->Srf.Geom, true))
        TarvexMdlrDllStatusPrintf(FI, 0, "Surface to shell contains C^1 discontinuities.  Result may be imprecise.");
    CagdSrfStruct *First = SymbSrfSubdivOffset(L->Srf.Geom, L->Dist1, L->Tol);
    // Each step runs only if the one before succeeded, so a null in Walls stands for a failure
    // anywhere in the chain and one test covers all three.
    CagdSrfStruct *Second = First != nullptr ? SymbSrfSubdivOffset(L->Srf.Geom, L->Dist2, L->Tol) : nullptr;
    CagdSrfStruct *Walls = Second != nullptr ? SymbSrfCloseParallelSrfs2Shell(First, Second) : nullptr;
    if (Walls == nullptr) {
        // First and Second are still owned here, and either may be null, depending on which step
        // failed.
        CagdSrfFree(First);
        CagdSrfFree(Second);
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to create offset surfaces.");
        return;
    }
    // Exchanging U and V flips the normal, so top and bottom face opposite ways, as the two sides
    // of a closed shell should. It comes after the walls, which were built from Second in its
    // original parametrisation.
    CagdSrfStruct *Top = CagdSrfReverse2(Second);
    CagdSrfFree(Second);
    IPObjectStruct *Shell = nullptr;
    if (L->Separated)
        Shell = SeparatedShell(Walls, First, Top);
    else {
        // Walls may itself be a chain, so it goes last and its own links remain intact: bottom,
        // top, then the walls, all in one object. The separated form lists the walls first
        // instead.
        First->Pnext = Top;
        Top->Pnext = Walls;
        Shell = IPGenSRFObject(First);
    }
    VrnMdlrDllInsertResult(FI, Shell, L->ResultName());
}

namespace {

// Shared first entry of the rows, matching parameter 1 in the base class.
constexpr VrnMdlrDllParamDefStruct VrnMdlrSrfEditInput = {VrnMdlrSrfSrfParam, "Surface", "The surface to operate on."};

// A parameter's place in its row, counted from 1, is the number used by Bind, the range setters
// and VrnMdlrDllWriteParam. The shell's tolerance is fourth, hence the 4 in its constructor and
// twice in its callback. Inserting or moving an entry means renumbering those uses as well.
VrnMdlrFuncTableStruct GlblSrfEdit[] = {
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconEditPt, "VRN_MDLR_SRF_EDIT_PT", "Edit Ctl Pt",
                         "Edit surface's single control points",
                         "A new surface identical to the input surface but with one control point, of the given U "
                         "and V indices in the control mesh, moved to new coordinates. The surface may also be "
                         "dropped on the panel from a view.",
                         VrnMdlrSrfEditPt, 0x22, "SEditCtlPt",
                         {VrnMdlrSrfEditInput,
                          {VRN_MDLR_INTEGER, "CtlPt U\nIndex", "The U index of the control point in the mesh."},
                          {VRN_MDLR_INTEGER, "CtlPt V\nIndex", "The V index of the control point in the mesh."},
                          {VRN_MDLR_PT_OR_VEC, "New Coords.", "The new coordinates of the control point."}}),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconEditSrf, "VRN_MDLR_SRF_EDIT_SRF", "Edit Surface", "Edit all surface's parameters",
        "A new surface made by modifying any parameter of the input surface: its orders, mesh lengths, end "
        "conditions, knot vectors and control points.\n"
        "The knot and control point lists are edited as the lists of the constructors: rows may be appended, "
        "inserted, copied, deleted and moved with Alt and the arrow keys; Alt-click edits a cell.\n"
        "Ctrl+Shift+left-drag a control point in the view to move it.\n"
        "\"Show Basis\" displays the basis functions and the knots of that direction above the surface; with "
        "'General' end conditions the inner knots may be Ctrl+Shift-dragged along the knot axis.",
        VrnMdlrSrfEditSrf, 0x100026, "EditSrf",
        {{VrnMdlrSrfSrfParam, "Surface\nto Edit", "The surface to edit."},
         {VRN_MDLR_INTEGER, "U Order", "The order in U."},
         {VRN_MDLR_INTEGER, "V Order", "The order in V."},
         {VRN_MDLR_INTEGER, "U Length", "The number of control points in U."},
         {VRN_MDLR_INTEGER, "V Length", "The number of control points in V."},
         {VRN_MDLR_END_COND, "Surface U End\nConditions", "General (knots by hand), open, float or periodic in U."},
         {VRN_MDLR_CHECK_BOX, "U Knot Vector\n(Show Basis)",
          "Show the U knots and basis functions, the knots draggable under general end conditions."},
         {VRN_MDLR_LIST_NUMBERS, "", "The U knot sequence, edited by hand under general end conditions."},
         {VRN_MDLR_END_COND, "Surface V End\nConditions", "General (knots by hand), open, float or periodic in V."},
         {VRN_MDLR_CHECK_BOX, "V Knot Vector\n(Show Basis)",
          "Show the V knots and basis functions, the knots draggable under general end conditions."},
         {VRN_MDLR_LIST_NUMBERS, "", "The V knot sequence, edited by hand under general end conditions."},
         {VRN_MDLR_LIST_CTLPTS, "Control Points", "The control points, U index running fastest."}}),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconDivide, "VRN_MDLR_SRF_DIVIDE", "Surface Divide", "Divides surface into two",
                         "Divides a surface in two at a parameter of one direction; while the panel is open the "
                         "halves show in two colours. The surface may also be dropped on the panel from a view.",
                         VrnMdlrSrfEditDivide, 0x22, "SDivide",
                         {VrnMdlrSrfEditInput,
                          {VrnMdlrSrfReal, "Divide Param.", "The parameter to divide at."},
                          {VrnMdlrSrfDirParam, "Srf Dir", "The direction to divide."}}),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconRaise, "VRN_MDLR_SRF_RAISE", "Srf O Raise", "Raises the order of the surface",
                         "Raises the orders of a surface. The surface may also be dropped on the panel from a view.",
                         VrnMdlrSrfEditRaise, 0x22, "SRaise",
                         {VrnMdlrSrfEditInput,
                          {VRN_MDLR_INTEGER, "New U\nOrder", "The U order to raise to."},
                          {VRN_MDLR_INTEGER, "New V\nOrder", "The V order to raise to."}}),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconReparam, "VRN_MDLR_SRF_REPARAM", "Surface Reparam.", "Reparameterize a surface",
                         "Maps the domain of one direction onto [start, end]. The surface may also be dropped on "
                         "the panel from a view.",
                         VrnMdlrSrfEditReparam, 0x22, "SReparam",
                         {VrnMdlrSrfEditInput,
                          {VrnMdlrSrfReal, "Start\nParam.", "The new start of the domain."},
                          {VrnMdlrSrfReal, "End\nParam.", "The new end of the domain."},
                          {VrnMdlrSrfDirParam, "Srf Dir", "The direction to reparametrise."}}),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconRegion, "VRN_MDLR_SRF_REGION", "Surface Region",
                         "Extractions a sub-region from surface",
                         "Extracts the part of a surface between two parameters of one direction. The surface "
                         "may also be dropped on the panel from a view.",
                         VrnMdlrSrfEditRegion, 0x22, "SRegion",
                         {VrnMdlrSrfEditInput,
                          {VrnMdlrSrfReal, "Start\nParam.", "The start of the region."},
                          {VrnMdlrSrfReal, "End\nParam.", "The end of the region."},
                          {VrnMdlrSrfDirParam, "Srf Dir", "The direction of the region."}}),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconRefine, "VRN_MDLR_SRF_REFINE", "Surface refine", "Refines the given surface",
                         "Inserts a knot into one direction of a surface, or doubles its knots. The surface may "
                         "also be dropped on the panel from a view.",
                         VrnMdlrSrfEditRefine, 0x22, "SRefine",
                         {VrnMdlrSrfEditInput,
                          {VrnMdlrSrfReal, "Knot Value", "The knot to insert."},
                          {VRN_MDLR_CHECK_BOX, "Refine All", "Double the knots of the direction instead."},
                          {VrnMdlrSrfDirParam, "Srf Dir", "The direction to refine."}}),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconReverse, "VRN_MDLR_SRF_REVERSE", "Srf Reverse", "Surface Parameterization Reverse",
        "Exchanges U and V of a surface, or reverses one of them. The surface may also be "
        "dropped on the panel from a view.",
        VrnMdlrSrfEditReverse, 0x22, "SReverse",
        {VrnMdlrSrfEditInput, {VRN_MDLR_CHOICE, "Reverse Option", "Swap U and V, reverse U or reverse V."}}),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconOffset, "VRN_MDLR_SRF_OFFSET", "Srf Offset", "Offset surface approximation",
                         "Approximates the offset of a surface by a distance along its normal, within a "
                         "tolerance. The surface may also be dropped on the panel from a view.",
                         VrnMdlrSrfEditOffset, 0x22, "SOffset",
                         {VrnMdlrSrfEditInput,
                          {VrnMdlrSrfReal, "Offset Distance", "The offset amount (may be negative)."},
                          {VrnMdlrSrfReal, "Tol.", "The tolerance of the approximation."}}),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconShell, "VRN_MDLR_SRF_SHELL", "Srf Shell", "Shell from Surface construction",
        "A closed shell of two offsets of a surface and the walls between their boundaries. The "
        "surface may also be dropped on the panel from a view.",
        VrnMdlrSrfEditShell, 0x22, "SShell",
        {VrnMdlrSrfEditInput,
         {VrnMdlrSrfReal, "Shell\nOffset\nDistance\n1", "The offset of the first side."},
         {VrnMdlrSrfReal, "Shell\nOffset\nDistance\n2", "The offset of the second side, above the first."},
         {VrnMdlrSrfReal, "Tolerance", "The tolerance of the offset approximations."},
         {VRN_MDLR_CHECK_BOX, "Separated\nSurfaces", "Checked: the shell's surfaces one by one."}}),
};

} // namespace

bool VrnMdlrSrfRegisterEdit()
{
    // The count is worked out from the array, so a new row is registered without further change
    // here. The table has static storage, so the pointer given to the host stays valid after this
    // returns.
    return TarvexMdlrDllRegister(GlblSrfEdit, sizeof GlblSrfEdit / sizeof GlblSrfEdit[0], "Edit Surfaces' Operations",
                                 VrnMdlrSrfIconGroupEdit, VRN_MDLR_DLL_API_VERSION);
}
