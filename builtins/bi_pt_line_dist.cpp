/* Distances of one free-form to a point or a line (CRVLNDST, CRVPTDST,
 * SRFLNDST, SRFPTDST): a positive Eps asks for the global answer, any other
 * for the list of local ones. The point queries keep a prepared handle per
 * kind between statements; the kernel answers a query on other geometry
 * as unprepared. */
#include <cmath>

#include "vorn/ip_obj.h"
#include "vorn/mvar_dist.h"

#include "bi_common.h"

namespace {

MvarPtDistPrepStruct *CrvHandle = nullptr, *SrfHandle = nullptr;

/* Prep 1 prepares the handle anew for the geometry, 2 releases it. */
template <typename FF>
void UpdateHandle(MvarPtDistPrepStruct *&Handle, double Prep, const FF *Geom,
                  MvarPtDistPrepStruct *(*PrepFn)(const FF *), void (*FreeFn)(MvarPtDistPrepStruct *))
{
    const int Op = InptRound(Prep);
    if (Op != 1 && Op != 2)
        return;
    if (Handle != nullptr)
        FreeFn(Handle);
    Handle = Op == 1 ? PrepFn(Geom) : nullptr;
}

IPObjectStruct *ParamList(const CagdPtStruct *Pts)
{
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (const CagdPtStruct *p = Pts; p != nullptr; p = p->Pnext)
        BiListAppend(List, IPGenNUMValObject(p->Pt[0]));
    return List;
}

/* One point (u, v, 0) per solution; the chain is freed. */
IPObjectStruct *UVList(MvarPtStruct *Pts)
{
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (const MvarPtStruct *p = Pts; p != nullptr; p = p->Pnext)
        BiListAppend(List, IPGenPTObject(p->Pt[0], p->Pt[1], 0.0));
    MvarPtFreeList(Pts);
    return List;
}

} // namespace

/* CRVLNDST(Crv, Pt, Dir, MinDist, Eps): the line through Pt along Dir in */
/* the xy plane as a x + b y + c = 0.                                      */
IPObjectStruct *BiCrvLineDist(void **Args)
{
    const CagdCrvStruct *Crv = BiObj(Args, 0)->U.Crvs;
    const double *P = BiVec(Args, 1), *V = BiVec(Args, 2), Eps = BiNum(Args, 4);
    const double a = V[1], b = -V[0];
    const CagdLType Line = {a, b, -(P[1] * b + P[0] * a)};
    if (Eps > 0.0)
        return IPGenNUMValObject(SymbDistCrvLine(Crv, Line, InptRound(BiNum(Args, 3)), Eps));
    CagdPtStruct *Pts = SymbLclDistCrvLine(Crv, Line, -Eps, true, true);
    IPObjectStruct *List = ParamList(Pts);
    CagdPtFreeList(Pts);
    return List;
}

/* CRVPTDST(Crv, Pt, MinDist, Eps, Prep). */
IPObjectStruct *BiCrvPointDist(void **Args)
{
    const CagdCrvStruct *Crv = BiObj(Args, 0)->U.Crvs;
    const double *Pt = BiVec(Args, 1), Eps = BiNum(Args, 3);
    UpdateHandle<CagdCrvStruct>(CrvHandle, BiNum(Args, 4), Crv, SymbDistCrvPointPrep, SymbDistCrvPointFree);
    if (Eps > 0.0)
        return IPGenNUMValObject(SymbDistCrvPoint(Crv, CrvHandle, Pt, InptRound(BiNum(Args, 2)), Eps));
    CagdPtStruct *Pts = SymbLclDistCrvPoint(Crv, CrvHandle, Pt, -Eps);
    IPObjectStruct *List = ParamList(Pts);
    CagdPtFreeList(Pts);
    return List;
}

/* SRFLNDST(Srf, Pt, Dir, MinDist, Eps, NumerTol). */
IPObjectStruct *BiSrfLineDist(void **Args)
{
    const CagdSrfStruct *Srf = BiObj(Args, 0)->U.Srfs;
    const double *Pt = BiVec(Args, 1), *Dir = BiVec(Args, 2), Eps = BiNum(Args, 4), NumerTol = BiNum(Args, 5);
    if (Eps > 0.0) {
        CagdUVType UV;
        if (MvarDistSrfLine(Srf, Pt, Dir, InptRound(BiNum(Args, 3)), Eps, NumerTol, UV))
            return IPGenPTObject(UV[0], UV[1], 0.0);
        VornNonFatalError("No extrema found.");
        return nullptr;
    }
    return UVList(MvarLclDistSrfLine(Srf, Pt, Dir, Eps, NumerTol));
}

/* SRFPTDST(Srf, Pt, MinDist, Eps, NumerTol, Prep). */
IPObjectStruct *BiSrfPointDist(void **Args)
{
    const CagdSrfStruct *Srf = BiObj(Args, 0)->U.Srfs;
    const double *Pt = BiVec(Args, 1), Eps = BiNum(Args, 3), NumerTol = BiNum(Args, 4);
    UpdateHandle<CagdSrfStruct>(SrfHandle, BiNum(Args, 5), Srf, MvarDistSrfPointPrep, MvarDistSrfPointFree);
    if (Eps > 0.0) {
        CagdUVType UV;
        MvarDistSrfPoint(Srf, SrfHandle, Pt, false, InptRound(BiNum(Args, 2)), Eps, NumerTol, nullptr, UV);
        return IPGenPTObject(UV[0], UV[1], 0.0);
    }
    return UVList(MvarLclDistSrfPoint(Srf, SrfHandle, Pt, false, -Eps, NumerTol));
}
