/* Texture coordinates for polygons: planar over the object's two widest
 * extents, or box mapped per polygon along its plane; and their affine
 * change. They live in each vertex's "uvvals" attribute. */
#include <cmath>
#include <utility>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"

namespace {

// Calls f once for each vertex, with its polygon, and ends properly on both linear and circular
// lists. PObj must hold polygons, which the callers check first.
template <class F> void EachVertex(IPObjectStruct *PObj, F f)
{
    for (IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        IPVertexStruct *First = Pl->PVertex;
        for (IPVertexStruct *V = First; V != nullptr; V = V->Pnext == First ? nullptr : V->Pnext)
            f(Pl, V);
    }
}

// The axis in which the vector is largest by absolute value. Ties go to the later axis: (1, 1, 0)
// gives 1 and (1, 1, 1) gives 2.
int Dominant(const VrnRType *n)
{
    return std::fabs(n[0]) > std::fabs(n[1]) ? (std::fabs(n[0]) > std::fabs(n[2]) ? 0 : 2)
                                             : (std::fabs(n[1]) > std::fabs(n[2]) ? 1 : 2);
}

} // namespace

// Projects each vertex along one axis and maps the other two coordinates to the object's bounding
// box. The axis is the box's narrowest for the whole object or, with BoxMap, the dominant one of
// each polygon's normal. Existing texture coordinates are replaced.
void GMGenUVValsForPolys(IPObjectStruct *PObj, VrnRType UScale, VrnRType VScale, VrnRType WScale, VrnBType BoxMap)
{
    if (PObj == nullptr || !IP_IS_POLY_OBJ(PObj))
        return;
    GMBBBoxStruct BBox;
    GMBBComputeBboxObject(PObj, &BBox);
    VrnRType Size[3];
    // A flat extent is replaced by 1: the coordinate then comes out as 0 instead of 0 / 0.
    for (int k = 0; k < 3; k++)
        Size[k] = BBox.Max[k] > BBox.Min[k] ? BBox.Max[k] - BBox.Min[k] : 1;
    /* Planar: the two widest axes, in axis order. */
    int Narrow = Size[0] <= Size[1] && Size[0] <= Size[2] ? 0 : Size[1] <= Size[2] ? 1 : 2;
    // Indexed by space axis, and so used for box mapping only. The planar case takes UScale and
    // VScale in order whichever axes remain, and ignores WScale.
    const VrnRType Scale[3] = {UScale, VScale, WScale};
    EachVertex(PObj, [&](IPPolygonStruct *Pl, IPVertexStruct *V) {
        int Drop = Narrow;
        if (BoxMap) {
            // The plane's first three coefficients are its normal, so they have to be present
            // before the axis is picked.
            if (!(Pl->Tags & IP_POLY_PLANE_TAG))
                IPUpdatePolyPlane(Pl);
            Drop = Dominant(Pl->Plane);
        }
        int a = (Drop + 1) % 3, b = (Drop + 2) % 3;
        // Lower axis first: dropping y gives a = 2 and b = 0, swapped so that u follows x and v
        // follows z.
        if (a > b)
            std::swap(a, b);
        // With a box from 2 to 6 in x, a vertex at 3 gets 0.25, and a scale of 4 makes that 1.
        VrnRType u = (V->Coord[a] - BBox.Min[a]) / Size[a], v = (V->Coord[b] - BBox.Min[b]) / Size[b];
        AttrIDSetUVAttrib(&V->Attr, IP_ATTR_ID_UV, u * (BoxMap ? Scale[a] : UScale), v * (BoxMap ? Scale[b] : VScale));
    });
}

// Scales first and then translates: u = 0.5 with scale 2 and translation 1 becomes 2. Vertices
// without texture coordinates stay without.
void GMAffineTransUVVals(IPObjectStruct *PObj, const VrnRType Scale[2], const VrnRType Trans[2])
{
    if (PObj == nullptr || !IP_IS_POLY_OBJ(PObj))
        return;
    EachVertex(PObj, [&](IPPolygonStruct *, IPVertexStruct *V) {
        const VrnRType *uv = AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV);
        if (uv != nullptr)
            AttrIDSetUVAttrib(&V->Attr, IP_ATTR_ID_UV, uv[0] * Scale[0] + Trans[0], uv[1] * Scale[1] + Trans[1]);
    });
}

namespace {

// A polygon corner as two borrowed pointers, to its position and its texture coordinates. Both
// belong to the vertex, so they are good only while it and its attribute stay in place.
struct UVPt {
    const VrnRType *P;
    const VrnRType *UV;
};

/* The closest point to Q of the triangle ABC, as barycentric weights.    */
void TriangleWeights(const VrnRType *Q, const VrnRType *A, const VrnRType *B, const VrnRType *C, VrnRType W[3])
{
    VrnRType e0[3], e1[3], d[3];
    for (int k = 0; k < 3; k++) {
        e0[k] = B[k] - A[k];
        e1[k] = C[k] - A[k];
        d[k] = Q[k] - A[k];
    }
    auto Dot = [](const VrnRType *a, const VrnRType *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    // Dot products for the least-squares problem A + s e0 + t e1 = Q. Its two equations, a s + b t
    // = p and b s + c t = q, are solved by Cramer's rule with determinant Den, which projects Q
    // onto the triangle's plane.
    const VrnRType a = Dot(e0, e0), b = Dot(e0, e1), c = Dot(e1, e1), p = Dot(e0, d), q = Dot(e1, d);
    const VrnRType Den = a * c - b * b;
    VrnRType s = 0.0, t = 0.0;
    if (Den > 1e-300) {
        s = (c * p - b * q) / Den;
        t = (a * q - b * p) / Den;
    }
    // Inside, s, t and 1 - s - t are all non-negative; one negative value puts the projection
    // beyond an edge.
    if (s < 0.0 || t < 0.0 || s + t > 1.0) {
        /* Outside: the nearest point of the three edges. */
        struct Edge {
            // End points of the edges AB, BC and CA in (s, t), where A is (0, 0), B is (1, 0) and
            // C is (0, 1).
            VrnRType s0, t0, s1, t1;
        } const Edges[3] = {{0, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 0, 0}};
        VrnRType Best = -1.0;
        for (const Edge &E : Edges) {
            VrnRType P0[3], P1[3], D[3];
            for (int k = 0; k < 3; k++) {
                P0[k] = A[k] + E.s0 * e0[k] + E.t0 * e1[k];
                P1[k] = A[k] + E.s1 * e0[k] + E.t1 * e1[k];
                D[k] = P1[k] - P0[k];
            }
            VrnRType L = Dot(D, D), r = 0.0;
            if (L > 0.0) {
                VrnRType QP[3] = {Q[0] - P0[0], Q[1] - P0[1], Q[2] - P0[2]};
                // Clamping keeps the foot of the perpendicular on the segment, so beyond an end
                // the corner itself is nearest.
                r = std::fmin(1.0, std::fmax(0.0, Dot(QP, D) / L));
            }
            VrnRType X[3], Dist = 0.0;
            for (int k = 0; k < 3; k++) {
                X[k] = P0[k] + r * D[k] - Q[k];
                Dist += X[k] * X[k];
            }
            if (Best < 0.0 || Dist < Best) {
                Best = Dist;
                // The position along the edge is turned back into s and t, so the weights below
                // serve both cases.
                s = E.s0 + r * (E.s1 - E.s0);
                t = E.t0 + r * (E.t1 - E.t0);
            }
        }
    }
    // The weights sum to 1 by construction, so they reproduce constant values exactly up to
    // rounding.
    W[0] = 1.0 - s - t;
    W[1] = s;
    W[2] = t;
}

// Squared distance; limits compared with it must be squared too.
VrnRType Dist2(const VrnRType *a, const VrnRType *b)
{
    return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
}

} // namespace

// Gives V the texture coordinates that Pl has at V's position. The nearest edge is tried first; if
// V isn't on it, the nearest triangle of a fan around the first vertex decides. Returns false,
// with V unchanged, when an argument is null, Pl has no vertices or one of them lacks texture
// coordinates.
VrnBType GMInterpVrtxUVFromPl(IPVertexStruct *V, const IPPolygonStruct *Pl)
{
    if (V == nullptr || Pl == nullptr)
        return false;
    std::vector<UVPt> Pts;
    VrnRType Size = 0.0;
    for (const IPVertexStruct *U = Pl->PVertex; U != nullptr; U = U->Pnext == Pl->PVertex ? nullptr : U->Pnext) {
        const VrnRType *UV = AttrIDGetUVAttrib(U->Attr, IP_ATTR_ID_UV);
        if (UV == nullptr)
            return false;
        // The largest squared distance from the first vertex, a measure of size that makes the
        // edge tolerance relative.
        if (!Pts.empty())
            Size = std::fmax(Size, Dist2(U->Coord, Pts[0].P));
        Pts.push_back(UVPt{U->Coord, UV});
    }
    if (Pts.empty())
        return false;
    const VrnRType *Q = V->Coord;
    VrnRType U = Pts[0].UV[0], W = Pts[0].UV[1];
    /* On an edge (a polyline's segments and a polygon's boundary alike):   */
    /* along it; a fan triangle of a planar polyline could hold the point  */
    /* and mix far vertices in.                                             */
    const VrnRType OnEdge = 1e-18 * std::fmax(Size, 1e-300);
    VrnRType BestEdge = -1.0, Best = -1.0;
    // Two points form one segment; from three on, the last is joined to the first as well. A
    // single point has no edge and keeps the values set above.
    for (size_t i = 0; i + 1 < Pts.size() || (Pts.size() > 2 && i < Pts.size()); i++) {
        const UVPt &A = Pts[i], &B = Pts[(i + 1) % Pts.size()];
        VrnRType D[3] = {B.P[0] - A.P[0], B.P[1] - A.P[1], B.P[2] - A.P[2]},
                 L = D[0] * D[0] + D[1] * D[1] + D[2] * D[2];
        // A zero-length edge counts as its start point.
        VrnRType r = L > 0.0 ? ((Q[0] - A.P[0]) * D[0] + (Q[1] - A.P[1]) * D[1] + (Q[2] - A.P[2]) * D[2]) / L : 0.0;
        r = std::fmin(1.0, std::fmax(0.0, r));
        VrnRType X[3] = {A.P[0] + r * D[0], A.P[1] + r * D[1], A.P[2] + r * D[2]};
        const VrnRType d = Dist2(X, Q);
        if (BestEdge < 0.0 || d < BestEdge) {
            BestEdge = d;
            U = A.UV[0] + r * (B.UV[0] - A.UV[0]);
            W = A.UV[1] + r * (B.UV[1] - A.UV[1]);
        }
    }
    // OnEdge limits a squared distance: when the farthest vertex is 10 away, Size is 100 and the
    // limit 1e-16, hence a distance of 1e-8. With two points the fan is empty and the segment's
    // values stand.
    if (Pts.size() == 1 || BestEdge > OnEdge) {
        for (size_t i = 1; i + 1 < Pts.size(); i++) {
            VrnRType Wt[3], X[3];
            TriangleWeights(Q, Pts[0].P, Pts[i].P, Pts[i + 1].P, Wt);
            for (int k = 0; k < 3; k++)
                X[k] = Wt[0] * Pts[0].P[k] + Wt[1] * Pts[i].P[k] + Wt[2] * Pts[i + 1].P[k];
            // Distance from Q to the triangle's nearest point. For a planar convex polygon the
            // triangle that holds Q gives about 0 and wins; the first triangle replaces the edge's
            // values in any case, as Best starts negative.
            const VrnRType d = Dist2(X, Q);
            if (Best < 0.0 || d < Best) {
                Best = d;
                U = Wt[0] * Pts[0].UV[0] + Wt[1] * Pts[i].UV[0] + Wt[2] * Pts[i + 1].UV[0];
                W = Wt[0] * Pts[0].UV[1] + Wt[1] * Pts[i].UV[1] + Wt[2] * Pts[i + 1].UV[1];
            }
        }
    }
    // Stored last, after all reads, since V may itself be a vertex of Pl.
    AttrIDSetUVAttrib(&V->Attr, IP_ATTR_ID_UV, U, W);
    return true;
}
