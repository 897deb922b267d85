/* The three graph sources of the animations manager. */
#include "VrnDspAnimGraph.h"

#include <algorithm>

#include "VrnDB.h"
#include "VrnDspAnimationHost.h"
#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbObjectScene.h"
#include "VrnDspKeyFrameAnim.h"
#include "VrnDspOglProps.h"
#include "VrnDspWxDlgMessages.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"

namespace {

// Shown by the two add methods of the all-geometry source, which has no single node to attach a
// new animation to.
const char *const NotFromGraph = "Cannot perform this operation from animations graph.\nPlease create an object "
                                 "explicitly via the main application window.";
const char *const SelectIntervalFirst = "Please select an interval first.";
const char *const NoMultipleEdit = "Editing multiple intervals is currently not supported.";

/* The property of that name among Props, else NULL. */
VrnDspAnimatableObjectClass *PropNamed(const std::vector<VrnDspAnimatableObjectClass *> &Props, const std::string &Name)
{
    // The first property of that name wins. NULL is an ordinary result here: a name taken when the
    // source was built may have left the list since, and VrnDspAnimPropDomain accepts NULL.
    for (VrnDspAnimatableObjectClass *p : Props)
        if (Name == p->Name)
            return p;
    return nullptr;
}

std::vector<std::string> NamesOf(const std::vector<VrnDspAnimatableObjectClass *> &Props)
{
    std::vector<std::string> Names;
    for (const VrnDspAnimatableObjectClass *p : Props)
        Names.push_back(p->Name);
    return Names;
}

// Looks each stored name up in the properties as they are now, so the result has one interval per
// name, in the order of Names. With names A and B and only A still animated, it gives A's interval
// and then [0, 0], and B keeps its row.
std::vector<VrnDspAnimDomainType> DomainsOf(const std::vector<std::string> &Names,
                                            const std::vector<VrnDspAnimatableObjectClass *> &Props)
{
    std::vector<VrnDspAnimDomainType> Domains;
    for (const std::string &n : Names)
        Domains.push_back(VrnDspAnimPropDomain(PropNamed(Props, n)));
    return Domains;
}

/* The one selected row to edit among NumRows; -1 (the refusal shown for   */
/* none or several selected) when there is none.                           */
int SingleRow(const std::vector<int> &Selected, int NumRows)
{
    if (Selected.empty()) {
        VrnDspShowInfo(SelectIntervalFirst);
        return -1;
    }
    if (Selected.size() > 1) {
        VrnDspShowInfo(NoMultipleEdit);
        return -1;
    }
    // A row number outside the range is refused without a message: with NumRows 3, a selection of
    // {3} gives -1 while {2} gives 2. Callers need only test for a negative result.
    return Selected[0] >= 0 && Selected[0] < NumRows ? Selected[0] : -1;
}

} // namespace

VrnDspAnimDomainType VrnDspAnimPropDomain(const VrnDspAnimatableObjectClass *Prop)
{
    // The order of the tests matters: U is a union, so U.Crvs may be read only after ObjType has
    // shown the object to be a curve.
    if (Prop == nullptr || Prop->AnimCrv == nullptr || Prop->AnimCrv->ObjType != IP_OBJ_CURVE ||
        Prop->AnimCrv->U.Crvs == nullptr)
        return {0.0, 0.0};
    double t0, t1;
    CagdCrvDomain(Prop->AnimCrv->U.Crvs, &t0, &t1);
    return {t0, t1};
}

VrnDspDbObjectClass *VrnDspAnimGraphFindNode(int Id)
{
    // Searches the geometry trees of all scenes and stops at the first match. NULL therefore
    // covers both a missing database and a node that is gone, and callers have to test for it on
    // each use.
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr)
        return nullptr;
    for (VrnDspDbObjectSceneClass *Scene : DB->Scenes)
        if (Scene->GeomRoot != nullptr)
            if (VrnDspDbObjectClass *n = Scene->GeomRoot->FindById(Id))
                return n;
    return nullptr;
}

/* ---- One node ------------------------------------------------------------ */

VrnDspAnimSingleObjectClass::VrnDspAnimSingleObjectClass(VrnDspAnimationHostClass *Frame, VrnDspDbObjectClass *Node)
    : Frame(Frame), NodeId(Node->UniqueId), PropNames(NamesOf(Node->GetAnimatedProps()))
{
}

VrnDspDbObjectClass *VrnDspAnimSingleObjectClass::Node() const
{
    return VrnDspAnimGraphFindNode(NodeId);
}

bool VrnDspAnimSingleObjectClass::HasKeyFrames() const
{
    VrnDspDbObjectClass *N = Node();
    return N != nullptr && N->KeyFrames.GetNumItems() > 0;
}

std::vector<std::string> VrnDspAnimSingleObjectClass::GetCurveNames()
{
    // "Transform" goes after the property names, so its row number equals TransformIndex(). With
    // two properties the rows are 0 and 1, and the transformation is row 2. GetCurveDomains
    // appends in the same order, and both must change together.
    std::vector<std::string> Names = PropNames;
    if (HasKeyFrames())
        Names.push_back("Transform");
    return Names;
}

std::vector<VrnDspAnimDomainType> VrnDspAnimSingleObjectClass::GetCurveDomains()
{
    VrnDspDbObjectClass *N = Node();
    if (N == nullptr)
        return {};
    std::vector<VrnDspAnimDomainType> Domains = DomainsOf(PropNames, N->GetAnimatedProps());
    if (N->KeyFrames.GetNumItems() > 0) {
        // Starts as an inverted range, so the first key sets both ends and the keys need not be in
        // time order. Times 2, 0.5 and 3 give [0.5, 3]; a single key at 2 gives [2, 2].
        VrnDspAnimDomainType Keys{VORN_INFNTY, -VORN_INFNTY};
        for (int i = 0; i < N->KeyFrames.GetNumItems(); i++) {
            Keys.first = std::min(Keys.first, N->KeyFrames[i].Time);
            Keys.second = std::max(Keys.second, N->KeyFrames[i].Time);
        }
        Domains.push_back(Keys);
    }
    return Domains;
}

std::string VrnDspAnimSingleObjectClass::GetTitle()
{
    VrnDspDbObjectClass *N = Node();
    return N != nullptr ? N->GetName() : "";
}

// True only when the node has neither key frames nor property curves, or is gone. Property curves
// are judged by the attribute on the geometry object and not by PropNames, so the answer follows
// the node's present state.
bool VrnDspAnimSingleObjectClass::HasNoAnimation()
{
    VrnDspDbObjectClass *N = Node();
    if (N == nullptr)
        return true;
    const IPObjectStruct *Crvs =
        N->Obj != nullptr ? AttrIDGetObjectObjAttrib(N->Obj, VRN_DSP_ATTR_ANIM_CURVES) : nullptr;
    // A list object counts only if it has members; an attribute object of another type counts as a
    // curve by itself.
    bool HasCurves = Crvs != nullptr && (Crvs->ObjType != IP_OBJ_LIST_OBJ || IPListObjectLength(Crvs) > 0);
    return N->KeyFrames.GetNumItems() == 0 && !HasCurves;
}

// Asks the host for a new source on the same node. The manager deletes the old source when it
// takes the new one, so callers do this last and touch no member afterwards. Nothing happens if
// the node is gone.
void VrnDspAnimSingleObjectClass::Retarget()
{
    if (VrnDspDbObjectClass *N = Node())
        Frame->OpenAnimMngrForObject(N);
}

void VrnDspAnimSingleObjectClass::AddPropAnimation()
{
    VrnDspDbObjectClass *N = Node();
    if (N == nullptr)
        return;
    N->SetPropsOwner();
    VrnDspGetSceneDB()->OpenPanel(N, 220);
    Frame->MainWindow()->SetFocus();
    Retarget();
}

// Hides the node while its key frames are edited. The manager's TestStateChanged shows it again
// for the time of a test and hides it once more when the test closes.
void VrnDspAnimSingleObjectClass::OpenKeyFramePanel(VrnDspDbObjectClass *N)
{
    N->SetVisible(0, false);
    VrnDspGetSceneDB()->SetObjectSelectState(N, 3);
    Frame->OpenTransformPanel(3, true, N, true);
}

void VrnDspAnimSingleObjectClass::AddTransformAnimation()
{
    if (VrnDspDbObjectClass *N = Node())
        OpenKeyFramePanel(N);
}

void VrnDspAnimSingleObjectClass::EditAnimation(const std::vector<int> &Selected)
{
    if (Selected.empty()) {
        VrnDspShowInfo("Please select animation curve to edit first.");
        return;
    }
    if (Selected.size() > 1) {
        VrnDspShowInfo(NoMultipleEdit);
        return;
    }
    VrnDspDbObjectClass *N = Node();
    int i = Selected[0];
    // Checked before PropNames is indexed. The row equal to TransformIndex() is valid only while
    // the node still has key frames, since these may have gone after the strip was drawn.
    if (N == nullptr || i < 0 || i > TransformIndex() || (i == TransformIndex() && !HasKeyFrames()))
        return;
    // Rows below TransformIndex() are properties, reached through the stored name and not through
    // a position in the node's list, which may have changed since the source was built.
    if (i < TransformIndex())
        N->EditPropAnimation(VrnDspOglPropIdByName(PropNames[i].c_str()));
    else
        OpenKeyFramePanel(N);
    Retarget();
}

void VrnDspAnimSingleObjectClass::RemoveAnimation(const std::vector<int> &Selected)
{
    if (Selected.empty()) {
        VrnDspShowInfo("Please select animation curve to remove first.");
        return;
    }
    VrnDspDbObjectClass *N = Node();
    if (N == nullptr)
        return;
    // PropNames stays as it was during the loop, so the selected row numbers remain right while
    // curves disappear: selecting 0 and 1 removes the first two properties as they were listed.
    // Rows out of range are passed over.
    for (int i : Selected) {
        if (i >= 0 && i < TransformIndex())
            N->RemovePropAnimation(VrnDspOglPropIdByName(PropNames[i].c_str()));
        else if (i == TransformIndex() && Frame->KeyFrameEditing())
            TarvexLogPutStr("Cannot delete animation while editing it.\n", 1);
        else if (i == TransformIndex())
            VrnDspDbObjectClass::SetKeyFrames(N, nullptr);
    }
    // Comes after the whole loop, because it can delete this source together with PropNames.
    Retarget();
}

// Asks for no new source, unlike editing and removal: the rows stay the same, and GetCurveDomains
// reads the times from the node at each call.
void VrnDspAnimSingleObjectClass::SetCurveDomain(int Index, double t0, double t1)
{
    VrnDspDbObjectClass *N = Node();
    if (N == nullptr || Index < 0 || Index > TransformIndex())
        return;
    if (Index < TransformIndex()) {
        N->SetPropAnimDomain(VrnDspOglPropIdByName(PropNames[Index].c_str()), t0, t1);
        return;
    }
    // The record fetched has to be released here. It is changed, handed back through SetKeyFrames
    // and then freed, so a return added between these steps would leak it. Without key frames
    // there is nothing to change.
    if (VrnDspKeyFrameAnimStruct *Anim = VrnDspDbObjectClass::GetKeyFrames(N)) {
        Anim->SetTimeDomain(t0, t1);
        VrnDspDbObjectClass::SetKeyFrames(N, Anim);
        VrnDspKeyFrameAnimRecordFree(Anim);
    }
}

/* ---- All animated geometry ------------------------------------------------ */

VrnDspAnimAllGeometryObjectsClass::VrnDspAnimAllGeometryObjectsClass(VrnDspAnimationHostClass *Frame) : Frame(Frame)
{
    // Without an active scene or its geometry root the list stays empty, and the graph simply has
    // no strips.
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr || DB->ActiveScene == nullptr || DB->ActiveScene->GeomRoot == nullptr)
        return;
    std::vector<VrnDspDbObjectClass *> All;
    DB->ActiveScene->GeomRoot->CollectAll(All);
    for (VrnDspDbObjectClass *n : All) {
        // Two signs of animation are accepted, the node's flag or a curve attribute on its
        // geometry object, but a node gets a strip only if a time range of its own is found as
        // well.
        bool Animated = n->HasAnimatedProps ||
                        (n->Obj != nullptr && AttrIDGetObjectObjAttrib(n->Obj, VRN_DSP_ATTR_ANIM_CURVES) != nullptr);
        double t0 = VORN_INFNTY, t1 = -VORN_INFNTY;
        if (Animated && n->GetOwnAnimTimeRange(&t0, &t1))
            NodeIds.push_back(n->UniqueId);
    }
}

std::vector<std::string> VrnDspAnimAllGeometryObjectsClass::GetCurveNames()
{
    std::vector<std::string> Names;
    // Deleted nodes are left out here and in GetCurveDomains by the same test, which keeps names
    // and intervals paired.
    for (int Id : NodeIds)
        if (VrnDspDbObjectClass *n = VrnDspAnimGraphFindNode(Id))
            Names.push_back(n->GetName());
    return Names;
}

std::vector<VrnDspAnimDomainType> VrnDspAnimAllGeometryObjectsClass::GetCurveDomains()
{
    std::vector<VrnDspAnimDomainType> Domains;
    for (int Id : NodeIds)
        if (VrnDspDbObjectClass *n = VrnDspAnimGraphFindNode(Id)) {
            double t0 = VORN_INFNTY, t1 = -VORN_INFNTY;
            // A node that has lost its time range since the source was built gets [0, 0] and is
            // not skipped, because GetCurveNames still lists it.
            if (!n->GetOwnAnimTimeRange(&t0, &t1))
                t0 = t1 = 0.0;
            Domains.push_back({t0, t1});
        }
    return Domains;
}

void VrnDspAnimAllGeometryObjectsClass::AddPropAnimation()
{
    VrnDspShowInfo(NotFromGraph);
}

void VrnDspAnimAllGeometryObjectsClass::AddTransformAnimation()
{
    VrnDspShowInfo(NotFromGraph);
}

void VrnDspAnimAllGeometryObjectsClass::EditAnimation(const std::vector<int> &Selected)
{
    int i = SingleRow(Selected, static_cast<int>(NodeIds.size()));
    if (i < 0)
        return;
    // Editing a whole object means showing its own curves: the manager is re-targeted to that
    // node, which replaces this source.
    if (VrnDspDbObjectClass *n = VrnDspAnimGraphFindNode(NodeIds[i]))
        Frame->OpenAnimMngrForObject(n);
}

void VrnDspAnimAllGeometryObjectsClass::RemoveAnimation(const std::vector<int> &Selected)
{
    if (Selected.empty()) {
        VrnDspShowInfo(SelectIntervalFirst);
        return;
    }
    VrnDspWxDlgConfirmClass Ask("Are you sure you want", "to remove all animations from",
                                Selected.size() == 1 ? "this object?" : "these objects?", 0);
    // Any answer other than OK leaves the animations and the graph as they are.
    if (Ask.ShowModal() != wxID_OK)
        return;
    for (int i : Selected) {
        if (i < 0 || i >= static_cast<int>(NodeIds.size()))
            return;
        if (VrnDspDbObjectClass *n = VrnDspAnimGraphFindNode(NodeIds[i]))
            n->RemoveAllPropAnimations();
    }
    // Builds the list of nodes again, so an object left without a time range loses its strip.
    Frame->OpenAnimMngrAllObjects();
}

/* ---- The focused view's display properties -------------------------------- */

VrnDspAnimOglWindowPropsClass::VrnDspAnimOglWindowPropsClass(VrnDspAnimationHostClass *Frame)
    : Frame(Frame), PropNames(NamesOf(Frame->ActiveWindowAnimProps()))
{
}

std::vector<VrnDspAnimDomainType> VrnDspAnimOglWindowPropsClass::GetCurveDomains()
{
    // The names are those stored at construction, but the curves are read from the host at each
    // call. A property whose animation was removed meanwhile shows as [0, 0].
    return DomainsOf(PropNames, Frame->ActiveWindowAnimProps());
}

void VrnDspAnimOglWindowPropsClass::AddPropAnimation()
{
    Frame->OpenActiveOglWinPanel();
    Frame->MainWindow()->SetFocus();
}

void VrnDspAnimOglWindowPropsClass::AddTransformAnimation()
{
    VrnDspShowInfo("Cannot perform this operation for this type of graph.");
}

void VrnDspAnimOglWindowPropsClass::EditAnimation(const std::vector<int> &Selected)
{
    int i = SingleRow(Selected, static_cast<int>(PropNames.size()));
    if (i < 0)
        return;
    // Uses the stored name before the manager is re-targeted on the next line, since that can
    // delete this source and the string with it.
    Frame->CreateWindowPropAnim(PropNames[i].c_str());
    Frame->OpenAnimMngrWindowProps();
}

void VrnDspAnimOglWindowPropsClass::RemoveAnimation(const std::vector<int> &Selected)
{
    if (Selected.empty()) {
        VrnDspShowInfo(SelectIntervalFirst);
        return;
    }
    // Rows out of range are passed over and the rest are still removed. The manager is re-targeted
    // once, after the loop, as the names are needed until then.
    for (int i : Selected)
        if (i >= 0 && i < static_cast<int>(PropNames.size()))
            Frame->RemoveWindowPropAnim(PropNames[i].c_str());
    Frame->OpenAnimMngrWindowProps();
}

void VrnDspAnimOglWindowPropsClass::SetCurveDomain(int Index, double t0, double t1)
{
    // The source is kept, as the rows do not change with the times.
    if (Index >= 0 && Index < static_cast<int>(PropNames.size()))
        Frame->SetWindowPropAnimDomain(PropNames[Index].c_str(), t0, t1);
}
