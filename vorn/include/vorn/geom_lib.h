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

/* A new poly object in which every polygon is convex: convex polygons are */
/* copied, others are cut into convex pieces (triangulated, then adjacent  */
/* pieces joined while the union stays convex), each piece keeping the     */
/* polygon's orientation and attributes. Polylines and point lists are     */
/* copied unchanged. NULL for a non-poly object.                            */
VRN_EXPORT IPObjectStruct *GMConvexPolyObject(const IPObjectStruct *PObj);

/* Bounding box of an object of any kind (lists recursively; curves,      */
/* surfaces and trivariates by their control points, which contain them).  */
/* Dim is 3. An object without geometry gives Min > Max. Fills BBox when   */
/* given, else a per-thread static record; returns the filled record.      */
VRN_EXPORT GMBBBoxStruct *GMBBComputeBboxObject(const IPObjectStruct *PObj, GMBBBoxStruct *BBox = NULL);

/* A transformed deep copy (row-vector matrix: p * Mat). Normals move by    */
/* the inverse transpose and stay unit length. Kinds without a transform    */
/* here are copied unchanged.                                               */
VRN_EXPORT IPObjectStruct *GMTransformObject(const IPObjectStruct *PObj, const VrnMatType Mat);
/* The same transform applied to PObj itself (lists recursively); returns  */
/* PObj. NULL or no matrix changes nothing.                                 */
VRN_EXPORT IPObjectStruct *GMTransformObjectInPlace(IPObjectStruct *PObj, const VrnMatType Mat);

/* Makes the vertex list of every polygon of the chain Pls circular (the    */
/* last vertex points back at the first) or linear (NULL-ended). Lists      */
/* already in the asked form are left as they are.                          */
VRN_EXPORT void GMVrtxListToCircOrLin(IPPolygonStruct *Pls, VrnBType DoCirc);

/* ---- Rotations, quaternions and point-line distance ---------------------- */
/* Row-vector matrices (p * Mat). Quaternions hold the vector part in       */
/* Quat[0..2] and the scalar part in Quat[3]; unit length.                  */
/* Dot and cross products of 3-vectors; VRes may be V1 or V2. */
VRN_EXPORT VrnRType GMVecDotProd(const VrnVecType V1, const VrnVecType V2);
VRN_EXPORT void GMVecCrossProd(VrnVecType VRes, const VrnVecType V1, const VrnVecType V2);

/* Rotation by Angle degrees about the axis Vec through the origin          */
/* (counter-clockwise looking down the axis). A zero axis gives the unit    */
/* matrix.                                                                  */
VRN_EXPORT void GMGenMatrixRotVec(const VrnVecType Vec, VrnRType Angle, VrnMatType Mat);
/* Rotations between directions (any length, not zero): RotV2V turns V1   */
/* onto V2 about their common normal (half a turn about some normal when   */
/* they are opposite); Z2Dir turns +Z onto Dir the same way; Z2Dir2 turns  */
/* +Z onto Dir and +X onto the part of Dir2 normal to Dir. MAP3PT2EQL's    */
/* map (3Pts2EqltrlTri) is the affine map taking Pt1, Pt2, Pt3 onto the    */
/* unit equilateral triangle (0, 0, 0), (1, 0, 0), (1/2, sqrt(3)/2, 0) and */
/* the triangle's unit normal onto +Z. False (unit matrix) for zero or     */
/* parallel input and collinear points.                                    */
VRN_EXPORT VrnBType GMGenMatrixRotV2V(const VrnVecType V1, const VrnVecType V2, VrnMatType Mat);
VRN_EXPORT VrnBType GMGenMatrixZ2Dir(const VrnVecType Dir, VrnMatType Mat);
VRN_EXPORT VrnBType GMGenMatrixZ2Dir2(const VrnVecType Dir, const VrnVecType Dir2, VrnMatType Mat);
VRN_EXPORT VrnBType GMGenMatrix3Pts2EqltrlTri(const VrnPtType Pt1, const VrnPtType Pt2, const VrnPtType Pt3,
                                              VrnMatType Mat);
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

/* ---------------------------------------- matrices -------------------- */
/* Reflection in the plane (a, b, c, d) ((a, b, c) not zero; else unit).    */
VRN_EXPORT void GMGenReflectionMat(const VrnPlaneType Plane, VrnMatType Mat);
/* Central (EyePos[3] != 0) or parallel (EyePos[3] == 0) projection from    */
/* the homogeneous eye point onto the plane: points of the plane stay, up   */
/* to the homogeneous factor.                                               */
VRN_EXPORT void GMGenProjectionMat(const VrnPlaneType ProjPlane, const VrnRType EyePos[4], VrnMatType Mat);
/* The frame at Pos whose Z axis is along Dir and Y axis toward UpDir      */
/* (rows X, Y, Z, Pos; right-handed, orthonormal). False when Dir is zero   */
/* or UpDir parallel to it.                                                 */
VRN_EXPORT VrnBType GMMatFromPosDir(const VrnPtType Pos, const VrnVecType Dir, const VrnVecType UpDir, VrnMatType Mat);
/* Splits Mat = Scale(S) * Rotation(R) * Translation(T) (no shear assumed;   */
/* a mirror makes S[0] negative). R is a unit quaternion as GMQuatToMat     */
/* reads it. False (R the identity) for a singular matrix.                   */
VRN_EXPORT VrnBType GMMatrixToTransform(const VrnMatType Mat, VrnVecType S, VrnRType R[4], VrnVecType T);

/* ---------------------------------------- circles and triangles ------- */
/* Barycentric coordinates of Pt (projected into the triangle's plane) as  */
/* W[0] Pt1 + W[1] Pt2 + W[2] Pt3; false for a degenerate triangle.        */
VRN_EXPORT VrnBType GMBaryCentric3PtsToData(const VrnPtType Pt1, const VrnPtType Pt2, const VrnPtType Pt3,
                                            const VrnPtType Pt, VrnRType W[3]);
/* The common points of two circles in space (centre, normal, radius):    */
/* their number, 0 to 2, with the points in Inter1 and Inter2.             */
VRN_EXPORT int GM2PointsFromCircCirc3D(const VrnPtType Cntr1, const VrnVecType Nrml1, VrnRType Rad1,
                                       const VrnPtType Cntr2, const VrnVecType Nrml2, VrnRType Rad2, VrnPtType Inter1,
                                       VrnPtType Inter2);
/* The two outer (OuterTans) or inner common tangents of two circles in   */
/* the XY plane: tangent k touches circle 1 at TanPts[k][0] and circle 2   */
/* at TanPts[k][1]. False when they do not exist (nested or, for inner    */
/* tangents, overlapping circles).                                         */
VRN_EXPORT VrnBType GM2BiTansFromCircCirc(const VrnPtType Center1, VrnRType Radius1, const VrnPtType Center2,
                                          VrnRType Radius2, VrnBType OuterTans, VrnPtType TanPts[2][2]);

/* The circle through three points in the XY plane (their x and y; the    */
/* centre takes Pt1's z). False, Center and Radius untouched, when the     */
/* points are collinear or two of them coincide.                           */
VRN_EXPORT VrnBType GMCircleFrom3Points(VrnPtType Center, VrnRType *Radius, const VrnPtType Pt1, const VrnPtType Pt2,
                                        const VrnPtType Pt3);
/* The circle of least squares of the geometric distances to n points in   */
/* the XY plane (the centre takes the points' mean z): the algebraic fit   */
/* refined by Gauss-Newton. False, outputs untouched, for fewer than three */
/* points or points on one line.                                           */
VRN_EXPORT VrnBType GMCircleFromLstSqrPts(VrnPtType Center, VrnRType *Radius, const VrnPtType *Pts, int n);

/* ---------------------------------------- polygon measures ------------ */
/* Total area of the polygons of a polygon object (0 for other objects);   */
/* with Signed, polygons whose vertex order opposes their plane count       */
/* negative.                                                                 */
VRN_EXPORT VrnRType GMPolyObjectArea(const IPObjectStruct *PObj, VrnBType Signed);
/* Volume enclosed by a closed polygon object oriented outward.            */
VRN_EXPORT VrnRType GMPolyObjectVolume(const IPObjectStruct *PObj);

/* ---------------------------------------- polygon lists --------------- */
/* The vertex-wise blend (1 - t) Pl1 + t Pl2 (positions and normals) of two */
/* polygon lists with the same number of polygons and vertices, planes     */
/* recomputed; NULL, with the kernel's error message, when they differ.    */
VRN_EXPORT IPPolygonStruct *GMPolygonalMorphosis(const IPPolygonStruct *Pl1, const IPPolygonStruct *Pl2, VrnRType t);
/* Joins the polylines of Polys (taken over) whose end points lie within   */
/* Eps of one another, reversing pieces as needed, until no two meet;      */
/* returns the joined list.                                                 */
VRN_EXPORT IPPolygonStruct *GMMergePolylines(IPPolygonStruct *Polys, VrnRType Eps);
/* Coincident points among NumPts points of Dim values each (point i at     */
/* Pts[i * Dim ..]). Entry i of the returned array (NumPts ints, VornMalloc; */
/* the caller frees it) is the index of the first point, in array order,    */
/* whose Euclidean distance to point i over all Dim values is at most Tol:  */
/* i itself when no earlier point is that close. The relation is not        */
/* chained: of 0, 0.6 and 1.2 with Tol 1, the third gives 1. A point with a */
/* non-finite value meets none. NULL, reported, for no points, Dim < 1 or a */
/* negative tolerance.                                                       */
VRN_EXPORT int *GMMergeFindSimilarPoints(const VrnRType *Pts, int Dim, int NumPts, VrnRType Tol);

/* *NumPts unit directions spread evenly over the sphere (a negative count  */
/* becomes 0); *NumPts is set to the number made. A VornMalloc'ed array the  */
/* caller frees with VornFree; NULL for none.                               */
VRN_EXPORT VrnVecType *GMSphConeGetPtsDensity(int *NumPts);

/* ---------------------------------------- free-form areas ------------- */
/* The signed area a closed curve encloses in the XY plane (positive when  */
/* it runs counter-clockwise), by quadrature over its knot spans.          */
VRN_EXPORT CagdRType SymbCrvEnclosedAreaEval(const CagdCrvStruct *Crv);
/* The surface's area, by quadrature over its knot cells; Tolerance below   */
/* 1e-6 refines the cells.                                                   */
VRN_EXPORT CagdRType CagdSrfArea(const CagdSrfStruct *Srf, CagdRType Tolerance);

/* ---------------------------------------- mesh refinement ------------- */
/* A new list in which every triangle of Pls is split, halving longest     */
/* edges (midpoint normals blended), until no edge is longer than MaxLen;  */
/* polygons of other sizes are copied unchanged. Order of the input kept.  */
/* NULL, reported, for MaxLen not positive or a split into more than ten   */
/* million triangles. Neighbours may meet in T-junctions.                   */
VRN_EXPORT IPPolygonStruct *GMLimitTrianglesEdgeLen(const IPPolygonStruct *Pls, VrnRType MaxLen);

/* Polylines through the points, vectors and control points of the list   */
/* PtsList: from each point not used yet a chain grows at both ends, each   */
/* step to the nearest unused point within MaxTol > 0. Points with no       */
/* neighbour are left out. NULL when there is no chain; reported also for   */
/* a member that is not a point or a bad tolerance.                          */
VRN_EXPORT IPPolygonStruct *GMMatchPointListIntoPolylines(const IPObjectStruct *PtsList, VrnRType MaxTol);

/* One simple polygon of the first polygon of Outline with the polygons of */
/* Holes (lying inside it, in its plane) cut out: each hole is joined by a  */
/* bridge edge walked both ways, holes oriented against the outline. NULL  */
/* for an outline of fewer than three vertices; reported when no bridge    */
/* can be found (holes crossing the outline or one another).               */
VRN_EXPORT IPPolygonStruct *GMPolyHierarchy2SimplePoly(const IPPolygonStruct *Outline, const IPPolygonStruct *Holes);

/* Sets the "uvvals" of every vertex of the polygon object PObj from its    */
/* bounding box, each coordinate mapped to [0, 1] over the box. Without      */
/* BoxMap: u and v from the box's two widest axes (in axis order), times    */
/* UScale and VScale. With BoxMap: per polygon, the two axes its plane's    */
/* normal leans on least, each times its axis's scale (U, V, W for X, Y,    */
/* Z). Other objects are left alone.                                         */
VRN_EXPORT void GMGenUVValsForPolys(IPObjectStruct *PObj, VrnRType UScale, VrnRType VScale, VrnRType WScale,
                                    VrnBType BoxMap);
/* The "uvvals" of vertex V, a point on polygon or polyline Pl, from those  */
/* of Pl's vertices: linear along the edge V lies on, else barycentric in  */
/* the triangle of Pl's fan (from its first vertex) nearest to V. False   */
/* (V untouched) when a vertex used has none.                               */
VRN_EXPORT VrnBType GMInterpVrtxUVFromPl(IPVertexStruct *V, const IPPolygonStruct *Pl);
/* uv = uv * Scale + Trans for every vertex of PObj holding "uvvals".       */
VRN_EXPORT void GMAffineTransUVVals(IPObjectStruct *PObj, const VrnRType Scale[2], const VrnRType Trans[2]);

/* ---------------------------------------- polygon mesh analysis ------- */
/* Shared vertices and edges are found by position: vertices closer than   */
/* 1e-9 times the mesh's bounding-box diagonal are one.                     */

/* Silhouette importance of the edges of the polygons Pls: the share of all */
/* view directions (uniform over the sphere) from which the edge lies on    */
/* the silhouette, i.e. sees one adjacent face from the front and the other */
/* from the back. For two faces at dihedral angle Theta between their       */
/* normals that share is Theta / Pi: 0 inside a flat region, 1/2 on a cube  */
/* edge, 1 on a fold back onto itself. A border edge (one face) and an edge */
/* of three or more faces count 1. Sets the real attribute "SilImp" on     */
/* every vertex (for the edge from it to the next vertex) and on every      */
/* polygon (the largest of its edges).                                      */
VRN_EXPORT void GMPlSilImportanceAttr(IPPolygonStruct *Pls);
/* The edges of Pls with an importance (vertex attribute "SilImp", as set   */
/* by GMPlSilImportanceAttr) above 1e-6, each shared edge once, as          */
/* two-vertex polylines in decreasing order of importance, each carrying    */
/* its value as the real polyline attribute "SilImp". NULL when there are   */
/* none or Pls carries no importance.                                       */
VRN_EXPORT IPPolygonStruct *GMPlSilImportanceRange(const IPPolygonStruct *Pls);
/* The silhouette edges of the polygons of PObj seen along z after the    */
/* row-vector matrix ViewMat (a rotation that brings the view to z): the   */
/* edges shared by exactly two faces whose normals, rotated, have z        */
/* components of opposite signs (one seen from the front, one from the     */
/* back; a face within 1e-12 of edge on is neither), joined where they     */
/* meet into polylines of the welded points.                                */
/* A polyline object; NULL when no edge is on the silhouette or PObj holds */
/* no polygons.                                                             */
VRN_EXPORT IPObjectStruct *GMSilExtractSilDirect(const IPObjectStruct *PObj, const VrnMatType ViewMat);

/* The total degree of the local height polynomials of                     */
/* GMPlCrvtrSetCurvatureAttr, clamped to 2..4 (2 initially); returns the    */
/* previous degree.                                                         */
VRN_EXPORT int GMPlCrvtrSetFitDegree(int Degree);
/* Estimates the curvature of the surface the polygons Pls sample, at each  */
/* vertex: in a frame whose Z axis is the vertex normal, the height of the  */
/* vertices of its NumOfRings-ring neighbourhood (at least 1; grown until   */
/* there are 1.5 times as many points as unknowns, the degree lowered down  */
/* to 2 while the points cannot fix the polynomial) is fitted by least      */
/* squares by a polynomial of the fit degree without a constant term; the   */
/* curvatures are those of its graph at the vertex. The normal is the      */
/* area-weighted mean of the adjacent faces' normals when EstimateNormals   */
/* is set or the vertex has no normal, else the vertex's own. Curvature is  */
/* positive where the surface bends away from the normal (a sphere with     */
/* outward normals: 1/r).                                                   */
/* Sets the real vertex attributes "K1Curv" >= "K2Curv" (principal),        */
/* "GaussCurv" (K1 K2) and "MeanCurv" ((K1 + K2) / 2). Vertices without a  */
/* usable neighbourhood (isolated, degenerate) get no attributes.           */
VRN_EXPORT void GMPlCrvtrSetCurvatureAttr(IPPolygonStruct *Pls, int NumOfRings, VrnBType EstimateNormals);

/* A new polygon object with the polygons of PObj made conforming:          */
/* vertices within Tolerance (> 0) of a first-met vertex are moved onto it; */
/* repeated consecutive vertices are dropped and polygons left with fewer   */
/* than three vertices removed. With SplitTJunctions, every vertex lying    */
/* within Tolerance of the inside of another polygon's edge is inserted     */
/* into that edge, and every triangle that gained vertices is split into    */
/* triangles again, so a triangle mesh stays one whose edges are each met   */
/* by the same triangles from both sides (closed meshes: every edge shared  */
/* by exactly two). Such a triangle becomes a fan from its opposite corner */
/* when one edge gained vertices, else a fan from a new vertex at its       */
/* centre. Polygon planes, attributes and vertex normals are kept; new      */
/* vertices get normals blended from their edge's or triangle's corners    */
/* and the new diagonals are tagged internal. NULL, reported, for an object */
/* that is not a polygon object (polylines too) or a Tolerance not         */
/* positive.                                                                */
VRN_EXPORT IPObjectStruct *GMRegularizePolyModel(const IPObjectStruct *PObj, VrnBType SplitTJunctions,
                                                 VrnRType Tolerance);

/* Shape codes of GMFitObjectWithOutliers and their parameters in         */
/* ModelParams:                                                            */
/*   0 plane      A, B, C, D: A x + B y + C z + D = 0, (A, B, C) unit.      */
/*   1 sphere     Cx, Cy, Cz, R.                                            */
/*   2 cylinder   Px, Py, Pz, Dx, Dy, Dz, R: the axis point nearest the     */
/*                inliers' centroid, the unit axis direction, the radius.   */
/*   3 circle     Cx, Cy, R of a circle in the XY plane (or a cylinder      */
/*                along Z): only x and y of the points count.               */
/*   4 cone       Ax, Ay, Az, Dx, Dy, Dz, Alpha: the apex, the unit axis    */
/*                pointing into the cone, the half opening angle (radians). */
/* Number of parameters of each shape; 0 for an unknown code.              */
#define GM_FIT_PLANE 0
#define GM_FIT_SPHERE 1
#define GM_FIT_CYLINDER 2
#define GM_FIT_CIRCLE 3
#define GM_FIT_CONE 4
VRN_EXPORT int GMFitModelNumParams(int ShapeCode);
/* Fits the shape to the vertices of the polygons PPoly (each distinct      */
/* position once), robust against outliers. NumOfIters (500 when not        */
/* positive, at most 100000) minimal point sets, drawn by a fixed-seed      */
/* generator so the result is reproducible, each make a candidate shape     */
/* (cylinders and cones use the normals at the points: the vertex's own,    */
/* else the mean of its faces'). The candidate of least truncated squared   */
/* distance (a point farther than Tolerance costs Tolerance^2; when         */
/* Tolerance is not positive, 1% of the points' bounding-box diagonal)      */
/* wins, and least squares over the geometric distances of its inliers      */
/* (points within Tolerance) refine it. Writes the shape's parameters to    */
/* ModelParams (room for GMFitModelNumParams values) and returns the root   */
/* mean square distance of the inliers. Returns VORN_INFNTY, ModelParams    */
/* untouched, for an unknown code (unreported: callers name their own      */
/* error) and, reported, when there are too few points or no candidate.     */
VRN_EXPORT VrnRType GMFitObjectWithOutliers(const IPPolygonStruct *PPoly, int ShapeCode, VrnRType *ModelParams,
                                            VrnRType Tolerance, int NumOfIters);

/* The same fit to the NumPts points Pts (no normals: cylinders and cones */
/* are refused).                                                           */
VRN_EXPORT VrnRType GMFitData(const VrnPtType *Pts, int NumPts, int ShapeCode, VrnRType *ModelParams,
                              VrnRType Tolerance);

/* Kernel-wide geometry settings; each returns its previous value.         */
/* Bounding boxes of free forms from the geometry itself rather than from   */
/* the control hull (default 0): kept for callers; boxes are of the hull.  */
VRN_EXPORT int GMBBSetBBoxPrecise(int Precise);
/* Convex hulls of rays converted to their vertices (default 0).           */
VRN_EXPORT int GMConvexRaysToVertices(int RaysToVertices);
/* The basic geometric tolerance (default 1e-5) and its reader.             */
VRN_EXPORT VrnRType GMBasicSetEps(VrnRType Eps);
VRN_EXPORT VrnRType GMBasicGetEps();
/* The font of text geometry: the file is resolved by searchpath and must  */
/* be readable. 1 when it is (the name is kept), 0 when not (the previous  */
/* font stays).                                                              */
VRN_EXPORT int GMLoadTextFont(const char *FName);
VRN_EXPORT const char *GMGetTextFont(); /* "" when none is loaded. */

#endif /* GEOM_LIB_H */
