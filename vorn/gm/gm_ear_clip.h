/* Ear clipping of one polygon ring, shared by the triangulation and the
 * convex decomposition. Internal to the kernel. */
#ifndef VORN_GM_GM_EAR_CLIP_H
#define VORN_GM_GM_EAR_CLIP_H

#include <array>
#include <vector>

#include "vorn/ip_types.h"

namespace vrn_gm {

/* Triangles (indices into Ring, in the ring's orientation by its Newell   */
/* normal) covering the ring; n - 2 of them for a ring of n >= 3 points.   */
std::vector<std::array<int, 3>> EarClipRing(const std::vector<const VrnRType *> &Ring);

/* The Newell normal of a ring (not normalised). */
void RingNormal(const std::vector<const VrnRType *> &Ring, VrnRType N[3]);

/* A new polygon of the vertex chain V in front of Next with Src's tags,   */
/* attributes and plane (computed when Src has none).                       */
IPPolygonStruct *PolygonLike(const IPPolygonStruct *Src, IPVertexStruct *V, IPPolygonStruct *Next);

} // namespace vrn_gm

#endif
