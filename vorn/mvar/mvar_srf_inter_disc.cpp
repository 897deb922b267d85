/* Intersections of surfaces with creases: the tracer steps along smooth
 * zero curves, so a curve is traced piece by piece between the C0 knot
 * lines of either surface and the pieces are joined where they meet. */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/mvar_inter.h"

namespace srf_inter_disc {

/* The domain ends and the interior knots of multiplicity Order - 1 or more. */
std::vector<double> Cuts(const CagdRType *KV, int Len, int Order, bool Bsp)
{
    std::vector<double> C{KV != nullptr && Bsp ? KV[Order - 1] : 0.0};
    if (Bsp)
        for (int i = Order; i < Len;) {
            const int m = BspKnotFindMult(KV, Len + Order, KV[i]);
            if (m >= Order - 1 && KV[i] > C.back())
                C.push_back(KV[i]);
            i += std::max(m, 1);
        }
    C.push_back(Bsp ? KV[Len] : 1.0);
    return C;
}

struct SrfFree {
    void operator()(CagdSrfStruct *S) const { CagdSrfFreeList(S); }
};
using SrfOwn = std::unique_ptr<CagdSrfStruct, SrfFree>;

/* The pieces of Srf between its C0 knot lines, or Srf itself when it has none. */
std::vector<SrfOwn> Pieces(const CagdSrfStruct *Srf)
{
    const bool Bsp = Srf->GType == CAGD_SBSPLINE_TYPE && !Srf->UPeriodic && !Srf->VPeriodic;
    const std::vector<double> U = Cuts(Srf->UKnotVector, Srf->ULength, Srf->UOrder, Bsp),
                              V = Cuts(Srf->VKnotVector, Srf->VLength, Srf->VOrder, Bsp);
    std::vector<SrfOwn> R;
    if (U.size() == 2 && V.size() == 2) {
        R.emplace_back(CagdSrfCopy(Srf));
        return R;
    }
    for (size_t i = 0; i + 1 < U.size(); i++)
        for (size_t j = 0; j + 1 < V.size(); j++)
            R.emplace_back(CagdSrfRegionFromSrf2(Srf, U[i], U[i + 1], V[j], V[j + 1]));
    return R;
}

bool Near(const MvarPtStruct *A, const MvarPtStruct *B, double Tol)
{
    for (int d = 0; d < A->Dim; d++)
        if (std::fabs(A->Pt[d] - B->Pt[d]) > Tol)
            return false;
    return true;
}

MvarPtStruct *LastPt(MvarPtStruct *P)
{
    return static_cast<MvarPtStruct *>(CagdListLast(P));
}

MvarPtStruct *ReversePts(MvarPtStruct *P)
{
    return static_cast<MvarPtStruct *>(CagdListReverse(P));
}

/* Appends B's points to A's when an end of B meets A's last point (B then */
/* emptied); true when joined. The shared point is kept once.             */
bool JoinAtEnd(MvarPolylineStruct *A, MvarPolylineStruct *B, double Tol)
{
    MvarPtStruct *ALast = LastPt(A->Pl);
    if (!Near(ALast, B->Pl, Tol)) {
        if (!Near(ALast, LastPt(B->Pl), Tol))
            return false;
        B->Pl = ReversePts(B->Pl);
    }
    MvarPtStruct *Rest = B->Pl->Pnext;
    B->Pl->Pnext = nullptr;
    MvarPtFreeList(B->Pl);
    ALast->Pnext = Rest;
    B->Pl = nullptr;
    return true;
}

/* Joins the polylines of Polys end to end wherever they meet. */
MvarPolylineStruct *JoinAll(std::vector<MvarPolylineStruct *> Polys, double Tol)
{
    for (bool Joined = true; Joined;) {
        Joined = false;
        for (size_t a = 0; a < Polys.size(); a++)
            for (size_t b = 0; b < Polys.size(); b++) {
                if (a == b || Polys[a]->Pl == nullptr || Polys[b]->Pl == nullptr)
                    continue;
                if (JoinAtEnd(Polys[a], Polys[b], Tol)) {
                    Joined = true;
                } else {
                    Polys[a]->Pl = ReversePts(Polys[a]->Pl);
                    if (JoinAtEnd(Polys[a], Polys[b], Tol))
                        Joined = true;
                    else
                        Polys[a]->Pl = ReversePts(Polys[a]->Pl);
                }
            }
    }
    MvarPolylineStruct *Head = nullptr, **Tail = &Head;
    for (MvarPolylineStruct *P : Polys) {
        P->Pnext = nullptr;
        if (P->Pl == nullptr) {
            MvarPolylineFreeList(P);
            continue;
        }
        *Tail = P;
        Tail = &P->Pnext;
    }
    return Head;
}

} // namespace srf_inter_disc

MvarPolylineStruct *MvarSrfSrfInterDisc(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, CagdRType Step,
                                        CagdRType SubdivTol, CagdRType NumericTol)
{
    using namespace srf_inter_disc;
    if (Srf1 == nullptr || Srf2 == nullptr || CAGD_NUM_OF_PT_COORD(Srf1->PType) < 3 ||
        CAGD_NUM_OF_PT_COORD(Srf2->PType) < 3)
        return MvarSrfSrfInter(Srf1, Srf2, Step, SubdivTol, NumericTol); /* Its report, once. */
    const std::vector<SrfOwn> P1 = Pieces(Srf1), P2 = Pieces(Srf2);
    if (P1.size() == 1 && P2.size() == 1)
        return MvarSrfSrfInter(Srf1, Srf2, Step, SubdivTol, NumericTol);
    std::vector<MvarPolylineStruct *> All;
    for (const SrfOwn &A : P1)
        for (const SrfOwn &B : P2) {
            if (A == nullptr || B == nullptr)
                continue;
            for (MvarPolylineStruct *Pl = MvarSrfSrfInter(A.get(), B.get(), Step, SubdivTol, NumericTol);
                 Pl != nullptr;) {
                MvarPolylineStruct *Next = Pl->Pnext;
                All.push_back(Pl);
                Pl = Next;
            }
        }
    return JoinAll(std::move(All), SubdivTol);
}
