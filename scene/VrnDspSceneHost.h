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

#include <string>
#include <vector>

#include "vorn/ip_types.h"

class VrnDspDbObjectClass;
class VrnDspDbObjectSceneClass;
struct VrnDspWindowsSetupStruct;
struct VrnDspMenuStruct;
class VrnDspAnimatableObjectClass;
class VrnDspKeyFrameAnimStruct;
struct VrnDspOglObjPropsStruct;
struct VrnDspOglWinPropsStruct;
struct VrnDspConfigPropsStruct;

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
    /* The animation playback state's current time, set (and flagged as   */
    /* set) by the scene's evaluation at a time; the default keeps it here. */
    virtual double AnimationTime() { return AnimTime; }
    virtual void SetAnimationTime(double t) { AnimTime = t; }
    /* The axes record's visible flag, applied, and the axes panel reloaded. */
    virtual void SetAxesVisible(bool Visible) {}
    /* A text in the status bar; the default logs it at the status level. */
    virtual void StatusPrint(const char *Text);
    /* The confirmation dialog with its lines; true when accepted. Headless */
    /* use accepts.                                                          */
    virtual bool Confirm(const std::vector<std::string> &Lines) { return true; }
    /* The name dialog; true (Name replaced) when accepted. */
    virtual bool AskName(const char *Title, std::string &Name) { return false; }
    /* The point dialog of the transformation origin; true (Pt set) when    */
    /* accepted.                                                             */
    virtual bool AskPoint(const char *Title, const char *Label, const double Centre[3], const double *Current,
                          double Pt[3]) { return false; }
    /* The views' set-up, refreshed into Setup before a scene is written   */
    /* and applied after one is read; the defaults keep the scene's copy.  */
    virtual void GatherWindowsSetup(VrnDspWindowsSetupStruct &Setup) {}
    virtual void RestoreWindowsSetup(const VrnDspWindowsSetupStruct &Setup) {}
    /* The main window's activation of a scene (and its input window). */
    virtual void SetActiveScene(VrnDspDbObjectSceneClass *Scene) {}
    /* The configuration flag "Automatically save script". */
    virtual bool AutoSaveScript() { return false; }
    /* The active scene's script extension (".vrn" for the built-in one). */
    virtual std::string ScriptExtension() { return ".vrn"; }
    /* Saves the active input window's script (include line, text, display  */
    /* definitions) at Path; false when there is none or writing failed.    */
    virtual bool SaveScriptFile(const char *Path) { return false; }
    /* Shows the context menu for Nodes and runs the chosen action. */
    virtual void PopupMenuAndWait(const VrnDspMenuStruct &Menu, const std::vector<VrnDspDbObjectClass *> &Nodes) {}
    /* Runs a GUI action of the main window on Nodes. */
    virtual void DoAction(int ActionId, const std::vector<VrnDspDbObjectClass *> &Nodes) {}
    /* " [%c%c%c:%s]" of the action's key binding in a binding window, or "". */
    virtual std::string KeyBindingSuffix(int ActionId, int BindingWindow) { return ""; }
    /* The help text of an action, or NULL. */
    virtual const char *ActionTooltip(int ActionId) { return nullptr; }
    /* Interactive transformation of Node on (Mode 2 or 3) or off (0). */
    virtual void SetObjectTransformMode(VrnDspDbObjectClass *Node, int Mode) {}
    /* The options (173) or render-options (220) panel of Node. */
    virtual void OpenPanel(VrnDspDbObjectClass *Node, int Id) {}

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
    /* The temporary-display list. Owned: the list takes Node over; else   */
    /* it only shows Node, whose owner removes it before deleting it.       */
    /* Removing a borrowed node only unlists it.                            */
    virtual std::vector<VrnDspDbObjectClass *> TempObjects() { return {}; }
    virtual void AppendTempObject(VrnDspDbObjectClass *Node, bool Owned) {}
    virtual void RemoveTempObject(VrnDspDbObjectClass *Node) {}
    /* Deletes (a borrowed one: unlists) the node in slot 0 of the           */
    /* temporary-display list and puts Node, taken over, (or nothing when     */
    /* NULL) in its place.                                                    */
    virtual void ReplaceTempSlot0(VrnDspDbObjectClass *Node) {}
    /* A scene-tree window item under ParentItem labelled with Node's name. */
    virtual void *InsertTreeItem(void *ParentItem, VrnDspDbObjectClass *Node) { return nullptr; }
    /* The pick distance of the database. */
    virtual double PickDistance() { return 0.05; }
    /* The live configuration record (tolerances, colours, flags); without */
    /* a main window its defaults.                                         */
    virtual const VrnDspConfigPropsStruct *ConfigProps();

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
    /* The modeller's insertion of a new object with a function code; false */
    /* leaves the insertion to the scene database.                           */
    virtual bool InsertObject(IPObjectStruct *PObj, int Code) { return false; }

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

private:
    double AnimTime = 0.0;
};

VrnDspSceneHostClass *VrnDspGetSceneHost();
/* Installs a host (NULL restores the defaults); returns the previous one. */
VrnDspSceneHostClass *VrnDspSetSceneHost(VrnDspSceneHostClass *Host);
/* The current host's refresh step, run only while its main window is live */
/* and not frozen. */
void VrnDspRefreshSceneIfLive();

#endif /* VRN_DSP_SCENE_HOST_H */
