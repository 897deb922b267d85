/* The Boolean sum (bilinearly blended Coons patch) of four boundary curves:
 * S = ruled(Bottom, Top) + ruled(Left, Right) - bilinear(corners). The
 * terms are built in homogeneous coordinates, which stays exact for
 * rational boundaries once each curve's weights are scaled so that the
 * curves agree at the shared corners. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "prim/prim_rows.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

using namespace vorn_prim;

namespace {

const CagdRType UNIT_LIN_KV[4] = {0.0, 0.0, 1.0, 1.0};

/* Homogeneous end point of a curve (weight 1 for E types). */
void EndPt(const CagdCrvStruct *Crv, bool End, CagdRType *R)
{
    CagdRType t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    R[0] = 1.0;
    CagdCrvEvalToData(Crv, End ? t1 : t0, R);
}

int NumArrays(CagdPointType PType)
{
    return CAGD_NUM_OF_PT_COORD(PType) + 1;
}

void ScaleCrv(CagdCrvStruct *Crv, CagdRType c)
{
    const int Len = Crv->Length, First = CAGD_IS_RATIONAL_PT(Crv->PType) ? 0 : 1;
    for (int k = First; k < NumArrays(Crv->PType); k++)
        for (int i = 0; i < Len; i++)
            Crv->Points[k][i] *= c;
}

/* The line from homogeneous P to Q as a linear B-spline of PType. */
CagdCrvStruct *HomogLine(const CagdRType *P, const CagdRType *Q, CagdPointType PType)
{
    CagdCrvStruct *L = BspCrvNew(2, 2, PType);
    if (L == NULL)
        return NULL;
    for (int k = 0; k < 4; k++)
        L->KnotVector[k] = UNIT_LIN_KV[k];
    for (int k = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; k < NumArrays(PType); k++) {
        L->Points[k][0] = P[k];
        L->Points[k][1] = Q[k];
    }
    return L;
}

CagdSrfStruct *Ruled(CagdCrvStruct *A, CagdCrvStruct *B)
{
    return SrfFromRows({A, B}, 2, UNIT_LIN_KV, false);
}

bool Near(const CagdRType *P, const CagdRType *Q, CagdPointType PType, CagdRType Tol)
{
    CagdRType A[3], B[3];
    CagdCoerceToE3(A, P, -1, PType);
    CagdCoerceToE3(B, Q, -1, PType);
    return std::fabs(A[0] - B[0]) + std::fabs(A[1] - B[1]) + std::fabs(A[2] - B[2]) <= Tol;
}

/* Pairs made compatible and set on [0, 1]; false after a report. */
bool UnitPair(const CagdCrvStruct *A, const CagdCrvStruct *B, std::vector<CagdCrvStruct *> &Out)
{
    Out = CompatibleCopies({A, B});
    if (Out.empty())
        return false;
    for (CagdCrvStruct *C : Out)
        if (C->GType == CAGD_CBSPLINE_TYPE)
            CagdCrvSetDomain(C, 0.0, 1.0);
    return true;
}

} // namespace

CagdSrfStruct *CagdBoolSumSrf(const CagdCrvStruct *CrvLeft, const CagdCrvStruct *CrvRight, const CagdCrvStruct *CrvTop,
                              const CagdCrvStruct *CrvBottom)
{
    if (CrvLeft == NULL || CrvRight == NULL || CrvTop == NULL || CrvBottom == NULL) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return NULL;
    }
    /* One point type for all four: the widest, rational when any is. */
    std::vector<CagdCrvStruct *> BT, LR;
    if (!UnitPair(CrvBottom, CrvTop, BT))
        return NULL;
    if (!UnitPair(CrvLeft, CrvRight, LR)) {
        FreeCopies(BT);
        return NULL;
    }
    const bool Rat = CAGD_IS_RATIONAL_PT(BT[0]->PType) || CAGD_IS_RATIONAL_PT(LR[0]->PType);
    const int Coords = std::max(CAGD_NUM_OF_PT_COORD(BT[0]->PType), CAGD_NUM_OF_PT_COORD(LR[0]->PType));
    const CagdPointType PT = CAGD_MAKE_PT_TYPE(Rat, Coords);
    for (std::vector<CagdCrvStruct *> *V : {&BT, &LR})
        for (CagdCrvStruct *&C : *V)
            if (C->PType != PT) {
                CagdCrvStruct *N = CagdCoerceCrvTo(C, PT, false);
                CagdCrvFree(C);
                C = N;
            }
    CagdCrvStruct *B = BT[0], *T = BT[1], *L = LR[0], *R = LR[1];
    CagdSrfStruct *S1 = NULL, *S2 = NULL, *S3 = NULL, *Res = NULL;
    CagdRType B0[CAGD_MAX_PT_SIZE], B1[CAGD_MAX_PT_SIZE], T0[CAGD_MAX_PT_SIZE], T1[CAGD_MAX_PT_SIZE],
        L0[CAGD_MAX_PT_SIZE], L1[CAGD_MAX_PT_SIZE], R0[CAGD_MAX_PT_SIZE], R1[CAGD_MAX_PT_SIZE];
    CagdBBoxStruct Box;
    bool Ok = B != NULL && T != NULL && L != NULL && R != NULL;
    if (Ok) {
        EndPt(B, false, B0);
        EndPt(B, true, B1);
        EndPt(T, false, T0);
        EndPt(T, true, T1);
        EndPt(L, false, L0);
        EndPt(L, true, L1);
        EndPt(R, false, R0);
        EndPt(R, true, R1);
        CagdCrvBBox(B, &Box);
        const CagdRType Tol = 1e-6 * (1.0 + std::fabs(Box.Max[0] - Box.Min[0]) + std::fabs(Box.Max[1] - Box.Min[1]) +
                                      std::fabs(Box.Max[2] - Box.Min[2]));
        Ok = Near(B0, L0, PT, Tol) && Near(B1, R0, PT, Tol) && Near(T0, L1, PT, Tol) && Near(T1, R1, PT, Tol);
        if (!Ok)
            CagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
    }
    if (Ok && Rat) {
        /* Weights agreeing at every corner: scale L, R, T against B. The    */
        /* loop closes only when the corner weights' cross ratio is one.    */
        const CagdRType cL = B0[0] / L0[0], cR = B1[0] / R0[0], cT = cL * L1[0] / T0[0];
        Ok = std::isfinite(cL) && std::isfinite(cR) && std::isfinite(cT) &&
             std::fabs(cT * T1[0] - cR * R1[0]) <= 1e-10 * std::fabs(cR * R1[0]);
        if (!Ok) {
            CagdFatalError(CAGD_ERR_W_NOT_SAME);
        } else {
            ScaleCrv(L, cL);
            ScaleCrv(R, cR);
            ScaleCrv(T, cT);
            EndPt(T, false, T0);
            EndPt(T, true, T1);
        }
    }
    if (Ok) {
        CagdCrvStruct *Lo = HomogLine(B0, B1, PT), *Hi = HomogLine(T0, T1, PT);
        S1 = Ruled(B, T);
        CagdSrfStruct *LRRuled = Ruled(L, R);
        S2 = LRRuled != NULL ? CagdSrfReverse2(LRRuled) : NULL; /* (1 - u) L(v) + u R(v). */
        S3 = Lo != NULL && Hi != NULL ? Ruled(Lo, Hi) : NULL;
        CagdSrfFree(LRRuled);
        CagdCrvFree(Lo);
        CagdCrvFree(Hi);
        Ok = S1 != NULL && S2 != NULL && S3 != NULL && CagdMakeSrfsCompatible(&S1, &S2, 1, 1, 1, 1) &&
             CagdMakeSrfsCompatible(&S1, &S3, 1, 1, 1, 1) && CagdMakeSrfsCompatible(&S2, &S3, 1, 1, 1, 1);
    }
    if (Ok && S1->ULength == S2->ULength && S1->ULength == S3->ULength && S1->VLength == S2->VLength &&
        S1->VLength == S3->VLength) {
        Res = CagdSrfCopy(S1);
        const int n = Res->ULength * Res->VLength;
        for (int k = Rat ? 0 : 1; Res != NULL && k < NumArrays(PT); k++)
            for (int i = 0; i < n; i++)
                Res->Points[k][i] += S2->Points[k][i] - S3->Points[k][i];
    }
    CagdSrfFree(S1);
    CagdSrfFree(S2);
    CagdSrfFree(S3);
    FreeCopies(BT);
    FreeCopies(LR);
    return Res;
}
