/* The rows of the intersection built-ins. */
#include "bi_common.h"
#include "bi_reg.h"

// Registers the intersection commands for curves, surfaces, multivariates, rays, rings and ruled
// surfaces, along with curve arrangement, contact and comparison. Rows pass through BiRegister,
// which receives the argument count separately from the mask list, so adding an argument means
// changing both. Similar commands take their operands in different orders, and the masks must
// follow the order of the command concerned.
IPObjectStruct *BiCrvCrvInter(void **Args);
IPObjectStruct *BiMultiVarsInter(void **Args);
IPObjectStruct *BiSrfLineInter(void **Args);
IPObjectStruct *BiSrfCrvInter(void **Args);
IPObjectStruct *BiCrvCrvInterProps(void **Args);
IPObjectStruct *BiCrvCrvInterArrangment(void **Args);
IPObjectStruct *BiCrvCrvInterArrangment2(void **Args);
IPObjectStruct *BiMultiVarsContact(void **Args);
IPObjectStruct *BiSrfSrfInter2(void **Args);
IPObjectStruct *BiSrfSrfInter(void **Args);
IPObjectStruct *BiFreeformSelfInter(void **Args);
IPObjectStruct *BiBezierRayClipping(void **Args);
IPObjectStruct *BiCurvesCompare(void **Args);
IPObjectStruct *BiRingRingInter(void **Args);
IPObjectStruct *BiRuledRuledInter(void **Args);

void BiRegisterIntersections()
{
    using namespace bi_masks;
    const auto Reg = BiRegister;
    Reg("CCINTER", "CrvCrvInter", BI_OBJF(BiCrvCrvInter), 4, {C, C, N, N}, SR | L);
    Reg("MVINTER", "MultiVarsInter", BI_OBJF(BiMultiVarsInter), 4, {L, N, N, N}, L);
    // The line fills two slots, a PT and then a V, after the surface. SRAYCLIP also takes a PT and
    // a V but puts its surface last.
    Reg("SLINTER", "SrfLineInter", BI_OBJF(BiSrfLineInter), 6, {SR, PT, V, N, N, N}, L);
    Reg("SCINTER", "SrfCrvInter", BI_OBJF(BiSrfCrvInter), 5, {SR, C, N, N, N}, L);
    Reg("CCINTRPROP", "CrvCrvInterProps", BI_OBJF(BiCrvCrvInterProps), 3, {C, C, N}, L);
    Reg("CARRANGMNT", "CrvCrvInterArrangment", BI_OBJF(BiCrvCrvInterArrangment), 4, {L, N, N, A}, L);
    /* Operation 14 answers with its list of loops and pieces. */
    Reg("CARNGMNT2", "CrvCrvInterArrangment2", BI_OBJF(BiCrvCrvInterArrangment2), 3, {C | L, N, L}, C | S | L);
    Reg("MVCONTACT", "MultiVarsContact", BI_OBJF(BiMultiVarsContact), 6, {C | SR, C | SR, L, N, N, N}, L);
    // Takes two more N arguments than SSINTER, 7 against 5, and runs a separate handler.
    Reg("SSINTR2", "SrfSrfInter2", BI_OBJF(BiSrfSrfInter2), 7, {SR, SR, N, N, N, N, N}, L);
    Reg("SSINTER", "SrfSrfInter", BI_OBJF(BiSrfSrfInter), 5, {SR, SR, N, N, N}, L);
    Reg("SELFINTER", "FreeformSelfInter", BI_OBJF(BiFreeformSelfInter), 5, {C | SR, N, N, N, N}, L);
    Reg("SRAYCLIP", "BezierRayClipping", BI_OBJF(BiBezierRayClipping), 3, {PT, V, SR}, L);
    Reg("FFCMPCRVS", "CurvesCompare", BI_OBJF(BiCurvesCompare), 3, {C, C, N}, L);
    // GGINTER and RRINTER have identical counts and masks, so handlers swapped between these two
    // rows would not be caught by any argument check.
    Reg("GGINTER", "RingRingInter", BI_OBJF(BiRingRingInter), 6, {C, C, C, C, N, N}, SR | L);
    Reg("RRINTER", "RuledRuledInter", BI_OBJF(BiRuledRuledInter), 6, {C, C, C, C, N, N}, SR | L);
}
