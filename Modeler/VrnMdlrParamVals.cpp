/* Stored parameter values: making, freeing and filling them. */
#include "VrnMdlr.h"
#include "VrnMdlrParamVars.h"
#include "TarvexMdlrDllListVals.h"
#include "VrnDspGuiUtils.h"
#include "VrnMdlrColorMap.h"
#include "VrnDspBsLog.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <cwchar>

#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

// Keeps parameter values as independent copies that outlive the variables or objects they came
// from. Values are filled either from the variables of a function, through the two slot lookups,
// or from a kernel object; both ways end in MakeParamVal, which does the copying. FreeParamVal is
// its counterpart and must match its allocators. Wide texts are copied with new[] and so need
// delete[], and a null source gives a null copy.
wchar_t *VrnMdlrWideDup(const wchar_t *Src)
{
    if (Src == nullptr)
        return nullptr;
    std::size_t n = std::wcslen(Src) + 1;
    wchar_t *Copy = new wchar_t[n];
    std::wmemcpy(Copy, Src, n);
    return Copy;
}

// Returns the address of the pointer, not the pointer, so that DecodeParams can install a new
// variable. Without local data this is the record's own default, shared by whoever uses that
// record. The index is not checked here.
void **VrnMdlrVarSlot(VrnMdlrFuncTableStruct *F, VrnMdlrFuncInfoClass *FI, int i)
{
    return FI != nullptr && FI->LocalData != nullptr ? &FI->LocalData->Params[i] : &F->Defaults[i];
}

// The text sits at different depths. A default slot is itself the text pointer, while a local slot
// points to a variable: a structure for files and check lists, a plain text pointer otherwise.
// Null is returned only for a missing local variable.
char **VrnMdlrTextSlot(VrnMdlrFuncTableStruct *F, VrnMdlrFuncInfoClass *FI, int i, unsigned int Type)
{
    bool Lcl = FI != nullptr && FI->LocalData != nullptr;
    if (!Lcl)
        return (char **)&F->Defaults[i];
    void *v = FI->LocalData->Params[i];
    if (v == nullptr)
        return nullptr;
    if (Type == VRN_MDLR_FILE)
        return &((VrnMdlrFileParamStruct *)v)->FileName;
    if (Type == VRN_MDLR_CHECK_LIST)
        return &((VrnMdlrCheckListParamStruct *)v)->Entries;
    return (char **)v;
}

// Src must point to what Type calls for, such as a double, an int, three doubles or a list,
// because it is cast without a check. Text is used for narrow and wide texts and for names, and
// wins over Src there. The caller owns the result and releases it with FreeParamVal.
VrnMdlrParamValStruct *VrnMdlrClass::MakeParamVal(const char *Text, const void *Src, int Type, int Extra)
{
    VrnMdlrParamValStruct *V = (VrnMdlrParamValStruct *)std::calloc(1, sizeof *V);
    V->Type = Type;
    V->Extra = Extra;
    if (VrnMdlrIsTextType(Type) || VrnMdlrIsObjectType(Type)) {
        const char *s = Text;
        if (s == nullptr && Src != nullptr)
            s = VrnMdlrIsObjectType(Type) ? ((const VrnMdlrObjNameStruct *)Src)->Name : (const char *)Src;
        // Text is never left null for these types: without any source it becomes an empty string.
        V->Text = strdup(s != nullptr ? s : "");
    } else if (Type == VRN_MDLR_REAL || Type == VRN_MDLR_ANIM_CTRL)
        V->Real = Src != nullptr ? *(const double *)Src : 0.0;
    else if (Type == VRN_MDLR_POINT || Type == VRN_MDLR_VECTOR || Type == VRN_MDLR_PT_OR_VEC) {
        // Without a source the vector stays at the zeros from calloc.
        if (Src != nullptr)
            std::memcpy(V->Vec, Src, sizeof V->Vec);
    } else if (VrnMdlrIsIntType(Type))
        V->Int = Src != nullptr ? *(const int *)Src : 0;
    else if (Type == VRN_MDLR_CHECK_BOX)
        V->Bool = Src != nullptr ? *(const unsigned char *)Src != 0 : 0;
    else if (Type & VRN_MDLR_LIST_BIT)
        V->List = Src != nullptr ? new TarvexMdlrDllListValsClass(*(const TarvexMdlrDllListValsClass *)Src)
                                 : new TarvexMdlrDllListValsClass((unsigned int)Type, 0);
    else if (Type == VRN_MDLR_WIDE_TEXT) {
        V->WText = Text != nullptr  ? VrnDspNarrowToWideDup(Text)
                   : Src != nullptr ? VrnMdlrWideDup((const wchar_t *)Src)
                                    : nullptr;
        if (V->WText == nullptr)
            V->WText = VrnMdlrWideDup(L"");
    } else if (Type == VRN_MDLR_CLR_MAP)
        V->ClrMap =
            Src != nullptr ? new VrnDspColorMapStruct(*(const VrnDspColorMapStruct *)Src) : new VrnDspColorMapStruct();
    else if (Type == VRN_MDLR_CHECK_LIST) {
        const unsigned char *s = (const unsigned char *)Src;
        size_t n = 0;
        // The length is found by the closing 255, which the source must have. The states 1, 0, 255
        // give n = 2 and three bytes; a null source gives just the closing 255.
        while (s != nullptr && s[n] != 255)
            n++;
        V->States = (unsigned char *)std::malloc(n + 1);
        if (n > 0)
            std::memcpy(V->States, s, n);
        V->States[n] = 255;
    }
    return V;
}

// Each member is released the way MakeParamVal allocated it. Members the type did not use are
// still null from calloc, and free and delete both accept null.
void VrnMdlrClass::FreeParamVal(VrnMdlrParamValStruct *Val)
{
    if (Val == nullptr)
        return;
    std::free(Val->Text);
    std::free(Val->States);
    delete Val->List;
    delete[] Val->WText;
    delete Val->ClrMap;
    std::free(Val);
}

// Fills the stored values from the current variables, replacing old ones, so it may be called
// again at any time. Decorations end up without a value.
bool VrnMdlrClass::InitParamVals(VrnMdlrFuncTableStruct *F, VrnMdlrFuncInfoClass *FI)
{
    for (int i = 0; i < F->NumParams && i < VRN_MDLR_MAX_PARAMS; i++) {
        int T = (int)VrnMdlrTypeWord(F->ParamTypes[i]);
        int Extra = (int)VrnMdlrTypeExtra(F->ParamTypes[i]);
        FreeParamVal(FI->ParamVals[i]);
        FI->ParamVals[i] = nullptr;
        if (VrnMdlrIsDecorType((unsigned int)T, (unsigned int)Extra))
            continue;
        void *v = *VrnMdlrVarSlot(F, FI, i);
        if (T == VRN_MDLR_WIDE_TEXT) {
            wchar_t **Slot = (wchar_t **)VrnMdlrTextSlot(F, FI, i, (unsigned int)T);
            // Going through the slot copies the text itself; v would be one level too high for a
            // local variable.
            FI->ParamVals[i] = MakeParamVal(nullptr, Slot != nullptr ? *Slot : nullptr, T, Extra);
        } else if (VrnMdlrIsTextType(T) || T == VRN_MDLR_CHOICE || T == VRN_MDLR_HIERARCHY_TOOLBAR ||
                   T == VRN_MDLR_CHECK_LIST) {
            char **Slot = VrnMdlrTextSlot(F, FI, i, (unsigned int)T);
            const char *s = Slot != nullptr ? *Slot : nullptr;
            if (VrnMdlrIsTextType(T))
                FI->ParamVals[i] = MakeParamVal(s != nullptr ? s : "", nullptr, T, Extra);
            else if (T == VRN_MDLR_CHECK_LIST) {
                std::string States;
                // Takes the number after each ':' as one state, the reverse of what DecodeParams
                // writes there: "x:0 y:1" gives the bytes 0 and 1. A null text gives no states,
                // only the closing 255 added below.
                for (const char *c = s; c != nullptr && (c = std::strchr(c, ':')) != nullptr; c++)
                    States += (char)std::atoi(c + 1);
                States += (char)255;
                FI->ParamVals[i] = MakeParamVal(nullptr, States.data(), T, Extra);
            } else {
                // The index follows the last ':', so "Linear:Cubic:1" gives 1 and a text without a
                // colon gives 0.
                const char *Colon = s != nullptr ? std::strrchr(s, ':') : nullptr;
                int Index = Colon != nullptr ? std::atoi(Colon + 1) : 0;
                FI->ParamVals[i] = MakeParamVal(nullptr, &Index, T, Extra);
            }
        } else
            FI->ParamVals[i] = MakeParamVal(nullptr, v, T, Extra);
    }
    return true;
}

// Warns about each parameter among the first Count that has no stored value, and returns false if
// there was one. Without a panel or a known function nothing is checked and the result is true.
bool VrnMdlrClass::CheckParamsFetched(VrnMdlrFuncInfoClass *FI, const char *FuncName, int Count)
{
    VrnMdlrFuncTableStruct *F = FI != nullptr && FI->Panel != nullptr ? FindFuncById(FI->FuncId) : nullptr;
    if (F == nullptr)
        return true;
    bool All = true;
    for (int i = 0; i < Count && i < F->NumParams && i < VRN_MDLR_MAX_PARAMS; i++) {
        unsigned int T = VrnMdlrTypeWord(F->ParamTypes[i]), Extra = VrnMdlrTypeExtra(F->ParamTypes[i]);
        if (VrnMdlrIsDecorType(T, Extra) || (Extra == 0 && T == VRN_MDLR_ANIM_CTRL))
            continue;
        const VrnMdlrParamValStruct *V = FI->ParamVals[i];
        // A value with Type 0 and Extra 1024 counts as not fetched, just like a missing one.
        if (V != nullptr && !(V->Type == 0 && V->Extra == 1024))
            continue;
        TarvexLogWarnPrintf("Warning: Parameter number %d was not fetched and used by function \"%s\"\n", i + 1,
                            FuncName != nullptr ? FuncName : "");
        All = false;
    }
    return All;
}

namespace {

/* The name an object value stands for: by request the result name quoted */
/* first in its parameter string (the name it was made under), else its   */
/* own name; "NONE" for an unnamed object.                                */
std::string ObjValueName(const IPObjectStruct *e, bool ByParamString)
{
    const char *Str = ByParamString ? AttrIDGetObjectStrAttrib(e, 350) : nullptr;
    const char *q1 = Str != nullptr ? std::strchr(Str, '"') : nullptr;
    const char *q2 = q1 != nullptr ? std::strchr(q1 + 1, '"') : nullptr;
    // Both quotes must be there. Otherwise the name falls back to the object's own, as it does
    // when the attribute is missing.
    if (q2 != nullptr)
        return std::string(q1 + 1, q2);
    return e->ObjName != nullptr && e->ObjName[0] != 0 ? e->ObjName : "NONE";
}

/* A list value of list type T from the members of the list object e;      */
/* NULL when a member does not fit the type (*Why says what is needed).   */
TarvexMdlrDllListValsClass *ListValOf(unsigned int T, const IPObjectStruct *e, const char **Why)
{
    TarvexMdlrDllListValsClass *L = new TarvexMdlrDllListValsClass(T, 0);
    for (int k = 0; k < IPListObjectLength(e); k++) {
        const IPObjectStruct *m = IPListObjectGet(e, k);
        bool Ok = true;
        if (T == VRN_MDLR_LIST_NUMBERS) {
            // The assignment inside the condition is intended: Ok keeps the result for the common
            // test below, here and in the next branches.
            if ((Ok = IP_IS_NUM_OBJ(m)))
                L->Insert(L->Length, m->U.R);
        } else if (T == VRN_MDLR_LIST_VECTORS) {
            if ((Ok = IP_IS_POINT_OBJ(m) || IP_IS_VEC_OBJ(m)))
                L->Insert(L->Length, m->U.Pt);
        } else if (T == VRN_MDLR_LIST_CTLPTS || T == VRN_MDLR_TABLE) {
            if ((Ok = IP_IS_CTLPT_OBJ(m)))
                L->Insert(L->Length, &m->U.CtlPt);
        } else if (T == VRN_MDLR_LIST_TEXTS) {
            if ((Ok = IP_IS_STR_OBJ(m)))
                L->Insert(L->Length, m->U.Str);
        } else
            L->Insert(L->Length, m->ObjName != nullptr ? m->ObjName : "");
        if (!Ok) {
            *Why = T == VRN_MDLR_LIST_NUMBERS   ? "a list of numbers"
                   : T == VRN_MDLR_LIST_VECTORS ? "a list of points or vectors"
                   : T == VRN_MDLR_LIST_TEXTS   ? "a list of strings"
                                                : "a list of control points";
            // One unfit member rejects the whole list, and the entries gathered so far are
            // released here since the caller gets only null.
            delete L;
            return nullptr;
        }
    }
    return L;
}

} // namespace

// Converts a kernel object into a stored value of type T, which the caller then owns. *Why is set
// at once and made more exact by the failing check, so it means something only when null is
// returned.
VrnMdlrParamValStruct *VrnMdlrParamValOfObj(unsigned int T, int Extra, const IPObjectStruct *e, bool ObjByParamString,
                                            const char **Why)
{
    *Why = "a value";
    if (e == nullptr)
        return nullptr;
    int Type = (int)T;
    if (T == VRN_MDLR_CHECK_LIST) {
        std::string States;
        for (int k = 0; IP_IS_OLST_OBJ(e) && k < IPListObjectLength(e); k++) {
            const IPObjectStruct *s = IPListObjectGet(e, k);
            if (!IP_IS_NUM_OBJ(s))
                break;
            States += (char)(unsigned char)std::lround(s->U.R);
        }
        // The loop above stops at the first member that is no number, which the sizes reveal: a
        // string in second place of three leaves one state against a length of 3.
        if (!IP_IS_OLST_OBJ(e) || (int)States.size() != IPListObjectLength(e)) {
            *Why = "a list of numbers";
            return nullptr;
        }
        States += (char)255;
        return VrnMdlrClass::MakeParamVal(nullptr, States.data(), Type, Extra);
    }
    if (VrnMdlrIsIntType(Type) || T == VRN_MDLR_CHECK_BOX || T == VRN_MDLR_REAL || T == VRN_MDLR_ANIM_CTRL) {
        if (!IP_IS_NUM_OBJ(e)) {
            *Why = "a number";
            return nullptr;
        }
        // Numbers are kept as doubles in the object, so integers are rounded rather than cut: 2.6
        // gives 3. A check box uses the rounded number too, so 0.4 counts as off.
        int i = (int)std::lround(e->U.R);
        unsigned char b = i != 0;
        // The pointer must match what MakeParamVal reads for the type: a byte for a check box, an
        // int for integer types, a double for the rest.
        const void *Src = T == VRN_MDLR_CHECK_BOX  ? (const void *)&b
                          : VrnMdlrIsIntType(Type) ? (const void *)&i
                                                   : (const void *)&e->U.R;
        return VrnMdlrClass::MakeParamVal(nullptr, Src, Type, Extra);
    }
    if (T == VRN_MDLR_POINT || T == VRN_MDLR_VECTOR || T == VRN_MDLR_PT_OR_VEC) {
        if (!IP_IS_POINT_OBJ(e) && !IP_IS_VEC_OBJ(e)) {
            *Why = "a point or a vector";
            return nullptr;
        }
        // Points and vectors are both read through U.Pt, so either kind fills any of the three
        // types.
        return VrnMdlrClass::MakeParamVal(nullptr, e->U.Pt, Type, Extra);
    }
    if (VrnMdlrIsTextType(Type) || T == VRN_MDLR_WIDE_TEXT) {
        if (!IP_IS_STR_OBJ(e)) {
            *Why = "a string";
            return nullptr;
        }
        return VrnMdlrClass::MakeParamVal(e->U.Str, nullptr, Type, Extra);
    }
    if (T & VRN_MDLR_LIST_BIT) {
        if (!IP_IS_OLST_OBJ(e)) {
            *Why = "a list";
            return nullptr;
        }
        TarvexMdlrDllListValsClass *L = ListValOf(T, e, Why);
        // ListValOf has already set *Why to the kind of members needed.
        if (L == nullptr)
            return nullptr;
        VrnMdlrParamValStruct *V = VrnMdlrClass::MakeParamVal(nullptr, L, Type, Extra);
        // MakeParamVal took a copy, so the temporary list is released here.
        delete L;
        return V;
    }
    if (VrnMdlrIsObjectType(Type)) {
        /* A number stands for no object ("false" in script commands).     */
        std::string Name = IP_IS_NUM_OBJ(e) && (e->ObjName == nullptr || e->ObjName[0] == 0)
                               ? "NONE"
                               : ObjValueName(e, ObjByParamString);
        return VrnMdlrClass::MakeParamVal(Name.c_str(), nullptr, Type, Extra);
    }
    *Why = "a parameter kind that takes no value";
    return nullptr;
}
