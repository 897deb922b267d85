/* Zero sets and extreme points of multivariate constraints: MZERO,
 * MUNIVZERO, FFEXTREMA and CIEXTREME. */
#include <cmath>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/mvar_lib.h"
#include "vorn/mvar_zeros.h"

#include "bi_common.h"
#include "bi_mvar_zeros.h"

namespace {

/* The multivariates of a list, or false after the message. */
bool ListMVs(const IPObjectStruct *List, std::vector<const MvarMVStruct *> &MVs)
{
    for (int i = 0; i < IPListObjectLength(List); i++) {
        const IPObjectStruct *e = IPListObjectGet(List, i);
        if (!IP_IS_MVAR_OBJ(e)) {
            TarvexInterpPutStr("Only multivariates expected in list");
            return false;
        }
        // The pointers are borrowed from the list's objects, so they must not be freed and are
        // good only while the list lives. An empty list succeeds and leaves MVs empty.
        MVs.push_back(e->U.MultiVars);
    }
    return true;
}

} // namespace

IPObjectStruct *ZeroSolutionToObjects(const MvarZeroSolutionStruct *Solution)
{
    // Callers may pass the result of a solver that found nothing; it turns into no value.
    if (Solution == nullptr)
        return nullptr;
    switch (Solution->Kind) {
    case MVAR_ZER_SLTN_POLYLINES:
        // Only the first point of the first polyline is looked at, so its dimension stands for the
        // whole solution.
        if (Solution->Polys != nullptr && Solution->Polys->Pl != nullptr && Solution->Polys->Pl->Dim > 3) {
            const int Axes[4] = {0, 1, 2, 3};
            MvarPolylineStruct *Proj = MvarZeroSolverPolyProject(Solution->Polys, Axes);
            IPObjectStruct *Res = MvarCnvrtMVPolysToVornPolys2(Proj, true);
            VornNonFatalError("WARNING: Polyline solution has Dim > 3. Projecting solution on first three\n\t"
                              "coordinates.\n");
            // The projection is a separate chain and is freed here; Solution itself stays with the
            // caller.
            MvarPolylineFreeList(Proj);
            return Res;
        }
        return MvarCnvrtMVPolysToVornPolys2(Solution->Polys, true);
    case MVAR_ZER_SLTN_POINTS: return MvarCnvrtMVPtsToCtlPts(Solution->Pts, -1);
    case MVAR_ZER_SLTN_TRIANGLES:
        // Triangles are not projected here: this branch only warns, and the conversion gets them
        // as they are.
        if (Solution->Trs != nullptr && Solution->Trs->Dim > 3)
            VornNonFatalError("WARNING: Solution triangles have Dim > 3. Projecting solution on first three\n\t"
                              "coordinates, and no normals are computed\n.");
        return MvarCnvrtMVTrsToVornPolygons(Solution->Trs, false);
    }
    VornNonFatalError("WARNING: Solution type unknown and is ignored\n.");
    return nullptr;
}

/* MZERO(Constraints, Types, SubdivTol, NumerTol): the zero set of the     */
/* constraints, its dimension the unknowns less the equalities.            */
IPObjectStruct *BiEvalMultiVarZeros(void **Args)
{
    std::vector<const MvarMVStruct *> MVs;
    if (!ListMVs(BiObj(Args, 0), MVs))
        return nullptr;
    if (MVs.empty()) {
        TarvexInterpPutStr("MZERO: Empty list of constraints.\n");
        return nullptr;
    }
    const IPObjectStruct *TypeList = BiObj(Args, 1);
    const int NumTypes = IPListObjectLength(TypeList);
    /* Constraints past the end of the type list are equalities, so the    */
    /* solver never reads past the array.                                   */
    std::vector<MvarConstraintType> Types(std::max<size_t>(MVs.size(), NumTypes), MVAR_CNSTRNT_ZERO);
    // Without a type list, all constraints are equalities.
    int Equalities = static_cast<int>(MVs.size());
    if (NumTypes > 0) {
        // With a type list, the count starts at the constraints it does not reach, and the loop
        // adds the zeros it finds. Three constraints with types (1, 0) start at 1 and end at 2;
        // with three unknowns that leaves a freedom of 1, a set of curves.
        Equalities = static_cast<int>(MVs.size()) - std::min<int>(NumTypes, static_cast<int>(MVs.size()));
        for (int i = 0; i < NumTypes; i++) {
            const IPObjectStruct *e = IPListObjectGet(TypeList, i);
            if (!IP_IS_NUM_OBJ(e)) {
                VornNonFatalError("None numeric value detected in constraints types' list.\n");
                return nullptr;
            }
            // Only the sign matters: 0.5 and 7 both ask for a positive value, -2 for a negative
            // one, and exactly 0 for an equality.
            Types[i] = e->U.R > 0.0 ? MVAR_CNSTRNT_POSITIVE : e->U.R < 0.0 ? MVAR_CNSTRNT_NEGATIVE : MVAR_CNSTRNT_ZERO;
            // Types beyond the last constraint are stored, as the array is sized for them, but do
            // not count as equalities.
            Equalities += i < static_cast<int>(MVs.size()) && Types[i] == MVAR_CNSTRNT_ZERO;
        }
    }
    // The first constraint's dimension is taken as the number of unknowns. More equalities than
    // unknowns are clamped to points: 2 unknowns and 3 equalities give 0, not -1.
    const int Freedom = std::max(0, MVs.front()->Dim - Equalities);
    const double SubdivTol = BiNum(Args, 2), NumerTol = BiNum(Args, 3);
    // P only points into MVs and Types, so both must outlive the solver calls. The step size stays
    // 0 for points and is set in the cases that trace curves or surfaces.
    MvarZeroPrblmStruct P{
        MVs.data(), static_cast<int>(MVs.size()), NumTypes > 0 ? Types.data() : nullptr, SubdivTol, NumerTol, 0.0};
    switch (Freedom) {
    case 0: {
        /* A refused problem yields no value; one without zeros an empty list. */
        if (!MvarZeroPrblmCheck(&P, 0))
            return nullptr;
        MvarPtStruct *Pts = MvarMVsZeros0D(&P);
        IPObjectStruct *Res = MvarCnvrtMVPtsToCtlPts(Pts, -1);
        MvarPtFreeList(Pts);
        return Res;
    }
    case 1: {
        // The step is a tenth of the subdivision tolerance: 0.01 gives 0.001.
        P.StepSize = SubdivTol * 0.1;
        MvarPolylineStruct *Pls = MvarMVsZeros1D(&P);
        // No curves give null here, unlike the points case.
        IPObjectStruct *Res = Pls != nullptr ? MvarCnvrtMVPolysToVornPolys(Pls) : nullptr;
        MvarPolylineFreeList(Pls);
        return Res;
    }
    case 2: {
        P.StepSize = SubdivTol * 0.1;
        MvarZeroSolutionStruct *Sol = MvarMVsZeros2D(&P);
        IPObjectStruct *Res = ZeroSolutionToObjects(Sol);
        MvarZeroSolverSolutionFree(Sol, true);
        return Res;
    }
    default: TarvexInterpPutStr("Invalid number of constaints vs. degrees of freedom"); return nullptr;
    }
}

/* MUNIVZERO(Constraints, Step, SubdivTol, NumerTol): the curves of zeros. */
IPObjectStruct *BiEvalMultiVarUnivarZeros(void **Args)
{
    std::vector<const MvarMVStruct *> MVs;
    if (!ListMVs(BiObj(Args, 0), MVs))
        return nullptr;
    // The null types make all constraints equalities. The script gives the step before the
    // tolerances, but the record holds it last, so argument 1 comes after 2 and 3.
    const MvarZeroPrblmStruct P{MVs.data(),    static_cast<int>(MVs.size()), nullptr, BiNum(Args, 2), BiNum(Args, 3),
                                BiNum(Args, 1)};
    MvarPolylineStruct *Pls = MvarMVsZeros1D(&P);
    IPObjectStruct *Res = Pls != nullptr ? MvarCnvrtMVPolysToVornPolys2(Pls, true) : nullptr;
    MvarPolylineFreeList(Pls);
    return Res;
}

/* CIEXTREME(Srf, Dir, SubdivTol, NumerTol). */
IPObjectStruct *BiImplicitCrvExtreme(void **Args)
{
    MvarPtStruct *Pts =
        MvarImplicitCrvExtreme(BiObj(Args, 0)->U.Srfs, InptRound(BiNum(Args, 1)), BiNum(Args, 2), BiNum(Args, 3));
    // No extreme points give no value, not an empty list.
    if (Pts == nullptr)
        return nullptr;
    IPObjectStruct *Res = MvarCnvrtMVPtsToCtlPts(Pts, -1);
    MvarPtFreeList(Pts);
    return Res;
}

/* FFEXTREMA(FreeForm, Euclidean): the critical points of its coordinates, */
/* as points of the free form (Euclidean) or of its parameter space.        */
IPObjectStruct *BiExtremaOfFreeforms(void **Args)
{
    const IPObjectStruct *Obj = BiObj(Args, 0);
    // Even a multivariate is copied, so whichever branch ran, MV belongs to this function and is
    // freed at the end.
    MvarMVStruct *MV = IP_IS_CRV_OBJ(Obj)      ? MvarCnvrtCrvToMV(Obj->U.Crvs)
                       : IP_IS_SRF_OBJ(Obj)    ? MvarCnvrtSrfToMV(Obj->U.Srfs)
                       : IP_IS_TRIVAR_OBJ(Obj) ? MvarCnvrtTVToMV(Obj->U.Trivars)
                       : IP_IS_MVAR_OBJ(Obj)   ? MvarMVCopy(Obj->U.MultiVars)
                                               : nullptr;
    if (MV == nullptr) {
        VornNonFatalError("Extremum allowed on curves/surfaces/trivars only");
        return nullptr;
    }
    MvarPtStruct *Pts = MvarCalculateExtremePoints(MV);
    IPObjectStruct *Res = nullptr;
    if (InptRound(BiNum(Args, 1)) != 0) {
        Res = IPGenLISTObject(nullptr);
        int i = 0;
        for (const MvarPtStruct *P = Pts; P != nullptr; P = P->Pnext) {
            CagdRType R[CAGD_MAX_PT_SIZE], E3[3];
            // Each solution point holds parameters. They are evaluated on MV and the result is
            // brought to three coordinates, so MV may be freed only after this loop.
            MvarMVEvalToData(MV, P->Pt, R);
            CagdCoerceToE3(E3, R, -1, MV->PType);
            IPObjectStruct *Pt = IPGenPTObject(E3[0], E3[1], E3[2]);
            // The tag is set only where the solver left one, so its absence still shows on the new
            // point.
            if (AttrIDFindAttribute(P->Attr, MVAR_PT_TAG_ATTR_ID) != nullptr)
                AttrIDSetObjectIntAttrib(Pt, MVAR_PT_TAG_ATTR_ID, AttrIDGetIntAttrib(P->Attr, MVAR_PT_TAG_ATTR_ID));
            IPListObjectInsert(Res, i++, Pt);
        }
        // A null entry after the last point ends the list; with no points it goes in at index 0.
        IPListObjectInsert(Res, i, nullptr);
    } else
        Res = MvarCnvrtMVPtsToCtlPts(Pts, -1);
    MvarMVFree(MV);
    MvarPtFreeList(Pts);
    return Res;
}
