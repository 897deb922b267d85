/* Trivariates of revolution: every control point of the surface is turned
 * about +Z by the unit arc's control points, as surfaces of revolution turn
 * their profiles, so the rational form is the exact revolved volume. */
#include <cmath>
#include <cstring>

#include "prim/prim_arc.h"
#include "triv/triv_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_lib.h"

using namespace vrn_triv;

namespace {

// Turns every control point of the surface by every control point of the arc, giving one W layer
// for each arc point. The surface is copied and normalised by CompatibleSrfs, which also reports a
// null or unsupported one.
TrivTVStruct *RevolveSrf(const CagdSrfStruct *Srf, const vorn_prim::UnitArc &Arc)
{
    const std::vector<SrfOwn> Copy = CompatibleSrfs({Srf});
    if (Copy.empty())
        return nullptr;
    const CagdSrfStruct *S = Copy[0].get();
    // Weights are stored if either factor has them, so a rational surface stays rational even with
    // a polynomial arc.
    const bool SrfRational = CAGD_IS_RATIONAL_PT(S->PType), Rational = SrfRational || Arc.Rational;
    const int n = S->ULength * S->VLength, WLen = Arc.Length();
    TVOwn TV(TrivBspTVNew(S->ULength, S->VLength, WLen, S->UOrder, S->VOrder, Arc.Order,
                          Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE));
    if (TV == nullptr)
        return nullptr;
    auto Bytes = [](int Count) { return sizeof(CagdRType) * static_cast<std::size_t>(Count); };
    std::memcpy(TV->UKnotVector, S->UKnotVector, Bytes(S->ULength + S->UOrder));
    std::memcpy(TV->VKnotVector, S->VKnotVector, Bytes(S->VLength + S->VOrder));
    std::memcpy(TV->WKnotVector, Arc.KV.data(), Bytes(WLen + Arc.Order));
    for (int j = 0; j < n; j++) {
        // A surface without weights enters with weight 1, so TurnPoint gets the same four-slot
        // form in both cases.
        CagdRType H[4] = {SrfRational ? S->Points[0][j] : 1.0, S->Points[1][j], S->Points[2][j], S->Points[3][j]};
        for (int k = 0; k < WLen; k++) {
            CagdRType T[4];
            vorn_prim::TurnPoint(Arc, k, H, T);
            // For a polynomial result the weight slot is left out, since that type stores only
            // coordinates 1 to 3.
            for (int c = Rational ? 0 : 1; c <= 3; c++)
                TV->Points[c][j + k * n] = T[c];
        }
    }
    return TV.release();
}

} // namespace

TrivTVStruct *TrivTVOfRev(const CagdSrfStruct *Srf)
{
    return RevolveSrf(Srf, vorn_prim::MakeUnitArc(0.0, 2.0 * M_PI, true));
}

TrivTVStruct *TrivTVOfRevPolynomialApprox(const CagdSrfStruct *Srf)
{
    return RevolveSrf(Srf, vorn_prim::MakeUnitArc(0.0, 2.0 * M_PI, false));
}

TrivTVStruct *TrivTVOfRev2(const CagdSrfStruct *Srf, CagdBType PolyApprox, CagdRType StartAngle, CagdRType EndAngle)
{
    const CagdRType Span = EndAngle - StartAngle;
    // Angles are in degrees. The negated test also refuses NaN, and the small slack lets a full
    // turn with rounding error through.
    if (!(Span > 0.0) || Span > 360.0 + 1e-10) {
        TrivFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    // The span is cut back to 360 after that slack, so the arc never exceeds a full turn. Start 90
    // and end 450 give pi / 2 and 5 pi / 2.
    const CagdRType a0 = StartAngle * M_PI / 180.0, a1 = a0 + std::fmin(Span, 360.0) * M_PI / 180.0;
    return RevolveSrf(Srf, vorn_prim::MakeUnitArc(a0, a1, !PolyApprox));
}
