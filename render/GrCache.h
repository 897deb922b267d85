/*****************************************************************************
* Rendering caches: the 48-byte vertex, the per-element draw state, the     *
* element sources the tessellation produces (gr::OglCacheBuilder) and the   *
* fixed-function cache that draws them as vertex arrays from the CPU copy   *
* (dynamic) or from buffer objects (static). A cache is owned by its scene  *
* node; its GL objects belong to the one shared context, which must be      *
* current for Sync and for destruction of a cache that holds buffers.      *
*****************************************************************************/
#ifndef GR_CACHE_H
#define GR_CACHE_H

#include <cstdint>
#include <memory>
#include <vector>

#include "VrnDspDbObject.h"

namespace gr {

struct OglTriangleCluster;

struct OglVertex {
    float Position[3];
    float Normal[3];
    float TexCoord[2];
    float Color[4];
};
static_assert(sizeof(OglVertex) == 48, "the vertex layout is 48 bytes");

enum {
    OGL_PRIM_POINTS = 0,
    OGL_PRIM_LINES = 1,
    OGL_PRIM_TRIANGLES = 4,
    OGL_CULL_FRONT = 1028,
    OGL_CULL_BACK = 1029,
    OGL_USAGE_STATIC = 0x88E4, /* The OpenGL usage hints. */
    OGL_USAGE_DYNAMIC = 0x88E8
};

struct OglDrawState {
    int Kind = 0;
    float DepthOffset = 0.0f;
    float LineWidth = 1.0f;
    int CullFace = OGL_CULL_BACK;
    bool Lighting = false;
    bool PerVertexColor = false;
    bool Culling = false;
    bool RebuildEveryFrame = false;
    bool CastsShadow = false;
};

struct OglCacheElementSource {
    std::vector<OglVertex> Vertices;
    std::vector<uint32_t> Indices;
    int PrimitiveMode = OGL_PRIM_TRIANGLES;
    OglDrawState DrawState;
    bool UsesSharedVertices = false;
    int VertexCount() const { return static_cast<int>(Vertices.size()); }
    int IndexCount() const { return static_cast<int>(Indices.size()); }
};

struct OglCacheBuilder {
    std::vector<std::unique_ptr<OglCacheElementSource>> ElementSources;
    std::vector<OglVertex> SharedVertices;
    int Primitive = OGL_PRIM_TRIANGLES;
    OglDrawState DrawState;
    bool Shared = false;
    int PolygonCount = 0;

    void Clear();
    /* Appends a source with the current primitive and draw state; Vertices */
    /* are dropped while the shared flag is on.                              */
    OglCacheElementSource &Append(std::vector<OglVertex> Vertices, std::vector<uint32_t> Indices);
};

class IObjectRenderingCache : public VrnDspRenderCacheClass {
public:
    ~IObjectRenderingCache() override = default;
    virtual int GetApiVersion() const = 0;
};

class IOglRenderingCacheElement {
public:
    virtual ~IOglRenderingCacheElement() = default;
    virtual const OglDrawState &GetDrawState() const = 0;
};

class OglRenderingCacheBase : public IObjectRenderingCache {
public:
    std::vector<std::unique_ptr<IOglRenderingCacheElement>> Elements;
    OglCacheBuilder Builder;
    int UnchangedFrames = 0;
    int PolygonCount = 0; /* Of the last build; the node reports it. */
    int Usage = OGL_USAGE_DYNAMIC;
    /* Per element: it draws front faces and the next element the back faces */
    /* of the same triangles in the same state but culling (filled by Sync). */
    std::vector<bool> FacePairs;

    virtual void UploadSharedVertices(int Usage) = 0;
    /* True while the elements draw from the builder's arrays, which must  */
    /* then stay; else they go once the elements are synced.              */
    virtual bool DrawsFromBuilder() const = 0;
    /* The elements stop drawing from the builder's arrays (they draw      */
    /* nothing until synced again), so that the arrays may change or go.  */
    virtual void DetachFromBuilder() = 0;
    /* Every element's data takes the static usage hint (Usage is set);   */
    /* the builder's arrays go.                                            */
    virtual void MakeStatic() = 0;
    virtual std::unique_ptr<IOglRenderingCacheElement> CreateElement() = 0;
    virtual void UpdateElement(IOglRenderingCacheElement &Element, const OglCacheElementSource &Source, int Usage) = 0;
    void Sync(int Usage);
    bool NeedsRebuild() const;
};

/* A fixed-function element. Dynamic: drawn as vertex arrays straight from  */
/* the geometry record's CPU arrays. Static: its vertices (or the cache's    */
/* shared vertex buffer) and indices live in buffer objects with the static */
/* usage hint, so the CPU copy can go; one glDrawElements per element       */
/* either way (immediate mode and display lists cost several times that on  */
/* software rasterisers and gain nothing on hardware). Large culled         */
/* triangle lists keep clusters, and a draw skips the clusters that face    */
/* wholly away (GrClusterCull.h).                                           */
class Ogl1RenderingCacheElement : public IOglRenderingCacheElement {
public:
    const OglCacheElementSource *Source = nullptr; /* Kept for dynamic usage. */
    const std::vector<OglVertex> *VertexBase = nullptr;
    unsigned int VertexBuffer = 0; /* Own static vertices; 0 = none. */
    unsigned int IndexBuffer = 0; /* Static indices; 0 = none. */
    unsigned int SharedBuffer = 0; /* The cache's shared vertex buffer (not owned). */
    OglDrawState DrawState;
    int Usage = OGL_USAGE_DYNAMIC;
    int Count = 0;
    int PrimitiveMode = OGL_PRIM_TRIANGLES;
    /* Of a large culled triangle list: the parts that may be skipped. */
    std::vector<OglTriangleCluster> Clusters;
    /* The vertices' colours in linear light (four floats each), fed from   */
    /* here; only per-vertex coloured elements have them.                   */
    std::vector<float> LinearColours;

    Ogl1RenderingCacheElement();
    Ogl1RenderingCacheElement(const Ogl1RenderingCacheElement &) = delete;
    Ogl1RenderingCacheElement &operator=(const Ogl1RenderingCacheElement &) = delete;
    ~Ogl1RenderingCacheElement() override;
    const OglDrawState &GetDrawState() const override { return DrawState; }
    /* True when the element has GPU copies of its data (static usage). */
    bool IsResident() const { return IndexBuffer != 0 || VertexBuffer != 0 || SharedBuffer != 0; }
    /* VertexColors: feed the vertices' colours (else the current colour holds). */
    void Draw(bool VertexColors) const;
    /* An element whose index points past its vertices is emptied (count 0). */
    void Update(const OglCacheBuilder &Builder, const OglCacheElementSource &Source, int Usage,
                unsigned int SharedVertexBuffer);

private:
    void ReleaseBuffers();
    /* Indices: the index array, or the offset 0 into the bound index buffer. */
    void DrawIndexed(const uint32_t *Indices) const;
};

class Ogl1RenderingCache : public OglRenderingCacheBase {
public:
    unsigned int SharedVertexBuffer = 0; /* Static copy of the shared vertices. */

    Ogl1RenderingCache() = default;
    Ogl1RenderingCache(const Ogl1RenderingCache &) = delete;
    Ogl1RenderingCache &operator=(const Ogl1RenderingCache &) = delete;
    ~Ogl1RenderingCache() override;
    int GetApiVersion() const override { return 1; }
    void UploadSharedVertices(int Usage) override;
    bool DrawsFromBuilder() const override { return Usage != OGL_USAGE_STATIC; }
    void DetachFromBuilder() override;
    void MakeStatic() override;
    std::unique_ptr<IOglRenderingCacheElement> CreateElement() override;
    void UpdateElement(IOglRenderingCacheElement &Element, const OglCacheElementSource &Source, int Usage) override;
};

/* True when Back draws the back faces of the triangles whose front faces  */
/* Front draws, in the same state but the kind and the face culled.        */
bool IsFacePair(const OglCacheElementSource &Front, const OglCacheElementSource &Back);
/* The segments of a line index list (pairs) once each, the first of each  */
/* in list order. Only repeats in the same direction go: drawn the other   */
/* way round, a segment covers the pixel of its other end and interpolates */
/* from there, so the picture would change where nothing else covers it.  */
std::vector<uint32_t> DistinctSegments(const std::vector<uint32_t> &Indices);
/* The segments DistinctSegments leaves out, marked in list order; Count: */
/* how many.                                                              */
std::vector<bool> RepeatedSegments(const std::vector<uint32_t> &Indices, size_t &Count);
/* Elements' count rule: indices, else shared vertices, else own vertices. */
int ElementCount(const OglCacheBuilder &Builder, const OglCacheElementSource &Source);
/* The vertices a source draws: the shared ones or its own. */
const std::vector<OglVertex> &SourceVertices(const OglCacheBuilder &Builder, const OglCacheElementSource &Source);
/* ElementCount, or 0 when an index points past those vertices. */
int CheckedElementCount(const OglCacheBuilder &Builder, const OglCacheElementSource &Source);

} /* namespace gr */

#endif /* GR_CACHE_H */
