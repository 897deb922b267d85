/*****************************************************************************
* The default contents of a new scene: the axes object read from the axes    *
* file, an orthographic and a perspective camera, and two light sources.    *
*                                                                            *
* VrnDspSceneAddDefaultContents adds the axes (with WithAxes, when AxesPath  *
* names a readable file; a missing file is skipped silently), two cameras   *
* when the scene's cameras folder is empty and two lights when its lights   *
* folder is empty. Default names carry the node's unique id with six        *
* digits ("CAMERA1ORTHO_#000012"). Each camera and light added is logged as *
* "Processed \"NAME\" successfully.". Always returns true. GUI thread only. *
*****************************************************************************/
#ifndef VRN_DB_DEFAULT_SCENE_H
#define VRN_DB_DEFAULT_SCENE_H

#include <string>

class VrnDBClass;
class VrnDspDbObjectClass;
class VrnDspDbObjectSceneClass;

bool VrnDspSceneAddDefaultContents(VrnDspDbObjectSceneClass *Scene, bool WithAxes, const std::string &AxesPath);

/* Names Node, puts it under Folder (with its tree item) and logs          */
/* "Processed \"NAME\" successfully."; an empty name becomes "None", and a  */
/* node whose object carries the hidden-on-creation attribute is hidden and */
/* loses it. A refused node is deleted: false.                              */
bool VrnDspSceneAddNamedNode(VrnDspDbObjectClass *Folder, VrnDspDbObjectClass *Node, const char *Name);

/* True when some scene of the database already holds an axes object (the  */
/* scene tree shows at most one).                                            */
bool VrnDspDBHasAxesObject(const VrnDBClass *DB);

/* The axes file in the objects directory: Dir + "/TarvexAxes.vtd".         */
std::string VrnDspAxesFilePath(const std::string &ObjectsDir);

#endif /* VRN_DB_DEFAULT_SCENE_H */
