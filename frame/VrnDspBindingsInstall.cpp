/* The binding table and gesture entries from the configuration's lists,
 * and the bindings help page. */
#include "VrnDspBindingsInstall.h"

#include "VrnDspActions.h"
#include "VrnDspBindings.h"
#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnMdlrHostServices.h"

namespace {

/* Caps Lock is written "F-CpLk" here: a string without '-' would bind the  */
/* key c.                                                                   */
const VrnDspKeyBindingTripleStruct GlblDefaultBindings[] = {
    {"M-R", "OPENGL", "VRN_DSP_SCENE_TRANSLATION"},       {"M-L", "OPENGL", "VRN_DSP_SCENE_ROTATION_XY"},
    {"TM-L", "OPENGL", "VRN_DSP_SCENE_ROTATION_Z"},       {"TM-R", "OPENGL", "VRN_DSP_SCENE_ROT_AROUND_OBJ"},
    {"M-M", "OPENGL", "VRN_DSP_SCENE_SCALING"},           {"M-DL", "OPENGL", "VRN_DSP_OBJECT_POPUP_MENU"},
    {"F-CpLk", "OPENGL", "VRN_DSP_MOUSE_SENS_MODE"},      {"C-v", "OPENGL", "VRN_DSP_NEW_CAMERA_CRNT_VIEW"},
    {"M-DR", "HIERARCHY", "VRN_DSP_OBJECT_OPTION_PANEL"}, {"d", "HIERARCHY", "VRN_DSP_OBJECT_DELETE"},
    {"r", "HIERARCHY", "VRN_DSP_OBJECT_OGL_PANEL"},       {"m", "HIERARCHY", "VRN_DSP_OBJECT_POPUP_MENU"},
    {"o", "HIERARCHY", "VRN_DSP_OBJECT_OPTION_PANEL"},    {"c", "HIERARCHY", "VRN_DSP_OBJECT_DUPLICATE"},
};

const char *const GlblZeroLength = "Configuration: invalid/zero length action detected in config file (%s).\n";

/* Binds one triple; false when it is refused (its message logged).        */
bool InstallTriple(VrnDspConfigClass *Cfg, const VrnDspKeyBindingTripleStruct &t)
{
    // Window, action and key string are checked in that order, and the first failure ends the
    // attempt, so a refused window name or action never reaches the parser that fills the table.
    int Window = VrnDspBindingWindowTypeByName(t.Window);
    if (Window < 0) {
        TarvexLogErrPrintf("Configuration: invalid window type: \"%s\".\n", t.Window.c_str());
        return false;
    }
    if (t.Action.empty()) {
        TarvexLogErrPrintf(GlblZeroLength, "");
        TarvexLogErrPrintf("Configuration: undefined action \"%s\" to bind.\n", t.Key.c_str());
        return false;
    }
    int Id = VrnDspActionIdByName(t.Action.c_str(), "");
    if (Id == -1) {
        TarvexLogErrPrintf("Configuration: undefined action \"%s\" to bind.\n", t.Key.c_str());
        return false;
    }
    // The parser's verdict is passed on, so the callers record a triple only when its key string
    // was accepted too.
    return VrnDspParseBindingString(Cfg, t.Key.c_str(), Window, Id);
}

// Makes plain text fit for the page: the four characters with a meaning in HTML become entities
// and a newline becomes a line break. A null Text gives an empty string.
std::string Escaped(const char *Text)
{
    std::string Out;
    for (const char *c = Text != nullptr ? Text : ""; *c != 0; c++)
        switch (*c) {
        case '<': Out += "&lt;"; break;
        case '>': Out += "&gt;"; break;
        case '&': Out += "&amp;"; break;
        case '"': Out += "&quot;"; break;
        case '\n': Out += "<BR>"; break;
        default: Out += *c;
        }
    return Out;
}

// Only Key is escaped here. Window and Text go in as they stand, so text from the action table
// must be escaped by the caller, as BoundRows does.
std::string Row(const std::string &Key, const std::string &Window, const std::string &Text)
{
    return "<TR><TD>" + Escaped(Key.c_str()) + "</TD><TD>" + Window + "</TD><TD>" + Text + "</TD></TR>\n";
}

// Writes the heading and a complete table of legends, then opens a second table and leaves it
// open: the caller adds its rows and must close it.
std::string Section(const char *Title, std::initializer_list<std::pair<const char *, const char *>> Legends)
{
    std::string Html = "<H3>" + std::string(Title) + "</H3>\n<TABLE border=\"0\">\n";
    for (const auto &[Letters, Meaning] : Legends)
        Html += "<TR><TD><B>" + std::string(Letters) + "</B></TD><TD>" + Meaning + "</TD></TR>\n";
    return Html + "</TABLE>\n<TABLE border=\"1\">\n";
}

bool IsMouseRow(int Key)
{
    // Caps Lock lies outside the range of mouse codes but is listed with the mouse bindings.
    return (Key >= VRN_DSP_KEY_MOUSE_R && Key <= VRN_DSP_KEY_MOUSE_LAST) || Key == VRN_DSP_KEY_CAPS_LOCK;
}

/* The bound cells of one section: kinds Hier, Ogl, Txt, Anim; within a   */
/* kind its columns in order, within a column the key codes in order.     */
std::string BoundRows(const VrnDspConfigClass &Cfg, bool Mouse)
{
    static const struct {
        int Type;
        const char *Label;
    } Kinds[] = {{VRN_DSP_BIND_HIERARCHY, "(Hier Win):"},
                 {VRN_DSP_BIND_OPENGL, "(Ogl Win):"},
                 {VRN_DSP_BIND_TXT, "(Txt Win):"},
                 {VRN_DSP_BIND_ANIMAN, "(Anim Win):"}};
    std::string Html;
    for (const auto &k : Kinds)
        for (int Mods = 0; Mods < 16; Mods++) {
            // A column joins one of the 16 modifier combinations with the bit of the window kind;
            // Mods 0 is the column without modifiers.
            int Column = Mods | VrnDspBindingWindowBit(k.Type);
            for (int Key = 0; Key < VRN_DSP_NUM_KEY_CODES; Key++) {
                int Id = Cfg.KeyMouseBinding[Key][Column];
                // A negative cell is unbound. The second test splits the table in two, so a bound
                // cell shows up in either the keyboard or the mouse section, never in both.
                if (Id < 0 || IsMouseRow(Key) != Mouse)
                    continue;
                const char *Text = VrnDspGetActionTooltip(Id);
                Html += Row(VrnDspBindingLabel(Key, Column), k.Label,
                            Text != nullptr ? Escaped(Text) : "No information for this option");
            }
        }
    return Html;
}

} // namespace

// Rebuilds the table from nothing: every cell is cleared, then either the defaults or the
// configured triples are bound. KeyBindingTriples ends up holding just the triples that were
// accepted.
void VrnDspInstallKeyBindings()
{
    VrnDspConfigClass *Cfg = VrnDspGlblConfig;
    if (Cfg == nullptr)
        return;
    // Here -1 means unbound. Clearing first keeps bindings of an earlier call from surviving.
    for (auto &Row : Cfg->KeyMouseBinding)
        for (int &Cell : Row)
            Cell = -1;
    Cfg->KeyBindingTriples.clear();
    const std::vector<std::string> &List = Cfg->Settings.Main.KeyMouseBinding;
    // The defaults stand in only for an empty list and are not merged with a configured one: a
    // list of nothing but refused triples leaves the table unbound.
    if (List.empty()) {
        for (const VrnDspKeyBindingTripleStruct &t : GlblDefaultBindings)
            if (InstallTriple(Cfg, t))
                Cfg->KeyBindingTriples.push_back(t);
        return;
    }
    for (std::size_t i = 0; i < List.size(); i += 3) {
        // The list is flat, with key, window and action in turn. With 7 strings, i = 6 finds 8 >=
        // 7, so the leftover string is logged after two triples have been handled.
        if (i + 2 >= List.size()) {
            TarvexLogErrPrintf("Configuration: incomplete key binding line: \"%s\".\n", List[i].c_str());
            break;
        }
        VrnDspKeyBindingTripleStruct t{List[i], List[i + 1], List[i + 2]};
        if (InstallTriple(Cfg, t))
            Cfg->KeyBindingTriples.push_back(t);
    }
}

// Fills the gesture entries from the front out of a flat list of name and action pairs. Entries
// not filled keep an empty name, which marks the end for readers such as the help page.
void VrnDspInstallGestureBindings()
{
    VrnDspConfigClass *Cfg = VrnDspGlblConfig;
    if (Cfg == nullptr)
        return;
    for (VrnDspGestureBindingStruct &g : Cfg->Gestures)
        g = VrnDspGestureBindingStruct();
    const std::vector<std::string> &List = Cfg->Settings.Main.GestureBinding;
    // Counts accepted gestures only, so a refused pair leaves no gap: if the second of three pairs
    // is bad, the third goes into entry 1.
    int Filled = 0;
    for (std::size_t i = 0; i < List.size(); i += 2) {
        const std::string &Gesture = List[i];
        /* An empty name would read as a free entry and end every look-up. */
        if (Gesture.empty())
            break;
        if (i + 1 >= List.size()) {
            TarvexLogErrPrintf("Configuration: incomplete mouse gesture binding line: \"%s\".\n", Gesture.c_str());
            break;
        }
        const std::string &Action = List[i + 1];
        if (Action.empty())
            TarvexLogErrPrintf(GlblZeroLength, "");
        // An empty action skips the look-up and takes the same way out as an unknown one, after
        // its own message above.
        int Id = Action.empty() ? -1 : VrnDspActionIdByName(Action.c_str(), "");
        if (Id == -1) {
            TarvexLogErrPrintf("Configuration: undefined action \"%s\" to bind to gesture \"%s\".\n", Action.c_str(),
                               Gesture.c_str());
            continue;
        }
        // Tested only once the action is known to be good, so bad pairs after the last free entry
        // are still reported as such. The first good pair too many ends the loop, which keeps this
        // to one message.
        if (Filled == VRN_DSP_NUM_GESTURES) {
            TarvexLogErrPrintf("Configuration: maximum number of supported gestures (%d) exceeded.\n",
                               VRN_DSP_NUM_GESTURES);
            break;
        }
        // The name is copied character by character, with no decoding; the help page turns it back
        // in the same way.
        Cfg->Gestures[Filled].Name.assign(Gesture.begin(), Gesture.end());
        Cfg->Gestures[Filled++].ActionId = Id;
    }
}

// Builds the page in three sections, each opened by Section and closed here after its rows. It
// only reads Cfg, so the bindings must be installed before.
std::string VrnDspBindingsHelpPage(const VrnDspConfigClass &Cfg)
{
    std::string Html = "<HTML><BODY BGCOLOR=\"#D3D3D3\"><H2>Keyboard and Mouse Binding</H2>\n";
    Html += Section("KEYBOARD BINDINGS", {{" C, A, S", "For Control-, Alt-, Shift-, respectively"}});
    // The built in commands are written out by hand, as they do not come from the binding table.
    Html += Row("S-Dwn", "(Hier Win):", "Move an item down in the tree (built in command)");
    Html += Row("S-Up", "(Hier Win):", "Move an item up in the tree (built in command)");
    Html += BoundRows(Cfg, false) + "</TABLE>\n";
    Html += Section("MOUSE BINDINGS",
                    {{" D, L, M, R", "For Double-click-, Left-, Middle-, Right-mouse button, respectively"},
                     {" C, A, S, T", "For Control-, Alt-, Shift-, Tab-key, respectively"}});
    // The key cell stays empty because these two depend on where the click lands, not on a key.
    Html += Row("", "(Hier Win):", "On object label - hide/show object (built in command)");
    Html += Row("", "(Hier Win):", "On object icon - transform object (built in command)");
    Html += BoundRows(Cfg, true) + "</TABLE>\n";
    Html += Section("GESTURE BINDINGS",
                    {{" L, R, U, D", "For Left, Right, Up, Down mouse motions while both left & right mouse "
                                     "buttons down"}});
    for (const VrnDspGestureBindingStruct &g : Cfg.Gestures) {
        // Entries are filled without gaps, so the first empty name ends the list.
        if (g.Name.empty())
            break;
        const char *Text = VrnDspGetActionTooltip(g.ActionId);
        Html += Row(std::string(g.Name.begin(), g.Name.end()), "",
                    Text != nullptr ? Escaped(Text) : "No information for this option");
    }
    return Html + "</TABLE>\n<HR></BODY></HTML>\n";
}

void VrnDspGenBindingsHelpHtml(const VrnDspConfigClass *Cfg)
{
    // Leaving before the static page is built means that a call with null does not use up the one
    // build. After that, the page stays that of the first Cfg given.
    if (Cfg == nullptr)
        return;
    /* The bindings never change after start-up: one page serves.           */
    static const std::string Page = VrnDspBindingsHelpPage(*Cfg);
    if (!VrnMdlrHostServices().ShowHtmlPage("Keyboard and Mouse Binding", 700, 600, Page))
        TarvexLogErrPrintf("Keyboard and Mouse Binding: help viewer not available.\n");
}
