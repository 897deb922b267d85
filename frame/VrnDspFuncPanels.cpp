/* The main window's open function panels: opening one in the notebook of */
/* the current one, listing them, and their update and help.               */
#include <cstring>

#include "VrnDspBsLog.h"
#include "VrnDspFrame.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnMdlr.h"

// Builds the panel and adds it as a page of the current function panel's notebook, or of the
// general panel notebook if there is none. It then updates the slots that track the current
// panels. Func must not be NULL, and the method returns NULL before allocating anything if full
// screen cannot be left or no notebook exists.
VrnDspPanelMdlrFuncClass *VrnDspFrameClass::OpenMdlrFuncPanel(VrnMdlrFuncInfoClass *Info, VrnMdlrFuncTableStruct *Func,
                                                              void *Data, const wxBitmap *Icon,
                                                              const VrnDspPanelMdlrOwnerStruct *Owner, const char *Text,
                                                              bool Secondary)
{
    if (!LeaveFullScreenForPanel())
        return nullptr;
    // This is a reference to the slot itself and not a copy, so clearing Current further down
    // clears the frame's record of the panel.
    VrnDspPanelClass *&Current = SlotOf(VRN_DSP_PANEL_MDLR_FUNC);
    wxAuiNotebook *Book = Current != nullptr ? FindNotebookOf(Current) : nullptr;
    if (Book == nullptr)
        Book = PanelNotebook();
    if (Book == nullptr) {
        TarvexLogErrPrintf("No notebook holds the scene tree: the panel cannot be opened.\n");
        return nullptr;
    }
    (void)Data;
    // A context made here is handed to the panel and not freed in this method.
    if (Info == nullptr)
        Info = new VrnMdlrFuncInfoClass(Func->FuncId, Text);
    auto *Panel = new VrnDspPanelMdlrFuncClass(Info, Book, Func, Func->FuncId, Owner);
    if (Icon != nullptr)
        Book->AddPage(Panel, "", true, *Icon);
    else
        Book->AddPage(Panel, wxString::FromUTF8(Func->MenuLabel != nullptr ? Func->MenuLabel : ""), true);
    LastFuncPanel = Panel;
    // A panel with an owner that is not secondary takes no slot and so leaves the current panel
    // open. Side panels take none either.
    if (Owner == nullptr || Secondary) {
        VrnDspPanelClass *&SecondarySlot = SlotOf(static_cast<VrnDspPanelType>(3));
        if (!Secondary) {
            if (Current != nullptr && !Panel->IsSidePanel() && Current != Panel) {
                VrnDspPanelClass *Old = Current;
                // The slot is emptied before the page is removed, so code that runs during the
                // removal does not find the outgoing panel through it.
                Current = nullptr;
                RemovePanelPage(Old, nullptr);
            }
            if (!Panel->IsSidePanel())
                SlotOf(VRN_DSP_PANEL_MDLR_FUNC) = Panel;
        } else if (!Panel->IsSidePanel())
            SecondarySlot = Panel;
    }
    SelectPanelPage(Panel, nullptr);
    return Panel;
}

// Refills Out with the function panels in page order and returns their number; without a notebook
// the list is empty.
int VrnDspFrameClass::GetMdlrFuncPanels(std::vector<VrnDspPanelMdlrFuncClass *> &Out) const
{
    Out.clear();
    wxAuiNotebook *Book = PanelNotebook();
    for (size_t i = 0; Book != nullptr && i < Book->GetPageCount(); i++) {
        wxWindow *Page = Book->GetPage(i);
        // Other kinds of panel share the notebook, so the page's run-time class name is checked
        // before the cast. The match is exact: a derived class with its own name would not be
        // listed.
        if (Page->GetClassInfo() != nullptr &&
            wxString(Page->GetClassInfo()->GetClassName()) == "VrnDspPanelMdlrFuncClass")
            Out.push_back(static_cast<VrnDspPanelMdlrFuncClass *>(Page));
    }
    return static_cast<int>(Out.size());
}

// The selected page may be another kind of panel, so it is looked up among the function panels and
// NULL is returned if it is not one of them.
VrnDspPanelMdlrFuncClass *VrnDspFrameClass::GetSelectedMdlrFuncPanel() const
{
    wxAuiNotebook *Book = PanelNotebook();
    int Sel = Book != nullptr ? Book->GetSelection() : wxNOT_FOUND;
    if (Sel == wxNOT_FOUND)
        return nullptr;
    std::vector<VrnDspPanelMdlrFuncClass *> Panels;
    GetMdlrFuncPanels(Panels);
    for (VrnDspPanelMdlrFuncClass *P : Panels)
        if (P == Book->GetPage(static_cast<size_t>(Sel)))
            return P;
    return nullptr;
}

bool VrnDspFrameClass::IsMdlrFuncPanelOpenFor(const char *StrId) const
{
    std::vector<VrnDspPanelMdlrFuncClass *> Panels;
    GetMdlrFuncPanels(Panels);
    for (VrnDspPanelMdlrFuncClass *P : Panels) {
        const VrnMdlrFuncTableStruct *F = P->FuncTable();
        // Panels whose context carries a command text do not count as open for the function, and a
        // NULL identifier on either side matches nothing.
        if (F != nullptr && F->StrId != nullptr && StrId != nullptr && std::strcmp(F->StrId, StrId) == 0 &&
            P->FuncInfo() != nullptr && P->FuncInfo()->CmdText == nullptr)
            return true;
    }
    return false;
}

// The result counts the open panels and not the updated ones: with three open and one having flag
// bit 0x80, it updates one and returns 3.
int VrnDspFrameClass::UpdateMdlrFuncPanels()
{
    std::vector<VrnDspPanelMdlrFuncClass *> Panels;
    int n = GetMdlrFuncPanels(Panels);
    for (VrnDspPanelMdlrFuncClass *P : Panels)
        if (P->FuncTable() != nullptr && (P->FuncTable()->Flags & 0x80) != 0)
            P->IntermediateUpdate(nullptr, true, 3, 0);
    return n;
}

void VrnDspFrameClass::ShowMdlrFuncPanelHelp()
{
    VrnDspPanelMdlrFuncClass *P = GetSelectedMdlrFuncPanel();
    std::vector<VrnDspPanelMdlrFuncClass *> Panels;
    GetMdlrFuncPanels(Panels);
    // With no function panel selected, the last one opened is used, but only if it is still among
    // the open pages. LastFuncPanel may point to a closed panel, so compare it and do not
    // dereference it.
    if (P == nullptr)
        for (VrnDspPanelMdlrFuncClass *Open : Panels)
            if (Open == LastFuncPanel)
                P = Open;
    VrnMdlrClass::ShowFuncHelp(P != nullptr ? P->GetFuncId() : -1);
}
