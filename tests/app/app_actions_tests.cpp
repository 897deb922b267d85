/* The built-in actions, their bindings and the testing procedure in the    */
/* real program: "-t" replays TarvexTesting.cfg from the configured testing */
/* directory, with the test functions of their own Extensions folder.       */
#include <gtest/gtest.h>

#include <fstream>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

const std::string StepsExt = std::string(TARVEX_APP_TEST_EXT) + "/../StepsExtensions";

/* The focused view as the test group's view function reports it. */
struct ViewReport {
    // The defaults describe no real view: Persp -1 matches neither Perspective<0> nor
    // Perspective<1>, and the zero eye matches none of the directions checked below.
    double Eye[3] = {0, 0, 0}, Up[3] = {0, 0, 0};
    int Persp = -1, Width = 0, Height = 0;
};

/* The report that starts Line ("[View]: view eye ..."); false when none. */
bool ReadView(const std::string &Line, ViewReport *V)
{
    // sscanf counts the conversions it stored: three for the eye, three for up, one for persp and
    // two for the size make 9. A line with another prefix or one cut short gives less, so the
    // result is false. V may be partly filled by then, so use it only after true.
    return std::sscanf(Line.c_str(), "[View]: view eye %lf %lf %lf up %lf %lf %lf persp %d size %d %d", &V->Eye[0],
                       &V->Eye[1], &V->Eye[2], &V->Up[0], &V->Up[1], &V->Up[2], &V->Persp, &V->Width, &V->Height) == 9;
}

/* What an action leaves on the focused view, against the single view the */
/* run starts with.                                                        */
using ViewCheck = bool (*)(const ViewReport &Start, const ViewReport &Now);

// Exact equality, because going back to one view must restore the very size of the first report.
bool OneView(const ViewReport &Start, const ViewReport &Now)
{
    return Now.Width == Start.Width && Now.Height == Start.Height;
}
// The width must not change at all while the height drops below four fifths: from 800 by 600, a
// view of 800 by 290 passes and one of 800 by 480 does not.
bool OneAboveTheOther(const ViewReport &Start, const ViewReport &Now)
{
    return Now.Width == Start.Width && Now.Height < 0.8 * Start.Height;
}
// The mirror of the check above with a tighter bound: from 800 by 600, the width must fall below
// 480 and the height must stay 600.
bool SideBySide(const ViewReport &Start, const ViewReport &Now)
{
    return Now.Height == Start.Height && Now.Width < 0.6 * Start.Width;
}
// Both sides must shrink, which tells four views from either split into two, where one side keeps
// its length.
bool FourViews(const ViewReport &Start, const ViewReport &Now)
{
    return Now.Width < 0.6 * Start.Width && Now.Height < 0.6 * Start.Height;
}
bool FullScreen(const ViewReport &Start, const ViewReport &Now)
{
    // Strictly larger both ways, so the run has to start with a view smaller than the screen in
    // width and in height.
    return Now.Width > Start.Width && Now.Height > Start.Height;
}
// The values were read back from printed text, so they are compared within 0.001 per component
// instead of exactly. The pointer must lead to three doubles, as Eye and Up do.
bool Near(const double *a, double x, double y, double z)
{
    return std::abs(a[0] - x) < 1e-3 && std::abs(a[1] - y) < 1e-3 && std::abs(a[2] - z) < 1e-3;
}
// The expected eye and up directions are template arguments, so each instance is a plain function
// that fits ViewCheck without any captured state. Integers suffice because the directions lie on
// the axes, with components of 0, 1 or -1. The start view is unnamed since the result does not
// depend on it.
template <int X, int Y, int Z, int UX, int UY, int UZ> bool Looks(const ViewReport &, const ViewReport &Now)
{
    return Near(Now.Eye, X, Y, Z) && Near(Now.Up, UX, UY, UZ);
}
bool Isometric(const ViewReport &, const ViewReport &Now)
{
    // The unit vector along (1, 1, 1): each component is about 0.577, and three times its square
    // is 1. The up direction is left unchecked.
    const double c = 1 / std::sqrt(3.0);
    return Near(Now.Eye, c, c, c);
}
template <int P> bool Perspective(const ViewReport &, const ViewReport &Now)
{
    return Now.Persp == P;
}

/* The effect an action shows: a text it logs, or what it does to the view. */
struct Effect {
    // A null member means that this kind of check is skipped. T fills only the text, V only the
    // view and None neither, so a case built with them gets at most one of the two checks.
    const char *Text;
    ViewCheck View;
};
// The text is searched for as a part of the action's log, so an entry may stop before a piece that
// varies, such as what follows "CAMERA1ORTHO_#". Only the pointer is kept, which is fine for
// string literals, as they live as long as the program.
constexpr Effect T(const char *Text)
{
    return {Text, nullptr};
}
constexpr Effect V(ViewCheck Check)
{
    return {nullptr, Check};
}
/* Nothing the log or the view shows in an empty scene (toolbars the       */
/* configuration has none of, objects none of which is selected, windows  */
/* the tests of those windows look at).                                    */
constexpr Effect None{nullptr, nullptr};

struct ActionCase {
    // The bare action name; the test adds the leading "F" and the closing ";" that make it a step.
    const char *Name;
    Effect Shows;
};

/* The actions the testing procedure runs, each with its effect there; the */
/* view actions in an order in which each one changes the view.            */
const ActionCase Actions[] = {
    {"VRN_DSP_NEW_SCENE", T("Processed \"CAMERA1ORTHO_#")},
    {"VRN_DSP_LOAD_GEOM_FILE", T("Please choose a geometry file name to load from: ")},
    {"VRN_DSP_LOAD_GEOM_FILE_TO_NEW_SCENE", T("Please choose a geometry file name to load from: ")},
    {"VRN_DSP_SAVE_CRNT_SCENE_FILE_AS", T("Please choose a file name to save current scene at: ")},
    {"VRN_DSP_SAVE_ALL_SCENES_FILE_AS", T("Please choose a file name to save all scenes at: ")},
    {"VRN_DSP_BACKUP_GEOM_LAST_SAVE", T("No object was saved yet.\n")},
    {"VRN_DSP_LOAD_MATRIX", T("Please choose a file name to load matrix from: ")},
    {"VRN_DSP_SAVE_MATRIX", None}, /* writes matrix.vmd, checked below */
    {"VRN_DSP_SAVE_MATRIX_AS", T("Please choose a file name to save matrix at: ")},
    {"VRN_DSP_NEW_SCRIPT_FILE", None},
    {"VRN_DSP_LOAD_SCRIPT_FILE", T("Please choose a script file name to load from")},
    {"VRN_DSP_TEST_SCRIPT_FILES", T("Failed to load script file \"Tarvex/Scripts/test.vrn\".\n")},
    {"VRN_DSP_SAVE_SCRIPT_FILE", T("Please choose a file name to save script at")},
    {"VRN_DSP_SAVE_SCRIPT_FILE_AS", T("Please choose a file name to save script at")},
    {"VRN_DSP_SAVE_CRNT_WINDOW_AS_IMAGE", T("Please choose a file name to load image from: ")},
    {"VRN_DSP_SAVE_CONFIGURATION", T("Configuration: saved \"TarvexGui.cfg\" to \"")},
    {"VRN_DSP_PRINT_CRNT_WINDOW", T("Print: ")},
    {"VRN_DSP_LOAD_RECENT_FILES", None},
    {"VRN_DSP_CLEAR_GEOM_FOLDER", T("Are you sure you want to remove all the data from the\nGeometry folder?")},
    {"VRN_DSP_WINDOW_SHOW_ALL_TOOLBARS", None},
    {"VRN_DSP_WINDOW_SHOW_MODELING_TOOLBARS", None},
    {"VRN_DSP_WINDOW_HIDE_ALL_TOOLBARS", None},
    {"VRN_DSP_WINDOW_HIDE_MODELING_TOOLBARS", None},
    {"VRN_DSP_WINDOW_SHOW_USED_ICONS_TOOLBAR", None},
    {"VRN_DSP_WINDOW_HIDE_USED_ICONS_TOOLBAR", None},
    {"VRN_DSP_SET_WINDOWS_ARRANGEMENT", None},
    {"VRN_DSP_VIEW_WINDOW_TWO_VERTICAL", V(OneAboveTheOther)},
    {"VRN_DSP_VIEW_WINDOW_TWO_HORIZONTAL", V(SideBySide)},
    {"VRN_DSP_VIEW_WINDOW_FOUR", V(FourViews)},
    {"VRN_DSP_VIEW_WINDOW_ONE", V(OneView)},
    {"VRN_DSP_VIEW_WINDOW_FULLSCREEN", V(FullScreen)},
    {"VRN_DSP_VIEW_WINDOW_UNFOCUS", None},
    {"VRN_DSP_VIEW_UP", V(Looks<0, -1, 0, 0, 0, 1>)},
    {"VRN_DSP_VIEW_DOWN", V(Looks<0, 1, 0, 0, 0, -1>)},
    {"VRN_DSP_VIEW_RIGHT", V(Looks<-1, 0, 0, 0, 1, 0>)},
    {"VRN_DSP_VIEW_LEFT", V(Looks<1, 0, 0, 0, 1, 0>)},
    {"VRN_DSP_VIEW_BACK", V(Looks<0, 0, -1, 0, 1, 0>)},
    {"VRN_DSP_VIEW_FRONT", V(Looks<0, 0, 1, 0, 1, 0>)},
    {"VRN_DSP_VIEW_PERSPECTIVE", V(Perspective<1>)},
    {"VRN_DSP_VIEW_ORTHOGRAPHIC", V(Perspective<0>)},
    {"VRN_DSP_VIEW_ISOMETRIC", V(Isometric)},
    {"VRN_DSP_VIEW_NEXT_IMMED", T("Switched view to camera \"CAMERA1ORTHO_#")},
    {"VRN_DSP_VIEW_PREV_IMMED",
     T("Requested prev. of first camera - restarting from last camera.\nSwitched view to camera \"CAMERA2PERSP_#")},
    {"VRN_DSP_VIEW_NEXT_DELAY",
     T("Requested next of last camera - restarting from first camera.\nSwitched view to camera \"CAMERA1ORTHO_#")},
    {"VRN_DSP_VIEW_PREV_DELAY",
     T("Requested prev. of first camera - restarting from last camera.\nSwitched view to camera \"CAMERA2PERSP_#")},
    {"VRN_DSP_VIEW_LAST_IMMED", T("Switched view to camera \"CAMERA1ORTHO_#")},
    {"VRN_DSP_VIEW_LAST_DELAY", T("Switched view to camera \"CAMERA2PERSP_#")},
    {"VRN_DSP_CONFIG_PANEL", None},
    {"VRN_DSP_WINDOW_OGL_PANEL", None},
    {"VRN_DSP_DEF_VAL_OBJ_OGL_PANEL", None},
    {"VRN_DSP_AXES_PANEL", None},
    {"VRN_DSP_GRID_SHADOWS_PANEL", None},
    {"VRN_DSP_ANIMATION_PANEL", None},
    {"VRN_DSP_MOUSE_SENS_PANEL", None},
    {"VRN_DSP_DEPENDENCY_GRAPH_PANEL", None},
    {"VRN_DSP_HELP_SHOW_BUILTIN_FUNCS", None},
    {"VRN_DSP_HELP_SHOW_MODELER_FUNCS", None},
    {"VRN_DSP_HELP_SHOW_BINDING", None},
    {"VRN_DSP_HELP_TARVEX_HOMEPAGE", T("Tarvex homepage: https://tarvex.org")},
    {"VRN_DSP_HELP_ABOUT", T("About Tarvex: Tarvex Ver. 11, May 10 2020,   09:36:47. Modeler build 1077 (Linux")},
    {"VRN_DSP_SYSTEM_TESTING_EXEC", T("Configuration: the testing procedure is already running.\n")},
    {"VRN_DSP_SYSTEM_TESTING_CLEAR", None},
    {"VRN_DSP_OBJECT_SNAP_TO_GRID", None},
    {"VRN_DSP_OBJECT_SHOW", None},
    {"VRN_DSP_OBJECT_HIDE", None},
    {"VRN_DSP_OBJECT_UNHIDE_LAST", None},
    {"VRN_DSP_OBJECT_PRINT_SUMMARY", None},
    {"VRN_DSP_OBJECT_PRINT_DETAILS", None},
    {"VRN_DSP_OBJECT_TGL_TRANSFORM2D", None},
    {"VRN_DSP_OBJECT_TGL_TRANSFORM3D", None},
    {"VRN_DSP_OBJECT_ANIMATE", None},
    {"VRN_DSP_OBJECT_RECENTER", None},
    {"VRN_DSP_OBJECT_EDIT_GEOM", T("Please select single object to edit its geometry.\n")},
    {"VRN_DSP_OBJECT_RENDER_OP", None},
    {"VRN_DSP_EXPAND_HIERARCHY_UP_TO_OBJECT", T("Please select single object to expand its hierarchy.\n")},
    {"VRN_DSP_OBJECT_EXPAND_HIERARCHY", None},
    {"VRN_DSP_OBJECT_COLLAPSE_HIERARCHY", None},
    {"VRN_DSP_SET_LIGHTS_VISIBILITY", None},
    {"VRN_DSP_SET_CAMERAS_VISIBILITY", None},
    {"VRN_DSP_SET_AUX_GEOM_VISIBILITY", None},
    {"VRN_DSP_NEW_CAMERA_CRNT_VIEW", T("Processed \"CAMERA1\" successfully.\n")},
    {"VRN_DSP_ANIM_MNGR_SELECTED_OBJ", T("Please select single geometry object to view its animations.\n")},
    {"VRN_DSP_ANIM_MNGR_ALL_OBJECTS", None},
    {"VRN_DSP_ANIM_MNGR_OGL_PROPS", None},
    {"VRN_DSP_ANIM_MNGR_HELP", None},
    {"VRN_DSP_FUNC_PANEL_HELP", T("Failed to fetch help for modeling function (-1).\n")},
};

/* The actions of the views' mouse modes, the text windows, the            */
/* animations manager and the object clipboard: the procedure runs none    */
/* of them.                                                                 */
const char *const WindowActions[] = {
    "VRN_DSP_TRAVERSE_WINDOW_FOCUS",
    "VRN_DSP_OBJECT_OGL_PANEL",
    "VRN_DSP_OBJECT_OPTION_PANEL",
    "VRN_DSP_OBJECT_DRAG",
    "VRN_DSP_OBJECT_COPY",
    "VRN_DSP_OBJECT_CUT",
    "VRN_DSP_OBJECT_PASTE",
    "VRN_DSP_OBJECT_DELETE",
    "VRN_DSP_OBJECT_DUPLICATE",
    "VRN_DSP_OBJECT_POPUP_MENU",
    "VRN_DSP_SINGLE_POLYGON_SELECTION",
    "VRN_DSP_GROUP_POLYGON_SELECTION",
    "VRN_DSP_GROUP_OBJECT_SELECTION",
    "VRN_DSP_SCENE_TRANSLATION",
    "VRN_DSP_SCENE_ROTATION_XY",
    "VRN_DSP_SCENE_ROTATION_XZ",
    "VRN_DSP_SCENE_ROTATION_YZ",
    "VRN_DSP_SCENE_ROTATION_X",
    "VRN_DSP_SCENE_ROTATION_Y",
    "VRN_DSP_SCENE_ROTATION_Z",
    "VRN_DSP_SCENE_ROT_AROUND_OBJ",
    "VRN_DSP_SCENE_HOR_ROT_AROUND_OBJ",
    "VRN_DSP_SCENE_SCALING",
    "VRN_DSP_MOUSE_SENS_MODE",
    "VRN_DSP_FUNC_PANEL_CLOSE",
    "VRN_DSP_TXT_WINDOW_FIND",
    "VRN_DSP_TXT_WINDOW_REPLACE",
    "VRN_DSP_TXT_WINDOW_CUT",
    "VRN_DSP_TXT_WINDOW_COPY",
    "VRN_DSP_TXT_WINDOW_PASTE",
    "VRN_DSP_TXT_WINDOW_UNDO",
    "VRN_DSP_TXT_WINDOW_REDO",
    "VRN_DSP_TXT_WINDOW_HELP",
    "VRN_DSP_TXT_WINDOW_EXEC_LINE_FROM_INPUT",
    "VRN_DSP_TXT_WINDOW_EXEC_SELECTION",
    "VRN_DSP_TXT_WINDOW_EXEC_SINGLE_BLOCK",
    "VRN_DSP_ANIMAN_ADD_TRANSFORM",
    "VRN_DSP_ANIMAN_ADD_OGL_PROP",
    "VRN_DSP_ANIMAN_EDIT_ANIM",
    "VRN_DSP_ANIMAN_REMOVE_ANIM",
    "VRN_DSP_ANIMAN_SET_DOMAIN",
    "VRN_DSP_ANIMAN_FIXED_DOMAIN",
    "VRN_DSP_ANIMAN_TEST_ANIM",
    "VRN_DSP_ANIMAN_CLOSE",
    "VRN_DSP_ANIMAN_SHOW_ALL",
};

class AppActionsTest : public AppFixture {
protected:
    /* Runs the testing procedure over Steps; its log from the procedure's */
    /* start, with exit code 0 expected.                                     */
    std::string RunSteps(const std::vector<std::string> &Steps, const std::string &Extra = "")
    {
        // The steps must be on disk before the run, because the configuration below names this
        // same directory as the testing path.
        WriteTestingConfig(Dir, Steps);
        // Set just for the run and removed after it, so later tests in this process do not see it.
        // An early return put between the two calls would leave it behind.
        setenv("TPLUG_DIR", Dir.c_str(), 1);
        // Extra is appended last, after a line break, so it can hold whole configuration lines of
        // its own.
        RunResult R =
            Run({WriteConfig("TarvexTestingPath \"" + Dir + "\"\nAppExtensionsDir \"" + StepsExt + "\"\n" + Extra),
                 "-m", "-t"});
        unsetenv("TPLUG_DIR");
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile
        // in a function that returns a string.
        EXPECT_EQ(R.ExitCode, 0) << R.Err;
        // Cutting the log here keeps messages from the program's start out of the callers' checks,
        // both for texts that must appear and for texts that must not.
        size_t At = R.Err.find("Configuration: Loaded \"TarvexTesting.cfg\"");
        EXPECT_NE(At, std::string::npos) << R.Err;
        // substr throws when given npos, so a log without the marker is returned whole; the
        // failure is already recorded above.
        return At == std::string::npos ? R.Err : R.Err.substr(At);
    }
};

/* Lines in this order (others may come between).                           */
void ExpectInOrder(const std::string &Log, const std::vector<std::string> &Lines)
{
    size_t At = 0;
    for (const std::string &l : Lines) {
        // The search resumes behind the previous match: a text found at 10 with length 5 makes the
        // next search start at 15. A line listed twice must therefore occur twice.
        size_t p = Log.find(l, At);
        // A miss leaves only this helper, not the test that called it, so the caller's later
        // checks still run.
        ASSERT_NE(p, std::string::npos) << "missing after " << At << ": " << l << "\n" << Log;
        At = p + l.size();
    }
}

// The context number in the log shows what is shared. Steps with "IW" keep context 1 open, even
// across the view action between them; the step without it reports event 6 and closes it, so the
// next one gets context 2. "C_S8" reports event 8 and closes that, and the other function gets
// context 3.
TEST_F(AppActionsTest, StepsShareOneContextUntilOkOrCancel)
{
    // Four steps in the middle are refused without ending the procedure: one does not start with
    // "F", one lacks the ";", one has an empty name and one names an unknown action. The end comes
    // when TEST_STEPS is called while TEST_OTHER is still open, so the last step must leave no
    // trace.
    std::string L = RunSteps({
        "FVRN_MDLR_TEST_STEPS;R1.5;I3;IW0",
        "FVRN_DSP_VIEW_WINDOW_FOUR;",
        "FVRN_MDLR_TEST_STEPS;R2.5;I3;IW1",
        "FVRN_MDLR_TEST_STEPS;R3.5;I4;",
        "FVRN_MDLR_TEST_STEPS;R1;I1;IW1",
        "FVRN_MDLR_TEST_STEPS;R1;I7;C_S8",
        "XVRN_DSP_NEW_SCENE;",
        "FVRN_DSP_VIEW_FRONT",
        "F;R1;",
        "FVRN_DSP_NOT_THERE;",
        "FVRN_MDLR_TEST_SAVE;",
        "FVRN_MDLR_TEST_OTHER;R2;I2;IW0",
        "FVRN_MDLR_TEST_STEPS;R1;I1;",
        "FVRN_DSP_VIEW_WINDOW_ONE;",
    });
    // "R2.5;I3;IW1" has to come back as size 2.5, count 3, changed 1; without an "IW" key, changed
    // is -1. The two literals about VRN_DSP_NOT_THERE have no comma between them, so they form one
    // text and those messages must follow each other directly.
    ExpectInOrder(
        L, {
               "[Steps]: steps event 2 context 1 size 1.5 count 3 changed 0\n",
               "View four graphics windows\n",
               "[Steps]: steps event 2 context 1 size 2.5 count 3 changed 1\n",
               "[Steps]: steps event 6 context 1 size 3.5 count 4 changed -1\n",
               "[Steps]: steps event 2 context 2 size 1 count 1 changed 1\n",
               "[Steps]: steps event 8 context 2 size 1 count 7 changed -1\n",
               "Configuration: undefined action \"XVRN_DSP_NEW_SCENE;\" to test.\n",
               "Configuration: undefined action \"FVRN_DSP_VIEW_FRONT\" to test.\n",
               "Configuration: undefined action \"F;R1;\" to test.\n",
               "Configuration: illegal command \"VRN_DSP_NOT_THERE\" (TarvexTesting.cfg).\n"
               "Configuration: undefined action \"FVRN_DSP_NOT_THERE;\" to test.\n",
               "[Save]: saved yes\n",
               "[Other]: other event 2 context 3 size 2 count 2 changed 0\n",
               "Configuration file: New function \"FVRN_MDLR_TEST_STEPS;R1;I1;\" was invoked before quitting last "
               "function by cancel or ok.\n",
           });
    /* The procedure ended there; the scene the function saved is readable. */
    EXPECT_FALSE(Has(L, "View one graphics window")) << L;
    EXPECT_TRUE(Has(ReadFile(Dir + "/steps.ttd"), "[OBJECT")) << ReadFile(Dir + "/steps.ttd");
}

TEST_F(AppActionsTest, UnreadableStepKeysEndTheProcedure)
{
    // Each step breaks off where a number is due: "IW" is followed by a letter, "C_S" by nothing.
    struct Case {
        const char *Step, *Message;
    } Cases[] = {
        {"FVRN_MDLR_TEST_STEPS;R1;I1;IWx", "Modified widget index expected and was not found.\n"},
        {"FVRN_MDLR_TEST_STEPS;R1;I1;C_S", "Function CnstrctState expected and was not found.\n"},
    };
    for (const Case &c : Cases) {
        // The second step is a probe: its log text would show that the procedure went on after the
        // bad one. RunSteps still expects exit code 0, so ending the procedure must not make the
        // program fail.
        std::string L = RunSteps({c.Step, "FVRN_DSP_VIEW_WINDOW_TWO_VERTICAL;"});
        EXPECT_TRUE(Has(L, c.Message)) << L;
        EXPECT_FALSE(Has(L, "View two graphics windows")) << L;
        // No report at all, so the function was not called with the keys that could be read, R1
        // and I1.
        EXPECT_FALSE(Has(L, "[Steps]")) << L;
    }
}

/* Every action, then the view report: each shows its effect before the  */
/* next report; the procedure refuses the window actions and ends with    */
/* the exit's question.                                                    */
TEST_F(AppActionsTest, EveryActionShowsItsEffectOrIsRefusedAndTheProgramEnds)
{
    // The first report is the baseline, taken before any action. With one more after each action,
    // n actions give n + 1 reports.
    std::vector<std::string> Steps = {"FVRN_MDLR_TEST_VIEW;"};
    for (const ActionCase &a : Actions) {
        Steps.push_back(std::string("F") + a.Name + ";");
        Steps.push_back("FVRN_MDLR_TEST_VIEW;");
    }
    // No reports follow from here on, so the refusals and the exit's question all land in the last
    // segment.
    for (const char *a : WindowActions)
        Steps.push_back(std::string("F") + a + ";");
    /* Exit asks first (the scripted run answers OK) and closes the window. */
    Steps.push_back("FVRN_DSP_EXIT;");
    std::string L = RunSteps(Steps);

    /* The log cut at each view report: segment i + 1 is what action i did. */
    std::vector<std::string> Segments(1);
    // Grows in step with the segments: Views[0] is the start and Views[i + 1] the state action i
    // left.
    std::vector<ViewReport> Views;
    std::istringstream In(L);
    for (std::string Line; std::getline(In, Line);) {
        ViewReport R;
        // Added before the line is tested, so a report closes the segment it belongs to. getline
        // drops the line break; it is put back because many expected texts contain one.
        Segments.back() += Line + "\n";
        if (ReadView(Line, &R)) {
            Views.push_back(R);
            Segments.emplace_back();
        }
    }
    // Guards the indexing below. Three actions need 4 reports, which make 5 segments: 0 up to the
    // baseline, 1 to 3 for the actions and 4 for the rest. A lost report would shift each later
    // action onto its neighbour's log, so the test stops here.
    ASSERT_EQ(Views.size(), std::size(Actions) + 1) << L;
    for (size_t i = 0; i < std::size(Actions); i++) {
        const ActionCase &a = Actions[i];
        const std::string &Did = Segments[i + 1];
        SCOPED_TRACE(a.Name);
        // Also applies to the actions marked None, for which it is the only check: the procedure
        // must at least have accepted them.
        EXPECT_FALSE(Has(Did, "Failed to fetch modeling function")) << Did;
        if (a.Shows.Text != nullptr) {
            EXPECT_TRUE(Has(Did, a.Shows.Text)) << Did;
        }
        if (a.Shows.View != nullptr) {
            // Compared with the first view, not the previous one, although the view carries over
            // from action to action. Side by side must thus regain the full starting height after
            // the split before it.
            EXPECT_TRUE(a.Shows.View(Views[0], Views[i + 1])) << Did;
        }
    }
    // The closing quote matters: without it, the refusal of VRN_DSP_SCENE_ROTATION_XY would also
    // count for VRN_DSP_SCENE_ROTATION_X.
    for (const char *a : WindowActions)
        EXPECT_TRUE(Has(Segments.back(), "Failed to fetch modeling function \"" + std::string(a) + "\".\n")) << a;
    // Neither save action reports a file's contents in the log, so their results are looked up on
    // disk after the run.
    EXPECT_TRUE(Exists(Dir + "/TarvexGui.cfg")) << "the configuration saved";
    EXPECT_TRUE(Has(ReadFile(Dir + "/matrix.vmd"), "[OBJECT")) << "the view matrix saved in the current directory";
    EXPECT_TRUE(Has(Segments.back(), "Leaving Tarvex?")) << L;
}

TEST_F(AppActionsTest, BadBindingLinesAreReportedAndTheRestBinds)
{
    std::string Gestures = "GestureBinding {\n";
    // Two more than the limit of 1000, so the limit is passed more than once and the message has a
    // chance to repeat.
    for (int i = 0; i < 1002; i++) {
        std::string Name;
        // Writes i + 1 in base 4, lowest digit first, with L, R, U, D for 0 to 3: 1 gives "R", 4
        // gives "LR" and 1002 gives "UUUDD". Starting at 1 avoids an empty name, and as the last
        // letter is the leading digit and never L, no two numbers share a name.
        for (int n = i + 1; n > 0; n /= 4)
            Name += "LRUD"[n % 4];
        Gestures += "  \"" + Name + "\" \"VRN_DSP_VIEW_FRONT\"\n";
    }
    Gestures += "}\n";
    // Each line has one fault: the function key, the window type, then the command. The gesture
    // block is joined on after the closing brace's line break.
    std::string Cfg = WriteConfig("KeyMouseBinding {\n"
                                  "  \"F-13\" \"OPENGL\" \"VRN_DSP_VIEW_FRONT\"\n"
                                  "  \"x\" \"FOO\" \"VRN_DSP_VIEW_FRONT\"\n"
                                  "  \"CS-a\" \"OPENGL\" \"VRN_DSP_NOPE\"\n"
                                  "}\n" +
                                  Gestures);
    std::string L = RunScript(Cfg, "x = 1;\n");
    EXPECT_TRUE(Has(L, "Configuration: invalid function key \"F-13\"; Using F1 instead.\n")) << L;
    EXPECT_TRUE(Has(L, "Configuration: invalid window type: \"FOO\".\n")) << L;
    // One text over two lines: the unknown command must be reported first and the key it was meant
    // for directly after it.
    EXPECT_TRUE(Has(L, "Configuration: illegal command \"VRN_DSP_NOPE\" ().\n"
                       "Configuration: undefined action \"CS-a\" to bind.\n"))
        << L;
    const std::string Max = "Configuration: maximum number of supported gestures (1000) exceeded.\n";
    EXPECT_TRUE(Has(L, Max)) << L;
    // Equal first and last positions mean the message occurs once. Both would also be npos if it
    // were absent, so this proves something only together with the check above.
    EXPECT_EQ(L.find(Max), L.rfind(Max));
}

} // namespace
