/*
 * Turns dropped files and dropped object names into loads and selections. Files go to the global
 * tree host: data files are loaded in one batch, while scripts are checked and confirmed one by
 * one. Names go to the control given at construction, which is searched for a matching entry. When
 * one is found, the control is set and the matching command event is sent by hand, so that its
 * handlers run as for a user's choice.
 */
#include "VrnDspDropTargets.h"

#include <strings.h>

#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "VrnDspPlatform.h"
#include "VrnDspSceneHost.h"
#include "VrnDspTreeHost.h"
#include "VrnDspWxHierarchyToolBar.h"

VrnDspDragAndDropFileClass::VrnDspDragAndDropFileClass(wxWindow *O, int M) : Mode(M), Owner(O)
{
    if (Owner == nullptr)
        TarvexLogPutStr("ERROR: NULL file owner.\n", VRN_DSP_LOG_ERR);
}

VrnDspDragAndDropFileClass::~VrnDspDragAndDropFileClass()
{
    Owner = nullptr;
}

bool VrnDspDragAndDropFileClass::OnDropFiles(wxCoord, wxCoord, const wxArrayString &Files)
{
    VrnDspTreeHostClass *Frame = VrnDspGlblTreeHost;
    if (Frame == nullptr)
        return true;
    if (Mode == MODE_DATA) {
        for (const wxString &F : Files)
            Frame->SceneDB()->LoadScenesFile(F.utf8_str().data(), 2, 0, nullptr, 0, nullptr);
        // Refreshes once, after the whole batch has been loaded.
        Frame->RefreshAll();
        return true;
    }
    std::string Expected = VrnDspGetSceneHost()->ScriptExtension();
    const char *Question = "Do you want to execute this script file after loading it?";
    for (const wxString &F : Files) {
        std::string Path = F.utf8_str().data();
        // Case is ignored in the comparison. A file of the wrong type is reported and skipped, and
        // the remaining files are still handled.
        if (strcasecmp(VrnDspPathExtension(Path).c_str(), Expected.c_str()) != 0) {
            TarvexLogErrPrintf("File type is wrong, Active interpreter file type is \"%s\".\n", Expected.c_str());
            continue;
        }
        bool Run = VrnDspMessageBox(Question, "Confirmation", wxYES_NO | wxICON_QUESTION, Frame->MainWindow()) == wxYES;
        Frame->LoadScriptFile(Path.c_str(), Run);
    }
    return true;
}

VrnDspBsObjectDropTargetClass::VrnDspBsObjectDropTargetClass(unsigned int T, wxChoice *Owner)
    : wxDropTarget(new wxTextDataObject()), Type(T), ChoiceOwner(Owner)
{
}

VrnDspBsObjectDropTargetClass::VrnDspBsObjectDropTargetClass(VrnDspWxHierarchyToolBarClass *Selector)
    : wxDropTarget(new wxTextDataObject()), Type(TYPE_CHOICE), SelectorOwner(Selector)
{
}

wxDragResult VrnDspBsObjectDropTargetClass::OnData(wxCoord, wxCoord, wxDragResult)
{
    // GetData fills the text object with the dropped text, so it has to succeed before GetText is
    // used.
    if (!GetData() || Type != TYPE_CHOICE)
        return wxDragNone;
    auto *Text = static_cast<wxTextDataObject *>(GetDataObject());
    if (SelectorOwner != nullptr) {
        wxMenu *Menu = SelectorOwner->GetMenu();
        // FindItem gives the entry's command id, not its position, so the same value serves for
        // the menu event.
        int Id = Menu != nullptr ? Menu->FindItem(Text->GetText()) : wxNOT_FOUND;
        if (Id == wxNOT_FOUND || SelectorOwner->GetParent() == nullptr)
            return wxDragNone;
        SelectorOwner->SelectItem(Id);
        wxCommandEvent Chosen(wxEVT_MENU, Id);
        Chosen.SetEventObject(SelectorOwner);
        SelectorOwner->GetParent()->GetEventHandler()->ProcessEvent(Chosen);
        return wxDragCopy;
    }
    if (ChoiceOwner == nullptr)
        return wxDragNone;
    int Index = ChoiceOwner->FindString(Text->GetText(), true);
    if (Index == wxNOT_FOUND)
        return wxDragNone;
    ChoiceOwner->SetSelection(Index);
    // SetSelection sends no event, so one is built with the index and string that a user's choice
    // would carry.
    wxCommandEvent Chosen(wxEVT_CHOICE, ChoiceOwner->GetId());
    Chosen.SetEventObject(ChoiceOwner);
    Chosen.SetInt(Index);
    Chosen.SetString(ChoiceOwner->GetString(static_cast<unsigned int>(Index)));
    ChoiceOwner->GetEventHandler()->ProcessEvent(Chosen);
    return wxDragCopy;
}
