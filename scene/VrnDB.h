/*****************************************************************************
* VrnDBClass: the scene database. Owns the scenes (index 0 first), the grid  *
* record and the last save/load memory. Files: the scene list (".ttd") and   *
* the kernel's data files are read by LoadScenesFile and written by          *
* SaveToFile; exchange formats are reported as not available. Bad input is  *
* logged and skipped; what is sound is loaded. GUI thread only.             *
*****************************************************************************/
#ifndef VRN_DB_H
#define VRN_DB_H

#include <cstdio>
#include <string>
#include <vector>

#include "VrnDspDbObjectScene.h"
#include "VrnDspSelectionList.h"
#include "VrnDspSettingsRecords.h"

class VrnDBClass {
public:
    std::vector<VrnDspDbObjectSceneClass *> Scenes;
    VrnDspDbObjectSceneClass *ActiveScene = nullptr;
    VrnDspSelectionListStruct SubElementPicks{1};
    VrnDspSelectionListStruct ObjectPicks{0};
    VrnDspDbObjectClass *Highlighted = nullptr;
    std::vector<VrnDspDbObjectClass *> Clipboard;
    VrnDspGridShadowPropsStruct GridShadow, SavedGridShadow;
    std::string LastSavedPath;
    std::string LastLoadedPath;
    int LastSavedNodeId = 0;
    int NumberedSaveCounter = 1;

    VrnDBClass();
    virtual ~VrnDBClass();

    VrnDspDbObjectSceneClass *AddScene(const char *Name, int Index);
    VrnDspDbObjectSceneClass *FindSceneByName(const char *Name) const;
    void SetActiveScene(VrnDspDbObjectSceneClass *Scene);
    /* Takes PObj over. Cameras and lights of an existing name are updated. */
    void AddKernelObject(IPObjectStruct *PObj, unsigned int Kind, VrnDspDbObjectSceneClass *Scene);

    bool LoadScenesFile(const char *Path, int Kind, int SceneMode, VrnDspDbObjectSceneClass *Scene, int Reserved,
                        const unsigned char *Options);
    void ReadScene(IPObjectStruct *SceneObj, bool Activate, int Index);
    void WriteScenesList(FILE *f, int Mode);
    /* Editing: refusals are logged at level 2 and change nothing. */
    bool CheckDeleteRules(VrnDspDbObjectClass *Node);
    /* The detached node without Destroy, else NULL. */
    VrnDspDbObjectClass *DeleteObject(VrnDspDbObjectClass *Node, bool Redraw, bool Echo, bool Destroy);
    bool RenameObject(const char *NewName, VrnDspDbObjectClass *Node);
    void CopyToClipboard(const std::vector<VrnDspDbObjectClass *> &Nodes);
    bool Cut(const std::vector<VrnDspDbObjectClass *> &Nodes);
    bool Paste(VrnDspDbObjectClass *Target);

    /* Saves the last saved node again as "<path>_%04d.<ext>". */
    bool SaveLastObjectNumbered();

    /* Type 1 ".vtd", 2 ".ttd"; Node NULL writes all scenes. */
    bool SaveToFile(VrnDspDbObjectClass *Node, const void *ExportOptions, const char *Path, int Type);
};

/* Reads a geometry file by the extension of its last path component: STL,  */
/* OBJ and G-code through their readers with the default load records,     */
/* anything else as a kernel data file. NULL (reported) on failure.        */
IPObjectStruct *VrnDspReadGeometryFile(const std::string &Path);

/* The first scene from Node up through its parents, or NULL. */
VrnDspDbObjectSceneClass *VrnDspFindSceneOfNode(VrnDspDbObjectClass *Node);
/* The path with the last component's extension replaced by ".bak". */
std::string VrnDspBackupPath(const std::string &Path);
/* The text after the last '/' of the path and before its last '.'. */
std::string VrnDspPathBaseName(const std::string &Path);

/* Centres and scales an object lying far off or of odd size so that its   */
/* centre is the origin and its largest extent 1. May return a new object  */
/* (the old one freed).                                                     */
IPObjectStruct *VrnDspRefitObject(IPObjectStruct *PObj);
/* Replaces every string object in the tree by the number 0, with a warning. */
void VrnDspForceStringToNumeric(IPObjectStruct *PObj);

#endif /* VRN_DB_H */
