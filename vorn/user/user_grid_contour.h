/* Zero sets of a scalar function of the parameter plane, contoured over a */
/* grid: the function's sign decides the sides (0 counts as positive),     */
/* each grid edge with a change of sign holds one point of the lines,      */
/* found by bisection, and the points of neighbouring cells are joined (a  */
/* cell whose four edges change sign is decided by the value at its        */
/* centre). Lines closer together than a cell, or loops inside one, may be */
/* missed.                                                                  */
#ifndef VORN_USER_USER_GRID_CONTOUR_H
#define VORN_USER_USER_GRID_CONTOUR_H

#include <functional>
#include <map>
#include <vector>

namespace vorn_user {

struct GridUV {
    double u, v;
};

typedef std::function<double(double u, double v)> GridFunc;

class ContourGrid {
public:
    /* Nu x Nv cells over [U0, U1] x [V0, V1]; bisection ends where |F| is */
    /* at most NumericTol or the bracket is below 1e-15.                   */
    ContourGrid(GridFunc F, double U0, double U1, double V0, double V1, int Nu, int Nv, double NumericTol);
    /* The largest |F| at the nodes (values that are not finite skipped). */
    double MaxAbs() const;
    /* The lines as chains of grid-edge points, each from a boundary edge */
    /* to another or closed (last point the first); open lines first.     */
    std::vector<std::vector<GridUV>> TraceLines();

private:
    int EdgeU(int i, int j) const { return i + j * Nu; }
    int EdgeV(int i, int j) const { return Nu * (Nv + 1) + i + j * (Nu + 1); }
    bool Pos(int i, int j) const { return !(Vals[(size_t)i + (size_t)j * (Nu + 1)] < 0.0); }
    GridUV Crossing(int Edge);
    GridFunc F;
    int Nu, Nv;
    double U0, V0, Du, Dv, NumericTol;
    std::vector<double> Vals;
    std::map<int, GridUV> Cache;
};

} // namespace vorn_user

#endif
