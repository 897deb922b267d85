/*****************************************************************************
* The notebooks of the main window: a toolkit notebook whose pages can be   *
* dragged out into a notebook of their own, which remembers its current     *
* page and raises it again after another page is deleted, activates the     *
* scene a page is named after when it comes to the front, and closes or    *
* cancels the current panel on a right or middle click on a tab.           *
*****************************************************************************/
#ifndef VRN_DSP_NOTEBOOK_H
#define VRN_DSP_NOTEBOOK_H

#include <wx/aui/auibook.h>

class VrnDspDragAndDropNotebookClass : public wxAuiNotebook {
public:
    VrnDspDragAndDropNotebookClass(wxWindow *Parent, const wxSize &Size);
    /* Deletes the page; then the remembered current page, when still     */
    /* there, is selected again and forgotten.                              */
    bool DeletePage(size_t Page) override;

    wxWindow *CurrentPage = nullptr;

private:
    void OnPageChanging(wxAuiNotebookEvent &Event);
    void OnPageChanged(wxAuiNotebookEvent &Event);
    void OnTabEndDrag(wxAuiNotebookEvent &Event);
    void OnTabRightDown(wxAuiNotebookEvent &Event);
    void OnTabMiddleDown(wxAuiNotebookEvent &Event);
    wxDECLARE_EVENT_TABLE();
};

/* True when one of the notebook's pages is Window (a NULL notebook has none). */
bool VrnDspNotebookHasPage(const wxAuiNotebook *Notebook, const wxWindow *Window);

#endif /* VRN_DSP_NOTEBOOK_H */
