/* Paths with misleading folder names, given to the real program on its    */
/* command line and to LOAD and SAVE: each file is taken as the extension  */
/* of its last path component says.                                        */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

class AppPathsTest : public AppFixture {
protected:
    std::string Put(const std::string &Rel, const std::string &Text)
    {
        std::string Path = Dir + "/" + Rel;
        std::size_t Slash = Path.rfind('/');
        std::string Cmd = "mkdir -p '" + Path.substr(0, Slash) + "'";
        EXPECT_EQ(std::system(Cmd.c_str()), 0);
        std::ofstream(Path) << Text;
        return Path;
    }
};

} // namespace

TEST_F(AppPathsTest, CommandLineFilesAndScriptPathsGoByTheirLastExtension)
{
    const std::string Point = "[OBJECT GIVEN [POINT 1 2 3]]\n";
    Put("x.ttd", Point);
    Put("geo.igs/pt.vtd", Point);
    Put("out.stl.d/.keep", "");
    /* Scripts (each prints "ran" and its path) and geometry files, each   */
    /* with whether the program runs or loads it.                           */
    struct {
        std::string Rel;
        bool Script, Taken;
        std::string Body;
    } Cases[] = {
        {"data.obj_scripts/run.vrn", true, true,
         "q = load(\"" + Dir +
             "/x.ttd\");\nprintf(\"ttd=%3.1pf\\n\", list(q));\n"
             "r = load(\"" +
             Dir +
             "/geo.igs/pt\");\nprintf(\"vtd=%3.1pf\\n\", list(r));\n"
             "save(\"" +
             Dir + "/out.stl.d/q\", q);\n"},
        {"my.cfgfiles/run.vrn", true, true, ""},
        {"a.b.vrn", true, true, ""},
        {"notes.vrn.txt", true, false, ""},
        {"scripts.vrn/box.vtd", false, true, "[OBJECT BOXY [POINT 1 2 3]]\n"},
        {"model.vtd.bak", false, false, "[OBJECT OLDER [POINT 1 2 3]]\n"},
    };
    std::vector<std::string> Args = {WriteConfig(""), "-m", "-Q"};
    for (auto &C : Cases)
        Args.push_back(Put(C.Rel, C.Script ? C.Body + "printf(\"ran " + C.Rel + "\\n\", nil());\n" : C.Body));
    Put("shapes.stl/p.vtd", "[OBJECT ZIPPED [POINT 1 2 3]]\n");
    ASSERT_EQ(std::system(("gzip -f '" + Dir + "/shapes.stl/p.vtd'").c_str()), 0);
    Args.push_back(Dir + "/shapes.stl/p.vtd.gz");
    Args.push_back("-t");

    RunResult R = Run(Args);
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    for (auto &C : Cases) {
        bool Taken = C.Script ? Has(R.Err, "\nran " + C.Rel + "\n")
                              : Has(R.Err, "Read geometry file \"" + Dir + "/" + C.Rel + "\"");
        EXPECT_EQ(Taken, C.Taken) << C.Rel << "\n" << R.Err;
    }
    EXPECT_TRUE(Has(R.Err, "Read geometry file \"" + Dir + "/shapes.stl/p.vtd.gz\"")) << R.Err;
    EXPECT_FALSE(Has(R.Err, "Failed to load \"Tarvex.cfg\"")) << "no script folder names a configuration";
    EXPECT_FALSE(Has(R.Err, "model.vtd.bak")) << R.Err;
    /* LOAD and SAVE inside the script in the misleading folder. */
    EXPECT_TRUE(Has(R.Err, "ttd=1.0, 2.0, 3.0\n")) << R.Err;
    EXPECT_TRUE(Has(R.Err, "vtd=1.0, 2.0, 3.0\n")) << R.Err;
    EXPECT_TRUE(Exists(Dir + "/out.stl.d/q.vtd"));
}
