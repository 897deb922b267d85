/* The controller node: its handle geometry, its frame around the targets, */
/* the origin and the conversion of mouse motion into amounts.            */
#include "VrnDspTransCtrlr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "VrnDspAttrIds.h"
#include "VrnDspSceneHost.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

const double Pi = 3.14159265358979323846;

// The bounds start inverted so that the first Merge takes over the other box as it is.
void EmptyBox(GMBBBoxStruct &B)
{
    std::memset(&B, 0, sizeof(B));
    B.Dim = 3;
    for (int i = 0; i < 3; i++) {
        B.Min[i] = VORN_INFNTY;
        B.Max[i] = -VORN_INFNTY;
    }
}

void Merge(GMBBBoxStruct &B, const GMBBBoxStruct &O)
{
    for (int i = 0; i < 3; i++) {
        B.Min[i] = std::min(B.Min[i], O.Min[i]);
        B.Max[i] = std::max(B.Max[i], O.Max[i]);
    }
}

/* The box of an object as if it were visible. */
bool VisibleBox(IPObjectStruct *PObj, GMBBBoxStruct &B)
{
    // The attribute is lifted for the measurement and put back whether or not that succeeds, so a
    // hidden object stays hidden.
    bool Hidden = AttrIDGetObjectIntAttrib(PObj, VRN_DSP_ATTR_INVISIBLE) == 1;
    if (Hidden)
        AttrIDFreeObjectAttribute(PObj, VRN_DSP_ATTR_INVISIBLE);
    bool Ok = GMBBComputeBboxObject(PObj, &B) != nullptr;
    if (Hidden)
        AttrIDSetObjectIntAttrib(PObj, VRN_DSP_ATTR_INVISIBLE, 1);
    return Ok;
}

IPPolygonStruct *Polyline(const std::vector<std::array<double, 3>> &Pts, IPPolygonStruct *Next)
{
    IPVertexStruct *V = nullptr;
    // Built from the last point to the first, since the vertex allocated last becomes the head of
    // the list; the polyline then runs in the order of Pts.
    for (auto It = Pts.rbegin(); It != Pts.rend(); ++It) {
        V = IPAllocVertex2(V);
        for (int i = 0; i < 3; i++)
            V->Coord[i] = (*It)[i];
    }
    return IPAllocPolygon(0, V, Next);
}

// SelectHandle3D and SelectHandle2D recognise a picked part by this name, so the names given here
// and those looked up there must change together.
void AddPart(IPObjectStruct *List, const char *Name, IPPolygonStruct *Pls)
{
    IPObjectStruct *Part = IPGenPOLYLINEObject(Pls);
    IPSetObjectName(Part, Name);
    IPListObjectAppend(List, Part);
}

/* A circle of radius r about axis a (0 x, 1 y, 2 z) through c. */
IPPolygonStruct *Circle(const double c[3], int a, double r)
{
    std::vector<std::array<double, 3>> Pts;
    // 49 points make 48 segments: the last point falls on the first and closes the ring. For axis
    // 2 the cosine goes to x and the sine to y.
    for (int k = 0; k <= 48; k++) {
        double t = 2 * Pi * k / 48;
        std::array<double, 3> p = {c[0], c[1], c[2]};
        p[(a + 1) % 3] += r * std::cos(t);
        p[(a + 2) % 3] += r * std::sin(t);
        Pts.push_back(p);
    }
    return Polyline(Pts, nullptr);
}

/* A small square of side s centred at p, in the plane normal to axis a. */
IPPolygonStruct *Square(const std::array<double, 3> &p, int a, double s)
{
    std::vector<std::array<double, 3>> Pts;
    const int du[5] = {-1, 1, 1, -1, -1}, dv[5] = {-1, -1, 1, 1, -1};
    for (int k = 0; k < 5; k++) {
        std::array<double, 3> q = p;
        q[(a + 1) % 3] += du[k] * s / 2;
        q[(a + 2) % 3] += dv[k] * s / 2;
        Pts.push_back(q);
    }
    return Polyline(Pts, nullptr);
}

} // namespace

VrnDspTransCtrlrSettingsStruct &VrnDspTransCtrlrSettings()
{
    static VrnDspTransCtrlrSettingsStruct Settings;
    return Settings;
}

IPObjectStruct *VrnDspGenTransformController(const GMBBBoxStruct &Box, int Mode, int Shape, double Size)
{
    double c[3], h[3];
    for (int i = 0; i < 3; i++) {
        c[i] = 0.5 * (Box.Min[i] + Box.Max[i]);
        h[i] = 0.5 * (Box.Max[i] - Box.Min[i]);
    }
    // Half extents of 1, 2 and 1 give R 2 for a box and about 3.46 for a sphere, which then
    // encloses a cube of half side 2. With Size 1 the box gets marks of side 0.3; the floor of
    // 1e-6 keeps them from vanishing on a box without extent.
    double R = std::max({h[0], h[1], h[2]}) * (Shape == 1 ? std::sqrt(3.0) : 1.0);
    double Mark = 0.15 * Size * std::max(R, 1e-6);
    IPObjectStruct *List = IPGenListObject("TransCtrlr", nullptr, nullptr);
    const char *Trans[3] = {"TransScale_X", "TransScale_Y", "TransScale_Z"};
    const char *Scale[3] = {"Scale_X", "Scale_Y", "Scale_Z"};
    const char *Rot[3] = {"ROT_X", "ROT_Y", "ROT_Z"};
    int Axes = Mode == 2 ? 2 : 3;
    for (int a = 0; a < Axes; a++) {
        std::array<double, 3> From = {c[0], c[1], c[2]}, To = From;
        To[a] = Box.Max[a];
        AddPart(List, Trans[a], Polyline({From, To}, nullptr));
        if (Mode != 2)
            AddPart(List, Scale[a], Square(To, a, Mark));
    }
    if (Mode != 2) {
        // Indexed by the plane's normal: index 0 is the YZ square, set off from the centre by half
        // the half extents in y and z.
        const char *Planes[3] = {"TransScale_YZ", "TransScale_XZ", "TransScale_XY"};
        for (int a = 0; a < 3; a++) {
            std::array<double, 3> p = {c[0], c[1], c[2]};
            p[(a + 1) % 3] += h[(a + 1) % 3] / 2;
            p[(a + 2) % 3] += h[(a + 2) % 3] / 2;
            AddPart(List, Planes[a], Square(p, a, Mark));
        }
        for (int a = 0; a < 3; a++)
            AddPart(List, Rot[a], Circle(c, a, Shape == 1 ? R : std::max(h[(a + 1) % 3], h[(a + 2) % 3])));
    } else
        AddPart(List, "ROT_Z", Circle(c, 2, std::max(h[0], h[1])));
    AddPart(List, "Scale_XYZ", Square({Box.Max[0], Box.Max[1], Mode == 2 ? c[2] : Box.Max[2]}, 2, Mark));
    return List;
}

VrnDspDbObjTransCtrlrClass::VrnDspDbObjTransCtrlrClass(const std::vector<VrnDspDbObjectClass *> &T)
    : VrnDspDbObjectClass(nullptr, VRN_DSP_KIND_TRANS_CTRLR, nullptr, false, false), Mode(0), Targets(T)
{
    EmptyBox(BBox);
    if (!Targets.empty()) {
        Mode = Targets[0]->SelectionState;
        // An unset state becomes 3 in the first target too, because RecomputeFrame reads the state
        // from there and not from Mode.
        if (Mode == 0)
            Mode = Targets[0]->SelectionState = 3;
    }
    // Must come before HandleBox, which grows the BBox computed here.
    RecomputeFrame(Targets);
    const VrnDspTransCtrlrSettingsStruct &S = VrnDspTransCtrlrSettings();
    SetKernelObject(VrnDspGenTransformController(HandleBox(), Mode, Mode == 2 ? 0 : S.Shape, S.Size), false);
    InitFromKernelObject();
    ControllerChanged = 0;
    for (int i = 0; i < NumChildren(); i++)
        Child(i)->ControllerChanged = 0;
    CurrentProps.DrwBBSolid.Value = 1;
    CurrentProps.DrwBBWrfrm.Value = 0;
    CurrentProps.DrwSIsos.Value = 0;
    CurrentProps.DrwKnotLns.Value = 0;
}

void VrnDspDbObjTransCtrlrClass::RecomputeFrame(const std::vector<VrnDspDbObjectClass *> &T)
{
    VrnMatType Unit;
    // Starting from the unit matrix covers the cases that set none below: no targets, several
    // targets, or a view matrix without an inverse.
    MatGenUnitMat(Unit);
    SetMatrix(Unit, false);
    if (T.empty())
        return;
    int State = T[0]->SelectionState;
    GMBBBoxStruct B;
    if (State == 2) {
        VrnMatType V, Inv;
        if (!VrnDspGetSceneHost()->ActiveViewMatrix(V))
            MatGenUnitMat(V);
        EmptyBox(BBox);
        for (VrnDspDbObjectClass *n : T) {
            if (n->Obj == nullptr)
                continue;
            // Object matrix first, view second: the product takes the object straight into view
            // coordinates, where its box is aligned with the screen.
            VrnMatType M, MV;
            if (n->GetObjectMatrix(M))
                MatMultTwo4by4(MV, M, V);
            else
                std::memcpy(MV, V, sizeof(VrnMatType));
            IPObjectStruct *Copy = GMTransformObject(n->Obj, MV);
            if (Copy != nullptr && VisibleBox(Copy, B))
                Merge(BBox, B);
            IPFreeObject(Copy);
        }
        // BBox is in view coordinates, so the inverse view matrix as node matrix brings the
        // handles back into the world.
        if (MatInverseMatrix(V, Inv))
            SetMatrix(Inv, false);
    } else if (T.size() == 1) {
        // A lone target is measured without its matrix and the controller takes that matrix over,
        // so the handles follow the object's own axes.
        EmptyBox(BBox);
        if (T[0]->Obj != nullptr && VisibleBox(T[0]->Obj, B))
            Merge(BBox, B);
        VrnMatType M;
        T[0]->GetObjectMatrix(M);
        SetMatrix(M, false);
    } else {
        EmptyBox(BBox);
        for (VrnDspDbObjectClass *n : T) {
            if (n->Obj == nullptr)
                continue;
            VrnMatType M;
            n->GetObjectMatrix(M);
            IPObjectStruct *Copy = GMTransformObject(n->Obj, M);
            if (Copy != nullptr && VisibleBox(Copy, B))
                Merge(BBox, B);
            IPFreeObject(Copy);
        }
    }
}

GMBBBoxStruct VrnDspDbObjTransCtrlrClass::HandleBox() const
{
    GMBBBoxStruct B = BBox;
    double g = VrnDspTransCtrlrSettings().Margin / 2;
    for (int i = 0; i < 3; i++) {
        // An extent of 4 gains 1 on both sides and becomes 6; an extent of 0 with margin 0.1 gains
        // 0.05 a side and so does not stay flat.
        double m = std::max((BBox.Max[i] - BBox.Min[i]) / 4, g);
        B.Min[i] -= m;
        B.Max[i] += m;
    }
    return B;
}

void VrnDspDbObjTransCtrlrClass::SetTargets(VrnDspTransformContextStruct *Ctx,
                                            const std::vector<VrnDspDbObjectClass *> &T)
{
    if (T.empty())
        return;
    if (Ctx->Controller == nullptr) {
        Ctx->Controller = new VrnDspDbObjTransCtrlrClass(T);
        ApplyTransparency(Ctx);
    } else if (Ctx->Controller->Targets.size() != T.size()) {
        delete Ctx->Controller;
        Ctx->Controller = new VrnDspDbObjTransCtrlrClass(T);
    }
    const GMBBBoxStruct &B = Ctx->Controller->BBox;
    VrnPtType Mid = {0.5 * (B.Min[0] + B.Max[0]), 0.5 * (B.Min[1] + B.Max[1]), 0.5 * (B.Min[2] + B.Max[2])};
    VrnMatType M;
    Ctx->Controller->GetObjectMatrix(M);
    MatMultPtby4by4(Ctx->Centre, Mid, M);
    // The origin goes along with the centre until AskOrigin accepts a point away from it.
    if (Ctx->OriginFollowsCentre) {
        std::memcpy(Ctx->Origin, Ctx->Centre, sizeof(Ctx->Origin));
        Ctx->OriginSet = 1;
    }
}

void VrnDspDbObjTransCtrlrClass::ApplyToObjects(VrnDspTransformContextStruct *Ctx,
                                                const std::vector<VrnDspDbObjectClass *> &Nodes)
{
    // Refreshes BBox and the node matrix from Nodes; the handle geometry and Targets stay as they
    // were built.
    if (Ctx->Controller != nullptr)
        Ctx->Controller->RecomputeFrame(std::vector<VrnDspDbObjectClass *>(Nodes));
}

void VrnDspDbObjTransCtrlrClass::ApplyTransparency(VrnDspTransformContextStruct *Ctx)
{
    VrnDspDbObjTransCtrlrClass *C = Ctx->Controller;
    if (C == nullptr || C->Obj == nullptr)
        return;
    double t = VrnDspTransCtrlrSettings().Transparency;
    char Text[64];
    std::snprintf(Text, sizeof(Text), "%f", t);
    std::vector<VrnDspDbObjectClass *> Parts;
    C->CollectLeaves(Parts);
    Parts.push_back(C);
    for (VrnDspDbObjectClass *n : Parts) {
        if (n->Obj != nullptr)
            AttrIDSetObjectStrAttrib(n->Obj, VRN_DSP_ATTR_TRANSP, Text);
        n->CurrentProps.ObjTransp.Value = t;
    }
}

void VrnDspDbObjTransCtrlrClass::AskOrigin(VrnDspTransformContextStruct *Ctx)
{
    double Pt[3];
    if (!VrnDspGetSceneHost()->AskPoint("Set the transformation's origin", "Transformation control center:",
                                        Ctx->Centre, Ctx->OriginSet == 1 ? Ctx->Origin : nullptr, Pt))
        return;
    std::memcpy(Ctx->Origin, Pt, sizeof(Pt));
    Ctx->OriginSet = 1;
    bool AtCentre = true;
    // A point within 0.00001 of the centre in each coordinate counts as the centre, so small
    // rounding does not stop the origin from following.
    for (int i = 0; i < 3; i++)
        AtCentre = AtCentre && std::fabs(Pt[i] - Ctx->Centre[i]) <= 0.00001;
    Ctx->OriginFollowsCentre = AtCentre ? 1 : 0;
}

bool VrnDspDbObjTransCtrlrClass::ComputeDrag(const VrnMatType P, int *NumAxes, double *Angle, double dx, double dy,
                                             double c, double d, double e, double v[3],
                                             VrnDspTransformContextStruct *Ctx)
{
    *Angle = 0;
    double u = dx * d, w = dy * d;
    VrnMatType M0, S, SP, V;
    if (Ctx->Controller != nullptr)
        Ctx->Controller->GetObjectMatrix(M0);
    else
        MatGenUnitMat(M0);
    MatGenMatUnifScale(e, S);
    MatMultTwo4by4(SP, S, P);
    // Controller frame, then scale e, then view: V takes the controller's axes to view directions
    // whose x and y lie along the screen.
    MatMultTwo4by4(V, M0, SP);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (std::fabs(V[i][j]) < 0.00001)
                V[i][j] = V[i][j] > 0 ? 0.00001 : -0.00001;
    double k = MatScaleFactorMatrix(V);
    VrnVecType Ax[3];
    const unsigned char Set[3] = {Ctx->AxisX, Ctx->AxisY, Ctx->AxisZ};
    for (int i = 0; i < 3; i++) {
        VrnVecType Unit = {i == 0 ? 1.0 : 0.0, i == 1 ? 1.0 : 0.0, i == 2 ? 1.0 : 0.0};
        MatMultVecby4by4(Ax[i], Unit, V);
    }
    *NumAxes = (Set[0] != 0) + (Set[1] != 0) + (Set[2] != 0);
    VrnVecType r = {0, 0, 0};
    switch (Ctx->Mode) {
    case 1: {
        double a = u / 2, b = w / 2;
        // The drag is crossed with the axis as seen on screen: an axis pointing up, (0, 1, 0),
        // takes 10 from a sideways a of 10 and nothing from b.
        for (int i = 0; i < 3; i++)
            if (Set[i])
                r[i] = Ax[i][1] * a - Ax[i][0] * b;
        // Angle is a magnitude; the sense of the turn lies in the direction of r, which
        // FormatStatusText compares with its stored axis.
        MatMultVecby4by4(r, r, M0);
        *Angle = std::max(std::fabs(a), std::fabs(b));
        break;
    }
    case 2: {
        // With a unit M0, u plus w of 20 gives 0.1, which ends as the factor 1.1.
        double s = (u + w) * 0.005, k0 = MatScaleFactorMatrix(M0);
        for (int i = 0; i < 3; i++)
            r[i] = Set[i] ? s : 0;
        MatMultVecby4by4(r, r, M0);
        // Takes out the scale that M0 itself brought in, leaving its rotation.
        for (int i = 0; i < 3; i++)
            r[i] /= k0;
        // The rotation in M0 can make the three values differ; their mean keeps a uniform scale
        // uniform.
        if (*NumAxes == 3) {
            double m = (r[0] + r[1] + r[2]) / 3;
            r[0] = r[1] = r[2] = m;
        }
        for (int i = 0; i < 3; i++)
            r[i] += 1;
        break;
    }
    case 3: {
        double J = 1;
        if (*NumAxes == 1) {
            int i = Set[0] ? 0 : (Set[1] ? 1 : 2);
            // L is the share of the axis that points into depth and J what is left on the screen:
            // L 0.6 gives J 0.8. Rounding can push L past 1, hence the bound of 0 under the root.
            double L = Ax[i][2] / k;
            J = std::min(std::sqrt(std::max(0.0, 1 - L * L)), 10.0);
        }
        // Dividing by the squared on-screen length of the axis makes the motion keep up with the
        // mouse: with k 1, J 1 and c 400, u 40 along an axis lying in screen x gives 0.1. The
        // floor prevents a division by zero for an axis seen end on.
        double D = std::max((J * k) * (J * k) * c, 1e-14);
        double p = u / D, q = w / D;
        for (int i = 0; i < 3; i++)
            if (Set[i])
                r[i] = Ax[i][0] * p + Ax[i][1] * q;
        MatMultVecby4by4(r, r, M0);
        break;
    }
    // v is left unwritten here, while Angle is already 0 and NumAxes already counted.
    default: return false;
    }
    std::memcpy(v, r, sizeof(VrnVecType));
    return true;
}
