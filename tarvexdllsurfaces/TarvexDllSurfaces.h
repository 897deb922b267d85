/*****************************************************************************
* The surfaces plug-in: its groups of modelling functions (primitives,      *
* constructors from curves, edit operations, symbolic operations), the     *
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
bool VrnMdlrSrfRegisterSymbolic();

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

void VrnMdlrSrfEditDivide(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEditRaise(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEditReparam(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEditRegion(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEditRefine(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEditReverse(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEditOffset(VrnMdlrFuncInfoClass *FI);
void VrnMdlrSrfEditShell(VrnMdlrFuncInfoClass *FI);

#endif /* TARVEX_DLL_SURFACES_H */
