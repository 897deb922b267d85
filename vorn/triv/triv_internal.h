/* Record access shared by the trivariate operations. */
#ifndef VORN_TRIV_INTERNAL_H
#define VORN_TRIV_INTERNAL_H

#include <memory>
#include <vector>

#include "cagd/cagd_internal.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/freeform_types.h"
#include "vorn/mvar_lib.h"

namespace vrn_triv {

/* One parametric direction of a trivariate (0 u, 1 v, 2 w). */
struct TVDir {
    vrn_cagd::BasisKind Kind;
    const CagdRType *KV;
    int Length, Order, Stride;
    CagdBType Periodic;
};
TVDir DirOf(const TrivTVStruct *TV, int d);

/* Record sanity (kind, point type, sizes, arrays); reports through        */
/* TrivFatalError when it fails.                                            */
bool TVOk(const TrivTVStruct *TV);

/* Direction index of CAGD_CONST_U/V/W_DIR; -1 (reported) for others. */
int DirIndex(CagdSrfDirType Dir);

/* The non-zero basis of direction D at t (clamped), Order values, with   */
/* the mesh offsets of their control layers (periodic ones wrapped).       */
void DirWeights(const TVDir &D, CagdRType t, CagdRType *Basis, int *Offsets);

/* Owners of kernel chains. */
struct SrfChainFree {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFreeList(Srf); }
};
using SrfOwn = std::unique_ptr<CagdSrfStruct, SrfChainFree>;
struct TVChainFree {
    void operator()(TrivTVStruct *TV) const { TrivTVFreeList(TV); }
};
struct MVChainFree {
    void operator()(MvarMVStruct *MV) const { MvarMVFreeList(MV); }
};
using TVOwn = std::unique_ptr<TrivTVStruct, TVChainFree>;
using MVChain = std::unique_ptr<MvarMVStruct, MVChainFree>;

/* The trivariates of a chain of 3-variates, in order; NULL when any fails. */
TrivTVStruct *TVsOfMVs(const MvarMVStruct *MVs);

/* Op applied to TV as a 3-variate (direction indices 0, 1, 2 for u, v, w): */
/* the structural operations are the multivariates' tensor-product code.   */
template <typename Op> TrivTVStruct *ViaMV(const TrivTVStruct *TV, Op F)
{
    if (!TVOk(TV))
        return nullptr;
    const MVChain M(MvarCnvrtTVToMV(TV));
    const MVChain R(M != nullptr ? F(M.get()) : nullptr);
    return R != nullptr ? TVsOfMVs(R.get()) : nullptr;
}

/* Copies of the surfaces as non-periodic B-splines of three    */
/* coordinates (E3 or P3) made mutually compatible (one point type, orders */
/* and knot vectors). Empty, reported, when one is not a Bezier or         */
/* B-spline surface (periodic ones are refused too) or they cannot be made */
/* compatible.                                                              */
std::vector<SrfOwn> CompatibleSrfs(const std::vector<const CagdSrfStruct *> &Srfs);
/* The surfaces of a chain, in order. */
std::vector<const CagdSrfStruct *> SrfsOfChain(const CagdSrfStruct *Chain);

/* The B-spline trivariate whose W control layer k is Layers[k] (all       */
/* compatible B-splines), of order WOrder with the knots WKV (length       */
/* Layers.size() + WOrder, or + 2 WOrder - 1 when WPeriodic).              */
TrivTVStruct *TVOfLayers(const std::vector<SrfOwn> &Layers, int WOrder, const CagdRType *WKV, bool WPeriodic);

} // namespace vrn_triv

#endif
