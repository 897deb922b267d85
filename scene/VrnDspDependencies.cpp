/*
 * Reads, edits and follows the links between scene objects, working on the attribute texts alone.
 * Names are cut out of a text or replaced in it, then looked up as objects in a list or in the
 * scenes, and the objects found lead on to further texts. The two directions of a link are written
 * separately, so a reader can check one against the other and a rename has to visit both. The node
 * operations at the end wrap these functions and add the update, which first gives dependents
 * rising levels and then re-evaluates them in that order.
 */
#include "VrnDspDependencies.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspSceneHost.h"
#include "VrnDB.h"
#include "VrnDspSceneModeller.h"
#include "VrnDspSettingsRecords.h"
#include "vorn/attribut.h"

namespace {

const char *Attr(const IPObjectStruct *PObj, int Id)
{
    return PObj != nullptr ? AttrIDGetObjectStrAttrib(PObj, Id) : nullptr;
}

std::string Quoted(const char *Name)
{
    return std::string("\"") + (Name != nullptr ? Name : "") + "\"";
}

bool ContainsNoCase(const char *Text, const std::string &Needle)
{
    // strcasestr would find an empty needle in any text. Returning false here makes an object
    // without a name match nothing.
    if (Text == nullptr || Needle.empty())
        return false;
    return strcasestr(Text, Needle.c_str()) != nullptr;
}

void ReplaceIn(IPObjectStruct *PObj, int Id, const char *OldName, const char *NewName)
{
    const char *Text = Attr(PObj, Id);
    if (Text == nullptr)
        return;
    // The new text is complete in its own string before the setter runs, so Text is no longer
    // needed when the attribute is overwritten. An absent attribute stays absent.
    std::string New = VrnDspReplaceQuotedName(Text, OldName, NewName);
    AttrIDSetObjectStrAttrib(PObj, Id, New.c_str());
}

/* The items of a parameter string after its first ';', each up to the next */
/* ';' outside double quotes.                                                */
std::vector<std::string> ParamItems(const char *Params)
{
    // The quotes stay in the items, since callers test the letter and quote at the front. For
    // example, Fx;O"A;B";N1 gives the two items O"A;B" and N1: the ';' inside the quotes does not
    // split.
    std::vector<std::string> Items;
    const char *p = Params != nullptr ? std::strchr(Params, ';') : nullptr;
    if (p == nullptr)
        return Items;
    std::string Cur;
    bool InQuote = false;
    for (p++; *p; p++) {
        if (*p == '"')
            InQuote = !InQuote;
        if (*p == ';' && !InQuote) {
            Items.push_back(Cur);
            Cur.clear();
        } else {
            Cur += *p;
        }
    }
    // An empty item between two ';' is kept, so callers must test for it, but a text ending in ';'
    // gets no extra item.
    if (!Cur.empty())
        Items.push_back(Cur);
    return Items;
}

} // namespace

std::vector<std::string> VrnDspQuotedNames(const char *Text)
{
    std::vector<std::string> Names;
    for (const char *p = Text != nullptr ? std::strchr(Text, '"') : nullptr; p != nullptr;) {
        const char *Close = std::strchr(p + 1, '"');
        if (Close == nullptr)
            break;
        Names.emplace_back(p + 1, Close - p - 1);
        // The search goes on behind the closing quote, so quotes are taken in pairs and the
        // separators between names are not mistaken for names: "A","B" gives A and B.
        p = std::strchr(Close + 1, '"');
    }
    return Names;
}

std::string VrnDspReplaceQuotedName(const char *Text, const char *OldName, const char *NewName)
{
    std::string Src(Text != nullptr ? Text : "");
    // Names that differ only in case count as equal here, so such a rename returns the text
    // unchanged.
    if (OldName == nullptr || NewName == nullptr || *OldName == 0 || strcasecmp(OldName, NewName) == 0)
        return Src;
    std::size_t OldLen = std::strlen(OldName);
    std::string Out;
    std::size_t i = 0;
    while (i < Src.size()) {
        // A match needs a quote directly before and directly after the name. With OldName Box,
        // "box" is replaced but "Box2" is not, because the character after the third letter is no
        // quote. The index test comes first and keeps the look-ahead inside the text.
        if (Src[i] == '"' && i + 1 + OldLen < Src.size() && Src[i + 1 + OldLen] == '"' &&
            strncasecmp(Src.c_str() + i + 1, OldName, OldLen) == 0) {
            Out += '"';
            Out += NewName;
            // Skips the opening quote and the old name but not the closing quote, which is still
            // to be copied from the source.
            i += 1 + OldLen;
            continue;
        }
        Out += Src[i++];
    }
    return Out;
}

// Succeeds only when the first item starts with G and a quote: Fx;G"abc";N1 gives abc. Without a
// closing quote the rest of the item is taken. On false, Text is not written.
bool VrnDspGetFirstTextParam(const IPObjectStruct *PObj, std::string *Text)
{
    std::vector<std::string> Items = ParamItems(Attr(PObj, VRN_DSP_ATTR_PARAM_STRING));
    if (Items.empty() || Items[0].size() < 2 || Items[0][0] != 'G' || Items[0][1] != '"')
        return false;
    std::size_t Close = Items[0].find('"', 2);
    *Text = Items[0].substr(2, Close == std::string::npos ? std::string::npos : Close - 2);
    return true;
}

bool VrnDspGetCreatorStrId(const IPObjectStruct *PObj, std::string *StrId)
{
    const char *Params = Attr(PObj, VRN_DSP_ATTR_PARAM_STRING);
    const char *Semi = Params != nullptr ? std::strchr(Params, ';') : nullptr;
    if (Semi == nullptr)
        return false;
    // The ID is what stands before the first ';', less a leading F: FBOX;N1 gives BOX. A text with
    // nothing before the ';' gives an empty ID and still returns true.
    const char *Start = *Params == 'F' ? Params + 1 : Params;
    *StrId = std::string(Start, Semi > Start ? Semi - Start : 0);
    return true;
}

bool VrnDspGetCreatorTooltip(const IPObjectStruct *PObj, std::string *Tooltip)
{
    std::string StrId;
    if (!VrnDspGetCreatorStrId(PObj, &StrId))
        return false;
    const char *Tip = VrnDspSceneModeller().FuncTooltipByStrId(StrId.c_str());
    *Tooltip = Tip != nullptr ? Tip : "UNKNOWN";
    return true;
}

// Adding is repeatable: a name already listed, in whatever case, is not added again. An empty
// attribute is treated like an absent one, which matters because removing the last dependent
// leaves an empty text behind.
void VrnDspAddDependent(IPObjectStruct *PObj, const char *Name)
{
    if (PObj == nullptr)
        return;
    std::string Q = Quoted(Name);
    const char *Old = Attr(PObj, VRN_DSP_ATTR_DEPENDENTS);
    if (Old == nullptr || *Old == 0) {
        AttrIDSetObjectStrAttrib(PObj, VRN_DSP_ATTR_DEPENDENTS, Q.c_str());
        return;
    }
    // The needle includes its quotes, so Box is not taken as present just because "Box2" is
    // listed.
    if (ContainsNoCase(Old, Q))
        return;
    std::string New = std::string(Old) + "," + Q;
    AttrIDSetObjectStrAttrib(PObj, VRN_DSP_ATTR_DEPENDENTS, New.c_str());
}

void VrnDspRemoveDependent(IPObjectStruct *PObj, const char *Name)
{
    const char *Old = Attr(PObj, VRN_DSP_ATTR_DEPENDENTS);
    if (Old == nullptr)
        return;
    std::string Text(Old), Q = Quoted(Name);
    std::size_t At = Text.find(Q);
    if (At == std::string::npos)
        return;
    // One separator character is dropped on each side of the name, whatever it is, and a single
    // ',' is put back if names remain on both sides. Removing B from "A","B","C" leaves "A" and
    // "C", joined as "A","C"; removing A leaves no leading comma.
    std::string Before = Text.substr(0, At), After = Text.substr(At + Q.size());
    if (!Before.empty())
        Before.pop_back();
    if (!After.empty())
        After.erase(0, 1);
    std::string New = !Before.empty() && !After.empty() ? Before + "," + After : Before + After;
    AttrIDSetObjectStrAttrib(PObj, VRN_DSP_ATTR_DEPENDENTS, New.c_str());
}

IPObjectStruct *VrnDspLookupReference(const char *Name, IPObjectStruct *List, bool AcceptBaseName)
{
    // A given list replaces the scenes completely: a name missing from it is not searched for
    // elsewhere, and AcceptBaseName has no effect.
    if (List != nullptr)
        return VrnDspFindKernelObjectByName(Name, List);
    VrnDBClass *DB = VrnDspGetSceneDB();
    VrnDspDbObjectClass *Node = DB != nullptr ? DB->FindObjectByName(Name, false, AcceptBaseName, false) : nullptr;
    return Node != nullptr ? Node->Obj : nullptr;
}

bool VrnDspSetObjectAttributeByName(const char *Name, const char *Dependent)
{
    IPObjectStruct *PObj = VrnDspLookupReference(Name, nullptr, false);
    if (PObj == nullptr)
        return false;
    VrnDspAddDependent(PObj, Dependent);
    return true;
}

// Looks up the quoted names of the parameter string and keeps those that are objects. With
// CheckBack an object counts only if its own dependents text names PObj too, which leaves out
// one-sided links. An object named twice is returned twice.
std::vector<IPObjectStruct *> VrnDspGetDependencies(const IPObjectStruct *PObj, IPObjectStruct *List, bool CheckBack)
{
    std::vector<IPObjectStruct *> Result;
    std::vector<std::string> Names = VrnDspQuotedNames(Attr(PObj, VRN_DSP_ATTR_PARAM_STRING));
    std::string Self = Quoted(PObj != nullptr ? PObj->ObjName : "");
    // Starts at 1 because the first quoted text is the object's own name; starting at 0 could make
    // the object its own dependency.
    for (std::size_t i = 1; i < Names.size(); i++) {
        IPObjectStruct *Dep = VrnDspLookupReference(Names[i].c_str(), List, false);
        if (Dep == nullptr)
            continue;
        if (CheckBack && !ContainsNoCase(Attr(Dep, VRN_DSP_ATTR_DEPENDENTS), Self))
            continue;
        Result.push_back(Dep);
    }
    return Result;
}

// The dependents text serves as a list of candidates: an object is returned if its parameter
// string or auxiliary parameter still mentions this one. One that does so in both is returned
// twice, so the size of the result is not a count of dependents. The callers here just loop over
// it or test it for being empty.
std::vector<IPObjectStruct *> VrnDspGetDependents(const IPObjectStruct *PObj, IPObjectStruct *List)
{
    std::vector<IPObjectStruct *> Result;
    std::string Self(PObj != nullptr && PObj->ObjName != nullptr ? PObj->ObjName : "");
    for (const std::string &Name : VrnDspQuotedNames(Attr(PObj, VRN_DSP_ATTR_DEPENDENTS))) {
        IPObjectStruct *Dep = VrnDspLookupReference(Name.c_str(), List, false);
        if (Dep == nullptr)
            continue;
        if (ContainsNoCase(Attr(Dep, VRN_DSP_ATTR_PARAM_STRING), Self))
            Result.push_back(Dep);
        if (ContainsNoCase(Attr(Dep, VRN_DSP_ATTR_AUX_PARAMS), Self))
            Result.push_back(Dep);
    }
    return Result;
}

// Tests PObj's own parameter string first, then goes down through its confirmed dependencies, with
// Depth as the number of further steps. If C is made from B and B from A, asking whether C depends
// on A gives false at Depth 0 and true at Depth 1. The falling Depth also ends the recursion when
// the links form a loop.
bool VrnDspDependsOn(const IPObjectStruct *PObj, IPObjectStruct *List, const char *Name, int Depth)
{
    if (ContainsNoCase(Attr(PObj, VRN_DSP_ATTR_PARAM_STRING), Quoted(Name)))
        return true;
    if (Depth <= 0)
        return false;
    for (IPObjectStruct *Dep : VrnDspGetDependencies(PObj, List, true))
        if (VrnDspDependsOn(Dep, List, Name, Depth - 1))
            return true;
    return false;
}

// Name is the object whose dependencies are searched, ObjName the one searched for. An unknown
// Name gives false.
bool VrnDspDependsOnByName(const char *Name, const char *ObjName, int Depth)
{
    IPObjectStruct *PObj = VrnDspLookupReference(Name, nullptr, false);
    return PObj != nullptr && VrnDspDependsOn(PObj, nullptr, ObjName, Depth);
}

void VrnDspRenameInParams(IPObjectStruct *PObj, const char *OldName, const char *NewName)
{
    ReplaceIn(PObj, VRN_DSP_ATTR_PARAM_STRING, OldName, NewName);
    ReplaceIn(PObj, VRN_DSP_ATTR_AUX_PARAMS, OldName, NewName);
}

void VrnDspRenameInDependents(IPObjectStruct *PObj, const char *OldName, const char *NewName)
{
    ReplaceIn(PObj, VRN_DSP_ATTR_DEPENDENTS, OldName, NewName);
}

void VrnDspRenameInDependencies(const char *NewName, IPObjectStruct *PObj, IPObjectStruct *List, const char *OldName)
{
    if (PObj == nullptr)
        return;
    // The items are copies, so the loop can go on undisturbed while the parameter string they came
    // from is rewritten below.
    std::vector<std::string> Items = ParamItems(Attr(PObj, VRN_DSP_ATTR_PARAM_STRING));
    for (const std::string &Item : Items) {
        if (Item.empty())
            continue;
        if (Item[0] == 'O') {
            std::vector<std::string> Ref = VrnDspQuotedNames(Item.c_str());
            if (Ref.empty())
                continue;
            // Object items may match by base name, so the object found can have a different name
            // from the one written.
            IPObjectStruct *Found = VrnDspLookupReference(Ref[0].c_str(), List, true);
            if (Found == nullptr)
                continue;
            VrnDspRenameInDependents(Found, OldName, NewName);
            const char *FoundName = Found->ObjName != nullptr ? Found->ObjName : "";
            // The parameter string is then brought into line with the object's real name. If
            // O"Box" led to an object named Box_#3, the text becomes O"Box_#3" and later exact
            // lookups succeed.
            if (strcasecmp(FoundName, Ref[0].c_str()) != 0) {
                std::string FoundCopy(FoundName);
                VrnDspRenameInParams(PObj, Ref[0].c_str(), FoundCopy.c_str());
                TarvexLogWarnPrintf("Object with no unique ID detected and renamed: \"%s\" to \"%s\".\n",
                                    Ref[0].c_str(), FoundCopy.c_str());
            }
        } else if (Item.size() > 1 && Item[0] == 'L' && (Item[1] == 'F' || Item[1] == 'O')) {
            /* Object-name lists: the writer uses 'O', older texts 'F'. */
            for (const std::string &Name : VrnDspQuotedNames(Item.c_str()))
                if (IPObjectStruct *Found = VrnDspLookupReference(Name.c_str(), List, false))
                    VrnDspRenameInDependents(Found, OldName, NewName);
        }
    }
    for (const std::string &Name : VrnDspQuotedNames(Attr(PObj, VRN_DSP_ATTR_AUX_PARAMS)))
        if (IPObjectStruct *Found = VrnDspLookupReference(Name.c_str(), List, false))
            VrnDspRenameInDependents(Found, OldName, NewName);
}

// A rename touches three places: the object's own texts, the dependents lists of the objects it is
// made from, and the texts of the objects made from it. The object's own dependents text is just
// read, since it names the others. Node or object NULL counts as nothing to do and gives true.
bool VrnDspRenameObjectReferences(VrnDspDbObjectClass *Node, const char *OldName, const char *NewName)
{
    IPObjectStruct *PObj = Node != nullptr ? Node->Obj : nullptr;
    if (PObj == nullptr)
        return true;
    std::string Old(OldName != nullptr ? OldName : (PObj->ObjName != nullptr ? PObj->ObjName : ""));
    std::string New(NewName != nullptr ? NewName : "");
    VrnDspRenameInParams(PObj, Old.c_str(), New.c_str());
    VrnDspRenameInDependencies(New.c_str(), PObj, nullptr, Old.c_str());
    for (const std::string &Name : VrnDspQuotedNames(Attr(PObj, VRN_DSP_ATTR_DEPENDENTS))) {
        IPObjectStruct *Dep = VrnDspLookupReference(Name.c_str(), nullptr, false);
        // The object itself is left out because its own texts were renamed above.
        if (Dep == nullptr || Dep == PObj)
            continue;
        // This is a coarse test on part of the text. The rename behind it still matches whole
        // quoted names, so finding Box inside "Box2" changes nothing.
        if (ContainsNoCase(Attr(Dep, VRN_DSP_ATTR_PARAM_STRING), Old) ||
            ContainsNoCase(Attr(Dep, VRN_DSP_ATTR_AUX_PARAMS), Old))
            VrnDspRenameInParams(Dep, Old.c_str(), New.c_str());
    }
    return true;
}

/* ---- Node operations --------------------------------------------------- */

bool VrnDspDbObjectClass::HasParamString() const
{
    return Kind == VRN_DSP_KIND_GEOMETRY && Attr(Obj, VRN_DSP_ATTR_PARAM_STRING) != nullptr;
}

std::vector<IPObjectStruct *> VrnDspDbObjectClass::GetDependencies(bool CheckBack) const
{
    return VrnDspGetDependencies(Obj, nullptr, CheckBack);
}

std::vector<IPObjectStruct *> VrnDspDbObjectClass::GetDependents() const
{
    return VrnDspGetDependents(Obj, nullptr);
}

// Levels are stored on the dependents' nodes, not on this one. The result tells whether there were
// dependents at all, which is what keeps the level passes of UpdateDependents going.
bool VrnDspDbObjectClass::SetDependentsLevel(int Level) const
{
    std::vector<IPObjectStruct *> Deps = GetDependents();
    for (IPObjectStruct *d : Deps)
        if (VrnDspDbObjectClass *n = VrnDspNodeOfObject(d))
            n->DependencyLevel = Level;
    return !Deps.empty();
}

bool VrnDspDbObjectClass::DependsOn(const char *Name, int Depth) const
{
    return VrnDspDependsOn(Obj, nullptr, Name, Depth);
}

void VrnDspDbObjectClass::RegisterAsDependent() const
{
    // The back link is what gets written here, so it cannot be demanded yet: with CheckBack true,
    // a new object's dependencies would be filtered out. Removal below asks for it, as there is
    // nothing to remove from an object that does not list this one.
    for (IPObjectStruct *Dep : GetDependencies(false))
        VrnDspSetObjectAttributeByName(Dep->ObjName, GetName(true));
}

void VrnDspDbObjectClass::RemoveFromDependencies() const
{
    for (IPObjectStruct *Dep : GetDependencies(true))
        VrnDspRemoveDependent(Dep, GetName(true));
}

// L is the level of this node, 0 for the start of an update. The result is false when updating is
// switched off, the level limit is reached or an edit fails, and true when there was nothing to
// update.
bool VrnDspDbObjectClass::UpdateDependents(int L)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr || !VrnDspGetSceneHost()->ConfigProps()->DpndAutoUpdate || Obj == nullptr)
        return false;
    if (GetDependencies(false).empty() && GetDependents().empty())
        return true;

    std::vector<VrnDspDbObjectClass *> Candidates;
    if (DB->ActiveScene != nullptr && DB->ActiveScene->GeomRoot != nullptr)
        DB->ActiveScene->GeomRoot->CollectAll(Candidates);
    Candidates.insert(Candidates.end(), DB->TempObjects.begin(), DB->TempObjects.end());
    // Runs backwards so that erasing an entry does not shift the ones still to be looked at. This
    // node stays even without dependencies of its own, because the levels start from it.
    for (int i = static_cast<int>(Candidates.size()) - 1; i >= 0; i--) {
        VrnDspDbObjectClass *n = Candidates[i];
        if (n->Obj == nullptr || (n != this && n->GetDependencies(true).empty()))
            Candidates.erase(Candidates.begin() + i);
    }
    // Only an update starting at level 0 clears the old levels; one starting higher keeps those
    // already given.
    if (L == 0)
        for (VrnDspDbObjectClass *n : Candidates)
            n->DependencyLevel = -1;
    DependencyLevel = L;

    int i = L;
    // Each pass hands level i + 1 to the dependents of the nodes at level i, and a node reached
    // again by a longer path is moved up. If B is made from A, and C from A and B, C first gets 1
    // and then 2, so it is evaluated after B.
    for (; i < VRN_DSP_MAX_DEPENDENCY_LEVEL; i++) {
        bool Any = false;
        // SetDependentsLevel stands before Any in the condition because it must run for each node
        // of the level; the other way round, the first hit would skip the rest.
        for (VrnDspDbObjectClass *n : Candidates)
            if (n->DependencyLevel == i)
                Any = n->SetDependentsLevel(i + 1) || Any;
        if (!Any)
            break;
    }
    // Reached when no pass ran out of dependents, as happens in a loop. Nothing has been
    // re-evaluated at this point.
    if (i >= VRN_DSP_MAX_DEPENDENCY_LEVEL) {
        TarvexLogErrPrintf("Maximal recursion level (%d), in dependency updating, was reached.  "
                           "Possibly a loop in dependency graph.\n",
                           VRN_DSP_MAX_DEPENDENCY_LEVEL);
        return false;
    }

    /* Re-evaluation replaces objects and nodes: look them up by name anew. */
    std::vector<std::string> Names;
    for (VrnDspDbObjectClass *n : Candidates)
        Names.emplace_back(n->GetName());
    // Starts one above L, so this node itself is not evaluated again, and rises so that inputs are
    // renewed before the objects made from them.
    for (int Level = L + 1; Level < VRN_DSP_MAX_DEPENDENCY_LEVEL; Level++) {
        for (const std::string &Name : Names) {
            VrnDspDbObjectClass *n = DB->FindObjectByName(Name.c_str(), false, false, true);
            if (n == nullptr || n->DependencyLevel != Level)
                continue;
            if (VrnDspGetSceneHost()->RunPanelOfObject(Name.c_str()) != 0 || DB->IsTempObject(n))
                continue;
            // The first failed edit ends the whole update; the remaining names and levels are not
            // visited.
            if (!VrnDspSceneModeller().EditObjectParams(n, Level))
                return false;
        }
    }
    return true;
}
