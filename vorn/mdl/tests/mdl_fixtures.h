/* Small free forms shared by the model tests: bilinear patches and a
 * planar square trimmed by a circle in its parameter domain. */
#ifndef VORN_MDL_TESTS_MDL_FIXTURES_H
#define VORN_MDL_TESTS_MDL_FIXTURES_H

#include <cmath>

#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"

namespace mdl_fixtures {

/* The bilinear Bezier patch through four corners (u fastest). */
inline CagdSrfStruct *Bilinear(const double P[4][3])
{
    CagdSrfStruct *Srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int i = 0; i < 4; i++)
        for (int c = 0; c < 3; c++)
            Srf->Points[c + 1][i] = P[i][c];
    return Srf;
}

/* Circle arcs in UV about (cu, cv) of radius r from angle a0 over Quarters */
/* quarter turns: a rational quadratic B-spline (P2).                       */
inline CagdCrvStruct *UVArc(double cu, double cv, double r, double a0, int Quarters)
{
    int Len = 2 * Quarters + 1;
    CagdCrvStruct *Crv = BspCrvNew(Len, 3, CAGD_PT_P2_TYPE);
    for (int j = 0; j < Len; j++) {
        double a = a0 + M_PI / 4 * j, w = j % 2 != 0 ? M_SQRT1_2 : 1.0, s = j % 2 != 0 ? M_SQRT2 : 1.0;
        Crv->Points[0][j] = w;
        Crv->Points[1][j] = w * (cu + r * s * std::cos(a));
        Crv->Points[2][j] = w * (cv + r * s * std::sin(a));
    }
    int k = 0;
    for (int i = 0; i < 3; i++)
        Crv->KnotVector[k++] = 0;
    for (int q = 1; q < Quarters; q++)
        for (int i = 0; i < 2; i++)
            Crv->KnotVector[k++] = q;
    for (int i = 0; i < 3; i++)
        Crv->KnotVector[k++] = Quarters;
    return Crv;
}

/* The square [-2, 2]^2 at z = 0 trimmed by the unit circle, the circle    */
/* made of Pieces arcs (1, 2 or 4) in one loop.                             */
inline TrimSrfStruct *TrimmedDisk(int Pieces)
{
    const double P[4][3] = {{-2, -2, 0}, {2, -2, 0}, {-2, 2, 0}, {2, 2, 0}};
    TrimCrvSegStruct *Segs = nullptr, *Last = nullptr;
    for (int k = 0; k < Pieces; k++) {
        TrimCrvSegStruct *Seg = TrimCrvSegNew(UVArc(0.5, 0.5, 0.25, 2 * M_PI * k / Pieces, 4 / Pieces), nullptr);
        Last = (Last == nullptr ? Segs : Last->Pnext) = Seg;
    }
    return TrimSrfNew(Bilinear(P), TrimCrvNew(Segs), true);
}

} // namespace mdl_fixtures

#endif
