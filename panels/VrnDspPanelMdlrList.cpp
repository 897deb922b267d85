/* The list grid's data: construction, titles, conversion to and from list */
/* values, validation and colours, key frames and picked values.          */
#include "VrnDspPanelMdlrList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "TarvexMdlrDllListVals.h"
#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "VrnDspKeyFrameAnim.h"
#include "VrnDspPanelMdlrUpdater.h"
#include "vorn/attribut.h"
#include "vorn/vrn_base.h"

namespace {

// Six significant digits: 0.123456789 is shown as 0.123457. The cell text is what GetValues later
// reads back, so the format also sets the precision of the values returned.
const char *GlblDefaultFormat = "%.6lg";
const char *GlblKeyFrameTitles[] = {"RotX", "RotY", "RotZ", "MovX", "MovY", "MovZ", "Scale"};
// Bounds the columns whose domain can be set (ColMin and ColMax get this many entries) and stops
// the loops that index a point's Coords.
const int GlblMaxColumns = 19;
/* The control point's string attribute that holds an arrow's "Info". */
const int GlblArrowInfoAttr = 192;

// Backgrounds set by ValidateCell: text that is no number, a number checked with and without
// Highlight, and a key frame row that has a controller.
const wxColour GlblInvalid(255, 155, 100), GlblHighlight(255, 255, 200), GlblValid(200, 255, 200),
    GlblControlled(225, 225, 25);

// Cuts a ';'-separated text into its fields. Empty fields inside count, an empty last one does
// not: "A;;B" gives three fields, "A;B;" gives two, and NULL or "" gives none.
std::vector<std::string> SplitTitles(const char *Text)
{
    std::vector<std::string> R;
    if (Text == nullptr)
        return R;
    std::string s = Text;
    size_t Start = 0;
    for (size_t p; (p = s.find(';', Start)) != std::string::npos; Start = p + 1)
        R.push_back(s.substr(Start, p - Start));
    if (Start < s.size())
        R.push_back(s.substr(Start));
    return R;
}

/* A number of the whole text (blanks around allowed). */
bool ParseNumber(const wxString &Text, double *Value)
{
    std::string s = Text.ToStdString();
    const char *p = s.c_str();
    char *End = nullptr;
    double v = std::strtod(p, &End);
    // strtod skips leading blanks itself; an end still at the start means that it found no number,
    // as in an empty cell.
    if (End == p)
        return false;
    while (*End == ' ' || *End == '\t')
        End++;
    // Leftover text such as the "mm" of "5 mm" makes the cell no number, and so do "nan", "inf"
    // and a value that overflows. *Value is untouched in these cases.
    if (*End != 0 || !std::isfinite(v))
        return false;
    *Value = v;
    return true;
}

} // namespace

// Accepts a format that consumes exactly one double, since WriteNumber hands snprintf just that
// one argument. "%8.3lf mm" passes; "%d", "%s", "%*f", a text without a conversion and one with
// two conversions are refused.
bool VrnDspPanelMdlrListClass::IsRealFormat(const char *Format)
{
    if (Format == nullptr || std::strlen(Format) > 29)
        return false;
    int Conversions = 0;
    for (const char *p = Format; *p != 0; p++) {
        if (*p != '%')
            continue;
        // "%%" prints a percent sign and takes no argument, so it is not counted.
        if (*++p == '%')
            continue;
        p += std::strspn(p, "-+ #0");
        p += std::strspn(p, "0123456789");
        if (*p == '.') {
            p++;
            p += std::strspn(p, "0123456789");
        }
        if (*p == 'l')
            p++;
        // The end of the text must be tested first: strchr also matches the terminating zero, and
        // going on from there would step the loop past the string, for example with "100%".
        if (*p == 0 || std::strchr("fFeEgGaA", *p) == nullptr)
            return false;
        Conversions++;
    }
    return Conversions == 1;
}

// Settles the format, the point type, the column count and the column domains before the first
// fill, because SetValues and the ValidateCell calls in it depend on them. The cursor then goes to
// the last row, and the event handlers are bound at the end.
VrnDspPanelMdlrListClass::VrnDspPanelMdlrListClass(wxWindow *Parent, VrnDspPanelMdlrUpdaterClass *O, VrnMdlrExprType T,
                                                   const wxSize &Size, const TarvexMdlrDllListValsClass *Values,
                                                   const char *Format, int PtType, bool IsArrow, const char *RowTitles,
                                                   const char *ColTitles, int LabelWidth, bool OwnerFlag,
                                                   double DragVertical, double DragHorizontal)
    : wxGrid(Parent, wxID_ANY, wxDefaultPosition, Size, wxWANTS_CHARS, "grid"), Owner(O), Type(T), PointType(PtType),
      Arrow(IsArrow), RowLabelWidth(LabelWidth), Flag(OwnerFlag), DragV(DragVertical), DragH(DragHorizontal)
{
    if (Format == nullptr || *Format == 0)
        NumberFormat = GlblDefaultFormat;
    else if (IsRealFormat(Format))
        NumberFormat = Format;
    else {
        TarvexLogWarnPrintf("Number format \"%s\" is not one real conversion: \"%s\" is used.\n", Format,
                            GlblDefaultFormat);
        NumberFormat = GlblDefaultFormat;
    }
    // A point type outside 1100 to 1135 is replaced by 1104, so that NumCoords and IsRationalType
    // work on a type within the range.
    if (PointType < 1100 || PointType > 1135)
        PointType = 1104;
    Columns = IsKeyFrameList() ? 7 : 4;
    if (TypeWord() == VRN_MDLR_LIST_CTLPTS) {
        if (Arrow)
            PointType = 1112;
        // One column per coordinate, and one more for the weight when the type is rational.
        Columns = NumCoords() + (IsRationalType() ? 1 : 0);
    }
    // An arrow row holds two points of three coordinates and the "Info" cell, hence seven columns.
    // For kinds with neither a fixed layout nor point coordinates the titles decide: "Name;Size"
    // gives two columns, no titles give one.
    if (Arrow)
        Columns = 7;
    else if (TypeWord() == VRN_MDLR_LIST_NUMBERS)
        Columns = 1;
    else if (TypeWord() == VRN_MDLR_LIST_VECTORS)
        Columns = 3;
    else if (TypeWord() == VRN_MDLR_TABLE)
        Columns = NumCoords() + (IsRationalType() ? 1 : 0);
    else if (!IsKeyFrameList() && !IsCtlPtKind())
        Columns = std::max(1, static_cast<int>(SplitTitles(ColTitles).size()));
    // Typing into cells stays possible for numbers, texts and key frames; the rows of other kinds,
    // such as object names, are not edited in place.
    if (!IsNumericKind() && TypeWord() != VRN_MDLR_LIST_TEXTS && !IsKeyFrameList())
        EnableEditing(false);
    // Columns start with an unbounded domain. This has to come before SetValues, whose
    // ValidateCell calls index both arrays.
    ColMin.assign(GlblMaxColumns, -VORN_INFNTY);
    ColMax.assign(GlblMaxColumns, VORN_INFNTY);
    if (Values != nullptr)
        SetValues(RowTitles, Values, false, ColTitles);
    else {
        CreateEmpty(0, Columns);
        if (ColTitles != nullptr && !IsNumericKind())
            SetGridParams(nullptr, ColTitles, true, -1);
    }
    if (IsKeyFrameList()) {
        SetColumnTitles();
        SetRowLabelSize(GetColSize(0));
    }
    FitColumns();
    if (Rows > 0) {
        CurrentRow = Rows - 1;
        SetGridCursor(CurrentRow, 0);
        MakeCellVisible(CurrentRow, 0);
    }
    // Mouse events over the cells go to the grid's inner cell window, not to the grid, so the
    // handlers are bound there.
    GetGridWindow()->Bind(wxEVT_RIGHT_DOWN, &VrnDspPanelMdlrListClass::OnRightDown, this);
    GetGridWindow()->Bind(wxEVT_RIGHT_UP, &VrnDspPanelMdlrListClass::OnRightUp, this);
    GetGridWindow()->Bind(wxEVT_MOTION, &VrnDspPanelMdlrListClass::OnMotion, this);
    /* Keys go to the cell window that has the focus, not through the     */
    /* grid's own table; there a letter would start typing into the cell. */
    GetGridWindow()->Bind(wxEVT_KEY_DOWN, &VrnDspPanelMdlrListClass::OnKeyDown, this);
    PushViewHandler();
}

// Undoes the constructor's PushViewHandler and clears the animation's pointer back to this grid.
// That pointer is cleared only while it still names this grid, as SetKeyFrames of another grid may
// have taken the animation over.
VrnDspPanelMdlrListClass::~VrnDspPanelMdlrListClass()
{
    DropViewHandler();
    FreeRowControllers();
    if (KeyFrames != nullptr && KeyFrames->ListPanel == this)
        KeyFrames->ListPanel = nullptr;
}

bool VrnDspPanelMdlrListClass::IsNumericKind() const
{
    unsigned int t = TypeWord();
    return t == VRN_MDLR_LIST_NUMBERS || t == VRN_MDLR_LIST_VECTORS || IsCtlPtKind();
}

bool VrnDspPanelMdlrListClass::IsCtlPtKind() const
{
    unsigned int t = TypeWord();
    return t == VRN_MDLR_LIST_CTLPTS || t == VRN_MDLR_TABLE;
}

// True for text-like rows of several fields, which SetValues splits at ';' and GetValues joins
// again.
bool VrnDspPanelMdlrListClass::IsMultiStringList() const
{
    return !IsNumericKind() && !IsKeyFrameList() && Columns > 1;
}

// Tells the owner which row changed and how. SetPointValues calls it before Update, so the owner
// knows the source when the preview is requested.
void VrnDspPanelMdlrListClass::Report(int Row, int Code, int Modifiers)
{
    if (Owner != nullptr)
        Owner->SetUpdateSource(Row, Code, Modifiers);
}

void VrnDspPanelMdlrListClass::Update()
{
    if (Owner != nullptr)
        Owner->IntermediateUpdate(this, true, 2, 0);
}

// wxGrid allows CreateGrid once per grid, so an existing table is resized instead. Cells that
// survive the resize keep their text; a caller that wants them blank clears them first.
void VrnDspPanelMdlrListClass::CreateEmpty(int NumRows, int NumCols)
{
    if (GetTable() == nullptr)
        CreateGrid(NumRows, NumCols);
    else
        ResizeTo(NumRows, NumCols);
    Rows = NumRows;
    Columns = NumCols;
    SetColumnTitles();
}

// Rows and columns are added and removed at the end, so the remaining ones keep their index and
// content: going from 5 rows to 3 deletes rows 3 and 4.
void VrnDspPanelMdlrListClass::ResizeTo(int NumRows, int NumCols)
{
    if (GetNumberRows() < NumRows)
        AppendRows(NumRows - GetNumberRows());
    else if (GetNumberRows() > NumRows)
        DeleteRows(NumRows, GetNumberRows() - NumRows);
    if (GetNumberCols() < NumCols)
        AppendCols(NumCols - GetNumberCols());
    else if (GetNumberCols() > NumCols)
        DeleteCols(NumCols, GetNumberCols() - NumCols);
    Rows = NumRows;
    Columns = NumCols;
}

void VrnDspPanelMdlrListClass::SetColumnTitles()
{
    static const char Axes[] = "XYZ";
    unsigned int t = TypeWord();
    if (IsKeyFrameList()) {
        for (int c = 0; c < 7 && c < GetNumberCols(); c++)
            SetColLabelValue(c, GlblKeyFrameTitles[c]);
    } else if (t == VRN_MDLR_LIST_NUMBERS)
        SetColLabelValue(0, "Value");
    else if (t == VRN_MDLR_LIST_VECTORS)
        for (int c = 0; c < 3; c++)
            SetColLabelValue(c, wxString::Format("   %c   ", Axes[c]));
    else if (Arrow && t == VRN_MDLR_LIST_CTLPTS) {
        // c % 3 picks the axis and c / 3 + 1 the point: column 4 becomes Y2.
        for (int c = 0; c < 6; c++)
            SetColLabelValue(c, wxString::Format("   %c%d   ", Axes[c % 3], c / 3 + 1));
        SetColLabelValue(6, "Info");
    } else if (IsCtlPtKind()) {
        // The weight comes first, in the order in which SetValues and GetValues walk Coords.
        // Coordinates after the third have no axis letter and get their number, so the fourth is
        // titled 4.
        int c = 0;
        if (IsRationalType())
            SetColLabelValue(c++, wxString::Format("   %c   ", 'W'));
        for (int k = 0; k < NumCoords() && c < GetNumberCols(); k++, c++)
            SetColLabelValue(c, k < 3 ? wxString::Format("   %c   ", Axes[k]) : wxString::Format("   %d   ", k + 1));
    } else if (GetNumberCols() == 1)
        SetColLabelValue(0, "Name");
}

void VrnDspPanelMdlrListClass::FitColumns()
{
    // Shares the width beside the row labels equally: 400 wide with labels of 80 and 4 columns
    // gives 80 to a column. A window narrower than its labels would give a negative width, which
    // is raised to 0.
    int Width = GetClientSize().GetWidth() - RowLabelWidth;
    if (Columns > 0)
        for (int c = 0; c < GetNumberCols(); c++)
            SetColSize(c, std::max(0, Width / Columns));
}

// The titles also set the grid's size: "A;B;C" as column titles leaves three columns. NULL keeps
// that dimension as it is, whereas an empty text counts as zero titles. A ColWidth of -1 leaves
// the widths alone.
void VrnDspPanelMdlrListClass::SetGridParams(const char *RowTitles, const char *ColTitles, bool Reuse, int ColWidth)
{
    std::vector<std::string> R = SplitTitles(RowTitles), C = SplitTitles(ColTitles);
    if (!Reuse || GetTable() == nullptr)
        CreateEmpty(RowTitles != nullptr ? static_cast<int>(R.size()) : Rows,
                    ColTitles != nullptr ? static_cast<int>(C.size()) : Columns);
    else
        ResizeTo(RowTitles != nullptr ? static_cast<int>(R.size()) : GetNumberRows(),
                 ColTitles != nullptr ? static_cast<int>(C.size()) : GetNumberCols());
    for (size_t i = 0; i < R.size(); i++)
        SetRowLabelValue(static_cast<int>(i), wxString::FromUTF8(R[i]));
    for (size_t i = 0; i < C.size(); i++)
        SetColLabelValue(static_cast<int>(i), wxString::FromUTF8(C[i]));
    if (ColWidth != -1)
        for (int c = 0; c < GetNumberCols(); c++)
            SetColSize(c, ColWidth);
}

void VrnDspPanelMdlrListClass::WriteNumber(int Row, int Col, double Value, const char *Format)
{
    char Buf[128];
    std::snprintf(Buf, sizeof(Buf), Format, Value);
    SetCellValue(Row, Col, Buf);
}

// Fills the grid from the list, one row per item, and checks the numeric cells while filling. With
// Reuse the existing table and current row are kept as far as they fit. A NULL list changes
// nothing.
void VrnDspPanelMdlrListClass::SetValues(const char *RowTitles, const TarvexMdlrDllListValsClass *List, bool Reuse,
                                         const char *ColTitles)
{
    if (List == nullptr)
        return;
    // The owner's updates are held off during the fill and put back to Was at the end, so a return
    // added in between would leave them off.
    bool Was = Owner != nullptr && Owner->EnableIntermediateUpdate(false);
    Busy = true;
    unsigned int t = VrnMdlrTypeWord(List->Type);
    int n = std::max(0, List->Length);
    if (t == VRN_MDLR_LIST_CTLPTS || t == VRN_MDLR_TABLE) {
        // The first point decides the type for the whole grid, and with it the column count. An
        // arrow keeps its fixed layout, and an empty list keeps the type set before.
        if (n > 0) {
            const CagdCtlPtStruct *First = List->GetCtlPt(0);
            int p = static_cast<int>(First->PtType);
            if (!Arrow && p >= 1100 && p <= 1135)
                PointType = p;
        }
        if (!Arrow)
            Columns = NumCoords() + (IsRationalType() ? 1 : 0);
    }
    int NumCols = Columns;
    bool Strings = !IsNumericKind() && !IsKeyFrameList();
    // On a first fill with titles the first item decides the column count: "a;b;c" gives three.
    // The row and column titles are applied after the cells.
    if (Strings && !Reuse && ColTitles != nullptr && n > 0)
        NumCols = std::max(1, static_cast<int>(SplitTitles(List->GetString(0)).size()));
    if (Reuse && GetTable() != nullptr) {
        ClearGrid();
        ResizeTo(n, NumCols);
        // n itself is a valid current row: it is the place after the last row, where
        // SetPointValues adds a new one.
        CurrentRow = std::min(CurrentRow, n);
    } else
        CreateEmpty(n, NumCols);
    SetColumnTitles();
    for (int i = 0; i < n; i++) {
        if (t == VRN_MDLR_LIST_NUMBERS) {
            WriteNumber(i, 0, List->GetNumeric(i), NumberFormat.c_str());
            ValidateCell(0, i, true);
        } else if (t == VRN_MDLR_LIST_VECTORS) {
            const double *v = List->GetPtVec(i);
            for (int c = 0; c < 3; c++) {
                WriteNumber(i, c, v[c], NumberFormat.c_str());
                ValidateCell(c, i, true);
            }
        } else if (t == VRN_MDLR_LIST_CTLPTS || t == VRN_MDLR_TABLE) {
            const CagdCtlPtStruct *P = List->GetCtlPt(i);
            // Coords[0] is the weight and the coordinates start at Coords[1]. A non-rational type
            // therefore skips index 0, and its column 2 shows Coords[3].
            int First = IsRationalType() ? 0 : 1;
            for (int c = 0; c < Columns && First + c < GlblMaxColumns; c++) {
                // The last cell of an arrow shows the point's text attribute if there is one, else
                // the number stored at that place in Coords.
                const char *Info = Arrow && c == 6 ? AttrIDGetStrAttrib(P->Attr, GlblArrowInfoAttr) : nullptr;
                if (Info != nullptr)
                    SetCellValue(i, c, wxString::FromUTF8(Info));
                else
                    WriteNumber(i, c, P->Coords[First + c], NumberFormat.c_str());
                ValidateCell(c, i, true);
            }
        } else {
            // An item with fewer fields than columns leaves its remaining cells empty.
            std::vector<std::string> Fields = SplitTitles(List->GetString(i));
            for (int c = 0; c < NumCols; c++)
                SetCellValue(i, c, c < static_cast<int>(Fields.size()) ? wxString::FromUTF8(Fields[c]) : "");
        }
    }
    if (Strings && !Reuse && RowTitles != nullptr && ColTitles != nullptr)
        SetGridParams(RowTitles, ColTitles, true, -1);
    SetRowLabelSize(RowLabelWidth);
    Busy = false;
    if (Owner != nullptr)
        Owner->EnableIntermediateUpdate(Was);
    ForceRefresh();
}

bool VrnDspPanelMdlrListClass::CellNumber(int Row, int Col, double *Value) const
{
    return ParseNumber(wxGrid::GetCellValue(Row, Col), Value);
}

// Writes the selected row numbers and then the cell contents into the list. The list keeps its
// length and type, so a caller that wants added rows stored must size the list beforehand.
void VrnDspPanelMdlrListClass::GetValues(TarvexMdlrDllListValsClass *List)
{
    if (List == nullptr)
        return;
    TarvexMdlrDllListValsClass::SelectedStruct &Sel = List->Selected;
    Sel.Count = 0;
    wxArrayInt Picked = GetSelectedRows();
    std::vector<int> Sorted(Picked.begin(), Picked.end());
    // Sorted so that Selected.Items lists the rows from top to bottom, whatever order the
    // selection reports.
    std::sort(Sorted.begin(), Sorted.end());
    for (int r : Sorted) {
        if (Sel.Count == Sel.Capacity) {
            // The buffer grows to 5, 10, 20 and so on, and is kept between calls because only
            // Count is reset. If realloc fails, the old buffer stays valid and the selection ends
            // with the rows stored so far.
            int Cap = std::max(5, 2 * Sel.Capacity);
            int *Items = static_cast<int *>(std::realloc(Sel.Items, sizeof(int) * Cap));
            if (Items == nullptr)
                break;
            Sel.Items = Items;
            Sel.Capacity = Cap;
        }
        Sel.Items[Sel.Count++] = r;
    }
    unsigned int t = VrnMdlrTypeWord(List->Type);
    // With 10 items and 7 rows the items 7 to 9 keep their old values; rows beyond the list's
    // length are not stored.
    int n = std::min(List->Length, GetNumberRows());
    auto Num = [this](int r, int c) {
        double v = 0.0;
        // A cell that holds no number counts as 0.
        return CellNumber(r, c, &v) ? v : 0.0;
    };
    for (int i = 0; i < n; i++) {
        if (t == VRN_MDLR_LIST_NUMBERS)
            List->SetNumeric(i, Num(i, 0));
        else if (t == VRN_MDLR_LIST_VECTORS) {
            double v[3] = {Num(i, 0), Num(i, 1), Num(i, 2)};
            List->SetPtVec(i, v);
        } else if (t == VRN_MDLR_LIST_CTLPTS || t == VRN_MDLR_TABLE) {
            // The copy still points to the stored point's attributes, so the edits below change
            // that same chain. The point has to be set again with the possibly new head.
            CagdCtlPtStruct P = *List->GetCtlPt(i);
            P.PtType = static_cast<CagdPointType>(PointType);
            int First = IsRationalType() ? 0 : 1;
            for (int c = 0; c < GetNumberCols() && First + c < GlblMaxColumns; c++) {
                double v = 0.0;
                bool IsNum = CellNumber(i, c, &v);
                // A number in the "Info" cell removes the text attribute and is stored as a
                // coordinate; other text becomes the attribute and the coordinate is 0. So the
                // "1st_Pt" of a half-picked arrow is stored as text, and the "0" written with its
                // second point removes it.
                if (Arrow && c == 6) {
                    if (IsNum)
                        AttrIDFreeOneAttribute(&P.Attr, GlblArrowInfoAttr);
                    else
                        AttrIDSetStrAttrib(&P.Attr, GlblArrowInfoAttr, wxGrid::GetCellValue(i, c).utf8_str());
                }
                P.Coords[First + c] = IsNum ? v : 0.0;
            }
            List->SetCtlPt(i, &P);
        } else {
            // The reverse of the split in SetValues: the cells "a", "" and "c" become "a;;c".
            std::string Joined;
            for (int c = 0; c < GetNumberCols(); c++) {
                if (c > 0)
                    Joined += ';';
                Joined += wxGrid::GetCellValue(i, c).utf8_str().data();
            }
            VrnDspMdlrListValsSetString(i, List, Joined.c_str());
        }
    }
}

// False means a cell outside the grid, with *Out untouched. A cell inside that holds no number
// gives 0 and true.
bool VrnDspPanelMdlrListClass::GetCellValue(int Row, int Col, double *Out)
{
    if (Row < 0 || Col < 0 || Row >= GetNumberRows() || Col >= GetNumberCols()) {
        TarvexLogWarnPrintf("Cannot get data from grid (cell location is not valid).\n");
        return false;
    }
    if (!CellNumber(Row, Col, Out))
        *Out = 0.0;
    return true;
}

bool VrnDspPanelMdlrListClass::GetCellValue(int Row, int Col, std::string *Out)
{
    if (Row < 0 || Col < 0 || Row >= GetNumberRows() || Col >= GetNumberCols()) {
        TarvexLogWarnPrintf("Cannot get data from grid (cell location is not valid).\n");
        return false;
    }
    *Out = wxGrid::GetCellValue(Row, Col).utf8_str().data();
    return true;
}

bool VrnDspPanelMdlrListClass::SetNumberFormat(const char *Format)
{
    // Cut to the 29 characters that IsRealFormat allows. A cut that goes through the conversion
    // itself fails the test below, and the old format stays.
    const std::string Cut = std::string(Format != nullptr ? Format : "").substr(0, 29);
    if (!IsRealFormat(Cut.c_str())) {
        TarvexLogWarnPrintf("Number format \"%s\" is not one real conversion: \"%s\" stays.\n", Cut.c_str(),
                            NumberFormat.c_str());
        return false;
    }
    NumberFormat = Cut;
    /* The numbers shown take the new format at once.                       */
    if (IsNumericKind())
        for (int r = 0; r < GetNumberRows(); r++)
            for (int c = 0; c < GetNumberCols(); c++) {
                // The number is taken from the shown text: 1.23456 shown with "%.2lf" is 1.23, and
                // a change to "%.4lf" then shows 1.2300. Cells that hold no number keep their
                // text.
                double Value = 0.0;
                if (CellNumber(r, c, &Value))
                    WriteNumber(r, c, Value, NumberFormat.c_str());
            }
    return true;
}

// The colour lasts until the next ValidateCell on the row, which paints numeric and key frame
// cells in its own colours.
void VrnDspPanelMdlrListClass::SetEntryColor(int Row, unsigned char Red, unsigned char Green, unsigned char Blue)
{
    if (Row < 0 || Row >= GetNumberRows())
        return;
    for (int c = 0; c < GetNumberCols(); c++)
        SetCellBackgroundColour(Row, c, wxColour(Red, Green, Blue, 255));
    ForceRefresh();
}

// Min equal to Max is allowed; the negated test also refuses a NaN limit. Cells already filled are
// not touched until ValidateCell next runs on them.
bool VrnDspPanelMdlrListClass::SetColumnDomain(int Col, double Min, double Max)
{
    if (Col < 0 || Col >= GlblMaxColumns || !(Min <= Max))
        return false;
    ColMin[Col] = Min;
    ColMax[Col] = Max;
    return true;
}

double VrnDspPanelMdlrListClass::Snapped(double Value) const
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    // The test for a positive step also guards the division below. With a step of 0.25 a value of
    // 1.1 gives 4.4, rounds to 4 and becomes 1.0.
    if (DB == nullptr || !DB->GridShadow.SnapToGrid || !(DB->GridShadow.TransStep > 0))
        return Value;
    double Step = DB->GridShadow.TransStep;
    return std::round(Value / Step) * Step;
}

// Checks one cell, colours it and corrects its text in place. False means a cell outside the grid
// or a numeric cell without a number; key frame and text cells pass unchecked.
bool VrnDspPanelMdlrListClass::ValidateCell(int Col, int Row, bool Highlight)
{
    if (Row < 0 || Col < 0 || Row >= GetNumberRows() || Col >= GetNumberCols())
        return false;
    if (IsKeyFrameList()) {
        /* A controller taken away gives the row its plain colour back.     */
        SetCellBackgroundColour(Row, Col, HasRowController(Row) ? GlblControlled : GetDefaultCellBackgroundColour());
        return true;
    }
    if (!IsNumericKind())
        return true;
    double v = 0.0;
    if (!CellNumber(Row, Col, &v)) {
        // The "Info" cell of an arrow may hold free text, so it is not marked invalid.
        if (Arrow && Col == 6)
            return true;
        SetCellBackgroundColour(Row, Col, GlblInvalid);
        return false;
    }
    SetCellBackgroundColour(Row, Col, Highlight ? GlblHighlight : GlblValid);
    // First the column's domain, then the snap grid. The cell is rewritten only if the value
    // changes: 12.3 in a column limited to 0 to 10 becomes 10.000000, printed with "%lf" instead
    // of NumberFormat.
    double Clamped = std::clamp(v, ColMin[Col], ColMax[Col]);
    if (Clamped != v)
        WriteNumber(Row, Col, Clamped, "%lf");
    double s = Snapped(Clamped);
    if (s != Clamped)
        WriteNumber(Row, Col, s, "%lf");
    return true;
}

void VrnDspPanelMdlrListClass::ValidateRow(int Row, bool Highlight)
{
    for (int c = 0; c < GetNumberCols(); c++)
        ValidateCell(c, Row, Highlight);
}

void VrnDspPanelMdlrListClass::ValidateAll(bool Highlight)
{
    for (int r = 0; r < GetNumberRows(); r++)
        ValidateRow(r, Highlight);
    ForceRefresh();
}

// A key frame row gives the node kept for that frame; in the other kinds the first cell is taken
// as an object name and looked up in the scene database. NULL for a row outside the grid, an empty
// name or no database.
VrnDspDbObjectClass *VrnDspPanelMdlrListClass::GetRowObject(int Row) const
{
    if (Row < 0 || Row >= GetNumberRows())
        return nullptr;
    if (IsKeyFrameList())
        return KeyFrames != nullptr && Row < KeyFrames->KeyFrameNodes.GetNumItems() ? KeyFrames->KeyFrameNodes[Row]
                                                                                    : nullptr;
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr)
        return nullptr;
    std::string Name = wxGrid::GetCellValue(Row, 0).utf8_str().data();
    return Name.empty() ? nullptr : DB->FindObjectByName(Name.c_str(), true, false, false);
}

void VrnDspPanelMdlrListClass::SetSelectedKeyFrame(int Row)
{
    if (Row < Rows) {
        SelectedKeyFrame = Row;
        ForceRefresh();
    }
}

// Links the animation and this grid in both directions and refills the grid, one row per key
// frame. The destructor relies on the link to clear ListPanel.
void VrnDspPanelMdlrListClass::SetKeyFrames(VrnDspKeyFrameAnimStruct *Anim)
{
    if (!IsKeyFrameList() || Anim == nullptr)
        return;
    KeyFrames = Anim;
    Anim->ListPanel = this;
    Busy = true;
    int n = Anim->KeyFrames.GetNumItems();
    ResizeTo(n, 7);
    SetColumnTitles();
    for (int i = 0; i < n; i++) {
        const VrnDspKeyFrameStruct &K = Anim->KeyFrames[i];
        SetRowLabelValue(i, wxString::Format("%.2lf", K.Time));
        // The order must match GlblKeyFrameTitles: rotations, translations, scale.
        const double v[7] = {K.RotX, K.RotY, K.RotZ, K.TransX, K.TransY, K.TransZ, K.Scale};
        for (int c = 0; c < 7; c++) {
            WriteNumber(i, c, v[c], "%.4lf");
            SetCellBackgroundColour(i, c, GetDefaultCellBackgroundColour());
            ValidateCell(c, i, false);
        }
    }
    // Keeps the selection within the new rows; without key frames it becomes -1.
    SelectedKeyFrame = std::min(SelectedKeyFrame, n - 1);
    Busy = false;
    ForceRefresh();
}

// Writes a point or object name into Row, adding rows when needed, and asks the owner for one
// preview. Returns the row for the next pick, which is also the new current row.
int VrnDspPanelMdlrListClass::SetPointValues(const char *Name, const double *Values, int Row, bool FromPick)
{
    if (Row < 0)
        Row = 0;
    bool Was = Owner != nullptr && Owner->EnableIntermediateUpdate(false);
    Busy = true;
    if (Row >= GetNumberRows()) {
        // Adds enough rows for Row to exist: with 3 rows and Row 5, three are added.
        AppendRows(Row + 1 - GetNumberRows());
        Rows = GetNumberRows();
    }
    std::vector<int> Written;
    unsigned int t = TypeWord();
    bool FirstOfArrow = false;
    if (t == VRN_MDLR_LIST_NUMBERS || t == VRN_MDLR_LIST_VECTORS) {
        for (int c = 0; c < GetNumberCols(); c++) {
            WriteNumber(Row, c, Values[c], NumberFormat.c_str());
            Written.push_back(c);
        }
    } else if (Arrow) {
        // An arrow takes two calls: the first fills columns 0 to 2 and marks the row "1st_Pt", the
        // second fills columns 3 to 5 and replaces the mark by "0". SecondPoint remembers between
        // calls which one is due.
        int First = SecondPoint ? 3 : 0;
        for (int c = 0; c < 3; c++) {
            WriteNumber(Row, First + c, Values[c], NumberFormat.c_str());
            Written.push_back(First + c);
        }
        SetCellValue(Row, 6, SecondPoint ? "0" : "1st_Pt");
        FirstOfArrow = !SecondPoint;
        SecondPoint = !SecondPoint;
    } else if (IsCtlPtKind()) {
        int c = 0;
        // A picked point has no weight, so W becomes 1 and the values start in the next column.
        // Columns after the third value get 0.
        if (IsRationalType() && FromPick)
            WriteNumber(Row, c++, 1.0, NumberFormat.c_str());
        for (int k = 0; c < GetNumberCols(); k++, c++)
            WriteNumber(Row, c, k < 3 ? Values[k] : 0.0, NumberFormat.c_str());
        for (int k = 0; k < GetNumberCols(); k++)
            Written.push_back(k);
    } else if (GetNumberCols() == 1)
        SetCellValue(Row, 0, wxString::FromUTF8(Name != nullptr ? Name : "NONE"));
    // Checked after the whole row is written, so given points are limited and snapped like the
    // other numbers.
    for (int c : Written)
        ValidateCell(c, Row, false);
    Busy = false;
    if (Owner != nullptr)
        Owner->EnableIntermediateUpdate(Was);
    SetGridCursor(Row, 0);
    Report(Row, VRN_DSP_LIST_PICKED);
    // After an arrow's first point the row stays current, so that its second point lands in the
    // same row.
    CurrentRow = FirstOfArrow ? Row : Row + 1;
    Update();
    return CurrentRow;
}
