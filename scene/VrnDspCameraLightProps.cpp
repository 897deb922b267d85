/*
 * Fills new camera and light records with their defaults.
 */
#include "VrnDspCameraLightProps.h"

#include <cstring>

VrnDspCameraPropsStruct::VrnDspCameraPropsStruct()
{
    // Must come first, as it would wipe the defaults set below; LookAt keeps its zeros from here.
    std::memset(static_cast<void *>(this), 0, sizeof(*this));
    Visible = 1;
    Eye[0] = Eye[1] = Eye[2] = 1.0;
    Up[2] = 1.0;
    FieldOfView = 45.0;
    Perspective = 0;
    Near = -10.0;
    Far = 50.0;
    Scale = 1.0;
    Displacement = -2.0;
    Size = 0.5;
}

VrnDspLightPropsStruct::VrnDspLightPropsStruct(int LightIndex)
{
    std::memset(static_cast<void *>(this), 0, sizeof(*this));
    Active = Visible = AmbientOn = DiffuseOn = SpecularOn = 1;
    Ambient = {25, 25, 25, 255, 1};
    Diffuse = {255, 255, 255, 255, 1};
    Specular = {255, 255, 255, 255, 1};
    // Light 1 mirrors the other through the origin: (-1, -1, -3) against (1, 1, 3).
    double Sign = LightIndex == 1 ? -1.0 : 1.0;
    Position[0] = Sign;
    Position[1] = Sign;
    Position[2] = 3.0 * Sign;
    Position[3] = 0.0;
}
