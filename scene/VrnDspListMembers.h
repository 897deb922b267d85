/*****************************************************************************
* The members of a kernel list object in order, read straight from its       *
* NULL-terminated array: the kernel's indexed access recounts the list on   *
* every call, which makes loops over large lists quadratic. A NULL or non-  *
* list object has no members. The list must not change during the loop.    *
*****************************************************************************/
#ifndef VRN_DSP_LIST_MEMBERS_H
#define VRN_DSP_LIST_MEMBERS_H

#include "vorn/ip_types.h"

/* Whether PObj is a list object (NULL is not). */
inline bool VrnDspIsListObj(const IPObjectStruct *PObj)
{
    return PObj != nullptr && PObj->ObjType == IP_OBJ_LIST_OBJ;
}

class VrnDspListMembersRange {
public:
    class Iterator {
    public:
        Iterator(IPObjectStruct *const *p, IPObjectStruct *const *End) : p(p), End(End) {}
        IPObjectStruct *operator*() const { return *p; }
        Iterator &operator++()
        {
            ++p;
            return *this;
        }
        /* Any iterator at the terminator (or past the room) equals end(). */
        bool operator!=(const Iterator &) const { return p != End && *p != nullptr; }

    private:
        IPObjectStruct *const *p, *const *End;
    };

    explicit VrnDspListMembersRange(const IPObjectStruct *PObj)
    {
        if (PObj != nullptr && PObj->ObjType == IP_OBJ_LIST_OBJ && PObj->U.Lst.PObjList != nullptr) {
            First = PObj->U.Lst.PObjList;
            Last = First + PObj->U.Lst.ListMaxLen;
        }
    }
    Iterator begin() const { return Iterator(First, Last); }
    Iterator end() const { return Iterator(Last, Last); }

private:
    IPObjectStruct *const *First = nullptr, *const *Last = nullptr;
};

inline VrnDspListMembersRange VrnDspListMembers(const IPObjectStruct *PObj)
{
    return VrnDspListMembersRange(PObj);
}

#endif /* VRN_DSP_LIST_MEMBERS_H */
