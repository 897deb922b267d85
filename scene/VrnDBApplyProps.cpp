/* Display properties applied to a group of nodes (the object-display panel). */
#include "VrnDB.h"

namespace {

// An empty folder qualifies, as does a non-folder with children, but the kind must share a bit
// with the mask, which leaves the grid out.
bool StandsForSubtree(const VrnDspDbObjectClass *Node)
{
    const unsigned int Kinds = VRN_DSP_KIND_GEOMETRY | VRN_DSP_KIND_CAMERAS | VRN_DSP_KIND_LIGHTS | VRN_DSP_KIND_AXES;
    return (Node->NumChildren() > 0 || Node->IsFolder) && (Node->Kind & Kinds) != 0;
}

} // namespace

void VrnDBClass::ApplyObjPropsToObjects(int PropId, const std::vector<VrnDspDbObjectClass *> &Nodes,
                                        const VrnDspOglObjPropsStruct *Value, bool Save)
{
    std::vector<VrnDspDbObjectClass *> Work;
    // Only a lone node is expanded; among several, each stands for itself and its children are not
    // touched.
    if (Nodes.size() == 1 && Nodes[0] != nullptr && StandsForSubtree(Nodes[0]))
        Nodes[0]->CollectAll(Work);
    else
        Work = Nodes;
    for (VrnDspDbObjectClass *n : Work) {
        if (n == nullptr)
            continue;
        if (PropId != -1)
            n->SetOglProp(Value, PropId, false);
        else if (Save)
            n->SavedProps.CopyFrom(n->CurrentProps);
        else {
            // The copy replaces the whole set, so the animation flag is recomputed from it before
            // the colours go to the kernel object and the display list is marked.
            n->CurrentProps.CopyFrom(n->SavedProps);
            n->UpdateHasAnimatedProps();
            n->SyncColorTranspWithKernel(true);
            n->GetSetLstNeedsUpd(1);
        }
    }
}
