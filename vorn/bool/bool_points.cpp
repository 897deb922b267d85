/* Exact orientation predicates on operand vertices and constructed points. */
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "bool/bool_points.h"

namespace {

// Finds on which side, or in which order, points lie, with signs that rounding cannot falsify.
// Plain vertices are tried in doubles against an error bound and go to expansions when the result
// is too close to zero. Constructed points are stored as the vertices that define them, plus
// filtered coordinates relative to the first one, a rounded position and the exact sign of their
// weight. Predicates on them work on homogeneous coordinates, in filtered or exact arithmetic, and
// multiply by the weight signs to undo the scaling. Exact coordinates are made on first request
// and kept.
template <typename N> N Det2(const N &a, const N &b, const N &c, const N &d)
{
    return a * d - b * c;
}

/* The determinant of the rows (a0 a1 a2), (b0 b1 b2), (c0 c1 c2). */
template <typename N> N Det3(const N a[3], const N b[3], const N c[3])
{
    return a[0] * Det2(b[1], b[2], c[1], c[2]) - a[1] * Det2(b[0], b[2], c[0], c[2]) +
           a[2] * Det2(b[0], b[1], c[0], c[1]);
}

// Positive when d lies on the side to which (b - a) x (c - a) points. Coordinates are converted to
// N before they are subtracted, so an exact N loses nothing.
template <typename N> N Orient3DOf(const BoolPt &a, const BoolPt &b, const BoolPt &c, const BoolPt &d)
{
    N u[3], v[3], w[3];
    for (int k = 0; k < 3; k++) {
        u[k] = N(b[k]) - N(a[k]);
        v[k] = N(c[k]) - N(a[k]);
        w[k] = N(d[k]) - N(a[k]);
    }
    return Det3(u, v, w);
}

// This is the Axis component of (b - a) x (c - a). Taking i and j in cyclic order keeps its sign
// in step with the normal for each of the three axes.
template <typename N> N Orient2DOf(const BoolPt &a, const BoolPt &b, const BoolPt &c, int Axis)
{
    const int i = (Axis + 1) % 3, j = (Axis + 2) % 3;
    return (N(b[i]) - N(a[i])) * (N(c[j]) - N(a[j])) - (N(b[j]) - N(a[j])) * (N(c[i]) - N(a[i]));
}

} // namespace

int BoolOrient3D(const BoolPt &a, const BoolPt &b, const BoolPt &c, const BoolPt &d)
{
    /* Differences from d, whose rounding a static bound covers: the sign  */
    /* of det(a - d, b - d, c - d) is the opposite of ours.               */
    const double adx = a[0] - d[0], bdx = b[0] - d[0], cdx = c[0] - d[0];
    const double ady = a[1] - d[1], bdy = b[1] - d[1], cdy = c[1] - d[1];
    const double adz = a[2] - d[2], bdz = b[2] - d[2], cdz = c[2] - d[2];
    const double bc = bdy * cdz - bdz * cdy, ca = cdy * adz - cdz * ady, ab = ady * bdz - adz * bdy;
    const double Det = adx * bc + bdx * ca + cdx * ab;
    // The same products as in Det, but with magnitudes added: when large terms cancel, Det shrinks
    // while the bound stays large, and the case goes on to exact arithmetic.
    const double Perm = (std::fabs(bdy * cdz) + std::fabs(bdz * cdy)) * std::fabs(adx) +
                        (std::fabs(cdy * adz) + std::fabs(cdz * ady)) * std::fabs(bdx) +
                        (std::fabs(ady * bdz) + std::fabs(adz * bdy)) * std::fabs(cdx);
    const double Bound = 7.771561172376103e-16 * Perm;
    // With a at the origin, b = (1, 0, 0), c = (0, 1, 0) and d = (0, 0, 1), Det is -1 and the
    // result 1: the signs are swapped here on purpose.
    if (Det > Bound)
        return -1;
    if (Det < -Bound)
        return 1;
    // Exactly coplanar points end here too, as no bound on rounding can prove a zero.
    return Orient3DOf<BoolExpansionClass>(a, b, c, d).Sign();
}

int BoolOrient2D(const BoolPt &a, const BoolPt &b, const BoolPt &c, int Axis)
{
    const int i = (Axis + 1) % 3, j = (Axis + 2) % 3;
    const double l = (b[i] - a[i]) * (c[j] - a[j]), r = (b[j] - a[j]) * (c[i] - a[i]);
    const double Det = l - r, Bound = 3.330669073875472e-16 * (std::fabs(l) + std::fabs(r));
    if (Det > Bound)
        return 1;
    if (Det < -Bound)
        return -1;
    return Orient2DOf<BoolExpansionClass>(a, b, c, Axis).Sign();
}

// Picks the axis to project a triangle along so that it keeps an area, preferring the largest. A
// triangle in the plane z = 0 gives 2; one whose corners are collinear gives -1.
int BoolNormalAxis(const BoolPt &a, const BoolPt &b, const BoolPt &c)
{
    double n[3];
    for (int k = 0; k < 3; k++) {
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        n[k] = std::fabs((b[i] - a[i]) * (c[j] - a[j]) - (b[j] - a[j]) * (c[i] - a[i]));
    }
    int Order[3] = {0, 1, 2};
    for (int x = 0; x < 2; x++)
        for (int y = x + 1; y < 3; y++)
            if (n[Order[y]] > n[Order[x]])
                std::swap(Order[x], Order[y]);
    // The doubles only rank the axes. The exact test decides, so a thin triangle whose largest
    // rounded area is wrong still gets an axis that works.
    for (int k : Order)
        if (BoolOrient2D(a, b, c, k) != 0)
            return k;
    return -1;
}

template <typename N> void BoolPointsClass::HomogOf(const BoolIPtStruct &P, N H[4]) const
{
    const BoolPt &p = Vrtcs[P.V[0]], &q = Vrtcs[P.V[1]];
    if (P.Kind == BOOL_PT_LPI) {
        /* p + (q - p) dp / (dp - dq), dp and dq the heights over the plane. */
        const BoolPt &a = Vrtcs[P.V[2]], &b = Vrtcs[P.V[3]], &c = Vrtcs[P.V[4]];
        // For p = (0, 0, 0), q = (0, 0, 4) and the plane z = 1 facing up, dp = -1 and dq = 3: H[2]
        // = -4 and H[3] = -4, so z = 1. The weight may be negative, which is why WSign is kept.
        const N dp = Orient3DOf<N>(a, b, c, p), dq = Orient3DOf<N>(a, b, c, q);
        for (int k = 0; k < 3; k++)
            H[k] = N(q[k]) * dp - N(p[k]) * dq;
        H[3] = dp - dq;
        return;
    }
    /* p + (q - p) T / W, from (q - p) t - (s - r) u = r - p crossed with */
    /* s - r in the plane of axes i, j.                                  */
    const BoolPt &r = Vrtcs[P.V[2]], &s = Vrtcs[P.V[3]];
    const int i = (P.Axis + 1) % 3, j = (P.Axis + 2) % 3;
    const N ui = N(q[i]) - N(p[i]), uj = N(q[j]) - N(p[j]);
    const N wi = N(s[i]) - N(r[i]), wj = N(s[j]) - N(r[j]);
    const N gi = N(r[i]) - N(p[i]), gj = N(r[j]) - N(p[j]);
    // W must stay the same expression, in the same order, as the one whose sign AddLLI stores;
    // otherwise the predicates would correct by the wrong sign.
    const N W = ui * wj - uj * wi, T = gi * wj - gj * wi;
    for (int k = 0; k < 3; k++)
        H[k] = N(p[k]) * W + (N(q[k]) - N(p[k])) * T;
    H[3] = W;
}

void BoolPointsClass::ExactHomog(int p, BoolExpansionClass H[4]) const
{
    if (IsVertex(p)) {
        for (int k = 0; k < 3; k++)
            H[k] = BoolExpansionClass(Vrtcs[p][k]);
        H[3] = BoolExpansionClass(1.0);
        return;
    }
    const std::size_t i = static_cast<std::size_t>(p - NumVrtcs);
    // Points may have been added since the last call, so the cache grows to cover all of them at
    // once; its new entries stay null until asked for.
    if (Exact.size() <= i)
        Exact.resize(Pts.size());
    if (!Exact[i]) {
        Exact[i] = std::make_unique<std::array<BoolExpansionClass, 4>>();
        HomogOf(Pts[i], Exact[i]->data());
    }
    std::copy(Exact[i]->begin(), Exact[i]->end(), H);
}

/* Both kinds of point are p + (q - p) s for a ratio s of two of their     */
/* terms: seen from p, the homogeneous coordinates are (q - p) times the  */
/* numerator, with the denominator as the weight.                          */
void BoolPointsClass::RelOf(BoolIPtStruct &P) const
{
    using N = BoolFiltType;
    const BoolPt &p = Vrtcs[P.V[0]], &q = Vrtcs[P.V[1]];
    N Num, Den;
    if (P.Kind == BOOL_PT_LPI) {
        const BoolPt &a = Vrtcs[P.V[2]], &b = Vrtcs[P.V[3]], &c = Vrtcs[P.V[4]];
        Num = Orient3DOf<N>(a, b, c, p);
        // The denominator has the sign of the weight in HomogOf, so one WSign serves both the
        // filtered and the exact coordinates.
        Den = Num - Orient3DOf<N>(a, b, c, q);
    } else {
        const BoolPt &r = Vrtcs[P.V[2]], &s = Vrtcs[P.V[3]];
        const int i = (P.Axis + 1) % 3, j = (P.Axis + 2) % 3;
        const N wi = N(s[i]) - N(r[i]), wj = N(s[j]) - N(r[j]);
        Den = (N(q[i]) - N(p[i])) * wj - (N(q[j]) - N(p[j])) * wi;
        Num = (N(r[i]) - N(p[i])) * wj - (N(r[j]) - N(p[j])) * wi;
    }
    for (int k = 0; k < 3; k++)
        P.Rel[k] = (N(q[k]) - N(p[k])) * Num;
    P.Rel[3] = Den;
}

/* The rounded point p + (q - p) t, t clamped to the edge so that rounding */
/* never moves it off.                                                      */
static void Finish(BoolIPtStruct &P, const BoolPt &p, const BoolPt &q)
{
    const double w = P.Rel[3].v;
    /* The parameter from the coordinate along which the edge runs most. */
    int Axis = 0;
    for (int k = 1; k < 3; k++)
        if (std::fabs(q[k] - p[k]) > std::fabs(q[Axis] - p[Axis]))
            Axis = k;
    const double d = q[Axis] - p[Axis];
    // Rel[Axis].v / w is the offset from p along the axis, and dividing by d gives the fraction of
    // the edge: -4 / -4 / 4 = 0.25 in the example of HomogOf. A weight rounded to 0 gives 0, a
    // result that is not finite the middle.
    double t = d != 0 && w != 0 ? P.Rel[Axis].v / w / d : 0;
    t = std::isfinite(t) ? std::fmin(1.0, std::fmax(0.0, t)) : 0.5;
    // At t = 1 the end q is taken as it is, since p + (q - p) may round to something else.
    for (int k = 0; k < 3; k++)
        P.Approx[k] = t == 1.0 ? q[k] : p[k] + (q[k] - p[k]) * t;
}

// Edge p-q must cross the plane of a, b, c strictly, with DpSign the nonzero side of p for that
// same order of a, b, c. A zero would turn each later predicate on the point into 0.
int BoolPointsClass::AddLPI(int p, int q, int a, int b, int c, int DpSign)
{
    BoolIPtStruct P{};
    P.Kind = BOOL_PT_LPI;
    P.V[0] = p, P.V[1] = q, P.V[2] = a, P.V[3] = b, P.V[4] = c;
    /* dp and dq have opposite signs: the weight dp - dq has dp's. */
    P.WSign = static_cast<signed char>(DpSign);
    // RelOf reads the kind, the vertices and, for two crossing edges, the axis; Finish reads what
    // RelOf wrote. The order of these steps matters.
    RelOf(P);
    Finish(P, Vrtcs[p], Vrtcs[q]);
    Pts.push_back(P);
    return Count() - 1;
}

int BoolPointsClass::AddLLI(int p, int q, int r, int s)
{
    BoolIPtStruct P{};
    P.Kind = BOOL_PT_LLI;
    P.V[0] = p, P.V[1] = q, P.V[2] = r, P.V[3] = s;
    /* Solved where the two directions' cross product is largest, as far   */
    /* as doubles tell, and exactly not zero: its component there is the  */
    /* weight.                                                             */
    const BoolPt &a = Vrtcs[p], &b = Vrtcs[q], &c = Vrtcs[r], &d = Vrtcs[s];
    double Cross[3];
    int Order[3] = {0, 1, 2};
    for (int k = 0; k < 3; k++) {
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        Cross[k] = std::fabs((b[i] - a[i]) * (d[j] - c[j]) - (b[j] - a[j]) * (d[i] - c[i]));
    }
    std::sort(Order, Order + 3, [&](int x, int y) { return Cross[x] > Cross[y]; });
    // The lines must not be parallel: then no axis gives a nonzero sign and WSign stays 0.
    for (int k : Order) {
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        P.Axis = static_cast<unsigned char>(k);
        P.WSign = static_cast<signed char>(BoolExactSign([&](auto Z) {
            using N = decltype(Z);
            return (N(b[i]) - N(a[i])) * (N(d[j]) - N(c[j])) - (N(b[j]) - N(a[j])) * (N(d[i]) - N(c[i]));
        }));
        if (P.WSign != 0)
            break;
    }
    RelOf(P);
    Finish(P, a, b);
    Pts.push_back(P);
    return Count() - 1;
}

// Goes by how p was made, not by where it lies: false means only that its definition does not put
// it on the line.
bool BoolPointsClass::OnLine(int p, int a, int b) const
{
    if (p == a || p == b)
        return true;
    if (IsVertex(p))
        return false;
    const BoolIPtStruct &P = Pts[p - NumVrtcs];
    auto Is = [&](int x, int y) { return (x == a && y == b) || (x == b && y == a); };
    return Is(P.V[0], P.V[1]) || (P.Kind == BOOL_PT_LLI && Is(P.V[2], P.V[3]));
}

// Finds zeros that follow from the construction, sparing their exact evaluation. The lines tried
// are those through two vertices among the three points and the edges that define a constructed
// one; false leaves the question open.
bool BoolPointsClass::ByConstructionCollinear(int p, int q, int r) const
{
    const int Of[3] = {p, q, r};
    auto All = [&](int a, int b) { return OnLine(p, a, b) && OnLine(q, a, b) && OnLine(r, a, b); };
    for (int i = 0; i < 3; i++) {
        const int x = Of[i];
        if (IsVertex(x)) {
            for (int j = i + 1; j < 3; j++)
                if (IsVertex(Of[j]) && All(x, Of[j]))
                    return true;
            continue;
        }
        const BoolIPtStruct &P = Pts[x - NumVrtcs];
        if (All(P.V[0], P.V[1]) || (P.Kind == BOOL_PT_LLI && All(P.V[2], P.V[3])))
            return true;
    }
    return false;
}

int BoolPointsClass::Orient2D(int p, int q, int r, int Axis) const
{
    /* A repeated point: no filter can prove the zero its rows make. */
    if (p == q || q == r || r == p)
        return 0;
    if (IsVertex(p) && IsVertex(q) && IsVertex(r))
        return BoolOrient2D(Vrtcs[p], Vrtcs[q], Vrtcs[r], Axis);
    if (ByConstructionCollinear(p, q, r))
        return 0;
    const int i = (Axis + 1) % 3, j = (Axis + 2) % 3;
    auto Eval = [&](auto Z) {
        using N = decltype(Z);
        N Hp[4], Hq[4], Hr[4];
        if constexpr (std::is_same_v<N, BoolFiltType>) {
            // The three points must share one origin. Moving it subtracts multiples of the weight
            // column from the others, which leaves the determinant unchanged, so the exact branch
            // can use absolute coordinates.
            const BoolPt &o = Base(p);
            FiltHomog(p, o, Hp), FiltHomog(q, o, Hq), FiltHomog(r, o, Hr);
        } else {
            ExactHomog(p, Hp), ExactHomog(q, Hq), ExactHomog(r, Hr);
        }
        const N a[3] = {Hp[i], Hp[j], Hp[3]}, b[3] = {Hq[i], Hq[j], Hq[3]}, c[3] = {Hr[i], Hr[j], Hr[3]};
        return Det3(a, b, c);
    };
    // Each row is its point times its weight, so a negative weight flips the determinant; the
    // product of signs flips it back.
    return BoolExactSign(Eval) * WSign(p) * WSign(q) * WSign(r);
}

int BoolPointsClass::Orient3D(const BoolPt &a, const BoolPt &b, const BoolPt &c, int p) const
{
    if (IsVertex(p))
        return BoolOrient3D(a, b, c, Vrtcs[p]);
    auto Eval = [&](auto Z) {
        using N = decltype(Z);
        N H[4];
        N u[3], v[3], w[3];
        if constexpr (std::is_same_v<N, BoolFiltType>) {
            FiltHomog(p, a, H);
            for (int k = 0; k < 3; k++)
                w[k] = H[k];
        } else {
            ExactHomog(p, H);
            // H is absolute here, so a is scaled by the weight before it is subtracted; the
            // filtered coordinates are already relative to a. Either way w is the weight times (p
            // - a).
            for (int k = 0; k < 3; k++)
                w[k] = H[k] - N(a[k]) * H[3];
        }
        for (int k = 0; k < 3; k++) {
            u[k] = N(b[k]) - N(a[k]);
            v[k] = N(c[k]) - N(a[k]);
        }
        return Det3(u, v, w);
    };
    return BoolExactSign(Eval) * WSign(p);
}

// Dir only ranks the axes and its signs are not used: (1, -5, 2) compares y, then z, then x, each
// from low to high. Equal points give false, as a strict ordering for min_element needs, and Dir
// must stay the same throughout one search.
bool BoolPointsClass::Before(int p, int q, const BoolPt &Dir) const
{
    int Order[3] = {0, 1, 2};
    std::sort(Order, Order + 3, [&](int x, int y) { return std::fabs(Dir[x]) > std::fabs(Dir[y]); });
    for (int k : Order)
        if (int c = CompareAxis(p, q, k))
            return c < 0;
    return false;
}

int BoolPointsClass::CompareAxis(int p, int q, int Axis) const
{
    if (p == q)
        return 0;
    if (IsVertex(p) && IsVertex(q))
        return Vrtcs[p][Axis] > Vrtcs[q][Axis] ? 1 : Vrtcs[p][Axis] < Vrtcs[q][Axis] ? -1 : 0;
    auto Eval = [&](auto Z) {
        using N = decltype(Z);
        N Hp[4], Hq[4];
        if constexpr (std::is_same_v<N, BoolFiltType>) {
            const BoolPt &o = Base(p);
            FiltHomog(p, o, Hp), FiltHomog(q, o, Hq);
        } else {
            ExactHomog(p, Hp), ExactHomog(q, Hq);
        }
        // Cross-multiplied to avoid a division. With Hp = -4, weight -4 (at 1) and Hq = 6, weight
        // 2 (at 3) this is -8 + 24 = 16, and the signs -1 and 1 turn it into -1: p comes first.
        return Hp[Axis] * Hq[3] - Hq[Axis] * Hp[3];
    };
    return BoolExactSign(Eval) * WSign(p) * WSign(q);
}
