/*****************************************************************************
* VrnDspDbObjectClass: one node of a scene tree.                              *
*                                                                            *
* A node owns at most one kernel object (which carries a back-pointer to the *
* node as its reference attribute 443), its children, its render cache and  *
* its two display-property sets. When a node's kernel object is a list, the  *
* children's objects are that list's members in the same order, so a        *
* child's object is freed with the parent's list, never on its own. Every   *
* node of a subtree holds its whole matrix (matrices are not relative to the *
* parent). Kinds are single bits (VRN_DSP_KIND_...). GUI thread only.        *
*****************************************************************************/
#ifndef VRN_DSP_DB_OBJECT_H
#define VRN_DSP_DB_OBJECT_H

#include <cstdio>
#include <string>
#include <vector>

#include "VrnDspKeyFrameAnim.h"
#include "VrnDspOglProps.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_types.h"

enum VrnDspNodeKindType {
    VRN_DSP_KIND_CONFIG = 1,
    VRN_DSP_KIND_GEOMETRY = 2,
    VRN_DSP_KIND_MODEL = 4,
    VRN_DSP_KIND_CAMERAS = 8,
    VRN_DSP_KIND_LIGHTS = 16,
    VRN_DSP_KIND_AXES = 32,
    VRN_DSP_KIND_GRID = 128,
    VRN_DSP_KIND_SCENE = 256,
    VRN_DSP_KIND_TRANS_CTRLR = 1024,
    VRN_DSP_KIND_TEMP_GEOMETRY = 2048,
    VRN_DSP_KIND_SELECTION = 8192
};

/* Transformation types of ApplyTransform. */
enum { VRN_DSP_TRANSFORM_ROTATE = 1, VRN_DSP_TRANSFORM_SCALE = 2, VRN_DSP_TRANSFORM_TRANSLATE = 3 };

/* The renderer's per-node cache; the node deletes it. */
class VrnDspRenderCacheClass {
public:
    virtual ~VrnDspRenderCacheClass() = default;
};

struct VrnDspSelectionRecordStruct;
class VrnDspDbObjectClass;

typedef void (*VrnDspVisitFuncType)(VrnDspDbObjectClass *Node, void *UserData);

class VrnDspDbObjectClass {
public:
    VrnDspOglObjPropsStruct CurrentProps;
    VrnDspOglObjPropsStruct SavedProps;
    int LastSaveMode;
    VrnDspDbObjectClass *Parent;
    VrnDspDbObjectClass *Root;
    IPObjectStruct *Obj;
    int UniqueId;
    int DisplayList;
    VrnDspRenderCacheClass *RenderCache;
    unsigned int CacheAge;
    VrnDspBsListClass<VrnDspDbObjectClass *> Children;
    void *TreeItem;
    VrnMatType Matrix;
    unsigned int Kind;
    int SelectionState;
    int HighlightState;
    unsigned char ShowsRootName;
    unsigned char IsPolygonal;
    unsigned char ControllerChanged;
    unsigned char HasPickedParts;
    unsigned char PickedWhole;
    unsigned char IsFolder;
    unsigned char Saveable;
    unsigned char Selectable;
    unsigned char UnderEdit;
    unsigned char HasAnimatedProps;
    unsigned char DeletePending;
    int DependencyLevel;
    VrnDspBsListClass<VrnDspKeyFrameStruct> KeyFrames;

    /* ---- Construction, copying, destruction (scene-tree node). ---- */
    VrnDspDbObjectClass(IPObjectStruct *Obj, unsigned int Kind, VrnDspDbObjectClass *Parent, bool IsFolder, bool NoId);
    /* The copy constructor Clone uses; Obj NULL copies the source's object. */
    VrnDspDbObjectClass(const VrnDspDbObjectClass &Src, IPObjectStruct *Obj);
    VrnDspDbObjectClass(const VrnDspDbObjectClass &) = delete;
    VrnDspDbObjectClass &operator=(const VrnDspDbObjectClass &) = delete;

    virtual VrnDspDbObjectClass *Clone() const;
    virtual ~VrnDspDbObjectClass();
    virtual void Save(FILE *f, int Indent, int Mode);
    virtual void Print(int Indent, bool PrintMatrix);
    virtual void ApplyTransform(int Type, const VrnVecType v, const VrnPtType c, double Amount);
    virtual void ResetMatrix();

    void SetKernelObject(IPObjectStruct *Obj, bool Initialise);
    void BuildChildren(IPObjectStruct *ListObj);
    static VrnDspDbObjectClass *BuildChildNode(IPObjectStruct *Member, VrnDspDbObjectClass *Parent, unsigned int Kind);
    void InitFromKernelObject();

    /* ---- Tree. ---- */
    bool AddChild(VrnDspDbObjectClass *Child, bool InsertIntoTree);
    bool InsertChild(VrnDspDbObjectClass *Child, int Index);
    void Unlink();
    void DetachKernelObject(bool Recursive);
    void VisitTree(VrnDspVisitFuncType Func, void *UserData, bool SkipLists);
    void CollectLeaves(std::vector<VrnDspDbObjectClass *> &Leaves);
    void CollectAll(std::vector<VrnDspDbObjectClass *> &All);
    VrnDspDbObjectClass *FindById(int Id);
    VrnDspDbObjectClass *FindDescendantByName(const char *Name);
    VrnDspDbObjectClass *FindChildByName(const char *Name);
    IPAttributeStruct *FindAttribute(const char *Name) const;
    int NumChildren() const { return Children.GetNumItems(); }
    void SetRootInSubtree(VrnDspDbObjectClass *NewRoot);
    VrnDspDbObjectClass *Child(int i) const { return Children[i]; }

    /* ---- Names and flags. ---- */
    const char *GetName(bool Raw = false) const;
    /* State on this node and every node below, except where IgnrHglt      */
    /* holds (that node and its subtree are left alone).                    */
    void SetHighlightState(int State);
    const char *SetObjectName(const char *Name);
    bool SetSelectable(int Value, bool Recursive);
    bool SetSaveable(int Value, bool Recursive);
    void SetTreeItem(void *Item) { TreeItem = Item; }
    void *GetTreeItem() const { return TreeItem; }
    void UpdateKernelBBox();
    double GetBBoxExtent() const;

    /* ---- Unique names and IDs. ---- */
    void AssignUniqueName(const char *Name);
    void ClearUniqueIds();

    /* ---- Display properties. ---- */
    bool GetDrwBFace() const { return CurrentProps.DrwBFace.GetValue(); }
    bool GetDrwFFace() const { return CurrentProps.DrwFFace.GetValue(); }
    bool GetDrwWrfrm() const { return CurrentProps.DrwWrfrm.GetValue(); }
    bool GetDrwPts() const { return CurrentProps.DrwPts.GetValue(); }
    bool GetDrwSolid() const { return CurrentProps.DrwSolid.GetValue(); }
    bool GetDrwBBox() const { return CurrentProps.DrwBBox.GetValue(); }
    bool GetDrwBBWrfrm() const { return CurrentProps.DrwBBWrfrm.GetValue(); }
    bool GetDrwBBSolid() const { return CurrentProps.DrwBBSolid.GetValue(); }
    bool GetClipPoles() const { return CurrentProps.ClipPoles.GetValue(); }
    bool GetDrwShdw() const { return CurrentProps.DrwShdw.GetValue(); }
    bool GetDrwRflctn() const { return CurrentProps.DrwRflctn.GetValue(); }
    bool GetDrwVNrml() const { return CurrentProps.DrwVNrml.GetValue(); }
    bool GetDrwPNrml() const { return CurrentProps.DrwPNrml.GetValue(); }
    bool GetRvrsNrml() const { return CurrentProps.RvrsNrml.GetValue(); }
    bool GetDrwIEdge() const { return CurrentProps.DrwIEdge.GetValue(); }
    bool GetDrwKnotLns() const { return CurrentProps.DrwKnotLns.GetValue(); }
    bool GetDrwPgns() const { return CurrentProps.DrwPgns.GetValue(); }
    bool GetDrwSIsos() const { return CurrentProps.DrwSIsos.GetValue(); }
    bool GetDrwBndry() const { return CurrentProps.DrwBndry.GetValue(); }
    bool GetDrwSilh() const { return CurrentProps.DrwSilh.GetValue(); }
    bool GetDrwDiscnt() const { return CurrentProps.DrwDiscnt.GetValue(); }
    bool GetDrwCont() const { return CurrentProps.DrwCont.GetValue(); }
    bool GetDrwIsoph() const { return CurrentProps.DrwIsoph.GetValue(); }
    bool GetTwoPlsFlt() const { return CurrentProps.TwoPlsFlt.GetValue(); }
    bool GetPgnOAprx() const { return CurrentProps.PgnOAprx.GetValue(); }
    bool GetPlnOAprx() const { return CurrentProps.PlnOAprx.GetValue(); }
    bool GetIgnrTrns() const { return CurrentProps.IgnrTrns.GetValue(); }
    bool GetRbAlws() const { return CurrentProps.RbAlws.GetValue(); }
    int GetShading() const { return CurrentProps.Shading.GetValue(); }

    /* 0 or 1 stores; any other value (255 by convention) only reads. */
    bool GetSetLstNeedsUpd(int Value);
    bool GetSetRbPgns(int Value);
    bool GetSetRbPln(int Value);
    /* Only 1 stores. */
    bool GetSetDrwCtMsh(int Value);
    /* Values above 0 store; VRN_DSP_NO_NEW_VALUE only reads. */
    double GetSetRelNLen(double Value);
    double GetSetRelPtSize(double Value);
    double GetSetRelLnWidth(double Value);
    double GetSetRelNumIsosU(double Value);
    double GetSetRelNumIsosV(double Value);
    double GetSetRelNumIsosW(double Value);
    double GetSetRelPlnFnns(double Value);
    double GetSetRelPgnFnns(double Value);
    /* Values in [0, 1] store. */
    double GetSetBBTransp(double Value);
    double GetSetSpclInt(double Value);
    /* Values in [0, 128] store. */
    double GetSetSpclPwr(double Value);

    bool SetPropFromAnimatable(int Id, const VrnDspAnimatableObjectClass *Src, bool CurveOnly);
    bool ApplyOglProp(const VrnDspOglObjPropsStruct *Props, int Id, bool CurveOnly);
    bool SetOglProp(const VrnDspOglObjPropsStruct *Props, int Id, bool CurveOnly);
    void ApplyStoredProps(const char *PropsText, const IPObjectStruct *AnimProps);
    void SetPropAnimDomain(int Id, double t0, double t1);
    void RemovePropAnimation(int Id);
    void RemoveAllPropAnimations();
    void EditPropAnimation(int Id);
    /* Pointers into the scratch set, valid until it is next loaded. */
    std::vector<VrnDspAnimatableObjectClass *> GetAnimatedProps();
    void UpdateHasAnimatedProps();
    IPObjectStruct *GetAnimPropsObject();
    void SetPropsOwner();
    bool GetOwnAnimTimeRange(double *t0, double *t1) const;
    bool GetAnimTimeRange(double *t0, double *t1);

    int SetVisible(int Value, bool Redraw);
    static void SyncInvisibleAttribute(IPObjectStruct *PObj, bool Full);
    void SyncColorTranspWithKernel(bool ToKernel);
    /* New colour records the caller deletes, or NULL. */
    VrnDspRGBAColourStruct *GetKernelColour() const;
    VrnDspRGBAColourStruct *GetKernelBackColour() const;
    void InitPropsFromKernel(bool Recursive, bool ToKernel);
    void InheritAttributesFrom(VrnDspDbObjectClass *Src, bool WithMatrix);
    void DeleteDisplayLists();
    /* The stored display properties (447, 446) on this subtree's objects. */
    void StoreDisplayPropsAttrs();
    void ClearStoredProps();

    /* ---- Transformations. ---- */
    bool GetObjectMatrix(VrnMatType Mat) const;
    void SetMatrix(const VrnMatType M, bool Compose);
    void CopyMatrixTo(VrnDspDbObjectClass *Other) const;
    void ApplyMatrixAboutCentre(const VrnMatType T, int Type, const VrnPtType c);
    bool ComputeCenteringMatrix(const VrnPtType Centre, VrnMatType M, bool WithNodeScale, bool WithViewRotation,
                                bool AdjustClipping, double FitSize);
    void FirstLeafMatrix(VrnMatType Mat) const;

    /* ---- Dependencies. ---- */
    bool HasParamString() const;
    std::vector<IPObjectStruct *> GetDependencies(bool CheckBack) const;
    std::vector<IPObjectStruct *> GetDependents() const;
    bool SetDependentsLevel(int Level) const;
    bool DependsOn(const char *Name, int Depth) const;
    void RegisterAsDependent() const;
    void RemoveFromDependencies() const;
    bool UpdateDependents(int Level);

    /* ---- Description, printing, saving and export. ---- */
    std::wstring Describe() const;
    void StoreMatrixAttr();
    /* True when written or skipped (unsaveable). */
    bool ExportToFile(const char *Path, const void *Options, int OptionsKind);
    void ApplyExportTessellation(IPFFCStateStruct *State) const;

    /* ---- Picking. ---- */
    void PickTest(VrnDspSelectionRecordStruct *Rec);
    double RayDistance(const VrnPtType P, const VrnVecType D, double Tol, IPPolygonStruct **SubElement,
                       VrnPtType HitPoint, int *IsPolyline, double *RayParam, double ParamValues[3]) const;

    /* ---- Key frames. ---- */
    static void SetKeyFrames(VrnDspDbObjectClass *Node, VrnDspKeyFrameAnimStruct *Anim);
    static VrnDspKeyFrameAnimStruct *GetKeyFrames(VrnDspDbObjectClass *Node);
    static void SetAnimationCurves(const VrnDspKeyFrameAnimStruct *Anim, VrnDspDbObjectClass *Node);
    static void ClearAnimationAttrs(VrnDspDbObjectClass *Node);

private:
    void InitFields(unsigned int Kind, bool IsFolder);
    bool IsLeaf() const;
    void RemoveFromParentChildren();
    void LeaveSelection();
    /* Loads the scratch set from CurrentProps; Store writes it back to both sets. */
    VrnDspOglObjPropsStruct &LoadScratch();
    void StoreScratchToBoth(bool SavedFirst);
};

/* Frees a list-value editor's transformation record (attribute 128) on   */
/* Node's object and shows Status; false when there is none.               */
bool VrnDspDropEditRecord(VrnDspDbObjectClass *Node, const char *Status);
/* The node wrapping this very object: its back-pointer names a live node */
/* that holds it; NULL otherwise (a copy of a wrapped object has none).   */
VrnDspDbObjectClass *VrnDspNodeOfObject(const IPObjectStruct *PObj);
/* The live node an object's back-pointer names, which for a copy of a   */
/* wrapped object is the original's node; NULL when there is none.       */
VrnDspDbObjectClass *VrnDspBackPointerNode(const IPObjectStruct *PObj);
/* Sets the back-pointer attribute, replacing any older one. */
void VrnDspAttachNodeToObject(IPObjectStruct *PObj, VrnDspDbObjectClass *Node);
/* A new copy of the node's object placed by the node's full matrix (a    */
/* plain copy when that is the identity); NULL without an object. The     */
/* caller frees it.                                                        */
IPObjectStruct *VrnDspDbObjectGetTransformedCopy(const VrnDspDbObjectClass *Node);
IPObjectStruct *VrnDspFindKernelObjectByName(const char *Name, IPObjectStruct *PObj);
IPObjectStruct *VrnDspFindObjectForName(const char *Name, IPObjectStruct *List, bool Flag1, bool Flag2);

#endif /* VRN_DSP_DB_OBJECT_H */
