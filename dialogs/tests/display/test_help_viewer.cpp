/* The help viewer on the real web view: a page written with the builders */
/* and shown, its scripts never run, the find bar counting and stepping    */
/* through matches from typed text and Enter, Ctrl+F back to the find    */
/* field, and links clicked for real:                                      */
/* http and https go to the browser, "javascript:" and "file:" open        */
/* nothing, and the page stays. OK destroys the viewer.                     */
#include <gtest/gtest.h>

#include <memory>

#include <wx/button.h>

#include "TarvexTestGui.h"
#include "VrnDspHtmlPage.h"
#include "VrnDspWxDlgBindInfo.h"

using namespace tarvex_gui;

namespace {

class HelpViewer : public testing::Test {
protected:
    LogRecorder Log;
    Interactive Hand;
    std::vector<wxString> Launched;
    VrnDspBrowserLauncherType OldLauncher = VrnDspSetBrowserLauncher([this](const wxString &Url) {
        Launched.push_back(Url);
        return true;
    });
    ~HelpViewer() override { VrnDspSetBrowserLauncher(OldLauncher); }

    /* A viewer showing Body, loaded; NULL (test failed) when it is not.    */
    VrnDspWxDlgBindInfoClass *Show(const std::string &Body)
    {
        auto *Viewer = new VrnDspWxDlgBindInfoClass("Help", 600, 500);
        Viewer->Move(20, 20);
        VrnDspRGBAStruct White, Black;
        Black.R = Black.G = Black.B = 0;
        VrnDspHtmlBegin(Viewer->Html, White, Black);
        Viewer->Html += "<TITLE>Page</TITLE>" + Body + "</BODY></HTML>";
        /* The handler stays bound while the viewer lives, so that the flag */
        /* it sets must too: a later load would write into this frame.      */
        auto Loaded = std::make_shared<bool>(false);
        if (Viewer->WebView != nullptr)
            Viewer->WebView->Bind(wxEVT_WEBVIEW_LOADED, [Loaded](wxWebViewEvent &Event) {
                *Loaded = true;
                Event.Skip();
            });
        EXPECT_TRUE(VrnDspWxDlgBindInfoClass::ShowTempPage(Viewer)) << Log.All();
        Viewer->Show();
        EXPECT_TRUE(PumpUntil([&] { return *Loaded; }, 60000));
        Pump(50);
        return Viewer;
    }
    std::string LastStatus() const
    {
        for (auto L = Log.Lines.rbegin(); L != Log.Lines.rend(); ++L)
            if (L->Level == VRN_DSP_LOG_STATUS)
                return L->Text;
        return "";
    }
};

} // namespace

TEST_F(HelpViewer, FindCountsThenStepsThroughTheMatchesAndWraps)
{
    VrnDspWxDlgBindInfoClass *Viewer = Show("<P>gear one</P><P>gear two</P><P>gear three</P>");
    ASSERT_NE(Viewer, nullptr);
    EXPECT_EQ(Viewer->GetName(), "dialog");
    EXPECT_TRUE(Viewer->WrapItem->IsChecked());
    EXPECT_TRUE(Viewer->HighlightItem->IsChecked());
    EXPECT_FALSE(Viewer->MatchCaseItem->IsChecked());
    std::vector<std::string> Statuses;
    wxColour Marked;
    Script S;
    S.Do([&] { Click(Viewer->FindCtrl); }).Wait().Do([] { Type("gear"); });
    S.WaitFor([&] { return Viewer->FindCtrl->GetValue() == "gear"; }).Wait(300).Do([&] {
        Statuses.push_back(LastStatus());
    });
    for (int i = 0; i < 3; i++)
        S.Do([] { Key(WXK_RETURN); }).Wait(300).Do([&] { Statuses.push_back(LastStatus()); });
    /* A text that is not in the page marks the field. */
    S.Do([] { Type("x"); }).Wait(300).Do([&] {
        Statuses.push_back(LastStatus());
        Marked = Viewer->FindCtrl->GetBackgroundColour();
    });
    S.Go();
    ASSERT_TRUE(PumpUntil([&] { return S.Done(); }, 20000));
    EXPECT_EQ(Statuses, (std::vector<std::string>{
                            "Searching for:gear  current match:3/3", "Searching for:gear  current match:2/3",
                            "Searching for:gear  current match:3/3", "Searching for:gear  current match:1/3",
                            "Searching for:gearx  current match:-1/-1"}));
    EXPECT_EQ(Marked, wxColour(255, 101, 101));

    Click(Child<wxButton>(Viewer, "OK"));
    EXPECT_TRUE(PumpUntil([] { return Shown<VrnDspWxDlgBindInfoClass>() == nullptr; })) << "OK destroys the viewer";
}

TEST_F(HelpViewer, CtrlFTakesTheFocusToTheFindField)
{
    VrnDspWxDlgBindInfoClass *Viewer = Show("<P>gear one</P>");
    ASSERT_NE(Viewer, nullptr);
    Viewer->FindCtrl->ChangeValue("gear");
    Script S;
    S.Do([&] { ClickAt(Viewer->WebView->GetScreenPosition() + wxPoint(200, 200)); })
        .WaitFor([&] { return wxWindow::FindFocus() != Viewer->FindCtrl; })
        .Do([] { Key('F', wxMOD_CONTROL); })
        .WaitFor([&] { return wxWindow::FindFocus() == Viewer->FindCtrl; })
        .Wait();
    S.Go();
    ASSERT_TRUE(PumpUntil([&] { return S.Done(); }, 20000));
    EXPECT_FALSE(S.Failed());
    long From, To;
    Viewer->FindCtrl->GetSelection(&From, &To);
    EXPECT_EQ(To - From, 4) << "the find field's text is selected";
    Viewer->Destroy();
    Pump();
}

TEST_F(HelpViewer, ScriptsNeverRunAndOnlyWebLinksLeaveThePage)
{
    /* Three links as blocks 100 pixels high, one under the other. */
    const std::string Block = "style=\"display:block;height:100px;margin:0\"";
    VrnDspWxDlgBindInfoClass *Viewer = Show("<SCRIPT>document.title='ran';</SCRIPT><DIV style=\"margin:0;padding:0\">"
                                            "<A HREF=\"javascript:document.title='ran'\" " +
                                            Block +
                                            ">one</A>"
                                            "<A HREF=\"file:///etc/hostname\" " +
                                            Block +
                                            ">two</A>"
                                            "<A HREF=\"https://example.org/manual\" " +
                                            Block + ">three</A></DIV>");
    ASSERT_NE(Viewer, nullptr);
    const wxString Page = Viewer->WebView->GetCurrentURL();
    /* The title reaches the view from the page's process after the load; */
    /* a script that ran would have made it "ran".                          */
    EXPECT_TRUE(PumpUntil([&] { return Viewer->WebView->GetCurrentTitle() == "Page"; }, 60000))
        << Viewer->WebView->GetCurrentTitle();
    wxPoint Origin = Viewer->WebView->GetScreenPosition();
    Script S;
    for (int y : {50, 150, 250})
        S.Do([Origin, y] { ClickAt(Origin + wxPoint(60, y)); }).Wait(600);
    S.Go();
    ASSERT_TRUE(PumpUntil([&] { return S.Done(); }, 20000));
    /* The page's process decides on each click in its own time: the web */
    /* link, clicked last, is waited for, and a moment more for strays.   */
    EXPECT_TRUE(PumpUntil([&] { return !Launched.empty(); }, 60000));
    Pump(100);
    EXPECT_EQ(Launched, std::vector<wxString>{"https://example.org/manual"});
    EXPECT_EQ(Viewer->WebView->GetCurrentURL(), Page);
    EXPECT_EQ(Viewer->WebView->GetCurrentTitle(), "Page") << "no script ran";
    Viewer->Destroy();
    Pump();
}

/* Pages asked for one after the other, before the first has loaded, come  */
/* in one viewer that shows the last; after OK the next page gets a new one. */
TEST_F(HelpViewer, PagesShareOneViewerThatShowsTheLastAsked)
{
    auto Page = [](const char *Title) {
        return std::string("<HTML><HEAD><TITLE>") + Title + "</TITLE></HEAD><BODY><P>" + Title + "</P></BODY></HTML>";
    };
    auto Viewers = [] {
        int n = 0;
        for (wxWindow *W : wxTopLevelWindows)
            n += dynamic_cast<VrnDspWxDlgBindInfoClass *>(W) != nullptr && !W->IsBeingDeleted() ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(VrnDspShowHelpPage("Keyboard and Mouse Binding", 700, 600, Page("Keys")));
    VrnDspWxDlgBindInfoClass *First = VrnDspSharedHelpViewer();
    ASSERT_NE(First, nullptr);
    ASSERT_TRUE(VrnDspShowHelpPage("Built in functions", 900, 500, Page("Actions")));
    EXPECT_EQ(VrnDspSharedHelpViewer(), First);
    EXPECT_EQ(Viewers(), 1);
    EXPECT_EQ(First->GetTitle(), "Built in functions");
    EXPECT_EQ(First->GetSize(), wxSize(900, 500));
    /* The second page's load is not refused as a navigation away.          */
    EXPECT_TRUE(PumpUntil([&] { return First->WebView->GetCurrentTitle() == "Actions"; }, 60000))
        << First->WebView->GetCurrentTitle();
    Pump(50);
    EXPECT_EQ(First->WebView->GetCurrentTitle(), "Actions");

    Click(Child<wxButton>(First, "OK"));
    EXPECT_TRUE(PumpUntil([] { return Shown<VrnDspWxDlgBindInfoClass>() == nullptr; }));
    EXPECT_EQ(VrnDspSharedHelpViewer(), nullptr);
    ASSERT_TRUE(VrnDspShowHelpPage("Modeler functions", 900, 500, Page("Functions")));
    VrnDspWxDlgBindInfoClass *Second = VrnDspSharedHelpViewer();
    ASSERT_NE(Second, nullptr);
    EXPECT_TRUE(Second->IsShown());
    EXPECT_EQ(Viewers(), 1);
    EXPECT_TRUE(PumpUntil([&] { return Second->WebView->GetCurrentTitle() == "Functions"; }, 60000));
    Second->Destroy();
    Pump();
}

TEST(HelpLinks, OnlyThePageItsAnchorsAndWebAddressesAreFollowed)
{
    const wxString Page = "file:///tmp/help/";
    const struct {
        const char *Url;
        bool OwnLoad;
        VrnDspHelpLinkType Action;
    } Cases[] = {
        {"file:///tmp/help/", true, VrnDspHelpLinkType::ALLOW},
        {"file:///tmp/help/", false, VrnDspHelpLinkType::VETO},
        {"file:///tmp/help/#keys", false, VrnDspHelpLinkType::ALLOW},
        {"file:///tmp/help/other.html", false, VrnDspHelpLinkType::VETO},
        {"file:///etc/passwd", false, VrnDspHelpLinkType::VETO},
        {"about:blank", false, VrnDspHelpLinkType::ALLOW},
        {"javascript:alert(1)", false, VrnDspHelpLinkType::VETO},
        {"data:text/html,<b>x</b>", false, VrnDspHelpLinkType::VETO},
        {"vnc://www.example.org/", false, VrnDspHelpLinkType::VETO},
        {"www.example.org", false, VrnDspHelpLinkType::VETO},
        {"http://www.example.org/", false, VrnDspHelpLinkType::BROWSER},
        {"HTTPS://example.org/a#b", false, VrnDspHelpLinkType::BROWSER},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(VrnDspHelpLinkAction(C.Url, Page, C.OwnLoad), C.Action) << C.Url;
}
