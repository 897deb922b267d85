/*****************************************************************************
* The conics plug-in: arcs, circles, ellipses and general conics in the XY  *
* plane (or a plane parallel to it). What the three groups share: the local *
* data of the functions that drag points, the one mouse handler of the      *
* plug-in with a pick and a set function per function, the rule that keeps *
* a function's points in one plane parallel to XY, and the small helpers   *
* that show points, place centres and make circles.                         *
*****************************************************************************/
#ifndef TARVEX_DLL_CONICS_H
#define TARVEX_DLL_CONICS_H

#include <initializer_list>

#include "TarvexDllFrame.h"

/* Every conic function's result kind: a curve. */
constexpr VrnMdlrExprType VrnMdlrConicsResultKind = 64;

/* The group registrations, in menu order; each returns the host's answer. */
bool VrnMdlrConicsRegisterCircles();
bool VrnMdlrConicsRegisterArcs();
bool VrnMdlrConicsRegisterEllipses();

/* The help texts' sentences on dragging points and on dropping objects. */
#define VRN_MDLR_CONICS_DRAG_HELP                                                                                      \
    " Control point editing:\n1. Mouse Ctrl-Shift-Left-Click-and-Drag\n    to move points in graphics window.\t\n"
#define VRN_MDLR_CONICS_DND_HELP                                                                                       \
    "\n\nObject selection can also be done\nvia a drag-and-drop of objects from the graphics\nwindows: "               \
    "Alt-right-mouse drag-and-drop operation\n"

/* ---- Dragging points in the view with Ctrl+Shift ---- */

/* A draggable function's pick and set functions. PickFunc gives the index */
/* of the parameter to drag for a press (negative: none); SetFunc stores   */
/* the dragged position into parameter Index.                               */
struct VrnMdlrConicsDragStruct {
    VrnMdlrFuncInfoClass *FuncInfo = nullptr;
    int (*PickFunc)(const VrnMdlrMouseEventStruct *Ev) = nullptr;
    int (*SetFunc)(VrnMdlrFuncInfoClass *FI, const double *Pt, int Index) = nullptr;
};

/* The local data of a function that drags points: its drag record, made */
/* with the local data. The handler is pushed with the invocation as its  */
/* owner and finds the live record through it on every event, so a reset  */
/* of the panel (new local data, the handler still pushed) drags on.       */
class VrnMdlrConicsDragLclClass : public VrnMdlrDllLclDataClass {
public:
    VrnMdlrConicsDragLclClass(const VrnMdlrFuncTableStruct *Rec, int (*PickFunc)(const VrnMdlrMouseEventStruct *),
                              int (*SetFunc)(VrnMdlrFuncInfoClass *, const double *, int) = nullptr);
    VrnMdlrConicsDragStruct Drag;
};

int VrnMdlrConicsMouseHandler(VrnMdlrMouseEventStruct *Ev);
/* The set function of point parameters: Pt written into parameter Index. */
int VrnMdlrConicsSetPointParam(VrnMdlrFuncInfoClass *FI, const double *Pt, int Index);
/* Pick functions: the nearest of point parameters 1 .. 2, 1 .. 3 or      */
/* 1 .. 4 to the event's point (the later one on equal distances), or     */
/* always parameter 1 or 4.                                                  */
int VrnMdlrConicsPickOf2(const VrnMdlrMouseEventStruct *Ev);
int VrnMdlrConicsPickOf3(const VrnMdlrMouseEventStruct *Ev);
int VrnMdlrConicsPickOf4(const VrnMdlrMouseEventStruct *Ev);
int VrnMdlrConicsPickFirst(const VrnMdlrMouseEventStruct *Ev);
int VrnMdlrConicsPickFourth(const VrnMdlrMouseEventStruct *Ev);

/* The first call of a function of local data L: the mouse handler pushed  */
/* once per invocation, then Ranges run. NULL when there is nothing to     */
/* compute (event 1, Cancel, or the panel could not be read).              */
template <class L, typename Ranges> L *VrnMdlrConicsParams(VrnMdlrFuncInfoClass *FI, bool Drags, Ranges SetRanges)
{
    if (!VrnMdlrDllBegin<L>(FI))
        return nullptr;
    if (VrnMdlrDllFirstCall(FI)) {
        if (Drags && FI->MouseHandler != reinterpret_cast<void *>(&VrnMdlrConicsMouseHandler))
            TarvexMdlrDllPushMouseEventFunc(FI, VrnMdlrConicsMouseHandler, 4291, 6, FI);
        SetRanges();
    }
    return VrnMdlrDllReadParams<L>(FI);
}

/* ---- The plane rule ---- */

/* Two points: when their z differ by 1e-5 or more, the one that did not  */
/* change in this call takes the other's z and is written back.            */
void VrnMdlrConicsPlaneRule2(VrnMdlrFuncInfoClass *FI, double *P1, double *P2);
/* Three points (parameters 1, 2, 3): the one whose z differs from the    */
/* two others gives its z to them (when all differ, the second in variant */
/* A, the third in variant B); they are written back.                       */
enum VrnMdlrConicsPlaneVariant { VRN_MDLR_CONICS_PLANE_A, VRN_MDLR_CONICS_PLANE_B };
void VrnMdlrConicsPlaneRule3(VrnMdlrFuncInfoClass *FI, double *P1, double *P2, double *P3,
                             VrnMdlrConicsPlaneVariant Variant);

/* ---- Shared helpers ---- */

/* Pt shown as a temporary point of the function. */
void VrnMdlrConicsShowPoint(VrnMdlrFuncInfoClass *FI, const double *Pt);
/* Shows the points unless the call commits (OK) or cancels. */
void VrnMdlrConicsShowUnlessDone(VrnMdlrFuncInfoClass *FI, std::initializer_list<const double *> Pts);
/* The range update of functions whose parameters have no dynamic range. */
inline void VrnMdlrConicsNoRanges() {}
/* Whether two points differ by less than 1e-14 in each coordinate. */
bool VrnMdlrConicsSamePoint(const double *P1, const double *P2);
/* The centre of a circle of radius R through P1 and P2, on side 1 or 2 of */
/* the chord (in the plane z = P1's z); C unchanged for another side. The  */
/* points must differ and 2 |R| be at least their distance.                */
void VrnMdlrConicsCenterFrom2PtsRadius(double *C, const double *P1, const double *P2, double R, int Side);
/* The circle whose diameter joins P1 and P2; false when they coincide.    */
bool VrnMdlrConicsCircleFromDiameter(double *C, double *R, const double *P1, const double *P2);
/* A circle about C of radius R, exact rational or polynomial, named Name  */
/* (NULL keeps the kernel's, "" none) and appended to List or, without a   */
/* list, handed to the host as the preview; false when the kernel gives    */
/* no circle.                                                               */
bool VrnMdlrConicsMakeCircle(VrnMdlrFuncInfoClass *FI, const double *C, double R, bool Rational, const char *Name,
                             IPObjectStruct *List);
/* A kernel point record of three coordinates. */
CagdPtStruct VrnMdlrConicsKernelPt(const double *P);
/* A single arc or conic named Name handed over as the preview (ClearTemp  */
/* false keeps the points shown before), or, for no curve, Failure shown.  */
void VrnMdlrConicsInsertCrv(VrnMdlrFuncInfoClass *FI, CagdCrvStruct *Crv, const char *Name, const char *Failure,
                            bool ClearTemp);
/* Whether Crv has rational points; the message when it has.              */
bool VrnMdlrConicsRefusedRational(VrnMdlrFuncInfoClass *FI, const CagdCrvStruct *Crv);
/* A list result: an empty list named Name, members appended, closed and  */
/* inserted by InsertList.                                                   */
IPObjectStruct *VrnMdlrConicsNewList(const char *Name);
void VrnMdlrConicsInsertList(VrnMdlrFuncInfoClass *FI, IPObjectStruct *List);

/* ---- Local data of the arcs ---- */

class VrnMdlrArcStartEndCntrPtsLclClass : public VrnMdlrConicsDragLclClass {
public:
    explicit VrnMdlrArcStartEndCntrPtsLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Start[3] = {1, 0, 0}, End[3] = {0, 1, 0}, Center[3] = {0, 0, 0};
    int Clockwise = 1;
};

class VrnMdlrArcStartEndRadiusLclClass : public VrnMdlrConicsDragLclClass {
public:
    explicit VrnMdlrArcStartEndRadiusLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Start[3] = {-1, 0, 0}, End[3] = {1, 0, 0};
    double Radius = 1.0;
    int Clockwise = 1;
};

class VrnMdlrArcStartEndMidLclClass : public VrnMdlrConicsDragLclClass {
public:
    explicit VrnMdlrArcStartEndMidLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Start[3] = {1, 0, 0}, End[3] = {-1, 0, 0}, Mid[3] = {0, 1, 0};
};

class VrnMdlrArc2TangentRadiusLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrArc2TangentRadiusLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdCrvStruct> Crv1, Crv2;
    double Radius = 1.0;
    int Clockwise = 1;
    double SubdivTol = 0.01;
};

class VrnMdlrArc2AnglesRadiusLclClass : public VrnMdlrConicsDragLclClass {
public:
    explicit VrnMdlrArc2AnglesRadiusLclClass(const VrnMdlrFuncTableStruct *Rec);
    double StartAngle = 0.0, EndAngle = 90.0, Radius = 1.0;
    double Center[3] = {0, 0, 0};
};

class VrnMdlrArcBiArcsLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrArcBiArcsLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdCrvStruct> Crv;
    double Tolerance = 0.1, MaxAngle = 360.0;
};

/* ---- Local data of the circles ---- */

class VrnMdlrCrvCntrRadCircleLclClass : public VrnMdlrConicsDragLclClass {
public:
    explicit VrnMdlrCrvCntrRadCircleLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Center[3] = {0, 0, 0};
    double Radius = 1.0;
    int Rational = 0;
};

class VrnMdlrCrv3PtsCircleLclClass : public VrnMdlrConicsDragLclClass {
public:
    explicit VrnMdlrCrv3PtsCircleLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Pt1[3] = {1, 0, 0}, Pt2[3] = {0, 1, 0}, Pt3[3] = {-1, 0, 0};
    int Rational = 0;
};

class VrnMdlrCrvLstSqrCircleLclClass : public VrnMdlrConicsDragLclClass {
public:
    explicit VrnMdlrCrvLstSqrCircleLclClass(const VrnMdlrFuncTableStruct *Rec);
    int Rational = 0;
    TarvexMdlrDllListValsClass *Pts = nullptr;
};

class VrnMdlrCrv2PtsDiamCircleLclClass : public VrnMdlrConicsDragLclClass {
public:
    explicit VrnMdlrCrv2PtsDiamCircleLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Pt1[3] = {1, 0, 0}, Pt2[3] = {0, 1, 0};
    int Rational = 0;
};

class VrnMdlrCrv2PtsRadiusCircleLclClass : public VrnMdlrConicsDragLclClass {
public:
    explicit VrnMdlrCrv2PtsRadiusCircleLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Pt1[3] = {1, 0, 0}, Pt2[3] = {0, 1, 0};
    double Radius = 1.0;
    int Rational = 0;
};

class VrnMdlrCrv2TanCrvsCircleLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrCrv2TanCrvsCircleLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdCrvStruct> Crv1, Crv2;
    double Radius = 1.0;
    int Rational = 0;
    double SubdivTol = 0.01;
};

class VrnMdlrCrv3TanCrvsCircleLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrCrv3TanCrvsCircleLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrGeomParamStruct<CagdCrvStruct> Crv1, Crv2, Crv3;
    int Rational = 0;
};

/* ---- Local data of the ellipses and the conic ---- */

class VrnMdlrEllipseDiamsLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrEllipseDiamsLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Center[3] = {0, 0, 0};
    double Major = 2.0, Minor = 1.0;
    int Rational = 0;
};

class VrnMdlrEllipse3PtsLclClass : public VrnMdlrConicsDragLclClass {
public:
    explicit VrnMdlrEllipse3PtsLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Pt1[3] = {0, 0.5, 0}, Pt2[3] = {-0.5, 0, 0}, Pt3[3] = {0.5, 0, 0};
    int Rational = 0;
};

class VrnMdlrEllipse4PtsLclClass : public VrnMdlrConicsDragLclClass {
public:
    explicit VrnMdlrEllipse4PtsLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Pt1[3] = {0, 0.5, 0}, Pt2[3] = {-1, 0.1, 0}, Pt3[3] = {1, 0, 0}, Pt4[3] = {0.1, -0.5, 0};
    int Rational = 0;
};

class VrnMdlrEllipse6CoefsLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrEllipse6CoefsLclClass(const VrnMdlrFuncTableStruct *Rec);
    double Coef[6] = {-0.1, -0.1, -0.1, 0.1, 0.1, 0.0};
};

/* ---- The callbacks ---- */

void VrnMdlrArcStartEndCntr(VrnMdlrFuncInfoClass *FI);
void VrnMdlrArcStartEndRadius(VrnMdlrFuncInfoClass *FI);
void VrnMdlrArc3Pts(VrnMdlrFuncInfoClass *FI);
void VrnMdlrArc2TanRadius(VrnMdlrFuncInfoClass *FI);
void VrnMdlrArc2AnglesRadius(VrnMdlrFuncInfoClass *FI);
void VrnMdlrArcBiArcs(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCircleCntrRad(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCircle3Pts(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCircleLstSqr(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCircle2PtsDiam(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCircle2PtsRadius(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCircle2TanCrvs(VrnMdlrFuncInfoClass *FI);
void VrnMdlrCircle3TanCrvs(VrnMdlrFuncInfoClass *FI);
void VrnMdlrEllipseDiams(VrnMdlrFuncInfoClass *FI);
void VrnMdlrEllipse3Pts(VrnMdlrFuncInfoClass *FI);
void VrnMdlrEllipse4Pts(VrnMdlrFuncInfoClass *FI);
void VrnMdlrEllipse6Coefs(VrnMdlrFuncInfoClass *FI);

#endif /* TARVEX_DLL_CONICS_H */
