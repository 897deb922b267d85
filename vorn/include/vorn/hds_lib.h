/*****************************************************************************
* Hierarchical decimation of polygonal surfaces.                             *
*                                                                            *
* HDSCnvrtPObj2QTree triangulates the polygons of a polygon object, welds   *
* vertices that fall in one cell of a grid of 2^Depth cells across the      *
* object's extent (Depth clamped to 1..50), and records the whole sequence  *
* of edge collapses that quadric error metrics choose, cheapest first: the  *
* tree of merged vertices. A collapse is taken only when the surface stays  *
* a valid oriented mesh: each edge between at most two triangles of         *
* opposite orientation, no face turned over, closed parts kept closed, no  *
* closed part shrunk below a tetrahedron, no open one below a triangle;    *
* boundaries are held in place by constraint planes, vertices on edges     *
* shared by more than two triangles never move.                             *
*                                                                            *
* The error of a collapse is a distance: the square root of the summed      *
* squared distances from the merged vertex to the planes of the original  *
* triangles it stands for; along the sequence it never decreases.          *
*                                                                            *
* HDSThreshold gives the mesh after every collapse of error at most         *
* Threshold (a negative one, none); HDSTriBudget the mesh after the fewest  *
* collapses that leave at most Budget triangles, or after all of them when *
* no prefix gets there. Both return a new polygon object of triangles,      *
* planes set, orientation kept; the tree is not changed and may be asked    *
* again. NULL for a NULL tree. The tree is the caller's (HDSFreeTree).      *
*****************************************************************************/
#ifndef HDS_LIB_H
#define HDS_LIB_H

#include "vorn/ip_types.h"

typedef struct HDSTreeStruct HDSTreeStruct;

/* NULL for a NULL or non-polygon object, or one without any triangle.     */
VRN_EXPORT HDSTreeStruct *HDSCnvrtPObj2QTree(const IPObjectStruct *PObj, int Depth);
VRN_EXPORT IPObjectStruct *HDSThreshold(const HDSTreeStruct *Tree, VrnRType Threshold);
VRN_EXPORT IPObjectStruct *HDSTriBudget(const HDSTreeStruct *Tree, int Budget);
/* Triangles of the welded mesh, before any collapse; 0 for NULL.          */
VRN_EXPORT int HDSNumTriangles(const HDSTreeStruct *Tree);
VRN_EXPORT void HDSFreeTree(HDSTreeStruct *Tree);

#endif /* HDS_LIB_H */
