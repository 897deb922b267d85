/* The trivariates plug-in's registration export and what its functions
 * share: the local data of one trivariate, the domain of a direction and
 * the hand-over of a trivariate result. */
#include "TarvexDllTrivars.h"

#include "vorn/ip_obj.h"
#include "vorn/triv_eval.h"

VrnMdlrTVOnlyLclClass::VrnMdlrTVOnlyLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, TV);
}

void VrnMdlrTVInsertOrReport(VrnMdlrFuncInfoClass *FI, TrivTVStruct *TV, const char *Name, const char *Failure)
{
    if (TV == nullptr)
        TarvexMdlrDllStatusPrintf(FI, 0, "%s", Failure);
    else
        VrnMdlrDllInsertResult(FI, IPGenTRIVARObject(TV), Name);
}

void VrnMdlrTVDirDomain(const TrivTVStruct *TV, int Dir, double *Min, double *Max)
{
    double L[6] = {0, 1, 0, 1, 0, 1};
    TrivTVDomain(TV, &L[0], &L[1], &L[2], &L[3], &L[4], &L[5]);
    const int d = Dir == CAGD_CONST_V_DIR ? 1 : Dir == CAGD_CONST_W_DIR ? 2 : 0;
    *Min = L[2 * d];
    *Max = L[2 * d + 1];
}

extern "C" __attribute__((visibility("default"))) bool TarvexDllTrivarsRegister() __asm__("_VrnMdlrDllRegister");
bool TarvexDllTrivarsRegister()
{
    VrnMdlrTVRegisterCreate();
    VrnMdlrTVRegisterEval();
    VrnMdlrTVRegisterEdit();
    VrnMdlrTVRegisterVolVisual();
    return true;
}
