/* The region two closed curves have in common: CCINTRPROP. */
#include <cmath>

#include "vorn/attribut.h"
#include "vorn/crv_regions.h"
#include "vorn/geom_lib.h"

#include "bi_common.h"

namespace {
constexpr int REGION_AREA_ATTR = 187;
}

/* CCINTRPROP(Crv1, Crv2, Eps): the derivatives of the common area with    */
/* respect to the control points, then each common region with its area. */
IPObjectStruct *BiCrvCrvInterProps(void **Args)
{
    const CagdCrvStruct *C1 = BiObj(Args, 0)->U.Crvs, *C2 = BiObj(Args, 1)->U.Crvs;
    const double Eps = BiNum(Args, 2);
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    CagdCrvStruct *Regions = SymbGet2CrvsIntersectionRegions(C1, C2, Eps);
    if (Regions == nullptr)
        return List;
    CagdRType *DArea = nullptr, *DCtlPts = nullptr;
    if (SymbGet2CrvsInterDAreaDCtlPts(C1, C2, Eps, &DArea, &DCtlPts)) {
        IPObjectStruct *D = IPGenLISTObject(nullptr);
        for (int i = 0; i < 2 * (C1->Length + C2->Length); i++)
            BiListAppend(D, IPGenNUMValObject(DCtlPts[i]));
        BiListAppend(List, D);
    }
    while (Regions != nullptr) {
        CagdCrvStruct *R = Regions;
        Regions = Regions->Pnext;
        R->Pnext = nullptr;
        IPObjectStruct *O = IPGenCRVObject(R);
        AttrIDSetObjectRealAttrib(O, REGION_AREA_ATTR, std::fabs(SymbCrvEnclosedAreaEval(R)));
        BiListAppend(List, O);
    }
    delete[] DArea;
    delete[] DCtlPts;
    return List;
}
