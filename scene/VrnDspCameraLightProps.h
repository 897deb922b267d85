/*****************************************************************************
* The camera record (136 bytes) and the light record (56 bytes). Both are    *
* written byte for byte into scene files and copied whole to plug-ins, so    *
* their layouts are fixed (little-endian, checked at compile time) and the   *
* constructors zero every unnamed byte before setting the defaults.          *
*****************************************************************************/
#ifndef VRN_DSP_CAMERA_LIGHT_PROPS_H
#define VRN_DSP_CAMERA_LIGHT_PROPS_H

#include <cstddef>
#include <cstdint>

struct VrnDspCameraPropsStruct {
    unsigned char Visible;
    unsigned char Pad1[7];
    double Eye[3];
    double LookAt[3];
    double Up[3];
    double FieldOfView;
    int32_t Perspective;
    unsigned char Pad92[4];
    double Near;
    double Far;
    double Scale;
    double Displacement;
    double Size;

    VrnDspCameraPropsStruct();
};

struct VrnDspLightColourStruct {
    unsigned char R, G, B, A, Flag;
};

struct VrnDspLightPropsStruct {
    unsigned char Active;
    unsigned char Visible;
    unsigned char AmbientOn;
    unsigned char DiffuseOn;
    unsigned char SpecularOn;
    VrnDspLightColourStruct Ambient;
    VrnDspLightColourStruct Diffuse;
    VrnDspLightColourStruct Specular;
    unsigned char Pad20[4];
    double Position[4];

    /* Index 1 gives the light-1 position, any other the light-0 one. */
    explicit VrnDspLightPropsStruct(int LightIndex = 0);
};

static_assert(sizeof(VrnDspCameraPropsStruct) == 136);
static_assert(offsetof(VrnDspCameraPropsStruct, Eye) == 8);
static_assert(offsetof(VrnDspCameraPropsStruct, LookAt) == 32);
static_assert(offsetof(VrnDspCameraPropsStruct, Up) == 56);
static_assert(offsetof(VrnDspCameraPropsStruct, FieldOfView) == 80);
static_assert(offsetof(VrnDspCameraPropsStruct, Perspective) == 88);
static_assert(offsetof(VrnDspCameraPropsStruct, Near) == 96);
static_assert(offsetof(VrnDspCameraPropsStruct, Far) == 104);
static_assert(offsetof(VrnDspCameraPropsStruct, Scale) == 112);
static_assert(offsetof(VrnDspCameraPropsStruct, Displacement) == 120);
static_assert(offsetof(VrnDspCameraPropsStruct, Size) == 128);
static_assert(sizeof(VrnDspLightColourStruct) == 5);
static_assert(sizeof(VrnDspLightPropsStruct) == 56);
static_assert(offsetof(VrnDspLightPropsStruct, Ambient) == 5);
static_assert(offsetof(VrnDspLightPropsStruct, Diffuse) == 10);
static_assert(offsetof(VrnDspLightPropsStruct, Specular) == 15);
static_assert(offsetof(VrnDspLightPropsStruct, Position) == 24);

#endif /* VRN_DSP_CAMERA_LIGHT_PROPS_H */
