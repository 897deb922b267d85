/* Ctrl+Shift drags in the view of the control points (and knots) of a
 * panel's geometry, and the knot and basis display the knot drags pick. */
#include "TarvexDllFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/user_cnvrt.h"

namespace {

constexpr int DragTempGeomKind = 0x800, DragPolyGeom = 1;
constexpr int DragCtrlShift = 2 | 4;
constexpr int DragLeftDown = 1, DragLeftUp = 2, DragMotion = 64;

/* While a drag runs: the saved masks, the preview not pickable. */
void DragMasks(VrnMdlrFuncInfoClass *FI, const VrnMdlrDllDragStruct &D)
{
    TarvexMdlrDllPickTarvexObjTypeMask(FI, D.SavedObjMask);
    TarvexMdlrDllPickGeomObjTypeMask(FI, D.SavedGeomMask & ~D.PreviewGeom);
}

} // namespace

// Installs the handler and then keeps what each mask setter returns as the mask to put back later.
// The object mask is set a second time, to the saved one plus the DragTempGeomKind bit. Saved is
// raised last, since VrnMdlrDllDragRestore does nothing without it.
void VrnMdlrDllDragStart(VrnMdlrFuncInfoClass *FI, VrnMdlrDllDragStruct &D, VrnMdlrMouseEventFuncType Handler)
{
    TarvexMdlrDllPushMouseEventFunc(FI, Handler, D.EventMask, DragCtrlShift, FI);
    D.SavedGeomMask = TarvexMdlrDllPickGeomObjTypeMask(FI, 0x20000000);
    D.SavedObjMask = TarvexMdlrDllPickTarvexObjTypeMask(FI, 0x40000000);
    TarvexMdlrDllPickTarvexObjTypeMask(FI, D.SavedObjMask | DragTempGeomKind);
    D.Saved = true;
}

void VrnMdlrDllDragRestore(VrnMdlrFuncInfoClass *FI, const VrnMdlrDllDragStruct &D)
{
    if (!D.Saved)
        return;
    TarvexMdlrDllPickTarvexObjTypeMask(FI, D.SavedObjMask);
    TarvexMdlrDllPickGeomObjTypeMask(FI, D.SavedGeomMask);
}

// Runs a drag as a small state machine: a left press that finds an index sets Dragging, motion
// moves that item, and the release clears the state. Press returns the index, or a negative number
// to refuse, and sets Knot when the index is a knot's. The result is true when the event was used
// by the drag.
int VrnMdlrDllDragEvent(VrnMdlrMouseEventStruct *Ev, VrnMdlrDllDragStruct &D, TarvexMdlrDllListValsClass *Pts,
                        int PtsIdx, const std::function<int(bool *Knot)> &Press,
                        const std::function<bool(const double *P)> &MoveKnot)
{
    auto *FI = static_cast<VrnMdlrFuncInfoClass *>(Ev->Owner);
    // Both modifier bits must be set: with only one of them the masked value is 2 or 4, not 6.
    if ((Ev->Modifiers & DragCtrlShift) != DragCtrlShift) {
        VrnMdlrDllDragRestore(FI, D);
        return false;
    }
    /* The pick under the cursor is to find the control points shown.     */
    if (!D.Dragging) {
        TarvexMdlrDllPickTarvexObjTypeMask(FI, DragTempGeomKind);
        TarvexMdlrDllPickGeomObjTypeMask(FI, DragPolyGeom);
    }
    const double *P = Ev->Point;
    switch (Ev->EventType) {
    case DragLeftDown: {
        // Press callbacks read the event's object and point without checks of their own, so both
        // are tested here.
        if (D.Dragging || P == nullptr || Ev->Object == nullptr || !IP_IS_POLY_OBJ(Ev->Object))
            return false;
        bool Knot = false;
        const int Index = Press(&Knot);
        // A refused press leaves before the cursor capture and before D changes, so there is
        // nothing to undo.
        if (Index < 0)
            return false;
        TarvexMdlrDllCaptureCursorFocus(FI, Ev, true);
        DragMasks(FI, D);
        D.Index = Index;
        D.Knot = Knot;
        D.Dragging = true;
        return true;
    }
    case DragMotion: {
        if (!D.Dragging)
            return false;
        if (D.Knot) {
            // The callback may change D.Index, because a knot that passes its neighbours gets a
            // new place in the sequence.
            if (P == nullptr || !MoveKnot || !MoveKnot(P))
                return false;
        } else if (D.Index < Pts->Length) {
            /* The point follows the cursor across the view at its own depth: */
            /* the event's point lies on whatever the view picked, which may  */
            /* be another object or nothing. A rational point keeps its weight. */
            CagdCtlPtStruct C = *Pts->GetCtlPt(D.Index);
            const double w = CAGD_IS_RATIONAL_PT(C.PtType) ? C.Coords[0] : 1.0;
            CagdRType Was[CAGD_MAX_PT_SIZE];
            double Now[3];
            CagdCoerceToE3(Was, C.Coords, -1, static_cast<CagdPointType>(C.PtType));
            VrnMdlrDllCursorAt(Ev, Was, Now);
            // Coordinates of a rational point are stored multiplied by the weight, so a weight of
            // 2 and a new x of 3 store 6.
            for (int c = 0; c < 3; c++)
                C.Coords[c + 1] = Now[c] * w;
            Pts->SetCtlPt(D.Index, &C);
            VrnMdlrDllWriteParam(FI, PtsIdx, Pts);
        }
        DragMasks(FI, D);
        TarvexMdlrDllRequestIntermediateUpdate(FI, true);
        return true;
    }
    case DragLeftUp:
        if (!D.Dragging)
            return false;
        TarvexMdlrDllCaptureCursorFocus(FI, Ev, false);
        D.Dragging = D.Knot = false;
        D.Index = -1;
        VrnMdlrDllDragRestore(FI, D);
        return true;
    default: return false;
    }
}

// Returns the index of the vertex closest to the line of sight, or -1 when none is nearer than
// PickDist. The search starts from PickDist squared, to match the squared distances, and a vertex
// exactly that far is not taken.
int VrnMdlrDllNearestVertex(const IPObjectStruct *Obj, VrnMdlrMouseEventStruct *E, double PickDist, bool AllPolygons,
                            int Count)
{
    int Best = -1, i = 0;
    double BestD = PickDist * PickDist;
    for (const IPPolygonStruct *Pl = Obj->U.Pl; Pl != nullptr; Pl = AllPolygons ? Pl->Pnext : nullptr)
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext, i++) {
            const double d = VrnMdlrDllCursorDist2(E, V->Coord);
            if (d < BestD)
                BestD = d, Best = i;
            // The vertices of a closed polyline form a ring, which would otherwise be walked
            // forever.
            if (V->Pnext == Pl->PVertex)
                break;
        }
    // A vertex index beyond the Count items is held to the last one.
    return Best < 0 ? -1 : std::min(Best, Count - 1);
}

// Moves knot I0 to t while keeping the knots in ascending order, and returns its new index. With k
// = 4, knots 0 0 0 0 1 2 3 3 3 3 and a small SnapDist, moving index 4 to 2.5 shifts the 2 down and
// gives 0 0 0 0 2 2.5 3 3 3 3, returning 5.
int VrnMdlrDllMoveKnot(double *K, int n, int k, int I0, double t, double SnapDist)
{
    const double t0 = K[k - 1], t1 = K[n - k];
    // std::clamp needs its lower bound first, hence the min and max.
    t = std::clamp(t, std::min(t0, t1), std::max(t0, t1));
    // Takes the exact value of the first knot within SnapDist, so the two become one multiple knot
    // instead of nearly equal ones.
    for (int i = 0; i < n; i++)
        if (i != I0 && std::fabs(K[i] - t) < SnapDist) {
            t = K[i];
            break;
        }
    int i = I0;
    // Only one of the two loops can shift anything. Their bounds keep the index from k to n - k -
    // 1, so the first k and last k knots stay put.
    for (; i > k && K[i - 1] > t; i--)
        K[i] = K[i - 1];
    for (; i < n - k - 1 && K[i + 1] < t; i++)
        K[i] = K[i + 1];
    K[i] = t;
    return i;
}

void VrnMdlrDllShowBasis(VrnMdlrFuncInfoClass *FI, int k, int Len, const double *KV, double TickSize, VrnMatType M,
                         bool General)
{
    CagdCrvStruct *Marks = BspGenKnotsGeometryAsCurves(k, Len, KV, TickSize);
    IPPolygonStruct *Lines = UserCnvrtLinBspCrvs2VornPolylines(Marks, true);
    CagdCrvFreeList(Marks);
    if (Lines != nullptr) {
        /* The marks are open polylines, moved as such. */
        const bool Circ = IPSetPolyListCirc(false);
        IPObjectStruct *Knots = GMTransformObjectInPlace(IPGenPOLYLINEObject(Lines), M);
        // The setting outlasts this call, so the former value goes back for other polylines.
        IPSetPolyListCirc(Circ);
        // VrnMdlrDllKnotViewMouse recognizes the marks by this name when a press may take a knot.
        IPSetObjectName(Knots, VRN_MDLR_DLL_KNOTS_NAME);
        if (General)
            TarvexMdlrDllAddTempDisplayObject(FI, Knots, false, 3, 3, false);
        else
            TarvexMdlrDllAddTempDisplayObject(FI, Knots, false, 1, 1, false);
    }
    if (CagdCrvStruct *Funcs = BspGenBasisFuncsAsCurves(k, Len, KV)) {
        // The same matrix as for the marks keeps the functions lined up with their knots.
        IPObjectStruct *List = GMTransformObjectInPlace(IPLnkListToListObject(Funcs, IP_OBJ_CURVE), M);
        for (int i = 0; IPObjectStruct *F = IPListObjectGet(List, i); i++) {
            char Name[32];
            std::snprintf(Name, sizeof(Name), "BasisFunc%d", i + 2);
            IPSetObjectName(F, Name);
            const int j = i + 1;
            // The three low bits of j choose the channels: j = 1 gives 255, 128, 128, and the
            // colours repeat after eight functions.
            AttrIDSetObjectRGBColor(F, j & 1 ? 255 : 128, j & 2 ? 255 : 128, j & 4 ? 255 : 128);
        }
        TarvexMdlrDllAddTempDisplayObject(FI, List, false, 3, 0, false);
    }
}

double VrnMdlrDllConfigSelectDistance(VrnMdlrFuncInfoClass *FI)
{
    const auto *Rec = static_cast<const unsigned char *>(TarvexMdlrDllGetConfigProps(FI));
    double d = 0.02;
    // The record is read as raw bytes at an offset, and memcpy does so without needing the double
    // to be aligned. Without a record the default 0.02 stands.
    if (Rec != nullptr)
        std::memcpy(&d, Rec + VRN_MDLR_CONFIG_SELECT_DISTANCE_OFFSET, sizeof d);
    return d;
}

bool VrnMdlrDllValidPointType(int T)
{
    // The upper limit keeps a point within arrays sized by the kernel's maximum.
    return T >= CAGD_PT_BASE && CAGD_NUM_OF_PT_COORD(T) <= CAGD_MAX_PT_COORD;
}
