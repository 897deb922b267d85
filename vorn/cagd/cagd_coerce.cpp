/* Conversions between point types, of single points and of whole curves
 * and surfaces. */
#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

/* The point in control-point layout with R[0] = 1 for E types. */
void ReadPt(CagdRType *const *Points, int Index, CagdPointType PType, CagdRType *R)
{
    // A negative Index marks Points as a disguised pointer to one plain coordinate vector. It is
    // cast back here and must not be indexed as an array of rows.
    if (Index < 0) {
        const auto *Pt = reinterpret_cast<const CagdRType *>(Points);
        // Slot 0 is reserved for the weight even in Euclidean types, so coordinates start at
        // Pt[1]. For those types Pt[0] is not read, and may hold anything.
        R[0] = CAGD_IS_RATIONAL_PT(PType) ? Pt[0] : 1.0;
        for (int c = 1; c <= LastCoord(PType); c++)
            R[c] = Pt[c];
    } else {
        GetCtlPt(Points, Index, PType, R);
    }
}

void ToEuclid(CagdRType *Out, int Dim, CagdRType *const *Points, int Index, CagdPointType PType)
{
    // The output is zeroed on error so that a caller that carries on after the error report reads
    // defined values.
    if (!CAGD_IS_VALID_PT_TYPE(PType) || Points == nullptr) {
        CagdFatalError(CAGD_ERR_UNSUPPORT_PT);
        for (int i = 0; i < Dim; i++)
            Out[i] = 0.0;
        return;
    }
    CagdRType R[CAGD_MAX_PT_SIZE];
    ReadPt(Points, Index, PType, R);
    // A zero weight is replaced by 1, which yields the raw coordinates instead of a division by
    // zero.
    const CagdRType w = R[0] != 0.0 ? R[0] : 1.0;
    const int n = LastCoord(PType);
    // Missing coordinates become 0 and surplus ones are dropped. A rational point (2, 4, 6, 8)
    // gives (2, 3) for Dim 2 and (2, 3, 4) for Dim 3. Out has no weight slot, hence the shift by
    // one.
    for (int i = 0; i < Dim; i++)
        Out[i] = i < n ? R[i + 1] / w : 0.0;
}

} // namespace

void CagdCoerceToE2(CagdRType *E2Point, CagdRType *const *Points, int Index, CagdPointType PType)
{
    ToEuclid(E2Point, 2, Points, Index, PType);
}

void CagdCoerceToE3(CagdRType *E3Point, CagdRType *const *Points, int Index, CagdPointType PType)
{
    ToEuclid(E3Point, 3, Points, Index, PType);
}

/* The plain-vector forms read Pt itself whatever Index says. */
void CagdCoerceToE2(CagdRType *E2Point, const CagdRType *Pt, int Index, CagdPointType PType)
{
    (void)Index;
    // The cast only carries the pointer through the shared signature, and the -1 tells ReadPt to
    // undo it. A null Pt is still caught by the null test in ToEuclid.
    ToEuclid(E2Point, 2, reinterpret_cast<CagdRType *const *>(Pt), -1, PType);
}

void CagdCoerceToE3(CagdRType *E3Point, const CagdRType *Pt, int Index, CagdPointType PType)
{
    (void)Index;
    ToEuclid(E3Point, 3, reinterpret_cast<CagdRType *const *>(Pt), -1, PType);
}

void CagdCoercePointTo(CagdRType *NewPoint, CagdPointType NewPType, CagdRType *const *Points, int Index,
                       CagdPointType OldPType)
{
    // On this error NewPoint is left untouched, whereas ToEuclid zeroes its output.
    if (!CAGD_IS_VALID_PT_TYPE(NewPType) || !CAGD_IS_VALID_PT_TYPE(OldPType) || Points == nullptr) {
        CagdFatalError(CAGD_ERR_UNSUPPORT_PT);
        return;
    }
    CagdRType R[CAGD_MAX_PT_SIZE];
    // The whole source point is copied into R before anything is written, so NewPoint may be the
    // same storage as the source vector.
    ReadPt(Points, Index, OldPType, R);
    const int nOld = LastCoord(OldPType), nNew = LastCoord(NewPType);
    const bool NewRat = CAGD_IS_RATIONAL_PT(NewPType), OldRat = CAGD_IS_RATIONAL_PT(OldPType);
    /* Keep homogeneous coordinates when both are rational, else go through */
    /* the Euclidean point.                                                 */
    const CagdRType w = OldRat && R[0] != 0.0 ? R[0] : 1.0;
    // The weight slot is written only for rational targets. For a Euclidean target NewPoint[0]
    // keeps its old content.
    if (NewRat)
        NewPoint[0] = OldRat ? R[0] : 1.0;
    // From rational (2, 4, 6), a rational 3D target gets (2, 4, 6, 0), while a Euclidean 3D target
    // gets 2, 3, 0 in slots 1 to 3. Euclidean 4, 6 becomes (1, 4, 6) in a rational 2D type.
    for (int c = 1; c <= nNew; c++) {
        const CagdRType v = c <= nOld ? R[c] : 0.0;
        NewPoint[c] = NewRat ? v : (OldRat ? v / w : v);
    }
}

void CagdCoercePointTo(CagdRType *NewPoint, CagdPointType NewPType, const CagdRType *Pt, int Index,
                       CagdPointType OldPType)
{
    (void)Index;
    // The -1 again marks a plain vector, whatever Index the caller gave.
    CagdCoercePointTo(NewPoint, NewPType, reinterpret_cast<CagdRType *const *>(Pt), -1, OldPType);
}

namespace {

/* Coordinates of the parameter function(s) of one direction: the identity  */
/* t in that basis (Greville nodes for B-splines, i / (n - 1) for Bezier,   */
/* the monomial t for power). NULL on an unsupported direction.             */
CagdRType *IdentityCoefs(BasisKind Kind, const CagdRType *KV, int Length, int Order, CagdBType Periodic)
{
    // Order 1 holds only constants and so cannot express t, and t cannot close up on itself over a
    // periodic direction. Both cases report an error and return null.
    if (Periodic || (Kind == BASIS_POWER && Order < 2) || Order < 2) {
        CagdFatalError(Periodic ? CAGD_ERR_PERIODIC_NO_SUPPORT : CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    // The caller owns the array on this path as on the one below, and releases it with VornFree.
    if (Kind == BASIS_BSPLINE)
        return BspKnotNodes(KV, Length + Order, Order);
    auto *N = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * Length));
    // For order 4 the Bezier values are 0, 1/3, 2/3, 1 and the power values are 0, 1, 0, 0. Length
    // equals the order for both kinds, so the last Bezier value is exactly 1.
    for (int i = 0; i < Length; i++)
        N[i] = Kind == BASIS_POWER ? (i == 1 ? 1.0 : 0.0) : static_cast<CagdRType>(i) / (Order - 1);
    return N;
}

/* Copies Old's points into New (same sizes) coerced to New's type; with    */
/* Params (one array per parameter, given per point) those lead the        */
/* coordinates.                                                            */
void CoercePoints(CagdRType *const *OldPts, CagdPointType OldPType, CagdRType **NewPts, CagdPointType NewPType, int n,
                  const CagdRType *Params0, const CagdRType *Params1, int NumParams)
{
    CagdRType Old[CAGD_MAX_PT_SIZE], Tmp[CAGD_MAX_PT_SIZE], New[CAGD_MAX_PT_SIZE];
    // MidType describes the point with the parameters put in front: same rationality, more
    // coordinates. The count is capped at CAGD_MAX_PT_COORD, so the last old coordinates fall away
    // when there is no room.
    const CagdPointType MidType = CAGD_MAKE_PT_TYPE(
        CAGD_IS_RATIONAL_PT(OldPType),
        LastCoord(OldPType) + NumParams > CAGD_MAX_PT_COORD ? CAGD_MAX_PT_COORD : LastCoord(OldPType) + NumParams);
    for (int i = 0; i < n; i++) {
        GetCtlPt(OldPts, i, OldPType, Old);
        if (NumParams > 0) {
            Tmp[0] = Old[0];
            // Rational coordinates are stored multiplied by the weight, so the parameters must be
            // too. With weight 2, a parameter of 0.5 is stored as 1, and dividing by the weight
            // gives 0.5 back.
            const CagdRType w = CAGD_IS_RATIONAL_PT(OldPType) ? Old[0] : 1.0;
            Tmp[1] = Params0[i] * w;
            if (NumParams > 1)
                Tmp[2] = Params1[i] * w;
            // Old coordinates move up by NumParams. Euclidean (3, 4) with one parameter 0.5
            // becomes (0.5, 3, 4). Ending at MidType's last coordinate keeps both the reads and
            // the writes in range.
            for (int c = 1 + NumParams; c <= LastCoord(MidType); c++)
                Tmp[c] = Old[c - NumParams];
            // The final coercion cuts or pads to NewPType. If that type has fewer coordinates, the
            // parameters survive first because they lead.
            CagdCoercePointTo(New, NewPType, Tmp, -1, MidType);
        } else {
            CagdCoercePointTo(New, NewPType, Old, -1, OldPType);
        }
        SetCtlPt(NewPts, i, NewPType, New);
    }
}

} // namespace

CagdCrvStruct *CagdCoerceCrvTo(const CagdCrvStruct *Crv, CagdPointType PType, CagdBType AddParametrization)
{
    if (!CrvOk(Crv))
        return nullptr;
    /* Power coefficients are not points (a weight of 1 is (1, 0, ..)):     */
    /* coerce in Bezier form.                                               */
    if (Crv->GType == CAGD_CPOWER_TYPE && Crv->PType != PType) {
        // The recursive call gets a Bezier curve, so this branch is not entered again. An invalid
        // PType is also caught there, and both intermediates are freed whether or not the later
        // steps succeed.
        CagdCrvStruct *Bzr = CagdCnvrtPwr2BzrCrv(Crv),
                      *Co = Bzr ? CagdCoerceCrvTo(Bzr, PType, AddParametrization) : nullptr;
        CagdCrvStruct *Res = Co ? CagdCnvrtBzr2PwrCrv(Co) : nullptr;
        CagdCrvFree(Bzr);
        CagdCrvFree(Co);
        return Res;
    }
    if (!CAGD_IS_VALID_PT_TYPE(PType)) {
        CagdFatalError(CAGD_ERR_UNSUPPORT_PT);
        return nullptr;
    }
    // Past the next test, a null Params can only mean that no parametrization was asked for. The
    // call to CoercePoints relies on this to choose 0 or 1 parameters.
    CagdRType *Params = nullptr;
    if (AddParametrization &&
        (Params = IdentityCoefs(CrvBasisKind(Crv), Crv->KnotVector, Crv->Length, Crv->Order, Crv->Periodic)) == nullptr)
        return nullptr;
    // Kind, length, order, periodicity and knots are carried over; only the point type changes.
    // The points can then be coerced one by one.
    CagdCrvStruct *New = NewCrv(Crv->GType, PType, Crv->Length, Crv->Order, Crv->Periodic, Crv->KnotVector);
    if (New != nullptr)
        CoercePoints(Crv->Points, Crv->PType, New->Points, PType, Crv->Length, Params, nullptr, Params ? 1 : 0);
    VornFree(Params);
    return New;
}

CagdSrfStruct *CagdCoerceSrfTo(const CagdSrfStruct *Srf, CagdPointType PType, CagdBType AddParametrization)
{
    if (!SrfOk(Srf))
        return nullptr;
    // Same detour through Bezier form as for curves. A power surface that already has the wanted
    // type skips it and is handled directly below.
    if (Srf->GType == CAGD_SPOWER_TYPE && Srf->PType != PType) {
        CagdSrfStruct *Bzr = CagdCnvrtPwr2BzrSrf(Srf),
                      *Co = Bzr ? CagdCoerceSrfTo(Bzr, PType, AddParametrization) : nullptr;
        CagdSrfStruct *Res = Co ? CagdCnvrtBzr2PwrSrf(Co) : nullptr;
        CagdSrfFree(Bzr);
        CagdSrfFree(Co);
        return Res;
    }
    if (!CAGD_IS_VALID_PT_TYPE(PType)) {
        CagdFatalError(CAGD_ERR_UNSUPPORT_PT);
        return nullptr;
    }
    const int ULen = Srf->ULength, VLen = Srf->VLength, n = ULen * VLen;
    CagdRType *UPar = nullptr, *VPar = nullptr;
    if (AddParametrization) {
        const BasisKind Kind = SrfBasisKind(Srf);
        CagdRType *UN = IdentityCoefs(Kind, Srf->UKnotVector, ULen, Srf->UOrder, Srf->UPeriodic);
        // VN is null if either direction failed, so one test covers both, and UN is released
        // before leaving.
        CagdRType *VN = UN ? IdentityCoefs(Kind, Srf->VKnotVector, VLen, Srf->VOrder, Srf->VPeriodic) : nullptr;
        if (VN == nullptr) {
            VornFree(UN);
            return nullptr;
        }
        UPar = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * n));
        VPar = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * n));
        /* A power surface's identity in u is the coefficient (1, 0): u^1 v^0. */
        const bool Pwr = Kind == BASIS_POWER;
        // The one-direction values are spread over the mesh so that CoercePoints can index them
        // like the points, at i + j * ULen. For Bezier and B-spline surfaces the u value repeats
        // along v, since the v basis functions sum to one.
        for (int j = 0; j < VLen; j++)
            for (int i = 0; i < ULen; i++) {
                UPar[i + j * ULen] = Pwr ? (j == 0 ? UN[i] : 0.0) : UN[i];
                VPar[i + j * ULen] = Pwr ? (i == 0 ? VN[j] : 0.0) : VN[j];
            }
        VornFree(UN);
        VornFree(VN);
    }
    CagdSrfStruct *New = NewSrf(Srf->GType, PType, ULen, VLen, Srf->UOrder, Srf->VOrder, Srf->UPeriodic, Srf->VPeriodic,
                                Srf->UKnotVector, Srf->VKnotVector);
    // UPar and VPar are set together, so testing UPar alone is enough to choose between two
    // parameters and none.
    if (New != nullptr)
        CoercePoints(Srf->Points, Srf->PType, New->Points, PType, n, UPar, VPar, UPar ? 2 : 0);
    VornFree(UPar);
    VornFree(VPar);
    return New;
}

// Returns a new open B-spline curve of type PType over [0, 1], owned by the caller. Crv must not
// be null, as it is read before any check.
CagdCrvStruct *vrn_cagd::OpenUnitCrv(const CagdCrvStruct *Crv, CagdPointType PType)
{
    CagdCrvStruct *Bzr = Crv->GType == CAGD_CPOWER_TYPE ? CagdCnvrtPwr2BzrCrv(Crv) : nullptr;
    const CagdCrvStruct *Src = Bzr != nullptr ? Bzr : Crv;
    CagdCrvStruct *Bsp = Src->GType == CAGD_CBSPLINE_TYPE ? CagdCnvrtBsp2OpenCrv(Src) : CagdCnvrtBzr2BspCrv(Src);
    // Bsp is a separate record in either branch, so the Bezier intermediate can go now, even
    // though Src may point at it.
    CagdCrvFree(Bzr);
    if (Bsp == nullptr)
        return nullptr;
    CagdCrvStruct *Res = Bsp->PType == PType ? Bsp : CagdCoerceCrvTo(Bsp, PType, 0);
    // When no coercion was needed Res and Bsp are one record, and freeing it here would destroy
    // the result.
    if (Res != Bsp)
        CagdCrvFree(Bsp);
    return Res != nullptr ? CagdCrvSetDomain(Res, 0.0, 1.0) : nullptr;
}
