// The records an STL mesh stands for. The readers keep triangles in a
// compact block; every reader of the polygon list must get exactly the
// records a facet-by-facet build gives: the same coordinates, planes, tags,
// attributes and order, whether the block is built into records, copied,
// measured or read from several threads at once. The reference records come
// from the file parsed here with the C library and built one facet at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_tri_block.h"
#include "vorn/ip_xfmt.h"
#include "records_test_util.h"
#include "xfmt_test_util.h"

using namespace xfmt_test;

namespace {

// Checks the STL loader's compact triangle block against records built one facet at a time. Each
// case in the table yields a file path; the file is parsed here again into facets, turned into a
// reference list, and compared bit for bit with what the loader gives. The loaded object is
// measured, counted and copied before its polygon list is first read, because that read builds the
// records and drops the block. Two more tests cover files without triangles and threads that start
// the build together.
std::string StlFixture(const char *Name)
{
    return std::string(TARVEX_SOURCE_DIR) + "/vorn/xfmt/tests/data/" + Name;
}

// Walks the 50-byte records from byte 84, taking 12 floats and leaving the last two bytes of each.
// The data must hold at least the 84 bytes of header and count. The loop also stops at the last
// whole record: two triangles need 84 + 50 * 2 = 184 bytes.
std::vector<Facet> ParseBinary(const std::string &Data)
{
    std::vector<Facet> R;
    uint32_t Count;
    std::memcpy(&Count, Data.data() + 80, 4);
    for (uint32_t t = 0; t < Count && 84 + 50 * (t + 1) <= Data.size(); t++) {
        float f[12];
        std::memcpy(f, Data.data() + 84 + 50 * t, sizeof(f));
        Facet F;
        // A component that is not finite becomes 0 on its own. The normal {NaN, 0, 0} thus turns
        // into a zero one, and ReferencePolygon takes the plane from the corners.
        for (int j = 0; j < 3; j++)
            F.N[j] = std::isfinite(f[j]) ? f[j] : 0.0;
        // Widening a float to double is exact and keeps the sign of zero, so bitwise comparison
        // stays possible.
        F.Pts.assign(f + 3, f + 12);
        R.push_back(F);
    }
    return R;
}

// Reads word by word and acts on "facet" and "vertex" alone; "outer", "endloop" and the like fall
// through. A solid's name must therefore not contain either word. Corners go to the latest facet,
// so a quad simply ends up with 12 numbers instead of 9.
std::vector<Facet> ParseText(const std::string &Data)
{
    std::vector<Facet> R;
    std::istringstream In(Data);
    std::string w;
    // strtod gives the double nearest to the decimal text, and the loader has to arrive at the
    // same bits.
    auto Real = [&In]() {
        std::string t;
        In >> t;
        return std::strtod(t.c_str(), nullptr);
    };
    while (In >> w) {
        if (w == "facet") {
            R.emplace_back();
            In >> w; // "normal"
            for (double &c : R.back().N)
                c = Real();
        } else if (w == "vertex")
            for (int j = 0; j < 3; j++)
                R.back().Pts.push_back(Real());
    }
    return R;
}

// Numbers are passed as text so that a case controls the exact spelling, such as 1e-3 or 2.5e2.
std::string Triangle(const char *N, const char *A, const char *B, const char *C)
{
    return std::string("  facet normal ") + N + "\n    outer loop\n      vertex " + A + "\n      vertex " + B +
           "\n      vertex " + C + "\n    endloop\n  endfacet\n";
}

// Each inner vector must hold 12 floats, normal first, since 48 bytes are copied from it
// unchecked. An empty list still gives a valid file of 84 bytes with count 0.
std::string BinaryFile(const std::vector<std::vector<float>> &Tris)
{
    std::string D(80, ' ');
    uint32_t n = uint32_t(Tris.size());
    D.append(reinterpret_cast<const char *>(&n), 4);
    for (const auto &t : Tris) {
        D.append(reinterpret_cast<const char *>(t.data()), 48);
        D.append(2, '\0');
    }
    return D;
}

const float NaN = std::nanf("");

// Path is a function so that files are written or converted when the test runs, not during static
// initialization. Binary selects both the parser used here and the loader's parameter.
struct StlCase {
    const char *Name;
    std::function<std::string()> Path; // a file to read
    bool Binary, Compact; // the reader keeps a triangle block
};

std::string Written(const char *Name, const std::string &Data)
{
    std::string P = TempPath(Name);
    WriteFile(P, Data);
    return P;
}

// A file converted by admesh; "" when admesh is missing.
std::string ByAdmesh(const char *Name, const char *Option)
{
    if (!HaveTool("admesh"))
        return "";
    std::string P = TempPath(Name);
    bool Ok;
    RunCmd("admesh " + std::string(Option) + "=" + P + " " + StlFixture("sphere_box_occt.stl"), Ok);
    // A failed run gives the same empty path as a missing tool, and the test counts both as a
    // failure.
    return Ok ? P : "";
}

const StlCase StlCases[] = {
    {"binary: unit, long, zero and NaN normals, degenerate corners",
     [] {
         // The second normal has length 7 and must be scaled. The third and fourth facets fall
         // back to their corners. The last has a zero normal and corners on one line, so neither
         // source gives it a direction.
         return Written("b1.stl", BinaryFile({{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0},
                                              {0, 0, 7, 0.1f, 0.2f, 0.3f, 1.7f, 0, 0, 0, 1.3f, 0},
                                              {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0},
                                              {NaN, 0, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1},
                                              {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3}}));
     },
     true, true},
    {"binary: points met again, +0 and -0 apart, within a facet too",
     [] {
         // The 12 corners are 4 points by value but 6 by their bytes: the origin appears as (-0,
         // 0, 0), (0, 0, 0) and (0, -0, -0), the last two within one facet.
         return Written("b2.stl", BinaryFile({{0, 0, 1, -0.0f, 0, 0, 1, 0, 0, 0.0f, 1, 0},
                                              {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0},
                                              {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, -0.0f, -0.0f},
                                              {0, 0, 1, 1, 1, 0, 0, 1, 0, 1, 0, 0}}));
     },
     true, true},
    {"binary made by admesh", [] { return ByAdmesh("adm_b.stl", "--write-binary-stl"); }, true, true},
    {"binary shipped from admesh", [] { return StlFixture("sphere_box_admesh_binary.stl"); }, true, true},
    {"text: decimals that are no floats, zero normal, degenerate",
     [] {
         // The last normal, 3 4 0, has length 5 and gives the direction 0.6 0.8 0. It is not
         // perpendicular to the edge towards 0.3 -0.4 0, which shows that the file's normal wins
         // over the corners.
         return Written("t1.stl", "solid t1\n" + Triangle("0 0 1", "0.1 0.2 0.3", "1.1 0.2 0.3", "0.1 1.3 0.3") +
                                      Triangle("0 0 0", "1e-3 0 0", "0 2.5e2 0", "0 0 0.7") +
                                      Triangle("0 0 0", "1 1 1", "2 2 2", "3 3 3") +
                                      Triangle("3 4 0", "0 0 0", "0.3 -0.4 0", "0 0 1") + "endsolid t1\n");
     },
     false, true},
    {"text: a quad among triangles keeps its place",
     [] {
         // One facet with four corners is enough to keep the whole file out of the block, hence
         // Compact is false for this case.
         std::string Quad = "  facet normal 0 0 1\n    outer loop\n      vertex 0 0 0\n      vertex 1 0 0\n"
                            "      vertex 1 1 0\n      vertex 0 1 0\n    endloop\n  endfacet\n";
         return Written("t2.stl", "solid t2\n" + Triangle("0 0 1", "0 0 0", "1 0 0", "0 1 0") + Quad +
                                      Triangle("0 0 0", "0 0 0", "0 1 0", "0 0 1") + "endsolid t2\n");
     },
     false, false},
    {"text made by admesh", [] { return ByAdmesh("adm_t.stl", "--write-ascii-stl"); }, false, true},
    {"text shipped from another program", [] { return StlFixture("sphere_box_occt.stl"); }, false, true},
};

TEST(StlRecords, CompactTrianglesBuildTheRecordsOfEachFacet)
{
    for (const StlCase &C : StlCases)
        for (int Flip = 0; Flip < 2; Flip++) {
            SCOPED_TRACE(std::string(C.Name) + (Flip ? ", flipped" : ""));
            std::string Path = C.Path();
            if (Path.empty()) {
                ADD_FAILURE() << "admesh is missing";
                continue;
            }
            std::string Data = ReadFile(Path);
            std::vector<Facet> Facets = C.Binary ? ParseBinary(Data) : ParseText(Data);
            ASSERT_FALSE(Facets.empty());
            // Tail points at the link to fill next, so the reference list keeps file order without
            // being walked again.
            IPPolygonStruct *Want = nullptr, **Tail = &Want;
            for (const Facet &F : Facets) {
                *Tail = ReferencePolygon(F, Flip != 0);
                Tail = &(*Tail)->Pnext;
            }
            IPSTLLoadParamsStruct Prm = {C.Binary, 0, Flip, 0};
            IPObjectStruct *O = IPSTLLoadFile(Path.c_str(), &Prm);
            ASSERT_NE(O, nullptr);
            ASSERT_TRUE(IP_IS_POLY_OBJ(O) && IP_IS_POLYGON_OBJ(O));
            ASSERT_EQ(O->U.Pl.TriBlock() != nullptr, C.Compact);
            EXPECT_EQ(IPPolyListLen(O->U.Pl), int(Facets.size())); // Counted unbuilt.

            // Measured and copied without building records.
            GMBBBoxStruct Box, WantBox;
            GMBBComputeBboxObject(O, &Box);
            // Want belongs to this object from here on. The comparisons below still read it, so
            // the object is freed after them.
            IPObjectStruct *WantObj = IPGenPOLYObject(Want);
            GMBBComputeBboxObject(WantObj, &WantBox);
            EXPECT_EQ(std::memcmp(Box.Min, WantBox.Min, 3 * sizeof(Box.Min[0])), 0); // +0 and -0 too.
            EXPECT_EQ(std::memcmp(Box.Max, WantBox.Max, 3 * sizeof(Box.Max[0])), 0);
            if (C.Compact) { // Each point once, as its bytes tell.
                // Raw bytes serve as keys because comparing doubles would merge -0 with +0 and
                // count too few points.
                std::set<std::string> Points;
                for (const Facet &F : Facets)
                    for (size_t k = 0; k < F.Pts.size(); k += 3)
                        Points.insert(std::string(reinterpret_cast<const char *>(&F.Pts[k]), 3 * sizeof(double)));
                EXPECT_EQ(IPTriBlockNumPoints(O->U.Pl.TriBlock()), Points.size());
            }
            // The copy must be taken before the list is read. The two checks after it show that
            // copying neither builds the source's records nor loses the block in the copy.
            IPObjectStruct *Copy = IPCopyObject(nullptr, O, 1);
            EXPECT_EQ(O->U.Pl.TriBlock() != nullptr, C.Compact);
            EXPECT_EQ(Copy->U.Pl.TriBlock() != nullptr, C.Compact);

            // Built on first use, once; the block is gone after.
            const IPPolygonStruct *Got = O->U.Pl;
            // The conversion to a pointer just above did the build. A second conversion must
            // return the same list, not a new one.
            EXPECT_EQ(O->U.Pl.TriBlock(), nullptr);
            EXPECT_EQ(static_cast<const IPPolygonStruct *>(O->U.Pl), Got);
            ExpectSameRecords(Got, Want);
            // This is the copy's first read, made after the source has dropped its block, and it
            // must still give full records.
            ExpectSameRecords(Copy->U.Pl, Want);
            IPFreeObject(O);
            IPFreeObject(Copy);
            IPFreeObject(WantObj);
        }
}

TEST(StlRecords, EmptyFilesGiveNoObject)
{
    MsgCapture Msgs;
    const std::string Text = Written("e.stl", "solid e\nendsolid e\n"), Bin = Written("e.bstl", BinaryFile({}));
    for (const std::string &P : {Text, Bin}) {
        // The comparison picks the binary reader for the second path only.
        IPSTLLoadParamsStruct Prm = {P == Bin, 0, 0, 1};
        EXPECT_EQ(IPSTLLoadFile(P.c_str(), &Prm), nullptr) << P;
    }
    EXPECT_NE(Warnings().find("no triangles read"), std::string::npos);
}

// Threads that meet an unbuilt block at once all get the one list, built
// once; readers of the block meanwhile see it whole (AddressSanitizer
// catches a block freed under them).
TEST(StlRecords, ThreadsShareTheRecordsBuiltOnce)
{
    std::string Path = StlFixture("sphere_box_occt.stl");
    // An object builds its records once, so each round offers a single chance for threads to
    // collide; a fresh load per round gives twenty.
    for (int Round = 0; Round < 20; Round++) {
        IPObjectStruct *O = IPSTLLoadFile(Path.c_str(), nullptr);
        ASSERT_NE(O, nullptr);
        ASSERT_NE(O->U.Pl.TriBlock(), nullptr);
        // Both vectors have their full size before any thread starts, so each thread writes its
        // own element and needs no lock.
        std::vector<const IPPolygonStruct *> Got(6);
        std::vector<double> Width(6);
        std::vector<std::thread> T;
        for (size_t i = 0; i < Got.size(); i++)
            T.emplace_back([&, i] {
                // Odd threads measure the box first while the even ones go straight for the list,
                // so measuring can overlap with the build.
                if (i % 2 == 1) {
                    GMBBBoxStruct B;
                    GMBBComputeBboxObject(O, &B);
                    Width[i] = B.Max[0] - B.Min[0];
                }
                Got[i] = O->U.Pl;
            });
        for (auto &t : T)
            t.join();
        ASSERT_EQ(O->U.Pl.TriBlock(), nullptr);
        GMBBBoxStruct Records;
        GMBBComputeBboxObject(O, &Records);
        EXPECT_EQ(Records.Max[0], 40); // The box's far side.
        for (size_t i = 0; i < Got.size(); i++) {
            EXPECT_EQ(Got[i], Got[0]);
            if (i % 2 == 1) {
                // Whether a thread measured the block or the finished records depends on timing;
                // the width must be exactly equal either way.
                EXPECT_EQ(Width[i], Records.Max[0] - Records.Min[0]);
            }
        }
        // 306 sphere triangles and 12 for the box.
        EXPECT_EQ(IPPolyListLen(O->U.Pl), 318);
        IPFreeObject(O);
    }
}

} // namespace
