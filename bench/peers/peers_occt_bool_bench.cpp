/* Open CASCADE beside our polygonal Booleans: BRepAlgoAPI_Fuse of the two
 * spheres of peers_spheres.h, each a solid of one planar face per triangle
 * with the triangles' shared edges and vertices, with the result's volume
 * and the process's peak memory as counters. One round: it runs minutes. */
#include <benchmark/benchmark.h>

#include <map>
#include <utility>
#include <vector>

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Builder.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

#include "peers_counters.h"
#include "peers_spheres.h"

namespace {

/* TopoDS_Builder rather than BRep_Builder: Debian's headers of the latter */
/* need one (NCollection_AliasedArray.hxx) that the packages lack.         */
TopoDS_Shape ToSolid(const PeerMeshStruct &M)
{
    TopoDS_Builder B;
    std::vector<TopoDS_Vertex> V;
    for (const auto &p : M.P)
        V.push_back(BRepBuilderAPI_MakeVertex(gp_Pnt(p[0], p[1], p[2])));
    std::map<std::pair<int, int>, TopoDS_Edge> Edges;
    auto Edge = [&](int a, int b) {
        const std::pair<int, int> Key(std::min(a, b), std::max(a, b));
        auto It = Edges.find(Key);
        if (It == Edges.end())
            It = Edges.emplace(Key, BRepBuilderAPI_MakeEdge(V[Key.first], V[Key.second]).Edge()).first;
        return a < b ? It->second : TopoDS::Edge(It->second.Reversed());
    };
    TopoDS_Shell Shell;
    B.MakeShell(Shell);
    for (const auto &t : M.T) {
        TopoDS_Wire W;
        B.MakeWire(W);
        for (int k = 0; k < 3; k++)
            B.Add(W, Edge(t[k], t[(k + 1) % 3]));
        const gp_Pnt a(M.P[t[0]][0], M.P[t[0]][1], M.P[t[0]][2]), b(M.P[t[1]][0], M.P[t[1]][1], M.P[t[1]][2]),
            c(M.P[t[2]][0], M.P[t[2]][1], M.P[t[2]][2]);
        B.Add(Shell, BRepBuilderAPI_MakeFace(gp_Pln(a, gp_Dir(gp_Vec(a, b).Crossed(gp_Vec(a, c)))), W, true).Face());
    }
    TopoDS_Solid Solid;
    B.MakeSolid(Solid);
    B.Add(Solid, Shell);
    return Solid;
}

void BM_OcctSpheresFuse(benchmark::State &State)
{
    const TopoDS_Shape A = ToSolid(PeerSphereA()), B = ToSolid(PeerSphereB());
    double Volume = 0, Faces = 0;
    for (auto _ : State) {
        BRepAlgoAPI_Fuse Fuse(A, B);
        if (!Fuse.IsDone()) {
            State.SkipWithError("BRepAlgoAPI_Fuse failed");
            break;
        }
        State.PauseTiming();
        GProp_GProps Props;
        BRepGProp::VolumeProperties(Fuse.Shape(), Props);
        Volume = Props.Mass();
        Faces = 0;
        for (TopExp_Explorer x(Fuse.Shape(), TopAbs_FACE); x.More(); x.Next())
            Faces++;
        State.ResumeTiming();
    }
    PeerReportResult(State, Volume, Faces);
}

} // namespace

BENCHMARK(BM_OcctSpheresFuse)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
