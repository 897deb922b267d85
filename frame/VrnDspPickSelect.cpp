/* The main window's side of a pick in a view: the selection it makes, the
 * record handed to the plug-ins' mouse handlers and their dispatch. */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <wx/cursor.h>

#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspFrame.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspStatusBar.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/mat_lib.h"

namespace {

/* The (u, v) of Pt on a polygon, interpolated over the fan triangle from  */
/* its first vertex that holds the point (vertices mapped by Mat); false   */
/* when the vertices carry no UV values.                                    */
bool PolygonUVAt(const IPPolygonStruct *Pl, const VrnMatType Mat, const VrnPtType Pt, float UV[2])
{
    struct Corner {
        VrnPtType P;
        const VrnRType *UV;
    };
    std::vector<Corner> C;
    const IPVertexStruct *First = Pl->PVertex;
    for (const IPVertexStruct *V = First; V != nullptr; V = V->Pnext) {
        Corner c;
        MatMultPtby4by4(c.P, V->Coord, Mat);
        c.UV = AttrIDGetUVAttrib(V->Attr, VRN_DSP_ATTR_UV_VALS);
        if (c.UV == nullptr)
            return false;
        C.push_back(c);
        if (V->Pnext == First)
            break;
    }
    double Best = -1e30;
    bool Found = false;
    for (size_t i = 1; i + 1 < C.size(); i++) {
        VrnRType W[3];
        if (!GMBaryCentric3PtsToData(C[0].P, C[i].P, C[i + 1].P, Pt, W))
            continue;
        /* The triangle the point lies in has no negative weight; the     */
        /* nearest one otherwise.                                           */
        double Worst = std::fmin(W[0], std::fmin(W[1], W[2]));
        if (Worst <= Best)
            continue;
        Best = Worst;
        Found = true;
        for (int k = 0; k < 2; k++)
            UV[k] = static_cast<float>(W[0] * C[0].UV[k] + W[1] * C[i].UV[k] + W[2] * C[i + 1].UV[k]);
    }
    return Found;
}

/* Where the pick ray through (x, y) crosses z = 0; false when M has no     */
/* inverse or the ray runs parallel to the plane.                           */
bool RayAtZeroPlane(const VrnMatType M, double x, double y, VrnMatType Inv, VrnPtType Out)
{
    if (!MatInverseMatrix(M, Inv))
        return false;
    VrnPtType A = {x, y, 0}, B = {x, y, 1}, P0, P1;
    MatMultPtby4by4(P0, A, Inv);
    MatMultPtby4by4(P1, B, Inv);
    double dz = P1[2] - P0[2];
    if (std::fabs(dz) < 1e-300) {
        for (int i = 0; i < 3; i++)
            Out[i] = P0[i];
        return true;
    }
    double t = -P0[2] / dz;
    for (int i = 0; i < 3; i++)
        Out[i] = P0[i] + t * (P1[i] - P0[i]);
    return true;
}

} // namespace

void VrnDspFrameClass::SelectObjectAtPick(VrnDspSelectionRecordStruct *Rec, const VrnMatType M, int Modifiers,
                                          bool SelectObjects, bool SelectPolygons, bool Toggle, int EventType,
                                          bool *Consumed, gr::OglWindow *View, double x, double y)
{
    VrnDspSelectionRecordMake(x, y, M, static_cast<int>(ConfigRec.SlctObjKinds), ConfigRec.SlctGeomTypes, Rec);
    DB->PickObjects(Rec);
    *Consumed = true;
    VrnDspDbObjectClass *Node = Rec->Node;
    if (SelectPolygons)
        DB->SubElementPicks.Pick(Rec, Toggle);
    if (SelectObjects) {
        DB->ObjectPicks.Pick(Rec, Toggle);
        if (Node == nullptr)
            TarvexStatusPrintf(this, 0, "No object was selected.");
        else if (DB->IsSelectedObject(Node)) {
            TarvexStatusPrintf(this, 0, "Selected object \"%s\".", Node->GetName());
            if (ConfigRec.ShowSlctInTree && HierarchyWindow != nullptr)
                HierarchyWindow->SelectPicked();
        } else
            TarvexStatusPrintf(this, 0, "Deselected object \"%s\".", Node->GetName());
    }

    VrnMdlrMouseEventStruct Ev{};
    VrnPtType Point = {Rec->WorldPoint[0], Rec->WorldPoint[1], Rec->WorldPoint[2]};
    float UV[3] = {0, 0, 0};
    bool HasUV = false;
    if (Node != nullptr && Node->Obj != nullptr)
        VrnDspAttachNodeToObject(Node->Obj, Node);
    if (Node != nullptr && Rec->SubElement != nullptr)
        HasUV = PolygonUVAt(Rec->SubElement, Node->Matrix, Point, UV);
    else if (VrnDspPickHasParams(Rec)) {
        for (int i = 0; i < 3; i++)
            UV[i] = static_cast<float>(Rec->ParamValues[i]);
        HasUV = true;
    } else if (Node == nullptr)
        Ev.HasInverse = RayAtZeroPlane(M, x, y, Ev.InvViewMat, Point) ? 1 : 0;
    Ev.X = x;
    Ev.Y = y;
    Ev.Point = Point;
    for (int i = 0; i < 3; i++)
        Ev.SensPoint[i] = Point[i] * MouseSenseRec.Sensitivity;
    Ev.UV = HasUV ? UV : nullptr;
    Ev.Object = Node != nullptr ? Node->Obj : nullptr;
    Ev.Polygon = Rec->SubElement;
    std::memcpy(Ev.ViewMat, M, sizeof(VrnMatType));
    Ev.Modifiers = Modifiers;
    Ev.View = View;
    *Consumed = false;
    try {
        *Consumed =
            DispatchMouseEvent(&Ev, EventType, Modifiers, true) || DispatchMouseEvent(&Ev, EventType, Modifiers, false);
    } catch (...) {
        TarvexLogPutStr("Mouse event handler function caused unknown exception!\n", 2);
        *Consumed = false;
    }
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

bool VrnDspFrameClass::DispatchMouseEvent(VrnMdlrMouseEventStruct *Rec, int EventType, int Modifiers,
                                          bool OwnFunctionOnly)
{
    if (!OwnFunctionOnly)
        return Stacks.DispatchMouse(Rec, EventType, Modifiers, nullptr);
    wxWindow *Selected = SelectedExplorerPage();
    if (Selected == nullptr || Selected == SceneTreePage)
        return false;
    /* A handler is the selected panel's own when its function's panel is */
    /* that page, or, pushed by the host, when its owner is a window of    */
    /* the page (a list grid made there).                                   */
    return Stacks.DispatchMouse(Rec, EventType, Modifiers, [&](const VrnDspMouseHandlerStruct &Entry) {
        if (Entry.Context != nullptr)
            return static_cast<void *>(Entry.Context->Panel) == static_cast<void *>(Selected);
        for (wxWindow *w = static_cast<wxWindow *>(Entry.Owner); w != nullptr; w = w->GetParent())
            if (w == Selected)
                return true;
        return false;
    });
}

void VrnDspFrameClass::PushMouseHandler(VrnMdlrMouseEventFuncType Function, int EventMask, int ModifierMask,
                                        void *Owner)
{
    Stacks.PushMouse({Function, EventMask, ModifierMask, Owner, nullptr});
}

void VrnDspFrameClass::RemoveMouseHandlersOf(void *Owner)
{
    /* Its own entries, wherever they sit: owners need not go in the order */
    /* they came.                                                            */
    std::vector<VrnDspMouseHandlerStruct> &Mouse = Stacks.Mouse;
    Mouse.erase(std::remove_if(Mouse.begin(), Mouse.end(),
                               [Owner](const VrnDspMouseHandlerStruct &E) { return E.Owner == Owner; }),
                Mouse.end());
}

bool VrnDspFrameClass::DispatchKeyEvent(int KeyCode, int Char, int Modifiers)
{
    return Stacks.DispatchKey(KeyCode, Char, Modifiers);
}

wxWindow *VrnDspFrameClass::SelectedExplorerPage() const
{
    if (ExplorerNotebook == nullptr || ExplorerNotebook->GetSelection() == wxNOT_FOUND)
        return nullptr;
    return ExplorerNotebook->GetPage(static_cast<size_t>(ExplorerNotebook->GetSelection()));
}

void VrnDspFrameClass::UpdateTreeItem(VrnDspDbObjectClass *Node, unsigned char R, unsigned char G, unsigned char B)
{
    if (HierarchyWindow != nullptr && Node != nullptr)
        HierarchyWindow->SetItemColour(Node, R, G, B);
}

void VrnDspFrameClass::DropTreeFocus()
{
    if (HierarchyWindow != nullptr)
        HierarchyWindow->ClearFocusedItem();
}
