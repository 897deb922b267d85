/* Parametric lines to polylines: uniform per span, or halving until flat  */
/* enough. Curves and surface isolines share the sampler.                   */
#include <cmath>

#include "cagd/cagd_internal.h"
#include "vorn/attribut.h"
#include "tess/tess_internal.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"

namespace vorn_tess {

namespace {

/* Adaptive halving stops at this many segments of a line, or where a     */
/* segment is too short to halve; the deviation then left is reported.    */
constexpr size_t MaxAdaptiveSegs = 1 << 17;

struct LineSampler {
    const LineEvalFunc &Eval;
    std::vector<VrnRType> P, T; /* x, y, z and the parameter per sample. */
    CagdRType MinStep = 0.0, Reached = 0.0;

    void Add(CagdRType t)
    {
        CagdRType E3[3];
        Eval(t, E3);
        P.insert(P.end(), E3, E3 + 3);
        T.push_back(t);
    }
};

CagdRType DistToChord(const CagdRType *A, const CagdRType *B, const CagdRType *M)
{
    CagdRType d[3], m[3], dd = 0.0, md = 0.0;
    for (int c = 0; c < 3; c++) {
        d[c] = B[c] - A[c];
        m[c] = M[c] - A[c];
        dd += d[c] * d[c];
        md += m[c] * d[c];
    }
    CagdRType s = dd > 0.0 ? std::max(0.0, std::min(1.0, md / dd)) : 0.0, e = 0.0;
    for (int c = 0; c < 3; c++)
        e += (m[c] - s * d[c]) * (m[c] - s * d[c]);
    return std::sqrt(e);
}

/* Appends the points of (t0, t1] given those at t0 and t1, halving while   */
/* the quarter and middle points stray from the chord and the bounds allow. */
void Refine(LineSampler &S, CagdRType t0, const CagdRType *P0, CagdRType t1, const CagdRType *P1, CagdRType Tol)
{
    CagdRType Q[3][3];
    for (int k = 0; k < 3; k++)
        S.Eval(t0 + (t1 - t0) * (k + 1) / 4.0, Q[k]);
    CagdRType Err = std::max(DistToChord(P0, P1, Q[1]), std::max(DistToChord(P0, P1, Q[0]), DistToChord(P0, P1, Q[2])));
    if (Err > Tol && S.P.size() / 3 < MaxAdaptiveSegs && t1 - t0 > S.MinStep) {
        CagdRType tm = (t0 + t1) / 2.0;
        Refine(S, t0, P0, tm, Q[1], Tol);
        Refine(S, tm, Q[1], t1, P1, Tol);
    } else {
        if (Err > Tol)
            S.Reached = std::max(S.Reached, Err);
        S.P.insert(S.P.end(), P1, P1 + 3);
        S.T.push_back(t1);
    }
}

} // namespace

IPPolygonStruct *LineToPolyline(const LineEvalFunc &Eval, const std::vector<CagdRType> &Breaks, bool Straight,
                                CagdRType TolSamples, int Method, CagdRType Diag, bool ParamUV)
{
    LineSampler S{Eval, {}};
    if (Method == IP_CRV_APPROX_UNIFORM || Straight) {
        for (CagdRType t : ParamsFromCounts(Breaks, UniformCounts(Breaks, TolSamples, Straight)))
            S.Add(t);
    } else {
        const CagdRType Tol = FinenessTolerance(TolSamples, Diag);
        S.MinStep = 1e-12 * (Breaks.back() - Breaks.front());
        S.Add(Breaks[0]);
        for (size_t s = 0; s + 1 < Breaks.size(); s++) {
            CagdRType P0[3] = {S.P[S.P.size() - 3], S.P[S.P.size() - 2], S.P[S.P.size() - 1]}, P1[3];
            Eval(Breaks[s + 1], P1);
            Refine(S, Breaks[s], P0, Breaks[s + 1], P1, Tol);
        }
        if (S.Reached > 0.0)
            VornWarningMsgPrintf("Curve tessellation reached the tolerance %g of the %g asked: the segment "
                                 "bounds stopped the refinement.\n",
                                 S.Reached, Tol);
    }
    /* Built back to front so each vertex is prepended. */
    IPVertexStruct *V = NULL;
    for (size_t i = S.P.size() / 3; i-- > 0;) {
        V = IPAllocVertex2(V);
        for (int c = 0; c < 3; c++)
            V->Coord[c] = S.P[3 * i + c];
        if (ParamUV)
            AttrIDSetUVAttrib(&V->Attr, IP_ATTR_ID_UV, S.T[i], 0.0);
    }
    return IPAllocPolygon(0, V, NULL);
}

bool SrfIsoSource::Init(const CagdSrfStruct *S)
{
    if (!DirsFromSrf(S, UDir, VDir))
        return false;
    Srf = S;
    UBreaks = UDir.Breaks();
    VBreaks = VDir.Breaks();
    Diag = CtlPtsDiag(Srf->Points, Srf->ULength * Srf->VLength, Srf->PType);
    return true;
}

IPPolygonStruct *SrfIsoPolyline(const SrfIsoSource &S, CagdSrfDirType Dir, CagdRType t, CagdRType TolSamples,
                                int Method)
{
    const bool ConstU = Dir == CAGD_CONST_U_DIR;
    const CagdSrfStruct *Srf = S.Srf;
    LineEvalFunc Eval = [Srf, ConstU, t](CagdRType s, CagdRType *E3) {
        if (ConstU)
            vrn_cagd::SrfEvalE3Valid(Srf, t, s, E3);
        else
            vrn_cagd::SrfEvalE3Valid(Srf, s, t, E3);
    };
    const TessDir &Along = ConstU ? S.VDir : S.UDir;
    return LineToPolyline(Eval, ConstU ? S.VBreaks : S.UBreaks, Along.Order == 2, TolSamples, Method, S.Diag);
}

} // namespace vorn_tess

IPPolygonStruct *IPCurve2Polylines(const CagdCrvStruct *Crv, VrnRType TolSamples, int Method)
{
    vorn_tess::TessDir Dir;
    if (!vorn_tess::DirFromCrv(Crv, Dir))
        return NULL;
    vorn_tess::LineEvalFunc Eval = [Crv](CagdRType t, CagdRType *E3) { vrn_cagd::CrvEvalE3Valid(Crv, t, E3); };
    /* The curve's flag 511 asks for the parameters on the vertices. */
    const bool ParamUV = AttrIDGetIntAttrib(Crv->Attr, VRN_CRV_PARAM_ON_POLYLINE_ATTR) == 1;
    return vorn_tess::LineToPolyline(Eval, Dir.Breaks(), Dir.Order == 2, TolSamples, Method,
                                     vorn_tess::CtlPtsDiag(Crv->Points, Crv->Length, Crv->PType), ParamUV);
}
