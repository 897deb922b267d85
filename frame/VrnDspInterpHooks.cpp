/* The host services the interpreter calls. */
#include "VrnDspInterpHooks.h"

#include <wx/textdlg.h>

#include "TarvexInterpHost.h"
#include "VrnDspFrame.h"
#include "VrnDspPlatform.h"
#include "VrnDspStatusBar.h"
#include "vorn/vrn_base.h"

namespace {

class FrameHooksClass : public TarvexInterpHostHooksClass {
public:
    std::string StartFile;

    void StatusText(const char *Text) override
    {
        if (VrnDspGlblFrame != nullptr)
            TarvexStatusPrint(Text, VrnDspGlblFrame, 0);
        else
            TarvexInterpHostHooksClass::StatusText(Text);
    }

    bool GetLine(const char *Caption, const char *Prompt, char **Answer) override
    {
        *Answer = nullptr;
        if (VrnDspNonInteractive()) {
            VrnDspMessageBox(Prompt, Caption, wxCANCEL);
            return false;
        }
        wxTextEntryDialog Dlg(VrnDspGlblFrame, wxString::FromUTF8(Prompt),
                              wxString::FromUTF8(Caption));
        if (Dlg.ShowModal() != wxID_OK)
            return false;
        *Answer = VornStrdup(Dlg.GetValue().utf8_str().data());
        return true;
    }

    const char *StartFileName() override { return StartFile.c_str(); }
} GlblFrameHooks;

} // namespace

void VrnDspInstallInterpHooks(const std::string &StartFile)
{
    GlblFrameHooks.StartFile = StartFile;
    TarvexInterpSetHostHooks(&GlblFrameHooks);
}
