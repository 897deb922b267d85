/* The colour map's value-to-colour rule, and the dialog without its        */
/* picture: nothing to sample, only Ok and Cancel.                          */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/spinctrl.h>

#include "TarvexTestGui.h"
#include "VrnDspConfig.h"
#include "VrnDspWxDlgMapColor.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

using namespace tarvex_gui;

namespace {

// Every entry is appended with the same 0.0, so the positions the tests expect, such as 0.5 for
// the middle one of three colours, follow from the order of the list alone.
VrnDspColorMapStruct MapOf(std::initializer_list<VrnDspColorEntryStruct> Colors)
{
    VrnDspColorMapStruct M;
    for (const VrnDspColorEntryStruct &c : Colors)
        M.Append(0.0, c);
    return M;
}

} // namespace

TEST(MapColor, ValuesBlendTheNeighbouringColoursAndOutsideValuesAreRefused)
{
    const VrnDspColorMapStruct Two = MapOf({{10, 100, 201, 0, 1}, {20, 0, 0, 0, 1}});
    const VrnDspColorMapStruct Three = MapOf({{0, 0, 0, 0, 1}, {100, 100, 100, 0, 1}, {200, 250, 50, 0, 1}});
    const VrnDspColorMapStruct One = MapOf({{7, 8, 9, 0, 1}});
    const VrnDspColorMapStruct Ramp = MapOf({{0, 0, 0, 0, 1}, {255, 100, 10, 0, 1}});
    const VrnDspColorMapStruct Empty;
    const char *Refused = "Value is wrong, expected between 0 and 1.\n";
    const char *NoColors = "Color Map is empty. Please select colors first.\n";
    // Each row is one lookup. With three colours 0.75 lies halfway from the second to the third:
    // red (100 + 200) / 2 = 150, green (100 + 250) / 2 = 175, blue (100 + 50) / 2 = 75. The rows
    // 1.000005 and 1.0001 bracket the slack allowed above 1. NaN has its own row because it
    // compares false with both bounds, so a plain "below 0 or above 1" test would let it pass.
    struct Case {
        const VrnDspColorMapStruct *Map;
        double X;
        int R, G, B; /* -1: refused */
        // Null for the accepted rows; it is read only when R is negative.
        const char *Message;
    } Cases[] = {
        {&Two, 0.0, 10, 100, 201, nullptr},
        {&Two, 1.0, 20, 0, 0, nullptr},
        {&Two, 0.5, 15, 50, 100, nullptr}, /* the means, truncated */
        {&Two, 1.000005, 20, 0, 0, nullptr}, /* just above 1: the last colour */
        {&Three, 0.75, 150, 175, 75, nullptr}, /* between the second and the third */
        {&One, 0.3, 7, 8, 9, nullptr},
        {&Two, 1.0001, -1, 0, 0, Refused},
        {&Two, -0.0001, -1, 0, 0, Refused},
        {&Two, std::nan(""), -1, 0, 0, Refused},
        {&Empty, 0.5, -1, 0, 0, NoColors},
        /* Black to (255, 100, 10): halves truncated, the ends exact.       */
        {&Ramp, 0.5, 127, 50, 5, nullptr},
        {&Ramp, 1.000005, 255, 100, 10, nullptr},
        {&Ramp, 0.0, 0, 0, 0, nullptr},
        {&Ramp, 1.0001, -1, 0, 0, Refused},
        {&Ramp, -0.0001, -1, 0, 0, Refused},
    };
    for (const Case &c : Cases) {
        // A recorder per case keeps the messages of one lookup out of the next one's comparison.
        LogRecorder Log;
        const VrnDspColorEntryStruct *Got = VrnDspWxDlgMapColorClass::GetRGBFromFloat(c.Map, c.X);
        // A refusal is a null result together with the exact message. The loop must go on to the
        // next case here, since there is no colour to read below.
        if (c.R < 0) {
            EXPECT_EQ(Got, nullptr) << c.X;
            EXPECT_EQ(Log.All(), c.Message) << c.X;
            continue;
        }
        ASSERT_NE(Got, nullptr) << c.X;
        EXPECT_EQ((int)Got->Red, c.R) << c.X;
        EXPECT_EQ((int)Got->Green, c.G) << c.X;
        EXPECT_EQ((int)Got->Blue, c.B) << c.X;
        // An accepted value is silent, also the one slightly above 1.
        EXPECT_EQ(Log.All(), "") << c.X;
    }
}

// Each sampled colour carries its own 1-based position as its red value, so the colours left after
// thinning tell which positions survived. With 10 colours and every 4th dropped, positions 4 and 8
// go and eight stay.
TEST(MapColor, ThinningDropsEveryNthSampledColourButTheFirst)
{
    const struct {
        int Sampled, Every;
        std::vector<int> Kept; /* 1-based positions of the sampled colours */
    } Cases[] = {
        {10, 4, {1, 2, 3, 5, 6, 7, 9, 10}},
        {6, 2, {1, 3, 5}},
        {3, 4, {1, 2, 3}}, /* fewer than Every: all stay */
        {4, 4, {1, 2, 3}},
    };
    for (const auto &C : Cases) {
        VrnDspColorMapStruct Map;
        for (int p = 1; p <= C.Sampled; p++)
            Map.Append(0.0, VrnDspColorEntryStruct{static_cast<unsigned char>(p), 0, 0, 0, 1});
        // Thinning rewrites Colors and Values in place and leaves Sampled alone.
        VrnDspThinColorMap(&Map, C.Every);
        std::vector<int> Got;
        for (const VrnDspColorEntryStruct &c : Map.Colors)
            Got.push_back(c.Red);
        EXPECT_EQ(Got, C.Kept) << C.Sampled << " every " << C.Every;
        EXPECT_EQ(Map.Sampled.size(), static_cast<size_t>(C.Sampled)) << "the stroke stays whole";
        // Values runs parallel to Colors, so an entry has to leave both lists together.
        EXPECT_EQ(Map.Values.size(), Map.Colors.size());
        /* Unchecked: all the sampled colours again.                       */
        VrnDspThinColorMap(&Map, 0);
        // Colors has already lost entries by now, so the full count can only come back from
        // Sampled.
        EXPECT_EQ(Map.Colors.size(), static_cast<size_t>(C.Sampled));
    }
}

TEST(MapColor, ABarOfNQuadsCoversTheUnitSquareShadedAlongTheMap)
{
    const VrnDspColorMapStruct Ramp = MapOf({{0, 0, 0, 0, 1}, {255, 100, 10, 0, 1}});
    // Three quads cut the ramp at x = 1/3 and 2/3, which tests blended colours as well as the two
    // ends.
    IPObjectStruct *Bar = VrnDspWxDlgMapColorClass::GetColorBarAsPolys(&Ramp, 3);
    ASSERT_NE(Bar, nullptr);
    // U.Pl may be followed only once the object is known to hold polygons.
    ASSERT_TRUE(IP_IS_POLY_OBJ(Bar));
    /* The last quad comes first. Each vertex has the map's colour at its  */
    /* x: channel c at x is trunc(c x).                                     */
    int k = 3;
    double Area = 0;
    for (IPPolygonStruct *Pl = Bar->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        // Counts down with the list: the first polygon is k = 2, from 2/3 to 1, and the last is k
        // = 0, from 0 to 1/3.
        k--;
        // The starting bounds lie outside the unit square on the wrong sides, so the first vertex
        // replaces both.
        double Lo[3] = {9, 9, 9}, Hi[3] = {-9, -9, -9};
        int n = 0;
        for (IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext, n++) {
            for (int i = 0; i < 3; i++) {
                Lo[i] = std::min(Lo[i], V->Coord[i]);
                Hi[i] = std::max(Hi[i], V->Coord[i]);
            }
            int r = -1, g = -1, b = -1;
            ASSERT_TRUE(AttrIDGetRGBColor(V->Attr, &r, &g, &b)) << k;
            // An x that rounding puts just above 1 counts as 1, the end of the map.
            const double x = std::min(V->Coord[0], 1.0);
            // At x = 1/3 the ramp gives red 85, green 33 (from 33.3) and blue 3 (from 3.3).
            EXPECT_EQ(r, static_cast<int>(255 * x)) << k << " at " << x;
            EXPECT_EQ(g, static_cast<int>(100 * x)) << k << " at " << x;
            EXPECT_EQ(b, static_cast<int>(10 * x)) << k << " at " << x;
        }
        EXPECT_EQ(n, 4) << k;
        // Thirds have no exact binary form, so x gets a tolerance, while y and z must be exactly 0
        // or 1.
        EXPECT_NEAR(Lo[0], k / 3.0, 1e-12) << k;
        EXPECT_NEAR(Hi[0], (k + 1) / 3.0, 1e-12) << k;
        EXPECT_EQ(Lo[1], 0) << k;
        EXPECT_EQ(Hi[1], 1) << k;
        EXPECT_EQ(Lo[2], 0) << k;
        EXPECT_EQ(Hi[2], 0) << k;
        Area += (Hi[0] - Lo[0]) * (Hi[1] - Lo[1]);
    }
    // Reaches 0 only if the list held exactly three polygons.
    EXPECT_EQ(k, 0) << "three quads";
    EXPECT_NEAR(Area, 1, 1e-12);
    IPFreeObject(Bar);

    // Zero quads still give an object, with an empty polygon list, which the caller frees like any
    // other. Null is the answer for a map without colours.
    IPObjectStruct *None = VrnDspWxDlgMapColorClass::GetColorBarAsPolys(&Ramp, 0);
    ASSERT_NE(None, nullptr);
    EXPECT_EQ(None->U.Pl, nullptr);
    IPFreeObject(None);
    LogRecorder Log;
    const VrnDspColorMapStruct Empty;
    EXPECT_EQ(VrnDspWxDlgMapColorClass::GetColorBarAsPolys(&Empty, 3), nullptr);
    EXPECT_EQ(Log.All(), "Color Map is empty. Please select colors first.\n");
}

/* The dialog on the shipped picture: checking "Skip every:" thins the    */
/* stroke as the bar is drawn, unchecking gives all its colours back.       */
TEST(MapColor, CheckingSkipEveryThinsTheStrokeAndUncheckingBringsItBack)
{
    std::string Was = VrnDspGlblSettings.Main.AppAuxiliaryDir;
    // Set before the dialog is built, because its picture is already expected right after
    // construction.
    VrnDspGlblSettings.Main.AppAuxiliaryDir = std::string(TARVEX_BIN_DIR) + "/TarvexData/Auxiliary";
    /* The program registers the image readers at start; this test does.   */
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    VrnDspColorMapStruct Map;
    // Reds run from 20 to 200, which fits an unsigned char; Reds() divides by 20 to get the
    // positions 1 to 10 back.
    for (int p = 1; p <= 10; p++)
        Map.Append(0.0, VrnDspColorEntryStruct{static_cast<unsigned char>(20 * p), 0, 0, 0, 1});
    auto Reds = [&Map] {
        std::vector<int> R;
        for (const VrnDspColorEntryStruct &c : Map.Colors)
            R.push_back(c.Red / 20);
        return R;
    };
    {
        // The dialog works on Map itself through the pointer, so the test can watch the thinning
        // from outside. The inner block destroys the dialog before Map goes.
        VrnDspWxDlgMapColorClass Dlg(nullptr, &Map);
        ASSERT_FALSE(Dlg.PictureRect().IsEmpty()) << "the shipped color.png";
        // The controls are found by id, 1 for the check box and 0 for the spin; the cast gives
        // null if the id belongs to another kind of control.
        auto *Box = dynamic_cast<wxCheckBox *>(Dlg.FindWindow(1));
        auto *Spin = dynamic_cast<wxSpinCtrl *>(Dlg.FindWindow(0));
        ASSERT_NE(Box, nullptr);
        ASSERT_NE(Spin, nullptr);
        EXPECT_FALSE(Spin->IsEnabled());
        EXPECT_EQ(Spin->GetValue(), 4);
        Dlg.Show();
        // SetValue on a wxCheckBox sends no event, so the handler would not run. The event is
        // therefore built and processed by hand, with the new state in its int.
        auto Check = [&](bool On) {
            Box->SetValue(On);
            wxCommandEvent E(wxEVT_CHECKBOX, 1);
            E.SetEventObject(Box);
            E.SetInt(On);
            Box->GetEventHandler()->ProcessEvent(E);
            // Waits while the map still has its old size, 10 before thinning and 8 before
            // restoring. The colours change as the bar is painted, so each round forces a repaint.
            // After 20 rounds the loop gives up and the expectations that follow report the
            // failure.
            for (int i = 0; i < 20 && Map.Colors.size() == (On ? 10u : 8u); i++) {
                Dlg.Refresh();
                Dlg.Update();
                Pump(5, 5);
            }
        };
        Check(true);
        EXPECT_TRUE(Spin->IsEnabled());
        EXPECT_EQ(Reds(), (std::vector<int>{1, 2, 3, 5, 6, 7, 9, 10}));
        Check(false);
        EXPECT_EQ(Reds().size(), 10u);
        EXPECT_EQ(Map.Sampled.size(), 10u);
    }
    VrnDspGlblSettings.Main.AppAuxiliaryDir = Was;
}

TEST(MapColor, WithoutItsPictureTheDialogOnlyCloses)
{
    std::string Was = VrnDspGlblSettings.Main.AppAuxiliaryDir;
    // No picture can be loaded from this folder, which leads the dialog into its form without a
    // picture.
    VrnDspGlblSettings.Main.AppAuxiliaryDir = "/nonexistent/Auxiliary";
    VrnDspColorMapStruct Map = MapOf({{1, 2, 3, 0, 1}});
    {
        VrnDspWxDlgMapColorClass Dlg(nullptr, &Map);
        EXPECT_EQ(Dlg.GetTitle(), "Color");
        EXPECT_TRUE(Dlg.PictureRect().IsEmpty());
        EXPECT_NE(Child<wxButton>(&Dlg, "Ok"), nullptr);
        EXPECT_NE(Child<wxButton>(&Dlg, "Cancel"), nullptr);
        /* A non-interactive run answers Cancel and the map is as it was.    */
        EXPECT_EQ(Dlg.ShowModal(), wxID_CANCEL);
    }
    // Checked once the dialog is destroyed, so closing and destruction together must leave the
    // single colour in place.
    EXPECT_EQ(Map.Colors.size(), 1u);
    VrnDspGlblSettings.Main.AppAuxiliaryDir = Was;
}
