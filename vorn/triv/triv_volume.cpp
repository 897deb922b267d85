/* The volume of a trivariate: the integral of its Jacobian determinant over
 * the domain, cell by cell between the knots. In a polynomial cell the
 * determinant is a polynomial whose degree Gauss-Legendre sampling covers
 * exactly; rational cells, and cells where the absolute value is taken,
 * are halved in all three directions until the halves agree with the
 * whole. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "symb/symb_poly.h"
#include "triv/triv_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_lib.h"

namespace {

using vrn_triv::TVDir;

/* Gauss-Legendre points of one direction on [0, 1]. */
struct VolRule {
    // Parallel arrays: Weights[i] belongs to Nodes[i].
    std::vector<double> Nodes, Weights;
};

/* The Jacobian determinant of TV at (u, v, w). */
double JacobianDet(const TrivTVStruct *TV, const TVDir Dirs[3], const double t[3])
{
    // Each row holds the Order basis values first and their Order first derivatives after them,
    // hence twice the maximal order.
    CagdRType B[3][2 * CAGD_MAX_BSP_ORDER];
    int Off[3][CAGD_MAX_BSP_ORDER], Ord[3];
    for (int d = 0; d < 3; d++) {
        int First = 0;
        vrn_cagd::DirBasis(Dirs[d].Kind, Dirs[d].KV, Dirs[d].Length, Dirs[d].Order, Dirs[d].Periodic, t[d], 1, B[d],
                           &First);
        Ord[d] = Dirs[d].Order;
        // The offsets wrap modulo Length for periodic directions and already include the stride.
        // With Length 5, First 3 and Order 4 the indices are 3, 4, 0, 1.
        for (int j = 0; j < Ord[d]; j++)
            Off[d][j] = ((First + j) % Dirs[d].Length) * Dirs[d].Stride;
    }
    /* H[0] the homogeneous point, H[1 + d] its derivative along d. */
    double H[4][CAGD_MAX_PT_SIZE] = {};
    // c0 is 0 only when there is a weight to sum. Capping c1 at 3 leaves coordinates past the
    // third out of the volume.
    const int c0 = vrn_cagd::FirstCoord(TV->PType), c1 = std::min(vrn_cagd::LastCoord(TV->PType), 3);
    for (int c = c0; c <= c1; c++) {
        const CagdRType *P = TV->Points[c];
        for (int k = 0; k < Ord[2]; k++)
            for (int j = 0; j < Ord[1]; j++)
                for (int i = 0; i < Ord[0]; i++) {
                    // One pass over the tensor product gathers the point and its three partials;
                    // each partial replaces just its own direction's basis value by the
                    // derivative.
                    const double p = P[Off[2][k] + Off[1][j] + Off[0][i]];
                    const double bu = B[0][i], bv = B[1][j], bw = B[2][k];
                    const double du = B[0][Ord[0] + i], dv = B[1][Ord[1] + j], dw = B[2][Ord[2] + k];
                    H[0][c] += bu * bv * bw * p;
                    H[1][c] += du * bv * bw * p;
                    H[2][c] += bu * dv * bw * p;
                    H[3][c] += bu * bv * dw * p;
                }
    }
    const bool Rational = c0 == 0;
    double J[3][3];
    for (int d = 0; d < 3; d++)
        for (int x = 0; x < 3; x++) {
            // A coordinate the point type lacks gives a column of zeros, so the determinant, and
            // with it the volume, is zero for a planar trivariate.
            if (x + 1 > c1) {
                J[d][x] = 0.0;
                continue;
            }
            /* (X / W)' = (X' - (X / W) W') / W. */
            J[d][x] = Rational ? (H[1 + d][x + 1] - H[0][x + 1] / H[0][0] * H[1 + d][0]) / H[0][0] : H[1 + d][x + 1];
        }
    // Rows are the u, v and w derivatives, so the sign tells whether the three directions form a
    // right-handed or a left-handed frame.
    return J[0][0] * (J[1][1] * J[2][2] - J[1][2] * J[2][1]) - J[0][1] * (J[1][0] * J[2][2] - J[1][2] * J[2][0]) +
           J[0][2] * (J[1][0] * J[2][1] - J[1][1] * J[2][0]);
}

struct VolCell {
    double Lo[3], Hi[3];
};

// The constructor fixes the sampling rules, and Integrate drives CellQuad and Refine over the knot
// cells. Samples is shared by all cells and is not reset, so a second Integrate on the same object
// would start with what the first left over. The trivariate is held by pointer and must outlive
// the object.
class VolIntegrator {
public:
    VolIntegrator(const TrivTVStruct *TV, bool Absolute) : TV(TV), Absolute(Absolute)
    {
        const bool Rational = CAGD_IS_RATIONAL_PT(TV->PType);
        for (int d = 0; d < 3; d++) {
            Dirs[d] = vrn_triv::DirOf(TV, d);
            /* The determinant has degree 3 (Order - 1) - 1 in each variable. */
            const int n = (3 * Dirs[d].Order - 2 + 1) / 2 + (Rational || Absolute ? 2 : 0);
            // n points integrate degree 2n - 1 exactly. Order 4 gives degree 8 and n = 11 / 2 = 5,
            // which covers degree 9; the two extra points of the adaptive case make it 7.
            vrn_symb::GaussLegendre01(std::max(n, 1), Rules[d].Nodes, Rules[d].Weights);
        }
        Adaptive = Rational || Absolute;
    }

    double CellQuad(const VolCell &C)
    {
        double Sum = 0.0;
        double t[3];
        for (size_t k = 0; k < Rules[2].Nodes.size(); k++) {
            t[2] = C.Lo[2] + (C.Hi[2] - C.Lo[2]) * Rules[2].Nodes[k];
            for (size_t j = 0; j < Rules[1].Nodes.size(); j++) {
                t[1] = C.Lo[1] + (C.Hi[1] - C.Lo[1]) * Rules[1].Nodes[j];
                for (size_t i = 0; i < Rules[0].Nodes.size(); i++) {
                    t[0] = C.Lo[0] + (C.Hi[0] - C.Lo[0]) * Rules[0].Nodes[i];
                    const double J = JacobianDet(TV, Dirs, t);
                    Sum +=
                        Rules[0].Weights[i] * Rules[1].Weights[j] * Rules[2].Weights[k] * (Absolute ? std::fabs(J) : J);
                }
            }
        }
        // Every evaluation is charged to the shared budget, the rough pass included. At order 4 in
        // all directions an adaptive cell costs 7 * 7 * 7 = 343 samples, so one Refine call costs
        // 2744.
        Samples -= static_cast<long>(Rules[0].Nodes.size() * Rules[1].Nodes.size() * Rules[2].Nodes.size());
        // The rules are for [0, 1], so the weighted sum is scaled by the cell's parameter volume.
        return Sum * (C.Hi[0] - C.Lo[0]) * (C.Hi[1] - C.Lo[1]) * (C.Hi[2] - C.Lo[2]);
    }

    /* The cell's integral, given its estimate Whole; Tol is its share of  */
    /* the error allowed.                                                   */
    double Refine(const VolCell &C, double Whole, double Tol, int Depth)
    {
        VolCell Kids[8];
        double Parts[8], Sum = 0.0;
        for (int k = 0; k < 8; k++) {
            for (int d = 0; d < 3; d++) {
                const double Mid = 0.5 * (C.Lo[d] + C.Hi[d]);
                // Bit d of k chooses the half along direction d: k = 5 is upper in u and w and
                // lower in v.
                const bool Upper = (k >> d) & 1;
                Kids[k].Lo[d] = Upper ? Mid : C.Lo[d];
                Kids[k].Hi[d] = Upper ? C.Hi[d] : Mid;
            }
            Parts[k] = CellQuad(Kids[k]);
            Sum += Parts[k];
        }
        // The sum of the eight parts is returned as the finer estimate, even if depth or budget
        // stops the work before the tolerance is met. A NaN sum fails the first test, so only the
        // other two can end its recursion.
        if (std::fabs(Sum - Whole) <= Tol || Depth >= 12 || Samples <= 0)
            return Sum;
        double Refined = 0.0;
        // Each part is passed on as the child's Whole, so it is not computed again, and an eighth
        // of Tol each keeps the children's total within Tol.
        for (int k = 0; k < 8; k++)
            Refined += Refine(Kids[k], Parts[k], Tol / 8.0, Depth + 1);
        return Refined;
    }

    // Works in two passes, because the tolerance of the refinement depends on the rough integrals
    // of all cells. Returns false when a direction has no span or the result is not finite.
    bool Integrate(double &Volume)
    {
        std::vector<double> Breaks[3];
        for (int d = 0; d < 3; d++) {
            const TVDir &D = Dirs[d];
            if (D.Kind == vrn_cagd::BASIS_BSPLINE)
                Breaks[d] = vrn_cagd::KnotBreaks(D.KV, vrn_cagd::EvalLen(D.Length, D.Order, D.Periodic), D.Order);
            else
                Breaks[d] = {0.0, 1.0};
            if (Breaks[d].size() < 2)
                return false;
        }
        std::vector<VolCell> Cells;
        std::vector<double> Rough;
        double Mag = 0.0;
        for (size_t k = 0; k + 1 < Breaks[2].size(); k++)
            for (size_t j = 0; j + 1 < Breaks[1].size(); j++)
                for (size_t i = 0; i + 1 < Breaks[0].size(); i++) {
                    Cells.push_back({{Breaks[0][i], Breaks[1][j], Breaks[2][k]},
                                     {Breaks[0][i + 1], Breaks[1][j + 1], Breaks[2][k + 1]}});
                    Rough.push_back(CellQuad(Cells.back()));
                    // Magnitudes are added, not signed values, so cells that cancel each other do
                    // not drive the tolerance towards zero.
                    Mag += std::fabs(Rough.back());
                }
        Volume = 0.0;
        // Each cell gets an equal share of the allowed error: Mag = 8 over 4 cells gives 2e-12.
        // Without refinement the rough value is already the exact rule's result.
        for (size_t c = 0; c < Cells.size(); c++)
            Volume +=
                Adaptive ? Refine(Cells[c], Rough[c], 1e-12 * Mag / static_cast<double>(Cells.size()), 0) : Rough[c];
        return std::isfinite(Volume);
    }

private:
    const TrivTVStruct *TV;
    bool Absolute, Adaptive = false;
    TVDir Dirs[3];
    VolRule Rules[3];
    /* Evaluations left: the refinement stops there with what it has. */
    long Samples = 2000000;
};

} // namespace

// VolType 0 integrates the absolute determinant, any other value the signed one. If a trivariate
// folds over, with parts of +2 and -0.5, the results are 2.5 and 1.5. A return of 0.0 can also
// mean a rejected trivariate or a failed integration.
CagdRType TrivTVVolume(const TrivTVStruct *TV, CagdBType VolType)
{
    if (!vrn_triv::TVOk(TV))
        return 0.0;
    double Volume = 0.0;
    VolIntegrator I(TV, VolType == 0);
    if (!I.Integrate(Volume)) {
        TrivFatalError(LIB_ERR_DEGENERATE);
        return 0.0;
    }
    return Volume;
}
