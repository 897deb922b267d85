/* What the applications of the zero solvers share: owned scalar
 * components, exact algebra on owned records, and one-call solves.
 * Internal. */
#ifndef VORN_MVAR_MVAR_ZERO_APPS_H
#define VORN_MVAR_MVAR_ZERO_APPS_H

#include <array>
#include <vector>

#include "mvar/mvar_zero_internal.h"
#include "vorn/mvar_lib.h"

namespace vrn_mvar {

/* The scalar components of MvarMVSplitScalar, owned: [0] the weights   */
/* (NULL when polynomial), [1 ..] the coordinates.                      */
using ScalarSet = std::array<MVOwn, MVAR_MAX_SCALARS>;
ScalarSet SplitScalars(const MvarMVStruct *MV);

/* Exact algebra of owned records; NULL in gives NULL out. */
MVOwn MVAdd(const MVOwn &A, const MVOwn &B);
MVOwn MVSub(const MVOwn &A, const MVOwn &B);
MVOwn MVMult(const MVOwn &A, const MVOwn &B);
/* A * s, a copy with every coefficient scaled. */
MVOwn MVScale(const MVOwn &A, double s);
/* A + c (a polynomial scalar; power bases become Bezier). */
MVOwn MVAddConst(const MVOwn &A, double c);
/* The dot product of the coordinate lists A[0 .. n) and B[0 .. n). */
MVOwn MVDot(const std::vector<MVOwn> &A, const std::vector<MVOwn> &B);
/* The determinant of the n x n matrix M (row-major) of scalars. */
MVOwn MVDeterminant(const std::vector<const MvarMVStruct *> &M, int n);

/* The polynomial coordinates of MV (E or P with positive weights refused  */
/* elsewhere), promoted into directions Start .. Start + Dim - 1 of a      */
/* NewDim-variate: Coords[c] is coordinate c + 1.                           */
std::vector<MVOwn> PromotedCoords(const MvarMVStruct *MV, int NewDim, int Start);

/* The isolated zeros of scalars MVs (all equalities unless Types), or    */
/* false after the solver's report.                                        */
bool SolvePoints(const std::vector<const MvarMVStruct *> &MVs, const std::vector<MvarConstraintType> &Types,
                 double SubdivTol, double NumTol, std::vector<Point> &Roots);

/* Coordinate c of a point of a box as a Dim-variate: Min + s (Max - Min) */
/* in direction Axis, s in [0, 1].                                          */
MVOwn BoxCoord(int Dim, int Axis, double Min, double Max);

/* The equations of the trisector of MVs (parameters D in all, in order,  */
/* then the Space coordinates of P over the box): P - C_i normal to C_i,   */
/* then |P - C_1| = |P - C_i| for i = 2, 3. An element NULL on failure.    */
std::vector<MVOwn> TrisectorEqs(const MvarMVStruct *const MVs[3], int D, int Space, const CagdPType BBoxMin,
                                const CagdPType BBoxMax);

/* A chain of points from parameter vectors. */
MvarPtStruct *PtsOf(const std::vector<Point> &Pts);

} // namespace vrn_mvar

#endif
