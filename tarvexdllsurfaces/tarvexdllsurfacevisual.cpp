/* Property colouring: a scalar property surface over the tessellated
 * geometry, each vertex coloured through the colour map at the property's
 * normalised value, optionally mapped by f(x); and the colour bar. */
#include "TarvexDllSurfaces.h"
#include "TarvexDllSurfacesExpr.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "VrnMdlrColorMap.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

/* The index of variable X. */
constexpr int VarX = 23;

/* t clamped to [0, 1]: not above 0 (NaN included) gives 0. */
double Clamp01(double t)
{
    return t > 1.0 ? 1.0 : t > 0.0 ? t : 0.0;
}

/* What one colouring shares: its context, the property's coordinate and */
/* range, the mapping text, the edge limit and the colour map.            */
struct Colouring {
    VrnMdlrFuncInfoClass *FI;
    int Coord;
    double *Min, *Max;
    const char *Text;
    double MaxEdgeLen;
    VrnDspColorMapStruct *Map;
};

/* The property's value at (u, v): coordinate c, the weight divided out. */
double PropertyAt(const CagdSrfStruct *P, int c, const double *uv)
{
    CagdRType R[CAGD_MAX_PT_SIZE];
    CagdSrfEvalToData(P, uv[0], uv[1], R);
    return CAGD_IS_RATIONAL_PT(P->PType) ? R[c] / R[0] : R[c];
}

/* Calls F on every vertex of every polygon of Obj (a circular vertex    */
/* list followed once round); false as soon as F fails.                   */
template <typename F> bool EachVertex(IPObjectStruct *Obj, F Visit)
{
    for (IPPolygonStruct *Pl = Obj->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        for (IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
            if (!Visit(V))
                return false;
            if (V->Pnext == Pl->PVertex)
                break;
        }
    return true;
}

/* A copy of the polygons G with every vertex coloured by the property   */
/* surface of P; NULL (reported) when they do not fit or a colour fails. */
IPObjectStruct *ColourVertices(const Colouring &C, const IPObjectStruct *G, const IPObjectStruct *P)
{
    if (!IP_IS_POLY_OBJ(G) || !IP_IS_SRF_OBJ(P) || P->U.Srfs == nullptr) {
        TarvexMdlrDllPrintf(C.FI, 1, "Incompatible (different type!?) geometry and property objects.\n");
        return nullptr;
    }
    IPObjectStruct *Fine = VrnMdlrDllLimitEdges(G, C.MaxEdgeLen);
    if (Fine != nullptr)
        G = Fine;
    if (C.Map == nullptr || C.Map->Colors.empty()) {
        IPFreeObject(Fine);
        return nullptr;
    }
    const CagdSrfStruct *Prop = P->U.Srfs;
    const int n = CAGD_NUM_OF_PT_COORD(Prop->PType);
    int c = C.Coord;
    if (c < 1 || c > n) {
        TarvexMdlrDllPrintf(nullptr, 1,
                            "Property coordinate is out of Property surface dimension.  Coerced to an allowable "
                            "value.\n");
        c = c < 1 ? 1 : n;
    }
    VrnMdlrSrfExprNodeStruct *Map = nullptr;
    if (C.Text != nullptr && *C.Text != '\0') {
        Map = VrnMdlrSrfExprParse(C.Text);
        VrnMdlrSrfExprParseError();
        if (Map == nullptr)
            TarvexMdlrDllPrintf(nullptr, 1, "Failed to parse a meaningful mapping function out of \"%s\".  Ignored.\n",
                                C.Text);
    }
    IPObjectStruct *Out = IPCopyObject(nullptr, G, false);
    IPFreeObject(Fine);
    AttrFreeAttributes(&Out->AttrList);
    auto Value = [&](IPVertexStruct *V, double *Val) {
        const VrnRType *uv = AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV);
        if (uv == nullptr) {
            TarvexMdlrDllPrintf(nullptr, 1, "Failed to detect UV texture coordinates in polygons.\n");
            return false;
        }
        *Val = PropertyAt(Prop, c, uv);
        return true;
    };
    bool Ok = true;
    /* Without a range the values themselves give it.                     */
    if (*C.Max <= *C.Min) {
        *C.Min = VRN_MDLR_DLL_INFINITY;
        *C.Max = -VRN_MDLR_DLL_INFINITY;
        Ok = EachVertex(Out, [&](IPVertexStruct *V) {
            double v;
            if (!Value(V, &v))
                return false;
            *C.Min = std::fmin(*C.Min, v);
            *C.Max = std::fmax(*C.Max, v);
            return true;
        });
    }
    const double Scale = 1.0 / (*C.Max - *C.Min);
    Ok = Ok && EachVertex(Out, [&](IPVertexStruct *V) {
             double v;
             if (!Value(V, &v))
                 return false;
             double t = Clamp01((v - *C.Min) * Scale);
             if (Map != nullptr) {
                 VrnMdlrSrfExprSetVar(t, VarX);
                 t = Clamp01(VrnMdlrSrfExprEval(Map));
             }
             const unsigned char *RGB = TarvexMdlrDllGetMapColorRGBFromFloat(C.FI, C.Map, t);
             if (RGB == nullptr) {
                 TarvexMdlrDllPrintf(nullptr, 1, "Failed to compute RGB color for vertex.\n");
                 return false;
             }
             AttrIDSetRGBColor(&V->Attr, RGB[0], RGB[1], RGB[2]);
             return true;
         });
    VrnMdlrSrfExprFree(Map);
    if (!Ok) {
        IPFreeObject(Out);
        return nullptr;
    }
    return Out;
}

/* The default display's polygon fineness and whether it is adaptive. */
void PolygonSettings(VrnMdlrFuncInfoClass *FI, double *Fineness, bool *Adaptive)
{
    *Fineness = 0.005;
    *Adaptive = true;
    if (const auto *Props = reinterpret_cast<const unsigned char *>(TarvexMdlrDllGetDefaultOGLProps(FI))) {
        std::memcpy(Fineness, Props + VRN_DSP_OBJ_PROP_REL_PGN_FNNS_OFFSET, sizeof *Fineness);
        *Adaptive = Props[VRN_DSP_OBJ_PROP_PGN_O_APRX_OFFSET] != 0;
    }
}

/* The member of L when one, L itself otherwise. */
IPObjectStruct *SingleMemberOrList(IPObjectStruct *L)
{
    if (IPListObjectLength(L) != 1)
        return L;
    IPObjectStruct *Only = IPCopyObject(nullptr, IPListObjectGet(L, 0), true);
    IPFreeObject(L);
    return Only;
}

/* The coloured object of geometry G against property P, NULL (reported)  */
/* when they do not fit.                                                  */
IPObjectStruct *Dispatch(const Colouring &C, const IPObjectStruct *G, const IPObjectStruct *P)
{
    if (*C.Max <= *C.Min && C.Coord >= 1 && C.Coord <= 3) {
        const VrnBType Invisible = IPTraverseInvisibleObject(true);
        GMBBBoxStruct Box;
        GMBBComputeBboxObject(P, &Box);
        IPTraverseInvisibleObject(Invisible);
        *C.Min = Box.Min[C.Coord - 1];
        *C.Max = Box.Max[C.Coord - 1];
    }
    if (IP_IS_POLY_OBJ(G))
        return ColourVertices(C, G, P);
    if (IP_IS_SRF_OBJ(G)) {
        if (!IP_IS_SRF_OBJ(P)) {
            TarvexMdlrDllPrintf(C.FI, 1, "Incompatible (different type!?) geometry and property objects.\n");
            return nullptr;
        }
        double Fineness;
        bool Adaptive;
        PolygonSettings(C.FI, &Fineness, &Adaptive);
        IPObjectStruct *List = IPGenLISTObject(nullptr);
        for (const CagdSrfStruct *g = G->U.Srfs, *p = P->U.Srfs; g != nullptr && p != nullptr;
             g = g->Pnext, p = p->Pnext) {
            IPObjectStruct *GObj = IPGenSRFObject(CagdSrfCopy(g)), *PObj = IPGenSRFObject(CagdSrfCopy(p));
            if (IPObjectStruct *Polys = VrnMdlrSrfPolygonTess(GObj, Adaptive, false, Fineness, 0.0)) {
                if (IPObjectStruct *Coloured = ColourVertices(C, Polys, PObj))
                    IPListObjectAppend(List, Coloured);
                IPFreeObject(Polys);
            }
            IPFreeObject(GObj);
            IPFreeObject(PObj);
        }
        return SingleMemberOrList(List);
    }
    if (IP_IS_OLST_OBJ(G)) {
        if (!IP_IS_OLST_OBJ(P)) {
            TarvexMdlrDllPrintf(C.FI, 1, "Incompatible (different types!?) geometry and property objects.\n");
            return nullptr;
        }
        IPObjectStruct *List = IPGenLISTObject(nullptr);
        for (int i = 0; const IPObjectStruct *g = IPListObjectGet(G, i); i++) {
            const IPObjectStruct *p = IPListObjectGet(P, i);
            if (p == nullptr) {
                TarvexMdlrDllPrintf(C.FI, 1, "Incompatible (different lengths!?) geometry and property objects.\n");
                IPFreeObject(List);
                return nullptr;
            }
            if (IPObjectStruct *Coloured = Dispatch(C, g, p))
                IPListObjectAppend(List, Coloured);
        }
        return List;
    }
    return nullptr;
}

} // namespace

VrnMdlrSrfEvalVisualizeLclClass::VrnMdlrSrfEvalVisualizeLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllPropertyViewLclClass(Rec, 0.0, 0.0)
{
    Bind(6, MapFunc);
    Bind(7, MaxEdgeLen);
    Bind(8, DrawBar);
    Bind(9, BarPos);
}

VrnMdlrSrfEvalVisualizeLclClass::~VrnMdlrSrfEvalVisualizeLclClass()
{
    std::free(MapFunc);
}

void VrnMdlrSrfVisualize(VrnMdlrFuncInfoClass *FI)
{
    if (!VrnMdlrDllBegin<VrnMdlrSrfEvalVisualizeLclClass>(FI))
        return;
    if (VrnMdlrDllFirstCall(FI))
        TarvexMdlrDllSetIntInputDomain(FI, 1, VRN_MDLR_DLL_MAX_INT, 3, 0);
    auto *L = VrnMdlrDllReadParams<VrnMdlrSrfEvalVisualizeLclClass>(FI);
    if (L == nullptr || L->Geom.Geom == nullptr || L->Prop.Geom == nullptr)
        return;
    TarvexMdlrDllEnableInputParameter(FI, L->DrawBar != 0, 9, -1);
    /* A range typed by the user is kept; any other change recomputes it. */
    if (FI->IntermediateWidgetMajor != 4) {
        L->MinMax[0] = VRN_MDLR_DLL_INFINITY;
        L->MinMax[1] = -VRN_MDLR_DLL_INFINITY;
    }
    /* The text is parsed as a copy: the message shows it as typed.        */
    const Colouring C{FI, L->Coord, &L->MinMax[0], &L->MinMax[1], L->MapFunc, L->MaxEdgeLen, L->ColorMap};
    IPObjectStruct *Coloured = Dispatch(C, L->Geom.Geom, L->Prop.Geom);
    if (Coloured == nullptr) {
        TarvexMdlrDllPrintf(nullptr, 1, "Failed to map property over surface as RGB color.\n");
        return;
    }
    TarvexMdlrDllEnableIntermediateRefresh(FI, false);
    TarvexMdlrDllEnableIntermediateUpdate(FI, false);
    TarvexMdlrDllSetInputParameter(FI, 4, L->MinMax);
    TarvexMdlrDllEnableIntermediateUpdate(FI, true);
    TarvexMdlrDllEnableIntermediateRefresh(FI, true);
    VrnMdlrDllInsertResult(FI, Coloured, L->ResultName());
    if (FI->CBFunc == 2 && L->DrawBar)
        VrnMdlrDllShowColourBar(FI, L->ColorMap, L->BarPos, "SrfVisColorBar");
}
