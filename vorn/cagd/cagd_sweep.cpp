/* Sweep surfaces: cross sections carried along an axis curve in a moving
 * frame, optionally scaled. The result takes the sections' basis in U and
 * the axis' in V; row j is the (blended, scaled) section placed at axis
 * control point j in the frame at that point's node. This reproduces the
 * sweep exactly along straight axes and converges under axis refinement
 * (CagdSweepAxisRefine) along curved ones. */
#include <cmath>
#include <vector>

#include "cagd/cagd_internal.h"
#include "cagd/cagd_sweep_internal.h"
#include "vorn/cagd_sweep.h"

using namespace vrn_cagd;

namespace {

// Builds a surface by placing cross sections in orthonormal frames along an axis, and measures and
// refines the result. CagdSweepSrf checks its input, brings sections and axis to B-spline form and
// passes their meshes to SweepMeshes, which gets one frame per axis control point from SweepFrames
// and one factor from ScaleAt. Errors are sampled on a grid by SweepErrorGrid, and
// SweepSpansToSplit turns that grid into new axis knots. CagdSweepSrfC1 hands the building and
// measuring steps to RefinedSweep. In a frame T is the unit tangent, and N and B carry the
// section's x and y.
struct SweepFrame {
    CagdRType T[3], N[3], B[3];
};

inline CagdRType Dot(const CagdRType *a, const CagdRType *b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline void Cross(const CagdRType *a, const CagdRType *b, CagdRType *r)
{
    r[0] = a[1] * b[2] - a[2] * b[1];
    r[1] = a[2] * b[0] - a[0] * b[2];
    r[2] = a[0] * b[1] - a[1] * b[0];
}
inline bool Normalize(CagdRType *a)
{
    const CagdRType l = std::sqrt(Dot(a, a));
    // The negated test also catches NaN; on failure the vector is left as it was.
    if (!(l > 1e-300))
        return false;
    a[0] /= l, a[1] /= l, a[2] /= l;
    return true;
}

// Uses the direction of the first derivative, so it fails where that derivative vanishes.
bool AxisTangent(const CagdCrvStruct *Axis, CagdRType t, CagdRType *T)
{
    CagdRType D[2][3];
    CagdCrvEvalDerivsE3(Axis, t, 1, D);
    for (int c = 0; c < 3; c++)
        T[c] = D[1][c];
    return Normalize(T);
}

/* N and B from T and an up vector V: B is V made normal to T. */
bool FrameFromUp(SweepFrame &F, const CagdRType *V)
{
    // Removes from V its part along T. For T = (1,0,0) and V = (1,0,2) this leaves (0,0,2), so B =
    // (0,0,1) and N = (0,1,0).
    const CagdRType d = Dot(V, F.T);
    for (int c = 0; c < 3; c++)
        F.B[c] = V[c] - d * F.T[c];
    // Nothing is left when V is zero or parallel to T, so no frame can be formed.
    if (!Normalize(F.B))
        return false;
    // This order makes T, N, B right-handed, in agreement with B = T x N in RotMinFrames.
    Cross(F.B, F.T, F.N);
    return true;
}

/* Rotation-minimising frames by double reflection over fine steps; the   */
/* start normal is the axis direction least aligned with the tangent.     */
bool RotMinFrames(const CagdCrvStruct *Axis, const std::vector<CagdRType> &Params, std::vector<SweepFrame> &Frames)
{
    const int Steps = 32;
    SweepFrame F;
    CagdRType Prev[3], t = Params[0];
    if (!AxisTangent(Axis, t, F.T))
        return false;
    // Picks the index of the smallest tangent component by size: T = (0.1, -0.9, 0.4) gives 0.
    const int m = std::fabs(F.T[0]) <= std::fabs(F.T[1]) ? (std::fabs(F.T[0]) <= std::fabs(F.T[2]) ? 0 : 2)
                                                         : (std::fabs(F.T[1]) <= std::fabs(F.T[2]) ? 1 : 2);
    CagdRType Up[3] = {0, 0, 0};
    Up[m] = 1.0;
    // The result needs no test: the smallest component of a unit vector is at most 0.58 in size,
    // so a good part of Up remains normal to T.
    FrameFromUp(F, Up);
    CagdCrvEvalE3(Axis, t, Prev);
    for (size_t k = 0; k < Params.size(); k++) {
        // The first parameter takes the starting frame unchanged; each later one is reached
        // through Steps small steps from the one before. F and Prev carry over between parameters,
        // so Params must be handled in order.
        for (int s = 1; k > 0 && s <= Steps; s++) {
            const CagdRType t1 = Params[k - 1] + (Params[k] - Params[k - 1]) * s / Steps;
            CagdRType P[3], T1[3], v1[3], v2[3], RN[3], RT[3];
            CagdCrvEvalE3(Axis, t1, P);
            if (!AxisTangent(Axis, t1, T1))
                return false;
            for (int c = 0; c < 3; c++)
                v1[c] = P[c] - Prev[c];
            const CagdRType c1 = Dot(v1, v1);
            // If the axis point has not moved there is no plane to reflect in; N is then just made
            // normal to the new tangent below.
            if (c1 > 0.0) {
                // The first reflection is in the plane halfway between the two axis points. On a
                // straight axis N is normal to v1, so a = 0 and N is kept, while T turns into -T.
                const CagdRType a = 2 * Dot(v1, F.N) / c1, b = 2 * Dot(v1, F.T) / c1;
                for (int c = 0; c < 3; c++) {
                    RN[c] = F.N[c] - a * v1[c];
                    RT[c] = F.T[c] - b * v1[c];
                    v2[c] = T1[c] - RT[c];
                }
                // The second reflection carries the reflected tangent onto the new one. If they
                // already agree, c2 is zero and e = 0 skips it without a division. On a straight
                // axis v2 is 2T, which is normal to N, so N is again unchanged.
                const CagdRType c2 = Dot(v2, v2), e = c2 > 0.0 ? 2 * Dot(v2, RN) / c2 : 0.0;
                for (int c = 0; c < 3; c++)
                    F.N[c] = RN[c] - e * v2[c];
            }
            for (int c = 0; c < 3; c++) {
                F.T[c] = T1[c];
                Prev[c] = P[c];
            }
            /* Re-orthonormalise against drift. */
            const CagdRType d = Dot(F.N, F.T);
            for (int c = 0; c < 3; c++)
                F.N[c] -= d * F.T[c];
            if (!Normalize(F.N))
                return false;
            // B is rebuilt from the corrected T and N, so it picks up no drift of its own.
            Cross(F.T, F.N, F.B);
        }
        Frames.push_back(F);
    }
    return true;
}

/* The frames at Params by the frame option (see cagd_sweep.h). */
bool SweepFrames(const CagdCrvStruct *Axis, const std::vector<CagdRType> &Params, const void *FrameData,
                 int FrameOption, std::vector<SweepFrame> &Frames)
{
    // With option 2 the data is a curve, so the option is tested before the data is read as a
    // vector. No data, or a zero vector, selects the rotation-minimising frames.
    if (FrameData == nullptr || (FrameOption != 2 && Dot(static_cast<const CagdRType *>(FrameData),
                                                         static_cast<const CagdRType *>(FrameData)) == 0.0))
        return RotMinFrames(Axis, Params, Frames);
    const CagdCrvStruct *FrameCrv = FrameOption == 2 ? static_cast<const CagdCrvStruct *>(FrameData) : nullptr;
    if (FrameCrv != nullptr && !CrvOk(FrameCrv))
        return false;
    CagdRType a0, a1, f0 = 0, f1 = 0;
    CagdCrvDomain(Axis, &a0, &a1);
    if (FrameCrv != nullptr)
        CagdCrvDomain(FrameCrv, &f0, &f1);
    for (CagdRType t : Params) {
        SweepFrame F;
        CagdRType Up[3];
        if (!AxisTangent(Axis, t, F.T))
            return false;
        // The parameter is mapped linearly between the domains: t = 0.5 on an axis over [0, 2]
        // reads a frame curve over [0, 1] at 0.25. The curve's position there serves as the up
        // vector.
        if (FrameCrv != nullptr)
            CagdCrvEvalE3(FrameCrv, f0 + (t - a0) / (a1 - a0) * (f1 - f0), Up);
        else
            for (int c = 0; c < 3; c++)
                Up[c] = static_cast<const CagdRType *>(FrameData)[c];
        if (!FrameFromUp(F, Up)) {
            CagdFatalError(CAGD_ERR_CANNOT_COMP_NORMAL); /* Up along the tangent. */
            return false;
        }
        Frames.push_back(F);
    }
    return true;
}

// The scale is the x coordinate of ScalingCrv times Scale, or Scale alone without a curve. The
// axis domain a0..a1 is stretched onto the curve's own domain, so the two need not match.
CagdRType ScaleAt(const CagdCrvStruct *ScalingCrv, CagdRType Scale, CagdRType t, CagdRType a0, CagdRType a1)
{
    if (ScalingCrv == nullptr)
        return Scale;
    CagdRType s0, s1, P[3];
    CagdCrvDomain(ScalingCrv, &s0, &s1);
    CagdCrvEvalE3(ScalingCrv, s0 + (t - a0) / (a1 - a0) * (s1 - s0), P);
    return Scale * P[0];
}

/* Sections as non-periodic B-splines of one order and knot vector. */
std::vector<CagdCrvStruct *> CompatibleSections(const CagdCrvStruct *CrossSecs)
{
    // The curves are new ones that the caller must free. An empty vector means failure, and
    // whatever had been made by then has been released.
    std::vector<CagdCrvStruct *> Secs;
    for (const CagdCrvStruct *c = CrossSecs; c != nullptr; c = c->Pnext) {
        CagdCrvStruct *b = CrvOk(c) ? AsBsp(c) : nullptr;
        if (b == nullptr) {
            for (CagdCrvStruct *s : Secs)
                CagdCrvFree(s);
            return {};
        }
        Secs.push_back(b);
    }
    /* Twice over: the later sections' knots reach the first ones too. */
    for (int Pass = 0; Pass < 2; Pass++)
        for (size_t k = 1; k < Secs.size(); k++)
            if (!CagdMakeCrvsCompatible(&Secs[0], &Secs[k], 1, 1)) {
                for (CagdCrvStruct *s : Secs)
                    CagdCrvFree(s);
                return {};
            }
    return Secs;
}

} // namespace

namespace vrn_cagd {

// Fills Out, a mesh of n by Ax->Length points that the caller provides. Ax must be a non-periodic
// B-spline, since its knot count is taken as length plus order, and the sections must share their
// length n and point type. Returns false, with Out untouched, when the frames cannot be built.
bool SweepMeshes(const std::vector<CagdRType *const *> &Secs, int n, CagdPointType SPType, const CagdCrvStruct *Ax,
                 const CagdCrvStruct *ScalingCrv, CagdRType Scale, const void *Frame, int FrameOption,
                 CagdRType *const *Out)
{
    const int Len = Ax->Length;
    CagdRType *Nodes = BspKnotNodes(Ax->KnotVector, Len + Ax->Order, Ax->Order);
    // One parameter for each axis control point; frame, scale and section blend of row j are all
    // taken there.
    std::vector<CagdRType> Params(Nodes, Nodes + Len);
    VornFree(Nodes);
    std::vector<SweepFrame> Frames;
    CagdRType a0, a1;
    CagdCrvDomain(Ax, &a0, &a1);
    if (!SweepFrames(Ax, Params, Frame, FrameOption, Frames))
        return false;
    const bool Rational = CAGD_IS_RATIONAL_PT(SPType);
    const CagdPointType OutPType = Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE;
    const int NSec = static_cast<int>(Secs.size());
    for (int j = 0; j < Len; j++) {
        CagdRType A[3], Pt[CAGD_MAX_PT_SIZE], E[3];
        CagdCoerceToE3(A, Ax->Points, j, Ax->PType);
        const CagdRType s = ScaleAt(ScalingCrv, Scale, Params[j], a0, a1);
        /* Blend of the two sections around this node (evenly spaced). */
        const CagdRType x = NSec == 1 ? 0.0 : (Params[j] - a0) / (a1 - a0) * (NSec - 1);
        // Three sections at three quarters of the axis give x = 1.5, so k = 1 and f = 0.5: equal
        // parts of the last two. At the very end x = 2, and the limit NSec - 2 keeps k + 1 a valid
        // index, with f = 1 selecting the last section.
        const int k = NSec == 1 ? 0 : std::min(static_cast<int>(x), NSec - 2);
        const CagdRType f = x - k;
        const SweepFrame &F = Frames[j];
        for (int i = 0; i < n; i++) {
            CagdRType W = 1.0, Loc[3] = {0, 0, 0};
            for (int q = 0; q < (NSec == 1 ? 1 : 2); q++) {
                const CagdRType g = NSec == 1 ? 1.0 : (q == 0 ? 1.0 - f : f);
                CagdRType P[CAGD_MAX_PT_SIZE];
                // Coercion to P3 gives polynomial and rational sections the same layout, so one
                // blend serves both.
                CagdCoercePointTo(P, CAGD_PT_P3_TYPE, Secs[k + q], i, SPType);
                // The first section replaces the initial weight and the second adds to it.
                if (q == 0)
                    W = g * P[0];
                else
                    W += g * P[0];
                for (int c = 0; c < 3; c++)
                    Loc[c] += g * P[c + 1]; /* Weighted coordinates. */
            }
            // Loc is already multiplied by the weight, so the axis point must be too. With A =
            // (10,0,0), W = 2, Loc = (2,0,0), s = 3 and N = (0,1,0), E is (20,6,0), which is the
            // point (10,3,0).
            for (int c = 0; c < 3; c++)
                E[c] = A[c] * W + s * (Loc[0] * F.N[c] + Loc[1] * F.B[c] + Loc[2] * F.T[c]);
            Pt[0] = W;
            // E3 output has no place for a weight, so it is divided out here.
            for (int c = 0; c < 3; c++)
                Pt[c + 1] = Rational ? E[c] : E[c] / W;
            SetCtlPt(Out, i + j * n, OutPType, Pt);
        }
    }
    return true;
}

// Sections is tested for null and nothing else, so any section type can be passed. Sections
// themselves are validated later, in CompatibleSections.
bool SweepInputOk(const void *Sections, const CagdCrvStruct *Axis, const CagdCrvStruct *ScalingCrv, CagdRType Scale,
                  const void *Frame, int FrameOption)
{
    if (Sections == nullptr || Axis == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return false;
    }
    if (!CrvOk(Axis) || (ScalingCrv != nullptr && !CrvOk(ScalingCrv)))
        return false;
    // Option 2 needs a frame curve; without this test SweepFrames would quietly fall back to the
    // rotation-minimising frames.
    if (!std::isfinite(Scale) || FrameOption < 0 || FrameOption > 2 || (FrameOption == 2 && Frame == nullptr)) {
        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    return true;
}

} // namespace vrn_cagd

CagdSrfStruct *CagdSweepSrf(const CagdCrvStruct *CrossSecs, const CagdCrvStruct *Axis, const CagdCrvStruct *ScalingCrv,
                            CagdRType Scale, const void *Frame, int FrameOption)
{
    if (!SweepInputOk(CrossSecs, Axis, ScalingCrv, Scale, Frame, FrameOption))
        return nullptr;
    // Secs owns B-spline copies from here on, and they must be freed on each later path.
    std::vector<CagdCrvStruct *> Secs = CompatibleSections(CrossSecs);
    if (Secs.empty())
        return nullptr;
    CagdCrvStruct *Ax = AsBsp(Axis);
    CagdSrfStruct *Srf = nullptr;
    if (Ax != nullptr) {
        const CagdPointType SPType = Secs[0]->PType;
        // Any section can supply length, order and knots, because they have been made compatible.
        Srf = NewSrf(CAGD_SBSPLINE_TYPE, CAGD_IS_RATIONAL_PT(SPType) ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE,
                     Secs[0]->Length, Ax->Length, Secs[0]->Order, Ax->Order, 0, 0, Secs[0]->KnotVector, Ax->KnotVector);
        // Meshes borrows the sections' point arrays, so the sections are freed only after
        // SweepMeshes returns.
        std::vector<CagdRType *const *> Meshes;
        for (const CagdCrvStruct *c : Secs)
            Meshes.push_back(c->Points);
        if (Srf != nullptr &&
            !SweepMeshes(Meshes, Secs[0]->Length, SPType, Ax, ScalingCrv, Scale, Frame, FrameOption, Srf->Points)) {
            // A partly built surface is dropped, and the common exit below still frees the
            // sections.
            CagdSrfFree(Srf);
            Srf = nullptr;
        }
        CagdCrvFree(Ax);
    }
    for (CagdCrvStruct *s : Secs)
        CagdCrvFree(s);
    return Srf;
}

// Returns a new B-spline axis with more control points, and so more placed sections in a sweep.
// The caller owns it; with RefLevel zero or less it is the axis in B-spline form without added
// knots.
CagdCrvStruct *CagdSweepAxisRefine(const CagdCrvStruct *Axis, const CagdCrvStruct *ScalingCrv, int RefLevel)
{
    if (Axis == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (!CrvOk(Axis) || (ScalingCrv != nullptr && !CrvOk(ScalingCrv)))
        return nullptr;
    CagdCrvStruct *Ax = AsBsp(Axis);
    if (Ax == nullptr || RefLevel <= 0)
        return Ax;
    CagdRType a0, a1;
    CagdCrvDomain(Ax, &a0, &a1);
    // Each span gets RefLevel evenly spaced knots: level 3 on [0, 1] adds 0.25, 0.5 and 0.75.
    std::vector<CagdRType> Breaks = KnotBreaks(Ax->KnotVector, Ax->Length, Ax->Order), New;
    for (size_t k = 0; k + 1 < Breaks.size(); k++)
        for (int r = 1; r <= RefLevel; r++)
            New.push_back(Breaks[k] + (Breaks[k + 1] - Breaks[k]) * r / (RefLevel + 1));
    /* The scale's own breaks, mapped onto the axis, follow its changes. */
    if (ScalingCrv != nullptr && ScalingCrv->GType == CAGD_CBSPLINE_TYPE && !ScalingCrv->Periodic) {
        CagdRType s0, s1;
        CagdCrvDomain(ScalingCrv, &s0, &s1);
        const std::vector<CagdRType> SB = KnotBreaks(ScalingCrv->KnotVector, ScalingCrv->Length, ScalingCrv->Order);
        // The ends of the scaling curve are left out, since they map to the ends of the axis.
        for (size_t k = 1; k + 1 < SB.size(); k++)
            New.push_back(a0 + (SB[k] - s0) / (s1 - s0) * (a1 - a0));
    }
    CagdCrvStruct *Res = CagdCrvRefineAtParams(Ax, 0, New.data(), static_cast<int>(New.size()));
    CagdCrvFree(Ax);
    return Res;
}

namespace vrn_cagd {

// Gives a bilinear surface of one coordinate whose values are whatever Sample returns. Sample
// receives both parameters as fractions in [0, 1], the axis point and the size of the scale; the
// caller owns the result.
CagdSrfStruct *SweepErrorGrid(const CagdCrvStruct *Axis, const CagdCrvStruct *ScalingCrv, CagdRType Scale,
                              const CagdRType UDom[2], const CagdRType VDom[2], const SweepErrSample &Sample)
{
    /* Reference: every sweep point's distance from the axis point at its  */
    /* parameter, against the scaled section's distance from its origin.   */
    /* Both are frame independent, so the comparison needs no frame.       */
    const int n = SWEEP_ERR_SAMPLES;
    CagdSrfStruct *Err = BspSrfNew(n, n, 2, 2, CAGD_PT_E1_TYPE);
    if (Err == nullptr)
        return nullptr;
    BspKnotUniformOpen(n, 2, Err->UKnotVector);
    BspKnotUniformOpen(n, 2, Err->VKnotVector);
    // The knots are moved to the given domains, so an error can be looked up at the same
    // parameters as the surface it describes.
    BspKnotAffineTrans2(Err->UKnotVector, 2 + n, UDom[0], UDom[1]);
    BspKnotAffineTrans2(Err->VKnotVector, 2 + n, VDom[0], VDom[1]);
    CagdRType a0, a1;
    CagdCrvDomain(Axis, &a0, &a1);
    for (int j = 0; j < n; j++) {
        // Dividing by n - 1 puts samples on both ends of the domain.
        const CagdRType s = static_cast<CagdRType>(j) / (n - 1), t = a0 + s * (a1 - a0);
        CagdRType A[3];
        CagdCrvEvalE3(Axis, t, A);
        // A negative scale mirrors the section but keeps its distances positive, so the absolute
        // value is compared.
        const CagdRType Scl = std::fabs(ScaleAt(ScalingCrv, Scale, t, a0, a1));
        for (int i = 0; i < n; i++)
            Err->Points[1][i + j * n] = Sample(static_cast<CagdRType>(i) / (n - 1), s, A, Scl);
    }
    return Err;
}

// Returns the squared difference of the two lengths. If P is 5 away from A, C has length 2 and Scl
// is 2, the difference is 1 and so is the result.
CagdRType SweepPointError(const CagdRType P[3], const CagdRType A[3], const CagdRType C[3], CagdRType Scl)
{
    const CagdRType d[3] = {P[0] - A[0], P[1] - A[1], P[2] - A[2]};
    const CagdRType e = std::sqrt(Dot(d, d)) - Scl * std::sqrt(Dot(C, C));
    return e * e;
}

std::vector<CagdRType> SweepSpansToSplit(const CagdSrfStruct *Err, const CagdCrvStruct *Ax, CagdRType Tolerance)
{
    const std::vector<CagdRType> Breaks = KnotBreaks(Ax->KnotVector, Ax->Length, Ax->Order);
    std::vector<bool> Bad(Breaks.size(), false);
    const int n = SWEEP_ERR_SAMPLES;
    // Each row of the grid is one place along the axis, judged by its worst value across the
    // section.
    for (int j = 0; j < n; j++) {
        CagdRType Max = 0.0;
        for (int i = 0; i < n; i++)
            Max = std::fmax(Max, Err->Points[1][i + j * n]);
        // The grid stores squares, so the root is taken before comparing with a tolerance that is
        // a length.
        if (std::sqrt(Max) <= Tolerance)
            continue;
        // The row number is mapped onto the axis' own domain, in which the new knots must be
        // given.
        const CagdRType v = Breaks.front() + (Breaks.back() - Breaks.front()) * j / (n - 1);
        // Both ends count as inside, so a bad row on a break marks the spans on either side: with
        // breaks 0, 1, 2 and v = 1 the new knots are 0.5 and 1.5.
        for (size_t k = 0; k + 1 < Breaks.size(); k++)
            if (v >= Breaks[k] && v <= Breaks[k + 1])
                Bad[k] = true;
    }
    std::vector<CagdRType> New;
    for (size_t k = 0; k + 1 < Breaks.size(); k++)
        if (Bad[k])
            New.push_back((Breaks[k] + Breaks[k + 1]) / 2);
    // An empty result means that no sampled row exceeded the tolerance.
    return New;
}

} // namespace vrn_cagd

CagdSrfStruct *CagdSweepSrfError(const CagdSrfStruct *SweepSrf, const CagdCrvStruct *CrossSecs,
                                 const CagdCrvStruct *Axis, const CagdCrvStruct *ScalingCrv, CagdRType Scale)
{
    if (SweepSrf == nullptr || CrossSecs == nullptr || Axis == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (!SrfOk(SweepSrf) || !CrvOk(CrossSecs) || !CrvOk(Axis))
        return nullptr;
    CagdRType UDom[2], VDom[2], c0, c1;
    // The surface and the section may have different domains, so the fractions from SweepErrorGrid
    // are mapped onto each of them separately.
    CagdSrfDomain(SweepSrf, &UDom[0], &UDom[1], &VDom[0], &VDom[1]);
    CagdCrvDomain(CrossSecs, &c0, &c1);
    return SweepErrorGrid(
        Axis, ScalingCrv, Scale, UDom, VDom, [&](CagdRType r, CagdRType s, const CagdRType A[3], CagdRType Scl) {
            CagdRType P[3], C[3];
            // The fraction s also gives the axis point A in SweepErrorGrid, so P and A belong to
            // the same place along the sweep.
            CagdSrfEvalE3(SweepSrf, UDom[0] + r * (UDom[1] - UDom[0]), VDom[0] + s * (VDom[1] - VDom[0]), P);
            CagdCrvEvalE3(CrossSecs, c0 + r * (c1 - c0), C);
            return SweepPointError(P, A, C, Scl);
        });
}

CagdSrfStruct *CagdSweepSrfC1(const CagdCrvStruct *CrossSecs, const CagdCrvStruct *Axis,
                              const CagdCrvStruct *ScalingCrv, CagdRType Scale, const void *Frame, int FrameOption,
                              int MaxRounds, CagdRType Tolerance)
{
    // Both callbacks receive the axis as an argument and use it instead of the outer Axis, so a
    // surface and its error refer to the axis that RefinedSweep passes in. CagdSrfFree is supplied
    // for releasing surfaces.
    return RefinedSweep<CagdSrfStruct>(
        Axis, ScalingCrv, MaxRounds, Tolerance,
        [&](const CagdCrvStruct *Ax) { return CagdSweepSrf(CrossSecs, Ax, ScalingCrv, Scale, Frame, FrameOption); },
        [&](const CagdSrfStruct *Srf, const CagdCrvStruct *Ax) {
            return CagdSweepSrfError(Srf, CrossSecs, Ax, ScalingCrv, Scale);
        },
        CagdSrfFree);
}
