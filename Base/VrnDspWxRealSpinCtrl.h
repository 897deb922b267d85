/*****************************************************************************
* VrnDspWxRealSpinCtrlClass: a text field holding one real number between a *
* minimum and a maximum, shown with "%g" on light green. The user types the  *
* number (taken at once, or on Enter when the field commits on Enter),      *
* turns the wheel over it (vertical notches by the large step, horizontal   *
* by the small one) or drags with the right button (up and right add);      *
* Shift gives ten times, Alt a tenth. A text that does not parse, or lies    *
* outside the range, turns red and leaves the value as it was. Ctrl+Z       *
* brings back the value from before the last typed number, drag or wheel   *
* turn. A value set is shown with six digits and becomes the number shown. *
* Every change reaches the parent as the toolkit's text event with the     *
* field's id; handlers read GetRealValue(), never the text. GUI thread.    *
*****************************************************************************/
#ifndef VRN_DSP_WX_REAL_SPIN_CTRL_H
#define VRN_DSP_WX_REAL_SPIN_CTRL_H

#include <wx/textctrl.h>

class VrnDspWxRealSpinCtrlClass : public wxTextCtrl {
public:
    VrnDspWxRealSpinCtrlClass(wxWindow *Parent, int Id, const wxSize &Size, bool CommitOnEnter, double Value,
                              double Min, double Max, double SmallStep, double LargeStep);
    ~VrnDspWxRealSpinCtrlClass() override;

    /* Clamps X into the range, shows it and hands it to the bound variable. */
    void SetValue(double X);
    /* The value is clamped into the new range.                              */
    void SetRange(double Min, double Max);
    /* The steps of the wheel and of drags from now on.                      */
    void SetSteps(double Small, double Large)
    {
        SmallStep = Small;
        LargeStep = Large;
    }
    double GetSmallStep() const { return SmallStep; }
    double GetLargeStep() const { return LargeStep; }
    /* Variable receives every value from now on; it starts with its own.    */
    void BindValue(double *Variable);
    /* A number goes to SetValue; other text is shown in red, value kept.    */
    void SetValueFromText(const char *Text);
    double GetRealValue() const { return Value; }
    double GetMin() const { return Min; }
    double GetMax() const { return Max; }
    bool WasControlDown() const { return CtrlDown; }
    /* Takes the last typed number when it lies in the range.                */
    void Commit();
    void Undo() override;

private:
    double Min, Max, Value, Typed, Previous = 0.0;
    double *Bound = nullptr;
    double SmallStep, LargeStep;
    wxPoint DragPos;
    bool Setting = false, UndoAvailable = false, CtrlDown = false, AltDown = false, ShiftDown = false;
    bool CommitOnEnter, Wheeling = false, Dragging = false;

    void ShowText(const wxString &Text, bool Valid);
    void Step(double Delta);
    void NoteModifiers(const wxMouseEvent &Event);
    void OnText(wxCommandEvent &Event);
    void OnKeyDown(wxKeyEvent &Event);
    void OnRightButton(wxMouseEvent &Event);
    void OnWheel(wxMouseEvent &Event);
    void OnParentWheel(wxMouseEvent &Event);
    void OnMouse(wxMouseEvent &Event);
    void OnDragMotion(wxMouseEvent &Event);
    void EndDrag();
};

#endif /* VRN_DSP_WX_REAL_SPIN_CTRL_H */
