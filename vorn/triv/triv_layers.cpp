/* Trivariates stacked from compatible surfaces, one per W control layer:
 * the shared step of the lofted, ruled and interpolated constructions. */
#include <cstring>

#include "triv/triv_internal.h"
#include "vorn/lib_errors.h"

namespace vrn_triv {

// The pointers are borrowed from the chain, in chain order, so the chain must outlive the vector.
// A null chain gives an empty vector.
std::vector<const CagdSrfStruct *> SrfsOfChain(const CagdSrfStruct *Chain)
{
    std::vector<const CagdSrfStruct *> v;
    for (const CagdSrfStruct *S = Chain; S != nullptr; S = S->Pnext)
        v.push_back(S);
    return v;
}

// Works on owned copies, so the input surfaces stay unchanged. Each copy is brought to three
// coordinates and to B-spline form before the copies are matched with one another. An empty result
// means failure, or an empty input.
std::vector<SrfOwn> CompatibleSrfs(const std::vector<const CagdSrfStruct *> &Srfs)
{
    std::vector<SrfOwn> Out;
    for (const CagdSrfStruct *S : Srfs) {
        if (S == nullptr) {
            TrivFatalError(LIB_ERR_NULL_ARGUMENT);
            return {};
        }
        if ((S->GType != CAGD_SBEZIER_TYPE && S->GType != CAGD_SBSPLINE_TYPE) || S->UPeriodic || S->VPeriodic) {
            TrivFatalError(LIB_ERR_UNDEF_GEOM);
            return {};
        }
        // Only the number of coordinates is forced to three; a rational surface keeps its weights
        // here.
        const CagdPointType PType = CAGD_MAKE_PT_TYPE(CAGD_IS_RATIONAL_PT(S->PType), 3);
        SrfOwn C(S->PType == PType ? CagdSrfCopy(S) : CagdCoerceSrfTo(S, PType, false));
        // The conversion reads the old surface before reset deletes it, so the order inside this
        // call matters.
        if (C != nullptr && C->GType == CAGD_SBEZIER_TYPE)
            C.reset(CagdCnvrtBzr2BspSrf(C.get()));
        if (C == nullptr)
            return {};
        C->Pnext = nullptr;
        Out.push_back(std::move(C));
    }
    /* Twice over: the later surfaces' knots reach the first ones too. */
    for (int Pass = 0; Pass < 2; Pass++)
        for (size_t k = 1; k < Out.size(); k++) {
            // The call may replace both surfaces through the pointers it is given, so ownership is
            // released before it and taken back right after, before Ok is tested. With three
            // surfaces, the first pass gives surface 1 no knots of surface 2; the second pass
            // brings them over through surface 0.
            CagdSrfStruct *A = Out[0].release(), *B = Out[k].release();
            const bool Ok = CagdMakeSrfsCompatible(&A, &B, true, true, true, true);
            Out[0].reset(A);
            Out[k].reset(B);
            if (!Ok) {
                TrivFatalError(LIB_ERR_INCOMPATIBLE);
                return {};
            }
        }
    return Out;
}

// Layers must not be empty and must share sizes, orders and point type, since everything but the
// points is read from the first one. The caller owns the result.
TrivTVStruct *TVOfLayers(const std::vector<SrfOwn> &Layers, int WOrder, const CagdRType *WKV, bool WPeriodic)
{
    const CagdSrfStruct *S = Layers[0].get();
    const int WLen = static_cast<int>(Layers.size()), n = S->ULength * S->VLength;
    TVOwn TV(TrivBspTVNew(S->ULength, S->VLength, WLen, S->UOrder, S->VOrder, WOrder, S->PType));
    if (TV == nullptr)
        return nullptr;
    auto Bytes = [](int Count) { return sizeof(CagdRType) * static_cast<std::size_t>(Count); };
    std::memcpy(TV->UKnotVector, S->UKnotVector, Bytes(S->ULength + S->UOrder));
    std::memcpy(TV->VKnotVector, S->VKnotVector, Bytes(S->VLength + S->VOrder));
    const int WKVLen = vrn_cagd::KVLen(WLen, WOrder, WPeriodic);
    // A periodic knot vector has its own length, so the one allocated with the trivariate is
    // replaced before the copy below.
    if (WPeriodic) {
        VornFree(TV->WKnotVector);
        TV->WKnotVector = static_cast<CagdRType *>(VornMalloc(Bytes(WKVLen)));
        TV->WPeriodic = true;
    }
    std::memcpy(TV->WKnotVector, WKV, Bytes(WKVLen));
    // Layer k fills n consecutive points starting at k * n; with 4 by 3 surfaces, layer 2 starts
    // at point 24.
    for (int k = 0; k < WLen; k++)
        for (int c = vrn_cagd::FirstCoord(S->PType); c <= vrn_cagd::LastCoord(S->PType); c++)
            std::memcpy(TV->Points[c] + k * n, Layers[k]->Points[c], Bytes(n));
    return TV.release();
}

} // namespace vrn_triv
