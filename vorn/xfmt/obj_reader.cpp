/* OBJ reader: positions, normals, texture coordinates, faces, lines and  */
/* points, grouped by "g"/"o" and "usemtl", with "mtllib" colours.        */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "vorn/attribut.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_tri_block.h"
#include "vorn/ip_xfmt.h"
#include "vorn/vrn_base.h"
#include "xfmt/xfmt_internal.h"

// Reads an OBJ file into one polygon, polyline or point object per run of elements that share
// group, material and kind. Reader::Read goes through the file line by line, stores coordinates in
// flat arrays and passes each "f", "l" or "p" line to Element, which adds it to the current Part.
// Colours are looked up only in Finish, after the last line, so a material library may be named
// after its first use. Until Finish hands them to an object, polygons and blocks belong to the
// Parts, and a failed read has to free them.
IPOBJLoadParamsStruct IPOBJLoadDfltParams = {1, 0, 1, 0};

void IPOBJLoadFileSetDefaultParameters(int Messages, int WhiteDiffuseTexture, int IgnoreFullTransparency,
                                       int ForceSmoothing)
{
    // Loads without parameters of their own refer to this variable instead of copying it, so it
    // must not change while one runs.
    IPOBJLoadDfltParams = {Messages != 0, WhiteDiffuseTexture != 0, IgnoreFullTransparency != 0, ForceSmoothing != 0};
}

namespace {

struct Material {
    double Kd[3] = {1, 1, 1};
    // Tells a colour given by the file from the white default above.
    bool HasKd = false;
    double Transp = 0;
    bool HasTransp = false;
    bool Textured = false;
};

/* The elements of one group and material, in file order: triangles of  */
/* positions alone go into a compact block (doubles, no normals) while     */
/* every face is one; the first other face turns what was read into       */
/* records, and the rest follows as records.                              */
struct Part {
    std::string Name, Mtl;
    int Kind = IP_OBJ_POLYGON_KIND;
    // After each element at most one of Block and Head is set. Part has no destructor: Finish
    // passes them to an object, or Read frees them.
    IPTriBlockStruct *Block = nullptr;
    IPPolygonStruct *Head = nullptr, *Tail = nullptr;
    /* Vertices with their position index, for normal smoothing. */
    std::vector<std::pair<IPVertexStruct *, int>> Refs;
};

void ReadMtlFile(const std::string &Path, std::map<std::string, Material> &Mtls)
{
    struct stat St;
    if (stat(Path.c_str(), &St) != 0 || !S_ISREG(St.st_mode) || access(Path.c_str(), R_OK) != 0) {
        VornWarningMsgPrintf("Cannot open material file \"%s\"; colours are lost.\n", Path.c_str());
        return;
    }
    xfmt::BlockFile File;
    if (!File.Open(Path.c_str()))
        return;
    xfmt::LineReader Lines(File);
    Material *Cur = nullptr;
    const char *p, *Eol;
    while (Lines.Next(p, Eol)) {
        const int Line = Lines.LineNumber();
        std::string_view Key = xfmt::ScanWord(p, Eol);
        if (Key == "newmtl") {
            // Map entries do not move when others are added, so Cur stays valid. A repeated name
            // goes on with the same entry, and later values replace earlier ones.
            Cur = &Mtls[std::string(xfmt::ScanWord(p, Eol))];
        } else if (Cur != nullptr && Key == "Kd") {
            double c[3];
            if (xfmt::ScanReal(p, Eol, c[0]) && xfmt::ScanReal(p, Eol, c[1]) && xfmt::ScanReal(p, Eol, c[2])) {
                // All three numbers are scanned before any is stored, so a bad line keeps the
                // earlier colour. Values are clamped: 1.2 0.5 -0.1 is stored as 1 0.5 0.
                for (int j = 0; j < 3; j++)
                    Cur->Kd[j] = std::fmin(std::fmax(c[j], 0.0), 1.0);
                Cur->HasKd = true;
            } else {
                xfmt::Warn(Path.c_str(), Line, "bad \"Kd\" colour; ignored");
            }
        } else if (Cur != nullptr && (Key == "d" || Key == "Tr")) {
            double d;
            if (xfmt::ScanReal(p, Eol, d) && d >= 0 && d <= 1) {
                // "d" is opacity and "Tr" transparency: "d 0.25" and "Tr 0.75" both store 0.75,
                // and the later line wins.
                Cur->Transp = Key == "d" ? 1 - d : d;
                Cur->HasTransp = true;
            } else {
                xfmt::Warn(Path.c_str(), Line, "bad \"%.*s\" value; ignored", int(Key.size()), Key.data());
            }
        } else if (Cur != nullptr && Key == "map_Kd") {
            Cur->Textured = true;
        }
    }
}

/* A 1-based or negative (relative) index into N items; -1 when bad. */
long Resolve(long Idx, size_t N)
{
    // N counts the items read so far, so an element cannot refer to later ones. With N = 5, the
    // indices 5 and -1 both give 4, while 0, 6 and -6 give -1.
    if (Idx > 0 && size_t(Idx) <= N)
        return Idx - 1;
    if (Idx < 0 && size_t(-Idx) <= N)
        return long(N) + Idx;
    return -1;
}

bool ScanIndex(const char *&p, const char *End, long &Idx)
{
    // Leading blanks and a plus sign are not accepted, and a number too large for long fails; p
    // then stays where it was.
    auto [e, Err] = std::from_chars(p, End, Idx);
    if (Err != std::errc())
        return false;
    p = e;
    return true;
}

class Reader {
public:
    Reader(const char *FileName, const IPOBJLoadParamsStruct &Prm) : File(FileName), Prm(Prm) {}
    IPObjectStruct *Read(xfmt::BlockFile &In);

private:
    const char *File;
    const IPOBJLoadParamsStruct &Prm;
    // Item i starts at 3 * i in Pos and Nrm and at 2 * i in UV.
    std::vector<double> Pos, Nrm, UV;
    std::map<std::string, Material> Mtls;
    std::vector<Part> Parts;
    std::string Group, Mtl;
    /* The corners of the element being read, kept for the next one. */
    struct Ref {
        long v, t, n;
    };
    std::vector<Ref> Refs;

    Part &CurPart(int Kind);
    void Element(const char *p, const char *End, int Line, int Kind);
    IPObjectStruct *Finish(Part &P);
};

Part &Reader::CurPart(int Kind)
{
    // Only the last part is compared, which keeps file order: faces in groups a, b and a again
    // make three parts. The reference returned holds only until the next part is added.
    if (Parts.empty() || Parts.back().Name != Group || Parts.back().Mtl != Mtl || Parts.back().Kind != Kind) {
        Parts.emplace_back();
        Parts.back().Name = Group;
        Parts.back().Mtl = Mtl;
        Parts.back().Kind = Kind;
    }
    return Parts.back();
}

void Reader::Element(const char *p, const char *End, int Line, int Kind)
{
    Refs.clear();
    while (true) {
        xfmt::SkipBlanks(p, End);
        if (p >= End)
            break;
        Ref r = {-1, -1, -1};
        long Idx;
        bool Ok = ScanIndex(p, End, Idx) && (r.v = Resolve(Idx, Pos.size() / 3)) >= 0;
        // A corner is v, v/t, v/t/n or v//n. In "7//3" the second slash follows at once, so t
        // stays -1 and n becomes 2.
        if (Ok && p < End && *p == '/') {
            p++;
            if (p < End && *p != '/')
                Ok = ScanIndex(p, End, Idx) && (r.t = Resolve(Idx, UV.size() / 2)) >= 0;
            if (Ok && p < End && *p == '/') {
                p++;
                Ok = ScanIndex(p, End, Idx) && (r.n = Resolve(Idx, Nrm.size() / 3)) >= 0;
            }
        }
        // An index must end at a blank or the end of the line, so "1.5" is refused. One bad corner
        // drops the whole element before a part is touched.
        if (!Ok || (p < End && *p != ' ' && *p != '\t' && *p != '\r')) {
            xfmt::Warn(File, Line, "bad or out-of-range index; element skipped");
            return;
        }
        Refs.push_back(r);
    }
    size_t Min = Kind == IP_OBJ_POLYGON_KIND ? 3 : Kind == IP_OBJ_POLYLINE_KIND ? 2 : 1;
    if (Refs.size() < Min) {
        xfmt::Warn(File, Line, "element with too few vertices; skipped");
        return;
    }
    Part &P = CurPart(Kind);
    // Smoothing needs vertex records to put its normals in, and once Head is set, later triangles
    // must follow there to keep the order.
    if (Kind == IP_OBJ_POLYGON_KIND && !Prm.ForceSmoothing && P.Head == nullptr && Refs.size() == 3 &&
        std::all_of(Refs.begin(), Refs.end(), [](const Ref &r) { return r.t < 0 && r.n < 0; })) {
        double Pts[9];
        for (int k = 0; k < 3; k++)
            std::memcpy(Pts + 3 * k, &Pos[3 * Refs[k].v], 3 * sizeof(double));
        if (P.Block == nullptr)
            P.Block = IPTriBlockNew(1, 0, 0);
        if (IPTriBlockAddReals(P.Block, nullptr, Pts))
            return;
        /* A block that cannot grow: this face and the rest as records. */
    }
    if (P.Block != nullptr) {
        P.Head = IPTriBlockToPolygons(P.Block);
        P.Tail = IPGetLastPoly(P.Head);
        IPTriBlockFree(P.Block);
        P.Block = nullptr;
    }
    IPVertexStruct *V = nullptr;
    // Built from the last corner to the first, each new vertex being given the one made before it,
    // so V ends at corner 0.
    for (size_t k = Refs.size(); k-- > 0;) {
        const Ref &r = Refs[k];
        V = IPAllocVertex2(V);
        std::memcpy(V->Coord, &Pos[3 * r.v], sizeof(V->Coord));
        if (r.n >= 0) {
            std::memcpy(V->Normal, &Nrm[3 * r.n], sizeof(V->Normal));
            V->Tags |= IP_VRTX_NORMAL_TAG;
        }
        if (r.t >= 0)
            AttrIDSetUVAttrib(&V->Attr, IP_ATTR_ID_UV, UV[2 * r.t], UV[2 * r.t + 1]);
        // Corners are recorded in reverse, which makes no difference: Finish adds the same face
        // normal to each corner of a polygon.
        if (Prm.ForceSmoothing)
            P.Refs.emplace_back(V, int(r.v));
    }
    IPPolygonStruct *Pl = IPAllocPolygon(0, V, nullptr);
    if (Kind == IP_OBJ_POLYGON_KIND && IPUpdatePolyPlane(Pl))
        Pl->Tags |= IP_POLY_PLANE_TAG;
    (P.Tail ? P.Tail->Pnext : P.Head) = Pl;
    P.Tail = Pl;
}

IPObjectStruct *Reader::Finish(Part &P)
{
    if (Prm.ForceSmoothing && P.Kind == IP_OBJ_POLYGON_KIND) {
        // Normals are summed per position index, so corners of different faces that name the same
        // position get one common normal. The sum covers this part alone: faces of other groups or
        // materials do not count.
        std::vector<double> Sum(Pos.size(), 0.0);
        size_t r = 0;
        /* Refs come polygon by polygon, as many as each has vertices. */
        for (IPPolygonStruct *Pl = P.Head; Pl != nullptr; Pl = Pl->Pnext) {
            double N[3];
            int n = IPVrtxListLen(Pl->PVertex);
            bool Ok = xfmt::PolyNormal(Pl, N);
            // r moves on even when the polygon has no normal; otherwise the polygons after it
            // would take the wrong entries of Refs.
            for (int k = 0; k < n; k++, r++)
                if (Ok)
                    for (int j = 0; j < 3; j++)
                        Sum[3 * P.Refs[r].second + j] += N[j];
        }
        for (auto &[V, i] : P.Refs) {
            double l =
                std::sqrt(Sum[3 * i] * Sum[3 * i] + Sum[3 * i + 1] * Sum[3 * i + 1] + Sum[3 * i + 2] * Sum[3 * i + 2]);
            // A zero sum, as from faces that cancel out, leaves the vertex with its normal from
            // the file, if it had one.
            if (l > 0) {
                for (int j = 0; j < 3; j++)
                    V->Normal[j] = Sum[3 * i + j] / l;
                V->Tags |= IP_VRTX_NORMAL_TAG;
            }
        }
    }
    IPObjectStruct *PObj = IPGenPOLYObject(P.Head);
    if (P.Block != nullptr) { /* Head is NULL then. */
        IPTriBlockEndInput(P.Block);
        PObj->U.Pl.SetTriBlock(P.Block);
        P.Block = nullptr;
    }
    IP_SET_POLY_KIND(PObj, P.Kind);
    if (!P.Name.empty())
        IPSetObjectName(PObj, P.Name.c_str());
    // An unknown material name is no error; the object just gets no colour.
    auto It = Mtls.find(P.Mtl);
    if (It != Mtls.end()) {
        const Material &M = It->second;
        // White replaces Kd here even when the material gives both. Otherwise Kd is scaled and
        // rounded: 0.5 gives 127.5 and so 128.
        if (M.Textured && Prm.WhiteDiffuseTexture)
            AttrIDSetObjectRGBColor(PObj, 255, 255, 255);
        else if (M.HasKd)
            AttrIDSetObjectRGBColor(PObj, int(std::lround(M.Kd[0] * 255)), int(std::lround(M.Kd[1] * 255)),
                                    int(std::lround(M.Kd[2] * 255)));
        // "d 0" gives a Transp of 1, which IgnoreFullTransparency leaves out; a value of 0 needs
        // no attribute.
        if (M.HasTransp && M.Transp > 0 && !(M.Transp >= 1 && Prm.IgnoreFullTransparency))
            AttrSetObjectRealAttrib(PObj, "transp", M.Transp);
    }
    return PObj;
}

IPObjectStruct *Reader::Read(xfmt::BlockFile &In)
{
    xfmt::LineReader Lines(In);
    const char *q, *Eol;
    while (Lines.Next(q, Eol)) {
        const int Line = Lines.LineNumber();
        std::string_view Key = xfmt::ScanWord(q, Eol);
        if (Key.empty() || Key[0] == '#')
            continue;
        if (Key == "v" || Key == "vn" || Key == "vt") {
            std::vector<double> &Dst = Key == "v" ? Pos : Key == "vn" ? Nrm : UV;
            int n = Key == "vt" ? 2 : 3;
            double X[3] = {0, 0, 0};
            bool Ok = true;
            for (int j = 0; j < n && Ok; j++)
                Ok = xfmt::ScanReal(q, Eol, X[j]);
            if (!Ok) {
                xfmt::Warn(File, Line, "bad \"%.*s\" line; zeros used", int(Key.size()), Key.data());
                X[0] = X[1] = X[2] = 0;
            }
            // A bad line still adds an item; without it, positive indices to later items would be
            // off by one.
            Dst.insert(Dst.end(), X, X + n);
        } else if (Key == "f") {
            Element(q, Eol, Line, IP_OBJ_POLYGON_KIND);
        } else if (Key == "l") {
            Element(q, Eol, Line, IP_OBJ_POLYLINE_KIND);
        } else if (Key == "p") {
            Element(q, Eol, Line, IP_OBJ_POINTLIST_KIND);
        } else if (Key == "g" || Key == "o") {
            xfmt::SkipBlanks(q, Eol);
            // The name is the rest of the line, inner blanks included. "g" and "o" set the same
            // Group, so the later one counts.
            Group.assign(q, Eol);
            while (!Group.empty() && (Group.back() == ' ' || Group.back() == '\r'))
                Group.pop_back();
        } else if (Key == "usemtl") {
            Mtl = xfmt::ScanWord(q, Eol);
        } else if (Key == "mtllib") {
            // One line may name several libraries; names without a leading slash are taken
            // relative to the OBJ file.
            for (std::string_view Lib = xfmt::ScanWord(q, Eol); !Lib.empty(); Lib = xfmt::ScanWord(q, Eol))
                ReadMtlFile(Lib[0] == '/' ? std::string(Lib) : xfmt::PathDir(File) + std::string(Lib), Mtls);
        } else if (Key != "s" && Key != "vp" && Key != "cstype" && Key != "deg") {
            xfmt::Warn(File, Line, "unknown statement \"%.*s\"; ignored", int(std::min<size_t>(Key.size(), 40)),
                       Key.data());
        }
    }
    if (In.Failed()) {
        for (Part &P : Parts) {
            IPFreePolygonList(P.Head);
            IPTriBlockFree(P.Block);
        }
        return nullptr;
    }
    std::vector<IPObjectStruct *> Objs;
    for (Part &P : Parts)
        if (P.Head != nullptr || P.Block != nullptr)
            Objs.push_back(Finish(P));
    return xfmt::SingleOrList(Objs);
}

} // namespace

IPObjectStruct *IPOBJLoadFile(const char *FileName, const IPOBJLoadParamsStruct *Params)
{
    const IPOBJLoadParamsStruct &Prm = Params ? *Params : IPOBJLoadDfltParams;
    xfmt::BlockFile File;
    if (!File.Open(FileName))
        return nullptr;
    IPObjectStruct *PObj = Reader(FileName, Prm).Read(File);
    if (PObj == nullptr && Prm.Messages)
        VornWarningMsgPrintf("%s: no faces, lines or points read.\n", FileName);
    return PObj;
}
