/* Node pools of the vertex, polygon and attribute records (see ip_pool.h).
 * A released node goes to its thread's free list; a list grown past two
 * slabs' worth moves, whole, to the shared list of batches, from which an
 * empty thread list takes one batch back. Only those moves and new slabs
 * take the lock. */
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "ip/ip_pool.h"
#include "vorn/ip_types.h"

namespace vrn_ip {

namespace {

using FreeNode = PoolFreeNode;

constexpr std::size_t SlabBytes = 64 * 1024;

/* Set when the library unloads: later releases are dropped, later */
/* allocations (none are expected) come from malloc.                */
std::atomic<bool> PoolsClosed{false};

class Pool {
public:
    constexpr explicit Pool(std::size_t NodeSize) : NodeSize(NodeSize), NodesPerSlab(SlabBytes / NodeSize) {}
    ~Pool();
    Pool(const Pool &) = delete;
    Pool &operator=(const Pool &) = delete;

    /* A chain of free nodes for a thread list (NULL when out of memory). */
    FreeNode *TakeBatch(std::size_t &Count);
    void GiveBatch(FreeNode *Head, std::size_t Count);
    void Stats(std::size_t &NumSlabs, std::size_t &NumNodes);

    const std::size_t NodeSize, NodesPerSlab;

private:
    FreeNode *NewSlab();
    void ReleaseFreeSlabs();

    std::mutex Lock;
    FreeNode *Batches = nullptr;
    std::vector<char *> Slabs;
};

static_assert(PoolNodeSize[POOL_VERTEX] >= sizeof(FreeNode) && PoolNodeSize[POOL_POLYGON] >= sizeof(FreeNode) &&
              PoolNodeSize[POOL_ATTRIBUTE] >= sizeof(FreeNode));
static_assert(alignof(IPVertexStruct) <= alignof(std::max_align_t) &&
              alignof(IPPolygonStruct) <= alignof(std::max_align_t) &&
              alignof(IPAttributeStruct) <= alignof(std::max_align_t));

Pool Pools[POOL_NUM_KINDS] = {Pool(PoolNodeSize[POOL_VERTEX]), Pool(PoolNodeSize[POOL_POLYGON]),
                              Pool(PoolNodeSize[POOL_ATTRIBUTE])};

Pool::~Pool()
{
    PoolsClosed = true;
    std::lock_guard<std::mutex> Guard(Lock);
    ReleaseFreeSlabs();
}

/* Frees every slab whose nodes are all on the shared list; a slab with */
/* live nodes (a record never released, or one on a running thread's   */
/* list) is left allocated.                                            */
void Pool::ReleaseFreeSlabs()
{
    std::size_t NumFree = 0;
    for (FreeNode *B = Batches; B != nullptr; B = B->NextBatch)
        NumFree += B->Count;
    std::vector<std::size_t> FreeIn(Slabs.size(), NumFree == Slabs.size() * NodesPerSlab ? NodesPerSlab : 0);
    if (NumFree != Slabs.size() * NodesPerSlab) {
        std::sort(Slabs.begin(), Slabs.end());
        for (FreeNode *B = Batches; B != nullptr; B = B->NextBatch)
            for (FreeNode *N = B; N != nullptr; N = N->Next) {
                auto It = std::upper_bound(Slabs.begin(), Slabs.end(), reinterpret_cast<char *>(N));
                FreeIn[static_cast<std::size_t>(It - Slabs.begin()) - 1]++;
            }
    }
    for (std::size_t i = 0; i < Slabs.size(); i++)
        if (FreeIn[i] == NodesPerSlab) {
            VRN_POOL_UNPOISON(Slabs[i], NodesPerSlab * NodeSize);
            std::free(Slabs[i]);
        }
    Slabs.clear();
    Batches = nullptr;
}

FreeNode *Pool::NewSlab()
{
    char *Slab = static_cast<char *>(std::malloc(NodesPerSlab * NodeSize));
    if (Slab == nullptr)
        return nullptr;
    for (std::size_t i = 0; i < NodesPerSlab; i++) {
        FreeNode *N = reinterpret_cast<FreeNode *>(Slab + i * NodeSize);
        N->Next = i + 1 < NodesPerSlab ? reinterpret_cast<FreeNode *>(Slab + (i + 1) * NodeSize) : nullptr;
        VRN_POOL_POISON(reinterpret_cast<char *>(N) + sizeof(FreeNode), NodeSize - sizeof(FreeNode));
    }
    std::lock_guard<std::mutex> Guard(Lock);
    Slabs.push_back(Slab);
    return reinterpret_cast<FreeNode *>(Slab);
}

FreeNode *Pool::TakeBatch(std::size_t &Count)
{
    {
        std::lock_guard<std::mutex> Guard(Lock);
        if (Batches != nullptr) {
            FreeNode *B = Batches;
            Batches = B->NextBatch;
            Count = B->Count;
            return B;
        }
    }
    Count = NodesPerSlab;
    return NewSlab();
}

void Pool::GiveBatch(FreeNode *Head, std::size_t Count)
{
    std::lock_guard<std::mutex> Guard(Lock);
    Head->Count = Count;
    Head->NextBatch = Batches;
    Batches = Head;
}

void Pool::Stats(std::size_t &NumSlabs, std::size_t &NumNodes)
{
    std::lock_guard<std::mutex> Guard(Lock);
    NumSlabs = Slabs.size();
    NumNodes = NumSlabs * NodesPerSlab;
}

/* Armed on a thread's first use, hands its lists back when the thread ends. */
struct ListsFlusher {
    void Arm() { PoolLists.Armed = true; }
    ~ListsFlusher()
    {
        if (PoolsClosed)
            return;
        for (int k = 0; k < POOL_NUM_KINDS; k++)
            if (PoolLists.Head[k] != nullptr) {
                Pools[k].GiveBatch(PoolLists.Head[k], PoolLists.Count[k]);
                PoolLists.Head[k] = nullptr;
                PoolLists.Count[k] = 0;
            }
    }
};
thread_local ListsFlusher Flusher;

inline void ArmLists()
{
    if (!PoolLists.Armed)
        Flusher.Arm();
}

} // namespace

thread_local PoolThreadLists PoolLists;

void *PoolAllocSlow(PoolKind Kind)
{
    Pool &P = Pools[Kind];
    if (PoolsClosed)
        return std::malloc(P.NodeSize);
    ArmLists();
    std::size_t Count = 0;
    FreeNode *N = P.TakeBatch(Count);
    if (N == nullptr) {
        VornFatalError("Vertex, polygon or attribute pool: out of memory\n");
        return nullptr;
    }
    PoolLists.Head[Kind] = N->Next;
    PoolLists.Count[Kind] = Count - 1;
    VRN_POOL_UNPOISON(N, P.NodeSize);
    return N;
}

void PoolFree(PoolKind Kind, void *Node)
{
    if (Node == nullptr || PoolsClosed)
        return;
    Pool &P = Pools[Kind];
    ArmLists();
    FreeNode *N = static_cast<FreeNode *>(Node);
    N->Next = PoolLists.Head[Kind];
    VRN_POOL_POISON(reinterpret_cast<char *>(N) + sizeof(FreeNode), P.NodeSize - sizeof(FreeNode));
    PoolLists.Head[Kind] = N;
    if (++PoolLists.Count[Kind] >= 2 * P.NodesPerSlab) {
        P.GiveBatch(N, PoolLists.Count[Kind]);
        PoolLists.Head[Kind] = nullptr;
        PoolLists.Count[Kind] = 0;
    }
}

} // namespace vrn_ip

void IPPoolStats(IPPoolStatsStruct *Stats)
{
    if (Stats == nullptr)
        return;
    vrn_ip::Pools[vrn_ip::POOL_VERTEX].Stats(Stats->VertexSlabs, Stats->VertexNodes);
    vrn_ip::Pools[vrn_ip::POOL_POLYGON].Stats(Stats->PolygonSlabs, Stats->PolygonNodes);
    vrn_ip::Pools[vrn_ip::POOL_ATTRIBUTE].Stats(Stats->AttributeSlabs, Stats->AttributeNodes);
}
