/* The trivariate editor: the whole trivariate (orders, lengths, end
 * conditions, knots and control points) in the panel, rebuilt on every
 * change, with the knot sequence and basis functions of one direction in
 * the view and Ctrl+Shift drags of its control points and knots. */
#include "TarvexDllTrivars.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"

namespace {

/* Parameters of direction d (0 U, 1 V, 2 W): order, length, end          */
/* conditions, show-basis box and knot list.                              */
int OrderIdx(int d)
{
    // Parameters 2, 3 and 4 hold the U, V and W orders, so d must stay within 0 to 2: a d of 3
    // would already name the U length.
    return 2 + d;
}
int LengthIdx(int d)
{
    // Parameters 5, 6 and 7, directly after the three orders. EditTVFirstCall relies on the orders
    // and lengths being one run from 2 to 7.
    return 5 + d;
}
int EndCondIdx(int d)
{
    // From parameter 8 on, each direction takes three neighbouring parameters: end condition, show
    // box, knot list. For V these are 11, 12 and 13.
    return 8 + 3 * d;
}
int ShowIdx(int d)
{
    return 9 + 3 * d;
}
int KnotsIdx(int d)
{
    return 10 + 3 * d;
}
// The first index after W's knot list, since KnotsIdx(2) is 10 + 6 = 16. A further parameter per
// direction would move it.
constexpr int CtlPtsIdx = 17;
const char DirName[3] = {'U', 'V', 'W'};

// Pointers into a trivariate's own fields, so one loop can serve three directions. Writing through
// them changes the trivariate, and they hold only as long as it lives.
struct TVDirRef {
    int *Order, *Length;
    CagdRType **KV;
    CagdBType *Periodic;
};

TVDirRef DirOf(TrivTVStruct *TV, int d)
{
    // Any d other than 0 and 1 gives W.
    switch (d) {
    case 0: return {&TV->UOrder, &TV->ULength, &TV->UKnotVector, &TV->UPeriodic};
    case 1: return {&TV->VOrder, &TV->VLength, &TV->VKnotVector, &TV->VPeriodic};
    default: return {&TV->WOrder, &TV->WLength, &TV->WKnotVector, &TV->WPeriodic};
    }
}

int KnotCount(int Len, int k, bool Periodic)
{
    // With length 5 and order 3 this is 8 knots, or 10 when periodic, as the first order - 1
    // control points are then used again at the end.
    return Len + k + (Periodic ? k - 1 : 0);
}

/* The n knots of KV into List, shown in parameter Idx. */
void ShowKnots(VrnMdlrFuncInfoClass *FI, TarvexMdlrDllListValsClass *List, int Idx, const CagdRType *KV, int n)
{
    // The list takes its new size before it is filled. With n = 0 KV is not read, which lets
    // LoadEditTV pass a null KV to empty a list.
    List->Reset(n);
    for (int i = 0; i < n; i++)
        List->SetNumeric(i, KV[i]);
    VrnMdlrDllWriteParam(FI, Idx, List);
}

void FreeOwned(VrnMdlrTVEditTVLclClass *L)
{
    // The pointer is cleared after the free, so a later load or the destructor does not free the
    // same trivariate twice.
    TrivTVFree(L->Owned);
    L->Owned = nullptr;
}

/* The input trivariate (parameter 1) copied and shown in the panel;      */
/* false when there is none.                                               */
bool LoadEditTV(VrnMdlrFuncInfoClass *FI, VrnMdlrTVEditTVLclClass *L)
{
    TrivTVStruct *In = nullptr;
    // Fetched before anything is released: without an input, the earlier copy and the panel's
    // values stay as they were.
    if (!TarvexMdlrDllGetTrivariateParameter(FI, "EditTV", 1, &In) || In == nullptr)
        return false;
    FreeOwned(L);
    L->Owned = TrivTVCopy(In);
    TrivTVStruct *TV = L->Owned;
    for (int d = 0; d < 3; d++) {
        const TVDirRef D = DirOf(TV, d);
        // The values go into L first and from there to the panel. EditTVCall reads the panel back
        // right after this load, so both must agree.
        L->Orders[d] = *D.Order;
        L->Lengths[d] = *D.Length;
        VrnMdlrDllWriteParam(FI, OrderIdx(d), &L->Orders[d]);
        VrnMdlrDllWriteParam(FI, LengthIdx(d), &L->Lengths[d]);
    }
    // A Bezier trivariate has no knots to list: the three lists are emptied and the end condition
    // becomes 1, uniform open, which is also what ShowBasisOf draws for it.
    if (TV->GType == TRIV_TVBEZIER_TYPE) {
        for (int d = 0; d < 3; d++) {
            ShowKnots(FI, L->Knots[d], KnotsIdx(d), nullptr, 0);
            L->EndConds[d] = 1;
            VrnMdlrDllWriteParam(FI, EndCondIdx(d), &L->EndConds[d]);
        }
        L->Bspline = 0;
    } else if (TV->GType == TRIV_TVBSPLINE_TYPE) {
        for (int d = 0; d < 3; d++) {
            const TVDirRef D = DirOf(TV, d);
            // A periodic direction is always 3. Otherwise the result of the uniformity test is
            // stored as the end condition itself, in the codes DirKnots reads: 0 general, 1
            // uniform open, 2 uniform float.
            L->EndConds[d] = *D.Periodic ? 3 : BspIsKnotUniform(*D.Length + *D.Order, *D.Order, *D.KV);
            VrnMdlrDllWriteParam(FI, EndCondIdx(d), &L->EndConds[d]);
            ShowKnots(FI, L->Knots[d], KnotsIdx(d), *D.KV, KnotCount(*D.Length, *D.Order, *D.Periodic));
        }
        L->Bspline = 1;
    } else
        TarvexMdlrDllStatusPrintf(FI, 0, "Only Bezier or B-spline surfaces.");
    // Index 0 of a point is its weight and exists only for rational types, so an E3 mesh is read
    // from 1 to 3 and a P3 mesh from 0 to 3.
    const int First = CAGD_IS_RATIONAL_PT(TV->PType) ? 0 : 1, Dim = CAGD_NUM_OF_PT_COORD(TV->PType);
    const int n = TV->ULength * TV->VLength * TV->WLength;
    L->CtlPts->Reset(n);
    for (int i = 0; i < n; i++) {
        // Zeroed for each point, so coordinates the point type does not have are 0 and not
        // leftovers.
        CagdCtlPtStruct P{};
        P.PtType = TV->PType;
        for (int j = First; j <= Dim; j++)
            P.Coords[j] = TV->Points[j][i];
        L->CtlPts->SetCtlPt(i, &P);
    }
    // Written once, after the list is complete.
    VrnMdlrDllWriteParam(FI, CtlPtsIdx, L->CtlPts);
    return true;
}

/* Direction d of a B-spline being built: uniform end conditions fill its */
/* knots (and the panel's list), general ones take the list, which must  */
/* hold the knots the direction needs; false, reported, otherwise.        */
bool DirKnots(VrnMdlrFuncInfoClass *FI, VrnMdlrTVEditTVLclClass *L, int d, CagdRType *KV)
{
    const int Len = L->Lengths[d], k = L->Orders[d], EndCond = L->EndConds[d];
    const bool Periodic = EndCond == 3;
    // KV must have room for this many knots; EditedBspline enlarges the vector of a periodic
    // direction before it calls here.
    const int Want = KnotCount(Len, k, Periodic);
    // Only the uniform conditions write KV. The periodic call gets the extended length: length 5
    // and order 3 pass 7, and 7 + 3 gives the 10 knots of Want. For a general condition KV stays
    // unfilled until EditedBspline copies the list into it.
    if (EndCond == 1)
        BspKnotUniformOpen(Len, k, KV);
    else if (EndCond == 2)
        BspKnotUniformFloat(Len, k, KV);
    else if (Periodic)
        BspKnotUniformPeriodic(Len + k - 1, k, KV);
    // This also brings the list to Want knots, so the length test below is in effect a test of the
    // general condition, where the list is the user's.
    if (EndCond != 0)
        ShowKnots(FI, L->Knots[d], KnotsIdx(d), KV, Want);
    if (L->Knots[d]->Length != Want) {
        const std::string Msg = std::string(1, DirName[d]) +
                                " Knot sequence length (%d) differs from control mesh Length (%d) + order (%d).";
        // For a periodic direction the extended length is reported, so that the two numbers in the
        // message add up to the knot count that was expected.
        TarvexMdlrDllStatusPrintf(FI, 0, Msg.c_str(), L->Knots[d]->Length, Len + (Periodic ? k - 1 : 0), k);
        return false;
    }
    return true;
}

/* The B-spline trivariate of the panel over control points of type T;   */
/* NULL (with the message) when its parts do not fit together.            */
TrivTVStruct *EditedBspline(VrnMdlrFuncInfoClass *FI, VrnMdlrTVEditTVLclClass *L, CagdPointType T)
{
    // Tested for all three directions before anything is allocated, as the sizes of the mesh and
    // knot vectors come from these numbers.
    for (int d = 0; d < 3; d++)
        if (L->Orders[d] < 1 || L->Orders[d] > CAGD_MAX_BSP_ORDER || L->Lengths[d] < L->Orders[d]) {
            TarvexMdlrDllStatusPrintf(FI, 0, "Control mesh %c length (%d) smaller than %c order (%d).", DirName[d],
                                      L->Lengths[d], DirName[d], L->Orders[d]);
            return nullptr;
        }
    TrivTVStruct *TV =
        TrivBspTVNew(L->Lengths[0], L->Lengths[1], L->Lengths[2], L->Orders[0], L->Orders[1], L->Orders[2], T);
    if (TV == nullptr)
        return nullptr;
    for (int d = 0; d < 3; d++) {
        const TVDirRef D = DirOf(TV, d);
        if (L->EndConds[d] == 3) {
            /* A periodic direction holds order - 1 more knots.            */
            *D.Periodic = true;
            // The vector allocated with the trivariate has room for length + order knots only. It
            // is replaced before DirKnots fills it, or the periodic knots would run past its end.
            VornFree(*D.KV);
            *D.KV = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * KnotCount(*D.Length, *D.Order, true)));
        }
        // The half-built trivariate is released here, since the caller gets only NULL.
        if (!DirKnots(FI, L, d, *D.KV)) {
            TrivTVFree(TV);
            return nullptr;
        }
    }
    /* A knot dragged in the view keeps its place in the list.            */
    for (int d = 0; d < 3; d++) {
        // Every list now has exactly the knots its direction needs, because DirKnots has passed
        // for all three; the copy below relies on that to fit the vector.
        double *K = L->Knots[d]->GetNumericVals();
        const int n = L->Knots[d]->Length;
        // Typed knots may come in any order and are sorted, with the panel updated to match.
        // During a drag this is left out, as sorting would change which entry the drag is moving.
        if (!L->Drag.Dragging && !std::is_sorted(K, K + n)) {
            std::sort(K, K + n);
            VrnMdlrDllWriteParam(FI, KnotsIdx(d), L->Knots[d]);
        }
        // For uniform conditions the list mirrors the vector already; for a general condition this
        // is the step that fills it.
        std::copy(K, K + n, *DirOf(TV, d).KV);
    }
    return TV;
}

/* The first call: the input's kind when one is named, the drags, the   */
/* ranges and the panel's lists.                                          */
bool EditTVFirstCall(VrnMdlrFuncInfoClass *FI, VrnMdlrTVEditTVLclClass *L)
{
    /* A trivariate named already (stored parameters): its kind. An edit */
    /* made without an input ("NONE") is a Bezier trivariate of its lists. */
    IPObjectStruct *Named = nullptr;
    // Either an object given for parameter 1 or a stored name other than "NONE" means there is an
    // input to look up; then failing to find it ends the call.
    TarvexMdlrDllGetInputParameter(FI, 1, &Named, 0);
    const char *Stored = L->TV.Name;
    if (Named != nullptr || (Stored != nullptr && *Stored != '\0' && std::strcmp(Stored, "NONE") != 0)) {
        TrivTVStruct *TV = nullptr;
        if (!TarvexMdlrDllGetTrivariateParameter(FI, "EditTV", 1, &TV) || TV == nullptr) {
            TarvexMdlrDllStatusPrintf(FI, 0, "Failed to find input trivar");
            return false;
        }
        // Only the kind is taken here. Orders, knots and points come from the panel's stored
        // values, so earlier edits are not overwritten by the input.
        L->Bspline = TV->GType != TRIV_TVBEZIER_TYPE;
    }
    L->Shown.PickDist = VrnMdlrDllConfigSelectDistance(FI);
    // The handler captures nothing and finds the data again through the event's owner, so it does
    // not hold a pointer to this call's L. Without data it returns 0.
    VrnMdlrDllDragStart(FI, L->Drag, [](VrnMdlrMouseEventStruct *Ev) -> int {
        auto *L = VrnMdlrDllStoredLclData<VrnMdlrTVEditTVLclClass>(static_cast<VrnMdlrFuncInfoClass *>(Ev->Owner));
        return L != nullptr ? VrnMdlrDllKnotViewMouse(Ev, L->Drag, &L->Shown, L->CtlPts, CtlPtsIdx) : 0;
    });
    // Parameters 2 to 7 are the three orders and three lengths; none of them may be below 1.
    for (int i = 2; i <= 7; i++)
        TarvexMdlrDllSetIntInputDomain(FI, 1, VRN_MDLR_DLL_MAX_INT, i, 0);
    for (int d = 0; d < 3; d++) {
        // Emptied first, so the list holds just what the panel gives.
        L->Knots[d]->Reset(0);
        TarvexMdlrDllGetInputParameter(FI, KnotsIdx(d), L->Knots[d], 0);
    }
    L->CtlPts->Reset(0);
    TarvexMdlrDllGetInputParameter(FI, CtlPtsIdx, L->CtlPts, 0);
    return true;
}

/* The basis display of the direction whose box is ticked. */
void ShowBasisOf(VrnMdlrFuncInfoClass *FI, VrnMdlrTVEditTVLclClass *L, TrivTVStruct *TV)
{
    // The first ticked box in the order U, V, W wins. OneBasisShown has run by then, so normally
    // at most one is ticked.
    const int d = L->ShowBasis[0] ? 0 : L->ShowBasis[1] ? 1 : L->ShowBasis[2] ? 2 : -1;
    if (d < 0)
        return;
    CagdBBoxStruct Box;
    // The box of the control points, passed on to place the display relative to the mesh.
    VrnMdlrDllMeshViewBox(FI, TV->Points, TV->ULength * TV->VLength * TV->WLength, TV->PType, &Box);
    const TVDirRef D = DirOf(TV, d);
    // Shown outlives this call: the mouse handler set up in EditTVFirstCall works from it, so its
    // fields must describe the direction that is drawn.
    L->Shown.Order = *D.Order;
    if (TV->GType == TRIV_TVBSPLINE_TYPE) {
        // The view is tied to the panel's own list and its parameter index, which is how a knot
        // dragged in the view reaches the panel.
        L->Shown.Knots = L->Knots[d];
        L->Shown.KnotsIdx = KnotsIdx(d);
        L->Shown.EndCond = L->EndConds[d];
        VrnMdlrDllShowKnotView(FI, &L->Shown, *D.Order, *D.Length, L->Shown.EndCond, *D.KV, &Box);
    } else {
        // A Bezier direction has no knot vector, so an open one is made for drawing: order 3 and
        // length 3 give three equal knots at each end. There is no list behind it, hence the null
        // list and index -1.
        CagdRType *KV = BspKnotUniformOpen(*D.Length, *D.Order, nullptr);
        L->Shown.Knots = nullptr;
        L->Shown.KnotsIdx = -1;
        L->Shown.EndCond = 1;
        if (KV != nullptr)
            VrnMdlrDllShowKnotView(FI, &L->Shown, *D.Order, *D.Length, 1, KV, &Box);
        // The vector was allocated for this call alone and is released here.
        VornFree(KV);
    }
}

/* More than one show-basis box: the one that caused the call stays. */
void OneBasisShown(VrnMdlrFuncInfoClass *FI, VrnMdlrTVEditTVLclClass *L)
{
    // The boxes hold 0 or 1, so their sum is the number ticked.
    if (L->ShowBasis[0] + L->ShowBasis[1] + L->ShowBasis[2] <= 1)
        return;
    TarvexMdlrDllStatusPrintf(FI, 0,
                              "Cannot display and edit more than one set of basis functions/knot sequence "
                              "simultaneously.");
    // When neither the V nor the W box caused the call, Keep is 0: U's box stays as it is and the
    // other two are cleared.
    const int Keep = FI->IntermediateWidgetMajor == ShowIdx(2) ? 2 : FI->IntermediateWidgetMajor == ShowIdx(1) ? 1 : 0;
    for (int d = 0; d < 3; d++)
        if (d != Keep && L->ShowBasis[d]) {
            // Both the stored value and the panel are reset, or the box would still appear ticked.
            L->ShowBasis[d] = 0;
            VrnMdlrDllWriteParam(FI, ShowIdx(d), &L->ShowBasis[d]);
        }
}

/* The control points of the list into the mesh of TV. */
void CopyCtlPts(const TarvexMdlrDllListValsClass *List, TrivTVStruct *TV)
{
    const int First = CAGD_IS_RATIONAL_PT(TV->PType) ? 0 : 1, Dim = CAGD_NUM_OF_PT_COORD(TV->PType);
    const int n = TV->ULength * TV->VLength * TV->WLength;
    // Bounded by both sizes, so neither the list nor the mesh is overrun. Which coordinates are
    // copied follows from the mesh's type, not from each point's own.
    for (int i = 0; i < n && i < List->Length; i++)
        for (int j = First; j <= Dim; j++)
            TV->Points[j][i] = List->GetCtlPt(i)->Coords[j];
}

void EditTVCall(VrnMdlrFuncInfoClass *FI)
{
    // Function code 8 releases the input's copy before VrnMdlrDllBegin, which can end the call.
    if (FI != nullptr && FI->CBFunc == 8)
        if (auto *L = VrnMdlrDllStoredLclData<VrnMdlrTVEditTVLclClass>(FI))
            FreeOwned(L);
    if (!VrnMdlrDllBegin<VrnMdlrTVEditTVLclClass>(FI))
        return;
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrTVEditTVLclClass>(FI);
    if (VrnMdlrDllFirstCall(FI) && !EditTVFirstCall(FI, L))
        return;
    // Parameter 1 caused the call, so a new input was chosen: the panel is refilled from it before
    // the reads below, which then see the new values.
    if (FI->IntermediateWidgetMajor == 1 && !LoadEditTV(FI, L))
        return;
    const std::string Name = VrnMdlrDllParamText(FI, 0);
    for (int d = 0; d < 3; d++) {
        TarvexMdlrDllGetInputParameter(FI, OrderIdx(d), &L->Orders[d], 0);
        TarvexMdlrDllGetInputParameter(FI, LengthIdx(d), &L->Lengths[d], 0);
        TarvexMdlrDllGetInputParameter(FI, ShowIdx(d), &L->ShowBasis[d], 0);
        // End conditions and knots can be edited only for a B-spline. For a Bezier trivariate they
        // are not read either and keep what LoadEditTV gave them.
        TarvexMdlrDllEnableInputParameter(FI, L->Bspline, EndCondIdx(d), -1);
        TarvexMdlrDllEnableInputParameter(FI, L->Bspline, KnotsIdx(d), -1);
        if (L->Bspline) {
            TarvexMdlrDllGetInputParameter(FI, EndCondIdx(d), &L->EndConds[d], 0);
            TarvexMdlrDllGetInputParameter(FI, KnotsIdx(d), L->Knots[d], 0);
        }
    }
    TarvexMdlrDllGetInputParameter(FI, CtlPtsIdx, L->CtlPts, 0);
    OneBasisShown(FI, L);
    const int n = L->CtlPts->Length;
    // The lower limit guarantees the point 0 that is read below for its type.
    if (n < 1 || n > 1000000) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Incorrect number of control points (%d).", n);
        return;
    }
    /* A Bezier trivariate's orders follow its mesh lengths.              */
    if (!L->Bspline)
        for (int d = 0; d < 3; d++)
            if (L->Orders[d] != L->Lengths[d]) {
                // A Bezier direction has as many control points as its order, so a length typed as
                // 4 makes the order 4 and shows it.
                L->Orders[d] = L->Lengths[d];
                VrnMdlrDllWriteParam(FI, OrderIdx(d), &L->Orders[d]);
            }
    // Multiplied in 64 bits: lengths of 2000 x 2000 x 2000 give 8,000,000,000, which would
    // overflow an int and could match n by accident.
    if (static_cast<long long>(L->Lengths[0]) * L->Lengths[1] * L->Lengths[2] != n) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Control mesh length (%d) not equal to set sizes (%d x %d x %d).", n,
                                  L->Lengths[0], L->Lengths[1], L->Lengths[2]);
        return;
    }
    // The first point's type is taken for the whole mesh. It is checked before the cast to
    // CagdPointType below.
    const int T = L->CtlPts->GetCtlPt(0)->PtType;
    if (!VrnMdlrDllValidPointType(T)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Invalid point type of the control points.");
        return;
    }
    // EditedBspline tests the orders of a B-spline itself, so this covers the Bezier case alone.
    if (!L->Bspline &&
        (L->Orders[0] > CAGD_MAX_BSP_ORDER || L->Orders[1] > CAGD_MAX_BSP_ORDER || L->Orders[2] > CAGD_MAX_BSP_ORDER)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Bezier orders above %d are not supported.", CAGD_MAX_BSP_ORDER);
        return;
    }
    TrivTVStruct *TV = L->Bspline
                           ? EditedBspline(FI, L, static_cast<CagdPointType>(T))
                           : TrivBzrTVNew(L->Orders[0], L->Orders[1], L->Orders[2], static_cast<CagdPointType>(T));
    if (TV == nullptr)
        return;
    // The list and the mesh have the same number of points here, as the product of the lengths was
    // compared with n. The result then gets a copy, and TV stays this function's own until the
    // end.
    CopyCtlPts(L->CtlPts, TV);
    /* The preview replaces the function's temporary geometry: the basis  */
    /* display follows it.                                                  */
    VrnMdlrDllInsertResult(FI, IPGenTRIVARObject(TrivTVCopy(TV)), Name.c_str());
    // The basis display belongs to the preview call only, code 2.
    if (FI->CBFunc == 2)
        ShowBasisOf(FI, L, TV);
    // On OK the copy of the input is no longer needed.
    if (FI->CBFunc == 6)
        FreeOwned(L);
    TrivTVFree(TV);
}

} // namespace

VrnMdlrTVEditTVLclClass::VrnMdlrTVEditTVLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrTVOnlyLclClass(Rec), Drag(0x10C3, 0x1000)
{
    // These indices must match the order of the function's parameters in its record. The lists
    // come from BindList, and the destructor below releases only Owned.
    for (int d = 0; d < 3; d++) {
        Bind(OrderIdx(d), Orders[d]);
        Bind(LengthIdx(d), Lengths[d]);
        Bind(EndCondIdx(d), EndConds[d]);
        Bind(ShowIdx(d), ShowBasis[d]);
        Knots[d] = BindList(KnotsIdx(d), VRN_MDLR_NUMERIC_LIST_EXPR);
    }
    CtlPts = BindList(CtlPtsIdx, VRN_MDLR_CTLPT_LIST_EXPR);
}

VrnMdlrTVEditTVLclClass::~VrnMdlrTVEditTVLclClass()
{
    // Covers the case where the data goes away without EditTVCall having released the copy.
    TrivTVFree(Owned);
}

void VrnMdlrTrivarEditTV(VrnMdlrFuncInfoClass *FI)
{
    // The edit runs inside the drag wrapper, which is given the data type that holds the Drag
    // member.
    VrnMdlrDllWithDrag<VrnMdlrTVEditTVLclClass>(FI, [FI] { EditTVCall(FI); });
}
