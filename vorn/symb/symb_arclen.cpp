/* Arc lengths of curves by two adaptive quadratures of the speed, and the
 * arc-length function as a piecewise polynomial curve. */
#include <cmath>

#include "symb/symb_crv_spans.h"
#include "symb/symb_quad.h"
#include "vorn/bsp_lib.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

using namespace vrn_symb;

namespace {

using Quadrature = bool (*)(const Integrand &, double, double, double, long &, double &);

// Integrates the speed of a curve, the length of its first derivative, to get its arc length. Both
// length functions share ArcLen and differ only in the quadrature they pass, and -1.0 marks
// failure, since a length cannot be negative. SymbCrvArcLenCrv hands the same speed to
// CumulativeCrv to get the running length as a curve.
double Speed(const CrvSpans &Spans, int Span, double t)
{
    double P[3], D[3];
    Spans.Eval(Span, t, P, D);
    return std::sqrt(D[0] * D[0] + D[1] * D[1] + D[2] * D[2]);
}

/* Eps shared among the spans by their widths. */
CagdRType ArcLen(const CagdCrvStruct *Crv, CagdRType Eps, Quadrature Q)
{
    if (!(Eps > 0.0)) {
        SymbFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return -1.0;
    }
    CrvSpans Spans(Crv);
    if (!Spans.Ok())
        return -1.0;
    const Breaks &B = Spans.Knots();
    const double Width = B.back() - B.front();
    double Len = 0.0;
    // Each span is integrated on its own, so a kink in the speed at a knot falls on an interval's
    // end.
    for (int i = 0; i < Spans.Count(); i++) {
        // A fresh budget per span keeps a difficult one from starving the next.
        long Budget = 1L << 20;
        double L;
        // Widths 1 and 3 with Eps 0.01 get 0.0025 and 0.0075, which add up to Eps.
        if (!Q([&](double t) { return Speed(Spans, i, t); }, B[i], B[i + 1], Eps * (B[i + 1] - B[i]) / Width, Budget,
               L)) {
            SymbFatalError(LIB_ERR_NO_SOLUTION);
            return -1.0;
        }
        Len += L;
    }
    return Len;
}

} // namespace

CagdRType SymbCrvArcLen(const CagdCrvStruct *Crv, CagdRType Eps)
{
    return ArcLen(Crv, Eps, AdaptiveGauss);
}

CagdRType SymbCrvArcLen2(const CagdCrvStruct *Crv, CagdRType Eps)
{
    return ArcLen(Crv, Eps, AdaptiveSimpson);
}

CagdCrvStruct *SymbCrvArcLenCrv(const CagdCrvStruct *Crv, CagdRType Eps, int Order)
{
    if (!(Eps > 0.0) || Order < 2 || Order > CAGD_MAX_BSP_ORDER) {
        // When both arguments are bad, the order is the one reported.
        SymbFatalError(Order < 2 || Order > CAGD_MAX_BSP_ORDER ? LIB_ERR_WRONG_ORDER : LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    CrvSpans Spans(Crv);
    if (!Spans.Ok())
        return nullptr;
    CagdCrvStruct *S =
        CumulativeCrv([&](int Span, double t) { return Speed(Spans, Span, t); }, Spans.Knots(), Order, Eps);
    if (S == nullptr)
        SymbFatalError(LIB_ERR_NO_SOLUTION);
    return S;
}
