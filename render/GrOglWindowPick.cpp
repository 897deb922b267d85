/* A view's picks, its hover highlight, its coordinate mapping, the
 * interactive transformation drags and its generic events. */
#include <algorithm>
#include <cmath>

#include "GrOglWindow.h"

#include "VrnDspDbObjectCamera.h"
#include "VrnDB.h"
#include "VrnDspSceneHost.h"

namespace gr {

namespace {

// Finds what lies under the pointer, shows the hover highlight, converts between world and screen,
// and turns drags into object transformations. Pick is the base: it maps a client pixel to clip
// coordinates, lets the view services search, and keeps the answer in LastPick. OnIdle drives
// HighlightObjectAt, which picks at the last pointer position. A transformation is started or
// ended by BeginTransformDrag and advanced by TransformByMouse, both working on the transform
// context of the scene database; VrnDspApplyTransformToSelection then moves the selected nodes.
bool SomethingSelected(const VrnDBClass *DB)
{
    return DB != nullptr && !DB->ObjectPicks.Records.empty();
}

bool AutoHighlightOn()
{
    const VrnDspConfigPropsStruct *Cfg = VrnDspGetSceneHost()->ConfigProps();
    return Cfg == nullptr || Cfg->AutoHglt != 0;
}

/* Projection times view, the matrix of the view's clip space.            */
Matrix4f ClipMatrix(const OglWindow &View)
{
    return MultiplyMatrices(View.ComputeProjectionMatrix(), View.ComputeViewMatrix());
}

} /* namespace */

// Every call replaces LastPick, so a pick for hovering or for a plug-in also changes the point
// that camera drags work about. Without services the record stays as initialised. Out and Consumed
// may be null.
void OglWindow::Pick(VrnDspSelectionRecordStruct *Out, const OglPickRequestStruct &Request, bool *Consumed)
{
    // Read anew for each pick; this is also what keeps ClientWidth and ClientHeight current for
    // panning and dragging. The sizes are raised to at least 1 before they divide.
    GetClientSize(&ClientWidth, &ClientHeight);
    int w = std::max(ClientWidth, 1), h = std::max(ClientHeight, 1);
    VrnMatType M;
    MatrixToVornMat(M, ClipMatrix(*this));
    VrnDspSelectionRecordStruct Rec;
    VrnDspSelectionRecordInit(&Rec);
    bool Took = false;
    if (ViewServices() != nullptr)
        ViewServices()->SelectObjectAtPick(&Rec, M, Request, &Took, this, 2.0 * Request.x / w - 1.0,
                                           1.0 - 2.0 * Request.y / h);
    LastPick = Rec;
    if (Out != nullptr)
        *Out = Rec;
    if (Consumed != nullptr)
        *Consumed = Took;
}

// With Highlight false it clears the highlight, status and tool tip. With it true, a given Node is
// highlighted, or else whatever is under the pointer. The highlighted object is kept in the
// database, so there is one for all views.
void OglWindow::HighlightObjectAt(bool Highlight, VrnDspDbObjectClass *Node, int Level)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    OglViewServicesClass *S = ViewServices();
    if (DB == nullptr || S == nullptr)
        return;
    /* Whether an object was highlighted. */
    auto Unhighlight = [&] {
        if (DB->Highlighted == nullptr)
            return false;
        S->ColourTreeItem(DB->Highlighted, 0);
        DB->SetHighlightedObject(nullptr, 0);
        return true;
    };
    if (!Highlight) {
        /* The views show the highlight until they are drawn again, and a   */
        /* pointer that has left them asks for no other drawing.            */
        if (Unhighlight())
            S->RefreshAll();
        S->ShowCursorPosition(nullptr);
        UnsetToolTip();
        return;
    }
    if (!PointerInside && Node == nullptr) {
        UnsetToolTip();
        return;
    }
    // With automatic highlighting off, hovering still works as long as some object is selected.
    if (!AutoHighlightOn() && !SomethingSelected(DB))
        return;
    OglPickRequestStruct Req;
    Req.x = LastX;
    Req.y = LastY;
    VrnDspSelectionRecordStruct Rec;
    Pick(&Rec, Req, nullptr);
    // A given node wins over the hit, but the pick has been made all the same and LastPick has
    // changed.
    VrnDspDbObjectClass *Target = Node != nullptr ? Node : Rec.Node;
    // Over empty space only the tool tip goes; the last highlighted object keeps its highlight.
    if (Target == nullptr) {
        UnsetToolTip();
        return;
    }
    VrnDspDbObjectClass *Old = DB->Highlighted;
    /* A part of a camera, light or axes counts as its highlighted root.   */
    bool Same = Target == Old || (Old != nullptr && Target->Root == Old && Old->Kind != VRN_DSP_KIND_GEOMETRY &&
                                  Old->Kind != VRN_DSP_KIND_SCENE && Old->Kind != VRN_DSP_KIND_TRANS_CTRLR);
    if (!Same) {
        Unhighlight();
        DB->SetHighlightedObject(Target, Level);
        S->ColourTreeItem(Target, Level);
    }
    if (Node != nullptr)
        S->ShowPickStatus(Node);
    else
        S->ShowCursorPosition(&Rec);
    // Tool tip and redraw only on a change. OnIdle calls this again and again, and redrawing each
    // time would keep the views busy over an object that is already highlighted.
    if (!Same) {
        std::wstring Text = Target->Describe();
        SetToolTip(wxString(Text.c_str()));
        S->RefreshAll();
    }
}

// Hover picks are made here rather than in OnMouse, so a burst of motion events costs no pick for
// each. Only an active view does this, and only with the pointer inside; otherwise a leftover tool
// tip is removed.
void OglWindow::OnIdle(wxIdleEvent &Event)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (ActiveFlag && ViewServices() != nullptr && (PointerInside || SomethingSelected(DB))) {
        if (!PointerInside)
            UnsetToolTip();
        else if (AutoHighlightOn() || SomethingSelected(DB))
            HighlightObjectAt(true, nullptr, 1);
    }
    Event.Skip();
}

// Gives either clip coordinates from -1 to 1 or screen pixels; the depth in Out[2] runs from 0 to
// 1 in both forms. Returns false and leaves Out alone when the point has no projection, its fourth
// component being 0.
bool OglWindow::WorldToScreen(const double Pt[3], double Out[3], bool Normalised) const
{
    Matrix4f M = ClipMatrix(*this);
    float p[4] = {static_cast<float>(Pt[0]), static_cast<float>(Pt[1]), static_cast<float>(Pt[2]), 1}, c[4];
    TransformVector(c, M, p);
    if (c[3] == 0)
        return false;
    double nx = c[0] / c[3], ny = c[1] / c[3], nz = c[2] / c[3];
    wxSize Size = GetClientSize();
    int w = std::max(Size.x, 1), h = std::max(Size.y, 1);
    Out[2] = (nz + 1) / 2;
    if (Normalised) {
        Out[0] = nx;
        Out[1] = ny;
        return true;
    }
    /* Client pixels, y down, then the screen.                              */
    wxPoint Scrn = ClientToScreen(
        wxPoint(static_cast<int>(std::lround((nx + 1) / 2 * w)), static_cast<int>(std::lround(h - (ny + 1) / 2 * h))));
    Out[0] = Scrn.x;
    Out[1] = Scrn.y;
    return true;
}

// The way back from WorldToScreen's pixel form: Scrn holds screen pixels and a depth from 0 to 1.
// False, with Out unchanged, when the matrix cannot be inverted or the result cannot be divided.
bool OglWindow::ScreenToWorld(const double Scrn[3], double Out[3]) const
{
    Matrix4f Inv;
    if (!InvertMatrix(Inv, ClipMatrix(*this)))
        return false;
    wxPoint Client =
        ScreenToClient(wxPoint(static_cast<int>(std::lround(Scrn[0])), static_cast<int>(std::lround(Scrn[1]))));
    wxSize Size = GetClientSize();
    int w = std::max(Size.x, 1), h = std::max(Size.y, 1);
    // The steps of WorldToScreen undone: client pixel (600, 150) in an 800 by 600 view gives 0.5
    // and 0.5, and depth 0.5 gives 0.
    float n[4] = {static_cast<float>(2.0 * Client.x / w - 1), static_cast<float>(2.0 * (h - Client.y) / h - 1),
                  static_cast<float>(2 * Scrn[2] - 1), 1},
          p[4];
    TransformVector(p, Inv, n);
    if (p[3] == 0)
        return false;
    for (int i = 0; i < 3; i++)
        Out[i] = p[i] / p[3];
    return true;
}

// Both starts and ends a drag. A controller part as Node hands the press to the controller.
// Anything else, including the null node OnMouse passes on release, clears the mode and axes, or
// with Control asks for an origin.
void OglWindow::BeginTransformDrag(int ButtonCode, VrnDspDbObjectClass *Node, int Modifiers)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr)
        return;
    VrnDspTransformContextStruct *Ctx = DB->GetTransformContext();
    if (Node != nullptr && Node->Obj != nullptr && Node->Kind == VRN_DSP_KIND_TRANS_CTRLR &&
        Ctx->Controller != nullptr) {
        Ctx->Controller->DispatchDrag(Node->Obj, Modifiers, Ctx);
        return;
    }
    /* Optionally the end of a left drag on the one selected camera puts   */
    /* every view on it.                                                    */
    const VrnDspConfigPropsStruct *Cfg = VrnDspGetSceneHost()->ConfigProps();
    // Button code 2 is the release of the left button. Exactly one object must be selected, and it
    // must be a camera.
    if (Node == nullptr && Cfg != nullptr && Cfg->CamViewSync != 0 && ButtonCode == 2 && ViewServices() != nullptr) {
        const std::vector<VrnDspDbObjectClass *> &Selected = DB->GetSelectedObjects();
        auto *Camera = Selected.size() == 1 ? dynamic_cast<VrnDspDbObjectCameraClass *>(Selected.front()) : nullptr;
        if (Camera != nullptr && Camera->Kind == VRN_DSP_KIND_CAMERAS) {
            ViewServices()->ApplyCameraToAllWindows(&Camera->Props);
            ViewServices()->RefreshAll();
        }
    }
    if (Modifiers & VRN_DSP_MOD_CONTROL)
        VrnDspDbObjTransCtrlrClass::AskOrigin(Ctx);
    else {
        Ctx->Mode = 0;
        Ctx->AxisX = Ctx->AxisY = Ctx->AxisZ = 0;
    }
    DB->GetTransformContext();
}

// Applies the motion since the previous event, not since the press, so the steps add up over the
// drag.
void OglWindow::TransformByMouse(int ButtonCode)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr)
        return;
    VrnDspTransformContextStruct *Ctx = &DB->TransformContext;
    // Screen y grows downwards, so dy is turned round to make upward motion positive.
    double dx = LastX - OldX, dy = OldY - LastY;
    SetCursorType(Ctx->Mode == 1 ? 2 : Ctx->Mode == 2 ? 4 : 3);
    VrnMatType V;
    GetViewMat(V);
    int NumAxes = 0;
    double Angle = 0, v[3] = {0, 0, 0};
    // False means this motion yields no transformation, and the selection is left as it is.
    if (!VrnDspDbObjTransCtrlrClass::ComputeDrag(V, &NumAxes, &Angle, dx, dy, std::max(ClientWidth, ClientHeight) / 2.0,
                                                 GetMouseSensitivity(), Camera->GetScreenScale(), v, Ctx))
        return;
    VrnDspApplyTransformToSelection(DB, Ctx->Mode, NumAxes, v, Angle, ButtonCode);
}

// Takes the record out of the event, so that only one owner is left: the services receive it, or
// it is deleted here when there are none.
void OglWindow::OnGenericEvent(wxTarvexGenericEventClass &Event)
{
    VrnMdlrGenericEventStruct *Rec = Event.Record;
    Event.Record = nullptr;
    if (ViewServices() != nullptr)
        ViewServices()->DispatchGenericEvent(Rec);
    else
        delete Rec;
}

} /* namespace gr */

// Applies one step to the nodes selected for transformation and redraws. The status text comes
// first and appears even if nothing is selected; a button code of 0 leaves it out.
void VrnDspApplyTransformToSelection(VrnDBClass *DB, int Kind, int NumAxes, double v[3], double Amount, int ButtonCode)
{
    VrnDspTransformContextStruct *Ctx = &DB->TransformContext;
    if (ButtonCode != 0) {
        std::string Text =
            VrnDspDbObjTransCtrlrClass::FormatStatusText(Kind, Ctx, ButtonCode, NumAxes, v, &Amount, DB->GridShadow);
        if (!Text.empty())
            VrnDspGetSceneHost()->StatusPrint(Text.c_str(), 0);
    }
    if (DB->TransformSelection.empty())
        return;
    // Scaling and turning need a fixed point: the origin if one was set, otherwise the centre held
    // in the context. The same point serves every node, so the selection moves as one body.
    const double *c = Ctx->OriginSet ? Ctx->Origin : Ctx->Centre;
    for (VrnDspDbObjectClass *Node : DB->TransformSelection)
        Node->ApplyTransform(Kind, v, c, Amount);
    // The controller gets the same step as the objects, so it stays in place relative to them.
    if (Ctx->Controller != nullptr)
        Ctx->Controller->ApplyTransform(Kind, v, c, Amount);
    // No redraw while the host is frozen or has no main window; the transformation itself has
    // still been applied.
    if (VrnDspGetSceneHost()->MainWindowExists() && !VrnDspGetSceneHost()->IsFrozen())
        VrnDspGetSceneHost()->RefreshPanelsAndViews();
}
