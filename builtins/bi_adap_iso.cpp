/* Adaptive isocurves of a surface, optionally denser about a weight point
 * (SADAPISO). */
#include "vorn/attribut.h"
#include "vorn/symb_adap_iso.h"

#include "bi_common.h"

namespace {

// Extracts adaptive isocurves, or the rectangular regions form of them, from a surface for the
// script language. The settings travel in a context that is created first, given an optional
// minimum level and weight point, used by one extraction and then freed. A script's mistakes are
// reported as non-fatal errors.
constexpr int MIN_LEVEL_ATTR = 173;

/* The weight point, its scale and width from the script's list; reports */
/* a malformed list and goes on without a weight point.                  */
void SetWeightPoint(SymbAdapIsoExtractCtxStruct *Ctx, const IPObjectStruct *WeightPt)
{
    if (!IP_IS_OLST_OBJ(WeightPt)) {
        VornNonFatalError("Expected a list object for weight point info.");
        return;
    }
    const int n = IPListObjectLength(WeightPt);
    // An empty list is the silent way to ask for no weight point.
    if (n == 0)
        return;
    // A list of another length leaves all three pointers null. The null test on Pt comes first in
    // the condition below, so the type checks then never touch them.
    const IPObjectStruct *Pt = n == 3 ? IPListObjectGet(WeightPt, 0) : nullptr;
    const IPObjectStruct *Scale = n == 3 ? IPListObjectGet(WeightPt, 1) : nullptr;
    const IPObjectStruct *Width = n == 3 ? IPListObjectGet(WeightPt, 2) : nullptr;
    if (Pt == nullptr || !IP_IS_POINT_OBJ(Pt) || !IP_IS_NUM_OBJ(Scale) || !IP_IS_NUM_OBJ(Width)) {
        VornNonFatalError("Expected a point, a scaling factor, and a width factor in the WeightPt list.");
        return;
    }
    SymbAdapIsoSetWeightPt(Ctx, Pt->U.Pt, Scale->U.R, Width->U.R);
}

} // namespace

IPObjectStruct *BiSrfAdapIsoCurves(void **Args)
{
    const IPObjectStruct *SrfObj = BiObj(Args, 0);
    const int Output = InptRound(BiNum(Args, 1)), A = InptRound(BiNum(Args, 4)), B = InptRound(BiNum(Args, 5));
    const CagdSrfDirType Dir = static_cast<CagdSrfDirType>(InptRound(BiNum(Args, 2)));
    const double Eps = BiNum(Args, 3);
    SymbAdapIsoExtractCtxStruct *Ctx = SymbAdapIsoExtractInit();
    // The minimum level comes from an attribute on the surface object, not from an argument.
    // Without it the context keeps the level it was initialised with.
    const int MinLevel = AttrIDGetObjectIntAttrib(SrfObj, MIN_LEVEL_ATTR);
    if (MinLevel != VORN_ATTR_BAD_INT)
        SymbAdapIsoSetExtractMinLevel(Ctx, MinLevel);
    // Must come before the extraction calls, which read the weight settings from the context.
    SetWeightPoint(Ctx, BiObj(Args, 6));
    IPObjectStruct *Res = nullptr;
    if (Output == 0) {
        Res = SymbAdapIsoExtractRectRgns(Ctx, SrfObj->U.Srfs, Dir, Eps, B, A);
        InptHoldListMembers(Res);
    } else if (Output == 1 || Output == 2) {
        // Both modes share this call: 2 supplies the skew distance function and 1 passes null in
        // its place.
        CagdCrvStruct *Crvs = SymbAdapIsoExtract(Ctx, SrfObj->U.Srfs, nullptr,
                                                 Output == 2 ? SymbAdapIsoSkewDistSqr : nullptr, Dir, Eps, A, B);
        // No curves gives a null result, not an empty curve object.
        Res = Crvs != nullptr ? IPGenCRVObject(Crvs) : nullptr;
    } else
        VornNonFatalError("Invalid output typr requested.");
    // Reached on an invalid output type too, so the context is released there as well and the
    // result is null.
    SymbAdapIsoExtractFree(Ctx);
    return Res;
}
