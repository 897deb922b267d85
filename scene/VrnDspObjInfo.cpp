/* The information block of an object. */
#include "VrnDspNodeFiles.h"

#include <string>

#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "vorn/attribut.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

namespace {

// The text goes through "%s" because kernel output may itself contain percent signs, which would
// otherwise be read as conversions.
void PrintLine(const char *Line)
{
    TarvexLogInfoPrintf("%s", Line);
}

} // namespace

void VrnDspPrintObjInfo(const IPObjectStruct *PObj, int Indent, bool PrintObject)
{
    if (PObj == nullptr)
        return;
    // A negative indentation counts as zero, since the cast to size_t would turn it into a huge
    // length. Indent 2 gives 2 spaces for the heading and 6 for the lines below.
    const std::string Pad(static_cast<size_t>(Indent > 0 ? Indent : 0), ' '), Inner = Pad + "    ";
    TarvexLogInfoPrintf("%sObject \"%s\", type \"%s\".\n", Pad.c_str(), PObj->ObjName != nullptr ? PObj->ObjName : "",
                        IPObjTypeAsString(PObj));
    if (const char *Params = AttrIDGetObjectStrAttrib(PObj, VRN_DSP_ATTR_PARAM_STRING)) {
        if (const char *Aux = AttrIDGetObjectStrAttrib(PObj, VRN_DSP_ATTR_AUX_PARAMS))
            TarvexLogInfoPrintf("%sParameters: \"%s\" (Aux Params: \"%s\")\n", Inner.c_str(), Params, Aux);
        else
            TarvexLogInfoPrintf("%sParameters: \"%s\"\n", Inner.c_str(), Params);
    }
    if (const char *Deps = AttrIDGetObjectStrAttrib(PObj, VRN_DSP_ATTR_DEPENDENTS))
        TarvexLogInfoPrintf("%sDependents: \"%s\"\n", Inner.c_str(), Deps);
    if (PrintObject) {
        // The print function is state shared by the kernel's printing, so the previous one is put
        // back afterwards.
        IPPrintFuncType Old = IPSetPrintFunc(PrintLine);
        IPPutObjectToFile2(nullptr, PObj, Indent + 4);
        IPSetPrintFunc(Old);
    }
}
