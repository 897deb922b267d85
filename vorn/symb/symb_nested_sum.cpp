/* Sums and differences of polynomial B-splines whose knot vectors are
 * nested: the result lies in the finer operand's spline space, so it is
 * given on that knot vector (its continuity kept, no knot added), its
 * control points found by collocation at the space's nodes and the values
 * checked between them. Anything else is left to the piecewise sum. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd/cagd_internal.h"
#include "symb/symb_nested_sum.h"
#include "vorn/cagd_records.h"

namespace {

using vrn_cagd::KVLen;

constexpr int MaxCollocation = 400;

/* One direction's spline space: knots, order, control points (wrapped  */
/* ones not counted for a periodic space), its nodes and the collocation  */
/* matrix at them, factored.                                               */
struct SpaceStruct {
    std::vector<double> KV;
    int Order = 0, Len = 0;
    bool Periodic = false;
    double TMin = 0.0, TMax = 0.0;
    std::vector<double> Nodes, LU;
    std::vector<int> Pivot;

    /* The nodes and the factored matrix; false when it is singular. */
    bool Factor();
    /* Solves for one right-hand side of Len values Step apart, in place. */
    void Solve(double *X, int Step) const;
    /* The basis values at t added into R (Len values, wrapped ones folded */
    /* onto their points).                                                  */
    void Row(double t, double *R) const;
};

void SpaceStruct::Row(double t, double *R) const
{
    double B[CAGD_MAX_BSP_ORDER];
    int First = 0;
    BspCrvCoxDeBoorBasis(KV.data(), Order, Len, Periodic, t, &First, B);
    for (int j = 0; j < Order; j++)
        R[(First + j) % Len] += B[j];
}

bool SpaceStruct::Factor()
{
    const int n = Len;
    const int Float = vrn_cagd::EvalLen(Len, Order, Periodic);
    /* Nodes where each point's basis function is non-zero (Schoenberg-   */
    /* Whitney): Greville's, wrapped into a periodic domain; a floating    */
    /* end's that fall outside the domain take the middle of their basis   */
    /* function's part in it.                                               */
    Nodes.resize(n);
    const double Period = TMax - TMin;
    for (int i = 0; i < n; i++) {
        double g = 0.0;
        for (int j = 1; j < Order; j++)
            g += KV[i + j];
        g /= Order - 1;
        if (Periodic && Float > n) {
            while (g < TMin)
                g += Period;
            while (g >= TMax)
                g -= Period;
        } else if (g < TMin || g > TMax)
            g = (std::max(KV[i], TMin) + std::min(KV[i + Order], TMax)) / 2;
        Nodes[i] = std::clamp(g, TMin, TMax);
    }
    LU.assign(static_cast<size_t>(n) * n, 0.0);
    for (int i = 0; i < n; i++)
        Row(Nodes[i], &LU[static_cast<size_t>(i) * n]);
    Pivot.resize(n);
    for (int c = 0; c < n; c++) {
        int p = c;
        for (int r = c + 1; r < n; r++)
            if (std::fabs(LU[r * n + c]) > std::fabs(LU[p * n + c]))
                p = r;
        if (std::fabs(LU[p * n + c]) < 1e-10)
            return false;
        Pivot[c] = p;
        if (p != c)
            for (int k = 0; k < n; k++)
                std::swap(LU[c * n + k], LU[p * n + k]);
        for (int r = c + 1; r < n; r++) {
            const double f = LU[r * n + c] /= LU[c * n + c];
            for (int k = c + 1; k < n; k++)
                LU[r * n + k] -= f * LU[c * n + k];
        }
    }
    return true;
}

void SpaceStruct::Solve(double *X, int Step) const
{
    const int n = Len;
    for (int c = 0; c < n; c++)
        if (Pivot[c] != c)
            std::swap(X[c * Step], X[Pivot[c] * Step]);
    for (int r = 1; r < n; r++)
        for (int c = 0; c < r; c++)
            X[r * Step] -= LU[r * n + c] * X[c * Step];
    for (int r = n; r-- > 0;) {
        for (int c = r + 1; c < n; c++)
            X[r * Step] -= LU[r * n + c] * X[c * Step];
        X[r * Step] /= LU[r * n + r];
    }
}

/* The knots of one direction that matter for nesting: all of them, or a */
/* periodic direction's domain knots (its wrap-around knots repeat them). */
std::vector<double> NestKnots(const double *KV, int Len, int Order, bool Periodic)
{
    const int n = KVLen(Len, Order, Periodic);
    if (!Periodic)
        return std::vector<double>(KV, KV + n);
    const int Float = vrn_cagd::EvalLen(Len, Order, Periodic);
    return std::vector<double>(KV + Order - 1, KV + Float + 1);
}

/* Whether Coarse (sorted) is a sub-multiset of Fine (sorted), knots     */
/* equal within Tol.                                                       */
bool SubMultiset(const std::vector<double> &Coarse, const std::vector<double> &Fine, double Tol)
{
    size_t j = 0;
    for (double c : Coarse) {
        while (j < Fine.size() && Fine[j] < c - Tol)
            j++;
        if (j == Fine.size() || std::fabs(Fine[j] - c) > Tol)
            return false;
        j++;
    }
    return true;
}

/* Whether a periodic knot vector's wrap-around knots repeat its domain's */
/* spacing, which its basis functions' periodicity needs.                 */
bool ProperPeriodic(const double *KV, int Len, int Order, double Tol)
{
    const int Float = vrn_cagd::EvalLen(Len, Order, true);
    const double Period = KV[Float] - KV[Order - 1];
    for (int l = 0; l < KVLen(Len, Order, true); l++) {
        const int m = l + Len;
        if (m < KVLen(Len, Order, true) && std::fabs(KV[m] - KV[l] - Period) > Tol)
            return false;
    }
    return true;
}

/* The finer of two directions (a's knots, length, order, periodic and    */
/* b's), when nested; false when they are not. *Same: both have the same  */
/* knots, and S is not factored (the points add up directly).             */
struct DirStruct {
    const double *KV;
    int Len, Order;
    bool Periodic;
};
bool FinerSpace(const DirStruct &a, const DirStruct &b, SpaceStruct &S, bool *Same)
{
    if (a.Order != b.Order || a.Periodic != b.Periodic || a.Order < 2 || a.KV == nullptr || b.KV == nullptr)
        return false;
    const std::vector<double> Ka = NestKnots(a.KV, a.Len, a.Order, a.Periodic),
                              Kb = NestKnots(b.KV, b.Len, b.Order, b.Periodic);
    const double Width = std::fabs(Ka.back() - Ka.front()) + std::fabs(Kb.back() - Kb.front());
    const double Tol = 1e-12 * std::max(Width, 1.0);
    const DirStruct *F = nullptr;
    if (Ka.size() >= Kb.size() && SubMultiset(Kb, Ka, Tol))
        F = &a;
    else if (Kb.size() > Ka.size() && SubMultiset(Ka, Kb, Tol))
        F = &b;
    if (F == nullptr)
        return false;
    *Same = Ka.size() == Kb.size();
    const double *Other = F == &a ? b.KV : a.KV;
    const int OtherLen = F == &a ? b.Len : a.Len;
    if (F->Periodic &&
        !(ProperPeriodic(F->KV, F->Len, F->Order, Tol) && ProperPeriodic(Other, OtherLen, F->Order, Tol)))
        return false;
    S.KV.assign(F->KV, F->KV + KVLen(F->Len, F->Order, F->Periodic));
    S.Order = F->Order;
    S.Len = F->Len;
    S.Periodic = F->Periodic;
    const int Float = vrn_cagd::EvalLen(S.Len, S.Order, S.Periodic);
    S.TMin = S.KV[S.Order - 1];
    S.TMax = S.KV[Float];
    /* A dense solve: larger nested spaces are left to the piecewise sum. */
    return *Same || (S.Len <= MaxCollocation && S.Factor());
}

/* A direction of a B-spline or Bezier record. */
DirStruct Dir(CagdGeomType Bezier, CagdGeomType GType, const double *KV, int Len, int Order, bool Periodic,
              std::vector<double> &Own)
{
    if (GType == Bezier) {
        Own.assign(Len, 0.0);
        Own.insert(Own.end(), Len, 1.0);
        return DirStruct{Own.data(), Len, Len, false};
    }
    return DirStruct{KV, Len, Order, Periodic};
}

bool Polynomial(CagdPointType a, CagdPointType b)
{
    return !CAGD_IS_RATIONAL_PT(a) && !CAGD_IS_RATIONAL_PT(b);
}

/* The result's point type: the more coordinates of the two. */
CagdPointType SumType(CagdPointType a, CagdPointType b)
{
    return CAGD_NUM_OF_PT_COORD(a) >= CAGD_NUM_OF_PT_COORD(b) ? a : b;
}

/* Whether two values agree to the sum's scale. */
bool Agree(const double *x, const double *y, int Dim, double Scale)
{
    for (int c = 1; c <= Dim; c++)
        if (std::fabs(x[c] - y[c]) > 1e-9 * Scale)
            return false;
    return true;
}

double PointsScale(CagdRType *const *P, int n, int Dim)
{
    double s = 1.0;
    for (int c = 1; c <= Dim; c++)
        for (int i = 0; i < n; i++)
            s = std::max(s, std::fabs(P[c][i]));
    return s;
}

/* R = A + Sign B point by point, n points of Dim coordinates (missing ones */
/* zero).                                                                    */
void AddPoints(CagdRType *const *R, CagdRType *const *A, CagdPointType TA, CagdRType *const *B, CagdPointType TB,
               double Sign, int n, int Dim)
{
    for (int c = 1; c <= Dim; c++)
        for (int i = 0; i < n; i++)
            R[c][i] = (c <= CAGD_NUM_OF_PT_COORD(TA) ? A[c][i] : 0.0) +
                      Sign * (c <= CAGD_NUM_OF_PT_COORD(TB) ? B[c][i] : 0.0);
}

} // namespace

namespace vrn_symb {

CagdCrvStruct *NestedCrvSum(const CagdCrvStruct *a, const CagdCrvStruct *b, double Sign)
{
    const auto Kind = [](const CagdCrvStruct *c) {
        /* A bad record is left to the piecewise sum, which reports it. */
        return c != nullptr && c->Pnext == nullptr &&
               (c->GType == CAGD_CBSPLINE_TYPE || c->GType == CAGD_CBEZIER_TYPE) && vrn_cagd::CrvOk(c, false);
    };
    /* Two Bezier curves keep their Bezier sum. */
    if (!Kind(a) || !Kind(b) || !Polynomial(a->PType, b->PType) ||
        (a->GType == CAGD_CBEZIER_TYPE && b->GType == CAGD_CBEZIER_TYPE))
        return nullptr;
    std::vector<double> OwnA, OwnB;
    SpaceStruct S;
    bool Same = false;
    if (!FinerSpace(Dir(CAGD_CBEZIER_TYPE, a->GType, a->KnotVector, a->Length, a->Order, a->Periodic, OwnA),
                    Dir(CAGD_CBEZIER_TYPE, b->GType, b->KnotVector, b->Length, b->Order, b->Periodic, OwnB), S, &Same))
        return nullptr;
    const CagdPointType PType = SumType(a->PType, b->PType);
    const int Dim = CAGD_NUM_OF_PT_COORD(PType), n = S.Len;
    auto Value = [&](double t, double *R) {
        double Ra[CAGD_MAX_PT_SIZE] = {0}, Rb[CAGD_MAX_PT_SIZE] = {0};
        CagdCrvEvalToData(a, t, Ra);
        CagdCrvEvalToData(b, t, Rb);
        for (int c = 1; c <= Dim; c++)
            R[c] = (c <= CAGD_NUM_OF_PT_COORD(a->PType) ? Ra[c] : 0.0) +
                   Sign * (c <= CAGD_NUM_OF_PT_COORD(b->PType) ? Rb[c] : 0.0);
    };
    CagdCrvStruct *R = BspPeriodicCrvNew(n, S.Order, S.Periodic, PType);
    if (R == nullptr)
        return nullptr;
    std::copy(S.KV.begin(), S.KV.end(), R->KnotVector);
    if (Same) {
        AddPoints(R->Points, a->Points, a->PType, b->Points, b->PType, Sign, n, Dim);
        return R;
    }
    std::vector<double> X(n);
    for (int c = 1; c <= Dim; c++) {
        for (int i = 0; i < n; i++) {
            double V[CAGD_MAX_PT_SIZE];
            Value(S.Nodes[i], V);
            X[i] = V[c];
        }
        S.Solve(X.data(), 1);
        std::copy(X.begin(), X.end(), R->Points[c]);
    }
    /* Between the nodes the result must be the sum: else the spaces were */
    /* not nested after all.                                                */
    const double Scale = PointsScale(R->Points, n, Dim);
    for (int i = 0; i <= 2 * n; i++) {
        const double t = S.TMin + (S.TMax - S.TMin) * (i + 0.5) / (2 * n + 1);
        double V[CAGD_MAX_PT_SIZE], W[CAGD_MAX_PT_SIZE];
        Value(t, V);
        CagdCrvEvalToData(R, t, W);
        if (!Agree(V, W, Dim, Scale)) {
            CagdCrvFree(R);
            return nullptr;
        }
    }
    return R;
}

CagdSrfStruct *NestedSrfSum(const CagdSrfStruct *a, const CagdSrfStruct *b, double Sign)
{
    const auto Kind = [](const CagdSrfStruct *s) {
        return s != nullptr && s->Pnext == nullptr &&
               (s->GType == CAGD_SBSPLINE_TYPE || s->GType == CAGD_SBEZIER_TYPE) && vrn_cagd::SrfOk(s, false);
    };
    if (!Kind(a) || !Kind(b) || !Polynomial(a->PType, b->PType) ||
        (a->GType == CAGD_SBEZIER_TYPE && b->GType == CAGD_SBEZIER_TYPE))
        return nullptr;
    std::vector<double> Own[4];
    SpaceStruct U, V;
    bool USame = false, VSame = false;
    if (!FinerSpace(Dir(CAGD_SBEZIER_TYPE, a->GType, a->UKnotVector, a->ULength, a->UOrder, a->UPeriodic, Own[0]),
                    Dir(CAGD_SBEZIER_TYPE, b->GType, b->UKnotVector, b->ULength, b->UOrder, b->UPeriodic, Own[1]), U,
                    &USame) ||
        !FinerSpace(Dir(CAGD_SBEZIER_TYPE, a->GType, a->VKnotVector, a->VLength, a->VOrder, a->VPeriodic, Own[2]),
                    Dir(CAGD_SBEZIER_TYPE, b->GType, b->VKnotVector, b->VLength, b->VOrder, b->VPeriodic, Own[3]), V,
                    &VSame))
        return nullptr;
    /* One same direction beside a nested one is solved as nested. */
    if (USame != VSame) {
        if ((USame && !(U.Len <= MaxCollocation && U.Factor())) || (VSame && !(V.Len <= MaxCollocation && V.Factor())))
            return nullptr;
    }
    const CagdPointType PType = SumType(a->PType, b->PType);
    const int Dim = CAGD_NUM_OF_PT_COORD(PType), nu = U.Len, nv = V.Len;
    auto Value = [&](double u, double v, double *R) {
        double Ra[CAGD_MAX_PT_SIZE] = {0}, Rb[CAGD_MAX_PT_SIZE] = {0};
        CagdSrfEvalToData(a, u, v, Ra);
        CagdSrfEvalToData(b, u, v, Rb);
        for (int c = 1; c <= Dim; c++)
            R[c] = (c <= CAGD_NUM_OF_PT_COORD(a->PType) ? Ra[c] : 0.0) +
                   Sign * (c <= CAGD_NUM_OF_PT_COORD(b->PType) ? Rb[c] : 0.0);
    };
    CagdSrfStruct *R = BspPeriodicSrfNew(nu, nv, U.Order, V.Order, U.Periodic, V.Periodic, PType);
    if (R == nullptr)
        return nullptr;
    std::copy(U.KV.begin(), U.KV.end(), R->UKnotVector);
    std::copy(V.KV.begin(), V.KV.end(), R->VKnotVector);
    if (USame && VSame) {
        AddPoints(R->Points, a->Points, a->PType, b->Points, b->PType, Sign, nu * nv, Dim);
        return R;
    }
    /* Point (i, j) at i + nu j: the U systems run along rows, the V ones  */
    /* down columns.                                                        */
    std::vector<double> X(static_cast<size_t>(nu) * nv);
    for (int c = 1; c <= Dim; c++) {
        for (int j = 0; j < nv; j++)
            for (int i = 0; i < nu; i++) {
                double Val[CAGD_MAX_PT_SIZE];
                Value(U.Nodes[i], V.Nodes[j], Val);
                X[i + nu * j] = Val[c];
            }
        for (int j = 0; j < nv; j++)
            U.Solve(&X[nu * j], 1);
        for (int i = 0; i < nu; i++)
            V.Solve(&X[i], nu);
        std::copy(X.begin(), X.end(), R->Points[c]);
    }
    const double Scale = PointsScale(R->Points, nu * nv, Dim);
    for (int j = 0; j <= nv; j++)
        for (int i = 0; i <= nu; i++) {
            const double u = U.TMin + (U.TMax - U.TMin) * (i + 0.5) / (nu + 1),
                         v = V.TMin + (V.TMax - V.TMin) * (j + 0.5) / (nv + 1);
            double Val[CAGD_MAX_PT_SIZE], W[CAGD_MAX_PT_SIZE];
            Value(u, v, Val);
            CagdSrfEvalToData(R, u, v, W);
            if (!Agree(Val, W, Dim, Scale)) {
                CagdSrfFree(R);
                return nullptr;
            }
        }
    return R;
}

} // namespace vrn_symb
