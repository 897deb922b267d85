/* The global extremum of a scalar N / W over its domain by subdivision of
 * its Bezier pieces, shared by the distance queries. Internal. */
#ifndef VORN_MVAR_MVAR_DIST_SEARCH_H
#define VORN_MVAR_MVAR_DIST_SEARCH_H

#include <functional>
#include <vector>

#include "mvar/mvar_cells.h"
#include "mvar/mvar_zero_internal.h"

namespace vrn_mvar {

/* A scalar over Bezier root boxes: F[0] its numerators, W[0] its weights */
/* (empty when polynomial), all in the layout Lay; Dom holds the domain.  */
struct ScalarPieces {
    ZeroInput Dom;
    BzrLayout Lay;
    std::vector<BzrBox> Boxes;
};

/* The layout of Len[d] coefficients per direction, the first fastest. */
BzrLayout LayoutOf(const std::vector<int> &Len);

/* The Bezier cells of MV: its domain into Dom, then per cell a new box of */
/* Boxes holding the cell's bounds, filled by Fill from the cell's value.  */
/* False after a report.                                                    */
bool CellBoxes(const MvarMVStruct *MV, ZeroInput &Dom, std::vector<BzrBox> &Boxes,
               const std::function<void(NVec &, BzrBox &)> &Fill);

struct ExtremeQuery {
    bool Max = false; /* The largest value instead of the smallest. */
    bool Interior = false; /* Only zeros of the gradient inside the domain. */
    bool NonNegative = false; /* N / W >= 0: a least value of rounding size ends the search. */
    double SubdivTol = 1e-10, NumerTol = 1e-14;
};

/* The extremum as the mvar_dist.h search describes it: its parameters    */
/* into t and its value into *Value. False only with Interior when no      */
/* interior stationary point was found.                                    */
bool SearchExtreme(const ScalarPieces &S, const ExtremeQuery &Q, Point &t, double *Value);

} // namespace vrn_mvar

#endif
