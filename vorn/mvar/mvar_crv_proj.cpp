/* Curves projected on surfaces: the orthogonal projection and the tests of
 * a curve lying on a surface, as zero sets over (u, v, t) traced by the 1-D
 * solver and cut to the runs that meet the distance test. */
#include <algorithm>
#include <cmath>
#include <functional>

#include "mvar/mvar_srf_frame.h"
#include "vorn/cagd_lib.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_crv_proj.h"

namespace vrn_mvar {
namespace {

/* Whether the point (u, v, t) of a traced curve is kept. */
using ProjKeep = std::function<bool(const CagdRType *Pt)>;

/* The surface in (u, v) and the curve in t of one three-variate problem, */
/* and their domains.                                                      */
struct ProjPair {
    HomogFF S, C;
    CagdRType Lo[3], Hi[3];
};

bool ProjPairOf(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, ProjPair &P)
{
    if (Crv == nullptr || Srf == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    CagdSrfDomain(Srf, &P.Lo[0], &P.Hi[0], &P.Lo[1], &P.Hi[1]);
    CagdCrvDomain(Crv, &P.Lo[2], &P.Hi[2]);
    return HomogOfSrf(Srf, 3, 0, P.S) && HomogOfCrv(Crv, 3, 2, P.C);
}

/* The traced zero set of two equalities over the unit domains, mapped  */
/* to the pair's parameters, cut to the runs of kept points and turned    */
/* into polylines of (u, v) along increasing t.                           */
MvarPolylineStruct *TraceProjection(const ProjPair &P, MVOwn F1, MVOwn F2, double Step, double SubdivTol,
                                    double NumericTol, const ProjKeep &Keep)
{
    if (F1 == nullptr || F2 == nullptr)
        return nullptr;
    if (IdenticallyZero(F1.get()) && IdenticallyZero(F2.get())) {
        /* Every pairing solves it (a curve of zero length on a plane). */
        MvarFatalError(LIB_ERR_DEGENERATE);
        return nullptr;
    }
    const MVOwn G1 = Normalized(F1), G2 = Normalized(F2);
    const MvarMVStruct *MVs[2] = {G1.get(), G2.get()};
    const MvarZeroPrblmStruct Prb{MVs, 2, nullptr, SubdivTol, NumericTol, Step};
    MvarPolylineStruct *Traced = MvarMVsZeros1D(&Prb);
    MvarPolylineStruct *Head = nullptr, **Tail = &Head;
    for (const MvarPolylineStruct *Pl = Traced; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<const MvarPtStruct *> Pts;
        for (MvarPtStruct *p = Pl->Pl; p != nullptr; p = p->Pnext) {
            for (int d = 0; d < 3; d++)
                p->Pt[d] = FromUnit(p->Pt[d], P.Lo[d], P.Hi[d]);
            Pts.push_back(p);
        }
        if (Pts.size() >= 2 && Pts.front()->Pt[2] > Pts.back()->Pt[2])
            std::reverse(Pts.begin(), Pts.end());
        for (size_t i = 0; i < Pts.size();) {
            size_t j = i;
            while (j < Pts.size() && Keep(Pts[j]->Pt))
                j++;
            if (j - i >= 2) {
                *Tail = static_cast<MvarPolylineStruct *>(VornMalloc(sizeof(MvarPolylineStruct)));
                (*Tail)->Pnext = nullptr;
                (*Tail)->Attr = nullptr;
                MvarPtStruct **PTail = &(*Tail)->Pl;
                for (size_t k = i; k < j; k++) {
                    *PTail = MvarPtNew(2);
                    (*PTail)->Pt[0] = Pts[k]->Pt[0];
                    (*PTail)->Pt[1] = Pts[k]->Pt[1];
                    PTail = &(*PTail)->Pnext;
                }
                *PTail = nullptr;
                Tail = &(*Tail)->Pnext;
            }
            i = std::max(j, i + 1);
        }
    }
    MvarPolylineFreeList(Traced);
    return Head;
}

/* C(t) - S(u, v) at a point of the problem's domain. */
void ProjGap(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, const CagdRType *Pt, CagdRType Gap[3])
{
    CagdRType P[3], Q[3];
    CagdSrfEvalE3(Srf, Pt[0], Pt[1], P);
    CagdCrvEvalE3(Crv, Pt[2], Q);
    for (int c = 0; c < 3; c++)
        Gap[c] = Q[c] - P[c];
}

bool TolOk(double Step, double Tol, double NumericTol)
{
    if (!(Step > 0.0) || !(Tol > 0.0) || !(NumericTol > 0.0)) {
        MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return false;
    }
    return true;
}

/* The orthogonal projection's zero set, cut by Keep. */
MvarPolylineStruct *OrthoProjection(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, double Step, double SubdivTol,
                                    double NumericTol, const ProjKeep &Keep)
{
    ProjPair P;
    if (!ProjPairOf(Crv, Srf, P))
        return nullptr;
    /* w c (C - S), normal to the tangents w^2 Su and w^2 Sv. */
    const MVVec D = HomogDiff(P.S, P.C);
    const MVVec Tu = HomogTangent(P.S, HomogDerive(P.S, 0)), Tv = HomogTangent(P.S, HomogDerive(P.S, 1));
    return TraceProjection(P, MVDot(D, Tu), MVDot(D, Tv), Step, SubdivTol, NumericTol, Keep);
}

} // namespace
} // namespace vrn_mvar

MvarPolylineStruct *MvarMVOrthoCrvProjOnSrf(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, CagdRType Tol)
{
    using namespace vrn_mvar;
    if (!TolOk(Tol, Tol, 1e-10))
        return nullptr;
    return OrthoProjection(Crv, Srf, Tol, Tol, 1e-10, [](const CagdRType *) { return true; });
}

MvarPolylineStruct *MvarIsCrvOnSrf2(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, CagdRType Step, CagdRType Tol,
                                    CagdRType NumericTol)
{
    using namespace vrn_mvar;
    if (!TolOk(Step, Tol, NumericTol))
        return nullptr;
    return OrthoProjection(Crv, Srf, Step, Tol, NumericTol, [&](const CagdRType *Pt) {
        CagdRType Gap[3];
        ProjGap(Crv, Srf, Pt, Gap);
        return std::sqrt(Gap[0] * Gap[0] + Gap[1] * Gap[1] + Gap[2] * Gap[2]) <= Tol;
    });
}

MvarPolylineStruct *MvarIsCrvOnSrf1(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, int Axes, CagdRType Step,
                                    CagdRType Tol, CagdRType NumericTol)
{
    using namespace vrn_mvar;
    if (Axes != 12 && Axes != 13 && Axes != 23) {
        MvarFatalError(LIB_ERR_DIR_NOT_VALID);
        return nullptr;
    }
    if (!TolOk(Step, Tol, NumericTol))
        return nullptr;
    const int a = Axes / 10 - 1, b = Axes % 10 - 1, Third = 3 - a - b;
    ProjPair P;
    if (!ProjPairOf(Crv, Srf, P))
        return nullptr;
    MVVec D = HomogDiff(P.S, P.C);
    return TraceProjection(P, std::move(D[a]), std::move(D[b]), Step, Tol, NumericTol, [&](const CagdRType *Pt) {
        CagdRType Gap[3];
        ProjGap(Crv, Srf, Pt, Gap);
        return std::fabs(Gap[Third]) <= Tol;
    });
}
