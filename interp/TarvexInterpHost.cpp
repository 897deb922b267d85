/* Default host services: enough for the interpreter to run without a GUI. */
#include "TarvexInterpHost.h"
#include "VrnDspBsLog.h"
#include "vorn/ip_obj.h"

namespace {

TarvexInterpHostHooksClass GlblDefaultHooks;
TarvexInterpHostHooksClass *GlblHooks = &GlblDefaultHooks;

} // namespace

void TarvexInterpHostHooksClass::InsertObject(IPObjectStruct *PObj) { IPFreeObject(PObj); }

void TarvexInterpHostHooksClass::StatusText(const char *Text) { TarvexLogPutStr(Text, VRN_DSP_LOG_STATUS); }

bool TarvexInterpHostHooksClass::GetLine(const char *, const char *, char **Answer)
{
    *Answer = nullptr;
    return false;
}

const char *TarvexInterpHostHooksClass::StartFileName() { return ""; }

void TarvexInterpHostHooksClass::FreeListParamAttrs(IPObjectStruct *) {}

bool TarvexInterpHostHooksClass::UpdateObjParams(IPObjectStruct *, const char *StrId, const IPObjectStruct *)
{
    TarvexLogWarnPrintf("GUpdateParams: no modeling function has the Tarvex ID \"%s\".\n", StrId);
    return false;
}

TarvexInterpHostHooksClass *TarvexInterpSetHostHooks(TarvexInterpHostHooksClass *Hooks)
{
    TarvexInterpHostHooksClass *Old = GlblHooks;
    GlblHooks = Hooks != nullptr ? Hooks : &GlblDefaultHooks;
    return Old;
}

TarvexInterpHostHooksClass *TarvexInterpHostHooks() { return GlblHooks; }
