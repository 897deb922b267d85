/* Meshes with known intersection curves and measures of the polylines found. */
#ifndef BOOL_FIXTURES_H
#define BOOL_FIXTURES_H

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "vorn/bool_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

#include "bool_mesh_checks.h"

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

/* ---- solids -------------------------------------------------------- */

/* The box [Lo, Hi] as six outward quadrilaterals (or twelve triangles). */
inline IPObjectStruct *Box(const Pt3 &Lo, const Pt3 &Hi, bool Triangles = false)
{
    VrnVecType Pt = {Lo[0], Lo[1], Lo[2]};
    IPObjectStruct *B = PrimGenBOXObject(Pt, Hi[0] - Lo[0], Hi[1] - Lo[1], Hi[2] - Lo[2]);
    if (!Triangles)
        return B;
    IPObjectStruct *Tri = GMConvertPolysToTriangles(B);
    IPFreeObject(B);
    return Tri;
}

/* The volume a polygon object encloses, by the divergence theorem over  */
/* fans of its polygons; 0 for NULL.                                       */
inline double SolidVolume(const IPObjectStruct *PObj)
{
    double V = 0;
    if (PObj == nullptr)
        return 0;
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<Pt3> P = Points(Pl);
        for (std::size_t i = 1; i + 1 < P.size(); i++) {
            const Pt3 &a = P[0], &b = P[i], &c = P[i + 1];
            V += a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) +
                 a[2] * (b[0] * c[1] - b[1] * c[0]);
        }
    }
    return V / 6;
}

/* Whether two triangles of the object's polygon fans cross: their        */
/* interiors meet along a piece longer than Tol. Triangles sharing an    */
/* edge (two corners within Tol) are neighbours and skipped; coplanar    */
/* pairs too.                                                              */
inline bool Crossing(const IPObjectStruct *PObj, double Tol = 1e-9)
{
    using Tri3 = std::array<Pt3, 3>;
    std::vector<Tri3> T;
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<Pt3> P = Points(Pl);
        for (std::size_t i = 1; i + 1 < P.size(); i++)
            T.push_back({P[0], P[i], P[i + 1]});
    }
    auto Sub = [](const Pt3 &a, const Pt3 &b) { return Pt3{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
    auto Cross = [](const Pt3 &a, const Pt3 &b) {
        return Pt3{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    auto Dot = [](const Pt3 &a, const Pt3 &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    /* The interval of line p + t d that triangle t meets, in its plane   */
    /* (n, c); false when it does not reach the line.                      */
    auto Span = [&](const Tri3 &t, const Pt3 &n, double c, const Pt3 &d, double &Lo, double &Hi) {
        double h[3];
        for (int k = 0; k < 3; k++)
            h[k] = Dot(n, t[k]) - c;
        Lo = 1e300, Hi = -1e300;
        for (int k = 0; k < 3; k++) {
            const Pt3 &a = t[k], &b = t[(k + 1) % 3];
            const double ha = h[k], hb = h[(k + 1) % 3];
            if (std::fabs(ha) <= Tol) {
                Lo = std::min(Lo, Dot(d, a));
                Hi = std::max(Hi, Dot(d, a));
            }
            if ((ha > Tol && hb < -Tol) || (ha < -Tol && hb > Tol)) {
                const double s = ha / (ha - hb), x = Dot(d, a) + s * (Dot(d, b) - Dot(d, a));
                Lo = std::min(Lo, x);
                Hi = std::max(Hi, x);
            }
        }
        return Lo <= Hi;
    };
    for (std::size_t i = 0; i < T.size(); i++)
        for (std::size_t j = i + 1; j < T.size(); j++) {
            int Shared = 0;
            for (const Pt3 &a : T[i])
                for (const Pt3 &b : T[j])
                    Shared += Dist(a, b) <= Tol;
            if (Shared >= 2)
                continue;
            Pt3 ni = Cross(Sub(T[i][1], T[i][0]), Sub(T[i][2], T[i][0]));
            Pt3 nj = Cross(Sub(T[j][1], T[j][0]), Sub(T[j][2], T[j][0]));
            const double li = std::sqrt(Dot(ni, ni)), lj = std::sqrt(Dot(nj, nj));
            if (!(li > 0) || !(lj > 0))
                continue;
            for (double &c : ni)
                c /= li;
            for (double &c : nj)
                c /= lj;
            Pt3 d = Cross(ni, nj);
            const double ld = std::sqrt(Dot(d, d));
            if (ld < 1e-9)
                continue;
            for (double &c : d)
                c /= ld;
            double Lo1, Hi1, Lo2, Hi2;
            if (!Span(T[i], nj, Dot(nj, T[j][0]), d, Lo1, Hi1) || !Span(T[j], ni, Dot(ni, T[i][0]), d, Lo2, Hi2))
                continue;
            if (std::min(Hi1, Hi2) - std::max(Lo1, Lo2) > Tol)
                return true;
        }
    return false;
}

/* The Boolean library's error codes while it lives. */
struct BoolErrorLog {
    static std::vector<int> &Codes()
    {
        static std::vector<int> c;
        return c;
    }
    static void Record(int Code) { Codes().push_back(Code); }
    VornLibFatalErrorFuncType Old;
    BoolErrorLog() : Old(BoolSetFatalErrorFunc(Record)) { Codes().clear(); }
    ~BoolErrorLog() { BoolSetFatalErrorFunc(Old); }
};

/* A Boolean library setting changed for a scope. */
template <typename T> struct BoolSetting {
    T (*Set)(T);
    T Old;
    BoolSetting(T (*Set)(T), T Value) : Set(Set), Old(Set(Value)) {}
    ~BoolSetting() { Set(Old); }
};

#endif /* BOOL_FIXTURES_H */
