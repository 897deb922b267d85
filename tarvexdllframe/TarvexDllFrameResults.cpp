/* Handing results to the host, the host's settings a call reads, and the
 * kernel switches a call sets; the selected iso-geometry entered into the
 * scene, the colour-bar legend and triangles of limited edges. */
#include "TarvexDllFrame.h"

#include <cmath>
#include <cstring>

#include "vorn/bsp_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

// Passes finished geometry to the host and wraps related host and kernel calls. The surface and
// curve variants wrap their geometry in an object and go through this function, which sets the
// name before inserting. Other helpers enter a selected object together with its list entry, place
// a colour bar and refine triangles, while a scope object holds a kernel setting for the length of
// a block.
void VrnMdlrDllInsertResult(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, const char *Name, bool ClearTemp)
{
    if (Obj != nullptr) {
        VornFree(Obj->ObjName);
        Obj->ObjName = Name != nullptr && *Name != '\0' ? VornStrdup(Name) : nullptr;
    }
    TarvexMdlrDllInsertModelingFuncObj(FI, Obj, false, false, 2, ClearTemp, true);
}

void VrnMdlrSrfInsertResult(VrnMdlrFuncInfoClass *FI, CagdSrfStruct *Srf, const char *Name)
{
    if (Srf != nullptr)
        VrnMdlrDllInsertResult(FI, IPGenSRFObject(Srf), Name);
}

void VrnMdlrCrvInsertResult(VrnMdlrFuncInfoClass *FI, CagdCrvStruct *Crv, const char *Name)
{
    if (Crv != nullptr)
        VrnMdlrDllInsertResult(FI, IPGenCRVObject(Crv), Name);
}

void VrnMdlrDllWithdrawPreview(VrnMdlrFuncInfoClass *FI)
{
    // A null object with the clearing flag set inserts nothing new and only removes the temporary
    // display.
    TarvexMdlrDllInsertModelingFuncObj(FI, nullptr, false, false, 2, true, true);
}

void VrnMdlrDllConfigTolerances(VrnMdlrFuncInfoClass *FI, double Tols[3])
{
    const auto *Rec = static_cast<const unsigned char *>(TarvexMdlrDllGetConfigProps(FI));
    std::memcpy(Tols, Rec + VRN_MDLR_CONFIG_TOLERANCES_OFFSET, 3 * sizeof(double));
}

// Switches to method 0 and keeps the value the call returns; the destructor passes it back, so
// leaving the block early restores it too.
VrnMdlrDllBspMultScope::VrnMdlrDllBspMultScope() : Saved(BspMultComputationMethod(0)) {}

VrnMdlrDllBspMultScope::~VrnMdlrDllBspMultScope()
{
    BspMultComputationMethod(Saved);
}

void VrnMdlrDllInsertSelection(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, const char *Base,
                               TarvexMdlrDllListValsClass *Names, const std::vector<double> &Params, double Select,
                               int ListIdx)
{
    if (Obj == nullptr)
        return;
    TarvexMdlrDllSetUniqueName(FI, Obj, Base);
    // The unique name may differ from Base, and it is copied before the object goes to the host,
    // because the list entry must match the name really used.
    const std::string Name = Obj->ObjName != nullptr ? Obj->ObjName : Base;
    TarvexMdlrDllInsertModelingNewObj(FI, Obj);
    int At = 0;
    // Params is expected in ascending order, so this finds the first value not below Select: for
    // 0.2 and 0.5, a Select of 0.3 gives index 1.
    while (At < static_cast<int>(Params.size()) && Params[At] < Select)
        At++;
    Names->Insert(At < static_cast<int>(Params.size()) ? At : 0, Name.c_str());
    VrnMdlrDllWriteParam(FI, ListIdx, Names);
    TarvexMdlrDllRequestIntermediateUpdate(FI, true);
}

void VrnMdlrDllShowColourBar(VrnMdlrFuncInfoClass *FI, VrnDspColorMapStruct *Map, const double Pos[3], const char *Name)
{
    IPObjectStruct *Bar = TarvexMdlrDllGetMapColorBarAsPolys(FI, Map, 50);
    if (Bar == nullptr)
        return;
    // The bar is turned a quarter, then scaled, then moved, so the scale factors apply to the
    // turned axes. Pos[2] is a size, not a height: Pos = (1, 2, 4) scales by 0.4 in x and 2 in y
    // and moves by (1, 2, 0).
    VrnMatType Rot, Sc, Tr, M;
    MatGenMatRotZ1(M_PI / 2, Rot);
    MatGenMatScale(0.1 * Pos[2], 0.5 * Pos[2], 1.0, Sc);
    MatGenMatTrans(Pos[0], Pos[1], 0.0, Tr);
    MatMultTwo4by4(M, Rot, Sc);
    MatMultTwo4by4(M, M, Tr);
    GMTransformObjectInPlace(Bar, M);
    IPSetObjectName(Bar, Name);
    TarvexMdlrDllAddTempDisplayObject(FI, Bar, false, 2, 1, true);
    if (auto *Props = reinterpret_cast<unsigned char *>(TarvexMdlrDllGetObjectOGLProps(FI, Bar)))
        Props[VRN_DSP_OBJ_PROP_IGNR_TRNS_OFFSET] = 1;
}

IPObjectStruct *VrnMdlrDllLimitEdges(const IPObjectStruct *Polys, double MaxEdgeLen)
{
    // Written as a negated comparison so that a NaN length is rejected as well.
    if (!(MaxEdgeLen > 0.0) || Polys == nullptr)
        return nullptr;
    IPObjectStruct *Fine = GMConvertPolysToTriangles(Polys);
    if (Fine != nullptr) {
        IPPolygonStruct *Limited = GMLimitTrianglesEdgeLen(Fine->U.Pl, MaxEdgeLen);
        // The limited triangles are a list of their own, so the unrefined list is freed before the
        // object takes the new one.
        IPFreePolygonList(Fine->U.Pl);
        Fine->U.Pl = Limited;
    }
    return Fine;
}
