/* Open CASCADE's records of the curve-intersection pairs. */
#ifndef PEERS_OCCT_CRV_PAIRS_H
#define PEERS_OCCT_CRV_PAIRS_H

#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>

#include "peers_crv_pairs.h"

/* Turns a planar test curve from plain arrays into a Geom2d B-spline over uniform open knots, and
   fixes the tolerance at which the benchmark intersects the converted pairs. */
constexpr double PeerOcctInterTol = 1e-9;

inline Handle(Geom2d_BSplineCurve) PeerOcctCrv2d(const PeerPlanarCrvStruct &C)
{
    const int Spans = PeerPairLength - PeerPairOrder + 1;
    TColgp_Array1OfPnt2d Poles(1, PeerPairLength);
    for (int i = 0; i < PeerPairLength; i++)
        Poles(i + 1) = gp_Pnt2d(C.X[i], C.Y[i]);
    TColStd_Array1OfReal Knots(1, Spans + 1);
    TColStd_Array1OfInteger Mults(1, Spans + 1);
    /* The end knots repeat Order times and the Spans - 1 inner ones once, so the multiplicities
       sum to Length + Order, the count a clamped curve needs. */
    for (int i = 0; i <= Spans; i++) {
        Knots(i + 1) = i;
        Mults(i + 1) = i == 0 || i == Spans ? PeerPairOrder : 1;
    }
    return new Geom2d_BSplineCurve(Poles, Knots, Mults, PeerPairOrder - 1);
}

#endif /* PEERS_OCCT_CRV_PAIRS_H */
