/* Shared fixture: captures the log, loads the test Extensions folder once. */
#ifndef MDLR_TEST_SUPPORT_H
#define MDLR_TEST_SUPPORT_H

#include <map>
#include <string>
#include <vector>

#include "TarvexTestMdlrHost.h"
#include "TarvexTestSceneHost.h"
#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "VrnMdlr.h"

class CaptureSink : public VrnDspLogSinkClass {
public:
    void AppendOutputText(const char *Text, const VrnDspLogColourStruct &, int) override { Log += Text; }
    std::string Log;
};

/* A real scene database under the headless hosts, for the modeller paths */
/* that look objects up or insert them. The hosts outlive the database.   */
class MdlrSceneStruct {
public:
    TarvexTestSceneHostClass SceneHost;
    TarvexTestMdlrHostClass Host;
    TarvexTestSceneScope SceneScope{&SceneHost};
    TarvexTestMdlrScope MdlrScope{&Host};
    VrnDBClass DB;

    MdlrSceneStruct() { DB.SetActiveScene(DB.AddScene("Test", 0)); }
    /* The scene object named Name gets Params as its parameter string; a  */
    /* point object of that name is put under the active scene's geometry */
    /* when there is none. Returns Name.                                   */
    std::string SetParamObject(const char *Name, const std::string &Params);
};

/* Small kernel objects the tests insert: PObj under a name, a cube of the  */
/* given side with a corner at the origin.                                  */
IPObjectStruct *TestNamed(IPObjectStruct *PObj, const char *Name);
IPObjectStruct *TestBox(double Size);

CaptureSink &TestLog();
/* The load log and count of the one plug-in load of this process.          */
const std::string &LoadLog();
int LoadCount();

#endif
