/* The volumetric visualisation: a property trivariate over the domain of
 * a geometry trivariate shown as colours on the geometry's boundary, on an
 * iso-parametric or a planar section, as an iso-surface of constant value,
 * or as displacements of the geometry; with the colour bar and the plane
 * the host's transformation controller moves. */
#include "TarvexDllTrivars.h"
#include "TarvexDllTrivarsIcons.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "VrnMdlrColorMap.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"
#include "vorn/mdl_lib.h"
#include "vorn/mrch_cube.h"
#include "vorn/mvar_lib.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"
#include "vorn/user_lib.h"

namespace {

// The values are the positions in the choice text bound to parameter 6, so both must keep the same
// order. Visualise treats ModeDisplace as its default case.
enum { ModeBoundary, ModeIsoParam, ModePlanar, ModeIsoValue, ModeDisplace };

/* The polygon attribute that names the iso-parametric direction and value */
/* of a section: (direction code, parameter).                              */
constexpr int AttrIsoParam = 456;

const char *NameOf(const IPObjectStruct *Obj)
{
    // Gives an empty text for a missing object or name, so the result can go straight into a "%s"
    // of a message.
    return Obj != nullptr && Obj->ObjName != nullptr ? Obj->ObjName : "";
}

int Dimension(const IPObjectStruct *Obj)
{
    // The head of the chain speaks for the whole object.
    if (IP_IS_TRIVAR_OBJ(Obj) && Obj->U.Trivars != nullptr)
        return CAGD_NUM_OF_PT_COORD(Obj->U.Trivars->PType);
    // A list takes the dimension of its first member, however deeply nested. An empty list, or an
    // object of another kind, gives 0.
    if (IP_IS_OLST_OBJ(Obj))
        if (const IPObjectStruct *First = IPListObjectGet(Obj, 0))
            return Dimension(First);
    return 0;
}

/* Whether coordinate c fits every trivariate of Obj. */
bool CoordFits(const IPObjectStruct *Obj, int c)
{
    // An empty trivariate object sets no limit and counts as fitting.
    if (IP_IS_TRIVAR_OBJ(Obj))
        return Obj->U.Trivars == nullptr || c <= CAGD_NUM_OF_PT_COORD(Obj->U.Trivars->PType);
    // One member that is too small decides for the whole list. The loop ends at the first index
    // that has no member.
    if (IP_IS_OLST_OBJ(Obj))
        for (int i = 0; const IPObjectStruct *Item = IPListObjectGet(Obj, i); i++)
            if (!CoordFits(Item, c))
                return false;
    return true;
}

/* ---- The pair of geometry and property ---- */

bool SameDomains(const TrivTVStruct *G, const TrivTVStruct *P)
{
    // Six bounds each, minimum and maximum per direction, compared with an absolute tolerance of
    // 1e-5. The colouring evaluates the property at the geometry's parameters, so the two domains
    // have to coincide.
    double a[6], b[6];
    TrivTVDomain(G, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
    TrivTVDomain(P, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    for (int i = 0; i < 6; i++)
        if (std::fabs(a[i] - b[i]) > 1e-5)
            return false;
    return true;
}

bool CheckPair(const IPObjectStruct *G, const IPObjectStruct *P)
{
    if (IP_IS_OLST_OBJ(G)) {
        // The kind of P is tested first, as its length has a meaning only for a list.
        if (!IP_IS_OLST_OBJ(P) || IPListObjectLength(P) != IPListObjectLength(G)) {
            TarvexMdlrDllPrintf(nullptr, 1, "Expected a parallel list of geometries/properties of similar sizes.\n");
            return false;
        }
        // Members are compared by position, so lists within lists must have the same structure on
        // both sides. The first pair that fails rejects everything.
        for (int i = 0; const IPObjectStruct *g = IPListObjectGet(G, i); i++)
            if (!CheckPair(g, IPListObjectGet(P, i)))
                return false;
        return true;
    }
    if (IP_IS_TRIVAR_OBJ(G) || IP_IS_MODEL_OBJ(G)) {
        // After this test the trivariate and model branches below may read P as a trivariate.
        if (!IP_IS_TRIVAR_OBJ(P)) {
            TarvexMdlrDllPrintf(nullptr, 1, "Second properties parameter \"%s\" must be a trivariate.\n", NameOf(P));
            return false;
        }
    }
    if (IP_IS_TRIVAR_OBJ(G)) {
        const TrivTVStruct *g = G->U.Trivars, *p = P->U.Trivars;
        // The two chains are walked in step, and the first pair with different domains rejects the
        // object.
        for (; g != nullptr && p != nullptr; g = g->Pnext, p = p->Pnext)
            if (!SameDomains(g, p)) {
                TarvexMdlrDllPrintf(nullptr, 1,
                                    "Incompatible domains detected in geometry \"%s\" and property \"%s\" "
                                    "trivariates.\n",
                                    NameOf(G), NameOf(P));
                return false;
            }
        // A difference in number is reported but does not reject the pair: the later passes stop
        // at the end of the shorter chain, so the extra trivariates are left out.
        if (g != nullptr || p != nullptr)
            TarvexMdlrDllPrintf(nullptr, 1, "Incompatible number of geometry \"%s\" and property \"%s\" trivariates.\n",
                                NameOf(G), NameOf(P));
        return true;
    }
    if (IP_IS_MODEL_OBJ(G)) {
        // Only a single model is accepted, so the box below needs to cover just the head of the
        // chain.
        if (G->U.Mdls != nullptr && G->U.Mdls->Pnext != nullptr) {
            TarvexMdlrDllPrintf(
                nullptr, 1, "Supports only visualization of one model at a time.  \"%s\" has several.\n", NameOf(G));
            return false;
        }
        /* The model's own box, not its control points', must lie in the */
        /* property's domain (to the box's tolerance).                     */
        GMBBBoxStruct Box;
        // Box can be read only when this is true; a missing model, a failed computation or a box
        // that is not of three dimensions all make it false.
        const bool Boxed = G->U.Mdls != nullptr &&
                           MvarMdlTrimSrfListPreciseBBox(G->U.Mdls->TrimSrfList, &Box, 1e-5) != nullptr && Box.Dim == 3;
        double D[6];
        TrivTVDomain(P->U.Trivars, &D[0], &D[1], &D[2], &D[3], &D[4], &D[5]);
        // Without a box the first test fails at once, before Box is read. Otherwise a slack of
        // 1e-5 applies: a domain starting at 0 still contains a model that starts at -0.000005.
        for (int c = 0; c < 3; c++)
            if (!Boxed || D[2 * c] > Box.Min[c] + 1e-5 || D[2 * c + 1] < Box.Max[c] - 1e-5) {
                TarvexMdlrDllPrintf(nullptr, 1, "The domain of property \"%s\" does not contain model \"%s\".\n",
                                    NameOf(P), NameOf(G));
                return false;
            }
        return true;
    }
    // For volumetric models only the kind is compared. Visualise further requires that geometry
    // and property are the same object.
    if (IP_IS_VMODEL_OBJ(G)) {
        if (!IP_IS_VMODEL_OBJ(P)) {
            TarvexMdlrDllPrintf(nullptr, 1, "Second properties parameter \"%s\" must be a VModel.\n", NameOf(P));
            return false;
        }
        return true;
    }
    // Other kinds of geometry are refused without a message.
    return false;
}

/* ---- Colouring ---- */

struct Colouring {
    VrnMdlrFuncInfoClass *FI;
    // From 1 on, the property coordinate to be mapped; 0 means that the property itself holds RGB
    // values.
    int Coord;
    // Min and Max are the values that map to the two ends of the colour map.
    double Min, Max, MaxEdgeLen;
    // The map belongs to the panel's data and is only used here.
    VrnDspColorMapStruct *Map;
};

/* The map's colour at s (clamped to [0, 1]), white when it gives none. */
void MapColour(const Colouring &C, double s, int RGB[3])
{
    // Written as comparisons so that a NaN, for which both are false, becomes 0 as well.
    s = s > 1.0 ? 1.0 : s > 0.0 ? s : 0.0;
    const unsigned char *c = TarvexMdlrDllGetMapColorRGBFromFloat(C.FI, C.Map, s);
    for (int i = 0; i < 3; i++)
        RGB[i] = c != nullptr ? c[i] : 255;
}

/* The colour of property P at parameters t; false (reported) when P     */
/* cannot give one (colour mode with a property not of 3 or 6 values).   */
bool PropertyColour(const Colouring &C, const TrivTVStruct *P, const double t[3], int RGB[3])
{
    // Index 0 is the weight, and the coordinates start at 1.
    CagdRType R[CAGD_MAX_PT_SIZE];
    TrivTVEvalToData(P, t[0], t[1], t[2], R);
    const int n = CAGD_NUM_OF_PT_COORD(P->PType);
    // The values of a rational property are divided by the weight. A weight of 0 is replaced by 1
    // to avoid dividing by zero.
    const double w = CAGD_IS_RATIONAL_PT(P->PType) && R[0] != 0.0 ? R[0] : 1.0;
    // With a range of 2 to 6 the value 3 maps to 0.25. The tiny addend keeps an empty range from
    // dividing by zero, and the coordinate is limited to those the property has.
    if (C.Coord > 0) {
        MapColour(C, (R[std::min(C.Coord, n)] / w - C.Min) / (C.Max - C.Min + 1e-14), RGB);
        return true;
    }
    if (n != 3 && n != 6) {
        TarvexMdlrDllPrintf(nullptr, 2,
                            "Full RGB mode expects a property function of eitehr three ot six dimensions only.\n");
        return false;
    }
    // Takes the last three values: 1 to 3 of three, 4 to 6 of six. They are expected on a scale of
    // 0 to 255, are limited to it, and lose their fraction.
    for (int i = 0; i < 3; i++)
        RGB[i] = static_cast<int>(std::clamp(R[n - 2 + i] / w, 0.0, 255.0));
    return true;
}

template <typename F> void EachVertex(IPPolygonStruct *Pl, F Visit)
{
    // Works for open and for circular vertex lists, as it ends at NULL or on reaching the first
    // vertex again. The next vertex is read after Visit, so Visit may change its vertex but must
    // not free it.
    for (IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext == Pl->PVertex ? nullptr : V->Pnext)
        if (!Visit(V))
            return;
}

/* The vertices of Polys coloured from P at their parameters: the UV     */
/* attribute and a section's direction and value, or w (attribute 635).  */
/* False when the colouring stops.                                         */
bool ColourVertices(const Colouring &C, IPObjectStruct *Polys, const TrivTVStruct *P)
{
    // Warned spans all polygons, so missing parameters are reported once. They end the current
    // polygon only, and its remaining vertices get no colour. Ok turns false only when the
    // property can give no colour at all, and then everything stops.
    bool Warned = false, Ok = true;
    for (IPPolygonStruct *Pl = Polys->U.Pl; Pl != nullptr && Ok; Pl = Pl->Pnext) {
        // A polygon with this attribute comes from a section at one fixed parameter, so its
        // vertices need to carry just the two others.
        const VrnRType *Iso = AttrIDGetUVAttrib(Pl->Attr, AttrIsoParam);
        // Adding 0.5 rounds the stored real to the nearest code. The value 1300 stands for a
        // polygon without a section, whose vertices carry w themselves.
        const int d = Iso != nullptr ? static_cast<int>(Iso[0] + 0.5) : 1300;
        EachVertex(Pl, [&](IPVertexStruct *V) {
            const VrnRType *UV = AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV);
            const bool HasW = AttrIDFindAttribute(V->Attr, TRIV_ATTR_ID_W_PARAM) != nullptr;
            // Two ways to lack a full parameter triple: no UV at all, or no section and no w
            // either.
            if (UV == nullptr || (d == 1300 && !HasW)) {
                if (!Warned)
                    TarvexMdlrDllPrintf(C.FI, 1, "Failed to fetch uvw vertex values in trivariate.\n");
                Warned = true;
                return false;
            }
            // The fixed parameter goes to the section's direction, and u and v fill the other two
            // in order. For direction 1302 at 0.5, a UV of (0.2, 0.7) gives (0.2, 0.5, 0.7); for
            // 1301 it gives (0.5, 0.2, 0.7).
            const double s = Iso != nullptr ? Iso[1] : 0.0, u = UV[0], v = UV[1];
            const double t[3] = {d == 1301 ? s : u,
                                 d == 1301   ? u
                                 : d == 1302 ? s
                                             : v,
                                 d == 1303   ? s
                                 : d == 1300 ? AttrIDGetRealAttrib(V->Attr, TRIV_ATTR_ID_W_PARAM)
                                             : v};
            int RGB[3];
            // The assignment is intended: the result has to reach the loop over the polygons as
            // well as end this one.
            if (!(Ok = PropertyColour(C, P, t, RGB)))
                return false;
            AttrIDSetRGBColor(&V->Attr, RGB[0], RGB[1], RGB[2]);
            return true;
        });
    }
    return Ok;
}

/* Polys triangulated to the edge limit when one is set (Polys freed),   */
/* their object's attributes dropped, then coloured from P.               */
IPObjectStruct *RefineAndColour(const Colouring &C, IPObjectStruct *Polys, const TrivTVStruct *P)
{
    // This function takes over Polys in every case: it is returned, replaced by the finer set, or
    // freed on failure. Refining comes before colouring, so that the new vertices get property
    // values of their own.
    if (IPObjectStruct *Fine = VrnMdlrDllLimitEdges(Polys, C.MaxEdgeLen)) {
        IPFreeObject(Polys);
        Polys = Fine;
    }
    AttrFreeAttributes(&Polys->AttrList);
    if (!ColourVertices(C, Polys, P)) {
        IPFreeObject(Polys);
        return nullptr;
    }
    return Polys;
}

/* The display polygons of Obj (freed), copied. */
IPObjectStruct *DisplayPolygons(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj)
{
    // The polygons are only lent, so they are copied before Obj goes. Obj is freed on failure too,
    // and callers must not use it afterwards.
    const IPObjectStruct *Polys = TarvexMdlrDllGenPolygonRepresentation(FI, Obj);
    IPObjectStruct *Copy = Polys != nullptr ? IPCopyObject(nullptr, Polys, true) : nullptr;
    IPFreeObject(Obj);
    return Copy;
}

/* ---- The modes over pairs of trivariates ---- */

struct Pass {
    // Held by reference, so the Colouring must live as long as the Pass.
    const Colouring &C;
    VrnMdlrVolVisLclClass *L;
    // NULL when there is no usable plane; Visualise tests this before it starts the planar mode.
    const VrnPlaneType *Plane;
};

/* One pair's polygons (or NULL: the mode fails) for the mode. */
using PairFunc = std::function<IPObjectStruct *(const Pass &, const TrivTVStruct *G, const TrivTVStruct *P)>;

IPObjectStruct *BoundaryOf(const Pass &X, const TrivTVStruct *G, const TrivTVStruct *P)
{
    // The object takes over the trivariate put into it and is freed by DisplayPolygons, so it gets
    // a copy and G stays intact. The boundary polygons have no section tag, so their colours
    // depend on the w stored with each vertex.
    IPObjectStruct *Polys = DisplayPolygons(X.C.FI, IPGenTRIVARObject(TrivTVCopy(G)));
    return Polys != nullptr ? RefineAndColour(X.C, Polys, P) : nullptr;
}

IPObjectStruct *IsoParamOf(const Pass &X, const TrivTVStruct *G, const TrivTVStruct *P)
{
    int Dir = X.L->Dir;
    // The value is used as a direction for the domain and the surface extraction below, so
    // anything outside U to W is replaced.
    if (Dir < CAGD_CONST_U_DIR || Dir > CAGD_CONST_W_DIR) {
        TarvexMdlrDllPrintf(nullptr, 1, "Invalid isoparametric direction, U used instead.\n");
        Dir = CAGD_CONST_U_DIR;
    }
    double Min, Max;
    // The parameter is limited to the geometry's domain in this direction: a value of 5 in a
    // domain of 0 to 1 gives the section at 1.
    VrnMdlrTVDirDomain(G, Dir, &Min, &Max);
    const double t = std::clamp(X.L->Value, Min, Max);
    CagdSrfStruct *Srf = TrivSrfFromTV(G, t, static_cast<CagdSrfDirType>(Dir));
    if (Srf == nullptr)
        return nullptr;
    IPObjectStruct *Polys = DisplayPolygons(X.C.FI, IPGenSRFObject(Srf));
    if (Polys == nullptr)
        return nullptr;
    // Each polygon gets the direction and the limited parameter t, not the typed value.
    // ColourVertices needs them to complete the surface's (u, v), so the tagging must come before
    // the colouring.
    for (IPPolygonStruct *Pl = Polys->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        AttrIDSetUVAttrib(&Pl->Attr, AttrIsoParam, Dir, t);
    return RefineAndColour(X.C, Polys, P);
}

/* The closed section polygons of G's boundary by the plane. */
IPObjectStruct *SectionPolygons(const TrivTVStruct *G, const VrnPlaneType Plane)
{
    CagdSrfStruct *Faces[6] = {};
    // The plane is cut with the six boundary faces, not with the volume; the outline of the
    // section is put together from those cuts.
    if (!TrivBndrySrfsFromTVToData(G, false, Faces))
        return nullptr;
    IPPolygonStruct *Cntrs = nullptr;
    // Every face is freed once it has been cut, whether the plane met it or not.
    for (CagdSrfStruct *Srf : Faces) {
        if (IPPolygonStruct *C = UserCntrSrfWithPlane(Srf, Plane, 0.2, 1, 1))
            Cntrs = IPAppendPolyLists(C, Cntrs);
        CagdSrfFree(Srf);
    }
    // The plane misses this trivariate. NULL then makes GatherPairs give up the whole object.
    if (Cntrs == nullptr)
        return nullptr;
    // Each face gives only its own piece of the outline, and the pieces have to be joined before
    // they can be filled as polygons.
    Cntrs = GMMergePolylines(Cntrs, 0.2);
    /* A closed contour repeats its first point last: as a polygon it    */
    /* closes by itself.                                                  */
    for (IPPolygonStruct *Pl = Cntrs; Pl != nullptr; Pl = Pl->Pnext) {
        // Stops at the last vertex but one, so that the last can be compared with the first and
        // cut off.
        IPVertexStruct *V = Pl->PVertex;
        while (V != nullptr && V->Pnext != nullptr && V->Pnext->Pnext != nullptr)
            V = V->Pnext;
        // A contour A B C A becomes A B C. With just two vertices V is still the first one, so
        // such a contour is left alone.
        if (V != nullptr && V->Pnext != nullptr && V != Pl->PVertex && Pl->PVertex != nullptr &&
            std::hypot(V->Pnext->Coord[0] - Pl->PVertex->Coord[0], V->Pnext->Coord[1] - Pl->PVertex->Coord[1],
                       V->Pnext->Coord[2] - Pl->PVertex->Coord[2]) < 1e-10) {
            IPFreeVertex(V->Pnext);
            V->Pnext = nullptr;
        }
        // The plane is computed from the final vertices, and before the polygons are split into
        // convex ones.
        IPUpdatePolyPlane(Pl);
    }
    IPObjectStruct *Polys = IPGenPOLYObject(Cntrs);
    // A section can be concave, and this yields convex pieces. They are a separate object, so the
    // original is freed.
    IPObjectStruct *Convex = GMConvexPolyObject(Polys);
    IPFreeObject(Polys);
    return Convex;
}

IPObjectStruct *PlanarOf(const Pass &X, const TrivTVStruct *G, const TrivTVStruct *P)
{
    // The plane is dereferenced without a test, as Visualise enters this mode only with one.
    IPObjectStruct *Polys = SectionPolygons(G, *X.Plane);
    if (Polys == nullptr)
        return nullptr;
    // Refined before the inverse query, so that vertices added inside the section get parameters
    // of their own.
    if (IPObjectStruct *Fine = VrnMdlrDllLimitEdges(Polys, X.C.MaxEdgeLen)) {
        IPFreeObject(Polys);
        Polys = Fine;
    }
    AttrFreeAttributes(&Polys->AttrList);
    // The section was built from points in space. This finds the parameters in G for its vertices,
    // without which ColourVertices would have nothing to evaluate the property at.
    TrivInverseQueryPolys(Polys, G);
    if (!ColourVertices(X.C, Polys, P)) {
        IPFreeObject(Polys);
        return nullptr;
    }
    return Polys;
}

IPObjectStruct *IsoValueOf(const Pass &X, const TrivTVStruct *G, const TrivTVStruct *P)
{
    const Colouring &C = X.C;
    double a = X.L->Value;
    // A value outside the range is moved just inside it, since at the limit itself there may be
    // hardly any surface. In a range of 0 to 1, a value of 3 becomes 0.99999.
    if (a > C.Max) {
        TarvexMdlrDllPrintf(nullptr, 1, "Iso-surface value too high - adjusted to %f.\n", C.Max);
        a = C.Max - 1e-5;
    } else if (a < C.Min) {
        TarvexMdlrDllPrintf(nullptr, 1, "Iso-surface value too low - adjusted to %f.\n", C.Min);
        a = C.Min + 1e-5;
    }
    int RGB[3];
    /* An empty range gives the map's first colour (no division by it).  */
    MapColour(C, C.Max - C.Min > 1e-14 ? (a - C.Min) / (C.Max - C.Min) : 0.0, RGB);
    // One cell per control point in each direction: a mesh length of 10 gives a step of 0.1 of the
    // unit cube.
    const VrnPtType Cell = {1.0 / P->ULength, 1.0 / P->VLength, 1.0 / P->WLength};
    // The surface is that of the property alone; its vertices are in the unit cube and reach the
    // geometry in the loop below.
    IPObjectStruct *Polys = MCExtractIsoSurface2(P, C.Coord, true, Cell, 1, 10.0, a);
    if (Polys == nullptr)
        return nullptr;
    if (IPObjectStruct *Fine = VrnMdlrDllLimitEdges(Polys, C.MaxEdgeLen)) {
        IPFreeObject(Polys);
        Polys = Fine;
    }
    // Both domains are needed: the property's to turn cube coordinates into parameters, the
    // geometry's to limit them.
    double PD[6], GD[6];
    TrivTVDomain(P, &PD[0], &PD[1], &PD[2], &PD[3], &PD[4], &PD[5]);
    TrivTVDomain(G, &GD[0], &GD[1], &GD[2], &GD[3], &GD[4], &GD[5]);
    for (IPPolygonStruct *Pl = Polys->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        // A coordinate of 0.25 in a property domain of 2 to 4 gives the parameter 2.5. The limit
        // to the geometry's domain matters because the two domains may differ by up to 1e-5.
        EachVertex(Pl, [&](IPVertexStruct *V) {
            double t[3];
            for (int d = 0; d < 3; d++)
                t[d] = std::clamp(PD[2 * d] + (PD[2 * d + 1] - PD[2 * d]) * V->Coord[d], GD[2 * d], GD[2 * d + 1]);
            // Overwrites the vertex with its image in the geometry, which is possible because all
            // three parameters were taken from it beforehand.
            TrivTVEvalE3(G, t[0], t[1], t[2], V->Coord);
            /* The field's normals are of the unit cube, not of the image. */
            V->Tags &= ~IP_VRTX_NORMAL_TAG;
            return true;
        });
        // The vertices have moved, so the plane is computed again. The whole surface has one
        // value, so the colour is set per polygon and not per vertex.
        IPUpdatePolyPlane(Pl);
        AttrIDSetRGBColor(&Pl->Attr, RGB[0], RGB[1], RGB[2]);
    }
    return Polys;
}

/* The first three coordinates of P scaled by s, as an E3 (or P3)         */
/* trivariate of P's shape.                                                */
TrivTVStruct *ScaledE3(const TrivTVStruct *P, double s)
{
    // A rational property keeps its weights and gives a P3 result.
    const bool Rat = CAGD_IS_RATIONAL_PT(P->PType);
    const auto T = Rat ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE;
    TrivTVStruct *S = P->GType == TRIV_TVBEZIER_TYPE
                          ? TrivBzrTVNew(P->ULength, P->VLength, P->WLength, T)
                          : TrivBspTVNew(P->ULength, P->VLength, P->WLength, P->UOrder, P->VOrder, P->WOrder, T);
    if (S == nullptr)
        return nullptr;
    // The knots are carried over so that the scaled trivariate has the same parametrization as P.
    // A Bezier one has none.
    if (P->GType != TRIV_TVBEZIER_TYPE) {
        std::copy(P->UKnotVector, P->UKnotVector + P->ULength + P->UOrder, S->UKnotVector);
        std::copy(P->VKnotVector, P->VKnotVector + P->VLength + P->VOrder, S->VKnotVector);
        std::copy(P->WKnotVector, P->WKnotVector + P->WLength + P->WOrder, S->WKnotVector);
    }
    const int n = P->ULength * P->VLength * P->WLength;
    for (int i = 0; i < n; i++) {
        // The weight is copied unscaled, since scaling only the weighted coordinates scales the
        // point. With weight 2, coordinate 6 and s = 0.5, the point goes from 3 to 3 / 2 = 1.5.
        if (Rat)
            S->Points[0][i] = P->Points[0][i];
        for (int c = 1; c <= 3; c++)
            S->Points[c][i] = s * P->Points[c][i];
    }
    return S;
}

TrivTVStruct *Displaced(const TrivTVStruct *G, const TrivTVStruct *P, double s)
{
    // The sum G + s * P is formed on multivariates, because that is where the addition is
    // available, and is converted back. Each step runs only if the one before gave a result, so
    // any failure ends in NULL.
    TrivTVStruct *S = ScaledE3(P, s);
    MvarMVStruct *MG = MvarCnvrtTVToMV(G), *MS = S != nullptr ? MvarCnvrtTVToMV(S) : nullptr;
    MvarMVStruct *Sum = MG != nullptr && MS != nullptr ? MvarMVAdd(MG, MS) : nullptr;
    TrivTVStruct *TV = Sum != nullptr ? MvarCnvrtMVToTV(Sum) : nullptr;
    // All intermediates are released on success and failure alike; only the converted result
    // leaves the function.
    MvarMVFree(Sum);
    MvarMVFree(MS);
    MvarMVFree(MG);
    TrivTVFree(S);
    return TV;
}

/* ---- Volumetric models, viewed by their own property ---- */

/* One volumetric surface's display polygons, its vertices' parameters    */
/* turned onto its trivariate's face and each polygon tagged with that    */
/* face, coloured from the trivariate; NULL when it lies on no face or   */
/* fails.                                                                  */
IPObjectStruct *VSrfPolygons(const Colouring &C, const VMdlVolumeElementSrfStruct *VSrf)
{
    int Flags = 0;
    // Finds the trivariate that this surface bounds; Flags is kept for the conversion of the
    // parameters below.
    const TrivTVStruct *TV = VMdlGetTVBoundarySrf(VSrf, &Flags);
    TrimSrfStruct *TrimSrf = TV != nullptr ? VMdlCnvrtVSrf2TrimmedSrf(VSrf) : nullptr;
    if (TrimSrf == nullptr)
        return nullptr;
    const VrnRType *Tag = AttrIDGetUVAttrib(TrimSrf->Attr, VMDL_ATTR_ID_TV_FACE);
    // Copied out of the attribute, because DisplayPolygons frees the trimmed surface that holds
    // it.
    const VrnRType Face[2] = {Tag[0], Tag[1]};
    IPObjectStruct *Polys = DisplayPolygons(C.FI, IPGenTRIMSRFObject(TrimSrf));
    if (Polys == nullptr)
        return nullptr;
    for (IPPolygonStruct *Pl = Polys->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        // The face is a section at one fixed parameter, so it uses the same tag as an
        // iso-parametric section and ColourVertices treats both alike.
        AttrIDSetUVAttrib(&Pl->Attr, AttrIsoParam, Face[0], Face[1]);
        EachVertex(Pl, [&](IPVertexStruct *V) {
            // The polygons carry parameters of the boundary surface, which may run differently
            // from those of the trivariate's face. They are converted here, before the colouring
            // reads them.
            if (const VrnRType *UV = AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV)) {
                // Read out first, as UV points into the attribute that is rewritten below.
                const CagdRType In[2] = {UV[0], UV[1]};
                CagdRType Out[2];
                VMdlBndryUVToFace(VSrf->TrimSrf->Srf, Flags, In, Out);
                AttrIDSetUVAttrib(&V->Attr, IP_ATTR_ID_UV, Out[0], Out[1]);
            }
            return true;
        });
    }
    // The trivariate serves as its own property, which is why Visualise accepts no separate
    // property object for such models.
    return RefineAndColour(C, Polys, TV);
}

/* Per cell of the model, one polygon object of its boundary surfaces    */
/* that lie on faces of its trivariate; the cells' objects as a list.     */
IPObjectStruct *VModelBoundary(const Colouring &C, const IPObjectStruct *G)
{
    // The elements are extracted for this call and freed after the loop; the polygons in the list
    // are copies and do not depend on them.
    VMdlVolumeElementStruct *Elements = G->U.VMdls != nullptr ? VMdlExtractVElements(G->U.VMdls) : nullptr;
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (const VMdlVolumeElementStruct *E = Elements; E != nullptr; E = E->Pnext) {
        IPPolygonStruct *All = nullptr;
        // Surfaces without a face, or that fail, are skipped, and the rest of the cell is still
        // shown.
        for (const VMdlVolumeElementSrfStruct *VSrf = E->Srfs; VSrf != nullptr; VSrf = VSrf->Pnext)
            if (IPObjectStruct *Polys = VSrfPolygons(C, VSrf)) {
                All = IPAppendPolyLists(IPCopyPolygonList(Polys->U.Pl), All);
                IPFreeObject(Polys);
            }
        if (All != nullptr)
            IPListObjectAppend(List, IPGenPOLYObject(All));
    }
    VMdlVolumeElementFreeList(Elements);
    // An empty list is not returned: the caller takes NULL as nothing to show.
    if (IPListObjectLength(List) > 0)
        return List;
    IPFreeObject(List);
    return nullptr;
}

/* The mode's polygons over every pair of the two chains, gathered into   */
/* one polygon object; NULL when a pair fails (or gives nothing).         */
IPObjectStruct *GatherPairs(const Pass &X, const IPObjectStruct *G, const IPObjectStruct *P, const PairFunc &F)
{
    IPPolygonStruct *All = nullptr;
    // Ends with the shorter chain, since CheckPair only reports a difference in number.
    for (const TrivTVStruct *g = G->U.Trivars, *p = P->U.Trivars; g != nullptr && p != nullptr;
         g = g->Pnext, p = p->Pnext) {
        IPObjectStruct *Polys = F(X, g, p);
        // One failing pair drops what was gathered so far, so there is never a partial result for
        // one object.
        if (Polys == nullptr) {
            IPFreePolygonList(All);
            return nullptr;
        }
        // The list is copied because the object around it is freed next. Each set goes in front,
        // so the order of the pairs is reversed.
        All = IPAppendPolyLists(IPCopyPolygonList(Polys->U.Pl), All);
        IPFreeObject(Polys);
    }
    return All != nullptr ? IPGenPOLYObject(All) : nullptr;
}

/* The visualisation of the pair in the mode; NULL (mostly reported)     */
/* when there is none.                                                     */
IPObjectStruct *Visualise(const Pass &X, int Mode, const IPObjectStruct *G, const IPObjectStruct *P)
{
    if (IP_IS_OLST_OBJ(G)) {
        IPObjectStruct *List = IPGenLISTObject(nullptr);
        // In contrast to the chain of one object, a member of a list that fails is just left out.
        // CheckPair has made sure that P has a member for each one of G.
        for (int i = 0; const IPObjectStruct *g = IPListObjectGet(G, i); i++)
            if (IPObjectStruct *One = Visualise(X, Mode, g, IPListObjectGet(P, i)))
                IPListObjectAppend(List, One);
        if (IPListObjectLength(List) > 0)
            return List;
        // With no member shown the list is released, and the call counts as without result.
        IPFreeObject(List);
        return nullptr;
    }
    if (IP_IS_MODEL_OBJ(G)) {
        TarvexMdlrDllPrintf(nullptr, 1, "MODEL visualization is not support yet\n");
        return nullptr;
    }
    if (IP_IS_VMODEL_OBJ(G)) {
        if (Mode != ModeBoundary)
            TarvexMdlrDllPrintf(nullptr, 1, "VMODEL visualization is not support yet\n");
        else if (G != P)
            TarvexMdlrDllPrintf(nullptr, 1,
                                "VMODEL visualization is not supporting a property object as a separated object.\n");
        else
            return VModelBoundary(X.C, G);
        return nullptr;
    }
    // The chains are read directly from here on, so both objects must be trivariates.
    if (!IP_IS_TRIVAR_OBJ(G) || !IP_IS_TRIVAR_OBJ(P))
        return nullptr;
    switch (Mode) {
    case ModeBoundary: return GatherPairs(X, G, P, BoundaryOf);
    case ModeIsoParam: return GatherPairs(X, G, P, IsoParamOf);
    // Without a plane there is no section and no result.
    case ModePlanar: return X.Plane != nullptr ? GatherPairs(X, G, P, PlanarOf) : nullptr;
    case ModeIsoValue:
        // Coordinate 0 means full RGB, which has no single value an iso-surface could follow.
        if (X.C.Coord < 1) {
            TarvexMdlrDllPrintf(nullptr, 1,
                                "Iso-surface of constant value needs a property coordinate of 1 or more.\n");
            return nullptr;
        }
        return GatherPairs(X, G, P, IsoValueOf);
    default: {
        // ScaledE3 reads coordinates 1 to 3 of the property, so it must have at least three.
        if (Dimension(P) < 3) {
            TarvexMdlrDllPrintf(nullptr, 1, "Expected a trivariate property value in E3.\n");
            return nullptr;
        }
        // Tail points to the link to be filled next, so the results keep the order of the pairs
        // without a search for the end.
        TrivTVStruct *Head = nullptr, **Tail = &Head;
        for (const TrivTVStruct *g = G->U.Trivars, *p = P->U.Trivars; g != nullptr && p != nullptr;
             g = g->Pnext, p = p->Pnext) {
            TrivTVStruct *TV = Displaced(g, p, X.L->Value);
            if (TV == nullptr) {
                TarvexMdlrDllPrintf(nullptr, 1, "Failed to compute trivariate displacements.\n");
                // The trivariates finished so far are released, as one failed pair gives up the
                // whole object.
                TrivTVFreeList(Head);
                return nullptr;
            }
            *Tail = TV;
            Tail = &TV->Pnext;
        }
        return Head != nullptr ? IPGenTRIVARObject(Head) : nullptr;
    }
    }
}

/* ---- The geometry's transparency and the plane ---- */

void SetTransparency(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, double Transp)
{
    // The properties are addressed as raw bytes, and the value is copied in as a double at the
    // offset the host defines.
    auto *Props = reinterpret_cast<unsigned char *>(TarvexMdlrDllGetObjectOGLProps(FI, Obj));
    if (Props == nullptr)
        return;
    std::memcpy(Props + VRN_DSP_OBJ_PROP_OBJ_TRANSP_OFFSET, &Transp, sizeof Transp);
    // Sets the object visible as well, which brings the geometry back after the boundary mode has
    // hidden it.
    TarvexMdlrDllSetObjectVisible(FI, Obj, true);
}

void PlaneChanged(VrnMdlrFuncInfoClass *FI, int Stage)
{
    // The host calls this between evaluations, so the data is looked up again; the plane may have
    // been removed in the meantime.
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrVolVisLclClass>(FI);
    if (L == nullptr || L->Plane == nullptr)
        return;
    // Stage 0 stores the plane's current matrix and asks for an update. Other stages leave the
    // matrix alone and make the same request with true.
    if (Stage == 0) {
        if (const VrnMatType *M = TarvexMdlrDllGetObjectMatrix(FI, L->Plane)) {
            // Allocated once and then reused for later moves; the destructor frees it.
            if (L->PlaneMat == nullptr)
                L->PlaneMat = new VrnMatType[1];
            std::memcpy(*L->PlaneMat, *M, sizeof(VrnMatType));
        }
        TarvexMdlrDllRequestIntermediateUpdate(FI, false);
    } else
        TarvexMdlrDllRequestIntermediateUpdate(FI, true);
}

/* The plane shown with the host's transformation controller on it. */
void DisplayPlane(VrnMdlrFuncInfoClass *FI, VrnMdlrVolVisLclClass *L)
{
    TarvexMdlrDllAddTempDisplayObject(FI, L->Plane, false, 3, 3, false);
    // The host gets the address of PlaneUpdate, so that structure has to stay in L and be filled
    // before this call.
    TarvexMdlrDllTempObjTransform(FI, L->Plane, true, &L->PlaneUpdate, false);
}

void ShowPlane(VrnMdlrFuncInfoClass *FI, VrnMdlrVolVisLclClass *L)
{
    // Calling this with a plane already shown changes nothing, so its position is kept.
    if (L->Plane != nullptr)
        return;
    // The geometry may be hidden, as after the boundary mode, and must still count for the box.
    // The traversal setting is global and is put back right afterwards.
    const VrnBType Invisible = IPTraverseInvisibleObject(true);
    GMBBBoxStruct Box;
    GMBBComputeBboxObject(L->Geom.Geom, &Box);
    IPTraverseInvisibleObject(Invisible);
    // The plane extends beyond the box by its full size on each side: an x range of 0 to 2 gives a
    // plane from -2 to 4. It starts horizontal at half the height.
    const double dx = Box.Max[0] - Box.Min[0], dy = Box.Max[1] - Box.Min[1];
    L->Plane = IPGenSRFObject(CagdPrimPlaneSrf(Box.Min[0] - dx, Box.Min[1] - dy, Box.Max[0] + dx, Box.Max[1] + dy,
                                               (Box.Min[2] + Box.Max[2]) / 2));
    IPSetObjectName(L->Plane, "Plane");
    AttrIDSetObjectRealAttrib(L->Plane, 573, 0.7);
    /* The host keeps the plane when it clears the function's temporary  */
    /* geometry (each new preview does): it is shown again after each.    */
    AttrIDSetObjectIntAttrib(L->Plane, 90, 1);
    // Must be filled before DisplayPlane hands its address to the host.
    L->PlaneUpdate = {PlaneChanged, FI};
    DisplayPlane(FI, L);
}

void RemovePlane(VrnMdlrFuncInfoClass *FI, VrnMdlrVolVisLclClass *L)
{
    if (L->Plane == nullptr)
        return;
    // The mark that makes the host keep the plane is taken off first, then the controller is
    // detached, and only then is the plane removed from the display.
    AttrIDFreeObjectAttribute(L->Plane, 90);
    TarvexMdlrDllTempObjTransform(FI, L->Plane, false, &L->PlaneUpdate, false);
    /* Still shown, the host frees it with its node; else it is ours.     */
    if (!TarvexMdlrDllRemoveTempDisplayObject(FI, L->Plane, true))
        IPFreeObject(L->Plane);
    // PlaneChanged, PlaneEquation and ShowPlane all take a null pointer to mean that there is no
    // plane.
    L->Plane = nullptr;
}

/* The plane (n, d) of the shown plane, moved by its transformation. */
bool PlaneEquation(const VrnMdlrVolVisLclClass *L, VrnPlaneType Pl)
{
    // On false Pl is left unset, and the caller passes on no plane at all.
    if (L->Plane == nullptr || !IP_IS_SRF_OBJ(L->Plane) || L->Plane->U.Srfs == nullptr)
        return false;
    // A copy is transformed, so the displayed plane and its matrix are not applied twice.
    CagdSrfStruct *Srf = CagdSrfCopy(L->Plane->U.Srfs);
    if (L->PlaneMat != nullptr)
        CagdSrfMatTransform(Srf, *L->PlaneMat);
    /* The bilinear plane's corners: its normal and its middle.          */
    CagdRType P[4][3];
    // Converted to E3, so the vectors below are plain differences whatever point type the surface
    // has.
    for (int i = 0; i < 4; i++)
        CagdCoerceToE3(P[i], Srf->Points, i, Srf->PType);
    CagdSrfFree(Srf);
    double a[3], b[3], n[3], Mid[3];
    // Corners 1 and 2 are the neighbours of corner 0 in the 2 x 2 mesh, so a and b are two edges
    // of the plane. The middle is the mean of all four corners.
    for (int c = 0; c < 3; c++) {
        a[c] = P[1][c] - P[0][c];
        b[c] = P[2][c] - P[0][c];
        Mid[c] = (P[0][c] + P[1][c] + P[2][c] + P[3][c]) / 4;
    }
    n[0] = a[1] * b[2] - a[2] * b[1];
    n[1] = a[2] * b[0] - a[0] * b[2];
    n[2] = a[0] * b[1] - a[1] * b[0];
    const double Len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Edges that are parallel or of length zero give no normal; this is caught before the
    // division.
    if (Len <= 0.0)
        return false;
    for (int c = 0; c < 3; c++)
        Pl[c] = n[c] / Len;
    // Chosen so that the middle satisfies the equation n . p + d = 0: a normal of (0, 0, 1) and a
    // middle at height 3 give d = -3.
    Pl[3] = -(Pl[0] * Mid[0] + Pl[1] * Mid[1] + Pl[2] * Mid[2]);
    return true;
}

/* The property's range: the panel's on OK, Apply or when typed, else the */
/* property's extent in its coordinate, written into the panel.           */
void PropertyRange(VrnMdlrFuncInfoClass *FI, VrnMdlrVolVisLclClass *L)
{
    // In these cases the range in the panel is the user's and must not be replaced by the computed
    // one.
    if (FI->CBFunc == 6 || FI->CBFunc == 7 || FI->IntermediateWidgetMajor == 4)
        return;
    // Full RGB uses neither a range nor a colour bar, so both parameters are disabled and the bar
    // is switched off.
    if (L->Coord == 0) {
        L->DrawBar = 0;
        TarvexMdlrDllEnableInputParameter(FI, false, 4, -1);
        TarvexMdlrDllEnableInputParameter(FI, false, 11, -1);
        return;
    }
    // As for the plane, hidden objects must count for the box, and the global setting is restored
    // at once.
    const VrnBType Invisible = IPTraverseInvisibleObject(true);
    GMBBBoxStruct Box;
    GMBBComputeBboxObject(L->Prop.Geom, &Box);
    IPTraverseInvisibleObject(Invisible);
    // Enabled again here, since an earlier call with coordinate 0 may have disabled them.
    TarvexMdlrDllEnableInputParameter(FI, true, 4, -1);
    TarvexMdlrDllEnableInputParameter(FI, true, 11, -1);
    /* The box holds three coordinates; a scalar's value is the first.    */
    const int c = std::min(L->Coord, 3) - 1;
    // Coordinate 2 reads entry 1 of the box; any coordinate above 3 reads entry 2.
    L->MinMax[0] = Box.Min[c];
    L->MinMax[1] = Box.Max[c];
    // Updates and refreshes are off while the range is written, so that the write does not itself
    // cause another evaluation. They are turned on again in reverse order.
    TarvexMdlrDllEnableIntermediateRefresh(FI, false);
    TarvexMdlrDllEnableIntermediateUpdate(FI, false);
    TarvexMdlrDllSetInputParameter(FI, 4, L->MinMax);
    TarvexMdlrDllEnableIntermediateUpdate(FI, true);
    TarvexMdlrDllEnableIntermediateRefresh(FI, true);
}

void Restore(VrnMdlrFuncInfoClass *FI, VrnMdlrVolVisLclClass *L)
{
    // Takes back what the modes changed in the scene: the geometry becomes visible and opaque
    // again, and the plane goes.
    if (L->Geom.Geom != nullptr)
        SetTransparency(FI, L->Geom.Geom, 0.0);
    RemovePlane(FI, L);
}

} // namespace

VrnMdlrVolVisLclClass::VrnMdlrVolVisLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllPropertyViewLclClass(Rec, 0.0, 1.0)
{
    // The order of these names defines the mode numbers, and ":0" selects the first one.
    // Parameters 6 to 12 are bound here in the order of the function's record.
    BindChoice(6, Mode, "Boundary Surfaces;IsoParam Section;Planar Section;Const. Iso-Surface;Displacements:0");
    Bind(7, Dir);
    Bind(8, Value);
    Bind(9, Transp);
    Bind(10, MaxEdgeLen);
    Bind(11, DrawBar);
    Bind(12, BarPos);
}

VrnMdlrVolVisLclClass::~VrnMdlrVolVisLclClass()
{
    // Allocated in PlaneChanged as an array of one matrix, hence the array form of delete.
    delete[] PlaneMat;
}

void VrnMdlrVolumetricVisual(VrnMdlrFuncInfoClass *FI)
{
    // Function code 8 only cleans up the scene. It comes before VrnMdlrDllBegin, and nothing is
    // evaluated.
    if (FI != nullptr && FI->CBFunc == 8) {
        if (auto *L = VrnMdlrDllStoredLclData<VrnMdlrVolVisLclClass>(FI))
            Restore(FI, L);
        return;
    }
    if (!VrnMdlrDllBegin<VrnMdlrVolVisLclClass>(FI))
        return;
    // Kept in a variable because it is needed again after the parameters are read.
    const bool First = VrnMdlrDllFirstCall(FI);
    if (First) {
        // Edge length from 0 up, where 0 stands for no limit; transparency from 0 to 1; property
        // coordinate from 0 up, where 0 selects full RGB.
        TarvexMdlrDllSetRealInputDomain(FI, 0.0, VRN_MDLR_DLL_INFINITY, 10, 0);
        TarvexMdlrDllSetRealInputDomain(FI, 0.0, 1.0, 9, 0);
        TarvexMdlrDllSetIntInputDomain(FI, 0, VRN_MDLR_DLL_MAX_INT, 3, 0);
    }
    auto *L = VrnMdlrDllReadParams<VrnMdlrVolVisLclClass>(FI);
    if (L == nullptr)
        return;
    // Limited to the five modes, so a stored index out of range cannot reach the comparisons
    // below.
    const int Mode = std::clamp(L->Mode.Index, 0, 4);
    // Parameters are enabled by mode: the value for iso-parametric sections, iso-surfaces and
    // displacements, the direction for iso-parametric sections alone, and the transparency
    // wherever the geometry stays visible.
    TarvexMdlrDllEnableInputParameter(FI, Mode == ModeIsoParam || Mode == ModeIsoValue || Mode == ModeDisplace, 8, -1);
    TarvexMdlrDllEnableInputParameter(FI, Mode == ModeIsoParam, 7, -1);
    TarvexMdlrDllEnableInputParameter(FI, Mode != ModeBoundary, 9, -1);
    TarvexMdlrDllEnableInputParameter(FI, L->DrawBar != 0, 12, -1);
    // Code 5 restores the scene and ends without a result.
    if (FI->CBFunc == 5) {
        Restore(FI, L);
        return;
    }
    IPObjectStruct *G = L->Geom.Geom, *P = L->Prop.Geom;
    // The modes below rely on the pair having passed this check and do not repeat it.
    if (G == nullptr || P == nullptr || !CheckPair(G, P))
        return;
    // With stored parameters the mode can be planar from the start, without a change of parameter
    // 6 that would show the plane.
    if (First && Mode == ModePlanar)
        ShowPlane(FI, L);
    // Asking for coordinate 5 of a property with three uses 3. The correction has to come before
    // the range and the Colouring, which both take the coordinate from L.
    if (!CoordFits(P, L->Coord)) {
        const int Dim = Dimension(P);
        TarvexMdlrDllPrintf(nullptr, 1,
                            "Property coordinates requested (%d) is above dimension of property object [1..%d]. Used "
                            "%d instead.\n",
                            L->Coord, Dim, Dim);
        L->Coord = Dim;
    }
    // Only a change of the mode rearranges the scene. Temporary objects are cleared first, so that
    // a plane shown afterwards is not removed again.
    if (FI->IntermediateWidgetMajor == 6) {
        TarvexMdlrDllClearTempDisplayObjs(FI, true);
        // The coloured polygons lie exactly on the geometry's boundary, so there the geometry is
        // hidden; in the other modes it is shown with the chosen transparency.
        if (Mode == ModeBoundary)
            TarvexMdlrDllSetObjectVisible(FI, G, false);
        else
            SetTransparency(FI, G, L->Transp);
        if (Mode == ModePlanar)
            ShowPlane(FI, L);
        else
            RemovePlane(FI, L);
    } else if (FI->IntermediateWidgetMajor == 9 && Mode != ModeBoundary)
        SetTransparency(FI, G, L->Transp);
    // Displacements use the property as vectors and need neither range nor colours.
    if (Mode != ModeDisplace) {
        PropertyRange(FI, L);
        // With coordinate 0 the range is not used, so it is not tested. The message is only a
        // warning, and the mapping copes with an empty range.
        if (L->Coord > 0 && std::fabs(L->MinMax[1] - L->MinMax[0]) < 1e-5)
            TarvexMdlrDllPrintf(nullptr, 1, "Property values are (almost) singular.\n");
    }
    // An empty map gets one colour at 0, so that there is something to look up.
    if (L->ColorMap->Colors.empty())
        L->ColorMap->Append(0.0, VrnMdlrDllPropertyViewLclClass::MapStart);
    VrnPlaneType Plane;
    const bool HasPlane = PlaneEquation(L, Plane);
    // Takes copies of the coordinate and the range, so it must follow the steps above that may
    // change them.
    const Colouring C{FI, L->Coord, L->MinMax[0], L->MinMax[1], L->MaxEdgeLen, L->ColorMap};
    const Pass X{C, L, HasPlane ? &Plane : nullptr};
    // A new result clears the temporary objects, so the plane is displayed again after it, except
    // on OK, when the function is finished.
    if (IPObjectStruct *Result = Visualise(X, Mode, G, P)) {
        VrnMdlrDllInsertResult(FI, Result, L->ResultName());
        if (L->Plane != nullptr && FI->CBFunc != 6)
            DisplayPlane(FI, L);
    }
    // After OK the geometry becomes opaque again.
    if (FI->CBFunc == 6)
        SetTransparency(FI, G, 0.0);
    // The colour bar belongs to the preview call only, and comes after the result, which would
    // otherwise clear it.
    if (FI->CBFunc == 2 && L->DrawBar)
        VrnMdlrDllShowColourBar(FI, L->ColorMap, L->BarPos, "VolVisColorBar");
}

namespace {

// The order of these entries gives the parameter indices, counted from 1: geometry 1, property 2,
// coordinate 3, range 4, map 5, mode 6, up to the bar's position at 12. The bindings in the
// constructor and the numbers used in VrnMdlrVolumetricVisual depend on it.
VrnMdlrFuncTableStruct GlblVolVisual[] = {
    VrnMdlrDllMakeRecord(
        VrnMdlrTVIconVolVisual, "VRN_MDLR_VOLUMETRIC_VISUAL", "Vol. Vis.\nproperties",
        "Visualize volumetric properties",
        "Slice a volumetric geometry and display slicer properties as a texture." VRN_MDLR_TV_DND_HELP,
        VrnMdlrVolumetricVisual, 0x22, "VolVisual",
        {{0x29200, "Geometry",
          "The model to view its properties: Trivariate/VModel/Model or a\nlist of those.  Either scalar or vector "
          "function (if displacements)."},
         {0x21200, "Property", "Volumetric Geometry with properties values: Trivariate/VModel or list of those."},
         {VrnMdlrTVInt, "Property\nCoord",
          "Property coordinate index to display. 1 for X, 2 for Y etc.\nIf zero, the property is expected to have 3 "
          "or 6 dimensions and its upper three are treated as RGB."},
         {VRN_MDLR_VECTOR, "Min Max\nProperty values|D2", "Min/Max values of the property."},
         {VRN_MDLR_CLR_MAP, "Color Mapping", "Color map selection that will map the [0,..,1] values to RGB."},
         {VRN_MDLR_CHOICE, "Visualize\nmode",
          "visualization mode:\n1. all surface boundaries,\n2. an internal iso-surface of the trivariate,\n3. a planar "
          "slice through the model,\n4. Const. Val. Iso surface,\n5. Displacements (Preperty must be E3)."},
         {VrnMdlrTVDir, "Trivar iso-srf\ndirection", "Trivar direction to extract iso-surface from"},
         {VrnMdlrTVReal, "Param.\nvalue",
          "Parameter value for iso-surface extraction from the\n trivariate if visualziation mode is iso-surface "
          "based, or\ndisplacement scaling factor if displacments."},
         {VrnMdlrTVReal, "Trivar\nTransp.",
          "Transparency level of original geometry,\nif either iso-surface or planar slicing."},
         {VrnMdlrTVReal, "Poly Max.\nEdge Len.",
          "Maximal edge length in Polygonal Approximation\n(controlling fineness of property display)."},
         {VrnMdlrTVCheck, "Draw\nClr Bar", "Optionally draw a color bar at some location on the screen as a legend"},
         {VRN_MDLR_VECTOR, "Color Bar\nPosition", "The XY location and scale (third coef.) of the color bar legend"}},
        128),
};

} // namespace

bool VrnMdlrTVRegisterVolVisual()
{
    // The count is written out and has to change when a record is added to the table.
    return TarvexMdlrDllRegister(GlblVolVisual, 1, "Volumetric Visualization", VrnMdlrTVIconVolVisual,
                                 VRN_MDLR_DLL_API_VERSION);
}
