/*****************************************************************************
* What the scene nodes need of the subsystems above them: the main window,   *
* the scene database, the modeller host, the views, the panels and the       *
* animation manager. The program installs its implementation with            *
* VrnDspSetSceneHost; until then (and in headless use) the defaults below    *
* answer: no main window, no scene database, nothing to refresh.             *
* Not owned by the scene layer. GUI thread only.                              *
*****************************************************************************/
#ifndef VRN_DSP_SCENE_HOST_H
#define VRN_DSP_SCENE_HOST_H

#include <vector>

#include "vorn/ip_types.h"

class VrnDspDbObjectClass;
class VrnDspAnimatableObjectClass;
class VrnDspKeyFrameAnimStruct;
struct VrnDspOglObjPropsStruct;
struct VrnDspOglWinPropsStruct;

class VrnDspSceneHostClass {
public:
    virtual ~VrnDspSceneHostClass() = default;

    /* Main window (services of the main frame). */
    virtual bool MainWindowExists() { return false; }
    virtual bool IsFrozen() { return false; }
    virtual void SetFrozen(bool Frozen) {}
    /* The refresh step: panels following scene changes get event 3 and all */
    /* views are redrawn, while the main window is live and not frozen.      */
    virtual void RefreshPanelsAndViews() {}
    virtual void RedrawAllViews() {}
    /* The animation playback state's current time. */
    virtual double AnimationTime() { return 0.0; }
    /* The axes record's visible flag, applied, and the axes panel reloaded. */
    virtual void SetAxesVisible(bool Visible) {}

    /* Scene database. */
    virtual const VrnDspOglObjPropsStruct *ActiveSceneProps() { return nullptr; }
    virtual bool IsSelectedObject(VrnDspDbObjectClass *Node) { return false; }
    /* Removes the records of Node's subtree from the object pick list. */
    virtual void RemoveFromObjectPickList(VrnDspDbObjectClass *Node) {}
    /* Removes the polygons of Node's subtree from the sub-element pick list. */
    virtual void RemoveFromSubElementPickList(VrnDspDbObjectClass *Node) {}
    /* Shows or hides a node; the default sets its Visible value. */
    virtual void ApplyVisibility(VrnDspDbObjectClass *Node, bool Visible);
    /* The object of that name in any scene, by the database's search. */
    virtual IPObjectStruct *FindObjectByName(const char *Name, bool Flag1, bool Flag2) { return nullptr; }
    /* The geometry trees of the scenes in scene order (names ignore case); */
    /* with AcceptBaseName also a name without its "_#" suffix.             */
    virtual VrnDspDbObjectClass *FindNodeInScenes(const char *Name, bool AcceptBaseName) { return nullptr; }
    /* As FindNodeInScenes, temporary-display objects included. */
    virtual VrnDspDbObjectClass *FindNodeWithTemp(const char *Name) { return nullptr; }
    virtual bool DependencyUpdatesOn() { return true; }
    /* The geometry folder of the active scene, or NULL. */
    virtual VrnDspDbObjectClass *ActiveGeometryFolder() { return nullptr; }
    /* The temporary-display list. */
    virtual std::vector<VrnDspDbObjectClass *> TempObjects() { return {}; }
    virtual void AppendTempObject(VrnDspDbObjectClass *Node) {}
    virtual void RemoveTempObject(VrnDspDbObjectClass *Node) {}
    /* Deletes the node in slot 0 of the temporary-display list and puts     */
    /* Node (or nothing when NULL) in its place.                              */
    virtual void ReplaceTempSlot0(VrnDspDbObjectClass *Node) {}
    /* A scene-tree window item under ParentItem labelled with Node's name. */
    virtual void *InsertTreeItem(void *ParentItem, VrnDspDbObjectClass *Node) { return nullptr; }
    /* The pick distance of the database. */
    virtual double PickDistance() { return 0.05; }

    /* Modeller host. */
    /* The sanitising name setter: every character other than a letter, a  */
    /* digit, '#', '_' or '-' becomes '_'. Returns the stored name.          */
    virtual const char *SetObjName(IPObjectStruct *PObj, const char *Name);
    /* The invocation context of an open panel editing an object of this name: */
    /* 0 none, 1 a context with a panel (re-run as after a parameter change,  */
    /* done here), 2 a context without a panel.                               */
    virtual int RunPanelOfObject(const char *ObjName) { return 0; }
    /* Re-evaluates Node's object from its parameter string. */
    virtual bool EditObjectParams(VrnDspDbObjectClass *Node, int Level) { return true; }
    /* The tooltip of the function with this string id, or NULL. */
    virtual const char *FuncTooltipByStrId(const char *StrId) { return nullptr; }
    /* The object's information block, printed at an indentation. */
    virtual void PrintObjInfo(const IPObjectStruct *PObj, int Indent, bool PrintMatrix) {}
    /* Frees the edit record of a temporary object. */
    virtual void FreeEditRecord(IPObjectStruct *PObj) {}

    /* Views and renderer. */
    /* The rotation part source: the active view's viewing matrix. */
    virtual bool ActiveViewMatrix(VrnMatType Mat) { return false; }
    virtual VrnDspOglWinPropsStruct *ActiveViewProps() { return nullptr; }
    virtual void DeleteDisplayList(int DisplayList) {}
    virtual void DeleteTexture(int TextureName) {}

    /* Panels and the animation manager. */
    virtual void RefreshKeyFrameList(void *ListPanel, VrnDspKeyFrameAnimStruct *Anim) {}
    virtual void ShowKeyFramesOf(VrnDspDbObjectClass *Node) {}
    /* The modal property-animation dialog on a working copy of a property. */
    virtual void EditPropAnimationDialog(VrnDspAnimatableObjectClass *Prop) {}
};

VrnDspSceneHostClass *VrnDspGetSceneHost();
/* Installs a host (NULL restores the defaults); returns the previous one. */
VrnDspSceneHostClass *VrnDspSetSceneHost(VrnDspSceneHostClass *Host);
/* The current host's refresh step, run only while its main window is live */
/* and not frozen. */
void VrnDspRefreshSceneIfLive();

#endif /* VRN_DSP_SCENE_HOST_H */
