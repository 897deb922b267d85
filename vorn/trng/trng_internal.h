/* The Bezier net shared by the triangular-surface operations. */
#ifndef VORN_TRNG_INTERNAL_H
#define VORN_TRNG_INTERNAL_H

#include <vector>

#include "vorn/freeform_types.h"

namespace vrn_trng {

/* Record sanity (kind, point type, sizes, arrays); reports through        */
/* TrngFatalError when it fails. B-spline records must be single patches.  */
bool TriSrfOk(const TrngTriangSrfStruct *TriSrf);

/* A patch as a homogeneous Bezier net: point p's coordinate c (0 the      */
/* weight, 1 for E types) at H[p * Dim + c].                               */
struct BzrNet {
    int Degree = 0, Dim = 0;
    CagdPointType PType = CAGD_PT_E3_TYPE;
    std::vector<CagdRType> H;
};
bool NetOf(const TrngTriangSrfStruct *TriSrf, BzrNet &Net);

/* de Casteljau at (u, v, 1 - u - v): the point (Dim values) and, when Du   */
/* is given, the homogeneous partials along u and v (w = 1 - u - v).        */
void EvalNet(const BzrNet &Net, CagdRType u, CagdRType v, CagdRType *R, CagdRType *Du, CagdRType *Dv);

/* Euclidean point and unit normal from EvalNet's output; false when the  */
/* weight vanishes, Nrml zero when the partials are parallel.              */
bool HomogToE3(const BzrNet &Net, const CagdRType *R, const CagdRType *Du, const CagdRType *Dv, CagdRType E3[3],
               CagdRType Nrml[3]);

} // namespace vrn_trng

#endif
