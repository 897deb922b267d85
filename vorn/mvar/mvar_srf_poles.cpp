/* Poles of rational surfaces: the curves of zero weight, the surface cut
 * into pieces whose weights keep one sign, and the surface trimmed to where
 * it stays within reach of the origin. */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_zeros.h"
#include "vorn/trim_lib.h"

namespace {

constexpr int PoleMaxDepth = 40;

/* The weights of a rational surface as a scalar bivariate. */
vrn_mvar::MVOwn SrfWeight(const CagdSrfStruct *Srf)
{
    vrn_mvar::MVOwn MV(MvarCnvrtSrfToMV(Srf));
    if (MV == nullptr)
        return nullptr;
    vrn_mvar::ScalarSet S = vrn_mvar::SplitScalars(MV.get());
    return std::move(S[0]);
}

bool NearlyZero(const MvarMVStruct *MV, double Scale)
{
    const int n = vrn_mvar::NumPts(MV);
    for (int i = 0; i < n; i++)
        if (std::fabs(MV->Points[1][i]) > 1e-10 * Scale)
            return false;
    return true;
}

/* A parameter of direction Dir (0 for u) whose whole isoparametric line   */
/* has zero weight, sought on the line through the middle of the other    */
/* direction; false when there is none.                                     */
bool IsoPole(const MvarMVStruct *W, int Dir, const double *Lo, const double *Hi, double Tol, double &At)
{
    double Scale = 0.0;
    for (int i = 0; i < vrn_mvar::NumPts(W); i++)
        Scale = std::max(Scale, std::fabs(W->Points[1][i]));
    const int Other = 1 - Dir;
    vrn_mvar::MVOwn Across(MvarMVFromMV(W, 0.5 * (Lo[Other] + Hi[Other]), Other));
    if (Across == nullptr || NearlyZero(Across.get(), Scale))
        return false;
    std::vector<vrn_mvar::Point> Roots;
    if (!vrn_mvar::SolvePoints({Across.get()}, {}, 0.1 * Tol, 1e-12 * std::max(1.0, Scale), Roots))
        return false;
    for (const vrn_mvar::Point &r : Roots) {
        vrn_mvar::MVOwn Along(MvarMVFromMV(W, r[0], Dir));
        if (Along != nullptr && NearlyZero(Along.get(), Scale)) {
            At = r[0];
            return true;
        }
    }
    return false;
}

void SplitAtPoles(const CagdSrfStruct *Srf, double Tol, int Depth, CagdSrfStruct **&Tail)
{
    if (!CagdPointsHasPoles(Srf->Points, Srf->ULength * Srf->VLength)) {
        *Tail = CagdSrfCopy(Srf);
        Tail = &(*Tail)->Pnext;
        return;
    }
    double Lo[2], Hi[2];
    CagdSrfDomain(Srf, &Lo[0], &Hi[0], &Lo[1], &Hi[1]);
    /* What is left this close to a pole is dropped. */
    if ((Hi[0] - Lo[0] < Tol && Hi[1] - Lo[1] < Tol) || Depth > PoleMaxDepth)
        return;
    vrn_mvar::MVOwn W = SrfWeight(Srf);
    if (W == nullptr)
        return;
    const auto Piece = [&](int Dir, double a, double b) {
        if (!(b - a > 1e-12 * (Hi[Dir] - Lo[Dir])))
            return;
        double L[2] = {Lo[0], Lo[1]}, H[2] = {Hi[0], Hi[1]};
        L[Dir] = a;
        H[Dir] = b;
        CagdSrfStruct *P = CagdSrfRegionFromSrf2(Srf, L[0], H[0], L[1], H[1]);
        if (P != nullptr)
            SplitAtPoles(P, Tol, Depth + 1, Tail);
        CagdSrfFree(P);
    };
    for (int Dir = 0; Dir < 2; Dir++) {
        double At;
        if (IsoPole(W.get(), Dir, Lo, Hi, Tol, At)) {
            Piece(Dir, Lo[Dir], At - Tol);
            Piece(Dir, At + Tol, Hi[Dir]);
            return;
        }
    }
    const int Dir = Hi[0] - Lo[0] >= Hi[1] - Lo[1] ? 0 : 1;
    const double t = 0.5 * (Lo[Dir] + Hi[Dir]);
    Piece(Dir, Lo[Dir], t);
    Piece(Dir, t, Hi[Dir]);
}

} // namespace

MvarPolylineStruct *MvarRationalSrfsPoles(const CagdSrfStruct *Srf, CagdRType SubdivTol, CagdRType NumericTol)
{
    if (Srf == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (!CAGD_IS_RATIONAL_PT(Srf->PType))
        return nullptr;
    vrn_mvar::MVOwn W = SrfWeight(Srf);
    if (W == nullptr)
        return nullptr;
    const MvarMVStruct *MVs[1] = {W.get()};
    const MvarZeroPrblmStruct P{MVs, 1, nullptr, SubdivTol, NumericTol, 0.1 * SubdivTol};
    return MvarMVsZeros1D(&P);
}

CagdSrfStruct *CagdSrfSubdivAtPoles(const CagdSrfStruct *Srf, CagdRType Tol)
{
    if (Srf == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (!(Tol > 0.0)) {
        MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    if (!CAGD_IS_RATIONAL_PT(Srf->PType))
        return CagdSrfCopy(Srf);
    /* As B-splines the pieces keep the surface's parameters. */
    CagdSrfStruct *Bsp = Srf->GType == CAGD_SBEZIER_TYPE ? CagdCnvrtBzr2BspSrf(Srf) : nullptr;
    CagdSrfStruct *Head = nullptr, **Tail = &Head;
    SplitAtPoles(Bsp != nullptr ? Bsp : Srf, Tol, 0, Tail);
    CagdSrfFree(Bsp);
    return Head;
}

namespace {

/* |X|^2 - R^2 W^2 of a rational surface X / W: negative exactly where the */
/* surface lies within R of the origin (so never at a pole).              */
vrn_mvar::MVOwn ReachExcess(const CagdSrfStruct *Srf, double R)
{
    using namespace vrn_mvar;
    MVOwn MV(MvarCnvrtSrfToMV(Srf));
    if (MV == nullptr)
        return nullptr;
    ScalarSet S = SplitScalars(MV.get());
    MVOwn Sum = MVScale(MVMult(S[0], S[0]), -R * R);
    for (int c = 1; c < MVAR_MAX_SCALARS && S[c] != nullptr && Sum != nullptr; c++)
        Sum = MVAdd(Sum, MVMult(S[c], S[c]));
    return Sum;
}

/* A point inside the region of a trimmed surface: beside the middle of  */
/* the longest edge of its outer loop, which runs counter-clockwise.      */
bool InsidePoint(const TrimSrfStruct *T, double uv[2])
{
    const CagdCrvStruct *L = T->TrimCrvList != nullptr && T->TrimCrvList->TrimCrvSegList != nullptr
                                 ? T->TrimCrvList->TrimCrvSegList->UVCrv
                                 : nullptr;
    if (L == nullptr || L->Length < 3)
        return false;
    const CagdRType *U = L->Points[1], *V = L->Points[2];
    double Best = 0.0;
    for (int i = 0; i + 1 < L->Length; i++) {
        const double du = U[i + 1] - U[i], dv = V[i + 1] - V[i], Len = std::hypot(du, dv);
        if (Len > Best) {
            Best = Len;
            uv[0] = 0.5 * (U[i] + U[i + 1]) - 1e-3 * dv;
            uv[1] = 0.5 * (V[i] + V[i + 1]) + 1e-3 * du;
        }
    }
    return Best > 0.0;
}

/* The region of Srf (as a B-spline, keeping its parameters) that the     */
/* loops of T span.                                                          */
CagdSrfStruct *LoopsRegion(const TrimSrfStruct *T)
{
    double Lo[2] = {HUGE_VAL, HUGE_VAL}, Hi[2] = {-HUGE_VAL, -HUGE_VAL};
    for (const TrimCrvStruct *C = T->TrimCrvList; C != nullptr; C = C->Pnext)
        for (const TrimCrvSegStruct *Seg = C->TrimCrvSegList; Seg != nullptr; Seg = Seg->Pnext)
            for (int i = 0; i < Seg->UVCrv->Length; i++)
                for (int d = 0; d < 2; d++) {
                    Lo[d] = std::min(Lo[d], Seg->UVCrv->Points[d + 1][i]);
                    Hi[d] = std::max(Hi[d], Seg->UVCrv->Points[d + 1][i]);
                }
    CagdSrfStruct *Bsp = T->Srf->GType == CAGD_SBEZIER_TYPE ? CagdCnvrtBzr2BspSrf(T->Srf) : nullptr;
    CagdSrfStruct *R = CagdSrfRegionFromSrf2(Bsp != nullptr ? Bsp : T->Srf, Lo[0], Hi[0], Lo[1], Hi[1]);
    CagdSrfFree(Bsp);
    return R;
}

} // namespace

TrimSrfStruct *MvarSrfSplitPoleParams(const CagdSrfStruct *Srf, CagdRType SubdivTol, CagdRType NumericTol,
                                      CagdRType OutReach)
{
    using namespace vrn_mvar;
    using vrn_mvar::MVOwn; /* Not the other files' of the folder. */
    if (Srf == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (!(OutReach > 0.0) || !std::isfinite(OutReach)) {
        MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    if (!CAGD_IS_RATIONAL_PT(Srf->PType)) {
        MvarFatalError(LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    MVOwn G = ReachExcess(Srf, OutReach);
    if (G == nullptr)
        return nullptr;
    /* The curves where the surface is OutReach away cut the domain into  */
    /* regions; those where it stays nearer are the pieces.                */
    const MvarMVStruct *MVs[1] = {G.get()};
    const MvarZeroPrblmStruct P{MVs, 1, nullptr, SubdivTol, NumericTol, 0.1 * SubdivTol};
    if (!MvarZeroPrblmCheck(&P, 1))
        return nullptr;
    MvarPolylineStruct *Bounds = MvarMVsZeros1D(&P);
    IPObjectStruct *Contours = MvarCnvrtMVPolysToVornPolys2(Bounds, true);
    MvarPolylineFreeList(Bounds);
    TrimSrfStruct *Regions =
        TrimSrfsFromContours(Srf, Contours != nullptr ? static_cast<IPPolygonStruct *>(Contours->U.Pl) : nullptr);
    IPFreeObject(Contours);
    TrimSrfStruct *Head = nullptr, **Tail = &Head;
    while (Regions != nullptr) {
        TrimSrfStruct *T = Regions;
        Regions = T->Pnext;
        T->Pnext = nullptr;
        double uv[2];
        CagdRType Excess[CAGD_MAX_PT_SIZE];
        CagdSrfStruct *Piece = nullptr;
        if (InsidePoint(T, uv) && MvarMVEvalToData(G.get(), uv, Excess)[1] < 0.0)
            Piece = LoopsRegion(T);
        if (Piece == nullptr) {
            TrimSrfFree(T);
            continue;
        }
        CagdSrfFree(T->Srf);
        T->Srf = Piece;
        *Tail = T;
        Tail = &T->Pnext;
    }
    return Head;
}
