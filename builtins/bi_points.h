/* Lists of points, vectors and control points read into kernel records   */
/* for the fitting built-ins. The lists themselves are never changed.     */
#ifndef BI_POINTS_H
#define BI_POINTS_H

#include <array>
#include <vector>

#include "vorn/cagd_types.h"
#include "vorn/ip_types.h"

using BiE3Pts = std::vector<std::array<CagdRType, 3>>;

bool BiIsPointObj(const IPObjectStruct *PObj);

/* The member array of a list object, its IPListObjectLength members first: */
/* walking it keeps long point lists linear, where a lookup by index counts */
/* the members each time.                                                   */
inline IPObjectStruct *const *BiMembers(const IPObjectStruct *List)
{
    return List->U.Lst.PObjList;
}

/* The member as a point of three Euclidean coordinates (a rational control */
/* point divided by its weight). PObj must be a point object.               */
void BiPointE3(const IPObjectStruct *PObj, CagdRType E3[3]);

/* Kernel control points of the members of List, in list order: a control  */
/* point keeps its point type, a point or vector becomes E3; each takes    */
/* its member's attributes. NULL when a member is not a point (nothing is  */
/* kept) or the list is empty; *BadMember tells the two apart.             */
CagdCtlPtStruct *BiCtlPtsOfList(const IPObjectStruct *List, bool *BadMember);

/* The members of List as Euclidean points; false at a member that is not  */
/* a point.                                                                 */
bool BiE3PtsOfList(const IPObjectStruct *List, BiE3Pts &Pts);

/* A CagdPtStruct chain of Pts in order; free with CagdPtFreeList. */
CagdPtStruct *BiPtChain(const BiE3Pts &Pts);

#endif /* BI_POINTS_H */
