/* Multisample anti-aliasing of the OpenGL 3.2 renderer: the frame is drawn */
/* into an sRGB framebuffer of its own and blitted to the window once.      */
#include <GL/glew.h>

#include <algorithm>
#include <string>

#include "GrOgl3Renderer.h"
#include "VrnDspBsLog.h"

namespace gr {

// Needs a current GL context, as the limit is read from it. Samples ends up between 0 and the
// driver's maximum: a request of 16 where the driver offers 8 is logged and becomes 8, and a
// negative one becomes 0. Only the framebuffer name is made here; its storage waits for the first
// Resize that needs it.
Ogl3AntiAliasing::Ogl3AntiAliasing(int SamplesIn) : Samples(SamplesIn < 0 ? 0 : SamplesIn)
{
    GLint Max = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &Max);
    if (Samples > Max) {
        std::string Msg = "Anti-aliasing with " + std::to_string(Samples) +
                          " samples is more than the driver offers; " + std::to_string(Max) + " are used.\n";
        TarvexLogPutStr(Msg.c_str(), 1);
        Samples = Max;
    }
    GLuint f = 0;
    glGenFramebuffers(1, &f);
    Framebuffer = f;
}

Ogl3AntiAliasing::~Ogl3AntiAliasing()
{
    GLuint Names[2] = {ColorBuffer, DepthStencilBuffer}, f = Framebuffer;
    // GL ignores the name 0 here, so buffers that were never made need no test.
    glDeleteRenderbuffers(2, Names);
    if (f != 0)
        glDeleteFramebuffers(1, &f);
}

/* Renderbuffers of w x h with the sample count; true when the framebuffer */
/* with them is complete.                                                   */
bool Ogl3AntiAliasing::Allocate(int w, int h)
{
    GLuint Names[2] = {ColorBuffer, DepthStencilBuffer};
    // The old storage goes before the new is requested, so the two sizes never have to fit in
    // memory together.
    glDeleteRenderbuffers(2, Names);
    glGenRenderbuffers(2, Names);
    ColorBuffer = Names[0];
    DepthStencilBuffer = Names[1];
    const GLenum Formats[2] = {GL_SRGB8_ALPHA8, GL_DEPTH24_STENCIL8};
    for (int i = 0; i < 2; i++) {
        glBindRenderbuffer(GL_RENDERBUFFER, Names[i]);
        // Both attachments take the same sample count, without which the framebuffer would not be
        // complete. A count of 0 gives plain single-sampled storage.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, Samples, Formats[i], w, h);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Framebuffer);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, ColorBuffer);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, DepthStencilBuffer);
    GLenum Status = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Storage the driver refuses leaves GL errors behind, which a later glGetError would blame on
    // other code. The limit of 8 ends the loop even if errors keep coming.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; i++) {
    }
    return Status == GL_FRAMEBUFFER_COMPLETE;
}

namespace {

/* Whether the window's own framebuffer stores sRGB (Mesa's windows do):   */
/* then a single-sampled frame needs no framebuffer of its own and no blit. */
bool WindowIsSrgb()
{
    // Encoding starts as linear, so a query that fails counts as a window without sRGB.
    GLint Bound = 0, Encoding = GL_LINEAR;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &Bound);
    // GL_BACK_LEFT names an attachment of the window's framebuffer only, so that one is bound for
    // the query and the caller's binding put back after it.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING,
                                          &Encoding);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(Bound));
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; i++) {
    }
    return Encoding == GL_SRGB;
}

} /* namespace */

void Ogl3AntiAliasing::Resize(int w, int h)
{
    /* A zero-sized view still gets a framebuffer; it draws nothing. */
    w = std::max(w, 1);
    h = std::max(h, 1);
    // The window is asked once, and only without samples: a multisampled frame has to be resolved
    // by a blit in any case.
    if (Samples == 0 && !Checked) {
        Direct = WindowIsSrgb();
        Checked = true;
    }
    // The storage only grows, each side by itself: 800 x 600 followed by 600 x 900 allocates 800 x
    // 900, and a later 400 x 300 allocates nothing. Width and Height keep the part in use.
    if (!Direct && (w > AllocatedWidth || h > AllocatedHeight)) {
        AllocatedWidth = std::max(w, AllocatedWidth);
        AllocatedHeight = std::max(h, AllocatedHeight);
        bool Complete = Allocate(AllocatedWidth, AllocatedHeight);
        if (!Complete && Samples > 0) {
            std::string Msg = "The framebuffer for anti-aliasing with " + std::to_string(Samples) +
                              " samples is not complete; the view is drawn without anti-aliasing.\n";
            TarvexLogPutStr(Msg.c_str(), 1);
            Samples = 0;
            Complete = Allocate(AllocatedWidth, AllocatedHeight);
        }
        if (!Complete) {
            TarvexLogPutStr("No sRGB framebuffer of the view's size can be made; the view is drawn into the "
                            "window directly.\n",
                            2);
            Direct = true;
        }
    }
    Width = w;
    Height = h;
    glEnable(GL_FRAMEBUFFER_SRGB);
    if (Direct)
        return;
    // Allocate leaves the window's framebuffer bound, so the binding for the frame has to come
    // after it.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Framebuffer);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, ColorBuffer);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, DepthStencilBuffer);
}

// Ends what Resize began: the frame must be complete by now, since later drawing goes to the
// window.
void Ogl3AntiAliasing::Finish()
{
    if (Direct) {
        glDisable(GL_FRAMEBUFFER_SRGB);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The blit also resolves the samples, which requires source and target rectangles of equal
    // size. Only colour is copied; depth and stencil stay behind.
    glBlitFramebuffer(0, 0, Width, Height, 0, 0, Width, Height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_FRAMEBUFFER_SRGB);
}

} /* namespace gr */
