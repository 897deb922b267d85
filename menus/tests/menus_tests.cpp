/* The menu tree of MenuBinding, the function tabs built from it with their */
/* menu parameters, the string popup answered with real key presses, and   */
/* the used-icons toolbar, on a real main window.                          */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "FrameTestSupport.h"
#include "VrnDB.h"
#include "VrnDspActions.h"
#include "VrnDspBindingsInstall.h"
#include "VrnDspConfig.h"
#include "VrnDspMenuTab.h"
#include "VrnDspMenus.h"
#include "VrnDspMenuTree.h"
#include "VrnDspWxListBoxComboPopup.h"
#include "VrnDspWxRealSpinCtrl.h"
#include "VrnMdlr.h"
#include "VrnMdlrCoreOps.h"
#include "VrnDspSceneMenu.h"
#include "VrnDspStages.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"

namespace {

// Counts the runs of the scale function, so a test can tell a value set by the program from one
// entered by the user.
int GlblRealRuns = 0;
void CountRealRun(VrnMdlrFuncInfoClass *)
{
    GlblRealRuns++;
}
void Nothing(VrnMdlrFuncInfoClass *) {}

/* Two menu parameters (no icon): a check box and a real. */
VrnMdlrFuncTableStruct GlblParams[] = {
    {0,
     nullptr,
     "VRN_MDLR_MENU_SNAP",
     "Snap",
     "Snap tip",
     "Snap \\'hidden\\'help",
     Nothing,
     nullptr,
     0x2,
     0,
     128,
     0,
     0,
     2,
     {},
     {},
     {},
     {}},
    {0,
     nullptr,
     "VRN_MDLR_MENU_SCALE",
     "Scale",
     "Scale tip",
     "Scale help",
     CountRealRun,
     nullptr,
     0x7,
     0,
     128,
     0,
     0,
     2,
     {},
     {},
     {},
     {}},
};

// Holds the configuration for each test. A test fills in Cfg and registers its functions first and
// then calls Open, because the window builds its tabs and toolbars from them.
class MenusTest : public FrameTest {
protected:
    void SetUp() override
    {
        /* The configuration fills the global settings; each test starts  */
        /* from, and leaves, the defaults.                                 */
        VrnDspGlblSettings = VrnDspSettingsStruct();
        // The configuration is installed after the settings were reset, since it writes into them.
        Cfg = InstallDefaultConfig();
        // The registry is global too. Without this, functions registered by one test would still
        // be there in the next.
        VrnMdlrClass::InitRegistry();
    }
    void TearDown() override
    {
        // The window goes before the configuration, because closing it detaches its recent-files
        // callback from Cfg.
        H.reset();
        Cfg.reset();
        VrnDspGlblSettings = VrnDspSettingsStruct();
        VrnMdlrClass::InitRegistry();
    }
    // Reads the log pane of the open window, so it may be called only after Open.
    std::string General() { return PaneText(F, VrnDspFrameClass::PAGE_GENERAL); }
};

/* The log of building a tree from Binding, and the tree (owned by Cfg). */
std::string Build(VrnDspConfigClass &Cfg, VrnDspFrameClass *F, const std::vector<std::string> &Binding)
{
    // The pane is cleared first, so the returned text holds just the messages of this build.
    F->OutputWindow(VrnDspFrameClass::PAGE_GENERAL)->Clear();
    // ParseMenuBindings returns at once while a tree exists, so the old one is freed and the
    // pointer set to null before each build.
    VrnDspWidgetNodeFree(Cfg.MenuEntryTree);
    Cfg.MenuEntryTree = nullptr;
    Cfg.Settings.Main.MenuBinding = Binding;
    Cfg.ParseMenuBindings();
    return PaneText(F, VrnDspFrameClass::PAGE_GENERAL);
}

// Of the eleven triples, five become nodes: File, Open, Save, Gap and the one with the escaped
// dot. The other six are each refused for a different reason or a different missing parent.
TEST_F(MenusTest, EntriesFindTheirParentsAndBadEntriesAreLeftOut)
{
    Open();
    std::string L = Build(*Cfg, F,
                          {"File",
                           "",
                           "Type:TAB",
                           "File.Open",
                           "VRN_DSP_LOAD_GEOM_FILE",
                           "Type:REGULAR, Width:3, PopupWidth:70",
                           "File.Save",
                           "VRN_DSP_SAVE_CRNT_SCENE_FILE_AS",
                           "Type:WIDGET, Size:x",
                           "A.B",
                           "VRN_DSP_VIEW_FRONT",
                           "Type:REGULAR",
                           "Rel\\.5",
                           "VRN_DSP_VIEW_UP",
                           "Type:REGULAR, BGRGB:10 20 30, MinValue:-5",
                           "File.Check",
                           "VRN_DSP_VIEW_UP",
                           "Type:CHECKBOX",
                           "File.Gap",
                           "",
                           "Type:SEPARATOR, ShowText:false",
                           "File.NoType",
                           "VRN_DSP_VIEW_UP",
                           "Caption:x",
                           "File.Bogus",
                           "VRN_DSP_NOT_THERE",
                           "Type:REGULAR",
                           "File.Nothing",
                           "",
                           "Type:REGULAR",
                           "Bad.Dotted.Deep",
                           "VRN_DSP_VIEW_UP",
                           "Type:REGULAR"});
    VrnDspWidgetNodeStruct *Root = Cfg->MenuEntryTree;
    ASSERT_NE(Root, nullptr);
    EXPECT_STREQ(Root->Name, "File");
    ASSERT_NE(Root->Child, nullptr);
    EXPECT_STREQ(Root->Child->Name, "Open");
    // "Width" and "PopupWidth" share a word, so the two different values show that each key is
    // read from its own place.
    EXPECT_EQ(Root->Child->Width, 3u);
    EXPECT_EQ(Root->Child->PopupWidth, 70u);
    ASSERT_NE(Root->Child->Next, nullptr);
    // Save has an unreadable size but stays in the tree: a bad option costs only its own value.
    VrnDspWidgetNodeStruct *Save = Root->Child->Next;
    EXPECT_STREQ(Save->Name, "Save");
    // "Type:WIDGET" is kept as UNKNOWN in the tree.
    EXPECT_EQ(Save->Type, VRN_DSP_WIDGET_UNKNOWN);
    // "Size:x" is no number, so the field gets 0.
    EXPECT_EQ(Save->Size, 0u);
    ASSERT_NE(Save->Next, nullptr);
    // Gap follows Save directly, because File.Check between them was refused and left no node
    // behind.
    EXPECT_STREQ(Save->Next->Name, "Gap");
    EXPECT_FALSE(Save->Next->ShowText);
    // A separator has no action, so its id stays -1.
    EXPECT_EQ(Save->Next->ActionId, -1);
    EXPECT_EQ(Save->Next->Next, nullptr);
    /* The escaped dot keeps the entry at the top level. */
    ASSERT_NE(Root->Next, nullptr);
    // The C++ literal stands for Rel\.5, so the backslash remains part of the stored name.
    EXPECT_STREQ(Root->Next->Name, "Rel\\.5");
    // Index 1 is the second number of "10 20 30".
    EXPECT_EQ(Root->Next->Background.Rgb[1], 20);
    EXPECT_EQ(Root->Next->MinValue, -5);
    // Nothing follows, because A.B and Bad.Dotted.Deep were both dropped at their first missing
    // parent.
    EXPECT_EQ(Root->Next->Next, nullptr);
    // 108 is the id that the save action's name resolved to, and the search finds the very node,
    // not a copy. An id that no node carries gives null.
    EXPECT_EQ(VrnDspFindTreeNodeById(Root, 108), Save);
    EXPECT_EQ(VrnDspFindTreeNodeById(Root, 999), nullptr);
    // Seven messages are expected for six refused entries; the first belongs to Save, which was
    // kept. For Bad.Dotted.Deep just "Bad" is reported, as the search stops at the first missing
    // part.
    for (const char *Msg : {"Configuration: Size failed to parse in \"Size:x\" (action: "
                            "\"VRN_DSP_SAVE_CRNT_SCENE_FILE_AS\").\n",
                            "Configuration: Parent menu entry: \"A\" was not created.\n",
                            "Menu entry type has to be \"WIDGET\", action \"File.Check\" ignored.\n",
                            "Menu entry type is missing, action \"File.NoType\" ignored.\n",
                            "Configuration: illegal command \"VRN_DSP_NOT_THERE\" (File.Bogus).\n",
                            "Configuration: invalid/zero length action detected in config file (File.Nothing).\n",
                            "Configuration: Parent menu entry: \"Bad\" was not created.\n"})
        EXPECT_NE(L.find(Msg), std::string::npos) << Msg << L;

    /* A length that is no multiple of three builds nothing. */
    L = Build(*Cfg, F, {"File", "", "Type:TAB", "File.Open"});
    // Build had already freed the tree of the first part, so null here means that no new one was
    // made.
    EXPECT_EQ(Cfg->MenuEntryTree, nullptr);
    EXPECT_NE(L.find("Config's menu binding lines are incomplete - expecting triplets.\n"), std::string::npos) << L;
    /* The first entry cannot be dotted. */
    L = Build(*Cfg, F, {"A.B", "", "Type:TAB"});
    // The refused path leaves the root without a name, so the builder frees it and returns null.
    EXPECT_EQ(Cfg->MenuEntryTree, nullptr);
    EXPECT_NE(L.find("Configuration: Parent menu entry: \"A.B\" can not be dotted string.\n"), std::string::npos) << L;
}

// The binding itself is valid, so the missing pages come from the empty registry alone.
TEST_F(MenusTest, WithoutModellingFunctionsThereAreNoPages)
{
    // Set before Open, as the window makes its tabs while opening.
    Cfg->Settings.Main.MenuBinding = {"File", "", "Type:TAB", "File.New", "VRN_DSP_NEW_SCENE", "Type:REGULAR"};
    Open();
    // The tab control exists even though it holds no pages.
    ASSERT_TRUE(F->HasMenuTab());
    EXPECT_EQ(F->MenuTabPageCount(), 0);
    EXPECT_NE(General().find("Configuration: No modeling functions were registered!  Likely a defective installation "
                             "of shared extensions' modeling functions\n"),
              std::string::npos)
        << General();
}

/* The windows of that id on a page, depth first. */
void Collect(wxWindow *w, int Id, std::vector<wxWindow *> &Out)
{
    for (wxWindow *c : w->GetChildren()) {
        if (c->GetId() == Id)
            Out.push_back(c);
        Collect(c, Id, Out);
    }
}

// Covers the whole path of a control: it is built from its entry, set and read through the plug-in
// table, operated as a user would, and its action's effect is checked.
TEST_F(MenusTest, TabsBuildControlsThatReportAndTakeTheirValues)
{
    // Registering writes the ids into FuncId of the table entries, so they can be read only
    // afterwards.
    ASSERT_TRUE(VrnMdlrClass::Register(GlblParams, 2, "Menu Params", nullptr, VRN_MDLR_DLL_API_VERSION));
    int Snap = GlblParams[0].FuncId, Scale = GlblParams[1].FuncId;
    // One, Two and Four name the same action in a row, while Lone repeats it after Front; this
    // decides how the radio boxes are grouped. Empty is a grid without children, Grid holds a
    // separator, and Proj has two children for a drop-down.
    Cfg->Settings.Main.MenuBinding = {
        "Main",
        "",
        "Type:TAB",
        "Main.Snap",
        "VRN_MDLR_MENU_SNAP",
        "Type:REGULAR",
        "Main.Scale",
        "VRN_MDLR_MENU_SCALE",
        "Type:WIDGET",
        "Main.One",
        "VRN_DSP_SET_WINDOWS_ARRANGEMENT",
        "Type:WIDGET",
        "Main.Two",
        "VRN_DSP_SET_WINDOWS_ARRANGEMENT",
        "Type:WIDGET",
        "Main.Four",
        "VRN_DSP_SET_WINDOWS_ARRANGEMENT",
        "Type:WIDGET, Caption:Views",
        "Main.Front",
        "VRN_DSP_VIEW_FRONT",
        "Type:REGULAR, Size:24",
        "Main.Lone",
        "VRN_DSP_SET_WINDOWS_ARRANGEMENT",
        "Type:WIDGET",
        "Main.Empty",
        "",
        "Type:GRID",
        "Main.Grid",
        "",
        "Type:GRID, ShowText:FALSE",
        "Main.Grid.Gap",
        "",
        "Type:SEPARATOR",
        "Main.Grid.Up",
        "VRN_DSP_VIEW_UP",
        "Type:REGULAR",
        "Main.Proj",
        "",
        "Type:MENU",
        "Main.Proj.Ortho",
        "VRN_DSP_VIEW_ORTHOGRAPHIC",
        "Type:REGULAR",
        "Main.Proj.Persp",
        "VRN_DSP_VIEW_PERSPECTIVE",
        "Type:REGULAR",
        "Other",
        "",
        "Type:TAB",
        "Other.Up",
        "VRN_DSP_VIEW_UP",
        "Type:REGULAR",
    };
    Open();
    // There are two entries of type TAB at the top level, hence two pages.
    ASSERT_EQ(F->MenuTabPageCount(), 2);
    EXPECT_EQ(F->MenuTab()->GetPageText(1), "Other");
    std::string L = General();
    // Snap is configured as REGULAR though its function is a check box, Empty has no children, and
    // a separator stands inside Grid. Each is reported, and the page is still built.
    for (const char *Msg : {"Menu type is wrong, action \"Snap tip\" is of type Checkbox.\n",
                            "No sub-entries found for \"Empty\".\n", "Seperator inside a grid is ignored."})
        EXPECT_NE(L.find(Msg), std::string::npos) << Msg << L;
    /* The configured WIDGET matches the kinds reported: no complaint. */
    EXPECT_EQ(L.find("Scale tip\" is of type"), std::string::npos) << L;

    wxWindow *Page = F->MenuTabPage(0);
    std::vector<wxWindow *> Radio, SnapBox, Reals;
    // 131 is the id of the windows arrangement action, which the radio boxes carry.
    Collect(Page, 131, Radio);
    Collect(Page, Snap, SnapBox);
    Collect(Page, Scale, Reals);
    /* Three entries of one action make one box; the one after another     */
    /* action makes a box of its own.                                       */
    ASSERT_EQ(Radio.size(), 2u);
    EXPECT_EQ(static_cast<wxRadioBox *>(Radio[0])->GetCount(), 3u);
    // The caption stands in the options of Four, the last of the three entries, and still labels
    // the box they share.
    EXPECT_EQ(static_cast<wxRadioBox *>(Radio[0])->GetLabel(), "Views");
    EXPECT_EQ(static_cast<wxRadioBox *>(Radio[1])->GetCount(), 1u);
    ASSERT_EQ(SnapBox.size(), 1u);
    ASSERT_NE(dynamic_cast<wxCheckBox *>(SnapBox[0]), nullptr);
    // The help text contains a part between two \' marks. That part is left out of the tooltip, so
    // "Snap ", "hidden" and "help" show as "Snap help".
    EXPECT_EQ(SnapBox[0]->GetToolTipText(), "Snap help");
    ASSERT_EQ(Reals.size(), 1u);
    auto *Real = dynamic_cast<VrnDspWxRealSpinCtrlClass *>(Reals[0]);
    ASSERT_NE(Real, nullptr);

    /* A plug-in sets and reads its menu parameters through the table; the */
    /* real control's own event does not run the function again.          */
    int Runs = GlblRealRuns;
    double v = 2.5;
    // Values are passed by address and their type must fit the control: a double for the real, an
    // int for the check box.
    EXPECT_TRUE(VrnMdlrCore::SetMenuParameter(nullptr, "VRN_MDLR_MENU_SCALE", &v));
    EXPECT_DOUBLE_EQ(Real->GetRealValue(), 2.5);
    // The count is unchanged, so setting the value from outside did not run the function.
    EXPECT_EQ(GlblRealRuns, Runs);
    double Back = 0;
    EXPECT_TRUE(VrnMdlrCore::GetMenuParameter(nullptr, "VRN_MDLR_MENU_SCALE", &Back));
    EXPECT_DOUBLE_EQ(Back, 2.5);
    // Read starts at -1, a value the check box can't give, so a read that writes nothing would be
    // noticed.
    int On = 1, Read = -1;
    EXPECT_TRUE(VrnMdlrCore::SetMenuParameter(nullptr, "VRN_MDLR_MENU_SNAP", &On));
    EXPECT_TRUE(static_cast<wxCheckBox *>(SnapBox[0])->GetValue());
    EXPECT_TRUE(VrnMdlrCore::GetMenuParameter(nullptr, "VRN_MDLR_MENU_SNAP", &Read));
    EXPECT_EQ(Read, 1);
    // Disabling goes by the function's name as well and reaches the control on the page.
    EXPECT_TRUE(VrnMdlrCore::EnableMenuParameter(nullptr, "VRN_MDLR_MENU_SNAP", false));
    EXPECT_FALSE(SnapBox[0]->IsEnabled());
    // An unknown name is answered with false.
    EXPECT_FALSE(VrnMdlrCore::SetMenuParameter(nullptr, "VRN_MDLR_NO_SUCH", &On));
    /* A value typed into the field runs the function with it. */
    Real->SetValueFromText("4");
    // Exactly one more run: entering one value must not run the function twice.
    EXPECT_EQ(GlblRealRuns, Runs + 1);

    /* The radio box takes a choice and runs its action with it. */
    auto *Box = static_cast<wxRadioBox *>(Radio[0]);
    // SetSelection sends no event of its own, so the command a click would cause is built and sent
    // by hand below.
    Box->SetSelection(2);
    wxCommandEvent Chosen(wxEVT_RADIOBOX, 131);
    Chosen.SetEventObject(Box);
    Chosen.SetInt(2);
    Box->GetEventHandler()->ProcessEvent(Chosen);
    // The third button, index 2, belongs to the entry Four and gives arrangement 3.
    EXPECT_EQ(F->WindowsArrangement(), 3);

    /* The drop-down tool's menu holds the two projections. */
    VrnDspAuiToolBarClass *Drop = nullptr;
    std::vector<wxWindow *> All;
    // The page holds several toolbars; the one of the drop-down is known by its DropDownNode.
    for (wxWindow *c : Page->GetChildren())
        if (auto *b = dynamic_cast<VrnDspAuiToolBarClass *>(c); b != nullptr && b->DropDownNode != nullptr)
            Drop = b;
    ASSERT_NE(Drop, nullptr);
    ASSERT_NE(Drop->DropDownMenu, nullptr);
    EXPECT_EQ(Drop->DropDownMenu->GetMenuItemCount(), 2u);
    // Before any choice the tool stands for the first child, Ortho, whose action id is 147.
    EXPECT_EQ(Drop->LastAction, 147);
    /* Choosing Perspective from it makes it the tool's action. */
    wxCommandEvent Pick(wxEVT_MENU, 148);
    // The event goes through the toolbar's own handler, as a choice from its menu would.
    Drop->GetEventHandler()->ProcessEvent(Pick);
    EXPECT_EQ(Drop->LastAction, 148);
    // The caption is the name of the chosen node, not the name or description of its action.
    EXPECT_EQ(Drop->Caption->GetLabel(), "Persp");
}

// An XPM image of one transparent pixel: 1 wide, 1 high, one colour, one character for each pixel.
// It is enough to give a function an icon.
const char *GlblIcon[] = {"1 1 1 1", "  c None", " "};
/* Two functions with icons: one takes a curve, the other a surface.      */
VrnMdlrFuncTableStruct GlblObjFuncs[] = {
    {0,
     GlblIcon,
     "VRN_MDLR_MENU_OFFSET",
     "Offset",
     "Offset a curve",
     "Offsets.",
     Nothing,
     nullptr,
     0x0,
     0,
     128,
     0,
     2,
     2,
     {0x100, 0x40},
     {},
     {"name", "Curve"},
     {"Result", "Curve"}},
    {0,
     GlblIcon,
     "VRN_MDLR_MENU_LOFT",
     "Loft",
     "Loft a surface",
     "Lofts.",
     Nothing,
     nullptr,
     0x0,
     0,
     128,
     0,
     1,
     2,
     {0x80},
     {},
     {"Surface"},
     {"Surface"}},
};

/* The labels of a menu, "|" between items, sub-menus in brackets.          */
std::string Labels(wxMenu &Menu)
{
    // A menu with Copy, a separator and a sub-menu Model holding Offset gives
    // "Copy|-|Model[Offset]", so nesting and order can be checked with one search.
    std::string Out;
    for (wxMenuItem *Item : Menu.GetMenuItems()) {
        // The bar goes before every item but the first, so none is left at the end.
        Out += Out.empty() ? "" : "|";
        // The label text comes without mnemonics and accelerators, which keeps the expected
        // strings plain.
        Out += Item->IsSeparator() ? "-" : std::string(Item->GetItemLabelText().utf8_str());
        if (Item->GetSubMenu() != nullptr)
            Out += "[" + Labels(*Item->GetSubMenu()) + "]";
    }
    return Out;
}

// Checks two filters at once: which configured entries fit the object, and which keys are shown
// for the window the menu belongs to.
TEST_F(MenusTest, AnObjectsMenuOffersTheConfiguredFunctionsThatTakeItWithTheirKeys)
{
    ASSERT_TRUE(VrnMdlrClass::Register(GlblObjFuncs, 2, "Object Funcs", nullptr, VRN_MDLR_DLL_API_VERSION));
    int Offset = GlblObjFuncs[0].FuncId, Loft = GlblObjFuncs[1].FuncId;
    // Model mixes a function for curves, one for surfaces and a view action, while View holds a
    // view action alone. For a curve only Offset may remain, and View must vanish with its last
    // entry.
    Cfg->Settings.Main.MenuBinding = {"Model",
                                      "",
                                      "Type:TAB",
                                      "Model.Offset",
                                      "VRN_MDLR_MENU_OFFSET",
                                      "Type:REGULAR",
                                      "Model.Gap",
                                      "",
                                      "Type:SEPARATOR",
                                      "Model.Front",
                                      "VRN_DSP_VIEW_FRONT",
                                      "Type:REGULAR",
                                      "Model.Loft",
                                      "VRN_MDLR_MENU_LOFT",
                                      "Type:REGULAR",
                                      "View",
                                      "",
                                      "Type:TAB",
                                      "View.Front",
                                      "VRN_DSP_VIEW_FRONT",
                                      "Type:REGULAR"};
    // Each triple is key, window and action. Two keys belong to the tree and one to the view, so
    // each menu should show only its own.
    Cfg->Settings.Main.KeyMouseBinding = {"k",   "HIERARCHY", "VRN_MDLR_MENU_OFFSET",
                                          "c",   "HIERARCHY", "VRN_DSP_OBJECT_DUPLICATE",
                                          "C-x", "OPENGL",    "VRN_DSP_OBJECT_COPY"};
    // The triples are turned into bindings by this call, so it has to follow the assignment above.
    VrnDspInstallKeyBindings();
    Open();
    VrnDBClass *DB = F->SceneDB();
    // The curve's shape is irrelevant; its type alone decides which functions are offered.
    VrnDspDbObjectClass *Crv = DB->PlaceGeometry(
        IPGenCrvObject("MenuCrv", CagdCrvNew(CAGD_CBEZIER_TYPE, CAGD_PT_E3_TYPE, 2), nullptr), nullptr, -1, false);
    ASSERT_NE(Crv, nullptr);

    /* The tree's menu (binding window of the tree) and a view's.           */
    const struct {
        int Place;
        const char *Duplicate, *Copy, *Model;
    } Places[] = {{1, "Duplicate [---:c]", "Copy", "Model[Offset [HAR:k]]"},
                  {0, "Duplicate", "Copy [C--:x]", "Model[Offset]"}};
    for (const auto &P : Places) {
        // Names the place in a failure message, since both rounds run the same checks.
        SCOPED_TRACE(P.Place);
        VrnDspMenuStruct Data;
        ASSERT_TRUE(DB->BuildTreePopupMenu({}, Crv, P.Place, Data));
        // Find gives null for an absent id, so this is asserted before the label is read.
        ASSERT_NE(Data.Find(229), nullptr);
        EXPECT_EQ(Data.Find(229)->Label, P.Duplicate);
        EXPECT_EQ(Data.Find(226)->Label, P.Copy);
        wxMenu Menu;
        // The scene menu is data up to this point; here it becomes a toolkit menu with the
        // configured entries put in their place.
        VrnDspAppendSceneMenu(F, Menu, Data.Items, Crv);
        std::string L = Labels(Menu);
        /* Only the function that takes a curve, after a separator; the   */
        /* GUI actions and the tab left empty are not shown.               */
        EXPECT_NE(L.find("|-|" + std::string(P.Model)), std::string::npos) << L;
        EXPECT_EQ(L.find("View"), std::string::npos) << L;
        EXPECT_EQ(L.find("Loft"), std::string::npos) << L;
        // The items are looked up by id as well, because a label alone would not show which
        // command an item sends.
        EXPECT_NE(Menu.FindItem(Offset), nullptr);
        EXPECT_EQ(Menu.FindItem(Loft), nullptr);
        // 146 is the front view, configured under both tabs and expected from neither.
        EXPECT_EQ(Menu.FindItem(146), nullptr);
    }
    /* Several nodes, and the geometry root, get no configured entries.     */
    VrnDspMenuStruct Root;
    ASSERT_TRUE(DB->BuildTreePopupMenu({}, DB->ActiveScene->GeomRoot, 1, Root));
    wxMenu RootMenu;
    VrnDspAppendSceneMenu(F, RootMenu, Root.Items, DB->ActiveScene->GeomRoot);
    EXPECT_EQ(RootMenu.FindItem(Offset), nullptr) << Labels(RootMenu);
    // The scene's own entries are still offered, so only the configured ones are missing.
    EXPECT_NE(Root.Find(219), nullptr);
}

// Follows the toolbar from its lone first tool to a full row, then through hiding and showing
// again.
TEST_F(MenusTest, TheUsedIconsToolbarKeepsTheLastActionsOldestFirst)
{
    Cfg->Settings.Main.ToolBarActive = 1;
    // These are four pairs: a toolbar, its front view tool, an unknown action and the used-icons
    // toolbar. The unknown action is logged and skipped, so the first toolbar ends up with one
    // tool.
    Cfg->Settings.Main.ToolBarsBinding = {"TOOLBAR",       "Size:20", "VRN_DSP_VIEW_FRONT",        "",
                                          "VRN_DSP_BOGUS", "",        "TOOLBAR RecentlyUsedIcons", "MaxTools:4"};
    Open();
    ASSERT_EQ(F->ToolBars().size(), 2u);
    EXPECT_EQ(F->ToolBars()[0]->GetName(), "User Toolbar 1");
    EXPECT_EQ(F->ToolBars()[0]->GetToolCount(), 1);
    // The tool has no size of its own and takes the 20 of its toolbar.
    EXPECT_EQ(F->ToolBars()[0]->FindToolByIndex(0)->GetBitmapBundle().GetDefaultSize(), wxSize(20, 20));
    EXPECT_NE(General().find("Configuration: illegal command \"VRN_DSP_BOGUS\" ().\n"), std::string::npos) << General();
    // The result is the toolbar's index, counted from 0.
    ASSERT_EQ(F->FindRecentlyUsedIconsToolbar(), 1);
    EXPECT_EQ(F->MaxUsedIconCount(), 4);
    wxAuiToolBar *Used = F->ToolBars()[1];
    // Reads the tools from left to right, so the comparisons below check their order too.
    auto Ids = [Used]() {
        std::vector<int> v;
        for (size_t i = 0; i < Used->GetToolCount(); i++)
            v.push_back(Used->FindToolByIndex(i)->GetId());
        return v;
    };
    // Before any action has run, the toolbar holds only the tool it was built with.
    EXPECT_EQ(Ids(), std::vector<int>({1000}));
    // A null value asks for the action to be run instead of queried.
    for (int Id : {146, 145, 141, 142, 143}) {
        int Type = 0;
        F->DoAction(Id, &Type, nullptr);
    }
    // Five actions meet a limit of four: the tool 1000 and the oldest action, 146, are gone, and
    // the newest stands last.
    EXPECT_EQ(Ids(), std::vector<int>({145, 141, 142, 143}));
    int Type = 0;
    // 141 is already on the toolbar, so running it again neither adds a second icon nor moves the
    // first.
    F->DoAction(141, &Type, nullptr);
    EXPECT_EQ(Ids(), std::vector<int>({145, 141, 142, 143}));
    /* Hidden by its action it stays hidden while it collects; shown again */
    /* it has its best size.                                               */
    F->DoAction(130, &Type, nullptr);
    EXPECT_FALSE(F->OuterManager().GetPane(Used).IsShown());
    // An action run while the toolbar is hidden must not bring it back.
    F->DoAction(144, &Type, nullptr);
    EXPECT_FALSE(F->OuterManager().GetPane(Used).IsShown());
    F->DoAction(129, &Type, nullptr);
    EXPECT_TRUE(F->OuterManager().GetPane(Used).IsShown());
    // The toolbar's content changed while it was hidden, so the pane's stored size has to match
    // the new one.
    EXPECT_EQ(F->OuterManager().GetPane(Used).best_size, Used->GetBestSize());
}

// The table holds the address of this default value, so it must live as long as the table does.
double GlblStartValue = 0.5;
VrnMdlrFuncTableStruct GlblStartFunc[] = {
    {0,
     GlblIcon,
     "VRN_MDLR_MENU_START",
     "Start",
     "Start tip",
     "Starts.",
     Nothing,
     nullptr,
     0x0,
     0,
     128,
     0,
     1,
     2,
     {0x2},
     {&GlblStartValue},
     {"Value"},
     {"Value"}},
};

TEST_F(MenusTest, TheSingleActionOfTheStartPutsItsIconAmongTheUsedIcons)
{
    ASSERT_TRUE(VrnMdlrClass::Register(GlblStartFunc, 1, "Start Funcs", nullptr, VRN_MDLR_DLL_API_VERSION));
    Cfg->Settings.Main.ToolBarActive = 1;
    // The limit of 3 leaves room for both the first tool and the new icon.
    Cfg->Settings.Main.ToolBarsBinding = {"TOOLBAR RecentlyUsedIcons", "MaxTools:3"};
    Open();
    ASSERT_EQ(F->FindRecentlyUsedIconsToolbar(), 0);
    wxAuiToolBar *Used = F->ToolBars()[0];
    // This call only stages the action, so events are pumped before the toolbar is looked at.
    EXPECT_TRUE(VrnDspStageSingleAction("VRN_MDLR_MENU_START"));
    Pump();
    // The first tool is still in place at index 0, and the staged function follows it.
    ASSERT_EQ(Used->GetToolCount(), 2);
    EXPECT_EQ(Used->FindToolByIndex(1)->GetId(), GlblStartFunc[0].FuncId);
    // The tool's help is the function's tooltip, not its longer help text.
    EXPECT_EQ(Used->FindToolByIndex(1)->GetShortHelp(), "Start tip");
    EXPECT_TRUE(F->OuterManager().GetPane(Used).IsShown());
}

TEST_F(MenusTest, TheRecentFilesControlFollowsTheList)
{
    // The function itself is not used here, but without any registered function the window would
    // have no pages to search.
    ASSERT_TRUE(VrnMdlrClass::Register(GlblStartFunc, 1, "Start Funcs", nullptr, VRN_MDLR_DLL_API_VERSION));
    Cfg->Settings.Main.MenuBinding = {"File",       "", "Type:TAB", "File.Recent", "VRN_DSP_LOAD_RECENT_FILES",
                                      "Type:WIDGET"};
    // Added before Open, so the control has to take up an existing list and not only later
    // changes.
    Cfg->AddRecentFile("/data/first.ttd");
    Open();
    std::vector<wxWindow *> Found;
    Collect(F->MenuTabPage(0), 123, Found);
    /* The control and its list carry the action's id.                     */
    wxComboCtrl *Combo = nullptr;
    // More than one window carries the id, so the cast picks the combo control and the first match
    // is kept.
    for (wxWindow *W : Found)
        if (Combo == nullptr)
            Combo = dynamic_cast<wxComboCtrl *>(W);
    ASSERT_NE(Combo, nullptr);
    auto *List = dynamic_cast<VrnDspWxListBoxComboPopupClass *>(Combo->GetPopupControl());
    ASSERT_NE(List, nullptr);
    // Reads the list anew at each call, so changes made in between are seen.
    auto Items = [List] {
        std::vector<std::string> v;
        for (unsigned i = 0; i < List->GetCount(); i++)
            v.push_back(std::string(List->GetString(i).utf8_str()));
        return v;
    };
    EXPECT_EQ(Items(), std::vector<std::string>{"/data/first.ttd"});
    Cfg->AddRecentFile("/data/second.ttd");
    // The newest file comes first, and the field shows it without any user action.
    EXPECT_EQ(Items(), (std::vector<std::string>{"/data/second.ttd", "/data/first.ttd"}));
    EXPECT_EQ(Combo->GetValue(), "/data/second.ttd");
    Cfg->RemoveRecentFile("/data/second.ttd");
    EXPECT_EQ(Items(), std::vector<std::string>{"/data/first.ttd"});
    // With the shown file removed, the field moves on to the next in the list.
    EXPECT_EQ(Combo->GetValue(), "/data/first.ttd");
    Cfg->RemoveRecentFile("/data/first.ttd");
    EXPECT_TRUE(Items().empty());
    // An empty list clears the field as well, so no removed name stays visible.
    EXPECT_EQ(Combo->GetValue(), "");
    /* A window that is gone no longer hears of the list.                   */
    H.reset();
    EXPECT_FALSE(static_cast<bool>(Cfg->OnRecentFilesChanged));
}

// The menu text separates its entries with ';', and "-" stands for a separator.
TEST_F(MenusTest, AStringPopupReturnsTheNumberOfTheChosenEntry)
{
    Open();
    // An empty text offers nothing to choose, which gives the same -1 as a cancelled menu.
    EXPECT_EQ(F->PopupStringMenu("", -1, -1), -1);
    /* Non-interactive runs show no menu: nothing is chosen. */
    EXPECT_EQ(F->PopupStringMenu("Move;-;Copy;Delete", -1, -1), -1);
    // The real menu appears only without this variable, so it is removed for the key tests.
    unsetenv("TARVEX_NONINTERACTIVE");
    struct Case {
        std::vector<int> Keys;
        int Result;
    } Cases[] = {
        {{WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_RETURN}, 2},
        {{WXK_DOWN, WXK_RETURN}, 0},
        {{WXK_ESCAPE}, -1},
    };
    // A point inside the frame, in screen coordinates, so the menu opens over the test window.
    wxPoint At = F->GetScreenPosition() + wxPoint(200, 200);
    for (const Case &c : Cases) {
        // The keys are prepared before the call, because PopupStringMenu doesn't return until the
        // menu is closed.
        tarvex_gui::PopupKeys Keys(F, c.Keys);
        EXPECT_EQ(F->PopupStringMenu("Move;-;Copy;Delete", At.x, At.y), c.Result);
        // Remaining events are handled here, so they can't disturb the next case.
        Pump();
    }
    // The environment belongs to the whole process, so the variable is put back for the tests that
    // follow.
    setenv("TARVEX_NONINTERACTIVE", "1", 1);
}

} // namespace
