/* The rows of the integral, curve-approximation, knot-removal and
 * pole-splitting built-ins. */
#include "bi_common.h"
#include "bi_reg.h"

// Registers the commands that integrate over curves and surfaces, approximate curves by simpler
// ones, clean up knots and split at poles. The rows go to BiRegister one after the other and share
// no state, so they can be reordered without changing what a row says. Several commands differ
// only slightly in name or masks, and the script name in the first column is what tells them
// apart.
IPObjectStruct *BiSrfVolumeIntergal(void **Args);
IPObjectStruct *BiCrvAreaIntergal(void **Args);
IPObjectStruct *BiSrfMomentIntergal(void **Args);
IPObjectStruct *BiComputeCrvMoments(void **Args);
IPObjectStruct *BiApproxCrvAsQuadratics(void **Args);
IPObjectStruct *BiApproxCrvAsCubics(void **Args);
IPObjectStruct *BiCrvCubicApprox(void **Args);
IPObjectStruct *BiCrvBiArcApprox(void **Args);
IPObjectStruct *BiCrvArcLenApprox(void **Args);
IPObjectStruct *BiRemoveKnots(void **Args);
IPObjectStruct *BiCleanRefinedKnots(void **Args);
IPObjectStruct *BiFreeFormSplitAtPoles(void **Args);

void BiRegisterIntegrals()
{
    using namespace bi_masks;
    const auto Reg = BiRegister;
    // Answers with N or SR, unlike CAREA below, whose result is always declared as C.
    Reg("SVOLUME", "SrfVolumeIntergal", BI_OBJF(BiSrfVolumeIntergal), 3, {SR, N, N}, N | SR);
    Reg("CAREA", "CrvAreaIntergal", BI_OBJF(BiCrvAreaIntergal), 1, {C}, C);
    Reg("SMOMENTS", "SrfMomentIntergal", BI_OBJF(BiSrfMomentIntergal), 5, {SR, N, N, N, N}, N | SR);
    Reg("MOMENT", "ComputeCrvMoments", BI_OBJF(BiComputeCrvMoments), 2, {C, N}, PT | V);

    Reg("QUADCRVS", "ApproxCrvAsQuadratics", BI_OBJF(BiApproxCrvAsQuadratics), 3, {C, N, N}, L);
    Reg("CUBICCRVS", "ApproxCrvAsCubics", BI_OBJF(BiApproxCrvAsCubics), 3, {C, N, N}, L);
    // Takes one N, where CUBICCRVS takes two, and has its own handler, so the two rows are not
    // interchangeable although both answer with an L.
    Reg("CCUBICS", "CrvCubicApprox", BI_OBJF(BiCrvCubicApprox), 2, {C, N}, L);
    Reg("CBIARCS", "CrvBiArcApprox", BI_OBJF(BiCrvBiArcApprox), 3, {C, N, N}, L);
    Reg("CARCLEN", "CrvArcLenApprox", BI_OBJF(BiCrvArcLenApprox), 3, {C, N, N}, N | C);
    Reg("KNOTREMOVE", "RemoveKnots", BI_OBJF(BiRemoveKnots), 2, {C, N}, C);
    Reg("KNOTCLEAN", "CleanRefinedKnots", BI_OBJF(BiCleanRefinedKnots), 1, {C}, C);
    Reg("FFSPLTPOLES", "FreeFormSplitAtPoles", BI_OBJF(BiFreeFormSplitAtPoles), 5, {C | SR, N, N, N, N}, L | P);
}
