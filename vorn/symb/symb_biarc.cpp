/* Bi-arc approximation of curves in a plane z = const: pairs of tangent
 * circular arcs, halved until within a distance of the curve. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "symb/symb_crv_spans.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"
#include "vorn/vrn_base.h"

using namespace vrn_symb;

namespace {

// Approximates a planar curve by tangent arcs and lines, and turns such lists back into curves.
// SymbCrvBiArcApprox checks the input and runs BiArcs, whose Fit joins the ends of an interval
// with two arcs, tests them against the curve and halves the interval if they fail. The segments
// collected in Segs are then copied to a linked list at the curve's height, which the caller
// releases with SymbArcFreeList.
struct V2 {
    double x = 0.0, y = 0.0;
};
V2 operator+(V2 a, V2 b)
{
    return {a.x + b.x, a.y + b.y};
}
V2 operator-(V2 a, V2 b)
{
    return {a.x - b.x, a.y - b.y};
}
V2 operator*(double s, V2 a)
{
    return {s * a.x, s * a.y};
}
double Dot(V2 a, V2 b)
{
    return a.x * b.x + a.y * b.y;
}
// Positive when b lies counter-clockwise from a, which gives the turning angles below their sign.
double Cross(V2 a, V2 b)
{
    return a.x * b.y - a.y * b.x;
}
double Len(V2 a)
{
    return std::hypot(a.x, a.y);
}

/* One arc (or line) from A to B; an arc turns about C by Sweep radians   */
/* (positive counter-clockwise).                                          */
struct Seg {
    bool Arc = false;
    V2 A, B, C;
    double Sweep = 0.0;

    double DistTo(V2 Q) const
    {
        if (!Arc) {
            const V2 d = B - A;
            // The tiny floor avoids dividing by zero for a line of no length; t is then 0 and the
            // distance is taken to A.
            const double t = std::clamp(Dot(Q - A, d) / std::max(Dot(d, d), 1e-300), 0.0, 1.0);
            return Len(Q - (A + t * d));
        }
        const V2 a = A - C, q = Q - C;
        // The angle from A to Q, shifted below to the sign of Sweep. For a sweep of -90 degrees, a
        // point at +30 becomes -330 and so lies outside the arc.
        double Phi = std::atan2(Cross(a, q), Dot(a, q));
        if (Sweep > 0.0 && Phi < 0.0)
            Phi += 2.0 * M_PI;
        if (Sweep < 0.0 && Phi > 0.0)
            Phi -= 2.0 * M_PI;
        if (std::fabs(Phi) <= std::fabs(Sweep))
            return std::fabs(Len(q) - Len(a));
        // Beyond the sweep, the nearest point of the arc is one of its ends.
        return std::min(Len(Q - A), Len(Q - B));
    }
};

/* The arc from P tangent to T (unit) through J, or a line where J lies   */
/* on the tangent line.                                                    */
Seg ArcOf(V2 P, V2 T, V2 J, bool Reverse)
{
    Seg s;
    // With Reverse, P is where the segment ends, so it runs from J to P while T still points along
    // the travel.
    s.A = Reverse ? J : P;
    s.B = Reverse ? P : J;
    const V2 w = J - P, n = {-T.y, T.x};
    const double nw = Dot(n, w), ww = Dot(w, w);
    if (std::fabs(nw) <= 1e-12 * ww || ww == 0.0)
        return s;
    s.Arc = true;
    // The centre lies on the normal at P, equally far from P and J. For P (0, 0), T (1, 0) and J
    // (1, 1), ww is 2 and nw is 1, so the centre is (0, 1). A negative nw puts it to the right of
    // T.
    s.C = P + (ww / (2.0 * nw)) * n;
    const V2 a = s.A - s.C, b = s.B - s.C;
    /* Travel along T about a centre on its left turns counter-clockwise, */
    /* on either side of P.                                               */
    const bool Ccw = nw > 0.0;
    // atan2 gives the shorter turn; a full turn is added or taken off when that runs against the
    // travel.
    double Sweep = std::atan2(Cross(a, b), Dot(a, b));
    if (Ccw && Sweep < 0.0)
        Sweep += 2.0 * M_PI;
    if (!Ccw && Sweep > 0.0)
        Sweep -= 2.0 * M_PI;
    s.Sweep = Sweep;
    return s;
}

// Keeps a reference to the spans, which must outlive it. After a failed Run, Segs may hold part of
// the curve.
class BiArcs {
public:
    BiArcs(const CrvSpans &S, double Tol, double MaxSweep)
        : Spans(S), Tol(Tol), MaxSweep(MaxSweep), MinWidth(S.MinWidth())
    {
    }
    std::vector<Seg> Segs;

    bool Run()
    {
        return Spans.EachSpan([this](int i, double a, double b) { return Fit(i, a, b); });
    }

private:
    const CrvSpans &Spans;
    double Tol, MaxSweep, MinWidth;

    V2 Pos(int Span, double t, V2 *Tan = nullptr) const
    {
        double P[3], D[3];
        Spans.Eval(Span, t, P, D);
        if (Tan != nullptr)
            *Tan = {D[0], D[1]};
        return {P[0], P[1]};
    }

    /* The unit tangent at t, looking a little inward where the speed is 0. */
    V2 Tangent(int Span, double t, double Inward) const
    {
        V2 T;
        Pos(Span, t, &T);
        // Steps inward by 1e-9 of the interval, then ten times farther each time, up to 1e-2.
        // Inward is signed, so at the far end it steps back.
        for (int k = 0; k < 8 && Len(T) <= 1e-14; k++)
            Pos(Span, t + Inward * std::pow(10.0, k - 9), &T);
        const double l = Len(T);
        return l > 0.0 ? (1.0 / l) * T : V2{};
    }

    bool Fit(int Span, double a, double b)
    {
        const V2 P0 = Pos(Span, a), P1 = Pos(Span, b);
        const V2 T0 = Tangent(Span, a, b - a), T1 = Tangent(Span, b, a - b);
        const V2 v = P1 - P0, t = T0 + T1;
        // d solves c d^2 - 2 vt d + vv = 0, which makes P0 + d T0 and P1 - d T1 lie 2d apart.
        // Their midpoint J is then d from each, and two tangent arcs can meet there.
        const double vt = Dot(v, t), vv = Dot(v, v), c = 2.0 * (Dot(T0, T1) - 1.0);
        double d = -1.0;
        // Equal tangents make c zero and the equation linear: from (0, 0) to (2, 0) with both
        // tangents (1, 0), d is 4 / 8 = 0.5. Otherwise c is negative, and the root chosen is the
        // positive one.
        if (std::fabs(c) < 1e-14)
            d = vt > 0.0 ? vv / (2.0 * vt) : -1.0;
        else
            d = (vt - std::sqrt(std::max(vt * vt - c * vv, 0.0))) / c;
        bool Ok = d > 0.0 && std::isfinite(d) && vv > 0.0;
        Seg S1, S2;
        if (Ok) {
            const V2 J = 0.5 * ((P0 + d * T0) + (P1 - d * T1));
            S1 = ArcOf(P0, T0, J, false);
            S2 = ArcOf(P1, T1, J, true);
            Ok = std::fabs(S1.Sweep) <= MaxSweep && std::fabs(S2.Sweep) <= MaxSweep;
            // Tests 31 inner points against the nearer arc; the ends lie on the curve already.
            for (int k = 1; Ok && k < 32; k++) {
                const V2 Q = Pos(Span, a + (b - a) * k / 32.0);
                Ok = std::min(S1.DistTo(Q), S2.DistTo(Q)) <= Tol;
            }
        }
        if (Ok) {
            Segs.push_back(S1);
            Segs.push_back(S2);
            return true;
        }
        const double m = 0.5 * (a + b);
        // A piece that cannot be halved further, or too many segments, fails the whole run.
        if (!(m - a >= MinWidth) || !(b - m >= MinWidth) || Segs.size() > 1000000)
            return false;
        // The left half goes first, so Segs follows the curve.
        return Fit(Span, a, m) && Fit(Span, m, b);
    }
};

/* The constant height of a curve in a plane z = const; false when it is */
/* none.                                                                 */
bool PlaneHeight(const CagdCrvStruct *Crv, double &z)
{
    // The allowed spread in z grows with the largest coordinate: at 500 it is 5e-8. Size starts at
    // 1, so small curves keep a usable tolerance.
    double Lo = HUGE_VAL, Hi = -HUGE_VAL, Size = 1.0;
    for (int i = 0; i < Crv->Length; i++) {
        CagdRType E3[3];
        CagdCoerceToE3(E3, Crv->Points, i, Crv->PType);
        Lo = std::min(Lo, E3[2]);
        Hi = std::max(Hi, E3[2]);
        Size = std::max({Size, std::fabs(E3[0]), std::fabs(E3[1]), std::fabs(E3[2])});
    }
    z = Lo;
    return Hi - Lo <= 1e-10 * Size;
}

} // namespace

SymbArcStruct *SymbCrvBiArcApprox(const CagdCrvStruct *Crv, CagdRType Tol, CagdRType MaxAngle)
{
    if (!(Tol > 0.0) || !std::isfinite(MaxAngle)) {
        SymbFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    CrvSpans Spans(Crv);
    if (!Spans.Ok())
        return nullptr;
    double z;
    if (!PlaneHeight(Crv, z)) {
        SymbFatalError(LIB_ERR_WRONG_DIM);
        return nullptr;
    }
    if (!(CagdCrvArcLenPoly(Crv) > 0.0)) {
        SymbFatalError(LIB_ERR_DEGENERATE);
        return nullptr;
    }
    // Zero or a negative angle selects 90 degrees, and the cap of 170 keeps each arc under half a
    // turn.
    const double Deg = MaxAngle <= 0.0 ? 90.0 : std::min(MaxAngle, 170.0);
    BiArcs B(Spans, Tol, Deg * M_PI / 180.0);
    if (!B.Run()) {
        SymbFatalError(LIB_ERR_NO_SOLUTION);
        return nullptr;
    }
    SymbArcStruct *Head = nullptr, **Tail = &Head;
    for (const Seg &s : B.Segs) {
        if (Len(s.B - s.A) == 0.0)
            continue; /* A joint on an end: nothing to draw. */
        auto *A = static_cast<SymbArcStruct *>(VornMalloc(sizeof(SymbArcStruct)));
        *A = SymbArcStruct{nullptr, s.Arc, {s.A.x, s.A.y, z}, {s.C.x, s.C.y, z}, {s.B.x, s.B.y, z}};
        *Tail = A;
        Tail = &A->Pnext;
    }
    return Head;
}

void SymbArcFreeList(SymbArcStruct *Arcs)
{
    while (Arcs != nullptr) {
        // The link must be read before its node is freed.
        SymbArcStruct *Next = Arcs->Pnext;
        VornFree(Arcs);
        Arcs = Next;
    }
}

CagdCrvStruct *SymbArcs2Crvs(const SymbArcStruct *Arcs)
{
    CagdCrvStruct *Head = nullptr, **Tail = &Head;
    for (const SymbArcStruct *A = Arcs; A != nullptr; A = A->Pnext) {
        CagdPtStruct P1 = {}, C = {}, P2 = {};
        for (int i = 0; i < 3; i++) {
            P1.Pt[i] = A->Pt1[i];
            C.Pt[i] = A->Cntr[i];
            P2.Pt[i] = A->Pt2[i];
        }
        // The Arc flag decides, because Cntr holds no meaningful centre for a line.
        CagdCrvStruct *Crv = A->Arc ? BzrCrvCreateArc(&P1, &C, &P2) : CagdMergePtPt(&P1, &P2);
        // One failed conversion discards the curves made so far, so the caller gets the full chain
        // or null.
        if (Crv == nullptr) {
            CagdCrvFreeList(Head);
            return nullptr;
        }
        *Tail = Crv;
        Tail = &Crv->Pnext;
    }
    return Head;
}
