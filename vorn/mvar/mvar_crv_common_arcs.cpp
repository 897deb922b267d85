/* Common arcs of planar curves: samples of a piece of one curve projected
 * onto the other by Newton's method on (C(t) - P) . C'(t), and the arcs of
 * adjacent pieces joined. */
#include "mvar/mvar_crv_common_arcs.h"

#include <algorithm>
#include <cmath>

#include "vorn/cagd_lib.h"

namespace vrn_crv_arcs {

namespace {

/* The parameter of Crv in [Lo, Hi] nearest to P (x, y) and the distance. */
double Nearest(const CagdCrvStruct *Crv, const double P[2], double Lo, double Hi, double &t)
{
    auto Dist = [&](double s) {
        CagdRType Q[3];
        CagdCrvEvalE3(Crv, s, Q);
        return std::hypot(Q[0] - P[0], Q[1] - P[1]);
    };
    double Best = HUGE_VAL;
    // Nine even samples pick the starting point, since Newton's method alone could settle on a
    // farther local minimum.
    for (int k = 0; k <= 8; k++) {
        const double s = Lo + (Hi - Lo) * k / 8, d = Dist(s);
        if (d < Best) {
            Best = d;
            t = s;
        }
    }
    for (int It = 0; It < 12; It++) {
        CagdRType D[3][3];
        CagdCrvEvalDerivsE3(Crv, t, 2, D);
        // g is half the derivative of the squared distance, and dg is the derivative of g.
        const double ex = D[0][0] - P[0], ey = D[0][1] - P[1], g = ex * D[1][0] + ey * D[1][1],
                     dg = D[1][0] * D[1][0] + D[1][1] * D[1][1] + ex * D[2][0] + ey * D[2][1];
        // Without positive curvature the step could head for a maximum, so the search stops at the
        // current t.
        if (!(dg > 0.0))
            break;
        // Clamping keeps t inside the window; when it is held at an end the step becomes zero and
        // the loop finishes.
        const double s = std::clamp(t - g / dg, Lo, Hi), Step = std::fabs(s - t);
        t = s;
        if (Step <= 1e-15 * (Hi - Lo))
            break;
    }
    return std::min(Best, Dist(t));
}

} // namespace

bool PieceOnCurve(const CagdCrvStruct *Crv1, double A0, double A1, const CagdCrvStruct *Crv2, double B0, double B1,
                  double Tol, Arc &Out)
{
    CagdRType T0, T1;
    CagdCrvDomain(Crv2, &T0, &T1);
    // The window reaches one width of [B0, B1] past each end, cut to the domain: [0.25, 0.5] in
    // [0, 1] gives [0, 0.75].
    const double W = B1 - B0, Lo = std::max(T0, B0 - W), Hi = std::min(T1, B1 + W);
    double Prev = 0.0;
    for (int k = 0; k <= 4; k++) {
        const double s = A0 + (A1 - A0) * k / 4;
        CagdRType P[3];
        CagdCrvEvalE3(Crv1, s, P);
        double t = 0.0;
        if (Nearest(Crv2, P, Lo, Hi, t) > Tol)
            return false;
        /* The samples' nearest points in order along Crv2. */
        if (k >= 2 && (t - Prev) * (Prev - Out.T2[0]) < 0.0)
            return false;
        // The order test reads this from the third sample on, so 0.2, 0.3, 0.25 is refused while a
        // steadily falling run passes. It is written before the piece is accepted, so Out holds an
        // arc only when the result is true.
        if (k == 0)
            Out.T2[0] = t;
        Prev = t;
    }
    Out.T1[0] = A0;
    Out.T1[1] = A1;
    Out.T2[1] = Prev;
    // A piece whose first and last samples land on the same parameter of Crv2 has no extent there
    // and is not an arc.
    return Out.T2[1] != Out.T2[0];
}

double ClosestOnArc(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, const Arc &A, double T[2])
{
    CagdRType T0, T1;
    CagdCrvDomain(Crv2, &T0, &T1);
    // T2 falls when the curves run in opposite directions, so its ends are sorted before the
    // window is built.
    const double B0 = std::min(A.T2[0], A.T2[1]), B1 = std::max(A.T2[0], A.T2[1]), W = B1 - B0,
                 Lo = std::max(T0, B0 - W), Hi = std::min(T1, B1 + W);
    double Best = HUGE_VAL;
    for (int k = 0; k <= 32; k++) {
        const double s = A.T1[0] + (A.T1[1] - A.T1[0]) * k / 32;
        CagdRType P[3];
        CagdCrvEvalE3(Crv1, s, P);
        double t = 0.0;
        const double d = Nearest(Crv2, P, Lo, Hi, t);
        if (d < Best) {
            Best = d;
            T[0] = s;
            T[1] = t;
        }
    }
    return Best;
}

std::vector<Arc> MergeArcs(const std::vector<Arc> &Arcs, double Gap1, double Gap2, std::vector<int> *Into)
{
    std::vector<int> Order(Arcs.size());
    for (std::size_t i = 0; i < Arcs.size(); i++)
        Order[i] = static_cast<int>(i);
    // Sorting by the start in t1 lets one forward pass grow each arc; it relies on T1[0] not
    // exceeding T1[1].
    std::sort(Order.begin(), Order.end(), [&](int a, int b) { return Arcs[a].T1[0] < Arcs[b].T1[0]; });
    std::vector<Arc> Out;
    std::vector<int> Of(Arcs.size(), -1);
    for (std::size_t i = 0; i < Order.size(); i++) {
        if (Of[Order[i]] >= 0)
            continue;
        // Nothing else is appended until A is finished, so this is the slot A will take in Out.
        const int Index = static_cast<int>(Out.size());
        Arc A = Arcs[Order[i]];
        Of[Order[i]] = Index;
        /* Later arcs that continue A in both parameters extend it. */
        for (std::size_t j = i + 1; j < Order.size(); j++) {
            const Arc &B = Arcs[Order[j]];
            if (Of[Order[j]] >= 0 || B.T1[0] > A.T1[1] + Gap1)
                continue;
            // The range is rebuilt for each candidate because A may have grown, and only the
            // candidate's start in t2 has to fall within it.
            const double Lo = std::min(A.T2[0], A.T2[1]) - Gap2, Hi = std::max(A.T2[0], A.T2[1]) + Gap2;
            if (B.T2[0] < Lo || B.T2[0] > Hi)
                continue;
            Of[Order[j]] = Index;
            // Both ends move together to keep the direction in t2: [0, 0.25] at 0.8 to 0.6 joined
            // with [0.25, 0.5] at 0.6 to 0.4 gives [0, 0.5] at 0.8 to 0.4. An arc ending no later
            // in t1 is absorbed without changing A.
            if (B.T1[1] > A.T1[1]) {
                A.T1[1] = B.T1[1];
                A.T2[1] = B.T2[1];
            }
        }
        Out.push_back(A);
    }
    if (Into != nullptr)
        *Into = std::move(Of);
    return Out;
}

} // namespace vrn_crv_arcs
