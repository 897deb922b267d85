/* Installs the built-ins of this library into the interpreter's tables. */
#include <cstring>

#include "TarvexBuiltins.h"
#include "bi_common.h"

double BiDosGetTime(void **Args);
void BiMilisecondSleep(void **Args);
void BiDosSystem(void **Args);
double BiDistPointLine(void **Args);
double BiDistPointPlane(void **Args);
double BiDistLineLine(void **Args);
IPObjectStruct *BiPointFromPointLine(void **Args);
IPObjectStruct *BiTwoPointsFromLineLine(void **Args);
IPObjectStruct *BiPointFromLinePlane(void **Args);
IPObjectStruct *BiPlaneFrom3Points(void **Args);
void BiObjectPrintf(void **Args);
void BiObjectPrintfSetFile(void **Args);
IPObjectStruct *BiLoadObjectFromFile(void **Args);
void BiSaveObjectInFile(void **Args);
IPObjectStruct *BiRefNthList(void **Args);
void BiSnocList(void **Args);
IPObjectStruct *BiGetSubObjectName(void **Args);
void BiSetSubObjectName(void **Args);
double BiGetObjectSize(void **Args);
IPObjectStruct *BiGetObjectCoord(void **Args);
void BiSetObjectAttrib(void **Args);
void BiSetObjectAttribProp(void **Args);
void BiSetObject2VrtcsAttribProp(void **Args);
void BiRemoveObjectAttrib(void **Args);
void BiCopyObjectAllAttribs(void **Args);
void BiSetObjectAttrColor(void **Args);
void BiSetObjectAttrWidth(void **Args);
void BiSetObjectAttrDWidth(void **Args);
IPObjectStruct *BiGetObjectAttrib(void **Args);
IPObjectStruct *BiGetMatTransDecomp2(void **Args);
IPObjectStruct *BiGetMatTransRecomp(void **Args);
IPObjectStruct *BiGenBOXObject(void **Args);
IPObjectStruct *BiGenSPHEREObject(void **Args);
IPObjectStruct *BiGenCYLINObject(void **Args);
IPObjectStruct *BiGenCONEObject(void **Args);
IPObjectStruct *BiGenTORUSObject(void **Args);
void BiEvalPrintHelp(void **Args);
void BiDBPrintAllObjs(void **Args);
IPObjectStruct *BiInputStdinObject(void **Args);

namespace {

constexpr int N = INPT_NUMERIC_EXPR, S = INPT_STRING_EXPR, A = INPT_ANY_EXPR, L = INPT_OLST_EXPR,
              V = INPT_VECTOR_EXPR, PT = INPT_POINT_EXPR, PL = INPT_PLANE_EXPR, NOV = INPT_NO_EXPR;
constexpr int Geometry = A & ~(N | S | L);

/* The token of a built-in by its script name; 0 when there is none. */
int TokenOf(const char *Name)
{
    const struct { const InptBuiltinFuncStruct *Table; int Size; } Tables[] = {
        {NumFuncTable, NumFuncTableSize}, {ObjFuncTable, ObjFuncTableSize}, {ProcFuncTable, ProcFuncTableSize}};
    for (const auto &t : Tables)
        for (int i = 0; i < t.Size; i++)
            if (std::strcmp(t.Table[i].Name, Name) == 0)
                return t.Table[i].Token;
    return 0;
}

void Reg(const char *Name, const char *CName, void *CFunc, int NumParams, std::initializer_list<int> Masks,
         int Result)
{
    InptRegisterBuiltin(TokenOf(Name), CName, CFunc, NumParams, Masks, Result);
}

} // namespace

void TarvexBuiltinsRegister()
{
    Reg("HELP", "InptEvalPrintHelp", BI_PROCF(BiEvalPrintHelp), 1, {S}, NOV);
    Reg("VARLIST", "VornDBPrintAllObjs", BI_PROCF(BiDBPrintAllObjs), 1, {N}, NOV);
    Reg("GETLINE", "VornInputStdinObject", BI_OBJF(BiInputStdinObject), 1, {N}, A);
    Reg("TIME", "DosGetTime", BI_NUMF(BiDosGetTime), 1, {N}, N);
    Reg("MSLEEP", "MilisecondSleep", BI_PROCF(BiMilisecondSleep), 1, {N}, NOV);
    Reg("SYSTEM", "DosSystem", BI_PROCF(BiDosSystem), 1, {S}, NOV);
    Reg("DSTPTLN", "DistPointLine", BI_NUMF(BiDistPointLine), 3, {PT, PT, V}, N);
    Reg("DSTPTPLN", "DistPointPlane", BI_NUMF(BiDistPointPlane), 2, {PT, PL}, N);
    Reg("DSTLNLN", "DistLineLine", BI_NUMF(BiDistLineLine), 4, {PT, V, PT, V}, N);
    Reg("PTPTLN", "PointFromPointLine", BI_OBJF(BiPointFromPointLine), 3, {PT, PT, V}, PT);
    Reg("PTSLNLN", "TwoPointsFromLineLine", BI_OBJF(BiTwoPointsFromLineLine), 4, {PT, V, PT, V}, L);
    Reg("PTLNPLN", "PointFromLinePlane", BI_OBJF(BiPointFromLinePlane), 3, {PT, V, PL}, PT);
    Reg("PLN3PTS", "PlaneFrom3Points", BI_OBJF(BiPlaneFrom3Points), 3, {PT, PT, PT}, PL);

    Reg("PRINTF", "VornObjectPrintf", BI_PROCF(BiObjectPrintf), 2, {S, L}, NOV);
    Reg("PRINTFILE", "VornObjectPrintfSetFile", BI_PROCF(BiObjectPrintfSetFile), 1, {S}, NOV);
    Reg("LOAD", "LoadObjectFromFile", BI_OBJF(BiLoadObjectFromFile), 1, {S}, A);
    Reg("SAVE", "SaveObjectInFile", BI_PROCF(BiSaveObjectInFile), 2, {S, A}, NOV);

    Reg("NREF", "RefNthList", BI_OBJF(BiRefNthList), 2, {L, N}, A);
    Reg("SNOC", "SnocList", BI_PROCF(BiSnocList), 2, {A, L}, NOV);
    Reg("GETNAME", "GetSubObjectName", BI_OBJF(BiGetSubObjectName), 2, {L, N}, S);
    Reg("SETNAME", "SetSubObjectName", BI_PROCF(BiSetSubObjectName), 3, {L, N, S}, NOV);
    Reg("SIZEOF", "GetObjectSize", BI_NUMF(BiGetObjectSize), 1, {A}, N);
    Reg("COORD", "GetObjectCoord", BI_OBJF(BiGetObjectCoord), 2, {A, N}, A);

    Reg("ATTRIB", "SetObjectAttrib", BI_PROCF(BiSetObjectAttrib), 3, {A, S, A}, NOV);
    Reg("ATTRPROP", "SetObjectAttribProp", BI_PROCF(BiSetObjectAttribProp), 3, {A, S, A}, NOV);
    Reg("ATTRVPROP", "SetObject2VrtcsAttribProp", BI_PROCF(BiSetObject2VrtcsAttribProp), 2, {A, S}, NOV);
    Reg("RMATTR", "RemoveObjectAttrib", BI_PROCF(BiRemoveObjectAttrib), 2, {A, S}, NOV);
    Reg("CPATTR", "CopyObjectAllAttribs", BI_PROCF(BiCopyObjectAllAttribs), 2, {A, A}, NOV);
    Reg("COLOR", "SetObjectAttrColor", BI_PROCF(BiSetObjectAttrColor), 2, {Geometry, N}, NOV);
    Reg("AWIDTH", "SetObjectAttrWidth", BI_PROCF(BiSetObjectAttrWidth), 2, {Geometry, N}, NOV);
    Reg("ADWIDTH", "SetObjectAttrDWidth", BI_PROCF(BiSetObjectAttrDWidth), 2, {Geometry, N}, NOV);
    Reg("MATDECOMP2", "GetMatTransDecomp2", BI_OBJF(BiGetMatTransDecomp2), 1, {INPT_MATRIX_EXPR}, L);
    Reg("MATRECOMP", "GetMatTransRecomp", BI_OBJF(BiGetMatTransRecomp), 1, {L}, INPT_MATRIX_EXPR);
    Reg("BOX", "GenBOXObject", BI_OBJF(BiGenBOXObject), 4, {PT | V, N, N, N}, INPT_POLY_EXPR);
    Reg("SPHERE", "GenSPHEREObject", BI_OBJF(BiGenSPHEREObject), 2, {PT | V, N}, INPT_POLY_EXPR);
    Reg("CYLIN", "GenCYLINObject", BI_OBJF(BiGenCYLINObject), 4, {PT | V, V, N, N}, INPT_POLY_EXPR);
    Reg("CONE", "GenCONEObject", BI_OBJF(BiGenCONEObject), 4, {PT | V, V, N, N}, INPT_POLY_EXPR);
    Reg("TORUS", "GenTORUSObject", BI_OBJF(BiGenTORUSObject), 4, {PT | V, V, N, N}, INPT_POLY_EXPR);
    Reg("GETATTR", "GetObjectAttrib", BI_OBJF(BiGetObjectAttrib), 2, {A, S}, L);
}
