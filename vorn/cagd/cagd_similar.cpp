/* Planar shapes compared up to a rotation, a uniform scale and a
 * translation: both brought to one open B-spline representation over the
 * unit domain, then the best similarity of their control points (a complex
 * linear fit z2 = a z1 + b) checked against Eps. */
#include <cmath>
#include <complex>
#include <vector>

#include "cagd/cagd_internal.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/cagd_similar.h"
#include "vorn/lib_errors.h"

namespace {

using Cplx = std::complex<double>;

/* Relative agreement of proportional weights. */
const double WEIGHT_EPS = 1e-9;

// Decides whether one planar curve or surface is a rotated, scaled and moved copy of another, and
// reports the motion. Each public function tries the possible parametrisations of the first shape,
// brings both shapes to a common form with NormalCrv or NormalSrf, makes them compatible so that
// control points pair up by index, and lets MatchPoints fit and check this map. Report then splits
// the map into translation, angle and scale. The outputs are written only on a match. The fit
// contains no conjugate, so a mirror image does not match unless the shape itself is symmetric.
struct Similarity {
    Cplx a, b;
};

/* The Euclidean (x, y) control points of Points[] and their weights. */
void PlanarPoints(CagdRType *const *Points, int n, CagdPointType PType, std::vector<Cplx> &Z, std::vector<double> &W)
{
    Z.resize(n);
    W.resize(n);
    for (int i = 0; i < n; i++) {
        CagdRType E2[2];
        CagdCoerceToE2(E2, Points, i, PType);
        Z[i] = Cplx(E2[0], E2[1]);
        // Row 0 is read for rational types only; other points count as weight 1, so the
        // proportionality test below holds for them with ratio 1.
        W[i] = CAGD_IS_RATIONAL_PT(PType) ? Points[0][i] : 1.0;
    }
}

/* The similarity carrying the first points onto the second, when every    */
/* point lands within Eps and the weights are proportional.                */
bool MatchPoints(CagdRType *const *P1, CagdRType *const *P2, int n, CagdPointType PType, double Eps, Similarity &S)
{
    std::vector<Cplx> Z1, Z2;
    std::vector<double> W1, W2;
    PlanarPoints(P1, n, PType, Z1, W1);
    PlanarPoints(P2, n, PType, Z2, W2);
    // The first weight is the divisor of Ratio, so a zero there ends the attempt.
    if (n < 1 || W1[0] == 0.0)
        return false;
    // A common factor on the weights leaves a rational shape unchanged, hence ratios are compared
    // and not values. The tiny absolute term lets two zero weights agree.
    const double Ratio = W2[0] / W1[0];
    for (int i = 0; i < n; i++)
        if (std::fabs(W2[i] - Ratio * W1[i]) > WEIGHT_EPS * std::fabs(W2[i]) + 1e-300)
            return false;
    // Taking out both centroids first separates the translation from the rotation and scale.
    Cplx c1 = 0, c2 = 0;
    for (int i = 0; i < n; i++) {
        c1 += Z1[i];
        c2 += Z2[i];
    }
    c1 /= static_cast<double>(n);
    c2 /= static_cast<double>(n);
    double Spread = 0, Spread1 = 0;
    Cplx Num = 0;
    for (int i = 0; i < n; i++) {
        // Least squares for z2 - c2 = a (z1 - c1). Points 0, 2 against 1, 1+4i have centroids 1
        // and 1+2i, so Num = 4i, Spread = 2, a = 2i and b = 1: a quarter turn, scale 2, shift 1.
        Num += std::conj(Z1[i] - c1) * (Z2[i] - c2);
        Spread += std::norm(Z1[i] - c1);
        Spread1 = std::fmax(Spread1, std::abs(Z1[i] - c1));
    }
    // Written as a negated comparison so that NaN is rejected as well.
    if (!(Spread1 > Eps) || !std::isfinite(Spread))
        return false; /* A point, or nothing to measure a rotation by. */
    S.a = Num / Spread;
    S.b = c2 - S.a * c1;
    // A zero factor would collapse the first shape to a point, which is no similarity.
    if (!(std::abs(S.a) > 0.0))
        return false;
    // The fit minimises the squared error over the points together, so each point must still be
    // tested. Eps is a distance measured at the second shape's size.
    for (int i = 0; i < n; i++)
        if (!(std::abs(S.a * Z1[i] + S.b - Z2[i]) <= Eps))
            return false;
    return true;
}

void Report(const Similarity &S, CagdPType Trans, CagdRType *Rot, CagdRType *Scale)
{
    Trans[0] = S.b.real();
    Trans[1] = S.b.imag();
    Trans[2] = 0.0;
    // The reported angle lies in (-180, 180]; arg can return -pi when the imaginary part is a
    // negative zero, and that becomes 180.
    double Deg = std::arg(S.a) * 180.0 / M_PI;
    if (Deg <= -180.0)
        Deg += 360.0;
    *Rot = Deg;
    *Scale = std::abs(S.a);
}

/* Open B-spline copies over [0, 1] (surfaces: [0, 1]^2) of E2 (or P2) points. */
CagdCrvStruct *NormalCrv(const CagdCrvStruct *Crv, bool Rational)
{
    return vrn_cagd::OpenUnitCrv(Crv, Rational ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE);
}

CagdSrfStruct *NormalSrf(const CagdSrfStruct *Srf, bool Rational)
{
    CagdSrfStruct *Bzr = Srf->GType == CAGD_SPOWER_TYPE ? CagdCnvrtPwr2BzrSrf(Srf) : nullptr;
    const CagdSrfStruct *Src = Bzr != nullptr ? Bzr : Srf;
    CagdSrfStruct *Bsp = Src->GType == CAGD_SBSPLINE_TYPE ? CagdCnvrtBsp2OpenSrf(Src) : CagdCnvrtBzr2BspSrf(Src);
    // Src may point at Bzr, so it is released only after the conversion has read it.
    CagdSrfFree(Bzr);
    if (Bsp == nullptr)
        return nullptr;
    CagdSrfStruct *Res = CagdCoerceSrfTo(Bsp, Rational ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE, 0);
    CagdSrfFree(Bsp);
    return Res != nullptr ? CagdSrfSetDomain(Res, 0.0, 1.0, 0.0, 1.0) : nullptr;
}

} // namespace

CagdBType CagdCrvsSameUptoRigidScl2D(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdPType Trans,
                                     CagdRType *Rot, CagdRType *Scale, CagdRType Eps)
{
    if (Crv1 == nullptr || Crv2 == nullptr || Trans == nullptr || Rot == nullptr || Scale == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return 0;
    }
    // If either shape is rational both become P2, so the two point arrays have the same layout.
    const bool Rational = CAGD_IS_RATIONAL_PT(Crv1->PType) || CAGD_IS_RATIONAL_PT(Crv2->PType);
    CagdCrvStruct *Rev = CagdCrvReverse(Crv1);
    // The same shape may be traced in the opposite sense, so the reversed first curve is the
    // second candidate.
    const CagdCrvStruct *Firsts[2] = {Crv1, Rev};
    bool Found = false;
    for (const CagdCrvStruct *First : Firsts) {
        if (First == nullptr || Found)
            continue;
        // Fresh copies for each candidate, because the compatibility step works on them through
        // their addresses.
        CagdCrvStruct *a = NormalCrv(First, Rational), *b = NormalCrv(Crv2, Rational);
        Similarity S;
        // The length test must precede MatchPoints, which indexes both arrays with one count.
        if (a != nullptr && b != nullptr && CagdMakeCrvsCompatible(&a, &b, 1, 1) && a->Length == b->Length &&
            MatchPoints(a->Points, b->Points, a->Length, a->PType, Eps, S)) {
            Report(S, Trans, Rot, Scale);
            Found = true;
        }
        CagdCrvFree(a);
        CagdCrvFree(b);
    }
    CagdCrvFree(Rev);
    return Found;
}

CagdBType CagdSrfsSameUptoRigidScl2D(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, CagdPType Trans,
                                     CagdRType *Rot, CagdRType *Scale, CagdRType Eps)
{
    if (Srf1 == nullptr || Srf2 == nullptr || Trans == nullptr || Rot == nullptr || Scale == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return 0;
    }
    const bool Rational = CAGD_IS_RATIONAL_PT(Srf1->PType) || CAGD_IS_RATIONAL_PT(Srf2->PType);
    /* The eight ways of laying one square domain on another. */
    bool Found = false;
    for (int Swap = 0; Swap < 2 && !Found; Swap++)
        for (int Flips = 0; Flips < 4 && !Found; Flips++) {
            // Swap exchanges the directions first; the bits of Flips then reverse U (1) and V (2),
            // so Flips = 3 reverses both.
            CagdSrfStruct *Cand = Swap ? CagdSrfReverse2(Srf1) : CagdSrfCopy(Srf1);
            const CagdSrfDirType Dirs[2] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR};
            for (int d = 0; d < 2 && Cand != nullptr; d++)
                if (Flips & (1 << d)) {
                    CagdSrfStruct *Flipped = CagdSrfReverseDir(Cand, Dirs[d]);
                    CagdSrfFree(Cand);
                    // A failed reversal leaves Cand null, which ends the flips and skips this
                    // arrangement.
                    Cand = Flipped;
                }
            CagdSrfStruct *a = Cand != nullptr ? NormalSrf(Cand, Rational) : nullptr, *b = NormalSrf(Srf2, Rational);
            Similarity S;
            if (a != nullptr && b != nullptr && CagdMakeSrfsCompatible(&a, &b, 1, 1, 1, 1) &&
                a->ULength == b->ULength && a->VLength == b->VLength &&
                MatchPoints(a->Points, b->Points, a->ULength * a->VLength, a->PType, Eps, S)) {
                Report(S, Trans, Rot, Scale);
                Found = true;
            }
            CagdSrfFree(Cand);
            CagdSrfFree(a);
            CagdSrfFree(b);
        }
    return Found;
}
