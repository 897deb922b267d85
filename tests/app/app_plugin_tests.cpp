/* The program started on an Extensions folder of its own configuration    */
/* (key AppExtensionsDir of the command-line configuration file) under the  */
/* test X server: the plug-in loading lines and the count it logs.          */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

// Runs the program on a folder of plug-ins and searches the log it leaves for the lines of each
// library and the closing count. The first test takes the folder at TestExt as it stands; the
// other two rebuild an Extensions folder under Dir for each case, copying from TestExt, and must
// finish that before Run starts the program.
const std::string TestExt = TARVEX_APP_TEST_EXT;

class AppPluginTest : public AppFixture {
protected:
    /* Runs the program on ExtDir with a one-line script; returns the log  */
    /* echo and expects exit code 0.                                        */
    std::string Run(const std::string &ExtDir)
    {
        // The script only assigns a variable, so the plug-in lines in the log come from the
        // program's own loading, not from the script.
        return RunScript(WriteConfig("AppExtensionsDir " + ExtDir + "\n"), "x = 1;\n");
    }
};

TEST_F(AppPluginTest, TheTestPluginsFolderLoadsThreeAndSkipsTheDecoys)
{
    std::string L = Run(TestExt);
    EXPECT_NE(L.find("Loaded Tarvex DLL extension \"" + TestExt +
                     "/tplug_main.so\":\n"
                     "\tRegistered \"Test Group\".\n\tRegistered \"Test Lists Group\".\n"),
              std::string::npos)
        << L;
    // This library lies one folder down, so its lines show that subfolders are searched too.
    EXPECT_NE(L.find("Loaded Tarvex DLL extension \"" + TestExt +
                     "/More/tplug_sub.so\":\n"
                     "\tRegistered \"Test Sub Group\".\n"),
              std::string::npos)
        << L;
    EXPECT_NE(L.find("\tFailed to register Tarvex DLL ext. \"" + TestExt + "/tplug_noentry.so\".\n"), std::string::npos)
        << L;
    // Searched by bare name, so a mention in any line, loaded or failed, breaks the test.
    EXPECT_EQ(L.find("tplug_skipD"), std::string::npos) << L;
    EXPECT_NE(L.find("Loaded Tarvex DLL extension \"" + TestExt +
                     "/tplug_host.so\":\n"
                     "\tRegistered \"Test Host Group\".\n"),
              std::string::npos)
        << L;
    // Three are tplug_main, tplug_sub and tplug_host; tplug_noentry fails to register and is not
    // counted. The leading newline keeps a count such as 13 from matching.
    EXPECT_NE(L.find("\n3 Tarvex DLL extensions loaded successfully.\n"), std::string::npos) << L;
}

TEST_F(AppPluginTest, TheCountIsOfThePluginsThatRegistered)
{
    struct Case {
        std::vector<std::string> Files;
        int Count;
    } Cases[] = {
        {{}, 0},
        {{"tplug_noentry.so", "tplug_skipD.so"}, 0},
        {{"tplug_main.so", "tplug_noentry.so"}, 1},
    };
    for (const Case &c : Cases) {
        std::string Ext = Dir + "/Extensions";
        // The cases share Dir, so plug-ins left from the case before would raise the count.
        std::string Cmd = "rm -rf '" + Ext + "' && mkdir '" + Ext + "'";
        for (const std::string &f : c.Files)
            Cmd += " && cp '" + TestExt + "/" + f + "' '" + Ext + "/'";
        ASSERT_EQ(std::system(Cmd.c_str()), 0) << Cmd;
        std::string L = Run(Ext);
        EXPECT_NE(L.find("\n" + std::to_string(c.Count) + " Tarvex DLL extensions loaded successfully.\n"),
                  std::string::npos)
            << c.Files.size() << " files:\n"
            << L;
    }
}

TEST_F(AppPluginTest, BrokenLibrariesAreRefusedAndTheRestLoads)
{
    /* Each broken library beside a sound one; none may take the program  */
    /* down, each gets its two lines.                                       */
    struct Case {
        const char *What;
        // Runs after F is set to the library's path in the same command line.
        std::string Make; /* Shell command writing $F. */
        // The last two are the wording of glibc's loader. The truncated copy keeps its ELF header,
        // so it gets past that check and fails on its missing segments.
        std::string Reason;
    } Cases[] = {
        {"truncated", "cp '" + TestExt + "/tplug_main.so' \"$F\" && truncate -s 9000 \"$F\"",
         "the file is shorter than its segments (truncated?)"},
        {"empty", ": > \"$F\"", "file too short"},
        {"text", "seq 1 100 > \"$F\"", "invalid ELF header"},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.What);
        std::string Ext = Dir + "/Extensions", Lib = Ext + "/broken.so";
        std::string Cmd = "rm -rf '" + Ext + "' && mkdir '" + Ext + "' && cp '" + TestExt + "/More/tplug_sub.so' '" +
                          Ext + "/' && F='" + Lib + "' && " + c.Make;
        ASSERT_EQ(std::system(Cmd.c_str()), 0) << Cmd;
        std::string L = Run(Ext);
        EXPECT_NE(L.find("Loading error -1, DLL \"" + Lib + "\": "), std::string::npos) << L;
        EXPECT_NE(L.find(c.Reason), std::string::npos) << L;
        EXPECT_NE(L.find("Failed to load Tarvex DLL extension \"" + Lib + "\".\n"), std::string::npos) << L;
        // The one counted is tplug_sub, copied in beside the broken library.
        EXPECT_NE(L.find("\n1 Tarvex DLL extensions loaded successfully.\n"), std::string::npos) << L;
    }
}

} // namespace
