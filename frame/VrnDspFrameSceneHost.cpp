/*
 * Turns requests about scene nodes, views, panels, dialogs, menus and script echo into calls on
 * the main window, Frame, which keeps the state behind them. Frame is used without a null check,
 * so it must be set and alive whenever a method runs. The one piece of state handled here is
 * ChangeRecord, a pending plug-in record that SetObjectTransformMode takes and attaches to the
 * transformation panel, whose changes then reach the plug-in through ReportTransformChange. Tree
 * items are not created on request: the tree catches up when it syncs, which SetActiveScene forces
 * before looking an item up. OpenGL names are deleted in the first view's context.
 */
#include "VrnDspFrameSceneHost.h"

#include <map>
#include <memory>
#include <optional>

#include <GL/glew.h>
#include <wx/menu.h>

#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspAsyncInput.h"
#include "VrnDspBindings.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObjectCamera.h"
#include "VrnDspDbObjectLight.h"
#include "VrnDspDbObjectScene.h"
#include "VrnDspFrame.h"
#include "VrnDspInterpRegistry.h"
#include "VrnDspMenus.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspPanelPreciseTransform.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspPlatform.h"
#include "VrnDspSceneMenu.h"
#include "VrnDspStatusBar.h"
#include "VrnDspWxDlgAnimCreate.h"
#include "VrnDspWxDlgMessages.h"
#include "VrnMdlrCallBackSigs.h"
#include "vorn/attribut.h"

namespace {

// The attribute id under which FreeEditRecord looks for a leftover edit record on an object.
constexpr int AttrIdEditRecord = 128;
/* The context menu's "Save As..." item.                                    */
constexpr int VRN_DSP_MENU_SAVE_AS = 222;

} // namespace

bool VrnDspFrameSceneHostClass::MainWindowExists()
{
    return Frame->IsLive();
}

bool VrnDspFrameSceneHostClass::IsFrozen()
{
    return Frame->IsFrozen();
}

void VrnDspFrameSceneHostClass::SetFrozen(bool Frozen)
{
    Frame->SetFrozen(Frozen);
}

void VrnDspFrameSceneHostClass::RefreshPanelsAndViews()
{
    Frame->RefreshAll();
}

void VrnDspFrameSceneHostClass::RedrawAllViews()
{
    Frame->RedrawAllWindows();
}

void VrnDspFrameSceneHostClass::StatusPrint(const char *Text, int Field)
{
    TarvexStatusPrint(Text, Frame, Field);
}

// Without a view the result is false and Mat keeps its old contents, so callers must test the
// result before using the matrix.
bool VrnDspFrameSceneHostClass::ActiveViewMatrix(VrnMatType Mat)
{
    gr::OglWindow *View = Frame->FocusedWindow(true);
    if (View == nullptr)
        return false;
    View->GetViewMat(Mat);
    return true;
}

VrnDspOglWinPropsStruct *VrnDspFrameSceneHostClass::ActiveViewProps()
{
    gr::OglWindow *View = Frame->FocusedWindow(true);
    // The address of the view's own record, not a copy: writes through it change the view, and it
    // must not be kept beyond the view's life.
    return View != nullptr ? &View->WinProps : nullptr;
}

double VrnDspFrameSceneHostClass::AnimationTime()
{
    return Frame->AnimationTime();
}

void VrnDspFrameSceneHostClass::SetAnimationTime(double t)
{
    Frame->SetAnimationTime(t);
}

void VrnDspFrameSceneHostClass::SetAxesVisible(bool Visible)
{
    Frame->AxesProps()->Visible = Visible ? 1 : 0;
    /* Shown or hidden elsewhere (the scene tree): the panel follows, so   */
    /* its next change does not bring the old state back.                  */
    Frame->RefreshAxesPanel();
}

const VrnDspConfigPropsStruct *VrnDspFrameSceneHostClass::ConfigProps()
{
    return Frame->ConfigProps();
}

bool VrnDspFrameSceneHostClass::Confirm(const std::vector<std::string> &Lines)
{
    /* The confirmation shows three lines; more are joined into the third. */
    std::string Line[3];
    // Five lines a, b, c, d, e give Line[0] = "a", Line[1] = "b" and Line[2] = "c\nd\ne"; the
    // break goes in only from index 3 on, so the third line does not start with an empty one.
    for (size_t i = 0; i < Lines.size(); i++)
        Line[i < 2 ? i : 2] += (i > 2 ? "\n" : "") + Lines[i];
    // A line that was not given becomes NULL, while one given as empty text stays an empty string.
    // The pointers lead into Line, which is declared before the dialog and so outlives it.
    auto At = [&](size_t i) { return i < Lines.size() ? Line[i].c_str() : nullptr; };
    VrnDspWxDlgConfirmClass Dlg(At(0), At(1), At(2), 1);
    return Dlg.ShowModal() == wxID_OK;
}

// Name is overwritten only when the dialog returns a value; otherwise it keeps what the caller put
// there and the result is false.
bool VrnDspFrameSceneHostClass::AskName(const char *Title, std::string &Name)
{
    std::optional<std::string> Typed = VrnDspAskName(Title, nullptr);
    if (Typed)
        Name = *Typed;
    return Typed.has_value();
}

bool VrnDspFrameSceneHostClass::AskPoint(const char *Title, const char *Label, const double Centre[3],
                                         const double *Current, double Pt[3])
{
    return VrnDspAskPointFrom(Title, Label, Centre, Current, Pt);
}

void VrnDspFrameSceneHostClass::EditPropAnimationDialog(VrnDspAnimatableObjectClass *Prop)
{
    VrnDspRunAnimCreateDialog(Prop, nullptr);
}

bool VrnDspFrameSceneHostClass::RecenterObject(VrnDspDbObjectClass *Node)
{
    return Frame->RecenterObject(Node);
}

void VrnDspFrameSceneHostClass::ClosePanelsOfNodes(const std::vector<VrnDspDbObjectClass *> &Nodes)
{
    Frame->ClosePanelsOfNodes(Nodes);
}

void VrnDspFrameSceneHostClass::SetActiveScene(VrnDspDbObjectSceneClass *Scene)
{
    Frame->SetActiveScene(Scene);
    if (VrnDspHierarchyWindowClass *Tree = Frame->GetHierarchyWindow()) {
        // The scene may be new and have no tree item yet, since InsertTreeItem creates none.
        // Syncing first gives it the chance to get one; without a valid item nothing is expanded.
        Tree->Sync();
        if (wxTreeItemId Item = Tree->ItemOfNode(Scene); Item.IsOk())
            Tree->Expand(Item);
    }
}

std::string VrnDspFrameSceneHostClass::ScriptExtension()
{
    /* No window (or an unknown interpreter): no file bears it. */
    const char *Ext = VrnDspActiveScriptExtension();
    // A std::string must not be built from a null pointer, so a missing extension becomes empty
    // text.
    return Ext != nullptr ? Ext : "";
}

bool VrnDspFrameSceneHostClass::SaveScriptFile(const char *Path)
{
    return Frame->SaveScriptFile(Path);
}

void VrnDspFrameSceneHostClass::RenameSceneInputWindow(const char *OldName, const char *NewName)
{
    Frame->RenameSceneInputWindow(OldName, NewName);
}

void VrnDspFrameSceneHostClass::CloseInputWindow(const char *SceneName)
{
    Frame->CloseInputWindow(SceneName);
}

void VrnDspFrameSceneHostClass::EchoRenameToScript(const char *OldName, const char *NewName)
{
    Frame->EchoRenameToScript(OldName, NewName);
}

void VrnDspFrameSceneHostClass::EchoResetToScript(VrnDspDbObjectClass *Node)
{
    Frame->EchoResetToScript(Node);
}

void VrnDspFrameSceneHostClass::EchoObjectMatrix(VrnDspDbObjectClass *Node)
{
    Frame->EchoObjectMatrix(Node);
}

void VrnDspFrameSceneHostClass::EchoDeleteToScript(const char *Name)
{
    Frame->EchoDeleteToScript(Name);
}

void VrnDspFrameSceneHostClass::EchoPasteToScript(VrnDspDbObjectClass *Source, VrnDspDbObjectClass *Pasted)
{
    Frame->EchoPasteToScript(Source, Pasted);
}

void VrnDspFrameSceneHostClass::PopupMenuAndWait(const VrnDspMenuStruct &Menu,
                                                 const std::vector<VrnDspDbObjectClass *> &Nodes)
{
    if (Menu.Items.empty())
        return;
    wxMenu Popup;
    // The entries are built for the first node only, while the whole list goes to the main window
    // below. Popup lives on the stack, so it is gone once this method returns.
    VrnDspAppendSceneMenu(Frame, Popup, Menu.Items, Nodes.empty() ? nullptr : Nodes.front());
    Frame->PopupMenuAndWait(Nodes, &Popup);
}

// Nodes matters only to "Save As...", and there only its first entry. Other actions, and "Save
// As..." with an empty list, go to the main window without any node.
void VrnDspFrameSceneHostClass::DoAction(int ActionId, const std::vector<VrnDspDbObjectClass *> &Nodes)
{
    /* "Save As..." of a node's context menu saves that node.             */
    if (ActionId == VRN_DSP_MENU_SAVE_AS && !Nodes.empty()) {
        Frame->SaveGeometryFileAs("Please choose a file name to save geometry at", Nodes.front());
        return;
    }
    Frame->DoAction(ActionId, nullptr, nullptr);
}

// Goes from the id to the action's entry, and from the entry's name to its key binding in the
// given window. An unknown action or an unbound one yields empty text, which can be appended to a
// menu label as it is.
std::string VrnDspFrameSceneHostClass::KeyBindingSuffix(int ActionId, int BindingWindow)
{
    const VrnDspActionStruct *a = VrnDspGetActionEntry(ActionId);
    const VrnDspKeyBindingTripleStruct *t = a != nullptr ? VrnDspConfigFindKeyBinding(a->Name, BindingWindow) : nullptr;
    return t != nullptr ? VrnDspBindingMenuSuffix(*t) : "";
}

const char *VrnDspFrameSceneHostClass::ActionTooltip(int ActionId)
{
    return VrnDspGetActionTooltip(ActionId);
}

namespace {

/* The transformation panel's change callback for a plug-in's record.       */
void ReportTransformChange(void *Data, int Stage)
{
    // The cast is unchecked: Data must be the record that was registered together with this
    // callback, and it must stay valid as long as the panel may report changes.
    auto *Rec = static_cast<VrnMdlrTransformChangeStruct *>(Data);
    if (Rec == nullptr || Rec->Func == nullptr)
        return;
    // The function belongs to a plug-in; an exception leaving it would unwind through the panel's
    // event handling, so it ends here with a log entry.
    try {
        Rec->Func(Rec->FI, Stage);
    } catch (...) {
        TarvexLogErrPrintf("Transformation change callback caused unknown exception!\n");
    }
}

} // namespace

// A non-zero mode on anything but a cameras node opens or reuses the transformation panel; mode 0,
// or a cameras node, closes it. A NULL node skips the transformability check.
void VrnDspFrameSceneHostClass::SetObjectTransformMode(VrnDspDbObjectClass *Node, int Mode)
{
    if (Node != nullptr && !Frame->SceneDB()->CheckTransformable(Node, Mode != 0, Mode == 3))
        return;
    bool Camera = Node != nullptr && Node->Kind == VRN_DSP_KIND_CAMERAS;
    void *Record = ChangeRecord;
    // The record serves one request: cleared here, it cannot be attached again by a later call
    // that brings none.
    ChangeRecord = nullptr;
    if (Mode != 0 && !Camera) {
        if (Frame->PanelOfType(VRN_DSP_PANEL_TRANSFORM) == nullptr)
            Frame->OpenTransformPanel(Mode, false, nullptr, false);
        // Looked up again because the panel may have just been opened, or may have failed to open;
        // the cast also yields NULL for a panel of another class.
        auto *Panel = dynamic_cast<VrnDspPanelPreciseTransformClass *>(Frame->PanelOfType(VRN_DSP_PANEL_TRANSFORM));
        if (Panel != nullptr) {
            if (Record != nullptr)
                Panel->SetChangeCallback(ReportTransformChange, Record);
            Panel->UpdateFromObjects();
        }
        Frame->RefreshAll();
        return;
    }
    // Only mode 0 drops the selection; a cameras node with another mode closes the panel but
    // leaves the selection alone.
    if (Mode == 0)
        Frame->SceneDB()->ClearSelection();
    VrnDspPanelClass *Open = Frame->PanelOfType(VRN_DSP_PANEL_TRANSFORM);
    // While key frames are being edited the panel stays open.
    if (Open != nullptr && !Frame->KeyFrameEditing())
        Frame->ClosePanel(Open, VRN_DSP_PANEL_TRANSFORM, true, nullptr);
    Frame->RefreshAll();
}

void VrnDspFrameSceneHostClass::OpenPanel(VrnDspDbObjectClass *Node, int Id)
{
    /* The options of a camera, a light, the axes or the grid are their   */
    /* own panels; a camera or light panel is titled with the node's name. */
    int Type = 0;
    // Type 0 means that no dedicated panel fits, so the four panel types used here must be
    // non-zero. Id 173 on a light node, for example, gives VRN_DSP_PANEL_LIGHT, whereas id 220
    // keeps 0 and falls through to the render options below.
    if (Id != 173 || Node == nullptr)
        Type = 0;
    else if (dynamic_cast<VrnDspDbObjectCameraClass *>(Node) != nullptr)
        Type = VRN_DSP_PANEL_CAMERA;
    else if (dynamic_cast<VrnDspDbObjectLightClass *>(Node) != nullptr)
        Type = VRN_DSP_PANEL_LIGHT;
    else if ((Node->Kind & VRN_DSP_KIND_AXES) != 0)
        Type = VRN_DSP_PANEL_AXES;
    else if ((Node->Kind & VRN_DSP_KIND_GRID) != 0)
        Type = VRN_DSP_PANEL_GRID_SHADOW;
    if (Type != 0) {
        const char *Name = Node->GetName();
        // An empty name is passed as NULL, the same as a missing one.
        Frame->OpenPanel(Name != nullptr && *Name != 0 ? Name : nullptr, static_cast<VrnDspPanelType>(Type), Node, -1,
                         0, true);
        return;
    }
    if (Id == 220 && Node != nullptr) {
        Frame->OpenObjRenderOptionsPanel({Node}, Node->GetName());
        return;
    }
    TarvexLogWarnPrintf("The options panel of \"%s\" is not available yet.\n", Node != nullptr ? Node->GetName() : "");
}

void *VrnDspFrameSceneHostClass::InsertTreeItem(void *, VrnDspDbObjectClass *Node)
{
    /* The tree finds the node's place itself when it next follows the     */
    /* database (the refresh after the change, or idle time): once for a   */
    /* script's thousands of new objects, not once per object over an ever */
    /* larger tree.                                                         */
    return Node != nullptr ? Node->TreeItem : nullptr;
}

void VrnDspFrameSceneHostClass::DeleteDisplayList(int DisplayList)
{
    // glDeleteLists acts on the current context, so the first view's is made current beforehand
    // and stays so afterwards. Without a view, or if that fails, nothing is deleted.
    if (Frame->NumOglWindows() > 0 && Frame->OglWindow(0)->MakeCurrent())
        glDeleteLists(static_cast<GLuint>(DisplayList), 1);
}

void VrnDspFrameSceneHostClass::DeleteTexture(int TextureName)
{
    GLuint Name = static_cast<GLuint>(TextureName);
    // Needs a current context just as DeleteDisplayList does. The call takes an array of names,
    // hence the address of the local copy.
    if (Frame->NumOglWindows() > 0 && Frame->OglWindow(0)->MakeCurrent())
        glDeleteTextures(1, &Name);
}

void VrnDspFrameSceneHostClass::RefreshKeyFrameList(void *ListPanel, VrnDspKeyFrameAnimStruct *Anim)
{
    /* A record's list panel is always a key-frame list grid. */
    if (ListPanel != nullptr)
        static_cast<VrnDspPanelMdlrListClass *>(ListPanel)->SetKeyFrames(Anim);
}

void VrnDspFrameSceneHostClass::ShowKeyFramesOf(VrnDspDbObjectClass *)
{
    /* The same panel shows an object's key frames. */
}

int VrnDspFrameSceneHostClass::RunPanelOfObject(const char *)
{
    /* The main window opens no function panels yet. */
    return 0;
}

void VrnDspFrameSceneHostClass::FreeEditRecord(IPObjectStruct *PObj)
{
    /* Edit records are the key-frame rows' controllers; any other is a    */
    /* stale attribute.                                                     */
    if (VrnDspPanelMdlrListClass::FreeRowController(PObj))
        return;
    // Reached only when the object was no key-frame row controller. The attribute is removed but
    // the object itself is kept, and the refresh runs only if there was something to remove.
    if (PObj != nullptr && AttrIDFindAttribute(PObj->AttrList, AttrIdEditRecord) != nullptr) {
        AttrIDFreeObjectAttribute(PObj, AttrIdEditRecord);
        Frame->RefreshAll();
    }
}
