/* Polylines of trimmed domains: isolines kept to the trimmed region and  */
/* the trimming loops mapped onto the surface.                             */
#include <algorithm>
#include <cmath>

#include "cagd/cagd_internal.h"
#include "tess/tess_internal.h"
#include "trim/trim_tess.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

namespace vorn_trim {

namespace {

/* The surface (power basis made Bezier) and its loops in UV; false after */
/* a report.                                                              */
struct Prepared {
    // Owned, and freed by the destructor, which is why a Prepared is handed on by reference. It
    // stays NULL when the caller's surface can be used directly.
    CagdSrfStruct *Converted = NULL;
    // The surface to evaluate: Converted or the caller's own, which must then outlive this object.
    const CagdSrfStruct *Srf = NULL;
    vorn_tess::TessDir UDir, VDir;
    std::vector<UVLoop> Loops;
    ~Prepared() { CagdSrfFree(Converted); }

    // Must succeed before the other fields are used.
    bool Init(const TrimDomain &D, CagdRType FineNess, const char *Caller)
    {
        Converted = D.Srf->GType == CAGD_SPOWER_TYPE ? CagdCnvrtPwr2BzrSrf(D.Srf) : NULL;
        Srf = Converted != NULL ? Converted : D.Srf;
        TrimDomain CD = D;
        CD.Srf = Srf;
        if (!vorn_tess::DirsFromSrf(Srf, UDir, VDir) || !LoopsToUV(CD, LoopTolerance(Srf, FineNess), Caller, Loops))
            return false;
        // The rectangle is counter-clockwise and stands in for the missing loops, so isolines need
        // no special case and DomainToBndry draws the domain's outline.
        if (Loops.empty()) /* No loops: the whole domain. */
            Loops.push_back(
                {{UDir.TMin, VDir.TMin}, {UDir.TMax, VDir.TMin}, {UDir.TMax, VDir.TMax}, {UDir.TMin, VDir.TMax}});
        return true;
    }
};

/* Parameter intervals of the line (u = t when ConstU, else v = t) inside */
/* the loops and within [Lo, Hi].                                          */
std::vector<std::pair<CagdRType, CagdRType>> InsideIntervals(const std::vector<UVLoop> &Loops, bool ConstU, CagdRType t,
                                                             CagdRType Lo, CagdRType Hi)
{
    std::vector<CagdRType> X;
    for (const UVLoop &L : Loops)
        for (size_t i = 0, n = L.size(); i < n; i++) {
            const UVPt &a = L[i], &b = L[(i + 1) % n];
            // The t names are the coordinate held fixed on the line, the s names the one that runs
            // along it.
            const CagdRType at = ConstU ? a.u : a.v, bt = ConstU ? b.u : b.v, as = ConstU ? a.v : a.u,
                            bs = ConstU ? b.v : b.u;
            // Counting an end on the line as below makes a shared vertex count once and skips
            // edges that lie along the line, where the division would be by zero.
            if ((at <= t) != (bt <= t))
                X.push_back(as + (t - at) / (bt - at) * (bs - as));
        }
    std::sort(X.begin(), X.end());
    std::vector<std::pair<CagdRType, CagdRType>> Out;
    // Closed loops are crossed an even number of times, so sorted crossings pair up as entry and
    // exit. Crossings 0.1, 0.4, 0.6, 0.9 within [0, 0.8] give (0.1, 0.4) and (0.6, 0.8).
    for (size_t k = 0; k + 1 < X.size(); k += 2) {
        CagdRType a = std::max(X[k], Lo), b = std::min(X[k + 1], Hi);
        if (b > a)
            Out.push_back({a, b});
    }
    return Out;
}

} // namespace

namespace {

/* Polylines of the isolines (u = t when the flag is set, else v = t) cut */
/* to the trimmed region, in the order given.                             */
IPPolygonStruct *ClippedIsolines(const Prepared &P, const std::vector<std::pair<bool, CagdRType>> &Lines,
                                 const IPFFCStateStruct &St)
{
    const CagdRType Diag = vorn_tess::CtlPtsDiag(P.Srf->Points, P.Srf->ULength * P.Srf->VLength, P.Srf->PType);
    IPPolygonStruct *Plls = NULL;
    for (const auto &[ConstU, t] : Lines) {
        // Across is the direction in which the line is fixed, Along the one in which it runs.
        const vorn_tess::TessDir &Across = ConstU ? P.UDir : P.VDir, &Along = ConstU ? P.VDir : P.UDir;
        const std::vector<CagdRType> Breaks = Along.Breaks();
        /* Boundary isolines are classified a hair inside, where the region is defined. */
        const CagdRType Eps = 1e-9 * (Across.TMax - Across.TMin);
        // At t = TMax no loop vertex lies above the line, so the crossing test would find nothing.
        // On [0, 1] the value 1 is moved to 1 - 1e-9.
        const CagdRType tl = std::min(std::max(t, Across.TMin + Eps), Across.TMax - Eps);
        for (const auto &I : InsideIntervals(P.Loops, ConstU, tl, Along.TMin, Along.TMax)) {
            // Sampling restarts at every break strictly inside the interval, so a kink there
            // becomes a vertex. The interval (0.1, 0.8) with breaks 0, 0.5, 1 gives 0.1, 0.5, 0.8.
            std::vector<CagdRType> B{I.first};
            for (CagdRType b : Breaks)
                if (b > I.first && b < I.second)
                    B.push_back(b);
            B.push_back(I.second);
            // Plain copies, because a C++17 lambda cannot capture structured bindings.
            const bool CU = ConstU;
            const CagdRType tt = t;
            // Evaluates at the requested t and not at the nudged tl, so a boundary isoline lies on
            // the boundary itself.
            vorn_tess::LineEvalFunc Eval = [&P, CU, tt](CagdRType s, CagdRType *E3) {
                if (CU)
                    vrn_cagd::SrfEvalE3Valid(P.Srf, tt, s, E3);
                else
                    vrn_cagd::SrfEvalE3Valid(P.Srf, s, tt, E3);
            };
            IPPolygonStruct *Pl =
                vorn_tess::LineToPolyline(Eval, B, Along.Order == 2, St.CrvApproxTolSamples, St.CrvApproxMethod, Diag);
            Pl->Pnext = Plls;
            Plls = Pl;
        }
    }
    // Each polyline was put in front of the last, so reversing restores the order of Lines.
    return IPReversePlList(Plls);
}

} // namespace

IPPolygonStruct *DomainToIsolines(const TrimDomain &D, const IPFFCStateStruct &St, const char *Caller)
{
    Prepared P;
    if (!P.Init(D, St.CrvApproxTolSamples, Caller))
        return NULL;
    std::vector<std::pair<bool, CagdRType>> Lines;
    for (bool ConstU : {true, false}) {
        const vorn_tess::TessDir &Across = ConstU ? P.UDir : P.VDir;
        // A negative count is taken as none.
        const int n = std::max(0, St.NumOfIsolines[ConstU ? 0 : 1]);
        // Three lines on [0, 1] fall at 0, 0.5 and 1. A single line is placed at TMin, as n - 1
        // would be a zero divisor.
        for (int k = 0; k < n; k++)
            Lines.push_back({ConstU, n == 1 ? Across.TMin : Across.TMin + (Across.TMax - Across.TMin) * k / (n - 1)});
    }
    return ClippedIsolines(P, Lines, St);
}

IPPolygonStruct *DomainToKnotLines(const TrimDomain &D, const IPFFCStateStruct &St, const char *Caller)
{
    Prepared P;
    if (!P.Init(D, St.CrvApproxTolSamples, Caller))
        return NULL;
    std::vector<std::pair<bool, CagdRType>> Lines;
    for (bool ConstU : {true, false}) {
        const std::vector<CagdRType> Breaks = (ConstU ? P.UDir : P.VDir).Breaks();
        // Leaves out the first and last break, which are the ends of the domain: 0, 0.5, 1 gives
        // one line at 0.5. Writing k + 1 on the left avoids unsigned wrap-around for an empty
        // list.
        for (size_t k = 1; k + 1 < Breaks.size(); k++)
            Lines.push_back({ConstU, Breaks[k]});
    }
    return ClippedIsolines(P, Lines, St);
}

IPPolygonStruct *DomainToBndry(const TrimDomain &D, const IPFFCStateStruct &St, const char *Caller)
{
    Prepared P;
    if (!P.Init(D, St.CrvApproxTolSamples, Caller))
        return NULL;
    IPPolygonStruct *Plls = NULL;
    for (const UVLoop &L : P.Loops) {
        IPVertexStruct *Head = NULL;
        // One step more than there are points, so the first point is repeated and the polyline
        // closes. Four points give indices 4 down to 0, with 4 wrapping to 0; going backwards
        // leaves the vertices in loop order.
        for (size_t i = L.size() + 1; i-- > 0;) {
            const UVPt &p = L[i % L.size()];
            CagdRType E3[3];
            // Sampled loop points can stray past the domain by rounding, so they are clamped
            // before evaluation.
            vrn_cagd::SrfEvalE3Valid(P.Srf, std::min(P.UDir.TMax, std::max(P.UDir.TMin, p.u)),
                                     std::min(P.VDir.TMax, std::max(P.VDir.TMin, p.v)), E3);
            Head = IPAllocVertex2(Head);
            for (int c = 0; c < 3; c++)
                Head->Coord[c] = E3[c];
        }
        Plls = IPAllocPolygon(0, Head, Plls);
    }
    return IPReversePlList(Plls);
}

} // namespace vorn_trim
