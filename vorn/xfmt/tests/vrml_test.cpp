// VRML 2.0 through the kernel's streams: the nodes written for each kind of
// object, tessellation by the resolution, failures, and our files read by
// a VRML browser's converter.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"

#include "xfmt_test_util.h"

namespace {

using namespace xfmt_test;

int VrmlCount(const std::string &Text, const std::string &Word)
{
    int n = 0;
    for (size_t At = Text.find(Word); At != std::string::npos; At = Text.find(Word, At + 1))
        n++;
    return n;
}

// Numbers of the first "Key [ ... ]" list after From.
std::vector<double> ListAfter(const std::string &Text, const std::string &Key, size_t From = 0)
{
    std::vector<double> R;
    size_t At = Text.find(Key, From);
    if (At == std::string::npos)
        return R;
    size_t Open = Text.find('[', At), Close = Text.find(']', Open);
    std::string Body = Text.substr(Open + 1, Close - Open - 1);
    for (char &c : Body)
        if (c == ',')
            c = ' ';
    std::istringstream In(Body);
    for (double v; In >> v;)
        R.push_back(v);
    return R;
}

CagdSrfStruct *Saddle()
{
    CagdSrfStruct *S = BspSrfNew(3, 3, 3, 3, CAGD_PT_E3_TYPE);
    for (int i = 0; i < 6; i++)
        S->UKnotVector[i] = S->VKnotVector[i] = i < 3 ? 0 : 1;
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            S->Points[1][i + 3 * j] = i - 1;
            S->Points[2][i + 3 * j] = j - 1;
            S->Points[3][i + 3 * j] = (i - 1) * (j - 1);
        }
    return S;
}

// The scene of the tests: a coloured, half transparent cube, polylines with
// vertex colours, points, a lone point and a surface, some badly named.
std::vector<IPObjectStruct *> Scene()
{
    IPObjectStruct *Cube = xfmt_test::Cube(2, false);
    IPSetObjectName(Cube, "my cube");
    AttrIDSetObjectRGBColor(Cube, 255, 0, 0);
    AttrSetObjectRealAttrib(Cube, "transp", 0.5);
    IPObjectStruct *Lines =
        IPGenPOLYLINEObject(MakePoly({{0, 0, 0}, {1, 1, 1}, {2, 0, 0}}, MakePoly({{5, 5, 5}, {6, 6, 6}})));
    IPSetObjectName(Lines, "2lines");
    for (IPPolygonStruct *Pl = Lines->U.Pl; Pl; Pl = Pl->Pnext)
        for (IPVertexStruct *V = Pl->PVertex; V; V = V->Pnext)
            AttrIDSetRGBColor(&V->Attr, 0, 255, 0);
    IPObjectStruct *Pts = IPGenPOINTLISTObject(MakePoly({{0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}}));
    IPSetObjectName(Pts, "my cube");
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    IPListObjectAppend(List, IPGenPTObject(7, 8, 9));
    IPListObjectAppend(List, IPGenSRFObject(Saddle()));
    AttrIDSetObjectRGBColor(List, 0, 0, 255);
    return {Cube, Lines, Pts, List};
}

std::string WriteScene(const std::string &Name, double Resolution)
{
    std::string Path = TempPath(Name);
    int h = IPOpenVrmlFile(Path.c_str(), 1, Resolution);
    EXPECT_GE(h, 0);
    for (IPObjectStruct *O : Scene()) {
        IPPutObjectToHandler(h, O);
        IPFreeObject(O);
    }
    IPCloseStream(h, 1);
    return Path;
}

TEST(VrmlFormat, NodesOfEveryKind)
{
    MsgCapture Msgs;
    std::string Text = ReadFile(WriteScene("scene.wrl", 8));
    EXPECT_EQ(Text.rfind("#VRML V2.0 utf8\n", 0), 0u);
    // One Transform per object put, names made identifiers and unique.
    EXPECT_NE(Text.find("DEF my_cube Transform"), std::string::npos);
    EXPECT_NE(Text.find("DEF _2lines Transform"), std::string::npos);
    EXPECT_NE(Text.find("DEF my_cube_2 Transform"), std::string::npos);
    EXPECT_EQ(VrmlCount(Text, "Transform {"), 4);
    EXPECT_EQ(VrmlCount(Text, "IndexedFaceSet"), 2); // Cube and surface.
    EXPECT_EQ(VrmlCount(Text, "IndexedLineSet"), 1);
    EXPECT_EQ(VrmlCount(Text, "PointSet"), 2);
    // The cube's corners exactly, six quads of four indices each.
    std::vector<double> P = ListAfter(Text, "point");
    ASSERT_EQ(P.size(), 6u * 4 * 3);
    for (double c : P)
        EXPECT_TRUE(c == 0 || c == 2) << c;
    std::vector<double> I = ListAfter(Text, "coordIndex");
    ASSERT_EQ(I.size(), 6u * 5);
    for (size_t k = 0; k < I.size(); k++)
        EXPECT_EQ(I[k], k % 5 == 4 ? -1 : double(k - k / 5));
    EXPECT_NE(Text.find("diffuseColor 1 0 0 transparency 0.5"), std::string::npos);
    // Polylines: unlit in their colour, per-vertex colours, two lines.
    size_t L = Text.find("IndexedLineSet");
    EXPECT_EQ(ListAfter(Text, "coordIndex", L), (std::vector<double>{0, 1, 2, -1, 3, 4, -1}));
    EXPECT_EQ(ListAfter(Text, "color [", L), (std::vector<double>{0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0}));
    // The list's colour reaches its members; the surface has unit normals.
    EXPECT_NE(Text.find("emissiveColor 0 0 1"), std::string::npos);
    EXPECT_NE(Text.find("diffuseColor 0 0 1"), std::string::npos);
    size_t S = Text.rfind("IndexedFaceSet");
    std::vector<double> Pt = ListAfter(Text, "point", S), N = ListAfter(Text, "vector", S);
    ASSERT_EQ(N.size(), Pt.size());
    for (size_t k = 0; k + 2 < N.size(); k += 3) {
        // On z = x y, with normal along (-y, -x, 1).
        EXPECT_NEAR(Pt[k + 2], Pt[k] * Pt[k + 1], 1e-7);
        double l = std::sqrt(Pt[k] * Pt[k] + Pt[k + 1] * Pt[k + 1] + 1);
        EXPECT_NEAR(std::fabs(N[k] * -Pt[k + 1] + N[k + 1] * -Pt[k] + N[k + 2]) / l, 1.0, 1e-6);
    }
    EXPECT_EQ(Fatals(), "");
}

TEST(VrmlFormat, ResolutionAndFailures)
{
    MsgCapture Msgs;
    auto Points = [](const std::string &Path) {
        std::string T = ReadFile(Path);
        return ListAfter(T, "point", T.rfind("IndexedFaceSet")).size() / 3;
    };
    size_t Coarse = Points(WriteScene("coarse.wrl", 4)), Fine = Points(WriteScene("fine.wrl", 16));
    EXPECT_GT(Fine, 4 * Coarse) << Coarse << " " << Fine;

    EXPECT_EQ(IPOpenVrmlFile(TempPath("read.wrl").c_str(), 0, 10), -1);
    EXPECT_NE(Fatals().find("written only"), std::string::npos) << Fatals();
    EXPECT_EQ(IPOpenVrmlFile("/nonexistent-dir/x.wrl", 1, 10), -1);
    EXPECT_NE(Fatals().find("/nonexistent-dir/x.wrl"), std::string::npos) << Fatals();
    // A closed stream takes nothing more.
    std::string Path = TempPath("closed.wrl");
    int h = IPOpenVrmlFile(Path.c_str(), 1, 10);
    IPCloseStream(h, 1);
    IPObjectStruct *Pt = IPGenPTObject(1, 2, 3);
    Fatals().clear();
    IPPutObjectToHandler(h, Pt);
    EXPECT_NE(Fatals(), "");
    IPFreeObject(Pt);
    EXPECT_EQ(ReadFile(Path), "#VRML V2.0 utf8\n# Written by Tarvex\n");
}

// A VRML browser's converter reads our file without complaint and finds
// the shapes, their geometry nodes and names.
TEST(VrmlFormat, ReadByIndependentReader)
{
    if (!HaveTool("tovrmlx3d"))
        GTEST_SKIP() << "tovrmlx3d (view3dscene's converter) is not installed";
    MsgCapture Msgs;
    std::string Path = WriteScene("browser.wrl", 6);
    std::string X3d = TempPath("browser.x3d"), Err = TempPath("browser.err");
    bool Ok;
    RunCmd("(tovrmlx3d " + Path + " --encoding xml > " + X3d + " 2> " + Err + ")", Ok);
    ASSERT_TRUE(Ok) << ReadFile(Err);
    EXPECT_EQ(ReadFile(Err), "");
    std::string X = ReadFile(X3d);
    EXPECT_EQ(VrmlCount(X, "<Shape>"), 5) << X;
    EXPECT_EQ(VrmlCount(X, "<IndexedFaceSet"), 2);
    EXPECT_EQ(VrmlCount(X, "<IndexedLineSet"), 1);
    EXPECT_EQ(VrmlCount(X, "<PointSet"), 2);
    for (const char *Def : {"DEF=\"my_cube\"", "DEF=\"_2lines\"", "DEF=\"my_cube_2\"", "DEF=\"vorn_object\""})
        EXPECT_EQ(VrmlCount(X, Def), 1) << Def;
    std::smatch M;
    ASSERT_TRUE(std::regex_search(X, M, std::regex("coordIndex=\"([^\"]*)\"")));
    std::istringstream In(M[1].str());
    int n = 0;
    for (int v; In >> v;)
        n += v == -1;
    EXPECT_EQ(n, 6);
}

} // namespace
