/* Loading and drawing an IGES composite curve (102) of 2^14 to 2^17       */
/* segments, lines (110) or cubic arcs (126), as the program does: the     */
/* kernel's IGES reader with the program's load parameters, then the       */
/* renderer's tessellation of the curve node into its cache (what a view   */
/* draws, without the GL upload). Times should grow linearly with the      */
/* segments.                                                               */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "GrCache.h"
#include "GrGrid.h"
#include "GrTessellate.h"
#include "VrnDspDbObject.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"

namespace {

/* An IGES file in fixed 80-column records: entities of a type and their */
/* free-format parameters, laid out in the D and P sections.            */
class IgesWriter {
public:
    /* Adds an entity; Dependent ones are not objects of their own. Returns */
    /* its directory pointer (the number of its first D line).             */
    int Add(int Type, const std::string &Params, bool Dependent)
    {
        const int DirLine = static_cast<int>(Dir.size()) + 1, FirstP = PLine + 1;
        const int Lines = AddParams(Params, DirLine);
        Dir.push_back(Record(
            Fmt("%8d%8d%8d%8d%8d%8d%8d%8d%8s", Type, FirstP, 0, 0, 0, 0, 0, 0, Dependent ? "00010000" : "00000000"),
            'D', DirLine));
        Dir.push_back(Record(Fmt("%8d%8d%8d%8d%8d", Type, 0, 0, Lines, 0), 'D', DirLine + 1));
        return DirLine;
    }

    bool Write(const std::string &Path) const
    {
        std::ofstream f(Path, std::ios::binary);
        f << Record("", 'S', 1) << Record("1H,,1H;;", 'G', 1);
        for (const std::string &s : Dir)
            f << s;
        for (const std::string &s : Par)
            f << s;
        f << Record(Fmt("S%07dG%07dD%07dP%07d", 1, 1, static_cast<int>(Dir.size()), PLine), 'T', 1);
        return static_cast<bool>(f);
    }

private:
    std::vector<std::string> Dir, Par;
    int PLine = 0;

    template <typename... A> static std::string Fmt(const char *F, A... Args)
    {
        char Buf[128];
        std::snprintf(Buf, sizeof Buf, F, Args...);
        return Buf;
    }

    static std::string Record(const std::string &Body, char Section, int Seq)
    {
        return Fmt("%-72s%c%7d\n", Body.c_str(), Section, Seq);
    }

    /* Parameters broken after delimiters into lines of at most 64 columns. */
    int AddParams(const std::string &Params, int DirLine)
    {
        int Lines = 0;
        std::string Line;
        size_t From = 0;
        while (From < Params.size()) {
            size_t To = Params.find_first_of(",;", From);
            const std::string Item = Params.substr(From, To - From + 1);
            From = To + 1;
            if (Line.size() + Item.size() > 64) {
                Par.push_back(Record(Fmt("%-64s%8d", Line.c_str(), DirLine), 'P', ++PLine));
                Lines++;
                Line.clear();
            }
            Line += Item;
        }
        Par.push_back(Record(Fmt("%-64s%8d", Line.c_str(), DirLine), 'P', ++PLine));
        return Lines + 1;
    }
};

/* Point s of the helix the segments follow. */
void Helix(double s, double *P)
{
    P[0] = std::cos(s);
    P[1] = std::sin(s);
    P[2] = 0.01 * s;
}

constexpr double Step = 0.01; /* Helix parameter per segment. */

std::string Reals(const double *P, int n)
{
    std::string s;
    char Buf[32];
    for (int i = 0; i < n; i++) {
        std::snprintf(Buf, sizeof Buf, ",%.17g", P[i]);
        s += Buf;
    }
    return s;
}

/* Segment k as a line (110) from helix point k to point k + 1. */
std::string LineSegment(int k)
{
    double P[6];
    Helix(k * Step, P);
    Helix((k + 1) * Step, P + 3);
    return "110" + Reals(P, 6) + ";";
}

/* Segment k as a cubic Bezier arc (126) between the same points, its */
/* inner points along the helix's tangents there.                     */
std::string CubicSegment(int k)
{
    double P[12];
    Helix(k * Step, P);
    Helix((k + 1) * Step, P + 9);
    for (int End = 0; End < 2; End++) {
        const double s = (k + End) * Step, T[3] = {-std::sin(s), std::cos(s), 0.01}, Sign = End ? -1.0 : 1.0;
        for (int c = 0; c < 3; c++)
            P[3 + 3 * End + c] = P[9 * End + c] + Sign * Step / 3 * T[c];
    }
    return "126,3,3,0,0,1,0,0.,0.,0.,0.,1.,1.,1.,1.,1.,1.,1.,1." + Reals(P, 12) + ",0.,1.,0.,0.,0.;";
}

std::string CompositeFile(int Segments, int Type, std::string (*Segment)(int))
{
    IgesWriter W;
    std::string Composite = "102," + std::to_string(Segments);
    for (int k = 0; k < Segments; k++)
        Composite += "," + std::to_string(W.Add(Type, Segment(k), true));
    W.Add(102, Composite + ";", false);
    const std::string Path =
        (std::filesystem::temp_directory_path() / ("bench_iges_composite_" + std::to_string(::getpid()) + ".igs"))
            .string();
    return W.Write(Path) ? Path : std::string();
}

double ThreadSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + 1e-9 * t.tv_nsec;
}

/* Arg: the segments of the composite. Beside the whole time, draw_ms is  */
/* the processor time of the drawing alone.                               */
void LoadAndDraw(benchmark::State &State, int Type, std::string (*Segment)(int))
{
    const int Segments = static_cast<int>(State.range(0));
    const std::string Path = CompositeFile(Segments, Type, Segment);
    if (Path.empty()) {
        State.SkipWithError("the IGES file could not be written");
        return;
    }
    IPIgesLoadParamsStruct Params = IPIgesLoadDfltParams;
    Params.Messages = 0;
    size_t Vertices = 0;
    double Draw = 0.0;
    for (auto _ : State) {
        IPObjectStruct *Obj = IPIgesLoadFile(Path.c_str(), &Params);
        if (Obj == nullptr || Obj->ObjType != IP_OBJ_CURVE) {
            State.SkipWithError("the composite did not load as one curve");
            IPFreeObject(Obj);
            break;
        }
        auto *Node = new VrnDspDbObjectClass(Obj, VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
        gr::OglCacheBuilder B;
        const double t0 = ThreadSeconds();
        gr::BuildObjectCache(B, Node, gr::OglGridParams());
        Draw += ThreadSeconds() - t0;
        Vertices = B.SharedVertices.size();
        for (const auto &E : B.ElementSources)
            Vertices += E->Vertices.size();
        benchmark::DoNotOptimize(Vertices);
        delete Node;
    }
    std::filesystem::remove(Path);
    if (Vertices <= static_cast<size_t>(Segments))
        State.SkipWithError("the curve was drawn with fewer vertices than segments");
    State.counters["segments/s"] =
        benchmark::Counter(static_cast<double>(Segments) * State.iterations(), benchmark::Counter::kIsRate);
    State.counters["draw_ms"] = 1e3 * Draw / std::max<double>(1.0, static_cast<double>(State.iterations()));
}

/* Line segments, the common case (a drawing's outline). */
void BM_IgesCompositeCurve(benchmark::State &State)
{
    LoadAndDraw(State, 110, LineSegment);
}

/* Cubic segments: larger entities to read, and spans to sample. */
void BM_IgesCompositeCubicCurve(benchmark::State &State)
{
    LoadAndDraw(State, 126, CubicSegment);
}

} // namespace

BENCHMARK(BM_IgesCompositeCurve)->RangeMultiplier(2)->Range(1 << 14, 1 << 17)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IgesCompositeCubicCurve)->RangeMultiplier(2)->Range(1 << 14, 1 << 17)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
