/*****************************************************************************
* VrnDspPanelPreciseTransformClass: the docked panel (id 20000) beside      *
* interactive transformation. In transformation mode it shows the selected *
* objects' rotation, translation and scale and applies exact amounts typed *
* into its fields; in animation mode it edits one object's key frames      *
* through a key-frame list and turns them into its animation on OK. One   *
* panel at a time; the main window keeps it. GUI thread only.             *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_PRECISE_TRANSFORM_H
#define VRN_DSP_PANEL_PRECISE_TRANSFORM_H

#include <vector>

#include "VrnDspPanel.h"
#include "VrnDspPanelMdlrUpdater.h"
#include "vorn/vrn_base.h"

class wxCheckBox;
class wxRadioButton;
class wxBoxSizer;
class VrnDspWxRealSpinCtrlClass;
class VrnDspPanelMdlrListClass;
class VrnDspKeyFrameAnimStruct;
class VrnDspPanelsHostClass;

/* Called with 0 after the panel re-read the objects, 1 when OK ends         */
/* transformation mode.                                                     */
typedef void (*VrnDspTransformChangeFuncType)(void *Data, int What);

class VrnDspPanelPreciseTransformClass : public VrnDspPanelClass, public VrnDspPanelMdlrUpdaterClass {
public:
    enum {
        ID_PANEL = 20000,
        ID_ROT_X = 20001,
        ID_SCL_X = 20007,
        ID_SCL_Z = 20009,
        ID_UNIFORM = 20010,
        ID_RADIO_ROTATE = 20011,
        ID_RADIO_TRANSLATE = 20012,
        ID_RADIO_SCALE = 20013,
        ID_APPLY = 20014,
        ID_RESET = 20015,
        ID_OK = 20016,
        ID_RESTORE = 20017,
        ID_TIME = 20019,
        ID_PIECEWISE = 20024,
        ID_QUATERNION = 20025
    };

    VrnDspPanelPreciseTransformClass(wxWindow *Parent, VrnDspPanelsHostClass *Frame, VrnDspTransformChangeFuncType Func,
                                     void *Data, bool AnimationMode, VrnDspDbObjectClass *AnimatedNode);
    ~VrnDspPanelPreciseTransformClass() override;

    void ClosePanel(bool) override {}
    void CancelPanel(bool) override {}
    /* OK. The panel may be gone when this returns.                         */
    virtual void CommitAndClose();
    /* Puts the object back as it was and closes. The panel is gone after.  */
    void CancelAndClose();

    /* Key-frame edits always apply at once; weights are not edited here.  */
    bool EnableIntermediateUpdate(bool) override { return true; }
    void SetUpdateSource(int Row, int ChangeCode, int ChangeValue) override;
    void IntermediateUpdate(wxWindow *Widget, bool ClearTemps, int Event, int Value) override;
    bool IsWeightIndependent() override { return true; }

    /* Reads the rotation, translation and scale of Nodes (the scene's      */
    /* transformation selection when empty) into the fields.                */
    void UpdateFromObjects(const std::vector<VrnDspDbObjectClass *> &Nodes = {});
    /* In animation mode: the preview anew and, without key frames, the   */
    /* object under 3D (else 2D) transformation with its first key frame.  */
    void SetAnimationMode(bool Is3D);
    void RebuildKeyFrameAnimation();
    void SetChangeCallback(VrnDspTransformChangeFuncType Func, void *Data);
    bool HasChangeCallback() const { return ChangeFunc != nullptr; }
    void AddKeyFrame(VrnDspDbObjectClass *Node, int Row);

    bool InAnimationMode() const { return AnimMode; }
    VrnDspDbObjectClass *Object() const { return Obj; }
    VrnDspKeyFrameAnimStruct *KeyFrameRecord() const { return Anim; }
    VrnDspPanelMdlrListClass *KeyFrameList() const { return List; }
    /* Rotation X, Y, Z in degrees, translation X, Y, Z, uniform scale.     */
    const double *ReadValues() const { return Decomposed; }

private:
    VrnDspPanelsHostClass *Frame;
    VrnDspTransformChangeFuncType ChangeFunc;
    void *ChangeData;
    bool AnimMode;
    bool Busy = true, TimeBusy = false, CopyingScale = false;
    VrnDspDbObjectClass *Obj = nullptr;
    bool IsLight = false;
    VrnMatType SavedMatrix;
    VrnDspKeyFrameAnimStruct *Anim = nullptr;
    bool OwnsAnim = false;
    /* The key-frame list's last change, until IntermediateUpdate takes it. */
    int PendingRow = -1, PendingValue = 0, PendingCode = 0;
    int SelectedRow = -1;
    /* The selected key frame's node, shown in the highlight colour.        */
    VrnDspDbObjectClass *MarkedKeyFrame = nullptr;
    double Decomposed[7] = {0, 0, 0, 0, 0, 0, 1};

    wxRadioButton *Radios[3] = {nullptr, nullptr, nullptr};
    VrnDspWxRealSpinCtrlClass *Spins[9] = {};
    wxCheckBox *Uniform = nullptr, *Piecewise = nullptr, *Quaternion = nullptr;
    VrnDspWxRealSpinCtrlClass *Time = nullptr;
    VrnDspPanelMdlrListClass *List = nullptr;

    void BuildTransformWidgets(wxBoxSizer *Top);
    void BuildAnimationWidgets(wxBoxSizer *Top);
    void AddSpinBox(wxBoxSizer *Top, const char *Title, int RadioId, int FirstSpin, double Default, double Small,
                    double Large);
    void SelectMode(int RadioId);
    std::vector<VrnDspDbObjectClass *> Selection() const;
    void ApplyStep(int Kind, const double v[3], double Amount);
    void RefreshWhenLive();
    void ShowSelectedTime();
    void RestoreObject();

    void OnApply(wxCommandEvent &Event);
    void OnReset(wxCommandEvent &Event);
    void OnRestore(wxCommandEvent &Event);
    /* The key frame of Row takes the highlight colour, the one marked     */
    /* before its own colour (Row -1: only that).                          */
    void MarkKeyFrame(int Row);
    void OnOk(wxCommandEvent &Event);
    void OnRadio(wxCommandEvent &Event);
    void OnScale(wxCommandEvent &Event);
    void OnTime(wxCommandEvent &Event);
    void OnInterpolation(wxCommandEvent &Event);
    void OnSize(wxSizeEvent &Event);
    wxDECLARE_EVENT_TABLE();
};

/* The panel factory of kind 0x4000: transformation mode, or animation     */
/* mode of Object while the main window edits key frames.                   */
VrnDspPanelClass *VrnDspPreciseTransformPanelFactory(wxWindow *Parent, int Id, VrnDspDbObjectClass *Object);

#endif /* VRN_DSP_PANEL_PRECISE_TRANSFORM_H */
