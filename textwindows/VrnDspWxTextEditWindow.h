/*****************************************************************************
* VrnDspWxTextEditWindowClass: a script input window (a page of the input   *
* notebook, normally one per scene) or an output pane (read-only, it only   *
* receives coloured text). Enter hands the text of the execution mode to    *
* an interpreter; the right button opens the text menu, an object's menu or *
* drags a number or a boolean; hovering over an object's name highlights    *
* the object in the views.                                                   *
*                                                                            *
* The main window echoes interactive work into the script through the       *
* script edits below, and typing in the script renames objects and          *
* re-evaluates them from their statements. GUI thread only. Pages are      *
* owned and deleted by their notebook.                                      *
*****************************************************************************/
#ifndef VRN_DSP_WX_TEXT_EDIT_WINDOW_H
#define VRN_DSP_WX_TEXT_EDIT_WINDOW_H

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <wx/richtext/richtextctrl.h>

#include "VrnDspWxTextBasedWindow.h"
#include "vorn/vrn_base.h"

class VrnDspDbObjectClass;
class wxMenu;

/* The UTF-8 text of a wide text of the editor. */
inline std::string VrnDspNarrow(const std::wstring &s)
{
    return wxString(s).utf8_str().data();
}

class VrnDspWxTextEditWindowClass : public wxRichTextCtrl, public VrnDspWxTextBasedWindowClass {
public:
    /* Execution modes: what Enter sends. */
    enum { MODE_SELECTION = 0, MODE_BLOCK = 1, MODE_ALL = 2, MODE_EDIT = 3 };
    /* Ids of the text menu's commands. */
    enum {
        CMD_EXEC_ALL = 0,
        CMD_EXEC_BLOCK = 1,
        CMD_EXEC_SELECTION = 2,
        CMD_EDIT_ONLY = 3,
        CMD_SAVE = 4,
        CMD_SAVE_AS = 5,
        CMD_LOAD = 6,
        CMD_CLOSE = 7,
        CMD_GENERATE_CODE = 8,
        CMD_ADD_HIDDEN = 9,
        CMD_DELETE_FROM_SCRIPT = 10,
        CMD_AUTO_SAVE = 11,
        CMD_CUT = 12,
        CMD_COPY = 13,
        CMD_PASTE = 14,
        CMD_DELETE = 15,
        CMD_UNDO = 16,
        CMD_REDO = 17,
        CMD_SELECT_ALL = 18
    };

    VrnDspWxTextEditWindowClass(wxWindow *Parent, int Id, const char *Name, bool Editable, bool InputWindow,
                                const wxPoint &Pos = wxDefaultPosition, const wxSize &Size = wxDefaultSize);

    /* ---- Running the text ----                                          */
    void ExecuteText();
    /* One run in Mode; the mode and the page title stay.                  */
    void ExecuteInMode(int Mode);
    void SetMode(int Mode);
    int Mode() const { return ExecMode; }
    /* The page-title name of a mode; "" for any other value.              */
    static std::string ModeName(int Mode);
    int InterpId() const { return Interp; }
    void SetInterpId(int Id) { Interp = Id; }
    bool IsInputWindow() const { return InputWin; }

    /* ---- Saved state and files ----                                    */
    /* Keeps the page title's trailing "*" in step (input windows only).   */
    void SetSaved(bool Saved);
    bool IsSaved() const { return SavedFlag; }
    /* Replaces the text by the file's script, without the include line at */
    /* its head and the display-property trailer the saver wrote; false    */
    /* for a missing or unreadable file (the text stays).                  */
    bool LoadFile(const char *Path);
    /* Replaces the whole text, its last line break kept, as one step that */
    /* cannot be undone and starts no live editing.                         */
    void SetScriptText(const wxString &Text);
    /* Output: Text at the end in Colour (NULL: the default colour). It is */
    /* part of the window's value at once; the control lays it out and     */
    /* draws it together with the texts that follow it within a moment.    */
    void AppendColouredText(const char *Text, const wxColour *Colour);
    /* The text after the last line break but one, pending texts included: */
    /* the last written line and the line after it.                        */
    const std::string &LastLines() const { return OutputTail; }
    /* The whole text, the appended texts that wait for their layout too.  */
    wxString DoGetValue() const override;
    void Clear() override;

    /* ---- Commands ----                                                  */
    /* Runs a text-window action; false when it was handled (the key or     */
    /* button that led to it goes no further).                             */
    bool DoAction(int ActionId);
    /* The text menu, as shown at the mouse; the caller deletes it.        */
    wxMenu *BuildPopupMenu();
    void PopupMenu();
    void ShowWordHelp();
    void ExecuteLineFromDialog();
    /* Close Script: refused for a scene's window, confirmed when unsaved. */
    void CloseScript();

    /* ---- Text queries (the whole text, wide positions) ----             */
    std::string WordAt(int Pos, int *Start) const;
    std::string WordAtPoint(const wxPoint &Pt, int *Start) const;
    double NumberAt(int Pos, int *Start) const;
    double NumberAtPoint(const wxPoint &Pt, int *Start) const;
    int FindWord(int From, const std::string &Word, bool Whole) const;
    int FindAssignment(const std::string &Name) const;
    int FindMatrixStatement(const std::string &Name) const;
    int FindViewObj(const char *Name) const;
    std::string StatementAt(int Pos, std::string *Name) const;
    void WriteTextAndShow(const wxString &Text);

    /* ---- Script edits of the main window's echo ----                    */
    void RenameInScript(const char *OldName, const char *NewName);
    void RemoveMatrixStatement(const char *Name);
    void WriteObjectMatrix(const char *Name, const VrnMatType Mat);
    /* Index 1 to 3: the highlight colour of that level; others white.    */
    void HighlightName(const char *Name, int Index);
    void DeleteObjectFromScript(const char *Name);
    void WriteFunctionStatement(const char *ResultName, const char *Comment, const char *Command);
    void WriteAssignment(const char *Name, const char *Value);
    void EnsureViewObj(const char *Name, int Pos);
    void RemoveViewObj(const char *Name);

    /* The drag of a number or boolean under the right button.            */
    bool IsDragging() const { return Dragging; }

private:
    std::string MouseWord;
    double MouseNumber = VORN_INFNTY;
    double StepX = 0.01, StepY = 0.05;
    int TokenStart = 0;
    wxPoint DragPos;
    int Interp = 1;
    int ExecMode = MODE_EDIT;
    bool InputWin;
    wxPoint LastMouse{0, 0};
    bool HoverDone = false;
    /* The object whose name was at the insertion point when the key    */
    /* went down: the next edit renames it to the word typed there.      */
    std::string TrackedName, TrackedWord;
    bool SavedFlag = true;
    bool Dragging = false;
    /* Appended texts not yet in the control, runs of one colour each.    */
    struct OutputRunStruct {
        wxString Text;
        std::optional<wxColour> Colour;
    };
    std::vector<OutputRunStruct> OutputPending;
    std::string OutputTail;
    bool OutputFlushQueued = false;
    /* Written by a read of the value, not yet scrolled to and drawn.     */
    bool OutputUnshown = false;
    std::chrono::steady_clock::time_point OutputNextFlush;

    std::wstring Text() const { return GetValue().ToStdWstring(); }
    int PositionAtPoint(const wxPoint &Pt) const;
    /* The page title of this window in its notebook, and setting it.     */
    wxString PageTitle() const;
    void SetPageTitle(const wxString &Title);
    /* Mode 1: the insertion point moves into the next statement.          */
    void MoveToNextStatement(int End);
    /* The first node of that name over the scenes in order, else NULL.   */
    static VrnDspDbObjectClass *SceneNodeNamed(const std::string &Name);
    void TrackNodeUnderCursor();
    /* Re-evaluates the object whose statement holds the insertion point. */
    void ReevaluateStatementAt(bool FromDrag);
    void RemoveRange(int Start, int End);
    /* The pending texts into the control, with one layout for them all. */
    void WritePendingOutput();
    /* The appended texts written, laid out, scrolled to and drawn now.   */
    void FlushOutput();
    void StartDrag(const wxPoint &Pos);
    void EndDrag();

    void OnKeyDown(wxKeyEvent &Event);
    void OnChar(wxKeyEvent &Event);
    void OnMouse(wxMouseEvent &Event);
    void OnIdle(wxIdleEvent &Event);
    void OnMenuCommand(wxCommandEvent &Event);
    void OnContextMenu(wxContextMenuEvent &Event);
    void OnTextEdited(wxRichTextEvent &Event);
    void OnDragMotion(wxMouseEvent &Event);
    void OnContentInserted(wxRichTextEvent &Event);
    void OnCaptureLost(wxMouseCaptureLostEvent &Event);
    wxDECLARE_EVENT_TABLE();
};

#endif /* VRN_DSP_WX_TEXT_EDIT_WINDOW_H */
