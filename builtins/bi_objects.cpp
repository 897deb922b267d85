/* Measures and queries of objects: polygon counts, areas and volumes,
 * bounding boxes, mesh sizes, variable lookup, instances, list splitting
 * triangulation and directions over the sphere. */
#include <cctype>
#include <string>

#include "vorn/cagd_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/triv_lib.h"

#include "bi_common.h"

namespace {

constexpr int DirCol = 1301, DirRow = 1302, DirDepth = 1303;

// Returns an upper-case copy of s, the form in which names are passed to VornDBGetObjByName below.
// The caller's string is not changed.
std::string Upper(const char *s)
{
    std::string u = s;
    // std::toupper is undefined for negative values other than EOF, and a plain char above 127 may
    // be negative, so each byte goes through unsigned char first.
    for (char &c : u)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// Prints Msg and gives 0, so that it can stand as the last arm of a conditional expression: a bad
// direction yields a message and a size of 0 in one step.
double MeshSizeMsg(const char *Msg)
{
    TarvexInterpPutStr(Msg);
    return 0;
}

// DirDepth has no meaning on a surface and ends in the message like an unknown code.
double SrfMeshSize(const CagdSrfStruct *Srf, int Dir)
{
    return Dir == DirCol ? Srf->ULength : Dir == DirRow ? Srf->VLength : MeshSizeMsg("MeshSize: undefined direction.");
}

} // namespace

double BiPolyCountPolys(void **Args)
{
    return IPPolyListLen(BiObj(Args, 0)->U.Pl);
}

// The first matching kind picks the kernel routine. An object of none of the three kinds has area
// 0, and no message is printed.
double BiGetObjectArea(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    if (IP_IS_POLY_OBJ(PObj))
        return GMPolyObjectArea(PObj, false);
    if (IP_IS_CRV_OBJ(PObj))
        return SymbCrvEnclosedAreaEval(PObj->U.Crvs);
    if (IP_IS_SRF_OBJ(PObj))
        return CagdSrfArea(PObj->U.Srfs, 0.001);
    return 0;
}

double BiPolyObjectVolume(void **Args)
{
    return GMPolyObjectVolume(BiObj(Args, 0));
}

/* The volume of the trivariate's first record (N rounded: 0 the region  */
/* covered, otherwise with the parametrisation's orientation).            */
double BiEvalTrivarVolume(void **Args)
{
    return TrivTVVolume(BiObj(Args, 0)->U.Trivars, InptRound(BiNum(Args, 1)));
}

double BiGetMeshSize(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    // Dir matters for surfaces, trimmed surfaces, trivariates and multivariates only. Curves and
    // triangular surfaces return their Length whatever it is.
    int Dir = InptRound(BiNum(Args, 1));
    switch (PObj->ObjType) {
    case IP_OBJ_SURFACE: return SrfMeshSize(PObj->U.Srfs, Dir);
    // A trimmed surface is measured by the mesh of its underlying surface; the trimming curves
    // play no part.
    case IP_OBJ_TRIMSRF: return SrfMeshSize(PObj->U.TrimSrfs->Srf, Dir);
    case IP_OBJ_CURVE: return PObj->U.Crvs->Length;
    case IP_OBJ_TRISRF: return PObj->U.TriSrfs->Length;
    case IP_OBJ_TRIVAR: {
        const TrivTVStruct *TV = PObj->U.Trivars;
        return Dir == DirCol     ? TV->ULength
               : Dir == DirRow   ? TV->VLength
               : Dir == DirDepth ? TV->WLength
                                 : MeshSizeMsg("MeshSize: undefined direction.");
    }
    case IP_OBJ_MULTIVAR: {
        const MvarMVStruct *MV = PObj->U.MultiVars;
        // Here Dir is a zero-based axis, not one of the Dir codes above: with Dim 3 the values 0,
        // 1 and 2 are valid, while 3 or 1301 gives the message and 0.
        return Dir >= 0 && Dir < MV->Dim ? MV->Lengths[Dir] : MeshSizeMsg("MeshSize: invalid direction.");
    }
    default: return MeshSizeMsg("MeshSize: cannot compute non surface object size.");
    }
}

IPObjectStruct *BiComputeBBOXObject(void **Args)
{
    GMBBBoxStruct BBox;
    GMBBComputeBboxObject(BiObj(Args, 0), &BBox);
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    // The list is flat, a minimum and a maximum for each axis in turn: a box with Dim 3 gives six
    // numbers, x min, x max, y min, y max, z min, z max.
    for (int d = 0; d < BBox.Dim; d++) {
        IPListObjectAppend(List, InptRef(IPGenNUMValObject(BBox.Min[d])));
        IPListObjectAppend(List, InptRef(IPGenNUMValObject(BBox.Max[d])));
    }
    return List;
}

// Gives the type code of the named object, or 0 when there is none. The name is upper-cased first,
// so abc and ABC find the same object.
double BiThisObjectIs(void **Args)
{
    const IPObjectStruct *PObj = VornDBGetObjByName(Upper(BiStr(Args, 0)).c_str());
    return PObj != nullptr ? PObj->ObjType : 0;
}

IPObjectStruct *BiGenerateInstance(void **Args)
{
    std::string Name = Upper(BiStr(Args, 0));
    // The instance is made from the name and the matrix alone, so this lookup is what ties it to
    // an existing object.
    if (VornDBGetObjByName(Name.c_str()) == nullptr) {
        TarvexInterpPutStr("INSTANCE: No object by this name to instantiate.");
        return nullptr;
    }
    return IPGenINSTNCObject(Name.c_str(), *BiObj(Args, 1)->U.Mat);
}

IPObjectStruct *BiSplitLnkList2ObjList(void **Args)
{
    IPObjectStruct *List = IPLinkedListToObjList(IPCopyObject(nullptr, BiObj(Args, 0), false));
    InptHoldListMembers(List);
    return List;
}

IPObjectStruct *BiConvertPolysTriangles(void **Args)
{
    /* Attribute 385 asks for a triangulation of general (not convex)        */
    /* polygons: the kernel's ear clipping serves both kinds.                */
    IPObjectStruct *Tris = GMConvertPolysToTriangles(BiObj(Args, 0));
    // A failed triangulation and a flag that rounds to 0 both end here, with Tris handed on as it
    // is.
    if (Tris == nullptr || InptRound(BiNum(Args, 1)) == 0)
        return Tris;
    IPObjectStruct *Regular = GMRegularizePolyModel(Tris, true, 1e-5);
    IPFreeObject(Tris);
    return Regular;
}

IPObjectStruct *BiUniformVectorsonSphere(void **Args)
{
    int n = InptRound(BiNum(Args, 0));
    // n goes in by address and is read again after the call, so the count and the loop below
    // follow whatever the kernel leaves in it. The list holds n + 1 members, the count first.
    VrnVecType *Dirs = GMSphConeGetPtsDensity(&n);
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    IPListObjectAppend(List, InptRef(IPGenNUMValObject(n)));
    for (int i = 0; i < n; i++)
        IPListObjectAppend(List, InptRef(IPGenVECObject(Dirs[i][0], Dirs[i][1], Dirs[i][2])));
    VornFree(Dirs);
    return List;
}
