/*****************************************************************************
* gr::OglOffscreenWindow: an OpenGL context of its own for plug-ins that     *
* render for themselves into framebuffer objects and read the pixels back.   *
* A hidden toolkit canvas gets no drawable on GTK, so the context is an EGL  *
* surfaceless one (compatibility profile, 4.1 or the highest the driver     *
* gives), shared with nothing: objects made in it are seen nowhere else.    *
* It needs no X display. One thread at a time may make it current.          *
*****************************************************************************/
#ifndef GR_OGL_OFFSCREEN_WINDOW_H
#define GR_OGL_OFFSCREEN_WINDOW_H

namespace gr {

class OglOffscreenWindow {
public:
    /* Makes the context and makes it current; IsOk tells whether it is.  */
    /* Failures go to standard error as "Failed to create Open GL          */
    /* context." or "Failed to set Open GL context.".                       */
    OglOffscreenWindow();
    ~OglOffscreenWindow();
    OglOffscreenWindow(const OglOffscreenWindow &) = delete;
    OglOffscreenWindow &operator=(const OglOffscreenWindow &) = delete;

    bool IsOk() const { return Context != nullptr; }
    /* Makes this context current on the calling thread.                  */
    bool MakeCurrent();
    /* Releases it from the calling thread when it is current there.      */
    void ReleaseCurrent();
    /* Releases whatever offscreen context the calling thread holds, so a  */
    /* view's (GLX) context can be made current: a thread may hold         */
    /* contexts of only one window-system API at a time.                    */
    static void ReleaseAnyCurrent();

private:
    void *Display = nullptr; /* EGLDisplay */
    void *Context = nullptr; /* EGLContext */
};

} /* namespace gr */

#endif /* GR_OGL_OFFSCREEN_WINDOW_H */
