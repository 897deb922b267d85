/* Stored parameter values: making, freeing and filling them. */
#include "VrnMdlr.h"
#include "VrnMdlrParamVars.h"
#include "TarvexMdlrDllListVals.h"

#include <cstdlib>
#include <cstring>
#include <string>

void **VrnMdlrVarSlot(VrnMdlrFuncTableStruct *F, VrnMdlrFuncInfoClass *FI, int i)
{
    return FI != nullptr && FI -> LocalData != nullptr ? &FI -> LocalData -> Params[i]
                                                        : &F -> Defaults[i];
}

char **VrnMdlrTextSlot(VrnMdlrFuncTableStruct *F, VrnMdlrFuncInfoClass *FI, int i,
                       unsigned int Type)
{
    bool Lcl = FI != nullptr && FI -> LocalData != nullptr;
    if (!Lcl)
        return (char **) &F -> Defaults[i];
    void *v = FI -> LocalData -> Params[i];
    if (v == nullptr)
        return nullptr;
    if (Type == VRN_MDLR_FILE)
        return &((VrnMdlrFileParamStruct *) v) -> FileName;
    if (Type == VRN_MDLR_CHECK_LIST)
        return &((VrnMdlrCheckListParamStruct *) v) -> Entries;
    return (char **) v;
}

static bool IsTextType(int T)
{
    return T == VRN_MDLR_TEXT || T == VRN_MDLR_FILE || T == VRN_MDLR_DIRECTORY ||
           T == VRN_MDLR_FONT;
}

static bool IsIntType(int T)
{
    return T == VRN_MDLR_CHOICE || T == VRN_MDLR_INTEGER || T == VRN_MDLR_INTEGER2 ||
           T == VRN_MDLR_ROW_COL || T == VRN_MDLR_ROW_COL_DEPTH ||
           T == VRN_MDLR_END_COND || T == VRN_MDLR_PARAMETRIZATION ||
           T == VRN_MDLR_HIERARCHY_TOOLBAR;
}

static bool IsObjectType(int T)
{
    return (T & VRN_MDLR_LIST_BIT) == 0 && T < 0x1000000 &&
           (T & VRN_MDLR_OBJECT_BITS) != 0 && T != VRN_MDLR_REAL &&
           T != VRN_MDLR_POINT && T != VRN_MDLR_VECTOR && T != VRN_MDLR_PT_OR_VEC &&
           T != VRN_MDLR_TEXT;
}

VrnMdlrParamValStruct *VrnMdlrClass::MakeParamVal(const char *Text, const void *Src,
                                                  int Type, int Extra)
{
    VrnMdlrParamValStruct *V = (VrnMdlrParamValStruct *) std::calloc(1, sizeof *V);
    V -> Type = Type;
    V -> Extra = Extra;
    if (IsTextType(Type) || IsObjectType(Type)) {
        const char *s = Text;
        if (s == nullptr && Src != nullptr)
            s = IsObjectType(Type) ? ((const VrnMdlrObjNameStruct *) Src) -> Name
                                   : (const char *) Src;
        V -> Text = strdup(s != nullptr ? s : "");
    }
    else if (Type == VRN_MDLR_REAL || Type == VRN_MDLR_ANIM_CTRL)
        V -> Real = Src != nullptr ? *(const double *) Src : 0.0;
    else if (Type == VRN_MDLR_POINT || Type == VRN_MDLR_VECTOR || Type == VRN_MDLR_PT_OR_VEC) {
        if (Src != nullptr)
            std::memcpy(V -> Vec, Src, sizeof V -> Vec);
    }
    else if (IsIntType(Type))
        V -> Int = Src != nullptr ? *(const int *) Src : 0;
    else if (Type == VRN_MDLR_CHECK_BOX)
        V -> Bool = Src != nullptr ? *(const unsigned char *) Src != 0 : 0;
    else if (Type & VRN_MDLR_LIST_BIT)
        V -> List = Src != nullptr
                    ? new TarvexMdlrDllListValsClass(*(const TarvexMdlrDllListValsClass *) Src)
                    : new TarvexMdlrDllListValsClass((unsigned int) Type, 0);
    else if (Type == VRN_MDLR_CHECK_LIST) {
        const unsigned char *s = (const unsigned char *) Src;
        size_t n = 0;
        while (s != nullptr && s[n] != 255)
            n++;
        V -> States = (unsigned char *) std::malloc(n + 1);
        if (n > 0)
            std::memcpy(V -> States, s, n);
        V -> States[n] = 255;
    }
    return V;
}

void VrnMdlrClass::FreeParamVal(VrnMdlrParamValStruct *Val)
{
    if (Val == nullptr)
        return;
    std::free(Val -> Text);
    std::free(Val -> States);
    delete Val -> List;
    std::free(Val);
}

bool VrnMdlrClass::InitParamVals(VrnMdlrFuncTableStruct *F, VrnMdlrFuncInfoClass *FI)
{
    for (int i = 0; i < F -> NumParams && i < VRN_MDLR_MAX_PARAMS; i++) {
        int T = (int) VrnMdlrTypeWord(F -> ParamTypes[i]);
        int Extra = (int) VrnMdlrTypeExtra(F -> ParamTypes[i]);
        FreeParamVal(FI -> ParamVals[i]);
        FI -> ParamVals[i] = nullptr;
        if (VrnMdlrIsDecorType((unsigned int) T, (unsigned int) Extra))
            continue;
        void *v = *VrnMdlrVarSlot(F, FI, i);
        if (IsTextType(T) || T == VRN_MDLR_CHOICE || T == VRN_MDLR_HIERARCHY_TOOLBAR ||
            T == VRN_MDLR_CHECK_LIST) {
            char **Slot = VrnMdlrTextSlot(F, FI, i, (unsigned int) T);
            const char *s = Slot != nullptr ? *Slot : nullptr;
            if (IsTextType(T))
                FI -> ParamVals[i] = MakeParamVal(s != nullptr ? s : "", nullptr, T, Extra);
            else if (T == VRN_MDLR_CHECK_LIST) {
                std::string States;
                for (const char *c = s; c != nullptr && (c = std::strchr(c, ':')) != nullptr; c++)
                    States += (char) std::atoi(c + 1);
                States += (char) 255;
                FI -> ParamVals[i] = MakeParamVal(nullptr, States.data(), T, Extra);
            }
            else {
                const char *Colon = s != nullptr ? std::strrchr(s, ':') : nullptr;
                int Index = Colon != nullptr ? std::atoi(Colon + 1) : 0;
                FI -> ParamVals[i] = MakeParamVal(nullptr, &Index, T, Extra);
            }
        }
        else
            FI -> ParamVals[i] = MakeParamVal(nullptr, v, T, Extra);
    }
    return true;
}
