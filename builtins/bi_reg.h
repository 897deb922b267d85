/* Installing built-ins into the interpreter's tables by script name, and  */
/* the short names of the parameter masks the registration tables use.    */
#ifndef BI_REG_H
#define BI_REG_H

#include <initializer_list>

#include "inpt_prsr.h"

namespace bi_masks {

constexpr int N = INPT_NUMERIC_EXPR, S = INPT_STRING_EXPR, A = INPT_ANY_EXPR, L = INPT_OLST_EXPR, V = INPT_VECTOR_EXPR,
              PT = INPT_POINT_EXPR, PL = INPT_PLANE_EXPR, NOV = INPT_NO_EXPR, P = INPT_POLY_EXPR, M = INPT_MATRIX_EXPR,
              C = INPT_CURVE_EXPR, SR = INPT_SURFACE_EXPR, TS = INPT_TRIMSRF_EXPR, TR = INPT_TRIVAR_EXPR,
              TSR = INPT_TRISRF_EXPR, MV = INPT_MULTIVAR_EXPR, CP = INPT_CTLPT_EXPR;
constexpr int Geometry = A & ~(N | S | L);
/* Free-forms with a record of their own (curve to multivariate), and every */
/* kind a hierarchy converts from.                                          */
constexpr int FreeForm = C | SR | TS | TR | TSR | MV, Hierarchy = 0x3fecd;

} // namespace bi_masks

/* Fills the row of the built-in named Name (upper case) with its C name,  */
/* function, parameter count, parameter masks and result mask.             */
void BiRegister(const char *Name, const char *CName, void *CFunc, int NumParams, std::initializer_list<int> Masks,
                int Result);

/* The interpolation, fitting, surface-construction, sweep, conic and     */
/* adaptive-isocurve built-ins.                                            */
void BiRegisterFitting();

/* The integrals, curve approximations, knot removal and pole splitting. */
void BiRegisterIntegrals();

/* The multivariate built-ins and the domain extension of free-forms. */
void BiRegisterMvar();

/* The trivariate built-ins and the boundaries of free-forms. */
void BiRegisterTrivar();

/* The intersections of curves and surfaces. */
void BiRegisterIntersections();

/* The distances of free-forms to points, lines and one another, and the */
/* curve decomposition.                                                   */
void BiRegisterDistances();
/* The trimmed-surface constructors, contouring and boundaries. */
void BiRegisterTrim();

/* Curvature analysis of curves and surfaces, and curves projected on     */
/* surfaces.                                                              */
void BiRegisterCurvatureAnalysis();

/* Silhouettes, isoclines, mould reliefs, aspect graphs and reflection  */
/* lines of surfaces.                                                     */
void BiRegisterViewLines();

/* Offsets, shells and rounded corners. */
void BiRegisterOffsets();

#endif /* BI_REG_H */
