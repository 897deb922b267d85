/* User-defined functions and procedures: definition from a ':' statement,
 * calls in two fresh data-base levels (locals, then parameters), FNFREE. */
#include <cstring>
#include <strings.h>
#include <vector>

#include "inpt_prsr.h"

// Keeps user functions in a linked list headed here, with their names mirrored in the USR_FN_LIST
// object. InptEvalDefineUserFunc splits a ':' statement into parameters, locals and a checked
// body, and links a new record after the checks pass. InptEvalCallUserFunc copies all three for a
// call, binds the body copy to the copied objects, pushes two levels, evaluates, and stores a copy
// of RETURN in the calling node. It depends on two orders set by the definition: parameters as
// written, and RETURN as the last local. EndCall undoes a call on normal, failed and thrown exits.
InptUserFuncStruct *GlblUserFunctions = nullptr;

namespace {

constexpr int MAX_PARAMS = 20;

// Null when the name is missing or bound to something other than a list; callers then skip the
// bookkeeping.
IPObjectStruct *UsrFnList()
{
    IPObjectStruct *l = VornDBGetObjByName("USR_FN_LIST");
    return l != nullptr && IP_IS_OLST_OBJ(l) ? l : nullptr;
}

void DeleteFromUsrFnList(const char *Name)
{
    IPObjectStruct *l = UsrFnList();
    if (l == nullptr)
        return;
    // Runs backwards, so a deletion does not shift the entries still to be visited.
    for (int i = IPListObjectLength(l) - 1; i >= 0; i--) {
        IPObjectStruct *s = IPListObjectGet(l, i);
        if (IP_IS_STR_OBJ(s) && strcasecmp(s->U.Str, Name) == 0) {
            IPListObjectDelete(l, i, false);
            InptUnref(s);
        }
    }
}

/* Drops the undefined variable the parser made for a name. */
void DropParserVariable(const char *Name)
{
    IPObjectStruct *PObj = VornDBGetObjByName(Name);
    if (PObj != nullptr && IP_IS_UNDEF_OBJ(PObj))
        VornDBRemoveObject(PObj, true);
}

bool ChainHasName(const IPObjectStruct *Chain, const char *Name)
{
    for (; Chain != nullptr; Chain = Chain->Pnext)
        if (Chain->ObjName != nullptr && std::strcmp(Chain->ObjName, Name) == 0)
            return true;
    return false;
}

const char *NodeName(const ParseTree *t)
{
    return t != nullptr && t->Object != nullptr && t->Object->ObjName != nullptr ? t->Object->ObjName : "";
}

// A new record is not in the global list yet, so it is emptied and deleted directly. An existing
// one is unlinked as well: its old contents were cleared when the redefinition began, so a failed
// redefinition removes the function altogether.
bool DefinitionError(InptUserFuncStruct *UF, bool IsNew, int Code, const std::string &Detail)
{
    InptSetEvalError(Code, Detail);
    if (IsNew) {
        InptEvalRemoveUserFunc(UF, false);
        delete UF;
    } else
        InptEvalRemoveUserFunc(UF, true);
    return false;
}

// Follows the right-hand chain, taking the left side of a separator as the current statement; the
// last element has no separator and ends the loop. Returns a name for the warning, or null.
const char *FreedLocal(const InptUserFuncStruct *UF, const ParseTree *Body)
{
    while (Body != nullptr) {
        const ParseTree *Stmt = Body;
        if (Body->Kind == INPT_TKN_COLON || Body->Kind == INPT_TKN_COMMA) {
            Stmt = Body->Left;
            Body = Body->Right;
        } else
            Body = nullptr;
        if (Stmt == nullptr)
            continue;
        // A left side can be a chain of its own, which is searched before the walk goes on.
        if (Stmt->Kind == INPT_TKN_COLON || Stmt->Kind == INPT_TKN_COMMA) {
            if (const char *n = FreedLocal(UF, Stmt))
                return n;
            continue;
        }
        if (Stmt->Kind != INPT_TKN_FREE)
            return nullptr;
        const ParseTree *Arg = Stmt->Right;
        if (Arg == nullptr || Arg->Object == nullptr)
            return "Unknown";
        const char *n = NodeName(Arg);
        if (ChainHasName(UF->Params, n) || ChainHasName(UF->Locals, n))
            return n;
    }
    return nullptr;
}

void FreeChain(IPObjectStruct *Chain);

/* Ends a call: the levels pushed for it are popped with their objects, and
 * the lists that found no room on the level stack are freed. */
void EndCall(ParseTree *Body, IPObjectStruct *Params, bool ParamsPushed, IPObjectStruct *Locals, bool LocalsPushed)
{
    InptPrsrFreeTree(Body);
    // Parameters were pushed after the locals, so they are on top and must be popped first.
    if (ParamsPushed)
        VornDBPopLevel(true);
    else
        FreeChain(Params);
    if (LocalsPushed)
        VornDBPopLevel(true);
    else
        FreeChain(Locals);
}

void FreeChain(IPObjectStruct *Chain)
{
    while (Chain != nullptr) {
        // The successor is saved and the link cut before the release, since the object may be gone
        // afterwards.
        IPObjectStruct *Next = Chain->Pnext;
        Chain->Pnext = nullptr;
        InptUnref(Chain);
        Chain = Next;
    }
}

} // namespace

// With Unlink false the record stays at its address, emptied, so that a redefinition can refill it
// while call nodes keep pointing to it. With Unlink true the record is deleted, and UF must not be
// used afterwards.
void InptEvalRemoveUserFunc(InptUserFuncStruct *UF, bool Unlink)
{
    FreeChain(UF->Params);
    FreeChain(UF->Locals);
    InptPrsrFreeTree(UF->Body);
    UF->Params = UF->Locals = nullptr;
    UF->Body = nullptr;
    UF->NumParams = 0;
    if (!Unlink)
        return;
    DeleteFromUsrFnList(UF->Name);
    for (InptUserFuncStruct **pp = &GlblUserFunctions; *pp != nullptr; pp = &(*pp)->Next) {
        if (*pp == UF) {
            *pp = UF->Next;
            break;
        }
    }
    delete UF;
}

void InptEvalFreeAllFuncs()
{
    // Removal with unlinking takes the head off the list, so the loop ends.
    while (GlblUserFunctions != nullptr)
        InptEvalRemoveUserFunc(GlblUserFunctions, true);
}

// A name frees one function, compared without case, and an unknown name does nothing. A null or
// empty name frees the functions listed in USR_FN_LIST.
void InptEvalFreeFunc(const char *Name)
{
    if (Name != nullptr && Name[0] != 0) {
        for (InptUserFuncStruct *UF = GlblUserFunctions; UF != nullptr; UF = UF->Next) {
            if (strcasecmp(UF->Name, Name) == 0) {
                InptEvalRemoveUserFunc(UF, true);
                return;
            }
        }
        return;
    }
    IPObjectStruct *l = UsrFnList();
    // Names are copied first because removing a function also deletes its entry from the list
    // being read.
    std::vector<std::string> Names;
    for (int i = 0; l != nullptr && i < IPListObjectLength(l); i++)
        if (IP_IS_STR_OBJ(IPListObjectGet(l, i)))
            Names.push_back(IPListObjectGet(l, i)->U.Str);
    for (const std::string &n : Names)
        InptEvalFreeFunc(n.c_str());
}

// Expects the tree that InptIsUserFuncDef accepts on the left of a ':' node, with locals and body
// on the right. The body is moved out of Root; the rest stays with the caller.
void InptEvalDefineUserFunc(ParseTree *Root)
{
    ParseTree *Header = Root->Left;
    const char *FuncName = NodeName(Header->Left);
    char Name[31];
    std::strncpy(Name, FuncName, sizeof(Name) - 1);
    // strncpy adds no terminator when the name fills the space. Names are cut to 30 characters, so
    // two that agree in the first 30 share one record.
    Name[sizeof(Name) - 1] = 0;

    InptUserFuncStruct *UF = GlblUserFunctions;
    while (UF != nullptr && std::strcmp(UF->Name, Name) != 0)
        UF = UF->Next;
    bool IsNew = UF == nullptr;
    if (IsNew) {
        UF = new InptUserFuncStruct{};
        std::strcpy(UF->Name, Name);
    } else
        InptEvalRemoveUserFunc(UF, false);
    UF->IsFunction = Header->Right->Kind == INPT_TKN_USER_FUNC_DEF;
    DropParserVariable(Name);
    DropParserVariable("RETURN");

    /* Parameters, in order. */
    ParseTree *Args = Header->Right->Right;
    int Count = InptPrsrCountArgs(Args);
    // Appending through Tail keeps the written order, which matters because a call pairs parameter
    // i with Args[i].
    IPObjectStruct **Tail = &UF->Params;
    for (int i = 0; i < Count; i++) {
        ParseTree *a = InptPrsrNthArgument(Args, i, Count);
        if (a->Kind != INPT_TKN_PARAMETER) {
            DefinitionError(UF, IsNew, IE_ERR_TYPE_MISMATCH,
                            std::string("Func \"") + Name + "\", parameter " + std::to_string(i + 1));
            return;
        }
        const char *p = NodeName(a);
        if (ChainHasName(UF->Params, p)) {
            DefinitionError(UF, IsNew, IE_ERR_DUPLICATE_VAR,
                            std::string("Func \"") + Name + "\", Variable \"" + p + "\"");
            return;
        }
        *Tail = IPAllocObject(p, IP_OBJ_UNDEF, nullptr);
        Tail = &(*Tail)->Pnext;
        DropParserVariable(p);
    }
    if (Count > MAX_PARAMS) {
        DefinitionError(UF, IsNew, IE_ERR_TOO_MANY_PARAMS,
                        std::string("Func \"") + Name + "\", has " + std::to_string(Count) + " parameters (Max " +
                            std::to_string(MAX_PARAMS) + ")");
        return;
    }
    UF->NumParams = Count;

    /* Locals: the leading bare identifiers, newest first, RETURN last. */
    UF->Locals = IPAllocObject("RETURN", IP_OBJ_UNDEF, nullptr);
    // Link addresses the pointer that holds the rest of the statements. For a:b:x=1 it moves past
    // a and b and stops at x=1, which can then be detached in place.
    ParseTree **Link = &Root->Right;
    while (*Link != nullptr) {
        ParseTree *Stmt = (*Link)->Kind == INPT_TKN_COLON ? (*Link)->Left : *Link;
        if (Stmt->Kind != INPT_TKN_PARAMETER)
            break;
        const char *l = NodeName(Stmt);
        if (ChainHasName(UF->Params, l) || ChainHasName(UF->Locals, l)) {
            DefinitionError(UF, IsNew, IE_ERR_DUPLICATE_VAR,
                            std::string("Func \"") + Name + "\", Variable \"" + l + "\"");
            return;
        }
        UF->Locals = IPAllocObject(l, IP_OBJ_UNDEF, UF->Locals);
        DropParserVariable(l);
        if ((*Link)->Kind != INPT_TKN_COLON) {
            // The chain ended on a bare identifier, so there is no body and Body stays null.
            Link = nullptr;
            break;
        }
        Link = &(*Link)->Right;
    }

    if (Link != nullptr) {
        // The body changes owner: clearing the link keeps it alive when Root is freed.
        UF->Body = *Link;
        *Link = nullptr;
    }
    // Must come before the type check. Parameters and locals have no value yet, and untagged they
    // would be refused as undefined objects.
    InptPrsrMarkToBeAssigned(UF->Body);
    if (UF->Body != nullptr && InptPrsrTypeCheck(UF->Body, 0) == INPT_ERROR_EXPR) {
        std::string Detail;
        int Code = InptEvalError(&Detail);
        // The check can refuse a tree without recording a code, as for && on operands that are not
        // numeric; a type mismatch is reported then.
        DefinitionError(UF, IsNew, Code != 0 ? Code : IE_ERR_TYPE_MISMATCH, Detail);
        return;
    }
    if (IsNew) {
        UF->Next = GlblUserFunctions;
        GlblUserFunctions = UF;
        if (IPObjectStruct *l = UsrFnList())
            IPListObjectAppend(l, InptRef(IPGenSTRObject(Name)));
    }
    if (const char *Freed = FreedLocal(UF, UF->Body))
        VornNonFatalError("Free of local variable \"%s\" may result in unpredictable results.", Freed);
}

// Args must hold an evaluated node for each parameter. Returns Root with the result in its Object,
// or null. Null also follows a procedure that ran normally, so the pending error state tells
// success from failure.
ParseTree *InptEvalCallUserFunc(ParseTree *Root, ParseTree **Args)
{
    InptUserFuncStruct *UF = Root->UserFunction;
    /* A call needs two levels; without them (runaway recursion) it fails
     * rather than running on at the current level. */
    if (VornDBGetDepth() + 2 > INPT_MAX_DB_LEVELS) {
        TarvexInterpPutStr("Error: Stack of Object DB is full.\n");
        InptSetEvalError(IE_ERR_FATAL_ERROR, std::string("Stack of Object DB is full in \"") + UF->Name + "\"");
        return nullptr;
    }
    IPObjectStruct *Params = IPCopyObjectList(UF->Params, true);
    IPObjectStruct *Locals = IPCopyObjectList(UF->Locals, true);
    // A private copy of the body lets recursive calls bind their own variables and leaves the
    // stored one unchanged.
    ParseTree *Body = InptPrsrCopyTree(UF->Body);
    int Debug = GlblState.DebugFunc;
    if (Debug > 0)
        TarvexInterpPrintf("***** DEBUG FUNC: invoking \"%s\"\n", UF->Name);

    IPObjectStruct *LastLocal = nullptr;
    for (IPObjectStruct *l = Locals; l != nullptr; l = l->Pnext) {
        // This one reference belongs to the chain or level; RebindVariable adds one for each node
        // it binds.
        l->RefCount = 1;
        RebindVariable(Body, l);
        LastLocal = l;
    }
    bool LocalsPushed = VornDBPushLevel(Locals), ParamsPushed = false;

    // Counts are set for the whole chain before any argument is examined, because a failure at one
    // parameter makes EndCall release the later ones too.
    for (IPObjectStruct *p = Params; p != nullptr; p = p->Pnext)
        p->RefCount = 1;
    int i = 0;
    for (IPObjectStruct *p = Params; p != nullptr; p = p->Pnext, i++) {
        IPObjectStruct *a = Args[i]->Object;
        if (a == nullptr || IP_IS_UNDEF_OBJ(a)) {
            InptSetEvalError(IE_ERR_UNDEF_OBJECT, std::string(UF->Name) + "'s parameter " + std::to_string(i + 1) +
                                                      " (" + p->ObjName + ").");
            // Parameters are not on a level yet, so their chain is freed directly, while the
            // locals are popped if they were pushed.
            EndCall(Body, Params, false, Locals, LocalsPushed);
            return nullptr;
        }
        IPCopyObject(p, a, false);
        RebindVariable(Body, p);
        // A count still at 1 means no node of the body was bound to this parameter. It draws a
        // warning and the call goes on.
        if (p->RefCount == 1)
            VornNonFatalError("Parameter \"%s\" is not used in function \"%s\"\n", p->ObjName, UF->Name);
        if (Debug > 2) {
            TarvexInterpPrintf("***** DEBUG FUNC %s: parameter %d =\n", UF->Name, i);
            InptPrintObject(p);
        }
    }
    ParamsPushed = VornDBPushLevel(Params);
    if (Debug > 4) {
        TarvexInterpPrintf("***** DEBUG FUNC %s: global variable list =\n", UF->Name);
        double Zero = 0;
        VornDBPrintAllObjs(&Zero);
    }

    try {
        InptPrsrEvalTree(Body, INPT_STATEMENT_DEPTH);
    } catch (...) {
        /* An unwind to the driver must not leave the call's levels behind. */
        EndCall(Body, Params, ParamsPushed, Locals, LocalsPushed);
        throw;
    }

    IPObjectStruct *Result = nullptr;
    if (LastLocal == nullptr || LastLocal->ObjName == nullptr || std::strcmp(LastLocal->ObjName, "RETURN") != 0)
        VornFatalError("Must have return value as last local\n");
    else if (UF->IsFunction) {
        if (!IP_IS_UNDEF_OBJ(LastLocal)) {
            // The result has to be copied before EndCall, which releases the locals. Clearing the
            // name keeps the copy from passing as a variable called RETURN.
            Result = IPCopyObject(nullptr, LastLocal, false);
            IPSetObjectName(Result, nullptr);
            if (Debug > 2) {
                TarvexInterpPrintf("***** DEBUG FUNC %s: return value =\n", UF->Name);
                InptPrintObject(Result);
            }
        } else if (!InptEvalErrorPending() && !InptParseErrorPending())
            InptSetEvalError(IE_ERR_NO_RETURN_VAL, UF->Name);
    } else if (Debug > 0)
        TarvexInterpPrintf("***** DEBUG FUNC: leaving \"%s\"\n", UF->Name);

    EndCall(Body, Params, ParamsPushed, Locals, LocalsPushed);
    if (Result == nullptr)
        return nullptr;
    // The node may still hold the result of an earlier evaluation, which is released before the
    // new one takes its place.
    InptUnref(Root->Object);
    Root->Object = InptRef(Result);
    return Root;
}
