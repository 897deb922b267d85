/* Start-up and shut-down of the program. */
#include "VrnGuiApp.h"

#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/splash.h>

#include "TarvexBuiltins.h"
#include "TarvexInterp.h"
#include "VrnDspBindingsInstall.h"
#include "VrnDspBsLog.h"
#include "VrnDspFrame.h"
#include "VrnDspGuiUtils.h"
#include "VrnDspInterpHooks.h"
#include "VrnDspPaths.h"
#include "VrnMdlr.h"
#include "VrnDspPlatform.h"
#include "VrnDspStages.h"
#include "VrnDspStatusBar.h"
#include "VrnDspTesting.h"

namespace {

int GlblExitCode = -1;

/* Before the main window exists: the "Tarvex Fatal Error" box and the     */
/* toolkit's error log. A terminal user sees the text at once; the boxes   */
/* wait for what start-up does next. When the program ends there (a        */
/* command-line error, the version option) they are modal, so the text is */
/* seen; otherwise they open beside the main window without blocking it,   */
/* and close with it, so that a run nobody watches (-t, a single action)   */
/* never waits on a missing configuration file. A non-interactive run has  */
/* the toolkit's log on the standard error stream and answers boxes there. */
class EarlyLogClass : public VrnDspLogEarlyHandlerClass {
public:
    void FatalBox(const char *Text) override
    {
        if (VrnDspNonInteractive())
            VrnDspMessageBox(Text, FatalCaption, wxOK | wxICON_WARNING);
        else
            Box(Text, FatalCaption, wxOK | wxICON_WARNING);
    }
    void ToolkitErrorLog(const char *Text, const char *File, int Line, const char *Func) override
    {
        if (!VrnDspNonInteractive())
            Box(Text, wxTheApp->GetAppDisplayName() + " Error", wxOK | wxICON_ERROR);
        else if (wxLog::IsLevelEnabled(wxLOG_Error, wxLOG_COMPONENT))
            wxLog::OnLog(wxLOG_Error, wxString::FromUTF8(Text), wxLogRecordInfo(File, Line, Func, wxLOG_COMPONENT));
    }
    /* The program ends at start-up: each waiting text in a modal box.    */
    void ShowPendingModal()
    {
        for (const PendingStruct &P : Pending)
            VrnDspMessageBox(P.Text.c_str(), P.Caption.utf8_str().data(), P.Style);
        Pending.clear();
    }
    /* Start-up goes on: the waiting texts beside the main window.        */
    void ShowPendingBeside(wxWindow *Frame)
    {
        for (const PendingStruct &P : Pending)
            ShowModeless(P, Frame);
        Pending.clear();
    }

private:
    struct PendingStruct {
        std::string Text;
        wxString Caption;
        long Style;
    };
    static constexpr const char *FatalCaption = "Tarvex Fatal Error";
    std::vector<PendingStruct> Pending;

    void Box(const char *Text, const wxString &Caption, long Style)
    {
        std::fputs(Text, stderr);
        PendingStruct P{Text, Caption, Style};
        if (VrnDspGlblFrame != nullptr)
            ShowModeless(P, VrnDspGlblFrame);
        else
            Pending.push_back(std::move(P));
    }
    static void ShowModeless(const PendingStruct &P, wxWindow *Parent)
    {
        auto *Dlg = new wxDialog(Parent, wxID_ANY, P.Caption, wxDefaultPosition, wxDefaultSize,
                                 wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP);
        auto *Sizer = new wxBoxSizer(wxVERTICAL);
        Sizer->Add(Dlg->CreateTextSizer(wxString::FromUTF8(P.Text)), 0, wxALL, 12);
        Sizer->Add(Dlg->CreateButtonSizer(wxOK), 0, wxEXPAND | wxALL, 8);
        Dlg->SetSizerAndFit(Sizer);
        Dlg->Bind(wxEVT_BUTTON, [Dlg](wxCommandEvent &) { Dlg->Destroy(); });
        Dlg->Bind(wxEVT_CLOSE_WINDOW, [Dlg](wxCloseEvent &) { Dlg->Destroy(); });
        Dlg->Show();
    }
} GlblEarlyLog;

std::string CutLastComponent(const std::string &Path)
{
    std::size_t Cut = Path.rfind('/');
    if (Cut == std::string::npos)
        Cut = Path.rfind('\\');
    return Cut == std::string::npos ? std::string() : Path.substr(0, Cut);
}

} // namespace

void VrnGuiAppRequestExit(int Code)
{
    GlblExitCode = Code;
    if (wxTheApp != nullptr && wxTheApp->IsMainLoopRunning())
        wxTheApp->ExitMainLoop();
}

int VrnGuiAppExitCode()
{
    return GlblExitCode;
}

/* The toolkit registers every application as a global event filter.     */
VrnGuiAppClass::VrnGuiAppClass() = default;

VrnGuiAppClass::~VrnGuiAppClass()
{
    TarvexLogSetEarlyHandler(nullptr);
}

void VrnGuiAppClass::ShowSplash()
{
    wxBitmap Picture(400, 300);
    {
        wxMemoryDC Dc(Picture);
        Dc.SetBackground(wxBrush(wxColour(30, 50, 115)));
        Dc.Clear();
        Dc.SetTextForeground(*wxWHITE);
        Dc.SetFont(wxFontInfo(28).Bold());
        wxString Name = wxString::FromUTF8(Config.AppName);
        wxSize Ext = Dc.GetTextExtent(Name);
        Dc.DrawText(Name, (400 - Ext.GetWidth()) / 2, (300 - Ext.GetHeight()) / 2);
    }
    /* At most 2 s, and no longer than start-up takes: the main loop never */
    /* waits for it once the main window is ready.                         */
    Splash = new wxSplashScreen(Picture, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 2000, nullptr, wxID_ANY,
                                wxDefaultPosition, wxDefaultSize, wxSIMPLE_BORDER | wxSTAY_ON_TOP);
    wxYield();
}

void VrnGuiAppClass::CloseSplash()
{
    /* The reference is cleared when a click or the timeout closed it.     */
    if (Splash)
        Splash->Destroy();
    Splash = nullptr;
}

void VrnGuiAppClass::CheckDataDirectories()
{
    std::string Aux = VrnDspResolveDataPath(Config.AppAuxiliaryDir.c_str());
    struct Check {
        std::string Path;
        const char *Fmt;
        bool Wanted;
    } Checks[] = {
        {CutLastComponent(Aux), "The Root directory '%s' does not exist.\n", true},
        {Aux, "The Auxiliary data directory '%s' does not exist.\n", true},
        {VrnDspResolveDataPath(Config.AppToolBarsDir.c_str()), "The Toolbars data directory '%s' does not exist.\n",
         true},
        {VrnDspResolveDataPath(Config.AppExtensionsDir.c_str()), "The Extension DLLs directory '%s' does not exist.\n",
         true},
        {VrnDspResolveDataPath(Config.AppShadersDir.c_str()),
         "The Shaders data directory '%s' does not exist (or your hardware does not support OGL3.x - see Tarvex cfg "
         "file).\n",
         Config.UseOpenGL32},
        {VrnDspResolveDataPath(Config.AppObjectsDir.c_str()), "The Objects data directory '%s' does not exist.\n",
         true},
    };
    for (const Check &C : Checks) {
        if (!C.Wanted || VrnDspIsDirectory(C.Path))
            continue;
        wxString Msg = wxString::Format(wxGetTranslation(C.Fmt), wxString::FromUTF8(C.Path));
        std::string Text(Msg.utf8_str().data());
        VrnDspMessageBox(Text.c_str(), wxGetTranslation("Directory does not exist").utf8_str().data(),
                         wxOK | wxICON_ERROR, VrnDspGlblFrame);
        TarvexLogPutStr(Text.c_str(), VRN_DSP_LOG_ERR);
    }
}

/* A script named on the command line opens in an input window of its own */
/* and runs at once with the interpreter of its extension, line by line as */
/* an included file runs.                                                   */
void VrnGuiAppClass::RunScriptFile(const std::string &Path)
{
    std::ifstream In(Path, std::ios::binary);
    if (VrnDspGlblFrame != nullptr ? !VrnDspGlblFrame->LoadScriptFile(Path.c_str(), false) : !In) {
        if (VrnDspGlblFrame == nullptr)
            TarvexLogErrPrintf("Failed to load script file \"%s\".\n", Path.c_str());
        return;
    }
    const char *Ext = VrnDspFileExtension(Path.c_str(), false) == "vrn" ? ".vrn" : ".py";
    int Id = TarvexInterpIdByExtension(Ext);
    if (Id == 1)
        TarvexInterpRunFile(Path.c_str());
    else if (Id != 0) {
        std::stringstream Text;
        Text << In.rdbuf();
        TarvexInterpExecuteText(Text.str().c_str(), Id);
    } else
        TarvexLogErrPrintf("Script file \"%s\" is not run: Python scripts need the Python interpreter plug-in, "
                           "which is not loaded.\n",
                           Path.c_str());
}

void VrnGuiAppClass::LoadCommandLineFiles(const std::vector<std::string> &Args)
{
    /* What a file is follows from the extension of its last component: */
    /* folders named "data.obj_files" or "my.vrn" decide nothing.         */
    static const char *const GeomExts[] = {"ttd", "vtd", "vbd",   "igs", "iges", "obj",
                                           "nc",  "cnc", "gcode", "stl", "bstl"};
    for (std::size_t i = 1; i < Args.size(); i++) {
        const std::string &A = Args[i];
        std::string Ext = VrnDspFileExtension(A.c_str());
        std::string Script = VrnDspFileExtension(A.c_str(), false);
        bool Geom = false;
        for (const char *G : GeomExts)
            Geom = Geom || Ext == G;
        if (Geom)
            VrnDspStageLoadGeometryFile(A);
        else if (Script == "vrn" || Script == "py")
            RunScriptFile(A);
    }
}

bool VrnGuiAppClass::OnInit()
{
    wxHandleFatalExceptions(true);
    std::vector<std::string> Args;
    for (int i = 0; i < argc; i++)
        Args.emplace_back(argv[i].utf8_str().data());

    /* Headless runs must never wait on the toolkit's log dialog.          */
    if (VrnDspNonInteractive()) {
        delete wxLog::SetActiveTarget(new wxLogStderr());
        wxLog::DisableTimestamp();
    }
    TarvexLogSetEarlyHandler(&GlblEarlyLog);
    /* The kernel's handlers reach the interpreter's hooks: both are in    */
    /* place before the configuration reader reports its first bad line.  */
    VrnDspInstallInterpHooks();
    VrnDspSetKernelErrorHandlers();
    wxInitAllImageHandlers();
    VrnDspHelpColoursInit();

    VrnDspLoadStartupConfig(Args, &Config);
    if (Config.ExitCode >= 0) {
        GlblEarlyLog.ShowPendingModal();
        GlblExitCode = Config.ExitCode;
        return false;
    }

    /* The start file lives under the data root, the auxiliary folder's parent. */
    std::string Aux = VrnDspResolveDataPath(Config.AppAuxiliaryDir.c_str());
    VrnDspSetInterpStartFile(Config.VrnInterpTarvexStartFile.empty()
                                 ? std::string()
                                 : CutLastComponent(Aux) + "/" + Config.VrnInterpTarvexStartFile);
    /* The kernel's own data files (the interpreter's help file) are found */
    /* there too, after any directories the user's VORN_DATA_PATH names.   */
    const char *UserPath = std::getenv("VORN_DATA_PATH");
    std::string DataPath = UserPath != nullptr && *UserPath != 0 ? std::string(UserPath) + ":" : std::string();
    setenv("VORN_DATA_PATH", (DataPath + CutLastComponent(Aux)).c_str(), 1);
    VrnMdlrClass::InstallSceneServices();

    if (Config.SplashScreen)
        ShowSplash();

    VrnDspFrameClass *Frame = new VrnDspFrameClass(&Config);
    CheckDataDirectories();

    TarvexLogPutStr(
        (Config.AppName + " - interactive modelling of free-form curves, surfaces and trivariates\n").c_str(),
        VRN_DSP_LOG_INFO);
    if (!Config.MainCfgPath.empty())
        TarvexLogInfoPrintf("Configuration: Loaded \"Tarvex.cfg\" from \"%s\".\n", Config.MainCfgPath.c_str());
    if (!Config.GuiCfgPath.empty())
        TarvexLogInfoPrintf("Configuration: Loaded \"TarvexGui.cfg\" from \"%s\".\n", Config.GuiCfgPath.c_str());

    int Loaded = VrnDspLoadPlugins(VrnDspResolveDataPath(Config.AppExtensionsDir.c_str()));
    TarvexLogInfoPrintf("%d Tarvex DLL extensions loaded successfully.\n", Loaded);
    VrnDspStageCheckRegistry();

    if (Config.ConsoleEcho)
        VrnDspConsoleCapture();
    VrnDspInstallKeyBindings();
    VrnDspInstallGestureBindings();
    VrnDspStageCheckConstructors();

    Frame->Initialize();
    Frame->SetStartupTexts(VrnDspProgramPath(), VrnDspProgramDir(), Config.MainCfgPath, Config.GuiCfgPath,
                           Config.AppAuxiliaryDir, Config.TarvexTestingPath);
    SetTopWindow(Frame);
    CloseSplash();
    GlblEarlyLog.ShowPendingBeside(Frame);

    /* The interpreter is ready (system variables, start file) before any  */
    /* script named on the command line may run.                           */
    TarvexBuiltinsRegister();
    TarvexInterpRunStartFile();
    LoadCommandLineFiles(Args);

    if (Config.Testing) {
        TarvexLogWarnPrintf("Starting Tarvex testing procedure (might take a few minutes).\n");
        VrnDspRunTestingProcedure();
        if (VrnDspGlblFrame == nullptr) {
            GlblExitCode = 0;
            return false;
        }
    }

    TempDir = VrnDspResolveDataPath(Config.AppHelpDir.c_str());
    if (!TempDir.empty() && !VrnDspIsDirectory(TempDir) && !VrnDspMakeDirectory(TempDir))
        TarvexLogErrPrintf("Failed to create the temporary directory '%s'.\n", TempDir.c_str());
    Bind(wxEVT_IDLE, &VrnGuiAppClass::OnIdle, this);
    Initialised = true;

    std::string Single = Config.SingleActionType.empty() ? Config.SingleActionName : Config.SingleActionType;
    if (!Single.empty() && !VrnDspStageSingleAction(Single)) {
        GlblExitCode = 1;
        return false;
    }
    /* A tested run closes its window only now: the single action's panel  */
    /* may ask in dialogs, which must not find the window going.            */
    if (Config.Testing && VrnDspGlblFrame != nullptr)
        VrnDspGlblFrame->Close(false);
    return GlblExitCode < 0;
}

int VrnGuiAppClass::OnExit()
{
    /* Only what the program itself put into the temporary directory goes. */
    if (!TempDir.empty())
        VrnDspTempFilesRemove(TempDir);
    if (Initialised)
        Unbind(wxEVT_IDLE, &VrnGuiAppClass::OnIdle, this);
    TarvexLogSetSink(nullptr);
    return wxApp::OnExit();
}

void VrnGuiAppClass::OnIdle(wxIdleEvent &Event)
{
    /* A running animation clock plays one step per idle pass and asks for */
    /* the next; otherwise the loop rests until input, a timer or a        */
    /* window's own idle work wakes it.                                    */
    if (VrnDspGlblFrame != nullptr && VrnDspGlblFrame->RedrawWhilePlaying())
        Event.RequestMore();
    Event.Skip();
}

int VrnGuiAppClass::FilterEvent(wxEvent &Event)
{
    if (Event.GetEventType() == wxEVT_KEY_DOWN) {
        wxKeyEvent &Key = static_cast<wxKeyEvent &>(Event);
        if (Key.GetKeyCode() == WXK_F12 && Key.ControlDown()) {
            TarvexLogPutStr("Abort button pressed.\n", VRN_DSP_LOG_ERR);
            if (VrnDspGlblFrame != nullptr)
                VrnDspGlblFrame->Close(false);
            else
                VrnGuiAppRequestExit(-1);
        }
    }
    return Event_Skip;
}

void VrnGuiAppClass::HandleEvent(wxEvtHandler *Handler, wxEventFunction Func, wxEvent &Event) const
{
    try {
        wxApp::HandleEvent(Handler, Func, Event);
    } catch (...) {
        static const char Msg[] = "Attempt to recover from an unexpected fatal error in Tarvex - please report it.";
        TarvexStatusPrint(Msg, VrnDspGlblFrame, 0);
        TarvexLogErrPrintf("%s\n", Msg);
        if (VrnDspGlblFrame != nullptr)
            VrnDspGlblFrame->SetCursor(wxCursor(wxCURSOR_ARROW));
    }
}

bool VrnGuiAppClass::OnExceptionInMainLoop()
{
    TarvexLogPutStr("Fatal error occurred - please report this error.\n", VRN_DSP_LOG_ERR);
    return true;
}

static void ReportCrash()
{
    VrnDspMessageBox("Program has crashed and will terminate.", "Please report this error.", wxOK | wxICON_ERROR);
}

void VrnGuiAppClass::OnUnhandledException()
{
    ReportCrash();
}

void VrnGuiAppClass::OnFatalException()
{
    ReportCrash();
}
