/*
 * Turns an object's polygons into vertex and index arrays for drawing. PolygonsToCacheArrays keeps
 * separate vertices for each polygon, which FanTriangleIndices and SegmentIndices then index by
 * position. BuildMeshLists instead merges equal vertices into the builder's shared array and
 * writes the wanted lists in one pass, polygon by polygon or, for a triangle block without
 * normals, point by point. Both ways count the polygons first, so that indices fit 32 bits, and
 * drop polygons with non-finite points or too few vertices.
 */
#include "GrMeshCache.h"
#include "GrPrefault.h"
#include "GrVertexShare.h"

#include <cstring>
#include <string>

#include "VrnDspBsLog.h"
#include "vorn/attribut.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_tri_block.h"

namespace gr {

namespace {

// The last fallback for colours: a vertex without its own takes the polygon's, and a polygon
// without one takes this.
const float White[4] = {1, 1, 1, 1};

void SetColorFromAttr(float Out[4], const IPAttributeStruct *Attrs, const float Fallback[4])
{
    int r, g, b;
    /* Most meshes carry no attributes: no name lookup for them. */
    if (Attrs != nullptr && AttrIDGetRGBColor(Attrs, &r, &g, &b)) {
        // The attribute holds no alpha, so the colour is opaque; the fallback brings its own alpha
        // along.
        Out[0] = r / 255.0f;
        Out[1] = g / 255.0f;
        Out[2] = b / 255.0f;
        Out[3] = 1.0f;
    } else {
        for (int i = 0; i < 4; i++)
            Out[i] = Fallback[i];
    }
}

/* The polygon's normal: its plane's when the plane is valid, else Newell's */
/* normal of its vertices (right-hand rule on the vertex order), so that    */
/* files without planes still shade by face; zero when degenerate.          */
void PolygonNormal(const IPPolygonStruct *Pl, float Out[3])
{
    double n[3] = {0, 0, 0};
    if (Pl->Tags & IP_POLY_PLANE_TAG)
        for (int i = 0; i < 3; i++)
            n[i] = Pl->Plane[i];
    else
        ForEachVertex(Pl, [&](const IPVertexStruct *V) {
            // The last vertex pairs with the first to close the loop. For the square (0,0), (1,0),
            // (1,1), (0,1) in the xy plane the z sum is 2, so a counter-clockwise polygon gets +z.
            const IPVertexStruct *W = V->Pnext != nullptr ? V->Pnext : Pl->PVertex;
            const VrnRType *p = V->Coord, *q = W->Coord;
            n[0] += (p[1] - q[1]) * (p[2] + q[2]);
            n[1] += (p[2] - q[2]) * (p[0] + q[0]);
            n[2] += (p[0] - q[0]) * (p[1] + q[1]);
        });
    double Len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Guards the division: a polygon without area, or one whose sums overflow, gets a zero normal.
    bool Usable = Len > 1e-30 && std::isfinite(Len);
    for (int i = 0; i < 3; i++)
        Out[i] = Usable ? static_cast<float>(n[i] / Len) : 0.0f;
}

// NeedsThree is for polygons that bound a face; polylines and points may have fewer vertices. The
// list must be non-empty in both cases.
bool PolygonIsValid(const IPPolygonStruct *Pl, bool NeedsThree)
{
    int n = 0;
    bool Finite = true;
    ForEachVertex(Pl, [&](const IPVertexStruct *V) {
        n++;
        Finite = Finite && IsFinite3(V->Coord);
    });
    return n > 0 && Finite && (!NeedsThree || n >= 3);
}

/* One polygon's vertices and record appended to the arrays; without       */
/* Normals the vertex and polygon normals stay zero.                        */
void AddPolygonToArrays(const IPPolygonStruct *Pl, bool NeedsThree, OglCacheArrays &A, bool Normals = true)
{
    // A polygon without vertices is dropped silently, unlike the invalid ones below, which are
    // counted for the log.
    if (Pl->PVertex == nullptr)
        return;
    if (!PolygonIsValid(Pl, NeedsThree)) {
        A.Skipped++;
        return;
    }
    OglCachePolygon Rec = {};
    SetColorFromAttr(Rec.Color, Pl->Attr, White);
    if (Normals)
        PolygonNormal(Pl, Rec.Normal);
    // First has to be read before the vertices are appended; Count is the growth since then.
    Rec.First = A.VertexCount();
    Rec.Reversed = 0;
    ForEachVertex(Pl, [&](const IPVertexStruct *V) {
        OglVertex v;
        for (int i = 0; i < 3; i++) {
            v.Position[i] = static_cast<float>(V->Coord[i]);
            // A vertex without its own normal takes the polygon's, which is why that one is
            // computed before this loop.
            v.Normal[i] = !Normals                         ? 0.0f
                          : (V->Tags & IP_VRTX_NORMAL_TAG) ? static_cast<float>(V->Normal[i])
                                                           : Rec.Normal[i];
        }
        const VrnRType *uv = V->Attr != nullptr ? AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV) : nullptr;
        v.TexCoord[0] = uv != nullptr ? uv[0] : 0.0f;
        v.TexCoord[1] = uv != nullptr ? uv[1] : 0.0f;
        SetColorFromAttr(v.Color, V->Attr, Rec.Color);
        A.Vertices.push_back(v);
        // The flag of a vertex describes the edge that leaves it towards the next vertex.
        A.VertexFlags.push_back(V->Tags & IP_VRTX_INTERNAL_TAG);
    });
    Rec.Count = A.VertexCount() - Rec.First;
    A.Polygons.push_back(Rec);
}

/* The fan triangles and the boundary segments of one polygon, whose       */
/* vertex k has the index Corner(k).                                        */
template <class C> void AddFan(std::vector<uint32_t> &Idx, C Corner, int Count, bool Reversed)
{
    // Four corners give (0,1,2) and (0,2,3), reversed (0,2,1) and (0,3,2). Fewer than three
    // corners give nothing.
    for (int k = 1; k + 1 < Count; k++) {
        Idx.push_back(Corner(0));
        Idx.push_back(Corner(Reversed ? k + 1 : k));
        Idx.push_back(Corner(Reversed ? k : k + 1));
    }
}

// Segment i runs from corner i to the next and is left out when corner i is flagged internal,
// unless AllEdges is set. Three closed corners give 0-1, 1-2 and 2-0.
template <class C>
void AddSegments(std::vector<uint32_t> &Idx, C Corner, const unsigned char *Flags, int Count, bool Closed,
                 bool AllEdges)
{
    auto Add = [&](int i, int j) {
        if (AllEdges || (Flags[i] & 1) == 0) {
            Idx.push_back(Corner(i));
            Idx.push_back(Corner(j));
        }
    };
    for (int i = 0; i + 1 < Count; i++)
        Add(i, i + 1);
    // With two corners the closing segment would only retrace the first.
    if (Closed && Count > 2)
        Add(Count - 1, 0);
}

/* Builds the mesh of one object: each polygon goes through the arrays of  */
/* one polygon, is finished, merged and written into the wanted lists.     */
class MeshPass {
public:
    /* Polys polygons of Corners vertices; at most MaxVertices of them     */
    /* differ, about Expected (Exact: about MaxVertices).                  */
    MeshPass(const OglPolygonFinish &F, const OglMeshWants &W, OglCacheBuilder &B, OglMeshLists &L, size_t Polys,
             size_t Corners, size_t MaxVertices, size_t Expected, bool Exact)
        : F(F), W(W), B(B), L(L), Merger(B.SharedVertices, Expected)
    {
        /* Room for the most there can be; pages never written cost nothing, */
        /* those filled are asked for at once.                                */
        const size_t Vertices = B.SharedVertices.size() + MaxVertices;
        // When points are added by index the bound is about the real count, so the memory is worth
        // touching now. Otherwise the bound counts every corner, far more than remain after
        // merging, and is only reserved.
        if (Exact)
            ReservePrefaulted(B.SharedVertices, Vertices);
        else
            B.SharedVertices.reserve(Vertices);
        // One quad has 4 corners, giving 3 * (4 - 2) = 6 indices. The comparison keeps the
        // unsigned subtraction from wrapping when polygons have fewer than two corners on average.
        if (W.Faces) /* A fan of n corners has n - 2 triangles. */
            ReservePrefaulted(L.Faces, Corners > 2 * Polys ? 3 * (Corners - 2 * Polys) : 0);
        // A closed polygon has at most one segment per corner, of two indices.
        if (W.Edges)
            ReservePrefaulted(L.Edges, 2 * Corners);
    }
    void Add(const IPPolygonStruct *Pl);
    /* The triangles of a block when no normal is read: a block carries no */
    /* attributes, so a vertex is its point.                               */
    void AddBlock(const IPTriBlockStruct *Block);
    int Skipped() const { return One.Skipped; }

private:
    /* Merges a finished polygon and writes it into the lists. */
    void Emit(const OglCachePolygon &Rec, const OglVertex *V, const unsigned char *Flags, size_t n);
    /* Writes a polygon whose vertices are merged (Shared) into the lists. */
    void Write(const OglCachePolygon &Rec, const unsigned char *Flags, size_t n);
    // These four are references, so the caller's objects must outlive the pass.
    const OglPolygonFinish &F;
    const OglMeshWants &W;
    OglCacheBuilder &B;
    OglMeshLists &L;
    OglVertexMerger Merger;
    OglCacheArrays One; /* The polygon being added. */
    std::vector<uint32_t> Shared; /* Its vertices' shared indices. */
    std::vector<uint64_t> Hashes;
};

// Without W.VertexNormals the vertex and polygon normals all stay zero and are not finished. The
// normal lines are built from them, so they need that want set as well.
void MeshPass::Add(const IPPolygonStruct *Pl)
{
    // Clearing the three vectors keeps their capacity for the next polygon and leaves One.Skipped
    // alone, which counts over the whole pass.
    One.Vertices.clear();
    One.VertexFlags.clear();
    One.Polygons.clear();
    AddPolygonToArrays(Pl, true, One, W.VertexNormals);
    // An empty or rejected polygon adds no record.
    if (One.Polygons.empty())
        return;
    OglCachePolygon &Rec = One.Polygons[0];
    OglVertex *V = One.Vertices.data();
    const size_t n = One.Vertices.size();
    // Scaling and normals are finished before the merge, so that vertices are hashed and shared in
    // their final form.
    ScaleTexCoords(V, n, F);
    if (W.VertexNormals)
        FinishPolygonNormals(Rec, V, F);
    Emit(Rec, V, One.VertexFlags.data(), n);
}

// Works on point indices instead of polygons: a table maps each point to its shared vertex, so a
// point used by many triangles is converted and hashed once.
void MeshPass::AddBlock(const IPTriBlockStruct *Block)
{
    /* What AddPolygonToArrays and the finish make of a vertex without     */
    /* attributes and normals, but its position.                            */
    OglVertex Base{};
    for (float &c : Base.Color)
        c = 1.0f;
    ScaleTexCoords(&Base, 1, F);
    const OglCachePolygon Rec = {{1, 1, 1, 1}, {0, 0, 0}, 0, 3, 0};
    // No edge of a block is internal, so all three are drawn.
    const unsigned char Flags[3] = {0, 0, 0};
    /* Each point's shared vertex, made where a valid triangle first meets  */
    /* it, which is where merging the polygons' own vertices keeps it.      */
    constexpr uint32_t Unmet = UINT32_MAX, NonFinite = UINT32_MAX - 1;
    std::vector<uint32_t> Vertex;
    // One entry per point, starting as Unmet. The two highest values serve as marks and can never
    // be shared indices, as vertex counts stay within INT32_MAX.
    AssignPrefaulted(Vertex, IPTriBlockNumPoints(Block), Unmet);
    Shared.resize(3);
    IPTriBlockForEachCorners(Block, [&](const uint32_t *Corners, size_t n) {
        for (size_t t = 0; t < n; t++, Corners += 3) {
            VrnRType P[3][3];
            bool Finite = true;
            // All three corners are checked before one is added, so a rejected triangle leaves no
            // unused vertex behind. P[k] is filled only for points still unmet, and only those are
            // read from it below.
            for (int k = 0; k < 3; k++) {
                uint32_t &v = Vertex[Corners[k]];
                if (v == Unmet) {
                    IPTriBlockPoint(Block, Corners[k], P[k]);
                    if (!IsFinite3(P[k]))
                        v = NonFinite;
                }
                Finite = Finite && v != NonFinite;
            }
            if (!Finite) {
                One.Skipped++;
                continue;
            }
            for (int k = 0; k < 3; k++) {
                uint32_t &v = Vertex[Corners[k]];
                // A triangle that names a point twice finds it set on the second corner. Different
                // points can still yield equal vertices, which the merger then joins.
                if (v == Unmet) {
                    OglVertex x = Base;
                    for (int i = 0; i < 3; i++)
                        x.Position[i] = static_cast<float>(P[k][i]);
                    v = Merger.Add(x);
                }
                Shared[k] = v;
            }
            Write(Rec, Flags, 3);
        }
    });
}

void MeshPass::Emit(const OglCachePolygon &Rec, const OglVertex *V, const unsigned char *Flags, size_t n)
{
    // Hashing and prefetching all corners first lets the table's memory load in parallel, before
    // the lookups below need it.
    Hashes.resize(n);
    for (size_t k = 0; k < n; k++) {
        Hashes[k] = OglVertexMerger::Hash(V[k]);
        Merger.Prefetch(Hashes[k]);
    }
    Shared.resize(n);
    for (size_t k = 0; k < n; k++)
        Shared[k] = Merger.Add(V[k], Hashes[k]);
    Write(Rec, Flags, n);
}

// Expects Shared to hold the n merged corners in polygon order, with Flags in the same order.
void MeshPass::Write(const OglCachePolygon &Rec, const unsigned char *Flags, size_t n)
{
    L.PolygonCount++;
    auto Corner = [this](int k) { return Shared[k]; };
    const int Count = static_cast<int>(n);
    if (W.Faces)
        AddFan(L.Faces, Corner, Count, Rec.Reversed != 0);
    if (W.Edges)
        AddSegments(L.Edges, Corner, Flags, Count, true, W.AllEdges);
    // The references stay valid because nothing is added to SharedVertices during this call.
    auto Vtx = [this](int k) -> const OglVertex & { return B.SharedVertices[Shared[k]]; };
    if (W.VertexNormalLines)
        for (int k = 0; k < Count; k++)
            AddNormalSegment(L.VertexNormalLines, Vtx(k), Vtx(k).Position, Vtx(k).Normal, W.NormalLength);
    if (W.PolygonNormalLines)
        AddPolygonNormalSegment(L.PolygonNormalLines, Vtx, Count, Rec.Normal, W.NormalLength);
}

} /* namespace */

// A bad real means the object lacks the attribute, and that direction then counts as 1. When
// neither direction changes anything F is left as it was, so ScaleTexCoords returns at once.
void SetTexScale(OglPolygonFinish &F, const VrnDspDbObjectClass *Node)
{
    if (Node->Obj == nullptr)
        return;
    double su = AttrIDGetObjectRealAttrib(Node->Obj, IG_ATTR_ID_UV_SCALE_U),
           sv = AttrIDGetObjectRealAttrib(Node->Obj, IG_ATTR_ID_UV_SCALE_V);
    if ((VORN_ATTR_IS_BAD_REAL(su) || su == 1.0) && (VORN_ATTR_IS_BAD_REAL(sv) || sv == 1.0))
        return;
    F.ScaleTex = true;
    F.TexScale[0] = VORN_ATTR_IS_BAD_REAL(su) ? 1.0f : static_cast<float>(su);
    F.TexScale[1] = VORN_ATTR_IS_BAD_REAL(sv) ? 1.0f : static_cast<float>(sv);
}

void ScaleTexCoords(OglVertex *V, size_t n, const OglPolygonFinish &F)
{
    if (!F.ScaleTex)
        return;
    for (size_t i = 0; i < n; i++) {
        V[i].TexCoord[0] *= F.TexScale[0];
        V[i].TexCoord[1] *= F.TexScale[1];
    }
}

// V points at the polygon's own first vertex, not at the start of the array, and must hold
// Rec.Count of them. The normal is recomputed from the first three positions, but the side it
// faces follows the one already in Rec.
void FinishPolygonNormals(OglCachePolygon &Rec, OglVertex *V, const OglPolygonFinish &F)
{
    if (Rec.Count >= 3) {
        const float *p0 = V[0].Position, *p1 = V[1].Position, *p2 = V[2].Position;
        float a[3], b[3], n[3];
        for (int i = 0; i < 3; i++) {
            a[i] = p2[i] - p0[i];
            b[i] = p1[i] - p0[i];
        }
        // This product is p2 - p0 by p1 - p0, so it points against the right-hand rule: (0,0,0),
        // (1,0,0), (1,1,0) give -z. A stored +z normal then has a negative dot product with it and
        // flips it back.
        n[0] = a[1] * b[2] - a[2] * b[1];
        n[1] = a[2] * b[0] - a[0] * b[2];
        n[2] = a[0] * b[1] - a[1] * b[0];
        float l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        /* Collinear first vertices: the kernel's plane stays. */
        if (l > 0.0f && std::isfinite(l)) {
            for (int i = 0; i < 3; i++)
                n[i] /= l;
            if (Rec.Reversed)
                Negate3(n);
            if (n[0] * Rec.Normal[0] + n[1] * Rec.Normal[1] + n[2] * Rec.Normal[2] < 0.0f)
                Negate3(n);
            for (int i = 0; i < 3; i++)
                Rec.Normal[i] = n[i];
        }
    }
    // Flat shading replaces the vertices' own normals with the face's, so the corners of one
    // polygon shade alike.
    if (F.Flat)
        for (int i = 0; i < Rec.Count; i++)
            for (int j = 0; j < 3; j++)
                V[i].Normal[j] = Rec.Normal[j];
    // Vertex and face normals turn together and keep agreeing.
    if (F.Negate) {
        for (int i = 0; i < Rec.Count; i++)
            Negate3(V[i].Normal);
        Negate3(Rec.Normal);
    }
}

// Counts in 64 bits, so the totals themselves cannot wrap before they are compared with the 32-bit
// limit. Callers must stop on false, since indices and counts are narrower from there on.
bool CountPolygons(const IPObjectStruct *P, int64_t &NumPolys, int64_t &NumVerts)
{
    NumPolys = NumVerts = 0;
    if (P->U.Pl.TriBlock() != nullptr) {
        NumPolys = IPPolyListLen(P->U.Pl); /* A triangle block, read unbuilt. */
        NumVerts = 3 * NumPolys;
    } else
        for (const IPPolygonStruct *Pl = P->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
            NumPolys++;
            ForEachVertex(Pl, [&](const IPVertexStruct *) { NumVerts++; });
        }
    if (NumVerts <= INT32_MAX && NumPolys <= INT32_MAX)
        return true;
    std::string Msg = "Object has too many vertices (" + std::to_string(NumVerts) + ") or polygons (" +
                      std::to_string(NumPolys) + ") to render; the maximum is 2147483647.\n";
    TarvexLogPutStr(Msg.c_str(), 2);
    return false;
}

// Vertices are not shared here, so a polygon's corners lie in a row from its First. A is reset
// first and stays empty when the count is refused.
bool PolygonsToCacheArrays(const IPObjectStruct *P, OglCacheArrays &A)
{
    A = OglCacheArrays();
    int64_t NumPolys, NumVerts;
    if (!CountPolygons(P, NumPolys, NumVerts))
        return false;
    A.Vertices.reserve(static_cast<size_t>(NumVerts));
    A.VertexFlags.reserve(static_cast<size_t>(NumVerts));
    A.Polygons.reserve(static_cast<size_t>(NumPolys));
    bool NeedsThree = IP_IS_POLYGON_OBJ(P);
    IPForEachPolygon(P->U.Pl, [&](const IPPolygonStruct *Pl) { AddPolygonToArrays(Pl, NeedsThree, A); });
    return true;
}

void LogSkippedPolygons(int Skipped, VrnDspDbObjectClass *Node)
{
    if (Skipped <= 0)
        return;
    std::string Msg = std::string("Skipped ") + std::to_string(Skipped) +
                      " degenerate or non-finite polygon(s) of object \"" + Node->GetName() + "\".\n";
    TarvexLogPutStr(Msg.c_str(), 1);
}

// Valid only for the unmerged arrays, where corner k is at First + k.
std::vector<uint32_t> FanTriangleIndices(const OglCacheArrays &A)
{
    std::vector<uint32_t> Idx;
    for (const OglCachePolygon &P : A.Polygons) {
        const uint32_t f = static_cast<uint32_t>(P.First);
        AddFan(
            Idx, [f](int k) { return f + k; }, P.Count, P.Reversed != 0);
    }
    return Idx;
}

// Pass Closed as false for polylines, whose last vertex must not join the first.
std::vector<uint32_t> SegmentIndices(const OglCacheArrays &A, bool Closed, bool AllEdges)
{
    std::vector<uint32_t> Idx;
    for (const OglCachePolygon &P : A.Polygons) {
        const uint32_t f = static_cast<uint32_t>(P.First);
        AddSegments(
            Idx, [f](int k) { return f + k; }, &A.VertexFlags[f], P.Count, Closed, AllEdges);
    }
    return Idx;
}

// The segment runs from p against d: p = (0,0,0), d = (0,0,1) and s = 0.5 end at (0,0,-0.5). Both
// ends keep the colour and the other fields of Base.
void AddNormalSegment(std::vector<OglVertex> &Out, const OglVertex &Base, const float p[3], const float d[3], float s)
{
    OglVertex a = Base, b = Base;
    for (int i = 0; i < 3; i++) {
        a.Position[i] = p[i];
        b.Position[i] = p[i] - s * d[i];
    }
    Out.push_back(a);
    Out.push_back(b);
}

// L is reset, but vertices are appended to those already in B, so the indices count from the start
// of B's shared array. False means the count was refused or no polygon survived.
bool BuildMeshLists(const IPObjectStruct *P, VrnDspDbObjectClass *Node, const OglPolygonFinish &F,
                    const OglMeshWants &W, OglCacheBuilder &B, OglMeshLists &L)
{
    L = OglMeshLists();
    int64_t NumPolys, NumVerts;
    if (!CountPolygons(P, NumPolys, NumVerts))
        return false;
    const size_t Corners = static_cast<size_t>(NumVerts);
    IPTriBlockUse Use(P->U.Pl);
    const IPTriBlockStruct *Block = Use.Block();
    // A point may have a different normal in each triangle, so going by points works only when no
    // normals are wanted.
    const bool ByPoints = Block != nullptr && !W.VertexNormals;
    const size_t MaxVertices = ByPoints ? IPTriBlockNumPoints(Block) : Corners;
    // Without the point count the merger is told to expect a quarter of the corners: 12 triangles
    // have 36 corners, so 9 vertices.
    MeshPass Pass(F, W, B, L, static_cast<size_t>(NumPolys), Corners, MaxVertices, ByPoints ? MaxVertices : Corners / 4,
                  ByPoints);
    if (ByPoints)
        Pass.AddBlock(Block);
    else if (Block != nullptr)
        IPTriBlockForEach(Block, [&](const IPPolygonStruct *Pl) { Pass.Add(Pl); });
    else
        for (const IPPolygonStruct *Pl = P->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
            Pass.Add(Pl);
    LogSkippedPolygons(Pass.Skipped(), Node);
    return L.PolygonCount > 0;
}

} /* namespace gr */
