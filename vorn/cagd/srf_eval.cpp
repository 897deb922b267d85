/* Surface evaluation: points (control-point layout), Euclidean points and
 * Euclidean first and second partials. The basis of each direction is
 * computed once on the stack and the mesh block under it is summed; each
 * point reads, and checks, only the knots and control points of its span. */
#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

/* Homogeneous sums: H[k] for the basis-derivative pairs (du, dv) of Pairs. */
struct SrfBases {
    CagdRType U[3 * CAGD_MAX_BSP_ORDER], V[3 * CAGD_MAX_BSP_ORDER];
    int UFirst, VFirst;
};

void SrfBasis(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, int NumDerivs, SrfBases &B)
{
    const BasisKind Kind = SrfBasisKind(Srf);
    DirBasis(Kind, Srf->UKnotVector, Srf->ULength, Srf->UOrder, Srf->UPeriodic, u, NumDerivs, B.U, &B.UFirst);
    DirBasis(Kind, Srf->VKnotVector, Srf->VLength, Srf->VOrder, Srf->VPeriodic, v, NumDerivs, B.V, &B.VFirst);
}

/* The non-periodic block of fixed orders, unrolled by the compiler. */
template <int KU, int KV>
void SumBlockFixed(const CagdSrfStruct *Srf, const SrfBases &B, const CagdRType *Bu, const CagdRType *Bv, int c0,
                   int c1, CagdRType *R)
{
    const int ULen = Srf->ULength, Base = B.UFirst + B.VFirst * ULen;
    for (int c = c0; c <= c1; c++) {
        const CagdRType *P = Srf->Points[c] + Base;
        CagdRType Sum = 0.0;
        for (int j = 0; j < KV; j++, P += ULen) {
            CagdRType RowSum = 0.0;
            for (int i = 0; i < KU; i++)
                RowSum += Bu[i] * P[i];
            Sum += Bv[j] * RowSum;
        }
        R[c] = Sum;
    }
}

void SumBlockAny(const CagdSrfStruct *Srf, const SrfBases &B, const CagdRType *Bu, const CagdRType *Bv, int c0, int c1,
                 CagdRType *R)
{
    const int UOrder = Srf->UOrder, VOrder = Srf->VOrder, ULen = Srf->ULength, VLen = Srf->VLength;
    int UIdx[CAGD_MAX_BSP_ORDER], VIdx[CAGD_MAX_BSP_ORDER];
    for (int i = 0; i < UOrder; i++)
        UIdx[i] = Srf->UPeriodic ? (B.UFirst + i) % ULen : B.UFirst + i;
    for (int j = 0; j < VOrder; j++)
        VIdx[j] = (Srf->VPeriodic ? (B.VFirst + j) % VLen : B.VFirst + j) * ULen;
    for (int c = c0; c <= c1; c++) {
        const CagdRType *P = Srf->Points[c];
        CagdRType Sum = 0.0;
        for (int j = 0; j < VOrder; j++) {
            const CagdRType *Row = P + VIdx[j];
            CagdRType RowSum = 0.0;
            if (!Srf->UPeriodic) {
                Row += B.UFirst;
                for (int i = 0; i < UOrder; i++)
                    RowSum += Bu[i] * Row[i];
            } else {
                for (int i = 0; i < UOrder; i++)
                    RowSum += Bu[i] * Row[UIdx[i]];
            }
            Sum += Bv[j] * RowSum;
        }
        R[c] = Sum;
    }
}

/* Sum over the block: coordinates [c0, c1] with U basis row Bu and V row Bv. */
void SumBlock(const CagdSrfStruct *Srf, const SrfBases &B, const CagdRType *Bu, const CagdRType *Bv, int c0, int c1,
              CagdRType *R)
{
    if (!Srf->UPeriodic && !Srf->VPeriodic) {
        if (Srf->UOrder == 4 && Srf->VOrder == 4)
            return SumBlockFixed<4, 4>(Srf, B, Bu, Bv, c0, c1, R);
        if (Srf->UOrder == 3 && Srf->VOrder == 3)
            return SumBlockFixed<3, 3>(Srf, B, Bu, Bv, c0, c1, R);
        if (Srf->UOrder == 2 && Srf->VOrder == 2)
            return SumBlockFixed<2, 2>(Srf, B, Bu, Bv, c0, c1, R);
    }
    SumBlockAny(Srf, B, Bu, Bv, c0, c1, R);
}

/* S, Su and Sv in one sweep of the block: each row is read once for the   */
/* value and the u derivative, then weighted by the v basis and its         */
/* derivative. H0, Hu, Hv receive coordinates [c0, c1].                     */
template <int KU, int KV>
void SumBlock1Fixed(const CagdSrfStruct *Srf, const SrfBases &B, int c0, int c1, CagdRType *H0, CagdRType *Hu,
                    CagdRType *Hv)
{
    const int ULen = Srf->ULength, Base = B.UFirst + B.VFirst * ULen;
    const CagdRType *Bu = B.U, *Bdu = B.U + KU, *Bv = B.V, *Bdv = B.V + KV;
    for (int c = c0; c <= c1; c++) {
        const CagdRType *P = Srf->Points[c] + Base;
        CagdRType S = 0.0, Su = 0.0, Sv = 0.0;
        for (int j = 0; j < KV; j++, P += ULen) {
            CagdRType Row = 0.0, RowDu = 0.0;
            for (int i = 0; i < KU; i++) {
                Row += Bu[i] * P[i];
                RowDu += Bdu[i] * P[i];
            }
            S += Bv[j] * Row;
            Su += Bv[j] * RowDu;
            Sv += Bdv[j] * Row;
        }
        H0[c] = S;
        Hu[c] = Su;
        Hv[c] = Sv;
    }
}

void SumBlock1(const CagdSrfStruct *Srf, const SrfBases &B, int c0, int c1, CagdRType *H0, CagdRType *Hu, CagdRType *Hv)
{
    if (!Srf->UPeriodic && !Srf->VPeriodic) {
        if (Srf->UOrder == 4 && Srf->VOrder == 4)
            return SumBlock1Fixed<4, 4>(Srf, B, c0, c1, H0, Hu, Hv);
        if (Srf->UOrder == 3 && Srf->VOrder == 3)
            return SumBlock1Fixed<3, 3>(Srf, B, c0, c1, H0, Hu, Hv);
        if (Srf->UOrder == 2 && Srf->VOrder == 2)
            return SumBlock1Fixed<2, 2>(Srf, B, c0, c1, H0, Hu, Hv);
    }
    SumBlockAny(Srf, B, B.U, B.V, c0, c1, H0);
    SumBlockAny(Srf, B, B.U + Srf->UOrder, B.V, c0, c1, Hu);
    SumBlockAny(Srf, B, B.U, B.V + Srf->VOrder, c0, c1, Hv);
}

/* The bases at (u, v) with the checks of the knots they read; false after */
/* a report. InDomain: (u, v) lay in the domain.                           */
bool CheckedBasis(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, int NumDerivs, SrfBases &B, bool &InDomain)
{
    if (!SrfShapeOk(Srf) || !SrfParams(Srf, u, v, InDomain))
        return false;
    SrfBasis(Srf, u, v, NumDerivs, B);
    const BasisKind Kind = SrfBasisKind(Srf);
    return DirSpanOk(Kind, Srf->UKnotVector, Srf->UOrder, B.UFirst, u) &&
           DirSpanOk(Kind, Srf->VKnotVector, Srf->VOrder, B.VFirst, v);
}

/* The bases of a surface checked already at (u, v) clamped, no report. */
void ValidBasis(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, int NumDerivs, SrfBases &B)
{
    CagdRType UMin, UMax, VMin, VMax;
    const BasisKind Kind = SrfBasisKind(Srf);
    DirDomain(Kind, Srf->UKnotVector, Srf->ULength, Srf->UOrder, Srf->UPeriodic, &UMin, &UMax);
    DirDomain(Kind, Srf->VKnotVector, Srf->VLength, Srf->VOrder, Srf->VPeriodic, &VMin, &VMax);
    ClampParam(u, UMin, UMax);
    ClampParam(v, VMin, VMax);
    SrfBasis(Srf, u, v, NumDerivs, B);
}

/* The point in control-point layout from the bases. */
void PointFromBases(const CagdSrfStruct *Srf, const SrfBases &B, CagdRType *R)
{
    SumBlock(Srf, B, B.U, B.V, FirstCoord(Srf->PType), LastCoord(Srf->PType), R);
}

/* (du, dv) of S, Su, Sv, Suu, Suv, Svv. */
constexpr int NumOut[3] = {1, 3, 6};

/* Homogeneous S and its partials to order NumDerivs from the bases: H[k]  */
/* for the pairs above, coordinates [c0, c1] (the weight slot 0 for        */
/* rational types).                                                        */
void HomogFromBases(const CagdSrfStruct *Srf, const SrfBases &B, int NumDerivs, int c0, int c1,
                    CagdRType H[6][CAGD_MAX_PT_SIZE])
{
    static const int Du[6] = {0, 1, 0, 2, 1, 0}, Dv[6] = {0, 0, 1, 0, 1, 2};
    H[0][0] = 0.0; /* The weight slot, written below for rational types only. */
    if (NumDerivs == 1) {
        SumBlock1(Srf, B, c0, c1, H[0], H[1], H[2]);
    } else {
        for (int k = 0; k < NumOut[NumDerivs]; k++)
            SumBlock(Srf, B, &B.U[Du[k] * Srf->UOrder], &B.V[Dv[k] * Srf->VOrder], c0, c1, H[k]);
    }
}

/* Euclidean x, y, z (the coordinates there are) of S and its partials    */
/* from the homogeneous ones: the quotient rule for the weight. False for  */
/* a zero weight.                                                          */
bool E3FromHomog(const CagdRType H[6][CAGD_MAX_PT_SIZE], int NumDerivs, int c0, int n, CagdRType D[][3])
{
    if (c0 == 1) {
        for (int k = 0; k < NumOut[NumDerivs]; k++)
            for (int c = 0; c < n; c++)
                D[k][c] = H[k][c + 1];
        return true;
    }
    const CagdRType w = H[0][0];
    if (w == 0.0)
        return false;
    for (int c = 0; c < n; c++) {
        const CagdRType S = D[0][c] = H[0][c + 1] / w;
        if (NumDerivs < 1)
            continue;
        const CagdRType Su = D[1][c] = (H[1][c + 1] - H[1][0] * S) / w;
        const CagdRType Sv = D[2][c] = (H[2][c + 1] - H[2][0] * S) / w;
        if (NumDerivs < 2)
            continue;
        D[3][c] = (H[3][c + 1] - 2.0 * H[1][0] * Su - H[3][0] * S) / w;
        D[4][c] = (H[4][c + 1] - H[1][0] * Sv - H[2][0] * Su - H[4][0] * S) / w;
        D[5][c] = (H[5][c + 1] - 2.0 * H[2][0] * Sv - H[5][0] * S) / w;
    }
    return true;
}

void ZeroRows(CagdRType D[][3], int Rows)
{
    for (int k = 0; k < Rows; k++)
        D[k][0] = D[k][1] = D[k][2] = 0.0;
}

} // namespace

void vrn_cagd::SrfEvalToDataValid(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdRType *R)
{
    SrfBases B;
    ValidBasis(Srf, u, v, 0, B);
    PointFromBases(Srf, B, R);
}

void vrn_cagd::SrfEvalE3Valid(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdRType E3[3])
{
    SrfBases B;
    ValidBasis(Srf, u, v, 0, B);
    const int c0 = FirstCoord(Srf->PType), c1 = E3Count(Srf->PType);
    CagdRType H[6][CAGD_MAX_PT_SIZE], D[1][3] = {{0.0, 0.0, 0.0}};
    HomogFromBases(Srf, B, 0, c0, c1, H);
    E3FromHomog(H, 0, c0, c1, D);
    for (int c = 0; c < 3; c++)
        E3[c] = D[0][c];
}

CagdRType *CagdSrfEvalToData(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdRType *R)
{
    if (R == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    SrfBases B;
    bool InDomain = false;
    if (CheckedBasis(Srf, u, v, 0, B, InDomain)) {
        PointFromBases(Srf, B, R);
        const int c0 = FirstCoord(Srf->PType), c1 = LastCoord(Srf->PType);
        if (ValuesOk(R, 1, CAGD_MAX_PT_SIZE, c0, c1, SrfSupport(Srf, B.UFirst, B.VFirst)))
            return InDomain ? R : nullptr;
    }
    for (int i = 0; i < CAGD_MAX_PT_SIZE; i++)
        R[i] = 0.0;
    return nullptr;
}

CagdBType CagdSrfEvalE3(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdRType E3[3])
{
    CagdRType D[1][3];
    const CagdBType Ok = CagdSrfEvalDerivsE3(Srf, u, v, 0, D);
    E3[0] = D[0][0];
    E3[1] = D[0][1];
    E3[2] = D[0][2];
    return Ok;
}

CagdBType vrn_cagd::SrfEvalDerivsE3(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, int NumDerivs, CagdRType D[][3],
                                    SupportStruct *S)
{
    if (NumDerivs < 0 || NumDerivs > 2) {
        CagdFatalError(CAGD_ERR_WRONG_DERIV_ORDER);
        return 0;
    }
    ZeroRows(D, NumOut[NumDerivs]);
    SrfBases B;
    bool InDomain = false;
    if (!CheckedBasis(Srf, u, v, NumDerivs, B, InDomain))
        return 0;
    const int c0 = FirstCoord(Srf->PType), c1 = E3Count(Srf->PType);
    CagdRType H[6][CAGD_MAX_PT_SIZE];
    HomogFromBases(Srf, B, NumDerivs, c0, c1, H);
    *S = SrfSupport(Srf, B.UFirst, B.VFirst);
    if (!ValuesOk(H[0], NumOut[NumDerivs], CAGD_MAX_PT_SIZE, c0, c1, *S))
        return 0;
    return E3FromHomog(H, NumDerivs, c0, c1, D) && InDomain;
}

CagdBType CagdSrfEvalDerivsE3(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, int NumDerivs, CagdRType D[][3])
{
    SupportStruct S;
    return SrfEvalDerivsE3(Srf, u, v, NumDerivs, D, &S);
}
