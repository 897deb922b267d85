/* List access, object sizes and coordinates. */
#include <string>

#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"

#include "bi_common.h"
#include "inpt_builtins.h"

namespace {

// Reads objects by number: members of lists, and the size and parts of other objects.
// BiGetObjectSize and Coord share a convention for geometry: a chain of several records is counted
// and indexed by record, a single curve, surface or polygon by its control points or vertices.
// Coord picks the part by object type and builds a new object for it; null stands for a part that
// does not exist, which BiGetObjectCoord reports. The chain helpers walk Pnext and accept an empty
// chain.
template <typename T> int ChainLen(const T *p)
{
    int n = 0;
    for (; p != nullptr; p = p->Pnext)
        n++;
    return n;
}

// Gives null for a negative i and past the end. In a chain of 3, i = 3 walks off with i down to 0
// and returns the null p, while i = 5 stops with 2 left.
template <typename T> const T *ChainNth(const T *p, int i)
{
    for (; p != nullptr && i > 0; i--)
        p = p->Pnext;
    return i == 0 ? p : nullptr;
}

double MvarTotalLength(const MvarMVStruct *MV)
{
    // Multiplied in double, since a mesh of many directions could overflow an int.
    double n = 1;
    for (int d = 0; d < MV->Dim; d++)
        n *= MV->Lengths[d];
    return n;
}

IPObjectStruct *CtlPtOf(CagdPointType PType, CagdRType *const *Points, int Index)
{
    CagdRType Coords[CAGD_MAX_PT_SIZE] = {};
    bool Rational = CAGD_IS_RATIONAL_PT(PType);
    int n = CAGD_NUM_OF_PT_COORD(PType);
    // A non-rational point has no weight row, so the weight is preset to 1; for a rational type
    // the loop starts at 0 and overwrites it. Index must already be in range.
    Coords[0] = 1.0;
    for (int c = Rational ? 0 : 1; c <= n; c++)
        Coords[c] = Points[c][Index];
    return IPGenCTLPTObject(PType, Coords);
}

IPObjectStruct *SrfCtlPt(const CagdSrfStruct *Srf, int i)
{
    // i is the flat mesh index with U fastest: a 4 by 3 mesh takes 0 to 11, and 6 is u = 2, v = 1.
    if (i < 0 || i >= Srf->ULength * Srf->VLength)
        return nullptr;
    return CtlPtOf(Srf->PType, Srf->Points, i);
}

// With several polygons i picks a polygon, returned as a copy; with one it picks a vertex,
// returned as a vector with a copy of the vertex's attributes.
IPObjectStruct *PolyCoord(const IPObjectStruct *PObj, int i)
{
    const IPPolygonStruct *Pl = PObj->U.Pl;
    if (Pl != nullptr && Pl->Pnext != nullptr) {
        const IPPolygonStruct *P = ChainNth(Pl, i);
        if (P == nullptr || i < 0)
            return nullptr;
        IPObjectStruct *r = IPGenPOLYObject(IPCopyPolygon(P));
        // Just the two low tag bits come from the source object: 0x11 with a source of 0x02 gives
        // 0x12.
        r->Tags = (r->Tags & ~3u) | (PObj->Tags & 3u);
        return r;
    }
    if (Pl == nullptr || i < 0 || i >= IPVrtxListLen(Pl->PVertex))
        return nullptr;
    const IPVertexStruct *V = Pl->PVertex;
    // The range test above lets this walk go without a null check.
    for (int k = 0; k < i; k++)
        V = V->Pnext;
    IPObjectStruct *r = IPGenVECObject(V->Coord[0], V->Coord[1], V->Coord[2]);
    r->AttrList = AttrCopyAttributes(V->Attr);
    return r;
}

/* Member i of a chain of several as a new object, or NULL when out of range. */
template <typename T, typename CopyFunc, typename GenFunc>
IPObjectStruct *MemberCopy(const T *Chain, int i, CopyFunc Copy, GenFunc Gen)
{
    const T *m = i >= 0 ? ChainNth(Chain, i) : nullptr;
    return m != nullptr ? Gen(Copy(m)) : nullptr;
}

IPObjectStruct *Coord(IPObjectStruct *PObj, int i)
{
    switch (PObj->ObjType) {
    case IP_OBJ_POLY: return PolyCoord(PObj, i);
    case IP_OBJ_POINT:
    case IP_OBJ_VECTOR: return i >= 0 && i < 3 ? IPGenNUMValObject(PObj->U.Pt[i]) : nullptr;
    case IP_OBJ_PLANE: return i >= 0 && i < 4 ? IPGenNUMValObject(PObj->U.Plane[i]) : nullptr;
    // Read row by row: i = 6 is row 1, column 2.
    case IP_OBJ_MATRIX: return i >= 0 && i < 16 ? IPGenNUMValObject((*PObj->U.Mat)[i / 4][i % 4]) : nullptr;
    case IP_OBJ_INSTANCE: return i >= 0 && i < 16 ? IPGenNUMValObject(PObj->U.Instance->Mat[i / 4][i % 4]) : nullptr;
    case IP_OBJ_CURVE: {
        const CagdCrvStruct *Crv = PObj->U.Crvs;
        if (Crv->Pnext != nullptr)
            return MemberCopy(Crv, i, CagdCrvCopy, IPGenCRVObject);
        return i >= 0 && i < Crv->Length ? CtlPtOf(Crv->PType, Crv->Points, i) : nullptr;
    }
    case IP_OBJ_SURFACE: {
        const CagdSrfStruct *Srf = PObj->U.Srfs;
        if (Srf->Pnext != nullptr)
            return MemberCopy(Srf, i, CagdSrfCopy, IPGenSRFObject);
        return SrfCtlPt(Srf, i);
    }
    case IP_OBJ_TRIMSRF: {
        const TrimSrfStruct *TSrf = PObj->U.TrimSrfs;
        if (TSrf->Pnext != nullptr)
            return MemberCopy(TSrf, i, TrimSrfCopy, IPGenTRIMSRFObject);
        return SrfCtlPt(TSrf->Srf, i);
    }
    case IP_OBJ_TRIVAR: {
        const TrivTVStruct *TV = PObj->U.Trivars;
        if (TV->Pnext != nullptr)
            return MemberCopy(TV, i, TrivTVCopy, IPGenTRIVARObject);
        return i >= 0 && i < TV->UVPlane * TV->WLength ? CtlPtOf(TV->PType, TV->Points, i) : nullptr;
    }
    case IP_OBJ_MULTIVAR: {
        /* The control points are stored in the kernel's mesh order. */
        const MvarMVStruct *MV = PObj->U.MultiVars;
        if (MV->Pnext != nullptr)
            return MemberCopy(MV, i, MvarMVCopy, IPGenMULTIVARObject);
        return i >= 0 && i < MvarTotalLength(MV) ? CtlPtOf(MV->PType, MV->Points, i) : nullptr;
    }
    // A single model has no numbered parts, so it gives null whatever i is.
    case IP_OBJ_MODEL:
        return PObj->U.Mdls->Pnext != nullptr ? MemberCopy(PObj->U.Mdls, i, MdlModelCopy, IPGenMODELObject) : nullptr;
    case IP_OBJ_VMODEL:
        return PObj->U.VMdls->Pnext != nullptr ? MemberCopy(PObj->U.VMdls, i, VMdlVModelCopy, IPGenVMODELObject)
                                               : nullptr;
    // Gives the character's code; the cast keeps codes above 127 from turning negative where char
    // is signed.
    case IP_OBJ_STRING: {
        int n = static_cast<int>(std::string(PObj->U.Str).size());
        return i >= 0 && i < n ? IPGenNUMValObject(static_cast<unsigned char>(PObj->U.Str[i])) : nullptr;
    }
    // List members count from 1 here, hence i - 1, and come back as copies.
    case IP_OBJ_LIST_OBJ:
        return i >= 1 && i <= IPListObjectLength(PObj) ? IPCopyObject(nullptr, IPListObjectGet(PObj, i - 1), false)
                                                       : nullptr;
    // Index 0 is the weight, which rational types alone have; the coordinates start at 1.
    case IP_OBJ_CTLPT: {
        int PType = PObj->U.CtlPt.PtType;
        int First = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
        return i >= First && i <= CAGD_NUM_OF_PT_COORD(PType) ? IPGenNUMValObject(PObj->U.CtlPt.Coords[i]) : nullptr;
    }
    default: return nullptr;
    }
}

} // namespace

// The index is handed on unrounded, unlike in BiSetSubObjectName and BiGetObjectCoord.
IPObjectStruct *BiRefNthList(void **Args)
{
    return InptListMember(BiObj(Args, 0), BiNum(Args, 1));
}

void BiSnocList(void **Args)
{
    IPObjectStruct *PObj = BiObj(Args, 0), *List = BiObj(Args, 1);
    if (!IP_IS_OLST_OBJ(List)) {
        TarvexInterpPutStr("None list object ignored.");
        return;
    }
    // A copy is appended, so adding a list to itself does not make it its own member. The name is
    // then set explicitly, with null for a missing or empty one.
    IPObjectStruct *Copy = IPCopyObject(nullptr, PObj, false);
    IPSetObjectName(Copy, PObj->ObjName != nullptr && PObj->ObjName[0] != 0 ? PObj->ObjName : nullptr);
    IPListObjectAppend(List, InptRef(Copy));
}

// Null means there is no such member; a member without a name still gives a string object.
IPObjectStruct *BiGetSubObjectName(void **Args)
{
    IPObjectStruct *m = InptListMember(BiObj(Args, 0), BiNum(Args, 1));
    if (m == nullptr)
        return nullptr;
    return IPGenSTRObject(m->ObjName != nullptr ? m->ObjName : "");
}

void BiSetSubObjectName(void **Args)
{
    IPSetSubObjectName(BiObj(Args, 0), InptRound(BiNum(Args, 1)), BiStr(Args, 2));
}

double BiGetObjectSize(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    switch (PObj->ObjType) {
    case IP_OBJ_POLY: {
        const IPPolygonStruct *Pl = PObj->U.Pl;
        if (Pl == nullptr)
            return 0;
        return Pl->Pnext != nullptr ? ChainLen(Pl) : IPVrtxListLen(Pl->PVertex);
    }
    case IP_OBJ_POINT:
    case IP_OBJ_VECTOR: return 3;
    case IP_OBJ_PLANE: return 4;
    case IP_OBJ_CURVE: return PObj->U.Crvs->Pnext != nullptr ? ChainLen(PObj->U.Crvs) : PObj->U.Crvs->Length;
    case IP_OBJ_SURFACE: {
        const CagdSrfStruct *s = PObj->U.Srfs;
        return s->Pnext != nullptr ? ChainLen(s) : s->ULength * s->VLength;
    }
    case IP_OBJ_STRING: return static_cast<double>(std::string(PObj->U.Str).size());
    case IP_OBJ_LIST_OBJ: return IPListObjectLength(PObj);
    // Two neighbouring types share a coordinate count, so offsets 4 and 5 from CAGD_PT_BASE both
    // give 3. A rational type returns it negated, as -3, which keeps the two apart.
    case IP_OBJ_CTLPT: {
        int t = PObj->U.CtlPt.PtType;
        int n = (t - CAGD_PT_BASE) / 2 + 1;
        return CAGD_IS_RATIONAL_PT(t) ? -n : n;
    }
    case IP_OBJ_TRIMSRF: {
        const TrimSrfStruct *t = PObj->U.TrimSrfs;
        return t->Pnext != nullptr ? ChainLen(t) : t->Srf->ULength * t->Srf->VLength;
    }
    case IP_OBJ_TRIVAR: {
        const TrivTVStruct *t = PObj->U.Trivars;
        return t->Pnext != nullptr ? ChainLen(t) : t->ULength * t->VLength * t->WLength;
    }
    // A single triangular mesh of Length 4 has 4 * 5 / 2 = 10 points.
    case IP_OBJ_TRISRF: {
        const TrngTriangSrfStruct *t = PObj->U.TriSrfs;
        return t->Pnext != nullptr ? ChainLen(t) : t->Length * (t->Length + 1) / 2;
    }
    // Models are counted by chain length even when single, which gives 1.
    case IP_OBJ_MODEL: return ChainLen(PObj->U.Mdls);
    case IP_OBJ_VMODEL: return ChainLen(PObj->U.VMdls);
    case IP_OBJ_MULTIVAR: {
        const MvarMVStruct *m = PObj->U.MultiVars;
        return m->Pnext != nullptr ? ChainLen(m) : MvarTotalLength(m);
    }
    default: TarvexInterpPutStr("Sizeof: cannot compute object size."); return 0;
    }
}

IPObjectStruct *BiGetObjectCoord(void **Args)
{
    IPObjectStruct *r = Coord(BiObj(Args, 0), InptRound(BiNum(Args, 1)));
    if (r == nullptr)
        TarvexInterpPutStr("Coord: Out of range or wrong object type.");
    return r;
}
