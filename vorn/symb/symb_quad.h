/* Adaptive quadratures and integrals as free-forms, for arc lengths, areas,
 * volumes and moments. Internal to the kernel. */
#ifndef VORN_SYMB_SYMB_QUAD_H
#define VORN_SYMB_SYMB_QUAD_H

#include <functional>

#include "symb/symb_poly.h"
#include "vorn/cagd_types.h"

namespace vrn_symb {

using Integrand = std::function<double(double)>;

/* The integral of f over [a, b] within the absolute error Tol, in Sum:    */
/* 8-point Gauss-Legendre against the sum over both halves (Gauss), or     */
/* Simpson's rule with Richardson's correction (Simpson), halving where    */
/* they disagree. Budget counts the samples left; false, with the estimate */
/* so far, when it runs out.                                              */
bool AdaptiveGauss(const Integrand &f, double a, double b, double Tol, long &Budget, double &Sum);
bool AdaptiveSimpson(const Integrand &f, double a, double b, double Tol, long &Budget, double &Sum);

/* The scalar curve F(t) = int_B[0]^t f of order Order over the spans of B */
/* (f(Span, t) is sampled inside span Span): C0 pieces of degree Order - 1 */
/* interpolating F at Order equally spaced parameters, halved until F is   */
/* met within Tol between those. NULL when that fails (not reported).     */
CagdCrvStruct *CumulativeCrv(const std::function<double(int, double)> &f, const Breaks &B, int Order, double Tol);

/* The integral of a scalar surface (E1, or P1 for a rational one) over its */
/* domain: Gauss-Legendre per piece, exact for polynomial pieces, halved in */
/* both directions until four quarters agree with their whole to a         */
/* relative 1e-13 for rational ones. False after a report.                 */
bool SrfScalarIntegral(const CagdSrfStruct *F, double &Sum);

} // namespace vrn_symb

#endif
