/* Our kernel's records of the peers' test data. */
#ifndef PEERS_VORN_H
#define PEERS_VORN_H

#include <algorithm>

#include "peers_crv_pairs.h"
#include "peers_curve.h"
#include "peers_dist_inputs.h"
#include "peers_net.h"
#include "peers_ssi_pairs.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"

/* The bicubic over uniform open knots; rational points are stored */
/* homogeneous (w x, w y, w z, w).                                  */
inline CagdSrfStruct *PeerVornSurface(const PeerNetStruct &Net)
{
    const int n = Net.n;
    CagdSrfStruct *Srf = BspSrfNew(n, n, 4, 4, Net.Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(n, 4, Srf->UKnotVector);
    BspKnotUniformOpen(n, 4, Srf->VKnotVector);
    for (int k = 0; k < n * n; k++) {
        const double w = Net.W[k];
        if (Net.Rational)
            Srf->Points[0][k] = w;
        Srf->Points[1][k] = Net.X[k] * w;
        Srf->Points[2][k] = Net.Y[k] * w;
        Srf->Points[3][k] = Net.Z[k] * w;
    }
    return Srf;
}

/* The points as a chain of E3 control points (free with CagdCtlPtFreeList). */
inline CagdCtlPtStruct *PeerVornPoints(const std::vector<PeerPointType> &P)
{
    CagdCtlPtStruct *Head = nullptr;
    for (std::size_t i = P.size(); i-- > 0;) {
        CagdCtlPtStruct *Pt = CagdCtlPtNew(CAGD_PT_E3_TYPE);
        for (int c = 0; c < 3; c++)
            Pt->Coords[c + 1] = P[i][c];
        Pt->Pnext = Head;
        Head = Pt;
    }
    return Head;
}

/* One curve of the curve-intersection pairs. */
inline CagdCrvStruct *PeerVornPairCrv(const PeerPlanarCrvStruct &P)
{
    CagdCrvStruct *C = BspCrvNew(PeerPairLength, PeerPairOrder, CAGD_PT_E2_TYPE);
    const std::vector<double> K = PeerPairKnots();
    for (int i = 0; i < PeerPairLength; i++) {
        C->Points[1][i] = P.X[i];
        C->Points[2][i] = P.Y[i];
    }
    std::copy(K.begin(), K.end(), C->KnotVector);
    return C;
}

/* One surface of the surface-intersection pairs. */
inline CagdSrfStruct *PeerVornSsiSurface(const PeerSsiNet &Net)
{
    CagdSrfStruct *S = BspSrfNew(PeerSsiSize, PeerSsiSize, PeerSsiOrder, PeerSsiOrder, CAGD_PT_E3_TYPE);
    const std::vector<double> KV = PeerSsiKnots();
    std::copy(KV.begin(), KV.end(), S->UKnotVector);
    std::copy(KV.begin(), KV.end(), S->VKnotVector);
    for (std::size_t p = 0; p < Net.size(); p++)
        for (int c = 0; c < 3; c++)
            S->Points[c + 1][p] = Net[p][c];
    return S;
}

/* One curve of the distance pairs. */
inline CagdCrvStruct *PeerVornDistCrv(const PeerDistCrv &P)
{
    CagdCrvStruct *C = BspCrvNew(PeerSsiSize, PeerSsiOrder, CAGD_PT_E3_TYPE);
    const std::vector<double> KV = PeerSsiKnots();
    std::copy(KV.begin(), KV.end(), C->KnotVector);
    for (int i = 0; i < PeerSsiSize; i++)
        for (int c = 0; c < 3; c++)
            C->Points[c + 1][i] = P[i][c];
    return C;
}

#endif /* PEERS_VORN_H */
