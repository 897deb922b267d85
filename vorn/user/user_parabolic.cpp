/* Parabolic lines of surfaces: the zero set of the Gaussian curvature,
 * contoured over a grid of the parameter plane, as polylines or as the cut
 * of the surface into its elliptic and hyperbolic pieces.
 *
 * K itself is contoured, not the numerator of its symbolic field: at the
 * knots of a surface that is only C1 in its parameters (the quarter arcs of
 * a rational circle) the numerator jumps by a positive factor, and a
 * parabolic line there is a sign change without a zero of the numerator,
 * while K stays continuous. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "user/user_contour_grid.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/symb_lib.h"
#include "vorn/trim_lib.h"
#include "vorn/user_lib.h"

IPObjectStruct *UserSrfParabolicLines(const CagdSrfStruct *Srf, VrnRType StepSize, VrnRType SubdivTol,
                                      VrnRType NumericTol, int Euclidean, int Decompose)
{
    if (Srf == nullptr) {
        VornFatalErrorPrintf("UserSrfParabolicLines: no surface");
        return nullptr;
    }
    if (!(StepSize > 0.0) || !(SubdivTol > 0.0) || !(NumericTol > 0.0)) {
        VornFatalErrorPrintf("UserSrfParabolicLines: the tolerances must be positive (step %g, subdivision %g, "
                             "numeric %g)",
                             StepSize, SubdivTol, NumericTol);
        return nullptr;
    }
    CagdSrfStruct *K = SymbSrfGaussCurvature(Srf, false);
    if (K == nullptr) {
        VornFatalErrorPrintf("UserSrfParabolicLines: no Gaussian curvature field for the surface");
        return nullptr;
    }
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    const double Step = std::min(StepSize, SubdivTol) * std::max(U1 - U0, V1 - V0);
    vrn_user::ContourGrid G(
        [K](double u, double v) {
            CagdRType R[CAGD_MAX_PT_SIZE];
            CagdSrfEvalToData(K, u, v, R);
            return CAGD_IS_RATIONAL_PT(K->PType) ? R[1] / R[0] : R[1];
        },
        U0, U1, V0, V1, Step, NumericTol);
    /* K identically zero (a developable surface) against the surface's    */
    /* size.                                                                 */
    CagdBBoxStruct BBox;
    CagdSrfBBox(Srf, &BBox);
    const double Diag = std::hypot(BBox.Max[0] - BBox.Min[0], BBox.Max[1] - BBox.Min[1], BBox.Max[2] - BBox.Min[2]);
    if (!(G.MaxAbs() * Diag * Diag > 1e-9)) {
        CagdSrfFree(K);
        VornFatalErrorPrintf("UserSrfParabolicLines: the Gaussian curvature is zero everywhere on the surface");
        return nullptr;
    }
    const std::vector<std::vector<vrn_user::ContourUV>> Lines = vrn_user::TraceContours(G);
    CagdSrfFree(K);

    IPObjectStruct *Result = nullptr;
    if (Decompose) {
        IPPolygonStruct *UV = vrn_user::ContourPolylines(Srf, Lines, false);
        TrimSrfStruct *Pieces = TrimSrfsFromContours(Srf, UV);
        IPFreePolygonList(UV);
        if (Pieces != nullptr)
            Result = IPGenTRIMSRFObject(Pieces);
    } else if (IPPolygonStruct *Pls = vrn_user::ContourPolylines(Srf, Lines, Euclidean != 0))
        Result = IPGenPOLYLINEObject(Pls);
    return Result;
}
