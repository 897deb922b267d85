/* Built-ins that analyse polygon meshes: silhouette importance (PIMPRTNC),
 * curvature estimates (PCRVTR) and primitive fitting (FITPMODEL). */
#include <cmath>

#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

#include "bi_common.h"

IPObjectStruct *BiPolyImportanceApprox(void **Args)
{
    IPObjectStruct *Copy = IPCopyObject(nullptr, BiObj(Args, 0), false);
    GMPlSilImportanceAttr(Copy->U.Pl);
    if (std::fabs(BiNum(Args, 1)) < 1e-5)
        return Copy;
    /* A mesh without a possible silhouette edge gives an empty range. */
    IPObjectStruct *Range = IPGenPOLYLINEObject(GMPlSilImportanceRange(Copy->U.Pl));
    IPFreeObject(Copy);
    return Range;
}

IPObjectStruct *BiPolyCurvatureApprox(void **Args)
{
    const int OldDegree = GMPlCrvtrSetFitDegree(InptRound(BiNum(Args, 2)));
    IPObjectStruct *Copy = IPCopyObject(nullptr, BiObj(Args, 0), false);
    GMPlCrvtrSetCurvatureAttr(Copy->U.Pl, InptRound(BiNum(Args, 1)), true);
    GMPlCrvtrSetFitDegree(OldDegree);
    return Copy;
}

IPObjectStruct *BiFitPrim2PolyModel(void **Args)
{
    const int Shape = InptRound(BiNum(Args, 1));
    /* Zeros stand for the parameters of a fit that failed. */
    double Params[7] = {0, 0, 0, 0, 0, 0, 0};
    const double Err =
        GMFitObjectWithOutliers(BiObj(Args, 0)->U.Pl, Shape, Params, BiNum(Args, 2), InptRound(BiNum(Args, 3)));
    const int n = GMFitModelNumParams(Shape);
    if (n == 0)
        VornNonFatalError("Invalid shape to fit to requested.");
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    IPListObjectAppend(List, InptRef(IPGenNUMValObject(Err)));
    for (int i = 0; i < n; i++)
        IPListObjectAppend(List, InptRef(IPGenNUMValObject(Params[i])));
    return List;
}
