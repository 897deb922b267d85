/* Self-intersections of offset curves: the swallowtails where the offset */
/* turns back at a curvature radius below the distance, and the global    */
/* trimming of every loop that comes closer to the curve than the offset. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_dist.h"
#include "vorn/mvar_inter.h"
#include "vorn/symb_offset.h"

namespace {

// The first count steps the whole domain for tangent directions, the second for the offset's
// distance. The third divides each piece between cuts, of which the 15 points inside are tested.
constexpr int LclSamples = 4096, TrimSamples = 256, TrimPieceSamples = 16;

// Parameters on the offset. Besides a crossing's two, it holds a reversed stretch's start and end,
// where a > b marks a stretch through the start of a closed offset.
struct SelfInterPair {
    CagdRType a, b;
};

/* The self-intersections (a, b), a < b, of a polynomial curve. */
std::vector<SelfInterPair> OffsetSelfInters(const CagdCrvStruct *Off, CagdRType SubdivTol, CagdRType NumericTol)
{
    std::vector<SelfInterPair> Pairs;
    MvarPtStruct *Pts = MvarCrvSelfInterDiagFactor(Off, SubdivTol, NumericTol);
    for (const MvarPtStruct *P = Pts; P != nullptr; P = P->Pnext)
        Pairs.push_back({std::min(P->Pt[0], P->Pt[1]), std::max(P->Pt[0], P->Pt[1])});
    MvarPtFreeList(Pts);
    return Pairs;
}

/* The distance from P to Crv. */
CagdRType DistToCrv(const CagdCrvStruct *Crv, const MvarPtDistPrepStruct *H, const CagdRType P[3])
{
    const CagdPType Pt = {P[0], P[1], P[2]};
    CagdRType Q[3] = {0, 0, 0};
    // SymbDistCrvPoint gives a parameter on Crv, so the curve is evaluated there to get a
    // distance. H must have been prepared from this same Crv.
    CagdCrvEvalE3(Crv, SymbDistCrvPoint(Crv, H, Pt, true, 1e-10), Q);
    return std::hypot(P[0] - Q[0], P[1] - Q[1], P[2] - Q[2]);
}

// Only the offset's type is restricted, since its self-intersections are what gets solved for; Crv
// itself may be rational. Failures are reported here, so callers just return.
bool OffsetPairOk(const CagdCrvStruct *Crv, const CagdCrvStruct *OffCrv)
{
    if (Crv == nullptr || OffCrv == nullptr) {
        SymbFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    if (CAGD_IS_RATIONAL_PT(OffCrv->PType) || OffCrv->GType == CAGD_CPOWER_TYPE) {
        SymbFatalError(CAGD_IS_RATIONAL_PT(OffCrv->PType) ? LIB_ERR_RATIONAL_NO_SUPPORT : LIB_ERR_POWER_NO_SUPPORT);
        return false;
    }
    return true;
}

} // namespace

// Finds where the offset's tangent opposes the curve's, then picks for each such stretch the
// crossing that closes its loop. Pts receives two entries per loop, the crossing's two parameters
// in Pt[0], and the result is true only if that list, which the caller frees, is not empty.
CagdBType SymbIsOffsetLclSelfInters(const CagdCrvStruct *Crv, const CagdCrvStruct *OffCrv, CagdPtStruct **Pts)
{
    *Pts = nullptr;
    if (!OffsetPairOk(Crv, OffCrv))
        return false;
    CagdRType c0, c1, o0, o1;
    CagdCrvDomain(Crv, &c0, &c1);
    CagdCrvDomain(OffCrv, &o0, &o1);
    /* The stretches where the offset runs against the curve. */
    std::vector<SelfInterPair> Reversed;
    bool In = false;
    for (int k = 0; k <= LclSamples; k++) {
        // The same fraction s is taken of both domains, so the offset must be parametrized in step
        // with the curve for the tangents to be comparable.
        const CagdRType s = static_cast<CagdRType>(k) / LclSamples, to = o0 + s * (o1 - o0);
        CagdRType DC[2][3], DO[2][3];
        const bool Back = CagdCrvEvalDerivsN(Crv, c0 + s * (c1 - c0), 1, DC) && CagdCrvEvalDerivsN(OffCrv, to, 1, DO) &&
                          DC[1][0] * DO[1][0] + DC[1][1] * DO[1][1] + DC[1][2] * DO[1][2] < 0.0;
        if (Back && !In)
            Reversed.push_back({to, to});
        if (Back)
            Reversed.back().b = to;
        In = Back;
    }
    if (Reversed.empty())
        return false;
    /* On a closed offset a stretch across its start runs from the last    */
    /* one's start round to the first one's end: (b, a) with b > a.         */
    CagdRType S[3], E[3];
    CagdCrvEvalE3(OffCrv, o0, S);
    CagdCrvEvalE3(OffCrv, o1, E);
    if (Reversed.size() > 1 && Reversed.front().a == o0 && Reversed.back().b == o1 &&
        std::hypot(S[0] - E[0], S[1] - E[1], S[2] - E[2]) <= 1e-9 * (1 + std::hypot(S[0], S[1], S[2]))) {
        // On the domain 0..1, stretches (0, 0.1) and (0.9, 1) become the single (0.9, 0.1). Left
        // apart, each would look for a crossing of its own.
        Reversed.front().a = Reversed.back().a;
        Reversed.pop_back();
    }
    const std::vector<SelfInterPair> Pairs = OffsetSelfInters(OffCrv, 1e-6 * (o1 - o0), 1e-10);
    CagdPtStruct *Last = nullptr;
    const SelfInterPair *Prev = nullptr;
    for (const SelfInterPair &R : Reversed) {
        const bool Wraps = R.a > R.b;
        /* The loop's crossing: the pair round the stretch, the tightest.  */
        const auto Span = [&](const SelfInterPair &P) { return Wraps ? (o1 - o0) - (P.b - P.a) : P.b - P.a; };
        const SelfInterPair *Best = nullptr;
        for (const SelfInterPair &P : Pairs)
            if ((Wraps ? P.a >= R.b && P.b <= R.a : P.a <= R.a && P.b >= R.b) &&
                (Best == nullptr || Span(P) < Span(*Best)))
                Best = &P;
        // Neighbouring stretches within one loop find the same pair, which is listed once.
        // Comparing pointers is enough because Pairs does not change any more.
        if (Best == nullptr || Best == Prev)
            continue;
        Prev = Best;
        for (CagdRType t : {Best->a, Best->b}) {
            CagdPtStruct *Pt = CagdPtNew();
            Pt->Pt[0] = t;
            Pt->Pt[1] = Pt->Pt[2] = 0.0;
            (Last == nullptr ? *Pts : Last->Pnext) = Pt;
            Last = Pt;
        }
    }
    return *Pts != nullptr;
}

// Cuts the offset at every self-intersection and drops each piece with a sample too close to the
// curve. The kept pieces come back as a list in parameter order, not joined, for the caller to
// free.
CagdCrvStruct *SymbCrvTrimGlblOffsetSelfInter(const CagdCrvStruct *Crv, const CagdCrvStruct *OffCrv,
                                              CagdRType TrimAmount, CagdRType SubdivTol, CagdRType NumericTol)
{
    if (!OffsetPairOk(Crv, OffCrv))
        return nullptr;
    // The conditions are negated comparisons so that a NaN is refused as well.
    if (!(TrimAmount >= 0.0 && TrimAmount < 1.0) || !(SubdivTol > 0.0) || !(NumericTol > 0.0)) {
        SymbFatalError(LIB_ERR_UNDEFINED);
        return nullptr;
    }
    CagdRType o0, o1;
    CagdCrvDomain(OffCrv, &o0, &o1);
    std::vector<CagdRType> Cuts = {o0};
    for (const SelfInterPair &P : OffsetSelfInters(OffCrv, SubdivTol, NumericTol)) {
        Cuts.push_back(P.a);
        Cuts.push_back(P.b);
    }
    Cuts.push_back(o1);
    std::sort(Cuts.begin(), Cuts.end());
    Cuts.erase(
        std::unique(Cuts.begin(), Cuts.end(), [&](CagdRType x, CagdRType y) { return y - x <= 1e-12 * (o1 - o0); }),
        Cuts.end());
    // Merging keeps the first of close cuts, so one just before o1 may have displaced it; the last
    // piece must still end exactly at the domain's end.
    Cuts.back() = o1;
    MvarPtDistPrepStruct *H = SymbDistCrvPointPrep(Crv);
    /* |d|: where the offset is not trimmed it lies |d| from the curve, and */
    /* nowhere farther.                                                     */
    CagdRType Dist = 0.0;
    for (int k = 0; k <= TrimSamples; k++) {
        CagdRType P[3] = {0, 0, 0};
        CagdCrvEvalE3(OffCrv, o0 + (o1 - o0) * k / TrimSamples, P);
        Dist = std::max(Dist, DistToCrv(Crv, H, P));
    }
    CagdCrvStruct *Kept = nullptr, *Last = nullptr;
    for (size_t i = 0; i + 1 < Cuts.size(); i++) {
        bool Near = false;
        for (int k = 1; k < TrimPieceSamples && !Near; k++) {
            CagdRType P[3] = {0, 0, 0};
            CagdCrvEvalE3(OffCrv, Cuts[i] + (Cuts[i + 1] - Cuts[i]) * k / TrimPieceSamples, P);
            // One near sample condemns the piece: with Dist 2 and TrimAmount 0.01, anything under
            // 1.98. The piece's ends are not sampled, as a crossing there also belongs to the
            // pieces that stay.
            Near = DistToCrv(Crv, H, P) < (1.0 - TrimAmount) * Dist;
        }
        if (Near)
            continue;
        CagdCrvStruct *Piece = CagdCrvRegionFromCrv(OffCrv, Cuts[i], Cuts[i + 1]);
        if (Piece == nullptr)
            continue;
        (Last == nullptr ? Kept : Last->Pnext) = Piece;
        Last = Piece;
    }
    SymbDistCrvPointFree(H);
    if (Kept == nullptr)
        SymbFatalError(LIB_ERR_NO_SOLUTION);
    return Kept;
}

// Tol serves both as the offset's tolerance and as the subdivision tolerance of the crossings. The
// untrimmed offset is freed here, since the trimmed pieces are curves of their own.
CagdCrvStruct *SymbCrvAdapOffsetTrim(const CagdCrvStruct *Crv, CagdRType Dist, CagdRType Tol,
                                     SymbCrvOffsetNormalFuncType NormalFunc, CagdBType BezierPieces)
{
    CagdCrvStruct *Off = SymbCrvAdapOffset(Crv, Dist, Tol, NormalFunc, BezierPieces);
    if (Off == nullptr)
        return nullptr;
    CagdCrvStruct *Trimmed = SymbCrvTrimGlblOffsetSelfInter(Crv, Off, 0.01, Tol, 1e-10);
    CagdCrvFree(Off);
    return Trimmed;
}
