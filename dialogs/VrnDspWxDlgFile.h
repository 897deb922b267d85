/*****************************************************************************
* The file chooser of every file name the program asks for. Beside the      *
* toolkit's chooser it has a "File Options" button that opens the load or   *
* save option dialog of the selected file's format, and it hands back the  *
* format-options pair of the chosen file (GetFormatParams): the current     *
* copy of that format's record, valid for the whole run, in a pair valid    *
* while the chooser lives. Run it with Run(), which goes through the       *
* chooser runner. GUI thread only.                                          *
*****************************************************************************/
#ifndef VRN_DSP_WX_DLG_FILE_H
#define VRN_DSP_WX_DLG_FILE_H

#include <wx/filedlg.h>
#include <wx/panel.h>

#include "VrnDspFileFormatParams.h"

class VrnDspWxDlgFileClass : public wxFileDialog {
public:
    VrnDspFileFormatParamsStruct FormatParams{nullptr, 0};

    /* Style: the toolkit's file-dialog style (open 1, save 2, ...).        */
    VrnDspWxDlgFileClass(wxWindow *Parent, const char *Message, const char *Wildcard, long Style,
                         const char *DefaultDir, const char *DefaultFile);
    /* 5100 when a file was chosen.                                         */
    int Run();
    /* The chosen path (the first when several were chosen) and all of      */
    /* them, every '\\' turned into '/'.                                     */
    wxString GetPathSlashed() const;
    wxArrayString GetPathsSlashed() const;
    /* Fixes the pair from the chosen path's extension; see                 */
    /* VrnDspUpdateFormatParams.                                             */
    VrnDspFileFormatParamsStruct *GetFormatParams();
};

/* The "File Options" button (window id 0) on its panel. Chooser is the     */
/* chooser whose pair it sets (the panel's parent in the program).          */
class VrnDspWxDlgCustomFileDialogClass : public wxPanel {
public:
    VrnDspWxDlgCustomFileDialogClass(wxWindow *Parent, VrnDspWxDlgFileClass *Chooser);
    void OnFileOptions(wxCommandEvent &Event);

private:
    VrnDspWxDlgFileClass *Chooser;
};

#endif /* VRN_DSP_WX_DLG_FILE_H */
