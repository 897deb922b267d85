/*****************************************************************************
* The notebooks of the main window: a toolkit notebook whose pages can be   *
* dragged out, and which raises a chosen page after a deletion.             *
*****************************************************************************/
#ifndef VRN_DSP_NOTEBOOK_H
#define VRN_DSP_NOTEBOOK_H

#include <wx/aui/auibook.h>

class VrnDspDragAndDropNotebookClass : public wxAuiNotebook {
public:
    VrnDspDragAndDropNotebookClass(wxWindow *Parent, const wxSize &Size);
    /* Deletes the page; then the page to raise, when set and still there, */
    /* is selected and forgotten.                                           */
    bool DeletePage(size_t Page) override;

    wxWindow *RaiseAfterDelete = nullptr;
};

/* True when one of the notebook's pages is Window (a NULL notebook has none). */
bool VrnDspNotebookHasPage(const wxAuiNotebook *Notebook, const wxWindow *Window);

#endif /* VRN_DSP_NOTEBOOK_H */
