/* The rows of the multivariate construction, editing and evaluation
 * built-ins, of the domain extension of free-forms, and of the zero-set
 * and extreme-point built-ins. */
#include "bi_common.h"
#include "bi_reg.h"

// Registers the commands that build, edit, evaluate and solve multivariates, and a few that work
// on curves, surfaces or trivariates with the same kind of solver or extension. Most editing rows
// take an MV first and answer with an MV, so their results can be passed to the next such command.
// The evaluation, zero-set and extreme-point rows answer with other kinds, which ends such a
// chain.
IPObjectStruct *BiGenBezierMVObject(void **Args);
IPObjectStruct *BiGenPowerMVObject(void **Args);
IPObjectStruct *BiGenBsplineMVObject(void **Args);
IPObjectStruct *BiMergeMVMV(void **Args);
IPObjectStruct *BiMultiVarFromMVMesh(void **Args);
IPObjectStruct *BiMultiVarFromMultiVar(void **Args);
IPObjectStruct *BiReverseMultiVar(void **Args);
IPObjectStruct *BiDivideMultivarObject(void **Args);
IPObjectStruct *BiDeriveMultivarObject(void **Args);
IPObjectStruct *BiRefineMultivarObject(void **Args);
IPObjectStruct *BiRegionFromMultivarObject(void **Args);
IPObjectStruct *BiEvalMultiVarObject(void **Args);
IPObjectStruct *BiPromoteMultiVar(void **Args);
IPObjectStruct *BiRaiseMultivarObject(void **Args);
IPObjectStruct *BiMvarReparametrization(void **Args);
IPObjectStruct *BiFreeformDomainExtend(void **Args);
IPObjectStruct *BiEvalMultiVarZeros(void **Args);
IPObjectStruct *BiEvalMultiVarUnivarZeros(void **Args);
IPObjectStruct *BiImplicitCrvExtreme(void **Args);
IPObjectStruct *BiExtremaOfFreeforms(void **Args);
IPObjectStruct *BiEvalCagdCrvFactoredZeros(void **Args);
IPObjectStruct *BiMultivarBisector(void **Args);
IPObjectStruct *BiMultivarCtrlCycle(void **Args);
IPObjectStruct *BiMultivarTrisector(void **Args);
IPObjectStruct *BiMultivarRayTrap(void **Args);
IPObjectStruct *BiSrfRadialCurvature(void **Args);

void BiRegisterMvar()
{
    using namespace bi_masks;
    const auto Reg = BiRegister;
    Reg("MBEZIER", "GenBezierMVObject", BI_OBJF(BiGenBezierMVObject), 2, {L, L}, MV);
    Reg("MPOWER", "GenPowerMVObject", BI_OBJF(BiGenPowerMVObject), 2, {L, L}, MV);
    // Two L slots more than MBEZIER and MPOWER, which pass only two.
    Reg("MBSPLINE", "GenBsplineMVObject", BI_OBJF(BiGenBsplineMVObject), 4, {L, L, L, L}, MV);
    Reg("MMERGE", "MergeMVMV", BI_OBJF(BiMergeMVMV), 4, {MV, MV, N, N}, MV);
    Reg("MFROMMESH", "MultiVarFromMVMesh", BI_OBJF(BiMultiVarFromMVMesh), 3, {MV, N, N}, MV);
    Reg("MFROMMV", "MultiVarFromMultiVar", BI_OBJF(BiMultiVarFromMultiVar), 3, {MV, N, N}, MV);
    Reg("MREVERSE", "ReverseMultiVar", BI_OBJF(BiReverseMultiVar), 3, {MV, N, N}, MV);
    Reg("MDIVIDE", "DivideMultivarObject", BI_OBJF(BiDivideMultivarObject), 3, {MV, N, N}, L);
    Reg("MDERIVE", "DeriveMultivarObject", BI_OBJF(BiDeriveMultivarObject), 2, {MV, N}, MV);
    Reg("MREFINE", "RefineMultivarObject", BI_OBJF(BiRefineMultivarObject), 4, {MV, N, N, L}, MV);
    Reg("MREGION", "RegionFromMultivarObject", BI_OBJF(BiRegionFromMultivarObject), 4, {MV, N, N, N}, MV);
    // The parameters come as one L, so a single row serves multivariates of any dimension. TEVAL,
    // whose dimension is fixed, uses three N slots instead.
    Reg("MEVAL", "EvalMultiVarObject", BI_OBJF(BiEvalMultiVarObject), 2, {MV, L}, CP);
    Reg("MPROMOTE", "PromoteMultiVar", BI_OBJF(BiPromoteMultiVar), 2, {MV, L}, MV);
    Reg("MRAISE", "RaiseMultivarObject", BI_OBJF(BiRaiseMultivarObject), 3, {MV, N, N}, MV);
    // The handler reads U.MultiVars without testing the kind, so this mask must stay MV alone. Dir
    // counts from 0 and must be below Dim, and the new domain must run forward, or the answer is
    // null. All knots of Dir are shifted to 0, scaled and shifted again: going from [0, 1] to [2,
    // 5], a knot at 0.5 becomes 0.5 * 3 + 2 = 3.5.
    Reg("MREPARAM", "MvarReparametrization", BI_OBJF(BiMvarReparametrization), 4, {MV, N, N, N}, MV);
    // The result mask repeats the four kinds of the first slot, so a kind added to one belongs in
    // the other if it is returned unchanged.
    Reg("FFEXTEND", "FreeformDomainExtend", BI_OBJF(BiFreeformDomainExtend), 4, {C | SR | TR | MV, L, L, N},
        C | SR | TR | MV);
    Reg("MZERO", "EvalMultiVarZeros", BI_OBJF(BiEvalMultiVarZeros), 4, {L, L, N, N}, CP);
    // Differs from MZERO in its second slot, N against L, and in its result, P against CP.
    Reg("MUNIVZERO", "EvalMultiVarUnivarZeros", BI_OBJF(BiEvalMultiVarUnivarZeros), 4, {L, N, N, N}, P);
    Reg("CIEXTREME", "ImplicitCrvExtreme", BI_OBJF(BiImplicitCrvExtreme), 4, {SR, N, N, N}, L);
    Reg("FFEXTREMA", "ExtremaOfFreeforms", BI_OBJF(BiExtremaOfFreeforms), 2, {C | SR | TR | MV, N}, L);
    Reg("BFZEROS", "EvalCagdCrvFactoredZeros", BI_OBJF(BiEvalCagdCrvFactoredZeros), 5, {C, N, N, N, N}, L);
    Reg("MBISECTOR", "MultivarBisector", BI_OBJF(BiMultivarBisector), 5, {MV, MV, N, N, N}, MV | P);
    Reg("CTRLCYCLE", "MultivarCtrlCycle", BI_OBJF(BiMultivarCtrlCycle), 4, {C | SR, N, N, N}, L);
    // Eight slots: three operands, three N and two V. The V arguments come last, so they are
    // Args[6] and Args[7].
    Reg("MTRISECTOR", "MultivarTrisector", BI_OBJF(BiMultivarTrisector), 8, {C | SR, C | SR, C | SR, N, N, N, V, V}, P);
    Reg("RAYTRAPS", "MultivarRayTrap", BI_OBJF(BiMultivarRayTrap), 5, {L, N, N, N, N}, L);
    Reg("SRADCRVTR", "SrfRadialCurvature", BI_OBJF(BiSrfRadialCurvature), 5, {SR, V, N, N, N}, L);
}
