// The records an OBJ mesh stands for. Triangles given by their positions
// alone are kept in a compact block; every reader of the polygon list must
// get exactly the records the reader builds face by face: the corners in
// file order and the plane from the corners. The first other face (more
// corners, texture coordinates or normals) turns what was read into
// records, so the faces keep their order.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_tri_block.h"
#include "vorn/ip_xfmt.h"
#include "records_test_util.h"
#include "xfmt_test_util.h"

using namespace xfmt_test;

namespace {

// Positions 1..6 of every file: decimals that are no doubles' exact
// decimal, a point given twice, and -0 beside 0.
const std::vector<std::vector<double>> Positions = {{0, 0, 0},       {1, 0, 0}, {1, 1, 0},
                                                    {0.1, 0.7, 0.3}, {0, 0, 0}, {-0.0, 1, 2.5}};

std::string PositionLines()
{
    std::string Text;
    for (const auto &p : Positions) {
        char Line[128];
        std::snprintf(Line, sizeof(Line), "v %.17g %.17g %.17g\n", p[0], p[1], p[2]);
        Text += Line;
    }
    return Text + "vt 0.5 0.5\nvn 0 0 1\n";
}

struct ObjCase {
    const char *Name;
    std::vector<std::vector<int>> Faces; // 1-based positions
    bool Compact;
};

const ObjCase ObjCases[] = {
    {"triangles, a degenerate one among them", {{1, 2, 3}, {1, 3, 4}, {2, 2, 2}, {5, 6, 4}}, true},
    {"a quad among triangles keeps its place", {{1, 2, 3}, {1, 2, 3, 4}, {2, 6, 3}}, false},
};

TEST(ObjRecords, TrianglesOfPositionsBuildTheRecordsOfEachFace)
{
    for (const ObjCase &C : ObjCases) {
        SCOPED_TRACE(C.Name);
        std::string Text = PositionLines() + "g part\n";
        IPPolygonStruct *Want = nullptr, **Tail = &Want;
        std::set<std::string> Points;
        for (const auto &Face : C.Faces) {
            Text += "f";
            Facet F = {{}, {0, 0, 0}};
            for (int i : Face) {
                Text += " " + std::to_string(i);
                F.Pts.insert(F.Pts.end(), Positions[i - 1].begin(), Positions[i - 1].end());
                Points.insert(std::string(reinterpret_cast<const char *>(Positions[i - 1].data()), 24));
            }
            Text += "\n";
            *Tail = ReferencePolygon(F, false);
            Tail = &(*Tail)->Pnext;
        }
        const std::string Path = TempPath("records.obj");
        WriteFile(Path, Text);
        const IPOBJLoadParamsStruct Prm = {0, 0, 1, 0};
        IPObjectStruct *O = IPOBJLoadFile(Path.c_str(), &Prm);
        ASSERT_NE(O, nullptr);
        ASSERT_TRUE(IP_IS_POLY_OBJ(O) && IP_IS_POLYGON_OBJ(O));
        EXPECT_STREQ(O->ObjName, "part");
        ASSERT_EQ(O->U.Pl.TriBlock() != nullptr, C.Compact);
        EXPECT_EQ(IPPolyListLen(O->U.Pl), int(C.Faces.size()));
        if (C.Compact) {
            EXPECT_EQ(IPTriBlockNumPoints(O->U.Pl.TriBlock()), Points.size());
        }
        GMBBBoxStruct Box, WantBox;
        GMBBComputeBboxObject(O, &Box);
        IPObjectStruct *WantObj = IPGenPOLYObject(Want);
        GMBBComputeBboxObject(WantObj, &WantBox);
        EXPECT_EQ(std::memcmp(Box.Min, WantBox.Min, 3 * sizeof(Box.Min[0])), 0);
        EXPECT_EQ(std::memcmp(Box.Max, WantBox.Max, 3 * sizeof(Box.Max[0])), 0);
        IPObjectStruct *Copy = IPCopyObject(nullptr, O, 1);
        EXPECT_EQ(Copy->U.Pl.TriBlock() != nullptr, C.Compact);
        ExpectSameRecords(O->U.Pl, Want);
        ExpectSameRecords(Copy->U.Pl, Want);
        IPFreeObject(O);
        IPFreeObject(Copy);
        IPFreeObject(WantObj);
    }
}

// A face with texture coordinates after triangles: the faces read before it
// and after it are records too, in file order, and only it has coordinates.
TEST(ObjRecords, AFaceWithTextureCoordinatesTurnsTheRestIntoRecords)
{
    const std::string Path = TempPath("textured.obj");
    WriteFile(Path, PositionLines() + "f 1 2 3\nf 1/1 2/1 6/1\nf 4 5 6\n");
    const IPOBJLoadParamsStruct Prm = {0, 0, 1, 0};
    IPObjectStruct *O = IPOBJLoadFile(Path.c_str(), &Prm);
    ASSERT_NE(O, nullptr);
    EXPECT_EQ(O->U.Pl.TriBlock(), nullptr);
    auto At = [](int i) { return P3{Positions[i - 1][0], Positions[i - 1][1], Positions[i - 1][2]}; };
    EXPECT_EQ(PolyPoints(O),
              (std::vector<std::vector<P3>>{{At(1), At(2), At(3)}, {At(1), At(2), At(6)}, {At(4), At(5), At(6)}}));
    const IPPolygonStruct *Pl = O->U.Pl;
    EXPECT_EQ(Pl->PVertex->Attr, nullptr);
    EXPECT_NE(Pl->Pnext->PVertex->Attr, nullptr);
    EXPECT_EQ(Pl->Pnext->Pnext->PVertex->Attr, nullptr);
    IPFreeObject(O);
}

// Forced smoothing sets the vertices' normals, which a block has not.
TEST(ObjRecords, SmoothedTrianglesAreRecords)
{
    const std::string Path = TempPath("smooth.obj");
    WriteFile(Path, PositionLines() + "f 1 2 3\nf 1 3 4\n");
    const IPOBJLoadParamsStruct Prm = {0, 0, 1, 1};
    IPObjectStruct *O = IPOBJLoadFile(Path.c_str(), &Prm);
    ASSERT_NE(O, nullptr);
    EXPECT_EQ(O->U.Pl.TriBlock(), nullptr);
    EXPECT_TRUE(O->U.Pl->PVertex->Tags & IP_VRTX_NORMAL_TAG);
    IPFreeObject(O);
}

} // namespace
