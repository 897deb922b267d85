/*
 * Keeps track of the living scene databases, builds and tears one down, finds, adds and activates
 * its scenes, and takes file paths apart. Each database enters a shared list when constructed and
 * leaves it when destroyed, and the last entry is the current one, so destroying the newest makes
 * the one before it current again. AddScene only inserts a scene; making it active is a separate
 * call to SetActiveScene.
 */
#include "VrnDB.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "VrnDspBsLog.h"
#include "VrnDspSceneHost.h"
#include "VrnDspUniqueNames.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {
/* The databases alive, the newest last. */
std::vector<VrnDBClass *> &Databases()
{
    static std::vector<VrnDBClass *> All;
    return All;
}
} // namespace

VrnDBClass *VrnDspGetSceneDB()
{
    return Databases().empty() ? nullptr : Databases().back();
}

const VrnDspOglObjPropsStruct *VrnDspSceneDefaultProps()
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    return DB != nullptr && VrnDspGetSceneHost()->MainWindowExists() ? DB->ActiveSceneProps() : nullptr;
}

VrnDBClass::VrnDBClass()
{
    Databases().push_back(this);
    MatGenUnitMat(CopiedMatrix);
    VrnDspGridShadowPropsInit(&GridShadow);
    VrnDspGridShadowPropsInit(&SavedGridShadow);
    // These pointers lead to members of this same object, so a database copied member by member
    // would still point into its source.
    SubElementPicks.Peer = &ObjectPicks;
    ObjectPicks.Peer = &SubElementPicks;
    SubElementPicks.Highlighted = &Highlighted;
    IPObjectStruct *GridObj = IPGenPOLYObject(nullptr);
    IPSetObjectName(GridObj, "Grid");
    Grid = new VrnDspDbObjectClass(GridObj, VRN_DSP_KIND_GRID, nullptr, false, true);
    SelectionFolder = new VrnDspDbObjectClass(IPGenListObject("SelectionFolder", nullptr, nullptr),
                                              VRN_DSP_KIND_GEOMETRY, nullptr, true, true);
}

VrnDBClass::~VrnDBClass()
{
    // Leaves the list first, so that a lookup of the current database during the deletions below
    // cannot return this half-destroyed one.
    std::erase(Databases(), this);
    ClearSelection();
    SubElementPicks.Clear();
    ObjectPicks.Clear();
    for (auto *C : Clipboard)
        delete C;
    for (auto *S : Scenes)
        delete S;
    for (auto *T : TempObjects)
        if (std::find(BorrowedTempObjects.begin(), BorrowedTempObjects.end(), T) == BorrowedTempObjects.end())
            delete T;
    ClearListControllers();
    delete Grid;
    // The folder's children are borrowed, and the scenes were deleted above, so it has to let go
    // of them before it is deleted itself.
    EmptySelectionFolder();
    delete SelectionFolder;
}

VrnDspDbObjectSceneClass *VrnDBClass::FindSceneByName(const char *Name) const
{
    // Case is ignored, so "part" finds "Part"; a null name matches nothing.
    for (auto *S : Scenes)
        if (Name != nullptr && strcasecmp(S->SceneName.c_str(), Name) == 0)
            return S;
    return nullptr;
}

VrnDspDbObjectSceneClass *VrnDBClass::AddScene(const char *Name, int Index)
{
    std::string Final;
    if (Name == nullptr)
        Final = ActiveScene == nullptr ? std::string("Scene") : VrnDspMakeUniqueName("Scene", VrnDspNextUniqueId());
    else if (FindSceneByName(Name) != nullptr) {
        Final = VrnDspMakeUniqueName("Scene", VrnDspNextUniqueId());
        TarvexLogWarnPrintf("The scene named \"%s\" already exists and was automatically renamed to \"%s\". You can "
                            "set a new name by double-clicking the scene current name.\n",
                            Name, Final.c_str());
    } else
        Final = Name;
    auto *S = new VrnDspDbObjectSceneClass(Final.c_str());
    // Clamps the position into the list: with three scenes, -1 becomes 0, 7 becomes 3 (appended)
    // and 1 stays 1.
    int Pos = Index < 0 || Index > static_cast<int>(Scenes.size()) ? (Index < 0 ? 0 : static_cast<int>(Scenes.size()))
                                                                   : Index;
    Scenes.insert(Scenes.begin() + Pos, S);
    return S;
}

void VrnDBClass::SetActiveScene(VrnDspDbObjectSceneClass *Scene)
{
    // A null Scene leaves every scene marked inactive.
    ActiveScene = Scene;
    for (auto *S : Scenes)
        S->IsActive = S == Scene;
}

std::string VrnDspPathExtension(const std::string &Path)
{
    /* A '.' in a folder name starts no extension.                          */
    std::size_t Slash = Path.find_last_of('/');
    std::size_t Dot = Path.find_last_of('.');
    // "a.b/c" has its dot at 1 before the slash at 3 and gives an empty string, while "a/b.tar.gz"
    // gives ".gz".
    if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash))
        return std::string();
    return Path.substr(Dot);
}

std::string VrnDspBackupPath(const std::string &Path)
{
    std::size_t Slash = Path.find_last_of('/');
    std::size_t Dot = Path.find_last_of('.');
    // Only a dot after the last slash is cut: "d/x.ttd" becomes "d/x.bak", but "a.b/c" becomes
    // "a.b/c.bak".
    bool DotInName = Dot != std::string::npos && (Slash == std::string::npos || Dot > Slash);
    return (DotInName ? Path.substr(0, Dot) : Path) + ".bak";
}

std::string VrnDspPathBaseName(const std::string &Path)
{
    std::size_t Slash = Path.find_last_of('/');
    std::string Name = Slash == std::string::npos ? Path : Path.substr(Slash + 1);
    std::size_t Dot = Name.find_last_of('.');
    // Cuts at the last dot only, so "d/x.y.ttd" gives "x.y".
    return Dot == std::string::npos ? std::string() : Name.substr(0, Dot);
}
