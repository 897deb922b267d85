/* The circle constructors: from a centre and a radius, through three
 * points, fitted to a list of points, from a diameter (also driven by two
 * tracked hands), through two points with a radius, and tangent to two or
 * three curves. */
#include "TarvexDllConics.h"

#include <cmath>
#include <vector>

#include "TarvexDllConicsIcons.h"
#include "vorn/cagd_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mvar_zeros.h"

namespace {

// Both functions are declared ahead of the constructors because the least-squares circle's
// constructor passes them to its base; their bodies come later, after the ListOf helper they read
// the list through.
int PickNearestListPoint(const VrnMdlrMouseEventStruct *Ev);
int SetListPoint(VrnMdlrFuncInfoClass *FI, const double *Pt, int Index);

} // namespace

/* ---- Local data ---- */

VrnMdlrCrvCntrRadCircleLclClass::VrnMdlrCrvCntrRadCircleLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrConicsDragLclClass(Rec, VrnMdlrConicsPickFirst)
{
    // The numbers are 1-based and follow the order of the parameter entries in this circle's
    // record in GlblCircles. The centre has to stay number 1, since VrnMdlrConicsPickFirst answers
    // 1 for every drag, and the radius number 2, since the callback sets the domain of parameter
    // 2.
    Bind(1, Center);
    Bind(2, Radius);
    Bind(3, Rational);
}

VrnMdlrCrv3PtsCircleLclClass::VrnMdlrCrv3PtsCircleLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrConicsDragLclClass(Rec, VrnMdlrConicsPickOf3)
{
    // The three points take numbers 1 to 3 because VrnMdlrConicsPickOf3 searches just those
    // numbers and VrnMdlrConicsPlaneRule3 writes changed heights back to them.
    Bind(1, Pt1);
    Bind(2, Pt2);
    Bind(3, Pt3);
    Bind(4, Rational);
}

// Unlike the other draggable circles, this one hands its own set function to the base. What its
// pick function returns is a 0-based row of the list and not a parameter number, so the default
// VrnMdlrConicsSetPointParam would write to the wrong place.
VrnMdlrCrvLstSqrCircleLclClass::VrnMdlrCrvLstSqrCircleLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrConicsDragLclClass(Rec, PickNearestListPoint, SetListPoint)
{
    Bind(1, Rational);
    // The list is parameter 2, the number SetListPoint uses when it writes the list back. Pts is
    // the pointer that ListOf gives out.
    Pts = BindList(2, VRN_MDLR_LIST_VECTORS);
}

VrnMdlrCrv2PtsDiamCircleLclClass::VrnMdlrCrv2PtsDiamCircleLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrConicsDragLclClass(Rec, VrnMdlrConicsPickOf2)
{
    // The ends of the diameter must stay numbers 1 and 2: the drag picks among these two, and
    // HandHandler writes hand i to parameter i + 1.
    Bind(1, Pt1);
    Bind(2, Pt2);
    Bind(3, Rational);
}

VrnMdlrCrv2PtsRadiusCircleLclClass::VrnMdlrCrv2PtsRadiusCircleLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrConicsDragLclClass(Rec, VrnMdlrConicsPickOf2)
{
    Bind(1, Pt1);
    Bind(2, Pt2);
    Bind(3, Radius);
    Bind(4, Rational);
}

// There are no points to drag here, so the class derives straight from VrnMdlrDllLclDataClass, and
// its callback passes false where the draggable circles pass true.
VrnMdlrCrv2TanCrvsCircleLclClass::VrnMdlrCrv2TanCrvsCircleLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    // Curves are bound with BindGeom, which fills an object holding a Geom pointer. That pointer
    // can be null, and the callback tests it before any use.
    BindGeom(1, Crv1);
    BindGeom(2, Crv2);
    Bind(3, Radius);
    Bind(4, Rational);
    Bind(5, SubdivTol);
}

VrnMdlrCrv3TanCrvsCircleLclClass::VrnMdlrCrv3TanCrvsCircleLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Crv1);
    BindGeom(2, Crv2);
    BindGeom(3, Crv3);
    Bind(4, Rational);
}

namespace {

constexpr const char *CircleFailed = "Failed to create requested circle.";

/* The least-squares circle's list of its invocation, NULL without. */
TarvexMdlrDllListValsClass *ListOf(VrnMdlrFuncInfoClass *FI)
{
    // The lookup is by class, so a null result covers an invocation without stored data of the
    // least-squares circle. Both callers test for it.
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrCrvLstSqrCircleLclClass>(FI);
    return L != nullptr ? L->Pts : nullptr;
}

// Scans all rows for the one closest to the event's point and returns its 0-based index, or -1
// when there is no list, no row or no point, which makes the mouse handler start no drag. For a
// cursor point (0,0,0) and rows (3,4,0) and (0,2,0) the squared distances are 25 and 4, so the
// answer is 1.
int PickNearestListPoint(const VrnMdlrMouseEventStruct *Ev)
{
    const TarvexMdlrDllListValsClass *Pts = ListOf(static_cast<VrnMdlrFuncInfoClass *>(Ev->Owner));
    if (Pts == nullptr || Pts->Length == 0 || Ev->Point == nullptr)
        return -1;
    int Best = -1;
    double BestDist = VRN_MDLR_DLL_INFINITY;
    for (int i = 0; i < Pts->Length; i++) {
        // Squared distances order the rows just as distances would, so no root is taken.
        const double *P = Pts->GetPtVec(i), d = (P[0] - Ev->Point[0]) * (P[0] - Ev->Point[0]) +
                                                (P[1] - Ev->Point[1]) * (P[1] - Ev->Point[1]) +
                                                (P[2] - Ev->Point[2]) * (P[2] - Ev->Point[2]);
        // The strict comparison keeps the earlier of two equally near rows, the opposite of
        // PickNearest, which takes the later point.
        if (d < BestDist) {
            BestDist = d;
            Best = i;
        }
    }
    return Best;
}

// Changes one row in the local list and then writes the whole list back as parameter 2. Index was
// chosen when the button went down, so it is checked again here against the list's present length;
// a row that no longer exists gives 0 and changes nothing.
int SetListPoint(VrnMdlrFuncInfoClass *FI, const double *Pt, int Index)
{
    TarvexMdlrDllListValsClass *Pts = ListOf(FI);
    if (Pts == nullptr || Index < 0 || Index >= Pts->Length)
        return 0;
    Pts->SetPtVec(Index, Pt);
    TarvexMdlrDllSetInputParameter(FI, 2, Pts);
    return 1;
}

// Makes and inserts one circle, or reports that this failed. A null name is turned into an empty
// one because VrnMdlrConicsMakeCircle reads them differently: null leaves the new object's name as
// it is, an empty string clears it.
void CircleOrReport(VrnMdlrFuncInfoClass *FI, const double *C, double R, int Rational, const char *Name)
{
    if (!VrnMdlrConicsMakeCircle(FI, C, R, Rational != 0, Name != nullptr ? Name : "", nullptr))
        TarvexMdlrDllStatusPrintf(FI, 0, "%s", CircleFailed);
}

/* The two hands drive the diameter's ends: both holding (gesture 3) move */
/* them, entry 0's gestures 4, 5 and 6 are Apply, Cancel and OK.          */
int HandHandler(VrnMdlrGenericEventStruct *Ev)
{
    const VrnMdlrSpatialInputStruct *Rec = VrnMdlrDllSpatialRecord(Ev);
    VrnMdlrFuncInfoClass *FI = VrnMdlrDllSpatialContext(Rec);
    // Events that don't belong to a running diameter circle are left alone. The class lookup
    // matters because the code below writes points to parameters 1 and 2, which mean something
    // else in other functions.
    if (FI == nullptr || VrnMdlrDllStoredLclData<VrnMdlrCrv2PtsDiamCircleLclClass>(FI) == nullptr)
        return 0;
    // Both entries must hold the drive gesture. With one hand driving, neither end moves.
    if (Rec->Kind[0] == VRN_MDLR_DLL_SPATIAL_DRIVE && Rec->Kind[1] == VRN_MDLR_DLL_SPATIAL_DRIVE) {
        /* The first hand's picked point instead of its position when the  */
        /* sender says so and it points at an object (the record carries   */
        /* the first cursor's pick only).                                   */
        const bool Picks = VrnMdlrDllSpatialModeFlag(Rec, 2) && Rec->PickObj != nullptr;
        // Updates stay off until both ends are written, and one is requested afterwards. Otherwise
        // a circle could be built from the new first end and the old second one.
        TarvexMdlrDllEnableIntermediateUpdate(FI, false);
        for (int i = 0; i < 2; i++) {
            // The picked point can replace the first hand's position only; the second end comes
            // from Position[1] in either case.
            const double *At = Picks && i == 0 ? Rec->PickPoint : Rec->Position[i];
            TarvexMdlrDllSetInputParameter(FI, i + 1, At);
        }
        TarvexMdlrDllEnableIntermediateUpdate(FI, true);
        TarvexMdlrDllRequestIntermediateUpdate(FI, true);
    }
    // This is reached after a move as well, but entry 0 then holds the drive gesture, which is
    // none of the three command gestures.
    VrnMdlrDllSpatialCommand(FI, Rec, true);
    TarvexMdlrDllRequestIntermediateUpdate(FI, true);
    return 0;
}

} // namespace

/* ---- The callbacks ---- */

void VrnMdlrCircleCntrRad(VrnMdlrFuncInfoClass *FI)
{
    // The lambda gives parameter 2, the radius, a domain from 0 upwards. A null result ends the
    // callback with nothing made.
    auto *L = VrnMdlrConicsParams<VrnMdlrCrvCntrRadCircleLclClass>(
        FI, true, [FI] { TarvexMdlrDllSetRealInputDomain(FI, 0.0, VRN_MDLR_DLL_INFINITY, 2, 0); });
    if (L == nullptr)
        return;
    // Compares the absolute value, so a negative radius passes: VrnMdlrConicsMakeCircle drops the
    // sign, and -2 gives the same circle as 2.
    if (std::fabs(L->Radius) < 1e-14) {
        TarvexMdlrDllStatusPrintf(FI, 0, "A request to create a zero radius circle ignored.");
        return;
    }
    CircleOrReport(FI, L->Center, L->Radius, L->Rational, L->ResultName());
    VrnMdlrConicsShowUnlessDone(FI, {L->Center});
}

void VrnMdlrCircle3Pts(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrConicsParams<VrnMdlrCrv3PtsCircleLclClass>(FI, true, VrnMdlrConicsNoRanges);
    if (L == nullptr)
        return;
    // The plane rule may change the z of the points in L, so it has to come before the tests.
    // Points (0,0,0), (0,0,1) and (4,0,1) differ at first, but the last two take z = 0 from the
    // first, and then the first two coincide.
    VrnMdlrConicsPlaneRule3(FI, L->Pt1, L->Pt2, L->Pt3, VRN_MDLR_CONICS_PLANE_B);
    if (VrnMdlrConicsSamePoint(L->Pt1, L->Pt2) || VrnMdlrConicsSamePoint(L->Pt1, L->Pt3) ||
        VrnMdlrConicsSamePoint(L->Pt2, L->Pt3)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Two (or more) points are identical.  Ignored.");
        return;
    }
    double C[3] = {0, 0, 0}, R = 1.0;
    // Coinciding points are already ruled out, which is why a failure here can be reported as
    // three points on a line.
    if (!GMCircleFrom3Points(C, &R, L->Pt1, L->Pt2, L->Pt3)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "The three points are collinear.  Ignored.");
        return;
    }
    CircleOrReport(FI, C, R, L->Rational, L->ResultName());
    // The computed centre is shown along with the three given points.
    VrnMdlrConicsShowUnlessDone(FI, {L->Pt1, L->Pt2, L->Pt3, C});
}

void VrnMdlrCircleLstSqr(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrConicsParams<VrnMdlrCrvLstSqrCircleLclClass>(FI, true, VrnMdlrConicsNoRanges);
    if (L == nullptr)
        return;
    // The fit takes one contiguous array of points, so the rows are copied out of the list, and
    // each is shown on the way.
    std::vector<VrnPtType> Pts(static_cast<size_t>(L->Pts->Length));
    for (int i = 0; i < L->Pts->Length; i++) {
        const double *P = L->Pts->GetPtVec(i);
        VrnMdlrConicsShowPoint(FI, P);
        for (int c = 0; c < 3; c++)
            Pts[i][c] = P[c];
    }
    double C[3] = {0, 0, 0}, R = 1.0;
    if (!GMCircleFromLstSqrPts(C, &R, Pts.data(), L->Pts->Length)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "failed to create requested circle.");
        return;
    }
    // Writes the status line on success too, where CircleOrReport leaves it as it was.
    if (VrnMdlrConicsMakeCircle(FI, C, R, L->Rational != 0, L->ResultName() != nullptr ? L->ResultName() : "", nullptr))
        TarvexMdlrDllStatusPrintf(FI, 0, "");
    else
        TarvexMdlrDllStatusPrintf(FI, 0, "%s", CircleFailed);
}

void VrnMdlrCircle2PtsDiam(VrnMdlrFuncInfoClass *FI)
{
    // The lambda pushes HandHandler for this invocation, so that two tracked hands can set the
    // same two parameters as the mouse drag.
    auto *L = VrnMdlrConicsParams<VrnMdlrCrv2PtsDiamCircleLclClass>(
        FI, true, [FI] { VrnMdlrDllPushSpatialHandler(FI, HandHandler); });
    if (L == nullptr)
        return;
    VrnMdlrConicsPlaneRule2(FI, L->Pt1, L->Pt2);
    double C[3], R;
    // C and R are not initialised above and are written only when the call succeeds, so the return
    // on failure must come before their first use.
    if (!VrnMdlrConicsCircleFromDiameter(C, &R, L->Pt1, L->Pt2)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "A request to create a zero radius circle ignored.");
        return;
    }
    CircleOrReport(FI, C, R, L->Rational, L->ResultName());
    // The diameter line below is left out for the same two CBFunc values at which
    // VrnMdlrConicsShowUnlessDone shows no points.
    if (FI->CBFunc == 6 || FI->CBFunc == 8)
        return;
    VrnMdlrConicsShowUnlessDone(FI, {L->Pt1, L->Pt2, C});
    // The vertex list is built from its tail: V2 ends it and V1 links to V2, so V1 is the head
    // that the polygon receives.
    IPVertexStruct *V2 = IPAllocVertex2(nullptr), *V1 = IPAllocVertex2(V2);
    for (int c = 0; c < 3; c++) {
        V1->Coord[c] = L->Pt1[c];
        V2->Coord[c] = L->Pt2[c];
    }
    TarvexMdlrDllAddTempDisplayObject(FI, IPGenPOLYLINEObject(IPAllocPolygon(0, V1, nullptr)), false, 3, 3, true);
}

void VrnMdlrCircle2PtsRadius(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrConicsParams<VrnMdlrCrv2PtsRadiusCircleLclClass>(FI, true, VrnMdlrConicsNoRanges);
    if (L == nullptr)
        return;
    VrnMdlrConicsPlaneRule2(FI, L->Pt1, L->Pt2);
    // R keeps its sign because the sign chooses between the two circles that pass through both
    // points; the size tests below use the absolute value.
    const double R = L->Radius;
    if (std::fabs(R) < 1e-14) {
        TarvexMdlrDllStatusPrintf(FI, 0, "A request to creat a zero radius circle ignored.");
        return;
    }
    /* Without a chord, or with one longer than the diameter, no centre.   */
    if (VrnMdlrConicsSamePoint(L->Pt1, L->Pt2)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Two points are identical.  Ignored.");
        return;
    }
    // The chord is measured in all three coordinates, since the plane rule lets heights differ by
    // up to 1e-5.
    const double d = std::sqrt((L->Pt1[0] - L->Pt2[0]) * (L->Pt1[0] - L->Pt2[0]) +
                               (L->Pt1[1] - L->Pt2[1]) * (L->Pt1[1] - L->Pt2[1]) +
                               (L->Pt1[2] - L->Pt2[2]) * (L->Pt1[2] - L->Pt2[2]));
    // For a chord of 6, a radius of 2 is refused as 4 < 6, and 5 passes. A radius of exactly 3
    // passes too and puts the centre at the chord's midpoint.
    if (2 * std::fabs(R) < d) {
        TarvexMdlrDllStatusPrintf(FI, 0, "A request to create circle with too small radius %lf ignored.", std::fabs(R));
        return;
    }
    double C[3] = {0, 0, 0};
    // A positive R takes side 1 and a negative one side 2. With points (0,0,0) and (6,0,0), R = 5
    // gives the centre (3,-4,0) and R = -5 gives (3,4,0).
    VrnMdlrConicsCenterFrom2PtsRadius(C, L->Pt1, L->Pt2, R, R > 0 ? 1 : 2);
    // Calls VrnMdlrConicsMakeCircle directly and not through CircleOrReport, which returns
    // nothing, because a failure must also end the callback before the points are shown.
    if (!VrnMdlrConicsMakeCircle(FI, C, R, L->Rational != 0, L->ResultName() != nullptr ? L->ResultName() : "",
                                 nullptr)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "%s", CircleFailed);
        return;
    }
    VrnMdlrConicsShowUnlessDone(FI, {L->Pt1, L->Pt2, C});
}

void VrnMdlrCircle2TanCrvs(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrConicsParams<VrnMdlrCrv2TanCrvsCircleLclClass>(FI, false, VrnMdlrConicsNoRanges);
    // Until both curves are given there is nothing to solve, and the callback ends without a
    // message.
    if (L == nullptr || L->Crv1.Geom == nullptr || L->Crv2.Geom == nullptr)
        return;
    // The second curve is not tested once the first is refused, so at most one message is printed.
    if (VrnMdlrConicsRefusedRational(FI, L->Crv1.Geom) || VrnMdlrConicsRefusedRational(FI, L->Crv2.Geom))
        return;
    MvarPtStruct *Sols = MvarCircTanTo2Crvs(L->Crv1.Geom, L->Crv2.Geom, L->Radius, L->SubdivTol);
    if (Sols == nullptr)
        return;
    // Several circles can touch both curves, so all of them are collected in one list object that
    // carries the result's name and is inserted once.
    IPObjectStruct *List = VrnMdlrConicsNewList(L->ResultName());
    for (const MvarPtStruct *S = Sols; S != nullptr; S = S->Pnext) {
        // Coordinates 2 and 3 of a solution hold the circle's centre in the plane. The z is set to
        // 0, so the results lie in the XY plane.
        const double C[3] = {S->Pt[2], S->Pt[3], 0};
        // The null name leaves the members' own names alone, and the list argument makes the call
        // append the circle in place of inserting it. A circle that can't be made is skipped and
        // the others stay.
        VrnMdlrConicsMakeCircle(FI, C, L->Radius, L->Rational != 0, nullptr, List);
    }
    MvarPtFreeList(Sols);
    VrnMdlrConicsInsertList(FI, List);
}

namespace {

/* The solver's settings for the call, restored at its end. */
class Skel2DSettingsScope {
public:
    // Each setter installs the new value and returns the earlier one, which the members keep for
    // the destructor.
    Skel2DSettingsScope()
        : Sub(MvarSkel2DSetMZeroTols(0.001, 1e-10)), Eps(MvarSkel2DSetEpsilon(1e-10)),
          Fine(MvarSkel2DSetFineNess(300.0)), Ext(MvarSkel2DSetOuterExtent(100.0))
    {
    }
    // Runs when the enclosing block ends, by whichever way it is left, so the solver's global
    // settings don't leak into other calls.
    ~Skel2DSettingsScope()
    {
        MvarSkel2DSetEpsilon(Eps);
        MvarSkel2DSetFineNess(Fine);
        MvarSkel2DSetOuterExtent(Ext);
        MvarSkel2DSetMZeroTols(Sub, 1e-10);
    }
    // Copying is ruled out because each copy would put the settings back once more when destroyed.
    Skel2DSettingsScope(const Skel2DSettingsScope &) = delete;
    Skel2DSettingsScope &operator=(const Skel2DSettingsScope &) = delete;

private:
    double Sub, Eps, Fine, Ext;
};

} // namespace

void VrnMdlrCircle3TanCrvs(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrConicsParams<VrnMdlrCrv3TanCrvsCircleLclClass>(FI, false, VrnMdlrConicsNoRanges);
    if (L == nullptr || L->Crv1.Geom == nullptr || L->Crv2.Geom == nullptr || L->Crv3.Geom == nullptr)
        return;
    const CagdCrvStruct *Crvs[3] = {L->Crv1.Geom, L->Crv2.Geom, L->Crv3.Geom};
    for (const CagdCrvStruct *C : Crvs)
        if (VrnMdlrConicsRefusedRational(FI, C))
            return;
    // Declared outside the block because the solutions are used after the settings have been
    // restored.
    MvarSkel2DInter3PrimsStruct *Sols;
    {
        Skel2DSettingsScope Settings;
        // The empty braces zero the fields that the loop below doesn't set.
        MvarSkel2DPrimStruct Prims[3] = {};
        for (int i = 0; i < 3; i++) {
            Prims[i].Type = MVAR_SK2D_PRIM_CRV;
            // The solver gets copies, so the curves bound to the parameters stay untouched; the
            // copies are freed right after the call.
            Prims[i].Crv = CagdCrvCopy(Crvs[i]);
        }
        Sols = MvarSkel2DInter3Prims(&Prims[0], &Prims[1], &Prims[2]);
        for (MvarSkel2DPrimStruct &P : Prims)
            CagdCrvFree(P.Crv);
    }
    if (Sols == nullptr)
        return;
    IPObjectStruct *List = VrnMdlrConicsNewList(L->ResultName());
    for (const MvarSkel2DInter3PrimsStruct *S = Sols; S != nullptr; S = S->Pnext) {
        // The centre is equally far from all three curves, so the distance to its foot on the
        // first one is enough for the radius. A centre (1,2,0) with the foot (4,6,0) gives 5.
        const double *C = S->EquadistPoint, *T = S->PosPrim1;
        const double R =
            std::sqrt((C[0] - T[0]) * (C[0] - T[0]) + (C[1] - T[1]) * (C[1] - T[1]) + (C[2] - T[2]) * (C[2] - T[2]));
        VrnMdlrConicsMakeCircle(FI, C, R, L->Rational != 0, nullptr, List);
    }
    // C and T point into the solutions, so the list may be freed only after the loop has made its
    // circles.
    MvarSkel2DInter3PrimsFreeList(Sols);
    VrnMdlrConicsInsertList(FI, List);
}

/* ---- The group ---- */

namespace {

#define VRN_MDLR_CONICS_RATIONAL_HELP "Check for a rational precise circle\nUncheck for a polynomial approximation"
// Begins with two line breaks because it is joined, as an adjacent literal, to the end of another
// help sentence.
#define VRN_MDLR_CONICS_LIST_HELP                                                                                      \
    "\n\nPoint List Editing:\n1. a)ppend, i)nsert, c)opy, d)elete item, D)elete all.\n2. Alt-up/down to move rows."    \
    "\n3. Shift, Ctrl or Alt with a right-button drag to change values.\n4. Ctrl-left-click to (de)select rows.\n"     \
    "5. Ctrl-Shift-left drag to move points in the graphics window.\n6. Ctrl-left-click to pick items in the "         \
    "graphic window with the grid on."

// CircPts is the same list type that the least-squares constructor passes to BindList; the two
// have to agree.
constexpr VrnMdlrExprType CircReal = VRN_MDLR_REAL, CircPt = VRN_MDLR_PT_OR_VEC, CircCheck = VRN_MDLR_CHECK_BOX,
                          CircCrv = 64, CircPts = VRN_MDLR_LIST_VECTORS;

// The order of the entries inside a record sets the parameter numbers used by the constructors,
// the pick functions and the direct parameter writes. In the least-squares record the check box
// comes first and the list second, hence Bind(1, Rational) and BindList(2, ...). Moving an entry
// means changing all of these together.
VrnMdlrFuncTableStruct GlblCircles[] = {
    VrnMdlrDllMakeRecord(VrnMdlrConicsIconCircCntrRad, "VRN_MDLR_CRV_CNTR_RAD_CIRCLE", "Circle center radius",
                         "Circle from center and radius",
                         "Create an XY parallel circle, given its center and radius." VRN_MDLR_CONICS_DRAG_HELP,
                         VrnMdlrCircleCntrRad, 0x1022, "CircCrRd",
                         {{CircPt, "Circle\nCenter", "Center of circle"},
                          {CircReal, "Circle\nradius", "Radius of circle"},
                          {CircCheck, "Rational\ncircle", VRN_MDLR_CONICS_RATIONAL_HELP}},
                         VrnMdlrConicsResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrConicsIconCirc3Pts, "VRN_MDLR_CRV_3PTS_CIRCLE", "Circle 3Pts",
                         "Circle through 3 points",
                         "Create a circle through the three given points, in the XY Plane." VRN_MDLR_CONICS_DRAG_HELP,
                         VrnMdlrCircle3Pts, 0x101020, "Circ3Pt",
                         {{CircPt, "1st Point", "First Point on the circle"},
                          {CircPt, "2nd Point", "Second Point on the circle"},
                          {CircPt, "3rd Point", "Third point on the circle"},
                          {CircCheck, "Rational\ncircle", VRN_MDLR_CONICS_RATIONAL_HELP}},
                         VrnMdlrConicsResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrConicsIconCircLstSqr, "VRN_MDLR_CRV_LEAST_SQR_CIRCLE", "Least squares circle",
        "Least squares fit a circle",
        "Least squares fit a circle to a list of points, in the XY plane." VRN_MDLR_CONICS_LIST_HELP,
        VrnMdlrCircleLstSqr, 0x101020, "CircLstSqr",
        {{CircCheck, "Rational\ncircle", VRN_MDLR_CONICS_RATIONAL_HELP},
         {CircPts, "Points", "Points to least squares fit a circle through." VRN_MDLR_CONICS_LIST_HELP}},
        VrnMdlrConicsResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrConicsIconCircDiam, "VRN_MDLR_CRV_2PTS_DIAM_CIRCLE", "Circle diameter",
                         "Circle from a diameter",
                         "Create a circle from its diameter given as two points, in the XY Plane. Control point "
                         "editing:\n1. Mouse Ctrl-Shift-Left-Click-and-Drag\n    to move points in graphics window. "
                         "\t\n",
                         VrnMdlrCircle2PtsDiam, 0x101020, "CircDiam",
                         {{CircPt, "1st Point", "First Point on the diameter"},
                          {CircPt, "2nd Point", "Second Point on the diameter"},
                          {CircCheck, "Rational\ncircle", VRN_MDLR_CONICS_RATIONAL_HELP}},
                         VrnMdlrConicsResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrConicsIconCirc2PtsRad, "VRN_MDLR_CRV_2PTS_RAD_CIRCLE", "Circle 2Pts Radius",
                         "Circle 2Pts radius curve",
                         "Create a circle through two points and radius, in the XY Plane." VRN_MDLR_CONICS_DRAG_HELP,
                         VrnMdlrCircle2PtsRadius, 0x101020, "Circ2PtRd",
                         {{CircPt, "1st Point", "First point on the circle"},
                          {CircPt, "2nd Point", "Second point on the circle"},
                          {CircReal, "Radius", "Radius requested"},
                          {CircCheck, "Rational\ncircle", VRN_MDLR_CONICS_RATIONAL_HELP}},
                         VrnMdlrConicsResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrConicsIconCircTan2, "VRN_MDLR_CRV_2TAN_CRVS_RAD_CIRCLE", "Circle Tan2Crvs & radius",
                         "Circle tangent to 2 curves & radius",
                         "Create a circle that is tangent to the given two curves with the given radius, in the XY "
                         "Plane." VRN_MDLR_CONICS_DND_HELP,
                         VrnMdlrCircle2TanCrvs, 0x1020, "CircT2CRd",
                         {{CircCrv, "1st Curve", "First Curve tangent to circle"},
                          {CircCrv, "2nd Curve", "Second Curve tangent to circle"},
                          {CircReal, "Radius", "Radius of fitted circle"},
                          {CircCheck, "Ratio.\ncirc", VRN_MDLR_CONICS_RATIONAL_HELP},
                          {CircReal, "Subdiv.\nTol",
                           "Advance setting:\nSubdivision tolerance of solution search\nwhen isolating individual "
                           "roots"}},
                         VrnMdlrConicsResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrConicsIconCircTan3, "VRN_MDLR_CRV_3TAN_CRVS_CIRCLE", "Circle Tan3Crvs",
                         "Circle tangent to three curves",
                         "Create a circle that is tangent to the given three curves, in the XY "
                         "Plane." VRN_MDLR_CONICS_DND_HELP,
                         VrnMdlrCircle3TanCrvs, 0x1020, "CircT3C",
                         {{CircCrv, "1st Curve", "First Curve tangent to circle"},
                          {CircCrv, "2nd Curve", "Second Curve tangent to circle"},
                          {CircCrv, "3rd Curve", "Third Curve tangent to circle"},
                          {CircCheck, "Rational\ncircle", VRN_MDLR_CONICS_RATIONAL_HELP}},
                         VrnMdlrConicsResultKind),
};

} // namespace

bool VrnMdlrConicsRegisterCircles()
{
    // The count is taken from the array, so a record added to the table is registered without a
    // change here.
    return TarvexMdlrDllRegister(GlblCircles, sizeof GlblCircles / sizeof GlblCircles[0], "Circle Constructors",
                                 VrnMdlrConicsIconCirc3Pts, VRN_MDLR_DLL_API_VERSION);
}
