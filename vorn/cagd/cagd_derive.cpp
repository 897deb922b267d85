/* Derivative and integral curves and surfaces. Polynomial derivatives are
 * the hodographs; rational ones are exact quotient-rule products
 * (N' w - N w') / w^2 built per Bezier piece. */
#include <algorithm>
#include <vector>

#include "cagd/cagd_internal.h"
#include "vorn/bzr_lib.h"

using namespace vrn_cagd;

namespace {

// KV must hold the two ends of the domain for a B-spline. It is not read for the other types,
// which may pass null.
CagdCrvStruct *ZeroCrvLike(const CagdCrvStruct *Crv, CagdGeomType GType, const CagdRType *KV)
{
    /* A constant order-1 zero: the derivative of a constant. */
    CagdCrvStruct *Z = NewCrv(GType, Crv->PType, 1, 1, 0);
    if (Z != nullptr && GType == CAGD_CBSPLINE_TYPE) {
        Z->KnotVector[0] = KV[0];
        Z->KnotVector[1] = KV[1];
    }
    if (Z != nullptr)
        for (int c = 1; c <= LastCoord(Crv->PType); c++)
            Z->Points[c][0] = 0.0;
    return Z;
}

/* Hodograph of a polynomial curve (any coordinates, weights ignored). */
CagdCrvStruct *PolyDerive(const CagdCrvStruct *Crv)
{
    const int k = Crv->Order, n = Crv->Length;
    const int c0 = FirstCoord(Crv->PType), c1 = LastCoord(Crv->PType);
    if (Crv->GType == CAGD_CPOWER_TYPE) {
        if (k == 1)
            return ZeroCrvLike(Crv, CAGD_CPOWER_TYPE, nullptr);
        CagdCrvStruct *New = NewCrv(CAGD_CPOWER_TYPE, Crv->PType, n - 1, n - 1, 0);
        if (New != nullptr)
            for (int c = c0; c <= c1; c++)
                for (int i = 0; i < n - 1; i++)
                    New->Points[c][i] = (i + 1) * Crv->Points[c][i + 1];
        return New;
    }
    if (Crv->GType == CAGD_CBEZIER_TYPE) {
        if (k == 1)
            return ZeroCrvLike(Crv, CAGD_CBEZIER_TYPE, nullptr);
        CagdCrvStruct *New = NewCrv(CAGD_CBEZIER_TYPE, Crv->PType, n - 1, n - 1, 0);
        // Each point is the degree times the difference of two neighbours. Points 0, 1, 4 at order
        // 3 give 2, 6.
        if (New != nullptr)
            for (int c = c0; c <= c1; c++)
                for (int i = 0; i < n - 1; i++)
                    New->Points[c][i] = (k - 1) * (Crv->Points[c][i + 1] - Crv->Points[c][i]);
        return New;
    }
    CagdCrvStruct *Bsp = AsBsp(Crv);
    if (Bsp == nullptr)
        return nullptr;
    const int bn = Bsp->Length;
    const CagdRType *KV = Bsp->KnotVector;
    CagdCrvStruct *New = nullptr;
    // An order 1 curve is constant between its knots, so the derivative is a single zero over the
    // whole domain, with the jumps ignored.
    if (k == 1) {
        CagdRType TMin, TMax;
        CagdCrvDomain(Bsp, &TMin, &TMax);
        const CagdRType Dom[2] = {TMin, TMax};
        New = ZeroCrvLike(Bsp, CAGD_CBSPLINE_TYPE, Dom);
    } else if (bn == 1) {
        New = ZeroCrvLike(Bsp, CAGD_CBSPLINE_TYPE, KV + k - 1);
    } else {
        /* A knot of full multiplicity k (a discontinuity) gives a term of   */
        /* no span, the jump: it is left out with one copy of the knot, so   */
        /* the derivative is that of each piece and its knots stay valid.   */
        std::vector<int> Kept;
        // The derivative's knots are the old ones without the first and the last. That leaves bn +
        // k - 2, which suits bn - 1 points of order k - 1.
        std::vector<CagdRType> Knots(KV + 1, KV + bn + k - 1);
        // Dropping a point must drop a knot too, or the counts no longer match. At order 2 with
        // knots 0,0,1,1,2,2 the term i = 1 has no span, so one copy of 1 goes: points 0 and 2
        // remain, on knots 0,1,2. Terms without span at either end are kept.
        for (int i = 0; i < bn - 1; i++)
            if (KV[i + k] - KV[i + 1] > 0.0)
                Kept.push_back(i);
            else if (i > 0 && i < bn - 2)
                Knots.erase(std::find(Knots.begin(), Knots.end(), KV[i + 1]));
            else
                Kept.push_back(i);
        const int m = (int)Kept.size();
        // Length plus order must equal the knot count. If it does not, no curve is built and null
        // is returned.
        New = m + k - 1 == (int)Knots.size() ? NewCrv(CAGD_CBSPLINE_TYPE, Bsp->PType, m, k - 1, 0, Knots.data())
                                             : nullptr;
        if (New != nullptr)
            for (int c = c0; c <= c1; c++)
                for (int j = 0; j < m; j++) {
                    const int i = Kept[j];
                    const CagdRType Den = KV[i + k] - KV[i + 1];
                    // Den can be zero only for an end term kept above, which then becomes 0
                    // instead of a division by zero.
                    New->Points[c][j] = Den > 0.0 ? (k - 1) * (Bsp->Points[c][i + 1] - Bsp->Points[c][i]) / Den : 0.0;
                }
    }
    CagdCrvFree(Bsp);
    return New;
}

/* Splits a rational Bezier curve into numerator (E type) and weight (E1). */
void SplitRational(const CagdCrvStruct *Bzr, CagdCrvStruct **Num, CagdCrvStruct **W)
{
    // Rational points are stored already multiplied by their weight, so the numerator is a plain
    // copy with no division. The caller owns both curves, and either may be null after a failed
    // allocation.
    const int n = Bzr->Length, Dim = LastCoord(Bzr->PType);
    *Num = NewCrv(CAGD_CBEZIER_TYPE, CAGD_MAKE_PT_TYPE(0, Dim), n, n, 0);
    *W = NewCrv(CAGD_CBEZIER_TYPE, CAGD_PT_E1_TYPE, n, n, 0);
    if (*Num == nullptr || *W == nullptr)
        return;
    for (int i = 0; i < n; i++) {
        (*W)->Points[1][i] = Bzr->Points[0][i];
        for (int c = 1; c <= Dim; c++)
            (*Num)->Points[c][i] = Bzr->Points[c][i];
    }
}

/* The rational derivative of one Bezier piece scaled by Scale = 1 / span. */
CagdCrvStruct *BzrRationalDerive(const CagdCrvStruct *Bzr, CagdRType Scale)
{
    // Each product is made only if its inputs exist, so a failure anywhere simply leaves Res null
    // and everything still reaches the common clean-up.
    CagdCrvStruct *N, *W;
    SplitRational(Bzr, &N, &W);
    CagdCrvStruct *dN = N ? PolyDerive(N) : nullptr, *dW = W ? PolyDerive(W) : nullptr;
    CagdCrvStruct *A = dN && W ? BzrCrvMult(dN, W) : nullptr; /* N' w. */
    CagdCrvStruct *B = N && dW ? BzrCrvMult(N, dW) : nullptr; /* N w'. */
    CagdCrvStruct *W2 = W ? BzrCrvMult(W, W) : nullptr;
    // For degree d the products N' w and N w' have degree 2d - 1 but w^2 has 2d. One raise lets
    // them share the points of a single rational curve. With d = 2 that is degree 3 raised to 4,
    // or 5 points.
    CagdCrvStruct *Ar = A ? BzrCrvDegreeRaise(A) : nullptr, *Br = B ? BzrCrvDegreeRaise(B) : nullptr;
    CagdCrvStruct *Res = nullptr;
    if (Ar != nullptr && Br != nullptr && W2 != nullptr) {
        const int Dim = LastCoord(Bzr->PType), m = W2->Length;
        Res = NewCrv(CAGD_CBEZIER_TYPE, Bzr->PType, m, m, 0);
        if (Res != nullptr)
            for (int i = 0; i < m; i++) {
                Res->Points[0][i] = W2->Points[1][i];
                // Scale goes into the numerator alone. Applied to the weight as well, it would
                // cancel out.
                for (int c = 1; c <= Dim; c++)
                    Res->Points[c][i] = Scale * (Ar->Points[c][i] - Br->Points[c][i]);
            }
    }
    for (CagdCrvStruct *C : {N, W, dN, dW, A, B, W2, Ar, Br})
        CagdCrvFree(C);
    return Res;
}

CagdCrvStruct *RationalDerive(const CagdCrvStruct *Crv)
{
    if (Crv->GType == CAGD_CPOWER_TYPE) {
        CagdCrvStruct *Bzr = CagdCnvrtPwr2BzrCrv(Crv), *Res = Bzr ? RationalDerive(Bzr) : nullptr;
        CagdCrvFree(Bzr);
        return Res;
    }
    // A Bezier curve already runs over [0, 1], so no span correction is needed.
    if (Crv->GType == CAGD_CBEZIER_TYPE)
        return BzrRationalDerive(Crv, 1.0);
    std::vector<CagdRType> Breaks;
    CagdCrvStruct *Pieces = BzrPiecesOf(Crv, Breaks);
    if (Pieces == nullptr)
        return nullptr;
    /* Pieces joined at full multiplicity: exact wherever the curve is.     */
    const int NumP = CagdListLength(Pieces), k = 2 * Crv->Order - 1;
    // Each piece keeps all its k points, with nothing shared at the joints. A quadratic of 3
    // pieces has k = 5 and 15 points.
    CagdCrvStruct *Res = NewCrv(CAGD_CBSPLINE_TYPE, Crv->PType, NumP * k, k, 0);
    int p = 0;
    for (CagdCrvStruct *Pc = Pieces; Pc != nullptr && Res != nullptr; Pc = Pc->Pnext, p++) {
        // The piece was differentiated over [0, 1], so the chain rule divides by its real span. A
        // piece on [2, 4] is scaled by 0.5.
        CagdCrvStruct *D = BzrRationalDerive(Pc, 1.0 / (Breaks[p + 1] - Breaks[p]));
        if (D == nullptr) {
            CagdCrvFree(Res);
            Res = nullptr;
            break;
        }
        // Starts at coordinate 0 because the weights of the derivative have to be copied too.
        for (int c = 0; c <= LastCoord(Crv->PType); c++)
            std::copy(D->Points[c], D->Points[c] + k, Res->Points[c] + p * k);
        CagdCrvFree(D);
    }
    // Every break is repeated k times, so each piece depends on its own points alone. Three pieces
    // at k = 5 give 4 * 5 = 20 knots, matching 15 + 5.
    if (Res != nullptr)
        for (int b = 0; b <= NumP; b++)
            for (int m = 0; m < k; m++)
                Res->KnotVector[b * k + m] = Breaks[b];
    CagdCrvFreeList(Pieces);
    return Res;
}

} // namespace

// Rational curves take the quotient rule, because differencing the weighted points would give the
// derivative of the numerator and weight separately.
CagdCrvStruct *CagdCrvDerive(const CagdCrvStruct *Crv)
{
    if (!CrvOk(Crv))
        return nullptr;
    if (CAGD_IS_RATIONAL_PT(Crv->PType))
        return RationalDerive(Crv);
    return PolyDerive(Crv);
}

// The integral is zero at the start of a Bezier or B-spline curve, and at t = 0 for a power curve.
// The order grows by one, hence the limit check.
CagdCrvStruct *CagdCrvIntegrate(const CagdCrvStruct *Crv)
{
    if (!CrvOk(Crv))
        return nullptr;
    if (CAGD_IS_RATIONAL_PT(Crv->PType)) {
        CagdFatalError(CAGD_ERR_RATIONAL_NO_SUPPORT);
        return nullptr;
    }
    const int k = Crv->Order, c1 = LastCoord(Crv->PType);
    if (k + 1 > CAGD_MAX_BSP_ORDER) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    if (Crv->GType == CAGD_CPOWER_TYPE) {
        CagdCrvStruct *New = NewCrv(CAGD_CPOWER_TYPE, Crv->PType, k + 1, k + 1, 0);
        if (New != nullptr)
            for (int c = 1; c <= c1; c++) {
                // The constant of integration is zero, and each coefficient is divided by its new
                // power: 2, 6 becomes 0, 2, 3.
                New->Points[c][0] = 0.0;
                for (int i = 0; i < k; i++)
                    New->Points[c][i + 1] = Crv->Points[c][i] / (i + 1);
            }
        return New;
    }
    if (Crv->GType == CAGD_CBEZIER_TYPE) {
        CagdCrvStruct *New = NewCrv(CAGD_CBEZIER_TYPE, Crv->PType, k + 1, k + 1, 0);
        if (New != nullptr)
            for (int c = 1; c <= c1; c++) {
                // The reverse of the differencing in PolyDerive, as a running sum. Here k is the
                // degree of the result, so points 2, 6 with k = 2 give 0, 1, 4.
                New->Points[c][0] = 0.0;
                for (int i = 0; i < k; i++)
                    New->Points[c][i + 1] = New->Points[c][i] + Crv->Points[c][i] / k;
            }
        return New;
    }
    CagdCrvStruct *Open = AsOpenBsp(Crv);
    if (Open == nullptr)
        return nullptr;
    const int n = Open->Length, Len = n + k;
    const CagdRType *KV = Open->KnotVector;
    // One more copy of the first and last knot keeps the ends open at order k + 1. The length is
    // then n + 1 and the knots number n + k + 2.
    std::vector<CagdRType> NewKV(Len + 2);
    NewKV[0] = KV[0];
    std::copy(KV, KV + Len, NewKV.begin() + 1);
    NewKV[Len + 1] = KV[Len - 1];
    CagdCrvStruct *New = NewCrv(CAGD_CBSPLINE_TYPE, Crv->PType, n + 1, k + 1, 0, NewKV.data());
    if (New != nullptr)
        for (int c = 1; c <= c1; c++) {
            New->Points[c][0] = 0.0;
            // Each step adds a point weighted by its knot span over k. For the constant 1 at order
            // 2 on knots 0,0,2,2 the points become 0, 1, 2, and the last is the integral over [0,
            // 2].
            for (int i = 0; i < n; i++)
                New->Points[c][i + 1] = New->Points[c][i] + Open->Points[c][i] * (KV[i + k] - KV[i]) / k;
        }
    // The knots were copied into NewKV and the points read through Open, so it can be released
    // only now.
    CagdCrvFree(Open);
    return New;
}

CagdSrfStruct *CagdSrfDerive(const CagdSrfStruct *Srf, CagdSrfDirType Dir)
{
    if (!SrfOk(Srf) || !DirOk(Dir))
        return nullptr;
    // A rational surface cannot go through CagdCrvDerive curve by curve, as that would change each
    // curve's weights and order on its own. The polynomial case handles every control curve in Dir
    // independently.
    if (CAGD_IS_RATIONAL_PT(Srf->PType))
        return RationalSrfDerive(Srf, Dir);
    return SrfByDirCrvs(Srf, Dir, CagdCrvDerive);
}

CagdSrfStruct *CagdSrfIntegrate(const CagdSrfStruct *Srf, CagdSrfDirType Dir)
{
    if (!SrfOk(Srf) || !DirOk(Dir))
        return nullptr;
    if (CAGD_IS_RATIONAL_PT(Srf->PType)) {
        CagdFatalError(CAGD_ERR_RATIONAL_NO_SUPPORT);
        return nullptr;
    }
    // Each control curve along Dir is integrated from its own start, so the result is zero along
    // the starting edge of a Bezier or B-spline surface.
    return SrfByDirCrvs(Srf, Dir, CagdCrvIntegrate);
}
