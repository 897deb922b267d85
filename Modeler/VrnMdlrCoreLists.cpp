/* The list grids of a function's parameters as plug-ins read them (table */
/* operation 27), and the previews of the lists while a result is shown.  */
#include "VrnMdlrCoreOps.h"

#include <cstring>
#include <string>

#include "TarvexMdlrDllListVals.h"
#include "VrnMdlrHostServices.h"
#include "vorn/ip_obj.h"

namespace VrnMdlrCore {

/* With a panel the grid's cell; without one only a list of texts answers, */
/* from its stored rows: field Col of row Row split at ';' (the last field */
/* when the row has fewer).                                                 */
int GetListGridCellValue(VrnMdlrFuncInfoClass *FI, int Index, int Row, int Col, void *Out)
{
    if (FI == nullptr || Out == nullptr)
        return 0;
    if (FI->Panel != nullptr)
        return VrnMdlrHostServices().GetPanelListCellValue(FI, Index, Row, Col, Out);
    int Size = 0;
    TarvexMdlrDllListValsClass Rows(VRN_MDLR_LIST_TEXTS, 0);
    if (VrnMdlrTypeWord(VrnMdlrCoreGetParamVal(nullptr, FI, Index, &Size)) != VRN_MDLR_LIST_TEXTS)
        return 0;
    VrnMdlrCoreGetParamVal(&Rows, FI, Index, &Size);
    if (Row < 0 || Row >= Rows.Length || Col < 0)
        return 0;
    const char *Text = Rows.GetString(Row);
    std::string Fields = Text != nullptr ? Text : "";
    size_t Start = 0;
    for (int c = 0; c < Col; c++) {
        size_t Semi = Fields.find(';', Start);
        if (Semi == std::string::npos)
            break;
        Start = Semi + 1;
    }
    const std::string Field = Fields.substr(Start, Fields.find(';', Start) - Start);
    std::memcpy(Out, Field.c_str(), Field.size() + 1);
    return 1;
}

} // namespace VrnMdlrCore

void VrnMdlrShowListParams(VrnMdlrFuncInfoClass *FI)
{
    if (FI == nullptr || FI->Panel == nullptr)
        return;
    IPObjectStruct *Current = nullptr;
    IPObjectStruct *Listed = VrnMdlrHostServices().BuildListParamsDisplay(FI, &Current);
    /* Points and polygons are drawn thin, the listed objects bold.        */
    for (IPObjectStruct *Obj : {Current, Listed})
        if (Obj != nullptr && VrnMdlrCore::AddTempDisplayObject(
                                  FI, 1, Obj, false, IP_IS_POINT_OBJ(Obj) || IP_IS_POLY_OBJ(Obj) ? 2 : 5, 1, true) == 0)
            IPFreeObject(Obj);
}
