/* Isolated zeros by subdivision: boxes of the domain carry the constraints
 * restricted to them; coefficient hulls exclude boxes, an interval Newton
 * test proves a single root, Newton's method polishes it. */
#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <utility>

#include "mvar/mvar_cells.h"
#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
#include "mvar/mvar_zero_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"
#include "vorn/vrn_base.h"

namespace vrn_mvar {

static std::pair<double, double> BzrRange(const std::vector<double> &F, const std::vector<double> &W)
{
    double Lo = HUGE_VAL, Hi = -HUGE_VAL;
    for (size_t i = 0; i < F.size(); i++) {
        const double v = W.empty() ? F[i] : F[i] / W[i];
        Lo = std::min(Lo, v);
        Hi = std::max(Hi, v);
    }
    return {Lo, Hi};
}

bool BzrExcluded(const BzrBox &B, const std::vector<BzrLayout> &Lay, const ZeroInput &In)
{
    for (size_t i = 0; i < B.F.size(); i++) {
        const auto [Lo, Hi] = BzrRange(B.F[i], B.W[i]);
        const double e = Lay[i].Noise;
        if ((In.Types[i] == MVAR_CNSTRNT_ZERO && (Lo > e || Hi < -e)) ||
            (In.Types[i] == MVAR_CNSTRNT_POSITIVE && Hi < -e) || (In.Types[i] == MVAR_CNSTRNT_NEGATIVE && Lo > e))
            return true;
    }
    return false;
}

/* De Casteljau at the ratio r of direction Dir, row by row. */
static void BzrSplit(const std::vector<double> &A, const BzrLayout &L, int Dir, double r, std::vector<double> &A1,
                     std::vector<double> &A2)
{
    A1.resize(A.size());
    A2.resize(A.size());
    const int n = L.Len[Dir], S = L.Stride[Dir];
    std::vector<double> T(n);
    for (int Row = 0; Row < L.Size / n; Row++) {
        const int b = RowStart(Row, S, n);
        for (int j = 0; j < n; j++)
            T[j] = A[b + j * S];
        A1[b] = T[0];
        A2[b + (n - 1) * S] = T[n - 1];
        for (int k = 1; k < n; k++) {
            for (int j = 0; j < n - k; j++)
                T[j] += r * (T[j + 1] - T[j]);
            A1[b + k * S] = T[0];
            A2[b + (n - 1 - k) * S] = T[n - 1 - k];
        }
    }
}

/* B cut down to the part [t0, t1] of [0, 1] of direction Dir. */
static void BzrCut(BzrBox &B, const std::vector<BzrLayout> &Lay, int Dir, double t0, double t1)
{
    std::vector<double> A1, A2;
    for (size_t i = 0; i < B.F.size(); i++)
        for (std::vector<double> *A : {&B.F[i], &B.W[i]}) {
            if (A->empty())
                continue;
            if (t1 < 1.0) {
                BzrSplit(*A, Lay[i], Dir, t1, A1, A2);
                A->swap(A1);
            }
            if (t0 > 0.0) {
                BzrSplit(*A, Lay[i], Dir, t0 / t1, A1, A2);
                A->swap(A2);
            }
        }
    const double Lo = B.Lo[Dir], W = B.Hi[Dir] - B.Lo[Dir];
    B.Lo[Dir] = Lo + t0 * W;
    B.Hi[Dir] = t1 < 1.0 ? Lo + t1 * W : B.Hi[Dir];
}

/* The part [t0, t1] of [0, 1] where the upper hull of the points        */
/* (j / (n - 1), v_j) is not negative (its ends on the segments between  */
/* points of both signs), widened by room for the rounding of the hulls  */
/* and of the cuts, so that ranges meeting at a zero still overlap;       */
/* false when there is none.                                               */
static bool NonNegativeRange(const double *v, int n, double &t0, double &t1)
{
    t0 = HUGE_VAL;
    t1 = -HUGE_VAL;
    const double h = 1.0 / (n - 1);
    for (int i = 0; i < n; i++) {
        if (v[i] < 0.0)
            continue;
        t0 = std::min(t0, i * h);
        t1 = std::max(t1, i * h);
        for (int j = 0; j < n; j++)
            if (v[j] < 0.0) {
                const double t = (i + (j - i) * v[i] / (v[i] - v[j])) * h;
                t0 = std::min(t0, t);
                t1 = std::max(t1, t);
            }
    }
    t0 = std::max(0.0, t0 - 1e-9);
    t1 = std::min(1.0, t1 + 1e-9);
    return t0 <= t1;
}

/* The part of [0, 1] of direction d of B where constraint i may hold: the */
/* hulls of its coefficients over each index along d; false when none.    */
static bool ClipRange(const BzrBox &B, const BzrLayout &L, int i, MvarConstraintType Type, int d, double &t0,
                      double &t1)
{
    const int Len = L.Len[d], S = L.Stride[d];
    t0 = 0.0;
    t1 = 1.0;
    if (Len < 2)
        return true;
    /* The signs of a rational constraint are its numerator's. */
    thread_local std::vector<double> Room;
    Room.assign(2 * static_cast<size_t>(Len), 0.0);
    double *Max = Room.data(), *NegMin = Max + Len;
    std::fill(Max, Max + Len, -HUGE_VAL);
    std::fill(NegMin, NegMin + Len, -HUGE_VAL);
    const std::vector<double> &F = B.F[i];
    for (int k = 0; k < L.Size; k++) {
        const int j = (k / S) % Len;
        Max[j] = std::max(Max[j], F[k] + L.Noise);
        NegMin[j] = std::max(NegMin[j], L.Noise - F[k]);
    }
    for (int j = 0; j < Len; j++)
        if (!std::isfinite(Max[j]) || !std::isfinite(NegMin[j]))
            return true;
    double a, b;
    if (Type != MVAR_CNSTRNT_NEGATIVE) {
        if (!NonNegativeRange(Max, Len, a, b))
            return false;
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    if (Type != MVAR_CNSTRNT_POSITIVE) {
        if (!NonNegativeRange(NegMin, Len, a, b))
            return false;
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    return t0 <= t1;
}

bool BzrClip(BzrBox &B, const std::vector<BzrLayout> &Lay, const ZeroInput &In)
{
    const int n = static_cast<int>(B.Lo.size());
    /* Again while a pass still cuts a fifth off some direction. */
    for (int Pass = 0; Pass < 20; Pass++) {
        if (BzrExcluded(B, Lay, In))
            return false;
        bool Again = false;
        for (int d = 0; d < n; d++) {
            double t0 = 0.0, t1 = 1.0;
            for (size_t i = 0; i < B.F.size(); i++) {
                double a, b;
                if (!ClipRange(B, Lay[i], static_cast<int>(i), In.Types[i], d, a, b))
                    return false;
                t0 = std::max(t0, a);
                t1 = std::min(t1, b);
            }
            if (t0 > t1)
                return false;
            /* Not below half the subdivision tolerance: in smaller boxes  */
            /* the rounding of the values at a zero may exclude it.         */
            const double Width = B.Hi[d] - B.Lo[d], Least = 0.5 * In.SubdivTol / Width;
            if (Least >= 1.0)
                continue;
            if (t1 - t0 < Least) {
                const double c = std::clamp(0.5 * (t0 + t1), 0.5 * Least, 1.0 - 0.5 * Least);
                t0 = c - 0.5 * Least;
                t1 = c + 0.5 * Least;
            }
            if (t0 > 0.0 || t1 < 1.0) {
                BzrCut(B, Lay, d, t0, t1);
                Again = Again || t1 - t0 < 0.8;
            }
        }
        if (!Again)
            break;
    }
    return true;
}

void BzrHalve(const BzrBox &B, const std::vector<BzrLayout> &Lay, int Dir, BzrBox &First, BzrBox &Second)
{
    const double t = 0.5 * (B.Lo[Dir] + B.Hi[Dir]);
    First.Lo = Second.Lo = B.Lo;
    First.Hi = Second.Hi = B.Hi;
    First.Hi[Dir] = Second.Lo[Dir] = t;
    First.Depth = Second.Depth = B.Depth + 1;
    const size_t m = B.F.size();
    First.F.resize(m);
    Second.F.resize(m);
    First.W.resize(m);
    Second.W.resize(m);
    for (size_t i = 0; i < m; i++) {
        BzrSplit(B.F[i], Lay[i], Dir, 0.5, First.F[i], Second.F[i]);
        if (!B.W[i].empty())
            BzrSplit(B.W[i], Lay[i], Dir, 0.5, First.W[i], Second.W[i]);
    }
}

/* The hull of the partial in direction d of a polynomial box constraint. */
std::pair<double, double> BzrDerivRange(const std::vector<double> &F, const BzrLayout &L, int d, double Width)
{
    const int n = L.Len[d], S = L.Stride[d];
    if (n < 2)
        return {0.0, 0.0};
    double Lo = HUGE_VAL, Hi = -HUGE_VAL;
    const double Scale = (n - 1) / Width;
    for (int i = 0; i < L.Size; i++)
        if ((i / S) % n < n - 1) {
            const double v = Scale * (F[i + S] - F[i]);
            Lo = std::min(Lo, v);
            Hi = std::max(Hi, v);
        }
    return {Lo, Hi};
}

/* Contracts the last direction (Len coefficients, parameter u in [0, 1])  */
/* of the S * Len coefficients A in place, by de Casteljau over all rows at */
/* once: A[0 .. S) ends as the value's coefficients over the other         */
/* directions and, when Deriv is given, Deriv[0 .. S) as the partial's      */
/* (over the unit interval).                                                */
static void BzrContractLast(double *A, int S, int Len, double u, double *Deriv)
{
    const int Levels = Deriv != nullptr ? Len - 2 : Len - 1;
    for (int k = 0; k < Levels; k++)
        for (int j = 0; j < Len - 1 - k; j++) {
            double *a = A + j * S;
            const double *b = a + S;
            for (int r = 0; r < S; r++)
                a[r] += u * (b[r] - a[r]);
        }
    if (Deriv == nullptr)
        return;
    if (Len < 2) {
        std::fill(Deriv, Deriv + S, 0.0);
        return;
    }
    for (int r = 0; r < S; r++) {
        Deriv[r] = (Len - 1) * (A[S + r] - A[r]);
        A[r] += u * (A[S + r] - A[r]);
    }
}

/* The value and gradient of a polynomial box constraint at t (in the    */
/* box): the directions are contracted from the last to the first, each   */
/* step splitting the partial along it off the value's coefficients.      */
double BzrGradient(const std::vector<double> &F, const BzrLayout &L, const BzrBox &B, const double *t, double *Grad)
{
    const int n = static_cast<int>(L.Len.size());
    /* Room for the value's coefficients and every partial's, kept per   */
    /* thread so that polishing allocates nothing.                        */
    thread_local std::vector<double> Buf;
    Buf.resize(2 * static_cast<size_t>(L.Size));
    double *V = Buf.data(), *Free = V + L.Size, *D[MVAR_MAX_DIM];
    std::copy(F.begin(), F.end(), V);
    bool Zero[MVAR_MAX_DIM];
    int S = L.Size;
    for (int e = n - 1; e >= 0; e--) {
        const int Len = L.Len[e];
        const double u = (t[e] - B.Lo[e]) / (B.Hi[e] - B.Lo[e]);
        S /= Len;
        for (int d = e + 1; d < n; d++)
            if (!Zero[d])
                BzrContractLast(D[d], S, Len, u, nullptr);
        /* A direction of one coefficient has a zero partial and takes no  */
        /* room; the others at most halve S, so the partials fit in Size.  */
        Zero[e] = Len < 2;
        D[e] = Zero[e] ? nullptr : Free;
        Free += Zero[e] ? 0 : S;
        BzrContractLast(V, S, Len, u, D[e]);
    }
    for (int d = 0; d < n; d++)
        Grad[d] = Zero[d] ? 0.0 : D[d][0] / (B.Hi[d] - B.Lo[d]);
    return V[0];
}

bool BzrRootBoxes(const std::vector<ZeroField> &Fields, const ZeroInput &In, std::vector<BzrLayout> &Lay,
                  std::vector<BzrBox> &Boxes)
{
    const int n = In.Dim;
    std::vector<std::vector<double>> Breaks(n);
    for (int d = 0; d < n; d++) {
        Breaks[d] = {In.Lo[d], In.Hi[d]};
        for (const ZeroField &F : Fields) {
            const MvarMVStruct *MV = F.MV();
            if (MV->KnotVectors[d] == nullptr)
                continue;
            for (int k = MV->Orders[d]; k < MV->Lengths[d]; k++) {
                const double t = MV->KnotVectors[d][k];
                if (t > In.Lo[d] && t < In.Hi[d])
                    Breaks[d].push_back(t);
            }
        }
        std::sort(Breaks[d].begin(), Breaks[d].end());
        Breaks[d].erase(std::unique(Breaks[d].begin(), Breaks[d].end()), Breaks[d].end());
    }
    long Cells = 1;
    for (const auto &Br : Breaks)
        Cells *= static_cast<long>(Br.size()) - 1;
    if (Cells > MVAR_ZERO_MAX_BOXES)
        return false;
    /* Every constraint once at full multiplicity on the common breaks: a */
    /* cell's coefficients are then its own Order layers.                 */
    std::vector<MVOwn> Full;
    Lay.assign(Fields.size(), BzrLayout());
    for (size_t i = 0; i < Fields.size(); i++) {
        Full.emplace_back(BezierCellsAt(Fields[i].MV(), Breaks));
        if (Full.back() == nullptr)
            return false;
        for (int d = 0; d < n; d++) {
            Lay[i].Len.push_back(Full.back()->Orders[d]);
            Lay[i].Stride.push_back(Lay[i].Size);
            Lay[i].Size *= Full.back()->Orders[d];
        }
        double Max = 0.0;
        for (int k = 0, m = NumPts(Full.back().get()); k < m; k++)
            Max = std::max(Max, std::fabs(Full.back()->Points[1][k]));
        Lay[i].Noise = 1e-15 * Max;
    }
    std::vector<int> Cell(n), Idx(n);
    for (long c = 0; c < Cells; c++) {
        BzrBox B;
        B.Lo.resize(n);
        B.Hi.resize(n);
        for (long d = 0, r = c; d < n; d++) {
            const long Cnt = static_cast<long>(Breaks[d].size()) - 1;
            Cell[d] = static_cast<int>(r % Cnt);
            B.Lo[d] = Breaks[d][Cell[d]];
            B.Hi[d] = Breaks[d][Cell[d] + 1];
            r /= Cnt;
        }
        for (size_t i = 0; i < Fields.size(); i++) {
            const MvarMVStruct *MV = Full[i].get();
            const BzrLayout &L = Lay[i];
            const bool Rat = CAGD_IS_RATIONAL_PT(MV->PType);
            B.F.emplace_back(L.Size);
            B.W.emplace_back(Rat ? L.Size : 0);
            for (int k = 0; k < L.Size; k++) {
                int s = 0;
                for (int d = 0; d < n; d++)
                    s += (Cell[d] * L.Len[d] + (k / L.Stride[d]) % L.Len[d]) * MV->SubSpaces[d];
                B.F.back()[k] = MV->Points[1][s];
                if (Rat)
                    B.W.back()[k] = MV->Points[0][s];
            }
        }
        Boxes.push_back(std::move(B));
    }
    return true;
}

double PreconditionedBound(const double *Y, const double *MLo, const double *MHi, int n, int i, int j)
{
    double Lo = i == j ? 1.0 : 0.0, Hi = Lo;
    for (int k = 0; k < n; k++) {
        const double a = -Y[i * n + k] * MLo[k * n + j], b = -Y[i * n + k] * MHi[k * n + j];
        Lo += std::min(a, b);
        Hi += std::max(a, b);
    }
    return std::max(std::fabs(Lo), std::fabs(Hi));
}

namespace {

enum class Krawczyk { Unknown, Unique, Empty };

/* Krawczyk's operator K = c - Y F(c) + (I - Y J(X)) (X - c) with Y the     */
/* inverse Jacobian at the centre c and J(X) the hulls of the partials: K   */
/* inside the box proves one simple root there (Centre is then moved to   */
/* c - Y F(c), inside K), K apart from it none.                           */
Krawczyk KrawczykTest(const BzrBox &B, const std::vector<BzrLayout> &Lay, const ZeroInput &In,
                      const std::vector<int> &EqIdx, Point &Centre)
{
    const int n = In.Dim;
    Centre.resize(n);
    for (int d = 0; d < n; d++)
        Centre[d] = 0.5 * (B.Lo[d] + B.Hi[d]);
    /* Hulls of the partials of rational constraints are not bounded     */
    /* here: their boxes are only excluded, halved and polished.          */
    for (int i = 0; i < n; i++)
        if (!B.W[EqIdx[i]].empty())
            return Krawczyk::Unknown;
    /* Per-thread room, as this runs for every box. */
    thread_local std::vector<double> Room;
    Room.resize(static_cast<size_t>(n) * (5 * n + 3));
    double *r = Room.data(), *Fc = r + n, *NewtonPt = Fc + n, *Jc = NewtonPt + n, *Y = Jc + n * n, *JLo = Y + n * n,
           *JHi = JLo + n * n, *Work = JHi + n * n;
    for (int d = 0; d < n; d++)
        r[d] = 0.5 * (B.Hi[d] - B.Lo[d]);
    for (int i = 0; i < n; i++)
        Fc[i] = BzrGradient(B.F[EqIdx[i]], Lay[EqIdx[i]], B, Centre.data(), &Jc[i * n]);
    std::copy(Jc, Jc + n * n, Work);
    if (!InvertInPlace(Work, n, Y))
        return Krawczyk::Unknown;
    for (int i = 0; i < n; i++)
        for (int d = 0; d < n; d++) {
            const auto [Lo, Hi] = BzrDerivRange(B.F[EqIdx[i]], Lay[EqIdx[i]], d, B.Hi[d] - B.Lo[d]);
            JLo[i * n + d] = Lo;
            JHi[i * n + d] = Hi;
        }
    bool Inside = true;
    for (int i = 0; i < n; i++) {
        double YF = 0.0, Rad = 0.0;
        for (int k = 0; k < n; k++)
            YF += Y[i * n + k] * Fc[k];
        for (int j = 0; j < n; j++)
            Rad += PreconditionedBound(Y, JLo, JHi, n, i, j) * r[j];
        const double KLo = Centre[i] - YF - Rad, KHi = Centre[i] - YF + Rad;
        if (!std::isfinite(KLo) || !std::isfinite(KHi))
            return Krawczyk::Unknown;
        if (KHi < B.Lo[i] || KLo > B.Hi[i])
            return Krawczyk::Empty;
        if (!(KLo > B.Lo[i] && KHi < B.Hi[i]))
            Inside = false;
        NewtonPt[i] = Centre[i] - YF;
    }
    /* A proven box hands on the first Newton step from its centre. */
    if (Inside)
        std::copy(NewtonPt, NewtonPt + n, Centre.begin());
    return Inside ? Krawczyk::Unique : Krawczyk::Unknown;
}

bool SatisfiesInequalities(const ConstraintAt &At, const ZeroInput &In, const Point &t)
{
    for (size_t i = 0; i < In.Types.size(); i++) {
        if (In.Types[i] == MVAR_CNSTRNT_ZERO)
            continue;
        const double v =
            At(static_cast<int>(i), t.data(), nullptr) * (In.Types[i] == MVAR_CNSTRNT_POSITIVE ? 1.0 : -1.0);
        if (!(v > -In.NumTol))
            return false;
    }
    return true;
}

} // namespace

std::vector<Point> SolveZeros0D(const ZeroInput &In, bool *Stopped)
{
    *Stopped = false;
    std::vector<ZeroField> Fields;
    Fields.reserve(In.MVs.size());
    for (const MvarMVStruct *MV : In.MVs) {
        Fields.emplace_back(MV);
        if (Fields.back().MV() == nullptr)
            return {};
    }
    std::vector<BzrLayout> Lay;
    std::vector<BzrBox> Boxes;
    if (!BzrRootBoxes(Fields, In, Lay, Boxes))
        return {};
    return SolveBoxes0D(In, FieldsAt(Fields), Lay, std::move(Boxes), Stopped);
}

ConstraintAt FieldsAt(const std::vector<ZeroField> &Fields)
{
    return [&Fields](int i, const double *t, double *Grad) {
        return Grad != nullptr ? Fields[i].Gradient(t, Grad) : Fields[i].Value(t);
    };
}

namespace {

/* A root of a box, and whether the box proved it the only one there. */
struct Found {
    Point t;
    bool Proven;
};

/* Indices of points by the cell of side Side they lie in: a point's     */
/* neighbours nearer than Side in every coordinate lie in its own cell or */
/* one next to it.                                                       */
class RootCells {
public:
    explicit RootCells(double Side) : Side(Side) {}
    void Add(size_t i, const Point &t) { Cells[CellOf(t)].push_back(i); }
    void Remove(size_t i, const Point &t)
    {
        if (const auto It = Cells.find(CellOf(t)); It != Cells.end())
            if (const auto At = std::find(It->second.begin(), It->second.end(), i); At != It->second.end())
                It->second.erase(At);
    }
    /* Calls Visit with every index in t's cell and the 3^n - 1 around it. */
    template <typename F> void Around(const Point &t, F Visit) const
    {
        const std::vector<double> Home = CellOf(t);
        std::vector<double> Cell(Home.size());
        size_t Count = 1;
        for (size_t d = 0; d < Home.size(); d++)
            Count *= 3;
        for (size_t k = 0; k < Count; k++) {
            for (size_t d = 0, m = k; d < Home.size(); d++, m /= 3)
                Cell[d] = Home[d] + static_cast<double>(m % 3) - 1.0;
            if (const auto It = Cells.find(Cell); It != Cells.end())
                for (size_t i : It->second)
                    Visit(i);
        }
    }

private:
    struct Hash {
        size_t operator()(const std::vector<double> &c) const
        {
            size_t h = 0;
            for (double x : c)
                h = h * 1000003u ^ std::hash<double>()(x);
            return h;
        }
    };
    std::vector<double> CellOf(const Point &t) const
    {
        std::vector<double> c(t.size());
        for (size_t d = 0; d < t.size(); d++)
            c[d] = std::floor(t[d] / Side);
        return c;
    }
    double Side;
    std::unordered_map<std::vector<double>, std::vector<size_t>, Hash> Cells;
};

/* Roots in the order of Roots, each merged into the first kept one      */
/* nearer than ProvenTol in every coordinate when both are proven, than  */
/* SubdivTol else; a proven root takes an unproven one's place. The kept */
/* roots are looked up by cells of those sides: a solution set that is   */
/* not isolated gives many thousand roots, and a scan of every kept one  */
/* took nearly all the solver's time.                                    */
std::vector<Found> MergeRoots(const std::vector<Found> &Roots, double ProvenTol, double SubdivTol)
{
    const bool ByProven = ProvenTol > 0.0, BySubdiv = SubdivTol > 0.0;
    if (!ByProven && !BySubdiv)
        return Roots;
    /* Every kept root by SubdivTol, the proven ones also by ProvenTol. */
    RootCells All(BySubdiv ? SubdivTol : 1.0), Proven(ByProven ? ProvenTol : 1.0);
    std::vector<Found> Kept;
    for (const Found &R : Roots) {
        size_t First = Kept.size();
        const auto Consider = [&](size_t i, double Tol) {
            if (i < First && DistInf(Kept[i].t, R.t) < Tol)
                First = i;
        };
        if (BySubdiv)
            All.Around(R.t, [&](size_t i) {
                if (!(Kept[i].Proven && R.Proven))
                    Consider(i, SubdivTol);
            });
        if (ByProven && R.Proven)
            Proven.Around(R.t, [&](size_t i) { Consider(i, ProvenTol); });
        if (First == Kept.size()) {
            if (BySubdiv)
                All.Add(Kept.size(), R.t);
            if (ByProven && R.Proven)
                Proven.Add(Kept.size(), R.t);
            Kept.push_back(R);
        } else if (R.Proven && !Kept[First].Proven) {
            /* A proven root stands for the unproven ones around it. */
            if (BySubdiv) {
                All.Remove(First, Kept[First].t);
                All.Add(First, R.t);
            }
            if (ByProven)
                Proven.Add(First, R.t);
            Kept[First] = R;
        }
    }
    return Kept;
}

} // namespace

std::vector<Point> SolveBoxes0D(const ZeroInput &In, const ConstraintAt &At, const std::vector<BzrLayout> &Lay,
                                std::vector<BzrBox> Stack, bool *Stopped)
{
    *Stopped = false;
    const int n = In.Dim;
    std::reverse(Stack.begin(), Stack.end());
    /* The first n equalities make the square system; the others only     */
    /* exclude boxes and filter its roots.                                  */
    std::vector<int> EqIdx, Extra;
    for (size_t i = 0; i < In.Types.size(); i++)
        if (In.Types[i] == MVAR_CNSTRNT_ZERO)
            (static_cast<int>(EqIdx.size()) < n ? EqIdx : Extra).push_back(static_cast<int>(i));
    const auto OnExtra = [&](const Point &t) {
        return std::all_of(Extra.begin(), Extra.end(),
                           [&](int i) { return std::fabs(At(i, t.data(), nullptr)) < In.NumTol; });
    };
    const auto OnEq = [&](int i, const double *x, double *G) { return At(EqIdx[i], x, G); };

    /* Proven roots are isolated; a root found only in a box of SubdivTol   */
    /* (multiple, or on a seam) may be found again in the boxes around it.  */
    std::vector<Found> Roots;
    long Boxes = 0;
    Point t; /* The centre of each box, or the Newton point of a proven one. */
    while (!Stack.empty()) {
        BzrBox B = std::move(Stack.back());
        Stack.pop_back();
        if (++Boxes > MVAR_ZERO_MAX_BOXES || B.Depth > MVAR_ZERO_MAX_DEPTH) {
            *Stopped = true;
            break;
        }
        if (!BzrClip(B, Lay, In))
            continue;
        const Krawczyk K = KrawczykTest(B, Lay, In, EqIdx, t);
        if (K == Krawczyk::Empty)
            continue;
        int Dir = 0;
        for (int d = 1; d < n; d++)
            if (B.Hi[d] - B.Lo[d] > B.Hi[Dir] - B.Lo[Dir])
                Dir = d;
        const bool Small = B.Hi[Dir] - B.Lo[Dir] < In.SubdivTol;
        if (K == Krawczyk::Unique || Small) {
            /* A proven root stays in its box; a small box's may lie on its */
            /* rim, found from both sides and merged below.                  */
            const double Slack = K == Krawczyk::Unique ? 0.0 : In.SubdivTol;
            /* A proven root is polished on the box's own polynomials. */
            const bool OnBox =
                K == Krawczyk::Unique && std::all_of(EqIdx.begin(), EqIdx.end(), [&](int i) { return B.W[i].empty(); });
            ZeroInput InBox;
            if (OnBox) {
                InBox.Dim = n;
                InBox.NumTol = In.NumTol;
                InBox.Lo = B.Lo;
                InBox.Hi = B.Hi;
            }
            const auto OnPatch = [&](int i, const double *x, double *G) {
                return BzrGradient(B.F[EqIdx[i]], Lay[EqIdx[i]], B, x, G);
            };
            const bool Polished = OnBox ? NewtonPolish(n, OnPatch, InBox, 0.0, t) : NewtonPolish(n, OnEq, In, Slack, t);
            if (Polished && SatisfiesInequalities(At, In, t) && OnExtra(t)) {
                bool In0 = true;
                for (int d = 0; d < n; d++)
                    In0 = In0 && t[d] >= B.Lo[d] - Slack && t[d] <= B.Hi[d] + Slack;
                if (In0)
                    Roots.push_back({t, K == Krawczyk::Unique});
            }
            continue;
        }
        BzrBox First, Second;
        BzrHalve(B, Lay, Dir, First, Second);
        Stack.push_back(std::move(Second));
        Stack.push_back(std::move(First));
    }

    std::sort(Roots.begin(), Roots.end(), [](const Found &a, const Found &b) { return LexLess(a.t, b.t); });
    std::vector<Found> Kept = MergeRoots(Roots, 10.0 * In.NumTol, In.SubdivTol);
    const double Tol = 10.0 * In.NumTol;
    std::sort(Kept.begin(), Kept.end(), [Tol](const Found &a, const Found &b) { return LexLess(a.t, b.t, Tol); });
    std::vector<Point> Out;
    for (const Found &K : Kept)
        Out.push_back(K.t);
    return Out;
}

} // namespace vrn_mvar

MvarPtStruct *MvarMVsZeros0D(const MvarZeroPrblmStruct *Problem)
{
    std::vector<vrn_mvar::Point> Roots;
    if (Problem == nullptr || Problem->MVs == nullptr || Problem->NumOfMVs < 1) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    const std::vector<const MvarMVStruct *> MVs(Problem->MVs, Problem->MVs + Problem->NumOfMVs);
    std::vector<MvarConstraintType> Types;
    if (Problem->Constraints != nullptr)
        Types.assign(Problem->Constraints, Problem->Constraints + Problem->NumOfMVs);
    if (!vrn_mvar::SolvePoints(MVs, Types, Problem->SubdivTol, Problem->NumericTol, Roots))
        return nullptr;
    return vrn_mvar::PtsOf(Roots);
}
