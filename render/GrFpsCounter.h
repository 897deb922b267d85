/*****************************************************************************
* The frame-rate counter of the redraw loop. A measurement window closes at *
* the first tick 126 ms or more after it opened; frames per second is then  *
* frames / seconds rounded, and the overshoot carries into the next window. *
* The clock is a function returning microseconds so the counter can run on  *
* any time base; the default is the steady clock.                           *
*****************************************************************************/
#ifndef GR_FPS_COUNTER_H
#define GR_FPS_COUNTER_H

#include <cstdint>

typedef int64_t (*VrnDspClockFuncType)();

struct VrnDspFpsCounterStruct {
    VrnDspClockFuncType Clock;
    int64_t StartMicros; /* Stopwatch origin. */
    int Frames;
    int FramesPerSecond;
    bool Restart;
    explicit VrnDspFpsCounterStruct(VrnDspClockFuncType Clock = nullptr);
};

int64_t VrnDspSteadyClockMicros();
void VrnDspFpsCounterTick(VrnDspFpsCounterStruct &Counter);

#endif /* GR_FPS_COUNTER_H */
