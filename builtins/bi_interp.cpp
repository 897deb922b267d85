/* Curves and surfaces through or near points, refits of curves and
 * surfaces, and planes and lines fitted to points (CINTERP, CINTERP2,
 * SINTERP, TINTERP, PINTERP, LINTERP).
 *
 * CINTERP's A and B go to the kernel unchanged: A asks for a periodic
 * curve (for a refit of a curve: a rational one), B for a curve through
 * the first and last points (for a refit: through the curve's ends). */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/bsp_fit.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/fit_approx.h"
#include "vorn/triv_lib.h"

#include "bi_common.h"
#include "bi_points.h"

namespace {

constexpr int CRV_ATTRS_ATTR = 362, FRACTION_ATTR = 371;
const char *const SIZE_MISMATCH = "Number of points to interpolate does not match order/length of curve.";
const char *const SINGULAR = "Failed to interpolate the curve (singular!?).";

/* Frees a control-point chain when it goes out of scope. */
struct CtlPtChain {
    CagdCtlPtStruct *Pts;
    ~CtlPtChain() { CagdCtlPtFreeList(Pts); }
};

/* A refit of a curve, its approximation error kept as attribute 371. */
IPObjectStruct *RefitCurve(const IPObjectStruct *Src, int Order, int Size, const IPObjectStruct *Param, int A, int B,
                           CagdRType Frac)
{
    CagdCrvStruct *Crv = CagdCrvCopy(Src->U.Crvs);
    const int Attrs = AttrIDGetObjectIntAttrib(Src, CRV_ATTRS_ATTR);
    if (Attrs != VORN_ATTR_BAD_INT)
        AttrIDSetIntAttrib(&Crv->Attr, CRV_ATTRS_ATTR, Attrs);
    const int ParamType = IP_IS_NUM_OBJ(Param) ? static_cast<int>(std::trunc(Param->U.R)) : CAGD_UNIFORM_PARAM;
    CagdCrvStruct *Fit =
        BspCrvFitLstSqr(Crv, Order, Size, A, static_cast<CagdParametrizationType>(ParamType), B, 1, &Frac);
    CagdCrvFree(Crv);
    if (Fit == nullptr)
        return nullptr;
    IPObjectStruct *Res = IPGenCRVObject(Fit);
    AttrIDSetObjectRealAttrib(Res, FRACTION_ATTR, Frac);
    return Res;
}

/* Parameters of the points: a step of one each (uniform), else the chords */
/* between their Euclidean positions; Closed adds the step back to the    */
/* first point (a periodic curve closes there). False when they do not    */
/* spread.                                                                */
bool KeywordParams(const CagdCtlPtStruct *Pts, int Keyword, bool Closed, std::vector<CagdRType> &t)
{
    std::vector<std::array<CagdRType, 3>> E3;
    for (const CagdCtlPtStruct *P = Pts; P != nullptr; P = P->Pnext) {
        E3.emplace_back();
        CagdCoerceToE3(E3.back().data(), P->Coords, -1, P->PtType);
    }
    if (Closed && !E3.empty())
        E3.push_back(E3.front());
    for (size_t i = 0; i < E3.size(); i++) {
        const CagdRType *a = E3[i > 0 ? i - 1 : 0].data(), *b = E3[i].data();
        t.push_back(i == 0 ? 0.0
                           : t.back() + (Keyword == CAGD_UNIFORM_PARAM
                                             ? 1.0
                                             : std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) +
                                                         (b[2] - a[2]) * (b[2] - a[2]))));
    }
    return t.size() > 1 && t.back() > t.front();
}

/* False after the report of a parameter outside the knots' domain: the */
/* basis is not defined there, no curve passes "through" such a point.  */
/* Knots too few for a domain are left to the interpolation's refusal.  */
bool ParamsInDomain(const std::vector<CagdRType> &t, const CagdRType *KV, int KVLen, int Order)
{
    if (Order < 1 || KVLen <= Order)
        return true;
    const CagdRType T0 = KV[Order - 1], T1 = KV[KVLen - Order];
    for (CagdRType x : t)
        if (!(x >= T0 && x <= T1)) {
            VornNonFatalError("CINTERP: Parameter %g lies outside the knots' domain [%g, %g].", x, T0, T1);
            return false;
        }
    return true;
}

/* Interpolation with the knots and parameters of Param = list(Params, KV). */
CagdCrvStruct *InterpWithKnots(const CagdCtlPtStruct *Pts, int NumPts, int Order, int Size, const IPObjectStruct *Param,
                               int A, int B)
{
    if (IPListObjectLength(Param) != 2) {
        VornNonFatalError("Two lists of parameters and knots are expected");
        return nullptr;
    }
    if (Size != 0 && Size < Order) {
        VornNonFatalError("%s", SIZE_MISMATCH);
        return nullptr;
    }
    /* A uniform knot vector named without a size gets one control point a */
    /* point.                                                              */
    int KVLen = Size != 0 ? Size : NumPts;
    const char *Reason = "";
    CagdRType *KV = GetKnotVectorFromList(IPListObjectGet(Param, 1), Order, &KVLen, &Reason, 0);
    if (KV == nullptr) {
        VornNonFatalError("%s", Reason);
        return nullptr;
    }
    std::vector<CagdRType> t;
    const IPObjectStruct *Params = IPListObjectGet(Param, 0);
    CagdCrvStruct *Crv = nullptr;
    /* The control points the knots carry; a periodic vector holds Order - 1 */
    /* knots more than an open one of the same count.                       */
    const int Count = KVLen - Order - (A != 0 ? Order - 1 : 0);
    if (IP_IS_NUM_OBJ(Params)) {
        if (!KeywordParams(Pts, static_cast<int>(Params->U.R), A != 0, t) || Order < 1 || Count < 1) {
            VornNonFatalError("%s", SINGULAR);
            VornFree(KV);
            return nullptr;
        }
        BspKnotAffineTrans2(t.data(), static_cast<int>(t.size()), KV[Order - 1], KV[KVLen - Order]);
        if (A != 0)
            t.pop_back(); /* The closing parameter is the first point's again. */
    } else {
        int TLen = Size;
        CagdRType *T = GetKnotVectorFromList(Params, Order, &TLen, &Reason, 0);
        if (T == nullptr) {
            VornNonFatalError("%s", Reason);
            VornFree(KV);
            return nullptr;
        }
        t.assign(T, T + TLen);
        VornFree(T);
        if (TLen != NumPts) {
            VornNonFatalError("Invalid length of parameters' vector");
            VornFree(KV);
            return nullptr;
        }
        if (!ParamsInDomain(t, KV, KVLen, Order)) {
            VornFree(KV);
            return nullptr;
        }
    }
    if (Size != 0 && Size != Count)
        VornNonFatalError("Curve size does not match knot vector length; KV length used instead.");
    if (Count >= 1)
        Crv = B == 0 ? BspCrvInterpolate(Pts, t.data(), KV, Count, Order, A)
                     : BspCrvInterpPts3(Pts, t.data(), KV, Count, Order, A);
    if (Crv == nullptr)
        VornNonFatalError("%s", SINGULAR);
    VornFree(KV);
    return Crv;
}

/* The parametrisation keyword of the approximation: Param itself, or the  */
/* first element of a list Param as in the interpolation form.            */
int ApproxKeyword(const IPObjectStruct *Param)
{
    if (IP_IS_NUM_OBJ(Param))
        return static_cast<int>(Param->U.R);
    const IPObjectStruct *First = IPListObjectLength(Param) > 0 ? IPListObjectGet(Param, 0) : nullptr;
    return First != nullptr && IP_IS_NUM_OBJ(First) ? static_cast<int>(First->U.R) : CAGD_UNIFORM_PARAM;
}

/* Element Index of the list as a rounded number; 0 after a report. */
int NumElement(const IPObjectStruct *List, int Index)
{
    if (Index >= IPListObjectLength(List)) {
        VornNonFatalError("Invalid index in list");
        return 0;
    }
    const IPObjectStruct *e = IPListObjectGet(List, Index);
    if (!IP_IS_NUM_OBJ(e)) {
        VornNonFatalError("Expected a numeric paramater");
        return 0;
    }
    return InptRound(e->U.R);
}

/* Frees a NULL-terminated array of point chains. */
struct RowChains {
    std::vector<CagdPtStruct *> Rows;
    ~RowChains()
    {
        for (CagdPtStruct *r : Rows)
            CagdPtFreeList(r);
    }
};

IPObjectStruct *GridInterp(const IPObjectStruct *Src, const int Set[5])
{
    const int R = IPListObjectLength(Src), L = IPListObjectLength(IPListObjectGet(Src, 0));
    const int UOrder = Set[0], VOrder = Set[1], ULength = Set[2], VLength = Set[3];
    if (R < 3 || L < 3 || R < UOrder || L < VOrder || (ULength != 0 && ULength < UOrder) ||
        (VLength != 0 && VLength < VOrder)) {
        VornNonFatalError("%s", SIZE_MISMATCH);
        return nullptr;
    }
    RowChains Chains;
    IPObjectStruct *const *Members = BiMembers(Src);
    for (int r = 0; r < R; r++) {
        BiE3Pts Pts;
        BiE3PtsOfList(Members[r], Pts);
        Chains.Rows.push_back(BiPtChain(Pts));
    }
    Chains.Rows.push_back(nullptr);
    CagdSrfStruct *Srf = BspSrfInterpPts(const_cast<const CagdPtStruct **>(Chains.Rows.data()), UOrder, VOrder, ULength,
                                         VLength, static_cast<CagdParametrizationType>(Set[4]));
    if (Srf == nullptr) {
        VornNonFatalError("%s", SINGULAR);
        return nullptr;
    }
    return IPGenSRFObject(Srf);
}

IPObjectStruct *ScatteredInterp(const IPObjectStruct *Src, const int Set[5], CagdCrvStruct *const Bndry[4])
{
    /* The dimension of the points: the widest control point, raised to    */
    /* three by any other point.                                            */
    const int n = IPListObjectLength(Src);
    IPObjectStruct *const *Members = BiMembers(Src);
    int D = 1;
    for (int i = 0; i < n; i++) {
        const IPObjectStruct *e = Members[i];
        const int Coords = IP_IS_CTLPT_OBJ(e) ? CAGD_NUM_OF_PT_COORD(e->U.CtlPt.PtType) : 0;
        if (Coords > D)
            D = Coords;
        else if (D < 3)
            D = 3;
    }
    const CagdPointType PType = CAGD_MAKE_PT_TYPE(false, D);
    CtlPtChain Chain{nullptr};
    CagdCtlPtStruct **Tail = &Chain.Pts;
    for (int i = 0; i < n; i++) {
        const IPObjectStruct *e = Members[i];
        CagdRType E3[CAGD_MAX_PT_SIZE] = {1.0};
        const CagdRType *Coords = E3;
        CagdPointType From = CAGD_PT_E3_TYPE;
        if (IP_IS_CTLPT_OBJ(e)) {
            Coords = e->U.CtlPt.Coords;
            From = e->U.CtlPt.PtType;
        } else
            BiPointE3(e, &E3[1]);
        *Tail = CagdCtlPtNew(PType);
        CagdCoercePointTo((*Tail)->Coords, PType, Coords, -1, From);
        Tail = &(*Tail)->Pnext;
    }
    CagdSrfStruct *Srf = Set[0] > 0 ? BspSrfInterpScatPts(Chain.Pts, Set[0], Set[1], Set[2], Set[3], nullptr, nullptr)
                                    : BspSrfInterpScatPtsC0Bndry(Chain.Pts, Bndry[0], Bndry[1], Bndry[2], Bndry[3]);
    return Srf != nullptr ? IPGenSRFObject(Srf) : nullptr;
}

} // namespace

IPObjectStruct *BiCrvLeastSquarePtData(void **Args)
{
    const IPObjectStruct *Src = BiObj(Args, 0), *Param = BiObj(Args, 3);
    const double SizeArg = BiNum(Args, 2);
    const int Order = InptRound(BiNum(Args, 1)), Size = InptRound(SizeArg), A = InptRound(BiNum(Args, 4)),
              B = InptRound(BiNum(Args, 5));
    CagdRType Frac = SizeArg != std::trunc(SizeArg) ? SizeArg : 0.0;
    if (IP_IS_CRV_OBJ(Src))
        return RefitCurve(Src, Order, Size, Param, A, B, Frac);
    if (!IP_IS_OLST_OBJ(Src)) {
        VornNonFatalError("CINTERP: Not object list object!");
        return nullptr;
    }
    bool Bad;
    CtlPtChain Pts{BiCtlPtsOfList(Src, &Bad)};
    if (Pts.Pts == nullptr) {
        VornNonFatalError(Bad ? "Non point object found in list"
                              : "Expecting a list of points to interpolate. Got none.");
        return nullptr;
    }
    if (Frac > 0.0)
        return BiCrvResult(SymbCrvLstSqrAprxPlln(Pts.Pts, Frac, Order, 1e-10, 1,
                                                 static_cast<CagdParametrizationType>(ApproxKeyword(Param)), 1));
    if (IP_IS_OLST_OBJ(Param))
        return BiCrvResult(InterpWithKnots(Pts.Pts, IPListObjectLength(Src), Order, Size, Param, A, B));
    if (Size != 0 && Size < Order) {
        VornNonFatalError("%s", SIZE_MISMATCH);
        return nullptr;
    }
    CagdCrvStruct *Crv = BspCrvInterpPts2(
        Pts.Pts, Order, Size, static_cast<CagdParametrizationType>(static_cast<int>(std::trunc(Param->U.R))), A, B);
    if (Crv == nullptr)
        VornNonFatalError("%s", SINGULAR);
    return BiCrvResult(Crv);
}

IPObjectStruct *BiCrvQuadDirectInterplation(void **Args)
{
    return BiCrvResult(CagdCrvQuadDirectInterp(BiObj(Args, 0)->U.Crvs, BiNum(Args, 1)));
}

IPObjectStruct *BiSrfLeastSquarePtData(void **Args)
{
    const IPObjectStruct *Src = BiObj(Args, 0), *Params = BiObj(Args, 1);
    /* UOrder, VOrder, ULength, VLength and the parametrisation, or the     */
    /* four boundary curves of a scattered fit.                             */
    int Set[5] = {-1, -1, -1, -1, CAGD_UNIFORM_PARAM};
    CagdCrvStruct *Bndry[4] = {nullptr, nullptr, nullptr, nullptr};
    if (IPListObjectLength(Params) > 0 && IP_IS_NUM_OBJ(IPListObjectGet(Params, 0)))
        for (int i = 0; i < 5; i++)
            Set[i] = NumElement(Params, i);
    else
        for (int i = 0; i < 4; i++)
            Bndry[i] = GetListCurveElement(Params, i);

    if (IP_IS_SRF_OBJ(Src)) {
        CagdRType Err = 0.0;
        CagdSrfStruct *Srf = BspSrfFitLstSqr(Src->U.Srfs, Set[0], Set[1], Set[2], Set[3],
                                             static_cast<CagdParametrizationType>(Set[4]), &Err);
        if (Srf == nullptr)
            return nullptr;
        IPObjectStruct *Res = IPGenLISTObject(nullptr);
        BiListAppend(Res, IPGenSRFObject(Srf));
        BiListAppend(Res, IPGenNUMValObject(Err));
        return Res;
    }
    if (!IP_IS_OLST_OBJ(Src)) {
        VornNonFatalError("SINTERP: Not object list object!");
        return nullptr;
    }
    /* Rows of points of one length make a grid, points alone scattered data. */
    const int n = IPListObjectLength(Src);
    IPObjectStruct *const *Members = BiMembers(Src);
    int Rows = 0, Points = 0, Len = -1;
    for (int i = 0; i < n; i++) {
        const IPObjectStruct *e = Members[i];
        if (BiIsPointObj(e)) {
            Points++;
            continue;
        }
        BiE3Pts Row;
        if (!IP_IS_OLST_OBJ(e) || !BiE3PtsOfList(e, Row)) {
            VornNonFatalError("SINTERP: Expecting a list of points or a list of rows of points.");
            return nullptr;
        }
        if (Len >= 0 && static_cast<int>(Row.size()) != Len) {
            VornNonFatalError("SINTERP: Rows of the grid differ in length.");
            return nullptr;
        }
        Len = static_cast<int>(Row.size());
        Rows++;
    }
    if (n == 0 || (Rows > 0 && Points > 0)) {
        VornNonFatalError("SINTERP: Expecting a list of points or a list of rows of points.");
        return nullptr;
    }
    return Rows > 0 ? GridInterp(Src, Set) : ScatteredInterp(Src, Set, Bndry);
}

/* A trivariate through the control mesh of another one, or through    */
/* scattered points: each point holds its (u, v, w) first and its values */
/* after them, so a point has at least four coordinates (E2 and E3 ones  */
/* gain zeros). The points go to the kernel in reverse list order.       */
IPObjectStruct *BiInterpolateTrivar(void **Args)
{
    const IPObjectStruct *Src = BiObj(Args, 0);
    int a[6];
    for (int i = 0; i < 6; i++)
        a[i] = InptRound(BiNum(Args, i + 1));
    if (IP_IS_TRIVAR_OBJ(Src)) {
        TrivTVStruct *TV = TrivTVInterpPts(Src->U.Trivars, a[0], a[1], a[2], a[3], a[4], a[5]);
        return TV != nullptr ? IPGenTRIVARObject(TV) : nullptr;
    }
    bool Bad;
    CtlPtChain Pts{BiCtlPtsOfList(Src, &Bad)};
    if (Pts.Pts == nullptr) {
        VornNonFatalError(Bad ? "TINTERP: Non point object found in list"
                              : "TINTERP: Expecting points to interpolate.");
        return nullptr;
    }
    int D = 4;
    for (const CagdCtlPtStruct *P = Pts.Pts; P != nullptr; P = P->Pnext)
        D = std::max(D, CAGD_NUM_OF_PT_COORD(P->PtType));
    const CagdPointType PType = CAGD_MAKE_PT_TYPE(false, D);
    CtlPtChain Reversed{nullptr};
    for (const CagdCtlPtStruct *P = Pts.Pts; P != nullptr; P = P->Pnext) {
        CagdCtlPtStruct *Pt = CagdCtlPtNew(PType);
        CagdCoercePointTo(Pt->Coords, PType, P->Coords, -1, P->PtType);
        Pt->Pnext = Reversed.Pts;
        Reversed.Pts = Pt;
    }
    TrivTVStruct *TV = TrivTVInterpScatPts(Reversed.Pts, a[3], a[4], a[5], a[0], a[1], a[2], nullptr, nullptr, nullptr);
    return TV != nullptr ? IPGenTRIVARObject(TV) : nullptr;
}

/* PINTERP and LINTERP: the members as kernel points, or NULL after the */
/* command's report.                                                    */
static CagdPtStruct *FitPoints(const IPObjectStruct *List, const char *Name, int MinPts)
{
    BiE3Pts Pts;
    if (!IP_IS_OLST_OBJ(List)) {
        VornNonFatalError("%s: Not object list object!", Name);
        return nullptr;
    }
    if (!BiE3PtsOfList(List, Pts)) {
        VornNonFatalError("%s: Non point object found in list", Name);
        return nullptr;
    }
    if (static_cast<int>(Pts.size()) < MinPts) {
        VornNonFatalError("%s: Expecting at least %d points to fit.", Name, MinPts);
        return nullptr;
    }
    return BiPtChain(Pts);
}

IPObjectStruct *BiPlaneLeastSquarePtData(void **Args)
{
    CagdPtStruct *Pts = FitPoints(BiObj(Args, 0), "PINTERP", 3);
    if (Pts == nullptr)
        return nullptr;
    VrnPlaneType Plane;
    CagdVType MVec;
    CagdPType Cntr;
    CagdRType CN;
    const CagdRType Fit = CagdPlaneFitToPts(Pts, Plane, MVec, Cntr, &CN);
    CagdPtFreeList(Pts);
    if (Fit < 0.0)
        return nullptr;
    IPObjectStruct *Res = IPGenLISTObject(nullptr);
    BiListAppend(Res, IPGenPLANEObject(Plane[0], Plane[1], Plane[2], Plane[3]));
    BiListAppend(Res, IPGenNUMValObject(Fit));
    return Res;
}

IPObjectStruct *BiLineLeastSquarePtData(void **Args)
{
    CagdPtStruct *Pts = FitPoints(BiObj(Args, 0), "LINTERP", 2);
    if (Pts == nullptr)
        return nullptr;
    CagdVType Dir;
    CagdPType Pos;
    const CagdRType Fit = CagdLineFitToPts(Pts, Dir, Pos);
    CagdPtFreeList(Pts);
    if (Fit < 0.0)
        return nullptr;
    IPObjectStruct *Res = IPGenLISTObject(nullptr);
    BiListAppend(Res, IPGenPTObject(Pos[0], Pos[1], Pos[2]));
    BiListAppend(Res, IPGenVECObject(Dir[0], Dir[1], Dir[2]));
    BiListAppend(Res, IPGenNUMValObject(Fit));
    return Res;
}
