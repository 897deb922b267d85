/* The parameter domain of trimmed surfaces: querying it, mapping it
 * affinely and swapping its two directions. The trimming curves follow the
 * surface, so the trimmed region keeps its place on the surface. */
#include <utility>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mat_lib.h"
#include "vorn/trim_lib.h"

namespace {

bool Usable(const TrimSrfStruct *TrimSrf)
{
    if (TrimSrf == nullptr || TrimSrf->Srf == nullptr) {
        TrimFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    return true;
}

/* A new trimmed surface of Srf (taken over) with TrimSrf's loops mapped by */
/* the row-vector matrix UVMap on (u, v); Reverse also turns every loop     */
/* back, keeping its sense of rotation under a mirroring map.               */
TrimSrfStruct *WithMappedLoops(const TrimSrfStruct *TrimSrf, CagdSrfStruct *Srf, const VrnMatType UVMap, bool Reverse)
{
    TrimCrvStruct *Loops = TrimCrvCopyList(TrimSrf->TrimCrvList);
    if (Srf == nullptr || (TrimSrf->TrimCrvList != nullptr && Loops == nullptr)) {
        CagdSrfFree(Srf);
        TrimCrvFreeList(Loops);
        return nullptr;
    }
    for (TrimCrvStruct *Loop = Loops; Loop != nullptr; Loop = Loop->Pnext) {
        for (TrimCrvSegStruct *Seg = Loop->TrimCrvSegList; Seg != nullptr; Seg = Seg->Pnext) {
            for (CagdCrvStruct *Crv = Seg->UVCrv; Crv != nullptr; Crv = Crv->Pnext)
                CagdCrvMatTransform(Crv, UVMap);
            if (!Reverse)
                continue;
            for (CagdCrvStruct **Crv : {&Seg->UVCrv, &Seg->EucCrv})
                if (*Crv != nullptr) {
                    CagdCrvStruct *Rev = CagdCrvReverse(*Crv);
                    CagdCrvFree(*Crv);
                    *Crv = Rev;
                }
        }
        if (Reverse)
            Loop->TrimCrvSegList = static_cast<TrimCrvSegStruct *>(CagdListReverse(Loop->TrimCrvSegList));
    }
    TrimSrfStruct *New = TrimSrfNew(Srf, Loops, 1);
    if (New != nullptr) {
        New->Tags = TrimSrf->Tags;
        New->Attr = AttrCopyAttributes(TrimSrf->Attr);
    }
    return New;
}

} // namespace

void TrimSrfDomain(const TrimSrfStruct *TrimSrf, CagdRType *UMin, CagdRType *UMax, CagdRType *VMin, CagdRType *VMax)
{
    if (!Usable(TrimSrf)) {
        *UMin = *UMax = *VMin = *VMax = 0.0;
        return;
    }
    CagdSrfDomain(TrimSrf->Srf, UMin, UMax, VMin, VMax);
}

TrimSrfStruct *TrimAffineTransTrimSrf(const TrimSrfStruct *TrimSrf, CagdRType NewUMin, CagdRType NewUMax,
                                      CagdRType NewVMin, CagdRType NewVMax)
{
    if (!Usable(TrimSrf))
        return nullptr;
    if (!(NewUMin < NewUMax) || !(NewVMin < NewVMax)) {
        TrimFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    CagdRType UMin, UMax, VMin, VMax;
    CagdSrfDomain(TrimSrf->Srf, &UMin, &UMax, &VMin, &VMax);
    CagdSrfStruct *Srf = CagdCnvrtBzr2BspSrf(TrimSrf->Srf); /* Its domain can move. */
    if (Srf == nullptr)
        return nullptr;
    CagdSrfSetDomain(Srf, NewUMin, NewUMax, NewVMin, NewVMax);
    /* u -> NewUMin + (u - UMin) su, and the same for v, on the UV curves. */
    const CagdRType su = (NewUMax - NewUMin) / (UMax - UMin), sv = (NewVMax - NewVMin) / (VMax - VMin);
    VrnMatType Map;
    MatGenUnitMat(Map);
    Map[0][0] = su;
    Map[1][1] = sv;
    Map[3][0] = NewUMin - UMin * su;
    Map[3][1] = NewVMin - VMin * sv;
    return WithMappedLoops(TrimSrf, Srf, Map, false);
}

TrimSrfStruct *TrimSrfReverse2(const TrimSrfStruct *TrimSrf)
{
    if (!Usable(TrimSrf))
        return nullptr;
    VrnMatType Swap = {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    return WithMappedLoops(TrimSrf, CagdSrfReverse2(TrimSrf->Srf), Swap, true);
}
