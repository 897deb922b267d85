/*****************************************************************************
* Rounding and chamfering the corners of planar curves.                     *
*****************************************************************************/
#ifndef MVAR_ROUND_CHAMFER_H
#define MVAR_ROUND_CHAMFER_H

#include "vorn/cagd_types.h"
#include "vorn/vrn_base.h"

/* The corners of a planar curve (XY; E3 only with every z 0): at each      */
/* interior knot where it is not C1 (and turns by more than 1e-9 and less  */
/* than pi), Method 1 or 2 (the script's and the plug-ins' codes) puts the */
/* circular arc of radius Radius that touches                               */
/* both sides (its touching points found by Newton's method, so curved     */
/* sides are touched too), Method 3 the straight chamfer between the same  */
/* touching points; the sides are cut back to them. One open B-spline of   */
/* the curve's dimension; a copy when there is no corner. NULL (reported)  */
/* for another method, a non-positive radius, a non-planar curve, or a     */
/* radius whose arcs do not fit (they pass a side's far end or meet).      */
VRN_EXPORT CagdCrvStruct *MvarRoundChamferCrvAtC1Discont(const CagdCrvStruct *Crv, int Method, CagdRType Radius);

#endif /* MVAR_ROUND_CHAMFER_H */
