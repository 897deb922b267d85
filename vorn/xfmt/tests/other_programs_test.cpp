// Files exported by other programs: a sphere of radius 10 and a 10 x 20 x 30
// box at x = 30, meshed and written by Open CASCADE as text STL (318
// triangles) and as OBJ (the same, turned Y-up as its writer does), and the
// STL converted to binary by admesh (which drops the two degenerate triangles
// at the sphere's poles).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "xfmt_test_util.h"

using namespace xfmt_test;

namespace {

std::string Fixture(const char *Name)
{
    return std::string(TARVEX_SOURCE_DIR) + "/vorn/xfmt/tests/data/" + Name;
}

// Every triangle of the two shapes, counted by the shape its corners lie on.
struct ShapeCounts {
    int Triangles = 0, OnSphere = 0, OnBox = 0, Stray = 0;
};

struct Box {
    double Lo[3], Hi[3];
};

bool OnBoxSurface(const P3 &p, const Box &B)
{
    const double *Lo = B.Lo, *Hi = B.Hi, Eps = 1e-5;
    bool Inside = true, OnFace = false;
    for (int i = 0; i < 3; i++) {
        Inside = Inside && p[i] > Lo[i] - Eps && p[i] < Hi[i] + Eps;
        OnFace = OnFace || std::fabs(p[i] - Lo[i]) < Eps || std::fabs(p[i] - Hi[i]) < Eps;
    }
    return Inside && OnFace;
}

void Count(const IPObjectStruct *O, const Box &B, ShapeCounts &C)
{
    if (IP_IS_OLST_OBJ(O)) {
        for (int i = 0; i < IPListObjectLength(O); i++)
            Count(IPListObjectGet(O, i), B, C);
        return;
    }
    ASSERT_TRUE(IP_IS_POLY_OBJ(O));
    for (const auto &Pl : PolyPoints(O)) {
        ASSERT_EQ(Pl.size(), 3u);
        C.Triangles++;
        int Sphere = 0, OnBox = 0;
        for (const P3 &p : Pl) {
            Sphere += std::fabs(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]) - 10) < 1e-5;
            OnBox += OnBoxSurface(p, B);
        }
        if (Sphere == 3)
            C.OnSphere++;
        else if (OnBox == 3)
            C.OnBox++;
        else
            C.Stray++;
    }
}

} // namespace

TEST(OtherPrograms, ExportedMeshesLoadWithTheirCounts)
{
    const Box ZUp = {{30, 0, 0}, {40, 20, 30}}, YUp = {{30, 0, -20}, {40, 30, 0}};
    static const IPSTLLoadParamsStruct Stl = {0, 0, 0, 0};
    static const IPOBJLoadParamsStruct Obj = {0, 0, 1, 0};
    struct Case {
        const char *File;
        IPObjectStruct *(*Load)(const std::string &);
        Box Where;
        int SphereTriangles;
    } Cases[] = {
        {"sphere_box_occt.stl", [](const std::string &F) { return IPSTLLoadFile(F.c_str(), &Stl); }, ZUp, 306},
        {"sphere_box_admesh_binary.stl", [](const std::string &F) { return IPSTLLoadFile(F.c_str(), &Stl); }, ZUp, 304},
        {"sphere_box_occt.obj", [](const std::string &F) { return IPOBJLoadFile(F.c_str(), &Obj); }, YUp, 306},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.File);
        MsgCapture Msgs;
        IPObjectStruct *O = c.Load(Fixture(c.File));
        ASSERT_NE(O, nullptr) << Fatals();
        ShapeCounts C;
        Count(O, c.Where, C);
        EXPECT_EQ(C.Triangles, c.SphereTriangles + 12);
        EXPECT_EQ(C.OnBox, 12);
        EXPECT_EQ(C.OnSphere, c.SphereTriangles);
        EXPECT_EQ(C.Stray, 0);
        EXPECT_EQ(Fatals(), "");
        IPFreeObject(O);
    }
}
