/* Shared machinery of the curve and surface tessellators. */
#ifndef VORN_TESS_INTERNAL_H
#define VORN_TESS_INTERNAL_H

#include <functional>
#include <vector>
#include "vorn/ip_types.h"

namespace vorn_tess {

/* One parametric direction of a curve or surface, in B-spline form (a      */
/* Bezier direction gets the knots 0..0 1..1). Control index i of the basis */
/* is Index(i): periodic directions wrap around Len.                        */
struct TessDir {
    int Order = 0, Len = 0, KVLen = 0;
    bool Periodic = false;
    std::vector<CagdRType> KV;
    CagdRType TMin = 0.0, TMax = 1.0;
    int Index(int i) const { return Periodic ? i % Len : i; }
    /* Distinct knot values inside [TMin, TMax], ends included (>= 2). */
    std::vector<CagdRType> Breaks() const;
};

/* False (after a report) for records the tessellators cannot read. */
bool DirFromCrv(const CagdCrvStruct *Crv, TessDir &Dir);
bool DirsFromSrf(const CagdSrfStruct *Srf, TessDir &UDir, TessDir &VDir);

/* Basis values and first derivatives at a list of parameters, stored      */
/* contiguously: for sample s, First[s] and N/dN[s * Order + j].            */
struct DirBasis {
    int Order = 0;
    std::vector<int> First;
    std::vector<CagdRType> N, dN;
};
void EvalDirBasis(const TessDir &Dir, const std::vector<CagdRType> &Params, DirBasis &B);

/* Fineness value to an absolute tolerance (see ip_convert.h). */
CagdRType FinenessTolerance(CagdRType F, CagdRType Diag);

/* Uniform segment counts per span: about F segments over the breaks, one   */
/* or more per span (exactly one when Straight).                            */
std::vector<int> UniformCounts(const std::vector<CagdRType> &Breaks, CagdRType F, bool Straight);

/* Parameters from per-span segment counts (Counts[s] for span s). */
std::vector<CagdRType> ParamsFromCounts(const std::vector<CagdRType> &Breaks, const std::vector<int> &Counts);

/* Bounds on segments per span and per direction: a huge fineness still     */
/* gives a grid of at most MaxSegsPerDir^2 cells.                           */
constexpr int MaxSegsPerSpan = 128;
constexpr int MaxSegsPerDir = 512;

/* Halves the largest counts until their sum fits MaxSegsPerDir (one per    */
/* span stays; more spans than that are kept as they are).                  */
void ClampCounts(std::vector<int> &Counts);

/* Diagonal of the Euclidean control-point box (point type aware). */
CagdRType CtlPtsDiag(CagdRType *const *Points, int n, CagdPointType PType);

bool TriOnlyWanted();
bool ClipAtPolesWanted();

/* Adaptive segment counts per span of Breaks (along u when AlongU): each  */
/* span is split finer until the iso rows at the other direction's test    */
/* values keep within Tol of their chords (bounds as ClampCounts).          */
std::vector<int> AdaptiveCounts(const CagdSrfStruct *Srf, bool AlongU, const std::vector<CagdRType> &Breaks,
                                const std::vector<CagdRType> &OtherBreaks, bool Straight, CagdRType Tol);

/* A parametric line: writes the Euclidean point at t. */
typedef std::function<void(CagdRType t, CagdRType *E3)> LineEvalFunc;

/* A polyline of Eval over the spans between Breaks by the fineness rules   */
/* (Straight: the breaks only); Diag scales the adaptive tolerance. With   */
/* ParamUV each vertex holds its parameter t as the "uvvals" (t, 0).        */
IPPolygonStruct *LineToPolyline(const LineEvalFunc &Eval, const std::vector<CagdRType> &Breaks, bool Straight,
                                CagdRType TolSamples, int Method, CagdRType Diag, bool ParamUV = false);

/* What the isolines of one surface share, found once: its directions,    */
/* their breaks and the diagonal of its control net. Init is false after a */
/* report for a record the tessellators cannot read.                       */
struct SrfIsoSource {
    const CagdSrfStruct *Srf = NULL;
    TessDir UDir, VDir;
    std::vector<CagdRType> UBreaks, VBreaks;
    CagdRType Diag = 0.0;
    bool Init(const CagdSrfStruct *S);
};

/* The isoline u = t (Dir CAGD_CONST_U_DIR, running along v) or v = t.      */
IPPolygonStruct *SrfIsoPolyline(const SrfIsoSource &S, CagdSrfDirType Dir, CagdRType t, CagdRType TolSamples,
                                int Method);

} // namespace vorn_tess

#endif
