/* Modal boxes and Enter waits, with the non-interactive switch for tests. */
#include "VrnDspPlatform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <wx/app.h>
#include <wx/msgdlg.h>

bool VrnDspNonInteractive()
{
    const char *Val = std::getenv("TARVEX_NONINTERACTIVE");
    return Val != nullptr && std::strcmp(Val, "1") == 0;
}

void VrnDspNonInteractiveNote(const char *Caption, const char *Text)
{
    std::fprintf(stderr, "%s: %s\n", Caption != nullptr ? Caption : "", Text != nullptr ? Text : "");
    std::fflush(stderr);
}

static int DefaultAnswer(long Style)
{
    // wxYES_NO is wxYES and wxNO combined, so either bit makes this a yes/no box. wxYES_NO |
    // wxNO_DEFAULT gives wxNO.
    if (Style & wxYES_NO)
        return (Style & wxNO_DEFAULT) ? wxNO : wxYES;
    return wxOK;
}

int VrnDspMessageBox(const char *Text, const char *Caption, long Style, wxWindow *Parent)
{
    if (Text == nullptr)
        Text = "";
    if (Caption == nullptr)
        Caption = "";
    // Without an application object no box can be shown, so a message from before the toolkit is
    // up also goes to stderr and gets the default answer.
    if (VrnDspNonInteractive() || wxTheApp == nullptr) {
        VrnDspNonInteractiveNote(Caption, Text);
        return DefaultAnswer(Style);
    }
    return wxMessageBox(wxString::FromUTF8(Text), wxString::FromUTF8(Caption), Style, Parent);
}

void VrnDspWaitEnter(const char *Prompt)
{
    // Printed before the switch is tested, so an unattended run still shows on stderr why the
    // program stopped here.
    std::fputs(Prompt, stderr);
    std::fflush(stderr);
    if (VrnDspNonInteractive())
        return;
    std::getchar();
}
