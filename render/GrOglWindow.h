/*****************************************************************************
* gr::OglCamera and gr::OglWindow, one 3D view. Every view draws with the   *
* one shared OpenGL context (gr::OglSharedContext, a compatibility context   *
* made without a profile request) and with the renderer its owner sets.    *
* Render needs the view shown (GTK gives no drawable before that); it       *
* returns false, drawing nothing, when no context can be made current.     *
*****************************************************************************/
#ifndef GR_OGL_WINDOW_H
#define GR_OGL_WINDOW_H

#include <vector>

#include <GL/glew.h>   /* Before the toolkit pulls in gl.h. */
#include <wx/glcanvas.h>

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

/* The shared context, made on the first call with a shown canvas.         */
wxGLContext *OglSharedContext(wxGLCanvas *Canvas);

class OglWindow : public wxGLCanvas {
public:
    OglWindow(wxWindow *Parent, const wxPoint &Pos, const wxSize &Size);
    ~OglWindow() override;

    /* Draws the view into its back buffer; the caller swaps. */
    bool Render(int *PolygonCount);
    Matrix4f ComputeViewMatrix() const;
    Matrix4f ComputeProjectionMatrix() const;
    void GetViewMat(VrnMatType Out) const;
    void SetActive(bool On) { ActiveFlag = On; }
    void SetDragging(bool On) { DraggingFlag = On; }
    void SetRenderer(IRenderer *R) { Renderer = R; }
    /* The back buffer as RGB bytes, bottom row first. */
    std::vector<unsigned char> ReadPixels(int *Width, int *Height);
    /* Attribute list of the views: accumulation bits when the display has them. */
    static const int *InitAttribList();

    wxGLContext *Context = nullptr;
    OglCamera *Camera;
    int ClientHeight = 1, ClientWidth = 1;
    bool ActiveFlag = false, DraggingFlag = false;
    VrnDspOglWinPropsStruct WinProps;

private:
    IRenderer *Renderer = nullptr;
};

}   /* namespace gr */

#endif /* GR_OGL_WINDOW_H */
