/*
 * Turns the geometry collected in a builder into drawable elements and draws them with OpenGL's
 * client-state arrays. Append adds sources to the builder; Sync then brings the elements in line
 * with them, one element per source in the same order. With static usage the data is copied into
 * GL buffers and the builder can be emptied; with other usages the elements point into the
 * builder, which must stay unchanged until the next Sync or DetachFromBuilder. Helpers find
 * repeated line segments and front/back pairs of sources. Uploading, drawing and freeing buffers
 * need a current GL context.
 */
#include "GrCache.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "GrClusterCull.h"
#include "GrColour.h"
#include "GrPrefault.h"

namespace gr {

// Elements of non-static usage still point to the sources freed here, so they must be detached or
// synced before they are drawn again. clear() alone keeps a vector's memory; shrink_to_fit asks
// for its release.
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

// Primitive, DrawState and Shared are taken as they stand at the call, so set them first. With
// Shared on, the Vertices argument is ignored and the indices refer to SharedVertices. The
// returned reference survives further appends, because each source has its own allocation, but not
// Clear.
OglCacheElementSource &OglCacheBuilder::Append(std::vector<OglVertex> Vertices, std::vector<uint32_t> Indices)
{
    auto Src = std::make_unique<OglCacheElementSource>();
    Src->PrimitiveMode = Primitive;
    Src->DrawState = DrawState;
    Src->UsesSharedVertices = Shared;
    if (!Shared)
        Src->Vertices = std::move(Vertices);
    Src->Indices = std::move(Indices);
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

const std::vector<OglVertex> &SourceVertices(const OglCacheBuilder &Builder, const OglCacheElementSource &Source)
{
    return Source.UsesSharedVertices ? Builder.SharedVertices : Source.Vertices;
}

// One index out of range rejects the whole element: with 3 vertices, indices 0, 1, 3 give 0, and
// an element with count 0 draws nothing.
int CheckedElementCount(const OglCacheBuilder &Builder, const OglCacheElementSource &Source)
{
    size_t n = SourceVertices(Builder, Source).size();
    for (uint32_t k : Source.Indices)
        if (k >= n)
            return 0; /* Would read past the vertex array. */
    return ElementCount(Builder, Source);
}

void OglRenderingCacheBase::Sync(int UsageIn)
{
    // Must come before the elements are updated, since they are handed the name of the new shared
    // buffer and the old one is deleted here.
    UploadSharedVertices(UsageIn);
    size_t n = Builder.ElementSources.size();
    while (Elements.size() < n)
        Elements.push_back(CreateElement());
    while (Elements.size() > n)
        Elements.pop_back();
    for (size_t i = 0; i < n; i++)
        UpdateElement(*Elements[i], *Builder.ElementSources[i], UsageIn);
    // Entry i tells whether sources i and i + 1 form a pair, so the last entry stays false.
    // Writing i + 1 < n also keeps an empty list from wrapping below zero.
    FacePairs.assign(n, false);
    for (size_t i = 0; i + 1 < n; i++)
        FacePairs[i] = IsFacePair(*Builder.ElementSources[i], *Builder.ElementSources[i + 1]);
}

// Marks each segment that occurred earlier in the list and leaves the first occurrence unmarked.
// Direction counts: 0,1 and 1,0 differ. For 0,1, 0,2, 0,1 bucket 0 holds the other ends 1, 2, 1;
// the third repeats the first, so only Marks[2] is set and Count is 1.
std::vector<bool> RepeatedSegments(const std::vector<uint32_t> &Idx, size_t &Count)
{
    const size_t n = Idx.size() / 2;
    uint32_t Top = 0;
    for (uint32_t k : Idx)
        Top = std::max(Top, k);
    /* The other ends bucketed by the first end, in list order within a    */
    /* bucket; Start[a] walks bucket a and ends at the start of a + 1.     */
    std::vector<uint32_t> Start, Other;
    // Counts are stored one place up, at a + 1, so that the running sum turns Start[a] into the
    // start of bucket a. The highest index thus needs Top + 2 places.
    AssignPrefaulted(Start, static_cast<size_t>(Top) + 2, 0u);
    ReservePrefaulted(Other, n);
    Other.resize(n);
    for (size_t s = 0; s < n; s++)
        Start[Idx[2 * s] + 1]++;
    for (size_t v = 1; v < Start.size(); v++)
        Start[v] += Start[v - 1];
    // Filling moves Start[a] on to the end of bucket a, which the loop over the buckets below
    // reads as Hi.
    for (size_t s = 0; s < n; s++)
        Other[Start[Idx[2 * s]]++] = Idx[2 * s + 1];
    /* A repeat, by its place in the buckets: a later equal other end in   */
    /* the same bucket. Large buckets (a fan's centre) are sorted.          */
    std::vector<bool> Sorted(n, false);
    std::vector<std::pair<uint32_t, uint32_t>> Big;
    for (size_t v = 0, Lo = 0; v <= Top; Lo = Start[v++]) {
        const size_t Hi = Start[v];
        // Up to 16 entries take at most 120 comparisons and need no copy; beyond that the pairwise
        // cost grows with the square of the size.
        if (Hi - Lo <= 16) {
            for (size_t i = Lo; i < Hi; i++)
                for (size_t j = Lo; j < i; j++)
                    if (Other[j] == Other[i]) {
                        Sorted[i] = true;
                        break;
                    }
            continue;
        }
        Big.clear();
        for (size_t i = Lo; i < Hi; i++)
            Big.emplace_back(Other[i], static_cast<uint32_t>(i));
        // Equal other ends are ordered by their place, so the earliest comes first in its run and
        // is the one left unmarked.
        std::sort(Big.begin(), Big.end());
        for (size_t k = 1; k < Big.size(); k++)
            if (Big[k].first == Big[k - 1].first)
                Sorted[Big[k].second] = true;
    }
    /* Back to list order: the buckets walked again from their starts. */
    for (size_t v = Start.size() - 1; v > 0; v--)
        Start[v] = Start[v - 1];
    // The shift up by one has turned the ends back into starts; bucket 0 has no predecessor to
    // take its start from.
    Start[0] = 0;
    std::vector<bool> Marks(n, false);
    Count = 0;
    // Visits the segments in the order in which they were placed, so each finds its own entry in
    // Sorted.
    for (size_t s = 0; s < n; s++)
        if (Sorted[Start[Idx[2 * s]]++]) {
            Marks[s] = true;
            Count++;
        }
    return Marks;
}

// Keeps the first of each repeated segment and the list's order: 0,1, 0,2, 0,1 becomes 0,1, 0,2.
std::vector<uint32_t> DistinctSegments(const std::vector<uint32_t> &Idx)
{
    size_t Count = 0;
    std::vector<bool> Repeat = RepeatedSegments(Idx, Count);
    std::vector<uint32_t> Out;
    Out.reserve(Idx.size() - 2 * Count);
    for (size_t s = 0; s < Repeat.size(); s++)
        if (!Repeat[s]) {
            Out.push_back(Idx[2 * s]);
            Out.push_back(Idx[2 * s + 1]);
        }
    return Out;
}

// True when the two sources are the same shared triangles with matching state, the first culling
// back faces and the second front faces. The order of the arguments matters. The index lists are
// compared last, as that is the only test whose cost grows with the geometry.
bool IsFacePair(const OglCacheElementSource &Front, const OglCacheElementSource &Back)
{
    const OglDrawState &F = Front.DrawState, &B = Back.DrawState;
    return F.Kind == 0 && B.Kind == 1 && F.Culling && B.Culling && F.CullFace == OGL_CULL_BACK &&
           B.CullFace == OGL_CULL_FRONT && Front.PrimitiveMode == OGL_PRIM_TRIANGLES &&
           Back.PrimitiveMode == OGL_PRIM_TRIANGLES && F.DepthOffset == B.DepthOffset && F.Lighting == B.Lighting &&
           F.PerVertexColor == B.PerVertexColor && F.RebuildEveryFrame == B.RebuildEveryFrame &&
           F.CastsShadow == B.CastsShadow && Front.UsesSharedVertices && Back.UsesSharedVertices &&
           !Front.Indices.empty() && Front.Indices == Back.Indices;
}

// Asks the elements and not the builder, so it still works after MakeStatic has emptied the
// builder.
bool OglRenderingCacheBase::NeedsRebuild() const
{
    for (const auto &E : Elements)
        if (E->GetDrawState().RebuildEveryFrame)
            return true;
    return false;
}

namespace {

// Leaves Target unbound, because with a buffer bound Draw's client-memory addresses would be read
// as offsets into it.
unsigned int MakeStaticBuffer(GLenum Target, const void *Data, size_t Bytes)
{
    GLuint Name = 0;
    glGenBuffers(1, &Name);
    glBindBuffer(Target, Name);
    glBufferData(Target, static_cast<GLsizeiptr>(Bytes), Data, GL_STATIC_DRAW);
    glBindBuffer(Target, 0);
    return Name;
}

void DeleteBuffer(unsigned int &Name)
{
    if (Name != 0) {
        GLuint n = Name;
        glDeleteBuffers(1, &n);
        Name = 0;
    }
}

} /* namespace */

Ogl1RenderingCacheElement::Ogl1RenderingCacheElement() = default;

Ogl1RenderingCacheElement::~Ogl1RenderingCacheElement()
{
    ReleaseBuffers();
}

void Ogl1RenderingCacheElement::ReleaseBuffers()
{
    DeleteBuffer(VertexBuffer);
    DeleteBuffer(IndexBuffer);
    // The shared buffer belongs to the cache and serves several elements, so its name is only
    // forgotten here.
    SharedBuffer = 0;
}

void Ogl1RenderingCacheElement::Update(const OglCacheBuilder &Builder, const OglCacheElementSource &Src, int UsageIn,
                                       unsigned int SharedVertexBuffer)
{
    // Old pointers and buffers go first, so the early return for an empty element leaves nothing
    // stale behind.
    Source = nullptr;
    VertexBase = nullptr;
    ReleaseBuffers();
    Usage = UsageIn;
    DrawState = Src.DrawState;
    PrimitiveMode = Src.PrimitiveMode;
    Count = CheckedElementCount(Builder, Src);
    Clusters.clear();
    LinearColours.clear();
    const std::vector<OglVertex> &V = SourceVertices(Builder, Src);
    if (Count <= 0)
        return;
    // Four floats per vertex, so vertex 2 fills places 8 to 11. The converted copy belongs to the
    // element and outlives the builder's arrays.
    if (DrawState.PerVertexColor) {
        LinearColours.resize(V.size() * 4);
        for (size_t i = 0; i < V.size(); i++) {
            std::copy(V[i].Color, V[i].Color + 4, &LinearColours[4 * i]);
            LinearColour(&LinearColours[4 * i]);
        }
    }
    if (DrawState.Culling && PrimitiveMode == OGL_PRIM_TRIANGLES)
        Clusters = BuildTriangleClusters(Src.Indices, V);
    if (Usage != OGL_USAGE_STATIC) {
        // Draw asks these vectors for their data each time, but Count and the clusters date from
        // this call, so changed geometry needs another update.
        Source = &Src;
        VertexBase = &V;
        return;
    }
    /* The builder's arrays are freed after the switch; the buffers keep the data. */
    if (Src.UsesSharedVertices)
        SharedBuffer = SharedVertexBuffer;
    else
        VertexBuffer = MakeStaticBuffer(GL_ARRAY_BUFFER, V.data(), V.size() * sizeof(OglVertex));
    if (!Src.Indices.empty())
        IndexBuffer =
            MakeStaticBuffer(GL_ELEMENT_ARRAY_BUFFER, Src.Indices.data(), Src.Indices.size() * sizeof(uint32_t));
}

void Ogl1RenderingCacheElement::Draw(bool VertexColors) const
{
    if (Count <= 0)
        return;
    // Stays null for static usage, where the pointer calls below take offsets into the bound
    // buffer; otherwise it is the address of the first vertex.
    const char *Base = nullptr;
    const void *Indices = nullptr;
    bool Indexed;
    if (Usage == OGL_USAGE_STATIC) {
        unsigned int Vbo = VertexBuffer != 0 ? VertexBuffer : SharedBuffer;
        if (Vbo == 0)
            return;
        glBindBuffer(GL_ARRAY_BUFFER, Vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, IndexBuffer);
        Indexed = IndexBuffer != 0;
    } else {
        if (Source == nullptr || VertexBase == nullptr || VertexBase->empty())
            return;
        Base = reinterpret_cast<const char *>(VertexBase->data());
        Indexed = !Source->Indices.empty();
        Indices = Source->Indices.data();
    }
    const GLsizei Stride = sizeof(OglVertex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, Stride, Base + offsetof(OglVertex, Position));
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, Stride, Base + offsetof(OglVertex, Normal));
    /* Texture coordinates only feed a bound texture; fetching them otherwise costs. */
    bool Textured = glIsEnabled(GL_TEXTURE_2D);
    if (Textured) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, Stride, Base + offsetof(OglVertex, TexCoord));
    }
    if (VertexColors && !LinearColours.empty()) {
        /* From client memory, whichever buffer holds the vertices.         */
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableClientState(GL_COLOR_ARRAY);
        // Each pointer call records the buffer bound at that moment, so the vertex and normal
        // pointers set above keep theirs.
        glColorPointer(4, GL_FLOAT, 0, LinearColours.data());
    }
    if (Indexed)
        DrawIndexed(static_cast<const uint32_t *>(Indices));
    else
        glDrawArrays(static_cast<GLenum>(PrimitiveMode), 0, Count);
    if (VertexColors && !LinearColours.empty())
        glDisableClientState(GL_COLOR_ARRAY);
    if (Textured)
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // A buffer left bound would make later client-memory pointers count as offsets.
    if (Usage == OGL_USAGE_STATIC) {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
}

void Ogl1RenderingCacheElement::DrawIndexed(const uint32_t *Indices) const
{
    Matrix4f Clip = IdentityMatrix();
    // The matrices are needed only to cull clusters; without clusters the queries are saved and
    // Clip stays the identity.
    if (!Clusters.empty()) {
        float P[16], Mv[16];
        glGetFloatv(GL_PROJECTION_MATRIX, P);
        glGetFloatv(GL_MODELVIEW_MATRIX, Mv);
        Matrix4f Proj, View; /* OpenGL's columns become rows. */
        for (int i = 0; i < 16; i++) {
            // i = 1 is row 0, column 1, which OpenGL keeps at P[4].
            Proj.m[i] = P[(i % 4) * 4 + i / 4];
            View.m[i] = Mv[(i % 4) * 4 + i / 4];
        }
        Clip = MultiplyMatrices(Proj, View);
    }
    DrawIndexedCulled(PrimitiveMode, Count, Indices, Clusters, Clip);
}

Ogl1RenderingCache::~Ogl1RenderingCache()
{
    // The elements go first, while the shared buffer they name still exists.
    Elements.clear();
    DeleteBuffer(SharedVertexBuffer);
}

void Ogl1RenderingCache::UploadSharedVertices(int UsageIn)
{
    // Deleted for every usage, so a cache that leaves static usage keeps no old buffer.
    DeleteBuffer(SharedVertexBuffer);
    if (UsageIn == OGL_USAGE_STATIC && !Builder.SharedVertices.empty())
        SharedVertexBuffer = MakeStaticBuffer(GL_ARRAY_BUFFER, Builder.SharedVertices.data(),
                                              Builder.SharedVertices.size() * sizeof(OglVertex));
}

// Call before the builder's arrays are freed or changed. Non-static elements then draw nothing
// until the next Sync; static ones have their own data and are left alone.
void Ogl1RenderingCache::DetachFromBuilder()
{
    for (auto &E : Elements) {
        auto &e = static_cast<Ogl1RenderingCacheElement &>(*E);
        if (e.Usage != OGL_USAGE_STATIC) {
            e.Source = nullptr;
            e.VertexBase = nullptr;
            e.Count = 0;
        }
    }
}

void Ogl1RenderingCache::MakeStatic()
{
    // The copy must be complete before the builder is cleared. A later Sync without new sources
    // would find none and drop every element.
    Sync(OGL_USAGE_STATIC);
    Builder.Clear();
}

std::unique_ptr<IOglRenderingCacheElement> Ogl1RenderingCache::CreateElement()
{
    return std::make_unique<Ogl1RenderingCacheElement>();
}

void Ogl1RenderingCache::UpdateElement(IOglRenderingCacheElement &Element, const OglCacheElementSource &Source,
                                       int UsageIn)
{
    // The cast holds because CreateElement makes only this type.
    static_cast<Ogl1RenderingCacheElement &>(Element).Update(Builder, Source, UsageIn, SharedVertexBuffer);
}

} /* namespace gr */
