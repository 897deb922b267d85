/* The configuration's menu tree, built from its MenuBinding triples. */
#include "VrnDspMenuTree.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "VrnDspBindings.h"
#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspMenusHost.h"

namespace {

/* Where Key starts in Options as a word of its own (at the start, or after */
/* a ',' or a blank), so "Width" is not read out of "PopupWidth"; NULL     */
/* when it is not there.                                                    */
const char *FindKey(const char *Options, const char *Key)
{
    // A hit counts only at the start of Options or after a comma or blank. In "PopupWidth:70,
    // Width:3" the first "Width" follows a 'p' and is passed over; the second follows a blank and
    // is returned.
    size_t n = std::strlen(Key);
    // Restarting at p + 1 lets the search go on past a rejected hit.
    for (const char *p = std::strstr(Options, Key); p != nullptr; p = std::strstr(p + 1, Key))
        if ((p == Options || p[-1] == ',' || std::isspace(static_cast<unsigned char>(p[-1]))) &&
            std::strncmp(p, Key, n) == 0)
            return p;
    return nullptr;
}

// At points into the options, so the message quotes everything from the failing key to their end.
void ParseFailed(const char *Key, const char *At, const char *Action)
{
    TarvexLogErrPrintf("Configuration: %s failed to parse in \"%s\" (action: \"%s\").\n", Key, At, Action);
}

/* The components of Path, split at each '.' that no backslash precedes;  */
/* the escaped dots stay in the names.                                      */
std::vector<std::string> SplitPath(const char *Path)
{
    // Starting with one empty part means the result is never empty, so callers may use back() even
    // for an empty path. "File.Open" gives "File" and "Open", while Rel\.5 stays one part with its
    // backslash.
    std::vector<std::string> Parts(1);
    for (const char *p = Path; *p != 0; p++)
        if (*p == '.' && (p == Path || p[-1] != '\\'))
            Parts.emplace_back();
        else
            Parts.back() += *p;
    return Parts;
}

// Key includes its colon. Colour is written only after all three numbers pass, so a bad value
// leaves the node's former colour in place.
bool ReadColour(const char *Options, const char *Key, const char *Action, VrnDspNodeColourStruct &Colour)
{
    const char *p = FindKey(Options, Key);
    if (p == nullptr)
        return false;
    unsigned r, g, b;
    // A negative number read with %u wraps to a huge value, so the upper limit rejects it too.
    if (std::sscanf(p + std::strlen(Key), "%u %u %u", &r, &g, &b) != 3 || r > 255 || g > 255 || b > 255) {
        // The colon is cut off so that the message names the bare key.
        std::string Name(Key, std::strlen(Key) - 1);
        ParseFailed(Name.c_str(), p, Action);
        return false;
    }
    Colour = {{static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b)}, 255};
    return true;
}

/* The options every entry may carry (step 5 of an entry). */
void ReadProperties(VrnDspWidgetNodeStruct *Node, const char *Options, const char *Action)
{
    if (const char *p = FindKey(Options, "ShowText:")) {
        char Word[32];
        // The width 31 leaves room in Word for the terminator, and the scan stops at the next
        // comma.
        if (std::sscanf(p + 9, " %31[^,]", Word) != 1)
            ParseFailed("ShowText", p, Action);
        else if (strncasecmp(Word, "FALSE", 5) == 0)
            Node->ShowText = false;
    }
    ReadColour(Options, "BGRGB:", Action, Node->Background);
    ReadColour(Options, "FGRGB:", Action, Node->Foreground);
    if (const char *p = FindKey(Options, "Caption:")) {
        // The caption runs to the next comma, so it can't contain one, and blanks after the colon
        // are kept.
        const char *End = std::strchr(p + 8, ',');
        size_t n = End != nullptr ? static_cast<size_t>(End - (p + 8)) : std::strlen(p + 8);
        // Longer captions are cut so that the terminator written below stays inside the array.
        n = std::min(n, sizeof(Node->Caption) - 2);
        std::memcpy(Node->Caption, p + 8, n);
        Node->Caption[n] = 0;
    }
    if (const char *p = FindKey(Options, "RadioMajorDim")) {
        char c;
        // The key has 13 letters, so p[13] is the separator. It is tested first because p + 14
        // would lie past the terminator if the options ended with the key. A comma there means the
        // value is empty.
        if (p[13] == 0 || std::sscanf(p + 14, "%c", &c) != 1 || c == ',') {
            ParseFailed("RadioMajorDim", p, Action);
            c = 'I';
        }
        Node->RadioMajorDim = c;
    }
    struct UnsignedKey {
        const char *Key;
        unsigned VrnDspWidgetNodeStruct::*Field;
    } static const Unsigneds[] = {
        {"Size", &VrnDspWidgetNodeStruct::Size},
        {"Dimension", &VrnDspWidgetNodeStruct::Dimension},
        {"Width", &VrnDspWidgetNodeStruct::Width},
        {"Height", &VrnDspWidgetNodeStruct::Height},
        {"PopupWidth", &VrnDspWidgetNodeStruct::PopupWidth},
        {"PopupHeight", &VrnDspWidgetNodeStruct::PopupHeight},
        {"Columns", &VrnDspWidgetNodeStruct::Columns},
        {"VerticalGap", &VrnDspWidgetNodeStruct::VerticalGap},
        {"HorizontalGap", &VrnDspWidgetNodeStruct::HorizontalGap},
    };
    // For "Size:x" n is 4, p[4] is the colon and the scan starts at "x", which is no number, so
    // Size becomes 0 and the failure is logged.
    for (const UnsignedKey &k : Unsigneds)
        if (const char *p = FindKey(Options, k.Key)) {
            size_t n = std::strlen(k.Key);
            unsigned v;
            if (p[n] == 0 || std::sscanf(p + n + 1, "%u", &v) != 1) {
                ParseFailed(k.Key, p, Action);
                v = 0;
            }
            Node->*k.Field = v;
        }
    struct IntKey {
        const char *Key;
        int VrnDspWidgetNodeStruct::*Field;
        int Default;
    } static const Ints[] = {
        {"MinValue", &VrnDspWidgetNodeStruct::MinValue, -INT_MAX},
        {"MaxValue", &VrnDspWidgetNodeStruct::MaxValue, INT_MAX},
    };
    // Both key names have 8 letters, which the fixed offsets 8 and 9 rely on; a key of another
    // length would need its own offset. Unreadable limits fall back to the widest range on their
    // side.
    for (const IntKey &k : Ints)
        if (const char *p = FindKey(Options, k.Key)) {
            int v;
            if (p[8] == 0 || std::sscanf(p + 9, "%d", &v) != 1) {
                ParseFailed(k.Key, p, Action);
                v = k.Default;
            }
            Node->*k.Field = v;
        }
}

// This is a range test on the enumerators, so it depends on their order. Entries of these types
// need no action name.
bool IsStructural(int Type)
{
    return Type >= VRN_DSP_WIDGET_SEPARATOR && Type <= VRN_DSP_WIDGET_GRID;
}

/* Places a new node named by the last component of Path; NULL, logged,   */
/* when a parent is missing.                                               */
VrnDspWidgetNodeStruct *PlaceNode(VrnDspWidgetNodeStruct *Root, const char *Path)
{
    std::vector<std::string> Parts = SplitPath(Path);
    // An empty name marks a root that no entry has claimed yet. The first entry that gets this far
    // fills it in place instead of adding a node.
    if (Root->Name[0] == 0) {
        if (Parts.size() > 1) {
            TarvexLogErrPrintf("Configuration: Parent menu entry: \"%s\" can not be dotted string.\n", Path);
            return nullptr;
        }
        std::strncpy(Root->Name, Path, 254);
        return Root;
    }
    // Search is the head of the sibling list to look in next, and Parent stays null for a
    // top-level entry.
    VrnDspWidgetNodeStruct *Parent = nullptr, *Search = Root;
    // All parts but the last must exist already, so parents have to precede their children in the
    // configuration. For "Main.Grid.Up", "Main" is sought among the root and its siblings, then
    // "Grid" among the children of "Main". Of two siblings with the same name the first is taken.
    for (size_t i = 0; i + 1 < Parts.size(); i++) {
        VrnDspWidgetNodeStruct *Found = Search;
        while (Found != nullptr && Parts[i].compare(Found->Name) != 0)
            Found = Found->Next;
        if (Found == nullptr) {
            TarvexLogErrPrintf("Configuration: Parent menu entry: \"%s\" was not created.\n", Parts[i].c_str());
            return nullptr;
        }
        Parent = Found;
        Search = Found->Child;
    }
    // The node is allocated only after all parents were found, so the failing returns above have
    // nothing to free.
    auto *Node = VrnDspWidgetNodeInitNamed(new VrnDspWidgetNodeStruct, Parts.back().c_str());
    // Link walks the pointers themselves, so an empty list and a filled one are handled alike.
    // Appending at the end keeps the configuration's order.
    VrnDspWidgetNodeStruct **Link = Parent != nullptr ? &Parent->Child : &Root->Next;
    while (*Link != nullptr)
        Link = &(*Link)->Next;
    *Link = Node;
    return Node;
}

} // namespace

// Every check that can refuse an entry comes before PlaceNode or inside it, so a refused entry
// leaves no half-filled node in the tree.
void VrnDspParseMenuEntry(const char *Action, VrnDspWidgetNodeStruct *Root, const char *Path, const char *Options)
{
    Action = Action != nullptr ? Action : "";
    Options = Options != nullptr ? Options : "";
    const char *TypeAt = std::strstr(Options, "Type:");
    if (TypeAt == nullptr) {
        TarvexLogErrPrintf("Menu entry type is missing, action \"%s\" ignored.\n", Path);
        return;
    }
    char Word[64];
    if (std::sscanf(TypeAt + 5, " %63[^, ]", Word) != 1) {
        TarvexLogErrPrintf("Configuration: Type failed to parse in \"%s\" (action: \"%s\").\n", TypeAt, Action);
        return;
    }
    // "WIDGET" leaves the control kind open as UNKNOWN.
    int Type = strcasecmp(Word, "WIDGET") == 0 ? VRN_DSP_WIDGET_UNKNOWN : VrnDspWidgetTypeByName(Word);
    int Id = -1;
    // Structural entries skip the action lookup and keep Id at -1, so their action text may be
    // empty.
    if (!IsStructural(Type)) {
        if (*Action == 0) {
            TarvexLogErrPrintf("Configuration: invalid/zero length action detected in config file (%s).\n", Path);
            return;
        }
        // ActionIdByName logs an unknown name itself, so nothing is logged here.
        if (VrnDspGlblMenusHost == nullptr || (Id = VrnDspGlblMenusHost->ActionIdByName(Action, Path)) == -1)
            return;
    }
    // Control kinds can't be named outright. The test follows the action lookup, so an entry with
    // both faults is reported for its action.
    if (Type >= VRN_DSP_WIDGET_CHECKBOX && Type <= VRN_DSP_WIDGET_VECTOR) {
        TarvexLogErrPrintf("Menu entry type has to be \"WIDGET\", action \"%s\" ignored.\n", Path);
        return;
    }
    VrnDspWidgetNodeStruct *Node = PlaceNode(Root, Path);
    if (Node == nullptr)
        return;
    Node->Type = static_cast<VrnDspWidgetType>(Type);
    ReadProperties(Node, Options, Action);
    if (!IsStructural(Type)) {
        Node->ActionId = Id;
        if (VrnDspGlblConfig != nullptr && !VrnDspGlblConfig->Settings.Main.KeyMouseBinding.empty())
            Node->KeyBinding = VrnDspConfigFindKeyBinding(Action, -1);
    }
}

VrnDspWidgetNodeStruct *VrnDspBuildMenuTree()
{
    // The root starts without a name. If the first entry is refused, the next accepted one without
    // a dotted path becomes the root.
    auto *Root = VrnDspWidgetNodeInit(new VrnDspWidgetNodeStruct);
    if (VrnDspGlblConfig != nullptr) {
        const std::vector<std::string> &b = VrnDspGlblConfig->Settings.Main.MenuBinding;
        // The bound i + 2 stops before an incomplete last triple. Triples are stored as path,
        // action, options, while the call takes the action first.
        for (size_t i = 0; i + 2 < b.size(); i += 3)
            VrnDspParseMenuEntry(b[i + 1].c_str(), Root, b[i].c_str(), b[i + 2].c_str());
    }
    // A root still unnamed means no entry was accepted, so the empty node is freed here.
    if (Root->Name[0] == 0) {
        VrnDspWidgetNodeFree(Root);
        return nullptr;
    }
    return Root;
}

// An existing tree is never replaced. To build anew, the caller has to free MenuEntryTree and set
// it to null first.
void VrnDspConfigClass::ParseMenuBindings()
{
    const std::vector<std::string> &b = Settings.Main.MenuBinding;
    if (b.empty() || MenuEntryTree != nullptr)
        return;
    // One missing text would shift every later triple, so the whole binding is refused instead of
    // its tail alone.
    if (b.size() % 3 != 0) {
        TarvexLogPutStr("Config's menu binding lines are incomplete - expecting triplets.\n", VRN_DSP_LOG_ERR);
        return;
    }
    MenuEntryTree = VrnDspBuildMenuTree();
}
