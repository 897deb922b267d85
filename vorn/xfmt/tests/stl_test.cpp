// STL: round trips through our reader, byte order, normals, T-junction
// removal, multi-file output, damaged input, and admesh/assimp reading
// what we write.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "xfmt_test_util.h"

using namespace xfmt_test;

namespace {

// Saves meshes as text and binary STL, loads them back and compares the polygons, exactly where
// the format allows it. Triangulated and Normal derive the expected triangles and planes, while
// EdgeUses and StlArea judge a mesh whose triangles may be cut differently from the source.
// Further tests feed the loader damaged, very long and piped files, check the default parameters,
// and let admesh and assimp read the output. Several tests save to the same path again, so each
// load must directly follow its own save. These parameters leave every loader option off.
const IPSTLLoadParamsStruct PlainStl = {0, 0, 0, 0};

// Cuts each polygon into a fan around its first corner: 0 1 2 3 becomes 0 1 2 and 0 2 3. Triangles
// pass unchanged, so source and loaded mesh can both go through it. The writer has to cut the same
// way and in the same order for the exact comparisons to hold.
std::vector<std::vector<P3>> Triangulated(const IPObjectStruct *O)
{
    std::vector<std::vector<P3>> R;
    for (auto &Pl : PolyPoints(O))
        for (size_t i = 1; i + 1 < Pl.size(); i++)
            R.push_back({Pl[0], Pl[i], Pl[i + 1]});
    return R;
}

// Unit cross product of the edges from corner 0 to corners 1 and 2: (0,0,0), (1,0,0), (0,1,0)
// gives (0,0,1). The corners must not lie on one line, as the length would be 0 and the result
// NaN.
P3 Normal(const std::vector<P3> &t)
{
    P3 u = {t[1][0] - t[0][0], t[1][1] - t[0][1], t[1][2] - t[0][2]};
    P3 v = {t[2][0] - t[0][0], t[2][1] - t[0][1], t[2][2] - t[0][2]};
    P3 n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    return {n[0] / l, n[1] / l, n[2] / l};
}

// Recomputes each plane from the polygon's own corners. Sign 1 asks for a stored normal that
// follows the corner order, -1 for the opposite one.
void ExpectPlanesMatch(const IPObjectStruct *O, double Sign)
{
    for (const IPPolygonStruct *Pl = O->U.Pl; Pl; Pl = Pl->Pnext) {
        ASSERT_TRUE(Pl->Tags & IP_POLY_PLANE_TAG);
        std::vector<P3> t;
        // The loop ends on the third corner, not on the end of the list, so every polygon needs at
        // least three.
        for (const IPVertexStruct *V = Pl->PVertex; t.size() < 3; V = V->Pnext)
            t.push_back({V->Coord[0], V->Coord[1], V->Coord[2]});
        P3 n = Normal(t);
        for (int j = 0; j < 3; j++)
            EXPECT_NEAR(Pl->Plane[j], Sign * n[j], 1e-6);
        // The first corner put into the plane equation must give 0, which checks the fourth
        // coefficient.
        EXPECT_NEAR(Pl->Plane[0] * t[0][0] + Pl->Plane[1] * t[0][1] + Pl->Plane[2] * t[0][2] + Pl->Plane[3], 0, 1e-9);
    }
}

// A cube with coordinates that no float holds: text must keep them exactly.
TEST(StlFormat, TextRoundTripIsExactAndOriented)
{
    IPObjectStruct *Cube3 = Cube(0.1, false);
    IPSetObjectName(Cube3, "box");
    // The offset stands in the last row, so points multiply from the left as rows and move by
    // (0.3, -0.7, 2).
    VrnMatType Move = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0.3, -0.7, 2, 1}};
    std::string Path = TempPath("cube.stl");
    // The three flags before the path are regular triangles, reversed orientation and multiple
    // files; the tests below switch each of them on in turn.
    ASSERT_TRUE(IPSTLSaveFile(Cube3, nullptr, 0, 0, 0, Path.c_str(), 0));
    IPObjectStruct *Back = IPSTLLoadFile(Path.c_str(), &PlainStl);
    ASSERT_NE(Back, nullptr);
    EXPECT_STREQ(Back->ObjName, "box");
    // Exact equality holds only if the writer prints enough digits for 0.1 to read back as the
    // same double.
    EXPECT_EQ(Triangulated(Back), Triangulated(Cube3));
    ExpectPlanesMatch(Back, 1);
    // Outward normals: the plane at the cube's centre is negative.
    for (const IPPolygonStruct *Pl = Back->U.Pl; Pl; Pl = Pl->Pnext)
        EXPECT_LT(Pl->Plane[0] * 0.05 + Pl->Plane[1] * 0.05 + Pl->Plane[2] * 0.05 + Pl->Plane[3], 0);

    // Flipping on load reverses each triangle and its plane.
    IPSTLLoadParamsStruct Flip = PlainStl;
    Flip.NormalFlip = 1;
    IPObjectStruct *Flipped = IPSTLLoadFile(Path.c_str(), &Flip);
    ASSERT_NE(Flipped, nullptr);
    auto A = PolyPoints(Back), B = PolyPoints(Flipped);
    ASSERT_EQ(A.size(), B.size());
    for (size_t i = 0; i < A.size(); i++)
        EXPECT_EQ(A[i], std::vector<P3>(B[i].rbegin(), B[i].rend()));
    // The sign stays 1 because corners and plane turn together; a flip of only one of them would
    // fail here.
    ExpectPlanesMatch(Flipped, 1);

    // Reversed orientation and a matrix on save.
    ASSERT_TRUE(IPSTLSaveFile(Cube3, Move, 0, 1, 0, Path.c_str(), 0));
    IPObjectStruct *Moved = IPSTLLoadFile(Path.c_str(), &PlainStl);
    ASSERT_NE(Moved, nullptr);
    auto M = Triangulated(Moved), C = Triangulated(Cube3);
    ASSERT_EQ(M.size(), C.size());
    for (size_t i = 0; i < M.size(); i++)
        for (int k = 0; k < 3; k++) {
            // Reversing on save keeps the first corner and swaps the other two: k = 0, 1, 2 reads
            // source corners 0, 2, 1. Flipping on load gives 2, 1, 0 instead.
            const P3 &q = M[i][k], &p = C[i][k == 0 ? 0 : 3 - k];
            EXPECT_NEAR(q[0], p[0] + 0.3, 1e-15);
            EXPECT_NEAR(q[1], p[1] - 0.7, 1e-15);
            EXPECT_NEAR(q[2], p[2] + 2, 1e-15);
        }
    // The cube's centre has moved from 0.05 on each axis to (0.35, -0.65, 2.05). With reversed
    // triangles the normals point inward, so the centre now lies on the positive side.
    for (const IPPolygonStruct *Pl = Moved->U.Pl; Pl; Pl = Pl->Pnext)
        EXPECT_GT(Pl->Plane[0] * 0.35 + Pl->Plane[1] * -0.65 + Pl->Plane[2] * 2.05 + Pl->Plane[3], 0);
    for (IPObjectStruct *O : {Cube3, Back, Flipped, Moved})
        IPFreeObject(O);
}

// Turns round the count at byte 80 and the 12 floats of each record. The header and the two bytes
// that end each record stay as they are.
std::string Swapped(const std::string &Bin)
{
    std::string S = Bin;
    auto Swap4 = [&](size_t at) { std::swap(S[at], S[at + 3]), std::swap(S[at + 1], S[at + 2]); };
    Swap4(80);
    for (size_t t = 84; t + 50 <= S.size(); t += 50)
        for (int j = 0; j < 12; j++)
            Swap4(t + 4 * j);
    return S;
}

TEST(StlFormat, BinaryRoundTripInBothByteOrders)
{
    // A float holds 1.25 exactly, so the loaded coordinates can be compared with the source
    // without a tolerance.
    IPObjectStruct *Box = Cube(1.25, true);
    std::string Path = TempPath("cube_bin.stl"), Big = TempPath("cube_big.stl");
    ASSERT_TRUE(IPSTLSaveBinaryFile(Box, nullptr, 0, Path.c_str(), 0));
    std::string Bin = ReadFile(Path);
    ASSERT_EQ(Bin.size(), 84u + 50u * 12u);
    uint32_t Count;
    std::memcpy(&Count, Bin.data() + 80, 4);
    EXPECT_EQ(Count, 12u);

    IPSTLLoadParamsStruct Bp = PlainStl;
    for (int Forced = 0; Forced < 2; Forced++) { // Detected by size, then forced.
        Bp.BinarySTL = Forced;
        IPObjectStruct *Back = IPSTLLoadFile(Path.c_str(), &Bp);
        ASSERT_NE(Back, nullptr);
        EXPECT_EQ(PolyPoints(Back), PolyPoints(Box));
        ExpectPlanesMatch(Back, 1);
        IPFreeObject(Back);
    }
    WriteFile(Big, Swapped(Bin));
    // The swapped count 12 reads as 201326592 in the usual order, which does not fit the file's
    // size. Binary is therefore forced here and not left to detection.
    Bp.BinarySTL = 1;
    Bp.EndianSwap = 1;
    IPObjectStruct *Back = IPSTLLoadFile(Big.c_str(), &Bp);
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(PolyPoints(Back), PolyPoints(Box));
    IPFreeObject(Back);
    IPFreeObject(Box);
}

// Undirected edges of a triangle soup with their use counts.
std::map<std::pair<P3, P3>, int> EdgeUses(const std::vector<std::vector<P3>> &Tris)
{
    std::map<std::pair<P3, P3>, int> E;
    for (auto &t : Tris)
        for (int k = 0; k < 3; k++) {
            P3 a = t[k], b = t[(k + 1) % 3];
            // The smaller end goes first, so two triangles that run along an edge in opposite
            // directions count under one key. Points match by exact coordinates only.
            E[a < b ? std::make_pair(a, b) : std::make_pair(b, a)]++;
        }
    return E;
}

// Sums signed areas in the xy plane, ignoring z. Counter-clockwise triangles count as positive, so
// one that is turned over lowers the sum. The square below gives 2 + 1 + 1 = 4.
double StlArea(const std::vector<std::vector<P3>> &Tris)
{
    double A = 0;
    for (auto &t : Tris)
        A += 0.5 * ((t[1][0] - t[0][0]) * (t[2][1] - t[0][1]) - (t[2][0] - t[0][0]) * (t[1][1] - t[0][1]));
    return A;
}

TEST(StlFormat, RegularTrianglesRemoveTJunctions)
{
    // The square [0,2]^2: one big triangle against two that meet at the
    // midpoint (1,1) of its hypotenuse.
    IPPolygonStruct *Pl =
        MakePoly({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}},
                 MakePoly({{2, 0, 0}, {2, 2, 0}, {1, 1, 0}}, MakePoly({{1, 1, 0}, {2, 2, 0}, {0, 2, 0}})));
    IPObjectStruct *Sq = IPGenPOLYObject(Pl);
    std::string Path = TempPath("tj.stl");
    // The first pass, without regular triangles, proves that the T-junction really reaches the
    // file; the second must remove it.
    for (int Regular = 0; Regular < 2; Regular++) {
        ASSERT_TRUE(IPSTLSaveFile(Sq, nullptr, Regular, 0, 0, Path.c_str(), 0));
        IPObjectStruct *Back = IPSTLLoadFile(Path.c_str(), &PlainStl);
        ASSERT_NE(Back, nullptr);
        auto Tris = Triangulated(Back);
        EXPECT_NEAR(StlArea(Tris), 4.0, 1e-12); // Same square, same orientation.
        for (auto &t : Tris)
            EXPECT_GT(std::fabs(StlArea({t})), 1e-9) << "degenerate triangle";
        // Interior edges are shared by two triangles; only the square's
        // boundary edges are used once.
        int Once = 0;
        // An edge is on the boundary when both its ends share x = 0, x = 2, y = 0 or y = 2. The
        // edge from (1,1) to (2,2) is interior and used twice in either pass.
        for (auto &[e, n] : EdgeUses(Tris)) {
            bool Boundary = (e.first[0] == e.second[0] && (e.first[0] == 0 || e.first[0] == 2)) ||
                            (e.first[1] == e.second[1] && (e.first[1] == 0 || e.first[1] == 2));
            if (!Boundary)
                Once += n == 1;
        }
        if (Regular)
            EXPECT_EQ(Once, 0);
        else
            EXPECT_EQ(Once, 3); // The hypotenuse and its two halves.
        IPFreeObject(Back);
    }
    IPFreeObject(Sq);
}

TEST(StlFormat, MultipleObjectsGoToNumberedFiles)
{
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    IPListObjectAppend(List, Cube(1, true));
    IPListObjectAppend(List, Cube(2, false));
    std::string Path = TempPath("multi.stl");
    ASSERT_TRUE(IPSTLSaveFile(List, nullptr, 0, 0, 1, Path.c_str(), 0));
    for (int i = 1; i <= 2; i++) {
        // The number goes before the extension and starts at 1, while list positions start at 0.
        std::string Part = TempPath("multi_" + std::to_string(i) + ".stl");
        IPObjectStruct *Back = IPSTLLoadFile(Part.c_str(), &PlainStl);
        ASSERT_NE(Back, nullptr) << Part;
        EXPECT_EQ(IPPolyListLen(Back->U.Pl), 12);
        EXPECT_EQ(Triangulated(Back), Triangulated(IPListObjectGet(List, i - 1)));
        IPFreeObject(Back);
    }
    // With the multiple flag off the same list goes into one file, which loads as a single object
    // of 12 + 12 triangles.
    ASSERT_TRUE(IPSTLSaveFile(List, nullptr, 0, 0, 0, Path.c_str(), 0));
    IPObjectStruct *One = IPSTLLoadFile(Path.c_str(), &PlainStl);
    ASSERT_NE(One, nullptr);
    EXPECT_EQ(IPPolyListLen(One->U.Pl), 24);
    IPFreeObject(One);

    /* A folder of the given name is no file to write, in either mode, and */
    /* the numbered files beside it are left alone.                         */
    std::string Folder = TempPath("folder.stl"), Beside = TempPath("folder_1.stl");
    std::filesystem::create_directories(Folder);
    std::ofstream(Beside) << "beside\n";
    for (int Multiple : {1, 0}) {
        // The message is compared as a whole, so each pass has its own capture.
        MsgCapture Msgs;
        EXPECT_FALSE(IPSTLSaveFile(List, nullptr, 0, 0, Multiple, Folder.c_str(), 0)) << Multiple;
        // The message names the path that was asked for, even in the mode that would write
        // numbered files.
        EXPECT_EQ(Fatals(), "Cannot open file \"" + Folder + "\" for writing.\n") << Multiple;
        EXPECT_TRUE(std::filesystem::is_directory(Folder));
        EXPECT_EQ(ReadFile(Beside), "beside\n");
        EXPECT_FALSE(std::filesystem::exists(TempPath("folder_2.stl")));
    }
    IPFreeObject(List);
}

TEST(StlFormat, DamagedFilesKeepWhatIsSound)
{
    MsgCapture Msgs;
    IPObjectStruct *Box = Cube(1, true);
    std::string Path = TempPath("trunc.stl");
    ASSERT_TRUE(IPSTLSaveBinaryFile(Box, nullptr, 0, Path.c_str(), 0));
    std::string Bin = ReadFile(Path);
    // A huge count, and the file cut in the middle of the fifth triangle.
    Bin[80] = Bin[81] = Bin[82] = Bin[83] = char(0xff);
    // This leaves 304 bytes: four whole triangles and 20 bytes of the fifth.
    Bin.resize(84 + 50 * 4 + 20);
    WriteFile(Path, Bin);
    IPSTLLoadParamsStruct Bp = PlainStl;
    // The count no longer agrees with the size, so the file has to be declared binary.
    Bp.BinarySTL = 1;
    IPObjectStruct *Back = IPSTLLoadFile(Path.c_str(), &Bp);
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(IPPolyListLen(Back->U.Pl), 4);
    // The count is read as unsigned, so four 0xff bytes are reported as 4294967295 while the
    // triangles come from the bytes present.
    EXPECT_NE(Warnings().find(Path + ":1: binary STL claims 4294967295 triangles but holds 4"), std::string::npos)
        << Warnings();
    IPFreeObject(Back);

    // Text: a bad vertex line, an unknown word, a facet cut short.
    std::string Txt = TempPath("bad.stl");
    // The second facet loses its bad vertex and is left with one, too few to keep. The last facet
    // has neither a loop nor an end, but its three vertices are complete when the file stops, so
    // it is kept.
    WriteFile(Txt, "solid s\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n"
                   "   vertex 0 1 0\n  endloop\n endfacet\n facet normal 0 0 1\n  outer loop\n"
                   "   vertex 0 0 x\n   vertex 1 1 0\n  endloop\n endfacet\n bogus\n facet normal 0 0 1\n"
                   "   vertex 5 0 0\n   vertex 6 0 0\n   vertex 5 1 0\n");
    // Drops the warnings of the binary load, so the searches below see only those of the text
    // file.
    Warnings().clear();
    Back = IPSTLLoadFile(Txt.c_str(), &PlainStl);
    ASSERT_NE(Back, nullptr);
    auto T = PolyPoints(Back);
    ASSERT_EQ(T.size(), 2u);
    EXPECT_EQ(T[1][0], (P3{5, 0, 0}));
    EXPECT_NE(Warnings().find(Txt + ":11: bad vertex"), std::string::npos) << Warnings();
    EXPECT_NE(Warnings().find(Txt + ":9: facet with fewer than three vertices"), std::string::npos) << Warnings();
    EXPECT_NE(Warnings().find(Txt + ":15: unknown keyword \"bogus\""), std::string::npos) << Warnings();
    IPFreeObject(Back);

    // A name cannot smuggle facets into the file.
    IPSetObjectName(Box, "a\nfacet normal 0 0 1\nouter loop\nvertex 9 9 9\nvertex 8 8 8\nvertex 7 7 9\nendfacet");
    // If the line breaks in the name reached the file, the words after them would read as a
    // thirteenth facet.
    std::string Named = TempPath("named.stl");
    ASSERT_TRUE(IPSTLSaveFile(Box, nullptr, 0, 0, 0, Named.c_str(), 0));
    Back = IPSTLLoadFile(Named.c_str(), &PlainStl);
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(IPPolyListLen(Back->U.Pl), 12);
    EXPECT_EQ(std::string(Back->ObjName).find('\n'), std::string::npos);
    IPFreeObject(Back);

    EXPECT_EQ(IPSTLLoadFile(TempPath("none.stl").c_str(), &PlainStl), nullptr);
    EXPECT_NE(Fatals().find("none.stl"), std::string::npos);
    IPFreeObject(Box);
}

// Files longer than the reader's blocks, a line longer than its line buffer,
// and files read from a pipe (no size known): every triangle, in order.
TEST(StlFormat, LargeAndPipedFilesReadWhole)
{
    IPPolygonStruct *Pl = nullptr;
    // Steps of 0.5 up to 6000 and the height 2.25 are exact in a float, so text and binary can
    // share one exact comparison. Each new triangle goes in front, so the list runs from the last
    // i down to 0.
    for (int i = 0; i < 12000; i++) // About 2 MB of text, 600 kB binary.
        Pl = MakePoly({{i * 0.5, 1, 2}, {i * 0.5 + 1, 1, 2}, {i * 0.5, 2, 2.25}}, Pl);
    IPObjectStruct *Strip = IPGenPOLYObject(Pl);
    const std::string Text = TempPath("strip.stl"), Bin = TempPath("strip_bin.stl"), Long = TempPath("long.stl");
    ASSERT_TRUE(IPSTLSaveFile(Strip, nullptr, 0, 0, 0, Text.c_str(), 0));
    ASSERT_TRUE(IPSTLSaveBinaryFile(Strip, nullptr, 0, Bin.c_str(), 0));
    // Other programs' binary headers seldom start with "solid"; through a
    // pipe that is all that tells binary from text.
    std::string Other = ReadFile(Bin);
    // The replacement is as long as the text it covers, so count and records keep their places.
    Other.replace(0, 5, "Model");
    WriteFile(Bin, Other);
    // 3145728 characters, all of which must come back as the object's name.
    const std::string Name(3 << 20, 'n');
    WriteFile(Long, "solid " + Name +
                        "\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
                        "vertex 0 1 0\nendloop\nendfacet\nendsolid\n");
    const std::string Fifo = TempPath("pipe.stl");
    // mkfifo fails when the path already exists, so the name must be unused.
    ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
    struct Case {
        std::string File;
        bool Piped;
        size_t Count;
    } Cases[] = {{Text, false, 12000}, {Bin, false, 12000}, {Text, true, 12000}, {Bin, true, 12000}, {Long, false, 1}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.File + (C.Piped ? " through a pipe" : ""));
        std::thread Writer;
        // Opening a pipe waits for the other end, and a write larger than its buffer waits for the
        // reader. Writing from the test's own thread would never return.
        if (C.Piped)
            Writer = std::thread([&] { WriteFile(Fifo, ReadFile(C.File)); });
        IPObjectStruct *Back = IPSTLLoadFile(C.Piped ? Fifo.c_str() : C.File.c_str(), &PlainStl);
        // The join comes before the assertion because a failed ASSERT leaves the function, and
        // destroying a thread that is still joinable ends the program.
        if (Writer.joinable())
            Writer.join();
        ASSERT_NE(Back, nullptr);
        auto T = PolyPoints(Back);
        ASSERT_EQ(T.size(), C.Count);
        if (C.File == Long) {
            EXPECT_EQ(std::string(Back->ObjName), Name);
            EXPECT_EQ(T[0], (std::vector<P3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
        } else {
            EXPECT_EQ(T, PolyPoints(Strip));
        }
        IPFreeObject(Back);
    }
    IPFreeObject(Strip);
}

TEST(StlFormat, DefaultParametersFollowTheSetter)
{
    // The defaults are global, so they are saved here and put back below for other loads in the
    // same process. The checks in between are EXPECTs, which let the test go on to that line after
    // a failure.
    IPSTLLoadParamsStruct Saved = IPSTLLoadDfltParams;
    EXPECT_EQ(Saved.NormalFlip, 1);
    EXPECT_EQ(Saved.BinarySTL, 0);
    IPSTLLoadFileSetDefaultParameters(1, 0, 0, 7);
    EXPECT_EQ(IPSTLLoadDfltParams.BinarySTL, 1);
    EXPECT_EQ(IPSTLLoadDfltParams.NormalFlip, 0);
    // The setter was given 7, and any such nonzero value is expected to be stored as 1.
    EXPECT_EQ(IPSTLLoadDfltParams.Messages, 1);
    IPSTLLoadDfltParams = Saved;
    VrnDspLoadSTLFileParamsStruct L;
    VrnDspSaveSTLFileParamsStruct S;
    EXPECT_EQ(std::make_tuple(L.Rescale, L.FlipNormals, L.BinaryFile, L.EndianSwap),
              std::make_tuple(false, true, false, false));
    EXPECT_EQ(std::make_tuple(S.MultipleObjects, S.RegularTriangles, S.ReverseOrientation),
              std::make_tuple(true, true, false));
}

TEST(StlFormat, OutsideToolsReadOurFiles)
{
    // Side 2 gives the volume of 8 that admesh must report.
    IPObjectStruct *Box = Cube(2, false);
    std::string Txt = TempPath("tool.stl"), Bin = TempPath("tool_bin.stl");
    ASSERT_TRUE(IPSTLSaveFile(Box, nullptr, 1, 0, 0, Txt.c_str(), 0));
    ASSERT_TRUE(IPSTLSaveBinaryFile(Box, nullptr, 0, Bin.c_str(), 0));
    bool Tested = false;
    if (HaveTool("admesh")) {
        for (const std::string &P : {Txt, Bin}) {
            bool Ok;
            std::string Out = RunCmd("admesh " + P, Ok);
            EXPECT_TRUE(Ok) << Out;
            // A closed cube of volume 8 whose facets need no repair: our
            // orientation and normals agree with the outward rule.
            using V = std::vector<double>;
            // The line carries two numbers, before and after admesh's own repairs; 12 and 12 means
            // no facet was added or removed.
            EXPECT_EQ(NumbersAfter(Out, "Number of facets"), (V{12, 12})) << Out;
            EXPECT_EQ(NumbersAfter(Out, "Number of parts"), (V{1})) << Out;
            EXPECT_EQ(NumbersAfter(Out, "Volume"), (V{8})) << Out;
            EXPECT_EQ(NumbersAfter(Out, "Total disconnected facets"), (V{0, 0})) << Out;
            for (const char *Key : {"Facets reversed", "Backwards edges", "Normals fixed"})
                EXPECT_EQ(NumbersAfter(Out, Key), (V{0})) << Key << "\n" << Out;
        }
        Tested = true;
    }
    if (HaveTool("assimp")) {
        for (const std::string &P : {Txt, Bin}) {
            bool Ok;
            std::string Out = RunCmd("assimp info " + P, Ok);
            EXPECT_TRUE(Ok) << Out;
            EXPECT_EQ(NumbersAfter(Out, "Faces:"), std::vector<double>{12}) << Out;
        }
        Tested = true;
    }
    // Freed before the skip, since GTEST_SKIP returns from the test at once.
    IPFreeObject(Box);
    if (!Tested)
        GTEST_SKIP() << "neither admesh nor assimp is installed";
}

} // namespace
