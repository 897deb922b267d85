#include <cmath>

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <Eigen/SparseQR>

#include "fit/fit_internal.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

namespace vorn_fit {

static CagdRType Dist(const CagdRType *a, const CagdRType *b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

std::vector<CagdRType> ChordParams(const std::vector<CagdRType> &E3, CagdParametrizationType ParamType,
                                   bool Closed)
{
    const int n = (int) (E3.size() / 3), Segs = Closed ? n : n - 1;
    std::vector<CagdRType> d(std::max(Segs, 0));
    for (int i = 0; i < Segs; i++)
        d[i] = Dist(&E3[3 * i], &E3[3 * ((i + 1) % n)]);
    std::vector<CagdRType> Len(d.size(), 1.0);
    for (int i = 0; i < Segs; i++) {
        switch (ParamType) {
            case CAGD_CENTRIPETAL_PARAM:
                Len[i] = std::sqrt(d[i]);
                break;
            case CAGD_CHORD_LEN_PARAM:
                Len[i] = d[i];
                break;
            case CAGD_NIELSON_FOLEY_PARAM: {
                /* Turning angles at both ends of the chord widen it. */
                auto Turn = [&](int j) -> CagdRType {
                    if (!Closed && (j <= 0 || j >= n - 1))
                        return 0.0;
                    const CagdRType *p = &E3[3 * ((j + n - 1) % n)], *q = &E3[3 * (j % n)],
                        *r = &E3[3 * ((j + 1) % n)];
                    CagdRType a = Dist(p, q), b = Dist(q, r), c = 0.0;
                    if (a <= 0.0 || b <= 0.0)
                        return 0.0;
                    for (int k = 0; k < 3; k++)
                        c += (q[k] - p[k]) * (r[k] - q[k]);
                    return std::min(std::acos(std::max(-1.0, std::min(1.0, c / (a * b)))), M_PI / 2.0);
                };
                CagdRType dPrev = (i > 0 || Closed) ? d[(i + Segs - 1) % Segs] : 0.0,
                    dNext = (i + 1 < Segs || Closed) ? d[(i + 1) % Segs] : 0.0, f = 1.0;
                if (dPrev + d[i] > 0.0)
                    f += 1.5 * Turn(i) * dPrev / (dPrev + d[i]);
                if (d[i] + dNext > 0.0)
                    f += 1.5 * Turn(i + 1) * dNext / (d[i] + dNext);
                Len[i] = d[i] * f;
                break;
            }
            default:
                break;
        }
    }
    std::vector<CagdRType> t(Segs + 1, 0.0);
    for (int i = 0; i < Segs; i++)
        t[i + 1] = t[i] + Len[i];
    if (!(t.back() > 0.0))
        for (int i = 0; i <= Segs; i++)
            t[i] = i;
    const CagdRType Total = Segs > 0 ? t.back() : 1.0;
    for (CagdRType &v : t)
        v /= Total;
    return t;
}

std::vector<CagdRType> FitKnots(const std::vector<CagdRType> &Params, int Len, int Order)
{
    const int n = (int) Params.size();
    std::vector<CagdRType> KV(Len + Order);
    for (int k = 0; k < Order; k++) {
        KV[k] = 0.0;
        KV[Len + k] = 1.0;
    }
    for (int j = 1; j <= Len - Order; j++) {
        CagdRType v;
        if (n == Len) {
            /* Averaging keeps the collocation matrix well placed. */
            v = 0.0;
            for (int i = j; i < j + Order - 1; i++)
                v += Params[i];
            v = Order > 1 ? v / (Order - 1) : Params[j];
        }
        else {
            CagdRType d = (CagdRType) n / (Len - Order + 1), x = j * d;
            int i = std::min((int) x, n - 1);
            CagdRType a = x - i;
            v = i >= 1 ? (1.0 - a) * Params[i - 1] + a * Params[i] : Params[0];
        }
        KV[Order - 1 + j] = v;
    }
    return KV;
}

std::vector<CagdRType> SampleParams(const CagdRType *KV, int Length, int Order, CagdRType TMin, CagdRType TMax,
                                    bool Nodal, int MinCount)
{
    std::vector<CagdRType> Base;
    if (Nodal && KV != NULL) {
        CagdRType *Nodes = BspKnotNodes(KV, Length + Order, Order);
        if (Nodes != NULL) {
            for (int i = 0; i < Length; i++)
                if (Base.empty() || Nodes[i] > Base.back())
                    Base.push_back(std::max(TMin, std::min(TMax, Nodes[i])));
            VornFree(Nodes);
        }
    }
    if (Base.size() < 2)
        Base = { TMin, TMax };
    const int Gaps = (int) Base.size() - 1,
        Cut = std::max(1, (int) std::ceil((CagdRType) (MinCount - 1) / Gaps));
    std::vector<CagdRType> T;
    for (int g = 0; g < Gaps; g++)
        for (int k = 0; k < Cut; k++)
            T.push_back(Base[g] + (Base[g + 1] - Base[g]) * k / Cut);
    T.push_back(Base.back());
    return T;
}

void GridChordParams(const std::vector<CagdRType> &Grid, int R, int L, CagdParametrizationType ParamType,
                     std::vector<CagdRType> &UParams, std::vector<CagdRType> &VParams)
{
    VParams.assign(L, 0.0);
    UParams.assign(R, 0.0);
    for (int r = 0; r < R; r++) {
        std::vector<CagdRType> Row(Grid.begin() + 3 * (size_t) r * L, Grid.begin() + 3 * (size_t) (r + 1) * L),
            t = ChordParams(Row, ParamType, false);
        for (int j = 0; j < L; j++)
            VParams[j] += t[j] / R;
    }
    for (int j = 0; j < L; j++) {
        std::vector<CagdRType> Col;
        for (int r = 0; r < R; r++)
            Col.insert(Col.end(), &Grid[3 * (j + (size_t) r * L)], &Grid[3 * (j + (size_t) r * L)] + 3);
        std::vector<CagdRType> t = ChordParams(Col, ParamType, false);
        for (int r = 0; r < R; r++)
            UParams[r] += t[r] / L;
    }
}

bool SolveLstSqr(const std::vector<CagdRType> &KV, int Len, int Order, bool Periodic,
                 const std::vector<CagdRType> &Params, const Samples &S, bool FixEnds,
                 std::vector<CagdRType> &Coeffs)
{
    const int n = S.Count(), D = S.D, KVLen = (int) KV.size();
    if (n < Len || Len < 1 || Order < 1 || Order > CAGD_MAX_BSP_ORDER || (int) Params.size() < n) {
        CagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return false;
    }
    FixEnds = FixEnds && !Periodic && Len >= 2;
    const int First = FixEnds ? 1 : 0, Unknowns = FixEnds ? Len - 2 : Len;
    Coeffs.assign((size_t) Len * D, 0.0);
    if (FixEnds)
        for (int c = 0; c < D; c++) {
            Coeffs[c] = S.Row(0)[c];
            Coeffs[(size_t) (Len - 1) * D + c] = S.Row(n - 1)[c];
        }
    /* Each row has at most Order non-zeros (the basis is local), so the     */
    /* system is banded (cyclically for periodic bases): a sparse QR solves */
    /* it in time linear in the number of points.                           */
    std::vector<Eigen::Triplet<CagdRType>> Entries;
    Entries.reserve((size_t) n * Order);
    Eigen::MatrixXd B(n, D);
    CagdRType Basis[CAGD_MAX_BSP_ORDER];
    for (int i = 0; i < n; i++) {
        int F;
        BspBasisFuncEval(KV.data(), KVLen, Order, Params[i], Basis, &F);
        for (int c = 0; c < D; c++)
            B(i, c) = S.Row(i)[c];
        for (int j = 0; j < Order; j++) {
            int Col = Periodic ? (F + j) % Len : F + j;
            if (FixEnds && (Col == 0 || Col == Len - 1)) {
                for (int c = 0; c < D; c++)
                    B(i, c) -= Basis[j] * Coeffs[(size_t) Col * D + c];
                continue;
            }
            if (Col - First >= 0 && Col - First < Unknowns && Basis[j] != 0.0)
                Entries.emplace_back(i, Col - First, Basis[j]);
        }
    }
    if (Unknowns == 0)
        return true;
    Eigen::SparseMatrix<CagdRType> A(n, Unknowns);
    A.setFromTriplets(Entries.begin(), Entries.end());
    A.makeCompressed();
    Eigen::SparseQR<Eigen::SparseMatrix<CagdRType>, Eigen::COLAMDOrdering<int>> QR;
    QR.compute(A);
    if (QR.info() != Eigen::Success || QR.rank() < Unknowns) {
        CagdFatalError(CAGD_ERR_NO_SOLUTION);
        return false;
    }
    Eigen::MatrixXd X = QR.solve(B);
    if (QR.info() != Eigen::Success)
        return false;
    for (int j = 0; j < Unknowns; j++)
        for (int c = 0; c < D; c++)
            Coeffs[(size_t) (j + First) * D + c] = X(j, c);
    return X.allFinite();
}

bool ReadCtlPts(const CagdCtlPtStruct *PtList, CagdPointType &PType, Samples &S, std::vector<CagdRType> &E3)
{
    if (PtList == NULL || !CAGD_IS_VALID_PT_TYPE(PtList -> PtType)) {
        CagdFatalError(PtList == NULL ? (int) VORN_ERR_NULL_ARGUMENT : (int) CAGD_ERR_UNSUPPORT_PT);
        return false;
    }
    PType = PtList -> PtType;
    const bool Rational = CAGD_IS_RATIONAL_PT(PType);
    const int NumCoords = CAGD_NUM_OF_PT_COORD(PType);
    S.D = NumCoords + (Rational ? 1 : 0);
    S.Pts.clear();
    E3.clear();
    for (const CagdCtlPtStruct *P = PtList; P != NULL; P = P -> Pnext) {
        if (!CAGD_IS_VALID_PT_TYPE(P -> PtType)) {
            CagdFatalError(CAGD_ERR_UNSUPPORT_PT);
            return false;
        }
        CagdRType Pt[CAGD_MAX_PT_SIZE], Eu[3];
        CagdCoercePointTo(Pt, PType, P -> Coords, -1, P -> PtType);
        for (int c = Rational ? 0 : 1; c <= NumCoords; c++)
            S.Pts.push_back(Pt[c]);
        CagdCoerceToE3(Eu, Pt, -1, PType);
        E3.insert(E3.end(), Eu, Eu + 3);
    }
    return true;
}

CagdCrvStruct *CrvFromCoeffs(CagdPointType PType, int Len, int Order, bool Periodic,
                             const std::vector<CagdRType> &KV, const std::vector<CagdRType> &Coeffs)
{
    CagdCrvStruct *Crv = BspPeriodicCrvNew(Len, Order, Periodic, PType);
    if (Crv == NULL)
        return NULL;
    const bool Rational = CAGD_IS_RATIONAL_PT(PType);
    const int NumCoords = CAGD_NUM_OF_PT_COORD(PType), D = NumCoords + (Rational ? 1 : 0);
    for (int i = 0; i < Len; i++)
        for (int k = 0; k < D; k++)
            Crv -> Points[Rational ? k : k + 1][i] = Coeffs[(size_t) i * D + k];
    for (size_t k = 0; k < KV.size(); k++)
        Crv -> KnotVector[k] = KV[k];
    return Crv;
}

}  // namespace vorn_fit
