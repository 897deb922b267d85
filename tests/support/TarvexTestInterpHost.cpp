/*
 * Stands in for the interpreter's window: what the interpreter sends is kept in public fields for
 * a test to read, and its questions are answered from fields the test sets beforehand.
 */
#include "TarvexTestInterpHost.h"

#include "VrnDspBsLog.h"
#include "vorn/ip_obj.h"
#include "vorn/vrn_base.h"

TarvexTestInterpHooksClass::~TarvexTestInterpHooksClass()
{
    // The list owns its objects, so a test must not free them too.
    for (IPObjectStruct *PObj : Inserted)
        IPFreeObject(PObj);
}

void TarvexTestInterpHooksClass::StatusText(const char *Text)
{
    StatusTexts.emplace_back(Text != nullptr ? Text : "");
    TarvexLogPutStr(Text, VRN_DSP_LOG_STATUS);
}

bool TarvexTestInterpHooksClass::GetLine(const char *C, const char *P, char **Answer)
{
    Caption = C != nullptr ? C : "";
    Prompt = P != nullptr ? P : "";
    *Answer = Reply ? VornStrdup(Reply->c_str()) : nullptr;
    // An empty Reply string still counts as an answer; only an unset one cancels.
    return Reply.has_value();
}

bool TarvexTestInterpHooksClass::UpdateObjParams(IPObjectStruct *, const char *StrId, const IPObjectStruct *)
{
    ParamUpdates.emplace_back(StrId != nullptr ? StrId : "");
    return UpdateParamsAnswer;
}
