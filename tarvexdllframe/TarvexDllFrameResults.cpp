/* Handing results to the host, the host's settings a call reads, and the
 * kernel switches a call sets. */
#include "TarvexDllFrame.h"

#include <cstring>

#include "vorn/bsp_lib.h"
#include "vorn/ip_obj.h"

void VrnMdlrDllInsertResult(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, const char *Name, bool ClearTemp)
{
    if (Obj != nullptr) {
        VornFree(Obj->ObjName);
        Obj->ObjName = Name != nullptr && *Name != '\0' ? VornStrdup(Name) : nullptr;
    }
    TarvexMdlrDllInsertModelingFuncObj(FI, Obj, false, false, 2, ClearTemp, true);
}

void VrnMdlrSrfInsertResult(VrnMdlrFuncInfoClass *FI, CagdSrfStruct *Srf, const char *Name)
{
    if (Srf != nullptr)
        VrnMdlrDllInsertResult(FI, IPGenSRFObject(Srf), Name);
}

void VrnMdlrCrvInsertResult(VrnMdlrFuncInfoClass *FI, CagdCrvStruct *Crv, const char *Name)
{
    if (Crv != nullptr)
        VrnMdlrDllInsertResult(FI, IPGenCRVObject(Crv), Name);
}

void VrnMdlrDllWithdrawPreview(VrnMdlrFuncInfoClass *FI)
{
    TarvexMdlrDllInsertModelingFuncObj(FI, nullptr, false, false, 2, true, true);
}

void VrnMdlrDllConfigTolerances(VrnMdlrFuncInfoClass *FI, double Tols[3])
{
    const auto *Rec = static_cast<const unsigned char *>(TarvexMdlrDllGetConfigProps(FI));
    std::memcpy(Tols, Rec + VRN_MDLR_CONFIG_TOLERANCES_OFFSET, 3 * sizeof(double));
}

VrnMdlrDllBspMultScope::VrnMdlrDllBspMultScope() : Saved(BspMultComputationMethod(0)) {}

VrnMdlrDllBspMultScope::~VrnMdlrDllBspMultScope()
{
    BspMultComputationMethod(Saved);
}
