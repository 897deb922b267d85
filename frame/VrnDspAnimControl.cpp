/* The main window's operations on its animation playback: the times, the */
/* play controls, pausing and ending, and starting from an object.        */
#include <cmath>
#include <cstdio>

#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspAnimPlayback.h"
#include "VrnDspBsLog.h"
#include "VrnDspFrame.h"
#include "VrnDspPanelAnimation.h"
#include "VrnDspPanelOpenGlObj.h"
#include "VrnDspPanelPreciseTransform.h"
#include "vorn/attribut.h"
#include "vorn/gm_anim.h"

namespace {

// Keeps the playback record and drives the clock that plays it. EnsureAnimPlayback creates the
// record on demand, and the time and play methods do nothing until it exists. Setting up from an
// object fills in times and flags and starts the clock; the play, rewind and slider methods change
// the record and may start the clock again; EndAnimation stops the clock and discards the record.
// Start, end and step values from attributes, objects or callers must pass PlayableTimes before
// they are stored.
const int AttrIdPlaySettings = 284;

/* A range that can be played through: finite, start below end, a step    */
/* above 0; anything else would divide by zero or never end.              */
bool PlayableTimes(double Start, double End, double Step)
{
    // The finite tests come on top of the comparisons because an infinite end or step would pass
    // those.
    return std::isfinite(Start) && std::isfinite(End) && std::isfinite(Step) && Start < End && Step > 0.0;
}

/* The ten stored settings of attribute 284 into Rec; false (Rec as it    */
/* was) unless all ten read and the times are playable.                    */
bool ReadPlaySettings(const char *Text, VrnDspAnimPlaybackStruct &Rec)
{
    // Values are read into locals first, so a short or refused text leaves the caller's defaults
    // in Rec untouched.
    double t0, t1, dt;
    int f[7];
    if (Text == nullptr || std::sscanf(Text, "%lf, %lf, %lf, %d, %d, %d, %d, %d, %d, %d", &t0, &t1, &dt, &f[0], &f[1],
                                       &f[2], &f[3], &f[4], &f[5], &f[6]) != 10)
        return false;
    if (!PlayableTimes(t0, t1, dt)) {
        TarvexLogErrPrintf("Animation settings \"%s\" refused: the start must lie below the end and the step "
                           "be positive.\n",
                           Text);
        return false;
    }
    Rec.StartTime = Rec.CurrentTime = t0;
    Rec.EndTime = t1;
    Rec.TimeStep = dt;
    // For example, "0, 1, 0.01, 0, 1, 0, 0, 0, 1, 3" plays 0 to 1 in steps of 0.01 with RealTime
    // and Repeat on, the other flags off and RunsLeft at 3.
    Rec.SingleStep = f[0] != 0, Rec.RealTime = f[1] != 0, Rec.Backwards = f[2] != 0, Rec.Fast = f[3] != 0;
    Rec.TwoWays = f[4] != 0, Rec.Repeat = f[5] != 0;
    Rec.RunsLeft = f[6];
    return true;
}

} // namespace

VrnDspAnimPlaybackStruct *VrnDspFrameClass::EnsureAnimPlayback(VrnDspAnimClockPanelClass *Panel)
{
    if (Playback == nullptr)
        Playback.reset(VrnDspAnimTimesInit(new VrnDspAnimPlaybackStruct()));
    // A null Panel keeps the clock's present panel, so callers that only need the record can pass
    // nullptr.
    if (Panel != nullptr)
        Clock.SetPanel(Panel);
    return Playback.get();
}

bool VrnDspFrameClass::SetAnimTimes(double Start, double End, double Step)
{
    if (Playback == nullptr)
        return false;
    if (!PlayableTimes(Start, End, Step)) {
        TarvexLogErrPrintf("Animation times %g to %g with step %g refused: the start must lie below the end "
                           "and the step be positive.\n",
                           Start, End, Step);
        return false;
    }
    VrnDspAnimPlaybackStruct &R = *Playback;
    if (Start != R.StartTime || End != R.EndTime) {
        R.StartTime = Start;
        R.EndTime = End;
        // The current time is pulled into the new range: at 0.8, a change from 0..1 to 0..0.5
        // moves it to 0.5.
        if (R.CurrentTime < Start)
            R.CurrentTime = Start;
        if (R.CurrentTime > End)
            R.CurrentTime = End;
    }
    if (Step != R.TimeStep)
        R.TimeStep = Step;
    return true;
}

void VrnDspFrameClass::SetAnimationTime(bool FromSlider, double Fraction)
{
    if (Playback == nullptr || !std::isfinite(Fraction))
        return;
    RebuildKeyFramesWhileEditing();
    VrnDspAnimPlaybackStruct &R = *Playback;
    // Fraction is a share of the range and is not clamped: 0.25 of 2..6 gives 3.
    R.CurrentTime = R.StartTime + Fraction * (R.EndTime - R.StartTime);
    // A clock that is already playing picks up the new time from the record, so it is started only
    // when playback is stopped.
    if (R.Stopped)
        Clock.Start();
    if (VrnDspPanelAnimationClass *Panel = AnimationPanel()) {
        Panel->SetCurrentTimeField(R.CurrentTime);
        // When the slider itself caused the change it already stands at Fraction, so it is not set
        // again.
        if (!FromSlider)
            Panel->SetSliderTime(Fraction);
    }
}

void VrnDspFrameClass::InitAnimTimesFromObject(VrnDspDbObjectClass *Node)
{
    VrnDspAnimPlaybackStruct &R = *EnsureAnimPlayback(nullptr);
    // These defaults stay in force wherever the object offers nothing playable: 0 to 1 in steps of
    // 0.002, which is 500 steps, in real time and for one run.
    R.StartTime = R.CurrentTime = 0.0;
    R.EndTime = 1.0;
    R.TimeStep = 0.002;
    R.SingleStep = false, R.RealTime = true;
    R.Backwards = R.Fast = R.TwoWays = R.Repeat = false;
    R.RunsLeft = 1;
    const IPObjectStruct *PObj = Node != nullptr ? Node->Obj : nullptr;
    // Stored settings come first, then the node's own time range, then a search through the
    // object's animation.
    if (PObj != nullptr && !ReadPlaySettings(AttrIDGetObjectStrAttrib(PObj, AttrIdPlaySettings), R)) {
        double t0, t1;
        if (Node->GetAnimTimeRange(&t0, &t1)) {
            // The node gives no step, so 0.002 stays. A range that cannot be played, such as one
            // with equal ends, keeps 0 to 1 and does not lead to the search below.
            if (PlayableTimes(t0, t1, R.TimeStep))
                R.StartTime = t0, R.EndTime = t1;
        } else {
            GMAnimationStruct K = {VORN_INFNTY, VORN_INFNTY, VORN_INFNTY, nullptr};
            /* The end widens from below.                                  */
            K.FinalT = -VORN_INFNTY;
            GMAnimFindAnimationTime(&K, PObj);
            // A field still at its starting infinity means the search found no value for it, so
            // all three must have changed.
            bool Found = K.StartT != VORN_INFNTY && K.FinalT != -VORN_INFNTY && K.Dt != VORN_INFNTY;
            if (Found && PlayableTimes(K.StartT, K.FinalT, K.Dt))
                R.StartTime = K.StartT, R.EndTime = K.FinalT, R.TimeStep = K.Dt;
        }
    }
    // The branches above may have moved StartTime after CurrentTime was set, so playback is put
    // back at the start here.
    R.CurrentTime = R.StartTime;
    RebuildKeyFramesWhileEditing();
    R.Stopped = false;
    Clock.Start();
}

void VrnDspFrameClass::AnimPlay(bool Backwards, bool Fast)
{
    if (Playback == nullptr)
        return;
    // Key frames being edited are rebuilt before the clock starts, so that playback uses the
    // edited animation.
    RebuildKeyFramesWhileEditing();
    Playback->Backwards = Backwards;
    Playback->Fast = Fast;
    Playback->Stopped = false;
    Clock.Start();
}

void VrnDspFrameClass::RebuildKeyFramesWhileEditing()
{
    if (!KeyFrameEdit)
        return;
    // The cast yields null when no such panel is found or it has another type, and nothing is
    // rebuilt then.
    if (auto *Panel = dynamic_cast<VrnDspPanelPreciseTransformClass *>(PanelOfType(VRN_DSP_PANEL_TRANSFORM)))
        Panel->RebuildKeyFrameAnimation();
}

void VrnDspFrameClass::AnimPlayForward()
{
    AnimPlay(false, false);
}
void VrnDspFrameClass::AnimPlayBackward()
{
    AnimPlay(true, false);
}
void VrnDspFrameClass::AnimPlayForwardFast()
{
    AnimPlay(false, true);
}
void VrnDspFrameClass::AnimPlayBackwardFast()
{
    AnimPlay(true, true);
}

void VrnDspFrameClass::AnimRewind(bool ToEnd)
{
    if (Playback == nullptr)
        return;
    /* One step shows the end it rests at, then playback ends.             */
    AnimPlay(ToEnd, false);
    // The time and the stop flag must be set after AnimPlay, which clears Stopped. For a range of
    // 2..6, rewinding to the end puts the time at 6 with Backwards on.
    Playback->CurrentTime = ToEnd ? Playback->EndTime : Playback->StartTime;
    Playback->Stopped = true;
}

void VrnDspFrameClass::AnimRewindToStart()
{
    AnimRewind(false);
}

void VrnDspFrameClass::AnimRewindToEnd()
{
    AnimRewind(true);
}

void VrnDspFrameClass::EnableAfterPlayback()
{
    // The record is kept, only marked as stopped, so playback can start again from it;
    // EndAnimation is what discards it.
    if (Playback != nullptr)
        Playback->Stopped = true;
    EnablePlaybackPanels(true);
}

void VrnDspFrameClass::EnablePlaybackPanels(bool On)
{
    /* The panels whose settings the played properties overwrite.         */
    std::vector<wxWindow *> Panels = {WinPanel, DefObjPanel};
    Panels.insert(Panels.end(), ObjPanels.begin(), ObjPanels.end());
    for (NodePanelStruct &P : CameraPanels)
        Panels.push_back(P.Panel);
    // Panels that do not exist are null in the list and are skipped.
    for (wxWindow *P : Panels)
        if (P != nullptr)
            VrnDspEnableWindowTree(P, On);
}

void VrnDspFrameClass::EndAnimation()
{
    // The clock is stopped before the record is released further down, so no tick is left to work
    // on it.
    SetAnimationRunning(false);
    Clock.Stop();
    /* No view may keep the movie that goes with the record.              */
    for (gr::OglWindow *View : OglWindows)
        View->PendingMovie = nullptr;
    MovieClosePending = false;
    Playback.reset();
    /* Playback may end here, never reaching its own last step.           */
    EnablePlaybackPanels(true);
    // The animation attributes are cleared before the refresh, so the views redraw the scene
    // without them.
    if (DB->ActiveScene != nullptr && DB->ActiveScene->GeomRoot != nullptr)
        VrnDspDbObjectClass::ClearAnimationAttrs(DB->ActiveScene->GeomRoot);
    RefreshAll();
}
