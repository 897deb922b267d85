/* The rows of the trimmed-surface, contouring and boundary built-ins. */
#include "bi_common.h"
#include "bi_reg.h"

// Registers the commands that make and take apart trimmed surfaces, contour free-forms, and
// extract boundaries. Rows give BiRegister a fixed argument count equal to their number of masks,
// except for CONTOUR, which passes INPT_ANY_PARAMS and still lists five masks for the slots it may
// receive.
IPObjectStruct *BiGenTrimmedSurface(void **Args);
IPObjectStruct *BiGenTrimmedSurfaces2(void **Args);
IPObjectStruct *BiGetSrfFromTrimmedSrf(void **Args);
IPObjectStruct *BiGetTrimCrvsFromTrimmedSrf(void **Args);
IPObjectStruct *BiDivideSurfaceAtCurve(void **Args);
IPObjectStruct *BiFreeFormBoundary(void **Args);
IPObjectStruct *BiContourFreeform(void **Args);
IPObjectStruct *BiSrfsPrisa(void **Args);
IPObjectStruct *BiVornUntrimming(void **Args);

void BiRegisterTrim()
{
    using namespace bi_masks;
    const auto Reg = BiRegister;
    Reg("TRIMSRF", "GenTrimmedSurface", BI_OBJF(BiGenTrimmedSurface), 3, {SR, C | L, N}, TS);
    // Admits a P as the cutting geometry, which TRIMSRF does not, and may answer with an L instead
    // of a single TS.
    Reg("TRMSRFS", "GenTrimmedSurfaces2", BI_OBJF(BiGenTrimmedSurfaces2), 2, {SR, C | P | L}, TS | L);
    Reg("STRIMSRF", "GetSrfFromTrimmedSrf", BI_OBJF(BiGetSrfFromTrimmedSrf), 1, {TS}, SR);
    Reg("CTRIMSRF", "GetTrimCrvsFromTrimmedSrf", BI_OBJF(BiGetTrimCrvsFromTrimmedSrf), 2, {TS, N}, L);
    Reg("SDIVCRV", "DivideSurfaceAtCurve", BI_OBJF(BiDivideSurfaceAtCurve), 2, {SR, C}, L);
    /* Called with three, four or five arguments, the missing ones NULL. */
    Reg("CONTOUR", "ContourFreeform", BI_OBJF(BiContourFreeform), INPT_ANY_PARAMS, {P | C | SR, PL, N, SR, L}, P);
    Reg("PRISA", "SrfsPrisa", BI_OBJF(BiSrfsPrisa), 6, {SR | TS, N, N, N, V, N}, L);
    // The first slot takes a whole model as well as a TS, so the handler has to tell them apart.
    Reg("UNTRIM", "VornUntrimming", BI_OBJF(BiVornUntrimming), 3, {TS | INPT_VMODEL_EXPR, L, N}, L);
    Reg("BOUNDARY", "FreeFormBoundary", BI_OBJF(BiFreeFormBoundary), 1, {P | SR | TS | TR}, P | L);
}
