/* Splitting triangles until no edge exceeds a length: the longest edge is
 * halved, recursively, so the pieces stay well shaped. */
#include <cmath>
#include <vector>

#include "gm/gm_mesh_topo.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

/* Beyond this many output triangles the request is refused. */
constexpr double MaxTriangles = 1e7;

struct Corner {
    VrnRType Coord[3], Normal[3];
};

VrnRType Dist(const Corner &a, const Corner &b)
{
    return std::sqrt((a.Coord[0] - b.Coord[0]) * (a.Coord[0] - b.Coord[0]) +
                     (a.Coord[1] - b.Coord[1]) * (a.Coord[1] - b.Coord[1]) +
                     (a.Coord[2] - b.Coord[2]) * (a.Coord[2] - b.Coord[2]));
}

Corner Mid(const Corner &a, const Corner &b)
{
    Corner m;
    VrnRType n = 0;
    for (int k = 0; k < 3; k++) {
        m.Coord[k] = (a.Coord[k] + b.Coord[k]) / 2;
        m.Normal[k] = a.Normal[k] + b.Normal[k];
        n += m.Normal[k] * m.Normal[k];
    }
    for (int k = 0; k < 3 && n > 0; k++)
        m.Normal[k] /= std::sqrt(n);
    return m;
}

IPPolygonStruct *Emit(const Corner (&c)[3], const IPPolygonStruct *Parent, IPPolygonStruct *Pnext)
{
    IPVertexStruct *V = nullptr;
    for (int i = 2; i >= 0; i--) {
        V = IPAllocVertex2(V);
        for (int k = 0; k < 3; k++) {
            V->Coord[k] = c[i].Coord[k];
            V->Normal[k] = c[i].Normal[k];
        }
    }
    IPPolygonStruct *Pl = IPAllocPolygon(Parent->Tags, V, Pnext);
    for (int k = 0; k < 4; k++)
        Pl->Plane[k] = Parent->Plane[k];
    Pl->Tags &= static_cast<unsigned char>(~IP_POLY_BBOX_TAG);
    return Pl;
}

IPPolygonStruct *Split(const Corner (&c)[3], VrnRType MaxLen, const IPPolygonStruct *Parent, IPPolygonStruct *Out)
{
    int e = 0;
    VrnRType Longest = -1;
    for (int i = 0; i < 3; i++) {
        VrnRType d = Dist(c[i], c[(i + 1) % 3]);
        if (d > Longest) {
            Longest = d;
            e = i;
        }
    }
    if (Longest <= MaxLen)
        return Emit(c, Parent, Out);
    const Corner &a = c[e], &b = c[(e + 1) % 3], &o = c[(e + 2) % 3];
    Corner m = Mid(a, b);
    const Corner t1[3] = {a, m, o}, t2[3] = {m, b, o};
    return Split(t2, MaxLen, Parent, Split(t1, MaxLen, Parent, Out));
}

} // namespace

IPPolygonStruct *GMLimitTrianglesEdgeLen(const IPPolygonStruct *Pls, VrnRType MaxLen)
{
    if (!(MaxLen > 0) || !std::isfinite(MaxLen)) {
        VornFatalError("GMLimitTrianglesEdgeLen: the edge length must be positive.");
        return nullptr;
    }
    /* Each halving of a triangle's longest edge at most doubles its count;  */
    /* the count of pieces grows with the square of edge length over MaxLen. */
    double Estimate = 0;
    for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<IPVertexStruct *> R = GMPolyRing(Pl);
        if (R.size() != 3)
            continue;
        double L = 0;
        for (int i = 0; i < 3; i++)
            for (int k = 0; k < 3; k++)
                L = std::fmax(L, std::fabs(R[i]->Coord[k] - R[(i + 1) % 3]->Coord[k]));
        double n = std::ceil(std::sqrt(3.0) * L / MaxLen);
        Estimate += 2 * n * n;
    }
    if (!(Estimate <= MaxTriangles)) {
        VornFatalError("GMLimitTrianglesEdgeLen: the edge length is too small for this mesh.");
        return nullptr;
    }
    IPPolygonStruct *Out = nullptr;
    for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<IPVertexStruct *> R = GMPolyRing(Pl);
        if (R.size() != 3) {
            IPPolygonStruct *Copy = IPCopyPolygon(Pl);
            Copy->Pnext = Out;
            Out = Copy;
            continue;
        }
        Corner c[3];
        for (int i = 0; i < 3; i++)
            for (int k = 0; k < 3; k++) {
                c[i].Coord[k] = R[static_cast<std::size_t>(i)]->Coord[k];
                c[i].Normal[k] = R[static_cast<std::size_t>(i)]->Normal[k];
            }
        Out = Split(c, MaxLen, Pl, Out);
    }
    return IPReversePlList(Out);
}
