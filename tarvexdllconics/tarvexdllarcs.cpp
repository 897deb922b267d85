/* The arc constructors: through two points about a centre or of a radius,
 * through three points, tangent to two curves, between two angles, and the
 * bi-arc approximation of a curve. */
#include "TarvexDllConics.h"

#include <cmath>

#include "TarvexDllConicsIcons.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mvar_zeros.h"
#include "vorn/symb_lib.h"

/* ---- Local data ---- */

VrnMdlrArcStartEndCntrPtsLclClass::VrnMdlrArcStartEndCntrPtsLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrConicsDragLclClass(Rec, VrnMdlrConicsPickOf3)
{
    // The numbers are the positions in this function's parameter list in GlblArcs.
    // VrnMdlrConicsPickOf3 chooses among parameters 1 to 3, so the three points must keep these
    // places.
    Bind(1, Start);
    Bind(2, End);
    Bind(3, Center);
    Bind(4, Clockwise);
}

VrnMdlrArcStartEndRadiusLclClass::VrnMdlrArcStartEndRadiusLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrConicsDragLclClass(Rec, VrnMdlrConicsPickOf2)
{
    // Only parameters 1 and 2 are points here, hence the pick function of two; the radius must
    // stay third, where the callback sets its range.
    Bind(1, Start);
    Bind(2, End);
    Bind(3, Radius);
    Bind(4, Clockwise);
}

VrnMdlrArcStartEndMidLclClass::VrnMdlrArcStartEndMidLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrConicsDragLclClass(Rec, VrnMdlrConicsPickOf3)
{
    // The point on the arc is bound last although it lies between the other two, so the callback
    // has to reorder them to find the turn.
    Bind(1, Start);
    Bind(2, End);
    Bind(3, Mid);
}

VrnMdlrArc2TangentRadiusLclClass::VrnMdlrArc2TangentRadiusLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Crv1);
    BindGeom(2, Crv2);
    Bind(3, Radius);
    Bind(4, Clockwise);
    Bind(5, SubdivTol);
}

VrnMdlrArc2AnglesRadiusLclClass::VrnMdlrArc2AnglesRadiusLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrConicsDragLclClass(Rec, VrnMdlrConicsPickFourth)
{
    // The centre is the fourth parameter and the only point, so the pick function is the one that
    // always answers 4.
    Bind(1, StartAngle);
    Bind(2, EndAngle);
    Bind(3, Radius);
    Bind(4, Center);
}

VrnMdlrArcBiArcsLclClass::VrnMdlrArcBiArcsLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Crv);
    Bind(2, Tolerance);
    Bind(3, MaxAngle);
}

namespace {

constexpr const char *ArcFailed = "Failed to create requested arc.";

/* The arc from S to E about C the way Cw says; NULL after a report.       */
CagdCrvStruct *TurnArc(const double *S, const double *C, const double *E, bool Cw)
{
    // Both kernel calls want the centre between the two end points, and so does this function,
    // whereas the panel and the plane rule have it last.
    const CagdPtStruct KS = VrnMdlrConicsKernelPt(S), KC = VrnMdlrConicsKernelPt(C), KE = VrnMdlrConicsKernelPt(E);
    return Cw ? CagdCrvCreateArcCW(&KS, &KC, &KE) : CagdCrvCreateArcCCW(&KS, &KC, &KE);
}

double Dist(const double *a, const double *b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

/* The points a call shows replace those of the call before. */
void ShowPoints(VrnMdlrFuncInfoClass *FI, std::initializer_list<const double *> Pts)
{
    // Since the clearing happens here, the callbacks pass false for ClearTemp to
    // VrnMdlrConicsInsertCrv; true would remove the points just shown.
    TarvexMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    for (const double *P : Pts)
        VrnMdlrConicsShowPoint(FI, P);
}

/* The real parameters Idx from 0 up (sub-index 0). */
void NonNegative(VrnMdlrFuncInfoClass *FI, std::initializer_list<int> Idx)
{
    // Zero itself lies in the range, so a callback that cannot use it has to refuse it.
    for (int i : Idx)
        TarvexMdlrDllSetRealInputDomain(FI, 0.0, VRN_MDLR_DLL_INFINITY, i, 0);
}

} // namespace

/* ---- The callbacks ---- */

void VrnMdlrArcStartEndCntr(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrConicsParams<VrnMdlrArcStartEndCntrPtsLclClass>(FI, true, VrnMdlrConicsNoRanges);
    if (L == nullptr)
        return;
    // The rule must come before the radius test, as Dist counts z. With Start and End at z = 0 and
    // Center moved to z = 2, all three end up at z = 2; when all differ, the z of End wins.
    VrnMdlrConicsPlaneRule3(FI, L->Start, L->End, L->Center, VRN_MDLR_CONICS_PLANE_A);
    ShowPoints(FI, {L->Center, L->Start, L->End});
    // No circle about Center holds both ends unless they are equally far from it. The default
    // points give 1 and 1, while End at (0, 1.1, 0) gives 1 and 1.1 and is refused.
    if (std::fabs(Dist(L->Center, L->Start) - Dist(L->Center, L->End)) > 1e-14) {
        TarvexMdlrDllStatusPrintf(FI, 0, "A request to create not circular arc ignored.");
        return;
    }
    /* Checked, the box turns this arc counter-clockwise seen from +Z.     */
    VrnMdlrConicsInsertCrv(FI, TurnArc(L->Start, L->Center, L->End, !L->Clockwise), L->ResultName(), ArcFailed, false);
}

// In general two circles of radius |R| pass through the points, with centres on opposite sides of
// the chord. The sign of R picks the centre and Clockwise the way round. The checks establish what
// VrnMdlrConicsCenterFrom2PtsRadius demands of its input.
void VrnMdlrArcStartEndRadius(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrConicsParams<VrnMdlrArcStartEndRadiusLclClass>(FI, true, [FI] { NonNegative(FI, {3}); });
    if (L == nullptr)
        return;
    VrnMdlrConicsPlaneRule2(FI, L->Start, L->End);
    ShowPoints(FI, {L->Start, L->End});
    const double R = L->Radius;
    if (std::fabs(R) < 1e-14) {
        TarvexMdlrDllStatusPrintf(FI, 0, "A request to create a zero radius arc ignored.");
        return;
    }
    if (VrnMdlrConicsSamePoint(L->Start, L->End)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Start and end points identical, request ignored.");
        return;
    }
    // A chord cannot be longer than the diameter. For the default points, 2 apart, R = 1 just
    // passes and gives a half circle about (0, 0, 0), while R = 0.9 gives 1.8 and is refused.
    if (2 * std::fabs(R) < Dist(L->Start, L->End)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "A request to create arc with too small radius %lf ignored.", std::fabs(R));
        return;
    }
    double C[3];
    VrnMdlrConicsCenterFrom2PtsRadius(C, L->Start, L->End, R, R > 0 ? 2 : 1);
    // Added with VrnMdlrConicsShowPoint, as ShowPoints would clear the start and end points.
    VrnMdlrConicsShowPoint(FI, C);
    VrnMdlrConicsInsertCrv(FI, TurnArc(L->Start, C, L->End, L->Clockwise), L->ResultName(), ArcFailed, false);
}

void VrnMdlrArc3Pts(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrConicsParams<VrnMdlrArcStartEndMidLclClass>(FI, true, VrnMdlrConicsNoRanges);
    if (L == nullptr)
        return;
    VrnMdlrConicsPlaneRule3(FI, L->Start, L->End, L->Mid, VRN_MDLR_CONICS_PLANE_A);
    ShowPoints(FI, {L->Start, L->End, L->Mid});
    // Two equal points are also collinear with any third, so this test stands before the circle is
    // sought, to give the more exact message.
    if (VrnMdlrConicsSamePoint(L->Start, L->End) || VrnMdlrConicsSamePoint(L->Start, L->Mid) ||
        VrnMdlrConicsSamePoint(L->End, L->Mid)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Start/Middle/end points identical, request ignored.");
        return;
    }
    double C[3], R;
    if (!GMCircleFrom3Points(C, &R, L->Start, L->End, L->Mid)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Start/Middle/end points collinear, request ignored.");
        return;
    }
    // a runs from Start to Mid and b from Mid to End; the sign of their cross product tells the
    // turn in XY, negative being clockwise. The default points give a = (-1, 1), b = (-1, -1) and
    // 1 + 1 = 2, so the arc goes counter-clockwise from Start through (0, 1, 0) to End.
    const double a[2] = {L->Mid[0] - L->Start[0], L->Mid[1] - L->Start[1]},
                 b[2] = {L->End[0] - L->Mid[0], L->End[1] - L->Mid[1]};
    VrnMdlrConicsInsertCrv(FI, TurnArc(L->Start, C, L->End, a[0] * b[1] - a[1] * b[0] < 0), L->ResultName(), ArcFailed,
                           false);
}

void VrnMdlrArc2TanRadius(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrConicsParams<VrnMdlrArc2TangentRadiusLclClass>(FI, false, [FI] { NonNegative(FI, {3, 5}); });
    // A missing curve ends the call without a message, before anything reads Geom.
    if (L == nullptr || L->Crv1.Geom == nullptr || L->Crv2.Geom == nullptr)
        return;
    if (std::fabs(L->Radius) < 1e-14) {
        TarvexMdlrDllStatusPrintf(FI, 0, "A request to create a zero radius arc ignored.");
        return;
    }
    if (L->SubdivTol <= 0) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Tolerance must be positive.  Ignored");
        return;
    }
    // The helper gives the message itself, and || stops at the first rational curve, so at most
    // one appears.
    if (VrnMdlrConicsRefusedRational(FI, L->Crv1.Geom) || VrnMdlrConicsRefusedRational(FI, L->Crv2.Geom))
        return;
    // Each solution holds four numbers: Pt[0] and Pt[1] are the parameters of the touching points
    // on the two curves, Pt[2] and Pt[3] the x and y of the centre. One arc is tried per solution.
    MvarPtStruct *Sols = MvarCircTanTo2Crvs(L->Crv1.Geom, L->Crv2.Geom, L->Radius, L->SubdivTol);
    if (Sols == nullptr)
        return;
    IPObjectStruct *List = VrnMdlrConicsNewList(L->ResultName());
    for (const MvarPtStruct *S = Sols; S != nullptr; S = S->Pnext) {
        double P[2][3] = {}, E[CAGD_MAX_PT_SIZE];
        const CagdCrvStruct *Crvs[2] = {L->Crv1.Geom, L->Crv2.Geom};
        for (int i = 0; i < 2; i++) {
            // E takes the point in the curve's own point type, and the coercion leaves x and y.
            // The z is 0 as in C, so the arc lies in the XY plane even when a curve does not.
            CagdCrvEvalToData(Crvs[i], S->Pt[i], E);
            CagdCoerceToE2(P[i], E, -1, Crvs[i]->PType);
            P[i][2] = 0;
        }
        const double C[3] = {S->Pt[2], S->Pt[3], 0};
        CagdCrvStruct *Arc = TurnArc(P[0], C, P[1], !L->Clockwise);
        // One failed arc does not stop the rest; the list is handed over with those that worked.
        if (Arc == nullptr) {
            TarvexMdlrDllStatusPrintf(FI, 0, "%s", ArcFailed);
            continue;
        }
        IPObjectStruct *Obj = IPGenCRVObject(Arc);
        AttrIDSetObjectStrAttrib(Obj, 522, L->Clockwise ? "c" : "u");
        IPListObjectAppend(List, Obj);
    }
    MvarPtFreeList(Sols);
    VrnMdlrConicsInsertList(FI, List);
}

void VrnMdlrArc2AnglesRadius(VrnMdlrFuncInfoClass *FI)
{
    // This callback has no radius test of its own and relies on the range to keep zero out, so the
    // lower bound is 1e-14 and not 0.
    auto *L = VrnMdlrConicsParams<VrnMdlrArc2AnglesRadiusLclClass>(
        FI, true, [FI] { TarvexMdlrDllSetRealInputDomain(FI, 1e-14, VRN_MDLR_DLL_INFINITY, 3, 0); });
    if (L == nullptr)
        return;
    ShowPoints(FI, {L->Center});
    const CagdPtStruct C = VrnMdlrConicsKernelPt(L->Center);
    // The angles pass through unchanged, in degrees: the defaults 0 and 90 with radius 1 about the
    // origin give the quarter circle from (1, 0, 0) to (0, 1, 0).
    VrnMdlrConicsInsertCrv(FI, CagdCrvCreateArc(&C, L->Radius, L->StartAngle, L->EndAngle), L->ResultName(), ArcFailed,
                           false);
}

void VrnMdlrArcBiArcs(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrConicsParams<VrnMdlrArcBiArcsLclClass>(FI, false, [FI] { NonNegative(FI, {2, 3}); });
    if (L == nullptr || L->Crv.Geom == nullptr)
        return;
    if (L->Tolerance <= 0) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Tolerance must be positive.  Ignored.");
        return;
    }
    if (L->MaxAngle <= 0) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Max angle must be positive.  Ignored");
        return;
    }
    SymbArcStruct *Arcs = SymbCrvBiArcApprox(L->Crv.Geom, L->Tolerance, L->MaxAngle);
    // The arc records are only a step on the way and are freed once the curves are made. Finding
    // no arcs leads to the same quiet return as getting no curves.
    CagdCrvStruct *Crvs = Arcs != nullptr ? SymbArcs2Crvs(Arcs) : nullptr;
    SymbArcFreeList(Arcs);
    if (Crvs == nullptr)
        return;
    IPObjectStruct *List = VrnMdlrConicsNewList(L->ResultName());
    while (Crvs != nullptr) {
        // The next curve is read before the link is cut. Without the cut, the first of three
        // curves would take the other two along into its object.
        CagdCrvStruct *Next = Crvs->Pnext;
        Crvs->Pnext = nullptr;
        IPListObjectAppend(List, IPGenCRVObject(Crvs));
        Crvs = Next;
    }
    VrnMdlrConicsInsertList(FI, List);
}

/* ---- The group ---- */

namespace {

constexpr VrnMdlrExprType ArcReal = VRN_MDLR_REAL, ArcPt = VRN_MDLR_PT_OR_VEC, ArcCheck = VRN_MDLR_CHECK_BOX,
                          ArcCrv = 64;

// The order of each parameter list is the numbering used by Bind, BindGeom, the pick functions and
// the range calls. Moving an entry here means changing the matching constructor and callback too.
VrnMdlrFuncTableStruct GlblArcs[] = {
    VrnMdlrDllMakeRecord(VrnMdlrConicsIconArcCntr, "VRN_MDLR_CRV_START_END_CNTR_ARC", "Arc 2 Pts and center",
                         "Arc through 2 points and center",
                         "Create an XY parallel arc, given two points and center.." VRN_MDLR_CONICS_DRAG_HELP,
                         VrnMdlrArcStartEndCntr, 0x101020, "Arc2PtsCntr",
                         {{ArcPt, "Strat point", "Arc start point"},
                          {ArcPt, "End Point", "Arc end point"},
                          {ArcPt, "Center point", "Arc Center point"},
                          {ArcCheck, "Clockwise Arc", "Check for clockwise arc \nUncheck for antiClockwise arc"}},
                         VrnMdlrConicsResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrConicsIconArcRadius, "VRN_MDLR_CRV_START_END_RAD_ARC", "Arc 2 Pts and radius",
                         "Arc through 2 points and radius",
                         "Create an XY parallel arc, given two points and radius.." VRN_MDLR_CONICS_DRAG_HELP,
                         VrnMdlrArcStartEndRadius, 0x101020, "Arc2PtsRd",
                         {{ArcPt, "Strat point", "Arc strat point"},
                          {ArcPt, "End point", "Arc end point"},
                          {ArcReal, "Radius", "Arc radius"},
                          {ArcCheck, "Clockwise Arc", "Check for clockwise arc.\nUncleck for anticlockwise arc"}},
                         VrnMdlrConicsResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrConicsIconArc3Pts, "VRN_MDLR_CRV_3PTS_ARC", "Arc 3 Pts", "Arc through 3 points",
                         "Create an XY parallel arc, given three points." VRN_MDLR_CONICS_DRAG_HELP, VrnMdlrArc3Pts,
                         0x101020, "Arc3Pts",
                         {{ArcPt, "Strat point", "Arc start point"},
                          {ArcPt, "End point", "Arc end point"},
                          {ArcPt, "Point on arc", "Point on arc"}},
                         VrnMdlrConicsResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrConicsIconArcTan, "VRN_MDLR_CRV_2TAN_CRVS_RAD_ARC", "Arc tangent to 2 curves and radius",
        "Arc tangent to 2 curves and radius",
        "Create an arc that is tangent to two given curves and radius, in the XY Plane." VRN_MDLR_CONICS_DND_HELP,
        VrnMdlrArc2TanRadius, 0x1020, "Arc2TanRd",
        {{ArcCrv, "1st curve", "First Curve to tangent the circle"},
         {ArcCrv, "2nd curve", "Second Curve Curve to tangent the circle"},
         {ArcReal, "Radius", "Radius of fitted circle"},
         {ArcCheck, "Clockwise", "Check for clockwise arc.\nUncleck for antiClockwise arc"},
         {ArcReal, "Subdivision\nTolerance",
          "Advance setting:\nSubdivision tolerance of solution search\nwhen isolating individual roots"}},
        VrnMdlrConicsResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrConicsIconArcAngles, "VRN_MDLR_CRV_2ANG_RAD_ARC", "Arc between two angles",
                         "Arc between two angles and a radius at center",
                         "Arc between two angles and a radius at center", VrnMdlrArc2AnglesRadius, 0x1020, "Arc2AngsRd",
                         {{ArcReal, "Start\nAngle", "Starting angle of arc, in degrees"},
                          {ArcReal, "End\nAngles", "Ending angle of arc, in degrees"},
                          {ArcReal, "Radius", "Radius of arc"},
                          {ArcPt, "Center", "Center of arc"}},
                         VrnMdlrConicsResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrConicsIconBiArcs, "VRN_MDLR_CRV_PIECEWISE_BIARCS", "Arc BiArcs", "Curve to piecewise bi-arcs ",
        "Curve approximation as piecewise bi-arcs, in (a plane parallel to) the xy "
        "plane." VRN_MDLR_CONICS_DND_HELP,
        VrnMdlrArcBiArcs, 0x1022, "ArcBiArcs",
        {{ArcCrv, "Curve", "Curve to approximate"},
         {ArcReal, "Tolerance", "Tolerance of approximation"},
         {ArcReal, "Max\nAngle", "Max angular span of arcs, in degrees.\nDoes not affect the approximation quality"}},
        VrnMdlrConicsResultKind),
};

} // namespace

bool VrnMdlrConicsRegisterArcs()
{
    // The count comes from the array itself, so a new record needs no change here.
    return TarvexMdlrDllRegister(GlblArcs, sizeof GlblArcs / sizeof GlblArcs[0], "Arc Constructors",
                                 VrnMdlrConicsIconArcCntr, VRN_MDLR_DLL_API_VERSION);
}
