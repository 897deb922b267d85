/* A planar section region from its outline polygon, polyline or curve. */
#include <cmath>
#include <vector>

#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

namespace {

bool SamePt(const VrnPtType a, const VrnPtType b)
{
    // The distance is the sum of the coordinate differences, compared strictly with the tolerance.
    return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]) < VORN_UEPS;
}

/* The outline's distinct vertices as a new polygon. */
IPPolygonStruct *SectionOf(const IPPolygonStruct *Outline)
{
    // Kept only points into Outline; vertices are copied once the final set is known.
    std::vector<const IPVertexStruct *> Kept;
    for (const IPVertexStruct *V = Outline->PVertex; V != nullptr; V = V->Pnext) {
        if (Kept.empty() || !SamePt(Kept.back()->Coord, V->Coord))
            Kept.push_back(V);
        // Ends a circular list after its last vertex; an open list ends at its null link.
        if (V->Pnext == Outline->PVertex)
            break;
    }
    // A closed polyline A B C A is reduced to A B C. The size test keeps one vertex if all
    // coincide.
    while (Kept.size() > 1 && SamePt(Kept.back()->Coord, Kept.front()->Coord))
        Kept.pop_back();
    if (Kept.size() < 3)
        return nullptr;
    IPVertexStruct *Head = nullptr, *Last = nullptr;
    for (const IPVertexStruct *V : Kept) {
        IPVertexStruct *c = IPAllocVertex2(nullptr);
        for (int i = 0; i < 3; i++)
            c->Coord[i] = V->Coord[i];
        (Last == nullptr ? Head : Last->Pnext) = c;
        Last = c;
    }
    IPPolygonStruct *Pl = IPAllocPolygon(0, Head, nullptr);
    // Without a plane there is no section; freeing Pl also releases the vertices handed to it.
    if (!IPUpdatePolyPlane(Pl)) {
        IPFreePolygon(Pl);
        return nullptr;
    }
    return Pl;
}

} // namespace

IPObjectStruct *PrimGenCROSSECObject(const IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return nullptr;
    IPPolygonStruct *Pl = nullptr;
    // Only the first polygon of the object is used, and point lists give no section.
    if (IP_IS_POLY_OBJ(PObj) && !IP_IS_POINTLIST_OBJ(PObj) && PObj->U.Pl != nullptr)
        Pl = SectionOf(PObj->U.Pl);
    else if (IP_IS_CRV_OBJ(PObj) && PObj->U.Crvs != nullptr) {
        IPPolygonStruct *Samples = IPCurve2Polylines(PObj->U.Crvs, PrimGetResolution(), IP_CRV_APPROX_UNIFORM);
        if (Samples != nullptr) {
            // SectionOf copies what it keeps, so the samples can be freed right after.
            Pl = SectionOf(Samples);
            IPFreePolygonList(Samples);
        }
    }
    return Pl != nullptr ? IPGenPOLYObject(Pl) : nullptr;
}
