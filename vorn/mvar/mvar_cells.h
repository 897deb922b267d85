/* Multivariates as grids of Bezier cells, for exact algebra: every
 * operand is re-expressed over the union of the operands' knots at full
 * multiplicity, so cell j of each direction owns its Order control layers
 * alone; on a cell a value is a tensor Bernstein polynomial over [0, 1]^Dim
 * (or a quotient of two), and results are joined back cell by cell.
 * Internal. */
#ifndef VORN_MVAR_MVAR_CELLS_H
#define VORN_MVAR_MVAR_CELLS_H

#include <functional>
#include <memory>
#include <vector>

#include "vorn/freeform_types.h"

namespace vrn_mvar {

/* K[d] Bernstein coefficients per direction, the first running fastest. */
struct NPoly {
    std::vector<int> K;
    std::vector<double> C;
};
NPoly NPolyConst(int Dim, double Value);
NPoly NPolyMul(const NPoly &a, const NPoly &b);
/* a at the orders K (each at least a's). */
NPoly NPolyRaise(const NPoly &a, const std::vector<int> &K);
/* a + s b, both raised to the larger orders. */
NPoly NPolyAdd(const NPoly &a, const NPoly &b, double s = 1.0);
NPoly NPolyScale(const NPoly &a, double s);
/* d/dt in direction d of a cell Width long there. */
NPoly NPolyDeriv(const NPoly &a, int d, double Width);
/* The value at t in [0, 1]^Dim. */
double NPolyEval(const NPoly &a, const std::vector<double> &t);

/* A homogeneous value on a cell: X / W, W absent (one) when not Rat. */
struct NVec {
    bool Rat = false;
    NPoly W;
    std::vector<NPoly> X;
};

/* An open B-spline copy of MV with every break of its own at full        */
/* multiplicity, and those breaks per direction; NULL after a report.     */
MvarMVStruct *BezierCells(const MvarMVStruct *MV, std::vector<std::vector<double>> &Breaks);
/* The same at the given breaks per direction (ends included), which hold */
/* every break of MV's own.                                                */
MvarMVStruct *BezierCellsAt(const MvarMVStruct *MV, const std::vector<std::vector<double>> &Breaks);
/* The value on cell Cell (an index per direction) of such a copy. */
NVec CellOf(const MvarMVStruct *Cells, const std::vector<int> &Cell);

/* Cell widths of one cell, per direction. */
using CellOp = std::function<NVec(const std::vector<NVec> &In, const std::vector<double> &Widths)>;

/* A new multivariate whose value on every cell of the operands' merged    */
/* knots is Op of theirs (the operands share one dimension and domain).   */
/* Bezier when every operand is Bezier or power, else B-spline with every */
/* break at full multiplicity. NULL after a report.                         */
MvarMVStruct *MapCells(const std::vector<const MvarMVStruct *> &MVs, const CellOp &Op);

} // namespace vrn_mvar

#endif
