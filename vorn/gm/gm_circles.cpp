/* Barycentric coordinates, intersections of circles in space and the
 * common tangents of two circles in the XY plane. */
#include <cmath>

#include "vorn/geom_lib.h"

namespace {

// Solves three small geometry problems in closed form: the weights of a point in a triangle, the
// meeting points of two circles in space, and the tangent lines shared by two circles in XY. The
// three entry points are independent and keep no state; the first two build on Sub3, which takes
// its output last, while GMVecCrossProd takes it first. Degenerate input is reported through the
// return value, and tolerances are scaled by the size of the input.
void Sub3(const VrnRType *a, const VrnRType *b, VrnRType *c)
{
    for (int i = 0; i < 3; i++)
        c[i] = a[i] - b[i];
}

/* Relative tolerance of the tangency tests. */
constexpr VrnRType Eps = 1e-10;

} // namespace

VrnBType GMBaryCentric3PtsToData(const VrnPtType Pt1, const VrnPtType Pt2, const VrnPtType Pt3, const VrnPtType Pt,
                                 VrnRType W[3])
{
    VrnRType e1[3], e2[3], n[3], a[3], b[3], c[3];
    Sub3(Pt2, Pt1, e1);
    Sub3(Pt3, Pt1, e2);
    GMVecCrossProd(n, e1, e2);
    VrnRType nn = GMVecDotProd(n, n);
    // Compares the squared sine of the angle at Pt1 with 1e-24, so the test does not depend on
    // scale. Collinear or coinciding corners fail and W stays unset.
    if (!(nn > 1e-24 * GMVecDotProd(e1, e1) * GMVecDotProd(e2, e2)))
        return false;
    Sub3(Pt2, Pt, a);
    Sub3(Pt3, Pt, b);
    GMVecCrossProd(c, a, b);
    // Each weight is the signed area of the triangle opposite its corner over the whole area. With
    // corners (0,0,0), (1,0,0), (0,1,0) and Pt (0.25,0.25,0), W is 0.5, 0.25, 0.25. The dot
    // product with n ignores any offset of Pt from the plane, and points outside get a negative
    // weight.
    W[0] = GMVecDotProd(c, n) / nn;
    Sub3(Pt1, Pt, a);
    GMVecCrossProd(c, b, a);
    W[1] = GMVecDotProd(c, n) / nn;
    // Taken as the remainder so that the weights sum to 1.
    W[2] = 1 - W[0] - W[1];
    return true;
}

int GM2PointsFromCircCirc3D(const VrnPtType Cntr1, const VrnVecType Nrml1, VrnRType Rad1, const VrnPtType Cntr2,
                            const VrnVecType Nrml2, VrnRType Rad2, VrnPtType Inter1, VrnPtType Inter2)
{
    VrnRType L1 = std::sqrt(GMVecDotProd(Nrml1, Nrml1)), L2 = std::sqrt(GMVecDotProd(Nrml2, Nrml2));
    if (!(L1 > 0) || !(L2 > 0) || !(Rad1 > 0) || !(Rad2 > 0))
        return 0;
    VrnRType n1[3], n2[3], Dir[3], d[3], Scale = Rad1 + Rad2;
    for (int i = 0; i < 3; i++) {
        n1[i] = Nrml1[i] / L1;
        n2[i] = Nrml2[i] / L2;
    }
    Sub3(Cntr2, Cntr1, d);
    GMVecCrossProd(Dir, n1, n2);
    // For unit normals this length is the sine of the angle between the planes.
    VrnRType DirLen = std::sqrt(GMVecDotProd(Dir, Dir));
    if (DirLen < Eps) {
        /* Parallel planes: only coplanar circles meet, in their plane. */
        if (std::fabs(GMVecDotProd(d, n1)) > Eps * Scale)
            return 0;
        VrnRType Dist = std::sqrt(GMVecDotProd(d, d));
        // Concentric circles, equal ones included, give 0, as do circles too far apart or one
        // inside the other.
        if (Dist < Eps * Scale || Dist > Rad1 + Rad2 * (1 + Eps) || Dist < std::fabs(Rad1 - Rad2) * (1 - Eps))
            return 0;
        // The common chord crosses the centre line at distance a from Cntr1, and h is half its
        // length. Radii 5 and 5 at distance 6 give a = 3 and h = 4.
        VrnRType a = (Rad1 * Rad1 - Rad2 * Rad2 + Dist * Dist) / (2 * Dist), h2 = Rad1 * Rad1 - a * a, u[3], e[3];
        VrnRType h = h2 > 0 ? std::sqrt(h2) : 0;
        for (int i = 0; i < 3; i++)
            e[i] = d[i] / Dist;
        GMVecCrossProd(u, n1, e);
        for (int i = 0; i < 3; i++) {
            Inter1[i] = Cntr1[i] + a * e[i] + h * u[i];
            Inter2[i] = Cntr1[i] + a * e[i] - h * u[i];
        }
        // Both outputs are written even when the circles touch and 1 is returned.
        return h > Eps * Scale ? 2 : 1;
    }
    /* The planes meet in a line through P along Dir; its points on the   */
    /* first circle's sphere that are also on the second circle.          */
    for (int i = 0; i < 3; i++)
        Dir[i] /= DirLen;
    VrnRType h1 = GMVecDotProd(Cntr1, n1), h2 = GMVecDotProd(Cntr2, n2), c = GMVecDotProd(n1, n2), Den = 1 - c * c;
    // These factors make P satisfy both plane equations: P.n1 = h1 and P.n2 = h2.
    VrnRType k1 = (h1 - h2 * c) / Den, k2 = (h2 - h1 * c) / Den, P[3], q[3];
    for (int i = 0; i < 3; i++)
        P[i] = k1 * n1[i] + k2 * n2[i];
    Sub3(P, Cntr1, q);
    // Putting P + t Dir into the first sphere gives t^2 + 2bt + |q|^2 - Rad1^2 = 0, hence t = -b
    // +- s.
    VrnRType b = GMVecDotProd(q, Dir), Disc = b * b - (GMVecDotProd(q, q) - Rad1 * Rad1);
    if (Disc < -Eps * Scale * Scale)
        return 0;
    VrnRType s = Disc > 0 ? std::sqrt(Disc) : 0;
    VrnRType Cand[2][3];
    int n = 0;
    for (int k = 0; k < (s > Eps * Scale ? 2 : 1); k++) {
        VrnRType t = -b + (k == 0 ? s : -s), r[3];
        for (int i = 0; i < 3; i++)
            Cand[n][i] = P[i] + t * Dir[i];
        Sub3(Cand[n], Cntr2, r);
        // The candidate already lies in the second plane, so its distance from Cntr2 settles the
        // matter. A failed one leaves n alone and its slot is reused.
        if (std::fabs(std::sqrt(GMVecDotProd(r, r)) - Rad2) <= 1e-8 * Scale)
            n++;
    }
    for (int i = 0; i < 3; i++) {
        // Here just the n points found are written; the other outputs keep their old contents.
        if (n > 0)
            Inter1[i] = Cand[0][i];
        if (n > 1)
            Inter2[i] = Cand[1][i];
    }
    return n;
}

VrnBType GM2BiTansFromCircCirc(const VrnPtType Center1, VrnRType Radius1, const VrnPtType Center2, VrnRType Radius2,
                               VrnBType OuterTans, VrnPtType TanPts[2][2])
{
    VrnRType dx = Center2[0] - Center1[0], dy = Center2[1] - Center1[1], Dist = std::sqrt(dx * dx + dy * dy);
    if (!(Radius1 > 0) || !(Radius2 > 0) || !(Dist > 0))
        return false;
    // Cosine of the angle between the centre line and the normal of the tangent. Radii 3 and 1 at
    // distance 4 give 0.5 for the outer pair, but 1 for the inner pair, which is refused because
    // the circles touch.
    VrnRType Cos = (OuterTans ? Radius1 - Radius2 : Radius1 + Radius2) / Dist;
    if (!(std::fabs(Cos) < 1))
        return false;
    // An inner tangent passes between the circles, so it touches the second one on the opposite
    // side.
    VrnRType Sin = std::sqrt(1 - Cos * Cos), ex = dx / Dist, ey = dy / Dist, Side2 = OuterTans ? 1 : -1;
    for (int k = 0; k < 2; k++) {
        // The centre direction turned by the angle, counterclockwise for k = 0 and clockwise for k
        // = 1.
        VrnRType s = k == 0 ? Sin : -Sin, nx = ex * Cos - ey * s, ny = ey * Cos + ex * s;
        TanPts[k][0][0] = Center1[0] + Radius1 * nx;
        TanPts[k][0][1] = Center1[1] + Radius1 * ny;
        TanPts[k][1][0] = Center2[0] + Side2 * Radius2 * nx;
        TanPts[k][1][1] = Center2[1] + Side2 * Radius2 * ny;
        TanPts[k][0][2] = Center1[2];
        TanPts[k][1][2] = Center2[2];
    }
    return true;
}
