/* The scenes' script windows in the real main window: keys and mouse     */
/* through the toolkit's input simulator, the panes' texts, the views'     */
/* pixels and a test plug-in's objects re-evaluated from the script.       */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <wx/menu.h>
#include <wx/uiaction.h>

#include "FrameTestSupport.h"
#include "GrOglWindow.h"
#include "TarvexInterp.h"
#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspDbObject.h"
#include "VrnDspInterpRegistry.h"
#include "VrnDspWxDlgSearch.h"
#include "VrnDspWxTextEditWindow.h"
#include "VrnMdlr.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"
#include "vorn/prim_lib.h"

namespace {

using Win = VrnDspWxTextEditWindowClass;

// One main window for each test, with the helpers that work on its scripts. The member order
// matters: H is built from Cfg and F is read from H, so Cfg must be declared first and F last.
struct ScriptFrame {
    VrnDspStartupConfigStruct Cfg = Sized();
    FrameHolder H{Cfg};
    VrnDspFrameClass *F = H.F;
    // Script generation is switched on only after Initialize; the echo tests depend on it, and one
    // of them sets it back to 0 to show that the script then stays as it is.
    ScriptFrame()
    {
        F->Initialize();
        F->ConfigProps()->GenScriptCode = 1;
        Pump();
    }
    static VrnDspStartupConfigStruct Sized()
    {
        VrnDspStartupConfigStruct C;
        C.InputWinHeight = 220;
        C.OutputWinHeight = 160;
        return C;
    }
    // Asked of the frame on every call instead of being kept, so the helpers below act on
    // whichever input window is active at that moment.
    Win *W() const { return F->ActiveInputWindow(); }
    // Window must be a page of the input notebook: for any other window GetPageIndex gives -1,
    // which the cast would turn into a huge page number.
    std::string Title(Win *Window) const
    {
        wxAuiNotebook *In = F->InputBook();
        return In->GetPageText(static_cast<size_t>(In->GetPageIndex(Window))).utf8_str().data();
    }
    // The tests use byte offsets found in this string as text positions for ClickAt and Drag. The
    // two agree only while the script is plain ASCII, one byte per character.
    std::string Script() const { return W()->GetValue().utf8_str().data(); }
    /* A geometry node of the active scene. */
    VrnDspDbObjectClass *Add(IPObjectStruct *Obj, const char *Name)
    {
        IPSetObjectName(Obj, Name);
        VrnDspDbObjectClass *Root = F->SceneDB()->ActiveScene->GeomRoot;
        auto *N = new VrnDspDbObjectClass(Obj, VRN_DSP_KIND_GEOMETRY, Root, false, false);
        // The node has to hang under the active scene's geometry root before a test renames,
        // deletes or re-evaluates it through the database.
        EXPECT_TRUE(Root->AddChild(N, false));
        return N;
    }
    /* The pointer over the window at text position Pos, and a click there. */
    wxPoint ScreenAt(int Pos) const
    {
        wxRect R;
        EXPECT_TRUE(W()->GetCaretPositionForIndex(Pos, R));
        // The caret rectangle is in the coordinates of the whole text, so GetPhysicalPoint takes
        // the scrolling out before the change to screen coordinates. Two pixels right and half a
        // line down puts the pointer on the character that follows Pos, not on the border between
        // two characters or lines.
        return W()->ClientToScreen(W()->GetPhysicalPoint(R.GetPosition()) + wxPoint(2, R.height / 2));
    }
    void ClickAt(wxUIActionSimulator &Sim, int Pos)
    {
        Sim.MouseMove(ScreenAt(Pos));
        Pump();
        Sim.MouseClick();
        Pump();
        // The click brings the focus and runs the window's mouse handling, but it may set the
        // caret beside the wanted character. The exact position is therefore set after the click;
        // set before it, the click would move it again.
        W()->SetInsertionPoint(Pos);
    }
    // Sends the menu command straight to the window, with no menu opened. Checked travels in the
    // event's integer, where wxCommandEvent::IsChecked reads it for the items that carry a check
    // mark. Window is not touched after ProcessEvent, so the command may close it.
    void Command(Win *Window, int Id, bool Checked = false)
    {
        wxCommandEvent E(wxEVT_MENU, Id);
        E.SetInt(Checked ? 1 : 0);
        E.SetEventObject(Window);
        Window->GetEventHandler()->ProcessEvent(E);
        Pump();
    }
};

bool Has(const std::string &Text, const std::string &Part)
{
    return Text.find(Part) != std::string::npos;
}

/* View 0's picture as it is drawn now. */
std::vector<unsigned char> ViewPixels(VrnDspFrameClass *F)
{
    gr::OglWindow *V = F->OglWindow(0);
    int Polygons = 0, W = 0, H = 0;
    // The context must be current before Render and ReadPixels. Rendering here, and not waiting
    // for a paint event, makes the pixels show the scene as it is at the call.
    EXPECT_TRUE(V->SetCurrent(*F->SharedContext()));
    EXPECT_TRUE(V->Render(&Polygons));
    return V->ReadPixels(&W, &H);
}

// Counts pixels of three bytes each; a pixel counts once however many of its bytes differ. The
// comparison ends with the shorter picture, so buffers of 6 and 9 bytes compare two pixels and the
// third is not counted.
int DifferingPixels(const std::vector<unsigned char> &A, const std::vector<unsigned char> &B)
{
    int Count = 0;
    for (size_t i = 0; i + 2 < A.size() && i + 2 < B.size(); i += 3)
        Count += A[i] != B[i] || A[i + 1] != B[i + 1] || A[i + 2] != B[i + 2];
    return Count;
}

// The interpreter callback is a plain function without a user pointer, so what it saw is kept in
// these two globals. Calls is never set back, and the expected count of 1 holds because a single
// run reaches the callback.
int Calls = 0;
std::string LastText;
int CountCalls(const char *Text)
{
    // A std::string cannot be built from a null pointer, hence the empty text in its place.
    LastText = Text != nullptr ? Text : "";
    return ++Calls;
}

} // namespace

TEST(ScriptWindows, EverySceneHasItsWindowFoundByTitleAndInterpretersGetIdsFromTen)
{
    ScriptFrame S;
    VrnDspFrameClass *F = S.F;
    Win *Scene = S.W();
    ASSERT_NE(Scene, nullptr);
    EXPECT_EQ(S.Title(Scene), "Scene (Execute Single Block)");
    EXPECT_EQ(Scene->Mode(), Win::MODE_BLOCK);
    EXPECT_EQ(F->InputWindowSceneName(Scene), "Scene");
    Win *File = F->NewInputWindow("/tmp/scripts/part.vrn", -1);
    EXPECT_EQ(F->FindInputWindow("/tmp/scripts/part"), File);
    EXPECT_EQ(F->InputWindowSceneName(File), "");
    /* Only the unsaved mark is dropped: "Part1" is not "Part". */
    Win *Part = F->NewInputWindow("Part1", -1);
    EXPECT_EQ(F->FindInputWindow("Part"), nullptr);
    EXPECT_EQ(F->FindInputWindow("Part1"), Part);
    // An output pane has no interpreter, in contrast to the class's initial id of 1.
    EXPECT_EQ(F->OutputWindow(VrnDspFrameClass::PAGE_INTERP)->InterpId(), -1);

    int First = F->RegisterInterpFunc(CountCalls, "Tester", "Ts >", ".tst");
    int Second = F->RegisterInterpFunc(CountCalls, "Other", "Ot >", ".oth");
    EXPECT_EQ(Second, First + 1);
    EXPECT_GE(First, 10);
    // Id 1 is the built-in interpreter, shown as "Vorn" in the message checked below. It is not
    // among the registered ones, so the lookup finds nothing.
    EXPECT_EQ(F->FindInterp(1), nullptr);
    ASSERT_NE(F->FindInterp(First), nullptr);
    EXPECT_STREQ(F->FindInterp(First)->Extension, ".tst");
    Win *Tst = F->NewInputWindow("job.tst", -1);
    // The title's extension selects the interpreter: ".tst" was registered first.
    EXPECT_EQ(Tst->InterpId(), First);
    /* Its texts reach that interpreter as typed: comments and strings are */
    /* its own language's.                                                 */
    const char *Typed = "x = '#' # c\n# line\ncomment $ y $\nz = 1\n";
    Tst->SetScriptText(Typed);
    Tst->ExecuteInMode(Win::MODE_ALL);
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(LastText, Typed);
    // Opening and running a .tst page leaves the active extension alone; it becomes .tst only
    // after the interpreter type is switched to First below.
    EXPECT_STREQ(VrnDspActiveScriptExtension(), ".vrn");

    /* A window with text warns when another interpreter takes it over. */
    F->SetInputInterpType(Second, true);
    EXPECT_FALSE(Has(PaneText(F, 0), "Code Generation May be Wrong"));
    // Back to type 1 before the text is set, so that the next switch finds a "Vorn" window with
    // text and has something to warn about.
    F->SetInputInterpType(1, true);
    Scene->SetScriptText("a = 1;");
    F->SetInputInterpType(First, true);
    EXPECT_TRUE(Has(PaneText(F, 0), "interpreter type (\"Vorn\") is different from global config type (\"Tester\")"));
    EXPECT_STREQ(VrnDspActiveScriptExtension(), ".tst");
    F->SetInputInterpType(1, false);
}

TEST(ScriptWindows, BlockModeRunsTheStatementAtTheCursorAndMovesIntoTheNext)
{
    ScriptFrame S;
    S.W()->SetScriptText("a = 1;\nb = 2;\nc = 3;");
    wxUIActionSimulator Sim;
    // Position 9 is the "=" of "b = 2;", which covers 7 to 12; the line break is at 13 and "c =
    // 3;" covers 14 to 19. After the run the caret must therefore lie strictly between 14 and 20.
    S.ClickAt(Sim, 9);
    Sim.Char(WXK_RETURN);
    Pump();
    std::string Interp = PaneText(S.F, VrnDspFrameClass::PAGE_INTERP);
    EXPECT_TRUE(Has(Interp, "Vorn> b = 2;\n")) << Interp;
    EXPECT_FALSE(Has(Interp, "Vorn> a = 1;")) << Interp;
    long Cursor = S.W()->GetInsertionPoint();
    EXPECT_GT(Cursor, 14);
    EXPECT_LT(Cursor, 20);
    /* No line break went into the text. */
    EXPECT_EQ(S.Script(), "a = 1;\nb = 2;\nc = 3;");

    /* A statement just typed at the end of its line runs; after the last */
    /* one a line opens for the next.                                      */
    S.ClickAt(Sim, 20);
    Sim.Char(WXK_RETURN);
    Pump();
    EXPECT_TRUE(Has(PaneText(S.F, VrnDspFrameClass::PAGE_INTERP), "Vorn> c = 3;\n"));
    EXPECT_EQ(S.Script(), "a = 1;\nb = 2;\nc = 3;\n");
    EXPECT_EQ(S.W()->GetInsertionPoint(), S.W()->GetLastPosition());

    /* In edit mode Enter breaks the line and marks the script unsaved once. */
    S.Command(S.W(), Win::CMD_EDIT_ONLY);
    // Position 6 is the end of the first line. Two Enters give two more line breaks there, while
    // the title gets a single "*".
    S.ClickAt(Sim, 6);
    Sim.Char(WXK_RETURN);
    Sim.Char(WXK_RETURN);
    Pump();
    EXPECT_EQ(S.Script(), "a = 1;\n\n\nb = 2;\nc = 3;\n");
    EXPECT_EQ(S.Title(S.W()), "Scene (Edit Script)*");
}

TEST(ScriptWindows, ExecuteAllDropsCommentsButKeepsHashesInStrings)
{
    ScriptFrame S;
    S.W()->SetScriptText("x = 1; # note\ny = \"a#b\";\ncomment $ skip me $\nz = 3;\ncomment $ w = 4;");
    // The command runs the script by itself: no Enter is simulated before the interpreter pane is
    // read.
    S.Command(S.W(), Win::CMD_EXEC_ALL);
    std::string Interp = PaneText(S.F, VrnDspFrameClass::PAGE_INTERP);
    EXPECT_TRUE(Has(Interp, "Vorn> x = 1;\n")) << Interp;
    EXPECT_TRUE(Has(Interp, "y = \"a#b\";\n")) << Interp;
    EXPECT_TRUE(Has(Interp, "Vorn> z = 3;\n")) << Interp;
    /* The unclosed block loses only its keyword. */
    EXPECT_TRUE(Has(Interp, " w = 4;\n")) << Interp;
    for (const char *Gone : {"note", "skip", "comment"})
        EXPECT_FALSE(Has(Interp, Gone)) << Gone;
    EXPECT_TRUE(Has(PaneText(S.F, 0), "Press enter to Execute All\n"));
    EXPECT_EQ(S.Title(S.W()), "Scene (Execute All)");
    /* The text itself keeps its comments. */
    EXPECT_TRUE(Has(S.Script(), "# note"));
}

TEST(ScriptWindows, PasteAndModeChoicesRewriteTheTitle)
{
    ScriptFrame S;
    Win *W = S.W();
    // Marked unsaved first, so the mode changes below show that a rewritten title keeps its "*".
    // It also makes the title after the paste independent of what the clipboard holds.
    W->SetSaved(false);
    EXPECT_EQ(S.Title(W), "Scene (Execute Single Block)*");
    S.Command(W, Win::CMD_EXEC_ALL);
    EXPECT_EQ(S.Title(W), "Scene (Execute All)*");
    S.Command(W, Win::CMD_PASTE);
    EXPECT_EQ(W->Mode(), Win::MODE_EDIT);
    EXPECT_EQ(S.Title(W), "Scene (Edit Script)*");
    W->SetSaved(true);
    EXPECT_EQ(S.Title(W), "Scene (Edit Script)");

    /* The menu's items follow the mode and the script options. */
    S.F->ConfigProps()->DelObjFromScript = 1;
    // The caller owns the menu. Its check marks are set while it is built, so the option above has
    // to be changed before this call.
    std::unique_ptr<wxMenu> Menu(W->BuildPopupMenu());
    EXPECT_TRUE(Menu->IsChecked(Win::CMD_EDIT_ONLY));
    EXPECT_TRUE(Menu->IsChecked(Win::CMD_DELETE_FROM_SCRIPT));
    EXPECT_TRUE(Menu->IsChecked(Win::CMD_GENERATE_CODE));
    EXPECT_FALSE(Menu->IsChecked(Win::CMD_AUTO_SAVE));
    S.Command(W, Win::CMD_AUTO_SAVE, true);
    EXPECT_EQ(S.F->ConfigProps()->AutoSaveScript, 1);

    /* A scene's window cannot be closed; another script can. */
    S.Command(W, Win::CMD_CLOSE);
    EXPECT_TRUE(Has(PaneText(S.F, 0), "The input window is associated with scene \"Scene\" and cannot be closed.\n"));
    // A new window counts as saved, so closing it raises no question that would hold up the test.
    Win *Other = S.F->NewInputWindow("New Input", 7500);
    size_t Pages = S.F->InputBook()->GetPageCount();
    S.Command(Other, Win::CMD_CLOSE);
    EXPECT_EQ(S.F->InputBook()->GetPageCount(), Pages - 1);
}

/* The shown dialog of type T, if any: made by the action, not by the check. */
template <class T> T *ShownDialog()
{
    // The cast also accepts classes derived from T, and the first shown match in the list of
    // top-level windows wins. Hidden dialogs are passed over.
    for (wxWindow *Top : wxTopLevelWindows)
        if (auto *D = dynamic_cast<T *>(Top); D != nullptr && D->IsShown())
            return D;
    return nullptr;
}

TEST(ScriptWindows, FindAndReplaceActionsOpenTheWindowsOwnDialogs)
{
    ScriptFrame S;
    S.W()->SetScriptText("ab = 1;\nab;");
    S.W()->DoAction(262);
    Pump();
    auto *Find = ShownDialog<VrnDspWxDlgSearchClass>();
    ASSERT_NE(Find, nullptr) << PaneText(S.F, 0);
    EXPECT_EQ(Find->TextWindow, S.W());
    Find->FindCtrl->ChangeValue("ab");
    // "ab = 1;" and its line break take positions 0 to 7, so the second "ab" starts at 8.
    EXPECT_EQ(Find->FindNext(), 0);
    EXPECT_EQ(Find->FindNext(), 8);

    S.W()->DoAction(263);
    Pump();
    auto *Replace = ShownDialog<VrnDspWxDlgReplaceClass>();
    ASSERT_NE(Replace, nullptr);
    EXPECT_EQ(Replace->TextWindow, S.W());
    Replace->FindCtrl->ChangeValue("ab");
    Replace->ReplaceCtrl->ChangeValue("cd");
    EXPECT_EQ(Replace->FindNext(), 0);
    // Replaces the match that FindNext has just found and no other: the "ab" on the second line
    // stays.
    Replace->Replace();
    EXPECT_EQ(S.Script(), "cd = 1;\nab;");
    EXPECT_FALSE(Has(PaneText(S.F, 0), "not available")) << PaneText(S.F, 0);
}

TEST(ScriptWindows, DatabaseEditsAreEchoedIntoTheScript)
{
    ScriptFrame S;
    VrnDBClass *DB = S.F->SceneDB();
    Win *W = S.W();
    // B2 and AB both contain the name B, so the renaming below can only pass if whole words are
    // compared. The lower-case "b" in the script must change too, as names are matched without
    // regard to case.
    VrnDspDbObjectClass *B = S.Add(IPGenNUMValObject(1), "B");
    S.Add(IPGenNUMValObject(2), "B2");
    S.Add(IPGenNUMValObject(3), "AB");
    W->SetScriptText("B = 1;\nx = b + B2 + AB;\nviewobj(B);\n");
    ASSERT_TRUE(DB->RenameObject("C", B));
    EXPECT_EQ(S.Script(), "C = 1;\nx = C + B2 + AB;\nviewobj(C);\n");
    EXPECT_EQ(S.Title(W), "Scene (Execute Single Block)*");
    // The new name CC contains the old name C. A replacement that searched its own result again
    // would find C once more, so the search has to go on behind the inserted text.
    W->SetScriptText("C = 1;\nviewobj(C);\n");
    ASSERT_TRUE(DB->RenameObject("CC", B));
    EXPECT_EQ(S.Script(), "CC = 1;\nviewobj(CC);\n");

    /* A deletion takes the assignment and viewobj lines, when asked to. */
    VrnDspDbObjectClass *A = S.Add(IPGenNUMValObject(4), "A");
    W->SetScriptText("A = 1;\nviewobj(A);\nCC = 2;\nviewobj(CC);\n");
    S.F->ConfigProps()->DelObjFromScript = 1;
    // Each removed statement takes its line break along, so neither an empty line nor a joined one
    // is left in front of the CC lines.
    DB->DeleteObject(A, false, true, true);
    EXPECT_EQ(S.Script(), "CC = 2;\nviewobj(CC);\n");

    /* A matrix goes on the line after the assignment; the next replaces it. */
    W->SetScriptText("CC = 1;\nK = 2;\n");
    VrnMatType M;
    MatGenMatTrans(2, 0, 0, M);
    // Setting the matrix and echoing it are separate calls here; the statement is checked after
    // EchoObjectMatrix. A translation by 2 along x is written as "tx( 2 )", a uniform scale by 2
    // as "sc( 2 )".
    B->SetMatrix(M, false);
    S.F->EchoObjectMatrix(B);
    EXPECT_EQ(S.Script(), "CC = 1;\nCC = CC * tx( 2 );\nK = 2;\n");
    MatGenMatUnifScale(2, M);
    B->SetMatrix(M, false);
    S.F->EchoObjectMatrix(B);
    EXPECT_EQ(S.Script(), "CC = 1;\nCC = CC * sc( 2 );\nK = 2;\n");
    // With the matrix reset there is nothing left to state, so the matrix line goes and the
    // assignment stays.
    DB->ResetObjectMatrix(B, true);
    EXPECT_EQ(S.Script(), "CC = 1;\nK = 2;\n");

    /* A renamed scene's window follows; without script generation nothing */
    /* is echoed.                                                           */
    W->SetSaved(false);
    ASSERT_TRUE(DB->RenameObject("Works", DB->ActiveScene));
    // The renamed title keeps the "*" but not the mode name in parentheses.
    EXPECT_EQ(S.Title(W), "Works*");
    EXPECT_EQ(S.F->ActiveInputWindow(), W);
    S.F->ConfigProps()->GenScriptCode = 0;
    ASSERT_TRUE(DB->RenameObject("D", B));
    // The object is now called D, yet the script still says CC because script generation is off.
    // The scene's title below stays behind in the same way.
    EXPECT_EQ(S.Script(), "CC = 1;\nK = 2;\n");
    ASSERT_TRUE(DB->RenameObject("Again", DB->ActiveScene));
    EXPECT_EQ(S.Title(W), "Works*");
}

TEST(ScriptWindows, LoadingAScriptDropsOnlyWhatTheSaverAdded)
{
    ScriptFrame S;
    // An array and not a pointer to a literal, because mkdtemp writes the final name over the X
    // characters.
    char Dir[] = "/tmp/tarvex_scr_XXXXXX";
    ASSERT_NE(mkdtemp(Dir), nullptr);
    std::string Saved = std::string(Dir) + "/saved.vrn", Own = std::string(Dir) + "/own.vrn";
    Win *W = S.W();
    // SaveScriptFile is given only a path, so the page to be saved is brought to the front first.
    S.F->SelectPanelPage(W, S.F->InputBook());
    W->SetScriptText("a = 1;\n");
    ASSERT_TRUE(S.F->SaveScriptFile(Saved.c_str()));
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // LoadFile reads it. The include line at its head is dropped on loading, but a comment that
    // merely mentions the property name must not be taken for the saver's trailer, or "c = 3;"
    // would be lost with it.
    std::ofstream(Own) << "include(\"x.vrn\");\nb = 2;\n# _OGL_OBJ_PROPS = is only mentioned here\nc = 3;\n";
    Win *Back = S.F->NewInputWindow("back", -1);
    ASSERT_TRUE(Back->LoadFile(Saved.c_str()));
    EXPECT_EQ(std::string(Back->GetValue().utf8_str().data()), "a = 1;\n");
    ASSERT_TRUE(Back->LoadFile(Own.c_str()));
    EXPECT_EQ(std::string(Back->GetValue().utf8_str().data()),
              "b = 2;\n# _OGL_OBJ_PROPS = is only mentioned here\nc = 3;\n");
    EXPECT_FALSE(Back->LoadFile((std::string(Dir) + "/none.vrn").c_str()));
    size_t Pages = S.F->InputBook()->GetPageCount();
    EXPECT_FALSE(S.F->LoadScriptFile((std::string(Dir) + "/none.vrn").c_str(), false));
    // A failed load must not leave an empty page behind.
    EXPECT_EQ(S.F->InputBook()->GetPageCount(), Pages);
    EXPECT_TRUE(Has(PaneText(S.F, 0), "Failed to load script file \""));
    EXPECT_EQ(std::system(("rm -rf '" + std::string(Dir) + "'").c_str()), 0);
}

/* The test plug-in's square: its statement in the script is dragged and   */
/* typed over, and every change re-runs the function.                      */
class LiveEditing : public testing::Test {
protected:
    void SetUp() override
    {
        // gtest builds a new fixture object for each test, so a static flag is needed to load the
        // plug-in once per process. Square is a member and is looked up every time.
        static bool Loaded = false;
        if (!Loaded) {
            ASSERT_EQ(VrnDspLoadPluginsFrom(TARVEX_SCRIPT_TEST_EXT), 1);
            VrnMdlrClass::BuildFuncDefaults();
            Loaded = true;
        }
        Square = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_SQUARE");
        ASSERT_NE(Square, nullptr);
    }
    /* A square made and committed: its statement lands in the script. */
    VrnDspDbObjectClass *MakeSquare(ScriptFrame &S, double Size)
    {
        *(double *)Square->Defaults[1] = Size;
        *(bool *)Square->Defaults[2] = true;
        // Defaults 1 and 2 point at the plug-in's own Size and Solid variables. They are set
        // before InitParamVals fills the parameters, which EncodeParams then turns into the string
        // stored on the object.
        VrnMdlrFuncInfoClass FI(Square->FuncId, nullptr);
        FI.InitFlags(Square->Flags, nullptr);
        EXPECT_TRUE(VrnMdlrClass::InitParamVals(Square, &FI));
        char *Params = VrnMdlrClass::EncodeParams(&FI);
        const double Corner[3] = {0, 0, 0};
        VrnDspDbObjectClass *N = S.Add(PrimGenBOXObject(Corner, 0.1, 0.1, 0.1), "SQ");
        AttrIDSetObjectStrAttrib(N->Obj, VRN_DSP_ATTR_PARAM_STRING, Params);
        std::free(Params);
        S.F->SceneDB()->Reevaluate(N);
        Pump();
        // Looked up again by name instead of returning N, so the caller gets the node that bears
        // the name after the re-evaluation.
        return S.F->SceneDB()->FindObjectByName("SQ", false, true, false);
    }
    /* A right-button drag from the token at Pos by (dx, dy) pixels. */
    static void Drag(ScriptFrame &S, int Pos, int dx, int dy)
    {
        // Events are pumped after each step, so the window has handled the button press before the
        // pointer moves. Screen y grows downwards, so a negative dy drags upwards.
        wxUIActionSimulator Sim;
        wxPoint At = S.ScreenAt(Pos);
        Sim.MouseMove(At);
        Pump();
        Sim.MouseDown(wxMOUSE_BTN_RIGHT);
        Pump();
        EXPECT_TRUE(S.W()->IsDragging());
        Sim.MouseMove(At + wxPoint(dx, dy));
        Pump();
        Sim.MouseUp(wxMOUSE_BTN_RIGHT);
        Pump();
        EXPECT_FALSE(S.W()->IsDragging());
    }
    VrnMdlrFuncTableStruct *Square = nullptr;
};

TEST_F(LiveEditing, DraggingNumbersAndBooleansReevaluatesTheObject)
{
    ScriptFrame S;
    // The grid is switched off so that the pixel comparison below measures the object alone.
    S.F->GridShadowProps()->HighlightLines = 0;
    S.F->GridShadowProps()->PlaneOn[0] = 0;
    S.F->ApplyGridSettings();
    VrnDspDbObjectClass *Sq = MakeSquare(S, 1.5);
    ASSERT_NE(Sq, nullptr);
    /* The commit's statement: its comment, the command and viewobj. */
    EXPECT_EQ(S.Script().rfind("\n#Create a test square\nSQ = Tarvex_", 0), 0u) << S.Script();
    EXPECT_TRUE(Has(S.Script(), "( 1.5, true ):\nviewobj(SQ);\n")) << S.Script();
    std::vector<unsigned char> Before = ViewPixels(S.F);

    std::string Log = PaneText(S.F, 0);
    // One past the start puts the pointer inside the number. Ten pixels to the right at 0.01 each
    // add 0.1, so 1.5 becomes 1.6.
    Drag(S, static_cast<int>(S.Script().find("1.5")) + 1, 10, 0);
    /* The statement is written back from the object's new parameters.  */
    EXPECT_TRUE(Has(S.Script(), "( 1.6, true ):\nviewobj(SQ);")) << S.Script();
    EXPECT_TRUE(Has(PaneText(S.F, 0).substr(Log.size()), "square 1.6 solid"));
    /* The larger cube's edges moved. */
    EXPECT_GT(DifferingPixels(Before, ViewPixels(S.F)), 500);

    /* Upwards counts five times as much per pixel. */
    Drag(S, static_cast<int>(S.Script().find("1.6")) + 1, 0, -4);
    EXPECT_TRUE(Has(S.Script(), "( 1.8, true )")) << S.Script();

    /* A literal not in "%g" form steps by whole numbers from its integer. */
    S.W()->SetScriptText("\n#Create a test square\nSQ = Tarvex_Square( 2.50, true ):\nviewobj(SQ);\n");
    S.W()->SetMode(Win::MODE_BLOCK);
    // "%g" would print 2.50 as 2.5, so the literal does not match its own printed form. The drag
    // starts from the integer 2 and adds 1 per pixel: three pixels give 5.
    Drag(S, static_cast<int>(S.Script().find("2.50")) + 1, 3, 0);
    EXPECT_TRUE(Has(S.Script(), "( 5, true )")) << S.Script();

    /* A boolean flips with any movement. */
    Log = PaneText(S.F, 0);
    Drag(S, static_cast<int>(S.Script().find("true")) + 1, 1, 0);
    EXPECT_TRUE(Has(S.Script(), "( 5, false ):")) << S.Script();
    EXPECT_TRUE(Has(PaneText(S.F, 0).substr(Log.size()), "square 5 flat"));
}

TEST_F(LiveEditing, TypingReevaluatesOnTheDigitNotOnTheDotAndRenamesByTheName)
{
    ScriptFrame S;
    ASSERT_NE(MakeSquare(S, 1.0), nullptr);
    ASSERT_TRUE(Has(S.Script(), "( 1, true ):")) << S.Script();
    wxUIActionSimulator Sim;
    // The size 1.0 is written as "1", and the caret goes right behind that digit. The dot then
    // makes "1.", which must not run the function, and the 5 makes "1.5", which must.
    S.ClickAt(Sim, static_cast<int>(S.Script().find("1, true")) + 1);
    std::string Log = PaneText(S.F, 0);
    Sim.Char('.');
    Pump();
    EXPECT_FALSE(Has(PaneText(S.F, 0).substr(Log.size()), "square"));
    Sim.Char('5');
    Pump();
    EXPECT_TRUE(Has(PaneText(S.F, 0).substr(Log.size()), "square 1.5 solid")) << PaneText(S.F, 0);
    EXPECT_TRUE(Has(S.Script(), "( 1.5, true ):")) << S.Script();

    /* Typing over the object's name renames the object. */
    S.ClickAt(Sim, static_cast<int>(S.Script().find("SQ =")) + 2);
    Sim.Char('x');
    Pump();
    EXPECT_NE(S.F->SceneDB()->FindObjectByName("SQx", false, true, false), nullptr);
    EXPECT_TRUE(Has(S.Script(), "viewobj(SQx);")) << S.Script();

    /* A bad parameter keeps the user's text and the object. */
    S.ClickAt(Sim, static_cast<int>(S.Script().find("1.5")) + 3);
    Log = PaneText(S.F, 0);
    Sim.Char('x');
    Pump();
    EXPECT_TRUE(Has(PaneText(S.F, 0).substr(Log.size()),
                    "Edit Geometry of Object \"SQx\" failed. Check function parameters\n"));
    EXPECT_TRUE(Has(S.Script(), "( 1.5x, true )"));
    EXPECT_NE(S.F->SceneDB()->FindObjectByName("SQx", false, true, false), nullptr);
}
