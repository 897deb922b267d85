/*****************************************************************************
* Test and benchmark support: one view in a parent window with renderers   *
* of its own (fixed-function first; UseRenderer switches to the OpenGL 3.2  *
* one and back) and a frame-rate counter of its redraws. The                *
* scene comes from the source handed to SetSceneSource (none: background   *
* and border only). Needs a display; the view is owned by its parent.      *
*****************************************************************************/
#ifndef GR_VIEW_HOST_H
#define GR_VIEW_HOST_H

#include <memory>
#include <vector>

#include <wx/window.h>

#include "GrFpsCounter.h"
#include "GrOgl3Renderer.h"
#include "GrOglWindow.h"
#include "GrRenderer.h"
#include "VrnDspSettingsRecords.h"

namespace gr {

class OglViewHost {
public:
    explicit OglViewHost(wxWindow *Parent)
        : Renderers{std::make_unique<OglOneRendererClass>(), std::make_unique<OglThreeRendererClass>()},
          Renderer(Renderers[0].get())
    {
        auto *V = new OglWindow(Parent, wxDefaultPosition, wxDefaultSize);
        V->SetRenderer(Renderer);
        V->SetActive(true);
        float Offset[3] = {5, 5, 5}, At[3] = {0, 0, 0};
        V->Camera->SetLookAt(Offset, At, 0, 0, 1);
        Views.push_back(V);
    }
    OglViewHost(const OglViewHost &) = delete;
    OglViewHost &operator=(const OglViewHost &) = delete;

    OglWindow *View(int i) const { return Views.at(static_cast<size_t>(i)); }
    int NumViews() const { return static_cast<int>(Views.size()); }
    void SetSceneSource(ISceneSource *Source)
    {
        for (auto &R : Renderers)
            R->SetSceneSource(Source);
    }
    /* Selection and highlight colours (the record is not owned). */
    void SetConfig(const VrnDspConfigPropsStruct *Rec)
    {
        for (auto &R : Renderers)
            R->SetConfig(Rec);
    }
    /* The views draw with the renderer of an API version (1 or 3). */
    void UseRenderer(int Api)
    {
        Renderer = Renderers[Api == 3 ? 1 : 0].get();
        for (OglWindow *V : Views)
            V->SetRenderer(Renderer);
    }
    /* Renders and swaps every shown view; returns the drawn polygon count. */
    int RedrawAll()
    {
        int Polygons = 0;
        for (OglWindow *V : Views)
            if (V->Render(&Polygons))
                V->SwapBuffers();
        VrnDspFpsCounterTick(Fps);
        return Polygons;
    }
    int FramesPerSecond() const { return Fps.FramesPerSecond; }

private:
    std::unique_ptr<OglRendererBaseClass> Renderers[2];
    OglRendererBaseClass *Renderer;
    std::vector<OglWindow *> Views; /* Owned by their parent window. */
    VrnDspFpsCounterStruct Fps;
};

} /* namespace gr */

#endif /* GR_VIEW_HOST_H */
