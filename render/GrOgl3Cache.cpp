/* The OpenGL 3.2 rendering cache: every element's vertices and 32-bit     */
/* indices in buffer objects with the cache's usage hint, over the          */
/* builder's arrays where the cache keeps them, else copies reused in place */
/* while large enough and the hint is unchanged.                            */
#include <GL/glew.h>

#include "GrOgl3Renderer.h"

namespace gr {

namespace {

const int KIND_WIREFRAME = 2;

/* Over is given: a buffer over Data. Else keeps Buffer when it holds at    */
/* least Bytes with the same usage (its start replaced), or makes one of    */
/* exactly Bytes.                                                            */
void Store(std::unique_ptr<Ogl3Buffer> &Buffer, unsigned int Target, const void *Data, std::size_t Bytes, int Usage,
           bool Reuse, bool Over)
{
    if (Over)
        Buffer = Ogl3Buffer::Over(Target, Bytes, Data, static_cast<unsigned int>(Usage));
    else if (Buffer && Reuse && !Buffer->Pinned && Buffer->Size >= Bytes &&
             Buffer->Usage == static_cast<unsigned int>(Usage))
        Buffer->Replace(Data, Bytes);
    else
        Buffer = std::make_unique<Ogl3Buffer>(Target, Bytes, Data, static_cast<unsigned int>(Usage));
}

} /* namespace */

const Ogl3Buffer *Ogl3RenderingCacheElement::Vertices() const
{
    return UsesSharedVertices ? Owner->GetVertexBuffer() : VertexBuffer.get();
}

void Ogl3RenderingCacheElement::Update(const OglCacheBuilder &Builder, const OglCacheElementSource &Src, int UsageIn)
{
    bool SameUsage = Usage == UsageIn;
    const bool Over = Owner->OverBuilder;
    Usage = UsageIn;
    PrimitiveMode = Src.PrimitiveMode;
    DrawState = Src.DrawState;
    Clusters.clear();
    BothIndices.clear();
    int VertexCount;
    UsesSharedVertices = Src.UsesSharedVertices;
    if (UsesSharedVertices) {
        VertexBuffer.reset();
        const Ogl3Buffer *Shared = Owner->GetVertexBuffer();
        VertexCount = Shared != nullptr ? static_cast<int>(Shared->Size / sizeof(OglVertex)) : 0;
    } else {
        VertexCount = Src.VertexCount();
        if (VertexCount > 0)
            Store(VertexBuffer, GL_ARRAY_BUFFER, Src.Vertices.data(), Src.Vertices.size() * sizeof(OglVertex), Usage,
                  SameUsage, Over);
        else
            VertexBuffer.reset();
    }
    DistinctCount = 0;
    if (Src.IndexCount() > 0 && CheckedElementCount(Builder, Src) > 0) {
        size_t Repeats = 0;
        std::vector<bool> Repeated;
        if (PrimitiveMode == OGL_PRIM_LINES && DrawState.Kind == KIND_WIREFRAME && UsesSharedVertices)
            Repeated = RepeatedSegments(Src.Indices, Repeats);
        if (Repeats > 0) {
            /* The whole list, then its segments without the repeats. */
            std::vector<uint32_t> &Both = BothIndices;
            Both.reserve(2 * Src.Indices.size() - 2 * Repeats);
            Both.assign(Src.Indices.begin(), Src.Indices.end());
            for (size_t s = 0; s < Repeated.size(); s++)
                if (!Repeated[s])
                    Both.insert(Both.end(), {Src.Indices[2 * s], Src.Indices[2 * s + 1]});
            Store(IndexBuffer, GL_ELEMENT_ARRAY_BUFFER, Both.data(), Both.size() * sizeof(uint32_t), Usage, SameUsage,
                  Over);
            DistinctCount = static_cast<int>(Both.size() - Src.Indices.size());
            if (!Over)
                std::vector<uint32_t>().swap(BothIndices);
        } else
            Store(IndexBuffer, GL_ELEMENT_ARRAY_BUFFER, Src.Indices.data(), Src.Indices.size() * sizeof(uint32_t),
                  Usage, SameUsage, Over);
        Count = Src.IndexCount();
        if (DrawState.Culling && PrimitiveMode == OGL_PRIM_TRIANGLES)
            Clusters = BuildTriangleClusters(Src.Indices, SourceVertices(Builder, Src));
    } else {
        /* Indices past the vertices draw nothing. */
        IndexBuffer.reset();
        Count = Src.IndexCount() > 0 ? 0 : VertexCount;
    }
}

void Ogl3RenderingCache::UploadSharedVertices(int UsageIn)
{
    /* The arrays of a cache rebuilt every frame would be waited for each */
    /* time they go (DetachFromBuilder): such caches take copies.         */
    bool EveryFrame = false;
    for (const auto &S : Builder.ElementSources)
        EveryFrame = EveryFrame || S->DrawState.RebuildEveryFrame;
    OverBuilder = UsageIn == OGL_USAGE_DYNAMIC && !EveryFrame && GLEW_AMD_pinned_memory;
    if (Builder.SharedVertices.empty()) {
        SharedVertexBuffer.reset();
        return;
    }
    std::size_t Bytes = Builder.SharedVertices.size() * sizeof(OglVertex);
    if (OverBuilder)
        SharedVertexBuffer =
            Ogl3Buffer::Over(GL_ARRAY_BUFFER, Bytes, Builder.SharedVertices.data(), static_cast<unsigned int>(UsageIn));
    else if (SharedVertexBuffer && !SharedVertexBuffer->Pinned && SharedVertexBuffer->Size == Bytes &&
             SharedVertexBuffer->Usage == static_cast<unsigned int>(UsageIn))
        SharedVertexBuffer->Replace(Builder.SharedVertices.data(), Bytes);
    else
        SharedVertexBuffer = std::make_unique<Ogl3Buffer>(GL_ARRAY_BUFFER, Bytes, Builder.SharedVertices.data(),
                                                          static_cast<unsigned int>(UsageIn));
}

Ogl3RenderingCache::~Ogl3RenderingCache()
{
    DetachFromBuilder();
}

void Ogl3RenderingCache::DetachFromBuilder()
{
    if (!OverBuilder)
        return;
    SharedVertexBuffer.reset();
    for (auto &E : Elements) {
        auto &e = static_cast<Ogl3RenderingCacheElement &>(*E);
        e.VertexBuffer.reset();
        e.IndexBuffer.reset();
        e.BothIndices.clear();
        e.Count = 0;
    }
    OverBuilder = false;
    glFinish(); /* Draws still queued may read the arrays. */
}

void Ogl3RenderingCache::MakeStatic()
{
    const unsigned int Static = OGL_USAGE_STATIC;
    auto Restage = [Static](std::unique_ptr<Ogl3Buffer> &Buffer) {
        if (Buffer)
            Buffer = Buffer->CopyWithUsage(Static);
    };
    Restage(SharedVertexBuffer);
    for (auto &E : Elements) {
        auto &e = static_cast<Ogl3RenderingCacheElement &>(*E);
        Restage(e.VertexBuffer);
        Restage(e.IndexBuffer);
        std::vector<uint32_t>().swap(e.BothIndices);
        e.Usage = OGL_USAGE_STATIC;
    }
    if (OverBuilder)
        glFinish(); /* The copies read the arrays. */
    OverBuilder = false;
    Builder.Clear();
}

std::unique_ptr<IOglRenderingCacheElement> Ogl3RenderingCache::CreateElement()
{
    return std::make_unique<Ogl3RenderingCacheElement>(this);
}

void Ogl3RenderingCache::UpdateElement(IOglRenderingCacheElement &Element, const OglCacheElementSource &Source,
                                       int UsageIn)
{
    static_cast<Ogl3RenderingCacheElement &>(Element).Update(Builder, Source, UsageIn);
}

} /* namespace gr */
