/* Approximation of curves by Bezier quadratics and cubics, and by C1 cubic
 * B-splines, within a distance. */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "symb/symb_crv_spans.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

using namespace vrn_symb;

namespace {

using Vec3 = std::array<double, 3>;

// One accepted piece: Ctl holds the Degree + 1 Bezier points that stand for span Span over [a, b].
// When a span is cut, the b of one piece is the a of the next.
struct Piece {
    int Span;
    double a, b;
    std::vector<Vec3> Ctl;
};

// De Casteljau's scheme, on a copy of the points because each pass overwrites them and leaves one
// fewer. Points 0, 2, 4 at s = 0.5 become 1, 3 and then 2.
Vec3 Bezier(std::vector<Vec3> P, double s)
{
    for (size_t n = P.size(); n > 1; n--)
        for (size_t i = 0; i + 1 < n; i++)
            for (int c = 0; c < 3; c++)
                P[i][c] += s * (P[i + 1][c] - P[i][c]);
    return P[0];
}

double Dist(const Vec3 &p, const Vec3 &q)
{
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

class Approximator {
public:
    // S is kept by reference and must outlive this object.
    Approximator(const CrvSpans &S, int Degree, double Tol, double MaxLen)
        : Spans(S), Degree(Degree), Tol(Tol), MaxLen(MaxLen), MinWidth(S.MinWidth())
    {
    }
    std::vector<Piece> Pieces;

    // On failure Pieces may still hold the pieces accepted before it, so the caller must discard
    // them.
    bool Run()
    {
        return Spans.EachSpan([this](int i, double a, double b) { return Fit(i, a, b); });
    }

private:
    const CrvSpans &Spans;
    int Degree;
    double Tol, MaxLen, MinWidth;

    void At(int Span, double t, Vec3 &P, Vec3 &D) const { Spans.Eval(Span, t, P.data(), D.data()); }

    std::vector<Vec3> Candidate(int Span, double a, double b) const
    {
        Vec3 P0, D0, P1, D1;
        At(Span, a, P0, D0);
        At(Span, b, P1, D1);
        const double h = b - a;
        if (Degree == 3) {
            Vec3 Q0, Q1;
            for (int c = 0; c < 3; c++) {
                // A cubic over width h leaves its start with derivative 3 (Q0 - P0) / h, so this
                // Q0 reproduces D0, and Q1 likewise D1. Neighbouring pieces in a span therefore
                // share the tangent at their joint, which JoinCubics relies on.
                Q0[c] = P0[c] + h / 3.0 * D0[c];
                Q1[c] = P1[c] - h / 3.0 * D1[c];
            }
            return {P0, Q0, Q1, P1};
        }
        Vec3 M, DM, Q;
        At(Span, 0.5 * (a + b), M, DM);
        // At its middle a quadratic is (P0 + 2 Q + P1) / 4; solved for Q so that it passes through
        // M. With P0 = 0, P1 = 2 and M = 3, Q is 5. End tangents are not matched.
        for (int c = 0; c < 3; c++)
            Q[c] = 2.0 * M[c] - 0.5 * (P0[c] + P1[c]);
        return {P0, Q, P1};
    }

    // Accepts the candidate over [a, b] or halves the interval and tries again.
    bool Fit(int Span, double a, double b)
    {
        std::vector<Vec3> Ctl = Candidate(Span, a, b);
        double Err = 0.0, Len = 0.0;
        for (int k = 0; k <= 32; k++) {
            Vec3 P, D;
            // Curve and candidate are compared at equal parameters, which is never less than the
            // distance from the sample to the candidate as a shape.
            At(Span, a + (b - a) * k / 32.0, P, D);
            Err = std::max(Err, Dist(P, Bezier(Ctl, k / 32.0)));
        }
        // The control polygon is at least as long as its Bezier curve, so this bounds the piece's
        // length from above.
        for (size_t i = 0; i + 1 < Ctl.size(); i++)
            Len += Dist(Ctl[i], Ctl[i + 1]);
        if (Err <= Tol && Len <= MaxLen) {
            Pieces.push_back({Span, a, b, std::move(Ctl)});
            return true;
        }
        const double m = 0.5 * (a + b);
        // Ends the recursion when halves get too narrow or pieces too many; the negated tests also
        // stop on NaN.
        if (!(m - a >= MinWidth) || !(b - m >= MinWidth) || Pieces.size() > 1000000)
            return false;
        // Left half first, so that Pieces stays in parameter order.
        return Fit(Span, a, m) && Fit(Span, m, b);
    }
};

CagdPointType OutType(const CagdCrvStruct *Crv)
{
    return CAGD_NUM_OF_PT_COORD(Crv->PType) <= 2 ? CAGD_PT_E2_TYPE : CAGD_PT_E3_TYPE;
}

// Coordinates start at Points[1]; P has three, so PType may not have more.
void SetPoint(CagdCrvStruct *C, int i, const Vec3 &P)
{
    for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(C->PType); c++)
        C->Points[c][i] = P[c - 1];
}

/* The pieces of the curve, or none after a report. */
std::vector<Piece> ApproxPieces(const CagdCrvStruct *Crv, int Degree, CagdRType Tol, CagdRType MaxLen)
{
    // Written negated so that NaN is refused too; an infinite MaxLen passes and means no limit.
    if (!(Tol > 0.0) || !(MaxLen > 0.0)) {
        SymbFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return {};
    }
    CrvSpans Spans(Crv);
    if (!Spans.Ok())
        return {};
    if (!(CagdCrvArcLenPoly(Crv) > 0.0)) {
        SymbFatalError(LIB_ERR_DEGENERATE);
        return {};
    }
    Approximator A(Spans, Degree, Tol, MaxLen);
    if (!A.Run()) {
        SymbFatalError(LIB_ERR_NO_SOLUTION);
        return {};
    }
    // A member is not moved on return by itself; without the move the vector would be copied.
    return std::move(A.Pieces);
}

CagdCrvStruct *BezierChain(const CagdCrvStruct *Crv, int Degree, CagdRType Tol, CagdRType MaxLen)
{
    // Tail is the link to fill next, which keeps the list in the order of the pieces.
    CagdCrvStruct *Head = nullptr, **Tail = &Head;
    for (const Piece &p : ApproxPieces(Crv, Degree, Tol, MaxLen)) {
        CagdCrvStruct *C = BzrCrvNew(Degree + 1, OutType(Crv));
        for (int i = 0; i <= Degree; i++)
            SetPoint(C, i, p.Ctl[i]);
        *Tail = C;
        Tail = &C->Pnext;
    }
    return Head;
}

/* Whether the curve's tangent jumps where span i ends. */
bool TangentJump(const CrvSpans &Spans, int i)
{
    // The shared knot is evaluated once from each side, so span i + 1 must exist.
    const double t = Spans.Knots()[i + 1];
    Vec3 P, L, R;
    Spans.Eval(i, t, P.data(), L.data());
    Spans.Eval(i + 1, t, P.data(), R.data());
    const double Size = std::max(std::hypot(L[0], L[1], L[2]), std::hypot(R[0], R[1], R[2]));
    // Relative to the longer derivative; two zero derivatives count as no jump.
    return Dist(L, R) > 1e-9 * Size;
}

/* A C1 cubic B-spline of consecutive Hermite pieces: double interior knots, */
/* the pieces' inner control points (their joints follow from them).        */
CagdCrvStruct *JoinCubics(const std::vector<Piece> &P, size_t First, size_t End, CagdPointType PType)
{
    // Two inner points per piece and the two ends: 3 pieces give 8 points and 4 + 2 + 2 + 4 = 12
    // knots.
    const int m = static_cast<int>(End - First), Len = 2 * m + 2;
    CagdCrvStruct *C = BspCrvNew(Len, 4, PType);
    int k = 0, n = 0;
    SetPoint(C, n++, P[First].Ctl[0]);
    for (int c = 0; c < 4; c++)
        C->KnotVector[k++] = P[First].a;
    for (size_t i = First; i < End; i++) {
        SetPoint(C, n++, P[i].Ctl[1]);
        SetPoint(C, n++, P[i].Ctl[2]);
        for (int c = 0; c < (i + 1 < End ? 2 : 4); c++)
            C->KnotVector[k++] = P[i].b;
    }
    SetPoint(C, n, P[End - 1].Ctl[3]);
    return C;
}

} // namespace

CagdCrvStruct *SymbApproxCrvAsBzrQuadratics(const CagdCrvStruct *Crv, CagdRType Tol, CagdRType MaxLen)
{
    return BezierChain(Crv, 2, Tol, MaxLen);
}

CagdCrvStruct *SymbApproxCrvAsBzrCubics(const CagdCrvStruct *Crv, CagdRType Tol, CagdRType MaxLen)
{
    return BezierChain(Crv, 3, Tol, MaxLen);
}

CagdCrvStruct *SymbCrvCubicApprox(const CagdCrvStruct *Crv, CagdRType Tol)
{
    const std::vector<Piece> P = ApproxPieces(Crv, 3, Tol, HUGE_VAL);
    if (P.empty())
        return nullptr;
    CrvSpans Spans(Crv);
    CagdCrvStruct *Head = nullptr, **Tail = &Head;
    size_t First = 0;
    for (size_t i = 0; i < P.size(); i++) {
        const bool Last = i + 1 == P.size();
        // Cubics within a span are already C1, so only a change of span can need a new curve.
        // Testing Last first keeps P[i + 1] in range.
        if (Last || (P[i + 1].Span != P[i].Span && TangentJump(Spans, P[i].Span))) {
            *Tail = JoinCubics(P, First, i + 1, OutType(Crv));
            Tail = &(*Tail)->Pnext;
            First = i + 1;
        }
    }
    return Head;
}
