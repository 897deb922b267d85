/* The parameter attributes of committed objects and of a list's members. */
#include "VrnMdlr.h"

#include <cstring>

#include "TarvexMdlrDllListVals.h"
#include "VrnDspAttrIds.h"
#include "VrnDspDependencies.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

// Ties a committed object to the objects its parameters name, and strips stored parameter
// attributes from the members of a list. The first walk reads the function's parameter table side
// by side with the stored values and registers a dependency for each name it accepts. The second
// descends through nested lists.
void VrnMdlrClass::AddParamDependencies(VrnMdlrFuncInfoClass *FI, const IPObjectStruct *Committed)
{
    const VrnMdlrFuncTableStruct *F = FI != nullptr ? FindFuncById(FI->FuncId) : nullptr;
    if (F == nullptr || Committed == nullptr || Committed->ObjName == nullptr)
        return;
    auto Depend = [&](const char *Name) {
        if (Name != nullptr && *Name != 0 && std::strcmp(Name, "NONE") != 0)
            VrnDspSetObjectAttributeByName(Name, Committed->ObjName);
    };
    for (int i = 0; i < F->NumParams && i < VRN_MDLR_MAX_PARAMS; i++) {
        const VrnMdlrParamValStruct *V = FI->ParamVals[i];
        unsigned int T = VrnMdlrTypeWord(F->ParamTypes[i]);
        if (V == nullptr) {
            /* Labels, titles, buttons and animation controls store nothing. */
            if ((VrnMdlrIsDecorType(T, VrnMdlrTypeExtra(F->ParamTypes[i])) || T == VRN_MDLR_ANIM_CTRL) &&
                VrnMdlrTypeExtra(F->ParamTypes[i]) == 0)
                continue;
            // A missing value of any other kind ends the walk, so names in later parameters are
            // not registered.
            break;
        }
        if (VrnMdlrIsObjectType(T))
            Depend(V->Text);
        else if ((T & VRN_MDLR_LIST_BIT) && VrnMdlrIsObjectType(T & ~VRN_MDLR_LIST_BIT) && V->List != nullptr)
            for (int k = 0; k < V->List->Length; k++)
                Depend(V->List->GetString(k));
    }
}

// Only members lose the two attributes. PObj itself keeps its own, while a nested list loses them
// as a member before its own members are visited.
void VrnMdlrClass::FreeListParamAttrs(IPObjectStruct *PObj)
{
    if (PObj == nullptr || !IP_IS_OLST_OBJ(PObj))
        return;
    for (int i = 0; IPObjectStruct *m = IPListObjectGet(PObj, i); i++) {
        AttrIDFreeObjectAttribute(m, VRN_DSP_ATTR_PARAM_STRING);
        AttrIDFreeObjectAttribute(m, VRN_DSP_ATTR_AUX_PARAMS);
        FreeListParamAttrs(m);
    }
}
