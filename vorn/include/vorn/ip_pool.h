/*****************************************************************************
* Vertex, polygon and attribute records come from node pools: the kernel's   *
* constructors (IPAllocVertex2, IPAllocPolygon, the attribute setters, ...)  *
* take from them and its releasers (IPFreeVertex, IPFreePolygon,             *
* AttrFreeAttributes, ...) give back. Released nodes are kept for reuse, by  *
* any thread, rather than returned to the system; the pools' memory is       *
* released when the kernel unloads. Records of these kinds must therefore be *
* allocated and released only through the kernel's calls, never with        *
* VornMalloc/VornFree.                                                       *
*                                                                            *
* IPPoolStats reports the pools' sizes: for diagnostics and tests.           *
*****************************************************************************/
#ifndef IP_POOL_H
#define IP_POOL_H

#include <stddef.h>

#include "vorn/vrn_base.h"

typedef struct IPPoolStatsStruct {
    size_t VertexSlabs, VertexNodes; /* Slabs taken from the system, nodes they hold. */
    size_t PolygonSlabs, PolygonNodes;
    size_t AttributeSlabs, AttributeNodes;
} IPPoolStatsStruct;

VRN_EXPORT void IPPoolStats(IPPoolStatsStruct *Stats);

#endif /* IP_POOL_H */
