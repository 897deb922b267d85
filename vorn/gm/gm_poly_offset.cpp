/* Mitered offsets of planar polygons and polylines, and of closed meshes. */
#include <array>
#include <cmath>
#include <vector>

#include "vorn/geom_lib.h"
#include "vorn/gm_poly_offset.h"
#include "vorn/ip_obj.h"

namespace {

using Vec3 = std::array<VrnRType, 3>;

/* The vertices of a polygon in order, NULL-ended or circular lists. */
std::vector<IPVertexStruct *> VerticesOf(const IPPolygonStruct *Pl)
{
    std::vector<IPVertexStruct *> Vs;
    for (IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext == Pl->PVertex ? nullptr : V->Pnext)
        Vs.push_back(V);
    return Vs;
}

VrnRType Amount(GMPolyOffsetAmountFuncType AmountFunc, const IPVertexStruct *V, VrnRType Ofst)
{
    return AmountFunc != nullptr ? AmountFunc(V, Ofst) : Ofst;
}

/* The unit normal to the right of the XY edge a -> b; false for a point. */
bool RightNormal(const VrnRType *a, const VrnRType *b, VrnRType N[2])
{
    const VrnRType dx = b[0] - a[0], dy = b[1] - a[1], L = std::hypot(dx, dy);
    if (!(L > 1e-300))
        return false;
    N[0] = dy / L;
    N[1] = -dx / L;
    return true;
}

/* The polygon's unit outward normal by Newell's sum. */
Vec3 NewellNormal(const std::vector<IPVertexStruct *> &Vs)
{
    Vec3 N = {0, 0, 0};
    for (size_t i = 0; i < Vs.size(); i++) {
        const VrnRType *a = Vs[i]->Coord, *b = Vs[(i + 1) % Vs.size()]->Coord;
        N[0] += (a[1] - b[1]) * (a[2] + b[2]);
        N[1] += (a[2] - b[2]) * (a[0] + b[0]);
        N[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    const VrnRType L = std::hypot(N[0], N[1], N[2]);
    if (L > 0)
        for (VrnRType &c : N)
            c /= L;
    return N;
}

/* The displacement x with n_i . x = d for the distinct normals n_i: exact */
/* on up to three independent ones, least squares over all when they span. */
Vec3 MiterDisplacement(const std::vector<Vec3> &Ns, VrnRType d)
{
    std::vector<Vec3> Basis;
    for (const Vec3 &n : Ns) {
        /* The part of n outside the span of those chosen so far. */
        Vec3 r = n;
        for (const Vec3 &b : Basis) {
            const VrnRType k = r[0] * b[0] + r[1] * b[1] + r[2] * b[2];
            for (int i = 0; i < 3; i++)
                r[i] -= k * b[i];
        }
        const VrnRType L = std::hypot(r[0], r[1], r[2]);
        if (L > 1e-6 && Basis.size() < 3)
            Basis.push_back({r[0] / L, r[1] / L, r[2] / L});
    }
    /* x = sum c_j b_j; the normal equations over all normals in that span. */
    const size_t m = Basis.size();
    VrnRType A[3][4] = {};
    for (const Vec3 &n : Ns) {
        VrnRType Row[3];
        for (size_t j = 0; j < m; j++)
            Row[j] = n[0] * Basis[j][0] + n[1] * Basis[j][1] + n[2] * Basis[j][2];
        for (size_t j = 0; j < m; j++) {
            for (size_t k = 0; k < m; k++)
                A[j][k] += Row[j] * Row[k];
            A[j][3] += Row[j] * d;
        }
    }
    /* Gaussian elimination with partial pivoting on the m x m system.     */
    for (size_t c = 0; c < m; c++) {
        size_t p = c;
        for (size_t r = c + 1; r < m; r++)
            if (std::fabs(A[r][c]) > std::fabs(A[p][c]))
                p = r;
        for (int k = 0; k < 4; k++)
            std::swap(A[c][k], A[p][k]);
        for (size_t r = 0; r < m; r++)
            if (r != c && A[c][c] != 0) {
                const VrnRType f = A[r][c] / A[c][c];
                for (int k = 0; k < 4; k++)
                    A[r][k] -= f * A[c][k];
            }
    }
    Vec3 x = {0, 0, 0};
    for (size_t j = 0; j < m; j++)
        if (A[j][j] != 0)
            for (int i = 0; i < 3; i++)
                x[i] += A[j][3] / A[j][j] * Basis[j][i];
    return x;
}

/* The plane of a moved polygon, when it keeps one. */
void ResetPlane(IPPolygonStruct *Pl)
{
    const std::vector<IPVertexStruct *> Vs = VerticesOf(Pl);
    if (!(Pl->Tags & IP_POLY_PLANE_TAG) || Vs.empty())
        return;
    const Vec3 N = NewellNormal(Vs);
    for (int i = 0; i < 3; i++)
        Pl->Plane[i] = N[i];
    Pl->Plane[3] = -(N[0] * Vs[0]->Coord[0] + N[1] * Vs[0]->Coord[1] + N[2] * Vs[0]->Coord[2]);
}

} // namespace

IPPolygonStruct *GMPolyOffset(const IPPolygonStruct *Poly, VrnBType IsPolygon, VrnRType Ofst,
                              GMPolyOffsetAmountFuncType AmountFunc)
{
    if (Poly == nullptr || VerticesOf(Poly).size() < 2) {
        VornFatalError("GMPolyOffset: a polygon or polyline needs two vertices or more.");
        return nullptr;
    }
    IPPolygonStruct *Out = IPCopyPolygon(Poly);
    Out->Pnext = nullptr;
    const std::vector<IPVertexStruct *> Src = VerticesOf(Poly), Dst = VerticesOf(Out);
    const size_t n = Src.size();
    const VrnRType *First = Src.front()->Coord, *Last = Src.back()->Coord;
    const bool Repeated = std::hypot(First[0] - Last[0], First[1] - Last[1], First[2] - Last[2]) == 0.0;
    /* A closed loop's vertices, once each: the repeated end is set last.  */
    const bool Closed = IsPolygon || Repeated;
    const size_t m = Repeated ? n - 1 : n;
    for (size_t i = 0; i < m; i++) {
        const bool HasPrev = Closed || i > 0, HasNext = Closed || i + 1 < m;
        VrnRType N1[2] = {0, 0}, N2[2] = {0, 0};
        /* Edges of zero length are skipped back and forth to a real one.  */
        bool Ok1 = false, Ok2 = false;
        for (size_t k = 1; HasPrev && !Ok1 && k < m; k++) {
            const size_t a = (i + m - k) % m, b = (a + 1) % m;
            if (!Closed && a > i)
                break;
            Ok1 = RightNormal(Src[a]->Coord, Src[b]->Coord, N1);
        }
        for (size_t k = 1; HasNext && !Ok2 && k < m; k++) {
            const size_t b = (i + k) % m, a = (b + m - 1) % m;
            if (!Closed && b < i)
                break;
            Ok2 = RightNormal(Src[a]->Coord, Src[b]->Coord, N2);
        }
        const VrnRType d = Amount(AmountFunc, Src[i], Ofst), Dot = N1[0] * N2[0] + N1[1] * N2[1];
        VrnRType Move[2] = {0, 0};
        if (Ok1 && Ok2 && 1 + Dot > 1e-9) {
            /* The moved lines meet at p + d (n1 + n2) / (1 + n1 . n2). */
            Move[0] = d * (N1[0] + N2[0]) / (1 + Dot);
            Move[1] = d * (N1[1] + N2[1]) / (1 + Dot);
        } else if (Ok1 || Ok2) {
            const VrnRType *N = Ok1 ? N1 : N2;
            Move[0] = d * N[0];
            Move[1] = d * N[1];
        }
        Dst[i]->Coord[0] += Move[0];
        Dst[i]->Coord[1] += Move[1];
    }
    if (Repeated)
        for (int j = 0; j < 3; j++)
            Dst.back()->Coord[j] = Dst.front()->Coord[j];
    ResetPlane(Out);
    return Out;
}

IPPolygonStruct *GMPolyOffset3D(const IPPolygonStruct *Polys, VrnRType Ofst, VrnBType Miter, VrnRType Tol,
                                GMPolyOffsetAmountFuncType AmountFunc)
{
    if (Polys == nullptr || !(Tol >= 0)) {
        VornFatalError("GMPolyOffset3D: expected polygons and a non-negative tolerance.");
        return nullptr;
    }
    IPPolygonStruct *Out = IPCopyPolygonList(Polys);
    /* Every vertex of the copy, its polygon's normal, and its shared one. */
    std::vector<IPVertexStruct *> All;
    std::vector<Vec3> FaceNormal;
    for (IPPolygonStruct *Pl = Out; Pl != nullptr; Pl = Pl->Pnext) {
        const std::vector<IPVertexStruct *> Vs = VerticesOf(Pl);
        const Vec3 N = NewellNormal(Vs);
        for (IPVertexStruct *V : Vs) {
            All.push_back(V);
            FaceNormal.push_back(N);
        }
    }
    std::vector<VrnRType> Coords;
    for (const IPVertexStruct *V : All)
        Coords.insert(Coords.end(), V->Coord, V->Coord + 3);
    int *Same = GMMergeFindSimilarPoints(Coords.data(), 3, static_cast<int>(All.size()), Tol);
    if (Same == nullptr) {
        IPFreePolygonList(Out);
        return nullptr;
    }
    /* The distinct face normals around each shared vertex. */
    std::vector<std::vector<Vec3>> Around(All.size());
    for (size_t i = 0; i < All.size(); i++) {
        std::vector<Vec3> &Ns = Around[Same[i]];
        const Vec3 &n = FaceNormal[i];
        bool Known = n[0] == 0 && n[1] == 0 && n[2] == 0;
        for (const Vec3 &m : Ns)
            Known = Known || n[0] * m[0] + n[1] * m[1] + n[2] * m[2] > 1 - 1e-9;
        if (!Known)
            Ns.push_back(n);
    }
    std::vector<Vec3> Move(All.size(), Vec3{0, 0, 0});
    for (size_t i = 0; i < All.size(); i++) {
        if (static_cast<size_t>(Same[i]) != i || Around[i].empty())
            continue;
        const VrnRType d = Amount(AmountFunc, All[i], Ofst);
        if (Miter) {
            Move[i] = MiterDisplacement(Around[i], d);
            continue;
        }
        Vec3 m = {0, 0, 0};
        for (const Vec3 &n : Around[i])
            for (int j = 0; j < 3; j++)
                m[j] += n[j];
        const VrnRType L = std::hypot(m[0], m[1], m[2]);
        for (int j = 0; j < 3; j++)
            Move[i][j] = L > 0 ? d * m[j] / L : 0;
    }
    for (size_t i = 0; i < All.size(); i++)
        for (int j = 0; j < 3; j++)
            All[i]->Coord[j] += Move[Same[i]][j];
    VornFree(Same);
    for (IPPolygonStruct *Pl = Out; Pl != nullptr; Pl = Pl->Pnext)
        ResetPlane(Pl);
    return Out;
}
