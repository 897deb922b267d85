#include "VrnDspFrameSceneHost.h"

#include <cstdio>
#include <map>
#include <memory>

#include <GL/glew.h>
#include <wx/menu.h>

#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspAskText.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObjectScene.h"
#include "VrnDspFrame.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspPlatform.h"
#include "VrnDspSceneMenu.h"
#include "VrnDspStatusBar.h"
#include "vorn/attribut.h"

namespace {

constexpr int AttrIdEditRecord = 128;

std::string JoinLines(const std::vector<std::string> &Lines)
{
    std::string Text;
    for (const std::string &Line : Lines)
        Text += (Text.empty() ? "" : "\n") + Line;
    return Text;
}

void AppendItems(wxMenu &Into, const std::vector<VrnDspMenuItemStruct> &Items)
{
    for (const VrnDspMenuItemStruct &Item : Items) {
        if (Item.Id == 0) {
            Into.AppendSeparator();
            continue;
        }
        if (Item.Id < 0) {
            auto *Sub = new wxMenu();
            AppendItems(*Sub, Item.SubItems);
            Into.AppendSubMenu(Sub, wxString::FromUTF8(Item.Label));
            continue;
        }
        Into.Append(Item.Id, wxString::FromUTF8(Item.Label));
        Into.Enable(Item.Id, Item.Enabled);
    }
}

} // namespace

bool VrnDspFrameSceneHostClass::MainWindowExists()
{
    return Frame -> IsLive();
}

bool VrnDspFrameSceneHostClass::IsFrozen()
{
    return Frame -> IsFrozen();
}

void VrnDspFrameSceneHostClass::SetFrozen(bool Frozen)
{
    Frame -> SetFrozen(Frozen);
}

void VrnDspFrameSceneHostClass::RefreshPanelsAndViews()
{
    Frame -> RefreshAll();
}

void VrnDspFrameSceneHostClass::RedrawAllViews()
{
    Frame -> RedrawAllWindows();
}

void VrnDspFrameSceneHostClass::GatherWindowsSetup(VrnDspWindowsSetupStruct &Setup)
{
    Setup.LayoutCode = Frame -> WindowsArrangement();
    Setup.Cameras.assign(static_cast<size_t>(Frame -> NumOglWindows() > 0 ? Frame -> NumOglWindows() : 1),
                         VrnDspCameraPropsStruct());
    for (int i = 0; i < Frame -> NumOglWindows(); i++)
        VrnDspGetViewCamera(Frame -> OglWindow(i), &Setup.Cameras[static_cast<size_t>(i)]);
    Setup.WindowsManager = Frame -> OuterManager().SavePerspective().utf8_str().data();
    Setup.OglManager = Frame -> OglLayoutManager().SavePerspective().utf8_str().data();
}

void VrnDspFrameSceneHostClass::RestoreWindowsSetup(const VrnDspWindowsSetupStruct &Setup)
{
    Frame -> SetWindowsArrangement(Setup.LayoutCode);
    for (int i = 0; i < Frame -> NumOglWindows() && i < static_cast<int>(Setup.Cameras.size()); i++)
        VrnDspSetViewCamera(Frame -> OglWindow(i), &Setup.Cameras[static_cast<size_t>(i)]);
    Frame -> LoadWindowsManagerSetup(Setup.WindowsManager.c_str());
    Frame -> LoadOglManagerSetup(Setup.OglManager.c_str());
    /* The scene read brought its own grid-and-shadow record.               */
    Frame -> ApplyGridSettings();
    Frame -> RefreshAll();
}

void VrnDspFrameSceneHostClass::StatusPrint(const char *Text, int Field)
{
    TarvexStatusPrint(Text, Frame, Field);
}

bool VrnDspFrameSceneHostClass::ActiveViewMatrix(VrnMatType Mat)
{
    gr::OglWindow *View = Frame -> FocusedWindow(true);
    if (View == nullptr)
        return false;
    View -> GetViewMat(Mat);
    return true;
}

VrnDspOglWinPropsStruct *VrnDspFrameSceneHostClass::ActiveViewProps()
{
    gr::OglWindow *View = Frame -> FocusedWindow(true);
    return View != nullptr ? &View -> WinProps : nullptr;
}

double VrnDspFrameSceneHostClass::AnimationTime()
{
    return Frame -> AnimationTime();
}

void VrnDspFrameSceneHostClass::SetAnimationTime(double t)
{
    Frame -> SetAnimationTime(t);
}

void VrnDspFrameSceneHostClass::SetAxesVisible(bool Visible)
{
    Frame -> AxesProps() -> Visible = Visible ? 1 : 0;
}

const VrnDspConfigPropsStruct *VrnDspFrameSceneHostClass::ConfigProps()
{
    return Frame -> ConfigProps();
}

bool VrnDspFrameSceneHostClass::Confirm(const std::vector<std::string> &Lines)
{
    return VrnDspMessageBox(JoinLines(Lines).c_str(), "Attention!", wxYES_NO | wxICON_QUESTION, Frame) == wxYES;
}

bool VrnDspFrameSceneHostClass::AskName(const char *Title, std::string &Name)
{
    return VrnDspAskText(Title, "Name:", Name);
}

bool VrnDspFrameSceneHostClass::AskPoint(const char *Title, const char *Label, const double Centre[3],
                                         const double *Current, double Pt[3])
{
    const double *Start = Current != nullptr ? Current : Centre;
    char Buf[128];
    std::snprintf(Buf, sizeof(Buf), "%.10g %.10g %.10g", Start[0], Start[1], Start[2]);
    std::string Text = Buf;
    if (!VrnDspAskText(Title, Label, Text))
        return false;
    double P[3];
    char Rest;
    if (std::sscanf(Text.c_str(), "%lf %lf %lf %c", &P[0], &P[1], &P[2], &Rest) != 3) {
        TarvexLogWarnPrintf("\"%s\" is not a point: three numbers x y z are expected.\n", Text.c_str());
        return false;
    }
    for (int i = 0; i < 3; i++)
        Pt[i] = P[i];
    return true;
}

void VrnDspFrameSceneHostClass::EditPropAnimationDialog(VrnDspAnimatableObjectClass *)
{
    TarvexLogWarnPrintf("The property animation dialog is not available yet.\n");
}

void VrnDspFrameSceneHostClass::SetActiveScene(VrnDspDbObjectSceneClass *Scene)
{
    /* The scenes have no input windows of their own yet: the scene tree   */
    /* and the views follow.                                                */
    if (VrnDspHierarchyWindowClass *Tree = Frame -> GetHierarchyWindow()) {
        Tree -> Sync();
        if (wxTreeItemId Item = Tree -> ItemOfNode(Scene); Item.IsOk())
            Tree -> Expand(Item);
    }
    Frame -> RefreshAll();
}

std::string VrnDspFrameSceneHostClass::ScriptExtension()
{
    return ".vrn";
}

bool VrnDspFrameSceneHostClass::SaveScriptFile(const char *)
{
    /* The script lives in the scene's input window, which is not built yet. */
    return false;
}

void VrnDspFrameSceneHostClass::PopupMenuAndWait(const VrnDspMenuStruct &Menu,
                                                 const std::vector<VrnDspDbObjectClass *> &Nodes)
{
    if (VrnDspNonInteractive() || Menu.Items.empty())
        return;
    wxMenu Popup;
    AppendItems(Popup, Menu.Items);
    int Id = Frame -> GetPopupMenuSelectionFromUser(Popup);
    if (Id != wxID_NONE)
        Frame -> SceneDB() -> RunMenuCommand(Id, Nodes);
}

void VrnDspFrameSceneHostClass::DoAction(int ActionId, const std::vector<VrnDspDbObjectClass *> &)
{
    /* The main window's action table is not built yet. */
    TarvexLogErrPrintf("Could not find the action to take - action %d.\n", ActionId);
}

std::string VrnDspFrameSceneHostClass::KeyBindingSuffix(int, int)
{
    /* No key is bound to an action until the binding windows exist. */
    return "";
}

const char *VrnDspFrameSceneHostClass::ActionTooltip(int)
{
    return nullptr;
}

void VrnDspFrameSceneHostClass::SetObjectTransformMode(VrnDspDbObjectClass *Node, int Mode)
{
    if (Node != nullptr && !Frame -> SceneDB() -> CheckTransformable(Node, Mode != 0, Mode == 3))
        return;
    /* The precise-transformation panel joins with the panels. */
    Frame -> RefreshAll();
}

void VrnDspFrameSceneHostClass::OpenPanel(VrnDspDbObjectClass *Node, int Id)
{
    TarvexLogWarnPrintf("The %s panel of \"%s\" is not available yet.\n", Id == 220 ? "render options" : "options",
                        Node != nullptr ? Node -> GetName() : "");
}

void *VrnDspFrameSceneHostClass::InsertTreeItem(void *, VrnDspDbObjectClass *Node)
{
    /* The tree finds the node's place itself.                              */
    VrnDspHierarchyWindowClass *Tree = Frame -> GetHierarchyWindow();
    if (Tree == nullptr || Node == nullptr)
        return nullptr;
    Tree -> Sync();
    return Node -> TreeItem;
}

void VrnDspFrameSceneHostClass::DeleteDisplayList(int DisplayList)
{
    if (Frame -> NumOglWindows() > 0 && Frame -> OglWindow(0) -> MakeCurrent())
        glDeleteLists(static_cast<GLuint>(DisplayList), 1);
}

void VrnDspFrameSceneHostClass::DeleteTexture(int TextureName)
{
    GLuint Name = static_cast<GLuint>(TextureName);
    if (Frame -> NumOglWindows() > 0 && Frame -> OglWindow(0) -> MakeCurrent())
        glDeleteTextures(1, &Name);
}

void VrnDspFrameSceneHostClass::RefreshKeyFrameList(void *, VrnDspKeyFrameAnimStruct *)
{
    /* Key-frame lists live in the animation panel, which is not built yet. */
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
    /* Edit records come with the list editor's controllers, not built yet: */
    /* a stale attribute is all there can be.                                 */
    if (PObj != nullptr && AttrIDFindAttribute(PObj -> AttrList, AttrIdEditRecord) != nullptr) {
        AttrIDFreeObjectAttribute(PObj, AttrIdEditRecord);
        Frame -> RefreshAll();
    }
}
