/* The curve constructors: the cubic Hermite segment, the curves of
 * control-point lists, interpolation and approximation of points, and the
 * fitted spiral, sine and helix. */
#include "TarvexDllCurves.h"

#include <algorithm>
#include <vector>

#include "vorn/bsp_fit.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

/* ---- Local data ---- */

VrnMdlrCrvCreateHermiteLclClass::VrnMdlrCrvCreateHermiteLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    // The numbers passed to Bind are the panel's parameter indices. The range limits and the drag
    // code below address parameters by the same numbers, so moving a parameter means changing both
    // places.
    Bind(1, StartPos);
    Bind(2, EndPos);
    Bind(3, StartTan);
    Bind(4, EndTan);
}

VrnMdlrCrvCreateBTypeLclClass::VrnMdlrCrvCreateBTypeLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    // The list is parameter 1 for the Bezier and the B-spline constructor alike, so BTypeMouse can
    // name that index whichever of the two is running.
    CtlPts = BindList(1, VRN_MDLR_LIST_CTLPTS);
}

VrnMdlrCrvCreateBezierLclClass::VrnMdlrCrvCreateBezierLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrCrvCreateBTypeLclClass(Rec)
{
}

VrnMdlrCrvCreateBsplineLclClass::VrnMdlrCrvCreateBsplineLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrCrvCreateBTypeLclClass(Rec)
{
    // Numbering continues after the base class's list. CreateBsplineCall limits the order through
    // index 2.
    Bind(2, Order);
    Bind(3, EndCond);
}

VrnMdlrCrvCreateInterpolLclClass::VrnMdlrCrvCreateInterpolLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    // VrnMdlrCrvCreateInterpol sets ranges on indices 1 (order) and 2 (percentage), so these two
    // must keep their places.
    Bind(1, Order);
    Bind(2, Percent);
    Bind(3, Periodic);
    Bind(4, Param);
    Pts = BindList(5, VRN_MDLR_LIST_CTLPTS);
    Bind(6, EndPtInterp);
}

VrnMdlrCrvCreateSpiralLclClass::VrnMdlrCrvCreateSpiralLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    // The two reals come before the two integers because LimitFit(FI, 2, 4) gives parameters 1 to
    // 2 a real range and 3 to 4 an integer one.
    Bind(1, Loops);
    Bind(2, Pitch);
    Bind(3, Sampling);
    Bind(4, CtlPtsPerLoop);
}

VrnMdlrCrvCreateSineLclClass::VrnMdlrCrvCreateSineLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    // One real, then two integers, as LimitFit(FI, 1, 3) expects.
    Bind(1, Cycles);
    Bind(2, Sampling);
    Bind(3, CtlPtsPerCycle);
}

VrnMdlrCrvCreateHelixLclClass::VrnMdlrCrvCreateHelixLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    // Three reals, then two integers, as LimitFit(FI, 3, 5) expects. The panel has the radius
    // before the pitch, while the kernel call takes the pitch first.
    Bind(1, Loops);
    Bind(2, Radius);
    Bind(3, Pitch);
    Bind(4, Sampling);
    Bind(5, CtlPtsPerLoop);
}

bool VrnMdlrCrvValidPointType(int T)
{
    // The lower bound is tested first, so the coordinate count is only taken from values that can
    // be a point type. The upper bound keeps that count within the kernel's coordinate arrays.
    return T >= CAGD_PT_BASE && CAGD_NUM_OF_PT_COORD(T) <= CAGD_MAX_PT_COORD;
}

void VrnMdlrCrvCopyCtlPts(const TarvexMdlrDllListValsClass *List, CagdCrvStruct *Crv)
{
    // Coords[0] is the weight and 1 to n are the coordinates: with three coordinates, a rational
    // curve copies entries 0 to 3 and any other copies 1 to 3. The type comes from Crv alone, not
    // from each point, and Crv must have room for at least List->Length points.
    const int n = CAGD_NUM_OF_PT_COORD(Crv->PType);
    const int First = CAGD_IS_RATIONAL_PT(Crv->PType) ? 0 : 1;
    for (int i = 0; i < List->Length; i++) {
        const CagdCtlPtStruct *P = List->GetCtlPt(i);
        for (int j = First; j <= n; j++)
            Crv->Points[j][i] = P->Coords[j];
    }
}

namespace {

/* Fewer than Min points: the message, and a stale preview withdrawn on a  */
/* parameter change. True when there are enough.                           */
bool EnoughPoints(VrnMdlrFuncInfoClass *FI, int n, int Min, bool WithOrder)
{
    if (n >= Min)
        return true;
    // An empty list gets only the message; the preview is withdrawn only when some points are
    // present but too few.
    if (n > 0 && FI->CBFunc == 2)
        VrnMdlrDllWithdrawPreview(FI);
    // The second text has its minimum of 2 written in, so WithOrder may be false only when Min is
    // 2, as in the Bezier call.
    if (WithOrder)
        TarvexMdlrDllStatusPrintf(FI, 0, "Insufficient number of control points (%d), expects at least %d.", n, Min);
    else
        TarvexMdlrDllStatusPrintf(FI, 0, "Insufficient number of control points (%d), expects at least 2.", n);
    return false;
}

/* The point type of the list's first point; 0 (with the message) when it */
/* is none of the kernel's.                                                 */
int ListPointType(VrnMdlrFuncInfoClass *FI, const TarvexMdlrDllListValsClass *List)
{
    // Reads the first point unconditionally, so callers must run EnoughPoints with a minimum of at
    // least 1 beforehand.
    const int T = List->GetCtlPt(0)->PtType;
    if (VrnMdlrCrvValidPointType(T))
        return T;
    TarvexMdlrDllStatusPrintf(FI, 0, "Invalid point type of the control points.");
    VrnMdlrDllWithdrawPreview(FI);
    return 0;
}

void LimitOrder(VrnMdlrFuncInfoClass *FI, int Idx)
{
    // Idx is where the calling constructor bound its order: 2 for the B-spline, 1 for
    // interpolation. The range guards panel input only, so both callbacks still test the order
    // themselves.
    TarvexMdlrDllSetIntInputDomain(FI, 2, VRN_MDLR_DLL_MAX_INT, Idx, 0);
}

/* Loops and counts of the fitted curves: reals from 1e-5, integers from 2. */
void LimitFit(VrnMdlrFuncInfoClass *FI, int LastReal, int LastInt)
{
    // Parameters 1 to LastReal are reals, and those after them up to LastInt are integers. For the
    // helix (3, 5), that makes 1 to 3 real and 4 to 5 integer.
    for (int i = 1; i <= LastReal; i++)
        TarvexMdlrDllSetRealInputDomain(FI, 1e-5, VRN_MDLR_DLL_INFINITY, i, 0);
    for (int i = LastReal + 1; i <= LastInt; i++)
        TarvexMdlrDllSetIntInputDomain(FI, 2, VRN_MDLR_DLL_MAX_INT, i, 0);
}

/* The fit samples the exact curve at least twice per control point.      */
bool SamplingSuffices(VrnMdlrFuncInfoClass *FI, double Loops, int CtlPtsPerLoop, int Sampling)
{
    // The spiral's defaults need 2 * 10 * 3 = 60 samples and pass with 100; six loops would need
    // 120 and be refused. The leading 2.0 makes the product a double, so large counts cannot
    // overflow an int.
    if (2.0 * CtlPtsPerLoop * Loops <= Sampling)
        return true;
    TarvexMdlrDllStatusPrintf(FI, 0, "Sampling should be twice (or more) as large compared to the # of ctl pts.");
    VrnMdlrDllWithdrawPreview(FI);
    return false;
}

/* Ctrl+Shift drags of the control points of a Bezier or B-spline         */
/* constructor: a press on the control polygon takes the control point    */
/* nearest to it.                                                           */
int BTypeMouse(VrnMdlrMouseEventStruct *Ev)
{
    // The data is fetched as the base class, which holds the list and the drag state both
    // constructors use. Without stored data the event is reported as not handled.
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrCrvCreateBTypeLclClass>(static_cast<VrnMdlrFuncInfoClass *>(Ev->Owner));
    if (L == nullptr)
        return false;
    // Returns the index of the control point to drag, or -1 when the press takes none.
    auto Press = [&](bool *) {
        const TarvexMdlrDllListValsClass *Pts = L->CtlPts;
        // The length is tested before the type because GetCtlPt(0) needs a point to read.
        if (!IP_IS_POINTLIST_OBJ(Ev->Object) || Pts->Length == 0 || !VrnMdlrCrvValidPointType(Pts->GetCtlPt(0)->PtType))
            return -1;
        const auto T = static_cast<CagdPointType>(Pts->GetCtlPt(0)->PtType);
        int Best = -1;
        double BestD = VRN_MDLR_DLL_INFINITY;
        for (int i = 0; i < Pts->Length; i++) {
            CagdRType E3[CAGD_MAX_PT_SIZE];
            // The cursor distance needs a plain position in space, while the list may hold
            // rational points or other dimensions. The first point's type is applied to the whole
            // list, as when the curve is built.
            CagdCoerceToE3(E3, Pts->GetCtlPt(i)->Coords, -1, T);
            const double d = VrnMdlrDllCursorDist2(Ev, E3);
            // The strict comparison keeps the earlier of two equally near points.
            if (d < BestD)
                BestD = d, Best = i;
        }
        return Best;
    };
    // The 1 is the list's parameter index. No knot mover is passed, since Press never reports a
    // knot here.
    return VrnMdlrDllDragEvent(Ev, L->Drag, L->CtlPts, 1, Press, nullptr);
}

/* The first call of a Bezier or B-spline constructor: its drags start.   */
void BTypeFirstCall(VrnMdlrFuncInfoClass *FI)
{
    if (auto *L = VrnMdlrDllStoredLclData<VrnMdlrCrvCreateBTypeLclClass>(FI))
        VrnMdlrDllDragStart(FI, L->Drag, BTypeMouse);
}

/* One call of the Bezier constructor. */
void CreateBezierCall(VrnMdlrFuncInfoClass *FI)
{
    // The drag setup runs as the range step of the first call, before the panel is read.
    auto *L = VrnMdlrCrvParams<VrnMdlrCrvCreateBezierLclClass>(FI, [FI] { BTypeFirstCall(FI); });
    if (L == nullptr || !EnoughPoints(FI, L->CtlPts->Length, 2, false))
        return;
    const int T = ListPointType(FI, L->CtlPts);
    if (T == 0)
        return;
    // A Bezier curve's order equals its number of control points, so no order is asked for: four
    // points give a cubic.
    CagdCrvStruct *Crv = BzrCrvNew(L->CtlPts->Length, static_cast<CagdPointType>(T));
    VrnMdlrCrvCopyCtlPts(L->CtlPts, Crv);
    VrnMdlrCrvInsertResult(FI, Crv, L->ResultName());
}

/* One call of the B-spline constructor. */
void CreateBsplineCall(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrCrvParams<VrnMdlrCrvCreateBsplineLclClass>(FI, [FI] {
        BTypeFirstCall(FI);
        VrnMdlrCrvPushBsplineSpatialHandler(FI);
        LimitOrder(FI, 2);
    });
    // The order is checked first because it then serves as the minimum point count. Together the
    // two tests guarantee the two points or more that ListPointType relies on.
    if (L == nullptr || !VrnMdlrCrvOrderAtLeast(FI, L->Order, 2) ||
        !EnoughPoints(FI, L->CtlPts->Length, L->Order, true))
        return;
    const int T = ListPointType(FI, L->CtlPts);
    if (T == 0)
        return;
    const int n = L->CtlPts->Length;
    // End condition 3 is periodic and 1 is open; any other value takes the float branch below.
    const bool Periodic = L->EndCond == 3;
    // Periodicity must be given at allocation, since it changes the length of the knot vector. Six
    // points of order 4 evaluate as 6 + 4 - 1 = 9 points when periodic.
    CagdCrvStruct *Crv = BspPeriodicCrvNew(n, L->Order, Periodic, static_cast<CagdPointType>(T));
    VrnMdlrCrvCopyCtlPts(L->CtlPts, Crv);
    /* A periodic knot vector spans the Length + Order - 1 points the curve */
    /* evaluates as, wrapping around.                                        */
    if (Periodic)
        BspKnotUniformPeriodic(n + L->Order - 1, L->Order, Crv->KnotVector);
    else if (L->EndCond == 1)
        BspKnotUniformOpen(n, L->Order, Crv->KnotVector);
    else
        BspKnotUniformFloat(n, L->Order, Crv->KnotVector);
    VrnMdlrCrvInsertResult(FI, Crv, L->ResultName());
}

} // namespace

void VrnMdlrCrvCreateHermite(VrnMdlrFuncInfoClass *FI)
{
    // Positions and tangents have no ranges to set, hence the empty step.
    auto *L = VrnMdlrCrvParams<VrnMdlrCrvCreateHermiteLclClass>(FI, [] {});
    if (L != nullptr)
        VrnMdlrCrvInsertOrReport(FI, CagdCubicHermiteCrv(L->StartPos, L->EndPos, L->StartTan, L->EndTan),
                                 L->ResultName(), "Failed to create requested curve.");
}

void VrnMdlrCrvCreateBezier(VrnMdlrFuncInfoClass *FI)
{
    // The drag wrapper works on the shared base class, where Drag lives; the call inside reads the
    // full Bezier data.
    VrnMdlrDllWithDrag<VrnMdlrCrvCreateBTypeLclClass>(FI, [FI] { CreateBezierCall(FI); });
}

void VrnMdlrCrvCreateBspline(VrnMdlrFuncInfoClass *FI)
{
    VrnMdlrDllWithDrag<VrnMdlrCrvCreateBTypeLclClass>(FI, [FI] { CreateBsplineCall(FI); });
}

void VrnMdlrCrvCreateInterpol(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrCrvParams<VrnMdlrCrvCreateInterpolLclClass>(FI, [FI] {
        LimitOrder(FI, 1);
        // The percentage sets how many control points the fit gets: at 100 as many as there are
        // points, below that fewer, down to the order. Ten points at 25 percent with order 4 give
        // max(2, 4) = 4.
        TarvexMdlrDllSetIntInputDomain(FI, 1, 100, 2, 0);
        VrnMdlrCrvPushInterpolSpatialHandler(FI);
    });
    if (L == nullptr)
        return;
    const int n = L->Pts->Length;
    // ListPointType comes last because it reads the first point. Only its verdict matters here, as
    // the points carry their type into the fit.
    if (!VrnMdlrCrvOrderAtLeast(FI, L->Order, 2) || !EnoughPoints(FI, n, L->Order, true) ||
        ListPointType(FI, L->Pts) == 0)
        return;
    /* The fit's control points: the percentage of the points, at least the */
    /* order (in 64 bits: the product may pass the int range).              */
    const long long Size = std::max<long long>(static_cast<long long>(n) * L->Percent / 100, L->Order);
    /* The kernel reads a linked list: a chained copy of the panel's points. */
    std::vector<CagdCtlPtStruct> Chain(L->Pts->GetCtlPtVals(), L->Pts->GetCtlPtVals() + n);
    // The links point into the vector's own storage, so it must not grow or be copied once they
    // are set. The last link is null to end the list.
    for (int i = 0; i < n; i++)
        Chain[i].Pnext = i + 1 < n ? &Chain[i + 1] : nullptr;
    VrnMdlrCrvInsertOrReport(FI,
                             BspCrvInterpPts2(Chain.data(), L->Order, static_cast<int>(Size),
                                              static_cast<CagdParametrizationType>(L->Param), L->Periodic != 0,
                                              L->EndPtInterp != 0),
                             L->ResultName(), "Failed to construct a curve from input data set.");
}

void VrnMdlrCrvCreateSpiral(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrCrvParams<VrnMdlrCrvCreateSpiralLclClass>(FI, [FI] { LimitFit(FI, 2, 4); });
    // The sampling test comes before the fit, so a refused combination never reaches the kernel.
    if (L != nullptr && SamplingSuffices(FI, L->Loops, L->CtlPtsPerLoop, L->Sampling))
        VrnMdlrCrvInsertOrReport(FI, BspCrvCreateApproxSpiral(L->Loops, L->Pitch, L->Sampling, L->CtlPtsPerLoop),
                                 L->ResultName(), "Failed to create spiral.");
}

void VrnMdlrCrvCreateSine(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrCrvParams<VrnMdlrCrvCreateSineLclClass>(FI, [FI] { LimitFit(FI, 1, 3); });
    // Cycles take the role of loops in the sampling test: the defaults need 2 * 10 * 2 = 40
    // samples out of 100.
    if (L != nullptr && SamplingSuffices(FI, L->Cycles, L->CtlPtsPerCycle, L->Sampling))
        VrnMdlrCrvInsertOrReport(FI, BspCrvCreateApproxSine(L->Cycles, L->Sampling, L->CtlPtsPerCycle), L->ResultName(),
                                 "Failed to create sine curve.");
}

void VrnMdlrCrvCreateHelix(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrCrvParams<VrnMdlrCrvCreateHelixLclClass>(FI, [FI] { LimitFit(FI, 3, 5); });
    if (L != nullptr && SamplingSuffices(FI, L->Loops, L->CtlPtsPerLoop, L->Sampling))
        VrnMdlrCrvInsertOrReport(FI,
                                 BspCrvCreateApproxHelix(L->Loops, L->Pitch, L->Radius, L->Sampling, L->CtlPtsPerLoop),
                                 L->ResultName(), "Failed to create helix.");
}
