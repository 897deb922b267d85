/* Trivariate editing, extraction and evaluation: TREVERSE, TDERIVE,
 * SMESH, STRIVAR, TEVAL, TEDITPT, TMORPH. */
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

#include "bi_common.h"
#include "bi_ff_args.h"

namespace {

const TrivTVStruct *TVArg(void **Args, int i)
{
    return BiObj(Args, i)->U.Trivars;
}

IPObjectStruct *TVResult(TrivTVStruct *TV)
{
    return TV != nullptr ? IPGenTRIVARObject(TV) : nullptr;
}

} // namespace

/* TREVERSE(TV, Dir, Other): Other < 0 reverses Dir, else Dir and Other    */
/* exchange; the chain comes back in reverse order.                        */
IPObjectStruct *BiReverseTrivar(void **Args)
{
    const int r = InptRound(BiNum(Args, 2));
    CagdSrfDirType d, Other = CAGD_CONST_U_DIR;
    if (!BiTVDirOk("TREVERSE", BiNum(Args, 1), &d) || (r >= 0 && !BiTVDirOk("TREVERSE", r, &Other)))
        return nullptr;
    TrivTVStruct *Chain = nullptr;
    for (const TrivTVStruct *TV = TVArg(Args, 0); TV != nullptr; TV = TV->Pnext) {
        TrivTVStruct *Rev = r < 0 ? TrivTVReverseDir(TV, d) : TrivTVReverse2Dirs(TV, d, Other);
        if (Rev != nullptr) {
            Rev->Pnext = Chain;
            Chain = Rev;
        }
    }
    return TVResult(Chain);
}

IPObjectStruct *BiDeriveTrivarObject(void **Args)
{
    CagdSrfDirType Dir;
    return BiTVDirOk("TDERIVE", BiNum(Args, 1), &Dir) ? TVResult(TrivTVDerive(TVArg(Args, 0), Dir)) : nullptr;
}

/* SMESH(TV, Dir, Index): the surface of one control layer. */
IPObjectStruct *BiSurfaceFromTrivMesh(void **Args)
{
    const TrivTVStruct *TV = TVArg(Args, 0);
    const int Index = InptRound(BiNum(Args, 2));
    CagdSrfDirType Dir;
    if (!BiTVDirOk("SMESH", BiNum(Args, 1), &Dir))
        return nullptr;
    const int Lengths[3] = {TV->ULength, TV->VLength, TV->WLength};
    if (!BiIndexOk("SMESH", Index, Lengths[Dir - CAGD_CONST_U_DIR]))
        return nullptr;
    return BiSrfResult(TrivSrfFromMesh(TV, Index, Dir));
}

/* STRIVAR(TV, Dir, t): the iso-surface at t. */
IPObjectStruct *BiSurfaceFromTrivar(void **Args)
{
    CagdSrfDirType Dir;
    return BiTVDirOk("STRIVAR", BiNum(Args, 1), &Dir) ? BiSrfResult(TrivSrfFromTV(TVArg(Args, 0), BiNum(Args, 2), Dir))
                                                      : nullptr;
}

/* TEVAL(TV, u, v, w): a control point of the trivariate's point type. */
IPObjectStruct *BiEvalTrivarObject(void **Args)
{
    const TrivTVStruct *TV = TVArg(Args, 0);
    CagdRType R[CAGD_MAX_PT_SIZE];
    if (TrivTVEvalToData(TV, BiNum(Args, 1), BiNum(Args, 2), BiNum(Args, 3), R) == nullptr)
        return nullptr;
    return IPGenCTLPTObject(TV->PType, R);
}

/* TEDITPT(TV, New, u, v, w). */
IPObjectStruct *BiEditTVControlPoint(void **Args)
{
    IPObjectStruct *New = BiObj(Args, 1);
    if (!IP_IS_CTLPT_OBJ(New)) {
        VornNonFatalError("TEDITPT: a control point expected as the new point (parameter 2).");
        return nullptr;
    }
    const TrivTVStruct *TV = TVArg(Args, 0);
    const int U = InptRound(BiNum(Args, 2)), V = InptRound(BiNum(Args, 3)), W = InptRound(BiNum(Args, 4));
    if (!BiIndexOk("TEDITPT", U, TV->ULength) || !BiIndexOk("TEDITPT", V, TV->VLength) ||
        !BiIndexOk("TEDITPT", W, TV->WLength))
        return nullptr;
    return TVResult(TrivEditSingleTVPt(TV, &New->U.CtlPt, U, V, W, true));
}

/* TMORPH(TV1, TV2, Blend) of two compatible trivariates. */
IPObjectStruct *BiTwoTVsMorphing(void **Args)
{
    TrivTVStruct *TV = TrivTwoTVsMorphing(TVArg(Args, 0), TVArg(Args, 1), BiNum(Args, 2));
    if (TV == nullptr)
        TarvexInterpPutStr("Trivariate are incompatible, use FFCOMPAT first.");
    return TVResult(TV);
}
