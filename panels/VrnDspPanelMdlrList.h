/*****************************************************************************
* VrnDspPanelMdlrListClass: the grid of a list parameter (one row per       *
* element, one column per component) and the key-frame list of the        *
* transformation panel. It converts between its cells and list values,    *
* colours and clamps numeric cells, edits rows from the keyboard, lets the *
* user drag values with the right button and reports every change to its  *
* owner, which then runs its function again. GUI thread only.             *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_MDLR_LIST_H
#define VRN_DSP_PANEL_MDLR_LIST_H

#include <climits>
#include <string>
#include <vector>

#include <wx/grid.h>

#include "VrnMdlrFuncTable.h"

class TarvexMdlrDllListValsClass;
class VrnDspPanelMdlrUpdaterClass;
class VrnDspKeyFrameAnimStruct;
class VrnDspDbObjectClass;
struct IPObjectStruct;
struct VrnMdlrMouseEventStruct;

/* The change codes the grid reports with the row concerned. */
enum {
    VRN_DSP_LIST_CELL_EDITED = 1,
    VRN_DSP_LIST_VALUE_DRAGGED = 2,
    VRN_DSP_LIST_PICKED = 3,
    VRN_DSP_LIST_ROW_DUPLICATED = 4,
    VRN_DSP_LIST_ROW_DOWN = 5,
    VRN_DSP_LIST_ROW_UP = 6,
    VRN_DSP_LIST_ROW_DELETED = 7,
    VRN_DSP_LIST_ALL_DELETED = 8,
    VRN_DSP_LIST_ROW_INSERTED = 9,
    VRN_DSP_LIST_ROW_APPENDED = 10,
    VRN_DSP_LIST_ROW_CURRENT = 11,
    VRN_DSP_LIST_ROW_TOGGLED = 12,
    VRN_DSP_LIST_CELL_REPLACED = 13,
    VRN_DSP_LIST_OBJECT_INSERTED = 14,
    VRN_DSP_LIST_ALT_CLICK = 15,
    VRN_DSP_LIST_POINT_TYPE = 16
};

/* The type of the key-frame list. */
#define VRN_DSP_KEY_FRAME_LIST_TYPE ((VrnMdlrExprType)0x13000000)

class VrnDspPanelMdlrListClass : public wxGrid {
public:
    VrnDspPanelMdlrListClass(wxWindow *Parent, VrnDspPanelMdlrUpdaterClass *Owner, VrnMdlrExprType Type,
                             const wxSize &Size, const TarvexMdlrDllListValsClass *Values, const char *NumberFormat,
                             int PointType, bool Arrow, const char *RowTitles, const char *ColTitles, int RowLabelWidth,
                             bool OwnerFlag, double DragVertical, double DragHorizontal);
    ~VrnDspPanelMdlrListClass() override;

    /* Titles are ";"-separated lists; Reuse resizes this grid to them. A  */
    /* column width other than -1 goes to every column.                     */
    void SetGridParams(const char *RowTitles, const char *ColTitles, bool Reuse, int ColWidth);
    void SetValues(const char *RowTitles, const TarvexMdlrDllListValsClass *List, bool Reuse, const char *ColTitles);
    /* List was made with the grid's Type and Rows elements.                */
    void GetValues(TarvexMdlrDllListValsClass *List);
    using wxGrid::GetCellValue;
    /* Numeric kinds: the cell as a number (0.0 for no number); false, with */
    /* a warning, outside the grid.                                          */
    bool GetCellValue(int Row, int Col, double *Out);
    bool GetCellValue(int Row, int Col, std::string *Out);
    void SetEntryColor(int Row, unsigned char Red, unsigned char Green, unsigned char Blue);
    /* The key frames of Anim into a key-frame list; the grid keeps Anim.   */
    void SetKeyFrames(VrnDspKeyFrameAnimStruct *Anim);
    /* Values picked in a view into Row; returns the new current row.      */
    int SetPointValues(const char *Name, const double *Values, int Row, bool FromPick);
    /* False for a cell that should hold a number and holds none.          */
    bool ValidateCell(int Col, int Row, bool Highlight);
    VrnDspDbObjectClass *GetRowObject(int Row) const;
    void SetSelectedKeyFrame(int Row);
    /* The domain of a column; values outside it are clamped. False for a  */
    /* column beyond the grid's 19 or an empty domain.                      */
    bool SetColumnDomain(int Col, double Min, double Max);
    /* Numeric, point/vector, control-point and table lists.                */
    bool TakesNumbers() const { return IsNumericKind(); }

    VrnMdlrExprType GetListType() const { return Type; }
    int GetPointType() const { return PointType; }
    int GetRows() const { return Rows; }
    int GetCurrentRow() const { return CurrentRow; }
    void SetCurrentRow(int Row) { CurrentRow = Row; }
    int GetSelectedKeyFrame() const { return SelectedKeyFrame; }
    bool IsKeyFrameList() const { return Type == VRN_DSP_KEY_FRAME_LIST_TYPE; }
    bool IsBusy() const { return Busy; }
    bool OwnerFlag() const { return Flag; }
    const char *GetNumberFormat() const { return NumberFormat.c_str(); }
    /* False, with a warning, for a format that is not a single real        */
    /* conversion; it is cut after 29 characters.                           */
    bool SetNumberFormat(const char *Format);
    bool IsArrowList() const { return Arrow; }

    /* Editing entry points of the event handlers, also for scripted use.   */
    bool HandleKey(int KeyCode, bool Shift, bool Alt);
    /* The point-type popup's choice (1100 to 1135).                       */
    void ChangePointType(int NewType);
    /* One step of value dragging with the mouse at (x, y).                */
    void DragTo(int x, int y, bool Shift, bool Alt);
    /* The object popup of a right click on (Row, Col) (Row -1: the labels): */
    /* false, with the message, when no scene object fits.                   */
    bool ObjectPopup(int Row, bool Ctrl, bool Shift);
    /* The names the object popup offers for this list.                     */
    std::vector<std::string> MatchingObjectNames() const;
    /* The words naming the list's element type ("Crv", "Srf/Model", ...). */
    std::string ElementTypeWords() const;

    /* Interactive transformation of the row's object on or off; while on, */
    /* each change of the object re-runs the owner.                        */
    void ToggleRowTransform(int Row);
    /* Every row object under interactive transformation goes out of it.   */
    void SwitchRowTransformsOff();
    /* Key-frame lists: a transformation controller on the row's pose, or  */
    /* the one it has taken away. Its drags in the views move that pose    */
    /* alone; the release re-reads the row's key frame.                    */
    void ToggleRowController(int Row);
    bool HasRowController(int Row) const;
    /* The row's controller follows its pose after the pose was set.      */
    void RetargetRowController(int Row);
    /* Frees the row controller PObj (a pose or a controller's own object) */
    /* carries; false when it carries none.                                 */
    static bool FreeRowController(IPObjectStruct *PObj);
    /* The owner's intermediate update for this grid.                       */
    void OwnerUpdate();

    static bool IsRealFormat(const char *Format);
    /* The handler the grid keeps on the main window's mouse stack: a left */
    /* press in a view writes the picked point or object into the current */
    /* row (Control held; Alt or Control for object lists).               */
    static int OnViewMouse(VrnMdlrMouseEventStruct *Rec);
    /* A key-frame list's part of it: presses on its rows' controllers and */
    /* the drags they start; every other event stays with the view.        */
    int OnRowControllerMouse(VrnMdlrMouseEventStruct *Rec);
    /* Whether the list takes what a view picked (NULL: nothing picked).  */
    bool AcceptsPick(const IPObjectStruct *Obj) const;

private:
    VrnDspPanelMdlrUpdaterClass *Owner;
    VrnMdlrExprType Type;
    int PointType;
    bool Arrow;
    std::string NumberFormat;
    int Rows = 0, Columns = 4;
    int CurrentRow = 0, SelectedKeyFrame = -1;
    int RowLabelWidth;
    bool Flag;
    std::vector<double> ColMin, ColMax;
    double DragV, DragH;
    int AnchorX = INT_MAX, AnchorY = INT_MAX, DragRow = 0, DragCol = 0, ClickModifiers = 0;
    std::vector<double> WeightScratch;
    bool Busy = false;
    bool SecondPoint = false;
    int ChosenMenuId = -1;
    VrnDspKeyFrameAnimStruct *KeyFrames = nullptr;
    /* The row controller whose handle is being dragged. */
    struct VrnDspListRowCtrlrStruct *Dragging = nullptr;

    unsigned int TypeWord() const { return VrnMdlrTypeWord(Type); }
    bool IsNumericKind() const;
    bool IsCtlPtKind() const;
    bool IsMultiStringList() const;
    bool IsRationalType() const { return (PointType - 1100) % 2 == 1; }
    int NumCoords() const { return (PointType - 1100) / 2 + 1; }
    void Report(int Row, int Code, int Modifiers = 0);
    void Update();
    void CreateEmpty(int NumRows, int NumCols);
    void ResizeTo(int NumRows, int NumCols);
    void SetColumnTitles();
    void FitColumns();
    void WriteNumber(int Row, int Col, double Value, const char *Format);
    double Snapped(double Value) const;
    bool CellNumber(int Row, int Col, double *Value) const;
    void ValidateRow(int Row, bool Highlight);
    void ValidateAll(bool Highlight);
    void CopyRow(int From, int To);
    void SwapRows(int a, int b);
    void InsertObjectRow(int Row, const std::string &Name);
    void PointTypePopup();
    /* Every list but numbers, tables and key frames listens to the views. */
    bool PicksInViews() const;
    void PushViewHandler();
    void DropViewHandler();
    void FreeRowControllers();
    static void FreeRecord(struct VrnDspListRowCtrlrStruct *R);

    void OnRightDown(wxMouseEvent &Event);
    void OnRightUp(wxMouseEvent &Event);
    void OnMotion(wxMouseEvent &Event);
    void OnKeyDown(wxKeyEvent &Event);
    void OnSelectCell(wxGridEvent &Event);
    void OnCellLeftClick(wxGridEvent &Event);
    void OnCellRightClick(wxGridEvent &Event);
    void OnLabelLeftClick(wxGridEvent &Event);
    void OnLabelRightClick(wxGridEvent &Event);
    void OnCellChanged(wxGridEvent &Event);
    void OnText(wxCommandEvent &Event);
    wxDECLARE_EVENT_TABLE();
};

#endif /* VRN_DSP_PANEL_MDLR_LIST_H */
