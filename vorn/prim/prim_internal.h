/* Helpers shared by the revolved primitives. */
#ifndef VORN_PRIM_INTERNAL_H
#define VORN_PRIM_INTERNAL_H

#include "prim/prim_arc.h"

namespace vorn_prim {

/* The profile Crv (Bezier or B-spline, any point type; its first three     */
/* coordinates) turned about +Z along Arc: U along the arc, V the profile.  */
CagdSrfStruct *RevolveCrv(const CagdCrvStruct *Crv, const UnitArc &Arc);

/* Moves every control point by Trans (homogeneous-aware). */
void TranslateSrf(CagdSrfStruct *Srf, const CagdRType Trans[3]);

} // namespace vorn_prim

#endif
