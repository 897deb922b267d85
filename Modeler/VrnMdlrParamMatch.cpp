/* Whether a kernel object may be given for a function's parameter: the    */
/* object menus offer a function only for the objects it can take.        */
#include "VrnMdlr.h"

#include "vorn/ip_types.h"

namespace {

/* Bits of a parameter type that stand for widgets: each takes a number.  */
constexpr unsigned int WidgetBits = 0x0F000000u;

} // namespace

bool VrnMdlrClass::ObjMatchesParamType(const IPObjectStruct *Obj, VrnMdlrExprType Type)
{
    if (Obj == nullptr)
        return false;
    unsigned int t = VrnMdlrTypeWord(Type);
    int Kind = Obj->ObjType;
    if (Kind == IP_OBJ_NUMERIC)
        return (t & 0x2u) != 0 || (t & WidgetBits) != 0;
    if (Kind < IP_OBJ_POLY || Kind > IP_OBJ_VMODEL)
        return false;
    return (t & (1u << (Kind - 1))) != 0;
}

bool VrnMdlrClass::ObjFitsFuncParams(int FuncId, const IPObjectStruct *Obj)
{
    const VrnMdlrFuncTableStruct *F = FindFuncById(FuncId);
    if (F == nullptr || Obj == nullptr)
        return false;
    for (int i = 0; i < F->NumParams && i < VRN_MDLR_MAX_PARAMS; i++)
        if (ObjMatchesParamType(Obj, F->ParamTypes[i]))
            return true;
    return false;
}
