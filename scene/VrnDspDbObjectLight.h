/*****************************************************************************
* Light nodes (kind 16): current and committed light records and a display  *
* model placed at the light; the lights folder of a scene is a light node   *
* with the folder flag. A saved light is a kernel point (the position        *
* divided by w when w is not 0) with the light attributes. GUI thread only.  *
*****************************************************************************/
#ifndef VRN_DSP_DB_OBJECT_LIGHT_H
#define VRN_DSP_DB_OBJECT_LIGHT_H

#include "VrnDspDbObjectCamera.h"

class VrnDspDbObjectLightClass : public VrnDspDbObjectClass {
public:
    VrnDspLightPropsStruct Props;
    VrnDspLightPropsStruct SavedLightProps;

    VrnDspDbObjectLightClass(IPObjectStruct *PObj, bool IsFolder, bool WithGeometry);
    VrnDspDbObjectLightClass(const VrnDspDbObjectLightClass &Src);

    VrnDspDbObjectClass *Clone() const override;
    void Save(FILE *f, int Indent, int Mode) override;
    void Print(int Indent, bool PrintMatrix) override;
    /* Translation only; other types change nothing. */
    void ApplyTransform(int Type, const VrnVecType v, const VrnPtType c, double Amount) override;
    /* Moves the light to the origin (w stays). */
    void ResetMatrix() override;

    void SetProps(const VrnDspLightPropsStruct &Rec, bool Refresh);
    bool ParseFromObject(const IPObjectStruct *PObj);
    void UpdateMatrix();
    void CommitParams();
    void CollectLeaves(std::vector<VrnDspDbObjectClass *> &Leaves);
    IPObjectStruct *MakeSavedObject() const;
};

#endif /* VRN_DSP_DB_OBJECT_LIGHT_H */
