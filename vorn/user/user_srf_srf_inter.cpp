/* Intersection curves of two surfaces as linear curves on each of them. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_inter.h"
#include "vorn/user_lib.h"

namespace user_srf_inter {

/* The linear curve through the points of one surface's side of a polyline:  */
/* parameters Pt[Slot], Pt[Slot + 1], or the surface's points there.        */
CagdCrvStruct *SideCurve(const std::vector<const MvarPtStruct *> &Pts, const CagdSrfStruct *Srf, int Slot,
                         bool Euclidean)
{
    // An order-2 curve needs at least two points, which the caller ensures before calling.
    const int n = static_cast<int>(Pts.size());
    CagdCrvStruct *C = BspCrvNew(n, 2, Euclidean ? CAGD_PT_E3_TYPE : CAGD_PT_E2_TYPE);
    if (C == nullptr)
        return nullptr;
    BspKnotUniformOpen(n, 2, C->KnotVector);
    for (int i = 0; i < n; i++) {
        // A point holds u and v of the first surface in entries 0 and 1, of the second in 2 and 3,
        // hence Slot is 0 or 2.
        const double u = Pts[i]->Pt[Slot], v = Pts[i]->Pt[Slot + 1];
        if (Euclidean) {
            CagdRType E[3];
            CagdSrfEvalE3(Srf, u, v, E);
            for (int c = 0; c < 3; c++)
                C->Points[c + 1][i] = E[c];
        } else {
            C->Points[1][i] = u;
            C->Points[2][i] = v;
        }
    }
    return C;
}

/* Whether the polyline runs against N1 x N2 at its middle point. */
bool AgainstNormals(const std::vector<const MvarPtStruct *> &Pts, const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2)
{
    // The neighbours of the middle point, clamped to the ends: 5 points give m = 2 with 1 and 3,
    // and 2 points give m = 1 with 0 and 1. The chord between them stands for the tangent.
    const size_t n = Pts.size(), m = n / 2, i0 = m > 0 ? m - 1 : 0, i1 = std::min(m + 1, n - 1);
    const MvarPtStruct *Q = Pts[m];
    CagdRType N1[CAGD_MAX_PT_SIZE], N2[CAGD_MAX_PT_SIZE], A[3], B[3];
    // Without both normals there is no direction to compare with, and the polyline keeps its
    // order.
    if (CagdSrfNormalToData(Srf1, Q->Pt[0], Q->Pt[1], false, N1) == nullptr ||
        CagdSrfNormalToData(Srf2, Q->Pt[2], Q->Pt[3], false, N2) == nullptr)
        return false;
    CagdSrfEvalE3(Srf1, Pts[i0]->Pt[0], Pts[i0]->Pt[1], A);
    CagdSrfEvalE3(Srf1, Pts[i1]->Pt[0], Pts[i1]->Pt[1], B);
    /* The ...ToData answers hold the vector in slots 1 to 3. */
    const CagdRType *a = N1 + 1, *b = N2 + 1;
    // Only the sign of the product with the chord counts, so neither vector is normalised.
    const double T[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    return T[0] * (B[0] - A[0]) + T[1] * (B[1] - A[1]) + T[2] * (B[2] - A[2]) < 0.0;
}

} // namespace user_srf_inter

// The two lists run in step: the curves at equal positions come from the same polyline and have
// equally many points, so equal parameters meet at the same intersection point. True with both
// lists empty means that no curve was found.
CagdBType UserSrfSrfInter(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, int Euclidean, CagdRType Eps,
                          int AlignSrfs, CagdCrvStruct **Crvs1, CagdCrvStruct **Crvs2)
{
    using namespace user_srf_inter;
    *Crvs1 = *Crvs2 = nullptr;
    if (Srf1 == nullptr || Srf2 == nullptr || !(Eps > 0.0) || CAGD_NUM_OF_PT_COORD(Srf1->PType) < 3 ||
        CAGD_NUM_OF_PT_COORD(Srf2->PType) < 3) {
        // Null surfaces are named first; after that a positive Eps leaves only the point type as
        // the cause.
        UserFatalError(Srf1 == nullptr || Srf2 == nullptr ? LIB_ERR_NULL_ARGUMENT
                       : Eps > 0.0                        ? LIB_ERR_WRONG_PT_TYPE
                                                          : LIB_ERR_UNDEFINED);
        return false;
    }
    MvarPolylineStruct *Polys = MvarSrfSrfInterDisc(Srf1, Srf2, Eps, Eps, 1e-10);
    CagdCrvStruct **Tail1 = Crvs1, **Tail2 = Crvs2;
    for (const MvarPolylineStruct *Pl = Polys; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<const MvarPtStruct *> Pts;
        for (const MvarPtStruct *P = Pl->Pl; P != nullptr; P = P->Pnext)
            Pts.push_back(P);
        if (Pts.size() < 2)
            continue;
        // Reversed once, before both sides are built, so the two curves keep running the same way.
        // Only the pointers are reordered, not the polyline.
        if (AlignSrfs && AgainstNormals(Pts, Srf1, Srf2))
            std::reverse(Pts.begin(), Pts.end());
        *Tail1 = SideCurve(Pts, Srf1, 0, Euclidean != 0);
        *Tail2 = SideCurve(Pts, Srf2, 2, Euclidean != 0);
        if (*Tail1 == nullptr || *Tail2 == nullptr)
            break;
        Tail1 = &(*Tail1)->Pnext;
        Tail2 = &(*Tail2)->Pnext;
    }
    MvarPolylineFreeList(Polys);
    return true;
}
