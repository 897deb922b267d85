/*****************************************************************************
* The camera record (136 bytes) and the light record (56 bytes). Both are    *
* written byte for byte into scene files and copied whole to plug-ins, so    *
* their layouts are fixed (little-endian, checked at compile time) and the   *
* constructors zero every unnamed byte before setting the defaults. They    *
* are defined here in full: plug-ins declare them without linking the host. *
*****************************************************************************/
#ifndef VRN_DSP_CAMERA_LIGHT_PROPS_H
#define VRN_DSP_CAMERA_LIGHT_PROPS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "VrnDspRGBA.h"

struct VrnDspCameraPropsStruct {
    unsigned char Visible;
    unsigned char Pad1[7];
    double EyePos[3];
    double LookAtPos[3];
    double UpVec[3]; /* need not be orthogonal to the viewing direction */
    double FieldOfView; /* degrees */
    int32_t Perspective; /* 1 perspective, 0 orthographic */
    unsigned char Pad92[4];
    double NearClip;
    double FarClip;
    double Spare; /* carried along (files, transitions); no view reads it */
    double LineOfSightDisp; /* the drawn camera, moved along its view */
    double CameraSize; /* the drawn camera's scale */

    VrnDspCameraPropsStruct()
    {
        std::memset(static_cast<void *>(this), 0, sizeof(*this));
        Visible = 1;
        EyePos[0] = EyePos[1] = EyePos[2] = 1.0;
        UpVec[2] = 1.0;
        FieldOfView = 45.0;
        Perspective = 0;
        NearClip = -10.0;
        FarClip = 50.0;
        Spare = 1.0;
        LineOfSightDisp = -2.0;
        CameraSize = 0.5;
    }
};

struct VrnDspLightPropsStruct {
    unsigned char Active;
    unsigned char Visible;
    unsigned char AmbientOn;
    unsigned char DiffuseOn;
    unsigned char SpecularOn;
    VrnDspRGBAStruct Ambient;
    VrnDspRGBAStruct Diffuse;
    VrnDspRGBAStruct Specular;
    unsigned char Pad20[4];
    double Position[4];

    /* Index 1 gives the light-1 position, any other the light-0 one. */
    explicit VrnDspLightPropsStruct(int LightIndex = 0)
    {
        std::memset(static_cast<void *>(this), 0, sizeof(*this));
        Active = Visible = AmbientOn = DiffuseOn = SpecularOn = 1;
        Ambient = {25, 25, 25, 255, 1};
        Diffuse = {255, 255, 255, 255, 1};
        Specular = {255, 255, 255, 255, 1};
        double Sign = LightIndex == 1 ? -1.0 : 1.0;
        Position[0] = Sign;
        Position[1] = Sign;
        Position[2] = 3.0 * Sign;
        Position[3] = 0.0;
    }
};

static_assert(sizeof(VrnDspCameraPropsStruct) == 136);
static_assert(offsetof(VrnDspCameraPropsStruct, EyePos) == 8);
static_assert(offsetof(VrnDspCameraPropsStruct, LookAtPos) == 32);
static_assert(offsetof(VrnDspCameraPropsStruct, UpVec) == 56);
static_assert(offsetof(VrnDspCameraPropsStruct, FieldOfView) == 80);
static_assert(offsetof(VrnDspCameraPropsStruct, Perspective) == 88);
static_assert(offsetof(VrnDspCameraPropsStruct, NearClip) == 96);
static_assert(offsetof(VrnDspCameraPropsStruct, FarClip) == 104);
static_assert(offsetof(VrnDspCameraPropsStruct, Spare) == 112);
static_assert(offsetof(VrnDspCameraPropsStruct, LineOfSightDisp) == 120);
static_assert(offsetof(VrnDspCameraPropsStruct, CameraSize) == 128);
static_assert(sizeof(VrnDspLightPropsStruct) == 56);
static_assert(offsetof(VrnDspLightPropsStruct, Ambient) == 5);
static_assert(offsetof(VrnDspLightPropsStruct, Diffuse) == 10);
static_assert(offsetof(VrnDspLightPropsStruct, Specular) == 15);
static_assert(offsetof(VrnDspLightPropsStruct, Position) == 24);

#endif /* VRN_DSP_CAMERA_LIGHT_PROPS_H */
