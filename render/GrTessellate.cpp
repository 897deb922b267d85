/*
 * Turns the kernel object of a scene node into the vertices, indices and draw states of a cache
 * builder. BuildObjectCache sets the kernel's global switches from the node and runs
 * TessellateObject, first with Pass false for the polygons, then with Pass true for points and for
 * each kind of line. Kernel output comes back through DrawPolyToCache, which finds the node and
 * builder in PassState and hands over to FreeformToCacheArrays. That one appends styled elements
 * over shared vertices, or a single element with its own vertices when Pass is true. The switches,
 * the drawer and PassState are global, so two builds must not run at the same time.
 */
#include "GrTessellate.h"
#include "GrVertexShare.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <cstdint>
#include <string>
#include <strings.h>

#include "VrnDspBsLog.h"
#include "VrnDspDbObjectLight.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_tri_block.h"
#include "vorn/mat_lib.h"
#include "vorn/trng_lib.h"

namespace gr {

namespace {

/* Pass state of one build; the kernel's nested drawer calls read it.       */
struct PassStateStruct {
    // Builder is null outside a build, and DrawPolyToCache then ignores what it is given.
    VrnDspDbObjectClass *Node = nullptr;
    OglCacheBuilder *Builder = nullptr;
    // False for the polygon step, which makes all the styled elements of a node; true for lines
    // and points that become one element each.
    bool Pass = false;
    bool DirectPoly = false; /* The geometry did not pass the kernel's normal flip. */
    OglGridParams Grid;
} PassState;

// Attribute ids on kernel objects. The line width and point size are read as factors, and the
// hidden mark is only read. ATTR_POINT_SEEN and ATTR_CURVE_DRAWN are written here and stay on the
// object, while ATTR_SRFS_ONLY is added for a single kernel call and taken off again.
const int ATTR_LINE_WIDTH = 271, ATTR_POINT_SIZE = 473, ATTR_HIDDEN_POINT = 367, ATTR_POINT_SEEN = 168,
          ATTR_CURVE_DRAWN = 511, ATTR_SRFS_ONLY = 139;

/* Strips become triangles of three consecutive vertices, odd ones reversed. */
void SplitStrips(OglCacheArrays &A)
{
    OglCacheArrays T;
    for (const OglCachePolygon &P : A.Polygons) {
        // A strip of 5 vertices gives 3 triangles from 9 copied vertices, with Reversed 0, 1, 0.
        // The vertices keep their strip order; the flag alone tells that the middle one winds the
        // other way. Strips of fewer than 3 vertices vanish.
        for (int k = 0; k + 2 < P.Count; k++) {
            OglCachePolygon Tri = P;
            Tri.First = T.VertexCount();
            Tri.Count = 3;
            Tri.Reversed = k % 2;
            for (int j = 0; j < 3; j++) {
                T.Vertices.push_back(A.Vertices[P.First + k + j]);
                T.VertexFlags.push_back(A.VertexFlags[P.First + k + j]);
            }
            T.Polygons.push_back(Tri);
        }
    }
    // The count of skipped polygons must be carried over, as A is replaced as a whole.
    T.Skipped = A.Skipped;
    A = std::move(T);
}

/* Point markers: four segments through each point, size s.                 */
void MakePointMarkers(OglCacheArrays &A, float s)
{
    // The four diagonals of a cube. With s = 0.5 the first segment through (1, 0, 0) runs from
    // (1.5, 0.5, -0.5) to (0.5, -0.5, 0.5).
    static const float Dirs[4][3] = {{-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}};
    OglCacheArrays M;
    for (const OglCachePolygon &P : A.Polygons) {
        for (int i = 0; i < P.Count; i++) {
            const OglVertex &v = A.Vertices[P.First + i];
            OglCachePolygon Rec = P;
            Rec.First = M.VertexCount();
            // Eight vertices are four segments in consecutive pairs, so the markers can be drawn
            // as lines without an index list.
            Rec.Count = 8;
            for (const auto &d : Dirs) {
                for (float Sign : {-1.0f, 1.0f}) {
                    OglVertex w = v;
                    for (int j = 0; j < 3; j++)
                        w.Position[j] = v.Position[j] + Sign * s * d[j];
                    M.Vertices.push_back(w);
                    M.VertexFlags.push_back(0);
                }
            }
            M.Polygons.push_back(Rec);
        }
    }
    M.Skipped = A.Skipped;
    A = std::move(M);
}

/* Marker size: the object's real attribute 473 x RelPtSize (RelPtSize alone without it). */
float PointSize(VrnDspDbObjectClass *N, const IPObjectStruct *P)
{
    double Size = AttrIDGetRealAttrib(P->AttrList, ATTR_POINT_SIZE);
    double Rel = N->CurrentProps.RelPtSize.GetValue();
    // A missing real attribute reads as a huge value, hence the test against 1e29. An attribute of
    // 3 with a RelPtSize of 0.5 gives 1.5.
    return static_cast<float>(Size > 1e29 ? Rel : Size * Rel);
}

/* A point, control point or vector as one line element: a point marker at */
/* the point (a vector's tip) and, for a vector, the line from the origin.  */
/* Points carrying attribute 367 are not drawn but get attribute 168 = 1.   */
/* Non-finite points and unknown control-point types draw nothing.         */
void AddPointObject(VrnDspDbObjectClass *N, IPObjectStruct *P, OglCacheBuilder &B)
{
    VrnRType Pt[3];
    switch (P->ObjType) {
    case IP_OBJ_POINT: std::memcpy(Pt, P->U.Pt, sizeof(Pt)); break;
    case IP_OBJ_VECTOR: std::memcpy(Pt, P->U.Vec, sizeof(Pt)); break;
    case IP_OBJ_CTLPT:
        // The type is checked first because the coercion to three coordinates relies on it.
        if (!CAGD_IS_VALID_PT_TYPE(P->U.CtlPt.PtType))
            return;
        CagdCoerceToE3(Pt, P->U.CtlPt.Coords, -1, P->U.CtlPt.PtType);
        break;
    default: return;
    }
    bool Hidden = !VORN_ATTR_IS_BAD_INT(AttrIDGetIntAttrib(P->AttrList, ATTR_HIDDEN_POINT));
    // Vectors are drawn even when they carry the hidden mark. The seen mark is set only if absent,
    // so a value already there is kept.
    if (P->ObjType != IP_OBJ_VECTOR && Hidden) {
        if (VORN_ATTR_IS_BAD_INT(AttrIDGetIntAttrib(P->AttrList, ATTR_POINT_SEEN)))
            AttrIDSetIntAttrib(&P->AttrList, ATTR_POINT_SEEN, 1);
        return;
    }
    if (!IsFinite3(Pt))
        return;
    OglCacheArrays A;
    OglVertex Tip{};
    for (int i = 0; i < 3; i++)
        Tip.Position[i] = static_cast<float>(Pt[i]);
    for (float &c : Tip.Color)
        c = 1.0f;
    A.Vertices.push_back(Tip);
    A.VertexFlags.push_back(0);
    // A single polygon record of one vertex, which is the form MakePointMarkers expects; it
    // replaces the point by its 8 marker vertices.
    A.Polygons.push_back(OglCachePolygon{{1, 1, 1, 1}, {0, 0, 0}, 0, 1, 0});
    MakePointMarkers(A, PointSize(N, P));
    if (P->ObjType == IP_OBJ_VECTOR) {
        OglVertex Origin = Tip;
        for (float &c : Origin.Position)
            c = 0.0f;
        // These two follow the 8 marker vertices as a fifth pair, so the vector's line fits the
        // same element without indices.
        A.Vertices.push_back(Origin);
        A.Vertices.push_back(Tip);
    }
    bool WasShared = B.Shared;
    // The element brings its own vertices, so sharing is switched off for this append and then put
    // back as it was.
    B.Shared = false;
    B.Primitive = OGL_PRIM_LINES;
    B.Append(std::move(A.Vertices), {});
    B.Shared = WasShared;
}

// Tells the objects whose tessellation is drawn with face culling, whatever kind of polygons the
// kernel delivers for them.
bool IsSurfaceLike(const IPObjectStruct *P)
{
    switch (P->ObjType) {
    case IP_OBJ_SURFACE:
    case IP_OBJ_TRIMSRF:
    case IP_OBJ_TRIVAR:
    case IP_OBJ_TRISRF:
    case IP_OBJ_INSTANCE:
    case IP_OBJ_MODEL:
    case IP_OBJ_VMODEL: return true;
    default: return false;
    }
}

// Decides whether the solid element uses its vertex colours. One colour on a polygon or on one of
// its vertices is enough; the colour values themselves are thrown away.
bool HasRGBAnywhere(const IPObjectStruct *P)
{
    int r, g, b;
    if (P->U.Pl.TriBlock() != nullptr)
        return false; /* A triangle block carries no attributes. */
    for (const IPPolygonStruct *Pl = P->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        if (AttrIDGetRGBColor(Pl->Attr, &r, &g, &b))
            return true;
        bool Found = false;
        // The visit cannot be broken off, but once Found is true the remaining vertices skip the
        // attribute lookup.
        ForEachVertex(Pl, [&](const IPVertexStruct *V) { Found = Found || AttrIDGetRGBColor(V->Attr, &r, &g, &b); });
        if (Found)
            return true;
    }
    return false;
}

// The object's factor on the line width, 1 when the attribute is missing, so that callers can
// multiply without a test.
double IntAttrOr1(const IPObjectStruct *P)
{
    int w = AttrIDGetIntAttrib(P->AttrList, ATTR_LINE_WIDTH);
    return VORN_ATTR_IS_BAD_INT(w) ? 1.0 : w;
}

/* What an element of the object draws in a style: its primitive and the */
/* index list it takes.                                                   */
enum class StyledIndices { Faces, Edges, OpenLines, None };
struct StyledShape {
    int Primitive;
    StyledIndices Indices;
};

// Polygons and strips follow the style as faces, edges or points. Polylines and point lists are
// lines in both the solid and the wireframe style. Point lists take no indices, because their
// marker vertices already lie in pairs.
StyledShape ShapeOf(const IPObjectStruct *P, int Style)
{
    if (IP_IS_POLYGON_OBJ(P) || (P->Tags & IP_OBJ_POLY_KIND_MASK) == IP_OBJ_POLYSTRIP_KIND) {
        if (Style == IG_DRAW_STYLE_SOLID)
            return {OGL_PRIM_TRIANGLES, StyledIndices::Faces};
        if (Style == IG_DRAW_STYLE_WIREFRAME)
            return {OGL_PRIM_LINES, StyledIndices::Edges};
        return {OGL_PRIM_POINTS, StyledIndices::None};
    }
    if (Style == IG_DRAW_STYLE_POINTS)
        return {OGL_PRIM_POINTS, StyledIndices::None};
    return {OGL_PRIM_LINES, IP_IS_POLYLINE_OBJ(P) ? StyledIndices::OpenLines : StyledIndices::None};
}

std::vector<uint32_t> ArrayIndices(const OglCacheArrays &A, StyledIndices I, bool AllEdges)
{
    switch (I) {
    case StyledIndices::Faces: return FanTriangleIndices(A);
    case StyledIndices::Edges: return SegmentIndices(A, true, AllEdges);
    // AllEdges plays no part for polylines: their segments are all asked for.
    case StyledIndices::OpenLines: return SegmentIndices(A, false, true);
    case StyledIndices::None: break;
    }
    return {};
}

/* One element of the shape added to the builder: its own vertices Own   */
/* unless the builder's shared vertices are on; faces are lit as asked.  */
void AppendStyledElement(OglCacheBuilder &B, const StyledShape &S, bool Lighting, std::vector<uint32_t> Idx,
                         const std::vector<OglVertex> &Own, int PolygonCount)
{
    B.Primitive = S.Primitive;
    // Only faces are lit and cast shadows. Both flags are cleared again after the append, so that
    // a following line element does not inherit them.
    if (S.Indices == StyledIndices::Faces) {
        B.DrawState.Lighting = Lighting;
        B.DrawState.CastsShadow = true;
    }
    // With sharing on, the element carries no vertices and Idx must refer to the builder's shared
    // ones; otherwise Idx counts within Own.
    B.Append(B.Shared ? std::vector<OglVertex>() : Own, std::move(Idx));
    B.PolygonCount += PolygonCount;
    B.DrawState.Lighting = false;
    B.DrawState.CastsShadow = false;
}

/* The object's bounding box as 12 edges or 12 triangles of its 8 corners. */
void AddBoundingBox(OglCacheBuilder &B, IPObjectStruct *P, bool Wire, bool Solid)
{
    // The box is computed only when the object is not tagged as having one. If the tag is still
    // missing afterwards there is no box to draw.
    if (!(P->Tags & IP_OBJ_BBOX_TAG))
        IGUpdateObjectBBox(P);
    if (!(P->Tags & IP_OBJ_BBOX_TAG))
        return;
    for (int a = 0; a < 2; a++)
        for (int i = 0; i < 3; i++)
            if (!std::isfinite(P->BBox[a][i]))
                return;
    std::vector<OglVertex> Corners(8);
    for (int k = 0; k < 8; k++) {
        OglVertex &v = Corners[k];
        v = OglVertex{};
        // Bit i of the corner number picks the row of BBox for coordinate i: corner 5 (binary 101)
        // takes x and z from BBox[1] and y from BBox[0].
        for (int i = 0; i < 3; i++)
            v.Position[i] = static_cast<float>(P->BBox[(k >> i) & 1][i]);
        for (float &c : v.Color)
            c = 1.0f;
    }
    B.DrawState.Kind = 14;
    bool WasShared = B.Shared;
    B.Shared = false;
    if (Wire) {
        std::vector<uint32_t> Idx;
        // Each corner is joined to those that differ by one bit it does not have: corner 1 goes to
        // 3 and 5. Starting from the clear bit lists each of the 12 edges once.
        for (uint32_t k = 0; k < 8; k++)
            for (uint32_t Bit = 1; Bit < 8; Bit <<= 1)
                if (!(k & Bit)) {
                    Idx.push_back(k);
                    Idx.push_back(k | Bit);
                }
        B.Primitive = OGL_PRIM_LINES;
        B.Append(Corners, std::move(Idx));
    }
    if (Solid) {
        /* Each face: the corners with one coordinate fixed, as two triangles. */
        std::vector<uint32_t> Idx;
        for (uint32_t Axis = 0; Axis < 3; Axis++)
            for (uint32_t Side = 0; Side < 2; Side++) {
                // f holds the fixed coordinate, u and w are the bits of the other two. Axis 0 with
                // Side 1 gives the corners 1, 3, 7, 5 and the triangles 1-3-7 and 1-7-5.
                uint32_t u = 1u << ((Axis + 1) % 3), w = 1u << ((Axis + 2) % 3), f = Side << Axis;
                uint32_t q[4] = {f, f | u, f | u | w, f | w};
                if (Side == 0)
                    std::swap(q[1], q[3]); /* Wind outward on both sides. */
                for (uint32_t t : {q[0], q[1], q[2], q[0], q[2], q[3]})
                    Idx.push_back(t);
            }
        B.Primitive = OGL_PRIM_TRIANGLES;
        B.Append(Corners, std::move(Idx));
    }
    B.Shared = WasShared;
}
/* Lines the kernel derives from the object's own polygons (boundaries,     */
/* discontinuities, knot lines, contours, isophotes, silhouettes); they come */
/* back through the drawer as pass-true elements of the kind set here. The   */
/* view-dependent ones make the cache rebuild every frame.                    */
void AddDerivedCurves(VrnDspDbObjectClass *N, IPObjectStruct *P, const OglGridParams &Grid, OglCacheBuilder &B)
{
    const VrnDspOglObjPropsStruct &Pr = N->CurrentProps;
    // With Pass true the drawer appends the kernel's lines as they are. With false it would take
    // them for the node's own polygons and come back to this function.
    bool WasPass = PassState.Pass;
    PassState.Pass = true;
    IGDrawFlagsStruct Flags;
    IGSaveDrawFlags(&Flags);
    // All switches go down first, so that each Run has only its own one up and the kernel draws
    // one kind of line at a time.
    IGClearDrawFlags();
    // The kind is set before the kernel draws, because the drawer appends elements during the call
    // with whatever state the builder holds.
    auto Run = [&](int Kind, int &Switch, void (*Draw)(IPObjectStruct *)) {
        B.DrawState.Kind = Kind;
        Switch = 1;
        Draw(P);
        Switch = 0;
    };
    if (N->GetDrwBndry())
        Run(9, IGGlblDrawSurfaceBndry, IGDrawPolyBoundary);
    if (N->GetDrwDiscnt())
        Run(10, IGGlblDrawSurfaceDiscont, IGDrawPolyDiscontinuities);
    if (N->GetDrwKnotLns())
        Run(13, IGGlblDrawSurfaceKnotLns, IGDrawPolyKnotLines);
    if (N->GetDrwCont()) {
        IGDrawPolyContoursSetup(Pr.CntrsXDir.GetValue(), Pr.CntrsYDir.GetValue(), Pr.CntrsZDir.GetValue(),
                                static_cast<int>(Pr.CntrsNum.GetValue()));
        Run(11, IGGlblDrawSurfaceContours, IGDrawPolyContours);
    }
    // The global view matrix is overwritten below, so a copy is kept for the products and for
    // putting it back at the end.
    VrnMatType View, World, WorldView;
    std::memcpy(View, IGGlblCrntViewMat, sizeof(VrnMatType));
    if (!N->GetObjectMatrix(World))
        MatGenUnitMat(World);
    // The world matrix stands on the left: points are row vectors here, taken to the world first
    // and then to the view.
    MatMultTwo4by4(WorldView, World, View);
    // The state is copied into what follows, so this must come after the boundaries, knot lines
    // and contours, which do not depend on the view.
    B.DrawState.RebuildEveryFrame = true;
    if (N->GetDrwIsoph()) {
        // The kernel works on the object's own coordinates, so it needs the object's world matrix
        // folded into the view to judge directions.
        std::memcpy(IGGlblCrntViewMat, WorldView, sizeof(VrnMatType));
        IGDrawPolyIsophotesSetup(Pr.IsophXDir.GetValue(), Pr.IsophYDir.GetValue(), Pr.IsophZDir.GetValue(),
                                 static_cast<int>(Pr.IsophNum.GetValue()));
        Run(12, IGGlblDrawSurfaceIsophotes, IGDrawPolyIsophotes);
    }
    // Silhouettes get eight times the usual line offset: a RelPlnZOff of 0.5 gives 4.
    B.DrawState.DepthOffset = static_cast<float>(8.0 * Pr.RelPlnZOff.GetValue());
    if (N->GetDrwSilh()) {
        std::memcpy(IGGlblCrntViewMat, WorldView, sizeof(VrnMatType));
        Run(8, IGGlblDrawSurfaceSilh, IGDrawPolySilhouette);
        for (int p = 0; p < 3 && N->GetDrwRflctn(); p++) {
            if (!Grid.Planes[p].Enabled)
                continue;
            /* The mirror through the plane: t becomes 2c - t on its axis. */
            int a = GridPlaneAxis(p);
            VrnMatType Mirror, WorldMirror;
            MatGenUnitMat(Mirror);
            Mirror[a][a] = -1.0;
            // Row 3 holds the translation. For a plane at c = 3 the point t = 1 goes to -1 + 6 =
            // 5, as far behind the plane as it was in front.
            Mirror[3][a] = 2.0 * Grid.Planes[p].Origin[a];
            MatMultTwo4by4(WorldMirror, World, Mirror);
            // The mirror sits between world and view, since the plane is given in world
            // coordinates. The silhouette is thus the one seen in the reflection, not a mirror
            // image of the direct one.
            MatMultTwo4by4(IGGlblCrntViewMat, WorldMirror, View);
            Run(15, IGGlblDrawSurfaceSilh, IGDrawPolySilhouette);
        }
    }
    // Restores the shared view matrix, and below it the state that the lines changed, for whatever
    // the builder or kernel draws next.
    std::memcpy(IGGlblCrntViewMat, View, sizeof(VrnMatType));
    B.DrawState.DepthOffset = 0.0f;
    B.DrawState.RebuildEveryFrame = false;
    PassState.Pass = WasPass;
    IGRestoreDrawFlags(&Flags);
}

/* The display part of a directional light (or the light itself) shows the  */
/* light's direction: a line from the origin to twice the unit direction.    */
void AddLightDirection(OglCacheBuilder &B, VrnDspDbObjectClass *N)
{
    VrnDspDbObjectLightClass *L = nullptr;
    // Climbs the parents from the node itself and stops at the nearest light. A fourth coordinate
    // other than 0 marks a light with a place rather than a direction, and gets no line.
    for (VrnDspDbObjectClass *p = N; p != nullptr && L == nullptr; p = p->Parent)
        L = dynamic_cast<VrnDspDbObjectLightClass *>(p);
    if (L == nullptr || L->Props.Position[3] != 0.0)
        return;
    const double *d = L->Props.Position;
    double Len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Written as a negation so that a NaN length is turned away as well as zero.
    if (!(Len > 0.0) || !std::isfinite(Len))
        return;
    std::vector<OglVertex> Line(2, OglVertex{});
    // Line[0] stays at the origin. The direction (3, 0, 4) has length 5 and gives the end point
    // (1.2, 0, 1.6).
    for (int i = 0; i < 3; i++)
        Line[1].Position[i] = static_cast<float>(2.0 * d[i] / Len);
    for (OglVertex &v : Line)
        for (float &c : v.Color)
            c = 1.0f;
    bool WasShared = B.Shared;
    B.Shared = false;
    B.DrawState.Kind = 0;
    B.Primitive = OGL_PRIM_LINES;
    B.Append(std::move(Line), {});
    B.Shared = WasShared;
}

} /* namespace */

namespace {

/* How the node's polygons are finished (see OglPolygonFinish). */
OglPolygonFinish FinishOf(const VrnDspDbObjectClass *Node)
{
    OglPolygonFinish F;
    SetTexScale(F, Node);
    F.Flat = Node->GetShading() == 2;
    // Only geometry that went straight to the drawer is negated here. For the rest the kernel has
    // already had IGGlblFlipNormalOrient, and a second flip would undo the first.
    F.Negate = PassState.DirectPoly && Node->GetRvrsNrml();
    return F;
}

/* A poly object over the shared vertices: the mesh of a polygon object, */
/* or the arrays of the other kinds merged into the shared vertices.     */
struct SharedSource {
    bool IsMesh = false;
    OglMeshLists Mesh;
    // Once the vertices have moved into the shared ones, only the polygon records here remain of
    // use; their First counts into Remap.
    OglCacheArrays A;
    std::vector<uint32_t> Remap; /* A's vertices to the shared ones. */

    int PolygonCount() const { return IsMesh ? Mesh.PolygonCount : A.PolygonCount(); }
    /* The shape's indices; Again: they are asked for once more. */
    std::vector<uint32_t> Indices(StyledIndices I, bool AllEdges, bool Again)
    {
        if (!IsMesh) {
            std::vector<uint32_t> Idx = ArrayIndices(A, I, AllEdges);
            RemapIndices(Idx, Remap);
            return Idx;
        }
        if (I != StyledIndices::Faces && I != StyledIndices::Edges)
            return {};
        std::vector<uint32_t> &List = I == StyledIndices::Faces ? Mesh.Faces : Mesh.Edges;
        // The last request moves the list out to save a copy and leaves it empty, so a caller that
        // needs the same list later must pass Again. Front faces do so when back faces follow.
        return Again ? List : std::move(List);
    }
    /* The lines along the vertex normals, or along the polygon normals. */
    std::vector<OglVertex> NormalLines(const OglCacheBuilder &B, bool OfVertices, float NLen)
    {
        // The mesh lines were made along with the mesh, if they were asked for then. They are
        // moved out, so each kind can be fetched once.
        if (IsMesh)
            return std::move(OfVertices ? Mesh.VertexNormalLines : Mesh.PolygonNormalLines);
        // Reads through Remap because the arrays' own vertices are gone by now. B's shared
        // vertices must therefore still be in the order they had when Remap was made.
        auto Vtx = [&B, this](size_t i) -> const OglVertex & { return B.SharedVertices[Remap[i]]; };
        std::vector<OglVertex> L;
        if (OfVertices)
            for (size_t i = 0; i < Remap.size(); i++)
                AddNormalSegment(L, Vtx(i), Vtx(i).Position, Vtx(i).Normal, NLen);
        else
            for (const OglCachePolygon &Rec : A.Polygons)
                AddPolygonNormalSegment(
                    L, [&](int k) -> const OglVertex & { return Vtx(Rec.First + k); }, Rec.Count, Rec.Normal, NLen);
        return L;
    }
};

} /* namespace */

// Fills A with finished arrays for one poly object. When the conversion fails, it returns early,
// so callers test whether A has polygons instead of a result.
void BuildCacheArrays(const IPObjectStruct *P, OglCacheArrays &A, VrnDspDbObjectClass *Node)
{
    if (!PolygonsToCacheArrays(P, A))
        return;
    LogSkippedPolygons(A.Skipped, Node);
    const OglPolygonFinish F = FinishOf(Node);
    // Comes before strips are split and points expanded, so that each vertex is scaled once and
    // its copies take over the scaled value.
    ScaleTexCoords(A.Vertices.data(), A.Vertices.size(), F);
    int Kind = P->Tags & IP_OBJ_POLY_KIND_MASK;
    if (Kind == IP_OBJ_POINTLIST_KIND) {
        MakePointMarkers(A, PointSize(Node, P));
        return;
    }
    if (Kind == IP_OBJ_POLYLINE_KIND)
        return;
    // Must precede the normals: each triangle of a strip gets its own normal with its own Reversed
    // flag, and the split replaces the vertex array that is pointed into below.
    if (Kind == IP_OBJ_POLYSTRIP_KIND)
        SplitStrips(A);
    for (OglCachePolygon &Rec : A.Polygons)
        FinishPolygonNormals(Rec, &A.Vertices[Rec.First], F);
}

// Appends what one poly object contributes to the cache. With Pass true it is a single element in
// the state the caller has set up; otherwise the node's switches decide which elements are made,
// from faces to derived curves.
void FreeformToCacheArrays(VrnDspDbObjectClass *N, IPObjectStruct *P, const OglGridParams &Grid, OglCacheBuilder &B,
                           bool Pass)
{
    if (IP_IS_OLST_OBJ(P)) {
        const char *Name = P->ObjName;
        // Of the lists, only one with this name is drawn, in any letter case. Its first entry has
        // kind 6 and the later ones kind 16 with colours per vertex; a null entry ends the list
        // early.
        if (Name != nullptr && strcasecmp(Name, "SrfPolylines") == 0) {
            for (int i = 0; i < P->U.Lst.ListMaxLen && P->U.Lst.PObjList[i] != nullptr; i++) {
                B.DrawState.Kind = i == 0 ? 6 : 16;
                B.DrawState.PerVertexColor = i > 0;
                FreeformToCacheArrays(N, P->U.Lst.PObjList[i], Grid, B, true);
            }
            B.DrawState.PerVertexColor = false;
        }
        return;
    }
    if (!IP_IS_POLY_OBJ(P) || P->U.Pl.Empty())
        return;
    bool Lit = N->GetShading() != 0;
    int Kind = P->Tags & IP_OBJ_POLY_KIND_MASK;
    /* The lines of polylines and point lists are the object itself: they */
    /* take its colour (kind 0) under the solid or the wireframe switch,    */
    /* never repainted in the wireframe colour.                             */
    bool OwnLines = Kind == IP_OBJ_POLYLINE_KIND || Kind == IP_OBJ_POINTLIST_KIND;
    if (Pass) {
        OglCacheArrays A;
        BuildCacheArrays(P, A, N);
        if (A.Polygons.empty())
            return;
        // Polylines and point lists get their line shape, anything else its faces. The kind and
        // depth offset are left alone, as the caller chose them.
        StyledShape S = ShapeOf(P, OwnLines ? IG_DRAW_STYLE_WIREFRAME : IG_DRAW_STYLE_SOLID);
        AppendStyledElement(B, S, Lit, ArrayIndices(A, S.Indices, true), A.Vertices, A.PolygonCount());
        return;
    }
    IPObjectStruct *Src = N->Obj;
    const bool Culled = Kind == IP_OBJ_POLYGON_KIND || (Src != nullptr && IsSurfaceLike(Src));
    // Lines that are the object itself appear under either switch, but in this one step; Wire
    // below leaves them out so that they are not drawn twice.
    const bool Solid = N->GetDrwPgns() && (N->GetDrwSolid() || (OwnLines && N->GetDrwWrfrm()));
    // Culled objects obey the front and back switches separately. Polylines and point lists that
    // are not culled have no sides and go through the front step.
    const bool Front = Solid && (Culled ? N->GetDrwFFace() != 0 : Kind != IP_OBJ_POLYSTRIP_KIND);
    const bool Back = Solid && Culled && N->GetDrwBFace();
    const bool Wire = N->GetDrwPgns() && N->GetDrwWrfrm() && !OwnLines;
    float NLen = static_cast<float>(N->CurrentProps.RelNLen.GetValue());
    SharedSource S;
    if (Kind == IP_OBJ_POLYGON_KIND) {
        OglMeshWants W;
        W.Faces = Front || Back;
        W.Edges = Wire;
        W.AllEdges = N->GetDrwIEdge();
        W.VertexNormalLines = N->GetDrwVNrml();
        W.PolygonNormalLines = N->GetDrwPNrml();
        // Normals are asked for only when something uses them: lit faces or one of the two sorts
        // of normal lines.
        W.VertexNormals = (W.Faces && Lit) || W.VertexNormalLines || W.PolygonNormalLines;
        W.NormalLength = NLen;
        S.IsMesh = true;
        if (!BuildMeshLists(P, N, FinishOf(N), W, B, S.Mesh))
            return;
    } else {
        BuildCacheArrays(P, S.A, N);
        if (S.A.Polygons.empty())
            return;
        /* Appended, not replaced: the node's earlier poly objects index it */
        /* too. Point markers pair up in order without indices, so they     */
        /* stay as they are. The arrays' vertices move into the shared ones. */
        S.Remap = AppendSharedVertices(std::move(S.A.Vertices), B.SharedVertices, Kind != IP_OBJ_POINTLIST_KIND);
        // A moved-from vector may hold anything, so it is emptied explicitly.
        S.A.Vertices.clear();
    }
    float PlnZOff = static_cast<float>(N->CurrentProps.RelPlnZOff.GetValue());
    // The node's width times the object's own factor: 1.5 with an attribute of 2 gives 3.
    B.DrawState.LineWidth = static_cast<float>(N->CurrentProps.RelLnWidth.GetValue() * IntAttrOr1(Src));
    B.DrawState.RebuildEveryFrame = false;
    // From here on elements bring only indices, so faces and edges use one set of vertices.
    B.Shared = true;
    const std::vector<OglVertex> None;
    if (Solid) {
        B.DrawState.DepthOffset = 0.0f;
        B.DrawState.PerVertexColor = HasRGBAnywhere(P);
        StyledShape Shape = ShapeOf(P, IG_DRAW_STYLE_SOLID);
        B.DrawState.Culling = Culled;
        if (Front) {
            B.DrawState.Kind = 0;
            B.DrawState.CullFace = OGL_CULL_BACK;
            // Passing Back as the last argument keeps the face list for the back step, which takes
            // it for good.
            AppendStyledElement(B, Shape, Lit, S.Indices(Shape.Indices, false, Back), None, S.PolygonCount());
        }
        if (Back) {
            B.DrawState.Kind = 1;
            // Culling the front leaves the back faces, as a second element of another kind, so
            // that the two sides can be told apart.
            B.DrawState.CullFace = OGL_CULL_FRONT;
            AppendStyledElement(B, Shape, Lit, S.Indices(Shape.Indices, false, false), None, S.PolygonCount());
            B.PolygonCount -= S.PolygonCount(); /* One polygon drawn from both sides. */
        }
        B.DrawState.Culling = false;
        B.DrawState.CullFace = OGL_CULL_BACK;
        // Lines and points drawn over the faces get this offset, while the faces themselves had
        // none.
        B.DrawState.DepthOffset = PlnZOff;
        B.DrawState.PerVertexColor = false;
    }
    if (Wire) {
        B.DrawState.DepthOffset = PlnZOff;
        B.DrawState.Kind = 2;
        StyledShape Shape = ShapeOf(P, IG_DRAW_STYLE_WIREFRAME);
        AppendStyledElement(B, Shape, false, S.Indices(Shape.Indices, N->GetDrwIEdge(), false), None, S.PolygonCount());
    }
    B.DrawState.DepthOffset = PlnZOff;
    if (N->GetDrwPts()) {
        B.DrawState.Kind = 3;
        B.Primitive = OGL_PRIM_POINTS;
        if (Kind == IP_OBJ_POINTLIST_KIND) {
            // The arrays in S hold marker segments for a point list, so the bare points are
            // converted afresh and appended with their own vertices.
            OglCacheArrays Bare;
            PolygonsToCacheArrays(P, Bare);
            B.Shared = false;
            B.Append(std::move(Bare.Vertices), {});
            B.Shared = true;
        } else
            B.Append({}, {});
    }
    // Normal lines and derived curves have vertices of their own. With sharing left on, the drawer
    // would append the curves without their vertices.
    B.Shared = false;
    if (N->GetDrwVNrml()) {
        B.DrawState.Kind = 4;
        B.Primitive = OGL_PRIM_LINES;
        B.Append(S.NormalLines(B, true, NLen), {});
    }
    if (N->GetDrwPNrml()) {
        B.DrawState.Kind = 5;
        B.Primitive = OGL_PRIM_LINES;
        B.Append(S.NormalLines(B, false, NLen), {});
    }
    AddDerivedCurves(N, P, Grid, B);
    B.DrawState.DepthOffset = 0.0f;
    B.DrawState.LineWidth = 1.0f;
}

namespace {

/* Power-basis (or Gregory) records of a chain are replaced in place by     */
/* their Bezier form, keeping their attributes; records the conversion      */
/* rejects stay as they are.                                                */
template <class T, class G> void ReplaceByBezier(T *&Chain, G FromType, T *(*Convert)(const T *), void (*Free)(T *))
{
    // Slot points at the link to the current record, so the head of the chain and later records
    // are replaced in the same way.
    for (T **Slot = &Chain; *Slot != nullptr; Slot = &(*Slot)->Pnext) {
        T *Old = *Slot;
        if (Old->GType != FromType)
            continue;
        T *New = Convert(Old);
        if (New == nullptr)
            continue;
        // After the swap the old record carries the new one's attributes, and these go when it is
        // freed.
        std::swap(New->Attr, Old->Attr);
        New->Pnext = Old->Pnext;
        // Cut off from the chain first, so that freeing the old record cannot reach those that
        // follow.
        Old->Pnext = nullptr;
        Free(Old);
        *Slot = New;
    }
}

// True if a record has just one coordinate per control point, which gives a value but no place in
// space.
template <class T> bool AnyScalar(const T *Chain)
{
    for (const T *r = Chain; r != nullptr; r = r->Pnext)
        if (CAGD_NUM_OF_PT_COORD(r->PType) == 1)
            return true;
    return false;
}

/* A trimmed surface whose surfaces carry no trimming curves is its        */
/* surfaces: the object becomes a surface object in place.                  */
bool UntrimmedToSurface(IPObjectStruct *P)
{
    if (P->U.TrimSrfs == nullptr)
        return false;
    // The whole chain is checked before anything is moved, so a refusal leaves the object as it
    // was.
    for (const TrimSrfStruct *T = P->U.TrimSrfs; T != nullptr; T = T->Pnext)
        if (T->TrimCrvList != nullptr || T->Srf == nullptr)
            return false;
    CagdSrfStruct *Srfs = nullptr, **Tail = &Srfs;
    for (TrimSrfStruct *T = P->U.TrimSrfs; T != nullptr; T = T->Pnext) {
        *Tail = T->Srf;
        // The surface now belongs to the new chain. Clearing the pointer keeps it out of reach
        // when the object changes its type.
        T->Srf = nullptr;
        // A record may hold several surfaces in a row, so the tail runs to their end: a-b followed
        // by c becomes a-b-c.
        while (*Tail != nullptr)
            Tail = &(*Tail)->Pnext;
    }
    IPReallocNewTypeObject(P, IP_OBJ_SURFACE);
    P->U.Srfs = Srfs;
    return true;
}

} /* namespace */

// The drawer that the kernel calls for each poly object or list it produces. It receives the
// object alone, so the rest comes from PassState. Empty objects and lists without a first entry
// are dropped.
void DrawPolyToCache(IPObjectStruct *PObj)
{
    if (PObj == nullptr || PassState.Builder == nullptr)
        return;
    if (IP_IS_OLST_OBJ(PObj) && PObj->U.Lst.ListMaxLen > 0 && PObj->U.Lst.PObjList[0] == nullptr)
        return;
    if (IP_IS_POLY_OBJ(PObj) && PObj->U.Pl.Empty())
        return;
    FreeformToCacheArrays(PassState.Node, PObj, PassState.Grid, *PassState.Builder, PassState.Pass);
}

// Sends one object through the kernel with DrawPolyToCache as the drawer. It may change PObj in
// place: power-basis records become Bezier ones and an untrimmed surface changes its type. Each
// case must end in break rather than return, or the drawer and PassState would not be put back.
void TessellateObject(VrnDspDbObjectClass *Node, IPObjectStruct *PObj, const OglGridParams &Grid, OglCacheBuilder &B,
                      bool Pass)
{
    // Saved as a whole because calls nest: a multivariate is converted and passed to this function
    // again.
    PassStateStruct Saved = PassState;
    PassState.Node = Node;
    PassState.Builder = &B;
    PassState.Pass = Pass;
    PassState.Grid = Grid;
    PassState.DirectPoly = IP_IS_POLY_OBJ(PObj);
    IGDrawPolyFuncType Previous = IGDSetDrawPolyFunc(DrawPolyToCache);
    switch (PObj->ObjType) {
    case IP_OBJ_POLY: DrawPolyToCache(PObj); break;
    case IP_OBJ_POINT:
    case IP_OBJ_VECTOR:
    case IP_OBJ_CTLPT:
        if (Pass) /* Drawn once, in the build's step for points. */
            AddPointObject(Node, PObj, B);
        break;
    case IP_OBJ_CURVE:
        ReplaceByBezier(PObj->U.Crvs, CAGD_CPOWER_TYPE, CagdCnvrtPwr2BzrCrv, CagdCrvFree);
        if (AnyScalar(PObj->U.Crvs))
            TarvexLogPutStr("Aims to render a scalar curve...\n", 1);
        // Marks both the object and its curves before the kernel draws them.
        AttrIDSetIntAttrib(&PObj->AttrList, ATTR_CURVE_DRAWN, 1);
        for (CagdCrvStruct *Crv = PObj->U.Crvs; Crv != nullptr; Crv = Crv->Pnext)
            AttrIDSetIntAttrib(&Crv->Attr, ATTR_CURVE_DRAWN, 1);
        IGDrawCurve(PObj);
        break;
    case IP_OBJ_TRIMSRF:
        // The conversion must come before the kernel sees the surfaces, and it runs on each
        // record's own chain.
        for (TrimSrfStruct *T = PObj->U.TrimSrfs; T != nullptr; T = T->Pnext)
            if (T->Srf != nullptr)
                ReplaceByBezier(T->Srf, CAGD_SPOWER_TYPE, CagdCnvrtPwr2BzrSrf, CagdSrfFree);
        if (!UntrimmedToSurface(PObj)) {
            IGDrawTrimSrf(PObj);
            break;
        }
        // The object is a surface object by now, so the surface case finds its chain in U.Srfs.
        [[fallthrough]];
    case IP_OBJ_SURFACE:
        ReplaceByBezier(PObj->U.Srfs, CAGD_SPOWER_TYPE, CagdCnvrtPwr2BzrSrf, CagdSrfFree);
        if (AnyScalar(PObj->U.Srfs))
            TarvexLogPutStr("Aims to render a scalar surface...\n", 1);
        IGDrawSurface(PObj);
        break;
    case IP_OBJ_TRIVAR:
        // Trivariates with a scalar record are left out without a message, unlike curves and
        // surfaces, which are logged and still drawn.
        if (PObj->U.Trivars != nullptr && !AnyScalar(PObj->U.Trivars)) {
            /* The surfaces-only switch travels to the kernel on the object. */
            bool Mark = Node->CurrentProps.SrfsOnly.GetValue() &&
                        VORN_ATTR_IS_BAD_INT(AttrIDGetIntAttrib(PObj->AttrList, ATTR_SRFS_ONLY));
            if (Mark)
                AttrIDSetIntAttrib(&PObj->AttrList, ATTR_SRFS_ONLY, 1);
            IGDrawTrivar(PObj);
            if (Mark)
                AttrIDFreeOneAttribute(&PObj->AttrList, ATTR_SRFS_ONLY);
        }
        break;
    case IP_OBJ_TRISRF:
        ReplaceByBezier(PObj->U.TriSrfs, TRNG_TRISRF_GREGORY_TYPE, TrngCnvrtGregory2BzrTriSrf, TrngTriSrfFree);
        IGDrawTriangSrf(PObj);
        break;
    case IP_OBJ_STRING: IGDrawString(PObj); break;
    case IP_OBJ_MULTIVAR: {
        IPObjectStruct *Converted = IGConvertMultiVar(PObj);
        if (Converted != nullptr)
            TessellateObject(Node, Converted, Grid, B, Pass);
        break;
    }
    case IP_OBJ_MODEL: IGDrawModel(PObj); break;
    case IP_OBJ_VMODEL: IGDrawVModel(PObj); break;
    case IP_OBJ_LIST_OBJ: TarvexLogPutStr("Should not have lists at this time.\n", 1); break;
    default: break;
    }
    IGDSetDrawPolyFunc(Previous);
    PassState = Saved;
}

// Builds everything the node shows. Global kernel switches are saved at the start and restored at
// the end, with one kernel run per kind of line in between so that each gets its own kind and
// depth offset. A node without an object leaves the builder untouched.
void BuildObjectCache(OglCacheBuilder &B, VrnDspDbObjectClass *N, const OglGridParams &Grid)
{
    IPObjectStruct *P = N->Obj;
    if (P == nullptr)
        return;
    IGDrawFlagsStruct Flags;
    IGSaveDrawFlags(&Flags);
    const VrnDspOglObjPropsStruct &Pr = N->CurrentProps;
    IGGlblFourPerFlat = N->GetTwoPlsFlt() ? 0 : 1;
    /* The node's choice, for this build only. */
    struct ClipAtPoles {
        int Old;
        explicit ClipAtPoles(bool Clip) : Old(Cagd2PolyClipPolysAtPoles(Clip)) {}
        ~ClipAtPoles() { Cagd2PolyClipPolysAtPoles(Old); }
    } Clip(N->GetClipPoles());
    IGGlblNormalSize = Pr.RelNLen.GetValue();
    IGGlblLineWidth = static_cast<int>(Pr.RelLnWidth.GetValue());
    IGGlblNumOfIsolines[0] = static_cast<int>(Pr.RelNumIsosU.GetValue());
    IGGlblNumOfIsolines[1] = static_cast<int>(Pr.RelNumIsosV.GetValue());
    IGGlblNumOfIsolines[2] = static_cast<int>(Pr.RelNumIsosW.GetValue());
    if (N->GetDrwPgns()) {
        // Takes the pending rebuild request and stores 0 in its place. The old polygons must go
        // before the polygon run, or the new fineness would have nothing to act on.
        bool Was = N->GetSetRbPgns(0);
        if (Was || N->GetRbAlws())
            IGActiveListFreePolyIsoAttribute(P, 1, 0, 0, 0);
        IGGlblPlgnFineness = Pr.RelPgnFnns.GetValue();
        IGGlblPolygonOptiApprox = N->GetPgnOAprx();
    }
    if (N->GetDrwSIsos()) {
        bool Was = N->GetSetRbPln(0);
        if (Was || N->GetRbAlws())
            IGActiveListFreePolyIsoAttribute(P, 0, 1, 0, 0);
        IGGlblPllnFineness = Pr.RelPlnFnns.GetValue();
        IGGlblPolylineOptiApprox = N->GetPlnOAprx() ? 1 : 0;
    }
    /* Contours and isophotes are cut from the polylines' source polygons.  */
    for (bool On : {N->GetDrwCont(), N->GetDrwIsoph()})
        if (On && (N->GetSetRbPln(0) || N->GetRbAlws()))
            IGActiveFreePolyIsoAttribute(P, 0, 0, 0, 0);
    int Shading = N->GetShading();
    // A shading value outside 0 to 3 leaves the kernel's model as it is.
    if (Shading >= 0 && Shading <= 3)
        IGGlblShadingModel = Shading;
    IGGlblPolygonStrips = 0;
    IGClearDrawFlags();

    IGGlblDrawPolygons = 1;
    IGGlblDrawSurfacePoly = 1;
    IGGlblDrawInternal = N->GetDrwIEdge();
    // Meant for geometry the kernel tessellates; poly objects skip it and are negated in FinishOf.
    IGGlblFlipNormalOrient = N->GetRvrsNrml();
    TessellateObject(N, P, Grid, B, false);

    IGClearDrawFlags();
    // The polygon run leaves its own kind and flags in the state, so the line runs start from the
    // defaults with only the width set.
    B.DrawState = OglDrawState();
    B.DrawState.LineWidth = static_cast<float>(Pr.RelLnWidth.GetValue() * IntAttrOr1(P));
    // The first run passed these by because Pass was false, so this is the one time they are
    // drawn.
    if (P->ObjType == IP_OBJ_POINT || P->ObjType == IP_OBJ_VECTOR || P->ObjType == IP_OBJ_CTLPT) {
        B.DrawState.Kind = 0;
        IGGlblDrawStyle = IG_DRAW_STYLE_SOLID;
        TessellateObject(N, P, Grid, B, true);
        IGClearDrawFlags();
    } else if (IP_IS_FFGEOM_OBJ(P)) {
        float ZOff = static_cast<float>(Pr.RelPlnZOff.GetValue());
        // Each block follows the same order: set offset and kind, raise one switch, run, lower all
        // switches, reset the offset. A switch left up would bring its lines into the next block
        // under the wrong kind.
        if (N->GetDrwSIsos()) {
            B.DrawState.DepthOffset = ZOff;
            B.DrawState.Kind = 6;
            IGGlblDrawStyle = IG_DRAW_STYLE_WIREFRAME;
            IGGlblDrawSurfaceOrient = Pr.DrwOrient.GetValue() ? 1 : 0;
            IGGlblDrawSurfaceWire = 1;
            TessellateObject(N, P, Grid, B, true);
            IGClearDrawFlags();
            B.DrawState.DepthOffset = 0.0f;
        }
        if (N->GetDrwKnotLns()) {
            B.DrawState.DepthOffset = ZOff;
            B.DrawState.Kind = 13;
            IGGlblDrawStyle = IG_DRAW_STYLE_WIREFRAME;
            IGGlblDrawSurfaceKnotLns = 1;
            TessellateObject(N, P, Grid, B, true);
            IGClearDrawFlags();
            B.DrawState.DepthOffset = 0.0f;
        }
        if (Pr.DrwCtMsh.GetValue()) {
            B.DrawState.DepthOffset = ZOff;
            B.DrawState.Kind = 7;
            IGGlblDrawSurfaceMesh = 1;
            TessellateObject(N, P, Grid, B, true);
            IGClearDrawFlags();
            B.DrawState.DepthOffset = 0.0f;
        }
    }
    AddLightDirection(B, N);
    if (N->GetDrwBBox())
        AddBoundingBox(B, P, N->GetDrwBBWrfrm(), N->GetDrwBBSolid());
    B.DrawState.LineWidth = 1.0f;
    // Waits until the last element is in, since the remap tables and index lists above refer to
    // shared vertices by their position.
    OptimizeSharedVertexOrder(B);
    IGRestoreDrawFlags(&Flags);
}

} /* namespace gr */
