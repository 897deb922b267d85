/*****************************************************************************
* Geometry helpers on kernel objects.                                        *
*****************************************************************************/
#ifndef GEOM_LIB_H
#define GEOM_LIB_H

#include "vorn/ip_types.h"

/* A new poly object whose polygons are triangles covering the input's      */
/* polygons (ear clipping in each polygon's plane; vertex normals, tags and */
/* attributes kept). Polylines and point lists are copied unchanged. NULL   */
/* for a non-poly object.                                                   */
VRN_EXPORT IPObjectStruct *GMConvertPolysToTriangles(const IPObjectStruct *PObj);

/* Bounding box of an object of any kind (lists recursively; curves and    */
/* surfaces by their control points, which contain them). Dim is 3. An     */
/* object without geometry gives Min > Max. Fills BBox when given, else a   */
/* per-thread static record; returns the filled record.                    */
VRN_EXPORT GMBBBoxStruct *GMBBComputeBboxObject(const IPObjectStruct *PObj, GMBBBoxStruct *BBox = NULL);

/* A transformed deep copy (row-vector matrix: p * Mat). Normals move by    */
/* the inverse transpose and stay unit length. Kinds without a transform    */
/* here are copied unchanged.                                               */
VRN_EXPORT IPObjectStruct *GMTransformObject(const IPObjectStruct *PObj, const VrnMatType Mat);

/* ---- Rotations, quaternions and point-line distance ---------------------- */
/* Row-vector matrices (p * Mat). Quaternions hold the vector part in       */
/* Quat[0..2] and the scalar part in Quat[3]; unit length.                  */

/* Rotation by Angle degrees about the axis Vec through the origin          */
/* (counter-clockwise looking down the axis). A zero axis gives the unit    */
/* matrix.                                                                  */
VRN_EXPORT void GMGenMatrixRotVec(const VrnVecType Vec, VrnRType Angle, VrnMatType Mat);
/* The quaternion of rotating about x by Rx, then y by Ry, then z by Rz     */
/* (radians): the rotation MatGenMatRotX1 * MatGenMatRotY1 * MatGenMatRotZ1. */
VRN_EXPORT void GMQuatRotationToQuat(VrnRType Rx, VrnRType Ry, VrnRType Rz, VrnRType Quat[4]);
/* The rotation matrix of a quaternion (normalised first).                  */
VRN_EXPORT void GMQuatToMat(const VrnRType Quat[4], VrnMatType Mat);
/* Angles (radians) with Mat's rotation = RotX1(x) * RotY1(y) * RotZ1(z);    */
/* the rotation part's scale is divided out. False (angles 0) for a         */
/* singular matrix.                                                          */
VRN_EXPORT VrnBType GMQuatMatrixToAngles(const VrnMatType Mat, VrnVecType Angles);
/* Distance from Point to the line through Pl along Vl (Vl not zero).       */
VRN_EXPORT VrnRType GMDistPointLine(const VrnPtType Point, const VrnPtType Pl, const VrnVecType Vl);

/* ---------------------------------------- points, lines and planes --- */
/* Lines are a point and a direction (not zero); planes (a, b, c, d) with   */
/* (a, b, c) not zero hold the points p with a p0 + b p1 + c p2 + d = 0.    */
/* Signed distance of Point from the plane (positive on the normal's side). */
VRN_EXPORT VrnRType GMDistPointPlane(const VrnPtType Point, const VrnPlaneType Plane);
/* The point of the line closest to Point. */
VRN_EXPORT void GMPointFromPointLine(const VrnPtType Point, const VrnPtType Pl, const VrnVecType Vl,
                                     VrnPtType ClosestPoint);
/* The closest points of two lines, the first on line 1; false (points    */
/* untouched) when the lines are parallel.                                 */
VRN_EXPORT VrnBType GM2PointsFromLineLine(const VrnPtType Pl1, const VrnVecType Vl1, const VrnPtType Pl2,
                                          const VrnVecType Vl2, VrnPtType Pt1, VrnPtType Pt2);
/* Distance between two lines (also for parallel lines). */
VRN_EXPORT VrnRType GMDistLineLine(const VrnPtType Pl1, const VrnVecType Vl1, const VrnPtType Pl2,
                                   const VrnVecType Vl2);
/* Where the line meets the plane; false when it is parallel to it. */
VRN_EXPORT VrnBType GMPointFromLinePlane(const VrnPtType Pl, const VrnVecType Vl, const VrnPlaneType Plane,
                                         VrnPtType InterPoint);
/* The plane through three points, its normal (unit length) by the right   */
/* hand along Pt1, Pt2, Pt3; false for collinear points.                   */
VRN_EXPORT VrnBType GMPlaneFrom3Points(VrnPlaneType Plane, const VrnPtType Pt1, const VrnPtType Pt2,
                                       const VrnPtType Pt3);

#endif /* GEOM_LIB_H */
