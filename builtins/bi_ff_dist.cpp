/* Distances between points, curves and surfaces: DIST2FF, HAUSDRPTS,
 * HAUSDORFF, MINDIST2FF, ANTIPODAL. The named results list the distance
 * and, per object, the parameters where it is attained. */
#include <cmath>
#include <cstring>
#include <utility>

#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mvar_dist.h"
#include "vorn/mvar_inter.h"
#include "vorn/vrn_base.h"

#include "bi_common.h"
#include "bi_points.h"

namespace {

// Measures distances between points, curves and surfaces. HAUSDORFF and MINDIST2FF sort their two
// objects by type, compute point distances here and leave pairs of free-forms to the kernel. The
// parameters found go into one record per object, and NamedDistance packs the distance and both
// records into the resulting list, in the order of the script's arguments. A point has no
// parameters, so its list is empty. The other built-ins return a distance field, a plain number or
// a list of points.
bool IsPoint(const IPObjectStruct *O)
{
    return IP_IS_POINT_OBJ(O) || IP_IS_CTLPT_OBJ(O);
}

/* A record of one solution of a curve (T) or surface (UV), or none. */
MvarHFDistParamStruct NoParams()
{
    // All fields are zero, so NumOfParams is 0 and ParamsList makes an empty list from it.
    return MvarHFDistParamStruct();
}
MvarHFDistParamStruct CrvParams(double t)
{
    MvarHFDistParamStruct R{};
    R.NumOfParams = 1;
    // ManifoldDim tells ParamsList which array to read: 1 means T, and the 2 set in SrfParams
    // means UV.
    R.ManifoldDim = 1;
    R.T[0] = t;
    return R;
}
MvarHFDistParamStruct SrfParams(double u, double v)
{
    MvarHFDistParamStruct R{};
    R.NumOfParams = 1;
    R.ManifoldDim = 2;
    R.UV[0][0] = u;
    R.UV[0][1] = v;
    return R;
}

/* The list Name of a record's solutions, the last first. */
IPObjectStruct *ParamsList(const char *Name, const MvarHFDistParamStruct &R)
{
    IPObjectStruct *List = IPGenListObject(Name, nullptr, nullptr);
    // Counting down, a record with two curve solutions lists T[1] and then T[0].
    for (int i = R.NumOfParams - 1; i >= 0; i--) {
        if (R.ManifoldDim == 1) {
            BiListAppend(List, IPGenNumObject("T", R.T[i], nullptr));
            continue;
        }
        // Each surface solution becomes an unnamed list of its own holding U and V, while a curve
        // solution is a bare number.
        IPObjectStruct *UV = IPGenListObject(nullptr, IPGenNumObject("U", R.UV[i][0], nullptr), nullptr);
        BiListAppend(UV, IPGenNumObject("V", R.UV[i][1], nullptr));
        BiListAppend(List, UV);
    }
    return List;
}

// The positions matter: the distance is element 0 and the parameter lists are elements 1 and 2,
// where SwappedMinimalDistance looks for them.
IPObjectStruct *NamedDistance(const char *ListName, const char *DistName, double Dist, const MvarHFDistParamStruct &R1,
                              const MvarHFDistParamStruct &R2)
{
    IPObjectStruct *List = IPGenListObject(ListName, IPGenNumObject(DistName, Dist, nullptr), nullptr);
    BiListAppend(List, ParamsList("Param1", R1));
    BiListAppend(List, ParamsList("Param2", R2));
    return List;
}

double PtDist(const CagdRType *a, const CagdRType *b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

double DistToCrv(const CagdRType *P, const CagdCrvStruct *Crv, double t)
{
    // R has room for a point of any type the curve may have, while E takes only its three
    // Euclidean coordinates.
    CagdRType R[CAGD_MAX_PT_SIZE], E[3];
    CagdCrvEvalToData(Crv, t, R);
    // A rational curve evaluates to weighted coordinates, so the point must be brought to E3
    // before it can be compared with P.
    CagdCoerceToE3(E, R, -1, Crv->PType);
    return PtDist(P, E);
}

double DistToSrf(const CagdRType *P, const CagdSrfStruct *Srf, const CagdUVType UV)
{
    CagdRType R[CAGD_MAX_PT_SIZE], E[3];
    CagdSrfEvalToData(Srf, UV[0], UV[1], R);
    CagdCoerceToE3(E, R, -1, Srf->PType);
    return PtDist(P, E);
}

/* A point's distance to a curve or surface from the kernel's nearest     */
/* (MinDist) or farthest point, with that point's parameters.             */
double PointToFF(const CagdRType *P, const IPObjectStruct *FF, int MinDist, double Eps, MvarHFDistParamStruct &R)
{
    // FF must be a curve or a surface: what is not a curve is read as a surface below.
    if (IP_IS_CRV_OBJ(FF)) {
        // The kernel call returns the parameter and not the distance, so the curve is evaluated
        // again at t to measure it.
        const double t = SymbDistCrvPoint(FF->U.Crvs, nullptr, P, MinDist, Eps);
        R = CrvParams(t);
        return DistToCrv(P, FF->U.Crvs, t);
    }
    CagdUVType UV;
    // The answer used here is UV, from which the distance is then measured.
    MvarDistSrfPoint(FF->U.Srfs, nullptr, P, false, MinDist, 0.01, Eps, nullptr, UV);
    R = SrfParams(UV[0], UV[1]);
    return DistToSrf(P, FF->U.Srfs, UV);
}

/* Evaluates MINDIST2FF of the pair swapped and swaps the parameter lists */
/* back, names included, so that Param1 belongs to the script's first.    */
IPObjectStruct *MinimalDistance2(const IPObjectStruct *O1, const IPObjectStruct *O2, double Eps);

// The recursion ends after one swap. It is entered for a curve with a point, or for a surface with
// something that is not a surface, and the reversed pair is handled or refused directly.
IPObjectStruct *SwappedMinimalDistance(const IPObjectStruct *O1, const IPObjectStruct *O2, double Eps)
{
    IPObjectStruct *R = MinimalDistance2(O2, O1, Eps);
    if (R == nullptr)
        return nullptr;
    // For a surface and a curve, the reversed call names the curve's list Param1 and the surface's
    // Param2. Exchanging the names and then the places puts the surface's list first, as Param1.
    IPObjectStruct *L1 = IPListObjectGet(R, 1), *L2 = IPListObjectGet(R, 2);
    std::swap(L1->ObjName, L2->ObjName);
    std::swap(R->U.Lst.PObjList[1], R->U.Lst.PObjList[2]);
    return R;
}

IPObjectStruct *MinimalDistance2(const IPObjectStruct *O1, const IPObjectStruct *O2, double Eps)
{
    MvarHFDistParamStruct R1 = NoParams(), R2 = NoParams();
    double Dist = 0.0;
    // Points are dealt with first. They need no solution record from the kernel, and R1 stays
    // empty.
    if (IsPoint(O1)) {
        CagdRType P1[3], P2[3];
        BiPointE3(O1, P1);
        if (IsPoint(O2)) {
            BiPointE3(O2, P2);
            Dist = PtDist(P1, P2);
        } else
            Dist = PointToFF(P1, O2, 1, Eps, R2);
        return NamedDistance("MinDist", "MinDist", Dist, R1, R2);
    }
    MvarPtStruct *Sol = nullptr;
    if (IP_IS_CRV_OBJ(O1)) {
        if (IsPoint(O2))
            return SwappedMinimalDistance(O1, O2, Eps);
        if (IP_IS_CRV_OBJ(O2)) {
            // The solution's coordinates are the parameters on the two curves, in the order the
            // curves are passed.
            Sol = MvarCrvCrvMinimalDist(O1->U.Crvs, O2->U.Crvs, &Dist, 1, Eps);
            if (Sol != nullptr) {
                R1 = CrvParams(Sol->Pt[0]);
                R2 = CrvParams(Sol->Pt[1]);
            }
        } else {
            // The kernel takes the surface first, so Pt[0] and Pt[1] are the surface's u and v and
            // Pt[2] is the curve's parameter, though the curve is the script's first object.
            Sol = MvarCrvSrfMinimalDist(O2->U.Srfs, O1->U.Crvs, &Dist);
            if (Sol != nullptr) {
                R1 = CrvParams(Sol->Pt[2]);
                R2 = SrfParams(Sol->Pt[0], Sol->Pt[1]);
            }
        }
    } else if (IP_IS_SRF_OBJ(O1)) {
        if (!IP_IS_SRF_OBJ(O2))
            return SwappedMinimalDistance(O1, O2, Eps);
        Sol = MvarSrfSrfMinimalDist(O1->U.Srfs, O2->U.Srfs, &Dist);
        if (Sol != nullptr) {
            // Four coordinates here: u and v on the first surface, then u and v on the second.
            R1 = SrfParams(Sol->Pt[0], Sol->Pt[1]);
            R2 = SrfParams(Sol->Pt[2], Sol->Pt[3]);
        }
    } else {
        TarvexInterpPutStr("MinDist: Expecting points, curves, or surfaces only.\n");
        return nullptr;
    }
    // Without a solution there is no parameter to report, so the result is null even if Dist was
    // set.
    if (Sol == nullptr)
        return nullptr;
    // The parameters were copied into R1 and R2 above, so the solution can go before the list is
    // built.
    MvarPtFree(Sol);
    return NamedDistance("MinDist", "MinDist", Dist, R1, R2);
}

/* The list's two numbers rounded, or false. */
bool TwoNumbers(const IPObjectStruct *L, int &a, int &b)
{
    // The length is tested first so that both elements exist when their types are read. On false,
    // a and b keep their values.
    if (IPListObjectLength(L) != 2 || !IP_IS_NUM_OBJ(IPListObjectGet(L, 0)) || !IP_IS_NUM_OBJ(IPListObjectGet(L, 1)))
        return false;
    a = InptRound(IPListObjectGet(L, 0)->U.R);
    b = InptRound(IPListObjectGet(L, 1)->U.R);
    return true;
}

} // namespace

/* DIST2FF(FF1, FF2, DistType). */
IPObjectStruct *BiDistanceTwoFreeforms(void **Args)
{
    const IPObjectStruct *O1 = BiObj(Args, 0), *O2 = BiObj(Args, 1);
    const int k = InptRound(BiNum(Args, 2));
    IPObjectStruct *R = nullptr;
    // In a mixed pair the curve must come first. A pair that matches no branch and a kernel call
    // without a result both leave R null and give the same message.
    if (IP_IS_CRV_OBJ(O1) && IP_IS_CRV_OBJ(O2))
        R = BiSrfResult(SymbSrfDistCrvCrv(O1->U.Crvs, O2->U.Crvs, k));
    else if (IP_IS_CRV_OBJ(O1) && IP_IS_SRF_OBJ(O2))
        R = BiMVResult(MvarMVDistCrvSrf(O1->U.Crvs, O2->U.Srfs, k));
    else if (IP_IS_SRF_OBJ(O1) && IP_IS_SRF_OBJ(O2))
        R = BiMVResult(MvarMVDistSrfSrf(O1->U.Srfs, O2->U.Srfs, k));
    if (R == nullptr)
        VornNonFatalError("DIST2FF: None curves/surfaces as input");
    return R;
}

/* HAUSDRPTS(FF1, FF2, list(Samples1, Samples2)). */
double BiHausdorffDistByPts(void **Args)
{
    const IPObjectStruct *O1 = BiObj(Args, 0), *O2 = BiObj(Args, 1);
    int a = 0, b = 0;
    if (!TwoNumbers(BiObj(Args, 2), a, b)) {
        TarvexInterpPutStr("HausdrPts: Expecting parameters list of two numertic values.\n");
        return 0.0;
    }
    if (IP_IS_CRV_OBJ(O1) && IP_IS_CRV_OBJ(O2))
        return SymbHausDistBySamplesCrvCrv(O1->U.Crvs, O2->U.Crvs, a, b);
    if (IP_IS_SRF_OBJ(O1) && IP_IS_SRF_OBJ(O2))
        return SymbHausDistBySamplesSrfSrf(O1->U.Srfs, O2->U.Srfs, a, b);
    if (IP_IS_CRV_OBJ(O1) && IP_IS_SRF_OBJ(O2))
        return SymbHausDistBySamplesCrvSrf(O1->U.Crvs, O2->U.Srfs, a, b);
    if (IP_IS_SRF_OBJ(O1) && IP_IS_CRV_OBJ(O2))
        return SymbHausDistBySamplesCrvSrf(O2->U.Crvs, O1->U.Srfs, a, b);
    TarvexInterpPutStr("Hausdorff: Expecting curves or surfaces only.\n");
    // A distance cannot be negative, so -1 marks a pair of unsupported types.
    return -1.0;
}

/* HAUSDORFF(O1, O2, Tol, OneSided). */
IPObjectStruct *BiHausdorffDistance(void **Args)
{
    const IPObjectStruct *O1 = BiObj(Args, 0), *O2 = BiObj(Args, 1);
    const double Tol = BiNum(Args, 2);
    // For two free-forms, 0 asks for the two-sided distance and another value for the one from O1
    // to O2 alone. For a point against a free-form, k is passed on as MinDist: 0 takes the
    // farthest point, which is the two-sided distance, and 1 the nearest.
    const int k = InptRound(BiNum(Args, 3));
    MvarHFDistParamStruct R1 = NoParams(), R2 = NoParams();
    double Dist = 0.0;
    CagdRType P[3];
    if (IsPoint(O1)) {
        BiPointE3(O1, P);
        if (IsPoint(O2)) {
            CagdRType P2[3];
            BiPointE3(O2, P2);
            Dist = PtDist(P, P2);
        } else
            Dist = PointToFF(P, O2, k, Tol, R2);
    } else if ((IP_IS_CRV_OBJ(O1) || IP_IS_SRF_OBJ(O1)) && IsPoint(O2)) {
        /* From a free-form to a point: its farthest point, whatever k. */
        BiPointE3(O2, P);
        Dist = PointToFF(P, O1, 0, Tol, R1);
    } else if (IP_IS_CRV_OBJ(O1) && IP_IS_CRV_OBJ(O2)) {
        // Both functions have the same signature, so k just picks which one is called. Of the
        // calls for free-form pairs, only this one takes Tol.
        Dist = (k == 0 ? MvarHFDistCrvCrvC1 : MvarHFDistFromCrvToCrvC1)(O1->U.Crvs, O2->U.Crvs, &R1, &R2, Tol);
    } else if (IP_IS_CRV_OBJ(O1) && IP_IS_SRF_OBJ(O2)) {
        /* The surface's record is Param2, the curve's Param1. */
        Dist = k == 0 ? MvarHFDistSrfCrvC1(O2->U.Srfs, O1->U.Crvs, &R2, &R1)
                      : MvarHFDistFromCrvToSrfC1(O1->U.Crvs, O2->U.Srfs, &R1, &R2);
    } else if (IP_IS_SRF_OBJ(O1) && IP_IS_CRV_OBJ(O2)) {
        Dist = (k == 0 ? MvarHFDistSrfCrvC1 : MvarHFDistFromSrfToCrvC1)(O1->U.Srfs, O2->U.Crvs, &R1, &R2);
    } else if (IP_IS_SRF_OBJ(O1) && IP_IS_SRF_OBJ(O2)) {
        Dist = (k == 0 ? MvarHFDistSrfSrfC1 : MvarHFDistFromSrfToSrfC1)(O1->U.Srfs, O2->U.Srfs, &R1, &R2);
    } else {
        TarvexInterpPutStr("Hausdorff: Expecting points, curves, or surfaces only.\n");
        return nullptr;
    }
    return NamedDistance("HausdorffDist", "HFDist", Dist, R1, R2);
}

/* MINDIST2FF(O1, O2, Eps). */
IPObjectStruct *BiMinimalDistance(void **Args)
{
    return MinimalDistance2(BiObj(Args, 0), BiObj(Args, 1), BiNum(Args, 2));
}

/* ANTIPODAL(FF, SubdivTol, NumerTol): the pairs as control points. */
IPObjectStruct *BiFreeformAntipodalPoints(void **Args)
{
    const IPObjectStruct *FF = BiObj(Args, 0);
    MvarPtStruct *Pts = nullptr;
    if (IP_IS_CRV_OBJ(FF))
        Pts = MvarCrvAntipodalPoints(FF->U.Crvs, BiNum(Args, 1), BiNum(Args, 2));
    else if (IP_IS_SRF_OBJ(FF))
        Pts = MvarSrfAntipodalPoints(FF->U.Srfs, BiNum(Args, 1), BiNum(Args, 2));
    else {
        TarvexInterpPutStr("AntiPodal: Wrong input.\n");
        return nullptr;
    }
    // The points must be converted before their list is freed on the next line.
    IPObjectStruct *R = MvarCnvrtMVPtsToCtlPts(Pts, 0);
    MvarPtFreeList(Pts);
    return R;
}
