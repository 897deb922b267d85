/* A group whose functions work the host's object services the way a real  */
/* plug-in does, printing what they get back: lookups and matrices, name   */
/* and file lists, reports, previews, results and their dependencies, a    */
/* save of the scene and exports of objects. The scene a script made      */
/* before them holds SRC (a box with a node matrix), PLAIN (a sphere) and */
/* NEST (a nested list).                                                   */
/* TPLUG_DIR names a folder for the files they read and write.             */
#include <cstdlib>
#include <cstring>
#include <string>

#include "TarvexMdlrDll.h"
#include "TarvexTestPlugin.h"
#include "TarvexMdlrDllListVals.h"
#include "vrndspbslist.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

namespace {

std::string Dir()
{
    const char *D = std::getenv("TPLUG_DIR");
    return D != nullptr ? D : "/tmp";
}

void FreeNames(char **Names)
{
    for (char **p = Names; p != nullptr && *p != nullptr; p++)
        std::free(*p);
    std::free(Names);
}

std::string Joined(char **Names)
{
    std::string s;
    for (char **p = Names; p != nullptr && *p != nullptr; p++)
        s += std::string(s.empty() ? "" : ",") + *p;
    return s;
}

/* The names of the active scene's leaves, in tree order. */
std::string Leaves(VrnMdlrFuncInfoClass *FI)
{
    VrnDspBsListClass<IPObjectStruct *> Objs;
    TarvexMdlrDllGetSceneGeometryObjects(FI, &Objs, true, false, false);
    std::string s;
    for (int i = 0; i < Objs.GetNumItems(); i++)
        s += std::string(i > 0 ? "," : "") + (Objs[i]->ObjName != nullptr ? Objs[i]->ObjName : "");
    return s;
}

/* A closed square outline: lines are drawn unlit, in their colour exactly. */
IPObjectStruct *Outline(const char *Name, double x0, double y0, double Side)
{
    IPVertexStruct *V = nullptr;
    const double P[5][2] = {{x0, y0}, {x0 + Side, y0}, {x0 + Side, y0 + Side}, {x0, y0 + Side}, {x0, y0}};
    for (int i = 4; i >= 0; i--) {
        V = IPAllocVertex2(V);
        V->Coord[0] = P[i][0];
        V->Coord[1] = P[i][1];
    }
    IPObjectStruct *O = IPGenPOLYLINEObject(IPAllocPolygon(0, V, nullptr));
    IPSetObjectName(O, Name);
    return O;
}

/* Lookups, matrices, lists of names and files, reports. */
void LookupFunc(VrnMdlrFuncInfoClass *FI)
{
    IPObjectStruct *Src = TarvexMdlrDllGetObjByName(FI, "SRC", 2, true);
    TarvexMdlrDllPrintf(FI, 0, "found %s\n", Src != nullptr ? Src->ObjName : "nothing");
    if (VrnMatType *M = TarvexMdlrDllGetObjectMatrix(FI, Src))
        TarvexMdlrDllPrintf(FI, 0, "matrix moves by %g %g %g\n", (*M)[3][0], (*M)[3][1], (*M)[3][2]);
    IPObjectStruct *Plain = TarvexMdlrDllGetObjByName(FI, "PLAIN", 2, true);
    TarvexMdlrDllPrintf(FI, 0, "plain matrix %s\n", TarvexMdlrDllGetObjectMatrix(FI, Plain) ? "set" : "NULL");
    /* Its display form carries the node's matrix. */
    IPObjectStruct *Shown = TarvexMdlrDllGetObjByName(FI, "SRC", 2, false);
    GMBBBoxStruct Box;
    GMBBComputeBboxObject(Shown, &Box);
    TarvexMdlrDllPrintf(FI, 0, "shown from x %g\n", Box.Min[0]);

    char **None = TarvexMdlrDllFetchObjNames(FI, 0x20);
    TarvexMdlrDllPrintf(FI, 0, "matrices: %s\n",
                        None == nullptr      ? "NULL"
                        : None[0] == nullptr ? "array first NULL"
                                             : "array first set");
    FreeNames(None);
    char **Polys = TarvexMdlrDllFetchObjNames(FI, 1);
    TarvexMdlrDllPrintf(FI, 0, "polygons: %s\n", Joined(Polys).c_str());
    FreeNames(Polys);

    TarvexMdlrDllListValsClass Names(0x80001, 0);
    Names.Insert(0, Src != nullptr ? Src->ObjName : "");
    Names.Insert(1, "");
    IPObjectStruct *Fetched = TarvexMdlrDllFetchObjectList(FI, "Lookup", &Names);
    TarvexMdlrDllPrintf(FI, 0, "fetched %d\n", Fetched != nullptr ? IPListObjectLength(Fetched) : -1);
    IPFreeObject(Fetched);

    IPObjectStruct *Nested = TarvexMdlrDllGetObjByName(FI, "NEST", 2, true);
    TarvexMdlrDllSetObjHierarchyName(FI, Nested, "A");
    const IPObjectStruct *Inner = Nested != nullptr ? IPListObjectGet(IPListObjectGet(Nested, 1), 0) : nullptr;
    TarvexMdlrDllPrintf(FI, 0, "nested %s\n", Inner != nullptr ? Inner->ObjName : "none");

    char **Files = TarvexMdlrDllGetAllFilesNamesInDirectory(FI, (Dir() + "/files").c_str(), "*.png|*.dat", 1);
    std::string Listed;
    for (char **p = Files; p != nullptr && *p != nullptr; p++)
        Listed += std::string(Listed.empty() ? "" : ",") + (std::strrchr(*p, '/') + 1);
    TarvexMdlrDllPrintf(FI, 0, "files %s\n", Listed.c_str());
    FreeNames(Files);

    const double Pt[3] = {0, 1, 2};
    TarvexMdlrDllReportCtlptRetValue(FI, "P", 1102, Pt);
    TarvexMdlrDllReportNumericRetValue(FI, "100%s", 5);
}

/* Previews, results, dependencies and a save of the scene. */
void ResultsFunc(VrnMdlrFuncInfoClass *FI)
{
    IPObjectStruct *Src = TarvexMdlrDllGetObjByName(FI, "SRC", 2, true);
    VrnMatType *M = TarvexMdlrDllGetObjectMatrix(FI, Src);
    if (Src == nullptr || M == nullptr) {
        TarvexMdlrDllPrintf(FI, 0, "no source\n");
        return;
    }
    std::string SrcName = Src->ObjName;

    /* A result placed where the source is shown. */
    IPObjectStruct *Placed = GMTransformObject(Src, *M);
    IPSetObjectName(Placed, "PLACED");
    TarvexMdlrDllPrintf(FI, 0, "new object %s\n", TarvexMdlrDllInsertModelingNewObj(FI, Placed) ? "in" : "refused");

    /* DEP is made by the chain function from SRC. */
    IPObjectStruct *Dep = IPGenPtObject("DEP", 5, 0, 0, nullptr);
    AttrSetObjectStrAttrib(Dep, "params",
                           ("FVRN_MDLR_TEST_CHAIN;G\"DEP\";O\"" + SrcName + "\";O\"NONE\";R2;X0,0,0,0,0, 1;").c_str());
    TarvexMdlrDllInsertModelingNewObj(FI, Dep);
    const char *DepName = Dep->ObjName;
    TarvexMdlrDllInsertOneDependency(FI, DepName, SrcName.c_str());

    /* Previews in colour mode 2, one of another function's. */
    FI->ColourMode = 2;
    TarvexMdlrDllAddTempDisplayObject(FI, Outline("TMPSQ", -0.6, -0.6, 1.2), false, 4, 0, false);
    /* One preview shown as another function, which then clears its own. */
    const VrnMdlrFuncTableStruct *Sub = TarvexMdlrDllGetFuncTableByStrId(FI, "VRN_MDLR_TEST_SUB");
    int Own = FI->FuncId;
    FI->FuncId = Sub != nullptr ? Sub->FuncId : 0;
    TarvexMdlrDllAddTempDisplayObject(FI, Outline("OTHER", 3, 3, 0.01), false, 1, 0, false);
    int Cleared = TarvexMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    FI->FuncId = Own;
    TarvexMdlrDllPrintf(FI, 0, "cleared %d of the other function, %s left\n", Cleared,
                        TarvexMdlrDllTempDisplayEmpty(FI) ? "none" : "ours");

    /* An OK result onto PLAIN, of the same type, takes its place. */
    TarvexMdlrDllPrintf(FI, 0, "leaves before %s\n", Leaves(FI).c_str());
    const double Centre[3] = {0, 0, 0};
    IPObjectStruct *Ball = PrimGenSPHEREObject(Centre, 0.25);
    IPSetObjectName(Ball, "PLAIN");
    TarvexMdlrDllInsertModelingFuncObj(FI, Ball, false, false, 1, false, false);
    TarvexMdlrDllPrintf(FI, 0, "leaves after %s\n", Leaves(FI).c_str());

    /* The source changes: committed again under its own name, DEP follows. */
    IPObjectStruct *Moved = PrimGenBOXObject(Centre, 2, 1, 1);
    IPSetObjectName(Moved, SrcName.c_str());
    TarvexMdlrDllInsertModelingFuncObj(FI, Moved, true, true, 1, false, false);

    bool Saved = TarvexMdlrDllSaveFile(FI, "Geometry", (Dir() + "/saved.ttd").c_str(), 2, false);
    TarvexMdlrDllPrintf(FI, 0, "saved %s\n", Saved ? "yes" : "no");
}

/* The scene's geometry saved to scene.ttd, as the main window's save does. */
void SaveFunc(VrnMdlrFuncInfoClass *FI)
{
    bool Saved = TarvexMdlrDllSaveFile(FI, "Geometry", (Dir() + "/scene.ttd").c_str(), 2, false);
    TarvexMdlrDllPrintf(FI, 0, "scene saved %s\n", Saved ? "yes" : "no");
}

/* Exports as the main window's Save As does for another format: each    */
/* "OBJECT:FILE" of TPLUG_EXPORTS ("|" between them), FILE in TPLUG_DIR.  */
void ExportFunc(VrnMdlrFuncInfoClass *FI)
{
    const char *Env = std::getenv("TPLUG_EXPORTS");
    std::string List = Env != nullptr ? Env : "";
    for (std::size_t At = 0; At < List.size();) {
        std::size_t Bar = List.find('|', At);
        std::string Pair = List.substr(At, Bar == std::string::npos ? std::string::npos : Bar - At);
        At = Bar == std::string::npos ? List.size() : Bar + 1;
        std::size_t Colon = Pair.find(':');
        std::string Obj = Pair.substr(0, Colon), File = Colon == std::string::npos ? "" : Pair.substr(Colon + 1);
        /* The scene's object named so, with its id suffix. */
        IPObjectStruct *Found = TarvexMdlrDllGetObjByName(FI, Obj.c_str(), 2, true);
        const char *Name = Found != nullptr ? Found->ObjName : Obj.c_str();
        bool Done = TarvexMdlrDllSaveFile(FI, Name, (Dir() + "/" + File).c_str(), 3, false);
        TarvexMdlrDllPrintf(FI, 0, "export %s %s\n", File.c_str(), Done ? "yes" : "no");
    }
}

using tarvex_plugin::Icon;

VrnMdlrFuncTableStruct HostFuncs[] = {
    {0,
     Icon,
     "VRN_MDLR_TEST_LOOKUP",
     "Lookup",
     "Looks objects up",
     "Lookups.",
     LookupFunc,
     nullptr,
     0x0,
     0,
     128,
     0,
     0,
     2,
     {},
     {},
     {},
     {}},
    {0,
     Icon,
     "VRN_MDLR_TEST_RESULTS",
     "Results",
     "Inserts results",
     "Results.",
     ResultsFunc,
     nullptr,
     0x0,
     0,
     128,
     0,
     0,
     2,
     {},
     {},
     {},
     {}},
    {0,
     Icon,
     "VRN_MDLR_TEST_SAVE",
     "Save",
     "Saves the scene",
     "Save.",
     SaveFunc,
     nullptr,
     0x0,
     0,
     128,
     0,
     0,
     2,
     {},
     {},
     {},
     {}},
    {0,
     Icon,
     "VRN_MDLR_TEST_EXPORT",
     "Export",
     "Exports objects",
     "Export.",
     ExportFunc,
     nullptr,
     0x0,
     0,
     128,
     0,
     0,
     2,
     {},
     {},
     {},
     {}},
};

} // namespace

extern "C" __attribute__((visibility("default"))) bool TplugRegister() __asm__("_VrnMdlrDllRegister");
bool TplugRegister()
{
    return TarvexMdlrDllRegister(HostFuncs, 4, "Test Host Group", nullptr, VRN_MDLR_DLL_API_VERSION);
}
