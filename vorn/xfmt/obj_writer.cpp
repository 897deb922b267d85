/* OBJ writer with a material file for object colours and transparency. */
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "vorn/ip_files.h"
#include "vorn/attribut.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/vrn_base.h"
#include "xfmt/xfmt_internal.h"

namespace {

// Writes polygon, polyline and point objects as OBJ text, with a separate material file when an
// object has a colour or transparency. IPOBJSaveFile lets ObjWriter write the body into memory
// while it gathers the material text. The material file is written first, and the OBJ file, headed
// by its "mtllib" line, only if that worked. One ObjWriter must serve the whole file, since its
// counters number the vertices across all objects.
class ObjWriter {
public:
    ObjWriter(FILE *f, bool Unique) : F(f), Unique(Unique) {}
    void Object(const IPObjectStruct *O, const std::string &MtlName);
    int NumElements = 0;

private:
    FILE *F;
    bool Unique;
    // OBJ indices start at 1 and run through the whole file, so these are not reset between
    // objects.
    long NumV = 0, NumT = 0, NumN = 0;
    int Anon = 0;
    bool MtlOn = false;
    std::map<std::array<double, 3>, long> Seen;

    long Position(const double *c)
    {
        if (Unique) {
            // NumV + 1 is the number this vertex gets if it is new; the count rises only once its
            // line is written. Only equal coordinates are shared, without a tolerance.
            auto [It, New] = Seen.emplace(std::array<double, 3>{c[0], c[1], c[2]}, NumV + 1);
            if (!New)
                return It->second;
        }
        std::fprintf(F, "v %.17g %.17g %.17g\n", c[0], c[1], c[2]);
        return ++NumV;
    }
};

void ObjWriter::Object(const IPObjectStruct *O, const std::string &MtlName)
{
    std::string Name = O->ObjName && *O->ObjName ? xfmt::OneLine(O->ObjName) : "vorn_" + std::to_string(++Anon);
    std::fprintf(F, "g %s\n", Name.c_str());
    /* A material lasts until the next "usemtl": end it for uncoloured objects. */
    if (!MtlName.empty() || MtlOn)
        std::fprintf(F, "usemtl %s\n", MtlName.empty() ? "none" : MtlName.c_str());
    // After a coloured object the first uncoloured one writes "usemtl none" and clears this, so
    // the next uncoloured one writes no such line.
    MtlOn = !MtlName.empty();
    const char *Key = IP_IS_POLYLINE_OBJ(O) ? "l" : IP_IS_POINTLIST_OBJ(O) ? "p" : "f";
    bool Faces = *Key == 'f';
    for (const IPPolygonStruct *Pl = O->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        // The element is collected here while its v, vt and vn lines go straight to the stream, so
        // they stand before the line that refers to them.
        std::string Line = Key;
        const IPVertexStruct *V = Pl->PVertex;
        if (V == nullptr)
            continue;
        do {
            long v = Position(V->Coord);
            const VrnRType *UV = Faces || *Key == 'l' ? AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV) : nullptr;
            bool N = Faces && (V->Tags & IP_VRTX_NORMAL_TAG);
            Line.append(" ").append(std::to_string(v));
            if (UV != nullptr) {
                std::fprintf(F, "vt %.9g %.9g\n", UV[0], UV[1]);
                Line.append("/").append(std::to_string(++NumT));
            }
            if (N) {
                std::fprintf(F, "vn %.17g %.17g %.17g\n", V->Normal[0], V->Normal[1], V->Normal[2]);
                // Without texture coordinates the empty middle field must stay: vertex 5 with
                // normal 3 is 5//3, and with texture coordinate 2 it is 5/2/3.
                Line.append(UV ? "/" : "//").append(std::to_string(++NumN));
            }
            V = V->Pnext;
        } while (V != nullptr && V != Pl->PVertex);
        std::fprintf(F, "%s\n", Line.c_str());
        NumElements++;
    }
}

/* Head and then Len bytes of Data as the whole new contents of FileName. */
bool WriteWhole(const char *FileName, const char *Data, size_t Len, const std::string &Head)
{
    FILE *f = IPOpenReplacement(FileName, "w");
    if (f == nullptr)
        return false;
    bool Ok =
        std::fwrite(Head.data(), 1, Head.size(), f) == Head.size() && (Len == 0 || std::fwrite(Data, 1, Len, f) == Len);
    return IPCloseReplacement(f, Ok);
}

} // namespace

int IPOBJSaveFile(const IPObjectStruct *PObj, const char *FileName, int Messages, int UniqueVertices)
{
    if (FileName == nullptr) {
        VornFatalError("No file name given.\n");
        return 0;
    }
    /* The body is held until the materials are known: their reference must */
    /* precede the first "usemtl".                                          */
    char *Body = nullptr;
    size_t BodyLen = 0;
    FILE *f = open_memstream(&Body, &BodyLen);
    if (f == nullptr) {
        VornFatalErrorPrintf("Cannot open file \"%s\" for writing.\n", FileName);
        return 0;
    }
    std::string MtlPath = xfmt::PathStem(FileName) + ".mtl";
    std::string MtlText;
    std::fprintf(f, "# vorn OBJ\n");
    ObjWriter W(f, UniqueVertices != 0);
    int NumMtl = 0;
    xfmt::ForEachPolyObject(PObj, [&](const IPObjectStruct *O) {
        int r, g, b;
        bool HasRGB = AttrIDGetObjectRGBColor(O, &r, &g, &b);
        double Transp = AttrGetObjectRealAttrib(O, "transp");
        bool HasTransp = !VORN_ATTR_IS_BAD_REAL(Transp);
        std::string Mtl;
        if (HasRGB || HasTransp) {
            // Objects do not share materials, even when their colours are equal.
            Mtl = "vorn_mtl_" + std::to_string(++NumMtl);
            char Buf[200];
            // Six digits are enough for a colour to survive: 128 is written as 0.501961, which the
            // OBJ reader scales and rounds to 128 again. A transparency of 0.25 becomes "d 0.75",
            // and a missing colour becomes white.
            std::snprintf(Buf, sizeof(Buf), "newmtl %s\nKd %.6g %.6g %.6g\nd %.17g\n", Mtl.c_str(),
                          HasRGB ? r / 255.0 : 1.0, HasRGB ? g / 255.0 : 1.0, HasRGB ? b / 255.0 : 1.0,
                          HasTransp ? 1 - Transp : 1.0);
            MtlText += Buf;
        }
        W.Object(O, Mtl);
    });
    // Closing flushes the stream and settles Body and BodyLen, so it has to come before they are
    // used.
    bool Ok = std::fclose(f) == 0;
    std::string Head;
    if (!MtlText.empty()) {
        // The name goes in without its directory, because it is looked up relative to the OBJ
        // file.
        size_t Slash = MtlPath.find_last_of('/');
        Head = "mtllib " + (Slash == std::string::npos ? MtlPath : MtlPath.substr(Slash + 1)) + "\n";
    }
    Ok = Ok && (MtlText.empty() || WriteWhole(MtlPath.c_str(), MtlText.data(), MtlText.size(), ""));
    Ok = Ok && WriteWhole(FileName, Body, BodyLen, Head);
    std::free(Body);
    if (!Ok)
        VornFatalErrorPrintf("Cannot write file \"%s\".\n", FileName);
    else if (Messages)
        VornInformationMsgPrintf("Saved %d elements to \"%s\".\n", W.NumElements, FileName);
    return Ok;
}
