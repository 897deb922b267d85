/* Coincident points of an array: for each point the first one it meets. */
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "vorn/geom_lib.h"
#include "vorn/vrn_base.h"

// For each point, the result holds the smallest index among itself and the points within Tol of
// it, in an array from VornMalloc. Closeness isn't carried along chains: with Tol 1 and points at
// 0, 0.9 and 1.8 on a line, the result is 0, 0, 1, not 0, 0, 0.
int *GMMergeFindSimilarPoints(const VrnRType *Pts, int Dim, int NumPts, VrnRType Tol)
{
    // Written as a negated comparison so that a NaN tolerance is refused as well.
    if (Pts == nullptr || Dim < 1 || NumPts < 1 || !(Tol >= 0.0)) {
        VornFatalError("GMMergeFindSimilarPoints: expected points, a dimension and a non-negative tolerance.");
        return nullptr;
    }
    auto Pt = [&](int i) { return Pts + static_cast<std::size_t>(i) * Dim; };
    auto Finite = [&](int i) {
        for (int c = 0; c < Dim; c++)
            if (!std::isfinite(Pt(i)[c]))
                return false;
        return true;
    };
    /* Sweep along the coordinate of widest spread: only points within Tol */
    /* in it can be within Tol in all of them.                             */
    int Axis = 0;
    VrnRType Widest = -1.0;
    for (int c = 0; c < Dim; c++) {
        VrnRType Lo = VORN_INFNTY, Hi = -VORN_INFNTY;
        for (int i = 0; i < NumPts; i++)
            if (std::isfinite(Pt(i)[c])) {
                Lo = std::min(Lo, Pt(i)[c]);
                Hi = std::max(Hi, Pt(i)[c]);
            }
        // A coordinate without finite values has Hi below Lo and is passed over; one of zero
        // spread can still win against the initial -1.
        if (Hi - Lo > Widest) {
            Widest = Hi - Lo;
            Axis = c;
        }
    }
    // Points with a NaN or infinite coordinate stay out of the sweep and keep their own index; a
    // NaN would also break the ordering std::sort relies on.
    std::vector<int> Order;
    for (int i = 0; i < NumPts; i++)
        if (Finite(i))
            Order.push_back(i);
    std::sort(Order.begin(), Order.end(), [&](int a, int b) { return Pt(a)[Axis] < Pt(b)[Axis]; });

    int *First = static_cast<int *>(VornMalloc(sizeof(int) * NumPts));
    std::iota(First, First + NumPts, 0);
    const VrnRType Tol2 = Tol * Tol;
    for (std::size_t a = 0; a < Order.size(); a++) {
        const int i = Order[a];
        // Order is sorted along Axis, so the gap only grows with b and the first one above Tol
        // ends the search.
        for (std::size_t b = a + 1; b < Order.size() && Pt(Order[b])[Axis] - Pt(i)[Axis] <= Tol; b++) {
            const int j = Order[b];
            VrnRType d2 = 0.0;
            for (int c = 0; c < Dim && d2 <= Tol2; c++)
                d2 += (Pt(i)[c] - Pt(j)[c]) * (Pt(i)[c] - Pt(j)[c]);
            if (d2 <= Tol2) {
                // Sweep order isn't index order, so either point may have the smaller index and
                // both entries are lowered.
                First[i] = std::min(First[i], j);
                First[j] = std::min(First[j], i);
            }
        }
    }
    return First;
}
