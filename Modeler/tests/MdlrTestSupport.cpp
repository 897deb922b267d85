#include "MdlrTestSupport.h"

#include <vector>

CaptureSink &TestLog()
{
    static CaptureSink Sink;
    static bool Installed = (TarvexLogSetSink(&Sink), true);
    (void) Installed;
    return Sink;
}

namespace {
struct LoadResult {
    std::string Log;
    int Count;
};
const LoadResult &Loaded()
{
    static LoadResult R = [] {
        TestLog().Log.clear();
        int n = VrnDspLoadPluginsFrom(TARVEX_MODELER_TEST_EXT);
        return LoadResult{TestLog().Log, n};
    }();
    return R;
}
}

const std::string &LoadLog() { return Loaded().Log; }
int LoadCount() { return Loaded().Count; }
