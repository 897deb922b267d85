/* Replaying the testing configuration's steps. */
#include "VrnDspTesting.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "VrnDspActions.h"
#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspFrame.h"
#include "VrnDspPlatform.h"
#include "VrnMdlr.h"

namespace {

/* The integer right after Key in Text; false when there is none.          */
bool IntAfter(const std::string &Text, std::size_t At, std::size_t KeyLength, int *Value)
{
    // KeyLength steps over the key itself: for "C_S12" with length 3, strtol starts at "12". It
    // also accepts leading blanks and a sign.
    const char *Start = Text.c_str() + At + KeyLength;
    char *End = nullptr;
    long v = std::strtol(Start, &End, 10);
    // End stays at Start when no digits follow the key. The bounds keep the cast below within int,
    // and -2147483648 is refused too.
    if (End == Start || v < -2147483647L || v > 2147483647L)
        return false;
    *Value = static_cast<int>(v);
    return true;
}

std::string TestingCfgPath()
{
    // Falls back to the global settings while no configuration object exists.
    const std::string &Dir = VrnDspGlblConfig != nullptr ? VrnDspGlblConfig->Settings.Main.TarvexTestingPath
                                                         : VrnDspGlblSettings.Main.TarvexTestingPath;
    /* A relative directory lies in the program's data tree, as the others. */
    return Dir.empty() ? std::string("TarvexTesting.cfg") : VrnDspResolveDataPath(Dir.c_str()) + "/TarvexTesting.cfg";
}

/* The pending context of a modelling function and its number of calls.   */
struct PendingStruct {
    // Empty between functions. The context is shared by the steps of one function until a step
    // ends with event 6 or 8.
    std::unique_ptr<VrnMdlrFuncInfoClass> FI;
    int Calls = 0;
};

/* One step of a modelling function; false ends the procedure.             */
bool RunFuncStep(PendingStruct &Pending, int Id, std::string Step)
{
    // Step is passed by value, so the caller's list keeps its single quotes.
    std::replace(Step.begin(), Step.end(), '\'', '"');
    std::size_t Semi = Step.find(';');
    // The caller has made sure of the leading F and of a name before the semicolon: "FBox;1,2" has
    // Semi 4, giving "Box" and "1,2".
    std::string Name = Step.substr(1, Semi - 1), Params = Step.substr(Semi + 1);
    if (!Pending.FI) {
        Pending.FI = std::make_unique<VrnMdlrFuncInfoClass>(Id, nullptr);
        Pending.Calls = 0;
    }
    Pending.Calls++;
    VrnMdlrFuncInfoClass *FI = Pending.FI.get();
    // The open context belongs to another function whose steps have not finished, so the whole
    // procedure stops.
    if (FI->FuncId != Id) {
        TarvexLogErrPrintf("Configuration file: New function \"%s\" was invoked before quitting last function by "
                           "cancel or ok.\n",
                           Step.c_str());
        return false;
    }
    // Event 6 applies when the step names none. "IW3" sets event 2 with widget index 3, and a
    // "C_S" number, read later, overrides either event.
    int Event = 6, Changed = -1;
    std::size_t Iw = Params.find("IW"), Cs = Params.find("C_S");
    if (Iw != std::string::npos) {
        if (!IntAfter(Params, Iw, 2, &Changed)) {
            TarvexLogPutStr("Modified widget index expected and was not found.\n", VRN_DSP_LOG_ERR);
            return false;
        }
        Event = 2;
    }
    if (Cs != std::string::npos && !IntAfter(Params, Cs, 3, &Event)) {
        TarvexLogPutStr("Function CnstrctState expected and was not found.\n", VRN_DSP_LOG_ERR);
        return false;
    }
    // The markers are no parameters, so the text is cut at the first: "1,2,IW3C_S8" leaves "1,2,".
    // As npos is the largest value, the minimum is npos only when both are absent.
    Params.resize(std::min(Iw, Cs) == std::string::npos ? Params.size() : std::min(Iw, Cs));
    FI->CBFunc = Event;
    FI->IntermediateWidgetMajor = Changed;
    VrnDspRunTestStep(FI, Id, Name.c_str(), Params.c_str(), Pending.Calls == 1);
    // CBFunc is read back from the context, not from Event, so a value changed during the run
    // counts. Dropping the context makes the next step a first call again.
    if (FI->CBFunc == 6 || FI->CBFunc == 8)
        Pending.FI.reset();
    return true;
}

} // namespace

void VrnDspRunTestStep(VrnMdlrFuncInfoClass *FI, int FuncId, const char *StrId, const char *Params, bool FirstCall)
{
    VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncById(FuncId);
    if (F == nullptr) {
        TarvexLogWarnPrintf("Failed to fetch modeling function \"%s\".\n", StrId);
        return;
    }
    // A fresh context first gets a call with event 1; the step's own event is put back afterwards
    // for the call at the end. Contexts that already have their local data skip this.
    if (FirstCall && !FI->LocalDataSet) {
        int Event = FI->CBFunc;
        FI->CBFunc = 1;
        VrnMdlrClass::InvokeFunc(FI, FuncId, false, false);
        FI->CBFunc = Event;
    }
    // Parameters are decoded before their values are initialised, and both must succeed before the
    // function runs. A failure is only a warning, so the testing procedure goes on.
    if (!VrnMdlrClass::DecodeParams(F, Params, FI)) {
        TarvexLogWarnPrintf("Failed to fetch object's parameters, in function \"%s\" - cannot test function.\n", StrId);
        return;
    }
    if (!VrnMdlrClass::InitParamVals(F, FI)) {
        TarvexLogWarnPrintf("Failed to convert parameters of function \"%s\" - cannot test function.\n", StrId);
        return;
    }
    VrnMdlrClass::InvokeFunc(FI, FuncId, false, true);
}

void VrnDspRunTestingProcedure()
{
    /* A step naming the testing action itself must not start it again.    */
    static bool Running = false;
    if (Running) {
        TarvexLogErrPrintf("Configuration: the testing procedure is already running.\n");
        return;
    }
    Running = true;
    // The destructor clears Running on every way out from here. The refusal above returns before
    // this object exists, so a nested call cannot clear the flag of the outer one.
    struct ResetStruct {
        ~ResetStruct() { Running = false; }
    } Reset;
    std::vector<std::string> Steps, Interactive;
    std::vector<VrnDspCfgKeyStruct> Keys = {{"TarvexTesting", 5, &Steps}, {"InteractiveFuncs", 5, &Interactive}};
    std::string Path = TestingCfgPath();
    std::string Loaded = VrnDspReadCfgKeys(Path.c_str(), Keys);
    if (Loaded.empty()) {
        TarvexLogErrPrintf("Configuration: Failed to load \"TarvexTesting.cfg\" from \"%s\".\n"
                           "Make sure directory exists.\n",
                           Path.c_str());
        return;
    }
    TarvexLogInfoPrintf("Configuration: Loaded \"TarvexTesting.cfg\" from \"%s\".\n", Loaded.c_str());
    PendingStruct Pending;
    int Index = 0;
    for (const std::string &Step : Steps) {
        std::size_t Semi = Step.find(';');
        // A step needs the form "Fname;params" with the semicolon at index 2 to 511; "F;1" has no
        // name and is refused. Bad steps are reported and skipped, while later ones still run.
        if (Step.empty() || Step[0] != 'F' || Semi == std::string::npos || Semi >= 512 || Semi == 1) {
            TarvexLogErrPrintf("Configuration: undefined action \"%s\" to test.\n", Step.c_str());
            continue;
        }
        int Id = VrnDspActionIdByName(Step.substr(1, Semi - 1).c_str(), "TarvexTesting.cfg");
        if (Id == -1) {
            TarvexLogErrPrintf("Configuration: undefined action \"%s\" to test.\n", Step.c_str());
            continue;
        }
        // Actions with a handler need the main window and bypass the pending context, so they may
        // stand between the steps of one function.
        if (VrnDspGlblFrame != nullptr && VrnDspActionHasHandler(Id)) {
            VrnDspInvokeAction(VrnDspGlblConfig, Id, &Index, nullptr);
            continue;
        }
        if (!RunFuncStep(Pending, Id, Step))
            return;
    }
}
