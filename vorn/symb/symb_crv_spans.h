/* A curve seen span by span: each span's polynomial (or rational) piece and
 * its derivative kept, so values at a span's ends are that span's own
 * one-sided ones. Internal to the kernel. */
#ifndef VORN_SYMB_SYMB_CRV_SPANS_H
#define VORN_SYMB_SYMB_CRV_SPANS_H

#include <vector>

#include "symb/symb_poly.h"
#include "vorn/cagd_types.h"

namespace vrn_symb {

class CrvSpans {
public:
    /* Empty (Ok() false) after a report for an invalid curve. */
    explicit CrvSpans(const CagdCrvStruct *Crv);
    bool Ok() const { return !P.empty(); }
    const Breaks &Knots() const { return B; }
    int Count() const { return static_cast<int>(P.size()); }
    /* The Euclidean position and derivative by t (three coordinates) at t */
    /* of span i.                                                            */
    void Eval(int i, double t, double Pos[3], double Der[3]) const;
    /* Fit(Span, a, b) over every span in order, until one fails. */
    template <typename F> bool EachSpan(F Fit) const
    {
        for (int i = 0; i < Count(); i++)
            if (!Fit(i, B[i], B[i + 1]))
                return false;
        return true;
    }
    /* The narrowest interval worth halving to: 1e-12 of the domain. */
    double MinWidth() const { return 1e-12 * (B.back() - B.front()); }
    /* The span holding t (the last one for the domain's end). */
    int SpanOf(double t) const;

private:
    Breaks B;
    std::vector<RVec> P, D;
};

} // namespace vrn_symb

#endif
