/* The rows of the trivariate built-ins: constructors, structure,
 * evaluation, interpolation, Boolean sums, ruling, sweeps and boundaries. */
#include "bi_common.h"
#include "bi_reg.h"

// Registers the trivariate commands: construction, editing, evaluation, interpolation, ruling,
// sweeping and Boolean sums. The rows are passed to BiRegister in sequence and hold no state of
// their own. Constructors start from lists, numbers or surfaces and answer with a TR, which the
// editing rows accept as their first argument. Extraction and evaluation rows lead out of the
// trivariates again, to an SR or a CP.
IPObjectStruct *BiGenBezierTrivarObject(void **Args);
IPObjectStruct *BiGenBsplineTrivarObject(void **Args);
IPObjectStruct *BiGenTVFromSrfsObject(void **Args);
IPObjectStruct *BiGenTVInterpolateSrfsObject(void **Args);
IPObjectStruct *BiGenTVREVObject(void **Args);
IPObjectStruct *BiGenTVPREVObject(void **Args);
IPObjectStruct *BiGenTVREV2Object(void **Args);
IPObjectStruct *BiGenTVPREV2Object(void **Args);
IPObjectStruct *BiReverseTrivar(void **Args);
IPObjectStruct *BiDeriveTrivarObject(void **Args);
IPObjectStruct *BiRegionFromTrivarObject(void **Args);
IPObjectStruct *BiDivideTrivarObject(void **Args);
IPObjectStruct *BiRefineTrivarObject(void **Args);
IPObjectStruct *BiSurfaceFromTrivMesh(void **Args);
IPObjectStruct *BiSurfaceFromTrivar(void **Args);
IPObjectStruct *BiEvalTrivarObject(void **Args);
IPObjectStruct *BiEditTVControlPoint(void **Args);
IPObjectStruct *BiRaiseTrivarObject(void **Args);
IPObjectStruct *BiTwoTVsMorphing(void **Args);
IPObjectStruct *BiTrivReparametrization(void **Args);
IPObjectStruct *BiGenTrivBoolSumSrfObject(void **Args);
IPObjectStruct *BiGenTrivBoolOneSrfObject(void **Args);
IPObjectStruct *BiGenRuledTVObject(void **Args);
IPObjectStruct *BiGenSweepTVObject(void **Args);
IPObjectStruct *BiGenSweepScaleTVObject(void **Args);
IPObjectStruct *BiInterpolateTrivar(void **Args);

void BiRegisterTrivar()
{
    using namespace bi_masks;
    const auto Reg = BiRegister;
    // A short local name for the model mask, used by the TDIVIDE row alone.
    constexpr int VM = INPT_VMODEL_EXPR;
    Reg("TBEZIER", "GenBezierTrivarObject", BI_OBJF(BiGenBezierTrivarObject), 1, {L}, TR);
    Reg("TBSPLINE", "GenBsplineTrivarObject", BI_OBJF(BiGenBsplineTrivarObject), 5, {N, N, N, L, L}, TR);
    Reg("TFROMSRFS", "GenTVFromSrfsObject", BI_OBJF(BiGenTVFromSrfsObject), 3, {L, N, N}, TR);
    Reg("TINTPSRFS", "GenTVInterpolateSrfsObject", BI_OBJF(BiGenTVInterpolateSrfsObject), 4, {L, N, N, N}, TR);
    // An L is accepted in place of an SR, and the result mask then allows an L too. The same holds
    // for the other three rows of this family.
    Reg("TVREV", "GenTVREVObject", BI_OBJF(BiGenTVREVObject), 1, {SR | L}, TR | L);
    Reg("TVPREV", "GenTVPREVObject", BI_OBJF(BiGenTVPREVObject), 1, {SR | L}, TR | L);
    // Adds two N slots to TVREV under a separate name, so TVREV keeps its fixed count of 1.
    Reg("TVREV2", "GenTVREV2Object", BI_OBJF(BiGenTVREV2Object), 3, {SR | L, N, N}, TR | L);
    Reg("TVPREV2", "GenTVPREV2Object", BI_OBJF(BiGenTVPREV2Object), 3, {SR | L, N, N}, TR | L);
    Reg("TREVERSE", "ReverseTrivar", BI_OBJF(BiReverseTrivar), 3, {TR, N, N}, TR);
    Reg("TDERIVE", "DeriveTrivarObject", BI_OBJF(BiDeriveTrivarObject), 2, {TR, N}, TR);
    Reg("TREGION", "RegionFromTrivarObject", BI_OBJF(BiRegionFromTrivarObject), 4, {TR, N, N, N}, TR);
    // The only row here whose first slot also admits a model, so its handler cannot assume
    // U.Trivars.
    Reg("TDIVIDE", "DivideTrivarObject", BI_OBJF(BiDivideTrivarObject), 3, {TR | VM, N, N}, L);
    Reg("TREFINE", "RefineTrivarObject", BI_OBJF(BiRefineTrivarObject), 4, {TR, N, N, L}, TR);
    Reg("SMESH", "SurfaceFromTrivMesh", BI_OBJF(BiSurfaceFromTrivMesh), 3, {TR, N, N}, SR);
    Reg("STRIVAR", "SurfaceFromTrivar", BI_OBJF(BiSurfaceFromTrivar), 3, {TR, N, N}, SR);
    Reg("TEVAL", "EvalTrivarObject", BI_OBJF(BiEvalTrivarObject), 4, {TR, N, N, N}, CP);
    // The second slot is N or CP, so the handler must look at its kind before reading a number
    // from it.
    Reg("TEDITPT", "EditTVControlPoint", BI_OBJF(BiEditTVControlPoint), 5, {TR, N | CP, N, N, N}, TR);
    Reg("TRAISE", "RaiseTrivarObject", BI_OBJF(BiRaiseTrivarObject), 3, {TR, N, N}, TR);
    Reg("TMORPH", "TwoTVsMorphing", BI_OBJF(BiTwoTVsMorphing), 3, {TR, TR, N}, TR);
    // The handler reads U.Trivars without testing the kind, so the mask must stay TR alone. It
    // wants a direction from CAGD_CONST_U_DIR to CAGD_CONST_W_DIR and an increasing domain, and
    // otherwise answers with null. It remaps the whole knot vector: a direction of length 4 and
    // order 3 has 4 + 3 = 7 knots, or 9 when periodic, as Order - 1 more are counted.
    Reg("TREPARAM", "TrivReparametrization", BI_OBJF(BiTrivReparametrization), 4, {TR, N, N, N}, TR);
    Reg("TBOOLSUM", "GenTrivBoolSumSrfObject", BI_OBJF(BiGenTrivBoolSumSrfObject), 6, {SR, SR, SR, SR, A, A}, TR);
    Reg("TBOOLONE", "GenTrivBoolOneSrfObject", BI_OBJF(BiGenTrivBoolOneSrfObject), 1, {SR}, TR);
    Reg("RULEDTV", "GenRuledTVObject", BI_OBJF(BiGenRuledTVObject), 2, {A, A}, TR);
    Reg("SWEEPTV", "GenSweepTVObject", BI_OBJF(BiGenSweepTVObject), 3, {SR | L, C, V | C | N}, TR);
    // Inserts N | C as the third slot of SWEEPTV, which pushes the V | C | N argument from Args[2]
    // to Args[3].
    Reg("SWPSCLTV", "GenSweepScaleTVObject", BI_OBJF(BiGenSweepScaleTVObject), 6, {SR | L, C, N | C, V | C | N, N, N},
        TR);
    // Takes a TR or an L first, followed by six N, for a count of 7.
    Reg("TINTERP", "InterpolateTrivar", BI_OBJF(BiInterpolateTrivar), 7, {TR | L, N, N, N, N, N, N}, TR);
}
