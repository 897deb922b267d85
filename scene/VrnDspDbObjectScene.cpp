#include "VrnDspDbObjectScene.h"

#include "VrnDspHexCodec.h"
#include "VrnDspSceneHost.h"

VrnDspDbObjectSceneClass::VrnDspDbObjectSceneClass(const char *Name)
    : VrnDspDbObjectClass(nullptr, VRN_DSP_KIND_SCENE, nullptr, true, false), SceneName(Name != nullptr ? Name : ""),
      GeomRoot(new VrnDspDbObjectClass(nullptr, VRN_DSP_KIND_GEOMETRY, nullptr, true, false)),
      Cameras(new VrnDspDbObjectCameraClass(nullptr, true, false)),
      Lights(new VrnDspDbObjectLightClass(nullptr, true, false)), ViewCameras(1)
{
    AddChild(GeomRoot, false);
    AddChild(Cameras, false);
    AddChild(Lights, false);
}

void VrnDspDbObjectSceneClass::Save(FILE *f, int Indent, int Mode)
{
    (void)Indent;
    LastSaveMode = Mode;
    fprintf(f, "[OBJECT\n%s", HeaderAttrs.c_str());
    for (std::size_t i = 0; i < ViewCameras.size(); i++) {
        char *Hex = VrnDspHexEncode(&ViewCameras[i], sizeof(VrnDspCameraPropsStruct));
        fprintf(f, "    [%s_WIN_%d \"%s\"]\n", "OGL_CAMERA_PROPS", static_cast<int>(i), Hex);
        delete[] Hex;
    }
    fprintf(f, "    [%s \"%s\"]\n", "SCENE_NAME", SceneName.c_str());
    fprintf(f, "    [%s %d]\n", "HierItemExpanded", 1);
    fprintf(f, "    %s\n\n", "TARVEX_SCENE");
    if (GeomRoot->NumChildren() > 0) {
        fprintf(f, "    [OBJECT [%s %d] %s\n", "HierItemExpanded", 1, "GEOMETRY");
        for (int i = 0; i < GeomRoot->NumChildren(); i++)
            GeomRoot->Child(i)->Save(f, 8, Mode);
        fprintf(f, "    ]\n\n");
    }
    if (Cameras->NumChildren() > 0) {
        fprintf(f, "    [OBJECT [%s %d] [%s %d] %s\n", "HierItemExpanded", 1, "invisible",
                VrnDspInvisibleNow(Cameras), "CAMERAS");
        Cameras->Save(f, 8, Mode);
        fprintf(f, "    ]\n\n");
    }
    if (Lights->NumChildren() > 0) {
        fprintf(f, "    [OBJECT [%s %d] [%s %d] %s\n", "HierItemExpanded", 1, "invisible",
                VrnDspInvisibleNow(Lights), "LIGHT_SOURCES");
        Lights->Save(f, 8, Mode);
        fprintf(f, "    ]\n");
    }
    fprintf(f, "]\n");
}
