/*****************************************************************************
* The views draw the active scene of the main window's scene database: its   *
* top-level geometry (the axes object apart; a preview replaces the first   *
* of its name, case ignored), its light and camera nodes, the temporary-    *
* display nodes and list controllers, the one axes object of the database, *
* the grid-and-shadow record and the scene's box.                           *
*****************************************************************************/
#ifndef VRN_DSP_SCENE_SOURCE_H
#define VRN_DSP_SCENE_SOURCE_H

#include "GrRenderer.h"

class VrnDBClass;

class VrnDspDBSceneSourceClass : public gr::ISceneSource {
public:
    explicit VrnDspDBSceneSourceClass(VrnDBClass *DB) : DB(DB) {}
    void GatherGeometry(std::vector<VrnDspDbObjectClass *> &Out) override;
    void GatherLights(std::vector<VrnDspDbObjectClass *> &Out) override;
    void GatherExtras(std::vector<VrnDspDbObjectClass *> &Out) override;
    bool GetAxes(VrnDspDbObjectClass *&Axes) override;
    VrnDspGridShadowPropsStruct *GridShadowProps() override;
    bool SceneBox(double Min[3], double Max[3]) override;
    const VrnDspSelectionListStruct *PickList() override;
    VrnDspDbObjectClass *TransformController() override;
    /* The controller shows unless a view's held button hides it.        */
    bool TransformControllerShown() override;

private:
    VrnDBClass *DB;
};

#endif /* VRN_DSP_SCENE_SOURCE_H */
