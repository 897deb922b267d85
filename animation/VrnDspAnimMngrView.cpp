/* The manager's graph view: strips over a time axis in immediate-mode     */
/* OpenGL, and selecting, moving and stretching them with the mouse.       */
#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <wx/dcclient.h>

#include "GrKeyCodes.h"
#include "VrnDspAnimationHost.h"
#include "VrnDspAnimMngr.h"
#include "VrnDspConfig.h"
#include "vorn/ig_lib.h"

namespace {

/* Pixels per strip at the least. */
const int MinStripPixels = 15;

} // namespace

// Fits the strips to the window and keeps the scroll position valid. Redraw() and HitTest() both
// run it before they index strips, since the number of strips or the window height may have
// changed since the last call. With 20 strips and 150 pixels, 10 are visible and First may run
// from 0 to 10.
void VrnDspAnimStripLayoutStruct::Layout(int NumStrips, int PixelHeight)
{
    Total = NumStrips;
    Visible = std::min(Total, std::max(PixelHeight, 0) / MinStripPixels);
    if (Visible == Total)
        First = 0;
    First = std::clamp(First, 0, std::max(Total - Visible, 0));
    // Up to seven strips keep the height 0.2; from eight on they share the 1.6 units between y
    // -0.8 and 0.8, so ten get 0.16 each. A window too low for one strip gives Visible 0, which
    // takes the first branch and so never reaches the division.
    Height = Visible * 0.2 - 0.8 < 0.8 ? 0.2 : 1.6 / Visible;
}

// clang-format off
wxBEGIN_EVENT_TABLE(VrnDspAnimMngrOglWindowClass, wxGLCanvas)
    EVT_PAINT(VrnDspAnimMngrOglWindowClass::OnPaint)
    EVT_MOUSE_EVENTS(VrnDspAnimMngrOglWindowClass::OnMouse)
    EVT_KEY_DOWN(VrnDspAnimMngrOglWindowClass::OnKeyDown)
wxEND_EVENT_TABLE()
    // clang-format on

    VrnDspAnimMngrOglWindowClass::VrnDspAnimMngrOglWindowClass(VrnDspAnimMngrMainPanelClass *Mngr, wxWindow *Parent,
                                                               const wxPoint &Pos, const wxSize &Size)
    : wxGLCanvas(Parent, wxID_ANY, nullptr, Pos, Size, wxBORDER_THEME | wxWANTS_CHARS, "Animations Graph Window"),
      Mngr(Mngr)
{
    // Without a usable context the pointer stays null and Redraw() stops before any OpenGL call,
    // while the rest of the window keeps working.
    Context = new wxGLContext(this);
    if (!Context->IsOK()) {
        std::fputs("Failed to create Open GL context.\n", stderr);
        delete Context;
        Context = nullptr;
    }
    // This already asks the manager for its graph and its frame, so both must be in place before
    // the view is constructed.
    FitTimeRange();
}

VrnDspAnimMngrOglWindowClass::~VrnDspAnimMngrOglWindowClass()
{
    delete Context;
}

// Fetches the intervals anew at each call, indexed by strip number. No graph gives an empty list,
// so callers can treat it like a graph without strips.
std::vector<VrnDspAnimDomainType> VrnDspAnimMngrOglWindowClass::Domains()
{
    VrnDspAnimGraphClass *Graph = Mngr->Graph();
    return Graph != nullptr ? Graph->GetCurveDomains() : std::vector<VrnDspAnimDomainType>();
}

// Takes the union of the strips' intervals, or 0 to 1 without strips, and scales it about the
// animation time, which keeps its relative place in the view. With strips spanning 0 to 10, the
// time at 4 and Zoom 0.5, the range becomes 2 to 7.
void VrnDspAnimMngrOglWindowClass::FitTimeRange()
{
    std::vector<VrnDspAnimDomainType> D = Domains();
    double Min = 0.0, Max = 1.0;
    if (!D.empty()) {
        Min = D[0].first, Max = D[0].second;
        for (const VrnDspAnimDomainType &d : D)
            Min = std::min(Min, d.first), Max = std::max(Max, d.second);
    }
    double c = Mngr->Frame()->AnimationTime();
    Lay.Start = c + (Min - c) * Zoom;
    Lay.End = c + (Max - c) * Zoom;
    // XOfTime() divides by the length of the range, so it must not be zero.
    if (Lay.Start == Lay.End)
        Lay.Start -= 1.0, Lay.End += 1.0;
}

void VrnDspAnimMngrOglWindowClass::SetVisibleRange(double Start, double End)
{
    // Written as a negation so that NaN is refused too. An accepted range leaves Zoom alone and
    // lasts until the next FitTimeRange(), for example at a zoom key.
    if (!(Start < End))
        return;
    Lay.Start = Start;
    Lay.End = End;
    Redraw(false);
}

// Text has a fixed size in pixels whatever the window size: 8 by 8 bitmaps, each advancing 10
// pixels. OpenGL takes the text colour at glRasterPos2d(), so the caller sets the colour first; a
// start position outside the view drops the whole text.
void VrnDspAnimMngrOglWindowClass::DrawText(double x, double y, const char *Text)
{
    glRasterPos2d(x, y);
    // The rows of a character bitmap are one byte wide; the default alignment of 4 would make
    // OpenGL skip bytes between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const char *c = Text; *c != '\0'; c++)
        glBitmap(8, 8, 0, 0, 10, 0, IGCnvrtChar2Raster(static_cast<unsigned char>(*c)));
}

void VrnDspAnimMngrOglWindowClass::OnPaint(wxPaintEvent &)
{
    Redraw(true);
}

// Draws everything from the current graph, back to front: axis, strips, selection outlines, time
// line, arrows. The depth test is off, so this order alone decides what covers what.
void VrnDspAnimMngrOglWindowClass::Redraw(bool ForPaint)
{
    // A paint event needs a wxPaintDC even if nothing gets drawn, or some platforms keep sending
    // it; outside a paint event a wxClientDC must be used instead. The size is stored before the
    // early return below because OnMouse() and HitTest() depend on it.
    if (ForPaint) {
        wxPaintDC Dc(this);
        ClientWidth = Dc.GetSize().GetWidth(), ClientHeight = Dc.GetSize().GetHeight();
    } else {
        wxClientDC Dc(this);
        ClientWidth = Dc.GetSize().GetWidth(), ClientHeight = Dc.GetSize().GetHeight();
    }
    if (Context == nullptr || !IsShownOnScreen() || !SetCurrent(*Context))
        return;
    std::vector<VrnDspAnimDomainType> D = Domains();
    std::vector<std::string> Names =
        Mngr->Graph() != nullptr ? Mngr->Graph()->GetCurveNames() : std::vector<std::string>();
    Lay.Layout(static_cast<int>(D.size()), ClientHeight);

    glViewport(0, 0, ClientWidth, ClientHeight);
    glMatrixMode(GL_PROJECTION);
    // With both matrices at identity, vertices are given directly in the view's -1 to 1
    // coordinates, as the layout's functions return them.
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glClearColor(0.0f, 0.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    /* The time axis with its arrow, ticks and the visible range's ends.    */
    glColor3d(1, 1, 1);
    glLineWidth(3);
    glBegin(GL_LINES);
    glVertex2d(-1, -0.85);
    glVertex2d(0.95, -0.85);
    glEnd();
    glBegin(GL_TRIANGLES);
    glVertex2d(0.95, -0.82);
    glVertex2d(0.99, -0.85);
    glVertex2d(0.95, -0.88);
    glEnd();
    DrawText(0.93, -0.78, "t");
    glLineWidth(1);
    // About one tick per 100 pixels; a narrower window gets none, which also avoids dividing by
    // zero.
    if (int Ticks = ClientWidth / 100; Ticks > 0) {
        double Step = (Lay.End - Lay.Start) / Ticks;
        // Ticks sit at whole multiples of Step, not at offsets from the range's start. At 400
        // pixels and a range of 0.3 to 2.3, Step is 0.5 and k runs from 1 to 4, giving ticks at
        // 0.5, 1, 1.5 and 2.
        for (double k = std::ceil(Lay.Start / Step), Last = std::floor(Lay.End / Step); k <= Last; k++) {
            double x = Lay.XOfTime(k * Step);
            glColor3d(1, 1, 1);
            glBegin(GL_LINES);
            glVertex2d(x, -0.925);
            glVertex2d(x, -0.875);
            glEnd();
            char Label[64];
            std::snprintf(Label, sizeof(Label), "%.3lf", k * Step);
            DrawText(x - 0.01, -0.98, Label);
        }
    }
    glLineWidth(2);
    glColor3d(1, 1, 0);
    glBegin(GL_LINES);
    for (double x : {-0.6, 0.9}) {
        glVertex2d(x, -0.9);
        glVertex2d(x, -0.8);
    }
    glEnd();

    /* The strips, with a gradient along time, and their names.             */
    for (int i = 0; i < Lay.Visible; i++) {
        // i is the row on the screen, s the strip's index in the graph. The colours depend on s,
        // so a strip keeps its colour when the view scrolls.
        int s = Lay.First + i;
        double x0 = Lay.XOfTime(D[s].first), x1 = Lay.XOfTime(D[s].second);
        double y0 = Lay.StripBottom(i), y1 = y0 + Lay.Height;
        bool Even = s % 2 == 0;
        glBegin(GL_QUADS);
        Even ? glColor3d(1, 1, 0) : glColor3d(0.5, 0, 1);
        glVertex2d(x0, y0);
        glVertex2d(x0, y1);
        Even ? glColor3d(0, 0, 0) : glColor3d(1, 1, 1);
        glVertex2d(x1, y1);
        glVertex2d(x1, y0);
        glEnd();
        glColor3d(1, 1, 0);
        // Names come from a separate call than the intervals, so a strip without a name is drawn
        // unlabelled.
        if (s < static_cast<int>(Names.size()))
            DrawText(-0.95, 0.8 - (i + 0.5) * Lay.Height, Names[s].c_str());
    }

    glLineWidth(3);
    glColor3d(0, 1, 0);
    for (int s : Selected) {
        int i = s - Lay.First;
        // Selected strips may be scrolled out of view. The test also keeps D[s] in range, as First
        // + Visible never exceeds the number of strips.
        if (i < 0 || i >= Lay.Visible)
            continue;
        double x0 = Lay.XOfTime(D[s].first), x1 = Lay.XOfTime(D[s].second);
        double y0 = Lay.StripBottom(i), y1 = y0 + Lay.Height;
        glBegin(GL_LINE_LOOP);
        glVertex2d(x0, y0);
        glVertex2d(x1, y0);
        glVertex2d(x1, y1);
        glVertex2d(x0, y1);
        glEnd();
    }

    /* The time of the last scene evaluation.                               */
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(12);
    glColor4d(1, 0, 0, 0.5);
    double c = Lay.XOfTime(Mngr->Frame()->AnimationTime());
    glBegin(GL_LINES);
    glVertex2d(c, -0.9);
    glVertex2d(c, 1);
    glEnd();
    glDisable(GL_BLEND);
    glLineWidth(1);

    if (Lay.Visible < Lay.Total) {
        OverUpArrow() ? glColor3d(1, 1, 0) : glColor3d(0, 1, 0);
        glBegin(GL_TRIANGLES);
        glVertex2d(-0.99, -0.55);
        glVertex2d(-0.97, -0.4);
        glVertex2d(-0.95, -0.55);
        glEnd();
        OverDownArrow() ? glColor3d(1, 1, 0) : glColor3d(0, 1, 0);
        glBegin(GL_TRIANGLES);
        glVertex2d(-0.99, -0.65);
        glVertex2d(-0.97, -0.8);
        glVertex2d(-0.95, -0.65);
        glEnd();
    }
    glFlush();
    SwapBuffers();
}

/* The arrows' boxes in drawing y; the pointer's y is the negative.        */
bool VrnDspAnimMngrOglWindowClass::OverUpArrow() const
{
    return PointerX >= -0.99 && PointerX <= -0.95 && -PointerY >= -0.55 && -PointerY <= -0.4;
}

bool VrnDspAnimMngrOglWindowClass::OverDownArrow() const
{
    return PointerX >= -0.99 && PointerX <= -0.95 && -PointerY >= -0.8 && -PointerY <= -0.65;
}

// Finds the strip under the pointer and which part of it would be dragged, leaving both in Hot and
// DragMode. On a miss Hot is -1 and the mode is DRAG_BODY, so an edge mode implies a valid strip.
void VrnDspAnimMngrOglWindowClass::HitTest(const std::vector<VrnDspAnimDomainType> &D)
{
    Hot = -1;
    DragMode = DRAG_BODY;
    if (PointerY < -0.8 || PointerY > 0.8)
        return;
    Lay.Layout(static_cast<int>(D.size()), ClientHeight);
    for (int i = 0; i < Lay.Visible; i++) {
        const VrnDspAnimDomainType &d = D[Lay.First + i];
        double x0 = Lay.XOfTime(d.first), x1 = Lay.XOfTime(d.second);
        // The pointer's y grows downwards, so row i lies between -0.8 + Height * i and one Height
        // more, the mirror image of StripBottom(). The 0.01 of slack in x makes an edge easier to
        // catch: 4 pixels in a window 800 wide.
        if (PointerX < x0 - 0.01 || PointerX > x1 + 0.01 || PointerY < -0.8 + Lay.Height * i ||
            PointerY > -0.8 + Lay.Height * (i + 1))
            continue;
        Hot = Lay.First + i;
        // The start is tested first, so on a strip too short to tell its edges apart the start
        // wins.
        if (std::fabs(PointerX - x0) <= 0.01)
            DragMode = DRAG_START;
        else if (std::fabs(PointerX - x1) <= 0.01)
            DragMode = DRAG_END;
        return;
    }
}

// Applies one mouse step of a drag. If the strip under the pointer is selected the whole selection
// follows, otherwise that strip alone. D holds the intervals as they were before this step,
// including what earlier steps changed.
void VrnDspAnimMngrOglWindowClass::Drag(const std::vector<VrnDspAnimDomainType> &D)
{
    VrnDspAnimGraphClass *Graph = Mngr->Graph();
    bool HotSelected = std::find(Selected.begin(), Selected.end(), Hot) != Selected.end();
    std::vector<int> Dragged = HotSelected ? Selected : std::vector<int>{Hot};
    double t = Lay.TimeOfX(PointerX);
    for (int s : Dragged) {
        if (s < 0 || s >= static_cast<int>(D.size()))
            continue;
        double Start = D[s].first, End = D[s].second;
        if (DragMode == DRAG_BODY) {
            /* Each strip keeps its own length and moves by the offset      */
            /* since the press; the strip under the pointer from its press  */
            /* interval, so it follows the pointer exactly.                 */
            double Offset = t - Lay.TimeOfX(PressX);
            // Other strips have no stored press interval, so they move by the difference from the
            // last step: offsets of 0.1 and then 0.25 add 0.1 and then 0.15.
            if (s == Hot)
                Graph->SetCurveDomain(s, PressDomain.first + Offset, PressDomain.second + Offset);
            else
                Graph->SetCurveDomain(s, Start + Offset - LastOffset, End + Offset - LastOffset);
        } else if (DragMode == DRAG_START && t < End && End - t > 0.01)
            Graph->SetCurveDomain(s, t, End);
        else if (DragMode == DRAG_END && t > Start && t - Start > 0.01)
            Graph->SetCurveDomain(s, Start, t);
    }
    // Updated only after the loop, so that all strips of this step use the same previous offset.
    if (DragMode == DRAG_BODY)
        LastOffset = t - Lay.TimeOfX(PressX);
}

void VrnDspAnimMngrOglWindowClass::SetTimeFromPointer()
{
    Selected.clear();
    Mngr->Frame()->SetAnimationTime(false, (PointerX + 0.6) / 1.5);
    Mngr->Frame()->RedrawAllWindows();
}

// Handles a drag in progress first, then updates the hit test and cursor, and lastly treats a left
// press as scrolling, setting the time or selecting.
void VrnDspAnimMngrOglWindowClass::OnMouse(wxMouseEvent &Event)
{
    // Key events go to the focused window, so a click here is what lets OnKeyDown() receive them.
    if (Event.ButtonDown() || Event.ButtonUp() || Event.ButtonDClick())
        SetFocus();
    int w = std::max(ClientWidth, 1), h = std::max(ClientHeight, 1);
    // Maps pixels to -1 to 1 with y downwards, using the size stored by the last Redraw(): x 600
    // of 800 gives 0.5.
    PointerX = 2.0 * Event.GetX() / w - 1.0;
    PointerY = 2.0 * Event.GetY() / h - 1.0;
    bool Active = Mngr->AnimationActive();
    VrnDspAnimGraphClass *Graph = Mngr->Graph();
    std::vector<VrnDspAnimDomainType> D = Domains();

    if (Event.Dragging() && Event.LeftIsDown()) {
        if (Active) {
            SetTimeFromPointer();
            return;
        }
        // This returns before the hit test below, so Hot and DragMode stay fixed while a strip is
        // dragged, even if the pointer leaves it.
        if (Hot >= 0 && Graph != nullptr && Graph->CanChangeDomain()) {
            Drag(D);
            Redraw(false);
            return;
        }
    }
    HitTest(D);
    if (DragMode != DRAG_BODY) {
        SetCursor(wxCursor(wxCURSOR_SIZEWE));
        return;
    }
    if (!Event.LeftIsDown())
        SetCursor(wxCursor(wxCURSOR_ARROW));

    if (Event.LeftDown()) {
        if (Lay.Visible < Lay.Total && OverUpArrow()) {
            if (Lay.First > 0)
                Lay.First--;
        } else if (Lay.Visible < Lay.Total && OverDownArrow()) {
            if (Lay.First < Lay.Total - Lay.Visible)
                Lay.First++;
        } else {
            // The press state must be set before the first body drag, which measures its offset
            // from PressX and starts from PressDomain.
            PressX = PointerX;
            LastOffset = 0.0;
            if (Hot >= 0)
                PressDomain = D[Hot];
            if (Active) {
                SetTimeFromPointer();
                return;
            }
            // With 2 and 5 selected, a plain click on 5 leaves only 5, and a second one leaves
            // nothing. The selection is settled at the press and Drag() reads it afterwards, so
            // pressing an unselected strip with Ctrl and dragging moves it together with those
            // selected before.
            auto At = std::find(Selected.begin(), Selected.end(), Hot);
            if (Hot < 0)
                Selected.clear();
            else if (Event.ControlDown()) {
                if (At != Selected.end())
                    Selected.erase(At);
                else
                    Selected.push_back(Hot);
            } else if (Selected.size() == 1 && At != Selected.end())
                Selected.clear();
            else
                Selected = {Hot};
        }
    } else if (Active)
        return;
    // Plain pointer moves get here too, which keeps the arrows' highlight current.
    Redraw(false);
}

// Handles zooming and nudging itself and looks other keys up in the configured bindings. While an
// animation is active it ignores all keys.
void VrnDspAnimMngrOglWindowClass::OnKeyDown(wxKeyEvent &Event)
{
    if (Mngr->AnimationActive())
        return;
    int Key = Event.GetKeyCode();
    VrnDspAnimGraphClass *Graph = Mngr->Graph();
    switch (Key) {
    case '+':
    case '=':
    case WXK_NUMPAD_ADD:
    case WXK_ADD:
    case '-':
    case WXK_SUBTRACT:
    case WXK_NUMPAD_SUBTRACT:
        // Zoom scales the length of the range, so '-' doubles it to show more time and '+' halves
        // it.
        Zoom *= Key == '-' || Key == WXK_SUBTRACT || Key == WXK_NUMPAD_SUBTRACT ? 2.0 : 0.5;
        FitTimeRange();
        Redraw(false);
        return;
    case WXK_LEFT:
    case WXK_RIGHT:
        // The arrow keys shift the strip last found under the pointer, not the selection, by 0.01
        // in time. Hot may predate a change of the graph, hence the check against the current
        // number of strips.
        if (Hot >= 0 && Graph != nullptr && Graph->CanChangeDomain()) {
            std::vector<VrnDspAnimDomainType> D = Domains();
            if (Hot < static_cast<int>(D.size())) {
                double Shift = Key == WXK_LEFT ? -0.01 : 0.01;
                Graph->SetCurveDomain(Hot, D[Hot].first + Shift, D[Hot].second + Shift);
            }
        }
        Redraw(false);
        return;
    case WXK_TAB:
    case WXK_SHIFT:
    case WXK_ALT:
    case WXK_CONTROL: return;
    case WXK_CAPITAL: Mngr->Frame()->ToggleAltSensitivityMode(); return;
    default: break;
    }
    int Code = VrnDspKeyCodeFromWx(Key);
    // A key without a code, or a missing configuration, ends here; otherwise the interaction mode
    // is refreshed below even if no action is bound.
    if (Code < 0 || VrnDspGlblConfig == nullptr)
        return;
    int Action = VrnDspGlblConfig->GetBoundAction(Code, VRN_DSP_BIND_ANIMAN, Event.ShiftDown(), Event.ControlDown(),
                                                  Event.AltDown(), false, true);
    if (Action >= 0)
        Mngr->RunAction(Action);
    Mngr->Frame()->ShowInteractionMode(Event.ShiftDown(), Event.ControlDown(), Event.AltDown(), false,
                                       VRN_DSP_BIND_ANIMAN);
}
