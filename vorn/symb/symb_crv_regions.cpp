/* The region common to two closed planar curves and the derivative of its */
/* area with respect to their control points.                               */
#include <algorithm>
#include <cmath>

#include "symb/symb_crv_loops.h"
#include "symb/symb_poly.h"
#include "vorn/cagd_lib.h"
#include "vorn/crv_regions.h"
#include "vorn/lib_errors.h"

namespace {

using namespace vrn_crv_loops;

const double RegionsDefaultEps = 1e-8;

/* The scalar curve whose value is the basis function of control point i */
/* (the rational one, w_i N_i / sum w_j N_j, of a rational curve); the   */
/* point's value is set by Select.                                       */
class BasisCrv {
public:
    explicit BasisCrv(const CagdCrvStruct *Crv) : Crv_(Crv)
    {
        const bool Rat = CAGD_IS_RATIONAL_PT(Crv->PType);
        const CagdPointType PType = Rat ? CAGD_PT_P1_TYPE : CAGD_PT_E1_TYPE;
        if (Crv->GType == CAGD_CBEZIER_TYPE)
            S_.reset(BzrCrvNew(Crv->Length, PType));
        else if (Crv->GType == CAGD_CBSPLINE_TYPE) {
            S_.reset(BspPeriodicCrvNew(Crv->Length, Crv->Order, Crv->Periodic, PType));
            if (S_ != nullptr)
                std::copy(Crv->KnotVector,
                          Crv->KnotVector + Crv->Length + Crv->Order + (Crv->Periodic ? Crv->Order - 1 : 0),
                          S_->KnotVector);
        } else
            SymbFatalError(LIB_ERR_POWER_NO_SUPPORT);
        if (S_ != nullptr && Rat)
            std::copy(Crv->Points[0], Crv->Points[0] + Crv->Length, S_->Points[0]);
    }
    bool Ok() const { return S_ != nullptr; }
    void Select(int i)
    {
        for (int j = 0; j < Crv_->Length; j++)
            S_->Points[1][j] = j != i ? 0.0 : CAGD_IS_RATIONAL_PT(Crv_->PType) ? Crv_->Points[0][j] : 1.0;
    }
    double Eval(double t) const
    {
        CagdRType E[3];
        return CagdCrvEvalE3(S_.get(), t, E) ? E[0] : 0.0;
    }

private:
    const CagdCrvStruct *Crv_;
    CrvOwn S_;
};

/* Parameter intervals of the input curve K covered by arc A (cut at the */
/* seam and at the knots), each with the sign of the input's direction   */
/* along the region's boundary.                                          */
struct ArcSpan {
    double a, b, Sign;
};
void ArcPieces(const CrvPairArcs &P, const Arc &A, const CagdCrvStruct *Input, std::vector<ArcSpan> &Out)
{
    CagdRType Lo, Hi;
    CagdCrvDomain(Input, &Lo, &Hi);
    const double Period = Hi - Lo;
    std::vector<std::pair<double, double>> Spans;
    if (A.V0 < 0)
        Spans.push_back({Lo, Hi});
    else {
        Spans.push_back({A.T0, std::min(A.T1, Hi)});
        if (A.T1 > Hi)
            Spans.push_back({Lo, A.T1 - Period});
    }
    const bool Flip = P.Flipped(A.K);
    std::vector<double> Knots;
    if (Input->KnotVector != nullptr)
        Knots.assign(Input->KnotVector, Input->KnotVector + Input->Length + Input->Order);
    for (auto [a, b] : Spans) {
        if (Flip)
            std::tie(a, b) = std::make_pair(Lo + Hi - b, Lo + Hi - a);
        std::vector<double> Cuts = {a};
        for (double k : Knots)
            if (k > Cuts.back() && k < b)
                Cuts.push_back(k);
        Cuts.push_back(b);
        for (std::size_t i = 0; i + 1 < Cuts.size(); i++)
            for (int s = 0; s < 4; s++)
                Out.push_back({Cuts[i] + (Cuts[i + 1] - Cuts[i]) * s / 4,
                               Cuts[i] + (Cuts[i + 1] - Cuts[i]) * (s + 1) / 4, Flip ? -1.0 : 1.0});
    }
}

/* The curves cut and the loops of their common region; false after a   */
/* report.                                                                */
bool CommonLoops(CrvPairArcs &P, const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Eps, const char *Who,
                 std::vector<Loop> &Loops)
{
    if (!P.Cut(Crv1, Crv2, Eps > 0.0 ? Eps : RegionsDefaultEps, Who))
        return false;
    if (!P.Loops(2, Loops)) {
        SymbFatalError(LIB_ERR_DEGENERATE);
        return false;
    }
    return true;
}

} // namespace

CagdCrvStruct *SymbGet2CrvsIntersectionRegions(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Eps)
{
    CrvPairArcs P;
    std::vector<Loop> Loops;
    if (!CommonLoops(P, Crv1, Crv2, Eps, "SymbGet2CrvsIntersectionRegions", Loops))
        return nullptr;
    CagdCrvStruct *Head = nullptr, **Tail = &Head;
    for (const Loop &L : Loops) {
        *Tail = P.LoopCurve(L);
        if (*Tail == nullptr) {
            CagdCrvFreeList(Head);
            return nullptr;
        }
        Tail = &(*Tail)->Pnext;
    }
    return Head;
}

CagdBType SymbGet2CrvsInterDAreaDCtlPts(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Eps,
                                        CagdRType **DArea, CagdRType **DCtlPts)
{
    if (DArea == nullptr || DCtlPts == nullptr) {
        SymbFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    *DArea = *DCtlPts = nullptr;
    CrvPairArcs P;
    std::vector<Loop> Loops;
    if (!CommonLoops(P, Crv1, Crv2, Eps, "SymbGet2CrvsInterDAreaDCtlPts", Loops))
        return false;
    const CagdCrvStruct *In[2] = {Crv1, Crv2};
    BasisCrv Basis[2] = {BasisCrv(Crv1), BasisCrv(Crv2)};
    if (!Basis[0].Ok() || !Basis[1].Ok())
        return false;
    std::vector<double> Nodes, Weights;
    vrn_symb::GaussLegendre01(8, Nodes, Weights);
    double Area = 0.0;
    std::vector<double> D(2 * (Crv1->Length + Crv2->Length), 0.0);
    for (const Loop &L : Loops)
        for (const LoopArc &LA : L) {
            const Arc &A = P.Arcs()[LA.Arc];
            std::vector<ArcSpan> Pieces;
            ArcPieces(P, A, In[A.K], Pieces);
            const int Base = A.K == 0 ? 0 : 2 * Crv1->Length;
            /* dA = integral of the normal motion along the arc: moving     */
            /* point i by (dx, dy) moves C by R_i (dx, dy), whose outward   */
            /* normal part per dt is R_i (y' dx - x' dy).                   */
            for (const ArcSpan &Pc : Pieces)
                for (std::size_t g = 0; g < Nodes.size(); g++) {
                    const double t = Pc.a + (Pc.b - Pc.a) * Nodes[g], w = Weights[g] * (Pc.b - Pc.a) * Pc.Sign;
                    CagdRType E[2][3];
                    if (!CagdCrvEvalDerivsE3(In[A.K], t, 1, E))
                        continue;
                    Area += 0.5 * w * (E[0][0] * E[1][1] - E[0][1] * E[1][0]);
                    for (int i = 0; i < In[A.K]->Length; i++) {
                        Basis[A.K].Select(i);
                        const double R = Basis[A.K].Eval(t);
                        D[Base + 2 * i] += w * R * E[1][1];
                        D[Base + 2 * i + 1] -= w * R * E[1][0];
                    }
                }
        }
    *DArea = new CagdRType[1]{Area};
    *DCtlPts = new CagdRType[D.size()];
    std::copy(D.begin(), D.end(), *DCtlPts);
    return true;
}
