/* Two closed planar curves cut into arcs at their intersections and the  */
/* loops of arcs that bound the Booleans of their regions.                 */
#include "symb/symb_crv_loops.h"

#include <algorithm>
#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_inter.h"
#include "vorn/symb_lib.h"
#include "vorn/vrn_base.h"

namespace vrn_crv_loops {

namespace {

/* Distinct knots of the curve's domain, the ends included. */
std::vector<double> SpanEnds(const CagdCrvStruct *Crv)
{
    CagdRType TMin, TMax;
    CagdCrvDomain(Crv, &TMin, &TMax);
    std::vector<double> Ends = {TMin};
    // Strict comparisons drop repeated knots: 0 0 0 1 1 2 2 2 on [0, 2] gives 0, 1, 2. Without a
    // knot vector only the domain's ends remain.
    if (Crv->KnotVector != nullptr)
        for (int i = 0; i < Crv->Length + Crv->Order; i++)
            if (Crv->KnotVector[i] > Ends.back() && Crv->KnotVector[i] < TMax)
                Ends.push_back(Crv->KnotVector[i]);
    Ends.push_back(TMax);
    return Ends;
}

// Drops z; P is left unset when the evaluation fails.
bool PlanarPoint(const CagdCrvStruct *Crv, double t, double P[2])
{
    CagdRType E[3];
    if (!CagdCrvEvalE3(Crv, t, E))
        return false;
    P[0] = E[0];
    P[1] = E[1];
    return true;
}

// Either branch gives a curve the caller owns.
CagdCrvStruct *OpenCopy(const CagdCrvStruct *Crv)
{
    return Crv->GType == CAGD_CBSPLINE_TYPE ? CagdCnvrtBsp2OpenCrv(Crv) : CagdCrvCopy(Crv);
}

/* A then B as one curve, both consumed; either may be missing. */
CagdCrvStruct *Join(CagdCrvStruct *A, CagdCrvStruct *B)
{
    // The one present is handed back as it is, or null when both are missing.
    if (A == nullptr || B == nullptr)
        return A != nullptr ? A : B;
    CagdCrvStruct *M = CagdMergeCrvCrv(A, B, 1);
    CagdCrvFree(A);
    CagdCrvFree(B);
    return M;
}

/* Distance from (x, y) to the curve: the nearest of a fine polygon's */
/* vertices, refined by Newton's method on (C(t) - p) . C'(t) = 0.      */
double DistanceTo(const CagdCrvStruct *Crv, double x, double y)
{
    CagdRType Lo, Hi;
    CagdCrvDomain(Crv, &Lo, &Hi);
    const int n = 512;
    // The scan picks the start for Newton's method, which could otherwise settle on a farther
    // stationary point.
    double Best = HUGE_VAL, t = Lo;
    for (int i = 0; i <= n; i++) {
        double P[2];
        const double s = Lo + (Hi - Lo) * i / n;
        if (PlanarPoint(Crv, s, P) && std::hypot(P[0] - x, P[1] - y) < Best) {
            Best = std::hypot(P[0] - x, P[1] - y);
            t = s;
        }
    }
    for (int It = 0; It < 20; It++) {
        CagdRType D[3][3];
        if (!CagdCrvEvalDerivsE3(Crv, t, 2, D))
            break;
        const double dx = D[0][0] - x, dy = D[0][1] - y, f = dx * D[1][0] + dy * D[1][1],
                     df = D[1][0] * D[1][0] + D[1][1] * D[1][1] + dx * D[2][0] + dy * D[2][1];
        // No step can be taken from a zero or NaN derivative; Best then stands as found so far.
        if (!(std::fabs(df) > 0.0))
            break;
        // Clamped because a step may leave the domain. Best keeps the minimum, so a bad step
        // cannot worsen the result.
        t = std::clamp(t - f / df, static_cast<double>(Lo), static_cast<double>(Hi));
        Best = std::min(Best, std::hypot(dx, dy));
    }
    // The loop measures the distance before each step, so the last t still has to be measured.
    double P[2];
    return PlanarPoint(Crv, t, P) ? std::min(Best, std::hypot(P[0] - x, P[1] - y)) : Best;
}

/* Whether every sample of A lies on B (within Near). */
bool LiesOn(const CagdCrvStruct *A, const CagdCrvStruct *B, double Near)
{
    CagdRType Lo, Hi;
    CagdCrvDomain(A, &Lo, &Hi);
    // The shift by 0.37 keeps samples off the domain's ends: the first lies at 0.37 / 16, about
    // 0.023 of the way. A sample that cannot be evaluated counts as off the curve.
    for (int i = 0; i < 16; i++) {
        double P[2];
        if (!PlanarPoint(A, Lo + (Hi - Lo) * (i + 0.37) / 16, P) || DistanceTo(B, P[0], P[1]) > Near)
            return false;
    }
    return true;
}

} // namespace

// Adds up the signed turns of the direction from (x, y) to successive curve points: about 1 inside
// a simple counter-clockwise curve, -1 inside a clockwise one, 0 outside.
double WindingNumber(const CagdCrvStruct *Crv, double x, double y)
{
    const std::vector<double> Ends = SpanEnds(Crv);
    // About 1024 steps in all but at least 64 per span: 4 spans get 256 each, 32 spans get 64.
    const int PerSpan = std::max(64, 1024 / static_cast<int>(Ends.size() - 1));
    double Turn = 0.0, Prev = 0.0;
    bool First = true;
    for (std::size_t s = 0; s + 1 < Ends.size(); s++)
        for (int i = 0; i <= PerSpan; i++) {
            double P[2];
            // A later span's start repeats the previous span's end and is skipped.
            if ((s > 0 && i == 0) || !PlanarPoint(Crv, Ends[s] + (Ends[s + 1] - Ends[s]) * i / PerSpan, P))
                continue;
            const double a = std::atan2(P[1] - y, P[0] - x);
            if (!First) {
                double d = a - Prev;
                // Takes out the jump of atan2 at pi: from 3.0 to -3.0 the difference -6 becomes
                // 0.283. This holds while one step turns by less than half a turn.
                d -= 2.0 * M_PI * std::round(d / (2.0 * M_PI));
                Turn += d;
            }
            Prev = a;
            First = false;
        }
    return Turn / (2.0 * M_PI);
}

// Each curve is checked, copied and oriented first; then come the test for one curve traced twice,
// the intersections, the arcs between them and last each arc's side.
bool CrvPairArcs::Cut(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Eps, const char *Who)
{
    const CagdCrvStruct *In[2] = {Crv1, Crv2};
    for (int k = 0; k < 2; k++) {
        if (In[k] == nullptr) {
            SymbFatalError(LIB_ERR_NULL_ARGUMENT);
            return false;
        }
        if (CAGD_NUM_OF_PT_COORD(In[k]->PType) < 2) {
            SymbFatalError(LIB_ERR_WRONG_PT_TYPE);
            return false;
        }
        if (!CagdIsClosedCrv(In[k])) {
            VornFatalErrorPrintf("%s: curve %d is not closed.\n", Who, k + 1);
            return false;
        }
        C_[k].reset(OpenCopy(In[k]));
        if (C_[k] == nullptr)
            return false;
        // A negative area means clockwise. Both curves must run the same way round, or the arcs
        // picked in Loops would not chain end to start. The reversed copy is made before reset
        // frees the old curve.
        if (SymbCrvEnclosedAreaEval(C_[k].get()) < 0.0) {
            C_[k].reset(CagdCrvReverse(C_[k].get()));
            Flipped_[k] = true;
            if (C_[k] == nullptr)
                return false;
        }
        CagdCrvDomain(C_[k].get(), &TMin_[k], &TMax_[k]);
    }

    double Size = 0.0;
    for (int k = 0; k < 2; k++)
        for (double t : SpanEnds(C_[k].get())) {
            double P[2];
            if (PlanarPoint(C_[k].get(), t, P))
                Size = std::max({Size, std::fabs(P[0]), std::fabs(P[1])});
        }
    // Relative to the largest coordinate, with a floor: coordinates up to 500 give 5e-7, those
    // below 1 give 1e-9.
    const double Near = 1e-9 * std::max(Size, 1.0);
    Arcs_.clear();
    /* One curve traced twice bounds one region: the first curve's arc   */
    /* is inside the second and the second's outside the first, so the   */
    /* union and the intersection are that region and the difference is  */
    /* empty (and the intersection search never runs along the overlap). */
    if (LiesOn(C_[0].get(), C_[1].get(), Near) && LiesOn(C_[1].get(), C_[0].get(), Near)) {
        Arcs_.push_back({0, TMin_[0], TMax_[0], -1, -1, true});
        Arcs_.push_back({1, TMin_[1], TMax_[1], -1, -1, false});
        return true;
    }

    /* The intersections, a point at the seam of a closed curve counted  */
    /* at its domain's start, points that coincide in the plane once.    */
    struct Vertex {
        double T[2], P[2];
    };
    std::vector<Vertex> Vs;
    CagdPtStruct *Pts = CagdCrvCrvInter(C_[0].get(), C_[1].get(), Eps);
    for (const CagdPtStruct *p = Pts; p != nullptr; p = p->Pnext) {
        Vertex V;
        for (int k = 0; k < 2; k++) {
            const double Period = TMax_[k] - TMin_[k];
            // Without this a hit at the seam could be sorted as the last vertex instead of the
            // first; on [0, 1] a parameter of 1 - 1e-11 becomes 0.
            V.T[k] = TMax_[k] - p->Pt[k] < 1e-10 * Period ? TMin_[k] : p->Pt[k];
        }
        if (!PlanarPoint(C_[0].get(), V.T[0], V.P))
            continue;
        const bool Seen = std::any_of(
            Vs.begin(), Vs.end(), [&](const Vertex &W) { return std::hypot(W.P[0] - V.P[0], W.P[1] - V.P[1]) < Near; });
        if (!Seen)
            Vs.push_back(V);
    }
    CagdPtFreeList(Pts);

    for (int k = 0; k < 2; k++) {
        const double Period = TMax_[k] - TMin_[k];
        // Indices are sorted rather than Vs, since V0 and V1 must number the same vertices for
        // both curves.
        std::vector<int> Order(Vs.size());
        for (std::size_t i = 0; i < Vs.size(); i++)
            Order[i] = static_cast<int>(i);
        std::sort(Order.begin(), Order.end(), [&](int a, int b) { return Vs[a].T[k] < Vs[b].T[k]; });
        // A curve that meets no other stays whole, and the loop below then does nothing.
        if (Order.empty())
            Arcs_.push_back({k, TMin_[k], TMax_[k], -1, -1, false});
        for (std::size_t i = 0; i < Order.size(); i++) {
            const int a = Order[i], b = Order[(i + 1) % Order.size()];
            // The last arc runs on past the domain's end to the first vertex: vertices at 0.2 and
            // 0.7 on [0, 1] give arcs 0.2 to 0.7 and 0.7 to 1.2. A single vertex gives one arc of
            // a full period.
            const double T0 = Vs[a].T[k], T1 = i + 1 < Order.size() ? Vs[b].T[k] : Vs[b].T[k] + Period;
            Arcs_.push_back({k, T0, T1, a, b, false});
        }
    }
    for (Arc &A : Arcs_) {
        const double Period = TMax_[A.K] - TMin_[A.K];
        // An arc does not cross the other curve between its ends, so its midpoint decides for all
        // of it. For 0.9 to 1.2 on [0, 1] the midpoint 1.05 is taken back to 0.05.
        double t = 0.5 * (A.T0 + A.T1), P[2];
        if (t > TMax_[A.K])
            t -= Period;
        if (!PlanarPoint(C_[A.K].get(), t, P))
            return false;
        A.Inside = std::fabs(WindingNumber(C_[1 - A.K].get(), P[0], P[1])) > 0.5;
    }
    return true;
}

// Picks the arcs that bound the region, then chains them by vertex numbers. The difference walks
// the second curve's inside arcs backwards, since they bound a hole cut into the first region.
// Another Op picks nothing and gives no loops.
bool CrvPairArcs::Loops(int Op, std::vector<Loop> &Out) const
{
    std::vector<LoopArc> Chosen;
    for (std::size_t i = 0; i < Arcs_.size(); i++) {
        const Arc &A = Arcs_[i];
        const int a = static_cast<int>(i);
        if (Op == 1 && !A.Inside)
            Chosen.push_back({a, false});
        else if (Op == 2 && A.Inside)
            Chosen.push_back({a, false});
        else if (Op == 3 && A.K == 0 && !A.Inside)
            Chosen.push_back({a, false});
        else if (Op == 3 && A.K == 1 && A.Inside)
            Chosen.push_back({a, true});
    }
    // The vertices where an arc starts and ends as walked; a reversed arc swaps them.
    auto From = [&](const LoopArc &L) { return L.Reversed ? Arcs_[L.Arc].V1 : Arcs_[L.Arc].V0; };
    auto To = [&](const LoopArc &L) { return L.Reversed ? Arcs_[L.Arc].V0 : Arcs_[L.Arc].V1; };
    std::vector<bool> Used(Chosen.size(), false);
    Out.clear();
    for (std::size_t s = 0; s < Chosen.size(); s++) {
        if (Used[s])
            continue;
        Used[s] = true;
        Loop L = {Chosen[s]};
        const int Start = From(Chosen[s]);
        int At = To(Chosen[s]);
        // A whole curve has -1 at both ends and so closes at once as a loop of its own.
        while (At != Start) {
            std::size_t n = 0;
            while (n < Chosen.size() && (Used[n] || From(Chosen[n]) != At))
                n++;
            // No unused arc leaves this vertex, so the loop stays open; Out may already hold
            // earlier loops.
            if (n == Chosen.size())
                return false;
            Used[n] = true;
            L.push_back(Chosen[n]);
            At = To(Chosen[n]);
        }
        Out.push_back(std::move(L));
    }
    return true;
}

// The result is a new curve that the caller must free, or null on failure.
CagdCrvStruct *CrvPairArcs::ArcCurve(const LoopArc &L) const
{
    const Arc &A = Arcs_[L.Arc];
    const CagdCrvStruct *C = C_[A.K].get();
    const double Lo = TMin_[A.K], Hi = TMax_[A.K], Period = Hi - Lo, Tiny = 1e-12 * Period;
    CagdCrvStruct *R = nullptr;
    // A whole curve is copied, an arc within the domain is cut out, and one across the seam is put
    // together from two parts.
    if (A.V0 < 0)
        R = CagdCrvCopy(C);
    else if (A.T1 <= Hi + Tiny)
        R = CagdCrvRegionFromCrv(C, A.T0, std::min(A.T1, Hi));
    else {
        // For 0.7 to 1.2 on [0, 1] Head is 0.7 to 1 and Tail 0 to 0.2. A part no longer than Tiny
        // is left out, as there is no region to extract.
        CagdCrvStruct *Head = A.T0 < Hi - Tiny ? CagdCrvRegionFromCrv(C, A.T0, Hi) : nullptr;
        CagdCrvStruct *Tail = A.T1 - Period > Lo + Tiny ? CagdCrvRegionFromCrv(C, Lo, A.T1 - Period) : nullptr;
        R = Join(Head, Tail);
    }
    if (R != nullptr && L.Reversed) {
        // The reversal is a separate curve, so the forward one is freed here.
        CagdCrvStruct *Rev = CagdCrvReverse(R);
        CagdCrvFree(R);
        R = Rev;
    }
    return R;
}

// Joins the arcs in loop order. Join consumes both its curves, so R is the one curve to free when
// a later arc fails.
CagdCrvStruct *CrvPairArcs::LoopCurve(const Loop &L) const
{
    CagdCrvStruct *R = nullptr;
    for (const LoopArc &A : L) {
        CagdCrvStruct *Piece = ArcCurve(A);
        if (Piece == nullptr) {
            CagdCrvFree(R);
            return nullptr;
        }
        R = R == nullptr ? Piece : Join(R, Piece);
        if (R == nullptr)
            return nullptr;
    }
    return R;
}

} // namespace vrn_crv_loops
