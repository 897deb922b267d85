/* The modelling-function panel: construction, options and buttons, the   */
/* events it sends to the callback, its commands and its end.              */
#include "VrnDspPanelMdlrFunc.h"

#include <cstdlib>
#include <cctype>
#include <cstring>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspDbObject.h"
#include "VrnDspPanelsHost.h"
#include "VrnDspToolTips.h"
#include "VrnDspUniqueNames.h"
#include "VrnDspWxColorMapButton.h"
#include "VrnDspWxDlgMessages.h"
#include "VrnDspWxHierarchyToolBar.h"
#include "VrnDspWxRealSpinCtrl.h"
#include "VrnMdlr.h"
#include "vorn/vrn_base.h"

// Registers wxWidgets run-time type information without dynamic creation, since the class has no
// default constructor.
wxIMPLEMENT_ABSTRACT_CLASS(VrnDspPanelMdlrFuncClass, VrnDspPanelClass);

namespace {

const wxColour OptionColour(160, 0, 0);

/* Action ids of the panel's own key bindings.                              */
enum { ActionFuncPanelHelp = 260, ActionFuncPanelClose = 261 };

} // namespace

// Takes over Info, which the destructor deletes unless ReleaseContext has handed it back. Event 1
// goes to the callback before any widget exists; a throw there only sets CtorFailed, and the
// construction still runs to its end.
VrnDspPanelMdlrFuncClass::VrnDspPanelMdlrFuncClass(VrnMdlrFuncInfoClass *Info, wxWindow *Notebook,
                                                   VrnMdlrFuncTableStruct *F, int Id,
                                                   const VrnDspPanelMdlrOwnerStruct *Own)
    : VrnDspPanelClass(Notebook, ID_PANEL, wxDefaultPosition, wxSize(230, 600), wxSIMPLE_BORDER | wxTAB_TRAVERSAL),
      Func(F), FuncId(Id), FI(Info)
{
    // Set before the first callback, so that the callback already finds its panel in the context.
    FI->Panel = this;
    FI->UndoFlag = Func != nullptr && (Func->Flags & 0x40000) != 0;
    /* A panel reopened on a context with local data keeps the plug-in's.  */
    if (FI->LocalData == nullptr && !CallDirect(1))
        CtorFailed = true;
    // A panel opened from another one enters itself in a slot of that owner, 0 to 99. The link
    // runs both ways, and each side's destructor has to undo its part.
    if (Own != nullptr) {
        Owner = *Own;
        if (Owner.Panel != nullptr && Owner.Index >= 0 && Owner.Index < 100)
            Owner.Panel->Children[Owner.Index] = this;
    } else
        Owner = {nullptr, 0, nullptr};
    // Function flag 0x200000 keeps temporary objects between previews; without a function table
    // entry they are cleared.
    ClearTempsOnUpdate = Func == nullptr || (Func->Flags & 0x200000) == 0;
    SetSizer(new wxBoxSizer(wxVERTICAL));
    SetScrollRate(5, 5);

    // Bound without ids, so the events of every parameter widget arrive here, including widgets
    // added later; the handlers sort them by id or by source.
    Bind(wxEVT_TEXT, &VrnDspPanelMdlrFuncClass::OnValueChanged, this);
    Bind(wxEVT_SLIDER, &VrnDspPanelMdlrFuncClass::OnValueChanged, this);
    Bind(wxEVT_RADIOBOX, &VrnDspPanelMdlrFuncClass::OnValueChanged, this);
    Bind(wxEVT_BUTTON, &VrnDspPanelMdlrFuncClass::OnButton, this);
    Bind(wxEVT_CHECKBOX, &VrnDspPanelMdlrFuncClass::OnCheckBox, this);
    Bind(wxEVT_CHOICE, &VrnDspPanelMdlrFuncClass::OnChoice, this);
    Bind(wxEVT_MENU, &VrnDspPanelMdlrFuncClass::OnMenu, this);
    Bind(wxEVT_CHAR_HOOK, &VrnDspPanelMdlrFuncClass::OnCharHook, this);
    Bind(wxEVT_LEFT_DOWN, &VrnDspPanelMdlrFuncClass::OnLeftDown, this);
}

// A panel destroyed without an answer counts as cancelled: the callback gets event 8 once, and
// then the links to owner and children are cut before the context is freed.
VrnDspPanelMdlrFuncClass::~VrnDspPanelMdlrFuncClass()
{
    /* While the main window shuts down the plug-ins hear nothing more.    */
    if (VrnDspGlblPanelsHost == nullptr || !VrnDspGlblPanelsHost->IsLive())
        return;
    // Makes SendFuncEvent ignore a pending trigger, which would otherwise start a command on a
    // panel that is being destroyed.
    Closing = true;
    // A null context means ReleaseContext has already passed it on, so there is nobody to notify
    // and nothing to delete.
    if (FI == nullptr)
        return;
    if (!Answered) {
        Answered = true;
        ClearTemps();
        SendFuncEvent(8, true);
    }
    // The slot is emptied only while it still names this panel; another child may have taken it
    // since.
    if (Owner.Panel != nullptr && Owner.Index >= 0 && Owner.Index < 100 && Owner.Panel->Children[Owner.Index] == this)
        Owner.Panel->Children[Owner.Index] = nullptr;
    // Children can outlive their owner, so their link back is cleared to keep later updates from
    // using a destroyed panel.
    for (VrnDspPanelMdlrFuncClass *Child : Children)
        if (Child != nullptr)
            Child->Owner = {nullptr, 0, nullptr};
    FI->Panel = nullptr;
    delete FI;
}

// Detaches the context and passes its ownership to the caller. Answered is set so that no cancel
// event follows. FI is null afterwards, and EditedNode and SendFuncEvent read it unchecked, so the
// panel should only be destroyed after this.
VrnMdlrFuncInfoClass *VrnDspPanelMdlrFuncClass::ReleaseContext()
{
    Answered = true;
    if (Owner.Panel != nullptr && Owner.Index >= 0 && Owner.Index < 100 && Owner.Panel->Children[Owner.Index] == this)
        Owner.Panel->Children[Owner.Index] = nullptr;
    Owner = {nullptr, 0, nullptr};
    VrnMdlrFuncInfoClass *Info = FI;
    Info->Panel = nullptr;
    FI = nullptr;
    return Info;
}

// Calls the plug-in function without the invoker: no option states are stored and no pending
// trigger is looked at. A missing function counts as success, so the constructor does not fail for
// it.
bool VrnDspPanelMdlrFuncClass::CallDirect(int Event)
{
    if (Func == nullptr || Func->Func == nullptr)
        return true;
    // The event code is put back on both the normal and the throwing path, so a call made during
    // another event leaves the outer code intact.
    int Previous = FI->CBFunc;
    FI->CBFunc = Event;
    bool Ok = true;
    /* Unlike the original plain call, a throw here is caught and reported */
    /* as on every other call path.                                        */
    try {
        Func->Func(FI);
    } catch (...) {
        Ok = false;
        TarvexLogErrPrintf("Unexpected fatal error occurred during a modeler function \"%s\"! Modeling function "
                           "aborted.\n",
                           Func->ToolTip != nullptr ? Func->ToolTip : "");
    }
    FI->CBFunc = Previous;
    return Ok;
}

void VrnDspPanelMdlrFuncClass::ClearTemps()
{
    VrnMdlrClass::ClearFuncTempObjects(FI);
}

// The node the context edits, or null when it edits none. It is looked up by name at each call and
// not kept, so a node that has been deleted or renamed gives null and not a stale pointer.
VrnDspDbObjectClass *VrnDspPanelMdlrFuncClass::EditedNode() const
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr || FI->CmdText == nullptr)
        return nullptr;
    return DB->FindObjectByName(FI->CmdText, false, false, false);
}

void VrnDspPanelMdlrFuncClass::ClosePanel(bool)
{
    // Closing takes the Ok path, so the callback can refuse it and the panel then stays open.
    HandleCommand(ID_OK, nullptr);
}

// Asks for confirmation first; the Cancel button and the bound close key go to HandleCommand
// directly and do not ask.
void VrnDspPanelMdlrFuncClass::CancelPanel(bool)
{
    if (VrnDspConfirmPanelCancel())
        HandleCommand(ID_CANCEL, nullptr);
}

// Returns the former state so that a caller can switch previews off around a group of changes and
// then restore them. The Update box is not changed.
bool VrnDspPanelMdlrFuncClass::EnableIntermediateUpdate(bool On)
{
    bool Was = IntermediateUpdates;
    IntermediateUpdates = On;
    return Was;
}

// Records which row of a list changed and how, for the preview that follows. IntermediateUpdate
// keeps this row only when the source widget belongs to a list parameter, and resets the fields
// after a successful send.
void VrnDspPanelMdlrFuncClass::SetUpdateSource(int Row, int ChangeCode, int ChangeValue)
{
    FI->IntermediateWidgetMinor = Row;
    FI->IntermediateWidgetAction = ChangeCode;
    FI->UpdateValue = ChangeValue;
}

/* ---- Options and buttons ---- */

void VrnDspPanelMdlrFuncClass::AddOptions(wxSizer *Sizer, int Update, bool PtSize, int NegateState, int HideState,
                                          int WXYZState, bool Undo, bool Reset, double PtSizeFactor)
{
    // Row collects windows while InRow counts options, because the point size brings two windows
    // but is one option. With Update, Negate and the point size, the first line holds two boxes
    // and the second the label with its spin.
    std::vector<wxWindow *> Row;
    auto Flush = [&] {
        if (Row.empty())
            return;
        auto *Box = new wxBoxSizer(wxHORIZONTAL);
        for (wxWindow *W : Row)
            Box->Add(W, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        Sizer->Add(Box, 0, wxALL, 2);
        Row.clear();
    };
    /* Options go two to a row; a spin comes with its text.                 */
    int InRow = 0;
    auto Put = [&](std::initializer_list<wxWindow *> Ws) {
        for (wxWindow *W : Ws)
            Row.push_back(W);
        if (++InRow == 2) {
            Flush();
            InRow = 0;
        }
    };
    /* Options with a row in the tooltip table take it with the buttons.    */
    auto Box = [&](int Id, const char *Label, bool Checked, const char *Tip = nullptr) {
        auto *B = new wxCheckBox(this, Id, Label);
        B->SetValue(Checked);
        if (Tip != nullptr)
            B->SetToolTip(Tip);
        B->SetForegroundColour(OptionColour);
        Put({B});
        return B;
    };
    // For these states 0 leaves the box out, 1 adds it clear and 2 adds it ticked. SetValue raises
    // no event, so the matching member is set by hand beside each box.
    if (Update != 0) {
        UpdateBox = Box(ID_UPDATE, "Update", Update == 2);
        IntermediateUpdates = Update == 2;
    }
    if (HideState != 0) {
        HideParamsBox = Box(ID_HIDE_PARAMS, "Hide Params", HideState == 2);
        HideParams = HideState == 2;
    }
    if (WXYZState != 0) {
        WXYZBox = Box(ID_WXYZ, "W/XYZ", WXYZState == 2);
        WIndependent = WXYZState == 2;
    }
    if (NegateState != 0) {
        NegateBox = Box(ID_NEGATE, "Negate", NegateState == 2);
        Negate = NegateState == 2;
    }
    // Only a context that edits an existing node gets this box; its first tick comes from the
    // node.
    if (VrnDspDbObjectClass *Node = EditedNode())
        ShowBox =
            Box(ID_SHOW, "Show", Node->SetVisible(255, false) != 0, "Check to show the object\nUncheck to hide it");
    if (PtSize) {
        // The two increments are 1% and 5% of the starting factor, so a factor of 2 steps by 0.02
        // and 0.1.
        PtSizeSpin = new VrnDspWxRealSpinCtrlClass(this, ID_PT_SIZE, wxSize(40, 20), false, PtSizeFactor, 0.00001, 1e30,
                                                   PtSizeFactor * 0.01, PtSizeFactor * 0.05);
        /* The label shares the spin's id, and so its tooltip; made after   */
        /* the spin, so that a look-up by id finds the spin.                 */
        auto *Text = new wxStaticText(this, ID_PT_SIZE, "PtSize:");
        Text->SetForegroundColour(OptionColour);
        Put({Text, PtSizeSpin});
        PointSizeFactor = PtSizeFactor;
    }
    auto Button = [&](int Id, const char *Label, const char *Tip) {
        auto *B = new wxButton(this, Id, Label);
        B->SetToolTip(Tip);
        B->SetForegroundColour(OptionColour);
        Put({B});
    };
    if (Undo)
        Button(ID_UNDO, "Undo", "Press to undo last operation");
    if (Reset)
        Button(ID_RESET, "Reset Params", "Press to reset all parameters to default values");
    // Places a last single option, which Put leaves waiting for a partner.
    Flush();
}

// Finishes the panel and so must come after the parameters and options: it sets Built, and
// IntermediateUpdate does nothing before that. With Ok and Apply each button is 200 / 3 = 66 wide,
// with only one of them 100.
void VrnDspPanelMdlrFuncClass::AddButtons(wxSizer *Sizer, bool Commit, bool NoOk, bool NoApply, bool NoCancel)
{
    /* The width follows the two flags alone, also when the context's      */
    /* edited object leaves Apply out.                                      */
    int Width = 200 / (1 + (NoOk ? 0 : 1) + (NoApply ? 0 : 1));
    // A context that edits an existing object gets neither Apply nor Cancel, whatever the flags
    // say.
    bool Editing = FI->CmdText != nullptr;
    auto *Row = new wxBoxSizer(wxHORIZONTAL);
    auto Button = [&](int Id, const char *Label) {
        auto *B = new wxButton(this, Id, Label, wxDefaultPosition, wxSize(Width, -1));
        B->SetMinSize(wxSize(Width, -1));
        Row->Add(B, 0);
    };
    if (!NoOk)
        Button(ID_OK, Commit ? "Commit" : "Ok");
    if (!NoApply && !Editing)
        Button(ID_APPLY, "Apply");
    if (!NoCancel && !Editing)
        Button(ID_CANCEL, "Cancel");
    Sizer->Add(Row, 0, wxALL, 5);
    // Needs the finished set of widgets, as it works through the whole window.
    VrnDspSetToolTipsOfWindow(this);
    Built = true;
    // The first preview, with no source widget; it runs only if intermediate updates are on.
    IntermediateUpdate(nullptr, true, 2, 0);
}

/* ---- Sending events ---- */

void VrnDspPanelMdlrFuncClass::StoreOptionStates()
{
    // Same coding as in AddOptions: 0 for no box, 1 for clear, 2 for ticked.
    auto State = [](wxCheckBox *Box) { return Box == nullptr ? 0 : Box->GetValue() ? 2 : 1; };
    // Taken from the member and not from the box, because EnableIntermediateUpdate can change the
    // member alone.
    FI->UpdateState = UpdateBox == nullptr ? 0 : IntermediateUpdates ? 2 : 1;
    FI->HideParamsState = State(HideParamsBox);
    FI->NegateState = State(NegateBox);
    FI->WXYZState = WXYZBox == nullptr ? 0 : WIndependent ? 2 : 1;
    FI->PtSizeFlag = PtSizeSpin != nullptr;
    FI->RelPtSize = PointSizeFactor;
}

// Sends one event through the invoker and then carries out any command the callback asked for. The
// events sent here are 2 for a changed value, 4 for undo, 6 for Ok, 7 for Apply and 8 for Cancel.
// False tells the caller to stop: the callback refused or threw, or an Ok or Cancel it asked for
// has been handled.
bool VrnDspPanelMdlrFuncClass::SendFuncEvent(int Event, bool Refresh)
{
    FI->CBFunc = Event;
    if (FI->Panel != nullptr) {
        StoreOptionStates();
        FI->InitFlags(Func != nullptr ? Func->Flags : 0, this);
    }
    bool Threw = false;
    bool r = VrnMdlrClass::InvokeFunc(FI, FuncId, Refresh, Event != 3, &Threw);
    if (Threw) {
        /* The invoker reported the abort; the cursor goes back to arrow.  */
        if (VrnDspGlblPanelsHost != nullptr)
            VrnDspGlblPanelsHost->MainWindow()->SetCursor(wxCursor(wxCURSOR_ARROW));
        return false;
    }
    // After Ok and Apply, checks the parameters fetched against the number the function declares.
    if (FI->Panel != nullptr && Func != nullptr && Func->NumParams > 0 && (Event == 6 || Event == 7))
        VrnMdlrClass::CheckParamsFetched(FI, Func->MenuLabel, Func->NumParams);
    std::intptr_t Trigger = FI->PendingTrigger;
    if (Trigger == 0 || Closing)
        return r;
    // Cleared before the command runs, because HandleCommand sends an event of its own and would
    // otherwise meet the same trigger again without end.
    FI->PendingTrigger = 0;
    switch (Trigger) {
    case 6: HandleCommand(ID_OK, nullptr); return false;
    case 7: HandleCommand(ID_APPLY, nullptr); return true;
    case 8: HandleCommand(ID_CANCEL, nullptr); return false;
    default: return r;
    }
}

// Runs a preview after a change. In a child panel whose owner also previews, the result is passed
// up and the owner runs its own preview, which can go on up a chain of owners.
void VrnDspPanelMdlrFuncClass::IntermediateUpdate(wxWindow *Widget, bool ClearTempObjs, int Event, int Value)
{
    // Nothing is sent while the panel is being built, with updates off, after Ok or Cancel, or
    // without a callback.
    if (!Built || !IntermediateUpdates || Answered || Func == nullptr || Func->Func == nullptr)
        return;
    // In this mode the send below skips its own refresh, since the owner's preview follows.
    bool ChildMode = Owner.Panel != nullptr && Owner.Index >= 0 && Owner.Panel->IntermediateUpdates;
    if (ClearTempObjs && ClearTempsOnUpdate)
        ClearTemps();
    int Sub = -1;
    // The callback learns which parameter changed, or -1 when no widget is given.
    FI->IntermediateWidgetMajor = Widget != nullptr ? FindParamByWidget(Widget, &Sub) : -1;
    /* A list's grid reported the row it changed; its widget index is no */
    /* row.                                                               */
    const VrnDspPanelMdlrParamStruct *Changed = Param(FI->IntermediateWidgetMajor);
    if (Changed == nullptr || (static_cast<unsigned int>(Changed->Kind) & VRN_MDLR_LIST_BIT) == 0)
        FI->IntermediateWidgetMinor = Widget != nullptr ? Sub : -1;
    if (!SendFuncEvent(Event, !ChildMode))
        return;
    // Reset so that the next preview does not inherit this one's row and action. The calls here
    // pass 0 as Value, which also clears the change value.
    FI->IntermediateWidgetMajor = FI->IntermediateWidgetMinor = -1;
    FI->IntermediateWidgetAction = 0;
    FI->UpdateValue = Value;
    if (!ChildMode || FI->ResultName == nullptr || Owner.Selector == nullptr)
        return;
    wxString Name = wxString::FromUTF8(FI->ResultName);
    // The child's result is added to the owner's selector once; repeated previews under the same
    // name find it in the menu.
    if (Owner.Selector->GetMenu() == nullptr || Owner.Selector->GetMenu()->FindItem(Name) == wxNOT_FOUND)
        Owner.Selector->AddMenuItem(Name);
    // Names the selector as the source, so the owner's callback sees that parameter as changed.
    // The owner's temporary objects are kept for this call.
    Owner.Panel->IntermediateUpdate(Owner.Selector, false, 2, 0);
}

/* ---- Commands ---- */

void VrnDspPanelMdlrFuncClass::HandleCommand(int Id, wxWindow *Widget)
{
    VrnDspPanelsHostClass *Frame = VrnDspGlblPanelsHost;
    // Takes the edit mark off the node, if there is one. Ok and Cancel do this before sending
    // their event, so it is gone even when the callback refuses.
    auto EndEdit = [this] {
        if (VrnDspDbObjectClass *Node = EditedNode())
            Node->UnderEdit = 0;
    };
    switch (Id) {
    case ID_OK:
        if (Answered)
            return;
        EndEdit();
        // A refusal leaves Answered false, so the panel stays open and the user can correct the
        // values and press Ok again.
        if (!SendFuncEvent(6, true)) {
            if (Frame != nullptr)
                Frame->RedrawAllWindows();
            return;
        }
        if (Frame != nullptr && Frame->PanelOfType(VRN_DSP_PANEL_TRANSFORM) != nullptr) {
            VrnDspShowInfo("Please close Object Transformation panel first.");
            return;
        }
        // Set before closing, which happens later: a second click in between is ignored, and the
        // destructor does not report a cancel after an Ok.
        Answered = true;
        if (HideParams)
            HideGeometricParams();
        ClearTemps();
        CloseAndUpdateOwner();
        if (Frame != nullptr)
            Frame->RedrawAllWindows();
        return;
    case ID_CANCEL:
        if (Answered)
            return;
        EndEdit();
        // The callback can refuse a cancel too; the panel then stays open and keeps its temporary
        // objects.
        if (SendFuncEvent(8, true)) {
            Answered = true;
            ClearTemps();
            CloseAndUpdateOwner();
        }
        if (Frame != nullptr)
            Frame->RedrawAllWindows();
        return;
    case ID_APPLY:
        // Apply leaves Answered alone, so it can be repeated and later followed by Ok or Cancel.
        if (Answered || !SendFuncEvent(7, true))
            return;
        // When new objects are made, the next Apply needs a name of its own, so the field gets a
        // fresh one. ChangeValue raises no text event and so starts no preview.
        if (FI->CmdText == nullptr && ResultNameField != nullptr) {
            char *Fresh = VrnDspMakeUniqueNameDup(ResultNameField->GetValue().utf8_str(), -1);
            if (Fresh != nullptr) {
                ResultNameField->ChangeValue(wxString::FromUTF8(Fresh));
                VornFree(Fresh);
            }
        }
        if (HideParams)
            HideGeometricParams();
        return;
    case ID_UNDO: SendFuncEvent(4, true); return;
    case ID_RESET: ResetParams(); return;
    case ID_FILE:
    case ID_DIRECTORY:
    case ID_FONT:
    case ID_SYMBOL: RunChooser(Id, Widget); return;
    case ID_CLR_MAP:
        /* The button's dialog has closed: only an accepted map previews.   */
        if (auto *B = dynamic_cast<VrnDspWxColorMapButtonClass *>(Widget); B != nullptr && B->Result == wxID_OK)
            IntermediateUpdate(B, true, 2, 0);
        return;
    default:
        // Buttons of the parameters themselves preview without clearing temporary objects first.
        if (Id >= ID_BUTTON_PARAM && Id <= ID_ANIM_LAST && Widget != nullptr)
            IntermediateUpdate(Widget, false, 2, 0);
        return;
    }
}

// Queues the closing of this panel, followed by a preview of the owner, on the main window.
void VrnDspPanelMdlrFuncClass::CloseAndUpdateOwner()
{
    /* The page goes once the command that closed it has returned: its    */
    /* button is still inside its click.                                    */
    wxWeakRef<VrnDspPanelMdlrFuncClass> Self(this), OwnerRef(Owner.Panel);
    if (VrnDspGlblPanelsHost == nullptr)
        return;
    // The weak references turn null if a panel is destroyed before the queued call runs. The owner
    // is captured now because closing cuts the link to it; its preview runs even if this panel has
    // already gone.
    VrnDspGlblPanelsHost->MainWindow()->CallAfter([Self, OwnerRef] {
        if (Self && VrnDspGlblPanelsHost != nullptr)
            VrnDspGlblPanelsHost->ClosePanel(Self.get(), VRN_DSP_PANEL_MDLR_FUNC, false, nullptr);
        if (OwnerRef)
            OwnerRef->IntermediateUpdate(nullptr, true, 2, 0);
    });
}

// Hides the nodes chosen in the object parameters, so that the result is not covered by its
// inputs. Nodes are found by the selected name.
void VrnDspPanelMdlrFuncClass::HideGeometricParams()
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr)
        return;
    for (const VrnDspPanelMdlrParamStruct &P : Params) {
        // Only object parameters whose first widget is a selector count; other kinds give null and
        // are passed over.
        auto *Sel = VrnMdlrIsObjectType(static_cast<unsigned int>(P.Kind)) && !P.Widgets.empty()
                        ? dynamic_cast<VrnDspWxHierarchyToolBarClass *>(P.Widgets[0])
                        : nullptr;
        if (Sel == nullptr || Sel->GetSelectedLabel().empty())
            continue;
        if (VrnDspDbObjectClass *Node = DB->FindObjectByName(Sel->GetSelectedLabel().utf8_str(), false, false, false))
            Node->SetVisible(0, false);
    }
    // One refresh after the loop serves all the nodes hidden in it.
    if (VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->RefreshAll();
}

/* ---- Events ---- */

void VrnDspPanelMdlrFuncClass::OnValueChanged(wxCommandEvent &Event)
{
    auto *Source = dynamic_cast<wxWindow *>(Event.GetEventObject());
    // The point size is only stored; the callback receives it with the next event through
    // StoreOptionStates, and no preview runs now.
    if (Event.GetId() == ID_PT_SIZE && PtSizeSpin != nullptr) {
        PointSizeFactor = PtSizeSpin->GetRealValue();
        return;
    }
    IntermediateUpdate(Source, true, 2, 0);
}

void VrnDspPanelMdlrFuncClass::OnButton(wxCommandEvent &Event)
{
    // Parameter buttons take this way too and end in the default case of HandleCommand.
    HandleCommand(Event.GetId(), dynamic_cast<wxWindow *>(Event.GetEventObject()));
}

void VrnDspPanelMdlrFuncClass::OnChoice(wxCommandEvent &Event)
{
    IntermediateUpdate(dynamic_cast<wxWindow *>(Event.GetEventObject()), true, 2, 0);
}

// Cases that break go on to a preview at the end; those that return only store their state or have
// already done what is needed.
void VrnDspPanelMdlrFuncClass::OnCheckBox(wxCommandEvent &Event)
{
    auto *Source = dynamic_cast<wxWindow *>(Event.GetEventObject());
    bool On = Event.IsChecked();
    switch (Event.GetId()) {
    case ID_UPDATE:
        // Switching on previews at once to catch up with edits made meanwhile; switching off sends
        // nothing.
        IntermediateUpdates = On;
        if (On)
            IntermediateUpdate(Source, true, 2, 0);
        return;
    case ID_HIDE_PARAMS: HideParams = On; return;
    case ID_WXYZ: WIndependent = On; return;
    case ID_NEGATE: Negate = On; break;
    case ID_SHOW: {
        VrnDspDbObjectClass *Node = EditedNode();
        if (Node == nullptr)
            return;
        Node->SetVisible(On ? 1 : 0, false);
        break;
    }
    // Any other id belongs to a parameter's box; a list of boxes is brought in line first, so that
    // the preview reads its final state.
    default: SyncCheckList(Source, Event.GetId() == ID_SELECT_ALL, On); break;
    }
    IntermediateUpdate(Source, true, 2, 0);
}

void VrnDspPanelMdlrFuncClass::OnMenu(wxCommandEvent &Event)
{
    // The event can come from a popup menu or from the selector itself, so the selector is taken
    // from the menu's window or else from the event object.
    auto *Menu = dynamic_cast<wxMenu *>(Event.GetEventObject());
    wxWindow *Selector = Menu != nullptr ? Menu->GetWindow() : nullptr;
    if (Selector == nullptr)
        Selector = dynamic_cast<VrnDspWxHierarchyToolBarClass *>(Event.GetEventObject());
    OpenChosenConstructor(dynamic_cast<VrnDspWxHierarchyToolBarClass *>(Selector));
    // Recomputes the scrollable area before the new layout, in case the opened constructor changed
    // the contents.
    FitInside();
    Layout();
    IntermediateUpdate(Selector, true, 2, 0);
}

void VrnDspPanelMdlrFuncClass::OnCharHook(wxKeyEvent &Event)
{
    int Code = Event.GetKeyCode();
    // Ctrl+H is always taken for help and not skipped, so the focused widget does not receive it.
    if (Event.ControlDown() && (Code == 'H' || Code == 'h')) {
        if (VrnDspGlblPanelsHost != nullptr)
            VrnDspGlblPanelsHost->ShowMdlrFuncPanelHelp();
        return;
    }
    // A modifier pressed alone is not a command, and without a configuration there are no bindings
    // to ask.
    if (Code == WXK_SHIFT || Code == WXK_ALT || Code == WXK_CONTROL || VrnDspGlblConfig == nullptr) {
        Event.Skip();
        return;
    }
    /* Letters and digits have table rows; other keys go on to the widget. */
    int Key = Code < 128 && std::isalnum(Code) ? std::tolower(Code) : -1;
    // The key goes in as lower case, with Shift passed separately: Shift+A is asked for as 'a'
    // with Shift down.
    int Action = Key < 0 ? -1
                         : VrnDspGlblConfig->GetBoundAction(Key, 0, Event.ShiftDown(), Event.ControlDown(),
                                                            Event.AltDown(), false, true);
    if (Action == ActionFuncPanelHelp && VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->ShowMdlrFuncPanelHelp();
    else if (Action == ActionFuncPanelClose) {
        // Returns without Skip, so the key that closes the panel does not also reach a widget; the
        // bound help key is still passed on.
        HandleCommand(ID_CANCEL, nullptr);
        return;
    }
    Event.Skip();
}

void VrnDspPanelMdlrFuncClass::OnLeftDown(wxMouseEvent &Event)
{
    // A click on the bare panel takes the focus, so that key presses pass through OnCharHook.
    SetFocus();
    Event.Skip();
}
