/* The main window in a real toolkit application on the test X server.     */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <unistd.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/uiaction.h>

#include "FrameTestSupport.h"
#include "TarvexBuiltins.h"
#include "TarvexInterp.h"
#include "VrnDspFrame.h"
#include "VrnDspHexCodec.h"
#include "VrnDspInterpHooks.h"
#include "VrnDspSettingsRecords.h"
#include "VrnDspStatusBar.h"
#include "VrnMdlrCallBacks.h"
#include "VrnMdlr.h"

namespace {

/* The text colour at the start of the first occurrence of Part.          */
wxColour ColourOf(VrnDspFrameClass *F, int Page, const std::string &Part)
{
    VrnDspWxTextEditWindowClass *W = F->OutputWindow(Page);
    // The index found in the value doubles as the position for GetStyle. When Part does not occur,
    // or the control gives no style, the result is an invalid wxColour, which equals none of the
    // colours the tests expect, so a lost text fails the comparison.
    long Pos = W->GetValue().Find(wxString::FromUTF8(Part));
    wxTextAttr Attr;
    // Asking at Pos + 1 takes the style from inside Part and not from its border with the text
    // before it, which may have another colour. Part therefore needs at least two characters.
    if (Pos < 0 || !W->GetStyle(Pos + 1, Attr))
        return wxColour();
    return Attr.GetTextColour();
}

} // namespace

TEST(Frame, BuildsTheLayoutAndBecomesTheGlobalWindow)
{
    VrnDspStartupConfigStruct Cfg;
    Cfg.AppName = "Tarvex Test";
    {
        // The inner block ends this holder's life before the next one is built, so that the global
        // pointer can be seen to return to null and the two windows never exist together.
        FrameHolder H(Cfg);
        VrnDspFrameClass *F = H.F;
        EXPECT_EQ(VrnDspGlblFrame, F);
        EXPECT_TRUE(F->IsLive());
        EXPECT_FALSE(F->IsFrozen());
        EXPECT_EQ(F->GetTitle(), "Tarvex Test");
        // Only the name was set in Cfg, so this is the default size of the configuration.
        EXPECT_EQ(F->GetSize(), wxSize(1200, 950));
        for (const char *Pane : {"Opengl", "Explorer", "Input", "Output"})
            EXPECT_TRUE(F->OuterManager().GetPane(Pane).IsOk()) << Pane;
        EXPECT_TRUE(F->OuterManager().GetPane("Output").IsDocked());
        static const struct {
            int Page, Id;
            const char *Name;
        } Panes[] = {
            {VrnDspFrameClass::PAGE_GENERAL, 8000, "General Output"},
            {VrnDspFrameClass::PAGE_STATUS, 8500, "Status Output"},
            {VrnDspFrameClass::PAGE_INTERP, 9000, "Interpreter Output"},
        };
        for (const auto &P : Panes) {
            VrnDspWxTextEditWindowClass *W = F->OutputWindow(P.Page);
            // A fatal check, because the next lines dereference W.
            ASSERT_NE(W, nullptr);
            EXPECT_EQ(W->GetId(), P.Id);
            EXPECT_EQ(W->GetName(), P.Name);
            EXPECT_FALSE(W->IsEditable());
        }
        ASSERT_NE(F->StatusBar(), nullptr);
        EXPECT_EQ(F->StatusBar()->GetFieldsCount(), 4);
        EXPECT_EQ(F->StatusBar()->GetName(), "statusBar");
        // The help text numbers the fields from 1 while the code counts from 0: field 0, still
        // empty here, appears as 1. "".
        EXPECT_TRUE(F->StatusBar()->HelpText().StartsWith(
            "This bar provides some status information in several section:\n1. \"\" -\n"));
    }
    EXPECT_EQ(VrnDspGlblFrame, nullptr);

    // The same configuration is used again with one switch changed, so the absent Explorer pane
    // can only come from HierarchyActive.
    Cfg.HierarchyActive = false;
    FrameHolder H(Cfg);
    EXPECT_FALSE(H.F->OuterManager().GetPane("Explorer").IsOk());
}

TEST(Frame, LogTextsLandInTheirPanesInTheirColours)
{
    VrnDspStartupConfigStruct Cfg;
    FrameHolder H(Cfg);
    VrnDspFrameClass *F = H.F;
    TarvexLogInfoPrintf("info line\n");
    TarvexLogErrPrintf("error line %d\n", 2);
    TarvexLogInterpWarnPrintf("interp warning\n");
    // TarvexLogPutStr takes the level as a number. Level 5 goes to the interpreter pane in the
    // error colour, and level 9 reaches no pane, as the exact comparisons of the three panes show.
    TarvexLogPutStr("interp error\n", 5);
    TarvexLogPutStr("ignored level\n", 9);

    EXPECT_EQ(PaneText(F, 0), "info line\nerror line 2\n");
    EXPECT_EQ(PaneText(F, 2), "interp warning\ninterp error\n");
    EXPECT_EQ(ColourOf(F, 0, "info line"), wxColour(0, 80, 0));
    EXPECT_EQ(ColourOf(F, 0, "error line"), wxColour(192, 0, 0));
    EXPECT_EQ(ColourOf(F, 2, "interp warning"), wxColour(0, 0, 120));
    EXPECT_EQ(ColourOf(F, 2, "interp error"), wxColour(192, 0, 0));

    /* The status pane drops what its last line begins with. */
    TarvexLogPutStr("Ready", 6);
    TarvexLogPutStr("Ready", 6);
    // "Ready" begins with "Rea", so this text is dropped although it is not equal to the last
    // line.
    TarvexLogPutStr("Rea", 6);
    TarvexLogPutStr("Selected object \"a\".", 6);
    // Only the last line counts for a repeat. That is now the "Selected" line, so "Ready" is added
    // a second time: five calls leave three lines, each ended with a newline the callers did not
    // send.
    TarvexLogPutStr("Ready", 6);
    EXPECT_EQ(PaneText(F, 1), "Ready\nSelected object \"a\".\nReady\n");
    EXPECT_EQ(ColourOf(F, 1, "Selected"), wxColour(0, 0, 120));

    /* Another thread's text arrives through the event queue. */
    std::thread([] { TarvexLogInfoPrintf("from a worker\n"); }).join();
    // The join above guarantees that the worker has finished logging before the events are
    // processed; without the Pump its text would still be waiting.
    Pump();
    EXPECT_EQ(PaneText(F, 0), "info line\nerror line 2\nfrom a worker\n");
}

/* A long run of lines is read back whole and in its colours before the   */
/* program is idle again, and scrolled to its end once it is; a cleared    */
/* pane gets none of the lines that waited, and judges repeats afresh.     */
TEST(Frame, ABurstOfLogLinesIsWholeAtOnceAndShownToItsEndWhenIdle)
{
    VrnDspStartupConfigStruct Cfg = TestWindowConfig();
    // A low output pane cannot show 300 lines at once, so the end is visible later only if the
    // pane really scrolled.
    Cfg.OutputWinHeight = 250;
    FrameHolder H(Cfg);
    VrnDspFrameClass *F = H.F;
    F->Initialize();
    Pump();
    VrnDspWxTextEditWindowClass *W = F->OutputWindow(VrnDspFrameClass::PAGE_GENERAL);
    // Start-up may already have logged something, so the expected text begins with what the pane
    // holds now.
    std::string Expected = PaneText(F, 0);
    for (int i = 0; i < 300; i++) {
        std::string Line = "burst line " + std::to_string(i) + "\n";
        // Even lines are information and odd ones warnings, so the colour changes at every line
        // and a run written in a single colour would be noticed: 298 must be green and 299 blue.
        if (i % 2 == 0)
            TarvexLogInfoPrintf("%s", Line.c_str());
        else
            TarvexLogWarnPrintf("%s", Line.c_str());
        Expected += Line;
    }
    // No Pump stands between the loop and these reads. They must see the lines that are still
    // waiting, with text and colour both complete.
    EXPECT_EQ(PaneText(F, 0), Expected);
    EXPECT_EQ(ColourOf(F, 0, "burst line 298"), wxColour(0, 80, 0));
    EXPECT_EQ(ColourOf(F, 0, "burst line 299"), wxColour(0, 0, 120));
    Pump();
    EXPECT_TRUE(W->IsPositionVisible(W->GetLastPosition()));

    TarvexLogInfoPrintf("before the clearing\n");
    TarvexLogInfoPrintf("right after it\n");
    // The two lines above have not been through an idle phase yet. The Pump after the clearing
    // gives them the chance to turn up late, and the pane must stay empty all the same.
    W->Clear();
    Pump();
    EXPECT_EQ(PaneText(F, 0), "");

    TarvexLogPutStr("Ready", 6);
    F->OutputWindow(VrnDspFrameClass::PAGE_STATUS)->Clear();
    // If the pane still remembered the "Ready" from before the clearing, this one would be dropped
    // as a repeat and the pane would stay empty.
    TarvexLogPutStr("Ready", 6);
    EXPECT_EQ(PaneText(F, 1), "Ready\n");
}

TEST(Frame, StatusFieldsAndStatusPrint)
{
    VrnDspStartupConfigStruct Cfg;
    FrameHolder H(Cfg);
    VrnDspFrameClass *F = H.F;
    TarvexStatusPrintf(F, 0, "Vorn Warning: %s", "bad order");
    EXPECT_EQ(F->StatusBar()->GetStatusText(0), "Vorn Warning: bad order");
    EXPECT_EQ(PaneText(F, 1), "Vorn Warning: bad order\n");
    // A null text is accepted and adds no line to the status pane.
    TarvexStatusPrint(nullptr, F, 0);
    EXPECT_EQ(PaneText(F, 1), "Vorn Warning: bad order\n");

    F->ShowRenderInfo(1234, 60);
    EXPECT_EQ(F->StatusBar()->GetStatusText(2), "Rendered polygons: 1234, FPS: 60");
    EXPECT_TRUE(F->StatusBar()->HelpText().Contains("3. \"Rendered polygons: 1234, FPS: 60\" -\n"));

    /* Nothing is redrawn while frozen. */
    F->SetFrozen(true);
    // A redraw that does run rewrites field 2 with its own figures, as the zeros below show. The
    // old 1234 still standing there is thus the proof that this call drew nothing.
    F->RedrawAllWindows();
    EXPECT_EQ(F->StatusBar()->GetStatusText(2), "Rendered polygons: 1234, FPS: 60");
    F->SetFrozen(false);
    F->RedrawAllWindows();
    EXPECT_EQ(F->StatusBar()->GetStatusText(2), "Rendered polygons: 0, FPS: 0");
}

/* A plug-in's status texts and reported values, through the host table, */
/* reach the status bar's fields and the status pane.                      */
TEST(Frame, PluginStatusTextsAndReportsReachTheStatusBar)
{
    VrnDspStartupConfigStruct Cfg;
    FrameHolder H(Cfg);
    VrnDspFrameClass *F = H.F;
    // The table entries are called through casts, so index and signature must both match the host
    // table exactly; the compiler cannot check either.
    auto Status = reinterpret_cast<void (*)(VrnMdlrFuncInfoClass *, int, const char *)>(TarvexMdlrDllCallBacksTable[2]);
    auto Ctlpt = reinterpret_cast<void (*)(VrnMdlrFuncInfoClass *, const char *, int, const double *)>(
        TarvexMdlrDllCallBacksTable[8]);
    Status(nullptr, 1, "field one\tkept");
    EXPECT_EQ(F->StatusBar()->GetStatusText(1), "field one\tkept") << "no context: the text as given";
    const double P[3] = {0, 1, 2};
    // The reported text holds P[1] and P[2] with six decimals, while P[0] = 0 does not appear in
    // it. The report goes to field 0 and leaves field 1 alone.
    Ctlpt(nullptr, "P", 1102, P);
    EXPECT_EQ(F->StatusBar()->GetStatusText(0), "P [ 1.000000 2.000000].");
    EXPECT_NE(PaneText(F, VrnDspFrameClass::PAGE_STATUS).find("P [ 1.000000 2.000000]."), std::string::npos);
}

TEST(Frame, InitializeRestoresStoredSettingsOnceAndKeepsDefaultsOnBadTexts)
{
    VrnDspConfigPropsStruct Stored;
    // The record is filled with defaults first, because its raw bytes are encoded as a whole and
    // the fields not set below are stored too.
    VrnDspConfigPropsInit(&Stored);
    Stored.SlctObjKinds = 0xffff;
    Stored.SlctDistance = 0.5;
    char *Hex = VrnDspHexEncode(&Stored, sizeof(Stored));
    VrnDspStartupConfigStruct Cfg;
    Cfg.ConfigPanel = Hex;
    // The encoder returns an array made with new[], which the caller has to free.
    delete[] Hex;
    // Five digits are far too short for the record. The message expected below counts hex digits,
    // not bytes: 576 expected, 5 found.
    Cfg.GridShadowPanel = "00FF1";
    Cfg.AxesPanel = "0200000000000000000000000000F03F"; /* index 2, hidden */

    FrameHolder H(Cfg);
    VrnDspFrameClass *F = H.F;
    H.F->Initialize();
    EXPECT_TRUE(F->IsShown());
    // Stored kinds are masked when they are restored: of 0xffff only the bits of 0x4ba remain.
    EXPECT_EQ(F->ConfigProps()->SlctObjKinds, 0xffffu & 0x4ba);
    EXPECT_EQ(F->ConfigProps()->SlctDistance, 0.5);
    EXPECT_EQ(F->AxesProps()->AxesIndex, 2);
    EXPECT_EQ(F->AxesProps()->Visible, 0);

    VrnDspGridShadowPropsStruct Def;
    VrnDspGridShadowPropsInit(&Def);
    /* The views write the plane rectangles they drew back into the record. */
    std::memcpy(Def.PlaneRect, F->GridShadowProps()->PlaneRect, sizeof(Def.PlaneRect));
    // The refused text must leave the defaults untouched in every byte, so the whole record is
    // compared, apart from the rectangles copied over just before.
    EXPECT_EQ(std::memcmp(F->GridShadowProps(), &Def, sizeof(Def)), 0);
    std::string Msg = "Inconsistent decoded configuration data (Grid & Shadow) ignored. 576 expected, found 5\n";
    auto Count = [&]() {
        std::string Text = PaneText(F, 0);
        int n = 0;
        for (std::size_t At = Text.find(Msg); At != std::string::npos; At = Text.find(Msg, At + 1))
            n++;
        return n;
    };
    EXPECT_EQ(Count(), 1) << PaneText(F, 0);

    /* A second Initialize finds the texts used up. */
    F->ConfigProps()->SlctDistance = 0.25;
    // 0.25 differs from the stored 0.5, so reading the text again would overwrite it, and the bad
    // grid text would be reported a second time.
    F->Initialize();
    EXPECT_EQ(F->ConfigProps()->SlctDistance, 0.25);
    EXPECT_EQ(Count(), 1) << PaneText(F, 0);
}

TEST(Frame, ScreenshotShowsThePanesAndTheStatusBar)
{
    VrnDspStartupConfigStruct Cfg;
    Cfg.AppWidth = 900;
    Cfg.AppHeight = 700;
    Cfg.OutputWinHeight = 250;
    FrameHolder H(Cfg);
    VrnDspFrameClass *F = H.F;
    F->Initialize();
    for (int i = 0; i < 12; i++)
        TarvexLogErrPrintf("ERROR ERROR ERROR ERROR ERROR ERROR %d\n", i);
    TarvexStatusPrint("Ready", F, 0);
    F->Raise();
    // The window has to be on top and painted before the screen is captured, since the picture
    // shows whatever is visible at that moment.
    Pump();

    // The process number keeps test runs going on at the same time from overwriting each other's
    // picture.
    std::string Png = "/tmp/tarvex_frame_shot_" + std::to_string(getpid()) + ".png";
    std::string Cmd = "import -window root " + Png;
    ASSERT_EQ(std::system(Cmd.c_str()), 0);
    wxImage Shot(Png, wxBITMAP_TYPE_PNG);
    // The image is already loaded into memory, so the file can go before the checks. Setting
    // TARVEX_KEEP_SHOT leaves it on disk for a look at a failure.
    if (std::getenv("TARVEX_KEEP_SHOT") == nullptr)
        std::remove(Png.c_str());
    ASSERT_TRUE(Shot.IsOk());

    /* The desktop: a corner the 900 x 700 window does not cover. */
    wxSize Screen = Shot.GetSize();
    // On a narrower screen the sampled corner could lie under the 900 pixel wide window, and its
    // colour would no longer stand for the desktop.
    ASSERT_GT(Screen.GetWidth(), 1000);
    unsigned char DR = Shot.GetRed(Screen.GetWidth() - 5, Screen.GetHeight() - 5),
                  DG = Shot.GetGreen(Screen.GetWidth() - 5, Screen.GetHeight() - 5),
                  DB = Shot.GetBlue(Screen.GetWidth() - 5, Screen.GetHeight() - 5);

    auto Count = [&](const wxRect &R, auto Pred) {
        int N = 0;
        // GetBottom and GetRight are the last row and column inside the rectangle, hence <=. The
        // limits to the picture keep parts outside the screen from being read.
        for (int y = std::max(R.GetTop(), 0); y <= R.GetBottom() && y < Screen.GetHeight(); y++)
            for (int x = std::max(R.GetLeft(), 0); x <= R.GetRight() && x < Screen.GetWidth(); x++)
                N += Pred(Shot.GetRed(x, y), Shot.GetGreen(x, y), Shot.GetBlue(x, y)) ? 1 : 0;
        return N;
    };
    auto NotDesktop = [&](int R, int G, int B) { return R != DR || G != DG || B != DB; };

    // The picture is of the whole root window, so screen coordinates can be used as pixel
    // positions directly.
    wxRect Pane = F->OutputWindow(0)->GetScreenRect();
    ASSERT_GT(Pane.GetWidth(), 100);
    ASSERT_GT(Pane.GetHeight(), 50);
    // Nine tenths allow for some pixels that happen to have the desktop's colour: an 800 x 200
    // pane needs more than 144000 of its 160000.
    EXPECT_GT(Count(Pane, NotDesktop), Pane.GetWidth() * Pane.GetHeight() * 9 / 10);
    /* The error lines are drawn in the error colour. */
    int Red = Count(Pane, [](int R, int G, int B) { return R > 150 && G < 80 && B < 80; });
    EXPECT_GT(Red, 200);

    wxRect Bar = F->StatusBar()->GetScreenRect();
    ASSERT_GT(Bar.GetHeight(), 5);
    EXPECT_GT(Count(Bar, NotDesktop), Bar.GetWidth() * Bar.GetHeight() * 9 / 10);
    /* Field 0 shows its text: dark pixels on the bar's light background. */
    wxRect Field;
    F->StatusBar()->GetFieldRect(0, Field);
    // GetFieldRect answers relative to the bar, so the bar's screen position is added before
    // counting in the picture.
    Field.Offset(Bar.GetPosition());
    EXPECT_GT(Count(Field, [](int R, int G, int B) { return R + G + B < 200; }), 10);
}
