/* Accessibility of a surface from a set of directions: the region where the
 * normal faces every control direction of the direction surface and, with
 * an obstacle, the rays along them miss it, bounded by the traced lines
 * <N, d> = 0, the edges of the obstacle's shadows and the domain's edges. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "mvar/mvar_srf_access.h"
#include "mvar/mvar_srf_frame.h"
#include "vorn/cagd_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_srf_crvtr.h"
#include "vorn/trim_lib.h"

namespace vrn_mvar {
namespace {

/* The distinct control directions of DirSrf as unit vectors. */
std::vector<Dir3> AccessDirs(const CagdSrfStruct *DirSrf)
{
    std::vector<Dir3> Dirs;
    const bool Rat = CAGD_IS_RATIONAL_PT(DirSrf->PType);
    const int n = CAGD_NUM_OF_PT_COORD(DirSrf->PType);
    for (int i = 0; i < DirSrf->ULength * DirSrf->VLength; i++) {
        Dir3 d = {0.0, 0.0, 0.0};
        // A rational point is divided by its weight, and coordinates the point type lacks stay 0,
        // so a planar (x, y) gives (x, y, 0).
        for (int c = 0; c < n && c < 3; c++)
            d[c] = DirSrf->Points[c + 1][i] / (Rat ? DirSrf->Points[0][i] : 1.0);
        const double Len = std::hypot(d[0], d[1], d[2]);
        // A zero vector has no direction and is dropped; written this way, the test drops a NaN
        // length too.
        if (!(Len > 0.0))
            continue;
        for (double &x : d)
            x /= Len;
        bool Dup = false;
        // Compared after scaling, so (0, 0, 2) and (0, 0, 5) both become (0, 0, 1) and only the
        // first is kept. Each direction kept costs the caller its own traces and sight tests.
        for (const auto &e : Dirs)
            Dup = Dup || std::hypot(e[0] - d[0], e[1] - d[1], e[2] - d[2]) < 1e-12;
        if (!Dup)
            Dirs.push_back(d);
    }
    return Dirs;
}

/* Every control direction faces the unit normal at (u, v). */
bool AccessibleAt(const CagdSrfStruct *Srf, const std::vector<Dir3> &Dirs, double u, double v)
{
    CagdRType N[CAGD_MAX_PT_SIZE]; /* The normal in N[1 .. 3]. */
    // A point without a computable normal counts as not accessible.
    if (CagdSrfNormalToData(Srf, u, v, true, N) == nullptr)
        return false;
    // The product is linear in d, so a normal facing all control directions also faces their
    // combinations with positive weights. A grazing direction, with product 0, fails.
    for (const auto &d : Dirs)
        if (!(N[1] * d[0] + N[2] * d[1] + N[3] * d[2] > 0.0))
            return false;
    return true;
}

/* The rays from Srf(u, v) along every direction miss the obstacle. */
bool InSight(const CagdSrfStruct *Srf, const CagdSrfStruct *Obstacle, const std::vector<Dir3> &Dirs, double u, double v,
             double SubdivTol, double NumericTol)
{
    CagdPType P;
    CagdSrfEvalE3(Srf, u, v, P);
    for (const Dir3 &d : Dirs)
        if (SightBlocked(Obstacle, P, d, SubdivTol, NumericTol))
            return false;
    return true;
}

/* A point just inside a region, left of the first edge of its outer loop */
/* (counter-clockwise).                                                     */
bool InsidePoint(const TrimSrfStruct *Piece, double Eps, double &u, double &v)
{
    // Only the first segment of the outer loop is read, its control points taken as the corners of
    // a polygon.
    const CagdCrvStruct *Loop = Piece->TrimCrvList->TrimCrvSegList->UVCrv;
    for (int i = 0; i + 1 < Loop->Length; i++) {
        const double du = Loop->Points[1][i + 1] - Loop->Points[1][i], dv = Loop->Points[2][i + 1] - Loop->Points[2][i];
        const double Len = std::hypot(du, dv);
        // The edge must be long against the step Eps taken off its middle. For the edge (0, 0) to
        // (1, 0) and Eps = 1e-6, du = 1 and dv = 0 give the point (0.5, 1e-6), to the left of the
        // edge.
        if (Len > 4 * Eps) {
            u = (Loop->Points[1][i] + Loop->Points[1][i + 1]) / 2 - Eps * dv / Len;
            v = (Loop->Points[2][i] + Loop->Points[2][i + 1]) / 2 + Eps * du / Len;
            return true;
        }
    }
    // With no edge long enough u and v stay unset, and the caller skips the region.
    return false;
}

} // namespace
} // namespace vrn_mvar

// Cuts the domain along lines where accessibility can change, then judges each piece by one inner
// point and returns the loops of those that pass. The caller owns the list. NULL means either a
// failure or that no piece passed.
MvarPolylineStruct *MvarSrfAccessibility(const CagdSrfStruct *Srf, const CagdSrfStruct *CheckSrf,
                                         const CagdSrfStruct *DirSrf, CagdRType SubdivTol, CagdRType NumericTol)
{
    using namespace vrn_mvar;
    using vrn_mvar::MVOwn;
    if (Srf == nullptr || DirSrf == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (CheckSrf != nullptr && CagdSrfsSame(Srf, CheckSrf, 1e-12)) {
        /* Every ray starts on the obstacle. */
        MvarFatalError(LIB_ERR_DEGENERATE);
        return nullptr;
    }
    if (!(SubdivTol > 0.0) || !(NumericTol > 0.0)) {
        MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    const std::vector<Dir3> Dirs = AccessDirs(DirSrf);
    if (Dirs.empty()) {
        MvarFatalError(LIB_ERR_ZERO_LENGTH_VEC);
        return nullptr;
    }
    // The frame is built over the unit square whatever the domain of Srf, so traced points must be
    // mapped back before they are used as cuts.
    SrfFrame Fr;
    if (!SrfFrameOf(Srf, 2, 0, Fr))
        return nullptr;
    const MVOwn Regular = RegularPart(Fr);
    if (Regular == nullptr)
        return nullptr;
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    /* The lines where the normal turns across a direction. */
    IPPolygonStruct *Cuts = nullptr;
    for (const auto &d : Dirs) {
        MVOwn Facing = DotConst(Fr.N, d);
        if (Facing == nullptr) {
            IPFreePolygonList(Cuts);
            return nullptr;
        }
        // The normal is perpendicular to d all over, so there is no line to trace; the pieces are
        // still judged by AccessibleAt.
        if (IdenticallyZero(Facing.get()))
            continue;
        // Division by the largest coefficient moves no zero, and makes NumericTol relative to the
        // size of the field.
        const MVOwn F = Normalized(Facing);
        const MvarMVStruct *MVs[2] = {F.get(), Regular.get()};
        // Where the normal vanishes, its product with any direction is zero too. Requiring Regular
        // > 0 keeps such points from being traced as lines.
        const MvarConstraintType Types[2] = {MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_POSITIVE};
        const MvarZeroPrblmStruct Prb{MVs, 2, Types, SubdivTol, NumericTol, SubdivTol};
        MvarPolylineStruct *Lines = MvarMVsZeros1D(&Prb);
        for (const MvarPolylineStruct *L = Lines; L != nullptr; L = L->Pnext) {
            IPVertexStruct *VHead = nullptr, **VTail = &VHead;
            for (const MvarPtStruct *p = L->Pl; p != nullptr; p = p->Pnext) {
                *VTail = IPAllocVertex2(nullptr);
                (*VTail)->Coord[0] = FromUnit(p->Pt[0], U0, U1);
                (*VTail)->Coord[1] = FromUnit(p->Pt[1], V0, V1);
                (*VTail)->Coord[2] = 0.0;
                VTail = &(*VTail)->Pnext;
            }
            // The new polygon goes in front and Cuts owns the whole list, which is why each early
            // return below frees it.
            Cuts = IPAllocPolygon(0, VHead, Cuts);
        }
        MvarPolylineFreeList(Lines);
    }
    // The shadow lines join the same list, since a piece must not straddle a shadow's edge either.
    for (const Dir3 &d : Dirs)
        if (CheckSrf != nullptr && !ShadowLines(Srf, CheckSrf, d, SubdivTol, NumericTol, Cuts)) {
            IPFreePolygonList(Cuts);
            return nullptr;
        }
    TrimSrfStruct *Pieces = TrimSrfsFromContours(Srf, Cuts);
    IPFreePolygonList(Cuts);
    // Scaled by the longer side of the domain: for 0..1 by 0..2 it is 2e-6, and InsidePoint then
    // passes over edges up to 8e-6 long.
    const double Eps = 1e-6 * std::max(U1 - U0, V1 - V0);
    MvarPolylineStruct *Head = nullptr, **Tail = &Head;
    for (const TrimSrfStruct *P = Pieces; P != nullptr; P = P->Pnext) {
        double u, v;
        // The order matters: InsidePoint sets u and v for the tests after it, and InSight comes
        // last because it runs the zero solver for each direction.
        if (P->TrimCrvList == nullptr || !InsidePoint(P, Eps, u, v) || !AccessibleAt(Srf, Dirs, u, v) ||
            (CheckSrf != nullptr && !InSight(Srf, CheckSrf, Dirs, u, v, SubdivTol, NumericTol)))
            continue;
        // Holes are written out as well as the outer loop, each as a polyline of its own, with
        // nothing in the result to tell which is which.
        for (const TrimCrvStruct *Loop = P->TrimCrvList; Loop != nullptr; Loop = Loop->Pnext) {
            const CagdCrvStruct *C = Loop->TrimCrvSegList->UVCrv;
            *Tail = static_cast<MvarPolylineStruct *>(VornMalloc(sizeof(MvarPolylineStruct)));
            (*Tail)->Pnext = nullptr;
            (*Tail)->Attr = nullptr;
            // Starting at the address of Pl lets the null stored after the loop end the list, even
            // for a curve with no points.
            MvarPtStruct **PTail = &(*Tail)->Pl;
            for (int i = 0; i < C->Length; i++) {
                *PTail = MvarPtNew(2);
                (*PTail)->Pt[0] = C->Points[1][i];
                (*PTail)->Pt[1] = C->Points[2][i];
                PTail = &(*PTail)->Pnext;
            }
            *PTail = nullptr;
            Tail = &(*Tail)->Pnext;
        }
    }
    TrimSrfFreeList(Pieces);
    return Head;
}
