/* Text appended to a window (the output panes' log).
 *
 * The rich-text control walks its whole text on every write (ranges, the
 * caret's place, what to lay out), so a log written a line at a time grew
 * quadratic; and laying out one line asks the X server for the screen's
 * resolution about twenty times. Appended texts therefore wait in the
 * window, in runs of one colour, and go into the control in one write: when
 * the program is idle again or, while a long run of output goes on, at most
 * every tenth of a second and never for more than a fifth of the time, so
 * that the pane still follows a long computation. Reading the value writes
 * them first. */
#include "VrnDspWxTextEditWindow.h"

#include <algorithm>
#include <utility>

#include <wx/wupdlock.h>

namespace {

using ClockType = std::chrono::steady_clock;

constexpr ClockType::duration GlblMinFlushGap = std::chrono::milliseconds(100);
/* The gap after a write is at least this many times the write's own time. */
constexpr int GlblFlushGapFactor = 4;

/* Of all of S's line breaks, the position just past the last but one; 0  */
/* when it has fewer than two.                                             */
std::size_t LastTwoLinesStart(const std::string &S)
{
    std::size_t Last = S.rfind('\n');
    if (Last == std::string::npos || Last == 0)
        return 0;
    std::size_t Before = S.rfind('\n', Last - 1);
    return Before == std::string::npos ? 0 : Before + 1;
}

} // namespace

void VrnDspWxTextEditWindowClass::AppendColouredText(const char *Text, const wxColour *Colour)
{
    SetSaved(false);
    if (Text == nullptr || *Text == 0)
        return;
    OutputTail += Text;
    OutputTail.erase(0, LastTwoLinesStart(OutputTail));
    wxString Wide = wxString::FromUTF8(Text);
    std::optional<wxColour> RunColour;
    if (Colour != nullptr)
        RunColour = *Colour;
    if (!OutputPending.empty() && OutputPending.back().Colour == RunColour)
        OutputPending.back().Text += Wide;
    else
        OutputPending.push_back({Wide, RunColour});
    if (ClockType::now() >= OutputNextFlush) {
        FlushOutput();
        return;
    }
    if (OutputFlushQueued)
        return;
    OutputFlushQueued = true;
    CallAfter([this]() {
        OutputFlushQueued = false;
        FlushOutput();
    });
}

void VrnDspWxTextEditWindowClass::WritePendingOutput()
{
    if (OutputPending.empty())
        return;
    std::vector<OutputRunStruct> Runs = std::exchange(OutputPending, {});
    OutputUnshown = true;
    /* Frozen, the control redraws itself whole once the text is in: its   */
    /* own partial redraw works out a rectangle of negative height for a    */
    /* line that lands below what it shows, as while the window is laid out */
    /* or in a pane of no height.                                            */
    wxWindowUpdateLocker Frozen(this);
    for (const OutputRunStruct &Run : Runs) {
        SetInsertionPointEnd();
        wxRichTextAttr Attr;
        if (Run.Colour)
            Attr.SetTextColour(*Run.Colour);
        SetDefaultStyle(Attr);
        WriteText(Run.Text);
    }
}

void VrnDspWxTextEditWindowClass::FlushOutput()
{
    ClockType::time_point Start = ClockType::now();
    WritePendingOutput();
    if (!OutputUnshown)
        return;
    OutputUnshown = false;
    ShowPosition(GetLastPosition());
    Update();
    ClockType::time_point End = ClockType::now();
    OutputNextFlush = End + std::max(GlblMinFlushGap, GlblFlushGapFactor * (End - Start));
}

wxString VrnDspWxTextEditWindowClass::DoGetValue() const
{
    const_cast<VrnDspWxTextEditWindowClass *>(this)->WritePendingOutput();
    return wxRichTextCtrl::DoGetValue();
}

void VrnDspWxTextEditWindowClass::Clear()
{
    OutputPending.clear();
    OutputTail.clear();
    OutputUnshown = false;
    wxRichTextCtrl::Clear();
}
