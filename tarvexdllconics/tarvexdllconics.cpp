/* The conics plug-in's registration export and what its groups share: the
 * Ctrl+Shift drag of points, the plane rule, and the helpers that show
 * points, place centres and make circles and results. */
#include "TarvexDllConics.h"

#include <cmath>
#include <initializer_list>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

namespace {

// A mask of two bits, 6 in all. The handler compares the masked modifiers with the whole mask, so
// one of the two keys alone does not drag.
constexpr int ConicsCtrlShift = 2 | 4;
constexpr int ConicsLeftDown = 1, ConicsLeftUp = 2, ConicsMotion = 64;
// Heights closer than this count as one plane. It is far coarser than the 1e-14 of
// VrnMdlrConicsSamePoint, so small rounding in z does not set off the plane rule.
constexpr double ConicsSamePlane = 1e-5;

/* The drag in progress, plug-in-wide: one drag at a time (GUI thread).    */
int GlblDragIndex = -1;
// Set together with the index at button down and cleared together with it at button up, when the
// index returns to -1.
bool GlblDragging = false;
double GlblDragPos[3];

/* The point parameter Idx of the invocation's local data. */
const double *PointParam(VrnMdlrFuncInfoClass *FI, int Idx)
{
    // Params is read as untyped storage, so Idx must be the number of a parameter bound to a
    // point; the cast can't check this. The result points at the stored value itself and not at a
    // copy.
    VrnMdlrLclDataClass *L = FI != nullptr ? FI->LclData(VRN_MDLR_LCL_DATA_QUERY) : nullptr;
    return L != nullptr ? static_cast<const double *>(L->Params[Idx]) : nullptr;
}

/* The nearest of the point parameters Idx to the cursor's line of sight; */
/* of equal distances the later one.                                       */
int PickNearest(const VrnMdlrMouseEventStruct *Ev, std::initializer_list<int> Idx)
{
    auto *FI = static_cast<VrnMdlrFuncInfoClass *>(Ev->Owner);
    // The distance call gets a copy, so the caller's event stays as it came.
    VrnMdlrMouseEventStruct Cursor = *Ev;
    int Best = -1;
    double BestDist = VRN_MDLR_DLL_INFINITY;
    for (int i : Idx) {
        const double *P = PointParam(FI, i);
        // Without a stored point or a cursor point there is no sensible choice, and -1 keeps the
        // mouse handler from starting a drag.
        if (P == nullptr || Ev->Point == nullptr)
            return -1;
        const double d = VrnMdlrDllCursorDist2(&Cursor, P);
        if (d <= BestDist) {
            BestDist = d;
            Best = i;
        }
    }
    return Best;
}

/* Copies Src's z into the points of Dst (parameters DstIdx), written back */
/* in that order.                                                           */
void TakeZ(VrnMdlrFuncInfoClass *FI, const double *Src, std::initializer_list<std::pair<double *, int>> Dst)
{
    // Each height is written twice: into the local data, which the rest of the running callback
    // computes with, and into the input parameter, so that both hold the same point.
    for (const auto &[P, Idx] : Dst) {
        P[2] = Src[2];
        VrnMdlrConicsSetPointParam(FI, P, Idx);
    }
}

} // namespace

VrnMdlrConicsDragLclClass::VrnMdlrConicsDragLclClass(const VrnMdlrFuncTableStruct *Rec,
                                                     int (*PickFunc)(const VrnMdlrMouseEventStruct *),
                                                     int (*SetFunc)(VrnMdlrFuncInfoClass *, const double *, int))
    : VrnMdlrDllLclDataClass(Rec)
{
    Drag.PickFunc = PickFunc;
    // The default is stored as a real function pointer, which the mouse handler later compares
    // with to tell a parameter number from an index of another kind.
    Drag.SetFunc = SetFunc != nullptr ? SetFunc : VrnMdlrConicsSetPointParam;
}

// Runs the drag: button down picks an index, motion writes the new position through SetFunc,
// button up ends it. It returns 1 for the events it uses and 0 for the rest, among them motion
// without a drag and a press that picks nothing.
int VrnMdlrConicsMouseHandler(VrnMdlrMouseEventStruct *Ev)
{
    auto *FI = static_cast<VrnMdlrFuncInfoClass *>(Ev->Owner);
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrConicsDragLclClass>(FI);
    if (L == nullptr || (Ev->Modifiers & ConicsCtrlShift) != ConicsCtrlShift)
        return 0;
    L->Drag.FuncInfo = FI;
    switch (Ev->EventType) {
    case ConicsLeftDown: {
        /* A drag starts on an object: a shown point or the curve itself.  */
        if (Ev->Object == nullptr)
            return 0;
        const int Idx = L->Drag.PickFunc(Ev);
        if (Idx < 0)
            return 0;
        GlblDragIndex = Idx;
        GlblDragging = true;
        return 1;
    }
    case ConicsLeftUp:
        if (!GlblDragging)
            return 0;
        GlblDragging = false;
        GlblDragIndex = -1;
        return 1;
    // For the least-squares circle the index is a row of its list, which PointParam can't look up,
    // so the event's own point is taken there.
    case ConicsMotion:
        if (!GlblDragging || GlblDragIndex < 0 || Ev->Point == nullptr)
            return 0;
        /* A point parameter goes where the cursor shows, in the plane     */
        /* across the view through it: the event's own point lies on the  */
        /* object under the cursor, often the preview through that point.  */
        if (const double *P = L->Drag.SetFunc == VrnMdlrConicsSetPointParam ? PointParam(FI, GlblDragIndex) : nullptr)
            VrnMdlrDllCursorAt(Ev, P, GlblDragPos);
        else
            for (int i = 0; i < 3; i++)
                GlblDragPos[i] = Ev->Point[i];
        // Updates are held back while the point is written, and a single one is requested once it
        // is in place.
        TarvexMdlrDllEnableIntermediateUpdate(FI, false);
        L->Drag.SetFunc(FI, GlblDragPos, GlblDragIndex);
        TarvexMdlrDllEnableIntermediateUpdate(FI, true);
        TarvexMdlrDllRequestIntermediateUpdate(FI, true);
        return 1;
    default: return 0;
    }
}

// Writes one point parameter with updates held back and requests none itself; that is left to the
// caller, as the motion case does.
int VrnMdlrConicsSetPointParam(VrnMdlrFuncInfoClass *FI, const double *Pt, int Index)
{
    TarvexMdlrDllEnableIntermediateUpdate(FI, false);
    TarvexMdlrDllSetInputParameter(FI, Index, Pt);
    TarvexMdlrDllEnableIntermediateUpdate(FI, true);
    return 1;
}

// Usable only where parameters 1 and 2 are both points, since their storage is read as
// coordinates.
int VrnMdlrConicsPickOf2(const VrnMdlrMouseEventStruct *Ev)
{
    return PickNearest(Ev, {1, 2});
}

int VrnMdlrConicsPickOf3(const VrnMdlrMouseEventStruct *Ev)
{
    return PickNearest(Ev, {1, 2, 3});
}

int VrnMdlrConicsPickOf4(const VrnMdlrMouseEventStruct *Ev)
{
    return PickNearest(Ev, {1, 2, 3, 4});
}

// With one draggable point there is nothing to compare, so a press on the circle itself moves the
// centre as well.
int VrnMdlrConicsPickFirst(const VrnMdlrMouseEventStruct *)
{
    return 1;
}

int VrnMdlrConicsPickFourth(const VrnMdlrMouseEventStruct *)
{
    return 4;
}

// Brings two points to one height. P1 sets it when IntermediateWidgetMajor is 1, otherwise P2
// does: for heights 0 and 3 both become 0 in the first case and 3 in the second. The points must
// be parameters 1 and 2, where the changes are written.
void VrnMdlrConicsPlaneRule2(VrnMdlrFuncInfoClass *FI, double *P1, double *P2)
{
    if (std::fabs(P1[2] - P2[2]) < ConicsSamePlane)
        return;
    if (FI->IntermediateWidgetMajor == 1)
        TakeZ(FI, P1, {{P2, 2}});
    else
        TakeZ(FI, P2, {{P1, 1}});
}

// Where two heights agree and one differs, the odd one wins and the pair follows it: heights 0, 0,
// 5 become 5, 5, 5. When all three differ, variant A follows P2 and the other variant P3. The
// points must be parameters 1 to 3.
void VrnMdlrConicsPlaneRule3(VrnMdlrFuncInfoClass *FI, double *P1, double *P2, double *P3,
                             VrnMdlrConicsPlaneVariant Variant)
{
    auto Same = [](const double *a, const double *b) { return std::fabs(a[2] - b[2]) < ConicsSamePlane; };
    if (Same(P3, P1) && Same(P2, P1))
        return;
    if (Variant == VRN_MDLR_CONICS_PLANE_A) {
        if (Same(P2, P3))
            TakeZ(FI, P1, {{P3, 3}, {P2, 2}});
        else if (Same(P2, P1))
            TakeZ(FI, P3, {{P1, 1}, {P2, 2}});
        else
            TakeZ(FI, P2, {{P1, 1}, {P3, 3}});
    } else {
        if (Same(P3, P2))
            TakeZ(FI, P1, {{P2, 2}, {P3, 3}});
        else if (Same(P3, P1))
            TakeZ(FI, P2, {{P1, 1}, {P3, 3}});
        else
            TakeZ(FI, P3, {{P1, 1}, {P2, 2}});
    }
}

void VrnMdlrConicsShowPoint(VrnMdlrFuncInfoClass *FI, const double *Pt)
{
    TarvexMdlrDllAddTempDisplayObject(FI, IPGenPTObject(Pt[0], Pt[1], Pt[2]), false, 3, 3, true);
}

// Compares coordinate by coordinate, so points 1e-10 apart in x already count as different.
bool VrnMdlrConicsSamePoint(const double *P1, const double *P2)
{
    return std::fabs(P1[0] - P2[0]) < 1e-14 && std::fabs(P1[1] - P2[1]) < 1e-14 && std::fabs(P1[2] - P2[2]) < 1e-14;
}

// Steps from the chord's midpoint at right angles to the chord by h, the leg left by half the
// chord in a triangle with hypotenuse R. For a chord of 6 and R = 5, h is sqrt(25 - 9) = 4. Seen
// from P1 towards P2, side 1 lies to the right and side 2 to the left; any other side leaves C
// untouched. The points must differ, as d is a divisor.
void VrnMdlrConicsCenterFrom2PtsRadius(double *C, const double *P1, const double *P2, double R, int Side)
{
    if (Side != 1 && Side != 2)
        return;
    const double Mx = (P1[0] + P2[0]) / 2, My = (P1[1] + P2[1]) / 2;
    const double d = std::sqrt((P1[0] - P2[0]) * (P1[0] - P2[0]) + (P1[1] - P2[1]) * (P1[1] - P2[1]) +
                               (P1[2] - P2[2]) * (P1[2] - P2[2]));
    /* At 2 |R| = d rounding may leave a tiny negative under the root.     */
    const double h = std::sqrt(std::fmax(0.0, R * R - d * d / 4)), s = Side == 1 ? -1.0 : 1.0;
    C[0] = Mx + s * h * (P1[1] - P2[1]) / d;
    C[1] = My + s * h * (P2[0] - P1[0]) / d;
    C[2] = P1[2];
}

// Ends (0,0,0) and (6,8,0) give the centre (3,4,0) and, from d2 = 100, the radius 5. For
// coinciding ends C and R are not written.
bool VrnMdlrConicsCircleFromDiameter(double *C, double *R, const double *P1, const double *P2)
{
    if (VrnMdlrConicsSamePoint(P1, P2))
        return false;
    double d2 = 0;
    for (int i = 0; i < 3; i++) {
        C[i] = (P1[i] + P2[i]) / 2;
        d2 += (P1[i] - P2[i]) * (P1[i] - P2[i]);
    }
    *R = std::sqrt(d2) / 2;
    return true;
}

CagdPtStruct VrnMdlrConicsKernelPt(const double *P)
{
    CagdPtStruct K = {};
    for (int i = 0; i < 3; i++)
        K.Pt[i] = P[i];
    return K;
}

bool VrnMdlrConicsMakeCircle(VrnMdlrFuncInfoClass *FI, const double *C, double R, bool Rational, const char *Name,
                             IPObjectStruct *List)
{
    const CagdPtStruct Cntr = VrnMdlrConicsKernelPt(C);
    /* A circle of radius -R is the circle of radius R. */
    CagdCrvStruct *Crv = Rational ? BspCrvCreateCircle(&Cntr, std::fabs(R)) : BspCrvCreatePCircle(&Cntr, std::fabs(R));
    if (Crv == nullptr)
        return false;
    IPObjectStruct *Obj = IPGenCRVObject(Crv);
    if (Name != nullptr) {
        // The old name is freed before it is replaced, and the object gets its own copy of the new
        // one, so the caller keeps its string.
        VornFree(Obj->ObjName);
        Obj->ObjName = *Name != '\0' ? VornStrdup(Name) : nullptr;
    }
    // Circles in a list are not inserted one by one; VrnMdlrConicsInsertList later hands over the
    // whole list.
    if (List != nullptr)
        IPListObjectAppend(List, Obj);
    else
        TarvexMdlrDllInsertModelingFuncObj(FI, Obj, false, false, 2, true, true);
    return true;
}

// Accepts a null curve and prints Failure for it, so a caller can pass a constructor's result on
// without testing it.
void VrnMdlrConicsInsertCrv(VrnMdlrFuncInfoClass *FI, CagdCrvStruct *Crv, const char *Name, const char *Failure,
                            bool ClearTemp)
{
    if (Crv == nullptr)
        TarvexMdlrDllStatusPrintf(FI, 0, "%s", Failure);
    else
        VrnMdlrDllInsertResult(FI, IPGenCRVObject(Crv), Name, ClearTemp);
}

// True means that the curve is refused and the message is already printed, so the caller just
// returns. A null curve is not refused, which is why callers test for null first.
bool VrnMdlrConicsRefusedRational(VrnMdlrFuncInfoClass *FI, const CagdCrvStruct *Crv)
{
    if (Crv == nullptr || !CAGD_IS_RATIONAL_PT(Crv->PType))
        return false;
    TarvexMdlrDllStatusPrintf(FI, 0,
                              "Only polynomial curves are supported.  Aborted due to a detected Rational curve.");
    return true;
}

IPObjectStruct *VrnMdlrConicsNewList(const char *Name)
{
    return IPGenListObject(Name, nullptr, nullptr);
}

void VrnMdlrConicsInsertList(VrnMdlrFuncInfoClass *FI, IPObjectStruct *List)
{
    // The null entry closes the list, so this has to come after the last circle was appended.
    IPListObjectAppend(List, nullptr);
    TarvexMdlrDllInsertModelingFuncObj(FI, List, false, false, 2, true, true);
}

// The asm label sets the exported symbol's name independently of the C++ name, and default
// visibility keeps it exported even in a build that hides symbols.
extern "C" __attribute__((visibility("default"))) bool TarvexDllConicsRegister() __asm__("_VrnMdlrDllRegister");
bool TarvexDllConicsRegister()
{
    VrnMdlrConicsRegisterCircles();
    VrnMdlrConicsRegisterArcs();
    VrnMdlrConicsRegisterEllipses();
    return true;
}

void VrnMdlrConicsShowUnlessDone(VrnMdlrFuncInfoClass *FI, std::initializer_list<const double *> Pts)
{
    // For these two values of CBFunc no temporary points are added; the diameter circle repeats
    // the test for its line.
    if (FI->CBFunc == 6 || FI->CBFunc == 8)
        return;
    for (const double *P : Pts)
        VrnMdlrConicsShowPoint(FI, P);
}
