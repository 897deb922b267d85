/* Lines of sight against an obstacle for the accessibility of a surface.
 * Internal. */
#ifndef VORN_MVAR_MVAR_SRF_ACCESS_H
#define VORN_MVAR_MVAR_SRF_ACCESS_H

#include <array>

#include "mvar/mvar_srf_frame.h"
#include "vorn/cagd_types.h"
#include "vorn/ip_types.h"

namespace vrn_mvar {

using Dir3 = std::array<double, 3>;

/* <V, c> for a constant vector c. */
MVOwn DotConst(const MVVec &V, const Dir3 &c);

/* The lines of Srf's (u, v) that bound the shadow Obstacle casts along   */
/* the unit direction d (points whose ray P + s d, s > 0, meets it): the */
/* images of its boundary and of its silhouette <N, d> = 0 along the      */
/* rays, traced by the 1-D solver and put in front of Cuts as polygons    */
/* of (u, v, 0). False after a report.                                     */
bool ShadowLines(const CagdSrfStruct *Srf, const CagdSrfStruct *Obstacle, const Dir3 &d, double SubdivTol,
                 double NumericTol, IPPolygonStruct *&Cuts);
/* The ray from P along d (s > 0) meets Obstacle. */
bool SightBlocked(const CagdSrfStruct *Obstacle, const CagdPType P, const Dir3 &d, double SubdivTol, double NumericTol);

} // namespace vrn_mvar

#endif
