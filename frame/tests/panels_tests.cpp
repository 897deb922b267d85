/* Panels opened and closed through the main window, and the notebook pages */
/* that hold them, in a real frame on the test X server.                    */
#include <gtest/gtest.h>

#include <string>

#include <wx/panel.h>

#include "FrameTestSupport.h"
#include "VrnDB.h"
#include "VrnDspDbObjectLight.h"
#include "vorn/ip_obj.h"

namespace {

/* The panels' own layer is not in this program: a plain panel stands for */
/* every kind, and remembers its id.                                       */
VrnDspPanelClass *PlainPanel(wxWindow *Parent, int Id, VrnDspDbObjectClass *)
{
    // The node argument is dropped, so a page can be told apart only by its id and its title; the
    // tests below look panels up by one or the other.
    return new VrnDspPanelClass(Parent, Id);
}

// Ties the factory registrations to the life of one test. They are set by a free function and not
// on a frame, so without the destructor the next test would start with this one's plain panels
// still registered.
struct Factories {
    Factories()
    {
        for (VrnDspPanelType T : Kinds)
            VrnDspSetPanelFactory(T, PlainPanel);
    }
    ~Factories()
    {
        for (VrnDspPanelType T : Kinds)
            VrnDspSetPanelFactory(T, nullptr);
    }
    // Constructor and destructor walk this same list, so a kind added here is both registered and
    // cleared again. A kind that a test opens has to be in it.
    static constexpr VrnDspPanelType Kinds[] = {
        VRN_DSP_PANEL_CONFIG,      VRN_DSP_PANEL_CAMERA,      VRN_DSP_PANEL_LIGHT,     VRN_DSP_PANEL_AXES,
        VRN_DSP_PANEL_MOUSE_SENSE, VRN_DSP_PANEL_GRID_SHADOW, VRN_DSP_PANEL_TRANSFORM,
    };
};

/* An initialised main window without views, with plain panels for every */
/* kind; members in construction order (the frame reads Cfg).              */
struct PanelFrame {
    // Comes first so that the factories are set before the frame is built. Members are destroyed
    // in reverse order, so the frame goes while its configuration and the factories still exist.
    Factories Fs;
    VrnDspStartupConfigStruct Cfg = WithoutViews();
    FrameHolder H{Cfg};
    PanelFrame() { H.F->Initialize(); }
    static VrnDspStartupConfigStruct WithoutViews()
    {
        VrnDspStartupConfigStruct C;
        C.OglSetup = 0;
        return C;
    }
};

} // namespace

TEST(Panels, SingleInstancePanelsOpenOnceAndCancelRestoresTheirRecords)
{
    PanelFrame P;
    VrnDspFrameClass *F = P.H.F;
    wxAuiNotebook *Book = F->PanelNotebook();
    ASSERT_NE(Book, nullptr);
    // The notebook may hold pages of its own after start-up, so the counts below are compared with
    // this number and not with zero.
    size_t Pages = Book->GetPageCount();

    F->OpenPanel(nullptr, VRN_DSP_PANEL_CONFIG, nullptr, 0, 0, false);
    VrnDspPanelClass *Config = F->PanelOfType(VRN_DSP_PANEL_CONFIG);
    ASSERT_NE(Config, nullptr);
    EXPECT_EQ(Book->GetPageCount(), Pages + 1);
    // Two more requests for the open panel, without and with Select. Neither may add a page or
    // replace the panel, and both log the message, hence the count of 2 below. The second one also
    // makes the selection check hold, as this kind is not raised without Select.
    F->OpenPanel(nullptr, VRN_DSP_PANEL_CONFIG, nullptr, 0, 0, false);
    F->OpenPanel(nullptr, VRN_DSP_PANEL_CONFIG, nullptr, 0, 0, true);
    EXPECT_EQ(Book->GetPageCount(), Pages + 1);
    EXPECT_EQ(F->PanelOfType(VRN_DSP_PANEL_CONFIG), Config);
    EXPECT_EQ(Book->GetPage(static_cast<size_t>(Book->GetSelection())), Config);
    EXPECT_EQ(Occurrences(PaneText(F, 0), "Config panel already open.\n"), 2);

    /* Cancel: the record saved at opening comes back. */
    double Saved = F->ConfigProps()->SlctDistance;
    // Any value other than the saved one would do. Without the change, a cancel that restores
    // nothing would pass as well.
    F->ConfigProps()->SlctDistance = Saved + 1;
    // The third argument tells keep (true) from cancel (false). Cancel has to do three things,
    // each checked below: empty the slot of the kind, put the record back and take the page out.
    F->ClosePanel(Config, VRN_DSP_PANEL_CONFIG, false, nullptr);
    EXPECT_EQ(F->PanelOfType(VRN_DSP_PANEL_CONFIG), nullptr);
    EXPECT_EQ(F->ConfigProps()->SlctDistance, Saved);
    EXPECT_EQ(Book->GetPageCount(), Pages);

    /* Keep: the new values stay. */
    F->OpenPanel(nullptr, VRN_DSP_PANEL_GRID_SHADOW, nullptr, 0, 0, false);
    VrnDspPanelClass *Grid = F->PanelOfType(VRN_DSP_PANEL_GRID_SHADOW);
    ASSERT_NE(Grid, nullptr);
    /* The grid panel is always raised. */
    EXPECT_EQ(Book->GetPage(static_cast<size_t>(Book->GetSelection())), Grid);
    // 0.75 has an exact binary form, so the plain comparison after closing is sound.
    F->GridShadowProps()->TransStep = 0.75;
    F->ClosePanel(Grid, VRN_DSP_PANEL_GRID_SHADOW, true, nullptr);
    EXPECT_EQ(F->GridShadowProps()->TransStep, 0.75);

    F->OpenPanel(nullptr, VRN_DSP_PANEL_MOUSE_SENSE, nullptr, 0, 0, false);
    // The panel is opened before this edit, so the record saved at opening still holds the start
    // value. The cancel must therefore bring back 1.0 and not 3.0.
    F->MouseSenseProps()->Sensitivity = 3.0;
    F->ClosePanel(F->PanelOfType(VRN_DSP_PANEL_MOUSE_SENSE), VRN_DSP_PANEL_MOUSE_SENSE, false, nullptr);
    EXPECT_EQ(F->MouseSenseProps()->Sensitivity, 1.0);

    /* Refusals. */
    F->OpenPanel(nullptr, static_cast<VrnDspPanelType>(77), nullptr, 0, 0, false);
    EXPECT_EQ(Occurrences(PaneText(F, 0), "Illegal panel type.\n"), 1);
    // A panel made by hand and not through OpenPanel, so no slot knows it. The config slot is
    // empty by now, and the close is refused although the kind itself is valid. The frame is its
    // parent and deletes it, so the test does not.
    auto *Stray = new VrnDspPanelClass(F, wxID_ANY);
    F->ClosePanel(Stray, VRN_DSP_PANEL_CONFIG, true, nullptr);
    EXPECT_EQ(Occurrences(PaneText(F, 0), "Cannot close panel.\n"), 1);
    // Here the panel is a real open one and only the kind is wrong, which gives a different
    // message from the stray panel above. The two refusals are thus told apart in the log.
    F->OpenPanel(nullptr, VRN_DSP_PANEL_AXES, nullptr, 0, 0, false);
    F->ClosePanel(F->PanelOfType(VRN_DSP_PANEL_AXES), static_cast<VrnDspPanelType>(77), true, nullptr);
    EXPECT_EQ(Occurrences(PaneText(F, 0), "Illegal panel type ignored.\n"), 1);

    /* A kind whose panels are not available says so and opens nothing.   */
    VrnDspSetPanelFactory(VRN_DSP_PANEL_CONFIG, nullptr);
    F->OpenPanel(nullptr, VRN_DSP_PANEL_CONFIG, nullptr, 0, 0, true);
    EXPECT_EQ(F->PanelOfType(VRN_DSP_PANEL_CONFIG), nullptr);
    EXPECT_EQ(Occurrences(PaneText(F, 0), "Panels of kind 1 are not available.\n"), 1);
}

TEST(Panels, CameraPanelsAreCountedAndTheirIdsFollowTheCount)
{
    PanelFrame P;
    VrnDspFrameClass *F = P.H.F;
    VrnDspDbObjectSceneClass *S = F->SceneDB()->ActiveScene;
    ASSERT_NE(S, nullptr);
    // The cameras come from the default contents of the start-up scene. The checks stop the test
    // here if that scene has none, before its camera folder is used further.
    ASSERT_GE(S->Cameras->NumChildren(), 1);
    auto *Cam = dynamic_cast<VrnDspDbObjectCameraClass *>(S->Cameras->Child(0));
    ASSERT_NE(Cam, nullptr);
    wxAuiNotebook *Book = F->PanelNotebook();

    std::vector<VrnDspDbObjectCameraClass *> Nodes;
    // Six nodes for a limit of five panels. Each panel gets a node of its own, so that no request
    // can count as one for a camera that is already open.
    for (int i = 0; i < 6; i++) {
        Nodes.push_back(new VrnDspDbObjectCameraClass(nullptr, false, true));
        S->Cameras->AddChild(Nodes.back(), false);
    }
    // The rounds for i = 0 to 4 open a panel each. The round for i = 5 meets the full count and
    // only logs the refusal.
    for (int i = 0; i < 6; i++)
        F->OpenPanel(nullptr, VRN_DSP_PANEL_CAMERA, Nodes[static_cast<size_t>(i)], 0, 0, false);
    EXPECT_EQ(F->NumCameraPanels(), 5);
    EXPECT_EQ(Occurrences(PaneText(F, 0), "No more camera panels can be opened.\n"), 1);
    // With a null title the pages are called "Camera", which is how they are found here. Their ids
    // step by 500 with the count: the first panel gets 10000 + 1 * 500 = 10500 and the fifth 10000
    // + 5 * 500 = 12500.
    std::vector<int> Ids;
    for (size_t i = 0; i < Book->GetPageCount(); i++)
        if (Book->GetPageText(i) == "Camera")
            Ids.push_back(Book->GetPage(i)->GetId());
    EXPECT_EQ(Ids, (std::vector<int>{10500, 11000, 11500, 12000, 12500}));

    /* Cancel restores the node's record saved at opening; the next panel  */
    /* takes the id of the count again.                                     */
    double Eye = Nodes[0]->Props.EyePos[0];
    Nodes[0]->Props.EyePos[0] = Eye + 5;
    // Several camera panels are open at once, so the one of Nodes[0] is found by its id; as the
    // first one opened it has 10500.
    wxWindow *Panel0 = nullptr;
    for (size_t i = 0; i < Book->GetPageCount(); i++)
        if (Book->GetPage(i)->GetId() == 10500)
            Panel0 = Book->GetPage(i);
    ASSERT_NE(Panel0, nullptr);
    // The cast holds because PlainPanel made this page. The node is passed along so that the
    // cancel knows whose record to restore.
    F->ClosePanel(static_cast<VrnDspPanelClass *>(Panel0), VRN_DSP_PANEL_CAMERA, false, Nodes[0]);
    EXPECT_EQ(Nodes[0]->Props.EyePos[0], Eye);
    EXPECT_EQ(F->NumCameraPanels(), 4);
    // Nodes[5] was refused above and has no panel yet. The count goes from 4 back to 5, so the new
    // id is again 10000 + 5 * 500 = 12500, which the panel of Nodes[4] also has. Ids are therefore
    // not unique after a close, and the page is looked up by its own title.
    F->OpenPanel("Mine", VRN_DSP_PANEL_CAMERA, Nodes[5], 0, 0, false);
    ASSERT_EQ(F->NumCameraPanels(), 5);
    int Mine = -1;
    for (size_t i = 0; i < Book->GetPageCount(); i++)
        if (Book->GetPageText(i) == "Mine")
            Mine = Book->GetPage(i)->GetId();
    EXPECT_EQ(Mine, 12500);
}

TEST(Panels, PagesAreRemovedByTheNotebooksRules)
{
    PanelFrame P;
    VrnDspFrameClass *F = P.H.F;
    wxAuiNotebook *Explorer = F->PanelNotebook();
    ASSERT_NE(Explorer, nullptr);
    // Only the explorer notebook counts as dockable at the start. The split at the end raises this
    // to 2 and closing the split page brings it back to 1.
    ASSERT_EQ(F->DockableNotebooks().size(), 1u);

    /* The output notebook keeps its pages but the last. */
    wxAuiNotebook *Out = F->OutputBook();
    EXPECT_EQ(F->FindNotebookOf(F->OutputWindow(1)), Out);
    // A plain wxPanel that OpenPanel knows nothing of: removal goes by the notebook that holds the
    // page, not by a panel slot. The three pages left afterwards are those the notebook had
    // before.
    wxWindow *Extra = new wxPanel(Out);
    Out->AddPage(Extra, "Extra");
    EXPECT_TRUE(F->RemovePanelPage(Extra, nullptr));
    EXPECT_EQ(Out->GetPageCount(), 3u);

    /* The only page of the input notebook (the scene's script) stays. */
    wxAuiNotebook *In = F->InputBook();
    ASSERT_EQ(In->GetPageCount(), 1u);
    wxWindow *Script = In->GetPage(0);
    // RemovePanelPage refuses the last page of the input notebook, while CloseInputPage further
    // down takes the same page out and leaves the notebook empty. The two calls follow different
    // rules and are not interchangeable.
    EXPECT_FALSE(F->RemovePanelPage(Script, nullptr));
    EXPECT_EQ(In->GetPageCount(), 1u);
    // An output window is no page of the input notebook, so this call must only log that it found
    // nothing.
    F->CloseInputPage(F->OutputWindow(0));
    EXPECT_NE(PaneText(F, 0).find("Cannot find the window to close.\n"), std::string::npos);
    F->CloseInputPage(Script);
    EXPECT_EQ(In->GetPageCount(), 0u);

    /* Panels of an object go by their page title, whoever they are about. */
    F->OpenPanel("Ball", VRN_DSP_PANEL_CAMERA, nullptr, 0, 0, false);
    F->OpenPanel("Ball", VRN_DSP_PANEL_LIGHT, nullptr, 0, 0, false);
    F->OpenPanel(nullptr, VRN_DSP_PANEL_TRANSFORM, nullptr, 0, 0, false);
    EXPECT_TRUE(F->HasPageWithTitle("Trfm"));
    EXPECT_TRUE(F->HasPageWithTitle("Ball"));
    // The node is never added to a scene, so the test owns it and deletes it itself. What it holds
    // is of no matter; only its name is compared with the page titles.
    VrnDspDbObjectClass *Ball =
        new VrnDspDbObjectClass(IPGenNUMValObject(1), VRN_DSP_KIND_GEOMETRY, nullptr, false, false);
    Ball->SetObjectName("Ball");
    F->ClosePanelsOfObject(Ball);
    delete Ball;
    EXPECT_FALSE(F->HasPageWithTitle("Ball"));
    // Closing by title has to lower the panel counts too. If only the pages went, the limit of
    // five would be reached too early later on.
    EXPECT_EQ(F->NumCameraPanels(), 0);
    EXPECT_EQ(F->NumLightPanels(), 0);
    // The transform panel has the title "Trfm" and must have outlived the closing of "Ball". The
    // message that it is already open proves that its slot is still filled.
    F->OpenPanel(nullptr, VRN_DSP_PANEL_TRANSFORM, nullptr, 0, 0, false);
    EXPECT_NE(PaneText(F, 0).find("Transform panel already open.\n"), std::string::npos);

    /* A page split off into its own notebook; its last page takes the    */
    /* notebook with it.                                                     */
    VrnDspPanelClass *Trfm = F->PanelOfType(VRN_DSP_PANEL_TRANSFORM);
    ASSERT_NE(Trfm, nullptr);
    // Moves the page into a new notebook, which is added to the dockable ones and gets a pane in
    // the outer manager. The panel stays in its slot, so it can still be closed by its kind
    // further down.
    VrnDspDragAndDropNotebookClass *Split = F->SplitNotebookPage(Explorer, Trfm);
    ASSERT_NE(Split, nullptr);
    EXPECT_EQ(F->DockableNotebooks().size(), 2u);
    EXPECT_EQ(F->FindNotebookOf(Trfm), Split);
    EXPECT_TRUE(F->OuterManager().GetPane(Split).IsOk());
    EXPECT_EQ(F->SplitNotebookPage(Split, Trfm), nullptr); /* Its only page. */
    // The split notebook held only this page, so it has to disappear from the dockable list as
    // well. Closing the transform panel also leaves key-frame editing off.
    F->ClosePanel(Trfm, VRN_DSP_PANEL_TRANSFORM, true, nullptr);
    EXPECT_EQ(F->PanelOfType(VRN_DSP_PANEL_TRANSFORM), nullptr);
    EXPECT_FALSE(F->KeyFrameEditing());
    EXPECT_EQ(F->DockableNotebooks().size(), 1u);
    Pump();
}

TEST(Panels, APageClosedByItsTabButtonLeavesNoSlot)
{
    PanelFrame P;
    VrnDspFrameClass *F = P.H.F;
    F->OpenPanel(nullptr, VRN_DSP_PANEL_AXES, nullptr, 0, 0, true);
    VrnDspPanelClass *Axes = F->PanelOfType(VRN_DSP_PANEL_AXES);
    ASSERT_NE(Axes, nullptr);
    wxAuiNotebook *Book = F->PanelNotebook();
    // The event is built by hand and given straight to the handler, so the notebook itself takes
    // no part. What is checked is the handler's own work: it lets the close go on and empties the
    // slot, which would otherwise keep pointing at a page about to be deleted.
    wxAuiNotebookEvent Close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, Book->GetId());
    Close.SetEventObject(Book);
    Close.SetSelection(Book->GetPageIndex(Axes));
    F->OnNotebookPageClose(Close);
    EXPECT_TRUE(Close.IsAllowed());
    EXPECT_EQ(F->PanelOfType(VRN_DSP_PANEL_AXES), nullptr);

    /* The input notebook's last page cannot be closed. */
    wxAuiNotebook *In = F->InputBook();
    ASSERT_EQ(In->GetPageCount(), 1u);
    wxAuiNotebookEvent Last(wxEVT_AUINOTEBOOK_PAGE_CLOSE, In->GetId());
    Last.SetEventObject(In);
    Last.SetSelection(0);
    F->OnNotebookPageClose(Last);
    // A veto is how the handler keeps the page: an event that is not allowed tells the notebook to
    // leave the tab alone.
    EXPECT_FALSE(Last.IsAllowed());
}

TEST(Panels, EverySingleKindSaysItIsOpenAndLightPanelsStopAtFive)
{
    PanelFrame P;
    VrnDspFrameClass *F = P.H.F;
    wxAuiNotebook *Book = F->PanelNotebook();
    ASSERT_NE(Book, nullptr);
    // The single-instance kinds with their exact log texts. AlwaysRaised marks the kinds that come
    // to the front even when OpenPanel is called without Select.
    static const struct {
        VrnDspPanelType Type;
        const char *Message;
        bool AlwaysRaised;
    } Kinds[] = {
        {VRN_DSP_PANEL_CONFIG, "Config panel already open.\n", false},
        {VRN_DSP_PANEL_AXES, "Axes panel already open.\n", false},
        {VRN_DSP_PANEL_MOUSE_SENSE, "Mouse sensitivity panel already open.\n", true},
        {VRN_DSP_PANEL_GRID_SHADOW, "Grid and Shadows panel already open.\n", true},
    };
    for (const auto &K : Kinds) {
        SCOPED_TRACE(K.Message);
        /* Another page selected first, so raising shows.                  */
        Book->SetSelection(0);
        // Taken before the panel opens, since this page must still be the selected one afterwards
        // for a kind that is not raised.
        wxWindow *First = Book->GetPage(0);
        size_t Pages = Book->GetPageCount();
        F->OpenPanel(nullptr, K.Type, nullptr, 0, 0, false);
        VrnDspPanelClass *Panel = F->PanelOfType(K.Type);
        ASSERT_NE(Panel, nullptr);
        EXPECT_EQ(Book->GetPageCount(), Pages + 1);
        wxWindow *Shown = Book->GetPage(static_cast<size_t>(Book->GetSelection()));
        // For the config panel First is expected, for the grid panel the new page. The cast gives
        // both branches of the conditional the same pointer type.
        EXPECT_EQ(Shown, K.AlwaysRaised ? static_cast<wxWindow *>(Panel) : First);
        F->OpenPanel(nullptr, K.Type, nullptr, 0, 0, false);
        // The log grows over all rounds, but each kind has its own text, so one occurrence means
        // one refusal in this round.
        EXPECT_EQ(Occurrences(PaneText(F, 0), K.Message), 1);
        EXPECT_EQ(Book->GetPageCount(), Pages + 1);
        EXPECT_EQ(F->PanelOfType(K.Type), Panel);
        // Closes the panel within the round, so the next kind starts from the same number of
        // pages.
        F->ClosePanel(Panel, K.Type, true, nullptr);
        EXPECT_EQ(F->PanelOfType(K.Type), nullptr);
        EXPECT_EQ(Book->GetPageCount(), Pages);
    }

    VrnDspDbObjectSceneClass *S = F->SceneDB()->ActiveScene;
    ASSERT_NE(S, nullptr);
    std::vector<VrnDspDbObjectLightClass *> Lights;
    // As with the cameras, one node more than the limit, so the sixth request is the one refused.
    for (int i = 0; i < 6; i++) {
        Lights.push_back(new VrnDspDbObjectLightClass(nullptr, false, false));
        S->Lights->AddChild(Lights.back(), false);
    }
    for (VrnDspDbObjectLightClass *L : Lights)
        F->OpenPanel(nullptr, VRN_DSP_PANEL_LIGHT, L, 0, 0, false);
    EXPECT_EQ(F->NumLightPanels(), 5);
    EXPECT_EQ(Occurrences(PaneText(F, 0), "No more light source panels can be opened.\n"), 1);
    std::vector<int> Ids;
    for (size_t i = 0; i < Book->GetPageCount(); i++)
        if (Book->GetPageText(i) == "Light")
            Ids.push_back(Book->GetPage(i)->GetId());
    // Lights have their own range of ids with the same step: 13500 + 1 * 500 = 14000 up to 13500 +
    // 5 * 500 = 16000.
    EXPECT_EQ(Ids, (std::vector<int>{14000, 14500, 15000, 15500, 16000}));
    /* An open light asked for with Select is raised, not opened again.    */
    Book->SetSelection(0);
    // Lights[2] was the third to open and so has the id 13500 + 3 * 500 = 15000. All five places
    // are taken, so the search for an open panel must come before the test of the limit; otherwise
    // the refusal would be logged a second time.
    F->OpenPanel(nullptr, VRN_DSP_PANEL_LIGHT, Lights[2], 0, 0, true);
    EXPECT_EQ(F->NumLightPanels(), 5);
    EXPECT_EQ(Book->GetPage(static_cast<size_t>(Book->GetSelection()))->GetId(), 15000);
    EXPECT_EQ(Occurrences(PaneText(F, 0), "No more light source panels can be opened.\n"), 1);
}
