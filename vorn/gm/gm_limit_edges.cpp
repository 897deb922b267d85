/* Splitting triangles until no edge exceeds a length: the longest edge is
 * halved, recursively, so the pieces stay well shaped. Vertices keep their
 * real and UV attributes (a new one the mean of its edge's ends), so
 * parameters tagged on a tessellation survive; pieces keep their
 * triangle's attributes. */
#include <cmath>
#include <vector>

#include "gm/gm_mesh_topo.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

/* Beyond this many output triangles the request is refused. */
constexpr double MaxTriangles = 1e7;

/* A real (one value) or UV (two) vertex attribute. */
struct Numeric {
    IPAttrNumType Id;
    IPAttributeType Type;
    VrnRType V[2];
};

struct Corner {
    VrnRType Coord[3], Normal[3];
    std::vector<Numeric> Attrs;
};

Corner CornerOf(const IPVertexStruct *V)
{
    Corner c;
    for (int k = 0; k < 3; k++) {
        c.Coord[k] = V->Coord[k];
        c.Normal[k] = V->Normal[k];
    }
    for (const IPAttributeStruct *A = V->Attr; A != nullptr; A = A->Pnext)
        if (A->Type == IP_ATTR_REAL)
            c.Attrs.push_back({A->AttribNum, A->Type, {A->U.R, 0}});
        else if (A->Type == IP_ATTR_UV)
            c.Attrs.push_back({A->AttribNum, A->Type, {A->U.UV[0], A->U.UV[1]}});
    return c;
}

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
    /* Only attributes both ends carry have a mean. */
    for (const Numeric &x : a.Attrs)
        for (const Numeric &y : b.Attrs)
            if (x.Id == y.Id && x.Type == y.Type)
                m.Attrs.push_back({x.Id, x.Type, {(x.V[0] + y.V[0]) / 2, (x.V[1] + y.V[1]) / 2}});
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
        for (const Numeric &x : c[i].Attrs)
            if (x.Type == IP_ATTR_REAL)
                AttrIDSetRealAttrib(&V->Attr, x.Id, x.V[0]);
            else
                AttrIDSetUVAttrib(&V->Attr, x.Id, x.V[0], x.V[1]);
    }
    IPPolygonStruct *Pl = IPAllocPolygon(Parent->Tags, V, Pnext);
    Pl->Attr = AttrCopyAttributes(Parent->Attr);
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
        const Corner c[3] = {CornerOf(R[0]), CornerOf(R[1]), CornerOf(R[2])};
        Out = Split(c, MaxLen, Pl, Out);
    }
    return IPReversePlList(Out);
}
