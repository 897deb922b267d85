/* Node pools of the vertex, polygon and attribute records: fixed-size nodes carved
 * from slabs, kept on per-thread free lists that trade whole batches with
 * a shared list, so allocation and release take no lock in the common case
 * and any thread may release a node another thread allocated.
 *
 * PoolAlloc returns an uninitialised node of the kind's record size, or
 * NULL (reported through VornFatalError) when out of memory. PoolFree takes
 * a node PoolAlloc gave (of the same kind) or NULL. Slabs are released when
 * the library unloads; a slab still holding live nodes then is left alone,
 * so those nodes stay valid (and show as leaks under LeakSanitizer).
 * Internal to the kernel. */
#ifndef VORN_IP_IP_POOL_H
#define VORN_IP_IP_POOL_H

#include <cstddef>
#include <cstring>

#include "vorn/ip_pool.h"
#include "vorn/ip_types.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VRN_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VRN_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VRN_POOL_POISON(p, n) ((void)(p), (void)(n))
#define VRN_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace vrn_ip {

enum PoolKind { POOL_VERTEX, POOL_POLYGON, POOL_ATTRIBUTE, POOL_NUM_KINDS };

constexpr std::size_t PoolNodeSize[POOL_NUM_KINDS] = {sizeof(IPVertexStruct), sizeof(IPPolygonStruct),
                                                      sizeof(IPAttributeStruct)};

/* The first words of a free node: its successor and, at the head of a */
/* batch on the shared list, the next batch and the batch's length.    */
struct PoolFreeNode {
    PoolFreeNode *Next;
    PoolFreeNode *NextBatch;
    std::size_t Count;
};

/* A thread's free lists. Trivial, so reaching them costs no guard; the   */
/* library is loaded with the program, so its few bytes of thread storage */
/* take the initial-exec model (no lookup call per use).                  */
struct PoolThreadLists {
    PoolFreeNode *Head[POOL_NUM_KINDS];
    std::size_t Count[POOL_NUM_KINDS];
    bool Armed;
};
extern thread_local PoolThreadLists PoolLists __attribute__((tls_model("initial-exec")));

/* The thread's list is empty: a batch from the shared list or a new slab. */
void *PoolAllocSlow(PoolKind Kind);

inline void *PoolAlloc(PoolKind Kind)
{
    PoolFreeNode *N = PoolLists.Head[Kind];
    if (N == nullptr)
        return PoolAllocSlow(Kind);
    PoolLists.Head[Kind] = N->Next;
    PoolLists.Count[Kind]--;
    /* Released nodes are seldom in cache: start fetching the next one. */
    __builtin_prefetch(N->Next, 1);
    VRN_POOL_UNPOISON(N, PoolNodeSize[Kind]);
    return N;
}

void PoolFree(PoolKind Kind, void *Node);

/* IPAllocVertex and IPAllocPolygon for the kernel's own hot loops. */
inline IPVertexStruct *PoolNewVertex(unsigned char Tags, IPPolygonStruct *PAdj, IPVertexStruct *Pnext)
{
    auto *V = static_cast<IPVertexStruct *>(PoolAlloc(POOL_VERTEX));
    if (V == nullptr)
        return nullptr;
    std::memset(V, 0, sizeof(*V));
    V->Pnext = Pnext;
    V->PAdj = PAdj;
    V->Tags = Tags;
    return V;
}

inline IPPolygonStruct *PoolNewPolygon(unsigned char Tags, IPVertexStruct *V, IPPolygonStruct *Pnext)
{
    auto *Pl = static_cast<IPPolygonStruct *>(PoolAlloc(POOL_POLYGON));
    if (Pl == nullptr)
        return nullptr;
    std::memset(Pl, 0, sizeof(*Pl));
    Pl->Pnext = Pnext;
    Pl->PVertex = V;
    Pl->Tags = Tags;
    return Pl;
}

} // namespace vrn_ip

#endif /* VORN_IP_IP_POOL_H */
