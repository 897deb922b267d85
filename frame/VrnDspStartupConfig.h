/*****************************************************************************
* What start-up and the main window take from the configuration and the      *
* command line, gathered in one record.                                      *
*                                                                            *
* VrnDspLoadStartupConfig builds the global configuration object (both      *
* files and the command line) and copies what start-up and the main window   *
* use. It never exits: ExitCode >= 0 tells the caller to end with that code. *
*****************************************************************************/
#ifndef VRN_DSP_STARTUP_CONFIG_H
#define VRN_DSP_STARTUP_CONFIG_H

#include <string>
#include <vector>

struct VrnDspStartupConfigStruct {
    /* Main configuration keys. */
    std::string AppName = "Tarvex";
    std::string AppObjectsDir = "TarvexData/Objects";
    std::string AppHelpDir = "TarvexData/Temp";
    std::string TarvexTestingPath;
    std::string GUIFontName;
    std::string AppToolBarsDir = "TarvexData/ToolBars";
    std::string AppExtensionsDir = "TarvexData/Extensions";
    std::string AppAuxiliaryDir = "TarvexData/Auxiliary";
    std::string AppShadersDir = "TarvexData/Shaders";
    std::string SingleActionType;
    bool HierarchyActive = true;
    int InputWinHeight = 0;
    int OutputWinHeight = 0;
    int TabWinWidth = 230;
    bool UseOpenGL32 = true;
    bool SplashScreen = true;
    std::string VrnInterpTarvexStartFile = "Tarvex/Tarvexinit.vrn";

    /* GUI configuration keys. */
    int AppWidth = 1200;
    int AppHeight = 950;
    int AppPositionX = 0;
    int AppPositionY = 0;
    int GUIFontPointSize = 0;
    int OglSetup = 1;
    std::string ConfigPanel, GridShadowPanel, AxesPanel, MouseSensePanel;
    /* The views' stored set-up: hex property images and camera records   */
    /* per view, the default object properties and the two layouts.        */
    std::vector<std::string> OpenGLWinPanels, CameraPropertiesOgl;
    std::string OpenGLObjDefValPanel, WindowsManagerSetup, OglManagerSetup;

    /* Where the two files were loaded from ("" when not loaded). */
    std::string MainCfgPath, GuiCfgPath;

    /* Command-line settings start-up acts on. */
    bool ConsoleEcho = false; /* m */
    bool Testing = false; /* t */
    bool RunScriptFiles = false; /* Q */
    std::string SingleActionName; /* Y */

    int ExitCode = -1; /* >= 0: end start-up with this code */
};

/* Args are the argument copies (argument 0 included). Messages go to the   */
/* log as the configuration gives them.                                     */
void VrnDspLoadStartupConfig(const std::vector<std::string> &Args, VrnDspStartupConfigStruct *Cfg);

#endif /* VRN_DSP_STARTUP_CONFIG_H */
