/* Animation playback in the real main window: 300 steps of a sphere of     */
/* 100,000 smooth-shaded triangles moving along x, shown in a 640 x 480     */
/* view, with recording off and with the movie recorded; and the AVI       */
/* writer alone, fed the frames from memory, at 320 x 240, 640 x 480 and    */
/* 1280 x 960 (its time per frame should grow with the frame's bytes, and   */
/* at 640 x 480 it should reach at least 20 times the movie's 15 frames per */
/* second; recording should keep at least 80 % of the playback rate).       */
/* Needs an X display ($DISPLAY). Movies are written to $TMPDIR.            */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include "GrOglWindow.h"
#include "VrnAviWriter.h"
#include "VrnDB.h"
#include "VrnDspAnimPlayback.h"
#include "VrnDspFrame.h"
#include "VrnMdlr.h"
#include "tests/RenderTestSupport.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"

namespace {

const int GlblSteps = 300;

std::string TempMovie(const char *Name)
{
    return (std::filesystem::temp_directory_path() / ("tarvex_bench_" + std::to_string(getpid()) + "_" + Name))
        .string();
}

/* The main window with the moving sphere, its focused view 640 x 480.   */
struct Fixture {
    VrnDspFrameClass *F = nullptr;
    gr::OglWindow *View = nullptr;
    bool Ok = false;

    Fixture()
    {
        static int Argc = 1;
        static char Name[] = "bench_frame_playback";
        static char *Argv[] = {Name, nullptr};
        wxApp::SetInstance(new wxApp());
        if (!wxEntryStart(Argc, Argv))
            return;
        wxTheApp->CallOnInit();
        wxInitAllImageHandlers();
        VrnMdlrClass::InstallSceneServices();
        VrnDspStartupConfigStruct Cfg;
        Cfg.AppWidth = 1000;
        Cfg.AppHeight = 800;
        F = new VrnDspFrameClass(&Cfg);
        F->Initialize();
        Pump();
        View = F->FocusedWindow(true);
        if (View == nullptr)
            return;
        /* The window grown or shrunk by what the view lacks.               */
        wxSize Lack = wxSize(640, 480) - View->GetClientSize();
        F->SetSize(F->GetSize() + Lack);
        Pump();
        F->SetFocusWindow(View->GetId());
        F->SceneDB()->PlaceGeometry(MovingSphere(), nullptr, -1, false);
        Pump();
        Ok = true;
    }
    static void Pump()
    {
        for (int i = 0; i < 20; i++)
            wxYield();
    }
    /* 250 x 200 quads, two triangles each, moved by 1 along x over [0, 1]. */
    static IPObjectStruct *MovingSphere()
    {
        IPObjectStruct *Sphere = MakeSphere(1.0, 250, 200);
        CagdCrvStruct *Crv = BspCrvNew(2, 2, CAGD_PT_E1_TYPE);
        Crv->Points[1][0] = 0;
        Crv->Points[1][1] = 1;
        const double Kv[4] = {0, 0, 1, 1};
        std::memcpy(Crv->KnotVector, Kv, sizeof(Kv));
        IPObjectStruct *Channel = IPGenCRVObject(Crv);
        IPSetObjectName(Channel, "MOV_X");
        AttrIDSetObjectObjAttrib(Sphere, 183, IPGenLISTObject(Channel), false);
        IPSetObjectName(Sphere, "Sphere");
        return Sphere;
    }
};

Fixture &Shared()
{
    static Fixture F;
    return F;
}

/* 300 playback steps, each a redraw of all views; with Movie every step  */
/* also appends the focused view's picture to an AVI file.                */
void BM_Playback(benchmark::State &State)
{
    Fixture &X = Shared();
    if (!X.Ok) {
        State.SkipWithError("no main window (is DISPLAY set?)");
        return;
    }
    bool Movie = State.range(0) != 0;
    std::string Path = TempMovie("play.avi");
    for (auto _ : State) {
        State.PauseTiming();
        VrnDspAnimPlaybackStruct &R = *X.F->EnsureAnimPlayback(nullptr);
        X.F->SetAnimTimes(0.0, 1.0, 1.0 / (2 * GlblSteps));
        if (Movie && !R.SetMovieFileName(Path.c_str(), X.View)) {
            State.SkipWithError("the movie cannot be created");
            return;
        }
        X.F->AnimPlayForward();
        State.ResumeTiming();
        for (int i = 0; i < GlblSteps; i++)
            X.F->RedrawAllWindows();
        State.PauseTiming();
        if (Movie && R.Movie.MovieFrameIndex() < GlblSteps) {
            State.SkipWithError("frames were not recorded");
            return;
        }
        X.F->EndAnimation();
        State.ResumeTiming();
    }
    std::remove(Path.c_str());
    State.counters["fps"] =
        benchmark::Counter(static_cast<double>(State.iterations() * GlblSteps), benchmark::Counter::kIsRate);
    State.counters["view w"] = X.View->GetClientSize().x;
    State.counters["view h"] = X.View->GetClientSize().y;
}

/* The writer alone: 300 frames of W x H from memory, then the file closed. */
void BM_AviWriter(benchmark::State &State)
{
    int W = static_cast<int>(State.range(0)), H = static_cast<int>(State.range(1));
    std::vector<unsigned char> Frame(static_cast<size_t>(W) * H * 3);
    for (size_t i = 0; i < Frame.size(); i++)
        Frame[i] = static_cast<unsigned char>(i * 7);
    std::string Path = TempMovie("writer.avi");
    for (auto _ : State) {
        VrnAviWriterClass Writer;
        if (!Writer.Open(Path.c_str(), W, H)) {
            State.SkipWithError(Writer.LastError().c_str());
            return;
        }
        for (int i = 0; i < GlblSteps; i++)
            Writer.WriteFrame(Frame.data(), Frame.size());
        Writer.Close();
    }
    std::remove(Path.c_str());
    State.counters["fps"] =
        benchmark::Counter(static_cast<double>(State.iterations() * GlblSteps), benchmark::Counter::kIsRate);
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * GlblSteps * static_cast<int64_t>(Frame.size()));
}

} // namespace

BENCHMARK(BM_Playback)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_AviWriter)
    ->Args({320, 240})
    ->Args({640, 480})
    ->Args({1280, 960})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_MAIN();
