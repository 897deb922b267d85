/* The control mesh of a trivariate as polylines along each direction. */
#include "triv/triv_internal.h"
#include "vorn/cagd_records.h"
#include "vorn/triv_eval.h"

using namespace vrn_triv;

// Returns one polyline per mesh line in each direction, in Euclidean coordinates: a 2 x 3 x 4 mesh
// gives 12 along u, 8 along v and 6 along w. The caller owns the list.
CagdPolylineStruct *TrivTV2CtrlMesh(const TrivTVStruct *TV)
{
    if (!TVOk(TV))
        return nullptr;
    const bool Rational = CAGD_IS_RATIONAL_PT(TV->PType);
    const int NumCoords = vrn_cagd::LastCoord(TV->PType);
    CagdPolylineStruct *Head = nullptr, **Tail = &Head;
    for (int d = 0; d < 3; d++) {
        const TVDir Along = DirOf(TV, d), A = DirOf(TV, d == 0 ? 1 : 0), B = DirOf(TV, d == 2 ? 1 : 2);
        // A single layer has no segment to draw, so the direction adds nothing; a 1 x 1 x 1 mesh
        // gives NULL without an error.
        if (Along.Length < 2)
            continue;
        for (int j = 0; j < B.Length; j++)
            for (int i = 0; i < A.Length; i++) {
                CagdPolylineStruct *P = CagdPolylineNew(Along.Length);
                if (P == nullptr) {
                    CagdPolylineFreeList(Head);
                    return nullptr;
                }
                for (int m = 0; m < Along.Length; m++) {
                    const int Idx = i * A.Stride + j * B.Stride + m * Along.Stride;
                    // A control point of zero weight has no Euclidean position, so its coordinates
                    // are passed on undivided.
                    const CagdRType W = Rational && TV->Points[0][Idx] != 0.0 ? TV->Points[0][Idx] : 1.0;
                    for (int c = 0; c < 3; c++)
                        P->Polyline[m].Pt[c] = c < NumCoords ? TV->Points[c + 1][Idx] / W : 0.0;
                }
                *Tail = P;
                Tail = &P->Pnext;
            }
    }
    return Head;
}
