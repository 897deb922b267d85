/* CGAL beside our polygonal Booleans: the corefinement union of the two
 * spheres of peers_spheres.h, exact predicates and inexact constructions
 * as CGAL recommends for it, with the result's volume and the process's
 * peak memory as counters. */
#include <benchmark/benchmark.h>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Surface_mesh.h>

#include "peers_counters.h"
#include "peers_spheres.h"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
namespace PMP = CGAL::Polygon_mesh_processing;

Mesh ToMesh(const PeerMeshStruct &M)
{
    Mesh m;
    std::vector<Mesh::Vertex_index> V;
    for (const auto &p : M.P)
        V.push_back(m.add_vertex(Kernel::Point_3(p[0], p[1], p[2])));
    for (const auto &t : M.T)
        m.add_face(V[t[0]], V[t[1]], V[t[2]]);
    return m;
}

/* Corefinement changes its inputs: each round works on fresh copies, */
/* made outside the timing.                                             */
void BM_CgalSpheresUnion(benchmark::State &State)
{
    const Mesh A = ToMesh(PeerSphereA()), B = ToMesh(PeerSphereB());
    double Volume = 0, Faces = 0;
    for (auto _ : State) {
        State.PauseTiming();
        Mesh a = A, b = B, Out;
        State.ResumeTiming();
        if (!PMP::corefine_and_compute_union(a, b, Out)) {
            State.SkipWithError("corefine_and_compute_union failed");
            break;
        }
        State.PauseTiming();
        Volume = PMP::volume(Out);
        Faces = static_cast<double>(Out.number_of_faces());
        State.ResumeTiming();
    }
    PeerReportResult(State, Volume, Faces);
}

} // namespace

BENCHMARK(BM_CgalSpheresUnion)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
