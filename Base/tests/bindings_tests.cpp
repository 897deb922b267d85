/* Binding strings into the binding table, look-ups with case folding, and
 * the menu-tree nodes and control kinds. */
#include <cstring>

#include "VrnDspBindings.h"
#include "VrnDspWidgetNodes.h"
#include "config_test_support.h"

namespace {

// Adds to the shared fixture a scan that turns the whole binding table into a list of cells, so a
// test can show that a string filled one cell and left the others alone.
class BindingsTest : public ConfigTest {
protected:
    /* The cells that hold an action. */
    std::vector<std::pair<int, int>> BoundCells(const VrnDspConfigClass &c)
    {
        // A negative cell counts as unbound, so action 0 would still be listed. Cells come out by
        // row, then by column.
        std::vector<std::pair<int, int>> Cells;
        for (int k = 0; k < VRN_DSP_NUM_KEY_CODES; k++)
            for (int m = 0; m < VRN_DSP_NUM_BINDING_COLUMNS; m++)
                if (c.KeyMouseBinding[k][m] >= 0)
                    Cells.push_back({k, m});
        return Cells;
    }
};

// The row is the key code; the column is the window's offset plus the modifier bits Alt 1, Control
// 2, Shift 4 and T 8. "CS-a" for OpenGL gives 4 + 2 = 6, and "S-A" for VRN_DSP_BIND_TXT gives 0x20
// + 4 = 0x24 in row 'a', as letters are folded. F1 is row 138, so "F-12" is 138 + 11 = 149. A bad
// function key or mouse button still binds, to the default named in the log.
TEST_F(BindingsTest, EachStringFillsExactlyItsCell)
{
    struct Case {
        const char *Binding;
        int Window, Row, Column;
        const char *Message; /* Logged, or "". */
    } Cases[] = {
        {"CS-a", VRN_DSP_BIND_OPENGL, 'a', 6, ""},
        /* Modifiers stop at the first '-': only Control. */
        {"C-S-a", VRN_DSP_BIND_OPENGL, 'a', 2, ""},
        {"F-12", VRN_DSP_BIND_OPENGL, 149, 0, ""},
        {"F-1", VRN_DSP_BIND_TXT, 138, 0x20, ""},
        {"F-13", VRN_DSP_BIND_OPENGL, 138, 0, "Configuration: invalid function key \"F-13\"; Using F1 instead.\n"},
        {"F-0", VRN_DSP_BIND_OPENGL, 138, 0, "Configuration: invalid function key \"F-0\"; Using F1 instead.\n"},
        {"F-esc", VRN_DSP_BIND_OPENGL, 159, 0, ""},
        {"AF-Prnt", VRN_DSP_BIND_ANIMAN, 172, 0x81, ""},
        {"F-CpLk", VRN_DSP_BIND_OPENGL, 171, 0, ""},
        {"M-cm", VRN_DSP_BIND_OPENGL, 133, 0, ""},
        {"m-R", VRN_DSP_BIND_OPENGL, 129, 0, ""},
        {"M-DL", VRN_DSP_BIND_HIERARCHY, 137, 0x40, ""},
        {"TM-R", VRN_DSP_BIND_OPENGL, 129, 8, ""},
        {"AM-x", VRN_DSP_BIND_OPENGL, 135, 1,
         "Configuration: invalid mouse click in event \"AM-x\"; Using Left instead.\n"},
        {"M-DQ", VRN_DSP_BIND_OPENGL, 137, 0,
         "Configuration: invalid mouse double click event in \"M-DQ\"; Using DLeft instead.\n"},
        {"M-C", VRN_DSP_BIND_OPENGL, 136, 0,
         "Configuration: invalid mouse click event in \"M-C\"; Using CLeft instead.\n"},
        /* Without '-' the first character is the key: "CpLk" is c. */
        {"CpLk", VRN_DSP_BIND_OPENGL, 'c', 0, ""},
        {"d", VRN_DSP_BIND_HIERARCHY, 'd', 0x40, ""},
        {"S-A", VRN_DSP_BIND_TXT, 'a', 0x24, ""},
        {"X-b", VRN_DSP_BIND_OPENGL, 'b', 0, ""},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Binding);
        VrnDspConfigClass &Cfg = Build({});
        // Drops whatever Build itself logged, so the comparison below sees the parser's message
        // alone.
        Log.Text.clear();
        EXPECT_TRUE(VrnDspParseBindingString(&Cfg, c.Binding, c.Window, 177));
        std::vector<std::pair<int, int>> Expected = {{c.Row, c.Column}};
        EXPECT_EQ(BoundCells(Cfg), Expected);
        EXPECT_EQ(Log.Text, c.Message);
    }
}

// A missing or unknown key has no fallback: the parser returns false, logs an error and leaves the
// table empty. "C-" ends right after its separator, and the last key starts with a byte above 127,
// the first of a two-byte UTF-8 character.
TEST_F(BindingsTest, StringsWithoutAKeyTheTableHasBindNothing)
{
    struct Case {
        const char *Binding, *Message;
    } Cases[] = {
        {"", "Config's empty binding information detected.\n"},
        {"C-", "Configuration: invalid key in binding \"C-\"; it is not bound.\n"},
        {"A-\xc3\xa9", "Configuration: invalid key in binding \"A-\xc3\xa9\"; it is not bound.\n"},
    };
    for (const Case &c : Cases) {
        VrnDspConfigClass &Cfg = Build({});
        Log.Text.clear();
        EXPECT_FALSE(VrnDspParseBindingString(&Cfg, c.Binding, VRN_DSP_BIND_OPENGL, 5)) << c.Binding;
        EXPECT_TRUE(BoundCells(Cfg).empty()) << c.Binding;
        EXPECT_EQ(Log.Text, c.Message);
    }
    EXPECT_EQ(Log.Levels, std::vector<int>{VRN_DSP_LOG_ERR});
}

// Letters are stored in the lower-case row, so 'A' is found only when the last argument asks for
// folding. The second "S-a" lands in the same cell and replaces 101 with 102.
TEST_F(BindingsTest, LookUpsFoldCaseOnlyWhenAskedAndTheLaterBindingWins)
{
    VrnDspConfigClass &Cfg = Build({});
    ASSERT_TRUE(VrnDspParseBindingString(&Cfg, "S-a", VRN_DSP_BIND_OPENGL, 101));
    ASSERT_TRUE(VrnDspParseBindingString(&Cfg, "S-a", VRN_DSP_BIND_OPENGL, 102));
    EXPECT_EQ(Cfg.GetBoundAction('a', VRN_DSP_BIND_OPENGL, true, false, false, false, false), 102);
    EXPECT_EQ(Cfg.GetBoundAction('A', VRN_DSP_BIND_OPENGL, true, false, false, false, true), 102);
    EXPECT_LT(Cfg.GetBoundAction('A', VRN_DSP_BIND_OPENGL, true, false, false, false, false), 0);
    /* Another window or other modifiers are other cells. */
    EXPECT_LT(Cfg.GetBoundAction('a', VRN_DSP_BIND_TXT, true, false, false, false, true), 0);
    EXPECT_LT(Cfg.GetBoundAction('a', VRN_DSP_BIND_OPENGL, true, true, false, false, true), 0);
    /* Codes outside the table are unbound, never read. */
    EXPECT_LT(Cfg.GetBoundAction(-1, VRN_DSP_BIND_OPENGL, false, false, false, false, true), 0);
    // The key count is one past the last row, so this call and the one with -1 test both ends of
    // the range check.
    EXPECT_LT(Cfg.GetBoundAction(VRN_DSP_NUM_KEY_CODES, VRN_DSP_BIND_OPENGL, false, false, false, false, true), 0);
    // All four modifiers add up to 15, and 0x80 + 0x0F = 0x8F. Window value 7 below adds no
    // offset, which leaves Alt's 1.
    EXPECT_EQ(VrnDspConfigClass::ModifierIndex(VRN_DSP_BIND_ANIMAN, true, true, true, true), 0x8F);
    EXPECT_EQ(VrnDspConfigClass::ModifierIndex(VRN_DSP_BIND_HIERARCHY, false, true, false, false), 0x42);
    EXPECT_EQ(VrnDspConfigClass::ModifierIndex(7, false, false, true, false), 1);
}

// The window part of the column leaves no trace: 0x40 | 6 reads "SCa". Function and special keys
// are padded to four characters and mouse keys to two, while a letter stays at one.
TEST_F(BindingsTest, HelpLabelsNameModifiersThenTheKey)
{
    EXPECT_EQ(VrnDspBindingLabel('a', 0x40 | 6), "SCa");
    EXPECT_EQ(VrnDspBindingLabel(149, 1 | 8), "ATF12 ");
    EXPECT_EQ(VrnDspBindingLabel(159, 0), "Esc ");
    EXPECT_EQ(VrnDspBindingLabel(166, 0), "Rigt");
    EXPECT_EQ(VrnDspBindingLabel(137, 2), "CDL");
    EXPECT_EQ(VrnDspBindingLabel(129, 0), "R ");
    EXPECT_EQ(VrnDspBindingLabel(171, 0), "CpLk");
}

// Control, Alt and Shift each have a fixed place here, with '-' for one that is absent. "C--"
// splits at its first '-', so the second is the key; a lone "-" is a key too.
TEST(BindingMenuSuffix, NamesControlAltShiftThenTheKey)
{
    const struct {
        const char *Key, *Suffix;
    } Cases[] = {{"CS-a", " [C-S:a]"}, {"d", " [---:d]"},   {"F-12", " [---:F12]"}, {"af-3", " [-A-:F3]"},
                 {"-", " [---:-]"},    {"C--", " [C--:-]"}, {"M-DR", " [---:DR]"},  {"ACS-x", " [CAS:x]"}};
    for (const auto &c : Cases)
        EXPECT_EQ(VrnDspBindingMenuSuffix({c.Key, "HIERARCHY", "VRN_DSP_OBJECT_DELETE"}), c.Suffix) << c.Key;
}

TEST(WidgetNodes, KindsAndDefaults)
{
    EXPECT_STREQ(VrnDspWidgetTypeName(1), "Unknown");
    EXPECT_STREQ(VrnDspWidgetTypeName(2000), "Unknown");
    EXPECT_STREQ(VrnDspWidgetTypeName(-3), "Unknown");
    EXPECT_STREQ(VrnDspWidgetTypeName(1001), "Tab");
    EXPECT_STREQ(VrnDspWidgetTypeName(4), "Selection");

    // The 300 characters are cut to 254, so a longer name from a caller is shortened rather than
    // refused.
    auto *Root = VrnDspWidgetNodeInitNamed(new VrnDspWidgetNodeStruct, std::string(300, 'n').c_str());
    EXPECT_EQ(std::strlen(Root->Name), 254u);
    EXPECT_EQ(Root->ActionId, -1);
    EXPECT_EQ(Root->Type, VRN_DSP_WIDGET_UNDEFINED);
    EXPECT_EQ(Root->MinValue, -2147483647);
    EXPECT_EQ(Root->MaxValue, 2147483647);
    EXPECT_EQ(Root->RadioMajorDim, 'I');
    EXPECT_TRUE(Root->ShowText);
    /* White counts as no colour, also when the configuration gave it. */
    Root->Background.Read = 255;
    EXPECT_FALSE(VrnDspNodeColourIsSet(Root->Background));
    Root->Background.Rgb[1] = 254;
    EXPECT_TRUE(VrnDspNodeColourIsSet(Root->Background));
    /* A long row of siblings with children goes in one call. */
    VrnDspWidgetNodeStruct *Last = Root;
    // Makes 20000 siblings with one child each, 40001 nodes with the root. A release that recursed
    // along Next would nest 20000 calls deep.
    for (int i = 0; i < 20000; i++) {
        Last->Next = VrnDspWidgetNodeInit(new VrnDspWidgetNodeStruct);
        Last->Next->Child = VrnDspWidgetNodeInit(new VrnDspWidgetNodeStruct);
        Last = Last->Next;
    }
    VrnDspWidgetNodeFree(Root);
}

} // namespace
