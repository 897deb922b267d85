/* Triangular surfaces to triangles, control-net polylines and isolines.
 * The domain is cut into Res^2 similar triangles on the lattice
 * (a / Res, b / Res), a + b <= Res; every lattice point is evaluated once. */
#include <algorithm>
#include <cmath>

#include "trng/trng_internal.h"
#include "vorn/attribut.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/trng_lib.h"

using namespace vrn_trng;

namespace {

// At this cap the lattice holds 513 * 514 / 2 = 131841 points and yields up to 512^2 = 262144
// triangles.
constexpr int MaxRes = 512;

// P may be used only when Ok is set, and N is a real normal only when HasNrml is. The parameters
// stay with the point so that Vertex can attach them as UV.
struct LatticePt {
    CagdRType P[3], N[3], u, v;
    bool Ok, HasNrml;
};

LatticePt EvalAt(const BzrNet &Net, CagdRType u, CagdRType v)
{
    CagdRType H[CAGD_MAX_PT_SIZE], Du[CAGD_MAX_PT_SIZE], Dv[CAGD_MAX_PT_SIZE];
    LatticePt L;
    L.u = u;
    L.v = v;
    EvalNet(Net, u, v, H, Du, Dv);
    // The && chain stops at a vanishing weight, so P is tested for finiteness only after HomogToE3
    // has succeeded.
    L.Ok =
        HomogToE3(Net, H, Du, Dv, L.P, L.N) && std::isfinite(L.P[0]) && std::isfinite(L.P[1]) && std::isfinite(L.P[2]);
    // HomogToE3 leaves a zero normal where the partials are parallel; the point itself is still
    // usable there.
    L.HasNrml = L.Ok && (L.N[0] != 0.0 || L.N[1] != 0.0 || L.N[2] != 0.0);
    return L;
}

IPVertexStruct *Vertex(const LatticePt &L, bool Internal, bool UV, IPVertexStruct *Pnext)
{
    IPVertexStruct *V = IPAllocVertex2(Pnext);
    for (int c = 0; c < 3; c++) {
        V->Coord[c] = L.P[c];
        V->Normal[c] = L.N[c];
    }
    if (L.HasNrml)
        V->Tags |= IP_VRTX_NORMAL_TAG;
    if (Internal)
        V->Tags |= IP_VRTX_INTERNAL_TAG;
    if (UV)
        AttrIDSetUVAttrib(&V->Attr, IP_ATTR_ID_UV, L.u, L.v);
    return V;
}

/* One triangle; Internal bit e marks the edge from corner e to the next.   */
/* Triangles whose corners collapse are dropped.                           */
IPPolygonStruct *Triangle(const LatticePt *C[3], unsigned Internal, bool UV, IPPolygonStruct *Pnext)
{
    // A bad corner drops the triangle and hands back the chain unchanged, so callers can assign
    // the result unconditionally.
    if (!C[0]->Ok || !C[1]->Ok || !C[2]->Ok)
        return Pnext;
    IPVertexStruct *V = nullptr;
    // Each vertex is put in front of the last, so going from corner 2 down to 0 leaves the list in
    // the order C[0], C[1], C[2]. Internal = 5 tags corners 0 and 2.
    for (int k = 3; k-- > 0;)
        V = Vertex(*C[k], (Internal >> k) & 1u, UV, V);
    IPPolygonStruct *Pl = IPAllocPolygon(0, V, Pnext);
    if (!IPUpdatePolyPlane(Pl)) {
        IPFreePolygon(Pl);
        return Pnext;
    }
    return Pl;
}

// Coordinates are copied, so the pointed-to storage need only outlive the call. Fewer than two
// points add nothing to the chain.
IPPolygonStruct *Polyline(const std::vector<const CagdRType *> &Pts, IPPolygonStruct *Pnext)
{
    if (Pts.size() < 2)
        return Pnext;
    IPVertexStruct *V = nullptr;
    for (size_t k = Pts.size(); k-- > 0;) {
        V = IPAllocVertex2(V);
        for (int c = 0; c < 3; c++)
            V->Coord[c] = Pts[k][c];
    }
    return IPAllocPolygon(0, V, Pnext);
}

} // namespace

IPPolygonStruct *TrngTriSrf2Polygons(const TrngTriangSrfStruct *TriSrf, int Res, int ComputeUV)
{
    BzrNet Net;
    if (!NetOf(TriSrf, Net))
        return nullptr;
    // The lower bound also keeps the divisions by Res below from dividing by zero.
    Res = std::clamp(Res, 1, MaxRes);
    std::vector<LatticePt> L;
    L.reserve(static_cast<size_t>(Res + 1) * (Res + 2) / 2);
    /* Row b holds a = 0 .. Res - b. */
    std::vector<size_t> RowStart(Res + 2);
    for (int b = 0; b <= Res; b++) {
        // Rows shrink by one point each: for Res = 2 they start at 0, 3 and 5.
        RowStart[b] = L.size();
        for (int a = 0; a <= Res - b; a++)
            L.push_back(EvalAt(Net, static_cast<CagdRType>(a) / Res, static_cast<CagdRType>(b) / Res));
    }
    // These pointers stay valid because L no longer grows from here on.
    auto At = [&](int a, int b) { return &L[RowStart[b] + a]; };
    IPPolygonStruct *Polys = nullptr;
    const bool UV = ComputeUV != 0;
    // Triangle prepends, so walking the cells backwards makes the finished list start at cell (0,
    // 0), with each upright triangle ahead of its inverted one.
    for (int b = Res - 1; b >= 0; b--)
        for (int a = Res - 1 - b; a >= 0; a--) {
            // The inverted triangle needs (a + 1, b + 1) inside the domain. For Res = 2 only cell
            // (0, 0) has one, giving 3 + 1 = 4 triangles. Its edges are all shared with upright
            // neighbours, hence the mask 7.
            if (a + b + 2 <= Res) {
                const LatticePt *Down[3] = {At(a + 1, b), At(a + 1, b + 1), At(a, b + 1)};
                Polys = Triangle(Down, 7u, UV, Polys);
            }
            /* Edges on v = 0, u + v = 1 and u = 0 are the patch boundary. */
            const unsigned Internal = (b > 0 ? 1u : 0u) | (a + b + 1 < Res ? 2u : 0u) | (a > 0 ? 4u : 0u);
            // Same winding in (u, v) as Down. For Res = 2, cell (1, 0) has Internal = 4: only its
            // edge on u = 1/2 is inside.
            const LatticePt *Up[3] = {At(a, b), At(a + 1, b), At(a, b + 1)};
            Polys = Triangle(Up, Internal, UV, Polys);
        }
    return Polys;
}

IPPolygonStruct *TrngTriSrf2CtrlMesh(const TrngTriangSrfStruct *TriSrf)
{
    BzrNet Net;
    if (!NetOf(TriSrf, Net))
        return nullptr;
    const int n = Net.Degree;
    std::vector<CagdRType> E(static_cast<size_t>(n + 1) * (n + 2) / 2 * 3, 0.0);
    for (int p = 0; p < (n + 1) * (n + 2) / 2; p++) {
        const CagdRType *H = &Net.H[static_cast<size_t>(p) * Net.Dim];
        // A zero weight leaves the coordinates undivided.
        const CagdRType h = CAGD_IS_RATIONAL_PT(Net.PType) && H[0] != 0.0 ? H[0] : 1.0;
        // Coordinates the point type lacks keep the zero E was filled with.
        for (int c = 0; c < 3 && c + 1 < Net.Dim; c++)
            E[3 * p + c] = H[c + 1] / h;
    }
    auto Pt = [&](int i, int j) { return &E[3 * static_cast<size_t>(TrngMeshIndex(n, i, j))]; };
    IPPolygonStruct *Plls = nullptr;
    // Row m = n would be a single point, so it is left out; a quadratic net gives six polylines.
    for (int m = 0; m < n; m++) {
        std::vector<const CagdRType *> I, J, K;
        for (int s = 0; s <= n - m; s++) {
            I.push_back(Pt(m, s)); /* i = m. */
            J.push_back(Pt(s, m)); /* j = m. */
            K.push_back(Pt(s, n - m - s)); /* k = m. */
        }
        // The innermost call runs first, so the rows are prepended as I, J, K and the final
        // reversal restores that order.
        Plls = Polyline(K, Polyline(J, Polyline(I, Plls)));
    }
    return IPReversePlList(Plls);
}

IPPolygonStruct *TrngTriSrf2Polylines(const TrngTriangSrfStruct *TriSrf, const int NumOfIsolines[3], int Samples)
{
    BzrNet Net;
    if (!NetOf(TriSrf, Net))
        return nullptr;
    Samples = std::clamp(Samples, 1, MaxRes);
    IPPolygonStruct *Plls = nullptr;
    for (int d = 0; d < 3; d++) {
        const int Num = std::clamp(NumOfIsolines[d], 0, MaxRes);
        // Values run from 0 to (Num - 1) / Num, so the corner c = 1, where the line shrinks to a
        // point, is not reached: Num = 2 gives 0 and 1/2.
        for (int k = 0; k < Num; k++) {
            /* Value c of coordinate d; the line runs over the rest, 1 - c. */
            const CagdRType c = static_cast<CagdRType>(k) / Num, Rest = 1.0 - c;
            std::vector<LatticePt> Pts;
            for (int s = 0; s <= Samples; s++) {
                const CagdRType t = Rest * s / Samples;
                // For d = 2 both u and v vary, but their sum stays Rest, which holds w at c.
                const CagdRType u = d == 0 ? c : t, v = d == 0 ? Rest - t : (d == 1 ? c : Rest - t);
                Pts.push_back(EvalAt(Net, u, v));
            }
            std::vector<const CagdRType *> P;
            // Points that failed to evaluate are skipped, and the line joins their neighbours
            // directly.
            for (const LatticePt &L : Pts)
                if (L.Ok)
                    P.push_back(L.P);
            Plls = Polyline(P, Plls);
        }
    }
    return IPReversePlList(Plls);
}
