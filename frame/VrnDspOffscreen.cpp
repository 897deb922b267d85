/* The offscreen rendering contexts the main window keeps for plug-ins.    */
#include <algorithm>

#include "GrOglOffscreenWindow.h"
#include "VrnDspFrame.h"

gr::OglOffscreenWindow *VrnDspFrameClass::CreateOffscreenWindow()
{
    auto *Window = new gr::OglOffscreenWindow();
    if (!Window->IsOk()) {
        /* A plug-in gets no handle it cannot render with.                  */
        delete Window;
        TarvexLogErrPrintf("No offscreen OpenGL context could be created.\n");
        return nullptr;
    }
    std::lock_guard<std::mutex> Lock(OffscreenLock);
    OffscreenWindows.push_back(Window);
    return Window;
}

bool VrnDspFrameClass::DestroyOffscreenWindow(gr::OglOffscreenWindow *Window)
{
    {
        std::lock_guard<std::mutex> Lock(OffscreenLock);
        auto It = std::find(OffscreenWindows.begin(), OffscreenWindows.end(), Window);
        if (It == OffscreenWindows.end())
            return false;
        OffscreenWindows.erase(It);
    }
    delete Window;
    return true;
}
