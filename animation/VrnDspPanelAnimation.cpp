/* The animation control panel. */
#include "VrnDspPanelAnimation.h"

#include <algorithm>
#include <string>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VrnDspAnimationHost.h"
#include "VrnDspAnimPlayback.h"
#include "VrnDspBsLog.h"
#include "VrnDspPanelWidgets.h"
#include "VrnDspToolTips.h"
#include "VrnDspWxDlgFile.h"
#include "VrnDspWxPanelTitleTextCtrl.h"
#include "VrnDspWxRealSpinCtrl.h"

// clang-format off
wxBEGIN_EVENT_TABLE(VrnDspPanelAnimationClass, VrnDspPanelClass)
    EVT_SLIDER(VrnDspPanelAnimationClass::ID_SLIDER, VrnDspPanelAnimationClass::OnSlider)
    EVT_BUTTON(VrnDspPanelAnimationClass::ID_TO_START, VrnDspPanelAnimationClass::HandleCommand)
    EVT_BUTTON(VrnDspPanelAnimationClass::ID_FAST_BACKWARD, VrnDspPanelAnimationClass::HandleCommand)
    EVT_BUTTON(VrnDspPanelAnimationClass::ID_PLAY_FORWARD, VrnDspPanelAnimationClass::HandleCommand)
    EVT_BUTTON(VrnDspPanelAnimationClass::ID_PAUSE, VrnDspPanelAnimationClass::HandleCommand)
    EVT_BUTTON(VrnDspPanelAnimationClass::ID_PLAY_BACKWARD, VrnDspPanelAnimationClass::HandleCommand)
    EVT_BUTTON(VrnDspPanelAnimationClass::ID_FAST_FORWARD, VrnDspPanelAnimationClass::HandleCommand)
    EVT_BUTTON(VrnDspPanelAnimationClass::ID_TO_END, VrnDspPanelAnimationClass::HandleCommand)
    EVT_BUTTON(VrnDspPanelAnimationClass::ID_CLOSE, VrnDspPanelAnimationClass::HandleCommand)
    EVT_CHECKBOX(VrnDspPanelAnimationClass::ID_TWO_WAYS, VrnDspPanelAnimationClass::OnCheckBox)
    EVT_CHECKBOX(VrnDspPanelAnimationClass::ID_REPEAT, VrnDspPanelAnimationClass::OnCheckBox)
    EVT_RADIOBOX(VrnDspPanelAnimationClass::ID_STEPS_MODE, VrnDspPanelAnimationClass::OnRadioBox)
    EVT_RADIOBOX(VrnDspPanelAnimationClass::ID_SAVE_MODE, VrnDspPanelAnimationClass::OnRadioBox)
    EVT_TEXT(VrnDspPanelAnimationClass::ID_CURRENT_TIME, VrnDspPanelAnimationClass::OnText)
    EVT_TEXT(VrnDspPanelAnimationClass::ID_START, VrnDspPanelAnimationClass::OnText)
    EVT_TEXT(VrnDspPanelAnimationClass::ID_END, VrnDspPanelAnimationClass::OnText)
    EVT_TEXT(VrnDspPanelAnimationClass::ID_STEP, VrnDspPanelAnimationClass::OnText)
    EVT_TEXT(VrnDspPanelAnimationClass::ID_FILE_INDEX, VrnDspPanelAnimationClass::OnText)
    EVT_SPINCTRL(VrnDspPanelAnimationClass::ID_FILE_INDEX, VrnDspPanelAnimationClass::OnSpin)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{

    // Dereferences the global without a test. Code that can run after the host has gone, such as
    // the destructor and the deferred close, tests the pointer before it uses the host.
    VrnDspAnimationHostClass &Host()
    {
        return *VrnDspGlblAnimationHost;
    }

    /* Polygons on a 24-unit grid: triangles pointing left or right, bars.     */
    void DrawTriangle(wxDC & Dc, double s, int x0, bool Right)
    {
        // x0 is the left edge; the shape is 8 units wide, from y 5 to 19 with its tip at y 12.
        // With x0 = 6 and Right false the corners are (14,5), (6,12) and (14,19).
        wxPoint P[3] = {Right ? wxPoint(x0, 5) : wxPoint(x0 + 8, 5), Right ? wxPoint(x0 + 8, 12) : wxPoint(x0, 12),
                        Right ? wxPoint(x0, 19) : wxPoint(x0 + 8, 19)};
        // Adding 0.5 before the cast rounds to the nearest pixel: at Size 32 the scale is 1.333,
        // so y 5 becomes 6.67 and lands on 7.
        for (wxPoint &p : P)
            p = wxPoint(static_cast<int>(p.x * s + 0.5), static_cast<int>(p.y * s + 0.5));
        Dc.DrawPolygon(3, P);
    }

    // A bar is 3 units wide and 15 high. The width is kept at one pixel or more, since at Size 3
    // it would round to 0.
    void DrawBar(wxDC & Dc, double s, int x0)
    {
        Dc.DrawRectangle(static_cast<int>(x0 * s + 0.5), static_cast<int>(5 * s + 0.5),
                         std::max(1, static_cast<int>(3 * s + 0.5)), static_cast<int>(15 * s + 0.5));
    }

} // namespace

wxBitmap VrnDspAnimButtonIcon(VrnDspPanelAnimationClass::IconType Icon, int Size)
{
    using P = VrnDspPanelAnimationClass;
    wxBitmap Bmp(Size, Size, 24);
    {
        // The inner block destroys the device context before the bitmap is returned, because a
        // bitmap should not be used elsewhere while it is still selected into a wxMemoryDC.
        wxMemoryDC Dc(Bmp);
        Dc.SetBackground(wxBrush(wxColour(240, 240, 240)));
        Dc.Clear();
        Dc.SetPen(wxPen(wxColour(20, 20, 90)));
        Dc.SetBrush(wxBrush(wxColour(20, 20, 90)));
        double s = Size / 24.0;
        switch (Icon) {
        // The shapes sit side by side on the grid: the bar covers x 2 to 5, the triangles 6 to 14
        // and 14 to 22.
        case P::ICON_TO_START:
            DrawBar(Dc, s, 2);
            DrawTriangle(Dc, s, 6, false);
            DrawTriangle(Dc, s, 14, false);
            break;
        case P::ICON_FAST_BACKWARD:
            DrawTriangle(Dc, s, 4, false);
            DrawTriangle(Dc, s, 12, false);
            break;
        case P::ICON_PLAY_BACKWARD: DrawTriangle(Dc, s, 8, false); break;
        case P::ICON_PAUSE:
            DrawBar(Dc, s, 7);
            DrawBar(Dc, s, 14);
            break;
        case P::ICON_PLAY_FORWARD: DrawTriangle(Dc, s, 8, true); break;
        case P::ICON_FAST_FORWARD:
            DrawTriangle(Dc, s, 4, true);
            DrawTriangle(Dc, s, 12, true);
            break;
        // Mirror of the to-start picture: triangles at 2 to 10 and 10 to 18, then the bar at 19 to
        // 22.
        case P::ICON_TO_END:
            DrawTriangle(Dc, s, 2, true);
            DrawTriangle(Dc, s, 10, true);
            DrawBar(Dc, s, 19);
            break;
        }
    }
    return Bmp;
}

// Builds the page from top to bottom. Events raised by the controls meanwhile change nothing in
// the record, because TakeField waits for Ready.
VrnDspPanelAnimationClass::VrnDspPanelAnimationClass(wxWindow *Parent)
    : VrnDspPanelClass(Parent, ID_PANEL, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL)
{
    // Comes first because the start and end fields below take their values from the record.
    Host().EnsureAnimPlayback(this);
    // Makes a number field whose width is given in characters; the last two arguments are its
    // small and large increments.
    auto Real = [this](wxWindow *In, int Id, int Chars, double Value, double Min, double Max, double Small,
                       double Large) {
        return new VrnDspWxRealSpinCtrlClass(In, Id, wxSize(Chars * CharWidth, LineHeight), false, Value, Min, Max,
                                             Small, Large);
    };
    auto *Outer = new wxBoxSizer(wxVERTICAL);
    // Nine rows in one column, one for each item added to Column below. An added row needs a
    // higher count here.
    auto *Column = new wxFlexGridSizer(9, 1, 3, 0);
    Column->AddGrowableCol(0);
    Outer->Add(Column, 1, wxLEFT | wxTOP | wxEXPAND, 5);
    auto *TitleLine = new VrnDspWxPanelTitleTextCtrlClass(wxSize(220, -1), "Animation Control", false, false, false,
                                                          this, nullptr, "title");
    TitleLine->SetToolTip("A panel to control Animation executions");
    Column->Add(TitleLine, 0, wxEXPAND);

    auto *Control = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Animation Control");
    wxWindow *CB = Control->GetStaticBox();
    auto *TimeRow = new wxBoxSizer(wxHORIZONTAL);
    // The labels in this panel share the id of their field, so a lookup by id can find the label;
    // use the member pointers to reach the fields.
    TimeRow->Add(new wxStaticText(CB, ID_CURRENT_TIME, "Current Time:"), 0, wxALIGN_CENTER_VERTICAL);
    CurrentTime = Real(CB, ID_CURRENT_TIME, 9, 0.0, 0.0, 1.0, 0.01, 0.002);
    TimeRow->Add(CurrentTime, 0, wxLEFT, 5);
    Control->Add(TimeRow, 0, wxBOTTOM, 10);
    // Positions 0 to 1000 stand for thousandths of the time range, whatever its length.
    Slider = new wxSlider(CB, ID_SLIDER, 0, 0, 1000, wxDefaultPosition, wxDefaultSize, wxSL_HORIZONTAL);
    Control->Add(Slider, 0, wxEXPAND | wxBOTTOM, 10);
    auto *ButtonRow = new wxBoxSizer(wxHORIZONTAL);
    /* Left to right: to start, fast backward, backward, pause, forward,  */
    /* fast forward, to end.                                               */
    const int Order[7] = {ID_TO_START,     ID_FAST_BACKWARD, ID_PLAY_BACKWARD, ID_PAUSE,
                          ID_PLAY_FORWARD, ID_FAST_FORWARD,  ID_TO_END};
    // Id - ID_TO_START is both the index into Buttons and the IconType, so the two enums must keep
    // the same order. ID_PAUSE gives 3, which is ICON_PAUSE. The order on screen is separate and
    // comes from this array.
    for (int Id : Order) {
        wxBitmap Icon = VrnDspAnimButtonIcon(static_cast<IconType>(Id - ID_TO_START));
        Buttons[Id - ID_TO_START] = new VrnDspWxBitmapButton(CB, Id, &Icon, wxSize(4 * CharWidth, 30));
        ButtonRow->Add(Buttons[Id - ID_TO_START]);
    }
    Control->Add(ButtonRow);
    Column->Add(Control, 0, wxEXPAND);

    // The range used when the host has no record to show.
    double t0 = 0.0, t1 = 1.0;
    if (VrnDspAnimPlaybackStruct *Rec = Host().AnimPlayback())
        t0 = Rec->StartTime, t1 = Rec->EndTime;
    auto *Times = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Set Times");
    wxWindow *TB = Times->GetStaticBox();
    // Filled row by row: the three labels first, then the three fields in the same order.
    auto *Grid = new wxFlexGridSizer(2, 3, 2, 25);
    Grid->Add(new wxStaticText(TB, ID_START, "Start"));
    Grid->Add(new wxStaticText(TB, ID_END, "End"));
    Grid->Add(new wxStaticText(TB, ID_STEP, "Step"));
    Start = Real(TB, ID_START, 7, t0, -1e30, t1 + 1e-6, 0.01, 0.002);
    End = Real(TB, ID_END, 7, t1, t0 + 1e-6, 1e30, 0.01, 0.002);
    Step = Real(TB, ID_STEP, 9, 0.001, 1e-6, 1e30, 0.005, 0.001);
    Grid->Add(Start);
    Grid->Add(End);
    Grid->Add(Step);
    Times->Add(Grid, 0, wxEXPAND | wxBOTTOM, 10);
    auto *Checks = new wxBoxSizer(wxHORIZONTAL);
    TwoWays = new wxCheckBox(TB, ID_TWO_WAYS, "Two Ways");
    Repeat = new wxCheckBox(TB, ID_REPEAT, "Repeat");
    Checks->Add(TwoWays, 0, wxLEFT, 5);
    Checks->Add(Repeat, 0, wxLEFT, 5);
    Times->Add(Checks, 0, wxBOTTOM, 10);
    Column->Add(Times, 0, wxEXPAND);

    // OnRadioBox goes by position: 1 is single step, 2 is real time, and 0 clears both flags.
    // Reordering these texts means changing it too.
    const wxString Steps[3] = {"&Uniform", "&Single Step", "Real &Time"};
    StepsMode = new wxRadioBox(this, ID_STEPS_MODE, "Animation Steps", wxDefaultPosition, wxDefaultSize, 3, Steps, 2,
                               wxRA_SPECIFY_ROWS);
    Column->Add(StepsMode);
    // The positions are the case numbers of the switch in OnRadioBox.
    const wxString Saves[4] = {"&No Save", "&Images", "&Movie", "&Geometry"};
    SaveMode = new wxRadioBox(this, ID_SAVE_MODE, "Save Animation", wxDefaultPosition, wxDefaultSize, 4, Saves, 2,
                              wxRA_SPECIFY_ROWS);
    Column->Add(SaveMode);
    Column->Add(new wxStaticText(this, ID_FILE_NAME, "File Name:"));
    // Read-only because the name is set through the file chooser, which also hands the path to the
    // record.
    FileName = new wxTextCtrl(this, ID_FILE_NAME, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    Column->Add(FileName, 0, wxEXPAND);
    auto *IndexRow = new wxBoxSizer(wxHORIZONTAL);
    IndexRow->Add(new wxStaticText(this, ID_FILE_INDEX, "File Index:"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    FileIndex = VrnDspNewSpinCtrl(this, ID_FILE_INDEX, wxSize(12 * CharWidth + 60, -1), wxSP_ARROW_KEYS, 0, 1000000, 1);
    IndexRow->Add(FileIndex, 0, wxLEFT, 20);
    Column->Add(IndexRow);
    Column->Add(new wxButton(this, ID_CLOSE, "Close"), 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 10);

    SetSizer(Outer);
    SetScrollRate(1, 1);
    // The virtual height is the least height the sizer needs, so a shorter page scrolls instead of
    // cutting off the lower controls.
    SetVirtualSize(220, Outer->GetMinSize().GetHeight());
    VrnDspSetToolTipsOfWindow(this);
    // Set last: from here on, a change in a field counts as an edit.
    Ready = true;
}

VrnDspPanelAnimationClass::~VrnDspPanelAnimationClass()
{
    // Unregisters this panel so that the clock keeps no pointer to a destroyed object. A different
    // panel registered there is left alone, and the host may already be gone when the panel dies.
    if (VrnDspGlblAnimationHost != nullptr && Host().AnimClock().Panel == this)
        Host().AnimClock().SetPanel(nullptr);
}

// The flag is ignored: edits went into the record as they were made, so there is nothing to keep
// or drop.
void VrnDspPanelAnimationClass::ClosePanel(bool)
{
    Host().CloseAnimationPanel();
}

// Copies the record into the controls with Updating set, so that the text events this raises are
// not taken back as edits by TakeField. A deferred close is handled afterwards, even when there is
// no record any more.
void VrnDspPanelAnimationClass::UpdateFromState()
{
    VrnDspAnimClockStruct &Clock = Host().AnimClock();
    if (VrnDspAnimPlaybackStruct *R = Host().AnimPlayback()) {
        Updating = true;
        double Span = R->EndTime - R->StartTime;
        // Maps the current time onto 0 to 999: with a range of 0 to 10 and a current time of 5,
        // 499.5 is cut to 499. An empty range shows 0 and avoids a division by zero.
        Slider->SetValue(Span > 0.0 ? static_cast<int>((R->CurrentTime - R->StartTime) / Span * 999.0) : 0);
        CurrentTime->SetRange(R->StartTime, R->EndTime);
        CurrentTime->SetValue(R->CurrentTime);
        Start->SetValue(R->StartTime);
        End->SetValue(R->EndTime);
        // The gap of 1e-6 keeps start below end, as SetAnimTimes demands. For a range of 0 to 1,
        // start may go up to 0.999999 and end down to 0.000001.
        Start->SetRange(-1e30, R->EndTime - 1e-6);
        End->SetRange(R->StartTime + 1e-6, 1e30);
        Step->SetValue(R->TimeStep);
        FileIndex->SetValue(R->FileIndex);
        // Done while Updating is still set, so a close asked for from here is put off to the end
        // of this method.
        if (R->Stopped) {
            Clock.Stop();
            Host().EnableAfterPlayback();
        }
        Updating = false;
    }
    if (!Clock.CloseRequested)
        return;
    /* A close that came during the refresh: the record is gone already;  */
    /* the page goes now, and this panel with it.                          */
    Clock.CloseRequested = false;
    // Must stay the last step: once the page is removed this object may be gone, so no member is
    // used after it. The request is cleared beforehand for the same reason.
    if (!Host().RemovePanelPage(this, nullptr))
        TarvexLogPutStr("Cannot close panel.\n", 2);
}

void VrnDspPanelAnimationClass::SetSliderTime(double Fraction)
{
    // Fraction 0.25 gives position 250, the inverse of the division in OnSlider.
    Slider->SetValue(static_cast<int>(Fraction * 1000.0));
}

void VrnDspPanelAnimationClass::SetCurrentTimeField(double Time)
{
    // The old value is restored rather than set to false, so a call made during UpdateFromState
    // does not end its protection early.
    bool Was = Updating;
    Updating = true;
    CurrentTime->SetValue(Time);
    Updating = Was;
}

// Serves the seven play buttons and Close. The play buttons just pass the command to the host; the
// display follows when UpdateFromState runs.
void VrnDspPanelAnimationClass::HandleCommand(wxCommandEvent &Event)
{
    VrnDspAnimationHostClass &H = Host();
    switch (Event.GetId()) {
    case ID_TO_START: H.AnimRewindToStart(); break;
    case ID_FAST_BACKWARD: H.AnimPlayBackwardFast(); break;
    case ID_PLAY_FORWARD: H.AnimPlayForward(); break;
    case ID_PAUSE:
        // Without a record there is no playback to pause.
        if (H.AnimPlayback() != nullptr)
            H.EnableAfterPlayback();
        break;
    case ID_PLAY_BACKWARD: H.AnimPlayBackward(); break;
    case ID_FAST_FORWARD: H.AnimPlayForwardFast(); break;
    case ID_TO_END: H.AnimRewindToEnd(); break;
    case ID_CLOSE:
        /* The page goes after the click: not inside its own button's      */
        /* handler.                                                         */
        CallAfter([] {
            // Tested when the deferred call runs, as the host may have gone since the click. The
            // lambda captures nothing and so does not rely on the panel.
            if (VrnDspGlblAnimationHost != nullptr)
                VrnDspGlblAnimationHost->CloseAnimationPanel();
        });
        break;
    default: break;
    }
}

void VrnDspPanelAnimationClass::OnSlider(wxCommandEvent &)
{
    // Position 250 asks for the time a quarter into the range; true tells the host that the slider
    // is the source.
    Host().SetAnimationTime(true, Slider->GetValue() / 1000.0);
}

// Writes the box straight into the record, with no clock start and no refresh.
void VrnDspPanelAnimationClass::OnCheckBox(wxCommandEvent &Event)
{
    VrnDspAnimPlaybackStruct *R = Host().AnimPlayback();
    if (R == nullptr)
        return;
    if (Event.GetId() == ID_TWO_WAYS)
        R->TwoWays = TwoWays->GetValue();
    else if (Event.GetId() == ID_REPEAT)
        R->Repeat = Repeat->GetValue();
}

// Cancelling gives an empty string, which OnRadioBox takes as no change to the output file.
std::string VrnDspPanelAnimationClass::ChooseOutput(const char *Title, const char *Filter)
{
    /* A save chooser, so that a new file can be named; it asks no        */
    /* overwrite question.                                                  */
    VrnDspWxDlgFileClass Chooser(this, Title, Filter, wxFD_SAVE | wxFD_CHANGE_DIR, "", "");
    if (Chooser.Run() != wxID_OK)
        return std::string();
    return std::string(Chooser.GetPathSlashed().mb_str());
}

void VrnDspPanelAnimationClass::OnRadioBox(wxCommandEvent &Event)
{
    VrnDspAnimPlaybackStruct *R = Host().AnimPlayback();
    if (R == nullptr)
        return;
    if (Event.GetId() == ID_STEPS_MODE) {
        int Sel = StepsMode->GetSelection();
        // Both flags are set from one selection, so at most one is true; "Uniform" leaves both
        // false.
        R->SingleStep = Sel == 1;
        R->RealTime = Sel == 2;
        return;
    }
    std::string Path;
    switch (SaveMode->GetSelection()) {
    case 0:
        // "No Save" asks for no file: the record releases its output files and the name field is
        // emptied.
        R->ReleaseFiles();
        FileName->SetValue("");
        break;
    case 1:
        Path = ChooseOutput("Choose an image file name",
                            "PNG files (*.png)|*.png|BMP file (*.bmp)|*.bmp|JPEG file (*.jpg)|*.jpg|PCX file "
                            "(*.pcx)|*.pcx|PNM file (*.pnm)|*.pnm|TIFF file (*.tiff)|*.tiff|XPM file (*.xpm)|*.xpm|"
                            "ICON file (*.ico)|*.ico|Cursor file (*.cur)|*.cur|All files (*.*)|*.*");
        if (!Path.empty()) {
            R->SetImageFileName(Path.c_str());
            FileName->SetValue(Path);
        }
        break;
    case 2:
        Path = ChooseOutput("Choose a movie file name", "AVI files (*.avi)|*.avi|All files (*.*)|*.*");
        // A movie also needs the view it is taken from. The name is shown only when the record
        // accepts the file.
        if (!Path.empty() && R->SetMovieFileName(Path.c_str(), Host().FocusedWindow(true)))
            FileName->SetValue(Path);
        break;
    case 3:
        Path = ChooseOutput("Choose a geometry file name", "VORN files (*.vtd)|*.vtd|All files (*.*)|*.*");
        if (!Path.empty()) {
            R->SetGeometryFileName(Path.c_str());
            FileName->SetValue(Path);
        }
        break;
    default: break;
    }
    /* Choosing a save mode restarts the numbering.                        */
    Updating = true;
    // Set under Updating, so the event from the spin control does not come back as an edit. This
    // also runs after a cancelled chooser and then shows the record's index again.
    FileIndex->SetValue(R->FileIndex);
    Updating = false;
}

void VrnDspPanelAnimationClass::OnText(wxCommandEvent &Event)
{
    TakeField(Event.GetId());
}

// The file index is bound to both text and spin events. Whichever comes second finds the value
// already in the record, and TakeField returns.
void VrnDspPanelAnimationClass::OnSpin(wxSpinEvent &Event)
{
    TakeField(Event.GetId());
}

// Compares the field with the record, stores a changed value and refreshes the whole panel. Start,
// end and step go through the host, which checks them together; current time and file index are
// written directly.
void VrnDspPanelAnimationClass::TakeField(int Id)
{
    /* The panel's own refresh sets its fields: nothing to take then.     */
    VrnDspAnimPlaybackStruct *R = Host().AnimPlayback();
    if (!Ready || Updating || R == nullptr)
        return;
    switch (Id) {
    case ID_CURRENT_TIME:
        if (CurrentTime->GetRealValue() == R->CurrentTime)
            return;
        R->CurrentTime = CurrentTime->GetRealValue();
        // The refresh can carry out a deferred close, which takes the record and this panel with
        // it. So neither R nor a member is used afterwards, and the record is fetched again. The
        // refresh also stops the clock of a stopped playback, so the clock must be started after
        // it.
        UpdateFromState();
        /* Stopped: one step shows the new time.                           */
        if (Host().AnimPlayback() != nullptr && Host().AnimPlayback()->Stopped)
            Host().AnimClock().Start();
        // Returns because the refresh has been done already.
        return;
    case ID_START:
        if (Start->GetRealValue() == R->StartTime)
            return;
        // The result is not needed: if the host refuses the range, the refresh below puts the
        // record's start back into the field. The same holds for end and step.
        Host().SetAnimTimes(Start->GetRealValue(), R->EndTime, R->TimeStep);
        break;
    case ID_END:
        if (End->GetRealValue() == R->EndTime)
            return;
        Host().SetAnimTimes(R->StartTime, End->GetRealValue(), R->TimeStep);
        break;
    case ID_STEP:
        if (Step->GetRealValue() == R->TimeStep)
            return;
        Host().SetAnimTimes(R->StartTime, R->EndTime, Step->GetRealValue());
        break;
    case ID_FILE_INDEX:
        if (FileIndex->GetValue() == R->FileIndex)
            return;
        R->FileIndex = FileIndex->GetValue();
        break;
    default: return;
    }
    // Brings the other controls in line: a new start moves the lower limit of End, the range of
    // the current time and the slider position.
    UpdateFromState();
}
