/* Binding strings into the configuration's binding table. */
#include "VrnDspBindings.h"

#include <cctype>
#include <cstring>

#include <strings.h>

#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"

namespace {

/* Named keys from 158 on, as binding strings name them and as the help    */
/* page labels them.                                                        */
const struct {
    // The entry's position is its row: entry i is row 158 + i, so CpLk at 13 gives 171 and Prnt at
    // 14 gives 172. Reordering entries would move the rows.
    const char *Name, *Label;
} GlblNamedKeys[] = {
    {"BkSp", "BkSp"}, {"Esc", "Esc "},  {"Rtrn", "Rtrn"}, {"Del", "Del "},   {"Ins", "Ins "},
    {"Home", "Home"}, {"End", "End "},  {"Left", "Left"}, {"Right", "Rigt"}, {"Up", "Up  "},
    {"Down", "Down"}, {"PgUp", "PgUp"}, {"PgDn", "PgDn"}, {"CpLk", "CpLk"},  {"Prnt", "Prnt"},
};

// Indexed by row minus VRN_DSP_KEY_MOUSE_R, three per button: plain, click, double click.
// MouseEvent's row for CL is 135 + 1 = 136, which finds index 7 here.
const char *const GlblMouseLabels[] = {"R ", "CR", "DR", "M ", "CM", "DM", "L ", "CL", "DL"};

// A name's position is its VrnDspBindingWindowType value, so the order must follow that enum.
const char *const GlblWindowNames[] = {"HIERARCHY", "OPENGL", "TXT", "ANIMAN"};

int FunctionKey(const char *Key, const char *Binding)
{
    for (std::size_t i = 0; i < std::size(GlblNamedKeys); i++)
        if (strcasecmp(Key, GlblNamedKeys[i].Name) == 0)
            return VRN_DSP_KEY_BKSP + static_cast<int>(i);
    // Reads the number digit by digit. A non-digit sets n to 99, which ends the loop and fails the
    // range test, so 12 gives row 149 while 13 and 1x fall back to F1. An empty key leaves n at 0
    // and falls back too.
    int n = 0;
    for (const char *c = Key; *c != 0 && n <= 12; c++)
        n = std::isdigit(static_cast<unsigned char>(*c)) ? n * 10 + (*c - '0') : 99;
    if (n >= 1 && n <= 12 && *Key != 0)
        return VRN_DSP_KEY_F1 + n - 1;
    TarvexLogErrPrintf("Configuration: invalid function key \"%s\"; Using F1 instead.\n", Binding);
    return VRN_DSP_KEY_F1;
}

/* The row of a button letter (L, M, R), or -1.                             */
int Button(char c)
{
    switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'L': return VRN_DSP_KEY_MOUSE_L;
    case 'M': return VRN_DSP_KEY_MOUSE_M;
    case 'R': return VRN_DSP_KEY_MOUSE_R;
    default: return -1;
    }
}

// An optional C or D and the button letter decide the row; later characters are ignored, so DL and
// DLeft both give 135 + 2 = 137.
int MouseEvent(const char *Key, const char *Binding)
{
    char First = static_cast<char>(std::toupper(static_cast<unsigned char>(Key[0])));
    if (First == 'C' || First == 'D') {
        // For a lone C or D this reads the terminating zero, which Button answers with -1.
        int b = Button(Key[1]);
        if (b >= 0)
            return b + (First == 'C' ? 1 : 2);
        if (First == 'D') {
            TarvexLogErrPrintf("Configuration: invalid mouse double click event in \"%s\"; Using DLeft instead.\n",
                               Binding);
            return VRN_DSP_KEY_MOUSE_L + 2;
        }
        /* A click with an unknown button stays a click, of the left one.   */
        TarvexLogErrPrintf("Configuration: invalid mouse click event in \"%s\"; Using CLeft instead.\n", Binding);
        return VRN_DSP_KEY_MOUSE_L + 1;
    }
    int b = Button(First);
    if (b >= 0)
        return b;
    TarvexLogErrPrintf("Configuration: invalid mouse click in event \"%s\"; Using Left instead.\n", Binding);
    return VRN_DSP_KEY_MOUSE_L;
}

} // namespace

int VrnDspBindingWindowTypeByName(const std::string &Name)
{
    for (int i = 0; i < 4; i++)
        if (strcasecmp(Name.c_str(), GlblWindowNames[i]) == 0)
            return i;
    return -1;
}

// The window bits lie above the four modifier bits, so ORing them in ModifierIndex cannot collide;
// the highest column is 0x80 + 15 = 143.
int VrnDspBindingWindowBit(int WindowType)
{
    switch (WindowType) {
    case VRN_DSP_BIND_HIERARCHY: return 0x40;
    case VRN_DSP_BIND_TXT: return 0x20;
    case VRN_DSP_BIND_ANIMAN: return 0x80;
    default: return 0;
    }
}

int VrnDspConfigClass::ModifierIndex(int WindowType, bool Shift, bool Control, bool Alt, bool Tab)
{
    return (Alt ? VRN_DSP_BIND_MOD_ALT : 0) | (Control ? VRN_DSP_BIND_MOD_CONTROL : 0) |
           (Shift ? VRN_DSP_BIND_MOD_SHIFT : 0) | (Tab ? VRN_DSP_BIND_MOD_TAB : 0) | VrnDspBindingWindowBit(WindowType);
}

int VrnDspConfigClass::GetBoundAction(int Key, int WindowType, bool Shift, bool Control, bool Alt, bool Tab,
                                      bool FoldCase) const
{
    if (Key < 0 || Key >= VRN_DSP_NUM_KEY_CODES)
        return -1;
    int Column = ModifierIndex(WindowType, Shift, Control, Alt, Tab);
    int Id = KeyMouseBinding[Key][Column];
    // The parser stores letters in lower case, so a binding it made for A (65) sits in row 97. The
    // column stays the same, Shift included.
    if (Id < 0 && FoldCase && Key >= 'A' && Key <= 'Z')
        Id = KeyMouseBinding[Key - 'A' + 'a'][Column];
    return Id;
}

// "CS-a" in the OPENGL window sets Control and Shift and stores ActionId in row 97, column 6. Cfg
// must not be null.
bool VrnDspParseBindingString(VrnDspConfigClass *Cfg, const char *Binding, int WindowType, int ActionId)
{
    if (Binding == nullptr || *Binding == 0) {
        TarvexLogPutStr("Config's empty binding information detected.\n", VRN_DSP_LOG_ERR);
        return false;
    }
    const char *FirstDash = std::strchr(Binding, '-'), *LastDash = std::strrchr(Binding, '-');
    bool Alt = false, Control = false, Shift = false, Tab = false, Named = false, Mouse = false;
    // Without a '-' this loop does not run and the whole string is the key.
    for (const char *c = Binding; FirstDash != nullptr && c < FirstDash; c++)
        switch (std::toupper(static_cast<unsigned char>(*c))) {
        case 'A': Alt = true; break;
        case 'C': Control = true; break;
        case 'S': Shift = true; break;
        case 'T': Tab = true; break;
        case 'F': Named = true; break;
        case 'M': Mouse = true; break;
        default: break;
        }
    const char *Key = LastDash != nullptr ? LastDash + 1 : Binding;
    int Row;
    if (Named)
        Row = FunctionKey(Key, Binding);
    else if (Mouse)
        Row = MouseEvent(Key, Binding);
    else {
        unsigned char c = static_cast<unsigned char>(*Key);
        // Bytes above 127 would land among the mouse, function and named keys, or past the table.
        if (c == 0 || c > 127) {
            TarvexLogErrPrintf("Configuration: invalid key in binding \"%s\"; it is not bound.\n", Binding);
            return false;
        }
        // Just the first character of the key counts. Shift is told by the column, so both cases
        // of a letter share a row.
        Row = std::tolower(c);
    }
    // A later binding for the same cell replaces the earlier one without a message.
    Cfg->KeyMouseBinding[Row][VrnDspConfigClass::ModifierIndex(WindowType, Shift, Control, Alt, Tab)] = ActionId;
    return true;
}

const VrnDspKeyBindingTripleStruct *VrnDspConfigFindKeyBinding(const char *ActionName, int WindowType)
{
    if (VrnDspGlblConfig == nullptr || ActionName == nullptr)
        return nullptr;
    // Action names must match exactly, window names without case. The result points into
    // KeyBindingTriples and is valid until that vector changes.
    for (const VrnDspKeyBindingTripleStruct &t : VrnDspGlblConfig->KeyBindingTriples)
        if (t.Action == ActionName && (WindowType < 0 || VrnDspBindingWindowTypeByName(t.Window) == WindowType))
            return &t;
    return nullptr;
}

// "CS-a" becomes " [C-S:a]" and "F-12" becomes " [---:F12]"; the Tab modifier gets no mark.
std::string VrnDspBindingMenuSuffix(const VrnDspKeyBindingTripleStruct &Binding)
{
    const std::string &Key = Binding.Key;
    size_t FirstDash = Key.find('-'), LastDash = Key.rfind('-');
    std::string Modifiers = FirstDash == std::string::npos || Key.size() == 1 ? "" : Key.substr(0, FirstDash);
    for (char &c : Modifiers)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Gives back the letter when present, so it supplies both the mark to print and the test for
    // F.
    auto Has = [&Modifiers](char c) { return Modifiers.find(c) != std::string::npos ? c : '-'; };
    std::string Name = LastDash == std::string::npos || Key.size() == 1 ? Key : Key.substr(LastDash + 1);
    if (Name.empty())
        Name = "-";
    else if (Has('F') == 'F')
        Name = "F" + Name;
    // Starting from a std::string makes each + append; a bare literal plus a char would be pointer
    // arithmetic.
    return std::string(" [") + Has('C') + Has('A') + Has('S') + ":" + Name + "]";
}

// Row 149 in column 6 gives "SCF12 ". The window bits of Column are ignored, and a row outside the
// ranges below, such as 0 or 150, yields the modifiers alone.
std::string VrnDspBindingLabel(int Key, int Column)
{
    std::string Label;
    if (Column & VRN_DSP_BIND_MOD_SHIFT)
        Label += 'S';
    if (Column & VRN_DSP_BIND_MOD_CONTROL)
        Label += 'C';
    if (Column & VRN_DSP_BIND_MOD_ALT)
        Label += 'A';
    if (Column & VRN_DSP_BIND_MOD_TAB)
        Label += 'T';
    if (Key >= VRN_DSP_KEY_MOUSE_R && Key <= VRN_DSP_KEY_MOUSE_LAST)
        Label += GlblMouseLabels[Key - VRN_DSP_KEY_MOUSE_R];
    else if (Key >= VRN_DSP_KEY_F1 && Key <= VRN_DSP_KEY_F12)
        Label += "F" + std::to_string(Key - VRN_DSP_KEY_F1 + 1) + " ";
    else if (Key >= VRN_DSP_KEY_BKSP && Key <= VRN_DSP_KEY_PRNT)
        Label += GlblNamedKeys[Key - VRN_DSP_KEY_BKSP].Label;
    else if (Key > 0 && Key < 128)
        Label += static_cast<char>(Key);
    return Label;
}
