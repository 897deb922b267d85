/*
 * Checks the SAVE and LOAD built-ins by running short scripts through Out and then looking at the
 * printed text, the files on disk and the variables left behind. A typical test saves values,
 * changes or frees the variables, and loads the file again, so that what it finds can be traced to
 * the load. Script names are looked up in upper case, so a script's a is read back as A. Failures
 * are judged by the message text and by the target variable staying undefined.
 */
#include <filesystem>
#include <fstream>

#include "builtins_fixture.h"
#include "vorn/ip_convert.h"

namespace {

class FilesTest : public BuiltinsTest {};

TEST_F(FilesTest, SaveAndLoadRoundTripThroughAKernelTextFile)
{
    std::string Base = Path("p");
    Out("p = point(1, 2, 3); save(\"" + Base + "\", p);");
    // A name with no extension gets .vtd on saving, and the load below finds the file from the
    // same bare name.
    EXPECT_TRUE(std::filesystem::exists(Base + ".vtd"));
    EXPECT_FALSE(std::filesystem::exists(Base));
    EXPECT_EQ(Out("q = load(\"" + Base + "\"); printf(\"%3.1pf\\\\n\", list(q));"), "1.0, 2.0, 3.0\n");
}

TEST_F(FilesTest, ExtensionsChooseTheFileName)
{
    // An unknown extension is kept and .vtd added after it, while a name already ending in .vtd
    // stays as it is.
    Out("save(\"" + Path("a.txt") + "\", 5); save(\"" + Path("b.vtd") + "\", 6);");
    EXPECT_TRUE(std::filesystem::exists(Path("a.txt.vtd")));
    EXPECT_TRUE(std::filesystem::exists(Path("b.vtd")));
    EXPECT_FALSE(std::filesystem::exists(Path("b.vtd.vtd")));
    EXPECT_EQ(Out("printf(\"%g %g\", list(load(\"" + Path("a.txt") + "\"), load(\"" + Path("b.vtd") + "\")));"), "5 6");

    const struct {
        const char *Name, *Ext;
    } Cases[] = {
        {"x.vtd.gz", "vtd"}, {"x.IGES", "IGES"}, {"noext", "???"}, {"d.e/f.STL.Z", "STL"}, {"a.b.c", "c"},
    };
    for (const auto &c : Cases)
        EXPECT_EQ(InptFileExtension(c.Name), c.Ext) << c.Name;
}

TEST_F(FilesTest, LoadDefinesNamedMembers)
{
    std::string File = Path("l.vtd");
    // Changing a and freeing b after the save means A == 1 and an existing B can come only from
    // the load.
    Out("a = 1; b = point(0, 1, 0); save(\"" + File + "\", list(a, b)); a = 7; free(b);");
    Out("r = load(\"" + File + "\");");
    EXPECT_EQ(Num("A"), 1.0);
    ASSERT_NE(Var("B"), nullptr);
    EXPECT_TRUE(IP_IS_POINT_OBJ(Var("B")));
    EXPECT_EQ(Out("printf(\"%g\", list(sizeof(r)));"), "2");
}

// Returns at most n leading bytes; a shorter file gives a shorter string, and one that cannot be
// opened gives an empty one.
std::string Head(const std::string &File, std::size_t n)
{
    std::ifstream In(File, std::ios::binary);
    std::string Text(n, '\0');
    In.read(Text.data(), static_cast<std::streamsize>(n));
    Text.resize(static_cast<std::size_t>(In.gcount()));
    return Text;
}

/* Each exchange format by its extension: IGES and G-code read back through */
/* LOAD, VRML and mesh files carry their formats' headers, and the kernel's */
/* conversion state is what it was before the save.                          */
TEST_F(FilesTest, ExchangeFormatsAreWrittenAndReadByExtension)
{
    Out("b = box(vector(0, 0, 0), 1, 2, 3);"
        "pth = poly(list(point(0, 0, 0), point(10, 0, 0), point(10, 10, 0)), true);"
        "resolution = 7; poly_approx_tri = 1;");
    const IPFFCStateStruct Before = IPFFCState;
    // The setter returns the previous value, so reading it means setting 0 and then putting the
    // old value back.
    const int TriBefore = IPSurface2PolygonsGenTriOnly(0);
    IPSurface2PolygonsGenTriOnly(TriBefore);
    Out("save(\"" + Path("b.igs") + "\", b); save(\"" + Path("b.wrl") +
        "\", b);"
        "save(\"" +
        Path("b.msh") + "\", b); save(\"" + Path("p.nc") + "\", pth);");
    EXPECT_EQ(IPFFCState.FineNess, Before.FineNess);
    EXPECT_EQ(IPFFCState.DumpObjsAsPolylines, Before.DumpObjsAsPolylines);
    EXPECT_EQ(IPFFCState.OptimalPolygons, Before.OptimalPolygons);
    EXPECT_EQ(IPFFCState.ComputeUV, Before.ComputeUV);
    EXPECT_EQ(IPSurface2PolygonsGenTriOnly(TriBefore), TriBefore);

    EXPECT_EQ(Head(Path("b.wrl"), 15), "#VRML V2.0 utf8");
    EXPECT_EQ(Head(Path("b.msh"), 11), "$MeshFormat");
    // The 1 x 2 x 3 box has area 2 * (2 + 3 + 6) = 22; the dot in .22 ends the reader's text and
    // is no decimal point.
    std::string Area = Out("g = load(\"" + Path("b.igs") + "\"); printf(\"%g\", list(area(g)));");
    /* The reader lists what it read first; the area comes last. */
    EXPECT_TRUE(Area.size() > 2 && Area.compare(Area.size() - 3, 3, ".22") == 0) << Area;
    Out("n = load(\"" + Path("p.nc") + "\");");
    ASSERT_NE(Var("N"), nullptr);
    EXPECT_EQ(Out("printf(\"%d\", list(thisobj(\"n\")));"), std::to_string(IP_OBJ_POLY));

    /* A VRML file that cannot be created reports the name as given. */
    std::string Bad = Path("no/such/dir/x.wrl");
    EXPECT_NE(Out("save(\"" + Bad + "\", b);").find("Failed to open file \"" + Bad + "\" for write."),
              std::string::npos);
}

TEST_F(FilesTest, MissingAndMalformedFilesReportAndFail)
{
    std::string Missing = Path("nothere");
    std::string Text = Out("z = load(\"" + Missing + "\");");
    EXPECT_NE(Text.find("LOAD: Failed to load file \"" + Missing + "\"."), std::string::npos) << Text;
    // A missing file gives the load failure alone; the malformed one below gives a parsing error
    // as well.
    EXPECT_EQ(Text.find("Data file parsing error:"), std::string::npos) << Text;
    EXPECT_EQ(Var("Z"), nullptr);

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(Path("bad.vtd")) << "[OBJECT X [NUMBER";
    Text = Out("z = load(\"" + Path("bad.vtd") + "\");");
    EXPECT_NE(Text.find("Data file parsing error:"), std::string::npos) << Text;
    EXPECT_NE(Text.find("LOAD: Failed to load file"), std::string::npos) << Text;
    EXPECT_EQ(Var("Z"), nullptr);
}

TEST_F(FilesTest, SaveWithoutNamePrintsTheObject)
{
    std::string Text = Out("save(\"\", 42);");
    EXPECT_NE(Text.find("[NUMBER 42]"), std::string::npos) << Text;
    Text = Out("save(\"" + Path("no/such/dir/x") + "\", 1);");
    // The closing quote right after x shows that the name is reported without an added .vtd.
    EXPECT_NE(Text.find("Failed to open file \"" + Path("no/such/dir/x") + "\" for write."), std::string::npos) << Text;
}

} // namespace

namespace {

TEST_F(FilesTest, FlatLoadReturnsOneListAndDefinesNothing)
{
    std::string File = Path("f.vtd");
    Out("a = 1; b = 2; save(\"" + File + "\", list(a, list(b))); a = 5;");
    // FlatLoad outlasts the load call, so it is set back to 0 at once.
    Out("vornstate(\"FlatLoad\", 1); r = load(\"" + File + "\"); vornstate(\"FlatLoad\", 0);");
    ASSERT_NE(Var("R"), nullptr);
    ASSERT_TRUE(IP_IS_OLST_OBJ(Var("R")));
    EXPECT_EQ(IPListObjectLength(Var("R")), 2);
    // The saved list(a, list(b)) is nested; flattened, its second member is the number 2 itself,
    // not a list.
    EXPECT_TRUE(IP_IS_NUM_OBJ(IPListObjectGet(Var("R"), 1)));
    EXPECT_EQ(IPListObjectGet(Var("R"), 1)->U.R, 2.0);
    EXPECT_NE(Var("A"), IPListObjectGet(Var("R"), 0));
    // An ordinary load would have set A back to 1.
    EXPECT_EQ(Num("A"), 5.0);
}

} // namespace
