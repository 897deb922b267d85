/* Trimmed domains to polygons: the surface's parameter grid, cells wholly */
/* inside kept as quadrilaterals, cells crossed by loops clipped and ear-  */
/* clipped, every vertex on the surface with its normal.                   */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "cagd/cagd_internal.h"
#include "tess/srf_grid.h"
#include "tess/srf_tess.h"
#include "trim/trim_tess.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

namespace vorn_trim {

namespace {

// Turns a trimmed domain into a list of polygons on the surface. DomainToPolygons lays a parameter
// grid, lists the loop edges near each cell with BinEdges, and walks the cells row by row. A cell
// that is cut is clipped, triangulated and evaluated point by point through PolyBuilder's cache;
// another cell is kept or dropped by counting loop crossings to its left, and takes its corners
// from the evaluated grid. The walk must follow the sort order of the bins, since one cursor runs
// through both. Without loops the work goes to the plain surface tessellator.
struct SrfPt {
    VrnRType P[3], N[3];
};

struct PolyBuilder {
    const CagdSrfStruct *Srf;
    bool UV, Nrml;
    // Square of the distance up to which two corners count as one point, so that Emit compares
    // without taking roots.
    CagdRType DupTol2;
    // Newest polygon first; DomainToPolygons reverses the list at the end.
    IPPolygonStruct *Polys = NULL;
    /* Keyed by the exact parameters: a hash alone would let two points */
    /* that collide share one surface point.                             */
    struct UVKey {
        CagdRType u, v;
        bool operator==(const UVKey &o) const { return u == o.u && v == o.v; }
    };
    struct UVHash {
        size_t operator()(const UVKey &k) const { return static_cast<size_t>(Key(k.u, k.v)); }
    };
    std::unordered_map<UVKey, SrfPt, UVHash> Cache;
    CagdRType RefU = 0.0, RefV = 0.0; /* The partials' reference lengths, of the whole net. */

    // Mixes the bit patterns of both parameters, treating u and v differently so that swapping
    // them does not simply give the same hash. A collision costs only time, as UVKey's comparison
    // decides.
    static uint64_t Key(CagdRType u, CagdRType v)
    {
        uint64_t a, b;
        std::memcpy(&a, &u, sizeof a);
        std::memcpy(&b, &v, sizeof b);
        return a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
    }

    /* Surface point and unit normal at (u, v); memoised, as face corners */
    /* and crossings are shared by neighbouring cells.                     */
    SrfPt Eval(CagdRType u, CagdRType v)
    {
        const UVKey k{u, v};
        auto It = Cache.find(k);
        if (It != Cache.end())
            return It->second;
        SrfPt S{};
        CagdRType D[3][3];
        if (CagdSrfEvalDerivsE3(Srf, u, v, 1, D)) {
            // Cross product of the two first partials D[1] and D[2]; D[0] is the point itself.
            // Partials along x and y give a normal along z, so polygons that are counter-clockwise
            // in the parameters face along it.
            CagdRType n[3] = {D[1][1] * D[2][2] - D[1][2] * D[2][1], D[1][2] * D[2][0] - D[1][0] * D[2][2],
                              D[1][0] * D[2][1] - D[1][1] * D[2][0]};
            CagdRType Len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            for (int c = 0; c < 3; c++) {
                S.P[c] = D[0][c];
                S.N[c] = Len > 1e-300 ? n[c] / Len : 0.0;
            }
            CagdRType R[CAGD_MAX_PT_SIZE];
            // Where the partials vanish or are parallel, as at a pole, the cross product has no
            // direction, and the normal comes from SrfNormalScaled with the reference lengths. Its
            // vector starts at R[1]. If that fails too, the normal stays zero.
            if (!(Len > 1e-300) && vrn_cagd::SrfNormalScaled(Srf, u, v, true, RefU, RefV, R) != NULL)
                for (int c = 0; c < 3; c++)
                    S.N[c] = R[c + 1];
        }
        Cache.emplace(k, S);
        return S;
    }

    /* A polygon of n points (counter-clockwise in the parameter plane);   */
    /* bit k of Internal marks the edge from point k to the next.          */
    void Emit(int n, const SrfPt *const *S, const CagdRType *U, const CagdRType *V, unsigned Internal)
    {
        for (int k = 0; k < n; k++)
            for (int l = k + 1; l < n; l++) {
                CagdRType d = 0.0;
                for (int c = 0; c < 3; c++)
                    d += (S[k]->P[c] - S[l]->P[c]) * (S[k]->P[c] - S[l]->P[c]);
                if (d <= DupTol2)
                    return;
            }
        IPVertexStruct *Head = NULL;
        CagdRType Nw[3] = {0, 0, 0};
        // Runs from the last point to the first because each new vertex goes in front of Head,
        // which leaves the list in the order 0 to n-1.
        for (int k = n; k-- > 0;) {
            IPVertexStruct *Vx = IPAllocVertex2(Head);
            for (int c = 0; c < 3; c++)
                Vx->Coord[c] = S[k]->P[c];
            if (Nrml) {
                for (int c = 0; c < 3; c++)
                    Vx->Normal[c] = S[k]->N[c];
                Vx->Tags |= IP_VRTX_NORMAL_TAG;
            }
            // A vertex carries the tag for the edge that leaves it toward the next vertex.
            if ((Internal >> k) & 1u)
                Vx->Tags |= IP_VRTX_INTERNAL_TAG;
            if (UV)
                AttrIDSetUVAttrib(&Vx->Attr, IP_ATTR_ID_UV, U[k], V[k]);
            Head = Vx;
            /* Newell's normal of the polygon. */
            const VrnRType *a = S[k]->P, *b = S[(k + 1) % n]->P;
            // Summing over all edges also suits quadrilaterals that are not flat. A
            // counter-clockwise unit square in the xy plane gives (0, 0, 2), twice its area along
            // the normal.
            Nw[0] += (a[1] - b[1]) * (a[2] + b[2]);
            Nw[1] += (a[2] - b[2]) * (a[0] + b[0]);
            Nw[2] += (a[0] - b[0]) * (a[1] + b[1]);
        }
        IPPolygonStruct *Pl = IPAllocPolygon(0, Head, Polys);
        CagdRType Len = std::sqrt(Nw[0] * Nw[0] + Nw[1] * Nw[1] + Nw[2] * Nw[2]);
        // A polygon without area has no normal of its own and borrows that of its first corner,
        // which avoids a division by zero.
        for (int c = 0; c < 3; c++)
            Pl->Plane[c] = Len > 0.0 ? Nw[c] / Len : S[0]->N[c];
        // Chosen so that the plane equation is zero at the first corner.
        Pl->Plane[3] = -(Pl->Plane[0] * S[0]->P[0] + Pl->Plane[1] * S[0]->P[1] + Pl->Plane[2] * S[0]->P[2]);
        Pl->Tags |= IP_POLY_PLANE_TAG;
        Polys = Pl;
    }
};

/* Cells [U[i], U[i+1]] meeting the closed interval [a, b]. */
void CellRange(const std::vector<CagdRType> &U, CagdRType a, CagdRType b, int &Lo, int &Hi)
{
    // Looks among the upper cell bounds for the first one not below a, so a cell that is only
    // touched counts too. With U = 0, 1, 2, 3 and [1, 1.5], Lo is 0 and Hi is 1. An interval
    // outside the grid gives Lo > Hi, an empty range.
    Lo = (int)(std::lower_bound(U.begin() + 1, U.end(), a) - (U.begin() + 1));
    Hi = std::min((int)(std::upper_bound(U.begin(), U.end(), b) - U.begin()) - 1, (int)U.size() - 2);
}

/* Loop edges by the cells their boxes meet: (cell i + j * cells per row,  */
/* edge), sorted.                                                          */
std::vector<std::pair<long, EdgeRef>> BinEdges(const std::vector<UVLoop> &Loops, const vorn_tess::SrfGrid &G)
{
    const int CU = G.NU() - 1;
    std::vector<std::pair<long, EdgeRef>> Bins;
    for (int l = 0; l < (int)Loops.size(); l++)
        for (int i = 0, n = (int)Loops[l].size(); i < n; i++) {
            const UVPt &a = Loops[l][i], &b = Loops[l][(i + 1) % n];
            int I0, I1, J0, J1;
            CellRange(G.U, std::min(a.u, b.u), std::max(a.u, b.u), I0, I1);
            CellRange(G.V, std::min(a.v, b.v), std::max(a.v, b.v), J0, J1);
            // The box of a slanted edge can meet cells the edge itself misses, so a bin holds
            // candidates and ClipCell settles the matter.
            for (int j = J0; j <= J1; j++)
                for (int ci = I0; ci <= I1; ci++)
                    Bins.push_back({(long)j * CU + ci, EdgeRef{l, i}});
        }
    // Cell order is what lets DomainToPolygons read the bins with a single cursor; ordering ties
    // by edge makes the result repeatable.
    std::sort(Bins.begin(), Bins.end(), [](const auto &x, const auto &y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    });
    return Bins;
}

/* Sorted u values where the loops cross the line v = Vc. */
void RowCrossings(const std::vector<UVLoop> &Loops, CagdRType Vc, std::vector<CagdRType> &X)
{
    X.clear();
    for (const UVLoop &L : Loops)
        for (size_t i = 0, n = L.size(); i < n; i++) {
            const UVPt &a = L[i], &b = L[(i + 1) % n];
            // One end counts as below when it is on the line, so a vertex on the line is counted
            // once: edges from v = 0 to 1 and 1 to 2 at Vc = 1 give only the second. Edges lying
            // along the line never pass, so the division is never by zero.
            if ((a.v <= Vc) != (b.v <= Vc))
                X.push_back(a.u + (Vc - a.v) / (b.v - a.v) * (b.u - a.u));
        }
    std::sort(X.begin(), X.end());
}

/* The grid cell (i, j), wholly inside, from the evaluated grid. */
void EmitGridCell(PolyBuilder &B, const vorn_tess::SrfGrid &G, int i, int j, bool TriOnly)
{
    // Corners counter-clockwise from the lower left, the order Emit expects.
    const int I[4] = {i, i + 1, i + 1, i}, J[4] = {j, j, j + 1, j + 1};
    SrfPt S[4];
    const SrfPt *SP[4];
    CagdRType U[4], V[4];
    for (int k = 0; k < 4; k++) {
        std::copy_n(G.P(I[k], J[k]), 3, S[k].P);
        std::copy_n(G.N(I[k], J[k]), 3, S[k].N);
        SP[k] = &S[k];
        U[k] = G.U[I[k]];
        V[k] = G.V[J[k]];
    }
    if (!TriOnly) {
        B.Emit(4, SP, U, V, 0u);
        return;
    }
    /* Two triangles sharing the diagonal from corner 0 to corner 2. */
    const SrfPt *A[3] = {SP[0], SP[1], SP[2]}, *C[3] = {SP[0], SP[2], SP[3]};
    const CagdRType AU[3] = {U[0], U[1], U[2]}, AV[3] = {V[0], V[1], V[2]}, CU[3] = {U[0], U[2], U[3]},
                    CV[3] = {V[0], V[2], V[3]};
    // The diagonal is marked internal in both triangles: bit 2 here is the edge from corner 2 back
    // to corner 0, and bit 0 below is the edge from corner 0 to corner 2.
    B.Emit(3, A, AU, AV, 4u);
    B.Emit(3, C, CU, CV, 1u);
}

/* The triangles of one clipped face of cell R. */
void EmitFace(PolyBuilder &B, const UVLoop &F, const UVRect &R, std::vector<int> &Tris,
              std::vector<unsigned char> &Diagonal)
{
    Tris.clear();
    Diagonal.clear();
    TriangulatePolygon(F, Tris, Diagonal);
    for (size_t t = 0; t < Tris.size(); t += 3) {
        SrfPt S[3];
        const SrfPt *SP[3];
        CagdRType U[3], V[3];
        unsigned Internal = 0;
        for (int k = 0; k < 3; k++) {
            const UVPt &p = F[Tris[t + k]];
            // Rounding in the clipping may put a point slightly outside the cell. Clamping brings
            // it back onto the exact grid value, which also keeps it inside the surface's domain.
            U[k] = std::min(R.U1, std::max(R.U0, p.u));
            V[k] = std::min(R.V1, std::max(R.V0, p.v));
            S[k] = B.Eval(U[k], V[k]);
            SP[k] = &S[k];
            if (Diagonal[t + k])
                Internal |= 1u << k;
        }
        B.Emit(3, SP, U, V, Internal);
    }
}

/* Grid parameters by the fineness rules; straight spans still get cells, */
/* so that cut cells stay small.                                           */
void GridParams(const CagdSrfStruct *Srf, const vorn_tess::TessDir &UDir, const vorn_tess::TessDir &VDir,
                const IPFFCStateStruct &St, CagdRType Diag, vorn_tess::SrfGrid &G)
{
    const std::vector<CagdRType> UBreaks = UDir.Breaks(), VBreaks = VDir.Breaks();
    std::vector<int> UCounts, VCounts;
    // Either the counts follow the surface's shape within a tolerance taken from its size, or each
    // span is divided by the fineness alone.
    if (St.OptimalPolygons) {
        const CagdRType Tol = vorn_tess::FinenessTolerance(St.FineNess, Diag);
        UCounts = vorn_tess::AdaptiveCounts(Srf, true, UBreaks, VBreaks, false, Tol);
        VCounts = vorn_tess::AdaptiveCounts(Srf, false, VBreaks, UBreaks, false, Tol);
    } else {
        UCounts = vorn_tess::UniformCounts(UBreaks, St.FineNess, false);
        VCounts = vorn_tess::UniformCounts(VBreaks, St.FineNess, false);
    }
    G.U = vorn_tess::ParamsFromCounts(UBreaks, UCounts);
    G.V = vorn_tess::ParamsFromCounts(VBreaks, VCounts);
}

} // namespace

IPPolygonStruct *DomainToPolygons(const TrimDomain &D, const IPFFCStateStruct &St, const char *Caller)
{
    if (D.Loops.empty())
        return vorn_tess::SrfToPolygons(D.Srf, St);
    CagdSrfStruct *Converted = D.Srf->GType == CAGD_SPOWER_TYPE ? CagdCnvrtPwr2BzrSrf(D.Srf) : NULL;
    const CagdSrfStruct *Srf = Converted != NULL ? Converted : D.Srf;
    vorn_tess::TessDir UDir, VDir;
    std::vector<UVLoop> Loops;
    // The loops must be sampled against the same surface that is evaluated later, so the copied
    // domain is pointed at the converted one.
    TrimDomain CD = D;
    CD.Srf = Srf;
    if (!vorn_tess::DirsFromSrf(Srf, UDir, VDir) || !LoopsToUV(CD, LoopTolerance(Srf, St.FineNess), Caller, Loops)) {
        CagdSrfFree(Converted);
        return NULL;
    }
    const CagdRType Diag = vorn_tess::CtlPtsDiag(Srf->Points, Srf->ULength * Srf->VLength, Srf->PType);
    // G refers to a grid held by Lease, so Lease has to live as long as G is used.
    vorn_tess::GridLease Lease;
    vorn_tess::SrfGrid &G = Lease.Grid();
    GridParams(Srf, UDir, VDir, St, Diag, G);
    vorn_tess::EvalSrfGrid(Srf, UDir, VDir, G, true);
    const int CU = G.NU() - 1, CV = G.NV() - 1;
    const std::vector<std::pair<long, EdgeRef>> Bins = BinEdges(Loops, G);

    // Filled by position, so the values must follow the order of PolyBuilder's fields. RefU and
    // RefV are set on the next line, before the first Eval can need them.
    PolyBuilder B{Srf, St.ComputeUV != 0, St.ComputeNrml != 0, (1e-12 * Diag) * (1e-12 * Diag), NULL, {}};
    vrn_cagd::SrfPartialScales(Srf, &B.RefU, &B.RefV);
    const bool TriOnly = vorn_tess::TriOnlyWanted();
    std::vector<EdgeRef> Edges;
    std::vector<UVLoop> Faces;
    std::vector<int> Tris;
    std::vector<unsigned char> Diagonal;
    std::vector<CagdRType> Crossings;
    // Only moves forward over all rows; visiting cells in another order would leave their edges
    // unread.
    size_t Bin = 0;
    for (int j = 0; j < CV; j++) {
        /* Cells no loop crosses are in or out by the crossings left of their middle. */
        RowCrossings(Loops, (G.V[j] + G.V[j + 1]) / 2.0, Crossings);
        for (int i = 0; i < CU; i++) {
            const long Cell = (long)j * CU + i;
            Edges.clear();
            for (; Bin < Bins.size() && Bins[Bin].first == Cell; Bin++)
                Edges.push_back(Bins[Bin].second);
            const UVRect R{G.U[i], G.U[i + 1], G.V[j], G.V[j + 1]};
            Faces.clear();
            // When clipping succeeds the faces are the whole answer, even if there are none.
            // Otherwise no edge really cuts the cell, and it is treated below as uncrossed.
            if (!Edges.empty() && ClipCell(Loops, R, Edges, Faces)) {
                for (const UVLoop &F : Faces)
                    EmitFace(B, F, R, Tris, Diagonal);
                continue;
            }
            const CagdRType Uc = (R.U0 + R.U1) / 2.0;
            // An odd number of crossings to the left means inside. With crossings at 0.2 and 0.8,
            // a middle at 0.5 has one and is kept, while 0.9 has two and is dropped.
            if ((std::lower_bound(Crossings.begin(), Crossings.end(), Uc) - Crossings.begin()) % 2 == 1)
                EmitGridCell(B, G, i, j, TriOnly);
        }
    }
    // Not earlier, since B evaluates on this surface until the last cell is done.
    CagdSrfFree(Converted);
    return IPReversePlList(B.Polys);
}

} // namespace vorn_trim
