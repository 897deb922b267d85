/* Surfaces to polygons: a parameter grid that keeps every knot, evaluated */
/* in one pass, then one polygon per grid cell, or two/four triangles per  */
/* flat knot-span cell.                                                     */
#include <cmath>

#include "cagd/cagd_internal.h"
#include "tess/srf_grid.h"
#include "tess/srf_tess.h"
#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/vrn_base.h"

namespace vorn_tess {

namespace {

/* Largest distance of a surface's iso rows (at the test values of the      */
/* other direction) from the chords of n segments of span [t0, t1].         */
CagdRType SpanDeviation(const CagdSrfStruct *Srf, bool AlongU, CagdRType t0, CagdRType t1, int n,
                        const std::vector<CagdRType> &Others)
{
    CagdRType Dev = 0.0;
    for (CagdRType o : Others) {
        CagdRType A[3], B[3], M[3];
        auto Eval = [&](CagdRType t, CagdRType *E) {
            if (AlongU)
                vrn_cagd::SrfEvalE3Valid(Srf, t, o, E);
            else
                vrn_cagd::SrfEvalE3Valid(Srf, o, t, E);
        };
        Eval(t0, A);
        for (int k = 0; k < n; k++) {
            CagdRType ta = t0 + (t1 - t0) * k / n, tb = t0 + (t1 - t0) * (k + 1) / n;
            Eval(tb, B);
            Eval((ta + tb) / 2.0, M);
            CagdRType e = 0.0;
            for (int c = 0; c < 3; c++)
                e += (M[c] - (A[c] + B[c]) / 2.0) * (M[c] - (A[c] + B[c]) / 2.0);
            Dev = std::max(Dev, std::sqrt(e));
            for (int c = 0; c < 3; c++)
                A[c] = B[c];
        }
    }
    return Dev;
}

/* Test values of a direction: its breaks and span midpoints, thinned. */
std::vector<CagdRType> TestValues(const std::vector<CagdRType> &Breaks)
{
    std::vector<CagdRType> T;
    for (size_t s = 0; s + 1 < Breaks.size(); s++) {
        T.push_back(Breaks[s]);
        T.push_back((Breaks[s] + Breaks[s + 1]) / 2.0);
    }
    T.push_back(Breaks.back());
    const size_t MaxTests = 17;
    if (T.size() > MaxTests) {
        std::vector<CagdRType> Thin;
        for (size_t k = 0; k < MaxTests; k++)
            Thin.push_back(T[k * (T.size() - 1) / (MaxTests - 1)]);
        T.swap(Thin);
    }
    return T;
}

/* Segments enough for a span that missed by Miss with n segments: the     */
/* deviation falls with the square of the segment length.                   */
int SegmentsFor(int n, CagdRType Miss, CagdRType Tol)
{
    const CagdRType Want = std::ceil(n * std::sqrt(Miss / Tol));
    return Want < MaxSegsPerSpan ? std::max(n + 1, (int)Want) : MaxSegsPerSpan;
}

} // namespace

std::vector<int> AdaptiveCounts(const CagdSrfStruct *Srf, bool AlongU, const std::vector<CagdRType> &Breaks,
                                const std::vector<CagdRType> &OtherBreaks, bool Straight, CagdRType Tol)
{
    std::vector<int> Counts(Breaks.size() - 1, 1);
    if (Straight)
        return Counts;
    const std::vector<CagdRType> Others = TestValues(OtherBreaks);
    for (size_t s = 0; s + 1 < Breaks.size(); s++) {
        int n = 2;
        for (CagdRType Dev;
             n < MaxSegsPerSpan && (Dev = SpanDeviation(Srf, AlongU, Breaks[s], Breaks[s + 1], n, Others)) > Tol;)
            n = SegmentsFor(n, Dev, Tol);
        Counts[s] = n;
    }
    ClampCounts(Counts);
    return Counts;
}

namespace {

struct PolyEmitter {
    const SrfGrid &G;
    bool UV, Nrml, TriOnly;
    CagdRType DupTol2;
    IPPolygonStruct *Polys = NULL; /* Newest first. */

    IPVertexStruct *Vertex(const VrnRType *P, const VrnRType *N, CagdRType u, CagdRType v, bool Internal,
                           IPVertexStruct *Next) const
    {
        IPVertexStruct *V = IPAllocVertex2(Next);
        if (Internal)
            V->Tags |= IP_VRTX_INTERNAL_TAG;
        for (int c = 0; c < 3; c++)
            V->Coord[c] = P[c];
        if (Nrml && N != NULL) {
            for (int c = 0; c < 3; c++)
                V->Normal[c] = N[c];
            V->Tags |= IP_VRTX_NORMAL_TAG;
        }
        if (UV)
            AttrIDSetUVAttrib(&V->Attr, IP_ATTR_ID_UV, u, v);
        return V;
    }

    /* One polygon through the given points (in order), repeated ones out.   */
    /* Bit k of Internal marks the edge from point k to the next as internal */
    /* (inside a patch); the diagonals of split cells are marked too.       */
    void Emit(int n, const VrnRType *const *P, const VrnRType *const *N, const CagdRType *U, const CagdRType *V,
              const VrnRType *FallbackNrml, unsigned Internal = 0)
    {
        int Keep[4], m = 0;
        for (int k = 0; k < n; k++) {
            const VrnRType *Prev = m > 0 ? P[Keep[m - 1]] : NULL;
            if (Prev == NULL || Dist2(Prev, P[k]) > DupTol2)
                Keep[m++] = k;
        }
        if (m > 1 && Dist2(P[Keep[0]], P[Keep[m - 1]]) <= DupTol2)
            m--;
        if (m < 3)
            return;
        auto Bit = [Internal](int k) { return (Internal >> k) & 1u; };
        if (m == 4 && TriOnly) {
            int A[3] = {Keep[0], Keep[1], Keep[2]}, B[3] = {Keep[0], Keep[2], Keep[3]};
            EmitKept(3, A, P, N, U, V, FallbackNrml, Bit(Keep[0]) | Bit(Keep[1]) << 1 | 1u << 2);
            EmitKept(3, B, P, N, U, V, FallbackNrml, 1u | Bit(Keep[2]) << 1 | Bit(Keep[3]) << 2);
        } else {
            unsigned KeptInternal = 0;
            for (int k = 0; k < m; k++)
                KeptInternal |= Bit(Keep[k]) << k;
            EmitKept(m, Keep, P, N, U, V, FallbackNrml, KeptInternal);
        }
    }

    static CagdRType Dist2(const VrnRType *A, const VrnRType *B)
    {
        return (A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) + (A[2] - B[2]) * (A[2] - B[2]);
    }

    void EmitKept(int m, const int *Keep, const VrnRType *const *P, const VrnRType *const *N, const CagdRType *U,
                  const CagdRType *V, const VrnRType *FallbackNrml, unsigned Internal)
    {
        IPVertexStruct *Head = NULL;
        for (int k = m; k-- > 0;)
            Head = Vertex(P[Keep[k]], N[Keep[k]], U[Keep[k]], V[Keep[k]], (Internal >> k) & 1u, Head);
        IPPolygonStruct *Pl = IPAllocPolygon(0, Head, Polys);
        /* Plane from the diagonals (the triangle's edges for three points). */
        const VrnRType *a = P[Keep[0]], *b = P[Keep[1]], *c = P[Keep[2]], *d = m > 3 ? P[Keep[3]] : a;
        CagdRType e1[3], e2[3], n[3];
        for (int i = 0; i < 3; i++) {
            e1[i] = m > 3 ? c[i] - a[i] : b[i] - a[i];
            e2[i] = m > 3 ? d[i] - b[i] : c[i] - a[i];
        }
        n[0] = e1[1] * e2[2] - e1[2] * e2[1];
        n[1] = e1[2] * e2[0] - e1[0] * e2[2];
        n[2] = e1[0] * e2[1] - e1[1] * e2[0];
        CagdRType Len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (Len > 0.0)
            for (int i = 0; i < 3; i++)
                n[i] /= Len;
        else if (FallbackNrml != NULL)
            for (int i = 0; i < 3; i++)
                n[i] = FallbackNrml[i];
        for (int i = 0; i < 3; i++)
            Pl->Plane[i] = n[i];
        Pl->Plane[3] = -(n[0] * a[0] + n[1] * a[1] + n[2] * a[2]);
        Pl->Tags |= IP_POLY_PLANE_TAG;
        Polys = Pl;
    }

    void Cell(int i, int j)
    {
        const int I[4] = {i, i + 1, i + 1, i}, J[4] = {j, j, j + 1, j + 1};
        const VrnRType *P[4], *N[4];
        CagdRType U[4], V[4];
        for (int k = 0; k < 4; k++) {
            P[k] = G.P(I[k], J[k]);
            N[k] = Nrml ? G.N(I[k], J[k]) : NULL;
            U[k] = G.U[I[k]];
            V[k] = G.V[J[k]];
        }
        Emit(4, P, N, U, V, N[0]);
    }
};

/* A knot-span cell is flat when the surface there is the bilinear blend of */
/* four coplanar corners: tested at the centre and the edge midpoints.      */
/* The control points under a span cell, each within Tol of the corners' */
/* plane (normal n of length Len): then the whole cell is in the plane.   */
bool SpanMeshInPlane(const CagdSrfStruct *Srf, const TessDir &UDir, const TessDir &VDir, CagdRType um, CagdRType vm,
                     const VrnRType *C0, const CagdRType n[3], CagdRType Len, CagdRType Tol)
{
    CagdRType Basis[CAGD_MAX_BSP_ORDER];
    int UFirst, VFirst;
    BspBasisFuncEval(UDir.KV.data(), UDir.KVLen, UDir.Order, um, Basis, &UFirst);
    BspBasisFuncEval(VDir.KV.data(), VDir.KVLen, VDir.Order, vm, Basis, &VFirst);
    for (int b = 0; b < VDir.Order; b++)
        for (int a = 0; a < UDir.Order; a++) {
            CagdRType E[3];
            CagdCoerceToE3(E, Srf->Points, UDir.Index(UFirst + a) + VDir.Index(VFirst + b) * UDir.Len, Srf->PType);
            const CagdRType d = n[0] * (E[0] - C0[0]) + n[1] * (E[1] - C0[1]) + n[2] * (E[2] - C0[2]);
            if (!(std::fabs(d) / Len <= Tol))
                return false;
        }
    return true;
}

bool FlatSpanCell(const CagdSrfStruct *Srf, const TessDir &UDir, const TessDir &VDir, const SrfGrid &G, int i0, int i1,
                  int j0, int j1, CagdRType Tol, VrnRType Centre[3])
{
    const VrnRType *C[4] = {G.P(i0, j0), G.P(i1, j0), G.P(i1, j1), G.P(i0, j1)};
    CagdRType e1[3], e2[3], e3[3], n[3];
    for (int c = 0; c < 3; c++) {
        e1[c] = C[1][c] - C[0][c];
        e2[c] = C[3][c] - C[0][c];
        e3[c] = C[2][c] - C[0][c];
    }
    n[0] = e1[1] * e2[2] - e1[2] * e2[1];
    n[1] = e1[2] * e2[0] - e1[0] * e2[2];
    n[2] = e1[0] * e2[1] - e1[1] * e2[0];
    CagdRType Len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (Len <= 0.0 || std::fabs(n[0] * e3[0] + n[1] * e3[1] + n[2] * e3[2]) / Len > Tol)
        return false;
    /* Samples alone can all fall on the plane of a twisted cell. */
    if (!SpanMeshInPlane(Srf, UDir, VDir, 0.5 * (G.U[i0] + G.U[i1]), 0.5 * (G.V[j0] + G.V[j1]), C[0], n, Len, Tol))
        return false;
    static const CagdRType S[5][2] = {{0.5, 0.5}, {0.5, 0.0}, {1.0, 0.5}, {0.5, 1.0}, {0.0, 0.5}};
    const CagdRType u0 = G.U[i0], u1 = G.U[i1], v0 = G.V[j0], v1 = G.V[j1];
    for (int k = 0; k < 5; k++) {
        CagdRType s = S[k][0], t = S[k][1], E[3];
        vrn_cagd::SrfEvalE3Valid(Srf, u0 + (u1 - u0) * s, v0 + (v1 - v0) * t, E);
        CagdRType Dev = 0.0;
        for (int c = 0; c < 3; c++) {
            CagdRType B = (1 - s) * (1 - t) * C[0][c] + s * (1 - t) * C[1][c] + s * t * C[2][c] + (1 - s) * t * C[3][c];
            Dev += (E[c] - B) * (E[c] - B);
            if (k == 0)
                Centre[c] = E[c];
        }
        if (std::sqrt(Dev) > Tol)
            return false;
    }
    return true;
}

/* How far each span of a direction is from the tolerance: the worst      */
/* deviation of the tests that fall in it (0: none beyond the tolerance).  */
struct SpanMisses {
    std::vector<CagdRType> U, V;
};

/* Largest distance between the surface and the grid's triangles (each     */
/* cell fanned from corner (i, j) across to (i + 1, j + 1), as the polygons */
/* are split), from the UVs: at the midpoints of the cell edges and of the  */
/* diagonal, and at the two centroids; also the cell centre against the    */
/* mean of the corners. A miss along a u edge counts against its U span,   */
/* along a v edge against its V span, inside a cell against both.          */
CagdRType GridDeviation(const CagdSrfStruct *Srf, const SrfGrid &G, const std::vector<int> &UCounts,
                        const std::vector<int> &VCounts, CagdRType Tol, SpanMisses &Miss)
{
    auto SpanOf = [](const std::vector<int> &Counts) {
        std::vector<int> Of;
        for (size_t s = 0; s < Counts.size(); s++)
            Of.insert(Of.end(), Counts[s], (int)s);
        return Of;
    };
    const std::vector<int> USpan = SpanOf(UCounts), VSpan = SpanOf(VCounts);
    Miss.U.assign(UCounts.size(), 0.0);
    Miss.V.assign(VCounts.size(), 0.0);
    CagdRType Worst = 0.0;
    /* The surface point E against the points' weighted sum. */
    auto Compare = [&](const CagdRType *E, int n, const VrnRType *const *P, const CagdRType *W, CagdRType *UMiss,
                       CagdRType *VMiss) {
        CagdRType e = 0.0;
        for (int c = 0; c < 3; c++) {
            CagdRType m = 0.0;
            for (int k = 0; k < n; k++)
                m += W[k] * P[k][c];
            e += (E[c] - m) * (E[c] - m);
        }
        e = std::sqrt(e);
        Worst = std::max(Worst, e);
        if (e > Tol) {
            if (UMiss != NULL)
                *UMiss = std::max(*UMiss, e);
            if (VMiss != NULL)
                *VMiss = std::max(*VMiss, e);
        }
    };
    auto Test = [&](CagdRType u, CagdRType v, int n, const VrnRType *const *P, const CagdRType *W, CagdRType *UMiss,
                    CagdRType *VMiss) {
        CagdRType E[3];
        vrn_cagd::SrfEvalE3Valid(Srf, u, v, E);
        Compare(E, n, P, W, UMiss, VMiss);
    };
    static const CagdRType Half[2] = {0.5, 0.5}, Third[3] = {1 / 3.0, 1 / 3.0, 1 / 3.0},
                           Quarter[4] = {0.25, 0.25, 0.25, 0.25};
    const int nu = G.NU() - 1, nv = G.NV() - 1;
    for (int j = 0; j <= nv; j++)
        for (int i = 0; i < nu; i++) {
            const VrnRType *P[2] = {G.P(i, j), G.P(i + 1, j)};
            Test(0.5 * (G.U[i] + G.U[i + 1]), G.V[j], 2, P, Half, &Miss.U[USpan[i]], NULL);
        }
    for (int i = 0; i <= nu; i++)
        for (int j = 0; j < nv; j++) {
            const VrnRType *P[2] = {G.P(i, j), G.P(i, j + 1)};
            Test(G.U[i], 0.5 * (G.V[j] + G.V[j + 1]), 2, P, Half, NULL, &Miss.V[VSpan[j]]);
        }
    for (int j = 0; j < nv; j++)
        for (int i = 0; i < nu; i++) {
            CagdRType *UM = &Miss.U[USpan[i]], *VM = &Miss.V[VSpan[j]];
            const CagdRType u0 = G.U[i], u1 = G.U[i + 1], v0 = G.V[j], v1 = G.V[j + 1];
            const VrnRType *Diag[2] = {G.P(i, j), G.P(i + 1, j + 1)},
                           *Quad[4] = {G.P(i, j), G.P(i + 1, j), G.P(i + 1, j + 1), G.P(i, j + 1)},
                           *Low[3] = {Quad[0], Quad[1], Quad[2]}, *High[3] = {Quad[0], Quad[2], Quad[3]};
            CagdRType Centre[3];
            vrn_cagd::SrfEvalE3Valid(Srf, 0.5 * (u0 + u1), 0.5 * (v0 + v1), Centre);
            Compare(Centre, 2, Diag, Half, UM, VM);
            Compare(Centre, 4, Quad, Quarter, UM, VM);
            Test((u0 + 2.0 * u1) / 3.0, (2.0 * v0 + v1) / 3.0, 3, Low, Third, UM, VM);
            Test((2.0 * u0 + u1) / 3.0, (v0 + 2.0 * v1) / 3.0, 3, High, Third, UM, VM);
        }
    return Worst;
}

/* Grows the spans that missed within the bounds; false when none grew. */
bool GrowCounts(std::vector<int> &Counts, const std::vector<CagdRType> &Miss, CagdRType Tol)
{
    int Sum = 0;
    for (int n : Counts)
        Sum += n;
    bool Grew = false;
    for (size_t s = 0; s < Counts.size(); s++) {
        if (Miss[s] <= Tol)
            continue;
        const int n = std::min(SegmentsFor(Counts[s], Miss[s], Tol), Counts[s] + MaxSegsPerDir - Sum);
        if (n > Counts[s]) {
            Sum += n - Counts[s];
            Counts[s] = n;
            Grew = true;
        }
    }
    return Grew;
}

/* The adaptive counts come from iso rows, which the cells between them    */
/* and their diagonals can bulge away from: the grid's triangles are tested */
/* and their spans split until the tolerance holds or the bounds stop them, */
/* which is reported with the tolerance reached.                            */
void RefineCells(const CagdSrfStruct *Srf, const TessDir &UDir, const TessDir &VDir,
                 const std::vector<CagdRType> &UBreaks, const std::vector<CagdRType> &VBreaks,
                 std::vector<int> &UCounts, std::vector<int> &VCounts, CagdRType Tol, SrfGrid &G)
{
    SpanMisses Miss;
    CagdRType Worst = GridDeviation(Srf, G, UCounts, VCounts, Tol, Miss);
    while (Worst > Tol) {
        const bool GrewU = GrowCounts(UCounts, Miss.U, Tol), GrewV = GrowCounts(VCounts, Miss.V, Tol);
        if (!GrewU && !GrewV) {
            VornWarningMsgPrintf("Surface tessellation reached the tolerance %g of the %g asked: the segment "
                                 "bounds stopped the refinement.\n",
                                 Worst, Tol);
            return;
        }
        G.U = ParamsFromCounts(UBreaks, UCounts);
        G.V = ParamsFromCounts(VBreaks, VCounts);
        EvalSrfGrid(Srf, UDir, VDir, G, true);
        Worst = GridDeviation(Srf, G, UCounts, VCounts, Tol, Miss);
    }
}

} // namespace

IPPolygonStruct *SrfToPolygons(const CagdSrfStruct *SrfIn, const IPFFCStateStruct &St)
{
    CagdSrfStruct *Converted = NULL;
    if (SrfIn != NULL && SrfIn->GType == CAGD_SPOWER_TYPE)
        SrfIn = Converted = CagdCnvrtPwr2BzrSrf(SrfIn);
    const CagdSrfStruct *Srf = SrfIn;
    TessDir UDir, VDir;
    if (!DirsFromSrf(Srf, UDir, VDir)) {
        CagdSrfFree(Converted);
        return NULL;
    }
    const CagdRType Diag = CtlPtsDiag(Srf->Points, Srf->ULength * Srf->VLength, Srf->PType);
    const std::vector<CagdRType> UBreaks = UDir.Breaks(), VBreaks = VDir.Breaks();
    const bool UStraight = St.LinearOnePolyFlag && UDir.Order == 2, VStraight = St.LinearOnePolyFlag && VDir.Order == 2;

    GridLease Lease;
    SrfGrid &G = Lease.Grid();
    std::vector<int> UCounts, VCounts;
    if (St.OptimalPolygons) {
        const CagdRType Tol = FinenessTolerance(St.FineNess, Diag);
        UCounts = AdaptiveCounts(Srf, true, UBreaks, VBreaks, UStraight, Tol);
        VCounts = AdaptiveCounts(Srf, false, VBreaks, UBreaks, VStraight, Tol);
    } else {
        UCounts = UniformCounts(UBreaks, St.FineNess, UStraight);
        VCounts = UniformCounts(VBreaks, St.FineNess, VStraight);
    }
    G.U = ParamsFromCounts(UBreaks, UCounts);
    G.V = ParamsFromCounts(VBreaks, VCounts);
    EvalSrfGrid(Srf, UDir, VDir, G, true);
    if (St.OptimalPolygons)
        RefineCells(Srf, UDir, VDir, UBreaks, VBreaks, UCounts, VCounts, FinenessTolerance(St.FineNess, Diag), G);
    const std::vector<signed char> Sides = PoleSides(Srf, G);

    PolyEmitter E{G, St.ComputeUV != 0, St.ComputeNrml != 0, TriOnlyWanted(), (1e-12 * Diag) * (1e-12 * Diag)};
    const CagdRType FlatTol = 1e-9 * std::max(Diag, VORN_UEPS);
    int j0 = 0;
    for (size_t sv = 0; sv < VCounts.size(); j0 += VCounts[sv++]) {
        int i0 = 0;
        for (size_t su = 0; su < UCounts.size(); i0 += UCounts[su++]) {
            const int i1 = i0 + UCounts[su], j1 = j0 + VCounts[sv];
            VrnRType Centre[3];
            if (!FlatSpanCell(Srf, UDir, VDir, G, i0, i1, j0, j1, FlatTol, Centre)) {
                for (int j = j0; j < j1; j++)
                    for (int i = i0; i < i1; i++)
                        if (CellOffPoles(Sides, G, i, i + 1, j, j + 1))
                            E.Cell(i, j);
                continue;
            }
            if (!CellOffPoles(Sides, G, i0, i1, j0, j1))
                continue;
            const int I[4] = {i0, i1, i1, i0}, J[4] = {j0, j0, j1, j1};
            const VrnRType *P[4], *N[4];
            CagdRType U[4], V[4];
            for (int k = 0; k < 4; k++) {
                P[k] = G.P(I[k], J[k]);
                N[k] = G.N(I[k], J[k]);
                U[k] = G.U[I[k]];
                V[k] = G.V[J[k]];
            }
            if (St.FourPerFlat) {
                /* A fan of four around the centre, each keeping the orientation. */
                CagdRType Uc = (G.U[i0] + G.U[i1]) / 2.0, Vc = (G.V[j0] + G.V[j1]) / 2.0;
                for (int k = 0; k < 4; k++) {
                    int l = (k + 1) % 4;
                    const VrnRType *TP[3] = {P[k], P[l], Centre}, *TN[3] = {N[k], N[l], N[k]};
                    CagdRType TU[3] = {U[k], U[l], Uc}, TV[3] = {V[k], V[l], Vc};
                    E.Emit(3, TP, TN, TU, TV, N[k], 2u | 4u);
                }
            } else {
                const VrnRType *AP[3] = {P[0], P[1], P[2]}, *AN[3] = {N[0], N[1], N[2]}, *BP[3] = {P[0], P[2], P[3]},
                               *BN[3] = {N[0], N[2], N[3]};
                CagdRType AU[3] = {U[0], U[1], U[2]}, AV[3] = {V[0], V[1], V[2]}, BU[3] = {U[0], U[2], U[3]},
                          BV[3] = {V[0], V[2], V[3]};
                E.Emit(3, AP, AN, AU, AV, N[0], 4u);
                E.Emit(3, BP, BN, BU, BV, N[0], 1u);
            }
        }
    }
    CagdSrfFree(Converted);
    return IPReversePlList(E.Polys);
}

} // namespace vorn_tess

IPPolygonStruct *IPSurface2Polygons(const CagdSrfStruct *Srf, int FourPerFlat, VrnRType FineNess, int ComputeUV,
                                    int ComputeNrml, int Optimal)
{
    IPFFCStateStruct St = IPFFCState;
    St.FourPerFlat = FourPerFlat;
    St.FineNess = FineNess;
    St.ComputeUV = ComputeUV;
    St.ComputeNrml = ComputeNrml;
    St.OptimalPolygons = Optimal;
    return vorn_tess::SrfToPolygons(Srf, St);
}
