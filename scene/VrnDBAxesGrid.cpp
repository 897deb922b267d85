/* The axes chosen by the axes settings and the grid's kernel polygons. */
#include "VrnDB.h"

#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"
#include "vorn/prim_lib.h"

namespace {

/* One quadrilateral per plane switched on, spanned by the corners A and B  */
/* of its rectangle; NULL when no plane is on.                             */
IPPolygonStruct *GridPlaneRects(const VrnDspGridShadowPropsStruct &Rec)
{
    struct Plane {
        unsigned char On;
        const double *Rect;
        int Axis2;
    } Planes[] = {
        {Rec.PlaneOn[0], Rec.PlaneRect[0], 1},
        {Rec.PlaneOn[1], Rec.PlaneRect[1], 0},
        {Rec.PlaneOn[2], Rec.PlaneRect[2], 1},
    };
    IPPolygonStruct *Pl = nullptr;
    for (const Plane &p : Planes) {
        if (!p.On)
            continue;
        const double *A = p.Rect, *B = p.Rect + 3;
        /* The second vertex is A with one coordinate of B, the fourth B with */
        /* that coordinate of A.                                               */
        VrnVecType V1 = {A[0], A[1], A[2]}, V2 = {A[0], A[1], A[2]}, V3 = {B[0], B[1], B[2]}, V4 = {B[0], B[1], B[2]},
                   In = {A[0] + 1, A[1] + 1, A[2] + 1};
        V2[p.Axis2] = B[p.Axis2];
        V4[p.Axis2] = A[p.Axis2];
        VrnBType Reversed;
        Pl = PrimGenPolygon4Vrtx(V1, V2, V3, V4, In, &Reversed, Pl);
    }
    return Pl;
}

} // namespace

std::vector<VrnDspDbObjectClass *> VrnDBClass::AxesNodes() const
{
    std::vector<VrnDspDbObjectClass *> Nodes;
    VrnDspDbObjectClass *Axes = ActiveAxes();
    if (Axes == nullptr)
        return Nodes;
    if (Axes->Obj != nullptr && IP_IS_OLST_OBJ(Axes->Obj) && Axes->NumChildren() > 0)
        for (int i = 0; i < Axes->NumChildren(); i++)
            Nodes.push_back(Axes->Child(i));
    else
        Nodes.push_back(Axes);
    return Nodes;
}

void VrnDBClass::ActivateAxes(const VrnDspAxesPropsStruct &Settings)
{
    std::vector<VrnDspDbObjectClass *> Nodes = AxesNodes();
    if (Settings.AxesIndex < 0 || Settings.AxesIndex >= static_cast<int>(Nodes.size()))
        return;
    VrnDspDbObjectClass *Active = Nodes[Settings.AxesIndex];
    VrnMatType Scale;
    MatGenMatUnifScale(Settings.Scale, Scale);
    Active->SetMatrix(Scale, false);
    for (VrnDspDbObjectClass *n : Nodes)
        if (n != Active)
            SetVisibleTree(n, 0);
    SetVisibleTree(Active, Settings.Visible ? 1 : 0);
}

void VrnDBClass::RebuildGridGeometry()
{
    IPFreePolygonList(Grid->Obj->U.Pl);
    Grid->Obj->U.Pl = GridPlaneRects(GridShadow);
    Grid->UpdateKernelBBox();
}

bool VrnDBClass::ToggleGridShadowFlag()
{
    bool Old = GridShadow.SnapToGrid != 0;
    GridShadow.SnapToGrid = SavedGridShadow.SnapToGrid = Old ? 0 : 1;
    return Old;
}
