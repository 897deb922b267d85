/*****************************************************************************
* The application object: start-up in its fixed order (kernel handlers,     *
* configuration, splash, main window, data-directory checks, banner,         *
* plug-ins, console, bindings, command-line files, start file, testing,      *
* temporary directory, single action), the idle handler, the event filter,   *
* the exception hooks and the clean-up of the temporary directory at exit.   *
*****************************************************************************/
#ifndef VRN_GUI_APP_H
#define VRN_GUI_APP_H

#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/splash.h>
#include <wx/weakref.h>

#include "VrnDspStartupConfig.h"

/* The toolkit's application class is already an event filter; the       */
/* application registers itself as a global one.                          */
class VrnGuiAppClass : public wxApp {
public:
    VrnGuiAppClass();
    ~VrnGuiAppClass() override;

    bool OnInit() override;
    int OnExit() override;
    void OnFatalException() override;
    void HandleEvent(wxEvtHandler *Handler, wxEventFunction Func, wxEvent &Event) const override;
    void OnUnhandledException() override;
    bool OnExceptionInMainLoop() override;
    int FilterEvent(wxEvent &Event) override;

    void OnIdle(wxIdleEvent &Event);

private:
    VrnDspStartupConfigStruct Config;
    std::string TempDir;
    bool Initialised = false;
    wxWeakRef<wxSplashScreen> Splash;

    void CheckDataDirectories();
    void RunScriptFile(const std::string &Path);
    void LoadCommandLineFiles(const std::vector<std::string> &Args);
    void ShowSplash();
    void CloseSplash();
};

/* Ends the program with Code: the main loop is left when it runs, and     */
/* start-up stops at its next step otherwise.                              */
void VrnGuiAppRequestExit(int Code);

/* The exit code asked for, or -1.                                          */
int VrnGuiAppExitCode();

#endif /* VRN_GUI_APP_H */
