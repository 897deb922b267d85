/* Parameters read back from a script statement of a modelling function, */
/* the form the host echoes for a committed function.                    */
#include "VrnMdlr.h"
#include "VrnMdlrParamVars.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <strings.h>

#include "TarvexInterp.h"
#include "VrnDspBsLog.h"
#include "vorn/ip_obj.h"

namespace {

/* Types the echoed statement carries no argument for. */
bool TakesNoArgument(unsigned int T)
{
    return T == VRN_MDLR_LABEL || T == VRN_MDLR_TITLE || T == VRN_MDLR_BUTTON || T == VRN_MDLR_CLR_MAP ||
           T == VRN_MDLR_ANIM_CTRL || T == VRN_MDLR_WIDE_TEXT;
}

/* The statement made parseable: one terminated statement whose right side */
/* calls "list( ... )" in place of the host's "[-]Tarvex_<name>( ... )",    */
/* which the interpreter does not know, so the call's arguments are an     */
/* argument chain. Name gets the left side, Negated whether the call is    */
/* negated.                                                                 */
bool Rewrite(const char *Cmd, std::string *Text, std::string *Name, bool *Negated)
{
    std::string s = Cmd;
    while (!s.empty() && std::isspace((unsigned char)s.back()))
        s.pop_back();
    if (!s.empty() && s.back() == ':')
        s.back() = ';';
    if (s.empty() || s.back() != ';')
        s += ';';
    std::string::size_type Eq = s.find('=');
    if (Eq == std::string::npos)
        return false;
    std::string::size_type b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n", Eq - 1);
    *Name = b < Eq && e != std::string::npos && e >= b ? s.substr(b, e - b + 1) : "";
    std::string::size_type p = s.find_first_not_of(" \t\r\n", Eq + 1);
    *Negated = p != std::string::npos && s[p] == '-';
    std::string::size_type Head = *Negated ? s.find_first_not_of(" \t\r\n", p + 1) : p;
    if (Head == std::string::npos || strncasecmp(s.c_str() + Head, "Tarvex_", 7) != 0)
        return false;
    std::string::size_type End = Head + 7;
    while (End < s.size() && (std::isalnum((unsigned char)s[End]) || s[End] == '_'))
        End++;
    std::string::size_type Open = s.find_first_not_of(" \t\r\n", End);
    if (Open == std::string::npos || s[Open] != '(')
        return false;
    *Text = s.substr(0, p) + "list" + s.substr(Open);
    return true;
}

/* Whether list type T holds object names. */
bool IsNameList(unsigned int T)
{
    return (T & VRN_MDLR_LIST_BIT) != 0 && T != VRN_MDLR_LIST_NUMBERS && T != VRN_MDLR_LIST_VECTORS &&
           T != VRN_MDLR_LIST_CTLPTS && T != VRN_MDLR_TABLE && T != VRN_MDLR_LIST_TEXTS;
}

/* A list object of the names Arg's elements stand for. */
IPObjectStruct *NamesOf(const TarvexInterpCallArgStruct &Arg)
{
    IPObjectStruct *L = IPGenLISTObject(nullptr);
    for (const std::string &Name : Arg.Names)
        IPListObjectAppend(L, IPAllocObject(Name.c_str(), IP_OBJ_UNDEF, nullptr));
    return L;
}

} // namespace

bool VrnMdlrClass::ParseParamsFromCommand(const char *CmdText, VrnMdlrFuncTableStruct *F, VrnMdlrFuncInfoClass *FI)
{
    std::string Text, Name;
    bool Negated = false;
    if (CmdText == nullptr || F == nullptr || FI == nullptr || !Rewrite(CmdText, &Text, &Name, &Negated))
        return false;
    std::vector<TarvexInterpCallArgStruct> Args;
    bool Ok = TarvexInterpEvalCallArgs(Text.c_str(), &Args);
    int NumArgs = static_cast<int>(Args.size()), j = 0;

    /* The values go through the stored values and the parameter string,  */
    /* so the receiving variables are written as decoding writes them.    */
    InitParamVals(F, FI);
    for (int i = 0; Ok && i < F->NumParams && i < VRN_MDLR_MAX_PARAMS; i++) {
        unsigned int T = VrnMdlrTypeWord(F->ParamTypes[i]);
        int Extra = (int)VrnMdlrTypeExtra(F->ParamTypes[i]);
        if (i == 0 && F->Labels[0] != nullptr && strcasecmp(F->Labels[0], "name") == 0) {
            FreeParamVal(FI->ParamVals[0]);
            FI->ParamVals[0] = MakeParamVal(Name.c_str(), nullptr, (int)T, Extra);
            continue;
        }
        if (TakesNoArgument(T) || (*VrnMdlrVarSlot(F, FI, i) == nullptr && T != VRN_MDLR_TEXT && T != VRN_MDLR_FILE))
            continue;
        const TarvexInterpCallArgStruct *Arg = j < NumArgs ? &Args[static_cast<size_t>(j)] : nullptr;
        j++;
        IPObjectStruct *Names = Arg != nullptr && Arg->IsList && IsNameList(T) ? NamesOf(*Arg) : nullptr;
        const IPObjectStruct *e = Names != nullptr ? Names : Arg != nullptr ? Arg->Value : nullptr;
        const char *Why = nullptr;
        VrnMdlrParamValStruct *V = VrnMdlrParamValOfObj(T, Extra, e, false, &Why);
        if (Names != nullptr)
            IPFreeObject(Names);
        if (V == nullptr) {
            TarvexLogWarnPrintf("Parameter %d of \"%s\" needs %s.\n", i + 1, F->StrId != nullptr ? F->StrId : "", Why);
            Ok = false;
            break;
        }
        FreeParamVal(FI->ParamVals[i]);
        FI->ParamVals[i] = V;
    }
    for (TarvexInterpCallArgStruct &A : Args)
        IPFreeObject(A.Value);
    if (Ok && FI->NegateState != 0)
        FI->NegateState = Negated ? 2 : 1;
    char *Str = Ok ? EncodeParams(FI) : nullptr;
    const char *Semi = Str != nullptr ? std::strchr(Str, ';') : nullptr;
    Ok = Semi != nullptr && DecodeParams(F, Semi + 1, FI);
    std::free(Str);
    return Ok;
}
