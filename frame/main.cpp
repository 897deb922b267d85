/* Program entry: X threads first, the libraries of start-up loading      */
/* beside the toolkit's start-up, then the toolkit's loop.                */
#include <X11/Xlib.h>

#include <wx/app.h>
#include <wx/log.h>

#include "VrnDspStartupPreload.h"
#include "VrnGuiApp.h"

wxIMPLEMENT_APP_NO_MAIN(VrnGuiAppClass);

int main(int argc, char **argv)
{
    XInitThreads();
    VrnDspStartupPreloadClass Preload;
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    int Code = wxEntry(argc, argv);
    return VrnGuiAppExitCode() >= 0 ? VrnGuiAppExitCode() : Code;
}
