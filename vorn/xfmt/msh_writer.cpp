/* Mesh writer: nodes merged within a tolerance, then typed elements. */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "vorn/ip_files.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/vrn_base.h"
#include "xfmt/xfmt_internal.h"

namespace {

// Turns polygons, polylines, points and sampled surfaces into numbered nodes and elements and
// writes them as an MSH 2.2 text file. AddObject walks the object tree and passes each point to
// Mesh::Node, which returns a 1-based node number, and each list of numbers to Mesh::Add, which
// settles the element type. Writing starts only when the whole mesh is gathered, because the
// counts come before the data and the choice between quads and triangles depends on all elements.
enum { MSH_LINE = 1, MSH_TRI = 2, MSH_QUAD = 3, MSH_POINT = 15 };

class Mesh {
public:
    // A negative or NaN tolerance becomes 0, which turns merging off: even equal points then get
    // separate nodes.
    explicit Mesh(double Tol) : Tol(Tol > 0 ? Tol : 0) {}
    std::vector<std::array<double, 3>> Nodes;
    std::vector<std::pair<int, std::vector<long>>> Elems;

    long Node(const double *p)
    {
        if (Tol == 0) {
            Nodes.push_back({p[0], p[1], p[2]});
            return long(Nodes.size());
        }
        // Cells have an edge of Tol, so a node within Tol is at most one cell away on each axis.
        // With Tol 0.1, a coordinate of 0.25 falls in cell 2, and cells 1 to 3 are searched.
        int64_t c[3];
        for (int j = 0; j < 3; j++)
            c[j] = int64_t(std::floor(p[j] / Tol));
        for (int64_t i = c[0] - 1; i <= c[0] + 1; i++)
            for (int64_t j = c[1] - 1; j <= c[1] + 1; j++)
                for (int64_t k = c[2] - 1; k <= c[2] + 1; k++) {
                    auto R = Grid.equal_range(Key(i, j, k));
                    for (auto It = R.first; It != R.second; ++It) {
                        // Different cells can share a key, so the true distance decides. The first
                        // node within reach is taken, not the nearest, and it keeps its own
                        // coordinates.
                        const auto &q = Nodes[It->second - 1];
                        if (std::hypot(q[0] - p[0], q[1] - p[1], q[2] - p[2]) <= Tol)
                            return It->second;
                    }
                }
        Nodes.push_back({p[0], p[1], p[2]});
        Grid.emplace(Key(c[0], c[1], c[2]), long(Nodes.size()));
        return long(Nodes.size());
    }

    void Add(int Type, std::vector<long> Ids)
    {
        /* Merged nodes may collapse an element: drop repeated neighbours. */
        Ids.erase(std::unique(Ids.begin(), Ids.end()), Ids.end());
        // A closed outline may also end on its first node: {1, 2, 3, 1} becomes {1, 2, 3}.
        if (Ids.size() > 1 && Type != MSH_POINT && Ids.front() == Ids.back())
            Ids.pop_back();
        size_t Need = Type == MSH_POINT ? 1 : Type == MSH_LINE ? 2 : 3;
        if (Ids.size() < Need)
            return;
        // For faces the number of corners left decides, not Type: a quad {1, 2, 2, 3} ends as one
        // triangle, and {1, 2, 3, 4, 5} is fanned into 1 2 3, 1 3 4 and 1 4 5.
        if (Type == MSH_POINT || Type == MSH_LINE)
            Elems.emplace_back(Type, Ids);
        else if (Ids.size() == 4)
            Elems.emplace_back(MSH_QUAD, Ids);
        else
            for (size_t i = 1; i + 1 < Ids.size(); i++)
                Elems.emplace_back(MSH_TRI, std::vector<long>{Ids[0], Ids[i], Ids[i + 1]});
    }

private:
    double Tol;
    std::unordered_multimap<int64_t, long> Grid;
    static int64_t Key(int64_t i, int64_t j, int64_t k) { return (i * 73856093) ^ (j * 19349663) ^ (k * 83492791); }
};

void AddPolys(Mesh &M, const IPObjectStruct *O)
{
    int Kind = O->Tags & IP_OBJ_POLY_KIND_MASK;
    for (const IPPolygonStruct *Pl = O->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<long> Ids;
        const IPVertexStruct *V = Pl->PVertex;
        if (V == nullptr)
            continue;
        // Stops at a null link or back at the first vertex, so open and circular vertex lists both
        // work.
        do {
            Ids.push_back(M.Node(V->Coord));
            V = V->Pnext;
        } while (V != nullptr && V != Pl->PVertex);
        if (Kind == IP_OBJ_POINTLIST_KIND) {
            for (long i : Ids)
                M.Add(MSH_POINT, {i});
        } else if (Kind == IP_OBJ_POLYLINE_KIND) {
            for (size_t i = 1; i < Ids.size(); i++)
                M.Add(MSH_LINE, {Ids[i - 1], Ids[i]});
        } else {
            M.Add(MSH_TRI, Ids);
        }
    }
}

void AddObject(Mesh &M, const IPObjectStruct *O, int Nu, int Nv)
{
    if (IP_IS_OLST_OBJ(O)) {
        for (int i = 0; i < IPListObjectLength(O); i++)
            AddObject(M, IPListObjectGet(O, i), Nu, Nv);
    } else if (IP_IS_SRF_OBJ(O)) {
        for (const CagdSrfStruct *Srf = O->U.Srfs; Srf != nullptr; Srf = Srf->Pnext) {
            double U0, U1, V0, V1;
            CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
            std::vector<long> Ids;
            // Nu and Nv are at least 2, which keeps the divisors below above zero and puts the
            // last sample at the end of the domain.
            for (int i = 0; i < Nu; i++)
                for (int j = 0; j < Nv; j++) {
                    double P[3];
                    if (!CagdSrfEvalE3(Srf, U0 + (U1 - U0) * i / (Nu - 1), V0 + (V1 - V0) * j / (Nv - 1), P))
                        return;
                    Ids.push_back(M.Node(P));
                }
            // Sample (i, j) is entry i * Nv + j of Ids. With Nu = Nv = 2 the one quad takes
            // entries 0, 2, 3, 1, in order around the cell.
            for (int i = 0; i + 1 < Nu; i++)
                for (int j = 0; j + 1 < Nv; j++)
                    M.Add(MSH_QUAD,
                          {Ids[i * Nv + j], Ids[(i + 1) * Nv + j], Ids[(i + 1) * Nv + j + 1], Ids[i * Nv + j + 1]});
        }
    } else {
        xfmt::ForEachPolyObject(O, [&](const IPObjectStruct *P) { AddPolys(M, P); });
    }
}

} // namespace

int IPMshSaveFile(const IPObjectStruct *PObj, const char *FileName, int Messages, const int Samples[4],
                  double Tolerance, int MixedElements, int Quads)
{
    if (FileName == nullptr || PObj == nullptr) {
        VornFatalError("No file name or object given.\n");
        return 0;
    }
    /* Bounded: a bad sample count must not exhaust memory. */
    int Nu = std::clamp(Samples ? Samples[0] : 2, 2, 1024), Nv = std::clamp(Samples ? Samples[1] : 2, 2, 1024);
    Mesh M(Tolerance);
    AddObject(M, PObj, Nu, Nv);
    bool HasTri = std::any_of(M.Elems.begin(), M.Elems.end(), [](auto &e) { return e.first == MSH_TRI; });
    // Without MixedElements a single triangle, such as a collapsed quad, forces all quads to be
    // split. Each is cut along its 0-2 diagonal in place, so the element order holds.
    if (!Quads || (!MixedElements && HasTri)) {
        std::vector<std::pair<int, std::vector<long>>> Split;
        for (auto &e : M.Elems)
            if (e.first == MSH_QUAD) {
                Split.emplace_back(MSH_TRI, std::vector<long>{e.second[0], e.second[1], e.second[2]});
                Split.emplace_back(MSH_TRI, std::vector<long>{e.second[0], e.second[2], e.second[3]});
            } else {
                Split.push_back(e);
            }
        M.Elems.swap(Split);
    }
    FILE *f = IPOpenReplacement(FileName, "w");
    if (f == nullptr) {
        VornFatalErrorPrintf("Cannot open file \"%s\" for writing.\n", FileName);
        return 0;
    }
    std::fprintf(f, "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n%zu\n", M.Nodes.size());
    // Seventeen significant digits give back the same double when read.
    for (size_t i = 0; i < M.Nodes.size(); i++)
        std::fprintf(f, "%zu %.17g %.17g %.17g\n", i + 1, M.Nodes[i][0], M.Nodes[i][1], M.Nodes[i][2]);
    std::fprintf(f, "$EndNodes\n$Elements\n%zu\n", M.Elems.size());
    for (size_t i = 0; i < M.Elems.size(); i++) {
        // The 2 is the number of tags that follow, here 0 and 1; the node numbers come after them.
        std::fprintf(f, "%zu %d 2 0 1", i + 1, M.Elems[i].first);
        for (long n : M.Elems[i].second)
            std::fprintf(f, " %ld", n);
        std::fprintf(f, "\n");
    }
    std::fprintf(f, "$EndElements\n");
    bool Ok = IPCloseReplacement(f, true);
    if (!Ok)
        VornFatalErrorPrintf("Cannot write file \"%s\".\n", FileName);
    else if (Messages)
        VornInformationMsgPrintf("Saved %zu nodes and %zu elements to \"%s\".\n", M.Nodes.size(), M.Elems.size(),
                                 FileName);
    return Ok;
}
