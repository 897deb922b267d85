/* Shared fixture: captures the log, loads the test Extensions folder once. */
#ifndef MDLR_TEST_SUPPORT_H
#define MDLR_TEST_SUPPORT_H

#include <map>
#include <string>
#include <vector>

#include "VrnDspBsLog.h"
#include "VrnMdlr.h"
#include "VrnMdlrHostServices.h"

class CaptureSink : public VrnDspLogSinkClass {
public:
    void AppendOutputText(const char *Text, const VrnDspLogColourStruct &, int) override
    {
        Log += Text;
    }
    std::string Log;
};

/* A host whose "scene" is a map of object names to parameter strings. The  */
/* commit hook stores the encoded values as the result insertion would.     */
class SceneHost : public VrnMdlrHostServicesClass {
public:
    bool IsFrameLive() override { return true; }
    void RedrawAllWindows() override { Redraws++; }
    void ReevaluateObjectGeometry(int FuncId, VrnMdlrFuncInfoClass *FI) override
    {
        VrnMdlrClass::GenScriptCommand(FI, FuncId);
        Scripts.push_back(VrnMdlrClass::TakeSIText());
    }
    bool FindObjectParamString(const char *Name, std::string *Str) override
    {
        auto It = Objects.find(Name);
        if (It == Objects.end())
            return false;
        *Str = It -> second;
        return true;
    }
    std::map<std::string, std::string> Objects;
    std::vector<std::string> Scripts;
    int Redraws = 0;
};

CaptureSink &TestLog();
/* The load log and count of the one plug-in load of this process.          */
const std::string &LoadLog();
int LoadCount();

#endif
