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
#include "vorn/vrn_prefault.h"

namespace {

/* Triangles and points per chunk: a chunk is a few hundred KiB, so the   */
/* block grows without reallocation and wastes at most one partly filled */
/* chunk of each. Points are found by their number: a power of two.      */
constexpr size_t ChunkTris = 8192;
constexpr int PointShift = 14;
constexpr size_t ChunkPoints = size_t(1) << PointShift;

/* A growable array of chunks. */
struct ChunkList {
    unsigned char **At;
    size_t Num, Room;
};

/* A chunk of Bytes, its pages asked for at once: it is filled whole. */
unsigned char *NewChunk(size_t Bytes)
{
    auto *C = static_cast<unsigned char *>(VornMalloc(Bytes));
    VornPrefault(C, Bytes);
    return C;
}

bool PushChunk(ChunkList &L, unsigned char *C)
{
    if (L.Num == L.Room) {
        size_t Room = L.Room == 0 ? 16 : 2 * L.Room;
        auto **At = static_cast<unsigned char **>(
            VornRealloc(L.At, L.Room * sizeof(unsigned char *), Room * sizeof(unsigned char *)));
        if (At == nullptr)
            return false;
        L.At = At;
        L.Room = Room;
    }
    L.At[L.Num++] = C;
    return true;
}

void FreeChunks(ChunkList &L)
{
    for (size_t i = 0; i < L.Num; i++)
        VornFree(L.At[i]);
    VornFree(L.At);
    L = {nullptr, 0, 0};
}

/* Guards building records from a block against readers of the block. */
std::shared_mutex &BlockLock()
{
    static std::shared_mutex M;
    return M;
}

} // namespace

struct IPTriBlockStruct {
    int Doubles, Flip, Normals;
    size_t Count, NumPoints;
    /* A triangle chunk: ChunkTris x 3 point numbers, then (with normals)  */
    /* ChunkTris x 3 numbers of the normals. A point chunk: ChunkPoints x 3 */
    /* coordinates.                                                        */
    ChunkList Tris, Points;
    /* Point numbers by hash of their bytes, at most half full; NULL when  */
    /* no triangle is being added.                                         */
    uint32_t *Lookup;
    size_t LookupSize;
    VrnRType Min[3], Max[3]; /* Of the corners so far, in record order. */
};

namespace {

constexpr uint32_t NoPoint = UINT32_MAX;

size_t ValueSize(const IPTriBlockStruct *B)
{
    return B->Doubles ? sizeof(double) : sizeof(float);
}

size_t TriChunkBytes(const IPTriBlockStruct *B)
{
    return ChunkTris * 3 * (sizeof(uint32_t) + (B->Normals ? ValueSize(B) : 0));
}

unsigned char *PointBytes(const IPTriBlockStruct *B, size_t i)
{
    return B->Points.At[i >> PointShift] + (i & (ChunkPoints - 1)) * 3 * ValueSize(B);
}

template <class T> void CopyPoint(const T *p, VrnRType Pt[3])
{
    for (int c = 0; c < 3; c++)
        Pt[c] = p[c];
}

void GetPoint(const IPTriBlockStruct *B, size_t i, VrnRType Pt[3])
{
    const unsigned char *p = PointBytes(B, i);
    if (B->Doubles)
        CopyPoint(reinterpret_cast<const double *>(p), Pt);
    else
        CopyPoint(reinterpret_cast<const float *>(p), Pt);
}

uint64_t HashBytes(const unsigned char *p, size_t Bytes)
{
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (size_t i = 0; i < Bytes; i += 4) {
        uint32_t w;
        std::memcpy(&w, p + i, 4);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    }
    return h ^ (h >> 31);
}

void InsertLookup(IPTriBlockStruct *B, uint32_t i)
{
    const size_t Mask = B->LookupSize - 1;
    size_t Slot = HashBytes(PointBytes(B, i), 3 * ValueSize(B)) & Mask;
    while (B->Lookup[Slot] != NoPoint)
        Slot = (Slot + 1) & Mask;
    B->Lookup[Slot] = i;
}

/* A lookup of Size slots holding every point; false when out of memory. */
bool MakeLookup(IPTriBlockStruct *B, size_t Size)
{
    auto *Lookup = static_cast<uint32_t *>(VornMalloc(Size * sizeof(uint32_t)));
    if (Lookup == nullptr)
        return false;
    VornFree(B->Lookup);
    B->Lookup = Lookup;
    B->LookupSize = Size;
    VornPrefault(Lookup, Size * sizeof(uint32_t));
    std::fill(Lookup, Lookup + Size, NoPoint);
    for (size_t i = 0; i < B->NumPoints; i++)
        InsertLookup(B, static_cast<uint32_t>(i));
    return true;
}

/* The number of the point with P's bytes, added when new; NoPoint when  */
/* out of memory or out of numbers.                                       */
template <class T> uint32_t PointNumber(IPTriBlockStruct *B, const T P[3])
{
    if (B->Lookup == nullptr || 2 * (B->NumPoints + 1) > B->LookupSize) {
        size_t Size = 1024;
        while (Size < 4 * (B->NumPoints + 1))
            Size <<= 1;
        if (!MakeLookup(B, Size))
            return NoPoint;
    }
    const size_t Mask = B->LookupSize - 1;
    size_t Slot = HashBytes(reinterpret_cast<const unsigned char *>(P), 3 * sizeof(T)) & Mask;
    for (; B->Lookup[Slot] != NoPoint; Slot = (Slot + 1) & Mask)
        if (std::memcmp(PointBytes(B, B->Lookup[Slot]), P, 3 * sizeof(T)) == 0)
            return B->Lookup[Slot];
    if (B->NumPoints >= NoPoint)
        return NoPoint;
    if ((B->NumPoints & (ChunkPoints - 1)) == 0) {
        unsigned char *C = NewChunk(ChunkPoints * 3 * sizeof(T));
        if (C == nullptr || !PushChunk(B->Points, C)) {
            VornFree(C);
            return NoPoint;
        }
    }
    const uint32_t i = static_cast<uint32_t>(B->NumPoints++);
    std::memcpy(PointBytes(B, i), P, 3 * sizeof(T));
    B->Lookup[Slot] = i;
    return i;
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

/* Calls Fn(Nrml, Corners) with the point numbers of every triangle's       */
/* corners in file order, and its normal (zero without normals), in order. */
template <class F> void ForEachTriCorners(const IPTriBlockStruct *B, F Fn)
{
    const VrnRType Zero[3] = {0, 0, 0};
    VrnRType Nrml[3];
    for (size_t c = 0, t = 0; c < B->Tris.Num; c++) {
        const unsigned char *Chunk = B->Tris.At[c];
        const auto *Corners = reinterpret_cast<const uint32_t *>(Chunk);
        const unsigned char *Normals = Chunk + ChunkTris * 3 * sizeof(uint32_t);
        for (size_t k = 0; k < ChunkTris && t < B->Count; k++, t++) {
            if (!B->Normals)
                Fn(Zero, Corners + 3 * k);
            else {
                if (B->Doubles)
                    CopyPoint(reinterpret_cast<const double *>(Normals) + 3 * k, Nrml);
                else
                    CopyPoint(reinterpret_cast<const float *>(Normals) + 3 * k, Nrml);
                Fn(static_cast<const VrnRType *>(Nrml), Corners + 3 * k);
            }
        }
    }
}

/* Calls Fn(Nrml, Pts) with doubles for every triangle, in order: its */
/* normal and its corners in file order.                               */
template <class F> void ForEachTri(const IPTriBlockStruct *B, F Fn)
{
    ForEachTriCorners(B, [&](const VrnRType *Nrml, const uint32_t *Corners) {
        VrnRType Pts[9];
        for (int k = 0; k < 3; k++)
            GetPoint(B, Corners[k], Pts + 3 * k);
        Fn(Nrml, static_cast<const VrnRType *>(Pts));
    });
}

/* A triangle of the block's own number type; 0 for the other type. */
template <class T> int AddTri(IPTriBlockStruct *Block, const T Nrml[3], const T Pts[9])
{
    if (Block == nullptr || (Block->Doubles != 0) != std::is_same_v<T, double>)
        return 0;
    uint32_t Corners[3];
    for (int k = 0; k < 3; k++)
        if ((Corners[k] = PointNumber(Block, Pts + 3 * k)) == NoPoint)
            return 0;
    const size_t k = Block->Count % ChunkTris;
    if (k == 0) {
        unsigned char *C = NewChunk(TriChunkBytes(Block));
        if (C == nullptr || !PushChunk(Block->Tris, C)) {
            VornFree(C);
            return 0;
        }
    }
    unsigned char *Chunk = Block->Tris.At[Block->Count / ChunkTris];
    std::memcpy(Chunk + k * 3 * sizeof(uint32_t), Corners, sizeof(Corners));
    if (Block->Normals)
        std::memcpy(Chunk + ChunkTris * 3 * sizeof(uint32_t) + k * 3 * sizeof(T), Nrml, 3 * sizeof(T));
    Block->Count++;
    /* In record order, as a box of the records would meet them: of equal */
    /* values (+0 and -0) the first one stays.                             */
    for (int j = 0; j < 3; j++) {
        const T *p = Pts + 3 * (Block->Flip ? 2 - j : j);
        for (int c = 0; c < 3; c++) {
            const VrnRType v = p[c];
            Block->Min[c] = std::min(Block->Min[c], v);
            Block->Max[c] = std::max(Block->Max[c], v);
        }
    }
    return 1;
}

} // namespace

IPTriBlockStruct *IPTriBlockNew(int Doubles, int Flip, int Normals)
{
    auto *B = static_cast<IPTriBlockStruct *>(VornMalloc(sizeof(IPTriBlockStruct)));
    if (B == nullptr)
        return nullptr;
    *B = {Doubles != 0,
          Flip != 0,
          Normals != 0,
          0,
          0,
          {nullptr, 0, 0},
          {nullptr, 0, 0},
          nullptr,
          0,
          {VORN_INFNTY, VORN_INFNTY, VORN_INFNTY},
          {-VORN_INFNTY, -VORN_INFNTY, -VORN_INFNTY}};
    return B;
}

int IPTriBlockAddFloats(IPTriBlockStruct *Block, const float Nrml[3], const float Pts[9])
{
    return AddTri(Block, Nrml, Pts);
}

int IPTriBlockAddReals(IPTriBlockStruct *Block, const VrnRType Nrml[3], const VrnRType Pts[9])
{
    return AddTri(Block, Nrml, Pts);
}

void IPTriBlockEndInput(IPTriBlockStruct *Block)
{
    if (Block == nullptr)
        return;
    VornFree(Block->Lookup);
    Block->Lookup = nullptr;
    Block->LookupSize = 0;
}

size_t IPTriBlockCount(const IPTriBlockStruct *Block)
{
    return Block != nullptr ? Block->Count : 0;
}

size_t IPTriBlockNumPoints(const IPTriBlockStruct *Block)
{
    return Block != nullptr ? Block->NumPoints : 0;
}

void IPTriBlockPoint(const IPTriBlockStruct *Block, size_t i, VrnRType Pt[3])
{
    GetPoint(Block, i, Pt);
}

void IPTriBlockBBox(const IPTriBlockStruct *Block, VrnRType Min[3], VrnRType Max[3])
{
    for (int c = 0; c < 3; c++) {
        Min[c] = Block != nullptr ? Block->Min[c] : VORN_INFNTY;
        Max[c] = Block != nullptr ? Block->Max[c] : -VORN_INFNTY;
    }
}

namespace {

/* Copies the chunks of From holding Count items of ItemBytes in Parts    */
/* parts of PerChunk items each (a chunk of triangles holds the corners,  */
/* then the normals); false when out of memory.                          */
bool CopyChunks(ChunkList &To, const ChunkList &From, size_t Count, size_t PerChunk, const size_t *ItemBytes, int Parts)
{
    size_t ChunkBytes = 0;
    for (int p = 0; p < Parts; p++)
        ChunkBytes += PerChunk * ItemBytes[p];
    for (size_t i = 0; i < From.Num; i++) {
        unsigned char *C = NewChunk(ChunkBytes);
        if (C == nullptr || !PushChunk(To, C)) {
            VornFree(C);
            return false;
        }
        const size_t Used = std::min(PerChunk, Count - i * PerChunk);
        for (size_t p = 0, At = 0; p < size_t(Parts); At += PerChunk * ItemBytes[p++])
            std::memcpy(C + At, From.At[i] + At, Used * ItemBytes[p]);
    }
    return true;
}

} // namespace

IPTriBlockStruct *IPTriBlockCopy(const IPTriBlockStruct *Block)
{
    if (Block == nullptr)
        return nullptr;
    IPTriBlockStruct *New = IPTriBlockNew(Block->Doubles, Block->Flip, Block->Normals);
    if (New == nullptr)
        return nullptr;
    const size_t TriBytes[2] = {3 * sizeof(uint32_t), 3 * ValueSize(Block)}, PointSize = 3 * ValueSize(Block);
    if (!CopyChunks(New->Tris, Block->Tris, Block->Count, ChunkTris, TriBytes, Block->Normals ? 2 : 1) ||
        !CopyChunks(New->Points, Block->Points, Block->NumPoints, ChunkPoints, &PointSize, 1)) {
        IPTriBlockFree(New);
        return nullptr;
    }
    New->Count = Block->Count;
    New->NumPoints = Block->NumPoints;
    std::memcpy(New->Min, Block->Min, sizeof(New->Min));
    std::memcpy(New->Max, Block->Max, sizeof(New->Max));
    return New;
}

void IPTriBlockFree(IPTriBlockStruct *Block)
{
    if (Block == nullptr)
        return;
    FreeChunks(Block->Tris);
    FreeChunks(Block->Points);
    VornFree(Block->Lookup);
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
    uint32_t Corners[3 * Run];
    size_t n = 0;
    ForEachTriCorners(Block, [&](const VrnRType *, const uint32_t *Tri) {
        for (int k = 0; k < 3; k++)
            Corners[3 * n + k] = Tri[Block->Flip ? 2 - k : k];
        if (++n == Run) {
            Fn(Data, Corners, n);
            n = 0;
        }
    });
    if (n > 0)
        Fn(Data, Corners, n);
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
