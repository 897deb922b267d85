/* Distances of curves and surfaces to points: the squared distance is
 * linear in the point's coordinates and its square once the products of
 * the free-form's coordinates are formed, so a prepared handle keeps them
 * per Bezier piece and a query only combines them. */
#include "mvar/mvar_dist_point.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "mvar/mvar_cells.h"
#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

namespace vrn_mvar {

namespace {

/* FNV-1a over the bytes of the record's fields. */
class KeyHash {
public:
    // Fields are hashed in sequence, each byte XORed in before the multiplication, so the order of
    // the Add calls is part of the key.
    void Add(const void *p, size_t n)
    {
        const unsigned char *b = static_cast<const unsigned char *>(p);
        for (size_t i = 0; i < n; i++)
            H = (H ^ b[i]) * 1099511628211ull;
    }
    template <typename T> void Add(T v) { Add(&v, sizeof v); }
    // Slot 0 holds the weights and is skipped for types without them.
    void AddPoints(CagdRType *const *Points, CagdPointType PType, int n)
    {
        for (int c = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(PType); c++)
            Add(Points[c], sizeof(CagdRType) * n);
    }
    uint64_t H = 14695981039346656037ull;
};

// A periodic direction carries Order - 1 more knots: length 6 and order 4 have 10 knots open and
// 13 periodic.
int KVLength(int Length, int Order, CagdBType Periodic)
{
    return Length + Order + (Periodic ? Order - 1 : 0);
}

/* The coefficients of Coefs over every entry of the layout of M. */
MVOwn Combined(const MVOwn &M, const std::function<double(int)> &Coef)
{
    MVOwn R(MvarMVCopy(M.get()));
    const int n = NumPts(R.get());
    for (int i = 0; i < n; i++)
        R->Points[1][i] = Coef(i);
    return R;
}

// The products are combined entry by entry, which is meaningful if index i stands for the same
// basis function in both.
bool SameLayout(const MvarMVStruct *a, const MvarMVStruct *b)
{
    if (a->Dim != b->Dim || NumPts(a) != NumPts(b))
        return false;
    for (int d = 0; d < a->Dim; d++)
        if (a->Orders[d] != b->Orders[d] || a->Lengths[d] != b->Lengths[d])
            return false;
    return true;
}

/* N(i) = A - 2 P . B + |P|^2 C at entry i of arrays given by Get. */
template <typename GetFn> double NumerAt(const MvarPtDistPrepStruct &Prep, const double *Pt, int i, GetFn Get)
{
    // Get(0) is A, Get(1) onward are the B of each coordinate, and the entry after them is C. For
    // X = (1, 2) and P = (4, 6, 0): A = 5, 5 - 2 (4 + 12) = -27, and adding |P|^2 = 52 gives 25,
    // the square of 5. |P|^2 takes in all three coordinates, so a planar free-form still sees the
    // z of the point.
    double v = Get(0, i), P2 = 0.0;
    for (int c = 0; c < 3; c++) {
        P2 += Pt[c] * Pt[c];
        if (c < Prep.NumCoord)
            v -= 2.0 * Pt[c] * Get(1 + c, i);
    }
    return v + P2 * (Prep.Rational ? Get(1 + Prep.NumCoord, i) : 1.0);
}

} // namespace

// Identifies the content a handle was prepared for, so that an edited curve is told from the one
// prepared, while an equal copy matches. The leading 1 sets curves apart from surfaces, which
// start with 2. Crv must not be null.
uint64_t KeyOf(const CagdCrvStruct *Crv)
{
    KeyHash K;
    K.Add(1);
    K.Add(Crv->GType);
    K.Add(Crv->PType);
    K.Add(Crv->Length);
    K.Add(Crv->Order);
    K.Add(Crv->Periodic);
    if (Crv->KnotVector != nullptr)
        K.Add(Crv->KnotVector, sizeof(CagdRType) * KVLength(Crv->Length, Crv->Order, Crv->Periodic));
    K.AddPoints(Crv->Points, Crv->PType, Crv->Length);
    return K.H;
}

uint64_t KeyOf(const CagdSrfStruct *Srf)
{
    KeyHash K;
    K.Add(2);
    K.Add(Srf->GType);
    K.Add(Srf->PType);
    K.Add(Srf->ULength);
    K.Add(Srf->VLength);
    K.Add(Srf->UOrder);
    K.Add(Srf->VOrder);
    K.Add(Srf->UPeriodic);
    K.Add(Srf->VPeriodic);
    if (Srf->UKnotVector != nullptr)
        K.Add(Srf->UKnotVector, sizeof(CagdRType) * KVLength(Srf->ULength, Srf->UOrder, Srf->UPeriodic));
    if (Srf->VKnotVector != nullptr)
        K.Add(Srf->VKnotVector, sizeof(CagdRType) * KVLength(Srf->VLength, Srf->VOrder, Srf->VPeriodic));
    K.AddPoints(Srf->Points, Srf->PType, Srf->ULength * Srf->VLength);
    return K.H;
}

namespace {

/* The whole free-form's A, B.. and C, for the local queries. */
bool PrepProducts(const ScalarSet &S, MvarPtDistPrepStruct &Prep)
{
    /* B = X . 1 puts B in the layout of A = X . X. */
    MVOwn One = Prep.Rational ? nullptr : MVAddConst(MVScale(S[1], 0.0), 1.0);
    // For rational types B is X w, the weight itself bringing the orders up; otherwise the
    // constant one in the layout of X does it.
    const MVOwn &Mult = Prep.Rational ? S[0] : One;
    for (int c = 0; c < Prep.NumCoord; c++) {
        MVOwn Sq = MVMult(S[c + 1], S[c + 1]);
        Prep.A = c == 0 ? std::move(Sq) : MVAdd(Prep.A, Sq);
        Prep.B[c] = MVMult(S[c + 1], Mult);
        if (Prep.A == nullptr || Prep.B[c] == nullptr || !SameLayout(Prep.A.get(), Prep.B[c].get()))
            return false;
    }
    if (Prep.Rational) {
        Prep.C = MVMult(S[0], S[0]);
        if (Prep.C == nullptr || !SameLayout(Prep.A.get(), Prep.C.get()))
            return false;
    }
    return true;
}

/* The Bezier pieces of A, B.. and C, formed cell by cell from those of   */
/* the free-form.                                                           */
bool PrepPieces(const MvarMVStruct *Open, MvarPtDistPrepStruct &Prep)
{
    BzrLayout &Lay = Prep.Shape.Lay;
    return CellBoxes(Open, Prep.Shape.Dom, Prep.Shape.Boxes, [&Prep, &Lay](NVec &V, BzrBox &B) {
        // A is summed first because its orders are the target for B. From order 4 in X the product
        // has order 7; X w gets there by itself, while a plain X has to be raised.
        NPoly A = NPolyMul(V.X[0], V.X[0]);
        for (int c = 1; c < Prep.NumCoord; c++)
            A = NPolyAdd(A, NPolyMul(V.X[c], V.X[c]));
        B.F.push_back(A.C);
        for (int c = 0; c < Prep.NumCoord; c++)
            B.F.push_back((Prep.Rational ? NPolyMul(V.X[c], V.W) : NPolyRaise(V.X[c], A.K)).C);
        if (Prep.Rational)
            B.F.push_back(NPolyMul(V.W, V.W).C);
        // The empty weights mark each stored function as polynomial. F keeps the sequence A, B, C
        // that NumerAt indexes and that GlobalPtDist relies on when it takes the last one as
        // weight.
        B.W.resize(B.F.size());
        if (Lay.Len.empty())
            Lay = LayoutOf(A.K);
    });
}

} // namespace

bool PrepPtDist(const MvarMVStruct *FF, MvarPtDistPrepStruct &Prep, bool Local)
{
    MVOwn Open(FF != nullptr ? OpenBspCopy(FF) : nullptr);
    if (Open == nullptr)
        return false;
    ScalarSet S = SplitScalars(Open.get());
    // Dim, NumCoord and Rational are set before the pieces are formed, as the steps below read
    // them. Global queries need the pieces alone, so the products over the whole domain are formed
    // on request.
    Prep.Dim = Open->Dim;
    Prep.NumCoord = std::min(3, CAGD_NUM_OF_PT_COORD(Open->PType));
    Prep.Rational = S[0] != nullptr;
    return PrepPieces(Open.get(), Prep) && (!Local || PrepProducts(S, Prep));
}

namespace {

/* The extremum of a squared distance, as a distance. */
bool SearchSquared(const ScalarPieces &S, const ExtremeQuery &Q, Point &t, double *Dist)
{
    double D2 = 0.0;
    ExtremeQuery QSq = Q;
    // The values searched are squares, and the flag tells the search so; the root is taken after
    // clamping, since rounding can leave D2 just below zero.
    QSq.NonNegative = true;
    if (!SearchExtreme(S, QSq, t, &D2))
        return false;
    *Dist = std::sqrt(std::max(D2, 0.0));
    return true;
}

} // namespace

// Builds fresh pieces for this Pt and leaves Prep as it was, so one handle can serve many queries.
// Pt needs three coordinates whatever the dimension of the free-form.
bool GlobalPtDist(const MvarPtDistPrepStruct &Prep, const double *Pt, const ExtremeQuery &Q, Point &t, double *Dist)
{
    ScalarPieces S;
    S.Dom = Prep.Shape.Dom;
    S.Lay = Prep.Shape.Lay;
    S.Boxes.resize(Prep.Shape.Boxes.size());
    for (size_t b = 0; b < S.Boxes.size(); b++) {
        const BzrBox &P = Prep.Shape.Boxes[b];
        BzrBox &B = S.Boxes[b];
        B.Lo = P.Lo;
        B.Hi = P.Hi;
        B.F.assign(1, std::vector<double>(S.Lay.Size));
        for (int i = 0; i < S.Lay.Size; i++)
            B.F[0][i] = NumerAt(Prep, Pt, i, [&P](int k, int j) { return P.F[k][j]; });
        // The last stored function is C, the squared weight, which is the denominator of the
        // squared distance.
        B.W.assign(1, Prep.Rational ? P.F.back() : std::vector<double>());
    }
    return SearchSquared(S, Q, t, Dist);
}

namespace {

/* A cell's control points projected (w > 0 throughout, else false): their */
/* box per coordinate and, for the free-form's own corner points, the     */
/* least and largest squared distance to Pt. Coordinates past NumCoord    */
/* are zero.                                                                */
struct CellReach {
    double Lo[3] = {0.0, 0.0, 0.0}, Hi[3] = {0.0, 0.0, 0.0};
    double NearCorner = HUGE_VAL, FarCorner = 0.0;
};

bool ReachOf(const NVec &V, int NumCoord, const double *Pt, CellReach &R)
{
    const size_t n = V.X[0].C.size(), Dim = V.X[0].K.size();
    for (int c = 0; c < NumCoord; c++)
        R.Lo[c] = HUGE_VAL, R.Hi[c] = -HUGE_VAL;
    // With positive weights the cell lies in the convex hull of its projected control points,
    // hence in their box. A weight of zero or less breaks that, and the caller then gives up
    // pruning.
    for (size_t i = 0; i < n; i++) {
        const double w = V.Rat ? V.W.C[i] : 1.0;
        if (!(w > 0.0))
            return false;
        for (int c = 0; c < NumCoord; c++) {
            const double x = V.X[c].C[i] / w;
            R.Lo[c] = std::min(R.Lo[c], x);
            R.Hi[c] = std::max(R.Hi[c], x);
        }
    }
    // Each bit of Mask picks the first or last index of one direction. Orders 4 and 3 give entries
    // 0, 3, 8 and 11. A Bezier passes through these corner points, so their distances are really
    // reached.
    for (size_t Mask = 0; Mask < (size_t(1) << Dim); Mask++) {
        size_t i = 0, Stride = 1;
        for (size_t d = 0; d < Dim; d++) {
            if (Mask & (size_t(1) << d))
                i += (V.X[0].K[d] - 1) * Stride;
            Stride *= V.X[0].K[d];
        }
        const double w = V.Rat ? V.W.C[i] : 1.0;
        double D2 = 0.0;
        for (int c = 0; c < 3; c++) {
            const double d = (c < NumCoord ? V.X[c].C[i] / w : 0.0) - Pt[c];
            D2 += d * d;
        }
        R.NearCorner = std::min(R.NearCorner, D2);
        R.FarCorner = std::max(R.FarCorner, D2);
    }
    return true;
}

/* The least (Far false) or largest squared distance from Pt to the box. */
double BoxReach(const CellReach &R, const double *Pt, bool Far)
{
    double D2 = 0.0;
    for (int c = 0; c < 3; c++) {
        // For a box from 2 to 5 and Pt at 0, Below is 2 and Above -5: the near distance is 2 and
        // the far one 5. Inside the box both are negative or zero, so the near distance becomes 0.
        const double Below = R.Lo[c] - Pt[c], Above = Pt[c] - R.Hi[c];
        const double d = Far ? std::max(std::fabs(Below), std::fabs(Above)) : std::max({Below, Above, 0.0});
        D2 += d * d;
    }
    return D2;
}

} // namespace

bool GlobalPtDistOnce(const MvarMVStruct *FF, const double *Pt, const ExtremeQuery &Q, Point &t, double *Dist)
{
    if (FF == nullptr)
        return false;
    const int NumCoord = std::min(3, CAGD_NUM_OF_PT_COORD(FF->PType));
    ScalarPieces S;
    std::vector<NVec> Cells;
    if (!CellBoxes(FF, S.Dom, S.Boxes, [&Cells](NVec &V, BzrBox &) { Cells.push_back(std::move(V)); }) || Cells.empty())
        return false;
    /* A cell whose control points' box lies beyond the nearest corner    */
    /* (within the farthest one, for the largest distance) holds no better */
    /* point: its squared distance is never formed. Interior queries keep  */
    /* every cell, as corners need not be stationary.                       */
    std::vector<CellReach> Reach(Cells.size());
    bool Prune = !Q.Interior;
    double Best = Q.Max ? 0.0 : HUGE_VAL;
    for (size_t k = 0; k < Cells.size() && Prune; k++) {
        // One cell that cannot be bounded ends the loop and turns pruning off for every cell.
        Prune = ReachOf(Cells[k], NumCoord, Pt, Reach[k]);
        Best = Q.Max ? std::max(Best, Reach[k].FarCorner) : std::min(Best, Reach[k].NearCorner);
    }
    // The margin keeps cells that lose by rounding alone. The cell that owns the best corner has
    // that corner in its box, so it passes the test and Kept is not empty.
    const double Margin = 1e-12 * Best;
    std::vector<BzrBox> Kept;
    for (size_t k = 0; k < Cells.size(); k++) {
        if (Prune &&
            (Q.Max ? BoxReach(Reach[k], Pt, true) < Best - Margin : BoxReach(Reach[k], Pt, false) > Best + Margin))
            continue;
        /* |X - P w|^2 over w^2, the coordinates past NumCoord zero.       */
        const NVec &V = Cells[k];
        NPoly N;
        for (int c = 0; c < NumCoord; c++) {
            NPoly D = V.Rat ? NPolyAdd(V.X[c], V.W, -Pt[c]) : V.X[c];
            // Bernstein polynomials sum to one, so subtracting the constant from each coefficient
            // shifts the whole polynomial; with weights the shift is Pt[c] times w instead.
            if (!V.Rat)
                for (double &x : D.C)
                    x -= Pt[c];
            N = c == 0 ? NPolyMul(D, D) : NPolyAdd(N, NPolyMul(D, D));
        }
        // Coordinates the free-form lacks still add to the distance: a planar curve and a point
        // with z = 2 get 4 on every coefficient, or 4 w^2 for a rational one.
        double Rest = 0.0;
        for (int c = NumCoord; c < 3; c++)
            Rest += Pt[c] * Pt[c];
        BzrBox &B = Kept.emplace_back();
        B.Lo = std::move(S.Boxes[k].Lo);
        B.Hi = std::move(S.Boxes[k].Hi);
        if (V.Rat) {
            NPoly W2 = NPolyMul(V.W, V.W);
            if (Rest != 0.0)
                N = NPolyAdd(N, W2, Rest);
            B.W.push_back(std::move(W2.C));
        } else {
            for (double &x : N.C)
                x += Rest;
            B.W.emplace_back();
        }
        if (S.Lay.Len.empty())
            S.Lay = LayoutOf(N.K);
        B.F.push_back(std::move(N.C));
    }
    S.Boxes = std::move(Kept);
    return SearchSquared(S, Q, t, Dist);
}

MvarPtStruct *LocalPtDist(const MvarPtDistPrepStruct &Prep, const double *Pt, double SubdivTol, double NumerTol,
                          bool Interior)
{
    if (Prep.A == nullptr)
        return nullptr;
    const MVOwn N = Combined(Prep.A, [&](int i) {
        return NumerAt(Prep, Pt, i, [&Prep](int k, int j) {
            const MVOwn &M = k == 0 ? Prep.A : k <= Prep.NumCoord ? Prep.B[k - 1] : Prep.C;
            return M->Points[1][j];
        });
    });
    if (N == nullptr)
        return nullptr;
    std::vector<MVOwn> G;
    std::vector<const MvarMVStruct *> Eqs;
    double Size = 0.0, GSize = 0.0;
    for (int i = 0; i < NumPts(N.get()); i++)
        Size = std::max(Size, std::fabs(N->Points[1][i]));
    // Stationary points are the common zeros of the partial derivatives of N, or of N / C for
    // rational types, where N' C - N C' is enough since dividing by C^2 does not move the zeros.
    for (int k = 0; k < Prep.Dim; k++) {
        MVOwn Nk(MvarMVDerive(N.get(), k));
        if (Prep.Rational)
            Nk = MVSub(MVMult(Nk, Prep.C), MVMult(N, MVOwn(MvarMVDerive(Prep.C.get(), k))));
        if (Nk == nullptr)
            return nullptr;
        for (int i = 0; i < NumPts(Nk.get()); i++)
            GSize = std::max(GSize, std::fabs(Nk->Points[1][i]));
        // Eqs takes the raw pointer before the owner moves into G; the object stays at its address
        // and G keeps it alive until the solve is over.
        Eqs.push_back(Nk.get());
        G.push_back(std::move(Nk));
    }
    /* Every point equally far: no isolated stationary points. */
    if (GSize <= 1e-12 * std::max(Size, 1e-300))
        return nullptr;
    std::vector<Point> Roots;
    const double Tol = std::max(std::fabs(SubdivTol), 1e-10);
    if (!SolvePoints(Eqs, {}, Tol, (NumerTol > 0.0 ? NumerTol : 1e-10) * GSize, Roots))
        return nullptr;
    std::vector<Point> Kept;
    for (Point &t : Roots) {
        bool Inside = true;
        for (int d = 0; d < Prep.Dim; d++)
            Inside = Inside && t[d] > Prep.Shape.Dom.Lo[d] + Tol && t[d] < Prep.Shape.Dom.Hi[d] - Tol;
        if (Interior && !Inside)
            continue;
        // N and C are evaluated before the distance is appended, as the entry after the Dim
        // parameters of t becomes the distance.
        CagdRType R[CAGD_MAX_PT_SIZE], W[CAGD_MAX_PT_SIZE];
        MvarMVEvalToData(N.get(), t.data(), R);
        const double D2 = Prep.Rational ? R[1] / MvarMVEvalToData(Prep.C.get(), t.data(), W)[1] : R[1];
        t.push_back(std::sqrt(std::max(D2, 0.0)));
        Kept.push_back(std::move(t));
    }
    return PtsOf(Kept);
}

namespace {

/* The handle when it was prepared for this content, else a fresh one in  */
/* Own, with the products of local queries; NULL after a report.          */
template <typename FF>
const MvarPtDistPrepStruct *HandleFor(const FF *Geom, const MvarPtDistPrepStruct *Handle,
                                      std::unique_ptr<MvarPtDistPrepStruct> &Own, MvarMVStruct *(*ToMV)(const FF *))
{
    if (Geom == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    // A handle for other content is passed over without a report and a temporary one is built, so
    // the answer fits Geom at a higher cost. Own holds the new one, so the result is valid as long
    // as Own lives.
    if (Handle != nullptr && Handle->Key == KeyOf(Geom))
        return Handle;
    Own = std::make_unique<MvarPtDistPrepStruct>();
    const MVOwn MV(ToMV(Geom));
    if (MV == nullptr || !PrepPtDist(MV.get(), *Own, true))
        return nullptr;
    Own->Key = KeyOf(Geom);
    return Own.get();
}

/* The global extremum over Geom: by the handle when it was prepared for */
/* this content, else by one unprepared query.                             */
template <typename FF>
bool GlobalQuery(const FF *Geom, const MvarPtDistPrepStruct *Handle, MvarMVStruct *(*ToMV)(const FF *),
                 const double *Pt, const ExtremeQuery &Q, Point &t, double *Dist)
{
    if (Geom == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    // Without a matching handle the products of local queries are not needed, so the geometry goes
    // straight to the pruned query rather than through HandleFor.
    if (Handle != nullptr && Handle->Key == KeyOf(Geom))
        return GlobalPtDist(*Handle, Pt, Q, t, Dist);
    const MVOwn MV(ToMV(Geom));
    return MV != nullptr && GlobalPtDistOnce(MV.get(), Pt, Q, t, Dist);
}

template <typename FF> MvarPtDistPrepStruct *NewHandle(const FF *Geom, MvarMVStruct *(*ToMV)(const FF *))
{
    std::unique_ptr<MvarPtDistPrepStruct> Own;
    // With no handle passed in, success means that Own was filled, and its ownership goes to the
    // caller, to be ended by the matching Free function.
    return HandleFor<FF>(Geom, nullptr, Own, ToMV) != nullptr ? Own.release() : nullptr;
}

// Fallback parameter when a search fails; 0 for a null curve.
CagdRType CrvStart(const CagdCrvStruct *Crv)
{
    CagdRType t0 = 0.0, t1 = 0.0;
    if (Crv != nullptr)
        CagdCrvDomain(Crv, &t0, &t1);
    return t0;
}

} // namespace
} // namespace vrn_mvar

using vrn_mvar::Point;

MvarPtDistPrepStruct *SymbDistCrvPointPrep(const CagdCrvStruct *Crv)
{
    return vrn_mvar::NewHandle<CagdCrvStruct>(Crv, MvarCnvrtCrvToMV);
}

void SymbDistCrvPointFree(MvarPtDistPrepStruct *Handle)
{
    delete Handle;
}

MvarPtDistPrepStruct *MvarDistSrfPointPrep(const CagdSrfStruct *Srf)
{
    return vrn_mvar::NewHandle<CagdSrfStruct>(Srf, MvarCnvrtSrfToMV);
}

void MvarDistSrfPointFree(MvarPtDistPrepStruct *Handle)
{
    delete Handle;
}

CagdRType SymbDistCrvPoint(const CagdCrvStruct *Crv, const MvarPtDistPrepStruct *Handle, const CagdPType Pt,
                           CagdBType MinDist, CagdRType Eps)
{
    Point t;
    double Dist = 0.0;
    vrn_mvar::ExtremeQuery Q;
    Q.Max = !MinDist;
    Q.SubdivTol = Eps;
    if (!vrn_mvar::GlobalQuery<CagdCrvStruct>(Crv, Handle, MvarCnvrtCrvToMV, Pt, Q, t, &Dist))
        return vrn_mvar::CrvStart(Crv);
    return t[0];
}

CagdPtStruct *SymbLclDistCrvPoint(const CagdCrvStruct *Crv, const MvarPtDistPrepStruct *Handle, const CagdPType Pt,
                                  CagdRType Eps)
{
    std::unique_ptr<MvarPtDistPrepStruct> Own;
    const MvarPtDistPrepStruct *H = vrn_mvar::HandleFor<CagdCrvStruct>(Crv, Handle, Own, MvarCnvrtCrvToMV);
    if (H == nullptr)
        return nullptr;
    // Zero selects the default numeric tolerance, and stationary points at the ends of the curve
    // are kept.
    MvarPtStruct *Pts = vrn_mvar::LocalPtDist(*H, Pt, Eps, 0.0, false);
    CagdPtStruct *Head = nullptr, **Tail = &Head;
    // The first entry is the parameter and the second the distance that LocalPtDist appended; the
    // list keeps its order and is empty when nothing was found.
    for (const MvarPtStruct *p = Pts; p != nullptr; p = p->Pnext) {
        *Tail = CagdPtNew();
        (*Tail)->Pt[0] = p->Pt[0];
        (*Tail)->Pt[1] = p->Pt[1];
        Tail = &(*Tail)->Pnext;
    }
    MvarPtFreeList(Pts);
    return Head;
}

CagdBType MvarDistSrfPoint(const CagdSrfStruct *Srf, const MvarPtDistPrepStruct *Handle, const CagdPType Pt,
                           CagdBType Interior, CagdBType MinDist, CagdRType SubdivTol, CagdRType NumerTol,
                           CagdRType *Dist, CagdUVType UV)
{
    Point t;
    double D = 0.0;
    vrn_mvar::ExtremeQuery Q;
    Q.Max = !MinDist;
    Q.Interior = Interior;
    Q.SubdivTol = SubdivTol;
    Q.NumerTol = NumerTol > 0.0 ? NumerTol : Q.NumerTol;
    if (!vrn_mvar::GlobalQuery<CagdSrfStruct>(Srf, Handle, MvarCnvrtSrfToMV, Pt, Q, t, &D)) {
        // UV falls back to the lower corner of the domain; D just takes the upper bounds, which
        // are not used. Dist is left untouched.
        if (Srf != nullptr)
            CagdSrfDomain(Srf, &UV[0], &D, &UV[1], &D);
        return false;
    }
    UV[0] = t[0];
    UV[1] = t[1];
    if (Dist != nullptr)
        *Dist = D;
    return true;
}

MvarPtStruct *MvarLclDistSrfPoint(const CagdSrfStruct *Srf, const MvarPtDistPrepStruct *Handle, const CagdPType Pt,
                                  CagdBType Interior, CagdRType SubdivTol, CagdRType NumerTol)
{
    std::unique_ptr<MvarPtDistPrepStruct> Own;
    const MvarPtDistPrepStruct *H = vrn_mvar::HandleFor<CagdSrfStruct>(Srf, Handle, Own, MvarCnvrtSrfToMV);
    // Own outlives the query, as H may point to what it holds. Each point holds u, v and the
    // distance.
    return H != nullptr ? vrn_mvar::LocalPtDist(*H, Pt, SubdivTol, NumerTol, Interior) : nullptr;
}
