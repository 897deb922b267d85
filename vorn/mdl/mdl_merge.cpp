/* Models merged face by face, without cutting: two models, or a model and
 * a surface or trimmed surface. */
#include "mdl/mdl_bool_internal.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mdl_lib.h"

namespace {

/* Both models' faces as trimmed surfaces, stitched into one model. */
MdlModelStruct *Merge(const MdlModelStruct *Mdl1, const MdlModelStruct *Mdl2, const char *Caller)
{
    if (Mdl1 == nullptr || Mdl2 == nullptr) {
        VornFatalErrorPrintf("%s: two models are expected", Caller);
        return nullptr;
    }
    TrimSrfStruct *First = vorn_mdl::ModelToTrimSrfs(Mdl1, Caller),
                  *Second = First != nullptr ? vorn_mdl::ModelToTrimSrfs(Mdl2, Caller) : nullptr;
    if (Second == nullptr) {
        TrimSrfFreeList(First);
        return nullptr;
    }
    TrimSrfStruct *Last = First;
    while (Last->Pnext != nullptr)
        Last = Last->Pnext;
    Last->Pnext = Second;
    MdlModelStruct *Res = MdlCnvrtTrimmedSrf2Mdl(First, true);
    TrimSrfFreeList(First);
    return Res;
}

/* Mdl merged with Other, a model made for the merge and released. */
MdlModelStruct *MergeMade(const MdlModelStruct *Mdl, MdlModelStruct *Other, const char *Caller)
{
    if (Other == nullptr)
        return nullptr;
    MdlModelStruct *Res = Merge(Mdl, Other, Caller);
    MdlModelFree(Other);
    return Res;
}

} // namespace

MdlModelStruct *MdlBooleanMerge2(MdlModelStruct *Mdl1, MdlModelStruct *Mdl2, CagdBType TakeOver)
{
    MdlModelStruct *Res = Merge(Mdl1, Mdl2, "MdlBooleanMerge2");
    if (TakeOver) {
        MdlModelFree(Mdl1);
        if (Mdl2 != Mdl1)
            MdlModelFree(Mdl2);
    }
    return Res;
}

MdlModelStruct *MdlAddSrf2Mdl(const MdlModelStruct *Mdl, const CagdSrfStruct *Srf)
{
    if (Srf == nullptr) {
        VornFatalErrorPrintf("MdlAddSrf2Mdl: a surface is expected");
        return nullptr;
    }
    return MergeMade(Mdl, MdlCnvrtSrf2Mdl(Srf), "MdlAddSrf2Mdl");
}

MdlModelStruct *MdlAddTrimmedSrf2Mdl(const MdlModelStruct *Mdl, const TrimSrfStruct *TrimSrf, CagdBType AllSrfs)
{
    if (TrimSrf == nullptr) {
        VornFatalErrorPrintf("MdlAddTrimmedSrf2Mdl: a trimmed surface is expected");
        return nullptr;
    }
    return MergeMade(Mdl, MdlCnvrtTrimmedSrf2Mdl(TrimSrf, AllSrfs), "MdlAddTrimmedSrf2Mdl");
}
