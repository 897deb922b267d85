// Trimmed surfaces read from a text data stream, then tessellated, cut at
// the middle of their domain in both directions, untrimmed and read back
// as curves: malformed trims (open, crossing, misplaced or degenerate
// loops, odd curves) are refused with a report and nothing may crash.
#include "data_roundtrip.h"
#include "vorn/cagd_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/trim_lib.h"

namespace {

void Exercise(const TrimSrfStruct *TSrf)
{
    TrimSrfStruct One = *TSrf;
    One.Pnext = nullptr;
    IPFreePolygonList(TrimSrf2Polygons(&One, 8, 1, 1, 0));
    if (One.Srf == nullptr)
        return;
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(One.Srf, &U0, &U1, &V0, &V1);
    TrimSrfFreeList(TrimSrfSubdivAtParam(&One, (U0 + U1) / 2, CAGD_CONST_U_DIR));
    TrimSrfFreeList(TrimSrfRegionFromTrimSrf(&One, V0, (V0 + V1) / 2, CAGD_CONST_V_DIR));
    TrimUntrimmingResultFreeList(TrimUntrimTrimSrf(&One, CagdQuadSrfJacobianWeight, 4, 1));
    CagdCrvFreeList(TrimGetTrimmingCurves(&One, 1, 1));
}

void Walk(const IPObjectStruct *PObj)
{
    for (; PObj != nullptr; PObj = PObj->Pnext) {
        if (IP_IS_TRIMSRF_OBJ(PObj))
            for (const TrimSrfStruct *T = PObj->U.TrimSrfs; T != nullptr; T = T->Pnext)
                Exercise(T);
        else if (IP_IS_OLST_OBJ(PObj))
            for (int i = 0, n = IPListObjectLength(PObj); i < n; i++)
                Walk(IPListObjectGet(PObj, i));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    VornSetFatalErrorFunc([](const char *) {});
    VornSetWarningMsgFunc([](const char *) {});
    IPObjectStruct *PObj = fuzz_data::ReadAll(Data, Size, false);
    Walk(PObj);
    IPFreeObjectList(PObj);
    return 0;
}
