/*****************************************************************************
* What the scene layer needs of the main window: its live and frozen state, *
* refresh and redraw, the animation time, the status bar, the dialogs it    *
* asks through, the views' set-up, the script windows, the tree window, the *
* actions, the views and the panels. The scene layer answers everything     *
* else itself (VrnDB.h: lookups, folders, previews, pick lists), and the    *
* modeller's part goes through VrnDspSceneModeller.h.                       *
*                                                                            *
* Every operation is pure virtual: the main window implements them, and so  *
* does the headless host of the tests (which answers as a non-interactive   *
* run does), so one left out fails to compile. Installed by the main window *
* while it lives. Not owned by the scene layer. GUI thread only.            *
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
struct VrnDspOglWinPropsStruct;
struct VrnDspConfigPropsStruct;

class VrnDspSceneHostClass {
public:
    virtual ~VrnDspSceneHostClass() = default;

    /* The main window, live and frozen. */
    virtual bool MainWindowExists() = 0;
    virtual bool IsFrozen() = 0;
    virtual void SetFrozen(bool Frozen) = 0;
    /* The refresh step: panels following scene changes get event 3 and all */
    /* views are redrawn, while the main window is live and not frozen.      */
    virtual void RefreshPanelsAndViews() = 0;
    virtual void RedrawAllViews() = 0;
    /* The animation playback state's current time; setting it also marks   */
    /* the animation as running.                                              */
    virtual double AnimationTime() = 0;
    virtual void SetAnimationTime(double t) = 0;
    /* The axes record's visible flag. */
    virtual void SetAxesVisible(bool Visible) = 0;
    /* The live configuration record (tolerances, colours, flags). */
    virtual const VrnDspConfigPropsStruct *ConfigProps() = 0;
    /* A text in a field of the status bar (0 the main one) and the status */
    /* pane.                                                                */
    virtual void StatusPrint(const char *Text, int Field) = 0;

    /* Dialogs. Confirm: true when accepted. AskName: true with Name        */
    /* replaced when accepted. AskPoint: true with Pt set when accepted.     */
    virtual bool Confirm(const std::vector<std::string> &Lines) = 0;
    virtual bool AskName(const char *Title, std::string &Name) = 0;
    virtual bool AskPoint(const char *Title, const char *Label, const double Centre[3], const double *Current,
                          double Pt[3]) = 0;
    /* The property-animation dialog on a working copy of a property. */
    virtual void EditPropAnimationDialog(VrnDspAnimatableObjectClass *Prop) = 0;

    /* The views' set-up, refreshed into Setup before a scene is written    */
    /* and applied after one is read.                                        */
    virtual void GatherWindowsSetup(VrnDspWindowsSetupStruct &Setup) = 0;
    virtual void RestoreWindowsSetup(const VrnDspWindowsSetupStruct &Setup) = 0;
    /* The main window's part of activating a scene (its input window). */
    virtual void SetActiveScene(VrnDspDbObjectSceneClass *Scene) = 0;
    /* Every view fitted to Node's geometry; false when nothing was fitted. */
    virtual bool RecenterObject(VrnDspDbObjectClass *Node) = 0;

    /* Scripts: the active scene's script extension (".vrn" for the built-in */
    /* interpreter), and its input window's script saved at Path (include   */
    /* line, text, display definitions); false when there is none.          */
    virtual std::string ScriptExtension() = 0;
    virtual bool SaveScriptFile(const char *Path) = 0;
    /* A scene's input window follows its renaming and closes with it.   */
    virtual void RenameSceneInputWindow(const char *OldName, const char *NewName) = 0;
    virtual void CloseInputWindow(const char *SceneName) = 0;
    /* Edits of the database written into the active scene's script (the  */
    /* main window decides whether scripts are generated at all).          */
    virtual void EchoRenameToScript(const char *OldName, const char *NewName) = 0;
    virtual void EchoResetToScript(VrnDspDbObjectClass *Node) = 0;
    virtual void EchoObjectMatrix(VrnDspDbObjectClass *Node) = 0;
    virtual void EchoDeleteToScript(const char *Name) = 0;
    virtual void EchoPasteToScript(VrnDspDbObjectClass *Source, VrnDspDbObjectClass *Pasted) = 0;

    /* Actions and menus. */
    virtual void PopupMenuAndWait(const VrnDspMenuStruct &Menu, const std::vector<VrnDspDbObjectClass *> &Nodes) = 0;
    virtual void DoAction(int ActionId, const std::vector<VrnDspDbObjectClass *> &Nodes) = 0;
    /* " [%c%c%c:%s]" of the action's key binding in a binding window, or "". */
    virtual std::string KeyBindingSuffix(int ActionId, int BindingWindow) = 0;
    /* The help text of an action, or NULL. */
    virtual const char *ActionTooltip(int ActionId) = 0;

    /* Views and panels. */
    /* Interactive transformation of Node on (Mode 2 or 3) or off (0). */
    virtual void SetObjectTransformMode(VrnDspDbObjectClass *Node, int Mode) = 0;
    /* The change record (a VrnMdlrTransformChangeStruct, or NULL) that the */
    /* transformation panel opened by the next switch reports to.           */
    virtual void SetTransformChangeRecord(void *Record) = 0;
    /* The options (173) or render-options (220) panel of Node. */
    virtual void OpenPanel(VrnDspDbObjectClass *Node, int Id) = 0;
    /* Nodes (a node being deleted or cut, with everything below it) leave */
    /* the scene: the panels about them close or let them go.             */
    virtual void ClosePanelsOfNodes(const std::vector<VrnDspDbObjectClass *> &Nodes) = 0;
    /* Node's scene-tree item under ParentItem, labelled with its name; NULL */
    /* when there is no tree window, or while a new node waits for the tree  */
    /* to come in line with the scene (it does before it next shows).        */
    virtual void *InsertTreeItem(void *ParentItem, VrnDspDbObjectClass *Node) = 0;
    /* The focused view's viewing matrix and display properties; false and */
    /* NULL without a view.                                                 */
    virtual bool ActiveViewMatrix(VrnMatType Mat) = 0;
    virtual VrnDspOglWinPropsStruct *ActiveViewProps() = 0;
    virtual void DeleteDisplayList(int DisplayList) = 0;
    virtual void DeleteTexture(int TextureName) = 0;
    virtual void RefreshKeyFrameList(void *ListPanel, VrnDspKeyFrameAnimStruct *Anim) = 0;
    virtual void ShowKeyFramesOf(VrnDspDbObjectClass *Node) = 0;
    /* The open function panel editing an object of this name: 0 none, 1 a  */
    /* panel (re-run here as after a parameter change), 2 a context without */
    /* one.                                                                   */
    virtual int RunPanelOfObject(const char *ObjName) = 0;
    /* Frees the transformation-edit record (attribute 128) an object       */
    /* carries, if any, and refreshes the function panels and the views.     */
    virtual void FreeEditRecord(IPObjectStruct *PObj) = 0;
};

/* The installed host. Calling it with none installed is a fault of the    */
/* program: it says so on standard error and aborts.                        */
VrnDspSceneHostClass *VrnDspGetSceneHost();
/* Installs a host (NULL: none); returns the previous one. */
VrnDspSceneHostClass *VrnDspSetSceneHost(VrnDspSceneHostClass *Host);
/* The host's refresh step, run only while its main window is live and not */
/* frozen.                                                                   */
void VrnDspRefreshSceneIfLive();

#endif /* VRN_DSP_SCENE_HOST_H */
