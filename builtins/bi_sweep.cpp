/* Cross sections swept along an axis curve, with an optional scale, axis
 * refinement, C1 refinement and error estimate (SWEEPSRF, SWPSCLSRF). */
#include <algorithm>
#include <cmath>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_sweep.h"

#include "bi_common.h"

namespace {

constexpr int AXIS_TOL_ATTR = 209, FRAME_KIND_ATTR = 327, SWEEP_ERR_ATTR = 552;

/* The scaled sweep; Scale NULL for none. */
IPObjectStruct *ScaledSweep(const IPObjectStruct *Sections, const IPObjectStruct *Axis, const IPObjectStruct *Scale,
                            const IPObjectStruct *Frame, double Refine, double C1)
{
    const bool FrameUsed = IP_IS_CRV_OBJ(Frame) || IP_IS_VEC_OBJ(Frame);
    const int FrameKind = IP_IS_CRV_OBJ(Frame) ? 2 : AttrIDGetObjectIntAttrib(Frame, FRAME_KIND_ATTR) == 1 ? 0 : 1;
    const void *FrameArg = !FrameUsed             ? nullptr
                           : IP_IS_CRV_OBJ(Frame) ? static_cast<const void *>(Frame->U.Crvs)
                                                  : static_cast<const void *>(Frame->U.Vec);
    const int R = std::abs(InptRound(Refine)), C = std::abs(InptRound(C1));
    double Tol = AttrIDGetObjectRealAttrib(Axis, AXIS_TOL_ATTR);
    if (Tol > 1e29)
        Tol = 0.01;

    CagdCrvStruct *Secs = nullptr;
    if (IP_IS_OLST_OBJ(Sections)) {
        const int n = IPListObjectLength(Sections);
        for (int i = 0; i < n; i++)
            if (!IP_IS_CRV_OBJ(IPListObjectGet(Sections, i))) {
                VornNonFatalError("SWEEPSRF: Cross section list contains non curve object(s).");
                return nullptr;
            }
        for (int i = 0; i < n; i++) {
            CagdCrvStruct *Copy = CagdCrvCopy(IPListObjectGet(Sections, i)->U.Crvs);
            Copy->Pnext = Secs;
            Secs = Copy;
        }
        Secs = static_cast<CagdCrvStruct *>(CagdListReverse(Secs));
    } else
        Secs = CagdCrvCopy(Sections->U.Crvs);

    CagdCrvStruct *Refined = R > 0 ? CagdSweepAxisRefine(Axis->U.Crvs, nullptr, R) : nullptr;
    const CagdCrvStruct *AxisCrv = Refined != nullptr ? Refined : Axis->U.Crvs;
    const CagdCrvStruct *SclCrv = Scale != nullptr && IP_IS_CRV_OBJ(Scale) ? Scale->U.Crvs : nullptr;
    const double Factor = Scale != nullptr && IP_IS_NUM_OBJ(Scale) ? Scale->U.R : 1.0;
    CagdSrfStruct *Srf = C != 0 ? CagdSweepSrfC1(Secs, AxisCrv, SclCrv, Factor, FrameArg, FrameKind, C, Tol)
                                : CagdSweepSrf(Secs, AxisCrv, SclCrv, Factor, FrameArg, FrameKind);
    IPObjectStruct *Res = nullptr;
    if (Srf != nullptr) {
        if (Refine < 0.0) {
            if (CagdSrfStruct *Err = CagdSweepSrfError(Srf, Secs, AxisCrv, SclCrv, Factor)) {
                CagdBBoxStruct BBox;
                CagdSrfBBox(Err, &BBox);
                const double E = std::max(std::fabs(BBox.Min[0]), std::fabs(BBox.Max[0]));
                CagdSrfFree(Err);
                Res = IPGenSRFObject(Srf);
                AttrIDSetObjectRealAttrib(Res, SWEEP_ERR_ATTR, std::sqrt(E));
            }
        }
        if (Res == nullptr)
            Res = IPGenSRFObject(Srf);
    }
    CagdCrvFree(Refined);
    CagdCrvFreeList(Secs);
    return Res;
}

} // namespace

IPObjectStruct *BiGenSweepSrfObject(void **Args)
{
    return ScaledSweep(BiObj(Args, 0), BiObj(Args, 1), nullptr, BiObj(Args, 2), 0.0, 0.0);
}

IPObjectStruct *BiGenSweepScaleSrfObject(void **Args)
{
    return ScaledSweep(BiObj(Args, 0), BiObj(Args, 1), BiObj(Args, 2), BiObj(Args, 3), BiNum(Args, 4), BiNum(Args, 5));
}
