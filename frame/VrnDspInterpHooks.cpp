/* The host services the interpreter calls. */
#include "VrnDspInterpHooks.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include <wx/textdlg.h>

#include "TarvexInterpHost.h"
#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "VrnDspFrame.h"
#include "VrnDspPlatform.h"
#include "VrnDspSceneHost.h"
#include "VrnDspSceneSource.h"
#include "VrnDspStatusBar.h"
#include "VrnMdlr.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"
#include "vorn/vrn_base.h"

namespace {

constexpr int AttrIdNodePointer = 443;
/* The insertion code by which the scene knows objects from the interpreter. */
constexpr int VrnDspInterpInsertCode = 1000000000;

/* The part of a name before its unique-ID separator "_#". */
std::string BaseName(const char *Name)
{
    std::string s = Name != nullptr ? Name : "";
    std::size_t Sep = s.find("_#");
    return Sep == std::string::npos ? s : s.substr(0, Sep);
}

/* The geometry node of the scene named like PObj: its exact name first,   */
/* then the names without their unique-ID suffix.                           */
VrnDspDbObjectClass *FindNodeToReplace(VrnDspDbObjectSceneClass *Scene, const IPObjectStruct *PObj)
{
    const char *Name = PObj->ObjName != nullptr ? PObj->ObjName : "";
    std::vector<VrnDspDbObjectClass *> All;
    Scene->GeomRoot->CollectAll(All);
    for (VrnDspDbObjectClass *n : All)
        if (n != Scene->GeomRoot && n->Obj != nullptr && strcasecmp(n->GetName(true), Name) == 0)
            return n;
    std::string Base = BaseName(Name);
    for (VrnDspDbObjectClass *n : All)
        if (n != Scene->GeomRoot && n->Obj != nullptr &&
            strcasecmp(BaseName(n->GetName(true)).c_str(), Base.c_str()) == 0)
            return n;
    return nullptr;
}

/* The replacing object keeps what the old one knew and it does not. */
void InheritAttributes(IPObjectStruct *New, const IPObjectStruct *Old)
{
    for (const IPAttributeStruct *a = Old->AttrList; a != nullptr; a = a->Pnext)
        if (a->AttribNum != AttrIdNodePointer && AttrIDFindAttribute(New->AttrList, a->AttribNum) == nullptr) {
            IPAttributeStruct *c = AttrCopyOneAttribute(a);
            c->Pnext = New->AttrList;
            New->AttrList = c;
        }
}

class FrameHooksClass : public TarvexInterpHostHooksClass {
public:
    std::string StartFile;

    void InsertObject(IPObjectStruct *PObj) override { VrnDspInsertInterpObject(VrnDspGetSceneDB(), PObj); }

    void StatusText(const char *Text) override
    {
        if (VrnDspGlblFrame != nullptr)
            TarvexStatusPrint(Text, VrnDspGlblFrame, 0);
        else
            TarvexInterpHostHooksClass::StatusText(Text);
    }

    bool GetLine(const char *Caption, const char *Prompt, char **Answer) override
    {
        *Answer = nullptr;
        if (VrnDspNonInteractive()) {
            VrnDspMessageBox(Prompt, Caption, wxCANCEL);
            return false;
        }
        wxTextEntryDialog Dlg(VrnDspGlblFrame, wxString::FromUTF8(Prompt),
                              wxString::FromUTF8(Caption));
        if (Dlg.ShowModal() != wxID_OK)
            return false;
        *Answer = VornStrdup(Dlg.GetValue().utf8_str().data());
        return true;
    }

    const char *StartFileName() override { return StartFile.c_str(); }

    bool UpdateObjParams(IPObjectStruct *PObj, const char *StrId, const IPObjectStruct *Values) override
    {
        return VrnDspUpdateObjParams(PObj, StrId, Values);
    }
} GlblFrameHooks;

} // namespace

VrnDspDbObjectClass *VrnDspInsertInterpObject(VrnDBClass *DB, IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return nullptr;
    if (DB == nullptr) {
        TarvexLogWarnPrintf("No scene database to insert \"%s\" into.\n",
                            PObj->ObjName != nullptr ? PObj->ObjName : "");
        IPFreeObject(PObj);
        return nullptr;
    }
    if (IP_IS_OLST_OBJ(PObj))
        AttrPropagateAttr(PObj, "animation");
    VrnDspDbObjectClass *Old =
        DB->ActiveScene != nullptr && DB->ActiveScene->GeomRoot != nullptr ? FindNodeToReplace(DB->ActiveScene, PObj)
                                                                          : nullptr;
    if (Old != nullptr) {
        if (Old->Obj->ObjType != PObj->ObjType) {
            if (IP_IS_OLST_OBJ(Old->Obj) || IP_IS_OLST_OBJ(PObj)) {
                VrnDspGetSceneHost()->StatusPrint(
                    "Replace an existing object when one of them is of list type is ignored.");
                IPFreeObject(PObj);
                return nullptr;
            }
            VrnDspGetSceneHost()->StatusPrint("Replace an existing object with object of a different type.");
        }
        InheritAttributes(PObj, Old->Obj);
        /* Under the old node's unique name the database replaces that node */
        /* in place, and the new node keeps its ID.                         */
        IPSetObjectName(PObj, Old->GetName());
    }
    VrnDspDbObjectClass *Node = DB->InsertOrReplaceGeometry(PObj, VrnDspInterpInsertCode);
    /* The database logs new nodes only. */
    if (Old != nullptr && Node != nullptr)
        TarvexLogInfoPrintf("Processed \"%s\" successfully.\n", Node->GetName());
    VrnDspRefreshSceneIfLive();
    return Node;
}

bool VrnDspUpdateObjParams(IPObjectStruct *PObj, const char *StrId, const IPObjectStruct *Values)
{
    return VrnMdlrClass::UpdateObjParams(PObj, Values, StrId);
}

void VrnDspInstallInterpHooks(const std::string &StartFile)
{
    GlblFrameHooks.StartFile = StartFile;
    TarvexInterpSetHostHooks(&GlblFrameHooks);
}
