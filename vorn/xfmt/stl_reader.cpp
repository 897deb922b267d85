/* STL reader: binary (either byte order) and text, into triangles. */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_tri_block.h"
#include "vorn/ip_xfmt.h"
#include "vorn/vrn_base.h"
#include "xfmt/xfmt_internal.h"

// Loads STL files into polygon objects. IPSTLLoadFile reads the first 84 bytes to choose the
// format and then hands them on, because they are already taken from the file: ReadBinary finds
// the count and name in them, and ReadText starts its lines with them. Both feed a FacetChain,
// which gathers one solid and gives it up as an object through Take. A binary file gives at most
// one object, a text file one for each solid that has facets. A read error discards the result.
IPSTLLoadParamsStruct IPSTLLoadDfltParams = {0, 0, 1, 1};

void IPSTLLoadFileSetDefaultParameters(int BinarySTL, int EndianSwap, int NormalFlip, int Messages)
{
    IPSTLLoadDfltParams = {BinarySTL != 0, EndianSwap != 0, NormalFlip != 0, Messages != 0};
}

namespace {

/* The facets of one solid in file order: triangles go into a compact     */
/* block (floats from binary files, doubles from text) while every facet */
/* is one; the first facet of more corners turns what was read into       */
/* records, and the rest follows as records.                              */
class FacetChain {
public:
    FacetChain(bool Doubles, bool Flip) : Doubles(Doubles), Flip(Flip) {}
    // The chain owns Block and Head; a copy would free them a second time.
    FacetChain(const FacetChain &) = delete;
    FacetChain &operator=(const FacetChain &) = delete;
    ~FacetChain()
    {
        IPTriBlockFree(Block);
        IPFreePolygonList(Head);
    }
    // Puts the triangle in the block without looking at Head, so it suits only a chain that gets
    // no larger facets through Add, as in ReadBinary.
    void AddTriangle(const float Nrml[3], const float Pts[9])
    {
        if (Ready())
            IPTriBlockAddFloats(Block, Nrml, Pts);
    }
    /* n points of 3 coordinates each. */
    void Add(const double *Pts, size_t n, const double Nrml[3])
    {
        // Once Head is set, triangles become records too, or they would lose their place among the
        // larger facets.
        if (n == 3 && Head == nullptr) {
            if (Ready())
                IPTriBlockAddReals(Block, Nrml, Pts);
            return;
        }
        if (Block != nullptr) {
            Head = IPTriBlockToPolygons(Block);
            Tail = IPGetLastPoly(Head);
            IPTriBlockFree(Block);
            Block = nullptr;
        }
        IPPolygonStruct *Pl = IPMeshFacetPolygon(Pts, n, Nrml, Flip);
        (Tail ? Tail->Pnext : Head) = Pl;
        Tail = Pl;
    }
    bool Empty() const { return Head == nullptr && IPTriBlockCount(Block) == 0; }
    /* The object of the facets read (the chain starts again empty). */
    IPObjectStruct *Take(const std::string &Name)
    {
        IPObjectStruct *PObj = IPGenPOLYObject(Head);
        if (Block != nullptr) { /* Head is NULL then. */
            IPTriBlockEndInput(Block);
            PObj->U.Pl.SetTriBlock(Block);
        }
        // The object now owns the facets. Clearing the pointers keeps the destructor off them and
        // lets the next solid start a block of its own.
        Head = Tail = nullptr;
        Block = nullptr;
        if (!Name.empty())
            IPSetObjectName(PObj, Name.c_str());
        return PObj;
    }

private:
    bool Ready()
    {
        if (Block == nullptr)
            Block = IPTriBlockNew(Doubles, Flip, 1);
        return Block != nullptr;
    }
    const bool Doubles, Flip;
    IPTriBlockStruct *Block = nullptr;
    IPPolygonStruct *Head = nullptr, *Tail = nullptr;
};

// Put together byte by byte, so the result does not depend on the machine's byte order: 01 00 00
// 00 is 1, or 16777216 when Big. The casts come before the shifts because a top byte of 128 or
// more, shifted by 24, would not fit an int.
uint32_t Get32(const unsigned char *p, bool Big)
{
    return Big ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
               : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
}

float GetFloat(const unsigned char *p, bool Big)
{
    uint32_t u = Get32(p, Big);
    float f;
    // Copies the bit pattern; assigning u to f would convert the number instead.
    std::memcpy(&f, &u, 4);
    return f;
}

// The header is 80 bytes of text and a 4-byte count. A facet is a normal of 3 floats, 9 floats of
// corners and 2 more bytes that are not used: 12 + 36 + 2 = 50.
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
    // EndianSwap means big-endian data, whatever the machine.
    const bool Big = Prm.EndianSwap != 0;
    const uint64_t Count = Get32(Header + 80, Big);
    FacetChain Chain(false, Prm.NormalFlip != 0);
    // Fixed at 204800 bytes, so a wrong count in the header cannot lead to a huge allocation.
    std::vector<unsigned char> Block(FacetBytes * 4096);
    uint64_t t = 0;
    while (t < Count) {
        // A count of 5000 is read as 4096 facets and then 904. The division by FacetBytes after
        // the read drops a facet cut short by the end of the file.
        size_t Want = size_t(std::min<uint64_t>(Count - t, Block.size() / FacetBytes)) * FacetBytes;
        size_t Facets = File.Read(Block.data(), Want) / FacetBytes;
        // t counts skipped facets too, so it stays the position in the file and tells at the end
        // how many facets were there.
        for (size_t f = 0; f < Facets; f++, t++) {
            const unsigned char *q = Block.data() + FacetBytes * f;
            float N[3], Pts[9];
            bool Finite = true;
            for (int j = 0; j < 3; j++) {
                N[j] = GetFloat(q + 4 * j, Big);
                // A bad normal is only set to zero, as in ReadText, while a bad coordinate drops
                // the triangle.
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
            Chain.AddTriangle(N, Pts);
        }
        if (Facets * FacetBytes < Want)
            break;
    }
    if (t < Count && !File.Failed())
        xfmt::Warn(FileName, 1, "binary STL claims %llu triangles but holds %llu; the rest is missing",
                   (unsigned long long)Count, (unsigned long long)t);
    std::string Name(reinterpret_cast<const char *>(Header), 80);
    // The length 3 is needed because the set starts with a zero byte. A header of "solid part"
    // followed by zeros gives the name "part".
    Name = Name.substr(0, Name.find_first_of(std::string("\0\r\n", 3)));
    /* Our own header text is no name. */
    if (Name.rfind("solid ", 0) == 0)
        Name = Name.substr(6);
    else
        Name.clear();
    while (!Name.empty() && (Name.back() == ' ' || Name.back() == '\n' || Name.back() == '\r'))
        Name.pop_back();
    return Chain.Empty() ? nullptr : Chain.Take(Name);
}

IPObjectStruct *ReadText(const char *FileName, xfmt::BlockFile &File, const unsigned char *Header, size_t Got,
                         const IPSTLLoadParamsStruct &Prm)
{
    xfmt::LineReader Lines(File, Header, Got);
    std::vector<IPObjectStruct *> Objs;
    FacetChain Chain(true, Prm.NormalFlip != 0);
    std::string Name;
    std::vector<double> Pts;
    double N[3] = {0, 0, 0};
    bool InFacet = false;
    int FacetLine = 0;
    // Pts holds three numbers per vertex, so 9 means a triangle and 12 a facet of four corners.
    // Vertices refused as bad are not in it.
    auto EndFacet = [&]() {
        if (Pts.size() >= 9)
            Chain.Add(Pts.data(), Pts.size() / 3, N);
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
            // Cleared first, or a facet without "normal" would keep the one from the facet before.
            N[0] = N[1] = N[2] = 0;
            if (xfmt::ScanWord(p, Eol) == "normal" &&
                !(xfmt::ScanReal(p, Eol, N[0]) && xfmt::ScanReal(p, Eol, N[1]) && xfmt::ScanReal(p, Eol, N[2]))) {
                xfmt::Warn(FileName, Line, "bad facet normal; computed from the vertices");
                // The failed scan may already have stored one or two of the numbers.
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
            // A solid without facets makes no object. The name is cleared either way, so facets
            // after "endsolid" do not inherit it.
            if (!Chain.Empty())
                Objs.push_back(Chain.Take(Name));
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
    // Covers a last solid without its "endsolid".
    if (!Chain.Empty())
        Objs.push_back(Chain.Take(Name));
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
    // A file under 84 bytes goes to the text reader unless BinarySTL is set.
    if (!Binary && Got == HeaderBytes) {
        /* A text file never matches the binary size rule by chance in practice; */
        /* binary files whose header starts with "solid" are common. Read from  */
        /* a pipe (no size), such a file takes the text reader.                 */
        uint64_t Count = Get32(Header + 80, Prm.EndianSwap != 0);
        // With a count of 12 the size rule asks for 84 + 50 * 12 = 684 bytes. When it does not
        // match, only a file starting with "solid" is taken as text.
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
