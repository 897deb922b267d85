/* The start-up record from the configuration and the command line. */
#include "VrnDspStartupConfig.h"

#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"

// Builds the global configuration object from the arguments, passes its settings to the kernel and
// copies them into the caller's record. An earlier global object is deleted first, so pointers
// into it become invalid. When the configuration asks the program to end, ExitCode is the one
// field written and the kernel is not touched; otherwise ExitCode keeps the caller's value.
void VrnDspLoadStartupConfig(const std::vector<std::string> &Args, VrnDspStartupConfigStruct *Cfg)
{
    // The pointers lead into the strings of Args and are valid as long as these are unchanged.
    std::vector<char *> Argv;
    for (const std::string &A : Args)
        Argv.push_back(const_cast<char *>(A.c_str()));
    // The closing null follows the C convention for argv and is not in the count passed on. With
    // empty Args the count is 0 and the array still holds this one entry.
    Argv.push_back(nullptr);

    /* Without a name (empty argument 0, no ".cfg") the defaults, the GUI  */
    /* configuration and the command line still make a configuration.      */
    std::string Name = VrnDspConfigNameFromArgs(static_cast<int>(Args.size()), Argv.data());
    delete VrnDspGlblConfig;
    VrnDspGlblConfig = new VrnDspConfigClass(Name.c_str(), static_cast<int>(Args.size()), Argv.data());
    if (VrnDspGlblConfig->EndProgram) {
        Cfg->ExitCode = VrnDspGlblConfig->ExitCode;
        return;
    }
    VrnDspApplyConfigToKernel(VrnDspGlblConfig->Settings);

    // S refers into the global object, while the record's strings are copies that outlast its
    // replacement.
    const VrnDspSettingsStruct &S = VrnDspGlblConfig->Settings;
    Cfg->AppName = S.Main.AppName;
    Cfg->AppObjectsDir = S.Main.AppObjectsDir;
    Cfg->AppHelpDir = S.Main.AppHelpDir;
    Cfg->TarvexTestingPath = S.Main.TarvexTestingPath;
    Cfg->GUIFontName = S.Main.GUIFontName;
    Cfg->AppToolBarsDir = S.Main.AppToolBarsDir;
    Cfg->AppExtensionsDir = S.Main.AppExtensionsDir;
    Cfg->AppAuxiliaryDir = S.Main.AppAuxiliaryDir;
    Cfg->AppShadersDir = S.Main.AppShadersDir;
    Cfg->SingleActionType = S.Main.SingleActionType;
    Cfg->HierarchyActive = S.Main.HierarchyActive != 0;
    Cfg->InputWinHeight = S.Main.InputWinHeight;
    Cfg->OutputWinHeight = S.Main.OutputWinHeight;
    Cfg->TabWinWidth = S.Main.TabWinWidth;
    Cfg->UseOpenGL32 = S.Main.UseOpenGL32 != 0;
    Cfg->SplashScreen = S.Main.SplashScreen != 0;
    Cfg->VrnInterpTarvexStartFile = S.Main.VrnInterpTarvexStartFile;

    Cfg->AppWidth = S.Gui.AppWidth;
    Cfg->AppHeight = S.Gui.AppHeight;
    Cfg->AppPositionX = S.Gui.AppPositionX;
    Cfg->AppPositionY = S.Gui.AppPositionY;
    Cfg->GUIFontPointSize = S.Gui.GUIFontPointSize;
    Cfg->OglSetup = S.Gui.OglSetup;
    Cfg->ConfigPanel = S.Gui.ConfigPanel;
    Cfg->GridShadowPanel = S.Gui.GridShadowPanel;
    Cfg->AxesPanel = S.Gui.AxesPanel;
    Cfg->MouseSensePanel = S.Gui.MouseSensePanel;
    Cfg->OpenGLWinPanels = S.Gui.OpenGLWinPanels;
    Cfg->CameraPropertiesOgl = S.Gui.CameraPropertiesOgl;
    Cfg->OpenGLObjDefValPanel = S.Gui.OpenGLObjDefValPanel;
    Cfg->WindowsManagerSetup = S.Gui.WindowsManagerSetup;
    Cfg->OglManagerSetup = S.Gui.OglManagerSetup;

    // A std::string must not be assigned a null pointer, so a missing path becomes "".
    Cfg->MainCfgPath = VrnDspGlblConfig->MainCfgPath ? VrnDspGlblConfig->MainCfgPath : "";
    Cfg->GuiCfgPath = VrnDspGlblConfig->GuiCfgPath ? VrnDspGlblConfig->GuiCfgPath : "";

    Cfg->ConsoleEcho = S.CmdLine.ConsoleEcho != 0;
    Cfg->Testing = S.CmdLine.Testing != 0;
    Cfg->RunScriptFiles = S.CmdLine.RunScriptFiles != 0;
    Cfg->SingleActionName = S.CmdLine.SingleActionName;
    // The early return above skips this call.
    TarvexLogSetConsoleEcho(Cfg->ConsoleEcho);
}
