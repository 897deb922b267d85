/* Polygon and vertex list services. Vertex lists may be linear or
 * circular (the last vertex pointing back at the first). */
#include <cmath>

#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

// Walking stops at a null link or on coming back to the first vertex, so the result is the last
// vertex of either list shape. Its Pnext then tells which shape it is, and the reversing functions
// rely on that.
IPVertexStruct *IPGetLastVrtx(IPVertexStruct *V)
{
    if (V == nullptr)
        return nullptr;
    IPVertexStruct *First = V;
    while (V->Pnext != nullptr && V->Pnext != First)
        V = V->Pnext;
    return V;
}

int IPVrtxListLen(const IPVertexStruct *V)
{
    int n = 0;
    // Stepping to null when the next vertex is the first ends a circular list after one round. A
    // single vertex pointing at itself counts as 1.
    for (const IPVertexStruct *First = V; V != nullptr; V = V->Pnext == First ? nullptr : V->Pnext)
        n++;
    return n;
}

int IPPolyListLen(const IPPolygonStruct *Pl)
{
    int n = 0;
    for (; Pl != nullptr; Pl = Pl->Pnext)
        n++;
    return n;
}

IPPolygonStruct *IPGetLastPoly(IPPolygonStruct *Pl)
{
    if (Pl == nullptr)
        return nullptr;
    while (Pl->Pnext != nullptr)
        Pl = Pl->Pnext;
    return Pl;
}

// Links the lists in place without copying, so Pl1 and the result share records. Callers must use
// the result, because it is Pl2 when Pl1 is empty.
IPPolygonStruct *IPAppendPolyLists(IPPolygonStruct *Pl1, IPPolygonStruct *Pl2)
{
    if (Pl1 == nullptr)
        return Pl2;
    IPGetLastPoly(Pl1)->Pnext = Pl2;
    return Pl1;
}

IPPolygonStruct *IPReversePlList(IPPolygonStruct *Pl)
{
    IPPolygonStruct *Prev = nullptr;
    while (Pl != nullptr) {
        IPPolygonStruct *Next = Pl->Pnext;
        Pl->Pnext = Prev;
        Prev = Pl;
        Pl = Next;
    }
    return Prev;
}

void IPReverseVrtxList(IPPolygonStruct *Pl)
{
    if (Pl == nullptr || Pl->PVertex == nullptr)
        return;
    IPVertexStruct *First = Pl->PVertex, *Last = IPGetLastVrtx(First);
    // Recorded before the loop changes the links that show it.
    bool Circular = Last->Pnext == First;
    /* Edge (v_i, v_i+1) is tagged on v_i; reversed it starts at v_i+1.  */
    /* The closing edge (last, first) keeps its tag on the new last one. */
    unsigned char PrevTag = Last->Tags & IP_VRTX_INTERNAL_TAG;
    IPVertexStruct *Prev = nullptr, *V = First;
    // The loop runs by count, taken while the links are intact, because V does not become null in
    // a circular list.
    for (int i = 0, n = IPVrtxListLen(First); i < n; i++) {
        IPVertexStruct *Next = V->Pnext;
        unsigned char Mine = V->Tags & IP_VRTX_INTERNAL_TAG;
        // For a, b, c with only edge ab tagged, a takes the tag of c, b that of a, and c that of
        // b. In the order c, b, a the tag then sits on b, which starts the edge from b to a. The
        // other tag bits stay with their vertex.
        V->Tags = static_cast<unsigned char>((V->Tags & ~IP_VRTX_INTERNAL_TAG) | PrevTag);
        PrevTag = Mine;
        V->Pnext = Prev;
        Prev = V;
        V = Next;
    }
    /* Prev is the old last vertex, now the head; the old first is the tail. */
    First->Pnext = Circular ? Prev : nullptr;
    Pl->PVertex = Prev;
    // Reversed order means the opposite normal. Negating all four coefficients keeps the same
    // plane and turns only its side.
    if (Pl->Tags & IP_POLY_PLANE_TAG)
        for (int i = 0; i < 4; i++)
            Pl->Plane[i] = -Pl->Plane[i];
}

// Reverses the links alone: edge tags stay on their vertices and the plane keeps its sign, unlike
// IPReverseVrtxList.
void IPReverseVrtxList2(IPPolygonStruct *Pl)
{
    if (Pl == nullptr || Pl->PVertex == nullptr)
        return;
    IPVertexStruct *First = Pl->PVertex, *Prev = nullptr, *V = First;
    const bool Circular = IPGetLastVrtx(First)->Pnext == First;
    for (int i = 0, n = IPVrtxListLen(First); i < n; i++) {
        IPVertexStruct *Next = V->Pnext;
        V->Pnext = Prev;
        Prev = V;
        V = Next;
    }
    First->Pnext = Circular ? Prev : nullptr;
    Pl->PVertex = Prev;
}

int IPUpdatePolyPlane(IPPolygonStruct *Pl)
{
    if (Pl == nullptr || Pl->PVertex == nullptr)
        return 0;
    VrnRType n[3] = {0, 0, 0}, c[3] = {0, 0, 0};
    int Count = 0;
    const IPVertexStruct *First = Pl->PVertex, *V = First;
    do {
        // In a linear list the last vertex is joined to the first, so the sum runs over a closed
        // outline in both shapes.
        const IPVertexStruct *W = V->Pnext != nullptr ? V->Pnext : First;
        const VrnRType *p = V->Coord, *q = W->Coord;
        // The sum over the edges gives a normal as long as twice the area. The unit square (0,0),
        // (1,0), (1,1), (0,1) at z = 0 gives (0, 0, 2), pointing up for counterclockwise order. No
        // single corner decides the result, so collinear neighbours do no harm.
        n[0] += (p[1] - q[1]) * (p[2] + q[2]);
        n[1] += (p[2] - q[2]) * (p[0] + q[0]);
        n[2] += (p[0] - q[0]) * (p[1] + q[1]);
        for (int i = 0; i < 3; i++)
            c[i] += p[i];
        Count++;
        V = V->Pnext;
    } while (V != nullptr && V != First);
    VrnRType Len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Fewer than three vertices, or all of them on one line, define no plane. Returning here
    // avoids a division by zero and leaves the old plane and its tag alone.
    if (Count < 3 || Len < 1e-30)
        return 0;
    VrnRType d = 0;
    for (int i = 0; i < 3; i++) {
        Pl->Plane[i] = n[i] / Len;
        // Puts the plane through the average of the vertices, which suits outlines that are not
        // quite flat. The same square at z = 5 gives the normal (0, 0, 1) and d = -5.
        d -= Pl->Plane[i] * c[i] / Count;
    }
    Pl->Plane[3] = d;
    Pl->Tags |= IP_POLY_PLANE_TAG;
    return 1;
}

void IPUpdateVrtxNrml(IPPolygonStruct *Pl, const VrnVecType DefNrml)
{
    if (Pl == nullptr)
        return;
    IPVertexStruct *First = Pl->PVertex, *V = First;
    while (V != nullptr) {
        // Vertices that already have a normal keep it; the tag is set along with the default, so a
        // second call changes nothing.
        if (!(V->Tags & IP_VRTX_NORMAL_TAG)) {
            for (int i = 0; i < 3; i++)
                V->Normal[i] = DefNrml[i];
            V->Tags |= IP_VRTX_NORMAL_TAG;
        }
        V = V->Pnext == First ? nullptr : V->Pnext;
    }
}

// Consumes the polylines: each one is released once its points are copied.
IPPolygonStruct *IPCagdPllns2VornPllns(CagdPolylineStruct *Polys)
{
    IPPolygonStruct *Head = nullptr, **Tail = &Head;
    while (Polys != nullptr) {
        CagdPolylineStruct *Next = Polys->Pnext;
        IPVertexStruct *V = nullptr;
        // Points are taken last to first because each new vertex is allocated with the previous
        // one as its successor, which leaves the list in the original order.
        for (int i = Polys->Length; i-- > 0;) {
            V = IPAllocVertex2(V);
            for (int c = 0; c < 3; c++)
                V->Coord[c] = Polys->Polyline[i].Pt[c];
        }
        // A polyline without points gives no polygon but is still released below.
        if (V != nullptr) {
            *Tail = IPAllocPolygon(0, V, nullptr);
            Tail = &(*Tail)->Pnext;
        }
        Polys->Pnext = nullptr;
        CagdPolylineFree(Polys);
        Polys = Next;
    }
    return Head;
}
