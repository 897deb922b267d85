#include "GrCache.h"

#include <GL/glew.h>

namespace gr {

void OglCacheBuilder::Clear()
{
    ElementSources.clear();
    SharedVertices.clear();
    SharedVertices.shrink_to_fit();
    Primitive = OGL_PRIM_TRIANGLES;
    DrawState = OglDrawState();
    Shared = false;
    PolygonCount = 0;
}

OglCacheElementSource &OglCacheBuilder::Append(std::vector<OglVertex> Vertices, std::vector<uint32_t> Indices)
{
    auto Src = std::make_unique<OglCacheElementSource>();
    Src -> PrimitiveMode = Primitive;
    Src -> DrawState = DrawState;
    Src -> UsesSharedVertices = Shared;
    if (!Shared)
        Src -> Vertices = std::move(Vertices);
    Src -> Indices = std::move(Indices);
    ElementSources.push_back(std::move(Src));
    return *ElementSources.back();
}

int ElementCount(const OglCacheBuilder &Builder, const OglCacheElementSource &Source)
{
    if (!Source.Indices.empty())
        return Source.IndexCount();
    if (Source.UsesSharedVertices)
        return static_cast<int>(Builder.SharedVertices.size());
    return Source.VertexCount();
}

void OglRenderingCacheBase::Sync(int UsageIn)
{
    UploadSharedVertices(UsageIn);
    size_t n = Builder.ElementSources.size();
    while (Elements.size() < n)
        Elements.push_back(CreateElement());
    while (Elements.size() > n)
        Elements.pop_back();
    for (size_t i = 0; i < n; i++)
        UpdateElement(*Elements[i], *Builder.ElementSources[i], UsageIn);
}

bool OglRenderingCacheBase::NeedsRebuild() const
{
    for (const auto &E : Elements)
        if (E -> GetDrawState().RebuildEveryFrame)
            return true;
    return false;
}

Ogl1RenderingCacheElement::~Ogl1RenderingCacheElement()
{
    if (DisplayList != 0)
        glDeleteLists(DisplayList, 1);
}

void Ogl1RenderingCacheElement::Update(const OglCacheBuilder &Builder, const OglCacheElementSource &Src,
                                       int UsageIn)
{
    Source = nullptr;
    VertexBase = nullptr;
    if (DisplayList != 0) {
        glDeleteLists(DisplayList, 1);
        DisplayList = 0;
    }
    Usage = UsageIn;
    DrawState = Src.DrawState;
    PrimitiveMode = Src.PrimitiveMode;
    Count = ElementCount(Builder, Src);
    Source = &Src;
    VertexBase = Src.UsesSharedVertices ? &Builder.SharedVertices : &Src.Vertices;
    if (Usage == OGL_USAGE_STATIC) {
        DisplayList = glGenLists(1);
        glNewList(DisplayList, GL_COMPILE);
        DrawImmediate();
        glEndList();
        /* The builder's arrays are freed after the switch; the list keeps the data. */
        Source = nullptr;
        VertexBase = nullptr;
    }
}

void Ogl1RenderingCacheElement::DrawImmediate() const
{
    if (Source == nullptr || VertexBase == nullptr || Count <= 0)
        return;
    const std::vector<OglVertex> &V = *VertexBase;
    bool Indexed = !Source -> Indices.empty();
    glBegin(static_cast<GLenum>(PrimitiveMode));
    for (int i = 0; i < Count; i++) {
        size_t k = Indexed ? Source -> Indices[i] : static_cast<size_t>(i);
        if (k >= V.size())
            continue;
        const OglVertex &v = V[k];
        glNormal3fv(v.Normal);
        glTexCoord2fv(v.TexCoord);
        if (DrawState.PerVertexColor)
            glColor4fv(v.Color);
        glVertex3fv(v.Position);
    }
    glEnd();
}

void Ogl1RenderingCacheElement::Draw() const
{
    if (DisplayList != 0)
        glCallList(DisplayList);
    else
        DrawImmediate();
}

std::unique_ptr<IOglRenderingCacheElement> Ogl1RenderingCache::CreateElement()
{
    return std::make_unique<Ogl1RenderingCacheElement>();
}

void Ogl1RenderingCache::UpdateElement(IOglRenderingCacheElement &Element, const OglCacheElementSource &Source,
                                       int UsageIn)
{
    static_cast<Ogl1RenderingCacheElement &>(Element).Update(Builder, Source, UsageIn);
}

}   /* namespace gr */
