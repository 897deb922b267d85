/* The active scene's geometry as the views' scene source. */
#include "VrnDspSceneSource.h"

#include "VrnDB.h"
#include "VrnDspDbObjectScene.h"
#include "VrnDspFrame.h"

void VrnDspDBSceneSourceClass::GatherGeometry(std::vector<VrnDspDbObjectClass *> &Out)
{
    if (DB == nullptr || DB -> ActiveScene == nullptr || DB -> ActiveScene -> GeomRoot == nullptr)
        return;
    DB -> ActiveScene -> GeomRoot -> CollectLeaves(Out);
}

VrnDBClass *VrnDspGetSceneDB()
{
    return VrnDspGlblFrame != nullptr ? VrnDspGlblFrame -> SceneDB() : nullptr;
}
