/* Status bar fields, their tooltip and the status print functions. */
#include "VrnDspStatusBar.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include <wx/dcclient.h>

#include "VrnDspBsLog.h"
#include "VrnDspFrame.h"
#include "VrnDspPlatform.h"
#include "VrnGuiApp.h"

// Keeps a four-field status bar and prints texts into its fields and the log. The array Widths
// holds the layout as wxStatusBar reads it: a negative entry is a share of the free space, a
// positive one a width in pixels. Fitting a text turns a share into pixels, resetting brings the
// shares back, and both hand the whole array to the bar through ApplyWidths. The print functions
// end in TarvexStatusPrint, which without a frame reports an init error and asks the program to
// close.
static const int GlblInitialWidths[VrnDspStatusBarClass::FieldsNum] = {-35, -25, -20, -10};

// Buttons, motion, enter, leave, wheel and magnify all reach one handler, so the tooltip is
// renewed whenever the pointer does something over the bar.
wxBEGIN_EVENT_TABLE(VrnDspStatusBarClass, wxStatusBar) EVT_LEFT_DOWN(VrnDspStatusBarClass::OnMouse)
    EVT_LEFT_UP(VrnDspStatusBarClass::OnMouse) EVT_LEFT_DCLICK(VrnDspStatusBarClass::OnMouse)
        EVT_MIDDLE_DOWN(VrnDspStatusBarClass::OnMouse) EVT_MIDDLE_UP(VrnDspStatusBarClass::OnMouse)
            EVT_MIDDLE_DCLICK(VrnDspStatusBarClass::OnMouse) EVT_RIGHT_DOWN(VrnDspStatusBarClass::OnMouse)
                EVT_RIGHT_UP(VrnDspStatusBarClass::OnMouse) EVT_RIGHT_DCLICK(VrnDspStatusBarClass::OnMouse)
                    EVT_MOUSE_AUX1_DOWN(VrnDspStatusBarClass::OnMouse) EVT_MOUSE_AUX1_UP(VrnDspStatusBarClass::OnMouse)
                        EVT_MOUSE_AUX1_DCLICK(VrnDspStatusBarClass::OnMouse)
                            EVT_MOUSE_AUX2_DOWN(VrnDspStatusBarClass::OnMouse)
                                EVT_MOUSE_AUX2_UP(VrnDspStatusBarClass::OnMouse)
                                    EVT_MOUSE_AUX2_DCLICK(VrnDspStatusBarClass::OnMouse)
                                        EVT_MOTION(VrnDspStatusBarClass::OnMouse)
                                            EVT_LEAVE_WINDOW(VrnDspStatusBarClass::OnMouse)
                                                EVT_ENTER_WINDOW(VrnDspStatusBarClass::OnMouse)
                                                    EVT_MOUSEWHEEL(VrnDspStatusBarClass::OnMouse)
                                                        EVT_MAGNIFY(VrnDspStatusBarClass::OnMouse) wxEND_EVENT_TABLE()

                                                            VrnDspStatusBarClass::VrnDspStatusBarClass(wxWindow *Parent)
    : wxStatusBar(Parent, wxID_ANY, wxSTB_SIZEGRIP | wxSTB_ELLIPSIZE_END | wxFULL_REPAINT_ON_RESIZE, "statusBar")
{
    // The shares add up to 90: of 900 free pixels the fields get about 350, 250, 200 and 100.
    for (int i = 0; i < FieldsNum; i++)
        Widths[i] = GlblInitialWidths[i];
    SetFieldsCount(FieldsNum, Widths);
    SetToolTip(HelpText());
}

wxString VrnDspStatusBarClass::HelpText() const
{
    wxString Quoted[FieldsNum];
    for (int i = 0; i < FieldsNum; i++)
        Quoted[i] = "\"" + GetStatusText(i) + "\" -\n";
    return wxString::Format("This bar provides some status information in several section:\n"
                            "1. %s   Immediate report/status on the current/last operation conducted\n"
                            "2. %s   Cursor location and mouse selected object information\n"
                            "3. %s   Rendering infromation (Polygons and Frames Per Second)\n"
                            "4. %s   Mouse state: {L,M,R}{D,M,U} - Left/Middle/Right mouse button\n"
                            "   Down/Move/Up, following by [stack level of mouse/keyboard]\n"
                            "   handlers in DLL extensions'\n"
                            "   Sns - if in mouse sensitivity mode,\n"
                            "   Snp - if Snap to grid active,\n"
                            "   {A,C,S,T} for Alt, Ctrl, Shft, Tab pressed down.",
                            Quoted[0], Quoted[1], Quoted[2], Quoted[3]);
}

void VrnDspStatusBarClass::OnMouse(wxMouseEvent &Event)
{
    // Changing a field does not touch the tooltip, so it is built again here from the current
    // texts.
    SetToolTip(HelpText());
    // Without Skip the event would end here and wxWidgets' own handling would not see it.
    Event.Skip();
}

void VrnDspStatusBarClass::ApplyWidths()
{
    SetStatusWidths(FieldsNum, Widths);
}

void VrnDspStatusBarClass::FitFieldToText(int Field, const wxString &Text)
{
    if (Field < 0 || Field >= FieldsNum)
        return;
    wxClientDC Dc(this);
    // Text must be measured in the font the bar draws with, or the widths compared below would not
    // match.
    Dc.SetFont(GetFont());
    int TextWidth = Dc.GetTextExtent(Text).GetWidth();
    wxRect Rect;
    GetFieldRect(Field, Rect);
    // A text that fits changes nothing, so a shorter text does not give back width gained earlier.
    if (TextWidth <= Rect.GetWidth())
        return;
    // The field turns from a share into fixed pixels: a text 200 wide in a field of 150 sets 205,
    // and the remaining shares divide what is left.
    Widths[Field] = TextWidth + 5;
    ApplyWidths();
    // Measured again after the new layout, since the bar may be too narrow to grant the width.
    GetFieldRect(Field, Rect);
    if (Rect.GetWidth() >= Widths[Field])
        return;
    for (int i = 0; i < FieldsNum; i++) {
        // Share fields already give way by themselves, so only fixed ones are asked for room.
        if (i == Field || Widths[i] <= 0)
            continue;
        int Own = Dc.GetTextExtent(GetStatusText(i)).GetWidth();
        // Only slack above 10 pixels is taken: with a text of 180, a width of 300 drops to 180 but
        // 188 stays.
        if (Widths[i] > Own + 10) {
            Widths[i] = Own;
            ApplyWidths();
        }
    }
}

void VrnDspStatusBarClass::ResetFieldWidths()
{
    for (int i = 0; i < FieldsNum; i++)
        Widths[i] = GlblInitialWidths[i];
    ApplyWidths();
}

void TarvexStatusPrint(const char *Text, VrnDspFrameClass *Frame, int Field)
{
    // A null Text counts as empty here. The wait lets the message be read before the program goes.
    if (Frame == nullptr) {
        std::string Prompt = std::string("Init Error: ") + (Text ? Text : "") + "\nPress Enter to exit:";
        VrnDspWaitEnter(Prompt.c_str());
        // The global frame may exist although the caller passed none; it is then closed the normal
        // way, which a close handler can veto.
        if (VrnDspGlblFrame != nullptr)
            VrnDspGlblFrame->Close(false);
        else
            VrnGuiAppRequestExit(1);
        return;
    }
    VrnDspStatusBarClass *Bar = Frame->StatusBar();
    if (Text == nullptr || Bar == nullptr)
        return;
    // A field out of range, such as -1, skips the display but the text is still logged.
    if (Field >= 0 && Field < VrnDspStatusBarClass::FieldsNum)
        Bar->SetStatusText(wxString::FromUTF8(Text), Field);
    TarvexLogPutStr(Text, VRN_DSP_LOG_STATUS);
}

void TarvexStatusPrintf(VrnDspFrameClass *Frame, int Field, const char *Fmt, ...)
{
    va_list Args, Copy;
    va_start(Args, Fmt);
    va_copy(Copy, Args);
    // The first pass only measures and uses up its argument list, hence the copy. A length of 3
    // gives a buffer of 4 with the terminator; a format error (negative length) prints an empty
    // text.
    int Len = std::vsnprintf(nullptr, 0, Fmt, Copy);
    va_end(Copy);
    std::string Buf(Len > 0 ? static_cast<std::size_t>(Len) + 1 : 1, '\0');
    if (Len > 0)
        std::vsnprintf(Buf.data(), Buf.size(), Fmt, Args);
    va_end(Args);
    TarvexStatusPrint(Buf.c_str(), Frame, Field);
}
