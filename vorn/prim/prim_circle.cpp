/* Circles and arcs as exact rational quadratics (or cubic approximations). */
#include <cmath>

#include "vorn/cagd_lib.h"

#include "prim/prim_arc.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

using namespace vorn_prim;

static CagdCrvStruct *CircleCrv(const CagdPtStruct *Center, CagdRType Radius, bool Rational)
{
    if (Center == NULL) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return NULL;
    }
    // Written as a negation so that a NaN radius is refused too.
    if (!(Radius > 0.0) || !std::isfinite(Radius)) {
        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return NULL;
    }
    return ArcToCrv(MakeUnitArc(0.0, 2.0 * M_PI, Rational), Center->Pt, Radius, false);
}

CagdCrvStruct *BspCrvCreateCircle(const CagdPtStruct *Center, CagdRType Radius)
{
    return CircleCrv(Center, Radius, true);
}

// The four cubic quarters have no weights and stray from the true circle by about 0.03 percent of
// the radius.
CagdCrvStruct *BspCrvCreatePCircle(const CagdPtStruct *Center, CagdRType Radius)
{
    return CircleCrv(Center, Radius, false);
}

CagdCrvStruct *BspCrvCreateUnitCircle(void)
{
    static const CagdRType Origin[3] = {0.0, 0.0, 0.0};
    return ArcToCrv(MakeUnitArc(0.0, 2.0 * M_PI, true), Origin, 1.0, false);
}

// Angles are in degrees, counter-clockwise from +X, and the arc lies in the plane z = Center's z.
CagdCrvStruct *CagdCrvCreateArc(const CagdPtStruct *Center, CagdRType Radius, CagdRType StartAngle, CagdRType EndAngle)
{
    if (Center == NULL) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return NULL;
    }
    CagdRType Span = EndAngle - StartAngle;
    // The slack lets a full turn with round-off through; the min below then cuts it to 360 so that
    // no fifth segment appears.
    if (!(Radius > 0.0) || !(Span > 0.0) || Span > 360.0 + 1e-10 || !std::isfinite(Radius)) {
        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return NULL;
    }
    CagdRType a0 = StartAngle * M_PI / 180.0, a1 = a0 + std::min(Span, 360.0) * M_PI / 180.0;
    return ArcToCrv(MakeUnitArc(a0, a1, true), Center->Pt, Radius, false);
}

// Works in the plane of the three points, at any tilt, and takes the shorter way from Start to
// End. Only Start sets the radius.
CagdCrvStruct *BzrCrvCreateArc(const CagdPtStruct *Start, const CagdPtStruct *Center, const CagdPtStruct *End)
{
    if (Start == NULL || Center == NULL || End == NULL) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return NULL;
    }
    CagdRType A[3], B[3];
    for (int i = 0; i < 3; i++) {
        A[i] = Start->Pt[i] - Center->Pt[i];
        B[i] = End->Pt[i] - Center->Pt[i];
    }
    CagdRType Ra = std::sqrt(A[0] * A[0] + A[1] * A[1] + A[2] * A[2]),
              Rb = std::sqrt(B[0] * B[0] + B[1] * B[1] + B[2] * B[2]);
    if (Ra < VORN_UEPS || Rb < VORN_UEPS) {
        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return NULL;
    }
    // B is brought to Start's radius, so the curve ends on the ray from Center through End, and at
    // End itself only when both distances agree. With Ra = 2 and Rb = 4, B is halved.
    for (int i = 0; i < 3; i++)
        B[i] *= Ra / Rb;
    CagdRType CosT = (A[0] * B[0] + A[1] * B[1] + A[2] * B[2]) / (Ra * Ra);
    /* A half turn or more has no single-segment quadratic. */
    if (CosT < -1.0 + 1e-10) {
        CagdFatalError(CAGD_ERR_180_ARC);
        return NULL;
    }
    // Round-off can lift the cosine of equal directions just above 1, where acos would return NaN.
    CosT = std::min(1.0, CosT);
    CagdRType Half = std::acos(CosT) / 2.0, W = std::cos(Half), Bis[3], BisLen = 0.0;
    for (int i = 0; i < 3; i++) {
        Bis[i] = A[i] + B[i];
        BisLen += Bis[i] * Bis[i];
    }
    BisLen = std::sqrt(BisLen);

    CagdCrvStruct *Crv = BzrCrvNew(3, CAGD_PT_P3_TYPE);
    if (Crv == NULL)
        return NULL;
    for (int i = 0; i < 3; i++) {
        // The end tangents meet on the bisector at distance Ra / W: for a quarter turn of radius
        // 1, W is 0.7071 and the distance 1.4142. The half turn test above keeps both W and BisLen
        // away from zero. When Start and End share a direction, W is 1 and all three points
        // coincide.
        CagdRType Mid = Center->Pt[i] + Bis[i] / BisLen * Ra / W;
        Crv->Points[i + 1][0] = Center->Pt[i] + A[i];
        Crv->Points[i + 1][1] = W * Mid;
        Crv->Points[i + 1][2] = Center->Pt[i] + B[i];
    }
    Crv->Points[0][0] = Crv->Points[0][2] = 1.0;
    Crv->Points[0][1] = W;
    return Crv;
}

/* The arc from Start to End about Center turning counter-clockwise (seen  */
/* from +Z), Start's radius; Reverse gives the clockwise arc of the same   */
/* ends by building the counter-clockwise one from End to Start.           */
static CagdCrvStruct *ArcByTurn(const CagdPtStruct *Start, const CagdPtStruct *Center, const CagdPtStruct *End,
                                bool Clockwise)
{
    if (Start == NULL || Center == NULL || End == NULL) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return NULL;
    }
    const CagdPtStruct *From = Clockwise ? End : Start, *To = Clockwise ? Start : End;
    // Only x and y count here; the height of the arc comes from Center.
    const CagdRType Ax = From->Pt[0] - Center->Pt[0], Ay = From->Pt[1] - Center->Pt[1], Bx = To->Pt[0] - Center->Pt[0],
                    By = To->Pt[1] - Center->Pt[1];
    // Measured from Start rather than From, so swapping the ends for a clockwise arc does not
    // change the radius.
    const CagdRType Radius = std::hypot(Start->Pt[0] - Center->Pt[0], Start->Pt[1] - Center->Pt[1]);
    if (!(Radius > VORN_UEPS) || !(std::hypot(Ax, Ay) > VORN_UEPS) || !(std::hypot(Bx, By) > VORN_UEPS)) {
        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return NULL;
    }
    const CagdRType a0 = std::atan2(Ay, Ax) * 180.0 / M_PI;
    // The cross and dot products give the signed turn from From to To, in -180 to 180 degrees.
    // With From at 0 and To at 270 degrees this is -90, which the step below makes 270; equal
    // directions give 0 and become 360.
    CagdRType Span = std::atan2(Ax * By - Ay * Bx, Ax * Bx + Ay * By) * 180.0 / M_PI;
    /* Coincident directions close the circle. */
    if (Span <= 1e-10)
        Span += 360.0;
    CagdCrvStruct *Arc = CagdCrvCreateArc(Center, Radius, a0, a0 + Span);
    if (Arc == NULL || !Clockwise)
        return Arc;
    // The arc was built from End to Start, so reversing it makes the curve begin at Start. The
    // reversed curve is a separate record, hence the free of Arc.
    CagdCrvStruct *Rev = CagdCrvReverse(Arc);
    CagdCrvFree(Arc);
    return Rev;
}

CagdCrvStruct *CagdCrvCreateArcCCW(const CagdPtStruct *Start, const CagdPtStruct *Center, const CagdPtStruct *End)
{
    return ArcByTurn(Start, Center, End, false);
}

CagdCrvStruct *CagdCrvCreateArcCW(const CagdPtStruct *Start, const CagdPtStruct *Center, const CagdPtStruct *End)
{
    return ArcByTurn(Start, Center, End, true);
}
