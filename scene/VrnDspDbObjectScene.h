/*****************************************************************************
* A scene (kind 256): its name, the geometry root (a list object "GeomRoot",  *
* shown as "Geometry"), the cameras folder and the lights folder, the name of *
* the folder that receives new geometry, the display definitions read from a *
* script, and the views' set-up written with the scene (layout code, window  *
* property texts and animations, camera records, docking layouts). Save      *
* writes one scene block of the scene-list file; the main window refreshes   *
* the views' set-up through the scene host before it is written and takes it *
* back after reading. GUI thread only.                                       *
*****************************************************************************/
#ifndef VRN_DSP_DB_OBJECT_SCENE_H
#define VRN_DSP_DB_OBJECT_SCENE_H

#include <string>
#include <vector>

#include "VrnDspDbObjectLight.h"
#include "vorn/geom_lib.h"

/* The views' set-up a scene carries through files. */
struct VrnDspWindowsSetupStruct {
    int LayoutCode = 0;
    /* Per view: the window property text and its animations (owned, may be NULL). */
    std::vector<std::string> WinProps;
    std::vector<IPObjectStruct *> WinAnimProps;
    std::vector<VrnDspCameraPropsStruct> Cameras;
    std::string WindowsManager;
    std::string OglManager;

    VrnDspWindowsSetupStruct() : Cameras(1) {}
    VrnDspWindowsSetupStruct(const VrnDspWindowsSetupStruct &) = delete;
    VrnDspWindowsSetupStruct &operator=(const VrnDspWindowsSetupStruct &) = delete;
    ~VrnDspWindowsSetupStruct() { ClearAnimations(); }
    void ClearAnimations();
};

class VrnDspDbObjectSceneClass : public VrnDspDbObjectClass {
public:
    VrnDspDbObjectClass *GeomRoot;
    VrnDspDbObjectCameraClass *Cameras;
    VrnDspDbObjectLightClass *Lights;
    std::string SceneName;
    std::string GeometryAddFolder;
    /* Lower-case texts between '#' and "##" of a loaded script. */
    std::vector<std::string> DisplayDefs;
    /* The numbers of the next unnamed camera and light a plug-in adds.    */
    unsigned int NextCameraNumber = 3;
    unsigned int NextLightNumber = 3;
    VrnDspWindowsSetupStruct Windows;
    /* Whether the scene's tree item is expanded (written and read back). */
    bool ItemExpanded = true;
    bool GeomRootExpanded = true;
    bool CamerasExpanded = true;
    bool LightsExpanded = true;
    /* Written right after the block's opening: set by the database. */
    bool IsActive = false;
    /* The grid-and-shadow record's hex text; empty writes none. */
    std::string GridShadowHex;

    explicit VrnDspDbObjectSceneClass(const char *Name);
    ~VrnDspDbObjectSceneClass() override;

    void Save(FILE *f, int Indent, int Mode) override;
    void Print(int Indent, bool PrintMatrix) override;
    /* A copy of the whole scene, no add folder and no display definitions. */
    virtual VrnDspDbObjectSceneClass *CloneScene() const;

    /* Case-insensitive by display name over the geometry tree; with        */
    /* SuffixPass a name not found also matches by its part before "_#".    */
    VrnDspDbObjectClass *FindObjectByName(const char *Name, bool SuffixPass);
    /* False (box at +-infinity) when no leaf has a valid box. */
    bool ComputeBBox(GMBBBoxStruct *Box, bool GeometryOnly);

    void WriteDisplayDefsText(std::string &Text);
    static void WriteObjectDisplayDefs(std::string &Text, VrnDspDbObjectClass *Node);
    /* Appends the definitions of a script file; an unreadable file adds none. */
    void ReadDisplayDefsFromScript(const char *Path);
    /* Each definition is used once: by the first object of its name, or   */
    /* (PObj NULL) by the scene's own properties.                           */
    void ApplyStoredDisplayDefs(IPObjectStruct *PObj);
    void DetachFromGeometryRoot(VrnDspDbObjectClass *Node);

private:
    VrnDspDbObjectSceneClass(const VrnDspDbObjectSceneClass &Src);
    void AdoptFolders(VrnDspDbObjectClass *Geom, VrnDspDbObjectCameraClass *Cams, VrnDspDbObjectLightClass *Lts);
};

/* The property text of a property set ("Name value;" per property). */
std::string VrnDspObjPropsText(const VrnDspOglObjPropsStruct &Props);

#endif /* VRN_DSP_DB_OBJECT_SCENE_H */
