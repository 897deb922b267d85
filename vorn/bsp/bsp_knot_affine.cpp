/* Affine maps and scaling of knot vectors, in place. */
#include "vorn/bsp_lib.h"

void BspKnotAffineTrans(CagdRType *KnotVector, int Len, CagdRType Translate, CagdRType Scale)
{
    if (KnotVector == nullptr || Len < 1)
        return;
    // Scaling is about the first knot, whose value must be saved because the loop overwrites it
    // first. Knots 2 3 4 with Scale 2 and Translate 1 become 3 5 7.
    const CagdRType t0 = KnotVector[0];
    for (int i = 0; i < Len; i++)
        KnotVector[i] = (KnotVector[i] - t0) * Scale + t0 + Translate;
}

namespace {

/* Maps [a, b] onto [MinVal, MaxVal] exactly at both ends; an empty [a, b] */
/* only translates.                                                         */
void MapRange(CagdRType *KV, int Len, CagdRType a, CagdRType b, CagdRType MinVal, CagdRType MaxVal)
{
    for (int i = 0; i < Len; i++) {
        if (b > a) {
            // The blend gives s = 0 at a and s = 1 at b; knots outside [a, b] extrapolate.
            const CagdRType s = (KV[i] - a) / (b - a);
            KV[i] = MinVal * (1.0 - s) + MaxVal * s;
        } else {
            KV[i] += MinVal - a;
        }
    }
}

} // namespace

void BspKnotAffineTrans2(CagdRType *KnotVector, int Len, CagdRType MinVal, CagdRType MaxVal)
{
    if (KnotVector == nullptr || Len < 1)
        return;
    MapRange(KnotVector, Len, KnotVector[0], KnotVector[Len - 1], MinVal, MaxVal);
}

void BspKnotAffineTransOrder2(CagdRType *KnotVector, int Order, int Len, CagdRType MinVal, CagdRType MaxVal)
{
    if (KnotVector == nullptr || Order < 1 || Len < 2 * Order)
        return;
    // Only the domain lands on [MinVal, MaxVal]. With Order 3, knots 0 to 6 mapped to [0, 1] have
    // domain [2, 4], so knot 0 goes to -1 and knot 6 to 2.
    MapRange(KnotVector, Len, KnotVector[Order - 1], KnotVector[Len - Order], MinVal, MaxVal);
}

void BspKnotScale(CagdRType *KnotVector, int Len, CagdRType Scale)
{
    if (KnotVector == nullptr)
        return;
    // Scales about zero, unlike BspKnotAffineTrans, so the first knot moves too unless it is zero.
    for (int i = 0; i < Len; i++)
        KnotVector[i] *= Scale;
}
