/*****************************************************************************
* A scene (kind 256): its name, the geometry root ("GeomRoot"), the cameras  *
* folder and the lights folder, and the per-view camera records written     *
* with the scene. Save writes one scene block of the scene-list file.       *
*****************************************************************************/
#ifndef VRN_DSP_DB_OBJECT_SCENE_H
#define VRN_DSP_DB_OBJECT_SCENE_H

#include <string>
#include <vector>

#include "VrnDspDbObjectLight.h"

class VrnDspDbObjectSceneClass : public VrnDspDbObjectClass {
public:
    std::string SceneName;
    VrnDspDbObjectClass *GeomRoot;
    VrnDspDbObjectCameraClass *Cameras;
    VrnDspDbObjectLightClass *Lights;
    /* One camera record per view; restored from and written to the file. */
    std::vector<VrnDspCameraPropsStruct> ViewCameras;
    /* Attribute lines the database puts first (active flag, grid record). */
    std::string HeaderAttrs;

    explicit VrnDspDbObjectSceneClass(const char *Name);
    void Save(FILE *f, int Indent, int Mode) override;
};

#endif /* VRN_DSP_DB_OBJECT_SCENE_H */
