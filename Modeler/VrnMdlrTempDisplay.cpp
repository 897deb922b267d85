/* Temporary display of preview objects: table operations 55 to 59 and 62. */
/* The nodes live in the scene database's temporary-display list, outside  */
/* every scene; attribute 17 (and 16 when the caller asks) names the       */
/* function that shows them.                                               */
#include "VrnMdlrCoreOps.h"

#include <cstring>
#include <unordered_map>

#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspSceneHost.h"
#include "VrnDspSettingsRecords.h"
#include "VrnMdlr.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

constexpr int AttrIdWeight = 489;
constexpr double NoWeight = 1e29;

VrnDspRGBAColourStruct Colour(const VrnDspRGBAStruct &C)
{
    return VrnDspRGBAColourStruct{C.R, C.G, C.B, 255, 1};
}

/* The objects of a tree that carry a colour of their own. */
using OwnColoursType = std::unordered_map<const IPObjectStruct *, VrnDspRGBAColourStruct>;

/* Colour modes 1 to 3 are the highlight colours; 4 takes the mode from the */
/* caller's colour index; any other the object's own colour, else High1.   */
VrnDspRGBAColourStruct ModeColour(int Mode, int ColourIndex, const IPObjectStruct *PObj, const OwnColoursType &Own)
{
    const VrnDspConfigPropsStruct *Cfg = VrnDspGetSceneHost()->ConfigProps();
    if (Mode == 4)
        Mode = ColourIndex;
    switch (Mode) {
    case 1: return Colour(Cfg->High1);
    case 2: return Colour(Cfg->High2);
    case 3: return Colour(Cfg->High3);
    default: break;
    }
    auto It = Own.find(PObj);
    return It != Own.end() ? It->second : Colour(Cfg->High1);
}

void GatherOwnColours(const IPObjectStruct *PObj, OwnColoursType &Own)
{
    int r, g, b;
    if (AttrIDGetObjectRGBColor(PObj, &r, &g, &b))
        Own[PObj] = VrnDspRGBAColourStruct{(unsigned char)r, (unsigned char)g, (unsigned char)b, 255, 1};
    if (IP_IS_OLST_OBJ(PObj))
        for (int i = 0; const IPObjectStruct *m = IPListObjectGet(PObj, i); i++)
            GatherOwnColours(m, Own);
}

/* Curves take the colour as their iso-curve colour, solids as their      */
/* front-face colour; polylines as both, since the views draw a polyline  */
/* object's own lines in its front-face colour. Lists colour their members */
/* in order, where a member's own colour becomes the current one for those */
/* after it.                                                               */
void ApplyColour(VrnDspDbObjectClass *Node, VrnDspRGBAColourStruct &Current, const OwnColoursType &Own)
{
    const IPObjectStruct *PObj = Node->Obj;
    if (PObj == nullptr)
        return;
    if (auto It = Own.find(PObj); It != Own.end() && Node->Parent != nullptr)
        Current = It->second;
    switch (PObj->ObjType) {
    case IP_OBJ_POLY:
        if (IP_IS_POLYLINE_OBJ(PObj))
            Node->CurrentProps.IsoSClr.Value = Current;
        Node->CurrentProps.FFaceClr.Value = Current;
        break;
    case IP_OBJ_CURVE: Node->CurrentProps.IsoSClr.Value = Current; break;
    case IP_OBJ_SURFACE:
    case IP_OBJ_TRIMSRF:
    case IP_OBJ_TRIVAR:
    case IP_OBJ_TRISRF:
    case IP_OBJ_MODEL:
    case IP_OBJ_MULTIVAR:
    case IP_OBJ_VMODEL: Node->CurrentProps.FFaceClr.Value = Current; break;
    case IP_OBJ_LIST_OBJ:
        for (int i = 0; i < Node->NumChildren(); i++)
            ApplyColour(Node->Child(i), Current, Own);
        break;
    default: break;
    }
}

/* The host-wide unit circle, made on first use. */
const CagdCrvStruct *UnitCircle()
{
    static CagdCrvStruct *Circle = BspCrvCreateUnitCircle();
    return Circle;
}

/* The circle showing the weight of Pt: the unit circle at the weight's     */
/* radius, its axis along the focused view's direction, centred at Pt.     */
IPObjectStruct *WeightCircle(VrnMdlrFuncInfoClass *FI, const IPObjectStruct *Pt, double Weight)
{
    VrnMatType View, S, R, T, SR, M;
    VrnVecType Dir = {0, 0, 1};
    if (VrnDspGetSceneHost()->ActiveViewMatrix(View))
        for (int i = 0; i < 3; i++)
            Dir[i] = View[i][2];
    double Radius = VrnMdlrCore::FFWeight2CircRadius(FI, Weight);
    MatGenMatUnifScale(Radius, S);
    if (!GMGenMatrixZ2Dir(Dir, R))
        MatGenUnitMat(R);
    MatGenMatTrans(Pt->U.Pt[0], Pt->U.Pt[1], Pt->U.Pt[2], T);
    MatMultTwo4by4(SR, S, R);
    MatMultTwo4by4(M, SR, T);
    CagdCrvStruct *Crv = CagdCrvCopy(UnitCircle());
    CagdCrvMatTransform(Crv, M);
    return IPGenCrvObject("", Crv, nullptr);
}

/* No pick may refer to a node about to go. */
void ForgetPicks(VrnDBClass *DB)
{
    DB->ObjectPicks.Clear();
    DB->SubElementPicks.Clear();
    if (DB->Highlighted != nullptr) {
        DB->Highlighted->HighlightState = 0;
        DB->Highlighted = nullptr;
    }
}

} // namespace

namespace VrnMdlrCore {

int AddTempDisplayObject(VrnMdlrFuncInfoClass *FI, int ByPlugin, IPObjectStruct *Obj, bool Tessellate, int LineWidth,
                         int ColourIndex, bool ControlMesh)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (Obj == nullptr || DB == nullptr)
        return 0;
    if (VrnDspNodeOfObject(Obj) != nullptr) {
        StatusPrintf(FI, 0,
                     "TempDisplayList: Object might already be displayed as temporary; "
                     "Already has a DbObj wrapper.");
        return 0;
    }
    double Weight = AttrIDGetObjectRealAttrib(Obj, AttrIdWeight);
    if (IP_IS_POINT_OBJ(Obj) && Weight <= NoWeight)
        AddTempDisplayObject(FI, ByPlugin, WeightCircle(FI, Obj, Weight), false, 2, 2, false);

    /* Own colours are read before the node writes its own onto the objects. */
    OwnColoursType Own;
    GatherOwnColours(Obj, Own);
    auto *Node = new VrnDspDbObjectClass(Obj, VRN_DSP_KIND_TEMP_GEOMETRY, nullptr, IP_IS_OLST_OBJ(Obj), true);
    Node->InitPropsFromKernel(true, false);
    if (Tessellate) {
        Node->CurrentProps.RbPgns.Value = true;
        Node->CurrentProps.RbPln.Value = true;
    }
    if (ControlMesh)
        Node->CurrentProps.DrwCtMsh.Value = true;
    VrnDspRGBAColourStruct Current = ModeColour(FI != nullptr ? FI->ColourMode : 0, ColourIndex, Obj, Own);
    ApplyColour(Node, Current, Own);
    Node->CurrentProps.RelLnWidth.Value = LineWidth;
    if (FI != nullptr && FI->HideFlag)
        Node->SetVisible(0, false);
    int FuncId = FI != nullptr ? FI->FuncId : 0;
    AttrIDSetObjectIntAttrib(Obj, VRN_MDLR_ATTR_PREVIEW_FUNC, FuncId);
    if (ByPlugin)
        AttrIDSetObjectIntAttrib(Obj, VRN_MDLR_ATTR_PREVIEW_BY_PLUGIN, FuncId);
    DB->AppendTempObject(Node, true);
    return 1;
}

bool RemoveTempDisplayObject(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, bool Release)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    VrnDspDbObjectClass *Node = VrnDspNodeOfObject(Obj);
    if (DB == nullptr || Node == nullptr || !DB->IsTempObject(Node)) {
        StatusPrintf(FI, 0, "RemoveTempDisplayObject: Object isn't displayed as temporary.");
        return false;
    }
    ForgetPicks(DB);
    return DB->RemoveTempObject(Node, Release);
}

int ClearThisModelingFuncTempDisplayObjs(VrnMdlrFuncInfoClass *FI, bool Release)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr || FI == nullptr)
        return 0;
    ForgetPicks(DB);
    int Removed = 0;
    for (std::size_t i = 0; i < DB->TempObjects.size();) {
        VrnDspDbObjectClass *n = DB->TempObjects[i];
        if (n->Obj != nullptr && AttrIDGetObjectIntAttrib(n->Obj, VRN_MDLR_ATTR_PREVIEW_FUNC) == FI->FuncId &&
            DB->RemoveTempObject(n, Release))
            Removed++;
        else
            i++;
    }
    return Removed;
}

bool TempDisplayEmpty(VrnMdlrFuncInfoClass *)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    return DB == nullptr || DB->TempObjects.empty();
}

int ClearTempDisplayObjs(VrnMdlrFuncInfoClass *, bool)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr)
        return 0;
    ForgetPicks(DB);
    return DB->RemoveAllTempObjects();
}

/* Interactive 3D transformation of the object's node on or off. */
bool TempObjTransform(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj, bool On, void *ChangeCB, bool)
{
    VrnDspDbObjectClass *Node = VrnDspNodeOfObject(Obj);
    if (Node == nullptr)
        return false;
    VrnDspGetSceneHost()->SetTransformChangeRecord(On ? ChangeCB : nullptr);
    VrnDspGetSceneHost()->SetObjectTransformMode(Node, On ? 3 : 0);
    return true;
}

} // namespace VrnMdlrCore
