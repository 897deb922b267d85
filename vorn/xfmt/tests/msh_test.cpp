// Mesh files: node merging, element kinds and sampled surfaces, read back
// from the written text.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "vorn/cagd_prim.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "xfmt_test_util.h"

using namespace xfmt_test;

namespace {

// Node ids in the file start at 1, so id i is Nodes[i - 1]. Each element pairs its type number
// with its node ids, kept 1-based as written.
struct Msh {
    std::vector<P3> Nodes;
    std::vector<std::pair<int, std::vector<long>>> Elems;
};

// Scans word by word and acts only on the two section headings, so other sections and end markers
// pass by. Two tags are read for each element whatever its tag count says; a file with another
// count would put the later reads out of step.
Msh ReadMsh(const std::string &Path)
{
    Msh M;
    std::istringstream In(ReadFile(Path));
    std::string Tok;
    size_t n;
    while (In >> Tok) {
        if (Tok == "$Nodes") {
            In >> n;
            M.Nodes.resize(n);
            for (size_t i = 0; i < n; i++) {
                long Id;
                In >> Id >> M.Nodes[i][0] >> M.Nodes[i][1] >> M.Nodes[i][2];
                EXPECT_EQ(Id, long(i + 1));
            }
        } else if (Tok == "$Elements") {
            In >> n;
            for (size_t i = 0; i < n; i++) {
                long Id, Tags, T1, T2;
                int Type;
                In >> Id >> Type >> Tags >> T1 >> T2;
                // Node count by element type: 15 is a point, 1 a line, 2 a triangle, and the rest
                // are read as quads (type 3). A type of another size would shift all that follows.
                size_t k = Type == 15 ? 1 : Type == 1 ? 2 : Type == 2 ? 3 : 4;
                std::vector<long> Ids(k);
                for (auto &x : Ids)
                    In >> x;
                M.Elems.emplace_back(Type, Ids);
            }
        }
    }
    return M;
}

// A set drops duplicates, so an element such as 3 3 5 gives size 2 against 3 and fails. The range
// check relies on ReadMsh having found the ids to run from 1 without gaps.
void ExpectSound(const Msh &M)
{
    for (auto &[Type, Ids] : M.Elems) {
        EXPECT_EQ(std::set<long>(Ids.begin(), Ids.end()).size(), Ids.size()) << "repeated node";
        for (long i : Ids) {
            EXPECT_GE(i, 1);
            EXPECT_LE(i, long(M.Nodes.size()));
        }
    }
}

std::map<int, int> Kinds(const Msh &M)
{
    std::map<int, int> K;
    for (auto &e : M.Elems)
        K[e.first]++;
    return K;
}

TEST(MshFormat, PolygonsLinesAndPoints)
{
    const int S[4] = {2, 2, 2, 0};
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    IPListObjectAppend(List, Cube(1, false));
    IPListObjectAppend(List, IPGenPOLYLINEObject(MakePoly({{0, 0, 0}, {5, 5, 5}, {6, 5, 5}})));
    IPListObjectAppend(List, IPGenPOINTLISTObject(MakePoly({{9, 9, 9}})));
    std::string Path = TempPath("mix.msh");
    ASSERT_TRUE(IPMshSaveFile(List, Path.c_str(), 0, S, 1e-6, 1, 1));
    Msh M = ReadMsh(Path);
    ExpectSound(M);
    EXPECT_EQ(M.Nodes.size(), 8u + 2u + 1u); // The polyline starts at a cube corner.
    // Three polyline points make two lines (type 1), the cube keeps its six quads (type 3), and
    // the point is type 15.
    EXPECT_EQ(Kinds(M), (std::map<int, int>{{1, 2}, {3, 6}, {15, 1}}));
    ASSERT_TRUE(IPMshSaveFile(List, Path.c_str(), 0, S, 0, 1, 0));
    M = ReadMsh(Path);
    ExpectSound(M);
    EXPECT_EQ(M.Nodes.size(), 24u + 3u + 1u); // No merging at tolerance 0.
    EXPECT_EQ(Kinds(M), (std::map<int, int>{{1, 2}, {2, 12}, {15, 1}}));
    // A triangle among quads, mixing off: every quad splits.
    IPListObjectAppend(List, IPGenPOLYObject(MakePoly({{3, 0, 0}, {4, 0, 0}, {3, 1, 0}})));
    ASSERT_TRUE(IPMshSaveFile(List, Path.c_str(), 0, S, 1e-6, 0, 1));
    // Six quads split into 12 triangles, plus the one appended.
    EXPECT_EQ(Kinds(ReadMsh(Path))[2], 13);
    IPFreeObject(List);
}

TEST(MshFormat, SampledSphereNodesLieOnIt)
{
    const double C[3] = {1, 0, 0};
    IPObjectStruct *Sph = IPGenSRFObject(CagdPrimSphereSrf(C, 2, 1));
    const int S[4] = {7, 9, 7, 0};
    std::string Path = TempPath("sphere.msh");
    ASSERT_TRUE(IPMshSaveFile(Sph, Path.c_str(), 0, S, 1e-7, 1, 1));
    Msh M = ReadMsh(Path);
    ExpectSound(M);
    // The bound of 1e-9 is tighter than the merge tolerance of 1e-7, so merging may not move a
    // node off the sphere by the distance it bridges.
    for (auto &p : M.Nodes)
        EXPECT_NEAR(std::hypot(p[0] - 1, p[1], p[2]), 2, 1e-9);
    // Poles and the seam merge: fewer nodes than samples, and the mesh
    // still covers the sphere with quads and pole triangles.
    EXPECT_LT(M.Nodes.size(), 63u);
    EXPECT_GT(M.Elems.size(), 30u);
    IPFreeObject(Sph);
}

} // namespace
