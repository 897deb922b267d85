/* Composition with an outer multivariate held as Bezier cells: where an
 * inner form crosses the outer knots, and the composition cell by cell.
 * Internal. */
#ifndef VORN_MVAR_MVAR_COMPOSE_H
#define VORN_MVAR_MVAR_COMPOSE_H

#include <utility>
#include <vector>

#include "mvar/mvar_zero_internal.h"

namespace vrn_mvar {

/* The outer multivariate: its pieces and, per direction, its breaks. */
struct OuterCells {
    MVOwn Cells;
    std::vector<std::vector<double>> Breaks;
    /* The piece of direction d holding x (the end pieces extend outward). */
    int CellAt(int d, double x) const;
};
bool MakeOuter(const MvarMVStruct *A, OuterCells &O);

/* Numerator of Sign (B_c - Knot) for coordinate c (1-based) of B (open  */
/* B-spline or Bezier): a scalar of B's geometry whose sign and zeros are */
/* those of Sign (B_c - Knot).                                             */
MvarMVStruct *KnotOffset(const MvarMVStruct *B, int c, double Knot, double Sign);

/* Appends the zeros of a univariate scalar G (open B-spline) where it may */
/* change sign, its breaks where |G| <= Tol, and both ends of every piece */
/* on which it vanishes. False after a report.                             */
bool UnivariateZeros(const MvarMVStruct *G, double Tol, std::vector<double> &Out);

/* The sign of a scalar over its whole domain, told from the hulls of its  */
/* pieces under subdivision: 1 when nowhere below zero, -1 when nowhere    */
/* above (to a relative 1e-11), 0 when it changes sign or could not be     */
/* told within MaxBoxes pieces.                                             */
int ScalarSign(const MvarMVStruct *F, int MaxBoxes = 4096);

/* Where B (open B-spline form) meets the interior knots of A, coordinate  */
/* Coord[d] feeding direction d: a crossing of a coordinate that varies in */
/* one direction of B only lies on iso-parametric hyperplanes, whose       */
/* parameters go to Splits of that direction; every other possible         */
/* crossing is listed in Other as (direction of A, knot). False after a    */
/* report.                                                                  */
struct KnotCrossings {
    std::vector<std::vector<double>> Splits;
    std::vector<std::pair<int, double>> Other;
};
bool FindKnotCrossings(const OuterCells &A, const MvarMVStruct *B, const std::vector<int> &Coord, KnotCrossings &X);

/* B with a knot at every split parameter (the ones it lacks). */
MvarMVStruct *RefineAtSplits(const MvarMVStruct *B, const std::vector<std::vector<double>> &Splits);

/* A(B) exactly, cell by cell of B: every cell of B uses the piece of A    */
/* its centre maps into, or the piece Cell (an index per direction of A)  */
/* when given. B must meet A's knots only on its own cell boundaries for  */
/* the result to equal A(B).                                               */
MvarMVStruct *ComposeCells(const OuterCells &A, const MvarMVStruct *B, const std::vector<int> &Coord,
                           const std::vector<int> *Cell);

/* Coordinates of B feeding the directions of A (Map as MvarMVCompose's). */
std::vector<int> FeedCoords(int Dim, const int *Map);

/* B's control points in A's domain for the coordinates that feed it. */
bool HullInDomain(const MvarMVStruct *B, const std::vector<int> &Coord, const OuterCells &A);

/* A composition's operands read and checked (reported), B's crossings of */
/* A's knots found, Bo the open B-spline form of B.                        */
struct ComposeInput {
    OuterCells O;
    std::vector<int> Coord;
    MVOwn Bo;
    KnotCrossings X;
};
bool ReadComposeInput(const MvarMVStruct *A, const MvarMVStruct *B, const int *Map, bool InDomainOnly,
                      ComposeInput &In);

} // namespace vrn_mvar

#endif
