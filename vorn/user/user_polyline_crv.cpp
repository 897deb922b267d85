/* Polylines as the linear B-spline curves through their vertices. */
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/user_cnvrt.h"

// Turns polylines into order-2 B-splines with the vertices as control points, so each curve passes
// through them. The list version calls the single one per polyline and links the results in order.
CagdCrvStruct *UserPolyline2LinBsplineCrv(const IPPolygonStruct *Poly, VrnBType FilterDups)
{
    if (Poly == nullptr)
        return nullptr;
    std::vector<const IPVertexStruct *> Pts;
    for (const IPVertexStruct *V = Poly->PVertex; V != nullptr; V = V->Pnext) {
        const IPVertexStruct *Prev = Pts.empty() ? nullptr : Pts.back();
        // Compares exactly, and only with the last vertex kept: A A B A becomes A B A, so a
        // closing point survives.
        if (!FilterDups || Prev == nullptr || V->Coord[0] != Prev->Coord[0] || V->Coord[1] != Prev->Coord[1] ||
            V->Coord[2] != Prev->Coord[2])
            Pts.push_back(V);
        // A ring of vertices leads back to the first one; without this stop the walk would not
        // end.
        if (V->Pnext == Poly->PVertex)
            break;
    }
    const int n = static_cast<int>(Pts.size());
    if (n < 2)
        return nullptr;
    CagdCrvStruct *Crv = BspCrvNew(n, 2, CAGD_PT_E3_TYPE);
    if (Crv == nullptr)
        return nullptr;
    BspKnotUniformOpen(n, 2, Crv->KnotVector);
    for (int i = 0; i < n; i++)
        for (int c = 0; c < 3; c++)
            Crv->Points[c + 1][i] = Pts[i]->Coord[c];
    return Crv;
}

CagdCrvStruct *UserPolylines2LinBsplineCrvs(const IPPolygonStruct *Polys, VrnBType FilterDups)
{
    CagdCrvStruct *Head = nullptr, **Tail = &Head;
    // A polyline without a curve leaves Tail in place, so the next curve fills that slot.
    for (const IPPolygonStruct *Pl = Polys; Pl != nullptr; Pl = Pl->Pnext)
        if ((*Tail = UserPolyline2LinBsplineCrv(Pl, FilterDups)) != nullptr)
            Tail = &(*Tail)->Pnext;
    return Head;
}
