/*****************************************************************************
* The polygons of poly objects as cache vertices, in two forms.             *
*                                                                            *
* Arrays (OglCacheArrays): every polygon's own vertices and its record, for  *
* strips, polylines and point lists, which are reshaped before they are     *
* drawn, and for the elements drawn in their own vertices.                  *
*                                                                            *
* A mesh (OglMeshLists): the polygons of a polygon object, each merged into  *
* the builder's shared vertices as soon as it is made and written into the  *
* index lists its elements draw, in one pass over the object's polygon     *
* list (or its triangle block, unbuilt). No array of every polygon's own    *
* vertices is made: a mesh of a million triangles costs its shared         *
* vertices and its index lists. The shared vertices and indices are those   *
* the arrays give once merged (AppendSharedVertices), but for one thing:   *
* the vertices carry their normals only where something drawn reads them   *
* (lit faces, the normal lines), so the corners of flat facets drawn as a  *
* wireframe merge into one vertex per point, as the picture needs no more.  *
*****************************************************************************/
#ifndef GR_MESH_CACHE_H
#define GR_MESH_CACHE_H

#include <cmath>
#include <cstdint>
#include <vector>

#include "GrCache.h"
#include "vorn/ip_obj.h"

namespace gr {

struct OglCachePolygon {
    float Color[4];
    float Normal[3];
    int First;
    int Count;
    int Reversed;
};

struct OglCacheArrays {
    std::vector<OglVertex> Vertices;
    std::vector<unsigned char> VertexFlags; /* Bit 0: the edge to the next vertex is internal. */
    std::vector<OglCachePolygon> Polygons;
    int Skipped = 0; /* Invalid polygons left out. */
    int VertexCount() const { return static_cast<int>(Vertices.size()); }
    int PolygonCount() const { return static_cast<int>(Polygons.size()); }
};

inline bool IsFinite3(const VrnPtType p)
{
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

/* The vertices of a polygon: to its end or back to its first vertex.      */
template <class F> void ForEachVertex(const IPPolygonStruct *Pl, F Func)
{
    for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
        Func(V);
        if (V->Pnext == Pl->PVertex)
            break;
    }
}

inline void Negate3(float v[3])
{
    for (int i = 0; i < 3; i++)
        v[i] = -v[i];
}

/* How a polygon's vertices are finished once they are made: texture       */
/* coordinates scaled (the node's "ptexture" scales), the polygon normal    */
/* taken from its first three vertices where they span a plane (oriented    */
/* as the kernel's), the vertex normals set to it when flat shaded, and all */
/* normals turned over when the object's normals are reversed here.         */
struct OglPolygonFinish {
    float TexScale[2] = {1.0f, 1.0f};
    bool ScaleTex = false;
    bool Flat = false;
    bool Negate = false;
};

/* The node's texture scales ("ptexture ..., S su sv"), when it has any. */
void SetTexScale(OglPolygonFinish &F, const VrnDspDbObjectClass *Node);
void ScaleTexCoords(OglVertex *V, size_t n, const OglPolygonFinish &F);
void FinishPolygonNormals(OglCachePolygon &Rec, OglVertex *V, const OglPolygonFinish &F);

/* Counts the polygons and vertices of the object; false (and an error     */
/* logged) when they exceed the int range the elements count in.           */
bool CountPolygons(const IPObjectStruct *P, int64_t &NumPolys, int64_t &NumVerts);
/* False (A empty, error logged) when the counts exceed the int range. */
bool PolygonsToCacheArrays(const IPObjectStruct *P, OglCacheArrays &A);
/* The warning for polygons left out, once per object. */
void LogSkippedPolygons(int Skipped, VrnDspDbObjectClass *Node);

/* Index arrays over the arrays' polygons. */
std::vector<uint32_t> FanTriangleIndices(const OglCacheArrays &A);
std::vector<uint32_t> SegmentIndices(const OglCacheArrays &A, bool Closed, bool AllEdges);

/* The line from a point along -s d, in the look (colour, normal) of Base. */
void AddNormalSegment(std::vector<OglVertex> &Out, const OglVertex &Base, const float p[3], const float d[3], float s);
/* The polygon normal's line from the centre of its Count vertices (V(i) */
/* gives vertex i), in the look of the first.                             */
template <class V>
void AddPolygonNormalSegment(std::vector<OglVertex> &Out, V Vtx, int Count, const float Normal[3], float s)
{
    float c[3] = {0, 0, 0};
    for (int i = 0; i < Count; i++)
        for (int j = 0; j < 3; j++)
            c[j] += Vtx(i).Position[j] / Count;
    AddNormalSegment(Out, Vtx(0), c, Normal, s);
}

/* What the elements of a polygon object read, known before they are made. */
struct OglMeshWants {
    bool Faces = false; /* Fan triangles of every polygon. */
    bool Edges = false; /* Every polygon's closed boundary as segments, */
    bool AllEdges = false; /* internal edges too. */
    bool VertexNormalLines = false, PolygonNormalLines = false;
    bool VertexNormals = false; /* The shared vertices keep their normals. */
    float NormalLength = 0.0f;
};

/* A polygon object's elements over the builder's shared vertices. */
struct OglMeshLists {
    std::vector<uint32_t> Faces, Edges;
    std::vector<OglVertex> VertexNormalLines, PolygonNormalLines; /* In their own vertices. */
    int PolygonCount = 0; /* Of the polygons drawn (invalid ones are skipped). */
};

/* The mesh of a polygon object, its vertices appended to B's shared ones  */
/* (earlier ones of the node stay and are not matched against). False when */
/* nothing is to be drawn (too many polygons, logged, or none valid).     */
bool BuildMeshLists(const IPObjectStruct *P, VrnDspDbObjectClass *Node, const OglPolygonFinish &F,
                    const OglMeshWants &W, OglCacheBuilder &B, OglMeshLists &L);

} /* namespace gr */

#endif /* GR_MESH_CACHE_H */
