/* Surfaces of revolution: every profile control point is turned by the    */
/* unit arc's control points (complex products), weights multiplied; the    */
/* tensor product is then exactly the revolved profile.                     */
#include <cmath>

#include "prim/prim_arc.h"
#include "prim/prim_internal.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

using namespace vorn_prim;

namespace vorn_prim {

// The profile is only read and stays with the caller; the result is a new surface with U along the
// turn and V along the profile. A bad profile is reported and gives NULL before anything is
// allocated.
CagdSrfStruct *RevolveCrv(const CagdCrvStruct *Crv, const UnitArc &Arc)
{
    if (Crv == NULL) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return NULL;
    }
    if (Crv->GType != CAGD_CBEZIER_TYPE && Crv->GType != CAGD_CBSPLINE_TYPE) {
        CagdFatalError(Crv->GType == CAGD_CPOWER_TYPE ? (int)CAGD_ERR_POWER_NO_SUPPORT : (int)CAGD_ERR_UNDEF_CRV);
        return NULL;
    }
    if (!CAGD_IS_VALID_PT_TYPE(Crv->PType) || Crv->Length < 1 || Crv->Order < 1) {
        CagdFatalError(CAGD_ERR_UNSUPPORT_PT);
        return NULL;
    }
    const bool CrvRational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int NumCoords = CAGD_NUM_OF_PT_COORD(Crv->PType);
    // Either factor being rational forces a P3 surface, since the products then carry weights
    // other than one.
    const bool Rational = CrvRational || Arc.Rational;
    const bool Bezier = Crv->GType == CAGD_CBEZIER_TYPE;
    // A Bezier profile becomes a B-spline direction of order equal to its length, so that both
    // directions of the surface have knots.
    const int ULen = Arc.Length(), VLen = Crv->Length, VOrder = Bezier ? VLen : Crv->Order;
    const bool VPeriodic = !Bezier && Crv->Periodic;

    CagdSrfStruct *Srf = BspPeriodicSrfNew(ULen, VLen, Arc.Order, VOrder, false, VPeriodic,
                                           Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    if (Srf == NULL)
        return NULL;
    for (int i = 0; i < ULen + Arc.Order; i++)
        Srf->UKnotVector[i] = Arc.KV[i];
    // A periodic direction stores VOrder - 1 extra knots: length 6 and order 4 take 6 + 4 + 3 =
    // 13.
    const int VKVLen = VLen + VOrder + (VPeriodic ? VOrder - 1 : 0);
    for (int j = 0; j < VKVLen; j++)
        Srf->VKnotVector[j] = Bezier ? (j < VOrder ? 0.0 : 1.0) : Crv->KnotVector[j];

    for (int j = 0; j < VLen; j++) {
        /* Homogeneous profile point (w, wx, wy, wz). */
        CagdRType H[4] = {CrvRational ? Crv->Points[0][j] : 1.0, 0.0, 0.0, 0.0}, T[4];
        // Coordinates the profile lacks are filled with zero, so a planar XY profile turns with z
        // = 0.
        for (int c = 0; c < 3; c++)
            H[c + 1] = c < NumCoords ? Crv->Points[c + 1][j] : 0.0;
        for (int i = 0; i < ULen; i++) {
            TurnPoint(Arc, i, H, T);
            int Idx = i + j * ULen;
            // A polynomial surface has no weight array to write, hence the start at 1.
            for (int c = Rational ? 0 : 1; c <= 3; c++)
                Srf->Points[c][Idx] = T[c];
        }
    }
    return Srf;
}

// Stored coordinates are already multiplied by the weight, so the shift must be too: with w = 0.5,
// a stored 1 (x = 2) moved by 3 becomes 2.5, which is x = 5. The surface needs three coordinates.
void TranslateSrf(CagdSrfStruct *Srf, const CagdRType Trans[3])
{
    const bool Rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    const int n = Srf->ULength * Srf->VLength;
    for (int k = 0; k < n; k++) {
        CagdRType w = Rational ? Srf->Points[0][k] : 1.0;
        for (int c = 0; c < 3; c++)
            Srf->Points[c + 1][k] += w * Trans[c];
    }
}

} // namespace vorn_prim

CagdSrfStruct *CagdSurfaceRev(const CagdCrvStruct *Crv)
{
    return RevolveCrv(Crv, MakeUnitArc(0.0, 2.0 * M_PI, true));
}

CagdSrfStruct *CagdSurfaceRevPolynomialApprox(const CagdCrvStruct *Crv)
{
    /* Only the turn is polynomial; a rational profile keeps its weights. */
    return RevolveCrv(Crv, MakeUnitArc(0.0, 2.0 * M_PI, false));
}

// Angles are in degrees here, while MakeUnitArc takes radians.
CagdSrfStruct *CagdSurfaceRev2(const CagdCrvStruct *Crv, CagdBType PolyApprox, CagdRType StartAngle, CagdRType EndAngle)
{
    CagdRType Span = EndAngle - StartAngle;
    // The negated test also refuses a NaN span. The small slack admits a full turn that rounding
    // pushed just over 360, and the clamp below brings it back to 360 exactly.
    if (!(Span > 0.0) || Span > 360.0 + 1e-10) {
        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return NULL;
    }
    CagdRType a0 = StartAngle * M_PI / 180.0, a1 = a0 + std::min(Span, 360.0) * M_PI / 180.0;
    return RevolveCrv(Crv, MakeUnitArc(a0, a1, !PolyApprox));
}
