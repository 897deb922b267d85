/*****************************************************************************
* The trivariates plug-in: its four groups of modelling functions (the     *
* constructors, the evaluation, the editor and editing operations, the     *
* volumetric visualisation), the local data of each function and the       *
* callbacks. Every function reads its panel into its local data, computes  *
* through the kernel and hands the result to the host as the preview.      *
*****************************************************************************/
#ifndef TARVEX_DLL_TRIVARS_H
#define TARVEX_DLL_TRIVARS_H

#include "TarvexDllFrame.h"
#include "VrnMdlrFuncInfo.h"

/* Parameter types of this plug-in's records. */
constexpr VrnMdlrExprType VrnMdlrTVCrvParam = 0x40, VrnMdlrTVSrfParam = 0x80, VrnMdlrTVParam = 0x1000,
                          VrnMdlrTVSrfOrListParam = 0x280, VrnMdlrTVReal = VRN_MDLR_REAL,
                          VrnMdlrTVPtVec = VRN_MDLR_PT_OR_VEC, VrnMdlrTVInt = VRN_MDLR_INTEGER,
                          VrnMdlrTVCheck = VRN_MDLR_CHECK_BOX, VrnMdlrTVDir = VRN_MDLR_ROW_COL_DEPTH;

/* The result kind of most records: a trivariate. */
constexpr VrnMdlrExprType VrnMdlrTVResultKind = 0x1000;

/* The note that ends most help texts. */
#define VRN_MDLR_TV_DND_HELP                                                                                           \
    "\n\nObject selection can also be done\nvia a drag-and-drop of objects from the graphics\nwindows: "               \
    "Alt-right-mouse drag-and-drop operation\n"

/* The group registrations, in menu order; each returns the host's answer. */
bool VrnMdlrTVRegisterCreate();
bool VrnMdlrTVRegisterEval();
bool VrnMdlrTVRegisterEdit();
bool VrnMdlrTVRegisterVolVisual();

/* ---- What the functions share ---- */

/* TV (a chain) wrapped in a trivariate object named Name, handed to the   */
/* host as the preview; Failure on the status line for no trivariate.     */
void VrnMdlrTVInsertOrReport(VrnMdlrFuncInfoClass *FI, TrivTVStruct *TV, const char *Name, const char *Failure);
/* The domain of TV in direction Dir (1301 to 1303; another reads as U). */
void VrnMdlrTVDirDomain(const TrivTVStruct *TV, int Dir, double *Min, double *Max);

/* The local data of the functions that read one trivariate (parameter 1). */
class VrnMdlrTVOnlyLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrTVOnlyLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<TrivTVStruct> TV;
};

/* The local data of L, read, with its trivariate given; NULL ends the    */
/* call quietly. Ranges runs on the first call.                            */
template <class L, typename Ranges> L *VrnMdlrTVParams(VrnMdlrFuncInfoClass *FI, Ranges SetRanges)
{
    return VrnMdlrDllEvalParams<L>(
        FI, [](L *P) { return P->TV.Geom != nullptr; }, SetRanges);
}

/* ---- Constructors ---- */

class VrnMdlrTrivarCreateRuledLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrTrivarCreateRuledLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdSrfStruct> Srf1, Srf2;
};

class VrnMdlrTrivarCreateExtrudeLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrTrivarCreateExtrudeLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<IPObjectStruct> Obj;
    double Vec[3] = {0.0, 0.0, 1.0};
};

class VrnMdlrTrivarCreate2TVsMorphingLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrTrivarCreate2TVsMorphingLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<TrivTVStruct> TV1, TV2;
    double Blend = 0.5;
};

class VrnMdlrTrivarCreateFromSrfsLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrTrivarCreateFromSrfsLclClass(const VrnMdlrFuncTableStruct *Rec);
    int Interpolate = 0;
    TarvexMdlrDllListValsClass *Srfs = nullptr;
    int OtherOrder = 2, EndCond = 0, Param = 1503;
    double Selection = 0.0;
};

class VrnMdlrTrivarCreateBoolOneLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrTrivarCreateBoolOneLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdSrfStruct> Srf;
};

class VrnMdlrTrivarCreateBoolSumLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrTrivarCreateBoolSumLclClass(const VrnMdlrFuncTableStruct *Rec);
    /* Four sides, then the top and the bottom cap. */
    VrnMdlrGeomParamStruct<CagdSrfStruct> Srfs[6];
};

class VrnMdlrTrivarCreateRevLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrTrivarCreateRevLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<IPObjectStruct> Obj;
    int Rational = 0;
    double MinAngle = 0.0, MaxAngle = 360.0;
};

class VrnMdlrTrivarCreateAlgebraicCrvSrfLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrTrivarCreateAlgebraicCrvSrfLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdCrvStruct> Crv;
    VrnMdlrGeomParamStruct<CagdSrfStruct> Srf;
    int Sum = 0, Swung = 0;
};

class VrnMdlrTrivarCreateLoadFileLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrTrivarCreateLoadFileLclClass(const VrnMdlrFuncTableStruct *Rec);
    ~VrnMdlrTrivarCreateLoadFileLclClass() override;
    VrnMdlrFileParamStruct File = {nullptr, nullptr};
    int DataType = 1;
    int Dims[3] = {10, 10, 10}, Orders[3] = {2, 2, 2};
};

void VrnMdlrTrivarCreateRuled(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarCreateExtrude(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarCreate2TVsMorphing(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarCreateFromSrfs(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarCreateBoolOne(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarCreateBoolSum(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarCreateRev(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarCreateAlgebraicCrvSrf(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarCreateLoadFile(VrnMdlrFuncInfoClass *FI);

/* ---- Evaluation ---- */

class VrnMdlrTVEvalLclClass : public VrnMdlrTVOnlyLclClass {
public:
    explicit VrnMdlrTVEvalLclClass(const VrnMdlrFuncTableStruct *Rec);
    double UVW[3] = {0.0, 0.0, 0.0};
};

void VrnMdlrTrivarEval(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarEvalGradient(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarEvalHessian(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarEvalCurvature(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarEvalDomain(VrnMdlrFuncInfoClass *FI);

/* ---- The editor and the editing operations ---- */

class VrnMdlrTVEditTVLclClass : public VrnMdlrTVOnlyLclClass {
public:
    explicit VrnMdlrTVEditTVLclClass(const VrnMdlrFuncTableStruct *Rec);
    ~VrnMdlrTVEditTVLclClass() override;
    /* The editor's own copy of the input (TV.Geom is the host's).        */
    TrivTVStruct *Owned = nullptr;
    int Orders[3] = {4, 4, 4}, Lengths[3] = {4, 4, 4};
    int EndConds[3] = {0, 0, 0}, ShowBasis[3] = {0, 0, 0};
    TarvexMdlrDllListValsClass *Knots[3] = {nullptr, nullptr, nullptr};
    TarvexMdlrDllListValsClass *CtlPts = nullptr;
    int Bspline = 0;
    /* Drags of control points and knots; the preview (a trivariate) is  */
    /* not picked while one runs.                                           */
    VrnMdlrDllDragStruct Drag;
    /* The knot display, with the selection distance of picks and snaps.  */
    VrnMdlrDllKnotViewStruct Shown;
};

class VrnMdlrTVDivideLclClass : public VrnMdlrTVOnlyLclClass {
public:
    explicit VrnMdlrTVDivideLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Value = 1.0;
    int Dir = 1301;
};

class VrnMdlrTVStartEndRegionLclClass : public VrnMdlrTVOnlyLclClass {
public:
    explicit VrnMdlrTVStartEndRegionLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Min = 0.0, Max = 1.0;
    int Dir = 1301;
};

class VrnMdlrTVRefineLclClass : public VrnMdlrTVOnlyLclClass {
public:
    explicit VrnMdlrTVRefineLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Value = 1.0;
    int Dir = 1301, All = 0;
};

class VrnMdlrTVRaiseLclClass : public VrnMdlrTVOnlyLclClass {
public:
    explicit VrnMdlrTVRaiseLclClass(const VrnMdlrFuncTableStruct *Rec);
    int NewOrder = 4, Dir = 1301;
};

class VrnMdlrTVDeriveLclClass : public VrnMdlrTVOnlyLclClass {
public:
    explicit VrnMdlrTVDeriveLclClass(const VrnMdlrFuncTableStruct *Rec);
    int Dir = 1301;
};

class VrnMdlrSrfFromTVLclClass : public VrnMdlrTVOnlyLclClass {
public:
    explicit VrnMdlrSrfFromTVLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Value = 1.0;
    int Dir = 1301;
};

class VrnMdlrSrfFromTVMeshLclClass : public VrnMdlrTVOnlyLclClass {
public:
    explicit VrnMdlrSrfFromTVMeshLclClass(const VrnMdlrFuncTableStruct *Rec);
    int Index = 1, Dir = 1301;
};

class VrnMdlrTVEditPtLclClass : public VrnMdlrTVOnlyLclClass {
public:
    explicit VrnMdlrTVEditPtLclClass(const VrnMdlrFuncTableStruct *Rec);
    int Index[3] = {1, 1, 1};
    double Pt[3] = {0.0, 0.0, 0.0};
};

class VrnMdlrTVZeroJacobLclClass : public VrnMdlrTVOnlyLclClass {
public:
    explicit VrnMdlrTVZeroJacobLclClass(const VrnMdlrFuncTableStruct *Rec);
    int Euclidean = 0, SamplingRate = 1, RefineLevel = 0;
};

void VrnMdlrTrivarEditTV(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarDivide(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarReparam(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarRegion(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarRefine(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarRaise(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarDerive(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfFromTrivar(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfFromTrivarMesh(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarEditPt(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTrivarZeroJacobian(VrnMdlrFuncInfoClass *FI);

/* ---- Volumetric visualisation ---- */

class VrnMdlrVolVisLclClass : public VrnMdlrDllPropertyViewLclClass {
public:
    explicit VrnMdlrVolVisLclClass(const VrnMdlrFuncTableStruct *Rec);
    ~VrnMdlrVolVisLclClass() override;
    VrnMdlrChoiceParamStruct Mode{};
    int Dir = 1301;
    double Value = 0.1, Transp = 0.8, MaxEdgeLen = 0.0;
    int DrawBar = 1;
    double BarPos[3] = {-0.6, -0.3, 1.0};
    /* The plane of planar sections, a temporary object once shown, and   */
    /* its transformation as the controller last left it.                  */
    IPObjectStruct *Plane = nullptr;
    VrnMatType *PlaneMat = nullptr;
    VrnMdlrTransformChangeStruct PlaneUpdate{};
};

void VrnMdlrVolumetricVisual(VrnMdlrFuncInfoClass *FI);

#endif /* TARVEX_DLL_TRIVARS_H */
