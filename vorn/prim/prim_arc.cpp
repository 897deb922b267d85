/*
 * Builds circular arcs as control polygons about the origin and turns them into curve records.
 * MakeUnitArc splits the angle range into equal segments and fills in weights, points and knots,
 * all through the snapped Cos and Sin so that shared positions match. ArcToCrv then scales and
 * places that polygon and multiplies the weights in. FillUniformOpenKV stands apart and only fills
 * a knot vector.
 */
#include "prim/prim_arc.h"

#include <cmath>
#include "vorn/bsp_lib.h"
#include "vorn/cagd_records.h"

namespace vorn_prim {

/* Cosine and sine with the round-off at multiples of 90 degrees removed, so */
/* that poles and seams of closed shapes coincide exactly.                  */
static CagdRType SnapUnit(CagdRType x)
{
    // std::cos(pi / 2) comes out near 6e-17 and becomes 0 here; values within 1e-15 of 1 or -1
    // become exactly that.
    return std::fabs(x) < 1e-15 ? 0.0 : std::fabs(std::fabs(x) - 1.0) < 1e-15 ? std::copysign(1.0, x) : x;
}

static CagdRType Cos(CagdRType a)
{
    return SnapUnit(std::cos(a));
}
static CagdRType Sin(CagdRType a)
{
    return SnapUnit(std::sin(a));
}

UnitArc MakeUnitArc(CagdRType StartRad, CagdRType EndRad, bool Rational)
{
    UnitArc Arc;
    const CagdRType Span = EndRad - StartRad;
    /* 1e-9 keeps an exact quarter turn in one segment. */
    const int NumSegs = std::max(1, (int)std::ceil(Span / (M_PI / 2.0) - 1e-9));
    // A 100 degree span gives two segments of 50 degrees, a full turn four of 90.
    const CagdRType Delta = Span / NumSegs;
    Arc.Rational = Rational;
    Arc.Order = Rational ? 3 : 4;

    // Neighbouring segments share their joint, so a full circle has 4 * 2 + 1 = 9 rational points
    // or 4 * 3 + 1 = 13 cubic ones.
    const int PerSeg = Arc.Order - 1;
    const int Len = NumSegs * PerSeg + 1;
    Arc.W.resize(Len);
    Arc.X.resize(Len);
    Arc.Y.resize(Len);
    for (int p = 0; p <= NumSegs; p++) {
        CagdRType a = StartRad + p * Delta;
        int i = p * PerSeg;
        Arc.W[i] = 1.0;
        Arc.X[i] = Cos(a);
        Arc.Y[i] = Sin(a);
    }
    for (int p = 0; p < NumSegs; p++) {
        CagdRType a0 = StartRad + p * Delta, a1 = a0 + Delta;
        int i = p * PerSeg;
        if (Rational) {
            /* Middle point at the tangents' intersection, weight cos(d/2). */
            CagdRType c = std::cos(Delta / 2.0), am = a0 + Delta / 2.0;
            // For a quarter turn c is about 0.7071, which puts the middle point at distance 1 / c,
            // about 1.4142, from the origin.
            Arc.W[i + 1] = c;
            Arc.X[i + 1] = Cos(am) / c;
            Arc.Y[i + 1] = Sin(am) / c;
        } else {
            // The handle length along the end tangents that puts the cubic's midpoint on the
            // circle, about 0.5523 for a quarter turn.
            CagdRType h = 4.0 / 3.0 * std::tan(Delta / 4.0);
            Arc.W[i + 1] = Arc.W[i + 2] = 1.0;
            Arc.X[i + 1] = Cos(a0) - h * Sin(a0);
            Arc.Y[i + 1] = Sin(a0) + h * Cos(a0);
            Arc.X[i + 2] = Cos(a1) + h * Sin(a1);
            Arc.Y[i + 2] = Sin(a1) - h * Cos(a1);
        }
    }

    Arc.KV.clear();
    for (int k = 0; k < Arc.Order; k++)
        Arc.KV.push_back(0.0);
    // Repeating each joint PerSeg times makes the curve pass through the joint point. A rational
    // full circle gets 3 + 3 * 2 + 3 = 12 knots, which equals Len + Order.
    for (int p = 1; p < NumSegs; p++)
        for (int k = 0; k < PerSeg; k++)
            Arc.KV.push_back((CagdRType)p / NumSegs);
    for (int k = 0; k < Arc.Order; k++)
        Arc.KV.push_back(1.0);
    return Arc;
}

void FillUniformOpenKV(int Len, int Order, CagdRType *KV)
{
    BspKnotUniformOpen(Len, Order, KV);
    BspKnotAffineTrans2(KV, Len + Order, 0.0, 1.0);
}

// The Bezier form drops the knots, so it traces the arc only when Arc is a single segment.
CagdCrvStruct *ArcToCrv(const UnitArc &Arc, const CagdRType Center[3], CagdRType Radius, bool Bezier)
{
    const int Len = Arc.Length();
    CagdPointType PType = Arc.Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE;
    CagdCrvStruct *Crv = Bezier ? BzrCrvNew(Len, PType) : BspCrvNew(Len, Arc.Order, PType);
    if (Crv == NULL)
        return NULL;
    for (int i = 0; i < Len; i++) {
        CagdRType w = Arc.W[i];
        if (Arc.Rational)
            Crv->Points[0][i] = w;
        // Points are stored already multiplied by their weight; w is 1 for polynomial arcs, so one
        // formula serves both.
        Crv->Points[1][i] = w * (Center[0] + Radius * Arc.X[i]);
        Crv->Points[2][i] = w * (Center[1] + Radius * Arc.Y[i]);
        Crv->Points[3][i] = w * Center[2];
    }
    if (!Bezier)
        for (int i = 0; i < Len + Arc.Order; i++)
            Crv->KnotVector[i] = Arc.KV[i];
    return Crv;
}

} // namespace vorn_prim
