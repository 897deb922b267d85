/* The folds of a trivariate map: the iso-surface of value zero of its
 * exact Jacobian determinant, marched over a grid of the domain. */
#include <cmath>
#include <memory>

#include "vorn/attribut.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/mrch_cube.h"
#include "vorn/mvar_lib.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"
#include "vorn/user_lib.h"

namespace {

// Lets the unique_ptr below release the Jacobian through TrivTVFree on each way out of the
// function.
struct TVFree {
    void operator()(TrivTVStruct *TV) const { TrivTVFree(TV); }
};

// Refinement is a power of two, so this cap allows at most 2^10 = 1024 cells per control point in
// a direction.
const CagdRType MAX_REFINE = 10.0;

} // namespace

// Marching runs in the unit cube, and its vertices are carried to the domain afterwards. Bad
// arguments raise a fatal error before the null return; the later failures return null with no
// report made here.
IPObjectStruct *UserTVZeroJacobian(const TrivTVStruct *TV, CagdBType Euclidean, int SamplingRate,
                                   const CagdRType Refine[3])
{
    if (TV == nullptr || Refine == nullptr) {
        UserFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    // The negated form refuses a NaN as well, since NaN >= 0 is false.
    if (SamplingRate < 1 || !(Refine[0] >= 0 && Refine[1] >= 0 && Refine[2] >= 0) || Refine[0] > MAX_REFINE ||
        Refine[1] > MAX_REFINE || Refine[2] > MAX_REFINE) {
        UserFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    CagdRType Lo[3], Hi[3];
    if (!TrivTVDomain(TV, &Lo[0], &Hi[0], &Lo[1], &Hi[1], &Lo[2], &Hi[2]))
        return nullptr;
    const std::unique_ptr<TrivTVStruct, TVFree> Jac(MvarCalculateTVJacobian(TV));
    if (Jac == nullptr)
        return nullptr;
    const int Lengths[3] = {Jac->ULength, Jac->VLength, Jac->WLength};
    VrnPtType Cell;
    // The cell size follows the mesh: with 4 control points and a refinement of 2, it is 1 / (4 *
    // 4) = 1/16 of the unit cube. The cast drops fractions, so 2.9 refines like 2.
    for (int d = 0; d < 3; d++)
        Cell[d] = 1.0 / (Lengths[d] * std::ldexp(1.0, static_cast<int>(Refine[d])));
    IPObjectStruct *Polys = MCExtractIsoSurface2(Jac.get(), 1, false, Cell, SamplingRate, 1.0, 0.0);
    if (Polys == nullptr)
        return nullptr;
    /* The unit cube's vertices onto the domain, and into space if asked. */
    for (IPPolygonStruct *Pl = Polys->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        IPVertexStruct *V = Pl->PVertex;
        do {
            if (V == nullptr)
                break;
            CagdRType t[3];
            // All three parameters are computed before Coord, their source, is overwritten below.
            for (int d = 0; d < 3; d++)
                t[d] = Lo[d] + (Hi[d] - Lo[d]) * V->Coord[d];
            // The parameters are stored in both modes, so a vertex moved into space still carries
            // its place in the domain.
            AttrIDSetUVAttrib(&V->Attr, IP_ATTR_ID_UV, t[0], t[1]);
            AttrIDSetRealAttrib(&V->Attr, TRIV_ATTR_ID_W_PARAM, t[2]);
            if (Euclidean)
                TrivTVEvalE3(TV, t[0], t[1], t[2], V->Coord);
            else
                for (int d = 0; d < 3; d++)
                    V->Coord[d] = t[d];
            V = V->Pnext;
        } while (V != nullptr && V != Pl->PVertex);
        // The vertices have moved, so the plane is derived again from their final positions.
        IPUpdatePolyPlane(Pl);
    }
    return Polys;
}
