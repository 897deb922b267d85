/* Polygons to triangles by ear clipping in each polygon's own plane. */
#include <cmath>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

/* Newell normal of a vertex ring (robust for non-convex polygons). */
void NewellNormal(const std::vector<IPVertexStruct *> &R, VrnRType N[3])
{
    N[0] = N[1] = N[2] = 0.0;
    for (size_t i = 0; i < R.size(); i++) {
        const VrnRType *a = R[i] -> Coord, *b = R[(i + 1) % R.size()] -> Coord;
        N[0] += (a[1] - b[1]) * (a[2] + b[2]);
        N[1] += (a[2] - b[2]) * (a[0] + b[0]);
        N[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
}

VrnRType TriSide(const VrnRType *a, const VrnRType *b, const VrnRType *c, const VrnRType N[3])
{
    VrnRType e1[3] = { b[0] - a[0], b[1] - a[1], b[2] - a[2] }, e2[3] = { c[0] - a[0], c[1] - a[1], c[2] - a[2] };
    return N[0] * (e1[1] * e2[2] - e1[2] * e2[1]) + N[1] * (e1[2] * e2[0] - e1[0] * e2[2]) +
           N[2] * (e1[0] * e2[1] - e1[1] * e2[0]);
}

bool SamePt(const VrnRType *a, const VrnRType *b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

/* Inside or on the border: a vertex on the ear's diagonal blocks it too. */
bool InsideTri(const VrnRType *p, const VrnRType *a, const VrnRType *b, const VrnRType *c, const VrnRType N[3])
{
    if (SamePt(p, a) || SamePt(p, b) || SamePt(p, c))
        return false;
    return TriSide(a, b, p, N) >= 0.0 && TriSide(b, c, p, N) >= 0.0 && TriSide(c, a, p, N) >= 0.0;
}

/* Internal[k]: the edge from the k-th corner to the next is internal. */
IPPolygonStruct *Triangle(const IPPolygonStruct *Src, IPVertexStruct *a, IPVertexStruct *b, IPVertexStruct *c,
                          const bool Internal[3], IPPolygonStruct *Next)
{
    IPVertexStruct *V3 = IPCopyVertex(c), *V2 = IPCopyVertex(b), *V1 = IPCopyVertex(a), *V[3] = { V1, V2, V3 };
    for (int k = 0; k < 3; k++)
        V[k] -> Tags = Internal[k] ? (V[k] -> Tags | IP_VRTX_INTERNAL_TAG) : (V[k] -> Tags & ~IP_VRTX_INTERNAL_TAG);
    V1 -> Pnext = V2;
    V2 -> Pnext = V3;
    V3 -> Pnext = NULL;
    IPPolygonStruct *T = IPAllocPolygon(Src -> Tags & ~IP_POLY_BBOX_TAG, V1, Next);
    T -> Attr = AttrCopyAttributes(Src -> Attr);
    for (int k = 0; k < 4; k++)
        T -> Plane[k] = Src -> Plane[k];
    if (!(Src -> Tags & IP_POLY_PLANE_TAG))
        IPUpdatePolyPlane(T);
    return T;
}

IPPolygonStruct *TriangulatePolygon(const IPPolygonStruct *Pl, IPPolygonStruct *Out)
{
    std::vector<IPVertexStruct *> R;
    const IPVertexStruct *First = Pl -> PVertex;
    for (IPVertexStruct *V = Pl -> PVertex; V != NULL; V = V -> Pnext) {
        R.push_back(V);
        if (V -> Pnext == First)
            break;
    }
    if (R.size() < 3)
        return Out;
    VrnRType N[3];
    NewellNormal(R, N);
    /* Int[k]: the ring edge from R[k] to R[k + 1] is internal (a diagonal). */
    std::vector<bool> Int;
    for (const IPVertexStruct *V : R)
        Int.push_back(V -> Tags & IP_VRTX_INTERNAL_TAG);
    while (R.size() > 3) {
        size_t n = R.size(), Ear = n;
        for (size_t i = 0; i < n && Ear == n; i++) {
            IPVertexStruct *a = R[(i + n - 1) % n], *b = R[i], *c = R[(i + 1) % n];
            if (TriSide(a -> Coord, b -> Coord, c -> Coord, N) <= 0.0)
                continue;
            bool Empty = true;
            for (size_t k = 0; k < n && Empty; k++)
                if (R[k] != a && R[k] != b && R[k] != c && InsideTri(R[k] -> Coord, a -> Coord, b -> Coord,
                                                                       c -> Coord, N))
                    Empty = false;
            if (Empty)
                Ear = i;
        }
        if (Ear == n)
            Ear = 1;   /* Degenerate or self-crossing ring: cut anyway. */
        const size_t Prev = (Ear + n - 1) % n;
        const bool TriInt[3] = { Int[Prev], Int[Ear], true };
        Out = Triangle(Pl, R[Prev], R[Ear], R[(Ear + 1) % n], TriInt, Out);
        Int[Prev] = true;          /* The cut leaves a diagonal on the ring. */
        R.erase(R.begin() + Ear);
        Int.erase(Int.begin() + Ear);
    }
    const bool LastInt[3] = { Int[0], Int[1], Int[2] };
    return Triangle(Pl, R[0], R[1], R[2], LastInt, Out);
}

}  // namespace

IPObjectStruct *GMConvertPolysToTriangles(const IPObjectStruct *PObj)
{
    if (PObj == NULL || PObj -> ObjType != IP_OBJ_POLY)
        return NULL;
    if (!IP_IS_POLYGON_OBJ(PObj))
        return IPCopyObject(NULL, PObj, true);
    IPPolygonStruct *Tris = NULL;
    for (const IPPolygonStruct *Pl = PObj -> U.Pl; Pl != NULL; Pl = Pl -> Pnext)
        Tris = TriangulatePolygon(Pl, Tris);
    IPObjectStruct *Res = IPGenPOLYObject(IPReversePlList(Tris));
    IPSetObjectName(Res, PObj -> ObjName);
    Res -> AttrList = AttrCopyAttributes(PObj -> AttrList);
    return Res;
}
