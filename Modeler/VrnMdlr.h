/*****************************************************************************
* The modeller host: static operations only, no instance. Registry of the   *
* plug-ins' function groups, invocation, stored parameter values and the    *
* parameter string, script commands. Process-wide state, GUI thread only.   *
*****************************************************************************/
#ifndef VRN_MDLR_H
#define VRN_MDLR_H

#include <string>

#include "VrnMdlrFuncInfo.h"
#include "VrnMdlrFuncTable.h"

class VrnDspDbObjectClass;
struct IPObjectStruct;

class VrnMdlrClass {
public:
    VrnMdlrClass() = delete;

    /* Registry. Register: false when the user refused another API version. */
    static bool Register(VrnMdlrFuncTableStruct *FuncTable, int NumFuncs, const char *GroupTitle,
                         const char **GroupIcon, int ApiVersion);
    static void InitRegistry();
    static VrnMdlrFuncTableStruct *FindFuncById(int FuncId);
    static VrnMdlrFuncTableStruct *FindFuncByStrId(const char *StrId);
    static VrnMdlrModuleStruct *FindModuleByName(const char *Title);
    static int GetNumFuncs();
    /* Module i in registration order (NULL outside), with its records.     */
    static int GetNumModules();
    static VrnMdlrModuleStruct *GetModule(int i, VrnMdlrFuncTableStruct **Funcs);
    static VrnMdlrFuncDefaultsStruct *FindFuncDefaults(int FuncId);
    static void BuildFuncDefaults();
    /* Logs each string id defined twice with both groups; returns count.   */
    static int CheckDuplicateFuncs();
    /* Whether Obj may be given for a parameter of that type: its kind's    */
    /* bit (a number also for any widget type); NULL or untyped: false.    */
    static bool ObjMatchesParamType(const IPObjectStruct *Obj, VrnMdlrExprType Type);
    /* Whether Obj matches any parameter of the function (none: false).    */
    static bool ObjFitsFuncParams(int FuncId, const IPObjectStruct *Obj);

    /* Invocation: exceptions from the callback are caught and logged with  */
    /* the abort message (and *Threw set, when given); returns whether the */
    /* dependency level is below 99.                                        */
    static bool InvokeFunc(VrnMdlrFuncInfoClass *FI, int FuncId, bool Refresh, bool Wait, bool *Threw = nullptr);
    /* Removes the temporary display objects of FI's function.             */
    static void ClearFuncTempObjects(VrnMdlrFuncInfoClass *FI);
    /* Shows Obj (taken) as a temporary display object of FI's function,  */
    /* in its own colours; false when it cannot be shown.                  */
    static bool AddFuncTempObject(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj);

    /* Stored values. */
    static VrnMdlrParamValStruct *MakeParamVal(const char *Text, const void *Src, int Type, int Extra);
    static void FreeParamVal(VrnMdlrParamValStruct *Val);
    static bool InitParamVals(VrnMdlrFuncTableStruct *FuncTable, VrnMdlrFuncInfoClass *FI);
    /* With a panel: warns of each of the first Count parameters that the   */
    /* function never read (labels, titles, buttons and plain animation     */
    /* controls aside); false when any was warned of.                        */
    static bool CheckParamsFetched(VrnMdlrFuncInfoClass *FI, const char *FuncName, int Count);

    /* Parameter string: "F<strid>;" items, then the option trailer. Decode  */
    /* takes the text after the F item and is bounds-checked: it fails, with */
    /* a logged message, on bad numbers, counts and unterminated items.      */
    static char *EncodeParams(VrnMdlrFuncInfoClass *FI);
    static bool DecodeParams(VrnMdlrFuncTableStruct *FuncTable, const char *Str, VrnMdlrFuncInfoClass *FI);

    /* Reopens or re-runs the function that made the named object from its  */
    /* parameter string: with Panel through the main window, else as an OK  */
    /* without panel at dependency level Level. False, with a warning, when */
    /* the object, its string or its function cannot be had.                */
    static bool EditObjectParams(const char *ObjName, int Level, bool Panel, int EditFlag, const char *CmdText);
    /* The same for a scene node: a geometry node whose object carries its */
    /* parameter string (attribute 350). The dependents' re-evaluation of  */
    /* the scene calls it without panel, level by level.                   */
    static bool EditObjectParams(VrnDspDbObjectClass *Node, int Level, bool Panel, int EditFlag, const char *CmdText);
    /* The common part, from the object's name and parameter string.       */
    static bool EditObjectParams(const char *ObjName, const std::string &Params, int Level, bool Panel, int EditFlag,
                                 const char *CmdText);

    /* With grid snapping on, editing an object (FI has its name) whose     */
    /* function takes a list of points, vectors or control points, or a    */
    /* table, asks first whether the values may be snapped: true when the  */
    /* user cancels. False in every other case.                             */
    static bool ConfirmGridSnapEdit(VrnMdlrFuncInfoClass *FI);

    /* Reads the parameters of the statement "<name> = [-]Tarvex_<f>( ... )" */
    /* (the form GenScriptCommand echoes) into FuncTable's receiving        */
    /* variables as decoding would, and the Negate state from the '-'.      */
    /* Parameter 0 labelled "name" takes the left side; colour maps, labels,*/
    /* titles, buttons, animation controls and wide texts take no argument. */
    /* False, with the variables partly written, on a parse error or a     */
    /* missing or unfitting argument (a warning names it).                  */
    static bool ParseParamsFromCommand(const char *CmdText, VrnMdlrFuncTableStruct *FuncTable,
                                       VrnMdlrFuncInfoClass *FI);
    /* GUPDATEPARAMS: rewrites PObj's parameter string (attribute 350) as  */
    /* the function of string id StrId would store it for the elements of  */
    /* the list Values, without calling the function. Parameter 0 labelled */
    /* "name" takes PObj's name and no element; labels, titles, buttons    */
    /* and colour maps consume one and store nothing; an object element    */
    /* stands for the result name in its own parameter string, else its    */
    /* name. False, with a warning and PObj unchanged, for an unknown id,  */
    /* a missing element or one of the wrong type.                          */
    static bool UpdateObjParams(IPObjectStruct *PObj, const IPObjectStruct *Values, const char *StrId);

    /* Every object that FI's stored object values and object-name lists   */
    /* name gets Committed as a dependent; the walk ends at a missing value */
    /* of a parameter that stores one.                                      */
    static void AddParamDependencies(VrnMdlrFuncInfoClass *FI, const IPObjectStruct *Committed);
    /* For an object list: every member, and every member's members, lose */
    /* their parameter string (350) and its auxiliary text (348); others  */
    /* are left alone.                                                     */
    static void FreeListParamAttrs(IPObjectStruct *PObj);

    /* Help pages, shown through the host's help viewer: one function's    */
    /* (its icon kept as "<temp dir>/<string id>.png", written when missing) */
    /* and the list of all modules and functions (built once). FuncHelpPage */
    /* is false, with an error line, for an unregistered id.                */
    static void ShowFuncHelp(int FuncId);
    static void GenFuncsHelpHtml();
    static bool FuncHelpPage(int FuncId, std::string *Html);
    static const std::string &FuncsHelpPage();

    /* Script command of a committed function, into the script accumulator. */
    static void GenScriptCommand(VrnMdlrFuncInfoClass *FI, int FuncId);
    static void SIPrintf(VrnMdlrFuncInfoClass *FI, const char *Text);
    static std::string TakeSIText();

    /* Heap copy of Name, every character but a letter, digit, '#', '_' or  */
    /* '-' turned into '_'; "???" for an empty or NULL name.                 */
    static char *SanitizeName(const char *Name);
    /* Names Obj with the sanitised Name (a NULL or empty name clears it);  */
    /* returns the name set ("" when none). A NULL object is logged, NULL. */
    static const char *SetObjName(const char *Name, IPObjectStruct *Obj);

    /* Puts PObj (taken over; polygons cut into convex ones) into the      */
    /* active scene and returns its node.                                   */
    /* Code: the id of the function that made it, or one of the scene's    */
    /* codes that take the function from its parameter string (and apply   */
    /* the scene's stored display definitions). It replaces the node named */
    /* ReplaceName over all scenes (inheriting also its matrix and box),   */
    /* else the active scene's node named like it, in place. NULL when a   */
    /* list and a non-list would replace one another (status message,      */
    /* PObj freed), when PObj is already in the scene, or without a scene  */
    /* database (warning, PObj freed).                                      */
    static VrnDspDbObjectClass *InsertObject(IPObjectStruct *PObj, int Code, bool Hide, const char *ReplaceName);
    /* The display form of an object: the object itself when no node matrix */
    /* applies to it, else its transformed copy, kept on the object (its     */
    /* attribute 71, refreshed by each call and owned by the object).       */
    static IPObjectStruct *GetObjPolygons(IPObjectStruct *PObj);
    /* Installs the modeller's answers to the scene layer (re-evaluation,  */
    /* function tooltips, insertion); once, at start.                       */
    static void InstallSceneServices();

    /* Intermediate-refresh switch (table entry 118 and invocation).        */
    static int IntermediateRefresh;
};

/* Plug-in loading: every "*.so" below Dir (names ending in "D" before the  */
/* extension skipped); returns the count of plug-ins that registered.      */
int VrnDspLoadPluginsFrom(const std::string &Dir);
/* The bit of a kernel object type in the plug-ins' type masks.             */
unsigned int VrnMdlrObjTypeBit(int ObjType);
void *VrnDspLoadDll(const char *Path);

#endif /* VRN_MDLR_H */
