/*
 * Runs the configuration loader and saver against real files and checks both the values stored and
 * the warnings given. The fixture makes a fresh temporary directory for a test and routes warnings
 * into GlblWarnings, so a test can compare their text. A typical test writes a file, builds a
 * table over a SettingsStruct, calls VornConfig and inspects the fields through that struct. The
 * table holds pointers to the fields, so the struct has to outlive it. Heap values stored by the
 * loader are freed when the struct goes out of scope.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <limits.h>
#include <unistd.h>

#include "vorn/vrn_config.h"

namespace {

std::string GlblWarnings;
void CaptureWarning(const char *Msg)
{
    // Appending instead of assigning lets a test count the warnings of one load as well as read
    // them.
    GlblWarnings += Msg;
}

class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X characters in place, so the template has to be a writable array
        // and not a pointer to a literal.
        char Tmpl[] = "/tmp/vorn_config_XXXXXX";
        ASSERT_NE(mkdtemp(Tmpl), nullptr);
        Dir = Tmpl;
        GlblWarnings.clear();
        // The former function is kept so that TearDown can put it back and later tests do not
        // write into this capture.
        OldWarn = VornSetWarningMsgFunc(CaptureWarning);
    }
    void TearDown() override
    {
        VornSetWarningMsgFunc(OldWarn);
        std::string Cmd = "rm -rf '" + Dir + "'";
        ASSERT_EQ(std::system(Cmd.c_str()), 0);
    }
    // Binary mode keeps carriage returns and the byte order mark exactly as given. The temporary
    // stream is destroyed at the end of its statement, so the text is flushed and the file closed
    // before the path is returned. An existing file of the same name is replaced, which the tests
    // that loop over cases rely on.
    std::string Write(const std::string &Name, const std::string &Text)
    {
        std::string Path = Dir + "/" + Name;
        std::ofstream(Path, std::ios::binary) << Text;
        return Path;
    }
    std::string Dir;
    VornPrintFuncType OldWarn = nullptr;
};

/* Settings of every type with their defaults, and the table over them. */
struct SettingsStruct {
    int Flag = 0, Count = 7;
    double Scale = 2.5;
    char *Name = nullptr, *Other = nullptr;
    char **Items = nullptr, **Empty = nullptr;

    // The entries point into this object, so a change to a field after the call is seen through
    // the table, and the object must not be moved or destroyed while the table is in use.
    std::vector<VornConfigStruct> Table()
    {
        return {{"Flag", "", &Flag, VORN_CFG_BOOLEAN},   {"Count", "", &Count, VORN_CFG_INTEGER},
                {"Scale", "", &Scale, VORN_CFG_REAL},    {"Name", "", &Name, VORN_CFG_STRING},
                {"Other", "", &Other, VORN_CFG_STRING},  {"Items", "", &Items, VORN_CFG_STR_LIST},
                {"Empty", "", &Empty, VORN_CFG_STR_LIST}};
    }
    // Frees what the loader stored. A test that points these fields at its own arrays has to set
    // them back to null before the struct goes out of scope.
    ~SettingsStruct()
    {
        VornFree(Name);
        VornFree(Other);
        VornConfigFreeStrList(Items);
        VornConfigFreeStrList(Empty);
    }
};

// A null list and an empty one both give an empty vector, so a test that must tell them apart
// checks the pointer itself.
std::vector<std::string> ListOf(char **List)
{
    std::vector<std::string> v;
    for (; List != nullptr && *List != nullptr; List++)
        v.push_back(*List);
    return v;
}

// The search resumes one character after each match, so overlapping matches count too. With "\n"
// as the needle it gives the number of warnings, as each ends in a newline.
int LineCount(const std::string &s, const std::string &Needle)
{
    int n = 0;
    for (std::size_t p = s.find(Needle); p != std::string::npos; p = s.find(Needle, p + 1))
        n++;
    return n;
}

} // namespace

TEST_F(ConfigFileTest, ReadsEveryTypeWithCommentsQuotesAndLists)
{
    // The first three bytes are a UTF-8 byte order mark. If the reader kept them, they would form
    // a word before the '#' and be reported as an unknown key. The carriage return after the Flag
    // line must be taken as a blank.
    std::string Path = Write("all.cfg", "\xEF\xBB\xBF# leading comment\n"
                                        "\n"
                                        "Flag   yes      # trailing comment\r\n"
                                        "Count  -42\n"
                                        "Scale  1e-3\n"
                                        "Name   \"say \\\"hi\\\" # not a comment\\n\\ttab \\\\ C:\\data\"\n"
                                        "Other  bare/word.txt\n"
                                        "Items {  \"first item\"  second\n"
                                        "   # a comment inside the list\n"
                                        "   \"{third}\" \"\"\n"
                                        "}\n"
                                        "Empty {}\n");
    SettingsStruct s;
    auto t = s.Table();
    const char *Loaded = VornConfig(Path.c_str(), t.data(), static_cast<int>(t.size()));
    ASSERT_NE(Loaded, nullptr);
    // VornConfig returns the resolved path, so the expected path is resolved too in case the
    // temporary directory is reached through a link.
    char Real[PATH_MAX];
    ASSERT_NE(realpath(Path.c_str(), Real), nullptr);
    EXPECT_STREQ(Loaded, Real);
    EXPECT_EQ(GlblWarnings, "");
    EXPECT_EQ(s.Flag, 1);
    EXPECT_EQ(s.Count, -42);
    EXPECT_DOUBLE_EQ(s.Scale, 0.001);
    ASSERT_NE(s.Name, nullptr);
    EXPECT_STREQ(s.Name, "say \"hi\" # not a comment\n\ttab \\ C:\\data");
    EXPECT_STREQ(s.Other, "bare/word.txt");
    EXPECT_EQ(ListOf(s.Items), (std::vector<std::string>{"first item", "second", "{third}", ""}));
    // Empty braces give an array holding only the terminator, unlike an absent key, which leaves
    // the pointer null.
    ASSERT_NE(s.Empty, nullptr);
    EXPECT_EQ(s.Empty[0], nullptr);
}

TEST_F(ConfigFileTest, BooleanSpellings)
{
    struct {
        const char *Text;
        int Value;
    } Cases[] = {
        {"TRUE", 1}, {"false", 0}, {"On", 1}, {"off", 0}, {"YES", 1}, {"no", 0}, {"1", 1}, {"0", 0},
    };
    for (auto &c : Cases) {
        std::string Path = Write("b.cfg", std::string("Flag ") + c.Text + "\n");
        SettingsStruct s;
        // Starting from the opposite value makes a load that stores nothing fail: for "TRUE" the
        // flag starts at 0.
        s.Flag = 1 - c.Value;
        auto t = s.Table();
        ASSERT_NE(VornConfig(Path.c_str(), t.data(), static_cast<int>(t.size())), nullptr);
        EXPECT_EQ(s.Flag, c.Value) << c.Text;
    }
    EXPECT_EQ(GlblWarnings, "");
}

TEST_F(ConfigFileTest, BadLinesAreReportedWithFileAndLineAndSkipped)
{
    struct {
        const char *Line;
        const char *Says;
    } Cases[] = {
        {"Unknown 3", "unknown key \"Unknown\""},         {"Count 12x", "bad value for \"Count\""},
        {"Count 99999999999", "bad value for \"Count\""}, {"Count 1.5", "bad value for \"Count\""},
        {"Count \"12\"", "bad value for \"Count\""},      {"Count", "bad value for \"Count\""},
        {"Flag maybe", "bad value for \"Flag\""},         {"Scale nan", "bad value for \"Scale\""},
        {"Scale 1e999", "bad value for \"Scale\""},       {"Name \"never closed", "unterminated quoted string"},
        {"Name one two", "bad value for \"Name\""},       {"Name { a }", "bad value for \"Name\""},
        {"Items one", "bad value for \"Items\""},         {"Items { a } extra", "unexpected text after the value"},
        {"Items { a { b } }", "'{' inside a list"},       {"\"Count\" 3", "a line must start with a key"},
        {"{ a }", "a line must start with a key"},
    };
    for (auto &c : Cases) {
        GlblWarnings.clear();
        std::string Path = Write("bad.cfg", std::string("Count 5\n# two\n") + c.Line + "\nScale 4.25\nName ok\n");
        SettingsStruct s;
        auto t = s.Table();
        const char *Loaded = VornConfig(Path.c_str(), t.data(), static_cast<int>(t.size()));
        ASSERT_NE(Loaded, nullptr) << c.Line;
        std::string Where = std::string(Loaded) + ":3: ";
        // Position 0 means the warning begins with the path and line, with nothing reported
        // earlier.
        EXPECT_EQ(GlblWarnings.find(Where), 0u) << c.Line << " -> " << GlblWarnings;
        EXPECT_NE(GlblWarnings.find(c.Says), std::string::npos) << c.Line << " -> " << GlblWarnings;
        // One newline means one warning. In "Items { a { b } }" reading fails at the second brace,
        // and if the rest of the line were kept, "b" would start a statement of its own and add
        // another.
        EXPECT_EQ(LineCount(GlblWarnings, "\n"), 1) << GlblWarnings;
        // Lines before and after still apply.
        EXPECT_EQ(s.Count, 5) << c.Line;
        EXPECT_EQ(s.Scale, 4.25) << c.Line;
        EXPECT_STREQ(s.Name, "ok") << c.Line;
        EXPECT_EQ(s.Items, nullptr) << c.Line;
    }
}

TEST_F(ConfigFileTest, UnclosedListIsReportedAtItsStart)
{
    std::string Path = Write("open.cfg", "Count 3\nItems { a\n b\n");
    SettingsStruct s;
    auto t = s.Table();
    const char *Loaded = VornConfig(Path.c_str(), t.data(), static_cast<int>(t.size()));
    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(GlblWarnings, std::string(Loaded) + ":2: list not closed with '}'; line skipped.\n");
    EXPECT_EQ(s.Count, 3);
    EXPECT_EQ(s.Items, nullptr);
}

TEST_F(ConfigFileTest, RepeatedKeyTakesTheLastValueAndAbsentKeysKeepDefaults)
{
    std::string Path = Write("rep.cfg", "Name a\nName \"b\"\nItems { x }\nItems { y z }\nCount 1\nCount 2\n");
    SettingsStruct s;
    auto t = s.Table();
    ASSERT_NE(VornConfig(Path.c_str(), t.data(), static_cast<int>(t.size())), nullptr);
    EXPECT_STREQ(s.Name, "b");
    EXPECT_EQ(ListOf(s.Items), (std::vector<std::string>{"y", "z"}));
    EXPECT_EQ(s.Count, 2);
    EXPECT_EQ(s.Flag, 0);
    EXPECT_EQ(s.Scale, 2.5);
    EXPECT_EQ(s.Other, nullptr);
    EXPECT_EQ(s.Empty, nullptr);

    // A literal default is replaced, never freed.
    char Default[] = "default";
    char *Literal = Default;
    VornConfigStruct One[] = {{"Name", "", &Literal, VORN_CFG_STRING}};
    // The file has Name twice, so the first store must leave the array alone and the second must
    // free the copy made by the first. Items and Count are unknown to this one-entry table and
    // only add warnings, which are not checked here.
    ASSERT_NE(VornConfig(Path.c_str(), One, 1), nullptr);
    EXPECT_STREQ(Literal, "b");
    EXPECT_STREQ(Default, "default");
    VornFree(Literal);
}

TEST_F(ConfigFileTest, FileNameRulesAndTheProgramDirectory)
{
    Write("Prog.cfg", "Count 11\n");
    Write("data.conf", "Count 12\n");
    struct {
        std::string Name;
        int Count;
    } Cases[] = {
        {Dir + "/Prog", 11},      {Dir + "/Prog.exe", 11}, {Dir + "/Prog.cfg", 11},
        {Dir + "/data.conf", 12}, {Dir + "/Missing", -1},
    };
    for (auto &c : Cases) {
        SettingsStruct s;
        // -1 appears in neither file, so it shows that nothing was loaded.
        s.Count = -1;
        auto t = s.Table();
        const char *Loaded = VornConfig(c.Name.c_str(), t.data(), static_cast<int>(t.size()));
        EXPECT_EQ(Loaded != nullptr, c.Count != -1) << c.Name;
        EXPECT_EQ(s.Count, c.Count) << c.Name;
    }
    EXPECT_EQ(GlblWarnings, "");

    // A relative name missing from the current directory is looked for
    // beside the program.
    char Exe[PATH_MAX] = {};
    // readlink adds no terminator; the zeroed buffer and the size less one provide it.
    ASSERT_GT(readlink("/proc/self/exe", Exe, sizeof(Exe) - 1), 0);
    std::string ProgDir(Exe);
    ProgDir.erase(ProgDir.rfind('/'));
    std::string Base = "vorn_cfg_beside_" + std::to_string(getpid());
    std::ofstream(ProgDir + "/" + Base + ".cfg") << "Count 13\n";
    char Cwd[PATH_MAX];
    ASSERT_NE(getcwd(Cwd, sizeof(Cwd)), nullptr);
    // The temporary directory has no file of this name, which forces the search beside the
    // program.
    ASSERT_EQ(chdir(Dir.c_str()), 0);
    SettingsStruct s;
    auto t = s.Table();
    const char *Loaded = VornConfig(Base.c_str(), t.data(), static_cast<int>(t.size()));
    // The directory is restored and the extra file removed before the result is asserted, so a
    // failed assertion leaves neither behind.
    ASSERT_EQ(chdir(Cwd), 0);
    std::remove((ProgDir + "/" + Base + ".cfg").c_str());
    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(std::string(Loaded), ProgDir + "/" + Base + ".cfg");
    EXPECT_EQ(s.Count, 13);
}

TEST_F(ConfigFileTest, SaveThenLoadGivesBackEveryValue)
{
    SettingsStruct Out;
    char NameText[] = "quote \" backslash \\ # hash {brace} \n newline \t tab";
    char OtherText[] = "";
    char A[] = "C:\\Program Files\\x", B[] = "", C[] = "two words";
    char *Items[] = {A, B, C, nullptr};
    Out.Flag = 1;
    // This is the smallest int, written as a subtraction because 2147483648 does not fit an int.
    // It tests the lower bound of the integer parser.
    Out.Count = -2147483647 - 1;
    Out.Scale = 1.0 / 3.0;
    Out.Name = NameText;
    Out.Other = OtherText;
    Out.Items = Items;
    Out.Empty = nullptr; // NULL lists are left out of the file.
    auto t = Out.Table();
    // Both help lines need their own '#'. Otherwise "help text" would be read as key "help" and
    // give an unknown key warning, which the loop below would catch.
    t[0].SomeInfo = "Two-line\nhelp text";
    std::string Path = Dir + "/round.cfg";
    ASSERT_EQ(VornConfigSave(Path.c_str(), t.data(), static_cast<int>(t.size())), 1);
    EXPECT_NE(access((Path + ".tmp").c_str(), F_OK), 0);

    for (double r : {0.1, -1e-300, 1e300, 6.02214076e23, 0.0}) {
        SettingsStruct In;
        // The table points at Out.Scale, so the new value is saved without building the table
        // again.
        Out.Scale = r;
        ASSERT_EQ(VornConfigSave(Path.c_str(), t.data(), static_cast<int>(t.size())), 1);
        auto u = In.Table();
        ASSERT_NE(VornConfig(Path.c_str(), u.data(), static_cast<int>(u.size())), nullptr);
        EXPECT_EQ(GlblWarnings, "");
        EXPECT_EQ(In.Flag, 1);
        EXPECT_EQ(In.Count, Out.Count);
        EXPECT_EQ(In.Scale, r);
        EXPECT_STREQ(In.Name, NameText);
        EXPECT_STREQ(In.Other, "");
        EXPECT_EQ(ListOf(In.Items), (std::vector<std::string>{A, B, C}));
        EXPECT_EQ(In.Empty, nullptr);
    }
    // These point at local arrays and not at heap memory, so they are cleared before the
    // destructor would free them.
    Out.Name = Out.Other = nullptr;
    Out.Items = nullptr;
}

TEST_F(ConfigFileTest, SaveFailsCleanly)
{
    int v = 1;
    VornConfigStruct Good[] = {{"Key", "", &v, VORN_CFG_INTEGER}};
    // A key with a blank cannot be read back as one word, so the save has to refuse it.
    VornConfigStruct BadKey[] = {{"Two words", "", &v, VORN_CFG_INTEGER}};
    VornConfigStruct BadType[] = {{"Key", "", &v, 9}};
    EXPECT_EQ(VornConfigSave((Dir + "/no/such/dir/x.cfg").c_str(), Good, 1), 0);

    std::string Path = Write("keep.cfg", "Key 5\n");
    EXPECT_EQ(VornConfigSave(Path.c_str(), BadKey, 1), 0);
    EXPECT_EQ(VornConfigSave(Path.c_str(), BadType, 1), 0);
    int Read = 0;
    VornConfigStruct In[] = {{"Key", "", &Read, VORN_CFG_INTEGER}};
    ASSERT_NE(VornConfig(Path.c_str(), In, 1), nullptr);
    EXPECT_EQ(Read, 5); // the old file is untouched
    EXPECT_EQ(VornConfig(nullptr, In, 1), nullptr);
}
