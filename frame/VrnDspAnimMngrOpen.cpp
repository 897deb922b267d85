/* The main window's side of the animations manager: docking it at the     */
/* bottom with a graph source, its three view modes, choosing the object  */
/* it shows, the animations of the focused view's display properties, and */
/* the manager's help page.                                                */
#include <cstring>

#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspAnimGraph.h"
#include "VrnDspAnimMngr.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObjectScene.h"
#include "VrnDspFrame.h"
#include "VrnDspOglProps.h"
#include "VrnDspSceneHost.h"
#include "VrnMdlrHostServices.h"
#include "vorn/cagd_lib.h"

// Keeps to one manager window: without one it builds the panel on Source and docks it, otherwise
// it hands Source to the window that is already there. Either way the caption then follows Title.
void VrnDspFrameClass::OpenAnimMngr(VrnDspAnimGraphClass *Source, const char *Title)
{
    if (AnimMngrWin == nullptr) {
        AnimMngrWin = new VrnDspAnimMngrMainPanelClass(MainPanel, this, Source);
        AuiManager.AddPane(AnimMngrWin, wxAuiPaneInfo()
                                            .Name(Title)
                                            .Caption(Title)
                                            .Bottom()
                                            .Row(AuiManager.GetPane(OutputNotebook).dock_row + 1)
                                            .CloseButton(true)
                                            .PinButton(true)
                                            .MinimizeButton(false)
                                            .MaximizeButton(false)
                                            .BestSize(1000, 160)
                                            .Resizable(false)
                                            .DestroyOnClose(true));
        AnimMngrWin->Show(true);
        AuiManager.Update();
    } else
        AnimMngrWin->SetGraph(Source);
    // The pane is looked up by its window, since its name keeps the first Title while the caption
    // changes with each call. It was laid out as not resizable and is released only now, which
    // takes the second Update.
    wxAuiPaneInfo &Pane = AuiManager.GetPane(AnimMngrWin);
    Pane.Caption(Title).Resizable(true);
    AuiManager.Update();
}

void VrnDspFrameClass::OpenAnimMngrAllObjects()
{
    OpenAnimMngr(new VrnDspAnimAllGeometryObjectsClass(this),
                 "Animations Manager for Current Scene (All Objects view mode)");
}

void VrnDspFrameClass::OpenAnimMngrWindowProps()
{
    OpenAnimMngr(new VrnDspAnimOglWindowPropsClass(this),
                 "Animations Manager for Current Scene (Window Display Properties view mode)");
}

void VrnDspFrameClass::OpenAnimMngrForObject(VrnDspDbObjectClass *Node)
{
    if (Node == nullptr)
        return;
    // The scene's root is told by its name: for "GeomRoot" the caption is "Global Animations
    // Manager (Single Object view mode)", for other nodes it carries the node's own name.
    const char *Name = Node->GetName(true);
    std::string Title = Name != nullptr && std::strcmp(Name, "GeomRoot") == 0
                            ? std::string("Global Animations Manager")
                            : std::string("Animations Manager for ") + Node->GetName();
    OpenAnimMngr(new VrnDspAnimSingleObjectClass(this, Node), (Title + " (Single Object view mode)").c_str());
}

// Settles on one geometry node in steps: the highlighted node, then the selection, then the only
// geometry object of the scene. When none of these gives one, the user is asked to select and
// nothing opens.
void VrnDspFrameClass::OnAnimMngrSelectedObj()
{
    VrnDBClass *Db = SceneDB();
    if (Db == nullptr)
        return;
    VrnDspDbObjectClass *Node = Db->Highlighted;
    const std::vector<VrnDspDbObjectClass *> &Selected = Db->GetSelectedObjects();
    if (Node == nullptr && Selected.size() == 1)
        Node = Selected[0];
    // A highlighted node that is not geometry gives way to the first selected object. With nothing
    // highlighted and three objects selected, the test above fails on the size and this one still
    // takes Selected[0].
    if ((Node == nullptr || Node->Kind != VRN_DSP_KIND_GEOMETRY) && !Selected.empty())
        Node = Selected[0];
    if (Node == nullptr || Node->Kind != VRN_DSP_KIND_GEOMETRY) {
        Node = nullptr;
        if (Db->ActiveScene != nullptr && Db->ActiveScene->GeomRoot != nullptr) {
            std::vector<VrnDspDbObjectClass *> Leaves;
            Db->ActiveScene->GeomRoot->CollectLeaves(Leaves);
            std::vector<VrnDspDbObjectClass *> Geometry;
            for (VrnDspDbObjectClass *n : Leaves)
                if (n->Kind == VRN_DSP_KIND_GEOMETRY && n != Db->ActiveScene->GeomRoot)
                    Geometry.push_back(n);
            // The scene decides only when there is no choice to make: with two or more geometry
            // leaves Node stays null and the message below is shown.
            if (Geometry.size() == 1)
                Node = Geometry[0];
        }
    }
    if (Node == nullptr) {
        TarvexLogPutStr("Please select single geometry object to view its animations.\n", 2);
        return;
    }
    OpenAnimMngrForObject(Node);
}

void VrnDspFrameClass::CloseAnimMngr()
{
    if (AnimMngrWin == nullptr)
        return;
    // The order matters: hiding comes first, as in OnAuiPaneClose, and the pane is detached before
    // its window is destroyed, so that the docking manager is not left with a pane whose window is
    // gone.
    wxWindow *Win = AnimMngrWin;
    AnimMngrWin->Show(false);
    AuiManager.DetachPane(Win);
    Win->Destroy();
    AuiManager.Update();
}

void VrnDspFrameClass::OnAuiPaneClose(wxAuiManagerEvent &Event)
{
    /* The pane goes with its window (destroyed on close); hiding it first */
    /* ends a running test and forgets it.                                  */
    if (AnimMngrWin != nullptr && Event.GetPane() != nullptr && Event.GetPane()->window == AnimMngrWin)
        AnimMngrWin->Show(false);
    // Skipping lets the event go on to further handlers; this one only adds the hiding.
    Event.Skip();
}

/* ---- The focused view's display properties ---- */

namespace {

/* The scratch window set loaded from the focused view (else view 0); NULL */
/* without a view.                                                          */
VrnDspOglWinPropsStruct *LoadFocusedWinProps(gr::OglWindow *View)
{
    if (View == nullptr)
        return nullptr;
    VrnDspOglWinPropsStruct &Scratch = VrnDspScratchWinProps();
    Scratch.CopyFrom(View->WinProps);
    return &Scratch;
}

} // namespace

// The pointers returned come from the scratch set, not from the view, so they hold this view's
// values only until the scratch set is loaded again. Changes made through them do not reach the
// view.
std::vector<VrnDspAnimatableObjectClass *> VrnDspFrameClass::ActiveWindowAnimProps()
{
    std::vector<VrnDspAnimatableObjectClass *> Animated;
    VrnDspOglWinPropsStruct *Props = LoadFocusedWinProps(FocusedWindow(true));
    if (Props == nullptr)
        return Animated;
    VrnDspAnimatableObjectClass *All[VRN_DSP_NUM_WIN_PROPS];
    Props->Collect(All);
    for (VrnDspAnimatableObjectClass *p : All)
        if (p->HasCurve())
            Animated.push_back(p);
    return Animated;
}

// Edits one display property by way of the scratch copy: load, find by name, change, store.
// Returns false, without calling Change, when there is no view or no property of that name.
bool VrnDspFrameClass::ChangeWindowProp(const char *Name,
                                        const std::function<void(VrnDspAnimatableObjectClass *)> &Change)
{
    gr::OglWindow *View = FocusedWindow(true);
    VrnDspOglWinPropsStruct *Props = LoadFocusedWinProps(View);
    VrnDspAnimatableObjectClass *Prop = Props != nullptr ? Props->FindByName(Name) : nullptr;
    if (Prop == nullptr)
        return false;
    Change(Prop);
    // Change has touched only the scratch copy; without this call the view would keep its old
    // properties.
    View->SetWindowProps(*Props, false);
    return true;
}

void VrnDspFrameClass::SetWindowPropAnimDomain(const char *Name, double t0, double t1)
{
    ChangeWindowProp(Name, [t0, t1](VrnDspAnimatableObjectClass *p) {
        // A property without an animation curve is left as it is.
        if (p->AnimCrv != nullptr && p->AnimCrv->U.Crvs != nullptr)
            CagdCrvSetDomain(p->AnimCrv->U.Crvs, t0, t1);
    });
}

void VrnDspFrameClass::RemoveWindowPropAnim(const char *Name)
{
    ChangeWindowProp(Name, [](VrnDspAnimatableObjectClass *p) { p->SetCurve(nullptr); });
}

void VrnDspFrameClass::CreateWindowPropAnim(const char *Name)
{
    // The set is stored in the view as soon as the dialog call returns, so only edits made by then
    // take effect.
    ChangeWindowProp(Name, [](VrnDspAnimatableObjectClass *p) { VrnDspGetSceneHost()->EditPropAnimationDialog(p); });
}

void VrnDspFrameClass::ShowAnimMngrHelp()
{
    if (!VrnMdlrHostServices().ShowHtmlPage("Animation Manager Help", 900, 500, VrnDspAnimMngrHelpPage()))
        TarvexLogErrPrintf("Animation Manager Help: help viewer not available.\n");
}
