/* A plug-in's use of the host's object services in the real program: the  */
/* test plug-ins' host group, run as the single action after a script has  */
/* made the scene, seen in the log, in the scene it saves and on screen.   */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "AppScreen.h"

using namespace tarvex_app;

namespace {

/* SRC, a unit box shown moved by 2 along x through its node matrix; PLAIN */
/* a sphere; NEST a list holding a point and a list of a point.            */
const char *SceneScript = "src = box(vector(0, 0, 0), 1, 1, 1);\n"
                          "attrib(src, \"ObjectMatrix\", trans(vector(2, 0, 0)));\n"
                          "viewobj(src);\n"
                          "plain = sphere(vector(0, 0, 0), 0.5);\n"
                          "viewobj(plain);\n"
                          "nest = list(point(0, 0, 0), list(point(1, 0, 0)));\n"
                          "viewobj(nest);\n";

class AppHostTest : public AppViewFixture {
protected:
    std::string Cfg, Script;
    void SetUp() override
    {
        AppViewFixture::SetUp();
        Cfg = WriteConfig("AppExtensionsDir \"" TARVEX_APP_TEST_EXT "\"\n");
        Script = Dir + "/scene.vrn";
        std::ofstream(Script) << SceneScript;
        setenv("TPLUG_DIR", Dir.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("TPLUG_DIR");
        AppViewFixture::TearDown();
    }
    /* The text after "[Label]: Key" up to the end of its line. */
    static std::string After(const std::string &Log, const std::string &Key)
    {
        size_t p = Log.find(Key);
        if (p == std::string::npos)
            return "<missing " + Key + ">";
        p += Key.size();
        return Log.substr(p, Log.find('\n', p) - p);
    }
};

} // namespace

TEST_F(AppHostTest, LookupsMatricesNameListsFilesAndReports)
{
    for (const char *F : {"a.png", "b.dat", "c.PNG", "d.txt", "e.png.bak"}) {
        std::string Files = Dir + "/files";
        mkdir(Files.c_str(), 0700);
        std::ofstream(Files + "/" + F) << "x";
    }
    RunResult R = Run({Cfg, "-m", "-Q", Script, "-Y", "VRN_MDLR_TEST_LOOKUP", "-t"});
    ASSERT_EQ(R.ExitCode, 0) << R.Err;
    const std::string &Log = R.Err;
    std::string Src = After(Log, "[Lookup]: found ");
    EXPECT_EQ(Src.rfind("SRC_#", 0), 0u) << Log;
    EXPECT_EQ(After(Log, "[Lookup]: matrix moves by "), "2 0 0") << Log;
    EXPECT_EQ(After(Log, "[Lookup]: plain matrix "), "NULL") << "an identity matrix reads back as none";
    EXPECT_EQ(After(Log, "[Lookup]: shown from x "), "2") << "the display form carries the node's matrix";
    EXPECT_EQ(After(Log, "[Lookup]: matrices: "), "array first NULL") << "a mask matching nothing";
    std::string Polys = After(Log, "[Lookup]: polygons: ");
    EXPECT_NE(Polys.find(Src), std::string::npos) << Polys;
    EXPECT_NE(Polys.find("PLAIN_#"), std::string::npos) << Polys;
    EXPECT_EQ(Polys.find("NEST"), std::string::npos) << Polys;
    EXPECT_TRUE(Has(Log, "[Lookup]: Lookup: last empty object name ignored.")) << Log;
    EXPECT_EQ(After(Log, "[Lookup]: fetched "), "1");
    EXPECT_EQ(After(Log, "[Lookup]: nested "), "A_2_1");
    std::string Files = After(Log, "[Lookup]: files ");
    std::set<std::string> Kept;
    for (std::stringstream In(Files); In.good();) {
        std::string Name;
        std::getline(In, Name, ',');
        Kept.insert(Name);
    }
    EXPECT_EQ(Kept, (std::set<std::string>{"a.png", "b.dat"})) << Files;
    /* Reports reach the status bar and its pane; names are text. */
    EXPECT_TRUE(Has(Log, "P [ 1.000000 2.000000].")) << Log;
    EXPECT_TRUE(Has(Log, "100%s: 5.000000.")) << Log;
}

/* A scene that holds nothing but the axes it shows has no names to give. */
TEST_F(AppHostTest, AnEmptySceneHasNoObjectNames)
{
    RunResult R = Run({Cfg, "-m", "-Y", "VRN_MDLR_TEST_LOOKUP", "-t"});
    ASSERT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_TRUE(Has(R.Err, "Vorn Info: Reading data file \"") && Has(R.Err, "/TarvexAxes.vtd\"")) << R.Err;
    EXPECT_EQ(After(R.Err, "[Lookup]: found "), "nothing") << R.Err;
    EXPECT_EQ(After(R.Err, "[Lookup]: matrices: "), "NULL") << R.Err;
    EXPECT_EQ(After(R.Err, "[Lookup]: polygons: "), "") << R.Err;
}

TEST_F(AppHostTest, ResultsPreviewsDependenciesAndTheSavedScene)
{
    int Previewed = 0;
    const int High2[3] = {ShownUnlit(50), ShownUnlit(200), ShownUnlit(255)};
    bool Shown = RunUntil({Cfg, "-m", "-Q", Script, "-Y", "VRN_MDLR_TEST_RESULTS"}, [&] {
        Previewed = 0;
        for (int y = 0; y < Shot.Height; y++)
            for (int x = 0; x < Shot.Width; x++)
                Previewed += IsNear(Shot.At(x, y), High2[0], High2[1], High2[2]);
        return Previewed > 500 && Exists(Dir + "/saved.ttd");
    });
    const std::string Log = ReadFile(Dir + "/stderr.txt");
    EXPECT_TRUE(Shown) << "preview pixels in High2: " << Previewed << "\n" << Log;

    EXPECT_EQ(After(Log, "[Results]: new object "), "in") << Log;
    EXPECT_EQ(After(Log, "[Results]: cleared "), "1 of the other function, ours left") << Log;
    /* The OK result of PLAIN's name and type takes its place in the tree. */
    std::string Before = After(Log, "[Results]: leaves before "), After_ = After(Log, "[Results]: leaves after ");
    EXPECT_EQ(Before, After_) << Log;
    EXPECT_NE(Before.find("PLAIN_#"), std::string::npos) << Before;
    /* Committing the source again re-evaluated what is made from it. */
    std::string Dep = After(Log, "[Chain]: reeval ");
    EXPECT_EQ(Dep.rfind("DEP_#", 0), 0u) << Log;
    EXPECT_EQ(Dep.substr(Dep.find(' ')), " level 1") << Dep;
    EXPECT_EQ(After(Log, "[Results]: saved "), "yes") << Log;

    /* The saved scene: results with their parameter strings, the source   */
    /* with its dependent, and no preview.                                 */
    const std::string Saved = ReadFile(Dir + "/saved.ttd");
    EXPECT_TRUE(Has(Saved, "[params \"FVRN_MDLR_TEST_RESULTS;")) << "the OK result";
    EXPECT_TRUE(Has(Saved, "[params \"FVRN_MDLR_TEST_CHAIN;G\\\"DEP\\\";O\\\"SRC_#")) << Saved.substr(0, 2000);
    EXPECT_TRUE(Has(Saved, "[dependents \"\\\"" + Dep.substr(0, Dep.find(' ')) + "\\\"\"]"));
    EXPECT_TRUE(Has(Saved, "PLACED_#"));
    EXPECT_FALSE(Has(Saved, "TMPSQ"));
    EXPECT_FALSE(Has(Saved, "OTHER"));
}
