/* Loading and saving scene-list files and kernel data files. */
#include "VrnDB.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <strings.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "VrnDspAnimPropsCodec.h"
#include "VrnDspBsLog.h"
#include "VrnDspHexCodec.h"
#include "VrnDspListMembers.h"
#include "VrnDspNodeFiles.h"
#include "VrnDspSceneHost.h"
#include "VrnDspSettingsRecords.h"
#include "VrnDspUniqueNames.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_xfmt.h"
#include "vorn/mat_lib.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

namespace {

/* A save whose writes failed: the file on disk was not replaced. */
const char *const SaveFailedText = "Failed to save file \"%s\"; the file on disk is left as it was.\n";

// Ids under which ReadScene finds the stored settings of a scene. The data of single views is
// looked up by text names from ViewKey instead.
const int VRN_DSP_ATTR_GRID_SHADOW = 303;
const int VRN_DSP_ATTR_ACTIVE_SCENE = 351;
const int VRN_DSP_ATTR_SCENE_NAME = 513;
const int VRN_DSP_ATTR_OGL_SETUP = 448;
const int VRN_DSP_ATTR_OGL_MANAGER = 445;
const int VRN_DSP_ATTR_WINDOWS_MANAGER = 633;
const int VRN_DSP_ATTR_HIER_EXPANDED = 310;

// Builds the attribute name for view i: "OGL_CAMERA_PROPS" and 2 give "OGL_CAMERA_PROPS_WIN_2".
std::string ViewKey(const char *Base, int i)
{
    char Key[64];
    std::snprintf(Key, sizeof(Key), "%s_WIN_%d", Base, i);
    return Key;
}

/* Expansion of a folder member: 1 expanded, 0 collapsed, else unchanged. */
void TakeExpansion(const IPObjectStruct *Member, bool &Expanded)
{
    int e = AttrIDGetObjectIntAttrib(Member, VRN_DSP_ATTR_HIER_EXPANDED);
    if (e == 0 || e == 1)
        Expanded = e == 1;
}

// Compares just the first strlen(Key) characters and ignores case, so "Geometry_old" also matches
// "GEOMETRY". Where one key is the beginning of another, the longer one has to be tested first.
bool NameIs(const IPObjectStruct *PObj, const char *Key)
{
    return PObj->ObjName != nullptr && strncasecmp(PObj->ObjName, Key, strlen(Key)) == 0;
}

// Adds copies, because the caller frees the object read from the file. A list is added member by
// member; anything else is added as one object.
void AddMembers(VrnDBClass *DB, IPObjectStruct *Member, unsigned int Kind, VrnDspDbObjectSceneClass *Scene)
{
    if (!IP_IS_OLST_OBJ(Member)) {
        DB->AddKernelObject(IPCopyObject(nullptr, Member, true), Kind, Scene);
        return;
    }
    for (IPObjectStruct *Elem : VrnDspListMembers(Member))
        DB->AddKernelObject(IPCopyObject(nullptr, Elem, true), Kind, Scene);
}

} // namespace

// Builds one scene from its file object: first the settings kept in attributes, then the members
// by folder name, then activation and the window set-up. SceneObj stays with the caller. An object
// that is not a list gives a scene with settings alone, which is neither activated nor has its
// windows restored here.
void VrnDBClass::ReadScene(IPObjectStruct *SceneObj, bool Activate, int Index)
{
    const char *Name = AttrIDGetObjectStrAttrib(SceneObj, VRN_DSP_ATTR_SCENE_NAME);
    VrnDspDbObjectSceneClass *Scene = AddScene(Name, Index);
    /* IDs read never collide with IDs in use. */
    VrnDspRenumberLoadedIds(SceneObj);
    const char *Grid = AttrIDGetObjectStrAttrib(SceneObj, VRN_DSP_ATTR_GRID_SHADOW);
    // The grid record belongs to the whole database, not to the scene, so among several scenes the
    // last one that stores a grid decides it.
    if (Grid != nullptr && *Grid != 0) {
        VrnDspGridShadowPropsStruct Rec;
        VrnDspGridShadowPropsInit(&Rec);
        VrnDspHexDecode(Grid, "Grid & Shadow", &Rec, sizeof(Rec));
        GridShadow = Rec;
    }
    VrnDspWindowsSetupStruct &W = Scene->Windows;
    int Layout = AttrIDGetObjectIntAttrib(SceneObj, VRN_DSP_ATTR_OGL_SETUP);
    if (Layout != VORN_ATTR_BAD_INT)
        W.LayoutCode = Layout;
    /* Views are read while their keys exist; a view not in the file keeps its set-up. */
    for (int i = 0;; i++) {
        const char *Props = AttrGetObjectStrAttrib(SceneObj, ViewKey("OGL_WIN_PROPS", i).c_str());
        const IPObjectStruct *Anim = AttrGetObjectObjAttrib(SceneObj, ViewKey("OGL_WIN_ANIM_PROPS", i).c_str());
        const char *Hex = AttrGetObjectStrAttrib(SceneObj, ViewKey("OGL_CAMERA_PROPS", i).c_str());
        // The first index with none of the three keys ends the loop, so views must be numbered
        // without gaps: with keys for 0, 1 and 3, view 3 is not read.
        if (Props == nullptr && Anim == nullptr && Hex == nullptr)
            break;
        std::size_t n = static_cast<std::size_t>(i) + 1;
        // The property texts and animation objects grow together, as both are indexed by i below.
        // New animation slots start as null.
        if (W.WinProps.size() < n) {
            W.WinProps.resize(n);
            W.WinAnimProps.resize(n, nullptr);
        }
        if (W.Cameras.size() < n)
            W.Cameras.resize(n);
        if (Props != nullptr)
            W.WinProps[i] = Props;
        if (Anim != nullptr) {
            // The slot owns its object, so the old one is freed and a copy stored that outlives
            // the file object.
            IPFreeObject(W.WinAnimProps[i]);
            W.WinAnimProps[i] = IPCopyObject(nullptr, Anim, true);
        }
        if (Hex != nullptr)
            VrnDspHexDecode(Hex, "Camera", &W.Cameras[i], sizeof(VrnDspCameraPropsStruct));
    }
    if (const char *Mgr = AttrIDGetObjectStrAttrib(SceneObj, VRN_DSP_ATTR_WINDOWS_MANAGER))
        W.WindowsManager = Mgr;
    if (const char *Mgr = AttrIDGetObjectStrAttrib(SceneObj, VRN_DSP_ATTR_OGL_MANAGER))
        W.OglManager = Mgr;
    int Expanded = AttrIDGetObjectIntAttrib(SceneObj, VRN_DSP_ATTR_HIER_EXPANDED);
    if (Expanded == 0 || Expanded == 1)
        Scene->ItemExpanded = Expanded == 1;
    if (!IP_IS_OLST_OBJ(SceneObj))
        return;
    for (IPObjectStruct *Member : VrnDspListMembers(SceneObj)) {
        if (NameIs(Member, "GEOMETRY")) {
            AddMembers(this, Member, VRN_DSP_KIND_GEOMETRY, Scene);
            TakeExpansion(Member, Scene->GeomRootExpanded);
        } else if (NameIs(Member, "LIGHT_SOURCES")) {
            AddMembers(this, Member, VRN_DSP_KIND_LIGHTS, Scene);
            TakeExpansion(Member, Scene->LightsExpanded);
        } else if (NameIs(Member, "CAMERAS")) {
            AddMembers(this, Member, VRN_DSP_KIND_CAMERAS, Scene);
            TakeExpansion(Member, Scene->CamerasExpanded);
        } else
            TarvexLogWarnPrintf("Failed to process data named \"%s\".\n",
                                Member->ObjName != nullptr ? Member->ObjName : "");
    }
    // Done after the members were added, so the host is given a filled scene. Either the caller's
    // wish or the flag stored in the file is enough.
    if (Activate || AttrIDGetObjectIntAttrib(SceneObj, VRN_DSP_ATTR_ACTIVE_SCENE) == 1) {
        SetActiveScene(Scene);
        VrnDspGetSceneHost()->SetActiveScene(Scene);
    }
    VrnDspGetSceneHost()->RestoreWindowsSetup(W);
}

/* The file's extension (of its last path component), lower case. */
static std::string LowerExtension(const std::string &Path)
{
    std::string Ext = VrnDspPathExtension(Path);
    for (char &c : Ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return Ext;
}

// Picks the reader by extension, regardless of case, so "PART.STL" goes to the STL reader. An
// unknown or missing extension goes to the kernel's own reader. The result is null when nothing
// was read, and otherwise belongs to the caller.
IPObjectStruct *VrnDspReadGeometryFile(const std::string &Path)
{
    std::string Ext = LowerExtension(Path);
    if (Ext == ".stl" || Ext == ".bstl") {
        IPSTLLoadParamsStruct Params = IPSTLLoadDfltParams;
        return IPSTLLoadFile(Path.c_str(), &Params);
    }
    if (Ext == ".obj") {
        IPOBJLoadParamsStruct Params = IPOBJLoadDfltParams;
        return IPOBJLoadFile(Path.c_str(), &Params);
    }
    if (Ext == ".nc" || Ext == ".cnc" || Ext == ".gcode") {
        IPGcodeLoadParamsStruct Params = IPGcodeLoadDfltParams;
        return IPNCGCodeLoadFile(Path.c_str(), &Params);
    }
    if (Ext == ".igs" || Ext == ".iges") {
        IPIgesLoadParamsStruct Params = IPIgesLoadDfltParams;
        return IPIgesLoadFile(Path.c_str(), &Params);
    }
    const char *Names[1] = {Path.c_str()};
    return IPGetDataFiles(Names, 1, 1, 0);
}

IPObjectStruct *VrnDBClass::LoadDataFile(const VrnDspFileFormatParamsStruct *Options, const char *FullPath,
                                         const char *GivenPath)
{
    // The readers in VrnDspReadGeometryFile take no options from here, so the chosen ones are set
    // as the kernel's default parameters before the read. Without a record the defaults stay as
    // they are.
    const void *Rec = Options != nullptr ? Options->Params : nullptr;
    if (Rec != nullptr) {
        switch (Options->Kind) {
        case VRN_DSP_FORMAT_STL: {
            auto *P = static_cast<const VrnDspLoadSTLFileParamsStruct *>(Rec);
            IPSTLLoadFileSetDefaultParameters(P->BinaryFile, P->EndianSwap, P->FlipNormals, 1);
            break;
        }
        case VRN_DSP_FORMAT_OBJ: {
            auto *P = static_cast<const VrnDspLoadOBJFileParamsStruct *>(Rec);
            IPOBJLoadFileSetDefaultParameters(1, 0, P->IgnoreFullTransparency, P->ForceNormalSmoothing);
            break;
        }
        case VRN_DSP_FORMAT_NC: {
            auto *P = static_cast<const VrnDspLoadNCFileParamsStruct *>(Rec);
            IPNCGCodeLoadFileSetDefaultParameters(P->ArcCentersRelative, 1);
            break;
        }
        case VRN_DSP_FORMAT_IGES: {
            auto *P = static_cast<const VrnDspLoadIGESFileParamsStruct *>(Rec);
            IPIgesLoadFileSetDefaultParameters(P->ClipTrimmedSrfs, P->DumpAll, P->IgnoreGrouping, P->ConvertApprox, 1,
                                               1);
            break;
        }
        default: break;
        }
    }
    // Both kernel settings are switched off for this read and put back before the result is
    // tested, so a failure leaves them as they were. LoadScenesFile later propagates just the
    // "animation" attribute.
    VrnBType OldFlatten = IPSetFlattenObjects(0);
    VrnBType OldPropagate = IPSetPropagateAttrs(0);
    IPObjectStruct *PObj = VrnDspReadGeometryFile(FullPath);
    IPSetPropagateAttrs(OldPropagate);
    IPSetFlattenObjects(OldFlatten);
    if (PObj == nullptr) {
        /* A file that opens but yields nothing is not one that cannot be opened. */
        FILE *f = std::fopen(FullPath, "rb");
        if (f != nullptr) {
            std::fclose(f);
            TarvexLogWarnPrintf("No supported geometry read from file at path \"%s\".\n", GivenPath);
        } else {
            TarvexLogWarnPrintf("Cannot open file at path \"%s\".\n", GivenPath);
        }
        return nullptr;
    }
    /* Every load record begins with its Rescale flag. */
    if (Rec != nullptr && *static_cast<const bool *>(Rec)) {
        // Refitting may free the object and return another, so the old pointer must not be used
        // after this.
        PObj = VrnDspRefitObject(PObj);
        TarvexLogInfoPrintf("Loaded object \"%s\" was refitted to domain [-1, 1]^3.\n",
                            PObj->ObjName != nullptr ? PObj->ObjName : "");
    }
    return PObj;
}

// Loads a file and sorts it by the name of its top object: a list of scenes, a single scene or
// plain data. Plain data goes to Scene when SceneMode is 1, is refused when it is 2, and otherwise
// goes to the active scene.
bool VrnDBClass::LoadScenesFile(const char *Path, int Kind, int SceneMode, VrnDspDbObjectSceneClass *Scene,
                                int Reserved, const VrnDspFileFormatParamsStruct *Options)
{
    (void)Reserved;
    const char *Found = Path != nullptr ? searchpath(Path) : nullptr;
    if (Found == nullptr) {
        TarvexLogWarnPrintf("Cannot open file at path \"%s\".\n", Path != nullptr ? Path : "");
        return false;
    }
    std::string FullPath = Found;
    IPObjectStruct *PObj = LoadDataFile(Options, FullPath.c_str(), Path);
    if (PObj == nullptr)
        return false;
    /* No redraws while the file's objects go into the scenes. */
    VrnDspSceneHostClass *Host = VrnDspGetSceneHost();
    // The earlier state is kept so that a caller that had already frozen the host finds it frozen
    // afterwards. From here on each path must run down to the line that restores it; an early
    // return would leave the views frozen.
    bool WasFrozen = Host->IsFrozen();
    Host->SetFrozen(true);
    AttrPropagateAttr(PObj, "animation");
    TarvexLogInfoPrintf("Read geometry file \"%s\".\n", FullPath.c_str());
    VrnDspForceStringToNumeric(PObj);
    bool Result = true;
    // The list has to be tested before the single scene: NameIs compares beginnings, and
    // "TARVEX_SCENES_LIST" also begins with "TARVEX_SCENE".
    if (NameIs(PObj, "TARVEX_SCENES_LIST")) {
        if (!IP_IS_OLST_OBJ(PObj)) {
            TarvexLogErrPrintf("Failed to load data, the input file \"%s\" must contain list of scenes.\n", Path);
            Result = false;
        } else {
            const char *AxesProps = AttrIDGetObjectStrAttrib(PObj, VRN_DSP_ATTR_PROPS_TEXT);
            VrnDspDbObjectClass *Axes = ActiveAxes();
            // The axes settings in the list header are applied when axes exist already; otherwise
            // they are passed over.
            if (AxesProps != nullptr && Axes != nullptr)
                Axes->ApplyStoredProps(AxesProps, AttrIDGetObjectObjAttrib(PObj, VRN_DSP_ATTR_ANIM_PROPS));
            int i = 0;
            for (IPObjectStruct *Member : VrnDspListMembers(PObj))
                ReadScene(Member, false, i++);
        }
        // Can be freed here because ReadScene puts copies into the scenes.
        IPFreeObject(PObj);
    } else if (NameIs(PObj, "TARVEX_SCENE")) {
        ReadScene(PObj, true, 0);
        IPFreeObject(PObj);
    } else if (SceneMode == 2) {
        TarvexLogErrPrintf("The input file \"%s\" contains no scenes, please use \"Load Geometry\" option.\n", Path);
        IPFreeObject(PObj);
        Result = false;
    } else {
        // With no scene given or none active, a new one is created to take the data.
        VrnDspDbObjectSceneClass *Target = SceneMode == 1 ? Scene : ActiveScene;
        if (Target == nullptr)
            Target = AddScene(nullptr, -1);
        unsigned int ObjKind = static_cast<unsigned int>(Kind);
        // A light or camera attribute on the object overrules Kind. Only an object with neither
        // gets a missing name filled in from the file's base name.
        if (AttrIDFindAttribute(PObj->AttrList, VRN_DSP_ATTR_LIGHT) != nullptr)
            ObjKind = VRN_DSP_KIND_LIGHTS;
        else if (AttrIDFindAttribute(PObj->AttrList, VRN_DSP_ATTR_CAMERA) != nullptr)
            ObjKind = VRN_DSP_KIND_CAMERAS;
        else if (PObj->ObjName == nullptr || *PObj->ObjName == 0) {
            std::string Base = VrnDspPathBaseName(Path);
            if (!Base.empty())
                IPSetObjectName(PObj, Base.c_str());
        }
        // Here the object itself goes into the scene, not a copy, so unlike in the branches above
        // it is not freed.
        AddKernelObject(PObj, ObjKind, Target);
        SetActiveScene(Target);
        /* Plain geometry is bound to its node now: the views frame it. */
        if (VrnDspDbObjectClass *Node = VrnDspNodeOfObject(PObj))
            Host->RecenterObject(Node);
    }
    // SaveAgain falls back on this path while nothing has been saved. It is kept for geometry
    // loads that succeeded and cut to 511 characters.
    if (Result && Kind == VRN_DSP_KIND_GEOMETRY)
        LastLoadedPath = std::string(Path).substr(0, 511);
    Host->SetFrozen(WasFrozen);
    if (Result && Host->MainWindowExists())
        Host->RedrawAllViews();
    return Result;
}

// Gives the first axes node in scene order, looking at direct children of the geometry roots, or
// null when there is none.
VrnDspDbObjectClass *VrnDBClass::ActiveAxes() const
{
    for (VrnDspDbObjectSceneClass *S : Scenes)
        for (int i = 0; i < S->GeomRoot->NumChildren(); i++)
            if (S->GeomRoot->Child(i)->Kind == VRN_DSP_KIND_AXES)
                return S->GeomRoot->Child(i);
    return nullptr;
}

// Writes all scenes as one list object, with the axes properties ahead of its name. LoadScenesFile
// recognizes the file by that name. The bracket opened by the first fprintf is closed by the last
// one, so nothing may return in between.
void VrnDBClass::WriteScenesList(FILE *f, int Mode)
{
    /* The header carries the active axes' display properties. */
    fprintf(f, "[OBJECT ");
    if (VrnDspDbObjectClass *Axes = ActiveAxes()) {
        VrnDspScratchObjProps().CopyFrom(Axes->CurrentProps);
        std::string Text;
        IPObjectStruct *Anim = VrnDspAnimPropsToObject(VrnDspOglPropTable(), Text);
        fprintf(f, "[%s \"%s\"] ", "OGL_OBJ_PROPS", Text.c_str());
        // The animation object is optional; when there is one it belongs to this method and is
        // freed once written.
        if (Anim != nullptr) {
            fprintf(f, "[%s ", "OGL_OBJ_ANIM_PROPS");
            IPPutObjectToFile2(f, Anim, 8);
            fprintf(f, "] ");
            IPFreeObject(Anim);
        }
    }
    fprintf(f, "%s\n", "TARVEX_SCENES_LIST");
    char *GridHex = VrnDspHexEncode(&GridShadow, sizeof(GridShadow));
    // The encoded grid is one text shared by the scenes: each is lent the pointer for its Save,
    // which is why it is freed only after the loop.
    for (auto *S : Scenes) {
        S->IsActive = S == ActiveScene;
        S->GridShadowHex = GridHex;
        S->Save(f, 8, Mode);
    }
    delete[] GridHex;
    fprintf(f, "    ]\n\n");
}

// Saves the script beside a saved scene or geometry root, if the configuration asks for it. Saving
// all scenes passes a null node and writes no script.
void VrnDBClass::WriteCompanionScript(VrnDspDbObjectClass *Node, const std::string &Path)
{
    VrnDspSceneHostClass *Host = VrnDspGetSceneHost();
    if (Node == nullptr || !Host->ConfigProps()->AutoSaveScript ||
        !(Node->Kind == VRN_DSP_KIND_SCENE || std::strcmp(Node->GetName(true), "GeomRoot") == 0))
        return;
    std::string Base = Path;
    // A dot counts as the start of an extension only after the last slash: "/a/v1.2/part.vtd" is
    // cut to "/a/v1.2/part", while "/a/v1.2/part" stays whole. "_Tarvex" and the script extension
    // are then added.
    std::size_t Slash = Base.find_last_of('/'), Dot = Base.find_last_of('.');
    if (Dot != std::string::npos && (Slash == std::string::npos || Dot > Slash))
        Base.erase(Dot);
    Host->SaveScriptFile((Base + "_Tarvex" + Host->ScriptExtension()).c_str());
}

bool VrnDBClass::SaveAgain(VrnDspDbObjectClass *Node)
{
    // The last saved path goes before the last loaded one.
    std::string Target = !LastSavedPath.empty() ? LastSavedPath : LastLoadedPath;
    if (Target.empty()) {
        TarvexLogWarnPrintf("No object was saved/loaded yet.\n");
        return false;
    }
    if (Target.find(".vtd") != std::string::npos || Target.find(".ttd") != std::string::npos) {
        if (!VrnDspGetSceneHost()->Confirm({"Are you sure you want to overwrite the existing file:", Target}))
            return false;
    } else if (LastSavedPath.empty()) {
        // The path came from a load in another format, so its extension is exchanged: "part.stl"
        // becomes "part.vtd", and the loaded file is not overwritten with scene data.
        std::size_t Slash = Target.find_last_of('/'), Dot = Target.find_last_of('.');
        if (Dot != std::string::npos && (Slash == std::string::npos || Dot > Slash))
            Target.erase(Dot);
        Target += ".vtd";
    }
    return SaveToFile(Node, nullptr, Target.c_str(), 2);
}

namespace {

/* The file a save replaces, held under a side name while the save runs:  */
/* it becomes the backup only once the file at the path was replaced by a */
/* new one written whole, so a failed save, or an export that wrote other */
/* files, leaves both the file and its older backup as they were. What is */
/* held is the old contents themselves (through a link, its file): a      */
/* second name of the file, or a copy where the backup's folder lies on   */
/* another file system.                                                    */
class HeldOldFileClass {
public:
    HeldOldFileClass(const std::string &Path, const std::string &Backup) : Path(Path), Backup(Backup)
    {
        // Leftover side files in the backup's folder are removed before a new one is made. If
        // there is no regular file to hold, or the backup would be the file itself, Held stays
        // empty and the other methods do nothing.
        IPRemoveDeadSideFiles(std::filesystem::path(Backup).parent_path().c_str());
        struct stat St;
        if (Backup == Path || stat(Path.c_str(), &St) != 0 || !S_ISREG(St.st_mode))
            return;
        // The side name is derived from the backup's path, not from the saved file's, so that the
        // later rename to Backup can stay within one folder.
        std::string Name = IPSideFileName(Backup.c_str(), "old");
        std::error_code Err;
        if (linkat(AT_FDCWD, Path.c_str(), AT_FDCWD, Name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            std::filesystem::copy_file(Path, Name, Err)) {
            Held = Name;
            Old = St;
        }
    }
    // Whatever has not become the backup by now is removed, which covers each early return of a
    // failed save.
    ~HeldOldFileClass()
    {
        if (!Held.empty())
            unlink(Held.c_str());
    }
    /* After a save that succeeded. */
    void BecomeBackup()
    {
        struct stat St;
        // The same device and inode as before mean that the file was not replaced, so its contents
        // are no older version and the existing backup stays. A held link also keeps the old inode
        // in use, so a new file cannot be given the same number.
        if (Held.empty() || stat(Path.c_str(), &St) != 0 || (St.st_dev == Old.st_dev && St.st_ino == Old.st_ino))
            return;
        // Held is cleared once the name has moved. After a failed rename it stays set, so the
        // destructor still removes the side file.
        if (std::rename(Held.c_str(), Backup.c_str()) == 0)
            Held.clear();
        else
            TarvexLogWarnPrintf("Failed to keep the previous contents of \"%s\" as \"%s\".\n", Path.c_str(),
                                Backup.c_str());
    }

private:
    std::string Path, Backup, Held;
    struct stat Old = {};
};

} // namespace

// Types 1 and 2 save, other values export. A save takes the binary form for a node whose path ends
// in "vbd" and text otherwise; a null Node means all scenes, is always text and cannot be
// exported.
bool VrnDBClass::SaveToFile(VrnDspDbObjectClass *Node, const void *ExportOptions, const char *Path, int Type)
{
    if (Path == nullptr)
        return false;
    bool Export = Type != 1 && Type != 2;
    // Must be created before anything is written, since it captures the file as it is now.
    HeldOldFileClass Old(Export ? VrnDspExportedPath(Path) : std::string(Path), VrnDspBackupPath(Path));
    if (Export) {
        if (Node == nullptr)
            return false;
        if (!VrnDspGetSceneHost()->Confirm({"You are about to export a model to a different file format.",
                                            "This operation requires minor modifications to the geometry",
                                            "(such as the application of transform matrices to objects)"})) {
            RememberSavedNode(Node, Path);
            return true;
        }
        if (!Node->ExportToFile(Path, ExportOptions, Type)) {
            TarvexLogWarnPrintf("Failed to export to file \"%s\".\n", Path);
            return false;
        }
        Old.BecomeBackup();
        TarvexLogInfoPrintf("Exported file \"%s\" completed.\n", Path);
    } else if (Node != nullptr && VrnDspFileExtension(Path) == "vbd") {
        /* The kernel's binary form, chosen by the file name. */
        IPObjectStruct *Copy = Node->Obj != nullptr ? VrnDspMakeSaveableCopy(Node->Obj) : nullptr;
        // A node without a kernel object has nothing to write in this form and counts as a failed
        // save. The copy is freed whether or not the write worked.
        bool Written = Copy != nullptr && IPPutObjectToFile3(Path, Copy, 0);
        IPFreeObject(Copy);
        if (!Written) {
            TarvexLogWarnPrintf(SaveFailedText, Path);
            return false;
        }
        Old.BecomeBackup();
        TarvexLogInfoPrintf("Saved \"%s\" to VORN vtd file \"%s\".\n", Node->GetName(), Path);
    } else {
        FILE *f = IPOpenReplacement(Path, "w");
        if (f == nullptr) {
            TarvexLogWarnPrintf("Cannot open file \"%s\".\n", Path);
            return false;
        }
        if (Node != nullptr)
            Node->Save(f, 0, Type);
        else
            WriteScenesList(f, Type);
        // Closing is what puts the new contents in place of the old file, so success is known only
        // here, not after the writes.
        if (!IPCloseReplacement(f, true)) {
            TarvexLogWarnPrintf(SaveFailedText, Path);
            return false;
        }
        // Has to follow the close: before it the path still names the old file, and no backup
        // would be made.
        Old.BecomeBackup();
        WriteCompanionScript(Node, Path);
        TarvexLogInfoPrintf(Type == 2 ? "Saved \"%s\" to TARVEX ttd file \"%s\".\n"
                                      : "Saved \"%s\" to VORN vtd file \"%s\".\n",
                            Node != nullptr ? Node->GetName() : "all scenes", Path);
    }
    // Saving all scenes has no node to remember and leaves the last saved path as it was.
    if (Node != nullptr)
        RememberSavedNode(Node, Path);
    return true;
}

void VrnDBClass::RememberSavedNode(VrnDspDbObjectClass *Node, const char *Path)
{
    if (std::strlen(Path) < 502)
        LastSavedPath = Path;
    LastSavedNodeId = Node->UniqueId;
    // The next numbered save after this one gets the suffix "_0001".
    NumberedSaveCounter = 1;
}

// Moves and scales an object that is far off, very small or very large, so that its longest side
// is 1 and its centre the origin. A box of 100 to 120 by 0 to 10 by 0 to 10 has centre (110, 5, 5)
// and L = 20, and becomes -0.5 to 0.5 by -0.25 to 0.25 twice. PObj is freed when a new object is
// returned; otherwise PObj itself comes back.
IPObjectStruct *VrnDspRefitObject(IPObjectStruct *PObj)
{
    GMBBBoxStruct Box;
    if (PObj == nullptr || GMBBComputeBboxObject(PObj, &Box) == nullptr)
        return PObj;
    double c[3], L = 0, m = 0;
    for (int i = 0; i < 3; i++) {
        c[i] = 0.5 * (Box.Min[i] + Box.Max[i]);
        L = std::max(L, Box.Max[i] - Box.Min[i]);
        m = std::max(m, std::fabs(c[i]));
    }
    // Near and moderate sizes are left alone: a cube from 0 to 3 has m = 1.5 and L = 3 and passes
    // unchanged.
    if (m < 2.0 && L >= 0.1 && L <= 10.0)
        return PObj;
    VrnMatType T, S, M;
    MatGenMatTrans(-c[0], -c[1], -c[2], T);
    // The small term keeps the division defined for a single point, where L is 0.
    MatGenMatUnifScale(1.0 / (L + 1e-14), S);
    // The translation acts first, so the centre is already at the origin when the scale is applied
    // and stays there.
    MatMultTwo4by4(M, T, S);
    IPObjectStruct *Fitted = GMTransformObject(PObj, M);
    if (Fitted == nullptr)
        return PObj;
    IPFreeObject(PObj);
    return Fitted;
}

// Turns string objects into the number 0 in place, going down through nested lists. Members keep
// their position and name in the list rather than being taken out.
void VrnDspForceStringToNumeric(IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return;
    if (IP_IS_OLST_OBJ(PObj)) {
        for (IPObjectStruct *Member : VrnDspListMembers(PObj))
            VrnDspForceStringToNumeric(Member);
        return;
    }
    if (!IP_IS_STR_OBJ(PObj))
        return;
    TarvexLogWarnPrintf("String object type \"%s\" detected and ignored (forced to numeric type).\n",
                        PObj->ObjName != nullptr ? PObj->ObjName : "");
    // The type is changed before the value is stored, as the number goes into the part of the
    // union that belongs to the new type.
    IPReallocNewTypeObject(PObj, IP_OBJ_NUMERIC);
    PObj->U.R = 0.0;
}

// Writes a numbered copy beside the last saved file, using the path and node id kept by
// RememberSavedNode. It does not call that method itself, so the base path stays and the numbers
// go on rising from one call to the next.
bool VrnDBClass::SaveLastObjectNumbered()
{
    if (LastSavedPath.empty()) {
        TarvexLogWarnPrintf("No object was saved yet.\n");
        return false;
    }
    VrnDspDbObjectClass *Node = nullptr;
    // The search covers the active scene and its geometry tree; a saved camera or light, or a node
    // of another scene, is not found.
    if (ActiveScene != nullptr)
        Node =
            ActiveScene->UniqueId == LastSavedNodeId ? ActiveScene : ActiveScene->GeomRoot->FindById(LastSavedNodeId);
    if (Node == nullptr) {
        TarvexLogWarnPrintf("Failed to find last saved object - possibly deleted or not a Geometry (folder) object.\n");
        return false;
    }
    std::string Base = LastSavedPath, Ext = "vtd";
    std::size_t Dot = Base.find_last_of('.');
    // A known extension is split off and kept as it was typed; any other stays in the base. With
    // the counter at 3, "part.ttd" gives "part_0003.ttd" and "part.obj" gives "part.obj_0003.vtd".
    if (Dot != std::string::npos &&
        (strcasecmp(Base.c_str() + Dot, ".vtd") == 0 || strcasecmp(Base.c_str() + Dot, ".ttd") == 0)) {
        Ext = Base.substr(Dot + 1);
        Base.erase(Dot);
    }
    char Suffix[32];
    // The number is used up even when the file cannot be opened or written, so gaps may appear in
    // the series.
    std::snprintf(Suffix, sizeof(Suffix), "_%04d.", NumberedSaveCounter++);
    std::string Path = Base + Suffix + Ext;
    FILE *f = IPOpenReplacement(Path.c_str(), "w");
    if (f == nullptr) {
        TarvexLogWarnPrintf("Cannot open file \"%s\".\n", Path.c_str());
        return false;
    }
    // The node's own last save mode is used, as no type is passed in.
    Node->Save(f, 0, Node->LastSaveMode);
    if (!IPCloseReplacement(f, true)) {
        TarvexLogWarnPrintf(SaveFailedText, Path.c_str());
        return false;
    }
    TarvexLogInfoPrintf("Saved \"%s\" to %s file \"%s\".\n", Node->GetName(), Ext.c_str(), Path.c_str());
    return true;
}
