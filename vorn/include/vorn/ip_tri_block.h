/*****************************************************************************
* Compact triangle blocks: a mesh read from a file held as bare triangles,   *
* standing in for a poly object's polygon list (IPPolygonListRef).           *
*                                                                            *
* A block holds its points once each (equal coordinates, bit for bit, are   *
* one point, numbered as first met) and each triangle as the numbers of its *
* three corners in file order with the normal the file gave (zero: none),   *
* or without normals for files that give none. Numbers are floats (binary  *
* files, whose numbers are floats) or doubles (text files), in chunks, so   *
* that growing a block never copies what it holds. The records a block      *
* stands for are exactly those the mesh readers build for a facet          *
* (IPMeshFacetPolygon).                                                      *
*****************************************************************************/
#ifndef IP_TRI_BLOCK_H
#define IP_TRI_BLOCK_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "vorn/ip_types.h"

/* An empty block of floats or of doubles. Flip reverses every facet (the  */
/* readers' normal-flip option); without Normals every triangle's normal    */
/* is zero. NULL when out of memory (reported).                             */
VRN_EXPORT IPTriBlockStruct *IPTriBlockNew(int Doubles, int Flip, int Normals);
/* Appends a triangle to a block of floats or of doubles (Nrml is not read */
/* by a block without normals); 0 when out of memory (reported), when the  */
/* block's points would pass 2^32 - 1, or given the other number type.     */
VRN_EXPORT int IPTriBlockAddFloats(IPTriBlockStruct *Block, const float Nrml[3], const float Pts[9]);
VRN_EXPORT int IPTriBlockAddReals(IPTriBlockStruct *Block, const VrnRType Nrml[3], const VrnRType Pts[9]);
/* Frees what finding equal points takes while triangles are added; a later */
/* addition makes it again.                                                  */
VRN_EXPORT void IPTriBlockEndInput(IPTriBlockStruct *Block);
VRN_EXPORT size_t IPTriBlockCount(const IPTriBlockStruct *Block);
VRN_EXPORT size_t IPTriBlockNumPoints(const IPTriBlockStruct *Block);
/* Point i (below IPTriBlockNumPoints) as its vertex records have it. */
VRN_EXPORT void IPTriBlockPoint(const IPTriBlockStruct *Block, size_t i, VrnRType Pt[3]);
/* The box of the block's corners, kept as triangles are added: per        */
/* coordinate the std::min and std::max of +-VORN_INFNTY and the records'   */
/* vertices in order (so NaN never counts and of +0 and -0 the first one    */
/* stays); +-VORN_INFNTY for an empty block.                                */
VRN_EXPORT void IPTriBlockBBox(const IPTriBlockStruct *Block, VrnRType Min[3], VrnRType Max[3]);
VRN_EXPORT IPTriBlockStruct *IPTriBlockCopy(const IPTriBlockStruct *Block);
VRN_EXPORT void IPTriBlockFree(IPTriBlockStruct *Block);

/* The polygon records of a facet of n corners (3 coordinates each) as the  */
/* mesh readers build them: vertices in file order (reversed when Flip), the */
/* plane from the file's normal when it has a length, else from the corners */
/* (untagged when they are degenerate).                                      */
VRN_EXPORT IPPolygonStruct *IPMeshFacetPolygon(const VrnRType *Pts, size_t n, const VrnRType Nrml[3], int Flip);
/* The polygon list the block stands for, in order. */
VRN_EXPORT IPPolygonStruct *IPTriBlockToPolygons(const IPTriBlockStruct *Block);

/* Calls Fn for every triangle with its polygon record, equal to the one   */
/* IPTriBlockToPolygons builds but for a NULL Pnext; it lives on the stack */
/* for the call only. Fn must not read the polygon list of the block's     */
/* object (see IPTriBlockUse).                                              */
typedef void (*IPTriBlockVisitFuncType)(void *Data, const IPPolygonStruct *Pl);
VRN_EXPORT void IPTriBlockVisit(const IPTriBlockStruct *Block, IPTriBlockVisitFuncType Fn, void *Data);

/* Calls Fn for runs of NumTris triangles, in order, with the point        */
/* numbers of each one's corners in the order of its vertex records (3     */
/* each, reversed when the block flips its facets), without making records */
/* or planes.                                                              */
typedef void (*IPTriBlockCornersFuncType)(void *Data, const uint32_t *Corners, size_t NumTris);
VRN_EXPORT void IPTriBlockVisitCorners(const IPTriBlockStruct *Block, IPTriBlockCornersFuncType Fn, void *Data);

template <class F> void IPTriBlockForEachCorners(const IPTriBlockStruct *Block, F &&Fn)
{
    using FnType = std::remove_reference_t<F>;
    IPTriBlockVisitCorners(
        Block, [](void *Data, const uint32_t *Corners, size_t n) { (*static_cast<FnType *>(Data))(Corners, n); },
        const_cast<void *>(static_cast<const void *>(&Fn)));
}

template <class F> void IPTriBlockForEach(const IPTriBlockStruct *Block, F &&Fn)
{
    using FnType = std::remove_reference_t<F>;
    IPTriBlockVisit(
        Block, [](void *Data, const IPPolygonStruct *Pl) { (*static_cast<FnType *>(Data))(Pl); },
        const_cast<void *>(static_cast<const void *>(&Fn)));
}

/* The block of a polygon list, kept from being built into records (and   */
/* freed) by another thread while this lives; NULL when the list is records. */
class VRN_EXPORT IPTriBlockUse {
public:
    explicit IPTriBlockUse(const IPPolygonListRef &List);
    ~IPTriBlockUse();
    IPTriBlockUse(const IPTriBlockUse &) = delete;
    IPTriBlockUse &operator=(const IPTriBlockUse &) = delete;
    const IPTriBlockStruct *Block() const { return B; }

private:
    const IPTriBlockStruct *B;
};

/* Calls Fn for every polygon of the list in order: its records, or those */
/* of its triangle block without building them (IPTriBlockForEach), so Fn */
/* must not follow Pnext.                                                  */
template <class F> void IPForEachPolygon(const IPPolygonListRef &List, F &&Fn)
{
    IPTriBlockUse Use(List);
    if (Use.Block() != nullptr)
        IPTriBlockForEach(Use.Block(), Fn);
    else
        for (const IPPolygonStruct *Pl = List; Pl != nullptr; Pl = Pl->Pnext)
            Fn(Pl);
}

#endif /* IP_TRI_BLOCK_H */
