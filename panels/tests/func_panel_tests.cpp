/* Function panels in a real main window on the test X server, opened the  */
/* way a chosen function opens them, driven with real mouse and key input  */
/* (wxUIActionSimulator; the wheel through xdotool, as XTest has it).      */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <strings.h>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/choice.h>
#include <wx/fontdlg.h>
#include <wx/spinctrl.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include "FrameTestSupport.h"
#include "TarvexMdlrDll.h"
#include "TarvexTestChoosers.h"
#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbObjectScene.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspSceneModeller.h"
#include "VrnDspWxDlgBindInfo.h"
#include "VrnDspWxColorMapButton.h"
#include "VrnDspWxDlgMapColor.h"
#include "VrnDspWxHierarchyToolBar.h"
#include "VrnDspWxRealSpinCtrl.h"
#include "VrnMdlr.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

namespace {

// Matches may overlap, because each search resumes one character after the last hit: "aa" is found
// twice in "aaa". Part must not be empty, since an empty string matches at each position. The log
// markers counted here cannot overlap themselves, so for them the result is the number of
// occurrences.
int Count(const std::string &Text, const std::string &Part)
{
    int n = 0;
    for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1))
        n++;
    return n;
}

// The result is in screen coordinates, which both wxUIActionSimulator and xdotool expect. W is
// dereferenced unchecked, so callers assert that it exists where that is in doubt.
wxPoint Centre(wxWindow *W)
{
    wxRect R = W->GetScreenRect();
    return R.GetPosition() + wxSize(R.GetWidth() / 2, R.GetHeight() / 2);
}

void Click(wxWindow *W)
{
    // The move is pumped before the button goes down, so the window under the pointer has seen it
    // arrive. The second Pump runs the click's handler. If that handler opens a modal dialog,
    // Click returns only once the dialog has ended, so whatever drives the dialog must be set up
    // beforehand.
    wxUIActionSimulator Sim;
    Sim.MouseMove(Centre(W));
    Pump();
    Sim.MouseClick();
    Pump();
}

/* One wheel notch up over W, with the modifier key held when given.       */
void WheelUp(wxWindow *W, const char *Modifier = nullptr)
{
    wxPoint P = Centre(W);
    std::string Mod = Modifier != nullptr ? Modifier : "";
    // X reports a wheel notch up as button 4. With "ctrl" at 300, 200 the command reads "xdotool
    // mousemove 300 200 sleep 0.1 keydown ctrl click 4 keyup ctrl". The key is released in the
    // same command, so it does not stay down for later input.
    std::string Cmd = "xdotool mousemove " + std::to_string(P.x) + " " + std::to_string(P.y) + " sleep 0.1 " +
                      (Mod.empty() ? "" : "keydown " + Mod + " ") + "click 4" + (Mod.empty() ? "" : " keyup " + Mod);
    // ASSERT_EQ leaves this function only, not the test that called it; the command text is
    // printed to show what failed.
    ASSERT_EQ(std::system(Cmd.c_str()), 0) << Cmd;
    Pump();
}

std::string TipOf(wxWindow *W)
{
    // A window without a tooltip gives "", the same as one whose tooltip is empty.
    return W->GetToolTip() != nullptr ? std::string(W->GetToolTip()->GetTip().utf8_str()) : "";
}

void LoadPanelPlugin()
{
    // Both fixtures call this from SetUpTestSuite, and the flag keeps the plug-in from being
    // loaded twice in one process. It is set last, so after a failed load the next suite tries
    // again.
    static bool Loaded = false;
    if (!Loaded) {
        ASSERT_EQ(VrnDspLoadPluginsFrom(TARVEX_PANEL_TEST_EXT), 1);
        // Has to follow the load, so that the defaults cover the functions the plug-in has just
        // added.
        VrnMdlrClass::BuildFuncDefaults();
        Loaded = true;
    }
}

/* Opens the function's panel as choosing it does; the last open panel,    */
/* or NULL.                                                                 */
VrnDspPanelMdlrFuncClass *OpenPanel(VrnDspFrameClass *F, const char *StrId)
{
    VrnMdlrFuncTableStruct *Func = VrnMdlrClass::FindFuncByStrId(StrId);
    // EXPECT and an explicit return stand in for ASSERT, which cannot be used in a function that
    // returns a value.
    EXPECT_NE(Func, nullptr) << StrId;
    if (Func == nullptr)
        return nullptr;
    F->InvokeMdlrFunc(nullptr, Func->FuncId, nullptr, nullptr, nullptr);
    Pump();
    std::vector<VrnDspPanelMdlrFuncClass *> Panels;
    F->GetMdlrFuncPanels(Panels);
    // If the request was refused while another panel is open, that older panel comes back. A
    // non-null result is therefore no proof that a new panel opened; tests that care also count
    // the panels.
    return Panels.empty() ? nullptr : Panels.back();
}

class FuncPanel : public testing::Test {
protected:
    // Members are initialised in the order of declaration: H is built from Cfg, and F is taken
    // from H. Moving Cfg or H down would use them before they exist.
    VrnDspStartupConfigStruct Cfg = WithoutViews();
    FrameHolder H{Cfg};
    VrnDspFrameClass *F = H.F;

    static VrnDspStartupConfigStruct WithoutViews()
    {
        // A fresh configuration with OglSetup at 0, so these tests run on the panels without the
        // view windows. Tests that need views use the other fixture.
        VrnDspStartupConfigStruct C;
        C.OglSetup = 0;
        return C;
    }
    static void SetUpTestSuite() { LoadPanelPlugin(); }
    void SetUp() override
    {
        F->Initialize();
        // Gives the panels room to be laid out at full size, as the clicks aim at widget centres
        // on the screen and several tests check widths.
        F->SetSize(1200, 1000);
        Pump();
    }
    std::string Log() const { return PaneText(F, 0); }
    VrnDspPanelMdlrFuncClass *Open(const char *StrId) { return OpenPanel(F, StrId); }
    int OpenPanels() const
    {
        // The list is needed for the call but dropped; the count is the return value.
        std::vector<VrnDspPanelMdlrFuncClass *> Panels;
        return F->GetMdlrFuncPanels(Panels);
    }
    template <typename T> T *Widget(VrnDspPanelMdlrFuncClass *P, int Id) const
    {
        // NULL stands both for no window with this Id and for a window of another type, so callers
        // assert before use.
        return dynamic_cast<T *>(P->FindWindow(Id));
    }
    template <typename T> T *ParamWidget(VrnDspPanelMdlrFuncClass *P, int Index, size_t k = 0) const
    {
        // A parameter may own several widgets, and k picks one. In the chooser panel, for
        // instance, 0 is the text field and 1 the button beside it. Index must be an existing
        // parameter; a widget of another type, or an empty slot, gives NULL.
        return dynamic_cast<T *>(P->Param(Index)->Widgets[k]);
    }
    std::string ResultName(VrnDspPanelMdlrFuncClass *P) const
    {
        // Works for functions whose parameter 0 is a text field, which here holds the name of the
        // result.
        return std::string(ParamWidget<wxTextCtrl>(P, 0)->GetValue().utf8_str());
    }
    VrnDspDbObjectClass *Node(const std::string &Name) const
    {
        return F->SceneDB()->FindObjectByName(Name.c_str(), false, false, false);
    }
};

TEST_F(FuncPanel, OpeningPreviewsEachChangeAndOkCommitsWithTheParameterString)
{
    // The test follows one panel through its life: opening sends events 1 and 2, a wheel notch
    // sends another 2, and Ok sends 6 and commits. The log is read whole each time, so the counts
    // below are totals since the window was made.
    VrnDspPanelMdlrFuncClass *P = Open("VRN_MDLR_TEST_PANEL");
    ASSERT_NE(P, nullptr);
    std::string L = Log();
    /* Event 5 belongs to Reset Params only.                                */
    EXPECT_NE(L.find("[Panel]: event 1\n[Panel]: event 2\n[Panel]: values 0.5 2 1 0 1 255 0.999 1 2 0 3 4 1 name "
                     "Plane_"),
              std::string::npos)
        << L;
    EXPECT_EQ(Count(L, "event 5"), 0);
    EXPECT_EQ(Count(L, "[Panel]: event 2"), 1);
    // The number after the prefix is not fixed by the test, so the name is read from the panel and
    // used in the later lookups. rfind with position 0 can match at the very start only, which
    // makes it a test for a prefix.
    std::string Name = ResultName(P);
    EXPECT_EQ(Name.rfind("Plane_", 0), 0u) << Name;
    EXPECT_NE(Name, "Plane_1");

    /* Flags 0x1022 with a curve parameter.                                  */
    /* Options and buttons take their tooltips from the program's table.    */
    struct BoxCase {
        int Id;
        const char *Label;
        bool Checked;
        const char *Tip;
    } Boxes[] = {{20501, "Update", true, "Enables continuous display update of\nintermediate constructed geometry"},
                 {20502, "Hide Params", true,
                  "Hides all parameters that are geometric,\nupon a successful completion of this function"},
                 {20504, "Negate", false, "Negate (flip orientation) to returned object"}};
    for (const BoxCase &B : Boxes) {
        auto *Box = Widget<wxCheckBox>(P, B.Id);
        ASSERT_NE(Box, nullptr) << B.Label;
        EXPECT_EQ(Box->GetLabel(), B.Label);
        EXPECT_EQ(Box->GetValue(), B.Checked) << B.Label;
        EXPECT_EQ(Box->GetToolTipText(), B.Tip) << B.Label;
    }
    EXPECT_EQ(Widget<wxButton>(P, 5100)->GetToolTipText(), "Commit and close the panel");

    /* What the list grid does around a fill: off, then back to what it was; */
    /* the Update box shows its state all the while. A reported change      */
    /* leaves the changed parameter's index alone.                           */
    bool Was = P->EnableIntermediateUpdate(false);
    EXPECT_TRUE(Was);
    EXPECT_TRUE(Widget<wxCheckBox>(P, 20501)->GetValue());
    EXPECT_FALSE(P->EnableIntermediateUpdate(Was));
    EXPECT_TRUE(P->UpdatesOn());
    // The 4 is a marker. SetUpdateSource(2, 7, 9) must fill the minor index, the action and the
    // value, and the 4 must survive it. Afterwards both are set back, so that the previews below
    // do not start from these made-up values.
    P->FuncInfo()->IntermediateWidgetMajor = 4;
    P->SetUpdateSource(2, 7, 9);
    EXPECT_EQ(P->FuncInfo()->IntermediateWidgetMinor, 2);
    EXPECT_EQ(P->FuncInfo()->IntermediateWidgetAction, 7) << "the change code";
    EXPECT_EQ(P->FuncInfo()->UpdateValue, 9);
    EXPECT_EQ(P->FuncInfo()->IntermediateWidgetMajor, 4);
    P->FuncInfo()->IntermediateWidgetMajor = -1;
    P->SetUpdateSource(-1, 0, 0);
    EXPECT_EQ(P->FindWindow(20503), nullptr) << "no W/XYZ option";
    EXPECT_EQ(P->FindWindow(20506), nullptr) << "no Show box without an edited object";
    for (auto [Id, Label] : {std::pair{5100, "Ok"}, std::pair{5102, "Apply"}, std::pair{5101, "Cancel"}}) {
        auto *B = Widget<wxButton>(P, Id);
        ASSERT_NE(B, nullptr) << Label;
        EXPECT_EQ(B->GetLabel(), Label);
        EXPECT_EQ(B->GetSize().GetWidth(), 66) << Label;
    }

    /* The kinds as built.                                                   */
    auto *Radius = ParamWidget<VrnDspWxRealSpinCtrlClass>(P, 1);
    ASSERT_NE(Radius, nullptr);
    EXPECT_EQ(Radius->GetSize().GetWidth(), 80);
    EXPECT_EQ(ParamWidget<wxChoice>(P, 2)->GetStringSelection(), "Cubic");
    EXPECT_FALSE(ParamWidget<wxCheckBox>(P, 3, 0)->GetValue()) << "Select All, with b unchecked";
    // Widget slots that a parameter does not use hold NULL, so code that walks them has to check.
    EXPECT_EQ(P->Param(5)->Widgets[2], nullptr) << "D2: two spins";
    EXPECT_EQ(ParamWidget<VrnDspWxHierarchyToolBarClass>(P, 6)->GetSelectedLabel(), "") << "no default object";

    /* One wheel notch steps the radius by its R option: one preview.       */
    WheelUp(Radius);
    // The default 0.5 plus one step of 0.1. The comparison allows for rounding, as 0.1 has no
    // exact binary form.
    EXPECT_DOUBLE_EQ(Radius->GetRealValue(), 0.6);
    L = Log();
    // One preview from opening and one from the notch. A third would mean that a single step is
    // reported twice.
    EXPECT_EQ(Count(L, "[Panel]: event 2"), 2) << L;
    EXPECT_NE(L.find("[Panel]: values 0.6 2 "), std::string::npos) << L;
    EXPECT_EQ(Node(Name), nullptr) << "a preview is no scene object";

    Click(Widget<wxButton>(P, 5100));
    L = Log();
    EXPECT_EQ(Count(L, "[Panel]: event 6"), 1) << L;
    // The newline closes the name: without it a commit of "Plane_21" would also count for
    // "Plane_2".
    EXPECT_EQ(Count(L, "[Panel]: commit " + Name + "\n"), 1) << L;
    EXPECT_EQ(OpenPanels(), 0);
    VrnDspDbObjectClass *N = Node(Name);
    ASSERT_NE(N, nullptr);
    const char *Params = AttrIDGetObjectStrAttrib(N->Obj, VRN_DSP_ATTR_PARAM_STRING);
    ASSERT_NE(Params, nullptr);
    // Only the beginning is compared. It holds the function, the result's name and R0.6, so the
    // string records the radius as changed by the wheel, not the default 0.5.
    EXPECT_EQ(std::string(Params).rfind("FVRN_MDLR_TEST_PANEL;G\"" + Name + "\";R0.6;s2;C101;A0.999;V1 2 0;", 0), 0u)
        << Params;
}

TEST_F(FuncPanel, CancelLeavesTheSceneAsItWasAndClosingThePageCancelsOnce)
{
    VrnDspDbObjectClass *Root = F->SceneDB()->ActiveScene->GeomRoot;
    // The child count catches an object left behind under any name, which the lookup by name alone
    // would miss.
    int Before = Root->NumChildren();
    VrnDspPanelMdlrFuncClass *P = Open("VRN_MDLR_TEST_PANEL");
    ASSERT_NE(P, nullptr);
    std::string Name = ResultName(P);
    Click(Widget<wxButton>(P, 5101));
    // The count covers the whole log, so it is 1 here and must be 2 after the second panel below.
    // A 3 there would mean that closing the page told the function twice.
    EXPECT_EQ(Count(Log(), "[Panel]: event 8"), 1) << Log();
    EXPECT_EQ(OpenPanels(), 0);
    EXPECT_EQ(Root->NumChildren(), Before);
    EXPECT_EQ(Node(Name), nullptr);

    /* A page closed without an answer tells the function once.             */
    P = Open("VRN_MDLR_TEST_PANEL");
    ASSERT_NE(P, nullptr);
    // Closes the page directly, without going through the Cancel button. The function has to hear
    // event 8 on this path as well, so that it can drop what it built for the preview.
    EXPECT_TRUE(F->RemovePanelPage(P, nullptr));
    Pump();
    EXPECT_EQ(Count(Log(), "[Panel]: event 8"), 2) << Log();
    EXPECT_EQ(Root->NumChildren(), Before);
}

TEST_F(FuncPanel, AThrowOnOkIsReportedAndThePanelStays)
{
    VrnDspPanelMdlrFuncClass *P = Open("VRN_MDLR_TEST_PANEL_THROW");
    ASSERT_NE(P, nullptr);
    Click(Widget<wxButton>(P, 5100));
    // The message names the function by its display name, not by the identifier it was opened
    // with.
    EXPECT_EQ(Count(Log(), "Unexpected fatal error occurred during a modeler function \"Panel that throws\"! "
                           "Modeling function aborted.\n"),
              1)
        << Log();
    // The failed commit keeps the panel, so the user can still change the values or cancel. The
    // click below shows that Cancel works after the exception.
    EXPECT_EQ(OpenPanels(), 1);
    ASSERT_NE(P->FindWindow(5101), nullptr);
    Click(P->FindWindow(5101));
    EXPECT_EQ(OpenPanels(), 0);
}

TEST_F(FuncPanel, WithoutOkTheTwoButtonsShareTheWidth)
{
    VrnDspPanelMdlrFuncClass *P = Open("VRN_MDLR_TEST_PANEL_NO_OK");
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->FindWindow(5100), nullptr);
    // With three buttons each is 66 wide, 198 in all; with two each is 100, 200 in all. The row
    // thus keeps about the same width whichever set the function asks for.
    for (int Id : {5102, 5101}) {
        ASSERT_NE(P->FindWindow(Id), nullptr) << Id;
        EXPECT_EQ(P->FindWindow(Id)->GetSize().GetWidth(), 100) << Id;
    }
    /* A second panel of the same function is refused.                      */
    EXPECT_EQ(Open("VRN_MDLR_TEST_PANEL_NO_OK"), P);
    EXPECT_EQ(OpenPanels(), 1);
    EXPECT_NE(Log().find("Panel of this modeling function \"VRN_MDLR_TEST_PANEL_NO_OK\" already open. Request "
                         "ignored.\n"),
              std::string::npos);
}

TEST_F(FuncPanel, EditingAnObjectHasOnlyOkADisabledNameAndAShowBox)
{
    VrnDspPanelMdlrFuncClass *P = Open("VRN_MDLR_TEST_PANEL");
    ASSERT_NE(P, nullptr);
    std::string Name = ResultName(P);
    // The object to edit is made by the panel itself. Its commit stores the parameter string on
    // the object, and the panel closes, so the one found after EditObjectParams is a new one.
    Click(Widget<wxButton>(P, 5100));
    ASSERT_NE(Node(Name), nullptr);
    ASSERT_TRUE(VrnMdlrClass::EditObjectParams(Node(Name), 0, true, 1, nullptr));
    Pump();
    std::vector<VrnDspPanelMdlrFuncClass *> Panels;
    ASSERT_EQ(F->GetMdlrFuncPanels(Panels), 1);
    // The earlier P went with its panel; the pointer has to be fetched again before any further
    // use.
    P = Panels[0];
    EXPECT_EQ(P->FindWindow(5102), nullptr);
    EXPECT_EQ(P->FindWindow(5101), nullptr);
    ASSERT_NE(P->FindWindow(5100), nullptr);
    // The single button keeps the width of 66 it has in a row of three; it is not stretched like
    // the two-button row.
    EXPECT_EQ(P->FindWindow(5100)->GetSize().GetWidth(), 66);
    // The name may differ in letter case only, so it is compared without regard to case. The field
    // is disabled because the edit belongs to this object and must not turn into another one under
    // a new name.
    EXPECT_EQ(strcasecmp(ResultName(P).c_str(), Name.c_str()), 0) << ResultName(P) << " for " << Name;
    EXPECT_FALSE(ParamWidget<wxTextCtrl>(P, 0)->IsEnabled());
    auto *Show = Widget<wxCheckBox>(P, 20506);
    ASSERT_NE(Show, nullptr);
    EXPECT_TRUE(Show->GetValue());
    Click(P->FindWindow(5100));
    EXPECT_EQ(OpenPanels(), 0);
    // Ok leaves an object under the same name, so looking it up by name still works after the
    // edit.
    EXPECT_NE(Node(Name), nullptr);
}

TEST_F(FuncPanel, DomainsAreShownInTheTooltipsAndOnlyIntegerSpinsTakeOne)
{
    VrnDspPanelMdlrFuncClass *P = Open("VRN_MDLR_TEST_PANEL");
    ASSERT_NE(P, nullptr);
    VrnMdlrFuncInfoClass *FI = P->FuncInfo();
    auto *CountSpin = ParamWidget<wxSpinCtrl>(P, 7);
    ASSERT_NE(CountSpin, nullptr);
    /* Laid out, the spin still has room for its entry and both buttons. */
    Pump();
    // Compared with the best size and not with fixed numbers, since that depends on the font and
    // theme in use.
    EXPECT_GE(CountSpin->GetSize().x, CountSpin->GetBestSize().x);
    EXPECT_GE(CountSpin->GetSize().y, CountSpin->GetBestSize().y);
    struct Case {
        // An end at the type's limit is shown as "--", meaning open: -2147483647 to 10 gives "[ --
        // :: 10 ]". The second case checks that the range replaces the first one's text and is not
        // added after it.
        int Min, Max;
        const char *Tip;
    } Cases[] = {{-2147483647, 10, "Count\nValid range [ -- :: 10 ]"}, {1, 5, "Count\nValid range [ 1 :: 5 ]"}};
    for (const Case &c : Cases) {
        EXPECT_TRUE(TarvexMdlrDllSetIntInputDomain(FI, c.Min, c.Max, 7, 0));
        EXPECT_EQ(TipOf(CountSpin), c.Tip);
    }
    // 3 lies within both ranges, so setting them leaves the entry alone.
    EXPECT_EQ(CountSpin->GetValue(), 3);
    // The refusal must have no side effect either: the tooltip checked next is still the bare
    // label.
    EXPECT_FALSE(TarvexMdlrDllSetIntInputDomain(FI, 1, 2, 8, 0)) << "0xA000000 takes no domain";
    EXPECT_EQ(TipOf(ParamWidget<wxSpinCtrl>(P, 8)), "Alone");
    // For reals the open end is this large number, shown as "--", while a 0 is an ordinary bound
    // and is printed.
    EXPECT_TRUE(TarvexMdlrDllSetRealInputDomain(FI, 0, 2.3197171528332553e25, 1, 0));
    EXPECT_EQ(TipOf(P->Param(1)->Widgets[0]), "Radius\nValid range [ 0 :: -- ]");
    // Index 2 would be the third spin, whose slot is NULL for this parameter; the call has to
    // report false and not touch it.
    EXPECT_FALSE(TarvexMdlrDllSetRealInputDomain(FI, 0, 1, 5, 2)) << "D2 has no third spin";

    /* Writing through the panel: "NONE" empties a selector, reals clamp.  */
    const double Big = 1e40;
    EXPECT_TRUE(TarvexMdlrDllSetInputParameter(FI, 1, &Big));
    EXPECT_DOUBLE_EQ(ParamWidget<VrnDspWxRealSpinCtrlClass>(P, 1)->GetRealValue(), 2.3197171528332553e25);
    EXPECT_TRUE(TarvexMdlrDllSetInputParameter(FI, 6, "NONE"));
    EXPECT_EQ(ParamWidget<VrnDspWxHierarchyToolBarClass>(P, 6)->GetSelectedLabel(), "");
    // The 7 shows whether the call wrote anything: for a parameter that does not exist the
    // caller's variable must stay as it was.
    double Untouched = 7;
    TarvexMdlrDllGetInputParameter(FI, 30, &Untouched, 0);
    EXPECT_EQ(Untouched, 7) << "no such parameter";
}

TEST_F(FuncPanel, AnObjectSelectorOffersTheScenesObjectsOfItsKindOnly)
{
    VrnDspPanelMdlrFuncClass *P = Open("VRN_MDLR_TEST_PANEL");
    ASSERT_NE(P, nullptr);
    VrnDBClass *DB = F->SceneDB();
    // One object of each of three kinds goes into the scene: a curve, a surface and a matrix. Only
    // the first may be offered.
    CagdCrvStruct *Crv = CagdCrvNew(CAGD_CBEZIER_TYPE, CAGD_PT_E3_TYPE, 2);
    DB->PlaceGeometry(IPGenCrvObject("SelCrv", Crv, nullptr), nullptr, -1, false);
    DB->PlaceGeometry(IPGenSrfObject("SelSrf", CagdSrfNew(CAGD_SBEZIER_TYPE, CAGD_PT_E3_TYPE, 2, 2), nullptr), nullptr,
                      -1, false);
    VrnMatType Mat = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    DB->PlaceGeometry(IPGenMatObject("SelMat", Mat, nullptr), nullptr, -1, false);
    /* Parameter 6 selects curves.                                          */
    wxMenu *Menu = P->BuildObjectMenu(ParamWidget<VrnDspWxHierarchyToolBarClass>(P, 6));
    std::vector<std::string> Labels;
    for (wxMenuItem *Item : Menu->GetMenuItems())
        Labels.push_back(std::string(Item->GetItemLabelText().utf8_str()));
    delete Menu;
    int Curves = 0;
    for (const std::string &L : Labels) {
        EXPECT_EQ(L.find("SelSrf"), std::string::npos) << L;
        EXPECT_EQ(L.find("SelMat"), std::string::npos) << L;
        // The comparison is by prefix, so text after the name in the label does no harm. The bool
        // adds 0 or 1, and the total must be 1: the curve is offered, and not twice.
        Curves += L.rfind("SelCrv", 0) == 0;
    }
    EXPECT_EQ(Curves, 1);
}

TEST_F(FuncPanel, ResetParamsRestoresTheDefaultsThenSendsFive)
{
    VrnDspPanelMdlrFuncClass *P = Open("VRN_MDLR_TEST_PANEL");
    ASSERT_NE(P, nullptr);
    const double Changed = 3.0;
    TarvexMdlrDllSetInputParameter(P->FuncInfo(), 1, &Changed);
    EXPECT_DOUBLE_EQ(ParamWidget<VrnDspWxRealSpinCtrlClass>(P, 1)->GetRealValue(), 3.0);
    // Opening has already logged event 1, so only the text added after this point can tell what
    // Reset did.
    size_t Before = Log().size();
    Click(P->FindWindow(20508));
    std::string L = Log().substr(Before);
    EXPECT_NE(L.find("[Panel]: event 1\n"), std::string::npos) << L;
    EXPECT_NE(L.find("[Panel]: event 5\n"), std::string::npos) << L;
    // find gives npos, the largest size_t, when nothing is found, so a missing event 5 would pass
    // this comparison. The two checks above rule that out and must stay with it.
    EXPECT_LT(L.find("event 1"), L.find("event 5"));
    EXPECT_DOUBLE_EQ(ParamWidget<VrnDspWxRealSpinCtrlClass>(P, 1)->GetRealValue(), 0.5);
}

/* Steps run one by one from a timer once Ready holds (at most 10 s), while */
/* a modal dialog's loop runs.                                              */
class StepsLater : public wxTimer {
public:
    // Has to be set before the timer starts, as calling an empty std::function throws. It is
    // polled before the first step only; later steps check for themselves whether the dialog is
    // still there.
    std::function<bool()> Ready;
    std::vector<std::function<void()>> Steps;
    void Notify() override
    {
        // Tries again every 100 ms. When Waits reaches 100 the condition fails and the steps run
        // even though Ready does not hold, so a dialog that never came up cannot keep the timer
        // polling for good. Steps must therefore cope with a missing dialog.
        if (Next == 0 && !Ready() && ++Waits < 100) {
            StartOnce(100);
            return;
        }
        if (Next < Steps.size()) {
            // Next moves on before the step is called, and the timer is started again only after
            // the step returns, so no step runs twice and two do not overlap. The 150 ms let the
            // window system deliver one step's input before the next. After the last step one more
            // tick finds nothing to do and stops.
            Steps[Next++]();
            StartOnce(150);
        }
    }

private:
    size_t Next = 0;
    int Waits = 0;
};

/* Steps that press Button of the modal dialog Modal finds, then fail the  */
/* test and end the dialog if it is still up.                               */
void PushPressAndCheckClosed(StepsLater &Later, wxUIActionSimulator &Sim, std::function<wxDialog *()> Modal, int Button)
{
    // Sim is held by reference and must outlive the steps. Modal and Button are copied, because
    // they are this function's own parameters and are gone when the steps run. The dialog is
    // looked up anew each time, since an earlier step may have closed it.
    Later.Steps.push_back([&Sim, Modal, Button] {
        if (wxDialog *D = Modal())
            Sim.MouseMove(Centre(D->FindWindow(Button)));
    });
    // The press is a step of its own, so that the move has reached the button by then.
    Later.Steps.push_back([&Sim] { Sim.MouseClick(); });
    Later.Steps.push_back([Modal] {
        if (wxDialog *D = Modal()) {
            ADD_FAILURE() << "the dialog did not close";
            // Without this a dialog that ignored the button would keep its modal loop running, and
            // the click that opened it would not return. Ending it turns a hang into a reported
            // failure.
            D->EndModal(wxID_ABORT);
        }
    });
}

VrnDspWxDlgMapColorClass *ModalMapDialog()
{
    // IsModal leaves out a dialog of this type that exists but is not running its modal loop, such
    // as one that has ended and waits to be destroyed.
    for (wxWindow *W : wxTopLevelWindows)
        if (auto *D = dynamic_cast<VrnDspWxDlgMapColorClass *>(W); D != nullptr && D->IsModal())
            return D;
    return nullptr;
}

TEST_F(FuncPanel, TheColourMapDialogSamplesADragAndOnlyAnAcceptedMapReachesThePlugin)
{
    const std::string Aux = TARVEX_SOURCE_DIR "/data/TarvexData/Auxiliary";
    std::string WasAux = VrnDspGlblSettings.Main.AppAuxiliaryDir;
    VrnDspGlblSettings.Main.AppAuxiliaryDir = Aux;
    // The test reads the picture on its own, to know which colours the dialog should sample along
    // the row.
    wxImage Picture(Aux + "/color.png");
    ASSERT_TRUE(Picture.IsOk());
    VrnDspPanelMdlrFuncClass *P = Open("VRN_MDLR_TEST_PANEL_MAP");
    ASSERT_NE(P, nullptr);
    auto *B = Widget<VrnDspWxColorMapButtonClass>(P, 20522);
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->GetLabel(), "Colors");
    /* A drag along the picture's middle row from x 10 to 240.              */
    const int Row = Picture.GetHeight() / 2;
    // Gives a pixel as "red green blue", the form in which the plug-in logs the ends of the map.
    auto Pixel = [&](int x) {
        return std::to_string(Picture.GetRed(x, Row)) + " " + std::to_string(Picture.GetGreen(x, Row)) + " " +
               std::to_string(Picture.GetBlue(x, Row));
    };
    struct Case {
        int Button;
        bool Handed;
    } Cases[] = {{wxID_CANCEL, false}, {wxID_OK, true}};
    /* The dialog waits for the drag; a failed check ends the scope too,  */
    /* so the tests after it keep their boxes answering at once.          */
    tarvex_gui::Interactive Hand;
    for (const Case &c : Cases) {
        wxUIActionSimulator Sim;
        wxRect Pic;
        wxPoint Origin;
        // Declared after everything its steps capture by reference, so it is destroyed first: the
        // timer stops before Sim, Pic and Origin go away.
        StepsLater Later;
        Later.Ready = [] { return ModalMapDialog() != nullptr; };
        Later.Steps.push_back([&] {
            VrnDspWxDlgMapColorClass *D = ModalMapDialog();
            ASSERT_NE(D, nullptr);
            Pic = D->PictureRect();
            // The rectangle is relative to the dialog, while the mouse moves in screen
            // coordinates. Later steps rely on the Origin stored here, so this step has to come
            // first.
            Origin = D->ClientToScreen(Pic.GetTopLeft());
            Sim.MouseMove(Origin + wxPoint(10, Row));
        });
        Later.Steps.push_back([&] { Sim.MouseDown(); });
        // Twelve moves, from 20 to 240, each in its own timer tick, so the dialog sees a drag with
        // stops and not one jump.
        for (int x = 20; x <= 240; x += 20)
            Later.Steps.push_back([&, x] { Sim.MouseMove(Origin + wxPoint(x, Row)); });
        Later.Steps.push_back([&] { Sim.MouseUp(); });
        PushPressAndCheckClosed(
            Later, Sim, [] { return ModalMapDialog(); }, c.Button);
        // Has to come before the click: Click(B) stays in the dialog's modal loop until the dialog
        // ends, and during that time only the timer can act.
        Later.StartOnce(100);
        size_t Before = Log().size();
        Click(B);
        Pump();
        EXPECT_EQ(ModalMapDialog(), nullptr);
        // The picture is shown unscaled, so an offset of x on the screen is column x of the file.
        // The comparison with Pixel below depends on this.
        EXPECT_EQ(Pic.GetSize(), Picture.GetSize());
        /* The dialog edited the button's map in place, either way.         */
        ASSERT_GE(B->Map.Colors.size(), 2u);
        // Result keeps the answer the dialog was closed with, which tells an accepted map from a
        // cancelled one although Map has changed in both cases.
        EXPECT_EQ(B->Result, c.Button);
        std::string L = Log().substr(Before);
        if (c.Handed) {
            // The map runs from the colour at 20 to that at 240: the press at 10 adds no colour,
            // the samples come from the moves.
            EXPECT_NE(L.find("[PanelMap]: map event 2\n[PanelMap]: map " + std::to_string(B->Map.Colors.size()) +
                             " colors " + Pixel(20) + " to " + Pixel(240) + "\n"),
                      std::string::npos)
                << L;
        } else {
            EXPECT_EQ(L.find("[PanelMap]: map event 2"), std::string::npos) << L;
            VrnDspColorMapStruct Read;
            // Read starts with one entry of its own. As the cancelled case runs first, no map has
            // been handed over yet, and the call must leave that entry as the only one. With the
            // cases swapped, the accepted map would be read here.
            Read.Append(0.0, VrnDspColorEntryStruct{1, 2, 3, 0, 1});
            TarvexMdlrDllGetInputParameter(P->FuncInfo(), 0, &Read, 0);
            EXPECT_EQ(Read.Colors.size(), 1u) << "a cancelled map is not handed over";
        }
    }
    VrnDspGlblSettings.Main.AppAuxiliaryDir = WasAux;
}

TEST_F(FuncPanel, ParametersTheFunctionNeverReadAreWarnedOfOnApplyAndOk)
{
    const std::string Warning = "Warning: Parameter number ";
    struct Case {
        const char *StrId;
        int Button;
        const char *Expected; /* NULL: no warning */
    } Cases[] = {
        {"VRN_MDLR_TEST_PANEL_NO_OK", 5102,
         "Warning: Parameter number 1 was not fetched and used by function \"NoOk\"\n"},
        {"VRN_MDLR_TEST_PANEL", 5100, nullptr},
    };
    for (const Case &c : Cases) {
        // Two marks in the log split it in two: what opening wrote, from Opened on, and what the
        // button caused, from Before on. A warning at opening would come too early, before the
        // user has had a chance to apply anything.
        size_t Opened = Log().size();
        VrnDspPanelMdlrFuncClass *P = Open(c.StrId);
        ASSERT_NE(P, nullptr) << c.StrId;
        size_t Before = Log().size();
        EXPECT_EQ(Log().find(Warning, Opened), std::string::npos) << "opening warns of nothing";
        Click(Widget<wxButton>(P, c.Button));
        std::string L = Log().substr(Before);
        if (c.Expected != nullptr) {
            EXPECT_EQ(Count(L, c.Expected), 1) << L;
        }
        // Counts the common beginning of the warnings, so a warning about any other parameter
        // fails the test too, not just a missing one.
        EXPECT_EQ(Count(L, Warning), c.Expected != nullptr ? 1 : 0) << L;
        // Apply leaves the panel open and Ok closes it. P may be used only in the first case, so
        // the count is checked before Cancel is clicked.
        if (OpenPanels() > 0)
            Click(P->FindWindow(5101));
    }
}

TEST_F(FuncPanel, TheChoosersWriteWhatWasChosenIntoTheirFieldsAndCancelLeavesThem)
{
    VrnDspPanelMdlrFuncClass *P = Open("VRN_MDLR_TEST_PANEL_CHOOSERS");
    ASSERT_NE(P, nullptr);
    // Answers the dialogs in place of a user: Files and Directory hold what is picked, and Answer
    // decides how each dialog ends.
    StandInRunnerClass Runner;
    Runner.Files.Add("/data/models/cube.txt");
    Runner.Directory = "/data/models";
    bool Accept = false;
    Runner.Answer = [&](wxDialog &D) {
        // The font is set in the dialog even when the answer will be Cancel. The field still
        // showing "Sans" then proves that a cancelled choice is dropped. On acceptance the field
        // shows the face name, without the size of 11.
        if (auto *Font = dynamic_cast<wxFontDialog *>(&D))
            Font->GetFontData().SetChosenFont(wxFont(wxFontInfo(11).FaceName("DejaVu Serif")));
        return Accept ? wxID_OK : wxID_CANCEL;
    };
    // For each field the cancelled run comes first, so it must show the default; the accepted run
    // then replaces it. In the other order the cancelled run would find the value chosen before.
    struct Case {
        int Index;
        bool Ok;
        const char *Shown;
    } Cases[] = {
        {0, false, "start.txt"}, {0, true, "/data/models/cube.txt"}, {1, false, ""}, {1, true, "/data/models"},
        {2, false, "Sans"},      {2, true, "DejaVu Serif"},
    };
    for (const Case &c : Cases) {
        Accept = c.Ok;
        Click(ParamWidget<wxButton>(P, c.Index, 1));
        EXPECT_EQ(ParamWidget<wxTextCtrl>(P, c.Index)->GetValue().utf8_str(), std::string(c.Shown)) << c.Index;
        /* The plug-in reads what the field shows.                          */
        char Read[512] = "";
        // With no buffer given, only the returned length matters. It has to be below 512, the size
        // of Read, before the second call writes the text there.
        ASSERT_LT(TarvexMdlrDllGetInputParameter(P->FuncInfo(), c.Index, nullptr, 0), 512);
        TarvexMdlrDllGetInputParameter(P->FuncInfo(), c.Index, Read, 0);
        EXPECT_STREQ(Read, c.Shown) << c.Index;
    }
    // Six cases, each opening one dialog. The symbol picker comes after this check and is not part
    // of the number.
    EXPECT_EQ(Runner.NativeRuns, 6);

    /* The symbol picker is the toolkit's own: a symbol chosen in it and    */
    /* accepted goes into the text.                                          */
    wxUIActionSimulator Sim;
    StepsLater Later;
    // Both returns are cast to wxDialog *, as a lambda without a stated return type needs the same
    // type from each. It also makes Picker fit the Modal argument of PushPressAndCheckClosed.
    auto Picker = [] {
        for (wxWindow *W : wxTopLevelWindows)
            if (auto *D = dynamic_cast<wxSymbolPickerDialog *>(W); D != nullptr && D->IsModal())
                return static_cast<wxDialog *>(D);
        return static_cast<wxDialog *>(nullptr);
    };
    Later.Ready = [&] { return Picker() != nullptr; };
    // Sets the symbol through the dialog's own method, since its place in the grid depends on font
    // and layout; Ok is still pressed with the mouse.
    Later.Steps.push_back([&] {
        if (auto *D = static_cast<wxSymbolPickerDialog *>(Picker()))
            D->SetSymbol(wxString::FromUTF8("\u03A9"));
    });
    PushPressAndCheckClosed(Later, Sim, Picker, wxID_OK);
    Later.StartOnce(100);
    {
        // The inner block limits Hand to this one dialog, which has to wait for the steps and must
        // not be answered at once.
        tarvex_gui::Interactive Hand;
        Click(ParamWidget<wxButton>(P, 3, 1));
        Pump();
    }
    std::wstring Text = ParamWidget<wxTextCtrl>(P, 3)->GetValue().ToStdWstring();
    EXPECT_NE(Text.find(L'\u03A9'), std::wstring::npos);
    EXPECT_NE(Text.find(L'x'), std::wstring::npos) << "the symbol goes into the text";
}

TEST_F(FuncPanel, UndoSendsFourAndCtrlHShowsTheFunctionsHelp)
{
    VrnDspPanelMdlrFuncClass *P = Open("VRN_MDLR_TEST_PANEL_CHOOSERS");
    ASSERT_NE(P, nullptr);
    auto *Undo = Widget<wxButton>(P, 20507);
    ASSERT_NE(Undo, nullptr);
    EXPECT_EQ(Undo->GetLabel(), "Undo");
    size_t Before = Log().size();
    Click(Undo);
    // Searches only what was logged after the click, and with the newline, so that just this event
    // number matches.
    EXPECT_EQ(Count(Log().substr(Before), "[PanelChoosers]: choosers event 4\n"), 1) << Log().substr(Before);
    EXPECT_EQ(OpenPanels(), 1);

    auto Help = [] {
        for (wxWindow *W : wxTopLevelWindows)
            if (auto *D = dynamic_cast<VrnDspWxDlgBindInfoClass *>(W); D != nullptr && !D->IsBeingDeleted())
                return D;
        return static_cast<VrnDspWxDlgBindInfoClass *>(nullptr);
    };
    ASSERT_EQ(Help(), nullptr);
    // Puts the keyboard focus into a text field of the panel. Ctrl+H has to work from there, where
    // the field could take the key itself.
    Click(ParamWidget<wxTextCtrl>(P, 0));
    wxUIActionSimulator Sim;
    Sim.Char('h', wxMOD_CONTROL);
    Pump();
    VrnDspWxDlgBindInfoClass *Shown = Help();
    ASSERT_NE(Shown, nullptr);
    EXPECT_EQ(Shown->GetTitle(), "Modeler Function Help");
    EXPECT_NE(Shown->Html.find("Chooses <b>files</b>, folders, fonts and symbols."), std::string::npos) << Shown->Html;
    /* The key went to the panel, not into the field.                       */
    EXPECT_EQ(ParamWidget<wxTextCtrl>(P, 0)->GetValue(), "start.txt");
    Shown->Destroy();
    Pump();
}

/* The main window with its views, for full screen.                         */
class FuncPanelFullScreen : public testing::Test {
protected:
    // Declared before H, so the configuration exists when the main window is built and, as members
    // are destroyed in reverse order, is still there while the window goes down.
    std::unique_ptr<VrnDspConfigClass> Cfg = InstallDefaultConfig();
    FrameHolder H{TestWindowConfig()};
    VrnDspFrameClass *F = H.F;

    static void SetUpTestSuite() { LoadPanelPlugin(); }
    void SetUp() override
    {
        F->Initialize();
        Pump();
    }
};

TEST_F(FuncPanelFullScreen, AFullScreenViewKeepsPanelsClosedUnlessTheConfigurationOpensThemFromIt)
{
    struct Case {
        unsigned char OpenPanels;
        bool Opens;
    } Cases[] = {{0, false}, {1, true}};
    for (const Case &c : Cases) {
        // Set before the panel is asked for, as this decides whether a full screen view refuses it
        // (0) or gives way to it (1).
        F->ConfigProps()->FSOpenPanels = c.OpenPanels;
        // The same call enters and leaves full screen, which is why it is guarded by IsFullScreen
        // further down: called without that check it would switch full screen on again.
        F->OnViewWindowFullscreen();
        Pump();
        ASSERT_TRUE(F->IsFullScreen());
        VrnDspPanelMdlrFuncClass *P = OpenPanel(F, "VRN_MDLR_TEST_PANEL_NO_OK");
        std::vector<VrnDspPanelMdlrFuncClass *> Panels;
        EXPECT_EQ(F->GetMdlrFuncPanels(Panels), c.Opens ? 1 : 0) << int(c.OpenPanels);
        /* Opening leaves full screen; a refusal leaves the view there.    */
        EXPECT_EQ(F->IsFullScreen(), !c.Opens) << int(c.OpenPanels);
        if (F->IsFullScreen())
            F->OnViewWindowFullscreen();
        // P is NULL when the panel was refused. Otherwise the panel is removed, so the next round
        // starts without panels and from a normal window.
        if (P != nullptr)
            F->RemovePanelPage(P, nullptr);
        Pump();
    }
}

} // namespace

/* Beside a previewed result the panel shows its lists: the points as a    */
/* polyline and points with the current row's point marked, and the       */
/* listed curves as plain copies with the current row's apart, each in the */
/* configured highlight colours.                                            */
TEST_F(FuncPanel, ThePreviewShowsTheListedPointsAndCurvesWithTheCurrentRowMarked)
{
    const VrnDspConfigPropsStruct *Cfg = F->ConfigProps();
    auto ColourIs = [](const IPObjectStruct *Obj, const VrnDspRGBAStruct &C) {
        // The -1 values match no colour, and the call must also report success, so an object
        // without a colour does not pass.
        int r = -1, g = -1, b = -1;
        return AttrIDGetObjectRGBColor(Obj, &r, &g, &b) && r == C.R && g == C.G && b == C.B;
    };
    /* The shown objects: the function's temporary ones but its result.    */
    auto Shown = [&] {
        std::vector<IPObjectStruct *> Objs;
        // The result is left out by its name, "Shown", in any letter case. Objects without a name
        // are kept, and the test for NULL must come before strcasecmp.
        for (VrnDspDbObjectClass *N : F->SceneDB()->TempObjects)
            if (N->Obj != nullptr && (N->Obj->ObjName == nullptr || strcasecmp(N->Obj->ObjName, "Shown") != 0))
                Objs.push_back(N->Obj);
        return Objs;
    };
    auto CurrentRow = [](VrnDspPanelMdlrFuncClass *P) {
        // In both functions used here parameter 1 is the list, and its first widget is the panel
        // that knows the current row.
        return dynamic_cast<VrnDspPanelMdlrListClass *>(P->Param(1)->Widgets[0])->GetCurrentRow();
    };

    VrnDspPanelMdlrFuncClass *P = Open("VRN_MDLR_TEST_PANEL_SHOWN_POINTS");
    ASSERT_NE(P, nullptr);
    const std::vector<std::vector<double>> Rows = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    // The test does not settle which row is current at the start; it reads the row and derives
    // what to expect from it. The range check below also protects the index into Rows.
    int Row = CurrentRow(P);
    ASSERT_TRUE(Row >= 0 && Row < 3) << Row;
    std::vector<IPObjectStruct *> Objs = Shown();
    ASSERT_EQ(Objs.size(), 2u);
    // The order counts: the current row's object comes first, the list of all rows second.
    const IPObjectStruct *Current = Objs[0], *Listed = Objs[1];
    ASSERT_TRUE(IP_IS_POINT_OBJ(Current));
    EXPECT_EQ(std::vector<double>(Current->U.Pt, Current->U.Pt + 3), Rows[static_cast<size_t>(Row)]);
    EXPECT_TRUE(ColourIs(Current, Cfg->High1));
    // The marked point carries one and a half times the value of the listed points below, so that
    // it stands out from the same point in the list.
    EXPECT_DOUBLE_EQ(AttrIDGetObjectRealAttrib(Current, 473), 1.5 * P->PtSizeFactor());
    ASSERT_TRUE(IP_IS_OLST_OBJ(Listed));
    ASSERT_EQ(IPListObjectLength(Listed), 2);
    const IPObjectStruct *Line = IPListObjectGet(Listed, 0), *Pts = IPListObjectGet(Listed, 1);
    EXPECT_TRUE(ColourIs(Line, Cfg->High1));
    EXPECT_TRUE(ColourIs(Pts, Cfg->High2));
    EXPECT_DOUBLE_EQ(AttrIDGetObjectRealAttrib(Pts, 473), P->PtSizeFactor());
    // The line and the points each hold all three rows, the current one included. Comparing whole
    // vectors checks number, order and coordinates at once.
    for (const IPObjectStruct *O : {Line, Pts}) {
        std::vector<std::vector<double>> Got;
        for (const IPVertexStruct *V = O->U.Pl->PVertex; V != nullptr; V = V->Pnext)
            Got.push_back({V->Coord[0], V->Coord[1], V->Coord[2]});
        EXPECT_EQ(Got, Rows) << "rows in order";
    }
    // The first panel's temporary objects have to be gone before the second one opens, as Shown()
    // is expected to find exactly two again.
    P->CancelPanel(true);
    Pump();

    for (const char *Name : {"ShownCrv", "OtherCrv"}) {
        CagdCrvStruct *C = BzrCrvNew(2, CAGD_PT_E3_TYPE);
        // Points is indexed by axis from 1 to 3, then by control point. All are set to zero and
        // then the x of the second point is changed, so ShownCrv runs from the origin to 1, 0, 0
        // and OtherCrv to 2, 0, 0. The end's x is enough to tell them apart.
        for (int c = 1; c <= 3; c++)
            C->Points[c][0] = C->Points[c][1] = 0.0;
        C->Points[1][1] = Name[0] == 'S' ? 1.0 : 2.0;
        IPObjectStruct *Obj = IPGenCrvObject(Name, C, nullptr);
        // A marker on the scene's own curves: the shown ones must not have it, which proves that
        // they are copies made from the geometry alone.
        AttrIDSetObjectIntAttrib(Obj, 999, 7);
        ASSERT_NE(VrnMdlrClass::InsertObject(Obj, VRN_DSP_INSERT_NEW_OBJECT, false, nullptr), nullptr);
    }
    P = Open("VRN_MDLR_TEST_PANEL_SHOWN_CURVES");
    ASSERT_NE(P, nullptr);
    Row = CurrentRow(P);
    ASSERT_TRUE(Row == 0 || Row == 1) << Row;
    Objs = Shown();
    ASSERT_EQ(Objs.size(), 2u);
    Current = Objs[0];
    Listed = Objs[1];
    /* ShownCrv ends at x = 1, OtherCrv at x = 2.                           */
    ASSERT_TRUE(IP_IS_CRV_OBJ(Current));
    EXPECT_EQ(Current->U.Crvs->Points[1][1], Row == 0 ? 1.0 : 2.0) << "the current row's curve";
    EXPECT_TRUE(ColourIs(Current, Cfg->High1));
    EXPECT_TRUE(VORN_ATTR_IS_BAD_INT(AttrIDGetObjectIntAttrib(Current, 999))) << "a copy without attributes";
    ASSERT_TRUE(IP_IS_OLST_OBJ(Listed));
    // Unlike the points, the list of curves leaves out the current row: two curves in all, one
    // shown apart, one here. With row 0 current, the listed curve is therefore OtherCrv, ending at
    // 2.
    ASSERT_EQ(IPListObjectLength(Listed), 1);
    EXPECT_EQ(IPListObjectGet(Listed, 0)->U.Crvs->Points[1][1], Row == 0 ? 2.0 : 1.0);
    // The colour is on the list object itself here, while for the points each member of the list
    // has its own.
    EXPECT_TRUE(ColourIs(Listed, Cfg->High2));
    P->CancelPanel(true);
    Pump();
}
