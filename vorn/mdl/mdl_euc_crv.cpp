/* Euclidean images of trimming curves. */
#include <cmath>
#include <vector>

#include "vorn/bsp_fit.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mdl_lib.h"

namespace {

// Sample density of the fitted image per UV control point. A curve with 9 control points is
// sampled at 8 * 9 + 1 = 73 points, the extra one so that both ends are hit.
constexpr int SamplesPerCtlPt = 8;

CagdRType Coord(const CagdSrfStruct *Srf, int c, int i)
{
    return Srf->Points[c][i];
}

/* Srf = P00 + s a + t b with s, t the domain's relative coordinates:      */
/* a polynomial bilinear patch whose opposite edges are parallel.          */
bool IsAffine(const CagdSrfStruct *Srf)
{
    // With length and order 2 in both directions there is no interior knot, so Points holds the
    // four corners of one bilinear piece. A power-basis surface is refused because its Points are
    // coefficients, not corners.
    if (CAGD_IS_RATIONAL_PT(Srf->PType) || Srf->ULength != 2 || Srf->VLength != 2 || Srf->UOrder != 2 ||
        Srf->VOrder != 2 || (Srf->GType != CAGD_SBEZIER_TYPE && Srf->GType != CAGD_SBSPLINE_TYPE))
        return false;
    CagdRType Size = 0, Twist = 0;
    for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(Srf->PType); c++) {
        for (int i = 0; i < 4; i++)
            Size = std::fmax(Size, std::fabs(Coord(Srf, c, i)));
        // P00 + P11 - P10 - P01 vanishes when opposite edges are parallel. Corner heights 0, 1, 0,
        // -1 give |0 - 1 - 1 - 0| = 2, so that patch is not affine.
        Twist = std::fmax(Twist, std::fabs(Coord(Srf, c, 0) + Coord(Srf, c, 3) - Coord(Srf, c, 1) - Coord(Srf, c, 2)));
    }
    // Relative to the largest coordinate, with the 1 keeping the bound above zero for patches near
    // the origin.
    return Twist <= 1e-12 * (1 + Size);
}

// An affine map commutes with the curve's basis, so mapping the control points alone gives the
// exact image with the same order and knots. IsAffine must hold for Srf.
CagdCrvStruct *AffineImage(const CagdSrfStruct *Srf, const CagdCrvStruct *UV)
{
    bool Rational = CAGD_IS_RATIONAL_PT(UV->PType);
    CagdCrvStruct *Crv = CagdCoerceCrvTo(UV, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE, false);
    if (Crv == nullptr)
        return nullptr;
    CagdRType u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    int Coords = CAGD_NUM_OF_PT_COORD(Srf->PType);
    for (int i = 0; i < Crv->Length; i++) {
        /* Homogeneous: w P00 + (wu - w u0) / du a + (wv - w v0) / dv b. */
        CagdRType w = Rational ? UV->Points[0][i] : 1.0;
        // Rational points are stored multiplied by w, so the domain's origin must be scaled by w
        // too. Over [0, 1], w = 0.5 and wu = 0.375 give s = 0.375, which is w times the true 0.75.
        CagdRType s = (UV->Points[1][i] - w * u0) / (u1 - u0), t = (UV->Points[2][i] - w * v0) / (v1 - v0);
        for (int c = 1; c <= 3; c++) {
            // A planar surface has no third row to read; its z is taken as 0.
            CagdRType P00 = c <= Coords ? Coord(Srf, c, 0) : 0, P10 = c <= Coords ? Coord(Srf, c, 1) : 0,
                      P01 = c <= Coords ? Coord(Srf, c, 2) : 0;
            Crv->Points[c][i] = w * P00 + s * (P10 - P00) + t * (P01 - P00);
        }
    }
    return Crv;
}

/* A linear polynomial UV segment along u or v: a piece of an iso curve. */
CagdCrvStruct *IsoImage(const CagdSrfStruct *Srf, const CagdCrvStruct *UV)
{
    // A null result here means "not this case" and sends the caller on to the fit.
    if (CAGD_IS_RATIONAL_PT(UV->PType) || UV->Length != 2 || UV->Order != 2)
        return nullptr;
    const CagdRType *U = UV->Points[1], *V = UV->Points[2];
    bool ConstU = U[0] == U[1], ConstV = V[0] == V[1];
    // Equal flags mean an oblique segment or one shrunk to a point; neither follows an iso curve
    // over a range.
    if (ConstU == ConstV)
        return nullptr;
    CagdCrvStruct *Iso =
        ConstU ? CagdCrvFromSrf(Srf, U[0], CAGD_CONST_U_DIR) : CagdCrvFromSrf(Srf, V[0], CAGD_CONST_V_DIR);
    if (Iso == nullptr)
        return nullptr;
    // The iso curve is parametrized by the direction that varies. The region is cut in ascending
    // order, so a segment from 1 to 0 takes [0, 1] and is reversed below to start at 1 again.
    CagdRType a = ConstU ? V[0] : U[0], b = ConstU ? V[1] : U[1];
    CagdCrvStruct *Piece = CagdCrvRegionFromCrv(Iso, std::fmin(a, b), std::fmax(a, b));
    CagdCrvFree(Iso);
    if (Piece == nullptr || a < b)
        return Piece;
    CagdCrvStruct *Rev = CagdCrvReverse(Piece);
    CagdCrvFree(Piece);
    return Rev;
}

CagdCrvStruct *FittedImage(const CagdSrfStruct *Srf, const CagdCrvStruct *UV)
{
    int n = SamplesPerCtlPt * UV->Length + 1;
    CagdRType t0, t1;
    CagdCrvDomain(UV, &t0, &t1);
    CagdCtlPtStruct *Pts = nullptr;
    // Points are pushed on the front, so running k downwards leaves the list in curve order.
    for (int k = n - 1; k >= 0; k--) {
        CagdRType uv[3], E3[3];
        CagdCtlPtStruct *Pt = CagdCtlPtNew(CAGD_PT_E3_TYPE);
        if (Pt == nullptr || !CagdCrvEvalE3(UV, t0 + (t1 - t0) * k / (n - 1), uv) ||
            !CagdSrfEvalE3(Srf, uv[0], uv[1], E3)) {
            // Pt is not linked into Pts yet, so it needs its own release.
            CagdCtlPtFree(Pt);
            CagdCtlPtFreeList(Pts);
            return nullptr;
        }
        for (int c = 0; c < 3; c++)
            Pt->Coords[c + 1] = E3[c];
        Pt->Pnext = Pts;
        Pts = Pt;
    }
    // Uniform parameters match the even sampling in t, which keeps the image in step with the UV
    // curve at equal relative parameters.
    CagdCrvStruct *Crv = BspCrvInterpPts2(Pts, 4, n, CAGD_UNIFORM_PARAM, false, true);
    CagdCtlPtFreeList(Pts);
    return Crv;
}

} // namespace

// Tries the exact images first and fits when neither applies or the one tried fails. The result
// runs the way UVCrv does and belongs to the caller; bad input or a failed fit reports an error
// and gives null.
CagdCrvStruct *MdlTrimSegEucCrv(const CagdSrfStruct *Srf, const CagdCrvStruct *UVCrv)
{
    if (Srf == nullptr || UVCrv == nullptr || CAGD_NUM_OF_PT_COORD(UVCrv->PType) < 2) {
        MdlFatalError(LIB_ERR_UNDEF_GEOM);
        return nullptr;
    }
    CagdCrvStruct *Crv = IsAffine(Srf) ? AffineImage(Srf, UVCrv) : IsoImage(Srf, UVCrv);
    if (Crv == nullptr)
        Crv = FittedImage(Srf, UVCrv);
    if (Crv == nullptr)
        MdlFatalError(LIB_ERR_UNDEF_GEOM);
    return Crv;
}
