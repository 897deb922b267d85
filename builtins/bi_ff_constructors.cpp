/* Free-forms from control-point lists and knot vectors, and surfaces of
 * revolution of profile curves (CBEZIER ... SBSPLINE, SURFPREV, SURFPREV2),
 * trivariates from control meshes and trivariates of revolution of
 * surfaces (TBEZIER, TBSPLINE, TVREV, TVPREV, TVREV2, TVPREV2). */
#include "vorn/attribut.h"
#include "vorn/cagd_prim.h"
#include "vorn/freeform_records.h"
#include "vorn/triv_lib.h"

#include <functional>
#include <vector>

#include "bi_common.h"

namespace {

// Builds curves, surfaces, multivariates and trivariates from script lists, and revolves curves
// and surfaces. The list parsers first make an object from the control points. The B-spline
// built-ins then replace its knot vectors through SetKnots, and either return the object or pass
// it to Refuse, which frees it and reports why. The revolutions hand their geometry to the kernel,
// and SURFPREV and TVPREV pick the kernel call from attributes stored on the object being
// revolved. The constants here are the ids of those attributes.
constexpr IPAttrNumType PolyRevAttr = 489, RevStartAttr = 541, RevEndAttr = 280;

// Fmt must hold exactly one %s, which receives the parser's Reason. The order is passed as 0
// because a Bezier or power basis curve has as many coefficients as its order, so the point list
// decides it.
IPObjectStruct *CrvFromList(void **Args, int Kind, const char *Fmt)
{
    const char *Reason = "";
    IPObjectStruct *Crv = GetCurveFromPtList(&Reason, BiObj(Args, 0), 0, Kind);
    if (Crv == nullptr)
        VornNonFatalError(Fmt, Reason);
    return Crv;
}

// Surface counterpart of CrvFromList, with the same rule for Fmt. Both orders go in as 0 since the
// mesh size fixes them.
IPObjectStruct *SrfFromMesh(void **Args, int Kind, const char *Fmt)
{
    const char *Reason = "";
    IPObjectStruct *Srf = GetSurfaceFromPtMesh(BiObj(Args, 0), 0, 0, Kind, &Reason);
    if (Srf == nullptr)
        VornNonFatalError(Fmt, Reason);
    return Srf;
}

/* Replaces one knot vector of a new B-spline record by the parsed list:   */
/* Length + Order knots keep it open or floating, Length + 2 Order - 1     */
/* make that direction periodic. False with *Reason for another length.   */
bool SetKnots(const IPObjectStruct *KVList, int Length, int Order, CagdRType **KV, CagdBType *Periodic,
              const char **Reason, bool *WrongLength)
{
    // Len goes in as the number of control points and comes back as the number of knots parsed,
    // which is what the length test below relies on.
    int Len = Length;
    CagdRType *New = GetKnotVectorFromList(KVList, Order, &Len, Reason, 1);
    // The parser has set *Reason here and *WrongLength stays untouched, so the caller can tell
    // this failure from a wrong count.
    if (New == nullptr)
        return false;
    // With 4 points and order 3, 7 knots make an open or floating vector and 9 a periodic one; 8
    // knots are refused. For order 1 both formulas give Length + 1, and the direction counts as
    // not periodic.
    if (Len != Length + Order && Len != Length + 2 * Order - 1) {
        // The parsed vector has not been handed to the record yet, so it must be freed here.
        VornFree(New);
        *WrongLength = true;
        return false;
    }
    // The old vector goes only once the new one is accepted. On failure the record therefore keeps
    // a valid vector and can still be freed as a whole.
    VornFree(*KV);
    *KV = New;
    *Periodic = Len != Length + Order;
    return true;
}

// *Value is written even when the attribute is missing, and then holds the bad-value mark, so use
// it only after a true result.
bool RealAttr(const IPObjectStruct *PObj, IPAttrNumType Id, double *Value)
{
    *Value = AttrIDGetObjectRealAttrib(PObj, Id);
    return !VORN_ATTR_IS_BAD_REAL(*Value);
}

// A missing attribute counts the same as 0. An unmarked object thus takes the polynomial
// approximation in SURFPREV and TVPREV, and a nonzero value selects the plain revolution.
bool PolyRevOff(const IPObjectStruct *PObj)
{
    const int a = AttrIDGetObjectIntAttrib(PObj, PolyRevAttr);
    return VORN_ATTR_IS_BAD_INT(a) || a == 0;
}

/* Frees a refused construction and reports Error, or the knot parser's   */
/* Reason in KnotFmt when there is no Error of its own.                    */
IPObjectStruct *Refuse(IPObjectStruct *Obj, const char *Error, const char *KnotFmt, const char *Reason)
{
    // Refuse takes over Obj: the caller must not touch it, or any record inside it, afterwards.
    IPFreeObject(Obj);
    // Error is printed through %s, so its text is never read as a format. KnotFmt is a format and
    // needs one %s for Reason.
    if (Error != nullptr)
        VornNonFatalError("%s", Error);
    else
        VornNonFatalError(KnotFmt, Reason);
    // The fixed null result lets a built-in end with return Refuse(...).
    return nullptr;
}

} // namespace

IPObjectStruct *BiGenBezierCurveObject(void **Args)
{
    return CrvFromList(Args, CAGD_CBEZIER_TYPE, "CBEZIER: %s\n, empty object result.");
}

IPObjectStruct *BiGenPowerCurveObject(void **Args)
{
    return CrvFromList(Args, CAGD_CPOWER_TYPE, "CPOWER: %s\n, empty object result.");
}

IPObjectStruct *BiGenBezierSurfaceObject(void **Args)
{
    return SrfFromMesh(Args, CAGD_SBEZIER_TYPE, "SBEZIER: %s, empty object result.\n");
}

IPObjectStruct *BiGenPowerSurfaceObject(void **Args)
{
    return SrfFromMesh(Args, CAGD_SPOWER_TYPE, "SPOWER: %s, empty object result.\n");
}

// CBSPLINE(Order, Points, KnotVector). The curve is built first, because the checks and SetKnots
// need the length and order that the parser actually stored.
IPObjectStruct *BiGenBsplineCurveObject(void **Args)
{
    const char *Reason = "";
    const int Order = InptRound(BiNum(Args, 0));
    IPObjectStruct *Obj = GetCurveFromPtList(&Reason, BiObj(Args, 1), Order, CAGD_CBSPLINE_TYPE);
    if (Obj == nullptr) {
        VornNonFatalError("CBSPLINE: Ctl polygon, %s, empty object result.\n", Reason);
        return nullptr;
    }
    // Crv points into Obj and is freed with it, so replacing its knot vector changes the object
    // that is returned.
    CagdCrvStruct *Crv = Obj->U.Crvs;
    const IPObjectStruct *KV = BiObj(Args, 2);
    const char *Error = nullptr;
    bool WrongLength = false;
    if (!IP_IS_OLST_OBJ(KV))
        Error = "CBSPLINE: Exactly one knot vector expected";
    /* The parser lowers the order to the number of points: the request */
    /* decides.                                                          */
    else if (Crv->Length < Order)
        Error = "CBSPLINE: Curve polygon length smaller than order.";
    else if (!SetKnots(KV, Crv->Length, Crv->Order, &Crv->KnotVector, &Crv->Periodic, &Reason, &WrongLength))
        Error = WrongLength ? "CBSPLINE: Wrong knot vector length" : nullptr;
    else
        return Obj;
    // Reached when one of the checks above failed. A null Error means the knot parser itself
    // refused the list and Reason holds its text.
    return Refuse(Obj, Error, "CBSPLINE: Knot vector, %s, empty object result.\n", Reason);
}

// SBSPLINE(UOrder, VOrder, Mesh, KnotVectors), where the last argument is a list holding the U
// vector and then the V vector.
IPObjectStruct *BiGenBsplineSurfaceObject(void **Args)
{
    const char *Reason = "";
    IPObjectStruct *Obj = GetSurfaceFromPtMesh(BiObj(Args, 2), InptRound(BiNum(Args, 0)), InptRound(BiNum(Args, 1)),
                                               CAGD_SBSPLINE_TYPE, &Reason);
    if (Obj == nullptr) {
        VornNonFatalError("SBSPLINE: Ctl mesh, %s, empty object result.\n", Reason);
        return nullptr;
    }
    CagdSrfStruct *Srf = Obj->U.Srfs;
    const IPObjectStruct *KVs = BiObj(Args, 3);
    const char *Error = nullptr;
    // Both SetKnots calls share this flag. The || stops at the first vector that fails, so the
    // flag and Reason describe that one.
    bool WrongLength = false;
    // This test must stay first in the chain: it guarantees that elements 0 and 1 exist when the
    // knot vectors are fetched.
    if (!IP_IS_OLST_OBJ(KVs) || IPListObjectLength(KVs) != 2)
        Error = "SBSPLINE: Exactly two knot vectors expected";
    else if (Srf->ULength < Srf->UOrder || Srf->VLength < Srf->VOrder)
        Error = "SBSPLINE: Surface mesh length smaller than order.";
    else if (!SetKnots(IPListObjectGet(KVs, 0), Srf->ULength, Srf->UOrder, &Srf->UKnotVector, &Srf->UPeriodic, &Reason,
                       &WrongLength) ||
             !SetKnots(IPListObjectGet(KVs, 1), Srf->VLength, Srf->VOrder, &Srf->VKnotVector, &Srf->VPeriodic, &Reason,
                       &WrongLength))
        Error = WrongLength ? "Wrong knot vector length" : nullptr;
    else
        return Obj;
    // If only the V vector was bad, the new U vector already belongs to the surface and goes with
    // it.
    return Refuse(Obj, Error, "SBSPLINE: Knot vectors, %s, empty object result.\n", Reason);
}

IPObjectStruct *BiGenSURFPREVObject(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    const CagdCrvStruct *Crv = PObj->U.Crvs;
    // Both values are used only when both attributes exist. If the start is missing, the end is
    // not even read, and the branch using them is skipped.
    double Start, End;
    if (RealAttr(PObj, RevStartAttr, &Start) && RealAttr(PObj, RevEndAttr, &End))
        return BiSrfResult(CagdSurfaceRev2(Crv, PolyRevOff(PObj), Start, End));
    // With one of the two range attributes missing, the other is ignored and no range is passed
    // on.
    return BiSrfResult(PolyRevOff(PObj) ? CagdSurfaceRevPolynomialApprox(Crv) : CagdSurfaceRev(Crv));
}

// The range comes from the arguments, so the range attributes are not consulted; the polynomial
// choice still comes from the object's attribute.
IPObjectStruct *BiGenSURFPREV2Object(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    return BiSrfResult(CagdSurfaceRev2(PObj->U.Crvs, PolyRevOff(PObj), BiNum(Args, 1), BiNum(Args, 2)));
}

namespace {

/* The rounded numbers of a list; false when an element is no number. */
bool ListInts(const IPObjectStruct *List, std::vector<int> &Out)
{
    Out.clear();
    // The list test sits in the loop condition, so an argument that is no list leaves Out empty
    // and the result true.
    for (int i = 0; IP_IS_OLST_OBJ(List) && i < IPListObjectLength(List); i++) {
        const IPObjectStruct *e = IPListObjectGet(List, i);
        if (!IP_IS_NUM_OBJ(e))
            return false;
        Out.push_back(InptRound(e->U.R));
    }
    return true;
}

// Serves MBEZIER and MPOWER, whose arguments are the list of sizes and the control points.
IPObjectStruct *MVFromLists(void **Args, int Kind, const char *Cmd)
{
    std::vector<int> Lengths;
    if (!ListInts(BiObj(Args, 0), Lengths)) {
        VornNonFatalError("%s: Dimensions' list contains non-numeric", Cmd);
        return nullptr;
    }
    const char *Reason = "";
    // Lengths is passed twice, as sizes and as orders, since the two are equal in these bases: a 3
    // by 4 mesh has orders 3 and 4.
    IPObjectStruct *MV = BuildMVFromCtlPts(static_cast<int>(Lengths.size()), Lengths.data(), Lengths.data(),
                                           BiObj(Args, 1), Kind, &Reason);
    if (MV == nullptr)
        VornNonFatalError("%s: %s, empty object result", Cmd, Reason);
    return MV;
}

} // namespace

IPObjectStruct *BiGenBezierMVObject(void **Args)
{
    return MVFromLists(Args, MVAR_BEZIER_TYPE, "MBEZIER");
}

IPObjectStruct *BiGenPowerMVObject(void **Args)
{
    return MVFromLists(Args, MVAR_POWER_TYPE, "MPOWER");
}

/* MBSPLINE(Lengths, Orders, CtlPts, KnotVectors). */
IPObjectStruct *BiGenBsplineMVObject(void **Args)
{
    const IPObjectStruct *LenList = BiObj(Args, 0), *OrdList = BiObj(Args, 1), *KVs = BiObj(Args, 3);
    const int n = IPListObjectLength(LenList);
    // One index d later addresses all three lists, so they must have the same number of elements
    // before anything is read from them.
    if (n != IPListObjectLength(OrdList) || n != IPListObjectLength(KVs)) {
        VornNonFatalError("MBSPLINE: Length of orders and lengths list not equal");
        return nullptr;
    }
    std::vector<int> Lengths, Orders;
    if (!ListInts(LenList, Lengths) || !ListInts(OrdList, Orders)) {
        VornNonFatalError("MBSPLINE: lengths/orders list contains non-numeric");
        return nullptr;
    }
    // Here sizes and orders are checked before the object is built, so nothing needs freeing on
    // refusal. A direction with 4 points accepts orders 1 to 4, as long as they do not exceed
    // CAGD_MAX_BSP_ORDER.
    for (int d = 0; d < n; d++)
        if (Lengths[d] < 2 || Orders[d] > Lengths[d] || Orders[d] < 1 || Orders[d] > CAGD_MAX_BSP_ORDER) {
            VornNonFatalError("MBSPLINE: Invalid length or order");
            return nullptr;
        }
    const char *Reason = "";
    IPObjectStruct *Obj =
        BuildMVFromCtlPts(n, Lengths.data(), Orders.data(), BiObj(Args, 2), MVAR_BSPLINE_TYPE, &Reason);
    if (Obj == nullptr) {
        VornNonFatalError("MBSPLINE: %s, empty object result.\n", Reason);
        return nullptr;
    }
    MvarMVStruct *MV = Obj->U.MultiVars;
    // Each direction is replaced on its own. If the second vector is bad, the first has already
    // been installed, and Refuse frees it with the whole object.
    for (int d = 0; d < n; d++) {
        bool WrongLength = false;
        if (!SetKnots(IPListObjectGet(KVs, d), Lengths[d], Orders[d], &MV->KnotVectors[d], &MV->Periodic[d], &Reason,
                      &WrongLength))
            return Refuse(Obj, WrongLength ? "Wrong knot vector length" : nullptr,
                          "MBSPLINE: Knot vector invalid, %s, empty object result.\n", Reason);
    }
    return Obj;
}

IPObjectStruct *BiGenBezierTrivarObject(void **Args)
{
    const char *Reason = "";
    // The -1 values fill the places where TBSPLINE passes its orders; a Bezier trivariate takes
    // them from the mesh size.
    IPObjectStruct *TV = GetTrivarFromPtMesh(BiObj(Args, 0), -1, -1, -1, TRIV_TVBEZIER_TYPE, &Reason);
    if (TV == nullptr)
        VornNonFatalError("TBEZIER: %s, empty object result.\n", Reason);
    return TV;
}

// TBSPLINE(UOrder, VOrder, WOrder, Mesh, KnotVectors), with three knot vectors in the order U, V,
// W.
IPObjectStruct *BiGenBsplineTrivarObject(void **Args)
{
    const char *Reason = "";
    IPObjectStruct *Obj = GetTrivarFromPtMesh(BiObj(Args, 3), InptRound(BiNum(Args, 0)), InptRound(BiNum(Args, 1)),
                                              InptRound(BiNum(Args, 2)), TRIV_TVBSPLINE_TYPE, &Reason);
    if (Obj == nullptr) {
        VornNonFatalError("TBSPLINE: Ctl mesh, %s, empty object result.\n", Reason);
        return nullptr;
    }
    TrivTVStruct *TV = Obj->U.Trivars;
    const IPObjectStruct *KVs = BiObj(Args, 4);
    const char *Error = nullptr;
    bool WrongLength = false;
    // Binds the shared Reason and WrongLength. It does not check i, so it may run only after the
    // test for a list of three.
    auto Knots = [&](int i, int Length, int Order, CagdRType **KV, CagdBType *Periodic) {
        return SetKnots(IPListObjectGet(KVs, i), Length, Order, KV, Periodic, &Reason, &WrongLength);
    };
    if (!IP_IS_OLST_OBJ(KVs) || IPListObjectLength(KVs) != 3)
        Error = "TBSPLINE: Exactly three knot vectors expected";
    else if (TV->ULength < TV->UOrder || TV->VLength < TV->VOrder || TV->WLength < TV->WOrder)
        Error = "TBSPLINE: Trivar mesh length smaller than order.";
    else if (!Knots(0, TV->ULength, TV->UOrder, &TV->UKnotVector, &TV->UPeriodic) ||
             !Knots(1, TV->VLength, TV->VOrder, &TV->VKnotVector, &TV->VPeriodic) ||
             !Knots(2, TV->WLength, TV->WOrder, &TV->WKnotVector, &TV->WPeriodic))
        Error = WrongLength ? "Wrong knot vector length" : nullptr;
    else
        return Obj;
    return Refuse(Obj, Error, "TBSPLINE: Knot vectors, %s, empty object result.\n", Reason);
}

namespace {

/* Rev of a surface as a trivariate object; of a list, the list of its    */
/* elements' results (elements that give nothing are left out).           */
IPObjectStruct *RevolveEach(const IPObjectStruct *PObj,
                            const std::function<TrivTVStruct *(const IPObjectStruct *)> &Rev)
{
    // Lists are followed to any depth and their nesting is kept: (surface, number, (surface))
    // gives (trivariate, (trivariate)).
    if (IP_IS_OLST_OBJ(PObj)) {
        IPObjectStruct *List = IPGenLISTObject(nullptr);
        for (int i = 0; i < IPListObjectLength(PObj); i++)
            if (IPObjectStruct *Item = RevolveEach(IPListObjectGet(PObj, i), Rev))
                BiListAppend(List, Item);
        // A list always gives a list. It is empty when no element could be revolved, whereas a
        // single object that fails gives null.
        return List;
    }
    if (!IP_IS_SRF_OBJ(PObj))
        return nullptr;
    // Rev is called for surfaces only, which is why the callbacks read U.Srfs without testing the
    // type.
    TrivTVStruct *TV = Rev(PObj);
    return TV != nullptr ? IPGenTRIVARObject(TV) : nullptr;
}

} // namespace

IPObjectStruct *BiGenTVREVObject(void **Args)
{
    return RevolveEach(BiObj(Args, 0), [](const IPObjectStruct *S) { return TrivTVOfRev(S->U.Srfs); });
}

// The attributes are read from each surface and not from the list around it, so the elements of
// one list can have different ranges or kinds of revolution.
IPObjectStruct *BiGenTVPREVObject(void **Args)
{
    return RevolveEach(BiObj(Args, 0), [](const IPObjectStruct *S) {
        double Start, End;
        if (RealAttr(S, RevStartAttr, &Start) && RealAttr(S, RevEndAttr, &End))
            return TrivTVOfRev2(S->U.Srfs, PolyRevOff(S), Start, End);
        return PolyRevOff(S) ? TrivTVOfRevPolynomialApprox(S->U.Srfs) : TrivTVOfRev(S->U.Srfs);
    });
}

// The 0 sits where TVPREV passes PolyRevOff, so this asks for the plain revolution whatever the
// surface's attributes say.
IPObjectStruct *BiGenTVREV2Object(void **Args)
{
    const double a = BiNum(Args, 1), b = BiNum(Args, 2);
    return RevolveEach(BiObj(Args, 0), [=](const IPObjectStruct *S) { return TrivTVOfRev2(S->U.Srfs, 0, a, b); });
}

// Same as TVREV2 but with the flag at 1, the value PolyRevOff gives for an unmarked surface, which
// asks for the polynomial form.
IPObjectStruct *BiGenTVPREV2Object(void **Args)
{
    const double a = BiNum(Args, 1), b = BiNum(Args, 2);
    return RevolveEach(BiObj(Args, 0), [=](const IPObjectStruct *S) { return TrivTVOfRev2(S->U.Srfs, 1, a, b); });
}
