/* The settings records reached from outside the panels, the mouse factors */
/* handed on to the views, and the window's own font, in real frames.      */
#include <gtest/gtest.h>

#include <string>

#include <wx/settings.h>

#include "FrameTestSupport.h"
#include "GrOglWindow.h"
#include "VrnDspStatusBar.h"

namespace {

// Builds start-up configurations, opens real frames from them and checks what settings do once
// they arrive through the frame's own calls. The mouse test compares the frame's record with the
// copy held by each view, since the two differ after a refused value. The record test swaps whole
// structures in and uses a status field to tell whether a redraw followed. The font test opens one
// frame per configuration and reads its message log without calling Initialize.
VrnDspStartupConfigStruct WithViews(int Code)
{
    VrnDspStartupConfigStruct Cfg;
    Cfg.AppWidth = 1000;
    Cfg.AppHeight = 800;
    Cfg.OglSetup = Code;
    return Cfg;
}

} // namespace

TEST(Settings, MouseFactorsReachEveryViewOnlyWhenPositive)
{
    FrameHolder H(WithViews(4));
    VrnDspFrameClass *F = H.F;
    F->Initialize();
    Pump();
    ASSERT_EQ(F->NumOglWindows(), 4);

    using Setter = int (VrnDspFrameClass::*)(double);
    // Member pointers let one loop drive all three factors: Rec finds the factor in the frame's
    // record, View the same factor in a view, and Zero is the refusal text, which also labels
    // failures.
    static const struct {
        Setter Set;
        double VrnDspMouseSensePropsStruct::*Rec;
        double gr::OglWindow::*View;
        const char *Zero;
    } Cases[] = {
        {&VrnDspFrameClass::SetMouseSensitivity, &VrnDspMouseSensePropsStruct::Sensitivity,
         &gr::OglWindow::MouseSensitivity, "Error! mouse sensitivity factor is zero.\n"},
        {&VrnDspFrameClass::SetMouseWheelSensitivity, &VrnDspMouseSensePropsStruct::WheelSensitivity,
         &gr::OglWindow::MouseWheelSensitivity, "Error! mouse wheel sensitivity factor is zero.\n"},
        {&VrnDspFrameClass::SetMouseAltSensitivity, &VrnDspMouseSensePropsStruct::AltSensitivity,
         &gr::OglWindow::MouseAltSensitivity, "Error! mouse high sensitivity factor is zero.\n"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Zero);
        EXPECT_EQ((F->*C.Set)(2.5), 4);
        EXPECT_EQ(F->MouseSenseProps()->*C.Rec, 2.5);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(F->OglWindow(i)->*C.View, 2.5) << i;
        /* Zero and below are kept in the record, refused by every view.   */
        for (double Bad : {0.0, -1.0}) {
            // The pane keeps its earlier text, so refusals are counted as a difference. Each of
            // the four views adds one message, and -1.0 gets the same "is zero" wording as 0.0, so
            // the count rises by 4 for each bad value.
            int Before = Occurrences(PaneText(F, 0), C.Zero);
            EXPECT_EQ((F->*C.Set)(Bad), 4);
            EXPECT_EQ(F->MouseSenseProps()->*C.Rec, Bad);
            EXPECT_EQ(Occurrences(PaneText(F, 0), C.Zero), Before + 4);
            for (int i = 0; i < 4; i++)
                EXPECT_EQ(F->OglWindow(i)->*C.View, 2.5) << i;
        }
    }
    /* Each setter touches only its own factor.                            */
    F->SetMouseSensitivity(7.0);
    EXPECT_EQ(F->OglWindow(0)->MouseWheelSensitivity, 2.5);
    EXPECT_EQ(F->OglWindow(0)->MouseAltSensitivity, 2.5);
}

TEST(Settings, RecordsGivenFromOutsideReplaceTheLiveOnesAndRefreshByKind)
{
    FrameHolder H(WithViews(1));
    VrnDspFrameClass *F = H.F;
    F->Initialize();
    Pump();
    ASSERT_EQ(F->NumOglWindows(), 1);
    /* The redraw writes its figures into status field 2.                  */
    auto Redrawn = [&](auto Apply) {
        // The dash wipes out the figures of an earlier redraw; without it a stale "Rendered
        // polygons: " would pass for a new one. Nothing pumps events here between Apply and the
        // read, so the redraw has to happen inside the call.
        F->StatusBar()->SetStatusText("-", 2);
        Apply();
        return F->StatusBar()->GetStatusText(2).StartsWith("Rendered polygons: ");
    };

    VrnDspConfigPropsStruct Config = *F->ConfigProps();
    Config.SlctDistance += 3;
    EXPECT_TRUE(Redrawn([&] { EXPECT_EQ(F->ConfigProps(&Config), F->ConfigProps()); }));
    EXPECT_EQ(F->ConfigProps()->SlctDistance, Config.SlctDistance);

    VrnDspGridShadowPropsStruct Grid = *F->GridShadowProps();
    Grid.TransStep = 0.375;
    EXPECT_TRUE(Redrawn([&] { F->GridShadowProps(&Grid); }));
    EXPECT_EQ(F->GridShadowProps()->TransStep, 0.375);

    VrnDspAxesPropsStruct Axes = *F->AxesProps();
    Axes.Scale = 4.0;
    EXPECT_TRUE(Redrawn([&] { F->AxesProps(&Axes); }));
    EXPECT_EQ(F->AxesProps()->Scale, 4.0);

    VrnDspMouseSensePropsStruct Mouse = *F->MouseSenseProps();
    Mouse.WheelSensitivity = 0.25;
    EXPECT_FALSE(Redrawn([&] { F->MouseSenseProps(&Mouse); }));
    EXPECT_EQ(F->MouseSenseProps()->WheelSensitivity, 0.25);

    /* Reading without a record changes nothing and draws nothing.         */
    EXPECT_FALSE(Redrawn([&] {
        F->ConfigProps();
        F->GridShadowProps();
        F->AxesProps();
    }));
    EXPECT_EQ(F->AxesProps()->Scale, 4.0);

    /* A frozen window keeps the record but draws nothing.                 */
    F->SetFrozen(true);
    // Config still carries the first +3, so one more makes it differ from the live record;
    // otherwise the last check would pass even if the frozen window had dropped it.
    Config.SlctDistance += 1;
    EXPECT_FALSE(Redrawn([&] { F->ConfigProps(&Config); }));
    F->SetFrozen(false);
    EXPECT_EQ(F->ConfigProps()->SlctDistance, Config.SlctDistance);
}

TEST(Settings, TheWindowKeepsAFontOnlyWhenTheConfigurationAsksForOne)
{
    const std::string Line = "Using user selected font \"";
    int SystemSize = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize();
    static const struct {
        const char *Name;
        int Size;
        bool Own;
    } Cases[] = {
        {"", 0, false}, {"", -3, false},   {"", 0 /* the system size, set below */, false},
        {"", 17, true}, {"Sans", 0, true},
    };
    for (size_t c = 0; c < sizeof Cases / sizeof Cases[0]; c++) {
        SCOPED_TRACE(c);
        VrnDspStartupConfigStruct Cfg;
        Cfg.GUIFontName = Cases[c].Name;
        // The third row's size is known only at run time, so it is filled in by index; a row
        // inserted above it must move this 2 as well.
        Cfg.GUIFontPointSize = c == 2 ? SystemSize : Cases[c].Size;
        FrameHolder H(Cfg);
        std::string Log = PaneText(H.F, 0);
        EXPECT_EQ(Occurrences(Log, Line), Cases[c].Own ? 1 : 0);
        if (Cases[c].Size == 17) {
            EXPECT_EQ(H.F->GetFont().GetPointSize(), 17);
            EXPECT_NE(Log.find("\", size 17\n"), std::string::npos);
        }
        if (*Cases[c].Name != 0) {
            // A name with size 0 still gives an own font, which takes the system size.
            EXPECT_NE(Log.find(Line + "Sans\", size " + std::to_string(SystemSize) + "\n"), std::string::npos);
        }
    }
}
