/* The status bar's readouts of the views: the picked object and the cursor
 * (field 1) and the interaction mode (field 3). They write their fields
 * without logging: they change with every pointer event. */
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspFrame.h"
#include "VrnDspStatusBar.h"

namespace {

// Composes the readouts for the picked object, the cursor position and the interaction mode, and
// sends them through WriteStatusField, which does nothing without a status bar. The pick and
// cursor readouts share field 1, so the later call replaces the earlier. The mode readout keeps
// state between calls: MouseButton remembers the pressed button for later motion events, and
// ModeShown decides about separators.
std::string Format(const char *Fmt, ...) VRN_PRINTF_FMT(1, 2);

std::string Format(const char *Fmt, ...)
{
    va_list Args, Copy;
    va_start(Args, Fmt);
    va_copy(Copy, Args);
    int Len = std::vsnprintf(nullptr, 0, Fmt, Copy);
    va_end(Copy);
    std::string Out(Len > 0 ? static_cast<size_t>(Len) + 1 : 1, '\0');
    if (Len > 0)
        std::vsnprintf(Out.data(), Out.size(), Fmt, Args);
    va_end(Args);
    // Cuts off the terminator written by vsnprintf; left in, it would sit as a zero character
    // inside texts appended to later.
    Out.resize(Len > 0 ? static_cast<size_t>(Len) : 0);
    return Out;
}

/* Parameter slots a pick leaves unfilled hold values of a million or more. */
bool Filled(double v)
{
    // 999999 counts as filled, -2000000 does not; a NaN fails the comparison and so counts as
    // unfilled.
    return std::fabs(v) < 1e6;
}

} // namespace

void VrnDspFrameClass::WriteStatusField(int Field, const std::string &Text)
{
    if (Status == nullptr)
        return;
    wxString t = wxString::FromUTF8(Text.c_str());
    // Field 0 is not widened; the bar's style ends a text too long for it with an ellipsis.
    if (Field > 0)
        Status->FitFieldToText(Field, t);
    Status->SetStatusText(t, Field);
}

void VrnDspFrameClass::ShowPickStatus(VrnDspDbObjectClass *Node)
{
    const char *Name = Node != nullptr ? Node->GetName() : "";
    if (Name == nullptr || *Name == 0) {
        WriteStatusField(0, "");
        WriteStatusField(1, "Ready");
        return;
    }
    WriteStatusField(1, Name);
}

void VrnDspFrameClass::ShowCursorPosition(const VrnDspSelectionRecordStruct *Rec)
{
    // Without a record field 0 keeps its text, unlike the nameless node below, which clears it.
    if (Rec == nullptr) {
        WriteStatusField(1, "Ready");
        return;
    }
    // A record without a node still shows its position, after an empty name.
    const char *Name = Rec->Node != nullptr ? Rec->Node->GetName() : "";
    if (Rec->Node != nullptr && (Name == nullptr || *Name == 0)) {
        WriteStatusField(0, "");
        WriteStatusField(1, "Ready");
        return;
    }
    if (Name == nullptr)
        Name = "";
    // A point 1e6 or more from the origin shows the name alone. Otherwise the parameters are tried
    // from three down to one: T = {0.5, 0.25, 1e7} has two filled, giving "UV = [0.500, 0.250]",
    // and with PolygonId 3 the name becomes "Name[3]".
    const double *P = Rec->WorldPoint, *T = Rec->ParamValues;
    std::string Text;
    if (std::sqrt(P[0] * P[0] + P[1] * P[1] + P[2] * P[2]) >= 1e6)
        Text = Name;
    else if (!VrnDspPickHasParams(Rec))
        Text = Format("%s: XYZ = [%.4f, %.4f, %.4f]", Name, P[0], P[1], P[2]);
    else if (Filled(T[2]))
        Text =
            Format("%s: XYZ = [%.4f, %.4f, %.4f], UVW = [%.3f, %.3f, %.3f]", Name, P[0], P[1], P[2], T[0], T[1], T[2]);
    else if (Filled(T[1]) && Rec->PolygonId < 1)
        Text = Format("%s: XYZ = [%.4f, %.4f, %.4f], UV = [%.3f, %.3f]", Name, P[0], P[1], P[2], T[0], T[1]);
    else if (Filled(T[1]))
        Text = Format("%s[%d]: XYZ = [%.4f, %.4f, %.4f], UV = [%.3f, %.3f]", Name, Rec->PolygonId, P[0], P[1], P[2],
                      T[0], T[1]);
    else
        Text = Format("%s: XYZ = [%.4f, %.4f, %.4f], T = [%.3f]", Name, P[0], P[1], P[2], T[0]);
    WriteStatusField(1, Text);
}

void VrnDspFrameClass::ShowInteractionMode(bool Shift, bool Control, bool Alt, bool Tab, int Kind)
{
    if (Status == nullptr)
        return;
    // The letters come in the fixed order A, C, S, T: Control with Shift gives "CS ". The blank
    // stays even when no key is down.
    std::string Text = Format("%s%s%s%s ", Alt ? "A" : "", Control ? "C" : "", Shift ? "S" : "", Tab ? "T" : "");
    switch (Kind) {
    case 1:
        Text += "LD";
        MouseButton = 'L';
        break;
    case 4:
        Text += "MD";
        MouseButton = 'M';
        break;
    case 16:
        Text += "RD";
        MouseButton = 'R';
        break;
    case 2:
        Text += "LU";
        MouseButton = ' ';
        break;
    case 8:
        Text += "MU";
        MouseButton = ' ';
        break;
    case 32:
        Text += "RU";
        MouseButton = ' ';
        break;
    // Uses the letter of the last press: "LM" while the left button is held, " M" after a release.
    case 64: Text += Format("%cM", MouseButton); break;
    // An unlisted kind adds no button text, so the next part must start without a comma. With
    // sensitivity mode and snap on, the text becomes " Sns, Snp, [MS1,KS0]" for stacks of 1 and 0.
    default: ModeShown = false; break;
    }
    if (MouseSenseRec.SensitivityMode) {
        Text += ModeShown ? ",  Sns" : "Sns";
        ModeShown = true;
    }
    bool Snap = DB != nullptr && DB->GridShadow.SnapToGrid;
    if (Snap)
        Text += ModeShown ? ", Snp" : "Snp";
    Text += Format("%s[MS%d,KS%d]", Snap || ModeShown ? ", " : "", static_cast<int>(Stacks.Mouse.size()),
                   static_cast<int>(Stacks.Keys.size()));
    WriteStatusField(3, Text);
}
