// OBJ: round trips of polygons, polylines and points with normals, texture
// coordinates and material colours; reading hand-written files with every
// index form; smoothing; damaged input; assimp reading what we write.
#include <gtest/gtest.h>

#include <cmath>

#include "vorn/attribut.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "xfmt_test_util.h"

using namespace xfmt_test;

namespace {

// The third field drops full transparency and the fourth forces smoothing. Both show in the tests
// below, which vary one field at a time.
const IPOBJLoadParamsStruct Plain = {0, 0, 1, 0};

// Compares the prefix at line starts only. Callers pass "v " with its blank, so that vt and vn
// lines are not counted as positions.
int CountLines(const std::string &Text, const std::string &Prefix)
{
    int n = 0;
    size_t at = 0;
    while (at < Text.size()) {
        if (Text.compare(at, Prefix.size(), Prefix) == 0)
            n++;
        at = Text.find('\n', at);
        // A last line without a newline ends the loop here; otherwise the search goes on just past
        // the newline.
        at = at == std::string::npos ? Text.size() : at + 1;
    }
    return n;
}

// Lets a test index a result that may be a list or a bare object: the bare object counts as member
// 0, and other indices give null.
IPObjectStruct *Member(IPObjectStruct *List, int i)
{
    return IP_IS_OLST_OBJ(List) ? IPListObjectGet(List, i) : (i == 0 ? List : nullptr);
}

TEST(ObjFormat, RoundTripKeepsEverything)
{
    IPObjectStruct *Box = Cube(0.1, false);
    IPSetObjectName(Box, "box");
    // Material files hold colours as fractions, so 51 has to come back from 51 / 255 = 0.2 without
    // being off by one.
    AttrIDSetObjectRGBColor(Box, 255, 0, 51);
    AttrSetObjectRealAttrib(Box, "transp", 0.25);
    int k = 0;
    for (IPPolygonStruct *Pl = Box->U.Pl; Pl; Pl = Pl->Pnext) {
        // The loop ends at a null link or on coming back to the first vertex, so it handles open
        // and circular vertex lists alike.
        IPVertexStruct *V = Pl->PVertex;
        do {
            // The offset is about the size of the last bit of 0.8: for k up to 5 it rounds away,
            // from k = 6 it changes the double. The exact comparison below thus fails if the
            // writer prints too few digits.
            V->Normal[0] = 0.6, V->Normal[1] = 0, V->Normal[2] = -0.8 + 1e-17 * k;
            V->Tags |= IP_VRTX_NORMAL_TAG;
            // Multiples of 1/8 from 0 to 0.875 are exact in binary, even in single precision, so
            // they can be compared with EXPECT_EQ.
            AttrIDSetUVAttrib(&V->Attr, IP_ATTR_ID_UV, 0.125 * (k % 8), 0.5);
            k++;
            V = V->Pnext;
        } while (V && V != Pl->PVertex);
    }
    IPObjectStruct *Line = IPGenPOLYLINEObject(MakePoly({{0.1, 0.2, 0.3}, {1.0 / 3, 2.0 / 3, 1}, {-5, 6, 7}}));
    IPSetObjectName(Line, "path");
    // Values near both ends of the double range need exponents in the text; fixed decimals would
    // lose 1e-300.
    IPObjectStruct *Pts = IPGenPOINTLISTObject(MakePoly({{1e-300, 2e300, -0.0}, {3.5, 4.5, 5.5}}));
    IPSetObjectName(Pts, "cloud");
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (IPObjectStruct *O : {Box, Line, Pts})
        IPListObjectAppend(List, O);

    std::string Path = TempPath("all.obj");
    ASSERT_TRUE(IPOBJSaveFile(List, Path.c_str(), 0, 0));
    IPObjectStruct *Back = IPOBJLoadFile(Path.c_str(), &Plain);
    ASSERT_NE(Back, nullptr);
    ASSERT_TRUE(IP_IS_OLST_OBJ(Back));
    ASSERT_EQ(IPListObjectLength(Back), 3);
    for (int i = 0; i < 3; i++) {
        IPObjectStruct *A = IPListObjectGet(List, i), *B = IPListObjectGet(Back, i);
        EXPECT_STREQ(A->ObjName, B->ObjName);
        // Only the bits that tell polygons, polylines and points apart are compared, since other
        // tags may differ after loading.
        EXPECT_EQ(A->Tags & IP_OBJ_POLY_KIND_MASK, B->Tags & IP_OBJ_POLY_KIND_MASK);
        EXPECT_EQ(PolyPoints(A), PolyPoints(B));
    }
    IPObjectStruct *B = IPListObjectGet(Back, 0);
    int r, g, b;
    ASSERT_TRUE(AttrIDGetObjectRGBColor(B, &r, &g, &b));
    EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(255, 0, 51));
    EXPECT_DOUBLE_EQ(AttrGetObjectRealAttrib(B, "transp"), 0.25);
    // The polyline follows the coloured box in the file and had no colour, so the box's material
    // must not carry over to it.
    EXPECT_FALSE(AttrIDGetObjectRGBColor(IPListObjectGet(Back, 1), &r, &g, &b));
    // Both lists are walked in step and the loop stops at the shorter one. A missing polygon or
    // vertex would go unnoticed here, but the PolyPoints comparison above has already reported it.
    for (const IPPolygonStruct *Pa = Box->U.Pl, *Pb = B->U.Pl; Pa && Pb; Pa = Pa->Pnext, Pb = Pb->Pnext) {
        EXPECT_TRUE(Pb->Tags & IP_POLY_PLANE_TAG);
        for (const IPVertexStruct *Va = Pa->PVertex, *Vb = Pb->PVertex; Va && Vb; Va = Va->Pnext, Vb = Vb->Pnext) {
            ASSERT_TRUE(Vb->Tags & IP_VRTX_NORMAL_TAG);
            for (int j = 0; j < 3; j++)
                EXPECT_EQ(Va->Normal[j], Vb->Normal[j]);
            const VrnRType *Ua = AttrIDGetUVAttrib(Va->Attr, IP_ATTR_ID_UV),
                           *Ub = AttrIDGetUVAttrib(Vb->Attr, IP_ATTR_ID_UV);
            ASSERT_NE(Ub, nullptr);
            EXPECT_EQ(Ua[0], Ub[0]);
            EXPECT_EQ(Ua[1], Ub[1]);
        }
    }
    IPFreeObject(Back);
    IPFreeObject(List);
}

TEST(ObjFormat, UniqueVerticesShareCorners)
{
    IPObjectStruct *Box = Cube(1, true);
    std::string Path = TempPath("uniq.obj");
    for (int Unique = 0; Unique < 2; Unique++) {
        ASSERT_TRUE(IPOBJSaveFile(Box, Path.c_str(), 0, Unique));
        std::string Text = ReadFile(Path);
        // Twelve triangles of three corners write 36 positions; shared, they are the cube's 8
        // corners. The face count and the points read back must be the same either way.
        EXPECT_EQ(CountLines(Text, "v "), Unique ? 8 : 36);
        EXPECT_EQ(CountLines(Text, "f "), 12);
        IPObjectStruct *Back = IPOBJLoadFile(Path.c_str(), &Plain);
        ASSERT_NE(Back, nullptr);
        EXPECT_EQ(PolyPoints(Back), PolyPoints(Box));
        IPFreeObject(Back);
    }
    IPFreeObject(Box);
}

// A unit square pyramid written by hand: every index form, a group per
// material, a material file.
const char *HandObj = "# test\n"
                      "mtllib pyr.mtl\n"
                      "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0.5 0.5 1\n"
                      "vt 0 0\nvt 1 0\nvt 0.5 1\n"
                      "vn 0 0 -1\n"
                      "g base\nusemtl red\n"
                      "f 1//1 4//1 3//1 2//1\n"
                      "g sides\nusemtl glass\n"
                      "f 1/1 2/2 5/3\n"
                      "f -4/1/1 -3/2 -1/3\n"
                      "f 3 4 5\n"
                      "f 4 1 9\n" // out of range: skipped
                      "f 4 1 -1\n"
                      "usemtl ghost\n"
                      "l 1 3\n"
                      "frobnicate 3\n";

// d is opacity, so the loaded "transp" is 1 - d: 0.5 for glass and 1 for ghost, while red has
// none. No ghost.png is written by the test, so the load has to work without the image.
const char *HandMtl = "newmtl red\nKd 1 0 0\n"
                      "newmtl glass\nKd 0 0.5 1\nd 0.5\n"
                      "newmtl ghost\nKd 0 1 0\nd 0\nmap_Kd ghost.png\n";

TEST(ObjFormat, ReadsHandWrittenFiles)
{
    MsgCapture Msgs;
    std::string Path = TempPath("pyr.obj");
    WriteFile(Path, HandObj);
    WriteFile(TempPath("pyr.mtl"), HandMtl);
    for (int IgnoreFull = 0; IgnoreFull < 2; IgnoreFull++) {
        // Messages of the first pass would otherwise satisfy the searches of the second.
        Warnings().clear();
        IPOBJLoadParamsStruct Prm = {0, 0, IgnoreFull, 0};
        IPObjectStruct *Back = IPOBJLoadFile(Path.c_str(), &Prm);
        ASSERT_NE(Back, nullptr);
        // Two groups and the line make three objects: the line comes after a new usemtl, without a
        // g statement of its own.
        ASSERT_EQ(IPListObjectLength(Back), 3);
        IPObjectStruct *Base = Member(Back, 0), *Sides = Member(Back, 1), *Line = Member(Back, 2);
        EXPECT_STREQ(Base->ObjName, "base");
        EXPECT_STREQ(Sides->ObjName, "sides");
        EXPECT_TRUE(IP_IS_POLYLINE_OBJ(Line));
        auto S = PolyPoints(Sides);
        // Five f lines follow "g sides"; the one with index 9 is dropped and the faces after it
        // are still read.
        ASSERT_EQ(S.size(), 4u);
        // Negative indices count back from the last of the five positions: -4 is 5 - 4 + 1 = 2, -3
        // is 3 and -1 is 5.
        EXPECT_EQ(S[1], (std::vector<P3>{{1, 0, 0}, {1, 1, 0}, {0.5, 0.5, 1}})); // Negative indices.
        EXPECT_EQ(S[3], (std::vector<P3>{{0, 1, 0}, {0, 0, 0}, {0.5, 0.5, 1}}));
        // The base faces down; side normals point away from the apex axis.
        EXPECT_NEAR(Base->U.Pl->Plane[2], -1, 1e-12);
        // The expression is the plane equation at (0.5, 0.5, 0.2), a point inside the pyramid. For
        // the first side it is about -0.36: the inside lies behind the plane.
        for (const IPPolygonStruct *Pl = Sides->U.Pl; Pl; Pl = Pl->Pnext)
            EXPECT_LT(Pl->Plane[0] * 0.5 + Pl->Plane[1] * 0.5 + Pl->Plane[2] * 0.2 + Pl->Plane[3], 0);
        // This is the face "-4/1/1 -3/2 -1/3": only its first corner names a normal, so the tag
        // must be set per vertex and not per face. Its last corner takes the third vt, (0.5, 1).
        const IPVertexStruct *V = Sides->U.Pl->Pnext->PVertex;
        EXPECT_TRUE(V->Tags & IP_VRTX_NORMAL_TAG);
        EXPECT_FALSE(V->Pnext->Tags & IP_VRTX_NORMAL_TAG);
        const VrnRType *UV = AttrIDGetUVAttrib(V->Pnext->Pnext->Attr, IP_ATTR_ID_UV);
        ASSERT_NE(UV, nullptr);
        EXPECT_EQ(UV[0], 0.5f);
        EXPECT_EQ(UV[1], 1.0f);
        int r, g, b;
        ASSERT_TRUE(AttrIDGetObjectRGBColor(Base, &r, &g, &b));
        EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(255, 0, 0));
        ASSERT_TRUE(AttrIDGetObjectRGBColor(Sides, &r, &g, &b));
        // Kd 0.5 gives 127.5, which is rounded up to 128 and not cut to 127.
        EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(0, 128, 255));
        EXPECT_DOUBLE_EQ(AttrGetObjectRealAttrib(Sides, "transp"), 0.5);
        EXPECT_TRUE(VORN_ATTR_IS_BAD_REAL(AttrGetObjectRealAttrib(Base, "transp")));
        // Ghost has d 0, full transparency. With IgnoreFull set the attribute is left off
        // altogether, which reads as the bad real value; otherwise it is 1.
        double Ghost = AttrGetObjectRealAttrib(Line, "transp");
        if (IgnoreFull)
            EXPECT_TRUE(VORN_ATTR_IS_BAD_REAL(Ghost));
        else
            EXPECT_DOUBLE_EQ(Ghost, 1.0);
        EXPECT_NE(Warnings().find(Path + ":20: bad or out-of-range index"), std::string::npos) << Warnings();
        EXPECT_NE(Warnings().find(Path + ":24: unknown statement \"frobnicate\""), std::string::npos) << Warnings();
        IPFreeObject(Back);
    }
    // A textured material turns white on request.
    IPOBJLoadParamsStruct White = {0, 1, 1, 0};
    IPObjectStruct *Back = IPOBJLoadFile(Path.c_str(), &White);
    ASSERT_NE(Back, nullptr);
    int r, g, b;
    // The line's material has Kd 0 1 0 and a map_Kd, so white here can only come from the second
    // field of White.
    ASSERT_TRUE(AttrIDGetObjectRGBColor(Member(Back, 2), &r, &g, &b));
    EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(255, 255, 255));
    IPFreeObject(Back);

    // A file that can't be opened gives null, and the message names it.
    EXPECT_EQ(IPOBJLoadFile(TempPath("none.obj").c_str(), &Plain), nullptr);
    EXPECT_NE(Fatals().find("none.obj"), std::string::npos);
}

TEST(ObjFormat, ForcedSmoothingAveragesFaceNormals)
{
    // Shared corners of a quad cube: each corner's normal is the mean of its
    // three face normals, (+-1, +-1, +-1) / sqrt(3) pointing outward.
    IPObjectStruct *Box = Cube(2, false);
    std::string Path = TempPath("smooth.obj");
    // Saved with unique vertices, so that the three faces at a corner refer to one position.
    ASSERT_TRUE(IPOBJSaveFile(Box, Path.c_str(), 0, 1));
    IPOBJLoadParamsStruct Prm = {0, 0, 1, 1};
    IPObjectStruct *Back = IPOBJLoadFile(Path.c_str(), &Prm);
    ASSERT_NE(Back, nullptr);
    int n = 0;
    for (const IPPolygonStruct *Pl = Back->U.Pl; Pl; Pl = Pl->Pnext)
        for (const IPVertexStruct *V = Pl->PVertex; V; V = V->Pnext, n++) {
            ASSERT_TRUE(V->Tags & IP_VRTX_NORMAL_TAG);
            // The cube spans 0 to 2, so a coordinate above 1 is on the high side and its normal
            // component is +1 / sqrt(3); at 0 it is -1 / sqrt(3).
            for (int j = 0; j < 3; j++)
                EXPECT_NEAR(V->Normal[j], (V->Coord[j] > 1 ? 1 : -1) / std::sqrt(3.0), 1e-12);
        }
    // Six quads of four corners. Without the count, an empty polygon list would pass the loop
    // unchecked.
    EXPECT_EQ(n, 24);
    IPFreeObject(Back);
    IPFreeObject(Box);
}

TEST(ObjFormat, DefaultParametersFollowTheSetter)
{
    // The defaults are a global that other loads may use, so they are put back below. The checks
    // in between are EXPECTs, which do not return, so a failed one still reaches the restore.
    IPOBJLoadParamsStruct Saved = IPOBJLoadDfltParams;
    EXPECT_EQ(Saved.IgnoreFullTransparency, 1);
    EXPECT_EQ(Saved.ForceSmoothing, 0);
    IPOBJLoadFileSetDefaultParameters(1, 0, 0, 5);
    EXPECT_EQ(IPOBJLoadDfltParams.IgnoreFullTransparency, 0);
    EXPECT_EQ(IPOBJLoadDfltParams.ForceSmoothing, 1);
    IPOBJLoadDfltParams = Saved;
    VrnDspLoadOBJFileParamsStruct L;
    VrnDspSaveOBJFileParamsStruct S;
    // The display-side parameter structs have initial values of their own; for smoothing and full
    // transparency they must agree with the load defaults checked above.
    EXPECT_EQ(std::make_tuple(L.Rescale, L.ForceNormalSmoothing, L.IgnoreFullTransparency),
              std::make_tuple(false, false, true));
    EXPECT_EQ(std::make_tuple(S.UniqueVertices, S.SaveAsPolygons), std::make_tuple(false, true));
}

TEST(ObjFormat, AssimpReadsOurFiles)
{
    if (!HaveTool("assimp"))
        GTEST_SKIP() << "assimp (package assimp-utils) is not installed";
    IPObjectStruct *Box = Cube(2, false);
    AttrIDSetObjectRGBColor(Box, 0, 255, 0);
    std::string Path = TempPath("tool.obj");
    ASSERT_TRUE(IPOBJSaveFile(Box, Path.c_str(), 0, 1));
    bool Ok;
    std::string Out = RunCmd("assimp info " + Path, Ok);
    EXPECT_TRUE(Ok) << Out;
    // assimp triangulates the six quads; the shared corners stay eight.
    EXPECT_EQ(NumbersAfter(Out, "Faces:"), std::vector<double>{12}) << Out;
    EXPECT_EQ(NumbersAfter(Out, "Vertices:"), std::vector<double>{8}) << Out;
    // The cube runs from the origin to its edge length, so a scaled or shifted export would show
    // in this corner.
    EXPECT_EQ(NumbersAfter(Out, "Maximum point"), (std::vector<double>{2, 2, 2})) << Out;
    // The box has a colour but no named material, so this name is the writer's own and must reach
    // assimp.
    EXPECT_NE(Out.find("vorn_mtl_1"), std::string::npos) << Out;
    IPFreeObject(Box);
}

} // namespace
