/* A script's rewrite of an object's stored parameters (GUPDATEPARAMS). */
#include "VrnMdlr.h"
#include "VrnMdlrParamVars.h"

#include <cstdlib>
#include <strings.h>

#include "VrnDspBsLog.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

namespace {

constexpr int AttrIdParamString = 350;

bool IsNameParam(const VrnMdlrFuncTableStruct *F, int i)
{
    return i == 0 && F->Labels[0] != nullptr && strcasecmp(F->Labels[0], "name") == 0;
}

} // namespace

// Builds a parameter set from Values in the order of the function's table, encodes it to one
// string and stores that on PObj. The store comes last, so a value that does not convert or a
// failed encoding returns false with the old string still in place.
bool VrnMdlrClass::UpdateObjParams(IPObjectStruct *PObj, const IPObjectStruct *Values, const char *StrId)
{
    VrnMdlrFuncTableStruct *F = StrId != nullptr ? FindFuncByStrId(StrId) : nullptr;
    if (F == nullptr || PObj == nullptr) {
        TarvexLogWarnPrintf("GUpdateParams: no modeling function has the Tarvex ID \"%s\".\n",
                            StrId != nullptr ? StrId : "");
        return false;
    }
    VrnMdlrFuncInfoClass FI(F->FuncId, nullptr);
    FI.CBFunc = 6;
    // Values that are null or no list count as length 0, so each lookup below yields a null
    // element.
    int j = 0, n = Values != nullptr && IP_IS_OLST_OBJ(Values) ? IPListObjectLength(Values) : 0;
    for (int i = 0; i < F->NumParams && i < VRN_MDLR_MAX_PARAMS; i++) {
        unsigned int T = VrnMdlrTypeWord(F->ParamTypes[i]);
        int Extra = (int)VrnMdlrTypeExtra(F->ParamTypes[i]);
        if (IsNameParam(F, i)) {
            // The name comes from PObj itself and takes no element of Values, so j stays behind i
            // from here on.
            FI.ParamVals[0] = MakeParamVal(PObj->ObjName != nullptr ? PObj->ObjName : "", nullptr, (int)T, Extra);
            continue;
        }
        const IPObjectStruct *e = j < n ? IPListObjectGet(Values, j) : nullptr;
        // Decoration and colour-map parameters use up an element too, though it is ignored. With a
        // name, a number, a decoration and a number, the numbers come from elements 0 and 2.
        j++;
        if (VrnMdlrIsDecorType(T, (unsigned int)Extra) || T == VRN_MDLR_CLR_MAP)
            continue;
        const char *Why = nullptr;
        if ((FI.ParamVals[i] = VrnMdlrParamValOfObj(T, Extra, e, true, &Why)) == nullptr) {
            TarvexLogWarnPrintf("GUpdateParams: parameter %d of \"%s\" needs %s.\n", i + 1, StrId, Why);
            return false;
        }
    }
    char *Str = EncodeParams(&FI);
    if (Str == nullptr)
        return false;
    AttrIDSetObjectStrAttrib(PObj, AttrIdParamString, Str);
    std::free(Str);
    return true;
}
