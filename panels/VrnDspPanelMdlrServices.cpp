/* What plug-ins and the main window do to single parameters of an open   */
/* function panel: enabling, domains, button texts, refreshes, picked      */
/* objects, the check lists' boxes, the choosers of text parameters and     */
/* Reset Params.                                                            */
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fontdlg.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/tooltip.h>

#include "VrnDB.h"
#include "VrnDspChooserRunner.h"
#include "VrnDspDbObject.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspPanelMdlrOptions.h"
#include "VrnDspWxDlgFile.h"
#include "VrnDspWxDlgToolkit.h"
#include "VrnDspWxHierarchyToolBar.h"
#include "VrnDspWxRealSpinCtrl.h"
#include "VrnMdlr.h"
#include "vorn/ip_obj.h"

namespace {

/* The kernel's infinity: a domain bound of this size is open.             */

/* Tip without its "\nValid range [ ..." part, then the new range.        */
wxString RangeTip(const wxString &Tip, const wxString &Min, const wxString &Max)
{
    // Cutting at the marker lets a later call replace the old range instead of adding a second
    // one: "Radius\nValid range [ 0 :: 5 ]" with bounds 1 and 9 becomes "Radius\nValid range [ 1
    // :: 9 ]".
    int At = Tip.Find("\nValid range [ ");
    return (At == wxNOT_FOUND ? Tip : Tip.Left(At)) + "\nValid range [ " + Min + " :: " + Max + " ]";
}

// A widget without a tool tip gives an empty string, so RangeTip can be applied to it without a
// special case.
wxString TipOf(wxWindow *W)
{
    return W->GetToolTip() != nullptr ? W->GetToolTip()->GetTip() : wxString();
}

} // namespace

// SubIndex matters for the composite kinds alone: there a negative value addresses all the widgets
// and any other value a single one. An index out of range, a parameter without widgets, a label or
// a title is silently ignored.
void VrnDspPanelMdlrFuncClass::EnableInputParameter(int Index, int SubIndex, bool Enable)
{
    if (Index < 0 || Index >= NumParams())
        return;
    VrnDspPanelMdlrParamStruct &P = Params[static_cast<size_t>(Index)];
    if (P.Widgets.empty() || P.Kind == VRN_MDLR_LABEL || P.Kind == VRN_MDLR_TITLE)
        return;
    switch (P.Kind) {
    case VRN_MDLR_TEXT:
    case VRN_MDLR_WIDE_TEXT:
    case VRN_MDLR_FILE:
    case VRN_MDLR_DIRECTORY:
    case VRN_MDLR_FONT:
        /* Text stays selectable: the field only stops taking edits.        */
        static_cast<wxTextCtrl *>(P.Widgets[0])->SetEditable(Enable);
        return;
    case VRN_MDLR_POINT:
    case VRN_MDLR_VECTOR:
    case VRN_MDLR_PT_OR_VEC:
    case VRN_MDLR_CHECK_LIST:
    case VRN_MDLR_ANIM_CTRL:
        // With three widgets and SubIndex 1 just Widgets[1] changes state, with -1 all three do.
        // Null entries are skipped, so a slot may stay empty without shifting the numbering of the
        // others.
        for (size_t k = 0; k < P.Widgets.size(); k++)
            if (P.Widgets[k] != nullptr && (SubIndex < 0 || static_cast<int>(k) == SubIndex))
                P.Widgets[k]->Enable(Enable);
        return;
    default: P.Widgets[0]->Enable(Enable); return;
    }
}

// Returns false, changing nothing, unless the parameter is a plain integer that already has its
// widget. The static cast below relies on that check of the kind.
bool VrnDspPanelMdlrFuncClass::SetIntInputDomain(int Index, int Min, int Max)
{
    const VrnDspPanelMdlrParamStruct *P = Param(Index);
    if (P == nullptr || P->Kind != VRN_MDLR_INTEGER || P->Widgets.empty())
        return false;
    auto *Spin = static_cast<wxSpinCtrl *>(P->Widgets[0]);
    Spin->SetRange(Min, Max);
    // A bound of plus or minus 2147483647 counts as open and is shown as "--": Min 0 with Max
    // 2147483647 reads "[ 0 :: -- ]". The spin control itself still gets the numeric bounds.
    Spin->SetToolTip(RangeTip(TipOf(Spin), Min == -2147483647 ? wxString("--") : wxString::Format("%d", Min),
                              Max == 2147483647 ? wxString("--") : wxString::Format("%d", Max)));
    return true;
}

// SubIndex is read according to the kind: the column of a list, the component of a point or
// vector, and nothing for a single real. False means that no widget fitted and no range was set.
bool VrnDspPanelMdlrFuncClass::SetRealInputDomain(int Index, int SubIndex, double Min, double Max)
{
    const VrnDspPanelMdlrParamStruct *P = Param(Index);
    if (P == nullptr)
        return false;
    if ((static_cast<unsigned int>(P->Kind) & VRN_MDLR_LIST_BIT) != 0) {
        // The kind alone does not prove that the first widget is a grid, hence the checked cast; a
        // grid that takes no numbers is refused as well.
        auto *Grid = P->Widgets.empty() ? nullptr : dynamic_cast<VrnDspPanelMdlrListClass *>(P->Widgets[0]);
        if (Grid == nullptr || !Grid->TakesNumbers())
            return false;
        return Grid->SetColumnDomain(SubIndex, Min, Max);
    }
    VrnDspWxRealSpinCtrlClass *Spin = nullptr;
    if (P->Kind == VRN_MDLR_REAL && !P->Widgets.empty())
        Spin = static_cast<VrnDspWxRealSpinCtrlClass *>(P->Widgets[0]);
    else if ((P->Kind == VRN_MDLR_POINT || P->Kind == VRN_MDLR_VECTOR || P->Kind == VRN_MDLR_PT_OR_VEC) &&
             SubIndex >= 0 && SubIndex < static_cast<int>(P->Widgets.size()))
        Spin = static_cast<VrnDspWxRealSpinCtrlClass *>(P->Widgets[static_cast<size_t>(SubIndex)]);
    if (Spin == nullptr)
        return false;
    Spin->SetRange(Min, Max);
    // The comparison is exact, so a bound shows as "--" when it equals VORN_INFNTY to the last
    // bit; a merely huge one is printed with %g.
    Spin->SetToolTip(RangeTip(TipOf(Spin), Min == -VORN_INFNTY ? wxString("--") : wxString::Format("%g", Min),
                              Max == VORN_INFNTY ? wxString("--") : wxString::Format("%g", Max)));
    return true;
}

// A null Text clears the label. Text is taken as UTF-8.
void VrnDspPanelMdlrFuncClass::ChangeButtonText(int Index, const char *Text)
{
    const VrnDspPanelMdlrParamStruct *P = Param(Index);
    if (P != nullptr && !P->Widgets.empty() && P->Widgets[0] != nullptr)
        P->Widgets[0]->SetLabel(wxString::FromUTF8(Text != nullptr ? Text : ""));
}

// A negative Index refreshes all the parameters. Nothing happens until the panel has a result name
// and an object of that name is found in the scene with its geometry attached.
void VrnDspPanelMdlrFuncClass::RefreshParams(int Index, const char *Options)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr || FI->ResultName == nullptr)
        return;
    VrnDspDbObjectClass *Node = DB->FindObjectByName(FI->ResultName, true, false, true);
    if (Node == nullptr || Node->Obj == nullptr)
        return;
    if (Index < 0)
        for (int i = 0; i < NumParams(); i++)
            RefreshParam(Node->Obj, i, Options);
    else
        RefreshParam(Node->Obj, Index, Options);
    // Done once after the loop, so refreshing many parameters drops the node's display lists a
    // single time.
    Node->DeleteDisplayLists();
}

// Choices and object parameters are the two sorts that can be refreshed: a choice is refilled from
// Options, an object menu is built anew. Other kinds pass through untouched.
void VrnDspPanelMdlrFuncClass::RefreshParam(IPObjectStruct *, int Index, const char *Options)
{
    const VrnDspPanelMdlrParamStruct *P = Param(Index);
    if (P == nullptr || P->Widgets.empty())
        return;
    if (P->Kind == VRN_MDLR_CHOICE) {
        /* Without an option text there is nothing to rebuild from.        */
        if (Options != nullptr)
            VrnDspFillChoice(static_cast<wxChoice *>(P->Widgets[0]), Options);
    } else if (VrnMdlrIsObjectType(static_cast<unsigned int>(P->Kind))) {
        auto *T = static_cast<VrnDspWxHierarchyToolBarClass *>(P->Widgets[0]);
        T->BuildMenu(BuildObjectMenu(T), nullptr);
    }
}

// Gives the same object name to all the object parameters of the panel. The update is reported
// inside the loop, so a function with two such parameters gets two updates, the first before the
// second widget holds the name.
void VrnDspPanelMdlrFuncClass::SetObjectParams(const char *Name)
{
    for (int i = 0; i < NumParams(); i++) {
        const VrnDspPanelMdlrParamStruct &P = Params[static_cast<size_t>(i)];
        if (!VrnMdlrIsObjectType(static_cast<unsigned int>(P.Kind)) || P.Widgets.empty())
            continue;
        SetInputParameter(i, Name);
        IntermediateUpdate(P.Widgets[0], true, 2, 0);
    }
}

// Returns the previous filter so that a caller can put it back. The null option text in the
// refresh leaves choices as they are, while object menus are rebuilt with the new filter already
// stored.
int VrnDspPanelMdlrFuncClass::SetObjSelectionFilter(int Filter)
{
    int Was = ObjSelectionFilter;
    ObjSelectionFilter = Filter;
    RefreshParams(-1, nullptr);
    return Was;
}

// Scene objects take precedence over temporary ones of the same name. Out must not be null itself;
// it is cleared before any test, so after a false return the caller finds a null pointer there.
bool VrnDspPanelMdlrFuncClass::FindObjectByNameAnywhere(const char *Name, IPObjectStruct **Out)
{
    *Out = nullptr;
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr || Name == nullptr)
        return false;
    if (VrnDspDbObjectClass *Node = DB->FindObjectByName(Name, false, false, false))
        *Out = Node->Obj;
    else if (VrnDspDbObjectClass *Temp = DB->FindTempObjectByName(Name))
        *Out = Temp->Obj;
    return *Out != nullptr;
}

// Widgets[0] is the box that stands for the whole list and the boxes from 1 on are its entries.
// With SelectAll the entries take the value On; without it the first box is recomputed from them.
void VrnDspPanelMdlrFuncClass::SyncCheckList(wxWindow *Source, bool SelectAll, bool On)
{
    int Sub = -1;
    int i = FindParamByWidget(Source, &Sub);
    const VrnDspPanelMdlrParamStruct *P = Param(i);
    if (P == nullptr || P->Kind != VRN_MDLR_CHECK_LIST)
        return;
    bool Every = true;
    for (size_t k = 1; k < P->Widgets.size(); k++) {
        auto *B = static_cast<wxCheckBox *>(P->Widgets[k]);
        if (SelectAll)
            B->SetValue(On);
        Every = Every && B->GetValue();
    }
    // With entries on, on, off the first box is cleared; turning the third on sets it. SetValue on
    // a wxCheckBox sends no checkbox event, so this does not come back as a click on the whole
    // list.
    if (!SelectAll)
        static_cast<wxCheckBox *>(P->Widgets[0])->SetValue(Every);
}

// Id picks the dialog, and Button leads to the text field that receives the answer. Cancelling
// leaves the field as it was, and nothing opens if the parameter's first widget is not a text
// control.
void VrnDspPanelMdlrFuncClass::RunChooser(int Id, wxWindow *Button)
{
    /* The parameter served is the one whose second widget is the button.  */
    wxTextCtrl *Field = nullptr;
    for (const VrnDspPanelMdlrParamStruct &P : Params)
        if (P.Widgets.size() > 1 && P.Widgets[1] == Button)
            Field = dynamic_cast<wxTextCtrl *>(P.Widgets[0]);
    if (Field == nullptr)
        return;
    auto Write = [Field](const wxString &Text, bool Tip) {
        // SetValue replaces the whole text and, unlike ChangeValue, sends a text event, so
        // handlers bound to the field learn of the choice.
        Field->SetValue(Text);
        if (Tip)
            Field->SetToolTip(Text);
    };
    if (Id == ID_FILE) {
        // The button's window name carries the file options as flags, a colon and patterns:
        // "R:Images|*.png" splits into "R" and "Images|*.png". Without a colon the whole name is
        // patterns and no flag is set.
        std::string Spec(Button->GetName().utf8_str());
        size_t Colon = Spec.find(':');
        std::string Flags = Colon == std::string::npos ? "" : Spec.substr(0, Colon);
        std::string Patterns = Colon == std::string::npos ? Spec : Spec.substr(Colon + 1);
        std::string Wildcard = (Flags.find('I') != std::string::npos ? "Vorn text files (*.vtd)|*.vtd" : "") +
                               std::string(Flags.find('G') != std::string::npos ? "All files (*.*)|*.*" : "") +
                               Patterns;
        std::string Message = std::string("Please choose a file name to ") +
                              (Flags.find('R') != std::string::npos ? "read" : "") +
                              (Flags.find('W') != std::string::npos ? "write" : "");
        // W wins over E. The two opening styles also change the working directory, the saving
        // style does not; without E a name that does not exist yet can be accepted.
        long Style = Flags.find('W') != std::string::npos   ? wxFD_SAVE
                     : Flags.find('E') != std::string::npos ? wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR
                                                            : wxFD_OPEN | wxFD_CHANGE_DIR;
        VrnDspWxDlgFileClass Chooser(this, Message.c_str(), Wildcard.c_str(), Style, "", "");
        if (Chooser.Run() == ID_OK)
            Write(Chooser.GetPathSlashed(), true);
    } else if (Id == ID_DIRECTORY) {
        VrnDspWxDlgDirClass Chooser(this, "Please choose a directory", "");
        if (VrnDspChooserRunner().Run(Chooser) == ID_OK)
            Write(VrnDspChooserRunner().ChosenDirectory(Chooser), true);
    } else if (Id == ID_FONT) {
        wxFontData Data;
        wxFontDialog Chooser(this, Data);
        if (VrnDspChooserRunner().Run(Chooser) == ID_OK)
            Write(Chooser.GetFontData().GetChosenFont().GetFaceName(), false);
    } else if (Id == ID_SYMBOL) {
        // Static, so the last symbol is remembered across calls and panels and the next dialog
        // starts from it.
        static wxString LastSymbol;
        VrnDspWxDlgSymbolClass Chooser(LastSymbol, "", "Times New Roman", this, wxID_ANY, "Symbols");
        if (VrnDspChooserRunner().Run(Chooser) == ID_OK) {
            LastSymbol = Chooser.GetSymbol();
            // WriteText inserts at the cursor, so a symbol can be added inside existing text where
            // the other choosers replace it.
            if (!LastSymbol.empty())
                Field->WriteText(LastSymbol);
        }
    }
}

// Builds the local data afresh through CallDirect, then copies values into the widgets: from the
// function's own variables if it keeps local data, otherwise from the registered defaults.
void VrnDspPanelMdlrFuncClass::ResetParams()
{
    VrnMdlrFuncDefaultsStruct *Defaults = VrnMdlrClass::FindFuncDefaults(FuncId);
    delete FI->LocalData;
    // The pointer and the flag are cleared before CallDirect, which must not meet the deleted
    // data. If the call fails, the widgets keep their values and no event is sent.
    FI->LocalData = nullptr;
    FI->LocalDataSet = 0;
    if (!CallDirect(1))
        return;
    // Held off while the widgets are filled, so that half-reset values do not run the function;
    // the former state returns at the very end. The failure exit above comes before this switch
    // and needs no restoring.
    bool Was = EnableIntermediateUpdate(false);
    for (int i = 0; i < NumParams(); i++) {
        const VrnDspPanelMdlrParamStruct &P = Params[static_cast<size_t>(i)];
        const char *Label = Func != nullptr && i < VRN_MDLR_MAX_PARAMS ? Func->Labels[i] : nullptr;
        // A first parameter labelled "name", in any letter case, is left alone, so a reset does
        // not overwrite the name entered there.
        if ((i == 0 && Label != nullptr && strcasecmp(Label, "name") == 0) || P.Kind == VRN_MDLR_CLR_MAP ||
            P.Kind == VRN_MDLR_LABEL || P.Kind == VRN_MDLR_TITLE || P.Kind == VRN_MDLR_BUTTON)
            continue;
        if (FI->LocalData != nullptr) {
            void *Var = FI->LocalData->Params[i];
            if (Var == nullptr)
                continue;
            SetInputParameter(i, Var);
            /* The variables then match the widgets.                        */
            if (P.Kind == VRN_MDLR_REAL || P.Kind == VRN_MDLR_POINT || P.Kind == VRN_MDLR_VECTOR ||
                P.Kind == VRN_MDLR_PT_OR_VEC || P.Kind == VRN_MDLR_INTEGER || P.Kind == VRN_MDLR_INTEGER2 ||
                P.Kind == VRN_MDLR_CHECK_BOX || P.Kind == VRN_MDLR_ROW_COL || P.Kind == VRN_MDLR_ROW_COL_DEPTH ||
                P.Kind == VRN_MDLR_END_COND || P.Kind == VRN_MDLR_PARAMETRIZATION || P.Kind == VRN_MDLR_ANIM_CTRL)
                GetInputParameter(i, Var, nullptr, nullptr, nullptr);
            continue;
        }
        // The defaults may cover fewer parameters than the panel shows; those beyond their count
        // keep what the widget holds.
        const VrnMdlrParamValStruct *V = Defaults != nullptr && i < Defaults->NumParams ? Defaults->Vals[i] : nullptr;
        if (V == nullptr)
            continue;
        int Flag;
        switch (P.Kind) {
        case VRN_MDLR_REAL:
        case VRN_MDLR_ANIM_CTRL: SetInputParameter(i, &V->Real); break;
        case VRN_MDLR_POINT:
        case VRN_MDLR_VECTOR:
        case VRN_MDLR_PT_OR_VEC: SetInputParameter(i, V->Vec); break;
        case VRN_MDLR_CHECK_BOX:
            // SetInputParameter takes an untyped pointer, so the value is first copied into an int
            // whose address can be passed.
            Flag = V->Bool;
            SetInputParameter(i, &Flag);
            break;
        case VRN_MDLR_CHECK_LIST: SetInputParameter(i, V->States); break;
        case VRN_MDLR_WIDE_TEXT: SetInputParameter(i, V->WText); break;
        case VRN_MDLR_CHOICE: {
            VrnMdlrChoiceSetStruct Set{V->Int, nullptr, nullptr};
            SetInputParameter(i, &Set);
            break;
        }
        default:
            // An object parameter gets its text even when that is null. Other kinds prefer a text
            // and fall back to the integer, except lists, which stay unchanged without a text.
            if (VrnMdlrIsObjectType(static_cast<unsigned int>(P.Kind)) || V->Text != nullptr)
                SetInputParameter(i, V->Text);
            else if ((P.Kind & VRN_MDLR_LIST_BIT) == 0)
                SetInputParameter(i, &V->Int);
            break;
        }
    }
    ClearTemps();
    // One event stands for the whole reset, sent after the temporaries are cleared and while
    // intermediate updates are still held off.
    SendFuncEvent(5, true);
    EnableIntermediateUpdate(Was);
}
