/* UNTRIM: trimmed surfaces as four-sided patches, by a chosen weight. */
#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/trim_lib.h"

#include "bi_common.h"

namespace {

/* The weight of a one-element list: 1 Jacobian, 2 conformal, 3 regular  */
/* polygon; NULL for anything else.                                      */
CagdQuadSrfWeightFuncType WeightOfCode(const IPObjectStruct *Item)
{
    if (!IP_IS_NUM_OBJ(Item))
        return nullptr;
    // The code is truncated, not rounded: 2.9 still selects the conformal weight, and 0.9 becomes
    // 0, which selects none.
    switch (static_cast<int>(std::trunc(Item->U.R))) {
    case 1: return CagdQuadSrfJacobianWeight;
    case 2: return CagdQuadSrfConformWeight;
    case 3: return CagdQuadSrfRegularPolyWeight;
    default: return nullptr;
    }
}

// The object is built from the result records before these are freed, so the order of the calls
// matters. Weight may be null, which is how an empty weights list arrives here.
IPObjectStruct *Untrimmed(const TrimSrfStruct *TSrf, CagdQuadSrfWeightFuncType Weight, int N)
{
    TrimUntrimResultStruct *R = TrimUntrimTrimSrf(TSrf, Weight, N, 0);
    IPObjectStruct *Res = TrimUntrimmingResultToObj(R);
    TrimUntrimmingResultFreeList(R);
    return Res;
}

} // namespace

/* UNTRIM(Geom, Weights, N). */
IPObjectStruct *BiVornUntrimming(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0), *Weights = BiObj(Args, 1);
    const int N = InptRound(BiNum(Args, 2));
    if (!IP_IS_OLST_OBJ(Weights))
        return nullptr;
    if (!IP_IS_TRIMSRF_OBJ(PObj)) {
        // Volumetric models get a notice of their own; other kinds give no value without a
        // message.
        if (IP_IS_VMODEL_OBJ(PObj))
            InptNotImplemented("UNTRIM of volumetric models (VMdlUntrimVModel)");
        return nullptr;
    }
    const TrimSrfStruct *TSrf = PObj->U.TrimSrfs;
    // The number of weights chooses the method: none passes no weight function, one is a code,
    // three are the factors of the combined weight, and any other count is reported.
    switch (IPListObjectLength(Weights)) {
    case 0: return Untrimmed(TSrf, nullptr, N);
    case 1: {
        /* Another code does no untrimming: the result stays empty. */
        const CagdQuadSrfWeightFuncType W = WeightOfCode(IPListObjectGet(Weights, 0));
        return W != nullptr ? Untrimmed(TSrf, W, N) : IPGenLISTObject(nullptr);
    }
    case 3: {
        CagdRType F[3];
        // All three factors are checked before the library's settings are touched, so a bad one
        // leaves them as they were.
        for (int i = 0; i < 3; i++) {
            const IPObjectStruct *Item = IPListObjectGet(Weights, i);
            if (!IP_IS_NUM_OBJ(Item)) {
                VornNonFatalError("Untrimming: Invalid weight function settings.");
                return nullptr;
            }
            F[i] = Item->U.R;
        }
        CagdRType Old[3];
        // The combined weight takes its factors from settings kept in the library, not from an
        // argument. They are saved, replaced for this run and put back, so no return may be added
        // between here and the restoring call.
        CagdQuadGetQuadSrfCombinedWeightFactors(&Old[0], &Old[1], &Old[2]);
        CagdQuadSetQuadSrfCombinedWeightFactors(F[0], F[1], F[2]);
        IPObjectStruct *Res = Untrimmed(TSrf, CagdQuadSrfCombinedWeight, N);
        CagdQuadSetQuadSrfCombinedWeightFactors(Old[0], Old[1], Old[2]);
        return Res;
    }
    default: VornNonFatalError("Untrimming: Invalid weight function settings."); return nullptr;
    }
}
