/* The Python interpreter plug-in loaded by the headless modeller host into
 * a scene of its own, with the kernel's binding on PYTHONPATH, as the
 * program loads it: for its tests and its benchmark. The hosts live as
 * long as the process, as Python does. */
#ifndef TARVEX_PY_TEST_HOST_H
#define TARVEX_PY_TEST_HOST_H

#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "TarvexTestMdlrHost.h"
#include "TarvexTestSceneHost.h"
#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "VrnMdlr.h"

/* Each text the log was given, one entry per call. */
class TarvexPyTestSinkClass : public VrnDspLogSinkClass {
public:
    void AppendOutputText(const char *Text, const VrnDspLogColourStruct &, int) override { Texts.emplace_back(Text); }
    std::vector<std::string> Texts;
};

struct TarvexPyTestHostStruct {
    TarvexTestSceneHostClass SceneHost;
    TarvexTestMdlrHostClass Host;
    TarvexTestSceneScope SceneScope{&SceneHost};
    TarvexTestMdlrScope MdlrScope{&Host};
    VrnDBClass DB;
    TarvexPyTestSinkClass Sink;
    /* The interpreter "Python" the plug-in registered, NULL without one.  */
    VrnMdlrInterpExecFuncType Exec = nullptr;
    std::vector<std::string> LoadLog;

    TarvexPyTestHostStruct()
    {
        DB.SetActiveScene(DB.AddScene("Test", 0));
        TarvexLogSetSink(&Sink);
        setenv("PYTHONPATH", TARVEX_PYTHON_DIR, 1);
        /* A folder of its own, so that no other plug-in loads with it.    */
        char Templ[] = "/tmp/tarvex_python_ext_XXXXXX";
        if (mkdtemp(Templ) != nullptr) {
            std::string Link = std::string(Templ) + "/TarvexDllPython.so";
            if (symlink(TARVEX_PYTHON_PLUGIN, Link.c_str()) == 0)
                VrnDspLoadPluginsFrom(Templ);
            unlink(Link.c_str());
            rmdir(Templ);
        }
        for (const auto &I : Host.InterpsRegistered)
            if (I.Name == "Python" && I.Prompt == "Py >" && I.Extension == ".py")
                Exec = I.Exec;
        LoadLog.swap(Sink.Texts);
    }

    static TarvexPyTestHostStruct &Get()
    {
        static TarvexPyTestHostStruct *Host = new TarvexPyTestHostStruct;
        return *Host;
    }
};

#endif /* TARVEX_PY_TEST_HOST_H */
