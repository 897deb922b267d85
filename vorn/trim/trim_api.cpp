/* The exported trimmed-surface tessellators. */
#include "trim/trim_tess.h"
#include "vorn/trim_lib.h"

using namespace vorn_trim;

// The domain is built first; if that fails the result is NULL and no tessellation is tried.
IPPolygonStruct *TrimSrf2Polygons(const TrimSrfStruct *TrimSrf, VrnRType FineNess, int ComputeUV, int ComputeNrml,
                                  int Optimal)
{
    TrimDomain D;
    if (!DomainFromTrimSrf(TrimSrf, "TrimSrf2Polygons", D))
        return NULL;
    // A copy of the global state: the arguments override it for this call alone, and settings not
    // passed in keep their global values.
    IPFFCStateStruct St = IPFFCState;
    St.FineNess = FineNess;
    St.ComputeUV = ComputeUV;
    St.ComputeNrml = ComputeNrml;
    St.OptimalPolygons = Optimal;
    return DomainToPolygons(D, St, "TrimSrf2Polygons");
}

IPPolygonStruct *TrimSrf2Polylines(const TrimSrfStruct *TrimSrf, const int NumOfIsolines[3], VrnRType TolSamples,
                                   int Method)
{
    TrimDomain D;
    // The count array is tested first, so a NULL one returns before the surface is looked at.
    if (NumOfIsolines == NULL || !DomainFromTrimSrf(TrimSrf, "TrimSrf2Polylines", D))
        return NULL;
    IPFFCStateStruct St = IPFFCState;
    for (int i = 0; i < 3; i++)
        St.NumOfIsolines[i] = NumOfIsolines[i];
    St.CrvApproxTolSamples = TolSamples;
    St.CrvApproxMethod = Method;
    return DomainToIsolines(D, St, "TrimSrf2Polylines");
}

// Shares the domain step with the other two, but takes only the curve approximation settings from
// its arguments.
IPPolygonStruct *TrimCrvs2Polylines(const TrimSrfStruct *TrimSrf, VrnRType TolSamples, int Method)
{
    TrimDomain D;
    if (!DomainFromTrimSrf(TrimSrf, "TrimCrvs2Polylines", D))
        return NULL;
    IPFFCStateStruct St = IPFFCState;
    St.CrvApproxTolSamples = TolSamples;
    St.CrvApproxMethod = Method;
    return DomainToBndry(D, St, "TrimCrvs2Polylines");
}
