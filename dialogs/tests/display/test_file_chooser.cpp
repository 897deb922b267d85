/* The file chooser: the format-options pair it hands back for a chosen    */
/* file, and its "File Options" button, clicked for real in a chooser      */
/* whose native window a stand-in replaces: the file types it offers, the  */
/* messages for formats without options, and the option dialog it opens.  */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listbox.h>

#include "DlgDisplaySupport.h"
#include "VrnDspWxDlgLoadParams.h"
#include "VrnDspWxDlgMessages.h"

using namespace tarvex_gui;

namespace {

wxArrayString One(const char *Path)
{
    wxArrayString A;
    A.Add(Path);
    return A;
}

// The format records are shared by the whole program, so they are reset on both sides of each
// test: an edit made in an option dialog would otherwise reach the next one.
class FileChooser : public testing::Test {
protected:
    void SetUp() override { ResetFormatRecords(); }
    void TearDown() override { ResetFormatRecords(); }
    StandInRunnerClass Runner;
    LogRecorder Log;
    Interactive Hand;

    /* Clicks "File Options" in a chooser of Style with Selection selected, */
    /* then runs Answer's steps; returns the info box's text ("" none). An  */
    /* expected box is waited for as long as the script runs, since a      */
    /* loaded machine may take seconds to show it; otherwise a second      */
    /* without one says none comes.                                         */
    std::string Options(ChooserStandInClass &StandIn, const char *Selection, std::function<void(Script &)> Answer,
                        bool InfoExpected = true)
    {
        Runner.Selection = Selection;
        std::string Info;
        Script S(60000);
        S.On<ChooserStandInClass>([&](ChooserStandInClass *) { Click(StandIn.OptionsButton()); });
        Answer(S);
        // Held by a shared pointer so that the count lives on between polls, even if the step's
        // function is copied.
        auto Ticks = std::make_shared<int>(50);
        S.Step([&, Ticks, InfoExpected] {
             auto *Box = Shown<VrnDspWxDlgInfoClass>();
             // When a box is expected the count is not touched and the step keeps waiting.
             // Otherwise the step ends after 50 polls without one.
             if (Box == nullptr)
                 return !InfoExpected && --*Ticks <= 0;
             // Read before the click on Ok, which closes the box.
             Info = VrnDspDlgNarrow(Box->MessageCtrl->GetLabel());
             Click(Child<wxButton>(Box, "Ok"));
             return true;
         })
            .Wait(300)
            .Do([&] { StandIn.EndModal(wxID_OK); });
        // Has to come before ShowModal, which blocks until the script's last step calls EndModal.
        // The locals captured by reference outlive the steps for the same reason.
        S.Go();
        StandIn.ShowModal();
        EXPECT_FALSE(S.Failed());
        return Info;
    }
};

} // namespace

TEST_F(FileChooser, ThePairFollowsTheChosenFilesExtension)
{
    VrnDspLoadParamsSetStruct &Load = VrnDspLoadParamsCurrent();
    VrnDspSaveParamsSetStruct &Save = VrnDspSaveParamsCurrent();
    // A null Params with Kind 0 means no pair. The cases cover formats with options in one
    // direction only (EPS when saving, IGES when loading), an upper-case "STL" that is not
    // matched, and a dot in a directory name, which is no extension.
    const struct {
        long Style;
        const char *Path;
        const void *Params;
        int Kind;
    } Cases[] = {
        {wxFD_OPEN, "/data/model.STL", nullptr, 0},     {wxFD_SAVE, "/data/drawing.ps", &Save.EPS, 10},
        {wxFD_OPEN, "/data/drawing.eps", nullptr, 0},   {wxFD_OPEN, "/data/part.iges", &Load.IGES, 4},
        {wxFD_SAVE, "/data/part.igs", nullptr, 0},      {wxFD_SAVE, "/data/mesh.msh", &Save.MSH, 9},
        {wxFD_OPEN, "/data/path.gcode", &Load.NC, 8},   {wxFD_SAVE, "/data/path.cnc", &Save.NC, 8},
        {wxFD_OPEN, "/data/v1.stl/readme", nullptr, 0}, {wxFD_SAVE, "/data/part.obj", &Save.OBJ, 5},
    };
    for (const auto &C : Cases) {
        // A new chooser for each case, because a pair once set would carry over to a file whose
        // format has none.
        VrnDspWxDlgFileClass Chooser(nullptr, "Pick", "*.*", C.Style, "", "");
        Runner.Files = One(C.Path);
        const VrnDspFileFormatParamsStruct *Pair = Chooser.GetFormatParams();
        // The result points into the chooser itself, so it lives no longer than the chooser, and a
        // later call can change what it holds.
        EXPECT_EQ(Pair, &Chooser.FormatParams);
        EXPECT_EQ(Pair->Params, C.Params) << C.Path;
        EXPECT_EQ(Pair->Kind, C.Kind) << C.Path;
    }
}

TEST_F(FileChooser, AcceptedOptionsStayUntilAnotherFormatIsChosen)
{
    ChooserStandInClass StandIn(wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    Options(
        StandIn, "/data/part.stl",
        [](Script &S) {
            // Accepting the dialog is what sets the pair. No info box follows, hence the false
            // passed for InfoExpected.
            S.On<VrnDspWxDlgLoadSTLFileParamsClass>(
                [](VrnDspWxDlgLoadSTLFileParamsClass *D) { Click(Child<wxButton>(D, "Ok")); });
        },
        false);
    EXPECT_TRUE(Log.Has("Load Options STL File Done.\n", VRN_DSP_LOG_INFO)) << Log.All();
    VrnDspLoadParamsSetStruct &Load = VrnDspLoadParamsCurrent();
    EXPECT_EQ(StandIn.Chooser.FormatParams.Params, &Load.STL);
    EXPECT_EQ(StandIn.Chooser.FormatParams.Kind, 3);

    // "txt" has no options of its own, so the accepted STL pair stays.
    Runner.Files = One("/data/notes.txt");
    EXPECT_EQ(StandIn.Chooser.GetFormatParams()->Params, &Load.STL);
    EXPECT_EQ(StandIn.Chooser.GetFormatParams()->Kind, 3);
    // "obj" has load options, so its record and kind replace the STL pair although no dialog was
    // opened for it.
    Runner.Files = One("/data/part.obj");
    EXPECT_EQ(StandIn.Chooser.GetFormatParams()->Params, &Load.OBJ);
    EXPECT_EQ(StandIn.Chooser.GetFormatParams()->Kind, 5);
}

TEST_F(FileChooser, ANameWithoutDotAsksForTheTypeFromThe13Or11Kinds)
{
    const struct {
        long Style;
        std::vector<const char *> Types;
    } Cases[] = {
        {wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
         {"ttd", "vtd", "igs", "iges", "stl", "obj", "wrl", "nc", "cnc", "gcode", "msh", "ps", "eps"}},
        {wxFD_OPEN, {"ttd", "vtd", "vbd", "igs", "iges", "obj", "nc", "cnc", "gcode", "stl", "bstl"}},
    };
    for (const auto &C : Cases) {
        ChooserStandInClass StandIn(C.Style);
        std::vector<std::string> Offered;
        std::string Info = Options(StandIn, "/data/drawing", [&](Script &S) {
            // The selection "/data/drawing" has no dot, so the type list comes before any message.
            // Its rows are copied while the dialog is open.
            S.On<wxSingleChoiceDialog>([&](wxSingleChoiceDialog *D) {
                 wxListBox *List = Child<wxListBox>(D);
                 for (unsigned i = 0; i < List->GetCount(); i++)
                     Offered.push_back(VrnDspDlgNarrow(List->GetString(i)));
                 EXPECT_EQ(D->GetTitle(), "File Type");
                 EXPECT_EQ(List->GetSelection(), 0);
                 /* The open kinds have no "wrl": "vbd" has no options either. */
                 Click(List);
             })
                .Do([] { Key(WXK_HOME); })
                .Wait();
            // The click may land on any row, so Home first goes to row 0. Six steps down the save
            // list reach "wrl" (ttd, vtd, igs, iges, stl, obj, wrl), and two down the open list
            // reach "vbd". The wait lets each key be handled before the next.
            for (int i = 0; i < (C.Types.size() == 13 ? 6 : 2); i++)
                S.Do([] { Key(WXK_DOWN); }).Wait(60);
            S.Do([] {
                if (auto *D = Shown<wxSingleChoiceDialog>())
                    Click(ChildWithId(D, wxID_OK));
            });
        });
        // Comparing whole vectors checks the order as well, on which the key counts above depend.
        EXPECT_EQ(Offered, std::vector<std::string>(C.Types.begin(), C.Types.end()));
        EXPECT_EQ(Info, C.Types.size() == 13 ? "No File Options for wrl File." : "No File Options for vbd File.");
    }
}

TEST_F(FileChooser, FormatsWithoutOptionsInAChoosersDirectionSaySo)
{
    // A known format without options in this direction is named by its format, so "igs" gives IGES
    // and "ps" gives EPS. The upper-case "STL" gets the general "No File Options" text instead,
    // although "stl" has load options.
    const struct {
        long Style;
        const char *Selection, *Info;
    } Cases[] = {
        {wxFD_SAVE, "/data/part.igs", "No Save Options for IGES File."},
        {wxFD_OPEN, "/data/mesh.msh", "No Load Options for MSH File."},
        {wxFD_OPEN, "/data/drawing.ps", "No Load Options for EPS File."},
        {wxFD_OPEN, "/data/model.STL", "No File Options for STL File."},
    };
    for (const auto &C : Cases) {
        ChooserStandInClass StandIn(C.Style);
        // No steps are needed in between, as the info box is the direct answer to the click.
        EXPECT_EQ(Options(StandIn, C.Selection, [](Script &) {}), C.Info);
        EXPECT_EQ(StandIn.Chooser.FormatParams.Params, nullptr);
    }
}

TEST_F(FileChooser, CancelledOptionsKeepTheEditButTakeNoPair)
{
    ChooserStandInClass StandIn(wxFD_OPEN);
    bool Before = false;
    Options(
        StandIn, "/data/part.stl",
        [&](Script &S) {
            // The check box writes to the current record at once, while the dialog is still open.
            // The script waits for that change before it clicks Cancel, so the test shows that
            // Cancel does not undo it.
            S.On<VrnDspWxDlgLoadSTLFileParamsClass>([&](VrnDspWxDlgLoadSTLFileParamsClass *D) {
                 Before = D->FlipNormalsCtrl->GetValue();
                 Click(D->FlipNormalsCtrl);
             })
                .WaitFor([] { return !VrnDspLoadParamsCurrent().STL.FlipNormals; })
                .Do([] { Click(Child<wxButton>(Shown<VrnDspWxDlgLoadSTLFileParamsClass>(), "Cancel")); });
        },
        false);
    // Shows that the box was ticked at first, so the 0 in the record below comes from the click
    // and not from the default.
    EXPECT_TRUE(Before);
    EXPECT_EQ(VrnDspLoadParamsCurrent().STL.FlipNormals, 0);
    EXPECT_TRUE(Log.Has("Load Options STL File Canceled.\n", VRN_DSP_LOG_INFO)) << Log.All();
    // Only Ok hands the record to the chooser; after Cancel the pair is as empty as before.
    EXPECT_EQ(StandIn.Chooser.FormatParams.Params, nullptr);
    EXPECT_EQ(StandIn.Chooser.FormatParams.Kind, 0);
}

TEST_F(FileChooser, ChosenPathsComeBackWithForwardSlashes)
{
    VrnDspWxDlgFileClass Chooser(nullptr, "Pick", "*.*", wxFD_OPEN | wxFD_MULTIPLE, "", "");
    Runner.Files.Add("C:\\data\\part.stl");
    Runner.Files.Add("/home/me/plain.obj");
    // With two files chosen, the single path is the first one.
    EXPECT_EQ(Chooser.GetPathSlashed(), "C:/data/part.stl");
    wxArrayString All = Chooser.GetPathsSlashed();
    // Stops the test here on a wrong size, since the next line reads the second element.
    ASSERT_EQ(All.size(), 2u);
    EXPECT_EQ(All[1], "/home/me/plain.obj");
    EXPECT_EQ(Chooser.GetName(), "filedlg");
}
