/* Exact arithmetic of free-forms piece by piece. A curve or surface is cut
 * at the union of its operands' knots into Bezier pieces; on each piece a
 * value is a tensor Bernstein polynomial (or a quotient of them), so sums,
 * products, derivatives and quotients stay exact and the pieces are joined
 * back into a B-spline. Internal to the kernel. */
#ifndef VORN_SYMB_SYMB_POLY_H
#define VORN_SYMB_SYMB_POLY_H

#include <array>
#include <functional>
#include <vector>

#include "vorn/cagd_types.h"

namespace vrn_symb {

/* Ku x Kv Bernstein coefficients over [0, 1]^2, C[i + j Ku]; curves have */
/* Kv = 1.                                                               */
struct Poly {
    int Ku = 1, Kv = 1;
    std::vector<double> C = {0.0};
};

Poly PolyConst(double Value);
Poly PolyMul(const Poly &a, const Poly &b);
Poly PolyRaise(const Poly &a, int Ku, int Kv);
Poly PolyAdd(const Poly &a, const Poly &b, double bScale = 1.0);
Poly PolyScale(const Poly &a, double s);
/* d/du (Dir 0) or d/dv (Dir 1) of a piece Width long in that direction. */
Poly PolyDeriv(const Poly &a, int Dir, double Width);
/* The value at (s, t) of [0, 1]^2 (de Casteljau). */
double PolyEval(const Poly &a, double s, double t = 0.0);
/* The Bernstein coefficients of a on [s0, s1] of the curve direction. */
Poly PolyRegion(const Poly &a, double s0, double s1);
/* a^k, k >= 1. */
Poly PolyPow(const Poly &a, int k);
/* Wronskians of curve-direction pieces over [0, 1]: f g' - f' g, of      */
/* degree 2n - 2 for operands of degree n, and                            */
/* det [f g h; f' g' h'; f'' g'' h''], of degree 3n - 6. Their leading    */
/* terms cancel; these forms drop them exactly, where products of the    */
/* derivatives would keep them as rounding noise of higher degree.        */
Poly PolyWronskian2(const Poly &f, const Poly &g);
Poly PolyWronskian3(const Poly &f, const Poly &g, const Poly &h);

/* Polynomial vectors of three coordinates. */
using Poly3 = std::array<Poly, 3>;
Poly Poly3Dot(const Poly3 &a, const Poly3 &b);
Poly3 Poly3Cross(const Poly3 &a, const Poly3 &b);
Poly3 Poly3Scale(const Poly &s, const Poly3 &a);

/* A vector value X / W; W is 1 when not rational. */
struct RVec {
    bool Rat = false;
    Poly W = PolyConst(1.0);
    std::vector<Poly> X;
};

RVec VecConst(const double *Values, int Dim);
/* The first n coordinates (missing ones zero). */
RVec VecPad(const RVec &a, int n);
RVec VecSum(const RVec &a, const RVec &b, double bScale = 1.0);
/* Coordinate by coordinate; a one-coordinate factor scales the other. */
RVec VecProd(const RVec &a, const RVec &b);
RVec VecScale(const RVec &a, double s);
RVec VecDot(const RVec &a, const RVec &b);
RVec VecCross(const RVec &a, const RVec &b);
/* a divided by the first coordinate of scalar s: always rational. */
RVec VecDiv(const RVec &a, const RVec &s);
RVec VecDeriv(const RVec &a, int Dir, double Width);
/* Coordinate i of a (its weight kept). */
RVec VecCoord(const RVec &a, int i);

/* The parameter breaks of one direction: the domain's ends and every      */
/* distinct knot between them.                                             */
using Breaks = std::vector<double>;
/* A union of break lists over one domain (values closer than a relative   */
/* 1e-12 of it taken as one).                                              */
Breaks MergeBreaks(const Breaks &a, const Breaks &b);

/* Validated B-spline views and their breaks: Bezier and power records    */
/* become B-splines, periodic ones are unwrapped. NULL after a report.     */
CagdCrvStruct *CrvAsPieces(const CagdCrvStruct *Crv, Breaks &B);
CagdSrfStruct *SrfAsPieces(const CagdSrfStruct *Srf, Breaks &UB, Breaks &VB);
/* The piece of a B-spline view over [a, b] (inside one of its spans) as */
/* homogeneous coordinates.                                              */
RVec CrvPiece(const CagdCrvStruct *Bsp, double a, double b);
RVec SrfPiece(const CagdSrfStruct *Bsp, double u0, double u1, double v0, double v1);

/* Joins pieces (curve pieces over B, or a surface grid over UB x VB, u    */
/* fastest) into one record: Bezier when AsBezier and there is one piece,  */
/* else a B-spline whose interior knots are C0 where the neighbouring      */
/* pieces meet and of full multiplicity where they do not. Orders and      */
/* coordinates are unified first; negative weights are turned positive.   */
/* NULL (reported) when every weight vanishes or a value is not finite.   */
CagdCrvStruct *CrvFromPieces(std::vector<RVec> &Pieces, const Breaks &B, bool AsBezier);
CagdSrfStruct *SrfFromPieces(std::vector<RVec> &Pieces, const Breaks &UB, const Breaks &VB, bool AsBezier);

/* A new curve (surface) whose piece over every span of the operands'     */
/* merged breaks is Op of their pieces there (the spans' widths given for */
/* derivatives). The operands must share one domain; the result is Bezier */
/* when all of them are. NULL after a report.                             */
using CrvPieceOp = std::function<RVec(const std::vector<RVec> &In, double Width)>;
using SrfPieceOp = std::function<RVec(const std::vector<RVec> &In, double UWidth, double VWidth)>;
CagdCrvStruct *CrvMap(const std::vector<const CagdCrvStruct *> &Crvs, const CrvPieceOp &Op);
CagdSrfStruct *SrfMap(const std::vector<const CagdSrfStruct *> &Srfs, const SrfPieceOp &Op);

/* Gauss-Legendre nodes and weights of n points on [0, 1]. */
void GaussLegendre01(int n, std::vector<double> &Nodes, std::vector<double> &Weights);

/* Dense rows of numbers. */
using Matrix = std::vector<std::vector<double>>;
/* Solves the square system A X = B for every column of B (Gaussian        */
/* elimination with partial pivoting), X left in B; false when A is        */
/* singular.                                                               */
bool SolveDense(Matrix A, Matrix &B);

} // namespace vrn_symb

#endif
