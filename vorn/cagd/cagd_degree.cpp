/* Degree raising (exact, by blossoming) and reduction (Bezier pieces,
 * end points kept). */
#include <algorithm>
#include <vector>

#include "cagd/cagd_internal.h"
#include "vorn/bzr_lib.h"

using namespace vrn_cagd;

namespace {

/* One order up: every distinct knot gains one copy. */
CagdCrvStruct *BspRaiseOnce(const CagdCrvStruct *Open)
{
    // Repeating each distinct knot once more keeps the continuity at that knot while the degree
    // rises. Order 3 knots 0,0,0,1,2,2,2 become 0 four times, 1 twice and 2 four times. These 10
    // knots give a length of 10 - 3 - 1 = 6 at order 4.
    const int Len = Open->Length + Open->Order;
    const CagdRType *KV = Open->KnotVector;
    std::vector<CagdRType> New;
    for (int i = 0; i < Len; i++) {
        New.push_back(KV[i]);
        // The last index is tested first so that KV[i + 1] is not read past the end.
        if (i == Len - 1 || KV[i + 1] != KV[i])
            New.push_back(KV[i]);
    }
    return BspTransfer(Open, New.data(), static_cast<int>(New.size()) - Open->Order - 1, Open->Order + 1);
}

// The added higher powers get zero coefficients, so the curve keeps its values.
CagdCrvStruct *PwrRaise(const CagdCrvStruct *Crv, int NewOrder)
{
    CagdCrvStruct *New = NewCrv(CAGD_CPOWER_TYPE, Crv->PType, NewOrder, NewOrder, 0);
    if (New != nullptr)
        for (int c = FirstCoord(Crv->PType); c <= LastCoord(Crv->PType); c++)
            for (int i = 0; i < NewOrder; i++)
                New->Points[c][i] = i < Crv->Length ? Crv->Points[c][i] : 0.0;
    return New;
}

} // namespace

CagdCrvStruct *BzrCrvDegreeRaise(const CagdCrvStruct *Crv)
{
    if (!CrvOk(Crv))
        return nullptr;
    if (Crv->GType != CAGD_CBEZIER_TYPE) {
        CagdFatalError(CAGD_ERR_BZR_CRV_EXPECT);
        return nullptr;
    }
    const int n = Crv->Length; /* Degree n - 1 -> n. */
    if (n + 1 > CAGD_MAX_BSP_ORDER) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    CagdCrvStruct *New = NewCrv(CAGD_CBEZIER_TYPE, Crv->PType, n + 1, n + 1, 0);
    if (New != nullptr)
        for (int c = FirstCoord(Crv->PType); c <= LastCoord(Crv->PType); c++) {
            const CagdRType *P = Crv->Points[c];
            CagdRType *Q = New->Points[c];
            Q[0] = P[0];
            Q[n] = P[n - 1];
            for (int i = 1; i < n; i++) {
                // Each inner point blends two neighbours, with the weight of the earlier one
                // growing with i. A line with points 0 and 1 has n = 2 and becomes 0, 0.5, 1.
                const CagdRType a = static_cast<CagdRType>(i) / n;
                Q[i] = a * P[i - 1] + (1.0 - a) * P[i];
            }
        }
    return New;
}

CagdCrvStruct *CagdCrvDegreeRaise(const CagdCrvStruct *Crv)
{
    if (!CrvOk(Crv))
        return nullptr;
    return CagdCrvDegreeRaiseN(Crv, Crv->Order + 1);
}

CagdCrvStruct *CagdCrvDegreeRaiseN(const CagdCrvStruct *Crv, int NewOrder)
{
    if (!CrvOk(Crv))
        return nullptr;
    // The present order is accepted and yields a new curve. For a B-spline that is the result of
    // AsOpenBsp, not a plain copy.
    if (NewOrder < Crv->Order || NewOrder > CAGD_MAX_BSP_ORDER) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    // Padding with zeros reaches the target order in one go, while the other types climb one order
    // at a time below.
    if (Crv->GType == CAGD_CPOWER_TYPE)
        return PwrRaise(Crv, NewOrder);
    CagdCrvStruct *Cur = Crv->GType == CAGD_CBEZIER_TYPE ? CagdCrvCopy(Crv) : AsOpenBsp(Crv);
    // Every intermediate curve is freed once its successor exists. A failed step makes Cur null,
    // which ends the loop and is returned.
    while (Cur != nullptr && Cur->Order < NewOrder) {
        CagdCrvStruct *Next = Cur->GType == CAGD_CBEZIER_TYPE ? BzrCrvDegreeRaise(Cur) : BspRaiseOnce(Cur);
        CagdCrvFree(Cur);
        Cur = Next;
    }
    return Cur;
}

CagdCrvStruct *CagdCrvBlossomDegreeRaiseN(const CagdCrvStruct *Crv, int NewOrder)
{
    return CagdCrvDegreeRaiseN(Crv, NewOrder);
}

CagdSrfStruct *CagdSrfDegreeRaiseN(const CagdSrfStruct *Srf, int NewUOrder, int NewVOrder)
{
    if (!SrfOk(Srf))
        return nullptr;
    // Only the lower bounds are tested here. CagdCrvDegreeRaiseN checks the upper limit for each
    // curve it is given.
    if (NewUOrder < Srf->UOrder || NewVOrder < Srf->VOrder) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    CagdSrfStruct *U =
        SrfByDirCrvs(Srf, CAGD_CONST_U_DIR, [&](const CagdCrvStruct *c) { return CagdCrvDegreeRaiseN(c, NewUOrder); });
    if (U == nullptr)
        return nullptr;
    // Works on the surface already raised in U, so both raises end up in the result. The
    // intermediate surface is freed after it.
    CagdSrfStruct *Res =
        SrfByDirCrvs(U, CAGD_CONST_V_DIR, [&](const CagdCrvStruct *c) { return CagdCrvDegreeRaiseN(c, NewVOrder); });
    CagdSrfFree(U);
    return Res;
}

CagdSrfStruct *CagdSrfBlossomDegreeRaiseN(const CagdSrfStruct *Srf, int NewUOrder, int NewVOrder)
{
    return CagdSrfDegreeRaiseN(Srf, NewUOrder, NewVOrder);
}

namespace {

/* Forrest's reduction of one Bezier piece: forward recursion for the first */
/* half, backward for the second; exact for raised curves.                 */
CagdCrvStruct *BzrReduce(const CagdCrvStruct *Bzr)
{
    // Needs order 2 or more. The result has n points, one fewer than the input.
    const int n = Bzr->Order - 1; /* Degree n -> n - 1. */
    CagdCrvStruct *New = NewCrv(CAGD_CBEZIER_TYPE, Bzr->PType, n, n, 0);
    if (New == nullptr)
        return nullptr;
    for (int c = FirstCoord(Bzr->PType); c <= LastCoord(Bzr->PType); c++) {
        const CagdRType *P = Bzr->Points[c];
        std::vector<CagdRType> F(n), B(n);
        // F solves the raising formula for the lower points from the left, B does so from the
        // right. Raised points 0, 1, 2, 3 give F[1] = (3 * 1 - 0) / 2 = 1.5 and B[1] = (3 * 2 - 3)
        // / 2 = 1.5, so both agree on an exact raise.
        F[0] = P[0];
        for (int i = 1; i < n; i++)
            F[i] = (n * P[i] - i * F[i - 1]) / (n - i);
        B[n - 1] = P[n];
        for (int i = n - 1; i >= 1; i--)
            B[i - 1] = (n * P[i] - (n - i) * B[i]) / i;
        // Each half comes from the recursion that starts at its own end, which keeps both end
        // points. For n = 3, points 0 and 1 come from F and point 2 from B.
        for (int i = 0; i < n; i++)
            New->Points[c][i] = i < (n + 1) / 2 ? F[i] : B[i];
        // A single remaining point cannot match both ends of a line, so it takes their average.
        if (n == 1)
            New->Points[c][0] = 0.5 * (P[0] + P[1]);
    }
    return New;
}

} // namespace

CagdCrvStruct *CagdCrvDegreeReduce(const CagdCrvStruct *Crv)
{
    if (!CrvOk(Crv))
        return nullptr;
    if (Crv->Order < 2) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    // The recursions need Bezier points, so a power curve is converted, reduced by calling this
    // function again, and converted back.
    if (Crv->GType == CAGD_CPOWER_TYPE) {
        CagdCrvStruct *Bzr = CagdCnvrtPwr2BzrCrv(Crv), *Red = Bzr ? CagdCrvDegreeReduce(Bzr) : nullptr;
        CagdCrvStruct *Res = Red ? CagdCnvrtBzr2PwrCrv(Red) : nullptr;
        CagdCrvFree(Bzr);
        CagdCrvFree(Red);
        return Res;
    }
    if (Crv->GType == CAGD_CBEZIER_TYPE)
        return BzrReduce(Crv);
    /* B-spline: reduce every Bezier piece and join them C0 again. */
    CagdRType TMin, TMax;
    CagdCrvDomain(Crv, &TMin, &TMax);
    std::vector<CagdRType> Breaks;
    CagdCrvStruct *Pieces = BzrPiecesOf(Crv, Breaks);
    if (Pieces == nullptr)
        return nullptr;
    const int k = Crv->Order - 1, NumP = CagdListLength(Pieces);
    // Neighbouring pieces share their joint. An order 4 curve of 3 pieces gives k = 3 and 3 * 2 +
    // 1 = 7 points.
    const int n = NumP * (k - 1) + 1;
    CagdCrvStruct *Res = k >= 2 ? NewCrv(CAGD_CBSPLINE_TYPE, Crv->PType, n, k, 0) : nullptr;
    if (Res == nullptr && k >= 2) {
        CagdCrvFreeList(Pieces);
        return nullptr;
    }
    if (k < 2) { /* To order 1: piecewise constant, one value per piece. */
        Res = NewCrv(CAGD_CBSPLINE_TYPE, Crv->PType, NumP, 1, 0);
        if (Res == nullptr) {
            CagdCrvFreeList(Pieces);
            return nullptr;
        }
        int p = 0;
        for (CagdCrvStruct *Pc = Pieces; Pc != nullptr; Pc = Pc->Pnext, p++) {
            CagdCrvStruct *Red = BzrReduce(Pc);
            // The reduced piece has a single value, which holds between Breaks[p] and Breaks[p +
            // 1].
            for (int c = FirstCoord(Crv->PType); c <= LastCoord(Crv->PType); c++)
                Res->Points[c][p] = Red ? Red->Points[c][0] : 0.0;
            CagdCrvFree(Red);
            Res->KnotVector[p] = Breaks[p];
        }
        Res->KnotVector[NumP] = Breaks[NumP];
        CagdCrvFreeList(Pieces);
        return Res;
    }
    int p = 0, Idx = 0;
    for (CagdCrvStruct *Pc = Pieces; Pc != nullptr; Pc = Pc->Pnext, p++) {
        CagdCrvStruct *Red = BzrReduce(Pc);
        if (Red == nullptr) {
            CagdCrvFree(Res);
            CagdCrvFreeList(Pieces);
            return nullptr;
        }
        // Later pieces skip their first point, because the last point of the piece before already
        // stands for the joint. This relies on BzrReduce keeping the end points.
        for (int c = FirstCoord(Crv->PType); c <= LastCoord(Crv->PType); c++)
            for (int i = p == 0 ? 0 : 1; i < k; i++)
                Res->Points[c][Idx + i - (p == 0 ? 0 : 1)] = Red->Points[c][i];
        Idx += p == 0 ? k : k - 1;
        CagdCrvFree(Red);
    }
    /* Knots: ends k times, interior breaks k - 1 times (C0). */
    int j = 0;
    for (size_t b = 0; b < Breaks.size(); b++) {
        // In the example of 3 pieces at k = 3 this makes 3 + 2 + 2 + 3 = 10 knots, which equals n
        // + k.
        const int Mult = b == 0 || b + 1 == Breaks.size() ? k : k - 1;
        for (int m = 0; m < Mult; m++)
            Res->KnotVector[j++] = Breaks[b];
    }
    CagdCrvFreeList(Pieces);
    return Res;
}
