/* Animation playback of the main window: the clock under a stopwatch the  */
/* test sets, the play controls and times, stored settings of an object,   */
/* numbered file names, geometry frames and a movie of a real view read    */
/* back by ffprobe.                                                         */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/checkbox.h>

#include "FrameTestSupport.h"
#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspAnimPlayback.h"
#include "VrnDspKeyFrameAnim.h"
#include "VrnDspPanelPreciseTransform.h"
#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

namespace {

// A main window whose animation clock reads Now instead of real time, so that the tests decide how
// many seconds pass between two steps.
struct PlaybackFrame : FrameHolder {
    double Now = 0;
    PlaybackFrame() : FrameHolder(Config())
    {
        F->Initialize();
        Pump();
        // The function reads Now anew at each call through the captured this pointer, so the
        // object must stay where it was built.
        F->AnimClock().Stopwatch = [this]() { return Now; };
    }
    static VrnDspStartupConfigStruct Config()
    {
        VrnDspStartupConfigStruct Cfg;
        Cfg.AppWidth = 900;
        Cfg.AppHeight = 700;
        return Cfg;
    }
    // Creates the playback record on first use and hands out the same one afterwards. EndAnimation
    // leaves the window without a record, so a reference taken here must not be used after it.
    VrnDspAnimPlaybackStruct &Rec() { return *F->EnsureAnimPlayback(nullptr); }
    /* Steps with FrameTime seconds between them until the clock stops;    */
    /* the times shown after each step.                                     */
    std::vector<double> PlayOut(double FrameTime, int Limit = 20000)
    {
        // The start time is not in the list, since each entry is taken after its step. Limit ends
        // the loop for a record that repeats for ever.
        std::vector<double> Times;
        while (F->AnimClock().IsRunning() && static_cast<int>(Times.size()) < Limit) {
            // The time has to move before the step, which measures what has passed since the step
            // before it.
            Now += FrameTime;
            F->AnimClock().Step();
            Times.push_back(Rec().CurrentTime);
        }
        return Times;
    }
};

/* A point at the origin moved along x by t over [0, 1].                   */
IPObjectStruct *UnitMovingPoint(const char *Name)
{
    // A linear curve with two scalar control points, 0 and 1. With the knots 0, 0, 1, 1 its value
    // equals its parameter, so at time 0.3 the point stands at x = 0.3.
    CagdCrvStruct *Crv = BspCrvNew(2, 2, CAGD_PT_E1_TYPE);
    Crv->Points[1][0] = 0;
    Crv->Points[1][1] = 1;
    // Length 2 plus order 2 makes four knots; the first and the last give the time range of the
    // animation.
    const double Kv[4] = {0, 0, 1, 1};
    std::memcpy(Crv->KnotVector, Kv, sizeof(Kv));
    IPObjectStruct *Channel = IPGenCRVObject(Crv);
    IPSetObjectName(Channel, "MOV_X");
    IPObjectStruct *Channels = IPGenLISTObject(Channel);
    IPObjectStruct *Pt = IPGenPtObject(Name, 0, 0, 0, nullptr);
    // Tests that need another time range fetch the curve again through this attribute and
    // overwrite its knots.
    AttrIDSetObjectObjAttrib(Pt, 183, Channels, false);
    return Pt;
}

std::string TempBase(const char *Name)
{
    // The process number keeps test runs going on side by side apart. Nothing removes these files
    // by itself; each test does so at its end.
    return "/tmp/tarvex_play_" + std::to_string(getpid()) + "_" + Name;
}

} // namespace

/* The clock's rules as a table: each case plays a record out under a     */
/* stopwatch that moves FrameTime per step.                                */
TEST(Playback, TheClockFollowsThePlayModes)
{
    struct Case {
        const char *Name;
        double Step;
        bool Fast, RealTime, TwoWays, Repeat, Backwards;
        // Each run from 0 to 1 by 0.3 takes four steps, the last one cut short at 1.0, so three
        // runs make 12 steps. Two ways takes four steps there and four back, 8 in all.
        int Runs;
        // Only the real time cases depend on it: 0.04 seconds per step give 1 / 0.04 = 25 steps,
        // but with a step of 0.1 the larger value wins and 10 are enough. The stall of 7 seconds
        // advances by 1.
        double FrameTime;
        // Where a range is given, the sum of many small steps may end just below 1.0 and need one
        // step more. MaxFrames is also the limit handed to PlayOut, so a clock that fails to stop
        // in time is caught by the check that it no longer runs.
        int MinFrames, MaxFrames;
        // A negative value marks the case that never ends by itself.
        double LastTime;
        int Wraps; /* Steps that jumped to the other end.        */
    } Cases[] = {
        {"uniform", 0.001, false, false, false, false, false, 1, 0.5, 1000, 1001, 1.0, 0},
        {"fast", 0.001, true, false, false, false, false, 1, 0.5, 100, 101, 1.0, 0},
        {"real time takes the frame time", 0.001, false, true, false, false, false, 1, 0.04, 25, 26, 1.0, 0},
        {"real time keeps at least the step", 0.1, false, true, false, false, false, 1, 0.04, 10, 11, 1.0, 0},
        {"a stall counts one second", 0.001, false, true, false, false, false, 1, 7.0, 2, 2, 1.0, 0},
        {"two ways ends at the start", 0.3, false, false, true, false, false, 1, 0.5, 8, 8, 0.0, 0},
        {"three runs wrap twice", 0.3, false, false, false, false, false, 3, 0.5, 12, 12, 1.0, 2},
        {"backwards with repeat wraps to the end", 0.3, false, false, false, true, true, 1, 0.5, 50, 50, -1, 0},
    };
    PlaybackFrame H;
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Name);
        VrnDspAnimPlaybackStruct &R = H.Rec();
        // All cases share one record, so the modes and the run count left by the case before must
        // go first.
        VrnDspAnimTimesInit(&R);
        ASSERT_TRUE(H.F->SetAnimTimes(0, 1, c.Step));
        R.RealTime = c.RealTime, R.TwoWays = c.TwoWays, R.Repeat = c.Repeat, R.RunsLeft = c.Runs;
        R.CurrentTime = c.Backwards ? 1.0 : 0.0;
        // Now keeps growing from case to case. Starting the measurement here makes the first real
        // time step see exactly one FrameTime.
        H.F->AnimClock().LastElapsed = H.Now;
        if (c.Backwards)
            c.Fast ? H.F->AnimPlayBackwardFast() : H.F->AnimPlayBackward();
        else
            c.Fast ? H.F->AnimPlayForwardFast() : H.F->AnimPlayForward();
        std::vector<double> Times = H.PlayOut(c.FrameTime, c.MaxFrames);
        ASSERT_FALSE(Times.empty());
        EXPECT_GE(static_cast<int>(Times.size()), c.MinFrames);
        EXPECT_LE(static_cast<int>(Times.size()), c.MaxFrames);
        for (double t : Times) {
            ASSERT_GE(t, 0.0);
            ASSERT_LE(t, 1.0);
        }
        // In a plain forward run the time can only drop by jumping back to the start. Going
        // backwards or both ways it drops as a matter of course, so those cases are left out of
        // the count.
        int Wraps = 0;
        for (size_t i = 1; i < Times.size(); i++)
            Wraps += Times[i] < Times[i - 1] && !c.TwoWays && !c.Backwards ? 1 : 0;
        if (c.LastTime >= 0) {
            EXPECT_FALSE(H.F->AnimClock().IsRunning());
            EXPECT_TRUE(R.Stopped);
            EXPECT_NEAR(Times.back(), c.LastTime, 1e-12);
            EXPECT_EQ(Wraps, c.Wraps);
        } else {
            /* Repeat plays on; it jumped from the start to the end.          */
            EXPECT_TRUE(H.F->AnimClock().IsRunning());
            // Going backwards the time falls, so a rise from the lower half to exactly 1.0 can
            // only be the jump to the end.
            bool Jumped = false;
            for (size_t i = 1; i < Times.size(); i++)
                Jumped = Jumped || (Times[i - 1] < 0.5 && Times[i] == 1.0);
            EXPECT_TRUE(Jumped);
            // The repeating case is still playing and would otherwise run on into whatever
            // follows.
            H.F->AnimClock().Stop();
        }
    }
}

TEST(Playback, RealTimeStepsAdvanceByTheFrameTimeAndTwoWaysTurnsAtTheEnd)
{
    PlaybackFrame H;
    VrnDspAnimPlaybackStruct &R = H.Rec();
    for (double Step : {0.001, 0.1}) {
        VrnDspAnimTimesInit(&R);
        ASSERT_TRUE(H.F->SetAnimTimes(0, 1, Step));
        R.RealTime = true;
        H.F->AnimClock().LastElapsed = H.Now;
        H.F->AnimPlayForward();
        H.Now += 0.04;
        H.F->AnimClock().Step();
        // The larger of the two counts: a step of 0.001 gives way to the 0.04 seconds that passed,
        // while a step of 0.1 is kept.
        EXPECT_NEAR(R.CurrentTime, std::max(Step, 0.04), 1e-12) << Step;
        H.F->AnimClock().Stop();
    }
    /* The exact turn: the way there ends on the end time itself.          */
    VrnDspAnimTimesInit(&R);
    ASSERT_TRUE(H.F->SetAnimTimes(0, 1, 0.3));
    R.TwoWays = true;
    H.F->AnimPlayForward();
    std::vector<double> Times = H.PlayOut(0.5);
    // 0.9 + 0.3 would pass the end and is cut to 1.0, which is shown once. The way back subtracts
    // from there, and 0.1 - 0.3 is cut to 0.0.
    const double Expect[] = {0.3, 0.6, 0.9, 1.0, 0.7, 0.4, 0.1, 0.0};
    ASSERT_EQ(Times.size(), 8u);
    for (size_t i = 0; i < 8; i++)
        EXPECT_NEAR(Times[i], Expect[i], 1e-12) << i;
}

TEST(Playback, TimesControlsAndStoredSettings)
{
    PlaybackFrame H;
    VrnDspFrameClass *F = H.F;
    /* Nothing plays without a record.                                      */
    F->AnimPlayForward();
    // The calls before the record exists must neither create one nor start the clock.
    F->SetAnimationTime(false, 0.5);
    EXPECT_EQ(F->AnimPlayback(), nullptr);
    EXPECT_FALSE(F->SetAnimTimes(0, 2, 0.1));
    EXPECT_FALSE(F->AnimClock().IsRunning());

    VrnDspAnimPlaybackStruct &R = H.Rec();
    ASSERT_TRUE(F->SetAnimTimes(2, 6, 0.01));
    F->SetAnimationTime(false, 0.25);
    // The argument is a fraction of the range, not a time: 2 + 0.25 * (6 - 2) = 3.
    EXPECT_DOUBLE_EQ(R.CurrentTime, 3.0);
    EXPECT_TRUE(F->AnimClock().IsRunning()) << "a stopped record shows the new time once";
    /* A new range clamps the time to the nearer bound; a new step alone   */
    /* keeps both.                                                           */
    ASSERT_TRUE(F->SetAnimTimes(3.5, 8, 0.01));
    // The time 3 lies below the new range and moves up to its start; further down 7 lies above 0
    // to 5 and moves to the end.
    EXPECT_DOUBLE_EQ(R.CurrentTime, 3.5);
    R.CurrentTime = 7;
    ASSERT_TRUE(F->SetAnimTimes(0, 5, 0.01));
    EXPECT_DOUBLE_EQ(R.CurrentTime, 5);
    ASSERT_TRUE(F->SetAnimTimes(0, 5, 0.2));
    EXPECT_DOUBLE_EQ(R.CurrentTime, 5);
    EXPECT_DOUBLE_EQ(R.TimeStep, 0.2);
    /* Ranges that could never be played through are refused.              */
    for (auto [a, b, s] : {std::tuple{1.0, 1.0, 0.1}, std::tuple{2.0, 1.0, 0.1}, std::tuple{0.0, 1.0, 0.0},
                           std::tuple{0.0, 1.0, -0.1}, std::tuple{0.0, std::nan(""), 0.1}}) {
        // The ranges are an empty one, a reversed one, a zero and a negative step, and an end that
        // is not a number. The last needs care: a comparison such as end <= start is false for NaN
        // and would let it pass. A refused call leaves the record as it was.
        EXPECT_FALSE(F->SetAnimTimes(a, b, s)) << a << " " << b << " " << s;
        EXPECT_DOUBLE_EQ(R.EndTime, 5);
        EXPECT_DOUBLE_EQ(R.TimeStep, 0.2);
    }
    EXPECT_NE(PaneText(F, VrnDspFrameClass::PAGE_GENERAL).find("refused"), std::string::npos);

    /* The play controls.                                                   */
    F->AnimPlayForwardFast();
    EXPECT_TRUE(R.Fast);
    EXPECT_FALSE(R.Backwards);
    F->AnimPlayForward();
    EXPECT_FALSE(R.Fast) << "fast then play returns to the normal step";
    F->AnimRewindToEnd();
    // Rewinding also sets the direction, so that the record points back into the range from the
    // bound it stands on.
    EXPECT_TRUE(R.Backwards);
    EXPECT_TRUE(R.Stopped);
    EXPECT_DOUBLE_EQ(R.CurrentTime, 5);
    // The record is already stopped but the clock still has one step to make: it shows the new
    // time without moving it, and then the clock stops too.
    F->AnimClock().Step();
    EXPECT_FALSE(F->AnimClock().IsRunning()) << "one step shows the end, then playback ends";
    EXPECT_DOUBLE_EQ(R.CurrentTime, 5);
    F->AnimRewindToStart();
    EXPECT_FALSE(R.Backwards);
    EXPECT_DOUBLE_EQ(R.CurrentTime, 0);

    /* An object's ten stored settings; bad ones leave the defaults.         */
    VrnDBClass *DB = F->SceneDB();
    IPObjectStruct *Pt = IPGenPtObject("Stored", 0, 0, 0, nullptr);
    // Start, end and step come first, then six switches written as 0 or 1, and the number of runs
    // last.
    AttrIDSetObjectStrAttrib(Pt, 284, "0, 10, 0.5, 0, 1, 1, 0, 1, 0, 3");
    DB->AddKernelObject(Pt, VRN_DSP_KIND_GEOMETRY, DB->ActiveScene);
    VrnDspDbObjectClass *Root = DB->ActiveScene->GeomRoot;
    // The object just added is the last child of the geometry root. The check below makes sure
    // that the node holds this very object before its attribute is changed through it.
    VrnDspDbObjectClass *Node = Root->Child(Root->NumChildren() - 1);
    ASSERT_EQ(Node->Obj, Pt);
    F->InitAnimTimesFromObject(Node);
    EXPECT_DOUBLE_EQ(R.StartTime, 0);
    EXPECT_DOUBLE_EQ(R.CurrentTime, 0);
    EXPECT_DOUBLE_EQ(R.EndTime, 10);
    EXPECT_DOUBLE_EQ(R.TimeStep, 0.5);
    EXPECT_FALSE(R.SingleStep);
    EXPECT_TRUE(R.RealTime);
    EXPECT_TRUE(R.Backwards);
    EXPECT_FALSE(R.Fast);
    EXPECT_TRUE(R.TwoWays);
    EXPECT_FALSE(R.Repeat);
    EXPECT_EQ(R.RunsLeft, 3);
    EXPECT_FALSE(R.Stopped);
    // Taking over an object's settings also starts playing; no separate play call is needed.
    EXPECT_TRUE(F->AnimClock().IsRunning());
    // The texts have too few values, an empty range, a zero step and a negative step. They are
    // refused as a whole: the last two name a usable end of 10, yet the end becomes the default 1.
    struct Bad {
        const char *Text;
    } Bads[] = {{"0, 10, 0.5, 0, 1, 1, 0, 1"},
                {"5, 5, 0.5, 0, 1, 1, 0, 1, 0, 3"},
                {"0, 10, 0, 0, 1, 1, 0, 1, 0, 3"},
                {"0, 10, -1, 0, 1, 1, 0, 1, 0, 3"}};
    for (const Bad &b : Bads) {
        AttrIDSetObjectStrAttrib(Node->Obj, 284, b.Text);
        F->InitAnimTimesFromObject(Node);
        EXPECT_DOUBLE_EQ(R.StartTime, 0) << b.Text;
        EXPECT_DOUBLE_EQ(R.EndTime, 1) << b.Text;
        EXPECT_DOUBLE_EQ(R.TimeStep, 0.002) << b.Text;
        EXPECT_EQ(R.RunsLeft, 1) << b.Text;
    }
    /* Without settings the object's own animation times count.            */
    IPObjectStruct *Moving = UnitMovingPoint("Moving");
    // Leads from the attribute to the list of channels, its first entry and that entry's curve.
    // New end knots of 2 and 4 shift the animation from 0 to 1 over to 2 to 4.
    CagdCrvStruct *Crv = AttrIDGetObjectObjAttrib(Moving, 183)->U.Lst.PObjList[0]->U.Crvs;
    const double Kv[4] = {2, 2, 4, 4};
    std::memcpy(Crv->KnotVector, Kv, sizeof(Kv));
    DB->AddKernelObject(Moving, VRN_DSP_KIND_GEOMETRY, DB->ActiveScene);
    F->InitAnimTimesFromObject(Root->Child(Root->NumChildren() - 1));
    EXPECT_DOUBLE_EQ(R.StartTime, 2);
    EXPECT_DOUBLE_EQ(R.EndTime, 4);
    EXPECT_DOUBLE_EQ(R.CurrentTime, 2);
    // The object supplies only the range; the step is the same 0.002 as in the defaults.
    EXPECT_DOUBLE_EQ(R.TimeStep, 0.002);

    // This discards the record, so R must not be touched from here on.
    F->EndAnimation();
    EXPECT_EQ(F->AnimPlayback(), nullptr);
    EXPECT_FALSE(F->AnimClock().IsRunning());
    EXPECT_FALSE(F->AnimationRunning());
}

/* While key frames are edited, every way of playing builds their         */
/* animation anew first: a setting changed without its event still plays. */
TEST(Playback, PlayingWhileKeyFramesAreEditedRebuildsTheirAnimation)
{
    PlaybackFrame H;
    VrnDspFrameClass *F = H.F;
    VrnDspDbObjectClass *Node =
        F->SceneDB()->PlaceGeometry(IPGenPtObject("Keyed", 0, 0, 0, nullptr), nullptr, -1, false);
    F->OpenTransformPanel(3, true, Node, true);
    Pump();
    auto *P = dynamic_cast<VrnDspPanelPreciseTransformClass *>(F->PanelOfType(VRN_DSP_PANEL_TRANSFORM));
    ASSERT_NE(P, nullptr) << PaneText(F, VrnDspFrameClass::PAGE_GENERAL);
    ASSERT_TRUE(F->KeyFrameEditing());
    P->AddKeyFrame(Node, 1);
    ASSERT_EQ(P->KeyFrameRecord()->KeyFrames.GetNumItems(), 2);
    auto *Piecewise = dynamic_cast<wxCheckBox *>(P->FindWindow(VrnDspPanelPreciseTransformClass::ID_PIECEWISE));
    ASSERT_NE(Piecewise, nullptr);
    // Called only to create the record; without one the play calls do nothing and the loop below
    // would prove nothing.
    H.Rec();
    // The ways into playback, each run once below. Rewinding and setting the time belong here as
    // well, since both show the animation at a new time.
    const std::pair<const char *, std::function<void()>> Ways[] = {
        {"play", [F] { F->AnimPlayForward(); }},
        {"play backwards fast", [F] { F->AnimPlayBackwardFast(); }},
        {"rewind to the end", [F] { F->AnimRewindToEnd(); }},
        {"set the time", [F] { F->SetAnimationTime(false, 0.5); }},
        {"start from the object", [F, Node] { F->InitAnimTimesFromObject(Node); }},
    };
    for (const auto &[Name, Play] : Ways) {
        // Asks for the opposite of what the record holds now, so every pass needs a real change. A
        // way of playing that skipped the rebuild would leave the old value and fail under its own
        // name.
        bool Want = P->KeyFrameRecord()->PiecewiseLinear == 0;
        // Setting a wxCheckBox from code sends no event, so the record hears of the new value only
        // when the animation is rebuilt.
        Piecewise->SetValue(Want);
        Play();
        EXPECT_EQ(P->KeyFrameRecord()->PiecewiseLinear != 0, Want) << Name;
    }
}

/* Animating several selected objects plays them together: over the times  */
/* of their animations, else over the default times.                       */
TEST(Playback, SeveralSelectedObjectsAnimateTogether)
{
    PlaybackFrame H;
    VrnDspFrameClass *F = H.F;
    VrnDBClass *DB = F->SceneDB();
    // Replaces the whole selection: the picks are cleared first, then one freshly initialised
    // record is added for each node.
    auto Select = [DB](std::vector<VrnDspDbObjectClass *> Nodes) {
        DB->ObjectPicks.Clear();
        for (VrnDspDbObjectClass *n : Nodes) {
            VrnDspSelectionRecordStruct Rec;
            VrnDspSelectionRecordInit(&Rec);
            Rec.Node = n;
            DB->ObjectPicks.AddRecord(&Rec);
        }
    };
    auto Place = [DB](IPObjectStruct *PObj) { return DB->PlaceGeometry(PObj, nullptr, -1, false); };
    VrnDspDbObjectClass *Still = Place(IPGenPtObject("Still", 1, 0, 0, nullptr));
    VrnDspDbObjectClass *Other = Place(IPGenPtObject("Other", 2, 0, 0, nullptr));
    IPObjectStruct *Late = UnitMovingPoint("Late");
    // Moves the animation to the times 2 to 4, away from the default range 0 to 1, so the checks
    // can tell the two apart.
    CagdCrvStruct *Crv = AttrIDGetObjectObjAttrib(Late, 183)->U.Lst.PObjList[0]->U.Crvs;
    const double Kv[4] = {2, 2, 4, 4};
    std::memcpy(Crv->KnotVector, Kv, sizeof(Kv));
    VrnDspDbObjectClass *Moving = Place(Late);

    // One of the two objects has no animation and does not widen the range, which comes from the
    // moving one alone.
    Select({Still, Moving});
    F->OnObjectAnimate();
    VrnDspAnimPlaybackStruct &R = H.Rec();
    EXPECT_DOUBLE_EQ(R.StartTime, 2);
    EXPECT_DOUBLE_EQ(R.EndTime, 4);
    EXPECT_DOUBLE_EQ(R.CurrentTime, 2);
    EXPECT_TRUE(F->AnimClock().IsRunning());

    // Neither object is animated now. The range 2 to 4 of the earlier selection must not linger;
    // the defaults come back.
    Select({Still, Other});
    F->OnObjectAnimate();
    EXPECT_DOUBLE_EQ(R.StartTime, 0);
    EXPECT_DOUBLE_EQ(R.EndTime, 1);
    EXPECT_DOUBLE_EQ(R.TimeStep, 0.002);
    DB->ObjectPicks.Clear();
}

TEST(Playback, NumberedNamesUseTheLastComponentOnly)
{
    // The number goes before the last dot of the last path component: f.x.tif becomes f.x1.tif,
    // while the dot in the folder a.b is no extension and frames just gets the number appended. A
    // leading dot counts like any other, so .hidden becomes 2.hidden.
    struct Case {
        const char *Base;
        int Index;
        const char *Name;
    } Cases[] = {
        {"frame.png", 7, "frame7.png"},
        {"frame", 7, "frame7"},
        {"C:/out/anim.vtd", 12, "C:/out/anim12.vtd"},
        {"out/a.b/frames", 3, "out/a.b/frames3"},
        {"out/a.b/f.x.tif", 1, "out/a.b/f.x1.tif"},
        {".hidden", 2, "2.hidden"},
    };
    for (const Case &c : Cases)
        EXPECT_EQ(VrnDspAnimNumberedFileName(c.Base, c.Index), c.Name);

    VrnDspAnimPlaybackStruct R;
    // An image name without an extension gets .png, again judged by the last component only, so
    // out/a.b/shot is completed although its folder has a dot. A name that has an extension keeps
    // it.
    struct Image {
        const char *Path, *Stored;
    } Images[] = {{"a", "a.png"}, {"frames", "frames.png"}, {"a.bmp", "a.bmp"}, {"out/a.b/shot", "out/a.b/shot.png"}};
    for (const Image &i : Images) {
        // Any value but 1 will do; it shows that choosing a new name starts the numbering over.
        R.FileIndex = 9;
        R.SetImageFileName(i.Path);
        EXPECT_EQ(R.ImageBaseName, i.Stored);
        EXPECT_EQ(R.FileIndex, 1);
    }
    R.SetGeometryFileName("g.vtd");
    EXPECT_TRUE(R.ImageBaseName.empty()) << "one save mode at a time";
    EXPECT_EQ(R.GeometryBaseName, "g.vtd");
}

TEST(Playback, GeometryFramesHoldTheTimeBeforeEachStep)
{
    PlaybackFrame H;
    VrnDBClass *DB = H.F->SceneDB();
    DB->AddKernelObject(UnitMovingPoint("Mover"), VRN_DSP_KIND_GEOMETRY, DB->ActiveScene);
    VrnDspAnimPlaybackStruct &R = H.Rec();
    ASSERT_TRUE(H.F->SetAnimTimes(0, 1, 0.3));
    std::string Base = TempBase("g.vtd");
    R.SetGeometryFileName(Base.c_str());
    H.F->AnimPlayForward();
    std::vector<double> Times = H.PlayOut(0.5);
    // The times shown are 0.3, 0.6, 0.9 and 1.0, one step each.
    ASSERT_EQ(Times.size(), 4u);
    // Each file is written before its step advances the time, so it lags one step behind what
    // PlayOut returns. As the point's x equals the time, file i holds x = 0.3 * (i - 1).
    const double Expect[] = {0, 0.3, 0.6, 0.9};
    std::string Log = PaneText(H.F, VrnDspFrameClass::PAGE_GENERAL);
    for (int i = 1; i <= 4; i++) {
        std::string Name = VrnDspAnimNumberedFileName(Base, i);
        SCOPED_TRACE(Name);
        std::string Text = ReadFile(Name);
        // The coordinates are read from the text right after this tag, which is 6 characters long.
        size_t At = Text.find("[POINT");
        ASSERT_NE(At, std::string::npos) << Text;
        std::istringstream In(Text.substr(At + 6));
        double x = -1, y = -1, z = -1;
        In >> x >> y >> z;
        EXPECT_NEAR(x, Expect[i - 1], 1e-9);
        EXPECT_NEAR(y, 0, 1e-12);
        EXPECT_NE(Log.find("Saved geometry file into \"" + Name + "\"\n"), std::string::npos);
        std::remove(Name.c_str());
    }
    EXPECT_FALSE(std::ifstream(VrnDspAnimNumberedFileName(Base, 5)).good()) << "none for the end time";
    /* A frame that cannot be written is reported and the number used up. */
    R.SetGeometryFileName("/nonexistent-dir/g.vtd");
    // The playback before ended at the end time; going back to the start leaves something to play.
    R.CurrentTime = 0;
    H.F->AnimPlayForward();
    H.F->AnimClock().Step();
    EXPECT_EQ(R.FileIndex, 2);
    EXPECT_NE(PaneText(H.F, VrnDspFrameClass::PAGE_GENERAL)
                  .find("Failed to open geometry file \"/nonexistent-dir/g1.vtd\"\n"),
              std::string::npos);
    H.F->EndAnimation();
}

TEST(Playback, AMovieOfTheViewHasOneFramePerStepAndPauseAddsTheLast)
{
    PlaybackFrame H;
    VrnDspFrameClass *F = H.F;
    gr::OglWindow *View = F->FocusedWindow(true);
    ASSERT_NE(View, nullptr);
    int w = 0, h = 0;
    // Called for the size alone, with which the movie is compared further down.
    View->ReadPixels(&w, &h);
    ASSERT_GT(w, 0);
    VrnDspAnimPlaybackStruct &R = H.Rec();
    // The steps reach 0.4, 0.8 and, cut short from 1.2, the end 1.0. That makes three frames.
    ASSERT_TRUE(F->SetAnimTimes(0, 1, 0.4));
    std::string Movie = TempBase("three.avi");
    ASSERT_TRUE(R.SetMovieFileName(Movie.c_str(), View));
    F->SetFocusWindow(View->GetId());
    F->AnimPlayForward();
    // Here the redraws drive the clock, not direct calls of Step, since the frames have to come
    // from a view that is really drawn. The bound of 10 keeps a clock that never stops from
    // hanging the test.
    for (int i = 0; i < 10 && F->AnimClock().IsRunning(); i++) {
        H.Now += 0.5;
        F->RedrawAllWindows();
    }
    EXPECT_FALSE(F->AnimClock().IsRunning());
    EXPECT_FALSE(R.MovieOpen()) << "the end of playback closes the movie";
    std::string Info = ProbeMovie(Movie);
    EXPECT_NE(Info.find("nb_read_frames=3"), std::string::npos) << Info;
    EXPECT_NE(Info.find("width=" + std::to_string(w)), std::string::npos) << Info;
    EXPECT_NE(Info.find("height=" + std::to_string(h)), std::string::npos) << Info;
    EXPECT_NE(Info.find("r_frame_rate=15/1"), std::string::npos) << Info;

    /* Pause while playing: one more frame, then the movie closes.          */
    VrnDspAnimTimesInit(&R);
    ASSERT_TRUE(F->SetAnimTimes(0, 1, 0.1));
    std::string Paused = TempBase("paused.avi");
    ASSERT_TRUE(R.SetMovieFileName(Paused.c_str(), View));
    F->AnimPlayForward();
    F->RedrawAllWindows();
    F->RedrawAllWindows();
    double Before = R.CurrentTime;
    // Two frames are recorded by now. The pause leaves one more redraw to the clock, which adds
    // the third frame at an unchanged time and then closes the movie.
    F->EnableAfterPlayback();
    F->RedrawAllWindows();
    EXPECT_DOUBLE_EQ(R.CurrentTime, Before);
    EXPECT_FALSE(F->AnimClock().IsRunning());
    EXPECT_FALSE(R.MovieOpen());
    Info = ProbeMovie(Paused);
    EXPECT_NE(Info.find("nb_read_frames=3"), std::string::npos) << Info;

    /* A movie that cannot be created records nothing.                       */
    EXPECT_FALSE(R.SetMovieFileName("/nonexistent-dir/m.avi", View));
    EXPECT_FALSE(R.MovieOpen());
    // The name is kept although the file could not be created, so a set name does not mean that a
    // movie is open; MovieOpen tells that.
    EXPECT_EQ(R.MovieFileName, "/nonexistent-dir/m.avi");
    F->EndAnimation();
    std::remove(Movie.c_str());
    std::remove(Paused.c_str());
}
