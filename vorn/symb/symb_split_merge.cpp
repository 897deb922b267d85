/* Scalar components of curves and surfaces, split and merged. */
#include <cmath>

#include "cagd/cagd_internal.h"
#include "symb/symb_scalar.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

using namespace vrn_cagd;

namespace vrn_symb {

// Knots match within 1e-12 * (1 + |a[i]|): about 1e-12 near a knot of 0, about 1e-9 near a knot of
// 1000. Two null vectors match, one null does not.
bool SameKnots(const CagdRType *a, const CagdRType *b, int n)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    for (int i = 0; i < n; i++)
        if (std::fabs(a[i] - b[i]) > 1e-12 * (1.0 + std::fabs(a[i])))
            return false;
    return true;
}

// Compares the basis only, not the point type or the control points. Length, order and periodicity
// come first, so that by the time the knots are read, a's knot count holds for b too.
bool SameCrv(const CagdCrvStruct *a, const CagdCrvStruct *b)
{
    return a->GType == b->GType && a->Length == b->Length && a->Order == b->Order && a->Periodic == b->Periodic &&
           (a->GType != CAGD_CBSPLINE_TYPE || SameKnots(a->KnotVector, b->KnotVector, CrvKVLen(a)));
}

bool SameSrf(const CagdSrfStruct *a, const CagdSrfStruct *b)
{
    // Knots are compared only for B-spline surfaces, once both directions agree in length, order
    // and periodicity.
    return a->GType == b->GType && a->ULength == b->ULength && a->VLength == b->VLength && a->UOrder == b->UOrder &&
           a->VOrder == b->VOrder && a->UPeriodic == b->UPeriodic && a->VPeriodic == b->VPeriodic &&
           (a->GType != CAGD_SBSPLINE_TYPE ||
            (SameKnots(a->UKnotVector, b->UKnotVector, KVLen(a->ULength, a->UOrder, a->UPeriodic)) &&
             SameKnots(a->VKnotVector, b->VKnotVector, KVLen(a->VLength, a->VOrder, a->VPeriodic))));
}

} // namespace vrn_symb

using namespace vrn_symb;

namespace {

template <typename T, typename CopyF> void Split(const T *Rec, T **W, T **X, T **Y, T **Z, CopyF Copy)
{
    T **Slots[4] = {W, X, Y, Z};
    // Cleared before Rec is looked at, so a caller reads null for a refused input and for a
    // component Rec lacks. A null slot is a component not asked for.
    for (T **s : Slots)
        if (s != nullptr)
            *s = nullptr;
    if (Rec == nullptr)
        return;
    // Component 0 is the weight, given only for rational types; the others go up to LastCoord.
    // With a polynomial type whose LastCoord is 2, X and Y are filled while W and Z stay null.
    for (int c = 0; c < 4; c++)
        if (Slots[c] != nullptr && (c == 0 ? CAGD_IS_RATIONAL_PT(Rec->PType) : c <= LastCoord(Rec->PType)))
            *Slots[c] = ScalarOf(Rec, c, Copy);
}

template <typename T, typename CopyF, typename SameF>
T *Merge(const T *W, const T *X, const T *Y, const T *Z, CopyF Copy, SameF Same)
{
    const T *Coords[3] = {X, Y, Z};
    const int n = X == nullptr ? 0 : Y == nullptr ? 1 : Z == nullptr ? 2 : 3;
    // X and Z without Y counts as n = 1, so it is refused here; otherwise Z would be dropped
    // silently. W alone gives n = 0 and is refused too.
    T *Rec = n > 0 && !(Y == nullptr && Z != nullptr) ? MergeScalars(W, Coords, n, Copy, Same) : nullptr;
    if (Rec == nullptr)
        SymbFatalError(LIB_ERR_INCOMPATIBLE);
    return Rec;
}

} // namespace

void SymbCrvSplitScalar(const CagdCrvStruct *Crv, CagdCrvStruct **W, CagdCrvStruct **X, CagdCrvStruct **Y,
                        CagdCrvStruct **Z)
{
    Split(CrvOk(Crv) ? Crv : nullptr, W, X, Y, Z, CagdCrvCopy);
}

CagdCrvStruct *SymbCrvMergeScalar(const CagdCrvStruct *W, const CagdCrvStruct *X, const CagdCrvStruct *Y,
                                  const CagdCrvStruct *Z)
{
    // Null means an absent component and passes; which absences are allowed is decided in Merge.
    for (const CagdCrvStruct *c : {W, X, Y, Z})
        if (c != nullptr && !CrvOk(c))
            return nullptr;
    return Merge(W, X, Y, Z, CagdCrvCopy, SameCrv);
}

void SymbSrfSplitScalar(const CagdSrfStruct *Srf, CagdSrfStruct **W, CagdSrfStruct **X, CagdSrfStruct **Y,
                        CagdSrfStruct **Z)
{
    Split(SrfOk(Srf) ? Srf : nullptr, W, X, Y, Z, CagdSrfCopy);
}

CagdSrfStruct *SymbSrfMergeScalar(const CagdSrfStruct *W, const CagdSrfStruct *X, const CagdSrfStruct *Y,
                                  const CagdSrfStruct *Z)
{
    for (const CagdSrfStruct *s : {W, X, Y, Z})
        if (s != nullptr && !SrfOk(s))
            return nullptr;
    return Merge(W, X, Y, Z, CagdSrfCopy, SameSrf);
}
