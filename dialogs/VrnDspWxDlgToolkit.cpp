/*
 * Constructors that hand their arguments to the wxWidgets dialogs they derive from, leaving the
 * dialogs' behaviour as it is.
 */
#include "VrnDspWxDlgToolkit.h"

#include "VrnDspWxDlg.h"

// The style leaves out wxDD_DIR_MUST_EXIST, so the user is not limited to directories that exist
// already.
VrnDspWxDlgDirClass::VrnDspWxDlgDirClass(wxWindow *Parent, const char *Message, const char *DefaultPath)
    : wxDirDialog(Parent, VrnDspDlgText(Message), VrnDspDlgText(DefaultPath), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
                  wxDefaultPosition, wxDefaultSize, "wxDirCtrl")
{
    // Comes after the base constructor, since centring needs the window and its size.
    CentreOnParent(wxBOTH);
}

VrnDspWxDlgSymbolClass::VrnDspWxDlgSymbolClass(const wxString &Symbol, const wxString &InitialFont,
                                               const wxString &NormalTextFont, wxWindow *Parent, wxWindowID Id,
                                               const wxString &Caption, const wxPoint &Pos, const wxSize &Size,
                                               long Style)
    : wxSymbolPickerDialog(Symbol, InitialFont, NormalTextFont, Parent, Id, Caption, Pos, Size, Style)
{
    CentreOnParent(wxBOTH);
}

VrnDspWxDlgColorClass::VrnDspWxDlgColorClass(wxWindow *Parent, wxColourData *Data) : wxColourDialog(Parent, Data) {}
