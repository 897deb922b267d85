/* The rows of the distance built-ins and of the curve decomposition. */
#include "bi_common.h"
#include "bi_reg.h"

// Registers the distance commands, the curve decomposition and the antipodal-point search with
// BiRegister. The prototypes are written out here by hand, so a handler whose parameter list
// changes must be changed here as well, or the program fails to link. One handler returns a plain
// double and the others return objects, which decides the wrapper used in the row.
IPObjectStruct *BiCrvDecomposition(void **Args);
IPObjectStruct *BiCrvLineDist(void **Args);
IPObjectStruct *BiCrvPointDist(void **Args);
IPObjectStruct *BiSrfLineDist(void **Args);
IPObjectStruct *BiSrfPointDist(void **Args);
IPObjectStruct *BiDistanceTwoFreeforms(void **Args);
double BiHausdorffDistByPts(void **Args);
IPObjectStruct *BiHausdorffDistance(void **Args);
IPObjectStruct *BiMinimalDistance(void **Args);
IPObjectStruct *BiFreeformAntipodalPoints(void **Args);

void BiRegisterDistances()
{
    using namespace bi_masks;
    const auto Reg = BiRegister;
    // Shared by HAUSDORFF and MINDIST2FF, so a kind added here widens both operand slots of both
    // commands.
    const int PtLike = PT | C | SR | CP;
    Reg("DECOMPOSE", "CrvDecomposition", BI_OBJF(BiCrvDecomposition), 1, {C}, L);
    Reg("CRVLNDST", "CrvLineDist", BI_OBJF(BiCrvLineDist), 5, {C, PT, V, N, N}, N | L);
    Reg("CRVPTDST", "CrvPointDist", BI_OBJF(BiCrvPointDist), 5, {C, PT, N, N, N}, N | L);
    /* The global answers of these two are points. */
    Reg("SRFLNDST", "SrfLineDist", BI_OBJF(BiSrfLineDist), 6, {SR, PT, V, N, N, N}, PT | N | L);
    Reg("SRFPTDST", "SrfPointDist", BI_OBJF(BiSrfPointDist), 6, {SR, PT, N, N, N, N}, PT | N | L);
    Reg("DIST2FF", "DistanceTwoFreeforms", BI_OBJF(BiDistanceTwoFreeforms), 3, {C | SR, C | SR, N}, SR | MV);
    // BI_NUMF goes with the double that this handler returns; BI_OBJF is for handlers returning an
    // IPObjectStruct pointer. The third slot is L here, where DIST2FF has N.
    Reg("HAUSDRPTS", "HausdorffDistByPts", BI_NUMF(BiHausdorffDistByPts), 3, {C | SR, C | SR, L}, N);
    Reg("HAUSDORFF", "HausdorffDistance", BI_OBJF(BiHausdorffDistance), 4, {PtLike, PtLike, N, N}, L);
    Reg("MINDIST2FF", "MinimalDistance", BI_OBJF(BiMinimalDistance), 3, {PtLike, PtLike, N}, L);
    Reg("ANTIPODAL", "FreeformAntipodalPoints", BI_OBJF(BiFreeformAntipodalPoints), 3, {C | SR, N, N}, L);
}
