/* Building the configuration object, the GUI-configuration path, its
 * saving, the recent files and the lookups over configured pairs. */
#include <cstdlib>
#include <cstring>
#include <string>

#include <limits.h>
#include <strings.h>
#include <unistd.h>

#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspPaths.h"
#include "VrnDspWidgetNodes.h"
#include "vorn/vrn_base.h"

#ifndef TARVEX_VERSION
#define TARVEX_VERSION "1.0.77"
#endif

VrnDspConfigClass *VrnDspGlblConfig = nullptr;

const char *VrnDspProcessGetEnv(const char *Name)
{
    return std::getenv(Name);
}

std::string VrnDspVersionText()
{
    // __DATE__ is the day this source was compiled, so rebuilding other sources does not change
    // it.
    return " version " TARVEX_VERSION ", " __DATE__;
}

namespace {

std::string ProgramDir()
{
    char Buf[PATH_MAX + 1];
    ssize_t n = readlink("/proc/self/exe", Buf, PATH_MAX);
    if (n <= 0)
        return ".";
    // readlink writes no terminator, so the length comes from n.
    std::string Exe(Buf, static_cast<std::size_t>(n));
    return Exe.substr(0, Exe.rfind('/'));
}

/* Replaces the first Word of Dir by the value of Var, or of Fallback when
 * Var is unset; false when neither is set or Word is absent. */
bool SpliceWord(std::string &Dir, const char *Word, const char *Var, const char *Fallback,
                const VrnDspGetEnvFuncType &GetEnv)
{
    std::size_t At = Dir.find(Word);
    if (At == std::string::npos)
        return false;
    const char *Value = GetEnv(Var);
    // A variable set to an empty value counts as set, and the word is then replaced by nothing.
    if (Value == nullptr)
        Value = GetEnv(Fallback);
    if (Value == nullptr)
        return false;
    Dir.replace(At, std::strlen(Word), Value);
    return true;
}

/* Stored paths may carry '\\' separators; here they read as '/'. */
void UseSlashes(VrnDspMainCfgStruct &m)
{
    // The two GUI-configuration directories are not listed, as VrnDspGuiCfgPath converts its own
    // copy.
    for (std::string *Path :
         {&m.AppObjectsDir, &m.AppHelpDir, &m.TarvexTestingPath, &m.AppToolBarsDir, &m.AppExtensionsDir,
          &m.AppAuxiliaryDir, &m.AppShadersDir, &m.VrnInterpTarvexStartFile, &m.TarvexTestScriptsFile})
        for (char &c : *Path)
            if (c == '\\')
                c = '/';
}

void SetHeapText(char *&Dest, const std::string &Text)
{
    // Dest must be null or heap text from VornStrdup. An empty text is stored as null, which in
    // the two path members means not loaded.
    VornFree(Dest);
    Dest = Text.empty() ? nullptr : VornStrdup(Text.c_str());
}

} // namespace

// With TarvexUNXGuiCfg empty, TarvexWINGuiCfg "USERPROFILE\cfg", USERPROFILE unset and HOME
// "/home/u", the result is "/home/u/cfg/TarvexGui.cfg".
std::string VrnDspGuiCfgPath(const VrnDspMainCfgStruct &Main, const char *MainCfgPath,
                             const VrnDspGetEnvFuncType &GetEnv)
{
    std::string Dir = !Main.TarvexUNXGuiCfg.empty() ? Main.TarvexUNXGuiCfg : Main.TarvexWINGuiCfg;
    if (!SpliceWord(Dir, "USERPROFILE", "USERPROFILE", "HOME", GetEnv))
        SpliceWord(Dir, "USERNAME", "USERNAME", "USER", GetEnv);
    // Done after the splice, so separators in the variable's value are converted too.
    for (char &c : Dir)
        if (c == '\\')
            c = '/';
    if (Dir.empty() || Dir[0] != '/') {
        // Main file "/etc/t/Tarvex.cfg" and Dir "gui" give "/etc/t/gui". A main path without '/'
        // has no directory to offer, so the program's own is used.
        std::string Base = MainCfgPath != nullptr && std::strchr(MainCfgPath, '/') != nullptr
                               ? std::string(MainCfgPath, std::strrchr(MainCfgPath, '/'))
                               : ProgramDir();
        Dir = Dir.empty() ? Base : Base + "/" + Dir;
    }
    // A lone "/" stays here and becomes empty in the return, which avoids a double slash.
    while (Dir.size() > 1 && Dir.back() == '/')
        Dir.pop_back();
    return (Dir == "/" ? "" : Dir) + "/TarvexGui.cfg";
}

std::string VrnDspConfigNameFromArgs(int Argc, char **Argv)
{
    std::string Name;
    // There is no break, so the last match wins.
    for (int i = 1; i < Argc; i++)
        if (Argv[i] != nullptr && VrnDspFileExtension(Argv[i], false) == "cfg")
            Name = Argv[i];
    if (!Name.empty() || Argc < 1 || Argv[0] == nullptr)
        return Name;
    std::string Prg = Argv[0];
    std::size_t Cut = Prg.rfind('/');
    if (Cut == std::string::npos)
        Cut = Prg.rfind('\\');
    return Cut == std::string::npos ? Prg : Prg.substr(Cut + 1);
}

// Order matters: the main file supplies the directory of the GUI file, and the command line is
// parsed after both have been read. Settings is kept by reference and must outlive this object.
VrnDspConfigClass::VrnDspConfigClass(const char *CfgName, int Argc, char **Argv, VrnDspSettingsStruct &Settings,
                                     VrnDspGetEnvFuncType GetEnv)
    : MenuEntryTree(nullptr), LastActionId(-1), MainCfgPath(nullptr), GuiCfgPath(nullptr), RcntFiles{},
      Settings(Settings), GetEnv(std::move(GetEnv))
{
    // 0 would read as a bound action, since GetBoundAction takes negative values as unbound.
    for (auto &Row : KeyMouseBinding)
        for (int &Cell : Row)
            Cell = -1;

    if (CfgName != nullptr && CfgName[0] != '\0') {
        std::string Path = VrnDspReadCfgKeys(CfgName, VrnDspMainCfgKeys(Settings.Main));
        if (Path.empty())
            TarvexLogErrPrintf("Configuration: Failed to load \"Tarvex.cfg\" for \"%s\".\n", CfgName);
        // A failed read leaves MainCfgPath null, so a relative GUI directory is then taken from
        // the program's directory.
        SetHeapText(MainCfgPath, Path);
        UseSlashes(Settings.Main);
    }

    // this-> is needed: the parameter of the same name was moved from in the initialiser list.
    std::string GuiPath = VrnDspGuiCfgPath(Settings.Main, MainCfgPath, this->GetEnv);
    std::string Loaded = VrnDspReadCfgKeys(GuiPath.c_str(), VrnDspGuiCfgKeys(Settings.Gui));
    if (Loaded.empty())
        TarvexLogErrPrintf("Configuration: Failed to load \"TarvexGui.cfg\" from \"%s\".\n"
                           "Make sure directory exists.\n",
                           GuiPath.c_str());
    SetHeapText(GuiCfgPath, Loaded);

    ParseCommandLine(Argc, Argv);

    // The names go from the settings into heap copies. From the sixth on they are dropped, and the
    // zeroed slots left over end the list.
    std::vector<std::string> &Recent = Settings.Gui.RcntLoadedFiles;
    for (std::size_t i = 0; i < Recent.size() && i < VRN_DSP_NUM_RECENT_FILES; i++)
        RcntFiles[i] = VornStrdup(Recent[i].c_str());
    Recent.clear();
}

VrnDspConfigClass::~VrnDspConfigClass()
{
    for (char *f : RcntFiles)
        VornFree(f);
    VornFree(MainCfgPath);
    VornFree(GuiCfgPath);
    VrnDspWidgetNodeFree(MenuEntryTree);
    if (VrnDspGlblConfig == this)
        VrnDspGlblConfig = nullptr;
}

// Just records the request; it does not exit, so the calling code runs on after it.
void VrnDspConfigClass::End(int Code)
{
    EndProgram = true;
    ExitCode = Code;
}

void VrnDspConfigClass::SaveGuiConfig()
{
    // The key table writes from Settings, so the names are lent to it for the save and cleared
    // again whether or not it succeeds.
    std::vector<std::string> &Recent = Settings.Gui.RcntLoadedFiles;
    Recent.clear();
    for (int i = 0; i < VRN_DSP_NUM_RECENT_FILES && RcntFiles[i] != nullptr; i++)
        Recent.push_back(RcntFiles[i]);
    // Worked out anew rather than taken from GuiCfgPath, which is null when the file did not load.
    std::string Path = VrnDspGuiCfgPath(Settings.Main, MainCfgPath, GetEnv);
    if (VrnDspSaveCfgKeys(Path.c_str(), VrnDspGuiCfgKeys(Settings.Gui)))
        TarvexLogInfoPrintf("Configuration: saved \"TarvexGui.cfg\" to \"%s\".\n", Path.c_str());
    else
        TarvexLogErrPrintf("Configuration: failed to save \"TarvexGui.cfg\" to \"%s\".\n"
                           "Make sure directory exists.\n",
                           Path.c_str());
    Recent.clear();
}

bool VrnDspConfigClass::AddRecentFile(const char *FileName)
{
    if (FileName == nullptr)
        return false;
    // A name already listed keeps its place and causes no callback.
    for (int i = 0; i < VRN_DSP_NUM_RECENT_FILES && RcntFiles[i] != nullptr; i++)
        if (std::strcmp(RcntFiles[i], FileName) == 0)
            return false;
    // For a b c d e and a new f, e is freed, the rest shift from the end so that none is
    // overwritten before it is copied, and the list reads f a b c d.
    VornFree(RcntFiles[VRN_DSP_NUM_RECENT_FILES - 1]);
    for (int i = VRN_DSP_NUM_RECENT_FILES - 1; i > 0; i--)
        RcntFiles[i] = RcntFiles[i - 1];
    RcntFiles[0] = VornStrdup(FileName);
    if (OnRecentFilesChanged)
        OnRecentFilesChanged();
    return true;
}

bool VrnDspConfigClass::RemoveRecentFile(const char *FileName)
{
    if (FileName == nullptr)
        return false;
    for (int i = 0; i < VRN_DSP_NUM_RECENT_FILES && RcntFiles[i] != nullptr; i++) {
        if (std::strcmp(RcntFiles[i], FileName) != 0)
            continue;
        VornFree(RcntFiles[i]);
        // The last step copies the null sixth slot into the fifth, so the list closes up and keeps
        // its end mark: a b c without b becomes a c.
        for (int j = i; j < VRN_DSP_NUM_RECENT_FILES; j++)
            RcntFiles[j] = RcntFiles[j + 1];
        if (OnRecentFilesChanged)
            OnRecentFilesChanged();
        return true;
    }
    return false;
}

int VrnDspConfigClass::LookupName(const std::wstring &GestureName) const
{
    for (const VrnDspGestureBindingStruct &g : Gestures) {
        // The first free entry ends the search, so gestures must be stored without gaps.
        if (g.Name.empty())
            break;
        if (g.Name == GestureName)
            return g.ActionId;
    }
    return -1;
}

const VrnDspMainCfgStruct &VrnDspMainCfg()
{
    return VrnDspGlblConfig != nullptr ? VrnDspGlblConfig->Settings.Main : VrnDspGlblSettings.Main;
}

const char *VrnDspConfigFindPairValue(const char *Name)
{
    if (Name == nullptr)
        return nullptr;
    while (*Name == ' ' || *Name == '\t' || *Name == '\n' || *Name == '\r')
        Name++;
    const VrnDspMainCfgStruct &Main = VrnDspMainCfg();
    // Each list holds an id followed by its display name. Curves are searched first, so they win
    // when both lists have the name; a last item without a partner is skipped. The result points
    // into the configuration's own string.
    for (const std::vector<std::string> *Pairs : {&Main.CurveConstructors, &Main.SurfaceConstructors})
        for (std::size_t i = 0; i + 1 < Pairs->size(); i += 2)
            if (strcasecmp((*Pairs)[i + 1].c_str(), Name) == 0)
                return (*Pairs)[i].c_str();
    return nullptr;
}
