/* The script statement echoed for a committed function, and the script-   */
/* text accumulator it goes into.                                           */
#include "VrnMdlr.h"
#include "VrnDB.h"
#include "VrnMdlrParamVars.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "VrnDspBsLog.h"
#include "VrnMdlrHostServices.h"

namespace {

// The one accumulator that SIPrintf appends to and TakeSIText empties.
std::string &SIText()
{
    static std::string Text;
    return Text;
}

// Formats using fewer than three values ignore the rest. Output is cut at 127 characters.
std::string ScriptFmt(const char *F, double a, double b = 0, double c = 0)
{
    char Buf[128];
    std::snprintf(Buf, sizeof Buf, F, a, b, c);
    return Buf;
}

} // namespace

// NULL gives an empty pair of quotes. The backslash is escaped as well, so that one at the end of
// the text cannot swallow the closing quote.
std::string VrnMdlrScriptQuoted(const char *Text)
{
    std::string q = "\"";
    for (const char *c = Text != nullptr ? Text : ""; *c != 0; c++) {
        if (*c == '"' || *c == '\\')
            q += '\\';
        q += *c;
    }
    return q + "\"";
}

// Adds the text as it is, without a separator or line end; the function info is not used.
void VrnMdlrClass::SIPrintf(VrnMdlrFuncInfoClass *, const char *Text)
{
    SIText() += Text != nullptr ? Text : "";
}

// The swap leaves the accumulator empty, so each piece of text is handed out once.
std::string VrnMdlrClass::TakeSIText()
{
    std::string Text;
    Text.swap(SIText());
    return Text;
}

// Builds the statement from the parameter string stored with the result object, not from the
// current variables. Decoding that string overwrites the receiving variables, which are then read
// back one by one. FI->ResultName must already name an object in the scene; otherwise a warning is
// logged and no text is added.
void VrnMdlrClass::GenScriptCommand(VrnMdlrFuncInfoClass *FI, int FuncId)
{
    VrnMdlrFuncTableStruct *F = FindFuncById(FuncId);
    if (F == nullptr)
        return;
    std::string ResultName = FI->ResultName != nullptr ? FI->ResultName : "";
    std::string ParamStr;
    const char *Semi = nullptr;
    // The tests depend on their order: the database must exist before the lookup, and Semi is set
    // only after a string was found. The part up to the first ';' is not parameter data and is
    // skipped.
    if (ResultName.empty() || VrnDspGetSceneDB() == nullptr ||
        !VrnDspGetSceneDB()->FindObjectParamString(ResultName.c_str(), &ParamStr) ||
        (Semi = std::strchr(ParamStr.c_str(), ';')) == nullptr || !DecodeParams(F, Semi + 1, FI)) {
        TarvexLogWarnPrintf(
            "Failed to fetch object's parameters, in function \"%s\" - cannot generate script command.\n",
            F->StrId != nullptr ? F->StrId : "");
        return;
    }

    std::string ScriptName, Args;
    for (int i = 0; i < F->NumParams && i < VRN_MDLR_MAX_PARAMS; i++) {
        unsigned int T = VrnMdlrTypeWord(F->ParamTypes[i]);
        void *v = *VrnMdlrVarSlot(F, FI, i);
        std::string Arg;
        // ParseParamsFromCommand skips the same parameters, which keeps argument positions in
        // step. Text and file types go on even without a variable and yield an empty quoted
        // string.
        if (v == nullptr && T != VRN_MDLR_TEXT && T != VRN_MDLR_FILE)
            continue;
        switch (T) {
        // %g keeps six significant digits, so 1234567.8 is written as 1.23457e+06.
        case VRN_MDLR_REAL: Arg = ScriptFmt("%g", *(double *)v); break;
        case VRN_MDLR_POINT:
        case VRN_MDLR_VECTOR:
        case VRN_MDLR_PT_OR_VEC: {
            const double *d = (const double *)v;
            Arg = ScriptFmt(T == VRN_MDLR_POINT ? "point( %g, %g, %g )" : "vector( %g, %g, %g )", d[0], d[1], d[2]);
            break;
        }
        case VRN_MDLR_TEXT:
        case VRN_MDLR_DIRECTORY:
        case VRN_MDLR_FONT:
        case VRN_MDLR_FILE: {
            char **Slot = VrnMdlrTextSlot(F, FI, i, T);
            std::string Text = Slot != nullptr && *Slot != nullptr ? *Slot : "";
            // A first parameter labelled "name" supplies the function name instead of an argument:
            // "Box_3" leads to "Tarvex_Box".
            if (T == VRN_MDLR_TEXT && i == 0 && F->Labels[0] != nullptr && strcasecmp(F->Labels[0], "name") == 0) {
                ScriptName = Text.substr(0, 246);
                ScriptName = ScriptName.substr(0, ScriptName.find('_'));
                continue;
            }
            // Without local data, a file text loses everything up to its first comma: "a,b"
            // becomes "b".
            if (T == VRN_MDLR_FILE && FI->LocalData == nullptr && Text.find(',') != std::string::npos)
                Text = Text.substr(Text.find(',') + 1);
            Arg = VrnMdlrScriptQuoted(Text.c_str());
            break;
        }
        case VRN_MDLR_CHOICE:
        case VRN_MDLR_HIERARCHY_TOOLBAR: {
            char **Slot = VrnMdlrTextSlot(F, FI, i, T);
            // Only the number after the first ':' is written, 0 when there is none.
            const char *Colon = Slot && *Slot ? std::strchr(*Slot, ':') : nullptr;
            Arg = std::to_string(Colon != nullptr ? std::atoi(Colon + 1) : 0);
            break;
        }
        case VRN_MDLR_INTEGER:
        case VRN_MDLR_INTEGER2:
        case VRN_MDLR_ROW_COL:
        case VRN_MDLR_ROW_COL_DEPTH:
        case VRN_MDLR_END_COND:
        case VRN_MDLR_PARAMETRIZATION: Arg = std::to_string(*(int *)v); break;
        case VRN_MDLR_CHECK_BOX: Arg = *(bool *)v ? "true" : "false"; break;
        case VRN_MDLR_CHECK_LIST: {
            char **Slot = VrnMdlrTextSlot(F, FI, i, T);
            Arg = "list( ";
            bool First = true;
            // Collects the number after each colon: ":1:0" becomes "list( 1, 0 )".
            for (const char *c = Slot ? *Slot : nullptr; c != nullptr && (c = std::strchr(c, ':')) != nullptr; c++) {
                Arg += (First ? "" : ", ") + std::to_string(std::atoi(c + 1));
                First = false;
            }
            Arg += " )";
            break;
        }
        default:
            if (T & VRN_MDLR_LIST_BIT)
                Arg = VrnMdlrListScriptArg(T, (const TarvexMdlrDllListValsClass *)v);
            else if (T < 0x1000000 && (T & VRN_MDLR_OBJECT_BITS) != 0) {
                const char *Name = ((VrnMdlrObjNameStruct *)v)->Name;
                // An object parameter without a name still writes an argument, so the ones after
                // it keep their positions.
                Arg = Name == nullptr || std::strcmp(Name, "NONE") == 0 ? "false" : Name;
            }
            break;
        }
        // Arg is empty for types that have no script form, such as labels. An empty text still
        // counts, because its quotes are part of Arg.
        if (!Arg.empty())
            Args += (Args.empty() ? "" : ", ") + Arg;
    }
    // NegateState 2 puts a minus before the call, as in "Obj = -Tarvex_Box( 1, 2 )". No ';' is
    // added here; Rewrite supplies it when such a statement is read back.
    std::string Stmt =
        ResultName + (FI->NegateState == 2 ? " = -Tarvex_" : " = Tarvex_") + ScriptName + "( " + Args + " )";
    SIPrintf(FI, Stmt.c_str());
}
