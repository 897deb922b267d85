/* The dockable toolbars of the configuration. */
#include "VrnDspToolBars.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include <wx/aui/auibar.h>

#include "VrnDspActionIcons.h"
#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspMenusHost.h"
#include "VrnMdlr.h"

namespace {

// The id serves both for the bitmap lookup and as the id of the toolbar's first tool.
enum { USED_ICONS_TOOL_ID = 1000 };

/* The text after Key and one separator character, up to the next ',';    */
/* false when Options has no Key.                                          */
bool OptionValue(const std::string &Options, const char *Key, std::string &Value)
{
    size_t At = Options.find(Key);
    if (At == std::string::npos)
        return false;
    // For "Size:20" the key is found at 0, so At becomes 5 and the value is "20".
    At += std::strlen(Key) + 1;
    // A key that ends the text without a separator counts as absent. With the separator but no
    // value, At equals the size and the value is an empty string.
    if (At > Options.size())
        return false;
    size_t End = Options.find(',', At);
    Value = Options.substr(At, End == std::string::npos ? std::string::npos : End - At);
    return true;
}

/* An icon size option: 16 when absent, unreadable, 0 or -1.               */
int SizeOption(const std::string &Options, int Default)
{
    std::string v;
    int Size;
    // Callers choose the fallback: a toolbar passes 16, a tool passes the size of its toolbar.
    if (!OptionValue(Options, "Size", v) || std::sscanf(v.c_str(), "%d", &Size) != 1 || Size <= 0)
        return Default;
    return Size;
}

} // namespace

const char VrnDspUsedIconsToolBarName[] = "RecentlyUsedIcons";

int VrnDspToolBarIconSize(wxAuiToolBar *Bar)
{
    return Bar->GetToolCount() > 0 ? Bar->FindToolByIndex(0)->GetBitmapBundle().GetDefaultSize().GetHeight() : 16;
}

int VrnDspConfigCountToolBars()
{
    int n = 0;
    const std::vector<std::string> &b = VrnDspMainCfg().ToolBarsBinding;
    // Texts come in pairs, so the first texts stand at even indices. Calling rfind with position 0
    // tests for a prefix.
    for (size_t i = 0; i < b.size(); i += 2)
        n += b[i].rfind("TOOLBAR", 0) == 0 ? 1 : 0;
    return n;
}

std::vector<wxAuiToolBar *> VrnDspCreateToolBars(wxWindow *Parent)
{
    std::vector<wxAuiToolBar *> Bars;
    if (!VrnDspMainCfg().ToolBarActive)
        return Bars;
    // The toolbars are created empty and in number first, since VrnDspBuildToolBars matches them
    // to the "TOOLBAR" pairs by position.
    for (int i = VrnDspConfigCountToolBars(); i > 0; i--)
        Bars.push_back(new wxAuiToolBar(Parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0));
    for (wxAuiToolBar *Bar : Bars)
        Bar->SetName("toolbar");
    if (!VrnDspBuildToolBars(Bars)) {
        for (wxAuiToolBar *Bar : Bars)
            Bar->Destroy();
        Bars.clear();
    }
    return Bars;
}

bool VrnDspBuildToolBars(const std::vector<wxAuiToolBar *> &Bars)
{
    const std::vector<std::string> &b = VrnDspMainCfg().ToolBarsBinding;
    if (b.empty())
        return false;
    // Index, IconSize and Bar carry the state of the toolbar opened last on to the tool pairs that
    // follow it.
    int Index = -1, IconSize = 16;
    wxAuiToolBar *Bar = nullptr;
    for (size_t i = 0; i < b.size(); i += 2) {
        const std::string &First = b[i];
        // A last text without a partner gets empty options.
        std::string Options = i + 1 < b.size() ? b[i + 1] : "";
        if (First.rfind("TOOLBAR", 0) == 0) {
            // A toolbar is laid out once its tools are complete, which is when the next one opens;
            // the last one is realized after the loop.
            if (Bar != nullptr)
                Bar->Realize();
            Index++;
            // With fewer toolbars than "TOOLBAR" pairs the loop ends here. Bar is then null, so
            // the call after the loop is skipped as well.
            Bar = Index < static_cast<int>(Bars.size()) ? Bars[Index] : nullptr;
            if (Bar == nullptr)
                break;
            // "TOOLBAR" and one separator take 8 characters, so "TOOLBAR RecentlyUsedIcons" gives
            // "RecentlyUsedIcons". A bare "TOOLBAR" that comes first is named "User Toolbar 1".
            std::string Name = First.size() > 8 ? First.substr(8) : "User Toolbar " + std::to_string(Index + 1);
            std::string v;
            int r, g, bl;
            if (OptionValue(Options, "BGRGB", v) && std::sscanf(v.c_str(), "%d %d %d", &r, &g, &bl) == 3)
                Bar->SetBackgroundColour(wxColour(r, g, bl));
            IconSize = SizeOption(Options, 16);
            /* A horizontal layout is left to the dock: the layout manager   */
            /* refuses toolbars fixed horizontal in the side docks.          */
            if (OptionValue(Options, "Layout", v) && !v.empty() && v[0] == 'V')
                Bar->SetWindowStyleFlag(wxAUI_TB_VERTICAL);
            // A toolbar named after a registered module shows that module's title instead.
            const VrnMdlrModuleStruct *Group = VrnMdlrClass::FindModuleByName(Name.c_str());
            Bar->SetName(wxString::FromUTF8(Group != nullptr ? Group->Title : Name.c_str()));
            if (Name == VrnDspUsedIconsToolBarName) {
                wxBitmap *Icon = VrnDspActionBitmap(USED_ICONS_TOOL_ID, IconSize);
                Bar->AddTool(USED_ICONS_TOOL_ID, wxEmptyString, *Icon, "Recently used icons toolbar.");
                // The tool keeps its own copy of the bitmap, so this one has to be deleted.
                delete Icon;
                // An unreadable number leaves Max at 4, and a value below 1 is set back to 4.
                int Max = 4;
                if (OptionValue(Options, "MaxTools", v) && std::sscanf(v.c_str(), "%d", &Max) == 1 && Max < 1)
                    Max = 4;
                if (VrnDspGlblMenusHost != nullptr)
                    VrnDspGlblMenusHost->SetMaxUsedIcons(Max);
            }
            continue;
        }
        // Tools listed before the first "TOOLBAR" pair have no toolbar to go to.
        if (Bar == nullptr)
            continue;
        // This is tested before the action lookup, which would report the word as an unknown
        // action.
        if (First == "SEPARATOR") {
            Bar->AddSeparator();
            continue;
        }
        // Without a host no action can be resolved, so the tools are left out while toolbars and
        // separators are still made.
        int Id = VrnDspGlblMenusHost != nullptr ? VrnDspGlblMenusHost->ActionIdByName(First.c_str(), "") : -1;
        if (Id == -1) {
            if (!First.empty())
                TarvexLogErrPrintf("Toolbars: Invalid user toolbar action ignored: \"%s\".\n", First.c_str());
            continue;
        }
        int Size = SizeOption(Options, IconSize);
        wxBitmap *Icon = VrnDspActionBitmap(Id, Size);
        // The host can't be null here, because Id would then be -1.
        const char *Tip = VrnDspGlblMenusHost->ActionTooltip(Id);
        Bar->AddTool(Id, wxEmptyString, *Icon, wxString::FromUTF8(Tip != nullptr ? Tip : ""));
        delete Icon;
    }
    if (Bar != nullptr)
        Bar->Realize();
    return true;
}
