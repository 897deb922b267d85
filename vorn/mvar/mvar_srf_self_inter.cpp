/* Self-intersection curves of a surface by the diagonal factor. For
 * points p, q of a convex part of the domain, S(p) - S(q) = M (p - q),
 * M the mean of the Jacobian along the segment from q to p, so off the
 * diagonal p = q the surface meets itself only where M loses rank. When
 * the cones of the partials over the hull of a cell's two rectangles are
 * far enough from parallel, every such M has full rank and the cell holds
 * no self-intersection; such cells (and the pieces searched for seeds)
 * are dropped, and the rest are searched as for two surfaces, each curve
 * marched once with its mirror image. */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_ssi.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_inter.h"
#include "vorn/vrn_base.h"

namespace srf_self_inter {

using namespace vrn_ssi;

/* Whether S is one-to-one over the rectangle [Lo, Hi]: the cones of its   */
/* partials there leave w1 Su + w2 Sv away from zero for all (w1, w2).     */
bool Injective(const Surface &S, const double Lo[2], const double Hi[2])
{
    std::vector<double> D[2];
    for (const Patch &P : S.Pieces) {
        double L[2], H[2];
        for (int d = 0; d < 2; d++) {
            L[d] = std::max(Lo[d], P.Lo[d]);
            H[d] = std::min(Hi[d], P.Hi[d]);
        }
        if (!(L[0] < H[0] && L[1] < H[1]))
            continue;
        const Patch C = CutPatch(P, L, H);
        for (int j = 0; j < C.KV; j++)
            for (int i = 0; i < C.KU; i++)
                for (int d = 0; d < 2; d++)
                    if ((d == 0 ? i + 1 < C.KU : j + 1 < C.KV))
                        for (int c = 1; c <= 3; c++)
                            D[d].push_back(C.At(i + (d == 0), j + (d == 1))[c] - C.At(i, j)[c]);
    }
    const Cone U = ConeOf(D[0]), V = ConeOf(D[1]);
    if (!U.Valid || !V.Valid)
        return false;
    const double Phi =
        std::acos(std::clamp(U.Axis[0] * V.Axis[0] + U.Axis[1] * V.Axis[1] + U.Axis[2] * V.Axis[2], -1.0, 1.0));
    return U.Half + V.Half < Phi && Phi < M_PI - U.Half - V.Half;
}

/* A box of (p, q) within Tol of the diagonal over whose rectangles' hull */
/* S is one-to-one.                                                        */
bool DiagonalFree(const Surface &S, const double *Lo, const double *Hi, double Tol)
{
    double L[2], H[2];
    for (int d = 0; d < 2; d++) {
        if (std::max(Lo[d + 2] - Hi[d], Lo[d] - Hi[d + 2]) > Tol)
            return false;
        L[d] = std::min(Lo[d], Lo[d + 2]);
        H[d] = std::max(Hi[d], Hi[d + 2]);
    }
    return Injective(S, L, H);
}

} // namespace srf_self_inter

MvarPolylineStruct *MvarSrfSelfInterDiagFactor(const CagdSrfStruct *Srf, CagdRType SubdivTol, CagdRType NumericTol)
{
    using namespace vrn_ssi;
    if (Srf != nullptr && CAGD_IS_RATIONAL_PT(Srf->PType)) {
        MvarFatalError(LIB_ERR_RATIONAL_NO_SUPPORT);
        return nullptr;
    }
    Surface S;
    if (!S.Read(Srf) || !ReadTolerances(SubdivTol, SubdivTol, NumericTol))
        return nullptr;
    Budget Work{MVAR_ZERO_MAX_BOXES};
    Problem P;
    SetUp(P, S, S, SubdivTol, SubdivTol, NumericTol, Work);
    P.Mirror = true;
    P.Skip = [&](const double *Lo, const double *Hi) { return srf_self_inter::DiagonalFree(S, Lo, Hi, SubdivTol); };
    P.Excluded = [&](const Pt4 &x) { return std::max(std::fabs(x[0] - x[2]), std::fabs(x[1] - x[3])) < SubdivTol; };
    std::vector<Curve> Curves = TraceAll(P);
    if (Work.Stopped)
        VornFatalErrorPrintf("MvarSrfSelfInterDiagFactor: stopped at its limit of %d subdivisions and steps; the "
                             "curves found so far are returned.\n",
                             MVAR_ZERO_MAX_BOXES);
    return ToPolylines(std::move(Curves), true);
}
