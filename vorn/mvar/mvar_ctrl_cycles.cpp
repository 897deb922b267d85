/* Cycles of the map that a control curve draws: x(t_{i+1}) = y(t_i). */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
#include "vorn/lib_errors.h"

namespace {

constexpr int CycleMaxLength = 16;

/* The cycle repeats with a period below its length. */
bool ShorterPeriod(const vrn_mvar::Point &t, double Tol)
{
    const int n = static_cast<int>(t.size());
    for (int p = 1; p < n; p++) {
        if (n % p != 0)
            continue;
        bool Same = true;
        for (int i = 0; i + p < n && Same; i++)
            Same = std::fabs(t[i] - t[i + p]) < Tol;
        if (Same)
            return true;
    }
    return false;
}

} // namespace

MvarPtStruct *MvarCtrlComputeCrvNCycle(const CagdCrvStruct *Crv, int n, CagdRType SubdivTol, CagdRType NumericTol)
{
    using namespace vrn_mvar;
    using vrn_mvar::MVOwn; /* Not the other files' of the folder. */
    if (Crv == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (n < 2 || n > CycleMaxLength || CAGD_NUM_OF_PT_COORD(Crv->PType) < 2) {
        MvarFatalError(n < 2 || n > CycleMaxLength ? LIB_ERR_PARAM_OUT_DOMAIN : LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    if (CAGD_IS_RATIONAL_PT(Crv->PType)) {
        MvarFatalError(LIB_ERR_RATIONAL_NO_SUPPORT);
        return nullptr;
    }
    MVOwn C(MvarCnvrtCrvToMV(Crv));
    if (C == nullptr)
        return nullptr;
    /* x and y of every t_i, as n-variates. */
    std::vector<std::vector<MVOwn>> Coords;
    for (int i = 0; i < n; i++) {
        Coords.push_back(PromotedCoords(C.get(), n, i));
        if (Coords.back().size() < 2)
            return nullptr;
    }
    std::vector<MVOwn> Eqs;
    std::vector<const MvarMVStruct *> MVs;
    for (int i = 0; i < n; i++) {
        Eqs.push_back(MVSub(Coords[(i + 1) % n][0], Coords[i][1]));
        if (Eqs.back() == nullptr)
            return nullptr;
        MVs.push_back(Eqs.back().get());
    }
    std::vector<Point> Roots, Cycles;
    if (!SolvePoints(MVs, {}, SubdivTol, NumericTol, Roots))
        return nullptr;
    /* Every rotation of a cycle solves the system too: keep the one that  */
    /* starts at its smallest parameter.                                    */
    const double Tol = std::max(SubdivTol, 1e3 * NumericTol);
    for (const Point &t : Roots)
        if (std::min_element(t.begin(), t.end()) == t.begin() && !ShorterPeriod(t, Tol))
            Cycles.push_back(t);
    return PtsOf(Cycles);
}

MvarPtStruct *MvarCtrlComputeSrfNCycle(const CagdSrfStruct *Srf, int n, CagdRType SubdivTol, CagdRType NumericTol)
{
    (void)Srf, (void)n, (void)SubdivTol, (void)NumericTol;
    VornFatalError("Cycles of a surface's map: not implemented yet.\n");
    return nullptr;
}
