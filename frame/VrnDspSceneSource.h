/* The views draw the active scene of the main window's scene database. */
#ifndef VRN_DSP_SCENE_SOURCE_H
#define VRN_DSP_SCENE_SOURCE_H

#include "GrRenderer.h"

class VrnDBClass;

class VrnDspDBSceneSourceClass : public gr::ISceneSource {
public:
    explicit VrnDspDBSceneSourceClass(VrnDBClass *DB) : DB(DB) {}
    void GatherGeometry(std::vector<VrnDspDbObjectClass *> &Out) override;

private:
    VrnDBClass *DB;
};

/* The main window's scene database, or NULL before the main window exists. */
VrnDBClass *VrnDspGetSceneDB();

#endif /* VRN_DSP_SCENE_SOURCE_H */
