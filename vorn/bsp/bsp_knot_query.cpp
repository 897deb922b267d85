/* Knot-vector searches, multiplicities, spans, nodes and validity. */
#include <algorithm>
#include <cmath>

#include "cagd/cagd_internal.h"
#include "vorn/bsp_lib.h"

namespace {

/* Knots within rounding of each other, relative to the width of their */
/* vector (Len knots): its own scale, however small or far from zero.  */
bool SameKnot(const CagdRType *KV, int Len, CagdRType a, CagdRType b)
{
    // Knots spanning 0 to 10 match within 1e-11; a vector of zero width needs exact equality.
    return std::fabs(a - b) <= 1e-12 * (KV[Len - 1] - KV[0]);
}

} // namespace

int BspKnotLastIndexLE(const CagdRType *KnotVector, int Len, CagdRType t)
{
    /* Branch-free halving: Base stays the last index known <= t (or -1). */
    int Base = -1, n = Len;
    // The answer stays within Base..Base + n. For knots 0 0 1 2 and t = 1, the probes at 1 and 2
    // both succeed, then knot 3 fails, giving 2.
    while (n > 1) {
        const int Half = n / 2;
        Base = KnotVector[Base + Half] <= t ? Base + Half : Base;
        n -= Half;
    }
    if (n == 1 && Base + 1 < Len && KnotVector[Base + 1] <= t)
        Base++;
    return Base;
}

int BspKnotLastIndexL(const CagdRType *KnotVector, int Len, CagdRType t)
{
    // Knots at or before Lo are below t and those from Hi on are not; -1 and Len stand for the
    // positions outside the array. Knots equal to t are excluded, so the result sits just before
    // their run, or is -1.
    int Lo = -1, Hi = Len;
    while (Hi - Lo > 1) {
        const int Mid = (Lo + Hi) / 2;
        if (KnotVector[Mid] < t)
            Lo = Mid;
        else
            Hi = Mid;
    }
    return Lo;
}

int BspKnotFirstIndexG(const CagdRType *KnotVector, int Len, CagdRType t)
{
    // Gives Len when no knot exceeds t.
    return BspKnotLastIndexLE(KnotVector, Len, t) + 1;
}

int BspKnotFindMult(const CagdRType *KnotVector, int Len, CagdRType t)
{
    // Counts with SameKnot's tolerance, so nearly equal knots add up; 0 means t is not a knot.
    int Mult = 0;
    for (int i = 0; i < Len; i++)
        Mult += SameKnot(KnotVector, Len, KnotVector[i], t) ? 1 : 0;
    return Mult;
}

int BspKnotSpanIndex(const CagdRType *KnotVector, int Len, int Order, CagdRType t)
{
    const int Lo = Order - 1, Hi = Len - Order - 1; /* Valid spans. */
    // Too few knots for even one valid span.
    if (Hi < Lo)
        return Lo;
    if (t <= KnotVector[Lo])
        t = KnotVector[Lo];
    /* Guess the span as if the knots were uniform, step a little, and fall */
    /* back to the binary search when the guess is far off.                 */
    int s = -1;
    const CagdRType a = KnotVector[Lo], b = KnotVector[Hi + 1];
    if (b > a && t < b) {
        // With Order 3, knots 0 0 0 1 2 3 3 3 and t = 1.5, Lo is 2 and Hi is 4, so the guess is 2
        // + 1 = 3, already right as 1 <= 1.5 < 2.
        int g = Lo + static_cast<int>((t - a) / (b - a) * (Hi + 1 - Lo));
        g = g < Lo ? Lo : (g > Hi ? Hi : g);
        for (int Step = 0; Step < 4; Step++) {
            if (KnotVector[g] > t && g > Lo)
                g--;
            else if (KnotVector[g + 1] <= t && g < Hi)
                g++;
            else
                break;
        }
        // The guess is taken only if the span really holds t, since the four steps may have run
        // out first.
        if (KnotVector[g] <= t && (t < KnotVector[g + 1] || g == Hi))
            s = g;
    }
    if (s < 0)
        s = BspKnotLastIndexLE(KnotVector, Len, t);
    // At or past the domain's end the search lands beyond the last valid span. In the example
    // above, t = 3 finds index 7 and is cut to 4, so the end is evaluated from the left.
    if (s > Hi)
        s = Hi;
    if (s < Lo)
        s = Lo;
    /* Back over empty spans at the domain's end: fewer than Order in a    */
    /* valid vector, so a damaged one costs no more.                        */
    for (int Steps = 0; Steps < Order && s > Lo && !(KnotVector[s] < KnotVector[s + 1]); Steps++)
        s--;
    return s;
}

CagdRType *BspKnotNodes(const CagdRType *KnotVector, int Len, int Order)
{
    // One node per control point: the mean of the Order - 1 knots after knot i. Order 3 with knots
    // 0 0 0 1 2 2 2 gives 0, 0.5, 1.5, 2. The caller owns the array.
    const int n = Len - Order;
    if (KnotVector == nullptr || Order < 1 || n < 1) {
        CagdFatalError(CAGD_ERR_WRONG_LENGTH);
        return nullptr;
    }
    auto *Nodes = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * n));
    if (Nodes == nullptr)
        return nullptr;
    for (int i = 0; i < n; i++) {
        // Order 1 has no such knots and would divide by zero, so the span's middle is used.
        if (Order == 1) {
            Nodes[i] = 0.5 * (KnotVector[i] + KnotVector[i + 1]);
            continue;
        }
        CagdRType Sum = 0.0;
        for (int j = 1; j < Order; j++)
            Sum += KnotVector[i + j];
        Nodes[i] = Sum / (Order - 1);
    }
    return Nodes;
}

CagdBType BspKnotVerifyKVValidity(const CagdRType *KnotVector, int Order, int Len, CagdRType Tol)
{
    if (KnotVector == nullptr || Order < 1 || Len < 1) {
        CagdFatalError(CAGD_ERR_WRONG_KNOT_VECTOR);
        return 0;
    }
    // Len is the number of control points here, not of knots as in the neighbouring functions.
    const int n = Len + Order;
    int Run = 1;
    for (int i = 1; i < n; i++) {
        if (!std::isfinite(KnotVector[i]) || KnotVector[i] < KnotVector[i - 1] - Tol) {
            VornWarningMsgPrintf("Knot vector is not monotone: knot %d (%g) below knot %d (%g).\n", i, KnotVector[i],
                                 i - 1, KnotVector[i - 1]);
            return 0;
        }
        // Run counts neighbours within Tol of each other; with Order 3, a fourth equal knot is
        // rejected.
        Run = KnotVector[i] - KnotVector[i - 1] <= Tol ? Run + 1 : 1;
        if (Run > Order) {
            VornWarningMsgPrintf("Knot %g repeats more than the order (%d) times.\n", KnotVector[i], Order);
            return 0;
        }
    }
    if (!(KnotVector[Len] - KnotVector[Order - 1] > Tol)) {
        VornWarningMsg("Knot vector has an empty domain.\n");
        return 0;
    }
    return 1;
}

CagdBType BspKnotHasOpenEC(const CagdRType *KnotVector, int Len, int Order)
{
    if (KnotVector == nullptr || Len < 2 * Order)
        return 0;
    // The first Order knots must agree with one another, and so must the last Order.
    for (int i = 1; i < Order; i++)
        if (!SameKnot(KnotVector, Len, KnotVector[i], KnotVector[0]) ||
            !SameKnot(KnotVector, Len, KnotVector[Len - 1 - i], KnotVector[Len - 1]))
            return 0;
    return 1;
}

CagdRType *BspKnotCopy(CagdRType *Dst, const CagdRType *KnotVector, int Len)
{
    if (KnotVector == nullptr || Len < 1)
        return nullptr;
    // A null Dst asks for a new array, which the caller then owns; otherwise Dst must have room
    // for Len knots.
    if (Dst == nullptr && (Dst = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * Len))) == nullptr)
        return nullptr;
    std::copy(KnotVector, KnotVector + Len, Dst);
    return Dst;
}

CagdBType BspCrvHasOpenEC(const CagdCrvStruct *Crv)
{
    if (!vrn_cagd::CrvOk(Crv))
        return 0;
    // Any other curve type counts as open; a periodic B-spline never does.
    if (Crv->GType != CAGD_CBSPLINE_TYPE)
        return 1;
    return !Crv->Periodic && BspKnotHasOpenEC(Crv->KnotVector, vrn_cagd::CrvKVLen(Crv), Crv->Order);
}

CagdBType BspSrfHasOpenEC(const CagdSrfStruct *Srf)
{
    if (!vrn_cagd::SrfOk(Srf))
        return 0;
    if (Srf->GType != CAGD_SBSPLINE_TYPE)
        return 1;
    // Both directions must be open and non-periodic.
    return !Srf->UPeriodic && !Srf->VPeriodic &&
           BspKnotHasOpenEC(Srf->UKnotVector, Srf->ULength + Srf->UOrder, Srf->UOrder) &&
           BspKnotHasOpenEC(Srf->VKnotVector, Srf->VLength + Srf->VOrder, Srf->VOrder);
}

int BspIsKnotUniform(int Len, int Order, const CagdRType *KnotVector)
{
    if (KnotVector == nullptr || Order < 1 || Len < Order + 1)
        return CAGD_END_COND_GENERAL;
    /* Spacing of the interior (or all) knots must be one constant step. */
    auto Uniform = [&](int From, int To) {
        if (To - From < 1)
            return true;
        const CagdRType Step = KnotVector[From + 1] - KnotVector[From];
        // A repeated or descending first pair fails at once, so a clamped vector cannot pass as
        // floating.
        if (!(Step > 0.0))
            return false;
        for (int i = From + 1; i < To; i++)
            if (std::fabs(KnotVector[i + 1] - KnotVector[i] - Step) > 1e-10 * Step)
                return false;
        return true;
    };
    if (Uniform(0, Len - 1))
        return CAGD_END_COND_FLOAT;
    // Only the domain knots need even steps here: Order 3 with 0 0 0 1 2 3 3 3 is open uniform.
    if (Len >= 2 * Order && BspKnotHasOpenEC(KnotVector, Len, Order) && Uniform(Order - 1, Len - Order))
        return CAGD_END_COND_OPEN;
    return CAGD_END_COND_GENERAL;
}

CagdRType *BspKnotDoubleKnots(const CagdRType *KnotVector, int *Len, int Order)
{
    if (KnotVector == nullptr || Len == nullptr || Order < 1 || *Len < 2 * Order) {
        CagdFatalError(CAGD_ERR_WRONG_LENGTH);
        if (Len != nullptr)
            *Len = 0;
        return nullptr;
    }
    const int n = *Len;
    // The result holds just the midpoints of the non-empty domain spans, not the old knots, so n
    // entries are enough. Order 3 with 0 0 0 1 2 2 2 yields 0.5 and 1.5, and *Len changes from 7
    // to 2.
    auto *New = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * n));
    int Count = 0;
    if (New != nullptr)
        for (int i = Order - 1; i < n - Order; i++)
            if (KnotVector[i] < KnotVector[i + 1])
                New[Count++] = 0.5 * (KnotVector[i] + KnotVector[i + 1]);
    *Len = Count;
    // With no midpoints the caller gets NULL and a *Len of 0, so the unused array is released
    // here.
    if (Count == 0) {
        VornFree(New);
        return nullptr;
    }
    return New;
}
