/* Best-first subdivision for the extremum of N / W: boxes ordered by the
 * least coefficient ratio, pruned by the best value, by the sign of the
 * gradient's numerators and by a regular Jacobian, which lets Newton's
 * method finish a box. */
#include "mvar/mvar_dist_search.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "mvar/mvar_cells.h"
#include "mvar/mvar_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

namespace vrn_mvar {

namespace {

using Coefs = std::vector<double>;

/* The multi-index of entry i. */
void IndexOf(int i, const BzrLayout &L, int *Idx)
{
    // Peels off the first direction first, to match the strides of LayoutOf: with lengths {3, 2},
    // entry 4 gives 4 % 3 = 1, then 4 / 3 = 1, so (1, 1).
    for (size_t d = 0; d < L.Len.size(); d++) {
        Idx[d] = i % L.Len[d];
        i /= L.Len[d];
    }
}

/* Forward differences along k (the partial's coefficients up to a      */
/* positive factor).                                                      */
Coefs Diff(const Coefs &A, const BzrLayout &L, int k, BzrLayout &LD)
{
    std::vector<int> Len = L.Len;
    // Direction k needs at least two coefficients; Search meets this by asking only for the
    // directions of FreeDirs.
    Len[k]--;
    LD = LayoutOf(Len);
    Coefs D(LD.Size);
    int Idx[MVAR_MAX_DIM];
    for (int i = 0; i < LD.Size; i++) {
        IndexOf(i, LD, Idx);
        // Idx counts in the shorter layout LD but is applied with the strides of L, since A is
        // still stored in the longer one.
        int a = 0;
        for (size_t d = 0; d < Len.size(); d++)
            a += Idx[d] * L.Stride[d];
        D[i] = A[a + L.Stride[k]] - A[a];
    }
    return D;
}

// The binomial coefficient n over k. Each partial r is itself a binomial coefficient, so the
// division leaves no fraction: for (4, 2), r goes 1, 3, 6.
double Binom(int n, int k)
{
    double r = 1.0;
    for (int i = 1; i <= k; i++)
        r = r * (n - k + i) / i;
    return r;
}

/* The product of two tensor Bernstein polynomials. */
Coefs Product(const Coefs &A, const BzrLayout &LA, const Coefs &B, const BzrLayout &LB, BzrLayout &LC)
{
    const size_t n = LA.Len.size();
    std::vector<int> Len(n);
    // Degrees add, so lengths 3 and 2 (degrees 2 and 1) give 4 coefficients.
    for (size_t d = 0; d < n; d++)
        Len[d] = LA.Len[d] + LB.Len[d] - 1;
    LC = LayoutOf(Len);
    Coefs C(LC.Size, 0.0);
    /* Scaled forms: a_i C(m, i) times b_j C(n, j) over C(m + n, i + j). */
    auto Scaled = [n](const Coefs &X, const BzrLayout &L) {
        Coefs S(X);
        int Idx[MVAR_MAX_DIM];
        for (int i = 0; i < L.Size; i++) {
            IndexOf(i, L, Idx);
            for (size_t d = 0; d < n; d++)
                S[i] *= Binom(L.Len[d] - 1, Idx[d]);
        }
        return S;
    };
    const Coefs SA = Scaled(A, LA), SB = Scaled(B, LB);
    int IA[MVAR_MAX_DIM], IB[MVAR_MAX_DIM];
    for (int i = 0; i < LA.Size; i++) {
        IndexOf(i, LA, IA);
        // Index sums never pass the end of a direction in LC, so the offsets of the two factors
        // can simply be added.
        int Base = 0;
        for (size_t d = 0; d < n; d++)
            Base += IA[d] * LC.Stride[d];
        for (int j = 0; j < LB.Size; j++) {
            IndexOf(j, LB, IB);
            int c = Base;
            for (size_t d = 0; d < n; d++)
                c += IB[d] * LC.Stride[d];
            C[c] += SA[i] * SB[j];
        }
    }
    int IC[MVAR_MAX_DIM];
    for (int c = 0; c < LC.Size; c++) {
        IndexOf(c, LC, IC);
        for (size_t d = 0; d < n; d++)
            C[c] /= Binom(Len[d] - 1, IC[d]);
    }
    return C;
}

/* The face of A at the low (High false) or high end of direction k. */
Coefs Face(const Coefs &A, const BzrLayout &L, int k, bool High, BzrLayout &LF)
{
    std::vector<int> Len = L.Len;
    // The direction stays in the layout with length 1, so direction numbers keep their meaning and
    // FreeDirs leaves it out from then on.
    Len[k] = 1;
    LF = LayoutOf(Len);
    Coefs F(LF.Size);
    int Idx[MVAR_MAX_DIM];
    for (int i = 0; i < LF.Size; i++) {
        IndexOf(i, LF, Idx);
        int a = High ? (L.Len[k] - 1) * L.Stride[k] : 0;
        for (size_t d = 0; d < Len.size(); d++)
            a += Idx[d] * L.Stride[d];
        F[i] = A[a];
    }
    return F;
}

// With positive weights, N / W is a convex combination of these ratios, so the least and largest
// ratio of a box enclose its values.
double Ratio(const BzrBox &B, int i)
{
    return B.W[0].empty() ? B.F[0][i] : B.F[0][i] / B.W[0][i];
}

// A box on the heap. It has its own layout because taking a face shortens a direction; Bound is
// the least coefficient ratio, set by Push.
struct Cell {
    BzrBox B;
    BzrLayout L;
    double Bound = 0.0;
};

struct Interval {
    double Lo, Hi;
};
// The signs decide which ends meet, so all four products are compared: [-1, 2] times [3, 4] gives
// -3, -4, 6 and 8, hence [-4, 8].
Interval Mul(Interval a, Interval b)
{
    const double p[4] = {a.Lo * b.Lo, a.Lo * b.Hi, a.Hi * b.Lo, a.Hi * b.Hi};
    return {*std::min_element(p, p + 4), *std::max_element(p, p + 4)};
}

/* A hull of the determinant of the interval matrix M (m x m, row-major). */
Interval Det(const std::vector<Interval> &M, int m)
{
    if (m == 1)
        return M[0];
    // Expansion along the first row. Entries that depend on each other are treated as independent,
    // so the hull may be wider than the true range but still contains it. Needs m of at least 1.
    Interval Sum{0.0, 0.0};
    for (int c = 0; c < m; c++) {
        std::vector<Interval> Minor;
        for (int r = 1; r < m; r++)
            for (int k = 0; k < m; k++)
                if (k != c)
                    Minor.push_back(M[r * m + k]);
        Interval T = Mul(M[c], Det(Minor, m - 1));
        // Odd columns enter with a minus sign, and negating an interval swaps its ends.
        if (c % 2 == 1)
            T = {-T.Hi, -T.Lo};
        Sum = {Sum.Lo + T.Lo, Sum.Hi + T.Hi};
    }
    return Sum;
}

// One search, always for a minimum: Run negates the numerators for a maximum, so Bound, Best and
// ValueAt are in that signed sense. S and Q are held by reference and must outlive the object.
class Search {
public:
    Search(const ScalarPieces &S, const ExtremeQuery &Q) : S(S), Q(Q), n(S.Dom.Dim) {}
    bool Run(Point &t, double *Value);

private:
    const ScalarPieces &S;
    const ExtremeQuery &Q;
    const int n;
    // Best is the least signed value offered so far, an upper bound for the minimum; Slack is the
    // rounding size of the values, set at the start of Run.
    double Best = HUGE_VAL, Slack = 0.0;
    Point BestAt;
    std::vector<Cell> Heap;

    // The standard heap puts its largest element in front, so the reversed comparison brings the
    // least Bound there.
    static bool Later(const Cell &a, const Cell &b) { return a.Bound > b.Bound; }
    void Offer(double v, const Point &t)
    {
        // A tie keeps the earlier point and a NaN is refused. BestAt stays empty until something
        // is accepted, which Run reads as nothing found.
        if (v < Best) {
            Best = v;
            BestAt = t;
        }
    }
    std::vector<int> FreeDirs(const Cell &C) const
    {
        std::vector<int> Free;
        for (int d = 0; d < n; d++)
            if (C.L.Len[d] > 1 && C.B.Hi[d] > C.B.Lo[d])
                Free.push_back(d);
        return Free;
    }
    void Push(Cell C);
    void OfferCorners(const Cell &C);
    double ValueAt(const Cell &C, const Point &t) const;
    void Gradients(const Cell &C, const std::vector<int> &Free, std::vector<Coefs> &G,
                   std::vector<BzrLayout> &LG) const;
    bool Regular(const Cell &C, const std::vector<int> &Free, const std::vector<Coefs> &G,
                 const std::vector<BzrLayout> &LG) const;
    bool Newton(const Cell &C, const std::vector<int> &Free, const std::vector<Coefs> &G,
                const std::vector<BzrLayout> &LG, Point &t) const;
    bool InsideDomain(const Point &t) const
    {
        for (int d = 0; d < n; d++)
            if (!(t[d] > S.Dom.Lo[d] && t[d] < S.Dom.Hi[d]))
                return false;
        return true;
    }
};

void Search::Push(Cell C)
{
    C.Bound = HUGE_VAL;
    for (int i = 0; i < C.L.Size; i++)
        C.Bound = std::min(C.Bound, Ratio(C.B, i));
    // A box is dropped unless it could improve Best by more than the tolerance; with Best = 4 a
    // bound of 4 - 1e-10 is not enough. While Best is infinite the right side is a NaN, the test
    // fails and the box is kept.
    if (C.Bound > Best - Slack - 1e-10 * std::fabs(Best))
        return;
    Heap.push_back(std::move(C));
    std::push_heap(Heap.begin(), Heap.end(), Later);
}

void Search::OfferCorners(const Cell &C)
{
    const std::vector<int> Free = FreeDirs(C);
    const int m = static_cast<int>(Free.size());
    // Corner coefficients are values of the scalar itself, so no evaluation is needed. Each bit of
    // Mask picks the high end of one free direction: lengths {3, 2} and Mask 3 give entry 2 * 1 +
    // 1 * 3 = 5.
    for (int Mask = 0; Mask < (1 << m); Mask++) {
        Point t = C.B.Lo;
        int i = 0;
        for (int j = 0; j < m; j++)
            if (Mask & (1 << j)) {
                i += (C.L.Len[Free[j]] - 1) * C.L.Stride[Free[j]];
                t[Free[j]] = C.B.Hi[Free[j]];
            }
        Offer(Ratio(C.B, i), t);
    }
}

double Search::ValueAt(const Cell &C, const Point &t) const
{
    // Grad is only scratch space here; the returned values are what counts.
    std::vector<double> Grad(n);
    const double N = BzrGradient(C.B.F[0], C.L, C.B, t.data(), Grad.data());
    return C.B.W[0].empty() ? N : N / BzrGradient(C.B.W[0], C.L, C.B, t.data(), Grad.data());
}

/* The numerators of the free partials: differences of a polynomial's     */
/* coefficients, N_k W - N W_k of a rational one.                         */
void Search::Gradients(const Cell &C, const std::vector<int> &Free, std::vector<Coefs> &G,
                       std::vector<BzrLayout> &LG) const
{
    // G[j] and LG[j] belong to direction Free[j]; Regular, Newton and the sign test in Run rely on
    // that order.
    G.clear();
    LG.clear();
    for (int k : Free) {
        BzrLayout LD;
        Coefs D = Diff(C.B.F[0], C.L, k, LD);
        if (!C.B.W[0].empty()) {
            BzrLayout L1, L2;
            const Coefs DW = Diff(C.B.W[0], C.L, k, LD);
            Coefs P1 = Product(D, LD, C.B.W[0], C.L, L1);
            const Coefs P2 = Product(C.B.F[0], C.L, DW, LD, L2);
            // Both products have the same lengths, so they subtract entry by entry. The
            // denominator W^2 is left out, as it changes neither the sign nor the zeros of the
            // partial.
            for (size_t i = 0; i < P1.size(); i++)
                P1[i] -= P2[i];
            D = std::move(P1);
            LD = L1;
        }
        G.push_back(std::move(D));
        LG.push_back(LD);
    }
}

// Tests whether the Jacobian of the gradient numerators has a determinant hull without zero. The
// numerators then have at most one common zero in the box.
bool Search::Regular(const Cell &C, const std::vector<int> &Free, const std::vector<Coefs> &G,
                     const std::vector<BzrLayout> &LG) const
{
    const int m = static_cast<int>(Free.size());
    std::vector<Interval> J(m * m);
    for (int i = 0; i < m; i++)
        for (int j = 0; j < m; j++) {
            const auto [Lo, Hi] = BzrDerivRange(G[i], LG[i], Free[j], C.B.Hi[Free[j]] - C.B.Lo[Free[j]]);
            J[i * m + j] = {Lo, Hi};
        }
    const Interval D = Det(J, m);
    return D.Lo > 0.0 || D.Hi < 0.0;
}

bool Search::Newton(const Cell &C, const std::vector<int> &Free, const std::vector<Coefs> &G,
                    const std::vector<BzrLayout> &LG, Point &t) const
{
    const int m = static_cast<int>(Free.size());
    t.resize(n);
    // Starts at the centre. Directions that are not free keep this value throughout.
    for (int d = 0; d < n; d++)
        t[d] = 0.5 * (C.B.Lo[d] + C.B.Hi[d]);
    std::vector<double> Grad(n), J(m * m), F(m), Step(m);
    for (int It = 0; It < 50; It++) {
        for (int i = 0; i < m; i++) {
            F[i] = -BzrGradient(G[i], LG[i], C.B, t.data(), Grad.data());
            for (int j = 0; j < m; j++)
                J[i * m + j] = Grad[Free[j]];
        }
        if (!SolveLinearInPlace(J.data(), F.data(), m, Step.data()))
            return false;
        double Max = 0.0, Scale = 0.0;
        for (int j = 0; j < m; j++) {
            const int d = Free[j];
            t[d] += Step[j];
            /* Steps may leave the box on the way, not by much. */
            const double Out = C.B.Hi[d] - C.B.Lo[d];
            // Written as a negated test so that a NaN fails too. For a box [0, 1] an iterate may
            // wander within [-1, 2].
            if (!(t[d] >= C.B.Lo[d] - Out && t[d] <= C.B.Hi[d] + Out))
                return false;
            Max = std::max(Max, std::fabs(Step[j]));
            Scale = std::max(Scale, std::fabs(t[d]) + C.B.Hi[d] - C.B.Lo[d]);
        }
        // The second term keeps a NumerTol below rounding size from making convergence impossible.
        if (Max <= std::max(Q.NumerTol, 1e-15 * Scale)) {
            for (int d : Free) {
                // The final point must belong to this box up to 1e-9 of its width; the clamp then
                // removes that small excess, so the point never leaves the domain.
                const double Out = 1e-9 * (C.B.Hi[d] - C.B.Lo[d]);
                if (!(t[d] >= C.B.Lo[d] - Out && t[d] <= C.B.Hi[d] + Out))
                    return false;
                t[d] = std::clamp(t[d], C.B.Lo[d], C.B.Hi[d]);
            }
            return true;
        }
    }
    return false;
}

bool Search::Run(Point &t, double *Value)
{
    double Size = 0.0;
    for (const BzrBox &B : S.Boxes)
        for (int i = 0; i < S.Lay.Size; i++)
            Size = std::max(Size, std::fabs(B.W[0].empty() ? B.F[0][i] : B.F[0][i] / B.W[0][i]));
    // Slack follows the largest coefficient ratio in magnitude, so the later tests do not depend
    // on the scale of the data.
    Slack = 1e-15 * Size;
    const double Sign = Q.Max ? -1.0 : 1.0;
    std::vector<Cell> Roots;
    for (const BzrBox &B : S.Boxes) {
        Cell C;
        C.B = B;
        C.L = S.Lay;
        // Works on the copy in C, so S stays unchanged. Negating only the numerators negates every
        // ratio and leaves the weights as they were.
        for (double &v : C.B.F[0])
            v *= Sign;
        if (!Q.Interior)
            OfferCorners(C);
        Roots.push_back(std::move(C));
    }
    // A second pass, so that the corners of all root boxes have already lowered Best before the
    // first box is tested for pruning.
    for (Cell &C : Roots)
        Push(std::move(C));

    std::vector<double> Tol(n);
    // The lower limit, relative to the domain, stops the halving before box widths reach rounding
    // size even for a tiny SubdivTol.
    for (int d = 0; d < n; d++)
        Tol[d] = std::max(Q.SubdivTol, 1e-13 * (S.Dom.Hi[d] - S.Dom.Lo[d]));
    long Examined = 0;
    std::vector<Coefs> G;
    std::vector<BzrLayout> LG;
    Point x(n);
    // When the limit on examined boxes is reached, the best point found so far is still returned.
    while (!Heap.empty() && ++Examined <= MVAR_ZERO_MAX_BOXES) {
        std::pop_heap(Heap.begin(), Heap.end(), Later);
        Cell C = std::move(Heap.back());
        Heap.pop_back();
        // The front box has the least bound, so once it cannot improve Best no other box can, and
        // the whole search ends.
        if (C.Bound > Best - Slack - 1e-10 * std::fabs(Best) || (Q.NonNegative && !Q.Max && Best <= Slack))
            break;
        const std::vector<int> Free = FreeDirs(C);
        // The scalar is constant here, and without Interior its value was already offered as a
        // corner.
        if (Free.empty())
            continue;
        /* Flat to rounding: any point of the box will do. */
        double Top = -HUGE_VAL;
        for (int i = 0; i < C.L.Size; i++)
            Top = std::max(Top, Ratio(C.B, i));
        if (Top - C.Bound <= Slack) {
            if (!Q.Interior) {
                for (int d = 0; d < n; d++)
                    x[d] = 0.5 * (C.B.Lo[d] + C.B.Hi[d]);
                Offer(ValueAt(C, x), x);
            }
            continue;
        }
        Gradients(C, Free, G, LG);
        /* A partial of one strict sign: the box's extremum lies on a face. */
        bool Dropped = false, Reduced = false;
        for (size_t j = 0; j < Free.size() && !Dropped; j++) {
            /* A sign within rounding of zero is no sign: the partial may  */
            /* vanish on a face of the box.                                */
            const auto [Lo, Hi] = std::minmax_element(G[j].begin(), G[j].end());
            const double Noise = 1e-12 * std::max(std::fabs(*Lo), std::fabs(*Hi));
            if (!(*Lo > Noise || *Hi < -Noise))
                continue;
            /* Strictly monotone: no stationary point in the closed box,   */
            /* and its extremum lies on the face it descends to. An inner  */
            /* high face is the low face of the box beyond, which keeps   */
            /* it; a low face or one on the domain's rim is kept here.     */
            const int d = Free[j];
            const bool High = *Hi < -Noise;
            // With Interior only stationary points count, so a monotone box is dropped whole
            // instead of being reduced to a face.
            if (Q.Interior || (High && C.B.Hi[d] < S.Dom.Hi[d])) {
                Dropped = true;
                break;
            }
            // The signs in G hold on the whole box and so on its faces too; later directions may
            // therefore reduce the face further without new gradients.
            BzrLayout LF;
            C.B.F[0] = Face(C.B.F[0], C.L, d, High, LF);
            if (!C.B.W[0].empty())
                C.B.W[0] = Face(C.B.W[0], C.L, d, High, LF);
            C.L = LF;
            (High ? C.B.Lo[d] : C.B.Hi[d]) = High ? C.B.Hi[d] : C.B.Lo[d];
            Reduced = true;
        }
        if (Dropped)
            continue;
        if (Reduced) {
            // Free, G and LG no longer fit the reduced box, so it goes back through Push, which
            // also gives it a new Bound.
            Push(std::move(C));
            continue;
        }
        int Dir = Free[0];
        bool Small = true;
        for (int d : Free) {
            Small = Small && C.B.Hi[d] - C.B.Lo[d] <= Tol[d];
            // Widths are compared relative to the domain: 0.5 of a domain of length 1 is split
            // before 2 of a domain of length 10.
            if ((C.B.Hi[d] - C.B.Lo[d]) / (S.Dom.Hi[d] - S.Dom.Lo[d]) >
                (C.B.Hi[Dir] - C.B.Lo[Dir]) / (S.Dom.Hi[Dir] - S.Dom.Lo[Dir]))
                Dir = d;
        }
        const bool Unique = Regular(C, Free, G, LG);
        if (Unique || Small) {
            // If Newton fails in a box that is not yet small, control falls through to the halving
            // below.
            if (Newton(C, Free, G, LG, x) && (!Q.Interior || InsideDomain(x))) {
                Offer(ValueAt(C, x), x);
                continue;
            }
            if (Small) {
                // The box is within tolerance in each free direction, so its centre stands for it.
                // With Interior an unconfirmed point is not offered.
                if (!Q.Interior) {
                    for (int d = 0; d < n; d++)
                        x[d] = 0.5 * (C.B.Lo[d] + C.B.Hi[d]);
                    Offer(ValueAt(C, x), x);
                }
                continue;
            }
        }
        Cell First, Second;
        std::vector<BzrLayout> Lay{C.L};
        BzrHalve(C.B, Lay, Dir, First.B, Second.B);
        First.L = Second.L = C.L;
        // The halves have new corners on the cut. Offering them first may lower Best and let Push
        // drop a half at once.
        if (!Q.Interior) {
            OfferCorners(First);
            OfferCorners(Second);
        }
        Push(std::move(First));
        Push(std::move(Second));
    }
    // Only possible when no candidate was accepted; t and *Value are then left untouched.
    if (BestAt.empty())
        return false;
    t = BestAt;
    *Value = Sign * Best;
    return true;
}

} // namespace

BzrLayout LayoutOf(const std::vector<int> &Len)
{
    BzrLayout L;
    L.Len = Len;
    for (int Len1 : Len) {
        // The stride is the size of the directions before it: lengths {3, 2, 4} give strides 1, 3,
        // 6 and size 24.
        L.Stride.push_back(L.Size);
        L.Size *= Len1;
    }
    return L;
}

bool CellBoxes(const MvarMVStruct *MV, ZeroInput &Dom, std::vector<BzrBox> &Boxes,
               const std::function<void(NVec &, BzrBox &)> &Fill)
{
    std::vector<std::vector<double>> Breaks;
    const MVOwn Cells(BezierCells(MV, Breaks));
    if (Cells == nullptr)
        return false;
    Dom = ZeroInput();
    Dom.Dim = Cells->Dim;
    // The cell count is the product of the knot spans per direction, checked against the limit
    // before a box is added.
    long Count = 1;
    for (const std::vector<double> &Br : Breaks) {
        Dom.Lo.push_back(Br.front());
        Dom.Hi.push_back(Br.back());
        Count *= static_cast<long>(Br.size()) - 1;
    }
    if (Count > MVAR_ZERO_MAX_BOXES) {
        MvarFatalError(LIB_ERR_WRONG_KNOT_VECTOR);
        return false;
    }
    std::vector<int> Cell(Cells->Dim);
    for (long k = 0; k < Count; k++) {
        // Boxes are appended to what the vector already holds. B refers into it, so Fill must not
        // add boxes itself.
        BzrBox &B = Boxes.emplace_back();
        // Splits k into one cell number per direction, the first fastest: with 3 and 2 cells, k =
        // 5 is cell (2, 1).
        for (long d = 0, r = k; d < Cells->Dim; d++) {
            const long Cnt = static_cast<long>(Breaks[d].size()) - 1;
            Cell[d] = static_cast<int>(r % Cnt);
            B.Lo.push_back(Breaks[d][Cell[d]]);
            B.Hi.push_back(Breaks[d][Cell[d] + 1]);
            r /= Cnt;
        }
        NVec V = CellOf(Cells.get(), Cell);
        Fill(V, B);
    }
    return true;
}

// A fresh Search for each call, so no state carries over between queries.
bool SearchExtreme(const ScalarPieces &S, const ExtremeQuery &Q, Point &t, double *Value)
{
    return Search(S, Q).Run(t, Value);
}

} // namespace vrn_mvar
