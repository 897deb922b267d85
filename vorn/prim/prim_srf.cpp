/* Plane, sphere, torus, cylinder and cones. The revolved ones are built   */
/* from a profile in the XZ plane turned about +Z (prim_revolve.cpp).       */
#include <cmath>

#include "prim/prim_internal.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

using namespace vorn_prim;

// The plane is built as a Len by Len grid with the same order both ways.
CagdSrfStruct *CagdPrimPlaneSrfOrderLen(CagdRType MinX, CagdRType MinY, CagdRType MaxX, CagdRType MaxY,
                                        CagdRType ZLevel, int Order, int Len)
{
    // Order 1 would divide by zero in the averages below, and an open knot vector needs at least
    // Order points.
    if (Order < 2 || Len < Order) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return NULL;
    }
    CagdSrfStruct *Srf = BspSrfNew(Len, Len, Order, Order, CAGD_PT_E3_TYPE);
    if (Srf == NULL)
        return NULL;
    FillUniformOpenKV(Len, Order, Srf->UKnotVector);
    FillUniformOpenKV(Len, Order, Srf->VKnotVector);
    /* Points at the knot averages make the map affine. */
    std::vector<CagdRType> Nodes(Len);
    // One set of nodes serves both directions, as U and V share length and order. With order 3 and
    // knots 0 0 0 0.5 1 1 1 the nodes are 0, 0.25, 0.75, 1, so MinX = 2 and MaxX = 6 place the
    // columns at 2, 3, 5 and 6.
    for (int i = 0; i < Len; i++) {
        CagdRType s = 0.0;
        for (int k = 1; k < Order; k++)
            s += Srf->UKnotVector[i + k];
        Nodes[i] = s / (Order - 1);
    }
    for (int j = 0; j < Len; j++)
        for (int i = 0; i < Len; i++) {
            int Idx = i + j * Len;
            Srf->Points[1][Idx] = MinX + (MaxX - MinX) * Nodes[i];
            Srf->Points[2][Idx] = MinY + (MaxY - MinY) * Nodes[j];
            Srf->Points[3][Idx] = ZLevel;
        }
    return Srf;
}

CagdSrfStruct *CagdPrimPlaneSrf(CagdRType MinX, CagdRType MinY, CagdRType MaxX, CagdRType MaxY, CagdRType ZLevel)
{
    // At order 2 with two points the nodes are 0 and 1, so the control points are exactly the four
    // corners.
    return CagdPrimPlaneSrfOrderLen(MinX, MinY, MaxX, MaxY, ZLevel, 2, 2);
}

/* Profile arc of the XZ plane: centre (Cx, 0, Cz), radius R, angles a0..a1. */
static CagdCrvStruct *ProfileArc(CagdRType Cx, CagdRType Cz, CagdRType R, CagdRType a0, CagdRType a1, bool Rational)
{
    static const CagdRType Origin[3] = {0.0, 0.0, 0.0};
    // The arc is made about the origin, and the centre is added below, once the coordinates have
    // been swapped.
    CagdCrvStruct *Crv = ArcToCrv(MakeUnitArc(a0, a1, Rational), Origin, R, false);
    if (Crv == NULL)
        return NULL;
    /* The arc was built in XY: its Y becomes Z. */
    for (int i = 0; i < Crv->Length; i++) {
        CagdRType w = Rational ? Crv->Points[0][i] : 1.0;
        // Y must be read into Z before it is cleared on the next line. The centre is scaled by the
        // weight because the stored coordinates are.
        Crv->Points[3][i] = Crv->Points[2][i] + w * Cz;
        Crv->Points[2][i] = 0.0;
        Crv->Points[1][i] += w * Cx;
    }
    return Crv;
}

/* Straight profile from (R0, 0, 0) to (R1, 0, H). */
static CagdCrvStruct *ProfileLine(CagdRType R0, CagdRType Z0, CagdRType R1, CagdRType Z1)
{
    CagdCrvStruct *Crv = BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
    if (Crv == NULL)
        return NULL;
    FillUniformOpenKV(2, 2, Crv->KnotVector);
    Crv->Points[1][0] = R0;
    Crv->Points[3][0] = Z0;
    Crv->Points[1][1] = R1;
    Crv->Points[3][1] = Z1;
    Crv->Points[2][0] = Crv->Points[2][1] = 0.0;
    return Crv;
}

// Takes over the profile and frees it whether or not the turn succeeds. A NULL profile passes
// through as NULL, so callers can nest the profile call directly. The surface is built about the Z
// axis and then moved to Center.
static CagdSrfStruct *RevolveAndPlace(CagdCrvStruct *Profile, const CagdVType Center, bool Rational)
{
    if (Profile == NULL)
        return NULL;
    CagdSrfStruct *Srf = RevolveCrv(Profile, MakeUnitArc(0.0, 2.0 * M_PI, Rational));
    CagdCrvFree(Profile);
    if (Srf != NULL)
        TranslateSrf(Srf, Center);
    return Srf;
}

// NaN fails the first comparison, and infinity fails the second test.
static bool PositiveFinite(CagdRType r)
{
    return r > 0.0 && std::isfinite(r);
}

CagdSrfStruct *CagdPrimSphereSrf(const CagdVType Center, CagdRType Radius, CagdBType Rational)
{
    if (Center == NULL || !PositiveFinite(Radius)) {
        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return NULL;
    }
    // The half circle runs from the pole at -Z to the pole at +Z; its ends lie on the axis, so
    // those two edges of the surface shrink to points.
    return RevolveAndPlace(ProfileArc(0.0, 0.0, Radius, -M_PI / 2.0, M_PI / 2.0, Rational), Center, Rational);
}

CagdSrfStruct *CagdPrimTorusSrf(const CagdVType Center, CagdRType MajorRadius, CagdRType MinorRadius,
                                CagdBType Rational)
{
    if (Center == NULL || !PositiveFinite(MajorRadius) || !PositiveFinite(MinorRadius)) {
        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return NULL;
    }
    // The tube's full circle is centred MajorRadius away from the axis, which the turn then sweeps
    // around Z.
    return RevolveAndPlace(ProfileArc(MajorRadius, 0.0, MinorRadius, 0.0, 2.0 * M_PI, Rational), Center, Rational);
}

/* Side from (R0, 0) to (R1, H), with disks chained after it as asked: the  */
/* bottom one faces -Z, the top one +Z.                                     */
static CagdSrfStruct *CappedSide(const CagdVType Center, CagdRType R0, CagdRType R1, CagdRType H, bool Rational,
                                 CagdPrimCapsType Caps)
{
    // The side is the head of the returned chain, and without it no disk is built.
    CagdSrfStruct *Srf = RevolveAndPlace(ProfileLine(R0, 0.0, R1, H), Center, Rational);
    if (Srf == NULL)
        return NULL;
    CagdSrfStruct *Last = Srf;
    // A zero radius end has no disk, so a cone's apex is left uncapped even when a top cap is
    // asked for.
    if ((Caps & CAGD_PRIM_CAPS_BOTTOM) && R0 > 0.0) {
        // The bottom profile runs outwards from the axis and the top one inwards to it. This
        // reversal is what makes the two disks face opposite ways, so the end points must not be
        // swapped.
        Last->Pnext = RevolveAndPlace(ProfileLine(0.0, 0.0, R0, 0.0), Center, Rational);
        // Last moves on only if the disk exists; otherwise the top disk takes the free link, and
        // the chain has no gap.
        if (Last->Pnext != NULL)
            Last = Last->Pnext;
    }
    if ((Caps & CAGD_PRIM_CAPS_TOP) && R1 > 0.0)
        Last->Pnext = RevolveAndPlace(ProfileLine(R1, H, 0.0, H), Center, Rational);
    return Srf;
}

// Equal radii make the cone a cylinder; the arguments are checked by the call below.
CagdSrfStruct *CagdPrimCylinderSrf(const CagdVType Center, CagdRType Radius, CagdRType Height, CagdBType Rational,
                                   CagdPrimCapsType Caps)
{
    return CagdPrimCone2Srf(Center, Radius, Radius, Height, Rational, Caps);
}

CagdSrfStruct *CagdPrimConeSrf(const CagdVType Center, CagdRType Radius, CagdRType Height, CagdBType Rational,
                               CagdPrimCapsType Caps)
{
    // Height may be negative, which puts the apex below the base, but zero would flatten the side.
    if (Center == NULL || !PositiveFinite(Radius) || Height == 0.0 || !std::isfinite(Height)) {
        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return NULL;
    }
    return CappedSide(Center, Radius, 0.0, Height, Rational, Caps);
}

// MajorRadius is at the base, at Center, and MinorRadius at Height above it. The minor one may be
// zero, giving a pointed cone, or larger than the major one; the negated comparison refuses NaN.
CagdSrfStruct *CagdPrimCone2Srf(const CagdVType Center, CagdRType MajorRadius, CagdRType MinorRadius, CagdRType Height,
                                CagdBType Rational, CagdPrimCapsType Caps)
{
    if (Center == NULL || !PositiveFinite(MajorRadius) || !(MinorRadius >= 0.0) || !std::isfinite(MinorRadius) ||
        Height == 0.0 || !std::isfinite(Height)) {
        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return NULL;
    }
    return CappedSide(Center, MajorRadius, MinorRadius, Height, Rational, Caps);
}
