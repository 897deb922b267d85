/*****************************************************************************
* The callback-table operations this program carries out itself. Each has  *
* exactly its slot's signature (VrnMdlrCallBackSigs.h); an operation not   *
* declared here falls back to the "not available" default. Internal to     *
* Modeler: plug-ins reach these only through the table.                    *
*****************************************************************************/
#ifndef VRN_MDLR_CORE_OPS_H
#define VRN_MDLR_CORE_OPS_H

#include "VrnMdlrCallBackSigs.h"

namespace VrnMdlrCore {

/* Messages and reported values. */
bool Register(VrnMdlrFuncTableStruct *FuncTable, int NumFuncs, const char *GroupTitle,
              const char **GroupIcon, int ApiVersion);
void PrintLine(VrnMdlrFuncInfoClass *FI, int Level, const char *Text);
void StatusPrintf(VrnMdlrFuncInfoClass *FI, int Level, const char *Text);
void SIPrintf(VrnMdlrFuncInfoClass *FI, const char *Text);
void InterpPrintf(VrnMdlrFuncInfoClass *FI, int Type, const char *Text);
void ReportNumericRetValue(VrnMdlrFuncInfoClass *FI, const char *Name, double Value);
void ReportVectorRetValue(VrnMdlrFuncInfoClass *FI, const char *Name, const double *Vec);
void ReportCtlptRetValue(VrnMdlrFuncInfoClass *FI, const char *Name, int PointType,
                         const double *Coords);

/* Parameters of a run without panel (the stored values). */
int GetInputParameter(VrnMdlrFuncInfoClass *FI, int Index, void *Out, int Flag);
bool SetInputParameter(VrnMdlrFuncInfoClass *FI, int Index, const void *Value);
bool GetCurveParameter(VrnMdlrFuncInfoClass *FI, const char *FuncName, int Index,
                       CagdCrvStruct **Crv);
bool GetSurfaceParameter(VrnMdlrFuncInfoClass *FI, const char *FuncName, int Index,
                         CagdSrfStruct **Srf);
bool GetTrivariateParameter(VrnMdlrFuncInfoClass *FI, const char *FuncName, int Index,
                            TrivTVStruct **TV);

/* Scene nodes of objects: flags and editing; a missing node is reported  */
/* on the status line and changes nothing.                                 */
bool SetObjectVisible(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, bool Visible);
bool SetObjectSaveable(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, bool Saveable,
                       bool Recursive);
bool SetObjectSelectable(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, bool Selectable,
                         bool Recursive);
bool EditObjectGeometry(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, int Mode, bool Panel,
                        bool EditFlag);
void SetWrapperVisible(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, bool Visible);

/* Objects, names, dependencies and domains. */
const char *SetObjectName(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, const char *Name);
void SetObjHierarchyName(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, const char *Name);
VrnDspDbObjectClass *GetDBObject(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj);
IPObjectStruct *GetObjPolyForm(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj);
IPObjectStruct *GetObjByName(VrnMdlrFuncInfoClass *FI, const char *Name, int Where,
                             bool AsStored);
bool InsertOneDependency(VrnMdlrFuncInfoClass *FI, const char *ObjName,
                         const char *DependsOnName);
double FFWeight2CircRadius(VrnMdlrFuncInfoClass *FI, double Weight);
double CircRadius2FFWeight(VrnMdlrFuncInfoClass *FI, double Radius);
bool VerifyCurveDomain(VrnMdlrFuncInfoClass *FI, const char *FuncName, const CagdCrvStruct *Crv,
                       double T, bool Interior);
bool VerifySurfaceDomain(VrnMdlrFuncInfoClass *FI, const char *FuncName,
                         const CagdSrfStruct *Srf, double U, double V, bool Interior);

char *GenTempFileName(VrnMdlrFuncInfoClass *FI, const char *FileName);

/* Redraw switches and functions. */
int EnableIntermediateRefresh(VrnMdlrFuncInfoClass *FI, int Value);
VrnMdlrFuncTableStruct *GetFuncTableByFuncId(VrnMdlrFuncInfoClass *FI, int FuncId);
VrnMdlrFuncTableStruct *GetFuncTableByStrId(VrnMdlrFuncInfoClass *FI, const char *StrId);
bool QuickOkApply(VrnMdlrFuncInfoClass *FI, bool Quick);
void TriggerModelingFunc(VrnMdlrFuncInfoClass *FI, int Event);

/* Worker threads. */
VrnMdlrThread *CreateAndRunNewThread(VrnMdlrFuncInfoClass *FI, bool Joinable,
                                     VrnMdlrThreadFuncType Func);
VrnMdlrThread *CreateAndRunNewThreadWithParams(VrnMdlrFuncInfoClass *FI, bool Joinable,
                                               VrnMdlrThreadUserFuncType Func, void *Param);
bool TestDestroyThread(VrnMdlrFuncInfoClass *FI, VrnMdlrThread *Thread);
void StopThread(VrnMdlrFuncInfoClass *FI, VrnMdlrThread *Thread);

} // namespace VrnMdlrCore

/* Stored value Index of FI copied into Buf (NULL: size only) by its type;  */
/* Size gets the size (-1 for lists and objects; an object is looked up by  */
/* name in the scenes). The stored type and extra; a missing value gives    */
/* type 0, extra 1024 and size 4.                                           */
VrnMdlrExprType VrnMdlrCoreGetParamVal(void *Buf, VrnMdlrFuncInfoClass *FI, int Index,
                                       int *Size);

#endif /* VRN_MDLR_CORE_OPS_H */
