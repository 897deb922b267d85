/* Hermite, ruled, extruded, bilinear and lofted surfaces: each is a set of */
/* V rows blended from compatible copies of the input curves.               */
#include <cmath>

#include "prim/prim_arc.h"
#include "prim/prim_rows.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

using namespace vorn_prim;

/* Number of stored coordinate arrays of a point type, weight included. */
static int FirstCoord(CagdPointType PType)
{
    // Points[0] is the weight array, so loops over the arrays start at 0 for a rational type and
    // at 1 otherwise: P3 runs over 0 to 3, E3 over 1 to 3.
    return CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
}

/* Row = A * a + B * b on every control array (homogeneous form). */
static CagdCrvStruct *BlendRows(const CagdCrvStruct *A, CagdRType a, const CagdCrvStruct *B, CagdRType b)
{
    // The copy supplies the order, the knots and the type of the row, so B must already match A in
    // length and point type; the loops below index B by A's sizes.
    CagdCrvStruct *Row = CagdCrvCopy(A);
    if (Row == NULL)
        return NULL;
    Row->Pnext = NULL;
    const int n = CAGD_NUM_OF_PT_COORD(A->PType);
    for (int c = FirstCoord(A->PType); c <= n; c++)
        for (int i = 0; i < A->Length; i++)
            Row->Points[c][i] = a * A->Points[c][i] + b * B->Points[c][i];
    return Row;
}

// A cubic Bezier starts with the derivative 3 (P1 - P0), so each inner point lies a third of the
// tangent from its end. With Pt1 = 0 and Dir1 = 3 the second point is 1; with Pt2 = 10 and Dir2 =
// 3 the third is 9.
CagdCrvStruct *CagdCubicHermiteCrv(const CagdPType Pt1, const CagdPType Pt2, const CagdVType Dir1, const CagdVType Dir2)
{
    if (Pt1 == NULL || Pt2 == NULL || Dir1 == NULL || Dir2 == NULL) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return NULL;
    }
    CagdCrvStruct *Crv = BzrCrvNew(4, CAGD_PT_E3_TYPE);
    if (Crv == NULL)
        return NULL;
    for (int c = 0; c < 3; c++) {
        Crv->Points[c + 1][0] = Pt1[c];
        Crv->Points[c + 1][1] = Pt1[c] + Dir1[c] / 3.0;
        Crv->Points[c + 1][2] = Pt2[c] - Dir2[c] / 3.0;
        Crv->Points[c + 1][3] = Pt2[c];
    }
    return Crv;
}

CagdSrfStruct *CagdCubicHermiteSrf(const CagdCrvStruct *Pos1Crv, const CagdCrvStruct *Pos2Crv,
                                   const CagdCrvStruct *Dir1Crv, const CagdCrvStruct *Dir2Crv)
{
    std::vector<CagdCrvStruct *> C = CompatibleCopies({Pos1Crv, Pos2Crv, Dir1Crv, Dir2Crv});
    if (C.empty())
        return NULL;
    // The same one-third rule as for the Hermite curve, applied to whole rows. The blends with
    // factor 0 are plain copies: Rows then owns curves separate from C, and both vectors can be
    // freed without freeing a curve twice.
    std::vector<CagdCrvStruct *> Rows = {BlendRows(C[0], 1.0, C[0], 0.0), BlendRows(C[0], 1.0, C[2], 1.0 / 3.0),
                                         BlendRows(C[1], 1.0, C[3], -1.0 / 3.0), BlendRows(C[1], 1.0, C[1], 0.0)};
    CagdSrfStruct *Srf = NULL;
    if (Rows[0] && Rows[1] && Rows[2] && Rows[3])
        Srf = SrfFromRows(Rows, 4, NULL, false);
    FreeCopies(Rows);
    FreeCopies(C);
    return Srf;
}

CagdSrfStruct *CagdRuledSrf(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, int OtherOrder, int OtherLen)
{
    // A linear rule needs order 2 at least, and a B-spline needs no fewer points than its order.
    if (OtherOrder < 2 || OtherLen < OtherOrder) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return NULL;
    }
    std::vector<CagdCrvStruct *> C = CompatibleCopies({Crv1, Crv2});
    if (C.empty())
        return NULL;
    /* Rows at the nodes of open knots keep the rule linear in v. */
    std::vector<CagdRType> KV = OpenUnitKV(OtherLen, OtherOrder), Nodes = KVNodes(KV, OtherLen, OtherOrder);
    std::vector<CagdCrvStruct *> Rows;
    // Node 0 gives Crv1 and node 1 gives Crv2. With length 3 and order 3 the nodes are 0, 0.5 and
    // 1, so the middle row is the average of both curves.
    for (int j = 0; j < OtherLen; j++)
        Rows.push_back(BlendRows(C[0], 1.0 - Nodes[j], C[1], Nodes[j]));
    CagdSrfStruct *Srf = SrfFromRows(Rows, OtherOrder, KV.data(), false);
    FreeCopies(Rows);
    FreeCopies(C);
    return Srf;
}

// The curve and a copy shifted by Vec become the two rows of a surface of order 2 in v. The input
// curve is not changed.
CagdSrfStruct *CagdExtrudeSrf(const CagdCrvStruct *Crv, const CagdVecStruct *Vec)
{
    if (Crv == NULL || Vec == NULL) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return NULL;
    }
    /* At least three coordinates, so the direction has room. */
    int NumCoords = CAGD_NUM_OF_PT_COORD(Crv->PType);
    // The coerced type keeps the weight if there was one: a P2 curve becomes P3, an E2 curve E3.
    CagdCrvStruct *Base = NumCoords >= 3
                              ? CagdCrvCopy(Crv)
                              : CagdCoerceCrvTo(Crv, CAGD_MAKE_PT_TYPE(CAGD_IS_RATIONAL_PT(Crv->PType), 3), false);
    if (Base == NULL)
        return NULL;
    Base->Pnext = NULL;
    CagdCrvStruct *Top = CagdCrvCopy(Base);
    if (Top == NULL) {
        CagdCrvFree(Base);
        return NULL;
    }
    const bool Rational = CAGD_IS_RATIONAL_PT(Base->PType);
    for (int i = 0; i < Top->Length; i++) {
        // Rational coordinates are stored multiplied by the weight, so the shift must be too. With
        // w = 2 and a stored x of 6 (the point 3), a shift of 1 stores 8, which is the point 4.
        CagdRType w = Rational ? Top->Points[0][i] : 1.0;
        for (int c = 0; c < 3; c++)
            Top->Points[c + 1][i] += w * Vec->Vec[c];
    }
    // Rows takes over Base and Top, so FreeCopies releases both whether or not the surface was
    // made.
    std::vector<CagdCrvStruct *> Rows = {Base, Top};
    CagdSrfStruct *Srf = SrfFromRows(Rows, 2, NULL, false);
    FreeCopies(Rows);
    return Srf;
}

CagdSrfStruct *CagdBilinearSrf(const CagdPType Pt00, const CagdPType Pt01, const CagdPType Pt10, const CagdPType Pt11,
                               CagdPointType PType)
{
    if (Pt00 == NULL || Pt01 == NULL || Pt10 == NULL || Pt11 == NULL) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return NULL;
    }
    if (PType != CAGD_PT_E2_TYPE && PType != CAGD_PT_E3_TYPE && PType != CAGD_PT_P3_TYPE) {
        CagdFatalError(CAGD_ERR_UNSUPPORT_PT);
        return NULL;
    }
    CagdSrfStruct *Srf = BzrSrfNew(2, 2, PType);
    if (Srf == NULL)
        return NULL;
    // The u index i runs fastest, so k = 1 is i = 1, j = 0 and takes Pt10, while k = 2 takes Pt01.
    const CagdRType *Corners[4] = {Pt00, Pt10, Pt01, Pt11}; /* Index i + 2 j. */
    const int n = CAGD_NUM_OF_PT_COORD(PType);
    for (int k = 0; k < 4; k++) {
        // Unit weights let the corners of a P3 surface be given as plain points.
        if (CAGD_IS_RATIONAL_PT(PType))
            Srf->Points[0][k] = 1.0;
        for (int c = 0; c < n; c++)
            Srf->Points[c + 1][k] = Corners[k][c];
    }
    return Srf;
}

namespace vorn_prim {

std::vector<CagdRType> LoftKV(int n, int OtherOrder, CagdEndConditionType OtherEC, int &Order, bool &Periodic)
{
    Periodic = OtherEC == CAGD_END_COND_PERIODIC;
    // The order cannot exceed the number of rows: three curves with order 4 give order 3. Callers
    // must go on with this Order, not with the one they asked for.
    Order = std::min(OtherOrder, n);
    // A periodic direction needs Order - 1 more knots for its wrapped points: n = 5 and order 3
    // take 8 knots, or 10 when periodic. The periodic generator is therefore given n + Order - 1
    // as its length.
    const int KVLen = n + Order + (Periodic ? Order - 1 : 0);
    std::vector<CagdRType> KV(KVLen);
    if (Periodic)
        BspKnotUniformPeriodic(n + Order - 1, Order, KV.data());
    else if (OtherEC == CAGD_END_COND_FLOAT)
        BspKnotUniformFloat(n, Order, KV.data());
    else
        BspKnotUniformOpen(n, Order, KV.data());
    BspKnotAffineTransOrder2(KV.data(), Order, KVLen, 0.0, 1.0);
    return KV;
}

} // namespace vorn_prim

/* Chain to vector. */
static std::vector<const CagdCrvStruct *> ChainToVector(const CagdCrvStruct *CrvList)
{
    std::vector<const CagdCrvStruct *> v;
    // A NULL list gives an empty vector, which the caller's count check then rejects.
    for (const CagdCrvStruct *Crv = CrvList; Crv != NULL; Crv = Crv->Pnext)
        v.push_back(Crv);
    return v;
}

// The curves serve as rows of control points, not as curves to pass through, so inner ones
// generally only attract the surface.
CagdSrfStruct *CagdSrfFromCrvs(const CagdCrvStruct *CrvList, int OtherOrder, CagdEndConditionType OtherEC,
                               CagdRType *OtherParamVals)
{
    std::vector<const CagdCrvStruct *> In = ChainToVector(CrvList);
    const int n = (int)In.size();
    if (n < 2 || OtherOrder < 2) {
        CagdFatalError(n < 2 ? (int)CAGD_ERR_WRONG_CRV : (int)CAGD_ERR_WRONG_ORDER);
        return NULL;
    }
    int Order = 0;
    bool Periodic = false;
    std::vector<CagdRType> KV = LoftKV(n, OtherOrder, OtherEC, Order, Periodic);

    std::vector<CagdCrvStruct *> Rows = CompatibleCopies(In);
    if (Rows.empty())
        return NULL;
    CagdSrfStruct *Srf = SrfFromRows(Rows, Order, KV.data(), Periodic);
    FreeCopies(Rows);
    // OtherParamVals needs room for n values, one node per input curve, and is left untouched on
    // failure.
    if (Srf != NULL && OtherParamVals != NULL) {
        std::vector<CagdRType> Nodes = KVNodes(KV, n, Order);
        for (int j = 0; j < n; j++)
            OtherParamVals[j] = Nodes[j];
    }
    return Srf;
}
