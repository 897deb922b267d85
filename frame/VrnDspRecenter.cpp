/* Fitting the views to a node: the centring matrix of the node's geometry
 * becomes every view's camera. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspFrame.h"

namespace {

/* The fitted geometry's largest side in view units. The eye then stands */
/* 1 / 0.45 of that side away, and a 45 degree field shows 2 tan(22.5) / */
/* 0.45 = 1.84 sides: more than a cube's diagonal (1.73), the widest any  */
/* box of that side can show, so the whole box stays inside with a margin. */
constexpr double RECENTER_FIT_SIZE = 0.45;

/* The centre and the half diagonal of the stored boxes of the node's     */
/* leaves (as the centring matrix takes them); false without geometry or   */
/* without extent (points in one place leave nothing to fit a view to).   */
bool GeometryBall(VrnDspDbObjectClass *Node, float Centre[3], double *Radius)
{
    std::vector<VrnDspDbObjectClass *> Leaves;
    Node->CollectLeaves(Leaves);
    double Min[3] = {VORN_INFNTY, VORN_INFNTY, VORN_INFNTY}, Max[3] = {-VORN_INFNTY, -VORN_INFNTY, -VORN_INFNTY};
    bool Any = false;
    for (VrnDspDbObjectClass *n : Leaves)
        if (n->Obj != nullptr) {
            Any = true;
            for (int i = 0; i < 3; i++) {
                Min[i] = std::min(Min[i], n->Obj->BBox[0][i]);
                Max[i] = std::max(Max[i], n->Obj->BBox[1][i]);
            }
        }
    double r2 = 0;
    for (int i = 0; Any && i < 3; i++) {
        Centre[i] = static_cast<float>((Min[i] + Max[i]) / 2);
        r2 += (Max[i] - Min[i]) * (Max[i] - Min[i]) / 4;
    }
    *Radius = std::sqrt(r2);
    return Any && *Radius > 1e-9;
}

} // namespace

int VrnDspFrameClass::SetViewMatrixOfAllWindows(const VrnMatType Mat)
{
    for (gr::OglWindow *View : OglWindows)
        View->SetViewFromMatrix(Mat);
    return static_cast<int>(OglWindows.size());
}

bool VrnDspFrameClass::RecenterObject(VrnDspDbObjectClass *Node)
{
    float Centre[3];
    double Radius;
    if (Node == nullptr || !GeometryBall(Node, Centre, &Radius))
        return false;
    VrnMatType M;
    if (!Node->ComputeCenteringMatrix(nullptr, M, true, true, true, RECENTER_FIT_SIZE))
        return false;
    SetViewMatrixOfAllWindows(M);
    /* The matrix keeps the depth of the view space's origin; a camera     */
    /* looks at the geometry's centre itself, and its far plane reaches     */
    /* past the geometry.                                                   */
    for (gr::OglWindow *View : OglWindows) {
        std::copy(Centre, Centre + 3, View->Camera->LookAt);
        double Reach = View->Camera->GetEyeDistance() + 1.5 * Radius;
        if (View->WinProps.ClipPlnFar.GetValue() < Reach)
            View->WinProps.ClipPlnFar.Value = Reach;
    }
    RefreshAll();
    return true;
}

void VrnDspFrameClass::OnObjectRecenter()
{
    for (VrnDspDbObjectClass *n : ObjectCommandTargets())
        RecenterObject(n);
}
