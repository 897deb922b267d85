/* Trimmed surfaces cut along an iso-parametric line: the surface is split,
 * every trimming curve is cut where it crosses the line, and each side's
 * pieces, closed by the parts of the line inside the trimmed region,
 * become that side's loops. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "trim/trim_tess.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/symb_lib.h"
#include "vorn/trim_lib.h"

namespace {

/* Coordinate Axis (0 u, 1 v) of a curve's end, Euclidean. */
CagdRType SubdivEndCoord(const CagdCrvStruct *Crv, bool AtEnd, int Axis)
{
    const int i = AtEnd ? Crv->Length - 1 : 0;
    const CagdRType w = CAGD_IS_RATIONAL_PT(Crv->PType) ? Crv->Points[0][i] : 1.0;
    return Crv->Points[Axis + 1][i] / w;
}

/* Puts an end of an open curve that lies on the line exactly on it. */
void SnapEnd(CagdCrvStruct *Crv, bool AtEnd, int Axis, CagdRType t, CagdRType Tol)
{
    const int i = AtEnd ? Crv->Length - 1 : 0;
    const CagdRType w = CAGD_IS_RATIONAL_PT(Crv->PType) ? Crv->Points[0][i] : 1.0;
    if (std::fabs(Crv->Points[Axis + 1][i] / w - t) <= Tol)
        Crv->Points[Axis + 1][i] = t * w;
}

/* A linear UV segment on the line coordinate Axis = t, from a to b along */
/* the other coordinate.                                                  */
CagdCrvStruct *LineSeg(int Axis, CagdRType t, CagdRType a, CagdRType b)
{
    CagdCrvStruct *C = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    C->Points[Axis + 1][0] = C->Points[Axis + 1][1] = t;
    C->Points[2 - Axis][0] = a;
    C->Points[2 - Axis][1] = b;
    return C;
}

struct SidePieces {
    CagdCrvStruct *Crvs[2] = {NULL, NULL}; /* Below and above the line. */
    std::vector<CagdRType> OnLine; /* Other coordinate of ends on it. */
    std::vector<std::pair<CagdRType, CagdRType>> Along; /* Pieces lying on it. */
};

/* Cuts one UV curve at its crossings with the line and sorts the pieces  */
/* to their sides; a piece lying on the line is left out, its span kept.  */
void CutCrv(const CagdCrvStruct *UVCrv, int Axis, CagdRType t, CagdRType Tol, SidePieces &S)
{
    CagdCrvStruct *Shifted = CagdCrvCopy(UVCrv);
    Shifted->Pnext = NULL;
    CagdRType Shift[3] = {0.0, 0.0, 0.0}, T0, T1;
    Shift[Axis] = -t;
    CagdCrvTransform(Shifted, Shift, 1.0);
    CagdCrvDomain(UVCrv, &T0, &T1);
    CagdPtStruct *Zeros = SymbCrvZeroSet(Shifted, Axis + 1, 1e-10 * (T1 - T0), false);
    CagdCrvFree(Shifted);
    int Count = 0;
    CagdCrvStruct *Pieces =
        Zeros != NULL ? CagdCrvSubdivAtParams(UVCrv, Zeros, 1e-9 * (T1 - T0), &Count) : CagdCrvCopy(UVCrv);
    CagdPtFreeList(Zeros);
    for (CagdCrvStruct *P = Pieces, *Next; P != NULL; P = Next) {
        Next = P->Pnext;
        P->Pnext = NULL;
        for (bool AtEnd : {false, true}) {
            SnapEnd(P, AtEnd, Axis, t, Tol);
            if (SubdivEndCoord(P, AtEnd, Axis) == t)
                S.OnLine.push_back(SubdivEndCoord(P, AtEnd, 1 - Axis));
        }
        CagdRType P0, P1, Mid[CAGD_MAX_PT_SIZE];
        CagdCrvDomain(P, &P0, &P1);
        CagdCrvEvalToData(P, (P0 + P1) / 2.0, Mid);
        const CagdRType w = CAGD_IS_RATIONAL_PT(P->PType) ? Mid[0] : 1.0;
        if (std::fabs(Mid[Axis + 1] / w - t) <= Tol) {
            const CagdRType a = SubdivEndCoord(P, false, 1 - Axis), b = SubdivEndCoord(P, true, 1 - Axis);
            S.Along.emplace_back(std::min(a, b), std::max(a, b));
            CagdCrvFree(P);
            continue;
        }
        const int Side = Mid[Axis + 1] / w < t ? 0 : 1;
        S.Crvs[Side] = static_cast<CagdCrvStruct *>(CagdListAppend(S.Crvs[Side], P));
    }
}

/* The surface's half on one side, trimmed by that side's pieces. */
TrimSrfStruct *SideTrimSrf(CagdSrfStruct *Half, CagdCrvStruct *Crvs)
{
    if (Crvs == NULL) {
        CagdSrfFree(Half);
        return NULL;
    }
    return TrimSrfNew2(Half, Crvs, 1);
}

} // namespace

TrimSrfStruct *TrimSrfSubdivAtParam(const TrimSrfStruct *TrimSrf, CagdRType t, CagdSrfDirType Dir)
{
    vorn_trim::TrimDomain D;
    if (!vorn_trim::DomainFromTrimSrf(TrimSrf, "TrimSrfSubdivAtParam", D))
        return NULL;
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(TrimSrf->Srf, &U0, &U1, &V0, &V1);
    const CagdRType Diag = std::hypot(U1 - U0, V1 - V0);
    std::vector<vorn_trim::UVLoop> Polys;
    if (!vorn_trim::LoopsToUV(D, 1e-5 * Diag, "TrimSrfSubdivAtParam", Polys))
        return NULL;
    /* A Bezier surface's halves would be put back on [0, 1]: split a      */
    /* B-spline, whose halves keep their parameters and so the curves'.   */
    CagdSrfStruct *Bsp = TrimSrf->Srf->GType == CAGD_SBEZIER_TYPE ? CagdCnvrtBzr2BspSrf(TrimSrf->Srf) : NULL,
                  *Halves = CagdSrfSubdivAtParam(Bsp != NULL ? Bsp : TrimSrf->Srf, t, Dir);
    CagdSrfFree(Bsp);
    if (Halves == NULL)
        return NULL;
    const int Axis = Dir == CAGD_CONST_U_DIR ? 0 : 1;
    const CagdRType Tol = 1e-9 * Diag;
    SidePieces S;
    for (const TrimCrvStruct *L = TrimSrf->TrimCrvList; L != NULL; L = L->Pnext)
        for (const TrimCrvSegStruct *Seg = L->TrimCrvSegList; Seg != NULL; Seg = Seg->Pnext)
            CutCrv(Seg->UVCrv, Axis, t, Tol, S);
    /* The parts of the line inside the region close both sides' loops; */
    /* a part that is itself a loop's edge bounds only the side the      */
    /* region lies on.                                                   */
    std::sort(S.OnLine.begin(), S.OnLine.end());
    S.OnLine.erase(
        std::unique(S.OnLine.begin(), S.OnLine.end(), [Tol](CagdRType a, CagdRType b) { return b - a <= Tol; }),
        S.OnLine.end());
    for (size_t i = 0; i + 1 < S.OnLine.size(); i++) {
        const CagdRType a = S.OnLine[i], b = S.OnLine[i + 1], m = (a + b) / 2.0;
        const bool OnEdge = std::any_of(S.Along.begin(), S.Along.end(), [m](const std::pair<CagdRType, CagdRType> &E) {
            return E.first < m && m < E.second;
        });
        for (int Side = 0; Side < 2; Side++) {
            const CagdRType Off = OnEdge ? (Side == 0 ? -1e-6 : 1e-6) * Diag : 0.0;
            if (vorn_trim::InsideLoops(Polys, Axis == 0 ? t + Off : m, Axis == 0 ? m : t + Off))
                S.Crvs[Side] = static_cast<CagdCrvStruct *>(CagdListAppend(S.Crvs[Side], LineSeg(Axis, t, a, b)));
        }
    }
    CagdSrfStruct *High = Halves->Pnext;
    Halves->Pnext = NULL;
    TrimSrfStruct *Lo = SideTrimSrf(Halves, S.Crvs[0]), *Hi = SideTrimSrf(High, S.Crvs[1]);
    if ((Lo == NULL && S.Crvs[0] != NULL) || (Hi == NULL && S.Crvs[1] != NULL)) {
        TrimSrfFree(Lo);
        TrimSrfFree(Hi);
        return NULL;
    }
    if (Lo == NULL)
        return Hi;
    Lo->Pnext = Hi;
    return Lo;
}

TrimSrfStruct *TrimSrfRegionFromTrimSrf(const TrimSrfStruct *TrimSrf, CagdRType t1, CagdRType t2, CagdSrfDirType Dir)
{
    return vorn_trim::RegionOfTrimSrf(TrimSrf, t1, t2, Dir, true);
}

TrimSrfStruct *vorn_trim::RegionOfTrimSrf(const TrimSrfStruct *TrimSrf, CagdRType t1, CagdRType t2, CagdSrfDirType Dir,
                                          bool Report)
{
    if (TrimSrf == NULL || TrimSrf->Srf == NULL) {
        VornFatalErrorPrintf("TrimSrfRegionFromTrimSrf: trimmed surface without a surface");
        return NULL;
    }
    if (t1 > t2)
        std::swap(t1, t2);
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(TrimSrf->Srf, &U0, &U1, &V0, &V1);
    const CagdRType Lo = Dir == CAGD_CONST_U_DIR ? U0 : V0, Hi = Dir == CAGD_CONST_U_DIR ? U1 : V1,
                    Eps = 1e-10 * (Hi - Lo);
    TrimSrfStruct *Cur = TrimSrfCopy(TrimSrf);
    Cur->Pnext = NULL;
    /* Cut at each end that lies inside the domain and keep the side toward */
    /* the other end; a side without any region gives no region at all.    */
    for (int End = 0; End < 2 && Cur != NULL; End++) {
        const CagdRType t = End == 0 ? t1 : t2;
        if (End == 0 ? t <= Lo + Eps : t >= Hi - Eps)
            continue;
        TrimSrfStruct *Parts = TrimSrfSubdivAtParam(Cur, t, Dir), *Keep = NULL;
        TrimSrfFree(Cur);
        for (TrimSrfStruct *P = Parts; P != NULL; P = P->Pnext) {
            CagdRType A0, A1, B0, B1;
            CagdSrfDomain(P->Srf, &A0, &A1, &B0, &B1);
            const CagdRType From = Dir == CAGD_CONST_U_DIR ? A0 : B0;
            if ((End == 0) == (std::fabs(From - t) <= Eps))
                Keep = P;
        }
        Cur = Keep != NULL ? TrimSrfCopy(Keep) : NULL;
        if (Cur != NULL)
            Cur->Pnext = NULL;
        TrimSrfFreeList(Parts);
        if (Cur == NULL && Parts != NULL && Report)
            VornFatalErrorPrintf("TrimSrfRegionFromTrimSrf: no part of the trimmed region lies in [%g, %g]", t1, t2);
    }
    return Cur;
}
