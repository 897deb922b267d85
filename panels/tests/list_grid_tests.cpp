/* The list-parameter grid in a real window on the test X server: typed   */
/* values, their colours and clamping, the columns of each list kind, row */
/* editing from the keyboard, right-button dragging and the refusals.     */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/uiaction.h>

#include "FrameTestSupport.h"
#include "TarvexMdlrDllListVals.h"
#include "VrnDB.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspPanelMdlrUpdater.h"
#include "VrnDspPanelPreciseTransform.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"

namespace {

/* The owner as a function panel sees the grid: what it was told.         */
struct RecordingOwner : VrnDspPanelMdlrUpdaterClass {
    // Filled by SetUpdateSource in the order the reports arrive; its third argument is dropped, so
    // checks can compare only row and code.
    std::vector<std::pair<int, int>> Sources; /* (row, code) */
    int Updates = 0;
    bool Enabled = true, WIndependent = true;
    // Hands back the state from before the call, so a caller that switches updates off can restore
    // what it found instead of assuming true.
    bool EnableIntermediateUpdate(bool On) override
    {
        bool Was = Enabled;
        Enabled = On;
        return Was;
    }
    void SetUpdateSource(int Row, int Code, int) override { Sources.emplace_back(Row, Code); }
    void IntermediateUpdate(wxWindow *, bool, int, int) override { Updates++; }
    bool IsWeightIndependent() override { return WIndependent; }
    // 0 stands for nothing reported yet; back() on an empty vector would be undefined.
    int LastCode() const { return Sources.empty() ? 0 : Sources.back().second; }
};

// Holds one grid window at a time. Owner is a member, so it outlives the destructor body in which
// the last window is taken down, and the grid's pointer to it stays valid until then.
struct GridFrame : FrameHolder {
    wxFrame *Win = nullptr;
    RecordingOwner Owner;
    GridFrame() : FrameHolder(Config())
    {
        F->Initialize();
        Pump();
    }
    // Destroy on a frame only queues the deletion. The Pump after it gives the deletion its turn
    // while Owner and the main frame still exist, because members and the base go after this body.
    ~GridFrame()
    {
        if (Win != nullptr)
            Win->Destroy();
        Pump();
    }
    // Static because its result is the argument of the base constructor, which runs before any
    // member of GridFrame exists.
    static VrnDspStartupConfigStruct Config()
    {
        VrnDspStartupConfigStruct Cfg;
        Cfg.OglSetup = 0;
        return Cfg;
    }
    std::string Log() { return PaneText(F, VrnDspFrameClass::PAGE_GENERAL); }
    // Replaces the window of the previous call, so a grid pointer from an earlier call must not be
    // used after the next one. Values may be null for a list that starts empty.
    VrnDspPanelMdlrListClass *Grid(VrnMdlrExprType Type, const TarvexMdlrDllListValsClass *Values, int PointType = 1104,
                                   bool Arrow = false, const char *ColTitles = nullptr)
    {
        if (Win != nullptr)
            Win->Destroy();
        Win = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(600, 50), wxSize(420, 300));
        // The format shows up to six significant digits, and 0.1 is the change in value for one
        // pixel of dragging, on which the drag test's sums rest.
        auto *G = new VrnDspPanelMdlrListClass(Win, &Owner, Type, wxSize(400, 280), Values, "%.6lg", PointType, Arrow,
                                               nullptr, ColTitles, 20, false, 0.1, 0.0);
        Win->Show();
        Win->Raise();
        Pump();
        // Simulated keys go to the window that has the focus, so the frame is shown and raised
        // first and the grid takes the focus afterwards.
        G->SetFocus();
        Pump();
        return G;
    }
    /* The screen point in the middle of a cell. */
    static wxPoint CellAt(VrnDspPanelMdlrListClass *G, int Row, int Col)
    {
        // CellToRect answers in the unscrolled coordinates of the cell area. CalcScrolledPosition
        // takes off the scroll offset, and the conversion to the screen starts from the inner grid
        // window because the label row and column lie outside it.
        wxRect R = G->CellToRect(Row, Col);
        int x, y;
        G->CalcScrolledPosition(R.x + R.width / 2, R.y + R.height / 2, &x, &y);
        return G->GetGridWindow()->ClientToScreen(wxPoint(x, y));
    }
};

// Starts with no elements and inserts at the current length each time, so the list keeps the order
// of the arguments.
TarvexMdlrDllListValsClass Numbers(std::initializer_list<double> v)
{
    TarvexMdlrDllListValsClass L(VRN_MDLR_NUMERIC_LIST_EXPR, 0);
    for (double x : v)
        L.Insert(L.Length, x);
    return L;
}

// Expects a cell editor to be open already: the text goes to whatever has the focus. Return then
// ends the edit, and that is when the grid checks the value.
void Type(const char *Text)
{
    wxUIActionSimulator Sim;
    Sim.Text(Text);
    Pump();
    Sim.Char(WXK_RETURN);
    Pump();
}

} // namespace

TEST(ListGrid, TypedTextIsColouredAndReadAsZeroWithoutUpdateAndValuesAreClamped)
{
    GridFrame H;
    TarvexMdlrDllListValsClass L = Numbers({1.5, 2.5});
    VrnDspPanelMdlrListClass *G = H.Grid(VRN_MDLR_NUMERIC_LIST_EXPR, &L);
    ASSERT_EQ(G->GetNumberCols(), 1);
    EXPECT_EQ(G->GetColLabelValue(0), "Value");
    // The qualified call reaches wxGrid's text version; the list class has its own GetCellValue,
    // which reads a number through a pointer and hides the inherited one.
    EXPECT_EQ(G->wxGrid::GetCellValue(1, 0), "2.5");
    /* Filled values are shown highlighted.                                */
    EXPECT_EQ(G->GetCellBackgroundColour(0, 0), wxColour(255, 255, 200));

    G->SetGridCursor(0, 0);
    G->EnableCellEditControl();
    Pump();
    // The record is emptied only after the editor is open, so what opening it may have reported
    // does not count as part of the edit.
    H.Owner.Sources.clear();
    H.Owner.Updates = 0;
    Type("abc");
    EXPECT_EQ(G->wxGrid::GetCellValue(0, 0), "abc");
    EXPECT_EQ(G->GetCellBackgroundColour(0, 0), wxColour(255, 155, 100));
    // Looks through the whole record rather than at the last entry, so further reports after the
    // edit do not matter.
    EXPECT_NE(
        std::find(H.Owner.Sources.begin(), H.Owner.Sources.end(), std::make_pair(0, int(VRN_DSP_LIST_CELL_EDITED))),
        H.Owner.Sources.end())
        << "the edit is reported";
    EXPECT_EQ(H.Owner.Updates, 0) << "an invalid number runs no update";
    // Created with two elements, one for each row, before GetValues fills it. The unreadable "abc"
    // comes back as 0 while the cell itself keeps the typed text.
    TarvexMdlrDllListValsClass Back(VRN_MDLR_NUMERIC_LIST_EXPR, 2);
    G->GetValues(&Back);
    EXPECT_EQ(Back.GetNumeric(0), 0.0);
    EXPECT_EQ(Back.GetNumeric(1), 2.5);

    // The range is -1 to 5, so the two entries below miss it on either side: 7.25 ends as 5 and -3
    // as -1.
    G->SetColumnDomain(0, -1.0, 5.0);
    G->SetGridCursor(1, 0);
    G->EnableCellEditControl();
    Pump();
    Type("7.25");
    // A clamped value is written with six fixed decimals, not in the grid's own format, which
    // would show a plain 5.
    EXPECT_EQ(G->wxGrid::GetCellValue(1, 0), "5.000000") << "above the maximum becomes the maximum";
    EXPECT_EQ(G->GetCellBackgroundColour(1, 0), wxColour(200, 255, 200));
    // The counter was zeroed before "abc", which added nothing, so exactly one update belongs to
    // the clamped edit: a value that had to be moved into range still counts as valid.
    EXPECT_EQ(H.Owner.Updates, 1);
    G->SetCellValue(0, 0, "-3");
    EXPECT_TRUE(G->ValidateCell(0, 0, false));
    EXPECT_EQ(G->wxGrid::GetCellValue(0, 0), "-1.000000");

    // 42 is a marker that no cell holds; finding it unchanged proves that the failed read left the
    // output alone.
    double v = 42;
    EXPECT_FALSE(G->GetCellValue(5, 0, &v));
    EXPECT_EQ(v, 42) << "nothing is written outside the grid";
    EXPECT_NE(H.Log().find("Cannot get data from grid (cell location is not valid).\n"), std::string::npos);
}

TEST(ListGrid, ColumnsAndTitlesFollowTheListKind)
{
    GridFrame H;
    struct Case {
        VrnMdlrExprType Type;
        int PointType;
        bool Arrow;
        std::vector<std::string> Titles;
    };
    // Point type 1105 puts the weight ahead of the coordinates, while 1108 has five coordinates
    // and no weight, those after Z being titled by number. An arrow doubles the three coordinates
    // and adds Info, 2 * 3 + 1 = 7 columns.
    const std::vector<Case> Cases = {
        {VRN_MDLR_PT_VEC_LIST_EXPR, 1104, false, {"   X   ", "   Y   ", "   Z   "}},
        {VRN_MDLR_CTLPT_LIST_EXPR, 1105, false, {"   W   ", "   X   ", "   Y   ", "   Z   "}},
        {VRN_MDLR_CTLPT_LIST_EXPR, 1108, false, {"   X   ", "   Y   ", "   Z   ", "   4   ", "   5   "}},
        {VRN_MDLR_CTLPT_LIST_EXPR,
         1104,
         true,
         {"   X1   ", "   Y1   ", "   Z1   ", "   X2   ", "   Y2   ", "   Z2   ", "Info"}},
        {VRN_DSP_KEY_FRAME_LIST_TYPE, 1104, false, {"RotX", "RotY", "RotZ", "MovX", "MovY", "MovZ", "Scale"}},
        {VRN_MDLR_STRING_LIST_EXPR, 1104, false, {"Name"}},
    };
    for (const Case &C : Cases) {
        // The grid of the previous pass is destroyed here, so G is good for this pass only.
        VrnDspPanelMdlrListClass *G = H.Grid(C.Type, nullptr, C.PointType, C.Arrow);
        std::vector<std::string> Got;
        for (int c = 0; c < G->GetNumberCols(); c++)
            Got.push_back(G->GetColLabelValue(c).utf8_str().data());
        EXPECT_EQ(Got, C.Titles) << "type " << C.Type << " point type " << C.PointType;
    }
}

TEST(ListGrid, RationalRowsReadTheirWeightFromColumnZeroAndPointTypesConvert)
{
    GridFrame H;
    TarvexMdlrDllListValsClass L(VRN_MDLR_CTLPT_LIST_EXPR, 0);
    CagdCtlPtStruct P{};
    P.PtType = CAGD_PT_P3_TYPE;
    // Each row is the weight followed by X, Y and Z, in the same order as the grid's columns.
    const double Rows[2][4] = {{2, 2, 4, 6}, {0.5, 1, 1, 1}};
    for (const auto &R : Rows) {
        std::copy(R, R + 4, P.Coords);
        L.Insert(L.Length, &P);
    }
    // The 1104 passed here disagrees with the P3 elements on purpose: the elements win, and the
    // grid comes up with four columns.
    VrnDspPanelMdlrListClass *G = H.Grid(VRN_MDLR_CTLPT_LIST_EXPR, &L, 1104);
    EXPECT_EQ(G->GetPointType(), 1105) << "the point type comes from the first element";
    ASSERT_EQ(G->GetNumberCols(), 4);
    EXPECT_EQ(G->GetColLabelValue(0), "   W   ");
    G->SetCellValue(1, 0, "0.25");
    TarvexMdlrDllListValsClass Back(VRN_MDLR_CTLPT_LIST_EXPR, 2);
    G->GetValues(&Back);
    EXPECT_EQ(Back.GetCtlPt(1)->PtType, CAGD_PT_P3_TYPE);
    EXPECT_EQ(Back.GetCtlPt(1)->Coords[0], 0.25);
    // Column 3 is Z, so the untouched row still reads 6 after the weight of the other row was
    // changed.
    EXPECT_EQ(Back.GetCtlPt(0)->Coords[3], 6.0);

    /* P3 again keeps the values; E3 drops the weight column.              */
    G->ChangePointType(CAGD_PT_P3_TYPE);
    EXPECT_EQ(G->wxGrid::GetCellValue(0, 3), "6");
    G->ChangePointType(CAGD_PT_E3_TYPE);
    ASSERT_EQ(G->GetNumberCols(), 3);
    // The coordinates are not divided by the weight: the first row was W 2, X 2, and X stays 2
    // rather than becoming 1.
    EXPECT_EQ(G->wxGrid::GetCellValue(0, 0), "2");
    /* A Euclidean list whose weights read 0 gets W = 1 as rational.       */
    G->ChangePointType(CAGD_PT_P3_TYPE);
    ASSERT_EQ(G->GetNumberCols(), 4);
    // The earlier weights 2 and 0.25 were lost with their column, so both rows come back with 1
    // and not with what they had.
    for (int r = 0; r < 2; r++)
        EXPECT_EQ(G->wxGrid::GetCellValue(r, 0), "1") << r;
    EXPECT_EQ(G->wxGrid::GetCellValue(1, 1), "1");
}

TEST(ListGrid, KeysEditRowsAndRefusalsChangeNothing)
{
    GridFrame H;
    TarvexMdlrDllListValsClass L = Numbers({10, 20, 30});
    VrnDspPanelMdlrListClass *G = H.Grid(VRN_MDLR_NUMERIC_LIST_EXPR, &L);
    EXPECT_EQ(G->GetCurrentRow(), 2) << "the last row starts current";
    wxUIActionSimulator Sim;
    // Deletes the current row 2, leaving 10, 20 with row 1 current. The copy that follows goes in
    // below it and becomes current: 10, 20, 20 with row 2.
    Sim.Char('d');
    Pump();
    ASSERT_EQ(G->GetNumberRows(), 2);
    EXPECT_EQ(G->GetCurrentRow(), 1);
    EXPECT_EQ(H.Owner.LastCode(), VRN_DSP_LIST_ROW_DELETED);
    Sim.Char('c');
    Pump();
    ASSERT_EQ(G->GetNumberRows(), 3);
    EXPECT_EQ(G->GetCurrentRow(), 2);
    EXPECT_EQ(G->wxGrid::GetCellValue(2, 0), "20");
    EXPECT_EQ(H.Owner.LastCode(), VRN_DSP_LIST_ROW_DUPLICATED);
    G->SetCurrentRow(1);
    // The last argument stands for Alt. Row 1 changes places with the row above, giving 20, 10,
    // 20, and the current row moves along with its value.
    EXPECT_TRUE(G->HandleKey(WXK_UP, false, true));
    EXPECT_EQ(G->wxGrid::GetCellValue(0, 0), "20");
    EXPECT_EQ(G->wxGrid::GetCellValue(1, 0), "10");
    EXPECT_EQ(G->GetCurrentRow(), 0);
    EXPECT_EQ(H.Owner.LastCode(), VRN_DSP_LIST_ROW_UP);
    EXPECT_FALSE(G->HandleKey(WXK_UP, false, false)) << "without Alt the arrows move the cursor";
    // The second argument turns the deletion of one row into the deletion of the whole list, here
    // three rows with a single report.
    EXPECT_TRUE(G->HandleKey('d', true, false));
    EXPECT_EQ(G->GetNumberRows(), 0);
    EXPECT_EQ(H.Owner.LastCode(), VRN_DSP_LIST_ALL_DELETED);

    /* A string list of two columns refuses row copies and deletions.      */
    TarvexMdlrDllListValsClass S(VRN_MDLR_STRING_LIST_EXPR, 0);
    S.Insert(0, "a;b");
    // The semicolon in the titles makes the second column, in the same way as it splits the stored
    // string into cells.
    G = H.Grid(VRN_MDLR_STRING_LIST_EXPR, &S, 1104, false, "First;Second");
    ASSERT_EQ(G->GetNumberCols(), 2);
    H.Owner.Sources.clear();
    // True means that the key was dealt with, not that a row went: a refused key is still
    // consumed, and only the row count, the empty record and the log show the refusal.
    EXPECT_TRUE(G->HandleKey('d', false, false));
    EXPECT_TRUE(G->HandleKey('c', false, false));
    EXPECT_EQ(G->GetNumberRows(), 1);
    EXPECT_TRUE(H.Owner.Sources.empty());
    EXPECT_NE(H.Log().find("Cannot remove data from grid.\n"), std::string::npos);
    EXPECT_NE(H.Log().find("Cannot change data in grid.\n"), std::string::npos);
}

TEST(ListGrid, StringRowsJoinTheirCellsWithSeparators)
{
    GridFrame H;
    TarvexMdlrDllListValsClass S(VRN_MDLR_STRING_LIST_EXPR, 0);
    S.Insert(0, "x;y;z");
    S.Insert(1, "p");
    VrnDspPanelMdlrListClass *G = H.Grid(VRN_MDLR_STRING_LIST_EXPR, &S, 1104, false, "A;B;C");
    ASSERT_EQ(G->GetNumberCols(), 3);
    EXPECT_EQ(G->wxGrid::GetCellValue(1, 1), "") << "missing fields show empty";
    // Three empty cells still give two separators, ";;", so the number of fields survives. In the
    // same way "p" comes back as "p;;", longer than it went in.
    for (int c = 0; c < 3; c++)
        G->SetCellValue(0, c, "");
    // GetValues also carries the selection: the list receives the indices of the selected rows,
    // here just row 1.
    G->SelectRow(1);
    TarvexMdlrDllListValsClass Back(VRN_MDLR_STRING_LIST_EXPR, 2);
    G->GetValues(&Back);
    EXPECT_STREQ(Back.GetString(0), ";;");
    EXPECT_STREQ(Back.GetString(1), "p;;");
    ASSERT_EQ(Back.Selected.Count, 1);
    EXPECT_EQ(Back.Selected.Items[0], 1);

    TarvexMdlrDllListValsClass One(VRN_MDLR_STRING_LIST_EXPR, 0);
    One.Insert(0, "alone");
    // Without titles there is a single column, so the string returns with no separator added.
    G = H.Grid(VRN_MDLR_STRING_LIST_EXPR, &One);
    TarvexMdlrDllListValsClass Back1(VRN_MDLR_STRING_LIST_EXPR, 1);
    G->GetValues(&Back1);
    EXPECT_STREQ(Back1.GetString(0), "alone");
}

TEST(ListGrid, RightButtonDragsValuesAndModifiersScaleTheStep)
{
    GridFrame H;
    TarvexMdlrDllListValsClass L = Numbers({1.0});
    VrnDspPanelMdlrListClass *G = H.Grid(VRN_MDLR_NUMERIC_LIST_EXPR, &L);
    wxPoint At = GridFrame::CellAt(G, 0, 0);
    wxUIActionSimulator Sim;
    Sim.MouseMove(At);
    Pump();
    Sim.MouseDown(wxMOUSE_BTN_RIGHT);
    Pump();
    // Moves up in four steps of 5 pixels, as a hand would, so that the grid sees several motions
    // and not one jump.
    for (int k = 1; k <= 4; k++) {
        Sim.MouseMove(At.x, At.y - 5 * k);
        Pump();
    }
    Sim.MouseUp(wxMOUSE_BTN_RIGHT);
    Pump();
    double v = 0;
    ASSERT_TRUE(G->GetCellValue(0, 0, &v));
    /* 20 pixels up at 0.1 a pixel; the first motion may only set the anchor. */
    EXPECT_GE(v, 2.5 - 1e-9);
    // With every motion counted the value is 1 + 20 * 0.1 = 3. If the first motion only sets the
    // anchor, 15 pixels are left and it is 1 + 1.5 = 2.5.
    EXPECT_LE(v, 3.0 + 1e-9);
    EXPECT_EQ(H.Owner.LastCode(), VRN_DSP_LIST_VALUE_DRAGGED);
    // A capture left behind would keep sending the mouse to this grid after the button is up.
    EXPECT_FALSE(G->GetGridWindow()->HasCapture());
    EXPECT_EQ(G->GetCurrentRow(), 1) << "the current row goes past the rows on release";

    /* Shift and Alt together: ten times a tenth of the plain step.        */
    G->SetCellValue(0, 0, "1");
    // The first call only sets the anchor at 100. The second is 10 pixels higher with both
    // modifiers, so the change is 10 * 0.1 * 10 * 0.1 = 1 and the cell goes from 1 to 2.
    G->DragTo(0, 100, false, false);
    G->DragTo(0, 90, true, true);
    ASSERT_TRUE(G->GetCellValue(0, 0, &v));
    EXPECT_NEAR(v, 2.0, 1e-9);
}

TEST(ListGrid, KeyFrameAndObjectListsRefuseWithTheirMessages)
{
    GridFrame H;
    VrnDspPanelMdlrListClass *G = H.Grid(VRN_DSP_KEY_FRAME_LIST_TYPE, nullptr);
    // One row makes it the last key frame, the one that the deletion key must refuse.
    G->AppendRows(1);
    EXPECT_TRUE(G->HandleKey('d', false, false));
    EXPECT_EQ(G->GetNumberRows(), 1);
    EXPECT_NE(H.Log().find("Cannot remove last key frame.\n"), std::string::npos);

    /* A curve list: the scene has no curve, so a right click only says so. */
    TarvexMdlrDllListValsClass C(0x80040, 0);
    // The element is there only to give the list a row for the right click to land on.
    C.Insert(0, "");
    G = H.Grid(0x80040, &C);
    wxUIActionSimulator Sim;
    Sim.MouseMove(GridFrame::CellAt(G, 0, 0));
    Pump();
    Sim.MouseClick(wxMOUSE_BTN_RIGHT);
    Pump();
    EXPECT_NE(H.Log().find("No Crv type object exists.\n"), std::string::npos) << H.Log();
    EXPECT_EQ(G->GetNumberRows(), 1);

    /* Curves A and B are offered, the surface S is not.                   */
    VrnDBClass *DB = H.F->SceneDB();
    const double Pts[2][3] = {{0, 0, 0}, {1, 0, 0}};
    for (const char *Name : {"CrvA", "CrvB"}) {
        CagdCrvStruct *Crv = CagdCrvNew(CAGD_CBEZIER_TYPE, CAGD_PT_E3_TYPE, 2);
        // Slot 0 of Points is the weight's and is skipped, as E3 has none; X, Y and Z go into
        // slots 1 to 3.
        for (int i = 0; i < 2; i++)
            for (int k = 0; k < 3; k++)
                Crv->Points[k + 1][i] = Pts[i][k];
        DB->PlaceGeometry(IPGenCrvObject(Name, Crv, nullptr), nullptr, -1, false);
    }
    CagdSrfStruct *Srf = CagdSrfNew(CAGD_SBEZIER_TYPE, CAGD_PT_E3_TYPE, 2, 2);
    DB->PlaceGeometry(IPGenSrfObject("SrfS", Srf, nullptr), nullptr, -1, false);
    std::vector<std::string> Names = G->MatchingObjectNames();
    ASSERT_EQ(Names.size(), 2u);
    // The scene makes names unique by adding to them, so only the beginning can be compared; rfind
    // with position 0 is a test for a prefix.
    EXPECT_EQ(Names[0].rfind("CrvA_", 0), 0u) << Names[0];
    EXPECT_EQ(Names[1].rfind("CrvB_", 0), 0u) << Names[1];
    // The two lower bits yield one word each, joined by a slash; 0x80000, common to the object
    // lists here, adds none.
    EXPECT_EQ(H.Grid(0x80000 | 0x80 | 0x8000, nullptr)->ElementTypeWords(), "Srf/Model");
}

TEST(ListGrid, PicksFillRowsAndArrowsTakeTwoPoints)
{
    GridFrame H;
    // An arrow row holds the first point in columns 0 to 2, the second in 3 to 5 and Info in 6.
    // The result of SetPointValues is the row for the next pick, so it moves on only once both
    // points are in.
    VrnDspPanelMdlrListClass *G = H.Grid(VRN_MDLR_CTLPT_LIST_EXPR, nullptr, 1104, true);
    const double P1[3] = {1, 2, 3}, P2[3] = {4, 5, 6};
    EXPECT_EQ(G->SetPointValues("NONE", P1, 0, true), 0) << "the first point keeps the row current";
    EXPECT_EQ(G->wxGrid::GetCellValue(0, 6), "1st_Pt");
    EXPECT_EQ(G->SetPointValues("NONE", P2, 0, true), 1);
    EXPECT_EQ(G->wxGrid::GetCellValue(0, 3), "4");
    // Info serves as the mark of a half-filled row: "1st_Pt" after the first point, replaced once
    // the second arrives.
    EXPECT_EQ(G->wxGrid::GetCellValue(0, 6), "0");
    EXPECT_EQ(H.Owner.LastCode(), VRN_DSP_LIST_PICKED);
    EXPECT_TRUE(H.Owner.Enabled) << "the owner's updates are switched back on";

    /* A rational list takes W = 1 before a picked point.                  */
    G = H.Grid(VRN_MDLR_CTLPT_LIST_EXPR, nullptr, 1105);
    // Picking into row 2 of an empty grid appends rows 0 to 2 and returns 3, the row after. The
    // columns are W, X, Y, Z, so Z = 3 stands in column 3.
    EXPECT_EQ(G->SetPointValues("NONE", P1, 2, true), 3);
    ASSERT_EQ(G->GetNumberRows(), 3) << "rows are appended up to the picked row";
    EXPECT_EQ(G->wxGrid::GetCellValue(2, 0), "1");
    EXPECT_EQ(G->wxGrid::GetCellValue(2, 3), "3");
}

TEST(ListGrid, OnlyOneRealConversionIsANumberFormat)
{
    struct Case {
        const char *Format;
        bool Ok;
    };
    // A format is used with a single double. A second conversion would read an argument that is
    // not there, %s and %n would take the double for a pointer, and a precision of that length
    // does not fit an int. %% prints a percent sign and takes no argument.
    const Case Cases[] = {
        {"%.6lg", true}, {"%8.3f", true},  {"x=%e%%", true}, {"%s", false},
        {"%n", false},   {"%f %f", false}, {"plain", false}, {"%.40000000000000000000000000000f", false}};
    for (const Case &C : Cases)
        EXPECT_EQ(VrnDspPanelMdlrListClass::IsRealFormat(C.Format), C.Ok) << C.Format;
}

TEST(ListGrid, AShiftClickedRowObjectIsTransformedAndEachChangeRerunsTheOwner)
{
    GridFrame H;
    VrnDspDbObjectClass *Node =
        H.F->SceneDB()->PlaceGeometry(IPGenPtObject("Pt", 1, 2, 3, nullptr), nullptr, -1, false);
    TarvexMdlrDllListValsClass Objs(0x80001, 0);
    // Uses the name the scene gave the object, which may differ from the "Pt" it was created with;
    // the row refers to the object by that name.
    Objs.Insert(0, Node->GetName());
    VrnDspPanelMdlrListClass *G = H.Grid(0x80001, &Objs);
    wxUIActionSimulator Sim;
    Sim.MouseMove(GridFrame::CellAt(G, 0, 0));
    Pump();
    // Shift has to be down before the click and is let go before the events are handled further,
    // so it does not stay pressed for later input.
    Sim.KeyDown(WXK_SHIFT);
    Sim.MouseClick();
    Sim.KeyUp(WXK_SHIFT);
    Pump();
    EXPECT_NE(Node->SelectionState, 0) << H.Log();
    auto *Panel = dynamic_cast<VrnDspPanelPreciseTransformClass *>(H.F->PanelOfType(VRN_DSP_PANEL_TRANSFORM));
    ASSERT_NE(Panel, nullptr);
    ASSERT_TRUE(Panel->HasChangeCallback());
    // The click may already have caused updates, so the check is on the difference: one change of
    // the object, one more run of the owner.
    int Before = H.Owner.Updates;
    Panel->UpdateFromObjects();
    EXPECT_EQ(H.Owner.Updates, Before + 1);
    /* Off again: the panel goes with the transformation.                  */
    G->SwitchRowTransformsOff();
    Pump();
    EXPECT_EQ(Node->SelectionState, 0);
    EXPECT_EQ(H.F->PanelOfType(VRN_DSP_PANEL_TRANSFORM), nullptr);
}

TEST(ListGrid, GridsListenToTheViewsWhileTheyLiveAndTakeOnlyPicksOfTheirKind)
{
    GridFrame H;
    // A reference to the live stack, not a copy, so its size follows each grid as it comes and
    // goes. Base counts the handlers that were there before any grid.
    std::vector<VrnDspMouseHandlerStruct> &Mouse = H.F->HandlerStacks().Mouse;
    const size_t Base = Mouse.size();
    struct Case {
        VrnMdlrExprType Type;
        int Modifiers; /* 0: no handler */
    } Cases[] = {{VRN_MDLR_NUMERIC_LIST_EXPR, 0}, {VRN_MDLR_TABLE_LIST_EXPR, 0}, {VRN_DSP_KEY_FRAME_LIST_TYPE, 15},
                 {VRN_MDLR_PT_VEC_LIST_EXPR, 2},  {VRN_MDLR_CTLPT_LIST_EXPR, 2}, {0x80040, 3},
                 {VRN_MDLR_STRING_LIST_EXPR, 3}};
    for (const Case &c : Cases) {
        VrnDspPanelMdlrListClass *G = H.Grid(c.Type, nullptr);
        // Each pass also checks the removal: had the previous grid left its entry behind, the size
        // would be one too high.
        ASSERT_EQ(Mouse.size(), Base + (c.Modifiers != 0 ? 1 : 0)) << std::hex << c.Type;
        if (c.Modifiers != 0) {
            EXPECT_EQ(Mouse.back().Owner, G);
            EXPECT_EQ(Mouse.back().EventMask, 4291);
            EXPECT_EQ(Mouse.back().ModifierMask, c.Modifiers);
        }
    }
    /* A grid that goes takes its own entry, not the top one.              */
    wxFrame *Other = new wxFrame(nullptr, wxID_ANY, "other");
    // Sits in its own frame because Grid would otherwise destroy it when it makes Last. That puts
    // First's entry below Last's, so popping the top of the stack on its destruction would remove
    // the wrong one.
    auto *First = new VrnDspPanelMdlrListClass(Other, &H.Owner, VRN_MDLR_PT_VEC_LIST_EXPR, wxSize(200, 100), nullptr,
                                               "%.6lg", 1104, false, nullptr, nullptr, 20, false, 0.1, 0.0);
    VrnDspPanelMdlrListClass *Last = H.Grid(0x80040, nullptr);
    First->Destroy();
    Pump();
    ASSERT_EQ(Mouse.size(), Base + 1);
    EXPECT_EQ(Mouse.back().Owner, Last);
    Other->Destroy();

    /* A curve list takes a picked curve of the scene by name, and neither */
    /* a surface nor a pick of nothing.                                     */
    VrnDBClass *DB = H.F->SceneDB();
    VrnDspDbObjectClass *Crv = DB->PlaceGeometry(
        IPGenCrvObject("PickCrv", CagdCrvNew(CAGD_CBEZIER_TYPE, CAGD_PT_E3_TYPE, 2), nullptr), nullptr, -1, false);
    VrnDspDbObjectClass *Srf = DB->PlaceGeometry(
        IPGenSrfObject("PickSrf", CagdSrfNew(CAGD_SBEZIER_TYPE, CAGD_PT_E3_TYPE, 2, 2), nullptr), nullptr, -1, false);
    ASSERT_NE(Crv, nullptr);
    ASSERT_NE(Srf, nullptr);
    double At[3] = {1, 2, 0};
    // Calls the handler directly with a made-up event addressed to the grid on top of the stack. 1
    // means that the grid took the event, 0 that it is left to others; taking it does not imply
    // that a row was written.
    auto Send = [&](IPObjectStruct *Obj, int EventType) {
        VrnMdlrMouseEventStruct Rec{};
        Rec.Point = At;
        Rec.Object = Obj;
        Rec.EventType = EventType;
        Rec.Owner = Mouse.back().Owner;
        return VrnDspPanelMdlrListClass::OnViewMouse(&Rec);
    };
    EXPECT_EQ(Send(Srf->Obj, 1), 1);
    EXPECT_EQ(Send(nullptr, 1), 1);
    EXPECT_EQ(Last->GetNumberRows(), 0) << "neither is a curve";
    EXPECT_EQ(Send(Crv->Obj, 4096), 0) << "not taken";
    EXPECT_EQ(Send(Crv->Obj, 64), 1) << "taken, nothing written";
    EXPECT_EQ(Last->GetNumberRows(), 0);
    EXPECT_EQ(Send(Crv->Obj, 1), 1);
    ASSERT_EQ(Last->GetNumberRows(), 1);
    // The row holds the name of the object as the scene has it, not the name given at creation.
    EXPECT_EQ(Last->wxGrid::GetCellValue(0, 0), wxString::FromUTF8(Crv->Obj->ObjName));
    EXPECT_EQ(H.Owner.LastCode(), VRN_DSP_LIST_PICKED);
    /* A kernel object outside the scene is left to the view.              */
    IPObjectStruct *Loose = IPGenCrvObject("Loose", CagdCrvNew(CAGD_CBEZIER_TYPE, CAGD_PT_E3_TYPE, 2), nullptr);
    // Never placed in the scene, so the scene does not own it and it is freed here by hand.
    EXPECT_EQ(Send(Loose, 1), 0);
    IPFreeObject(Loose);

    /* A point list takes the pick point when nothing was picked.          */
    VrnDspPanelMdlrListClass *Pts = H.Grid(VRN_MDLR_PT_VEC_LIST_EXPR, nullptr);
    // The new grid replaced Last, which must not be used any more; Send finds the new one because
    // it reads the top of the stack at each call.
    EXPECT_EQ(Send(nullptr, 1), 1);
    ASSERT_EQ(Pts->GetNumberRows(), 1);
    // Column 1 is Y, and the pick point is (1, 2, 0).
    EXPECT_EQ(Pts->wxGrid::GetCellValue(0, 1), "2");
}
