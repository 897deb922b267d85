/* Open CASCADE's records of the peers' test data. */
#ifndef PEERS_OCCT_H
#define PEERS_OCCT_H

#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>

#include "peers_curve.h"
#include "peers_net.h"

/* The bicubic over uniform open knots 0 .. n - 3 (ends of multiplicity 4). */
inline Handle(Geom_BSplineSurface) PeerOcctSurface(const PeerNetStruct &Net)
{
    const int n = Net.n, Spans = n - 3;
    TColgp_Array2OfPnt Poles(1, n, 1, n);
    TColStd_Array2OfReal Weights(1, n, 1, n);
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++) {
            const int k = i + j * n;
            /* The net is zero-based with i fastest, while these arrays are declared from 1 with u
               as the row. For n = 8, point i = 2, j = 1 is read at k = 10 and lands in pole (3,
               2). */
            Poles(i + 1, j + 1) = gp_Pnt(Net.X[k], Net.Y[k], Net.Z[k]);
            Weights(i + 1, j + 1) = Net.W[k];
        }
    TColStd_Array1OfReal Knots(1, Spans + 1);
    TColStd_Array1OfInteger Mults(1, Spans + 1);
    /* Each distinct knot is given once, with its multiplicity. For n = 8 there are 5 spans, so
       knots 0 .. 5 get multiplicities 4, 1, 1, 1, 1, 4, whose sum 12 is n + degree + 1, as the
       constructor requires. */
    for (int i = 0; i <= Spans; i++) {
        Knots(i + 1) = i;
        Mults(i + 1) = i == 0 || i == Spans ? 4 : 1;
    }
    if (Net.Rational)
        return new Geom_BSplineSurface(Poles, Weights, Knots, Knots, Mults, Mults, 3, 3);
    return new Geom_BSplineSurface(Poles, Knots, Knots, Mults, Mults, 3, 3);
}

/* Open CASCADE's cubic interpolant of the points at the given parameters. */
inline Handle(Geom_BSplineCurve) PeerOcctInterpolate(const std::vector<PeerPointType> &P, const std::vector<double> &t)
{
    const int N = static_cast<int>(P.size());
    Handle(TColgp_HArray1OfPnt) Pts = new TColgp_HArray1OfPnt(1, N);
    Handle(TColStd_HArray1OfReal) Params = new TColStd_HArray1OfReal(1, N);
    /* Reads t[i] for each point, so t needs at least as many entries as P. */
    for (int i = 0; i < N; i++) {
        Pts->SetValue(i + 1, gp_Pnt(P[i][0], P[i][1], P[i][2]));
        Params->SetValue(i + 1, t[i]);
    }
    GeomAPI_Interpolate Interp(Pts, Params, Standard_False, 1e-12);
    Interp.Perform();
    /* Failure comes back as a null handle, which callers must test before use, as BM_OcctCrvInterp
       does with IsNull. */
    return Interp.IsDone() ? Interp.Curve() : Handle(Geom_BSplineCurve)();
}

#endif /* PEERS_OCCT_H */
