/* The rows of the view-dependent curves of surfaces and their reflections. */
#include "bi_common.h"
#include "bi_reg.h"

// Registers the commands for curves that depend on a viewing direction: isoclines, silhouettes,
// their inflections, aspect graphs and reflection lines. Rows take the surface first, and the V,
// where there is one, comes second. Results are P, L or either, according to the command.
IPObjectStruct *BiFreeFormIsocline(void **Args);
IPObjectStruct *BiFreeFormPolarSilhouette(void **Args);
IPObjectStruct *BiFreeFormSilhInflections(void **Args);
IPObjectStruct *BiFreeFormTopoAspectGraph(void **Args);
IPObjectStruct *BiFreeFormSilhouette(void **Args);
IPObjectStruct *BiReflectionLines(void **Args);

void BiRegisterViewLines()
{
    using namespace bi_masks;
    const auto Reg = BiRegister;
    Reg("ISOCLINE", "FreeFormIsocline", BI_OBJF(BiFreeFormIsocline), 6, {SR, V, N, N, N, N}, P | L);
    Reg("POLARSIL", "FreeFormPolarSilhouette", BI_OBJF(BiFreeFormPolarSilhouette), 4, {SR, V, N, N}, P);
    Reg("SSILINFL", "FreeFormSilhInflections", BI_OBJF(BiFreeFormSilhInflections), 4, {SR, V, N, N}, L);
    // Has no V slot, unlike the other rows here.
    Reg("SASPCTGRPH", "FreeFormTopoAspectGraph", BI_OBJF(BiFreeFormTopoAspectGraph), 2, {SR, N}, P);
    // The first slot also admits a P, so the handler cannot assume a surface.
    Reg("SILHOUETTE", "FreeFormSilhouette", BI_OBJF(BiFreeFormSilhouette), 4, {SR | P, V, N, N}, P);
    Reg("RFLCTLN", "ReflectionLines", BI_OBJF(BiReflectionLines), 4, {SR, V, A, N}, L);
}
