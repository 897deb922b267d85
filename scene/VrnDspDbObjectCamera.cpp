/*
 * Keeps a camera node's property record, its placement matrix and its saved form in step. Props is
 * the source: SetView, SetFromViewMatrix, ParseFromObject and ApplyTransform change it and pass
 * through SetProps, which mirrors visibility, rebuilds the matrix and may refresh the scene. The
 * matrix places the display model at the eye, facing along the line of sight. SavedCamProps
 * follows only at construction and in CommitParams, while saving writes the current Props. The
 * helpers on the base node type serve nodes that show a display model in general.
 */
#include "VrnDspDbObjectCamera.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "VrnDspBsLog.h"
#include "VrnDspDisplayModel.h"
#include "VrnDspSceneHost.h"
#include "VrnDspUniqueNames.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

// A real attribute that reads above this limit counts as not stored, and the field keeps its
// default.
const double VRN_DSP_MISSING_REAL = 1e29;

std::string Triple(const double *v)
{
    // Seven significant digits need at most 14 characters per number, as in -1.234567e-308, so
    // three with their spaces stay well inside the buffer.
    char Buf[96];
    std::snprintf(Buf, sizeof(Buf), "%.7g %.7g %.7g", v[0], v[1], v[2]);
    return Buf;
}

void PrintTriple(const double *v)
{
    for (int i = 0; i < 3; i++)
        TarvexLogInfoPrintf("  %12.8lf", v[i]);
}

} // namespace

void VrnDspMirrorVisible(VrnDspDbObjectClass *Node, unsigned char Visible)
{
    Node->CurrentProps.Visible.Value = Visible != 0;
}

int VrnDspInvisibleNow(const VrnDspDbObjectClass *Node)
{
    return Node->CurrentProps.Visible.GetValue() ? 0 : 1;
}

void VrnDspTakeSavedVisibilityAndName(VrnDspDbObjectClass *Node, const IPObjectStruct *PObj)
{
    // The flag is stored inverted: 1 hides the node and 0 shows it. Another value, such as the one
    // read when the attribute is absent, leaves the visibility alone.
    int Inv = AttrIDGetObjectIntAttrib(PObj, VRN_DSP_ATTR_INVISIBLE);
    if (Inv == 0 || Inv == 1)
        Node->SetVisible(Inv == 0 ? 1 : 0, false);
    if (Node->Obj != nullptr && PObj->ObjName != nullptr)
        VrnDspSetObjName(Node->Obj, PObj->ObjName);
}

void VrnDspSaveModelNode(VrnDspDbObjectClass *Node, FILE *f, int Indent, int Mode,
                         const std::function<IPObjectStruct *()> &MakeSaved)
{
    Node->LastSaveMode = Mode;
    if (Node->IsFolder) {
        // A folder writes nothing of its own, so its children keep the same indent.
        for (int i = 0; i < Node->NumChildren(); i++)
            Node->Child(i)->Save(f, Indent, Mode);
        return;
    }
    IPObjectStruct *P = MakeSaved();
    IPPutObjectToFile2(f, P, Indent);
    IPFreeObject(P);
}

void VrnDspCollectModelLeaves(VrnDspDbObjectClass *Node, std::vector<VrnDspDbObjectClass *> &Leaves)
{
    // Walks depth first and appends without clearing, so one vector can gather the parts of
    // several subtrees. A list object without children is skipped, as is a node without an object.
    if (Node->NumChildren() == 0 && Node->Obj != nullptr && !IP_IS_OLST_OBJ(Node->Obj))
        Leaves.push_back(Node);
    for (int i = 0; i < Node->NumChildren(); i++)
        VrnDspCollectModelLeaves(Node->Child(i), Leaves);
}

void VrnDspAttachDisplayModel(VrnDspDbObjectClass *Node, IPObjectStruct *Model)
{
    Node->SetKernelObject(Model, true);
    std::vector<VrnDspDbObjectClass *> Parts;
    // Starts at the children so that Node itself is never collected. A Node whose model gave it no
    // children would pass the leaf test and become its own Root, and its own Parent if it had
    // none.
    for (int i = 0; i < Node->NumChildren(); i++)
        VrnDspCollectModelLeaves(Node->Child(i), Parts);
    for (auto *Part : Parts) {
        // Parts nested deeper in the model keep the parent they have; only a missing one is filled
        // in.
        Part->Parent = Part->Parent != nullptr ? Part->Parent : Node;
        Part->Root = Node;
    }
}

// The base class gets PObj only for a plain node. With geometry the model becomes the node's
// object instead, and PObj is merely read for its values. A folder, or a node without geometry,
// returns early with Props at their defaults.
VrnDspDbObjectCameraClass::VrnDspDbObjectCameraClass(IPObjectStruct *PObj, bool Folder, bool WithGeometry)
    : VrnDspDbObjectClass(Folder || WithGeometry ? nullptr : PObj, VRN_DSP_KIND_CAMERAS, nullptr, Folder, false)
{
    if (Folder || !WithGeometry)
        return;
    IPObjectStruct *Model =
        VrnDspReadDisplayModel("TarvexCamera.vtd", "Cannot find camera file %s at path %s. Using default camera.\n");
    if (Model == nullptr) {
        VrnPtType Centre = {0, 0, 0};
        VrnVecType Axis = {-1, 0, 0};
        Model = VrnDspGenConeModel(Centre, Axis, 0.3, 3);
    }
    VrnDspAttachDisplayModel(this, Model);
    // Comes after the model is attached, because the saved name is written to the node's object
    // and is dropped while there is none.
    ParseFromObject(PObj);
    SavedCamProps = Props;
    // Needed even after parsing: with a null PObj, or one that is no camera, ParseFromObject
    // returns before it builds the matrix.
    UpdateViewMatrix();
}

// Both records come from the source's current Props, so edits the source has not committed count
// as committed in the copy.
VrnDspDbObjectCameraClass::VrnDspDbObjectCameraClass(const VrnDspDbObjectCameraClass &Src)
    : VrnDspDbObjectClass(Src, nullptr), Props(Src.Props), SavedCamProps(Src.Props)
{
    UpdateViewMatrix();
}

VrnDspDbObjectClass *VrnDspDbObjectCameraClass::Clone() const
{
    return new VrnDspDbObjectCameraClass(*this);
}

// Replaces the whole record, so a caller that wants to change one field must start from a copy of
// Props. SavedCamProps stays as it was until CommitParams.
void VrnDspDbObjectCameraClass::SetProps(const VrnDspCameraPropsStruct &Rec, bool Refresh)
{
    Props = Rec;
    VrnDspMirrorVisible(this, Props.Visible);
    UpdateViewMatrix();
    if (Refresh)
        VrnDspRefreshSceneIfLive();
}

void VrnDspDbObjectCameraClass::SetView(const VrnPtType Eye, const VrnPtType LookAt, const VrnVecType Up, double Scale,
                                        double Displacement, double Size, double Near, double Far)
{
    // Starts from a fresh record, so fields not set below, such as FieldOfView, return to their
    // defaults instead of keeping the node's values.
    VrnDspCameraPropsStruct Rec;
    for (int i = 0; i < 3; i++) {
        Rec.EyePos[i] = Eye[i];
        Rec.LookAtPos[i] = LookAt[i];
        Rec.UpVec[i] = Up[i];
    }
    Rec.Spare = Scale;
    Rec.LineOfSightDisp = Displacement;
    Rec.CameraSize = Size;
    Rec.NearClip = Near;
    Rec.FarClip = Far;
    Rec.Perspective = 1;
    SetProps(Rec, true);
}

bool VrnDspDbObjectCameraClass::SetFromViewMatrix(bool Perspective, double Near, double Far, double FieldOfView,
                                                  const VrnMatType ViewMat)
{
    /* The inverse's rows are the camera's axes in the world: row 1 up,    */
    /* row 2 backwards, row 3 the eye.                                      */
    VrnMatType Inv;
    if (!MatInverseMatrix(ViewMat, Inv))
        return false;
    VrnDspCameraPropsStruct Rec;
    for (int i = 0; i < 3; i++) {
        Rec.EyePos[i] = Inv[3][i];
        // The look-at point lies one row 2 in front of the eye. For a view matrix that only
        // translates by (0, 0, -5), the inverse has the eye at (0, 0, 5) and row 2 as (0, 0, 1),
        // which gives a look-at of (0, 0, 4).
        Rec.LookAtPos[i] = Inv[3][i] - Inv[2][i];
        Rec.UpVec[i] = Inv[1][i];
    }
    Rec.Spare = MatScaleFactorMatrix(ViewMat);
    Rec.Perspective = Perspective ? 1 : 0;
    Rec.NearClip = Near;
    Rec.FarClip = Far;
    Rec.FieldOfView = FieldOfView;
    SetProps(Rec, true);
    return true;
}

// Writes Out's record only; its matrix is stale until UpdateViewMatrix or SetProps runs. x is not
// clamped, so values outside 0 to 1 extrapolate. Out may be Start or End, since each component is
// read before it is overwritten. With x = 0.25, near planes 1 and 5 give 2, and the projection is
// still Start's.
void VrnDspCameraBlend(double x, VrnDspDbObjectCameraClass *Out, const VrnDspDbObjectCameraClass *Start,
                       const VrnDspDbObjectCameraClass *End)
{
    const VrnDspCameraPropsStruct &S = Start->Props, &F = End->Props;
    VrnDspCameraPropsStruct &O = Out->Props;
    O.Perspective = x >= 0.5 ? F.Perspective : S.Perspective;
    for (int i = 0; i < 3; i++) {
        O.EyePos[i] = (1 - x) * S.EyePos[i] + x * F.EyePos[i];
        O.LookAtPos[i] = (1 - x) * S.LookAtPos[i] + x * F.LookAtPos[i];
        O.UpVec[i] = (1 - x) * S.UpVec[i] + x * F.UpVec[i];
    }
    O.NearClip = (1 - x) * S.NearClip + x * F.NearClip;
    O.FarClip = (1 - x) * S.FarClip + x * F.FarClip;
    O.Spare = (1 - x) * S.Spare + x * F.Spare;
}

void VrnDspDbObjectCameraClass::CommitParams()
{
    SavedCamProps = Props;
    UpdateViewMatrix();
}

bool VrnDspDbObjectCameraClass::ParseFromObject(const IPObjectStruct *PObj)
{
    // Only the presence of the camera attribute counts, not its value; the eye is the point
    // itself.
    if (PObj == nullptr || AttrIDFindAttribute(PObj->AttrList, VRN_DSP_ATTR_CAMERA) == nullptr ||
        !IP_IS_POINT_OBJ(PObj))
        return false;
    VrnDspCameraPropsStruct Rec;
    for (int i = 0; i < 3; i++)
        Rec.EyePos[i] = PObj->U.Pt[i];
    double v[3];
    const char *s = AttrIDGetObjectStrAttrib(PObj, VRN_DSP_ATTR_CAMERA_LOOK_AT);
    // Reads into scratch values first, so a string with too few numbers, such as "1 2", leaves the
    // default look-at whole rather than half replaced.
    if (s != nullptr && std::sscanf(s, "%lf %lf %lf", &v[0], &v[1], &v[2]) == 3)
        for (int i = 0; i < 3; i++)
            Rec.LookAtPos[i] = v[i];
    s = AttrIDGetObjectStrAttrib(PObj, VRN_DSP_ATTR_CAMERA_UP);
    if (s != nullptr && std::sscanf(s, "%lf %lf %lf", &v[0], &v[1], &v[2]) == 3)
        for (int i = 0; i < 3; i++)
            Rec.UpVec[i] = v[i];
    s = AttrIDGetObjectStrAttrib(PObj, VRN_DSP_ATTR_CAMERA_NEAR_FAR);
    if (s != nullptr && std::sscanf(s, "%lf %lf", &v[0], &v[1]) == 2) {
        Rec.NearClip = v[0];
        Rec.FarClip = v[1];
    }
    double r = AttrIDGetObjectRealAttrib(PObj, VRN_DSP_ATTR_CAMERA_FOV);
    if (r <= VRN_DSP_MISSING_REAL)
        Rec.FieldOfView = r;
    r = AttrIDGetObjectRealAttrib(PObj, VRN_DSP_ATTR_CAMERA_SCALE);
    if (r <= VRN_DSP_MISSING_REAL)
        Rec.Spare = r;
    int p = AttrIDGetObjectIntAttrib(PObj, VRN_DSP_ATTR_CAMERA_PERSPECTIVE);
    if (p == 0 || p == 1)
        Rec.Perspective = p;
    SetProps(Rec, true);
    // Must follow SetProps, which sets the node's visibility from the record; the saved invisible
    // flag is never put into that record, so it is applied last.
    VrnDspTakeSavedVisibilityAndName(this, PObj);
    return true;
}

void VrnDspDbObjectCameraClass::UpdateViewMatrix()
{
    double d[3], s[3];
    for (int i = 0; i < 3; i++)
        d[i] = Props.LookAtPos[i] - Props.EyePos[i];
    // s is up x d and y below is z x x, so the three axes are orthogonal even when up is not
    // square to the line of sight. Eye (0, 0, 5), look-at at the origin and up (0, 1, 0) give x =
    // (-1, 0, 0), y = (0, 1, 0) and z = (0, 0, -1).
    s[0] = Props.UpVec[1] * d[2] - Props.UpVec[2] * d[1];
    s[1] = Props.UpVec[2] * d[0] - Props.UpVec[0] * d[2];
    s[2] = Props.UpVec[0] * d[1] - Props.UpVec[1] * d[0];
    double SLen = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    double DLen = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    VrnMatType M;
    MatGenUnitMat(M);
    // The lengths and the size are divisors below. When the eye equals the look-at point, up is
    // zero or parallel to the line of sight, or the size is not positive, the matrix stays the
    // identity.
    if (SLen > 0 && DLen > 0 && Props.CameraSize > 0) {
        /* Frame mapping z onto the line of sight at the eye, scaled by Size. */
        double z[3] = {d[0] / DLen, d[1] / DLen, d[2] / DLen};
        double x[3] = {s[0] / SLen, s[1] / SLen, s[2] / SLen};
        double y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
        VrnMatType G, T;
        MatGenUnitMat(G);
        for (int i = 0; i < 3; i++) {
            G[0][i] = x[i] * Props.CameraSize;
            G[1][i] = y[i] * Props.CameraSize;
            G[2][i] = z[i] * Props.CameraSize;
            G[3][i] = Props.EyePos[i];
        }
        // T is applied before G, whose axes carry the size, so the displacement is divided by it
        // to stay in world units: size 2 and displacement 3 shift by 1.5 in the model, which G
        // turns into 3.
        MatGenMatTrans(0, 0, Props.LineOfSightDisp / Props.CameraSize, T);
        MatMultTwo4by4(M, T, G);
    }
    SetMatrix(M, false);
}

void VrnDspDbObjectCameraClass::CollectLeaves(std::vector<VrnDspDbObjectClass *> &Leaves)
{
    VrnDspCollectModelLeaves(this, Leaves);
}

// CameraSize and LineOfSightDisp are not written, so a camera read back has the default record's
// values for them.
IPObjectStruct *VrnDspDbObjectCameraClass::MakeSavedObject() const
{
    IPObjectStruct *P = IPGenPtObject(GetName(true), Props.EyePos[0], Props.EyePos[1], Props.EyePos[2], nullptr);
    AttrIDSetObjectStrAttrib(P, VRN_DSP_ATTR_CAMERA, "");
    // The text layouts here must match the sscanf formats in ParseFromObject. Digits beyond the
    // seventh are lost: 1234.56789 is stored as 1234.568.
    AttrIDSetObjectStrAttrib(P, VRN_DSP_ATTR_CAMERA_LOOK_AT, Triple(Props.LookAtPos).c_str());
    AttrIDSetObjectStrAttrib(P, VRN_DSP_ATTR_CAMERA_UP, Triple(Props.UpVec).c_str());
    char Buf[64];
    std::snprintf(Buf, sizeof(Buf), "%.7g %.7g", Props.NearClip, Props.FarClip);
    AttrIDSetObjectStrAttrib(P, VRN_DSP_ATTR_CAMERA_NEAR_FAR, Buf);
    AttrIDSetObjectRealAttrib(P, VRN_DSP_ATTR_CAMERA_FOV, Props.FieldOfView);
    AttrIDSetObjectRealAttrib(P, VRN_DSP_ATTR_CAMERA_SCALE, Props.Spare);
    // Uses the node's animated visibility at the current time, not Props.Visible.
    AttrIDSetObjectIntAttrib(P, VRN_DSP_ATTR_INVISIBLE, VrnDspInvisibleNow(this));
    AttrIDSetObjectIntAttrib(P, VRN_DSP_ATTR_CAMERA_PERSPECTIVE, Props.Perspective != 0 ? 1 : 0);
    return P;
}

void VrnDspDbObjectCameraClass::Save(FILE *f, int Indent, int Mode)
{
    VrnDspSaveModelNode(this, f, Indent, Mode, [this] { return MakeSavedObject(); });
}

void VrnDspDbObjectCameraClass::Print(int Indent, bool PrintMatrix)
{
    std::string Pad(Indent, ' ');
    if (IsFolder) {
        TarvexLogInfoPrintf("%sCAMERA FOLDER: \"%s\"\n", Pad.c_str(), GetName());
        for (int i = 0; i < NumChildren(); i++)
            Child(i)->Print(Indent + 4, PrintMatrix);
        return;
    }
    TarvexLogInfoPrintf("%sCAMERA OBJECT: \"%s\"Camera Properties:\n\tEye Pos:\t", Pad.c_str(), GetName());
    PrintTriple(Props.EyePos);
    TarvexLogInfoPrintf("\n\tLook At:\t");
    PrintTriple(Props.LookAtPos);
    TarvexLogInfoPrintf("\n\tLook Up:\t");
    PrintTriple(Props.UpVec);
    TarvexLogInfoPrintf("\n\t%s projection, Size = %12.8f\n", Props.Perspective == 0 ? "Orthographic" : "Perspective",
                        Props.CameraSize);
}

void VrnDspDbObjectCameraClass::ApplyTransform(int Type, const VrnVecType v, const VrnPtType c, double Amount)
{
    VrnDspDbObjectClass::ApplyTransform(Type, v, c, Amount);
    if (Type == VRN_DSP_TRANSFORM_TRANSLATE) {
        // Only the eye moves; the look-at point stays, so the line of sight turns unless the move
        // runs along it.
        for (int i = 0; i < 3; i++)
            Props.EyePos[i] += v[i];
    } else if (Type == VRN_DSP_TRANSFORM_ROTATE && std::fabs(Amount) > 0.00001 &&
               (std::fabs(v[0]) >= 0.00001 || std::fabs(v[1]) >= 0.00001 || std::fabs(v[2]) >= 0.00001)) {
        // The test above leaves at least one axis component of 0.00001 or more, so Len is not
        // zero.
        double Len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        VrnVecType n = {v[0] / Len, v[1] / Len, v[2] / Len};
        VrnMatType R, T1, T2, Tmp, Full;
        GMGenMatrixRotVec(n, Amount, R);
        MatGenMatTrans(-Props.EyePos[0], -Props.EyePos[1], -Props.EyePos[2], T1);
        MatGenMatTrans(Props.EyePos[0], Props.EyePos[1], Props.EyePos[2], T2);
        // Moves the eye to the origin, rotates, and moves back, so the look-at point circles the
        // eye. The centre c goes only to the base class.
        MatMultTwo4by4(Tmp, T1, R);
        MatMultTwo4by4(Full, Tmp, T2);
        // Taken before LookAtPos is overwritten, because the roll test needs the old line of
        // sight.
        double d[3] = {Props.LookAtPos[0] - Props.EyePos[0], Props.LookAtPos[1] - Props.EyePos[1],
                       Props.LookAtPos[2] - Props.EyePos[2]};
        double x[3] = {v[1] * d[2] - v[2] * d[1], v[2] * d[0] - v[0] * d[2], v[0] * d[1] - v[1] * d[0]};
        VrnPtType L = {Props.LookAtPos[0], Props.LookAtPos[1], Props.LookAtPos[2]};
        MatMultPtby4by4(L, L, Full);
        for (int i = 0; i < 3; i++)
            Props.LookAtPos[i] = L[i];
        // A near-zero product means the axis runs along the line of sight, where turning the
        // look-at point changes almost nothing. With d = (0, 0, -5), axis (0, 0, 1) gives zero and
        // turns up, while (0, 1, 0) gives (-5, 0, 0) and leaves up alone.
        if (std::fabs(x[0]) < 0.1 && std::fabs(x[1]) < 0.1 && std::fabs(x[2]) < 0.1) {
            /* A roll: turn the up direction by the rotation part alone. */
            VrnVecType U = {Props.UpVec[0], Props.UpVec[1], Props.UpVec[2]};
            MatMultVecby4by4(U, U, R);
            for (int i = 0; i < 3; i++)
                Props.UpVec[i] = U[i];
        }
    }
    // Also runs for types not handled above, so the matrix is rebuilt from the record after the
    // base class call. The store is a self-assignment here.
    SetProps(Props, true);
}
