/* The data of one curve-fitting measure of N points, for the Python peers:
 *   peers_fit_data N
 * prints a JSON object with the points and their chord-length parameters,
 * our kernel's least-squares fit and interpolant of them (knots and
 * control points, which the peers are given to solve the same problems),
 * and the largest distance between a point and the curve at its parameter
 * for our interpolant and Open CASCADE's. */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "peers_occt.h"
#include "peers_vorn.h"
#include "vorn/bsp_fit.h"

namespace {

void PrintArray(const char *Name, const double *v, std::size_t n)
{
    std::printf(" \"%s\": [", Name);
    for (std::size_t i = 0; i < n; i++)
        std::printf("%s%.17g", i ? ", " : "", v[i]);
    std::printf("],\n");
}

void PrintPoints(const char *Name, const std::vector<PeerPointType> &P)
{
    std::printf(" \"%s\": [", Name);
    for (std::size_t i = 0; i < P.size(); i++)
        std::printf("%s[%.17g, %.17g, %.17g]", i ? ", " : "", P[i][0], P[i][1], P[i][2]);
    std::printf("],\n");
}

/* Knots and control points of our fit of Size control points; false when */
/* the kernel refused.                                                     */
bool PrintFit(const char *Name, const std::vector<PeerPointType> &P, int Size)
{
    CagdCtlPtStruct *Pts = PeerVornPoints(P);
    CagdCrvStruct *Crv = BspCrvInterpPts2(Pts, PeerFitOrder, Size, CAGD_CHORD_LEN_PARAM, false, false);
    CagdCtlPtFreeList(Pts);
    if (Crv == nullptr)
        return false;
    std::vector<PeerPointType> Coeffs(Crv->Length);
    for (int i = 0; i < Crv->Length; i++)
        Coeffs[i] = {Crv->Points[1][i], Crv->Points[2][i], Crv->Points[3][i]};
    std::printf(" \"%s\": {\n", Name);
    PrintArray("knots", Crv->KnotVector, Crv->Length + Crv->Order);
    PrintPoints("coeffs", Coeffs);
    std::printf(" \"order\": %d},\n", Crv->Order);
    CagdCrvFree(Crv);
    return true;
}

double Dist(const PeerPointType &a, const double *b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

double VornMiss(const std::vector<PeerPointType> &P, const std::vector<double> &t)
{
    CagdCtlPtStruct *Pts = PeerVornPoints(P);
    CagdCrvStruct *Crv = BspCrvInterpPts2(Pts, PeerFitOrder, 0, CAGD_CHORD_LEN_PARAM, false, false);
    CagdCtlPtFreeList(Pts);
    double Miss = Crv != nullptr ? 0 : INFINITY;
    for (std::size_t i = 0; Crv != nullptr && i < P.size(); i++) {
        double C[3];
        CagdCrvEvalE3(Crv, t[i], C);
        Miss = std::max(Miss, Dist(P[i], C));
    }
    CagdCrvFree(Crv);
    return Miss;
}

double OcctMiss(const std::vector<PeerPointType> &P, const std::vector<double> &t)
{
    Handle(Geom_BSplineCurve) Crv = PeerOcctInterpolate(P, t);
    double Miss = Crv.IsNull() ? INFINITY : 0;
    for (std::size_t i = 0; !Crv.IsNull() && i < P.size(); i++) {
        const gp_Pnt C = Crv->Value(t[i]);
        const double c[3] = {C.X(), C.Y(), C.Z()};
        Miss = std::max(Miss, Dist(P[i], c));
    }
    return Miss;
}

} // namespace

int main(int argc, char **argv)
{
    const int N = argc == 2 ? std::atoi(argv[1]) : 0;
    if (N < 20) {
        std::fprintf(stderr, "usage: peers_fit_data N (N >= 20 points)\n");
        return 2;
    }
    const std::vector<PeerPointType> P = PeerCurvePoints(N);
    const std::vector<double> t = PeerChordParams(P);
    std::printf("{\n");
    PrintPoints("points", P);
    PrintArray("params", t.data(), t.size());
    if (!PrintFit("lstsqr", P, PeerLstSqrSize(N)) || !PrintFit("interp", P, 0)) {
        std::fprintf(stderr, "peers_fit_data: the kernel refused to fit %d points\n", N);
        return 1;
    }
    std::printf(" \"ours_interp_miss\": %.3g,\n \"occt_interp_miss\": %.3g\n}\n", VornMiss(P, t), OcctMiss(P, t));
    return 0;
}
