/* Distances, closest points and intersections of points, lines, planes and
 * circles; barycentric coordinates. */
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

#include "bi_common.h"

// The Bi functions unpack the untyped Args array by position, pass the values to a GM kernel
// routine and wrap what comes back as a double or a new object. They share no state, so call order
// does not matter. A refused kernel call gives nullptr in the line, plane and barycentric
// functions that test for it, while the two circle functions give an empty list. FinitePoints
// screens the plane and barycentric inputs before the kernel sees them.
double BiDistPointLine(void **Args)
{
    return GMDistPointLine(BiVec(Args, 0), BiVec(Args, 1), BiVec(Args, 2));
}

double BiDistPointPlane(void **Args)
{
    return GMDistPointPlane(BiVec(Args, 0), BiVec(Args, 1));
}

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

/* The three coordinates of each of the first n point arguments, checked. */
bool FinitePoints(const char *Name, void **Args, int n)
{
    // Stops at the first point that fails; n must not exceed the leading point arguments, since
    // each is read as three doubles.
    for (int i = 0; i < n; i++) {
        const double *p = BiVec(Args, i);
        if (!InptAllFinite(Name, {p[0], p[1], p[2]}))
            return false;
    }
    return true;
}

IPObjectStruct *BiPlaneFrom3Points(void **Args)
{
    if (!FinitePoints("PLN3PTS", Args, 3))
        return nullptr;
    VrnPlaneType Pl;
    if (!GMPlaneFrom3Points(Pl, BiVec(Args, 0), BiVec(Args, 1), BiVec(Args, 2)))
        return nullptr;
    return IPGenPLANEObject(Pl[0], Pl[1], Pl[2], Pl[3]);
}

IPObjectStruct *BiBaryCentric3Pts(void **Args)
{
    if (!FinitePoints("PT3BARY", Args, 4))
        return nullptr;
    VrnRType W[3];
    if (!GMBaryCentric3PtsToData(BiVec(Args, 0), BiVec(Args, 1), BiVec(Args, 2), BiVec(Args, 3), W))
        return nullptr;
    // The point object only carries the three weights; its coordinates are not a position in
    // space.
    return IPGenPTObject(W[0], W[1], W[2]);
}

IPObjectStruct *BiTwoPointsFromCircCirc(void **Args)
{
    VrnPtType p1, p2;
    int n = GM2PointsFromCircCirc3D(BiVec(Args, 0), BiVec(Args, 1), BiNum(Args, 2), BiVec(Args, 3), BiVec(Args, 4),
                                    BiNum(Args, 5), p1, p2);
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    // n counts the points filled in: 1 appends p1 alone, 2 appends both, and 0 leaves p1 and p2
    // unread.
    if (n >= 1)
        IPListObjectAppend(List, InptRef(IPGenPTObject(p1[0], p1[1], p1[2])));
    if (n >= 2)
        IPListObjectAppend(List, InptRef(IPGenPTObject(p2[0], p2[1], p2[2])));
    return List;
}

IPObjectStruct *BiTwoTangentsFromCircCirc(void **Args)
{
    VrnPtType Tans[2][2];
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    if (!GM2BiTansFromCircCirc(BiVec(Args, 0), BiNum(Args, 1), BiVec(Args, 2), BiNum(Args, 3),
                               InptRound(BiNum(Args, 4)) != 0, Tans))
        return List;
    for (const auto &Seg : Tans) {
        // V2 is allocated first because V1 takes it as its successor; the chain V1, V2 becomes one
        // two-vertex polyline per tangent.
        IPVertexStruct *V2 = IPAllocVertex2(nullptr), *V1 = IPAllocVertex2(V2);
        for (int i = 0; i < 3; i++) {
            V1->Coord[i] = Seg[0][i];
            V2->Coord[i] = Seg[1][i];
        }
        IPListObjectAppend(List, InptRef(IPGenPOLYLINEObject(IPAllocPolygon(0, V1, nullptr))));
    }
    return List;
}
