/* Node transformations: the full matrix, setting and composing matrices    */
/* through a subtree, interactive rotate/scale/translate about a centre and */
/* the centering matrix.                                                     */
#include <cmath>
#include <cstring>

#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspSceneHost.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/mat_lib.h"

#include "VrnDspAttrIds.h"

namespace {

// Tolerance within which a matrix counts as unit and its multiplication can be skipped.
const double UnitTol = 0.00001;

/* The translation by (-x, -y, 0) or its inverse: centering ignores z. */
void XYTranslation(const VrnPtType c, double Sign, VrnMatType M)
{
    MatGenMatTrans(Sign * c[0], Sign * c[1], 0.0, M);
}

} // namespace

// Mat is filled whatever the result; the return value only tells whether it differs from unit. A
// transformation controller answers with its root's matrix, and the test against this stops a
// controller that is its own root from calling itself forever. No parent matrix is multiplied in,
// because each node's Matrix already holds its complete placement.
bool VrnDspDbObjectClass::GetObjectMatrix(VrnMatType Mat) const
{
    if (Kind == VRN_DSP_KIND_TRANS_CTRLR && Root != nullptr && Root != this)
        return Root->GetObjectMatrix(Mat);
    const IPObjectStruct *Anim = Obj != nullptr ? AttrIDGetObjectObjAttrib(Obj, VRN_DSP_ATTR_ANIM_MATRIX) : nullptr;
    // Points multiply from the left, so the animation acts first and the node's own placement
    // second. An attribute of another type or without a matrix is ignored.
    if (Anim != nullptr && Anim->ObjType == IP_OBJ_MATRIX && Anim->U.Mat != nullptr)
        MatMultTwo4by4(Mat, *Anim->U.Mat, Matrix);
    else
        std::memcpy(Mat, Matrix, sizeof(VrnMatType));
    return !MatIsUnitMatrix(Mat, UnitTol);
}

IPObjectStruct *VrnDspDbObjectGetTransformedCopy(const VrnDspDbObjectClass *Node)
{
    if (Node == nullptr || Node->Obj == nullptr)
        return nullptr;
    VrnMatType M;
    // Either way the caller gets a separate object and Node->Obj is left as it was. A unit matrix
    // needs only a copy.
    return Node->GetObjectMatrix(M) ? GMTransformObject(Node->Obj, M) : IPCopyObject(nullptr, Node->Obj, false);
}

void VrnDspDbObjectClass::SetMatrix(const VrnMatType M, bool Compose)
{
    // Composing appends M after the present placement: a shift of 2 in x followed by one of 3
    // gives 5. When the present matrix is unit, the product would be M itself, so it is simply
    // copied.
    if (Compose && !MatIsUnitMatrix(Matrix, UnitTol))
        MatMultTwo4by4(Matrix, Matrix, M);
    else
        std::memcpy(Matrix, M, sizeof(VrnMatType));
    // Descendants do not inherit from their parent when matrices are read, so the change must be
    // pushed down to each of them. With Compose they keep their differing placements; without it
    // the whole subtree ends up with the same M.
    for (int i = 0; i < Children.GetNumItems(); i++)
        Children[i]->SetMatrix(M, Compose);
}

void VrnDspDbObjectClass::CopyMatrixTo(VrnDspDbObjectClass *Other) const
{
    VrnMatType Full;
    // The full matrix includes any animation at its present value, so Other receives it as a fixed
    // placement, and so do all its descendants.
    GetObjectMatrix(Full);
    Other->SetMatrix(Full, false);
}

void VrnDspDbObjectClass::ApplyTransform(int Type, const VrnVecType v, const VrnPtType c, double Amount)
{
    if (Obj == nullptr)
        return;
    VrnMatType T;
    switch (Type) {
    case VRN_DSP_TRANSFORM_ROTATE: {
        // A negligible angle or axis gives a unit matrix, so no axis close to zero length is
        // divided by its length.
        if (std::fabs(Amount) <= 0.00001 ||
            (std::fabs(v[0]) < 0.00001 && std::fabs(v[1]) < 0.00001 && std::fabs(v[2]) < 0.00001)) {
            MatGenUnitMat(T);
            break;
        }
        // Normalised in a copy because v belongs to the caller: (0, 0, 2) turns into (0, 0, 1).
        VrnVecType Axis = {v[0], v[1], v[2]};
        double Len = std::sqrt(Axis[0] * Axis[0] + Axis[1] * Axis[1] + Axis[2] * Axis[2]);
        if (Len < 1e-30)
            VornWarningMsg("Attempt to normalize a zero length vector\n");
        else
            for (double &a : Axis)
                a /= Len;
        GMGenMatrixRotVec(Axis, Amount, T);
        break;
    }
    case VRN_DSP_TRANSFORM_SCALE: MatGenMatScale(v[0], v[1], v[2], T); break;
    case VRN_DSP_TRANSFORM_TRANSLATE: MatGenMatTrans(v[0], v[1], v[2], T); break;
    // An unknown type leaves the node and its subtree untouched.
    default: return;
    }
    ApplyMatrixAboutCentre(T, Type, c);
}

void VrnDspDbObjectClass::ApplyMatrixAboutCentre(const VrnMatType T, int Type, const VrnPtType c)
{
    if (Type == VRN_DSP_TRANSFORM_ROTATE || Type == VRN_DSP_TRANSFORM_SCALE) {
        // Moves the centre to the origin, applies T and moves back, in that order. With the centre
        // at x = 5 and a scale of 2, a point at x = 6 goes to 1, then 2, then 7. Since z is not
        // shifted, scaling in z is about z = 0 whatever c[2] holds.
        VrnMatType C1, C2;
        XYTranslation(c, -1.0, C1);
        XYTranslation(c, 1.0, C2);
        MatMultTwo4by4(Matrix, Matrix, C1);
        MatMultTwo4by4(Matrix, Matrix, T);
        MatMultTwo4by4(Matrix, Matrix, C2);
    } else if (Type == VRN_DSP_TRANSFORM_TRANSLATE) {
        MatMultTwo4by4(Matrix, Matrix, T);
    } else {
        return;
    }
    // The same T and centre go to the whole subtree, so a group turns or scales as one body and
    // not each part about its own middle.
    for (int i = 0; i < Children.GetNumItems(); i++)
        Children[i]->ApplyMatrixAboutCentre(T, Type, c);
}

bool VrnDspDbObjectClass::ComputeCenteringMatrix(const VrnPtType Centre, VrnMatType M, bool WithNodeScale,
                                                 bool WithViewRotation, bool AdjustClipping, double FitSize)
{
    MatGenUnitMat(M);
    VrnBBoxType Box = {{VORN_INFNTY, VORN_INFNTY, VORN_INFNTY}, {-VORN_INFNTY, -VORN_INFNTY, -VORN_INFNTY}};
    VrnPtType C = {0, 0, 0};
    VrnMatType S;
    MatGenUnitMat(S);
    // A given centre is used as it is: no box is gathered, S stays unit and FitSize has no effect.
    if (Centre != nullptr) {
        std::memcpy(C, Centre, sizeof(VrnPtType));
    } else {
        std::vector<VrnDspDbObjectClass *> Leaves;
        CollectLeaves(Leaves);
        for (VrnDspDbObjectClass *n : Leaves) {
            for (int i = 0; i < 3; i++) {
                // These boxes are in object coordinates; the leaves' matrices are not applied.
                Box[0][i] = std::min(Box[0][i], n->Obj->BBox[0][i]);
                Box[1][i] = std::max(Box[1][i], n->Obj->BBox[1][i]);
            }
        }
        double E = 0;
        for (int i = 0; i < 3; i++) {
            C[i] = (Box[0][i] + Box[1][i]) * 0.5;
            E = std::max(E, Box[1][i] - Box[0][i]);
        }
        // Scales the largest side to FitSize. A box from 0 to 4 with FitSize 2 gives a factor of
        // 0.5, and x = 4 goes to 2 after centring and to 1 after scaling. The lower limit on E
        // avoids dividing by zero for a single point.
        if (FitSize != 0)
            MatGenMatUnifScale(FitSize / std::max(E, 0.00001), S);
    }
    VrnMatType T;
    MatGenMatTrans(-C[0], -C[1], -C[2], T);
    // Translation comes first, so the scale acts about the centre and not about the old origin.
    MatMultTwo4by4(M, T, S);
    if (WithNodeScale) {
        VrnMatType Scl, Trn;
        // The small addend keeps the division defined when the node's scale factor is zero.
        MatGenMatUnifScale(1.0 / (MatScaleFactorMatrix(Matrix) + 0.00001), Scl);
        VrnVecType NodeTrans;
        MatTranslateFactorMatrix(Matrix, NodeTrans);
        MatGenMatTrans(-NodeTrans[0], -NodeTrans[1], -NodeTrans[2], Trn);
        MatMultTwo4by4(M, M, Scl);
        MatMultTwo4by4(M, M, Trn);
    }
    VrnDspSceneHostClass *Host = VrnDspGetSceneHost();
    VrnMatType ViewMat;
    // Only the rotation part of the view is used; its scale and translation must not disturb the
    // centring. Without an active view matrix this step is left out.
    if (WithViewRotation && Host->ActiveViewMatrix(ViewMat)) {
        VrnMatType Rot;
        MatRotateFactorMatrix(ViewMat, Rot);
        MatMultTwo4by4(M, M, Rot);
    }
    VrnDspOglWinPropsStruct *View = AdjustClipping ? Host->ActiveViewProps() : nullptr;
    if (View != nullptr) {
        double o = 0;
        // Finds the largest absolute coordinate of the box. Sides still at infinity are passed
        // over, so with a given Centre o stays 0 and the planes are not changed.
        for (int k = 0; k < 2; k++)
            for (int i = 0; i < 3; i++)
                if (std::fabs(Box[k][i]) < VORN_INFNTY)
                    o = std::max(o, std::fabs(Box[k][i]));
        // If either plane lies closer than o, both are replaced. A box reaching 50 with a near
        // plane at -20 gives -500 and 500.
        if (std::fabs(View->ClipPlnNear.GetValue()) < o || std::fabs(View->ClipPlnFar.GetValue()) < o) {
            TarvexLogInfoPrintf("Range of clipping plane updated to accommodate centered object.\n");
            View->ClipPlnNear.Value = -10 * o;
            View->ClipPlnFar.Value = 10 * o;
        }
    }
    // Drops the z translation that has built up, so the matrix centres in x and y only.
    M[3][2] = 0;
    return true;
}

// Follows the first child down to a leaf and copies that leaf's stored Matrix, without any
// animation. A node with no children returns its own.
void VrnDspDbObjectClass::FirstLeafMatrix(VrnMatType Mat) const
{
    const VrnDspDbObjectClass *n = this;
    while (n->Children.GetNumItems() > 0)
        n = n->Children[0];
    std::memcpy(Mat, n->Matrix, sizeof(VrnMatType));
}
