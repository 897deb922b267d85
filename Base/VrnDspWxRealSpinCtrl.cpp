/*
 * Keeps a bounded real number in step with a text field, an optional bound variable and one saved
 * value for undo. Typed text runs through OnText into Typed and through Commit into Value. Wheel
 * turns and right-button drags run through Step into SetValue, which writes the text itself;
 * Wheeling and Dragging tell OnText to ignore the text event this causes. Both flags must
 * therefore be set before Step is called.
 */
#include "VrnDspWxRealSpinCtrl.h"

#include <cerrno>
#include <cstdlib>

namespace {

const wxColour FieldBackground(220, 255, 160);

/* The whole text as one number (blanks around it allowed).                 */
bool ParseReal(const wxString &Text, double &Out)
{
    const wxScopedCharBuffer Utf8 = Text.utf8_str();
    const char *Begin = Utf8.data();
    char *End = nullptr;
    // strtod sets errno only on failure, so a leftover ERANGE would reject a good number.
    errno = 0;
    double X = std::strtod(Begin, &End);
    if (End == Begin || errno == ERANGE)
        return false;
    while (*End == ' ' || *End == '\t')
        End++;
    // "2.5 " passes, while "2.5x" is refused as a whole.
    if (*End != '\0')
        return false;
    Out = X;
    return true;
}

// Six significant digits: 0.12345678 becomes "0.123457".
wxString Format(double X)
{
    return wxString::Format("%g", X);
}

} // namespace

VrnDspWxRealSpinCtrlClass::VrnDspWxRealSpinCtrlClass(wxWindow *Parent, int Id, const wxSize &Size, bool CommitOnEnter,
                                                     double Value, double Min, double Max, double SmallStep,
                                                     double LargeStep)
    : wxTextCtrl(Parent, Id, wxEmptyString, wxDefaultPosition, Size, wxTE_RICH | wxTE_RICH2, wxDefaultValidator,
                 "text"),
      Min(Min), Max(Max), Value(Value), Typed(Value), SmallStep(SmallStep), LargeStep(LargeStep),
      CommitOnEnter(CommitOnEnter)
{
    SetBackgroundColour(FieldBackground);
    // ChangeValue sends no text event, and the given Value is kept as passed, without the clamping
    // of SetValue.
    ChangeValue(Format(Value));
    Bind(wxEVT_TEXT, &VrnDspWxRealSpinCtrlClass::OnText, this);
    Bind(wxEVT_KEY_DOWN, &VrnDspWxRealSpinCtrlClass::OnKeyDown, this);
    Bind(wxEVT_RIGHT_DOWN, &VrnDspWxRealSpinCtrlClass::OnRightButton, this);
    Bind(wxEVT_RIGHT_UP, &VrnDspWxRealSpinCtrlClass::OnRightButton, this);
    Bind(wxEVT_MOUSEWHEEL, &VrnDspWxRealSpinCtrlClass::OnWheel, this);
    for (wxEventType Type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK,
          wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN, wxEVT_AUX1_UP, wxEVT_AUX1_DCLICK, wxEVT_AUX2_DOWN, wxEVT_AUX2_UP,
          wxEVT_AUX2_DCLICK, wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MAGNIFY})
        Bind(wxEventTypeTag<wxMouseEvent>(Type), &VrnDspWxRealSpinCtrlClass::OnMouse, this);
    /* GTK 3's entry hands wheel turns over it on to its parent.            */
    if (Parent != nullptr)
        Parent->Bind(wxEVT_MOUSEWHEEL, &VrnDspWxRealSpinCtrlClass::OnParentWheel, this);
}

VrnDspWxRealSpinCtrlClass::~VrnDspWxRealSpinCtrlClass()
{
    // The parent can outlive the field, so the wheel binding made on it is taken back.
    if (GetParent() != nullptr)
        GetParent()->Unbind(wxEVT_MOUSEWHEEL, &VrnDspWxRealSpinCtrlClass::OnParentWheel, this);
}

void VrnDspWxRealSpinCtrlClass::OnParentWheel(wxMouseEvent &Event)
{
    // The event position and GetRect are both in the parent's coordinates. Skipping a turn that is
    // not over this field lets other handlers on the same parent have it.
    if (!IsShownOnScreen() || !IsEnabled() || !GetRect().Contains(Event.GetPosition())) {
        Event.Skip();
        return;
    }
    // OnWheel marks the event as skipped, so the Skip(false) below has to come after it.
    OnWheel(Event);
    /* Taken here: the parent does not scroll under the field.               */
    Event.Skip(false);
}

void VrnDspWxRealSpinCtrlClass::ShowText(const wxString &Text, bool Valid)
{
    // Writing the text sends a text event, so an unchanged text is not written again.
    if (Text != GetLineText(0))
        wxTextCtrl::SetValue(Text);
    SetForegroundColour(Valid ? *wxBLACK : *wxRED);
    Refresh();
}

void VrnDspWxRealSpinCtrlClass::SetValue(double X)
{
    Value = X < Min ? Min : (X > Max ? Max : X);
    // A handler of the text event sent below may call SetValue again. That nested call stores its
    // clamped number and returns, which ends the recursion.
    if (Setting)
        return;
    Setting = true;
    /* The text event goes out as for any change and takes the shown "%g"  */
    /* text back, so the value is what the field shows.                    */
    wxTextCtrl::SetValue(Format(Value));
    // OnText does not commit during a wheel turn or drag, or when the field commits on Enter, so
    // the variable gets the number here. Until then it can hold the old one, even while the text
    // event is handled.
    if (Bound != nullptr)
        *Bound = Value;
    SetForegroundColour(*wxBLACK);
    Refresh();
    Setting = false;
}

void VrnDspWxRealSpinCtrlClass::SetRange(double NewMin, double NewMax)
{
    Min = NewMin;
    Max = NewMax;
    if (Value < Min)
        SetValue(Min);
    else if (Value > Max)
        SetValue(Max);
}

void VrnDspWxRealSpinCtrlClass::BindValue(double *Variable)
{
    // The pointer is kept, so the variable must outlive the binding; null ends it. A number
    // outside the range is clamped and written back at once.
    Bound = Variable;
    if (Bound != nullptr)
        SetValue(*Bound);
}

void VrnDspWxRealSpinCtrlClass::SetValueFromText(const char *Text)
{
    double X;
    wxString T = wxString::FromUTF8(Text != nullptr ? Text : "");
    if (ParseReal(T, X))
        SetValue(X);
    else
        ShowText(T, false);
}

void VrnDspWxRealSpinCtrlClass::Commit()
{
    // SetRange may have moved the limits since OnText checked Typed, hence the second check.
    if (Typed < Min || Typed > Max)
        return;
    // When the field does not wait for Enter, each valid keystroke commits: typing 12 into an
    // empty field takes 1 and then 12, so undo goes back to 1.
    Previous = Value;
    UndoAvailable = true;
    Value = Typed;
    if (Bound != nullptr)
        *Bound = Value;
}

void VrnDspWxRealSpinCtrlClass::Undo()
{
    if (!UndoAvailable)
        return;
    UndoAvailable = false;
    // SetValue clamps the restored number to the present range.
    SetValue(Previous);
}

void VrnDspWxRealSpinCtrlClass::OnText(wxCommandEvent &Event)
{
    // Skip takes effect after this handler returns, so the parent's handlers run after Commit and
    // read the new value.
    Event.Skip();
    // Parsing the text of a step would round Value to six digits and let Commit overwrite the undo
    // value saved when the turn or drag began.
    if (Dragging || Wheeling)
        return;
    double X;
    bool Valid = ParseReal(GetLineText(0), X) && X >= Min && X <= Max;
    if (Valid) {
        Typed = X;
        if (!CommitOnEnter)
            Commit();
    }
    SetForegroundColour(Valid ? *wxBLACK : *wxRED);
    Refresh();
}

void VrnDspWxRealSpinCtrlClass::OnKeyDown(wxKeyEvent &Event)
{
    if (Event.GetKeyCode() == 'Z' && Event.ControlDown())
        Undo();
    else if ((Event.GetKeyCode() == WXK_RETURN || Event.GetKeyCode() == WXK_NUMPAD_ENTER) && CommitOnEnter) {
        Commit();
        /* The field is no wxTE_PROCESS_ENTER entry, so the toolkit tells    */
        /* nobody: the committed value reaches the parent as Enter here.    */
        wxCommandEvent Entered(wxEVT_TEXT_ENTER, GetId());
        Entered.SetEventObject(this);
        ProcessWindowEvent(Entered);
    }
    Event.Skip();
}

void VrnDspWxRealSpinCtrlClass::NoteModifiers(const wxMouseEvent &Event)
{
    // Kept in fields because Step gets no event, and WasControlDown can be asked later.
    CtrlDown = Event.ControlDown();
    AltDown = Event.AltDown();
    ShiftDown = Event.ShiftDown();
}

void VrnDspWxRealSpinCtrlClass::Step(double Delta)
{
    // With a step of 0.5, Shift gives 5 and Alt 0.05; both together cancel out.
    if (ShiftDown)
        Delta *= 10.0;
    if (AltDown)
        Delta *= 0.1;
    SetValue(Value + Delta);
    Update();
}

void VrnDspWxRealSpinCtrlClass::OnWheel(wxMouseEvent &Event)
{
    // The fallback keeps a zero delta from dividing by zero below.
    int Delta = Event.GetWheelDelta() != 0 ? Event.GetWheelDelta() : 120;
    // Whole notches only: with a delta of 120, a rotation of -240 gives -2 and one of 60 gives 0.
    int Notches = Event.GetWheelRotation() / Delta;
    // Only the first turn of a series saves the value, so one undo takes back the whole series.
    if (!Wheeling) {
        Previous = Value;
        UndoAvailable = true;
    }
    Wheeling = true;
    NoteModifiers(Event);
    Step(Notches * (Event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL ? LargeStep : SmallStep));
    Event.Skip();
}

void VrnDspWxRealSpinCtrlClass::OnMouse(wxMouseEvent &Event)
{

    // Ends the wheel series, so the next turn saves a new undo value.
    Wheeling = false;
    Event.Skip();
}

void VrnDspWxRealSpinCtrlClass::OnRightButton(wxMouseEvent &Event)
{
    /* Not passed on: the field shows no context menu. */
    NoteModifiers(Event);
    Wheeling = false;
    if (Event.RightDown()) {
        Previous = Value;
        UndoAvailable = true;
        // A second press without a release seen in between must not bind the motion handler twice.
        if (!Dragging) {
            /* The button's own grab keeps the motion coming to the field;  */
            /* a capture of ours would turn it away from GTK's entry.       */
            Dragging = true;
            DragPos = Event.GetPosition();
            Bind(wxEVT_MOTION, &VrnDspWxRealSpinCtrlClass::OnDragMotion, this);
        }
    } else if (Dragging) {
        EndDrag();
    }
}

void VrnDspWxRealSpinCtrlClass::OnDragMotion(wxMouseEvent &Event)
{
    // The release may not have reached the field; a motion without the button held ends the drag
    // instead.
    if (!Event.RightIsDown()) {
        EndDrag();
        Event.Skip();
        return;
    }
    NoteModifiers(Event);
    wxPoint P = Event.GetPosition();
    // Screen y grows downwards, so Dy is reversed to make upward motion positive. From (10, 20) to
    // (13, 15), Dx is 3 and Dy 5; with steps 0.1 and 1 the value grows by 5.3.
    int Dx = P.x - DragPos.x, Dy = DragPos.y - P.y;
    // Moved along with each event, so a step counts only the distance since the last one.
    DragPos = P;
    Step(Dy * LargeStep + Dx * SmallStep);
    Event.Skip();
}

void VrnDspWxRealSpinCtrlClass::EndDrag()
{
    // Dragging is true just while OnDragMotion is bound, so the two are changed together.
    Dragging = false;
    Unbind(wxEVT_MOTION, &VrnDspWxRealSpinCtrlClass::OnDragMotion, this);
}
