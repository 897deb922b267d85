/*****************************************************************************
* The animation clock of the main window. Playback is driven by redraws:    *
* while the clock runs, every redraw of all views first calls Step, which    *
* advances the playback record's time by one step, poses the scene, hands    *
* the focused view the frame to record and ends playback when the play      *
* modes say so. Time is measured in double-precision seconds on a monotonic  *
* stopwatch; a stall counts as one second at most. GUI thread only.         *
*****************************************************************************/
#ifndef VRN_DSP_ANIM_CLOCK_H
#define VRN_DSP_ANIM_CLOCK_H

#include <chrono>
#include <functional>

class VrnDspAnimationHostClass;

/* What the clock refreshes on every step: the animation control panel.    */
class VrnDspAnimClockPanelClass {
public:
    virtual ~VrnDspAnimClockPanelClass() = default;
    virtual void UpdateFromState() = 0;
};

struct VrnDspAnimClockStruct {
    /* Seconds since the clock was built (tests put their own in).        */
    std::function<double()> Stopwatch;
    VrnDspAnimClockPanelClass *Panel = nullptr; /* Not owned. */
    int Running = 0;
    double LastElapsed = 0.0;
    bool CloseRequested = false;

    explicit VrnDspAnimClockStruct(VrnDspAnimationHostClass *Owner);
    void SetPanel(VrnDspAnimClockPanelClass *P) { Panel = P; }
    void Start() { Running = 1; }
    void Stop() { Running = 0; }
    bool IsRunning() const { return Running == 1; }
    /* One step of the owner's playback record; only measures while the    */
    /* clock does not run or there is no record.                            */
    void Step();

private:
    VrnDspAnimationHostClass *Owner;
    std::chrono::steady_clock::time_point Built;
};

#endif /* VRN_DSP_ANIM_CLOCK_H */
