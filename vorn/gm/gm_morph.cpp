/* Linear morphing between two polygon lists of the same structure. */
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/vrn_base.h"

// Blends a copy of Pl1 towards Pl2, walking both lists in step and leaving the inputs unchanged; t
// = 0 gives Pl1, t = 1 gives Pl2, and t is not clamped. A difference in polygon or vertex counts
// frees the copy, reports an error and returns null.
IPPolygonStruct *GMPolygonalMorphosis(const IPPolygonStruct *Pl1, const IPPolygonStruct *Pl2, VrnRType t)
{
    IPPolygonStruct *Head = IPCopyPolygonList(Pl1);
    IPPolygonStruct *P = Head;
    const IPPolygonStruct *Q = Pl2;
    for (; P != nullptr && Q != nullptr; P = P->Pnext, Q = Q->Pnext) {
        IPVertexStruct *V = P->PVertex;
        const IPVertexStruct *W = Q->PVertex;
        for (; V != nullptr && W != nullptr; V = V->Pnext, W = W->Pnext) {
            for (int i = 0; i < 3; i++) {
                V->Coord[i] = (1 - t) * V->Coord[i] + t * W->Coord[i];
                V->Normal[i] = (1 - t) * V->Normal[i] + t * W->Normal[i];
            }
            bool End1 = V->Pnext == nullptr || V->Pnext == P->PVertex;
            bool End2 = W->Pnext == nullptr || W->Pnext == Q->PVertex;
            if (End1 != End2)
                break;
            if (End1) {
                V = nullptr;
                W = nullptr;
                break;
            }
        }
        // A pointer still set here means the vertex counts differ; leaving with P and Q both set
        // passes that on to the check after the loop.
        if (V != nullptr || W != nullptr)
            break;
        if (P->Tags & IP_POLY_PLANE_TAG)
            IPUpdatePolyPlane(P);
    }
    if (P != nullptr || Q != nullptr) {
        IPFreePolygonList(Head);
        VornFatalError("PMORPH: the two polygon objects differ in their polygons or vertices.");
        return nullptr;
    }
    return Head;
}
