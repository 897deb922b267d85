/* Quality weights of four-sided patches, in [0, 1] (1 the best), sampled
 * on a 5 x 5 grid of the patch's domain. */
#include <algorithm>
#include <cmath>

#include "vorn/cagd_lib.h"

namespace {

// Scores a patch by how evenly its area is spread, how close its map is to conformal and how
// square its corners lie, then blends the three scores. The first two compare tangent frames over
// a sample grid, while the third looks at the corner points alone. These factors are shared state:
// a change affects every later combined weight.
CagdRType GlblQuadFactors[3] = {1.0, 1.0, 1.0};

struct QuadFrame {
    CagdRType Su[3], Sv[3];
};

// Takes s and t in [0, 1] and maps them to the domain: on u from 2 to 6, s = 0.25 is u = 3. Slot 0
// of each tangent record is skipped.
QuadFrame QuadFrameAt(const CagdSrfStruct *Srf, CagdRType s, CagdRType t)
{
    CagdRType U0, U1, V0, V1, R[CAGD_MAX_PT_SIZE];
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    const CagdRType u = U0 + s * (U1 - U0), v = V0 + t * (V1 - V0);
    QuadFrame F;
    CagdSrfTangentToData(Srf, u, v, CAGD_CONST_U_DIR, false, R);
    std::copy(R + 1, R + 4, F.Su);
    CagdSrfTangentToData(Srf, u, v, CAGD_CONST_V_DIR, false, R);
    std::copy(R + 1, R + 4, F.Sv);
    return F;
}

// Writes the unnormalised normal to N and returns its length, the local area scale.
CagdRType QuadCross(const QuadFrame &F, CagdRType N[3])
{
    const CagdRType *a = F.Su, *b = F.Sv;
    N[0] = a[1] * b[2] - a[2] * b[1];
    N[1] = a[2] * b[0] - a[0] * b[2];
    N[2] = a[0] * b[1] - a[1] * b[0];
    return std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
}

CagdRType QuadLen2(const CagdRType *a)
{
    return a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
}

// Visits 25 points; the conformal mean divides by that number, so the two must change together.
template <typename F> void QuadSamples(F Visit)
{
    for (int j = 0; j <= 4; j++)
        for (int i = 0; i <= 4; i++)
            Visit(i / 4.0, j / 4.0);
}

} // namespace

CagdRType CagdQuadSrfJacobianWeight(const CagdSrfStruct *Srf)
{
    /* The Jacobian's least over its largest value; 0 where it folds (a   */
    /* normal turning against the one at the centre).                     */
    CagdRType N0[3], N[3];
    QuadCross(QuadFrameAt(Srf, 0.5, 0.5), N0);
    CagdRType Min = INFINITY, Max = 0.0;
    QuadSamples([&](CagdRType s, CagdRType t) {
        const CagdRType J = QuadCross(QuadFrameAt(Srf, s, t), N);
        // Only the sign of the product counts, so neither normal needs unit length.
        const CagdRType Signed = N[0] * N0[0] + N[1] * N0[1] + N[2] * N0[2] < 0.0 ? -J : J;
        Min = std::min(Min, Signed);
        Max = std::max(Max, J);
    });
    // One folded or collapsed sample is enough for 0; otherwise values from 2 to 8 give 0.25.
    return Max > 0.0 && Min > 0.0 ? Min / Max : 0.0;
}

CagdRType CagdQuadSrfConformWeight(const CagdSrfStruct *Srf)
{
    /* 2 |Su x Sv| / (|Su|^2 + |Sv|^2) is 1 exactly where the map is      */
    /* conformal (Su, Sv orthogonal and of one length); the mean of it.   */
    CagdRType Sum = 0.0, N[3];
    QuadSamples([&](CagdRType s, CagdRType t) {
        const QuadFrame F = QuadFrameAt(Srf, s, t);
        const CagdRType D = QuadLen2(F.Su) + QuadLen2(F.Sv);
        // Orthogonal tangents of lengths 2 and 1 score 2 * 2 / 5 = 0.8; a sample where both vanish
        // counts as 0.
        Sum += D > 0.0 ? 2.0 * QuadCross(F, N) / D : 0.0;
    });
    return Sum / 25.0;
}

CagdRType CagdQuadSrfRegularPolyWeight(const CagdSrfStruct *Srf)
{
    /* The corners' quadrilateral against a square: its shortest side over */
    /* its longest, times the least sine of its corner angles.             */
    CagdRType U0, U1, V0, V1, P[4][3];
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    // The corners run around the boundary, so i + 1 and i + 3 modulo 4 are a corner's two
    // neighbours.
    const CagdRType Cu[4] = {U0, U1, U1, U0}, Cv[4] = {V0, V0, V1, V1};
    for (int i = 0; i < 4; i++)
        CagdSrfEvalE3(Srf, Cu[i], Cv[i], P[i]);
    CagdRType MinL = INFINITY, MaxL = 0.0, MinSin = 1.0;
    for (int i = 0; i < 4; i++) {
        const CagdRType *a = P[i], *b = P[(i + 1) % 4], *c = P[(i + 3) % 4];
        const CagdRType e[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, f[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const CagdRType Le = std::sqrt(QuadLen2(e)), Lf = std::sqrt(QuadLen2(f));
        MinL = std::min(MinL, Le);
        MaxL = std::max(MaxL, Le);
        const CagdRType X[3] = {e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2], e[0] * f[1] - e[1] * f[0]};
        // The sine comes from |e x f| / (|e| |f|), so 30 and 150 degrees both give 0.5. A side of
        // no length gives 0. A 1 by 2 rectangle ends at 0.5.
        MinSin = std::min(MinSin, Le > 0.0 && Lf > 0.0 ? std::sqrt(QuadLen2(X)) / (Le * Lf) : 0.0);
    }
    return MaxL > 0.0 ? MinL / MaxL * MinSin : 0.0;
}

CagdRType CagdQuadSrfCombinedWeight(const CagdSrfStruct *Srf)
{
    const CagdRType *f = GlblQuadFactors, Sum = f[0] + f[1] + f[2];
    if (!(Sum > 0.0))
        return 0.0;
    // Dividing by the sum makes only the factors' proportions matter: 2, 2, 2 acts like 1, 1, 1.
    return (f[0] * CagdQuadSrfJacobianWeight(Srf) + f[1] * CagdQuadSrfConformWeight(Srf) +
            f[2] * CagdQuadSrfRegularPolyWeight(Srf)) /
           Sum;
}

void CagdQuadGetQuadSrfCombinedWeightFactors(CagdRType *JacobianFactor, CagdRType *ConformFactor,
                                             CagdRType *RegularPolyFactor)
{
    *JacobianFactor = GlblQuadFactors[0];
    *ConformFactor = GlblQuadFactors[1];
    *RegularPolyFactor = GlblQuadFactors[2];
}

void CagdQuadSetQuadSrfCombinedWeightFactors(CagdRType JacobianFactor, CagdRType ConformFactor,
                                             CagdRType RegularPolyFactor)
{
    // Stored as given; the combined weight returns 0 while their sum is not positive.
    GlblQuadFactors[0] = JacobianFactor;
    GlblQuadFactors[1] = ConformFactor;
    GlblQuadFactors[2] = RegularPolyFactor;
}
