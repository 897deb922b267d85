/* Frames per second of the fixed-function renderer for a mesh of about one */
/* million triangles in an 800x600 view. Needs an X display ($DISPLAY).     */
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "GrOglWindow.h"
#include "GrRenderer.h"
#include "GrViewHost.h"
#include "VrnDspDbObject.h"
#include "vorn/ip_obj.h"

namespace {

struct MeshScene : gr::ISceneSource {
    VrnDspDbObjectClass *Node = nullptr;
    void GatherGeometry(std::vector<VrnDspDbObjectClass *> &Out) override { Out.push_back(Node); }
};

/* n x n quads over [-1, 1]^2, two triangles each once fanned. */
IPObjectStruct *Mesh(int n)
{
    IPPolygonStruct *Pl = nullptr;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            double x0 = -1 + 2.0 * i / n, x1 = -1 + 2.0 * (i + 1) / n;
            double y0 = -1 + 2.0 * j / n, y1 = -1 + 2.0 * (j + 1) / n;
            double P[4][2] = { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } };
            IPVertexStruct *V = nullptr;
            for (int k = 3; k >= 0; k--) {
                V = IPAllocVertex2(V);
                V -> Coord[0] = P[k][0];
                V -> Coord[1] = P[k][1];
                V -> Coord[2] = 0.1 * P[k][0] * P[k][1];
            }
            Pl = IPAllocPolygon(0, V, Pl);
            IPUpdatePolyPlane(Pl);
        }
    return IPGenPolyObject("mesh", Pl, nullptr);
}

void BM_RenderMillionTriangles(benchmark::State &State)
{
    static int Argc = 1;
    static char Name[] = "bench_render_frames";
    static char *Argv[] = { Name, nullptr };
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(Argc, Argv)) {
        State.SkipWithError("no X display");
        return;
    }
    wxTheApp -> CallOnInit();
    auto *F = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(800, 600));
    {
        gr::OglViewHost Host(F);
        F -> Show();
        for (int i = 0; i < 20; i++)
            wxYield();
        MeshScene Scene;
        Scene.Node = new VrnDspDbObjectClass(Mesh(708), VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
        Scene.Node -> CurrentProps.DrwSolid.Value = 1;
        Scene.Node -> CurrentProps.Shading.Value = 3;
        Host.SetSceneSource(&Scene);
        float Offset[3] = { 0, -2, 3 }, At[3] = { 0, 0, 0 };
        Host.View(0) -> Camera -> SetLookAt(Offset, At, 0, 0, 1);
        for (auto _ : State) {
            benchmark::DoNotOptimize(Host.RedrawAll());
            glFinish();
        }
        State.counters["fps"] = benchmark::Counter(static_cast<double>(State.iterations()),
                                                   benchmark::Counter::kIsRate);
        delete Scene.Node;
    }
    F -> Destroy();
    wxEntryCleanup();
}

}   /* namespace */

BENCHMARK(BM_RenderMillionTriangles)->Unit(benchmark::kMillisecond)->Iterations(70);
BENCHMARK_MAIN();
