/* Adaptive isocurves: the strip between two neighbouring isocurves is cut
 * at its middle wherever a sampled surface point lies too far from both;
 * without FullIso the new isocurve covers only the stretches that needed
 * it. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_adap_iso.h"

// Chooses isocurves of a surface so that sampled points lie within a tolerance of a neighbouring
// one, and returns either the curves or the parameter rectangles between them. Extraction starts
// with the two domain edges, and Split halves strips recursively while filling Isos and Rects. The
// two public extractors each run it once and convert one of these lists. The context can force a
// minimum depth and vary the tolerance around a point; a null context means the defaults.
struct SymbAdapIsoExtractCtxStruct {
    int MinLevel = 0;
    bool HasWeight = false;
    CagdPType WeightPt = {0, 0, 0};
    CagdRType Scale = 1.0, Width = 1.0;
};

namespace {

// Twelve forced levels give 2^12 = 4096 strips and 4097 isocurves, so the minimum level alone
// cannot reach MAX_CURVES.
const int MAX_LEVEL = 30, MAX_CURVES = 65536, MAX_MIN_LEVEL = 12;
/* Samples across a strip (an odd count: the middle is one), and along */
/* the whole domain of the isocurves.                                   */
const int ACROSS_SAMPLES = 9, MIN_ALONG_SAMPLES = 64;
/* The share of the tolerance the sampled test may use. */
const double RESERVE = 0.9;

struct Rect {
    CagdRType S0, S1, R0, R1; /* Across (the isocurves' constant) and along. */
};
// An isocurve at constant S that covers only R0 to R1 along its length.
struct Iso {
    CagdRType S, R0, R1;
};

// Keeps a reference to the context and bare pointers to the surfaces, so all of them must outlive
// it. Run appends to its results without clearing them, so each object serves one run.
class Extraction {
public:
    Extraction(const SymbAdapIsoExtractCtxStruct &Ctx, const CagdSrfStruct *Srf, const CagdSrfStruct *EpsSrf,
               SymbAdapIsoDistSqrFuncType DistSqr, CagdSrfDirType Dir, CagdRType Eps, bool FullIso)
        : Ctx(Ctx), Srf(Srf), EpsSrf(EpsSrf), DistSqr(DistSqr), Dir(Dir), Eps(Eps), FullIso(FullIso)
    {
        CagdRType U0, U1, V0, V1;
        CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
        const bool U = Dir == CAGD_CONST_U_DIR;
        // S is the parameter across the isocurves and R the one along them: u and v for constant-u
        // curves, swapped otherwise. The subdivision works in S and R only; u and v return at the
        // evaluations.
        S0 = U ? U0 : V0;
        S1 = U ? U1 : V1;
        R0 = U ? V0 : U0;
        R1 = U ? V1 : U1;
        const int Len = U ? Srf->VLength : Srf->ULength, Order = U ? Srf->VOrder : Srf->UOrder;
        // A length of 20 and an order of 4 give 4 * 24 = 96 samples; small surfaces get 64.
        AlongSamples = std::max(MIN_ALONG_SAMPLES, 4 * (Len + Order));
    }

    void Run()
    {
        // With both edges present, each strip given to Split has an isocurve on either side, which
        // Test relies on.
        Isos.push_back({S0, R0, R1});
        Isos.push_back({S1, R0, R1});
        Split({S0, S1, R0, R1}, 0);
        if (Truncated)
            VornWarningMsgPrintf("SymbAdapIsoExtract: stopped at %d isocurves; the tolerance is not met everywhere.",
                                 MAX_CURVES);
    }

    std::vector<Rect> Rects;
    std::vector<Iso> Isos;

private:
    const SymbAdapIsoExtractCtxStruct &Ctx;
    const CagdSrfStruct *Srf, *EpsSrf;
    SymbAdapIsoDistSqrFuncType DistSqr;
    CagdSrfDirType Dir;
    CagdRType Eps, S0, S1, R0, R1;
    bool FullIso, Truncated = false;
    int AlongSamples;

    /* The surface point at (across, along) and its tangent along the    */
    /* isocurve (unit, or zero where the isocurve stands still).         */
    void Point(CagdRType s, CagdRType r, CagdRType P[3], CagdRType T[3]) const
    {
        CagdRType D[3][3];
        const bool U = Dir == CAGD_CONST_U_DIR;
        CagdSrfEvalDerivsE3(Srf, U ? s : r, U ? r : s, 1, D);
        // A constant-u isocurve runs along v, so its tangent is the v derivative.
        const CagdRType *Along = U ? D[2] : D[1];
        const double l = std::sqrt(Along[0] * Along[0] + Along[1] * Along[1] + Along[2] * Along[2]);
        for (int c = 0; c < 3; c++) {
            P[c] = D[0][c];
            T[c] = l > 0.0 ? Along[c] / l : 0.0;
        }
    }

    double LocalEps(CagdRType s, CagdRType r, const CagdRType P[3]) const
    {
        double e = Eps;
        if (EpsSrf != nullptr) {
            const bool U = Dir == CAGD_CONST_U_DIR;
            CagdRType R[CAGD_MAX_PT_SIZE];
            CagdSrfEvalToData(EpsSrf, U ? s : r, U ? r : s, R);
            // The first coordinate of EpsSrf, divided by the weight if rational, multiplies Eps: a
            // value of 0.5 turns 0.01 into 0.005.
            e *= std::fabs(CAGD_IS_RATIONAL_PT(EpsSrf->PType) && R[0] != 0.0 ? R[1] / R[0] : R[1]);
        }
        if (Ctx.HasWeight) {
            double d2 = 0.0;
            for (int c = 0; c < 3; c++)
                d2 += (P[c] - Ctx.WeightPt[c]) * (P[c] - Ctx.WeightPt[c]);
            // At the weight point the tolerance is divided by Scale, and far away it is unchanged.
            // With Scale 4 the divisor is 4 at the point and about 2.1 at distance Width. As Scale
            // is positive, the divisor stays positive even below 1.
            e /= 1.0 + (Ctx.Scale - 1.0) * std::exp(-d2 / (Ctx.Width * Ctx.Width));
        }
        return e;
    }

    // The result is a squared distance, and a caller's DistSqr must return one too.
    double Measure(const CagdRType P[3], const CagdRType Q[3], const CagdRType T[3]) const
    {
        if (DistSqr != nullptr)
            return DistSqr(P, Q, T);
        return (P[0] - Q[0]) * (P[0] - Q[0]) + (P[1] - Q[1]) * (P[1] - Q[1]) + (P[2] - Q[2]) * (P[2] - Q[2]);
    }

    /* Which along-samples of the strip see a point too far from both of   */
    /* its isocurves.                                                      */
    std::vector<char> Test(const Rect &R, std::vector<CagdRType> &Along) const
    {
        // Shorter stretches get proportionally fewer samples: of 96 over the domain, a quarter
        // gets 24, but never fewer than 8.
        const int n = std::max(8, static_cast<int>(std::ceil(AlongSamples * (R.R1 - R.R0) / (R1 - R0))));
        Along.resize(n + 1);
        std::vector<char> Bad(n + 1, 0);
        for (int j = 0; j <= n; j++) {
            const CagdRType r = R.R0 + (R.R1 - R.R0) * j / n;
            Along[j] = r;
            CagdRType A[3], TA[3], B[3], TB[3];
            Point(R.S0, r, A, TA);
            Point(R.S1, r, B, TB);
            // The samples sit at tenths of the strip's width, and the fifth is where a new
            // isocurve would go. One bad point settles the column, so the loop stops there.
            for (int m = 1; m <= ACROSS_SAMPLES && !Bad[j]; m++) {
                const CagdRType s = R.S0 + (R.S1 - R.S0) * m / (ACROSS_SAMPLES + 1);
                CagdRType P[3], T[3];
                Point(s, r, P, T);
                // Measure gives squared distances, hence the squared tolerance below.
                const double Tol = RESERVE * LocalEps(s, r, P);
                Bad[j] = std::min(Measure(P, A, TA), Measure(P, B, TB)) > Tol * Tol;
            }
        }
        return Bad;
    }

    // Either records R as finished or cuts it at Mid and recurses into both halves of each
    // stretch.
    void Split(const Rect &R, int Level)
    {
        std::vector<CagdRType> Along;
        // Forced levels skip the sampling and leave Along empty, which is fine because only the
        // unforced branch below reads it.
        std::vector<char> Bad = Level < Ctx.MinLevel ? std::vector<char>() : Test(R, Along);
        const bool Forced = Level < Ctx.MinLevel;
        const bool AnyBad = Forced || std::find(Bad.begin(), Bad.end(), 1) != Bad.end();
        // Truncated is shared by the whole recursion: once set, all remaining strips are recorded
        // uncut, so the rectangles still cover the domain.
        if (AnyBad && (Level >= MAX_LEVEL || static_cast<int>(Isos.size()) >= MAX_CURVES))
            Truncated = true;
        // The width test stops the halving before Mid can round onto an end of the strip.
        if (!AnyBad || Truncated || !(R.S1 - R.S0 > 1e-12 * (1.0 + std::fabs(R.S0)))) {
            Rects.push_back(R);
            return;
        }
        const CagdRType Mid = (R.S0 + R.S1) / 2;
        /* The stretches to cut: all of it, or the runs of bad samples      */
        /* widened by one sample each way.                                  */
        std::vector<std::pair<CagdRType, CagdRType>> Runs;
        if (Forced || FullIso)
            Runs.push_back({R.R0, R.R1});
        else
            for (size_t j = 0; j < Bad.size(); j++) {
                if (!Bad[j])
                    continue;
                size_t k = j;
                while (k + 1 < Bad.size() && Bad[k + 1])
                    k++;
                // With samples 0 to 8 and 4 to 6 bad, the stretch runs from sample 3 to 7. At the
                // ends it is held to the rectangle.
                const CagdRType a = Along[j > 0 ? j - 1 : 0], b = Along[std::min(k + 1, Bad.size() - 1)];
                // Two runs with a single good sample between them meet at that sample after
                // widening, and become one stretch.
                if (!Runs.empty() && a <= Runs.back().second)
                    Runs.back().second = b;
                else
                    Runs.push_back({a, b});
                j = k;
            }
        // From marks where the uncut part begins. The gaps before, between and after the runs
        // become finished rectangles, so Rects tiles the domain without overlaps.
        CagdRType From = R.R0;
        for (const auto &Run : Runs) {
            if (Run.first > From)
                Rects.push_back({R.S0, R.S1, From, Run.first});
            // Added before the recursion, so both halves are bounded by isocurves and the curve
            // count is current.
            Isos.push_back({Mid, Run.first, Run.second});
            Split({R.S0, Mid, Run.first, Run.second}, Level + 1);
            Split({Mid, R.S1, Run.first, Run.second}, Level + 1);
            From = Run.second;
        }
        if (From < R.R1)
            Rects.push_back({R.S0, R.S1, From, R.R1});
    }
};

bool CheckInput(const CagdSrfStruct *Srf, CagdSrfDirType Dir, CagdRType Eps)
{
    if (Srf == nullptr) {
        SymbFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    if (Dir != CAGD_CONST_U_DIR && Dir != CAGD_CONST_V_DIR) {
        SymbFatalError(LIB_ERR_DIR_NOT_VALID);
        return false;
    }
    // The negated comparison also rejects NaN.
    if (!(Eps > 0.0) || !std::isfinite(Eps)) {
        SymbFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return false;
    }
    return true;
}

} // namespace

// The context comes from new, so it must be released with SymbAdapIsoExtractFree.
SymbAdapIsoExtractCtxStruct *SymbAdapIsoExtractInit(void)
{
    return new SymbAdapIsoExtractCtxStruct();
}

void SymbAdapIsoExtractFree(SymbAdapIsoExtractCtxStruct *Ctx)
{
    delete Ctx;
}

void SymbAdapIsoSetExtractMinLevel(SymbAdapIsoExtractCtxStruct *Ctx, int MinLevel)
{
    // Out-of-range levels are clamped silently: 20 becomes 12.
    if (Ctx != nullptr)
        Ctx->MinLevel = std::min(std::max(MinLevel, 0), MAX_MIN_LEVEL);
}

// Scale above 1 tightens the tolerance near Pt and below 1 loosens it. A rejected call leaves the
// context unchanged.
void SymbAdapIsoSetWeightPt(SymbAdapIsoExtractCtxStruct *Ctx, const CagdPType Pt, CagdRType Scale, CagdRType Width)
{
    if (Ctx == nullptr || Pt == nullptr || !(Scale > 0.0) || !(Width > 0.0) || !std::isfinite(Scale) ||
        !std::isfinite(Width)) {
        SymbFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return;
    }
    Ctx->HasWeight = true;
    std::copy(Pt, Pt + 3, Ctx->WeightPt);
    Ctx->Scale = Scale;
    Ctx->Width = Width;
}

// Squared distance from P to the tangent line at IsoPt, by Pythagoras: an offset of (3, 4, 0) and
// tangent (1, 0, 0) give 25 - 9 = 16. IsoTan must be a unit vector or zero; zero gives the plain
// squared distance. The clamp removes negative rounding residue.
CagdRType SymbAdapIsoSkewDistSqr(const CagdPType P, const CagdPType IsoPt, const CagdVType IsoTan)
{
    const double d[3] = {P[0] - IsoPt[0], P[1] - IsoPt[1], P[2] - IsoPt[2]};
    const double Along = d[0] * IsoTan[0] + d[1] * IsoTan[1] + d[2] * IsoTan[2];
    return std::max(0.0, d[0] * d[0] + d[1] * d[1] + d[2] * d[2] - Along * Along);
}

CagdCrvStruct *SymbAdapIsoExtract(SymbAdapIsoExtractCtxStruct *Ctx, const CagdSrfStruct *Srf,
                                  const CagdSrfStruct *EpsSrf, SymbAdapIsoDistSqrFuncType DistSqr, CagdSrfDirType Dir,
                                  CagdRType Eps, CagdBType FullIso, CagdBType SinglePath)
{
    if (!CheckInput(Srf, Dir, Eps))
        return nullptr;
    // Declared at this scope because X keeps a reference to it.
    const SymbAdapIsoExtractCtxStruct Defaults;
    Extraction X(Ctx != nullptr ? *Ctx : Defaults, Srf, EpsSrf, DistSqr, Dir, Eps, FullIso != 0);
    X.Run();
    // Isos come in recursion order. Sorting by S, then by start, puts neighbours next to each
    // other, which the alternate reversal below needs.
    std::sort(X.Isos.begin(), X.Isos.end(),
              [](const Iso &a, const Iso &b) { return a.S < b.S || (a.S == b.S && a.R0 < b.R0); });
    CagdCrvStruct *Head = nullptr, **Tail = &Head;
    CagdRType RMin, RMax, Dummy0, Dummy1;
    if (Dir == CAGD_CONST_U_DIR)
        CagdSrfDomain(Srf, &Dummy0, &Dummy1, &RMin, &RMax);
    else
        CagdSrfDomain(Srf, &RMin, &RMax, &Dummy0, &Dummy1);
    int Count = 0;
    for (const Iso &I : X.Isos) {
        CagdCrvStruct *Crv = CagdCrvFromSrf(Srf, I.S, Dir);
        // Only isocurves that cover less than the whole domain are trimmed.
        if (Crv != nullptr && (I.R0 > RMin || I.R1 < RMax)) {
            CagdCrvStruct *Piece = CagdCrvRegionFromCrv(Crv, I.R0, I.R1);
            CagdCrvFree(Crv);
            Crv = Piece;
        }
        if (Crv == nullptr) {
            CagdCrvFreeList(Head);
            return nullptr;
        }
        // The second, fourth and later even-placed curves are reversed, so the path goes back and
        // forth. Count advances only when SinglePath is set.
        if (SinglePath && Count++ % 2 == 1) {
            CagdCrvStruct *Rev = CagdCrvReverse(Crv);
            CagdCrvFree(Crv);
            Crv = Rev;
        }
        *Tail = Crv;
        Tail = &Crv->Pnext;
    }
    return Head;
}

IPObjectStruct *SymbAdapIsoExtractRectRgns(SymbAdapIsoExtractCtxStruct *Ctx, const CagdSrfStruct *Srf,
                                           CagdSrfDirType Dir, CagdRType Eps, CagdBType AsSurfaces, CagdBType FullIso)
{
    if (!CheckInput(Srf, Dir, Eps))
        return nullptr;
    const SymbAdapIsoExtractCtxStruct Defaults;
    // No tolerance surface and no distance function: Eps is varied only by the context, and plain
    // distance is used.
    Extraction X(Ctx != nullptr ? *Ctx : Defaults, Srf, nullptr, nullptr, Dir, Eps, FullIso != 0);
    X.Run();
    const bool U = Dir == CAGD_CONST_U_DIR;
    if (AsSurfaces) {
        IPObjectStruct *List = IPGenLISTObject(nullptr);
        for (const Rect &R : X.Rects) {
            CagdSrfStruct *Rgn = U ? CagdSrfRegionFromSrf2(Srf, R.S0, R.S1, R.R0, R.R1)
                                   : CagdSrfRegionFromSrf2(Srf, R.R0, R.R1, R.S0, R.S1);
            if (Rgn == nullptr) {
                IPFreeObject(List);
                return nullptr;
            }
            IPListObjectAppend(List, IPGenSRFObject(Rgn));
        }
        return List;
    }
    IPPolygonStruct *Pls = nullptr;
    for (const Rect &R : X.Rects) {
        const CagdRType Us[5] = {R.S0, R.S1, R.S1, R.S0, R.S0}, Vs[5] = {R.R0, R.R0, R.R1, R.R1, R.R0};
        IPVertexStruct *V = nullptr;
        // Vertices are added at the front, so counting down leaves them in order. The fifth
        // repeats the first to close the outline.
        for (int k = 4; k >= 0; k--) {
            V = IPAllocVertex2(V);
            V->Coord[0] = U ? Us[k] : Vs[k];
            V->Coord[1] = U ? Vs[k] : Us[k];
            V->Coord[2] = 0.0;
        }
        Pls = IPAllocPolygon(0, V, Pls);
    }
    return IPGenPOLYLINEObject(Pls);
}
