/* Node pools of the vertex, polygon and attribute records (see ip_pool.h).
 * A released node goes to its thread's free list; a list grown past two
 * slabs' worth moves, whole, to the shared list of batches, from which an
 * empty thread list takes one batch back. Only those moves and new slabs
 * take the lock. Slabs are cut from regions of memory faulted in at once,
 * each region twice the last up to a bound, so that building a large mesh
 * does not trap on every page it fills. */
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "ip/ip_pool.h"
#include "misc/vrn_prefault.h"
#include "vorn/ip_types.h"

namespace vrn_ip {

namespace {

using FreeNode = PoolFreeNode;

constexpr std::size_t SlabBytes = 64 * 1024;
/* A pool's regions hold 1, 2, 4, ... slabs, 32 (2 MiB) at most: a pool  */
/* that stays small takes little more than it uses.                      */
constexpr std::size_t RegionMaxSlabs = 32;
static_assert(RegionMaxSlabs * SlabBytes <= VRN_LARGE_PAGE);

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
    void Stats(std::size_t &Slabs, std::size_t &Nodes);

    const std::size_t NodeSize, NodesPerSlab;

private:
    FreeNode *NewSlab();
    void ReleaseFreeSlabs();

    std::mutex Lock;
    FreeNode *Batches = nullptr;
    std::size_t NumSlabs = 0;
    /* Each region's start and the slabs cut from it so far; the last one */
    /* is being cut.                                                       */
    struct RegionStruct {
        char *Start;
        std::size_t Cut, Size;
    };
    std::vector<RegionStruct> Regions;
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

/* Frees every region whose slabs' nodes are all on the shared list; a  */
/* region with live nodes (a record never released, or one on a running */
/* thread's list) is left allocated.                                    */
void Pool::ReleaseFreeSlabs()
{
    std::size_t NumFree = 0;
    for (FreeNode *B = Batches; B != nullptr; B = B->NextBatch)
        NumFree += B->Count;
    const bool AllFree = NumFree == NumSlabs * NodesPerSlab;
    std::vector<std::size_t> FreeIn(Regions.size(), 0);
    auto RegionOf = [&](const char *p) {
        auto It = std::upper_bound(Regions.begin(), Regions.end(), p,
                                   [](const char *q, const RegionStruct &R) { return q < R.Start; });
        return static_cast<std::size_t>(It - Regions.begin()) - 1;
    };
    if (!AllFree) {
        std::sort(Regions.begin(), Regions.end(),
                  [](const RegionStruct &a, const RegionStruct &b) { return a.Start < b.Start; });
        for (FreeNode *B = Batches; B != nullptr; B = B->NextBatch)
            for (FreeNode *N = B; N != nullptr; N = N->Next)
                FreeIn[RegionOf(reinterpret_cast<char *>(N))]++;
    }
    for (std::size_t i = 0; i < Regions.size(); i++)
        if (AllFree || FreeIn[i] == Regions[i].Cut * NodesPerSlab) {
            VRN_POOL_UNPOISON(Regions[i].Start, Regions[i].Cut * NodesPerSlab * NodeSize);
            std::free(Regions[i].Start);
        }
    Regions.clear();
    NumSlabs = 0;
    Batches = nullptr;
}

FreeNode *Pool::NewSlab()
{
    const std::size_t Bytes = NodesPerSlab * NodeSize;
    std::lock_guard<std::mutex> Guard(Lock);
    if (Regions.empty() || Regions.back().Cut == Regions.back().Size) {
        const std::size_t n = Regions.empty() ? 1 : std::min(2 * Regions.back().Size, RegionMaxSlabs);
        /* Full regions fill a large page each. */
        const bool Full = n == RegionMaxSlabs;
        char *Start =
            static_cast<char *>(Full ? std::aligned_alloc(VRN_LARGE_PAGE, VRN_LARGE_PAGE) : std::malloc(n * Bytes));
        if (Start == nullptr)
            return nullptr;
        VornPrefault(Start, Full ? VRN_LARGE_PAGE : n * Bytes);
        Regions.push_back({Start, 0, n});
    }
    RegionStruct &R = Regions.back();
    char *Slab = R.Start + R.Cut++ * Bytes;
    for (std::size_t i = 0; i < NodesPerSlab; i++) {
        FreeNode *N = reinterpret_cast<FreeNode *>(Slab + i * NodeSize);
        N->Next = i + 1 < NodesPerSlab ? reinterpret_cast<FreeNode *>(Slab + (i + 1) * NodeSize) : nullptr;
        VRN_POOL_POISON(reinterpret_cast<char *>(N) + sizeof(FreeNode), NodeSize - sizeof(FreeNode));
    }
    NumSlabs++;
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

void Pool::Stats(std::size_t &Slabs, std::size_t &Nodes)
{
    std::lock_guard<std::mutex> Guard(Lock);
    Slabs = NumSlabs;
    Nodes = NumSlabs * NodesPerSlab;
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
