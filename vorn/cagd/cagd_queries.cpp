/* Queries over control points: closedness, control-polygon length, poles,
 * equality within a tolerance and bounding boxes. */
#include <cmath>

#include "cagd/cagd_internal.h"
#include "records/rec_internal.h"

using namespace vrn_cagd;
using vrn_rec::PointsSame;
using vrn_rec::RealsSame;

namespace {

// Takes points already coerced to E3, so what it measures is Euclidean distance, whatever the
// curve's point type.
CagdRType Dist(const CagdRType a[3], const CagdRType b[3])
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Starts the box inside out, so the first point added replaces both ends of each axis. The same
// inverted state tells EmptyToZero that nothing was added.
void InitBBox(CagdBBoxStruct *BBox)
{
    for (int i = 0; i < 3; i++) {
        BBox->Min[i] = VORN_INFNTY;
        BBox->Max[i] = -VORN_INFNTY;
    }
}

void AddToBBox(CagdRType *const *Points, int n, CagdPointType PType, CagdBBoxStruct *BBox)
{
    CagdRType E3[3];
    for (int i = 0; i < n; i++) {
        CagdCoerceToE3(E3, Points, i, PType);
        for (int c = 0; c < 3; c++) {
            // Min and Max are tested independently: from the inverted start, x = 3 sets both to 3,
            // and a following x = 1 lowers only Min.
            BBox->Min[c] = E3[c] < BBox->Min[c] ? E3[c] : BBox->Min[c];
            BBox->Max[c] = E3[c] > BBox->Max[c] ? E3[c] : BBox->Max[c];
        }
    }
}

void EmptyToZero(CagdBBoxStruct *BBox)
{
    // Testing one axis is enough, since AddToBBox updates all three for each point.
    if (BBox->Min[0] > BBox->Max[0])
        for (int i = 0; i < 3; i++)
            BBox->Min[i] = BBox->Max[i] = 0.0;
}

/* The box of a chain: the union of the boxes of its valid members, zero */
/* when there is none.                                                    */
template <typename T>
void ListBBox(const T *List, bool (*Ok)(const T *, bool), void (*One)(const T *, CagdBBoxStruct *),
              CagdBBoxStruct *BBox)
{
    CagdBBoxStruct B;
    InitBBox(BBox);
    bool Any = false;
    for (const T *e = List; e != nullptr; e = e->Pnext) {
        // Skipped before One runs, because One gives an invalid member a zero box. Merged in, that
        // would stretch a union of [5, 6] to [0, 6].
        if (!Ok(e, true))
            continue;
        One(e, &B);
        for (int c = 0; c < 3; c++) {
            BBox->Min[c] = B.Min[c] < BBox->Min[c] ? B.Min[c] : BBox->Min[c];
            BBox->Max[c] = B.Max[c] > BBox->Max[c] ? B.Max[c] : BBox->Max[c];
        }
        Any = true;
    }
    if (!Any)
        EmptyToZero(BBox);
}

} // namespace

CagdBType CagdIsClosedCrv(const CagdCrvStruct *Crv)
{
    if (!CrvOk(Crv))
        return 0;
    // A periodic B-spline closes by construction, so no evaluation is needed.
    if (Crv->GType == CAGD_CBSPLINE_TYPE && Crv->Periodic)
        return 1;
    CagdRType TMin, TMax, P0[3], P1[3];
    CagdCrvDomain(Crv, &TMin, &TMax);
    CagdCrvEvalE3(Crv, TMin, P0);
    CagdCrvEvalE3(Crv, TMax, P1);
    // The tolerance is absolute: an end gap of 5e-7 counts as closed and 2e-6 as open, whatever
    // the size of the curve.
    return Dist(P0, P1) < 1e-6;
}

CagdRType CagdCrvArcLenPoly(const CagdCrvStruct *Crv)
{
    if (!CrvOk(Crv))
        return 0.0;
    const CagdCrvStruct *C = Crv;
    // Power coefficients are not vertices of a control polygon, so such a curve is measured in its
    // Bezier form.
    CagdCrvStruct *Bzr = Crv->GType == CAGD_CPOWER_TYPE ? CagdCnvrtPwr2BzrCrv(Crv) : nullptr;
    if (Bzr != nullptr)
        C = Bzr;
    CagdRType Len = 0.0, Prev[3], Cur[3];
    // A periodic curve gets one more leg, back to its first point: with Length 4, n is 5 and i = 4
    // wraps to point 0.
    const int n = C->Length + (C->GType == CAGD_CBSPLINE_TYPE && C->Periodic ? 1 : 0);
    CagdCoerceToE3(Prev, C->Points, 0, C->PType);
    for (int i = 1; i < n; i++) {
        CagdCoerceToE3(Cur, C->Points, i % C->Length, C->PType);
        Len += Dist(Prev, Cur);
        Prev[0] = Cur[0];
        Prev[1] = Cur[1];
        Prev[2] = Cur[2];
    }
    CagdCrvFree(Bzr);
    return Len;
}

// Judges by the control weights alone, so the answer is cautious: weights 1, -0.1, 1 of a
// quadratic report a pole although the denominator stays positive. Without a weight array there
// are none.
CagdBType CagdPointsHasPoles(CagdRType *const *Points, int Len, CagdRType Eps)
{
    if (Points == nullptr || Points[0] == nullptr || Len < 1)
        return 0;
    bool Pos = false, Neg = false;
    for (int i = 0; i < Len; i++) {
        const CagdRType w = Points[0][i];
        if (std::fabs(w) <= Eps)
            return 1;
        (w > 0.0 ? Pos : Neg) = true;
    }
    // Weights all of one sign, even all negative, cannot sum to zero under a nonnegative basis.
    return Pos && Neg;
}

// Compares representations, not shapes: a curve and its knot-refined copy trace the same path yet
// differ here.
CagdBType CagdCrvsSame(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Eps)
{
    if (!CrvOk(Crv1) || !CrvOk(Crv2))
        return 0;
    // These checks come first because the array comparisons below use Crv1's lengths for both
    // curves.
    if (Crv1->GType != Crv2->GType || Crv1->PType != Crv2->PType || Crv1->Length != Crv2->Length ||
        Crv1->Order != Crv2->Order || Crv1->Periodic != Crv2->Periodic)
        return 0;
    if (Crv1->GType == CAGD_CBSPLINE_TYPE && !RealsSame(Crv1->KnotVector, Crv2->KnotVector, CrvKVLen(Crv1), Eps))
        return 0;
    return PointsSame(Crv1->Points, Crv2->Points, Crv1->Length, Crv1->PType, Eps);
}

CagdBType CagdSrfsSame(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, CagdRType Eps)
{
    if (!SrfOk(Srf1) || !SrfOk(Srf2))
        return 0;
    if (Srf1->GType != Srf2->GType || Srf1->PType != Srf2->PType || Srf1->ULength != Srf2->ULength ||
        Srf1->VLength != Srf2->VLength || Srf1->UOrder != Srf2->UOrder || Srf1->VOrder != Srf2->VOrder ||
        Srf1->UPeriodic != Srf2->UPeriodic || Srf1->VPeriodic != Srf2->VPeriodic)
        return 0;
    // Each direction has its own knot count, from its own length, order and periodicity.
    if (Srf1->GType == CAGD_SBSPLINE_TYPE &&
        (!RealsSame(Srf1->UKnotVector, Srf2->UKnotVector, KVLen(Srf1->ULength, Srf1->UOrder, Srf1->UPeriodic), Eps) ||
         !RealsSame(Srf1->VKnotVector, Srf2->VKnotVector, KVLen(Srf1->VLength, Srf1->VOrder, Srf1->VPeriodic), Eps)))
        return 0;
    return PointsSame(Srf1->Points, Srf2->Points, Srf1->ULength * Srf1->VLength, Srf1->PType, Eps);
}

/* Boxes of the Euclidean control points: they hold the geometry when the   */
/* weights are positive (convex hull). Power bases are boxed in Bezier form. */
void CagdCrvBBox(const CagdCrvStruct *Crv, CagdBBoxStruct *BBox)
{
    // Set before the validity test, so that an invalid curve leaves an empty box, which ends up as
    // zeros.
    InitBBox(BBox);
    if (CrvOk(Crv)) {
        CagdCrvStruct *Bzr = Crv->GType == CAGD_CPOWER_TYPE ? CagdCnvrtPwr2BzrCrv(Crv) : nullptr;
        const CagdCrvStruct *C = Bzr != nullptr ? Bzr : Crv;
        AddToBBox(C->Points, C->Length, C->PType, BBox);
        CagdCrvFree(Bzr);
    }
    EmptyToZero(BBox);
}

void CagdCrvListBBox(const CagdCrvStruct *Crvs, CagdBBoxStruct *BBox)
{
    ListBBox(Crvs, CrvOk, CagdCrvBBox, BBox);
}

void CagdSrfBBox(const CagdSrfStruct *Srf, CagdBBoxStruct *BBox)
{
    InitBBox(BBox);
    if (SrfOk(Srf)) {
        CagdSrfStruct *Bzr = Srf->GType == CAGD_SPOWER_TYPE ? CagdCnvrtPwr2BzrSrf(Srf) : nullptr;
        const CagdSrfStruct *S = Bzr != nullptr ? Bzr : Srf;
        // The control net is one flat array, so a 4 x 3 net is boxed as 12 points.
        AddToBBox(S->Points, S->ULength * S->VLength, S->PType, BBox);
        CagdSrfFree(Bzr);
    }
    EmptyToZero(BBox);
}

void CagdSrfListBBox(const CagdSrfStruct *Srfs, CagdBBoxStruct *BBox)
{
    ListBBox(Srfs, SrfOk, CagdSrfBBox, BBox);
}
