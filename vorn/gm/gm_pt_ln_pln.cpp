/* Points, lines and planes: distances, closest points and intersections. */
#include <cmath>

#include "vorn/geom_lib.h"

namespace {

// Relative bound: each use scales it by the vector lengths, so long or short directions give the
// same verdict.
constexpr VrnRType ParallelEps = 1e-12;

} // namespace

VrnRType GMDistPointPlane(const VrnPtType Point, const VrnPlaneType Plane)
{
    // The distance is signed, positive on the side the normal points to. For plane (0, 0, 2, -4)
    // and point (0, 0, 5) it is (10 - 4) / 2 = 3. A zero normal gives 0.
    VrnRType n = std::sqrt(GMVecDotProd(Plane, Plane));
    return n > 0 ? (GMVecDotProd(Point, Plane) + Plane[3]) / n : 0;
}

void GMPointFromPointLine(const VrnPtType Point, const VrnPtType Pl, const VrnVecType Vl, VrnPtType ClosestPoint)
{
    VrnRType d[3] = {Point[0] - Pl[0], Point[1] - Pl[1], Point[2] - Pl[2]}, vv = GMVecDotProd(Vl, Vl);
    // The line is unbounded, so t is not clamped. A zero direction gives t = 0 and hence Pl
    // itself.
    VrnRType t = vv > 0 ? GMVecDotProd(d, Vl) / vv : 0;
    for (int i = 0; i < 3; i++)
        ClosestPoint[i] = Pl[i] + t * Vl[i];
}

VrnBType GM2PointsFromLineLine(const VrnPtType Pl1, const VrnVecType Vl1, const VrnPtType Pl2, const VrnVecType Vl2,
                               VrnPtType Pt1, VrnPtType Pt2)
{
    /* Minimise |Pl1 + s Vl1 - Pl2 - t Vl2|: a 2x2 linear system. */
    VrnRType w[3] = {Pl1[0] - Pl2[0], Pl1[1] - Pl2[1], Pl1[2] - Pl2[2]};
    VrnRType a = GMVecDotProd(Vl1, Vl1), b = GMVecDotProd(Vl1, Vl2), c = GMVecDotProd(Vl2, Vl2),
             d = GMVecDotProd(Vl1, w), e = GMVecDotProd(Vl2, w);
    VrnRType Den = a * c - b * b;
    // Den equals a * c times the squared sine of the angle between the lines. The negated test
    // also catches NaN and zero directions, and Pt1 and Pt2 are then left unwritten.
    if (!(Den > ParallelEps * a * c))
        return false;
    // For the X axis and a line through (2, 3, 1) along Y, s = 2 and t = -3, giving (2, 0, 0) and
    // (2, 0, 1).
    VrnRType s = (b * e - c * d) / Den, t = (a * e - b * d) / Den;
    for (int i = 0; i < 3; i++) {
        Pt1[i] = Pl1[i] + s * Vl1[i];
        Pt2[i] = Pl2[i] + t * Vl2[i];
    }
    return true;
}

VrnRType GMDistLineLine(const VrnPtType Pl1, const VrnVecType Vl1, const VrnPtType Pl2, const VrnVecType Vl2)
{
    VrnPtType p1, p2;
    // p1 and p2 are unset here, but on parallel lines Pl1 is as far from the second line as any
    // other point.
    if (!GM2PointsFromLineLine(Pl1, Vl1, Pl2, Vl2, p1, p2))
        return GMDistPointLine(Pl1, Pl2, Vl2);
    VrnRType d[3] = {p1[0] - p2[0], p1[1] - p2[1], p1[2] - p2[2]};
    return std::sqrt(GMVecDotProd(d, d));
}

VrnBType GMPointFromLinePlane(const VrnPtType Pl, const VrnVecType Vl, const VrnPlaneType Plane, VrnPtType InterPoint)
{
    VrnRType Den = GMVecDotProd(Vl, Plane);
    // A line lying in the plane is refused too, as it has no single intersection.
    if (std::fabs(Den) <= ParallelEps * std::sqrt(GMVecDotProd(Vl, Vl) * GMVecDotProd(Plane, Plane)))
        return false;
    VrnRType t = -(GMVecDotProd(Pl, Plane) + Plane[3]) / Den;
    for (int i = 0; i < 3; i++)
        InterPoint[i] = Pl[i] + t * Vl[i];
    return true;
}

VrnBType GMPlaneFrom3Points(VrnPlaneType Plane, const VrnPtType Pt1, const VrnPtType Pt2, const VrnPtType Pt3)
{
    VrnRType u[3], v[3], n[3];
    for (int i = 0; i < 3; i++) {
        u[i] = Pt2[i] - Pt1[i];
        v[i] = Pt3[i] - Pt2[i];
    }
    GMVecCrossProd(n, u, v);
    VrnRType Len = std::sqrt(GMVecDotProd(n, n));
    // Collinear or coincident points have no normal, and Plane stays unwritten.
    if (!(Len > ParallelEps * std::sqrt(GMVecDotProd(u, u) * GMVecDotProd(v, v))) || Len == 0)
        return false;
    for (int i = 0; i < 3; i++)
        Plane[i] = n[i] / Len + 0.0; /* No negative zeros. */
    // The offset puts Pt1 on the plane: (0, 0, 2), (1, 0, 2), (0, 1, 2) give (0, 0, 1, -2).
    Plane[3] = -GMVecDotProd(Plane, Pt1);
    return true;
}
