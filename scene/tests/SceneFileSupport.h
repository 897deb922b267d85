/* Scene tests that write files: a temporary folder per test and small   */
/* file helpers.                                                           */
#ifndef SCENE_FILE_SUPPORT_H
#define SCENE_FILE_SUPPORT_H

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "SceneTestSupport.h"
#include "VrnDspConfig.h"

inline std::string ReadAll(const std::string &Path)
{
    std::ifstream In(Path);
    std::stringstream Ss;
    Ss << In.rdbuf();
    return Ss.str();
}

inline void WriteAll(const std::string &Path, const std::string &Text)
{
    std::ofstream(Path) << Text;
}

inline bool Exists(const std::string &Path)
{
    struct stat St;
    return stat(Path.c_str(), &St) == 0;
}

class SceneFileTest : public SceneTest {
protected:
    std::string Dir;
    void SetUp() override
    {
        SceneTest::SetUp();
        char Tmpl[] = "/tmp/h10sceneXXXXXX";
        Dir = mkdtemp(Tmpl);
        /* No model files there: cameras and lights use the built-in models. */
        VrnDspGlblSettings.Main.AppObjectsDir = Dir + "/NoObjects";
    }
    void TearDown() override
    {
        std::string Cmd = "rm -rf '" + Dir + "'";
        EXPECT_EQ(std::system(Cmd.c_str()), 0);
        SceneTest::TearDown();
    }
};

#endif /* SCENE_FILE_SUPPORT_H */
