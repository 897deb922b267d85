/* Hausdorff distances: the largest distance from one free-form to another,
 * by subdivision of the first with the Lipschitz bound of the distance,
 * and its sampled estimate. */
#include <algorithm>
#include <cmath>
#include <memory>

#include "mvar/mvar_dist_point.h"
#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

namespace vrn_mvar {
namespace {

/* One side of a Hausdorff distance: the free-form's pieces (coordinates */
/* and weight as separate scalars) and its prepared point distances.      */
struct Side {
    // An owned copy in open B-spline form. This and the members below are filled by Read, and the
    // other methods may be used only after it has returned true.
    MVOwn MV;
    MvarPtDistPrepStruct Prep;
    ZeroInput Dom;
    std::vector<BzrLayout> Lay;
    // In each box F[0] to F[NumCoord - 1] hold the coordinates and, if rational, F[NumCoord] the
    // weight, in the order in which Read lists the fields.
    std::vector<BzrBox> Boxes;
    int NumCoord = 0;
    bool Rational = false;
    double Size = 0.0;

    // Takes ownership of Raw at once, so it is released on the failing paths as well.
    bool Read(MvarMVStruct *Raw)
    {
        MVOwn In(Raw);
        MV.reset(In != nullptr ? OpenBspCopy(In.get()) : nullptr);
        if (MV == nullptr || !PrepPtDist(MV.get(), Prep, false))
            return false;
        Dom = Prep.Shape.Dom;
        ScalarSet S = SplitScalars(MV.get());
        // Coordinates past the third are ignored. Missing ones count as zero in Eval and OneSided,
        // so a planar curve can be measured against a surface in space.
        NumCoord = std::min(3, CAGD_NUM_OF_PT_COORD(MV->PType));
        Rational = S[0] != nullptr;
        std::vector<ZeroField> Fields;
        for (int c = 1; c <= NumCoord; c++)
            Fields.emplace_back(S[c].get());
        if (Rational)
            Fields.emplace_back(S[0].get());
        if (!BzrRootBoxes(Fields, Dom, Lay, Boxes)) {
            MvarFatalError(LIB_ERR_WRONG_KNOT_VECTOR);
            return false;
        }
        // Size, the largest absolute control coordinate, only serves to scale the default
        // tolerance.
        for (const BzrBox &B : Boxes)
            for (int i = 0; i < Lay[0].Size; i++)
                for (int c = 0; c < NumCoord; c++)
                    Size = std::max(Size, std::fabs(CtlPt(B, i, c)));
        return true;
    }
    // Rational coefficients are stored multiplied by their weight, so they are divided here to
    // give real control points.
    double CtlPt(const BzrBox &B, int i, int c) const { return Rational ? B.F[c][i] / B.F[NumCoord][i] : B.F[c][i]; }
    void Eval(const Point &t, double *P) const
    {
        CagdRType R[CAGD_MAX_PT_SIZE];
        MvarMVEvalToData(MV.get(), t.data(), R);
        for (int c = 0; c < 3; c++)
            P[c] = c < NumCoord ? (Rational ? R[c + 1] / R[0] : R[c + 1]) : 0.0;
    }
    /* The distance from P to this free-form and the parameters of its foot. */
    double DistTo(const double *P, Point &Foot) const
    {
        double d = 0.0;
        ExtremeQuery Q;
        // A failed query counts as an infinite distance, which then wins the maximum taken by the
        // caller.
        return GlobalPtDist(Prep, P, Q, Foot, &d) ? d : HUGE_VAL;
    }
    int Dim() const { return MV->Dim; }
};

/* Each piece costs a global point query: a bounded number of them. */
constexpr long MaxPieces = 20000;

struct Attained {
    double Dist = 0.0;
    Point From, To;
};

/* max over A of the distance to B, within Tol. */
Attained OneSided(const Side &A, const Side &B, double Tol)
{
    // Upper bounds the distance to B from every point of the box.
    struct Piece {
        BzrBox Box;
        double Upper;
    };
    // With this order the standard heap functions keep the piece with the largest bound in front.
    auto Earlier = [](const Piece &a, const Piece &b) { return a.Upper < b.Upper; };
    std::vector<Piece> Heap;
    Attained Best;
    // Below any distance, so the first centre is recorded even when it lies on B.
    Best.Dist = -1.0;
    const int n = A.Dim();
    Point Foot;
    // Measures the box at its centre, which can raise Best, then bounds the whole box. Best has to
    // be updated first, because the bound is tested against it to decide whether the box is worth
    // keeping.
    auto Visit = [&](BzrBox Box) {
        Point c(n);
        for (int d = 0; d < n; d++)
            c[d] = 0.5 * (Box.Lo[d] + Box.Hi[d]);
        double P[3];
        A.Eval(c, P);
        const double d = B.DistTo(P, Foot);
        if (d > Best.Dist) {
            Best.Dist = d;
            Best.From = c;
            Best.To = Foot;
        }
        /* Over the piece's hull: at most d plus its radius about the     */
        /* centre, and at most the farthest control point from the        */
        /* centre's foot.                                                  */
        double F[3];
        B.Eval(Foot, F);
        double r = 0.0, ToFoot = 0.0;
        // For positive weights the piece lies in the hull of its control points, and the point of
        // a hull farthest from a given point is one of them, so the loop over control points
        // bounds the whole piece.
        for (int i = 0; i < A.Lay[0].Size; i++) {
            double s = 0.0, f = 0.0;
            for (int k = 0; k < 3; k++) {
                const double x = k < A.NumCoord ? A.CtlPt(Box, i, k) : 0.0;
                s += (x - P[k]) * (x - P[k]);
                f += (x - F[k]) * (x - F[k]);
            }
            r = std::max(r, std::sqrt(s));
            ToFoot = std::max(ToFoot, std::sqrt(f));
        }
        // Both are upper bounds, so the smaller holds. With d = 2, r = 0.5 and ToFoot = 2.3 the
        // bound is 2.3; for Tol = 0.05 the piece is kept if Best.Dist is 2.2 and dropped if it is
        // 2.26.
        const double Upper = std::min(d + r, ToFoot);
        if (Upper > Best.Dist + Tol) {
            Heap.push_back({std::move(Box), Upper});
            std::push_heap(Heap.begin(), Heap.end(), Earlier);
        }
    };
    for (const BzrBox &Box : A.Boxes)
        Visit(Box);
    long Examined = 0;
    // Each examined piece costs two more queries, one for each half. If the budget runs out first,
    // the result is the largest centre distance found so far.
    while (!Heap.empty() && ++Examined <= MaxPieces) {
        std::pop_heap(Heap.begin(), Heap.end(), Earlier);
        Piece P = std::move(Heap.back());
        Heap.pop_back();
        // The front piece has the largest bound, so if it cannot gain more than Tol, no other
        // piece in the heap can.
        if (P.Upper <= Best.Dist + Tol)
            break;
        // Halves the side that is longest relative to the domain, so that differently scaled
        // parameters are refined evenly: in the domain [0, 10] x [0, 1] the piece [0, 5] x [0, 1]
        // is split in the second direction, 1 against 0.5.
        int Dir = 0;
        for (int d = 1; d < n; d++)
            if ((P.Box.Hi[d] - P.Box.Lo[d]) / (A.Dom.Hi[d] - A.Dom.Lo[d]) >
                (P.Box.Hi[Dir] - P.Box.Lo[Dir]) / (A.Dom.Hi[Dir] - A.Dom.Lo[Dir]))
                Dir = d;
        BzrBox First, Second;
        BzrHalve(P.Box, A.Lay, Dir, First, Second);
        Visit(std::move(First));
        Visit(std::move(Second));
    }
    return Best;
}

void Fill(MvarHFDistParamStruct *R, const Point &t)
{
    if (R == nullptr)
        return;
    *R = MvarHFDistParamStruct();
    R->NumOfParams = 1;
    R->ManifoldDim = static_cast<int>(t.size());
    // One parameter goes to T, two go to UV.
    for (size_t d = 0; d < t.size() && d < 2; d++)
        (t.size() == 1 ? R->T[0] : R->UV[0][d]) = t[d];
}

/* The one-sided (OneWay) or two-sided distance of the two sides. */
CagdRType Hausdorff(MvarMVStruct *RawA, MvarMVStruct *RawB, bool OneWay, MvarHFDistParamStruct *Param1,
                    MvarHFDistParamStruct *Param2, double Tol)
{
    Side A, B;
    // Both reads run before either result is tested. Joined in one condition, a failure of the
    // first would skip the second, and RawB would never get an owner.
    const bool ReadA = A.Read(RawA), ReadB = B.Read(RawB);
    if (!ReadA || !ReadB) {
        // Cleared so that the caller does not read parameters left from an earlier call.
        for (MvarHFDistParamStruct *R : {Param1, Param2})
            if (R != nullptr)
                *R = MvarHFDistParamStruct();
        return 0.0;
    }
    // Zero, negative or NaN asks for the default: sizes 50 and 20 give 5e-5. The 1e-300 keeps it
    // positive when all control points are at the origin.
    if (!(Tol > 0.0))
        Tol = 1e-6 * std::max({A.Size, B.Size, 1e-300});
    Attained H = OneSided(A, B, Tol);
    Point OnA = H.From, OnB = H.To;
    if (!OneWay) {
        const Attained Back = OneSided(B, A, Tol);
        // The distance is not symmetric: from the segment [0, 1] to [0, 3] it is 0, and back it is
        // 2. The reverse search starts on B, so its ends are swapped to keep Param1 on the first
        // free-form; a tie keeps the forward result.
        if (Back.Dist > H.Dist) {
            H = Back;
            OnA = Back.To;
            OnB = Back.From;
        }
    }
    Fill(Param1, OnA);
    Fill(Param2, OnB);
    return H.Dist;
}

/* The largest distance to B over an even grid of Samples per direction of A. */
double SampledSide(const Side &A, const Side &B, int Samples)
{
    const int n = A.Dim();
    // At least two samples, so that both ends of the domain are taken and Samples - 1 is not zero.
    Samples = std::max(Samples, 2);
    long Total = 1;
    for (int d = 0; d < n; d++)
        Total *= Samples;
    double Max = 0.0;
    Point t(n), Foot;
    for (long k = 0; k < Total; k++) {
        // The digits of k in base Samples are the grid indices, first direction fastest. With 3
        // samples in 2 directions, k = 5 has digits 2 and 1: the end of the first and the middle
        // of the second.
        for (long d = 0, r = k; d < n; d++, r /= Samples)
            t[d] = A.Dom.Lo[d] + (A.Dom.Hi[d] - A.Dom.Lo[d]) * static_cast<double>(r % Samples) / (Samples - 1);
        double P[3];
        A.Eval(t, P);
        // The distance to B is not sampled, only the points of A are, so a coarse grid can miss
        // the maximum but not exceed it beyond the accuracy of the queries.
        Max = std::max(Max, B.DistTo(P, Foot));
    }
    return Max;
}

CagdRType Sampled(MvarMVStruct *RawA, MvarMVStruct *RawB, int Samples1, int Samples2)
{
    Side A, B;
    const bool ReadA = A.Read(RawA), ReadB = B.Read(RawB);
    if (!ReadA || !ReadB)
        return 0.0;
    return std::max(SampledSide(A, B, Samples1), SampledSide(B, A, Samples2));
}

} // namespace
} // namespace vrn_mvar

CagdRType MvarHFDistCrvCrvC1(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, MvarHFDistParamStruct *Param1,
                             MvarHFDistParamStruct *Param2, CagdRType Tol)
{
    return vrn_mvar::Hausdorff(MvarCnvrtCrvToMV(Crv1), MvarCnvrtCrvToMV(Crv2), false, Param1, Param2, Tol);
}

CagdRType MvarHFDistFromCrvToCrvC1(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, MvarHFDistParamStruct *Param1,
                                   MvarHFDistParamStruct *Param2, CagdRType Tol)
{
    return vrn_mvar::Hausdorff(MvarCnvrtCrvToMV(Crv1), MvarCnvrtCrvToMV(Crv2), true, Param1, Param2, Tol);
}

CagdRType MvarHFDistSrfCrvC1(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv, MvarHFDistParamStruct *Param1,
                             MvarHFDistParamStruct *Param2)
{
    // Tol is not offered here, and 0.0 selects the default relative to the size of the shapes.
    return vrn_mvar::Hausdorff(MvarCnvrtSrfToMV(Srf), MvarCnvrtCrvToMV(Crv), false, Param1, Param2, 0.0);
}

CagdRType MvarHFDistFromCrvToSrfC1(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, MvarHFDistParamStruct *Param1,
                                   MvarHFDistParamStruct *Param2)
{
    return vrn_mvar::Hausdorff(MvarCnvrtCrvToMV(Crv), MvarCnvrtSrfToMV(Srf), true, Param1, Param2, 0.0);
}

CagdRType MvarHFDistFromSrfToCrvC1(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv, MvarHFDistParamStruct *Param1,
                                   MvarHFDistParamStruct *Param2)
{
    return vrn_mvar::Hausdorff(MvarCnvrtSrfToMV(Srf), MvarCnvrtCrvToMV(Crv), true, Param1, Param2, 0.0);
}

CagdRType MvarHFDistSrfSrfC1(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, MvarHFDistParamStruct *Param1,
                             MvarHFDistParamStruct *Param2)
{
    return vrn_mvar::Hausdorff(MvarCnvrtSrfToMV(Srf1), MvarCnvrtSrfToMV(Srf2), false, Param1, Param2, 0.0);
}

CagdRType MvarHFDistFromSrfToSrfC1(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, MvarHFDistParamStruct *Param1,
                                   MvarHFDistParamStruct *Param2)
{
    return vrn_mvar::Hausdorff(MvarCnvrtSrfToMV(Srf1), MvarCnvrtSrfToMV(Srf2), true, Param1, Param2, 0.0);
}

CagdRType SymbHausDistBySamplesCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, int Samples1, int Samples2)
{
    return vrn_mvar::Sampled(MvarCnvrtCrvToMV(Crv1), MvarCnvrtCrvToMV(Crv2), Samples1, Samples2);
}

CagdRType SymbHausDistBySamplesCrvSrf(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, int Samples1, int Samples2)
{
    // Samples2 counts per direction, so the surface is measured at Samples2 squared points, each
    // with its own query to the curve.
    return vrn_mvar::Sampled(MvarCnvrtCrvToMV(Crv), MvarCnvrtSrfToMV(Srf), Samples1, Samples2);
}

CagdRType SymbHausDistBySamplesSrfSrf(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, int Samples1, int Samples2)
{
    return vrn_mvar::Sampled(MvarCnvrtSrfToMV(Srf1), MvarCnvrtSrfToMV(Srf2), Samples1, Samples2);
}
