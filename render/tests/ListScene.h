/* Test and benchmark support: a scene source over plain node lists; the  */
/* caller owns the nodes.                                                  */
#ifndef GR_LIST_SCENE_H
#define GR_LIST_SCENE_H

#include <vector>

#include "GrRenderer.h"

namespace gr {

struct ListScene : ISceneSource {
    std::vector<VrnDspDbObjectClass *> Nodes, Lights, Extras;
    VrnDspGridShadowPropsStruct *Grid = nullptr;
    bool KeepsAxes = false;
    VrnDspDbObjectClass *Axes = nullptr;
    const VrnDspSelectionListStruct *Picks = nullptr;
    VrnDspDbObjectClass *Controller = nullptr;
    bool ControllerShown = true;

    // Like the two gather methods below, this appends, so entries already in Out stay. The
    // pointers are handed on as they are, and the nodes must outlive their use.
    void GatherGeometry(std::vector<VrnDspDbObjectClass *> &Out) override
    {
        Out.insert(Out.end(), Nodes.begin(), Nodes.end());
    }
    void GatherLights(std::vector<VrnDspDbObjectClass *> &Out) override
    {
        Out.insert(Out.end(), Lights.begin(), Lights.end());
    }
    void GatherExtras(std::vector<VrnDspDbObjectClass *> &Out) override
    {
        Out.insert(Out.end(), Extras.begin(), Extras.end());
    }
    // Out is written even when the result is false. The result comes from KeepsAxes alone, so a
    // test can report true together with a null node.
    bool GetAxes(VrnDspDbObjectClass *&Out) override
    {
        Out = Axes;
        return KeepsAxes;
    }
    VrnDspGridShadowPropsStruct *GridShadowProps() override { return Grid; }
    // Reports that there is no box and leaves Min and Max unwritten, so they must not be read
    // after the call.
    bool SceneBox(double Min[3], double Max[3]) override { return false; }
    const VrnDspSelectionListStruct *PickList() override { return Picks; }
    VrnDspDbObjectClass *TransformController() override { return Controller; }
    bool TransformControllerShown() override { return ControllerShown; }
};

} // namespace gr

#endif /* GR_LIST_SCENE_H */
