/* Table operations on what picking accepts and finds, forced redraws and  */
/* explicit polynomial forms.                                              */
#include "VrnMdlrCoreOps.h"

#include "TarvexInterp.h"
#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspSceneHost.h"
#include "VrnDspSettingsRecords.h"
#include "VrnMdlrHostServices.h"
#include "vorn/attribut.h"

namespace {

/* The new mask goes in unless it is the query value; the old comes back. */
int SwapMask(uint32_t &Mask, int New, int Query)
{
    const int Old = static_cast<int>(Mask);
    if (New != Query)
        Mask = static_cast<uint32_t>(New);
    return Old;
}

VrnDspConfigPropsStruct &Config(VrnMdlrFuncInfoClass *FI)
{
    return *static_cast<VrnDspConfigPropsStruct *>(VrnMdlrHostServices().GetConfigProps(FI));
}

} // namespace

namespace VrnMdlrCore {

int PickGeomObjTypeMask(VrnMdlrFuncInfoClass *FI, int Mask)
{
    return SwapMask(Config(FI).PickGeomTypes, Mask, 0x20000000);
}

int PickTarvexObjTypeMask(VrnMdlrFuncInfoClass *FI, int Mask)
{
    return SwapMask(Config(FI).PickNodeKinds, Mask, 0x40000000);
}

/* From the highlighted (else first selected) node up through geometry    */
/* parents to the first whose object has the attribute at 1; else the    */
/* starting node's object.                                                  */
IPObjectStruct *PickGeometry(VrnMdlrFuncInfoClass *, int AttrId)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr)
        return nullptr;
    VrnDspDbObjectClass *Start = DB->Highlighted;
    if (Start == nullptr) {
        const std::vector<VrnDspDbObjectClass *> &Selected = DB->GetSelectedObjects();
        Start = Selected.empty() ? nullptr : Selected.front();
    }
    if (Start == nullptr)
        return nullptr;
    for (VrnDspDbObjectClass *n = Start; n != nullptr && n->Kind == VRN_DSP_KIND_GEOMETRY; n = n->Parent)
        if (n->Obj != nullptr && AttrIDGetObjectIntAttrib(n->Obj, AttrId) == 1)
            return n->Obj;
    return Start->Obj;
}

bool ForceAutoRedraw(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj)
{
    VrnDspDbObjectClass *Node = VrnDspNodeOfObject(Obj);
    if (Node == nullptr) {
        TarvexLogPutStr("Cannot find object.\n", VRN_DSP_LOG_ERR);
        return false;
    }
    Node->ControllerChanged = 0;
    return true;
}

void RedrawScreen(VrnMdlrFuncInfoClass *)
{
    VrnMdlrHostServicesClass &Host = VrnMdlrHostServices();
    if (!Host.IsFrameLive() || VrnDspGetSceneHost()->IsFrozen())
        return;
    Host.UpdateMdlrFuncPanels();
    Host.RedrawAllWindows();
}

MvarMVStruct *ParseExplicitPolyForm(VrnMdlrFuncInfoClass *, int Dim, const char *Text)
{
    return Text != nullptr ? TarvexExplicitToBzrMV(Text, Dim) : nullptr;
}

} // namespace VrnMdlrCore
