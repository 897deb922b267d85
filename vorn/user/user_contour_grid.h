/* Zero lines of a scalar field over a surface's parameter plane, contoured
 * over a grid: the field's sign decides the sides, each grid edge with a
 * change of sign holds one point of the lines, found by bisection, and the
 * cells' segments are joined into lines. Internal. */
#ifndef VORN_USER_USER_CONTOUR_GRID_H
#define VORN_USER_USER_CONTOUR_GRID_H

#include <functional>
#include <map>
#include <vector>

#include "vorn/cagd_types.h"
#include "vorn/ip_types.h"

namespace vrn_user {

struct ContourUV {
    double u, v;
};

/* The field at (u, v); NaN where it has no value (counted positive). */
using ContourField = std::function<double(double, double)>;

/* The grid and the field at its nodes; 0 counts as positive. */
class ContourGrid {
public:
    ContourGrid(ContourField Field, double U0, double U1, double V0, double V1, double Step, double NumericTol);
    /* Nu x Nv cells (at least 2 each way).                                  */
    ContourGrid(ContourField Field, double U0, double U1, double V0, double V1, int Nu, int Nv, double NumericTol);
    int Nu, Nv;
    double U(int i) const { return U0 + i * Du; }
    double V(int j) const { return V0 + j * Dv; }
    bool Pos(int i, int j) const { return !(Vals[Node(i, j)] < 0.0); }
    /* Edges: 0 .. (Nu)(Nv + 1) - 1 along u, then along v. */
    int EdgeU(int i, int j) const { return i + j * Nu; }
    int EdgeV(int i, int j) const { return Nu * (Nv + 1) + i + j * (Nu + 1); }
    /* The point of the lines on an edge that changes sign, bisected until */
    /* |field| <= NumericTol.                                               */
    ContourUV Crossing(int Edge);
    /* The largest |field| at the nodes (NaN skipped). */
    double MaxAbs() const;
    double Center(int i, int j) const { return Field(U0 + (i + 0.5) * Du, V0 + (j + 0.5) * Dv); }
    double At(double u, double v) const { return Field(u, v); }

private:
    size_t Node(int i, int j) const { return (size_t)i + (size_t)j * (Nu + 1); }
    ContourField Field;
    double U0, V0, Du, Dv, NumericTol;
    std::vector<double> Vals;
    std::map<int, ContourUV> Cache;
};

/* The zero lines as chains of grid-edge points, each from a boundary     */
/* edge to another or closed (last point the first).                       */
std::vector<std::vector<ContourUV>> TraceContours(ContourGrid &G);

/* The lines as polylines of (u, v, 0), or of S(u, v) when Euclidean, cut */
/* where the surface is singular (|Su x Sv| below 1e-4 of its largest      */
/* value, the poles of a sphere); NULL when none is left.                  */
IPPolygonStruct *ContourPolylines(const CagdSrfStruct *Srf, const std::vector<std::vector<ContourUV>> &Lines,
                                  bool Euclidean);

} // namespace vrn_user

#endif
