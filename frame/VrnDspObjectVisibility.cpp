/* Hiding and showing nodes, their interactive transformation and editing, */
/* the highlight colours, and enabling a window with its children.         */
#include "VrnDB.h"
#include "VrnDspFrame.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspSceneHost.h"
#include "VrnMdlr.h"

// Supplies the highlight colours, enables window trees, and shows, hides, transforms or edits a
// single node for the frame. Showing or hiding a scene carries its axes and the grid along, and
// the grid's plane flags are set to match before the settings are applied. The hierarchy window is
// synchronised last, once the visibility is final.
void VrnDspHighlightColour(int Level, unsigned char Rgb[3])
{
    const VrnDspConfigPropsStruct *Cfg = VrnDspGlblFrame != nullptr ? VrnDspGlblFrame->ConfigProps() : nullptr;
    // Declared outside the branch because Cfg, and the colour reference taken from it, may point
    // into it until the end.
    VrnDspConfigPropsStruct Defaults;
    if (Cfg == nullptr) {
        VrnDspConfigPropsInit(&Defaults);
        Cfg = &Defaults;
    }
    const VrnDspRGBAStruct &c = Level == 2 ? Cfg->High2 : Level == 3 ? Cfg->High3 : Cfg->High1;
    Rgb[0] = c.R;
    Rgb[1] = c.G;
    Rgb[2] = c.B;
}

void VrnDspEnableWindowTree(wxWindow *Window, bool Enable)
{
    // IsThisEnabled reads the window's own flag, not its parent's state. A window already in the
    // wanted state ends the descent, so its children keep theirs.
    if (Window == nullptr || Window->IsThisEnabled() == Enable)
        return;
    for (wxWindow *Child : Window->GetChildren())
        VrnDspEnableWindowTree(Child, Enable);
    Window->Enable(Enable);
}

void VrnDspFrameClass::HideObject(int Redraw, VrnDspDbObjectClass *Node)
{
    if (Node == nullptr)
        return;
    Node->SetVisible(0, Redraw != 0);
    LastHidden = Node;
    if (Node->Kind == VRN_DSP_KIND_SCENE) {
        if (VrnDspDbObjectClass *Axes = DB->ActiveAxes())
            Axes->SetVisible(0, false);
        DB->RebuildGridGeometry();
        if (DB->Grid != nullptr)
            DB->Grid->SetVisible(0, false);
    }
    // A scene passes through both blocks, a grid node only through this one; other nodes skip the
    // full refresh.
    if (Node->Kind == VRN_DSP_KIND_SCENE || Node->Kind == VRN_DSP_KIND_GRID) {
        VrnDspGridShadowPropsStruct *G = GridShadowProps();
        G->PlaneOn[0] = G->PlaneOn[1] = G->PlaneOn[2] = 0;
        ApplyGridSettings();
        RefreshAll();
    }
    if (HierarchyWindow != nullptr)
        HierarchyWindow->Sync();
}

void VrnDspFrameClass::ShowObject(int Redraw, VrnDspDbObjectClass *Node)
{
    if (Node == nullptr)
        return;
    Node->SetVisible(1, Redraw != 0);
    LastHidden = Node;
    if (Node->Kind == VRN_DSP_KIND_SCENE) {
        if (VrnDspDbObjectClass *Axes = DB->ActiveAxes())
            Axes->SetVisible(1, false);
        DB->RebuildGridGeometry();
        if (DB->Grid != nullptr)
            DB->Grid->SetVisible(1, false);
    }
    if (Node->Kind == VRN_DSP_KIND_SCENE || Node->Kind == VRN_DSP_KIND_GRID) {
        VrnDspGridShadowPropsStruct *G = GridShadowProps();
        // Showing brings back the first plane only, whichever planes were on before hiding.
        G->PlaneOn[0] = 1;
        G->PlaneOn[1] = G->PlaneOn[2] = 0;
        ApplyGridSettings();
        RefreshAll();
    }
    if (HierarchyWindow != nullptr)
        HierarchyWindow->Sync();
}

void VrnDspFrameClass::ToggleObjectTransform(VrnDspDbObjectClass *Node, int Mode, bool ForceOff)
{
    // Acts as a toggle: with Mode 2, a node in state 0 gets mode 2, and one in a nonzero state
    // gets 0. ForceOff or a null node also gives 0.
    bool On = !ForceOff && Node != nullptr && Node->SelectionState == 0;
    SceneHost->SetObjectTransformMode(Node, On ? Mode : 0);
    RefreshAll();
}

void VrnDspFrameClass::EditObjectGeometry(VrnDspDbObjectClass *Node)
{
    if (Node == nullptr)
        return;
    if (Node->UnderEdit) {
        TarvexLogPutStr("The object is already being edited.\n", VRN_DSP_LOG_WARN);
        return;
    }
    // The node is made visible before its parameters are opened, so a hidden object can be seen
    // while edited.
    Node->SetVisible(1, false);
    VrnMdlrClass::EditObjectParams(Node, 0, true, 1, nullptr);
}
