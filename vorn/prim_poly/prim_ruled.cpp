/* The polygonal ruled surface between two outlines, vertex to vertex. */
#include <array>
#include <cmath>
#include <vector>

#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

#include "prim_poly_internal.h"

namespace {

using Pt3 = std::array<VrnRType, 3>;

/* Four points are coplanar when the fourth lies this close (relative to */
/* the quad's size) to the plane of the first three.                     */
const double COPLANAR_EPS = 1e-9;

/* The vertices of the first polygon of a poly object (circular lists stop */
/* at the wrap); empty when there is none.                                 */
std::vector<Pt3> Outline(const IPObjectStruct *PObj)
{
    // Polygons after the first one are ignored.
    std::vector<Pt3> Pts;
    const IPPolygonStruct *Pl = PObj->U.Pl;
    if (Pl == nullptr)
        return Pts;
    for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
        Pts.push_back({V->Coord[0], V->Coord[1], V->Coord[2]});
        if (V->Pnext == Pl->PVertex)
            break;
    }
    return Pts;
}

double Dist(const Pt3 &a, const Pt3 &b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

/* Vertices inserted at the middles of the longest edges until Count. */
void Densify(std::vector<Pt3> &Pts, bool Closed, size_t Count)
{
    // A list that already has Count points is left alone. At least two points are needed, as the
    // caller checks. (0,0,0), (2,0,0) with Count 3 gains (1,0,0).
    while (Pts.size() < Count) {
        const size_t Edges = Closed ? Pts.size() : Pts.size() - 1;
        size_t Longest = 0;
        // The strict comparison takes the first of several equally long edges.
        for (size_t i = 1; i < Edges; i++)
            if (Dist(Pts[i], Pts[(i + 1) % Pts.size()]) > Dist(Pts[Longest], Pts[(Longest + 1) % Pts.size()]))
                Longest = i;
        const Pt3 &a = Pts[Longest], &b = Pts[(Longest + 1) % Pts.size()];
        // Mid is a value computed before the insertion, because insert may move the storage that a
        // and b refer to.
        const Pt3 Mid = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
        // For the closing edge of a closed outline this position is the end of the list.
        Pts.insert(Pts.begin() + Longest + 1, Mid);
    }
}

// n . w is six times the volume of the tetrahedron a, b, c, d. It grows with the cube of the size,
// hence the cubed bound. With <=, four coincident points count as coplanar.
bool Coplanar(const Pt3 &a, const Pt3 &b, const Pt3 &c, const Pt3 &d)
{
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]},
                 w[3] = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double Size = std::fmax(std::fmax(Dist(a, b), Dist(a, c)), Dist(a, d));
    return std::fabs(n[0] * w[0] + n[1] * w[1] + n[2] * w[2]) <= COPLANAR_EPS * Size * Size * Size;
}

} // namespace

IPObjectStruct *PrimGenRULEDObject(const IPObjectStruct *PObj1, const IPObjectStruct *PObj2)
{
    if (PObj1 == nullptr || PObj2 == nullptr || !IP_IS_POLY_OBJ(PObj1) || !IP_IS_POLY_OBJ(PObj2)) {
        VornFatalError("RULED: two polygon or polyline objects are expected.");
        return nullptr;
    }
    const bool Closed = IP_IS_POLYGON_OBJ(PObj1);
    // Two point lists would agree on Closed, so they have to be refused separately.
    if (Closed != IP_IS_POLYGON_OBJ(PObj2) || IP_IS_POINTLIST_OBJ(PObj1) || IP_IS_POINTLIST_OBJ(PObj2)) {
        VornFatalError("RULED: both outlines must be polygons or both polylines.");
        return nullptr;
    }
    std::vector<Pt3> A = Outline(PObj1), B = Outline(PObj2);
    if (A.size() < 2 || B.size() < 2) {
        VornFatalError("RULED: each outline needs at least two vertices.");
        return nullptr;
    }
    // At most one of the two calls adds points: the first lifts A to B's count, the second lifts B
    // if A was longer. Afterwards both have n vertices and pair by index.
    Densify(A, Closed, B.size());
    Densify(B, Closed, A.size());
    // A closed outline has one more strip, from the last vertex back to the first.
    const size_t n = A.size(), Strips = Closed ? n : n - 1;
    IPPolygonStruct *Pls = nullptr;
    // Faces are put in front of the list, so going backwards leaves them in outline order. Testing
    // before the decrement lets the unsigned k stop at 0.
    for (size_t k = Strips; k-- > 0;) {
        const size_t j = (k + 1) % n;
        // The points are passed in order round the strip, the same order the quad below uses.
        if (Coplanar(A[k], A[j], B[j], B[k])) {
            const VrnRType Quad[4][3] = {{A[k][0], A[k][1], A[k][2]},
                                         {A[j][0], A[j][1], A[j][2]},
                                         {B[j][0], B[j][1], B[j][2]},
                                         {B[k][0], B[k][1], B[k][2]}};
            Pls = PrimPolyFromPoints(Quad, 4, Pls);
        } else {
            // Both triangles share the diagonal from A[k] to B[j] and turn the same way as the
            // quad would.
            const VrnRType T1[3][3] = {{A[k][0], A[k][1], A[k][2]},
                                       {A[j][0], A[j][1], A[j][2]},
                                       {B[j][0], B[j][1], B[j][2]}},
                           T2[3][3] = {
                               {A[k][0], A[k][1], A[k][2]}, {B[j][0], B[j][1], B[j][2]}, {B[k][0], B[k][1], B[k][2]}};
            // T2 goes in first so that T1 precedes it in the list.
            Pls = PrimPolyFromPoints(T2, 3, Pls);
            Pls = PrimPolyFromPoints(T1, 3, Pls);
        }
    }
    return IPGenPOLYObject(Pls);
}
