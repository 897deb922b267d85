/* The cells of the four-dimensional parameter space that may hold closed
 * intersection curves, split until their normal cones part, and the seeds
 * of the curves on the splitting faces and on the domain's boundary. */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_ssi.h"

namespace vrn_ssi {

namespace {

bool RegionBoxesMeet(const Region &A, const Region &B, double Slack)
{
    for (int c = 0; c < 3; c++)
        if (A.Box[c + 3] < B.Box[c] - Slack || B.Box[c + 3] < A.Box[c] - Slack)
            return false;
    return true;
}

/* The range of Axis . p over the control points of R. */
void Extent(const Region &R, const double *Axis, double &Lo, double &Hi)
{
    Lo = HUGE_VAL;
    Hi = -HUGE_VAL;
    for (const Patch &P : R.Pieces)
        for (size_t p = 0; p < P.H.size(); p += 4) {
            const double x = (Axis[0] * P.H[p + 1] + Axis[1] * P.H[p + 2] + Axis[2] * P.H[p + 3]) / P.H[p];
            Lo = std::min(Lo, x);
            Hi = std::max(Hi, x);
        }
}

/* The regions lie in disjoint slabs normal to the axis of a valid cone. */
bool SlabsApart(const Region &A, const Region &B, double Slack)
{
    for (const Cone *K : {&A.N, &B.N}) {
        if (!K->Valid)
            continue;
        double ALo, AHi, BLo, BHi;
        Extent(A, K->Axis, ALo, AHi);
        Extent(B, K->Axis, BLo, BHi);
        if (AHi < BLo - Slack || BHi < ALo - Slack)
            return true;
    }
    return false;
}

double Width(const Cone &K)
{
    return K.Valid ? K.Half : HUGE_VAL;
}

double Diag(const Region &R)
{
    return std::hypot(R.Box[3] - R.Box[0], R.Box[4] - R.Box[1], R.Box[5] - R.Box[2]);
}

} // namespace

void CellSeeds(const Problem &P, Region &A, Region &B, std::vector<Pt4> &Seeds)
{
    struct Cell {
        Region *R[2];
    };
    std::vector<Cell> Stack = {{{&A, &B}}};
    const double Slack = 1e-10 * std::max(P.S[0]->Scale, P.S[1]->Scale);
    while (!Stack.empty() && P.Work->Take()) {
        const Cell C = Stack.back();
        Stack.pop_back();
        Region &RA = *C.R[0], &RB = *C.R[1];
        if (!RegionBoxesMeet(RA, RB, Slack) || SlabsApart(RA, RB, Slack))
            continue;
        if (P.Skip) {
            const double Lo[4] = {RA.Lo[0], RA.Lo[1], RB.Lo[0], RB.Lo[1]},
                         Hi[4] = {RA.Hi[0], RA.Hi[1], RB.Hi[0], RB.Hi[1]};
            if (P.Skip(Lo, Hi))
                continue;
        }
        if (!ConesMeet(RA.N, RB.N))
            continue; /* No closed curve in it: its curves cross its faces. */
        /* The wider cone (the larger region on a tie) is split, or the    */
        /* other when it is too small.                                      */
        const double WA = Width(RA.N), WB = Width(RB.N);
        int s = WA > WB || (WA == WB && Diag(RA) >= Diag(RB)) ? 0 : 1;
        if (!SplitRegion(*C.R[s], P.SubdivTol)) {
            s = 1 - s;
            if (!SplitRegion(*C.R[s], P.SubdivTol)) {
                /* Below the tolerance: a loop in it is smaller, but the   */
                /* surfaces may touch at a point in it.                     */
                ContactSeed(P, RA, RB, Seeds);
                continue;
            }
        }
        Region &X = *C.R[s], &Y = *C.R[1 - s];
        FaceSeeds(P, 2 * s + X.SplitDir, X.SplitAt, X.Edge, Y, Seeds);
        for (int k = 0; k < 2; k++) {
            Cell K = C;
            K.R[s] = X.Kid[k].get();
            Stack.push_back(K);
        }
    }
}

void BoundarySeeds(const Problem &P, const Region &A, const Region &B, std::vector<Pt4> &Seeds)
{
    const Region *R[2] = {&A, &B};
    for (int s = 0; s < 2; s++)
        for (int Dir = 0; Dir < 2; Dir++)
            for (int End = 0; End < 2; End++)
                FaceSeeds(P, 2 * s + Dir, End ? R[s]->Hi[Dir] : R[s]->Lo[Dir], RegionSide(*R[s], Dir, End), *R[1 - s],
                          Seeds);
}

} // namespace vrn_ssi
