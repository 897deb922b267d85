/* Operations of one direction of a multivariate, row by row through the
 * curve operations. */
#include "mvar/mvar_internal.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

using namespace vrn_mvar;

namespace vrn_mvar {
// Declared by hand, so a change to its signature must be repeated here.
MvarMVStruct *RationalDerive(const MvarMVStruct *MV, int Dir); /* mvar_arith.cpp */
}

MvarMVStruct *MvarMVDerive(const MvarMVStruct *MV, int Dir)
{
    // The check has to come first, since PType is read before MapDir gets MV.
    if (!DirOk(MV, Dir))
        return nullptr;
    // The derivative of a quotient is not the quotient of the derivatives, so rational input
    // cannot go through the plain row derivative.
    if (CAGD_IS_RATIONAL_PT(MV->PType))
        return RationalDerive(MV, Dir);
    return MapDir(MV, Dir, [](const CagdCrvStruct *Row) { return CagdCrvDerive(Row); });
}

MvarMVStruct *MvarMVSubdivAtParam(const MvarMVStruct *MV, CagdRType t, int Dir)
{
    return MapDir(MV, Dir, [t](const CagdCrvStruct *Row) { return CagdCrvSubdivAtParam(Row, t); });
}

MvarMVStruct *MvarMVRegionFromMV(const MvarMVStruct *MV, CagdRType t1, CagdRType t2, int Dir)
{
    // All rows are cut at the same t1 and t2, which keeps them over one common domain.
    return MapDir(MV, Dir, [t1, t2](const CagdCrvStruct *Row) { return CagdCrvRegionFromCrv(Row, t1, t2); });
}

MvarMVStruct *MvarMVRefineAtParams(const MvarMVStruct *MV, int Dir, CagdBType Replace, const CagdRType *t, int n)
{
    // A null t is refused even when n is 0, and a negative n reports the same error.
    if (t == nullptr || n < 0) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    return MapDir(MV, Dir,
                  [Replace, t, n](const CagdCrvStruct *Row) { return CagdCrvRefineAtParams(Row, Replace, t, n); });
}

MvarMVStruct *MvarMVReverseDir(const MvarMVStruct *MV, int Dir)
{
    return MapDir(MV, Dir, [](const CagdCrvStruct *Row) { return CagdCrvReverse(Row); });
}

/* Applies Op to every direction d for which Wanted(d), in turn. */
template <typename Want, typename Op> MvarMVStruct *EachDir(const MvarMVStruct *MV, Want Wanted, Op DirOp)
{
    // MV itself stays unchanged: the work runs on a copy, which is also the result when no
    // direction is wanted. The caller owns what is returned.
    if (!MVOk(MV))
        return nullptr;
    MvarMVStruct *Cur = NonPowerCopy(MV);
    for (int d = 0; d < MV->Dim && Cur != nullptr; d++) {
        if (!Wanted(Cur, d))
            continue;
        MvarMVStruct *Next = MapDir(Cur, d, [&](const CagdCrvStruct *Row) { return DirOp(Row, d); });
        // Cur is owned here, so each intermediate is freed once its successor exists. A failed
        // step leaves Cur null, which ends the loop and is returned.
        MvarMVFree(Cur);
        Cur = Next;
    }
    return Cur;
}

MvarMVStruct *MvarMVDegreeRaiseN(const MvarMVStruct *MV, const int *Orders)
{
    if (!MVOk(MV))
        return nullptr;
    if (Orders == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    // Every order is checked before any work starts. An order equal to the current one passes and
    // its direction is skipped: raising orders (3, 4) to (3, 6) only touches direction 1.
    for (int d = 0; d < MV->Dim; d++)
        if (Orders[d] < MV->Orders[d] || Orders[d] > CAGD_MAX_BSP_ORDER) {
            MvarFatalError(LIB_ERR_WRONG_ORDER);
            return nullptr;
        }
    return EachDir(
        MV, [Orders](const MvarMVStruct *Cur, int d) { return Orders[d] > Cur->Orders[d]; },
        [Orders](const CagdCrvStruct *Row, int d) { return CagdCrvDegreeRaiseN(Row, Orders[d]); });
}

MvarMVStruct *MvarMVExtension(const MvarMVStruct *MV, const CagdBType *MinDirs, const CagdBType *MaxDirs,
                              const CagdRType *Amounts)
{
    if (!MVOk(MV))
        return nullptr;
    // Each array is indexed by direction and needs MV->Dim entries.
    if (MinDirs == nullptr || MaxDirs == nullptr || Amounts == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    return EachDir(
        MV, [&](const MvarMVStruct *, int d) { return MinDirs[d] || MaxDirs[d]; },
        [&](const CagdCrvStruct *Row, int d) {
            // The minimum end comes first. Both ends share Amounts[d], which is not read when
            // neither flag is set.
            const CagdBType Ends[2] = {MinDirs[d], MaxDirs[d]};
            return BspCrvExtension(Row, Ends, Amounts[d], false);
        });
}
