/* The squared distance of a free-form to a point, prepared once and queried
 * for many points, shared by the point and line distances. Internal. */
#ifndef VORN_MVAR_MVAR_DIST_POINT_H
#define VORN_MVAR_MVAR_DIST_POINT_H

#include <cstdint>
#include <vector>

#include "mvar/mvar_dist_search.h"
#include "vorn/mvar_dist.h"

/* |X - P w|^2 = A - 2 P . B + |P|^2 C with A = X . X, B = X w and C = w^2 */
/* (C = 1 and B = X for polynomial free-forms), all in one layout, over    */
/* each Bezier piece and, for local queries, over the whole free-form.    */
struct MvarPtDistPrepStruct {
    uint64_t Key = 0; /* The content of the prepared curve or surface. */
    int Dim = 0, NumCoord = 0;
    bool Rational = false;
    vrn_mvar::MVOwn A, B[3], C;
    vrn_mvar::ScalarPieces Shape; /* Domain and layout; boxes hold A, B.., C. */
};

namespace vrn_mvar {

/* Content keys of a curve or surface record. */
uint64_t KeyOf(const CagdCrvStruct *Crv);
uint64_t KeyOf(const CagdSrfStruct *Srf);

/* The components of a free-form (any multivariate of up to 3 coordinates */
/* used), the whole ones too when Local; false after a report.             */
bool PrepPtDist(const MvarMVStruct *FF, MvarPtDistPrepStruct &Prep, bool Local);
/* The extremum of the squared distance to Pt: parameters into t and the  */
/* distance into *Dist.                                                    */
bool GlobalPtDist(const MvarPtDistPrepStruct &Prep, const double *Pt, const ExtremeQuery &Q, Point &t, double *Dist);
/* The same for one query without a prepared handle: only the Bezier    */
/* cells of FF that may hold the extremum get the squared distance.      */
bool GlobalPtDistOnce(const MvarMVStruct *FF, const double *Pt, const ExtremeQuery &Q, Point &t, double *Dist);
/* The stationary points of the distance to Pt (NULL unless prepared     */
/* Local), each of Dim parameters    */
/* and its distance last; with Interior those more than SubdivTol inside. */
MvarPtStruct *LocalPtDist(const MvarPtDistPrepStruct &Prep, const double *Pt, double SubdivTol, double NumerTol,
                          bool Interior);

} // namespace vrn_mvar

#endif
