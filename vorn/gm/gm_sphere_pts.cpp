/* Directions spread evenly over the unit sphere. */
#include <cmath>

#include "vorn/geom_lib.h"
#include "vorn/vrn_base.h"

VrnVecType *GMSphConeGetPtsDensity(int *NumPts)
{
    int n = *NumPts > 0 ? *NumPts : 0;
    *NumPts = n;
    if (n == 0)
        return nullptr;
    auto *Pts = static_cast<VrnVecType *>(VornMalloc(sizeof(VrnVecType) * static_cast<std::size_t>(n)));
    /* The golden-angle spiral: equal-area bands, one point each. */
    const VrnRType Golden = M_PI * (3 - std::sqrt(5.0));
    for (int i = 0; i < n; i++) {
        VrnRType z = 1 - (2 * i + 1.0) / n, r = std::sqrt(1 - z * z), a = Golden * i;
        Pts[i][0] = r * std::cos(a);
        Pts[i][1] = r * std::sin(a);
        Pts[i][2] = z;
    }
    return Pts;
}
