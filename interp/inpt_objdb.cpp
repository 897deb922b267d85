/* The object data base: a stack of variable levels, each a Pnext chain of
 * named objects holding one reference for the level. Look-up goes from the
 * deepest level down to the globals. */
#include <climits>
#include <cstring>

#include "inpt_prsr.h"
#include "vorn/ip_files.h"
#include "VrnDspBsLog.h"

namespace {

// Keeps the interpreter's named objects in a fixed array of chains, one per level, threaded
// through each object's own Pnext; GlblDepth is the deepest level in use. Insertion goes to the
// head of the deepest chain and takes a reference, which removal or the freeing of the level gives
// back. Any change to the chains also advances GlblGeneration, so a caller that stored an earlier
// VornDBGeneration value can tell that a pointer it looked up may be stale.
constexpr int MAX_LEVELS = INPT_MAX_DB_LEVELS;

// Levels count from 1 and slot 0 stays empty, hence the extra element.
IPObjectStruct *GlblLevels[MAX_LEVELS + 1] = {};
int GlblDepth = 1;
unsigned long GlblGeneration = 0;

} // namespace

/* The interpreter counts every holder in RefCount; the kernel counts only
 * holders beyond one owner. List members are therefore released here, one
 * by one, before the kernel frees the list shell. */
void InptReleaseListMembers(IPObjectStruct *PObj)
{
    if (PObj == nullptr || !IP_IS_OLST_OBJ(PObj))
        return;
    int n = IPListObjectLength(PObj);
    for (int i = 0; i < n; i++)
        InptUnref(IPListObjectGet(PObj, i));
    // The slots still hold pointers to members that may be gone, so the list is cut at index 0
    // before anyone walks it again.
    IPListObjectInsert(PObj, 0, nullptr);
}

// Assigns 1 instead of adding, so it suits only members that have no counted holder yet; an
// earlier count would be lost. Nested lists are treated the same way.
void InptHoldListMembers(IPObjectStruct *PObj)
{
    if (PObj == nullptr || !IP_IS_OLST_OBJ(PObj))
        return;
    for (int i = 0; i < IPListObjectLength(PObj); i++) {
        IPObjectStruct *m = IPListObjectGet(PObj, i);
        m->RefCount = 1;
        InptHoldListMembers(m);
    }
}

void InptUnref(IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return;
    // An object that was never referenced goes from 0 to -1 and is freed too, so one call disposes
    // of a fresh result.
    if (--PObj->RefCount <= 0) {
        PObj->RefCount = 0;
        InptReleaseListMembers(PObj);
        IPFreeObject(PObj);
    }
}

int InptRound(double r)
{
    /* Out of range (and NaN) saturates rather than overflowing the cast. */
    if (!(r > -2147483648.0))
        return r != r ? 0 : INT_MIN;
    if (!(r < 2147483647.0))
        return INT_MAX;
    // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<int>(r < 0.0 ? r - 0.5 : r + 0.5);
}

// The result is borrowed: no reference is taken. Within a level the newest object of a name is met
// first.
IPObjectStruct *VornDBGetObjByName(const char *Name)
{
    for (int l = GlblDepth; l >= 1; l--)
        for (IPObjectStruct *p = GlblLevels[l]; p != nullptr; p = p->Pnext)
            if (p->ObjName != nullptr && std::strcmp(p->ObjName, Name) == 0)
                return p;
    return nullptr;
}

unsigned long VornDBGeneration()
{
    return GlblGeneration;
}

void VornDBInsertObject(IPObjectStruct *PObj)
{
    GlblGeneration++;
    // An object has a single Pnext and so can sit on one chain only; inserting one that is already
    // chained would break its old chain.
    PObj->Pnext = GlblLevels[GlblDepth];
    GlblLevels[GlblDepth] = InptRef(PObj);
}

void VornDBRemoveObject(IPObjectStruct *PObj, bool Free)
{
    for (int l = GlblDepth; l >= 1; l--) {
        // Walking the links instead of the objects lets the head be unlinked like any other. The
        // match is by identity, not by name. With Free false the data base's reference passes to
        // the caller.
        for (IPObjectStruct **pp = &GlblLevels[l]; *pp != nullptr; pp = &(*pp)->Pnext) {
            if (*pp == PObj) {
                GlblGeneration++;
                *pp = PObj->Pnext;
                PObj->Pnext = nullptr;
                if (Free)
                    InptUnref(PObj);
                return;
            }
        }
    }
}

static void FreeLevel(int l)
{
    GlblGeneration++;
    IPObjectStruct *p = GlblLevels[l];
    GlblLevels[l] = nullptr;
    while (p != nullptr) {
        // The link is read first, because InptUnref may free p.
        IPObjectStruct *Next = p->Pnext;
        p->Pnext = nullptr;
        InptUnref(p);
        p = Next;
    }
}

bool VornDBPushLevel(IPObjectStruct *List)
{
    if (GlblDepth >= MAX_LEVELS) {
        TarvexInterpPutStr("Error: Stack of Object DB is full.\n");
        return false;
    }
    GlblGeneration++;
    // The chain is adopted as it stands, without new references, so each object must arrive with
    // one for FreeLevel to drop. On a full stack the chain stays with the caller.
    GlblLevels[++GlblDepth] = List;
    return true;
}

int VornDBPopLevel(bool Free)
{
    GlblGeneration++;
    if (Free)
        FreeLevel(GlblDepth);
    else
        GlblLevels[GlblDepth] = nullptr;
    // Level 1 is emptied but never popped.
    if (GlblDepth > 1)
        GlblDepth--;
    return 1;
}

void VornDBFreeAll()
{
    for (int l = GlblDepth; l >= 1; l--)
        FreeLevel(l);
    GlblDepth = 1;
}

IPObjectStruct *VornDBGetLevelList(int Level)
{
    return Level >= 1 && Level <= GlblDepth ? GlblLevels[Level] : nullptr;
}

int VornDBGetDepth()
{
    return GlblDepth;
}

void VornDBRemoveUndefined()
{
    for (int l = 1; l <= GlblDepth; l++) {
        IPObjectStruct **pp = &GlblLevels[l];
        while (*pp != nullptr) {
            IPObjectStruct *p = *pp;
            if (IP_IS_UNDEF_OBJ(p)) {
                GlblGeneration++;
                *pp = p->Pnext;
                p->Pnext = nullptr;
                TarvexInterpPrintf("Error: undefined object \"%s\" has been removed from global data base.\n",
                                   p->ObjName != nullptr ? p->ObjName : "");
                InptUnref(p);
            } else
                pp = &p->Pnext;
        }
    }
}

void VornDBPrintAllObjs(double *n)
{
    bool Full = InptRound(*n) != 0;
    TarvexLogPutStr("VORN Interpreter objects:\n\n", VRN_DSP_LOG_INTERP_WARN);
    for (int l = 1; l <= GlblDepth; l++)
        for (const IPObjectStruct *p = GlblLevels[l]; p != nullptr; p = p->Pnext) {
            if (Full)
                TarvexLogPutStr("    ", VRN_DSP_LOG_INTERP_INFO);
            TarvexLogInterpInfoPrintf("Object \"%s\", type \"%s\".\n", p->ObjName != nullptr ? p->ObjName : "",
                                      IPObjTypeAsString(p));
            if (Full) {
                /* The object's description: its data in the kernel's text form. */
                IPPrintFuncType Old = IPSetPrintFunc(TarvexLogPrintLine);
                IPPutObjectToFile2(nullptr, p, 4);
                IPSetPrintFunc(Old);
            }
        }
}

void VornDBInsertListNames(IPObjectStruct *List, bool Keep)
{
    if (List == nullptr || !IP_IS_OLST_OBJ(List))
        return;
    for (int i = 0; i < IPListObjectLength(List); i++) {
        IPObjectStruct *m = IPListObjectGet(List, i);
        if (m->ObjName != nullptr && m->ObjName[0] != 0 && VornDBGetObjByName(m->ObjName) == nullptr) {
            // The count becomes 1 for the list, and VornDBInsertObject then raises it to 2, so
            // dropping either holder leaves the object alive.
            if (Keep && m->RefCount == 0)
                m->RefCount = 1; /* The list's own hold, counted as ours. */
            VornDBInsertObject(Keep ? m : IPCopyObject(nullptr, m, true));
        }
        VornDBInsertListNames(m, Keep);
    }
}
