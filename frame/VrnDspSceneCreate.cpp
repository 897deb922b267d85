/* Scenes made by the main window, with their default contents.            */
#include "VrnDB.h"
#include "VrnDBDefaultScene.h"
#include "VrnDspFrame.h"

// Adds a scene to the database and, on request, fills it, with axes only while no axes object
// exists yet, and opens an input window under the scene's stored name, since Name may be null.
VrnDspDbObjectSceneClass *VrnDspFrameClass::CreateScene(const char *Name, bool WithDefaults, int Index,
                                                        bool WithInputWindow)
{
    VrnDspDbObjectSceneClass *Scene = DB->AddScene(Name, Index);
    if (Scene == nullptr)
        return nullptr;
    if (WithDefaults) {
        bool WithAxes = !VrnDspDBHasAxesObject(DB);
        VrnDspSceneAddDefaultContents(Scene, WithAxes, VrnDspAxesFilePath(ObjectsDir));
    }
    if (WithInputWindow)
        NewInputWindow(Scene->SceneName.c_str(), -1);
    return Scene;
}
