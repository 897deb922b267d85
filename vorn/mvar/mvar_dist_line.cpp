/* Distances of curves and surfaces to lines, as distances of the mapped
 * free-form to the origin: the map sends every point to its offset from
 * the line, so it applies to the control points (numerators and weights
 * alike). */
#include <algorithm>
#include <cmath>
#include <memory>

#include "mvar/mvar_dist_point.h"
#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

namespace vrn_mvar {
namespace {

const CagdPType Origin = {0.0, 0.0, 0.0};

/* The free-form with every control point x / w replaced by Map(x, w)    */
/* (Coords new coordinates), weights kept.                                 */
MVOwn Mapped(const MvarMVStruct *FF, int Coords, const std::function<void(const double *, double, double *)> &Map)
{
    MVOwn Open(FF != nullptr ? OpenBspCopy(FF) : nullptr);
    if (Open == nullptr)
        return nullptr;
    const bool Rational = CAGD_IS_RATIONAL_PT(Open->PType);
    MVOwn R(MvarBspMVNew(Open->Dim, Open->Lengths, Open->Orders, CAGD_MAKE_PT_TYPE(Rational, Coords)));
    if (R == nullptr)
        return nullptr;
    for (int d = 0; d < Open->Dim; d++)
        std::copy(Open->KnotVectors[d], Open->KnotVectors[d] + Open->Lengths[d] + Open->Orders[d], R->KnotVectors[d]);
    const int In = CAGD_NUM_OF_PT_COORD(Open->PType);
    for (int i = 0; i < NumPts(Open.get()); i++) {
        // Missing coordinates count as zero, so planar input lies in z = 0; coordinates past the
        // third are dropped.
        double x[3] = {0.0, 0.0, 0.0}, y[3];
        for (int c = 0; c < std::min(In, 3); c++)
            x[c] = Open->Points[c + 1][i];
        const double w = Rational ? Open->Points[0][i] : 1.0;
        // Map works on numerators: the point (2, 6) with weight 2 arrives as x = (4, 12), w = 2.
        // It must be linear in x and w together, so constants have to be multiplied by w, and it
        // must set the first Coords entries of y.
        Map(x, w, y);
        if (Rational)
            R->Points[0][i] = w;
        for (int c = 0; c < Coords; c++)
            R->Points[c + 1][i] = y[c];
    }
    return R;
}

/* The planar line's signed distance, (a x + b y + c w) / |(a, b)|. */
MVOwn LineOffset(const CagdCrvStruct *Crv, const CagdLType Line)
{
    const double n = std::hypot(Line[0], Line[1]);
    if (Crv == nullptr || !(n > 0.0)) {
        SymbFatalError(Crv == nullptr ? LIB_ERR_NULL_ARGUMENT : LIB_ERR_DEGENERATE);
        return nullptr;
    }
    const MVOwn MV(MvarCnvrtCrvToMV(Crv));
    return Mapped(MV.get(), 1, [&](const double *x, double w, double *y) {
        // For 3x + 4y - 10 = 0, n is 5 and the point (2, 6) gets (6 + 24 - 10) / 5 = 4. With
        // weight 2 the numerator is (12 + 48 - 20) / 5 = 8, again 4 after division.
        y[0] = (Line[0] * x[0] + Line[1] * x[1] + Line[2] * w) / n;
    });
}

/* x -> M (x - P), M the projection normal to the unit direction. */
MVOwn LineOffset(const CagdSrfStruct *Srf, const CagdPType LnPt, const CagdVType LnDir)
{
    const double n = std::sqrt(LnDir[0] * LnDir[0] + LnDir[1] * LnDir[1] + LnDir[2] * LnDir[2]);
    if (Srf == nullptr || !(n > 0.0)) {
        MvarFatalError(Srf == nullptr ? LIB_ERR_NULL_ARGUMENT : LIB_ERR_ZERO_LENGTH_VEC);
        return nullptr;
    }
    const double V[3] = {LnDir[0] / n, LnDir[1] / n, LnDir[2] / n};
    const MVOwn MV(MvarCnvrtSrfToMV(Srf));
    return Mapped(MV.get(), 3, [&](const double *x, double w, double *y) {
        // Line point (1, 0, 0), unit direction (0, 0, 1) and surface point (4, 4, 7) with weight 1
        // give d = (3, 4, 7), Along = 7 and y = (3, 4, 0), whose length 5 is the distance.
        double d[3], Along = 0.0;
        for (int c = 0; c < 3; c++) {
            d[c] = x[c] - LnPt[c] * w;
            Along += d[c] * V[c];
        }
        for (int c = 0; c < 3; c++)
            y[c] = d[c] - Along * V[c];
    });
}

// The products for local queries are asked for as well, since LocalPtDist returns null without
// them. The handle keeps no pointer to MV, so a temporary may be passed.
std::unique_ptr<MvarPtDistPrepStruct> LocalPrepOf(const MVOwn &MV)
{
    auto Prep = std::make_unique<MvarPtDistPrepStruct>();
    return MV != nullptr && PrepPtDist(MV.get(), *Prep, true) ? std::move(Prep) : nullptr;
}

/* The roots of one scalar of the curve's parameter, with the signed       */
/* offset's absolute value beside them.                                   */
void ScalarRoots(const MVOwn &F, const MvarMVStruct *Offset, double Eps, std::vector<Point> &Out)
{
    if (F == nullptr)
        return;
    // The largest coefficient scales the tolerance of the solver, so that it follows the size of
    // F. A scalar that vanishes everywhere has no isolated roots and adds none.
    double Size = 0.0;
    for (int i = 0; i < NumPts(F.get()); i++)
        Size = std::max(Size, std::fabs(F->Points[1][i]));
    if (Size == 0.0 || IdenticallyZero(F.get()))
        return;
    std::vector<Point> Roots;
    if (!SolvePoints({F.get()}, {}, Eps, 1e-10 * Size, Roots))
        return;
    for (Point &t : Roots) {
        // The offset is evaluated before the distance is appended, while t still holds the
        // parameter alone; afterwards t[0] is the parameter and t[1] the distance.
        CagdRType R[CAGD_MAX_PT_SIZE];
        MvarMVEvalToData(Offset, t.data(), R);
        t.push_back(std::fabs(CAGD_IS_RATIONAL_PT(Offset->PType) ? R[1] / R[0] : R[1]));
        Out.push_back(std::move(t));
    }
}

} // namespace
} // namespace vrn_mvar

using vrn_mvar::Point;

// The offset is a curve with one coordinate, so its distance to the origin is the distance to the
// line. If the search fails, the start of the domain is returned, or 0 for a null curve.
CagdRType SymbDistCrvLine(const CagdCrvStruct *Crv, const CagdLType Line, CagdBType MinDist, CagdRType Eps)
{
    CagdRType t0 = 0.0, t1 = 0.0;
    if (Crv != nullptr)
        CagdCrvDomain(Crv, &t0, &t1);
    const vrn_mvar::MVOwn Offset = vrn_mvar::LineOffset(Crv, Line);
    Point t;
    double Dist = 0.0;
    vrn_mvar::ExtremeQuery Q;
    Q.Max = !MinDist;
    Q.SubdivTol = Eps;
    return vrn_mvar::GlobalPtDistOnce(Offset.get(), vrn_mvar::Origin, Q, t, &Dist) ? t[0] : t0;
}

CagdPtStruct *SymbLclDistCrvLine(const CagdCrvStruct *Crv, const CagdLType Line, CagdRType Eps, CagdBType InterPos,
                                 CagdBType ExtremPos)
{
    const vrn_mvar::MVOwn L = vrn_mvar::LineOffset(Crv, Line);
    if (L == nullptr)
        return nullptr;
    const double Tol = std::max(std::fabs(Eps), 1e-10);
    const vrn_mvar::ScalarSet S = vrn_mvar::SplitScalars(L.get());
    std::vector<Point> Pts;
    if (InterPos)
        vrn_mvar::ScalarRoots(S[1], L.get(), Tol, Pts);
    if (ExtremPos) {
        vrn_mvar::MVOwn D(MvarMVDerive(S[1].get(), 0));
        // Numerator of the quotient rule, f' w - f w'; the denominator w^2 has no effect on where
        // the derivative is zero.
        if (S[0] != nullptr)
            D = vrn_mvar::MVSub(vrn_mvar::MVMult(D, S[0]),
                                vrn_mvar::MVMult(S[1], vrn_mvar::MVOwn(MvarMVDerive(S[0].get(), 0))));
        vrn_mvar::ScalarRoots(D, L.get(), Tol, Pts);
    }
    std::sort(Pts.begin(), Pts.end(), [](const Point &a, const Point &b) { return a[0] < b[0]; });
    CagdPtStruct *Head = nullptr, **Tail = &Head;
    for (size_t i = 0; i < Pts.size(); i++) {
        // A curve that touches the line has the same parameter as intersection and as extremum,
        // hence the merge. Each entry is compared with its sorted neighbour, kept or not, so a
        // chain of close roots shrinks to its first.
        if (i > 0 && Pts[i][0] - Pts[i - 1][0] < Tol)
            continue;
        *Tail = CagdPtNew();
        (*Tail)->Pt[0] = Pts[i][0];
        (*Tail)->Pt[1] = Pts[i][1];
        Tail = &(*Tail)->Pnext;
    }
    return Head;
}

CagdBType MvarDistSrfLine(const CagdSrfStruct *Srf, const CagdPType LnPt, const CagdVType LnDir, CagdBType MinDist,
                          CagdRType SubdivTol, CagdRType NumerTol, CagdUVType UV)
{
    const vrn_mvar::MVOwn Offset = vrn_mvar::LineOffset(Srf, LnPt, LnDir);
    Point t;
    double Dist = 0.0;
    vrn_mvar::ExtremeQuery Q;
    Q.Max = !MinDist;
    Q.SubdivTol = SubdivTol;
    Q.NumerTol = NumerTol > 0.0 ? NumerTol : Q.NumerTol;
    // On failure UV keeps what the caller had in it.
    if (!vrn_mvar::GlobalPtDistOnce(Offset.get(), vrn_mvar::Origin, Q, t, &Dist))
        return false;
    UV[0] = t[0];
    UV[1] = t[1];
    return true;
}

// Stationary points on the edge of the domain are kept as well; each point holds u, v and the
// distance.
MvarPtStruct *MvarLclDistSrfLine(const CagdSrfStruct *Srf, const CagdPType LnPt, const CagdVType LnDir,
                                 CagdRType SubdivTol, CagdRType NumerTol)
{
    const auto Prep = vrn_mvar::LocalPrepOf(vrn_mvar::LineOffset(Srf, LnPt, LnDir));
    return Prep != nullptr ? vrn_mvar::LocalPtDist(*Prep, vrn_mvar::Origin, SubdivTol, NumerTol, false) : nullptr;
}
