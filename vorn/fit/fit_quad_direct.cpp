/* Curves approximated by joined parabolas, each through the curve's
 * points at the ends and the middle of its span, halving the spans until
 * the tolerance is met. */
#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/fit_approx.h"
#include "vorn/lib_errors.h"

namespace {

const int MAX_SPANS = 65536;
/* Samples inside a span where the parabola is measured against the curve. */
const int SPAN_SAMPLES = 16;

/* Non-empty knot spans inside the domain (1 for Bezier and power curves). */
int SpanCount(const CagdCrvStruct *Crv)
{
    if (Crv->GType != CAGD_CBSPLINE_TYPE)
        return 1;
    const int Last = Crv->Length + (Crv->Periodic ? Crv->Order - 1 : 0);
    int n = 0;
    for (int i = Crv->Order - 1; i < Last; i++)
        n += Crv->KnotVector[i + 1] > Crv->KnotVector[i] ? 1 : 0;
    return n > 0 ? n : 1;
}

} // namespace

CagdCrvStruct *CagdCrvQuadDirectInterp(const CagdCrvStruct *Crv, CagdRType Tolerance)
{
    if (Crv == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (!(Tolerance > 0.0) || !std::isfinite(Tolerance)) {
        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    const int Dim = CAGD_NUM_OF_PT_COORD(Crv->PType);
    const CagdPointType EType = CAGD_MAKE_PT_TYPE(false, Dim);
    CagdRType t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    /* Euclidean coordinates 1 .. Dim of the curve at t. */
    bool Valid = true;
    auto Eval = [&](CagdRType t, CagdRType *E) {
        CagdRType R[CAGD_MAX_PT_SIZE];
        Valid = CagdCrvEvalToData(Crv, t, R) != nullptr && Valid;
        CagdCoercePointTo(E, EType, R, -1, Crv->PType);
    };
    for (int n = SpanCount(Crv); n <= MAX_SPANS; n *= 2) {
        /* Control points 2 n + 1: span k holds 2k, 2k + 1, 2k + 2. */
        std::vector<CagdRType> Pts((size_t)(2 * n + 1) * CAGD_MAX_PT_SIZE);
        auto Pt = [&](int i) { return &Pts[(size_t)i * CAGD_MAX_PT_SIZE]; };
        Eval(t0, Pt(0));
        bool Within = true;
        for (int k = 0; k < n; k++) {
            const CagdRType a = t0 + (t1 - t0) * k / n, b = t0 + (t1 - t0) * (k + 1) / n;
            CagdRType Mid[CAGD_MAX_PT_SIZE];
            Eval((a + b) / 2, Mid);
            Eval(b, Pt(2 * k + 2));
            const CagdRType *P0 = Pt(2 * k), *P2 = Pt(2 * k + 2);
            CagdRType *P1 = Pt(2 * k + 1);
            for (int c = 1; c <= Dim; c++)
                P1[c] = 2 * Mid[c] - (P0[c] + P2[c]) / 2;
            for (int s = 1; s < SPAN_SAMPLES && Within; s++) {
                const CagdRType x = static_cast<CagdRType>(s) / SPAN_SAMPLES;
                CagdRType C[CAGD_MAX_PT_SIZE], d2 = 0.0;
                Eval(a + (b - a) * x, C);
                for (int c = 1; c <= Dim; c++) {
                    const CagdRType q = (1 - x) * (1 - x) * P0[c] + 2 * x * (1 - x) * P1[c] + x * x * P2[c];
                    d2 += (q - C[c]) * (q - C[c]);
                }
                Within = d2 <= Tolerance * Tolerance;
            }
        }
        if (!Valid)
            return nullptr; /* The evaluator reported the record. */
        if (!Within)
            continue;
        CagdCrvStruct *Res = BspCrvNew(2 * n + 1, 3, EType);
        for (int i = 0; i < 2 * n + 1; i++)
            for (int c = 1; c <= Dim; c++)
                Res->Points[c][i] = Pt(i)[c];
        CagdRType *KV = Res->KnotVector;
        KV[0] = KV[1] = KV[2] = t0;
        for (int k = 1; k < n; k++)
            KV[2 * k + 1] = KV[2 * k + 2] = t0 + (t1 - t0) * k / n;
        KV[2 * n + 1] = KV[2 * n + 2] = KV[2 * n + 3] = t1;
        return Res;
    }
    CagdFatalError(CAGD_ERR_TOO_COMPLEX);
    return nullptr;
}
