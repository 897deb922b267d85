/*
 * Asks the user for one line of text in a modal dialog, converting between UTF-8 and toolkit
 * strings; Text changes only on OK, and non-interactive runs never open the dialog.
 */
#include "VrnDspAskText.h"

#include <wx/textdlg.h>

#include "VrnDspFrame.h"
#include "VrnDspPlatform.h"

bool VrnDspAskText(const char *Caption, const char *Prompt, std::string &Text)
{
    if (VrnDspNonInteractive()) {
        VrnDspMessageBox(Prompt, Caption, wxCANCEL);
        return false;
    }
    wxTextEntryDialog Dlg(VrnDspGlblFrame, wxString::FromUTF8(Prompt), wxString::FromUTF8(Caption),
                          wxString::FromUTF8(Text));
    if (Dlg.ShowModal() != wxID_OK)
        return false;
    Text = Dlg.GetValue().utf8_str().data();
    return true;
}
