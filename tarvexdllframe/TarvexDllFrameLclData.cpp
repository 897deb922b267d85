/* The local-data base and the steps every callback takes. */
#include "TarvexDllFrame.h"

#include <cstdlib>
#include <cstring>

// Keeps the storage behind a function's panel parameters and offers the small steps that callbacks
// share. The constructor hands the base class the default of parameter 0 as the name, but only
// when the record exists and that parameter is text. Binding puts a member's address into Params,
// so the panel and the local data work on the same storage. The remaining helpers start from an
// invocation: they find its record, detect its first call, and read or write a parameter.
VrnMdlrDllLclDataClass::VrnMdlrDllLclDataClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrLclDataClass(Rec != nullptr && Rec->NumParams > 0 && VrnMdlrTypeWord(Rec->ParamTypes[0]) == VRN_MDLR_TEXT
                              ? static_cast<const char *>(Rec->Defaults[0])
                              : nullptr)
{
}

VrnMdlrDllLclDataClass::~VrnMdlrDllLclDataClass()
{
    for (char **Name : GeomNames) {
        std::free(*Name);
        *Name = nullptr;
    }
    for (TarvexMdlrDllListValsClass *List : Lists)
        delete List;
    for (VrnMdlrChoiceParamStruct *C : Choices) {
        VornFree(C->Options);
        VornFree(C->Selected);
        VornFree(C->Extra);
    }
}

void VrnMdlrDllLclDataClass::BindChoice(int Idx, VrnMdlrChoiceParamStruct &Member, const char *Options)
{
    Member = VrnMdlrChoiceParamStruct{VornStrdup(Options), nullptr, nullptr, 0, false};
    Params[Idx] = &Member;
    Choices.push_back(&Member);
}

TarvexMdlrDllListValsClass *VrnMdlrDllLclDataClass::BindList(int Idx, VrnMdlrExprType Type)
{
    // Owned here through Lists and deleted in the destructor; the returned pointer is only
    // borrowed.
    auto *List = new TarvexMdlrDllListValsClass(Type, 0);
    Lists.push_back(List);
    /* The host writes into the list object itself. */
    Params[Idx] = List;
    return List;
}

const VrnMdlrFuncTableStruct *VrnMdlrDllRecordOf(VrnMdlrFuncInfoClass *FI)
{
    return FI != nullptr ? TarvexMdlrDllGetFuncTableByFuncId(FI, FI->FuncId) : nullptr;
}

bool VrnMdlrDllFirstCall(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrDllLclDataClass>(FI);
    if (L == nullptr || !L->FirstCall)
        return false;
    L->FirstCall = false;
    return true;
}

std::string VrnMdlrDllParamText(VrnMdlrFuncInfoClass *FI, int Idx)
{
    // The first call passes no buffer and only asks for the size; the second fills the buffer. At
    // least one byte is reserved, so an empty or failed answer still yields an empty string.
    const int n = TarvexMdlrDllGetInputParameter(FI, Idx, nullptr, 0);
    std::string Buf(n > 0 ? static_cast<size_t>(n) : 1, '\0');
    TarvexMdlrDllGetInputParameter(FI, Idx, Buf.data(), 0);
    Buf.resize(std::strlen(Buf.c_str()));
    return Buf;
}

void VrnMdlrDllWriteParam(VrnMdlrFuncInfoClass *FI, int Idx, const void *Value)
{
    // Intermediate refresh is off only around the write, and is on afterwards whatever it was
    // before.
    TarvexMdlrDllEnableIntermediateRefresh(FI, false);
    TarvexMdlrDllSetInputParameter(FI, Idx, Value);
    TarvexMdlrDllEnableIntermediateRefresh(FI, true);
}
