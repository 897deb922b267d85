/* Knot insertion and refinement, subdivision at parameters and regions. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

/* Parameters within rounding of each other, relative to the width of the */
/* domain they lie in: a knot vector over [0, 1e-300] has its own scale.  */
bool Near(CagdRType a, CagdRType b, CagdRType Width)
{
    // The bound is inclusive, so equal values still match when Width is zero. Over [0, 10] values
    // up to 1e-11 apart are near.
    return std::fabs(a - b) <= 1e-12 * Width;
}

/* KV (Len knots, ascending) with Ins merged in; an inserted value near an */
/* existing knot takes that knot's value; no value exceeds multiplicity    */
/* Order (extra copies are dropped). O((Len + n) log n): refinement by     */
/* many knots at once stays linear in the spline's size.                   */
std::vector<CagdRType> MergeKnots(const CagdRType *KV, int Len, int Order, std::vector<CagdRType> Ins)
{
    // std::merge below needs ascending input. Snapping to a neighbouring knot afterwards keeps
    // that order.
    std::sort(Ins.begin(), Ins.end());
    const CagdRType Width = KV[Len - 1] - KV[0];
    for (CagdRType &t : Ins) {
        // p is the first knot not below t, so only it and the one before can be nearest. Without
        // snapping, a value off by rounding would open a sliver of a span instead of raising the
        // knot's multiplicity.
        const CagdRType *p = std::lower_bound(KV, KV + Len, t);
        if (p != KV + Len && Near(t, *p, Width))
            t = *p;
        else if (p != KV && Near(t, p[-1], Width))
            t = p[-1];
    }
    std::vector<CagdRType> All(Len + Ins.size());
    std::merge(KV, KV + Len, Ins.begin(), Ins.end(), All.begin());
    std::vector<CagdRType> Out;
    Out.reserve(All.size());
    int Copies = 0; /* Of Out's last value. */
    for (CagdRType t : All) {
        if (Out.empty() || Out.back() != t)
            Copies = 0;
        // With Order 3, merging 0.5 four times and 1 once into 0 0 0 1 1 1 gives 0 0 0 0.5 0.5 0.5
        // 1 1 1: the fourth 0.5 and the extra 1 are dropped.
        if (Copies < Order) {
            Out.push_back(t);
            Copies++;
        }
    }
    return Out;
}

/* The B-spline Bsp (non-periodic) with knots Ins inserted. */
CagdCrvStruct *Insert(const CagdCrvStruct *Bsp, const std::vector<CagdRType> &Ins)
{
    const int Len = Bsp->Length + Bsp->Order;
    std::vector<CagdRType> KV = MergeKnots(Bsp->KnotVector, Len, Bsp->Order, Ins);
    // Nothing was added, for instance because each value was already at full multiplicity. The
    // caller still gets a curve of its own to free.
    if (static_cast<int>(KV.size()) == Len)
        return CagdCrvCopy(Bsp);
    // A non-periodic spline has Order more knots than control points, so the new length follows
    // from the merged count.
    return BspTransfer(Bsp, KV.data(), static_cast<int>(KV.size()) - Bsp->Order, Bsp->Order);
}

/* Insertions that bring t to full multiplicity. */
void FullMult(const CagdCrvStruct *Bsp, CagdRType t, std::vector<CagdRType> &Ins)
{
    // With Order 4, a knot present once gets three more copies and a new value gets four. Copies
    // beyond Order, when t snaps onto a knot not counted here, are dropped by MergeKnots.
    const int m = BspKnotFindMult(Bsp->KnotVector, Bsp->Length + Bsp->Order, t);
    for (int i = m; i < Bsp->Order; i++)
        Ins.push_back(t);
}

/* The piece of Bsp (all listed parameters at full multiplicity) between    */
/* the knot blocks of a and b.                                              */
CagdCrvStruct *Extract(const CagdCrvStruct *Bsp, CagdRType a, CagdRType b)
{
    const int Len = Bsp->Length + Bsp->Order, k = Bsp->Order;
    const CagdRType *KV = Bsp->KnotVector;
    auto BlockStart = [&](CagdRType t) {
        int i = BspKnotLastIndexL(KV, Len, t) + 1;
        /* Snap: the block holds values equal to t up to the merge tolerance. */
        while (i > 0 && Near(KV[i - 1], t, KV[Len - 1] - KV[0]))
            i--;
        return i;
    };
    // At full multiplicity the index where a block starts is also the index of the first control
    // point of the piece beginning there. For order 3 and knots 0 0 0 0.5 0.5 0.5 1 1 1, the piece
    // from 0.5 to 1 has a1 = 3 and a2 = 6: points 3 to 5.
    const int a1 = BlockStart(a), a2 = BlockStart(b);
    const int n = a2 - a1;
    // A spline needs at least as many points as its order. Two parameters in the same block give n
    // = 0 and end here.
    if (n < k) {
        CagdFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    // The knots run from the start of a's block through the end of b's, which is n + k values.
    CagdCrvStruct *New = NewCrv(CAGD_CBSPLINE_TYPE, Bsp->PType, n, k, 0, KV + a1);
    if (New != nullptr)
        for (int c = FirstCoord(Bsp->PType); c <= LastCoord(Bsp->PType); c++)
            std::copy(Bsp->Points[c] + a1, Bsp->Points[c] + a2, New->Points[c]);
    return New;
}

/* A single-piece open B-spline as a Bezier curve on [0, 1]. */
CagdCrvStruct *ToBzr(CagdCrvStruct *Bsp)
{
    // Takes over Bsp: it is either handed back or freed, so callers must use only the result. More
    // points than the order means several spans, which one Bezier curve cannot hold.
    if (Bsp == nullptr || Bsp->Length != Bsp->Order)
        return Bsp;
    CagdCrvStruct *Bzr = NewCrv(CAGD_CBEZIER_TYPE, Bsp->PType, Bsp->Length, Bsp->Order, 0);
    // The points carry over unchanged, because the B-spline basis on one span with full end knots
    // is the Bernstein basis. Only the parameter range changes: a piece over [0.2, 0.6] now runs
    // over [0, 1].
    if (Bzr != nullptr)
        for (int c = FirstCoord(Bsp->PType); c <= LastCoord(Bsp->PType); c++)
            std::copy(Bsp->Points[c], Bsp->Points[c] + Bsp->Length, Bzr->Points[c]);
    CagdCrvFree(Bsp);
    return Bzr;
}

bool StrictlyInside(const CagdCrvStruct *Crv, CagdRType t)
{
    CagdRType TMin, TMax;
    CagdCrvDomain(Crv, &TMin, &TMax);
    // A cut within rounding of an end would leave a piece of no width. The error is raised here,
    // so the caller just returns.
    if (t > TMin && t < TMax && !Near(t, TMin, TMax - TMin) && !Near(t, TMax, TMax - TMin))
        return true;
    CagdFatalError(CAGD_ERR_T_NOT_IN_CRV);
    return false;
}

} // namespace

// Works in two ways. With Replace, t becomes the whole knot vector over the same control points,
// which can change the shape. Otherwise the values of t are inserted as knots and the shape is
// kept.
CagdCrvStruct *CagdCrvRefineAtParams(const CagdCrvStruct *Crv, CagdBType Replace, const CagdRType *t, int n)
{
    if (!CrvOk(Crv))
        return nullptr;
    if (n < 0 || (n > 0 && t == nullptr)) {
        CagdFatalError(CAGD_ERR_WRONG_LENGTH);
        return nullptr;
    }
    if (Replace) {
        // Only a B-spline has knots to replace, and the count must match exactly, since t is
        // copied over the existing array.
        if (Crv->GType != CAGD_CBSPLINE_TYPE || n != CrvKVLen(Crv)) {
            CagdFatalError(CAGD_ERR_NUM_KNOT_MISMATCH);
            return nullptr;
        }
        if (!BspKnotVerifyKVValidity(t, Crv->Order, n - Crv->Order, 0.0)) {
            CagdFatalError(CAGD_ERR_WRONG_KNOT_VECTOR);
            return nullptr;
        }
        CagdCrvStruct *New = CagdCrvCopy(Crv);
        if (New != nullptr)
            std::copy(t, t + n, New->KnotVector);
        return New;
    }
    CagdRType TMin, TMax;
    CagdCrvDomain(Crv, &TMin, &TMax);
    // A copy, so that clamping and sorting leave the caller's array alone. One parameter outside
    // the domain rejects the whole request.
    std::vector<CagdRType> Ins(t, t + n);
    for (CagdRType &x : Ins)
        if (!ClampParam(x, TMin, TMax)) {
            CagdFatalError(CAGD_ERR_T_NOT_IN_CRV);
            return nullptr;
        }
    // The result is a B-spline even for Bezier or power input, as those forms have no interior
    // knots.
    CagdCrvStruct *Bsp = AsBsp(Crv);
    if (Bsp == nullptr)
        return nullptr;
    CagdCrvStruct *Res = Insert(Bsp, Ins);
    CagdCrvFree(Bsp);
    return Res;
}

// Raises t to full multiplicity, where the curve falls apart into two independent sets of points,
// and returns the left piece with the right one linked behind it.
CagdCrvStruct *CagdCrvSubdivAtParam(const CagdCrvStruct *Crv, CagdRType t)
{
    if (!CrvOk(Crv) || !StrictlyInside(Crv, t))
        return nullptr;
    CagdCrvStruct *Bsp = AsBsp(Crv);
    if (Bsp == nullptr)
        return nullptr;
    CagdRType TMin, TMax;
    CagdCrvDomain(Bsp, &TMin, &TMax);
    std::vector<CagdRType> Ins;
    FullMult(Bsp, t, Ins);
    CagdCrvStruct *Full = Insert(Bsp, Ins);
    CagdCrvFree(Bsp);
    if (Full == nullptr)
        return nullptr;
    /* The cut value as it now stands in the knot vector. */
    const int Len = Full->Length + Full->Order;
    int i = BspKnotLastIndexLE(Full->KnotVector, Len, t);
    // MergeKnots may have snapped t to a knot slightly below it. Searching with t itself would
    // then land behind the block, so the knot's own value is used. After a snap upwards t still
    // lies before the block and serves as it is.
    const CagdRType tc = i >= 0 && Near(Full->KnotVector[i], t, TMax - TMin) ? Full->KnotVector[i] : t;
    CagdRType *KV = Full->KnotVector;
    /* Left keeps the original start (float or open), right the end. */
    const int Cut = BspKnotLastIndexL(KV, Len, tc) + 1, k = Full->Order;
    // Both pieces take the whole block at the cut. Order 3 with knots 0 0 0 1 1 1 cut at 0.5 gives
    // Cut = 3: left has points 0 to 2 on 0 0 0 0.5 0.5 0.5, right has points 3 to 5 on 0.5 0.5 0.5
    // 1 1 1.
    CagdCrvStruct *L = NewCrv(CAGD_CBSPLINE_TYPE, Full->PType, Cut, k, 0, KV);
    CagdCrvStruct *R = NewCrv(CAGD_CBSPLINE_TYPE, Full->PType, Full->Length - Cut, k, 0, KV + Cut);
    if (L != nullptr && R != nullptr)
        for (int c = FirstCoord(Full->PType); c <= LastCoord(Full->PType); c++) {
            std::copy(Full->Points[c], Full->Points[c] + Cut, L->Points[c]);
            std::copy(Full->Points[c] + Cut, Full->Points[c] + Full->Length, R->Points[c]);
        }
    CagdCrvFree(Full);
    if (L == nullptr || R == nullptr) {
        CagdCrvFree(L);
        CagdCrvFree(R);
        return nullptr;
    }
    // Done before the pieces are linked, because ToBzr returns a new curve and frees the old one.
    if (Crv->GType != CAGD_CBSPLINE_TYPE) {
        L = ToBzr(L);
        R = ToBzr(R);
    }
    L->Pnext = R;
    return L;
}

CagdCrvStruct *CagdCrvRegionFromCrv(const CagdCrvStruct *Crv, CagdRType t1, CagdRType t2)
{
    if (!CrvOk(Crv))
        return nullptr;
    // Swapped ends give the same region; the direction of the curve is not reversed.
    if (t1 > t2)
        std::swap(t1, t2);
    CagdRType TMin, TMax;
    CagdCrvDomain(Crv, &TMin, &TMax);
    if (!ClampParam(t1, TMin, TMax) || !ClampParam(t2, TMin, TMax) || Near(t1, t2, TMax - TMin)) {
        CagdFatalError(CAGD_ERR_T_NOT_IN_CRV);
        return nullptr;
    }
    CagdCrvStruct *Bsp = AsBsp(Crv);
    if (Bsp == nullptr)
        return nullptr;
    std::vector<CagdRType> Ins;
    // Both ends go into one insertion. An end that already has full multiplicity, such as the
    // start of an open curve, adds nothing.
    FullMult(Bsp, t1, Ins);
    FullMult(Bsp, t2, Ins);
    CagdCrvStruct *Full = Insert(Bsp, Ins);
    CagdCrvFree(Bsp);
    CagdCrvStruct *Res = Full ? Extract(Full, t1, t2) : nullptr;
    CagdCrvFree(Full);
    if (Res != nullptr && Crv->GType != CAGD_CBSPLINE_TYPE)
        Res = ToBzr(Res);
    return Res;
}

CagdCrvStruct *CagdCrvSubdivAtParams(const CagdCrvStruct *Crv, const CagdPtStruct *Pts, CagdRType Eps, int *Count)
{
    if (Count != nullptr)
        *Count = 0;
    if (!CrvOk(Crv))
        return nullptr;
    CagdRType TMin, TMax;
    CagdCrvDomain(Crv, &TMin, &TMax);
    std::vector<CagdRType> Ts;
    // Only the first coordinate of each point is read, as the parameter.
    for (; Pts != nullptr; Pts = Pts->Pnext)
        Ts.push_back(Pts->Pt[0]);
    std::sort(Ts.begin(), Ts.end());
    std::vector<CagdRType> Cuts;
    CagdRType Prev = TMin;
    for (CagdRType t : Ts)
        if (t - Prev > Eps && TMax - t > Eps && t > TMin && t < TMax) {
            Cuts.push_back(t);
            Prev = t;
        }
    CagdCrvStruct *Head = nullptr, *Tail = nullptr;
    CagdRType Start = TMin;
    // The end of the domain closes the last piece, so the size of Cuts is also the number of
    // pieces.
    Cuts.push_back(TMax);
    for (CagdRType t : Cuts) {
        // Each piece is taken from the original curve, so Start and t stay valid even when Bezier
        // pieces come back on [0, 1]. With no cuts the copy keeps the curve's own type.
        CagdCrvStruct *Piece = Cuts.size() == 1 ? CagdCrvCopy(Crv) : CagdCrvRegionFromCrv(Crv, Start, t);
        // All or nothing: the pieces built so far are freed and Count stays 0.
        if (Piece == nullptr) {
            CagdCrvFreeList(Head);
            return nullptr;
        }
        (Tail == nullptr ? Head : Tail->Pnext) = Piece;
        Tail = Piece;
        Start = t;
    }
    if (Count != nullptr)
        *Count = static_cast<int>(Cuts.size());
    return Head;
}

/* Surfaces: the same operations on the curves of one direction. */

CagdSrfStruct *CagdSrfRefineAtParams(const CagdSrfStruct *Srf, CagdSrfDirType Dir, CagdBType Replace,
                                     const CagdRType *t, int n)
{
    if (!SrfOk(Srf) || !DirOk(Dir))
        return nullptr;
    // Converting first also lets Replace work on Bezier and power surfaces, since the curve
    // routine accepts it only for B-splines. There n must match the knot count of direction Dir.
    CagdSrfStruct *Bsp = SrfAsBsp(Srf);
    if (Bsp == nullptr)
        return nullptr;
    CagdSrfStruct *Res =
        SrfByDirCrvs(Bsp, Dir, [&](const CagdCrvStruct *c) { return CagdCrvRefineAtParams(c, Replace, t, n); });
    CagdSrfFree(Bsp);
    return Res;
}

namespace {

bool BothBzr(const CagdSrfStruct *Srf)
{
    // One span in each direction is not enough: the end knots must be open too, or the control
    // points would not be Bezier points.
    return Srf->ULength == Srf->UOrder && Srf->VLength == Srf->VOrder && BspSrfHasOpenEC(Srf);
}

/* A single-patch open B-spline surface back in Bezier form. */
CagdSrfStruct *SrfToBzr(CagdSrfStruct *Srf)
{
    // Like ToBzr, takes over its argument and hands it back unchanged when it is not a single open
    // patch.
    if (Srf == nullptr || Srf->GType != CAGD_SBSPLINE_TYPE || !BothBzr(Srf))
        return Srf;
    CagdSrfStruct *Bzr =
        NewSrf(CAGD_SBEZIER_TYPE, Srf->PType, Srf->ULength, Srf->VLength, Srf->ULength, Srf->VLength, 0, 0);
    if (Bzr != nullptr)
        for (int c = FirstCoord(Srf->PType); c <= LastCoord(Srf->PType); c++)
            std::copy(Srf->Points[c], Srf->Points[c] + Srf->ULength * Srf->VLength, Bzr->Points[c]);
    CagdSrfFree(Srf);
    return Bzr;
}

} // namespace

CagdSrfStruct *CagdSrfSubdivAtParam(const CagdSrfStruct *Srf, CagdRType t, CagdSrfDirType Dir)
{
    if (!SrfOk(Srf) || !DirOk(Dir))
        return nullptr;
    CagdRType UMin, UMax, VMin, VMax;
    CagdSrfDomain(Srf, &UMin, &UMax, &VMin, &VMax);
    // For CAGD_CONST_U_DIR t is a u value, otherwise a v value, and it is checked against that
    // range only.
    const CagdRType Lo = Dir == CAGD_CONST_U_DIR ? UMin : VMin, Hi = Dir == CAGD_CONST_U_DIR ? UMax : VMax;
    if (!(t > Lo && t < Hi) || Near(t, Lo, Hi - Lo) || Near(t, Hi, Hi - Lo)) {
        CagdFatalError(Dir == CAGD_CONST_U_DIR ? CAGD_ERR_U_NOT_IN_SRF : CAGD_ERR_V_NOT_IN_SRF);
        return nullptr;
    }
    CagdSrfStruct *Bsp = SrfAsBsp(Srf);
    if (Bsp == nullptr)
        return nullptr;
    // Unlike the curve version, each half is extracted on its own from the unsplit surface, as the
    // regions [Lo, t] and [t, Hi].
    CagdSrfStruct *L = SrfByDirCrvs(Bsp, Dir, [&](const CagdCrvStruct *c) { return CagdCrvRegionFromCrv(c, Lo, t); });
    CagdSrfStruct *R = SrfByDirCrvs(Bsp, Dir, [&](const CagdCrvStruct *c) { return CagdCrvRegionFromCrv(c, t, Hi); });
    CagdSrfFree(Bsp);
    // Either half may have failed alone, so the other is released with it.
    if (L == nullptr || R == nullptr) {
        CagdSrfFree(L);
        CagdSrfFree(R);
        return nullptr;
    }
    if (Srf->GType != CAGD_SBSPLINE_TYPE) {
        L = SrfToBzr(L);
        R = SrfToBzr(R);
    }
    L->Pnext = R;
    return L;
}

CagdSrfStruct *CagdSrfRegionFromSrf(const CagdSrfStruct *Srf, CagdRType t1, CagdRType t2, CagdSrfDirType Dir)
{
    if (!SrfOk(Srf) || !DirOk(Dir))
        return nullptr;
    CagdSrfStruct *Bsp = SrfAsBsp(Srf);
    if (Bsp == nullptr)
        return nullptr;
    // The range check and the swap of reversed parameters happen in CagdCrvRegionFromCrv, for the
    // curves of direction Dir.
    CagdSrfStruct *Res =
        SrfByDirCrvs(Bsp, Dir, [&](const CagdCrvStruct *c) { return CagdCrvRegionFromCrv(c, t1, t2); });
    CagdSrfFree(Bsp);
    return Srf->GType != CAGD_SBSPLINE_TYPE ? SrfToBzr(Res) : Res;
}

CagdSrfStruct *CagdSrfRegionFromSrf2(const CagdSrfStruct *Srf, CagdRType UMin, CagdRType UMax, CagdRType VMin,
                                     CagdRType VMax)
{
    CagdSrfStruct *Strip = CagdSrfRegionFromSrf(Srf, UMin, UMax, CAGD_CONST_U_DIR);
    if (Strip == nullptr)
        return nullptr;
    // VMin and VMax still fit the strip: the u cut leaves a B-spline's v range alone, and a strip
    // returned in Bezier form has v on [0, 1] as before.
    CagdSrfStruct *Res = CagdSrfRegionFromSrf(Strip, VMin, VMax, CAGD_CONST_V_DIR);
    CagdSrfFree(Strip);
    return Res;
}
