/* Program entry: X threads first, then the toolkit's loop. */
#include <X11/Xlib.h>

#include <wx/app.h>
#include <wx/log.h>

#include "VrnGuiApp.h"

wxIMPLEMENT_APP_NO_MAIN(VrnGuiAppClass);

int main(int argc, char **argv)
{
    XInitThreads();
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    int Code = wxEntry(argc, argv);
    return VrnGuiAppExitCode() >= 0 ? VrnGuiAppExitCode() : Code;
}
