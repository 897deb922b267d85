/* Merging curves with curves and points, and surfaces with surfaces. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

// Joins pieces end to end as B-splines. Inputs are first turned into open B-splines of one point
// type and order; Join then concatenates knots and control points, either sharing the point at the
// seam or keeping both. Points are merged by building a two-point line, which is then joined to a
// curve like any other piece. Surfaces are split into rows along the merge direction, joined row
// by row and reassembled, so all rows must use one mode and one weight scale. Inputs stay
// untouched; working copies are freed here and the caller owns the result.
enum JoinMode {
    JOIN_FULL_MULT, /* A knot of full multiplicity: both shapes kept. */
    JOIN_FIRST, /* The second starts where the first ends (C0). */
    JOIN_MEAN /* Both meet at the mean of the two end points (C0). */
};

/* Joins two open B-splines of one point type and order; B's knots are     */
/* shifted to follow A's and its homogeneous points scaled by Lambda.      */
CagdCrvStruct *Join(const CagdCrvStruct *A, const CagdCrvStruct *B, JoinMode Mode, CagdRType Lambda)
{
    const int k = A->Order, n1 = A->Length, n2 = B->Length;
    // Order 1 is piecewise constant and has no shared end point: two one-point curves joined C0
    // would leave a single point and lose B's piece.
    if (k == 1)
        Mode = JOIN_FULL_MULT;
    const CagdRType *K1 = A->KnotVector, *K2 = B->KnotVector;
    // B's domain is moved to start at A's last knot: if A ends at 1 and B starts at 3, Shift is
    // -2.
    const CagdRType T = K1[n1 + k - 1], Shift = T - K2[0];
    const bool C0 = Mode != JOIN_FULL_MULT;
    const int n = n1 + n2 - (C0 ? 1 : 0);
    CagdCrvStruct *New = NewCrv(CAGD_CBSPLINE_TYPE, A->PType, n, k, 0);
    if (New == nullptr)
        return nullptr;
    int j = 0;
    // A C0 joint leaves out A's last k knots, which the next loop replaces by k - 1 copies of T.
    // Two cubics of 4 points then give 4 + 3 + 4 = 11 knots for 7 points; at full multiplicity it
    // is 8 + 4 = 12 knots for 8.
    for (int i = 0; i < (C0 ? n1 : n1 + k); i++)
        New->KnotVector[j++] = K1[i];
    for (int i = 0; C0 && i < k - 1; i++)
        New->KnotVector[j++] = T;
    // B's first k knots all equal its start, as B is open, and the seam knots written above stand
    // in for them.
    for (int i = k; i < n2 + k; i++)
        New->KnotVector[j++] = K2[i] + Shift;
    const CagdPointType PT = A->PType;
    CagdRType Pa[CAGD_MAX_PT_SIZE], Pb[CAGD_MAX_PT_SIZE];
    for (int i = 0; i < n1; i++) {
        GetCtlPt(A->Points, i, PT, Pa);
        SetCtlPt(New->Points, i, PT, Pa);
    }
    // In the C0 modes B's first point is dropped and A's last one serves both. One factor on all
    // homogeneous coordinates leaves B's shape unchanged.
    for (int i = C0 ? 1 : 0; i < n2; i++) {
        GetCtlPt(B->Points, i, PT, Pb);
        for (int c = 0; c < CAGD_MAX_PT_SIZE; c++)
            Pb[c] *= Lambda;
        SetCtlPt(New->Points, n1 + i - (C0 ? 1 : 0), PT, Pb);
    }
    // The mean is taken in homogeneous space, so it is the true midpoint only when Lambda has
    // matched the weights. Ends x = 0 (weight 2) and x = 4 (weight 1) with Lambda 2 become (0, 2)
    // and (8, 2), whose mean (4, 2) is x = 2.
    if (Mode == JOIN_MEAN) {
        GetCtlPt(A->Points, n1 - 1, PT, Pa);
        GetCtlPt(B->Points, 0, PT, Pb);
        for (int c = 0; c < CAGD_MAX_PT_SIZE; c++)
            Pa[c] = 0.5 * (Pa[c] + Pb[c] * Lambda);
        SetCtlPt(New->Points, n1 - 1, PT, Pa);
    }
    return New;
}

/* Both as open B-splines of one point type and order; false on failure. */
bool Prepare(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdCrvStruct **A, CagdCrvStruct **B)
{
    *A = AsOpenBsp(Crv1);
    *B = AsOpenBsp(Crv2);
    // On success the caller owns both copies; on failure both are released here and nulled.
    if (*A == nullptr || *B == nullptr || !CagdMakeCrvsCompatible(A, B, 1, 0)) {
        CagdCrvFree(*A);
        CagdCrvFree(*B);
        *A = *B = nullptr;
        return false;
    }
    return true;
}

/* The weight ratio that makes B start with A's end weight. */
CagdRType WeightRatio(CagdRType *const *PA, int IA, CagdRType *const *PB, int IB, CagdPointType PT)
{
    // Without weights there is nothing to match, and a zero weight at B's start cannot be divided
    // by; B then keeps its scale.
    if (!CAGD_IS_RATIONAL_PT(PT) || PB[0][IB] == 0.0)
        return 1.0;
    return PA[0][IA] / PB[0][IB];
}

} // namespace

CagdCrvStruct *CagdMergeCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, int InterpDiscont)
{
    if (!CrvOk(Crv1) || !CrvOk(Crv2))
        return nullptr;
    CagdCrvStruct *A, *B;
    if (!Prepare(Crv1, Crv2, &A, &B))
        return nullptr;
    CagdRType E1[3], E2[3];
    // Both curves are open, so their first and last control points are their end points.
    CagdCoerceToE3(E1, A->Points, A->Length - 1, A->PType);
    CagdCoerceToE3(E2, B->Points, 0, B->PType);
    const CagdRType d = std::sqrt((E1[0] - E2[0]) * (E1[0] - E2[0]) + (E1[1] - E2[1]) * (E1[1] - E2[1]) +
                                  (E1[2] - E2[2]) * (E1[2] - E2[2]));
    // Ends closer than 1e-10 (an absolute distance) share a point whatever InterpDiscont says; the
    // flag decides only for a real gap, which is either closed at the mean or kept as a jump.
    const JoinMode Mode = d < 1e-10 ? JOIN_FIRST : (InterpDiscont ? JOIN_MEAN : JOIN_FULL_MULT);
    CagdCrvStruct *Res = Join(A, B, Mode, WeightRatio(A->Points, A->Length - 1, B->Points, 0, A->PType));
    CagdCrvFree(A);
    CagdCrvFree(B);
    return Res;
}

CagdCrvStruct *CagdMergeCrvList(const CagdCrvStruct *CrvList, int InterpDiscont)
{
    if (CrvList == nullptr) {
        CagdFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    // Starting from a copy lets each round free the previous accumulator without touching the
    // caller's list. A failed merge leaves Acc null, which ends the loop and is returned.
    CagdCrvStruct *Acc = CagdCrvCopy(CrvList);
    for (const CagdCrvStruct *C = CrvList->Pnext; C != nullptr && Acc != nullptr; C = C->Pnext) {
        CagdCrvStruct *Next = CagdMergeCrvCrv(Acc, C, InterpDiscont);
        CagdCrvFree(Acc);
        Acc = Next;
    }
    return Acc;
}

CagdCrvStruct *CagdMergeCtlPtCtlPt(const CagdCtlPtStruct *Pt1, const CagdCtlPtStruct *Pt2, int MinDim)
{
    if (Pt1 == nullptr || Pt2 == nullptr || !CAGD_IS_VALID_PT_TYPE(Pt1->PtType) ||
        !CAGD_IS_VALID_PT_TYPE(Pt2->PtType)) {
        CagdFatalError(CAGD_ERR_UNSUPPORT_PT);
        return nullptr;
    }
    // The line takes the larger dimension of the two points, at least MinDim and at most the
    // library's limit, and is rational if either point is.
    const int Dim = std::min(CAGD_MAX_PT_COORD, std::max({MinDim, LastCoord(Pt1->PtType), LastCoord(Pt2->PtType)}));
    const CagdPointType PT =
        CAGD_MAKE_PT_TYPE(CAGD_IS_RATIONAL_PT(Pt1->PtType) || CAGD_IS_RATIONAL_PT(Pt2->PtType), Dim);
    CagdRType P1[CAGD_MAX_PT_SIZE], P2[CAGD_MAX_PT_SIZE];
    CagdCoercePointTo(P1, PT, Pt1->Coords, -1, Pt1->PtType);
    CagdCoercePointTo(P2, PT, Pt2->Coords, -1, Pt2->PtType);
    bool Same = true;
    for (int c = FirstCoord(PT); c <= LastCoord(PT); c++)
        Same = Same && std::fabs(P1[c] - P2[c]) < 1e-14;
    // Coincident points span no line and are refused with an error, so appending a point that
    // already sits at a curve's end also returns null.
    if (Same) {
        CagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return nullptr;
    }
    CagdCrvStruct *Crv = NewCrv(CAGD_CBSPLINE_TYPE, PT, 2, 2, 0);
    if (Crv == nullptr)
        return nullptr;
    BspKnotUniformOpen(2, 2, Crv->KnotVector);
    SetCtlPt(Crv->Points, 0, PT, P1);
    SetCtlPt(Crv->Points, 1, PT, P2);
    return Crv;
}

namespace {

CagdCtlPtStruct PtToCtlPt(const CagdPtStruct *Pt)
{
    CagdCtlPtStruct C{};
    C.PtType = CAGD_PT_E3_TYPE;
    // Slot 0 belongs to the weight, so the coordinates start at slot 1.
    for (int i = 0; i < 3; i++)
        C.Coords[i + 1] = Pt->Pt[i];
    return C;
}

/* The end (or start) control point of a curve as a control-point record. */
CagdCtlPtStruct CrvEndPt(const CagdCrvStruct *Crv, bool End)
{
    CagdCtlPtStruct C{};
    CagdRType TMin, TMax;
    CagdCrvDomain(Crv, &TMin, &TMax);
    C.PtType = Crv->PType;
    CagdCrvEvalToData(Crv, End ? TMax : TMin, C.Coords);
    if (!CAGD_IS_RATIONAL_PT(Crv->PType))
        C.Coords[0] = 1.0;
    return C;
}

CagdCrvStruct *CrvWithSegment(const CagdCrvStruct *Crv, const CagdCtlPtStruct *Pt, bool PtFirst)
{
    if (!CrvOk(Crv) || Pt == nullptr)
        return nullptr;
    // The segment leaves from the curve's end, or runs into its start when the point comes first.
    const CagdCtlPtStruct End = CrvEndPt(Crv, !PtFirst);
    CagdCrvStruct *Seg = PtFirst ? CagdMergeCtlPtCtlPt(Pt, &End, 0) : CagdMergeCtlPtCtlPt(&End, Pt, 0);
    if (Seg == nullptr)
        return nullptr;
    // The segment meets the curve at the evaluated end point, so normally that point is shared;
    // passing 1 closes any rounding gap at the mean instead of leaving a jump.
    CagdCrvStruct *Res = PtFirst ? CagdMergeCrvCrv(Seg, Crv, 1) : CagdMergeCrvCrv(Crv, Seg, 1);
    CagdCrvFree(Seg);
    return Res;
}

} // namespace

CagdCrvStruct *CagdMergePtPt(const CagdPtStruct *Pt1, const CagdPtStruct *Pt2)
{
    if (Pt1 == nullptr || Pt2 == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    const CagdCtlPtStruct A = PtToCtlPt(Pt1), B = PtToCtlPt(Pt2);
    return CagdMergeCtlPtCtlPt(&A, &B, 3);
}

CagdCrvStruct *CagdMergeCrvCtlPt(const CagdCrvStruct *Crv, const CagdCtlPtStruct *Pt)
{
    return CrvWithSegment(Crv, Pt, false);
}

CagdCrvStruct *CagdMergeCtlPtCrv(const CagdCtlPtStruct *Pt, const CagdCrvStruct *Crv)
{
    return CrvWithSegment(Crv, Pt, true);
}

CagdCrvStruct *CagdMergeCrvPt(const CagdCrvStruct *Crv, const CagdPtStruct *Pt)
{
    // Must come before the conversion, which reads through Pt.
    if (Pt == nullptr)
        return nullptr;
    const CagdCtlPtStruct C = PtToCtlPt(Pt);
    return CrvWithSegment(Crv, &C, false);
}

CagdCrvStruct *CagdMergePtCrv(const CagdPtStruct *Pt, const CagdCrvStruct *Crv)
{
    if (Pt == nullptr)
        return nullptr;
    const CagdCtlPtStruct C = PtToCtlPt(Pt);
    return CrvWithSegment(Crv, &C, true);
}

CagdSrfStruct *CagdMergeSrfSrf(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, CagdSrfDirType Dir,
                               CagdBType SameEdge, CagdBType InterpDiscont)
{
    if (!SrfOk(Srf1) || !SrfOk(Srf2) || !DirOk(Dir))
        return nullptr;
    const bool U = Dir == CAGD_CONST_U_DIR;
    CagdSrfStruct *A = SrfAsBsp(Srf1), *B = SrfAsBsp(Srf2);
    /* One order in both directions; one knot vector across the edge. */
    if (A == nullptr || B == nullptr || !CagdMakeSrfsCompatible(&A, &B, 1, 1, !U, U)) {
        CagdSrfFree(A);
        CagdSrfFree(B);
        return nullptr;
    }
    CagdCrvStruct *RowsA = SrfToDirCrvs(A, Dir), *RowsB = SrfToDirCrvs(B, Dir);
    // SameEdge is taken on the caller's word: no gap is measured, and B's first control point in
    // each row gives way to A's last.
    JoinMode Mode = SameEdge ? JOIN_FIRST : (InterpDiscont ? JOIN_MEAN : JOIN_FULL_MULT);
    /* Rational edges can be joined C0 only with one weight ratio for all  */
    /* rows; otherwise the rows keep their own shapes.                      */
    std::vector<CagdCrvStruct *> OA, OB;
    for (CagdCrvStruct *c = RowsA; c != nullptr; c = c->Pnext)
        OA.push_back(AsOpenBsp(c));
    for (CagdCrvStruct *c = RowsB; c != nullptr; c = c->Pnext)
        OB.push_back(AsOpenBsp(c));
    bool Ok = OA.size() == OB.size() && !OA.empty();
    // Rows are paired by index, so counts and orders must agree before any row is read below.
    for (size_t i = 0; i < OA.size() && Ok; i++)
        Ok = OA[i] != nullptr && OB[i] != nullptr && OA[i]->Order == OB[i]->Order;
    CagdRType Lambda = 1.0;
    if (Ok && CAGD_IS_RATIONAL_PT(A->PType)) {
        Lambda = WeightRatio(OA[0]->Points, OA[0]->Length - 1, OB[0]->Points, 0, A->PType);
        // Rows are blended with each other across the edge, so scaling them by different factors
        // would alter B's shape. Ratios 2, 2, 2 allow Lambda = 2; with 2, 2, 3 every row falls
        // back to full multiplicity, even under SameEdge. The mode is settled for all rows first
        // because it sets their length, n1 + n2 - 1 or n1 + n2.
        for (size_t i = 1; i < OA.size(); i++)
            if (std::fabs(WeightRatio(OA[i]->Points, OA[i]->Length - 1, OB[i]->Points, 0, A->PType) - Lambda) >
                1e-12 * std::fabs(Lambda))
                Mode = JOIN_FULL_MULT;
        if (Mode == JOIN_FULL_MULT)
            Lambda = 1.0;
    }
    CagdCrvStruct *Head = nullptr, *Tail = nullptr;
    for (size_t i = 0; i < OA.size() && Ok; i++) {
        CagdCrvStruct *J = Join(OA[i], OB[i], Mode, Lambda);
        Ok = J != nullptr;
        if (Ok) {
            (Tail == nullptr ? Head : Tail->Pnext) = J;
            Tail = J;
        }
    }
    for (CagdCrvStruct *c : OA)
        CagdCrvFree(c);
    for (CagdCrvStruct *c : OB)
        CagdCrvFree(c);
    // A is still needed here as the model for the other direction, so it is freed only afterwards.
    // Head may hold a partial list after a failed join and is freed either way.
    CagdSrfStruct *Res = Ok ? DirCrvsToSrf(Head, Dir, A) : nullptr;
    CagdCrvFreeList(Head);
    CagdCrvFreeList(RowsA);
    CagdCrvFreeList(RowsB);
    CagdSrfFree(A);
    CagdSrfFree(B);
    return Res;
}
