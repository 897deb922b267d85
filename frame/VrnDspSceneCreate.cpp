/* Scenes made by the main window, with their default contents.            */
#include "VrnDB.h"
#include "VrnDBDefaultScene.h"
#include "VrnDspFrame.h"

VrnDspDbObjectSceneClass *VrnDspFrameClass::CreateScene(const char *Name, bool WithDefaults, int Index,
                                                        bool WithInputWindow)
{
    (void) WithInputWindow;    /* The script input windows join later.    */
    VrnDspDbObjectSceneClass *Scene = DB -> AddScene(Name, Index);
    if (Scene == nullptr)
        return nullptr;
    if (WithDefaults) {
        bool WithAxes = !VrnDspDBHasAxesObject(DB);
        VrnDspSceneAddDefaultContents(Scene, WithAxes, VrnDspAxesFilePath(ObjectsDir));
    }
    return Scene;
}
