/* Knot removal from B-spline curves within a bound on the change, checked
 * against the input refined back to its own knots. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "symb/symb_poly.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

using namespace vrn_symb;

namespace {

int FirstCoord(const CagdCrvStruct *C)
{
    return CAGD_IS_RATIONAL_PT(C->PType) ? 0 : 1;
}

/* Crv without knot KV[r]: inserting it back into the new knots U gives   */
/* P_i = a_i Q_i + (1 - a_i) Q_(i-1) for i = k - p + 1 .. k (k = r - 1),  */
/* a_i = (u - U_i) / (U_(i+p) - U_i), and P_i = Q_i before, Q_(i-1) after; */
/* the free Q_(k-p+1) .. Q_(k-1) fit those p equations by least squares. */
/* NULL when they do not fix the free points.                              */
CagdCrvStruct *WithoutKnot(const CagdCrvStruct *Crv, int r)
{
    const int p = Crv->Order - 1, n = Crv->Length - 1, k = r - 1, m = p - 1;
    const double u = Crv->KnotVector[r];
    CagdCrvStruct *C = BspCrvNew(n, Crv->Order, Crv->PType);
    double *U = C->KnotVector;
    for (int i = 0, j = 0; i < Crv->Length + Crv->Order; i++)
        if (i != r)
            U[j++] = Crv->KnotVector[i];
    Matrix A(p, std::vector<double>(std::max(m, 0), 0.0));
    std::vector<double> Alpha(p);
    for (int e = 0; e < p; e++) {
        const int i = k - p + 1 + e;
        const double Den = U[i + p] - U[i];
        Alpha[e] = Den > 0.0 ? (u - U[i]) / Den : 0.0;
        if (i <= k - 1)
            A[e][i - (k - p + 1)] = Alpha[e];
        if (i - 1 >= k - p + 1)
            A[e][i - 1 - (k - p + 1)] = 1.0 - Alpha[e];
    }
    const int c0 = FirstCoord(Crv), c1 = CAGD_NUM_OF_PT_COORD(Crv->PType);
    for (int c = c0; c <= c1; c++) {
        for (int j = 0; j <= k - p; j++)
            C->Points[c][j] = Crv->Points[c][j];
        for (int j = k; j < n; j++)
            C->Points[c][j] = Crv->Points[c][j + 1];
    }
    if (m <= 0)
        return C;
    /* The normal equations N x = b, one column of b per coordinate. */
    Matrix N(m, std::vector<double>(m, 0.0)), b(m, std::vector<double>(c1 - c0 + 1, 0.0));
    for (int e = 0; e < p; e++) {
        const int i = k - p + 1 + e;
        for (int c = c0; c <= c1; c++) {
            double Rhs = Crv->Points[c][i];
            if (i == k)
                Rhs -= Alpha[e] * C->Points[c][k];
            if (i - 1 == k - p)
                Rhs -= (1.0 - Alpha[e]) * C->Points[c][k - p];
            for (int a = 0; a < m; a++)
                b[a][c - c0] += A[e][a] * Rhs;
        }
        for (int a = 0; a < m; a++)
            for (int d = 0; d < m; d++)
                N[a][d] += A[e][a] * A[e][d];
    }
    if (!SolveDense(N, b)) {
        CagdCrvFree(C);
        return nullptr;
    }
    for (int a = 0; a < m; a++)
        for (int c = c0; c <= c1; c++)
            C->Points[c][k - p + 1 + a] = b[a][c - c0];
    return C;
}

/* The largest distance of corresponding control points of two records of */
/* one point type and length.                                             */
double PointsApart(const CagdCrvStruct *a, const CagdCrvStruct *b)
{
    double Max = 0.0;
    for (int i = 0; i < a->Length; i++) {
        double s = 0.0;
        for (int c = FirstCoord(a); c <= CAGD_NUM_OF_PT_COORD(a->PType); c++)
            s += (a->Points[c][i] - b->Points[c][i]) * (a->Points[c][i] - b->Points[c][i]);
        Max = std::max(Max, std::sqrt(s));
    }
    return Max;
}

/* Whether Cand, refined by the removed knots, stays within Tol of Orig. */
bool StaysNear(const CagdCrvStruct *Cand, std::vector<double> Removed, const CagdCrvStruct *Orig, double Tol)
{
    std::sort(Removed.begin(), Removed.end());
    CagdCrvStruct *Back = CagdCrvRefineAtParams(Cand, false, Removed.data(), static_cast<int>(Removed.size()));
    const bool Near = Back != nullptr && Back->Length == Orig->Length && PointsApart(Back, Orig) <= Tol;
    CagdCrvFree(Back);
    return Near;
}

/* One more removable knot taken out of *Cur; false when none is. */
bool RemoveOne(CagdCrvStruct **Cur, std::vector<double> &Removed, const CagdCrvStruct *Orig, double Tol)
{
    const CagdCrvStruct *C = *Cur;
    for (int r = C->Order; r < C->Length; r++) {
        const double u = C->KnotVector[r];
        if (u <= C->KnotVector[C->Order - 1] || u >= C->KnotVector[C->Length] || C->KnotVector[r + 1] == u)
            continue; /* Interior knot values only, each once, at its last copy. */
        CagdCrvStruct *Cand = WithoutKnot(C, r);
        if (Cand == nullptr)
            continue;
        Removed.push_back(C->KnotVector[r]);
        if (StaysNear(Cand, Removed, Orig, Tol)) {
            CagdCrvFree(*Cur);
            *Cur = Cand;
            return true;
        }
        Removed.pop_back();
        CagdCrvFree(Cand);
    }
    return false;
}

} // namespace

CagdCrvStruct *SymbRmKntBspCrvRemoveKnots(const CagdCrvStruct *Crv, CagdRType Tol)
{
    if (!(Tol > 0.0) || !std::isfinite(Tol)) {
        SymbFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    Breaks B;
    CagdCrvStruct *Orig = CrvAsPieces(Crv, B);
    if (Orig == nullptr)
        return nullptr;
    CagdCrvStruct *Cur = CagdCrvCopy(Orig);
    std::vector<double> Removed;
    while (RemoveOne(&Cur, Removed, Orig, Tol))
        ;
    CagdCrvFree(Orig);
    return Cur;
}

CagdCrvStruct *SymbRmKntBspCrvCleanKnots(const CagdCrvStruct *Crv)
{
    if (Crv == nullptr || Crv->Points[1] == nullptr) {
        SymbFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    double Size = 1.0;
    for (int c = 0; c <= CAGD_NUM_OF_PT_COORD(Crv->PType); c++)
        for (int i = 0; Crv->Points[c] != nullptr && i < Crv->Length; i++)
            Size = std::max(Size, std::fabs(Crv->Points[c][i]));
    return SymbRmKntBspCrvRemoveKnots(Crv, 1e-10 * Size);
}
