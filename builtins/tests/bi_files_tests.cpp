#include <filesystem>
#include <fstream>

#include "builtins_fixture.h"

namespace {

class FilesTest : public BuiltinsTest {};

TEST_F(FilesTest, SaveAndLoadRoundTripThroughAKernelTextFile)
{
    std::string Base = Path("p");
    Out("p = point(1, 2, 3); save(\"" + Base + "\", p);");
    EXPECT_TRUE(std::filesystem::exists(Base + ".vtd"));
    EXPECT_FALSE(std::filesystem::exists(Base));
    EXPECT_EQ(Out("q = load(\"" + Base + "\"); printf(\"%3.1pf\\\\n\", list(q));"), "1.0, 2.0, 3.0\n");
}

TEST_F(FilesTest, ExtensionsChooseTheFileName)
{
    Out("save(\"" + Path("a.txt") + "\", 5); save(\"" + Path("b.vtd") + "\", 6);");
    EXPECT_TRUE(std::filesystem::exists(Path("a.txt.vtd")));
    EXPECT_TRUE(std::filesystem::exists(Path("b.vtd")));
    EXPECT_FALSE(std::filesystem::exists(Path("b.vtd.vtd")));
    EXPECT_EQ(Out("printf(\"%g %g\", list(load(\"" + Path("a.txt") + "\"), load(\"" + Path("b.vtd") + "\")));"),
              "5 6");

    const struct { const char *Name, *Ext; } Cases[] = {
        {"x.vtd.gz", "vtd"}, {"x.IGES", "IGES"}, {"noext", "???"}, {"d.e/f.STL.Z", "STL"}, {"a.b.c", "c"},
    };
    for (const auto &c : Cases)
        EXPECT_EQ(InptFileExtension(c.Name), c.Ext) << c.Name;
}

TEST_F(FilesTest, LoadDefinesNamedMembers)
{
    std::string File = Path("l.vtd");
    Out("a = 1; b = point(0, 1, 0); save(\"" + File + "\", list(a, b)); a = 7; free(b);");
    Out("r = load(\"" + File + "\");");
    EXPECT_EQ(Num("A"), 1.0);
    ASSERT_NE(Var("B"), nullptr);
    EXPECT_TRUE(IP_IS_POINT_OBJ(Var("B")));
    EXPECT_EQ(Out("printf(\"%g\", list(sizeof(r)));"), "2");
}

TEST_F(FilesTest, MissingAndMalformedFilesReportAndFail)
{
    std::string Missing = Path("nothere");
    std::string Text = Out("z = load(\"" + Missing + "\");");
    EXPECT_NE(Text.find("LOAD: Failed to load file \"" + Missing + "\"."), std::string::npos) << Text;
    EXPECT_EQ(Var("Z"), nullptr);

    std::ofstream(Path("bad.vtd")) << "[OBJECT X [NUMBER";
    Text = Out("z = load(\"" + Path("bad.vtd") + "\");");
    EXPECT_NE(Text.find("LOAD: Failed to load file"), std::string::npos) << Text;
    EXPECT_EQ(Var("Z"), nullptr);
}

TEST_F(FilesTest, SaveWithoutNamePrintsTheObject)
{
    std::string Text = Out("save(\"\", 42);");
    EXPECT_NE(Text.find("[NUMBER 42]"), std::string::npos) << Text;
    Text = Out("save(\"" + Path("no/such/dir/x") + "\", 1);");
    EXPECT_NE(Text.find("Failed to open file \"" + Path("no/such/dir/x") + "\" for write."), std::string::npos)
        << Text;
}

} // namespace

namespace {

TEST_F(FilesTest, FlatLoadReturnsOneListAndDefinesNothing)
{
    std::string File = Path("f.vtd");
    Out("a = 1; b = 2; save(\"" + File + "\", list(a, list(b))); a = 5;");
    Out("vornstate(\"FlatLoad\", 1); r = load(\"" + File + "\"); vornstate(\"FlatLoad\", 0);");
    ASSERT_NE(Var("R"), nullptr);
    ASSERT_TRUE(IP_IS_OLST_OBJ(Var("R")));
    EXPECT_EQ(IPListObjectLength(Var("R")), 2);
    EXPECT_TRUE(IP_IS_NUM_OBJ(IPListObjectGet(Var("R"), 1)));
    EXPECT_EQ(IPListObjectGet(Var("R"), 1)->U.R, 2.0);
    EXPECT_NE(Var("A"), IPListObjectGet(Var("R"), 0));
    EXPECT_EQ(Num("A"), 5.0);
}

} // namespace
