/* The colour map's value-to-colour rule, and the dialog without its        */
/* picture: nothing to sample, only Ok and Cancel.                          */
#include <gtest/gtest.h>

#include <cmath>

#include <wx/button.h>

#include "TarvexTestGui.h"
#include "VrnDspConfig.h"
#include "VrnDspWxDlgMapColor.h"

using namespace tarvex_gui;

namespace {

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
    const VrnDspColorMapStruct Empty;
    const char *Refused = "Value is wrong, expected between 0 and 1.\n";
    const char *NoColors = "Color Map is empty. Please select colors first.\n";
    struct Case {
        const VrnDspColorMapStruct *Map;
        double X;
        int R, G, B; /* -1: refused */
        const char *Message;
    } Cases[] = {
        {&Two, 0.0, 10, 100, 201, nullptr},    {&Two, 1.0, 20, 0, 0, nullptr},
        {&Two, 0.5, 15, 50, 100, nullptr}, /* the means, truncated */
        {&Two, 1.000005, 20, 0, 0, nullptr}, /* just above 1: the last colour */
        {&Three, 0.75, 150, 175, 75, nullptr}, /* between the second and the third */
        {&One, 0.3, 7, 8, 9, nullptr},         {&Two, 1.0001, -1, 0, 0, Refused},
        {&Two, -0.0001, -1, 0, 0, Refused},    {&Two, std::nan(""), -1, 0, 0, Refused},
        {&Empty, 0.5, -1, 0, 0, NoColors},
    };
    for (const Case &c : Cases) {
        LogRecorder Log;
        const VrnDspColorEntryStruct *Got = VrnDspWxDlgMapColorClass::GetRGBFromFloat(c.Map, c.X);
        if (c.R < 0) {
            EXPECT_EQ(Got, nullptr) << c.X;
            EXPECT_EQ(Log.All(), c.Message) << c.X;
            continue;
        }
        ASSERT_NE(Got, nullptr) << c.X;
        EXPECT_EQ((int)Got->Red, c.R) << c.X;
        EXPECT_EQ((int)Got->Green, c.G) << c.X;
        EXPECT_EQ((int)Got->Blue, c.B) << c.X;
        EXPECT_EQ(Log.All(), "") << c.X;
    }
}

TEST(MapColor, WithoutItsPictureTheDialogOnlyCloses)
{
    std::string Was = VrnDspGlblSettings.Main.AppAuxiliaryDir;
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
    EXPECT_EQ(Map.Colors.size(), 1u);
    VrnDspGlblSettings.Main.AppAuxiliaryDir = Was;
}
