/*****************************************************************************
* Picking a node with a ray through the mouse position. The pick record     *
* keeps the nearest acceptable hit (largest ray parameter): the node, the    *
* polygon, the point and its parameters. Nodes are tested one by one         *
* (VrnDspDbObjectClass::PickTest), in their own coordinates, on their cached *
* display approximations.                                                    *
*****************************************************************************/
#ifndef VRN_DSP_PICK_H
#define VRN_DSP_PICK_H

#include "vorn/ip_types.h"

class VrnDspDbObjectClass;

/* Flags bit that lets the grid node pass without the type test. */
#define VRN_DSP_PICK_GRID_FLAG 0x80
/* The type-mask bit of a kernel object type. */
#define VRN_DSP_PICK_TYPE_BIT(t) (1u << ((t)-1))

struct VrnDspSelectionRecordStruct {
    double PickX, PickY, PickZ;
    double Tolerance;
    VrnDspDbObjectClass *Node;
    IPPolygonStruct *SubElement;
    double Depth;
    VrnPtType WorldPoint;
    double ParamValues[3];
    int PolygonId;
    unsigned char Valid;
    unsigned char IsPolyline;
    int Flags;
    unsigned int TypeMask;
    VrnMatType ViewMatrix;
};

/* Tolerance is the scene database's pick distance. */
void VrnDspSelectionRecordInit(VrnDspSelectionRecordStruct *Rec);
void VrnDspSelectionRecordMake(double x, double y, const VrnMatType ViewMatrix, int Flags, unsigned int TypeMask,
                               VrnDspSelectionRecordStruct *Rec);

/* Whether the pick's parameter values mean anything: a hit on a freeform  */
/* (curve, surface, trivariate, model, multivariate), not on polygons or   */
/* points.                                                                  */
bool VrnDspPickHasParams(const VrnDspSelectionRecordStruct *Rec);

#endif /* VRN_DSP_PICK_H */
