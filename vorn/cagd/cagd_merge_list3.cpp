/* Merging unordered lists: pieces whose ends (edges) meet within a
 * tolerance are chained, reversed where needed, into as few curves
 * (surfaces) as possible. Also the line between two plain points. */
#include <cmath>
#include <vector>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

/* How a candidate piece attaches to the growing chain. */
enum Attach { ATTACH_NONE, ATTACH_END, ATTACH_END_REVERSED, ATTACH_START, ATTACH_START_REVERSED };

bool TolOk(CagdRType Tol)
{
    if (!(Tol >= 0.0)) {
        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    return true;
}

/* Which attachment the four end tests give first, in the order: after the */
/* chain, after it reversed, before it, before it reversed.                 */
template <typename DistF> Attach FindAttach(DistF Dist, CagdRType Tol)
{
    if (Dist(true, false) <= Tol)
        return ATTACH_END;
    if (Dist(true, true) <= Tol)
        return ATTACH_END_REVERSED;
    if (Dist(false, true) <= Tol)
        return ATTACH_START;
    if (Dist(false, false) <= Tol)
        return ATTACH_START_REVERSED;
    return ATTACH_NONE;
}

/* The chaining loop shared by curves and surfaces: Dist(Acc, Piece,        */
/* AccEnd, PieceEnd) measures an end (edge) gap, Merge(First, Second) joins  */
/* two pieces, Reverse flips one; each returns a new record.                */
template <typename T, typename DistF, typename MergeF, typename ReverseF, typename CopyF, typename FreeF>
T *ChainList(const T *List, CagdRType Tol, DistF Dist, MergeF Merge, ReverseF Reverse, CopyF Copy, FreeF Free)
{
    std::vector<const T *> Left;
    for (const T *p = List; p != nullptr; p = p->Pnext)
        Left.push_back(p);
    T *Head = nullptr, *Tail = nullptr;
    while (!Left.empty()) {
        T *Acc = Copy(Left.front());
        Left.erase(Left.begin());
        for (bool Grew = Acc != nullptr; Grew && !Left.empty();) {
            Grew = false;
            for (size_t i = 0; i < Left.size(); i++) {
                const T *P = Left[i];
                const Attach How =
                    FindAttach([&](bool AccEnd, bool PieceEnd) { return Dist(Acc, P, AccEnd, PieceEnd); }, Tol);
                if (How == ATTACH_NONE)
                    continue;
                T *Piece = How == ATTACH_END_REVERSED || How == ATTACH_START_REVERSED ? Reverse(P) : Copy(P);
                T *Joined = nullptr;
                if (Piece != nullptr)
                    Joined = How == ATTACH_END || How == ATTACH_END_REVERSED ? Merge(Acc, Piece) : Merge(Piece, Acc);
                Free(Piece);
                if (Joined == nullptr)
                    continue; /* Not mergeable (reported); try the others. */
                Free(Acc);
                Acc = Joined;
                Left.erase(Left.begin() + static_cast<std::ptrdiff_t>(i));
                Grew = true;
                break;
            }
        }
        if (Acc == nullptr)
            continue;
        Acc->Pnext = nullptr;
        (Tail == nullptr ? Head : Tail->Pnext) = Acc;
        Tail = Acc;
    }
    return Head;
}

void CrvEndE3(const CagdCrvStruct *Crv, bool End, CagdRType E3[3])
{
    CagdRType TMin, TMax;
    CagdCrvDomain(Crv, &TMin, &TMax);
    CagdCrvEvalE3(Crv, End ? TMax : TMin, E3);
}

CagdRType Dist3(const CagdRType A[3], const CagdRType B[3])
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) + (A[2] - B[2]) * (A[2] - B[2]));
}

/* The largest gap between edge u = UMin/UMax (Dir U; v = ... for Dir V) of  */
/* A and of B, sampled at the same normalised parameters along the edges.   */
CagdRType EdgeGap(const CagdSrfStruct *A, const CagdSrfStruct *B, bool AEnd, bool BEnd, CagdSrfDirType Dir)
{
    const int N = 17;
    const bool U = Dir == CAGD_CONST_U_DIR;
    CagdRType a[4], b[4];
    CagdSrfDomain(A, &a[0], &a[1], &a[2], &a[3]);
    CagdSrfDomain(B, &b[0], &b[1], &b[2], &b[3]);
    CagdRType Max = 0.0;
    for (int i = 0; i < N; i++) {
        const CagdRType s = static_cast<CagdRType>(i) / (N - 1);
        CagdRType PA[3], PB[3];
        if (U) {
            CagdSrfEvalE3(A, a[AEnd ? 1 : 0], a[2] + s * (a[3] - a[2]), PA);
            CagdSrfEvalE3(B, b[BEnd ? 1 : 0], b[2] + s * (b[3] - b[2]), PB);
        } else {
            CagdSrfEvalE3(A, a[0] + s * (a[1] - a[0]), a[AEnd ? 3 : 2], PA);
            CagdSrfEvalE3(B, b[0] + s * (b[1] - b[0]), b[BEnd ? 3 : 2], PB);
        }
        Max = std::fmax(Max, Dist3(PA, PB));
    }
    return Max;
}

CagdSrfStruct *MergeSrfList3(const CagdSrfStruct *SrfList, CagdRType Tolerance, CagdBType InterpDiscont,
                             CagdSrfDirType Dir)
{
    if (SrfList == nullptr) {
        CagdFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    for (const CagdSrfStruct *s = SrfList; s != nullptr; s = s->Pnext)
        if (!SrfOk(s))
            return nullptr;
    if (!TolOk(Tolerance))
        return nullptr;
    return ChainList(
        SrfList, Tolerance,
        [Dir](const CagdSrfStruct *A, const CagdSrfStruct *B, bool AEnd, bool BEnd) {
            return EdgeGap(A, B, AEnd, BEnd, Dir);
        },
        [Dir, InterpDiscont](const CagdSrfStruct *A, const CagdSrfStruct *B) {
            return CagdMergeSrfSrf(A, B, Dir, 0, InterpDiscont);
        },
        [Dir](const CagdSrfStruct *S) { return CagdSrfReverseDir(S, Dir); }, CagdSrfCopy, CagdSrfFree);
}

} // namespace

CagdCrvStruct *CagdMergeCrvList3(const CagdCrvStruct *CrvList, CagdRType Tolerance, int InterpDiscont)
{
    if (CrvList == nullptr) {
        CagdFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    for (const CagdCrvStruct *c = CrvList; c != nullptr; c = c->Pnext)
        if (!CrvOk(c))
            return nullptr;
    if (!TolOk(Tolerance))
        return nullptr;
    return ChainList(
        CrvList, Tolerance,
        [](const CagdCrvStruct *A, const CagdCrvStruct *B, bool AEnd, bool BEnd) {
            CagdRType PA[3], PB[3];
            CrvEndE3(A, AEnd, PA);
            CrvEndE3(B, BEnd, PB);
            return Dist3(PA, PB);
        },
        [InterpDiscont](const CagdCrvStruct *A, const CagdCrvStruct *B) {
            return CagdMergeCrvCrv(A, B, InterpDiscont);
        },
        CagdCrvReverse, CagdCrvCopy, CagdCrvFree);
}

CagdSrfStruct *CagdMergeSrfList3U(const CagdSrfStruct *SrfList, CagdRType Tolerance, CagdBType InterpDiscont)
{
    return MergeSrfList3(SrfList, Tolerance, InterpDiscont, CAGD_CONST_U_DIR);
}

CagdSrfStruct *CagdMergeSrfList3V(const CagdSrfStruct *SrfList, CagdRType Tolerance, CagdBType InterpDiscont)
{
    return MergeSrfList3(SrfList, Tolerance, InterpDiscont, CAGD_CONST_V_DIR);
}

CagdCrvStruct *CagdMergePtPt2(const CagdPType Pt1, const CagdPType Pt2)
{
    if (Pt1 == nullptr || Pt2 == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    CagdPtStruct A = {nullptr, nullptr, {Pt1[0], Pt1[1], Pt1[2]}}, B = {nullptr, nullptr, {Pt2[0], Pt2[1], Pt2[2]}};
    return CagdMergePtPt(&A, &B);
}
