/* Vertical clearance between two polygonal objects: the contact of a
 * vertical translation happens at a vertex over a face, a face over a
 * vertex or two edges crossing in the XY projection, so only those pairs
 * are measured, once an edge through a face has shown the objects do not
 * already cut into each other. */
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

#include "vorn/geom_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/user_lib.h"

namespace {

struct P3 {
    double x, y, z;
};

struct GeomStruct {
    std::vector<std::array<P3, 3>> Tris;
    std::vector<std::array<P3, 2>> Edges;
    std::vector<P3> Pts;
    double Min[2] = {HUGE_VAL, HUGE_VAL}, Max[2] = {-HUGE_VAL, -HUGE_VAL};
};

P3 Of(const IPVertexStruct *V)
{
    return {V->Coord[0], V->Coord[1], V->Coord[2]};
}

void AddPt(GeomStruct &G, const P3 &p)
{
    G.Pts.push_back(p);
    G.Min[0] = std::min(G.Min[0], p.x);
    G.Min[1] = std::min(G.Min[1], p.y);
    G.Max[0] = std::max(G.Max[0], p.x);
    G.Max[1] = std::max(G.Max[1], p.y);
}

/* The vertices of one polygon record (linear or circular chain); none    */
/* when a coordinate is not finite, so that the polygon is left out.        */
std::vector<P3> CollideVertices(const IPPolygonStruct *Pl)
{
    std::vector<P3> v;
    for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
        if (!std::isfinite(V->Coord[0]) || !std::isfinite(V->Coord[1]) || !std::isfinite(V->Coord[2]))
            return {};
        v.push_back(Of(V));
        if (V->Pnext == Pl->PVertex)
            break;
    }
    return v;
}

void AddPolys(GeomStruct &G, const IPObjectStruct *PObj)
{
    if (IP_IS_POLYGON_OBJ(PObj)) {
        IPObjectStruct *Tri = GMConvertPolysToTriangles(PObj);
        const IPPolygonStruct *First = nullptr;
        if (Tri != nullptr)
            First = Tri->U.Pl;
        for (const IPPolygonStruct *Pl = First; Pl != nullptr; Pl = Pl->Pnext) {
            std::vector<P3> v = CollideVertices(Pl);
            for (std::size_t i = 0; i < v.size(); i++) {
                AddPt(G, v[i]);
                G.Edges.push_back({v[i], v[(i + 1) % v.size()]});
            }
            if (v.size() == 3)
                G.Tris.push_back({v[0], v[1], v[2]});
        }
        if (Tri != nullptr)
            IPFreeObject(Tri);
        return;
    }
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<P3> v = CollideVertices(Pl);
        for (std::size_t i = 0; i < v.size(); i++) {
            AddPt(G, v[i]);
            if (IP_IS_POLYLINE_OBJ(PObj) && i + 1 < v.size())
                G.Edges.push_back({v[i], v[i + 1]});
        }
    }
}

void Collect(GeomStruct &G, const IPObjectStruct *PObj, double FineNess)
{
    if (PObj == nullptr)
        return;
    if (IP_IS_OLST_OBJ(PObj)) {
        for (int i = 0; i < IPListObjectLength(PObj); i++)
            Collect(G, IPListObjectGet(PObj, i), FineNess);
    } else if (IP_IS_POLY_OBJ(PObj))
        AddPolys(G, PObj);
    else if (IP_IS_FFGEOM_OBJ(PObj)) {
        IPFFCStateStruct State = IPFFCState;
        State.Talkative = 0;
        if (FineNess > 0)
            State.FineNess = FineNess;
        IPObjectStruct *Polys = IPConvertFreeForm(PObj, &State);
        for (const IPObjectStruct *p = Polys; p != nullptr; p = p->Pnext)
            Collect(G, p, FineNess);
        IPFreeObjectList(Polys);
    }
}

/* Barycentric coordinates of (x, y) in the triangle's XY shadow; false    */
/* for a vertical triangle, whose edges speak for it.                       */
bool Bary(const std::array<P3, 3> &t, double x, double y, double w[3])
{
    double d = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
    if (std::fabs(d) < 1e-300)
        return false;
    w[0] = ((t[1].x - x) * (t[2].y - y) - (t[2].x - x) * (t[1].y - y)) / d;
    w[1] = ((t[2].x - x) * (t[0].y - y) - (t[0].x - x) * (t[2].y - y)) / d;
    w[2] = 1 - w[0] - w[1];
    return true;
}

/* z of the triangle's plane at (x, y), inside the shadow or not. */
bool TriPlaneZ(const std::array<P3, 3> &t, double x, double y, double *z)
{
    double w[3];
    if (!Bary(t, x, y, w))
        return false;
    *z = w[0] * t[0].z + w[1] * t[1].z + w[2] * t[2].z;
    return true;
}

/* z of the triangle above (x, y) when (x, y) lies in its XY shadow. */
bool TriZAt(const std::array<P3, 3> &t, double x, double y, double *z)
{
    double w[3];
    const double e = -1e-12;
    if (!Bary(t, x, y, w) || w[0] < e || w[1] < e || w[2] < e)
        return false;
    *z = w[0] * t[0].z + w[1] * t[1].z + w[2] * t[2].z;
    return true;
}

/* Where two edges cross seen from above: their heights there. */
bool EdgesCross(const std::array<P3, 2> &e, const std::array<P3, 2> &f, double *ze, double *zf)
{
    double ex = e[1].x - e[0].x, ey = e[1].y - e[0].y, fx = f[1].x - f[0].x, fy = f[1].y - f[0].y;
    double d = ex * fy - ey * fx;
    if (std::fabs(d) < 1e-300)
        return false;
    double gx = f[0].x - e[0].x, gy = f[0].y - e[0].y;
    double s = (gx * fy - gy * fx) / d, t = (gx * ey - gy * ex) / d;
    if (s < 0 || s > 1 || t < 0 || t > 1)
        return false;
    *ze = e[0].z + s * (e[1].z - e[0].z);
    *zf = f[0].z + t * (f[1].z - f[0].z);
    return true;
}

/* Whether the edge passes through the (non-vertical) triangle: the objects */
/* already cut into each other there.                                      */
bool EdgePiercesTri(const std::array<P3, 2> &e, const std::array<P3, 3> &t)
{
    double z0, z1;
    if (!TriPlaneZ(t, e[0].x, e[0].y, &z0) || !TriPlaneZ(t, e[1].x, e[1].y, &z1))
        return false;
    double h0 = e[0].z - z0, h1 = e[1].z - z1;
    if ((h0 > 0 && h1 > 0) || (h0 < 0 && h1 < 0) || h0 == h1)
        return false;
    double s = h0 / (h0 - h1), z;
    return TriZAt(t, e[0].x + s * (e[1].x - e[0].x), e[0].y + s * (e[1].y - e[0].y), &z);
}

struct BoxXY {
    double x0, y0, x1, y1;
};

template <std::size_t N> BoxXY BoxOf(const std::array<P3, N> &s)
{
    BoxXY b = {s[0].x, s[0].y, s[0].x, s[0].y};
    for (const P3 &p : s) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

/* A uniform XY grid of item ids by their boxes, so that each query meets  */
/* only the items near it.                                                  */
class GridClass {
    double X0, Y0, Cx, Cy;
    int Nx, Ny;
    std::vector<std::vector<int>> Cells;
    mutable std::vector<unsigned> Seen;
    mutable unsigned Query = 0;

    int Ix(double x) const { return std::clamp(static_cast<int>((x - X0) / Cx), 0, Nx - 1); }
    int Iy(double y) const { return std::clamp(static_cast<int>((y - Y0) / Cy), 0, Ny - 1); }

public:
    explicit GridClass(const std::vector<BoxXY> &Boxes)
    {
        BoxXY All = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (const BoxXY &b : Boxes)
            All = {std::min(All.x0, b.x0), std::min(All.y0, b.y0), std::max(All.x1, b.x1), std::max(All.y1, b.y1)};
        Nx = Ny = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(Boxes.size()))), 1, 1024);
        X0 = Boxes.empty() ? 0 : All.x0;
        Y0 = Boxes.empty() ? 0 : All.y0;
        Cx = Boxes.empty() || !(All.x1 > All.x0) ? 1 : (All.x1 - All.x0) / Nx;
        Cy = Boxes.empty() || !(All.y1 > All.y0) ? 1 : (All.y1 - All.y0) / Ny;
        Cells.resize(static_cast<std::size_t>(Nx) * Ny);
        for (std::size_t i = 0; i < Boxes.size(); i++)
            for (int y = Iy(Boxes[i].y0); y <= Iy(Boxes[i].y1); y++)
                for (int x = Ix(Boxes[i].x0); x <= Ix(Boxes[i].x1); x++)
                    Cells[static_cast<std::size_t>(y) * Nx + x].push_back(static_cast<int>(i));
        Seen.assign(Boxes.size(), 0);
    }
    /* Calls f once for every item whose cells meet the box. */
    template <typename F> void Near(const BoxXY &b, F f) const
    {
        Query++;
        for (int y = Iy(b.y0); y <= Iy(b.y1); y++)
            for (int x = Ix(b.x0); x <= Ix(b.x1); x++)
                for (int i : Cells[static_cast<std::size_t>(y) * Nx + x])
                    if (Seen[i] != Query) {
                        Seen[i] = Query;
                        f(i);
                    }
    }
};

template <typename T> GridClass GridOf(const std::vector<T> &Items)
{
    std::vector<BoxXY> Boxes;
    for (const T &i : Items)
        Boxes.push_back(BoxOf(i));
    return GridClass(Boxes);
}

/* The smallest Upper - Lower >= 0 over the contact pairs; Upper moves down. */
double DownGap(const GeomStruct &Upper, const GeomStruct &Lower)
{
    const GridClass UpperTris = GridOf(Upper.Tris), LowerTris = GridOf(Lower.Tris), LowerEdges = GridOf(Lower.Edges);
    for (const auto &[Edges, Tris, Grid] :
         {std::tuple(&Upper.Edges, &Lower.Tris, &LowerTris), std::tuple(&Lower.Edges, &Upper.Tris, &UpperTris)}) {
        bool Cut = false;
        for (const auto &e : *Edges)
            Grid->Near(BoxOf(e), [&](int t) { Cut = Cut || EdgePiercesTri(e, (*Tris)[t]); });
        if (Cut)
            return 0;
    }
    double Gap = VORN_INFNTY;
    const double Slack = 1e-10;
    auto Take = [&](double Up, double Low) {
        if (Up >= Low - Slack)
            Gap = std::min(Gap, std::max(0.0, Up - Low));
    };
    for (const P3 &p : Upper.Pts)
        LowerTris.Near({p.x, p.y, p.x, p.y}, [&](int t) {
            double z;
            if (TriZAt(Lower.Tris[t], p.x, p.y, &z))
                Take(p.z, z);
        });
    for (const P3 &q : Lower.Pts)
        UpperTris.Near({q.x, q.y, q.x, q.y}, [&](int t) {
            double z;
            if (TriZAt(Upper.Tris[t], q.x, q.y, &z))
                Take(z, q.z);
        });
    for (const auto &e : Upper.Edges)
        LowerEdges.Near(BoxOf(e), [&](int f) {
            double ze, zf;
            if (EdgesCross(e, Lower.Edges[f], &ze, &zf))
                Take(ze, zf);
        });
    return Gap;
}

} // namespace

VrnRType UserTwoObjMaxZRelMotion(const IPObjectStruct *PObj1, const IPObjectStruct *PObj2, VrnRType FineNess,
                                 int Direction)
{
    GeomStruct G1, G2;
    Collect(G1, PObj1, FineNess);
    Collect(G2, PObj2, FineNess);
    if (G1.Pts.empty() || G2.Pts.empty() || G1.Max[0] < G2.Min[0] || G2.Max[0] < G1.Min[0] || G1.Max[1] < G2.Min[1] ||
        G2.Max[1] < G1.Min[1])
        return VORN_INFNTY;
    /* Moving the first up is moving the second down onto it. */
    return Direction == 0 ? DownGap(G1, G2) : DownGap(G2, G1);
}
