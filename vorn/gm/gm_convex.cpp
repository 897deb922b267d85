/* Convex decomposition of polygons: ear clipping, then adjacent pieces
 * joined across their shared diagonal while the union stays convex. */
#include <cmath>
#include <vector>

#include "gm/gm_ear_clip.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

// Splits each polygon of an object into convex pieces, handled as lists of indices into the
// polygon's vertex ring. ConvexPieces collects the ring and keeps it whole if IsConvex accepts it;
// otherwise it takes the ear clipping triangles and merges pairs through Join for as long as the
// union passes IsConvex. PieceToPoly then turns the index lists into polygons with vertices of
// their own. Output is built by prepending, so GMConvexPolyObject reverses the list at the end.
typedef std::vector<int> Piece; /* Ring indices in order. */

/* Convex (every turn to the left of N, collinear allowed). */
bool IsConvex(const Piece &P, const std::vector<const VrnRType *> &Ring, const VrnRType N[3])
{
    const size_t n = P.size();
    VrnRType Scale = 0.0;
    for (int c = 0; c < 3; c++)
        Scale += N[c] * N[c];
    Scale = std::sqrt(Scale);
    for (size_t i = 0; i < n; i++) {
        const VrnRType *a = Ring[P[i]], *b = Ring[P[(i + 1) % n]], *c = Ring[P[(i + 2) % n]];
        const VrnRType e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, e2[3] = {c[0] - b[0], c[1] - b[1], c[2] - b[2]};
        const VrnRType Cr[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                e1[0] * e2[1] - e1[1] * e2[0]};
        const VrnRType Side = Cr[0] * N[0] + Cr[1] * N[1] + Cr[2] * N[2];
        const VrnRType Size = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]) *
                              std::sqrt(e2[0] * e2[0] + e2[1] * e2[1] + e2[2] * e2[2]) * Scale;
        // Side is divided, in effect, by both edge lengths and the length of N, so the tolerance
        // is relative and N need not be a unit vector. A zero-length edge makes both sides 0 and
        // passes.
        if (Side < -1e-12 * Size)
            return false;
    }
    return true;
}

/* The union of two pieces sharing the directed edge (a, b) of A, which B  */
/* holds as (b, a); empty when they share no such edge.                    */
Piece Join(const Piece &A, const Piece &B)
{
    for (size_t i = 0; i < A.size(); i++) {
        const int a = A[i], b = A[(i + 1) % A.size()];
        for (size_t j = 0; j < B.size(); j++) {
            // Neighbours of the same orientation run along their common edge in opposite
            // directions, hence the swapped comparison.
            if (B[j] != b || B[(j + 1) % B.size()] != a)
                continue;
            Piece U;
            // Joining {0, 1, 2} and {0, 2, 3} finds a = 2, b = 0: A gives 0, 1, 2 and B adds 3.
            // The two shared indices of B are skipped, so they do not appear twice.
            for (size_t k = 0; k < A.size(); k++)
                U.push_back(A[(i + 1 + k) % A.size()]); /* b ... a */
            for (size_t k = 2; k < B.size(); k++)
                U.push_back(B[(j + k) % B.size()]); /* after a in B, up to before b */
            return U;
        }
    }
    return Piece();
}

IPPolygonStruct *PieceToPoly(const IPPolygonStruct *Src, const std::vector<IPVertexStruct *> &V, const Piece &P,
                             IPPolygonStruct *Next)
{
    const int n = static_cast<int>(V.size());
    IPVertexStruct *Head = nullptr;
    // Runs backwards because each vertex is put in front of the chain, which then reads in the
    // order of P.
    for (size_t k = P.size(); k-- > 0;) {
        // Vertices at a cut belong to several pieces, so each piece gets its own copy.
        IPVertexStruct *c = IPCopyVertex(V[P[k]]);
        const int a = P[k], b = P[(k + 1) % P.size()];
        // A vertex's tags describe the edge that starts at it. In a ring of 4, piece {0, 2, 3} has
        // 0-2 as a cut, which gains the internal tag, while 2-3 and 3-0 are ring edges and keep
        // their tags unchanged.
        const bool RingEdge = b == (a + 1) % n;
        c->Tags = RingEdge ? V[a]->Tags : (V[a]->Tags | IP_VRTX_INTERNAL_TAG);
        c->Pnext = Head;
        Head = c;
    }
    return vrn_gm::PolygonLike(Src, Head, Next);
}

IPPolygonStruct *ConvexPieces(const IPPolygonStruct *Pl, IPPolygonStruct *Out)
{
    std::vector<IPVertexStruct *> V;
    std::vector<const VrnRType *> Ring;
    // Ends at a null link or on returning to the first vertex, so open and closed chains both
    // work. V and Ring share the same indices.
    for (IPVertexStruct *v = Pl->PVertex; v != nullptr; v = v->Pnext == Pl->PVertex ? nullptr : v->Pnext) {
        V.push_back(v);
        Ring.push_back(v->Coord);
    }
    // A ring of fewer than three vertices yields no polygon at all.
    if (V.size() < 3)
        return Out;
    VrnRType N[3];
    // The normal of the whole ring judges all pieces, which keeps a single meaning of a left turn.
    vrn_gm::RingNormal(Ring, N);
    Piece All;
    for (int i = 0; i < static_cast<int>(V.size()); i++)
        All.push_back(i);
    std::vector<Piece> Pieces;
    if (IsConvex(All, Ring, N)) {
        Pieces.push_back(All);
    } else {
        for (const std::array<int, 3> &T : vrn_gm::EarClipRing(Ring))
            Pieces.push_back({T[0], T[1], T[2]});
        // The search restarts after each merge, since the erase shifts indices and the grown piece
        // may now join others. Every merge removes one piece, so the loop ends.
        for (bool Merged = true; Merged;) {
            Merged = false;
            for (size_t i = 0; i < Pieces.size() && !Merged; i++)
                for (size_t j = i + 1; j < Pieces.size() && !Merged; j++) {
                    Piece U = Join(Pieces[i], Pieces[j]);
                    if (!U.empty() && IsConvex(U, Ring, N)) {
                        Pieces[i] = U;
                        // As j is greater than i, erasing it leaves the merged piece at i in
                        // place.
                        Pieces.erase(Pieces.begin() + j);
                        Merged = true;
                    }
                }
        }
    }
    for (const Piece &P : Pieces)
        Out = PieceToPoly(Pl, V, P, Out);
    return Out;
}

} // namespace

IPObjectStruct *GMConvexPolyObject(const IPObjectStruct *PObj)
{
    if (PObj == nullptr || PObj->ObjType != IP_OBJ_POLY)
        return nullptr;
    // Poly objects that are not polygons are copied without being split.
    if (!IP_IS_POLYGON_OBJ(PObj))
        return IPCopyObject(nullptr, PObj, 1);
    IPPolygonStruct *Out = nullptr;
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        Out = ConvexPieces(Pl, Out);
    // Undoes the prepending, so the pieces follow the order of their source polygons.
    IPObjectStruct *Res = IPGenPOLYObject(IPReversePlList(Out));
    IPSetObjectName(Res, PObj->ObjName);
    Res->AttrList = AttrCopyAttributes(PObj->AttrList);
    return Res;
}
