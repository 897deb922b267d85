/* Checks that Open CASCADE evaluates the same surfaces as our kernel: for
 * each evaluation measure, the sum of the coordinates (points, or points
 * and first partials) over every 10th point of the grid walk on both
 * sides, and the largest difference of one coordinate. Prints a JSON
 * object keyed by our benchmark's name. */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "peers_occt.h"
#include "peers_vorn.h"

namespace {

struct SumsStruct {
    double Ours = 0, Peer = 0, Diff = 0;
    int Points = 0;
};

void Add(SumsStruct &S, const double *Ours, const double *Peer, int Count)
{
    for (int c = 0; c < Count; c++) {
        S.Ours += Ours[c];
        S.Peer += Peer[c];
        S.Diff = std::max(S.Diff, std::abs(Ours[c] - Peer[c]));
    }
}

/* Partials adds Su and Sv to the point. */
SumsStruct Compare(int n, bool Rational, bool Partials)
{
    const PeerNetStruct Net = PeerNet(n, Rational);
    CagdSrfStruct *Ours = PeerVornSurface(Net);
    Handle(Geom_BSplineSurface) Peer = PeerOcctSurface(Net);
    SumsStruct S;
    for (int j = 0; j < PeerGridSide; j += 10)
        for (int i = 0; i < PeerGridSide; i += 10) {
            const double u = PeerGridParam(n, i), v = PeerGridParam(n, j);
            double D[3][3] = {}, Q[3][3];
            gp_Pnt P;
            gp_Vec Du, Dv;
            if (Partials) {
                CagdSrfEvalDerivsE3(Ours, u, v, 1, D);
                Peer->D1(u, v, P, Du, Dv);
            } else {
                CagdSrfEvalE3(Ours, u, v, D[0]);
                Peer->D0(u, v, P);
            }
            const gp_XYZ Rows[3] = {P.XYZ(), Du.XYZ(), Dv.XYZ()};
            for (int r = 0; r < 3; r++)
                for (int c = 0; c < 3; c++)
                    Q[r][c] = Rows[r].Coord(c + 1);
            Add(S, &D[0][0], &Q[0][0], Partials ? 9 : 3);
            S.Points++;
        }
    CagdSrfFree(Ours);
    return S;
}

} // namespace

int main()
{
    struct {
        const char *Name;
        int n;
        bool Rational, Partials;
    } const Cases[] = {
        {"BM_SrfPoint", 16, false, false},        {"BM_SrfPointAndPartials", 16, false, true},
        {"BM_SrfRationalPoint", 16, true, false}, {"BM_SrfRationalPointAndPartials", 16, true, true},
        {"BM_SrfPointNet/8", 8, false, false},    {"BM_SrfPointNet/128", 128, false, false},
    };
    std::printf("{");
    const char *Sep = "";
    for (const auto &C : Cases) {
        const SumsStruct S = Compare(C.n, C.Rational, C.Partials);
        std::printf("%s\n \"%s\": {\"ours\": %.17g, \"peer\": %.17g, \"diff\": %.3g, \"points\": %d}", Sep, C.Name,
                    S.Ours, S.Peer, S.Diff, S.Points);
        Sep = ",";
    }
    std::printf("\n}\n");
    return 0;
}
