/*****************************************************************************
* The headless interpreter host for tests and benchmarks: objects shown    *
* are kept here (freed with the host), status texts are recorded and go to *
* the log at the status level, the one-line dialog is cancelled as in a    *
* non-interactive run unless the test gives a reply, and the calls that    *
* the modeller answers in the program are recorded with the test's answer. *
*****************************************************************************/
#ifndef TARVEX_TEST_INTERP_HOST_H
#define TARVEX_TEST_INTERP_HOST_H

#include <optional>
#include <string>
#include <vector>

#include "TarvexInterpHost.h"
#include "TarvexTestInstall.h"

class TarvexTestInterpHooksClass : public TarvexInterpHostHooksClass {
public:
    ~TarvexTestInterpHooksClass() override;

    std::vector<IPObjectStruct *> Inserted;
    std::vector<std::string> StatusTexts;
    std::optional<std::string> Reply;
    std::string Caption, Prompt;
    std::string StartFile;
    int ListsAssigned = 0;
    bool UpdateParamsAnswer = false;
    std::vector<std::string> ParamUpdates;

    void InsertObject(IPObjectStruct *PObj) override { Inserted.push_back(PObj); }
    void StatusText(const char *Text) override;
    bool GetLine(const char *Caption, const char *Prompt, char **Answer) override;
    const char *StartFileName() override { return StartFile.c_str(); }
    void FreeListParamAttrs(IPObjectStruct *) override { ListsAssigned++; }
    bool UpdateObjParams(IPObjectStruct *, const char *StrId, const IPObjectStruct *) override;
};

/* Installs Hooks for one scope. */
using TarvexTestInterpScope = TarvexTestInstall<TarvexInterpHostHooksClass, TarvexInterpSetHostHooks>;

#endif /* TARVEX_TEST_INTERP_HOST_H */
