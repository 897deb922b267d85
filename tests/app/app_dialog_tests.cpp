/* The program's dialogs asked for by a plug-in (the host's name, confirm, */
/* error, string, directory, symbol, file, real, point and colour slots): */
/* a non-interactive run prints each and answers with its default; a name */
/* typed into the real dialog (xdotool) reaches the plug-in, and a line   */
/* typed for GETLINE the script.                                          */
#include <gtest/gtest.h>

#include <fstream>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

class AppDialogTest : public AppFixture {
protected:
    std::string Cfg;
    void SetUp() override
    {
        AppFixture::SetUp();
        Cfg = WriteConfig("AppExtensionsDir \"" TARVEX_APP_DIALOGS_EXT "\"\n");
    }
    /* The program started to wait for real input in its dialogs.         */
    pid_t StartInteractive(std::vector<std::string> Args)
    {
        unsetenv("TARVEX_NONINTERACTIVE");
        pid_t P = Start(std::move(Args));
        setenv("TARVEX_NONINTERACTIVE", "1", 1);
        return P;
    }
    /* Answers the name dialog titled Title with keys: Enter on the empty   */
    /* field first, until it is refused (the first key after the focus    */
    /* moves may be lost), then Text and Enter, typed again over the field  */
    /* while the dialog stays up and the log shows no Answer; true once it  */
    /* does.                                                                */
    bool AnswerNameDialog(const std::string &Title, const std::string &Text, const std::string &Answer)
    {
        if (!WaitForWindow("^" + Title + "$", 300))
            return false;
        const std::string Win = "$(xdotool search --onlyvisible --name '^" + Title + "$' | head -1)";
        bool Refused = false;
        /* A Return sent again too soon would be taken after the first keys */
        /* of Text and accept part of it: it is sent again only when the     */
        /* first has surely been lost.                                       */
        for (int i = 0; i < 4 && !Refused; i++) {
            EXPECT_EQ(Shell("xdotool windowfocus --sync " + Win + " key Return"), 0);
            Refused = WaitForLog("No data was entered.\n", 10000);
        }
        EXPECT_TRUE(Refused) << ReadFile(Dir + "/stderr.txt");
        /* The main window may take the focus while it comes up behind the  */
        /* dialog (there is no window manager): the dialog gets it back     */
        /* before each key, so that no part of Text goes elsewhere.          */
        std::string Keys = "xdotool search --onlyvisible --name '^" + Title + "$' windowfocus --sync %1 key ctrl+a";
        for (char c : Text) {
            /* key, not type: type would take the rest of the chain as text. */
            std::string Sym = c == '.' ? "period" : c == ' ' ? "space" : std::string(1, c);
            Keys += " windowfocus --sync %1 key " + Sym;
        }
        bool Answered = false;
        for (int i = 0; i < 5 && !Answered; i++) {
            Shell(Keys + " windowfocus --sync %1 key Return");
            Answered = WaitForLog(Answer, 3000);
        }
        return Answered || WaitForLog(Answer, 10000);
    }
};

} // namespace

TEST_F(AppDialogTest, ANonInteractiveRunShowsEachDialogAndTakesItsDefault)
{
    pid_t P = Start({Cfg, "-m", "-Y", "VRN_MDLR_TEST_ASK_ALL"});
    bool Done = WaitForLog("[Ask]: colour");
    Stop(P);
    std::string Log = ReadFile(Dir + "/stderr.txt");
    ASSERT_TRUE(Done) << Log;
    /* Pixman's own diagnostics (GTK under Xvfb) may land between a prompt  */
    /* and its answer; they are not the program's output.                   */
    const std::string Pixman = "*** BUG ***\nIn pixman_region32_init_rect: Invalid rectangle passed\n"
                               "Set a breakpoint on '_pixman_log_error' to debug\n\n";
    for (size_t p; (p = Log.find(Pixman)) != std::string::npos;)
        Log.erase(p, Pixman.size());
    /* Each dialog's caption and text, then what the plug-in got back: the  */
    /* questions are cancelled (the name as an empty string), the boxes    */
    /* accepted, the values and texts left as they were.                    */
    const char *Expected[] = {
        "Name the part: Part name: \n[Ask]: name 1 []\n",
        "Attention!: Confirm Clear\nClear the whole part?\n[Ask]: confirm 1\n",
        "Fatal error occured: The part has no faces.\n[Ask]: error 1\n",
        "Edit String Content: label\n[Ask]: string 0 [label]\n",
        "Output folder: \n[Ask]: directory 0 []\n",
        "Symbols: \n[Ask]: symbol 0 []\n",
        "Load Texture from....: \n[Ask]: file 0 []\n",
        "Fillet: Radius: \n[Ask]: real 0 2.5\n",
        "Centre: Centre: \n[Ask]: point 0 1 2 3\n",
        "Colour: \n[Ask]: colour 0 -1 -1 -1\n",
    };
    size_t At = 0;
    for (const char *E : Expected) {
        size_t Found = Log.find(E, At);
        EXPECT_NE(Found, std::string::npos) << E << "\n" << Log;
        if (Found != std::string::npos)
            At = Found;
    }
}

TEST_F(AppDialogTest, ANameTypedIntoTheRealDialogReachesThePlugin)
{
    pid_t P = StartInteractive({Cfg, "-m", "-Y", "VRN_MDLR_TEST_ASK_NAME"});
    bool Got = AnswerNameDialog("Name the part", "bolt", "[AskName]: name 1 [bolt]\n");
    Stop(P);
    EXPECT_TRUE(Got) << ReadFile(Dir + "/stderr.txt");
}

/* Enter in the number dialogs presses "Ok", as in the name dialog: the   */
/* plug-in gets the shown value as accepted. A key lost while the focus  */
/* moves is pressed again while the dialog is still up.                   */
TEST_F(AppDialogTest, EnterInANumberDialogAcceptsTheShownValue)
{
    const struct {
        const char *Action, *Title, *Answer;
    } Dialogs[] = {
        {"VRN_MDLR_TEST_ASK_REAL", "Fillet", "[AskReal]: real 1 2.5\n"},
        {"VRN_MDLR_TEST_ASK_POINT", "Centre", "[AskPoint]: point 1 1 2 3\n"},
    };
    for (const auto &D : Dialogs) {
        SCOPED_TRACE(D.Action);
        pid_t P = StartInteractive({Cfg, "-m", "-Y", D.Action});
        const std::string Find = "xdotool search --onlyvisible --name '^" + std::string(D.Title) + "$'";
        bool Up = WaitForWindow("^" + std::string(D.Title) + "$", 300);
        EXPECT_TRUE(Up) << ReadFile(Dir + "/stderr.txt");
        bool Answered = false;
        for (int i = 0; i < 10 && Up && !Answered; i++) {
            Shell("xdotool windowfocus --sync $(" + Find + " | head -1) key Return");
            Answered = WaitForLog(D.Answer, 1000);
            Up = Shell(Find + " >/dev/null 2>&1") == 0;
        }
        Answered = Answered || WaitForLog(D.Answer, 5000);
        Stop(P);
        EXPECT_TRUE(Answered) << ReadFile(Dir + "/stderr.txt");
    }
}

TEST_F(AppDialogTest, GetlineTakesTheLineTypedIntoItsDialog)
{
    std::string Script = Dir + "/ask.vrn";
    std::ofstream(Script) << "x = getline(2);\nprintf(\"twice=%5.2f\\\\n\", list(x * 2));\n";
    pid_t P = StartInteractive({Cfg, "-m", "-Q", Script});
    bool Got = AnswerNameDialog("Vorn Interpreter get line:", "2.5", "twice= 5.00\n");
    Stop(P);
    EXPECT_TRUE(Got) << ReadFile(Dir + "/stderr.txt");
}

/* With -t the window closes only after the single action is set up: its   */
/* panel's dialogs run while the window is still there.                      */
TEST_F(AppDialogTest, ATestedRunSetsUpTheSingleActionWithItsDialogsBeforeTheWindowCloses)
{
    std::ofstream(Dir + "/TarvexTesting.cfg") << "TarvexTesting {\n}\nInteractiveFuncs {\n}\n";
    std::string Tested =
        WriteConfig("AppExtensionsDir \"" TARVEX_APP_DIALOGS_EXT "\"\nTarvexTestingPath \"" + Dir + "\"\n");
    RunResult R = Run({Tested, "-m", "-Y", "VRN_MDLR_TEST_ASK_ALL", "-t"});
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    size_t Testing = R.Err.find("Configuration: Loaded \"TarvexTesting.cfg\"");
    ASSERT_NE(Testing, std::string::npos) << R.Err;
    size_t First = R.Err.find("[Ask]: name 1 []\n", Testing), Last = R.Err.find("[Ask]: colour 0 -1 -1 -1\n", Testing);
    EXPECT_NE(First, std::string::npos) << R.Err;
    EXPECT_NE(Last, std::string::npos) << R.Err;
    EXPECT_EQ(R.Err.find("host services were used"), std::string::npos) << R.Err;
}
