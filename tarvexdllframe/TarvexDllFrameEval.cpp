/* The members of the evaluation functions' list results and the vectors
 * they show beside the evaluated geometry. */
#include "TarvexDllFrame.h"

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"

namespace {

/* The kernel's string attribute naming a member of a list result. */
constexpr IPAttrNumType MemberNameAttr = 522;

} // namespace

IPObjectStruct *VrnMdlrDllNamedMember(IPObjectStruct *Obj, const char *Name)
{
    AttrIDSetObjectStrAttrib(Obj, MemberNameAttr, Name);
    return Obj;
}

void VrnMdlrDllDrawVector(VrnMdlrFuncInfoClass *FI, const CagdRType P[3], const CagdRType Vec[3])
{
    const CagdPType Q = {P[0] + Vec[0], P[1] + Vec[1], P[2] + Vec[2]}, From = {P[0], P[1], P[2]};
    TarvexMdlrDllAddTempDisplayObject(FI, IPGenCRVObject(CagdMergePtPt2(From, Q)), false, 3, 3, false);
}
