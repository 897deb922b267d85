/* A view's input: the event table, the pointer state machine, keys, the
 * wheel, the navigation actions and the cursors. */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <wx/cursor.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/menu.h>

#include "GrKeyCodes.h"
#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspBindings.h"
#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspSceneHost.h"

// Turns the events of one view into camera moves, picks, transformation drags and bound actions.
// OnMouse is the centre: it tracks position and held buttons, lets plug-ins and transformation
// drags go first, then looks up an action id and hands it to RunPointerAction, which calls
// DoAction. Keys reach DoAction through OnKeyDown, or go to the plug-ins through OnChar. DoAction
// moves the camera for navigation ids, runs a few picks and menus itself, and passes other ids to
// the view services. The view services and the Tab flag are shared by the views, while positions,
// LastPick and button state belong to one view.
wxDEFINE_EVENT(wxEVT_TARVEX_GENERIC, wxTarvexGenericEventClass);

namespace gr {

namespace {

// Shared by the views and not owned: nothing here deletes it. It may be null, so the handlers test
// it before use.
OglViewServicesClass *Services = nullptr;

/* Button codes of pointer events. */
enum { LEFT_DOWN = 1, LEFT_UP = 2, MIDDLE_DOWN = 4, MIDDLE_UP = 8, RIGHT_DOWN = 16, RIGHT_UP = 32, OTHER = 64 };
// Masks over the codes above: 0x15 = 1 + 4 + 16 takes the presses, 0x2a = 2 + 8 + 32 the releases.
// Each release code is its press code shifted left by one, and OnMouse relies on that to clear a
// held button.
const int DOWN_CODES = 0x15, UP_CODES = 0x2a;

/* Mouse rows of the binding table. */
enum {
    // These rows go through the same lookup as key codes, so a mouse button is bound to an action
    // just as a key is.
    RIGHT_DRAG = 129,
    RIGHT_CLICK = 130,
    RIGHT_DCLICK = 131,
    MIDDLE_DRAG = 132,
    MIDDLE_CLICK = 133,
    MIDDLE_DCLICK = 134,
    LEFT_DRAG = 135,
    LEFT_CLICK = 136,
    LEFT_DCLICK = 137
};

/* Navigation and picking actions the view runs itself. */
enum {
    // The same number as LEFT_CLICK, without conflict: that one is a key for the binding lookup,
    // this one an action that comes out of it.
    ACT_TRAVERSE_FOCUS = 136,
    ACT_OPTION_PANEL = 173,
    ACT_TRANSLATION = 185,
    // First of eight consecutive rotation ids, 186 to 193, which DoAction uses as an index into
    // its table of rotation types.
    ACT_ROTATION_FIRST = 186,
    ACT_ROT_AROUND_OBJ = 192,
    ACT_HOR_ROT_AROUND_OBJ = 193,
    ACT_SCALING = 194,
    ACT_SINGLE_POLYGON = 195,
    ACT_GROUP_POLYGON = 196,
    ACT_OBJECT_DRAG = 198,
    ACT_OBJECT_POPUP = 233,
    ACT_NONE = 248,
    ACT_GROUP_OBJECT = 249,
    ACT_NO_OBJECT_SELECTION = 250
};

// Holds for 185 to 194, the actions that follow pointer motion. The test is a plain range, so a
// new id placed between these bounds counts as navigation too.
bool IsNavigation(int Action)
{
    return Action >= ACT_TRANSLATION && Action <= ACT_SCALING;
}

// Gives one code per event. Motion, wheel and also double clicks come out as OTHER, since the
// toolkit reports a double click apart from a press; a double click therefore never sets a bit in
// HeldButtons.
int ButtonCodeOf(const wxMouseEvent &E)
{
    if (E.LeftDown())
        return LEFT_DOWN;
    if (E.LeftUp())
        return LEFT_UP;
    if (E.MiddleDown())
        return MIDDLE_DOWN;
    if (E.MiddleUp())
        return MIDDLE_UP;
    if (E.RightDown())
        return RIGHT_DOWN;
    if (E.RightUp())
        return RIGHT_UP;
    return OTHER;
}

// Looks up a key or mouse row together with the modifiers, Tab included. Without a configuration,
// or for any negative answer, the result is exactly -1, the one value DoAction tests for "nothing
// bound".
int BoundAction(int Key, bool Shift, bool Control, bool Alt, bool FoldCase)
{
    if (VrnDspGlblConfig == nullptr)
        return -1;
    int a = VrnDspGlblConfig->GetBoundAction(Key, VRN_DSP_BIND_OPENGL, Shift, Control, Alt, OglWindow::TabModifier,
                                             FoldCase);
    return a < 0 ? -1 : a;
}

// May be null; callers then fall back on defaults or leave the optional behaviour off.
const VrnDspConfigPropsStruct *ConfigRecord()
{
    return VrnDspGetSceneHost()->ConfigProps();
}

/* A US keyboard's shifted characters. */
int Shifted(int c)
{
    // The two strings are parallel: the character at a position in From becomes the one at the
    // same position in To, so '1' gives '!' and '0' gives ')'. An edit to one needs the matching
    // edit in the other. Characters outside the table and the letters pass through unchanged.
    static const char From[] = "',./-=;[\\]`0123456789", To[] = "\"<>?_+:{|}~)!@#$%^&*(";
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 'A';
    for (int i = 0; From[i] != 0; i++)
        if (From[i] == c)
            return To[i];
    return c;
}

} /* namespace */

// Hands back the previous services, so a caller can put them back later. Null is accepted and
// turns most input handling off.
OglViewServicesClass *SetViewServices(OglViewServicesClass *S)
{
    OglViewServicesClass *Old = Services;
    Services = S;
    return Old;
}

OglViewServicesClass *ViewServices()
{
    return Services;
}

// One flag for all views, because the toolkit has no Tab modifier of its own. HandleModifierKey
// sets it; OnKeyUp, or the pointer entering a view, clears it.
bool OglWindow::TabModifier = false;

// Menu id 0 is the id CreateContextMenu gives its single item; the two have to agree.
wxBEGIN_EVENT_TABLE(OglWindow, wxGLCanvas) EVT_KEY_DOWN(OglWindow::OnKeyDown) EVT_CHAR(OglWindow::OnChar)
    EVT_KEY_UP(OglWindow::OnKeyUp) EVT_SIZE(OglWindow::OnSize) EVT_MOUSEWHEEL(OglWindow::OnMouseWheel)
        EVT_MOUSE_EVENTS(OglWindow::OnMouse) EVT_MENU(0, OglWindow::OnWindowOptions)
            EVT_TARVEX_GENERIC(OglWindow::OnGenericEvent) EVT_IDLE(OglWindow::OnIdle) wxEND_EVENT_TABLE()

                int OglWindow::ModifierBits(bool Alt, bool Control, bool Shift)
{
    // Packs the modifiers as Alt 1, Control 2, Shift 4 and Tab 8: Control and Shift with Tab held
    // give 2 + 4 + 8 = 14. OnMouse takes 0 to mean a plain click.
    return (Alt ? 1 : 0) | (Control ? 2 : 0) | (Shift ? 4 : 0) | (TabModifier ? 8 : 0);
}

double OglWindow::GetMouseSensitivity() const
{
    bool Alt = Services != nullptr && Services->AltSensitivityMode();
    return MouseSensitivity * (Alt ? MouseAltSensitivity : 1.0);
}

// Uses the same alternate factor as the mouse, so one mode switch changes both. ZoomByMouse takes
// this value too, which keeps dragged and wheeled zoom in step.
double OglWindow::GetWheelSensitivity() const
{
    bool Alt = Services != nullptr && Services->AltSensitivityMode();
    return MouseWheelSensitivity * (Alt ? MouseAltSensitivity : 1.0);
}

// Turns the camera by the motion between the last two pointer events. With sensitivity 1, a 100
// pixel move gives 100 * 0.003 = 0.3. Types 3 to 5 mix both directions of motion into one axis,
// types 0 to 2 use the horizontal motion on a single axis, and types 6 and 7 turn about the picked
// point.
void OglWindow::RotateByMouse(int Type)
{
    if (LastX == OldX && LastY == OldY)
        return;
    float k = static_cast<float>(GetMouseSensitivity() * 0.003);
    float dx = (LastX - OldX) * k, dy = (LastY - OldY) * k, Len = std::sqrt(dx * dx + dy * dy);
    switch (Type) {
    case 3: Camera->RotateInScreen(dy, dx, 0, -Len); break;
    case 4: Camera->RotateInScreen(dy, 0, dx, -Len); break;
    case 5: Camera->RotateInScreen(0, dx, dy, -Len); break;
    // The sign of dx is carried by the axis and its size by the angle, so moving left and moving
    // right turn opposite ways although the angle argument is never positive.
    case 0: Camera->RotateInScreen(dx, 0, 0, -std::fabs(dx)); break;
    case 1: Camera->RotateInScreen(0, dx, 0, -std::fabs(dx)); break;
    case 2: Camera->RotateInScreen(0, 0, dx, -std::fabs(dx)); break;
    case 6:
    case 7: {
        if (LastPick.Node == nullptr)
            return;
        /* The look-at point moves onto the picked point, the camera     */
        /* turns, and the look-at point goes back by the same camera-    */
        /* space offset, so the picked point stays put on the screen.    */
        Matrix4f V = ComputeViewMatrix();
        // The fourth component is 0, so the view matrix turns this offset without adding its
        // translation. The result t is taken before the camera turns and has to be reused
        // unchanged for the way back.
        float d[4] = {static_cast<float>(LastPick.WorldPoint[0]) - Camera->LookAt[0],
                      static_cast<float>(LastPick.WorldPoint[1]) - Camera->LookAt[1],
                      static_cast<float>(LastPick.WorldPoint[2]) - Camera->LookAt[2], 0},
              t[4];
        TransformVector(t, V, d);
        Camera->MoveLookAt(t[0], t[1], t[2]);
        if (Type == 6)
            Camera->YawPitch(dx, dy);
        else {
            // Here horizontal motion turns about the axis (0, 0, 1) and only the vertical motion
            // goes to YawPitch, whereas type 6 gives it both.
            Camera->Rotate(0, 0, 1, -dx);
            Camera->YawPitch(0, dy);
        }
        Camera->MoveLookAt(-t[0], -t[1], -t[2]);
        break;
    }
    default: break;
    }
}

void OglWindow::PanByMouse()
{
    // Scaled by the window height, so dragging across the same share of the window pans equally
    // far: at sensitivity 1, 100 pixels in a 300 pixel high view and 200 in a 600 pixel one both
    // give 0.245. A height of 0 or 1 counts as 1, which avoids a division by zero.
    float s = static_cast<float>(GetMouseSensitivity() * 0.00245 * 300.0 / (ClientHeight <= 1 ? 1 : ClientHeight));
    Camera->Pan(-(LastX - OldX) * s, (LastY - OldY) * s, 0);
}

// Zooms by the larger of the two motions, right and up counting as positive; on a tie the vertical
// one is used.
void OglWindow::ZoomByMouse()
{
    if (LastX == OldX && LastY == OldY)
        return;
    int dx = LastX - OldX, dy = OldY - LastY;
    int d = std::abs(dy) < std::abs(dx) ? dx : dy;
    double f = GetWheelSensitivity() * 0.1;
    // An exponential, so equal drags multiply the distance equally and dragging back undoes the
    // zoom. At wheel sensitivity 1, d = 200 gives f * d * 0.05 = 0.1 * 200 * 0.05 = 1 and h = 0.5,
    // half the distance.
    double h = std::pow(2.0, -f * d * 0.05);
    if (LastPick.Node == nullptr) {
        Camera->ScaleEyeDistance(h);
        return;
    }
    /* Towards the picked point: the eye moves along the line to it and    */
    /* the look-at point follows onto the view axis.                        */
    double P[3], E[3], Ep[3], Dir[3], Lp[3];
    float fDir[3];
    Camera->GetViewDirection(fDir);
    for (int i = 0; i < 3; i++) {
        P[i] = LastPick.WorldPoint[i];
        E[i] = Camera->LookAt[i] + Camera->Offset[i];
        // The eye keeps the share h of its distance to the picked point: h = 0.5 puts it halfway
        // there, h above 1 moves it away.
        Ep[i] = P[i] + h * (E[i] - P[i]);
        Dir[i] = fDir[i];
    }
    // Distance from the new eye, along the view direction, to the level of the picked point. Going
    // that far along the axis gives the new look-at point, so the view direction is unchanged.
    double Along = (P[0] - Ep[0]) * Dir[0] + (P[1] - Ep[1]) * Dir[1] + (P[2] - Ep[2]) * Dir[2];
    for (int i = 0; i < 3; i++)
        Lp[i] = Ep[i] + Dir[i] * Along;
    if (WinProps.Persp.GetValue()) {
        double l = std::sqrt((Lp[0] - Ep[0]) * (Lp[0] - Ep[0]) + (Lp[1] - Ep[1]) * (Lp[1] - Ep[1]) +
                             (Lp[2] - Ep[2]) * (Lp[2] - Ep[2]));
        // In perspective the factor is worked out again, so that scaling the present eye distance
        // gives exactly the distance between the new eye and the new look-at point. It must be
        // computed before ScaleEyeDistance changes that distance.
        h = l / Camera->GetEyeDistance();
    }
    Camera->ScaleEyeDistance(h);
    for (int i = 0; i < 3; i++)
        Camera->LookAt[i] = static_cast<float>(Lp[i]);
}

void OglWindow::ZoomByWheel(int Rotation, int Delta)
{
    if (Delta == 0)
        return;
    // Whole notches only: a rotation of 120 with a delta of 120 is one notch and, at sensitivity
    // 1, the factor 0.9; a rotation of 40 gives 0 notches and the factor 1.
    int n = Rotation / Delta;
    double f = 1.0 - n * 0.1 * GetWheelSensitivity();
    // The factor is linear, so many notches in one event could take it to zero or below: 12
    // notches at sensitivity 1 give -0.2. The lower bound replaces such values.
    Camera->ScaleEyeDistance(std::max(f, MIN_WHEEL_FACTOR));
}

void OglWindow::OnMouseWheel(wxMouseEvent &Event)
{
    ZoomByWheel(Event.GetWheelRotation(), Event.GetWheelDelta());
    if (Services != nullptr)
        Services->NavigationDone();
    Event.Skip();
}

// Cursors are made on first use and kept in Cursors. A number out of range means the arrow, and
// asking for the present cursor again returns at once, which matters because OnMouse calls this
// for nearly every event.
void OglWindow::SetCursorType(int Number)
{
    if (Number < 0 || Number >= NUM_CURSORS)
        Number = 0;
    if (Number == CursorNumber)
        return;
    wxCursor &Cursor = Cursors[Number];
    if (!Cursor.IsOk() && Number > 0 && Services != nullptr)
        if (const wxImage *Image = Services->ModeCursorImage(Number); Image != nullptr && Image->IsOk()) {
            // Works on a copy, because the services hand out a const image. Grey (128, 128, 128)
            // becomes the transparent colour and the hot spot is set to (16, 16).
            wxImage Masked = *Image;
            Masked.SetMaskColour(128, 128, 128);
            Masked.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 16);
            Masked.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 16);
            Cursor = wxCursor(Masked);
        }
    if (!Cursors[0].IsOk())
        Cursors[0] = wxCursor(wxCURSOR_ARROW);
    // The requested number is recorded even when its image was not available and the arrow is
    // shown instead; the image is asked for again only after another cursor has been set.
    CursorNumber = Number;
    SetCursor(Cursor.IsOk() ? Cursor : Cursors[0]);
}

void OglWindow::CreateContextMenu()
{
    wxMenu Menu;
    Menu.Append(0, "Window Options", "");
    // PopupMenu returns only when the menu has closed, so the menu can live on the stack.
    PopupMenu(&Menu, ScreenToClient(wxGetMousePosition()));
}

void OglWindow::OnWindowOptions(wxCommandEvent &)
{
    if (Services != nullptr)
        Services->OpenWindowOptions(this);
}

// Runs one action at the present pointer position. Cases that leave the switch by break moved the
// camera and end in NavigationDone; the others return by themselves. An id not handled here goes
// to the services.
void OglWindow::DoAction(int ActionId)
{
    if (Services == nullptr || ActionId == -1)
        return;
    if (const char *Tip = VrnDspGetSceneHost()->ActionTooltip(ActionId); Tip != nullptr && *Tip != 0)
        VrnDspGetSceneHost()->StatusPrint(Tip, 0);
    VrnDBClass *DB = VrnDspGetSceneDB();
    OglPickRequestStruct Req;
    Req.x = LastX;
    Req.y = LastY;
    VrnDspSelectionRecordStruct Rec;
    switch (ActionId) {
    case ACT_TRAVERSE_FOCUS: Services->FocusNextWindow(); return;
    case ACT_OPTION_PANEL: CreateContextMenu(); return;
    case ACT_TRANSLATION:
        SetCursorType(6);
        PanByMouse();
        break;
    case ACT_SCALING:
        SetCursorType(7);
        ZoomByMouse();
        break;
    case ACT_SINGLE_POLYGON:
    case ACT_GROUP_POLYGON:
        Req.SelectPolygons = true;
        // The group variant toggles the hit polygon in the selection; the single one picks with
        // Toggle off.
        Req.Toggle = ActionId == ACT_GROUP_POLYGON;
        Pick(&Rec, Req, nullptr);
        Services->RefreshAll();
        if (Rec.Node != nullptr && Rec.SubElement != nullptr) {
            std::string Text = std::string("Selected Polygon on Object \"") + Rec.Node->GetName() + "\".";
            VrnDspGetSceneHost()->StatusPrint(Text.c_str(), 0);
        } else
            VrnDspGetSceneHost()->StatusPrint("No polygon was selected.", 0);
        return;
    case ACT_GROUP_OBJECT:
        Req.SelectObjects = Req.Toggle = true;
        Pick(&Rec, Req, nullptr);
        Services->RefreshAll();
        return;
    case ACT_OBJECT_POPUP: {
        if (DB == nullptr)
            return;
        // Selected sub-elements take precedence: the menu then opens for the active scene with no
        // node list, and no pick is made.
        if (!DB->SubElementPicks.Records.empty()) {
            DB->OnTreePopupMenu({}, DB->ActiveScene, 0);
            return;
        }
        Pick(&Rec, Req, nullptr);
        // The first pick only looks. A second one selects the object when it is not yet selected,
        // so a popup on a member of a larger selection keeps that selection. Grids are not
        // selected this way, and with nothing selected in the end no menu opens.
        if (Rec.Node != nullptr && !DB->IsSelectedObject(Rec.Node) && Rec.Node->Kind != VRN_DSP_KIND_GRID) {
            Req.SelectObjects = true;
            Pick(&Rec, Req, nullptr);
            HighlightObjectAt(false, nullptr, 1);
            Services->RefreshAll();
        }
        std::vector<VrnDspDbObjectClass *> Nodes = DB->GetSelectedObjects();
        if (!Nodes.empty())
            DB->OnTreePopupMenu(Nodes, nullptr, 0);
        return;
    }
    case ACT_OBJECT_DRAG:
        Pick(&Rec, Req, nullptr);
        if (Rec.Node != nullptr && Rec.Node->GetName() != nullptr)
            DragNodeName(Rec.Node->GetName());
        return;
    case ACT_NONE: return;
    case ACT_NO_OBJECT_SELECTION: TarvexLogErrPrintf("Object selection not supported.\n"); return;
    default:
        if (ActionId >= ACT_ROTATION_FIRST && ActionId <= ACT_HOR_ROT_AROUND_OBJ) {
            // Maps ids 186 to 193 onto the types of RotateByMouse: 186 gives 3, 189 gives 0, and
            // 192 and 193 give 6 and 7, the turns about the picked point.
            static const int Types[] = {3, 4, 5, 0, 1, 2, 6, 7};
            SetCursorType(5);
            RotateByMouse(Types[ActionId - ACT_ROTATION_FIRST]);
            break;
        }
        Services->DoAction(ActionId);
        return;
    }
    Services->NavigationDone();
}

// Offers the node's name as text to a drop target. DoDragDrop runs its own event loop and returns
// only when the drag is over, so the pointer state has to be put right by hand afterwards.
void OglWindow::DragNodeName(const std::string &Name)
{
    // OnMouse captured the pointer on the press; the capture is given up before the toolkit starts
    // a drag of its own.
    if (HasCapture())
        ReleaseMouse();
    VrnDspGetSceneHost()->StatusPrint(("Dragging " + Name + "...").c_str(), 1);
    HighlightObjectAt(false, nullptr, 1);
    PointerInside = false;
    wxTextDataObject Data(wxString::FromUTF8(Name));
    wxDropSource Source(Data, this);
    const wxDragResult Result = Source.DoDragDrop(wxDrag_CopyOnly);
    /* The button went up inside the toolkit's drag: no release reaches   */
    /* the view.                                                            */
    HeldButtons = 0;
    ButtonHeld = DraggingFlag = false;
    /* The toolkit reports a drop its target refused as cancelled, the     */
    /* same as one over a window that takes none.                           */
    if (!wxIsDragResultOk(Result))
        VrnDspGetSceneHost()->StatusPrint("The type of dragged object doesn't match.", 0);
    VrnDspGetSceneHost()->StatusPrint("Ready", 1);
}

// Returns true when the key is only a modifier and must not be looked up as a command. Tab sets
// the shared flag, Control shows its cursor, and Caps Lock switches the alternate sensitivity.
bool OglWindow::HandleModifierKey(int KeyCode)
{
    switch (KeyCode) {
    case WXK_TAB: TabModifier = true; return true;
    case WXK_SHIFT:
    case WXK_ALT: return true;
    case WXK_CONTROL: SetCursorType(1); return true;
    case WXK_CAPITAL:
        if (Services != nullptr)
            Services->ToggleAltSensitivityMode();
        return true;
    default: return false;
    }
}

// Without plug-in key handlers the bound action runs here and the event is not skipped, so no
// character event follows. With handlers the action is left alone and OnChar passes the key on.
void OglWindow::OnKeyDown(wxKeyEvent &Event)
{
    if (HandleModifierKey(Event.GetKeyCode()))
        return;
    int Code = VrnDspKeyCodeFromWx(Event.GetKeyCode());
    if (Code == -1 || Services == nullptr)
        return;
    if (Event.ShiftDown())
        Code = Shifted(Code);
    if (Services->NumKeyHandlers() > 0) {
        /* The character event follows and reaches the plug-ins.            */
        Event.Skip();
        return;
    }
    DoAction(BoundAction(Code, Event.ShiftDown(), Event.ControlDown(), Event.AltDown(), Event.ShiftDown()));
    Services->ShowInteractionMode(Event.ShiftDown(), Event.ControlDown(), Event.AltDown(), TabModifier, 0);
}

void OglWindow::OnChar(wxKeyEvent &Event)
{
    if (HandleModifierKey(Event.GetKeyCode()) || Services == nullptr)
        return;
    int Code = VrnDspKeyCodeFromWx(Event.GetKeyCode());
    int Char = static_cast<int>(Event.GetUnicodeKey());
    // A key with no code of its own is still passed on if it yields a character; only one with
    // neither is dropped.
    if (Code == -1 && Char == WXK_NONE)
        return;
    Services->DispatchKeyEvent(Code, Char, ModifierBits(Event.AltDown(), Event.ControlDown(), Event.ShiftDown()));
    Services->ShowInteractionMode(Event.ShiftDown(), Event.ControlDown(), Event.AltDown(), TabModifier, 0);
}

void OglWindow::OnKeyUp(wxKeyEvent &Event)
{
    if (Event.GetKeyCode() == WXK_TAB)
        TabModifier = false;
    else if (Event.GetKeyCode() == WXK_CONTROL)
        SetCursorType(0);
    Event.Skip();
}

void OglWindow::OnSize(wxSizeEvent &Event)
{
    // The size is not stored here; Pick reads the client size anew each time.
    Event.Skip();
}

// Decides what a looked-up action does at this moment. While a button is held it runs on each
// event, which makes navigation follow the pointer. Otherwise a release without motion swaps in
// the click binding, and navigation is left out because there is no drag to follow.
void OglWindow::RunPointerAction(int Action, bool Moved, int Code, bool Shift, bool Control, bool Alt)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    const VrnDspConfigPropsStruct *Cfg = ConfigRecord();
    if (ButtonHeld) {
        // Optionally hides the transformation controller for as long as a button is held; the
        // first event without one shows it again.
        if (DB != nullptr && Cfg != nullptr && Cfg->CtrlrHideOnStart)
            DB->TransformControllerVisible = false;
        DoAction(Action);
        return;
    }
    if (DB != nullptr)
        DB->TransformControllerVisible = true;
    if (!Moved) {
        int Click = Code == LEFT_UP     ? LEFT_CLICK
                    : Code == MIDDLE_UP ? MIDDLE_CLICK
                    : Code == RIGHT_UP  ? RIGHT_CLICK
                                        : 0;
        if (Click != 0)
            Action = BoundAction(Click, Shift, Control, Alt, false);
    }
    if (!IsNavigation(Action))
        DoAction(Action);
}

void OglWindow::OnMouse(wxMouseEvent &Event)
{
    if (Services == nullptr) {
        Event.Skip();
        return;
    }
    bool Control = Event.ControlDown(), Shift = Event.ShiftDown(), Alt = Event.AltDown();
    int Mods = ModifierBits(Alt, Control, Shift);
    int Action = -1;
    const VrnDspConfigPropsStruct *Cfg = ConfigRecord();
    bool AutoHighlight = Cfg == nullptr || Cfg->AutoHglt != 0;
    VrnDBClass *DB = VrnDspGetSceneDB();

    wxPoint Pos = Event.GetPosition();
    // Compared before the update below, so Old is still the position two events back. Press at
    // (10, 10), move to (14, 10) and release there: Last already equals the release point, but Old
    // is (10, 10), so this counts as moved and not as a click.
    bool NotMoved = Pos.x == OldX && Pos.y == OldY;
    OldX = LastX;
    OldY = LastY;
    LastX = Pos.x;
    LastY = Pos.y;
    int Code = ButtonCodeOf(Event);
    bool Down = (Code & DOWN_CODES) != 0, Up = (Code & UP_CODES) != 0;
    /* The toolkit's button state of a press may miss a button pressed    */
    /* just before it: the view keeps its own.                               */
    if (Down)
        HeldButtons |= Code;
    else if (Up)
        HeldButtons &= ~(Code >> 1);
    Services->ShowInteractionMode(Shift, Control, Alt, TabModifier, Code);

    // Leaving and entering end here and never reach the action lookup. Leaving also drops a
    // gesture that was under way.
    if (Event.Leaving()) {
        if (AutoHighlight) {
            HighlightObjectAt(false, nullptr, 1);
            PointerInside = false;
        }
        Services->MouseGesture().Reset();
        SetCursorType(0);
        return;
    }
    if (Event.Entering()) {
        Services->FocusView(this, true);
        if (AutoHighlight) {
            HighlightObjectAt(false, nullptr, 1);
            PointerInside = true;
        }
        // The release of Tab may have gone to another window, so the flag is cleared on entry
        // unless a left drag is still going on.
        if (!(HeldButtons & LEFT_DOWN))
            TabModifier = false;
        return;
    }
    VrnDspMouseGestureStruct &Gesture = Services->MouseGesture();
    if (Down) {
        Services->FocusView(this, false);
        // Left and right held together start a gesture, in whichever order they went down.
        if ((HeldButtons & LEFT_DOWN) && (HeldButtons & RIGHT_DOWN) && !Gesture.IsActive()) {
            Gesture.Begin(LastX, LastY);
            SetCursorType(8);
            return;
        }
    }
    // While a gesture runs, motion is only collected; releasing either button ends it and runs the
    // action it resolves to.
    if (Gesture.IsActive()) {
        if (Code == OTHER) {
            Gesture.AddMotion(LastX, LastY);
            return;
        }
        if (Code == LEFT_UP || Code == RIGHT_UP) {
            DoAction(Gesture.Finish(VrnDspGlblConfig));
            SetCursorType(0);
            return;
        }
    }
    // Set by any press and cleared by any release, even if another button is still down;
    // HeldButtons tells which ones remain.
    ButtonHeld = (Down || ButtonHeld) && !Up;
    OglPickRequestStruct Req;
    Req.x = LastX;
    Req.y = LastY;
    // The pick of the press fills LastPick, the point that rotation and zoom work about during the
    // drag. The release clears its node so that a later drag cannot reuse it.
    if (Down)
        Pick(nullptr, Req, nullptr);
    else if (Up)
        LastPick.Node = nullptr;
    bool Left = (HeldButtons & LEFT_DOWN) != 0, Middle = (HeldButtons & MIDDLE_DOWN) != 0,
         Right = (HeldButtons & RIGHT_DOWN) != 0, AnyButton = Left || Middle || Right;
    if (Event.Dragging() || (Event.Moving() && AnyButton)) {
        DraggingFlag = true;
        HighlightObjectAt(false, nullptr, 1);
        // OnIdle makes no hover pick while this is false, so hovering does not replace LastPick in
        // the middle of a drag.
        PointerInside = false;
    } else {
        DraggingFlag = false;
        PointerInside = true;
    }

    bool KeepCursor = false, Consumed = false;
    // Plug-ins see the event first, through a pick that carries the modifiers and the button code.
    // If one consumes it, the transformation drag and the bound action below are both passed over.
    if (Services->NumMouseHandlers() > 0) {
        Req.Modifiers = Mods;
        Req.ButtonCode = Code;
        VrnDspSelectionRecordStruct Rec;
        Pick(&Rec, Req, &Consumed);
    }
    if (!Consumed) {
        bool Dbl = true;
        if (Event.LeftDClick())
            Action = BoundAction(LEFT_DCLICK, Shift, Control, Alt, false);
        else if (Event.MiddleDClick())
            Action = BoundAction(MIDDLE_DCLICK, Shift, Control, Alt, false);
        else if (Event.RightDClick())
            Action = BoundAction(RIGHT_DCLICK, Shift, Control, Alt, false);
        else
            Dbl = false;
        if (!Dbl) {
            VrnDspTransformContextStruct *Ctx = DB != nullptr ? DB->GetTransformContext() : nullptr;
            // With objects selected for transformation, a press picks again to see whether it hit
            // the controller, and BeginTransformDrag starts or resets the drag accordingly.
            if (Down && DB != nullptr && !DB->TransformSelection.empty()) {
                OglPickRequestStruct DragReq = Req;
                DragReq.Modifiers = Mods;
                DragReq.ButtonCode = Code;
                VrnDspSelectionRecordStruct Rec;
                Pick(&Rec, DragReq, nullptr);
                BeginTransformDrag(Code, Rec.Node, Mods);
            }
            // Captured so that motion and the release still arrive when the pointer leaves the
            // window during a drag.
            if (Down && !HasCapture())
                CaptureMouse();
            // A transformation under way takes the motion for itself: Action stays -1, so the
            // camera does not move along with it.
            if (Ctx != nullptr && Ctx->Mode != 0) {
                TransformByMouse(Code);
                if (Cfg != nullptr && Cfg->CtrlrImmediateUpd)
                    for (VrnDspDbObjectClass *Node : DB->TransformSelection)
                        Node->UpdateDependents(0);
                KeepCursor = true;
            } else {
                // Left with right counts as the middle button. A plain left release without motion
                // or modifiers selects the object under the pointer. A left or right press is not
                // yet a drag, so those bindings are looked up only for later events.
                if ((Left && Right) || Middle)
                    Action = BoundAction(MIDDLE_DRAG, Shift, Control, Alt, false);
                else if (Code == LEFT_UP && NotMoved && Mods == 0) {
                    OglPickRequestStruct SelReq = Req;
                    SelReq.SelectObjects = true;
                    SelReq.Modifiers = Mods;
                    SelReq.ButtonCode = Code;
                    Pick(nullptr, SelReq, nullptr);
                } else if (Left && Code != LEFT_DOWN)
                    Action = BoundAction(LEFT_DRAG, Shift, Control, Alt, false);
                else if (Right && Code != RIGHT_DOWN)
                    Action = BoundAction(RIGHT_DRAG, Shift, Control, Alt, false);
            }
            if (Up && !AnyButton && HasCapture()) {
                ReleaseMouse();
                if (Ctx != nullptr && Ctx->Mode != 0) {
                    // The release of the last button ends the drag. The list is copied first, so
                    // the nodes that were dragged get their update whatever ending the drag does
                    // to the selection.
                    std::vector<VrnDspDbObjectClass *> Was = DB->TransformSelection;
                    BeginTransformDrag(Code, nullptr, 0);
                    for (VrnDspDbObjectClass *Node : Was)
                        Node->UpdateDependents(0);
                }
            }
        }
        RunPointerAction(Action, !NotMoved, Code, Shift, Control, Alt);
        // The navigation cursor set by DoAction stays while the button is held; otherwise the
        // cursor goes back to the arrow, or to the Control cursor.
        KeepCursor = KeepCursor || (ButtonHeld && IsNavigation(Action));
    }
    if (!KeepCursor)
        SetCursorType(Control ? 1 : 0);
    Refresh(false);
    Event.Skip();
}

} /* namespace gr */
