/* Blossoms (polar forms) of curves and surfaces by de Boor's scheme with
 * one argument per level. */
#include <cmath>

#include "cagd/cagd_internal.h"

namespace vrn_cagd {

namespace {

// Evaluates blossoms by reducing the control points of one knot span, each level blending with its
// own argument. SetupDir picks the span and pads the arguments, BspPieceBlossom loads the points,
// and DeBoorCore does the reduction. A surface is reduced along U for each of VOrder rows, and the
// resulting points once more along V. Power-basis input goes through a temporary Bezier form.
// Results stay homogeneous: no weight is divided out.
typedef CagdRType PtRow[CAGD_MAX_PT_SIZE];

/* de Boor triangle on d[0..p] (the points of span Span), level r using     */
/* Args[r - 1]; the answer lands in d[p].                                   */
void DeBoorCore(const CagdRType *KV, int p, int Span, PtRow *d, const CagdRType *Args, int First, int Last)
{
    for (int r = 1; r <= p; r++) {
        const CagdRType x = Args[r - 1];
        // Runs downward because d[j] needs d[j - 1] from the previous level; upward, that value
        // would already be overwritten.
        for (int j = p; j >= r; j--) {
            const int i = Span - p + j;
            const CagdRType Den = KV[i + p + 1 - r] - KV[i];
            // The interval from KV[i] covers the whole span, so Den vanishes only when the span is
            // empty; d[j - 1] is then taken as it is. On knots 0 0 0 1 1 1 with arguments 0 and 1,
            // the levels use a = 0 and then a = 1, which leaves the middle control point.
            const CagdRType a = Den != 0.0 ? (x - KV[i]) / Den : 0.0;
            for (int c = First; c <= Last; c++)
                d[j][c] = (1.0 - a) * d[j - 1][c] + a * d[j][c];
        }
    }
}

} // namespace

// Works on a local copy, so the source points stay intact. Span must be at least Order - 1, or the
// point index turns negative. Entries of R outside First..Last are left alone.
void BspPieceBlossom(const CagdRType *KV, int Order, CagdRType *const *Points, int NumPts, int Span,
                     const CagdRType *Args, int First, int Last, CagdRType *R)
{
    const int p = Order - 1;
    PtRow d[CAGD_MAX_BSP_ORDER];
    for (int j = 0; j <= p; j++) {
        // Wraps for periodic geometry: Span 6, p = 3 and 5 points give 3, 4, 0, 1.
        const int Idx = (Span - p + j) % NumPts;
        for (int c = First; c <= Last; c++)
            d[j][c] = Points[c][Idx];
    }
    DeBoorCore(KV, p, Span, d, Args, First, Last);
    for (int c = First; c <= Last; c++)
        R[c] = d[p][c];
}

namespace {

/* The knots, span and padded arguments of one direction's blossom. */
struct DirBlossom {
    CagdRType BzrKV[2 * CAGD_MAX_BSP_ORDER];
    // May point at BzrKV of this same object, so a plain copy of the struct would still refer to
    // the original's array.
    const CagdRType *KV;
    int Span;
    CagdRType Args[CAGD_MAX_BSP_ORDER];
    // Whether the given values lie in the chosen span, padding not counted.
    bool InDomain;
};

// Takes at most Order - 1 values, since a blossom has one argument per degree; none at all is
// allowed, and Vals may then be null.
bool SetupDir(BasisKind Kind, const CagdRType *KV, int Length, int Order, CagdBType Periodic, const CagdRType *Vals,
              int NumVals, DirBlossom &B)
{
    if (NumVals < 0 || NumVals >= Order || (NumVals > 0 && Vals == nullptr)) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return false;
    }
    CagdRType TMin, TMax;
    DirDomain(Kind, KV, Length, Order, Periodic, &TMin, &TMax);
    CagdRType Mean = 0.0;
    for (int i = 0; i < Order - 1; i++) {
        // Missing arguments become the domain start: Order 4 with the single value 0.5 gives 0.5,
        // TMin, TMin.
        B.Args[i] = i < NumVals ? Vals[i] : TMin;
        Mean += i < NumVals ? Vals[i] : 0.0;
    }
    // One span must serve all arguments, so the mean of the given values selects it: 0.2 and 0.6
    // look up 0.4. Padding is left out, as it would drag the mean towards TMin.
    Mean = NumVals > 0 ? Mean / NumVals : TMin;
    if (Kind == BASIS_BSPLINE) {
        B.KV = KV;
        const int Len = KVLen(Length, Order, Periodic);
        B.Span = BspKnotSpanIndex(KV, Len, Order, Mean);
    } else {
        for (int i = 0; i < Order; i++) {
            B.BzrKV[i] = 0.0;
            B.BzrKV[i + Order] = 1.0;
        }
        B.KV = B.BzrKV;
        B.Span = Order - 1;
    }
    const CagdRType Lo = B.KV[B.Span], Hi = B.KV[B.Span + 1];
    // Scaled by the knots' size so that rounding at a span end does not count as outside. Values
    // beyond it only clear InDomain; the span's polynomial is still evaluated there.
    const CagdRType Tol = 1e-12 * (1.0 + std::fabs(Lo) + std::fabs(Hi));
    B.InDomain = true;
    for (int i = 0; i < NumVals; i++)
        B.InDomain = B.InDomain && Vals[i] >= Lo - Tol && Vals[i] <= Hi + Tol;
    return true;
}

} // namespace

} // namespace vrn_cagd

using namespace vrn_cagd;

CagdRType *CagdCrvBlossomEvalToData(const CagdCrvStruct *Crv, const CagdRType *BlsmVals, int BlsmLen, CagdRType *R,
                                    CagdBType *InDomain)
{
    if (R == nullptr || !CrvOk(Crv))
        return nullptr;
    if (Crv->GType == CAGD_CPOWER_TYPE) {
        // The converted curve is Bezier, so the recursion goes one level deep. Res is R or null
        // and never points into Bzr, which can therefore be freed before returning.
        CagdCrvStruct *Bzr = CagdCnvrtPwr2BzrCrv(Crv);
        CagdRType *Res = Bzr ? CagdCrvBlossomEvalToData(Bzr, BlsmVals, BlsmLen, R, InDomain) : nullptr;
        CagdCrvFree(Bzr);
        return Res;
    }
    DirBlossom B;
    if (!SetupDir(CrvBasisKind(Crv), Crv->KnotVector, Crv->Length, Crv->Order, Crv->Periodic, BlsmVals, BlsmLen, B))
        return nullptr;
    BspPieceBlossom(B.KV, Crv->Order, Crv->Points, Crv->Length, B.Span, B.Args, FirstCoord(Crv->PType),
                    LastCoord(Crv->PType), R);
    if (InDomain != nullptr)
        *InDomain = B.InDomain;
    return R;
}

CagdRType *CagdSrfBlossomEvalToData(const CagdSrfStruct *Srf, const CagdRType *UBlsmVals, int UBlsmLen,
                                    const CagdRType *VBlsmVals, int VBlsmLen, CagdRType *R, CagdBType *InDomain)
{
    if (R == nullptr || !SrfOk(Srf))
        return nullptr;
    if (Srf->GType == CAGD_SPOWER_TYPE) {
        CagdSrfStruct *Bzr = CagdCnvrtPwr2BzrSrf(Srf);
        CagdRType *Res =
            Bzr ? CagdSrfBlossomEvalToData(Bzr, UBlsmVals, UBlsmLen, VBlsmVals, VBlsmLen, R, InDomain) : nullptr;
        CagdSrfFree(Bzr);
        return Res;
    }
    const BasisKind Kind = SrfBasisKind(Srf);
    DirBlossom BU, BV;
    if (!SetupDir(Kind, Srf->UKnotVector, Srf->ULength, Srf->UOrder, Srf->UPeriodic, UBlsmVals, UBlsmLen, BU) ||
        !SetupDir(Kind, Srf->VKnotVector, Srf->VLength, Srf->VOrder, Srf->VPeriodic, VBlsmVals, VBlsmLen, BV))
        return nullptr;
    const int First = FirstCoord(Srf->PType), Last = LastCoord(Srf->PType);
    const int q = Srf->VOrder - 1;
    PtRow d[CAGD_MAX_BSP_ORDER];
    for (int j = 0; j <= q; j++) {
        // V picks the row and U runs fastest within it, so row Row starts at Row * ULength in each
        // coordinate array.
        const int Row = (BV.Span - q + j) % Srf->VLength;
        CagdRType *RowPts[CAGD_MAX_PT_SIZE] = {nullptr};
        for (int c = First; c <= Last; c++)
            RowPts[c] = Srf->Points[c] + Row * Srf->ULength;
        BspPieceBlossom(BU.KV, Srf->UOrder, RowPts, Srf->ULength, BU.Span, BU.Args, First, Last, d[j]);
    }
    // Each d[j] now holds a row's U result, and these serve as the control points of the V
    // direction.
    DeBoorCore(BV.KV, q, BV.Span, d, BV.Args, First, Last);
    for (int c = First; c <= Last; c++)
        R[c] = d[q][c];
    if (InDomain != nullptr)
        *InDomain = BU.InDomain && BV.InDomain;
    return R;
}
