/*
 * Counts redraw ticks and refreshes the frame rate when a window closes, so FramesPerSecond holds
 * its last value in between.
 */
#include "GrFpsCounter.h"

#include <chrono>

int64_t VrnDspSteadyClockMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

VrnDspFpsCounterStruct::VrnDspFpsCounterStruct(VrnDspClockFuncType ClockIn)
    : Clock(ClockIn != nullptr ? ClockIn : VrnDspSteadyClockMicros), StartMicros(Clock()), Frames(0),
      FramesPerSecond(0), Restart(true)
{
}

void VrnDspFpsCounterTick(VrnDspFpsCounterStruct &C)
{
    int64_t Now = C.Clock();
    // The first tick only opens the window and is not counted as a frame.
    if (C.Restart) {
        C.StartMicros = Now;
        C.Restart = false;
        C.Frames = 0;
        return;
    }
    int64_t t = (Now - C.StartMicros) / 1000;
    C.Frames++;
    if (t < 126)
        return;
    // 8 frames in 130 ms give 61.5, shown as 62.
    C.FramesPerSecond = static_cast<int>(C.Frames / (t / 1000.0) + 0.5);
    /* The stopwatch restarts already showing the overshoot. */
    C.StartMicros = Now - (((t - 126) % 125) + 1) * 1000;
    C.Frames = 0;
}
