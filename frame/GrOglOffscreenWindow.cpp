/* Offscreen rendering contexts: EGL on the surfaceless platform. */
#include "GrOglOffscreenWindow.h"

#include <cstdio>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glx.h>

namespace gr {

namespace {

// Sets up an OpenGL context on EGL's surfaceless platform and makes it current or releases it on
// the calling thread. The constructor gets an initialised display, creates a context on it and
// stores both handles only when both steps succeed, so a null Context marks a failed set-up, which
// the other methods test for. The context is made current without any surface, so drawing has to
// go to a framebuffer object.
EGLDisplay SurfacelessDisplay()
{
    auto GetPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (GetPlatformDisplay == nullptr)
        return EGL_NO_DISPLAY;
    EGLDisplay Dpy = GetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint Major = 0, Minor = 0;
    if (Dpy == EGL_NO_DISPLAY || !eglInitialize(Dpy, &Major, &Minor))
        return EGL_NO_DISPLAY;
    return Dpy;
}

EGLContext CompatibilityContext(EGLDisplay Dpy)
{
    // EGL creates contexts for the API bound on this thread, and the initial binding is OpenGL ES,
    // so desktop OpenGL must be bound before eglCreateContext.
    if (!eglBindAPI(EGL_OPENGL_API))
        return EGL_NO_CONTEXT;
    // The colour, depth and stencil sizes are minimums, so a configuration with more bits may be
    // returned.
    const EGLint ConfigAttribs[] = {EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_DEPTH_SIZE,
                                    24,
                                    EGL_STENCIL_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig Config = nullptr;
    EGLint Count = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count decides whether Config was
    // filled in.
    bool HaveConfig = eglChooseConfig(Dpy, ConfigAttribs, &Config, 1, &Count) && Count > 0;
    const EGLint Versioned[] = {EGL_CONTEXT_MAJOR_VERSION,
                                4,
                                EGL_CONTEXT_MINOR_VERSION,
                                1,
                                EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                EGL_NONE};
    /* Surfaceless contexts need no config where the driver allows it.    */
    EGLConfig Use = HaveConfig ? Config : EGL_NO_CONFIG_KHR;
    EGLContext Ctx = eglCreateContext(Dpy, Use, EGL_NO_CONTEXT, Versioned);
    // A driver that refuses the 4.1 request gets a second try without attributes, which leaves
    // version and profile to it.
    if (Ctx == EGL_NO_CONTEXT)
        Ctx = eglCreateContext(Dpy, Use, EGL_NO_CONTEXT, nullptr);
    return Ctx;
}

} /* namespace */

OglOffscreenWindow::OglOffscreenWindow()
{
    EGLDisplay Dpy = SurfacelessDisplay();
    EGLContext Ctx = Dpy != EGL_NO_DISPLAY ? CompatibilityContext(Dpy) : EGL_NO_CONTEXT;
    if (Ctx == EGL_NO_CONTEXT) {
        std::fputs("Failed to create Open GL context.\n", stderr);
        return;
    }
    Display = Dpy;
    Context = Ctx;
    if (!MakeCurrent())
        std::fputs("Failed to set Open GL context.\n", stderr);
}

OglOffscreenWindow::~OglOffscreenWindow()
{
    if (Context == nullptr)
        return;
    // EGL puts off destroying a context that is still current, so it is released from this thread
    // first.
    ReleaseCurrent();
    eglDestroyContext(static_cast<EGLDisplay>(Display), static_cast<EGLContext>(Context));
}

void OglOffscreenWindow::ReleaseAnyCurrent()
{
    EGLContext Current = eglGetCurrentContext();
    if (Current != EGL_NO_CONTEXT)
        eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

bool OglOffscreenWindow::MakeCurrent()
{
    if (Context == nullptr)
        return false;
    /* One thread holds contexts of one window-system API at a time.       */
    if (glXGetCurrentContext() != nullptr)
        glXMakeCurrent(glXGetCurrentDisplay(), None, nullptr);
    // The bound API is per-thread state, so it is bound again here in case the calling thread is
    // not the one that made the context.
    return eglBindAPI(EGL_OPENGL_API) && eglMakeCurrent(static_cast<EGLDisplay>(Display), EGL_NO_SURFACE,
                                                        EGL_NO_SURFACE, static_cast<EGLContext>(Context));
}

void OglOffscreenWindow::ReleaseCurrent()
{
    // A different context that is current on this thread is left alone.
    if (Context != nullptr && eglGetCurrentContext() == static_cast<EGLContext>(Context))
        eglMakeCurrent(static_cast<EGLDisplay>(Display), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

} /* namespace gr */
