/* The built-ins owned by the interpreter: constructors of the basic values,
 * list access, matrices from rows and the interpreter's own procedures. */
#include <cmath>
#include <cstring>

#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/mat_lib.h"

#include "inpt_builtins.h"
#include "inpt_prsr.h"
#include "TarvexInterpHost.h"

namespace {

// Slot i must hold the address of a double, as the calling convention passes numbers; an object in
// that slot would be misread.
double Num(void **Args, int i)
{
    return *static_cast<double *>(Args[i]);
}

IPObjectStruct *Obj(void **Args, int i)
{
    return static_cast<IPObjectStruct *>(Args[i]);
}

} // namespace

double InptBiClientExecute(void **)
{
    return 0.0;
}

// Stops at the first NaN or infinity with one report under Name. The constructors below call it
// before building anything, so a refused value leaves no object to free.
bool InptAllFinite(const char *Name, std::initializer_list<double> Values)
{
    for (double v : Values)
        if (!std::isfinite(v)) {
            VornNonFatalError("%s: coordinates must be finite numbers (not NaN or infinite).", Name);
            return false;
        }
    return true;
}

IPObjectStruct *InptBiGenPoint(void **Args)
{
    if (!InptAllFinite("POINT", {Num(Args, 0), Num(Args, 1), Num(Args, 2)}))
        return nullptr;
    return IPGenPTObject(Num(Args, 0), Num(Args, 1), Num(Args, 2));
}

IPObjectStruct *InptBiGenVector(void **Args)
{
    if (!InptAllFinite("VECTOR", {Num(Args, 0), Num(Args, 1), Num(Args, 2)}))
        return nullptr;
    return IPGenVECObject(Num(Args, 0), Num(Args, 1), Num(Args, 2));
}

IPObjectStruct *InptBiGenPlane(void **Args)
{
    if (!InptAllFinite("PLANE", {Num(Args, 0), Num(Args, 1), Num(Args, 2), Num(Args, 3)}))
        return nullptr;
    return IPGenPLANEObject(Num(Args, 0), Num(Args, 1), Num(Args, 2), Num(Args, 3));
}

IPObjectStruct *InptListMember(IPObjectStruct *List, double Pos)
{
    if (List == nullptr || !IP_IS_OLST_OBJ(List)) {
        VornNonFatalError("None list object ignored.");
        return nullptr;
    }
    // Rounding comes before the range test: in a list of three, 3.4 picks the third member, while
    // 3.6 becomes 4 and is refused.
    int i = InptRound(Pos);
    if (i < 1 || i > IPListObjectLength(List)) {
        VornNonFatalError("Out of range of list.");
        return nullptr;
    }
    // This is the list's own member, not a copy, so the caller must not free it.
    return IPListObjectGet(List, i - 1);
}

IPObjectStruct *InptBiGetNthList(void **Args)
{
    IPObjectStruct *m = InptListMember(Obj(Args, 0), Num(Args, 1));
    // Callers of an object function get a new object, so the member is copied and the list keeps
    // its own.
    return m != nullptr ? IPCopyObject(nullptr, m, false) : nullptr;
}

IPObjectStruct *InptBiGenMatObjectGeneric(void **Args)
{
    IPObjectStruct *Rows = Obj(Args, 0);
    VrnMatType Mat;
    MatGenUnitMat(Mat);
    auto Fail = [](const char *Msg) -> IPObjectStruct * {
        TarvexInterpPutStr(Msg);
        return nullptr;
    };
    if (!IP_IS_OLST_OBJ(Rows))
        return Fail("Matrix: Not object list object!");
    // Longer input is accepted, but just the first four rows and columns are read: a 5 by 5 list
    // yields its upper left 4 by 4 part.
    if (IPListObjectLength(Rows) < 4)
        return Fail("Matrix: Four rows expected, found less");
    for (int i = 0; i < 4; i++) {
        const IPObjectStruct *RowObj = IPListObjectGet(Rows, i);
        if (!IP_IS_OLST_OBJ(RowObj))
            return Fail("None list object found in list");
        if (IPListObjectLength(RowObj) < 4)
            return Fail("Matrix: Four columns expected, found less.");
        for (int j = 0; j < 4; j++) {
            const IPObjectStruct *e = IPListObjectGet(RowObj, j);
            if (!IP_IS_NUM_OBJ(e))
                return Fail("Numeric value expected.");
            Mat[i][j] = e->U.R;
        }
    }
    return IPGenMATObject(Mat);
}

IPObjectStruct *InptBiGetNilList(void **)
{
    return IPGenLISTObject(nullptr);
}

IPObjectStruct *InptBiNoObject(void **)
{
    // NULL is the regular result here and comes without a report, unlike the NULL of the
    // constructors above.
    return nullptr;
}

IPObjectStruct *InptBiVornState(void **Args)
{
    return VornSetVornState(static_cast<const char *>(Args[0]), Obj(Args, 1));
}

void InptBiExit(void **)
{
    VornExit0();
}

void InptBiReset(void **)
{
    VornReset();
}

void InptBiViewObject(void **Args)
{
    IPObjectStruct *PObj = Obj(Args, 0);
    // Without graphics the host is not called from here, so viewing does nothing.
    if (!GlblState.DoGraphics)
        return;
    // Both conditions must hold: a string object named COMMAND_X is dropped, but a polygon of that
    // name, or a string named otherwise, is still sent.
    if (IP_IS_STR_OBJ(PObj) && PObj->ObjName != nullptr && std::strncmp(PObj->ObjName, "COMMAND_", 8) == 0)
        return;
    // InptBiClientWrite takes its object from slot 1 and does not read slot 0, hence the empty
    // first entry.
    void *CwArgs[2] = {nullptr, PObj};
    InptBiClientWrite(CwArgs);
}

/* The scene keeps closed polygons with circular vertex lists; point lists */
/* and polylines stay open.                                                 */
void VornClientNormalizePolys(IPObjectStruct *PObj)
{
    // Two clear low tag bits mark a polygon; other poly objects pass through unchanged. Lists are
    // walked recursively, so polygons in nested lists are reached too.
    if (IP_IS_POLY_OBJ(PObj) && (PObj->Tags & 3u) == 0)
        GMVrtxListToCircOrLin(PObj->U.Pl, true);
    else if (IP_IS_OLST_OBJ(PObj))
        for (int i = 0; i < IPListObjectLength(PObj); i++)
            VornClientNormalizePolys(IPListObjectGet(PObj, i));
}

void InptBiClientWrite(void **Args)
{
    // The host takes over what it is given, and the steps below change the object in place.
    // Working on a copy leaves the script's object with its own vertex lists and attributes.
    IPObjectStruct *Copy = IPCopyObject(nullptr, Obj(Args, 1), true);
    if (Copy == nullptr)
        return;
    // Cuts the copy off from any chain, so that a single object enters the scene.
    Copy->Pnext = nullptr;
    VornClientNormalizePolys(Copy);
    AttrIDFreeObjectAttribute(Copy, 443);
    // Ownership passes to the host here; the copy must not be used or freed afterwards.
    TarvexInterpHostHooks()->InsertObject(Copy);
}

void InptBiNoEffect(void **) {}

void InptBiInclude(void **Args)
{
    // A string argument is the text itself, so the slot is cast directly, without the extra
    // dereference that Num makes.
    InptPrsrFileInclude(static_cast<const char *>(Args[0]));
}

void InptBiExec(void **Args)
{
    VornExecOneLine(static_cast<const char *>(Args[0]));
}

void InptBiLogFile(void **Args)
{
    VornLogPrintSetup(Obj(Args, 0));
}

void InptBiError(void **Args)
{
    VornNonFatalErrorStr(static_cast<const char *>(Args[0]));
}

void InptBiFnFree(void **Args)
{
    InptEvalFreeFunc(static_cast<const char *>(Args[0]));
}

void InptBiQuery(void **Args)
{
    // Passes on the address of the number, not its value.
    VornQuery(static_cast<double *>(Args[0]));
}

void InptBiVarList(void **Args)
{
    VornDBPrintAllObjs(static_cast<double *>(Args[0]));
}
