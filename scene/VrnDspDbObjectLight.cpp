/*
 * Keeps a light node's property record, its placement matrix and its saved form in step. Position
 * is homogeneous: a zero fourth component means a light at infinity, another value a light at a
 * point. ParseFromObject and ApplyTransform change the record through SetProps, which mirrors
 * visibility, rebuilds the matrix and may refresh the scene. SavedLightProps is set at
 * construction and by CommitParams, while saving writes the current Props.
 */
#include "VrnDspDbObjectLight.h"

#include <cstdio>
#include <string>
#include <strings.h>

#include "VrnDspBsLog.h"
#include "VrnDspDisplayModel.h"
#include "VrnDspSceneHost.h"
#include "vorn/attribut.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"
#include "vorn/prim_lib.h"

namespace {

bool ParseColour(const char *s, VrnDspRGBAStruct &C)
{
    unsigned r, g, b;
    // The %u conversion skips leading blanks, so both "255,128,0" and "255, 128, 0" are read;
    // MakeSavedObject writes both layouts. On failure C is left untouched.
    if (s == nullptr || std::sscanf(s, "%u,%u,%u", &r, &g, &b) != 3)
        return false;
    // Keeps the low byte only, so 300 becomes 44.
    C.R = static_cast<unsigned char>(r & 0xff);
    C.G = static_cast<unsigned char>(g & 0xff);
    C.B = static_cast<unsigned char>(b & 0xff);
    // The text carries no alpha, so a colour read back is opaque.
    C.A = 255;
    return true;
}

// A value other than 0 or 1, as when the attribute is absent, leaves Field at its default.
void TakeFlag(const IPObjectStruct *PObj, int Id, unsigned char &Field)
{
    int v = AttrIDGetObjectIntAttrib(PObj, Id);
    if (v == 0 || v == 1)
        Field = static_cast<unsigned char>(v);
}

} // namespace

VrnDspDbObjectLightClass::VrnDspDbObjectLightClass(IPObjectStruct *PObj, bool Folder, bool WithGeometry)
    : VrnDspDbObjectClass(Folder || WithGeometry ? nullptr : PObj, VRN_DSP_KIND_LIGHTS, nullptr, Folder, false)
{
    if (Folder || !WithGeometry)
        return;
    IPObjectStruct *Model =
        VrnDspReadDisplayModel("TarvexLight.vtd", "Cannot find light file %s at path %s. Using default light.\n");
    if (Model == nullptr) {
        VrnPtType Centre = {0, 0, 0};
        Model = PrimGenSPHEREObject(Centre, 0.5);
    }
    VrnDspAttachDisplayModel(this, Model);
    ParseFromObject(PObj);
    SavedLightProps = Props;
    // Builds the matrix even when PObj was null or no light, in which case ParseFromObject changed
    // nothing.
    UpdateMatrix();
}

// Uncommitted edits of the source become the committed record of the copy, since both are taken
// from its current Props.
VrnDspDbObjectLightClass::VrnDspDbObjectLightClass(const VrnDspDbObjectLightClass &Src)
    : VrnDspDbObjectClass(Src, nullptr), Props(Src.Props), SavedLightProps(Src.Props)
{
    UpdateMatrix();
}

VrnDspDbObjectClass *VrnDspDbObjectLightClass::Clone() const
{
    return new VrnDspDbObjectLightClass(*this);
}

void VrnDspDbObjectLightClass::SetProps(const VrnDspLightPropsStruct &Rec, bool Refresh)
{
    Props = Rec;
    VrnDspMirrorVisible(this, Props.Visible);
    UpdateMatrix();
    if (Refresh)
        VrnDspRefreshSceneIfLive();
}

void VrnDspDbObjectLightClass::CommitParams()
{
    SavedLightProps = Props;
    UpdateMatrix();
}

bool VrnDspDbObjectLightClass::ParseFromObject(const IPObjectStruct *PObj)
{
    if (PObj == nullptr || AttrIDFindAttribute(PObj->AttrList, VRN_DSP_ATTR_LIGHT) == nullptr || !IP_IS_POINT_OBJ(PObj))
        return false;
    VrnDspLightPropsStruct Rec(0);
    for (int i = 0; i < 3; i++)
        Rec.Position[i] = PObj->U.Pt[i];
    // Case is ignored. A missing or unknown type keeps the fourth component that the fresh record
    // has.
    const char *Type = AttrIDGetObjectStrAttrib(PObj, VRN_DSP_ATTR_LIGHT_TYPE);
    if (Type != nullptr && strcasecmp(Type, "POINT_INFTY") == 0)
        Rec.Position[3] = 0.0;
    else if (Type != nullptr && strcasecmp(Type, "POINT_POS") == 0)
        Rec.Position[3] = 1.0;
    TakeFlag(PObj, VRN_DSP_ATTR_LIGHT_ACTIVE, Rec.Active);
    TakeFlag(PObj, VRN_DSP_ATTR_LIGHT_AMBIENT_ON, Rec.AmbientOn);
    TakeFlag(PObj, VRN_DSP_ATTR_LIGHT_DIFFUSE_ON, Rec.DiffuseOn);
    TakeFlag(PObj, VRN_DSP_ATTR_LIGHT_SPECULAR_ON, Rec.SpecularOn);
    // The results are ignored on purpose of the defaults: a colour that is absent or malformed
    // stays as the fresh record has it.
    ParseColour(AttrIDGetObjectStrAttrib(PObj, VRN_DSP_ATTR_RGB), Rec.Diffuse);
    ParseColour(AttrIDGetObjectStrAttrib(PObj, VRN_DSP_ATTR_LIGHT_AMBIENT), Rec.Ambient);
    ParseColour(AttrIDGetObjectStrAttrib(PObj, VRN_DSP_ATTR_LIGHT_SPECULAR), Rec.Specular);
    SetProps(Rec, true);
    // Must follow SetProps, which would otherwise replace the saved visibility with the fresh
    // record's.
    VrnDspTakeSavedVisibilityAndName(this, PObj);
    return true;
}

void VrnDspDbObjectLightClass::UpdateMatrix()
{
    // Position (2, 4, 6, 2) places the model at (1, 2, 3). A light at infinity has no such point,
    // so its x, y and z are used undivided.
    double w = Props.Position[3] != 0.0 ? Props.Position[3] : 1.0;
    VrnMatType M;
    MatGenMatTrans(Props.Position[0] / w, Props.Position[1] / w, Props.Position[2] / w, M);
    SetMatrix(M, false);
}

void VrnDspDbObjectLightClass::CollectLeaves(std::vector<VrnDspDbObjectClass *> &Leaves)
{
    // Starts from an empty vector because the shared helper only appends.
    Leaves.clear();
    VrnDspCollectModelLeaves(this, Leaves);
}

IPObjectStruct *VrnDspDbObjectLightClass::MakeSavedObject() const
{
    const double *p = Props.Position;
    // Same divisor as in UpdateMatrix, so the saved point is where the model stands. A fourth
    // component of 2 is read back as 1 with the coordinates already divided, which is the same
    // point.
    double w = p[3] != 0.0 ? p[3] : 1.0;
    IPObjectStruct *P = IPGenPtObject(GetName(true), p[0] / w, p[1] / w, p[2] / w, nullptr);
    AttrIDSetObjectStrAttrib(P, VRN_DSP_ATTR_LIGHT, "");
    AttrIDSetObjectIntAttrib(P, VRN_DSP_ATTR_LIGHT_ACTIVE, Props.Active != 0);
    AttrIDSetObjectIntAttrib(P, VRN_DSP_ATTR_LIGHT_AMBIENT_ON, Props.AmbientOn != 0);
    AttrIDSetObjectIntAttrib(P, VRN_DSP_ATTR_LIGHT_DIFFUSE_ON, Props.DiffuseOn != 0);
    AttrIDSetObjectIntAttrib(P, VRN_DSP_ATTR_LIGHT_SPECULAR_ON, Props.SpecularOn != 0);
    char Buf[64];
    std::snprintf(Buf, sizeof(Buf), "%d,%d,%d", Props.Diffuse.R, Props.Diffuse.G, Props.Diffuse.B);
    AttrIDSetObjectStrAttrib(P, VRN_DSP_ATTR_RGB, Buf);
    const VrnDspRGBAStruct &A = Props.Ambient, &S = Props.Specular;
    // Black ambient and white specular are not written; reading such a light back leaves these
    // colours at the fresh record's values.
    if (A.R != 0 || A.G != 0 || A.B != 0) {
        std::snprintf(Buf, sizeof(Buf), "%d, %d, %d", A.R, A.G, A.B);
        AttrIDSetObjectStrAttrib(P, VRN_DSP_ATTR_LIGHT_AMBIENT, Buf);
    }
    if (S.R != 255 || S.G != 255 || S.B != 255) {
        std::snprintf(Buf, sizeof(Buf), "%d, %d, %d", S.R, S.G, S.B);
        AttrIDSetObjectStrAttrib(P, VRN_DSP_ATTR_LIGHT_SPECULAR, Buf);
    }
    AttrIDSetObjectStrAttrib(P, VRN_DSP_ATTR_LIGHT_TYPE, p[3] != 0.0 ? "POINT_POS" : "POINT_INFTY");
    AttrIDSetObjectIntAttrib(P, VRN_DSP_ATTR_INVISIBLE, VrnDspInvisibleNow(this));
    return P;
}

void VrnDspDbObjectLightClass::Save(FILE *f, int Indent, int Mode)
{
    VrnDspSaveModelNode(this, f, Indent, Mode, [this] { return MakeSavedObject(); });
}

void VrnDspDbObjectLightClass::Print(int Indent, bool PrintMatrix)
{
    std::string Pad(Indent, ' ');
    if (IsFolder) {
        TarvexLogInfoPrintf("%sLIGHT FOLDER: \"%s\"\n", Pad.c_str(), GetName());
        for (int i = 0; i < NumChildren(); i++)
            Child(i)->Print(Indent + 4, PrintMatrix);
        return;
    }
    TarvexLogInfoPrintf("%sLIGHT OBJECT: \"%s\" at", Pad.c_str(), GetName());
    // Prints the four stored components, undivided, so a zero at the end shows a light at
    // infinity.
    for (int i = 0; i < 4; i++)
        TarvexLogInfoPrintf("  %10.7f", Props.Position[i]);
    TarvexLogInfoPrintf("\n");
}

void VrnDspDbObjectLightClass::ApplyTransform(int Type, const VrnVecType v, const VrnPtType c, double Amount)
{
    // Other transform types do nothing here, not even a refresh, and the base class is not called
    // for translation either: the matrix comes from Position alone.
    if (Type != VRN_DSP_TRANSFORM_TRANSLATE)
        return;
    for (int i = 0; i < 3; i++)
        Props.Position[i] += v[i];
    SetProps(Props, true);
}

void VrnDspDbObjectLightClass::ResetMatrix()
{
    // The fourth component is kept, so the light stays at a point or at infinity as before. The
    // scene is not refreshed and SavedLightProps does not change.
    Props.Position[0] = Props.Position[1] = Props.Position[2] = 0.0;
    UpdateMatrix();
}
