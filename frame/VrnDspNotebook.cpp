#include "VrnDspNotebook.h"

VrnDspDragAndDropNotebookClass::VrnDspDragAndDropNotebookClass(wxWindow *Parent, const wxSize &Size)
    : wxAuiNotebook(Parent, wxID_ANY, wxDefaultPosition, Size, wxAUI_NB_DEFAULT_STYLE)
{
}

bool VrnDspDragAndDropNotebookClass::DeletePage(size_t Page)
{
    bool Done = wxAuiNotebook::DeletePage(Page);
    if (RaiseAfterDelete != nullptr) {
        int Index = GetPageIndex(RaiseAfterDelete);
        if (Index != wxNOT_FOUND)
            SetSelection(static_cast<size_t>(Index));
        RaiseAfterDelete = nullptr;
    }
    return Done;
}

bool VrnDspNotebookHasPage(const wxAuiNotebook *Notebook, const wxWindow *Window)
{
    return Notebook != nullptr && Window != nullptr && Notebook -> GetPageIndex(const_cast<wxWindow *>(Window)) !=
                                                         wxNOT_FOUND;
}
