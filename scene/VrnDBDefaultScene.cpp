/*
 * Fills a scene with axes, two cameras and two lights where it lacks them. The axes come first and
 * go straight under the geometry root, read from a file with list flattening switched off. Cameras
 * and lights are built in memory, given their records, named from their unique id and handed to
 * VrnDspSceneAddNamedNode, which deletes a node that its folder refuses, so the pointer must not
 * be used after a false result. A folder that already has children is left alone.
 */
#include "VrnDBDefaultScene.h"

#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

bool VrnDspSceneAddNamedNode(VrnDspDbObjectClass *Folder, VrnDspDbObjectClass *Node, const char *Name)
{
    Node->SetObjectName(Name);
    if (!Folder->AddChild(Node, true)) {
        delete Node;
        return false;
    }
    // The name is read back from the node after insertion, so the test for an empty name and the
    // log line use what the node really carries.
    const char *Given = Node->GetName();
    if (Given == nullptr || *Given == 0)
        Given = Node->SetObjectName("None");
    TarvexLogInfoPrintf("Processed \"%s\" successfully.\n", Given != nullptr ? Given : "None");
    if (Node->Obj != nullptr && AttrIDGetObjectIntAttrib(Node->Obj, VRN_DSP_ATTR_INVISIBLE) == 1) {
        Node->SetVisible(0, false);
        AttrIDFreeObjectAttribute(Node->Obj, VRN_DSP_ATTR_INVISIBLE);
    }
    return true;
}

namespace {

// Format must hold exactly one int conversion: "LIGHT1_#%06d" with id 12 gives "LIGHT1_#000012".
std::string NameWithId(const char *Format, int Id)
{
    char Buf[64];
    std::snprintf(Buf, sizeof(Buf), Format, Id);
    return Buf;
}

void AddDefaultNode(VrnDspDbObjectClass *Folder, VrnDspDbObjectClass *Node, const char *Format)
{
    VrnDspSceneAddNamedNode(Folder, Node, NameWithId(Format, Node->UniqueId).c_str());
}

void SetLightRecord(VrnDspDbObjectLightClass *Light, const VrnDspLightPropsStruct &Rec,
                    const VrnDspLightPropsStruct &PartRec)
{
    Light->Props = Rec;
    Light->SavedLightProps = Rec;
    Light->UpdateMatrix();
    std::vector<VrnDspDbObjectClass *> Parts;
    Light->CollectLeaves(Parts);
    for (VrnDspDbObjectClass *Part : Parts) {
        // The leaves may include the light itself, which must keep Rec, so it is skipped along
        // with leaves that are not lights.
        auto *L = dynamic_cast<VrnDspDbObjectLightClass *>(Part);
        if (L == nullptr || L == Light)
            continue;
        L->Props = PartRec;
        L->SavedLightProps = PartRec;
        L->UpdateMatrix();
    }
}

void AddCameras(VrnDspDbObjectSceneClass *Scene)
{
    auto *Ortho = new VrnDspDbObjectCameraClass(nullptr, false, true);
    AddDefaultNode(Scene->Cameras, Ortho, "CAMERA1ORTHO_#%06d");

    /* Scale 1, displacement -0.1, size 0.5, clipping from 0.5 to 20.     */
    static const VrnPtType Eye = {8, 8, 4}, LookAt = {0, 0, 0};
    static const VrnVecType Up = {0, 0, 1};
    auto *Persp = new VrnDspDbObjectCameraClass(nullptr, false, true);
    // The eye is sqrt(64 + 64 + 16) = 12 away from the origin it looks at.
    Persp->SetView(Eye, LookAt, Up, 1.0, -0.1, 0.5, 0.5, 20.0);
    // Copied after SetView, or the saved record would still hold the values from the constructor.
    Persp->SavedCamProps = Persp->Props;
    Persp->UpdateViewMatrix();
    AddDefaultNode(Scene->Cameras, Persp, "CAMERA2PERSP_#%06d");
}

void AddLights(VrnDspDbObjectSceneClass *Scene)
{
    auto *First = new VrnDspDbObjectLightClass(nullptr, false, true);
    VrnDspLightPropsStruct Rec0(0);
    SetLightRecord(First, Rec0, Rec0);
    AddDefaultNode(Scene->Lights, First, "LIGHT1_#%06d");

    auto *Second = new VrnDspDbObjectLightClass(nullptr, false, true);
    VrnDspLightPropsStruct Part(1);
    Part.Active = Part.Visible = Part.AmbientOn = Part.DiffuseOn = Part.SpecularOn = 1;
    Part.Ambient = {25, 25, 25, 255, 1};
    Part.Diffuse = {255, 255, 255, 255, 1};
    Part.Specular = {255, 255, 255, 255, 1};
    Part.Position[0] = Part.Position[1] = -1;
    Part.Position[2] = -3;
    Part.Position[3] = 0;
    // The light itself takes the default record for index 1; its parts get the colours and the
    // position set above.
    SetLightRecord(Second, VrnDspLightPropsStruct(1), Part);
    AddDefaultNode(Scene->Lights, Second, "LIGHT2_#%06d");
}

/* The axes object goes under the geometry root as a node of kind axes;   */
/* the database's general insertion takes geometry, cameras and lights only. */
/* The file is a list of alternative axes sets, so it is read unflattened. */
void AddAxes(VrnDspDbObjectSceneClass *Scene, const std::string &AxesPath)
{
    VrnBType OldFlatten = IPSetFlattenObjects(0);
    IPObjectStruct *PObj = VrnDspReadGeometryFile(AxesPath);
    // Restored before the null test, so a failed read does not leave flattening off for later
    // readers.
    IPSetFlattenObjects(OldFlatten);
    if (PObj == nullptr)
        return;
    auto *Node = new VrnDspDbObjectClass(PObj, VRN_DSP_KIND_AXES, nullptr, false, false);
    if (!Scene->GeomRoot->AddChild(Node, true))
        delete Node;
}

} /* namespace */

std::string VrnDspAxesFilePath(const std::string &ObjectsDir)
{
    return ObjectsDir + "/TarvexAxes.vtd";
}

bool VrnDspDBHasAxesObject(const VrnDBClass *DB)
{
    // Direct children of the geometry root are enough to test, as that is where AddAxes puts its
    // node.
    for (VrnDspDbObjectSceneClass *S : DB->Scenes)
        for (int i = 0; i < S->GeomRoot->NumChildren(); i++)
            if (S->GeomRoot->Child(i)->Kind == VRN_DSP_KIND_AXES)
                return true;
    return false;
}

bool VrnDspSceneAddDefaultContents(VrnDspDbObjectSceneClass *Scene, bool WithAxes, const std::string &AxesPath)
{
    struct stat St;
    // Axes already present are not looked for here, so WithAxes has to be false when a second set
    // is unwanted; VrnDspDBHasAxesObject answers that question.
    if (WithAxes && stat(AxesPath.c_str(), &St) == 0 && S_ISREG(St.st_mode))
        AddAxes(Scene, AxesPath);
    if (Scene->Cameras->NumChildren() == 0)
        AddCameras(Scene);
    if (Scene->Lights->NumChildren() == 0)
        AddLights(Scene);
    return true;
}
