/* The kernel's own list of a curve's C1 discontinuities, for the families
 * that cut curves there. */
#ifndef VORN_BSP_C1_DISCONT_H
#define VORN_BSP_C1_DISCONT_H

#include "vorn/cagd_types.h"
#include "vorn/vrn_base.h"

/* The interior knots of a B-spline curve where it may lose C1 continuity */
/* (multiplicity >= Order - 1; with GeomCheck only where the derivatives   */
/* from both sides differ), ascending, in a VornMalloc'd array of *Count;  */
/* NULL (Count 0) when there is none or the curve is no B-spline.          */
VRN_EXPORT CagdRType *BspCrvC1DiscontParams(const CagdCrvStruct *Crv, CagdBType GeomCheck, int *Count);

#endif /* VORN_BSP_C1_DISCONT_H */
