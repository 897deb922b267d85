/*****************************************************************************
* Animation of kernel objects by their animation curves.                    *
*                                                                            *
* An object is animated by its object attribute 183 ("animation"): a list   *
* of curve objects, each one channel known by its object name:             *
*   ROT_X, ROT_Y, ROT_Z   rotation about the axis by minus the value, in    *
*                         degrees (the curves hold negated angles);         *
*   MOV_X, MOV_Y, MOV_Z   translation along the axis; MOV_XYZ translation   *
*                         by the curve's point;                             *
*   SCL                   uniform scale; SCL_X, SCL_Y, SCL_Z scale along    *
*                         one axis;                                          *
*   QUATERNION            rotation of the normalised four values (vector    *
*                         part first, GMQuatToMat);                          *
*   VISIBLE               visibility, visible while greater than 0.        *
* A channel is its curve's value at the time clamped to the curve's domain  *
* (single values from the first coordinate, MOV_XYZ from x, y, z). The      *
* transformation channels compose in list order, the first applied first   *
* (row vectors); other members and unknown names are ignored.               *
*                                                                            *
* In a list the members are placed by their own channels and then by the   *
* list's (the member's matrix times the list's); with the reverse hierarchy *
* product on, the list's matrix comes first instead.                        *
*****************************************************************************/
#ifndef GM_ANIM_H
#define GM_ANIM_H

#include "vorn/ip_types.h"

/* The object attribute that holds an object's animation curves. */
#define GM_ANIM_ATTR_ID_CURVES 183

/* The animation record of a player: the time range and step, and a        */
/* command its player runs after each step.                                  */
typedef struct GMAnimationStruct {
    VrnRType StartT, FinalT, Dt;
    char *ExecEachStep; /* Owned (VornStrdup / VornFree); NULL: none. */
} GMAnimationStruct;

/* Empties the record for a range still to be found: start and step at the  */
/* kernel's open bound, end at its negative, no command (an old one freed). */
VRN_EXPORT void GMAnimResetAnimStruct(GMAnimationStruct *Anim);

/* Sets the reverse hierarchy product (initially off); returns the old one. */
VRN_EXPORT VrnBType GMAnimSetReverseHierarchyMatProd(VrnBType Reverse);

/* The object's own matrix at time t from its channels; FALSE (Mat unset)  */
/* when it has no transformation channel.                                    */
VRN_EXPORT VrnBType GMAnimEvalObjMatrix(const IPObjectStruct *PObj, VrnRType t, VrnMatType Mat);

/* Poses PObj and its list members at time t in place: every object that is */
/* animated, or lies in an animated list, gets its full matrix as object     */
/* attribute 8 ("animation_mat", a matrix object); every object with a       */
/* VISIBLE channel gets the channel's value as real attribute 65             */
/* ("anim_visible"). Nothing else changes. A NULL object is ignored.        */
VRN_EXPORT void GMAnimEvalAnimation(VrnRType t, IPObjectStruct *PObj);

/* A new object (the caller frees it): PObj as it stands at time t, each    */
/* animated object's geometry transformed by its full matrix, objects       */
/* invisible at t left out of their lists, and the animation attributes     */
/* (183, 8 and 65) dropped from the copy. NULL for a NULL object or one     */
/* that is invisible itself at t.                                            */
VRN_EXPORT IPObjectStruct *GMAnimEvalObjAtTime(VrnRType t, const IPObjectStruct *PObj);

/* Widens Anim's range by PObj's animation: StartT falls to the earliest   */
/* start and FinalT rises to the latest end of the domains of its channel  */
/* curves and those of its list members (recursively), and Dt falls to a   */
/* 500th of the shortest channel span. Start from GMAnimResetAnimStruct    */
/* (or +-VORN_INFNTY): a field the object does not reach keeps its value.  */
/* NULL arguments change nothing.                                           */
VRN_EXPORT void GMAnimFindAnimationTime(GMAnimationStruct *Anim, const IPObjectStruct *PObj);

/* Retimes PObj's animation in place. Its time range [T0, T1] runs from the */
/* earliest start to the latest end of the domains of all its channel      */
/* curves and those of its list members (recursively). One affine map of   */
/* time, T0 -> NewStart and T1 -> NewEnd, moves every channel's domain and  */
/* knots, so every key time t becomes NewStart + (t - T0) (NewEnd -         */
/* NewStart) / (T1 - T0): the order of the keys and the ratios of the      */
/* intervals between them are kept, and each channel takes the same values */
/* at the mapped times. Bezier and power channels become B-splines of the  */
/* same shape. FALSE, with nothing changed, for a NULL object, non-finite  */
/* times, NewStart >= NewEnd or an object without channel curves.          */
VRN_EXPORT VrnBType GMAnimAffineTransAnimationOne2(IPObjectStruct *PObj, VrnRType NewStart, VrnRType NewEnd);

#endif /* GM_ANIM_H */
