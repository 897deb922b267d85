/* The host services the interpreter calls. */
#include "VrnDspInterpHooks.h"

#include <cmath>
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

constexpr int AttrIdParamString = 350;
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

/* The result name quoted first in an object's parameter string, else its */
/* own name.                                                               */
std::string ObjectParamName(const IPObjectStruct *PObj)
{
    const char *Str = AttrIDGetObjectStrAttrib(PObj, AttrIdParamString);
    const char *q1 = Str != nullptr ? std::strchr(Str, '"') : nullptr;
    const char *q2 = q1 != nullptr ? std::strchr(q1 + 1, '"') : nullptr;
    if (q2 != nullptr)
        return std::string(q1 + 1, q2);
    return PObj->ObjName != nullptr ? PObj->ObjName : "";
}

bool IsIntKind(unsigned int T)
{
    return T == VRN_MDLR_CHOICE || T == VRN_MDLR_INTEGER || T == VRN_MDLR_INTEGER2 || T == VRN_MDLR_ROW_COL ||
           T == VRN_MDLR_ROW_COL_DEPTH || T == VRN_MDLR_END_COND || T == VRN_MDLR_PARAMETRIZATION ||
           T == VRN_MDLR_HIERARCHY_TOOLBAR;
}

bool IsTextKind(unsigned int T)
{
    return T == VRN_MDLR_TEXT || T == VRN_MDLR_WIDE_TEXT || T == VRN_MDLR_FILE || T == VRN_MDLR_DIRECTORY ||
           T == VRN_MDLR_FONT;
}

/* The stored value of one parameter from its script value; NULL when the  */
/* value does not fit the type (*Why says how).                             */
VrnMdlrParamValStruct *ParamValOf(unsigned int T, int Extra, const IPObjectStruct *e, const char **Why)
{
    *Why = nullptr;
    if (T == VRN_MDLR_CHECK_LIST) {
        std::string States;
        for (int k = 0; IP_IS_OLST_OBJ(e) && k < IPListObjectLength(e); k++) {
            const IPObjectStruct *s = IPListObjectGet(e, k);
            if (!IP_IS_NUM_OBJ(s))
                break;
            States += static_cast<char>(static_cast<unsigned char>(std::lround(s->U.R)));
        }
        if (!IP_IS_OLST_OBJ(e) || static_cast<int>(States.size()) != IPListObjectLength(e)) {
            *Why = "a list of numbers";
            return nullptr;
        }
        States += static_cast<char>(255);
        return VrnMdlrClass::MakeParamVal(nullptr, States.data(), static_cast<int>(T), Extra);
    }
    if (IsIntKind(T) || T == VRN_MDLR_CHECK_BOX || T == VRN_MDLR_REAL || T == VRN_MDLR_ANIM_CTRL) {
        if (!IP_IS_NUM_OBJ(e)) {
            *Why = "a number";
            return nullptr;
        }
        int i = static_cast<int>(std::lround(e->U.R));
        unsigned char b = i != 0;
        const void *Src = T == VRN_MDLR_CHECK_BOX ? static_cast<const void *>(&b)
                        : IsIntKind(T)           ? static_cast<const void *>(&i)
                                                 : static_cast<const void *>(&e->U.R);
        return VrnMdlrClass::MakeParamVal(nullptr, Src, static_cast<int>(T), Extra);
    }
    if (T == VRN_MDLR_POINT || T == VRN_MDLR_VECTOR || T == VRN_MDLR_PT_OR_VEC) {
        if (!IP_IS_POINT_OBJ(e) && !IP_IS_VEC_OBJ(e)) {
            *Why = "a point or a vector";
            return nullptr;
        }
        return VrnMdlrClass::MakeParamVal(nullptr, e->U.Pt, static_cast<int>(T), Extra);
    }
    if (IsTextKind(T)) {
        if (!IP_IS_STR_OBJ(e)) {
            *Why = "a string";
            return nullptr;
        }
        return VrnMdlrClass::MakeParamVal(e->U.Str, nullptr, static_cast<int>(T), Extra);
    }
    if ((T & VRN_MDLR_LIST_BIT) != 0) {
        *Why = "a parameter kind other than a list (lists are not stored by this host yet)";
        return nullptr;
    }
    return VrnMdlrClass::MakeParamVal(ObjectParamName(e).c_str(), nullptr, static_cast<int>(T), Extra);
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
    VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId(StrId);
    if (F == nullptr) {
        TarvexLogWarnPrintf("GUpdateParams: no modeling function has the Tarvex ID \"%s\".\n", StrId);
        return false;
    }
    VrnMdlrFuncInfoClass FI(F->FuncId, nullptr);
    FI.CBFunc = 6;
    int j = 0, n = IP_IS_OLST_OBJ(Values) ? IPListObjectLength(Values) : 0;
    for (int i = 0; i < F->NumParams && i < VRN_MDLR_MAX_PARAMS; i++) {
        unsigned int T = VrnMdlrTypeWord(F->ParamTypes[i]);
        int Extra = static_cast<int>(VrnMdlrTypeExtra(F->ParamTypes[i]));
        if (i == 0 && F->Labels[0] != nullptr && strcasecmp(F->Labels[0], "name") == 0) {
            FI.ParamVals[0] = VrnMdlrClass::MakeParamVal(PObj->ObjName != nullptr ? PObj->ObjName : "", nullptr,
                                                         static_cast<int>(T), Extra);
            continue;
        }
        const IPObjectStruct *e = j < n ? IPListObjectGet(Values, j) : nullptr;
        j++;
        if (VrnMdlrIsDecorType(T, static_cast<unsigned int>(Extra)) || T == VRN_MDLR_CLR_MAP)
            continue;
        const char *Why = "a value";
        if (e == nullptr || (FI.ParamVals[i] = ParamValOf(T, Extra, e, &Why)) == nullptr) {
            TarvexLogWarnPrintf("GUpdateParams: parameter %d of \"%s\" needs %s.\n", i + 1, StrId, Why);
            return false;
        }
    }
    char *Str = VrnMdlrClass::EncodeParams(&FI);
    if (Str == nullptr)
        return false;
    AttrIDSetObjectStrAttrib(PObj, AttrIdParamString, Str);
    std::free(Str);
    return true;
}

void VrnDspInstallInterpHooks(const std::string &StartFile)
{
    GlblFrameHooks.StartFile = StartFile;
    TarvexInterpSetHostHooks(&GlblFrameHooks);
}
