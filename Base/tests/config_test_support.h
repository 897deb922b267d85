/* Shared fixture of the configuration tests: a scratch directory, a log
 * recorder, a private environment and a settings record per test. */
#ifndef CONFIG_TEST_SUPPORT_H
#define CONFIG_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"

/* Collects log output for the tests to inspect. Texts are run together without a separator, while
   Levels gets one entry per call, so the size of Levels tells how many messages came in. */
class ConfigLogRecorder : public VrnDspLogSinkClass {
public:
    std::string Text;
    std::vector<int> Levels;
    void AppendOutputText(const char *t, const VrnDspLogColourStruct &, int Level) override
    {
        Text += t;
        Levels.push_back(Level);
    }
};

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        /* mkdtemp writes the final name over the X's, so the template has to be a writable array
           and Dir is taken only afterwards. */
        char Tmpl[] = "/tmp/tarvex_cfg_XXXXXX";
        ASSERT_NE(mkdtemp(Tmpl), nullptr);
        Dir = Tmpl;
        Write("TarvexGui.cfg", "# empty\n");
        OldSink = TarvexLogSetSink(&Log);
    }
    void TearDown() override
    {
        /* The configuration goes first, while the settings, the arguments and the recorder it was
           built with are still there. ArgStore and Argv are declared after Config, so plain member
           destruction would release them before it. */
        Config.reset();
        TarvexLogSetSink(OldSink);
        std::string Cmd = "rm -rf '" + Dir + "'";
        ASSERT_EQ(std::system(Cmd.c_str()), 0);
    }
    std::string Write(const std::string &Name, const std::string &Text)
    {
        std::string Path = Dir + "/" + Name;
        /* The temporary stream closes at the end of the statement, so the file is complete before
           its path is returned. Binary mode keeps the line feeds as given. */
        std::ofstream(Path, std::ios::binary) << Text;
        return Path;
    }
    /* Builds a configuration from MainCfg (written to Dir/Tarvex.cfg
     * unless null) and the arguments after the program name. */
    VrnDspConfigClass &Build(std::vector<std::string> Args, const char *MainCfg = "")
    {
        /* A test may call Build repeatedly. The old configuration must be gone before the settings
           and argument strings it was given are replaced. */
        Config.reset();
        Settings = VrnDspSettingsStruct();
        Log.Text.clear();
        Log.Levels.clear();
        std::string Name = MainCfg != nullptr ? Write("Tarvex.cfg", MainCfg) : "";
        Args.insert(Args.begin(), "Tarvex");
        /* Argv points into the strings of ArgStore, so the pointers are taken only after the move,
           and ArgStore must stay unchanged while Config lives. One argument in Args gives an
           argument count of 2. */
        ArgStore = std::move(Args);
        Argv.clear();
        for (std::string &a : ArgStore)
            Argv.push_back(a.data());
        /* The callback gets its own copy of the map, so a test has to fill Env before Build; later
           changes do not reach an existing configuration. */
        auto Env = this->Env;
        Config = std::make_unique<VrnDspConfigClass>(Name.c_str(), static_cast<int>(Argv.size()), Argv.data(), Settings,
                                                     [Env](const char *Var) -> const char * {
                                                         /* Static storage keeps the returned pointer valid
                                                            after the callback returns, but the next variable
                                                            found on the same thread overwrites it. */
                                                         static thread_local std::string Value;
                                                         auto It = Env.find(Var);
                                                         if (It == Env.end())
                                                             return nullptr;
                                                         Value = It->second;
                                                         return Value.c_str();
                                                     });
        return *Config;
    }

    std::string Dir;
    ConfigLogRecorder Log;
    VrnDspLogSinkClass *OldSink = nullptr;
    std::map<std::string, std::string> Env;
    VrnDspSettingsStruct Settings;
    std::unique_ptr<VrnDspConfigClass> Config;
    std::vector<std::string> ArgStore;
    std::vector<char *> Argv;
};

/* A setting as text, for comparing whole tables. */
inline std::string CfgValueText(const VrnDspCfgKeyStruct &k)
{
    if (auto *i = std::get_if<int *>(&k.Setting))
        return std::to_string(**i);
    if (auto *r = std::get_if<double *>(&k.Setting)) {
        char Buf[40];
        /* Seventeen significant digits tell any two different doubles apart; 0.1 comes out as
           0.10000000000000001. */
        std::snprintf(Buf, sizeof(Buf), "%.17g", **r);
        return Buf;
    }
    if (auto *s = std::get_if<std::string *>(&k.Setting))
        return "\"" + **s + "\"";
    std::string t = "{";
    for (const std::string &Item : *std::get<std::vector<std::string> *>(k.Setting))
        t += "\"" + Item + "\" ";
    return t + "}";
}

#endif
