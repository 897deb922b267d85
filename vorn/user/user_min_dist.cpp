/*
 * Finds the least distance from an infinite line P + tD to a box, to a list of polylines or to a
 * list of polygons. The box search narrows t along the line, while the lists are taken edge by
 * edge, each edge giving a closest pair that is kept if it beats the best so far. For polygons a
 * crossing of the interior is tried first and counts as distance 0. The best distance is carried
 * from polygon to polygon, and the optional outputs change along with it. Depths are values of t,
 * thus multiples of the direction's length.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "vorn/user_lib.h"

namespace {

struct V3 {
    double x, y, z;
};

V3 Make(const double *p)
{
    return V3{p[0], p[1], p[2]};
}
V3 operator-(V3 a, V3 b)
{
    return V3{a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 operator+(V3 a, V3 b)
{
    return V3{a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator*(double s, V3 a)
{
    return V3{s * a.x, s * a.y, s * a.z};
}
double Dot(V3 a, V3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 Cross(V3 a, V3 b)
{
    return V3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Len(V3 a)
{
    return std::sqrt(Dot(a, a));
}

/* Distance from a point to the box. */
double PointBoxDist(V3 p, const VrnBBoxType B)
{
    double d[3] = {p.x, p.y, p.z}, s = 0;
    for (int i = 0; i < 3; i++) {
        // Each axis adds the amount by which the point lies outside the box's range, so a point
        // inside gives 0.
        double e = d[i] < B[0][i] ? B[0][i] - d[i] : (d[i] > B[1][i] ? d[i] - B[1][i] : 0);
        s += e * e;
    }
    return std::sqrt(s);
}

/* The vertices of a polygon, a circular list stopping at its wrap. */
std::vector<const IPVertexStruct *> Vertices(const IPPolygonStruct *Pl)
{
    std::vector<const IPVertexStruct *> Vs;
    for (const IPVertexStruct *v = Pl->PVertex; v != nullptr; v = v->Pnext) {
        Vs.push_back(v);
        if (v->Pnext == Pl->PVertex)
            break;
    }
    return Vs;
}

// A candidate: its distance, the line parameter t and the point on the edge or polygon, not the
// one on the line.
struct Closest {
    double Dist, t;
    V3 Pt;
};

/* Closest approach between the line P + tD and the segment A..B. */
Closest LineSegment(V3 P, V3 D, V3 A, V3 B)
{
    V3 E = B - A, W = P - A;
    double a = Dot(D, D), b = Dot(D, E), c = Dot(E, E), d = Dot(D, W), e = Dot(E, W);
    // Den / (a * c) is the squared sine of the angle between line and segment, so the limit of
    // 1e-14 treats angles below about 1e-7 as parallel. For the x axis and the segment (2, 1, 0)
    // to (2, -3, 0), Den is 16, s is 4 / 16 and t is 2.
    double Den = a * c - b * b, s;
    if (c <= 0)
        s = 0;
    else if (Den <= 1e-14 * a * c)
        s = 0;
    else
        s = std::clamp((a * e - b * d) / Den, 0.0, 1.0);
    /* For the chosen segment point, the best line parameter. */
    V3 Q = A + s * E;
    double t = Dot(Q - P, D) / a;
    /* Re-optimise s for that t (handles the clamped and parallel cases). */
    if (c > 0) {
        double s2 = std::clamp(Dot(P + t * D - A, E) / c, 0.0, 1.0);
        Q = A + s2 * E;
        t = Dot(Q - P, D) / a;
    }
    return Closest{Len(P + t * D - Q), t, Q};
}

void Keep(const Closest &c, const IPPolygonStruct *Pl, double *Best, IPPolygonStruct **MinPl, VrnPtType MinPt,
          VrnRType *HitDepth)
{
    // Of equally near candidates the one with the larger t wins, provided that the caller asked
    // for the depth, because the earlier depth is read from there.
    if (c.Dist < *Best || (c.Dist == *Best && HitDepth != nullptr && c.t > *HitDepth)) {
        *Best = c.Dist;
        if (MinPl != nullptr)
            *MinPl = const_cast<IPPolygonStruct *>(Pl);
        if (MinPt != nullptr) {
            MinPt[0] = c.Pt.x;
            MinPt[1] = c.Pt.y;
            MinPt[2] = c.Pt.z;
        }
        if (HitDepth != nullptr)
            *HitDepth = c.t;
    }
}

// Best comes in as the value to beat and goes back as the new one. A polygon without vertices
// returns it unchanged.
double EdgesDist(V3 P, V3 D, const IPPolygonStruct *Pl, bool Closed, double Best, IPPolygonStruct **MinPl,
                 VrnPtType MinPt, VrnRType *HitDepth)
{
    std::vector<const IPVertexStruct *> Vs = Vertices(Pl);
    std::size_t n = Vs.size();
    // A single vertex has no edge and is measured as a segment of no length.
    if (n == 1)
        Keep(LineSegment(P, D, Make(Vs[0]->Coord), Make(Vs[0]->Coord)), Pl, &Best, MinPl, MinPt, HitDepth);
    // The closing edge needs more than two vertices, since with two it would repeat the one edge
    // there is. Four vertices give three edges when open and four when closed.
    for (std::size_t i = 0; i + 1 < n || (Closed && n > 2 && i < n); i++)
        Keep(LineSegment(P, D, Make(Vs[i]->Coord), Make(Vs[(i + 1) % n]->Coord)), Pl, &Best, MinPl, MinPt, HitDepth);
    return Best;
}

/* Where the line crosses the polygon's interior, if it does. */
bool CrossesPolygon(V3 P, V3 D, const IPPolygonStruct *Pl, double *t, V3 *Hit)
{
    std::vector<const IPVertexStruct *> Vs = Vertices(Pl);
    if (Vs.size() < 3)
        return false;
    // The cross products of successive vertices add up to a normal whose length is twice the area,
    // for convex and concave outlines alike. The plane is laid through the first vertex.
    V3 N{0, 0, 0}, O = Make(Vs[0]->Coord);
    for (std::size_t i = 0; i < Vs.size(); i++) {
        V3 a = Make(Vs[i]->Coord) - O, b = Make(Vs[(i + 1) % Vs.size()]->Coord) - O;
        N = N + Cross(a, b);
    }
    double Den = Dot(N, D);
    // The line is parallel to the plane, or the polygon has no area.
    if (std::fabs(Den) < 1e-300 || Len(N) == 0)
        return false;
    *t = Dot(O - P, N) / Den;
    *Hit = P + *t * D;
    /* Winding test in the polygon's plane: the point is inside when every */
    /* edge turns the same way as the normal (convex) or by crossing count. */
    int Axis = std::fabs(N.x) > std::fabs(N.y) ? (std::fabs(N.x) > std::fabs(N.z) ? 0 : 2)
                                               : (std::fabs(N.y) > std::fabs(N.z) ? 1 : 2);
    // Dropping the axis with the largest normal component keeps the flat image from collapsing to
    // a line.
    auto U = [Axis](V3 v) { return Axis == 0 ? v.y : v.x; };
    auto W = [Axis](V3 v) { return Axis == 2 ? v.y : v.z; };
    bool Inside = false;
    double hu = U(*Hit), hw = W(*Hit);
    for (std::size_t i = 0, j = Vs.size() - 1; i < Vs.size(); j = i++) {
        V3 a = Make(Vs[i]->Coord), b = Make(Vs[j]->Coord);
        // Counts the edges crossed by a ray from the hit point; an odd number means inside. The
        // strict test on both ends counts a vertex at the ray's height consistently and rules out
        // a zero divisor.
        if ((W(a) > hw) != (W(b) > hw) && hu < (U(b) - U(a)) * (hw - W(a)) / (W(b) - W(a)) + U(a))
            Inside = !Inside;
    }
    return Inside;
}

} // namespace

VrnRType UserMinDistLineBBox(const VrnPtType LinePos, const VrnVecType LineDir, const VrnBBoxType BBox)
{
    V3 P = Make(LinePos), D = Make(LineDir);
    double a = Dot(D, D);
    if (a <= 0)
        return PointBoxDist(P, BBox);
    /* The distance to the box is convex along the line and grows beyond   */
    /* the projections of the box's corners.                                */
    double t0 = VORN_INFNTY, t1 = -VORN_INFNTY;
    for (int k = 0; k < 8; k++) {
        // The bits of k choose the low or high side for each axis: k = 5 is high x, low y, high z.
        V3 c{BBox[k & 1][0], BBox[(k >> 1) & 1][1], BBox[(k >> 2) & 1][2]};
        double t = Dot(c - P, D) / a;
        t0 = std::min(t0, t);
        t1 = std::max(t1, t);
    }
    const double g = 0.6180339887498949;
    double lo = t0, hi = t1;
    // With this ratio one inner point of the shortened bracket coincides with an old one, so each
    // pass needs one new distance. From 0 to 1 the points are 0.382 and 0.618; after keeping 0 to
    // 0.618 they are 0.236 and 0.382.
    double m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
    double f1 = PointBoxDist(P + m1 * D, BBox), f2 = PointBoxDist(P + m2 * D, BBox);
    for (int i = 0; i < 200 && hi - lo > 1e-15 * (1 + std::fabs(lo) + std::fabs(hi)); i++) {
        if (f1 <= f2) {
            hi = m2;
            m2 = m1;
            f2 = f1;
            m1 = hi - g * (hi - lo);
            f1 = PointBoxDist(P + m1 * D, BBox);
        } else {
            lo = m1;
            m1 = m2;
            f1 = f2;
            m2 = lo + g * (hi - lo);
            f2 = PointBoxDist(P + m2 * D, BBox);
        }
    }
    return std::min(f1, f2);
}

// Returns VORN_INFNTY and leaves the outputs untouched for a zero direction or an empty list.
VrnRType UserMinDistLinePolylineList(const VrnPtType LinePos, const VrnVecType LineDir, IPPolygonStruct *Pls,
                                     int PolyClosed, IPPolygonStruct **MinPl, VrnPtType MinPt, VrnRType *HitDepth)
{
    V3 P = Make(LinePos), D = Make(LineDir);
    double Best = VORN_INFNTY;
    if (Dot(D, D) <= 0)
        return Best;
    for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext)
        Best = EdgesDist(P, D, Pl, PolyClosed != 0, Best, MinPl, MinPt, HitDepth);
    return Best;
}

VrnRType UserMinDistLinePolygonList(const VrnPtType LinePos, const VrnVecType LineDir, IPPolygonStruct *Pls,
                                    IPPolygonStruct **MinPl, VrnPtType MinPt, VrnRType *HitDepth)
{
    V3 P = Make(LinePos), D = Make(LineDir);
    double Best = VORN_INFNTY;
    if (Dot(D, D) <= 0)
        return Best;
    bool Crossed = false;
    double BestT = -VORN_INFNTY;
    for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext) {
        double t;
        V3 Hit;
        if (CrossesPolygon(P, D, Pl, &t, &Hit)) {
            // Of several crossed polygons the one with the largest t is reported, whatever the
            // order of the list.
            if (!Crossed || t > BestT) {
                Crossed = true;
                BestT = t;
                Best = 0;
                // The distance of -1 makes Keep accept the crossing over anything found before,
                // and Best is then put back to 0.
                Keep(Closest{-1, t, Hit}, Pl, &Best, MinPl, MinPt, HitDepth);
                Best = 0;
            }
        } else if (!Crossed) {
            // Edges matter as long as no interior has been crossed, since no edge can come nearer
            // than 0.
            Best = EdgesDist(P, D, Pl, true, Best, MinPl, MinPt, HitDepth);
        }
    }
    return Best;
}
