/* The built-in actions on a real main window: every id of the table run   */
/* through the dispatcher, queries, a throwing handler, the bindings and    */
/* their help page, and the handlers of views, cameras and objects.        */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include <wx/display.h>

#include "FrameTestSupport.h"
#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspActions.h"
#include "VrnDspBindingsInstall.h"
#include "VrnDspConfig.h"
#include "VrnDspDbObjectCamera.h"
#include "VrnDspFrameHostServices.h"
#include "VrnDspStatusBar.h"
#include "VrnDspWxDlgBindInfo.h"

namespace {

/* A shown main window with one view and the default scene, and a global  */
/* configuration of the built-in defaults.                                */
class ActionsTest : public FrameTest {
protected:
    // By the time Open() runs, the configuration is already the global one and the process already
    // stands in the scratch directory. The panes are emptied last, so text printed during start-up
    // is not taken for a test's own output.
    void SetUp() override
    {
        Cfg = InstallDefaultConfig();
        /* What the file commands write (the GUI configuration, matrices)   */
        /* goes into a scratch directory.                                    */
        char Templ[] = "/tmp/tarvex_actions_XXXXXX";
        // mkdtemp writes the final name over the six X characters, so the template has to be a
        // writable array. ScratchDir takes a copy, since the array ends with this function.
        ScratchDir = mkdtemp(Templ);
        Cfg->Settings.Main.TarvexUNXGuiCfg = ScratchDir;
        // With a null buffer getcwd allocates one of the needed size, which TearDown hands to
        // free.
        OldDir = getcwd(nullptr, 0);
        // A fatal failure here leaves SetUp before the window opens and the test body is skipped,
        // but TearDown still runs. That is why TearDown checks OldDir for null before using it.
        ASSERT_EQ(chdir(ScratchDir.c_str()), 0);
        Open();
        Clear();
    }
    // Undoes SetUp backwards: the window goes while its configuration still exists, then the
    // configuration, and the process steps out of the scratch directory before that directory is
    // removed.
    void TearDown() override
    {
        H.reset();
        Cfg->Settings.Main.TarvexUNXGuiCfg.clear();
        Cfg.reset();
        if (OldDir != nullptr) {
            EXPECT_EQ(chdir(OldDir), 0);
        }
        std::free(OldDir);
        EXPECT_EQ(std::system(("rm -rf '" + ScratchDir + "'").c_str()), 0);
    }
    std::string ScratchDir;
    char *OldDir = nullptr;
    // Empties the three output panes but not the status bar; a test that reads Field0() for a
    // fresh text has to blank it separately.
    void Clear()
    {
        for (int p = 0; p < 3; p++)
            F->OutputWindow(p)->Clear();
    }
    std::string General() { return PaneText(F, VrnDspFrameClass::PAGE_GENERAL); }
    std::string Field0() { return F->StatusBar()->GetStatusText(0).utf8_str().data(); }
    // Sends the id through the frame's dispatcher as a plain command. The value pointer is null,
    // so an action that takes a choice receives none; tests that need one call DoAction
    // themselves.
    void Run(int Id)
    {
        int Type = 0;
        F->DoAction(Id, &Type, nullptr);
    }
    VrnDspCameraPropsStruct ViewCamera(int i = 0)
    {
        VrnDspCameraPropsStruct c;
        VrnDspGetViewCamera(F->OglWindow(i), &c);
        return c;
    }
};

// The closing period and newline belong to the match: the text for 13 ends in "action 13." and is
// therefore not found inside the message for 132.
std::string NotFound(int Id)
{
    return "Could not find the action to take - action " + std::to_string(Id) + ".\n";
}

// VrnDspActionHasHandler decides which of two outcomes is due. With a handler, the status bar
// shows the description, LastActionId holds the id and no message appears; without one, the
// message appears and the status field stays blank.
TEST_F(ActionsTest, EveryIdRunsOrIsReported)
{
    int Handled = 0, Reported = 0;
    F->ConfigProps()->CamTransSteps = 3;
    for (const VrnDspActionStruct &a : VrnDspActionTable) {
        /* Exit and the testing exit close the window: the program's own   */
        /* run shows them.                                                  */
        if (a.Id == 122 || a.Id == 184)
            continue;
        SCOPED_TRACE(a.Name);
        // Pane and status field are blanked on every pass, because a message or description left
        // by the previous action could otherwise satisfy the checks for this one.
        Clear();
        F->StatusBar()->SetStatusText("", 0);
        Run(a.Id);
        if (VrnDspActionHasHandler(a.Id)) {
            EXPECT_EQ(Field0(), a.Description);
            EXPECT_EQ(Cfg->LastActionId, a.Id);
            EXPECT_EQ(General().find(NotFound(a.Id)), std::string::npos);
            Handled++;
        } else {
            EXPECT_NE(General().find(NotFound(a.Id)), std::string::npos) << General();
            EXPECT_EQ(Field0(), "");
            Reported++;
        }
        // Full screen changes the window's state, so the pending events are worked off before the
        // next action. Pump() makes 20 rounds with a 20 ms sleep, at least 0.4 s.
        if (a.Id == 138)
            Pump();
    }
    // The two counts pin the split of the 131 rows visited, the skipped ids not included. Giving
    // one more action a handler moves it from the second count to the first, so both numbers
    // change together.
    EXPECT_EQ(Handled, 86);
    EXPECT_EQ(Reported, 45);
    // Action 138 is a toggle, so it is run again only if the loop ended in full screen.
    if (F->IsFullScreen())
        Run(138);
    EXPECT_FALSE(F->IsFullScreen());
}

TEST_F(ActionsTest, UnboundAndReservedIdsAreSilentOthersAreReported)
{
    // -1 is also what an empty cell of the binding table holds, so running the action of an
    // unbound key prints nothing.
    for (int Id : {-1, 1, 1000})
        Run(Id);
    EXPECT_EQ(General(), "");
    EXPECT_EQ(PaneText(F, VrnDspFrameClass::PAGE_STATUS), "");
    // Being small is not what makes an id silent: 0 is reported although 1 is not. The pane is
    // cleared for each id, so the message found belongs to that id.
    for (int Id : {0, 102, 283, 10999, 11000, 99999}) {
        Clear();
        Run(Id);
        EXPECT_NE(General().find(NotFound(Id)), std::string::npos) << Id << ": " << General();
    }
    /* Without a configuration the table is not consulted.                 */
    VrnDspGlblConfig = nullptr;
    Clear();
    // 132 does have a handler, as the throwing-handler test shows by running it, so the message
    // here comes from the missing configuration alone.
    Run(132);
    EXPECT_NE(General().find(NotFound(132)), std::string::npos);
    // Cfg has owned the object all along; just the global pointer was taken away. The check above
    // is non-fatal, so this line is reached even when it fails.
    VrnDspGlblConfig = Cfg.get();
}

// With Query set, DoAction answers instead of acting: the kind of control comes back through Type
// and the current choice through V.Value. With Query cleared, the same block carries a choice in.
TEST_F(ActionsTest, QueriesReportKindsAndChoicesAndRunNoCommand)
{
    VrnDspActionValueStruct V{};
    V.Query = true;
    // Starts at a value other than the expected 0, so the check proves that the query wrote it.
    // Type is set to 0 before the second query, which must return 3, for the same reason.
    int Type = 5;
    size_t Scenes = F->SceneDB()->Scenes.size();
    F->DoAction(101, &Type, &V);
    EXPECT_EQ(Type, 0);
    EXPECT_EQ(F->SceneDB()->Scenes.size(), Scenes);

    F->SetWindowsArrangement(4);
    Type = 0;
    F->DoAction(131, &Type, &V);
    int Choice = -1;
    // Value is raw storage whose content depends on the action: an int here, a list pointer or a
    // path for the recent files. memcpy moves the bytes without treating the storage as another
    // type.
    std::memcpy(&Choice, V.Value, sizeof(Choice));
    EXPECT_EQ(Type, 3);
    // Choices count from 0 and arrangements from 1: arrangement 4 is reported as choice 3, and
    // choice 1 sent below yields arrangement 2.
    EXPECT_EQ(Choice, 3);

    /* A chosen index 1 is the arrangement of two views one above the other. */
    V.Query = false;
    Choice = 1;
    std::memcpy(V.Value, &Choice, sizeof(Choice));
    F->DoAction(131, &Type, &V);
    EXPECT_EQ(F->WindowsArrangement(), 2);
    EXPECT_EQ(F->NumOglWindows(), 2);
    /* Indexes outside the choices change nothing.                          */
    for (int Bad : {-1, 4}) {
        std::memcpy(V.Value, &Bad, sizeof(Bad));
        F->DoAction(131, &Type, &V);
        EXPECT_EQ(F->WindowsArrangement(), 2);
    }
}

/* The help viewer failing by throwing, as a broken toolkit part might.    */
class ThrowingServices : public VrnDspFrameHostServicesClass {
public:
    using VrnDspFrameHostServicesClass::VrnDspFrameHostServicesClass;
    // This is the one service replaced. The inherited constructors take the frame as before, and
    // the remaining services are those of the base class.
    bool ShowHtmlPage(const char *, int, int, const std::string &) override { throw std::runtime_error("viewer"); }
};

TEST_F(ActionsTest, AThrowingHandlerIsReportedAndTheWindowGoesOn)
{
    ThrowingServices Services(F);
    // Services lives on this function's stack, so the old services must be back in place before it
    // returns. They are restored straight after the call, ahead of the checks on the output.
    VrnMdlrHostServicesClass *Old = VrnMdlrSetHostServices(&Services);
    int Type = 0;
    // VrnDspInvokeAction is called directly because its result matters here: the exception must
    // not leave it, but turn into false and a line naming the action by its description.
    EXPECT_FALSE(VrnDspInvokeAction(Cfg.get(), 178, &Type, nullptr));
    VrnMdlrSetHostServices(Old);
    EXPECT_NE(General().find("Unexpected fatal error occurred in  built in function \"Show current key and mouse "
                             "bindings\". Please report it.\n"),
              std::string::npos)
        << General();
    /* The next action runs as ever.                                        */
    Run(132);
    EXPECT_EQ(Field0(), "View one graphics window");
}

TEST_F(ActionsTest, ConfiguredBindingsFillTheirCellsAndBadLinesAreReported)
{
    // The list is flat, with three strings for each binding: key, window type, command. The last
    // entry has only two strings and must be reported as incomplete.
    Cfg->Settings.Main.KeyMouseBinding = {"CS-a",  "OPENGL", "VRN_DSP_VIEW_FRONT",
                                          "C-S-a", "opengl", "VRN_DSP_VIEW_BACK",
                                          "F-12",  "OPENGL", "VRN_DSP_VIEW_UP",
                                          "F-13",  "OPENGL", "VRN_DSP_VIEW_DOWN",
                                          "M-cm",  "OPENGL", "VRN_DSP_SCENE_SCALING",
                                          "x",     "FOO",    "VRN_DSP_VIEW_FRONT",
                                          "y",     "TXT",    "",
                                          "z",     "TXT",    "VRN_DSP_BOGUS",
                                          "w",     "TXT",    "VRN_DSP_TXT_WINDOW_FIND",
                                          "q",     "TXT"};
    VrnDspInstallKeyBindings();
    const auto &T = Cfg->KeyMouseBinding;
    // The first index is the key, the second combines modifiers and window. "CS-a" lands in cell
    // 6, but "C-S-a" in cell 2, so the two spellings do not collide. The window name is accepted
    // in upper and lower case.
    EXPECT_EQ(T['a'][6], 146);
    EXPECT_EQ(T['a'][2], 145);
    // F-12 fills row 149. F-13 is refused as a key but its command is kept: it goes to the row of
    // F1, which is 138, eleven rows lower.
    EXPECT_EQ(T[149][0], 141);
    EXPECT_EQ(T[138][0], 142);
    EXPECT_EQ(T[133][0], 194);
    // This binding follows several bad lines, so a refused line does not stop the walk. Text
    // window bindings sit at 0x20 in the second index, OpenGL ones at 0.
    EXPECT_EQ(T['w'][0x20], 262);
    EXPECT_EQ(T['x'][0], -1);
    EXPECT_EQ(T['z'][0x20], -1);
    std::string L = General();
    // An empty or unknown command gives two messages in a row, the first about the command and the
    // second naming the key, which is why some of these strings span two lines.
    for (const char *Msg : {"Configuration: invalid function key \"F-13\"; Using F1 instead.\n",
                            "Configuration: invalid window type: \"FOO\".\n",
                            "Configuration: invalid/zero length action detected in config file ().\n"
                            "Configuration: undefined action \"y\" to bind.\n",
                            "Configuration: illegal command \"VRN_DSP_BOGUS\" ().\n"
                            "Configuration: undefined action \"z\" to bind.\n",
                            "Configuration: incomplete key binding line: \"q\".\n"})
        EXPECT_NE(L.find(Msg), std::string::npos) << Msg << L;
    const VrnDspKeyBindingTripleStruct *t = VrnDspConfigFindKeyBinding("VRN_DSP_VIEW_BACK", VRN_DSP_BIND_OPENGL);
    ASSERT_NE(t, nullptr);
    // The lookup returns the key as it was written in the configuration, not a form rebuilt from
    // the table cell.
    EXPECT_EQ(t->Key, "C-S-a");
    EXPECT_EQ(VrnDspConfigFindKeyBinding("VRN_DSP_VIEW_BACK", VRN_DSP_BIND_TXT), nullptr);
}

TEST_F(ActionsTest, WithoutBindingsTheDefaultsAreInstalledAndListed)
{
    Cfg->Settings.Main.KeyMouseBinding.clear();
    VrnDspInstallKeyBindings();
    const auto &T = Cfg->KeyMouseBinding;
    EXPECT_EQ(Cfg->GetBoundAction('d', VRN_DSP_BIND_HIERARCHY, false, false, false, false, true), 228);
    EXPECT_EQ(T[171][0], 252);
    // Cells of one key are independent: 'c' has no action at 0 but has 229 at 0x40. A change to
    // the defaults must keep the empty cell empty.
    EXPECT_EQ(T['c'][0], -1);
    EXPECT_EQ(T['c'][0x40], 229);
    EXPECT_EQ(T['v'][2], 255);
    EXPECT_EQ(T[135][0], 186);
    EXPECT_EQ(T[135][8], 191);
    EXPECT_EQ(T[137][0], 233);
    EXPECT_EQ(T[131][0x40], 173);
    EXPECT_EQ(General(), "");
    ASSERT_NE(VrnDspConfigFindKeyBinding("VRN_DSP_OBJECT_DELETE", -1), nullptr);

    std::string Page = VrnDspBindingsHelpPage(*Cfg);
    // Returns where the text first occurs. A missing text is reported but does not end the test;
    // the position is then npos, the largest size_t, so an order check below may fail as well.
    auto At = [&](const std::string &Text) {
        size_t p = Page.find(Text);
        EXPECT_NE(p, std::string::npos) << Text;
        return p;
    };
    size_t Keys = At("KEYBOARD BINDINGS"), Mouse = At("MOUSE BINDINGS"), Gestures = At("GESTURE BINDINGS");
    EXPECT_LT(Keys, Mouse);
    EXPECT_LT(Mouse, Gestures);
    /* Tree keys come before view keys; mouse rows and Caps Lock after.    */
    size_t Delete = At("<TD>d</TD><TD>(Hier Win):</TD><TD>Delete selected object</TD>");
    size_t Camera = At("<TD>Cv</TD><TD>(Ogl Win):</TD><TD>Store current view into a new camera.</TD>");
    EXPECT_LT(Keys, Delete);
    EXPECT_LT(Delete, Camera);
    EXPECT_LT(Camera, Mouse);
    // A missing row would give npos, which is greater than Mouse, so it is the check inside At
    // that catches it and not this comparison.
    EXPECT_GT(At("<TD>CpLk</TD><TD>(Ogl Win):</TD><TD>Enter/leave alternative mouse sensitivity mode</TD>"), Mouse);
    EXPECT_GT(At("<TD>TL </TD><TD>(Ogl Win):</TD><TD>Rotate scene on Z axes</TD>"), Mouse);
    // These two calls are made for the check inside At; where the rows stand on the page is left
    // open.
    At("Move an item down in the tree (built in command)");
    At("On object icon - transform object (built in command)");
}

TEST_F(ActionsTest, GesturesStopAtTheMaximumWithOneMessage)
{
    std::vector<std::string> &G = Cfg->Settings.Main.GestureBinding;
    // G refers to the live settings. The two bad pairs come first to show that a refused pair
    // takes no slot: all 1000 slots are still free for the names generated below.
    G = {"LR", "", "UD", "VRN_DSP_NOTHING"};
    for (int i = 0; i < VRN_DSP_NUM_GESTURES + 3; i++) {
        std::string Name;
        // Spells i + 1 in base 4, lowest digit first, with L, R, U, D for 0 to 3: i = 0 gives "R",
        // i = 3 gives "LR". The highest digit is never 0, so no two names are equal.
        for (int n = i + 1; n > 0; n /= 4)
            Name += "LRUD"[n % 4];
        G.push_back(Name);
        G.push_back("VRN_DSP_VIEW_FRONT");
    }
    VrnDspInstallGestureBindings();
    std::string L = General();
    const std::string Max = "Configuration: maximum number of supported gestures (1000) exceeded.\n";
    EXPECT_NE(L.find(Max), std::string::npos);
    // Three gestures are beyond the limit, yet the first and the last occurrence of the message
    // coincide, so it was printed once.
    EXPECT_EQ(L.find(Max), L.rfind(Max));
    EXPECT_NE(L.find("Configuration: undefined action \"\" to bind to gesture \"LR\".\n"), std::string::npos);
    EXPECT_NE(L.find("Configuration: undefined action \"VRN_DSP_NOTHING\" to bind to gesture \"UD\".\n"),
              std::string::npos);
    EXPECT_EQ(Cfg->Gestures[999].ActionId, 146);
    EXPECT_EQ(Cfg->LookupName(std::wstring(G[4].begin(), G[4].end())), 146);
    // Four strings of bad pairs and 1000 good pairs come before this name, so it is the first one
    // over the limit: i = 1000, n = 1001, "RUUDD".
    std::string Dropped = G[4 + 2 * 1000];
    EXPECT_EQ(Cfg->LookupName(std::wstring(Dropped.begin(), Dropped.end())), -1);

    /* A pair cut short ends the walk.                                       */
    G = {"LL", "VRN_DSP_VIEW_FRONT", "RR"};
    Clear();
    VrnDspInstallGestureBindings();
    EXPECT_EQ(General(), "Configuration: incomplete mouse gesture binding line: \"RR\".\n");
    EXPECT_EQ(Cfg->LookupName(L"LL"), 146);
    // A new installation starts from an empty table: slot 1 was filled by the first run and is -1
    // again, since "RR" had no action.
    EXPECT_EQ(Cfg->Gestures[1].ActionId, -1);
}

TEST_F(ActionsTest, ViewDirectionsKeepTheDistanceFromTheLookAtPoint)
{
    VrnDspCameraPropsStruct c;
    // The look-at point is not set here and keeps its default. The expected positions below count
    // on it being the origin, with the eye 5 away.
    c.EyePos[0] = c.EyePos[1] = 0;
    c.EyePos[2] = 5;
    c.UpVec[2] = 0;
    c.UpVec[1] = 1;
    VrnDspSetViewCamera(F->OglWindow(0), &c);
    Run(146);
    c = ViewCamera();
    EXPECT_NEAR(c.EyePos[0], 0, 1e-6);
    EXPECT_NEAR(c.EyePos[1], 0, 1e-6);
    EXPECT_NEAR(c.EyePos[2], 5, 1e-6);
    EXPECT_NEAR(c.UpVec[1], 1, 1e-6);
    Run(151);
    c = ViewCamera();
    // 5 / sqrt(3) is about 2.887 on each axis, and the length of that vector is 5 again.
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(c.EyePos[i], 5 / std::sqrt(3.0), 1e-5);
    /* The view keeps its up vector square to the eye direction.            */
    EXPECT_NEAR(c.UpVec[0] + c.UpVec[1] + c.UpVec[2], 0, 1e-5);
    EXPECT_GT(c.UpVec[2], 0);
    Run(142);
    c = ViewCamera();
    // The eye now stands on the y axis, so y can no longer serve as the up direction; the view
    // takes -z instead.
    EXPECT_NEAR(c.EyePos[1], 5, 1e-5);
    EXPECT_NEAR(c.UpVec[2], -1, 1e-6);
    Run(148);
    EXPECT_TRUE(F->OglWindow(0)->WinProps.Persp.GetValue());
    Run(147);
    EXPECT_FALSE(F->OglWindow(0)->WinProps.Persp.GetValue());
}

TEST_F(ActionsTest, FullScreenTwiceReturnsTheViewToItsPlace)
{
    // Two views are set up so that the view has a neighbour to come back to, and its place can be
    // told from simply filling the frame.
    F->SetWindowsArrangement(2);
    Pump();
    // The window and its parent are remembered as pointers: the same view must be moved out and
    // back, not replaced by a new one.
    gr::OglWindow *View = F->OglWindow(0);
    wxWindow *Parent = View->GetParent();
    Run(138);
    Pump();
    EXPECT_TRUE(F->IsFullScreen());
    EXPECT_NE(View->GetParent(), Parent);
    EXPECT_TRUE(View->GetParent()->IsTopLevel());
    /* The view fills the display.                                          */
    EXPECT_TRUE(View->GetScreenRect().Contains(wxDisplay(0u).GetGeometry()));
    Run(138);
    Pump();
    EXPECT_FALSE(F->IsFullScreen());
    EXPECT_EQ(View->GetParent(), Parent);
    EXPECT_EQ(F->OglWindow(0), View);
    EXPECT_EQ(F->NumOglWindows(), 2);
    EXPECT_TRUE(View->IsShownOnScreen());
}

TEST_F(ActionsTest, CamerasCycleWrapAndTheLastViewComesBack)
{
    VrnDBClass *DB = F->SceneDB();
    VrnDspDbObjectClass *Folder = DB->ActiveScene->Cameras;
    // Exactly two cameras are needed: from the second, "next" must wrap to the first. The fatal
    // check also guards the two Child calls and the casts below.
    ASSERT_EQ(Folder->NumChildren(), 2);
    auto *First = static_cast<VrnDspDbObjectCameraClass *>(Folder->Child(0));
    auto *Second = static_cast<VrnDspDbObjectCameraClass *>(Folder->Child(1));
    // With no current camera, the first "next" has to begin at the start of the folder.
    F->SetViewCamera(nullptr);
    EXPECT_EQ(F->PrevCamera(), nullptr);
    Run(152);
    EXPECT_EQ(F->ViewCamera(), First);
    EXPECT_NE(General().find("Switched view to camera \"" + std::string(First->GetName()) + "\"\n"), std::string::npos)
        << General();
    VrnDspCameraPropsStruct c = ViewCamera();
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(c.EyePos[i], First->Props.EyePos[i], 1e-5);
    // No events are pumped after this call, so the view must already stand at the second camera's
    // place when Run returns.
    Run(154);
    EXPECT_EQ(F->ViewCamera(), Second);
    c = ViewCamera();
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(c.EyePos[i], Second->Props.EyePos[i], 1e-5);
    Clear();
    Run(152);
    EXPECT_EQ(F->ViewCamera(), First);
    EXPECT_NE(General().find("Requested next of last camera - restarting from first camera.\n"), std::string::npos);
    Run(153);
    EXPECT_NE(General().find("Requested prev. of first camera - restarting from last camera.\n"), std::string::npos);
    EXPECT_EQ(F->ViewCamera(), Second);
    /* The last view is the camera before the current one, both ways.      */
    Run(156);
    // The current and the previous camera change places: from Second back to First, and the second
    // run returns to Second.
    EXPECT_EQ(F->ViewCamera(), First);
    Run(156);
    EXPECT_EQ(F->ViewCamera(), Second);
}

TEST_F(ActionsTest, ObjectCommandsWorkOnTheHighlightedElseTheSelectedNodes)
{
    VrnDBClass *DB = F->SceneDB();
    VrnDspDbObjectClass *Light = DB->ActiveScene->Lights->Child(0);
    DB->Highlighted = Light;
    Run(200);
    EXPECT_FALSE(Light->CurrentProps.Visible.GetValue());
    Run(201);
    EXPECT_TRUE(Light->CurrentProps.Visible.GetValue());
    /* Once shown again it is forgotten.                                    */
    Light->SetVisible(0, false);
    // The light was hidden directly and not through 200, and the 201 above used up the remembered
    // one. So there is nothing to bring back, even though the light is still highlighted.
    Run(201);
    EXPECT_FALSE(Light->CurrentProps.Visible.GetValue());
    DB->Highlighted = nullptr;

    /* Two selected and nothing highlighted: the single-object commands.   */
    for (int i = 0; i < 2; i++) {
        VrnDspSelectionRecordStruct Rec;
        VrnDspSelectionRecordInit(&Rec);
        Rec.Node = DB->ActiveScene->Lights->Child(i);
        DB->ObjectPicks.AddRecord(&Rec);
    }
    Clear();
    // Both commands need exactly one target. With two selected, each prints its own line, and the
    // exact comparison shows that nothing else was said.
    Run(217);
    Run(234);
    EXPECT_EQ(General(), "Please select single object to edit its geometry.\n"
                         "Please select single object to expand its hierarchy.\n");
    // The first light is still hidden from the step above, so its check shows that the command
    // acted on the selection.
    Run(199);
    EXPECT_TRUE(DB->ActiveScene->Lights->Child(0)->CurrentProps.Visible.GetValue());
    EXPECT_TRUE(DB->ActiveScene->Lights->Child(1)->CurrentProps.Visible.GetValue());
    DB->ObjectPicks.Clear();
    /* Without any target nothing happens and nothing is said.             */
    Clear();
    for (int Id : {199, 200, 201, 202, 203, 215, 220, 235, 236})
        Run(Id);
    EXPECT_EQ(General(), "");
}

TEST_F(ActionsTest, AuxiliaryGeometryHidesAndShowsTogether)
{
    VrnDBClass *DB = F->SceneDB();
    VrnDspDbObjectSceneClass *S = DB->ActiveScene;
    // The action is a toggle, so the test depends on starting from the visible state.
    ASSERT_TRUE(S->Cameras->CurrentProps.Visible.GetValue());
    Run(242);
    EXPECT_FALSE(S->Cameras->CurrentProps.Visible.GetValue());
    EXPECT_FALSE(S->Lights->CurrentProps.Visible.GetValue());
    ASSERT_NE(DB->ActiveAxes(), nullptr);
    EXPECT_FALSE(DB->ActiveAxes()->CurrentProps.Visible.GetValue());
    // One sum checks that all three grid planes are off. After the second run plane 0 alone is on
    // again.
    EXPECT_EQ(DB->GridShadow.PlaneOn[0] + DB->GridShadow.PlaneOn[1] + DB->GridShadow.PlaneOn[2], 0);
    Run(242);
    EXPECT_TRUE(S->Cameras->CurrentProps.Visible.GetValue());
    EXPECT_TRUE(S->Lights->CurrentProps.Visible.GetValue());
    EXPECT_TRUE(DB->ActiveAxes()->CurrentProps.Visible.GetValue());
    EXPECT_EQ(DB->GridShadow.PlaneOn[0], 1);
    EXPECT_EQ(DB->GridShadow.PlaneOn[1] + DB->GridShadow.PlaneOn[2], 0);
    /* The folders alone.                                                   */
    Run(241);
    EXPECT_FALSE(S->Cameras->CurrentProps.Visible.GetValue());
    EXPECT_TRUE(S->Lights->CurrentProps.Visible.GetValue());
    Run(240);
    EXPECT_FALSE(S->Lights->CurrentProps.Visible.GetValue());
}

TEST_F(ActionsTest, TheBuiltInFunctionsPageListsTheActionsByNameInTheOneHelpViewer)
{
    std::string Page = VrnDspBuiltinFuncsHelpPage();
    ASSERT_NE(Page.find("<H2>Built in functions</H2>"), std::string::npos) << Page;
    std::vector<std::string> Names;
    // Takes the word after each list tag up to the next space, so "<LI>VRN_DSP_EXIT (Regular)"
    // gives VRN_DSP_EXIT. Adding 4 steps over the tag, or the search would find the same one for
    // ever.
    for (size_t p = 0; (p = Page.find("<LI>", p)) != std::string::npos; p += 4)
        Names.push_back(Page.substr(p + 4, Page.find(' ', p) - p - 4));
    /* Every row of the table has a name, an id and a description.          */
    EXPECT_EQ(Names.size(), static_cast<size_t>(VRN_DSP_NUM_ACTIONS));
    // Strictly less rules out equal names as well as wrong order.
    for (size_t i = 1; i < Names.size(); i++)
        EXPECT_LT(std::strcmp(Names[i - 1].c_str(), Names[i].c_str()), 0) << Names[i - 1] << " " << Names[i];
    for (const char *Item :
         {"<LI>VRN_DSP_SET_WINDOWS_ARRANGEMENT (Radiobox): Sets 1, 2 or 4 graphics windows arrangements</LI>",
          "<LI>VRN_DSP_LOAD_RECENT_FILES (Selection): Load a recently loaded Geometry File</LI>",
          "<LI>VRN_DSP_EXIT (Regular): Exit Tarvex</LI>"})
        EXPECT_NE(Page.find(Item), std::string::npos) << Item;

    /* The three help pages come one after the other in one viewer.        */
    auto Viewers = [] {
        // A destroyed top-level window can stay in the toolkit's list until it is really deleted,
        // so viewers already being deleted are not counted.
        std::vector<VrnDspWxDlgBindInfoClass *> Found;
        for (wxWindow *W : wxTopLevelWindows)
            if (auto *V = dynamic_cast<VrnDspWxDlgBindInfoClass *>(W); V != nullptr && !W->IsBeingDeleted())
                Found.push_back(V);
        return Found;
    };
    // The first page comes again at the end, to show that the viewer also goes back to a page it
    // has shown before.
    const struct {
        int Id;
        const char *Title, *Heading;
    } Pages[] = {{176, "Built in functions", "<H2>Built in functions</H2>"},
                 {178, "Keyboard and Mouse Binding", "<H2>Keyboard and Mouse Binding</H2>"},
                 {177, "Modeler functions", "Modeler functions"},
                 {176, "Built in functions", "<H2>Built in functions</H2>"}};
    for (const auto &P : Pages) {
        Run(P.Id);
        Pump();
        std::vector<VrnDspWxDlgBindInfoClass *> Shown = Viewers();
        ASSERT_EQ(Shown.size(), 1u) << P.Id;
        EXPECT_TRUE(Shown[0]->IsShown());
        EXPECT_EQ(Shown[0]->GetTitle(), P.Title);
        EXPECT_NE(Shown[0]->Html.find(P.Heading), std::string::npos) << P.Id;
    }
    EXPECT_EQ(General().find("help viewer not available"), std::string::npos) << General();
}

} // namespace
