/* Incremental construction of planar curves from lines, arcs and tangent
 * parabolas (see cagd_inc_cnstrct.h for the steps). */
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cagd/cagd_internal.h"
#include "vorn/cagd_inc_cnstrct.h"

using namespace vrn_cagd;

namespace {

constexpr CagdRType Pi = 3.14159265358979323846;

struct Vec2 {
    CagdRType x = 0.0, y = 0.0;
};

Vec2 Add(Vec2 a, Vec2 b)
{
    return {a.x + b.x, a.y + b.y};
}
Vec2 Sub(Vec2 a, Vec2 b)
{
    return {a.x - b.x, a.y - b.y};
}
Vec2 Scale(Vec2 a, CagdRType s)
{
    return {a.x * s, a.y * s};
}
CagdRType Dot(Vec2 a, Vec2 b)
{
    return a.x * b.x + a.y * b.y;
}
CagdRType Cross(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}
CagdRType Len(Vec2 a)
{
    return std::hypot(a.x, a.y);
}
Vec2 Rotate(Vec2 a, CagdRType Rad)
{
    return {a.x * std::cos(Rad) - a.y * std::sin(Rad), a.x * std::sin(Rad) + a.y * std::cos(Rad)};
}
Vec2 Unit(Vec2 a)
{
    const CagdRType l = Len(a);
    return l > 0.0 ? Scale(a, 1.0 / l) : a;
}

enum SegKind { SEG_LINE, SEG_ARC, SEG_PARABOLA };
// Indexed by SegKind in PrintSegs, so the names must stay in the enum's order.
const char *const SegNames[] = {"line", "arc", "parabola"};

// Has no destructor of its own: Crv belongs to the segment held in Segs, and whoever drops or
// replaces a segment must free its curve. EndTangent is kept unnormalised, since Push and the undo
// step both pass it through Unit.
struct Segment {
    SegKind Kind;
    CagdCrvStruct *Crv; /* A Bezier piece; an arc may be several (Pnext). */
    Vec2 Start, End, EndTangent;
};

} // namespace

// The construction between calls. Crnt is where the next segment begins, and Tangent is the unit
// direction there, meaningful only while HasTangent is set. HasStart stays false until a first
// point is given. FilletRadius 0 leaves corners sharp.
struct CagdCrvIncCnstrctStruct {
    std::vector<Segment> Segs;
    bool HasStart = false, HasTangent = false;
    Vec2 Start, Crnt, Tangent;
    CagdRType FilletRadius = 0.0;
    std::string Error;
    bool Failed = false;

    ~CagdCrvIncCnstrctStruct()
    {
        for (Segment &s : Segs)
            CagdCrvFreeList(s.Crv);
    }
};

namespace {

typedef CagdCrvIncCnstrctStruct State;

/* Lengths below this fraction of the construction's size count as zero. */
CagdRType Eps(const State &S, Vec2 p)
{
    // The 1.0 keeps the tolerance above zero at the origin, and the coordinates scale it up.
    // Between two points at (1000, 0) it is about 2e-9.
    return 1e-12 * (1.0 + std::fabs(S.Crnt.x) + std::fabs(S.Crnt.y) + std::fabs(p.x) + std::fabs(p.y));
}

// Returns false so that a step can record its message and leave in one statement.
bool Fail(State &S, const std::string &Why)
{
    S.Error = Why;
    S.Failed = true;
    return false;
}

// Row 1 holds x and row 2 holds y. An E2 curve carries no weights, so row 0 is left alone.
CagdCrvStruct *BzrLine(Vec2 a, Vec2 b)
{
    CagdCrvStruct *c = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    c->Points[1][0] = a.x;
    c->Points[2][0] = a.y;
    c->Points[1][1] = b.x;
    c->Points[2][1] = b.y;
    return c;
}

// The segment's start is read from S.Crnt before it moves, so Crnt must still be the first point
// of Crv when this is called. It takes over Crv, and afterwards the next segment continues from
// End along the new tangent.
void Push(State &S, SegKind Kind, CagdCrvStruct *Crv, Vec2 End, Vec2 EndTangent)
{
    S.Segs.push_back({Kind, Crv, S.Crnt, End, EndTangent});
    S.Crnt = End;
    S.Tangent = Unit(EndTangent);
    S.HasTangent = true;
}

/* Arc about O from the current point sweeping Sweep radians: pieces of at */
/* most 90 degrees, rational quadratic with middle weight cos(half angle). */
bool AddArc(State &S, Vec2 O, CagdRType Sweep)
{
    const Vec2 r0 = Sub(S.Crnt, O);
    const CagdRType R = Len(r0);
    // The comparisons are written negated so that a NaN radius or sweep is rejected too.
    if (!(R > Eps(S, O)) || !(std::fabs(Sweep) > 1e-12) || !std::isfinite(Sweep))
        return Fail(S, "Degenerate arc");
    // Subtracting 1e-9 keeps rounding from adding a piece to an exact multiple of 90 degrees. A
    // 180 degree sweep gives 2 pieces and 100 degrees gives 2 of 50. A minute sweep can give 0,
    // which is used as 1 below.
    const int n = static_cast<int>(std::ceil(std::fabs(Sweep) / (0.5 * Pi) - 1e-9));
    // h is half the angle of one piece and carries the sign of the sweep, so clockwise arcs need
    // no separate code.
    const CagdRType a0 = std::atan2(r0.y, r0.x), h = Sweep / (2.0 * (n < 1 ? 1 : n));
    CagdCrvStruct *Head = nullptr, *Last = nullptr;
    Vec2 End = S.Crnt;
    for (int k = 0; k < (n < 1 ? 1 : n); k++) {
        const CagdRType s = a0 + 2.0 * h * k, m = s + h, e = s + 2.0 * h, w = std::cos(h);
        CagdCrvStruct *c = BzrCrvNew(3, CAGD_PT_P2_TYPE);
        // The first point is the stored current point itself, so the arc meets the previous
        // segment without a rounding gap. The middle point is where the end tangents cross, at
        // distance R / cos(h). For a quarter of the unit circle from (1, 0), w is 0.7071, the
        // distance is 1.4142 and the point is (1, 1).
        const Vec2 P[3] = {k == 0 ? S.Crnt : Add(O, Scale(Vec2{std::cos(s), std::sin(s)}, R)),
                           Add(O, Scale(Vec2{std::cos(m), std::sin(m)}, R / w)),
                           Add(O, Scale(Vec2{std::cos(e), std::sin(e)}, R))};
        const CagdRType W[3] = {1.0, w, 1.0};
        for (int i = 0; i < 3; i++) {
            // Rational points are stored multiplied by their weight, with the weight itself in row
            // 0.
            c->Points[0][i] = W[i];
            c->Points[1][i] = W[i] * P[i].x;
            c->Points[2][i] = W[i] * P[i].y;
        }
        End = P[2];
        (Last == nullptr ? Head : Last->Pnext) = c;
        Last = c;
    }
    const Vec2 rEnd = Sub(End, O);
    // The tangent is the end radius turned by 90 degrees in the direction of travel.
    // Counter-clockwise with rEnd = (0, 1) gives (-1, 0).
    const Vec2 T = Sweep > 0 ? Vec2{-rEnd.y, rEnd.x} : Vec2{rEnd.y, -rEnd.x};
    Push(S, SEG_ARC, Head, End, T);
    return true;
}

/* The arc about O from the current point to End, turning counter-       */
/* clockwise when Turn is positive, clockwise otherwise.                  */
bool AddArcTo(State &S, Vec2 O, Vec2 End, CagdRType Turn)
{
    // Only the angle to End is used, while the radius comes from the current point. O must
    // therefore be equally far from both points, or the arc will not finish at End.
    const Vec2 r0 = Sub(S.Crnt, O), r1 = Sub(End, O);
    CagdRType Sweep = std::atan2(Cross(r0, r1), Dot(r0, r1));
    // atan2 returns the short way round, within half a turn, so the sweep is moved by a full turn
    // when its sign disagrees with Turn. From (1, 0) to (0, -1) about the origin it gives -90
    // degrees, which becomes 270 for a positive Turn.
    if (Turn > 0 && Sweep < 0)
        Sweep += 2.0 * Pi;
    else if (Turn < 0 && Sweep > 0)
        Sweep -= 2.0 * Pi;
    return AddArc(S, O, Sweep);
}

/* The arc that leaves the current point along the tangent and ends at Q. */
bool AddTangentArc(State &S, Vec2 Q)
{
    if (!S.HasTangent)
        return Fail(S, "No current tangent - set a direction first");
    const Vec2 c = Sub(Q, S.Crnt);
    const CagdRType Cr = Cross(S.Tangent, c);
    if (Len(c) <= Eps(S, Q))
        return Fail(S, "Zero length segment");
    // Tangent has unit length, so Cr / Len(c) is the sine of the angle between tangent and chord.
    // Near zero the radius would grow without bound.
    if (std::fabs(Cr) <= 1e-12 * Len(c))
        return Fail(S, "Tangent arc degenerates to a line");
    /* The centre lies on the normal at the current point, equally far from Q. */
    const Vec2 N = Cr > 0 ? Vec2{-S.Tangent.y, S.Tangent.x} : Vec2{S.Tangent.y, -S.Tangent.x};
    // Solves |c - R N| = R. N points to the side Q is on, which makes R positive. From (0, 0) with
    // tangent (1, 0) to Q = (1, 1), N is (0, 1), R is 2 / 2 = 1 and the centre is (0, 1), a
    // quarter circle.
    const CagdRType R = Dot(c, c) / (2.0 * Dot(N, c));
    return AddArcTo(S, Add(S.Crnt, Scale(N, R)), Q, Cr);
}

// Builds a quadratic Bezier whose middle point lies on the current tangent, so the curve leaves in
// that direction.
bool AddParabola(State &S, Vec2 Q)
{
    if (!S.HasTangent)
        return Fail(S, "No current tangent - set a direction first");
    const Vec2 c = Sub(Q, S.Crnt);
    if (Len(c) <= Eps(S, Q))
        return Fail(S, "Zero length segment");
    const CagdRType TC = Dot(S.Tangent, c);
    // The middle point lies at a distance divided by TC, so Q must be less than 90 degrees off the
    // tangent. At 90 degrees the distance is infinite, and beyond that it turns negative.
    if (!(TC > 1e-9 * Len(c)))
        return Fail(S, "Parabola end is not ahead of the current tangent");
    // M is the point on the tangent equally far from the current point and Q. With tangent (1, 0)
    // and Q = (1, 1) relative to the current point, the distance is 2 / 2 = 1 and M is (1, 0).
    const Vec2 M = Add(S.Crnt, Scale(S.Tangent, Dot(c, c) / (2.0 * TC)));
    CagdCrvStruct *Crv = BzrCrvNew(3, CAGD_PT_E2_TYPE);
    const Vec2 P[3] = {S.Crnt, M, Q};
    for (int i = 0; i < 3; i++) {
        Crv->Points[1][i] = P[i].x;
        Crv->Points[2][i] = P[i].y;
    }
    Push(S, SEG_PARABOLA, Crv, Q, Sub(Q, M));
    return true;
}

/* Rounds the corner at the current point between the last line and a line */
/* to Q: both are cut back by R tan(turn / 2) and a tangent arc joins them. */
bool FilletCorner(State &S, Vec2 &From, Vec2 Q)
{
    // Only a corner between two lines is rounded. Otherwise From keeps the caller's value and the
    // new line starts at the corner itself.
    if (S.FilletRadius <= 0.0 || S.Segs.empty() || S.Segs.back().Kind != SEG_LINE)
        return true;
    // This reference points into Segs. AddArc below appends to that vector and may move its
    // elements, so Prev must not be used after that call.
    Segment &Prev = S.Segs.back();
    const Vec2 d0 = Unit(Sub(Prev.End, Prev.Start)), d1 = Unit(Sub(Q, S.Crnt));
    const CagdRType Turn = std::atan2(Cross(d0, d1), Dot(d0, d1));
    // Going straight on leaves nothing to round, and for a full reversal the tangent of half the
    // turn has no usable value.
    if (std::fabs(Turn) < 1e-9 || std::fabs(Turn) > Pi - 1e-9)
        return true;
    // For a 90 degree turn tan(45 degrees) is 1, so each line loses exactly the radius.
    const CagdRType Cut = S.FilletRadius * std::tan(0.5 * std::fabs(Turn));
    // Equality is refused as well, since it would leave a line of zero length. Nothing has been
    // changed yet at this point, so AddLine still adds the whole line but reports the failure.
    if (Cut >= Len(Sub(Prev.End, Prev.Start)) || Cut >= Len(Sub(Q, S.Crnt)))
        return Fail(S, "Fillet radius too large for the corner");
    const Vec2 A = Sub(S.Crnt, Scale(d0, Cut)), B = Add(S.Crnt, Scale(d1, Cut));
    CagdCrvFree(Prev.Crv);
    Prev.Crv = BzrLine(Prev.Start, A);
    Prev.End = A;
    // AddArc starts at S.Crnt, so the current point has to move back to the cut before the call.
    S.Crnt = A;
    // The normal on the inside of the turn, which is the side the fillet's centre lies on.
    const Vec2 N = Turn > 0 ? Vec2{-d0.y, d0.x} : Vec2{d0.y, -d0.x};
    AddArc(S, Add(A, Scale(N, S.FilletRadius)), Turn);
    // Replaces the arc's computed end by the exact cut point, so that the shortened line begins at
    // B. The fillet stays in Segs as an arc segment of its own.
    S.Crnt = B;
    From = B;
    return true;
}

bool AddLine(State &S, Vec2 Q)
{
    // The first point only fixes the start and adds no segment. For a relative point Crnt is still
    // (0, 0), so its offset acts as an absolute position.
    if (!S.HasStart) {
        S.Start = S.Crnt = Q;
        S.HasStart = true;
        return true;
    }
    if (Len(Sub(Q, S.Crnt)) <= Eps(S, Q))
        return Fail(S, "Zero length segment");
    Vec2 From = S.Crnt;
    const bool Filleted = FilletCorner(S, From, Q);
    // From is either the old current point or the far end of the fillet. Push records it as the
    // line's start, so it has to be set first.
    S.Crnt = From;
    Push(S, SEG_LINE, BzrLine(From, Q), Q, Sub(Q, From));
    return Filleted;
}

/* The segments as one open B-spline curve of a common point type and order. */
CagdCrvStruct *BuildCurve(State &S, int Order)
{
    // JoinArcPieces must have run on the segments before this, so that each brings one piece and
    // the final domain can be counted in segments.
    if (S.Segs.empty()) {
        Fail(S, "No segments to construct a curve from");
        return nullptr;
    }
    bool Rational = false;
    int MaxOrder = 2;
    // A single arc makes the whole result rational, and the highest order among the pieces is the
    // least the result can have.
    for (const Segment &s : S.Segs)
        for (const CagdCrvStruct *c = s.Crv; c != nullptr; c = c->Pnext) {
            Rational = Rational || CAGD_IS_RATIONAL_PT(c->PType);
            MaxOrder = c->Order > MaxOrder ? c->Order : MaxOrder;
        }
    if (Order > CAGD_MAX_BSP_ORDER) {
        Fail(S, "Order too large");
        return nullptr;
    }
    // The requested order can only raise the result. Asking for 0 with a line and an arc gives
    // order 3.
    Order = Order > MaxOrder ? Order : MaxOrder;
    const CagdPointType PType = Rational ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE;
    CagdCrvStruct *Pieces = nullptr, *Last = nullptr;
    for (const Segment &s : S.Segs)
        for (const CagdCrvStruct *c = s.Crv; c != nullptr; c = c->Pnext) {
            // Each piece is coerced, raised and converted to a B-spline in turn. A stage that
            // yields a new curve frees its input, while a stage that is skipped passes the same
            // pointer on, hence the pointer comparisons. A null from one stage falls through to
            // the check on b.
            CagdCrvStruct *t = CagdCoerceCrvTo(c, PType, false);
            CagdCrvStruct *r = t != nullptr && t->Order < Order ? CagdCrvDegreeRaiseN(t, Order) : t;
            if (r != t)
                CagdCrvFree(t);
            CagdCrvStruct *b = r != nullptr && r->GType == CAGD_CBEZIER_TYPE ? CagdCnvrtBzr2BspCrv(r) : r;
            if (b != r)
                CagdCrvFree(r);
            if (b == nullptr) {
                CagdCrvFreeList(Pieces);
                return nullptr;
            }
            (Last == nullptr ? Pieces : Last->Pnext) = b;
            Last = b;
        }
    CagdCrvStruct *Crv = CagdMergeCrvList(Pieces, 0);
    CagdCrvFreeList(Pieces);
    // Makes the parameter range count segments: three segments give [0, 3].
    if (Crv != nullptr && Crv->GType == CAGD_CBSPLINE_TYPE)
        CagdCrvSetDomain(Crv, 0.0, static_cast<CagdRType>(S.Segs.size()));
    return Crv;
}

/* Arc pieces come out of AddArc on [0, 1] each; one segment spans [k, k+1] */
/* after the merge only when it is one piece, so a multi-piece arc is first */
/* joined into one open B-spline piece of its own.                           */
void JoinArcPieces(Segment &s)
{
    // A single piece is left as it is. This also makes a second build harmless, since an arc
    // joined earlier no longer has a Pnext.
    if (s.Crv == nullptr || s.Crv->Pnext == nullptr)
        return;
    CagdCrvStruct *Bsp = nullptr, *Last = nullptr;
    for (const CagdCrvStruct *c = s.Crv; c != nullptr; c = c->Pnext) {
        CagdCrvStruct *b = CagdCnvrtBzr2BspCrv(c);
        (Last == nullptr ? Bsp : Last->Pnext) = b;
        Last = b;
    }
    CagdCrvStruct *Joined = CagdMergeCrvList(Bsp, 0);
    CagdCrvFreeList(Bsp);
    // When the merge fails the separate pieces stay in the segment, and BuildCurve still walks
    // them through Pnext.
    if (Joined == nullptr)
        return;
    // Gives the joined arc the unit range of a single piece, so it counts for no more than a line.
    CagdCrvSetDomain(Joined, 0.0, 1.0);
    CagdCrvFreeList(s.Crv);
    s.Crv = Joined;
}

void PrintSegs(const State &S)
{
    for (size_t i = 0; i < S.Segs.size(); i++) {
        const Segment &s = S.Segs[i];
        VornInformationMsgPrintf("Segment %d: %s from (%g, %g) to (%g, %g)\n", static_cast<int>(i), SegNames[s.Kind],
                                 s.Start.x, s.Start.y, s.End.x, s.End.y);
    }
}

// Runs one step on the state. False means that S.Error says why, and the tests up to the switch
// run before anything is changed.
bool Step(State &S, int Op, const CagdRType *p, int n)
{
    // How many numbers each step needs, indexed by Op. Steps 0 and 19 are handled by
    // CagdCrvIncCnstrct and do not arrive here from it.
    static const int Needs[22] = {0, 2, 1, 1, 2, 1, 1, 2, 2, 2, 2, 2, 2, 4, 2, 3, 1, 1, 2, 2, 0, 0};
    if (Op < 0 || Op > 21)
        return Fail(S, "Unknown construction step " + std::to_string(Op));
    if (n < Needs[Op])
        return Fail(S, "Expected " + std::to_string(Needs[Op]) + " numbers");
    for (int i = 0; i < Needs[Op]; i++)
        if (!std::isfinite(p[i]))
            return Fail(S, "Parameters must be finite numbers");
    const CagdRType Deg = Pi / 180.0;
    // Steps 1 and 4 may supply the start point themselves. The others listed set a direction or
    // radius, or cope with an empty construction.
    const bool NeedsStart = Op != 1 && Op != 4 && Op != 12 && Op != 16 && Op != 17 && Op != 19 && Op != 20 && Op != 21;
    if (NeedsStart && !S.HasStart)
        return Fail(S, "No start point - begin with an absolute or relative point");
    switch (Op) {
    case 1: return AddLine(S, {p[0], p[1]});
    case 2: return AddLine(S, {S.Crnt.x + p[0], S.Crnt.y});
    case 3: return AddLine(S, {S.Crnt.x, S.Crnt.y + p[0]});
    case 4: return AddLine(S, Add(S.Crnt, {p[0], p[1]}));
    case 5: return AddLine(S, {p[0], S.Crnt.y});
    case 6: return AddLine(S, {S.Crnt.x, p[0]});
    // Polar step: length first, then degrees from the x axis. From (1, 1) the numbers 2 and 90
    // lead to (1, 3).
    case 7: return AddLine(S, Add(S.Crnt, Scale({std::cos(p[1] * Deg), std::sin(p[1] * Deg)}, p[0])));
    case 8:
        if (!S.HasTangent)
            return Fail(S, "No current tangent - set a direction first");
        // As step 7, but the angle is measured from the current tangent, so 0 continues straight
        // on.
        return AddLine(S, Add(S.Crnt, Scale(Rotate(S.Tangent, p[1] * Deg), p[0])));
    case 9: return AddTangentArc(S, {p[0], p[1]});
    case 10: return AddTangentArc(S, Add(S.Crnt, {p[0], p[1]}));
    case 11: {
        if (!S.HasTangent)
            return Fail(S, "No current tangent - set a direction first");
        if (!(p[0] > 0.0))
            return Fail(S, "Degenerate arc");
        // The sign of the angle picks the side of the centre as well as the sweep's direction, so
        // the arc leaves along the tangent either way. At the origin with tangent (1, 0), radius 1
        // and 90 degrees, the centre is (0, 1) and the end is (1, 1).
        const Vec2 N = p[1] > 0 ? Vec2{-S.Tangent.y, S.Tangent.x} : Vec2{S.Tangent.y, -S.Tangent.x};
        return AddArc(S, Add(S.Crnt, Scale(N, p[0])), p[1] * Deg);
    }
    case 12:
        if (!(Len({p[0], p[1]}) > 0.0))
            return Fail(S, "Zero tangent direction");
        S.Tangent = Unit({p[0], p[1]});
        S.HasTangent = true;
        return true;
    case 13: {
        const Vec2 A = S.Crnt, B = {p[0], p[1]}, C = {p[2], p[3]};
        const CagdRType D = 2.0 * Cross(Sub(B, A), Sub(C, A));
        // D is compared with the squared side lengths, so the collinearity test does not depend on
        // the size of the figure.
        if (std::fabs(D) <= 1e-12 * (Dot(Sub(B, A), Sub(B, A)) + Dot(Sub(C, A), Sub(C, A))))
            return Fail(S, "Three-point arc of collinear points");
        const Vec2 b = Sub(B, A), c = Sub(C, A);
        // The centre of the circle through A, B and C. For (0, 0), (1, 1), (2, 0), D is -4 and O
        // is (1, 0). The negative D then sends the arc clockwise, over (1, 1).
        const Vec2 O = Add(A, Vec2{(c.y * Dot(b, b) - b.y * Dot(c, c)) / D, (b.x * Dot(c, c) - c.x * Dot(b, b)) / D});
        /* Counter-clockwise when B lies to the left of A -> C. */
        return AddArcTo(S, O, C, D);
    }
    case 14: return AddParabola(S, {p[0], p[1]});
    case 15: return AddArc(S, {p[0], p[1]}, p[2] * Deg);
    case 16:
        if (p[0] < 0.0)
            return Fail(S, "Negative fillet radius");
        // Affects only corners made by later lines. Zero turns rounding off again.
        S.FilletRadius = p[0];
        return true;
    case 17: {
        // Rounded to the nearest whole number, with negatives as 0. It stays a floating value
        // because a huge count need not fit an int, and the loop ends anyway once Segs is empty.
        const CagdRType k = p[0] < 0 ? 0 : std::floor(p[0] + 0.5);
        for (int i = 0; i < k && !S.Segs.empty(); i++) {
            S.Crnt = S.Segs.back().Start;
            CagdCrvFreeList(S.Segs.back().Crv);
            S.Segs.pop_back();
        }
        // The direction falls back to that of the last remaining segment, replacing one set by
        // step 12. With no segments left there is none.
        S.HasTangent = !S.Segs.empty();
        if (S.HasTangent)
            S.Tangent = Unit(S.Segs.back().EndTangent);
        return true;
    }
    case 18: return AddParabola(S, Add(S.Crnt, {p[0], p[1]}));
    case 20:
        // An explicit 0 leaves the curve open. With no number, or another value, it is closed.
        if (n > 0 && p[0] == 0.0)
            return true;
        if (S.Segs.empty())
            return Fail(S, "Nothing to close");
        if (Len(Sub(S.Start, S.Crnt)) <= Eps(S, S.Start))
            return true;
        // Closing goes through AddLine, so the corner before the closing line can be rounded. The
        // corner at the start point stays as it is.
        return AddLine(S, S.Start);
    case 21: PrintSegs(S); return true;
    default: return Fail(S, "Unknown construction step " + std::to_string(Op));
    }
}

} // namespace

CagdCrvStruct *CagdCrvIncCnstrct(int Op, const CagdRType *Params, int NumParams, CagdCrvIncCnstrctStruct **St)
{
    if (St == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (Op == 0) {
        // The old state is deleted first, so *St must be null or a state from an earlier call, not
        // an uninitialised pointer.
        delete *St;
        *St = new CagdCrvIncCnstrctStruct();
        return nullptr;
    }
    if (*St == nullptr) {
        CagdFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    State &S = **St;
    // An error lasts only until the next call, so it has to be read right after the step that
    // caused it.
    S.Error.clear();
    S.Failed = false;
    if (NumParams > 0 && Params == nullptr)
        NumParams = 0;
    if (Op == 19) {
        if (NumParams < 2) {
            Fail(S, "Expected 2 numbers");
            return nullptr;
        }
        // Has to come before BuildCurve, which sets the domain from the number of segments.
        for (Segment &s : S.Segs)
            JoinArcPieces(s);
        const CagdRType Order = std::isfinite(Params[1]) ? Params[1] : 0.0;
        // An oversized order is replaced by one just above the limit before the cast, so it cannot
        // overflow and BuildCurve still reports it.
        return BuildCurve(S,
                          Order > CAGD_MAX_BSP_ORDER ? CAGD_MAX_BSP_ORDER + 1 : static_cast<int>(std::lround(Order)));
    }
    Step(S, Op, Params, NumParams);
    // A construction step returns null whether it worked or not. CagdCrvIncCnstrctError tells the
    // two apart.
    return nullptr;
}

// The returned text belongs to the state: the next step or freeing the state invalidates it.
const char *CagdCrvIncCnstrctError(const CagdCrvIncCnstrctStruct *State)
{
    return State != nullptr && State->Failed ? State->Error.c_str() : nullptr;
}

void CagdCrvIncCnstrctPrint(const CagdCrvIncCnstrctStruct *State)
{
    if (State != nullptr)
        PrintSegs(*State);
}

// Counts fillet arcs as segments of their own, and an arc of several pieces as one.
int CagdCrvIncCnstrctSize(const CagdCrvIncCnstrctStruct *State)
{
    return State != nullptr ? static_cast<int>(State->Segs.size()) : 0;
}

void CagdCrvIncCnstrctFree(CagdCrvIncCnstrctStruct *State)
{
    delete State;
}
