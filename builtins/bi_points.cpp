/* Point lists of the scripts as kernel points and control points. */
#include "bi_points.h"

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

namespace {

/* The id of the control points' tag, kept on the kernel's copies. */
constexpr int CTLPT_TAG_ATTR = 255;

} // namespace

// Accepts exactly the three kinds that BiPointE3 can read. The list readers below test each member
// with it before converting.
bool BiIsPointObj(const IPObjectStruct *PObj)
{
    return IP_IS_POINT_OBJ(PObj) || IP_IS_VEC_OBJ(PObj) || IP_IS_CTLPT_OBJ(PObj);
}

void BiPointE3(const IPObjectStruct *PObj, CagdRType E3[3])
{
    if (IP_IS_CTLPT_OBJ(PObj)) {
        CagdCoerceToE3(E3, PObj->U.CtlPt.Coords, -1, PObj->U.CtlPt.PtType);
        return;
    }
    // Whatever is not a point is read as a vector here, which is why callers must check with
    // BiIsPointObj first.
    const CagdRType *p = IP_IS_POINT_OBJ(PObj) ? PObj->U.Pt : PObj->U.Vec;
    for (int c = 0; c < 3; c++)
        E3[c] = p[c];
}

CagdCtlPtStruct *BiCtlPtsOfList(const IPObjectStruct *List, bool *BadMember)
{
    *BadMember = false;
    // Tail holds the address of the link to fill next, so members are appended in list order
    // without a special case for the first.
    CagdCtlPtStruct *Head = nullptr, **Tail = &Head;
    const int n = IPListObjectLength(List);
    IPObjectStruct *const *Members = BiMembers(List);
    for (int i = 0; i < n; i++) {
        const IPObjectStruct *e = Members[i];
        if (!BiIsPointObj(e)) {
            *BadMember = true;
            CagdCtlPtFreeList(Head);
            return nullptr;
        }
        CagdCtlPtStruct *Pt;
        if (IP_IS_CTLPT_OBJ(e)) {
            Pt = CagdCtlPtNew(e->U.CtlPt.PtType);
            for (int c = 0; c < CAGD_MAX_PT_SIZE; c++)
                Pt->Coords[c] = e->U.CtlPt.Coords[c];
        } else {
            Pt = CagdCtlPtNew(CAGD_PT_E3_TYPE);
            // The three coordinates go into slots 1 to 3 of Coords; slot 0 stays as CagdCtlPtNew
            // left it.
            BiPointE3(e, &Pt->Coords[1]);
        }
        if (e->AttrList != nullptr)
            Pt->Attr = AttrCopyAttributes(e->AttrList);
        // The tag is set after the attributes are copied, since that copy assigns Pt->Attr and
        // would discard a tag set earlier.
        const int Tag = AttrIDGetObjectIntAttrib(e, CTLPT_TAG_ATTR);
        if (Tag != VORN_ATTR_BAD_INT)
            AttrIDSetIntAttrib(&Pt->Attr, CTLPT_TAG_ATTR, Tag);
        *Tail = Pt;
        Tail = &Pt->Pnext;
    }
    return Head;
}

bool BiE3PtsOfList(const IPObjectStruct *List, BiE3Pts &Pts)
{
    const int n = IPListObjectLength(List);
    IPObjectStruct *const *Members = BiMembers(List);
    // Pts is resized before the members are checked, so after a false result it holds only part of
    // the points and must not be used.
    Pts.resize(n);
    for (int i = 0; i < n; i++) {
        const IPObjectStruct *e = Members[i];
        if (!BiIsPointObj(e))
            return false;
        BiPointE3(e, Pts[i].data());
    }
    return true;
}

CagdPtStruct *BiPtChain(const BiE3Pts &Pts)
{
    CagdPtStruct *Head = nullptr;
    // Going backwards and putting each point in front gives the chain in the order of Pts. The
    // test before the decrement stops the unsigned index at 0, and an empty Pts gives null.
    for (size_t i = Pts.size(); i-- > 0;) {
        CagdPtStruct *P = CagdPtNew();
        for (int c = 0; c < 3; c++)
            P->Pt[c] = Pts[i][c];
        P->Pnext = Head;
        Head = P;
    }
    return Head;
}
