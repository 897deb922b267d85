/* The exact partial derivative of a rational surface, (N' w - N w') / w^2,
 * built on Bezier patches and joined at full-multiplicity knots. */
#include <vector>

#include "cagd/cagd_internal.h"

namespace vrn_cagd {

namespace {

/* Tensor Bernstein product of coordinate ca of A with coordinate cb of B  */
/* (Bezier patches; coordinate 0 of a polynomial patch reads as 1).        */
std::vector<CagdRType> Mult(const CagdSrfStruct *A, int ca, const CagdSrfStruct *B, int cb, int &MU, int &MV)
{
    // Degrees add under multiplication, so degrees 2 and 1 give degree 3, which is 4 control
    // points.
    const int pu = A->UOrder - 1, pv = A->VOrder - 1, qu = B->UOrder - 1, qv = B->VOrder - 1;
    MU = pu + qu + 1;
    MV = pv + qv + 1;
    std::vector<CagdRType> R(static_cast<size_t>(MU) * MV, 0.0);
    auto Val = [](const CagdSrfStruct *S, int c, int i, int j) {
        return c == 0 && !CAGD_IS_RATIONAL_PT(S->PType) ? 1.0 : S->Points[c][i + j * S->ULength];
    };
    // Each pair of control points contributes to the point at the sum of their indices, weighted
    // by the binomials of both factors. For two linear factors in one direction the middle value
    // is (a0 b1 + a1 b0) / 2.
    for (int j1 = 0; j1 <= pv; j1++)
        for (int i1 = 0; i1 <= pu; i1++)
            for (int j2 = 0; j2 <= qv; j2++)
                for (int i2 = 0; i2 <= qu; i2++)
                    R[(i1 + i2) + (j1 + j2) * MU] += Binom(pu, i1) * Binom(pv, j1) * Binom(qu, i2) * Binom(qv, j2) *
                                                     Val(A, ca, i1, j1) * Val(B, cb, i2, j2);
    // Dividing by the product's own binomials turns the sums back into Bernstein coefficients.
    for (int j = 0; j < MV; j++)
        for (int i = 0; i < MU; i++)
            R[i + j * MU] /= Binom(MU - 1, i) * Binom(MV - 1, j);
    return R;
}

/* Homogeneous partial hodograph of a Bezier patch (all coordinates). */
CagdSrfStruct *PatchHodograph(const CagdSrfStruct *P, bool U)
{
    // One point fewer in the differentiated direction. A Bezier patch has as many points as its
    // order, so the same numbers serve as lengths and orders.
    const int UL = P->ULength - (U ? 1 : 0), VL = P->VLength - (U ? 0 : 1);
    CagdSrfStruct *D = NewSrf(CAGD_SBEZIER_TYPE, P->PType, UL, VL, UL, VL, 0, 0);
    if (D == nullptr)
        return nullptr;
    const int k = U ? P->UOrder : P->VOrder;
    for (int c = 0; c <= LastCoord(P->PType); c++)
        for (int j = 0; j < VL; j++)
            for (int i = 0; i < UL; i++) {
                // b is the next point in the chosen direction: one step along a row for U, a whole
                // row further for V.
                const int a = i + j * P->ULength, b = U ? a + 1 : a + P->ULength;
                D->Points[c][i + j * UL] = (k - 1) * (P->Points[c][b] - P->Points[c][a]);
            }
    return D;
}

/* One patch: weight w^2, coordinates N'w - N w', scaled by Scale. Output  */
/* sizes (2ku - 1) x (2kv - 1).                                            */
bool PatchDerive(const CagdSrfStruct *P, bool U, CagdRType Scale, std::vector<std::vector<CagdRType>> &Out, int &MU,
                 int &MV)
{
    // An order of 1 has no neighbouring points to difference, and the hodograph would have no
    // points in that direction.
    if (P->UOrder < 2 && U)
        return false;
    if (P->VOrder < 2 && !U)
        return false;
    CagdSrfStruct *D = PatchHodograph(P, U);
    if (D == nullptr)
        return false;
    const int n = LastCoord(P->PType);
    Out.assign(n + 1, {});
    // This product has the full output size and sets MU and MV, which the loops below depend on.
    Out[0] = Mult(P, 0, P, 0, MU, MV);
    for (int c = 1; c <= n; c++) {
        int au, av, bu, bv;
        // A holds N'w and B holds N w', where N is the already weighted coordinate. Both pair a
        // hodograph with the patch, so they have equal sizes and At can test both against au and
        // av.
        std::vector<CagdRType> A = Mult(D, c, P, 0, au, av), B = Mult(P, c, D, 0, bu, bv);
        /* A and B are one degree short in the derivative direction: raise. */
        std::vector<CagdRType> &R = Out[c];
        R.assign(static_cast<size_t>(MU) * MV, 0.0);
        for (int j = 0; j < MV; j++)
            for (int i = 0; i < MU; i++) {
                auto At = [&](const std::vector<CagdRType> &X, int ii, int jj) {
                    // Out of range reads occur at the two ends, where their factor a or 1 - a is
                    // zero, so the 0.0 has no effect on the result.
                    return ii < 0 || jj < 0 || ii >= au || jj >= av ? 0.0 : X[ii + jj * au];
                };
                const int m = U ? MU - 1 : MV - 1, idx = U ? i : j;
                const CagdRType a = static_cast<CagdRType>(idx) / m;
                const int di = U ? 1 : 0, dj = U ? 0 : 1;
                // Degree raising by one: for order 3, m is 4 and the second value is 0.25 A[0] +
                // 0.75 A[1].
                const CagdRType Va = a * At(A, i - di, j - dj) + (1.0 - a) * At(A, i, j);
                const CagdRType Vb = a * At(B, i - di, j - dj) + (1.0 - a) * At(B, i, j);
                // Scale multiplies the coordinates but not the weight w^2; applied to both it
                // would cancel in the quotient.
                R[i + j * MU] = Scale * (Va - Vb);
            }
    }
    CagdSrfFree(D);
    return true;
}

} // namespace

CagdSrfStruct *RationalSrfDerive(const CagdSrfStruct *Srf, CagdSrfDirType Dir)
{
    const bool U = Dir == CAGD_CONST_U_DIR;
    CagdSrfStruct *Bsp = SrfAsBsp(Srf), *Open = Bsp ? CagdCnvrtBsp2OpenSrf(Bsp) : nullptr;
    CagdSrfFree(Bsp);
    if (Open == nullptr)
        return nullptr;
    // The breaks must be taken before Open is freed; they give the span lengths and the result's
    // knots.
    const std::vector<CagdRType> UB = KnotBreaks(Open->UKnotVector, Open->ULength, Open->UOrder);
    const std::vector<CagdRType> VB = KnotBreaks(Open->VKnotVector, Open->VLength, Open->VOrder);
    CagdSrfStruct *Patches = CagdCnvrtBsp2BzrSrf(Open);
    CagdSrfFree(Open);
    const int NU = static_cast<int>(UB.size()) - 1, NV = static_cast<int>(VB.size()) - 1;
    // The loop below finds each patch's spans from its place in the list, so the count must match
    // the grid of spans exactly.
    if (Patches == nullptr || CagdListLength(Patches) != NU * NV) {
        CagdSrfFreeList(Patches);
        return nullptr;
    }
    // Squaring the weight doubles the degree: order 3 becomes order 5, in both directions.
    const int KU = 2 * Patches->UOrder - 1, KV = 2 * Patches->VOrder - 1;
    CagdSrfStruct *Res = NewSrf(CAGD_SBSPLINE_TYPE, Srf->PType, NU * KU, NV * KV, KU, KV, 0, 0);
    bool Ok = Res != nullptr;
    int p = 0;
    std::vector<std::vector<CagdRType>> Out;
    for (CagdSrfStruct *P = Patches; P != nullptr && Ok; P = P->Pnext, p++) {
        // Patches are read with U running fastest: with NU = 3, patch 4 is span 1 in U and span 1
        // in V.
        const int pi = p % NU, pj = p / NU;
        const CagdRType Span = U ? UB[pi + 1] - UB[pi] : VB[pj + 1] - VB[pj];
        int MU, MV;
        // A patch is differentiated over [0, 1], so dividing by its span length gives the
        // derivative in the surface's own parameter. The size check guards the copy, which indexes
        // Out by KU and KV.
        Ok = PatchDerive(P, U, 1.0 / Span, Out, MU, MV) && MU == KU && MV == KV;
        for (int c = 0; Ok && c <= LastCoord(Srf->PType); c++)
            for (int j = 0; j < KV; j++)
                for (int i = 0; i < KU; i++)
                    Res->Points[c][(pi * KU + i) + (pj * KV + j) * NU * KU] = Out[c][i + j * KU];
    }
    CagdSrfFreeList(Patches);
    if (!Ok) {
        CagdSrfFree(Res);
        return nullptr;
    }
    // Each break is repeated as often as the order, so neighbouring patches share no control
    // points and the derivative may jump between them. Two spans of order 5 give 10 points and 15
    // knots.
    for (int b = 0; b <= NU; b++)
        for (int m = 0; m < KU; m++)
            Res->UKnotVector[b * KU + m] = UB[b];
    for (int b = 0; b <= NV; b++)
        for (int m = 0; m < KV; m++)
            Res->VKnotVector[b * KV + m] = VB[b];
    return Res;
}

} // namespace vrn_cagd
