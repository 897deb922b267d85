/*****************************************************************************
* Vertex sharing: the kernel hands every polygon its own vertex copies, so  *
* a smooth mesh repeats each vertex once per polygon around it. Vertices    *
* whose 48 bytes are equal (position, normal, texture coordinate, colour)   *
* are merged, so an indexed draw shades each of them once. Bytes, not       *
* values, are compared: -0 and +0 stay apart, which only costs a vertex.   *
*****************************************************************************/
#ifndef GR_VERTEX_SHARE_H
#define GR_VERTEX_SHARE_H

#include <cstdint>
#include <vector>

#include "GrCache.h"

namespace gr {

/* Merges vertices into Out as they come: a vertex whose bytes equal one   */
/* the merger already holds gets that one's index, any other is appended    */
/* (first-seen order). Vertices that were in Out before are not matched     */
/* against. Expected sizes the table; it grows past that.                   */
class OglVertexMerger {
public:
    OglVertexMerger(std::vector<OglVertex> &Out, size_t Expected);
    /* The index in Out of a vertex equal to v (v's own when new). */
    uint32_t Add(const OglVertex &v) { return Add(v, Hash(v)); }
    uint32_t Add(const OglVertex &v, uint64_t h);
    static uint64_t Hash(const OglVertex &v);
    /* Starts fetching the table slot of a vertex that comes soon. */
    void Prefetch(uint64_t h) const { __builtin_prefetch(&Table[static_cast<size_t>(h) & Mask]); }
    /* Merging in place: Out holds the vertices to merge from Start on and  */
    /* Add is given each of them in order; Finish drops the merged ones.    */
    void Finish() { Out.resize(Kept); }

private:
    void Grow();
    std::vector<OglVertex> &Out;
    const size_t Start;
    size_t Kept;
    std::vector<uint32_t> Table; /* Indices into Out; at most half full. */
    size_t Mask;
};

/* Appends the distinct vertices of In to Out in first-seen order (so an   */
/* index stream stays as local as it was) and returns, for every vertex of  */
/* In, its index in Out. Vertices already in Out are not matched against.   */
/* Without Merge every vertex is appended (arrays drawn in order, unindexed). */
/* Into an empty Out, In's own storage becomes Out (merged in place): a    */
/* caller that moves its array in makes no second copy of it.              */
std::vector<uint32_t> AppendSharedVertices(std::vector<OglVertex> In, std::vector<OglVertex> &Out, bool Merge = true);

/* Replaces every index i by Remap[i]. */
void RemapIndices(std::vector<uint32_t> &Indices, const std::vector<uint32_t> &Remap);

/* Reorders the triangles of an index list (a multiple of 3 indices below  */
/* VertexCount) so that consecutive triangles reuse recent vertices: fans   */
/* around each vertex in turn, the next fan centre chosen among the last    */
/* fan's vertices while they are likely still cached (Sander, Nehab and     */
/* Barczak's linear-time method, CacheSize the cache it aims at). Every     */
/* triangle keeps its corners in their order, so its winding stays.        */
void OrderTrianglesForVertexCache(std::vector<uint32_t> &Indices, uint32_t VertexCount, uint32_t CacheSize);

/* Vertex locality of a built cache: every indexed triangle element over   */
/* the shared vertices is reordered as above, and the shared vertices are  */
/* renumbered in the order the triangles first use them, so that an index  */
/* stream touches a compact, ascending range. Caches with an unindexed     */
/* line element over the shared vertices (drawn in vertex order) are left  */
/* as they are.                                                             */
void OptimizeSharedVertexOrder(OglCacheBuilder &B);

} /* namespace gr */

#endif /* GR_VERTEX_SHARE_H */
