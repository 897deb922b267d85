/* Record access shared by the trivariate operations. */
#ifndef VORN_TRIV_INTERNAL_H
#define VORN_TRIV_INTERNAL_H

#include "cagd/cagd_internal.h"
#include "vorn/freeform_types.h"

namespace vrn_triv {

/* One parametric direction of a trivariate (0 u, 1 v, 2 w). */
struct TVDir {
    vrn_cagd::BasisKind Kind;
    const CagdRType *KV;
    int Length, Order, Stride;
    CagdBType Periodic;
};
TVDir DirOf(const TrivTVStruct *TV, int d);

/* Record sanity (kind, point type, sizes, arrays); reports through        */
/* TrivFatalError when it fails.                                            */
bool TVOk(const TrivTVStruct *TV);

/* Direction index of CAGD_CONST_U/V/W_DIR; -1 (reported) for others. */
int DirIndex(CagdSrfDirType Dir);

/* The non-zero basis of direction D at t (clamped), Order values, with   */
/* the mesh offsets of their control layers (periodic ones wrapped).       */
void DirWeights(const TVDir &D, CagdRType t, CagdRType *Basis, int *Offsets);

} // namespace vrn_triv

#endif
