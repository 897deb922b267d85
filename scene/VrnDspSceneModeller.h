/*****************************************************************************
* What the scene layer needs of the modeller above it: re-evaluation from a *
* parameter string, function tooltips and the modeller's insertion of new   *
* objects. Implemented once, by the modeller; the program installs it at    *
* start and tests that reach these paths install the same. Pure virtual.    *
* GUI thread only.                                                          *
*****************************************************************************/
#ifndef VRN_DSP_SCENE_MODELLER_H
#define VRN_DSP_SCENE_MODELLER_H

#include "vorn/ip_types.h"

class VrnDspDbObjectClass;

/* Insertion codes that name no function: the function comes from the      */
/* object's parameter string. The interpreter's display uses the first.    */
constexpr int VRN_DSP_INSERT_FROM_INTERP = 1000000000;
constexpr int VRN_DSP_INSERT_NEW_OBJECT = 1000000001;

class VrnDspSceneModellerClass {
public:
    virtual ~VrnDspSceneModellerClass() = default;
    /* Re-evaluates Node's object from its parameter string at dependency  */
    /* level Level; false when it could not.                                */
    virtual bool EditObjectParams(VrnDspDbObjectClass *Node, int Level) = 0;
    /* The tooltip of the function with this string id, or NULL. */
    virtual const char *FuncTooltipByStrId(const char *StrId) = 0;
    /* The modeller's insertion of a new object (taken over) with an       */
    /* insertion code; the new node, or NULL when it was refused.          */
    virtual VrnDspDbObjectClass *InsertObject(IPObjectStruct *PObj, int Code) = 0;
};

/* The installed modeller; none installed is a fault of the program (said  */
/* on standard error, then abort).                                          */
VrnDspSceneModellerClass &VrnDspSceneModeller();
/* Installs one (NULL: none); returns the previous one. */
VrnDspSceneModellerClass *VrnDspSetSceneModeller(VrnDspSceneModellerClass *Modeller);

#endif /* VRN_DSP_SCENE_MODELLER_H */
