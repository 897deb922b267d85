/* Areas of free forms by Gauss-Legendre quadrature over every knot span:  */
/* the area a planar curve encloses (Green's theorem) and a surface's area. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/geom_lib.h"

namespace {

/* 8-point Gauss-Legendre nodes and weights on [-1, 1]. */
const double GlX[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290, -0.1834346424956498,
                       0.1834346424956498,  0.5255324099163290,  0.7966664774136267,  0.9602898564975363};
// The weights add up to 2, the length of [-1, 1], so the sum over a piece must be scaled by the
// piece's half-width.
const double GlW[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873, 0.3626837833783620,
                       0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};

/* Sub-interval ends of [Min, Max]: the distinct knots inside, each span cut */
/* into Split pieces (rational pieces are not polynomial).                  */
std::vector<double> Breaks(const CagdRType *Knots, int NumKnots, double Min, double Max, int Split)
{
    std::vector<double> k = {Min};
    // The strict test against the last kept knot drops repeated knots and those at or below Min,
    // so they make no empty spans; it relies on ascending knots. Without a knot vector, [Min, Max]
    // is one span.
    for (int i = 0; Knots != nullptr && i < NumKnots; i++)
        if (Knots[i] > k.back() && Knots[i] < Max)
            k.push_back(Knots[i]);
    k.push_back(Max);
    std::vector<double> r;
    // Knots 0, 0, 1, 2, 2 on [0, 2] with Split 4 give 0, 0.25, 0.5 and so on up to 2: nine ends
    // for eight pieces.
    for (std::size_t i = 0; i + 1 < k.size(); i++)
        for (int s = 0; s < Split; s++)
            r.push_back(k[i] + (k[i + 1] - k[i]) * s / Split);
    r.push_back(Max);
    return r;
}

} // namespace

CagdRType SymbCrvEnclosedAreaEval(const CagdCrvStruct *Crv)
{
    CagdRType TMin, TMax;
    CagdCrvDomain(Crv, &TMin, &TMax);
    int NumKnots = Crv->KnotVector != nullptr ? Crv->Length + Crv->Order : 0;
    std::vector<double> b = Breaks(Crv->KnotVector, NumKnots, TMin, TMax, 8);
    double Area = 0;
    for (std::size_t i = 0; i + 1 < b.size(); i++) {
        double h = (b[i + 1] - b[i]) / 2, m = (b[i + 1] + b[i]) / 2;
        for (int g = 0; g < 8; g++) {
            CagdRType D[2][3];
            // The integral of x y' - y x' is twice the signed area, positive for a
            // counter-clockwise curve; z plays no part. A unit circle run by angle gives 1
            // everywhere, so 2 pi, halved on return to pi. An open curve is measured as if closed
            // by straight lines through the origin.
            if (CagdCrvEvalDerivsE3(Crv, m + h * GlX[g], 1, D))
                Area += GlW[g] * h * (D[0][0] * D[1][1] - D[0][1] * D[1][0]);
        }
    }
    return Area / 2;
}

CagdRType CagdSrfArea(const CagdSrfStruct *Srf, CagdRType Tolerance)
{
    CagdRType UMin, UMax, VMin, VMax;
    CagdSrfDomain(Srf, &UMin, &UMax, &VMin, &VMax);
    // Unless both knot vectors are present, each direction is treated as a single span.
    bool Bsp = Srf->UKnotVector != nullptr && Srf->VKnotVector != nullptr;
    /* Finer pieces for tighter tolerances; the rule converges fast for     */
    /* smooth integrands.                                                    */
    int Split = Tolerance < 1e-6 ? 8 : 4;
    std::vector<double> bu = Breaks(Bsp ? Srf->UKnotVector : nullptr, Srf->ULength + Srf->UOrder, UMin, UMax, Split),
                        bv = Breaks(Bsp ? Srf->VKnotVector : nullptr, Srf->VLength + Srf->VOrder, VMin, VMax, Split);
    double Area = 0;
    for (std::size_t i = 0; i + 1 < bu.size(); i++)
        for (std::size_t j = 0; j + 1 < bv.size(); j++) {
            double hu = (bu[i + 1] - bu[i]) / 2, mu = (bu[i + 1] + bu[i]) / 2;
            double hv = (bv[j + 1] - bv[j]) / 2, mv = (bv[j + 1] + bv[j]) / 2;
            for (int a = 0; a < 8; a++)
                for (int c = 0; c < 8; c++) {
                    CagdRType D[3][3];
                    if (!CagdSrfEvalDerivsE3(Srf, mu + hu * GlX[a], mv + hv * GlX[c], 1, D))
                        continue;
                    // The cross product of the two first partials; its length is the local ratio
                    // of surface area to parameter area, and hu * hv carries the weights over from
                    // the square [-1, 1] x [-1, 1].
                    double n[3] = {D[1][1] * D[2][2] - D[1][2] * D[2][1], D[1][2] * D[2][0] - D[1][0] * D[2][2],
                                   D[1][0] * D[2][1] - D[1][1] * D[2][0]};
                    Area += GlW[a] * GlW[c] * hu * hv * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                }
        }
    return Area;
}
