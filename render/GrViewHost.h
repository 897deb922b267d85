/*****************************************************************************
* The views of the main window: the one renderer, the views laid out in the *
* OpenGL panel and the frame-rate counter of their redraws. The scene they  *
* draw comes from the scene source handed to SetSceneSource (none: only    *
* background and borders are drawn).                                         *
*****************************************************************************/
#ifndef GR_VIEW_HOST_H
#define GR_VIEW_HOST_H

#include <memory>
#include <vector>

#include <wx/window.h>

#include "GrFpsCounter.h"
#include "VrnDspSettingsRecords.h"

namespace gr {

class OglWindow;
class OglRendererBaseClass;
class ISceneSource;

class OglViewHost {
public:
    /* One view, a child of Parent. */
    explicit OglViewHost(wxWindow *Parent);
    ~OglViewHost();
    OglViewHost(const OglViewHost &) = delete;
    OglViewHost &operator=(const OglViewHost &) = delete;

    OglWindow *View(int i) const { return Views.at(static_cast<size_t>(i)); }
    int NumViews() const { return static_cast<int>(Views.size()); }
    void SetSceneSource(ISceneSource *Source);
    /* Selection and highlight colours (the record is not owned). */
    void SetConfig(const VrnDspConfigPropsStruct *Rec);
    /* Renders and swaps every shown view; returns the drawn polygon count. */
    int RedrawAll();
    int FramesPerSecond() const { return Fps.FramesPerSecond; }

private:
    std::unique_ptr<OglRendererBaseClass> Renderer;
    std::vector<OglWindow *> Views;    /* Owned by their parent window. */
    VrnDspFpsCounterStruct Fps;
};

}   /* namespace gr */

#endif /* GR_VIEW_HOST_H */
