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
#include "VrnDspFileFormatParams.h"
#include "VrnDspSceneMenu.h"
#include "VrnDspSelectionList.h"
#include "VrnDspSettingsRecords.h"
#include "VrnDspTransCtrlr.h"

#define VRN_DSP_DEFAULT_PICK_DISTANCE 0.05

class VrnDBClass {
public:
    std::vector<VrnDspDbObjectSceneClass *> Scenes;
    VrnDspDbObjectSceneClass *ActiveScene = nullptr;
    /* Previews and cursors that modelling functions show (owned, except  */
    /* the nodes in BorrowedTempObjects, which another record owns).        */
    std::vector<VrnDspDbObjectClass *> TempObjects;
    std::vector<const VrnDspDbObjectClass *> BorrowedTempObjects;
    /* The list-value editor's row controllers (owned; their objects, marked */
    /* with attribute 90, stay the editor's).                                 */
    std::vector<VrnDspDbObjectClass *> ListControllers;
    /* Kind 128 over the polygon object "Grid", rebuilt from GridShadow (owned). */
    VrnDspDbObjectClass *Grid = nullptr;
    /* A folder over the list object "SelectionFolder" (owned) whose children */
    /* and list members are borrowed: the nodes and objects of a command on   */
    /* several objects at once.                                                */
    VrnDspDbObjectClass *SelectionFolder = nullptr;
    VrnDspSelectionListStruct SubElementPicks{1};
    VrnDspSelectionListStruct ObjectPicks{0};
    VrnDspDbObjectClass *Highlighted = nullptr;
    std::vector<VrnDspDbObjectClass *> Clipboard;
    VrnDspGridShadowPropsStruct GridShadow, SavedGridShadow;
    VrnDspTransformContextStruct TransformContext;
    /* The nodes selected for interactive transformation (not owned). */
    std::vector<VrnDspDbObjectClass *> TransformSelection;
    /* The matrix of "Copy Object Transform" and the "Copy Object Graphics" source. */
    VrnMatType CopiedMatrix;
    int GraphicsSourceId = 0;
    std::string LastSavedPath;
    std::string LastLoadedPath;
    int LastSavedNodeId = 0;
    int NumberedSaveCounter = 1;
    /* How near a pick ray must pass an object to hit it. */
    double PickDistance = VRN_DSP_DEFAULT_PICK_DISTANCE;
    /* Cleared while a view drags with "Hide On Start" on: the renderer   */
    /* then leaves the transformation controller out.                      */
    bool TransformControllerVisible = true;
    /* Whether object selectors' menus list hidden objects too.            */
    bool ListHiddenInMenus = false;

    VrnDBClass();
    virtual ~VrnDBClass();

    VrnDspDbObjectSceneClass *AddScene(const char *Name, int Index);
    /* Geometry (kind 2) under its scene's add folder, cameras and lights    */
    /* under their folders; unnamed objects become "None". Node is taken.  */
    void InsertIntoScene(unsigned int Kind, VrnDspDbObjectClass *Node, VrnDspDbObjectSceneClass *Scene, int FuncId);
    /* The folder new geometry of the scene goes under: the node named by   */
    /* its add-folder name, else its geometry root. Node is appended there. */
    VrnDspDbObjectClass *AddToSceneGeometry(VrnDspDbObjectClass *Node, VrnDspDbObjectSceneClass *Scene);
    void AddToActiveScene(VrnDspDbObjectClass *Node, int FuncId);
    /* NewNode takes OldNode's place among its parent's children; OldNode is */
    /* destroyed. Nothing happens when OldNode has no such place.           */
    void MoveChildToParent(VrnDspDbObjectClass *OldNode, VrnDspDbObjectClass *NewNode, int FuncId);
    /* Puts a geometry object (taken over) into the active scene, a new     */
    /* scene when there is none. With Old: the new node inherits what its   */
    /* object lacks from Old (WithMatrix: also Old's matrix and box), takes */
    /* Old's place under its parent and Old is deleted; without: the node   */
    /* goes under the add folder. Logs "Processed \"%s\" successfully.\n"   */
    /* once. Returns the new node, NULL for NULL.                            */
    VrnDspDbObjectClass *PlaceGeometry(IPObjectStruct *PObj, VrnDspDbObjectClass *Old, int FuncId, bool WithMatrix);
    VrnDspDbObjectClass *FindObjectByName(const char *Name, bool ActiveSceneOnly, bool IgnoreIdSuffix,
                                          bool AlsoTemporary);
    /* The display properties new nodes start from: the active scene's;    */
    /* NULL without an active scene.                                        */
    const VrnDspOglObjPropsStruct *ActiveSceneProps() const;
    /* Whether Node is in the object pick list; removals of a subtree from  */
    /* the object and the sub-element pick lists.                           */
    bool IsSelectedObject(const VrnDspDbObjectClass *Node) const;
    void RemoveFromObjectPickList(VrnDspDbObjectClass *Node) { ObjectPicks.RemoveObjectTree(Node); }
    void RemoveFromSubElementPickList(VrnDspDbObjectClass *Node) { SubElementPicks.RemoveSubElementTree(Node); }
    /* The parameter string (attribute 350) of the object of that name in  */
    /* any scene; false when there is no such object or it has none.       */
    bool FindObjectParamString(const char *Name, std::string *ParamStr);
    /* Reset of a geometry node's matrix with its messages; lights reset only. */
    void ResetObjectMatrix(VrnDspDbObjectClass *Node, bool Redraw);
    VrnDspDbObjectSceneClass *FindSceneByName(const char *Name) const;

    /* ---- Temporary display and list controllers. ---- */
    /* Takes Node over (Owned) or only shows it (its owner must remove it  */
    /* before deleting it); a node already listed is not added twice.       */
    void AppendTempObject(VrnDspDbObjectClass *Node, bool Owned = true);
    bool IsTempObject(const VrnDspDbObjectClass *Node) const;
    /* The temporary-display node of that display name (case-insensitive), */
    /* the listed nodes and all nodes below them; NULL when none.          */
    VrnDspDbObjectClass *FindTempObjectByName(const char *Name) const;
    /* Deletes a listed node unless it is selected or has no object (false). */
    /* Its object goes with it only with Release and without attribute 90.  */
    /* A borrowed node is only taken off the list (and the pick lists),    */
    /* always.                                                               */
    bool RemoveTempObject(VrnDspDbObjectClass *Node, bool Release);
    /* Deletes (or, borrowed, unlists) the node in slot 0 and puts Node    */
    /* (owned) there; an empty list gets Node appended.                     */
    void ReplaceTempSlot0(VrnDspDbObjectClass *Node);
    /* Ends a preview: frees the edit records, removes every removable node, */
    /* empties the list controllers and redraws.                              */
    void ClearTempObjects();
    /* Leaves exactly the nodes RemoveTempObject refuses; the number removed. */
    int RemoveAllTempObjects();
    /* Takes Node over and marks its object as kept by the editor. */
    void AddListController(VrnDspDbObjectClass *Node);
    void ClearListControllers();

    /* ---- Axes, grid and animation. ---- */
    /* The axes of Settings.AxesIndex (among the axes nodes' elements) get  */
    /* a uniform scale of Settings.Scale and its visibility, the others are */
    /* hidden. An index out of range changes nothing.                       */
    void ActivateAxes(const VrnDspAxesPropsStruct &Settings);
    /* The axes to choose from: the members of the first axes node when it  */
    /* holds a list, else that node alone; empty without axes.              */
    std::vector<VrnDspDbObjectClass *> AxesNodes() const;
    /* One rectangle per plane switched on in GridShadow, with its box. */
    void RebuildGridGeometry();
    /* Toggles snap-to-grid in both grid copies; returns the old value. */
    bool ToggleGridShadowFlag();
    /* Poses the active scene at time t: the animation curves (attribute   */
    /* 183) of every geometry node become its animation matrix (attribute  */
    /* 8, composed down lists), animated colours reach the kernel objects, */
    /* display lists are marked and the host's animation time becomes t.   */
    void EvalSceneAnimation(double t);
    /* PropId -1: the whole set, saved (Save) or restored from the saved   */
    /* copy; else property PropId copied from Value onto every node. A     */
    /* single folder node of kind 2, 8, 16 or 32 stands for its subtree.   */
    void ApplyObjPropsToObjects(int PropId, const std::vector<VrnDspDbObjectClass *> &Nodes,
                                const VrnDspOglObjPropsStruct *Value, bool Save);
    void SetActiveScene(VrnDspDbObjectSceneClass *Scene);
    /* Takes PObj over. Cameras and lights of an existing name are updated. */
    void AddKernelObject(IPObjectStruct *PObj, unsigned int Kind, VrnDspDbObjectSceneClass *Scene);

    /* Options: the chosen format's load record, NULL for defaults and no refit. */
    bool LoadScenesFile(const char *Path, int Kind, int SceneMode, VrnDspDbObjectSceneClass *Scene, int Reserved,
                        const VrnDspFileFormatParamsStruct *Options);
    IPObjectStruct *LoadDataFile(const VrnDspFileFormatParamsStruct *Options, const char *FullPath,
                                 const char *GivenPath);
    void ReadScene(IPObjectStruct *SceneObj, bool Activate, int Index);
    void WriteScenesList(FILE *f, int Mode);
    /* The axes node the scenes show (the first of kind 32), or NULL. */
    VrnDspDbObjectClass *ActiveAxes() const;
    /* Editing: refusals are logged at level 2 and change nothing. */
    bool CheckDeleteRules(VrnDspDbObjectClass *Node);
    /* The detached node without Destroy, else NULL. */
    VrnDspDbObjectClass *DeleteObject(VrnDspDbObjectClass *Node, bool Redraw, bool Echo, bool Destroy);
    bool RenameObject(const char *NewName, VrnDspDbObjectClass *Node);
    void CopyToClipboard(const std::vector<VrnDspDbObjectClass *> &Nodes);
    bool Cut(const std::vector<VrnDspDbObjectClass *> &Nodes);
    bool Paste(VrnDspDbObjectClass *Target);
    void AppendToClipboard(VrnDspDbObjectClass *Node);
    void ClearGeometryFolder(bool Ask);
    void RenameObjectDialog(VrnDspDbObjectClass *Node);
    /* A scene-tree action on the nodes selected in the tree. */
    void DoTreeAction(int ActionId, const std::vector<VrnDspDbObjectClass *> &Nodes);
    /* The context menu for Nodes (or Node alone); false, with the reason  */
    /* logged, when there is none. Place: 0 view, 1 scene tree, 2 dependency */
    /* window, 3 other.                                                      */
    bool BuildTreePopupMenu(const std::vector<VrnDspDbObjectClass *> &Nodes, VrnDspDbObjectClass *Node, int Place,
                            VrnDspMenuStruct &Menu);
    void OnTreePopupMenu(const std::vector<VrnDspDbObjectClass *> &Nodes, VrnDspDbObjectClass *Node, int Place);
    /* Runs a context-menu command on the nodes the menu was built for. */
    void RunMenuCommand(int Id, const std::vector<VrnDspDbObjectClass *> &Nodes);

    /* ---- Node operations of the context menu. ---- */
    void SetActiveSceneCommand(VrnDspDbObjectClass *Node);
    void NewObjectFromSelection();
    void NewObjectFromSelectedPolygons();
    /* Selection for interactive transformation: state 2 (2D) or 3 (3D). */
    void SetObjectSelectState(VrnDspDbObjectClass *Node, int State);
    /* Select: the node (a geometry folder: its leaves) is selected for    */
    /* transformation unless refused (message logged, false); without it   */
    /* the node is deselected.                                              */
    bool CheckTransformable(VrnDspDbObjectClass *Node, bool Select, bool Is3D);
    /* A new "Folder" list under Node (or its parent for a leaf); geometry only. */
    VrnDspDbObjectClass *SubFolder(VrnDspDbObjectClass *Node);
    void SetGeometryAddFolder(VrnDspDbObjectClass *Node);
    void Reevaluate(VrnDspDbObjectClass *Node);
    /* Maps each leaf's geometry through its matrix; matrices become unit. */
    void ApplyObjectMatrix(VrnDspDbObjectClass *Node, bool Refresh);
    void OpenPanel(VrnDspDbObjectClass *Node, int Id);
    void ClearSelection();
    /* Node and everything below leave the transformation selection; an    */
    /* existing controller is deleted and the hover highlight dropped.     */
    void DeselectTree(VrnDspDbObjectClass *Node);

    /* ---- Picking, highlight and the selection as commands see it. ---- */
    /* Offers the node kinds of the configuration's pick mask to the pick  */
    /* test (the grid only while nothing else was hit); the hit point is   */
    /* snapped to the grid step while snapping is on.                       */
    void PickObjects(VrnDspSelectionRecordStruct *Rec);
    /* The hover highlight moves to Node (its root when that shows the     */
    /* root's name) at State; NULL, or a temporary node, only clears it.    */
    void SetHighlightedObject(VrnDspDbObjectClass *Node, int State);
    /* Empties the object pick list and takes the hover highlight off the  */
    /* highlighted node, which is then forgotten.                          */
    void ClearHighlight();
    /* The nodes of the object pick list (a part's root that shows the     */
    /* root's name stands for it; the grid is left out). Valid until the   */
    /* next call.                                                           */
    const std::vector<VrnDspDbObjectClass *> &GetSelectedObjects();
    /* The selection folder emptied, then given Nodes and their objects, in */
    /* order, for a command that runs on them as on one object.             */
    VrnDspDbObjectClass *SetSelectionFolder(const std::vector<VrnDspDbObjectClass *> &Nodes);
    /* The transformation context, its controller made for the nodes      */
    /* selected for transformation when there are any.                      */
    VrnDspTransformContextStruct *GetTransformContext();
    void ApplyControllerToSelection();

private:
    std::vector<VrnDspDbObjectClass *> SelectedObjects;
    /* Lets go of the folder's borrowed nodes and objects, touching none. */
    void EmptySelectionFolder();

public:
    /* Shows (1) or hides (0) a subtree; showing also shows the geometry  */
    /* folders above; hiding ends the subtree's transformation selection.   */
    void SetVisibleTree(VrnDspDbObjectClass *Node, int Visible);
    /* The node's records; NULL logs "Cannot find the camera!" (light!). */
    bool GetCameraParams(const VrnDspDbObjectCameraClass *Camera, VrnDspCameraPropsStruct *Out);
    bool SetCameraParams(VrnDspDbObjectCameraClass *Camera, const VrnDspCameraPropsStruct &Params, int How,
                         bool Commit);
    bool GetLightParams(const VrnDspDbObjectLightClass *Light, VrnDspLightPropsStruct *Out);
    bool SetLightParams(VrnDspDbObjectLightClass *Light, const VrnDspLightPropsStruct &Params);

    /* Saves again to the last saved (else last loaded, as ".vtd") path. */
    bool SaveAgain(VrnDspDbObjectClass *Node);
    /* Saves the last saved node again as "<path>_%04d.<ext>". */
    bool SaveLastObjectNumbered();

    /* With "Automatically save script": the active script beside a saved */
    /* scene or geometry root, as "<path>_Tarvex<script extension>".       */
    void WriteCompanionScript(VrnDspDbObjectClass *Node, const std::string &Path);
    void RememberSavedNode(VrnDspDbObjectClass *Node, const char *Path);
    /* Type 1 ".vtd", 2 ".ttd"; Node NULL writes all scenes. */
    bool SaveToFile(VrnDspDbObjectClass *Node, const void *ExportOptions, const char *Path, int Type);
};

/* The program's scene database: the one the main window owns. Every      */
/* database is current from its construction until a newer one is made   */
/* or it is destroyed; NULL when none lives.                               */
VrnDBClass *VrnDspGetSceneDB();

/* The display properties a new node starts from while the main window     */
/* lives: its database's active scene's; NULL otherwise.                    */
const VrnDspOglObjPropsStruct *VrnDspSceneDefaultProps();

/* Reads a geometry file by the extension of its last path component: STL,  */
/* OBJ and G-code through their readers with the default load records,     */
/* anything else as a kernel data file. NULL (reported) on failure.        */
IPObjectStruct *VrnDspReadGeometryFile(const std::string &Path);

/* 1 with dependencies, 2 with dependents, 3 both, 0 neither. */
int VrnDspDependencyStatus(const IPObjectStruct *PObj);
/* The type (type 1 also its poly kind); a list when all members are. */
bool VrnDspObjectIsOfType(const IPObjectStruct *PObj, int Type, bool Polyline);

/* Children by display name (bytes, case first), a list's members by name; */
/* each child's new position goes to its object's attribute 309.           */
void VrnDspSortChildren(VrnDspDbObjectClass *Node);

/* A selectable node whose children (for a folder) are all selectable. */
bool VrnDspIsSelectableTree(const VrnDspDbObjectClass *Node);
/* The first scene from Node up through its parents, or NULL. */
VrnDspDbObjectSceneClass *VrnDspFindSceneOfNode(VrnDspDbObjectClass *Node);
/* The extension of the path's last component, from its last '.' ("" none). */
std::string VrnDspPathExtension(const std::string &Path);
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
/* Every node under interactive transformation, in order, leaves it with  */
/* its subtree (DeselectTree).                                             */
void VrnDspResetTransformModes(VrnDBClass *DB);

#endif /* VRN_DB_H */
