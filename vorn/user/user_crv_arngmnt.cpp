/* An arrangement of planar curves edited by numbered operations: cleaning */
/* of the input, cutting at intersections, merging of chains and the      */
/* extraction of closed loops and open pieces.                             */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "symb/symb_crv_loops.h"
#include "vorn/bsp_fit.h"
#include "vorn/cagd_lib.h"
#include "vorn/crv_arrangement.h"
#include "vorn/geom_lib.h"
#include "vorn/lib_errors.h"

namespace {

using Crvs = std::vector<CagdCrvStruct *>;

// Each parameter is reached through a pointer to a CagdRType, so flags, masks and indices arrive
// as reals too, and the callers round them or compare them with 0. Neither the index nor the
// pointer is checked here.
double Num(void **Params, int i)
{
    return *static_cast<const CagdRType *>(Params[i]);
}

void FreeAll(Crvs &C)
{
    for (CagdCrvStruct *c : C)
        CagdCrvFree(c);
    C.clear();
}

/* Open copies of the curves an object holds: a curve object's chain, or */
/* those of every curve object of a list. False on anything else.        */
bool ReadCrvs(const IPObjectStruct *O, Crvs &Out)
{
    if (O == nullptr)
        return false;
    // Nested lists are flattened in order. An empty list succeeds and adds nothing, which is why
    // operation 1 also tests for an empty result. On false, Out keeps what was read so far and the
    // caller has to free it.
    if (IP_IS_OLST_OBJ(O)) {
        for (int i = 0; i < IPListObjectLength(O); i++)
            if (!ReadCrvs(IPListObjectGet(O, i), Out))
                return false;
        return true;
    }
    if (!IP_IS_CRV_OBJ(O))
        return false;
    for (const CagdCrvStruct *c = O->U.Crvs; c != nullptr; c = c->Pnext) {
        // B-splines are brought to open end conditions so that the first and last control points
        // are the curve's end points. MoveEnd relies on this when it shifts an end by editing one
        // control point.
        CagdCrvStruct *Open = c->GType == CAGD_CBSPLINE_TYPE ? CagdCnvrtBsp2OpenCrv(c) : CagdCrvCopy(c);
        if (Open == nullptr)
            return false;
        Open->Pnext = nullptr;
        Out.push_back(Open);
    }
    return true;
}

// The copies are deep, so the operations can edit, free or replace them while the source record
// keeps its own curves. The links are cleared because the vector alone holds the order.
Crvs CopyOf(const CagdCrvStruct *Chain)
{
    Crvs R;
    for (const CagdCrvStruct *c = Chain; c != nullptr; c = c->Pnext) {
        R.push_back(CagdCrvCopy(c));
        R.back()->Pnext = nullptr;
    }
    return R;
}

// Relinks the curves in vector order and hands them over to the returned list. C is emptied so
// that a later FreeAll on it cannot free them again. An empty vector gives nullptr.
CagdCrvStruct *Chain(Crvs &C)
{
    CagdCrvStruct *Head = nullptr, **Tail = &Head;
    for (CagdCrvStruct *c : C) {
        *Tail = c;
        Tail = &c->Pnext;
    }
    *Tail = nullptr;
    C.clear();
    return Head;
}

struct Pt2 {
    double x, y;
};
double Dist(const Pt2 &a, const Pt2 &b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

Pt2 EndOf(const CagdCrvStruct *C, int End)
{
    CagdRType Lo, Hi, E[3];
    CagdCrvDomain(C, &Lo, &Hi);
    // A failed evaluation yields a point at infinity, which is beyond a finite tolerance of every
    // finite point and so does not join an ordinary vertex.
    return CagdCrvEvalE3(C, End == 0 ? Lo : Hi, E) ? Pt2{E[0], E[1]} : Pt2{HUGE_VAL, HUGE_VAL};
}

/* Moves the end point of an open curve (its end control point) to P. */
void MoveEnd(CagdCrvStruct *C, int End, const Pt2 &P)
{
    const int i = End == 0 ? 0 : C->Length - 1;
    // Rational control points are stored multiplied by their weight, so the target must be as
    // well: with weight 2, moving the end to x = 3 stores 6. Only x and y change; a z coordinate
    // stays as it was.
    const double w = CAGD_IS_RATIONAL_PT(C->PType) ? C->Points[0][i] : 1.0;
    C->Points[1][i] = P.x * w;
    C->Points[2][i] = P.y * w;
}

/* Vertices of the curves' ends: ends within Tol share one (the first end */
/* of the cluster stands for it). Vertex[2 i + End].                      */
std::vector<int> Vertices(const Crvs &C, double Tol, std::vector<Pt2> &Where)
{
    std::vector<int> V(2 * C.size());
    Where.clear();
    for (std::size_t i = 0; i < 2 * C.size(); i++) {
        const Pt2 P = EndOf(C[i / 2], static_cast<int>(i % 2));
        std::size_t k = 0;
        // An end is compared with the first end of each cluster, not with its other members, so
        // clusters do not creep. With Tol 0.1 and ends at x = 0, 0.08 and 0.16 in that order, the
        // second joins the first, but the third starts a new vertex. The result therefore depends
        // on the order of the curves.
        while (k < Where.size() && Dist(Where[k], P) > Tol)
            k++;
        if (k == Where.size())
            Where.push_back(P);
        V[i] = static_cast<int>(k);
    }
    return V;
}

// Closes small gaps by moving all ends of a vertex to one point: their average when Mean is set,
// otherwise the first end of the cluster. Only end control points move, so the inside of a curve
// keeps its control points.
void JoinEnds(Crvs &C, double Tol, bool Mean)
{
    std::vector<Pt2> Where;
    const std::vector<int> V = Vertices(C, Tol, Where);
    if (Mean) {
        std::vector<Pt2> Sum(Where.size(), {0, 0});
        std::vector<int> n(Where.size(), 0);
        for (std::size_t i = 0; i < V.size(); i++) {
            const Pt2 P = EndOf(C[i / 2], static_cast<int>(i % 2));
            Sum[V[i]].x += P.x;
            Sum[V[i]].y += P.y;
            n[V[i]]++;
        }
        // n[k] is at least 1, because a vertex exists only through an end that was counted into
        // it.
        for (std::size_t k = 0; k < Where.size(); k++)
            Where[k] = {Sum[k].x / n[k], Sum[k].y / n[k]};
    }
    for (std::size_t i = 0; i < V.size(); i++)
        MoveEnd(C[i / 2], static_cast<int>(i % 2), Where[V[i]]);
}

// Measures the control points rather than the curve. With positive weights the curve lies inside
// their box, so a small diagonal proves a small curve, while a large closed curve is not mistaken
// for a point because its ends meet.
double BoxDiagonal(const CagdCrvStruct *C)
{
    double Lo[2] = {HUGE_VAL, HUGE_VAL}, Hi[2] = {-HUGE_VAL, -HUGE_VAL};
    for (int i = 0; i < C->Length; i++)
        for (int k = 0; k < 2; k++) {
            const double x = C->Points[k + 1][i] / (CAGD_IS_RATIONAL_PT(C->PType) ? C->Points[0][i] : 1.0);
            Lo[k] = std::min(Lo[k], x);
            Hi[k] = std::max(Hi[k], x);
        }
    return std::hypot(Hi[0] - Lo[0], Hi[1] - Lo[1]);
}

// The comparison is strict: a curve whose diagonal equals Tol stays, and a Tol of 0 removes
// nothing.
void DropPointLike(Crvs &C, double Tol)
{
    Crvs Kept;
    for (CagdCrvStruct *c : C)
        if (BoxDiagonal(c) < Tol)
            CagdCrvFree(c);
        else
            Kept.push_back(c);
    C = Kept;
}

/* Cuts at interior knots of multiplicity order - 1 or more where the     */
/* one-sided tangents differ by more than AngleDeg.                        */
bool CutAtCorners(Crvs &C, double AngleDeg, double Tol)
{
    Crvs Out;
    for (CagdCrvStruct *c : C) {
        CagdPtStruct *Cuts = nullptr;
        if (c->GType == CAGD_CBSPLINE_TYPE)
            for (int i = c->Order; i < c->Length; i++) {
                const double t = c->KnotVector[i];
                int m = 1;
                while (i + m < c->Length && c->KnotVector[i + m] == t)
                    m++;
                // At such a knot the curve is only sure to be continuous, so its tangent may jump.
                // The test on the previous knot accepts only the start of a run: for order 4 and a
                // fourfold knot, the second copy still counts m = 3 but is rejected, giving one
                // cut per value.
                if (m >= c->Order - 1 && (i == c->Order || c->KnotVector[i - 1] != t)) {
                    CagdRType L[2][3], R[2][3];
                    // Derivatives are taken a tiny fraction of the domain to either side, since at
                    // the knot itself only one of the two tangents could be seen.
                    const double h = 1e-9 * (c->KnotVector[c->Length] - c->KnotVector[c->Order - 1]);
                    if (CagdCrvEvalDerivsE3(c, t - h, 1, L) && CagdCrvEvalDerivsE3(c, t + h, 1, R)) {
                        const double a = std::atan2(L[1][1], L[1][0]), b = std::atan2(R[1][1], R[1][0]);
                        // The remainder wraps the difference into -pi to pi, so directions of 179
                        // and -179 degrees differ by 2 degrees and not by 358.
                        double d = std::fabs(std::remainder(a - b, 2.0 * M_PI));
                        if (d * 180.0 / M_PI > AngleDeg) {
                            CagdPtStruct *P = CagdPtNew();
                            P->Pt[0] = t;
                            P->Pnext = Cuts;
                            Cuts = P;
                        }
                    }
                }
            }
        int n = 0;
        CagdCrvStruct *Parts = Cuts != nullptr ? CagdCrvSubdivAtParams(c, Cuts, Tol, &n) : CagdCrvCopy(c);
        CagdPtFreeList(Cuts);
        // C has not been touched at this point and still owns its curves, so only the finished
        // pieces are freed here. Both callers free C when they get false.
        if (Parts == nullptr) {
            FreeAll(Out);
            return false;
        }
        while (Parts != nullptr) {
            CagdCrvStruct *Next = Parts->Pnext;
            Parts->Pnext = nullptr;
            Out.push_back(Parts);
            Parts = Next;
        }
    }
    FreeAll(C);
    C = Out;
    return true;
}

// Compares positions at five equal parameter steps, first in the same direction and then with B
// reversed. It is a test of samples: one shape with two different parametrizations can count as
// different, and curves that agree at all five samples count as the same.
bool SameCurve(const CagdCrvStruct *A, const CagdCrvStruct *B, double Tol)
{
    CagdRType a0, a1, b0, b1, P[3], Q[3];
    CagdCrvDomain(A, &a0, &a1);
    CagdCrvDomain(B, &b0, &b1);
    for (int Dir = 0; Dir < 2; Dir++) {
        bool Same = true;
        for (int k = 0; Same && k <= 4; k++) {
            const double s = k / 4.0;
            Same = CagdCrvEvalE3(A, a0 + (a1 - a0) * s, P) &&
                   CagdCrvEvalE3(B, b0 + (b1 - b0) * (Dir == 0 ? s : 1.0 - s), Q) &&
                   std::hypot(P[0] - Q[0], P[1] - Q[1]) <= Tol;
        }
        if (Same)
            return true;
    }
    return false;
}

// Consumes its argument even on failure, so a caller must replace or erase its old pointer
// whatever comes back.
CagdCrvStruct *Reverse(CagdCrvStruct *C)
{
    CagdCrvStruct *R = CagdCrvReverse(C);
    CagdCrvFree(C);
    return R;
}

/* Curves meeting at vertices of exactly two ends merged into chains. */
bool MergeChains(Crvs &C, double Tol)
{
    // One merge per pass: it changes the curve indices and the vertices, so both are computed anew
    // before the next search. Each merge leaves one curve fewer, which ends the loop.
    for (bool Merged = true; Merged;) {
        Merged = false;
        std::vector<Pt2> Where;
        const std::vector<int> V = Vertices(C, Tol, Where);
        std::vector<int> Degree(Where.size(), 0);
        for (int v : V)
            Degree[v]++;
        for (std::size_t i = 0; i < C.size() && !Merged; i++)
            for (std::size_t j = i + 1; j < C.size() && !Merged; j++)
                for (int e = 0; e < 4 && !Merged; e++) {
                    // e runs through the four end pairings: 0 is start to start, 1 start to end, 2
                    // end to start and 3 end to end. Vertices where three or more ends meet are
                    // left alone, as the continuation would be ambiguous. As j is greater than i,
                    // a closed curve is not merged with itself.
                    const int Ei = e / 2, Ej = e % 2, v = V[2 * i + Ei];
                    if (v != V[2 * j + Ej] || Degree[v] != 2)
                        continue;
                    /* Orient so that i ends where j starts. */
                    CagdCrvStruct *A = Ei == 1 ? C[i] : Reverse(C[i]);
                    CagdCrvStruct *B = Ej == 0 ? C[j] : Reverse(C[j]);
                    CagdCrvStruct *M = A != nullptr && B != nullptr ? CagdMergeCrvCrv(A, B, 1) : nullptr;
                    CagdCrvFree(A);
                    CagdCrvFree(B);
                    // Both inputs are freed by now, so their slots must go. Erasing j first keeps
                    // index i valid, and on failure i is erased too, leaving only live curves for
                    // the caller to free.
                    C.erase(C.begin() + static_cast<long>(j));
                    if (M == nullptr) {
                        C.erase(C.begin() + static_cast<long>(i));
                        return false;
                    }
                    C[i] = M;
                    Merged = true;
                }
    }
    return true;
}

bool IsClosed(const CagdCrvStruct *C, double Tol)
{
    return Dist(EndOf(C, 0), EndOf(C, 1)) <= Tol;
}

void DropHanging(Crvs &C, double Tol, bool Repeat)
{
    // Removing a curve can expose the next one. A tail of three curves hanging from a loop takes
    // three dropping passes, from its free end inwards; without Repeat only the outermost curve
    // goes.
    for (bool Dropped = true; Dropped;) {
        Dropped = false;
        std::vector<Pt2> Where;
        const std::vector<int> V = Vertices(C, Tol, Where);
        std::vector<int> Degree(Where.size(), 0);
        for (int v : V)
            Degree[v]++;
        Crvs Kept;
        // The closed test is needed besides the degree: the two ends of a closed curve can fall
        // into different vertices when one of them is caught by a neighbouring cluster, which
        // could leave the other with degree 1.
        for (std::size_t i = 0; i < C.size(); i++)
            if (!IsClosed(C[i], Tol) && (Degree[V[2 * i]] == 1 || Degree[V[2 * i + 1]] == 1)) {
                CagdCrvFree(C[i]);
                Dropped = true;
            } else
                Kept.push_back(C[i]);
        C = Kept;
        Dropped = Dropped && Repeat;
    }
}

/* Direction leaving vertex End of the curve, from the end to a point a */
/* hundredth of the domain along (robust where curves leave tangent).   */
double LeaveAngle(const CagdCrvStruct *C, int End)
{
    CagdRType Lo, Hi, P[3], Q[3];
    CagdCrvDomain(C, &Lo, &Hi);
    const double t0 = End == 0 ? Lo : Hi, t1 = End == 0 ? Lo + 0.01 * (Hi - Lo) : Hi - 0.01 * (Hi - Lo);
    if (!CagdCrvEvalE3(C, t0, P) || !CagdCrvEvalE3(C, t1, Q))
        return 0.0;
    return std::atan2(Q[1] - P[1], Q[0] - P[0]);
}

/* The bounded faces of the planar arrangement, each traced with the face */
/* on its left (counter-clockwise); Used marks the curves on some face.  */
bool Faces(const Crvs &C, double Tol, Crvs &Loops, std::vector<bool> &Used)
{
    std::vector<Pt2> Where;
    const std::vector<int> V = Vertices(C, Tol, Where);
    /* Half-edge h = 2 i + d: curve i walked forwards (d 0) or backwards, */
    /* leaving vertex V[2 i + d]; its twin is h ^ 1.                       */
    const std::size_t H = 2 * C.size();
    std::vector<std::vector<int>> Out(Where.size());
    std::vector<double> Angle(H);
    for (std::size_t h = 0; h < H; h++) {
        Angle[h] = LeaveAngle(C[h / 2], static_cast<int>(h % 2));
        Out[V[h]].push_back(static_cast<int>(h));
    }
    std::vector<int> Pos(H);
    for (std::vector<int> &O : Out) {
        // Sorting by angle puts the outgoing half-edges of each vertex in counter-clockwise order,
        // and Pos records each one's place so that Next can find its neighbour directly.
        std::sort(O.begin(), O.end(), [&](int a, int b) { return Angle[a] < Angle[b]; });
        for (std::size_t k = 0; k < O.size(); k++)
            Pos[O[k]] = static_cast<int>(k);
    }
    /* After arriving by h at its end vertex, turn to the outgoing edge    */
    /* just clockwise of the way back.                                     */
    auto Next = [&](int h) {
        // With outgoing directions 0, 90 and 180 degrees, a walk arriving eastwards has its way
        // back at 180 and continues at 90, the sharpest left turn, which keeps the face on the
        // left. Adding the size before subtracting 1 wraps the first place to the last. At a dead
        // end the walk returns along the same curve.
        const int Back = h ^ 1;
        const std::vector<int> &O = Out[V[Back]];
        return O[(Pos[Back] + O.size() - 1) % O.size()];
    };
    std::vector<bool> Seen(H, false);
    Used.assign(C.size(), false);
    for (std::size_t s = 0; s < H; s++) {
        if (Seen[s])
            continue;
        std::vector<int> Walk;
        // Next maps the half-edges one to one, so a walk comes back to where it began and each
        // half-edge belongs to exactly one walk.
        for (int h = static_cast<int>(s); !Seen[h] && Walk.size() <= H; h = Next(h)) {
            Seen[h] = true;
            Walk.push_back(h);
        }
        CagdCrvStruct *Loop = nullptr;
        for (int h : Walk) {
            CagdCrvStruct *Piece = h % 2 == 0 ? CagdCrvCopy(C[h / 2]) : CagdCrvReverse(C[h / 2]);
            CagdCrvStruct *M = Loop == nullptr ? Piece : Piece != nullptr ? CagdMergeCrvCrv(Loop, Piece, 1) : nullptr;
            if (M != Piece) {
                CagdCrvFree(Loop);
                CagdCrvFree(Piece);
            }
            Loop = M;
            if (Loop == nullptr)
                return false;
        }
        // The signed area sorts the walks. For a single square, the counter-clockwise walk has
        // positive area and is kept, while its twin around the outside is negative and is dropped.
        // A chain walked out and back encloses nothing and is dropped as well, so its curves stay
        // unused.
        if (SymbCrvEnclosedAreaEval(Loop) > Tol * Tol) {
            for (int h : Walk)
                Used[h / 2] = true;
            Loops.push_back(Loop);
        } else
            CagdCrvFree(Loop);
    }
    return true;
}

// Takes the pointer by reference because a planar curve is replaced by its 3D form. If that
// conversion fails, the curve stays unlifted. The shift is scaled by the weight: Dz 0.5 at weight
// 2 adds 1 to the stored z.
void Lift(CagdCrvStruct *&C, double Dz)
{
    if (Dz == 0.0)
        return;
    if (CAGD_NUM_OF_PT_COORD(C->PType) < 3) {
        CagdCrvStruct *E3 = CagdCoerceCrvTo(C, CAGD_IS_RATIONAL_PT(C->PType) ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE, 0);
        if (E3 == nullptr)
            return;
        CagdCrvFree(C);
        C = E3;
    }
    for (int i = 0; i < C->Length; i++)
        C->Points[3][i] += Dz * (CAGD_IS_RATIONAL_PT(C->PType) ? C->Points[0][i] : 1.0);
}

IPObjectStruct *CurveList(Crvs &C)
{
    IPObjectStruct *L = IPGenLISTObject(nullptr);
    for (CagdCrvStruct *c : C)
        IPListObjectAppend(L, IPGenCRVObject(c));
    C.clear();
    return L;
}

/* Operation 14: the loops and the open pieces. */
IPObjectStruct *LoopsAndPieces(Crvs &C, int Type, double Tol, double ZOffset)
{
    Crvs Loops, Open;
    // Type 2 reports bounded faces, so a curve between two of them appears in both loops, and C is
    // unchanged. Other values merge the chains in C itself and sort the results by closedness, so
    // the caller's new record holds the merged curves. The output takes copies either way.
    if (Type == 2) {
        std::vector<bool> Used;
        if (!Faces(C, Tol, Loops, Used))
            return nullptr;
        for (std::size_t i = 0; i < C.size(); i++)
            if (!Used[i])
                Open.push_back(CagdCrvCopy(C[i]));
    } else {
        if (!MergeChains(C, Tol))
            return nullptr;
        for (CagdCrvStruct *c : C)
            (IsClosed(c, Tol) ? Loops : Open).push_back(CagdCrvCopy(c));
    }
    // Loops are stacked by their index: with ZOffset 0.1 the first stays at its height and the
    // next two rise by 0.1 and 0.2.
    for (std::size_t k = 0; k < Loops.size(); k++)
        Lift(Loops[k], ZOffset * static_cast<double>(k));
    IPObjectStruct *R = IPGenLISTObject(nullptr);
    IPListObjectAppend(R, CurveList(Loops));
    IPListObjectAppend(R, CurveList(Open));
    return R;
}

/* The plane of all control points; false when they are coincident or   */
/* collinear or leave it by more than Tol.                                */
bool FitPlane(const Crvs &C, double Tol, double EndTol, CagdRType Plane[4])
{
    CagdPtStruct *Pts = nullptr;
    for (const CagdCrvStruct *c : C)
        for (int i = 0; i < c->Length; i++) {
            CagdPtStruct *P = CagdPtNew();
            const double w = CAGD_IS_RATIONAL_PT(c->PType) ? c->Points[0][i] : 1.0;
            for (int k = 0; k < 3; k++)
                P->Pt[k] = k < CAGD_NUM_OF_PT_COORD(c->PType) ? c->Points[k + 1][i] / w : 0.0;
            P->Pnext = Pts;
            Pts = P;
        }
    double Size = 0.0;
    for (const CagdPtStruct *p = Pts; p != nullptr; p = p->Pnext)
        for (const CagdPtStruct *q = Pts; q != nullptr; q = q->Pnext)
            Size =
                std::max(Size, std::hypot(p->Pt[0] - q->Pt[0], std::hypot(p->Pt[1] - q->Pt[1], p->Pt[2] - q->Pt[2])));
    CagdVType Dir;
    CagdPType Pos;
    VrnPlaneType Pl;
    // The order of the tests matters: at least three points, a spread above EndTol and a line fit
    // that leaves a residual are required before a plane is fitted, since coincident or collinear
    // points do not determine one.
    bool Ok = Pts != nullptr && Pts->Pnext != nullptr && Pts->Pnext->Pnext != nullptr && Size > EndTol &&
              CagdLineFitToPts(Pts, Dir, Pos) > 1e-9 * Size &&
              CagdPlaneFitToPts(Pts, Pl, nullptr, nullptr, nullptr) >= 0;
    for (const CagdPtStruct *p = Pts; Ok && p != nullptr; p = p->Pnext)
        Ok = std::fabs(Pl[0] * p->Pt[0] + Pl[1] * p->Pt[1] + Pl[2] * p->Pt[2] + Pl[3]) <= Tol;
    CagdPtFreeList(Pts);
    std::copy(Pl, Pl + 4, Plane);
    return Ok;
}

void ProjectOnPlane(Crvs &C, const CagdRType Pl[4])
{
    for (CagdCrvStruct *&c : C) {
        if (CAGD_NUM_OF_PT_COORD(c->PType) < 3)
            continue; /* already in z = 0, the plane of such curves */
        for (int i = 0; i < c->Length; i++) {
            const double w = CAGD_IS_RATIONAL_PT(c->PType) ? c->Points[0][i] : 1.0;
            // The distance is fixed before the loop below changes the coordinates. For the plane z
            // = 1, stored as (0, 0, 1, -1), a point at z = 1.2 with weight 2 holds 2.4; d is 0.2,
            // and subtracting 0.4 leaves 2.0, which is z = 1.
            const double d =
                Pl[0] * c->Points[1][i] / w + Pl[1] * c->Points[2][i] / w + Pl[2] * c->Points[3][i] / w + Pl[3];
            for (int k = 0; k < 3; k++)
                c->Points[k + 1][i] -= d * Pl[k] * w;
        }
    }
}

// Takes over the curves of C and copies only the tolerances and the plane. Output and message
// start empty, so results of an earlier operation stay with the old record.
UserCrvArngmntStruct *NewRecord(const UserCrvArngmntStruct *From, Crvs &C)
{
    UserCrvArngmntStruct *R = new UserCrvArngmntStruct{};
    if (From != nullptr) {
        R->EndPtEndPtTol = From->EndPtEndPtTol;
        R->PlanarityTol = From->PlanarityTol;
        std::copy(From->Plane, From->Plane + 4, R->Plane);
    }
    R->CagdCrvs = Chain(C);
    return R;
}

UserCrvArngmntStruct *Refuse(Crvs &C, int Code)
{
    FreeAll(C);
    UserFatalError(Code);
    return nullptr;
}

} // namespace

void UserCrvArngmntFree(UserCrvArngmntStruct *Arr)
{
    if (Arr == nullptr)
        return;
    CagdCrvFreeList(Arr->CagdCrvs);
    if (Arr->Output != nullptr)
        IPFreeObject(Arr->Output);
    delete Arr;
}

// Apart from 12 and 15, a successful operation returns a new record and leaves Arr unchanged, so
// the caller has two records to free. Operation 12 returns Arr itself, 15 frees it and returns
// nullptr, and 1 ignores it. Elsewhere nullptr means failure.
UserCrvArngmntStruct *UserCrvArngmnt(int Operation, UserCrvArngmntStruct *Arr, void **Params)
{
    const bool NeedsParams = Operation != 2 && Operation != 12 && Operation != 15;
    if (Operation < 1 || Operation > 15 || (Operation != 1 && Arr == nullptr) || (NeedsParams && Params == nullptr)) {
        UserFatalError(Operation < 1 || Operation > 15 ? LIB_ERR_INVALID_INDEX : LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (Operation == 15) {
        UserCrvArngmntFree(Arr);
        return nullptr;
    }
    Crvs C;
    if (Operation == 1) {
        if (!ReadCrvs(static_cast<const IPObjectStruct *>(Params[0]), C) || C.empty())
            return Refuse(C, LIB_ERR_WRONG_OBJ_TYPE);
        UserCrvArngmntStruct Settings{};
        Settings.EndPtEndPtTol = Num(Params, 1);
        Settings.PlanarityTol = Num(Params, 2);
        if (!FitPlane(C, Settings.PlanarityTol, Settings.EndPtEndPtTol, Settings.Plane)) {
            FreeAll(C);
            return nullptr;
        }
        if (Num(Params, 3) != 0.0)
            ProjectOnPlane(C, Settings.Plane);
        // The mask bits choose the cleaning steps, which run in a fixed order: join ends, drop
        // points, cut corners. A mask of 5 joins and cuts but drops nothing.
        const int Mask = static_cast<int>(std::lround(Num(Params, 4)));
        if (Mask & 1)
            JoinEnds(C, Settings.EndPtEndPtTol, true);
        if (Mask & 2)
            DropPointLike(C, Settings.EndPtEndPtTol);
        if ((Mask & 4) && !CutAtCorners(C, 1.0, 1e-6))
            return Refuse(C, LIB_ERR_DEGENERATE);
        UserCrvArngmntStruct *R = NewRecord(&Settings, C);
        std::snprintf(R->Error, sizeof(R->Error), "%d curves in the arrangement\n", CagdListLength(R->CagdCrvs));
        return R;
    }
    if (Operation == 12) {
        /* In place: the records of the chain stay (a caller may hold the */
        /* chain), their control points and knots are reversed.           */
        Arr->Error[0] = '\0';
        for (CagdCrvStruct *c = Arr->CagdCrvs; c != nullptr; c = c->Pnext) {
            if (!IsClosed(c, Arr->EndPtEndPtTol) || SymbCrvEnclosedAreaEval(c) >= 0.0)
                continue;
            CagdCrvStruct *R = CagdCrvReverse(c);
            if (R == nullptr)
                continue;
            // Swapping the arrays gives the old ones to R, which is then freed with them. The
            // record c keeps its address and its link, so pointers into the chain stay valid.
            std::swap(c->Points, R->Points);
            std::swap(c->KnotVector, R->KnotVector);
            CagdCrvFree(R);
        }
        return Arr;
    }
    C = CopyOf(Arr->CagdCrvs);
    // The meaning of this value depends on the operation: an angle in degrees for 5, a curve index
    // for 10 and 13, and a repeat flag for 11. Operation 8 has its object first and so reads the
    // second parameter; 14 reads its own.
    const double Tol = Operation == 2 ? Arr->EndPtEndPtTol : Operation == 8 ? Num(Params, 1) : Num(Params, 0);
    switch (Operation) {
    case 2: {
        Crvs Kept;
        for (CagdCrvStruct *c : C) {
            const bool Dup =
                std::any_of(Kept.begin(), Kept.end(), [&](const CagdCrvStruct *k) { return SameCurve(c, k, Tol); });
            if (Dup)
                CagdCrvFree(c);
            else
                Kept.push_back(c);
        }
        C = Kept;
        break;
    }
    case 3: JoinEnds(C, Tol, Num(Params, 1) == 0.0); break;
    case 4: DropPointLike(C, Tol); break;
    case 5:
        if (!CutAtCorners(C, Tol, Num(Params, 1)))
            return Refuse(C, LIB_ERR_DEGENERATE);
        break;
    case 6:
        for (CagdCrvStruct *c : C)
            if (IsClosed(c, Tol))
                MoveEnd(c, 1, EndOf(c, 0));
        break;
    case 7: {
        // Chain empties C, so the early return below has nothing left in it to free.
        CagdCrvStruct *All = Chain(C), *Cut = CagdCrvCrvInterArrangment(All, 1, Tol);
        CagdCrvFreeList(All);
        if (Cut == nullptr)
            return nullptr;
        C = CopyOf(Cut);
        CagdCrvFreeList(Cut);
        break;
    }
    case 8: {
        Crvs More;
        if (!ReadCrvs(static_cast<const IPObjectStruct *>(Params[0]), More)) {
            FreeAll(More);
            return Refuse(C, LIB_ERR_WRONG_OBJ_TYPE);
        }
        std::vector<Pt2> Where;
        // The vertices are taken before curves are added, so new ends snap to the existing
        // arrangement and not to each other. Existing curves do not move, and the first vertex
        // within Tol wins, even if a later one is nearer.
        Vertices(C, Tol, Where);
        for (CagdCrvStruct *m : More) {
            for (int End = 0; End < 2; End++) {
                const Pt2 P = EndOf(m, End);
                for (const Pt2 &W : Where)
                    if (Dist(W, P) <= Tol) {
                        MoveEnd(m, End, W);
                        break;
                    }
            }
            C.push_back(m);
        }
        break;
    }
    case 9:
        if (!MergeChains(C, Tol))
            return Refuse(C, LIB_ERR_DEGENERATE);
        break;
    case 10:
    case 13: {
        // Indices count from 0 in the record's order. After a removal, the curves behind it move
        // down by one in the new record.
        const long i = std::lround(Tol);
        if (i < 0 || i >= static_cast<long>(C.size()))
            return Refuse(C, LIB_ERR_INVALID_INDEX);
        if (Operation == 10) {
            CagdCrvFree(C[i]);
            C.erase(C.begin() + i);
        } else if ((C[i] = Reverse(C[i])) == nullptr) {
            // Reverse has already freed the old curve and left a null slot, which is erased so
            // that Refuse frees only live curves.
            C.erase(C.begin() + i);
            return Refuse(C, LIB_ERR_DEGENERATE);
        }
        break;
    }
    case 11: DropHanging(C, Arr->EndPtEndPtTol, Tol != 0.0); break;
    case 14: {
        IPObjectStruct *Out =
            LoopsAndPieces(C, static_cast<int>(std::lround(Num(Params, 0))), Num(Params, 1), Num(Params, 2));
        if (Out == nullptr)
            return Refuse(C, LIB_ERR_DEGENERATE);
        UserCrvArngmntStruct *R = NewRecord(Arr, C);
        R->Output = Out;
        std::snprintf(R->Error, sizeof(R->Error), "%d loops and %d open pieces\n",
                      IPListObjectLength(IPListObjectGet(Out, 0)), IPListObjectLength(IPListObjectGet(Out, 1)));
        return R;
    }
    default: break;
    }
    return NewRecord(Arr, C);
}
