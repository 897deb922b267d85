/* A test group for object selectors and list grids: an owner function with
   a curve selector and four list parameters that logs what it reads, and a
   line constructor the owner's selector can open as its child panel. With
   TPLUG_LISTS_RUN set the constructor changes its length once by itself. */
#include "TarvexMdlrDll.h"
#include "TarvexTestPlugin.h"

#include <cctype>
#include <string>

#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

namespace {

TarvexMdlrDllListValsClass Values(VRN_MDLR_NUMERIC_LIST_EXPR, 0);
TarvexMdlrDllListValsClass Curves(0x80040, 0);
TarvexMdlrDllListValsClass Weighted(VRN_MDLR_CTLPT_LIST_EXPR, 0);
TarvexMdlrDllListValsClass Points(VRN_MDLR_PT_VEC_LIST_EXPR, 0);
double Length = 1.0;

/* The lists' starting rows: two numbers and one rational point.           */
bool FillDefaults()
{
    Values.Insert(0, 1.0);
    Values.Insert(1, 2.0);
    CagdCtlPtStruct P{};
    P.PtType = CAGD_PT_P3_TYPE;
    P.Coords[0] = 2;
    P.Coords[1] = 1;
    P.Coords[2] = 2;
    P.Coords[3] = 3;
    Weighted.Insert(0, &P);
    return true;
}
const bool Filled = FillDefaults();

void OwnerFunc(VrnMdlrFuncInfoClass *FI)
{
    static bool DomainSet = false;
    if (FI->CBFunc != 2)
        return;
    /* The values' column takes nothing above 10 (the grid exists now).    */
    if (!DomainSet)
        DomainSet = TarvexMdlrDllSetRealInputDomain(FI, -1e10, 10.0, 1, 0);
    IPObjectStruct *Crv = nullptr;
    TarvexMdlrDllGetInputParameter(FI, 0, &Crv, 0);
    if (Crv != nullptr && IP_IS_CRV_OBJ(Crv) && Crv->U.Crvs != nullptr) {
        const CagdCrvStruct *C = Crv->U.Crvs;
        TarvexMdlrDllPrintf(FI, 0, "owner curve %s %g\n", Crv->ObjName != nullptr ? Crv->ObjName : "",
                            C->Points[1][C->Length - 1]);
    } else
        TarvexMdlrDllPrintf(FI, 0, "owner curve none\n");
    TarvexMdlrDllListValsClass V(VRN_MDLR_NUMERIC_LIST_EXPR, 0);
    TarvexMdlrDllGetInputParameter(FI, 1, &V, 0);
    std::string Line = "owner values";
    for (int i = 0; i < V.Length; i++)
        Line += " " + std::to_string(V.GetNumeric(i));
    TarvexMdlrDllPrintf(FI, 0, "%s\n", Line.c_str());
    TarvexMdlrDllListValsClass W(VRN_MDLR_CTLPT_LIST_EXPR, 0);
    TarvexMdlrDllGetInputParameter(FI, 3, &W, 0);
    if (W.Length > 0) {
        const CagdCtlPtStruct *P = W.GetCtlPt(0);
        TarvexMdlrDllPrintf(FI, 0, "owner weighted %d %g %g %g %g\n", static_cast<int>(P->PtType), P->Coords[0],
                            P->Coords[1], P->Coords[2], P->Coords[3]);
    }
    TarvexMdlrDllListValsClass Pts(VRN_MDLR_PT_VEC_LIST_EXPR, 0);
    TarvexMdlrDllGetInputParameter(FI, 4, &Pts, 0);
    if (Pts.Length > 0) {
        const double *Q = Pts.GetPtVec(Pts.Length - 1);
        TarvexMdlrDllPrintf(FI, 0, "owner points %d %g %g %g\n", Pts.Length, Q[0], Q[1], Q[2]);
    }
}

/* A line from the origin along x, handed over as the function's result.  */
void LineFunc(VrnMdlrFuncInfoClass *FI)
{
    if (FI->CBFunc != 2 && FI->CBFunc != 6 && FI->CBFunc != 7)
        return;
    double L = 0;
    TarvexMdlrDllGetInputParameter(FI, 0, &L, 0);
    TarvexMdlrDllPrintf(FI, 0, "line event %d length %g\n", FI->CBFunc, L);
    CagdCrvStruct *C = CagdCrvNew(CAGD_CBEZIER_TYPE, CAGD_PT_E3_TYPE, 2);
    for (int k = 1; k <= 3; k++)
        C->Points[k][0] = C->Points[k][1] = 0;
    C->Points[1][1] = L;
    TarvexMdlrDllInsertModelingFuncObj(FI, IPGenCrvObject("TestLine", C, nullptr), false, false, 1, false, false);
}

/* The list services: on its first preview the function titles, formats */
/* and colours its grids, reads two cells back, finds its own panel by    */
/* the name it shows, hands a one-texel image to a square it inserted and */
/* previews a point, beside which its corners are shown.                  */
const char *ServicesName = "Services1";
TarvexMdlrDllListValsClass Lengths(VRN_MDLR_NUMERIC_LIST_EXPR, 0);
TarvexMdlrDllListValsClass Pairs(VRN_MDLR_STRING_LIST_EXPR, 0);
TarvexMdlrDllListValsClass Corners(VRN_MDLR_PT_VEC_LIST_EXPR, 0);

bool FillServiceLists()
{
    Lengths.Insert(0, 1.23456);
    Lengths.Insert(1, 2.5);
    Pairs.Insert(0, "a");
    Pairs.Insert(1, "c");
    const double C[3][3] = {{-0.6, -0.6, 0.5}, {0.6, 0.6, 0.5}, {0.6, -0.6, 0.5}};
    for (int i = 0; i < 3; i++)
        Corners.Insert(i, C[i]);
    return true;
}
const bool ServicesFilled = FillServiceLists();

IPObjectStruct *CyanSquare(VrnMdlrFuncInfoClass *FI)
{
    CagdSrfStruct *Srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            Srf->Points[1][i + 2 * j] = 1.6 * i - 0.8;
            Srf->Points[2][i + 2 * j] = 1.6 * j - 0.8;
            Srf->Points[3][i + 2 * j] = 0.0;
        }
    IPObjectStruct *Obj = IPGenSrfObject("TexSquare", Srf, nullptr);
    TarvexMdlrDllInsertModelingNewObj(FI, Obj);
    return Obj;
}

void ServicesFunc(VrnMdlrFuncInfoClass *FI)
{
    static bool Done = false;
    if (FI->CBFunc != 2 || Done)
        return;
    Done = true;
    TarvexMdlrDllSetListGridParams(FI, 2, 1, "Key;Value", 80);
    TarvexMdlrDllSetListTitle(FI, 2, 2, 1, "Second");
    TarvexMdlrDllSetListTitle(FI, 1, 1, 0, "Length");
    TarvexMdlrDllSetListPrintfFormatStr(FI, 1, "%.2f");
    TarvexMdlrDllSetListEntryColor(FI, 1, 0, 255, 0, 255);
    double Cell = -1.0;
    char Text[64] = "";
    const int Read =
        TarvexMdlrDllGetListGridCellValue(FI, 1, 0, 0, &Cell) + TarvexMdlrDllGetListGridCellValue(FI, 2, 1, 0, Text);
    /* The panel is found by its name in any case.                           */
    char Name[256] = "";
    TarvexMdlrDllGetInputParameter(FI, 0, Name, 0);
    for (char *c = Name; *c != 0; c++)
        *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    const bool Own = *Name != 0 && TarvexMdlrDllGetObjectPanelFuncInfo(FI, Name) == FI;
    const bool None = TarvexMdlrDllGetObjectPanelFuncInfo(FI, "Nobody") == nullptr;
    const unsigned char Cyan[3] = {0, 255, 255};
    const int Texture = TarvexMdlrDllSetTextureFromImage(FI, CyanSquare(FI), Cyan, 1, 1, 0, nullptr);
    TarvexMdlrDllPrintf(FI, 0, "services read %d cell %g text %s own %d none %d texture %d\n", Read, Cell, Text, Own,
                        None, Texture);
    /* A previewed result: the corners' polyline is shown beside it.        */
    TarvexMdlrDllInsertModelingFuncObj(FI, IPGenPtObject("SvcPt", 0, 0, 0.5, nullptr), false, false, 1, false, false);
}

using tarvex_plugin::Icon;
using tarvex_plugin::Ty;

VrnMdlrFuncTableStruct Funcs[] = {
    {0,
     Icon,
     "VRN_MDLR_TEST_LIST_OWNER",
     "ListOwner",
     "Selector and lists",
     "Reads a curve and four lists.",
     OwnerFunc,
     nullptr,
     0x1022,
     0,
     128,
     0,
     5,
     2,
     {Ty(0x40), Ty(VRN_MDLR_LIST_NUMBERS), Ty(0x80040), Ty(VRN_MDLR_LIST_CTLPTS), Ty(VRN_MDLR_LIST_VECTORS)},
     {nullptr, &Values, &Curves, &Weighted, &Points},
     {"Curve", "Values", "Curves", "Weighted|P3", "Points"},
     {"Curve", "Values", "Curves", "Weighted", "Points"}},
    {0,
     Icon,
     "VRN_MDLR_TEST_LIST_LINE",
     "Line",
     "Line",
     "A line along x.",
     LineFunc,
     nullptr,
     0x1022,
     0,
     128,
     0,
     1,
     2,
     {Ty(VRN_MDLR_REAL)},
     {&Length},
     {"Length"},
     {"Length"}},
    {0,
     Icon,
     "VRN_MDLR_TEST_LIST_SERVICES",
     "ListServices",
     "List services",
     "Titles, formats, colours and reads its lists.",
     ServicesFunc,
     nullptr,
     0x1022,
     0,
     128,
     0,
     4,
     2,
     {Ty(VRN_MDLR_TEXT), Ty(VRN_MDLR_LIST_NUMBERS), Ty(VRN_MDLR_LIST_TEXTS), Ty(VRN_MDLR_LIST_VECTORS)},
     {(void *)ServicesName, &Lengths, &Pairs, &Corners},
     {"name", "Lengths", "Pairs", "Corners"},
     {"Result", "Lengths", "Pairs", "Corners"}},
};

} // namespace

extern "C" __attribute__((visibility("default"))) bool TplugListsRegister() __asm__("_VrnMdlrDllRegister");
bool TplugListsRegister()
{
    return Filled && ServicesFilled &&
           TarvexMdlrDllRegister(Funcs, sizeof Funcs / sizeof Funcs[0], "Test Lists Group", nullptr,
                                 VRN_MDLR_DLL_API_VERSION);
}
