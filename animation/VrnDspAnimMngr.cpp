/* The animations manager window and its button column. */
#include "VrnDspAnimMngr.h"

#include <wx/sizer.h>

#include "VrnDspAnimationHost.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspPanelPreciseTransform.h"
#include "VrnDspPanelWidgets.h"
#include "VrnDspWxDlgSetAMDomain.h"

namespace {

/* The manager's actions, as the key bindings of its window name them.    */
enum {
    // The values count up from 274, so the last one is 282. RunAction passes them to the host's
    // ActionTooltip, so a new action belongs at the end: one put in the middle would shift the
    // numbers after it.
    VRN_DSP_ANIMAN_ADD_TRANSFORM = 274,
    VRN_DSP_ANIMAN_ADD_OGL_PROP,
    VRN_DSP_ANIMAN_EDIT_ANIM,
    VRN_DSP_ANIMAN_REMOVE_ANIM,
    VRN_DSP_ANIMAN_SET_DOMAIN,
    VRN_DSP_ANIMAN_FIXED_DOMAIN,
    VRN_DSP_ANIMAN_TEST_ANIM,
    VRN_DSP_ANIMAN_CLOSE,
    VRN_DSP_ANIMAN_SHOW_ALL
};

} // namespace

/* ---- The window ----------------------------------------------------------- */

VrnDspAnimMngrMainPanelClass::VrnDspAnimMngrMainPanelClass(wxWindow *Parent, VrnDspAnimationHostClass *Frame,
                                                           VrnDspAnimGraphClass *Graph)
    : wxPanel(Parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL, "panel"),
      MainFrame(Frame), Source(Graph)
{
    // The layout manager must know its window before panes are added. The destructor's UnInit is
    // the counterpart of this call.
    Manager.SetManagedWindow(this);
    Frame->EnsureAnimPlayback(nullptr);
    // The column's constructor already calls back into this object: its UpdateButtons asks for
    // Graph() and Testing(). MainFrame and Source are therefore set in the initializer list, and
    // nothing on that path may use View, which is created further down.
    Buttons = new VrnDspAnimMngrPanelClass(this, this);
    // Both panes share these settings, which take away the caption, the close button and the
    // gripper and forbid floating and moving, so the user cannot take the window apart.
    auto Fixed = [](const char *Name) {
        return wxAuiPaneInfo()
            .Name(Name)
            .CaptionVisible(false)
            .CloseButton(false)
            .Gripper(false)
            .PaneBorder(false)
            .Floatable(false)
            .Movable(false);
    };
    // The column keeps the smallest width its buttons need; the graph pane in the centre is
    // resizable and takes up the remaining space.
    Manager.AddPane(Buttons, Fixed("Opengl").Left().Resizable(false).BestSize(Buttons->GetSizer()->GetMinSize()));
    View = new VrnDspAnimMngrOglWindowClass(this, this, wxPoint(100, 100), wxSize(400, 160));
    Manager.AddPane(View, Fixed("OpenglWin").Center().Resizable(true));
    // Panes added to the layout manager take their places only with this call.
    Manager.Update();
    Refresh();
    wxPanel::Show(true);
}

VrnDspAnimMngrMainPanelClass::~VrnDspAnimMngrMainPanelClass()
{
    // Detaches the layout manager from the window, which wxWidgets requires before a managed
    // window is destroyed.
    Manager.UnInit();
}

bool VrnDspAnimMngrMainPanelClass::Show(bool On)
{
    // The closing steps run only when this window is hidden while the host still holds it as its
    // manager. Showing it, or hiding one the host no longer holds, goes straight to wxPanel.
    if (!On && MainFrame->AnimMngr() == this) {
        MainFrame->ForgetAnimMngr();
        MainFrame->CloseAnimationPanel();
        // An edit of key frames does not outlive the manager: the transform panel is cancelled,
        // not accepted. The cast yields NULL if no such panel is open, and then nothing is
        // cancelled.
        if (MainFrame->KeyFrameEditing())
            if (auto *Panel =
                    dynamic_cast<VrnDspPanelPreciseTransformClass *>(MainFrame->PanelOfType(VRN_DSP_PANEL_TRANSFORM)))
                Panel->CancelAndClose();
    }
    return wxPanel::Show(On);
}

// Takes ownership of Graph and deletes the source held before, so a source that calls the host to
// be replaced may be destroyed before that call returns.
void VrnDspAnimMngrMainPanelClass::SetGraph(VrnDspAnimGraphClass *Graph)
{
    // Passing the source already held is allowed and only refreshes the window. Without this test,
    // reset would delete the object and keep its address.
    if (Graph != Source.get())
        Source.reset(Graph);
    // The selection holds row numbers of the old source, which could name other strips in the new
    // one, so it is cleared before anything is drawn.
    View->ClearSelection();
    View->FitTimeRange();
    View->Redraw(false);
    Buttons->UpdateButtons();
}

// True while playback runs, which is narrower than Testing(): that one is true as long as the
// animation panel is open, even with playback stopped. Edits are blocked by this state, while the
// label of the test button follows the other.
bool VrnDspAnimMngrMainPanelClass::AnimationActive() const
{
    return MainFrame->AnimationRunning();
}

bool VrnDspAnimMngrMainPanelClass::Testing() const
{
    return MainFrame->AnimationPanel() != nullptr;
}

// Decides by whether the animation panel is open, not by whether playback runs, so with playback
// stopped but the panel still open this closes it.
void VrnDspAnimMngrMainPanelClass::ToggleTest()
{
    if (Testing())
        MainFrame->CloseAnimationPanel();
    else
        MainFrame->OpenAnimationPanel();
}

// Brings the window in line with a test that has opened or closed. The time range is fitted only
// on opening, so closing a test leaves the visible range alone.
void VrnDspAnimMngrMainPanelClass::TestStateChanged(bool Open)
{
    if (Open)
        View->FitTimeRange();
    /* Key frames being edited hide their node; the test shows it moving. */
    if (MainFrame->PanelOfType(VRN_DSP_PANEL_TRANSFORM) != nullptr)
        if (auto *Single = dynamic_cast<VrnDspAnimSingleObjectClass *>(Source.get()))
            if (VrnDspDbObjectClass *N = Single->Node())
                N->SetVisible(Open ? 1 : 0, true);
    View->Redraw(false);
    Buttons->UpdateButtons();
}

// Carries out an action given by its number, along with its help text in the status line. Unknown
// numbers do nothing more.
void VrnDspAnimMngrMainPanelClass::RunAction(int Id)
{
    if (const char *Help = MainFrame->ActionTooltip(Id); Help != nullptr && *Help != '\0')
        MainFrame->StatusPrint(Help, 0);
    // Taken as a copy before the switch, because an edit or removal may replace the source and
    // clear the view's selection while the list is still in use.
    std::vector<int> Selection = View->Selection();
    switch (Id) {
    case VRN_DSP_ANIMAN_ADD_TRANSFORM: Source->AddTransformAnimation(); break;
    case VRN_DSP_ANIMAN_ADD_OGL_PROP: Source->AddPropAnimation(); break;
    case VRN_DSP_ANIMAN_EDIT_ANIM:
        // An empty selection is dropped silently here, whereas the Edit button passes it on and
        // the source answers with a message.
        if (!Selection.empty())
            Source->EditAnimation(Selection);
        break;
    case VRN_DSP_ANIMAN_REMOVE_ANIM:
        if (!Selection.empty())
            Source->RemoveAnimation(Selection);
        break;
    case VRN_DSP_ANIMAN_SET_DOMAIN: RunSetDomain(); break;
    case VRN_DSP_ANIMAN_FIXED_DOMAIN: Buttons->UpdateButtons(); break;
    case VRN_DSP_ANIMAN_TEST_ANIM: ToggleTest(); break;
    case VRN_DSP_ANIMAN_CLOSE: {
        VrnDspAnimationHostClass *Frame = MainFrame;
        // Closing waits until the current event has been handled, as this window would otherwise
        // go while its own method still runs. The call is posted to the main window and captures
        // only the host, so it does not depend on this object still being there.
        Frame->MainWindow()->CallAfter([Frame]() { Frame->CloseAnimMngr(); });
        break;
    }
    case VRN_DSP_ANIMAN_SHOW_ALL:
        // Only the graph of one object leads up to the graph of all objects; from the other two
        // kinds the action does nothing.
        if (Source->GetGraphType() == VrnDspAnimGraphClass::GRAPH_SINGLE_OBJECT)
            MainFrame->OpenAnimMngrAllObjects();
        break;
    default: break;
    }
}

void VrnDspAnimMngrMainPanelClass::RunSetDomain()
{
    VrnDspWxDlgSetAMDomainClass Dlg(View->VisibleStart(), View->VisibleEnd());
    Dlg.ShowModal();
}

/* ---- The button column ---------------------------------------------------- */

// clang-format off
wxBEGIN_EVENT_TABLE(VrnDspAnimMngrPanelClass, VrnDspPanelClass)
    EVT_BUTTON(wxID_ANY, VrnDspAnimMngrPanelClass::OnButton)
wxEND_EVENT_TABLE()
    // clang-format on

    VrnDspAnimMngrPanelClass::VrnDspAnimMngrPanelClass(wxWindow *Parent, VrnDspAnimMngrMainPanelClass *Mngr)
    : VrnDspPanelClass(Parent, wxID_ANY, wxDefaultPosition, wxSize(200, 160), wxVSCROLL | wxHSCROLL), Mngr(Mngr)
{
    wxSize ButtonSize(-1, LineHeight + 4);
    // Each button is a child of this panel, which destroys it. No button has a handler of its own:
    // the event table sends them all to OnButton, which tells them apart by Id, so a new button
    // needs a case there.
    auto Button = [this, ButtonSize](int Id, const char *Label) {
        return new wxButton(this, Id, Label, wxDefaultPosition, ButtonSize, 0, wxDefaultValidator, "button");
    };
    auto *Left = new wxBoxSizer(wxVERTICAL);
    auto *Transform = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Transformation");
    CreateTransformButton = Button(ID_CREATE_TRANSFORM, "Create Anim");
    Transform->Add(CreateTransformButton, 0, wxBOTTOM, 2);
    Left->Add(Transform, 0, wxEXPAND);
    auto *Prop = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Display Prop.");
    CreatePropButton = Button(ID_CREATE_PROP, "Create Anim");
    Prop->Add(CreatePropButton);
    Left->Add(Prop, 0, wxEXPAND);
    auto *Time = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Animation Time");
    SetDomainButton = Button(ID_SET_DOMAIN, "Set Domain");
    Time->Add(SetDomainButton);
    Left->Add(Time);

    auto *Right = new wxBoxSizer(wxVERTICAL);
    auto *Curves = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Anim Curves");
    EditButton = Button(ID_EDIT, "Edit");
    RemoveButton = Button(ID_REMOVE, "Remove");
    Curves->Add(EditButton, 0, wxBOTTOM, 5);
    Curves->Add(RemoveButton);
    Right->Add(Curves, 0, wxEXPAND | wxBOTTOM, 5);
    // Created without a label, since UpdateButtons chooses between "Stop Animation" and "Test
    // Animation".
    TestButton = Button(ID_TEST, "");
    Right->Add(TestButton, 0, wxBOTTOM, 5);
    HelpButton = Button(ID_HELP, "Help");
    Right->Add(HelpButton, 0, wxBOTTOM, 2);
    CloseButton = Button(ID_CLOSE, "Close");
    Right->Add(CloseButton);

    auto *Columns = new wxBoxSizer(wxHORIZONTAL);
    Columns->Add(Left, 0, wxLEFT | wxTOP, 5);
    Columns->Add(Right, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    SetSizer(Columns);
    SetScrollRate(5, 5);
    // Must follow the creation of all buttons, whose pointers it uses without a test, and come
    // before FitInside, which measures the contents for scrolling and needs the final label.
    UpdateButtons();
    FitInside();
}

void VrnDspAnimMngrPanelClass::UpdateButtons()
{
    // Without a source both create buttons are disabled; the others stay enabled and only get
    // their tips.
    VrnDspAnimGraphClass *Graph = Mngr->Graph();
    CreateTransformButton->Enable(Graph != nullptr && Graph->CanAddTransformAnimation());
    CreateTransformButton->SetToolTip(
        "Opens a panel for creating transformation animation for this object, either by modifying key-frames' "
        "based transformation animation, or by assigning an existing regular curve as an animation curve.\nThe "
        "key-frames' constructed animation synthesizes an animation curve as a function of time that interpolates "
        "the keyframes.\nThis animation curve can either be a piecewise linear curve or a smooth interpolation "
        "curve");
    CreatePropButton->Enable(Graph != nullptr && Graph->CanAddPropAnimation());
    CreatePropButton->SetToolTip(
        "Opens a panel displaying this object's display (OGL) properties and enabling to add a new animation for "
        "each property.\nUse a ctrl+left-mouse-click in the panel, on a display (OGL) property, to activate the "
        "animation popup of the property.");
    EditButton->SetToolTip(
        "Edit one already selected animation (curve) of this geometric object.\nSelect an animation (curve) to edit "
        "by left-mouse-click on its strip, in the graphics' animation time-scale.\nYou can change the time domain "
        "(and start/end times) of an animation curve by left-mouse-click-and-drag on the curve (and its end "
        "locations) in the graphics' animation time-scale.");
    // Without a source the text for single curves is used; the wording for whole objects needs a
    // source whose strips are objects.
    RemoveButton->SetToolTip(Graph != nullptr && !Graph->IsCurvesGraph()
                                 ? "Remove all animation curves from the selected object."
                                 : "Remove one selected animation (curve) from this object.\nSelect an animation "
                                   "(curve) to edit by left-mouse-click on its strip, in the graphics' time scale");
    if (Mngr->Testing()) {
        TestButton->SetLabel("Stop Animation");
        TestButton->SetToolTip("Terminate the animation testing and close the animation panel.");
    } else {
        TestButton->SetLabel("Test Animation");
        TestButton->SetToolTip("Open an animation panel to test the currently defined animations.");
    }
    SetDomainButton->SetToolTip("Set the time domain of the graphics' time scale.");
    CloseButton->SetToolTip("Close the animation manager.");
    // The two labels of the test button differ in width, so the column is laid out again after
    // each change.
    Layout();
}

void VrnDspAnimMngrPanelClass::OnButton(wxCommandEvent &Event)
{
    VrnDspAnimGraphClass *Graph = Mngr->Graph();
    VrnDspAnimMngrOglWindowClass *View = Mngr->GraphView();
    VrnDspAnimationHostClass *Frame = Mngr->Frame();
    /* Edits end by handing the manager a new source, which deletes this   */
    /* one: the selection is copied first.                                  */
    std::vector<int> Selection = View->Selection();
    switch (Event.GetId()) {
    case ID_CREATE_TRANSFORM:
    case ID_CREATE_PROP:
        // While playback runs, creating is refused with a warning in the log, but editing and
        // removing are ignored without one. With the animation panel open and playback stopped,
        // all of them are allowed.
        if (Mngr->AnimationActive())
            TarvexLogWarnPrintf("Cannot create new animation curve while \"Test Animation\" active.\n");
        else if (Event.GetId() == ID_CREATE_TRANSFORM)
            Graph->AddTransformAnimation();
        else
            Graph->AddPropAnimation();
        break;
    case ID_EDIT:
        // The selection is passed on even when empty, so that the source can tell the user to
        // select a strip first. Graph may be deleted by this call and is not used after it.
        if (!Mngr->AnimationActive())
            Graph->EditAnimation(Selection);
        break;
    case ID_REMOVE:
        if (!Mngr->AnimationActive())
            Graph->RemoveAnimation(Selection);
        break;
    case ID_SET_DOMAIN: Mngr->RunSetDomain(); break;
    case ID_TEST: Mngr->ToggleTest(); break;
    case ID_HELP: Frame->ShowAnimMngrHelp(); break;
    case ID_CLOSE:
        /* The pane's window, this button among it, goes after the click.  */
        Frame->MainWindow()->CallAfter([Frame]() { Frame->CloseAnimMngr(); });
        break;
    // Lets a button event with an unknown id go on to other handlers.
    default: Event.Skip();
    }
}
