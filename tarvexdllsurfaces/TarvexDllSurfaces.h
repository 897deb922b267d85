/*****************************************************************************
* The surfaces plug-in: its groups of modelling functions (primitives,      *
* constructors from curves, editing, evaluation, symbolic operations), the *
* local data of each function, and the callbacks. Every function reads its *
* panel into its local data, computes through the kernel and hands the    *
* surface to the host as the panel's preview.                              *
*****************************************************************************/
#ifndef TARVEX_DLL_SURFACES_H
#define TARVEX_DLL_SURFACES_H

#include "TarvexDllFrame.h"

/* Parameter types of this plug-in's records. */
constexpr VrnMdlrExprType VrnMdlrSrfCrvParam = 0x40, VrnMdlrSrfSrfParam = 0x80, VrnMdlrSrfCrvListParam = 0x80040,
                          VrnMdlrSrfReal = VRN_MDLR_REAL, VrnMdlrSrfPtVec = VRN_MDLR_PT_OR_VEC,
                          VrnMdlrSrfInt = VRN_MDLR_INTEGER, VrnMdlrSrfCheck = VRN_MDLR_CHECK_BOX,
                          VrnMdlrSrfDirParam = VRN_MDLR_ROW_COL;

/* The group registrations, in menu order; each returns the host's answer. */
bool VrnMdlrSrfRegisterPrimitives();
bool VrnMdlrSrfRegisterConstructors();
bool VrnMdlrSrfRegisterEdit();
bool VrnMdlrSrfRegisterEval();
bool VrnMdlrSrfRegisterSymbolic();

/* The list's points into the control mesh of Srf, element i at index i   */
/* (the list's first U length times V length), with the coordinates (the  */
/* weight too, when rational) of Srf's type.                               */
void VrnMdlrSrfCopyCtlPts(const TarvexMdlrDllListValsClass *List, CagdSrfStruct *Srf);

/* ---- Primitives ---- */

class VrnMdlrSrfCreatePlaneLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfCreatePlaneLclClass(const VrnMdlrFuncTableStruct *Rec);
    double MinX = -1.0, MinY = -1.0, MaxX = 1.0, MaxY = 1.0, ZLevel = 0.0;
    int Order = 2, Length = 2;
    /* The panel was filled from the hand input (not a parameter).        */
    int Synced = 0;
};

/* The closed primitives: the centre (parameter 1) and the rational flag.  */
class VrnMdlrSrfCreateEnvelopeOf3DLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfCreateEnvelopeOf3DLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Center[3] = {0.0, 0.0, 0.0};
    int Rational = 1;
};

class VrnMdlrSrfCreateSphereLclClass : public VrnMdlrSrfCreateEnvelopeOf3DLclClass {
public:
    explicit VrnMdlrSrfCreateSphereLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Radius = 0.5;
};

class VrnMdlrSrfCreateCylinderLclClass : public VrnMdlrSrfCreateEnvelopeOf3DLclClass {
public:
    explicit VrnMdlrSrfCreateCylinderLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Radius = 0.5, Height = 1.0;
    int TopCap = 1, BottomCap = 1;
};

class VrnMdlrSrfCreateConeLclClass : public VrnMdlrSrfCreateEnvelopeOf3DLclClass {
public:
    explicit VrnMdlrSrfCreateConeLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Radius = 0.5, Height = 1.0;
    int Base = 1;
};

class VrnMdlrSrfCreateTConeLclClass : public VrnMdlrSrfCreateEnvelopeOf3DLclClass {
public:
    explicit VrnMdlrSrfCreateTConeLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Radius1 = 0.5, Radius2 = 0.3, Height = 1.0;
    int BottomCap = 1, TopCap = 1;
};

class VrnMdlrSrfCreateTorusLclClass : public VrnMdlrSrfCreateEnvelopeOf3DLclClass {
public:
    explicit VrnMdlrSrfCreateTorusLclClass(const VrnMdlrFuncTableStruct *Rec);
    double MajorRadius = 0.8, MinorRadius = 0.2;
};

class VrnMdlrSrfCreateHermiteLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfCreateHermiteLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdCrvStruct> Pos1, Pos2, Dir1, Dir2;
};

/* The functions of a control-point list: its U and V lengths and the list. */
class VrnMdlrSrfCreateUVListTypeLclClass : public VrnMdlrDllLclDataClass {
public:
    VrnMdlrSrfCreateUVListTypeLclClass(const VrnMdlrFuncTableStruct *Rec, int ULen, int VLen);
    int ULength, VLength;
    TarvexMdlrDllListValsClass *CtlPts = nullptr;
};

class VrnMdlrSrfCreateBezierLclClass : public VrnMdlrSrfCreateUVListTypeLclClass {
public:
    explicit VrnMdlrSrfCreateBezierLclClass(const VrnMdlrFuncTableStruct *Rec);
};

class VrnMdlrSrfCreateBsplineLclClass : public VrnMdlrSrfCreateUVListTypeLclClass {
public:
    explicit VrnMdlrSrfCreateBsplineLclClass(const VrnMdlrFuncTableStruct *Rec);
    int UOrder = 3, VOrder = 3;
    int EndCond = 1;
};

class VrnMdlrSrfCreateInterpolLclClass : public VrnMdlrSrfCreateUVListTypeLclClass {
public:
    explicit VrnMdlrSrfCreateInterpolLclClass(const VrnMdlrFuncTableStruct *Rec);
    int UOrder = 3, VOrder = 3;
};

void VrnMdlrSrfCreatePlane(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfCreateSphere(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfCreateCylinder(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfCreateCone(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfCreateTCone(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfCreateTorus(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfCreateHermite(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfCreateBezier(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfCreateBspline(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfCreateInterpol(VrnMdlrFuncInfoClass *FI);

/* ---- Constructors ---- */

class VrnMdlrSrfCreateBilinearLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfCreateBilinearLclClass(const VrnMdlrFuncTableStruct *Rec);
    /* The corners' first three coordinates are the panel's points.       */
    CagdPtStruct Pt00{}, Pt01{}, Pt10{}, Pt11{};
};

class VrnMdlrSrfCreateExtrudeLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfCreateExtrudeLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdCrvStruct> Crv;
    double Dir[3] = {0.0, 0.0, 1.0};
    double Scale = 1.0, Taper = 1.0;
    int Solid = 0, JacobianIters = 0;
};

class VrnMdlrSrfCreateRuledLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfCreateRuledLclClass(const VrnMdlrFuncTableStruct *Rec);
    int Order = 2, Length = 2;
    VrnMdlrGeomParamStruct<CagdCrvStruct> Crv1, Crv2;
};

class VrnMdlrSrfCreateSRevLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfCreateSRevLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdCrvStruct> Crv;
    int Rational = 1;
    double StartAngle = 0.0, EndAngle = 360.0;
};

class VrnMdlrSrfCreateBoolSumLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfCreateBoolSumLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdCrvStruct> Left, Right, Top, Bottom;
    int JacobianIters = 0;
};

class VrnMdlrSrfCreateBoolOneLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfCreateBoolOneLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdCrvStruct> Crv;
    int JacobianIters = 0;
};

class VrnMdlrSrfCreateFromCrvsLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfCreateFromCrvsLclClass(const VrnMdlrFuncTableStruct *Rec);
    int Interpolate = 0;
    TarvexMdlrDllListValsClass *CrvNames = nullptr;
    int Order = 3, EndCond = 1, Param = 1503;
    double SelectParam = 0.0;
};

class VrnMdlrSrfCreateAlgCrvCrvLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfCreateAlgCrvCrvLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdCrvStruct> Crv1, Crv2;
    int Sum = 1, Prod = 0, Swung = 0;
};

class VrnMdlrSrfCreateSweepLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfCreateSweepLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdCrvStruct> Section, Trajectory, ScaleCrv;
    double SectionScale = 1.0;
    int Refinement = 1;
    double Binormal[3] = {0.0, 0.0, 0.0};
};

class VrnMdlrSrfCreateTrimLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfCreateTrimLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdSrfStruct> Srf;
    VrnMdlrGeomParamStruct<CagdCrvStruct> TrimCrvs;
    double Tolerance = 0.01;
};

void VrnMdlrSrfCreateBilinear(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfCreateExtrude(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfCreateRuled(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfCreateSRev(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfCreateBoolSum(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfCreateBoolOne(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfCreateFromCrvs(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfCreateAlgCrvCrv(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfCreateSweep(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfCreateTrim(VrnMdlrFuncInfoClass *FI);

/* The spatial-input handlers of the constructors, pushed for FI on its   */
/* first call.                                                             */
void VrnMdlrSrfPushExtrudeSpatialHandler(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfPushSRevSpatialHandler(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfPushFromCrvsSpatialHandler(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfPushSweepSpatialHandler(VrnMdlrFuncInfoClass *FI);

/* ---- Symbolic operations ---- */

class VrnMdlrSrfSymbSrfUnaryLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfSymbSrfUnaryLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdSrfStruct> Srf;
};

class VrnMdlrSrfSymbSrfDirLclClass : public VrnMdlrSrfSymbSrfUnaryLclClass {
public:
    explicit VrnMdlrSrfSymbSrfDirLclClass(const VrnMdlrFuncTableStruct *Rec);
    int Dir = CAGD_CONST_U_DIR;
};

class VrnMdlrSrfSymbParabolicLinesLclClass : public VrnMdlrSrfSymbSrfUnaryLclClass {
public:
    explicit VrnMdlrSrfSymbParabolicLinesLclClass(const VrnMdlrFuncTableStruct *Rec);
    int Decompose = 0, Euclidean = 1;
};

class VrnMdlrSrfSymbSrfBinaryLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfSymbSrfBinaryLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdSrfStruct> Srf1, Srf2;
};

void VrnMdlrSrfSymbDerive(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfSymbIntegrate(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfSymbNrmlSrf(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfSymbGauss(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfSymbParabLines(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfSymbAdd(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfSymbSub(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfSymbMult(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfSymbDotProd(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfSymbCrossProd(VrnMdlrFuncInfoClass *FI);

/* ---- Edit operations ---- */

/* Every edit operation starts from one surface (parameter 1).            */
class VrnMdlrSrfEditLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfEditLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdSrfStruct> Srf;
};

class VrnMdlrSrfEditDivideLclClass : public VrnMdlrSrfEditLclClass {
public:
    explicit VrnMdlrSrfEditDivideLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Param = 0.0;
    int Dir = CAGD_CONST_U_DIR;
};

class VrnMdlrSrfEditRaiseLclClass : public VrnMdlrSrfEditLclClass {
public:
    explicit VrnMdlrSrfEditRaiseLclClass(const VrnMdlrFuncTableStruct *Rec);
    int UOrder = 4, VOrder = 4;
};

class VrnMdlrSrfEditStartEndRegionLclClass : public VrnMdlrSrfEditLclClass {
public:
    explicit VrnMdlrSrfEditStartEndRegionLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Start = 0.0, End = 1.0;
    int Dir = CAGD_CONST_U_DIR;
};

class VrnMdlrSrfEditRefineLclClass : public VrnMdlrSrfEditLclClass {
public:
    explicit VrnMdlrSrfEditRefineLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Knot = 0.0;
    int RefineAll = 0;
    int Dir = CAGD_CONST_U_DIR;
};

class VrnMdlrSrfEditReverseLclClass : public VrnMdlrSrfEditLclClass {
public:
    explicit VrnMdlrSrfEditReverseLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrChoiceParamStruct Option{};
};

class VrnMdlrSrfEditOffsetLclClass : public VrnMdlrSrfEditLclClass {
public:
    explicit VrnMdlrSrfEditOffsetLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Dist = 0.1, Tol = 0.1;
};

class VrnMdlrSrfEditShellLclClass : public VrnMdlrSrfEditLclClass {
public:
    explicit VrnMdlrSrfEditShellLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Dist1 = -0.01, Dist2 = 0.01, Tol = 0.01;
    int Separated = 0;
};

/* ---- Interactive editing ---- */

class VrnMdlrSrfEditPtLclClass : public VrnMdlrSrfEditLclClass {
public:
    explicit VrnMdlrSrfEditPtLclClass(const VrnMdlrFuncTableStruct *Rec);
    int UIndex = 0, VIndex = 0;
    /* The new coordinates: X, Y and Z after the weight's place.          */
    CagdCtlPtStruct NewPt{};
};

/* The editor's drags take presses, releases and motions; surfaces are    */
/* not pickable while one runs.                                            */
struct VrnMdlrSrfDragStruct : VrnMdlrDllDragStruct {
    VrnMdlrSrfDragStruct() : VrnMdlrDllDragStruct(0x10C3, 0x80) {}
};

/* The whole surface in the panel: orders, lengths, end conditions, knots */
/* and control points, rebuilt into a new surface on every change.         */
class VrnMdlrSrfEditSrfLclClass : public VrnMdlrSrfEditLclClass {
public:
    explicit VrnMdlrSrfEditSrfLclClass(const VrnMdlrFuncTableStruct *Rec);
    ~VrnMdlrSrfEditSrfLclClass() override;
    /* The function's own copy of the input surface, from its load on.    */
    CagdSrfStruct *Copy = nullptr;
    int UOrder = 4, VOrder = 4, ULength = 4, VLength = 4;
    int UEndCond = 0, UShowBasis = 0;
    TarvexMdlrDllListValsClass *UKnots = nullptr;
    int VEndCond = 0, VShowBasis = 0;
    TarvexMdlrDllListValsClass *VKnots = nullptr;
    TarvexMdlrDllListValsClass *CtlPts = nullptr;
    /* The input edits as a B-spline (else as a Bezier surface).          */
    bool Bspline = false;
    /* The surface the stored edit names is not in the scene.             */
    bool InputMissing = false;
    VrnMdlrSrfDragStruct Drag;
    /* The knot display, with the control points' picking and the knots'  */
    /* snapping distance.                                                   */
    VrnMdlrDllKnotViewStruct Shown;
};

void VrnMdlrSrfEditPt(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEditSrf(VrnMdlrFuncInfoClass *FI);
/* The editor's mouse handler. */
int VrnMdlrSrfEditSrfMouse(VrnMdlrMouseEventStruct *Ev);

void VrnMdlrSrfEditDivide(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEditRaise(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEditReparam(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEditRegion(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEditRefine(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEditReverse(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEditOffset(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEditShell(VrnMdlrFuncInfoClass *FI);

/* ---- Evaluation ---- */

/* A surface alone (parameter 1). */
class VrnMdlrSrfOnlyLclClass : public VrnMdlrSrfEditLclClass {
public:
    using VrnMdlrSrfEditLclClass::VrnMdlrSrfEditLclClass;
};

/* A surface and a (u, v) on it (parameters 2 and 3). */
class VrnMdlrSrfEvalLclClass : public VrnMdlrSrfOnlyLclClass {
public:
    explicit VrnMdlrSrfEvalLclClass(const VrnMdlrFuncTableStruct *Rec);
    double U = 0.0, V = 0.0;
};

class VrnMdlrSrfEvalTangentLclClass : public VrnMdlrSrfEvalLclClass {
public:
    explicit VrnMdlrSrfEvalTangentLclClass(const VrnMdlrFuncTableStruct *Rec);
    int Dir = CAGD_CONST_U_DIR, Unit = 1;
};

class VrnMdlrSrfEvalNormalLclClass : public VrnMdlrSrfEvalLclClass {
public:
    explicit VrnMdlrSrfEvalNormalLclClass(const VrnMdlrFuncTableStruct *Rec);
    int Unit = 1;
};

class VrnMdlrSrfEvalCurvatureLclClass : public VrnMdlrSrfEvalLclClass {
public:
    explicit VrnMdlrSrfEvalCurvatureLclClass(const VrnMdlrFuncTableStruct *Rec);
    int UVDirs = 1;
};

class VrnMdlrSrfEvalSilhouetteLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfEvalSilhouetteLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdSrfStruct> Srf;
    double ViewDir[3] = {0.0, 0.0, 1.0};
    int Numeric = 1;
    double Tolerance = 10.0, Step = 0.02, SubdivTol = 0.02, NumericTol = 1e-5;
};

class VrnMdlrSrfEvalPlgnTessLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfEvalPlgnTessLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<IPObjectStruct> Obj;
    int Adaptive = 1, TrianglesOnly = 0;
    double Tolerance = 0.1, MaxEdgeLen = 0.0;
};

class VrnMdlrSrfEvalPllnTessLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfEvalPllnTessLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<IPObjectStruct> Obj;
    int Adaptive = 1;
    int NumIsos[3] = {8, 8, 8};
    double Tolerance = 0.1;
};

class VrnMdlrSrfEvalIntersectionLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfEvalIntersectionLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdSrfStruct> Srf1, Srf2;
    double Step = 0.01, SubdivTol = 0.01, NumericTol = 1e-6;
    int Euclidean = 1;
};

class VrnMdlrSrfEvalBlendLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrSrfEvalBlendLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdSrfStruct> Srf1, Srf2;
    double Factor = 0.5;
};

struct VrnDspColorMapStruct;

class VrnMdlrSrfEvalVisualizeLclClass : public VrnMdlrDllPropertyViewLclClass {
public:
    explicit VrnMdlrSrfEvalVisualizeLclClass(const VrnMdlrFuncTableStruct *Rec);
    ~VrnMdlrSrfEvalVisualizeLclClass() override;
    char *MapFunc = nullptr;
    double MaxEdgeLen = 0.0;
    int DrawBar = 1;
    double BarPos[3] = {-0.6, -0.3, 1.0};
};

void VrnMdlrSrfDomain(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEval(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEvalTan(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEvalNrml(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEvalCrvtr(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEvalSilh(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEvalBndry(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEvalPlgnTess(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEvalPllnTess(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfVisualize(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEvalInter(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEvalBlend(VrnMdlrFuncInfoClass *FI);

/* The tessellations of any geometry (lists and instances followed): one */
/* polygon object (with (u, v) on the vertices of surfaces), adaptive to  */
/* a tolerance or sampled uniformly, triangulated when asked or when the  */
/* edges are limited to MaxEdgeLen (> 0); or one polyline object of the   */
/* iso-curves, closed polygons as closed polylines. NULL when nothing      */
/* tessellates.                                                             */
IPObjectStruct *VrnMdlrSrfPolygonTess(const IPObjectStruct *Obj, bool Adaptive, bool TrianglesOnly, double Tolerance,
                                      double MaxEdgeLen);
IPObjectStruct *VrnMdlrSrfPolylineTess(const IPObjectStruct *Obj, bool Adaptive, const int NumIsos[3],
                                       double Tolerance);

#endif /* TARVEX_DLL_SURFACES_H */
