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

/* Knots across n lofted layers for OtherOrder (lowered to n) and the end  */
/* condition, over [0, 1]; Order and Periodic receive what was used.       */
std::vector<CagdRType> LoftKV(int n, int OtherOrder, CagdEndConditionType OtherEC, int &Order, bool &Periodic);

/* Interpolation across n layers of Len control points of one point type  */
/* (Layers[r] the coordinate arrays of layer r): each layer's parameter   */
/* (the mean over its points of OtherParam's parameters), open knots of    */
/* Order over [0, 1], and the coefficients of the interpolating layers:    */
/* layer r, point i, stored coordinate c at (r Len + i) Dc + c. False when */
/* the system cannot be solved.                                           */
bool InterpLayers(const std::vector<CagdRType *const *> &Layers, int Len, CagdPointType PType, int Order,
                  CagdParametrizationType OtherParam, std::vector<CagdRType> &Params, std::vector<CagdRType> &KV,
                  std::vector<CagdRType> &Coeffs);

} // namespace vorn_prim

#endif
