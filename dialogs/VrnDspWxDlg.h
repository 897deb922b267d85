/*****************************************************************************
* VrnDspWxDlgClass, the base of the program's modal dialogs: made with the   *
* main window as parent (unless a dialog names its own), centred on it, with *
* the character metrics by which dialogs size their fields. Callers build a *
* dialog, run it once, read its results when the run returned 5100 (OK) and *
* destroy it.                                                                *
*                                                                            *
* A non-interactive run (TARVEX_NONINTERACTIVE=1) still builds and shows     *
* the dialog, prints its caption and text to stderr and ends it at once     *
* with its default answer: boxes with OK (or Yes), dialogs that ask for     *
* input with Cancel.                                                        *
*                                                                            *
* Texts in and out are 8-bit UTF-8 strings; NULL reads as empty. GUI thread *
* only.                                                                      *
*****************************************************************************/
#ifndef VRN_DSP_WX_DLG_H
#define VRN_DSP_WX_DLG_H

#include <string>

#include <wx/dialog.h>
#include <wx/sizer.h>

class VrnDspWxDlgClass : public wxDialog {
public:
    int LineHeight; /* The character height plus 3 pixels. */
    int CharWidth; /* The average character width.        */

    VrnDspWxDlgClass(wxWindow *Parent, const wxString &Title, const wxPoint &Pos = wxDefaultPosition,
                     const wxSize &Size = wxDefaultSize, long Style = wxDEFAULT_DIALOG_STYLE,
                     const wxString &Name = "dialogBox");
    int ShowModal() override;

protected:
    /* What a non-interactive run prints after the caption, and its answer. */
    std::string NonInteractiveText;
    int NonInteractiveAnswer = wxID_CANCEL;

    /* Gives the dialog its sizer, fits it and centres it on its parent.    */
    void FinishLayout(wxSizer *Sizer);
};

/* The main window, the parent of the dialogs (NULL before it exists).      */
wxWindow *VrnDspDlgMainWindow();

/* 8-bit text to the toolkit's and back.                                    */
wxString VrnDspDlgText(const char *Text);
std::string VrnDspDlgNarrow(const wxString &Text);

#endif /* VRN_DSP_WX_DLG_H */
