/* Circles tangent to planar curves: of a given radius tangent to two, and
 * tangent to three (the planar skeleton's points equidistant from three
 * primitives), each solution an isolated zero of a polynomial system in the
 * curves' parameters and the centre. */
#include <algorithm>
#include <cmath>
#include <utility>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_zeros.h"
#include "vorn/vrn_base.h"

namespace vrn_mvar {
namespace circ_tan {

/* The settings of the three-primitive solver (MvarSkel2DSet...). */
struct Skel2DSettings {
    double SubdivTol = 0.01, NumericTol = 1e-10, Epsilon = 1e-5, FineNess = 100.0, OuterExtent = 10.0;
};
Skel2DSettings GlblSkel2D;

/* A polynomial planar curve as a multivariate of domain [0, 1] (the     */
/* other unknowns' domain), NULL (reported) otherwise. */
MVOwn PlanarCrvMV(const CagdCrvStruct *Crv)
{
    if (Crv == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (CAGD_IS_RATIONAL_PT(Crv->PType)) {
        MvarFatalError(LIB_ERR_RATIONAL_NO_SUPPORT);
        return nullptr;
    }
    CagdCrvStruct *Unit = CagdCrvCopy(Crv);
    if (Unit->GType == CAGD_CBSPLINE_TYPE)
        BspKnotAffineTransOrder2(Unit->KnotVector, Unit->Order,
                                 Unit->Length + Unit->Order + (Unit->Periodic ? Unit->Order - 1 : 0), 0.0, 1.0);
    MVOwn MV(MvarCnvrtCrvToMV(Unit));
    CagdCrvFree(Unit);
    return MV;
}

/* The parameter of Crv at share t of its domain. */
double CrvParam(const CagdCrvStruct *Crv, double t)
{
    double TMin, TMax;
    CagdCrvDomain(Crv, &TMin, &TMax);
    return TMin + t * (TMax - TMin);
}

/* Grows [Min, Max] (x and y) to hold the control points of Crv. */
void GrowBox(const CagdCrvStruct *Crv, CagdPType Min, CagdPType Max)
{
    for (int i = 0; i < Crv->Length; i++)
        for (int c = 0; c < 2; c++) {
            const double v = c < CAGD_NUM_OF_PT_COORD(Crv->PType) ? Crv->Points[c + 1][i] : 0.0;
            Min[c] = std::min(Min[c], v);
            Max[c] = std::max(Max[c], v);
        }
}

/* The isolated zeros of Eqs (none NULL), false after a report. */
bool SolveAll(const std::vector<MVOwn> &Eqs, double SubdivTol, double NumTol, std::vector<Point> &Roots)
{
    std::vector<const MvarMVStruct *> Raw;
    for (const MVOwn &e : Eqs) {
        if (e == nullptr)
            return false;
        Raw.push_back(e.get());
    }
    return vrn_mvar::SolvePoints(Raw, {}, SubdivTol, NumTol, Roots);
}

} // namespace circ_tan
} // namespace vrn_mvar

using vrn_mvar::circ_tan::GlblSkel2D;

MvarPtStruct *MvarCircTanTo2Crvs(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Radius, CagdRType Tol)
{
    using namespace vrn_mvar;
    using namespace vrn_mvar::circ_tan;
    using vrn_mvar::MVOwn; /* Not the other files' of the folder. */
    using vrn_mvar::Point;
    const MVOwn MV1 = PlanarCrvMV(Crv1), MV2 = PlanarCrvMV(Crv2);
    if (MV1 == nullptr || MV2 == nullptr)
        return nullptr;
    const double R = std::fabs(Radius);
    if (!(R > 0.0) || !std::isfinite(R) || !(Tol > 0.0)) {
        MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    /* Unknowns (t1, t2, s, u): the centre (x, y) spans the curves' box    */
    /* grown by the radius as s and u run over [0, 1].                     */
    CagdPType Min = {HUGE_VAL, HUGE_VAL, 0.0}, Max = {-HUGE_VAL, -HUGE_VAL, 0.0};
    GrowBox(Crv1, Min, Max);
    GrowBox(Crv2, Min, Max);
    for (int c = 0; c < 2; c++) {
        Min[c] -= R;
        Max[c] += R;
    }
    const int Dim = 4;
    std::vector<MVOwn> P;
    P.push_back(BoxCoord(Dim, 2, Min[0], Max[0]));
    P.push_back(BoxCoord(Dim, 3, Min[1], Max[1]));
    std::vector<MVOwn> Eqs;
    for (int i = 0; i < 2; i++) {
        std::vector<MVOwn> C = PromotedCoords(i == 0 ? MV1.get() : MV2.get(), Dim, i);
        if (C.size() < 2)
            return nullptr;
        C.resize(2);
        std::vector<MVOwn> PC, T;
        for (int c = 0; c < 2; c++) {
            PC.push_back(MVSub(P[c], C[c]));
            T.emplace_back(MvarMVDerive(C[c].get(), i));
        }
        /* The centre lies on the curve's normal, at the radius. */
        Eqs.push_back(MVDot(PC, T));
        Eqs.push_back(MVAddConst(MVDot(PC, PC), -R * R));
    }
    std::vector<Point> Roots;
    if (!SolveAll(Eqs, Tol, 1e-10, Roots))
        return nullptr;
    for (Point &r : Roots) {
        r[0] = CrvParam(Crv1, r[0]);
        r[1] = CrvParam(Crv2, r[1]);
        r[2] = Min[0] + r[2] * (Max[0] - Min[0]);
        r[3] = Min[1] + r[3] * (Max[1] - Min[1]);
    }
    return PtsOf(Roots);
}

CagdRType MvarSkel2DSetMZeroTols(CagdRType SubdivTol, CagdRType NumerTol)
{
    const double Old = GlblSkel2D.SubdivTol;
    GlblSkel2D.SubdivTol = SubdivTol;
    GlblSkel2D.NumericTol = NumerTol;
    return Old;
}

CagdRType MvarSkel2DSetEpsilon(CagdRType Epsilon)
{
    return std::exchange(GlblSkel2D.Epsilon, Epsilon);
}

CagdRType MvarSkel2DSetFineNess(CagdRType FineNess)
{
    return std::exchange(GlblSkel2D.FineNess, FineNess);
}

CagdRType MvarSkel2DSetOuterExtent(CagdRType OuterExtent)
{
    return std::exchange(GlblSkel2D.OuterExtent, OuterExtent);
}

MvarSkel2DInter3PrimsStruct *MvarSkel2DInter3Prims(const MvarSkel2DPrimStruct *Prim1, const MvarSkel2DPrimStruct *Prim2,
                                                   const MvarSkel2DPrimStruct *Prim3)
{
    using namespace vrn_mvar;
    using namespace vrn_mvar::circ_tan;
    using vrn_mvar::MVOwn;
    using vrn_mvar::Point;
    const MvarSkel2DPrimStruct *Prims[3] = {Prim1, Prim2, Prim3};
    MVOwn Own[3];
    const MvarMVStruct *MVs[3];
    CagdPType Min = {HUGE_VAL, HUGE_VAL, 0.0}, Max = {-HUGE_VAL, -HUGE_VAL, 0.0};
    for (int i = 0; i < 3; i++) {
        if (Prims[i] == nullptr || Prims[i]->Type != MVAR_SK2D_PRIM_CRV) {
            MvarFatalError(Prims[i] == nullptr ? LIB_ERR_NULL_ARGUMENT : LIB_ERR_UNDEF_GEOM);
            return nullptr;
        }
        if ((Own[i] = PlanarCrvMV(Prims[i]->Crv)) == nullptr)
            return nullptr;
        MVs[i] = Own[i].get();
        GrowBox(Prims[i]->Crv, Min, Max);
    }
    const double Ext = std::fabs(GlblSkel2D.OuterExtent);
    for (int c = 0; c < 2; c++) {
        Min[c] -= Ext;
        Max[c] += Ext;
    }
    std::vector<Point> Roots;
    if (!SolveAll(TrisectorEqs(MVs, 3, 2, Min, Max), GlblSkel2D.SubdivTol, GlblSkel2D.NumericTol, Roots))
        return nullptr;
    /* (t1, t2, t3, s, u): the tangency points and the centre. A circle    */
    /* found twice (at a joint of pieces) is kept once.                     */
    MvarSkel2DInter3PrimsStruct *Head = nullptr, **Tail = &Head;
    for (const Point &r : Roots) {
        auto *S = static_cast<MvarSkel2DInter3PrimsStruct *>(VornMalloc(sizeof(MvarSkel2DInter3PrimsStruct)));
        S->Pnext = nullptr;
        S->Attr = nullptr;
        CagdRType *Pos[3] = {S->PosPrim1, S->PosPrim2, S->PosPrim3};
        for (int i = 0; i < 3; i++) {
            CagdRType E[CAGD_MAX_PT_SIZE];
            CagdCrvEvalToData(Prims[i]->Crv, CrvParam(Prims[i]->Crv, r[i]), E);
            for (int c = 0; c < 3; c++)
                Pos[i][c] = c < CAGD_NUM_OF_PT_COORD(Prims[i]->Crv->PType) ? E[c + 1] : 0.0;
        }
        S->EquadistPoint[0] = Min[0] + r[3] * (Max[0] - Min[0]);
        S->EquadistPoint[1] = Min[1] + r[4] * (Max[1] - Min[1]);
        S->EquadistPoint[2] = 0.0;
        const double Rad = std::hypot(S->EquadistPoint[0] - S->PosPrim1[0], S->EquadistPoint[1] - S->PosPrim1[1]);
        bool Seen = false;
        for (const MvarSkel2DInter3PrimsStruct *Q = Head; Q != nullptr && !Seen; Q = Q->Pnext)
            Seen = std::hypot(Q->EquadistPoint[0] - S->EquadistPoint[0], Q->EquadistPoint[1] - S->EquadistPoint[1]) <
                       GlblSkel2D.Epsilon &&
                   std::fabs(std::hypot(Q->EquadistPoint[0] - Q->PosPrim1[0], Q->EquadistPoint[1] - Q->PosPrim1[1]) -
                             Rad) < GlblSkel2D.Epsilon;
        if (Seen) {
            VornFree(S);
            continue;
        }
        *Tail = S;
        Tail = &S->Pnext;
    }
    return Head;
}

void MvarSkel2DInter3PrimsFreeList(MvarSkel2DInter3PrimsStruct *List)
{
    while (List != nullptr) {
        MvarSkel2DInter3PrimsStruct *Next = List->Pnext;
        VornFree(List);
        List = Next;
    }
}
