/* The list grid's interactive editing: keys, clicks and popups, and the  */
/* dragging of values with the right button.                               */
#include <algorithm>
#include <cmath>
#include <cstring>

#include <wx/menu.h>
#include <wx/textdlg.h>

#include "TarvexMdlrDllListVals.h"
#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspPanelMdlrUpdater.h"
#include "VrnDspPanelPreciseTransform.h"
#include "VrnDspPanelsHost.h"
#include "VrnDspPlatform.h"
#include "VrnDspSceneHost.h"
#include "VrnMdlr.h"

// Turns keys, clicks, label menus and right-button drags on the grid into changes of its rows and
// cells, and tells the owner about them. The usual path of an edit is to change the cells, bring
// Rows back in line with GetNumberRows(), move CurrentRow, then call Report() with a code for the
// change and Update(). A right click on a numeric cell starts a drag that OnMotion() and DragTo()
// carry on until the button goes up; for other kinds it opens a menu of scene objects. CurrentRow
// is shared by these paths and may be -1 or equal to Rows, which both mean that no row is current.
wxBEGIN_EVENT_TABLE(VrnDspPanelMdlrListClass, wxGrid) EVT_KEY_DOWN(VrnDspPanelMdlrListClass::OnKeyDown)
    EVT_GRID_SELECT_CELL(VrnDspPanelMdlrListClass::OnSelectCell)
        EVT_GRID_CELL_LEFT_CLICK(VrnDspPanelMdlrListClass::OnCellLeftClick)
            EVT_GRID_CELL_RIGHT_CLICK(VrnDspPanelMdlrListClass::OnCellRightClick)
                EVT_GRID_LABEL_RIGHT_CLICK(VrnDspPanelMdlrListClass::OnLabelRightClick)
                    EVT_GRID_LABEL_LEFT_CLICK(VrnDspPanelMdlrListClass::OnLabelLeftClick)
                        EVT_GRID_CELL_CHANGED(VrnDspPanelMdlrListClass::OnCellChanged)
                            EVT_TEXT(wxID_ANY, VrnDspPanelMdlrListClass::OnText) wxEND_EVENT_TABLE()

                                namespace
{

    /* Modifier codes of clicks. */
    const int GlblAlt = 1, GlblCtrl = 2, GlblShift = 4;

    struct TypeWordStruct {
        unsigned int Bit;
        const char *Word;
    };

    /* The words of the element types in the order messages name them; the    */
    /* control-point bit reads "Arrow" in arrow lists.                          */
    const TypeWordStruct GlblTypeWords[] = {
        {0x1, "Poly"},      {0x2, "Number"},   {0x4, "Point"},      {0x8, "Vector"},         {0x400, "Control Point"},
        {0x40, "Crv"},      {0x80, "Srf"},     {0x100, "String"},   {0x1000, "Trivariates"}, {0x800, "Trimsrf"},
        {0x4000, "Trisrf"}, {0x8000, "Model"}, {0x20000, "VModel"}, {0x10000, "Multivar"},
    };

} // namespace

std::string VrnDspPanelMdlrListClass::ElementTypeWords() const
{
    if (IsKeyFrameList())
        return "Animation Key Frame";
    unsigned int Bits = TypeWord() & ~static_cast<unsigned int>(VRN_MDLR_LIST_BIT);
    std::string R;
    for (const TypeWordStruct &W : GlblTypeWords)
        if ((Bits & W.Bit) != 0) {
            if (!R.empty())
                R += '/';
            R += Arrow && W.Bit == 0x400 ? "Arrow" : W.Word;
        }
    return R.empty() ? "???" : R;
}

std::vector<std::string> VrnDspPanelMdlrListClass::MatchingObjectNames() const
{
    std::vector<std::string> Names;
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr || DB->ActiveScene == nullptr || DB->ActiveScene->GeomRoot == nullptr)
        return Names;
    // The list bit says that the parameter is a list, not what it holds, so it must not take part
    // in the match against an object's own type bit.
    unsigned int Mask = TypeWord() & ~static_cast<unsigned int>(VRN_MDLR_LIST_BIT);
    std::vector<VrnDspDbObjectClass *> All;
    DB->ActiveScene->GeomRoot->CollectAll(All);
    for (VrnDspDbObjectClass *n : All)
        if (n != DB->ActiveScene->GeomRoot && n->Obj != nullptr && (VrnMdlrObjTypeBit(n->Obj->ObjType) & Mask) != 0)
            Names.push_back(n->GetName());
    return Names;
}

void VrnDspPanelMdlrListClass::CopyRow(int From, int To)
{
    for (int c = 0; c < GetNumberCols(); c++)
        SetCellValue(To, c, wxGrid::GetCellValue(From, c));
}

// Cells are read through wxGrid:: because this class has its own GetCellValue() forms that fill a
// pointer. Both rows are validated only after the whole exchange, so no check sees a half-swapped
// row.
void VrnDspPanelMdlrListClass::SwapRows(int a, int b)
{
    for (int c = 0; c < GetNumberCols(); c++) {
        wxString t = wxGrid::GetCellValue(a, c);
        SetCellValue(a, c, wxGrid::GetCellValue(b, c));
        SetCellValue(b, c, t);
    }
    ValidateRow(a, false);
    ValidateRow(b, false);
}

// Returns true for a key it knows even when the edit is refused, such as Alt+Up on row 0;
// OnKeyDown() then does not skip the event and the grid does not act on the key as well. False
// leaves the key to the grid.
bool VrnDspPanelMdlrListClass::HandleKey(int Key, bool Shift, bool Alt)
{
    // Letters are folded by Shift alone, so Caps Lock has no effect: 'd' deletes one row and Shift
    // with it gives 'D', which empties the list.
    if (Key >= 33 && Key <= 127)
        Key = Shift ? std::toupper(Key) : std::tolower(Key);
    // Copying and deleting rows are left out of this test because key frame lists allow them;
    // those branches make their own checks.
    bool RowEdits = !IsKeyFrameList() && !IsMultiStringList();
    int Code = 0;
    if (Key == 'D' && RowEdits) {
        if (Rows > 0)
            DeleteRows(0, GetNumberRows());
        Rows = CurrentRow = 0;
        SecondPoint = false;
        Code = VRN_DSP_LIST_ALL_DELETED;
    } else if (Key == 'a' && RowEdits) {
        // The new row goes below the current one: with 5 rows and CurrentRow 2 it lands at 3. When
        // CurrentRow equals Rows, min() gives 4 and the row lands at 5, the end of the list.
        int At = Rows == 0 ? 0 : std::min(CurrentRow, Rows - 1) + 1;
        InsertRows(At, 1);
        Rows = GetNumberRows();
        if (Rows > 1)
            CurrentRow = At;
        SecondPoint = false;
        Code = VRN_DSP_LIST_ROW_APPENDED;
    } else if ((Key == 'i' || Key == WXK_INSERT || Key == WXK_NUMPAD_INSERT) && RowEdits) {
        // CurrentRow can be -1 or Rows, so it is clamped to a valid insert position; the new row
        // takes the current row's place and pushes that one down.
        InsertRows(std::clamp(CurrentRow, 0, Rows), 1);
        Rows = GetNumberRows();
        Code = VRN_DSP_LIST_ROW_INSERTED;
    } else if (Key == 'c' || Key == 'r') {
        if (IsMultiStringList()) {
            TarvexLogWarnPrintf("Cannot change data in grid.\n");
            return true;
        }
        if (CurrentRow < 0 || CurrentRow >= Rows)
            return true;
        InsertRows(CurrentRow + 1, 1);
        Rows = GetNumberRows();
        // The copy is made while CurrentRow still names the source; only afterwards does the copy
        // become the current row.
        CopyRow(CurrentRow, CurrentRow + 1);
        CurrentRow++;
        ValidateRow(CurrentRow, false);
        SetGridCursor(CurrentRow, 0);
        MakeCellVisible(CurrentRow, 0);
        Code = VRN_DSP_LIST_ROW_DUPLICATED;
    } else if (Key == 'd' || Key == WXK_DELETE || Key == WXK_NUMPAD_DELETE || Key == WXK_NUMPAD_DECIMAL) {
        if (IsMultiStringList()) {
            TarvexLogWarnPrintf("Cannot remove data from grid.\n");
            return true;
        }
        // A key frame list must keep at least one row.
        if (IsKeyFrameList() && Rows <= 1) {
            TarvexLogWarnPrintf("Cannot remove last key frame.\n");
            return true;
        }
        if (CurrentRow < 0 || CurrentRow >= Rows)
            return true;
        // The index is kept because the report must name the row that went, while CurrentRow is
        // moved to one that still exists. Deleting row 4 of 5 reports 4 and leaves CurrentRow at
        // 3; deleting the only row leaves -1. This is why the branch reports for itself and does
        // not fall through to the common end.
        int Deleted = CurrentRow;
        DeleteRows(Deleted, 1);
        Rows = GetNumberRows();
        CurrentRow = std::min(CurrentRow, Rows - 1);
        SelectedKeyFrame = std::min(SelectedKeyFrame, Rows - 1);
        Report(Deleted, VRN_DSP_LIST_ROW_DELETED);
        Update();
        return true;
    } else if ((Key == WXK_UP || Key == WXK_NUMPAD_UP) && Alt && RowEdits) {
        if (CurrentRow <= 0 || CurrentRow >= Rows)
            return true;
        SwapRows(CurrentRow, CurrentRow - 1);
        CurrentRow--;
        SetGridCursor(CurrentRow, 0);
        Code = VRN_DSP_LIST_ROW_UP;
    } else if ((Key == WXK_DOWN || Key == WXK_NUMPAD_DOWN) && Alt && RowEdits) {
        if (CurrentRow < 0 || CurrentRow + 1 >= Rows)
            return true;
        SwapRows(CurrentRow, CurrentRow + 1);
        CurrentRow++;
        SetGridCursor(CurrentRow, 0);
        Code = VRN_DSP_LIST_ROW_DOWN;
    } else
        return false;
    Report(CurrentRow, Code);
    Update();
    return true;
}

void VrnDspPanelMdlrListClass::OnKeyDown(wxKeyEvent &Event)
{
    if (!HandleKey(Event.GetKeyCode(), Event.ShiftDown(), Event.AltDown()))
        Event.Skip();
}

void VrnDspPanelMdlrListClass::OnSelectCell(wxGridEvent &Event)
{
    // Busy holds back selection events that come while the grid is being changed by code, which
    // would otherwise move CurrentRow.
    if (!Busy && Event.GetRow() >= 0) {
        CurrentRow = Event.GetRow();
        MakeCellVisible(CurrentRow, std::max(0, Event.GetCol()));
        Report(CurrentRow, VRN_DSP_LIST_ROW_CURRENT);
    }
    Event.Skip();
}

// The modifiers are tested in a fixed order, Control, Alt, then Shift, so Control+Shift counts as
// a toggle. Branches that return without Skip() keep the grid from moving its cursor or changing
// the selection by itself.
void VrnDspPanelMdlrListClass::OnCellLeftClick(wxGridEvent &Event)
{
    int Row = Event.GetRow();
    ClickModifiers =
        (Event.AltDown() ? GlblAlt : 0) | (Event.ControlDown() ? GlblCtrl : 0) | (Event.ShiftDown() ? GlblShift : 0);
    // INT_MAX marks that no drag has an anchor yet.
    AnchorX = AnchorY = INT_MAX;
    if (Event.ControlDown()) {
        if (IsInSelection(Row, 0)) {
            DeselectRow(Row);
            wxArrayInt Sel = GetSelectedRows();
            // When the current row is toggled off, another selected row takes over; with nothing
            // left selected there is no current row.
            CurrentRow = Sel.IsEmpty() ? -1 : Sel.Last();
        } else {
            SelectRow(Row, true);
            CurrentRow = Row;
        }
        Report(Row, VRN_DSP_LIST_ROW_TOGGLED, ClickModifiers);
        return;
    }
    if (Event.AltDown()) {
        Report(Row, VRN_DSP_LIST_ALT_CLICK, GlblAlt);
        Update();
        return;
    }
    if (Event.ShiftDown() && TypeWord() == VRN_MDLR_LIST_TEXTS) {
        Report(Row, VRN_DSP_LIST_ROW_CURRENT);
        Update();
        wxString Text = wxGrid::GetCellValue(Row, Event.GetCol());
        // A modal dialog would wait for a user who is not there, so this mode only notes the text
        // and leaves the cell as it is.
        if (VrnDspNonInteractive()) {
            VrnDspNonInteractiveNote("Edit String Content", Text.utf8_str());
            return;
        }
        wxTextEntryDialog Dlg(this, "", "Edit String Content", Text, wxOK | wxCANCEL | wxTE_MULTILINE);
        if (Dlg.ShowModal() == wxID_OK) {
            SetCellValue(Row, Event.GetCol(), Dlg.GetValue());
            Report(Row, VRN_DSP_LIST_CELL_EDITED);
            Update();
        }
        return;
    }
    if (Event.ShiftDown() && IsKeyFrameList()) {
        ToggleRowController(Row);
        return;
    }
    if (Event.ShiftDown() && !IsNumericKind()) {
        ToggleRowTransform(Row);
        return;
    }
    if (IsKeyFrameList()) {
        SelectedKeyFrame = Row;
        Report(Row, VRN_DSP_LIST_ROW_CURRENT);
        // The rows are validated again after SelectedKeyFrame has changed and before the owner is
        // updated.
        ValidateAll(false);
        Update();
    }
    Event.Skip();
}

namespace {

/* Every change of a row object under transformation re-runs the owner.   */
void RowObjectChanged(void *Data, int)
{
    static_cast<VrnDspPanelMdlrListClass *>(Data)->OwnerUpdate();
}

} // namespace

void VrnDspPanelMdlrListClass::OwnerUpdate()
{
    Update();
}

// SelectionState 0 means that the object is not being transformed, so the click switches mode 3
// on; any other state goes back to 0.
void VrnDspPanelMdlrListClass::ToggleRowTransform(int Row)
{
    VrnDspDbObjectClass *Node = GetRowObject(Row);
    VrnDspPanelsHostClass *F = VrnDspGlblPanelsHost;
    if (Node == nullptr || F == nullptr)
        return;
    bool On = Node->SelectionState == 0;
    VrnDspGetSceneHost()->SetObjectTransformMode(Node, On ? 3 : 0);
    auto *Panel = dynamic_cast<VrnDspPanelPreciseTransformClass *>(F->PanelOfType(VRN_DSP_PANEL_TRANSFORM));
    // An existing callback is kept, so a second row switched on does not replace it. The callback
    // gets this grid as its data and must not outlive it.
    if (On && Panel != nullptr && !Panel->HasChangeCallback())
        Panel->SetChangeCallback(RowObjectChanged, this);
}

void VrnDspPanelMdlrListClass::SwitchRowTransformsOff()
{
    for (int r = 0; r < GetNumberRows(); r++) {
        VrnDspDbObjectClass *Node = GetRowObject(r);
        if (Node != nullptr && Node->SelectionState != 0)
            VrnDspGetSceneHost()->SetObjectTransformMode(Node, 0);
    }
}

// Control replaces the clicked row's name, Shift inserts above the row and a plain click below it.
// A click on row 4 thus inserts at 4 with Shift and at 5 without. The result is false only when
// the scene has no fitting object.
bool VrnDspPanelMdlrListClass::ObjectPopup(int Row, bool Ctrl, bool Shift)
{
    std::vector<std::string> Names = MatchingObjectNames();
    if (Names.empty()) {
        TarvexLogErrPrintf("No %s type object exists.\n", ElementTypeWords().c_str());
        return false;
    }
    wxMenu Menu;
    // Ids start at 1, so id 2 stands for Names[1]; a dismissed menu gives a value below 1 and
    // changes nothing.
    for (size_t i = 0; i < Names.size(); i++)
        Menu.Append(static_cast<int>(i) + 1, wxString::FromUTF8(Names[i]));
    ChosenMenuId = -1;
    ChosenMenuId = GetPopupMenuSelectionFromUser(Menu);
    if (ChosenMenuId < 1 || ChosenMenuId > static_cast<int>(Names.size()))
        return true;
    const std::string &Name = Names[ChosenMenuId - 1];
    if (Ctrl) {
        if (Row < 0) {
            TarvexLogErrPrintf("Cannot replace top label.\n");
            return true;
        }
        SetCellValue(Row, 0, wxString::FromUTF8(Name));
        Report(Row, VRN_DSP_LIST_CELL_REPLACED);
        Update();
        return true;
    }
    // The top label has row -1, in which case the insertion is placed by the current row.
    int After = Row >= 0 ? Row : CurrentRow;
    InsertObjectRow(Shift ? std::max(0, After) : After + 1, Name);
    return true;
}

void VrnDspPanelMdlrListClass::InsertObjectRow(int Row, const std::string &Name)
{
    // Callers may pass After + 1 or a row from a CurrentRow that equals Rows, so the position is
    // brought into 0..Rows first.
    Row = std::clamp(Row, 0, Rows);
    InsertRows(Row, 1);
    Rows = GetNumberRows();
    SetCellValue(Row, 0, wxString::FromUTF8(Name));
    CurrentRow = Row;
    Report(Row, VRN_DSP_LIST_OBJECT_INSERTED);
    Update();
}

void VrnDspPanelMdlrListClass::OnCellRightClick(wxGridEvent &Event)
{
    int Row = Event.GetRow(), Col = Event.GetCol();
    if (IsNumericKind()) {
        if (!GetGridWindow()->HasCapture())
            GetGridWindow()->CaptureMouse();
        AnchorX = AnchorY = INT_MAX;
        DragRow = Row;
        DragCol = Col;
        // Left over from an earlier drag, these values would make DragTo() rescale the wrong row.
        WeightScratch.clear();
        // Dragging the weight in column 0 must keep the point itself in place, so the other
        // columns are stored divided by the weight. A row 2, 6, 4 stores 3 and 2; when the weight
        // reaches 3, DragTo() writes 9 and 6. A zero weight cannot be divided by, so the values
        // are stored as they are.
        if (IsCtlPtKind() && IsRationalType() && Col == 0 && Owner != nullptr && !Owner->IsWeightIndependent()) {
            double W = 0.0;
            CellNumber(Row, 0, &W);
            for (int c = 1; c < GetNumberCols(); c++) {
                double v = 0.0;
                CellNumber(Row, c, &v);
                WeightScratch.push_back(W != 0.0 ? v / W : v);
            }
        }
        return;
    }
    ObjectPopup(Row, Event.ControlDown(), Event.ShiftDown());
}

void VrnDspPanelMdlrListClass::OnLabelRightClick(wxGridEvent &Event)
{
    if (IsNumericKind()) {
        if (TypeWord() == VRN_MDLR_LIST_CTLPTS && !Arrow && Event.GetRow() < 0)
            PointTypePopup();
        return;
    }
    ObjectPopup(Event.GetRow(), Event.ControlDown(), Event.ShiftDown());
}

void VrnDspPanelMdlrListClass::OnLabelLeftClick(wxGridEvent &Event)
{
    int Row = Event.GetRow();
    if (Row >= 0) {
        // Only a Control click on a selected row takes it out here; the event is still skipped, so
        // the grid goes on with its own label handling.
        if (Event.ControlDown() && IsInSelection(Row, 0)) {
            DeselectRow(Row);
            wxArrayInt Sel = GetSelectedRows();
            CurrentRow = Sel.IsEmpty() ? -1 : Sel.Last();
        } else
            CurrentRow = Row;
        Event.Skip();
        return;
    }
    if (TypeWord() == VRN_MDLR_LIST_CTLPTS && !Arrow && Event.GetCol() >= 0) {
        PointTypePopup();
        return;
    }
    Event.Skip();
}

void VrnDspPanelMdlrListClass::PointTypePopup()
{
    wxMenu Menu;
    // Even ids are the E types and odd ids the P types: E3 is 1104, P3 is 1105 and the last, P18,
    // is 1135. ChangePointType() relies on this parity.
    for (int n = 1; n <= 18; n++)
        Menu.Append(1100 + 2 * (n - 1), wxString::Format("E%d", n));
    Menu.AppendSeparator();
    for (int n = 1; n <= 18; n++)
        Menu.Append(1101 + 2 * (n - 1), wxString::Format("P%d", n));
    int Chosen = GetPopupMenuSelectionFromUser(Menu);
    if (Chosen >= 1100 && Chosen <= 1135)
        ChangePointType(Chosen);
    Report(0, VRN_DSP_LIST_POINT_TYPE);
    Update();
}

void VrnDspPanelMdlrListClass::ChangePointType(int NewType)
{
    if (NewType < 1100 || NewType > 1135 || !IsCtlPtKind())
        return;
    TarvexMdlrDllListValsClass List(Type, Rows);
    // The values are read out while the grid still has its old point type and columns; both change
    // only below.
    GetValues(&List);
    bool Rational = (NewType - 1100) % 2 == 1;
    // Weights are set to 1 only if every row has 0 there. A single nonzero weight shows that the
    // column is in use, and then all the weights stay as they are.
    bool AllZeroW = true;
    for (int i = 0; i < List.Length; i++)
        AllZeroW = AllZeroW && List.GetCtlPt(i)->Coords[0] == 0.0;
    for (int i = 0; i < List.Length; i++) {
        CagdCtlPtStruct P = *List.GetCtlPt(i);
        P.PtType = static_cast<CagdPointType>(NewType);
        if (Rational && AllZeroW)
            P.Coords[0] = 1.0;
        List.SetCtlPt(i, &P);
    }
    PointType = NewType;
    // Rational types have one more column, for the weight in column 0.
    Columns = NumCoords() + (Rational ? 1 : 0);
    SetValues(nullptr, &List, true, nullptr);
    FitColumns();
}

void VrnDspPanelMdlrListClass::DragTo(int x, int y, bool Shift, bool Alt)
{
    // The first call of a drag only sets the anchor, since there is no earlier position to measure
    // from.
    if (AnchorX == INT_MAX || AnchorY == INT_MAX) {
        AnchorX = x;
        AnchorY = y;
        return;
    }
    // With positive factors, moving up or right raises the value; screen y grows downwards, hence
    // the reversed difference. Shift and Alt together cancel out.
    double Change = (AnchorY - y) * DragV + (x - AnchorX) * DragH;
    if (Shift)
        Change *= 10;
    if (Alt)
        Change *= 0.1;
    // The anchor follows the mouse, so each call adds only the movement since the last one.
    AnchorX = x;
    AnchorY = y;
    if (DragRow < 0 || DragRow >= GetNumberRows() || DragCol < 0 || DragCol >= GetNumberCols())
        return;
    double v = 0.0;
    CellNumber(DragRow, DragCol, &v);
    double New = Snapped(v + Change);
    WriteNumber(DragRow, DragCol, New, "%lf");
    ValidateCell(DragCol, DragRow, false);
    if (!WeightScratch.empty() && DragCol == 0) {
        // The weight is read back because validation may have changed what the cell holds, and the
        // coordinates must match the weight shown.
        CellNumber(DragRow, 0, &New);
        for (size_t k = 0; k < WeightScratch.size() && static_cast<int>(k) + 1 < GetNumberCols(); k++) {
            WriteNumber(DragRow, static_cast<int>(k) + 1, WeightScratch[k] * New, "%lf");
            ValidateCell(static_cast<int>(k) + 1, DragRow, false);
        }
    }
    Report(DragRow, VRN_DSP_LIST_VALUE_DRAGGED);
    Update();
}

void VrnDspPanelMdlrListClass::OnRightDown(wxMouseEvent &Event)
{
    /* The grid's own right-click event follows and captures the mouse.     */
    Event.Skip();
}

void VrnDspPanelMdlrListClass::OnMotion(wxMouseEvent &Event)
{
    if (!Event.RightIsDown()) {
        Event.Skip();
        return;
    }
    // Without the capture there is no valid anchor, so this motion takes both and changes no
    // value.
    if (!GetGridWindow()->HasCapture()) {
        GetGridWindow()->CaptureMouse();
        AnchorX = Event.GetX();
        AnchorY = Event.GetY();
        return;
    }
    DragTo(Event.GetX(), Event.GetY(), Event.ShiftDown(), Event.AltDown());
}

void VrnDspPanelMdlrListClass::OnRightUp(wxMouseEvent &Event)
{
    // wxWidgets requires that only the window holding the capture releases it.
    if (GetGridWindow()->HasCapture())
        GetGridWindow()->ReleaseMouse();
    AnchorX = AnchorY = INT_MAX;
    // No row is current after a drag: 'a' then adds at the end, and copy and delete do nothing
    // until a row is selected.
    CurrentRow = Rows;
    Event.Skip();
}

void VrnDspPanelMdlrListClass::OnCellChanged(wxGridEvent &Event)
{
    if (Busy)
        return;
    int Row = Event.GetRow(), Col = Event.GetCol();
    // The edit is reported whether or not it passes, but the owner is updated only when
    // ValidateCell() accepts it.
    Report(Row, VRN_DSP_LIST_CELL_EDITED);
    if (ValidateCell(Col, Row, false))
        Update();
    CurrentRow = Rows;
}

void VrnDspPanelMdlrListClass::OnText(wxCommandEvent &)
{
    /* Text changes of the cell editor end here, not in the owner panel.   */
}
