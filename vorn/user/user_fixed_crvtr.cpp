/* Lines of a fixed principal curvature: the zero lines of (k1 - k)(k2 - k),
 * which is smooth where the principal curvatures are not (at umbilics),
 * contoured over the parameter plane. */
#include <algorithm>
#include <cmath>
#include <limits>

#include "user/user_contour_grid.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/symb_lib.h"
#include "vorn/user_lib.h"

// Returns the lines as a polyline object, or null when an argument is rejected or no line comes
// out.
IPObjectStruct *UserSrfFixedCurvatureLines(const CagdSrfStruct *Srf, VrnRType k, VrnRType StepSize, VrnRType SubdivTol,
                                           VrnRType NumericTol, int Euclidean)
{
    if (Srf == nullptr) {
        VornFatalErrorPrintf("UserSrfFixedCurvatureLines: no surface");
        return nullptr;
    }
    // The negated comparisons turn away NaN as well as zero and negative values.
    if (!(StepSize > 0.0) || !(SubdivTol > 0.0) || !(NumericTol > 0.0)) {
        VornFatalErrorPrintf("UserSrfFixedCurvatureLines: the tolerances must be positive (step %g, subdivision "
                             "%g, numeric %g)",
                             StepSize, SubdivTol, NumericTol);
        return nullptr;
    }
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    // The step is the smaller of StepSize and SubdivTol, scaled by the longer side of the domain:
    // 0.1 and 0.01 over [0, 2] x [0, 1] give 0.02.
    vrn_user::ContourGrid G(
        [Srf, k](double u, double v) {
            CagdRType k1, k2;
            CagdVType D1, D2;
            // A failed evaluation gives NaN rather than 0, which would read as a point on a line.
            if (!SymbEvalSrfCurvature(Srf, u, v, true, &k1, &k2, D1, D2))
                return std::numeric_limits<double>::quiet_NaN();
            return (k1 - k) * (k2 - k);
        },
        U0, U1, V0, V1, std::min(StepSize, SubdivTol) * std::max(U1 - U0, V1 - V0), NumericTol);
    IPPolygonStruct *Pls = vrn_user::ContourPolylines(Srf, vrn_user::TraceContours(G), Euclidean != 0);
    return Pls != nullptr ? IPGenPOLYLINEObject(Pls) : nullptr;
}
