/* Redraw, refresh and the idle work of the main window.                   */
#include <chrono>
#include <thread>

#include "GrOglWindow.h"
#include "VrnDspAnimPlayback.h"
#include "VrnDspFrame.h"

void VrnDspFrameClass::RedrawAllWindows()
{
    if (!Live || Frozen)
        return;
    Clock.Step();
    int Polygons = 0;
    for (gr::OglWindow *View : OglWindows)
        if (RenderView(View, &Polygons))
            View -> SwapBuffers();
    if (MovieClosePending) {
        MovieClosePending = false;
        if (Playback != nullptr)
            Playback -> CloseMovie();
    }
    VrnDspFpsCounterTick(Fps);
    ShowRenderInfo(Polygons, Fps.FramesPerSecond);
}

int VrnDspFrameClass::UpdateMdlrFuncPanels()
{
    /* No modelling-function panel can be open yet: none to update.        */
    return 0;
}

void VrnDspFrameClass::RefreshAll()
{
    if (!Live || Frozen)
        return;
    SyncSceneTrees();
    UpdateMdlrFuncPanels();
    RedrawAllWindows();
}

void VrnDspFrameClass::RedrawWhilePlaying()
{
    if (Clock.IsRunning())
        RedrawAllWindows();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void VrnDspFrameClass::OnIdle(wxIdleEvent &Event)
{
    Event.Skip();
    if (Live)
        SyncSceneTrees();
    if (IdleFuncList.Items.empty())
        return;
    VrnDspIdleFuncArrayRun(IdleFuncList);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Event.RequestMore();
}
