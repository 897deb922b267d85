/* The checks of point evaluation: what one point reads of a record (the
 * domain's ends, the knots around its span, the control points under it),
 * in time independent of the record's size. Whole records are checked where
 * they enter: the readers and the entry of every batch operation. */
#include <cmath>

#include "cagd/cagd_internal.h"

namespace vrn_cagd {

namespace {

bool Fail(int Code)
{
    CagdFatalError(Code);
    return false;
}

inline int Wrap(int i, int Length, bool Periodic)
{
    return Periodic ? i % Length : i;
}

} // namespace

SupportStruct CrvSupport(const CagdCrvStruct *Crv, int First)
{
    return {Crv->Points, Crv->PType, First, Crv->Order, Crv->Length, Crv->Periodic != 0, 0, 1, 1, false};
}

SupportStruct SrfSupport(const CagdSrfStruct *Srf, int UFirst, int VFirst)
{
    return {Srf->Points,         Srf->PType, UFirst,      Srf->UOrder,  Srf->ULength,
            Srf->UPeriodic != 0, VFirst,     Srf->VOrder, Srf->VLength, Srf->VPeriodic != 0};
}

int SupportIndex(const SupportStruct &S, int i, int j)
{
    return Wrap(S.UFirst + i, S.ULength, S.UPeriodic) + Wrap(S.VFirst + j, S.VLength, S.VPeriodic) * S.ULength;
}

bool DirDomainOk(BasisKind Kind, const CagdRType *KV, int Length, int Order, CagdBType Periodic)
{
    if (Kind != BASIS_BSPLINE)
        return true;
    const CagdRType TMin = KV[Order - 1], TMax = KV[EvalLen(Length, Order, Periodic)];
    return (std::isfinite(TMin) && std::isfinite(TMax) && TMin < TMax) || Fail(CAGD_ERR_WRONG_KNOT_VECTOR);
}

bool DirSpanOk(BasisKind Kind, const CagdRType *KV, int Order, int First, CagdRType t)
{
    if (Kind != BASIS_BSPLINE)
        return true;
    const int s = First + Order - 1;
    int Lo, Hi;
    SpanKnotRange(First, Order, Lo, Hi);
    /* Non-decreasing between finite ends, they are all finite; a NaN fails */
    /* the comparisons.                                                     */
    bool Ok = std::isfinite(KV[Lo]) && std::isfinite(KV[Hi]);
    for (int i = Lo + 1; i <= Hi; i++)
        Ok = Ok && KV[i] >= KV[i - 1];
    /* A span search misled by knots beyond them lands on a span without t. */
    return (Ok && KV[s] <= t && t <= KV[s + 1] && KV[s] < KV[s + 1]) || Fail(CAGD_ERR_WRONG_KNOT_VECTOR);
}

bool CrvPointEvalOk(const CagdCrvStruct *Crv)
{
    return CrvShapeOk(Crv) && DirDomainOk(CrvBasisKind(Crv), Crv->KnotVector, Crv->Length, Crv->Order, Crv->Periodic);
}

bool SrfPointEvalOk(const CagdSrfStruct *Srf)
{
    if (!SrfShapeOk(Srf))
        return false;
    const BasisKind Kind = SrfBasisKind(Srf);
    return DirDomainOk(Kind, Srf->UKnotVector, Srf->ULength, Srf->UOrder, Srf->UPeriodic) &&
           DirDomainOk(Kind, Srf->VKnotVector, Srf->VLength, Srf->VOrder, Srf->VPeriodic);
}

bool ValuesOk(const CagdRType *H, int Rows, int Stride, int c0, int c1, const SupportStruct &S)
{
    /* One sum is finite when every value is (overflow of the sum itself   */
    /* only sends the evaluation the slow way below).                       */
    CagdRType Sum = 0.0;
    for (int r = 0; r < Rows; r++)
        for (int c = c0; c <= c1; c++)
            Sum += H[r * Stride + c];
    if (std::isfinite(Sum) && !(c0 == 0 && H[0] == 0.0))
        return true;
    /* Rare: only now are the points under the evaluation looked at. */
    const int p0 = FirstCoord(S.PType), p1 = LastCoord(S.PType);
    bool AnyWeight = !CAGD_IS_RATIONAL_PT(S.PType);
    for (int j = 0; j < S.VOrder; j++)
        for (int i = 0; i < S.UOrder; i++) {
            const int Idx = SupportIndex(S, i, j);
            for (int c = p0; c <= p1; c++)
                if (!std::isfinite(S.Points[c][Idx]))
                    return Fail(CAGD_ERR_INVALID_PTS);
            AnyWeight = AnyWeight || S.Points[0][Idx] != 0.0;
        }
    return AnyWeight || Fail(CAGD_ERR_INVALID_PTS);
}

} // namespace vrn_cagd
