/*
 * Gives dialogs their shared metrics, layout and modal run, and converts text between UTF-8 and
 * the toolkit's strings.
 */
#include "VrnDspWxDlg.h"

#include <wx/app.h>

#include "VrnDspPlatform.h"

wxWindow *VrnDspDlgMainWindow()
{
    return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
}

wxString VrnDspDlgText(const char *Text)
{
    return wxString::FromUTF8(Text != nullptr ? Text : "");
}

std::string VrnDspDlgNarrow(const wxString &Text)
{
    // The copy goes through a char pointer, so it ends at the first NUL.
    return std::string(Text.utf8_str().data());
}

VrnDspWxDlgClass::VrnDspWxDlgClass(wxWindow *Parent, const wxString &Title, const wxPoint &Pos, const wxSize &Size,
                                   long Style, const wxString &Name)
    : wxDialog(Parent, wxID_ANY, Title, Pos, Size, Style, Name)
{
    LineHeight = GetCharHeight() + 3;
    CharWidth = GetCharWidth();
}

void VrnDspWxDlgClass::FinishLayout(wxSizer *Sizer)
{
    SetSizerAndFit(Sizer);
    CentreOnParent(wxBOTH);
}

int VrnDspWxDlgClass::ShowModal()
{
    if (VrnDspNonInteractive()) {
        VrnDspNonInteractiveNote(VrnDspDlgNarrow(GetTitle()).c_str(), NonInteractiveText.c_str());
        // Queued before the blocking call below, so it runs inside the modal loop; IsModal skips
        // it when the dialog has already ended.
        CallAfter([this] {
            if (IsModal())
                EndModal(NonInteractiveAnswer);
        });
    }
    return wxDialog::ShowModal();
}
