/* Record checks and direction machinery shared by the multivariate
 * operations. Internal. */
#ifndef VORN_MVAR_MVAR_INTERNAL_H
#define VORN_MVAR_MVAR_INTERNAL_H

#include <functional>
#include <vector>

#include "cagd/cagd_internal.h"
#include "vorn/freeform_types.h"

namespace vrn_mvar {

/* Kind, point type, dimensions, strides, orders, knots and arrays present; */
/* reported through MvarFatalError when not.                                 */
bool MVOk(const MvarMVStruct *MV);
/* MVOk and 0 <= d < Dim (LIB_ERR_DIR_NOT_VALID reported).                  */
bool DirOk(const MvarMVStruct *MV, int d);

int NumPts(const MvarMVStruct *MV);
/* Copies the mesh of MV into arrays of its size and point type. */
void CopyMesh(const MvarMVStruct *MV, CagdRType **Dst);

/* One parametric direction of a multivariate. */
struct MVDir {
    vrn_cagd::BasisKind Kind;
    const CagdRType *KV;
    int Length, Order, Stride;
    CagdBType Periodic;
};
MVDir DirOf(const MvarMVStruct *MV, int d);

/* The first mesh index of control row r along a direction of stride Stride */
/* and length Len (rows counted over the other indices, first fastest).     */
inline int RowStart(int r, int Stride, int Len)
{
    return r % Stride + (r / Stride) * Stride * Len;
}

/* Power bases in Bezier form, every other kind copied. */
MvarMVStruct *NonPowerCopy(const MvarMVStruct *MV);

/* The direction machinery: every control row along direction d becomes a  */
/* curve of that direction's kind, order, knots and periodicity (power     */
/* bases read in Bezier form); Op maps it to a chain of new curves, which  */
/* must agree in kind, length, order and knots over all rows. Element i of */
/* the chains makes multivariate i of the returned chain, the other        */
/* directions kept (a Bezier multivariate whose rows become B-splines gets */
/* open knots over [0, 1] elsewhere). NULL when Op fails on a row.         */
using RowOp = std::function<CagdCrvStruct *(const CagdCrvStruct *Row)>;
MvarMVStruct *MapDir(const MvarMVStruct *MV, int d, const RowOp &Op);

/* A new record of MV's kind and point type with the lengths, orders,       */
/* periodicity and knots of MV in every direction but Skip (-1: none).      */
/* Entry Skip takes Length, Order and KV (copied; NULL for non-B-splines).  */
MvarMVStruct *NewLike(const MvarMVStruct *MV, int Skip, int Length, int Order, CagdBType Periodic, const CagdRType *KV);
/* The same of another kind and point type. */
MvarMVStruct *NewLikeOf(const MvarMVStruct *MV, MvarGeomType GType, CagdPointType PType, int Skip, int Length,
                        int Order, CagdBType Periodic, const CagdRType *KV);

/* Open B-spline form over the same domains: power and Bezier directions   */
/* get knots 0^K 1^K, periodic ones are unwrapped.                          */
MvarMVStruct *OpenBspCopy(const MvarMVStruct *MV);

} // namespace vrn_mvar

#endif
