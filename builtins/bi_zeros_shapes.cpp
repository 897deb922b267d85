/* Zeros and extremes of a curve's coordinate (CZEROS, CEXTREMES) and the
 * shape tests of ISGEOM. */
#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_lib.h"

#include "bi_common.h"

namespace {

// Finds the parameters where one coordinate of a curve is zero or extreme, and tests whether a
// curve or surface has a given shape. The first two commands let Axis check the coordinate, then
// ParamsList turns the points found into a list of numbers and frees them; no points give an empty
// list. ISGEOM puts an answer number at the head of a list, lets CurveShape or SurfaceShape append
// the defining data behind it, and then sets the answer. Both shape functions append only after
// their test has succeeded, so a negative answer stands alone in the list.
IPObjectStruct *ParamsList(CagdPtStruct *Pts)
{
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (const CagdPtStruct *p = Pts; p != nullptr; p = p->Pnext)
        BiListAppend(List, IPGenNUMValObject(p->Pt[0]));
    CagdPtFreeList(Pts);
    return List;
}

/* The axis argument, truncated toward zero; 0 after a report naming the */
/* command when the curve has no such coordinate.                         */
int Axis(void **Args, const char *Name)
{
    const double x = BiNum(Args, 2);
    // The size is tested before the cast, because converting a double beyond the range of int is
    // undefined. Such values, and NaN, become 0 and fail the next test, while 2.9 gives axis 2.
    const int a = std::fabs(x) < 1e6 ? static_cast<int>(x) : 0;
    // Axes count from 1 up to the number of coordinates of the curve's point type, which leaves 0
    // free to mean failure.
    if (a < 1 || a > CAGD_NUM_OF_PT_COORD(BiObj(Args, 0)->U.Crvs->PType)) {
        VornNonFatalError("%s: axis %d is not a coordinate of the curve.", Name, a);
        return 0;
    }
    return a;
}

/* The defining data of a shape found by a curve test (code), appended. */
bool CurveShape(const CagdCrvStruct *Crv, int Code, double Eps, IPObjectStruct *List)
{
    // Codes that exist only for surfaces, such as 4 or 9, reach the default here and count as not
    // found.
    switch (Code) {
    case 0: {
        CagdCtlPtStruct Val;
        if (!SymbIsConstCrv(Crv, &Val, Eps))
            return false;
        BiListAppend(List, IPGenCTLPTObject(Val.PtType, Val.Coords));
        return true;
    }
    case 1: {
        CagdPType P;
        CagdVType V;
        if (!SymbIsLineCrv(Crv, P, V, Eps))
            return false;
        // Scripts read these by position: after the answer comes the point, then the direction.
        BiListAppend(List, IPGenPTObject(P[0], P[1], P[2]));
        BiListAppend(List, IPGenVECObject(V[0], V[1], V[2]));
        return true;
    }
    case 2: {
        CagdPType P;
        CagdRType R;
        if (!SymbIsCircularCrv(Crv, P, &R, Eps))
            return false;
        BiListAppend(List, IPGenPTObject(P[0], P[1], P[2]));
        BiListAppend(List, IPGenNUMValObject(R));
        return true;
    }
    default: return false;
    }
}

// Works like CurveShape with the codes for surfaces. Code 0 is handled in both, while the curve
// codes 1 and 2 reach the default here.
bool SurfaceShape(const CagdSrfStruct *Srf, int Code, double Eps, IPObjectStruct *List)
{
    switch (Code) {
    case 0: {
        CagdCtlPtStruct Val;
        if (!SymbIsConstSrf(Srf, &Val, Eps))
            return false;
        BiListAppend(List, IPGenCTLPTObject(Val.PtType, Val.Coords));
        return true;
    }
    case 4: {
        CagdRType Pl[4];
        if (!SymbIsPlanarSrf(Srf, Pl, Eps))
            return false;
        // The four plane coefficients make one list member, so a match gives a list of two.
        BiListAppend(List, IPGenPLANEObject(Pl[0], Pl[1], Pl[2], Pl[3]));
        return true;
    }
    case 5: {
        CagdPType P;
        CagdRType R;
        if (!SymbIsSphericalSrf(Srf, P, &R, Eps))
            return false;
        BiListAppend(List, IPGenPTObject(P[0], P[1], P[2]));
        BiListAppend(List, IPGenNUMValObject(R));
        return true;
    }
    case 9: {
        CagdCrvStruct *Profile;
        CagdPType P;
        CagdVType V;
        if (!SymbIsSrfOfRevSrf(Srf, &Profile, P, V, Eps))
            return false;
        // The test hands back a curve through Profile. It goes into the list object without a
        // copy, so it must not be freed here.
        BiListAppend(List, IPGenCRVObject(Profile));
        BiListAppend(List, IPGenPTObject(P[0], P[1], P[2]));
        BiListAppend(List, IPGenVECObject(V[0], V[1], V[2]));
        return true;
    }
    case 12: {
        CagdCrvStruct *Crv;
        CagdVType V;
        if (!SymbIsExtrusionSrf(Srf, &Crv, V, Eps))
            return false;
        BiListAppend(List, IPGenCRVObject(Crv));
        BiListAppend(List, IPGenVECObject(V[0], V[1], V[2]));
        return true;
    }
    case 13: {
        CagdCrvStruct *C1, *C2;
        if (!SymbIsRuledSrf(Srf, &C1, &C2, Eps))
            return false;
        // Both curves pass to the list in the same way, in the order the test returned them.
        BiListAppend(List, IPGenCRVObject(C1));
        BiListAppend(List, IPGenCRVObject(C2));
        return true;
    }
    // This test yields no defining data, so even a positive answer is the only list member.
    case 14: return SymbIsDevelopSrf(Srf, Eps);
    default: return false;
    }
}

} // namespace

/* CZEROS(Crv, Eps, Axis). */
IPObjectStruct *BiCrvZeros(void **Args)
{
    const int a = Axis(Args, "CZEROS");
    // A bad axis gives no value, which differs from the empty list of a curve without zeros.
    return a > 0 ? ParamsList(SymbCrvZeroSet(BiObj(Args, 0)->U.Crvs, a, BiNum(Args, 1), false)) : nullptr;
}

/* CEXTREMES(Crv, Eps, Axis). */
IPObjectStruct *BiCrvExtremes(void **Args)
{
    const int a = Axis(Args, "CEXTREMES");
    return a > 0 ? ParamsList(SymbCrvExtremSet(BiObj(Args, 0)->U.Crvs, a, BiNum(Args, 1), false)) : nullptr;
}

/* ISGEOM(Obj, Code, Eps): (answer, defining data...). */
IPObjectStruct *BiWhatIsGeometryType(void **Args)
{
    const IPObjectStruct *Obj = BiObj(Args, 0);
    const int Code = InptRound(BiNum(Args, 1));
    const double Eps = BiNum(Args, 2);
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    // This check comes before the one on the code, so an object of another kind gets the answer 0
    // even with an unknown code.
    if (!IP_IS_CRV_OBJ(Obj) && !IP_IS_SRF_OBJ(Obj)) {
        BiListAppend(List, IPGenNUMValObject(0.0));
        return List;
    }
    const bool Known = Code == 0 || Code == 1 || Code == 2 || Code == 4 || Code == 5 || Code == 9 || Code == 12 ||
                       Code == 13 || Code == 14 || Code == 15;
    // An unknown code, such as 3, gives no value at all instead of a negative answer, and the list
    // begun above has to be freed.
    if (!Known) {
        IPFreeObject(List);
        return nullptr;
    }
    // Code 15 is accepted but runs no test: it prints this notice, and the answer stays 0.
    if (Code == 15)
        TarvexInterpPutStr("Sweep surface testing is not supported\n");
    /* The answer leads the list; the shape's data follow when found. */
    IPObjectStruct *Answer = IPGenNUMValObject(0.0);
    // The answer must be appended before the test runs, since the shape functions add their data
    // at the end. The pointer is kept so the value can be set once the outcome is known.
    BiListAppend(List, Answer);
    const bool Found = Code != 15 && (IP_IS_CRV_OBJ(Obj) ? CurveShape(Obj->U.Crvs, Code, Eps, List)
                                                         : SurfaceShape(Obj->U.Srfs, Code, Eps, List));
    Answer->U.R = Found ? 1.0 : 0.0;
    return List;
}
