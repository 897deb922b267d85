/*
 * Extends the toolkit's tabbed notebook with a remembered current page, which the page change
 * events keep up to date and which deletion and the tab clicks rely on. Bringing a page to the
 * front also activates the scene that the page's window name refers to, first in the database and
 * then through the scene host. A tab dropped outside all the main window's notebooks is handed to
 * the frame, which splits it off once the drag is over.
 */
#include "VrnDspNotebook.h"

#include <string>

#include "VrnDB.h"
#include "VrnDspFrame.h"
#include "VrnDspPanel.h"
#include "VrnDspSceneHost.h"

wxBEGIN_EVENT_TABLE(VrnDspDragAndDropNotebookClass, wxAuiNotebook)
    EVT_AUINOTEBOOK_PAGE_CHANGING(wxID_ANY, VrnDspDragAndDropNotebookClass::OnPageChanging)
        EVT_AUINOTEBOOK_PAGE_CHANGED(wxID_ANY, VrnDspDragAndDropNotebookClass::OnPageChanged)
            EVT_AUINOTEBOOK_END_DRAG(wxID_ANY, VrnDspDragAndDropNotebookClass::OnTabEndDrag)
                EVT_AUINOTEBOOK_TAB_RIGHT_DOWN(wxID_ANY, VrnDspDragAndDropNotebookClass::OnTabRightDown)
                    EVT_AUINOTEBOOK_TAB_MIDDLE_DOWN(wxID_ANY, VrnDspDragAndDropNotebookClass::OnTabMiddleDown)
                        wxEND_EVENT_TABLE()

                            VrnDspDragAndDropNotebookClass::VrnDspDragAndDropNotebookClass(wxWindow *Parent,
                                                                                           const wxSize &Size)
    : wxAuiNotebook(Parent, wxID_ANY, wxDefaultPosition, Size, wxAUI_NB_DEFAULT_STYLE)
{
}

bool VrnDspDragAndDropNotebookClass::DeletePage(size_t Page)
{
    wxWindow *Going = Page < GetPageCount() ? GetPage(Page) : nullptr;
    // Compared before the deletion, while both pointers are still good. If the remembered page is
    // the one going, there is nothing to return to.
    wxWindow *Keep = CurrentPage != Going ? CurrentPage : nullptr;
    bool Done = wxAuiNotebook::DeletePage(Page);
    CurrentPage = nullptr;
    // The index is looked up afresh because deletion moves later pages down: with page 1 deleted,
    // a kept page 4 is now page 3.
    int Index = Keep != nullptr ? GetPageIndex(Keep) : wxNOT_FOUND;
    if (Index != wxNOT_FOUND) {
        SetSelection(static_cast<size_t>(Index));
        CurrentPage = Keep;
    }
    return Done;
}

void VrnDspDragAndDropNotebookClass::OnPageChanging(wxAuiNotebookEvent &Event)
{
    // The selection is still the outgoing page here; OnPageChanged then stores the new one.
    int Sel = GetSelection();
    if (Sel != wxNOT_FOUND)
        CurrentPage = GetPage(static_cast<size_t>(Sel));
    Event.Skip();
}

void VrnDspDragAndDropNotebookClass::OnPageChanged(wxAuiNotebookEvent &Event)
{
    Event.Skip();
    int Sel = Event.GetSelection();
    if (Sel == wxNOT_FOUND || static_cast<size_t>(Sel) >= GetPageCount())
        return;
    CurrentPage = GetPage(static_cast<size_t>(Sel));
    std::string Name = CurrentPage->GetName().utf8_str().data();
    VrnDspFrameClass *Frame = VrnDspGlblFrame;
    if (Name.empty() || Frame == nullptr || Frame->SceneDB() == nullptr)
        return;
    /* Script windows carry their scene's name, with an extension.         */
    Name = Name.substr(0, Name.find('.'));
    VrnDBClass *DB = Frame->SceneDB();
    VrnDspDbObjectSceneClass *Scene = DB->FindSceneByName(Name.c_str());
    // Stops the circle in which activating a scene raises its tab and the raised tab activates the
    // scene again.
    if (Scene == nullptr || Scene == DB->ActiveScene)
        return;
    DB->SetActiveScene(Scene);
    VrnDspGetSceneHost()->SetActiveScene(Scene);
}

void VrnDspDragAndDropNotebookClass::OnTabEndDrag(wxAuiNotebookEvent &Event)
{
    Event.Skip();
    wxWindow *Page = Event.GetSelection() >= 0 && static_cast<size_t>(Event.GetSelection()) < GetPageCount()
                         ? GetPage(static_cast<size_t>(Event.GetSelection()))
                         : nullptr;
    wxPoint At = wxGetMousePosition();
    VrnDspFrameClass *Frame = VrnDspGlblFrame;
    // A tab released inside this notebook is left to the toolkit, as is one released over any
    // notebook checked below.
    if (Page == nullptr || Frame == nullptr || GetScreenRect().Contains(At))
        return;
    for (wxAuiNotebook *Other : {Frame->InputBook(), Frame->OutputBook()})
        if (Other != nullptr && Other->GetScreenRect().Contains(At))
            return;
    for (wxAuiNotebook *Other : Frame->DockableNotebooks())
        if (Other->GetScreenRect().Contains(At))
            return;
    /* After the toolkit has finished with its own end of the drag.         */
    CallAfter([this, Page] {
        // The page may have been closed or moved before this runs, so it is looked up again; the
        // lookup only compares pointers and does not touch the page.
        if (VrnDspGlblFrame != nullptr && VrnDspNotebookHasPage(this, Page))
            VrnDspGlblFrame->SplitNotebookPage(this, Page);
    });
}

void VrnDspDragAndDropNotebookClass::OnTabRightDown(wxAuiNotebookEvent &Event)
{
    if (auto *Panel = dynamic_cast<VrnDspPanelClass *>(CurrentPage)) {
        // Returning without Skip keeps the toolkit from handling the click as well. Pages that are
        // not panels fall through to it.
        Panel->ClosePanel(true);
        return;
    }
    Event.Skip();
}

void VrnDspDragAndDropNotebookClass::OnTabMiddleDown(wxAuiNotebookEvent &Event)
{
    if (auto *Panel = dynamic_cast<VrnDspPanelClass *>(CurrentPage)) {
        Panel->CancelPanel(false);
        return;
    }
    Event.Skip();
}

bool VrnDspNotebookHasPage(const wxAuiNotebook *Notebook, const wxWindow *Window)
{
    // The cast is needed only because GetPageIndex takes a non-const pointer; the window is not
    // changed.
    return Notebook != nullptr && Window != nullptr &&
           Notebook->GetPageIndex(const_cast<wxWindow *>(Window)) != wxNOT_FOUND;
}
