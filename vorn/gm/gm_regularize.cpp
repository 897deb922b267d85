/* Making a polygon mesh conforming: close vertices welded, degenerate
 * polygons dropped and T-junctions split so neighbours share whole edges. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "gm/gm_mesh_topo.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

/* One corner of an output polygon: its welded id (-1 for a new centre),  */
/* position and the vertex it comes from (NULL for a new one).             */
struct Corner {
    int Id;
    VrnRType Coord[3];
    const IPVertexStruct *Src;
    VrnRType Normal[3];
    bool HasNormal;
    unsigned char Tags;
};

/* Welded points binned on a grid, to find those near an edge. */
class PointGrid {
public:
    PointGrid(const std::vector<GMPt3> &Pts, VrnRType Cell) : Pts(Pts), Cell(Cell)
    {
        for (size_t i = 0; i < Pts.size(); i++)
            Bins[GMGridKey(GMGridCell(Pts[i][0], Cell), GMGridCell(Pts[i][1], Cell), GMGridCell(Pts[i][2], Cell))]
                .push_back((int)i);
    }

    /* Ids of the points inside the box [Lo, Hi], perhaps with others.     */
    std::vector<int> Candidates(const VrnRType Lo[3], const VrnRType Hi[3]) const
    {
        int64_t c0[3], c1[3];
        double Cells = 1.0;
        for (int k = 0; k < 3; k++) {
            c0[k] = GMGridCell(Lo[k], Cell);
            c1[k] = GMGridCell(Hi[k], Cell);
            Cells *= (double)(c1[k] - c0[k] + 1);
        }
        std::vector<int> Res;
        if (Cells > (double)Pts.size()) { /* A long edge: scanning all is cheaper. */
            for (size_t i = 0; i < Pts.size(); i++)
                Res.push_back((int)i);
            return Res;
        }
        for (int64_t i = c0[0]; i <= c1[0]; i++)
            for (int64_t j = c0[1]; j <= c1[1]; j++)
                for (int64_t k = c0[2]; k <= c1[2]; k++) {
                    auto It = Bins.find(GMGridKey(i, j, k));
                    if (It != Bins.end())
                        Res.insert(Res.end(), It->second.begin(), It->second.end());
                }
        return Res;
    }

private:
    const std::vector<GMPt3> &Pts;
    VrnRType Cell;
    std::unordered_map<uint64_t, std::vector<int>> Bins;
};

/* The welded points within Tol of the inside of the edge (a, b), in order */
/* from a, each with its parameter along the edge.                          */
std::vector<std::pair<VrnRType, int>> PointsOnEdge(const std::vector<GMPt3> &Pts, const PointGrid &Grid, int a, int b,
                                                   VrnRType Tol)
{
    const GMPt3 &A = Pts[a], &B = Pts[b];
    VrnRType Lo[3], Hi[3], D[3], L2 = 0.0;
    for (int k = 0; k < 3; k++) {
        Lo[k] = std::min(A[k], B[k]) - Tol;
        Hi[k] = std::max(A[k], B[k]) + Tol;
        D[k] = B[k] - A[k];
        L2 += D[k] * D[k];
    }
    std::vector<std::pair<VrnRType, int>> Res;
    if (L2 <= 0.0)
        return Res;
    for (int q : Grid.Candidates(Lo, Hi)) {
        if (q == a || q == b)
            continue;
        const GMPt3 &P = Pts[q];
        const VrnRType t = ((P[0] - A[0]) * D[0] + (P[1] - A[1]) * D[1] + (P[2] - A[2]) * D[2]) / L2;
        if (t <= 0.0 || t >= 1.0)
            continue;
        VrnRType d2 = 0.0;
        for (int k = 0; k < 3; k++)
            d2 += (A[k] + t * D[k] - P[k]) * (A[k] + t * D[k] - P[k]);
        if (d2 <= Tol * Tol)
            Res.push_back({t, q});
    }
    std::sort(Res.begin(), Res.end());
    return Res;
}

Corner FromVertex(int Id, const GMPt3 &At, const IPVertexStruct *V)
{
    Corner c = {Id,
                {At[0], At[1], At[2]},
                V,
                {V->Normal[0], V->Normal[1], V->Normal[2]},
                (V->Tags & IP_VRTX_NORMAL_TAG) != 0,
                V->Tags};
    return c;
}

/* A new corner at At with the normalised blend of the weighted normals   */
/* when all corners have one.                                               */
Corner Blend(int Id, const GMPt3 &At, const std::vector<std::pair<VrnRType, const Corner *>> &Of)
{
    Corner c = {Id, {At[0], At[1], At[2]}, NULL, {0.0, 0.0, 0.0}, true, 0};
    for (const auto &[w, o] : Of) {
        c.HasNormal = c.HasNormal && o->HasNormal;
        for (int k = 0; k < 3; k++)
            c.Normal[k] += w * o->Normal[k];
    }
    const VrnRType L = std::sqrt(c.Normal[0] * c.Normal[0] + c.Normal[1] * c.Normal[1] + c.Normal[2] * c.Normal[2]);
    c.HasNormal = c.HasNormal && L > 0.0;
    for (int k = 0; k < 3; k++)
        c.Normal[k] = c.HasNormal ? c.Normal[k] / L : 0.0;
    if (c.HasNormal)
        c.Tags |= IP_VRTX_NORMAL_TAG;
    return c;
}

IPPolygonStruct *MakePolygon(const IPPolygonStruct *Src, const std::vector<Corner> &Cs, IPPolygonStruct *Pnext)
{
    IPVertexStruct *Head = NULL;
    for (auto It = Cs.rbegin(); It != Cs.rend(); ++It) {
        IPVertexStruct *V = It->Src != NULL ? IPCopyVertex(It->Src) : IPAllocVertex2(NULL);
        V->Pnext = Head;
        V->Tags = It->Tags;
        for (int k = 0; k < 3; k++) {
            V->Coord[k] = It->Coord[k];
            V->Normal[k] = It->Normal[k];
        }
        Head = V;
    }
    IPPolygonStruct *Pl = IPAllocPolygon(Src->Tags & ~IP_POLY_BBOX_TAG, Head, Pnext);
    Pl->Attr = AttrCopyAttributes(Src->Attr);
    std::copy(Src->Plane, Src->Plane + 4, Pl->Plane);
    if (!(Src->Tags & IP_POLY_PLANE_TAG) && IPUpdatePolyPlane(Pl))
        Pl->Tags |= IP_POLY_PLANE_TAG;
    return Pl;
}

/* The triangle with corners Cs[Pos] split on its edges into triangles     */
/* without slivers: a fan from the opposite corner when one edge was split, */
/* else a fan from the centre. New diagonals are tagged internal.          */
IPPolygonStruct *SplitTriangle(const IPPolygonStruct *Src, const std::vector<Corner> &Cs, const size_t Pos[3],
                               IPPolygonStruct *Out)
{
    const size_t n = Cs.size();
    /* The edges b -> c and c -> a are new diagonals unless told apart. */
    auto Tri = [&](Corner a, Corner b, Corner c, bool bOnRing = false, bool cOnRing = false) {
        if (!bOnRing)
            b.Tags |= IP_VRTX_INTERNAL_TAG;
        if (!cOnRing)
            c.Tags |= IP_VRTX_INTERNAL_TAG;
        return MakePolygon(Src, {a, b, c}, Out);
    };
    int Split = -1, NumSplit = 0;
    for (int k = 0; k < 3; k++)
        if ((Pos[(k + 1) % 3] + n - Pos[k]) % n > 1) {
            Split = k;
            NumSplit++;
        }
    if (NumSplit == 1) {
        /* The first and last triangles keep the two unsplit edges. */
        const size_t First = Pos[Split], Last = (Pos[(Split + 1) % 3] + n - 1) % n;
        const Corner &Apex = Cs[Pos[(Split + 2) % 3]];
        for (size_t i = First;; i = (i + 1) % n) {
            Out = Tri(Cs[i], Cs[(i + 1) % n], Apex, i == Last, i == First);
            if (i == Last)
                break;
        }
        return Out;
    }
    GMPt3 G = {0.0, 0.0, 0.0};
    for (int k = 0; k < 3; k++)
        for (int j = 0; j < 3; j++)
            G[j] += Cs[Pos[k]].Coord[j] / 3.0;
    const Corner Centre = Blend(-1, G, {{1.0, &Cs[Pos[0]]}, {1.0, &Cs[Pos[1]]}, {1.0, &Cs[Pos[2]]}});
    for (size_t i = 0; i < n; i++)
        Out = Tri(Cs[i], Cs[(i + 1) % n], Centre);
    return Out;
}

} // namespace

IPObjectStruct *GMRegularizePolyModel(const IPObjectStruct *PObj, VrnBType SplitTJunctions, VrnRType Tolerance)
{
    if (PObj == NULL || !IP_IS_POLY_OBJ(PObj) || !IP_IS_POLYGON_OBJ(PObj)) {
        VornFatalError("GMRegularizePolyModel: expected a polygon object.");
        return NULL;
    }
    if (!(Tolerance > 0.0) || !std::isfinite(Tolerance)) {
        VornFatalError("GMRegularizePolyModel: the tolerance must be positive.");
        return NULL;
    }
    const GMMeshTopoStruct T = GMMeshTopo(PObj->U.Pl, Tolerance);
    VrnRType EdgeSum = 0.0;
    int EdgeCount = 0;
    std::vector<std::vector<Corner>> Polys(T.Rings.size());
    for (size_t p = 0; p < T.Rings.size(); p++) {
        std::vector<Corner> &Cs = Polys[p];
        for (size_t k = 0; k < T.Rings[p].size(); k++)
            if (Cs.empty() || Cs.back().Id != T.Ids[p][k])
                Cs.push_back(FromVertex(T.Ids[p][k], T.Pts[T.Ids[p][k]], T.Rings[p][k]));
        while (Cs.size() > 1 && Cs.back().Id == Cs.front().Id)
            Cs.pop_back();
        for (size_t k = 0; Cs.size() >= 3 && k < Cs.size(); k++) {
            const GMPt3 &a = T.Pts[Cs[k].Id], &b = T.Pts[Cs[(k + 1) % Cs.size()].Id];
            EdgeSum += std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                                 (a[2] - b[2]) * (a[2] - b[2]));
            EdgeCount++;
        }
    }
    IPPolygonStruct *Out = NULL;
    const PointGrid Grid(T.Pts, std::max(EdgeCount > 0 ? EdgeSum / EdgeCount : 1.0, 4.0 * Tolerance));
    for (size_t p = 0; p < Polys.size(); p++) {
        std::vector<Corner> &Cs = Polys[p];
        if (Cs.size() < 3)
            continue;
        const size_t n0 = Cs.size();
        std::vector<size_t> Pos; /* Where the original corners went. */
        if (SplitTJunctions) {
            std::vector<Corner> Split;
            for (size_t k = 0; k < n0; k++) {
                const Corner &c0 = Cs[k], &c1 = Cs[(k + 1) % n0];
                Pos.push_back(Split.size());
                Split.push_back(c0);
                for (const auto &[t, q] : PointsOnEdge(T.Pts, Grid, c0.Id, c1.Id, Tolerance)) {
                    Split.push_back(Blend(q, T.Pts[q], {{1.0 - t, &c0}, {t, &c1}}));
                    Split.back().Tags |= c0.Tags & IP_VRTX_INTERNAL_TAG;
                }
            }
            Cs.swap(Split);
        }
        /* A triangle that gained corners becomes triangles again. */
        if (n0 == 3 && Cs.size() > 3)
            Out = SplitTriangle(T.Polys[p], Cs, Pos.data(), Out);
        else
            Out = MakePolygon(T.Polys[p], Cs, Out);
    }
    IPPolygonStruct *Kept = IPReversePlList(Out);
    IPObjectStruct *Res = IPGenPOLYObject(Kept);
    IPSetObjectName(Res, PObj->ObjName);
    Res->AttrList = AttrCopyAttributes(PObj->AttrList);
    return Res;
}
