/*****************************************************************************
* The curves plug-in: its groups of modelling functions, the local data of  *
* each function, and the callbacks. Every function reads its panel into its *
* local data, computes through the kernel and hands the curve to the host  *
* as the panel's preview.                                                   *
*****************************************************************************/
#ifndef TARVEX_DLL_CURVES_H
#define TARVEX_DLL_CURVES_H

#include "TarvexDllFrame.h"

/* Every curve function's result kind: a curve. */
constexpr VrnMdlrExprType VrnMdlrCrvResultKind = 64;

/* The group registrations, in menu order; each returns the host's answer. */
bool VrnMdlrCrvRegisterConstructors();
bool VrnMdlrCrvRegisterEdit();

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

void VrnMdlrCrvDivide(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvRaise(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvReparam(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvRegion(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCrvRefine(VrnMdlrFuncInfoClass *FI);

#endif /* TARVEX_DLL_CURVES_H */
