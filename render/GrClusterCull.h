/*****************************************************************************
* Cluster back-face culling: a large culled triangle element is cut into    *
* clusters of triangles that face about the same way, each bounded by a    *
* sphere and a cone of face normals. Before a draw, the clusters whose      *
* every triangle would be culled by OpenGL under the current matrices,     *
* front face and cull face are left out, so their vertices are neither     *
* shaded nor set up. The test is conservative: a cluster is dropped only    *
* when the orientation of every point and normal within its bounds has the *
* culled sign with a margin, and every point lies in front of the eye; the *
* picture stays exactly what drawing all triangles gives.                  *
*                                                                            *
* Orientation of a triangle with plane normal n through p in window space: *
* the sign of n . (D + A3 p), D and A3 being the 3x3 minors of the clip    *
* matrix's x, y and w rows (Cauchy-Binet), valid while all w are positive. *
*****************************************************************************/
#ifndef GR_CLUSTER_CULL_H
#define GR_CLUSTER_CULL_H

#include <cstdint>
#include <vector>

#include "GrCache.h"
#include "GrMatrix.h"

namespace gr {

struct OglTriangleCluster {
    uint32_t FirstIndex = 0, IndexCount = 0;
    float Centre[3] = {0, 0, 0};
    float Radius = 0.0f;
    float Axis[3] = {0, 0, 1};
    float ConeAngle = 4.0f; /* Half-angle in radians; above pi / 2: never culled. */
};

/* Triangles with more than this many triangles get clusters. */
enum { OGL_CLUSTER_MIN_TRIANGLES = 2048, OGL_CLUSTER_MAX_TRIANGLES = 1024 };

/* The direction bucket of a triangle's normal (any length; zero gives 0). */
int NormalBucket(const float n[3]);

/* Stable reordering of whole triangles by the bucket of their normal, so   */
/* that triangles facing alike are consecutive.                              */
void GroupTrianglesByNormal(std::vector<uint32_t> &Indices, const std::vector<OglVertex> &Vertices);

/* Clusters of consecutive triangles of one bucket, at most                  */
/* OGL_CLUSTER_MAX_TRIANGLES each; empty for small or invalid lists.         */
std::vector<OglTriangleCluster> BuildTriangleClusters(const std::vector<uint32_t> &Indices,
                                                      const std::vector<OglVertex> &Vertices);

/* Clip = projection x model-view (gr::Matrix4f convention). CullBack: the  */
/* back faces are culled (else the front ones); FrontCcw: counter-clockwise */
/* is front. True when every triangle of the cluster would be culled.       */
bool ClusterIsCulled(const OglTriangleCluster &C, const Matrix4f &Clip, bool CullBack, bool FrontCcw);

/* Draws Count 32-bit indices (Indices: the array, or the offset into the  */
/* bound index buffer) in Mode; with clusters and face culling on, the     */
/* clusters that the current cull face and front face would wholly cull    */
/* under Clip are left out, consecutive kept ones going out as one draw.   */
void DrawIndexedCulled(int Mode, int Count, const void *Indices, const std::vector<OglTriangleCluster> &Clusters,
                       const Matrix4f &Clip);

} /* namespace gr */

#endif /* GR_CLUSTER_CULL_H */
