/* Depth-first traversal of object hierarchies, with instances followed
 * under their matrices and the copy and invisibility switches honoured. */
#include <cstring>

#include "ip/ip_internal.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/mat_lib.h"

namespace {

// Walks an object tree depth first and hands its objects to a callback together with the matrix in
// force at that point. Visit passes the matrix unchanged to list members, replaces an instance by
// the object it names under a combined matrix, and sends what remains to Leaf. The switches are
// read again at each object, so a callback that changes them affects the rest of the walk.
constexpr int MaxInstanceDepth = 64;

struct Traversal {
    const IPObjectStruct *InstanceSpace;
    IPApplyObjFuncType ApplyFunc;
    void *Data;
    bool PrntInstances;
};

void Leaf(const Traversal &T, IPObjectStruct *PObj, const VrnMatType Mat)
{
    VrnMatType M;
    // The callback gets its own matrix, so writing to it cannot disturb the one shared with
    // sibling objects.
    std::memcpy(M, Mat, sizeof(VrnMatType));
    if (!vrn_ip::TraverseCopyOn()) {
        T.ApplyFunc(PObj, M, T.Data);
        return;
    }
    // The copy lives only for the duration of the call, so the callback must not keep a pointer to
    // it. If no copy can be made, the object is passed over.
    IPObjectStruct *Copy = IPCopyObject(nullptr, PObj, 1);
    if (Copy == nullptr)
        return;
    T.ApplyFunc(Copy, M, T.Data);
    IPFreeObject(Copy);
}

void Visit(const Traversal &T, IPObjectStruct *PObj, const VrnMatType Mat, int Depth)
{
    // An invisible list is skipped here with its whole subtree, before its members are looked at.
    if (PObj == nullptr || (!vrn_ip::TraverseInvisibleOn() && vrn_ip::IsInvisible(PObj)))
        return;
    if (PObj->ObjType == IP_OBJ_LIST_OBJ) {
        for (int i = 0; IPObjectStruct *m = IPListObjectGet(PObj, i); i++)
            Visit(T, m, Mat, Depth);
        return;
    }
    // An instance that cannot be resolved, or that finds itself under its name, falls through to
    // Leaf with Mat as inherited; its own matrix is then not applied.
    if (PObj->ObjType == IP_OBJ_INSTANCE && PObj->U.Instance != nullptr && PObj->U.Instance->Name != nullptr &&
        T.InstanceSpace != nullptr) {
        IPObjectStruct *Named =
            IPGetObjectByName(PObj->U.Instance->Name, const_cast<IPObjectStruct *>(T.InstanceSpace), 0);
        if (Named != nullptr && Named != PObj) {
            // Depth grows per instance followed, not per list level. Two objects that instance
            // each other would otherwise recurse forever; here the branch ends once 64 instances
            // are nested.
            if (Depth >= MaxInstanceDepth) {
                IPFatalError(LIB_ERR_DEGENERATE);
                return;
            }
            if (T.PrntInstances)
                VornInformationMsgPrintf("Instance of \"%s\"\n", PObj->U.Instance->Name);
            VrnMatType M;
            MatMultTwo4by4(M, PObj->U.Instance->Mat, Mat);
            Visit(T, Named, M, Depth + 1);
            return;
        }
    }
    Leaf(T, PObj, Mat);
}

} // namespace

void IPTraverseObjHierarchy(IPObjectStruct *PObj, const IPObjectStruct *InstanceSpace, IPApplyObjFuncType ApplyFunc,
                            void *Data, const VrnMatType Mat, VrnBType PrntInstances)
{
    if (ApplyFunc == nullptr) {
        IPFatalError(LIB_ERR_NULL_ARGUMENT);
        return;
    }
    VrnMatType Unit;
    if (Mat == nullptr)
        MatGenUnitMat(Unit);
    const Traversal T{InstanceSpace, ApplyFunc, Data, PrntInstances != 0};
    Visit(T, PObj, Mat != nullptr ? Mat : Unit, 0);
}

void IPTraverseObjListHierarchy(IPObjectStruct *PObjList, const VrnMatType Mat, IPApplyObjFuncType ApplyFunc,
                                void *Data)
{
    // The chain is its own instance space, so an instance in it can name an object anywhere in the
    // chain, before or after itself.
    for (IPObjectStruct *PObj = PObjList; PObj != nullptr; PObj = PObj->Pnext)
        IPTraverseObjHierarchy(PObj, PObjList, ApplyFunc, Data, Mat, 0);
}
