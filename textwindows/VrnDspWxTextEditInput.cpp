/* The script window's keys, mouse and idle work, renaming and
 * re-evaluating by typing, and the drag of numbers and booleans. */
#include <cmath>
#include <cstdio>

#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspScriptText.h"
#include "VrnDspTextWindowsHost.h"
#include "VrnDspWxTextEditWindow.h"
#include "VrnMdlr.h"

namespace {

// Six significant digits, no trailing zeros: 1.50 gives "1.5". OnDragMotion compares this form
// with the text, so the two can differ in length for the same value.
std::string FormatG(double v)
{
    char Buf[64];
    std::snprintf(Buf, sizeof Buf, "%g", v);
    return Buf;
}

bool IsEnter(int Code)
{
    return Code == WXK_RETURN || Code == WXK_NUMPAD_ENTER;
}

} // namespace

// Takes the first match in the order of DB->Scenes, so a name present in two scenes gives the
// earlier scene's node. An empty name, no database or no match gives null.
VrnDspDbObjectClass *VrnDspWxTextEditWindowClass::SceneNodeNamed(const std::string &Name)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (Name.empty() || DB == nullptr)
        return nullptr;
    for (VrnDspDbObjectSceneClass *S : DB->Scenes)
        if (VrnDspDbObjectClass *N = S->FindObjectByName(Name.c_str(), true); N != nullptr)
            return N;
    return nullptr;
}

// Runs before the control applies the key, so it records the word as it was; OnTextEdited compares
// that with the word after the edit. On a word that names no scene object both strings become
// empty.
void VrnDspWxTextEditWindowClass::TrackNodeUnderCursor()
{
    /* Kept by name: the node is looked up again when the edit arrives, so */
    /* one deleted meanwhile is never touched.                              */
    std::string Word = WordAt(static_cast<int>(GetInsertionPoint()), nullptr);
    VrnDspDbObjectClass *Node = SceneNodeNamed(Word);
    TrackedName = Node != nullptr ? Node->GetName() : "";
    TrackedWord = Node != nullptr ? Word : "";
}

void VrnDspWxTextEditWindowClass::OnKeyDown(wxKeyEvent &Event)
{
    int Code = Event.GetKeyCode();
    if (IsEnter(Code) && ExecMode != MODE_EDIT) {
        /* Consumed either way: the control inserts no line break.         */
        if (InputWin)
            ExecuteText();
        return;
    }
    // A modifier pressed alone edits nothing, so the word already tracked stays.
    if (Code == WXK_SHIFT || Code == WXK_ALT || Code == WXK_CONTROL) {
        Event.Skip();
        return;
    }
    bool Editing = Code == WXK_DELETE || Code == WXK_INSERT || Code == WXK_NUMPAD_INSERT || Code == WXK_NUMPAD_DELETE ||
                   Code == WXK_NUMPAD_DECIMAL;
    if (!IsEditable() && Editing) {
        Event.Skip();
        return;
    }
    if (ExecMode != MODE_EDIT)
        TrackNodeUnderCursor();
    else
        TrackedName.clear();
    Event.Skip();
}

void VrnDspWxTextEditWindowClass::OnChar(wxKeyEvent &Event)
{
    int Code = Event.GetKeyCode();
    if (ExecMode != MODE_EDIT && IsEnter(Code))
        return;
    TrackNodeUnderCursor();
    /* Moving the insertion point changes no text. */
    if (Event.GetUnicodeKey() != WXK_NONE || Code == WXK_BACK || Code == WXK_DELETE)
        SetSaved(false);
    Event.Skip();
}

void VrnDspWxTextEditWindowClass::OnMouse(wxMouseEvent &Event)
{
    if (Event.ButtonDown())
        SetFocus();
    LastMouse = Event.GetPosition();
    // Re-arms the hover lookup, which OnIdle then does once for the latest position instead of on
    // every mouse event.
    HoverDone = false;
    if (Event.RightDown() && IsEditable()) {
        MouseWord.clear();
        // VORN_INFNTY means "no number here"; OnDragMotion tells numbers from booleans by it.
        MouseNumber = VORN_INFNTY;
        VrnDspDbObjectClass *Node = nullptr;
        bool Boolean = false;
        if (ExecMode != MODE_EDIT) {
            MouseWord = WordAtPoint(LastMouse, &TokenStart);
            if (!MouseWord.empty() && VrnDspGetSceneDB() != nullptr)
                Node = VrnDspGetSceneDB()->FindObjectByName(MouseWord.c_str(), false, true, false);
            Boolean = MouseWord == "true" || MouseWord == "false";
            MouseNumber = Boolean ? VORN_INFNTY : NumberAtPoint(LastMouse, &TokenStart);
        }
        // A drag needs a number or boolean that names no object. A window must not capture the
        // mouse twice, hence the HasCapture test. Once started, Dragging keeps both menus below
        // from opening.
        if (Node == nullptr && (MouseNumber != VORN_INFNTY || Boolean) && !HasCapture())
            StartDrag(LastMouse);
        if (!Dragging && InputWin && Node != nullptr) {
            VrnDspGetSceneDB()->OnTreePopupMenu({Node}, Node, 3);
            return;
        }
        if (!Dragging) {
            PopupMenu();
            return;
        }
    }
    if (Dragging && Event.RightUp()) {
        EndDrag();
        return;
    }
    Event.Skip();
}

void VrnDspWxTextEditWindowClass::OnIdle(wxIdleEvent &Event)
{
    if (!HoverDone && VrnDspGlblTextWindowsHost != nullptr) {
        std::string Word = WordAtPoint(LastMouse, nullptr);
        VrnDBClass *DB = VrnDspGetSceneDB();
        VrnDspDbObjectClass *Node =
            !Word.empty() && DB != nullptr ? DB->FindObjectByName(Word.c_str(), false, true, false) : nullptr;
        // A null Node is passed on too: it clears the highlight when the mouse is no longer over a
        // name.
        VrnDspGlblTextWindowsHost->HighlightObject(Node, 1);
        HoverDone = true;
    }
    Event.Skip();
}

// Passes the statement at the insertion point to EditObjectParams for the object it names. Both
// early returns come before the Unbind, so a drag keeps its binding when nothing is evaluated.
void VrnDspWxTextEditWindowClass::ReevaluateStatementAt(bool FromDrag)
{
    int p = static_cast<int>(GetInsertionPoint());
    std::string Name;
    std::string Stmt = StatementAt(p, &Name);
    if (Stmt.empty())
        return;
    VrnDspDbObjectClass *Node = SceneNodeNamed(Name);
    if (Node == nullptr) {
        if (Stmt.find("Tarvex") != std::string::npos)
            TarvexLogErrPrintf("Object \"%s\" was not found therefore cannot be edited.\n", Name.c_str());
        return;
    }
    /* The statement the re-evaluation writes back must not start another. */
    if (FromDrag)
        Unbind(wxEVT_RICHTEXT_CONTENT_INSERTED, &VrnDspWxTextEditWindowClass::OnContentInserted, this);
    if (!VrnMdlrClass::EditObjectParams(Node, 0, false, 1, Stmt.c_str()))
        TarvexLogErrPrintf("Edit Geometry of Object \"%s\" failed. Check function parameters\n", Name.c_str());
    // Writing the statement back can move the insertion point; the next key or drag step needs it
    // where it was.
    SetInsertionPoint(p);
    ShowPosition(p);
    VrnDspTextWindowsHostClass *F = VrnDspGlblTextWindowsHost;
    if (FromDrag) {
        // A drag re-evaluates on many mouse moves, so it updates the panels and redraws instead of
        // doing the RefreshAll that typing gets.
        if (F != nullptr && F->IsLive() && !F->IsFrozen()) {
            F->UpdateMdlrFuncPanels();
            F->RedrawAllWindows();
        }
        // Pairs with the Unbind above; without it the drag would stop re-evaluating after its
        // first step.
        Bind(wxEVT_RICHTEXT_CONTENT_INSERTED, &VrnDspWxTextEditWindowClass::OnContentInserted, this);
    } else if (F != nullptr)
        F->RefreshAll();
}

void VrnDspWxTextEditWindowClass::OnTextEdited(wxRichTextEvent &Event)
{
    Event.Skip();
    // A '.' just typed leaves a number such as "1." unfinished, so evaluation waits for a later
    // key.
    if (ExecMode == MODE_EDIT || (Event.GetEventType() == wxEVT_RICHTEXT_CHARACTER && Event.GetCharacter() == L'.'))
        return;
    if (!TrackedName.empty()) {
        int p = static_cast<int>(GetInsertionPoint());
        VrnDspDbObjectClass *Node = SceneNodeNamed(TrackedName);
        // Cleared so that one key renames at most once; the next key tracks afresh. With "ball"
        // tracked and "2" typed after it, RenameObject gets "ball2".
        TrackedName.clear();
        std::string Word = WordAt(p, nullptr);
        if (Node != nullptr && Word != TrackedWord && VrnDspGetSceneDB() != nullptr)
            VrnDspGetSceneDB()->RenameObject(Word.c_str(), Node);
        SetInsertionPoint(p);
        return;
    }
    ReevaluateStatementAt(false);
}

void VrnDspWxTextEditWindowClass::StartDrag(const wxPoint &Pos)
{
    CaptureMouse();
    DragPos = Pos;
    // Reset for each drag, because OnDragMotion raises both steps to 1 for some literals.
    StepX = 0.01;
    StepY = 0.05;
    Dragging = true;
    // Bound handlers run before the event table's and OnDragMotion does not skip, so OnMouse sees
    // no motion until EndDrag.
    Bind(wxEVT_MOTION, &VrnDspWxTextEditWindowClass::OnDragMotion, this);
    Bind(wxEVT_RICHTEXT_CONTENT_INSERTED, &VrnDspWxTextEditWindowClass::OnContentInserted, this);
}

void VrnDspWxTextEditWindowClass::EndDrag()
{
    // After a lost capture there is none to release, and ReleaseMouse without one asserts.
    if (HasCapture())
        ReleaseMouse();
    Unbind(wxEVT_MOTION, &VrnDspWxTextEditWindowClass::OnDragMotion, this);
    Unbind(wxEVT_RICHTEXT_CONTENT_INSERTED, &VrnDspWxTextEditWindowClass::OnContentInserted, this);
    Dragging = false;
}

void VrnDspWxTextEditWindowClass::OnCaptureLost(wxMouseCaptureLostEvent &)
{
    if (Dragging)
        EndDrag();
}

void VrnDspWxTextEditWindowClass::OnDragMotion(wxMouseEvent &Event)
{
    bool IsNumber = MouseNumber != VORN_INFNTY;
    std::string Old = IsNumber ? FormatG(MouseNumber) : MouseWord;
    std::wstring All = Text();
    if (TokenStart < 0 || TokenStart > static_cast<int>(All.size()))
        return;
    // Cutting the tail after the first ')' keeps a comma of a later statement from ending the
    // token. For "0.5,2)" at TokenStart 10 the comma is at 3, so the token spans 10 to 13.
    std::wstring Tail = All.substr(static_cast<size_t>(TokenStart));
    size_t Close = Tail.find(L')');
    Tail = Close == std::wstring::npos ? L"" : Tail.substr(0, Close + 1);
    size_t Comma = Tail.find(L',');
    int TokenEnd = Comma != std::wstring::npos                    ? TokenStart + static_cast<int>(Comma)
                   : Close != std::wstring::npos && !Tail.empty() ? TokenStart + static_cast<int>(Close) - 1
                                                                  : TokenStart + static_cast<int>(Old.size());
    wxPoint Pos = Event.GetPosition();
    int dx = Pos.x - DragPos.x, dy = DragPos.y - Pos.y;
    DragPos = Pos;
    std::string New;
    if (IsNumber) {
        /* A literal not written as "%g" writes would not be found again:  */
        /* it steps by whole numbers from its integer part.               */
        if (TokenEnd - TokenStart != static_cast<int>(Old.size())) {
            // For "1.50" Old is "1.5", 3 characters against 4: the value drops to 1 and one pixel
            // up writes "2".
            StepX = StepY = 1.0;
            MouseNumber = std::floor(MouseNumber);
        }
        // Up and right increase: from 1.5, 2 pixels up and 4 right add 0.1 + 0.04 and give 1.64.
        double Delta = dy * StepY + dx * StepX;
        if (MouseNumber + Delta < -1e30 || MouseNumber + Delta > 1e30)
            Delta = 0.0;
        MouseNumber += Delta;
        New = FormatG(MouseNumber);
    } else if (dx != 0 || dy != 0) {
        // Any movement flips the value, whatever its distance.
        MouseWord = MouseWord == "false" ? "true" : "false";
        New = MouseWord;
    }
    if (New.empty() || TokenEnd < TokenStart || TokenEnd > static_cast<int>(All.size()))
        return;
    /* An unchanged token needs no re-evaluation. */
    if (VrnDspNarrow(All.substr(static_cast<size_t>(TokenStart), static_cast<size_t>(TokenEnd - TokenStart))) == New)
        return;
    SetSaved(false);
    // The insertion raises the event StartDrag bound, so OnContentInserted re-evaluates the
    // statement; a direct call here would do it twice.
    Replace(TokenStart, TokenEnd, wxString::FromUTF8(New));
    Refresh();
    Update();
}

void VrnDspWxTextEditWindowClass::OnContentInserted(wxRichTextEvent &Event)
{
    Event.Skip();
    ReevaluateStatementAt(true);
}
