/* Joining polylines that meet end to end. */
#include <cmath>
#include <vector>

#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

bool Near(const IPVertexStruct *a, const IPVertexStruct *b, VrnRType Eps)
{
    // Squared lengths are compared, bounds included, so an Eps of 0 joins only identical points.
    VrnRType d2 = 0;
    for (int i = 0; i < 3; i++)
        d2 += (a->Coord[i] - b->Coord[i]) * (a->Coord[i] - b->Coord[i]);
    return d2 <= Eps * Eps;
}

/* Appends B after A, dropping B's first vertex (A's last one). */
void Join(IPPolygonStruct *A, IPPolygonStruct *B)
{
    IPVertexStruct *Rest = B->PVertex->Pnext;
    // The first vertex is cut off before it is freed, or the rest of the chain, which now passes
    // to A, would go with it. B is left empty so that the caller can free it alone.
    B->PVertex->Pnext = nullptr;
    IPFreeVertexList(B->PVertex);
    B->PVertex = nullptr;
    IPGetLastVrtx(A->PVertex)->Pnext = Rest;
}

} // namespace

IPPolygonStruct *GMMergePolylines(IPPolygonStruct *Polys, VrnRType Eps)
{
    std::vector<IPPolygonStruct *> Pls;
    while (Polys != nullptr) {
        IPPolygonStruct *Next = Polys->Pnext;
        Polys->Pnext = nullptr;
        // The input list is taken apart and consumed; polylines without vertices are freed, since
        // the end tests need a first vertex.
        GMVrtxListToCircOrLin(Polys, false);
        if (Polys->PVertex != nullptr)
            Pls.push_back(Polys);
        else
            IPFreePolygon(Polys);
        Polys = Next;
    }
    // A join changes an end, so the search restarts after each one; every join removes a polyline,
    // so it terminates.
    for (bool Merged = true; Merged;) {
        Merged = false;
        for (std::size_t i = 0; i < Pls.size() && !Merged; i++)
            for (std::size_t j = 0; j < Pls.size() && !Merged; j++) {
                IPPolygonStruct *A = Pls[i], *B = Pls[j];
                if (i == j)
                    continue;
                IPVertexStruct *AEnd = IPGetLastVrtx(A->PVertex), *BEnd = IPGetLastVrtx(B->PVertex);
                // Each case arranges that A's end meets B's start, as Join requires.
                if (Near(AEnd, B->PVertex, Eps))
                    ;
                else if (Near(A->PVertex, B->PVertex, Eps))
                    IPReverseVrtxList(A);
                else if (Near(AEnd, BEnd, Eps))
                    IPReverseVrtxList(B);
                else if (Near(A->PVertex, BEnd, Eps))
                    std::swap(A, B);
                else
                    continue;
                Join(A, B);
                IPFreePolygon(B);
                // After the swap A sits in slot j and the emptied B in slot i, so the slot to
                // erase depends on which one A holds.
                Pls.erase(Pls.begin() + static_cast<std::ptrdiff_t>(A == Pls[i] ? j : i));
                Merged = true;
            }
    }
    IPPolygonStruct *Head = nullptr;
    // Linking from the back keeps the order of Pls.
    for (auto It = Pls.rbegin(); It != Pls.rend(); ++It) {
        (*It)->Pnext = Head;
        Head = *It;
    }
    return Head;
}
