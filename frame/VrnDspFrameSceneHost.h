/*****************************************************************************
* The main window's answers to the scene layer (VrnDspSceneHostClass): the   *
* live and frozen flags, the refresh and redraw steps, the views' set-up    *
* that scene files carry, the temporary-display list, the animation time   *
* and the configuration record. Installed by the main window while it      *
* lives; the other services keep the scene layer's defaults until their    *
* subsystems join.                                                          *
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
    /* Status field 0 and the status pane.                                */
    void StatusPrint(const char *Text) override;
    /* The focused view's (else view 0's) matrix and display properties;   */
    /* false and NULL without a view.                                       */
    bool ActiveViewMatrix(VrnMatType Mat) override;
    VrnDspOglWinPropsStruct *ActiveViewProps() override;
    /* The arrangement code, each view's camera and both docking layouts. */
    void GatherWindowsSetup(VrnDspWindowsSetupStruct &Setup) override;
    void RestoreWindowsSetup(const VrnDspWindowsSetupStruct &Setup) override;
    /* The database's temporary-display list, by its ownership rules.      */
    std::vector<VrnDspDbObjectClass *> TempObjects() override;
    void AppendTempObject(VrnDspDbObjectClass *Node, bool Owned) override;
    void RemoveTempObject(VrnDspDbObjectClass *Node) override;
    void ReplaceTempSlot0(VrnDspDbObjectClass *Node) override;
    /* The main window's animation time; setting it marks the animation   */
    /* as running.                                                          */
    double AnimationTime() override;
    void SetAnimationTime(double t) override;
    void SetAxesVisible(bool Visible) override;
    const VrnDspConfigPropsStruct *ConfigProps() override;

private:
    VrnDspFrameClass *Frame;
};

#endif /* VRN_DSP_FRAME_SCENE_HOST_H */
