/* The animation clock: one playback step per redraw of all views.         */
#include "VrnDspAnimClock.h"

#include <algorithm>

#include "VrnDB.h"
#include "VrnDspAnimationHost.h"
#include "VrnDspAnimPlayback.h"

VrnDspAnimClockStruct::VrnDspAnimClockStruct(VrnDspAnimationHostClass *Owner)
    : Owner(Owner), Built(std::chrono::steady_clock::now())
{
    Stopwatch = [this]() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - Built).count(); };
}

namespace {

/* Moves the time one step on; true when playback ends with it.            */
bool Advance(VrnDspAnimPlaybackStruct &R, double dt)
{
    double m = R.Fast ? 10.0 : 1.0, Sign = R.Backwards ? -1.0 : 1.0;
    double Base = m * R.TimeStep;
    R.CurrentTime += Sign * (R.RealTime ? std::max(Base, dt) : Base);
    bool End = false;
    if (R.CurrentTime > R.EndTime) {
        R.CurrentTime = R.EndTime;
        if (R.TwoWays)
            R.Backwards = true;
        else if (R.Repeat)
            R.CurrentTime = R.StartTime;
        else if (R.RunsLeft-- > 1)
            R.CurrentTime = R.StartTime;
        else
            End = true;
    }
    if (R.CurrentTime < R.StartTime) {
        R.CurrentTime = R.StartTime;
        if (R.TwoWays && R.Repeat)
            R.Backwards = false;
        else if (R.TwoWays) {
            if (R.RunsLeft-- > 1)
                R.Backwards = false;
            else
                End = true;
        } else if (R.Repeat)
            R.CurrentTime = R.EndTime;
        else if (R.RunsLeft-- > 1)
            R.CurrentTime = R.EndTime;
        else
            End = true;
    }
    return End || R.SingleStep;
}

} // namespace

void VrnDspAnimClockStruct::Step()
{
    double Now = Stopwatch();
    double dt = std::min(Now - LastElapsed, 1.0);
    LastElapsed = Now;
    VrnDspAnimPlaybackStruct *R = Owner->AnimPlayback();
    if (Running != 1 || R == nullptr)
        return;
    if (!R->GeometryBaseName.empty())
        VrnDspAnimSaveGeometryFrame(*R, *Owner->SceneDB());
    /* A range or step that could never be played through ends playback.  */
    bool Usable = R->StartTime < R->EndTime && R->TimeStep > 0.0;
    bool End = R->Stopped || !Usable || Advance(*R, dt);
    std::string Image;
    if (!R->ImageBaseName.empty())
        Image = VrnDspAnimNumberedFileName(R->ImageBaseName, R->FileIndex++);
    Owner->SetupMovieCapture(Image.c_str(), R->MovieOpen() ? &R->Movie : nullptr, R->CurrentTime);
    if (Panel != nullptr)
        Panel->UpdateFromState();
    /* A panel closed during its refresh took the record with it.          */
    if (!End || Owner->AnimPlayback() != R)
        return;
    R->Stopped = true;
    Running = 0;
    if (Panel != nullptr)
        Panel->UpdateFromState();
    Owner->SetAnimationRunning(false);
    Owner->EnableAfterPlayback();
    /* The movie takes this step's frame with the view's next render.     */
    if (R->MovieOpen())
        Owner->CloseMovieAfterRender();
}
