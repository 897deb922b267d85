/* Unit arcs shared by the circle, arc and revolution constructors. */
#ifndef VORN_PRIM_ARC_H
#define VORN_PRIM_ARC_H

#include <vector>
#include "vorn/cagd_types.h"

namespace vorn_prim {

/* Control polygon of a unit arc about the origin in the complex plane:     */
/* point i is W[i] * (X[i], Y[i]) in homogeneous form, W = 1 when polynomial.*/
/* Rational arcs are quadratic, polynomial arcs cubic; segments of at most 90 */
/* degrees joined at knots of multiplicity Order - 1 over [0, 1].           */
struct UnitArc {
    int Order = 0;
    bool Rational = true;
    std::vector<CagdRType> W, X, Y, KV;
    int Length() const { return (int)W.size(); }
};

/* The homogeneous point H = (w, w x, w y, w z) turned about +Z by arc    */
/* point i, the weights multiplied: revolving a mesh this way point by    */
/* point gives the exact tensor product of the mesh and the arc.          */
inline void TurnPoint(const UnitArc &Arc, int i, const CagdRType H[4], CagdRType Out[4])
{
    const CagdRType cw = Arc.W[i], cx = Arc.X[i], cy = Arc.Y[i];
    Out[0] = cw * H[0];
    Out[1] = cw * (cx * H[1] - cy * H[2]);
    Out[2] = cw * (cx * H[2] + cy * H[1]);
    Out[3] = cw * H[3];
}

/* StartRad < EndRad, EndRad - StartRad <= 2 pi. */
UnitArc MakeUnitArc(CagdRType StartRad, CagdRType EndRad, bool Rational);

/* Open knots of Order over [0, 1] with Len - Order uniform interior knots. */
void FillUniformOpenKV(int Len, int Order, CagdRType *KV);

/* A B-spline (or Bezier when Bezier is set) curve record from an arc.     */
/* The plane point (x, y) maps to Center + Radius * (x, y, 0).              */
CagdCrvStruct *ArcToCrv(const UnitArc &Arc, const CagdRType Center[3], CagdRType Radius, bool Bezier);

} // namespace vorn_prim

#endif
