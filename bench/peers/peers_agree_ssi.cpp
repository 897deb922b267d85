/* The agreement check of the surface-intersection measure, over the 100
 * pairs: our curves (as the measure computes them) against Open CASCADE's
 * and against dense sampling. The sampling uses the pairs' shape: the
 * sheet is (X(u), X(v), f(u, v)) and the wall (g(u, v), X(u), X(v)) for
 * one monotone X, so a point of the sheet lies on the wall where
 * x - g(X^-1(y), X^-1(z)) changes sign; its sign changes along the lines
 * of a grid over the sheet's domain, found by bisection with Open
 * CASCADE's evaluators, are points of the intersection. Every sampled
 * point and every point of Open CASCADE's curves must lie near ours
 * (within the chords of our polylines), and every point of ours near
 * Open CASCADE's curves. Prints the counts as JSON. */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <GeomAPI_IntSS.hxx>
#include <Geom_Curve.hxx>

#include "peers_occt_ssi_pairs.h"
#include "peers_vorn.h"

#include "vorn/mvar_inter.h"

namespace {

using P3 = std::array<double, 3>;
using Polyline = std::vector<P3>;

/* Above our chords' sagitta (near 2e-3 at the measure's step), below the */
/* loops the search must find (the subdivision tolerance, 0.01).          */
constexpr double Near = 5e-3;
constexpr int Grid = 200;

double SegDist(const P3 &p, const P3 &a, const P3 &b)
{
    double d[3], e[3], L = 0, t = 0;
    for (int c = 0; c < 3; c++) {
        d[c] = b[c] - a[c];
        e[c] = p[c] - a[c];
        L += d[c] * d[c];
        t += d[c] * e[c];
    }
    t = L > 0 ? std::clamp(t / L, 0.0, 1.0) : 0.0;
    return std::hypot(e[0] - t * d[0], e[1] - t * d[1], e[2] - t * d[2]);
}

double Dist(const P3 &p, const std::vector<Polyline> &Curves)
{
    double Best = HUGE_VAL;
    for (const Polyline &C : Curves)
        for (std::size_t k = 0; k + 1 < C.size(); k++)
            Best = std::min(Best, SegDist(p, C[k], C[k + 1]));
    return Best;
}

/* The inverse of the monotone X(t) = y of the wall at v = 1/2. */
double InverseX(const Handle(Geom_BSplineSurface) & Wall, double y)
{
    double Lo = 0, Hi = 1;
    for (int It = 0; It < 60; It++) {
        const double Mid = 0.5 * (Lo + Hi);
        (Wall->Value(Mid, 0.5).Y() < y ? Lo : Hi) = Mid;
    }
    return 0.5 * (Lo + Hi);
}

/* The sampled points of the intersection of one pair. */
std::vector<P3> Sampled(const Handle(Geom_BSplineSurface) & Sheet, const Handle(Geom_BSplineSurface) & Wall)
{
    auto At = [&](double u, double v, P3 &P) {
        const gp_Pnt S = Sheet->Value(u, v);
        P = {S.X(), S.Y(), S.Z()};
        const double z = std::clamp(S.Z(), -1.0, 1.0);
        return S.X() - Wall->Value(InverseX(Wall, S.Y()), InverseX(Wall, z)).X();
    };
    std::vector<P3> Out;
    P3 P;
    for (int Line = 0; Line <= Grid; Line++)
        for (int Dir = 0; Dir < 2; Dir++) {
            const double c = static_cast<double>(Line) / Grid;
            auto h = [&](double t) { return Dir == 0 ? At(t, c, P) : At(c, t, P); };
            double Prev = h(0);
            for (int k = 1; k <= Grid; k++) {
                const double t1 = static_cast<double>(k) / Grid, Next = h(t1);
                if ((Prev < 0) != (Next < 0)) {
                    double Lo = t1 - 1.0 / Grid, Hi = t1;
                    for (int It = 0; It < 50; It++) {
                        const double Mid = 0.5 * (Lo + Hi);
                        ((h(Mid) < 0) == (Prev < 0) ? Lo : Hi) = Mid;
                    }
                    h(0.5 * (Lo + Hi));
                    Out.push_back(P);
                }
                Prev = Next;
            }
        }
    return Out;
}

} // namespace

int main()
{
    long OurCurves = 0, OcctCurves = 0, OcctPts = 0, OcctMissing = 0, SampledPts = 0, SampledMissing = 0, OurPts = 0,
         OursOff = 0;
    double Worst = 0;
    for (const auto &Pair : PeerSsiSurfaces()) {
        const Handle(Geom_BSplineSurface) A = PeerOcctSsiSurface(Pair[0]), B = PeerOcctSsiSurface(Pair[1]);
        CagdSrfStruct *Sa = PeerVornSsiSurface(Pair[0]), *Sb = PeerVornSsiSurface(Pair[1]);
        std::vector<Polyline> Ours, Theirs;
        MvarPolylineStruct *Pl = MvarSrfSrfInter(Sa, Sb, 0.02, 0.01, 1e-10);
        for (const MvarPolylineStruct *l = Pl; l != nullptr; l = l->Pnext, OurCurves++) {
            Ours.emplace_back();
            for (const MvarPtStruct *q = l->Pl; q != nullptr; q = q->Pnext) {
                const gp_Pnt S = A->Value(q->Pt[0], q->Pt[1]);
                Ours.back().push_back({S.X(), S.Y(), S.Z()});
            }
        }
        MvarPolylineFreeList(Pl);
        CagdSrfFree(Sa);
        CagdSrfFree(Sb);
        GeomAPI_IntSS Inter(A, B, PeerOcctSsiTol);
        for (int l = 1; Inter.IsDone() && l <= Inter.NbLines(); l++, OcctCurves++) {
            const Handle(Geom_Curve) C = Inter.Line(l);
            Theirs.emplace_back();
            for (int k = 0; k <= 200; k++) {
                const gp_Pnt Q = C->Value(C->FirstParameter() + (C->LastParameter() - C->FirstParameter()) * k / 200);
                Theirs.back().push_back({Q.X(), Q.Y(), Q.Z()});
                const double d = Dist(Theirs.back().back(), Ours);
                Worst = std::max(Worst, d);
                OcctPts++;
                OcctMissing += d > Near;
            }
        }
        for (const P3 &p : Sampled(A, B)) {
            const double d = Dist(p, Ours);
            Worst = std::max(Worst, d);
            SampledPts++;
            SampledMissing += d > Near;
        }
        for (const Polyline &C : Ours)
            for (const P3 &p : C) {
                OurPts++;
                OursOff += Dist(p, Theirs) > Near;
            }
    }
    std::printf("{\"pairs\": %d, \"ours\": %ld, \"occt\": %ld, \"occt_points\": %ld, \"occt_missing\": %ld, "
                "\"sampled\": %ld, \"sampled_missing\": %ld, \"our_points\": %ld, \"ours_off_occt\": %ld, "
                "\"worst\": %.3g}\n",
                PeerSsiPairs, OurCurves, OcctCurves, OcctPts, OcctMissing, SampledPts, SampledMissing, OurPts, OursOff,
                Worst);
    return OcctMissing == 0 && SampledMissing == 0 ? 0 : 1;
}
