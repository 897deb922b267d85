/* Self-intersections of surface offsets: the curves where the offset     */
/* degenerates, and the offset's triangles outside its folded parts.      */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_dist.h"
#include "vorn/mvar_offset.h"

namespace {

using UV = std::array<CagdRType, 2>;

/* 1 - 2 d H + d^2 K at (u, v), NaN where the normal vanishes. */
CagdRType OffsetJacobianFactor(const CagdSrfStruct *Srf, CagdRType d, CagdRType u, CagdRType v)
{
    CagdRType Su[3], Sv[3], Suu[3], Suv[3], Svv[3];
    // The second partials are needed as well as the first, because curvature comes from both
    // fundamental forms; if any evaluation fails, the point gets NaN just like a vanishing normal.
    if (!CagdSrfEvalPartialN(Srf, u, v, 1, 0, Su) || !CagdSrfEvalPartialN(Srf, u, v, 0, 1, Sv) ||
        !CagdSrfEvalPartialN(Srf, u, v, 2, 0, Suu) || !CagdSrfEvalPartialN(Srf, u, v, 1, 1, Suv) ||
        !CagdSrfEvalPartialN(Srf, u, v, 0, 2, Svv))
        return NAN;
    const CagdRType N[3] = {Su[1] * Sv[2] - Su[2] * Sv[1], Su[2] * Sv[0] - Su[0] * Sv[2],
                            Su[0] * Sv[1] - Su[1] * Sv[0]};
    const CagdRType Len = std::hypot(N[0], N[1], N[2]);
    // Written as a negated comparison so that a NaN length is rejected too.
    if (!(Len > 1e-14))
        return NAN;
    const auto Dot = [](const CagdRType *a, const CagdRType *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    const CagdRType E = Dot(Su, Su), F = Dot(Su, Sv), G = Dot(Sv, Sv), L = Dot(Suu, N) / Len, M = Dot(Suv, N) / Len,
                    Nn = Dot(Svv, N) / Len, Det = E * G - F * F;
    // The factor returned below equals (1 - d k1)(1 - d k2) for the principal curvatures k1 and
    // k2, signed along Su x Sv. On a cylinder of radius 2 with that normal pointing outwards, H =
    // -1/4 and K = 0, so d = -2 gives 1 - 1 = 0: the offset has shrunk onto the axis. The length
    // test above also guards this division, since E G - F^2 is |Su x Sv|^2.
    const CagdRType H = (E * Nn - 2 * F * M + G * L) / (2 * Det), K = (L * Nn - M * M) / Det;
    return 1 - 2 * d * H + d * d * K;
}

/* The zero of f on the segment a -> b (f(a) and f(b) of opposite signs). */
template <typename Fn> UV Bisect(Fn f, UV a, UV b, CagdRType fa, CagdRType Tol)
{
    // The length is measured in the parameter plane, and the cap of 200 halvings ends the loop
    // even if rounding keeps the segment longer than Tol.
    for (int i = 0; i < 200 && std::hypot(b[0] - a[0], b[1] - a[1]) > Tol; i++) {
        const UV m = {0.5 * (a[0] + b[0]), 0.5 * (a[1] + b[1])};
        const CagdRType fm = f(m[0], m[1]);
        // Zero counts as positive here, the same convention as the cell test of the caller, so the
        // bracket keeps one end on each side of it.
        if ((fm < 0) == (fa < 0)) {
            a = m;
            fa = fm;
        } else
            b = m;
    }
    return {0.5 * (a[0] + b[0]), 0.5 * (a[1] + b[1])};
}

// Puts the new vertex in front of Pnext, so a list is built from its last vertex to its first.
IPVertexStruct *NewVertex(const CagdRType P[3], IPVertexStruct *Pnext)
{
    IPVertexStruct *V = IPAllocVertex2(Pnext);
    for (int i = 0; i < 3; i++)
        V->Coord[i] = P[i];
    return V;
}

// Shared argument check of both entry points: it reports the error itself, so callers only return
// null. Surfaces with fewer than three coordinates and power basis surfaces are refused.
bool SrfOk(const CagdSrfStruct *Srf)
{
    if (Srf == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    if (CAGD_NUM_OF_PT_COORD(Srf->PType) < 3 || Srf->GType == CAGD_SPOWER_TYPE) {
        MvarFatalError(LIB_ERR_WRONG_PT_TYPE);
        return false;
    }
    return true;
}

} // namespace

// Samples the offset's Jacobian factor on a regular grid over the domain, then walks the cells and
// joins the sign changes on their edges by segments (marching squares). The segments are finally
// merged into polylines, in the parameter plane for OutputType 0 and on the offset otherwise.
IPObjectStruct *MvarSrfFindOffsetSelfInter(const CagdSrfStruct *Srf, CagdRType OffDist, CagdRType SubdivTol,
                                           CagdRType NumericTol, int OutputType)
{
    if (!SrfOk(Srf))
        return nullptr;
    if (!(SubdivTol > 0) || !(NumericTol > 0)) {
        MvarFatalError(LIB_ERR_UNDEFINED);
        return nullptr;
    }
    CagdRType u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    // SubdivTol acts as a fraction of the domain: 0.01 gives 100 cells per direction, while 1e-4
    // would give 10000 and is held to 512. The upper bound limits the number of surface
    // evaluations, which grows with n squared.
    const int n = static_cast<int>(std::clamp(std::ceil(1.0 / SubdivTol), 4.0, 512.0));
    const auto At = [&](int i, int j) -> UV { return {u0 + (u1 - u0) * i / n, v0 + (v1 - v0) * j / n}; };
    const auto F = [&](CagdRType u, CagdRType v) { return OffsetJacobianFactor(Srf, OffDist, u, v); };
    std::vector<CagdRType> Val((n + 1) * (n + 1));
    for (int j = 0; j <= n; j++)
        for (int i = 0; i <= n; i++) {
            const UV p = At(i, j);
            Val[i + j * (n + 1)] = F(p[0], p[1]);
        }
    // NumericTol is relative to the larger side of a grid cell, so precision follows both the
    // domain size and the grid density.
    const CagdRType EdgeTol = NumericTol * std::max(u1 - u0, v1 - v0) / n;
    /* The crossing on the edge between two grid nodes, always found from  */
    /* the lower node, so both cells of an edge share its point.            */
    const auto Crossing = [&](int i0, int j0, int i1, int j1) {
        return Bisect(F, At(i0, j0), At(i1, j1), Val[i0 + j0 * (n + 1)], EdgeTol);
    };
    IPPolygonStruct *Segs = nullptr;
    const auto AddSeg = [&](const UV &a, const UV &b) {
        CagdRType P[2][3];
        for (int k = 0; k < 2; k++) {
            const UV &q = k == 0 ? a : b;
            P[k][0] = q[0];
            P[k][1] = q[1];
            P[k][2] = 0;
            if (OutputType != 0) {
                /* The point on the offset; the normal comes in N[1 .. 3]. */
                CagdRType S[3], N[4];
                CagdSrfEvalE3(Srf, q[0], q[1], S);
                CagdSrfNormalToData(Srf, q[0], q[1], true, N);
                for (int c = 0; c < 3; c++)
                    P[k][c] = S[c] + OffDist * N[c + 1];
            }
        }
        Segs = IPAllocPolygon(0, NewVertex(P[0], NewVertex(P[1], nullptr)), Segs);
    };
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++) {
            /* Corners counter-clockwise and the edges after each corner.   */
            const int Ci[4] = {i, i + 1, i + 1, i}, Cj[4] = {j, j, j + 1, j + 1};
            CagdRType f[4];
            bool Ok = true;
            for (int k = 0; k < 4; k++) {
                f[k] = Val[Ci[k] + Cj[k] * (n + 1)];
                Ok = Ok && std::isfinite(f[k]);
            }
            // One corner without a finite factor discards the cell, since a NaN compares as not
            // negative and would produce false sign changes. Curves therefore stop short of points
            // where the normal vanishes.
            if (!Ok)
                continue;
            std::vector<int> Edges;
            // Going once round the four corners, the sign changes an even number of times, so a
            // cell has none, two or four crossed edges.
            for (int k = 0; k < 4; k++)
                if ((f[k] < 0) != (f[(k + 1) % 4] < 0))
                    Edges.push_back(k);
            if (Edges.size() < 2)
                continue;
            std::vector<UV> X;
            for (int k : Edges) {
                int a = k, b = (k + 1) % 4;
                // The top and left edges run against the grid order. With n = 4 the top edge of
                // cell (0, 0) goes from node 6 to node 5 and is swapped to 5, 6, the order in
                // which the cell above meets it as its bottom edge.
                if (Ci[b] + Cj[b] * (n + 1) < Ci[a] + Cj[a] * (n + 1))
                    std::swap(a, b);
                X.push_back(Crossing(Ci[a], Cj[a], Ci[b], Cj[b]));
            }
            if (X.size() == 2)
                AddSeg(X[0], X[1]);
            else {
                /* A saddle cell: the centre's sign decides which corners  */
                /* the contours cut off.                                    */
                const UV c = {0.5 * (At(i, j)[0] + At(i + 1, j)[0]), 0.5 * (At(i, j)[1] + At(i, j + 1)[1])};
                // X[k] lies between corners k and k + 1. If the centre has the sign of corner 0,
                // corners 0 and 2 are connected through it, and the segments X0-X1 and X2-X3 cut
                // off corners 1 and 3; otherwise X0-X3 and X2-X1 cut off corners 0 and 2.
                const bool Joined = (F(c[0], c[1]) < 0) == (f[0] < 0);
                AddSeg(X[0], X[Joined ? 1 : 3]);
                AddSeg(X[2], X[Joined ? 3 : 1]);
            }
        }
    // The tolerance can be near rounding level because neighbouring cells compute their shared
    // crossing from identical input.
    IPPolygonStruct *Lines =
        Segs != nullptr ? GMMergePolylines(Segs, 1e-12 * (1 + std::max(u1 - u0, v1 - v0))) : nullptr;
    return IPGenPOLYLINEObject(Lines);
}

// Measures how far each grid sample of OffSrf lies from Srf and keeps the triangles whose distance
// comes close enough to the largest one found. Folded parts of an offset lie nearer to the base
// surface than the offset distance, which is what gives them away.
IPObjectStruct *MvarSrfTrimGlblOffsetSelfInter(const CagdSrfStruct *Srf, const CagdSrfStruct *OffSrf,
                                               CagdRType TrimAmount, int Fineness, int Euclidean, CagdRType SubdivTol,
                                               CagdRType NumericTol, CagdBType Clip)
{
    if (!SrfOk(Srf) || !SrfOk(OffSrf))
        return nullptr;
    if (Fineness < 2 || !(TrimAmount >= 0 && TrimAmount < 1) || !(SubdivTol > 0) || !(NumericTol > 0)) {
        MvarFatalError(LIB_ERR_UNDEFINED);
        return nullptr;
    }
    CagdRType u0, u1, v0, v1;
    CagdSrfDomain(OffSrf, &u0, &u1, &v0, &v1);
    const int n = Fineness, Row = n + 1;
    std::vector<UV> Params(Row * Row);
    std::vector<CagdRType> Clear(Row * Row);
    // Prepared once and shared by every distance query of the grid, then freed after the last one.
    MvarPtDistPrepStruct *H = MvarDistSrfPointPrep(Srf);
    CagdRType Far = 0;
    for (int j = 0; j <= n; j++)
        for (int i = 0; i <= n; i++) {
            const int k = i + j * Row;
            Params[k] = {u0 + (u1 - u0) * i / n, v0 + (v1 - v0) * j / n};
            CagdRType P[3];
            CagdSrfEvalE3(OffSrf, Params[k][0], Params[k][1], P);
            CagdRType Dist = 0;
            CagdUVType Foot;
            const CagdPType Pt = {P[0], P[1], P[2]};
            MvarDistSrfPoint(Srf, H, Pt, false, true, SubdivTol, NumericTol, &Dist, Foot);
            Clear[k] = Dist;
            Far = std::max(Far, Dist);
        }
    MvarDistSrfPointFree(H);
    // Turns distances into signed clearances, which needs the final Far and hence a second pass.
    // With TrimAmount 0.1 and Far 2 the limit is 1.8, so a sample at distance 1.5 gets -0.3 and is
    // cut away.
    for (CagdRType &c : Clear)
        c -= (1 - TrimAmount) * Far;
    /* A vertex of the output at (u, v) with clearance c. */
    const auto Vertex = [&](const UV &p, CagdRType c, IPVertexStruct *Pnext) {
        CagdRType P[3] = {p[0], p[1], c};
        // Evaluating again puts cut points on the offset surface itself rather than on the chord
        // between two samples; otherwise the vertex stays (u, v, clearance).
        if (Euclidean)
            CagdSrfEvalE3(OffSrf, p[0], p[1], P);
        return NewVertex(P, Pnext);
    };
    IPPolygonStruct *Out = nullptr;
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++) {
            const int a = i + j * Row, b = a + 1, c = a + Row + 1, d = a + Row;
            // Both triangles share the diagonal a-c and run counter-clockwise in the parameter
            // plane.
            for (const std::array<int, 3> &T : {std::array<int, 3>{a, b, c}, std::array<int, 3>{a, c, d}}) {
                /* The part of the triangle where the clearance is not negative. */
                std::vector<std::pair<UV, CagdRType>> Poly;
                int Below = 0;
                for (int k = 0; k < 3; k++) {
                    const int p = T[k], q = T[(k + 1) % 3];
                    Below += Clear[p] < 0;
                    if (Clear[p] >= 0)
                        Poly.push_back({Params[p], Clear[p]});
                    if ((Clear[p] < 0) != (Clear[q] < 0)) {
                        // Linear interpolation to zero clearance: 0.3 at p and -0.1 at q give s =
                        // 0.75. The divisor cannot be zero, as exactly one of the two values is
                        // negative.
                        const CagdRType s = Clear[p] / (Clear[p] - Clear[q]);
                        Poly.push_back({{Params[p][0] + s * (Params[q][0] - Params[p][0]),
                                         Params[p][1] + s * (Params[q][1] - Params[p][1])},
                                        0.0});
                    }
                }
                // Without Clip a triangle with any corner below the limit is dropped whole. With
                // it, one corner below leaves a quadrilateral and two leave a smaller triangle.
                if (Below == 3 || (Below > 0 && !Clip))
                    continue;
                IPVertexStruct *V = nullptr;
                // Runs backwards because each vertex is put in front of the list, which restores
                // the order of Poly.
                for (size_t k = Poly.size(); k-- > 0;)
                    V = Vertex(Poly[k].first, Poly[k].second, V);
                Out = IPAllocPolygon(0, V, Out);
            }
        }
    return IPGenPOLYObject(Out);
}
