/* Structure queries of free-forms: control points, sizes, orders, knot
 * vectors, kinds, point types, domains and poles; split into scalars and
 * merged back (FFCTLPTS ... FFMERGE, PDOMAIN, FFPOLES). */
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/mvar_lib.h"
#include "vorn/symb_lib.h"
#include "vorn/triv_eval.h"
#include "vorn/trng_lib.h"

#include "bi_common.h"

namespace {

// Kind numbers given to scripts, shared by the types of free-form: a B-spline curve and a B-spline
// trivariate both answer 5016, although the kernel has a separate constant for each.
enum { BEZIER_TYPE = 5015, BSPLINE_TYPE = 5016, POWER_TYPE = 5014 };

/* What the queries read of a free-form record, by object type. */
struct FFView {
    CagdPointType PType = CAGD_PT_NONE;
    int GType = 0;
    // Borrowed from the object, like the knot vector pointers below, so a view must not outlive
    // the object it was made from. Points[c][i] is coordinate c of control point i, with the
    // weights at c = 0 for rational types.
    CagdRType *const *Points = nullptr;
    int NumPts = 0;
    // Lengths, Orders, KVs and KVLens run in parallel with one entry per parametric direction, in
    // the order u, v, w. ViewOf appends to all four together, and code that adds a direction must
    // do the same.
    std::vector<int> Lengths, Orders;
    std::vector<const CagdRType *> KVs; /* NULL for non B-spline directions. */
    std::vector<int> KVLens;
};

int KVLen(int L, int K, bool Periodic)
{
    // A periodic direction has K - 1 further knots for the control points that wrap around. With L
    // = 7 and K = 4 this gives 11 knots for an open direction and 14 for a periodic one.
    return L + K + (Periodic ? K - 1 : 0);
}

/* False for objects that are not free-forms with a record. */
bool ViewOf(const IPObjectStruct *PObj, FFView &V)
{
    // Directions are appended to V and never cleared, so callers pass a fresh view. When false is
    // returned, V still holds its defaults.
    if (PObj == nullptr)
        return false;
    auto Head = [&V](CagdPointType PType, int GType, CagdRType *const *Points, int NumPts) {
        V.PType = PType;
        V.GType = GType;
        V.Points = Points;
        V.NumPts = NumPts;
    };
    auto Dir = [&V](int L, int K, bool P, const CagdRType *KV, bool Bsp) {
        V.Lengths.push_back(L);
        V.Orders.push_back(K);
        // The knot pointer is kept for B-splines only, so a null entry with length 0 marks a
        // direction without knots.
        V.KVs.push_back(Bsp ? KV : nullptr);
        V.KVLens.push_back(Bsp ? KVLen(L, K, P) : 0);
    };
    // A trimmed surface is viewed through the surface it trims; the trimming curves play no part
    // in the answers. A missing record leaves Srf null, and the object then ends up in the
    // refusing branch.
    const CagdSrfStruct *Srf = IP_IS_SRF_OBJ(PObj)                                      ? PObj->U.Srfs
                               : IP_IS_TRIMSRF_OBJ(PObj) && PObj->U.TrimSrfs != nullptr ? PObj->U.TrimSrfs->Srf
                                                                                        : nullptr;
    if (IP_IS_CRV_OBJ(PObj) && PObj->U.Crvs != nullptr) {
        const CagdCrvStruct *c = PObj->U.Crvs;
        Head(c->PType, c->GType, c->Points, c->Length);
        Dir(c->Length, c->Order, c->Periodic, c->KnotVector, c->GType == CAGD_CBSPLINE_TYPE);
    } else if (Srf != nullptr) {
        // The mesh is a full grid, so the number of points is the product of the lengths: 4 by 5
        // gives 20.
        Head(Srf->PType, Srf->GType, Srf->Points, Srf->ULength * Srf->VLength);
        const bool Bsp = Srf->GType == CAGD_SBSPLINE_TYPE;
        Dir(Srf->ULength, Srf->UOrder, Srf->UPeriodic, Srf->UKnotVector, Bsp);
        Dir(Srf->VLength, Srf->VOrder, Srf->VPeriodic, Srf->VKnotVector, Bsp);
    } else if (IP_IS_TRIVAR_OBJ(PObj) && PObj->U.Trivars != nullptr) {
        const TrivTVStruct *t = PObj->U.Trivars;
        Head(t->PType, t->GType, t->Points, t->ULength * t->VLength * t->WLength);
        const bool Bsp = t->GType == TRIV_TVBSPLINE_TYPE;
        Dir(t->ULength, t->UOrder, t->UPeriodic, t->UKnotVector, Bsp);
        Dir(t->VLength, t->VOrder, t->VPeriodic, t->VKnotVector, Bsp);
        Dir(t->WLength, t->WOrder, t->WPeriodic, t->WKnotVector, Bsp);
    } else if (IP_IS_TRISRF_OBJ(PObj) && PObj->U.TriSrfs != nullptr) {
        const TrngTriangSrfStruct *t = PObj->U.TriSrfs;
        // A triangular mesh is not a product of lengths, so the library is asked for the count.
        Head(t->PType, t->GType, t->Points, TrngTriSrfNumCtlPts(t));
        /* The one knot vector of a B-spline triangle has Length + Order knots. */
        Dir(t->Length, t->Order, false, t->KnotVector, t->GType == TRNG_TRISRF_BSPLINE_TYPE);
    } else if (IP_IS_MVAR_OBJ(PObj) && PObj->U.MultiVars != nullptr) {
        const MvarMVStruct *m = PObj->U.MultiVars;
        Head(m->PType, m->GType, m->Points, MvarMVNumCtlPts(m));
        // The number of directions is only known at run time here, so the per-direction vectors
        // grow to Dim entries.
        for (int d = 0; d < m->Dim; d++)
            Dir(m->Lengths[d], m->Orders[d], m->Periodic[d], m->KnotVectors[d], m->GType == MVAR_BSPLINE_TYPE);
    } else {
        return false;
    }
    return true;
}

// The values are widened into a temporary array because BiNumList reads reals.
IPObjectStruct *IntList(const std::vector<int> &Values)
{
    std::vector<CagdRType> R(Values.begin(), Values.end());
    return BiNumList(R.data(), static_cast<int>(R.size()));
}

} // namespace

IPObjectStruct *BiFreeFormControlPoints(void **Args)
{
    FFView V;
    if (!ViewOf(BiObj(Args, 0), V)) {
        VornFatalError("FFCtlPts: Invalid freeform to extract control points from!");
        return nullptr;
    }
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    const bool Rational = CAGD_IS_RATIONAL_PT(V.PType);
    for (int i = 0; i < V.NumPts; i++) {
        // Slot 0 is the weight and starts at 1.0. Types without weights begin copying at 1 and so
        // never read Points[0]: a plain 3D point fills slots 1 to 3, a rational one slots 0 to 3.
        CagdRType Coords[CAGD_MAX_PT_SIZE] = {1.0};
        for (int c = Rational ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(V.PType); c++)
            Coords[c] = V.Points[c][i];
        BiListAppend(List, IPGenCTLPTObject(V.PType, Coords));
    }
    return List;
}

namespace {

/* The lengths or the orders of a free-form, per direction. */
IPObjectStruct *PerDirection(const IPObjectStruct *PObj, std::vector<int> FFView::*What, const char *Refusal)
{
    // What selects which vector of the view to return, so FFMSIZE and FFORDER share one path for
    // reading, refusing and converting.
    FFView V;
    if (!ViewOf(PObj, V)) {
        VornFatalError(Refusal);
        return nullptr;
    }
    return IntList(V.*What);
}

} // namespace

IPObjectStruct *BiFreeFormMeshSize(void **Args)
{
    return PerDirection(BiObj(Args, 0), &FFView::Lengths, "FFMSize: Invalid freeform to extract length(s) from!");
}

IPObjectStruct *BiFreeFormOrder(void **Args)
{
    return PerDirection(BiObj(Args, 0), &FFView::Orders, "FFOrder: Invalid freeform to extract order(s) from!");
}

IPObjectStruct *BiFreeFormKnotVector(void **Args)
{
    FFView V;
    // GType is consulted only after ViewOf succeeds. The list names the B-spline constant of each
    // type of object, so a new free-form type has to be added here as well as in ViewOf.
    const bool Bsp = ViewOf(BiObj(Args, 0), V) && (V.GType == CAGD_CBSPLINE_TYPE || V.GType == CAGD_SBSPLINE_TYPE ||
                                                   V.GType == TRIV_TVBSPLINE_TYPE ||
                                                   V.GType == TRNG_TRISRF_BSPLINE_TYPE || V.GType == MVAR_BSPLINE_TYPE);
    // Each direction is checked before the result list is allocated, so a refusal has no
    // half-built list to free.
    for (size_t d = 0; Bsp && d < V.KVs.size(); d++)
        if (V.KVs[d] == nullptr) {
            VornFatalError("FFKntVec: Invalid freeform to extract knot vector(s) from!");
            return nullptr;
        }
    if (!Bsp) {
        VornFatalError("FFKntVec: Invalid freeform to extract knot vector(s) from!");
        return nullptr;
    }
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    // One inner list per direction, even for a curve, whose result is a list holding a single knot
    // vector.
    for (size_t d = 0; d < V.KVs.size(); d++)
        BiListAppend(List, BiNumList(V.KVs[d], V.KVLens[d]));
    return List;
}

// Ok is the only sign of success: it is set just on the recognised kinds, and the returned number
// has no meaning while it is false.
double BiFreeFormGeomTypeValue(const IPObjectStruct *PObj, bool *Ok)
{
    FFView V;
    *Ok = false;
    if (!ViewOf(PObj, V))
        VornFatalError("FFGType: Invalid freeform to extract geometry type from!");
    // Folds the constants of the different object types into three script numbers. A kind that has
    // no case here ends in the error; triangular surfaces have no power case.
    switch (V.GType) {
    case CAGD_CBEZIER_TYPE:
    case CAGD_SBEZIER_TYPE:
    case TRIV_TVBEZIER_TYPE:
    case MVAR_BEZIER_TYPE:
    case TRNG_TRISRF_BEZIER_TYPE: *Ok = true; return BEZIER_TYPE;
    case CAGD_CBSPLINE_TYPE:
    case CAGD_SBSPLINE_TYPE:
    case TRIV_TVBSPLINE_TYPE:
    case MVAR_BSPLINE_TYPE:
    case TRNG_TRISRF_BSPLINE_TYPE: *Ok = true; return BSPLINE_TYPE;
    case CAGD_CPOWER_TYPE:
    case CAGD_SPOWER_TYPE:
    case TRIV_TVPOWER_TYPE:
    case MVAR_POWER_TYPE: *Ok = true; return POWER_TYPE;
    default: VornFatalError("FFGType: Invalid geometry type!"); return 0;
    }
}

IPObjectStruct *BiFreeFormGeomType(void **Args)
{
    bool Ok;
    const double t = BiFreeFormGeomTypeValue(BiObj(Args, 0), &Ok);
    return Ok ? IPGenNUMValObject(t) : nullptr;
}

IPObjectStruct *BiFreeFormVrnPtType(void **Args)
{
    FFView V;
    if (!ViewOf(BiObj(Args, 0), V)) {
        VornFatalError("FFPtType: Invalid freeform to extract point type from!");
        // This query answers 0 for an invalid object, where the neighbouring ones return null.
        return IPGenNUMValObject(0);
    }
    return IPGenNUMValObject(V.PType);
}

IPObjectStruct *BiFreeFormSplitScalar(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    // Created before the type is known, so the refusing branch has to free it.
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    if (IP_IS_CRV_OBJ(PObj)) {
        CagdCrvStruct *S[4];
        // Null slots are skipped and leave no gap in the list. Position alone therefore does not
        // tell a weight from a first coordinate, and merging the parts back needs the point type
        // as well.
        SymbCrvSplitScalar(PObj->U.Crvs, &S[0], &S[1], &S[2], &S[3]);
        for (CagdCrvStruct *c : S)
            if (c != nullptr)
                BiListAppend(List, IPGenCRVObject(c));
    } else if (IP_IS_SRF_OBJ(PObj)) {
        CagdSrfStruct *S[4];
        SymbSrfSplitScalar(PObj->U.Srfs, &S[0], &S[1], &S[2], &S[3]);
        for (CagdSrfStruct *s : S)
            if (s != nullptr)
                BiListAppend(List, IPGenSRFObject(s));
    } else if (IP_IS_MVAR_OBJ(PObj)) {
        MvarMVStruct *S[MVAR_MAX_SCALARS];
        MvarMVSplitScalar(PObj->U.MultiVars, S);
        // Slot 0 is tested by itself because a null weight does not end the result: the
        // coordinates still follow from slot 1. From there on the first null slot ends the list.
        if (S[0] != nullptr)
            BiListAppend(List, IPGenMULTIVARObject(S[0]));
        int c = 1;
        for (; c < MVAR_MAX_SCALARS && S[c] != nullptr; c++)
            BiListAppend(List, IPGenMULTIVARObject(S[c]));
        // Continues at the slot where the previous loop stopped, so nothing already handed to the
        // list is freed.
        for (; c < MVAR_MAX_SCALARS; c++)
            MvarMVFree(S[c]);
    } else {
        IPFreeObject(List);
        VornFatalError("FFSplit: Invalid freeform to split!");
        return nullptr;
    }
    return List;
}

IPObjectStruct *BiFreeFormMergeScalar(void **Args)
{
    const IPObjectStruct *List = BiObj(Args, 0);
    const int E = IPListObjectLength(List);
    // An empty list leaves First null and is reported as a wrong count, before its type is read.
    const IPObjectStruct *First = E > 0 ? IPListObjectGet(List, 0) : nullptr;
    if (First == nullptr) {
        VornNonFatalError("FFMerge: Incorrect number of freeforms in list!");
        return nullptr;
    }
    // The first element sets the type, and the loop below demands it of the rest, since the code
    // further down reads the same union member for each slot.
    const IPObjType T = First->ObjType;
    if (T != IP_OBJ_CURVE && T != IP_OBJ_SURFACE && T != IP_OBJ_MULTIVAR) {
        VornNonFatalError("FFMerge: Only curves, surfaces, or multivariates!");
        return nullptr;
    }
    for (int i = 1; i < E; i++)
        if (IPListObjectGet(List, i)->ObjType != T) {
            VornNonFatalError("FFMerge: Different freeforms in list!");
            return nullptr;
        }
    const int P = InptRound(BiNum(Args, 1));
    const bool Rational = (P & 1) != 0;
    // Odd types are rational and need one more element for the weights. For P = 1104, n is 4 / 2 +
    // 1 = 3 and three elements are expected; for 1105 the integer division still gives 3, but four
    // are expected.
    const int n = (P - 1100) / 2 + 1;
    // The list length is bounded only through this test, so it must stay ahead of the loop that
    // fills Slot.
    if (P < CAGD_PT_BASE || P > CAGD_PT_MAX_TYPE || E != n + (Rational ? 1 : 0)) {
        VornNonFatalError("FFMerge: Incorrect number of freeforms in list!");
        return nullptr;
    }
    /* Slot 0 the weights (rational only), then the coordinates in order. */
    const IPObjectStruct *Slot[MVAR_MAX_SCALARS] = {nullptr};
    // Without weights the elements move up by one: three curves go to slots 1, 2 and 3, and slot 0
    // stays null to mean "no weights".
    for (int i = 0; i < E; i++)
        Slot[Rational ? i : i + 1] = IPListObjectGet(List, i);
    if (T == IP_OBJ_CURVE) {
        auto C = [&Slot](int k) { return Slot[k] != nullptr ? Slot[k]->U.Crvs : nullptr; };
        // Slots that were not filled reach the merge as null.
        CagdCrvStruct *Crv = SymbCrvMergeScalar(C(0), C(1), C(2), C(3));
        return Crv != nullptr ? IPGenCRVObject(Crv) : nullptr;
    }
    if (T == IP_OBJ_SURFACE) {
        auto S = [&Slot](int k) { return Slot[k] != nullptr ? Slot[k]->U.Srfs : nullptr; };
        CagdSrfStruct *Srf = SymbSrfMergeScalar(S(0), S(1), S(2), S(3));
        return Srf != nullptr ? IPGenSRFObject(Srf) : nullptr;
    }
    // The multivariate merge receives an array and no count, so each unused slot is explicitly
    // null.
    MvarMVStruct *MVs[MVAR_MAX_SCALARS] = {nullptr};
    for (int k = 0; k < MVAR_MAX_SCALARS; k++)
        MVs[k] = Slot[k] != nullptr ? Slot[k]->U.MultiVars : nullptr;
    MvarMVStruct *MV = MvarMVMergeScalar(MVs);
    return MV != nullptr ? IPGenMULTIVARObject(MV) : nullptr;
}

IPObjectStruct *BiGetFreefromParamDomain(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    std::vector<CagdRType> D;
    // Holds up to three minimum and maximum pairs, as the trivariate and triangular queries fill.
    // D receives only the values that were set, so the length of the result tells the number of
    // directions: 2 for a curve, 4 for a surface.
    CagdRType R[6];
    // For a trimmed surface the answer is the domain of the surface beneath, not the extent of the
    // trimmed region.
    const CagdSrfStruct *Srf = IP_IS_SRF_OBJ(PObj)                                      ? PObj->U.Srfs
                               : IP_IS_TRIMSRF_OBJ(PObj) && PObj->U.TrimSrfs != nullptr ? PObj->U.TrimSrfs->Srf
                                                                                        : nullptr;
    bool Ok = true;
    if (IP_IS_CRV_OBJ(PObj)) {
        CagdCrvDomain(PObj->U.Crvs, &R[0], &R[1]);
        D.assign(R, R + 2);
    } else if (Srf != nullptr) {
        CagdSrfDomain(Srf, &R[0], &R[1], &R[2], &R[3]);
        D.assign(R, R + 4);
    } else if (IP_IS_TRIVAR_OBJ(PObj)) {
        Ok = TrivTVDomain(PObj->U.Trivars, &R[0], &R[1], &R[2], &R[3], &R[4], &R[5]);
        D.assign(R, R + 6);
    } else if (IP_IS_TRISRF_OBJ(PObj)) {
        Ok = TrngTriSrfDomain(PObj->U.TriSrfs, &R[0], &R[1], &R[2], &R[3], &R[4], &R[5]);
        D.assign(R, R + 6);
    } else if (IP_IS_MVAR_OBJ(PObj) && PObj->U.MultiVars != nullptr) {
        const MvarMVStruct *MV = PObj->U.MultiVars;
        // R is reused for each direction and its pair is appended in turn. A failure ends the
        // loop, and whatever D holds by then is dropped at the return.
        for (int d = 0; d < MV->Dim && Ok; d++) {
            Ok = MvarMVDomain(MV, &R[0], &R[1], d);
            D.insert(D.end(), R, R + 2);
        }
    } else {
        VornFatalError("Only curve/(trimmed/triangular) surface/trivariate/multivariate as first param.");
        return nullptr;
    }
    // A domain query that fails gives null without a message from here.
    return Ok ? BiNumList(D.data(), static_cast<int>(D.size())) : nullptr;
}

IPObjectStruct *BiFreeFormPoles(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    FFView V;
    // Multivariates are turned away explicitly, because ViewOf would accept them.
    if (IP_IS_MVAR_OBJ(PObj) || !ViewOf(PObj, V)) {
        VornFatalError("FFPoles: Invalid freeform to check for poles!");
        return nullptr;
    }
    return IPGenNUMValObject(CagdPointsHasPoles(V.Points, V.NumPts));
}
