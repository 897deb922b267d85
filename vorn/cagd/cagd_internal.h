/* Helpers shared by the curve, surface, B-spline and Bezier families:
 * record checks, index ranges of coordinates and knot-vector sizes.
 * Internal to the kernel. */
#ifndef VORN_CAGD_CAGD_INTERNAL_H
#define VORN_CAGD_CAGD_INTERNAL_H

#include <cmath>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/lib_errors.h"

namespace vrn_cagd {

/* Coordinates in use: [First, Last] with First 0 for rational types. */
inline int FirstCoord(CagdPointType PType)
{
    return CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
}
inline int LastCoord(CagdPointType PType)
{
    return CAGD_NUM_OF_PT_COORD(PType);
}
/* The Euclidean coordinates in use, x to z at most: 1 .. E3Count. */
inline int E3Count(CagdPointType PType)
{
    return LastCoord(PType) < 3 ? LastCoord(PType) : 3;
}

/* Knot-vector length, and the number of points evaluation runs over. */
inline int KVLen(int Length, int Order, CagdBType Periodic)
{
    return Length + Order + (Periodic ? Order - 1 : 0);
}
inline int EvalLen(int Length, int Order, CagdBType Periodic)
{
    return Length + (Periodic ? Order - 1 : 0);
}
inline int CrvKVLen(const CagdCrvStruct *Crv)
{
    return KVLen(Crv->Length, Crv->Order, Crv->Periodic);
}

/* The one validity rule of curve and surface records, applied once at the */
/* entry of every operation that takes a whole record: a known kind and    */
/* point type with its arrays, sizes within the kernel's orders, knots     */
/* that are finite, non-decreasing, at most Order times repeated and span  */
/* a non-empty domain, finite control points and, for rational types, a    */
/* weight that is not zero. Reports the first failure (CAGD_ERR_UNDEF_CRV,  */
/* _UNDEF_SRF, _UNSUPPORT_PT, _WRONG_ORDER, _WRONG_KNOT_VECTOR,             */
/* _INVALID_PTS) when Report is set.                                       */
bool CrvOk(const CagdCrvStruct *Crv, bool Report = true);
bool SrfOk(const CagdSrfStruct *Srf, bool Report = true);
/* The same rule as the first failure's code, 0 when the record is sound   */
/* (for readers that report in their own words).                          */
int CrvFault(const CagdCrvStruct *Crv);
int SrfFault(const CagdSrfStruct *Srf);
/* Its constant-time part, the shape (kind, point type, arrays, sizes):    */
/* what a query of a few fields or one control point needs to read the    */
/* record safely.                                                          */
bool CrvShapeOk(const CagdCrvStruct *Crv, bool Report = true);
bool SrfShapeOk(const CagdSrfStruct *Srf, bool Report = true);
int CrvShapeFault(const CagdCrvStruct *Crv);
int SrfShapeFault(const CagdSrfStruct *Srf);
/* The control points' part of the rule alone, without a report. */
bool CrvPointsFinite(const CagdCrvStruct *Crv);
bool DirOk(CagdSrfDirType Dir);

/* An open B-spline copy over [0, 1] of point type PType (a power or Bezier */
/* curve converted first); NULL after the conversion's report.              */
CagdCrvStruct *OpenUnitCrv(const CagdCrvStruct *Crv, CagdPointType PType);

/* Reference lengths of a surface's partials: its control box's diagonal  */
/* over each domain length. A partial below DegeneratePartial times its   */
/* reference vanishes (a pole or a collapsed edge).                        */
void SrfPartialScales(const CagdSrfStruct *Srf, CagdRType *RefU, CagdRType *RefV);
constexpr CagdRType DegeneratePartial = 1e-9;

/* Kinds of one parametric direction. */
enum BasisKind { BASIS_BEZIER, BASIS_BSPLINE, BASIS_POWER };
inline BasisKind CrvBasisKind(const CagdCrvStruct *Crv)
{
    return Crv->GType == CAGD_CBSPLINE_TYPE ? BASIS_BSPLINE
                                            : (Crv->GType == CAGD_CPOWER_TYPE ? BASIS_POWER : BASIS_BEZIER);
}
inline BasisKind SrfBasisKind(const CagdSrfStruct *Srf)
{
    return Srf->GType == CAGD_SBSPLINE_TYPE ? BASIS_BSPLINE
                                            : (Srf->GType == CAGD_SPOWER_TYPE ? BASIS_POWER : BASIS_BEZIER);
}

/* Domain of one direction. */
void DirDomain(BasisKind Kind, const CagdRType *KV, int Length, int Order, CagdBType Periodic, CagdRType *TMin,
               CagdRType *TMax);

/* The Order basis functions of one direction that are non-zero at t (t    */
/* clamped to the domain), with derivatives 0..NumDerivs: Out[d * Order +  */
/* j] belongs to control point (*First + j) mod Length. Power bases give   */
/* monomials. No allocation.                                               */
void DirBasis(BasisKind Kind, const CagdRType *KV, int Length, int Order, CagdBType Periodic, CagdRType t,
              int NumDerivs, CagdRType *Out, int *First);

/* Homogeneous derivatives 0..NumDerivs (<= 3) of a curve at t (clamped   */
/* already): H[k][c] for the point type's coordinates; *First as DirBasis. */
void CrvHomogDerivs(const CagdCrvStruct *Crv, CagdRType t, int NumDerivs, CagdRType H[][CAGD_MAX_PT_SIZE], int *First);

/* What one point evaluation reads, checked in time independent of the     */
/* record's size (whole records are checked where they enter: the readers */
/* and the batch operations): the domain (CrvParam, SrfParams), the knots */
/* around the span and the values. Failures are reported.                 */

/* The block of control points under one evaluation: UOrder (x VOrder)     */
/* points from UFirst (VFirst) on, periodic directions wrapping around.    */
struct SupportStruct {
    CagdRType *const *Points;
    CagdPointType PType;
    int UFirst, UOrder, ULength;
    bool UPeriodic;
    int VFirst, VOrder, VLength;
    bool VPeriodic;
};
inline SupportStruct CrvSupport(const CagdCrvStruct *Crv, int First)
{
    return {Crv->Points, Crv->PType, First, Crv->Order, Crv->Length, Crv->Periodic != 0, 0, 1, 1, false};
}
inline SupportStruct SrfSupport(const CagdSrfStruct *Srf, int UFirst, int VFirst)
{
    return {Srf->Points,         Srf->PType, UFirst,      Srf->UOrder,  Srf->ULength,
            Srf->UPeriodic != 0, VFirst,     Srf->VOrder, Srf->VLength, Srf->VPeriodic != 0};
}
/* The control point (i, j) of the block (j = 0 for curves). */
int SupportIndex(const SupportStruct &S, int i, int j);
/* The knots KV[Lo .. Hi] the basis on span First + Order - 1 reads (the  */
/* span's ends alone for order 1).                                        */
inline void SpanKnotRange(int First, int Order, int &Lo, int &Hi)
{
    Lo = Order > 1 ? First + 1 : First;
    Hi = First + 2 * (Order - 1) + (Order > 1 ? 0 : 1);
}
/* Reports CAGD_ERR_WRONG_KNOT_VECTOR; false. */
bool KnotsFail();
/* The knots the basis at t (clamped to the domain) read around its span   */
/* First + Order - 1 are finite and non-decreasing, and the span is not    */
/* empty and holds t: a span search misled by knots beyond them lands on  */
/* a span without t. Inline: every point asks.                            */
inline bool DirSpanOk(BasisKind Kind, const CagdRType *KV, int Order, int First, CagdRType t)
{
    if (Kind != BASIS_BSPLINE)
        return true;
    const int s = First + Order - 1;
    int Lo, Hi;
    SpanKnotRange(First, Order, Lo, Hi);
    /* Non-decreasing between finite ends, they are all finite; a NaN fails */
    /* the comparisons.                                                     */
    bool Ok = std::isfinite(KV[Lo]) & std::isfinite(KV[Hi]);
    for (int i = Lo + 1; i <= Hi; i++)
        Ok &= KV[i] >= KV[i - 1];
    return (Ok & (KV[s] <= t) & (t <= KV[s + 1]) & (KV[s] < KV[s + 1])) || KnotsFail();
}
/* When an evaluation's values are not finite, or its weight is zero: the  */
/* points it read decide - a non-finite one, or every weight zero, fails   */
/* (CAGD_ERR_INVALID_PTS, reported). Overflow of finite points and a zero  */
/* weight among others pass.                                               */
bool SupportPointsOk(const SupportStruct &S);
/* An evaluation's values, Rows rows at stride Stride of coordinates       */
/* [c0, c1] (the weight in slot 0 of the first row when c0 is 0), and the  */
/* block they came from, as above. One sum is finite when every value is   */
/* (an overflow of the sum itself only takes the slow way).                */
inline bool ValuesOk(const CagdRType *H, int Rows, int Stride, int c0, int c1, const SupportStruct &S)
{
    CagdRType Sum = 0.0;
    for (int r = 0; r < Rows; r++)
        for (int c = c0; c <= c1; c++)
            Sum += H[r * Stride + c];
    return (std::isfinite(Sum) && !(c0 == 0 && H[0] == 0.0)) || SupportPointsOk(S);
}

/* Evaluators for records a batch operation has checked whole (CrvOk,      */
/* SrfOk) at its entry: the public evaluators' arithmetic, and results,    */
/* without their checks; parameters are clamped to the domain.            */
void CrvEvalE3Valid(const CagdCrvStruct *Crv, CagdRType t, CagdRType E3[3]);
void SrfEvalToDataValid(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdRType *R);
void SrfEvalE3Valid(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdRType E3[3]);
/* CagdSrfEvalDerivsE3, also giving the block of control points it read. */
CagdBType SrfEvalDerivsE3(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, int NumDerivs, CagdRType D[][3],
                          SupportStruct *S);
/* The unit normal as CagdSrfNormalToData finds it (limits at poles and    */
/* collapsed edges), with the reference lengths of the partials given.     */
CagdRType *SrfNormalScaled(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdBType Normalize, CagdRType RefU,
                           CagdRType RefV, CagdRType *R);
/* Euclidean x, y, z derivatives 0..NumDerivs (<= 3) from homogeneous ones */
/* (the Leibniz rule for the weight). False for a zero weight.             */
bool HomogToE3Derivs(const CagdRType H[][CAGD_MAX_PT_SIZE], int NumDerivs, CagdPointType PType, CagdRType D[][3]);
/* The parameters of a point of a record of sound shape: false, reported   */
/* (CAGD_ERR_WRONG_KNOT_VECTOR), for a domain not finite or empty; else t  */
/* is clamped into it and InDomain says whether it lay there (an outside  */
/* t reported).                                                            */
bool CrvParam(const CagdCrvStruct *Crv, CagdRType &t, bool &InDomain);
bool SrfParams(const CagdSrfStruct *Srf, CagdRType &u, CagdRType &v, bool &InDomain);

/* New records through the record allocators; B-spline knots are left for  */
/* the caller (or copied from KV when given).                              */
CagdCrvStruct *NewCrv(CagdGeomType GType, CagdPointType PType, int Length, int Order, CagdBType Periodic,
                      const CagdRType *KV = nullptr);
CagdSrfStruct *NewSrf(CagdGeomType GType, CagdPointType PType, int ULength, int VLength, int UOrder, int VOrder,
                      CagdBType UPeriodic, CagdBType VPeriodic, const CagdRType *UKV = nullptr,
                      const CagdRType *VKV = nullptr);
/* The point of control point Index in control-point layout (R[0] = 1 for */
/* E types).                                                              */
inline void GetCtlPt(CagdRType *const *Points, int Index, CagdPointType PType, CagdRType *R)
{
    R[0] = CAGD_IS_RATIONAL_PT(PType) ? Points[0][Index] : 1.0;
    for (int c = 1; c <= LastCoord(PType); c++)
        R[c] = Points[c][Index];
}
inline void SetCtlPt(CagdRType *const *Points, int Index, CagdPointType PType, const CagdRType *R)
{
    for (int c = FirstCoord(PType); c <= LastCoord(PType); c++)
        Points[c][Index] = R[c];
}

/* The distinct knot values of the domain KV[Order-1 .. Length], ascending: */
/* the Bezier span breaks of an open B-spline of that order and length.   */
std::vector<CagdRType> KnotBreaks(const CagdRType *KV, int Length, int Order);
/* The smallest point type holding both (rational when either is). */
CagdPointType CommonPType(CagdPointType a, CagdPointType b);
/* The knots missing from KV (Len) for it to hold every knot of Other at   */
/* Other's multiplicity.                                                    */
std::vector<CagdRType> MissingKnots(const CagdRType *KV, int Len, const CagdRType *Other, int OLen);
/* The Bezier pieces of a curve of any kind seen as an open B-spline, with */
/* its span breaks in Breaks (one more than pieces); NULL on failure.      */
CagdCrvStruct *BzrPiecesOf(const CagdCrvStruct *Crv, std::vector<CagdRType> &Breaks);

/* Clamps t into [TMin, TMax]. False when t lies clearly outside. */
bool ClampParam(CagdRType &t, CagdRType TMin, CagdRType TMax);

/* B-spline views of curves of every kind (new records; NULL on failure).   */
/* Power curves are converted to Bezier first; periodic ones unwrapped.     */
CagdCrvStruct *AsOpenBsp(const CagdCrvStruct *Crv); /* Open end conditions. */
CagdCrvStruct *AsBsp(const CagdCrvStruct *Crv); /* Non-periodic B-spline. */
CagdSrfStruct *SrfAsBsp(const CagdSrfStruct *Srf); /* B-spline kind, periodicity kept. */

/* The curves of one direction of a surface: Dir U gives VLength curves      */
/* along U (row j), Dir V ULength curves along V (column i). Curves carry    */
/* that direction's kind, order, periodicity and knots. A chain.            */
CagdCrvStruct *SrfToDirCrvs(const CagdSrfStruct *Srf, CagdSrfDirType Dir);
/* Inverse: a surface from such a chain (all with the same kind, order,     */
/* length and knots), the other direction taken from Tmpl.                  */
CagdSrfStruct *DirCrvsToSrf(const CagdCrvStruct *Crvs, CagdSrfDirType Dir, const CagdSrfStruct *Tmpl);
/* Applies a curve operation to every curve of one direction and builds the */
/* surface back. The operation returns a new curve or NULL.                 */
template <typename Op> CagdSrfStruct *SrfByDirCrvs(const CagdSrfStruct *Srf, CagdSrfDirType Dir, Op CrvOp)
{
    CagdCrvStruct *Crvs = SrfToDirCrvs(Srf, Dir);
    if (Crvs == nullptr)
        return nullptr;
    CagdCrvStruct *Head = nullptr, *Tail = nullptr;
    bool Ok = true;
    for (CagdCrvStruct *c = Crvs; c != nullptr && Ok; c = c->Pnext) {
        CagdCrvStruct *n = CrvOp(c);
        if (n == nullptr) {
            Ok = false;
            break;
        }
        n->Pnext = nullptr;
        (Tail == nullptr ? Head : Tail->Pnext) = n;
        Tail = n;
    }
    CagdCrvFreeList(Crvs);
    CagdSrfStruct *Res = Ok ? DirCrvsToSrf(Head, Dir, Srf) : nullptr;
    CagdCrvFreeList(Head);
    return Res;
}

/* Same shape, other knots/order: new control points of the spline space   */
/* (NewKV, NewOrder, NewLen points) that holds the curve's, by blossoming.   */
/* Crv must be a non-periodic B-spline; NewOrder >= its order and the new    */
/* space must contain the curve (refinement / degree raise / sub-range).     */
CagdCrvStruct *BspTransfer(const CagdCrvStruct *Crv, const CagdRType *NewKV, int NewLen, int NewOrder);

/* Blossom of the polynomial piece of span Span (Order - 1 <= Span <         */
/* Len - Order) of a B-spline with knots KV, at Order - 1 arguments, for     */
/* coordinates [First, Last] of Points, into R. No allocation.               */
void BspPieceBlossom(const CagdRType *KV, int Order, CagdRType *const *Points, int NumPts, int Span,
                     const CagdRType *Args, int First, int Last, CagdRType *R);

/* The exact partial derivative of a valid rational surface (Bezier or     */
/* B-spline pieces joined at full-multiplicity knots). NULL on failure.    */
CagdSrfStruct *RationalSrfDerive(const CagdSrfStruct *Srf, CagdSrfDirType Dir);

/* Binomial coefficient as a real. */
CagdRType Binom(int n, int k);

} // namespace vrn_cagd

#endif /* VORN_CAGD_CAGD_INTERNAL_H */
