/* Where two planar polygons meet: each polygon's part on the other's plane is
 * a set of intervals of the planes' common line; their overlaps are the
 * pieces of curve. */
#include <algorithm>
#include <cmath>

#include "bool/bool_local.h"

namespace {

double Dot(const BoolPt &a, const BoolPt &b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

/* The points where P's boundary passes from below the plane (N, D) to above */
/* it or back, sorted along Dir; false when P does not reach both sides.     */
/* A vertex within Eps of the plane counts as above (and is the crossing     */
/* point itself), so touching contact gives no interval of positive length.  */
bool Crossings(const BoolMeshPolyStruct &P, const BoolPt &N, double D, double Eps, const BoolPt &Dir,
               BoolInterScratchStruct &Scratch, std::vector<BoolCrossingStruct> &C)
{
    std::vector<BoolPt> &Pts = Scratch.Pts;
    std::vector<double> &Dist = Scratch.Dist;
    BoolPolyVertices(P, Pts);
    Dist.resize(static_cast<std::size_t>(P.Count));
    bool Below = false, Above = false;
    for (int i = 0; i < P.Count; i++) {
        Dist[i] = Dot(N, Pts[i]) + D;
        (Dist[i] < -Eps ? Below : Above) = true;
    }
    if (!Below || !Above)
        return false;
    C.clear();
    for (int i = 0; i < P.Count; i++) {
        int j = (i + 1) % P.Count;
        if ((Dist[i] < -Eps) == (Dist[j] < -Eps))
            continue;
        /* Computed from the upper end whichever way the edge runs, so the */
        /* two polygons sharing an edge give the very same point.          */
        int Up = Dist[i] < -Eps ? j : i, Down = Up == i ? j : i;
        const BoolPt &u = Pts[Up], &w = Pts[Down];
        BoolCrossingStruct X;
        if (Dist[Up] <= Eps)
            X.P = u;
        else {
            double s = Dist[Up] / (Dist[Up] - Dist[Down]);
            for (int k = 0; k < 3; k++)
                X.P[k] = u[k] + (w[k] - u[k]) * s;
        }
        X.t = Dot(X.P, Dir);
        C.push_back(X);
    }
    std::sort(C.begin(), C.end(), [](const BoolCrossingStruct &a, const BoolCrossingStruct &b) { return a.t < b.t; });
    return C.size() >= 2;
}

} // namespace

void BoolPolyPolyInter(const BoolMeshStruct &M1, int P, const BoolMeshStruct &M2, int Q, double Eps,
                       BoolInterScratchStruct &Scratch, std::vector<BoolSegStruct> &Out)
{
    const BoolMeshPolyStruct &p = M1.Polys[P], &q = M2.Polys[Q];
    BoolPt Dir{p.N[1] * q.N[2] - p.N[2] * q.N[1], p.N[2] * q.N[0] - p.N[0] * q.N[2], p.N[0] * q.N[1] - p.N[1] * q.N[0]};
    double Len = std::sqrt(Dot(Dir, Dir));
    /* Parallel planes: coplanar polygons meet over an area, others not at all. */
    if (Len < 1e-12)
        return;
    for (double &d : Dir)
        d /= Len;
    std::vector<BoolCrossingStruct> &C1 = Scratch.C1, &C2 = Scratch.C2;
    if (!Crossings(p, q.N, q.D, Eps, Dir, Scratch, C1) || !Crossings(q, p.N, p.D, Eps, Dir, Scratch, C2))
        return;
    /* Crossings alternate entering and leaving a polygon along the line. */
    for (std::size_t i = 0, j = 0; i + 1 < C1.size() && j + 1 < C2.size();) {
        const BoolCrossingStruct &Lo = C1[i].t > C2[j].t ? C1[i] : C2[j];
        const BoolCrossingStruct &Hi = C1[i + 1].t < C2[j + 1].t ? C1[i + 1] : C2[j + 1];
        if (Hi.t - Lo.t > Eps)
            Out.push_back({Lo.P, Hi.P});
        if (C1[i + 1].t < C2[j + 1].t)
            i += 2;
        else
            j += 2;
    }
}
