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
#include <map>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/symb_lib.h"
#include "vorn/trim_lib.h"
#include "vorn/user_lib.h"
#include "user/user_grid_contour.h"

namespace {

/* |Su x Sv| at (u, v). */
double NormalLength(const CagdSrfStruct *Srf, double u, double v)
{
    CagdRType Su[CAGD_MAX_PT_SIZE], Sv[CAGD_MAX_PT_SIZE];
    CagdSrfTangentToData(Srf, u, v, CAGD_CONST_U_DIR, false, Su);
    CagdSrfTangentToData(Srf, u, v, CAGD_CONST_V_DIR, false, Sv);
    const CagdRType *a = Su + 1, *b = Sv + 1; /* Coordinates follow the weight slot. */
    return std::sqrt(std::pow(a[1] * b[2] - a[2] * b[1], 2) + std::pow(a[2] * b[0] - a[0] * b[2], 2) +
                     std::pow(a[0] * b[1] - a[1] * b[0], 2));
}

/* The lines as polylines of (u, v, 0), or of S(u, v) when Euclidean. K    */
/* is not defined where the surface is singular (Su x Sv = 0, the poles of */
/* a sphere): the lines are cut where |Su x Sv| falls below 1e-4 of its    */
/* largest value.                                                           */
IPPolygonStruct *ParabolicPolylines(const CagdSrfStruct *Srf, const std::vector<std::vector<vorn_user::GridUV>> &Lines,
                                    bool Euclidean)
{
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    double MaxN = 0.0;
    for (int i = 0; i <= 16; i++)
        for (int j = 0; j <= 16; j++)
            MaxN = std::max(MaxN, NormalLength(Srf, U0 + (U1 - U0) * i / 16, V0 + (V1 - V0) * j / 16));
    IPPolygonStruct *Head = nullptr, **Tail = &Head;
    IPVertexStruct *VHead = nullptr, **VTail = &VHead;
    int Count = 0;
    auto EndRun = [&]() {
        if (Count >= 2) {
            *Tail = IPAllocPolygon(1, VHead, nullptr);
            Tail = &(*Tail)->Pnext;
        } else
            IPFreeVertexList(VHead);
        VHead = nullptr;
        VTail = &VHead;
        Count = 0;
    };
    for (const std::vector<vorn_user::GridUV> &L : Lines) {
        for (const vorn_user::GridUV &p : L) {
            if (!(NormalLength(Srf, p.u, p.v) > 1e-4 * MaxN)) {
                EndRun();
                continue;
            }
            IPVertexStruct *V = IPAllocVertex2(nullptr);
            if (Euclidean)
                CagdSrfEvalE3(Srf, p.u, p.v, V->Coord);
            else {
                V->Coord[0] = p.u;
                V->Coord[1] = p.v;
                V->Coord[2] = 0.0;
            }
            *VTail = V;
            VTail = &V->Pnext;
            Count++;
        }
        EndRun();
    }
    return Head;
}

} // namespace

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
    /* K itself, not the numerator of its field (see the top of the file). */
    vorn_user::ContourGrid G(
        [K](double u, double v) {
            CagdRType R[CAGD_MAX_PT_SIZE];
            CagdSrfEvalToData(K, u, v, R);
            return CAGD_IS_RATIONAL_PT(K->PType) ? R[1] / R[0] : R[1];
        },
        U0, U1, V0, V1, std::max(2, (int)std::ceil((U1 - U0) / Step)), std::max(2, (int)std::ceil((V1 - V0) / Step)),
        NumericTol);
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
    const std::vector<std::vector<vorn_user::GridUV>> Lines = G.TraceLines();
    CagdSrfFree(K);

    IPObjectStruct *Result = nullptr;
    if (Decompose) {
        IPPolygonStruct *UV = ParabolicPolylines(Srf, Lines, false);
        TrimSrfStruct *Pieces = TrimSrfsFromContours(Srf, UV);
        IPFreePolygonList(UV);
        if (Pieces != nullptr)
            Result = IPGenTRIMSRFObject(Pieces);
    } else if (IPPolygonStruct *Pls = ParabolicPolylines(Srf, Lines, Euclidean != 0))
        Result = IPGenPOLYLINEObject(Pls);
    return Result;
}
