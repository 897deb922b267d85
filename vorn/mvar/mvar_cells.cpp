/* Bezier cells of multivariates and the tensor Bernstein arithmetic on
 * them. */
#include "mvar/mvar_cells.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "mvar/mvar_internal.h"
#include "vorn/attribut.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

namespace {

using namespace vrn_mvar;

// Releases a whole list, so a multivariate held here must not also sit in a chain owned elsewhere.
struct MVFree {
    void operator()(MvarMVStruct *MV) const { MvarMVFreeList(MV); }
};
using MVOwn = std::unique_ptr<MvarMVStruct, MVFree>;

// Coefficient count of a tensor with orders K: {3, 2} gives 6, and an empty K gives 1.
size_t SizeOf(const std::vector<int> &K)
{
    size_t n = 1;
    for (int k : K)
        n *= static_cast<size_t>(k);
    return n;
}

/* Steps the multi-index Idx over the box K; false after the last. */
bool Next(std::vector<int> &Idx, const std::vector<int> &K)
{
    // Counts like an odometer with direction 0 fastest, the order in which coefficients are
    // stored. For K = {2, 3} it runs (0,0), (1,0), (0,1) up to (1,2). When it returns false Idx is
    // back at zero, and nested loops rely on that to start again.
    for (size_t d = 0; d < K.size(); d++) {
        if (++Idx[d] < K[d])
            return true;
        Idx[d] = 0;
    }
    return false;
}

// Neighbouring breaks bound one cell, so a list of n breaks stands for n - 1 cells.
std::vector<double> BreaksOf(const MvarMVStruct *Bsp, int d)
{
    return vrn_cagd::KnotBreaks(Bsp->KnotVectors[d], Bsp->Lengths[d], Bsp->Orders[d]);
}

/* Union of two break lists of one domain, values within a relative 1e-12 */
/* taken as one.                                                            */
std::vector<double> Merge(const std::vector<double> &a, const std::vector<double> &b)
{
    std::vector<double> All(a);
    All.insert(All.end(), b.begin(), b.end());
    std::sort(All.begin(), All.end());
    // The tolerance scales with the domain length but does not drop below 1e-12 for domains
    // shorter than 1.
    const double Tol = 1e-12 * std::max(1.0, std::fabs(All.back() - All.front()));
    std::vector<double> Res;
    // The first value of a close group is kept, and later ones are measured against it. On [0, 1],
    // 0.5 and 0.5 + 1e-13 become one break, which avoids a sliver cell with a tiny width to divide
    // by.
    for (double v : All)
        if (Res.empty() || v - Res.back() > Tol)
            Res.push_back(v);
    // The ends are taken exactly from a, so the merged list spans the same domain as a. Both need
    // a non-empty list.
    Res.front() = a.front();
    Res.back() = a.back();
    return Res;
}

/* Bsp re-expressed with every break of Breaks[d] at full multiplicity. */
MvarMVStruct *FullMult(const MvarMVStruct *Bsp, const std::vector<std::vector<double>> &Breaks)
{
    MVOwn Cur(MvarMVCopy(Bsp));
    for (int d = 0; d < Bsp->Dim && Cur != nullptr; d++) {
        const int K = Cur->Orders[d];
        std::vector<CagdRType> KV;
        for (double b : Breaks[d])
            KV.insert(KV.end(), K, b);
        // A break repeated K times gives K control points per cell. For K = 3 and breaks 0, 0.5, 1
        // there are 9 knots and 6 points, three for each of two cells.
        const int Len = static_cast<int>(KV.size()) - K;
        if (Len == Cur->Lengths[d])
            continue; /* Already one cell per span at full multiplicity. */
        // One direction is rewritten per pass, and the next pass works on that result. The old
        // multivariate is released after the new one has been built from it.
        Cur.reset(MapDir(Cur.get(), d,
                         [&](const CagdCrvStruct *Row) { return vrn_cagd::BspTransfer(Row, KV.data(), Len, K); }));
    }
    return Cur.release();
}

} // namespace

namespace vrn_mvar {

// Reads out one cell as Bernstein coefficients. MV must already have its breaks at full
// multiplicity, since the indexing assumes that cell i owns control points i * K to i * K + K - 1
// in a direction.
NVec CellOf(const MvarMVStruct *MV, const std::vector<int> &Cell)
{
    const int Dim = MV->Dim;
    NVec v;
    v.Rat = CAGD_IS_RATIONAL_PT(MV->PType);
    const int n = CAGD_NUM_OF_PT_COORD(MV->PType);
    std::vector<int> K(MV->Orders, MV->Orders + Dim);
    const size_t Size = SizeOf(K);
    // Slot 0 is for the weight and slots 1 to n for the coordinates, matching the layout of
    // Points.
    std::vector<NPoly> P(n + 1, NPoly{K, std::vector<double>(Size)});
    std::vector<int> Idx(Dim, 0);
    size_t p = 0;
    do {
        int s = 0;
        // SubSpaces holds the step between neighbours in a direction. In one direction with K = 3,
        // cell 1 and local index 2 address control point 5.
        for (int d = 0; d < Dim; d++)
            s += (Cell[d] * K[d] + Idx[d]) * MV->SubSpaces[d];
        // Without weights, slot 0 of Points is left unread and v.W stays empty, so users of the
        // result must check Rat first.
        for (int c = v.Rat ? 0 : 1; c <= n; c++)
            P[c].C[p] = MV->Points[c][s];
        p++;
    } while (Next(Idx, K));
    if (v.Rat)
        v.W = P[0];
    v.X.assign(P.begin() + 1, P.end());
    return v;
}

MvarMVStruct *BezierCells(const MvarMVStruct *MV, std::vector<std::vector<double>> &Breaks)
{
    MVOwn Bsp(OpenBspCopy(MV));
    if (Bsp == nullptr)
        return nullptr;
    // Breaks is an output here: old contents are discarded and replaced by the multivariate's own
    // breaks, one list per direction.
    Breaks.assign(MV->Dim, {});
    for (int d = 0; d < MV->Dim; d++)
        Breaks[d] = BreaksOf(Bsp.get(), d);
    return FullMult(Bsp.get(), Breaks);
}

// Here the caller chooses the cells. Breaks needs one list per direction and must include the
// breaks of MV itself, otherwise a cell would span two polynomial pieces.
MvarMVStruct *BezierCellsAt(const MvarMVStruct *MV, const std::vector<std::vector<double>> &Breaks)
{
    MVOwn Bsp(OpenBspCopy(MV));
    return Bsp == nullptr ? nullptr : FullMult(Bsp.get(), Breaks);
}

// The parameters in t are local to the cell, from 0 to 1 in each direction, not values of the
// multivariate's domain.
double NPolyEval(const NPoly &a, const std::vector<double> &t)
{
    /* Bernstein values per direction, then the tensor sum. */
    const size_t Dim = a.K.size();
    std::vector<std::vector<double>> B(Dim);
    for (size_t d = 0; d < Dim; d++) {
        const int n = a.K[d] - 1;
        // For order 3 at t = 0.5 the values are 0.25, 0.5, 0.25. At the ends pow(0, 0) = 1 leaves
        // a single basis function, so the corner coefficient comes back exactly.
        for (int i = 0; i <= n; i++)
            B[d].push_back(vrn_cagd::Binom(n, i) * std::pow(t[d], i) * std::pow(1.0 - t[d], n - i));
    }
    std::vector<int> Idx(Dim, 0);
    double Sum = 0.0;
    size_t p = 0;
    do {
        double f = a.C[p++];
        for (size_t d = 0; d < Dim; d++)
            f *= B[d][Idx[d]];
        Sum += f;
    } while (Next(Idx, a.K));
    return Sum;
}

// Order 1 in each direction means degree 0, hence a single coefficient. Operations that combine it
// with other polynomials raise the order as needed.
NPoly NPolyConst(int Dim, double Value)
{
    return {std::vector<int>(Dim, 1), {Value}};
}

NPoly NPolyMul(const NPoly &a, const NPoly &b)
{
    const size_t Dim = a.K.size();
    NPoly r;
    r.K.resize(Dim);
    std::vector<std::vector<double>> Wt(Dim);
    std::vector<int> Stride(Dim);
    for (size_t d = 0, s = 1; d < Dim; d++) {
        const int m = a.K[d] - 1, n = b.K[d] - 1;
        // Degrees add, so orders 3 and 2 multiply to order 4.
        r.K[d] = m + n + 1;
        Stride[d] = static_cast<int>(s);
        s *= static_cast<size_t>(r.K[d]);
        Wt[d].resize(static_cast<size_t>((m + 1) * (n + 1)));
        // These ratios turn a product of two Bernstein functions into one of the higher degree.
        // For (1 - t) * t the weight at i = 0, j = 1 is 1 * 1 / 2, giving the coefficients 0, 0.5,
        // 0.
        for (int i = 0; i <= m; i++)
            for (int j = 0; j <= n; j++)
                Wt[d][i * (n + 1) + j] = vrn_cagd::Binom(m, i) * vrn_cagd::Binom(n, j) / vrn_cagd::Binom(m + n, i + j);
    }
    r.C.assign(SizeOf(r.K), 0.0);
    std::vector<int> ia(Dim, 0), ib(Dim, 0);
    size_t pa = 0;
    do {
        const double ca = a.C[pa++];
        int Base = 0;
        for (size_t d = 0; d < Dim; d++)
            Base += ia[d] * Stride[d];
        // Skipping a zero coefficient saves the inner loop. The index ib needs no reset either
        // way, since Next leaves it at zero after a full pass.
        if (ca != 0.0) {
            size_t pb = 0;
            do {
                double w = ca * b.C[pb++];
                int Off = Base;
                for (size_t d = 0; d < Dim; d++) {
                    w *= Wt[d][ia[d] * b.K[d] + ib[d]];
                    Off += ib[d] * Stride[d];
                }
                // Several pairs with the same i + j land on one coefficient, so the terms are
                // summed and r.C has to start at zero.
                r.C[Off] += w;
            } while (Next(ib, b.K));
        }
    } while (Next(ia, a.K));
    return r;
}

NPoly NPolyRaise(const NPoly &a, const std::vector<int> &K)
{
    if (a.K == K)
        return a;
    // Raising the order is multiplication by the constant 1, whose Bernstein coefficients are 1 at
    // any degree. K must not be below a.K in any direction. From order 2 to 4, {0, 1} becomes {0,
    // 1/3, 2/3, 1}.
    NPoly One{std::vector<int>(K.size()), {}};
    for (size_t d = 0; d < K.size(); d++)
        One.K[d] = K[d] - a.K[d] + 1;
    One.C.assign(SizeOf(One.K), 1.0);
    return NPolyMul(a, One);
}

// Computes a + s * b, so s = -1 subtracts. Coefficients can be added one by one only after both
// operands have the larger order in each direction.
NPoly NPolyAdd(const NPoly &a, const NPoly &b, double s)
{
    std::vector<int> K(a.K.size());
    for (size_t d = 0; d < K.size(); d++)
        K[d] = std::max(a.K[d], b.K[d]);
    NPoly r = NPolyRaise(a, K);
    const NPoly rb = NPolyRaise(b, K);
    for (size_t i = 0; i < r.C.size(); i++)
        r.C[i] += s * rb.C[i];
    return r;
}

NPoly NPolyScale(const NPoly &a, double s)
{
    NPoly r = a;
    for (double &c : r.C)
        c *= s;
    return r;
}

NPoly NPolyDeriv(const NPoly &a, int d, double Width)
{
    const int k = a.K[d];
    // A constant direction has no lower order to go to, so the zero derivative keeps the orders of
    // a.
    if (k == 1)
        return NPoly{a.K, std::vector<double>(a.C.size(), 0.0)};
    NPoly r{a.K, {}};
    r.K[d] = k - 1;
    r.C.assign(SizeOf(r.K), 0.0);
    int Stride = 1;
    for (int e = 0; e < d; e++)
        Stride *= a.K[e];
    std::vector<int> Idx(a.K.size(), 0);
    size_t p = 0;
    do {
        // Idx runs over the smaller result, but the offset uses the orders of a. Because the index
        // in d stops one short, s + Stride stays inside a.C.
        int s = 0, Mul = 1;
        for (size_t e = 0; e < a.K.size(); e++) {
            s += Idx[e] * Mul;
            Mul *= a.K[e];
        }
        // Dividing by Width turns the derivative over the local [0, 1] into one over the real
        // parameter. Coefficients {1, 4} on a cell of width 0.5 give 3 / 0.5 = 6.
        r.C[p++] = (k - 1) * (a.C[s + Stride] - a.C[s]) / Width;
    } while (Next(Idx, r.K));
    return r;
}

// Cuts the inputs into common cells, runs Op on the matching pieces and joins the answers into one
// multivariate. Op may return a different order, coordinate count or rationality per cell, so the
// results are collected first and the common shape is settled afterwards. MVs must not be empty,
// and the caller owns the result.
MvarMVStruct *MapCells(const std::vector<const MvarMVStruct *> &MVs, const CellOp &Op)
{
    std::vector<MVOwn> Bsps;
    bool Bezier = true;
    for (const MvarMVStruct *MV : MVs) {
        if (!MVOk(MV))
            return nullptr;
        if (MV->Dim != MVs[0]->Dim) {
            MvarFatalError(LIB_ERR_WRONG_DIM);
            return nullptr;
        }
        // The result stays Bezier if no input is a B-spline; a single B-spline makes it one.
        Bezier = Bezier && MV->GType != MVAR_BSPLINE_TYPE;
        Bsps.emplace_back(OpenBspCopy(MV));
        if (Bsps.back() == nullptr)
            return nullptr;
    }
    const int Dim = MVs[0]->Dim;
    std::vector<std::vector<double>> Breaks(Dim);
    for (int d = 0; d < Dim; d++)
        for (const MVOwn &B : Bsps) {
            const std::vector<double> b = BreaksOf(B.get(), d);
            const double Tol = 1e-10 * std::max(1.0, std::fabs(b.back() - b.front()));
            if (!Breaks[d].empty() &&
                (std::fabs(b.front() - Breaks[d].front()) > Tol || std::fabs(b.back() - Breaks[d].back()) > Tol)) {
                MvarFatalError(LIB_ERR_INCOMPATIBLE); /* Different domains. */
                return nullptr;
            }
            // With the union of breaks each input is one polynomial per cell. Breaks {0, 0.5, 1}
            // and {0, 0.25, 1} give three cells.
            Breaks[d] = Breaks[d].empty() ? b : Merge(Breaks[d], b);
        }
    std::vector<MVOwn> Cells;
    for (const MVOwn &B : Bsps) {
        Cells.emplace_back(FullMult(B.get(), Breaks));
        if (Cells.back() == nullptr)
            return nullptr;
    }
    /* Every cell's value, cells ordered first direction fastest. */
    std::vector<int> NumCells(Dim), Cell(Dim, 0);
    for (int d = 0; d < Dim; d++)
        NumCells[d] = static_cast<int>(Breaks[d].size()) - 1;
    std::vector<NVec> Out;
    std::vector<double> Widths(Dim);
    do {
        std::vector<NVec> In;
        for (const MVOwn &C : Cells)
            In.push_back(CellOf(C.get(), Cell));
        for (int d = 0; d < Dim; d++)
            Widths[d] = Breaks[d][Cell[d] + 1] - Breaks[d][Cell[d]];
        // Results are stored in the order of Next, and the writing loop below steps through the
        // cells the same way to pair them up again.
        Out.push_back(Op(In, Widths));
    } while (Next(Cell, NumCells));
    /* One order per direction and one point type for all cells. */
    std::vector<int> K(Dim, 1);
    bool Rat = false;
    size_t n = 1;
    // The largest order and coordinate count win, and one rational cell makes the whole result
    // rational. Smaller cells are padded when they are written.
    for (const NVec &v : Out) {
        Rat = Rat || v.Rat;
        n = std::max(n, v.X.size());
        for (const NPoly &p : v.X)
            for (int d = 0; d < Dim; d++)
                K[d] = std::max(K[d], p.K[d]);
        if (v.Rat)
            for (int d = 0; d < Dim; d++)
                K[d] = std::max(K[d], v.W.K[d]);
    }
    // The limits are checked before allocation, because an operation such as a product can raise
    // orders and coordinate counts past what the library's types hold.
    if (n > CAGD_MAX_PT_COORD) {
        MvarFatalError(LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    for (int d = 0; d < Dim; d++)
        if (K[d] > CAGD_MAX_BSP_ORDER) {
            MvarFatalError(LIB_ERR_WRONG_ORDER);
            return nullptr;
        }
    const CagdPointType PType = CAGD_MAKE_PT_TYPE(Rat, static_cast<int>(n));
    std::vector<int> Lengths(Dim);
    for (int d = 0; d < Dim; d++)
        Lengths[d] = Bezier ? K[d] : NumCells[d] * K[d];
    MVOwn Res(MvarMVNew(Dim, Bezier ? MVAR_BEZIER_TYPE : MVAR_BSPLINE_TYPE, PType, Lengths.data()));
    if (Res == nullptr)
        return nullptr;
    for (int d = 0; d < Dim; d++) {
        Res->Orders[d] = K[d];
        if (Bezier)
            continue;
        // The number of knots matches Lengths + Orders: two cells of order 3 have 6 control points
        // and 9 knots. Neighbouring cells share no control points, so Op's results need not join
        // smoothly.
        std::vector<CagdRType> KV;
        for (double b : Breaks[d])
            KV.insert(KV.end(), K[d], b);
        Res->KnotVectors[d] = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * KV.size()));
        if (Res->KnotVectors[d] == nullptr)
            return nullptr;
        std::memcpy(Res->KnotVectors[d], KV.data(), sizeof(CagdRType) * KV.size());
    }
    std::fill(Cell.begin(), Cell.end(), 0);
    size_t c = 0;
    // Fillers for cells that lack something the common type has: missing coordinates read as 0 and
    // a missing weight as 1.
    const NPoly Zero = NPolyRaise(NPolyConst(Dim, 0.0), K), One = NPolyRaise(NPolyConst(Dim, 1.0), K);
    do {
        const NVec &v = Out[c++];
        std::vector<const NPoly *> Coords(n + 1, &Zero);
        std::vector<NPoly> Raised;
        // Coords points into Raised, so Raised must not reallocate while it grows. The reserved n
        // + 1 entries cover the weight and the coordinates.
        Raised.reserve(n + 1);
        Raised.push_back(v.Rat ? NPolyRaise(v.W, K) : One);
        Coords[0] = &Raised.back();
        for (size_t i = 0; i < v.X.size(); i++) {
            Raised.push_back(NPolyRaise(v.X[i], K));
            Coords[i + 1] = &Raised.back();
        }
        std::vector<int> Idx(Dim, 0);
        size_t p = 0;
        do {
            int s = 0;
            for (int d = 0; d < Dim; d++)
                s += (Cell[d] * K[d] + Idx[d]) * Res->SubSpaces[d];
            for (int k = Rat ? 0 : 1; k <= static_cast<int>(n); k++) {
                const double Val = Coords[k]->C[p];
                // Overflow or a division by zero inside Op surfaces here. The partly filled result
                // is then dropped with its owner instead of being returned.
                if (!std::isfinite(Val)) {
                    MvarFatalError(LIB_ERR_DEGENERATE);
                    return nullptr;
                }
                Res->Points[k][s] = Val;
            }
            p++;
        } while (Next(Idx, K));
    } while (Next(Cell, NumCells));
    // Attributes come from the first input alone, so the order of MVs matters to the caller.
    Res->Attr = AttrCopyAttributes(MVs[0]->Attr);
    return Res.release();
}

} // namespace vrn_mvar
