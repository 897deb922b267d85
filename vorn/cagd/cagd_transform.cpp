/* In-place transforms of control points: translate and scale, per-axis
 * scale, and 4x4 matrices (homogeneously for rational points). */
#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

/* Applies F(p[1..3] Euclidean) to every control point, weights kept. */
template <typename F> void MapPoints(CagdRType **Points, int n, CagdPointType PType, F Fn)
{
    // Dim is how many of x, y and z the type stores. Coordinates beyond it reach Fn as 0, and
    // whatever Fn writes there is dropped, so a planar point stays planar.
    const int Dim = E3Count(PType);
    const bool Rat = CAGD_IS_RATIONAL_PT(PType);
    for (int i = 0; i < n; i++) {
        // Rational coordinates are stored multiplied by their weight, so they are divided before
        // Fn and multiplied back after it. With w = 2 and a stored x of 6, Fn sees 3; if it
        // returns 8, then 16 is stored and the weight stays 2.
        const CagdRType w = Rat ? Points[0][i] : 1.0;
        CagdRType p[3] = {0.0, 0.0, 0.0};
        for (int c = 0; c < Dim; c++)
            p[c] = w != 0.0 ? Points[c + 1][i] / w : Points[c + 1][i];
        Fn(p);
        for (int c = 0; c < Dim; c++)
            Points[c + 1][i] = w != 0.0 ? p[c] * w : p[c];
    }
}

void TransScale(CagdRType **Points, int n, CagdPointType PType, const CagdRType *Translate, CagdRType Scale)
{
    MapPoints(Points, n, PType, [&](CagdRType p[3]) {
        // The translation comes before the scale, so the offset is scaled too: p = 1, Translate =
        // 2 and Scale = 3 give 9, not 5. A null Translate counts as zero.
        for (int c = 0; c < 3; c++)
            p[c] = (p[c] + (Translate != nullptr ? Translate[c] : 0.0)) * Scale;
    });
}

void AxisScale(CagdRType **Points, int n, CagdPointType PType, const CagdRType *Scale)
{
    if (Scale == nullptr)
        return;
    MapPoints(Points, n, PType, [&](CagdRType p[3]) {
        for (int c = 0; c < 3; c++)
            p[c] *= Scale[c];
    });
}

/* Homogeneous: (x, y, z, w) * M for rational points, so that projective   */
/* matrices act correctly; E points use w = 1 and divide the result out.    */
void MatPoints(CagdRType **Points, int n, CagdPointType PType, const VrnMatType Mat)
{
    const int Dim = E3Count(PType);
    const bool Rat = CAGD_IS_RATIONAL_PT(PType);
    for (int i = 0; i < n; i++) {
        // Points are row vectors, so a translation sits in Mat[3][0..2]. The copy in h lets Points
        // be overwritten while r depends only on the old values; coordinates the type lacks enter
        // as 0.
        CagdRType h[4] = {0.0, 0.0, 0.0, Rat ? Points[0][i] : 1.0}, r[4];
        for (int c = 0; c < Dim; c++)
            h[c] = Points[c + 1][i];
        for (int j = 0; j < 4; j++)
            r[j] = h[0] * Mat[0][j] + h[1] * Mat[1][j] + h[2] * Mat[2][j] + h[3] * Mat[3][j];
        if (Rat) {
            // The fourth component becomes the new weight without a division, which keeps a
            // projective matrix exact on rational points.
            Points[0][i] = r[3];
            for (int c = 0; c < Dim; c++)
                Points[c + 1][i] = r[c];
        } else {
            // With no weight to store, the division happens here: an identity matrix whose
            // Mat[3][3] is 2 turns x = 6 into 3. A zero r[3] skips the division.
            const CagdRType w = r[3] != 0.0 ? r[3] : 1.0;
            for (int c = 0; c < Dim; c++)
                Points[c + 1][i] = r[c] / w;
        }
    }
}

/* Power-basis coefficients are not points: only linear maps apply to them */
/* directly, so they go through Bezier form.                                */
template <typename F> void OnCrvPoints(CagdCrvStruct *Crv, F Fn)
{
    // A curve that fails the check is left as it was.
    if (!CrvOk(Crv))
        return;
    if (Crv->GType != CAGD_CPOWER_TYPE) {
        Fn(Crv->Points, Crv->Length, Crv->PType);
        return;
    }
    // Adding 5 to each coefficient of 1 + 2t would give 6 + 7t. The Bezier points 1 and 3 become 6
    // and 8 instead, which convert back to the correct 6 + 2t.
    CagdCrvStruct *Bzr = CagdCnvrtPwr2BzrCrv(Crv);
    if (Bzr == nullptr)
        return;
    Fn(Bzr->Points, Bzr->Length, Bzr->PType);
    // Results are copied into the existing arrays, so the caller's structure and pointers stay
    // valid, and a failed conversion leaves Crv unchanged. The loops use Crv's own type and
    // length, so the round trip must preserve both.
    CagdCrvStruct *Pwr = CagdCnvrtBzr2PwrCrv(Bzr);
    if (Pwr != nullptr)
        for (int c = FirstCoord(Crv->PType); c <= LastCoord(Crv->PType); c++)
            for (int i = 0; i < Crv->Length; i++)
                Crv->Points[c][i] = Pwr->Points[c][i];
    CagdCrvFree(Bzr);
    CagdCrvFree(Pwr);
}

template <typename F> void OnSrfPoints(CagdSrfStruct *Srf, F Fn)
{
    if (!SrfOk(Srf))
        return;
    // The count is taken once and reused for the Bezier mesh and the copy back, so the conversions
    // must keep the mesh size.
    const int n = Srf->ULength * Srf->VLength;
    if (Srf->GType != CAGD_SPOWER_TYPE) {
        Fn(Srf->Points, n, Srf->PType);
        return;
    }
    CagdSrfStruct *Bzr = CagdCnvrtPwr2BzrSrf(Srf);
    if (Bzr == nullptr)
        return;
    Fn(Bzr->Points, n, Bzr->PType);
    CagdSrfStruct *Pwr = CagdCnvrtBzr2PwrSrf(Bzr);
    if (Pwr != nullptr)
        for (int c = FirstCoord(Srf->PType); c <= LastCoord(Srf->PType); c++)
            for (int i = 0; i < n; i++)
                Srf->Points[c][i] = Pwr->Points[c][i];
    CagdSrfFree(Bzr);
    CagdSrfFree(Pwr);
}

} // namespace

// Edits Crv in place and returns no status: if the curve is rejected or a power-basis conversion
// fails, it keeps its old points.
void CagdCrvTransform(CagdCrvStruct *Crv, const CagdRType *Translate, CagdRType Scale)
{
    OnCrvPoints(Crv, [&](CagdRType **P, int n, CagdPointType T) { TransScale(P, n, T, Translate, Scale); });
}

void CagdSrfTransform(CagdSrfStruct *Srf, const CagdRType *Translate, CagdRType Scale)
{
    OnSrfPoints(Srf, [&](CagdRType **P, int n, CagdPointType T) { TransScale(P, n, T, Translate, Scale); });
}

void CagdCrvScale(CagdCrvStruct *Crv, const CagdRType *Scale)
{
    OnCrvPoints(Crv, [&](CagdRType **P, int n, CagdPointType T) { AxisScale(P, n, T, Scale); });
}

void CagdSrfScale(CagdSrfStruct *Srf, const CagdRType *Scale)
{
    OnSrfPoints(Srf, [&](CagdRType **P, int n, CagdPointType T) { AxisScale(P, n, T, Scale); });
}

void CagdCrvMatTransform(CagdCrvStruct *Crv, const VrnMatType Mat)
{
    OnCrvPoints(Crv, [&](CagdRType **P, int n, CagdPointType T) { MatPoints(P, n, T, Mat); });
}

void CagdSrfMatTransform(CagdSrfStruct *Srf, const VrnMatType Mat)
{
    OnSrfPoints(Srf, [&](CagdRType **P, int n, CagdPointType T) { MatPoints(P, n, T, Mat); });
}
