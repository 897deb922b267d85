/* The scene posed at an animation time: animation curves to animation      */
/* matrices, animated display properties to the kernel objects.            */
#include "VrnDB.h"

#include <cstring>

#include "VrnDspAttrIds.h"
#include "VrnDspSceneHost.h"
#include "vorn/attribut.h"
#include "vorn/gm_anim.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

/* A node's own animation applies first, then that of the lists above it. */
void PoseTree(VrnDspDbObjectClass *Node, double t, const VrnMatType Above, bool Animated)
{
    VrnMatType M;
    std::memcpy(M, Above, sizeof(VrnMatType));
    if (Node->Obj != nullptr) {
        VrnMatType Own;
        if (GMAnimEvalObjMatrix(Node->Obj, t, Own)) {
            MatMultTwo4by4(M, Own, Above);
            Animated = true;
        }
        if (Animated)
            AttrIDSetObjectObjAttrib(Node->Obj, VRN_DSP_ATTR_ANIM_MATRIX, IPGenMATObject(M), false);
        if (Node->HasAnimatedProps)
            Node->SyncColorTranspWithKernel(true);
    }
    Node->GetSetLstNeedsUpd(1);
    for (int i = 0; i < Node->NumChildren(); i++)
        PoseTree(Node->Child(i), t, M, Animated);
}

} // namespace

void VrnDBClass::EvalSceneAnimation(double t)
{
    /* Animated properties read the host's time: set it first. */
    VrnDspGetSceneHost()->SetAnimationTime(t);
    if (ActiveScene == nullptr || ActiveScene->GeomRoot == nullptr)
        return;
    VrnMatType Unit;
    MatGenUnitMat(Unit);
    PoseTree(ActiveScene->GeomRoot, t, Unit, false);
}
