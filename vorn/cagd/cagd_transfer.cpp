/* Re-expression of a B-spline curve in a finer spline space (more knots,
 * or one order higher) by blossoming: control point j of the new space is
 * the blossom of the old curve at the new knots j + 1 .. j + q, taken in
 * any old piece under the support of new basis j inside the domain. A
 * degree raise by one symmetrises over the q dropped arguments. */
#include "cagd/cagd_internal.h"

namespace vrn_cagd {

CagdCrvStruct *BspTransfer(const CagdCrvStruct *Crv, const CagdRType *NewKV, int NewLen, int NewOrder)
{
    const int k = Crv->Order, p = k - 1, q = NewOrder - 1;
    if (Crv->GType != CAGD_CBSPLINE_TYPE || Crv->Periodic || NewOrder < k || NewOrder > k + 1 ||
        NewOrder > CAGD_MAX_BSP_ORDER || NewLen < NewOrder) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    CagdCrvStruct *New = NewCrv(CAGD_CBSPLINE_TYPE, Crv->PType, NewLen, NewOrder, 0, NewKV);
    if (New == nullptr)
        return nullptr;
    const int OldKVLen = Crv->Length + k;
    const int First = FirstCoord(Crv->PType), Last = LastCoord(Crv->PType);
    const CagdRType DomLo = NewKV[q], DomHi = NewKV[NewLen];
    CagdRType R[CAGD_MAX_PT_SIZE], Sum[CAGD_MAX_PT_SIZE], Args[CAGD_MAX_BSP_ORDER];
    for (int j = 0; j < NewLen; j++) {
        /* The widest non-empty new interval of the support inside the domain. */
        int m = -1;
        CagdRType Best = 0.0;
        for (int mm = j; mm <= j + q; mm++) {
            const CagdRType a = NewKV[mm] < DomLo ? DomLo : NewKV[mm];
            const CagdRType b = NewKV[mm + 1] > DomHi ? DomHi : NewKV[mm + 1];
            if (b - a > Best) {
                Best = b - a;
                m = mm;
            }
        }
        CagdRType Mid =
            m >= 0 ? 0.5 * ((NewKV[m] < DomLo ? DomLo : NewKV[m]) + (NewKV[m + 1] > DomHi ? DomHi : NewKV[m + 1]))
                   : DomLo;
        const int Span = BspKnotSpanIndex(Crv->KnotVector, OldKVLen, k, Mid);
        if (q == p) {
            BspPieceBlossom(Crv->KnotVector, k, Crv->Points, Crv->Length, Span, &NewKV[j + 1], First, Last, R);
        } else {
            for (int c = First; c <= Last; c++)
                Sum[c] = 0.0;
            for (int Drop = 0; Drop < q; Drop++) {
                for (int i = 0, a = 0; i < q; i++)
                    if (i != Drop)
                        Args[a++] = NewKV[j + 1 + i];
                BspPieceBlossom(Crv->KnotVector, k, Crv->Points, Crv->Length, Span, Args, First, Last, R);
                for (int c = First; c <= Last; c++)
                    Sum[c] += R[c];
            }
            for (int c = First; c <= Last; c++)
                R[c] = Sum[c] / q;
        }
        SetCtlPt(New->Points, j, Crv->PType, R);
    }
    return New;
}

} // namespace vrn_cagd
