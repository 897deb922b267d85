/*
 * Ties a tree item to its node by name, and reads or writes the item's position where that node
 * keeps it. Both position methods go through FindObject first, so they see the node that has the
 * name at that moment.
 */
#include "VrnDspHierarchyInfo.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspSceneHost.h"
#include "vorn/attribut.h"

// Node is kept only if it has no kernel object. The name is copied, and the destructor frees the
// copy.
VrnDspHierarchyInfoClass::VrnDspHierarchyInfoClass(VrnDspDbObjectClass *N, const char *ItemName, unsigned char F,
                                                   unsigned int K)
    : ImageIndex(-1), Kind(K), Flag(F), Name(ItemName != nullptr ? strdup(ItemName) : nullptr),
      Scene(VrnDspFindSceneOfNode(N)), StoredPos(INT_MAX), Node(N != nullptr && N->Obj == nullptr ? N : nullptr)
{
}

VrnDspHierarchyInfoClass::~VrnDspHierarchyInfoClass()
{
    free(Name);
}

VrnDspDbObjectClass *VrnDspHierarchyInfoClass::FindObject(VrnDBClass &DB) const
{
    const char *N = Name != nullptr ? Name : "";
    // This name is answered before any search, so it stands for the scene's geometry root even if
    // an object has the same name.
    if (strcasecmp(N, "Geometry") == 0)
        return Scene != nullptr ? Scene->GeomRoot : nullptr;
    VrnDspDbObjectClass *Found = nullptr;
    // With a scene, its objects come first, then its lights, then its cameras. Without one, the
    // first scene that has the name wins.
    if (Scene != nullptr) {
        Found = Scene->FindObjectByName(N, false);
        if (Found == nullptr)
            Found = Scene->Lights->FindChildByName(N);
        if (Found == nullptr)
            Found = Scene->Cameras->FindChildByName(N);
    } else
        for (VrnDspDbObjectSceneClass *S : DB.Scenes)
            if (Found == nullptr)
                Found = S->FindObjectByName(N, false);
    if (Found != nullptr)
        return Found;
    // Comes after the search, so a scene object of this name takes precedence over the axes.
    if (strcasecmp(N, "Axes") == 0)
        return DB.ActiveAxes();
    if (Node != nullptr)
        return Node;
    std::string Text = std::string("Failed to find object named \"") + N + "\" (Possibly not an active scene).";
    VrnDspGetSceneHost()->StatusPrint(Text.c_str(), 0);
    return nullptr;
}

int VrnDspHierarchyInfoClass::GetStoredPos(VrnDBClass &DB) const
{
    VrnDspDbObjectClass *N = FindObject(DB);
    if (N == nullptr)
        return INT_MAX;
    if (N->Obj == nullptr)
        return StoredPos;
    int Pos = AttrIDGetObjectIntAttrib(N->Obj, VRN_DSP_ATTR_TREE_POS);
    // An object without the attribute counts as unset.
    return Pos == VORN_ATTR_BAD_INT ? INT_MAX : Pos;
}

void VrnDspHierarchyInfoClass::SetStoredPos(VrnDBClass &DB, int Pos)
{
    VrnDspDbObjectClass *N = FindObject(DB);
    if (N == nullptr)
        return;
    if (N->Obj != nullptr)
        AttrIDSetObjectIntAttrib(N->Obj, VRN_DSP_ATTR_TREE_POS, Pos);
    else
        StoredPos = Pos;
}
