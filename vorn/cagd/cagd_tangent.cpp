/* Tangent, normal and binormal vectors of curves and surfaces. */
#include <cmath>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

/* Writes V into R[1..3] (R[0] = 1), normalised on request. False for a    */
/* vector too short to carry a direction (relative to Scale).              */
bool PutVec(const CagdRType V[3], CagdRType Scale, CagdBType Normalize, CagdRType *R)
{
    const CagdRType Len = std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
    R[0] = 1.0;
    for (int i = 0; i < 3; i++)
        R[i + 1] = Normalize && Len > 0.0 ? V[i] / Len : V[i];
    return Len > 1e-14 * (Scale > 1.0 ? Scale : 1.0) && std::isfinite(Len);
}

CagdRType Norm(const CagdRType V[3])
{
    return std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
}

void TangentCross(const CagdRType a[3], const CagdRType b[3], CagdRType c[3])
{
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
}

/* First and second Euclidean derivatives; false on invalid input or t. */
bool CrvDerivs(const CagdCrvStruct *Crv, CagdRType t, CagdRType D[3][3], CagdRType *R)
{
    if (R == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return false;
    }
    R[0] = 1.0;
    R[1] = R[2] = R[3] = 0.0;
    return CagdCrvEvalDerivsE3(Crv, t, 2, D) != 0;
}

} // namespace

CagdRType *CagdCrvTangentToData(const CagdCrvStruct *Crv, CagdRType t, CagdBType Normalize, CagdRType *R)
{
    CagdRType D[3][3];
    if (!CrvDerivs(Crv, t, D, R))
        return nullptr;
    return PutVec(D[1], Norm(D[0]), Normalize, R) ? R : nullptr;
}

CagdRType *CagdCrvNormalToData(const CagdCrvStruct *Crv, CagdRType t, CagdBType Normalize, CagdRType *R)
{
    CagdRType D[3][3];
    if (!CrvDerivs(Crv, t, D, R))
        return nullptr;
    const CagdRType TT = D[1][0] * D[1][0] + D[1][1] * D[1][1] + D[1][2] * D[1][2];
    if (!(TT > 0.0))
        return nullptr;
    const CagdRType AT = D[2][0] * D[1][0] + D[2][1] * D[1][1] + D[2][2] * D[1][2];
    CagdRType N[3];
    for (int i = 0; i < 3; i++)
        N[i] = D[2][i] - D[1][i] * (AT / TT);
    return PutVec(N, Norm(D[2]), Normalize, R) ? R : nullptr;
}

CagdRType *CagdCrvBiNormalToData(const CagdCrvStruct *Crv, CagdRType t, CagdBType Normalize, CagdRType *R)
{
    CagdRType D[3][3], B[3];
    if (!CrvDerivs(Crv, t, D, R))
        return nullptr;
    TangentCross(D[1], D[2], B);
    return PutVec(B, Norm(D[1]) * Norm(D[2]), Normalize, R) ? R : nullptr;
}

CagdRType *CagdCrvNormalXYToData(const CagdCrvStruct *Crv, CagdRType t, CagdBType Normalize, CagdRType *R)
{
    CagdRType D[3][3];
    if (!CrvDerivs(Crv, t, D, R))
        return nullptr;
    const CagdRType N[3] = {-D[1][1], D[1][0], 0.0};
    return PutVec(N, Norm(D[0]), Normalize, R) ? R : nullptr;
}

CagdRType *CagdSrfTangentToData(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdSrfDirType Dir,
                                CagdBType Normalize, CagdRType *R)
{
    if (R == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    R[0] = 1.0;
    R[1] = R[2] = R[3] = 0.0;
    if (!DirOk(Dir))
        return nullptr;
    CagdRType D[3][3];
    if (!CagdSrfEvalDerivsE3(Srf, u, v, 1, D))
        return nullptr;
    return PutVec(Dir == CAGD_CONST_U_DIR ? D[1] : D[2], Norm(D[0]), Normalize, R) ? R : nullptr;
}

void vrn_cagd::SrfPartialScales(const CagdSrfStruct *Srf, CagdRType *RefU, CagdRType *RefV)
{
    CagdBBoxStruct BB;
    CagdSrfBBox(Srf, &BB);
    const CagdRType Size = std::sqrt((BB.Max[0] - BB.Min[0]) * (BB.Max[0] - BB.Min[0]) +
                                     (BB.Max[1] - BB.Min[1]) * (BB.Max[1] - BB.Min[1]) +
                                     (BB.Max[2] - BB.Min[2]) * (BB.Max[2] - BB.Min[2]));
    CagdRType UMin, UMax, VMin, VMax;
    CagdSrfDomain(Srf, &UMin, &UMax, &VMin, &VMax);
    *RefU = Size / (UMax > UMin ? UMax - UMin : 1.0);
    *RefV = Size / (VMax > VMin ? VMax - VMin : 1.0);
}

namespace {

/* Writes the zero vector into R (R[0] = 1); false (reported) without R. */
bool StartVec(CagdRType *R)
{
    if (R == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return false;
    }
    R[0] = 1.0;
    R[1] = R[2] = R[3] = 0.0;
    return true;
}

/* The box diagonal of a block of a net's control points. */
CagdRType BlockDiag(const SupportStruct &S)
{
    CagdRType Min[3] = {VORN_INFNTY, VORN_INFNTY, VORN_INFNTY}, Max[3] = {-VORN_INFNTY, -VORN_INFNTY, -VORN_INFNTY};
    for (int j = 0; j < S.VOrder; j++)
        for (int i = 0; i < S.UOrder; i++) {
            CagdRType E3[3];
            CagdCoerceToE3(E3, S.Points, SupportIndex(S, i, j), S.PType);
            for (int c = 0; c < 3; c++) {
                Min[c] = E3[c] < Min[c] ? E3[c] : Min[c];
                Max[c] = E3[c] > Max[c] ? E3[c] : Max[c];
            }
        }
    return std::sqrt((Max[0] - Min[0]) * (Max[0] - Min[0]) + (Max[1] - Min[1]) * (Max[1] - Min[1]) +
                     (Max[2] - Min[2]) * (Max[2] - Min[2]));
}

/* The parameter width of the knots a point of span First + Order - 1 read. */
CagdRType SpanKnotsWidth(const CagdRType *KV, int First, int Order)
{
    int Lo, Hi;
    SpanKnotRange(First, Order, Lo, Hi);
    return KV[Hi] - KV[Lo];
}

/* Reference lengths of the partials at one point of a B-spline surface:  */
/* the box diagonal of the block of control points under it over the      */
/* width of the knots it read in each direction - the net's own box would */
/* make every normal cost the size of the net.                            */
void BlockPartialScales(const CagdSrfStruct *Srf, const SupportStruct &S, CagdRType *RefU, CagdRType *RefV)
{
    const CagdRType Size = BlockDiag(S);
    *RefU = Size / SpanKnotsWidth(Srf->UKnotVector, S.UFirst, S.UOrder);
    *RefV = Size / SpanKnotsWidth(Srf->VKnotVector, S.VFirst, S.VOrder);
}

/* The normal at (u, v) from the partials D there (to order 2), partials   */
/* below DegeneratePartial times RefU, RefV vanishing.                     */
CagdRType *NormalFromPartials(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdRType D[6][3],
                              CagdBType Normalize, CagdRType RefU, CagdRType RefV, CagdRType *R)
{
    /* A partial vanishes against the surface's own size, not against the   */
    /* other partial: at a pole the rounding residue of one partial would   */
    /* otherwise pass for a direction.                                      */
    CagdRType UMin, UMax, VMin, VMax, N[3];
    CagdSrfDomain(Srf, &UMin, &UMax, &VMin, &VMax);
    const bool DegU = !(Norm(D[1]) > DegeneratePartial * RefU), DegV = !(Norm(D[2]) > DegeneratePartial * RefV);
    if (!DegU && !DegV) {
        TangentCross(D[1], D[2], N);
        if (PutVec(N, Norm(D[1]) * Norm(D[2]), Normalize, R))
            return R;
    } else if (DegU != DegV) {
        /* A collapsed edge: near it the vanishing partial grows as the mixed */
        /* partial times the step into the domain, so the limit normal is    */
        /* Suv x Sv (Su x Suv), signed by the side the domain lies on.        */
        const CagdRType Side = DegU ? (v < 0.5 * (VMin + VMax) ? 1.0 : -1.0) : (u < 0.5 * (UMin + UMax) ? 1.0 : -1.0);
        if (DegU)
            TangentCross(D[4], D[2], N);
        else
            TangentCross(D[1], D[4], N);
        for (CagdRType &c : N)
            c *= Side;
        if (PutVec(N, Norm(D[4]) * Norm(DegU ? D[2] : D[1]), Normalize, R))
            return R;
    }
    /* Both partials vanish (or the mixed one does too): the limit of the   */
    /* normal from points stepping into the domain.                          */
    const CagdRType uc = 0.5 * (UMin + UMax), vc = 0.5 * (VMin + VMax);
    for (CagdRType h = 1e-6; h <= 1e-2; h *= 10.0) {
        const CagdRType uu = u + (uc - u) * h, vv = v + (vc - v) * h;
        if (CagdSrfEvalDerivsE3(Srf, uu, vv, 1, D)) {
            TangentCross(D[1], D[2], N);
            if (PutVec(N, Norm(D[1]) * Norm(D[2]) + Norm(D[0]) * Norm(D[0]), Normalize, R))
                return R;
        }
    }
    R[1] = R[2] = R[3] = 0.0;
    return nullptr;
}

} // namespace

CagdRType *vrn_cagd::SrfNormalScaled(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdBType Normalize,
                                     CagdRType RefU, CagdRType RefV, CagdRType *R)
{
    CagdRType D[6][3];
    if (!StartVec(R) || !CagdSrfEvalDerivsE3(Srf, u, v, 2, D))
        return nullptr;
    return NormalFromPartials(Srf, u, v, D, Normalize, RefU, RefV, R);
}

CagdRType *CagdSrfNormalToData(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdBType Normalize, CagdRType *R)
{
    CagdRType D[6][3], RefU, RefV;
    SupportStruct S;
    if (!StartVec(R) || !SrfEvalDerivsE3(Srf, u, v, 2, D, &S))
        return nullptr;
    if (Srf->GType == CAGD_SBSPLINE_TYPE)
        BlockPartialScales(Srf, S, &RefU, &RefV);
    else
        SrfPartialScales(Srf, &RefU, &RefV); /* One patch: its block is the net. */
    return NormalFromPartials(Srf, u, v, D, Normalize, RefU, RefV, R);
}
