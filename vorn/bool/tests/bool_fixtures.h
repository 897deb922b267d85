/* Meshes with known intersection curves and measures of the polylines found. */
#ifndef BOOL_FIXTURES_H
#define BOOL_FIXTURES_H

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

using Pt3 = std::array<double, 3>;

/* Releases what the kernel made at scope end. */
struct ObjHolder {
    IPObjectStruct *P;
    explicit ObjHolder(IPObjectStruct *P) : P(P) {}
    ~ObjHolder() { IPFreeObject(P); }
    ObjHolder(const ObjHolder &) = delete;
    ObjHolder &operator=(const ObjHolder &) = delete;
};

struct PolyListHolder {
    IPPolygonStruct *Pl;
    explicit PolyListHolder(IPPolygonStruct *Pl) : Pl(Pl) {}
    ~PolyListHolder() { IPFreePolygonList(Pl); }
    PolyListHolder(const PolyListHolder &) = delete;
    PolyListHolder &operator=(const PolyListHolder &) = delete;
};

inline IPObjectStruct *Cube(double x, double y, double z, double Size, bool Triangles)
{
    VrnVecType Pt = {x, y, z};
    IPObjectStruct *Box = PrimGenBOXObject(Pt, Size, Size, Size);
    if (!Triangles)
        return Box;
    IPObjectStruct *Tri = GMConvertPolysToTriangles(Box);
    IPFreeObject(Box);
    return Tri;
}

inline IPObjectStruct *Sphere(double x, double y, double z, double Radius, int Resolution, bool Triangles)
{
    int Old = PrimSetResolution(Resolution);
    VrnVecType C = {x, y, z};
    IPObjectStruct *S = PrimGenSPHEREObject(C, Radius);
    PrimSetResolution(Old);
    if (!Triangles)
        return S;
    IPObjectStruct *Tri = GMConvertPolysToTriangles(S);
    IPFreeObject(S);
    return Tri;
}

/* A polygon through Pts in order, put in front of Pnext. */
inline IPPolygonStruct *Poly(const std::vector<Pt3> &Pts, IPPolygonStruct *Pnext)
{
    IPVertexStruct *V = nullptr;
    for (auto It = Pts.rbegin(); It != Pts.rend(); ++It) {
        V = IPAllocVertex2(V);
        for (int k = 0; k < 3; k++)
            V->Coord[k] = (*It)[k];
    }
    return IPAllocPolygon(0, V, Pnext);
}

/* The square [-Half, Half]^2 at height z, as n x n pairs of triangles     */
/* (n = 0: one quadrilateral).                                             */
inline IPPolygonStruct *Plane(double z, double Half, int n)
{
    if (n == 0)
        return Poly({{-Half, -Half, z}, {Half, -Half, z}, {Half, Half, z}, {-Half, Half, z}}, nullptr);
    IPPolygonStruct *Pls = nullptr;
    double h = 2 * Half / n;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            double x0 = -Half + i * h, y0 = -Half + j * h;
            Pls = Poly({{x0, y0, z}, {x0 + h, y0, z}, {x0 + h, y0 + h, z}}, Pls);
            Pls = Poly({{x0, y0, z}, {x0 + h, y0 + h, z}, {x0, y0 + h, z}}, Pls);
        }
    return Pls;
}

inline std::vector<Pt3> Points(const IPPolygonStruct *Pl)
{
    std::vector<Pt3> r;
    for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext)
        r.push_back({V->Coord[0], V->Coord[1], V->Coord[2]});
    return r;
}

inline double Dist(const Pt3 &a, const Pt3 &b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

/* Of one polyline. */
inline double PolylineLength(const IPPolygonStruct *Pl)
{
    double L = 0;
    std::vector<Pt3> P = Points(Pl);
    for (std::size_t i = 1; i < P.size(); i++)
        L += Dist(P[i - 1], P[i]);
    return L;
}

/* Of all the list's polylines. */
inline double Length(const IPPolygonStruct *Pls)
{
    double L = 0;
    for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext)
        L += PolylineLength(Pl);
    return L;
}

inline bool IsClosed(const IPPolygonStruct *Pl)
{
    std::vector<Pt3> P = Points(Pl);
    return P.size() >= 4 && Dist(P.front(), P.back()) == 0;
}

/* Max-norm distance of p from the surface of the axis-parallel cube. */
inline double OffCube(const Pt3 &p, const Pt3 &Corner, double Size)
{
    double d = -1e300;
    for (int k = 0; k < 3; k++)
        d = std::max(d, std::fabs(p[k] - (Corner[k] + Size / 2)) - Size / 2);
    return std::fabs(d);
}

#endif /* BOOL_FIXTURES_H */
