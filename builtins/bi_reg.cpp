/* Rows of the interpreter's tables found by script name. */
#include <cstring>

#include "bi_reg.h"

namespace {

/* The token of a built-in by its script name; 0 when there is none. */
int TokenOf(const char *Name)
{
    const struct {
        const InptBuiltinFuncStruct *Table;
        int Size;
    } Tables[] = {
        {NumFuncTable, NumFuncTableSize}, {ObjFuncTable, ObjFuncTableSize}, {ProcFuncTable, ProcFuncTableSize}};
    for (const auto &t : Tables)
        for (int i = 0; i < t.Size; i++)
            if (std::strcmp(t.Table[i].Name, Name) == 0)
                return t.Table[i].Token;
    return 0;
}

} // namespace

void BiRegister(const char *Name, const char *CName, void *CFunc, int NumParams, std::initializer_list<int> Masks,
                int Result)
{
    InptRegisterBuiltin(TokenOf(Name), CName, CFunc, NumParams, Masks, Result);
}
