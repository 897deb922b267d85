/* Lines of sight from a surface along a direction against an obstacle
 * surface Q(a, b): the ray from P = S(u, v) along d meets Q where Q - P is
 * a positive multiple of d, two equations <Q - P, e1> = <Q - P, e2> = 0 in
 * a frame (d, e1, e2) with <Q - P, d> > 0. Over (u, v, a, b) they leave a
 * surface whose image in (u, v) is the shadow; its edge there comes from
 * the obstacle's boundary (a or b at an end) and from its fold, where the
 * rays touch the obstacle (<N_Q, d> = 0). */
#include <algorithm>
#include <cmath>
#include <vector>

#include "mvar/mvar_srf_access.h"
#include "mvar/mvar_srf_frame.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

namespace vrn_mvar {
namespace {

/* Two unit vectors completing d to an orthonormal frame. */
void FrameOf(const Dir3 &d, Dir3 &e1, Dir3 &e2)
{
    /* Across the axis d is least along. */
    const int k = std::fabs(d[0]) <= std::fabs(d[1]) && std::fabs(d[0]) <= std::fabs(d[2]) ? 0
                  : std::fabs(d[1]) <= std::fabs(d[2])                                     ? 1
                                                                                           : 2;
    Dir3 a = {0, 0, 0};
    a[k] = 1;
    e1 = {d[1] * a[2] - d[2] * a[1], d[2] * a[0] - d[0] * a[2], d[0] * a[1] - d[1] * a[0]};
    const double L = std::hypot(e1[0], e1[1], e1[2]);
    for (double &x : e1)
        x /= L;
    e2 = {d[1] * e1[2] - d[2] * e1[1], d[2] * e1[0] - d[0] * e1[2], d[0] * e1[1] - d[1] * e1[0]};
}

/* The polylines' first two coordinates mapped from the unit domain to */
/* Srf's, put in front of Cuts.                                          */
void AddCuts(const MvarPolylineStruct *Lines, const CagdSrfStruct *Srf, IPPolygonStruct *&Cuts)
{
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    for (const MvarPolylineStruct *L = Lines; L != nullptr; L = L->Pnext) {
        IPVertexStruct *VHead = nullptr, **VTail = &VHead;
        for (const MvarPtStruct *p = L->Pl; p != nullptr; p = p->Pnext) {
            *VTail = IPAllocVertex2(nullptr);
            (*VTail)->Coord[0] = FromUnit(p->Pt[0], U0, U1);
            (*VTail)->Coord[1] = FromUnit(p->Pt[1], V0, V1);
            (*VTail)->Coord[2] = 0.0;
            VTail = &(*VTail)->Pnext;
        }
        Cuts = IPAllocPolygon(0, VHead, Cuts);
    }
}

/* The edge of S where its first (Dir 0) or second parameter is at its   */
/* lower (End 0) or upper end is one point (a pole): rays to it fill a    */
/* surface of the four parameters, and its shadow is the fold's.          */
bool EdgeCollapsed(const CagdSrfStruct *S, int Dir, int End)
{
    const bool Rat = CAGD_IS_RATIONAL_PT(S->PType);
    const int n = CAGD_NUM_OF_PT_COORD(S->PType), Count = Dir == 0 ? S->VLength : S->ULength;
    auto At = [&](int k, int c) {
        const int i = Dir == 0 ? (End ? S->ULength - 1 : 0) : k, j = Dir == 0 ? k : (End ? S->VLength - 1 : 0);
        const int Idx = i + S->ULength * j;
        return S->Points[c][Idx] / (Rat ? S->Points[0][Idx] : 1.0);
    };
    for (int k = 1; k < Count; k++)
        for (int c = 1; c <= n; c++)
            if (std::fabs(At(k, c) - At(0, c)) > 1e-12 * (1.0 + std::fabs(At(0, c))))
                return false;
    return true;
}

/* Traces the zero set of MVs (equalities, then inequalities > 0) into */
/* Cuts; a problem with an equality identically zero has no lines.      */
void TraceCuts(const std::vector<const MvarMVStruct *> &MVs, int NumEq, const CagdSrfStruct *Srf, double SubdivTol,
               double NumericTol, IPPolygonStruct *&Cuts)
{
    for (int i = 0; i < NumEq; i++)
        if (IdenticallyZero(MVs[i]))
            return;
    std::vector<MvarConstraintType> Types(MVs.size(), MVAR_CNSTRNT_POSITIVE);
    std::fill(Types.begin(), Types.begin() + NumEq, MVAR_CNSTRNT_ZERO);
    const MvarZeroPrblmStruct Prb{MVs.data(), static_cast<int>(MVs.size()), Types.data(), SubdivTol, NumericTol,
                                  SubdivTol};
    MvarPolylineStruct *Lines = MvarMVsZeros1D(&Prb);
    AddCuts(Lines, Srf, Cuts);
    MvarPolylineFreeList(Lines);
}

} // namespace

MVOwn DotConst(const MVVec &V, const Dir3 &c)
{
    return MVAdd(MVAdd(MVScale(V[0], c[0]), MVScale(V[1], c[1])), MVScale(V[2], c[2]));
}

bool ShadowLines(const CagdSrfStruct *Srf, const CagdSrfStruct *Obstacle, const Dir3 &d, double SubdivTol,
                 double NumericTol, IPPolygonStruct *&Cuts)
{
    HomogFF P;
    SrfFrame Q;
    if (!HomogOfSrf(Srf, 4, 0, P) || !SrfFrameOf(Obstacle, 4, 2, Q))
        return false;
    Dir3 e1, e2;
    FrameOf(d, e1, e2);
    const MVVec D = HomogDiff(P, Q.H); /* w_P w_Q (Q - P). */
    const MVOwn E1 = Normalized(DotConst(D, e1)), E2 = Normalized(DotConst(D, e2)), Ahead = Normalized(DotConst(D, d)),
                Fold = Normalized(DotConst(Q.N, d)), Regular = RegularPart(Q);
    if (E1 == nullptr || E2 == nullptr || Ahead == nullptr || Fold == nullptr || Regular == nullptr)
        return false;
    /* The fold, where the normal is defined. */
    if (!IdenticallyZero(Fold.get()))
        TraceCuts({E1.get(), E2.get(), Fold.get(), Ahead.get(), Regular.get()}, 3, Srf, SubdivTol, NumericTol, Cuts);
    /* The obstacle's four edges, a or b at 0 or 1 of the unit domain. */
    for (int Dir = 2; Dir < 4; Dir++)
        for (double End : {0.0, 1.0}) {
            if (EdgeCollapsed(Obstacle, Dir - 2, static_cast<int>(End)))
                continue;
            const MVOwn F1(MvarMVFromMV(E1.get(), End, Dir)), F2(MvarMVFromMV(E2.get(), End, Dir)),
                F3(MvarMVFromMV(Ahead.get(), End, Dir));
            if (F1 == nullptr || F2 == nullptr || F3 == nullptr)
                return false;
            TraceCuts({F1.get(), F2.get(), F3.get()}, 2, Srf, SubdivTol, NumericTol, Cuts);
        }
    return true;
}

bool SightBlocked(const CagdSrfStruct *Obstacle, const CagdPType P, const Dir3 &d, double SubdivTol, double NumericTol)
{
    HomogFF Q;
    if (!HomogOfSrf(Obstacle, 2, 0, Q))
        return false;
    MVVec D; /* w (Q - P). */
    for (int c = 0; c < 3; c++)
        D.push_back(MVSub(Q.X[c], MVScale(Q.W, P[c])));
    Dir3 e1, e2;
    FrameOf(d, e1, e2);
    const MVOwn E1 = DotConst(D, e1), E2 = DotConst(D, e2), Ahead = DotConst(D, d);
    if (E1 == nullptr || E2 == nullptr || Ahead == nullptr || IdenticallyZero(E1.get()) || IdenticallyZero(E2.get()) ||
        IdenticallyZero(Ahead.get()))
        return false;
    const MvarMVStruct *MVs[3] = {E1.get(), E2.get(), Ahead.get()};
    const MvarConstraintType Types[3] = {MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_POSITIVE};
    const MvarZeroPrblmStruct Prb{MVs, 3, Types, SubdivTol, NumericTol, 0.0};
    MvarPtStruct *Hits = MvarMVsZeros0D(&Prb);
    const bool Blocked = Hits != nullptr;
    MvarPtFreeList(Hits);
    return Blocked;
}

} // namespace vrn_mvar
