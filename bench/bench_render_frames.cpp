/* Frames per second of the fixed-function (argument 1) and the OpenGL 3.2 */
/* renderer (argument 3) for a smooth-shaded sphere of one million          */
/* triangles, without and with anti-aliasing of 4 samples (accumulation     */
/* passes against one multisample pass), against a bare glDrawElements     */
/* loop of the same vertices and indices with the same lighting (what the   */
/* OpenGL implementation allows without skipping hidden clusters), the     */
/* wireframe's segments alone the same bare way, and the time to build the */
/* sphere's cache. Needs an X display ($DISPLAY). The view size is         */
/* BENCH_VIEW_SIZE ("WxH", default 1280x1024). Beside them,                */
/* Open CASCADE's viewer (DRAW's vfps) on the same triangles, shaded and   */
/* shaded with edges, in a view of the same size.                          */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "GrCache.h"
#include "GrOglWindow.h"
#include "GrRenderer.h"
#include "tests/GrViewHost.h"
#include "tests/ListScene.h"
#include "tests/RenderTestSupport.h"
#include "VrnDspDbObject.h"
#include "vorn/ip_obj.h"

namespace {

struct MeshScene : gr::ListScene {
    VrnDspDbObjectClass *Node = nullptr;
};

/* One shown view with the mesh node, shared by the benchmarks. */
struct Fixture {
    wxFrame *Frame = nullptr;
    gr::OglViewHost *Host = nullptr;
    MeshScene Scene;
    bool Ok = false;

    Fixture()
    {
        static int Argc = 1;
        static char Name[] = "bench_render_frames";
        static char *Argv[] = {Name, nullptr};
        wxApp::SetInstance(new wxApp());
        if (!wxEntryStart(Argc, Argv))
            return;
        wxTheApp->CallOnInit();
        int w = 1280, h = 1024;
        if (const char *s = std::getenv("BENCH_VIEW_SIZE"))
            std::sscanf(s, "%dx%d", &w, &h);
        Frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(w, h));
        Host = new gr::OglViewHost(Frame);
        Frame->Show();
        for (int i = 0; i < 20; i++)
            wxYield();
        /* A smooth sphere as the tessellation hands it over: 1000 x 500 quads */
        /* (one million triangles), each with its own copies of its vertices. */
        Scene.Node = new VrnDspDbObjectClass(MakeSphere(1.0, 1000, 500), VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
        Scene.Nodes.push_back(Scene.Node);
        Scene.Node->CurrentProps.DrwSolid.Value = 1;
        Scene.Node->CurrentProps.Shading.Value = 3;
        ShadedOnly(true);
        Host->SetSceneSource(&Scene);
        float Offset[3] = {0, -2, 3}, At[3] = {0, 0, 0};
        Host->View(0)->Camera->SetLookAt(Offset, At, 0, 0, 1);
        Ok = true;
    }
    /* Front faces only (a shaded object), or also the back faces and the */
    /* wireframe that the default display properties add.                 */
    void ShadedOnly(bool On) { Extras(On ? 0 : 1); }
    /* What is drawn beside the front faces: 0 nothing, 1 the back faces    */
    /* and the wireframe (the default), 2 the back faces, 3 the wireframe. */
    void Extras(int What)
    {
        Scene.Node->CurrentProps.DrwBFace.Value = What == 1 || What == 2;
        Scene.Node->CurrentProps.DrwWrfrm.Value = What == 1 || What == 3;
    }
    /* Drops the node's cache so that the next frame rebuilds it. */
    void ResetCache()
    {
        delete Scene.Node->RenderCache;
        Scene.Node->RenderCache = nullptr;
    }
    /* The renderer of an API version, anti-aliased with Samples (0: off). */
    void Use(int Api, int Samples)
    {
        Host->UseRenderer(Api);
        Host->View(0)->WinProps.AntiAlias.Value = Samples;
    }
    /* 62 frames, so that the cache has turned static. */
    bool MakeStatic()
    {
        ResetCache();
        for (int i = 0; i < 62; i++)
            Host->RedrawAll();
        auto *C = dynamic_cast<gr::OglRenderingCacheBase *>(Scene.Node->RenderCache);
        return C != nullptr && C->Usage == gr::OGL_USAGE_STATIC;
    }
};

Fixture &Shared()
{
    static Fixture F;
    return F;
}

void SetRate(benchmark::State &State)
{
    State.counters["fps"] = benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}

/* Our static OpenGL 3.2 frame rates by what is drawn beside the front     */
/* faces, for the peer's ratios.                                            */
std::map<int, double> &OurRates()
{
    static std::map<int, double> Rates;
    return Rates;
}

/* Frames 2 to 59 after a build: the cache has dynamic usage. Argument:    */
/* the renderer's API version.                                             */
void BM_RendererDynamic(benchmark::State &State)
{
    Fixture &F = Shared();
    if (!F.Ok) {
        State.SkipWithError("no X display");
        return;
    }
    F.Use(static_cast<int>(State.range(0)), 0);
    F.ResetCache();
    F.Host->RedrawAll();
    for (auto _ : State) {
        benchmark::DoNotOptimize(F.Host->RedrawAll());
        glFinish();
    }
    auto *C = dynamic_cast<gr::OglRenderingCacheBase *>(F.Scene.Node->RenderCache);
    if (C == nullptr || C->Usage != gr::OGL_USAGE_DYNAMIC)
        State.SkipWithError("the cache left dynamic usage");
    SetRate(State);
}

/* Frames after the 60-frame switch: the cache has static usage.          */
/* Arguments: the renderer's API version; what is drawn beside the front   */
/* faces (Fixture::Extras); the anti-aliasing samples.                     */
void BM_RendererStatic(benchmark::State &State)
{
    Fixture &F = Shared();
    if (!F.Ok) {
        State.SkipWithError("no X display");
        return;
    }
    F.Use(static_cast<int>(State.range(0)), static_cast<int>(State.range(2)));
    F.Extras(static_cast<int>(State.range(1)));
    if (!F.MakeStatic()) {
        State.SkipWithError("the cache did not turn static");
        return;
    }
    auto Start = std::chrono::steady_clock::now();
    for (auto _ : State) {
        benchmark::DoNotOptimize(F.Host->RedrawAll());
        glFinish();
    }
    if (State.range(0) == 3 && State.range(2) == 0)
        OurRates()[static_cast<int>(State.range(1))] =
            State.iterations() / std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    F.ShadedOnly(true);
    F.Use(1, 0);
    SetRate(State);
}

/* Building the sphere's cache: tessellation records, shared vertices, the */
/* triangle order for the vertex cache and the normal groups.              */
void BM_BuildCache(benchmark::State &State)
{
    Fixture &F = Shared();
    if (!F.Ok) {
        State.SkipWithError("no X display");
        return;
    }
    gr::OglGridParams Grid;
    for (auto _ : State) {
        gr::OglCacheBuilder B;
        gr::BuildObjectCache(B, F.Scene.Node, Grid);
        benchmark::DoNotOptimize(B.SharedVertices.data());
    }
}

/* One element of the sphere's cache in buffer objects of its own, for the */
/* bare draw loops: the vertices it reads and the indices it draws.        */
struct BareElement {
    gr::OglWindow *View = nullptr;
    GLuint Buffers[2] = {0, 0};
    GLsizei Count = 0;
    gr::Matrix4f ViewMatrix, Projection;

    /* The element of Kind; Distinct: its segments as the OpenGL 3.2        */
    /* renderer draws them, each directed segment once. Empty when the view */
    /* has no context or the cache no such element.                         */
    bool Make(Fixture &F, int Kind, bool Distinct)
    {
        gr::OglCacheBuilder B;
        gr::OglGridParams Grid;
        gr::BuildObjectCache(B, F.Scene.Node, Grid);
        const gr::OglCacheElementSource *Src = nullptr;
        for (const auto &E : B.ElementSources)
            if (E->DrawState.Kind == Kind && !E->Indices.empty())
                Src = E.get();
        F.Use(1, 0);
        F.Host->RedrawAll(); /* Makes the context and measures the view. */
        View = F.Host->View(0);
        if (Src == nullptr || View->Context == nullptr || !View->SetCurrent(*View->Context))
            return false;
        const std::vector<gr::OglVertex> &Verts = Src->UsesSharedVertices ? B.SharedVertices : Src->Vertices;
        const std::vector<uint32_t> Idx =
            Distinct && Src->UsesSharedVertices ? gr::DistinctSegments(Src->Indices) : Src->Indices;
        glGenBuffers(2, Buffers);
        glBindBuffer(GL_ARRAY_BUFFER, Buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Verts.size() * sizeof(gr::OglVertex)), Verts.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(Idx.size() * 4), Idx.data(), GL_STATIC_DRAW);
        Count = static_cast<GLsizei>(Idx.size());
        ViewMatrix = View->ComputeViewMatrix();
        Projection = View->ComputeProjectionMatrix();
        return true;
    }
    ~BareElement()
    {
        if (Buffers[0] == 0)
            return;
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDeleteBuffers(2, Buffers);
    }
    /* Clears the view and loads the matrices and the vertex array. */
    void Begin() const
    {
        glViewport(0, 0, View->ClientWidth, View->ClientHeight);
        glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadTransposeMatrixf(Projection.m);
        glMatrixMode(GL_MODELVIEW);
        glLoadTransposeMatrixf(ViewMatrix.m);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, sizeof(gr::OglVertex), reinterpret_cast<void *>(0));
    }
    void End() const
    {
        glDisableClientState(GL_VERTEX_ARRAY);
        View->SwapBuffers();
        glFinish();
    }
};

/* The same vertices and indices in buffer objects, drawn by one          */
/* glDrawElements per frame with one light: the implementation's ceiling. */
void BM_BareDrawElements(benchmark::State &State)
{
    Fixture &F = Shared();
    if (!F.Ok) {
        State.SkipWithError("no X display");
        return;
    }
    BareElement E;
    if (!E.Make(F, 0, false)) {
        State.SkipWithError("no front-face element");
        return;
    }
    for (auto _ : State) {
        E.Begin();
        static const float Dir[4] = {1, 1, 3, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, Dir);
        glEnable(GL_LIGHT0);
        glEnable(GL_LIGHTING);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_CULL_FACE);
        glColor3f(0.8f, 0.3f, 0.3f);
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, sizeof(gr::OglVertex), reinterpret_cast<void *>(12));
        glDrawElements(GL_TRIANGLES, E.Count, GL_UNSIGNED_INT, nullptr);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        E.End();
    }
    SetRate(State);
}

/* The wireframe's segments as the OpenGL 3.2 renderer draws them (each   */
/* directed segment once), in one colour by one glDrawElements per frame: */
/* what the implementation takes for these lines alone. Argument 1 drops   */
/* them after the vertex stage (rasterizer discard), which leaves the      */
/* vertex shading and primitive assembly without the setup of each line.   */
void BM_BareLines(benchmark::State &State)
{
    Fixture &F = Shared();
    if (!F.Ok) {
        State.SkipWithError("no X display");
        return;
    }
    F.Extras(3);
    BareElement E;
    const bool Made = E.Make(F, 2, true);
    F.ShadedOnly(true);
    if (!Made) {
        State.SkipWithError("no wireframe element");
        return;
    }
    const bool Discard = State.range(0) == 1;
    for (auto _ : State) {
        E.Begin();
        glColor3f(1.0f, 1.0f, 1.0f);
        if (Discard)
            glEnable(GL_RASTERIZER_DISCARD);
        glDrawElements(GL_LINES, E.Count, GL_UNSIGNED_INT, nullptr);
        glDisable(GL_RASTERIZER_DISCARD);
        E.End();
    }
    char Label[64];
    std::snprintf(Label, sizeof(Label), "%d segments", E.Count / 2);
    State.SetLabel(Label);
    SetRate(State);
}

/* The sphere's front faces as a binary STL file. */
bool WriteSphereStl(Fixture &F, const std::string &Path)
{
    gr::OglCacheBuilder B;
    gr::OglGridParams Grid;
    gr::BuildObjectCache(B, F.Scene.Node, Grid);
    for (const auto &E : B.ElementSources) {
        if (E->DrawState.Kind != 0 || E->Indices.empty())
            continue;
        const std::vector<gr::OglVertex> &V = E->UsesSharedVertices ? B.SharedVertices : E->Vertices;
        std::ofstream Out(Path, std::ios::binary);
        char Header[80] = "sphere";
        Out.write(Header, sizeof(Header));
        uint32_t n = static_cast<uint32_t>(E->Indices.size() / 3);
        Out.write(reinterpret_cast<const char *>(&n), 4);
        for (size_t t = 0; t < n; t++) {
            float Rec[12] = {0, 0, 0};
            for (int k = 0; k < 3; k++)
                for (int c = 0; c < 3; c++)
                    Rec[3 + 3 * k + c] = V[E->Indices[3 * t + k]].Position[c];
            Out.write(reinterpret_cast<const char *>(Rec), sizeof(Rec));
            Out.write("\0\0", 2);
        }
        return static_cast<bool>(Out);
    }
    return false;
}

/* Open CASCADE's viewer on the sphere's triangles (readstl, shaded, with  */
/* the mesh edges when the argument is 1), frames per second by vfps, in   */
/* the view size of ours; the label gives our static OpenGL 3.2 rate with  */
/* the same extras over the peer's. DRAW loads its OpenGL driver by the    */
/* unversioned library name, which only the development package installs:  */
/* a link to the versioned one in the scratch directory stands in.         */
void BM_OcctViewer(benchmark::State &State)
{
    Fixture &F = Shared();
    if (!F.Ok) {
        State.SkipWithError("no X display");
        return;
    }
    const char *Env = std::getenv("TARVEX_OCCT_DRAW");
    const std::string Draw = Env != nullptr ? Env : "occt-draw";
    char Dir[] = "/tmp/tarvex_occt_view_XXXXXX";
    if (mkdtemp(Dir) == nullptr) {
        State.SkipWithError("no scratch directory");
        return;
    }
    const std::string D = Dir, Stl = D + "/sphere.stl", Tcl = D + "/view.tcl", Out = D + "/out.txt",
                      Lib = D + "/libTKOpenGlTest.so";
    const bool Edges = State.range(0) == 1;
    int w = 1280, h = 1024;
    if (const char *v = std::getenv("BENCH_VIEW_SIZE"))
        std::sscanf(v, "%dx%d", &w, &h);
    for (const char *Base : {"/usr/lib/x86_64-linux-gnu", "/usr/lib64", "/usr/lib"}) {
        const std::string Versioned = std::string(Base) + "/libTKOpenGlTest.so.7";
        if (access(Versioned.c_str(), R_OK) == 0 && symlink(Versioned.c_str(), Lib.c_str()) == 0)
            break;
    }
    if (!WriteSphereStl(F, Stl)) {
        State.SkipWithError("the sphere was not written");
        return;
    }
    std::ofstream(Tcl) << "pload MODELING VISUALIZATION OPENGL XSDRAW\n"
                       << "readstl m " << Stl << "\n"
                       << "vinit View1 w=" << w << " h=" << h << "\n"
                       << "vdisplay -dispMode 1 m\n"
                       << "vaspects m -drawEdges " << (Edges ? 1 : 0) << "\n"
                       << "vfit\n"
                       << "vfps 5\n"
                       << "puts [vfps 20]\n"
                       << "exit\n";
    const std::string Cmd = "LD_LIBRARY_PATH=" + D + " " + Draw + " -b -f " + Tcl + " > " + Out + " 2>&1";
    double Fps = -1, Seconds = 0;
    for (auto _ : State) {
        Fps = -1;
        if (std::system(Cmd.c_str()) == 0) {
            std::ifstream In(Out);
            for (std::string Line; std::getline(In, Line);)
                if (Line.rfind("FPS: ", 0) == 0)
                    Fps = std::atof(Line.c_str() + 5);
        }
        if (!(Fps > 0)) {
            State.SkipWithError("DRAW did not run or did not report its frame rate");
            break;
        }
        State.SetIterationTime(1.0 / Fps);
        Seconds += 1.0 / Fps;
    }
    for (const std::string &f : {Stl, Tcl, Out, Lib})
        std::remove(f.c_str());
    rmdir(Dir);
    if (!(Fps > 0))
        return;
    SetRate(State);
    auto Ours = OurRates().find(Edges ? 1 : 0);
    if (Ours != OurRates().end()) {
        char Label[64];
        std::snprintf(Label, sizeof(Label), "ours/peer %.2f", Ours->second * Seconds / State.iterations());
        State.SetLabel(Label);
    }
}

} /* namespace */

/* The benchmarks with the "fps" counter first: the CSV output takes its */
/* columns from the first one.                                           */
BENCHMARK(BM_BareDrawElements)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_BareLines)
    ->ArgName("discard")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime();
BENCHMARK(BM_RendererDynamic)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_RendererStatic)
    ->ArgNames({"api", "extras", "aa"})
    ->Args({1, 0, 0})
    ->Args({3, 0, 0})
    ->Args({1, 1, 0})
    ->Args({3, 1, 0})
    ->Args({1, 2, 0})
    ->Args({3, 2, 0})
    ->Args({1, 3, 0})
    ->Args({3, 3, 0})
    ->Args({1, 0, 4})
    ->Args({3, 0, 4})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime();
BENCHMARK(BM_OcctViewer)
    ->ArgName("edges")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseManualTime();
BENCHMARK(BM_BuildCache)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_MAIN();
