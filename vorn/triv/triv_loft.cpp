/* Trivariates through or near a sequence of surfaces, and ruled ones: the
 * surfaces, made compatible, are the W control layers (lofting, ruling) or
 * are interpolated across W point by point. */
#include <algorithm>

#include "prim/prim_rows.h"
#include "triv/triv_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_lib.h"

using namespace vrn_triv;

namespace {

/* At least two surfaces and an order of 2 or more. */
bool LoftInputOk(const CagdSrfStruct *Srfs, int OtherOrder)
{
    const size_t n = SrfsOfChain(Srfs).size();
    if (n < 2 || OtherOrder < 2) {
        TrivFatalError(n < 2 ? LIB_ERR_WRONG_LENGTH : LIB_ERR_WRONG_ORDER);
        return false;
    }
    return true;
}

/* Layer surfaces of the first one's shape with the given coefficients. */
std::vector<SrfOwn> LayersOf(const CagdSrfStruct *Shape, const std::vector<CagdRType> &Coeffs, int Count)
{
    // Dc counts the stored coordinates, including the weight when the shape is rational. Coeffs
    // runs over layers, then points, then coordinates: with Len 12 and Dc 3, layer 1, point 2,
    // coordinate 1 is entry (12 + 2) * 3 + 1 = 43.
    const int Len = Shape->ULength * Shape->VLength, First = vrn_cagd::FirstCoord(Shape->PType);
    const int Dc = vrn_cagd::LastCoord(Shape->PType) - First + 1;
    std::vector<SrfOwn> Layers;
    for (int r = 0; r < Count; r++) {
        SrfOwn L(CagdSrfCopy(Shape));
        if (L == nullptr)
            return {};
        for (int i = 0; i < Len; i++)
            for (int c = 0; c < Dc; c++)
                L->Points[c + First][i] = Coeffs[(static_cast<size_t>(r) * Len + i) * Dc + c];
        Layers.push_back(std::move(L));
    }
    return Layers;
}

} // namespace

// The surfaces themselves become the W control layers, so the volume is shaped by the inner ones
// but need not pass through them. OtherParamVals may be null; otherwise it receives the nodes of
// the W knot vector and needs room for them.
TrivTVStruct *TrivTVFromSrfs(const CagdSrfStruct *SrfList, int OtherOrder, CagdEndConditionType OtherEC,
                             CagdRType *OtherParamVals)
{
    if (!LoftInputOk(SrfList, OtherOrder))
        return nullptr;
    const std::vector<SrfOwn> Layers = CompatibleSrfs(SrfsOfChain(SrfList));
    if (Layers.empty())
        return nullptr;
    const int n = static_cast<int>(Layers.size());
    // LoftKV sets both of these, and the order it returns, not OtherOrder, must go with KV from
    // here on.
    int Order = 0;
    bool Periodic = false;
    const std::vector<CagdRType> KV = vorn_prim::LoftKV(n, OtherOrder, OtherEC, Order, Periodic);
    TrivTVStruct *TV = TVOfLayers(Layers, Order, KV.data(), Periodic);
    if (TV != nullptr && OtherParamVals != nullptr) {
        const std::vector<CagdRType> Nodes = vorn_prim::KVNodes(KV, n, Order);
        std::copy(Nodes.begin(), Nodes.end(), OtherParamVals);
    }
    return TV;
}

// The W layers are solved for, so that the volume passes through the given surfaces at the
// parameters in Params. Those are copied to OtherParamVals when it is not null. A periodic end
// condition is refused.
TrivTVStruct *TrivTVInterpolateSrfs(const CagdSrfStruct *SrfList, int OtherOrder, CagdEndConditionType OtherEC,
                                    CagdParametrizationType OtherParam, CagdRType *OtherParamVals)
{
    if (!LoftInputOk(SrfList, OtherOrder))
        return nullptr;
    if (OtherEC == CAGD_END_COND_PERIODIC) {
        TrivFatalError(LIB_ERR_NOT_IMPLEMENTED);
        return nullptr;
    }
    const std::vector<SrfOwn> Srfs = CompatibleSrfs(SrfsOfChain(SrfList));
    if (Srfs.empty())
        return nullptr;
    // An order above the number of surfaces cannot be supported by that many layers, so it is
    // lowered: two surfaces with order 4 give a linear W direction.
    const int n = static_cast<int>(Srfs.size()), Order = std::min(OtherOrder, n);
    // These are borrowed coordinate arrays, so Srfs has to stay alive until InterpLayers is done.
    std::vector<CagdRType *const *> Pts;
    for (const SrfOwn &S : Srfs)
        Pts.push_back(S->Points);
    std::vector<CagdRType> Params, KV, Coeffs;
    if (!vorn_prim::InterpLayers(Pts, Srfs[0]->ULength * Srfs[0]->VLength, Srfs[0]->PType, Order, OtherParam, Params,
                                 KV, Coeffs)) {
        TrivFatalError(LIB_ERR_DEGENERATE);
        return nullptr;
    }
    // After CompatibleSrfs all surfaces share knots and orders, so the first one can serve as the
    // shape for every layer.
    const std::vector<SrfOwn> Layers = LayersOf(Srfs[0].get(), Coeffs, n);
    TrivTVStruct *TV = Layers.empty() ? nullptr : TVOfLayers(Layers, Order, KV.data(), false);
    if (TV != nullptr && OtherParamVals != nullptr)
        std::copy(Params.begin(), Params.end(), OtherParamVals);
    return TV;
}

// Blends two surfaces linearly into OtherLen layers. Null arguments are caught by CompatibleSrfs,
// and a length below the order is refused because a B-spline needs at least as many control points
// as its order.
TrivTVStruct *TrivRuledTV(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, int OtherOrder, int OtherLen)
{
    if (OtherOrder < 2 || OtherLen < OtherOrder) {
        TrivFatalError(LIB_ERR_WRONG_ORDER);
        return nullptr;
    }
    const std::vector<SrfOwn> Ends = CompatibleSrfs({Srf1, Srf2});
    if (Ends.empty())
        return nullptr;
    /* Layers at the nodes of open knots keep the rule straight along w. */
    const std::vector<CagdRType> KV = vorn_prim::OpenUnitKV(OtherLen, OtherOrder),
                                 Nodes = vorn_prim::KVNodes(KV, OtherLen, OtherOrder);
    const CagdSrfStruct *A = Ends[0].get(), *B = Ends[1].get();
    const int Len = A->ULength * A->VLength;
    std::vector<SrfOwn> Layers;
    for (int k = 0; k < OtherLen; k++) {
        SrfOwn L(CagdSrfCopy(A));
        if (L == nullptr)
            return nullptr;
        // The weight is blended along with the other stored coordinates when the surfaces are
        // rational, so the blend is linear in homogeneous space.
        for (int c = vrn_cagd::FirstCoord(A->PType); c <= vrn_cagd::LastCoord(A->PType); c++)
            for (int i = 0; i < Len; i++)
                L->Points[c][i] = (1.0 - Nodes[k]) * A->Points[c][i] + Nodes[k] * B->Points[c][i];
        Layers.push_back(std::move(L));
    }
    return TVOfLayers(Layers, OtherOrder, KV.data(), false);
}
