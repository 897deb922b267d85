/* Untrimming: the trimmed region cut into four-sided patches. The region
 * is tessellated in its parameter plane (whole grid cells inside it, cut
 * cells as triangles); with a weight, neighbouring triangles become one
 * quadrilateral where it is at least as good as splitting them, and every
 * triangle left is split into three quadrilaterals at its centre. Each
 * quadrilateral is the surface over the bilinear map onto it. */
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/symb_lib.h"
#include "vorn/trim_lib.h"

namespace {

typedef std::array<CagdRType, 2> UntrimUV;
typedef std::array<UntrimUV, 4> UntrimQuad; /* Counter-clockwise. */

// Control points lie with u running fastest, so corner 2 of the quadrilateral goes to index 3 and
// corner 3 to index 2. A counter-clockwise Q thus gives a map that keeps the orientation of the
// plane. The caller owns the surface.
CagdSrfStruct *BilinearMap(const UntrimQuad &Q)
{
    CagdSrfStruct *M = BzrSrfNew(2, 2, CAGD_PT_E2_TYPE);
    const int Corner[4] = {0, 1, 3, 2}; /* (0,0), (1,0), (1,1), (0,1). */
    for (int k = 0; k < 4; k++)
        for (int c = 0; c < 2; c++)
            M->Points[c + 1][Corner[k]] = Q[k][c];
    return M;
}

// Shoelace sum, positive for counter-clockwise points and zero for an empty list. (0,0), (1,0),
// (0,1) gives 0.5, and the same points in reverse give -0.5.
CagdRType UntrimArea(const std::vector<UntrimUV> &P)
{
    CagdRType A = 0.0;
    for (size_t i = 0; i < P.size(); i++)
        A += P[i][0] * P[(i + 1) % P.size()][1] - P[(i + 1) % P.size()][0] * P[i][1];
    return A / 2.0;
}

// Swapping a and b gives the same result to the last bit, so two triangles that run a shared edge
// in opposite directions get the same midpoint and their patches meet.
UntrimUV Mid(const UntrimUV &a, const UntrimUV &b)
{
    return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2};
}

/* A triangle's three quadrilaterals about its centre. */
std::array<UntrimQuad, 3> SplitTriangle(const std::vector<UntrimUV> &T)
{
    const UntrimUV G = {(T[0][0] + T[1][0] + T[2][0]) / 3, (T[0][1] + T[1][1] + T[2][1]) / 3};
    std::array<UntrimQuad, 3> Q;
    // Piece k goes from corner k to the middle of the edge leaving it, to the centre, and to the
    // middle of the edge arriving, so it keeps the triangle's orientation. For (0,0), (3,0), (0,3)
    // the centre is (1,1) and the first piece is (0,0), (1.5,0), (1,1), (0,1.5), of area 1.5, a
    // third of the 4.5.
    for (int k = 0; k < 3; k++)
        Q[k] = {T[k], Mid(T[k], T[(k + 1) % 3]), G, Mid(T[(k + 2) % 3], T[k])};
    return Q;
}

struct UntrimCtx {
    const CagdSrfStruct *Srf;
    CagdQuadSrfWeightFuncType Weight;
    CagdRType Of(const UntrimQuad &Q) const
    {
        // The weight function sees the composed patch, not the UV quadrilateral. Both surfaces are
        // freed before returning, so the function must not keep its argument. A failed composition
        // weighs 0.
        CagdSrfStruct *M = BilinearMap(Q), *P = SymbComposeSrfSrf(Srf, M);
        const CagdRType W = P != NULL ? Weight(P) : 0.0;
        CagdSrfFree(M);
        CagdSrfFree(P);
        return W;
    }
};

/* Convex quadrilateral of triangles T and S sharing the edge from T[k] to */
/* T[k + 1], or false.                                                     */
bool MergedQuad(const std::vector<UntrimUV> &T, int k, const std::vector<UntrimUV> &S, UntrimQuad &Q)
{
    UntrimUV Far{};
    for (const UntrimUV &p : S)
        if (p != T[k] && p != T[(k + 1) % 3])
            Far = p;
    // The walk takes the two edges of T that are not shared and then detours over Far, the corner
    // of S off the shared edge, so Q is counter-clockwise if T is.
    Q = {T[(k + 1) % 3], T[(k + 2) % 3], T[k], Far};
    for (int i = 0; i < 4; i++) {
        const UntrimUV &a = Q[i], &b = Q[(i + 1) % 4], &c = Q[(i + 2) % 4];
        // Each corner must turn strictly left. Three points in a line give zero and are refused
        // too, since the patch would degenerate at that corner.
        if ((b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]) <= 0.0)
            return false;
    }
    return true;
}

/* The quadrilaterals of the tessellation's polygons (by their UVs). */
std::vector<UntrimQuad> QuadsOf(const IPPolygonStruct *Pls, const UntrimCtx *Ctx)
{
    std::vector<UntrimQuad> Quads;
    std::vector<std::vector<UntrimUV>> Tris;
    for (const IPPolygonStruct *Pl = Pls; Pl != NULL; Pl = Pl->Pnext) {
        std::vector<UntrimUV> P;
        for (const IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext) {
            const VrnRType *uv = AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV);
            if (uv != NULL)
                P.push_back({uv[0], uv[1]});
        }
        // MergedQuad and SplitTriangle both take the orientation from their input, so it is
        // settled here once.
        if (UntrimArea(P) < 0.0)
            std::reverse(P.begin(), P.end());
        if (P.size() == 4)
            Quads.push_back({P[0], P[1], P[2], P[3]});
        else if (P.size() == 3)
            Tris.push_back(P);
    }
    std::vector<bool> Used(Tris.size(), false);
    if (Ctx != NULL) {
        std::map<std::array<CagdRType, 4>, std::vector<std::pair<int, int>>> Edges;
        for (int t = 0; t < (int)Tris.size(); t++)
            for (int k = 0; k < 3; k++) {
                const UntrimUV &a = Tris[t][k], &b = Tris[t][(k + 1) % 3];
                // The smaller end comes first in the key, so both triangles at an edge find the
                // same entry. The match is exact, without a tolerance.
                Edges[a < b ? std::array<CagdRType, 4>{a[0], a[1], b[0], b[1]}
                            : std::array<CagdRType, 4>{b[0], b[1], a[0], a[1]}]
                    .push_back({t, k});
            }
        for (const auto &[Key, Sides] : Edges) {
            if (Sides.size() != 2 || Used[Sides[0].first] || Used[Sides[1].first])
                continue;
            // Greedy pairing in key order: a triangle merged over one edge is skipped at its later
            // edges, so it joins at most one pair.
            const auto [t, k] = Sides[0];
            const int s = Sides[1].first;
            UntrimQuad Q;
            if (!MergedQuad(Tris[t], k, Tris[s], Q))
                continue;
            // The mean weight of the six pieces that splitting both triangles would give. Three
            // pieces of 0.5 and three of 0.8 give 0.65, so a merged quadrilateral of 0.7 wins; a
            // tie also merges.
            CagdRType Split = 0.0;
            for (int Tri : {t, s})
                for (const UntrimQuad &q : SplitTriangle(Tris[Tri]))
                    Split += Ctx->Of(q) / 6.0;
            if (Ctx->Of(Q) >= Split) {
                Quads.push_back(Q);
                Used[t] = Used[s] = true;
            }
        }
    }
    for (size_t t = 0; t < Tris.size(); t++)
        if (!Used[t])
            for (const UntrimQuad &q : SplitTriangle(Tris[t]))
                Quads.push_back(q);
    return Quads;
}

} // namespace

TrimUntrimResultStruct *TrimUntrimTrimSrf(const TrimSrfStruct *TrimSrf, CagdQuadSrfWeightFuncType WeightFunc,
                                          int FineNess, int UVOnly)
{
    if (TrimSrf == NULL || TrimSrf->Srf == NULL) {
        VornFatalErrorPrintf("TrimUntrimTrimSrf: trimmed surface without a surface");
        return NULL;
    }
    // A shallow copy cut off from its list, so that only this surface is tessellated. It borrows
    // the original's data and must not be freed.
    TrimSrfStruct One = *TrimSrf;
    One.Pnext = NULL;
    // The switch outlives the call, so it is turned off to get whole cells as quadrilaterals and
    // put back straight after, before the early return below.
    const int OldTri = IPSurface2PolygonsGenTriOnly(0);
    IPPolygonStruct *Pls = TrimSrf2Polygons(&One, FineNess > 0 ? FineNess : 20, 1, 0, 0);
    IPSurface2PolygonsGenTriOnly(OldTri);
    if (Pls == NULL)
        return NULL;
    const UntrimCtx Ctx = {TrimSrf->Srf, WeightFunc};
    const std::vector<UntrimQuad> Quads = QuadsOf(Pls, WeightFunc != NULL ? &Ctx : NULL);
    IPFreePolygonList(Pls);
    TrimUntrimResultStruct *Res = NULL, **Tail = &Res;
    for (const UntrimQuad &Q : Quads) {
        auto *R = static_cast<TrimUntrimResultStruct *>(VornMalloc(sizeof(TrimUntrimResultStruct)));
        R->Pnext = NULL;
        R->UVMap = BilinearMap(Q);
        // With UVOnly the patch carries just its UV map. Otherwise map and surface both belong to
        // the result and go with TrimUntrimmingResultFreeList.
        R->Srf = UVOnly ? NULL : SymbComposeSrfSrf(TrimSrf->Srf, R->UVMap);
        *Tail = R;
        Tail = &R->Pnext;
    }
    return Res;
}

IPObjectStruct *TrimUntrimmingResultToObj(const TrimUntrimResultStruct *Results)
{
    IPObjectStruct *List = IPGenLISTObject(NULL);
    for (const TrimUntrimResultStruct *R = Results; R != NULL; R = R->Pnext) {
        // The list gets copies, so Results still has to be freed by its owner. A patch without a
        // surface is shown by its UV map.
        const CagdSrfStruct *S = R->Srf != NULL ? R->Srf : R->UVMap;
        if (S != NULL)
            IPListObjectAppend(List, IPGenSRFObject(CagdSrfCopy(S)));
    }
    return List;
}

void TrimUntrimmingResultFreeList(TrimUntrimResultStruct *Results)
{
    while (Results != NULL) {
        TrimUntrimResultStruct *Next = Results->Pnext;
        CagdSrfFree(Results->UVMap);
        CagdSrfFree(Results->Srf);
        VornFree(Results);
        Results = Next;
    }
}
