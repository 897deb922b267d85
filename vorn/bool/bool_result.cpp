/* The result's polygons: source polygons the other operand leaves whole are
 * kept whole, split ones give their kept pieces as triangles; every vertex
 * on the welded coordinates, so that the pieces of both operands meet
 * exactly. */
#include <algorithm>
#include <cmath>

#include "bool/bool_result.h"
#include "vorn/attribut.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"

namespace {

/* The polygon's plane: its own when it has one, else Newell's. */
void SourcePlane(const IPPolygonStruct *Pl, VrnPlaneType Plane)
{
    if (Pl->Tags & IP_POLY_PLANE_TAG) {
        std::copy(Pl->Plane, Pl->Plane + 4, Plane);
        return;
    }
    // The plane is computed on a shallow copy, which still points at the source's vertex list, so
    // the const source polygon keeps its own tags and plane.
    IPPolygonStruct Tmp = *Pl;
    Tmp.Pnext = nullptr;
    Tmp.Tags = 0;
    IPUpdatePolyPlane(&Tmp);
    std::copy(Tmp.Plane, Tmp.Plane + 4, Plane);
}

/* Reverses a made polygon: its vertices, plane and vertex normals. */
void Reverse(IPPolygonStruct *Pl)
{
    IPReverseVrtxList(Pl);
    IPVertexStruct *V = Pl->PVertex;
    do {
        if (V->Tags & IP_VRTX_NORMAL_TAG)
            for (double &c : V->Normal)
                c = -c;
        // A vertex list may end in null or close on its first vertex; the loop stops at either.
        V = V->Pnext;
    } while (V != nullptr && V != Pl->PVertex);
}

} // namespace

// A, P and Pts are references into the arrangement, so the arrangement must outlive this object.
BoolResultClass::BoolResultClass(const BoolArrangementStruct &A) : A(A), P(A.Prep), Pts(A.Points)
{
    /* At most a polygon per uncut triangle and per piece. */
    Made.reserve(static_cast<std::size_t>(A.NumUnits(0)) + A.NumUnits(1));
}

// A constructed point gives its rounded position here. Vertices made for the same point number
// take the same coordinates whichever operand they come from, which is what makes the pieces join.
void BoolResultClass::SetCoord(IPVertexStruct *V, int p) const
{
    const BoolPt &c = Pts.Coord(p);
    for (int k = 0; k < 3; k++)
        V->Coord[k] = P.Source(c[k]);
}

// Constructed points have no source vertex, so they return early. When the polygon visits a point
// twice, its first vertex there is the one returned.
const IPVertexStruct *BoolResultClass::SourceOf(const BoolOperandStruct &Op, int Poly, int p) const
{
    if (!Pts.IsVertex(p))
        return nullptr;
    for (int j = Op.First[Poly]; j < Op.First[Poly + 1]; j++)
        if (Op.Vrtx[j] == p)
            return Op.Src[j];
    return nullptr;
}

// Direction counts: in a polygon with points 4, 7, 9 the closing edge 9 to 4 is found through the
// modulo, but 4 to 9 is not.
bool BoolResultClass::PolyEdge(const BoolOperandStruct &Op, int Poly, int a, int b) const
{
    const int First = Op.First[Poly], n = Op.First[Poly + 1] - First;
    for (int j = 0; j < n; j++)
        if (Op.Vrtx[First + j] == a && Op.Vrtx[First + (j + 1) % n] == b)
            return true;
    return false;
}

/* A vertex at point p of triangle t: the source vertex's copy at a      */
/* corner, else a new one with the normal (and UV values) interpolated.  */
IPVertexStruct *BoolResultClass::MakeVertex(const BoolOperandStruct &Op, int t, int p, int Axis) const
{
    const BoolTriStruct &T = Op.Tris[t];
    IPVertexStruct *V;
    // A corner keeps the source's normal and attributes. Its internal tag described the edge
    // leaving it in the source polygon, so it is cleared, and Piece sets it again for the new
    // edge.
    if (const IPVertexStruct *Src = SourceOf(Op, T.Poly, p)) {
        V = IPCopyVertex(Src);
        V->Pnext = nullptr;
        V->Tags &= ~IP_VRTX_INTERNAL_TAG;
        SetCoord(V, p);
        return V;
    }
    V = IPAllocVertex2(nullptr);
    SetCoord(V, p);
    const IPVertexStruct *Corner[3];
    // Without a source vertex at all three corners there is nothing to interpolate from, and the
    // vertex keeps only its coordinates.
    for (int k = 0; k < 3; k++)
        if ((Corner[k] = SourceOf(Op, T.Poly, T.V[k])) == nullptr)
            return V;
    /* Barycentric weights in the plane seen down the triangle's axis. */
    const int i = (Axis + 1) % 3, j = (Axis + 2) % 3;
    // Twice the signed area in the projection that drops Axis; the factor and the sign cancel in
    // the quotients below.
    auto Area = [&](const VrnRType *a, const VrnRType *b, const VrnRType *c) {
        return (b[i] - a[i]) * (c[j] - a[j]) - (b[j] - a[j]) * (c[i] - a[i]);
    };
    const double Whole = Area(Corner[0]->Coord, Corner[1]->Coord, Corner[2]->Coord);
    if (Whole == 0)
        return V;
    double w[3];
    // Each weight is the area facing corner k over the whole. With corners (0,0), (4,0), (0,4) and
    // the point (1,1), Whole is 16 and the areas are 8, 4 and 4, giving weights 0.5, 0.25 and
    // 0.25.
    for (int k = 0; k < 3; k++)
        w[k] = Area(V->Coord, Corner[(k + 1) % 3]->Coord, Corner[(k + 2) % 3]->Coord) / Whole;
    if ((Corner[0]->Tags & Corner[1]->Tags & Corner[2]->Tags & IP_VRTX_NORMAL_TAG) != 0) {
        double n[3] = {0, 0, 0};
        for (int k = 0; k < 3; k++)
            for (int c = 0; c < 3; c++)
                n[c] += w[k] * Corner[k]->Normal[c];
        const double Len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // Blended normals are shorter than unit length, hence the division. Opposite ones can
        // cancel to zero, and then the vertex gets no normal and no tag.
        if (Len > 0) {
            for (int c = 0; c < 3; c++)
                V->Normal[c] = n[c] / Len;
            V->Tags |= IP_VRTX_NORMAL_TAG;
        }
    }
    if (UVVals) {
        const VrnRType *uv[3];
        for (int k = 0; k < 3; k++)
            if ((uv[k] = AttrIDGetUVAttrib(Corner[k]->Attr, IP_ATTR_ID_UV)) == nullptr)
                return V;
        AttrIDSetUVAttrib(&V->Attr, IP_ATTR_ID_UV, w[0] * uv[0][0] + w[1] * uv[1][0] + w[2] * uv[2][0],
                          w[0] * uv[0][1] + w[1] * uv[1][1] + w[2] * uv[2][1]);
    }
    return V;
}

// From here Made owns the polygon, until Take hands it out or the destructor frees it.
void BoolResultClass::Put(IPPolygonStruct *Pl, bool Reversed)
{
    if (Reversed)
        Reverse(Pl);
    Made.push_back(Pl);
}

void BoolResultClass::Whole(const BoolOperandStruct &Op, int Poly, bool Reversed)
{
    const IPPolygonStruct *Src = Op.Polys[Poly];
    IPVertexStruct *Head = nullptr, **Tail = &Head;
    // Tail points at the link to fill next, so the first vertex needs no special case and the
    // source order is kept. Unlike in MakeVertex, internal tags stay as copied, since the edges
    // are unchanged.
    for (int j = Op.First[Poly]; j < Op.First[Poly + 1]; j++) {
        *Tail = IPCopyVertex(Op.Src[j]);
        (*Tail)->Pnext = nullptr;
        SetCoord(*Tail, Op.Vrtx[j]);
        Tail = &(*Tail)->Pnext;
    }
    IPPolygonStruct *Pl = IPAllocPolygon(Src->Tags & (IP_POLY_PLANE_TAG | IP_POLY_CONVEX_TAG), Head, nullptr);
    Pl->Attr = AttrCopyAttributes(Src->Attr);
    std::copy(Src->Plane, Src->Plane + 4, Pl->Plane);
    Put(Pl, Reversed);
}

/* Triangle a, b, c of source triangle t: Curve(k) tells whether its edge */
/* k lies on the curve, OnBorder(k) whether on the source polygon's.      */
template <typename CurveFn, typename BorderFn>
void BoolResultClass::Piece(const BoolOperandStruct &Op, int t, const std::array<int, 3> &V, const VrnPlaneType Plane,
                            int Axis, bool Reversed, CurveFn Curve, BorderFn OnBorder)
{
    IPVertexStruct *Vs[3];
    for (int k = 0; k < 3; k++)
        Vs[k] = MakeVertex(Op, t, V[k], Axis);
    /* Points apart by less than the doubles' resolution round to one: the */
    /* piece has no area left, and its other edges lie on each other.     */
    for (int k = 0; k < 3; k++)
        if (std::equal(Vs[k]->Coord, Vs[k]->Coord + 3, Vs[(k + 1) % 3]->Coord)) {
            // The vertices are not linked yet, so each one is freed by itself.
            for (IPVertexStruct *v : Vs)
                IPFreeVertex(v);
            return;
        }
    // Edge k runs from vertex k to the next, so its internal tag sits on vertex k. Edges that come
    // only from the triangulation or the cutting get it.
    for (int k = 0; k < 3; k++) {
        Vs[k]->Pnext = k < 2 ? Vs[k + 1] : nullptr;
        if (!Curve(k) && !OnBorder(k))
            Vs[k]->Tags |= IP_VRTX_INTERNAL_TAG;
    }
    IPPolygonStruct *Pl = IPAllocPolygon(IP_POLY_PLANE_TAG, Vs[0], nullptr);
    Pl->Attr = AttrCopyAttributes(Op.Polys[Op.Tris[t].Poly]->Attr);
    std::copy(Plane, Plane + 4, Pl->Plane);
    Put(Pl, Reversed);
}

// Side holds one entry per triangle of the operand first, then one per piece of its cut triangles.
// Made grows in the order of the source polygons.
void BoolResultClass::AddOperand(int o, const std::vector<BoolSideType> &Side, bool (*Kept)(BoolSideType, int),
                                 bool Reversed)
{
    const BoolOperandStruct &Op = P.Op[o];
    const int NumTris = static_cast<int>(Op.Tris.size());
    for (int Poly = 0; Poly < static_cast<int>(Op.Polys.size()); Poly++) {
        const int T0 = Op.PolyTris[Poly], T1 = Op.PolyTris[Poly + 1];
        if (T0 == T1)
            continue;
        bool Whole = true, Any = false;
        for (int t = T0; t < T1; t++) {
            // The polygon is whole when no triangle is cut and all lie on the first one's side. A
            // cut triangle counts as possibly kept, because its pieces are judged one by one
            // further down.
            Whole = Whole && A.CutOf[o][t] < 0 && Side[t] == Side[T0];
            Any = Any || (A.CutOf[o][t] >= 0 || Kept(Side[t], o));
        }
        if (!Any)
            continue;
        if (Whole) {
            if (Kept(Side[T0], o))
                this->Whole(Op, Poly, Reversed);
            continue;
        }
        VrnPlaneType Plane;
        SourcePlane(Op.Polys[Poly], Plane);
        for (int t = T0; t < T1; t++) {
            const BoolTriStruct &T = Op.Tris[t];
            const int c = A.CutOf[o][t];
            // A cut triangle keeps the axis of its cut, so that the orientation tests on its
            // pieces use the same projection.
            const int Axis =
                c >= 0 ? A.Cuts[o][c].Axis : BoolNormalAxis(P.Vrtcs[T.V[0]], P.Vrtcs[T.V[1]], P.Vrtcs[T.V[2]]);
            if (c < 0) {
                // An uncut triangle of a split polygon has no curve on it. Its edges that are not
                // polygon edges are diagonals of the triangulation and become internal.
                if (Kept(Side[t], o))
                    Piece(
                        Op, t, {T.V[0], T.V[1], T.V[2]}, Plane, Axis, Reversed, [](int) { return false; },
                        [&](int k) { return PolyEdge(Op, T.Poly, T.V[k], T.V[(k + 1) % 3]); });
                continue;
            }
            const BoolCutStruct &C = A.Cuts[o][c];
            for (int j = 0; j < static_cast<int>(C.Pieces.size()); j++) {
                // With 10 triangles, a first piece of 4 and j = 2, the side is read at Side[16].
                if (!Kept(Side[NumTris + A.FirstPiece[o][c] + j], o))
                    continue;
                const std::array<int, 3> &V = C.Pieces[j];
                /* A piece's edge lies on the triangle's edge e when both */
                /* ends lie on e's line.                                  */
                auto OnBorder = [&](int k) {
                    // A piece's ends may be constructed points in the middle of a triangle edge,
                    // so comparing point numbers would miss them. The triangle edge found must
                    // itself be a polygon edge, not a diagonal.
                    for (int e = 0; e < 3; e++) {
                        const int x = T.V[e], y = T.V[(e + 1) % 3];
                        if (Pts.Orient2D(x, y, V[k], Axis) == 0 && Pts.Orient2D(x, y, V[(k + 1) % 3], Axis) == 0)
                            return PolyEdge(Op, T.Poly, x, y);
                    }
                    return false;
                };
                Piece(
                    Op, t, V, Plane, Axis, Reversed, [&](int k) { return C.Curve(V[k], V[(k + 1) % 3]) != nullptr; },
                    OnBorder);
            }
        }
    }
}

IPPolygonStruct *BoolLinkPolys(VrnLargeVector<IPPolygonStruct *> &Made, int SortAxis)
{
    if (SortAxis >= 0) {
        std::vector<std::pair<double, IPPolygonStruct *>> Keyed;
        Keyed.reserve(Made.size());
        for (IPPolygonStruct *Pl : Made) {
            double Least = HUGE_VAL;
            const IPVertexStruct *V = Pl->PVertex;
            do {
                Least = std::fmin(Least, V->Coord[SortAxis]);
                V = V->Pnext;
            } while (V != nullptr && V != Pl->PVertex);
            Keyed.emplace_back(Least, Pl);
        }
        // The stable sort leaves polygons with equal keys in the order they were added: keys 2, 1,
        // 2 give the second, the first, then the third.
        std::stable_sort(Keyed.begin(), Keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (std::size_t i = 0; i < Made.size(); i++)
            Made[i] = Keyed[i].second;
    }
    IPPolygonStruct *Head = nullptr;
    // Linking from the back makes the first polygon the head; an empty Made gives a null list.
    for (auto It = Made.rbegin(); It != Made.rend(); ++It) {
        (*It)->Pnext = Head;
        Head = *It;
    }
    // The caller now owns the list, and clearing Made keeps the destructor from freeing it.
    Made.clear();
    return Head;
}

IPPolygonStruct *BoolResultClass::Take(int SortAxis)
{
    return BoolLinkPolys(Made, SortAxis);
}

// Frees just the polygons that were added and not taken.
BoolResultClass::~BoolResultClass()
{
    for (IPPolygonStruct *Pl : Made)
        IPFreePolygon(Pl);
}
