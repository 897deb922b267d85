/* The agreement check of the curve-intersection measure: over the 1,000
 * pairs, the intersections Open CASCADE reports and dense sampling confirms
 * (crossings of 600-segment polylines refined by Newton's method on the
 * exact curves) must all be among ours, to 1e-9 in the plane. Prints the
 * counts as JSON. */
#include <cmath>
#include <cstdio>
#include <vector>

#include <gp_Vec2d.hxx>

#include "peers_occt_crv_pairs.h"
#include "peers_vorn.h"

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/mvar_inter.h"

namespace {

// A point in the plane, compared by distance within a tolerance because each side rounds
// differently.
struct P2 {
    double x, y;
};

// Scans the set linearly and counts a distance of exactly Tol as near. An empty set gives false,
// so a pair with no sampled crossings adds nothing to the agreed count.
bool Near(const std::vector<P2> &Set, const P2 &p, double Tol)
{
    for (const P2 &q : Set)
        if (std::hypot(p.x - q.x, p.y - q.y) <= Tol)
            return true;
    return false;
}

/* Crossings of the sampled polylines, each refined on the curves. */
std::vector<P2> Sampled(const Handle(Geom2d_BSplineCurve) & A, const Handle(Geom2d_BSplineCurve) & B)
{
    const int n = 600;
    const double Lo = A->FirstParameter(), Hi = A->LastParameter();
    std::vector<P2> Pa(n + 1), Pb(n + 1);
    for (int i = 0; i <= n; i++) {
        // Both curves are sampled at parameters taken from A's range, so B must have the same
        // range.
        const gp_Pnt2d a = A->Value(Lo + (Hi - Lo) * i / n), b = B->Value(Lo + (Hi - Lo) * i / n);
        Pa[i] = {a.X(), a.Y()};
        Pb[i] = {b.X(), b.Y()};
    }
    std::vector<P2> Out;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            const P2 &a0 = Pa[i], &a1 = Pa[i + 1], &b0 = Pb[j], &b1 = Pb[j + 1];
            // Cheap rejection of segments whose bounding boxes are apart, which spares most of the
            // 360,000 segment pairs the division below. Boxes that only touch go on.
            if (std::max(a0.x, a1.x) < std::min(b0.x, b1.x) || std::max(b0.x, b1.x) < std::min(a0.x, a1.x) ||
                std::max(a0.y, a1.y) < std::min(b0.y, b1.y) || std::max(b0.y, b1.y) < std::min(a0.y, a1.y))
                continue;
            const double dx = a1.x - a0.x, dy = a1.y - a0.y, ex = b1.x - b0.x, ey = b1.y - b0.y;
            // Zero for parallel or zero-length segments, which have no single crossing to start
            // from.
            const double Den = dx * ey - dy * ex;
            if (Den == 0.0)
                continue;
            // Solves a0 + s (a1 - a0) = b0 + r (b1 - b0). For a from (0,0) to (2,2) and b from
            // (0,2) to (2,0), Den is -8 and s = r = -4 / -8 = 0.5, the point (1,1).
            const double s = ((b0.x - a0.x) * ey - (b0.y - a0.y) * ex) / Den,
                         r = ((b0.x - a0.x) * dy - (b0.y - a0.y) * dx) / Den;
            if (s < 0 || s > 1 || r < 0 || r > 1)
                continue;
            // The segment number plus the fraction along it becomes a curve parameter: over 0 ..
            // 17, i = 300 and s = 0.5 start Newton at 17 * 300.5 / 600, about 8.51.
            double t = Lo + (Hi - Lo) * (i + s) / n, u = Lo + (Hi - Lo) * (j + r) / n;
            bool Ok = false;
            for (int k = 0; k < 30 && !Ok; k++) {
                gp_Pnt2d Ca, Cb;
                gp_Vec2d Da, Db;
                A->D1(t, Ca, Da);
                B->D1(u, Cb, Db);
                const double fx = Ca.X() - Cb.X(), fy = Ca.Y() - Cb.Y();
                // Tested before stepping, so on success t is the very parameter that was
                // evaluated.
                if (std::hypot(fx, fy) < 1e-13) {
                    Ok = true;
                    break;
                }
                /* J = [Da, -Db]; solve J (dt, du) = -f. */
                const double Det = Da.X() * (-Db.Y()) - Da.Y() * (-Db.X());
                // Parallel tangents or a vanishing derivative leave no step to take; the start is
                // dropped with Ok still false.
                if (Det == 0.0)
                    break;
                t += (-fx * (-Db.Y()) + fy * (-Db.X())) / Det;
                u += (-Da.X() * fy + Da.Y() * fx) / Det;
                // A step off either curve also drops the start, before the curves are evaluated
                // outside their range.
                if (t < Lo || t > Hi || u < Lo || u > Hi)
                    break;
            }
            const gp_Pnt2d C = A->Value(t);
            // Neighbouring segments that share an end can lead to the same root, so a point
            // already found is not added again.
            if (Ok && !Near(Out, {C.X(), C.Y()}, 1e-9))
                Out.push_back({C.X(), C.Y()});
        }
    return Out;
}

} // namespace

int main()
{
    long Occt = 0, Sampling = 0, Agreed = 0, Ours = 0, Missing = 0;
    for (const PeerCrvPairType &P : PeerCrvPairs()) {
        Handle(Geom2d_BSplineCurve) A = PeerOcctCrv2d(P[0]), B = PeerOcctCrv2d(P[1]);
        Geom2dAPI_InterCurveCurve Inter(A, B, PeerOcctInterTol);
        const std::vector<P2> S = Sampled(A, B);
        CagdCrvStruct *Ca = PeerVornPairCrv(P[0]), *Cb = PeerVornPairCrv(P[1]);
        CagdPtStruct *Pts = CagdCrvCrvInter(Ca, Cb, 1e-6);
        std::vector<P2> Mine;
        for (const CagdPtStruct *p = Pts; p != nullptr; p = p->Pnext) {
            CagdRType E[3];
            // The first parameter of each of our intersections belongs to Ca, so Ca must outlive
            // this loop.
            CagdCrvEvalE3(Ca, p->Pt[0], E);
            Mine.push_back({E[0], E[1]});
        }
        CagdPtFreeList(Pts);
        CagdCrvFree(Ca);
        CagdCrvFree(Cb);
        Occt += Inter.NbPoints();
        Sampling += static_cast<long>(S.size());
        Ours += static_cast<long>(Mine.size());
        // Open CASCADE numbers its points from 1.
        for (int i = 1; i <= Inter.NbPoints(); i++) {
            const P2 p{Inter.Point(i).X(), Inter.Point(i).Y()};
            // A point that sampling does not confirm is passed over and cannot count as missing.
            if (!Near(S, p, 1e-9))
                continue;
            Agreed++;
            if (!Near(Mine, p, 1e-9))
                Missing++;
        }
    }
    std::printf("{\"pairs\": %d, \"occt\": %ld, \"sampling\": %ld, \"agreed\": %ld, \"ours\": %ld, \"missing\": %ld}\n",
                PeerPairCount, Occt, Sampling, Agreed, Ours, Missing);
    // Only a confirmed point absent from ours fails the run; extra points of ours show in the
    // counts alone.
    return Missing == 0 ? 0 : 1;
}
