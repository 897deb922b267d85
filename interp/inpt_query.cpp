/* IQUERY: the built-in tables (and user functions) on the standard output,
 * in the line forms a GUI builder reads. */
#include <cstdio>

#include "inpt_prsr.h"

namespace {

// Writes the function tables, the user functions and the constants to standard output with printf.
// VornQuery picks the form from its rounded argument: 1 gives a prefixed line per entry, with
// parameter count and type masks for functions, 2 gives bare names without the user functions, and
// other values print nothing. The tables are only read here, and the user functions are walked
// through their Next links.
const char *const GUI_PREFIX = "<<GUI>> ";

void PrintMasks(const InptBuiltinFuncStruct &Row)
{
    // A row taking any number of parameters, or none, gets an empty bracket; the caller has
    // already printed the opening one.
    if (Row.NumParams != INPT_ANY_PARAMS && Row.NumParams != 0) {
        for (int i = 0; i < Row.NumParams && i < INPT_MAX_FUNC_PARAMS; i++)
            std::printf("%s%05x", i == 0 ? "" : " ", Row.ParamMasks[i]);
    }
    std::printf("]\n");
}

void VornQueryGuiTables()
{
    for (int i = 0; i < NumFuncTableSize; i++) {
        const InptBuiltinFuncStruct &r = NumFuncTable[i];
        std::printf("%sDEFFUNC 00002 %-10s %3d [", GUI_PREFIX, r.Name, r.NumParams);
        PrintMasks(r);
    }
    for (int i = 0; i < ObjFuncTableSize; i++) {
        const InptBuiltinFuncStruct &r = ObjFuncTable[i];
        std::printf("%sDEFFUNC %05x %-10s %3d [", GUI_PREFIX, r.ResultMask, r.Name, r.NumParams);
        PrintMasks(r);
    }
    for (int i = 0; i < ProcFuncTableSize; i++) {
        const InptBuiltinFuncStruct &r = ProcFuncTable[i];
        // Reserved rows have an empty name and would give a line with a blank name field.
        if (r.Name[0] == 0)
            continue;
        std::printf("%sDEFFUNC 00000 %-10s %3d [", GUI_PREFIX, r.Name, r.NumParams);
        PrintMasks(r);
    }
    for (const InptUserFuncStruct *UF = GlblUserFunctions; UF != nullptr; UF = UF->Next) {
        std::printf("%sDEFUFUNC %05x %-10s %3d [", GUI_PREFIX, UF->IsFunction ? INPT_ANY_EXPR : 0, UF->Name,
                    UF->NumParams);
        for (int i = 0; i < UF->NumParams; i++)
            std::printf("%s%05x", i == 0 ? "" : " ", INPT_ANY_EXPR);
        std::printf("]\n");
    }
    for (int i = 0; i < ConstantTableSize; i++)
        std::printf("%sDEFCONST %-10s %-17.15f\n", GUI_PREFIX, ConstantTable[i].Name, ConstantTable[i].Value);
}

void VornQueryPrintNames()
{
    const InptBuiltinFuncStruct *Tables[3] = {NumFuncTable, ObjFuncTable, ProcFuncTable};
    const int Sizes[3] = {NumFuncTableSize, ObjFuncTableSize, ProcFuncTableSize};
    for (int t = 0; t < 3; t++)
        for (int i = 0; i < Sizes[t]; i++)
            if (Tables[t][i].Name[0] != 0)
                std::printf("%s\n", Tables[t][i].Name);
    for (int i = 0; i < ConstantTableSize; i++)
        std::printf("%s\n", ConstantTable[i].Name);
}

} // namespace

void VornQuery(double *n)
{
    switch (InptRound(*n)) {
    case 1: VornQueryGuiTables(); break;
    case 2: VornQueryPrintNames(); break;
    default: break;
    }
    // Output to a pipe is block buffered, so a waiting reader might not see the answer without
    // this.
    std::fflush(stdout);
}
