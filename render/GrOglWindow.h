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

#include <GL/glew.h>   /* Before the toolkit pulls in gl.h. */
#include <wx/glcanvas.h>
#include <wx/thread.h>

#include "GrMatrix.h"
#include "GrRenderer.h"
#include "VrnDspOglProps.h"

namespace gr {

class OglCamera {
public:
    float LookAt[3] = { 0, 0, 0 };
    float Offset[3] = { 1, 1, 1 };
    float Up[3] = { 0, 0, 1 };

    OglCamera();
    void SetLookAt(const float OffsetIn[3], const float LookAtIn[3], float UpX, float UpY, float UpZ);
    void GetViewDirection(float Out[3]) const;
    float GetEyeDistance() const;
    float GetScreenScale() const;
    void GetRightVector(float Out[3]) const;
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
    /* the caller swaps.                                                    */
    bool Render(int *PolygonCount);
    Matrix4f ComputeViewMatrix() const;
    Matrix4f ComputeProjectionMatrix() const;
    void GetViewMat(VrnMatType Out) const;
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

    bool RenderLocked(int *PolygonCount);
};

}   /* namespace gr */

#endif /* GR_OGL_WINDOW_H */
