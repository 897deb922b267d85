/* The rows of the interpolation, fitting, surface-construction, sweep,
 * conic and adaptive-isocurve built-ins. Result masks name every kind a
 * built-in returns. */
#include "bi_common.h"
#include "bi_reg.h"

// Registers the commands that fit, interpolate, sweep and rule geometry, plus the conic and
// quadric ones. The register function only fills in table rows through BiRegister; the handlers
// run later, when a command is called. Masks are joined with | where a slot or a result may be one
// of several kinds. They are given slot by slot, so a rule that ties two arguments together cannot
// be expressed in a row and is left to the handler.
IPObjectStruct *BiCrvLeastSquarePtData(void **Args);
IPObjectStruct *BiCrvQuadDirectInterplation(void **Args);
IPObjectStruct *BiSrfLeastSquarePtData(void **Args);
IPObjectStruct *BiPlaneLeastSquarePtData(void **Args);
IPObjectStruct *BiLineLeastSquarePtData(void **Args);
IPObjectStruct *BiGenBoolSumSrfObject(void **Args);
IPObjectStruct *BiGenBoolOneSrfObject(void **Args);
IPObjectStruct *BiGenRuledSrfObject(void **Args);
IPObjectStruct *BiGenSrfInterpolateCrvsObject(void **Args);
IPObjectStruct *BiGenSrfFromCrvsObject(void **Args);
IPObjectStruct *BiGenSweepSrfObject(void **Args);
IPObjectStruct *BiGenSweepScaleSrfObject(void **Args);
IPObjectStruct *BiBlossomEvaluation(void **Args);
IPObjectStruct *BiAnalyticSrfFit(void **Args);
IPObjectStruct *BiRegisterPointSet(void **Args);
IPObjectStruct *BiBspCrvFitting(void **Args);
IPObjectStruct *BiFreeformCompareUptoRigidScale2D(void **Args);
IPObjectStruct *BiTransformImplicit(void **Args);
IPObjectStruct *BiGenQuadric(void **Args);
IPObjectStruct *BiPromoteConicToQuadric(void **Args);
IPObjectStruct *BiGenEllipse3Points(void **Args);
IPObjectStruct *BiGenConicSection(void **Args);
IPObjectStruct *BiSrfAdapIsoCurves(void **Args);
IPObjectStruct *BiGenHermiteObject(void **Args);

void BiRegisterFitting()
{
    using namespace bi_masks;
    const auto Reg = BiRegister;
    // Six masks match the count of 6. The first and fourth slots admit two kinds, so the count
    // alone does not tell the handler what it was given.
    Reg("CINTERP", "CrvLeastSquarePtData", BI_OBJF(BiCrvLeastSquarePtData), 6, {C | L, N, N, N | L, N, N}, C);
    Reg("CINTERP2", "CrvQuadDirectInterplation", BI_OBJF(BiCrvQuadDirectInterplation), 2, {C, N}, C);
    Reg("SINTERP", "SrfLeastSquarePtData", BI_OBJF(BiSrfLeastSquarePtData), 2, {SR | L, L}, SR | L);
    Reg("PINTERP", "PlaneLeastSquarePtData", BI_OBJF(BiPlaneLeastSquarePtData), 1, {L}, L);
    Reg("LINTERP", "LineLeastSquarePtData", BI_OBJF(BiLineLeastSquarePtData), 1, {L}, L);

    Reg("BOOLSUM", "GenBoolSumSrfObject", BI_OBJF(BiGenBoolSumSrfObject), 4, {C, C, C, C}, SR);
    Reg("BOOLONE", "GenBoolOneSrfObject", BI_OBJF(BiGenBoolOneSrfObject), 1, {C}, SR);
    // The two slots are masked independently, so a P beside a C passes this row as well as two of
    // a kind.
    Reg("RULEDSRF", "GenRuledSrfObject", BI_OBJF(BiGenRuledSrfObject), 2, {P | C, P | C}, P | SR);
    Reg("SINTPCRVS", "GenSrfInterpolateCrvsObject", BI_OBJF(BiGenSrfInterpolateCrvsObject), 4, {L, N, N, N}, SR);
    Reg("SFROMCRVS", "GenSrfFromCrvsObject", BI_OBJF(BiGenSrfFromCrvsObject), 3, {L, N, N}, SR);
    Reg("SWEEPSRF", "GenSweepSrfObject", BI_OBJF(BiGenSweepSrfObject), 3, {C | L, C, V | C | N}, SR);
    // Has the slots of SWEEPSRF with N | C put in third place, so the V | C | N argument moves
    // from Args[2] to Args[3]. The two handlers therefore cannot share argument indices past
    // Args[1].
    Reg("SWPSCLSRF", "GenSweepScaleSrfObject", BI_OBJF(BiGenSweepScaleSrfObject), 6, {C | L, C, N | C, V | C | N, N, N},
        SR);
    // Three kinds in four slots let 3 * 3 * 3 * 3 = 81 mixes through the masks, while the result
    // is only C or SR. Which mixes make sense is not stated by this row.
    Reg("HERMITE", "GenHermiteObject", BI_OBJF(BiGenHermiteObject), 4, {PT | V | C, PT | V | C, PT | V | C, PT | V | C},
        C | SR);

    Reg("BLOSSOM", "BlossomEvaluation", BI_OBJF(BiBlossomEvaluation), 2, {C | SR, L}, CP);
    Reg("ANALYFIT", "AnalyticSrfFit", BI_OBJF(BiAnalyticSrfFit), 4, {L, L, N, N}, L);
    Reg("PTREGISTER", "RegisterPointSet", BI_OBJF(BiRegisterPointSet), 4, {L, L | SR, N, N}, M);
    // The second slot admits C as well as L, and the last slot is an L even though the one before
    // it is N.
    Reg("CBSP_FIT", "BspCrvFitting", BI_OBJF(BiBspCrvFitting), 4, {L, C | L, N, L}, C);
    Reg("FFRIGIDSIM", "FreeformCompareUptoRigidScale2D", BI_OBJF(BiFreeformCompareUptoRigidScale2D), 3,
        {C | SR, C | SR, N}, L | N);

    Reg("IMPLCTRANS", "TransformImplicit", BI_OBJF(BiTransformImplicit), 3, {N, L, M}, L);
    Reg("QUADRIC", "GenQuadric", BI_OBJF(BiGenQuadric), 1, {L}, SR);
    Reg("CNC2QUAD", "PromoteConicToQuadric", BI_OBJF(BiPromoteConicToQuadric), 2, {L, N}, L);
    Reg("ELLIPSE3PT", "GenEllipse3Points", BI_OBJF(BiGenEllipse3Points), 4, {PT, PT, PT, N}, L);
    // The result may be any of three kinds, so a script using it cannot assume a C.
    Reg("CONICSEC", "GenConicSection", BI_OBJF(BiGenConicSection), 4, {L, N, N, N}, C | SR | P);

    Reg("SADAPISO", "SrfAdapIsoCurves", BI_OBJF(BiSrfAdapIsoCurves), 7, {SR, N, N, N, N, N, L}, C | L);
}
