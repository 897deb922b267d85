/* Records of the zero solvers and their conversion to objects. */
#include <algorithm>
#include <cmath>

#include "vorn/attribut.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_zeros.h"
#include "vorn/vrn_base.h"

namespace {

/* Coordinate a of a point, 0 past its dimension. */
double ZeroCoord(const CagdRType *Pt, int Dim, int a)
{
    // A negative index gives 0 as well as one past the end, so callers can loop over three axes on
    // a point of any dimension.
    return a >= 0 && a < Dim ? Pt[a] : 0.0;
}

// Copies the points into new vertices in the same order and leaves Pts as it was. Points of more
// than three dimensions keep their first three coordinates, and an empty list gives a polygon
// without vertices.
IPPolygonStruct *PolylineOf(const MvarPtStruct *Pts)
{
    // Tail holds the address of the link to fill next, so the first vertex needs no case of its
    // own.
    IPVertexStruct *Head = nullptr, **Tail = &Head;
    for (const MvarPtStruct *P = Pts; P != nullptr; P = P->Pnext) {
        *Tail = IPAllocVertex2(nullptr);
        for (int a = 0; a < 3; a++)
            (*Tail)->Coord[a] = ZeroCoord(P->Pt, P->Dim, a);
        Tail = &(*Tail)->Pnext;
    }
    return IPAllocPolygon(0, Head, nullptr);
}

} // namespace

// The new point is unlinked, has no attributes and lies at the origin. Coordinates live in a block
// of their own, which MvarPtFree releases with the point.
MvarPtStruct *MvarPtNew(int Dim)
{
    MvarPtStruct *P = static_cast<MvarPtStruct *>(VornMalloc(sizeof(MvarPtStruct)));
    P->Pnext = nullptr;
    P->Attr = nullptr;
    P->Dim = Dim;
    // At least one coordinate is allocated, so Dim 0 does not ask for an empty block; P->Dim still
    // keeps the value given.
    P->Pt = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * std::max(Dim, 1)));
    std::fill(P->Pt, P->Pt + std::max(Dim, 1), 0.0);
    return P;
}

// Frees this one point and does not follow Pnext: a caller walking a list must read the link
// first, as MvarPtFreeList does.
void MvarPtFree(MvarPtStruct *Pt)
{
    if (Pt == nullptr)
        return;
    AttrFreeAttributes(&Pt->Attr);
    VornFree(Pt->Pt);
    VornFree(Pt);
}

void MvarPtFreeList(MvarPtStruct *Pts)
{
    while (Pts != nullptr) {
        MvarPtStruct *Next = Pts->Pnext;
        MvarPtFree(Pts);
        Pts = Next;
    }
}

void MvarPolylineFreeList(MvarPolylineStruct *Polys)
{
    while (Polys != nullptr) {
        MvarPolylineStruct *Next = Polys->Pnext;
        // A polyline owns its points, so they go before the record that holds their head.
        MvarPtFreeList(Polys->Pl);
        AttrFreeAttributes(&Polys->Attr);
        VornFree(Polys);
        Polys = Next;
    }
}

void MvarTriangleFreeList(MvarTriangleStruct *Trs)
{
    while (Trs != nullptr) {
        MvarTriangleStruct *Next = Trs->Pnext;
        // The vertices are separate coordinate arrays, not point records, so each is released
        // directly.
        for (CagdRType *V : Trs->Vrtcs)
            VornFree(V);
        AttrFreeAttributes(&Trs->Attr);
        VornFree(Trs);
        Trs = Next;
    }
}

void MvarZeroSolverSolutionFree(MvarZeroSolutionStruct *Solution, CagdBType FreeData)
{
    if (Solution == nullptr)
        return;
    // Without FreeData only the outer record goes, and the three lists stay valid for whoever has
    // taken them over.
    if (FreeData) {
        MvarPtFreeList(Solution->Pts);
        MvarPolylineFreeList(Solution->Polys);
        MvarTriangleFreeList(Solution->Trs);
    }
    VornFree(Solution);
}

// Axes must hold three indices. The result is a new list of three-dimensional points without the
// attributes of the source: with Axes {0, 2, -1} the point (5, 6, 7) becomes (5, 7, 0).
MvarPolylineStruct *MvarZeroSolverPolyProject(const MvarPolylineStruct *Polys, const int *Axes)
{
    MvarPolylineStruct *Head = nullptr, **Tail = &Head;
    for (const MvarPolylineStruct *Pl = Polys; Pl != nullptr; Pl = Pl->Pnext) {
        *Tail = static_cast<MvarPolylineStruct *>(VornMalloc(sizeof(MvarPolylineStruct)));
        (*Tail)->Pnext = nullptr;
        (*Tail)->Attr = nullptr;
        MvarPtStruct **PTail = &(*Tail)->Pl;
        *PTail = nullptr;
        for (const MvarPtStruct *P = Pl->Pl; P != nullptr; P = P->Pnext) {
            *PTail = MvarPtNew(3);
            for (int a = 0; a < 3; a++)
                (*PTail)->Pt[a] = ZeroCoord(P->Pt, P->Dim, Axes[a]);
            PTail = &(*PTail)->Pnext;
        }
        Tail = &(*Tail)->Pnext;
    }
    return Head;
}

IPObjectStruct *MvarCnvrtMVPtsToCtlPts(const MvarPtStruct *Pts, int PType)
{
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    int i = 0;
    for (const MvarPtStruct *P = Pts; P != nullptr; P = P->Pnext) {
        /* Anything but a point type means the point's own E type. */
        const bool Own = PType < CAGD_PT_E1_TYPE || PType >= CAGD_PT_E1_TYPE + 2 * CAGD_MAX_PT_COORD;
        // The E types lie two apart, so dimension 3 gives the E1 type plus 4. Clamping keeps the
        // type valid: dimension 0 becomes E1, and coordinates beyond the largest type are dropped.
        const CagdPointType T =
            Own ? static_cast<CagdPointType>(CAGD_PT_E1_TYPE + 2 * (std::clamp(P->Dim, 1, CAGD_MAX_PT_COORD) - 1))
                : static_cast<CagdPointType>(PType);
        // Slot 0 is the weight; at 1 a rational type takes the coordinates unscaled.
        CagdRType Coords[CAGD_MAX_PT_SIZE] = {1.0};
        for (int a = 0; a < CAGD_NUM_OF_PT_COORD(T); a++)
            Coords[a + 1] = ZeroCoord(P->Pt, P->Dim, a);
        IPListObjectInsert(List, i++, IPGenCTLPTObject(T, Coords));
    }
    // A null entry after the last object ends the list, at index 0 when there are no points.
    IPListObjectInsert(List, i, nullptr);
    return List;
}

// Gives a list of lists, one inner list per polyline. The -1 passed on is no point type, so each
// point gets the type of its own dimension.
IPObjectStruct *MvarCnvrtMVPolysToCtlPts(const MvarPolylineStruct *Polys)
{
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    int i = 0;
    for (const MvarPolylineStruct *Pl = Polys; Pl != nullptr; Pl = Pl->Pnext)
        IPListObjectInsert(List, i++, MvarCnvrtMVPtsToCtlPts(Pl->Pl, -1));
    IPListObjectInsert(List, i, nullptr);
    return List;
}

IPObjectStruct *MvarCnvrtMVPolysToVornPolys2(const MvarPolylineStruct *Polys, CagdBType Merge)
{
    // Merged, all polylines share one object, and no input gives null. Unmerged, each has its own
    // object, and no input gives an empty list, so callers must test the two results differently.
    if (Merge) {
        IPPolygonStruct *Head = nullptr, **Tail = &Head;
        for (const MvarPolylineStruct *Pl = Polys; Pl != nullptr; Pl = Pl->Pnext) {
            *Tail = PolylineOf(Pl->Pl);
            Tail = &(*Tail)->Pnext;
        }
        return Head != nullptr ? IPGenPOLYLINEObject(Head) : nullptr;
    }
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    int i = 0;
    for (const MvarPolylineStruct *Pl = Polys; Pl != nullptr; Pl = Pl->Pnext)
        IPListObjectInsert(List, i++, IPGenPOLYLINEObject(PolylineOf(Pl->Pl)));
    IPListObjectInsert(List, i, nullptr);
    return List;
}

IPObjectStruct *MvarCnvrtMVPolysToVornPolys(const MvarPolylineStruct *Polys)
{
    return MvarCnvrtMVPolysToVornPolys2(Polys, true);
}

IPObjectStruct *MvarCnvrtMVTrsToVornPolygons(const MvarTriangleStruct *Trs, CagdBType ComputeNormals)
{
    IPPolygonStruct *Head = nullptr, **Tail = &Head;
    for (const MvarTriangleStruct *T = Trs; T != nullptr; T = T->Pnext) {
        double P[3][3];
        for (int k = 0; k < 3; k++)
            for (int a = 0; a < 3; a++)
                P[k][a] = ZeroCoord(T->Vrtcs[k], T->Dim, a);
        double N[3] = {0.0, 0.0, 0.0};
        if (ComputeNormals) {
            const double e1[3] = {P[1][0] - P[0][0], P[1][1] - P[0][1], P[1][2] - P[0][2]},
                         e2[3] = {P[2][0] - P[0][0], P[2][1] - P[0][1], P[2][2] - P[0][2]};
            // The normal is e1 x e2, so it follows the vertex order: (0,0,0), (1,0,0), (0,1,0)
            // give (0,0,1).
            N[0] = e1[1] * e2[2] - e1[2] * e2[1];
            N[1] = e1[2] * e2[0] - e1[0] * e2[2];
            N[2] = e1[0] * e2[1] - e1[1] * e2[0];
            const double l = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
            // A triangle of no area gets a zero normal instead of a division by zero.
            for (double &c : N)
                c = l > 0.0 ? c / l : 0.0;
        }
        IPVertexStruct *V = nullptr;
        // Each new vertex is put in front of V, so going from 2 down to 0 leaves them in the order
        // 0, 1, 2.
        for (int k = 2; k >= 0; k--) {
            V = IPAllocVertex2(V);
            for (int a = 0; a < 3; a++) {
                V->Coord[a] = P[k][a];
                V->Normal[a] = N[a];
            }
            if (ComputeNormals)
                V->Tags |= IP_VRTX_NORMAL_TAG;
        }
        *Tail = IPAllocPolygon(0, V, nullptr);
        Tail = &(*Tail)->Pnext;
    }
    return Head != nullptr ? IPGenPOLYObject(Head) : nullptr;
}
