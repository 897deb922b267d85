/* Cycles of the map that a control curve or surface draws: the points x_i of
 * its domain with X(x_{i+1}) = Y(x_i), X its first coordinates and Y the
 * next ones. */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
#include "vorn/lib_errors.h"

namespace {

constexpr int CycleMaxLength = 16;

using vrn_mvar::Point;

/* Point i of a cycle of points of B coordinates each. */
Point CyclePoint(const Point &t, int B, int i)
{
    return Point(t.begin() + i * B, t.begin() + (i + 1) * B);
}

/* a before b in lexicographic order, coordinates within Tol equal. */
bool PointBefore(const Point &a, const Point &b, double Tol)
{
    for (size_t i = 0; i < a.size(); i++)
        if (std::fabs(a[i] - b[i]) > Tol)
            return a[i] < b[i];
    return false;
}

/* The cycle repeats with a period below its length. */
bool ShorterPeriod(const Point &t, int B, double Tol)
{
    const int n = static_cast<int>(t.size()) / B;
    for (int p = 1; p < n; p++) {
        if (n % p != 0)
            continue;
        bool Same = true;
        for (int i = 0; i + p < n && Same; i++)
            Same = vrn_mvar::DistInf(CyclePoint(t, B, i), CyclePoint(t, B, i + p)) < Tol;
        if (Same)
            return true;
    }
    return false;
}

/* The n-cycles of the map of MV (B = Dim parameters, 2 B coordinates). */
MvarPtStruct *NCycles(const MvarMVStruct *MV, int n, double SubdivTol, double NumericTol)
{
    using namespace vrn_mvar;
    using vrn_mvar::MVOwn; /* Not the other files' of the folder. */
    const int B = MV->Dim;
    if (n < 2 || n > CycleMaxLength || CAGD_NUM_OF_PT_COORD(MV->PType) < 2 * B) {
        MvarFatalError(n < 2 || n > CycleMaxLength ? LIB_ERR_PARAM_OUT_DOMAIN : LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    if (CAGD_IS_RATIONAL_PT(MV->PType)) {
        MvarFatalError(LIB_ERR_RATIONAL_NO_SUPPORT);
        return nullptr;
    }
    /* The coordinates at every x_i, as (n B)-variates. */
    std::vector<std::vector<MVOwn>> Coords;
    for (int i = 0; i < n; i++) {
        Coords.push_back(PromotedCoords(MV, n * B, i * B));
        if (static_cast<int>(Coords.back().size()) < 2 * B)
            return nullptr;
    }
    std::vector<MVOwn> Eqs;
    std::vector<const MvarMVStruct *> MVs;
    for (int i = 0; i < n; i++)
        for (int k = 0; k < B; k++) {
            Eqs.push_back(MVSub(Coords[(i + 1) % n][k], Coords[i][B + k]));
            if (Eqs.back() == nullptr)
                return nullptr;
            MVs.push_back(Eqs.back().get());
        }
    std::vector<Point> Roots, Cycles;
    if (!SolvePoints(MVs, {}, SubdivTol, NumericTol, Roots))
        return nullptr;
    /* Every rotation of a cycle solves the system too: keep the one that  */
    /* starts at its (lexicographically) smallest point.                    */
    const double Tol = std::max(SubdivTol, 1e3 * NumericTol);
    for (const Point &t : Roots) {
        bool First = true;
        for (int i = 1; i < n && First; i++)
            First = !PointBefore(CyclePoint(t, B, i), CyclePoint(t, B, 0), Tol);
        if (First && !ShorterPeriod(t, B, Tol))
            Cycles.push_back(t);
    }
    return PtsOf(Cycles);
}

/* The n-cycles of the map G, a curve or a surface, once a multivariate. */
template <typename Geom>
MvarPtStruct *NCyclesOfMap(const Geom *G, MvarMVStruct *(*ToMV)(const Geom *), int n, CagdRType SubdivTol,
                           CagdRType NumericTol)
{
    if (G == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    vrn_mvar::MVOwn M(ToMV(G));
    return M != nullptr ? NCycles(M.get(), n, SubdivTol, NumericTol) : nullptr;
}

} // namespace

MvarPtStruct *MvarCtrlComputeCrvNCycle(const CagdCrvStruct *Crv, int n, CagdRType SubdivTol, CagdRType NumericTol)
{
    return NCyclesOfMap(Crv, MvarCnvrtCrvToMV, n, SubdivTol, NumericTol);
}

MvarPtStruct *MvarCtrlComputeSrfNCycle(const CagdSrfStruct *Srf, int n, CagdRType SubdivTol, CagdRType NumericTol)
{
    return NCyclesOfMap(Srf, MvarCnvrtSrfToMV, n, SubdivTol, NumericTol);
}
