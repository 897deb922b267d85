/* Distances, closest points and intersections of points, lines and planes. */
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

#include "bi_common.h"

double BiDistPointLine(void **Args) { return GMDistPointLine(BiVec(Args, 0), BiVec(Args, 1), BiVec(Args, 2)); }

double BiDistPointPlane(void **Args) { return GMDistPointPlane(BiVec(Args, 0), BiVec(Args, 1)); }

double BiDistLineLine(void **Args)
{
    return GMDistLineLine(BiVec(Args, 0), BiVec(Args, 1), BiVec(Args, 2), BiVec(Args, 3));
}

IPObjectStruct *BiPointFromPointLine(void **Args)
{
    VrnPtType p;
    GMPointFromPointLine(BiVec(Args, 0), BiVec(Args, 1), BiVec(Args, 2), p);
    return IPGenPTObject(p[0], p[1], p[2]);
}

IPObjectStruct *BiTwoPointsFromLineLine(void **Args)
{
    VrnPtType p1, p2;
    if (!GM2PointsFromLineLine(BiVec(Args, 0), BiVec(Args, 1), BiVec(Args, 2), BiVec(Args, 3), p1, p2))
        return nullptr;
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    IPListObjectAppend(List, InptRef(IPGenPTObject(p1[0], p1[1], p1[2])));
    IPListObjectAppend(List, InptRef(IPGenPTObject(p2[0], p2[1], p2[2])));
    return List;
}

IPObjectStruct *BiPointFromLinePlane(void **Args)
{
    VrnPtType p;
    if (!GMPointFromLinePlane(BiVec(Args, 0), BiVec(Args, 1), BiVec(Args, 2), p))
        return nullptr;
    return IPGenPTObject(p[0], p[1], p[2]);
}

IPObjectStruct *BiPlaneFrom3Points(void **Args)
{
    VrnPlaneType Pl;
    if (!GMPlaneFrom3Points(Pl, BiVec(Args, 0), BiVec(Args, 1), BiVec(Args, 2)))
        return nullptr;
    return IPGenPLANEObject(Pl[0], Pl[1], Pl[2], Pl[3]);
}
