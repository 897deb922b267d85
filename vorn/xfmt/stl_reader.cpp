/* STL reader: binary (either byte order) and text, into triangles. */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/vrn_base.h"
#include "xfmt/xfmt_internal.h"

IPSTLLoadParamsStruct IPSTLLoadDfltParams = {0, 0, 1, 1};

void IPSTLLoadFileSetDefaultParameters(int BinarySTL, int EndianSwap, int NormalFlip, int Messages)
{
    IPSTLLoadDfltParams = {BinarySTL != 0, EndianSwap != 0, NormalFlip != 0, Messages != 0};
}

namespace {

/* Appends polygons in file order. */
struct PolyChain {
    IPPolygonStruct *Head = nullptr, *Tail = nullptr;
    /* n points of 3 coordinates each. */
    void Add(const double *Pts, size_t n, const double FileNrml[3], bool Flip)
    {
        IPVertexStruct *V = nullptr;
        for (size_t k = 0; k < n; k++) {
            size_t i = Flip ? k : n - 1 - k;   /* Built back to front. */
            V = IPAllocVertex2(V);
            std::memcpy(V->Coord, &Pts[3 * i], sizeof(V->Coord));
        }
        IPPolygonStruct *Pl = IPAllocPolygon(0, V, nullptr);
        double l = std::sqrt(FileNrml[0] * FileNrml[0] + FileNrml[1] * FileNrml[1] + FileNrml[2] * FileNrml[2]);
        if (l > 1e-30) {
            double s = (Flip ? -1.0 : 1.0) / l;
            for (int j = 0; j < 3; j++)
                Pl->Plane[j] = FileNrml[j] * s;
            Pl->Plane[3] = -(Pl->Plane[0] * V->Coord[0] + Pl->Plane[1] * V->Coord[1] + Pl->Plane[2] * V->Coord[2]);
            Pl->Tags |= IP_POLY_PLANE_TAG;
        } else if (IPUpdatePolyPlane(Pl)) {
            Pl->Tags |= IP_POLY_PLANE_TAG;
        }
        (Tail ? Tail->Pnext : Head) = Pl;
        Tail = Pl;
    }
};

IPObjectStruct *MakeObject(PolyChain &Chain, const std::string &Name)
{
    IPObjectStruct *PObj = IPGenPOLYObject(Chain.Head);
    if (!Name.empty())
        IPSetObjectName(PObj, Name.c_str());
    Chain = PolyChain();
    return PObj;
}

uint32_t Get32(const unsigned char *p, bool Big)
{
    return Big ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
               : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
}

float GetFloat(const unsigned char *p, bool Big)
{
    uint32_t u = Get32(p, Big);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

constexpr size_t HeaderBytes = 84, FacetBytes = 50;

/* Header holds the first Got (at most 84) bytes of the file; the facets */
/* follow in the file, read a block at a time.                           */
IPObjectStruct *ReadBinary(const char *FileName, xfmt::BlockFile &File, const unsigned char *Header, size_t Got,
                           const IPSTLLoadParamsStruct &Prm)
{
    if (Got < HeaderBytes) {
        xfmt::Warn(FileName, 1, "binary STL shorter than its 84-byte header");
        return nullptr;
    }
    const bool Big = Prm.EndianSwap != 0;
    const uint64_t Count = Get32(Header + 80, Big);
    PolyChain Chain;
    std::vector<unsigned char> Block(FacetBytes * 4096);
    uint64_t t = 0;
    while (t < Count) {
        size_t Want = size_t(std::min<uint64_t>(Count - t, Block.size() / FacetBytes)) * FacetBytes;
        size_t Facets = File.Read(Block.data(), Want) / FacetBytes;
        for (size_t f = 0; f < Facets; f++, t++) {
            const unsigned char *q = Block.data() + FacetBytes * f;
            double N[3], Pts[9];
            bool Finite = true;
            for (int j = 0; j < 3; j++) {
                N[j] = GetFloat(q + 4 * j, Big);
                if (!std::isfinite(N[j]))
                    N[j] = 0;
            }
            for (int j = 0; j < 9; j++) {
                Pts[j] = GetFloat(q + 12 + 4 * j, Big);
                Finite = Finite && std::isfinite(Pts[j]);
            }
            if (!Finite) {
                xfmt::Warn(FileName, 1, "triangle %llu has a non-finite coordinate; skipped",
                           (unsigned long long)t + 1);
                continue;
            }
            Chain.Add(Pts, 3, N, Prm.NormalFlip != 0);
        }
        if (Facets * FacetBytes < Want)
            break;
    }
    if (t < Count && !File.Failed())
        xfmt::Warn(FileName, 1, "binary STL claims %llu triangles but holds %llu; the rest is missing",
                   (unsigned long long)Count, (unsigned long long)t);
    std::string Name(reinterpret_cast<const char *>(Header), 80);
    Name = Name.substr(0, Name.find_first_of(std::string("\0\r\n", 3)));
    /* Our own header text is no name. */
    if (Name.rfind("solid ", 0) == 0)
        Name = Name.substr(6);
    else
        Name.clear();
    while (!Name.empty() && (Name.back() == ' ' || Name.back() == '\n' || Name.back() == '\r'))
        Name.pop_back();
    return Chain.Head ? MakeObject(Chain, Name) : nullptr;
}

IPObjectStruct *ReadText(const char *FileName, xfmt::BlockFile &File, const unsigned char *Header, size_t Got,
                         const IPSTLLoadParamsStruct &Prm)
{
    xfmt::LineReader Lines(File, Header, Got);
    std::vector<IPObjectStruct *> Objs;
    PolyChain Chain;
    std::string Name;
    std::vector<double> Pts;
    double N[3] = {0, 0, 0};
    bool InFacet = false;
    int FacetLine = 0;
    auto EndFacet = [&]() {
        if (Pts.size() >= 9)
            Chain.Add(Pts.data(), Pts.size() / 3, N, Prm.NormalFlip != 0);
        else
            xfmt::Warn(FileName, FacetLine, "facet with fewer than three vertices; skipped");
        Pts.clear();
        InFacet = false;
    };
    const char *p, *Eol;
    while (Lines.Next(p, Eol)) {
        const int Line = Lines.LineNumber();
        std::string_view Key = xfmt::ScanWord(p, Eol);
        if (Key == "vertex") {
            double X[3];
            if (!InFacet)
                xfmt::Warn(FileName, Line, "\"vertex\" outside a facet; ignored");
            else if (xfmt::ScanReal(p, Eol, X[0]) && xfmt::ScanReal(p, Eol, X[1]) && xfmt::ScanReal(p, Eol, X[2]))
                Pts.insert(Pts.end(), X, X + 3);
            else
                xfmt::Warn(FileName, Line, "bad vertex; ignored");
        } else if (Key == "facet") {
            if (InFacet) {
                xfmt::Warn(FileName, Line, "\"facet\" before \"endfacet\"");
                EndFacet();
            }
            InFacet = true;
            FacetLine = Line;
            N[0] = N[1] = N[2] = 0;
            if (xfmt::ScanWord(p, Eol) == "normal" &&
                !(xfmt::ScanReal(p, Eol, N[0]) && xfmt::ScanReal(p, Eol, N[1]) && xfmt::ScanReal(p, Eol, N[2]))) {
                xfmt::Warn(FileName, Line, "bad facet normal; computed from the vertices");
                N[0] = N[1] = N[2] = 0;
            }
        } else if (Key == "endfacet") {
            if (InFacet)
                EndFacet();
        } else if (Key == "solid") {
            xfmt::SkipBlanks(p, Eol);
            Name.assign(p, Eol);
            while (!Name.empty() && (Name.back() == '\r' || Name.back() == ' '))
                Name.pop_back();
        } else if (Key == "endsolid") {
            if (InFacet)
                EndFacet();
            if (Chain.Head)
                Objs.push_back(MakeObject(Chain, Name));
            Name.clear();
        } else if (Key != "outer" && Key != "endloop" && !Key.empty()) {
            xfmt::Warn(FileName, Line, "unknown keyword \"%.*s\"; ignored", int(std::min<size_t>(Key.size(), 40)),
                       Key.data());
        }
    }
    if (InFacet) {
        xfmt::Warn(FileName, Lines.LineNumber(), "file ends inside a facet");
        EndFacet();
    }
    if (Chain.Head)
        Objs.push_back(MakeObject(Chain, Name));
    return xfmt::SingleOrList(Objs);
}

} // namespace

IPObjectStruct *IPSTLLoadFile(const char *FileName, const IPSTLLoadParamsStruct *Params)
{
    const IPSTLLoadParamsStruct &Prm = Params ? *Params : IPSTLLoadDfltParams;
    xfmt::BlockFile File;
    if (!File.Open(FileName))
        return nullptr;
    unsigned char Header[HeaderBytes];
    size_t Got = File.Read(Header, HeaderBytes);
    if (File.Failed())
        return nullptr;
    bool Binary = Prm.BinarySTL != 0;
    if (!Binary && Got == HeaderBytes) {
        /* A text file never matches the binary size rule by chance in practice; */
        /* binary files whose header starts with "solid" are common. Read from  */
        /* a pipe (no size), such a file takes the text reader.                 */
        uint64_t Count = Get32(Header + 80, Prm.EndianSwap != 0);
        Binary = (File.Size() >= 0 && HeaderBytes + FacetBytes * Count == uint64_t(File.Size())) ||
                 std::memcmp(Header, "solid", 5) != 0;
    }
    IPObjectStruct *PObj =
        Binary ? ReadBinary(FileName, File, Header, Got, Prm) : ReadText(FileName, File, Header, Got, Prm);
    if (File.Failed()) {
        IPFreeObject(PObj);
        return nullptr;
    }
    if (PObj == nullptr && Prm.Messages)
        VornWarningMsgPrintf("%s: no triangles read.\n", FileName);
    return PObj;
}
