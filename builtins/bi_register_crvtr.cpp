/* The rows of the curvature-analysis and curve-projection built-ins. */
#include "bi_common.h"
#include "bi_reg.h"

// Registers the curvature and projection commands by handing BiRegister one row per command:
// script name, handler name without its Bi prefix, wrapped handler, argument count, argument masks
// and result mask. Handlers receive their arguments as a bare void ** array, so a row's masks are
// the place where argument kinds are declared.
IPObjectStruct *BiCrvOrthoProjOnSrf(void **Args);
IPObjectStruct *BiCrvCrvtrByOneCtlPt(void **Args);
IPObjectStruct *BiSrfFixedCurvatureLines(void **Args);
IPObjectStruct *BiSrfUmbilicPts(void **Args);
IPObjectStruct *BiParabolicCurvesOnSrf(void **Args);
IPObjectStruct *BiSurfaceBiTangents(void **Args);
IPObjectStruct *BiSurfaceFlecnodals(void **Args);
IPObjectStruct *BiSurfaceAccessibility(void **Args);

void BiRegisterCurvatureAnalysis()
{
    using namespace bi_masks;
    // The auto deduction works only while BiRegister has a single overload.
    const auto Reg = BiRegister;
    Reg("CCRVTR1PT", "CrvCrvtrByOneCtlPt", BI_OBJF(BiCrvCrvtrByOneCtlPt), 7, {C, N, N, N, N, N, N}, P | MV);
    Reg("SFXCRVTRLN", "SrfFixedCurvatureLines", BI_OBJF(BiSrfFixedCurvatureLines), 6, {SR, N, N, N, N, N}, P);
    Reg("SUMBILIC", "SrfUmbilicPts", BI_OBJF(BiSrfUmbilicPts), 3, {SR, N, N}, L);
    Reg("SPARABOLC", "ParabolicCurvesOnSrf", BI_OBJF(BiParabolicCurvesOnSrf), 5, {SR, N, N, N, N}, P | TS);
    Reg("SRF2TANS", "SurfaceBiTangents", BI_OBJF(BiSurfaceBiTangents), 4, {SR, SR, N, N}, P);
    Reg("SFLECNODAL", "SurfaceFlecnodals", BI_OBJF(BiSurfaceFlecnodals), 4, {SR, N, N, N}, P | L);
    Reg("SACCESS", "SurfaceAccessibility", BI_OBJF(BiSurfaceAccessibility), 5, {SR, A, SR, N, N}, P);
    // The second slot admits SR or TS, so the handler can meet either kind.
    Reg("CSRFPROJ", "CrvOrthoProjOnSrf", BI_OBJF(BiCrvOrthoProjOnSrf), 4, {C, SR | TS, N, N}, L);
}
