/*****************************************************************************
* Tessellation of scene nodes into rendering caches. The node's display     *
* properties become the kernel's IG display variables, the kernel draws the *
* object through gr::DrawPolyToCache, and every polygon, polyline or point  *
* list it hands back becomes element sources of the builder.               *
*                                                                            *
* Normals: the kernel's normals point outward (Su x Sv on surfaces; the     *
* plane normal on polygons, Newell's normal of the vertices for polygons    *
* without a valid plane). They are kept as they come; RvrsNrml flips        *
* them once, through the kernel's flip for the geometry it tessellates and  *
* here for poly objects handed over directly.                               *
*                                                                            *
* The object's own vertices are shared: equal vertices of neighbouring      *
* polygons become one, the elements index them, and the triangles are       *
* ordered for the vertex cache and grouped by facing (GrVertexShare.h).     *
*                                                                            *
* Lines the kernel derives from the polygons (boundaries, discontinuities,  *
* contours, isophotes, silhouettes and their mirror images in the enabled   *
* grid planes) become elements of their kinds; the view-dependent ones ask  *
* for a rebuild every frame. A directional light's display part gets a line *
* along the light's direction.                                               *
*                                                                            *
* Points, control points and vectors become one line element each: a      *
* point marker (a vector's at its tip, with a line from the origin). The    *
* lines of polylines and point lists take the object's own colour (kind 0) *
* under the solid or the wireframe switch.                                  *
*                                                                            *
* Objects are brought into their drawn form in place: power-basis curves    *
* and surfaces become Bezier, Gregory triangles Bezier quartics, and a      *
* trimmed surface without trimming curves becomes a surface object. Scalar  *
* curves and surfaces warn and draw; scalar trivariates draw nothing.       *
* Curves get the integer attribute 511 = 1 (object and curves); with       *
* SrfsOnly a trivariate carries attribute 139 = 1 while the kernel draws it.*
*                                                                            *
* Polygons with a non-finite coordinate, and polygons of a polygon object   *
* with fewer than three vertices, are skipped with one warning per object.  *
*****************************************************************************/
#ifndef GR_TESSELLATE_H
#define GR_TESSELLATE_H

#include <vector>

#include "GrCache.h"
#include "GrGrid.h"
#include "GrMeshCache.h"

namespace gr {

void BuildObjectCache(OglCacheBuilder &B, VrnDspDbObjectClass *Node, const OglGridParams &Grid);
void TessellateObject(VrnDspDbObjectClass *Node, IPObjectStruct *PObj, const OglGridParams &Grid, OglCacheBuilder &B,
                      bool Pass);
void DrawPolyToCache(IPObjectStruct *PObj);
void FreeformToCacheArrays(VrnDspDbObjectClass *Node, IPObjectStruct *P, const OglGridParams &Grid, OglCacheBuilder &B,
                           bool Pass);
void BuildCacheArrays(const IPObjectStruct *P, OglCacheArrays &A, VrnDspDbObjectClass *Node);

} /* namespace gr */

#endif /* GR_TESSELLATE_H */
