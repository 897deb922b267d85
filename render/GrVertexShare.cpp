/*
 * Merges byte-equal vertices and orders triangles and vertices for reuse in the GPU's vertex
 * cache. AppendSharedVertices feeds an array through OglVertexMerger, an open-addressing hash
 * table of indices into the output vector, and returns the old-to-new index map that RemapIndices
 * can apply. OptimizeSharedVertexOrder works on a built cache: it reorders each triangle element,
 * numbers the vertices by first use, moves them, and rewrites the indices last. Until that last
 * step the indices refer to the old numbering.
 */
#include "GrVertexShare.h"

#include "GrClusterCull.h"
#include "GrPrefault.h"

#include <cstddef>
#include <cstring>

namespace gr {

/* Six independent products folded once: a few cycles a vertex, where a  */
/* chain of twelve multiplies took several times that. Only equal bytes   */
/* merge, so the hash decides speed, never the result.                    */
uint64_t OglVertexMerger::Hash(const OglVertex &v)
{
    static constexpr uint64_t K[6] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                                      0xD6E8FEB86659FD93ull, 0xFF51AFD7ED558CCDull, 0xC4CEB9FE1A85EC53ull};
    uint64_t w[6];
    // The vertex is read as six 64-bit words. A product's low bits depend only on the low bits of
    // its factors, so high bits are shifted down before multiplying and again at the end, where
    // Mask picks the slot from the low bits.
    std::memcpy(w, &v, sizeof(w));
    uint64_t h = 0;
    for (int i = 0; i < 6; i++)
        h += (w[i] ^ (w[i] >> 29)) * K[i];
    h ^= h >> 32;
    h *= 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 29);
}

OglVertexMerger::OglVertexMerger(std::vector<OglVertex> &OutIn, size_t Expected)
    : Out(OutIn), Start(OutIn.size()), Kept(OutIn.size())
{
    // The size stays a power of two so that Mask can replace a modulo: 100 expected vertices give
    // 256 slots. UINT32_MAX marks an empty slot.
    size_t Size = 16;
    while (Size < 2 * Expected)
        Size <<= 1;
    AssignPrefaulted(Table, Size, UINT32_MAX);
    Mask = Size - 1;
}

uint32_t OglVertexMerger::Add(const OglVertex &v, uint64_t h)
{
    size_t Slot = static_cast<size_t>(h) & Mask;
    // Linear probing. The table is at most half full between calls, so the search meets an empty
    // slot and ends.
    for (; Table[Slot] != UINT32_MAX; Slot = (Slot + 1) & Mask)
        if (std::memcmp(&Out[Table[Slot]], &v, sizeof(OglVertex)) == 0)
            return Table[Slot];
    const uint32_t Index = static_cast<uint32_t>(Kept);
    Table[Slot] = Index;
    // True when merging in place: slot Kept is the vertex itself or one already handled, so
    // overwriting it loses nothing.
    if (Kept < Out.size()) {
        if (&Out[Kept] != &v)
            Out[Kept] = v;
    } else
        Out.push_back(v);
    // With 16 slots the ninth distinct vertex triggers growth to 32.
    if (2 * (++Kept - Start) > Table.size())
        Grow();
    return Index;
}

void OglVertexMerger::Grow()
{
    AssignPrefaulted(Table, 2 * Table.size(), UINT32_MAX);
    Mask = Table.size() - 1;
    // Slots depend on Mask, so every kept vertex is placed anew. They are known to be distinct, so
    // no bytes are compared.
    for (size_t i = Start; i < Kept; i++) {
        size_t Slot = static_cast<size_t>(Hash(Out[i])) & Mask;
        while (Table[Slot] != UINT32_MAX)
            Slot = (Slot + 1) & Mask;
        Table[Slot] = static_cast<uint32_t>(i);
    }
}

std::vector<uint32_t> AppendSharedVertices(std::vector<OglVertex> In, std::vector<OglVertex> &Out, bool Merge)
{
    const size_t Start = Out.size(), Count = In.size();
    /* The merger keeps the distinct vertices so far in Out[Start, Kept),  */
    /* and Kept never passes the vertex it is given, so In is merged in    */
    /* place once it is in Out.                                             */
    OglVertexMerger Merger(Out, Merge ? Count : 0);
    if (Start == 0)
        Out.swap(In);
    else
        Out.insert(Out.end(), In.begin(), In.end());
    std::vector<OglVertex>().swap(In);
    std::vector<uint32_t> Remap(Count);
    if (!Merge || Count == 0) {
        for (size_t i = 0; i < Count; i++)
            Remap[i] = static_cast<uint32_t>(Start + i);
        return Remap;
    }
    /* The slot of a vertex a few ahead is fetched early, as the table is */
    /* seldom cached.                                                     */
    constexpr size_t Ahead = 8;
    uint64_t Hash[Ahead];
    for (size_t i = 0; i < Ahead && i < Count; i++)
        Hash[i] = OglVertexMerger::Hash(Out[Start + i]);
    // Hash is a ring of 8: entry i % 8 is read before it is refilled for vertex i + 8. Merging
    // writes no further than vertex i, so the vertices ahead are still unchanged. Input A, B, A, C
    // into an empty Out gives Remap 0, 1, 0, 2 and leaves A, B, C.
    for (size_t i = 0; i < Count; i++) {
        uint64_t h = Hash[i % Ahead];
        if (i + Ahead < Count) {
            Hash[i % Ahead] = OglVertexMerger::Hash(Out[Start + i + Ahead]);
            Merger.Prefetch(Hash[i % Ahead]);
        }
        Remap[i] = Merger.Add(Out[Start + i], h);
    }
    Merger.Finish();
    return Remap;
}

void RemapIndices(std::vector<uint32_t> &Indices, const std::vector<uint32_t> &Remap)
{
    // Every index must be below Remap's size; this is not checked here.
    for (uint32_t &k : Indices)
        k = Remap[k];
}

void OrderTrianglesForVertexCache(std::vector<uint32_t> &Indices, uint32_t VertexCount, uint32_t CacheSize)
{
    size_t NumTris = Indices.size() / 3;
    if (NumTris < 2 || VertexCount == 0)
        return;
    /* Triangles around each vertex (compressed rows) and how many are left. */
    std::vector<uint32_t> Start(VertexCount + 1, 0), Live(VertexCount, 0);
    for (size_t i = 0; i < 3 * NumTris; i++)
        Live[Indices[i]]++;
    // Triangles 0 1 2 and 2 1 3 give Live 1, 2, 2, 1 and Start 0, 1, 3, 5, 6, so vertex 1 finds
    // its triangles in Around[1] and Around[2].
    for (uint32_t v = 0; v < VertexCount; v++)
        Start[v + 1] = Start[v] + Live[v];
    std::vector<uint32_t> Around(Start[VertexCount]), Fill(Start.begin(), Start.end() - 1);
    for (size_t t = 0; t < NumTris; t++)
        for (int c = 0; c < 3; c++)
            Around[Fill[Indices[3 * t + c]]++] = static_cast<uint32_t>(t);
    std::vector<uint64_t> Stamp(VertexCount, 0);
    std::vector<char> Emitted(NumTris, 0);
    std::vector<uint32_t> DeadEnds, Candidates, Out;
    Out.reserve(3 * NumTris);
    // Starting past CacheSize makes every vertex, stamped 0, count as not cached.
    uint64_t Time = CacheSize + 1;
    uint32_t Cursor = 0;
    int64_t Fan = Indices[0];
    while (Fan >= 0) {
        Candidates.clear();
        uint32_t f = static_cast<uint32_t>(Fan);
        for (uint32_t k = Start[f]; k < Start[f + 1]; k++) {
            uint32_t t = Around[k];
            if (Emitted[t])
                continue;
            Emitted[t] = 1;
            for (int c = 0; c < 3; c++) {
                uint32_t v = Indices[3 * t + c];
                Out.push_back(v);
                DeadEnds.push_back(v);
                Candidates.push_back(v);
                Live[v]--;
                // A vertex still cached keeps its old stamp, which models a first-in, first-out
                // cache.
                if (Time - Stamp[v] > CacheSize)
                    Stamp[v] = Time++;
            }
        }
        /* The next fan: the candidate that stays cached longest yet still  */
        /* has triangles; else the latest dead end, else the next vertex.   */
        Fan = -1;
        int64_t Best = -1;
        for (uint32_t v : Candidates) {
            if (Live[v] == 0)
                continue;
            int64_t Priority = 0;
            // Each remaining triangle may bring two new vertices. With a cache of 32, age 20 and 5
            // triangles left give 30, so the priority is 20; with 7 left the sum is 34 and the
            // priority is 0, which still beats having no candidate.
            if (Time - Stamp[v] + 2 * Live[v] <= CacheSize)
                Priority = static_cast<int64_t>(Time - Stamp[v]);
            if (Priority > Best) {
                Best = Priority;
                Fan = v;
            }
        }
        while (Fan < 0 && !DeadEnds.empty()) {
            uint32_t d = DeadEnds.back();
            DeadEnds.pop_back();
            if (Live[d] > 0)
                Fan = d;
        }
        // Cursor never moves back: Live only falls, and a vertex chosen here has all its triangles
        // emitted by its own fan.
        while (Fan < 0 && Cursor < VertexCount) {
            if (Live[Cursor] > 0)
                Fan = Cursor;
            Cursor++;
        }
    }
    Out.insert(Out.end(), Indices.begin() + static_cast<std::ptrdiff_t>(3 * NumTris), Indices.end());
    Indices = std::move(Out);
}

void OptimizeSharedVertexOrder(OglCacheBuilder &B)
{
    const uint32_t Count = static_cast<uint32_t>(B.SharedVertices.size());
    std::vector<OglCacheElementSource *> Users;
    // All checks run before anything is changed, so an early return leaves the cache as it was.
    for (auto &S : B.ElementSources) {
        if (!S->UsesSharedVertices)
            continue;
        if (S->Indices.empty() && S->PrimitiveMode != OGL_PRIM_POINTS)
            return;
        for (uint32_t k : S->Indices)
            if (k >= Count)
                return;
        Users.push_back(S.get());
    }
    const uint32_t Unset = UINT32_MAX;
    std::vector<uint32_t> NewIndex(Count, Unset);
    uint32_t Next = 0;
    for (OglCacheElementSource *S : Users) {
        if (S->PrimitiveMode == OGL_PRIM_TRIANGLES) {
            OrderTrianglesForVertexCache(S->Indices, Count, 32);
            if (S->DrawState.Culling)
                GroupTrianglesByNormal(S->Indices, B.SharedVertices);
        }
        for (uint32_t k : S->Indices)
            if (NewIndex[k] == Unset)
                NewIndex[k] = Next++;
    }
    // Unused vertices take the remaining numbers. This makes NewIndex a permutation, which the
    // cycle walk below relies on.
    for (uint32_t &k : NewIndex)
        if (k == Unset)
            k = Next++;
    /* Permuted in place, cycle by cycle: no second copy of the vertices. */
    std::vector<bool> Placed(Count, false);
    for (uint32_t v = 0; v < Count; v++) {
        if (Placed[v])
            continue;
        // With NewIndex 2, 0, 1 the walk from 0 puts V0 in slot 2, V2 in slot 1 and V1 in slot 0,
        // then stops as slot 2 is placed.
        OglVertex Carry = B.SharedVertices[v];
        for (uint32_t At = v; !Placed[NewIndex[At]];) {
            At = NewIndex[At];
            std::swap(Carry, B.SharedVertices[At]);
            Placed[At] = true;
        }
    }
    for (OglCacheElementSource *S : Users)
        RemapIndices(S->Indices, NewIndex);
}

} /* namespace gr */
