/*****************************************************************************
* What the animations manager shows: a graph source gives one strip per     *
* animation curve (or per animated object) with its time interval, and      *
* carries out what the manager's buttons ask of those strips.               *
*                                                                            *
* A source is a snapshot taken when the manager opens or is re-targeted:    *
* its rows are fixed then, and every edit or removal ends by handing the    *
* manager a fresh source. Nodes are held by their unique id and looked up   *
* in the scenes at each use, so a node deleted meanwhile is simply gone.    *
* GUI thread only.                                                           *
*****************************************************************************/
#ifndef VRN_DSP_ANIM_GRAPH_H
#define VRN_DSP_ANIM_GRAPH_H

#include <string>
#include <utility>
#include <vector>

class VrnDspDbObjectClass;
class VrnDspAnimatableObjectClass;
class VrnDspAnimationHostClass;

/* The strip interval: start and end time. */
typedef std::pair<double, double> VrnDspAnimDomainType;

class VrnDspAnimGraphClass {
public:
    enum { GRAPH_SINGLE_OBJECT = 1, GRAPH_ALL_GEOMETRY = 2, GRAPH_WINDOW_PROPS = 3 };

    virtual ~VrnDspAnimGraphClass() = default;
    /* One name and one interval per strip, in strip order. */
    virtual std::vector<std::string> GetCurveNames() = 0;
    virtual std::vector<VrnDspAnimDomainType> GetCurveDomains() = 0;
    virtual std::string GetTitle() = 0;
    virtual int GetGraphType() const = 0;
    virtual bool CanAddPropAnimation() const = 0;
    virtual void AddPropAnimation() = 0;
    virtual bool CanAddTransformAnimation() const = 0;
    /* The object shown has no transformation animation. */
    virtual bool HasNoAnimation() = 0;
    virtual void AddTransformAnimation() = 0;
    /* Selected holds strip indices in selection order. */
    virtual void EditAnimation(const std::vector<int> &Selected) = 0;
    virtual void RemoveAnimation(const std::vector<int> &Selected) = 0;
    /* Strips may be moved and stretched in time. */
    virtual bool CanChangeDomain() const = 0;
    /* Each strip is one curve (else one whole object). */
    virtual bool IsCurvesGraph() const = 0;
    virtual void SetCurveDomain(int Index, double t0, double t1) = 0;
};

/* The interval of a property's animation curve; [0, 0] without a curve.   */
VrnDspAnimDomainType VrnDspAnimPropDomain(const VrnDspAnimatableObjectClass *Prop);
/* The geometry node of that unique id in any scene, else NULL.            */
VrnDspDbObjectClass *VrnDspAnimGraphFindNode(int Id);

/* The animated display properties of one node and, while it has key       */
/* frames, its transformation ("Transform", the strip after them).          */
class VrnDspAnimSingleObjectClass : public VrnDspAnimGraphClass {
public:
    VrnDspAnimSingleObjectClass(VrnDspAnimationHostClass *Frame, VrnDspDbObjectClass *Node);
    std::vector<std::string> GetCurveNames() override;
    std::vector<VrnDspAnimDomainType> GetCurveDomains() override;
    std::string GetTitle() override;
    int GetGraphType() const override { return GRAPH_SINGLE_OBJECT; }
    bool CanAddPropAnimation() const override { return true; }
    void AddPropAnimation() override;
    bool CanAddTransformAnimation() const override { return true; }
    bool HasNoAnimation() override;
    void AddTransformAnimation() override;
    void EditAnimation(const std::vector<int> &Selected) override;
    void RemoveAnimation(const std::vector<int> &Selected) override;
    bool CanChangeDomain() const override { return true; }
    bool IsCurvesGraph() const override { return true; }
    void SetCurveDomain(int Index, double t0, double t1) override;
    /* The node shown, NULL once it is gone. */
    VrnDspDbObjectClass *Node() const;

private:
    VrnDspAnimationHostClass *Frame;
    int NodeId;
    /* The animated properties' names when the source was built.           */
    std::vector<std::string> PropNames;
    bool HasKeyFrames() const;
    int TransformIndex() const { return static_cast<int>(PropNames.size()); }
    void OpenKeyFramePanel(VrnDspDbObjectClass *N);
    void Retarget();
};

/* Every animated geometry node of the active scene, one strip each.      */
class VrnDspAnimAllGeometryObjectsClass : public VrnDspAnimGraphClass {
public:
    explicit VrnDspAnimAllGeometryObjectsClass(VrnDspAnimationHostClass *Frame);
    std::vector<std::string> GetCurveNames() override;
    std::vector<VrnDspAnimDomainType> GetCurveDomains() override;
    std::string GetTitle() override { return "Geometry"; }
    int GetGraphType() const override { return GRAPH_ALL_GEOMETRY; }
    bool CanAddPropAnimation() const override { return false; }
    void AddPropAnimation() override;
    bool CanAddTransformAnimation() const override { return false; }
    bool HasNoAnimation() override { return false; }
    void AddTransformAnimation() override;
    void EditAnimation(const std::vector<int> &Selected) override;
    void RemoveAnimation(const std::vector<int> &Selected) override;
    bool CanChangeDomain() const override { return false; }
    bool IsCurvesGraph() const override { return false; }
    void SetCurveDomain(int, double, double) override {}

private:
    VrnDspAnimationHostClass *Frame;
    /* Only nodes whose own time range is found, so names and intervals    */
    /* always pair up.                                                      */
    std::vector<int> NodeIds;
};

/* The animated display properties of the focused view.                   */
class VrnDspAnimOglWindowPropsClass : public VrnDspAnimGraphClass {
public:
    explicit VrnDspAnimOglWindowPropsClass(VrnDspAnimationHostClass *Frame);
    std::vector<std::string> GetCurveNames() override { return PropNames; }
    std::vector<VrnDspAnimDomainType> GetCurveDomains() override;
    std::string GetTitle() override { return "Global OGL Window Properties"; }
    int GetGraphType() const override { return GRAPH_WINDOW_PROPS; }
    bool CanAddPropAnimation() const override { return true; }
    void AddPropAnimation() override;
    bool CanAddTransformAnimation() const override { return false; }
    bool HasNoAnimation() override { return false; }
    void AddTransformAnimation() override;
    void EditAnimation(const std::vector<int> &Selected) override;
    void RemoveAnimation(const std::vector<int> &Selected) override;
    bool CanChangeDomain() const override { return true; }
    bool IsCurvesGraph() const override { return true; }
    void SetCurveDomain(int Index, double t0, double t1) override;

private:
    VrnDspAnimationHostClass *Frame;
    std::vector<std::string> PropNames;
};

#endif /* VRN_DSP_ANIM_GRAPH_H */
