/* The input polygons' planes and boxes, kept beside the polygons. */
#include <algorithm>
#include <cmath>

#include "bool/bool_local.h"
#include "vorn/ip_obj.h"

namespace {

// Measures a polygon list and picks out the polygons that can be used, without copying their
// vertices: each kept record points back into the input and carries a unit normal, a plane offset
// and a vertex count, with its box stored at the same index. The box of the finite vertices yields
// the tolerance, which then decides which polygons reach the clip box when the mesh is built.
// Vertex lists may be rings or end in null.
bool FinitePt(const VrnPtType p)
{
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

} // namespace

BoolBoxStruct BoolPolysBox(const IPPolygonStruct *Pls)
{
    BoolBoxStruct Box;
    for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext) {
        const IPVertexStruct *V = Pl->PVertex;
        if (V != nullptr)
            do {
                if (FinitePt(V->Coord))
                    Box.Add(BoolPt{V->Coord[0], V->Coord[1], V->Coord[2]});
                V = V->Pnext;
            } while (V != nullptr && V != Pl->PVertex);
    }
    return Box;
}

double BoolTolerance(const BoolBoxStruct &Box)
{
    const BoolPt &Min = Box.Lo, &Max = Box.Hi;
    double d2 = 0, Far = 0;
    for (int k = 0; k < 3; k++) {
        d2 += (Max[k] - Min[k]) * (Max[k] - Min[k]);
        Far = std::max({Far, std::fabs(Min[k]), std::fabs(Max[k])});
    }
    /* Rounding grows with the distance from the origin: the tolerance stays */
    /* above it, also for inputs of no size.                                 */
    double Size = std::sqrt(d2);
    // The second term keeps the tolerance above rounding even where the first is 0: a unit cube at
    // the origin has Size 1.732 and Far 1, which adds about 2.7e-14. The last term keeps it
    // positive when every coordinate is 0.
    return BoolGetPerturbAmount() * Size + 1e-14 * (Size + Far) + 1e-300;
}

void BoolMeshBuild(const IPPolygonStruct *Pls, const BoolBoxStruct *Clip, double Eps, BoolMeshStruct &Mesh)
{
    Mesh.Polys.clear();
    Mesh.Boxes.clear();
    Mesh.NumVrtcs = 0;
    Mesh.All = BoolBoxStruct();
    /* Fresh memory is slow to touch; the list's length is cheap to find. */
    Mesh.Polys.reserve(static_cast<std::size_t>(IPPolyListLen(Pls)));
    Mesh.Boxes.reserve(Mesh.Polys.capacity());
    for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext) {
        if (Pl->PVertex == nullptr)
            continue;
        BoolMeshPolyStruct P{};
        P.V = Pl->PVertex;
        // A polygon skipped further down leaves NumVrtcs alone, so the numbers of the kept ones
        // run on without gaps.
        P.First = Mesh.NumVrtcs;
        /* Newell's normal: exact for planar polygons, a fair average else. */
        BoolPt N{0, 0, 0}, C{0, 0, 0};
        BoolBoxStruct Box;
        bool Finite = true;
        const IPVertexStruct *V = Pl->PVertex;
        do {
            const IPVertexStruct *W = V->Pnext != nullptr ? V->Pnext : Pl->PVertex;
            const VrnRType *a = V->Coord, *b = W->Coord;
            Finite = Finite && FinitePt(a);
            N[0] += (a[1] - b[1]) * (a[2] + b[2]);
            N[1] += (a[2] - b[2]) * (a[0] + b[0]);
            N[2] += (a[0] - b[0]) * (a[1] + b[1]);
            BoolPt p{a[0], a[1], a[2]};
            for (int k = 0; k < 3; k++)
                C[k] += a[k];
            Box.Add(p);
            P.Count++;
            V = V->Pnext;
        } while (V != nullptr && V != Pl->PVertex);
        double Len = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
        // Written as !(Len > 0) so that NaN fails as well; a sum of squares that overflows gives
        // an infinite length and is turned away too.
        if (!Finite || P.Count < 3 || !(Len > 0) || !std::isfinite(Len))
            continue;
        if (Clip != nullptr && !BoolBoxesMeet(Box, *Clip, Eps))
            continue;
        P.D = 0;
        // The plane goes through the average of the vertices: a square at z = 3 with normal (0, 0,
        // 1) has C[2] = 12 and Count 4, so D = -3.
        for (int k = 0; k < 3; k++) {
            P.N[k] = N[k] / Len;
            P.D -= P.N[k] * C[k] / P.Count;
        }
        Mesh.All.AddBox(Box);
        Mesh.NumVrtcs += P.Count;
        Mesh.Polys.push_back(P);
        Mesh.Boxes.push_back(Box);
    }
}

void BoolPolyVertices(const BoolMeshPolyStruct &P, std::vector<BoolPt> &Pts)
{
    Pts.resize(static_cast<std::size_t>(P.Count));
    const IPVertexStruct *V = P.V;
    for (int i = 0; i < P.Count; i++, V = V->Pnext)
        Pts[i] = {V->Coord[0], V->Coord[1], V->Coord[2]};
}
