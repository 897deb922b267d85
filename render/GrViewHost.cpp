/*
 * Creates one view that looks at the origin from (5, 5, 5) with z up, and passes the scene source,
 * settings and redraws on to the renderer and view.
 */
#include "GrViewHost.h"

#include "GrOglWindow.h"
#include "GrRenderer.h"

namespace gr {

OglViewHost::OglViewHost(wxWindow *Parent) : Renderer(std::make_unique<OglOneRendererClass>())
{
    auto *V = new OglWindow(Parent, wxDefaultPosition, wxDefaultSize);
    V -> SetRenderer(Renderer.get());
    V -> SetActive(true);
    float Offset[3] = { 5, 5, 5 }, At[3] = { 0, 0, 0 };
    V -> Camera -> SetLookAt(Offset, At, 0, 0, 1);
    Views.push_back(V);
}

OglViewHost::~OglViewHost() = default;

void OglViewHost::SetSceneSource(ISceneSource *Source)
{
    Renderer -> SetSceneSource(Source);
}

void OglViewHost::SetConfig(const VrnDspConfigPropsStruct *Rec)
{
    Renderer -> SetConfig(Rec);
}

int OglViewHost::RedrawAll()
{
    int Polygons = 0;
    // Only a view whose Render succeeds swaps; the tick runs once per call.
    for (OglWindow *V : Views)
        if (V -> Render(&Polygons))
            V -> SwapBuffers();
    VrnDspFpsCounterTick(Fps);
    return Polygons;
}

}   /* namespace gr */
