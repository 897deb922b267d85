/* Making two trivariates compatible (one point type, kind, order and knot
 * vector per direction, shapes kept) and morphing between compatible ones. */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_internal.h"
#include "triv/triv_internal.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_lib.h"

using namespace vrn_triv;

namespace {

/* TV as a 3-variate of point type PType, in open B-spline form when Open. */
MVChain AsMV(const TrivTVStruct *TV, CagdPointType PType, bool Open)
{
    MVChain M(MvarCnvrtTVToMV(TV));
    if (M == nullptr)
        return M;
    // The point type is changed one control point at a time into a new record of the same shape,
    // since the arrays present depend on the type.
    if (PType != M->PType) {
        MVChain C(vrn_mvar::NewLikeOf(M.get(), M->GType, PType, -1, 0, 0, 0, nullptr));
        if (C == nullptr)
            return C;
        const int n = vrn_mvar::NumPts(M.get());
        for (int i = 0; i < n; i++) {
            CagdRType P[CAGD_MAX_PT_SIZE];
            CagdCoercePointTo(P, PType, M->Points, i, M->PType);
            vrn_cagd::SetCtlPt(C->Points, i, PType, P);
        }
        M = std::move(C);
    }
    if (Open)
        M.reset(vrn_mvar::OpenBspCopy(M.get()));
    return M;
}

// Holds for open knot vectors only; a periodic one has a different length. Callers reach it only
// after AsMV was asked for the open form.
int KnotCount(const MvarMVStruct *M, int d)
{
    return M->Lengths[d] + M->Orders[d];
}

} // namespace

// Works on converted copies and replaces *TV1 and *TV2 only once both results exist, so a failure
// leaves the caller's records as they were. On success the old records are freed, and other
// pointers to them must not be used again.
CagdBType TrivMakeTVsCompatible(TrivTVStruct **TV1, TrivTVStruct **TV2, CagdBType SameUOrder, CagdBType SameVOrder,
                                CagdBType SameWOrder, CagdBType SameUKV, CagdBType SameVKV, CagdBType SameWKV)
{
    if (TV1 == nullptr || TV2 == nullptr) {
        TrivFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    if (!TVOk(*TV1) || !TVOk(*TV2))
        return false;
    // One record passed twice already matches itself, and going on would free it twice.
    if (*TV1 == *TV2)
        return true;
    const CagdPointType PType = vrn_cagd::CommonPType((*TV1)->PType, (*TV2)->PType);
    /* Two Bezier (or two power) trivariates need only equal orders. */
    const bool SameKind = (*TV1)->GType == (*TV2)->GType && (*TV1)->GType != TRIV_TVBSPLINE_TYPE;
    MVChain A = AsMV(*TV1, PType, !SameKind), B = AsMV(*TV2, PType, !SameKind);
    const CagdBType SameOrder[3] = {SameUOrder, SameVOrder, SameWOrder}, SameKV[3] = {SameUKV, SameVKV, SameWKV};
    bool Ok = A != nullptr && B != nullptr;
    for (int d = 0; Ok && d < 3; d++) {
        // Knot vectors can only agree at equal orders, so asking for a common knot vector in
        // B-spline form raises the order even when SameOrder is not set.
        if ((SameOrder[d] || (SameKV[d] && !SameKind)) && A->Orders[d] != B->Orders[d]) {
            int OA[3] = {A->Orders[0], A->Orders[1], A->Orders[2]}, OB[3] = {B->Orders[0], B->Orders[1], B->Orders[2]};
            // Only direction d changes, up to the larger order: orders 3 and 4 both become 4, and
            // the lower one is raised.
            OA[d] = OB[d] = std::max(A->Orders[d], B->Orders[d]);
            A.reset(MvarMVDegreeRaiseN(A.get(), OA));
            B.reset(A != nullptr ? MvarMVDegreeRaiseN(B.get(), OB) : nullptr);
            Ok = A != nullptr && B != nullptr;
        }
        if (!Ok || !SameKV[d] || SameKind)
            continue;
        const CagdRType *KA = A->KnotVectors[d];
        // B's knots are mapped onto A's domain, whose ends are the knots at Order - 1 and Length.
        // With A on [0, 1] and B on [0, 2], B's knot 1 becomes 0.5. Without this step, knots at
        // matching places would not be recognized as equal.
        BspKnotAffineTrans2(B->KnotVectors[d], KnotCount(B.get(), d), KA[A->Orders[d] - 1], KA[A->Lengths[d]]);
        // Both lists are found before either side is refined. If A has an inner knot 0.5 and B has
        // 0.25, A receives 0.25 and B receives 0.5, and both end with the same set.
        const std::vector<CagdRType> InsA =
            vrn_cagd::MissingKnots(A->KnotVectors[d], KnotCount(A.get(), d), B->KnotVectors[d], KnotCount(B.get(), d));
        const std::vector<CagdRType> InsB =
            vrn_cagd::MissingKnots(B->KnotVectors[d], KnotCount(B.get(), d), A->KnotVectors[d], KnotCount(A.get(), d));
        if (!InsA.empty())
            A.reset(MvarMVRefineAtParams(A.get(), d, false, InsA.data(), static_cast<int>(InsA.size())));
        if (A != nullptr && !InsB.empty())
            B.reset(MvarMVRefineAtParams(B.get(), d, false, InsB.data(), static_cast<int>(InsB.size())));
        // Orders are equal by now, so equal lengths mean equal knot counts, which the copy below
        // relies on.
        Ok = A != nullptr && B != nullptr && A->Lengths[d] == B->Lengths[d];
        /* Equal knots snapped to one value, so the vectors compare equal. */
        if (Ok)
            std::copy(A->KnotVectors[d], A->KnotVectors[d] + KnotCount(A.get(), d), B->KnotVectors[d]);
    }
    TVOwn NA(Ok ? TVsOfMVs(A.get()) : nullptr), NB(Ok ? TVsOfMVs(B.get()) : nullptr);
    if (NA == nullptr || NB == nullptr) {
        TrivFatalError(LIB_ERR_INCOMPATIBLE);
        return false;
    }
    /* The new records take the old ones' places in their chains. */
    NA->Pnext = (*TV1)->Pnext;
    NB->Pnext = (*TV2)->Pnext;
    (*TV1)->Pnext = (*TV2)->Pnext = nullptr;
    // Pnext was cleared first, so the old records no longer refer to chains that now belong to the
    // new ones.
    TrivTVFree(*TV1);
    TrivTVFree(*TV2);
    *TV1 = NA.release();
    *TV2 = NB.release();
    return true;
}

// Blends matching control points linearly: 0 gives TV1, 1 gives TV2, and values outside [0, 1]
// extrapolate. The inputs must already be compatible, as nothing is converted here; a mismatch is
// reported and gives NULL.
TrivTVStruct *TrivTwoTVsMorphing(const TrivTVStruct *TV1, const TrivTVStruct *TV2, CagdRType Blend)
{
    if (!TVOk(TV1) || !TVOk(TV2))
        return nullptr;
    bool Same = TV1->GType == TV2->GType && TV1->PType == TV2->PType;
    for (int d = 0; Same && d < 3; d++) {
        const TVDir A = DirOf(TV1, d), B = DirOf(TV2, d);
        Same = A.Length == B.Length && A.Order == B.Order && A.Periodic == B.Periodic;
        if (Same && TV1->GType == TRIV_TVBSPLINE_TYPE) {
            const int n = vrn_cagd::KVLen(A.Length, A.Order, A.Periodic);
            // The tolerance grows with the knot's size: 1e-10 at knot 0, about 1e-8 at knot 100.
            // The result keeps TV1's knots.
            for (int i = 0; Same && i < n; i++)
                Same = std::fabs(A.KV[i] - B.KV[i]) <= 1e-10 * (1.0 + std::fabs(A.KV[i]));
        }
    }
    if (!Same) {
        TrivFatalError(LIB_ERR_INCOMPATIBLE);
        return nullptr;
    }
    TrivTVStruct *TV = TrivTVCopy(TV1);
    if (TV == nullptr)
        return nullptr;
    const int n = TV->UVPlane * TV->WLength;
    // Rational inputs are blended in homogeneous form, weights included, so the Euclidean points
    // do not move linearly when the weights differ.
    for (int c = vrn_cagd::FirstCoord(TV->PType); c <= vrn_cagd::LastCoord(TV->PType); c++)
        for (int i = 0; i < n; i++)
            TV->Points[c][i] = (1.0 - Blend) * TV1->Points[c][i] + Blend * TV2->Points[c][i];
    return TV;
}
