/* Finding, raising, removing and splitting off notebook pages.            */
#include <algorithm>

#include "VrnDspDbObject.h"
#include "VrnDspFrame.h"

// Finds which notebook holds a page window, and raises, deletes or moves pages among the input
// notebook, the output notebook and those listed in Dockables. The lookup asks the two fixed
// notebooks first, then Dockables in order. The panel notebook is not stored: it is whichever one
// holds SceneTreePage at the moment, so it follows that page. Splitting a page off adds a notebook
// to Dockables, and RemoveFromDockable drops it again with its last page.
wxAuiNotebook *VrnDspFrameClass::FindNotebookOf(wxWindow *Window) const
{
    if (VrnDspNotebookHasPage(InputNotebook, Window))
        return InputNotebook;
    if (VrnDspNotebookHasPage(OutputNotebook, Window))
        return OutputNotebook;
    for (VrnDspDragAndDropNotebookClass *N : Dockables)
        if (VrnDspNotebookHasPage(N, Window))
            return N;
    return nullptr;
}

wxAuiNotebook *VrnDspFrameClass::PanelNotebook() const
{
    return SceneTreePage != nullptr ? FindNotebookOf(SceneTreePage) : nullptr;
}

// Returns false and changes nothing if Window is not a page of Notebook. After true the Notebook
// pointer is dead if that was its only page.
bool VrnDspFrameClass::RemoveFromDockable(VrnDspDragAndDropNotebookClass *Notebook, wxWindow *Window)
{
    int Index = Notebook->GetPageIndex(Window);
    if (Index == wxNOT_FOUND)
        return false;
    // Read before the deletion: a count of 1 here means DeletePage leaves the notebook empty.
    bool Last = Notebook->GetPageCount() == 1;
    // DeletePage destroys the window, so the panel is forgotten while its pointer is still valid.
    ForgetPanel(Window);
    Notebook->DeletePage(static_cast<size_t>(Index));
    if (Last) {
        /* A notebook without pages leaves the layout and is destroyed.     */
        Dockables.erase(std::remove(Dockables.begin(), Dockables.end(), Notebook), Dockables.end());
        AuiManager.DetachPane(Notebook);
        AuiManager.Update();
        if (Notebook == ExplorerNotebook)
            ExplorerNotebook = nullptr;
        Notebook->Destroy();
    }
    return true;
}

bool VrnDspFrameClass::RemovePanelPage(wxWindow *Window, wxAuiNotebook *Notebook)
{
    if (Window == nullptr)
        return false;
    wxAuiNotebook *First = Notebook != nullptr ? Notebook : PanelNotebook();
    auto *Dockable = dynamic_cast<VrnDspDragAndDropNotebookClass *>(First);
    if (First != nullptr && First != InputNotebook && First != OutputNotebook && Dockable != nullptr &&
        RemoveFromDockable(Dockable, Window))
        return true;
    // A caller that names a notebook confines the search to it; without one the fixed notebooks
    // and then the dockables are tried.
    if (Notebook != nullptr)
        return false;
    /* The input and output notebooks never lose their last page.          */
    for (wxAuiNotebook *Fixed :
         {static_cast<wxAuiNotebook *>(InputNotebook), static_cast<wxAuiNotebook *>(OutputNotebook)}) {
        int Index = Fixed != nullptr ? Fixed->GetPageIndex(Window) : wxNOT_FOUND;
        if (Index == wxNOT_FOUND)
            continue;
        // The page was found but has to stay, so the search ends here.
        if (Fixed->GetPageCount() == 1)
            return false;
        ForgetPanel(Window);
        Fixed->DeletePage(static_cast<size_t>(Index));
        return true;
    }
    // RemoveFromDockable can erase an entry of Dockables, so the walk uses a copy.
    std::vector<VrnDspDragAndDropNotebookClass *> Books = Dockables;
    for (VrnDspDragAndDropNotebookClass *N : Books)
        if (RemoveFromDockable(N, Window))
            return true;
    return false;
}

bool VrnDspFrameClass::SelectPanelPage(wxWindow *Window, wxAuiNotebook *Notebook)
{
    std::vector<wxAuiNotebook *> Order;
    if (Notebook != nullptr)
        Order.push_back(Notebook);
    else {
        // The panel notebook can be null or appear twice in this list; null entries are skipped
        // and the first match ends the search.
        Order = {PanelNotebook(), InputNotebook, OutputNotebook};
        Order.insert(Order.end(), Dockables.begin(), Dockables.end());
    }
    for (wxAuiNotebook *N : Order) {
        int Index = N != nullptr ? N->GetPageIndex(Window) : wxNOT_FOUND;
        if (Index != wxNOT_FOUND) {
            N->SetSelection(static_cast<size_t>(Index));
            return true;
        }
    }
    return false;
}

bool VrnDspFrameClass::HasPageWithTitle(const wxString &Title) const
{
    wxAuiNotebook *N = PanelNotebook();
    for (size_t i = 0; N != nullptr && i < N->GetPageCount(); i++)
        if (N->GetPageText(i) == Title)
            return true;
    return false;
}

void VrnDspFrameClass::ClosePanelsOfObject(VrnDspDbObjectClass *Node)
{
    const char *Name = Node != nullptr ? Node->GetName() : nullptr;
    wxAuiNotebook *N = PanelNotebook();
    if (Name == nullptr || *Name == 0 || N == nullptr)
        return;
    wxString Title = wxString::FromUTF8(Name);
    // Runs downwards because DeletePage shifts the later pages: with matches at 1 and 2, going up
    // would delete 1, move the other match to 1 and skip it.
    for (size_t i = N->GetPageCount(); i-- > 0;)
        if (N->GetPageText(i) == Title) {
            ForgetPanel(N->GetPage(i));
            N->DeletePage(i);
        }
}

void VrnDspFrameClass::CloseInputPage(wxWindow *Window)
{
    int Index = InputNotebook != nullptr ? InputNotebook->GetPageIndex(Window) : wxNOT_FOUND;
    if (Index == wxNOT_FOUND) {
        TarvexLogErrPrintf("Cannot find the window to close.\n");
        return;
    }
    InputNotebook->DeletePage(static_cast<size_t>(Index));
}

VrnDspDragAndDropNotebookClass *VrnDspFrameClass::SplitNotebookPage(wxAuiNotebook *Source, wxWindow *Page)
{
    int Index = Source != nullptr ? Source->GetPageIndex(Page) : wxNOT_FOUND;
    // The source has to keep a page: of two, one moves and one stays; a single page is not split
    // off.
    if (Index == wxNOT_FOUND || Source->GetPageCount() < 2)
        return nullptr;
    auto *Book = new VrnDspDragAndDropNotebookClass(MainPanel, Source->GetClientSize());
    Dockables.push_back(Book);
    AuiManager.AddPane(Book, wxAuiPaneInfo()
                                 .Caption("Explorer")
                                 .Left()
                                 .CloseButton(false)
                                 .PinButton(true)
                                 .MinimizeButton(true)
                                 .MaximizeButton(true));
    wxString Text = Source->GetPageText(static_cast<size_t>(Index));
    wxBitmap Bitmap = Source->GetPageBitmap(static_cast<size_t>(Index));
    // RemovePage takes the tab out but keeps the window alive, unlike DeletePage. Text and bitmap
    // are read beforehand, while Index still refers to this page.
    Source->RemovePage(static_cast<size_t>(Index));
    Page->Reparent(Book);
    Book->AddPage(Page, Text, true, Bitmap);
    AuiManager.Update();
    return Book;
}

void VrnDspFrameClass::OnNotebookPageClose(wxAuiNotebookEvent &Event)
{
    auto *N = dynamic_cast<wxAuiNotebook *>(Event.GetEventObject());
    if (N == nullptr)
        return;
    if ((N == InputNotebook || N == OutputNotebook) && N->GetPageCount() <= 1) {
        Event.Veto();
        return;
    }
    /* The tab button destroys the page: no slot may keep it.               */
    if (Event.GetSelection() >= 0 && static_cast<size_t>(Event.GetSelection()) < N->GetPageCount())
        ForgetPanel(N->GetPage(static_cast<size_t>(Event.GetSelection())));
    Event.Allow();
    // The event arrives before the page goes, so a count of 1 means this close empties the
    // notebook. It is still handling the event, so it is hidden here and not destroyed.
    if (N->GetPageCount() <= 1) {
        AuiManager.DetachPane(N);
        AuiManager.Update();
        N->Hide();
    }
}
