/* Making curves and surfaces compatible: one point type, one kind, one
 * order and (on request) one knot vector per direction. The shapes stay. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

// The tolerance grows with the size of the values: about 1e-10 near 0, and about 2e-7 for knots
// near 1000. Knots closer than this count as one.
bool Near(CagdRType a, CagdRType b)
{
    return std::fabs(a - b) <= 1e-10 * (1.0 + std::fabs(a) + std::fabs(b));
}

} // namespace

namespace vrn_cagd {

// Rational if either type is, with the larger dimension, so neither input loses data. A rational
// 2D type and a Euclidean 3D type give a rational 3D type.
CagdPointType CommonPType(CagdPointType a, CagdPointType b)
{
    return CAGD_MAKE_PT_TYPE(CAGD_IS_RATIONAL_PT(a) || CAGD_IS_RATIONAL_PT(b), std::max(LastCoord(a), LastCoord(b)));
}

// Lists the knots, with multiplicity, that KV lacks to contain Other. For KV = 0 0 1 1 and Other =
// 0 0 0.5 0.5 1 1 it returns 0.5 0.5. Other must be sorted, since a repeated knot is recognised as
// a run of neighbours.
std::vector<CagdRType> MissingKnots(const CagdRType *KV, int Len, const CagdRType *Other, int OLen)
{
    std::vector<CagdRType> Ins;
    for (int i = 0; i < OLen;) {
        int j = i;
        while (j < OLen && Near(Other[j], Other[i]))
            j++;
        int Have = 0;
        for (int m = 0; m < Len; m++)
            Have += Near(KV[m], Other[i]) ? 1 : 0;
        // Only the shortfall is added. If KV already has the knot as often as Other or more often,
        // nothing is pushed, so this function alone does not make two vectors equal; it has to be
        // run both ways.
        for (int m = Have; m < j - i; m++)
            Ins.push_back(Other[i]);
        i = j;
    }
    return Ins;
}

} // namespace vrn_cagd

namespace {

/* Replaces *Old by New (when New is not NULL) and frees the old record.   */
template <typename T, typename FreeF> bool Swap(T **Old, T *New, FreeF Free)
{
    // On failure *Old stays valid and owned by the caller, so the cleanup at the end of the
    // compatibility functions can still free it.
    if (New == nullptr)
        return false;
    Free(*Old);
    *Old = New;
    return true;
}

/* Puts A and B in place of *Old1 and *Old2 (which are freed), each new   */
/* record taking the old one's place in its chain.                        */
template <typename T, typename FreeF> void Install(T **Old1, T **Old2, T *A, T *B, FreeF Free)
{
    // A and B must not be null. The chain links are taken over first, and the old records are
    // unlinked before they are freed.
    A->Pnext = (*Old1)->Pnext;
    B->Pnext = (*Old2)->Pnext;
    (*Old1)->Pnext = (*Old2)->Pnext = nullptr;
    Free(*Old1);
    Free(*Old2);
    *Old1 = A;
    *Old2 = B;
}

} // namespace

CagdBType CagdMakeCrvsCompatible(CagdCrvStruct **Crv1, CagdCrvStruct **Crv2, CagdBType SameOrder, CagdBType SameKV)
{
    if (Crv1 == nullptr || Crv2 == nullptr || !CrvOk(*Crv1) || !CrvOk(*Crv2))
        return 0;
    if (*Crv1 == *Crv2) /* One record is compatible with itself. */
        return 1;
    // All work is done on private records. *Crv1 and *Crv2 are replaced only by Install at the
    // end, so a failure leaves the caller's curves as they were.
    CagdCrvStruct *A = *Crv1, *B = *Crv2;
    const CagdPointType PType = CommonPType(A->PType, B->PType);
    A = A->PType == PType ? CagdCrvCopy(A) : CagdCoerceCrvTo(A, PType, 0);
    B = B->PType == PType ? CagdCrvCopy(B) : CagdCoerceCrvTo(B, PType, 0);
    bool Ok = A != nullptr && B != nullptr;
    // True only when both curves are Bezier or both are power. They have no knot vectors to match,
    // so they keep their kind and the knot steps are skipped.
    const bool SameKind = Ok && A->GType == B->GType && A->GType != CAGD_CBSPLINE_TYPE;
    if (Ok && !SameKind) {
        // Matching knots requires open ends, so that the end knots of both curves can coincide.
        // Otherwise a floating B-spline may stay floating.
        Ok = Swap(&A, SameKV ? AsOpenBsp(A) : AsBsp(A), CagdCrvFree) &&
             Swap(&B, SameKV ? AsOpenBsp(B) : AsBsp(B), CagdCrvFree);
    }
    // Orders must agree before knots are compared, even if only SameKV was asked for: raising the
    // degree changes knot multiplicities and the length of the knot vector.
    if (Ok && (SameOrder || (SameKV && !SameKind)) && A->Order != B->Order) {
        const int k = std::max(A->Order, B->Order);
        Ok = Swap(&A, CagdCrvDegreeRaiseN(A, k), CagdCrvFree) && Swap(&B, CagdCrvDegreeRaiseN(B, k), CagdCrvFree);
    }
    if (Ok && SameKV && !SameKind) {
        CagdRType TMin, TMax;
        CagdCrvDomain(A, &TMin, &TMax);
        // B's knots are moved onto A's domain, so the first curve decides the common parameter
        // range. Without this, equal positions would look like different knots.
        BspKnotAffineTrans2(B->KnotVector, B->Length + B->Order, TMin, TMax);
        // Each vector receives what only the other has. For order 2, A = 0 0 0.3 1 1 and B = 0 0
        // 0.6 1 1 give InsA = 0.6 and InsB = 0.3, and both end as 0 0 0.3 0.6 1 1.
        std::vector<CagdRType> InsA =
            MissingKnots(A->KnotVector, A->Length + A->Order, B->KnotVector, B->Length + B->Order);
        std::vector<CagdRType> InsB =
            MissingKnots(B->KnotVector, B->Length + B->Order, A->KnotVector, A->Length + A->Order);
        if (!InsA.empty())
            Ok = Swap(&A, CagdCrvRefineAtParams(A, 0, InsA.data(), static_cast<int>(InsA.size())), CagdCrvFree);
        if (Ok && !InsB.empty())
            Ok = Swap(&B, CagdCrvRefineAtParams(B, 0, InsB.data(), static_cast<int>(InsB.size())), CagdCrvFree);
        /* Snap equal knots to one value so the vectors compare equal. */
        if (Ok && A->Length == B->Length)
            std::copy(A->KnotVector, A->KnotVector + A->Length + A->Order, B->KnotVector);
        // Different lengths after refinement mean the vectors could not be merged, and this counts
        // as failure.
        Ok = Ok && A->Length == B->Length;
    }
    if (!Ok) {
        CagdCrvFree(A);
        CagdCrvFree(B);
        CagdFatalError(CAGD_ERR_CRVS_INCOMPATIBLE);
        return 0;
    }
    Install(Crv1, Crv2, A, B, CagdCrvFree);
    return 1;
}

namespace {

/* One direction of two B-spline surfaces brought onto one knot vector. */
bool SameDirKV(CagdSrfStruct **A, CagdSrfStruct **B, CagdSrfDirType Dir)
{
    // Replaces the surface by one whose curves along Dir have open ends. This also removes any
    // periodicity in that direction.
    auto Open = [Dir](CagdSrfStruct **S) {
        return Swap(S, SrfByDirCrvs(*S, Dir, CagdCnvrtFloat2OpenCrv), CagdSrfFree);
    };
    if (!Open(A) || !Open(B))
        return false;
    const bool U = Dir == CAGD_CONST_U_DIR;
    auto KV = [U](CagdSrfStruct *S) { return U ? S->UKnotVector : S->VKnotVector; };
    // Counts knots, not control points, so KV[Len - Order] below is the knot at index Length,
    // where the domain ends.
    auto Len = [U](CagdSrfStruct *S) { return U ? S->ULength + S->UOrder : S->VLength + S->VOrder; };
    const int Order = U ? (*A)->UOrder : (*A)->VOrder;
    // Both surfaces must have the same order in this direction, which the caller has arranged
    // through NeedU or NeedV. With order 3 and 4 points there are 7 knots, and the target domain
    // runs from KV[2] to KV[4].
    BspKnotAffineTransOrder2(KV(*B), Order, Len(*B), KV(*A)[Order - 1], KV(*A)[Len(*A) - Order]);
    std::vector<CagdRType> InsA = MissingKnots(KV(*A), Len(*A), KV(*B), Len(*B));
    std::vector<CagdRType> InsB = MissingKnots(KV(*B), Len(*B), KV(*A), Len(*A));
    // Returning early may leave A changed and B not. That is acceptable because both are working
    // copies that the caller frees on failure.
    if (!InsA.empty() &&
        !Swap(A, CagdSrfRefineAtParams(*A, Dir, 0, InsA.data(), static_cast<int>(InsA.size())), CagdSrfFree))
        return false;
    if (!InsB.empty() &&
        !Swap(B, CagdSrfRefineAtParams(*B, Dir, 0, InsB.data(), static_cast<int>(InsB.size())), CagdSrfFree))
        return false;
    if (Len(*A) != Len(*B))
        return false;
    // Knots that were merely near each other are made identical, so later exact comparisons
    // succeed.
    std::copy(KV(*A), KV(*A) + Len(*A), KV(*B));
    return true;
}

} // namespace

CagdBType CagdMakeSrfsCompatible(CagdSrfStruct **Srf1, CagdSrfStruct **Srf2, CagdBType SameUOrder, CagdBType SameVOrder,
                                 CagdBType SameUKV, CagdBType SameVKV)
{
    if (Srf1 == nullptr || Srf2 == nullptr || !SrfOk(*Srf1) || !SrfOk(*Srf2))
        return 0;
    if (*Srf1 == *Srf2)
        return 1;
    CagdSrfStruct *A = *Srf1, *B = *Srf2;
    const CagdPointType PType = CommonPType(A->PType, B->PType);
    A = A->PType == PType ? CagdSrfCopy(A) : CagdCoerceSrfTo(A, PType, 0);
    B = B->PType == PType ? CagdSrfCopy(B) : CagdCoerceSrfTo(B, PType, 0);
    bool Ok = A != nullptr && B != nullptr;
    const bool SameKind = Ok && A->GType == B->GType && A->GType != CAGD_SBSPLINE_TYPE;
    if (Ok && !SameKind)
        Ok = Swap(&A, SrfAsBsp(A), CagdSrfFree) && Swap(&B, SrfAsBsp(B), CagdSrfFree);
    // Sharing a knot vector implies sharing the order, so a knot request forces the order match in
    // that direction even when the order flag is off.
    const bool NeedU = SameUOrder || (SameUKV && !SameKind), NeedV = SameVOrder || (SameVKV && !SameKind);
    if (Ok && ((NeedU && A->UOrder != B->UOrder) || (NeedV && A->VOrder != B->VOrder))) {
        // 0 stands for no demand in that direction, and the max with each surface's own order then
        // leaves it alone. With u orders 3 and 4 and NeedU false, the surfaces stay at 3 and 4
        // while v is raised.
        const int KU = NeedU ? std::max(A->UOrder, B->UOrder) : 0, KV = NeedV ? std::max(A->VOrder, B->VOrder) : 0;
        Ok = Swap(&A, CagdSrfDegreeRaiseN(A, std::max(KU, A->UOrder), std::max(KV, A->VOrder)), CagdSrfFree) &&
             Swap(&B, CagdSrfDegreeRaiseN(B, std::max(KU, B->UOrder), std::max(KV, B->VOrder)), CagdSrfFree);
    }
    // The directions are independent, and the second runs only if the first succeeded.
    if (Ok && SameUKV && !SameKind)
        Ok = SameDirKV(&A, &B, CAGD_CONST_U_DIR);
    if (Ok && SameVKV && !SameKind)
        Ok = SameDirKV(&A, &B, CAGD_CONST_V_DIR);
    // One of A and B may be null here. The caller's surfaces have not been touched.
    if (!Ok) {
        CagdSrfFree(A);
        CagdSrfFree(B);
        CagdFatalError(CAGD_ERR_SRFS_INCOMPATIBLE);
        return 0;
    }
    Install(Srf1, Srf2, A, B, CagdSrfFree);
    return 1;
}
