/* The scene posed at an animation time: animation curves to animation      */
/* matrices, animated display properties to the kernel objects.            */
#include "VrnDB.h"

#include <cmath>
#include <cstring>

#include "VrnDspAttrIds.h"
#include "VrnDspCurveEval.h"
#include "VrnDspSceneHost.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

const double DegToRad = M_PI / 180.0;

/* The matrix of one named channel at t; false for a channel that does not  */
/* place the object.                                                          */
bool ChannelMatrix(const IPObjectStruct *Crv, double t, VrnMatType M)
{
    if (Crv == nullptr || Crv->ObjType != IP_OBJ_CURVE || Crv->U.Crvs == nullptr || Crv->ObjName == nullptr)
        return false;
    CagdRType v[CAGD_MAX_PT_SIZE];
    if (!VrnDspCrvEvalClampedE3(Crv->U.Crvs, t, v))
        return false;
    const char *Name = Crv->ObjName;
    /* Angle channels hold the negated angles in degrees. */
    if (std::strcmp(Name, "ROT_X") == 0)
        MatGenMatRotX1(-v[0] * DegToRad, M);
    else if (std::strcmp(Name, "ROT_Y") == 0)
        MatGenMatRotY1(-v[0] * DegToRad, M);
    else if (std::strcmp(Name, "ROT_Z") == 0)
        MatGenMatRotZ1(-v[0] * DegToRad, M);
    else if (std::strcmp(Name, "SCL") == 0)
        MatGenMatUnifScale(v[0], M);
    else if (std::strcmp(Name, "MOV_XYZ") == 0)
        MatGenMatTrans(v[0], v[1], v[2], M);
    else if (std::strcmp(Name, "QUATERNION") == 0) {
        double Len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
        if (!(Len > 0))
            return false;
        const VrnRType q[4] = { v[0] / Len, v[1] / Len, v[2] / Len, v[3] / Len };
        GMQuatToMat(q, M);
    }
    else
        return false;
    return true;
}

/* The channels of the object's curve list composed in list order; false  */
/* when the object carries none.                                           */
bool OwnAnimationMatrix(const IPObjectStruct *PObj, double t, VrnMatType M)
{
    const IPObjectStruct *Crvs = AttrIDGetObjectObjAttrib(PObj, VRN_DSP_ATTR_ANIM_CURVES);
    if (Crvs == nullptr || !IP_IS_OLST_OBJ(Crvs))
        return false;
    bool Any = false;
    MatGenUnitMat(M);
    for (int i = 0; i < IPListObjectLength(Crvs); i++) {
        VrnMatType C;
        if (ChannelMatrix(IPListObjectGet(Crvs, i), t, C)) {
            MatMultTwo4by4(M, M, C);
            Any = true;
        }
    }
    return Any;
}

/* A node's own animation applies first, then that of the lists above it. */
void PoseTree(VrnDspDbObjectClass *Node, double t, const VrnMatType Above, bool Animated)
{
    VrnMatType M;
    std::memcpy(M, Above, sizeof(VrnMatType));
    if (Node->Obj != nullptr) {
        VrnMatType Own;
        if (OwnAnimationMatrix(Node->Obj, t, Own)) {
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
