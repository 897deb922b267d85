/*
 * Brings the parameter directions of curves and surfaces into one checked knot-vector form, and
 * derives the sampling parameters and basis tables from it. DirFromCrv and DirsFromSrf check the
 * geometry and hand each direction to FillDir, which builds a knot vector for Bezier input so that
 * later steps need no separate case. Breaks then cuts the domain into spans, a count of segments
 * is chosen for each span, and ParamsFromCounts merges the two into parameters for EvalDirBasis.
 * Breaks and counts belong together: n breaks need n - 1 counts.
 */
#include <algorithm>
#include <cmath>

#include "cagd/cagd_internal.h"
#include "tess/tess_internal.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/lib_errors.h"

namespace vorn_tess {

std::vector<CagdRType> TessDir::Breaks() const
{
    std::vector<CagdRType> B;
    B.push_back(TMin);
    for (int i = 0; i < KVLen; i++) {
        CagdRType t = KV[i];
        // The strict comparison drops repeated knots and those outside the domain: for order 3,
        // knots 0 0 0 0.5 0.5 1 1 1 give 0, 0.5, 1.
        if (t > B.back() && t < TMax)
            B.push_back(t);
    }
    B.push_back(TMax);
    return B;
}

static bool FillDir(bool IsBsp, int Len, int Order, bool Periodic, const CagdRType *KV, TessDir &Dir)
{
    if (Len < 1 || (IsBsp && (Order < 1 || Order > Len + (Periodic ? Order - 1 : 0))) || Order > CAGD_MAX_BSP_ORDER) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return false;
    }
    Dir.Len = Len;
    Dir.Order = IsBsp ? Order : Len;
    Dir.Periodic = IsBsp && Periodic;
    if (IsBsp) {
        if (KV == NULL) {
            CagdFatalError(CAGD_ERR_NUM_KNOT_MISMATCH);
            return false;
        }
        // A periodic direction has Order - 1 extra knots for its wrapped control points: Len 5 and
        // Order 4 give 12 knots instead of 9, and a domain from KV[3] to KV[8].
        Dir.KVLen = Len + Order + (Dir.Periodic ? Order - 1 : 0);
        Dir.KV.assign(KV, KV + Dir.KVLen);
        // Equal neighbours are allowed; the negated comparison rejects NaN knots as well as
        // falling ones.
        for (int i = 1; i < Dir.KVLen; i++)
            if (!(Dir.KV[i] >= Dir.KV[i - 1])) {
                CagdFatalError(CAGD_ERR_KNOT_NOT_ORDERED);
                return false;
            }
        Dir.TMin = Dir.KV[Dir.Order - 1];
        Dir.TMax = Dir.KV[Dir.KVLen - Dir.Order];
        if (!(Dir.TMax > Dir.TMin)) {
            CagdFatalError(CAGD_ERR_WRONG_DOMAIN);
            return false;
        }
    } else {
        // A Bezier direction is a single span over [0, 1]: Order zeros, then Order ones.
        Dir.KVLen = 2 * Dir.Order;
        Dir.KV.assign(Dir.KVLen, 0.0);
        std::fill(Dir.KV.begin() + Dir.Order, Dir.KV.end(), 1.0);
        Dir.TMin = 0.0;
        Dir.TMax = 1.0;
    }
    return true;
}

bool DirFromCrv(const CagdCrvStruct *Crv, TessDir &Dir)
{
    if (!vrn_cagd::CrvOk(Crv))
        return false;
    if (Crv == NULL || !CAGD_IS_VALID_PT_TYPE(Crv->PType) ||
        (Crv->GType != CAGD_CBEZIER_TYPE && Crv->GType != CAGD_CBSPLINE_TYPE)) {
        CagdFatalError(CAGD_ERR_UNDEF_CRV);
        return false;
    }
    return FillDir(Crv->GType == CAGD_CBSPLINE_TYPE, Crv->Length, Crv->Order, Crv->Periodic, Crv->KnotVector, Dir);
}

bool DirsFromSrf(const CagdSrfStruct *Srf, TessDir &UDir, TessDir &VDir)
{
    if (!vrn_cagd::SrfOk(Srf))
        return false;
    if (Srf == NULL || !CAGD_IS_VALID_PT_TYPE(Srf->PType) ||
        (Srf->GType != CAGD_SBEZIER_TYPE && Srf->GType != CAGD_SBSPLINE_TYPE)) {
        CagdFatalError(CAGD_ERR_UNDEF_SRF);
        return false;
    }
    bool Bsp = Srf->GType == CAGD_SBSPLINE_TYPE;
    // V is filled only if U succeeded, so after a failure neither direction should be used.
    return FillDir(Bsp, Srf->ULength, Srf->UOrder, Srf->UPeriodic, Srf->UKnotVector, UDir) &&
           FillDir(Bsp, Srf->VLength, Srf->VOrder, Srf->VPeriodic, Srf->VKnotVector, VDir);
}

void EvalDirBasis(const TessDir &Dir, const std::vector<CagdRType> &Params, DirBasis &B)
{
    const int k = Dir.Order, n = (int)Params.size();
    B.Order = k;
    B.First.resize(n);
    B.N.resize((size_t)n * k);
    B.dN.resize((size_t)n * k);
    CagdRType Derivs[2 * CAGD_MAX_BSP_ORDER];
    for (int s = 0; s < n; s++) {
        // Derivs receives the k basis values followed by their k first derivatives; both are
        // stored as rows of k, so sample s starts at s * k.
        BspBasisFuncEvalDerivs(Dir.KV.data(), Dir.KVLen, k, Params[s], 1, Derivs, &B.First[s]);
        for (int j = 0; j < k; j++) {
            B.N[(size_t)s * k + j] = Derivs[j];
            B.dN[(size_t)s * k + j] = Derivs[k + j];
        }
    }
}

CagdRType FinenessTolerance(CagdRType F, CagdRType Diag)
{
    // Zero, negative and NaN fineness all become 1.
    if (!(F > 0.0))
        F = 1.0;
    // Below 1 the fineness is itself the tolerance; from 1 up the tolerance falls with its square,
    // so Diag 10 and F 20 give 0.025.
    return F < 1.0 ? F : std::max(Diag, VORN_UEPS) / (F * F);
}

std::vector<CagdRType> ParamsFromCounts(const std::vector<CagdRType> &Breaks, const std::vector<int> &Counts)
{
    std::vector<CagdRType> P;
    for (size_t s = 0; s + 1 < Breaks.size(); s++) {
        const int n = Counts[s];
        // Each span adds its start but not its end, so a shared break appears once: breaks 0, 1, 3
        // with counts 2, 1 give 0, 0.5, 1, 3.
        for (int i = 0; i < n; i++)
            P.push_back(Breaks[s] + (Breaks[s + 1] - Breaks[s]) * i / n);
    }
    P.push_back(Breaks.back());
    return P;
}

void ClampCounts(std::vector<int> &Counts)
{
    long Sum = 0;
    for (int n : Counts)
        Sum += n;
    while (Sum > MaxSegsPerDir) {
        // Halving the largest count, rounded up, takes segments from the densest span first and
        // never empties one. When every count is 1 the loop stops, even if the sum is still above
        // the bound.
        auto Max = std::max_element(Counts.begin(), Counts.end());
        if (*Max <= 1)
            break;
        int Half = (*Max + 1) / 2;
        Sum -= *Max - Half;
        *Max = Half;
    }
}

std::vector<int> UniformCounts(const std::vector<CagdRType> &Breaks, CagdRType F, bool Straight)
{
    const int Spans = (int)Breaks.size() - 1;
    int PerSpan = 1;
    if (!Straight && F > 0.0)
        PerSpan = (int)std::min<CagdRType>(std::ceil(F / Spans), MaxSegsPerSpan);
    // With more spans than MaxSegsPerDir the division yields 0, and the outer max restores one
    // segment per span.
    PerSpan = std::max(1, std::min(PerSpan, MaxSegsPerDir / std::max(Spans, 1)));
    return std::vector<int>(Spans, PerSpan);
}

CagdRType CtlPtsDiag(CagdRType *const *Points, int n, CagdPointType PType)
{
    CagdRType Min[3] = {1e300, 1e300, 1e300}, Max[3] = {-1e300, -1e300, -1e300}, E3[3];
    for (int i = 0; i < n; i++) {
        CagdCoerceToE3(E3, Points, i, PType);
        for (int c = 0; c < 3; c++) {
            Min[c] = std::min(Min[c], E3[c]);
            Max[c] = std::max(Max[c], E3[c]);
        }
    }
    // Without points Min and Max keep their start values, whose squared difference would overflow.
    if (n <= 0)
        return 0.0;
    return std::sqrt((Max[0] - Min[0]) * (Max[0] - Min[0]) + (Max[1] - Min[1]) * (Max[1] - Min[1]) +
                     (Max[2] - Min[2]) * (Max[2] - Min[2]));
}

} // namespace vorn_tess
