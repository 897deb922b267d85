/*****************************************************************************
* Camera nodes (kind 8): a leaf camera holds its current and committed       *
* records and shows a display model placed by the record; the cameras       *
* folder of a scene is a camera node with the folder flag. A saved camera is *
* a kernel point at the eye with the camera attributes; reading it back     *
* keeps every saved field to 7 significant digits. GUI thread only.         *
*****************************************************************************/
#ifndef VRN_DSP_DB_OBJECT_CAMERA_H
#define VRN_DSP_DB_OBJECT_CAMERA_H

#include <cstdio>
#include <functional>

#include "VrnDspCameraLightProps.h"
#include "VrnDspAttrIds.h"
#include "VrnDspDbObject.h"

/* Kernel attribute ids of saved cameras and lights. */
enum {
    VRN_DSP_ATTR_CAMERA = 214,
    VRN_DSP_ATTR_CAMERA_LOOK_AT = 370,
    VRN_DSP_ATTR_CAMERA_UP = 590,
    VRN_DSP_ATTR_CAMERA_NEAR_FAR = 222,
    VRN_DSP_ATTR_CAMERA_FOV = 297,
    VRN_DSP_ATTR_CAMERA_SCALE = 512,
    VRN_DSP_ATTR_CAMERA_PERSPECTIVE = 479,
    VRN_DSP_ATTR_LIGHT = 367,
    VRN_DSP_ATTR_LIGHT_ACTIVE = 169,
    VRN_DSP_ATTR_LIGHT_AMBIENT_ON = 176,
    VRN_DSP_ATTR_LIGHT_DIFFUSE_ON = 257,
    VRN_DSP_ATTR_LIGHT_SPECULAR_ON = 535,
    VRN_DSP_ATTR_RGB = 501,
    VRN_DSP_ATTR_LIGHT_AMBIENT = 178,
    VRN_DSP_ATTR_LIGHT_SPECULAR = 534,
    VRN_DSP_ATTR_LIGHT_TYPE = 583
};

class VrnDspDbObjectCameraClass : public VrnDspDbObjectClass {
public:
    VrnDspCameraPropsStruct Props;
    VrnDspCameraPropsStruct SavedCamProps;

    /* PObj: an optional saved camera; with the folder or geometry flag the */
    /* node does not keep it.                                               */
    VrnDspDbObjectCameraClass(IPObjectStruct *PObj, bool IsFolder, bool WithGeometry);
    VrnDspDbObjectCameraClass(const VrnDspDbObjectCameraClass &Src);

    VrnDspDbObjectClass *Clone() const override;
    void Save(FILE *f, int Indent, int Mode) override;
    void Print(int Indent, bool PrintMatrix) override;
    void ApplyTransform(int Type, const VrnVecType v, const VrnPtType c, double Amount) override;

    void SetProps(const VrnDspCameraPropsStruct &Rec, bool Refresh);
    /* A default perspective record with these values, set with refresh.   */
    void SetView(const VrnPtType Eye, const VrnPtType LookAt, const VrnVecType Up, double Scale, double Displacement,
                 double Size, double Near, double Far);
    /* The camera that sees through the kernel view matrix ViewMat; false,  */
    /* and nothing changes, when it cannot be inverted.                     */
    bool SetFromViewMatrix(bool Perspective, double Near, double Far, double FieldOfView, const VrnMatType ViewMat);
    /* True when PObj is a saved camera and was taken. */
    bool ParseFromObject(const IPObjectStruct *PObj);
    void UpdateViewMatrix();
    void CommitParams();
    /* The display parts: leaves without children whose object is no list. */
    void CollectLeaves(std::vector<VrnDspDbObjectClass *> &Leaves);
    /* A new kernel point object describing the camera; the caller frees it. */
    IPObjectStruct *MakeSavedObject() const;
};

/* Out's placement, clipping and scale become (1 - x) Start + x End, its  */
/* projection End's from x = 0.5 on; its other fields stay.               */
void VrnDspCameraBlend(double x, VrnDspDbObjectCameraClass *Out, const VrnDspDbObjectCameraClass *Start,
                       const VrnDspDbObjectCameraClass *End);

/* The camera nodes among the display parts of Node (Node included). */
void VrnDspCollectModelLeaves(VrnDspDbObjectClass *Node, std::vector<VrnDspDbObjectClass *> &Leaves);
/* Sets the node's Visible property without side effects. */
void VrnDspMirrorVisible(VrnDspDbObjectClass *Node, unsigned char Visible);
/* Visibility at the current animation time as the saved attribute. */
int VrnDspInvisibleNow(const VrnDspDbObjectClass *Node);
/* Attaches the display model as Node's object with display children. */
void VrnDspAttachDisplayModel(VrnDspDbObjectClass *Node, IPObjectStruct *Model);
/* The saved invisible flag (0/1 only) and object name applied to Node. */
void VrnDspTakeSavedVisibilityAndName(VrnDspDbObjectClass *Node, const IPObjectStruct *PObj);
/* A folder saves its children; any other node writes the object MakeSaved */
/* returns and frees it. */
void VrnDspSaveModelNode(VrnDspDbObjectClass *Node, FILE *f, int Indent, int Mode,
                         const std::function<IPObjectStruct *()> &MakeSaved);

#endif /* VRN_DSP_DB_OBJECT_CAMERA_H */
