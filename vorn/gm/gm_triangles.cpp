/* Polygons to triangles by ear clipping in each polygon's own plane. */
#include <array>
#include <cmath>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "gm/gm_ear_clip.h"

namespace {

/* Newell normal of a vertex ring (robust for non-convex polygons). */
void NewellNormal(const std::vector<const VrnRType *> &R, VrnRType N[3])
{
    // Summed over all edges including the closing one, N points to the side from which the ring
    // runs counter-clockwise. Its length is twice the enclosed area: a unit square gives 2.
    N[0] = N[1] = N[2] = 0.0;
    for (size_t i = 0; i < R.size(); i++) {
        const VrnRType *a = R[i], *b = R[(i + 1) % R.size()];
        N[0] += (a[1] - b[1]) * (a[2] + b[2]);
        N[1] += (a[2] - b[2]) * (a[0] + b[0]);
        N[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
}

// The dot product of N with the cross product of ab and ac: positive when a, b, c turn the same
// way as the ring, zero when they are collinear, negative at a reflex corner. N needn't have unit
// length, since callers use only the sign.
VrnRType TriSide(const VrnRType *a, const VrnRType *b, const VrnRType *c, const VrnRType N[3])
{
    VrnRType e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    return N[0] * (e1[1] * e2[2] - e1[2] * e2[1]) + N[1] * (e1[2] * e2[0] - e1[0] * e2[2]) +
           N[2] * (e1[0] * e2[1] - e1[1] * e2[0]);
}

// Exact comparison on purpose: it recognizes the same position stored at two places of a ring, not
// merely near ones.
bool SamePt(const VrnRType *a, const VrnRType *b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

/* Inside or on the border: a vertex on the ear's diagonal blocks it too. */
bool InsideTri(const VrnRType *p, const VrnRType *a, const VrnRType *b, const VrnRType *c, const VrnRType N[3])
{
    // A ring may pass through one position twice, as along a bridge to a hole. Such a twin of a
    // corner would count as on the border and block the ear.
    if (SamePt(p, a) || SamePt(p, b) || SamePt(p, c))
        return false;
    return TriSide(a, b, p, N) >= 0.0 && TriSide(b, c, p, N) >= 0.0 && TriSide(c, a, p, N) >= 0.0;
}

/* Internal[k]: the edge from the k-th corner to the next is internal. */
IPPolygonStruct *Triangle(const IPPolygonStruct *Src, IPVertexStruct *a, IPVertexStruct *b, IPVertexStruct *c,
                          const bool Internal[3], IPPolygonStruct *Next)
{
    // Copies are linked, because the source vertices still carry the polygon's own list and serve
    // several triangles.
    IPVertexStruct *V3 = IPCopyVertex(c), *V2 = IPCopyVertex(b), *V1 = IPCopyVertex(a), *V[3] = {V1, V2, V3};
    // The tag on a vertex speaks of the edge leaving it. In the triangle that edge may lead
    // elsewhere than in the ring, so the copied tag is set or cleared afresh.
    for (int k = 0; k < 3; k++)
        V[k]->Tags = Internal[k] ? (V[k]->Tags | IP_VRTX_INTERNAL_TAG) : (V[k]->Tags & ~IP_VRTX_INTERNAL_TAG);
    V1->Pnext = V2;
    V2->Pnext = V3;
    V3->Pnext = NULL;
    return vrn_gm::PolygonLike(Src, V1, Next);
}

// Puts the triangles of one polygon in front of Out and returns the new head, so they end up in
// reverse order. Linear and circular vertex lists both work; fewer than three vertices add
// nothing.
IPPolygonStruct *TriangulatePolygon(const IPPolygonStruct *Pl, IPPolygonStruct *Out)
{
    std::vector<IPVertexStruct *> R;
    const IPVertexStruct *First = Pl->PVertex;
    for (IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext) {
        R.push_back(V);
        if (V->Pnext == First)
            break;
    }
    if (R.size() < 3)
        return Out;
    std::vector<const VrnRType *> Ring;
    for (const IPVertexStruct *V : R)
        Ring.push_back(V->Coord);
    const int n = (int)R.size();
    /* An edge of a triangle is internal unless it is a ring edge that was  */
    /* not internal already.                                                */
    for (const std::array<int, 3> &T : vrn_gm::EarClipRing(Ring)) {
        bool Int[3];
        for (int k = 0; k < 3; k++) {
            const int a = T[k], b = T[(k + 1) % 3];
            // In a ring 0, 1, 2, 3 the triangle (3, 0, 1) has the ring edges 3-0 and 0-1, while
            // 1-3 skips a vertex and is a cut. The modulo makes 3-0 count as a ring edge.
            Int[k] = b != (a + 1) % n || (R[a]->Tags & IP_VRTX_INTERNAL_TAG);
        }
        Out = Triangle(Pl, R[T[0]], R[T[1]], R[T[2]], Int, Out);
    }
    return Out;
}

} // namespace

// Returns a new object and leaves PObj alone. Anything but a poly object gives NULL; a poly object
// that doesn't hold polygons is simply copied.
IPObjectStruct *GMConvertPolysToTriangles(const IPObjectStruct *PObj)
{
    if (PObj == NULL || PObj->ObjType != IP_OBJ_POLY)
        return NULL;
    if (!IP_IS_POLYGON_OBJ(PObj))
        return IPCopyObject(NULL, PObj, true);
    IPPolygonStruct *Tris = NULL;
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != NULL; Pl = Pl->Pnext)
        Tris = TriangulatePolygon(Pl, Tris);
    // Triangles were added at the head, so the reversal brings them back into the order of the
    // source polygons.
    IPObjectStruct *Res = IPGenPOLYObject(IPReversePlList(Tris));
    IPSetObjectName(Res, PObj->ObjName);
    Res->AttrList = AttrCopyAttributes(PObj->AttrList);
    return Res;
}

// Cuts one corner at a time until three vertices are left, so a ring of n gives n - 2 triangles.
// They are triples of indices into Ring, with the ring's direction kept; fewer than three points
// give none.
std::vector<std::array<int, 3>> vrn_gm::EarClipRing(const std::vector<const VrnRType *> &Ring)
{
    std::vector<std::array<int, 3>> Tris;
    std::vector<int> R;
    for (int i = 0; i < (int)Ring.size(); i++)
        R.push_back(i);
    if (R.size() < 3)
        return Tris;
    VrnRType N[3];
    NewellNormal(Ring, N);
    while (R.size() > 3) {
        // Ear equal to n means that no ear has been found yet.
        size_t n = R.size(), Ear = n;
        for (size_t i = 0; i < n && Ear == n; i++) {
            // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i
            // = 0.
            const VrnRType *a = Ring[R[(i + n - 1) % n]], *b = Ring[R[i]], *c = Ring[R[(i + 1) % n]];
            // Reflex and collinear corners can't be ears.
            if (TriSide(a, b, c, N) <= 0.0)
                continue;
            bool Empty = true;
            for (size_t k = 0; k < n && Empty; k++) {
                const VrnRType *p = Ring[R[k]];
                if (p != a && p != b && p != c && InsideTri(p, a, b, c, N))
                    Empty = false;
            }
            if (Empty)
                Ear = i;
        }
        // Without a forced cut the loop would not end; each pass must remove one vertex.
        if (Ear == n)
            Ear = 1; /* Degenerate or self-crossing ring: cut anyway. */
        Tris.push_back({R[(Ear + n - 1) % n], R[Ear], R[(Ear + 1) % n]});
        // Erasing keeps the order of the rest, so the neighbours of the cut vertex become
        // adjacent.
        R.erase(R.begin() + Ear);
    }
    Tris.push_back({R[0], R[1], R[2]});
    return Tris;
}

// Gives other sources the same normal that the clipping uses; it isn't scaled to unit length.
void vrn_gm::RingNormal(const std::vector<const VrnRType *> &Ring, VrnRType N[3])
{
    NewellNormal(Ring, N);
}

// Makes a polygon of the vertex list V in front of Next, with the tags and attributes of Src. The
// box tag is dropped because V may span less than Src.
IPPolygonStruct *vrn_gm::PolygonLike(const IPPolygonStruct *Src, IPVertexStruct *V, IPPolygonStruct *Next)
{
    IPPolygonStruct *T = IPAllocPolygon(Src->Tags & ~IP_POLY_BBOX_TAG, V, Next);
    T->Attr = AttrCopyAttributes(Src->Attr);
    for (int k = 0; k < 4; k++)
        T->Plane[k] = Src->Plane[k];
    // A plane that Src has is passed on unchanged, so all pieces of a polygon face the same way,
    // slivers included. Only without one is it computed from the new vertices.
    if (!(Src->Tags & IP_POLY_PLANE_TAG))
        IPUpdatePolyPlane(T);
    return T;
}
