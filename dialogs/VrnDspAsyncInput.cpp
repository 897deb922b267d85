/*
 * Turns modal dialogs into plain calls that return an answer. Most functions check the output
 * pointers first, run a dialog that lives on the stack, leave on anything but OK, and only then
 * write the result. Toolkit choosers go through the installed chooser runner, while the program's
 * own dialogs run themselves. The symbol picker's last font is the one piece of state kept here
 * between calls.
 */
#include "VrnDspAsyncInput.h"

#include <cstring>
#include <string>

#include "VrnDspChooserRunner.h"
#include "VrnDspWxDlgFile.h"
#include "VrnDspWxDlgInputs.h"
#include "VrnDspWxDlgMapColor.h"
#include "VrnDspWxDlgMessages.h"
#include "VrnDspWxDlgToolkit.h"

namespace {

/* The font last chosen in the symbol picker, for the next one.           */
std::string GlblSymbolFont;

// strdup allocates with malloc, so whoever receives the string must release it with free and not
// with delete.
char *HeapCopy(const std::string &Text)
{
    return strdup(Text.c_str());
}

} // namespace

std::optional<std::string> VrnDspAskName(const char *Title, const char *Prompt)
{
    VrnDspWxDlgGetNameClass Dlg(Title, Prompt);
    if (Dlg.ShowModal() != wxID_OK)
        return std::nullopt;
    return Dlg.Name;
}

char *VrnDspPopupGetString(const char *Title, const char *Prompt)
{
    // Cancel and an accepted empty text look the same to this caller; VrnDspAskName keeps them
    // apart.
    return HeapCopy(VrnDspAskName(Title, Prompt).value_or(""));
}

bool VrnDspAskConfirm(const char *Line1, const char *Line2)
{
    VrnDspWxDlgConfirmClass Dlg(Line1, Line2, nullptr, 1);
    return Dlg.ShowModal() == wxID_OK;
}

bool VrnDspAskErrorMessage(const char *Message)
{
    VrnDspWxDlgErrorClass Dlg(Message);
    Dlg.ShowModal();
    return true;
}

bool VrnDspAskString(const char *Title, char **InOut)
{
    if (InOut == nullptr)
        return false;
    VrnDspWxDlgEditStrClass Dlg(Title, *InOut);
    // OK without a text counts as a refusal too, which leaves *InOut as it was.
    if (Dlg.ShowModal() != wxID_OK || !Dlg.Text)
        return false;
    *InOut = HeapCopy(*Dlg.Text);
    return true;
}

bool VrnDspAskDirectory(const char *Title, char **Out)
{
    if (Out == nullptr)
        return false;
    VrnDspWxDlgDirClass Dlg(VrnDspDlgMainWindow(), Title, "");
    // The directory is asked of the runner rather than the dialog, so a substitute runner can
    // supply it without showing anything.
    if (VrnDspChooserRunner().Run(Dlg) != wxID_OK)
        return false;
    *Out = HeapCopy(VrnDspDlgNarrow(VrnDspChooserRunner().ChosenDirectory(Dlg)));
    return true;
}

bool VrnDspAskSymbol(int *Symbol, char **Font)
{
    if (Symbol == nullptr || Font == nullptr)
        return false;
    VrnDspWxDlgSymbolClass Dlg("*", wxString::FromUTF8(GlblSymbolFont), "Times New Roman", VrnDspDlgMainWindow(),
                               wxID_ANY, "Symbols");
    if (VrnDspChooserRunner().Run(Dlg) != wxID_OK || !Dlg.HasSelection())
        return false;
    *Symbol = Dlg.GetSymbolChar();
    // The font is remembered as chosen, even when empty; the fallback name goes only to the
    // caller.
    GlblSymbolFont = VrnDspDlgNarrow(Dlg.GetFontName());
    *Font = HeapCopy(GlblSymbolFont.empty() ? "Times New Roman" : GlblSymbolFont);
    return true;
}

long VrnDspFileFilterStyle(const char *Filter, wxString *Wildcard)
{
    std::string F = Filter != nullptr ? Filter : "";
    size_t Colon = F.find(':');
    std::string Access;
    // A prefix counts only when letters alone stand before the first colon. "RE:*.igs" splits into
    // "RE" and "*.igs", while "*.a:b" stays whole because it begins with a star.
    if (Colon != std::string::npos && Colon > 0 &&
        F.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") == Colon) {
        Access = F.substr(0, Colon);
        F.erase(0, Colon + 1);
    }
    *Wildcard = wxString::FromUTF8(F);
    // One W among the letters is enough, so "RW:" also gives a save chooser.
    if (Access.find_first_of("Ww") != std::string::npos)
        return wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    return wxFD_OPEN | wxFD_FILE_MUST_EXIST;
}

bool VrnDspAskFileName(const char *Title, const char *Filter, char **Out)
{
    if (Out == nullptr)
        return false;
    wxString Wildcard;
    long Style = VrnDspFileFilterStyle(Filter, &Wildcard);
    // The narrowed wildcard is a temporary whose characters last only until the constructor
    // returns.
    VrnDspWxDlgFileClass Dlg(VrnDspDlgMainWindow(), Title, VrnDspDlgNarrow(Wildcard).c_str(), Style, "", "");
    if (Dlg.Run() != wxID_OK)
        return false;
    *Out = HeapCopy(VrnDspDlgNarrow(Dlg.GetPathSlashed()));
    return true;
}

bool VrnDspAskReal(const char *Title, const char *Prompt, double *Value)
{
    if (Value == nullptr)
        return false;
    VrnDspWxDlgGetRealClass Dlg(Title, Prompt, Value);
    if (Dlg.ShowModal() != wxID_OK)
        return false;
    *Value = Dlg.Value;
    return true;
}

bool VrnDspAskPointFrom(const char *Title, const char *Prompt, const double *Centre, const double *Start, double *Point)
{
    if (Point == nullptr)
        return false;
    VrnDspWxDlgGetPointClass Dlg(Title, Prompt, Centre, Start);
    if (Dlg.ShowModal() != wxID_OK)
        return false;
    for (int i = 0; i < 3; i++)
        Point[i] = Dlg.Point[i];
    return true;
}

bool VrnDspAskPoint(const char *Title, const char *Prompt, double *Point)
{
    // Point can be both start and output because VrnDspAskPointFrom writes it only after the
    // dialog was accepted.
    return VrnDspAskPointFrom(Title, Prompt, nullptr, Point, Point);
}

bool VrnDspAskColor(int *Red, int *Green, int *Blue)
{
    if (Red == nullptr || Green == nullptr || Blue == nullptr)
        return false;
    // The colour data starts out fresh, so the incoming channel values are not offered as the
    // starting colour.
    wxColourData Data;
    VrnDspWxDlgColorClass Dlg(VrnDspDlgMainWindow(), &Data);
    if (VrnDspChooserRunner().Run(Dlg) != wxID_OK)
        return false;
    wxColour C = Dlg.GetColourData().GetColour();
    *Red = C.Red();
    *Green = C.Green();
    *Blue = C.Blue();
    return true;
}

bool VrnDspAskColorMap(VrnDspColorMapStruct *Map)
{
    if (Map == nullptr)
        return false;
    // The dialog works on the caller's map directly, so nothing is copied back here.
    VrnDspWxDlgMapColorClass Dlg(VrnDspDlgMainWindow(), Map);
    return Dlg.ShowModal() == wxID_OK;
}
