/*****************************************************************************
* The "Animation Control" panel: the main window's playback record shown    *
* and edited live (current time and its slider, start, end and step, the   *
* play modes, the save mode with its file and the index of the first file) *
* and seven buttons that run the main window's play controls. Every step   *
* of the animation clock refreshes it. At most one is open; closing it     *
* ends playback and discards the record. GUI thread only.                  *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_ANIMATION_H
#define VRN_DSP_PANEL_ANIMATION_H

#include <string>

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "VrnDspAnimClock.h"
#include "VrnDspPanel.h"

class VrnDspWxBitmapButton;
class VrnDspWxRealSpinCtrlClass;

class VrnDspPanelAnimationClass : public VrnDspPanelClass, public VrnDspAnimClockPanelClass {
public:
    enum {
        ID_PANEL = 9500,
        ID_CURRENT_TIME,
        ID_SLIDER,
        ID_TO_START,
        ID_FAST_BACKWARD,
        ID_PLAY_FORWARD,
        ID_PAUSE,
        ID_PLAY_BACKWARD,
        ID_FAST_FORWARD,
        ID_TO_END,
        ID_START,
        ID_END,
        ID_STEP,
        ID_TWO_WAYS,
        ID_REPEAT,
        ID_STEPS_MODE,
        ID_SAVE_MODE,
        ID_FILE_NAME,
        ID_FILE_INDEX,
        ID_CLOSE
    };
    /* The pictures of the seven buttons, in the order of their ids.        */
    enum IconType {
        ICON_TO_START,
        ICON_FAST_BACKWARD,
        ICON_PLAY_FORWARD,
        ICON_PAUSE,
        ICON_PLAY_BACKWARD,
        ICON_FAST_FORWARD,
        ICON_TO_END
    };

    /* Creates the main window's playback record when it has none and      */
    /* registers with its clock.                                            */
    explicit VrnDspPanelAnimationClass(wxWindow *Parent);
    ~VrnDspPanelAnimationClass() override;

    /* As the "Close" button.                                              */
    void ClosePanel(bool Keep) override;
    /* The panel edits live state: nothing to restore.                     */
    void CancelPanel(bool) override {}

    /* The record shown; a close asked for meanwhile is carried out last. */
    void UpdateFromState() override;
    /* The slider at Fraction of the range; the current-time field.       */
    void SetSliderTime(double Fraction);
    void SetCurrentTimeField(double Time);

    /* Inside UpdateFromState: a close now is carried out at its end.      */
    bool IsUpdating() const { return Updating; }

private:
    VrnDspWxRealSpinCtrlClass *CurrentTime;
    wxSlider *Slider;
    VrnDspWxBitmapButton *Buttons[7];
    VrnDspWxRealSpinCtrlClass *Start, *End, *Step;
    wxCheckBox *TwoWays, *Repeat;
    wxRadioBox *StepsMode, *SaveMode;
    wxTextCtrl *FileName;
    wxSpinCtrl *FileIndex;
    bool Ready = false;
    bool Updating = false;

    void HandleCommand(wxCommandEvent &Event);
    void OnSlider(wxCommandEvent &Event);
    void OnCheckBox(wxCommandEvent &Event);
    void OnRadioBox(wxCommandEvent &Event);
    void OnText(wxCommandEvent &Event);
    void OnSpin(wxSpinEvent &Event);
    /* A field's new value into the record, unless it holds it already.   */
    void TakeField(int Id);
    /* Runs the save chooser titled Title; the chosen path, or "" when     */
    /* cancelled.                                                           */
    std::string ChooseOutput(const char *Title, const char *Filter);
    wxDECLARE_EVENT_TABLE();
};

/* A 24 x 24 (or Size x Size) picture of a play button.                    */
wxBitmap VrnDspAnimButtonIcon(VrnDspPanelAnimationClass::IconType Icon, int Size = 24);

#endif /* VRN_DSP_PANEL_ANIMATION_H */
