/* The intersection curves of two surfaces: seeds on the domain's boundary
 * and on the splitting faces of the cells that may hold closed curves,
 * marched into polylines of (u1, v1, u2, v2). */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_ssi.h"
#include "mvar/mvar_zero_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_inter.h"
#include "vorn/vrn_base.h"

namespace vrn_ssi {

namespace {

// Exact, with no tolerance: min_element and stable_sort need a strict order, and a slack could
// make a equal b and b equal c while a still comes before c.
bool Less(const Pt4 &a, const Pt4 &b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

/* Open curves run from their lexicographically smaller end; closed ones */
/* start at their smallest point, towards the smaller of its neighbours. */
void Normalise(Curve &C)
{
    std::vector<Pt4> &P = C.Pts;
    if (!C.Closed) {
        if (Less(P.back(), P.front()))
            std::reverse(P.begin(), P.end());
        return;
    }
    // The repeated last point is taken off before the rotation, or it would end up in the middle.
    // A B C A with B smallest becomes A B C, then B C A, then B C A B.
    P.pop_back();
    std::rotate(P.begin(), std::min_element(P.begin(), P.end(), Less), P.end());
    if (P.size() > 2 && Less(P.back(), P[1]))
        std::reverse(P.begin() + 1, P.end());
    P.push_back(P.front());
}

} // namespace

MvarPolylineStruct *ToPolylines(std::vector<Curve> Curves, bool Mirror)
{
    for (Curve &C : Curves) {
        Normalise(C);
        const Pt4 &Mid = C.Pts[C.Pts.size() / 2];
        if (Mirror && Less({Mid[2], Mid[3], Mid[0], Mid[1]}, Mid))
            for (Pt4 &p : C.Pts)
                p = {p[2], p[3], p[0], p[1]};
    }
    // Curves with equal first points keep the order in which they were marched.
    std::stable_sort(Curves.begin(), Curves.end(),
                     [](const Curve &a, const Curve &b) { return Less(a.Pts.front(), b.Pts.front()); });
    // Tail is the address of the link to fill next, so the first curve needs no case of its own
    // and an empty set gives a null list.
    MvarPolylineStruct *Head = nullptr, **Tail = &Head;
    for (const Curve &C : Curves) {
        *Tail = static_cast<MvarPolylineStruct *>(VornMalloc(sizeof(MvarPolylineStruct)));
        **Tail = MvarPolylineStruct{nullptr, nullptr, nullptr};
        MvarPtStruct **PTail = &(*Tail)->Pl;
        for (const Pt4 &p : C.Pts) {
            *PTail = MvarPtNew(4);
            std::copy(p.begin(), p.end(), (*PTail)->Pt);
            PTail = &(*PTail)->Pnext;
        }
        Tail = &(*Tail)->Pnext;
    }
    return Head;
}

bool ReadTolerances(double Step, double SubdivTol, double NumericTol)
{
    // The test is written !(t > 0.0) so that a NaN is refused as well.
    for (double t : {Step, SubdivTol, NumericTol})
        if (!(t > 0.0) || !std::isfinite(t)) {
            MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
            return false;
        }
    return true;
}

void SetUp(Problem &P, const Surface &S1, const Surface &S2, double Step, double SubdivTol, double NumericTol,
           Budget &Work)
{
    // P holds addresses only, so both surfaces and Work must outlive it.
    P.S[0] = &S1;
    P.S[1] = &S2;
    for (int d = 0; d < 2; d++) {
        P.Lo[d] = S1.Lo[d];
        P.Hi[d] = S1.Hi[d];
        P.Lo[d + 2] = S2.Lo[d];
        P.Hi[d + 2] = S2.Hi[d];
    }
    P.Step = Step;
    P.SubdivTol = SubdivTol;
    P.NumTol = NumericTol;
    // With Step 0.01 and SubdivTol 0.001 this gives 1e-7, far below the length of a full step.
    P.CoverTol = 1e-4 * std::min(Step, SubdivTol);
    P.Work = &Work;
}

std::vector<Curve> TraceAll(const Problem &P)
{
    // Equality of the addresses marks a self-intersection. RB is then A itself, so both sides of a
    // cell draw on one tree and a region split for one side is already split for the other.
    std::unique_ptr<Region> A = RootRegion(*P.S[0]), B = P.S[1] == P.S[0] ? nullptr : RootRegion(*P.S[1]);
    Region &RB = B != nullptr ? *B : *A;
    std::vector<Pt4> Seeds;
    BoundarySeeds(P, *A, RB, Seeds);
    CellSeeds(P, *A, RB, Seeds);
    return MarchAll(P, Seeds);
}

} // namespace vrn_ssi

MvarPolylineStruct *MvarSrfSrfInter(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, CagdRType Step,
                                    CagdRType SubdivTol, CagdRType NumericTol)
{
    using namespace vrn_ssi;
    Surface S1, S2;
    if (!S1.Read(Srf1) || !S2.Read(Srf2) || !ReadTolerances(Step, SubdivTol, NumericTol))
        return nullptr;
    // Seeding and marching draw on this one budget; once it is spent no further seed is marched.
    Budget Work{MVAR_ZERO_MAX_BOXES};
    Problem P;
    SetUp(P, S1, S2, Step, SubdivTol, NumericTol, Work);
    std::vector<Curve> Curves = TraceAll(P);
    if (Work.Stopped)
        VornFatalErrorPrintf("MvarSrfSrfInter: stopped at its limit of %d subdivisions and steps (surfaces that "
                             "overlap or touch along curves?); the curves found so far are returned.\n",
                             MVAR_ZERO_MAX_BOXES);
    return ToPolylines(std::move(Curves), false);
}
