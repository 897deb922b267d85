/* Coercion of surfaces, trimmed surfaces and lists of them to one model. */
#include "ip/ip_coerce_internal.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/mdl_lib.h"

namespace {

/* Appends the trimmed-surface form of PObj to *Chain (surfaces bounded   */
/* by their edges); false for anything else.                              */
bool AppendTrimSrfs(const IPObjectStruct *PObj, TrimSrfStruct **Chain, TrimSrfStruct **Last)
{
    // Stays null for an unsupported kind, an empty object and a failed copy, so the single test
    // further down covers all three.
    TrimSrfStruct *New = nullptr;
    if (IP_IS_TRIMSRF_OBJ(PObj))
        New = TrimSrfCopyList(PObj->U.TrimSrfs);
    else if (IP_IS_SRF_OBJ(PObj)) {
        TrimSrfStruct *Tail = nullptr;
        // The surfaces are gathered in a chain of their own, so a failure releases just these and
        // leaves *Chain intact for the caller to free.
        for (const CagdSrfStruct *Srf = PObj->U.Srfs; Srf != nullptr; Srf = Srf->Pnext) {
            TrimSrfStruct *t = MdlBndryTrimSrf(Srf);
            if (t == nullptr) {
                TrimSrfFreeList(New);
                return false;
            }
            Tail = (Tail == nullptr ? New : Tail->Pnext) = t;
        }
    }
    if (New == nullptr)
        return false;
    (*Last == nullptr ? *Chain : (*Last)->Pnext) = New;
    // A copied list may hold several records; Last must reach the final one or the next append
    // would cut the list.
    for (*Last = New; (*Last)->Pnext != nullptr; *Last = (*Last)->Pnext)
        ;
    return true;
}

} // namespace

IPObjectStruct *IPCoerceToModel(const IPObjectStruct *PObj)
{
    if (IP_IS_MODEL_OBJ(PObj)) {
        MdlModelStruct *Copy = MdlModelCopyList(PObj->U.Mdls);
        return Copy != nullptr ? IPGenMODELObject(Copy) : nullptr;
    }
    TrimSrfStruct *Chain = nullptr, *Last = nullptr;
    bool Ok = true;
    // Stops at the first element that is neither a surface nor a trimmed surface, including a
    // nested list, and the whole coercion then fails.
    if (IP_IS_OLST_OBJ(PObj))
        for (int i = 0; Ok && i < IPListObjectLength(PObj); i++)
            Ok = AppendTrimSrfs(IPListObjectGet(PObj, i), &Chain, &Last);
    else
        Ok = AppendTrimSrfs(PObj, &Chain, &Last);
    // A partly gathered chain is never converted, and an empty list gives no model.
    MdlModelStruct *Mdl = Ok && Chain != nullptr ? MdlCnvrtTrimmedSrf2Mdl(Chain, true) : nullptr;
    // The chain holds records made here, so it is released on success and failure alike.
    TrimSrfFreeList(Chain);
    return Mdl != nullptr ? IPGenMODELObject(Mdl) : nullptr;
}
