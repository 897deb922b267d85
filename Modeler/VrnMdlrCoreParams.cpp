/* Table operations on the running function's parameters. Without a panel   */
/* they work on the context's stored values; the panel side belongs to the  */
/* panel layer and is reached through the host services.                    */
#include "VrnMdlrCoreOps.h"
#include "VrnMdlrColorMap.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <strings.h>

#include "TarvexMdlrDllListVals.h"
#include "VrnDspBsLog.h"
#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnMdlr.h"
#include "VrnMdlrHostServices.h"

namespace {

/* Parameter Index as the geometry of one object type; on failure both    */
/* outputs are NULL and, for a committing or named run, the status says so.*/
template <typename T>
bool FetchGeom(VrnMdlrFuncInfoClass *FI, const char *FuncName, int Index, T **Out, IPObjType ObjType, const char *Kind,
               T *(*Get)(IPObjectStruct *))
{
    // With no place to put the geometry, nothing is fetched and the call counts as a success, so a
    // NULL Out never leads to the failure message.
    if (Out == nullptr)
        return true;
    IPObjectStruct *Obj = nullptr;
    VrnMdlrCore::GetInputParameter(FI, Index, &Obj, 0);
    *Out = Obj != nullptr && Obj->ObjType == ObjType ? Get(Obj) : nullptr;
    // Both a wrong object type and an object of the right type with no geometry in it end up as
    // NULL here, and both count as failure.
    if (*Out != nullptr)
        return true;
    // A parameter that is not chosen yet is normal while the user is still working in the panel,
    // so the failure is then only returned. It is reported once the run has a result name, or on
    // event 6 (OK) or 7 (Apply).
    if (FI != nullptr && (FI->ResultName != nullptr || FI->CBFunc == 6 || FI->CBFunc == 7)) {
        // For FuncName "Sweep", Kind "curve" and Index 1 the text reads "Sweep: Failed to select a
        // curve, parameter 1.", where the number is the zero-based parameter index.
        std::string Msg = std::string(FuncName != nullptr ? FuncName : "") + ": Failed to select a " + Kind +
                          ", parameter " + std::to_string(Index) + ".";
        VrnMdlrCore::StatusPrintf(FI, 0, Msg.c_str());
    }
    return false;
}

/* A value read from the panel also becomes the stored value, which the   */
/* parameter string of a committed result is made from.                    */
void StorePanelValue(VrnMdlrFuncInfoClass *FI, int Index, VrnMdlrExprType Type, const void *Out)
{
    unsigned int T = VrnMdlrTypeWord(Type);
    int Extra = (int)VrnMdlrTypeExtra(Type);
    // Decoration entries and type 0 carry no value, and the range test guards the ParamVals array.
    // In these cases the previously stored value stays as it is.
    if (Index < 0 || Index >= VRN_MDLR_MAX_PARAMS || T == 0 || VrnMdlrIsDecorType(T, 0))
        return;
    VrnMdlrParamValStruct *V;
    if (VrnMdlrIsObjectType(T)) {
        // For object types Out points to an object pointer. Only the name is stored, and
        // VrnMdlrCoreGetParamVal looks it up again on each read, so the stored value never holds
        // on to an object that may be deleted meanwhile.
        const IPObjectStruct *Obj = *(IPObjectStruct *const *)Out;
        V = VrnMdlrClass::MakeParamVal(Obj != nullptr && Obj->ObjName != nullptr ? Obj->ObjName : "NONE", nullptr,
                                       (int)T, Extra);
    } else if (VrnMdlrIsTextType(T))
        V = VrnMdlrClass::MakeParamVal((const char *)Out, nullptr, (int)T, Extra);
    else if ((T == VRN_MDLR_CHOICE || T == VRN_MDLR_HIERARCHY_TOOLBAR) && FI->LocalData != nullptr &&
             Out == FI->LocalData->Params[Index])
        V = VrnMdlrClass::MakeParamVal(nullptr, &((const VrnMdlrChoiceParamStruct *)Out)->Index, (int)T, Extra);
    else
        V = VrnMdlrClass::MakeParamVal(nullptr, Out, (int)T, Extra);
    // The slot owns its value, so the old one is released before the pointer is replaced.
    VrnMdlrClass::FreeParamVal(FI->ParamVals[Index]);
    FI->ParamVals[Index] = V;
}

} // namespace

/* Stored value Index copied into Buf by its type; Size gets the value's    */
/* size (-1 for lists and objects). Returns the stored type and extra.     */
VrnMdlrExprType VrnMdlrCoreGetParamVal(void *Buf, VrnMdlrFuncInfoClass *FI, int Index, int *Size)
{
    const VrnMdlrParamValStruct *V =
        FI != nullptr && Index >= 0 && Index < VRN_MDLR_MAX_PARAMS ? FI->ParamVals[Index] : nullptr;
    *Size = 4;
    // Buf is left untouched for a missing value, so whatever the caller put there beforehand
    // remains, such as the 0.0 preset in HandleMMouseSecondaryEventModifier.
    if (V == nullptr)
        return ((VrnMdlrExprType)1024) << 32;
    unsigned int T = (unsigned int)V->Type;
    // The type word fills the low 32 bits and the extra the high 32. Extra 3 with type 64 gives
    // 0x300000040. T is unsigned, so widening it cannot spill sign bits into the extra.
    VrnMdlrExprType Type = ((VrnMdlrExprType)(unsigned int)V->Extra << 32) | T;
    if (T == VRN_MDLR_REAL || T == VRN_MDLR_ANIM_CTRL) {
        *Size = sizeof(double);
        if (Buf)
            std::memcpy(Buf, &V->Real, sizeof(double));
    } else if (T == VRN_MDLR_POINT || T == VRN_MDLR_VECTOR || T == VRN_MDLR_PT_OR_VEC) {
        *Size = sizeof V->Vec;
        if (Buf)
            std::memcpy(Buf, V->Vec, sizeof V->Vec);
    } else if (VrnMdlrIsTextType(T)) {
        // The size includes the terminator: "abc" gives 4, and a NULL text counts as the empty
        // string with size 1. Callers can therefore ask with a NULL Buf first and allocate exactly
        // that much.
        const char *s = V->Text != nullptr ? V->Text : "";
        *Size = (int)std::strlen(s) + 1;
        if (Buf)
            std::memcpy(Buf, s, (size_t)*Size);
    } else if (T == VRN_MDLR_WIDE_TEXT) {
        // Here the size counts wide characters, not bytes, so "abc" gives 4 whatever the width of
        // wchar_t. A caller has to allocate that many wchar_t elements.
        const wchar_t *w = V->WText != nullptr ? V->WText : L"";
        *Size = (int)std::wcslen(w) + 1;
        if (Buf)
            std::wmemcpy((wchar_t *)Buf, w, (size_t)*Size);
    } else if (T == VRN_MDLR_CLR_MAP) {
        // Buf must have room for a whole VrnDspColorMapStruct, as the complete record is assigned.
        if (Buf && V->ClrMap != nullptr)
            *(VrnDspColorMapStruct *)Buf = *V->ClrMap;
    } else if (VrnMdlrIsIntType(T)) {
        if (Buf)
            std::memcpy(Buf, &V->Int, sizeof(int));
    } else if (T == VRN_MDLR_CHECK_BOX) {
        // The receiver is a bool, so the stored value is reduced to true or false, and only a bool
        // is written although Size stays 4.
        if (Buf)
            *(bool *)Buf = V->Bool != 0;
    } else if (T & VRN_MDLR_LIST_BIT) {
        *Size = -1;
        // Buf must already be a constructed list object, because Copy is called on it. When no
        // list is stored, its contents stay as they are.
        if (Buf && V->List != nullptr)
            ((TarvexMdlrDllListValsClass *)Buf)->Copy(*V->List);
    } else if (VrnMdlrIsObjectType(T)) {
        *Size = -1;
        IPObjectStruct *Obj = nullptr;
        VrnDBClass *DB = VrnDspGetSceneDB();
        // "NONE" is how StorePanelValue and SetInputParameter record that no object is chosen, so
        // it is not looked up. Buf then gets NULL, just as it does when the named object no longer
        // exists.
        if (DB != nullptr && V->Text != nullptr && std::strcmp(V->Text, "NONE") != 0)
            if (VrnDspDbObjectClass *n = DB->FindObjectByName(V->Text, false, false, false))
                Obj = n->Obj;
        if (Buf)
            *(IPObjectStruct **)Buf = Obj;
    }
    return Type;
}

namespace VrnMdlrCore {

// Reads from the panel if one is open, otherwise from the stored values, and returns the value's
// size. A NULL Out only asks for the size. Objects need further work afterwards: a check against
// the result's name and conversion by GetObjPolygons.
int GetInputParameter(VrnMdlrFuncInfoClass *FI, int Index, void *Out, int)
{
    if (FI == nullptr)
        return 0;
    int Size = 0;
    unsigned int T;
    if (FI->Panel != nullptr) {
        bool Found = false;
        VrnMdlrExprType Type = VrnMdlrHostServices().GetPanelParameter(FI, Index, Out, &Size, &Found);
        // A size query has to leave here, since StorePanelValue reads the value through Out.
        if (Out == nullptr)
            return Size;
        T = VrnMdlrTypeWord(Type);
        // This comes before the object is converted further down, so the stored name is that of
        // the object chosen in the panel.
        StorePanelValue(FI, Index, Type, Out);
    } else {
        /* As with a panel, a choice's member of the local data takes the   */
        /* chosen index into its Index.                                     */
        const VrnMdlrParamValStruct *V = Index >= 0 && Index < VRN_MDLR_MAX_PARAMS ? FI->ParamVals[Index] : nullptr;
        bool ChoiceMember = V != nullptr && (V->Type == VRN_MDLR_CHOICE || V->Type == VRN_MDLR_HIERARCHY_TOOLBAR) &&
                            Out != nullptr && FI->LocalData != nullptr && Out == FI->LocalData->Params[Index];
        // Only the address of the function's own member is treated as a choice record. A caller
        // passing a plain int gets the index written straight into it.
        void *Into = ChoiceMember ? &static_cast<VrnMdlrChoiceParamStruct *>(Out)->Index : Out;
        T = VrnMdlrTypeWord(VrnMdlrCoreGetParamVal(Into, FI, Index, &Size));
    }
    if (!VrnMdlrIsObjectType(T))
        return Size;
    // Without a panel the stored size of an object is -1. A size query answers 4 instead, so it
    // cannot be taken for a list.
    if (Out == nullptr)
        return 4;
    IPObjectStruct *Obj = *(IPObjectStruct **)Out;
    if (Obj == nullptr)
        return Size;
    // The comparison ignores case because InsertModelingFuncObj puts result names in upper case: a
    // parameter "pipe" clashes with a result "PIPE". Accepting it would make the function depend
    // on its own output.
    if (Obj->ObjName != nullptr && FI->ResultName != nullptr && strcasecmp(Obj->ObjName, FI->ResultName) == 0) {
        std::string Msg = std::string("\"") + FI->ResultName + "\" is both a parameter and the resulting object.";
        StatusPrintf(FI, 0, Msg.c_str());
        return 0;
    }
    *(IPObjectStruct **)Out = VrnMdlrClass::GetObjPolygons(Obj);
    return Size;
}

/* Every parameter of the function into its receiving member of the local */
/* data; NULL when a curve, surface or trivariate could not be had (the   */
/* others are fetched all the same) or without local data.                */
VrnMdlrLclDataClass *GetInputParameters(VrnMdlrFuncInfoClass *FI)
{
    /* The object types fetched through the geometry getters. */
    constexpr unsigned int CurveParam = 64, SurfaceParam = 128, TrivarParam = 4096;
    const VrnMdlrFuncTableStruct *F = FI != nullptr ? VrnMdlrClass::FindFuncById(FI->FuncId) : nullptr;
    VrnMdlrLclDataClass *L = FI != nullptr ? FI->LocalData : nullptr;
    if (F == nullptr || L == nullptr)
        return nullptr;
    // This name only introduces the failure messages. The default of the first parameter serves
    // when that parameter is plain text, otherwise the menu label.
    const char *FuncName = F->Defaults[0] != nullptr && VrnMdlrTypeWord(F->ParamTypes[0]) == VRN_MDLR_TEXT
                               ? (const char *)F->Defaults[0]
                               : F->MenuLabel;
    bool Ok = true;
    /* The member's name half follows while every fetch has succeeded. */
    auto TakeName = [&](VrnMdlrObjNameStruct *Member, const char *Name) {
        if (Ok && Member->Obj != nullptr) {
            // The name is a strdup copy owned by the member, so the previous one is freed first. A
            // missing name is stored as an empty string, not as NULL.
            std::free(Member->Name);
            Member->Name = strdup(Name != nullptr ? Name : "");
        }
    };
    auto ReadText = [&](int i, char **Slot) {
        // The first call asks for the size and the second fills the buffer. For a missing value
        // the size is 4 and nothing is written, so the zero-filled buffer yields an empty string.
        int Size = GetInputParameter(FI, i, nullptr, 0);
        std::string Buf(Size > 0 ? (size_t)Size : 1, '\0');
        GetInputParameter(FI, i, Buf.data(), 0);
        std::free(*Slot);
        *Slot = strdup(Buf.c_str());
    };
    for (int i = 0; i < F->NumParams && i < VRN_MDLR_MAX_PARAMS; i++) {
        void *Member = L->Params[i];
        unsigned int T = VrnMdlrTypeWord(F->ParamTypes[i]);
        // Labels, titles and buttons have no value to read, and a NULL member means that nothing
        // receives this parameter.
        if (Member == nullptr || T == VRN_MDLR_LABEL || T == VRN_MDLR_TITLE || T == VRN_MDLR_BUTTON)
            continue;
        auto *Obj = (VrnMdlrObjNameStruct *)Member;
        if (T == CurveParam || T == SurfaceParam || T == TrivarParam) {
            bool Got = T == CurveParam     ? GetCurveParameter(FI, FuncName, i, (CagdCrvStruct **)&Obj->Obj)
                       : T == SurfaceParam ? GetSurfaceParameter(FI, FuncName, i, (CagdSrfStruct **)&Obj->Obj)
                                           : GetTrivariateParameter(FI, FuncName, i, (TrivTVStruct **)&Obj->Obj);
            Ok = Ok && Got;
            // The member now holds a bare curve, surface or trivariate behind an object pointer
            // type, so ObjName must not be read through it. The name comes from the stored value
            // instead, which the fetch has just refreshed if a panel is open.
            const VrnMdlrParamValStruct *V = FI->ParamVals[i];
            TakeName(Obj, V != nullptr ? V->Text : nullptr);
        } else if (T == VRN_MDLR_TEXT || T == VRN_MDLR_DIRECTORY || T == VRN_MDLR_FONT)
            ReadText(i, (char **)Member);
        else if (T == VRN_MDLR_FILE)
            ReadText(i, &((VrnMdlrFileParamStruct *)Member)->FileName);
        else if (T == VRN_MDLR_WIDE_TEXT) {
            int Size = GetInputParameter(FI, i, nullptr, 0);
            wchar_t **Slot = (wchar_t **)Member;
            // Wide strings are allocated with new[] and narrow ones with strdup, so the two must
            // be released differently. The trailing parentheses zero the new array, which leaves
            // an empty string if nothing is written.
            delete[] * Slot;
            *Slot = new wchar_t[Size > 0 ? (size_t)Size : 1]();
            GetInputParameter(FI, i, *Slot, 0);
        } else if (VrnMdlrIsObjectType(T)) {
            GetInputParameter(FI, i, &Obj->Obj, 0);
            TakeName(Obj, Obj->Obj != nullptr ? Obj->Obj->ObjName : nullptr);
        } else
            GetInputParameter(FI, i, Member, 0);
    }
    return Ok ? L : nullptr;
}

// Value's form follows the parameter's type: the characters themselves for text, the object itself
// for objects (GetInputParameter takes the address of an object pointer), and the address of the
// value for the rest. With a panel open the panel layer takes the value and the stored one is not
// changed here.
bool SetInputParameter(VrnMdlrFuncInfoClass *FI, int Index, const void *Value)
{
    if (FI == nullptr || Index < 0 || Index >= VRN_MDLR_MAX_PARAMS)
        return false;
    if (FI->Panel != nullptr) {
        VrnMdlrHostServices().SetPanelParameter(FI, Index, Value);
        return true;
    }
    VrnMdlrParamValStruct *&V = FI->ParamVals[Index];
    // The stored value is the only source of the type, so type and extra carry over to the new
    // value. An empty slot gets type 0 and extra 1024, the same pair VrnMdlrCoreGetParamVal
    // reports for it.
    int Type = V != nullptr ? V->Type : 0, Extra = V != nullptr ? V->Extra : 1024;
    VrnMdlrParamValStruct *New = nullptr;
    if (VrnMdlrIsTextType((unsigned int)Type))
        New = VrnMdlrClass::MakeParamVal((const char *)Value, nullptr, Type, Extra);
    else if (VrnMdlrIsObjectType((unsigned int)Type)) {
        const IPObjectStruct *Obj = (const IPObjectStruct *)Value;
        New = VrnMdlrClass::MakeParamVal(Obj != nullptr && Obj->ObjName ? Obj->ObjName : "NONE", nullptr, Type, Extra);
    } else
        New = VrnMdlrClass::MakeParamVal(nullptr, Value, Type, Extra);
    // The replacement is built while the old value still exists, since Value may point into it.
    VrnMdlrClass::FreeParamVal(V);
    V = New;
    return true;
}

// Crv gets the pointer held by the object, not a copy, so the curves remain the object's.
bool GetCurveParameter(VrnMdlrFuncInfoClass *FI, const char *FuncName, int Index, CagdCrvStruct **Crv)
{
    return FetchGeom<CagdCrvStruct>(FI, FuncName, Index, Crv, IP_OBJ_CURVE, "curve",
                                    [](IPObjectStruct *O) { return O->U.Crvs; });
}

bool GetSurfaceParameter(VrnMdlrFuncInfoClass *FI, const char *FuncName, int Index, CagdSrfStruct **Srf)
{
    return FetchGeom<CagdSrfStruct>(FI, FuncName, Index, Srf, IP_OBJ_SURFACE, "surface",
                                    [](IPObjectStruct *O) { return O->U.Srfs; });
}

bool GetTrivariateParameter(VrnMdlrFuncInfoClass *FI, const char *FuncName, int Index, TrivTVStruct **TV)
{
    return FetchGeom<TrivTVStruct>(FI, FuncName, Index, TV, IP_OBJ_TRIVAR, "trivariate",
                                   [](IPObjectStruct *O) { return O->U.Trivars; });
}

/* A spatial-mouse handler steps real parameter Index by 0.02 for every    */
/* move of Axes[Axis + 3] of more than 0.02 beyond the last coordinate seen */
/* (by any handler), up while the coordinate lies above where the caller's */
/* gesture started and down otherwise. The new value is written without an */
/* intermediate refresh; the refresh switch is on afterwards.              */
double HandleMMouseSecondaryEventModifier(VrnMdlrFuncInfoClass *FI, const double *Axes, int Axis, char *Started,
                                          double *Start, int Index, bool NonNegative)
{
    static double LastCoord = 0.0;
    constexpr double Step = 0.02;
    double Value = 0.0;
    // Axes must have at least six elements, because axes 0 to 2 read elements 3 to 5.
    if (FI == nullptr || Axes == nullptr || Started == nullptr || Start == nullptr || Axis < 0 || Axis > 2) {
        TarvexLogErrPrintf("HandleMMouseSecondaryEventModifier: invalid axis %d or missing state.\n", Axis);
        return Value;
    }
    GetInputParameter(FI, Index, &Value, 0);
    const double c = Axes[Axis + 3];
    // The first call of a gesture only records where it started. The parameter is written back
    // unchanged.
    if (*Started == 0) {
        *Start = c;
        *Started = 1;
    } else if (c > *Start) {
        // With the last coordinate at 0.10, a move to 0.13 raises 1.00 to 1.02, while a move to
        // 0.11 changes nothing. The step is the same however far the move goes.
        if (c - LastCoord > Step)
            Value += Step;
    } else if (LastCoord - c > Step) {
        Value -= Step;
        // Stepping down from 0.01 would give -0.01, which becomes 0 here. Upward steps need no
        // such limit.
        if (NonNegative && Value <= 0.0)
            Value = 0.0;
    }
    // The coordinate is remembered even when no step was taken, so a slow drift of 0.01 per call
    // never adds up to a step.
    LastCoord = c;
    EnableIntermediateRefresh(FI, 0);
    SetInputParameter(FI, Index, &Value);
    EnableIntermediateRefresh(FI, 1);
    return Value;
}

} // namespace VrnMdlrCore
