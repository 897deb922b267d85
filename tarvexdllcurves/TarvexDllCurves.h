/*****************************************************************************
* The curves plug-in: its groups of modelling functions, the local data of  *
* each function, and the callbacks. Every function reads its panel into its *
* local data, computes through the kernel and hands the curve to the host  *
* as the panel's preview.                                                   *
*****************************************************************************/
#ifndef TARVEX_DLL_CURVES_H
#define TARVEX_DLL_CURVES_H

#include <functional>

#include "TarvexDllFrame.h"

/* Every curve function's result kind: a curve. */
constexpr VrnMdlrExprType VrnMdlrCrvResultKind = 64;

/* The group registrations, in menu order; each returns the host's answer. */
bool VrnMdlrCrvRegisterConstructors();
bool VrnMdlrCrvRegisterEdit();
bool VrnMdlrCrvRegisterEval();
bool VrnMdlrCrvRegisterSymbolic();
bool VrnMdlrCrvRegisterTiling();

/* Crv (a chain) handed to the host as the panel's preview; NULL shows     */
/* Failure and withdraws a stale preview.                                   */
void VrnMdlrCrvInsertOrReport(VrnMdlrFuncInfoClass *FI, CagdCrvStruct *Crv, const char *Name, const char *Failure);

/* An order below Min (from a script or a stored parameter string: the  */
/* panel's range keeps it out) is refused with the message and a stale    */
/* preview withdrawn; true when the order is at least Min.                 */
bool VrnMdlrCrvOrderAtLeast(VrnMdlrFuncInfoClass *FI, int Order, int Min);

/* Whether T is a point type of the kernel. */
bool VrnMdlrCrvValidPointType(int T);
/* The list's points into Crv's control polygon, with the coordinates (the */
/* weight too, when rational) of Crv's type.                                */
void VrnMdlrCrvCopyCtlPts(const TarvexMdlrDllListValsClass *List, CagdCrvStruct *Crv);

/* The panel read into the local data of class L, after Ranges ran on the */
/* first call; NULL when there is nothing to compute (event 1, Cancel, or */
/* an object parameter that could not be read: the call ends quietly).     */
template <class L, typename Ranges> L *VrnMdlrCrvParams(VrnMdlrFuncInfoClass *FI, Ranges SetRanges)
{
    if (!VrnMdlrDllBegin<L>(FI))
        return nullptr;
    if (VrnMdlrDllFirstCall(FI))
        SetRanges();
    return VrnMdlrDllReadParams<L>(FI);
}

/* ---- Ctrl+Shift drags in the view ---- */

/* The curves' drags take presses, releases and motions; curves are not    */
/* pickable while one runs.                                                 */
struct VrnMdlrCrvDragStruct : VrnMdlrDllDragStruct {
    VrnMdlrCrvDragStruct() : VrnMdlrDllDragStruct(0x1043, 0x40) {}
};

/* ---- Constructors ---- */

class VrnMdlrCrvCreateHermiteLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrCrvCreateHermiteLclClass(const VrnMdlrFuncTableStruct *Rec);
    double StartPos[3] = {0.0, 0.0, 0.0}, EndPos[3] = {1.0, 0.0, 0.0};
    double StartTan[3] = {1.0, 1.0, 0.0}, EndTan[3] = {1.0, -1.0, 0.0};
};

/* The curves of a control-point list (parameter 1). */
class VrnMdlrCrvCreateBTypeLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrCrvCreateBTypeLclClass(const VrnMdlrFuncTableStruct *Rec);
    TarvexMdlrDllListValsClass *CtlPts = nullptr;
    VrnMdlrCrvDragStruct Drag;
};

class VrnMdlrCrvCreateBezierLclClass : public VrnMdlrCrvCreateBTypeLclClass {
public:
    explicit VrnMdlrCrvCreateBezierLclClass(const VrnMdlrFuncTableStruct *Rec);
};

class VrnMdlrCrvCreateBsplineLclClass : public VrnMdlrCrvCreateBTypeLclClass {
public:
    explicit VrnMdlrCrvCreateBsplineLclClass(const VrnMdlrFuncTableStruct *Rec);
    int Order = 4;
    /* 1 open (clamped), 2 float, 3 periodic, 0 general. */
    int EndCond = 1;
};

class VrnMdlrCrvCreateInterpolLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrCrvCreateInterpolLclClass(const VrnMdlrFuncTableStruct *Rec);
    int Order = 3, Percent = 100, Periodic = 0;
    int Param = 1501;
    TarvexMdlrDllListValsClass *Pts = nullptr;
    int EndPtInterp = 0;
};

class VrnMdlrCrvCreateSpiralLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrCrvCreateSpiralLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Loops = 3.0, Pitch = 0.5;
    int Sampling = 100, CtlPtsPerLoop = 10;
};

class VrnMdlrCrvCreateSineLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrCrvCreateSineLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Cycles = 2.0;
    int Sampling = 100, CtlPtsPerCycle = 10;
};

class VrnMdlrCrvCreateHelixLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrCrvCreateHelixLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Loops = 3.0, Radius = 0.5, Pitch = 0.05;
    int Sampling = 100, CtlPtsPerLoop = 10;
};

/* The spatial-mouse handlers of the B-spline and interpolation          */
/* constructors, pushed on their first call.                               */
void VrnMdlrCrvPushBsplineSpatialHandler(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvPushInterpolSpatialHandler(VrnMdlrFuncInfoClass *FI);

void VrnMdlrCrvCreateHermite(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvCreateBezier(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvCreateBspline(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvCreateInterpol(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvCreateSpiral(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvCreateSine(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvCreateHelix(VrnMdlrFuncInfoClass *FI);

/* ---- Edit operations ---- */

/* Every edit operation here starts from one curve (parameter 1).         */
class VrnMdlrCrvEditLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrCrvEditLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdCrvStruct> Crv;
};

class VrnMdlrCrvDivideLclClass : public VrnMdlrCrvEditLclClass {
public:
    explicit VrnMdlrCrvDivideLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Param = 0.0;
};

class VrnMdlrCrvRaiseLclClass : public VrnMdlrCrvEditLclClass {
public:
    explicit VrnMdlrCrvRaiseLclClass(const VrnMdlrFuncTableStruct *Rec);
    int NewOrder = 4;
};

/* Reparametrisation and region extraction: the new or the sub-domain.    */
class VrnMdlrCrvNewParamLclClass : public VrnMdlrCrvEditLclClass {
public:
    explicit VrnMdlrCrvNewParamLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Start = 0.0, End = 1.0;
};

class VrnMdlrCrvRefineLclClass : public VrnMdlrCrvEditLclClass {
public:
    explicit VrnMdlrCrvRefineLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Knot = 0.0;
    int RefineAll = 0, Times = 1;
};

/* The local data (of an edit class) with its curve given, else NULL (the */
/* call ends quietly); parameter CountIdx (0: none) is a count of at      */
/* least 1.                                                                 */
template <class L> L *VrnMdlrCrvEditParams(VrnMdlrFuncInfoClass *FI, int CountIdx = 0)
{
    L *P = VrnMdlrCrvParams<L>(FI, [FI, CountIdx] {
        if (CountIdx > 0)
            TarvexMdlrDllSetIntInputDomain(FI, 1, VRN_MDLR_DLL_MAX_INT, CountIdx, 0);
    });
    return P != nullptr && P->Crv.Geom != nullptr ? P : nullptr;
}

/* Replaces one control point of a curve.                                 */
class VrnMdlrCrvEditPtLclClass : public VrnMdlrCrvEditLclClass {
public:
    explicit VrnMdlrCrvEditPtLclClass(const VrnMdlrFuncTableStruct *Rec);
    int Index = 0;
    /* The new position in x, y, z; its point type follows its values.   */
    CagdCtlPtStruct NewPt{};
};

/* The whole curve in the panel: order, end conditions, knots and control */
/* points, rebuilt into a new curve on every change.                       */
class VrnMdlrCrvEditCrvLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrCrvEditCrvLclClass(const VrnMdlrFuncTableStruct *Rec);
    ~VrnMdlrCrvEditCrvLclClass() override;
    VrnMdlrGeomParamStruct<CagdCrvStruct> Crv;
    int Order = 4, EndCond = 0;
    /* An int: the host reads and writes a check box as one. */
    int ShowBasis = 0;
    TarvexMdlrDllListValsClass *Knots = nullptr, *CtlPts = nullptr;
    /* The input edits as a B-spline (else as a Bezier curve).            */
    bool Bspline = false;
    /* The curve the stored edit names is not in the scene.               */
    bool InputMissing = false;
    /* The function's own copy of the input curve, from its load on.      */
    CagdCrvStruct *Copy = nullptr;
    VrnMdlrCrvDragStruct Drag;
    /* The knots' snapping distance (and the control points' picking one). */
    double PickDist = 0.02;
    /* The ends of the knot line of the last basis view.                  */
    double P1[3] = {0.0, 0.0, 0.0}, P2[3] = {0.0, 0.0, 0.0};
};

/* The editor's mouse handler; the knot line, the knot marks and the      */
/* basis functions of Crv (edited under the panel's end conditions)       */
/* beside its box, as the function's temporary geometry.                   */
int VrnMdlrCrvEditCrvMouse(VrnMdlrMouseEventStruct *Ev);
void VrnMdlrCrvEditCrvBasisView(VrnMdlrFuncInfoClass *FI, VrnMdlrCrvEditCrvLclClass *L, const CagdCrvStruct *Crv);

class VrnMdlrCrvFromSrfLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrCrvFromSrfLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdSrfStruct> Srf;
    double Param = 0.0;
    int Dir = 1301;
};

class VrnMdlrCrvFromMeshLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrCrvFromMeshLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdSrfStruct> Srf;
    int Index = 0, Dir = 1301;
};

class VrnMdlrCrvOffsetLclClass : public VrnMdlrCrvEditLclClass {
public:
    explicit VrnMdlrCrvOffsetLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Tol = 0.1, Dist = 0.1;
    int XYOffset = 1, BezierApprox = 1;
};

/* Two entities, each a local point or a picked point or curve, joined.  */
class VrnMdlrCrvMergeLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrCrvMergeLclClass(const VrnMdlrFuncTableStruct *Rec);
    struct Entity {
        VrnMdlrChoiceParamStruct Kind;
        VrnMdlrGeomParamStruct<IPObjectStruct> Obj;
        int Reverse = 0;
        double Pt[3];
    } First{{}, {}, 0, {1.0, 0.0, 0.0}}, Second{{}, {}, 0, {0.0, 1.0, 0.0}};
    VrnMdlrChoiceParamStruct Joint;
    double Radius = 0.1;
};

class VrnMdlrCrvRoundChamferLclClass : public VrnMdlrCrvEditLclClass {
public:
    explicit VrnMdlrCrvRoundChamferLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrChoiceParamStruct Joint;
    double Radius = 0.1;
};

void VrnMdlrCrvEditPt(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvEditCrv(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvDivide(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvRaise(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvReparam(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvRegion(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvRefine(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvFromSrf(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvFromMesh(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvOffset(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvMerge(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvRoundChamfer(VrnMdlrFuncInfoClass *FI);

/* ---- Evaluation ---- */

/* The domain of the curve (parameter 1). */
class VrnMdlrCrvEvalDomainLclClass : public VrnMdlrCrvEditLclClass {
public:
    explicit VrnMdlrCrvEvalDomainLclClass(const VrnMdlrFuncTableStruct *Rec);
};

/* The position and the curvature at a parameter. */
class VrnMdlrCrvEvalLclClass : public VrnMdlrCrvEvalDomainLclClass {
public:
    explicit VrnMdlrCrvEvalLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Param = 0.0;
};

/* The tangent, normal and binormal, of unit length when Unit. */
class VrnMdlrCrvEvalVectorLclClass : public VrnMdlrCrvEvalLclClass {
public:
    explicit VrnMdlrCrvEvalVectorLclClass(const VrnMdlrFuncTableStruct *Rec);
    int Unit = 1;
};

/* ---- Symbolic operations ---- */

class VrnMdlrCrvSymbCrvUnaryLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrCrvSymbCrvUnaryLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdCrvStruct> Crv;
};

class VrnMdlrCrvSymbCrvBinaryLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrCrvSymbCrvBinaryLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdCrvStruct> Crv1, Crv2;
};

class VrnMdlrCrvSymbSrfComposeLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrCrvSymbSrfComposeLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdCrvStruct> Crv;
    VrnMdlrGeomParamStruct<CagdSrfStruct> Srf;
    int Periodic = 0;
};

/* The intersections of two curves, as points in space (Euclidean) or as */
/* their parameters on the two curves.                                     */
class VrnMdlrCrvEvalIntersectionLclClass : public VrnMdlrCrvSymbCrvBinaryLclClass {
public:
    explicit VrnMdlrCrvEvalIntersectionLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Tolerance = 1e-6;
    int Euclidean = 1;
};

/* The blend of two curves: 0 the first, 1 the second. */
class VrnMdlrCrvEvalBlendLclClass : public VrnMdlrCrvSymbCrvBinaryLclClass {
public:
    explicit VrnMdlrCrvEvalBlendLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Factor = 0.5;
};

void VrnMdlrCrvEvalDomain(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvEval(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvEvalTan(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvEvalNrml(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvEvalBinrml(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvEvalCrvtr(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvEvalInter(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvEvalBlend(VrnMdlrFuncInfoClass *FI);

void VrnMdlrCrvSymbDerive(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvSymbIntegrate(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvSymbAdd(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvSymbSub(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvSymbMult(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvSymbDotProd(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvSymbCrossProd(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvSymbCrvCompose(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvSymbSrfCompose(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvSymbCurvature(VrnMdlrFuncInfoClass *FI);

#endif /* TARVEX_DLL_CURVES_H */
