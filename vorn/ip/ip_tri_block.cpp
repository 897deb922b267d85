/* Compact triangle blocks and the polygon-list handle that builds records */
/* from them on first use.                                                */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <type_traits>

#include "vorn/ip_obj.h"
#include "vorn/ip_tri_block.h"

namespace {

/* Triangles per chunk: a chunk is a few hundred KiB, so the block grows */
/* without reallocation and wastes at most one partly filled chunk.      */
constexpr uint32_t ChunkTris = 8192;
constexpr int TriValues = 12; /* The normal, then three corners. */

struct Chunk {
    Chunk *Next;
    uint32_t Count;
    /* ChunkTris * TriValues floats or doubles follow, aligned for doubles. */
    alignas(double) unsigned char Data[];
};

/* Guards building records from a block against readers of the block. */
std::shared_mutex &BlockLock()
{
    static std::shared_mutex M;
    return M;
}

} // namespace

struct IPTriBlockStruct {
    int Doubles, Flip;
    size_t Count;
    Chunk *Head, *Tail;
    VrnRType Min[3], Max[3]; /* Of the corners so far, in record order. */
};

namespace {

size_t ValueSize(const IPTriBlockStruct *B)
{
    return B->Doubles ? sizeof(double) : sizeof(float);
}

Chunk *NewChunk(const IPTriBlockStruct *B)
{
    auto *C = static_cast<Chunk *>(VornMalloc(sizeof(Chunk) + ChunkTris * TriValues * ValueSize(B)));
    if (C != nullptr)
        C->Next = nullptr;
    return C;
}

/* Links a new chunk of Count triangles after the block's last. */
void AppendChunk(IPTriBlockStruct *B, Chunk *C, uint32_t Count)
{
    C->Count = Count;
    (B->Tail != nullptr ? B->Tail->Next : B->Head) = C;
    B->Tail = C;
    B->Count += Count;
}

/* Room for one more triangle: its TriValues values, or NULL. */
void *NextSlot(IPTriBlockStruct *B)
{
    if (B->Tail == nullptr || B->Tail->Count == ChunkTris) {
        Chunk *C = NewChunk(B);
        if (C == nullptr)
            return nullptr;
        AppendChunk(B, C, 0);
    }
    void *Slot = B->Tail->Data + size_t(B->Tail->Count) * TriValues * ValueSize(B);
    B->Tail->Count++;
    B->Count++;
    return Slot;
}

/* Sets the plane of a facet polygon from the file's normal, or from its */
/* corners when the normal has no length.                                */
void SetFacetPlane(IPPolygonStruct *Pl, const VrnRType Nrml[3], bool Flip)
{
    const IPVertexStruct *V = Pl->PVertex;
    double l = std::sqrt(Nrml[0] * Nrml[0] + Nrml[1] * Nrml[1] + Nrml[2] * Nrml[2]);
    if (l > 1e-30) {
        double s = (Flip ? -1.0 : 1.0) / l;
        for (int j = 0; j < 3; j++)
            Pl->Plane[j] = Nrml[j] * s;
        Pl->Plane[3] = -(Pl->Plane[0] * V->Coord[0] + Pl->Plane[1] * V->Coord[1] + Pl->Plane[2] * V->Coord[2]);
        Pl->Tags |= IP_POLY_PLANE_TAG;
    } else if (IPUpdatePolyPlane(Pl)) {
        Pl->Tags |= IP_POLY_PLANE_TAG;
    }
}

/* Calls Fn(Nrml, Pts) with doubles for every triangle, in order. */
template <class F> void ForEachTri(const IPTriBlockStruct *B, F Fn)
{
    VrnRType Tri[TriValues];
    for (const Chunk *C = B->Head; C != nullptr; C = C->Next)
        for (uint32_t t = 0; t < C->Count; t++) {
            if (B->Doubles)
                std::memcpy(Tri, C->Data + sizeof(double) * TriValues * t, sizeof(Tri));
            else {
                const auto *f = reinterpret_cast<const float *>(C->Data) + TriValues * t;
                for (int j = 0; j < TriValues; j++)
                    Tri[j] = f[j];
            }
            Fn(Tri, Tri + 3);
        }
}

} // namespace

IPTriBlockStruct *IPTriBlockNew(int Doubles, int Flip)
{
    auto *B = static_cast<IPTriBlockStruct *>(VornMalloc(sizeof(IPTriBlockStruct)));
    if (B != nullptr)
        *B = {Doubles != 0,
              Flip != 0,
              0,
              nullptr,
              nullptr,
              {VORN_INFNTY, VORN_INFNTY, VORN_INFNTY},
              {-VORN_INFNTY, -VORN_INFNTY, -VORN_INFNTY}};
    return B;
}

namespace {

/* A triangle of the block's own number type; 0 for the other type. */
template <class T> int AddTri(IPTriBlockStruct *Block, const T Nrml[3], const T Pts[9])
{
    if (Block == nullptr || (Block->Doubles != 0) != std::is_same_v<T, double>)
        return 0;
    auto *Slot = static_cast<T *>(NextSlot(Block));
    if (Slot == nullptr)
        return 0;
    std::memcpy(Slot, Nrml, 3 * sizeof(T));
    std::memcpy(Slot + 3, Pts, 9 * sizeof(T));
    /* In record order, as a box of the records would meet them: of equal */
    /* values (+0 and -0) the first one stays.                             */
    for (int k = 0; k < 3; k++) {
        const T *p = Pts + 3 * (Block->Flip ? 2 - k : k);
        for (int c = 0; c < 3; c++) {
            const VrnRType v = p[c];
            Block->Min[c] = std::min(Block->Min[c], v);
            Block->Max[c] = std::max(Block->Max[c], v);
        }
    }
    return 1;
}

} // namespace

int IPTriBlockAddFloats(IPTriBlockStruct *Block, const float Nrml[3], const float Pts[9])
{
    return AddTri(Block, Nrml, Pts);
}

int IPTriBlockAddReals(IPTriBlockStruct *Block, const VrnRType Nrml[3], const VrnRType Pts[9])
{
    return AddTri(Block, Nrml, Pts);
}

size_t IPTriBlockCount(const IPTriBlockStruct *Block)
{
    return Block != nullptr ? Block->Count : 0;
}

void IPTriBlockBBox(const IPTriBlockStruct *Block, VrnRType Min[3], VrnRType Max[3])
{
    for (int c = 0; c < 3; c++) {
        Min[c] = Block != nullptr ? Block->Min[c] : VORN_INFNTY;
        Max[c] = Block != nullptr ? Block->Max[c] : -VORN_INFNTY;
    }
}

IPTriBlockStruct *IPTriBlockCopy(const IPTriBlockStruct *Block)
{
    if (Block == nullptr)
        return nullptr;
    IPTriBlockStruct *New = IPTriBlockNew(Block->Doubles, Block->Flip);
    if (New == nullptr)
        return nullptr;
    for (const Chunk *C = Block->Head; C != nullptr; C = C->Next) {
        Chunk *D = NewChunk(Block);
        if (D == nullptr) {
            IPTriBlockFree(New);
            return nullptr;
        }
        std::memcpy(D->Data, C->Data, size_t(C->Count) * TriValues * ValueSize(Block));
        AppendChunk(New, D, C->Count);
    }
    std::memcpy(New->Min, Block->Min, sizeof(New->Min));
    std::memcpy(New->Max, Block->Max, sizeof(New->Max));
    return New;
}

void IPTriBlockFree(IPTriBlockStruct *Block)
{
    if (Block == nullptr)
        return;
    for (Chunk *C = Block->Head; C != nullptr;) {
        Chunk *Next = C->Next;
        VornFree(C);
        C = Next;
    }
    VornFree(Block);
}

IPPolygonStruct *IPMeshFacetPolygon(const VrnRType *Pts, size_t n, const VrnRType Nrml[3], int Flip)
{
    IPVertexStruct *V = nullptr;
    for (size_t k = 0; k < n; k++) {
        size_t i = Flip ? k : n - 1 - k; /* Built back to front. */
        V = IPAllocVertex2(V);
        std::memcpy(V->Coord, &Pts[3 * i], sizeof(V->Coord));
    }
    IPPolygonStruct *Pl = IPAllocPolygon(0, V, nullptr);
    SetFacetPlane(Pl, Nrml, Flip != 0);
    return Pl;
}

IPPolygonStruct *IPTriBlockToPolygons(const IPTriBlockStruct *Block)
{
    IPPolygonStruct *Head = nullptr, **Tail = &Head;
    if (Block != nullptr)
        ForEachTri(Block, [&](const VrnRType *Nrml, const VrnRType *Pts) {
            *Tail = IPMeshFacetPolygon(Pts, 3, Nrml, Block->Flip);
            Tail = &(*Tail)->Pnext;
        });
    return Head;
}

void IPTriBlockVisit(const IPTriBlockStruct *Block, IPTriBlockVisitFuncType Fn, void *Data)
{
    if (Block == nullptr)
        return;
    /* The records of one triangle on the stack, from the very code that */
    /* builds the polygon records; only the coordinates, the plane and   */
    /* the tags change from one triangle to the next.                    */
    IPVertexStruct V[3] = {};
    IPPolygonStruct Pl = {};
    for (int k = 0; k < 3; k++)
        V[k].Pnext = k < 2 ? &V[k + 1] : nullptr;
    Pl.PVertex = V;
    ForEachTri(Block, [&](const VrnRType *Nrml, const VrnRType *Pts) {
        for (int k = 0; k < 3; k++)
            std::memcpy(V[k].Coord, Pts + 3 * (Block->Flip ? 2 - k : k), sizeof(V[k].Coord));
        Pl.Tags = 0;
        SetFacetPlane(&Pl, Nrml, Block->Flip != 0);
        Fn(Data, &Pl);
    });
}

void IPTriBlockVisitCorners(const IPTriBlockStruct *Block, IPTriBlockCornersFuncType Fn, void *Data)
{
    if (Block == nullptr)
        return;
    constexpr size_t Run = 512;
    VrnRType Pts[9 * Run];
    size_t n = 0;
    ForEachTri(Block, [&](const VrnRType *, const VrnRType *Tri) {
        for (int k = 0; k < 3; k++)
            std::memcpy(Pts + 9 * n + 3 * k, Tri + 3 * (Block->Flip ? 2 - k : k), 3 * sizeof(VrnRType));
        if (++n == Run) {
            Fn(Data, Pts, n);
            n = 0;
        }
    });
    if (n > 0)
        Fn(Data, Pts, n);
}

int IPPolyListLen(const IPPolygonListRef &List)
{
    IPTriBlockUse Use(List);
    if (Use.Block() != nullptr)
        return static_cast<int>(IPTriBlockCount(Use.Block()));
    return IPPolyListLen(static_cast<const IPPolygonStruct *>(List));
}

IPTriBlockUse::IPTriBlockUse(const IPPolygonListRef &List)
{
    BlockLock().lock_shared();
    B = List.TriBlock();
    if (B == nullptr)
        BlockLock().unlock_shared();
}

IPTriBlockUse::~IPTriBlockUse()
{
    if (B != nullptr)
        BlockLock().unlock_shared();
}

IPPolygonStruct *IPPolygonListRef::Build() const
{
    std::unique_lock<std::shared_mutex> Lock(BlockLock());
    if (IPTriBlockStruct *Block = TriBlock()) {
        IPPolygonStruct *Pl = IPTriBlockToPolygons(Block);
        std::atomic_ref<uintptr_t>(Word).store(reinterpret_cast<uintptr_t>(Pl), std::memory_order_release);
        IPTriBlockFree(Block);
        return Pl;
    }
    return reinterpret_cast<IPPolygonStruct *>(Load());
}
