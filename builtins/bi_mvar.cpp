/* Multivariate editing and evaluation: MMERGE, MFROMMESH, MFROMMV,
 * MREVERSE, MDERIVE, MEVAL, MPROMOTE; and FFEXTEND of every free-form
 * kind. */
#include <cmath>
#include <cstdlib>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/mvar_lib.h"
#include "vorn/triv_lib.h"

#include "bi_common.h"

namespace {

// The multivariate still belongs to the argument object, so callers must not free it. The object's
// kind is not checked here.
const MvarMVStruct *MVArg(void **Args, int i)
{
    return BiObj(Args, i)->U.MultiVars;
}

/* The numbers of a list checked by GetListParamsOfTypes; empty after its */
/* report.                                                                 */
bool ListNumbers(const IPObjectStruct *List, int Count, std::vector<double> &Out)
{
    // At least one slot is kept, so Types is not empty even for a Count of 0.
    std::vector<int> Types(Count > 0 ? Count : 1, IP_OBJ_NUMERIC);
    IPObjectStruct **Params = GetListParamsOfTypes(List, Types.data(), Count, "FFExtend");
    if (Params == nullptr)
        return false;
    Out.clear();
    for (int i = 0; i < Count; i++)
        Out.push_back(Params[i]->U.R);
    // Only the array is released; the number objects are left alone, and their values are already
    // in Out.
    std::free(Params);
    return true;
}

// Turns a script number into a switch with a small tolerance: 1 and -1 are on, while 0 and 1e-6
// are off.
CagdBType Flag(double v)
{
    return std::fabs(v) >= 1e-5;
}

/* The extension of a multivariate from FFEXTEND's flat lists: flags 2i   */
/* and 2i + 1 are direction i's lower and upper ends.                     */
MvarMVStruct *ExtendMV(const MvarMVStruct *MV, const std::vector<double> &Flags, const std::vector<double> &Amounts)
{
    // Flags must hold two entries per direction and Amounts one, which the callers ensure through
    // ListNumbers. With Dim 2, the flags (1, 0, 0, 1) give Lo = (1, 0) and Hi = (0, 1): the first
    // direction grows at its lower end, the second at its upper end.
    std::vector<CagdBType> Lo(MV->Dim), Hi(MV->Dim);
    for (int d = 0; d < MV->Dim; d++) {
        Lo[d] = Flag(Flags[2 * d]);
        Hi[d] = Flag(Flags[2 * d + 1]);
    }
    return MvarMVExtension(MV, Lo.data(), Hi.data(), Amounts.data());
}

} // namespace

/* MMERGE(MV1, MV2, Dir, Discont). */
IPObjectStruct *BiMergeMVMV(void **Args)
{
    return BiMVResult(
        MvarMergeMVMV(MVArg(Args, 0), MVArg(Args, 1), InptRound(BiNum(Args, 2)), InptRound(BiNum(Args, 3))));
}

/* MFROMMESH(MV, Dir, Index). */
IPObjectStruct *BiMultiVarFromMVMesh(void **Args)
{
    // The kernel takes the index before the direction, the reverse of the script's order, hence
    // argument 2 ahead of argument 1.
    return BiMVResult(MvarMVFromMesh(MVArg(Args, 0), InptRound(BiNum(Args, 2)), InptRound(BiNum(Args, 1))));
}

/* MFROMMV(MV, Dir, t). */
IPObjectStruct *BiMultiVarFromMultiVar(void **Args)
{
    // Here too the order is swapped: the parameter value goes in before the direction.
    return BiMVResult(MvarMVFromMV(MVArg(Args, 0), BiNum(Args, 2), InptRound(BiNum(Args, 1))));
}

/* MREVERSE(MV, Dir, Other): Other < 0 reverses Dir, else Dir and Other   */
/* exchange; the chain comes back in reverse order.                       */
IPObjectStruct *BiReverseMultiVar(void **Args)
{
    const int d = InptRound(BiNum(Args, 1)), r = InptRound(BiNum(Args, 2));
    MvarMVStruct *Chain = nullptr;
    for (const MvarMVStruct *MV = MVArg(Args, 0); MV != nullptr; MV = MV->Pnext) {
        MvarMVStruct *Rev = r < 0 ? MvarMVReverseDir(MV, d) : MvarMVReverse(MV, d, r);
        // A member that cannot be reversed is left out and the others are kept. Each result is put
        // in front, so A, B, C come back as C, B, A.
        if (Rev != nullptr) {
            Rev->Pnext = Chain;
            Chain = Rev;
        }
    }
    return BiMVResult(Chain);
}

/* MDERIVE(MV, Dir). */
IPObjectStruct *BiDeriveMultivarObject(void **Args)
{
    const MvarMVStruct *MV = MVArg(Args, 0);
    const int Dir = InptRound(BiNum(Args, 1));
    // The direction is checked first, so the kernel is not asked to differentiate along one that
    // this check refuses.
    if (!BiMVDirOk(MV, Dir, "Differentiation direction out of domain."))
        return nullptr;
    return BiMVResult(MvarMVDerive(MV, Dir));
}

/* MEVAL(MV, Params): one parameter per direction. */
IPObjectStruct *BiEvalMultiVarObject(void **Args)
{
    const MvarMVStruct *MV = MVArg(Args, 0);
    const IPObjectStruct *List = BiObj(Args, 1);
    std::vector<CagdRType> Params;
    // Reading stops once each direction has its value, so later entries are neither used nor
    // checked for being numbers. With Dim 2, the list (0.5, 1, 7) evaluates at (0.5, 1).
    for (int i = 0; i < IPListObjectLength(List) && static_cast<int>(Params.size()) < MV->Dim; i++) {
        const IPObjectStruct *e = IPListObjectGet(List, i);
        if (!IP_IS_NUM_OBJ(e)) {
            TarvexInterpPutStr("Non numeric object found in list");
            return nullptr;
        }
        Params.push_back(e->U.R);
    }
    // A short list is refused, so the evaluation below gets a parameter for each of the Dim
    // directions.
    if (static_cast<int>(Params.size()) < MV->Dim) {
        TarvexInterpPutStr("MEVAL: Expected one parameter value per dimension.");
        return nullptr;
    }
    // The buffer has the maximum point size, as the point type is known only at run time.
    CagdRType R[CAGD_MAX_PT_SIZE];
    if (MvarMVEvalToData(MV, Params.data(), R) == nullptr)
        return nullptr;
    return IPGenCTLPTObject(MV->PType, R);
}

/* MPROMOTE(MV, list(Axis)) or MPROMOTE(MV, list(NewDim, StartAxis)). */
IPObjectStruct *BiPromoteMultiVar(void **Args)
{
    const MvarMVStruct *MV = MVArg(Args, 0);
    const IPObjectStruct *List = BiObj(Args, 1);
    // Missing entries become null, so an empty list fails the first test below, and a missing
    // second entry selects the one-axis form.
    const IPObjectStruct *First = IPListObjectLength(List) > 0 ? IPListObjectGet(List, 0) : nullptr;
    const IPObjectStruct *Second = IPListObjectLength(List) > 1 ? IPListObjectGet(List, 1) : nullptr;
    if (First == nullptr || !IP_IS_NUM_OBJ(First)) {
        TarvexInterpPutStr("Expected a numeric first parameter in list.\n");
        return nullptr;
    }
    // One number is passed on as an axis, so list(2) promotes along axis 2. With two, as in
    // list(4, 1), the first is the new dimension and the second the start axis.
    if (Second == nullptr)
        return BiMVResult(MvarPromoteMVToMV(MV, InptRound(First->U.R)));
    if (!IP_IS_NUM_OBJ(Second)) {
        TarvexInterpPutStr("Expected a numeric second parameter in list.\n");
        return nullptr;
    }
    return BiMVResult(MvarPromoteMVToMV2(MV, InptRound(First->U.R), InptRound(Second->U.R)));
}

/* FFEXTEND(FF, Ends, Amounts, KeepKnots). */
IPObjectStruct *BiFreeformDomainExtend(void **Args)
{
    const IPObjectStruct *FF = BiObj(Args, 0), *Ends = BiObj(Args, 1), *Amounts = BiObj(Args, 2);
    const int NumEnds = IPListObjectLength(Ends), NumAmounts = IPListObjectLength(Amounts);
    std::vector<double> Flags, Eps;
    if (IP_IS_CRV_OBJ(FF) || IP_IS_SRF_OBJ(FF)) {
        const bool Crv = IP_IS_CRV_OBJ(FF);
        // A curve needs two end flags and one amount, a surface four and two. The counts are
        // tested here to give a message of their own; the other kinds leave that to ListNumbers.
        if (NumEnds != (Crv ? 2 : 4) || NumAmounts != (Crv ? 1 : 2)) {
            VornNonFatalError(Crv ? "FFExtend: Expected two elements in dir extension and one in epsilons."
                                  : "FFExtend: Expected four elements in dir extension and two in epsilons.");
            return nullptr;
        }
        if (!ListNumbers(Ends, NumEnds, Flags) || !ListNumbers(Amounts, NumAmounts, Eps))
            return nullptr;
        std::vector<CagdBType> Dirs;
        for (double f : Flags)
            Dirs.push_back(Flag(f));
        // Only curves and surfaces use the fourth argument; the branches for trivariates and
        // multivariates do not read it.
        const CagdBType Keep = InptRound(BiNum(Args, 3));
        if (Crv)
            return BiCrvResult(BspCrvExtension(FF->U.Crvs, Dirs.data(), Eps[0], Keep));
        return BiSrfResult(BspSrfExtension(FF->U.Srfs, Dirs.data(), Eps[0], Eps[1], Keep));
    }
    if (IP_IS_TRIVAR_OBJ(FF)) {
        // Three directions need six end flags and three amounts, the sizes ExtendMV indexes for a
        // trivariate.
        if (!ListNumbers(Ends, 6, Flags) || !ListNumbers(Amounts, 3, Eps))
            return nullptr;
        // A trivariate is extended as a multivariate and converted back. Each intermediate form is
        // freed once the next has been made, and a failed step leaves null for the ones after it.
        MvarMVStruct *MV = MvarCnvrtTVToMV(FF->U.Trivars);
        MvarMVStruct *Ext = MV != nullptr ? ExtendMV(MV, Flags, Eps) : nullptr;
        MvarMVFree(MV);
        TrivTVStruct *TV = Ext != nullptr ? MvarCnvrtMVToTV(Ext) : nullptr;
        MvarMVFree(Ext);
        return TV != nullptr ? IPGenTRIVARObject(TV) : nullptr;
    }
    if (IP_IS_MVAR_OBJ(FF)) {
        const MvarMVStruct *MV = FF->U.MultiVars;
        // The expected lengths follow the multivariate's own dimension: Dim 4 needs eight flags
        // and four amounts.
        if (!ListNumbers(Ends, 2 * MV->Dim, Flags) || !ListNumbers(Amounts, MV->Dim, Eps))
            return nullptr;
        return BiMVResult(ExtendMV(MV, Flags, Eps));
    }
    // An object of another kind ends here with no value and no message.
    return nullptr;
}
