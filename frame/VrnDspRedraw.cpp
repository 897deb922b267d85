/* Redraw, refresh and the idle work of the main window.                   */
#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "GrOglWindow.h"
#include "VrnDspAnimMngr.h"
#include "VrnDspAnimPlayback.h"
#include "VrnDspFrame.h"

// The clock is stepped once before the loop, so all views of one pass show the same time. Buffers
// are swapped only for views that RenderView reports as drawn.
void VrnDspFrameClass::RedrawAllWindows()
{
    if (!Live || Frozen)
        return;
    Clock.Step();
    int Polygons = 0;
    for (gr::OglWindow *View : OglWindows)
        if (RenderView(View, &Polygons))
            View->SwapBuffers();
    // A pending movie is closed only after the views are drawn, so the last frame is complete by
    // then.
    if (MovieClosePending) {
        MovieClosePending = false;
        if (Playback != nullptr)
            Playback->CloseMovie();
    }
    /* The manager's current-time line follows playback.                  */
    if (AnimMngrWin != nullptr)
        AnimMngrWin->GraphView()->Redraw(false);
    VrnDspFpsCounterTick(Fps);
    ShowRenderInfo(Polygons, Fps.FramesPerSecond);
}

void VrnDspFrameClass::SetFrozen(bool F)
{
    Frozen = F;
    if (Frozen)
        return;
    // The list is emptied as it is taken. A view may have gone while frozen, so each one is looked
    // up among the current windows before it is used.
    for (gr::OglWindow *View : std::exchange(ExposedWhileFrozen, {}))
        if (std::find(OglWindows.begin(), OglWindows.end(), View) != OglWindows.end())
            View->Refresh(false);
}

void VrnDspFrameClass::RefreshAll()
{
    if (!Live || Frozen)
        return;
    SyncSceneTrees();
    UpdateMdlrFuncPanels();
    RedrawAllWindows();
}

bool VrnDspFrameClass::RedrawWhilePlaying()
{
    if (!Clock.IsRunning())
        return false;
    RedrawAllWindows();
    return true;
}

void VrnDspFrameClass::OnIdle(wxIdleEvent &Event)
{
    Event.Skip();
    if (Live)
        SyncSceneTrees();
    if (IdleFuncList.Items.empty())
        return;
    VrnDspIdleFuncArrayRun(IdleFuncList);
    // While idle functions remain, more idle events are requested; the short sleep keeps that loop
    // from taking a whole processor.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Event.RequestMore();
}
