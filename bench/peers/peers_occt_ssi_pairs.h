/* Open CASCADE's records of the surface-intersection pairs. */
#ifndef PEERS_OCCT_SSI_PAIRS_H
#define PEERS_OCCT_SSI_PAIRS_H

#include <vector>

#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include "peers_ssi_pairs.h"

/* Converts one 8 x 8 control net into a bicubic Geom_BSplineSurface and sets the tolerance for
   intersecting such surfaces. The distance benchmark builds its sheet through the same conversion. */
constexpr double PeerOcctSsiTol = 1e-7;

inline Handle(Geom_BSplineSurface) PeerOcctSsiSurface(const PeerSsiNet &Net)
{
    TColgp_Array2OfPnt Poles(1, PeerSsiSize, 1, PeerSsiSize);
    for (int j = 0; j < PeerSsiSize; j++)
        for (int i = 0; i < PeerSsiSize; i++) {
            const auto &p = Net[i + PeerSsiSize * j];
            Poles(i + 1, j + 1) = gp_Pnt(p[0], p[1], p[2]);
        }
    const std::vector<double> KV = PeerSsiKnots();
    TColStd_Array1OfReal Knots(1, 6);
    TColStd_Array1OfInteger Mults(1, 6);
    /* The flat knots hold 0 and 1 four times each. Starting at index 3 takes one copy of each
       value, 0, 0.2 .. 0.8, 1, and the multiplicities 4, 1, 1, 1, 1, 4 restore all 12. */
    for (int i = 0; i < 6; i++) {
        Knots(i + 1) = KV[3 + i];
        Mults(i + 1) = i == 0 || i == 5 ? 4 : 1;
    }
    return new Geom_BSplineSurface(Poles, Knots, Knots, Mults, Mults, 3, 3);
}

#endif /* PEERS_OCCT_SSI_PAIRS_H */
