/* The ellipse and conic constructors: an ellipse from a centre and two
 * radii, the least-area ellipses through three and four points, and a
 * conic from the six coefficients of its implicit equation. */
#include "TarvexDllConics.h"

#include <cmath>
#include <strings.h>

#include "TarvexDllConicsIcons.h"
#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_lib.h"

/* ---- Local data ---- */

VrnMdlrEllipseDiamsLclClass::VrnMdlrEllipseDiamsLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    // The numbers follow the entries of this ellipse's record in GlblEllipses. There is no drag in
    // this class, so no pick function depends on them.
    Bind(1, Center);
    Bind(2, Major);
    Bind(3, Minor);
    Bind(4, Rational);
}

VrnMdlrEllipse3PtsLclClass::VrnMdlrEllipse3PtsLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrConicsDragLclClass(Rec, VrnMdlrConicsPickOf3)
{
    // Numbers 1 to 3 are shared with VrnMdlrConicsPickOf3 and with the write-back of
    // VrnMdlrConicsPlaneRule3, so the points can't be renumbered here alone.
    Bind(1, Pt1);
    Bind(2, Pt2);
    Bind(3, Pt3);
    Bind(4, Rational);
}

VrnMdlrEllipse4PtsLclClass::VrnMdlrEllipse4PtsLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrConicsDragLclClass(Rec, VrnMdlrConicsPickOf4)
{
    // The four points fill the numbers VrnMdlrConicsPickOf4 searches, which moves the check box to
    // number 5.
    Bind(1, Pt1);
    Bind(2, Pt2);
    Bind(3, Pt3);
    Bind(4, Pt4);
    Bind(5, Rational);
}

VrnMdlrEllipse6CoefsLclClass::VrnMdlrEllipse6CoefsLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    // Parameters count from 1 and the array from 0, so A to F, parameters 1 to 6, land in Coef[0]
    // to Coef[5].
    for (int i = 0; i < 6; i++)
        Bind(i + 1, Coef[i]);
}

namespace {

constexpr const char *EllipseFailed = "Failed to create requested ellipse.";

/* The least-area ellipse of coefficients Q in z = 0, or the message that */
/* the points allow none.                                                   */
void InsertEllipse(VrnMdlrFuncInfoClass *FI, bool Found, const double Q[6], int Rational, const char *Name)
{
    // Without an ellipse Q holds no usable coefficients, so this test has to come before the curve
    // is made. A curve that can't be built from good coefficients is reported separately, with
    // EllipseFailed.
    if (!Found) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to create ellipse.");
        return;
    }
    // The constructor's result goes in untested because VrnMdlrConicsInsertCrv handles a null
    // curve.
    VrnMdlrConicsInsertCrv(FI, CagdCreateConicCurve(Q[0], Q[1], Q[2], Q[3], Q[4], Q[5], 0.0, Rational != 0), Name,
                           EllipseFailed, true);
}

} // namespace

/* ---- The callbacks ---- */

void VrnMdlrEllipseDiams(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrConicsParams<VrnMdlrEllipseDiamsLclClass>(FI, false, VrnMdlrConicsNoRanges);
    if (L == nullptr)
        return;
    /* The minor radius scales the circle the ellipse is stretched from.   */
    if (std::fabs(L->Minor) < 1e-14) {
        TarvexMdlrDllStatusPrintf(FI, 0, "A request to create a zero radius ellipse ignored.");
        return;
    }
    // The circle is made about the origin because the scaling works about the origin. With centre
    // (10,0,0), major 6 and minor 2, the circle of radius 2 is stretched threefold in x to a
    // half-width of 6 and then moved to x = 10; stretched in place, its centre would end up at x =
    // 30.
    const CagdPtStruct Origin = {};
    CagdCrvStruct *Crv = L->Rational ? BspCrvCreateCircle(&Origin, std::fabs(L->Minor))
                                     : BspCrvCreatePCircle(&Origin, std::fabs(L->Minor));
    if (Crv == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "%s", EllipseFailed);
        return;
    }
    // Only x is stretched, so the major radius lies along x and the minor one along y. The minor
    // radius loses its sign here as it did for the circle; a negative major radius mirrors the
    // curve in x, which leaves the ellipse's outline the same.
    const CagdRType Scale[3] = {L->Major / std::fabs(L->Minor), 1.0, 1.0};
    CagdCrvScale(Crv, Scale);
    // The factor 1.0 keeps the size, so this step is a pure move to the centre.
    CagdCrvTransform(Crv, L->Center, 1.0);
    VrnMdlrConicsInsertCrv(FI, Crv, L->ResultName(), EllipseFailed, true);
}

void VrnMdlrEllipse3Pts(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrConicsParams<VrnMdlrEllipse3PtsLclClass>(FI, true, VrnMdlrConicsNoRanges);
    if (L == nullptr)
        return;
    VrnMdlrConicsPlaneRule3(FI, L->Pt1, L->Pt2, L->Pt3, VRN_MDLR_CONICS_PLANE_B);
    // The ones are just starting values; the kernel call writes the coefficients through the six
    // pointers.
    double Q[6] = {1, 1, 1, 1, 1, 1};
    // Q is filled by one argument and passed as another. This works in whatever order the
    // arguments are evaluated, because Q goes in as a pointer and its values are read inside
    // InsertEllipse, after the kernel call has finished.
    InsertEllipse(FI, CagdEllipse3Points(L->Pt1, L->Pt2, L->Pt3, &Q[0], &Q[1], &Q[2], &Q[3], &Q[4], &Q[5]), Q,
                  L->Rational, L->ResultName());
    // The points are shown whether or not an ellipse was found, unlike in the four-point callback.
    VrnMdlrConicsShowUnlessDone(FI, {L->Pt1, L->Pt2, L->Pt3});
}

void VrnMdlrEllipse4Pts(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrConicsParams<VrnMdlrEllipse4PtsLclClass>(FI, true, VrnMdlrConicsNoRanges);
    if (L == nullptr)
        return;
    double Q[6] = {1, 1, 1, 1, 1, 1};
    // The result is kept because it is needed twice: to choose between curve and message, and to
    // decide whether the points are shown.
    const bool Found = CagdEllipse4Points(L->Pt1, L->Pt2, L->Pt3, L->Pt4, &Q[0], &Q[1], &Q[2], &Q[3], &Q[4], &Q[5]);
    InsertEllipse(FI, Found, Q, L->Rational, L->ResultName());
    if (Found)
        VrnMdlrConicsShowUnlessDone(FI, {L->Pt1, L->Pt2, L->Pt3, L->Pt4});
}

void VrnMdlrEllipse6Coefs(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrConicsParams<VrnMdlrEllipse6CoefsLclClass>(FI, false, VrnMdlrConicsNoRanges);
    if (L == nullptr)
        return;
    const double *K = L->Coef;
    // The coefficients go in the order of A x^2 + B xy + C y^2 + D x + E y + F = 0. This function
    // has no check box, so the rational form is fixed.
    CagdCrvStruct *Crv = CagdCreateConicCurve(K[0], K[1], K[2], K[3], K[4], K[5], 0.0, true);
    if (Crv == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to create requested curve.");
        return;
    }
    // The kernel records the kind of conic as a string attribute on the curve. It may be absent,
    // hence the null test before the comparison, which ignores case.
    const char *Type = AttrIDGetStrAttrib(Crv->Attr, 227);
    CagdRType t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    /* A hyperbola parametrised over [-10, 10] or more is cut to that part; */
    /* the kernel's bounded branches (x = a cosh s, |s| <= 2) stay whole.   */
    if (Type != nullptr && strcasecmp(Type, "Hyper") == 0 && t0 <= -10.0 && t1 >= 10.0) {
        // Both ends must reach the limits for a cut: a domain of [-50, 50] is reduced to [-10,
        // 10], while [-2, 2] and [0, 20] stay whole. If no region comes back, the uncut curve is
        // inserted.
        CagdCrvStruct *Q = CagdCrvRegionFromCrv(Crv, -10.0, 10.0);
        if (Q != nullptr) {
            // A pole is a place where the weight passes through zero and the curve runs to
            // infinity. The piece is split there, so Q may become a list of several curves; if the
            // split yields nothing, Q stays in one piece.
            if (CagdPointsHasPoles(Q->Points, Q->Length, 0)) {
                CagdCrvStruct *R = SymbCrvSplitPoleParams(Q, 1e-14, 10000.0);
                if (R != nullptr) {
                    // Q is freed only once its replacement exists, so a failed split loses
                    // nothing.
                    CagdCrvFree(Q);
                    Q = R;
                }
            }
            // The full curve is released after the cut piece has been made from it. Type was read
            // from its attributes and must not be used from here on.
            CagdCrvFreeList(Crv);
            Crv = Q;
        }
    }
    VrnMdlrConicsInsertCrv(FI, Crv, L->ResultName(), "Failed to create requested curve.", true);
}

/* ---- The group ---- */

namespace {

#define VRN_MDLR_CONICS_ELLIPSE_HELP                                                                                   \
    "Check for a precise rational ellipse\nUncheck for a polynomial approximation of an ellipse"

constexpr VrnMdlrExprType ElpsReal = VRN_MDLR_REAL, ElpsPt = VRN_MDLR_PT_OR_VEC, ElpsCheck = VRN_MDLR_CHECK_BOX;

// The order of the entries in each record gives the parameter numbers that the constructors above
// bind, so a record and its class have to be changed together. The conic's six entries must stay
// in the order A to F, because the callback passes Coef to the kernel by position.
VrnMdlrFuncTableStruct GlblEllipses[] = {
    VrnMdlrDllMakeRecord(VrnMdlrConicsIconElpsDiams, "VRN_MDLR_CRV_2DIAM_ELLIPSE", "Ellipse 2 Diam",
                         "Ellipse from center & 2 Diameters",
                         "Create an ellipse out of prescribed center point, major radius and minor radius, in an XY "
                         "parallel plane.",
                         VrnMdlrEllipseDiams, 0x100020, "ElpsDiams",
                         {{ElpsPt, "Center\npoint", "Ellipse center point"},
                          {ElpsReal, "Major\nradius", "Ellipse major radius"},
                          {ElpsReal, "Minor\nradius", "Ellipse minor radius"},
                          {ElpsCheck, "Rational\nEllipse", VRN_MDLR_CONICS_ELLIPSE_HELP}},
                         VrnMdlrConicsResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrConicsIconElps3Pts, "VRN_MDLR_CRV_3PTS_MIN_AREA_ELLIPSE", "Ellipse 3 Pts",
                         "Min. area ellipse through 3 points",
                         "Create an ellipse through three points of minimal area, in the XY "
                         "plane." VRN_MDLR_CONICS_DRAG_HELP,
                         VrnMdlrEllipse3Pts, 0x100020, "Elps3Pts",
                         {{ElpsPt, "1st point", "Ellipse first point"},
                          {ElpsPt, "2nd point", "Ellipse second point"},
                          {ElpsPt, "3rd point", "Ellipse third point"},
                          {ElpsCheck, "Rational\nEllipse", VRN_MDLR_CONICS_ELLIPSE_HELP}},
                         VrnMdlrConicsResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrConicsIconElps4Pts, "VRN_MDLR_CRV_4PTS_MIN_AREA_ELLIPSE", "Ellipse 4 Pts",
                         "Min. area ellipse through 4 points ",
                         "Create an ellipse through four points of minimal area, in the XY plane.", VrnMdlrEllipse4Pts,
                         0x100020, "Elps4Pts",
                         {{ElpsPt, "1st point", "Ellipse first point"},
                          {ElpsPt, "2nd point", "Ellipse second point"},
                          {ElpsPt, "3rd point", "Ellipse third point"},
                          {ElpsPt, "4th point", "Ellipse fourth point"},
                          {ElpsCheck, "Rational\nEllipse", VRN_MDLR_CONICS_ELLIPSE_HELP}},
                         VrnMdlrConicsResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrConicsIconConic, "VRN_MDLR_CRV_6COEFS_CONIC", "Rational quadratic curve",
                         "Rational quadratic conic curve",
                         "Create a rational quadratic conic curve out of 6 coefficients of a conic section:\nA x^2 + "
                         "B xy + C y^2 + D x + E y + F = 0, in the XY plane.",
                         VrnMdlrEllipse6Coefs, 0x100020, "Conic",
                         {{ElpsReal, "A", "A"},
                          {ElpsReal, "B", "B"},
                          {ElpsReal, "C", "C"},
                          {ElpsReal, "D", "D"},
                          {ElpsReal, "E", "E"},
                          {ElpsReal, "F", "F"}},
                         VrnMdlrConicsResultKind),
};

} // namespace

bool VrnMdlrConicsRegisterEllipses()
{
    // The array's own size gives the count, so it follows the table when records are added or
    // removed.
    return TarvexMdlrDllRegister(GlblEllipses, sizeof GlblEllipses / sizeof GlblEllipses[0],
                                 "Ellipse/Conic Constructors", VrnMdlrConicsIconElpsDiams, VRN_MDLR_DLL_API_VERSION);
}
