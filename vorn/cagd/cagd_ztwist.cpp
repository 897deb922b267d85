/* Twisted extrusion along Z. The twist acts on each control point alone:
 * the section at profile control point j is every control point turned and
 * lifted as the profile turns and lifts (1, 0, 0) there, which is a linear
 * map of the homogeneous point (hence exact for the whole profile curve). */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "vorn/bsp_fit.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/cagd_ztwist.h"
#include "vorn/lib_errors.h"

namespace {

// Both ends of the turn are sampled, so 17 samples make 16 steps of 22.5 degrees.
constexpr int HelixSamples = 17;

// One full turn as four rational quadratic arcs. Seen along Z it is an exact unit circle, and the
// height reaches a further ZPitch / 4 at the end of each quarter.
CagdCrvStruct *RationalProfile(CagdRType ZPitch)
{
    CagdCrvStruct *Crv = BspCrvNew(9, 3, CAGD_PT_P3_TYPE);
    if (Crv == nullptr)
        return nullptr;
    // Nine points of order 3 need 12 knots. The doubled interior knots make the curve pass through
    // points 2, 4 and 6, where the quarter arcs join.
    const CagdRType KV[12] = {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1};
    std::memcpy(Crv->KnotVector, KV, sizeof(KV));
    for (int j = 0; j < 9; j++) {
        /* Odd points are the corners of the quarter arcs. */
        CagdRType a = M_PI / 4 * j, w = j % 2 != 0 ? M_SQRT1_2 : 1.0, r = j % 2 != 0 ? M_SQRT2 : 1.0;
        // Coordinates are stored multiplied by the weight. For j = 1 the angle is 45 degrees and w
        // r = 1, so x and y are stored as 0.7071; divided by w they give the corner (1, 1).
        Crv->Points[0][j] = w;
        Crv->Points[1][j] = w * r * std::cos(a);
        Crv->Points[2][j] = w * r * std::sin(a);
        Crv->Points[3][j] = w * ZPitch * j / 8.0;
    }
    return Crv;
}

// A polynomial curve cannot trace a circle exactly, so this profile is fitted to helix samples and
// only approximates the turn between them.
CagdCrvStruct *PolynomialProfile(CagdRType ZPitch)
{
    CagdCtlPtStruct *Pts = nullptr;
    // Each sample is put at the head of the list, so counting down leaves the list running from v
    // = 0 to v = 1.
    for (int k = HelixSamples - 1; k >= 0; k--) {
        CagdCtlPtStruct *Pt = CagdCtlPtNew(CAGD_PT_E3_TYPE);
        if (Pt == nullptr) {
            CagdCtlPtFreeList(Pts);
            return nullptr;
        }
        CagdRType v = static_cast<CagdRType>(k) / (HelixSamples - 1);
        Pt->Coords[1] = std::cos(2 * M_PI * v);
        Pt->Coords[2] = std::sin(2 * M_PI * v);
        Pt->Coords[3] = ZPitch * v;
        Pt->Pnext = Pts;
        Pts = Pt;
    }
    CagdCrvStruct *Crv = BspCrvInterpPts2(Pts, 4, HelixSamples, CAGD_UNIFORM_PARAM, false, true);
    CagdCtlPtFreeList(Pts);
    return Crv;
}

} // namespace

CagdCrvStruct *CagdZTwistProfile(CagdBType Rational, CagdRType ZPitch)
{
    return Rational ? RationalProfile(ZPitch) : PolynomialProfile(ZPitch);
}

// The result is rational if either input is, and has at least three coordinates because the lift
// always produces a Z. An E2 curve with a P3 profile gives P3; an E5 curve with an E3 profile
// stays E5.
CagdPointType CagdZTwistPtType(CagdPointType PType, const CagdCrvStruct *Profile)
{
    return CAGD_MAKE_PT_TYPE(CAGD_IS_RATIONAL_PT(PType) || CAGD_IS_RATIONAL_PT(Profile->PType),
                             std::max(3, CAGD_NUM_OF_PT_COORD(PType)));
}

// Each array of Out that the output type uses must hold N * Profile->Length values. The profile
// needs three coordinates, since its Z is read unconditionally.
void CagdZTwistCtlPts(CagdRType *const *Pts, CagdPointType PType, int N, const CagdCrvStruct *Profile, CagdRType **Out)
{
    CagdPointType OutType = CagdZTwistPtType(PType, Profile);
    int InCoords = CAGD_NUM_OF_PT_COORD(PType), OutCoords = CAGD_NUM_OF_PT_COORD(OutType);
    bool InRational = CAGD_IS_RATIONAL_PT(PType), ProfRational = CAGD_IS_RATIONAL_PT(Profile->PType);
    for (int j = 0; j < Profile->Length; j++) {
        CagdRType Kw = ProfRational ? Profile->Points[0][j] : 1.0, Kx = Profile->Points[1][j],
                  Ky = Profile->Points[2][j], Kz = Profile->Points[3][j];
        for (int i = 0; i < N; i++) {
            // Zero filling gives a planar input Z = 0, so the code below needs no special case for
            // it.
            CagdRType w = InRational ? Pts[0][i] : 1.0, P[CAGD_MAX_PT_SIZE] = {0};
            for (int c = 1; c <= InCoords; c++)
                P[c] = Pts[c][i];
            int o = i + j * N;
            if (CAGD_IS_RATIONAL_PT(OutType))
                Out[0][o] = Kw * w;
            // Kx and Ky act as the cosine and sine of the turn, scaled by Kw: with (Kx, Ky) = (0,
            // 1) the point (2, 0) moves to (0, 2).
            Out[1][o] = Kx * P[1] - Ky * P[2];
            Out[2][o] = Ky * P[1] + Kx * P[2];
            // The lift is multiplied by w because the result is divided by Kw w later. For w = 2,
            // a stored Z of 6, Kw = 1 and Kz = 5 the sum is 16, and 16 / 2 = 8 is the height 3
            // plus the lift 5.
            Out[3][o] = Kw * P[3] + Kz * w;
            // Coordinates past Z are not turned or lifted; the factor Kw only matches the new
            // weight, so their Euclidean values stay the same.
            for (int c = 4; c <= OutCoords; c++)
                Out[c][o] = Kw * P[c];
        }
    }
}

CagdSrfStruct *CagdZTwistExtrudeSrf(const CagdCrvStruct *Crv, CagdBType Rational, CagdRType ZPitch)
{
    // Power-basis curves are refused along with null, since the twist works on control points.
    if (Crv == nullptr || (Crv->GType != CAGD_CBEZIER_TYPE && Crv->GType != CAGD_CBSPLINE_TYPE)) {
        CagdFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    /* The profile is a B-spline: the curve's direction must be one too. */
    CagdCrvStruct *Bsp = Crv->GType == CAGD_CBEZIER_TYPE ? CagdCnvrtBzr2BspCrv(Crv) : CagdCrvCopy(Crv);
    CagdCrvStruct *Profile = CagdZTwistProfile(Rational, ZPitch);
    CagdSrfStruct *Srf = nullptr;
    if (Bsp != nullptr && Profile != nullptr)
        Srf = BspPeriodicSrfNew(Bsp->Length, Profile->Length, Bsp->Order, Profile->Order, Bsp->Periodic, false,
                                CagdZTwistPtType(Bsp->PType, Profile));
    if (Srf != nullptr) {
        CagdZTwistCtlPts(Bsp->Points, Bsp->PType, Bsp->Length, Profile, Srf->Points);
        // A periodic curve carries Order - 1 extra knots: length 6 and order 4 give 13 instead of
        // 10. The profile direction is created non-periodic, so its count has no such term.
        std::size_t UKnots = static_cast<std::size_t>(Bsp->Length + Bsp->Order + (Bsp->Periodic ? Bsp->Order - 1 : 0));
        std::memcpy(Srf->UKnotVector, Bsp->KnotVector, sizeof(CagdRType) * UKnots);
        std::memcpy(Srf->VKnotVector, Profile->KnotVector,
                    sizeof(CagdRType) * static_cast<std::size_t>(Profile->Length + Profile->Order));
    }
    // Points and knots have been written into Srf's own arrays, so both temporaries are released
    // on success and failure alike.
    CagdCrvFree(Bsp);
    CagdCrvFree(Profile);
    return Srf;
}
