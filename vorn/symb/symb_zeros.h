/* Zeros of piecewise Bernstein functions, the core of the zero, extremum,
 * inflection and curvature-extreme sets. Internal to the kernel. */
#ifndef VORN_SYMB_SYMB_ZEROS_H
#define VORN_SYMB_SYMB_ZEROS_H

#include <functional>
#include <vector>

#include "symb/symb_poly.h"
#include "vorn/cagd_types.h"

namespace vrn_symb {

/* The scalar function of one piece (its homogeneous value and width)    */
/* whose zeros are wanted; a curve direction polynomial.                 */
using PieceScalar = std::function<Poly(const RVec &Piece, double Width)>;

/* The zeros of F over the curve's pieces, by the rules of SymbCrvZeroSet */
/* (OddOnly keeps the roots where F changes sign). Empty after a report  */
/* for an invalid curve.                                                  */
std::vector<double> CrvScalarZeros(const CagdCrvStruct *Crv, const PieceScalar &F, double Eps, bool WithEnds,
                                   bool OddOnly);

/* A point list of the parameters, in order (NULL when empty). */
CagdPtStruct *ParamsToPts(const std::vector<double> &Params);

} // namespace vrn_symb

#endif
