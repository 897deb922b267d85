/* Registry of the plug-ins' function groups. */
#include "VrnMdlr.h"
#include "VrnMdlrParamVars.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <wx/defs.h>

#include "VrnDspBsLog.h"
#include "VrnDspPlatform.h"

namespace {

// One registered group. Funcs points at the plug-in's own array, not a copy, so the library has to
// stay loaded while the entry exists. Defaults stays NULL until BuildFuncDefaults reaches the
// group.
struct ModuleEntry {
    VrnMdlrFuncTableStruct *Funcs;
    VrnMdlrModuleStruct Module;
    VrnMdlrFuncDefaultsStruct *Defaults;
};

struct RegistryState {
    bool Initialised = false;
    // Runs on across groups, so an id is unique over the whole registry until InitRegistry resets
    // it.
    int NextFuncId = VRN_MDLR_FIRST_FUNC_ID;
    std::vector<ModuleEntry> Modules;
};

// The state is built on the first call, so it does not depend on the order in which static objects
// of the program are set up.
RegistryState &Registry()
{
    static RegistryState State;
    return State;
}

/* Option and check-list texts are copied too: decoding rewrites them, and */
/* the plug-in's own may be read-only literals.                            */
bool IsCopiedTextType(VrnMdlrExprType T)
{
    // The first four types are compared with the full low 32 bits, the option and check-list types
    // with the reduced type word.
    unsigned int Low = (unsigned int)(T & 0xFFFFFFFFu);
    unsigned int Word = VrnMdlrTypeWord(T);
    return Low == VRN_MDLR_TEXT || Low == VRN_MDLR_FILE || Low == VRN_MDLR_DIRECTORY || Low == VRN_MDLR_FONT ||
           Word == VRN_MDLR_CHOICE || Word == VRN_MDLR_HIERARCHY_TOOLBAR || Word == VRN_MDLR_CHECK_LIST;
}

/* An object parameter's default holder as the host's own: decoding and    */
/* fetching replace its name, and the plug-in's may be a literal.           */
VrnMdlrObjNameStruct *CopyNameHolder(const VrnMdlrObjNameStruct *Given)
{
    // Only the name is duplicated; Obj still points to the object the plug-in gave.
    auto *H = (VrnMdlrObjNameStruct *)std::calloc(1, sizeof(VrnMdlrObjNameStruct));
    H->Name = Given->Name != nullptr ? strdup(Given->Name) : nullptr;
    H->Obj = Given->Obj;
    return H;
}

/* The integer after the first ':' of an option list (0 without one).       */
int OptionIndex(const char *Options)
{
    // For example ":2:Low:Mid:High" gives 2, as atoi stops at the next colon. A colon without
    // digits after it gives 0.
    const char *Colon = Options == nullptr ? nullptr : std::strchr(Options, ':');
    return Colon == nullptr ? 0 : std::atoi(Colon + 1);
}

} // namespace

int VrnMdlrClass::IntermediateRefresh = 1;

// Forgets the groups and restarts the ids, so ids and module pointers obtained earlier must not be
// used afterwards.
void VrnMdlrClass::InitRegistry()
{
    RegistryState &R = Registry();
    R.Modules.clear();
    // GetModule and FindModuleByName return pointers into this vector. The reserve keeps them in
    // place up to 100 groups; one more may move the entries.
    R.Modules.reserve(100);
    R.NextFuncId = VRN_MDLR_FIRST_FUNC_ID;
    R.Initialised = true;
}

// Takes over a plug-in's table by writing into it: each record gets its id, and text and object
// defaults are replaced by heap copies. The table must therefore be writable and outlive the
// registry entry. On a false return the table is untouched and nothing is added.
bool VrnMdlrClass::Register(VrnMdlrFuncTableStruct *FuncTable, int NumFuncs, const char *GroupTitle,
                            const char **GroupIcon, int ApiVersion)
{
    if (ApiVersion != VRN_MDLR_DLL_API_VERSION) {
        std::string Text = std::string("Older Tarvex Dll extension named\n") +
                           (GroupTitle != nullptr ? GroupTitle : "") + "\nwas detected.  Really load it?";
        // Any difference in version asks the user, and only OK lets the registration go on.
        if (VrnDspMessageBox(Text.c_str(), "Confirm", wxOK | wxCANCEL) != wxOK)
            return false;
    }
    if (FuncTable == nullptr || NumFuncs < 0) {
        TarvexLogErrPrintf("\tFailed to register \"%s\": no function records.\n",
                           GroupTitle != nullptr ? GroupTitle : "");
        return false;
    }

    RegistryState &R = Registry();
    // Lets a plug-in register before anyone has called InitRegistry; a later explicit call would
    // drop that group again.
    if (!R.Initialised)
        InitRegistry();

    for (int i = 0; i < NumFuncs; i++) {
        VrnMdlrFuncTableStruct &F = FuncTable[i];
        // Ids follow table order: after a first group of 2, a group of 3 gets
        // VRN_MDLR_FIRST_FUNC_ID + 2 to + 4.
        F.FuncId = R.NextFuncId++;
        // The clamp only bounds this loop. The record keeps the NumParams it came with, which is
        // why other loops over parameters test VRN_MDLR_MAX_PARAMS themselves.
        int NumParams = F.NumParams < 0 ? 0 : F.NumParams > VRN_MDLR_MAX_PARAMS ? VRN_MDLR_MAX_PARAMS : F.NumParams;
        for (int p = 0; p < NumParams; p++) {
            if (F.Defaults[p] == nullptr)
                continue;
            // The type decides what the untyped default points to: char text, wchar_t text or a
            // name holder. Other kinds, such as numbers, keep the plug-in's own pointer.
            if (IsCopiedTextType(F.ParamTypes[p]))
                F.Defaults[p] = strdup((const char *)F.Defaults[p]);
            else if (VrnMdlrTypeWord(F.ParamTypes[p]) == VRN_MDLR_WIDE_TEXT)
                F.Defaults[p] = VrnMdlrWideDup((const wchar_t *)F.Defaults[p]);
            else if (VrnMdlrIsObjectType(VrnMdlrTypeWord(F.ParamTypes[p])))
                F.Defaults[p] = CopyNameHolder((const VrnMdlrObjNameStruct *)F.Defaults[p]);
        }
    }

    ModuleEntry Entry;
    Entry.Funcs = FuncTable;
    // The title is copied, while the icon and the function table stay the plug-in's memory.
    Entry.Module.Title = GroupTitle != nullptr ? strdup(GroupTitle) : nullptr;
    Entry.Module.NumFuncs = NumFuncs;
    Entry.Module.Icon = GroupIcon;
    Entry.Defaults = nullptr;
    R.Modules.push_back(Entry);

    TarvexLogInfoPrintf("\tRegistered \"%s\".\n", GroupTitle != nullptr ? GroupTitle : "");
    return true;
}

// The result points into the plug-in's table, so changes made through it are seen by every later
// lookup.
VrnMdlrFuncTableStruct *VrnMdlrClass::FindFuncById(int FuncId)
{
    for (ModuleEntry &M : Registry().Modules)
        for (int i = 0; i < M.Module.NumFuncs; i++)
            if (M.Funcs[i].FuncId == FuncId)
                return &M.Funcs[i];
    return nullptr;
}

// Case matters, and with duplicate ids the group registered first wins; CheckDuplicateFuncs
// reports the others.
VrnMdlrFuncTableStruct *VrnMdlrClass::FindFuncByStrId(const char *StrId)
{
    if (StrId == nullptr)
        return nullptr;
    for (ModuleEntry &M : Registry().Modules)
        for (int i = 0; i < M.Module.NumFuncs; i++)
            if (M.Funcs[i].StrId != nullptr && std::strcmp(M.Funcs[i].StrId, StrId) == 0)
                return &M.Funcs[i];
    return nullptr;
}

VrnMdlrModuleStruct *VrnMdlrClass::FindModuleByName(const char *Title)
{
    if (Title == nullptr)
        return nullptr;
    for (ModuleEntry &M : Registry().Modules)
        if (M.Module.Title != nullptr && std::strcmp(M.Module.Title, Title) == 0)
            return &M.Module;
    return nullptr;
}

int VrnMdlrClass::GetNumFuncs()
{
    int n = 0;
    for (const ModuleEntry &M : Registry().Modules)
        n += M.Module.NumFuncs;
    return n;
}

// Also NULL for a known function whose group was registered after the last BuildFuncDefaults.
VrnMdlrFuncDefaultsStruct *VrnMdlrClass::FindFuncDefaults(int FuncId)
{
    for (ModuleEntry &M : Registry().Modules) {
        if (M.Defaults == nullptr)
            continue;
        for (int i = 0; i < M.Module.NumFuncs; i++)
            if (M.Defaults[i].FuncId == FuncId)
                return &M.Defaults[i];
    }
    return nullptr;
}

// Stores the defaults as the records hold them at this moment. Groups already done are skipped, so
// it can be called again after more plug-ins register and will only fill in the new ones.
void VrnMdlrClass::BuildFuncDefaults()
{
    for (ModuleEntry &M : Registry().Modules) {
        if (M.Defaults != nullptr)
            continue;
        M.Defaults = new VrnMdlrFuncDefaultsStruct[M.Module.NumFuncs > 0 ? M.Module.NumFuncs : 1]();
        for (int i = 0; i < M.Module.NumFuncs; i++) {
            const VrnMdlrFuncTableStruct &F = M.Funcs[i];
            VrnMdlrFuncDefaultsStruct &D = M.Defaults[i];
            D.FuncId = F.FuncId;
            D.NumParams = F.NumParams;
            for (int p = 0; p < F.NumParams && p < VRN_MDLR_MAX_PARAMS; p++) {
                unsigned int T = VrnMdlrTypeWord(F.ParamTypes[p]);
                int Extra = (int)VrnMdlrTypeExtra(F.ParamTypes[p]);
                const void *d = F.Defaults[p];
                if (T == VRN_MDLR_CHOICE || T == VRN_MDLR_HIERARCHY_TOOLBAR) {
                    // An option list is stored as its selected index, not as its text.
                    int Index = OptionIndex((const char *)d);
                    D.Vals[p] = MakeParamVal(nullptr, &Index, (int)T, Extra);
                } else if (T == VRN_MDLR_TEXT && p == 0 && F.Labels[0] != nullptr &&
                           strcasecmp(F.Labels[0], "name") == 0) {
                    std::string Name = d != nullptr ? std::string((const char *)d, 0, 246) : "???";
                    Name = Name.substr(0, Name.find('_'));
                    D.Vals[p] = MakeParamVal(Name.c_str(), nullptr, (int)T, Extra);
                } else if (T == VRN_MDLR_CHECK_LIST) {
                    // Each number after a ':' becomes one byte, and 255 marks the end because 0 is
                    // a valid state. ":1:0:1" gives the bytes 1, 0, 1, 255.
                    std::string States;
                    for (const char *s = (const char *)d; s != nullptr && (s = std::strchr(s, ':')) != nullptr; s++)
                        States += (char)std::atoi(s + 1);
                    States += (char)255;
                    D.Vals[p] = MakeParamVal(nullptr, d != nullptr ? States.data() : nullptr, (int)T, Extra);
                } else if (T == VRN_MDLR_TEXT || T == VRN_MDLR_FILE || T == VRN_MDLR_DIRECTORY || T == VRN_MDLR_FONT)
                    D.Vals[p] = MakeParamVal((const char *)d, nullptr, (int)T, Extra);
                else if (!VrnMdlrIsDecorType(T, (unsigned int)Extra))
                    D.Vals[p] = MakeParamVal(nullptr, d, (int)T, Extra);
            }
        }
    }
}

// Only logs and counts; the repeated records stay registered. An id defined three times adds 2 to
// the result.
int VrnMdlrClass::CheckDuplicateFuncs()
{
    const std::vector<ModuleEntry> &Mods = Registry().Modules;
    int Count = 0;
    for (size_t m = 0; m < Mods.size(); m++)
        for (int i = 0; i < Mods[m].Module.NumFuncs; i++) {
            const char *Id = Mods[m].Funcs[i].StrId;
            if (Id == nullptr)
                continue;
            /* Report each later definition against the first one only.    */
            bool Reported = false;
            // Looks through the earlier groups and then, in group m itself, only at records before
            // i, so a record is never compared with itself. Reported ends this outer loop, as the
            // break leaves only the inner one.
            for (size_t n = 0; n <= m && !Reported; n++)
                for (int j = 0; j < Mods[n].Module.NumFuncs && (n < m || j < i); j++)
                    if (Mods[n].Funcs[j].StrId != nullptr && std::strcmp(Mods[n].Funcs[j].StrId, Id) == 0) {
                        TarvexLogErrPrintf("Modeler function \"%s\" of \"%s\" is already defined by \"%s\".\n", Id,
                                           Mods[m].Module.Title ? Mods[m].Module.Title : "",
                                           Mods[n].Module.Title ? Mods[n].Module.Title : "");
                        Count++;
                        Reported = true;
                        break;
                    }
        }
    return Count;
}

int VrnMdlrClass::GetNumModules()
{
    return (int)Registry().Modules.size();
}

// Out of range gives NULL and leaves *Funcs unchanged, so callers must test the result before
// using it.
VrnMdlrModuleStruct *VrnMdlrClass::GetModule(int i, VrnMdlrFuncTableStruct **Funcs)
{
    std::vector<ModuleEntry> &M = Registry().Modules;
    if (i < 0 || i >= (int)M.size())
        return nullptr;
    if (Funcs != nullptr)
        *Funcs = M[i].Funcs;
    return &M[i].Module;
}
