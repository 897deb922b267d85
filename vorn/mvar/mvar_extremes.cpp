/* Extreme points posed as zero sets: critical points of the coordinates
 * of a multivariate, and extremes of implicit curves. */
#include "mvar/mvar_zero_internal.h"
#include "vorn/attribut.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

namespace {

// Finds extreme points by turning them into systems of equalities whose isolated zeros are the
// answer. One entry point goes through a multivariate coordinate by coordinate, solves for the
// points where all its partials vanish and chains them into one list; the other solves an implicit
// curve together with one partial. Both go through ZerosOf, which only borrows the multivariates,
// so their owners must stay alive until it returns.
constexpr double ExtremeSubdivTol = 1e-3, ExtremeNumTol = 1e-10;

/* The isolated zeros of the constraints, all equalities. */
MvarPtStruct *ZerosOf(const std::vector<const MvarMVStruct *> &MVs, double SubdivTol, double NumTol)
{
    const MvarZeroPrblmStruct P{MVs.data(), static_cast<int>(MVs.size()), nullptr, SubdivTol, NumTol, 0.0};
    return MvarMVsZeros0D(&P);
}

} // namespace

MvarPtStruct *MvarCalculateExtremePoints(const MvarMVStruct *MV)
{
    if (MV == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    MvarMVStruct *Scalars[MVAR_MAX_SCALARS] = {nullptr};
    MvarMVSplitScalar(MV, Scalars);
    MvarPtStruct *Head = nullptr, **Tail = &Head;
    for (int c = 1; c < MVAR_MAX_SCALARS && Scalars[c] != nullptr; c++) {
        // The weight, if any, goes along with the coordinate, so that the partials are those of
        // the projected coordinate and not of its numerator.
        MvarMVStruct *One[MVAR_MAX_SCALARS] = {Scalars[0], Scalars[c], nullptr};
        vrn_mvar::MVOwn Coord(MvarMVMergeScalar(One));
        if (Coord == nullptr)
            break;
        std::vector<vrn_mvar::MVOwn> Partials;
        std::vector<const MvarMVStruct *> Grad;
        bool Flat = false;
        for (int d = 0; d < MV->Dim && !Flat; d++) {
            Partials.emplace_back(MvarMVDerive(Coord.get(), d));
            // A coordinate that does not change along d has no isolated critical points, so it is
            // skipped and the rest of its gradient is not computed.
            Flat = Partials.back() == nullptr || vrn_mvar::IdenticallyZero(Partials.back().get());
            Grad.push_back(Partials.back().get());
        }
        if (Flat)
            continue;
        *Tail = ZerosOf(Grad, ExtremeSubdivTol, ExtremeNumTol);
        // Tail stands at the start of the new batch, so earlier points keep their own coordinate
        // index.
        for (; *Tail != nullptr; Tail = &(*Tail)->Pnext)
            AttrIDSetIntAttrib(&(*Tail)->Attr, MVAR_PT_TAG_ATTR_ID, c);
    }
    for (MvarMVStruct *S : Scalars)
        MvarMVFree(S);
    return Head;
}

MvarPtStruct *MvarImplicitCrvExtreme(const CagdSrfStruct *Srf, int Dir, CagdRType SubdivTol, CagdRType NumericTol)
{
    if (Srf == nullptr || (Dir != 0 && Dir != 1)) {
        MvarFatalError(Srf == nullptr ? LIB_ERR_NULL_ARGUMENT : LIB_ERR_DIR_NOT_VALID);
        return nullptr;
    }
    vrn_mvar::MVOwn F(MvarCnvrtSrfToMV(Srf));
    if (F == nullptr)
        return nullptr;
    /* Extreme in u where the tangent runs along v: the partial in v is 0. */
    vrn_mvar::MVOwn Other(MvarMVDerive(F.get(), 1 - Dir));
    if (Other == nullptr)
        return nullptr;
    return ZerosOf({F.get(), Other.get()}, SubdivTol, NumericTol);
}
