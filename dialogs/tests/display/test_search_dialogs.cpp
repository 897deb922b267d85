/* The find and replace dialogs of a text window, on real text controls   */
/* in notebook pages (a rich text one, as the script windows are, and a    */
/* read-only plain one): matches found one after the other with typed text */
/* and Enter, case-sensitivity, the exhausted search, Replace over the     */
/* selection, nothing replaced in a read-only window, and one dialog of    */
/* each kind per window, gone with its window.                             */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/richtext/richtextctrl.h>

#include "TarvexTestGui.h"
#include "VrnDspWxDlgSearch.h"

using namespace tarvex_gui;

namespace {

class SearchDialogs : public testing::Test {
protected:
    wxFrame *Frame = new wxFrame(nullptr, wxID_ANY, "Scripts", wxPoint(50, 50), wxSize(500, 300));
    wxNotebook *Book = new wxNotebook(Frame, wxID_ANY);
    wxRichTextCtrl *Input;
    wxTextCtrl *Output;
    LogRecorder Log;
    Interactive Hand;

    void SetUp() override
    {
        Input = new wxRichTextCtrl(Book, wxID_ANY, "abxab", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                   "input");
        Output = new wxTextCtrl(Book, wxID_ANY, "abxab", wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "output");
        Book->AddPage(Input, "Input");
        Book->AddPage(Output, "Output");
        Input->SetLabel("Scene 1");
        Frame->Show();
        Pump();
    }
    void TearDown() override
    {
        Frame->Destroy();
        Pump();
    }
    std::pair<long, long> Selection(wxTextEntryBase *T)
    {
        long From, To;
        T->GetSelection(&From, &To);
        return {From, To};
    }
};

} // namespace

TEST_F(SearchDialogs, MatchesFollowOneAnotherThenTheSearchIsExhausted)
{
    Book->SetSelection(1);
    VrnDspWxDlgSearchClass *Dlg = VrnDspTextWindowFind(Input);
    ASSERT_NE(Dlg, nullptr);
    EXPECT_EQ(Dlg->GetTitle(), "Search (Scene 1)");
    EXPECT_EQ(Dlg->GetName(), "searchBox");
    std::vector<std::pair<long, long>> Found;
    int PageAfterFirst = -1;
    Script S;
    S.On<VrnDspWxDlgSearchClass>([](VrnDspWxDlgSearchClass *D) { Click(D->FindCtrl); })
        .Do([] { Type("ab"); })
        .WaitFor([&] { return Dlg->FindCtrl->GetValue() == "ab"; })
        .Do([] { Key(WXK_RETURN); })
        .Wait()
        .Do([&] {
            Found.push_back(Selection(Input));
            PageAfterFirst = Book->GetSelection();
        })
        .Do([&] { Click(Child<wxButton>(Dlg, "Find Next")); })
        .Wait()
        .Do([&] { Found.push_back(Selection(Input)); })
        .Do([&] { Click(Child<wxButton>(Dlg, "Find Next")); })
        .Wait()
        .Do([&] { Found.push_back(Selection(Input)); });
    S.Go();
    ASSERT_TRUE(PumpUntil([&] { return S.Done(); }));
    using P = std::pair<long, long>;
    EXPECT_EQ(Found, (std::vector<P>{P(0, 2), P(3, 5), P(3, 5)}));
    EXPECT_EQ(PageAfterFirst, 0) << "the window's page is raised";
    EXPECT_TRUE(Log.Has("No more occurrences of the specified text found.\n", VRN_DSP_LOG_WARN)) << Log.All();

    /* Upper case finds nothing in lower case; an empty field asks for text. */
    Log.Lines.clear();
    Dlg->FindCtrl->ChangeValue("AB");
    EXPECT_EQ(Dlg->FindNext(), -1);
    EXPECT_TRUE(Log.Has("No more occurrences of the specified text found.\n", VRN_DSP_LOG_WARN));
    Dlg->FindCtrl->ChangeValue("");
    EXPECT_EQ(Dlg->FindNext(), -1);
    EXPECT_TRUE(Log.Has("No data was entered.\n", VRN_DSP_LOG_ERR)) << Log.All();
    /* A changed text starts again at the first character. */
    Dlg->FindCtrl->ChangeValue("b");
    EXPECT_EQ(Dlg->FindNext(), 1);
    EXPECT_EQ(Dlg->FindNext(), 4);

    /* Close hides; the action shows the same dialog again. */
    Click(Child<wxButton>(Dlg, "Close"));
    ASSERT_TRUE(PumpUntil([&] { return !Dlg->IsShown(); }));
    EXPECT_EQ(VrnDspTextWindowFind(Input), Dlg);
    EXPECT_TRUE(Dlg->IsShown());
}

TEST_F(SearchDialogs, ReplacePutsItsTextOverTheSelectionOnlyWhereTheWindowIsEditable)
{
    VrnDspWxDlgReplaceClass *Dlg = VrnDspTextWindowReplace(Input);
    ASSERT_NE(Dlg, nullptr);
    EXPECT_EQ(Dlg->GetTitle(), "Find/Replace (Scene 1)");
    EXPECT_EQ(Dlg->GetName(), "replaceBox");
    Script S;
    S.On<VrnDspWxDlgReplaceClass>([](VrnDspWxDlgReplaceClass *D) { Click(D->FindCtrl); })
        .Do([] { Type("ab"); })
        .Wait()
        .Do([&] { Click(Dlg->ReplaceCtrl); })
        .Do([] { Type("zab"); })
        .WaitFor([&] { return Dlg->ReplaceCtrl->GetValue() == "zab"; })
        /* Enter in the Replace-with field finds nothing. */
        .Do([] { Key(WXK_RETURN); })
        .Wait()
        .Do([&] { EXPECT_EQ(Selection(Input).first, Selection(Input).second); })
        .Do([&] { Click(Child<wxButton>(Dlg, "Find Next")); })
        .Wait()
        .Do([&] { Click(Child<wxButton>(Dlg, "Replace")); })
        .Wait()
        .Do([&] { EXPECT_EQ(Input->GetValue(), "zabxab"); })
        .Do([&] { EXPECT_EQ(Selection(Input), std::make_pair(0L, 3L)); })
        /* The next match is the one inside the replacement. */
        .Do([&] { Click(Child<wxButton>(Dlg, "Find Next")); })
        .Wait()
        .Do([&] { EXPECT_EQ(Selection(Input), std::make_pair(1L, 3L)); });
    S.Go();
    ASSERT_TRUE(PumpUntil([&] { return S.Done(); }));

    VrnDspWxDlgReplaceClass *Out = VrnDspTextWindowReplace(Output);
    ASSERT_NE(Out, nullptr);
    EXPECT_NE(Out, Dlg);
    Out->FindCtrl->ChangeValue("ab");
    Out->ReplaceCtrl->ChangeValue("zz");
    EXPECT_EQ(Out->FindNext(), 0);
    Out->Replace();
    EXPECT_EQ(Output->GetValue(), "abxab");
}

TEST_F(SearchDialogs, EachWindowHasOneDialogOfAKindAndItGoesWithTheWindow)
{
    VrnDspWxDlgSearchClass *Find = VrnDspTextWindowFind(Input);
    VrnDspWxDlgReplaceClass *Replace = VrnDspTextWindowReplace(Input);
    EXPECT_EQ(VrnDspTextWindowFind(Input), Find);
    EXPECT_EQ(VrnDspTextWindowReplace(Input), Replace);
    EXPECT_NE(VrnDspTextWindowFind(Output), Find);
    EXPECT_EQ(VrnDspTextWindowFind(nullptr), nullptr);
    EXPECT_EQ(VrnDspTextWindowFind(Book), nullptr) << "a window without text has no search";

    auto Dialogs = [] {
        int N = 0;
        for (wxWindow *W : wxTopLevelWindows)
            N += dynamic_cast<VrnDspWxDlgTextFindClass *>(W) != nullptr && !W->IsBeingDeleted();
        return N;
    };
    EXPECT_EQ(Dialogs(), 3);
    Book->DeletePage(0);
    EXPECT_TRUE(PumpUntil([&] { return Dialogs() == 1; })) << Dialogs();
}
