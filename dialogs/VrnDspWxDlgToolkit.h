/*****************************************************************************
* Thin specialisations of the toolkit's directory, symbol and colour        *
* dialogs: made on the given parent and centred on it. Run them through    *
* VrnDspChooserRunner().                                                     *
*****************************************************************************/
#ifndef VRN_DSP_WX_DLG_TOOLKIT_H
#define VRN_DSP_WX_DLG_TOOLKIT_H

#include <wx/colordlg.h>
#include <wx/dirdlg.h>
#include <wx/richtext/richtextsymboldlg.h>

class VrnDspWxDlgDirClass : public wxDirDialog {
public:
    VrnDspWxDlgDirClass(wxWindow *Parent, const char *Message, const char *DefaultPath);
};

class VrnDspWxDlgSymbolClass : public wxSymbolPickerDialog {
public:
    VrnDspWxDlgSymbolClass(const wxString &Symbol, const wxString &InitialFont, const wxString &NormalTextFont,
                           wxWindow *Parent, wxWindowID Id, const wxString &Caption,
                           const wxPoint &Pos = wxDefaultPosition, const wxSize &Size = wxDefaultSize,
                           long Style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxCLOSE_BOX);
};

class VrnDspWxDlgColorClass : public wxColourDialog {
public:
    VrnDspWxDlgColorClass(wxWindow *Parent, wxColourData *Data);
};

#endif /* VRN_DSP_WX_DLG_TOOLKIT_H */
