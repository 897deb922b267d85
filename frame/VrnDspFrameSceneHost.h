/*****************************************************************************
* The main window's answers to the scene layer (VrnDspSceneHostClass): the   *
* live and frozen flags, refresh and redraw, the animation time, the status *
* bar, its dialogs and pop-up menus, the views' set-up that scene files     *
* carry, the views' context and the configuration record. Installed by the *
* main window while it lives.                                               *
*****************************************************************************/
#ifndef VRN_DSP_FRAME_SCENE_HOST_H
#define VRN_DSP_FRAME_SCENE_HOST_H

#include "VrnDspSceneHost.h"

class VrnDspFrameClass;

class VrnDspFrameSceneHostClass : public VrnDspSceneHostClass {
public:
    explicit VrnDspFrameSceneHostClass(VrnDspFrameClass *Frame) : Frame(Frame) {}
    bool MainWindowExists() override;
    bool IsFrozen() override;
    void SetFrozen(bool Frozen) override;
    void RefreshPanelsAndViews() override;
    void RedrawAllViews() override;
    /* The main window's animation time; setting it marks the animation   */
    /* as running.                                                          */
    double AnimationTime() override;
    void SetAnimationTime(double t) override;
    void SetAxesVisible(bool Visible) override;
    const VrnDspConfigPropsStruct *ConfigProps() override;
    /* Status field 0 and the status pane.                                */
    void StatusPrint(const char *Text, int Field) override;

    /* The confirmation "Attention!" with Yes and No (yes when non-       */
    /* interactive), the name and the point dialogs (Cancel when non-       */
    /* interactive).                                                        */
    bool Confirm(const std::vector<std::string> &Lines) override;
    bool AskName(const char *Title, std::string &Name) override;
    bool AskPoint(const char *Title, const char *Label, const double Centre[3], const double *Current,
                  double Pt[3]) override;
    void EditPropAnimationDialog(VrnDspAnimatableObjectClass *Prop) override;

    /* The arrangement code, each view's camera and both docking layouts. */
    void GatherWindowsSetup(VrnDspWindowsSetupStruct &Setup) override;
    void RestoreWindowsSetup(const VrnDspWindowsSetupStruct &Setup) override;
    void SetActiveScene(VrnDspDbObjectSceneClass *Scene) override;
    bool RecenterObject(VrnDspDbObjectClass *Node) override;
    void ClosePanelsOfNodes(const std::vector<VrnDspDbObjectClass *> &Nodes) override;
    std::string ScriptExtension() override;
    bool SaveScriptFile(const char *Path) override;
    void RenameSceneInputWindow(const char *OldName, const char *NewName) override;
    void CloseInputWindow(const char *SceneName) override;
    void EchoRenameToScript(const char *OldName, const char *NewName) override;
    void EchoResetToScript(VrnDspDbObjectClass *Node) override;
    void EchoObjectMatrix(VrnDspDbObjectClass *Node) override;
    void EchoDeleteToScript(const char *Name) override;
    void EchoPasteToScript(VrnDspDbObjectClass *Source, VrnDspDbObjectClass *Pasted) override;

    /* A toolkit pop-up menu over the main window; the chosen command runs */
    /* on Nodes through the scene database. None when non-interactive.     */
    void PopupMenuAndWait(const VrnDspMenuStruct &Menu, const std::vector<VrnDspDbObjectClass *> &Nodes) override;
    void DoAction(int ActionId, const std::vector<VrnDspDbObjectClass *> &Nodes) override;
    std::string KeyBindingSuffix(int ActionId, int BindingWindow) override;
    const char *ActionTooltip(int ActionId) override;

    void SetObjectTransformMode(VrnDspDbObjectClass *Node, int Mode) override;
    void SetTransformChangeRecord(void *Record) override { ChangeRecord = Record; }
    void OpenPanel(VrnDspDbObjectClass *Node, int Id) override;
    void *InsertTreeItem(void *ParentItem, VrnDspDbObjectClass *Node) override;
    /* The focused view's (else view 0's) matrix and display properties;   */
    /* false and NULL without a view.                                       */
    bool ActiveViewMatrix(VrnMatType Mat) override;
    VrnDspOglWinPropsStruct *ActiveViewProps() override;
    /* In the views' shared context; nothing to do once it is gone.        */
    void DeleteDisplayList(int DisplayList) override;
    void DeleteTexture(int TextureName) override;
    void RefreshKeyFrameList(void *ListPanel, VrnDspKeyFrameAnimStruct *Anim) override;
    void ShowKeyFramesOf(VrnDspDbObjectClass *Node) override;
    int RunPanelOfObject(const char *ObjName) override;
    void FreeEditRecord(IPObjectStruct *PObj) override;

private:
    VrnDspFrameClass *Frame;
    void *ChangeRecord = nullptr;
};

#endif /* VRN_DSP_FRAME_SCENE_HOST_H */
