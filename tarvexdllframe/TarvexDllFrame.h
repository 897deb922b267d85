/*****************************************************************************
* The frame the modelling-function plug-ins of this tree share, built only  *
* on the plug-in API library and the kernel, as a third party builds one:   *
* the local-data base that binds each parameter to its member, the steps   *
* every callback takes (event 1 makes the local data, Cancel computes       *
* nothing, the first call after event 1 sets ranges and pushes handlers),   *
* the hand-over of a result, the scoped kernel switches, and the spatial-   *
* input records with the context their handlers act on. GUI thread only.    *
*****************************************************************************/
#ifndef TARVEX_DLL_FRAME_H
#define TARVEX_DLL_FRAME_H

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "TarvexMdlrDll.h"
#include "vrndspbasicdefs.h"

/* The kernel's infinity: the open bound of ranges, "no check" of a domain. */
constexpr double VRN_MDLR_DLL_INFINITY = 2.3197171528332553e25;
constexpr int VRN_MDLR_DLL_MAX_INT = 2147483647;

/* An object parameter's receiving pair as the host fills it: the object's */
/* name (a heap copy the local data frees) and its geometry (the host's,   */
/* never freed here); both NULL until the parameter names an object.       */
template <typename T> struct VrnMdlrGeomParamStruct {
    char *Name = nullptr;
    T *Geom = nullptr;
};
static_assert(sizeof(VrnMdlrGeomParamStruct<CagdSrfStruct>) == sizeof(VrnMdlrObjNameStruct) &&
                  offsetof(VrnMdlrGeomParamStruct<CagdSrfStruct>, Geom) == offsetof(VrnMdlrObjNameStruct, Obj),
              "the host writes object parameters into this layout");

/* The base of every function's local data: the result name comes from the */
/* function's record (parameter 0), each other parameter is bound to the   */
/* member that receives it, and what the binding made or was given (list   */
/* objects, the names of object parameters) is freed with the local data.  */
class VrnMdlrDllLclDataClass : public VrnMdlrLclDataClass {
public:
    explicit VrnMdlrDllLclDataClass(const VrnMdlrFuncTableStruct *Rec);
    ~VrnMdlrDllLclDataClass() override;
    VrnMdlrDllLclDataClass(const VrnMdlrDllLclDataClass &) = delete;
    VrnMdlrDllLclDataClass &operator=(const VrnMdlrDllLclDataClass &) = delete;

    /* The result name, NULL without one (or when it was emptied).         */
    const char *ResultName() const { return HasFuncName && FuncName != nullptr && *FuncName ? FuncName : nullptr; }

    /* Parameter Idx is received by Member (a number, a point, a flag...).  */
    template <typename T> void Bind(int Idx, T &Member) { Params[Idx] = &Member; }
    template <typename T> void BindGeom(int Idx, VrnMdlrGeomParamStruct<T> &Member)
    {
        Params[Idx] = &Member;
        GeomNames.push_back(&Member.Name);
    }
    /* A list parameter: a new empty list of Type, owned by the local data. */
    TarvexMdlrDllListValsClass *BindList(int Idx, VrnMdlrExprType Type);
    /* A choice of the entries of Options ("a;b;c:<default index>"); the   */
    /* texts the choice holds are freed with the local data.               */
    void BindChoice(int Idx, VrnMdlrChoiceParamStruct &Member, const char *Options);

    /* True until the first call after event 1 has started (see below).    */
    bool FirstCall = true;

private:
    std::vector<char **> GeomNames;
    std::vector<TarvexMdlrDllListValsClass *> Lists;
    std::vector<VrnMdlrChoiceParamStruct *> Choices;
};

/* The local data of a property view: the geometry (parameter 1), its    */
/* property (2), the property coordinate (3), the value range (4: min,    */
/* max and a third component) and the colour map (5), owned, initially   */
/* from MapStart to an orange.                                            */
struct VrnDspColorEntryStruct;
class VrnMdlrDllPropertyViewLclClass : public VrnMdlrDllLclDataClass {
public:
    VrnMdlrDllPropertyViewLclClass(const VrnMdlrFuncTableStruct *Rec, double Min, double Max);
    ~VrnMdlrDllPropertyViewLclClass() override;
    static const VrnDspColorEntryStruct MapStart;
    VrnMdlrGeomParamStruct<IPObjectStruct> Geom, Prop;
    int Coord = 1;
    double MinMax[3];
    VrnDspColorMapStruct *ColorMap;
};

/* The local data of the invocation, of class L; NULL without (or of     */
/* another class).                                                          */
template <class L> L *VrnMdlrDllStoredLclData(VrnMdlrFuncInfoClass *FI)
{
    return FI != nullptr ? dynamic_cast<L *>(FI->LclData(VRN_MDLR_LCL_DATA_QUERY)) : nullptr;
}

/* The record of the calling function, NULL when the host knows none.      */
const VrnMdlrFuncTableStruct *VrnMdlrDllRecordOf(VrnMdlrFuncInfoClass *FI);

/* One parameter of a function record after the result name.              */
struct VrnMdlrDllParamDefStruct {
    VrnMdlrExprType Type;
    const char *Label;
    const char *Help;
};

/* A function record: parameter 0 the result name ("Name", its default     */
/* DefaultName), then Params (at most 39); ResultKind the kind of what the */
/* function returns (128 a surface).                                        */
VrnMdlrFuncTableStruct VrnMdlrDllMakeRecord(const char **Icon, const char *StrId, const char *MenuLabel,
                                            const char *ToolTip, const char *Help, VrnMdlrFuncType Func,
                                            unsigned int Flags, const char *DefaultName,
                                            std::initializer_list<VrnMdlrDllParamDefStruct> Params,
                                            VrnMdlrExprType ResultKind = 128);

/* The first steps of a callback: event 1 makes the local data of class L  */
/* from the function's record (false, nothing else to do); Cancel (8)      */
/* computes nothing (false); any other event goes on (true) when the      */
/* local data is there.                                                     */
template <class L> bool VrnMdlrDllBegin(VrnMdlrFuncInfoClass *FI)
{
    if (FI == nullptr || FI->CBFunc == 8)
        return false;
    if (FI->CBFunc == 1) {
        if (const VrnMdlrFuncTableStruct *Rec = VrnMdlrDllRecordOf(FI))
            FI->LclData(new L(Rec));
        return false;
    }
    return VrnMdlrDllStoredLclData<L>(FI) != nullptr;
}

/* True once per local data: on the first call after event 1 made it,     */
/* where a function sets its ranges and pushes its handlers.               */
bool VrnMdlrDllFirstCall(VrnMdlrFuncInfoClass *FI);

/* The panel's values read into the local data of class L; NULL when an   */
/* object parameter could not be read.                                      */
template <class L> L *VrnMdlrDllReadParams(VrnMdlrFuncInfoClass *FI)
{
    return dynamic_cast<L *>(TarvexMdlrDllGetInputParameters(FI));
}

/* The text of the panel's text parameter Idx ("" when it has none).      */
std::string VrnMdlrDllParamText(VrnMdlrFuncInfoClass *FI, int Idx);

/* Writes Value into parameter Idx with intermediate refresh off, so that  */
/* the write does not run the function again.                              */
void VrnMdlrDllWriteParam(VrnMdlrFuncInfoClass *FI, int Idx, const void *Value);

/* Names Obj after Name (no name for NULL or "") and hands it to the host  */
/* as the new preview of the panel, committed on OK or Apply; ClearTemp    */
/* false keeps the temporary objects the call has shown so far.            */
void VrnMdlrDllInsertResult(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, const char *Name, bool ClearTemp = true);
/* The surface (a chain) wrapped in a surface object, then as above.       */
void VrnMdlrSrfInsertResult(VrnMdlrFuncInfoClass *FI, CagdSrfStruct *Srf, const char *Name);
/* The curve (a chain) wrapped in a curve object, then as above.           */
void VrnMdlrCrvInsertResult(VrnMdlrFuncInfoClass *FI, CagdCrvStruct *Crv, const char *Name);
/* Removes the panel's preview: the input no longer gives a result.        */
void VrnMdlrDllWithdrawPreview(VrnMdlrFuncInfoClass *FI);

/* Obj (a selected iso-geometry) entered into the scene under a unique    */
/* name after Base, and that name put into the name list Names (parameter */
/* ListIdx) before the first entry whose parameter (Params, one per entry) */
/* is not below Select (first when none); one recomputation is asked for. */
void VrnMdlrDllInsertSelection(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, const char *Base,
                               TarvexMdlrDllListValsClass *Names, const std::vector<double> &Params, double Select,
                               int ListIdx);

/* The colour bar of Map as a legend fixed on the screen, named Name, at   */
/* Pos (x, y and scale) of the view.                                        */
void VrnMdlrDllShowColourBar(VrnMdlrFuncInfoClass *FI, VrnDspColorMapStruct *Map, const double Pos[3],
                             const char *Name);
/* Polys as triangles whose edges are at most MaxEdgeLen long (a new       */
/* object), or NULL when MaxEdgeLen is not above 0 or nothing triangulates. */
IPObjectStruct *VrnMdlrDllLimitEdges(const IPObjectStruct *Polys, double MaxEdgeLen);

/* The host's "Tolerances Control": subdivision, numeric and step size.    */
void VrnMdlrDllConfigTolerances(VrnMdlrFuncInfoClass *FI, double Tols[3]);

/* The kernel's B-spline multiplication method set to 0 for the scope and  */
/* restored when it ends, on every path out of a callback.                 */
class VrnMdlrDllBspMultScope {
public:
    VrnMdlrDllBspMultScope();
    ~VrnMdlrDllBspMultScope();
    VrnMdlrDllBspMultScope(const VrnMdlrDllBspMultScope &) = delete;
    VrnMdlrDllBspMultScope &operator=(const VrnMdlrDllBspMultScope &) = delete;

private:
    int Saved;
};

/* ---- Evaluation: the parameters, the members of list results and the  */
/* guide geometry ----                                                       */

/* The local data of class L, read, with its object parameters given (Has */
/* true of it); NULL ends the call quietly. Ranges runs on the first call. */
template <class L, typename Given, typename Ranges>
L *VrnMdlrDllEvalParams(VrnMdlrFuncInfoClass *FI, Given Has, Ranges SetRanges)
{
    if (!VrnMdlrDllBegin<L>(FI))
        return nullptr;
    if (VrnMdlrDllFirstCall(FI))
        SetRanges();
    L *P = VrnMdlrDllReadParams<L>(FI);
    return P != nullptr && Has(P) ? P : nullptr;
}

/* Obj labelled Name (the kernel's string attribute of list members); Obj. */
IPObjectStruct *VrnMdlrDllNamedMember(IPObjectStruct *Obj, const char *Name);
/* The segment from P to P + Vec, shown as the function's temporary       */
/* geometry.                                                                */
void VrnMdlrDllDrawVector(VrnMdlrFuncInfoClass *FI, const CagdRType P[3], const CagdRType Vec[3]);

/* ---- The cursor in the view ---- */

/* The cursor's line of sight of a mouse event, as the view casts its    */
/* picks: a point on it and its direction, through the inverse of the   */
/* event's view matrix (computed into the event when it has none yet).  */
/* The event's own point lies on the object the view picked, which may   */
/* be a curve drawn over a control point or beside the cursor. False, the */
/* event's point along (0, 0, 1), when the matrix has no inverse.         */
bool VrnMdlrDllCursorRay(VrnMdlrMouseEventStruct *E, double Pt[3], double Dir[3]);
/* The point of the cursor's line of sight nearest P: where the cursor    */
/* shows in the plane through P across the view.                          */
void VrnMdlrDllCursorAt(VrnMdlrMouseEventStruct *E, const double P[3], double Out[3]);
/* The squared distance of P from the cursor's line of sight. */
double VrnMdlrDllCursorDist2(VrnMdlrMouseEventStruct *E, const double P[3]);

/* ---- Ctrl+Shift drags in the view of a panel's control points ---- */

/* A drag of a control point (or of a knot) of the panel's geometry, and   */
/* the host's pick masks as they were before the function opened. Made    */
/* with the events the handler takes and the geometry kind of the preview */
/* (not pickable while a drag runs: the pick point is then where the mouse */
/* is, not on the preview being changed).                                   */
struct VrnMdlrDllDragStruct {
    VrnMdlrDllDragStruct(int Events, int Preview) : EventMask(Events), PreviewGeom(Preview) {}
    int EventMask, PreviewGeom;
    bool Dragging = false, Knot = false;
    int Index = -1;
    /* Saved: the masks below are the host's (the handler is pushed).     */
    bool Saved = false;
    int SavedGeomMask = 0x3DFFF, SavedObjMask = 0xC7FF;
};

/* The first call: Handler pushed for Ctrl+Shift events, the masks saved  */
/* and the temporary geometry (the control points the host shows) made    */
/* pickable.                                                                */
void VrnMdlrDllDragStart(VrnMdlrFuncInfoClass *FI, VrnMdlrDllDragStruct &D, VrnMdlrMouseEventFuncType Handler);
/* The saved masks back, once saved (OK, Cancel, a release, an event      */
/* without Ctrl and Shift).                                                 */
void VrnMdlrDllDragRestore(VrnMdlrFuncInfoClass *FI, const VrnMdlrDllDragStruct &D);
/* A mouse event of a function that drags the control points of list Pts  */
/* (shown in parameter PtsIdx): Press gives what a left press on the      */
/* picked polygonal object starts (an index, -1 nothing; *Knot set for a  */
/* knot), MoveKnot moves a dragged knot to a position (false: it does     */
/* not). Whether the event was taken.                                       */
int VrnMdlrDllDragEvent(VrnMdlrMouseEventStruct *Ev, VrnMdlrDllDragStruct &D, TarvexMdlrDllListValsClass *Pts,
                        int PtsIdx, const std::function<int(bool *Knot)> &Press,
                        const std::function<bool(const double *P)> &MoveKnot);

/* A call of a function of local data L that drags (member Drag): its     */
/* masks back on Cancel (before Run) and on OK (after it, on every path).  */
template <class L, typename F> void VrnMdlrDllWithDrag(VrnMdlrFuncInfoClass *FI, F Run)
{
    auto Restore = [FI] {
        if (L *D = VrnMdlrDllStoredLclData<L>(FI))
            VrnMdlrDllDragRestore(FI, D->Drag);
    };
    if (FI != nullptr && FI->CBFunc == 8)
        Restore();
    Run();
    if (FI != nullptr && FI->CBFunc == 6)
        Restore();
}

/* The vertex of the point list Obj nearest to the cursor's line of sight */
/* of E, closer than PickDist (the first of equal distances), counted over */
/* all its polygons or over the first alone, clamped to Count - 1; -1 when */
/* none is that near.                                                       */
int VrnMdlrDllNearestVertex(const IPObjectStruct *Obj, VrnMdlrMouseEventStruct *E, double PickDist, bool AllPolygons,
                            int Count);

/* The inner knot I0 of the n knots K of order k (k <= I0 < n - k) moved  */
/* to t, kept in the domain [K[k - 1], K[n - k]] and snapped onto another */
/* knot nearer than SnapDist; the knots between its old and new place    */
/* move over by one so the list stays sorted. Its new index.               */
int VrnMdlrDllMoveKnot(double *K, int n, int k, int I0, double t, double SnapDist);

/* The knot marks ("KnotSeq", picked by that name; width 3 when General,  */
/* the knots then edited by hand) and the basis functions ("BasisFunc%d", */
/* from 2, each of its own colour) of order k over the Len knots of KV,   */
/* marks of size TickSize, all moved by M, as FI's temporary geometry.    */
void VrnMdlrDllShowBasis(VrnMdlrFuncInfoClass *FI, int k, int Len, const double *KV, double TickSize, VrnMatType M,
                         bool General);
/* The name of the knot marks. */
constexpr const char *VRN_MDLR_DLL_KNOTS_NAME = "KnotSeq";

/* The knot display of an editor: the picking and snapping distance, the  */
/* knot axis last drawn, and what it shows: end conditions, order, the    */
/* knot list (NULL when the geometry has none, a Bezier one) and its      */
/* parameter.                                                               */
struct VrnMdlrDllKnotViewStruct {
    double PickDist = 0.02;
    double AxisStart[3] = {0.0, 0.0, 0.0}, AxisEnd[3] = {0.0, 0.0, 0.0};
    int EndCond = 0, Order = -1;
    TarvexMdlrDllListValsClass *Knots = nullptr;
    int KnotsIdx = -1;
};
/* The box of the n control points (of type PType) as the active view shows */
/* them (its rotation only), the origin always inside.                      */
void VrnMdlrDllMeshViewBox(VrnMdlrFuncInfoClass *FI, CagdRType *const *Points, int n, CagdPointType PType,
                           CagdBBoxStruct *Box);
/* The knot axis, the knot marks and the basis functions of order k over  */
/* n control points (end conditions EndCond, knots KV) above Box, in a     */
/* plane facing the viewer, as the editor's temporary geometry.            */
void VrnMdlrDllShowKnotView(VrnMdlrFuncInfoClass *FI, VrnMdlrDllKnotViewStruct *View, int k, int n, int EndCond,
                            const CagdRType *KV, const CagdBBoxStruct *Box);
/* An editor's mouse event: drags of the control points CtlPts (parameter */
/* CtlPtsIdx) and of the shown knots along the knot axis.                  */
int VrnMdlrDllKnotViewMouse(VrnMdlrMouseEventStruct *Ev, VrnMdlrDllDragStruct &Drag, VrnMdlrDllKnotViewStruct *View,
                            TarvexMdlrDllListValsClass *CtlPts, int CtlPtsIdx);

/* The host's selection distance (the configuration's, 0.02 by default).  */
double VrnMdlrDllConfigSelectDistance(VrnMdlrFuncInfoClass *FI);
/* Whether T is a point type of the kernel. */
bool VrnMdlrDllValidPointType(int T);

/* ---- Spatial input: generic events of the hand-tracking plug-ins. ---- */

enum {
    VRN_MDLR_DLL_EVENT_SPATIAL_MOUSE = 3,
    VRN_MDLR_DLL_EVENT_SPATIAL_SELECT = 6,
    /* Entry kinds: the entry drives the values; Apply, Cancel, OK.        */
    VRN_MDLR_DLL_SPATIAL_DRIVE = 3,
    VRN_MDLR_DLL_SPATIAL_APPLY = 4,
    VRN_MDLR_DLL_SPATIAL_CANCEL = 5,
    VRN_MDLR_DLL_SPATIAL_OK = 6
};

/* The spatial-mouse record of a type-3 event, NULL for any other type.    */
const VrnMdlrSpatialInputStruct *VrnMdlrDllSpatialRecord(const VrnMdlrGenericEventStruct *Event);
VrnMdlrSpatialInputStruct *VrnMdlrDllSpatialRecord(VrnMdlrGenericEventStruct *Event);
/* Pushes Handler for FI's spatial input (not persistent: the host pops it */
/* when the invocation ends with OK or Cancel). The handler's integer is   */
/* the function's id, under which FI is kept (one open panel per function */
/* at a time), so the record it receives leads back to FI.                 */
void VrnMdlrDllPushSpatialHandler(VrnMdlrFuncInfoClass *FI, VrnMdlrGenericEventFuncType Handler);
/* The invocation a spatial record was sent to, NULL when none is known.   */
VrnMdlrFuncInfoClass *VrnMdlrDllSpatialContext(const VrnMdlrSpatialInputStruct *Rec);
/* The invocation of the function FuncId whose spatial handler was pushed  */
/* last (a selection event carries none), NULL when none is known.          */
VrnMdlrFuncInfoClass *VrnMdlrDllSpatialContextOf(int FuncId);
/* The objects a selection event (type 6) of the spatial interface names,  */
/* in order; none for any other type.                                       */
std::vector<IPObjectStruct *> VrnMdlrDllSpatialSelection(const VrnMdlrGenericEventStruct *Event);
/* Mode flag Idx (0, 1 or 2) of a spatial record; a record without flags   */
/* reads as all clear.                                                      */
bool VrnMdlrDllSpatialModeFlag(const VrnMdlrSpatialInputStruct *Rec, int Idx);
/* The record of a spatial-mouse event, the invocation it was sent to and */
/* its local data of class L (NULL when the event is not for one).          */
template <class L>
L *VrnMdlrDllSpatialTarget(VrnMdlrGenericEventStruct *Event, VrnMdlrSpatialInputStruct *&Rec, VrnMdlrFuncInfoClass *&FI)
{
    Rec = VrnMdlrDllSpatialRecord(Event);
    FI = VrnMdlrDllSpatialContext(Rec);
    return VrnMdlrDllStoredLclData<L>(FI);
}
/* Maps the command kinds of entry 0 to the panel's commands: Cancel and   */
/* OK, and Apply when WithApply; true when one was triggered.              */
bool VrnMdlrDllSpatialCommand(VrnMdlrFuncInfoClass *FI, const VrnMdlrSpatialInputStruct *Rec, bool WithApply);

#endif /* TARVEX_DLL_FRAME_H */
