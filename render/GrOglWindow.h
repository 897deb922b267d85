/*****************************************************************************
* gr::OglCamera and gr::OglWindow, one 3D view. Every view draws with the   *
* one shared OpenGL context (gr::OglSharedContext, a compatibility context   *
* made without a profile request) and with the renderer its owner sets.    *
* Render needs the view shown (GTK gives no drawable before that); it       *
* returns false, drawing nothing, when no context can be made current.     *
* It holds the render mutex (the main window's) for the render and for the  *
* pending image save and movie frame, which it serves image first.          *
*****************************************************************************/
#ifndef GR_OGL_WINDOW_H
#define GR_OGL_WINDOW_H

#include <string>
#include <vector>

#include <GL/glew.h> /* Before the toolkit pulls in gl.h. */
#include <wx/cursor.h>
#include <wx/glcanvas.h>
#include <wx/thread.h>

#include "GrGenericEvent.h"
#include "GrMatrix.h"
#include "GrRenderer.h"
#include "GrViewServices.h"
#include "VrnDspOglProps.h"
#include "VrnDspPick.h"

namespace gr {

class OglCamera {
public:
    float LookAt[3] = {0, 0, 0};
    float Offset[3] = {1, 1, 1};
    float Up[3] = {0, 0, 1};

    OglCamera();
    void SetLookAt(const float OffsetIn[3], const float LookAtIn[3], float UpX, float UpY, float UpZ);
    void GetViewDirection(float Out[3]) const;
    float GetEyeDistance() const;
    float GetScreenScale() const;
    void GetRightVector(float Out[3]) const;

    /* Offset and up turn about the axis (nothing for a zero axis); the    */
    /* look-at point stays, so the eye orbits it.                           */
    void Rotate(float x, float y, float z, float Angle);
    /* About a x right + b x up - c x view direction.                       */
    void RotateInScreen(float a, float b, float c, float Angle);
    /* The offset turns by -Yaw about up, then offset and up by Pitch      */
    /* about offset x up.                                                   */
    void YawPitch(float Yaw, float Pitch);
    /* The eye distance times f (f > 0), but no nearer than                */
    /* MIN_EYE_DISTANCE: at no distance a view shows nothing, and no zoom  */
    /* brings it back from there.                                           */
    void ScaleEyeDistance(double f);
    static constexpr double MIN_EYE_DISTANCE = 1e-5;
    /* Look-at += eye distance x (a right + b up + c offset / |offset|).    */
    void Pan(float a, float b, float c);
    /* Look-at += a right + b up - c view direction.                        */
    void MoveLookAt(float a, float b, float c);
};

class OglWindow;

/* Where a view's pending movie frame goes after its next render.         */
class IMovieRecorder {
public:
    virtual ~IMovieRecorder() = default;
    /* Appends the view's back buffer as one frame; false on failure.      */
    virtual bool WriteMovieFrame(OglWindow &View) = 0;
};

/* The shared context, made on the first call with a shown canvas.         */
wxGLContext *OglSharedContext(wxGLCanvas *Canvas);

class OglWindow : public wxGLCanvas {
public:
    OglWindow(wxWindow *Parent, const wxPoint &Pos, const wxSize &Size);
    ~OglWindow() override;

    /* Draws the view into its back buffer, then serves a pending image    */
    /* save and movie frame (each cleared, also when nothing was drawn);    */
    /* the caller swaps. The polygons drawn are added to PolygonCount.      */
    bool Render(int *PolygonCount);
    /* The polygons the last Render drew.                                   */
    int LastPolygonCount() const { return LastPolygons; }
    Matrix4f ComputeViewMatrix() const;
    Matrix4f ComputeProjectionMatrix() const;
    void GetViewMat(VrnMatType Out) const;
    /* The camera from a kernel view matrix (row vectors, p x M): the      */
    /* matrix's uniform scale s is removed, its columns give the view's     */
    /* right, up and backward axes, the point it takes to the origin        */
    /* becomes the look-at point and 1 / s the eye distance (a perspective  */
    /* view stands back to show the look-at plane as an orthographic view    */
    /* of 45 degrees would). False (the                                       */
    /* camera unchanged) for a matrix without a finite, non-zero scale.     */
    bool SetViewFromMatrix(const VrnMatType M);
    /* Takes Props whole, animation curves included, or with ValuesOnly    */
    /* only their current values as the static values of the view's own    */
    /* properties (whose curves stay); then asks for a repaint.             */
    void SetWindowProps(const VrnDspOglWinPropsStruct &Props, bool ValuesOnly);
    void SetActive(bool On) { ActiveFlag = On; }
    void SetDragging(bool On) { DraggingFlag = On; }
    void SetRenderer(IRenderer *R) { Renderer = R; }
    /* The back buffer as RGB bytes, bottom row first; the width is the    */
    /* client width rounded down to a multiple of 4. Empty (sizes 0) when   */
    /* no context can be made current.                                      */
    std::vector<unsigned char> ReadPixels(int *Width, int *Height);
    /* The view's picture in the format the name's extension selects;      */
    /* failures are reported by the toolkit (false).                        */
    bool SaveImage(const char *FileName);
    /* The mutex every render holds (NULL: none).                           */
    static void SetRenderMutex(wxMutex *Mutex);
    /* Run before the view makes the shared context current (NULL: none); */
    /* it releases contexts of other window-system APIs.                   */
    static void SetBeforeMakeCurrent(void (*Hook)());
    /* The shared context current on this view.                            */
    bool MakeCurrent();
    /* Attribute list of the views: accumulation bits when the display has them. */
    static const int *InitAttribList();

    /* ---- Navigation: the camera moves by the last two pointer positions */
    /* (rotation and drag zoom do nothing when they are equal). ----        */
    /* Types: 0-2 about the screen's X, Y, Z by horizontal motion, 3 XY,   */
    /* 4 XZ, 5 YZ, 6 about the picked point, 7 turntable about it.          */
    void RotateByMouse(int Type);
    void PanByMouse();
    void ZoomByMouse();
    /* Rotation / Delta whole notches, each 10% of the eye distance at     */
    /* wheel sensitivity 1 (nearer for positive rotations); many notches at */
    /* once come nearer by at most MIN_WHEEL_FACTOR.                        */
    void ZoomByWheel(int Rotation, int Delta);
    static constexpr double MIN_WHEEL_FACTOR = 0.1;
    /* The effective factors: the alternative mode scales both.            */
    double GetMouseSensitivity() const;
    double GetWheelSensitivity() const;
    /* Runs an action here: navigation, picking, the context menu, focus;  */
    /* any other goes to the main window.                                   */
    void DoAction(int ActionId);
    /* 0 the arrow; 1 Control held; 2-4 controller drags; 5 rotation; 6     */
    /* translation; 7 scaling; 8 a stroke gesture. 1 to 8 are the main      */
    /* window's mode cursor images (the arrow while it has none).           */
    void SetCursorType(int Number);
    void CreateContextMenu();

    /* ---- Picking and the pointer. ---- */
    /* Picks at the request's client pixel through the main window; the    */
    /* record becomes the last pick and goes to Out (may be NULL).          */
    void Pick(VrnDspSelectionRecordStruct *Out, const OglPickRequestStruct &Request, bool *Consumed);
    /* Moves the hover highlight (Highlight false: clears it).             */
    void HighlightObjectAt(bool Highlight, VrnDspDbObjectClass *Node, int Level);
    /* A world point to client pixels (y down) or normalised coordinates;  */
    /* Out[2] the depth. ScreenToWorld is its inverse: client pixels and   */
    /* depth to the world point.                                            */
    bool WorldToScreen(const double Pt[3], double Out[3], bool Normalised) const;
    bool ScreenToWorld(const double Scrn[3], double Out[3]) const;
    /* The view's side of an interactive transformation drag.               */
    void BeginTransformDrag(int ButtonCode, VrnDspDbObjectClass *Node, int Modifiers);
    void TransformByMouse(int ButtonCode);

    void OnKeyDown(wxKeyEvent &Event);
    void OnChar(wxKeyEvent &Event);
    void OnKeyUp(wxKeyEvent &Event);
    void OnSize(wxSizeEvent &Event);
    void OnMouseWheel(wxMouseEvent &Event);
    void OnMouse(wxMouseEvent &Event);
    void OnWindowOptions(wxCommandEvent &Event);
    void OnIdle(wxIdleEvent &Event);
    void OnGenericEvent(wxTarvexGenericEventClass &Event);

    /* Pointer history in client pixels: the older and the last position.  */
    int OldX = 0, OldY = 0, LastX = 0, LastY = 0;
    bool ButtonHeld = false, PointerInside = true;
    int HeldButtons = 0; /* Down codes of the buttons pressed over the view. */
    VrnDspSelectionRecordStruct LastPick;
    /* Held while Tab is down over a view: the fourth binding modifier.    */
    static bool TabModifier;

    wxGLContext *Context = nullptr;
    OglCamera *Camera;
    int ClientHeight = 1, ClientWidth = 1;
    bool ActiveFlag = false, DraggingFlag = false;
    /* Mouse navigation factors: drag, wheel and the fine (alternative)    */
    /* one; the main window sets only positive values.                     */
    double MouseSensitivity = 1.0, MouseWheelSensitivity = 1.0, MouseAltSensitivity = 0.1;
    VrnDspOglWinPropsStruct WinProps;
    /* Requests served by the next render: an image file name ("" none)   */
    /* and a movie recorder (not owned).                                    */
    std::string PendingImage;
    IMovieRecorder *PendingMovie = nullptr;

private:
    IRenderer *Renderer = nullptr;
    int LastPolygons = 0;
    /* The cursors 0 to 8, each made on first use, and the one shown.      */
    static constexpr int NUM_CURSORS = 9;
    wxCursor Cursors[NUM_CURSORS];
    int CursorNumber = -1;

    bool RenderLocked(int *PolygonCount);
    /* The modifier bits of a key or pointer event: 1 Alt, 2 Control,      */
    /* 4 Shift, 8 Tab.                                                      */
    static int ModifierBits(bool Alt, bool Control, bool Shift);
    /* The prefix the key-down and character handlers share; true when the */
    /* key was one of the modifiers it handles.                             */
    bool HandleModifierKey(int KeyCode);
    void RunPointerAction(int Action, bool Moved, int Code, bool Shift, bool Control, bool Alt);
    /* Drags a node's name out of the view as text, for the drop targets */
    /* that take object names; the status bar follows the drag.            */
    void DragNodeName(const std::string &Name);
    wxDECLARE_EVENT_TABLE();
};

} /* namespace gr */

class VrnDBClass;
/* One step of an interactive transformation: the status text of the      */
/* running transformation (ButtonCode not 0), then every node selected for */
/* transformation and the controller move by it about the controller's    */
/* origin, else the selection's centre.                                     */
void VrnDspApplyTransformToSelection(VrnDBClass *DB, int Kind, int NumAxes, double v[3], double Amount, int ButtonCode);

#endif /* GR_OGL_WINDOW_H */
