/* VRML 2.0 writer behind a kernel stream: each object put becomes one     */
/* named Transform of shapes.                                              */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "ipfile/ipf_streams.h"
#include "vorn/attribut.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/vrn_base.h"
#include "xfmt/xfmt_internal.h"

namespace {

// The drawing attributes carried down the object tree: Leaf passes it by value, so a list's colour
// reaches its members but one member's colour never reaches the next.
struct Look {
    bool HasRGB = false;
    // Components run 0 to 255 and are divided by 255 on output, so the default grey is written as
    // 0.8 0.8 0.8.
    int RGB[3] = {204, 204, 204};
    double Transp = 0;
};

// Owns the open file from construction until Close or destruction. Each Put writes a complete
// Transform, so the text is well formed between calls.
class VrmlSink : public vrn_ipf::ObjectSink {
public:
    VrmlSink(FILE *f, const IPFFCStateStruct &State) : F(f), State(State)
    {
        // VRML requires the header as the very first line. Writing it here means a stream closed
        // without any object still gives a valid file.
        std::fprintf(F, "#VRML V2.0 utf8\n# Written by Tarvex\n");
    }
    ~VrmlSink() override
    {
        // F is still set only when Close was not called; the replacement is then ended with false,
        // where Close passes true.
        if (F != nullptr)
            IPCloseReplacement(F, false);
    }
    bool Put(const IPObjectStruct *PObj) override
    {
        std::fprintf(F, "DEF %s Transform {\n  children [\n", DefName(PObj).c_str());
        Leaf(PObj, Look());
        std::fprintf(F, "  ]\n}\n");
        // The stream's error flag stays set, so after one failed write later calls report failure
        // too.
        return !std::ferror(F);
    }
    bool Close() override
    {
        bool Ok = IPCloseReplacement(F, true);
        // Keeps the destructor from closing the same file a second time.
        F = nullptr;
        return Ok;
    }

private:
    FILE *F;
    IPFFCStateStruct State;
    // Every DEF name handed out so far; DefName relies on it to keep names unique.
    std::set<std::string> Names;

    std::string DefName(const IPObjectStruct *O);
    void Leaf(const IPObjectStruct *O, Look L);
    void Shape(const IPObjectStruct *O, const Look &L);
    void Appearance(const Look &L, bool Lit);
};

/* A VRML identifier, unique in the file. */
std::string VrmlSink::DefName(const IPObjectStruct *O)
{
    std::string N = O->ObjName && *O->ObjName ? O->ObjName : "vorn_object";
    // The cast matters: with a signed char, UTF-8 bytes above 127 would be negative and be
    // replaced as if they were control characters.
    for (char &c : N)
        if ((unsigned char)c <= 32 || std::strchr("\"'#,.[]\\{}", c) || c == 127)
            c = '_';
    // An identifier may not start with a digit or sign, so "2lines" becomes "_2lines".
    if (std::strchr("0123456789+-", N[0]))
        N = "_" + N;
    std::string U = N;
    // A second "my cube" finds "my_cube" taken and becomes "my_cube_2". The suffixed name is
    // tested as well, since another object may already bear it.
    for (int i = 2; !Names.insert(U).second; i++)
        U = N + "_" + std::to_string(i);
    return U;
}

/* Colour and transparency of O, else those inherited from its parents. */
void VrmlSink::Leaf(const IPObjectStruct *O, Look L)
{
    int r, g, b;
    if (AttrIDGetObjectRGBColor(O, &r, &g, &b))
        L.HasRGB = true, L.RGB[0] = r, L.RGB[1] = g, L.RGB[2] = b;
    double t = AttrGetObjectRealAttrib(O, "transp");
    if (!VORN_ATTR_IS_BAD_REAL(t))
        L.Transp = t;
    switch (O->ObjType) {
    case IP_OBJ_LIST_OBJ:
        // Members become further shapes in the same Transform; their own names are not written.
        for (int i = 0; i < IPListObjectLength(O); i++)
            Leaf(IPListObjectGet(O, i), L);
        break;
    case IP_OBJ_POLY: Shape(O, L); break;
    case IP_OBJ_POINT: {
        // Shape handles only poly objects, so a lone point is wrapped in a temporary one-vertex
        // point list. Its attributes are already in L.
        IPVertexStruct *V = IPAllocVertex2(nullptr);
        std::memcpy(V->Coord, O->U.Pt, sizeof(V->Coord));
        IPObjectStruct *P = IPGenPOINTLISTObject(IPAllocPolygon(0, V, nullptr));
        Shape(P, L);
        IPFreeObject(P);
        break;
    }
    default:
        if (IP_IS_FFGEOM_OBJ(O)) {
            // Conversion yields a chain of objects linked by Pnext. Each goes back through Leaf
            // with the look of the surface or curve, and the chain is freed once written.
            IPObjectStruct *Polys = IPConvertFreeForm(O, &State);
            for (IPObjectStruct *q = Polys; q != nullptr; q = q->Pnext)
                Leaf(q, L);
            IPFreeObjectList(Polys);
        }
        break;
    }
}

void VrmlSink::Appearance(const Look &L, bool Lit)
{
    // VRML does not light lines and points, so their colour must be emissive to show; faces take a
    // diffuse colour.
    std::fprintf(F, "      appearance Appearance { material Material { %s %.6g %.6g %.6g transparency %.6g } }\n",
                 Lit ? "diffuseColor" : "emissiveColor", L.RGB[0] / 255.0, L.RGB[1] / 255.0, L.RGB[2] / 255.0,
                 L.Transp);
}

/* One poly object: an IndexedFaceSet, IndexedLineSet or PointSet whose   */
/* vertices are listed in order, one entry per polygon corner.            */
void VrmlSink::Shape(const IPObjectStruct *O, const Look &L)
{
    bool Faces = IP_IS_POLYGON_OBJ(O), Points = IP_IS_POINTLIST_OBJ(O);
    std::string Pt, Idx, Nrml, Clr;
    // Normals and colours are written only if every vertex has them. The first vertex without one
    // clears the flag for good, and the text gathered up to then is dropped.
    bool AllNrml = Faces, AllClr = true;
    long n = 0;
    char Buf[128];
    for (const IPPolygonStruct *Pl = O->U.Pl; Pl; Pl = Pl->Pnext) {
        const IPVertexStruct *V = Pl->PVertex;
        if (V == nullptr)
            continue;
        // Vertices are numbered across the whole object, with none shared between polygons. A line
        // of three points followed by one of two gives the indices 0 1 2 -1 3 4 -1.
        long First = n;
        std::string PIdx;
        do {
            std::snprintf(Buf, sizeof(Buf), "        %.9g %.9g %.9g,\n", V->Coord[0], V->Coord[1], V->Coord[2]);
            Pt += Buf;
            PIdx += " ";
            PIdx += std::to_string(n++);
            AllNrml = AllNrml && (V->Tags & IP_VRTX_NORMAL_TAG);
            if (AllNrml) {
                std::snprintf(Buf, sizeof(Buf), "        %.9g %.9g %.9g,\n", V->Normal[0], V->Normal[1], V->Normal[2]);
                Nrml += Buf;
            }
            int r, g, b;
            AllClr = AllClr && AttrIDGetRGBColor(V->Attr, &r, &g, &b);
            if (AllClr) {
                std::snprintf(Buf, sizeof(Buf), "        %.6g %.6g %.6g,\n", r / 255.0, g / 255.0, b / 255.0);
                Clr += Buf;
            }
            // The loop accepts both open chains ending in null and closed rings that return to the
            // first vertex.
            V = V->Pnext;
        } while (V != nullptr && V != Pl->PVertex);
        /* One too short to draw leaves its points unreferenced. */
        if (n - First >= (Faces ? 3 : 2))
            Idx += PIdx + " -1,\n       ";
    }
    // No vertices means no Shape at all, which may leave the Transform with no children.
    if (n == 0)
        return;
    const char *Node = Faces ? "IndexedFaceSet" : Points ? "PointSet" : "IndexedLineSet";
    std::fprintf(F, "    Shape {\n");
    Appearance(L, Faces);
    std::fprintf(F, "      geometry %s {\n", Node);
    // Makes browsers draw both sides; the default, TRUE, lets them cull faces seen from behind.
    if (Faces)
        std::fprintf(F, "        solid FALSE\n");
    std::fprintf(F, "        coord Coordinate { point [\n%s        ] }\n", Pt.c_str());
    // PointSet has no coordIndex field, so the indices collected for points are not used.
    if (!Points)
        std::fprintf(F, "        coordIndex [%s]\n", Idx.c_str());
    if (AllNrml)
        std::fprintf(F, "        normal Normal { vector [\n%s        ] }\n        normalPerVertex TRUE\n",
                     Nrml.c_str());
    if (AllClr)
        std::fprintf(F, "        color Color { color [\n%s        ] }\n%s", Clr.c_str(),
                     Points ? "" : "        colorPerVertex TRUE\n");
    std::fprintf(F, "      }\n    }\n");
}

} // namespace

int IPOpenVrmlFile(const char *FileName, VrnBType Write, VrnRType Resolution)
{
    if (FileName == nullptr) {
        VornFatalError("No file name given.\n");
        return -1;
    }
    // Refused before the file is opened, so asking to read leaves an existing file untouched.
    if (!Write) {
        VornFatalErrorPrintf("VRML file \"%s\": VRML files are written only.\n", FileName);
        return -1;
    }
    FILE *f = IPOpenReplacement(FileName, "w");
    if (f == nullptr) {
        VornFatalErrorPrintf("Cannot open file \"%s\" for writing: %s.\n", FileName, std::strerror(errno));
        return -1;
    }
    // The sink works on its own copy, so the resolution set here does not alter the global state.
    IPFFCStateStruct State = IPFFCState;
    // Zero or a negative resolution keeps the global settings. Otherwise it replaces the sample
    // count only under uniform curve approximation, and the fineness only when OptimalPolygons is
    // off.
    if (Resolution > 0) {
        if (State.CrvApproxMethod == IP_CRV_APPROX_UNIFORM)
            State.CrvApproxTolSamples = Resolution;
        if (!State.OptimalPolygons)
            State.FineNess = Resolution;
    }
    return vrn_ipf::OpenObjectSinkStream(std::make_unique<VrmlSink>(f, State), FileName);
}
