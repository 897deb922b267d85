/* Traced intersection curves made dense enough that the straight pieces
 * between their points stay on both surfaces: midpoints that stray are
 * pulled onto the curve by Newton's method and inserted. */
#include <algorithm>
#include <cmath>

#include "mdl/mdl_bool_internal.h"
#include "vorn/cagd_lib.h"

namespace vorn_mdl {

namespace {

/* The point of both surfaces near X, by minimum-norm Newton steps on      */
/* S1(u1, v1) - S2(u2, v2) = 0; false when it does not converge.          */
bool OntoBoth(const CagdSrfStruct *S1, const CagdSrfStruct *S2, Pt4 &X, CagdRType Tol)
{
    for (int It = 0; It < 12; It++) {
        CagdRType A[3][3], B[3][3];
        if (!CagdSrfEvalDerivsE3(S1, X[0], X[1], 1, A) || !CagdSrfEvalDerivsE3(S2, X[2], X[3], 1, B))
            return false;
        const CagdRType F[3] = {A[0][0] - B[0][0], A[0][1] - B[0][1], A[0][2] - B[0][2]};
        if (std::hypot(F[0], F[1], F[2]) <= Tol)
            return true;
        /* J = [S1u S1v -S2u -S2v]; dX = -J^T (J J^T)^-1 F. */
        const CagdRType *Col[4] = {A[1], A[2], B[1], B[2]};
        const CagdRType Sign[4] = {1, 1, -1, -1};
        CagdRType M[3][3] = {};
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++)
                for (int k = 0; k < 4; k++)
                    M[r][c] += Col[k][r] * Col[k][c];
        const CagdRType Det = M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) -
                              M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
                              M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
        if (!(std::fabs(Det) > 0))
            return false;
        CagdRType y[3];
        for (int i = 0; i < 3; i++) {
            CagdRType N[3][3];
            std::copy(&M[0][0], &M[0][0] + 9, &N[0][0]);
            for (int r = 0; r < 3; r++)
                N[r][i] = F[r];
            y[i] =
                (N[0][0] * (N[1][1] * N[2][2] - N[1][2] * N[2][1]) - N[0][1] * (N[1][0] * N[2][2] - N[1][2] * N[2][0]) +
                 N[0][2] * (N[1][0] * N[2][1] - N[1][1] * N[2][0])) /
                Det;
        }
        for (int k = 0; k < 4; k++)
            X[k] -= Sign[k] * (Col[k][0] * y[0] + Col[k][1] * y[1] + Col[k][2] * y[2]);
        CagdRType U0, U1, V0, V1;
        CagdSrfDomain(S1, &U0, &U1, &V0, &V1);
        X[0] = std::clamp(X[0], U0, U1), X[1] = std::clamp(X[1], V0, V1);
        CagdSrfDomain(S2, &U0, &U1, &V0, &V1);
        X[2] = std::clamp(X[2], U0, U1), X[3] = std::clamp(X[3], V0, V1);
    }
    return false;
}

} // namespace

void RefineOnBoth(const CagdSrfStruct *S1, const CagdSrfStruct *S2, CagdRType Tol, std::vector<Pt4> &Crv)
{
    /* Bounded work where Newton's method wanders (near tangencies). */
    const size_t MaxPts = 64 * Crv.size();
    std::vector<Pt4> Out{Crv.front()};
    for (size_t k = 1; k < Crv.size(); k++) {
        /* Halves of the step, deepest first, until each midpoint is on   */
        /* the chord within Tol.                                           */
        std::vector<std::pair<Pt4, int>> Stack{{Crv[k], 0}};
        while (!Stack.empty()) {
            const Pt4 a = Out.back(), b = Stack.back().first;
            const int Depth = Stack.back().second;
            Pt4 m = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2, (a[3] + b[3]) / 2};
            CagdRType Pa[3], Pb[3], Pm[3];
            bool Split = false;
            if (Depth < 8 && Out.size() < MaxPts && OntoBoth(S1, S2, m, Tol * 1e-3) &&
                CagdSrfEvalE3(S1, a[0], a[1], Pa) && CagdSrfEvalE3(S1, b[0], b[1], Pb) &&
                CagdSrfEvalE3(S1, m[0], m[1], Pm)) {
                /* A midpoint polished farther off than the step is long */
                /* left the curve: the step stays as it is.               */
                const CagdRType Off =
                    std::hypot(Pm[0] - (Pa[0] + Pb[0]) / 2, Pm[1] - (Pa[1] + Pb[1]) / 2, Pm[2] - (Pa[2] + Pb[2]) / 2);
                Split = Off > Tol && Off < std::hypot(Pa[0] - Pb[0], Pa[1] - Pb[1], Pa[2] - Pb[2]);
            }
            if (Split)
                Stack.push_back({m, Depth + 1});
            else {
                Out.push_back(b);
                Stack.pop_back();
            }
        }
    }
    Crv = std::move(Out);
}

} // namespace vorn_mdl
