/* Surfaces whose V rows are given curves (ruled, extruded, lofted, ...). */
#ifndef VORN_PRIM_ROWS_H
#define VORN_PRIM_ROWS_H

#include <vector>
#include "vorn/cagd_types.h"

namespace vorn_prim {

/* Copies of Crvs made mutually compatible (one point type, kind, order and */
/* knot vector). Empty after a report when that is impossible.             */
std::vector<CagdCrvStruct *> CompatibleCopies(const std::vector<const CagdCrvStruct *> &Crvs);
void FreeCopies(std::vector<CagdCrvStruct *> &Crvs);

/* A surface whose row j (points along U) is Rows[j] (all compatible). VKV  */
/* holds VLength + VOrder (+ VOrder - 1 when VPeriodic) knots; NULL asks    */
/* for a Bezier V direction (VOrder = number of rows).                       */
CagdSrfStruct *SrfFromRows(const std::vector<CagdCrvStruct *> &Rows, int VOrder, const CagdRType *VKV, bool VPeriodic);

/* Open V knots of Order over [0, 1] for Len rows, with their nodes. */
std::vector<CagdRType> OpenUnitKV(int Len, int Order);
std::vector<CagdRType> KVNodes(const std::vector<CagdRType> &KV, int Len, int Order);

} // namespace vorn_prim

#endif
