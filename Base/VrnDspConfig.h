/*****************************************************************************
* The program's configuration: the main configuration (56 keys), the GUI     *
* configuration (18 keys) and the command line.                              *
*                                                                            *
* Building a VrnDspConfigClass reads both files through the kernel's reader  *
* and parses the command line into a settings record (the global one by      *
* default, which the rest of the program reads). The build depends only on   *
* its arguments, the files and the environment lookup it is given; it logs   *
* its messages through the log and reports, instead of exiting, when the     *
* program must end (EndProgram, ExitCode) so start-up decides. It needs no   *
* toolkit application.                                                       *
*****************************************************************************/
#ifndef VRN_DSP_CONFIG_H
#define VRN_DSP_CONFIG_H

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "VrnDspBindings.h"
#include "vorn/gm_anim.h"

/* The main configuration, in key-table order. String lists are empty when  */
/* their key is absent.                                                      */
struct VrnDspMainCfgStruct {
    std::string AppName = "Tarvex";
    std::string AppObjectsDir = "TarvexData/Objects";
    std::string AppHelpDir = "TarvexData/Temp";
    std::string TarvexTestingPath;
    std::string TarvexWINGuiCfg;
    std::string TarvexUNXGuiCfg;
    std::string GUIFontName;
    std::string AppToolBarsDir = "TarvexData/ToolBars";
    std::string AppExtensionsDir = "TarvexData/Extensions";
    std::string AppAuxiliaryDir = "TarvexData/Auxiliary";
    std::string AppShadersDir = "TarvexData/Shaders";
    std::string SingleActionType;
    int ToolBarActive = 0;
    int HierarchyActive = 1;
    int HistoryActive = 1;
    int InputWinHeight = 0;
    int OutputWinHeight = 0;
    int TabWinWidth = 230;
    int UseDisplayList = 1;
    int UseOpenGL32 = 1;
    int SplashScreen = 1;
    int AutoHighlight = 1;
    std::vector<std::string> KeyMouseBinding;
    std::vector<std::string> GestureBinding;
    std::vector<std::string> MenuBinding;
    std::vector<std::string> ToolBarsBinding;
    std::vector<std::string> IconBinding;
    std::vector<std::string> CurveConstructors;
    std::vector<std::string> SurfaceConstructors;
    int DrawSolid = 0;
    int DrawBackFace = 1;
    int DrawInternalEdges = 0; /* Start-up gives it the kernel's IGGlblDrawInternal. */
    int DrawKnotLines = 0; /* and IGGlblDrawSurfaceKnotLns, both ways.          */
    int DrawVerticesNormals = 0;
    int DrawPlanesNormals = 0;
    int Draw4PerFlat = 1;
    int DrawSurfaceMesh = 0;
    int DrawSurfacePoly = 0;
    int DrawSurfaceWire = 1;
    int DrawSurfaceSktc = 0;
    int FlipNormalsOrientation = 0;
    int DepthCue = 0;
    int NumberOfIsolinesU = 10;
    int NumberOfIsolinesV = 10;
    int NumberOfIsolinesW = 10;
    int LineWidth = 1;
    int ShadingModel = 3;
    double NormalLength = 0.1;
    double ClippingPlanesMinZ = -10.0;
    double ClippingPlanesMaxZ = 10.0;
    double PolylineFineness = 0.001;
    double PolylineZOffset = 0.005;
    double PolygonFineness = 0.005;
    double PointWidth = 0.05;
    std::string VrnInterpTarvexStartFile = "Tarvex/Tarvexinit.vrn";
    std::string TarvexTestScriptsFile = "Tarvex/Scripts/test.vrn";
};

/* The GUI configuration, in key-table order. */
struct VrnDspGuiCfgStruct {
    int AppWidth = 1200;
    int AppHeight = 950;
    int AppPositionX = 0;
    int AppPositionY = 0;
    int GUIFontPointSize = 0;
    int OglSetup = 1;
    std::string WindowsManagerSetup;
    std::string OglManagerSetup;
    std::string ToolBarsPositions;
    std::string GridShadowPanel;
    std::string AxesPanel;
    std::string ConfigPanel;
    std::vector<std::string> CameraPropertiesOgl;
    std::string MouseSensePanel;
    std::vector<std::string> OpenGLWinPanels;
    std::string OpenGLObjDefValPanel;
    std::string AnimationPanel;
    std::vector<std::string> RcntLoadedFiles; /* Filled only while read or saved. */
};

/* Settings of the command line that other parts read. */
struct VrnDspCmdLineStruct {
    int ConsoleEcho = 0; /* -m */
    int Testing = 0; /* -t */
    int RunScriptFiles = 0; /* -Q */
    std::string SingleActionName; /* -Y */
    int ServerFlag = 1; /* -s: off asks for the display server. */
    int ServerEcho = 0; /* -D */
    int IsolinesGiven = 0; /* -I: the isoline counts go to the kernel too. */
    int AntiAlias = 0; /* -a: always on after parsing. */
    int BgColor[3] = {30, 50, 115}; /* -b "R,B,G": window property "BgClr". */
    double RelLowresFineness = 1.0; /* -E: the kernel's IGGlblRelLowresFineNess. */
    int NormalLenThousandths = 200; /* -L: NormalLength is this / 1000. */
    int PickObjTypeGiven = 0; /* -O */
    int PickObjType = 0;
    int DrawSurfaceBndry = 0; /* -W bit 2: object property "DrwBndry". */
    int DrawSurfaceSilh = 0; /* -W bit 4: object property "DrwSilh". */
    std::string AnimStepCmd; /* -x: the kernel animation's step command. */
    std::vector<std::string> Files; /* Plain arguments (start-up scans argv itself). */
};

/* Fixed corner colours of the gradient background: the defaults of the     */
/* window properties "TopRightBgClr", "BotLeftBgClr" and "BotRightBgClr".    */
extern const int VrnDspBgClrTopRight[3];
extern const int VrnDspBgClrBotLeft[3];
extern const int VrnDspBgClrBotRight[3];

struct VrnDspSettingsStruct {
    VrnDspMainCfgStruct Main;
    VrnDspGuiCfgStruct Gui;
    VrnDspCmdLineStruct CmdLine;
};

/* The settings the program runs with. */
extern VrnDspSettingsStruct VrnDspGlblSettings;

/* One key of a configuration table: its name, its kernel type (1 boolean,   */
/* 2 integer, 3 real, 4 string, 5 string list) and the setting it fills.     */
struct VrnDspCfgKeyStruct {
    const char *Name;
    int Type;
    std::variant<int *, double *, std::string *, std::vector<std::string> *> Setting;
};

std::vector<VrnDspCfgKeyStruct> VrnDspMainCfgKeys(VrnDspMainCfgStruct &Cfg); /* 56 */
std::vector<VrnDspCfgKeyStruct> VrnDspGuiCfgKeys(VrnDspGuiCfgStruct &Cfg); /* 18 */

/* Reads a file into the keys' settings through the kernel's reader; the     */
/* path read, or "" when none was.                                            */
std::string VrnDspReadCfgKeys(const char *Name, const std::vector<VrnDspCfgKeyStruct> &Keys);
/* Writes the keys through the kernel's writer; an empty list is left out.   */
bool VrnDspSaveCfgKeys(const char *Path, const std::vector<VrnDspCfgKeyStruct> &Keys);

/* The option string of the command line and its usage text.                */
extern const char VrnDspOptionString[];
std::string VrnDspUsageText();
/* " version X.Y.Z, <build date>", printed after the application name.       */
std::string VrnDspVersionText();

/* The environment: a variable's value, or NULL when unset.                  */
using VrnDspGetEnvFuncType = std::function<const char *(const char *Name)>;
const char *VrnDspProcessGetEnv(const char *Name);

/* The GUI configuration file's path: the directory TarvexUNXGuiCfg when     */
/* set, else TarvexWINGuiCfg; its first word USERPROFILE (else USERNAME) is  */
/* replaced by that variable, or by HOME (USER) when it is unset; '\\' reads */
/* as '/'. An empty directory is the main configuration's own directory      */
/* (MainCfgPath's, else the program's); a relative one is taken from there.  */
std::string VrnDspGuiCfgPath(const VrnDspMainCfgStruct &Main, const char *MainCfgPath,
                             const VrnDspGetEnvFuncType &GetEnv);

struct VrnDspWidgetNodeStruct;

#define VRN_DSP_NUM_RECENT_FILES 5
#define VRN_DSP_NUM_KEY_CODES 173
#define VRN_DSP_NUM_BINDING_COLUMNS 256
#define VRN_DSP_NUM_GESTURES 1000

struct VrnDspGestureBindingStruct {
    std::wstring Name; /* Empty in a free entry. */
    int ActionId = -1;
};

class VrnDspConfigClass {
public:
    /* The menu tree (owned), NULL until built or when nothing was built. */
    VrnDspWidgetNodeStruct *MenuEntryTree;
    int LastActionId;
    char *MainCfgPath; /* Heap text, NULL when not loaded. */
    char *GuiCfgPath;
    char *RcntFiles[VRN_DSP_NUM_RECENT_FILES + 1]; /* Most recent first, then NULL. */
    int KeyMouseBinding[VRN_DSP_NUM_KEY_CODES][VRN_DSP_NUM_BINDING_COLUMNS]; /* -1: none. */
    VrnDspGestureBindingStruct Gestures[VRN_DSP_NUM_GESTURES];

    /* CfgName: the main configuration's name (an argument containing ".cfg" */
    /* or the program's base name), or NULL/"" to keep the defaults. Argv    */
    /* holds Argc arguments, program first. Settings receives the result.    */
    VrnDspConfigClass(const char *CfgName, int Argc, char **Argv, VrnDspSettingsStruct &Settings = VrnDspGlblSettings,
                      VrnDspGetEnvFuncType GetEnv = VrnDspProcessGetEnv);
    virtual ~VrnDspConfigClass();
    VrnDspConfigClass(const VrnDspConfigClass &) = delete;
    VrnDspConfigClass &operator=(const VrnDspConfigClass &) = delete;

    void SaveGuiConfig();
    bool AddRecentFile(const char *FileName);
    bool RemoveRecentFile(const char *FileName);
    int LookupName(const std::wstring &GestureName) const;
    /* The column of a window type under the modifiers.                     */
    static int ModifierIndex(int WindowType, bool Shift, bool Control, bool Alt, bool Tab);
    /* The action bound to Key (a row) in that window under the modifiers,  */
    /* negative when none; with FoldCase an unbound upper-case letter       */
    /* answers with its lower-case letter's cell.                           */
    int GetBoundAction(int Key, int WindowType, bool Shift, bool Control, bool Alt, bool Tab, bool FoldCase) const;
    /* The triples the table was filled from (the built-in defaults when   */
    /* the configuration has none), for the shortcuts menus show.          */
    std::vector<VrnDspKeyBindingTripleStruct> KeyBindingTriples;
    void ParseCommandLine(int Argc, char **Argv);

    /* Set when the command line ends the program (errors, -z, -A range,     */
    /* failed server connection), with the exit code to end it with.        */
    bool EndProgram = false;
    int ExitCode = 0;
    /* Called after the recent files changed (the main window refills its   */
    /* recent-files control).                                                */
    std::function<void()> OnRecentFilesChanged;
    /* Builds the menu tree from MenuBinding when it is given (triples of  */
    /* entry path, action name and options); a length that is no multiple  */
    /* of 3 is logged and builds nothing. Defined with the actions, whose   */
    /* names the entries use.                                               */
    void ParseMenuBindings();

    VrnDspSettingsStruct &Settings;

private:
    void End(int Code);
    VrnDspGetEnvFuncType GetEnv;
};

/* The main configuration's name from the command line: the last argument */
/* after Argv[0] that contains ".cfg", else the program's base name (the  */
/* text after the last '/' of Argv[0], or after its last '\\' when it has   */
/* no '/'); "" when there is neither, which builds a configuration of the   */
/* defaults.                                                                 */
std::string VrnDspConfigNameFromArgs(int Argc, char **Argv);

/* Hands the settings that belong to the kernel over to it: the draw        */
/* switches of internal edges and knot lines, the isoline counts (when -I    */
/* gave them), no clipping at poles, no coplanar merging of surface          */
/* polygons, the animation record reset with -x's step command, B-spline    */
/* multiplication method 2, the data number format "%-16.14lg", object      */
/* flattening off, coplanar polygons handled by the Booleans, closed        */
/* polygon lists and -E's low-resolution fineness. Start-up calls it once   */
/* the configuration is built.                                               */
void VrnDspApplyConfigToKernel(const VrnDspSettingsStruct &Settings);
/* The program's kernel animation record (start-up resets it). */
extern GMAnimationStruct VrnDspGlblKernelAnimation;

/* The global configuration, built at start-up. */
extern VrnDspConfigClass *VrnDspGlblConfig;
/* Its main settings, or the built-in ones before it exists.                */
const VrnDspMainCfgStruct &VrnDspMainCfg();

/* The string id of the curve or surface constructor whose display name     */
/* equals Name (case-insensitively, leading blanks of Name skipped), or NULL. */
const char *VrnDspConfigFindPairValue(const char *Name);

#endif /* VRN_DSP_CONFIG_H */
