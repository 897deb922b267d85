/* Implicit conics and quadrics: coefficient transforms, quadric surfaces,
 * conic promotion, three-point ellipses and conic curves (IMPLCTRANS,
 * QUADRIC, CNC2QUAD, ELLIPSE3PT, CONICSEC). Coefficient orders are the
 * kernel's: conics x^2, xy, y^2, x, y, 1; quadrics x^2, y^2, z^2, xy, xz,
 * yz, x, y, z, 1. Messages go to the interpreter output. */
#include "vorn/cagd_prim.h"

#include "bi_common.h"

IPObjectStruct *BiConicLocusOfCurves(const CagdCrvStruct *C1, const CagdCrvStruct *C2, double Dist, int Mode);

namespace {

const char *const TEN_EXPECTED = "Expecting ten quadric coefficients, found less";
const char *const PROMOTE_FAILED = "Failed to promote conic - improper parameters!?";

/* The first numbers of List, at most Capacity of them, into Q; the count */
/* read, or -1 after the report of a non-numeric element.                 */
int ReadCoefs(const IPObjectStruct *List, int Capacity, CagdRType Q[10])
{
    const int n = IPListObjectLength(List) < Capacity ? IPListObjectLength(List) : Capacity;
    for (int i = 0; i < n; i++) {
        const IPObjectStruct *e = IPListObjectGet(List, i);
        if (!IP_IS_NUM_OBJ(e)) {
            TarvexInterpPutStr("Non numeric object found in list");
            return -1;
        }
        Q[i] = e->U.R;
    }
    return n;
}

/* The conic Q[0..5] with the z^2 coefficient Q[9], promoted in place. */
bool Promote(CagdRType Q[10])
{
    if (CagdConic2Quadric(&Q[0], &Q[1], &Q[2], &Q[3], &Q[4], &Q[5], &Q[6], &Q[7], &Q[8], &Q[9]))
        return true;
    TarvexInterpPutStr(PROMOTE_FAILED);
    return false;
}

/* The quadric of the N numbers read into Q: ten as they are, seven as a */
/* conic whose seventh number is the z^2 term it is promoted with; false */
/* after the report of any other count.                                  */
bool TenCoefs(CagdRType Q[10], int N)
{
    if (N == 7) {
        Q[9] = Q[6];
        return Promote(Q);
    }
    if (N == 10)
        return true;
    TarvexInterpPutStr(TEN_EXPECTED);
    return false;
}

} // namespace

IPObjectStruct *BiTransformImplicit(void **Args)
{
    CagdRType Q[10] = {0};
    const int n = ReadCoefs(BiObj(Args, 1), 10, Q);
    const VrnMatType &Mat = *BiObj(Args, 2)->U.Mat;
    if (n < 0)
        return nullptr;
    if (n == 6)
        return CagdConicMatTransform(&Q[0], &Q[1], &Q[2], &Q[3], &Q[4], &Q[5], Mat) ? BiNumList(Q, 6) : nullptr;
    if (!TenCoefs(Q, n))
        return nullptr;
    return CagdQuadricMatTransform(&Q[0], &Q[1], &Q[2], &Q[3], &Q[4], &Q[5], &Q[6], &Q[7], &Q[8], &Q[9], Mat)
               ? BiNumList(Q, 10)
               : nullptr;
}

IPObjectStruct *BiGenQuadric(void **Args)
{
    CagdRType Q[10] = {0};
    const int n = ReadCoefs(BiObj(Args, 0), 10, Q);
    if (n < 0 || !TenCoefs(Q, n))
        return nullptr;
    CagdSrfStruct *Srf = CagdCreateQuadricSrf(Q[0], Q[1], Q[2], Q[3], Q[4], Q[5], Q[6], Q[7], Q[8], Q[9]);
    return Srf != nullptr ? IPGenSRFObject(Srf) : nullptr;
}

IPObjectStruct *BiPromoteConicToQuadric(void **Args)
{
    CagdRType Q[10] = {0};
    const int n = ReadCoefs(BiObj(Args, 0), 6, Q);
    if (n < 0)
        return nullptr;
    if (n < 6) {
        TarvexInterpPutStr("Expecting six conic coefficients, found less.");
        return nullptr;
    }
    Q[9] = BiNum(Args, 1);
    return Promote(Q) ? BiNumList(Q, 10) : nullptr;
}

IPObjectStruct *BiGenEllipse3Points(void **Args)
{
    CagdRType Q[6];
    if (!CagdEllipse3Points(BiVec(Args, 0), BiVec(Args, 1), BiVec(Args, 2), &Q[0], &Q[1], &Q[2], &Q[3], &Q[4], &Q[5]))
        return nullptr;
    const double Offset = BiNum(Args, 3);
    if (Offset != 0.0 && !CagdEllipseOffset(&Q[0], &Q[1], &Q[2], &Q[3], &Q[4], &Q[5], Offset)) {
        TarvexInterpPutStr("Failed to compute offset to ellipse");
        return nullptr;
    }
    return BiNumList(Q, 6);
}

IPObjectStruct *BiGenConicSection(void **Args)
{
    const IPObjectStruct *List = BiObj(Args, 0);
    if (IPListObjectLength(List) >= 2 && IP_IS_CRV_OBJ(IPListObjectGet(List, 0)) &&
        IP_IS_CRV_OBJ(IPListObjectGet(List, 1))) {
        return BiConicLocusOfCurves(IPListObjectGet(List, 0)->U.Crvs, IPListObjectGet(List, 1)->U.Crvs, BiNum(Args, 2),
                                    InptRound(BiNum(Args, 3)));
    }
    CagdRType Q[10];
    const int n = ReadCoefs(List, 6, Q);
    if (n < 0)
        return nullptr;
    if (n < 6) {
        TarvexInterpPutStr("Expecting six conic section coefficients, found less");
        return nullptr;
    }
    CagdCrvStruct *Crv = CagdCreateConicCurve(Q[0], Q[1], Q[2], Q[3], Q[4], Q[5], BiNum(Args, 1), 1);
    return Crv != nullptr ? IPGenCRVObject(Crv) : nullptr;
}
